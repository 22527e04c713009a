#include "reglasventatpv.h"

#include "common/documentos/numeracion.h"
#include "common/documentos/totales.h"
#include "common/texto/formato.h"
#include "common/texto/limitescifras.h"
#include "common/texto/texto.h"
#include "platform/db/basedatos.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/redondeo.h"

#include <QFileInfo>
#include <QSqlQuery>

#include <vector>

namespace {

double numeroCelda(const Rejilla &grid, int fila, int columna)
{
    return columna > 0 ? ValorNumerico(grid.texto(fila, columna)) : 0.0;
}

void escribir(Rejilla &grid, int fila, int columna, double valor)
{
    if (columna > 0)
        grid.fijarTexto(fila, columna, TextoDeValor(valor));
}

QFont fuenteDe(const Rejilla &grid, double puntos)
{
    QFont f = grid.font();
    f.setPointSizeF(puntos);
    return f;
}

} // namespace

bool VentaModificable(const VarianteTpv &v, const QString &status)
{
    return status == kVentaNormal || (v.admiteCambios && status == kVentaCambios);
}

double ExtraerCantidad(const QString &texto)
{
    const int p = int(texto.indexOf(QLatin1Char('*')));
    if (p < 0)
        return 1;
    const double cantidad = ValorNumerico(texto.left(p + 1).left(6));
    return cantidad == 0 ? 1 : cantidad;
}

QString AvisoCantidadTpv(const QString &texto)
{
    const int p = int(texto.indexOf(QLatin1Char('*')));
    const QString escrita = p < 0 ? QString() : texto.left(p).trimmed();
    if (escrita.isEmpty())
        return QString();
    const double tomada = ExtraerCantidad(texto);
    const RevisionCifra r = RevisarCifra(escrita, CampoCantidad());
    if (r.falta == FaltaCifra::Ninguna && r.valor == tomada)
        return QString();
    const QString porque = r.falta == FaltaCifra::NoEsNumero ? QStringLiteral("no es un número")
                           : r.falta == FaltaCifra::Ninguna && r.valor == 0
                               ? QStringLiteral("una línea no se vende con cantidad 0")
                               : QStringLiteral("la caja lee la cantidad en sus primeros 6 caracteres");
    return QStringLiteral("La cantidad escrita, \"%1\", se toma como %2: %3.")
        .arg(escrita, TextoDeNumero(tomada), porque);
}

QString ExtraerCodigo(const QString &texto)
{
    const int p = int(texto.indexOf(QLatin1Char('*')));
    return LimpiarCodigo(p < 0 ? texto : texto.mid(p + 1));
}

QString ColumnaExistenciaTienda(int tienda)
{
    if (tienda < 1 || tienda > 5)
        throw ErrorVeltrano(
            QStringLiteral("No existe la columna de existencias de la tienda ") + QString::number(tienda), 3265);
    return QStringLiteral("almacen") + QString::number(tienda);
}

QString ProductoTpv::texto(const char *columna) const
{
    return TextoDeValor(fila.value(QString::fromLatin1(columna)));
}

SentenciaSql SentenciaProductoTpv(const QString &codigo)
{
    if (codigo.trimmed().isEmpty())
        return SentenciaProducto(codigo);
    // A code that is not blank never equals an empty alternate code; saying so
    // lets each alternate be looked up in its index of the codes that are set
    // (most products have none, and one index of empty values would send the
    // database through the whole table).
    return {QStringLiteral("select * from productos where codigo = ? or (codigo1 = ? and codigo1 <> '') or "
                           "(codigo2 = ? and codigo2 <> '') or (codigo3 = ? and codigo3 <> '')"),
            {codigo, codigo, codigo, codigo}};
}

ProductoTpv LeerProductoTpv(const BaseDatos &bd, const QString &codigo, int tienda)
{
    const QString existencia = ColumnaExistenciaTienda(tienda);
    const SentenciaSql s = SentenciaProductoTpv(codigo);
    Consulta c(bd, s.texto);
    c.enlazar(s.valores);
    c.ejecutar();
    ProductoTpv p;
    // Several products may share an alternate code: the lowest main code wins,
    // the same one on both kinds of database. The few rows are compared here:
    // an order in the statement would make the database walk the main code's
    // index instead of looking the four codes up.
    while (c.siguiente()) {
        const QString principal = TextoDeValor(c.valor(QStringLiteral("codigo")));
        if (p.encontrado && principal >= p.Codigo)
            continue;
        p.encontrado = true;
        p.Codigo = principal;
        p.fila = c.qt().record();
        for (int i = 0; i < p.fila.count(); ++i)
            p.fila.setValue(i, c.valor(i));
    }
    if (p.encontrado)
        p.Existencia = ValorNumerico(p.fila.value(existencia));
    return p;
}

qint32 AgenteDeTienda(const BaseDatos &bd, int tienda)
{
    // Two rows are enough to know there is more than one.
    Consulta c(bd, QStringLiteral("select numero from agentes where tienda = ? limit 2"));
    if (!c.primeraFila({tienda}))
        return 0;
    const qint32 numero = c.valor(0).toInt();
    return c.siguiente() ? 0 : numero;
}

QColor ColorVentaTpv()
{
    const int rojo = Sorteo(201, 225);
    const int verde = Sorteo(231, 255);
    const int azul = Sorteo(231, 255);
    return QColor(rojo, verde, azul);
}

QString ImagenTpv(const QString &carpetaPrograma)
{
    const QString ruta = carpetaPrograma + QStringLiteral("/imagenes/") + QString::number(Sorteo(1, 50))
                         + QStringLiteral(".jpg");
    return QFileInfo::exists(ruta) ? ruta : QString();
}

CeldaTpv SiguienteCeldaTpv(const VarianteTpv &v, int fila, int columna, int ultimaFila, bool enEditor)
{
    const int mayor = enEditor ? v.enterMayorEditor : v.enterMayorRejilla;
    const int destino = enEditor ? v.enterDestinoEditor : v.enterDestinoRejilla;
    const CeldaTpv vuelta{fila < ultimaFila ? fila + 1 : fila, 1};
    if (columna > mayor)
        return vuelta;
    if (columna + 1 >= destino)
        return vuelta;
    return {fila, columna + 1};
}

TotalesVentaTpv CalcularTotalesVenta(const VarianteTpv &v, const Rejilla &grid, bool ventaNormal)
{
    TotalesVentaTpv t;
    std::vector<PartidaSumada> sumadas;
    for (int f = 1; f < grid.filas(); ++f) {
        if (grid.texto(f, v.colLlena).isEmpty())
            continue;
        LineaTotalTpv l;
        l.fila = f;
        l.cantidad = Round(numeroCelda(grid, f, v.colCantidad), 8);
        l.precio = Round(numeroCelda(grid, f, v.colPrecio), 4);
        l.existencia = Round(numeroCelda(grid, f, v.colExisten), 2);
        l.descuentoPorciento = Round(numeroCelda(grid, f, v.colDcto), 2);
        l.impuesto = Round(numeroCelda(grid, f, v.colImpuesto), 2);
        l.costo = Round(numeroCelda(grid, f, v.colCosto), 2);
        // The line as the note will store it: the sale stores the price
        // without tax, and its amounts follow from that price at four
        // decimals. A price with tax taken back to it does not always give
        // the quantity times the price with tax again (1,000 x 0.99 at 16 %
        // is 1,000 x 0.8534 plus its tax, 989.944), and the cashier charges
        // what the note and its ticket state.
        const double precioSinImpuesto = v.precioConImpuesto ? l.precio / (1 + l.impuesto / 100) : l.precio;
        const PartidaCalculada p = PartidaGuardada(l.cantidad, precioSinImpuesto,
                                                   v.precioConImpuesto ? 0 : l.descuentoPorciento, l.impuesto);
        l.importe = p.importe;
        l.total = p.total;
        const double item = numeroCelda(grid, f, 0);
        sumadas.push_back({item > 0 ? QVariant(qlonglong(item)) : QVariant(qlonglong(f)), p});
        l.cantidadResaltada = v.resaltarCantidad == ResaltarCantidad::MayorQueUno ? l.cantidad > 1 : l.cantidad == 1;
        l.sinExistencia = v.colorearExistencia && ventaNormal && l.existencia < l.cantidad;
        l.precioEnRojo = v.precioEnRojo && l.precio <= 0;
        t.lineas << l;
    }
    // Added as the note's recomputation adds them, so that the panel shows
    // the note's own sums to the last digit.
    const SumasPartidas s = SumarPartidas(std::move(sumadas), false);
    t.Importe = s.importe;
    t.Descuento = s.descuento;
    t.SubTotal = s.subtotal;
    t.Iva = s.iva;
    t.Total = s.total;
    return t;
}

void AplicarTotalesVenta(const VarianteTpv &v, Rejilla &grid, const TotalesVentaTpv &t, bool ventaNormal)
{
    static const QColor kRojo(255, 0, 0), kVerdeClaro(192, 255, 192), kAmarillo(255, 255, 0);
    Rejilla::CambiosAgrupados agrupar(grid);
    for (const LineaTotalTpv &l : t.lineas) {
        const int f = l.fila;
        escribir(grid, f, v.colCantidad, l.cantidad);
        escribir(grid, f, v.colPrecio, l.precio);
        escribir(grid, f, v.colDcto, l.descuentoPorciento);
        escribir(grid, f, v.colImporte, l.importe);
        escribir(grid, f, v.colTotal, l.total);
        escribir(grid, f, v.colImpuesto, l.impuesto);
        escribir(grid, f, v.colCosto, l.costo);

        for (int c : v.columnasFuente12)
            grid.fijarFuente(f, c, f, c, fuenteDe(grid, 12));
        grid.fijarFuente(f, v.colPrecio, f, v.colPrecio, fuenteDe(grid, 18));
        grid.fijarFuente(f, v.colTotal, f, v.colTotal, fuenteDe(grid, 14));
        grid.fijarNegrita(f, v.colCantidad, f, v.colCantidad, l.cantidadResaltada);
        grid.fijarColorTexto(f, v.colCantidad, l.cantidadResaltada ? kRojo : QColor());
        if (v.colorearExistencia && ventaNormal)
            grid.fijarColorFondo(f, v.colExisten, l.sinExistencia ? kVerdeClaro : QColor());
        if (v.precioEnRojo) {
            grid.fijarColorTexto(f, v.colPrecio, l.precioEnRojo ? kAmarillo : QColor());
            grid.fijarColorFondo(f, v.colPrecio, l.precioEnRojo ? kRojo : QColor());
        }
    }
}

QString RechazoVentaTpv(const VarianteTpv &v, qint32 agente, double cliente)
{
    if (v.pantalla != 3 && agente <= 0)
        return QStringLiteral("Se requiere un número de agente mayor a cero");
    if (cliente <= 0)
        return QStringLiteral("Se requiere un número de cliente mayor a cero");
    return QString();
}

QList<int> LineasNegativasTpv(const VarianteTpv &v, const Rejilla &grid)
{
    QList<int> filas;
    for (int f = 1; f < grid.filas(); ++f) {
        if (grid.texto(f, v.colCodigo).isEmpty())
            continue;
        if (numeroCelda(grid, f, v.colCantidad) < 0 || numeroCelda(grid, f, v.colPrecio) < 0)
            filas << f;
    }
    return filas;
}

bool AutorizarNegativosTpv(const VarianteTpv &v, const Rejilla &grid, const std::function<bool()> &autorizar)
{
    for (int f : LineasNegativasTpv(v, grid)) {
        Q_UNUSED(f);
        if (!autorizar())
            return false;
    }
    return true;
}
