/*
 * Builds the monthly tax report in steps that hand their results on. CifrasDeclaradasInforme
 * collects the figures that must replace those of the rows, SentenciaInforme carries them into the
 * grid's statement as an inline table, and LineasInformeSat turns the displayed rows into bytes
 * for EscribirInformeSat. The column order of the statement is a contract: the grid columns follow
 * it, and the line builder and its error messages read fields by position. Both queries bound the
 * month with the same half-open range, so the figures found belong to documents the statement also
 * selects.
 */
#include "informesat.h"

#include "catalogs/herramientas/archivoscsv.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/permisosarchivo.h"
#include "printing/facturas/cifrasimpresion.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

namespace {

using namespace AlineacionRejilla;

// One selection of the union over a document table (alias `f`): its date
// bound on `columnaMes`, its figures from the stated ones where they differ.
QString seleccion(const BaseDatos &bd, const QString &tabla, const QString &clave, const QString &columnaMes,
                  const QString &tipo, bool conCifras)
{
    // bd.sql is given each expression in two SQL dialects. The year stands in when anoaprobacion
    // is blank: a document of 2011 with approval number 123 shows "2011123". A document without an
    // approval number shows nothing, not even the year.
    const QString ano = bd.sql(QStringLiteral("substr(f.fecha, 1, 4)"), QStringLiteral("to_char(f.fecha, 'YYYY')"));
    const QString fecha = bd.sql(QStringLiteral("strftime('%d/%m/%Y %H:%M:%S', f.hora)"),
                                 QStringLiteral("to_char(f.hora, 'DD/MM/YYYY HH24:MI:SS')"));
    // The alias x exists only when the cifras join is added below, so the plain columns must be
    // used otherwise. With the join, coalesce falls back to the row for a document that has no
    // entry.
    const QString total = conCifras ? QStringLiteral("coalesce(x.total, f.total)") : QStringLiteral("f.total");
    const QString iva = conCifras ? QStringLiteral("coalesce(x.iva, f.iva)") : QStringLiteral("f.iva");
    // The table, key, month column and type are pasted into the text, so they must stay constants
    // of this code; the month's bounds and the scheme are bound, in that order. A blank currency
    // counts as MXN, and MXN gets the rate 1 whatever the row holds. The inner join leaves out a
    // document whose customer number has no match.
    return QStringLiteral("select coalesce(nullif(f.receptorrfc, ''), c.rfc) as Rfc, case when f.serie = '0' then '' "
                          "else f.serie end as Serie, f.Folio, case when coalesce(f.noaprobacion, '') = '' then '' "
                          "else coalesce(nullif(f.anoaprobacion, ''), ")
           + ano + QStringLiteral(") || f.noaprobacion end as [No Aprobacion], ") + fecha
           + QStringLiteral(" as Fecha, ") + total + QStringLiteral(" as [Monto Total $], ") + iva
           + QStringLiteral(" as [Iva $], case when f.status = 'BAJA' then 0 else 1 end as Status, '") + tipo
           + QStringLiteral("' as Comprobante, coalesce(nullif(f.moneda, ''), 'MXN') as Moneda, case when "
                            "coalesce(nullif(f.moneda, ''), 'MXN') = 'MXN' then 1 else f.tipocambio end as [Tipo de "
                            "Cambio $] from ")
           + tabla + QStringLiteral(" f inner join clientes c on f.cliente = c.numero ")
           + (conCifras ? QStringLiteral("left join cifras x on x.clave = f.") + clave
                              + QStringLiteral(" and x.tipo = '") + tipo + QStringLiteral("' ")
                        : QString())
           + QStringLiteral("where f.") + columnaMes + QStringLiteral(" >= ? and f.") + columnaMes
           + QStringLiteral(" < ? and upper(f.esquema) = upper(?)");
}

// Reads Serie, Folio and Comprobante at positions 1, 2 and 8 of a grid row. Folio 120 of series A
// becomes "la factura 120-A"; without a series only the folio follows. A short row yields empty
// text here, because value() tolerates a missing position.
QString nombreDocumento(const QStringList &fila)
{
    const QString serie = fila.value(1);
    const QString folio = fila.value(2);
    return (fila.value(8) == QLatin1String("E") ? QStringLiteral("la nota ") : QStringLiteral("la factura "))
           + (serie.isEmpty() ? folio : folio + QLatin1Char('-') + serie);
}

} // namespace

// Both outputs are written only on success, so a caller's variables keep their contents when this
// returns false.
bool LeerCifrasXml(const QString &archivo, double *total, double *iva)
{
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader x(&f);
    // Depth tells the document's own Impuestos, a direct child of the root, from the elements of
    // the same name nested deeper, for example inside a line of the invoice. Names are compared
    // without their namespace prefix.
    int profundidad = 0;
    bool hayTotal = false;
    double t = 0;
    double i = 0;
    while (!x.atEnd()) {
        const QXmlStreamReader::TokenType token = x.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++profundidad;
            const QXmlStreamAttributes a = x.attributes();
            if (profundidad == 1 && x.name() == QLatin1String("Comprobante")) {
                // A missing or unreadable total leaves hayTotal false and makes the whole reading
                // fail.
                t = a.value(QLatin1String("total")).toString().toDouble(&hayTotal);
            } else if (profundidad == 2 && x.name() == QLatin1String("Impuestos")) {
                // Unlike the total, the tax may be absent: the conversion then gives 0, which is
                // accepted.
                i = a.value(QLatin1String("totalImpuestosTrasladados")).toString().toDouble();
            }
        } else if (token == QXmlStreamReader::EndElement) {
            // The reader also reports an end for a self-closing element, so the depth stays
            // balanced.
            --profundidad;
        }
    }
    // A parse error also ends the loop, since atEnd() turns true on it. A file cut off after its
    // root element is therefore refused even though its total was already read.
    if (x.hasError() || !hayTotal)
        return false;
    *total = t;
    *iva = i;
    return true;
}

QList<CifraDeclarada> CifrasDeclaradasInforme(const BaseDatos &bd, const FiltroInforme &filtro,
                                              const QString &carpetaXml)
{
    // The day is dropped: 15 March gives the range from 1 March up to, but not including, 1 April.
    // The open upper end keeps documents issued late on the last day.
    const QDate inicio(filtro.mes.year(), filtro.mes.month(), 1);
    QList<CifraDeclarada> r;
    // What differs between the two queries; the loop below reads both results by the same column
    // positions.
    struct Tabla
    {
        QString sql;
        QString columnaMes;
        QString tipo;
        DocumentoImpreso documento;
    };
    const QString retenciones = QStringLiteral("f.[retencion isr $], f.[retencion iva $], f.[retencion ced $]");
    // The month columns and the types "I" and "E" must match those SentenciaInforme passes to
    // seleccion. Otherwise an entry would find no row to join, or a document of the month would be
    // missed here.
    const QList<Tabla> tablas{
        {QStringLiteral("select f.factura, f.moneda, f.tipocambio, f.status, upper(f.esquema), ") + retenciones
             + QStringLiteral(" from facturas f"),
         QStringLiteral("hora"), QStringLiteral("I"), DocumentoImpreso::Factura},
        {QStringLiteral("select f.nota, f.moneda, f.tipocambio, f.status, upper(f.esquema), 0, 0, 0 from [notas "
                        "cliente] f"),
         QStringLiteral("fecha"), QStringLiteral("E"), DocumentoImpreso::Nota}};
    for (const Tabla &t : tablas) {
        // Selects live documents in a foreign currency, and cancelled ones of the CFD and CFDI
        // schemes whatever their currency. A cancelled document of another scheme is not picked,
        // so the report shows its row's figures.
        Consulta c(bd, t.sql + QStringLiteral(" inner join clientes c on f.cliente = c.numero where f.") + t.columnaMes
                           + QStringLiteral(" >= ? and f.") + t.columnaMes
                           + QStringLiteral(" < ? and upper(f.esquema) = upper(?) and ((coalesce(f.moneda, '') not in "
                                            "('', 'MXN') and f.status <> 'BAJA') or (f.status = 'BAJA' and "
                                            "upper(f.esquema) in ('CFD', 'CFDI')))"));
        c << inicio << inicio.addMonths(1) << filtro.esquema;
        c.ejecutar();
        while (c.siguiente()) {
            CifraDeclarada d;
            d.clave = c.valor(0).toString();
            d.tipo = t.tipo;
            // Cancellation is tested before the currency matters, so a cancelled foreign invoice
            // takes its figures from the file and is not recalculated.
            if (c.valor(3).toString() == QLatin1String("BAJA")) {
                // Skipping adds no entry, which makes the statement's coalesce fall back to the
                // row. This covers a missing file, a damaged one and one without a readable total
                // alike.
                if (!LeerCifrasXml(carpetaXml + QLatin1Char('/') + d.clave + QStringLiteral(".xml"), &d.total, &d.iva))
                    continue;
                // "nan" and "inf" read as numbers: a file that states them
                // states no figure the report could declare.
                if (!std::isfinite(d.total) || !std::isfinite(d.iva))
                    throw ErrorVeltrano(QStringLiteral("El archivo XML de %1 %2 declara un total o un IVA que no es "
                                                       "un número")
                                            .arg(t.tipo == QLatin1String("E") ? QStringLiteral("la nota")
                                                                              : QStringLiteral("la factura"),
                                                 d.clave));
            } else {
                // Columns 5 to 7 are the three retentions of an invoice; the note query selects
                // literal zeros there so that this reading serves both.
                const std::array<double, 3> ret{c.valor(5).toDouble(), c.valor(6).toDouble(), c.valor(7).toDouble()};
                const CifrasMoneda m = CifrasDocumentoImpreso(bd, t.documento, d.clave, c.valor(1).toString(),
                                                              c.valor(2).toDouble(), ret);
                d.total = m.cifra(m.total);
                d.iva = m.cifra(m.iva);
            }
            r << d;
        }
    }
    return r;
}

SentenciaVentas SentenciaInforme(const BaseDatos &bd, const FiltroInforme &filtro, const QList<CifraDeclarada> &cifras)
{
    const QDate inicio(filtro.mes.year(), filtro.mes.month(), 1);
    SentenciaVentas s;
    const bool conCifras = !cifras.isEmpty();
    if (conCifras) {
        // One row of the inline table. The casts give the placeholders definite types, which a
        // bare values list lacks, so that the key compares as text and the figures can share a
        // coalesce with the numeric columns.
        const QString fila = bd.sql(QStringLiteral("(?, ?, cast(? as real), cast(? as real))"),
                                    QStringLiteral("(cast(? as varchar), cast(? as varchar), cast(? as double "
                                                   "precision), cast(? as double precision))"));
        QStringList filas;
        // Each entry adds one group of placeholders and its four values together, in the order
        // clave, tipo, total, iva. Changing one side without the other would shift every later
        // parameter.
        for (const CifraDeclarada &c : cifras) {
            filas << fila;
            s.valores << c.clave << c.tipo << c.total << c.iva;
        }
        // The with clause must open the statement, where one copy serves both selections. It is
        // left out when there are no entries, because an empty values list is not valid SQL.
        s.sql = QStringLiteral("with cifras (clave, tipo, total, iva) as (values ") + filas.join(QStringLiteral(", "))
                + QStringLiteral(") ");
    }
    // The sort applies to the whole union and uses position 5, the Fecha text. Within one month,
    // "dd/mm/yyyy hh:mm:ss" sorts as text in the order of time.
    s.sql += seleccion(bd, QStringLiteral("facturas"), QStringLiteral("factura"), QStringLiteral("hora"),
                       QStringLiteral("I"), conCifras)
             + QStringLiteral(" union all ")
             + seleccion(bd, QStringLiteral("[notas cliente]"), QStringLiteral("nota"), QStringLiteral("fecha"),
                         QStringLiteral("E"), conCifras)
             + QStringLiteral(" order by 5");
    // Each selection has its own three placeholders, and they come after those of the inline
    // table. Two entries therefore make 8 + 6 = 14 values.
    for (int i = 0; i < 2; ++i)
        s.valores << inicio << inicio.addMonths(1) << filtro.esquema;
    return s;
}

// The names repeat the aliases of the statement, in its order. The amounts are shown with
// thousands separators, which LineasInformeSat has to undo.
QList<ColumnaRejillaVentas> ColumnasInforme()
{
    const QString importe = QStringLiteral("#,##0.00");
    return {{QStringLiteral("Rfc"), Centro, 2100},
            {QStringLiteral("Serie"), Centro, 1200},
            {QStringLiteral("Folio"), Centro, 1200},
            {QStringLiteral("No Aprobacion"), Centro, 1500},
            {QStringLiteral("Fecha"), Centro, 2200},
            {QStringLiteral("Monto Total $"), Derecha, 1800, importe},
            {QStringLiteral("Iva $"), Derecha, 1500, importe},
            {QStringLiteral("Status"), Centro, 1200},
            {QStringLiteral("Comprobante"), Centro, 1500},
            {QStringLiteral("Moneda"), Centro, 1200},
            {QStringLiteral("Tipo de Cambio $"), Derecha, 1600, importe}};
}

QByteArray LineasInformeSat(const QList<QStringList> &filas)
{
    // These are the first nine grid columns, and the list's length sets how many go into a line,
    // so currency and exchange rate stay out. The names serve only the error messages.
    static const QStringList kCampos{
        QStringLiteral("Rfc"),           QStringLiteral("Serie"),  QStringLiteral("Folio"),
        QStringLiteral("No Aprobacion"), QStringLiteral("Fecha"),  QStringLiteral("Monto Total $"),
        QStringLiteral("Iva $"),         QStringLiteral("Status"), QStringLiteral("Comprobante")};
    const QByteArray finDeLinea("\r\n");
    QByteArray r;
    for (const QStringList &fila : filas) {
        for (int c = 0; c < kCampos.size(); ++c) {
            QString campo = fila.value(c);
            // Amounts arrive as displayed: "1,234.50" is read back as a number and written as
            // "1234.50".
            if (c == 5 || c == 6)
                campo = FormatoNumero(ValorNumerico(campo), QStringLiteral("0.00"), false);
            // A "|" or a line break would shift the fields of the line or
            // split it in two for whoever reads the file.
            const qsizetype rompe = std::distance(
                campo.cbegin(), std::find_if(campo.cbegin(), campo.cend(), [](QChar ch) {
                    return ch == QLatin1Char('|') || ch.unicode() < 0x20 || ch.unicode() == 0x7F;
                }));
            // When nothing offends, the search ends at cend() and rompe equals the length. The
            // test refuses every control character, so a tab is rejected as well as a line break.
            if (rompe < campo.size())
                throw ErrorVeltrano(
                    QStringLiteral("El informe no se creó: el campo %1 de %2 tiene %3, que rompe la línea del informe")
                        .arg(kCampos.at(c), nombreDocumento(fila),
                             campo.at(rompe) == QLatin1Char('|') ? QStringLiteral("el separador \"|\"")
                                                                 : QStringLiteral("un salto de línea o un carácter "
                                                                                  "de control")));
            // On failure the conversion leaves here the position of the character it could not
            // encode, which the message quotes.
            qsizetype falta = 0;
            const std::optional<QByteArray> bytes = TextoCp1252Estricto(campo, &falta);
            if (!bytes)
                throw ErrorVeltrano(QStringLiteral("El informe no se creó: el campo %1 de %2 tiene el carácter \"%3\", "
                                                   "que la página de códigos Windows-1252 no tiene")
                                        .arg(kCampos.at(c), nombreDocumento(fila), campo.mid(falta, 1)));
            r += '|';
            r += *bytes;
        }
        // The first sign closes the ninth field and the other three leave empty fields after it,
        // so an invoice line ends in "|1|I||||".
        r += "||||";
        r += finDeLinea;
    }
    return r.isEmpty() ? finDeLinea : r;
}

void EscribirInformeSat(const QString &ruta, const QByteArray &contenido)
{
    QSaveFile archivo(ruta);
    // The order matters: the file is protected while still empty, then filled, and only commit()
    // puts it in the place of the old one. Any failure, a short write included, stops the chain
    // before the replacement, and QSaveFile discards its temporary file.
    if (!archivo.open(QIODevice::WriteOnly) || !ProtegerArchivoAbierto(archivo, ruta)
        || archivo.write(contenido) != contenido.size() || !archivo.commit())
        throw ErrorVeltrano(QStringLiteral("No se pudo escribir el archivo %1: %2").arg(ruta, archivo.errorString()));
}

// March 2012 gives the RFC between "/1" and "032012.txt"; the month always has two digits. The
// folder is expected without a closing slash.
QString RutaInforme(const QString &carpetaBak, const QString &rfc, const QDate &mes)
{
    return carpetaBak + QStringLiteral("/1") + rfc + mes.toString(QStringLiteral("MMyyyy")) + QStringLiteral(".txt");
}

QString TituloInforme(const QDate &mes)
{
    return QStringLiteral("INFORME MENSUAL SAT AL MES DE ")
           + (NombreMes(mes.month()) + QLatin1Char(' ') + QString::number(mes.year())).toUpper();
}
