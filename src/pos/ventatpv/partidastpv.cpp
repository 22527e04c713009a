/*
 * Turns typed codes, edits and the Insert and Delete keys into changes of the sale grid, which is
 * itself the state: a row is free while its code cell is empty, and a column accepts typing while
 * its header carries the marker colour. An entry reads the product first, then either raises the
 * line already holding its main code or fills a row, with stock checks that the company's setting
 * can waive. The variant's descriptor supplies the column numbers and decides whether prices stand
 * with or without tax. Totals are not computed here, so callers recompute them after a change.
 */
#include "partidastpv.h"

#include "common/documentos/partidas.h"
#include "common/documentos/preciocliente.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/redondeo.h"
#include "platform/ui/interfazusuario.h"
#include "pos/ventatpv/reglasventatpv.h"

namespace {

const QColor kContorno(0, 0, 125);

QString sinExistencias(const QString &codigo)
{
    return QStringLiteral("Existencias insuficientes para el código\n\n") + codigo;
}

// A code of no product is said so before anything else happens to the
// entry (a lookup by part of the code, an emptied row): the cashier knows the
// code was read and is not in the catalog.
void avisarSinProducto(const QString &codigo)
{
    if (!codigo.trimmed().isEmpty())
        MsgBox(QStringLiteral("No existe ningún producto con el código: ") + codigo, Botones::Aceptar,
               Icono::Exclamacion);
}

// A number typed on a line with no code counts for nothing: the cell is
// emptied, and the cashier is told what went.
void borrarSinCodigo(Rejilla &grid, int fila, int columna, const char *que)
{
    // The text is read before the cell is emptied because the message quotes it.
    const QString escrito = grid.texto(fila, columna).trimmed();
    grid.fijarTexto(fila, columna, QString());
    if (!escrito.isEmpty())
        MsgBox(QStringLiteral("La línea %1 no tiene código: se borra %2 (%3).")
                   .arg(QString::number(fila), QString::fromUtf8(que), escrito),
               Botones::Aceptar, Icono::Exclamacion);
}

// The sale keeps a quantity to 8 decimals: a longer one typed is said.
void avisarDecimalesCantidad(const VarianteTpv &v, const Rejilla &grid, int fila)
{
    if (grid.texto(fila, v.colCantidad).trimmed().isEmpty())
        return;
    // The cell stays as typed here; CalcularTotalesVenta does the rounding and AplicarTotalesVenta
    // writes it back. For example 1.123456789 is announced as 1.12345679.
    const double cantidad = ValorNumerico(grid.texto(fila, v.colCantidad));
    const double redondeada = Round(cantidad, 8);
    if (redondeada != cantidad)
        MsgBox(QStringLiteral("La cantidad de la línea %1 se redondea a 8 decimales: %2.")
                   .arg(QString::number(fila), TextoDeNumero(redondeada)),
               Botones::Aceptar, Icono::Exclamacion);
}

void mostrarFallo(const std::exception &e)
{
    // The program's own errors carry a description for the user; other exceptions fall back to
    // what(), read as UTF-8.
    const auto *x = dynamic_cast<const ErrorVeltrano *>(&e);
    MsgBox(x ? x->descripcion() : QString::fromUtf8(e.what()), Botones::Aceptar, Icono::Critico);
}

// Column 0 in a descriptor means the variant has no such column, so it reads as 0 instead of
// picking up the line-number column.
double numero(const Rejilla &grid, int fila, int columna)
{
    return columna > 0 ? ValorNumerico(grid.texto(fila, columna)) : 0.0;
}

// Unlike numero, this does not check the column: callers must pass one the variant has.
void escribirNumero(Rejilla &grid, int fila, int columna, double valor)
{
    grid.fijarTexto(fila, columna, TextoDeValor(valor));
}

// The rights withhold the marker from the price (all three screens) and the
// discount (FrmTpv1); ConfigurarPartidas marks the price of FrmTpv1 and
// FrmTpv2 whatever the rights say.
void quitarMarcasSinDerecho(const VarianteTpv &v, Rejilla &grid, const DerechosTpv &derechos)
{
    // Clearing the header's background is what withdraws the right, since CeldaEditableTpv decides
    // by that colour.
    if (!derechos.precio)
        grid.fijarColorFondo(0, v.colPrecio, QColor());
    if (!derechos.descuento && v.colDcto > 0)
        grid.fijarColorFondo(0, v.colDcto, QColor());
}

ProductoTpv leerProducto(const EntradaTpv &e, const QString &codigo)
{
    return LeerProductoTpv(e.bd, codigo, e.tienda);
}

// Fills a row in place, reading the product before the first cell is written. A code without a
// product empties the row, while a failed read shows the error and leaves the row as it was; both
// answer false.
bool llenarFila(const VarianteTpv &v, Rejilla &grid, const EntradaTpv &e, int fila, const QString &codigo)
{
    try {
        const ProductoTpv p = leerProducto(e, codigo);
        if (!p.encontrado) {
            LimpiarFila(grid, fila);
            avisarSinProducto(codigo);
            return false;
        }
        // A quantity typed before the code survives: "3" stays 3, and an empty cell becomes 1.
        const QString cantidad = grid.texto(fila, v.colCantidad);
        grid.fijarTexto(fila, v.colCantidad,
                        cantidad.isEmpty() ? QStringLiteral("1") : TextoDeValor(ValorNumerico(cantidad)));
        grid.fijarTexto(fila, v.colCodigo, LimpiarTexto(p.Codigo));
        grid.fijarTexto(fila, v.colProducto, LimpiarTexto(p.texto("producto")));
        grid.fijarTexto(fila, v.colUnidad, LimpiarTexto(p.texto("unidad")));
        escribirNumero(grid, fila, v.colExisten, p.Existencia);
        escribirNumero(grid, fila, v.colPrecio, ValorNumerico(p.texto("precio")));
        escribirNumero(grid, fila, v.colImpuesto, ValorNumerico(p.texto("impuesto")));
        escribirNumero(grid, fila, v.colCosto, ValorNumerico(p.texto("costo")));
        return true;
    } catch (const std::exception &x) {
        mostrarFallo(x);
        return false;
    }
}

} // namespace

void IniciarPartidasTpv(const VarianteTpv &v, Rejilla &grid, const DerechosTpv &derechos)
{
    Rejilla::CambiosAgrupados agrupar(grid);
    grid.limpiar(true, true);
    grid.fijarColumnasFijas(0);
    // The fixed row and column are lifted while the grid is resized and set back to 1 once the new
    // size is in place.
    grid.fijarFilasFijas(0);
    grid.fijarColumnas(int(v.columnas.size()) + 1);
    grid.fijarFilas(kFilasVentaTpv);
    grid.fijarFilasFijas(1);
    grid.fijarColumnasFijas(1);
    grid.fijarAnchoColumna(0, 480);
    grid.fijarAlineacionColumna(0, AlineacionRejilla::Centro);
    for (int i = 0; i < v.columnas.size(); ++i) {
        const ColumnaTpv &c = v.columnas.at(i);
        // Column 0 is the fixed one, so the descriptor's entry 0 lands in column 1; that is also
        // why the grid has one column more than the descriptor lists.
        const int n = i + 1;
        grid.fijarTexto(0, n, c.titulo);
        grid.fijarAnchoColumna(n, c.ancho);
        grid.fijarAlineacionColumna(n, c.alineacion);
        grid.fijarAlineacionFija(n, n == v.colCodigo || n == v.colProducto ? AlineacionRejilla::Izquierda
                                                                           : AlineacionRejilla::Centro);
        grid.fijarFormatoColumna(n, c.formato);
        grid.ocultarColumna(n, c.oculta);
    }
    grid.fijarCelda(1, 1);
    // Row 1 is passed as the row being left and -1 as no new row, which erases an outline without
    // drawing another.
    ContornoFilaTpv(v, grid, 1, -1);
    MarcarPartidasTpv(v, grid, true, derechos);
}

void MarcarPartidasTpv(const VarianteTpv &v, Rejilla &grid, bool editable, const DerechosTpv &derechos)
{
    // The order matters: ConfigurarPartidas sets markers that the second call must then take away.
    ConfigurarPartidas(grid, v.tipoPartidas, editable, derechos.precio);
    quitarMarcasSinDerecho(v, grid, derechos);
}

bool CeldaEditableTpv(const Rejilla &grid, int columna, bool ventaModificable)
{
    return ventaModificable && columna > 0 && grid.colorFondo(0, columna) == ColorMarcaEditable;
}

int PrimeraPartidaLibre(const VarianteTpv &v, const Rejilla &grid)
{
    // Row 0 holds the captions. Only the code cell is tested, so a row with just a quantity typed
    // in it counts as free and AgregarPartidaTpv overwrites that quantity.
    for (int f = 1; f < grid.filas(); ++f) {
        if (grid.texto(f, v.colCodigo).isEmpty())
            return f;
    }
    return 0;
}

// Answers true even when the stock refuses the increase, because the product does have a line and
// the caller must not open a second one for it.
bool SumarPartidaRepetida(const VarianteTpv &v, Rejilla &grid, const QString &codigo, double cantidad,
                          double existencia, bool guardarSinExistencias)
{
    int fila = 0;
    for (int f = 1; f < grid.filas() && !fila; ++f) {
        if (grid.texto(f, v.colCodigo) == codigo)
            fila = f;
    }
    if (!fila)
        return false;
    // Stock is compared with the line's whole new quantity, not just the addition. With 5 in stock
    // and 3 on the line, adding 2 gives 5 and passes; adding 3 gives 6, is refused, and the line
    // keeps 3.
    const double nueva = numero(grid, fila, v.colCantidad) + cantidad;
    if (existencia >= nueva || guardarSinExistencias)
        escribirNumero(grid, fila, v.colCantidad, nueva);
    else
        MsgBox(sinExistencias(codigo), Botones::Aceptar, Icono::Critico);
    // Row 10 puts row 7 at the top; rows 1 to 3 cause no scrolling here.
    if (fila > 3)
        grid.fijarFilaSuperior(fila - 3);
    return true;
}

double PedirPrecioTpv(const QString &producto)
{
    const QString respuesta = ui().entrada(QStringLiteral("Veltrano"),
                                           QStringLiteral("ESTE PRODUCTO NO TIENE PRECIO $\n\n") + producto
                                               + QStringLiteral("\n\nSU PRECIO ES ?"),
                                           QStringLiteral("0"));
    return ValorNumerico(respuesta);
}

// Stops at the first match and leaves the cursor where it was when no line holds the code.
void UbicarPartidaTpv(const VarianteTpv &v, Rejilla &grid, const QString &codigo)
{
    for (int f = 1; f < grid.filas(); ++f) {
        if (grid.texto(f, v.colCodigo) == codigo) {
            grid.fijarCelda(f, 1);
            grid.mostrarCelda(f, 1);
            return;
        }
    }
}

bool AgregarPartidaTpv(const VarianteTpv &v, Rejilla &grid, const EntradaTpv &e, double cantidad, const QString &codigo)
{
    ProductoTpv p;
    try {
        p = leerProducto(e, codigo);
    } catch (const std::exception &x) {
        // A product that could not be read is not a code without a product:
        // the entry ends here and no lookup opens.
        mostrarFallo(x);
        return true;
    }
    if (!p.encontrado) {
        // A line may still hold a code the catalog does not find; the cursor goes to it, but the
        // answer remains false.
        UbicarPartidaTpv(v, grid, codigo);
        avisarSinProducto(codigo);
        return false;
    }

    // The customer's price is worked out just for variants whose grid holds prices without tax;
    // the others take the catalog's price column as it is. A failure here is shown and does not
    // end the entry.
    PrecioCliente precio;
    if (!v.precioConImpuesto) {
        try {
            precio = CalcularPrecioCliente(e.bd, e.cliente, p.fila);
        } catch (const std::exception &x) {
            mostrarFallo(x);
        }
    }

    // The main code is searched, not the typed one, so a product entered by an alternate code
    // joins the line it already has.
    if (!SumarPartidaRepetida(v, grid, p.Codigo, cantidad, p.Existencia, e.guardarSinExistencias)) {
        // A new line is refused for lack of stock before a free row is sought, and neither refusal
        // writes to the grid.
        if (p.Existencia < cantidad && !e.guardarSinExistencias) {
            MsgBox(sinExistencias(p.Codigo), Botones::Aceptar, Icono::Critico);
        } else if (const int f = PrimeraPartidaLibre(v, grid); f == 0) {
            MsgBox(QStringLiteral("Se requieren insertar más renglones con la tecla: Insert"), Botones::Aceptar,
                   Icono::Exclamacion);
        } else {
            grid.fijarTexto(f, v.colCodigo, p.Codigo);
            grid.fijarTexto(f, v.colProducto, p.texto("producto"));
            grid.fijarTexto(f, v.colUnidad, p.texto("unidad"));
            grid.fijarTexto(f, v.colExisten, p.texto(qPrintable(ColumnaExistenciaTienda(e.tienda))));
            escribirNumero(grid, f, v.colCantidad, cantidad);
            if (v.precioConImpuesto) {
                grid.fijarTexto(f, v.colPrecio, p.texto("precio"));
            } else {
                escribirNumero(grid, f, v.colPrecio, precio.Precio);
                escribirNumero(grid, f, v.colDcto, precio.Descuento);
            }
            grid.fijarTexto(f, v.colImpuesto, p.texto("impuesto"));
            grid.fijarTexto(f, v.colCosto, p.texto("costo"));
            // A zero price asks the cashier. The line is already in the grid by then, so an answer
            // of 0 leaves it there with price 0.
            if (numero(grid, f, v.colPrecio) == 0) {
                const double respuesta = e.pedirPrecio ? e.pedirPrecio(p.texto("producto"))
                                                       : PedirPrecioTpv(p.texto("producto"));
                // The answer includes tax. Where the grid holds prices without it, 116 at 16 %
                // becomes 116 / 1.16 = 100, which needs the tax cell filled beforehand; elsewhere
                // 116 is stored unchanged.
                const double sinImpuesto = v.precioConImpuesto ? respuesta
                                                               : respuesta / (1 + numero(grid, f, v.colImpuesto) / 100);
                escribirNumero(grid, f, v.colPrecio, sinImpuesto);
            }
        }
    }
    // This also runs after a refusal: a repeated product's line still gets the cursor, while a
    // refused new one has no line to go to.
    UbicarPartidaTpv(v, grid, p.Codigo);
    return true;
}

// Works on the cursor's row and does not check stock; DespuesDeEditarTpv follows the same fill
// with ChecarExistenciaPartida.
bool LlenarPartidaTpv(const VarianteTpv &v, Rejilla &grid, const EntradaTpv &e, const QString &codigo)
{
    return llenarFila(v, grid, e, grid.fila(), codigo);
}

void ChecarExistenciaPartida(const VarianteTpv &v, Rejilla &grid, int fila, bool guardarSinExistencias)
{
    const QString codigo = grid.texto(fila, v.colCodigo);
    // A line without a code has no stock to compare, so its quantity is left untouched.
    if (codigo.isEmpty())
        return;
    double cantidad = numero(grid, fila, v.colCantidad);
    if (numero(grid, fila, v.colExisten) < cantidad && !guardarSinExistencias) {
        MsgBox(sinExistencias(codigo), Botones::Aceptar, Icono::Critico);
        // With 5 in stock, a quantity of 7 becomes 0 rather than 5 or the earlier figure. Accepted
        // quantities are rewritten too, as a plain number.
        cantidad = 0;
    }
    escribirNumero(grid, fila, v.colCantidad, cantidad);
}

void DespuesDeEditarTpv(const VarianteTpv &v, Rejilla &grid, const EntradaTpv &e, int fila, int columna,
                        const QString &anterior)
{
    const bool conCodigo = !grid.texto(fila, v.colCodigo).isEmpty();
    if (columna == v.colCodigo) {
        const QString codigo = LimpiarCodigo(LimpiarTexto(grid.texto(fila, columna)));
        if (v.entradaPorCaja) {
            // The row typed into keeps its own line; the product goes where
            // line entry puts it.
            grid.fijarTexto(fila, columna, anterior);
            // A blank code merely restores the previous text, so clearing the code cell does not
            // remove the line.
            if (!codigo.trimmed().isEmpty())
                AgregarPartidaTpv(v, grid, e, 1, codigo);
        } else if (llenarFila(v, grid, e, fila, codigo)) {
            // The fill keeps a quantity typed earlier, so it has to be checked against the stock
            // just read.
            ChecarExistenciaPartida(v, grid, fila, e.guardarSinExistencias);
        } else {
            // AplicarTotalesVenta visits just the lines with text in colLlena, so a row emptied by
            // the fill would otherwise keep the warning colours of its former product.
            grid.fijarColorFondo(fila, v.colPrecio, QColor());
            grid.fijarColorTexto(fila, v.colPrecio, QColor());
            grid.fijarColorTexto(fila, v.colCantidad, QColor());
        }
    } else if (columna == v.colCantidad) {
        if (v.entradaPorCaja) {
            if (!conCodigo)
                borrarSinCodigo(grid, fila, columna, "la cantidad escrita");
            else
                ChecarExistenciaPartida(v, grid, fila, e.guardarSinExistencias);
        } else if (numero(grid, fila, columna) != 0 || conCodigo) {
            // Without entry by box, a quantity may come before its code, so a non-zero one is kept
            // on a line that has none; llenarFila picks it up later.
            escribirNumero(grid, fila, columna, numero(grid, fila, columna));
            ChecarExistenciaPartida(v, grid, fila, e.guardarSinExistencias);
        } else {
            // Zero or nothing typed on a line without a code leaves nothing worth keeping, so the
            // whole row is emptied.
            LimpiarFila(grid, fila);
        }
        // The notice comes after the stock check, so a refused quantity, already 0, is not also
        // reported as rounded.
        avisarDecimalesCantidad(v, grid, fila);
    } else if (columna == v.colDcto && v.colDcto > 0) {
        // A discount on a line with a code stays as typed until the totals round it to 2 decimals.
        if (!conCodigo)
            borrarSinCodigo(grid, fila, columna, "el descuento escrito");
    } else if (columna == v.colPrecio) {
        if (!conCodigo) {
            borrarSinCodigo(grid, fila, columna, "el precio escrito");
            return;
        }
        // The typed price includes tax and is brought to the form the grid holds before the cost
        // adjustment sees it: 116 at 16 % goes on as 100 where prices stand without tax.
        double precio = numero(grid, fila, columna);
        if (!v.precioConImpuesto)
            precio /= 1 + numero(grid, fila, v.colImpuesto) / 100;
        escribirNumero(grid, fila, columna, AjustarPrecioAlCosto(e.bd, grid.texto(fila, v.colCodigo), precio));
    }
}

void InsertarPartidaTpv(const VarianteTpv &v, Rejilla &grid, const DerechosTpv &derechos)
{
    // Withheld markers are cleared again after the insert, so that the new line does not open a
    // column the user may not type into.
    InsertarPartida(grid, v.tipoPartidas, derechos.precio);
    quitarMarcasSinDerecho(v, grid, derechos);
}

void SuprimirEnPartidaTpv(const VarianteTpv &v, Rejilla &grid, const DerechosTpv &derechos)
{
    const int fila = grid.fila();
    const int columna = grid.columna();
    if (fila < 1)
        return;
    // Removal is tested first and so wins if a column is in both lists; on a column in neither,
    // the key does nothing.
    if (v.columnasQuitarFila.contains(columna)) {
        EliminarPartida(grid, v.tipoPartidas, derechos.precio);
        quitarMarcasSinDerecho(v, grid, derechos);
    } else if (v.columnasPonerCero.contains(columna) && !grid.texto(fila, v.colLlena).isEmpty()) {
        // Writes "0" rather than emptying the cell, and only on a filled line, so free rows stay
        // blank.
        grid.fijarTexto(fila, columna, QStringLiteral("0"));
    }
}

void ContornoFilaTpv(const VarianteTpv &v, Rejilla &grid, int anterior, int nueva)
{
    if (grid.columnas() <= 2)
        return;
    // The descriptor's last column is capped to the columns the grid really has.
    const int ultima = qMin(v.ultimaColumnaContorno, grid.columnas() - 1);
    // Erasing comes before drawing, so passing the same row twice still ends with it outlined.
    // Rows outside the lines, such as -1 or the header, are skipped.
    if (anterior >= 1 && anterior < grid.filas())
        grid.fijarBorde(anterior, 1, anterior, ultima, kContorno, 0, 0, 0, 0, 0, 0);
    if (nueva >= 1 && nueva < grid.filas())
        grid.fijarBorde(nueva, 1, nueva, ultima, kContorno, 1, 1, 1, 1, 0, 1);
}

QString CostoConImpuestoTpv(const VarianteTpv &v, const Rejilla &grid, int fila)
{
    if (fila < 1 || fila >= grid.filas())
        return QStringLiteral("0.00");
    // A cost of 100 at 16 % shows as "116.00"; the header and rows outside the grid have already
    // answered "0.00".
    const double costo = numero(grid, fila, v.colCosto) * (1 + numero(grid, fila, v.colImpuesto) / 100);
    return FormatoNumero(costo, QStringLiteral("#,##0.00"));
}
