/*
 * Builds the boxes common to adding and editing a customer and applies the checks that need the
 * screen. The constructor lays out a fixed area and two tabs and ties each box to a table column,
 * which the base class uses later to load and write the row. A change of the RFC runs the
 * duplicate lookup, and leaving a box reaches alSalirDeCaja through the base event filter. On
 * saving, the base calls prepararGuardado before validar, so the checks see the boxes already
 * adjusted.
 */
#include "frmclientescomun.h"

#include "catalogs/clientes/reglasclientes.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/texto.h"
#include "lists/cajastexto/cajastexto.h"
#include "platform/ui/interfazusuario.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

FrmClientesComun::FrmClientesComun(Modo modo, QWidget *padre)
    : FrmEdicionCatalogo(*CatalogoDeVentana(QStringLiteral("FrmClientes")), modo, padre)
{
    // agregarCaja reads the help setting while it builds each box, so this goes before the first
    // of them.
    fijarAyudas(true);
    QWidget *fija = areaFija();
    agregarNumeroYNombrePersona();
    QWidget *domicilio = agregarPagina(QStringLiteral("Domicilio Fiscal"));
    QLineEdit *rfc = agregarCaja(2, QStringLiteral("R.F.C."), QStringLiteral("rfc"), QString(), 20, domicilio);
    rfc->setToolTip(QStringLiteral("Ctrl-1 = Mostrador   Ctrl-2 = Extranjero"));
    rfc->setAlignment(Qt::AlignCenter);
    Fecha = new QLabel(QStringLiteral("//"), domicilio);
    Fecha->setObjectName(QStringLiteral("Fecha"));
    ponerJunto(rfc, Fecha);
    agregarCajas(CajasDomicilioFiscal(), domicilio);
    Datos(12)->setPlaceholderText(QStringLiteral("5 dígitos"));
    QWidget *telefonos = agregarPagina(QStringLiteral("Teléfonos"));
    agregarCajas(CajasContacto(), telefonos);
    agregarCaja(28, QStringLiteral("Cuenta:"), QStringLiteral("cuenta"), QString(), 30, telefonos);
    agregarNotas(29, QStringLiteral("Anotaciones"), QStringLiteral("anotaciones"), 255, telefonos);
    for (int i : {4, 5, 12, 28})
        Datos(i)->setAlignment(Qt::AlignCenter);
    agregarCaja(13, QStringLiteral("Plazo (Días)"), QStringLiteral("plazo"), QStringLiteral("1"), 3, fija)
        ->setAlignment(Qt::AlignCenter);
    agregarCaja(14, QStringLiteral("Crédito Máximo $ (0 = Crédito libre)"), QStringLiteral("credito"),
                QStringLiteral("2"), 14, fija)
        ->setAlignment(Qt::AlignRight);
    agregarCaja(15, QStringLiteral("Agente"), QStringLiteral("agente"), QStringLiteral("1,agentes"), 0, fija)
        ->setAlignment(Qt::AlignCenter);
    // The label lands in the last row of the page, so it has to follow its own box directly.
    agregarNombre(1);
    agregarCaja(16, QStringLiteral("Método"), QStringLiteral("metodo"), QStringLiteral("1,metodos"), 0, fija)
        ->setAlignment(Qt::AlignCenter);
    agregarNombre(5);
    agregarCaja(17, QStringLiteral("Mínimo los 4 últimos dígitos de cuenta bancaria:"), QStringLiteral("numctapago"),
                QString(), 20, fija);
    agregarCaja(18, QStringLiteral("Banco:"), QStringLiteral("banco"), QString(), 50, fija);
    for (int i : {13, 14, 15, 16})
        Datos(i)->setText(i == 14 ? QStringLiteral("0.00") : QStringLiteral("0"));
    auto *indispensable = new QLabel(QStringLiteral("Indispensable para generar el comprobante fiscal digital (CFD)"),
                                     this);
    indispensable->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0)"));
    layout()->addWidget(indispensable);
    rfc->installEventFilter(this);
    // Connected once the boxes exist. Changes made by code, such as loading a row or the Ctrl
    // shortcuts, run the lookup as well.
    connect(rfc, &QLineEdit::textChanged, this,
            [this](const QString &texto) { AdvertirRfcRepetido(qint32(ValorNumerico(Datos(0)->text())), texto); });
}

bool FrmClientesComun::AdvertirRfcRepetido(qint32 numero, const QString &rfc)
{
    return advertirRfc(QStringLiteral("clientes"), QStringLiteral("cliente"), numero, rfc);
}

void FrmClientesComun::salirDeRfc()
{
    QLineEdit *rfc = Datos(2);
    const QString limpio = LimpiarRfc(LimpiarTexto(rfc->text().trimmed()));
    // Setting an unchanged text would still clear the undo history and move the cursor, so
    // "XAXX-010101-000" is replaced but "XAXX010101000" is left alone.
    if (limpio != rfc->text())
        rfc->setText(limpio);
    Fecha->setText(ValidarRfc(limpio) ? FechaDeRfc(limpio) : QStringLiteral("Este RFC es NO es válido"));
}

void FrmClientesComun::alSalirDeCaja(int indice)
{
    // The base filter has already trimmed and cleaned the box. For the account, "123" is emptied
    // and "1234" stays.
    if (indice == 2)
        salirDeRfc();
    else if (indice == 17)
        Datos(17)->setText(DigitosCuenta(Datos(17)->text()));
}

bool FrmClientesComun::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Datos(2) && evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        // The digit keys of the main keyboard only, with Ctrl held.
        const bool ctrl = tecla->modifiers() & Qt::ControlModifier;
        const bool numerico = tecla->modifiers() & Qt::KeypadModifier;
        if (ctrl && !numerico && (tecla->key() == Qt::Key_1 || tecla->key() == Qt::Key_2)) {
            Datos(2)->setText((tecla->key() == Qt::Key_1 ? kRfcMostrador : kRfcExtranjero).toString());
            EnfocarTexto(Datos(2), entorno().sesion.ColorFoco);
            return true;
        }
    }
    // Everything else goes to the base, which handles leaving a box, F8 and the double click;
    // skipping it would lose them for all boxes.
    return FrmEdicionCatalogo::eventFilter(objeto, evento);
}

void FrmClientesComun::prepararGuardado()
{
    // The answer is ignored on purpose of the flow: a repeated RFC warns once more and the save
    // goes on.
    AdvertirRfcRepetido(qint32(ValorNumerico(Datos(0)->text())), Datos(2)->text());
    // An empty or zero agent becomes agent 1 before the values are checked and written.
    if (ValorNumerico(Datos(15)->text()) == 0)
        Datos(15)->setText(QStringLiteral("1"));
}

bool FrmClientesComun::validar()
{
    if (!ValidarRfc(Datos(2)->text()))
        return rechazar(QStringLiteral("El RFC de éste cliente no es válido"), Datos(2));
    // textosCajas(29) yields thirty texts, so a position in the list equals the box number, and
    // r->caja can be used directly to find the box to focus.
    if (const std::optional<RechazoCliente> r = RevisarCamposCliente(textosCajas(29)))
        return rechazar(r->mensaje, Datos(r->caja));
    return true;
}
