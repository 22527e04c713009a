/*
 * Builds the boxes shared by the supplier add and edit windows and checks them on the way to a
 * save. The constructor lays out two pages and a fixed area, with each box known by its index in
 * Datos. That index also ties the code together: alSalirDeCaja reacts to it, and the rules in
 * RevisarCamposProveedor answer with it to place the focus. prepararGuardado settles the days of
 * credit, while validar warns or refuses.
 */
#include "frmproveedorescomun.h"

#include "catalogs/clientes/reglasclientes.h"
#include "catalogs/proveedores/reglasproveedores.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/texto.h"
#include "platform/ui/interfazusuario.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

// The catalog must know the window "FrmProveedores", because the returned pointer is dereferenced
// at once.
FrmProveedoresComun::FrmProveedoresComun(Modo modo, QWidget *padre)
    : FrmEdicionCatalogo(*CatalogoDeVentana(QStringLiteral("FrmProveedores")), modo, padre)
{
    QWidget *fija = areaFija();
    agregarNumeroYNombrePersona();
    QWidget *domicilio = agregarPagina(QStringLiteral("Domicilio Fiscal"));
    agregarCaja(2, QStringLiteral("R.F.C."), QStringLiteral("rfc"), QString(), 20, domicilio);
    agregarCajas(CajasDomicilioFiscal(), domicilio);
    // The red mark of each field an electronic document needs.
    for (int i : {2, 3, 4, 6, 7, 9, 10, 11, 12}) {
        auto *marca = new QLabel(QStringLiteral("*"), Datos(i)->parentWidget());
        marca->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0)"));
        ponerJunto(Datos(i), marca);
    }
    QWidget *telefonos = agregarPagina(QStringLiteral("Teléfonos"));
    agregarCajas(CajasContacto(), telefonos);
    agregarCaja(13, QStringLiteral("Plazo (Días)"), QStringLiteral("plazo"), QStringLiteral("1"), 3, fija);
    agregarCaja(14, QStringLiteral("Crédito Máximo $"), QStringLiteral("credito"), QStringLiteral("2"), 14, fija)
        ->setToolTip(
            QStringLiteral("El credito esta completamente abierto al cliente si se registra un valor de cero"));
    agregarCaja(15, QStringLiteral("Cuenta Contable"), QStringLiteral("cuenta"), QString(), 25, fija);
    agregarNotas(16, QStringLiteral("Anotaciones"), QStringLiteral("anotaciones"), 255, fija);
    // Alignment and starting texts come after all the boxes are added, since Datos(i) must exist
    // by then.
    for (int i : {4, 5, 12, 13, 15})
        Datos(i)->setAlignment(Qt::AlignCenter);
    Datos(14)->setAlignment(Qt::AlignRight);
    // A 0 left here is turned into 5 days by prepararGuardado.
    Datos(13)->setText(QStringLiteral("0"));
    Datos(14)->setText(QStringLiteral("0.00"));
    auto *indispensable = new QLabel(QStringLiteral("* Indispensable para generar el comprobante fiscal digital (CFD)"),
                                     this);
    indispensable->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0)"));
    layout()->addWidget(indispensable);
}

bool FrmProveedoresComun::AdvertirRfcRepetido(qint32 numero, const QString &rfc)
{
    return advertirRfc(QStringLiteral("proveedores"), QStringLiteral("proveedor"), numero, rfc);
}

void FrmProveedoresComun::alSalirDeCaja(int indice)
{
    if (indice != 2)
        return;
    const QString limpio = LimpiarRfc(Datos(2)->text());
    // Written back only when cleaning changed something, as setText moves the cursor and clears
    // the undo history. "ABC-010101-XY1" becomes "ABC010101XY1".
    if (limpio != Datos(2)->text())
        Datos(2)->setText(limpio);
}

void FrmProveedoresComun::prepararGuardado()
{
    // "0" becomes "5", while "30" stays as typed.
    Datos(13)->setText(PlazoProveedor(Datos(13)->text()));
}

bool FrmProveedoresComun::validar()
{
    // A warning at most: the same RFC never stops a save.
    AdvertirRfcRepetido(qint32(ValorNumerico(Datos(0)->text())), Datos(2)->text());
    // The RFC is refused before the address is looked at, so the user gets one message at a time.
    if (!ValidarRfc(Datos(2)->text()))
        return rechazar(QStringLiteral("El RFC de éste proveedor no es válido"), Datos(2));
    // The texts are passed by box index, so r->caja leads straight back to the box that failed.
    if (const std::optional<RechazoProveedor> r = RevisarCamposProveedor(textosCajas(27)))
        return rechazar(r->mensaje, Datos(r->caja));
    return true;
}
