#include "variantetpv.h"

#include "common/documentos/partidas.h"
#include "platform/grid/rejilla.h"

namespace {

ColumnaTpv col(const char *titulo, int ancho, int alineacion, const char *formato = "", bool oculta = false)
{
    return {QString::fromUtf8(titulo), ancho, alineacion, QString::fromUtf8(formato), oculta};
}

constexpr int I = AlineacionRejilla::Izquierda;
constexpr int C = AlineacionRejilla::Centro;
constexpr int D = AlineacionRejilla::Derecha;

// A column of a screen and the field that holds its number.
struct ColumnaConCampo
{
    int VarianteTpv::*campo;
    ColumnaTpv columna;
};

// The columns of a screen in their order, each field taking its column's
// number; every screen ends with the total and the two hidden columns the
// rules read. A column moves with its number, never apart from it.
void ponerColumnas(VarianteTpv &v, const QList<ColumnaConCampo> &columnas)
{
    const auto poner = [&v](const ColumnaConCampo &c) {
        v.columnas.append(c.columna);
        v.*c.campo = int(v.columnas.size());
    };
    for (const ColumnaConCampo &c : columnas)
        poner(c);
    poner({&VarianteTpv::colTotal, col("Total $", 1200, D, "#,##0.00")});
    poner({&VarianteTpv::colImpuesto, col("Impuesto %", 1200, D, "", true)});
    poner({&VarianteTpv::colCosto, col("Costo $", 1200, D, "", true)});
}

// The product's four columns, in the screen's widths.
QList<ColumnaConCampo> producto(int codigo, int descripcion, int unidad, int existen)
{
    return {{&VarianteTpv::colCodigo, col("Código <F1>", codigo, I)},
            {&VarianteTpv::colProducto, col("Producto", descripcion, I)},
            {&VarianteTpv::colUnidad, col("Unidad", unidad, C)},
            {&VarianteTpv::colExisten, col("Existen", existen, D, "#,##0.00")}};
}

ColumnaConCampo cantidad()
{
    return {&VarianteTpv::colCantidad, col("Cantidad", 900, D, "#,##0.00")};
}

ColumnaConCampo precioNeto()
{
    return {&VarianteTpv::colPrecio, col("Precio Neto <F1>", 1200, D, "#,###.00")};
}

// A screen's descriptor with its number, its window name ("FrmTpv" and the
// number) and its grid kind.
VarianteTpv pantallaTpv(int pantalla, qint16 tipoPartidas)
{
    VarianteTpv v;
    v.pantalla = pantalla;
    v.nombre = QStringLiteral("FrmTpv") + QString::number(pantalla);
    v.tipoPartidas = tipoPartidas;
    return v;
}

VarianteTpv tpv1()
{
    VarianteTpv v = pantallaTpv(1, TipoPartidas::Tpv1);
    ponerColumnas(v, producto(1155, 3405, 600, 660)
                         + QList<ColumnaConCampo>{
                             cantidad(),
                             {&VarianteTpv::colPrecio, col("Precio sin IVA <F1>", 1295, D, "#,###.00")},
                             {&VarianteTpv::colDcto, col("Dcto %", 705, D, "#,##0.00")},
                             {&VarianteTpv::colImporte, col("Importe $", 1200, D, "#,##0.00")},
                         });
    v.precioConImpuesto = false;
    v.enterMayorRejilla = 10;
    v.enterDestinoRejilla = 10;
    v.enterMayorEditor = 10;
    v.enterDestinoEditor = 9;
    v.ultimaColumnaContorno = 9;
    v.largoCodigo = 20;
    v.largoDcto = 3;
    return v;
}

VarianteTpv tpv2()
{
    VarianteTpv v = pantallaTpv(2, TipoPartidas::Tpv2);
    ponerColumnas(v, producto(1500, 4200, 900, 660) + QList<ColumnaConCampo>{cantidad(), precioNeto()});
    v.enterMayorRejilla = 7;
    v.enterDestinoRejilla = 8;
    v.enterMayorEditor = 9;
    v.enterDestinoEditor = 10;
    return v;
}

VarianteTpv tpv3()
{
    VarianteTpv v = pantallaTpv(3, TipoPartidas::Tpv3);
    // The stock wider than the other screens': it is shown in the quantity's
    // large font, and "100.00" must fit.
    ponerColumnas(v, QList<ColumnaConCampo>{cantidad()} + producto(1500, 4200, 900, 900)
                         + QList<ColumnaConCampo>{precioNeto()});
    v.colLlena = 1;
    v.admiteCambios = true;
    v.entradaPorCaja = false;
    v.textoLimpio = true;
    v.enterMayorRejilla = 1;
    v.enterDestinoRejilla = 7;
    v.enterMayorEditor = 1;
    v.enterDestinoEditor = 7;
    v.columnasAyudaProductos = {1, 2, 3};
    v.columnasQuitarFila = {1, 2};
    v.columnasPonerCero = {6};
    v.columnasFuente12 = {1, 5};
    v.resaltarCantidad = ResaltarCantidad::IgualAUno;
    v.colorearExistencia = false;
    v.precioEnRojo = true;
    v.etiquetaDatos0 = QStringLiteral("Referencia:");
    v.largoDatos0 = 50;
    v.cajaObservaciones = true;
    return v;
}

} // namespace

const VarianteTpv &VarianteDeTpv(int pantalla)
{
    static const VarianteTpv v1 = tpv1(), v2 = tpv2(), v3 = tpv3();
    switch (pantalla) {
    case 1:
        return v1;
    case 3:
        return v3;
    default:
        return v2;
    }
}
