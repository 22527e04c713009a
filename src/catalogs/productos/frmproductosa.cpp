/*
 * Sets up the window that adds a product and supplies what a new row needs beyond the common base.
 * The constructor opens the code box for typing, adds the second page and calls iniciar() last,
 * when the boxes exist. IniciarAlta gives the starting values, and alSalirDeCaja checks and
 * proposes codes as the focus moves. For the save, claveNueva gives the final key and
 * completarValores the columns that have no box here.
 */
#include "frmproductosa.h"

#include "catalogs/productos/reglasproductos.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/texto.h"
#include "platform/db/basedatos.h"
#include "platform/error.h"
#include "platform/ui/interfazusuario.h"

#include <QComboBox>
#include <QLineEdit>

FrmProductosA::FrmProductosA(QWidget *padre)
    : FrmProductosComun(Modo::Alta, padre)
{
    // The new code is typed (or proposed), unlike the catalogs' numbers.
    Datos(0)->setReadOnly(false);
    Datos(0)->setAlignment(Qt::AlignLeft);
    Datos(0)->setFocusPolicy(Qt::StrongFocus);
    QWidget *otros = agregarPagina(QStringLiteral("Otros"));
    agregarCaja(12, QStringLiteral("Código 1:"), QStringLiteral("codigo1"), QString(), 20, otros);
    agregarCaja(13, QStringLiteral("Código 2:"), QStringLiteral("codigo2"), QString(), 20, otros);
    agregarCaja(14, QStringLiteral("Código 3:"), QStringLiteral("codigo3"), QString(), 20, otros);
    agregarCaja(20, QStringLiteral("Comisión: %"), QStringLiteral("comision"), QStringLiteral("2"), 8, otros);
    agregarCaja(21, QStringLiteral("Descuento: %"), QStringLiteral("descuento"), QStringLiteral("2"), 8, otros);
    agregarCaja(22, QStringLiteral("Mínimos:"), QStringLiteral("min"), QStringLiteral("2"), 12, otros);
    agregarCaja(23, QStringLiteral("Máximos:"), QStringLiteral("max"), QStringLiteral("2"), 12, otros);
    agregarNotas(24, QStringLiteral("DESCRIPCION"), QStringLiteral("descripcion"), 255, otros);
    for (int i = 20; i <= 23; ++i) {
        Datos(i)->setText(QStringLiteral("0.00"));
        Datos(i)->setAlignment(Qt::AlignRight);
    }
    TabStrip1->setCurrentIndex(0);
    iniciar();
}

void FrmProductosA::IniciarAlta()
{
    Datos(7)->setText(TextoNumeroPlano(entorno().empresa.Impuesto));
    Moneda->setCurrentIndex(0);
    marcarUtilidadesEditables();
    CalcularPrecios();
    formatearPrecios();
}

void FrmProductosA::ProponerCodigo(qint64 marca)
{
    QString codigo;
    // `::` reaches the free function that this method hides. If the query fails, the box still
    // gets a code of the same brand: brand 7 gives "7-00000".
    if (!ConManejoDeErrores([&] { codigo = ::ProponerCodigo(entorno().base, marca); }))
        codigo = QString::number(marca) + QStringLiteral("-00000");
    Datos(0)->setText(codigo);
}

// This is a warning alone: the typed code stays in the box and the focus is free to move on.
void FrmProductosA::ValidarCodigoNuevo()
{
    ConManejoDeErrores([&] {
        if (ExisteCodigo(entorno().base, Datos(0)->text()))
            MsgBox(QStringLiteral("Este código ya existe en el catálogo de productos"), Botones::Aceptar,
                   Icono::Critico);
    });
}

void FrmProductosA::alSalirDeCaja(int indice)
{
    // The focus leaving as a saved window closes checks nothing.
    if (result() == QDialog::Accepted)
        return;
    salirDeCajaComun(indice);
    const bool consecutivo = entorno().empresa.Utilizar_Consecutivo_En_Codigo;
    if (indice == 0)
        ValidarCodigoNuevo();
    // Box 3 is the brand. With numbering by brand, leaving box 0 also proposes again, so a typed
    // code is replaced after the check above has looked at it.
    if ((indice == 0 || indice == 3) && consecutivo)
        ProponerCodigo(qint64(ValorNumerico(Datos(3)->text())));
    if (indice >= 12 && indice <= 14 && !Datos(indice)->text().isEmpty())
        ValidarCodigoAlterno(Datos(indice)->text());
    formatearPrecios();
}

QVariant FrmProductosA::claveNueva(const BaseDatos &bd)
{
    // Proposed once more inside the save, so that a code taken meanwhile by
    // another workstation moves on to the next free one.
    if (entorno().empresa.Utilizar_Consecutivo_En_Codigo)
        Datos(0)->setText(::ProponerCodigo(bd, qint64(ValorNumerico(Datos(3)->text()))));
    // The text is cleaned before the test, and an empty result throws, so no row is written
    // without a key.
    const QString codigo = LimpiarTexto(Datos(0)->text());
    if (codigo.isEmpty())
        throw ErrorVeltrano(QStringLiteral("Se requiere la entrada de un código"));
    return codigo;
}

void FrmProductosA::completarValores(QVariantMap &valores)
{
    // The base goes first because insert replaces a value already stored under the same name.
    FrmProductosComun::completarValores(valores);
    valores.insert(QStringLiteral("pt"), QString());
    valores.insert(QStringLiteral("zona"), QStringLiteral("ZONA00"));
}
