/*
 * Holds the capture, checking and saving steps common to the insurers' windows. A derived
 * constructor calls columnaDeVentana, creates its boxes with nuevaCaja and places the buttons with
 * botones. The map filled by nuevaCaja then drives both showing and reading the data.
 * GuardarAddenda runs the sequence of a save and leaves the insurer's own part to the virtual
 * methods.
 */
#include "sales/addendas/frmaddendaseguro.h"

#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/entradatexto.h"
#include "common/ventanas/teclasdialogo.h"
#include "lists/cajastexto/cajastexto.h"
#include "platform/ui/botonespie.h"
#include "platform/ui/interfazusuario.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

FrmAddendaSeguro::FrmAddendaSeguro(QWidget *padre)
    : QDialog(padre)
{
    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    Guardar = BotonPie(QStringLiteral("&Guardar"), this);
    Salir = BotonPie(QStringLiteral("&Salir"), this);
    // Esc on a button goes back to the first box.
    EscapeDeBotones({Guardar, Salir}, [this] { return Datos(0); });
    connect(Guardar, &QPushButton::clicked, this, &FrmAddendaSeguro::GuardarAddenda);
    connect(Salir, &QPushButton::clicked, this, &QDialog::reject);
    // Tabs count from 0 and pages from 1. The signal also comes while a derived constructor adds
    // its first tab, so an override must cope with pages not built yet.
    connect(TabStrip1, &QTabBar::currentChanged, this, [this](int i) { mostrarPagina(i + 1); });
}

QVBoxLayout *FrmAddendaSeguro::columnaDeVentana(const QString &nombre, const QString &titulo)
{
    setObjectName(nombre);
    setWindowTitle(titulo);
    auto *capa = new QVBoxLayout(this);
    // The window follows its layout's size hint and cannot be resized by the user.
    capa->setSizeConstraint(QLayout::SetFixedSize);
    return capa;
}

QWidget *FrmAddendaSeguro::botones(QWidget *padre)
{
    auto *marco = new QWidget(padre);
    auto *fila = new QHBoxLayout(marco);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->addStretch(1);
    Guardar->setParent(marco);
    Salir->setParent(marco);
    fila->addWidget(Guardar);
    fila->addWidget(Salir);
    return marco;
}

QLineEdit *FrmAddendaSeguro::nuevaCaja(QWidget *pagina, int indice, int limite, Qt::Alignment alineacion,
                                       const QString &ayuda, bool minusculas, const QString &tag)
{
    Entorno &e = entorno();
    auto *caja = new QLineEdit(pagina);
    caja->setObjectName(QStringLiteral("Datos%1").arg(indice));
    caja->setMaxLength(limite);
    caja->setAlignment(alineacion);
    caja->setToolTip(ayuda);
    FijarTag(caja, tag);
    if (minusculas)
        ActivarMinusculas(caja);
    else
        ActivarMayusculas(caja, e.empresa);
    EnlaceCajas enlace;
    // The link takes addresses inside the session environment, hence the reference e: pointers
    // into a local copy would dangle after the return.
    enlace.colorFoco = &e.sesion.ColorFoco;
    enlace.base = &e.base;
    ActivarCajaTexto(caja, this, enlace);
    InstalarTeclasEntrada(caja, Salir);
    // From here on the box takes part in mostrarCajas and LeerCajas.
    m_datos.insert(indice, caja);
    return caja;
}

void FrmAddendaSeguro::mostrarCajas(const DatosAddendaSeguro &d)
{
    for (auto it = d.datos.cbegin(); it != d.datos.cend(); ++it) {
        QLineEdit *caja = Datos(it.key());
        if (!caja)
            continue;
        // The limit must grow before the text is set, as QLineEdit cuts a longer text. With a
        // limit of 15, an 18-character value raises it to 18, and it stays there.
        if (it.value().size() > caja->maxLength())
            caja->setMaxLength(int(it.value().size()));
        caja->setText(it.value());
    }
}

DatosAddendaSeguro FrmAddendaSeguro::LeerCajas() const
{
    DatosAddendaSeguro d;
    d.factura = entorno().registroActual.Factura;
    // Every registered box is read, on hidden pages too.
    for (auto it = m_datos.cbegin(); it != m_datos.cend(); ++it)
        d.datos.insert(it.key(), LimpiarTexto(it.value()));
    completarDatos(d);
    return d;
}

bool FrmAddendaSeguro::aceptarRechazo(const std::optional<RechazoAddenda> &rechazo)
{
    if (!rechazo)
        return true;
    // The page changes first because a box on a hidden, disabled page cannot take the focus. Page
    // 2 is tab 1; page 0 leaves the tab as it is.
    if (rechazo->pagina > 0)
        TabStrip1->setCurrentIndex(rechazo->pagina - 1);
    MsgBox(rechazo->mensaje, Botones::Aceptar, Icono::Exclamacion);
    Datos(rechazo->caja)->setFocus();
    return false;
}

void FrmAddendaSeguro::GuardarAddenda()
{
    // One reading serves both the check and the save, so what is stored is exactly what was
    // checked.
    const DatosAddendaSeguro d = LeerCajas();
    if (!aceptarRechazo(validar(d)))
        return;
    // A failed save leaves the window open with what was typed.
    if (ConManejoDeErrores([&] { guardar(d); }))
        accept();
}

void FrmAddendaSeguro::keyPressEvent(QKeyEvent *evento)
{
    if (!RetenerTeclaDeCierre(*evento))
        QDialog::keyPressEvent(evento);
}
