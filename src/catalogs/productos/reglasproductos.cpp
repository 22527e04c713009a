/*
 * Holds the product rules that work on the database or on plain values, without a window. Code
 * proposals start from the brand's product count and are tested with ExisteCodigo until one is
 * free. The two side tables, prices per customer and components, share one reading and one saving
 * template; the public functions supply the SQL, the table name and a lambda that maps the
 * columns. Saving deletes the product's rows and inserts them again, so it belongs inside a unit
 * of work opened by the caller.
 */
#include "reglasproductos.h"

#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "platform/db/basedatos.h"
#include "platform/db/sentenciasql.h"

#include <QDir>
#include <QFileInfo>

qint64 ContarProductosMarca(const BaseDatos &bd, qint64 marca)
{
    const QVariant n = bd.escalar(QStringLiteral("select count(*) from productos where marca = ?"), {marca});
    return n.isNull() ? 1 : n.toLongLong() + 1;
}

namespace {

QString codigoDeMarca(qint64 marca, qint64 secuencia)
{
    // Brand 12 with sequence 7 gives "12-00007"; 123456 is wider than the padding and is written
    // whole.
    return QString::number(marca) + QLatin1Char('-') + QStringLiteral("%1").arg(secuencia, 5, 10, QLatin1Char('0'));
}

} // namespace

QString ProponerCodigo(const BaseDatos &bd, qint64 marca)
{
    if (marca <= 0)
        return QString();
    // Three products give a first try of 4; if that code is taken, 5 is tried, and so on.
    qint64 secuencia = ContarProductosMarca(bd, marca);
    // Products removed or recoded leave gaps, so the count may name a code in
    // use: the next free sequence is taken instead.
    while (ExisteCodigo(bd, codigoDeMarca(marca, secuencia)))
        ++secuencia;
    return codigoDeMarca(marca, secuencia);
}

bool ExisteCodigo(const BaseDatos &bd, const QString &codigo)
{
    return bd.escalar(QStringLiteral("select count(*) from productos where codigo = ?"), {codigo}).toLongLong() > 0;
}

std::optional<ProductoAlterno> CodigoAlternoOcupado(const BaseDatos &bd, const QString &alterno,
                                                    const QString &codigoPropio)
{
    // The last condition keeps a product from clashing with its own alternate codes. The order
    // makes the answer repeatable: with several matches, the one with the first code is reported.
    Consulta c(bd, QStringLiteral("select codigo, producto from productos "
                                  "where (codigo1 = ? or codigo2 = ? or codigo3 = ?) and codigo <> ? order by codigo"));
    if (!c.primeraFila({alterno, alterno, alterno, codigoPropio}))
        return std::nullopt;
    return ProductoAlterno{c.valor(0).toString(), c.valor(1).toString()};
}

QString AvisoCodigoAlterno(const ProductoAlterno &otro)
{
    return QStringLiteral("Este código alterno ya existe en el código: ") + otro.codigo + QStringLiteral("\n\n")
           + otro.producto;
}

std::optional<RechazoProducto> RevisarProducto(const QString &codigo, double marca, double linea)
{
    // The first failure ends the review, so the reserved code is reported even when brand and line
    // are missing too.
    if (codigo == QLatin1String("DPPP"))
        return RechazoProducto{QStringLiteral("Este código se utiliza para notas de crédito"), 0};
    if (marca == 0)
        return RechazoProducto{QStringLiteral("Se requiere la entrada de una marca"), 3};
    if (linea == 0)
        return RechazoProducto{QStringLiteral("Se requiere la entrada de una línea"), 4};
    return std::nullopt;
}

void BorrarRenglones(const BaseDatos &bd, const QString &tabla, const QString &columna, const QString &valor)
{
    // SQL identifiers cannot be bound as parameters, so table and column are joined into the text
    // through NombreSql; the value is bound.
    bd.ejecutar(QStringLiteral("delete from ") + NombreSql(tabla) + QStringLiteral(" where ") + NombreSql(columna)
                    + QStringLiteral(" = ?"),
                {valor});
}

namespace {

// The rows of one of the product's side tables (`sql` binds the code once),
// each made by `fila` from the read's current row.
template<typename Fila, typename Hacer>
QList<Fila> leerDelProducto(const BaseDatos &bd, const QString &sql, const QString &codigo, Hacer fila)
{
    // No parameter mentions Fila, so it cannot be deduced and callers must name it, as in
    // leerDelProducto<Consumo>.
    QList<Fila> filas;
    Consulta c(bd, sql);
    c << codigo;
    c.ejecutar();
    while (c.siguiente())
        filas << fila(c);
    return filas;
}

// Rewrites the product's rows of the side table `tabla` from `filas` in their
// order, a row without a key left out; `fijar` sets a row's own two columns.
template<typename Fijar>
void guardarDelProducto(const BaseDatos &bd, const QString &tabla, const QString &codigo,
                        const QList<RenglonLado> &filas, Fijar fijar)
{
    // Deleting first lets removed grid rows disappear, and an empty list clears the product's
    // rows. Until the last insert the table is incomplete, hence the need for one unit around it
    // all.
    BorrarRenglones(bd, tabla, QStringLiteral("codigo"), codigo);
    for (const RenglonLado &f : filas) {
        if (f.clave.isEmpty())
            continue;
        Registro r(bd, tabla);
        // Comes before the fijar calls so that the values of this row have the last word.
        InicializarRegistro(r);
        r.fijar(QStringLiteral("codigo"), codigo);
        fijar(r, f);
        // Stores the grid row rather than the position among the saved rows: if row 2 of 1 to 3
        // has no key, items 1 and 3 are stored. The reads sort by this column.
        r.fijar(QStringLiteral("item"), f.item);
        r.insertar();
    }
}

} // namespace

QList<PrecioParaCliente> LeerPreciosProducto(const BaseDatos &bd, const QString &codigo)
{
    return leerDelProducto<PrecioParaCliente>(
        bd,
        QStringLiteral("select p.cliente, c.nombre, p.precio from [productos precios] as p "
                       "inner join clientes as c on c.numero = p.cliente where p.codigo = ? order by p.item"),
        codigo, [](const Consulta &c) {
            // The positions follow the select list: customer, name, price. Change both together.
            return PrecioParaCliente{c.valor(0).toLongLong(), c.valor(1).toString(), ValorNumerico(c.valor(2))};
        });
}

QList<Consumo> LeerConsumosProducto(const BaseDatos &bd, const QString &codigo)
{
    return leerDelProducto<Consumo>(
        bd,
        QStringLiteral("select k.equivale, p.producto, k.cantidad from [productos consumos] as k "
                       "inner join productos as p on p.codigo = k.equivale where k.codigo = ? order by k.item"),
        codigo, [](const Consulta &c) {
            // Column 0 is the component's code from the side table, column 1 its name from the
            // joined product.
            return Consumo{c.valor(0).toString(), c.valor(1).toString(), ValorNumerico(c.valor(2))};
        });
}

void GuardarPreciosProducto(const BaseDatos &bd, const QString &codigo, const QList<RenglonLado> &filas)
{
    guardarDelProducto(bd, QStringLiteral("productos precios"), codigo, filas, [](Registro &r, const RenglonLado &f) {
        // The leading "0" turns an empty text into a readable 0 and leaves a plain number as it
        // is: "15" becomes "015", still 15.
        r.fijar(QStringLiteral("cliente"), qint64(ValorNumerico(QString(QStringLiteral("0") + f.clave))));
        r.fijar(QStringLiteral("precio"), ValorNumerico(QString(QStringLiteral("0") + f.valor)));
    });
}

void GuardarConsumosProducto(const BaseDatos &bd, const QString &codigo, const QList<RenglonLado> &filas)
{
    guardarDelProducto(bd, QStringLiteral("productos consumos"), codigo, filas, [](Registro &r, const RenglonLado &f) {
        // The component key is a product code, so it stays text, unlike the numeric customer key.
        r.fijar(QStringLiteral("equivale"), LimpiarTexto(f.clave));
        r.fijar(QStringLiteral("cantidad"), ValorNumerico(QString(QStringLiteral("0") + f.valor)));
    });
}

std::optional<qint64> DiasObsoleto(const QDate &hoy, const QVariant &fechaUltimaCompra, double almacen1)
{
    if (fechaUltimaCompra.isNull())
        return std::nullopt;
    const QDate fecha = fechaUltimaCompra.toDate();
    // A value that is not null may still fail to convert to a date; it is treated like a missing
    // one.
    if (!fecha.isValid())
        return std::nullopt;
    // A purchase on 1 March seen on 31 March gives 30; a purchase date after `hoy` gives a
    // negative count.
    return almacen1 > 0 ? fecha.daysTo(hoy) : 0;
}

QString ZonaDeTexto(const QString &texto)
{
    // A text of "3" gives "ZONA03".
    return QStringLiteral("ZONA") + FormatoNumero(ValorNumerico(texto), QStringLiteral("00"));
}

QString RutaImagenProducto(const QString &carpeta, const QString &codigo)
{
    // Named after the code as the picture sweep reads it: trimmed, without
    // apostrophes, backticks or degree signs.
    const QString limpio = LimpiarTexto(codigo);
    // An empty folder would make QDir look in the current directory, and an empty code would
    // search for ".jpg".
    if (carpeta.isEmpty() || limpio.isEmpty())
        return QString();
    const QString nombre = limpio + QStringLiteral(".jpg");
    const QDir dir(carpeta);
    // The exact name is tried first: it wins over variants in letter case and spares listing the
    // folder.
    if (QFileInfo(dir.filePath(nombre)).isFile())
        return dir.filePath(nombre);
    // Needed where the file system tells case apart: "AB1.JPG" is found here for the code "AB1".
    const QStringList archivos = dir.entryList(QDir::Files);
    for (const QString &a : archivos) {
        if (a.compare(nombre, Qt::CaseInsensitive) == 0)
            return dir.filePath(a);
    }
    return QString();
}
