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

VarianteTpv tpv1()
{
    VarianteTpv v;
    v.pantalla = 1;
    v.nombre = QStringLiteral("FrmTpv1");
    v.tipoPartidas = TipoPartidas::Tpv1;
    v.columnas = {
        col("Código <F1>", 1155, I),
        col("Producto", 3405, I),
        col("Unidad", 600, C),
        col("Existen", 660, D, "#,##0.00"),
        col("Cantidad", 900, D, "#,##0.00"),
        col("Precio sin IVA <F1>", 1295, D, "#,###.00"),
        col("Dcto %", 705, D, "#,##0.00"),
        col("Importe $", 1200, D, "#,##0.00"),
        col("Total $", 1200, D, "#,##0.00"),
        col("Impuesto %", 1200, D, "", true),
        col("Costo $", 1200, D, "", true),
    };
    v.colCodigo = 1;
    v.colProducto = 2;
    v.colUnidad = 3;
    v.colExisten = 4;
    v.colCantidad = 5;
    v.colPrecio = 6;
    v.colDcto = 7;
    v.colImporte = 8;
    v.colTotal = 9;
    v.colImpuesto = 10;
    v.colCosto = 11;
    v.precioConImpuesto = false;
    v.enterMayorRejilla = 10;
    v.enterDestinoRejilla = 10;
    v.enterMayorEditor = 10;
    v.enterDestinoEditor = 9;
    v.ultimaColumnaContorno = 9;
    v.columnasAyudaProductos = {1};
    v.columnasQuitarFila = {1};
    v.columnasPonerCero = {5, 6, 7};
    v.largoCodigo = 20;
    v.largoDcto = 3;
    v.columnasFuente12 = {5};
    v.etiquetaDatos0 = QStringLiteral("Código:");
    return v;
}

VarianteTpv tpv2()
{
    VarianteTpv v;
    v.pantalla = 2;
    v.nombre = QStringLiteral("FrmTpv2");
    v.tipoPartidas = TipoPartidas::Tpv2;
    v.columnas = {
        col("Código <F1>", 1500, I),
        col("Producto", 4200, I),
        col("Unidad", 900, C),
        col("Existen", 660, D, "#,##0.00"),
        col("Cantidad", 900, D, "#,##0.00"),
        col("Precio Neto <F1>", 1200, D, "#,###.00"),
        col("Total $", 1200, D, "#,##0.00"),
        col("Impuesto %", 1200, D, "", true),
        col("Costo $", 1200, D, "", true),
    };
    v.colCodigo = 1;
    v.colProducto = 2;
    v.colUnidad = 3;
    v.colExisten = 4;
    v.colCantidad = 5;
    v.colPrecio = 6;
    v.colTotal = 7;
    v.colImpuesto = 8;
    v.colCosto = 9;
    v.enterMayorRejilla = 7;
    v.enterDestinoRejilla = 8;
    v.enterMayorEditor = 9;
    v.enterDestinoEditor = 10;
    v.columnasAyudaProductos = {1};
    v.columnasQuitarFila = {1};
    v.columnasPonerCero = {5, 6, 7};
    v.columnasFuente12 = {5};
    v.etiquetaDatos0 = QStringLiteral("Código:");
    return v;
}

VarianteTpv tpv3()
{
    VarianteTpv v;
    v.pantalla = 3;
    v.nombre = QStringLiteral("FrmTpv3");
    v.tipoPartidas = TipoPartidas::Tpv3;
    v.columnas = {
        col("Cantidad", 900, D, "#,##0.00"),
        col("Código <F1>", 1500, I),
        col("Producto", 4200, I),
        col("Unidad", 900, C),
        // Wider than the other screens': its stock is shown in the quantity's
        // large font, and "100.00" must fit.
        col("Existen", 900, D, "#,##0.00"),
        col("Precio Neto <F1>", 1200, D, "#,###.00"),
        col("Total $", 1200, D, "#,##0.00"),
        col("Impuesto %", 1200, D, "", true),
        col("Costo $", 1200, D, "", true),
    };
    v.colCantidad = 1;
    v.colCodigo = 2;
    v.colProducto = 3;
    v.colUnidad = 4;
    v.colExisten = 5;
    v.colPrecio = 6;
    v.colTotal = 7;
    v.colImpuesto = 8;
    v.colCosto = 9;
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
