/*
 * Builds the lines of two product reports from the database and writes lists of fields as
 * comma-separated Windows-1252 text. Each report runs one query and turns its rows into field
 * texts, and free text loses its commas and line breaks at that stage. The writer only joins the
 * fields, encodes them and ends the line, so a field that skipped the cleaning would shift the
 * columns after it. The replenishment statement and its list of values are built together and work
 * only as a pair.
 */
#include "archivoscsv.h"

#include "catalogs/productos/preciosproducto.h"
#include "catalogs/productos/reglasproductos.h"
#include "common/texto/formato.h"
#include "platform/db/basedatos.h"
#include "platform/error.h"
#include "platform/permisosarchivo.h"

#include <QDir>
#include <QSaveFile>

QString CampoCsv(const QString &texto)
{
    QString t = texto;
    // The replacement is one for one: the length stays the same and a CR LF pair leaves two
    // blanks. Double quotes pass through, since the files use no quoting.
    for (QChar &c : t) {
        if (c == QLatin1Char(',') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    }
    return t;
}

namespace {

// The code page's byte of a character, or none when it has none.
std::optional<char> byteCp1252(char16_t u)
{
    // The code page's characters at 0x80 to 0x9F; 0 where it has none.
    static const char16_t kAltos[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                        0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    // In these two ranges the code page and Unicode agree, so the code unit is the byte itself:
    // U+00E9 gives 0xE9.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<char>(u);
    // The index is the distance from 0x80: U+2019 stands at 18 and gives 0x92. Code units U+0080
    // to U+009F are not in the table and so answer none.
    for (int i = 0; i < 32; ++i) {
        if (kAltos[i] != 0 && kAltos[i] == u)
            return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

} // namespace

QByteArray TextoCp1252(const QString &texto)
{
    QByteArray r;
    r.reserve(texto.size());
    // Works by UTF-16 unit, so a character outside the basic plane becomes two question marks.
    for (const QChar c : texto)
        r.append(byteCp1252(c.unicode()).value_or('?'));
    return r;
}

std::optional<QByteArray> TextoCp1252Estricto(const QString &texto, qsizetype *posicionFaltante)
{
    QByteArray r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const std::optional<char> b = byteCp1252(texto.at(i).unicode());
        if (!b) {
            // Written only on failure; after a success the caller's variable still holds whatever
            // it held before.
            if (posicionFaltante)
                *posicionFaltante = i;
            return std::nullopt;
        }
        r.append(*b);
    }
    return r;
}

int EscribirArchivoCsv(const QString &ruta, const QList<QStringList> &lineas, const std::function<bool(int)> &seguir)
{
    // The catalogs exported are the company's data: the file is its owner's
    // (and the installation group's) alone.
    QSaveFile archivo(ruta);
    // The protection is applied before the first line is written, so no data lands in a file with
    // wider permissions.
    if (!archivo.open(QIODevice::WriteOnly) || !ProtegerArchivoAbierto(archivo, ruta))
        throw ErrorVeltrano(QStringLiteral("No se puede crear el archivo %1: %2").arg(ruta, archivo.errorString()));
    int escritas = 0;
    for (const QStringList &campos : lineas) {
        if (seguir && !seguir(escritas))
            break;
        QByteArray linea = TextoCp1252(campos.join(QLatin1Char(',')));
        linea.append("\r\n");
        // A short write counts as a failure. Throwing here destroys the QSaveFile uncommitted,
        // which drops its temporary file and leaves the previous one in place.
        if (archivo.write(linea) != linea.size())
            throw ErrorVeltrano(
                QStringLiteral("No se puede escribir el archivo %1: %2").arg(ruta, archivo.errorString()));
        ++escritas;
    }
    if (!archivo.commit())
        throw ErrorVeltrano(QStringLiteral("No se puede escribir el archivo %1: %2").arg(ruta, archivo.errorString()));
    return escritas;
}

namespace {

// Month k before the month of `fecha`: its first day and the first day after it.
QPair<QDate, QDate> mesLpa(const QDate &fecha, int k)
{
    // Moves to day 1 before shifting, so the length of the month plays no part. For 15 March 2024,
    // k = 1 gives 1 February and 1 March 2024, and k = 12 starts at 1 March 2023.
    const QDate primero = QDate(fecha.year(), fecha.month(), 1).addMonths(-k);
    return {primero, primero.addMonths(1)};
}

QString nombreColumnaMes(bool servidor, QChar letra, const QDate &primero)
{
    // The year has to be in the name: months 0 and 12 are the same calendar month a year apart and
    // would otherwise give two columns one name. The server form holds blanks, hence its quotes.
    const QString mes = NombreMesCorto(primero.month());
    if (servidor)
        return QStringLiteral("\"%1 %2 %3\"").arg(letra).arg(mes).arg(primero.year());
    return QStringLiteral("%1%2%3").arg(letra).arg(mes).arg(primero.year());
}

} // namespace

QString SentenciaLpa(const BaseDatos &bd, const QDate &fecha, const QDate &hoy, QVariantList *valores)
{
    // Set-based: the invoice lines of the thirteen months are read once,
    // each given its month's number and grouped by code; the open purchase
    // orders once, grouped by code; a sub-query per product and month read
    // the lines 26 times over.
    const bool servidor = bd.esServidor();
    QStringList ventas, picks, sumas, meses;
    QVariantList limites;
    // The same k ties the four lists together: the case branch numbers an invoice line, the sums
    // collect that number into e and p, and the outer columns read them. The e sum is the quantity
    // and the p sum the count of lines; coalesce turns a month or product without lines into 0.
    for (int k = 0; k <= 12; ++k) {
        const auto [primero, siguiente] = mesLpa(fecha, k);
        ventas << QStringLiteral("coalesce(v.e%1, 0) as %2")
                      .arg(k)
                      .arg(nombreColumnaMes(servidor, QLatin1Char('e'), primero));
        picks << QStringLiteral("cast(coalesce(v.p%1, 0) as integer) as %2")
                     .arg(k)
                     .arg(nombreColumnaMes(servidor, QLatin1Char('p'), primero));
        sumas << QStringLiteral("sum(case when m.n = %1 then m.cantidad end) as e%1, "
                                "sum(case when m.n = %1 then 1 else 0 end) as p%1")
                     .arg(k);
        // The upper bound is exclusive, so a line dated on the first of a month falls in that
        // month alone.
        meses << QStringLiteral("when d.fecha >= ? and d.fecha < ? then %1").arg(k);
        limites << QVariant(primero) << QVariant(siguiente);
    }
    // The values follow the order of the placeholders in the text: 26 month limits, the two ends
    // of the whole window, then the day of the special orders and the day after, 30 in all. They
    // are appended, so the list must arrive empty. Moving a sub-query means moving its values too.
    valores->append(limites);
    valores->append(QVariant(mesLpa(fecha, 12).first));
    valores->append(QVariant(mesLpa(fecha, 0).second));
    valores->append(QVariant(hoy));
    valores->append(QVariant(hoy.addDays(1)));
    // The inner join drops products without invoice lines, while the left joins keep those without
    // recent sales or open orders. Manual orders add up surtir, special ones cantidad: a line with
    // cantidad 10 and surtir 4 counts 4 as manual, but 10 as special if its order is of that day.
    QString sql = QStringLiteral(
                      "select r.codigo as Codigo, case when r.almacen1 < 0 then 0 else r.almacen1 end as Existencias, "
                      "coalesce(o.manual, 0) as PedidosManual, coalesce(o.especial, 0) as PedidosEspecial, ")
                  + ventas.join(QStringLiteral(", "))
                  + (servidor ? QStringLiteral(", case when coalesce(r.[ultimo costo], 0) = 0 then r.costo else "
                                               "r.[ultimo costo] end as [Ultimo Costo]")
                              : QStringLiteral(", coalesce(r.[ultimo costo], 0) as [Ultimo Costo]"))
                  + QStringLiteral(", '2002/01/01' as [Fecha Creacion], ")
                  + (servidor ? QStringLiteral("u.venta as [Ultima Venta], c.compra as [Ultima Compra], ")
                              : QStringLiteral("r.[fecha ultima venta] as [Ultima Venta], r.[fecha ultima compra] as "
                                               "[Ultima Compra], "))
                  + QStringLiteral("r.proveedor1 as Identificacion, substr(r.ubicacion, 1, 6) as Ubicacion, ")
                  + picks.join(QStringLiteral(", "))
                  // Every product ever invoiced, whatever the invoice's status.
                  + QStringLiteral(
                      ", cast(0 as integer) as Surtir from productos r "
                      "inner join (select codigo, max(fecha) as venta from [facturas detalles] group by codigo) u "
                      "on u.codigo = r.codigo left join (select m.codigo, ")
                  + sumas.join(QStringLiteral(", ")) + QStringLiteral(" from (select d.codigo, d.cantidad, case ")
                  + meses.join(QLatin1Char(' '))
                  + QStringLiteral(
                      " end as n from [facturas detalles] d inner join facturas f on f.factura = d.factura "
                      "where f.status <> 'BAJA' and d.fecha >= ? and d.fecha < ?) m group by m.codigo) v "
                      "on v.codigo = r.codigo left join (select d.codigo, sum(case when d.surtir > 0 and "
                      "coalesce(o.tipo, '') <> 'ESPECIAL' then d.surtir else 0 end) as manual, sum(case when "
                      "o.tipo = 'ESPECIAL' and o.fecha >= ? and o.fecha < ? then d.cantidad else 0 end) as especial "
                      "from [ordenes de compra detalles] d inner join [ordenes de compra] o on o.orden = d.orden "
                      "where o.status = 'POR SURTIR' group by d.codigo) o on o.codigo = r.codigo");
    // The alias c is read in the select list only for the server, so this join must appear under
    // the same condition; the other kind takes the date from productos.
    if (servidor)
        sql += QStringLiteral(" left join (select codigo, max(fecha) as compra from [compras detalles] group by "
                              "codigo) c on c.codigo = r.codigo");
    return bd.traducir(sql + QStringLiteral(" order by r.codigo"));
}

QString CampoLpa(const QVariant &valor, const CampoBase &campo)
{
    // Tested before the type, because a null converted to a number would be written as zero
    // instead of an empty field.
    if (valor.isNull())
        return QString();
    const QString nombre = campo.nombre.toLower();
    switch (campo.tipo) {
    case TipoAdo::Largo:
        return FormatoNumero(valor.toDouble(),
                             nombre == QLatin1String("surtir") ? QStringLiteral("0") : QStringLiteral("0.00"));
    case TipoAdo::Doble:
    case TipoAdo::Moneda:
        return FormatoNumero(valor.toDouble(), QStringLiteral("0.00"));
    case TipoAdo::Fecha:
        return valor.toDate().isValid() ? valor.toDate().toString(QStringLiteral("yyyy/MM/dd"))
                                        : CampoCsv(valor.toString());
    default:
        // Reached only by columns of the types not handled above; the identifier is padded to five
        // digits, 42 giving 00042.
        if (nombre == QLatin1String("identificacion"))
            return FormatoNumero(valor.toDouble(), QStringLiteral("00000"));
        return CampoCsv(TextoDeValor(valor));
    }
}

QList<QStringList> LineasLpa(const BaseDatos &bd, const QDate &fecha, const QDate &hoy)
{
    QVariantList valores;
    Consulta c(bd, SentenciaLpa(bd, fecha, hoy, &valores));
    // The values exist only once the statement has been built, which the constructor's argument
    // above has done by now.
    c.enlazar(valores);
    c.ejecutar();
    QList<QStringList> lineas;
    while (c.siguiente()) {
        QStringList campos;
        for (int i = 0; i < c.columnas(); ++i)
            campos << CampoLpa(c.valor(i), c.campo(i));
        lineas << campos;
    }
    return lineas;
}

QList<QStringList> LineasObsoletos(const BaseDatos &bd, const QDate &hoy)
{
    // The rows are read by position, so the column order here must match the indexes below. The
    // case puts null dates first explicitly, without relying on where a database sorts nulls.
    Consulta c(bd, bd.traducir(QStringLiteral(
                       "select p.codigo, p.producto, p.unidad, m.nombre, l.nombre, p.ubicacion, "
                       "p.[fecha ultima compra], p.almacen1, p.costo from (productos p left join marcas m on "
                       "m.numero = p.marca) left join lineas l on l.numero = p.linea where p.almacen1 > 0 "
                       "order by case when p.[fecha ultima compra] is null then 0 else 1 end, "
                       "p.[fecha ultima compra], p.codigo")));
    c.ejecutar();
    QList<QStringList> lineas;
    while (c.siguiente()) {
        const QVariant compra = c.valor(6);
        const double almacen1 = c.valor(7).toDouble();
        const std::optional<qint64> dias = DiasObsoleto(hoy, compra, almacen1);
        QStringList campos;
        for (int i = 0; i < 6; ++i)
            campos << CampoCsv(c.valor(i).toString());
        campos << (compra.isNull() ? QString() : FormatoFecha(compra.toDateTime(), QStringLiteral("yyyy/mm/dd")));
        // Without a day count the field is 0, not empty, so each line keeps its ten fields.
        campos << QString::number(dias.value_or(0));
        campos << TextoNumeroPlano(almacen1);
        campos << TextoNumeroPlano(c.valor(8).toDouble());
        lineas << campos;
    }
    return lineas;
}

QString RutaObsoletos(const QString &carpetaEmpresa, const QString &nombre)
{
    // The blank test trims, but the path uses the name as given. The extension is added whatever
    // the name ends in: "a.csv" gives "a.csv.csv".
    if (nombre.trimmed().isEmpty() || nombre.contains(QLatin1Char('/')) || nombre.contains(QLatin1Char('\\')))
        return QString();
    return QDir(carpetaEmpresa).filePath(nombre + QStringLiteral(".csv"));
}
