/*
 * Keeps the table of document kinds and the rules for taking a format key apart. The table is
 * built once and never changed; lookups by word, by code and by key all search it. A key is a kind
 * word, optionally followed by "-" and a series, and the split is made at the first "-" only. Word
 * lookup respects letter case, while the default statement is found without regard to it.
 */
#include "tiposformato.h"

#include "common/texto/texto.h"
#include "platform/buscarentabla.h"

#include <algorithm>

const QList<TipoDocumentoFormato> &TiposDocumentoFormato()
{
    static const QList<TipoDocumentoFormato> tipos = [] {
        const struct
        {
            // Code and word are unique to a row, but the key column is not: CxC and CxP share
            // "pago", and both credit-note kinds share "nota". The menu item is a separate number
            // with gaps, so Cotizaciones is code 4 but item 5, and neither can be derived from the
            // other.
            int codigo;
            const char *palabra;
            const char *columna;
            const char *grupo;
            const char *detalles;
            int elemento;
            const char *titulo;
        } filas[] = {
            {1, "OrdenesCompra", "orden", "[ordenes de compra]", "[ordenes de compra detalles]", 1,
             "Ordenes de Compra"},
            {2, "Compras", "compra", "compras", "[compras detalles]", 2, "Compras"},
            {3, "ContraRecibos", "contrarecibo", "contrarecibos", "[contrarecibos detalles]", 3, "ContraRecibos"},
            {4, "Cotizaciones", "cotizacion", "cotizaciones", "[cotizaciones detalles]", 5, "Cotizaciones"},
            {5, "Pedidos", "pedido", "pedidos", "[pedidos detalles]", 6, "Pedidos"},
            {6, "Remisiones", "remision", "remisiones", "[remisiones detalles]", 7, "Remisiones"},
            // The caption carries two trailing blanks, as the menu shows it.
            {7, "Facturas", "factura", "facturas", "[facturas detalles]", 8, "Facturas  "},
            {8, "Produccion", "produccion", "produccion", "[produccion detalles]", 10, "Produccion"},
            {9, "Traspasos", "traspaso", "traspasos", "[traspasos detalles]", 12, "Traspasos"},
            {10, "CxC", "pago", "cxc", "[cxc detalles]", 14, "Cuentas por Cobrar"},
            {11, "CxP", "pago", "cxp", "[cxp detalles]", 15, "Cuentas por Pagar"},
            {12, "NotasCliente", "nota", "[notas cliente]", "[notas cliente detalles]", 17,
             "Notas de Crédito Clientes"},
            {13, "NotasProveedor", "nota", "[notas proveedor]", "[notas proveedor detalles]", 18,
             "Notas de Crédito Proveedores"},
            {14, "Inventarios", "ajuste", "[ajustes de inventario]", "[ajustes de inventario detalles]", 20,
             "Inventarios"},
        };
        QList<TipoDocumentoFormato> t;
        // Joins the group and detail statements with the "|" that MotivoRechazoReporte requires:
        // Compras gives "select * from compras|select * from [compras detalles]". Table names
        // containing blanks carry their brackets in the rows above. The texts are decoded as UTF-8
        // for accented captions such as "Notas de Crédito Clientes".
        for (const auto &f : filas)
            t.append({f.codigo, QString::fromUtf8(f.palabra), QString::fromUtf8(f.columna),
                      QStringLiteral("select * from %1|select * from %2")
                          .arg(QString::fromUtf8(f.grupo), QString::fromUtf8(f.detalles)),
                      f.elemento, QString::fromUtf8(f.titulo)});
        return t;
    }();
    return tipos;
}

namespace {

// The first kind that meets the condition; null when none does.
template<typename Condicion>
const TipoDocumentoFormato *buscarTipo(Condicion condicion)
{
    const QList<TipoDocumentoFormato> &tipos = TiposDocumentoFormato();
    const auto t = std::find_if(tipos.cbegin(), tipos.cend(), condicion);
    // The pointer refers to an element of the static list, so callers may keep it and must not
    // delete it.
    return t == tipos.cend() ? nullptr : &*t;
}

} // namespace

const TipoDocumentoFormato *TipoPorPalabra(const QString &palabra)
{
    return BuscarEnTabla(TiposDocumentoFormato(), &TipoDocumentoFormato::palabra, palabra);
}

const TipoDocumentoFormato *TipoPorCodigo(int codigo)
{
    return BuscarEnTabla(TiposDocumentoFormato(), &TipoDocumentoFormato::codigo, codigo);
}

QString SentenciaPredeterminada(const QString &clave)
{
    // Compares the whole key, not its kind word: "facturas" finds the Facturas statement, while
    // "Facturas-A" matches no word and gives an empty text.
    const QString minusculas = clave.toLower();
    const TipoDocumentoFormato *tipo = buscarTipo(
        [&](const TipoDocumentoFormato &t) { return t.palabra.toLower() == minusculas; });
    return tipo ? tipo->sentencia : QString();
}

QString PalabraDeClave(const QString &clave)
{
    // Without a "-" the whole key is the word. Later dashes stay in the series: "Facturas-A-1"
    // splits into "Facturas" and "A-1".
    const qsizetype guion = clave.indexOf(QLatin1Char('-'));
    return QuitarBlancos(guion < 0 ? clave : clave.left(guion));
}

QString SerieDeClave(const QString &clave)
{
    const qsizetype guion = clave.indexOf(QLatin1Char('-'));
    return guion < 0 ? QString() : QuitarBlancos(clave.mid(guion + 1));
}

QString LimpiarSerie(const QString &tecleada)
{
    // The order matters. Trimming first keeps leading blanks from using up the 10 places, and
    // cutting before the cleaning means that characters dropped later still count: "AB-CDEFGHIJ"
    // is cut to "AB-CDEFGHI" and ends as the nine letters "ABCDEFGHI".
    return LimpiarTexto(QuitarBlancos(tecleada).left(10), true);
}
