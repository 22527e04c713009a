/*
 * Fills an empty database with a made-up but consistent trading company, checks it, and can derive
 * supplier documents from its purchases. A seeded random source picks catalog entries and
 * quantities; each document line goes through the program's own price calculation, is added to its
 * header's sums and moves stock held in memory. Rows pass through per-table inserters that send
 * them several at a time, while a shared writer confirms the work in batches. Catalogs come first
 * because documents draw from them, and balances and stock are written last, once the documents
 * have moved them. The checks then compare headers, lines, payments and balances by query.
 */
#include "generador.h"

#include "common/documentos/totales.h"

#include "platform/error.h"
#include "platform/redondeo.h"

#include <QElapsedTimer>
#include <QHash>
#include <QStringList>
#include <QVariantList>

#include <algorithm>
#include <memory>
#include <optional>
#include <random>
#include <vector>

namespace {

// One priced line goes through the program's own line chain.
using Linea = PartidaCalculada;

// Header sums: plain sums of the rounded line values, in line order.
struct Sumas
{
    double importe = 0, descuento = 0, subtotal = 0, iva = 0, total = 0, costo = 0, comision = 0, utilidad = 0;

    void sumar(const Linea &l)
    {
        importe += l.importe;
        descuento += l.descuento;
        subtotal += l.subtotal;
        iva += l.iva;
        total += l.total;
        // The header's cost is the sum of the lines' total costs, not of their unit costs; the
        // check of the sums pairs the same two columns.
        costo += l.costototal;
        comision += l.comision;
        utilidad += l.utilidad;
    }
};

// Declared ahead because the two classes use each other: an inserter reports its rows to the
// writer, and the writer flushes its inserters.
class Escritor;

// Rows of one table, inserted several per statement through a statement prepared
// once and run again with new values. Columns that the caller does not give start
// as a new row of the program starts (InicializarRegistro): texts empty, integers
// 0; doubles and dates keep the database's default.
class Insercion
{
public:
    // The order of `columnas` is the order in which a row's values must later be given.
    Insercion(Escritor &escritor, const BaseDatos &bd, const QString &tabla, const QStringList &columnas);

    // Just gathers the value; a missing or extra one shows when the row is ended.
    Insercion &operator<<(const QVariant &v)
    {
        m_valores.append(v);
        return *this;
    }

    // Ends a row: the rows go to the database when a statement's worth is held,
    // and the batch's unit of work is confirmed when the batch is full.
    void finFila();
    // Sends the rows still held (before a unit of work is confirmed).
    void vaciar();
    // Counts rows as they are ended, so rows still held in memory are included.
    qint64 filas() const { return m_filas; }

private:
    // The insert text for that many rows, with one group of marks per row.
    QString sentencia(int filas) const;
    void ejecutar(Consulta &c);

    // The writer owns this object and so outlives it.
    Escritor &m_escritor;
    BaseDatos m_bd;
    QString m_tabla;
    int m_columnas;
    // Fixed start of the statement, up to `values`; one copy of `m_plantilla` follows per row.
    QString m_cabeza;
    QString m_plantilla;
    int m_filasPorSentencia = 1;
    // Statement for a full load of rows, prepared when the first load is complete, so a table that
    // stays below one load doesn't prepare it.
    std::unique_ptr<Consulta> m_completa;
    // Values of the held rows one after another, without separators: between rows, `m_pendientes`
    // times `m_columnas` of them.
    QVariantList m_valores;
    int m_pendientes = 0;
    // Grows for the object's whole life, while `m_pendientes` returns to 0 at each send.
    qint64 m_filas = 0;
};

// The tables being filled and the unit of work of the current batch: every
// `tamanoLote` rows the pending rows are sent and the unit is confirmed.
class Escritor
{
public:
    // A batch size of zero or less becomes 1, which confirms after each row.
    Escritor(const BaseDatos &bd, int tamanoLote)
        : m_bd(bd)
        , m_lote(qMax(1, tamanoLote))
    {}

    // Inserters live behind pointers, so the references given out stay valid while the list grows.
    // Their order of creation is the order in which a confirmation flushes them.
    Insercion &tabla(const QString &nombre, const QStringList &columnas)
    {
        m_tablas.push_back(std::make_unique<Insercion>(*this, m_bd, nombre, columnas));
        return *m_tablas.back();
    }

    // Does nothing when a unit is already open, so callers needn't know whether the last batch has
    // just been confirmed.
    void abrirUnidad()
    {
        if (!m_unidad)
            m_unidad.emplace(m_bd);
    }

    // Counts the rows of the tables together, so one batch may mix headers and lines of several
    // documents. It also opens the unit for a row that is still held in memory, and `confirmar`
    // relies on that.
    void filaHecha()
    {
        abrirUnidad();
        if (++m_enLote >= m_lote)
            confirmar();
    }

    // Sends the held rows first and confirms afterwards, so a batch ends with nothing waiting in
    // memory. It is also called directly where a stage must be complete before the next.
    void confirmar()
    {
        // No unit means that no row has been ended since the last confirmation, because ending a
        // row opens one.
        if (!m_unidad)
            return;
        for (auto &t : m_tablas)
            t->vaciar();
        m_unidad->confirmar();
        // The finished unit is destroyed here so that the next row starts a new one.
        m_unidad.reset();
        m_enLote = 0;
    }

    qint64 filas() const
    {
        qint64 n = 0;
        for (const auto &t : m_tablas)
            n += t->filas();
        return n;
    }

private:
    BaseDatos m_bd;
    int m_lote;
    int m_enLote = 0;
    std::optional<UnidadDeTrabajo> m_unidad;
    std::vector<std::unique_ptr<Insercion>> m_tablas;
};

// Builds the two fixed pieces of the insert. Given columns get a mark; the table's other columns
// are read from the database and may get a literal default by type, so they use up no bound value.
Insercion::Insercion(Escritor &escritor, const BaseDatos &bd, const QString &tabla, const QStringList &columnas)
    : m_escritor(escritor)
    , m_bd(bd)
    , m_tabla(tabla)
    , m_columnas(columnas.size())
{
    QStringList nombres, marcas;
    // Brackets let names such as `min` and `max` stand as column names.
    for (const QString &c : columnas) {
        nombres << QLatin1Char('[') + c + QLatin1Char(']');
        marcas << QStringLiteral("?");
    }
    for (const CampoBase &c : bd.camposDeTabla(tabla)) {
        // Compared without regard to case, since the database may write the name otherwise and a
        // column listed twice would make the insert fail.
        if (columnas.contains(c.nombre, Qt::CaseInsensitive))
            continue;
        if (c.tipo == TipoAdo::Texto || c.tipo == TipoAdo::Memo) {
            nombres << QLatin1Char('[') + c.nombre + QLatin1Char(']');
            marcas << QStringLiteral("''");
        } else if (c.tipo == TipoAdo::Entero || c.tipo == TipoAdo::Largo || c.tipo == TipoAdo::Moneda) {
            // Currency columns start at 0 here like the integers; types named in neither branch
            // are left out of the statement.
            nombres << QLatin1Char('[') + c.nombre + QLatin1Char(']');
            marcas << QStringLiteral("0");
        }
    }
    m_cabeza = QStringLiteral("insert into [%1] (%2) values ").arg(tabla, nombres.join(QLatin1String(", ")));
    m_plantilla = QLatin1Char('(') + marcas.join(QLatin1String(", ")) + QLatin1Char(')');
    // About a thousand values per statement: few round trips to the server, well
    // under the file kind's limit of bound values.
    m_filasPorSentencia = qMax(1, 1000 / qMax(1, m_columnas));
    // Example: the 22 columns of the invoice lines give 1000 / 22 = 45 rows and room for 990
    // values.
    m_valores.reserve(m_filasPorSentencia * m_columnas);
}

// Ends a row in three steps: checks its number of values, sends the load if it is full, and tells
// the writer, which may confirm the batch.
void Insercion::finFila()
{
    // The values must end exactly on a row boundary. With 2 rows of 6 columns held and 17 values
    // gathered, the message reports 5 values where 6 were expected.
    if (m_valores.size() != (m_pendientes + 1) * m_columnas)
        throw ErrorVeltrano(QStringLiteral("Generador: la fila de %1 tiene %2 valores, se esperaban %3")
                                .arg(m_tabla)
                                .arg(m_valores.size() - m_pendientes * m_columnas)
                                .arg(m_columnas));
    ++m_pendientes;
    ++m_filas;
    if (m_pendientes >= m_filasPorSentencia) {
        // The unit must be open before the statement runs; `filaHecha` would open it only
        // afterwards, leaving these rows outside the batch.
        m_escritor.abrirUnidad();
        if (!m_completa)
            m_completa = std::make_unique<Consulta>(m_bd, sentencia(m_filasPorSentencia));
        ejecutar(*m_completa);
    }
    // Has to come last: a full batch flushes this same table, which needs the new row already
    // counted or, if sent, already cleared.
    m_escritor.filaHecha();
}

void Insercion::vaciar()
{
    if (m_pendientes == 0)
        return;
    // A shorter statement made for the rows left, since the full one has a fixed number of marks.
    Consulta resto(m_bd, sentencia(m_pendientes));
    ejecutar(resto);
}

// Joins the start and one group per row: two rows with two given columns and one text default end
// in `values (?, ?, ''), (?, ?, '')`.
QString Insercion::sentencia(int filas) const
{
    QString s = m_cabeza;
    // The 2 is for the comma and space between groups.
    s.reserve(m_cabeza.size() + filas * (m_plantilla.size() + 2));
    for (int i = 0; i < filas; ++i) {
        if (i)
            s += QLatin1String(", ");
        s += m_plantilla;
    }
    return s;
}

void Insercion::ejecutar(Consulta &c)
{
    // Values are bound in the order they were given, which is the order of the marks, row after
    // row.
    for (const QVariant &v : std::as_const(m_valores))
        c << v;
    c.ejecutar();
    // Cleared after the statement has run; if it throws, the rows are still held.
    m_valores.clear();
    m_pendientes = 0;
}

// ---------------------------------------------------------------- made-up names

const QStringList nombresPila = {"JUAN",     "MARÍA", "JOSÉ",      "GUADALUPE", "LUIS",     "ANA",       "CARLOS",
                                 "PATRICIA", "JORGE", "LAURA",     "MIGUEL",    "SOFÍA",    "FRANCISCO", "ELENA",
                                 "RICARDO",  "ROSA",  "ALEJANDRO", "VERÓNICA",  "FERNANDO", "GABRIELA"};
const QStringList apellidos = {"HERNÁNDEZ", "GARCÍA",   "MARTÍNEZ", "LÓPEZ",  "GONZÁLEZ",  "PÉREZ",   "RODRÍGUEZ",
                               "SÁNCHEZ",   "RAMÍREZ",  "CRUZ",     "FLORES", "GÓMEZ",     "MORALES", "VÁZQUEZ",
                               "JIMÉNEZ",   "REYES",    "DÍAZ",     "TORRES", "GUTIÉRREZ", "RUIZ",    "MUÑOZ",
                               "ORTIZ",     "CASTILLO", "NÚÑEZ",    "PEÑA"};
const QStringList giros = {"CONSTRUCTORA", "COMERCIALIZADORA", "DISTRIBUIDORA", "SERVICIOS", "GRUPO",     "INDUSTRIAS",
                           "MATERIALES",   "PROYECTOS",        "INMOBILIARIA",  "TALLERES",  "FERRETERA", "ACABADOS"};
const QStringList lugares = {"DEL VALLE",   "DE OCCIDENTE", "DEL BAJÍO", "DEL NORTE",  "TAPATÍA",
                             "LOS ARCOS",   "SAN JUAN",     "LA PAZ",    "DEL CENTRO", "EL ROBLE",
                             "LAS FUENTES", "SANTA FE",     "ÑANDÚ",     "ATEMAJAC"};
const QStringList sociedades = {"SA DE CV", "SC", "S DE RL DE CV"};
const QStringList calles = {"AV. JUÁREZ",          "AV. VALLARTA",     "AV. PATRIA",         "CALLE HIDALGO",
                            "CALLE MORELOS",       "AV. LÓPEZ MATEOS", "CALLE PEDRO MORENO", "AV. CHAPULTEPEC",
                            "CALLE INDEPENDENCIA", "AV. GUADALUPE",    "CALLE FLORENCIA"};
const QStringList colonias = {"CENTRO",   "AMERICANA",         "PROVIDENCIA",         "CHAPALITA",  "OBRERA",
                              "LA CALMA", "LADRÓN DE GUEVARA", "JARDINES DEL BOSQUE", "SANTA TERE", "ZONA INDUSTRIAL"};
// A town with its range of postal codes, both ends included when one is drawn.
struct Municipio
{
    const char *nombre;
    int cpDesde, cpHasta;
};
const Municipio municipios[] = {{"GUADALAJARA", 44100, 44990},
                                {"ZAPOPAN", 45010, 45230},
                                {"TLAQUEPAQUE", 45500, 45640},
                                {"TONALÁ", 45400, 45430},
                                {"TLAJOMULCO DE ZÚÑIGA", 45640, 45680}};
const QStringList articulos = {"TORNILLO",      "TUERCA",           "ROLDANA",  "CLAVO",          "TAQUETE",
                               "BROCA",         "DISCO DE CORTE",   "LIJA",     "CABLE",          "CONTACTO",
                               "APAGADOR",      "FOCO LED",         "TUBO PVC", "CODO PVC",       "LLAVE DE PASO",
                               "MANGUERA",      "PINTURA VINÍLICA", "ESMALTE",  "BROCHA",         "RODILLO",
                               "MARTILLO",      "DESARMADOR",       "PINZAS",   "LLAVE ESPAÑOLA", "SERRUCHO",
                               "CINTA MÉTRICA", "CANDADO",          "BISAGRA",  "CERRADURA",      "SILICÓN"};
const QStringList acabados = {"GALVANIZADO", "DE ACERO",   "DE LATÓN",  "NEGRO",      "BLANCO",
                              "REFORZADO",   "INDUSTRIAL", "ECONÓMICO", "PROFESIONAL"};
const QStringList medidas = {"1/4 PULG", "3/8 PULG", "1/2 PULG", "3/4 PULG", "1 PULG",
                             "2 PULG",   "4 PULG",   "10 M",     "19 L",     "4 L"};
// Repeats weigh the draw: about 4 of 9 products are sold by the piece. METRO and LITRO also get
// fractional quantities.
const QStringList unidades = {"PIEZA", "PIEZA", "PIEZA", "PIEZA", "CAJA", "BOLSA", "METRO", "JUEGO", "LITRO"};
// Brands, product lines and banks take their names in list order, not at random, and start over
// with a number added when more are asked for than the list has.
const QStringList nombresMarcas = {"HERRAMAX",  "ELECTROLUZ", "HIDROFLUX", "COLORTEC", "FIJAMAX",
                                   "VERDEAGRO", "TORNIMEX",   "AZTECA",    "PROACERO", "OCCIDENTAL"};
const QStringList nombresLineas = {
    "HERRAMIENTA MANUAL", "MATERIAL ELÉCTRICO", "PLOMERÍA",  "PINTURA",     "TORNILLERÍA Y FIJACIÓN",
    "JARDINERÍA",         "CERRAJERÍA",         "ADHESIVOS", "ILUMINACIÓN", "SEGURIDAD"};
const QStringList nombresBancos = {"BBVA MÉXICO", "BANORTE",    "SANTANDER", "BANAMEX",
                                   "HSBC",        "SCOTIABANK", "INBURSA",   "BANBAJÍO"};

// The generator's one source of chance. Each draw moves its state, so a seed gives the same
// company again only while the draws keep their number and order; adding one in the middle changes
// what follows.
class Azar
{
public:
    explicit Azar(quint64 semilla)
        : m_gen(semilla)
    {}

    // Both ends can come out; `desde` must not be above `hasta`.
    int entre(int desde, int hasta) { return std::uniform_int_distribution<int>(desde, hasta)(m_gen); }
    // From 0 up to but not including 1.
    double real() { return std::uniform_real_distribution<double>(0.0, 1.0)(m_gen); }
    template<typename L>
    const auto &de(const L &lista)
    {
        // Works for lists and plain arrays. An empty one would ask for a number between 0 and -1,
        // so at least one element is needed. The result refers into the list, which must outlive
        // it.
        return *(std::begin(lista) + entre(0, int(std::size(lista)) - 1));
    }

private:
    std::mt19937_64 m_gen;
};

// Letters of an RFC: capitals without accents; Ñ and & stay.
QString letrasRfc(const QString &palabra)
{
    static const QString con = QStringLiteral("ÁÉÍÓÚÜ");
    static const QString sin = QStringLiteral("AEIOUU");
    QString r;
    for (QChar c : palabra) {
        const int i = con.indexOf(c);
        if (i >= 0)
            c = sin.at(i);
        // Spaces, digits, lower case and other signs drop out, so the result may be shorter than
        // the word. GARCÍA gives GARCIA, and MUÑOZ keeps its Ñ.
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QChar(0x00D1) || c == QLatin1Char('&'))
            r += c;
    }
    return r;
}

// A 12-character company RFC or a 13-character person RFC: letters, a valid
// YYMMDD date and three check characters.
QString inventarRfc(Azar &azar, const QString &letras, int desdeAno, int hastaAno)
{
    static const QString homoclave = QStringLiteral("ABCDEFGHIJKLMNPQRSTUVWXYZ123456789");
    // Starts on the first of a month and adds 0 to 27 days, so the day stays between 1 and 28 and
    // exists in February too.
    const QDate fecha = QDate(azar.entre(desdeAno, hastaAno), azar.entre(1, 12), 1).addDays(azar.entre(0, 27));
    // Three letters give 3 + 6 + 3 = 12 characters, four give 13.
    QString r = letras + fecha.toString(QStringLiteral("yyMMdd"));
    for (int i = 0; i < 3; ++i)
        r += homoclave.at(azar.entre(0, homoclave.size() - 1));
    return r;
}

struct Domicilio
{
    QString calle, noexterior, colonia, municipio, codigopostal;
};

// The postal code is drawn from the chosen town's range, so the two agree. The braces fix the
// order of the draws from left to right, which keeps a seed's result stable.
Domicilio inventarDomicilio(Azar &azar)
{
    const Municipio &m = azar.de(municipios);
    return {azar.de(calles), QString::number(azar.entre(10, 9999)), azar.de(colonias), QString::fromUtf8(m.nombre),
            QString::number(azar.entre(m.cpDesde, m.cpHasta))};
}

// A customer or a supplier; suppliers leave agent and payment method at their defaults. `saldo`
// gathers what the documents leave owed and reaches the table at the end.
struct Socio
{
    int numero = 0;
    QString nombre, rfc;
    Domicilio domicilio;
    int plazo = 0, agente = 1, metodo = 1;
    double saldo = 0;
};

// A product as the documents need it, together with what they do to it, kept in memory until the
// final updates.
struct Producto
{
    QString codigo, producto, unidad;
    double costo = 0, precio1 = 0, impuesto = 16, comision = 0;
    // Stock per store, store 1 at index 0. It starts at 0 and may fall below it, since sales don't
    // look at it.
    double existencia[5] = {0, 0, 0, 0, 0};
    // 0 means that no purchase has brought the product.
    int proveedor = 0;
    double ultimoCosto = 0;
    QDate ultimaCompra, ultimaVenta;
};

// An invoice waiting to be gathered into a customer's payment, with the amount to be paid on it.
struct PagoPendiente
{
    QString factura;
    double abono = 0;
    QDate fecha;
};

bool tablaVacia(const BaseDatos &bd, const QString &tabla)
{
    return bd.escalar(QStringLiteral("select count(*) from [%1]").arg(tabla)).toLongLong() == 0;
}

// Settings of the file kind's connection for a bulk load, given back at the end:
// a page cache that holds the indexes of a large table (the default one sends them
// back and forth to the file), and the rollback journal kept in memory without
// waiting for the disk at each batch. A crash in the middle may then leave the
// file damaged; it is a database being filled with made-up data, to be made again.
class CargaMasiva
{
public:
    // The current settings are read before they are changed, so that the destructor can give back
    // those same values.
    explicit CargaMasiva(const BaseDatos &bd)
        : m_bd(bd)
        , m_cache(bd.escalar(QStringLiteral("pragma cache_size")).toInt())
        , m_diario(bd.escalar(QStringLiteral("pragma journal_mode")).toString())
        , m_sincronia(bd.escalar(QStringLiteral("pragma synchronous")).toInt())
    {
        // SQLite takes a negative size in KiB: 262,144 KiB are 256 MiB.
        m_bd.escalar(QStringLiteral("pragma cache_size = -262144"));
        m_bd.escalar(QStringLiteral("pragma journal_mode = memory"));
        m_bd.escalar(QStringLiteral("pragma synchronous = off"));
    }
    // Runs also when the generation fails. Errors are dropped because an exception leaving a
    // destructor would end the program.
    ~CargaMasiva()
    {
        try {
            m_bd.escalar(QStringLiteral("pragma synchronous = %1").arg(m_sincronia));
            m_bd.escalar(QStringLiteral("pragma journal_mode = %1").arg(m_diario));
            m_bd.escalar(QStringLiteral("pragma cache_size = %1").arg(m_cache));
        } catch (...) {
        }
    }

private:
    BaseDatos m_bd;
    int m_cache;
    QString m_diario;
    int m_sincronia;
};

// Number, dash and series: 15 gives 15-A. The checks rebuild the key from `folio` and `serie` in
// the same way.
QString formatoClave(qint64 folio)
{
    return QString::number(folio) + QStringLiteral("-A");
}

} // namespace

// Works in stages that depend on each other: conditions, catalogs, invoices with their payments,
// delivery notes, purchases, and then the updates of balances and stock. A failure leaves the
// batches already confirmed in the database, so the next try must start from an empty one.
ResultadoGenerador GenerarEmpresa(const BaseDatos &bd, const ParametrosGenerador &p)
{
    QElapsedTimer reloj;
    reloj.start();
    // The tables filled here. `empresa` and `metodos` aren't in the list because they are read,
    // not filled.
    static const QStringList llenas = {"clientes",    "agentes",
                                       "proveedores", "bancos",
                                       "marcas",      "lineas",
                                       "productos",   "folios facturas",
                                       "facturas",    "facturas detalles",
                                       "remisiones",  "remisiones detalles",
                                       "compras",     "compras detalles",
                                       "cxc",         "cxc detalles"};
    // Checked before anything is written: numbers and keys start at 1, so rows already there would
    // mix with the new ones.
    for (const QString &t : llenas)
        if (!tablaVacia(bd, t))
            throw ErrorVeltrano(QStringLiteral("Generador: la tabla %1 ya tiene filas").arg(t));
    // Products and documents draw from these catalogs, so each needs a row; suppliers matter only
    // with purchases. Stores stop at 5 because a product has five places for stock, and the days
    // start at 1 because dates are spread over `dias - 1`.
    if (p.clientes < 1 || p.agentes < 1 || p.productos < 1 || p.marcas < 1 || p.lineas < 1 || p.bancos < 1
        || (p.compras > 0 && p.proveedores < 1) || p.tiendas < 1 || p.tiendas > 5 || p.dias < 1)
        throw ErrorVeltrano(QStringLiteral("Generador: parámetros no válidos"));

    // Declared before the writer so that it is destroyed after it: the settings go back once no
    // batch is open, also when an exception ends the function.
    std::optional<CargaMasiva> carga;
    if (!bd.esServidor())
        carga.emplace(bd);

    Azar azar(p.semilla);
    Escritor escritor(bd, p.tamanoLote);
    ResultadoGenerador r;

    // The issuer of the invoices is the company row, when there is one.
    QHash<QString, QVariant> empresa;
    {
        // Without that row the map stays empty, and the invoices get empty texts for their issuer.
        Consulta c(bd, QStringLiteral("select * from empresa where numero = 1"));
        c.ejecutar();
        // Column names are kept in lower case, which is how `deEmpresa` asks for them.
        if (c.siguiente())
            for (int i = 0; i < c.columnas(); ++i)
                empresa.insert(c.campo(i).nombre.toLower(), c.valor(i));
    }
    // Texts are stored empty, never null, as the program's new rows have them.
    auto deEmpresa = [&](const char *columna) {
        // A missing column or a null value gives a null QString, which Qt tells apart from an
        // empty one; the literal is empty but not null.
        const QString v = empresa.value(QLatin1String(columna)).toString();
        return v.isNull() ? QStringLiteral("") : v;
    };

    // The payment methods that the database supplies: customers take one of them,
    // and documents copy its name.
    QHash<int, QString> nombresMetodos;
    {
        Consulta c(bd, QStringLiteral("select numero, nombre from metodos"));
        c.ejecutar();
        while (c.siguiente())
            nombresMetodos.insert(c.valor(0).toInt(), c.valor(1).toString());
    }
    // Each customer must name a method that exists, and without rows there is nothing to draw
    // from.
    if (nombresMetodos.isEmpty())
        throw ErrorVeltrano(QStringLiteral("Generador: la tabla metodos no tiene filas"));
    // A repeated number weighs more in the draw: with the whole set supplied, 2 and 4 take two of
    // the eight places each.
    QList<int> metodos;
    // Cash, cheques and transfers are the usual ones; the others when supplied too.
    for (int m : {2, 2, 3, 4, 4, 5, 6, 1})
        if (nombresMetodos.contains(m))
            metodos << m;
    if (metodos.isEmpty()) {
        // None of the usual numbers exists, so the table's own are used. They are sorted because
        // the order of a QHash's keys isn't fixed, and the same seed could otherwise pick other
        // methods.
        metodos = nombresMetodos.keys();
        std::sort(metodos.begin(), metodos.end());
    }

    // ------------------------------------------------------------ catalogs
    Insercion &tMarcas = escritor.tabla(QStringLiteral("marcas"), {"numero", "nombre", "utilidad1", "utilidad2",
                                                                   "utilidad3", "utilidad4", "utilidad5", "status"});
    // Margins by brand, brand 1 at index 0; the products read them back to set their prices.
    QList<QList<double>> utilidades;
    for (int i = 1; i <= p.marcas; ++i) {
        // With 10 names, brand 11 takes the first again and is called HERRAMAX 11.
        QString nombre = nombresMarcas.at((i - 1) % nombresMarcas.size());
        if (i > nombresMarcas.size())
            nombre += QLatin1Char(' ') + QString::number(i);
        // Margins that never rise from level 1 to level 5.
        QList<double> u{double(azar.entre(35, 50))};
        // Each level loses 2 to 5 points: 40 may go on to 37, 33, 31 and 26. The lowest possible
        // value is 35 - 4 * 5 = 15 and the highest 50, so the divisor in the price formula stays
        // well above 0.
        for (int n = 1; n < 5; ++n)
            u << u.last() - azar.entre(2, 5);
        utilidades << u;
        tMarcas << i << nombre << u[0] << u[1] << u[2] << u[3] << u[4] << QStringLiteral("ALTA");
        tMarcas.finFila();
    }

    Insercion &tLineas = escritor.tabla(QStringLiteral("lineas"), {"numero", "nombre", "status"});
    for (int i = 1; i <= p.lineas; ++i) {
        QString nombre = nombresLineas.at((i - 1) % nombresLineas.size());
        // The cut bounds the name before its number is added; the longest in the list has 22
        // characters and isn't touched.
        if (i > nombresLineas.size())
            nombre = nombre.left(24) + QLatin1Char(' ') + QString::number(i);
        tLineas << i << nombre << QStringLiteral("ALTA");
        tLineas.finFila();
    }

    Insercion &tBancos = escritor.tabla(QStringLiteral("bancos"), {"numero", "nombre", "cuenta", "status"});
    for (int i = 1; i <= p.bancos; ++i) {
        QString nombre = nombresBancos.at((i - 1) % nombresBancos.size());
        if (i > nombresBancos.size())
            nombre += QLatin1Char(' ') + QString::number(i);
        // Six digits with zeros in front: bank 7 gets 100-002-000007.
        tBancos << i << nombre << QStringLiteral("100-002-%1").arg(i, 6, 10, QLatin1Char('0'))
                << QStringLiteral("ALTA");
        tBancos.finFila();
    }

    // One agent per store first, so that each store's point of sale finds its agent.
    Insercion &tAgentes = escritor.tabla(QStringLiteral("agentes"),
                                         {"numero", "nombre",   "direccion", "colonia", "ciudad", "cp",
                                          "rfc",    "comision", "tienda",    "dias1",   "dias2",  "comision1",
                                          "dias3",  "dias4",    "comision2", "dias5",   "dias6",  "comision3",
                                          "dias7",  "dias8",    "comision4", "status"});
    for (int i = 1; i <= p.agentes; ++i) {
        const QString ap1 = azar.de(apellidos), ap2 = azar.de(apellidos), nombre = azar.de(nombresPila);
        const QString l1 = letrasRfc(ap1);
        const Domicilio d = inventarDomicilio(azar);
        // Stores go round from 1 to 5, so agent 6 is in store 1 again. The day limits form bands
        // without gaps or overlaps: 0 to 45, 46 to 75, 76 to 105 and 106 to 999, with commissions
        // of 5, 4, 3 and 1. The RFC takes two letters of the first surname, one of the second and
        // one of the name: GARCÍA LÓPEZ ANA gives GALA.
        tAgentes << i << QStringLiteral("%1 %2 %3").arg(ap1, ap2, nombre)
                 << QString(d.calle + QLatin1Char(' ') + d.noexterior) << d.colonia << d.municipio << d.codigopostal
                 << inventarRfc(azar, l1.left(2) + letrasRfc(ap2).left(1) + letrasRfc(nombre).left(1), 1960, 2000)
                 << 2.0 << ((i - 1) % 5) + 1 << 0 << 45 << 5.0 << 46 << 75 << 4.0 << 76 << 105 << 3.0 << 106 << 999
                 << 1.0 << QStringLiteral("ALTA");
        tAgentes.finFila();
    }

    // Two of the seven are 0, so about 29 in 100 customers pay cash.
    static const int plazos[] = {0, 0, 15, 30, 30, 45, 60};
    static const int plazosProveedor[] = {15, 30, 45, 60};
    // Kept in order of number, customer n at index n - 1. Invoices and notes draw from it, and the
    // invoices add to its balances.
    QList<Socio> clientes;
    clientes.reserve(p.clientes);
    Insercion &tClientes = escritor.tabla(QStringLiteral("clientes"),
                                          {"numero", "nombre", "rfc", "calle", "noexterior", "colonia", "localidad",
                                           "municipio", "estado", "pais", "codigopostal", "plazo", "credito", "agente",
                                           "metodo", "tipo", "cuenta", "juridico", "status"});
    for (int i = 1; i <= p.clientes; ++i) {
        Socio s;
        s.numero = i;
        // About one in three is a person with a 13-character RFC; the others are companies with
        // 12.
        if (azar.entre(0, 2) == 0) {
            const QString ap1 = azar.de(apellidos), ap2 = azar.de(apellidos), nombre = azar.de(nombresPila);
            s.nombre = QStringLiteral("%1 %2 %3").arg(ap1, ap2, nombre);
            s.rfc = inventarRfc(azar, letrasRfc(ap1).left(2) + letrasRfc(ap2).left(1) + letrasRfc(nombre).left(1), 1950,
                                2000);
        } else {
            const QString giro = azar.de(giros), lugar = azar.de(lugares);
            s.nombre = QStringLiteral("%1 %2 %3").arg(giro, lugar, azar.de(sociedades));
            // The last word of the place gives two letters: CONSTRUCTORA DEL VALLE starts with
            // CVA.
            const QStringList palabras = lugar.split(QLatin1Char(' '));
            s.rfc = inventarRfc(azar, (letrasRfc(giro).left(1) + letrasRfc(palabras.last()).left(2)), 1985, 2020);
        }
        s.domicilio = inventarDomicilio(azar);
        s.plazo = azar.de(plazos);
        // Within the agents just made, so the documents copy an agent that exists.
        s.agente = azar.entre(1, p.agentes);
        s.metodo = azar.de(metodos);
        // The credit limit follows the term: no days means a limit of 0 and CONTADO, otherwise
        // 10,000 to 500,000. The limit is drawn only for credit customers. The town fills both the
        // locality and the municipality.
        tClientes << s.numero << s.nombre << s.rfc << s.domicilio.calle << s.domicilio.noexterior << s.domicilio.colonia
                  << s.domicilio.municipio << s.domicilio.municipio << QStringLiteral("JALISCO")
                  << QStringLiteral("MÉXICO") << s.domicilio.codigopostal << s.plazo
                  << double(s.plazo ? azar.entre(1, 50) * 10000 : 0) << s.agente << s.metodo
                  << (s.plazo ? QStringLiteral("CREDITO") : QStringLiteral("CONTADO"))
                  << QStringLiteral("100-003-%1").arg(i, 6, 10, QLatin1Char('0')) << QStringLiteral("N")
                  << QStringLiteral("ALTA");
        tClientes.finFila();
        clientes << s;
    }

    // Stays empty when no suppliers are asked for, which the conditions above accept only without
    // purchases.
    QList<Socio> proveedores;
    Insercion &tProveedores = escritor.tabla(QStringLiteral("proveedores"),
                                             {"numero", "nombre", "rfc", "calle", "noexterior", "colonia", "localidad",
                                              "municipio", "estado", "pais", "codigopostal", "tipo", "plazo", "credito",
                                              "cuenta", "status"});
    for (int i = 1; i <= p.proveedores; ++i) {
        Socio s;
        s.numero = i;
        const QString giro = azar.de(giros), lugar = azar.de(lugares);
        s.nombre = QStringLiteral("%1 %2 %3").arg(giro, lugar, azar.de(sociedades));
        s.rfc = inventarRfc(azar, letrasRfc(giro).left(1) + letrasRfc(lugar.split(QLatin1Char(' ')).last()).left(2),
                            1980, 2015);
        s.domicilio = inventarDomicilio(azar);
        // A supplier's term is 15 days at least; the purchases copy it.
        s.plazo = azar.de(plazosProveedor);
        tProveedores << s.numero << s.nombre << s.rfc << s.domicilio.calle << s.domicilio.noexterior
                     << s.domicilio.colonia << s.domicilio.municipio << s.domicilio.municipio
                     << QStringLiteral("JALISCO") << QStringLiteral("MÉXICO") << s.domicilio.codigopostal
                     << QStringLiteral("MAYORISTA") << s.plazo << double(azar.entre(5, 50) * 10000)
                     << QStringLiteral("200-100-%1").arg(i, 6, 10, QLatin1Char('0')) << QStringLiteral("ALTA");
        tProveedores.finFila();
        proveedores << s;
    }

    // Products priced by the financial margin method with their brand's margins;
    // the net price is level 1 with VAT.
    QList<Producto> productos;
    productos.reserve(p.productos);
    Insercion &tProductos = escritor.tabla(
        QStringLiteral("productos"),
        {"codigo",    "producto", "unidad",    "marca",   "linea",   "ubicacion", "precio",    "impuesto",  "costo",
         "venta",     "comision", "descuento", "min",     "max",     "utilidad1", "utilidad2", "utilidad3", "utilidad4",
         "utilidad5", "precio1",  "precio2",   "precio3", "precio4", "precio5",   "moneda",    "zona",      "status"});
    for (int i = 1; i <= p.productos; ++i) {
        Producto pr;
        // The brand decides both the margins and the start of the code.
        const int marca = azar.entre(1, p.marcas);
        // Brand 3 and product 125 give 003-000125. The second part alone makes the code unique.
        pr.codigo = QStringLiteral("%1-%2").arg(marca, 3, 10, QLatin1Char('0')).arg(i, 6, 10, QLatin1Char('0'));
        pr.producto = QStringLiteral("%1 %2 %3").arg(azar.de(articulos), azar.de(acabados), azar.de(medidas));
        pr.unidad = azar.de(unidades);
        // Drawn in cents, between 5.00 and 2,000.00.
        pr.costo = Round(azar.entre(500, 200000) / 100.0, 2);
        pr.comision = azar.entre(0, 4);
        const QList<double> &u = utilidades.at(marca - 1);
        double precios[5];
        // The margin is a share of the price, not of the cost: a cost of 60 with a margin of 40
        // gives 60 / 0.6 = 100.
        for (int n = 0; n < 5; ++n)
            precios[n] = Round(pr.costo / ((100 - u[n]) / 100), 4);
        pr.precio1 = precios[0];
        // VAT is added to the 4-decimal price and the result kept to 2 decimals: 10.3333 gives
        // 11.99.
        const double neto = Round(precios[0] * (1 + pr.impuesto / 100), 2);
        // `venta` is worked back from the rounded net price and so can differ a little from
        // `precio1`: 11.99 / 1.16 gives 10.3362 against 10.3333. Invoices and notes sell at
        // `precio1`.
        tProductos << pr.codigo << pr.producto << pr.unidad << marca << azar.entre(1, p.lineas)
                   << QStringLiteral("PASILLO %1").arg(azar.entre(1, 20)) << neto << pr.impuesto << pr.costo
                   << Round(neto / (1 + pr.impuesto / 100), 4) << pr.comision << 0.0 << 5.0 << 50.0 << u[0] << u[1]
                   << u[2] << u[3] << u[4] << precios[0] << precios[1] << precios[2] << precios[3] << precios[4]
                   << QStringLiteral("MXN") << QStringLiteral("ZONA00") << QStringLiteral("ALTA");
        tProductos.finFila();
        productos << pr;
    }

    // The invoice number series that the invoices' `ingreso` names.
    Insercion &tFolios = escritor.tabla(QStringLiteral("folios facturas"),
                                        {"numero", "serie", "esquema", "folioinicial", "foliofinal", "cantidad",
                                         "imprimirlogotipo", "status", "predeterminar"});
    // Number 1 is the value that the invoices write in `ingreso`. The range ends at the last
    // invoice, and `qMax` keeps it from ending before it starts when there are no invoices.
    tFolios << 1 << QStringLiteral("A") << QStringLiteral("NOTA") << 1 << qMax(1, p.facturas)
            << double(qMax(1, p.facturas)) << QStringLiteral("N") << QStringLiteral("ALTA") << QStringLiteral("+");
    tFolios.finFila();
    // Sends the catalog rows still held; otherwise full loads of document lines could reach the
    // database before the catalog rows they name.
    escritor.confirmar();

    // ------------------------------------------------------------ documents
    const auto fechaDe = [&](qint64 i, qint64 n) { return p.desde.addDays(n > 1 ? i * (p.dias - 1) / (n - 1) : 0); };
    // With a single store nothing is drawn, so the random sequence isn't the one that several
    // stores give.
    const auto tiendaDe = [&]() { return p.tiendas > 1 ? azar.entre(1, p.tiendas) : 1; };
    // A line's product and quantity; `compra` lines buy more at a time.
    const auto cantidadDe = [&](const Producto &pr, bool compra) {
        // Sales take 1 to 12 units and purchases 10 to 100. Metres and litres add 0, 0.25, 0.5 or
        // 0.75, quarters that a double holds exactly.
        double q = compra ? azar.entre(10, 100) : azar.entre(1, 12);
        if (pr.unidad == QLatin1String("METRO") || pr.unidad == QLatin1String("LITRO"))
            q += azar.entre(0, 3) * 0.25;
        return q;
    };

    // The order must match the 57 values written at the end of the invoice loop; the inserter
    // checks how many there are but not their order.
    Insercion &tFacturas = escritor.tabla(QStringLiteral("facturas"), {"esquema",
                                                                       "ingreso",
                                                                       "factura",
                                                                       "serie",
                                                                       "folio",
                                                                       "cliente",
                                                                       "agente",
                                                                       "plazo",
                                                                       "metodo",
                                                                       "hora",
                                                                       "fecha",
                                                                       "status",
                                                                       "usuario",
                                                                       "impuesto",
                                                                       "tipo",
                                                                       "depto",
                                                                       "tienda",
                                                                       "moneda",
                                                                       "tipocambio",
                                                                       "periodo",
                                                                       "equipo",
                                                                       "lugarexpedicion",
                                                                       "formadepago",
                                                                       "condicionesdepago",
                                                                       "subtotal",
                                                                       "descuento",
                                                                       "total",
                                                                       "metododepago",
                                                                       "tipodecomprobante",
                                                                       "emisorrfc",
                                                                       "emisornombre",
                                                                       "emisorcalle",
                                                                       "emisornoexterior",
                                                                       "emisorcolonia",
                                                                       "emisorlocalidad",
                                                                       "emisormunicipio",
                                                                       "emisorestado",
                                                                       "emisorpais",
                                                                       "emisorcodigopostal",
                                                                       "receptorrfc",
                                                                       "receptornombre",
                                                                       "receptorcalle",
                                                                       "receptornoexterior",
                                                                       "receptorcolonia",
                                                                       "receptorlocalidad",
                                                                       "receptormunicipio",
                                                                       "receptorestado",
                                                                       "receptorpais",
                                                                       "receptorcodigopostal",
                                                                       "importe",
                                                                       "iva",
                                                                       "costo",
                                                                       "comision",
                                                                       "utilidad",
                                                                       "abonos",
                                                                       "descuentos",
                                                                       "saldo"});
    Insercion &tFacturasD = escritor.tabla(QStringLiteral("facturas detalles"),
                                           {"factura",  "fecha",      "item",     "codigo",    "descripcion", "unidad",
                                            "cantidad", "precio",     "dcto",     "impuesto",  "costo",       "com",
                                            "facturar", "tienda",     "importe",  "descuento", "subtotal",    "iva",
                                            "total",    "costototal", "comision", "utilidad"});
    // Payments and their lines are filled by `emitirPago` while the invoices are being made.
    Insercion &tCxc = escritor.tabla(QStringLiteral("cxc"),
                                     {"pago", "serie", "folio", "cliente", "metodo", "banco", "anotacion", "abono",
                                      "fecha", "status", "usuario", "equipo", "periodo"});
    Insercion &tCxcD = escritor.tabla(QStringLiteral("cxc detalles"),
                                      {"pago", "fecha", "cliente", "item", "factura", "abono"});

    // Payments are numbered apart from the invoices, though their keys also end in -A.
    qint64 folioPago = 0;
    QHash<int, QList<PagoPendiente>> pendientes; // by customer
    // Turns a customer's waiting invoices into one payment with a line for each. The list comes by
    // reference and is emptied at the end, so that the customer can start gathering again.
    const auto emitirPago = [&](const Socio &c, QList<PagoPendiente> &lineas) {
        // Customers without waiting invoices reach this in the final round.
        if (lineas.isEmpty())
            return;
        QDate fecha = lineas.first().fecha;
        double abono = 0;
        for (const PagoPendiente &l : lineas) {
            // Keeps the latest invoice date, so that the payment doesn't come before an invoice it
            // pays.
            fecha = qMax(fecha, l.fecha);
            abono += l.abono;
        }
        // Paid within the customer's term, counted from that date; a cash customer pays the same
        // day or the next.
        fecha = fecha.addDays(azar.entre(0, qMax(1, c.plazo)));
        const QString pago = formatoClave(++folioPago);
        // The period comes from the payment's own date, which may fall in the year after the
        // invoices'.
        tCxc << pago << QStringLiteral("A") << folioPago << c.numero << c.metodo << azar.entre(1, p.bancos)
             << QStringLiteral("PAGO DE %1 FACTURA(S)").arg(lineas.size()) << abono << fecha << QStringLiteral("ALTA")
             << p.usuario << p.equipo << fecha.year();
        tCxc.finFila();
        int item = 0;
        for (const PagoPendiente &l : lineas) {
            tCxcD << pago << fecha << c.numero << ++item << l.factura << l.abono;
            tCxcD.finFila();
            // Payment lines count towards the total of lines but not in `partidasFacturas`.
            ++r.partidas;
        }
        lineas.clear();
    };

    // Counts paid invoices over the whole company, not per customer.
    int pagadas = 0;
    for (qint64 i = 0; i < p.facturas; ++i) {
        const qint64 folio = i + 1;
        const QString clave = formatoClave(folio);
        const QDate fecha = fechaDe(i, p.facturas);
        // Between 9:00:00 and 19:59:59.
        const QDateTime hora(fecha, QTime(azar.entre(9, 19), azar.entre(0, 59), azar.entre(0, 59)));
        // A reference, because the invoice adds to this customer's balance.
        Socio &c = clientes[azar.entre(0, clientes.size() - 1)];
        const int tienda = tiendaDe();
        Sumas s;
        // Lines are written before their header, since the header needs their sums.
        for (int item = 1; item <= p.partidasPorFactura; ++item) {
            Producto &pr = productos[azar.entre(0, productos.size() - 1)];
            // About one line in ten has a 5% discount.
            const double dcto = azar.entre(0, 9) == 0 ? 5.0 : 0.0;
            // The result carries the line's amounts, and those same values are both stored and
            // added to the header, so the two agree.
            const Linea l = CalcularPartida(cantidadDe(pr, false), pr.precio1, dcto, pr.impuesto, pr.costo,
                                            pr.comision);
            s.sumar(l);
            // Store n uses place n - 1. Stock goes below 0 here, because the purchases are
            // generated later in the run.
            pr.existencia[tienda - 1] -= l.cantidad;
            // Plain assignment is enough, as invoice dates don't go back.
            pr.ultimaVenta = fecha;
            tFacturasD << clave << fecha << item << pr.codigo << pr.producto << pr.unidad << l.cantidad << l.precio
                       << l.dcto << l.impuesto << l.costo << l.com << QStringLiteral("PRODUCTOS") << tienda << l.importe
                       << l.descuento << l.subtotal << l.iva << l.total << l.costototal << l.comision << l.utilidad;
            tFacturasD.finFila();
            ++r.partidas;
            ++r.partidasFacturas;
        }
        double abonos = 0;
        // A share of 0 pays no invoice and a share of 1 pays each of them, because the draw stays
        // below 1.
        if (azar.real() < p.fraccionPagada) {
            // One in four paid invoices is paid in half, the others in full.
            abonos = (++pagadas % 4 == 0) ? Round(s.total / 2, 2) : s.total;
            // The first paid invoice of a customer creates the list.
            QList<PagoPendiente> &lista = pendientes[c.numero];
            lista << PagoPendiente{clave, abonos, fecha};
            // A full list becomes a payment at once. A setting of 0 or less counts as 1, which
            // makes one payment per invoice.
            if (lista.size() >= qMax(1, p.facturasPorPago))
                emitirPago(c, lista);
        }
        // Rounded to 2 decimals while the total may have more, so the stored balance can be up to
        // half a cent away from the exact difference; the check allows for that. An invoice paid
        // in full gives exactly 0.
        const double saldo = Round(s.total - abonos, 2);
        // Adds the rounded balance, the same figure that the check sums from the invoices.
        c.saldo += saldo;
        // One value per column of `tFacturas`, in its order. The state follows the balance: a
        // half-paid invoice of 232.00 keeps 116.00 and POR COBRAR. The issuer comes from the
        // company row, and the receiver is copied from the customer.
        tFacturas << QStringLiteral("NOTA") << 1 << clave << QStringLiteral("A") << folio << c.numero << c.agente
                  << c.plazo << c.metodo << hora << fecha
                  << (saldo <= 0 ? QStringLiteral("LIQUIDADO") : QStringLiteral("POR COBRAR")) << p.usuario << 16.0
                  << QStringLiteral("DIRECTA") << QStringLiteral("PRODUCTOS") << tienda << QStringLiteral("MXN") << 1.0
                  << fecha.year() << p.equipo << deEmpresa("expedidoenlocalidad")
                  << QStringLiteral("PAGO EN UNA SOLA EXHIBICION")
                  << (c.plazo ? QStringLiteral("CREDITO") : QStringLiteral("CONTADO")) << s.subtotal << s.descuento
                  << s.total << nombresMetodos.value(c.metodo) << QStringLiteral("ingreso") << deEmpresa("rfc")
                  << deEmpresa("nombre") << deEmpresa("calle") << deEmpresa("noexterior") << deEmpresa("colonia")
                  << deEmpresa("localidad") << deEmpresa("municipio") << deEmpresa("estado") << deEmpresa("pais")
                  << deEmpresa("codigopostal") << c.rfc << c.nombre << c.domicilio.calle << c.domicilio.noexterior
                  << c.domicilio.colonia << c.domicilio.municipio << c.domicilio.municipio << QStringLiteral("JALISCO")
                  << QStringLiteral("MÉXICO") << c.domicilio.codigopostal << s.importe << s.iva << s.costo << s.comision
                  << s.utilidad << abonos << 0.0 << saldo;
        tFacturas.finFila();
    }
    // Pays the lists that didn't reach the size for a payment; without this, those invoices would
    // carry amounts that no payment row supports. Going by customer instead of through the hash
    // keeps the payment numbers the same for a seed.
    for (Socio &c : clientes)
        emitirPago(c, pendientes[c.numero]);

    // Delivery notes follow the pattern of the invoices, without discounts, payments or customer
    // balances.
    Insercion &tRemisiones = escritor.tabla(QStringLiteral("remisiones"),
                                            {"remision", "serie",        "folio",
                                             "cliente",  "agente",       "plazo",
                                             "metodo",   "metododepago", "condicionesdepago",
                                             "fecha",    "hora",         "status",
                                             "usuario",  "impuesto",     "tipo",
                                             "tienda",   "equipo",       "periodo",
                                             "importe",  "descuento",    "subtotal",
                                             "iva",      "total",        "costo",
                                             "comision", "utilidad"});
    Insercion &tRemisionesD = escritor.tabla(
        QStringLiteral("remisiones detalles"),
        {"remision", "fecha", "cliente",  "item",       "codigo",   "descripcion", "unidad",  "cantidad",
         "precio",   "dcto",  "impuesto", "costo",      "com",      "almacen",     "importe", "descuento",
         "subtotal", "iva",   "total",    "costototal", "comision", "utilidad"});
    for (qint64 i = 0; i < p.remisiones; ++i) {
        const qint64 folio = i + 1;
        const QString clave = formatoClave(folio);
        const QDate fecha = fechaDe(i, p.remisiones);
        // Constant, since a note leaves the customer's balance as it is.
        const Socio &c = clientes.at(azar.entre(0, clientes.size() - 1));
        const int tienda = tiendaDe();
        Sumas s;
        for (int item = 1; item <= p.partidasPorRemision; ++item) {
            Producto &pr = productos[azar.entre(0, productos.size() - 1)];
            const Linea l = CalcularPartida(cantidadDe(pr, false), pr.precio1, 0, pr.impuesto, pr.costo, pr.comision);
            s.sumar(l);
            pr.existencia[tienda - 1] -= l.cantidad;
            // Notes start again from the first day, so an invoice's later date must not be
            // replaced by an earlier one. An unset QDate compares lower than a set one, so a
            // product not sold before takes the note's date.
            pr.ultimaVenta = qMax(pr.ultimaVenta, fecha);
            // The value for `almacen` is the number of the note's store.
            tRemisionesD << clave << fecha << c.numero << item << pr.codigo << pr.producto << pr.unidad << l.cantidad
                         << l.precio << l.dcto << l.impuesto << l.costo << l.com << tienda << l.importe << l.descuento
                         << l.subtotal << l.iva << l.total << l.costototal << l.comision << l.utilidad;
            tRemisionesD.finFila();
            ++r.partidas;
        }
        // The notes stay POR FACTURAR: none is tied to the invoices made above.
        tRemisiones << clave << QStringLiteral("A") << folio << c.numero << c.agente << c.plazo << c.metodo
                    << nombresMetodos.value(c.metodo)
                    << (c.plazo ? QStringLiteral("CREDITO") : QStringLiteral("CONTADO")) << fecha
                    << QDateTime(fecha, QTime(azar.entre(9, 19), azar.entre(0, 59), 0))
                    << QStringLiteral("POR FACTURAR") << p.usuario << 16.0 << QStringLiteral("DIRECTA") << tienda
                    << p.equipo << fecha.year() << s.importe << s.descuento << s.subtotal << s.iva << s.total << s.costo
                    << s.comision << s.utilidad;
        tRemisiones.finFila();
    }

    // Purchases use the short chain: no cost, commission or profit on their lines.
    Insercion &tCompras = escritor.tabla(QStringLiteral("compras"),
                                         {"compra",   "serie",   "folio",  "proveedor", "factura",    "plazo",
                                          "obs",      "tienda",  "fecha",  "tipo",      "movimiento", "impuesto",
                                          "status",   "periodo", "equipo", "usuario",   "importe",    "descuento",
                                          "subtotal", "iva",     "total",  "saldo"});
    Insercion &tComprasD = escritor.tabla(QStringLiteral("compras detalles"),
                                          {"compra", "item", "proveedor", "fecha", "codigo", "descripcion", "unidad",
                                           "cantidad", "precio", "importe", "dcto", "descuento", "subtotal", "impuesto",
                                           "iva", "total", "tienda", "almacen"});
    for (qint64 i = 0; i < p.compras; ++i) {
        const qint64 folio = i + 1;
        const QString clave = formatoClave(folio);
        const QDate fecha = fechaDe(i, p.compras);
        // There is a supplier to draw, because purchases without suppliers were refused at the
        // start.
        Socio &pv = proveedores[azar.entre(0, proveedores.size() - 1)];
        const int tienda = tiendaDe();
        Sumas s;
        for (int item = 1; item <= p.partidasPorCompra; ++item) {
            Producto &pr = productos[azar.entre(0, productos.size() - 1)];
            // Bought at the product's cost without discount; the two zeros at the end are the cost
            // and the commission.
            const Linea l = CalcularPartida(cantidadDe(pr, true), pr.costo, 0, pr.impuesto, 0, 0);
            s.sumar(l);
            // Adds to the store's stock, the opposite of what invoices and notes do.
            pr.existencia[tienda - 1] += l.cantidad;
            // The last purchase wins and, as purchase dates don't go back, it is also the latest.
            pr.proveedor = pv.numero;
            pr.ultimoCosto = l.precio;
            pr.ultimaCompra = fecha;
            tComprasD << clave << item << pv.numero << fecha << pr.codigo << pr.producto << pr.unidad << l.cantidad
                      << l.precio << l.importe << l.dcto << l.descuento << l.subtotal << l.impuesto << l.iva << l.total
                      << tienda << tienda;
            tComprasD.finFila();
            ++r.partidas;
        }
        // Purchases aren't paid here, so the whole total is owed.
        const double saldo = Round(s.total, 2);
        pv.saldo += saldo;
        // The supplier's invoice number is random and may repeat; the purchase's own key doesn't.
        tCompras << clave << QStringLiteral("A") << folio << pv.numero
                 << QStringLiteral("F-%1").arg(azar.entre(1000, 99999)) << pv.plazo
                 << QStringLiteral("COMPRA DE MERCANCÍA") << tienda << fecha << QStringLiteral("DIRECTA")
                 << QStringLiteral("ALMACEN%1").arg(tienda) << 16.0 << QStringLiteral("POR PAGAR") << fecha.year()
                 << p.equipo << p.usuario << s.importe << s.descuento << s.subtotal << s.iva << s.total << saldo;
        tCompras.finFila();
    }
    // Sends the last rows held before the updates below, which need them in their tables.
    escritor.confirmar();
    // Inserted rows only; the updates that follow aren't counted.
    r.filas = escritor.filas();

    // ------------------------------------------------------------ what the documents moved
    {
        // The updates go in one unit of their own, after the writer has closed its last batch.
        UnidadDeTrabajo t(bd);
        // Prepared once and run again for each customer with a balance; the others keep what their
        // insert left.
        Consulta cliente(bd, QStringLiteral("update clientes set saldo = ? where numero = ?"));
        for (const Socio &c : std::as_const(clientes))
            if (c.saldo != 0) {
                cliente << c.saldo << c.numero;
                cliente.ejecutar();
            }
        Consulta proveedor(bd, QStringLiteral("update proveedores set saldo = ? where numero = ?"));
        for (const Socio &pv : std::as_const(proveedores))
            if (pv.saldo != 0) {
                proveedor << pv.saldo << pv.numero;
                proveedor.ejecutar();
            }
        // The five places are written for each product, also when they are 0.
        Consulta existencias(bd, QStringLiteral("update productos set almacen1 = ?, almacen2 = ?, almacen3 = ?, "
                                                "almacen4 = ?, almacen5 = ? where codigo = ?"));
        // Kept apart from the stock because it applies only to products that some purchase
        // brought.
        Consulta compra(bd, QStringLiteral("update productos set proveedor1 = ?, [ultimo costo] = ?, "
                                           "[fecha ultima compra] = ? where codigo = ?"));
        Consulta venta(bd, QStringLiteral("update productos set [fecha ultima venta] = ? where codigo = ?"));
        for (const Producto &pr : std::as_const(productos)) {
            existencias << pr.existencia[0] << pr.existencia[1] << pr.existencia[2] << pr.existencia[3]
                        << pr.existencia[4] << pr.codigo;
            existencias.ejecutar();
            if (pr.proveedor) {
                compra << pr.proveedor << pr.ultimoCosto << pr.ultimaCompra << pr.codigo;
                compra.ejecutar();
            }
            // A product in no invoice or note has an unset date, and its column is left alone.
            if (pr.ultimaVenta.isValid()) {
                venta << pr.ultimaVenta << pr.codigo;
                venta.ejecutar();
            }
        }
        t.confirmar();
    }
    // Covers the whole call, from the look at the empty tables to the final updates.
    r.segundos = reloj.nsecsElapsed() / 1e9;
    return r;
}

// ---------------------------------------------------------------- checks

namespace {

// The queries count rows that break a rule, so 0 is the expected answer. The first broken rule
// throws, and the later ones aren't tried.
void exigirCero(const BaseDatos &bd, const QString &que, const QString &sql)
{
    const qint64 n = bd.escalar(sql).toLongLong();
    if (n != 0)
        throw ErrorVeltrano(QStringLiteral("Datos generados: %1 (%2 filas)").arg(que).arg(n));
}

// Header sums against the sums of the lines, for a document table.
void verificarSumas(const BaseDatos &bd, const QString &tabla, const QString &clave, const QStringList &columnas)
{
    QStringList sumas, distintas;
    for (const QString &c : columnas) {
        // A line's `costo` is per unit, so the header's is compared with the sum of `costototal`.
        const QString linea = c == QLatin1String("costo") ? QStringLiteral("costototal") : c;
        // For `costo` this gives `sum(costototal) as costo`, so both sides of the comparison share
        // a name.
        sumas << QStringLiteral("sum(%1) as %2").arg(linea, c);
        // A header without lines is compared with 0. The small margin takes up the differences
        // that come from adding doubles in another order.
        distintas << QStringLiteral("abs(h.%1 - coalesce(d.%1, 0)) > 0.00001").arg(c);
    }
    // Lines are grouped by document before the join, so each header gives a single row to compare.
    exigirCero(bd, QStringLiteral("%1 con totales distintos de la suma de sus partidas").arg(tabla),
               QStringLiteral("select count(*) from [%1] h left join (select %2, %3 from [%1 detalles] group by %2) d "
                              "on d.%2 = h.%2 where %4")
                   .arg(tabla, clave, sumas.join(QLatin1String(", ")), distintas.join(QLatin1String(" or "))));
}

} // namespace

// Reads the finished company and throws at the first inconsistency; it writes nothing. The rules
// mirror those of the generator, so a change to how a document is made there may need the matching
// query changed here.
void VerificarEmpresa(const BaseDatos &bd)
{
    // `sql` picks the text for the kind of database; the %1 inside stays open and gets a column
    // name further down.
    const QString ano = bd.sql(QStringLiteral("cast(strftime('%Y', %1) as integer)"),
                               QStringLiteral("cast(extract(year from %1) as integer)"));
    const QString texto = bd.sql(QStringLiteral("cast(%1 as text)"), QStringLiteral("cast(%1 as varchar)"));
    // Invoices and notes compare eight sums, purchases the five of their shorter chain.
    verificarSumas(bd, QStringLiteral("facturas"), QStringLiteral("factura"),
                   {"importe", "descuento", "subtotal", "iva", "total", "costo", "comision", "utilidad"});
    verificarSumas(bd, QStringLiteral("remisiones"), QStringLiteral("remision"),
                   {"importe", "descuento", "subtotal", "iva", "total", "costo", "comision", "utilidad"});
    verificarSumas(bd, QStringLiteral("compras"), QStringLiteral("compra"),
                   {"importe", "descuento", "subtotal", "iva", "total"});
    // Each line's VAT is 16% of its subtotal rounded to 4 decimals, and its total
    // the subtotal plus that VAT.
    exigirCero(bd, QStringLiteral("líneas de factura con IVA distinto del 16%"),
               QStringLiteral("select count(*) from [facturas detalles] "
                              "where abs(iva - subtotal * 16 / 100) > 0.000051 "
                              "or abs(total - subtotal - iva) > 0.000051 or impuesto <> 16"));
    // Keys must read as number, dash and series, and the period must be the year of the date. The
    // first pair is spelled out so that the compiler can work out the type of the list.
    for (const auto &[tabla, clave] :
         {std::pair{"facturas", "factura"}, {"remisiones", "remision"}, {"compras", "compra"}, {"cxc", "pago"}}) {
        const QString t = QString::fromLatin1(tabla), k = QString::fromLatin1(clave);
        exigirCero(bd, QStringLiteral("%1 con clave o periodo que no corresponde").arg(t),
                   QStringLiteral("select count(*) from [%1] where %2 <> %3 || '-' || serie or periodo <> %4")
                       .arg(t, k, texto.arg(QStringLiteral("folio")), ano.arg(QStringLiteral("fecha"))));
    }
    // An invoice without payment lines is compared with 0.
    exigirCero(bd, QStringLiteral("facturas cuyo abono no es la suma de sus pagos"),
               QStringLiteral("select count(*) from facturas f left join (select factura, sum(abono) as a "
                              "from [cxc detalles] group by factura) p on p.factura = f.factura "
                              "where abs(f.abonos - coalesce(p.a, 0)) > 0.00001"));
    // The margin is half a cent, from the rounding of the balance, plus a little. The same query
    // refuses payments above the total and a state that doesn't follow the balance.
    exigirCero(bd, QStringLiteral("facturas con saldo o estado que no corresponde"),
               QStringLiteral("select count(*) from facturas where abs(saldo - (total - abonos - descuentos)) "
                              "> 0.0051 or abonos > total + 0.00001 or status <> case when saldo <= 0 then 'LIQUIDADO' "
                              "else 'POR COBRAR' end"));
    // The same amounts seen from the other side: each payment's header against its own lines.
    exigirCero(bd, QStringLiteral("pagos cuyo abono no es la suma de sus partidas"),
               QStringLiteral("select count(*) from cxc c left join (select pago, sum(abono) as a from [cxc detalles] "
                              "group by pago) d on d.pago = c.pago where abs(c.abono - coalesce(d.a, 0)) > 0.00001"));
    // The left join gives a null customer when the invoice doesn't exist, so that case is caught
    // together with an invoice of someone else.
    exigirCero(bd, QStringLiteral("partidas de pago de una factura de otro cliente"),
               QStringLiteral("select count(*) from [cxc detalles] d left join facturas f on f.factura = d.factura "
                              "where f.cliente is null or f.cliente <> d.cliente"));
    // The margin is wider than for one document, as a balance may add up many invoices.
    exigirCero(bd, QStringLiteral("clientes cuyo saldo no es la suma de sus facturas"),
               QStringLiteral("select count(*) from clientes c left join (select cliente, sum(saldo) as s "
                              "from facturas group by cliente) f on f.cliente = c.numero "
                              "where abs(c.saldo - coalesce(f.s, 0)) > 0.001"));
    // Still holds after `GenerarDocumentosProveedor`, which works the balances out again once it
    // has paid purchases.
    exigirCero(bd, QStringLiteral("proveedores cuyo saldo no es la suma de sus compras"),
               QStringLiteral("select count(*) from proveedores v left join (select proveedor, sum(saldo) as s "
                              "from compras group by proveedor) c on c.proveedor = v.numero "
                              "where abs(v.saldo - coalesce(c.s, 0)) > 0.001"));
    // Adds two counts: invoices whose customer or agent is missing, and invoice lines whose
    // product is missing.
    exigirCero(bd, QStringLiteral("documentos que nombran un cliente, agente o producto que no existe"),
               QStringLiteral("select (select count(*) from facturas f where not exists (select 1 from clientes c "
                              "where c.numero = f.cliente) or not exists (select 1 from agentes a where a.numero = "
                              "f.agente)) + (select count(*) from [facturas detalles] d where not exists (select 1 "
                              "from productos p where p.codigo = d.codigo))"));
    // Compares the five warehouses together, not store by store. With 100 bought, 12 invoiced and
    // 3 on notes, 85 must be left: 85 - 100 + 12 + 3 = 0.
    exigirCero(bd, QStringLiteral("productos cuyas existencias no son lo que movieron los documentos"),
               QStringLiteral("select count(*) from productos p "
                              "left join (select codigo, sum(cantidad) as q from [compras detalles] group by codigo) c "
                              "on c.codigo = p.codigo "
                              "left join (select codigo, sum(cantidad) as q from [facturas detalles] "
                              "group by codigo) f "
                              "on f.codigo = p.codigo "
                              "left join (select codigo, sum(cantidad) as q from [remisiones detalles] "
                              "group by codigo) r "
                              "on r.codigo = p.codigo "
                              "where abs(almacen1 + almacen2 + almacen3 + almacen4 + almacen5 - coalesce(c.q, 0) "
                              "+ coalesce(f.q, 0) + coalesce(r.q, 0)) > 0.0001"));
}

int PartidasPedidas()
{
    // Qt answers 0 when the variable is missing or isn't a number, so those cases get the default
    // of a million lines, as 0 and negative values do.
    const int n = qEnvironmentVariableIntValue("VELTRANO_BENCH_PARTIDAS");
    return n > 0 ? n : 1000000;
}

// The size counts invoice lines; payments and other documents come on top, as the parameters'
// defaults say. The result holds the database too, so it lives as long as the caller keeps the
// object.
std::unique_ptr<EmpresaGenerada> GenerarEmpresaDeLineas(int partidas)
{
    auto e = std::make_unique<EmpresaGenerada>();
    e->base = std::make_unique<BasePrueba>();
    ParametrosGenerador p;
    p.partidasPorFactura = 10;
    // The environment replaces the default batch size only with a number above 0.
    if (const int lote = qEnvironmentVariableIntValue("VELTRANO_BENCH_LOTE"); lote > 0)
        p.tamanoLote = lote;
    // Rounds up to whole invoices: 1,005 lines give 101 invoices and so 1,010 lines.
    p.facturas = (partidas + p.partidasPorFactura - 1) / p.partidasPorFactura;
    e->resultado = GenerarEmpresa(e->base->bd(), p);
    // Fresh statistics let the server's planner know the sizes of the tables just filled.
    if (e->base->bd().esServidor())
        e->base->bd().ejecutar(QStringLiteral("analyze"));
    return e;
}

// Derives the supplier side from the purchases with inserts that read them in bulk, each new
// document taking its key from its purchase. The purchases must be in place, and it fits one run
// per database, as a second would insert the same keys again.
void GenerarDocumentosProveedor(const BaseDatos &bd)
{
    // Shared by the payments and the update of the purchases, so that the ones closed are exactly
    // the ones paid.
    const QString par = QStringLiteral("folio % 2 = 0");
    UnidadDeTrabajo t(bd);
    // One payment per even purchase, for its whole total. The bank is 1 + folio % 5: purchase 2
    // takes bank 3 and purchase 10 bank 1.
    bd.ejecutar(
        QStringLiteral("insert into cxp (pago, serie, folio, proveedor, banco, anotacion, abono, fecha, status, "
                       "usuario, equipo, periodo, [motivo de baja], transferencia, cheque, beneficiario) "
                       "select compra, serie, folio, proveedor, 1 + folio % 5, 'PAGO DE COMPRA', total, fecha, "
                       "'ALTA', usuario, equipo, periodo, '', folio, 0, 'PROVEEDOR' from compras where ")
        + par);
    // A single line, item 1, for the same amount as its payment.
    bd.ejecutar(QStringLiteral("insert into [cxp detalles] (pago, fecha, proveedor, item, compra, abono) select "
                               "compra, fecha, proveedor, 1, compra, total from compras where ")
                + par);
    // Must come before the suppliers' balances are added up in the next statement.
    bd.ejecutar(QStringLiteral("update compras set abonos = total, saldo = 0, status = 'LIQUIDADA' where ") + par);
    // Added up again from the purchases instead of lowered by the payments; `coalesce` gives 0 to
    // a supplier without purchases.
    bd.ejecutar(QStringLiteral("update proveedores set saldo = coalesce((select sum(c.saldo) from compras c where "
                               "c.proveedor = proveedores.numero), 0)"));
    // Takes every third purchase, paid or not: number 6 has both a payment and one of these.
    bd.ejecutar(
        QStringLiteral("insert into contrarecibos (contrarecibo, serie, folio, proveedor, obs, fecha, facturas, "
                       "total, status, usuario, equipo, periodo, [motivo de baja]) select compra, serie, "
                       "folio, proveedor, '', fecha, 1, total, 'ALTA', usuario, equipo, periodo, '' from "
                       "compras where folio % 3 = 0"));
    bd.ejecutar(QStringLiteral("insert into [contrarecibos detalles] (contrarecibo, fecha, proveedor, compra, factura, "
                               "remision, plazo, fechaapagar, total) select compra, fecha, proveedor, compra, factura, "
                               "remision, plazo, fecha, total from compras where folio % 3 = 0"));
    // Every tenth purchase returns its first line. Joining on item 1 keeps it to one row per
    // purchase, so the header's amounts are those of that line.
    bd.ejecutar(QStringLiteral("insert into [notas proveedor] (nota, serie, folio, proveedor, [nota proveedor], obs, "
                               "fecha, status, usuario, equipo, tienda, impuesto, retencion, periodo, importe, "
                               "descuento, subtotal, iva, total, [motivo de baja]) select c.compra, c.serie, c.folio, "
                               "c.proveedor, '', 'DEVOLUCION', c.fecha, 'ALTA', c.usuario, c.equipo, c.tienda, 16, 0, "
                               "c.periodo, d.importe, d.descuento, d.subtotal, d.iva, d.total, '' from compras c "
                               "inner join [compras detalles] d on d.compra = c.compra and d.item = 1 where c.folio % "
                               "10 = 0"));
    // Uses the same condition and join as the header, so that each note gets its one line.
    bd.ejecutar(QStringLiteral("insert into [notas proveedor detalles] (nota, proveedor, fecha, item, compra, factura, "
                               "codigo, descripcion, unidad, cantidad, precio, dcto, impuesto, importe, descuento, "
                               "subtotal, iva, total, tienda, partida) select c.compra, c.proveedor, c.fecha, 1, "
                               "c.compra, c.factura, d.codigo, d.descripcion, d.unidad, d.cantidad, d.precio, d.dcto, "
                               "d.impuesto, d.importe, d.descuento, d.subtotal, d.iva, d.total, c.tienda, 0 from "
                               "compras c inner join [compras detalles] d on d.compra = c.compra and d.item = 1 where "
                               "c.folio % 10 = 0"));
    // Every fourth purchase also becomes an order, with the purchase's amounts and the state
    // BACKORDER.
    bd.ejecutar(
        QStringLiteral("insert into [ordenes de compra] (orden, serie, folio, proveedor, referencia, plazo, obs, "
                       "fecha, status, usuario, impuesto, tipo, tienda, equipo, periodo, importe, descuento, "
                       "subtotal, iva, total, [motivo de baja]) select compra, serie, folio, proveedor, "
                       "factura, plazo, '', fecha, 'BACKORDER', usuario, impuesto, tipo, tienda, equipo, "
                       "periodo, importe, descuento, subtotal, iva, total, '' from compras where folio % 4 = "
                       "0"));
    // The order repeats the purchase's lines with half the quantity in `surtir`: 30 gives 15. The
    // join is there for `folio`, which belongs to the purchase's header.
    bd.ejecutar(QStringLiteral("insert into [ordenes de compra detalles] (orden, proveedor, fecha, item, codigo, "
                               "descripcion, unidad, surtir, cantidad, precio, importe, dcto, descuento, subtotal, "
                               "impuesto, iva, total, tienda) select d.compra, d.proveedor, d.fecha, d.item, d.codigo, "
                               "d.descripcion, d.unidad, d.cantidad / 2, d.cantidad, d.precio, d.importe, d.dcto, "
                               "d.descuento, d.subtotal, d.impuesto, d.iva, d.total, d.tienda from [compras detalles] "
                               "d inner join compras c on c.compra = d.compra where c.folio % 4 = 0"));
    // One unit for the whole set, so the payments, the closed purchases and the new balances are
    // confirmed together.
    t.confirmar();
}
