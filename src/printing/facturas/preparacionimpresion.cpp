/*
 * Answers from the database what must be known before an invoice or a credit note is laid out:
 * whether it exists and may print, its QR text, its series' settings and the work file of its
 * series image. One code path serves both documents, with table and column names picked from a
 * fixed pair of records. The check comes first, since the series number it finds is the key for
 * the settings and the image. Nothing of a document is kept between calls but the image file on
 * disk, which later calls reuse.
 */
#include "printing/facturas/preparacionimpresion.h"

#include "printing/facturas/cifrasimpresion.h"

#include "catalogs/series/certificadosserie.h"
#include "common/texto/texto.h"
#include "platform/error.h"
#include "platform/permisosarchivo.h"
#include "platform/redondeo.h"

#include <QSaveFile>

namespace {

// The names go into the SQL text itself, where a value cannot be bound, so they must stay
// constants of the program; document keys and series numbers are bound with "?".
struct TablasImpresion
{
    const char *tabla;   // as written in statements
    const char *clave;   // key column
    const char *serie;   // series number column
    const char *folios;  // the series table
    const char *resumen; // the summary table
    int documentoCbb;    // `Documento` of its `cbb` row
    char sufijo;         // of the series image's work file
    QStringView rechazo;
};

const TablasImpresion &tablas(DocumentoImpreso documento)
{
    static const TablasImpresion factura{"facturas",           "factura", "ingreso", "[folios facturas]",
                                         "[facturas resumen]", 0,         'i',       kMensajeTimbrarFactura};
    static const TablasImpresion nota{"[notas cliente]",         "nota", "egreso", "[folios notas]",
                                      "[notas cliente resumen]", 1,      'e',      kMensajeTimbrarNota};
    return documento == DocumentoImpreso::Factura ? factura : nota;
}

QString texto(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// A 12-character RFC comes out with 13, a 13-character one is unchanged and a null gives the empty
// text.
QString rfcQr(const QVariant &v)
{
    const QString rfc = texto(v);
    return rfc.size() == 12 ? QLatin1Char('X') + rfc : rfc;
}

// A position as the layouts take it: the stored whole number in its range,
// else 0.
qint16 posicion(const QVariant &v, int maximo)
{
    const double n = v.isNull() ? 0 : ValorNumerico(v);
    // The range is tested before the narrowing to qint16, so a huge stored value cannot wrap into
    // a valid position: with a maximum of 2, a stored 2 stays 2 while 3, -1 or 70000 give 0.
    const double entero = std::isfinite(n) ? redondeo::enteroMitadPar(n) : 0;
    return entero >= 0 && entero <= maximo ? qint16(entero) : qint16(0);
}

bool existe(const BaseDatos &bd, const QString &sql, const QVariantList &valores)
{
    // A null scalar counts as no row, so a statement passed here must select a column that cannot
    // be null in a row it matches; the callers below select the key they compare.
    return !bd.escalar(sql, valores).isNull();
}

} // namespace

QString TextoQrCfdi(const QVariant &emisorRfc, const QVariant &receptorRfc, const QVariant &total, const QVariant &uuid)
{
    const double monto = total.isNull() ? 0 : ValorNumerico(total);
    QString tt = QString::number(Round(monto, 6), 'f', 6);
    // 1234.5 arrives as "1234.500000" with its point at position 4, so six zeros go in front:
    // "0000001234.500000". The sign comes off first and goes back last, or the zeros would land
    // before it: -12.5 gives "-0000000012.500000". Ten or more integer digits get no padding and
    // are not cut.
    const bool negativo = tt.startsWith(QLatin1Char('-'));
    if (negativo)
        tt.remove(0, 1);
    const qsizetype punto = tt.indexOf(QLatin1Char('.'));
    if (punto < 10)
        tt.prepend(QString(10 - punto, QLatin1Char('0')));
    if (negativo)
        tt.prepend(QLatin1Char('-'));
    return QStringLiteral("?re=") + rfcQr(emisorRfc) + QStringLiteral("&rr=") + rfcQr(receptorRfc)
           + QStringLiteral("&tt=") + tt + QStringLiteral("&id=") + texto(uuid);
}

RevisionImpresion ChecarDocumento(const BaseDatos &bd, DocumentoImpreso documento, const QString &clave)
{
    const TablasImpresion &t = tablas(documento);
    // Either document fills the same twelve columns, a credit note with '' and zeros where only an
    // invoice has a column, so the positions 0 to 11 read below hold for both.
    const bool factura = documento == DocumentoImpreso::Factura;
    // The QR's total is the one the file states, in the document's
    // currency: its lines converted by the rate and, on an invoice, less its
    // retentions.
    Consulta q(bd, QStringLiteral("select esquema, %1, emisorrfc, receptorrfc, moneda, uuid, %2, status, tipocambio, "
                                  "%3 from %4 where %5 = ?")
                       .arg(factura ? QStringLiteral("depto") : QStringLiteral("'' as depto"), QLatin1String(t.serie),
                            factura ? QStringLiteral("[retencion isr $], [retencion iva $], [retencion ced $]")
                                    : QStringLiteral("0, 0, 0"),
                            QLatin1String(t.tabla), QLatin1String(t.clave)));
    q << clave;
    q.ejecutar();
    RevisionImpresion r;
    if (!q.siguiente())
        return r;
    r.existe = true;
    r.esquema = texto(q.valor(0)).toUpper();
    r.depto = texto(q.valor(1)).toUpper();
    // The "0" in front gives a missing series number digits to read, so it counts as 0, and "12"
    // read as "012" is still 12. The magnitude is tested before the cast because converting a
    // double outside the range of qint32 is undefined.
    const double serie = ValorNumerico(QVariant(QLatin1Char('0') + texto(q.valor(6))));
    r.numeroSerie = std::isfinite(serie) && std::fabs(serie) < 2147483647.0 ? qint32(redondeo::enteroMitadPar(serie))
                                                                            : 0;
    if (r.esquema == QLatin1String("CFDI")) {
        const auto numero = [&q](int i) { return q.valor(i).isNull() ? 0.0 : ValorNumerico(q.valor(i)); };
        // A document whose figures cannot be stated (a foreign currency
        // without a rate) has no QR text: its print refuses it when it reads
        // its figures, with that one message.
        try {
            const CifrasMoneda cifras = CifrasDocumentoImpreso(bd, documento, clave, texto(q.valor(4)), numero(8),
                                                               {numero(9), numero(10), numero(11)});
            r.textoQr = TextoQrCfdi(q.valor(2), q.valor(3), cifras.cifra(cifras.total), q.valor(5));
        } catch (const ErrorVeltrano &) {
            r.textoQr.clear();
        }
        // Decided apart from the QR text: an unstamped CFDI can carry both a QR text and a
        // refusal, so callers must look at rechazo before they use textoQr.
        if (texto(q.valor(5)).isEmpty() && texto(q.valor(7)) != QLatin1String("BAJA"))
            r.rechazo = t.rechazo.toString();
    }
    return r;
}

std::optional<ImpresionFolio> CargarImpresionFolio(const BaseDatos &bd, DocumentoImpreso documento, qint32 numeroSerie)
{
    Consulta q(bd, QStringLiteral("select domicilio, leyenda1, leyenda2, leyenda3, imprimirlogotipo, "
                                  "ubicarlogotipo, alinearempresa, alinearlogotipo from %1 "
                                  "where numero = ?")
                       .arg(QLatin1String(tablas(documento).folios)));
    // A series without a row is told apart from a row of empty values because the print driver
    // looks for a CBB image only when a row was found.
    if (!q.primeraFila({numeroSerie}))
        return std::nullopt;
    ImpresionFolio f;
    f.Domicilio = texto(q.valor(0));
    f.Leyenda1 = texto(q.valor(1));
    f.Leyenda2 = texto(q.valor(2));
    f.Leyenda3 = texto(q.valor(3));
    f.ImprimirLogotipo = texto(q.valor(4)) == QLatin1String("S");
    f.UbicarLogoTipo = posicion(q.valor(5), 1);
    f.AlinearEmpresa = posicion(q.valor(6), 2);
    f.AlinearLogotipo = posicion(q.valor(7), 8);
    return f;
}

QString RutaImagenCbb(const Carpetas &carpetas, DocumentoImpreso documento, qint32 numeroSerie)
{
    // The suffix keeps the two numberings apart: invoice series 5 uses "cbb5i.tmp" and credit-note
    // series 5 "cbb5e.tmp" in the same folder.
    return carpetas.Tmp + QStringLiteral("/cbb") + QString::number(numeroSerie) + QLatin1Char(tablas(documento).sufijo)
           + QStringLiteral(".tmp");
}

QString ExtraerImagenCbb(const BaseDatos &bd, const Carpetas &carpetas, DocumentoImpreso documento, qint32 numeroSerie)
{
    // Never into the process's current folder.
    if (!QFileInfo(carpetas.Tmp).isAbsolute())
        return QString();
    const QString ruta = RutaImagenCbb(carpetas, documento, numeroSerie);
    if (QFileInfo::exists(ruta))
        return ruta;
    const std::optional<QByteArray> imagen = LeerCbb(bd, tablas(documento).documentoCbb, numeroSerie);
    if (!imagen)
        return QString();
    // QSaveFile writes beside the target and renames on commit, so a step that fails leaves no
    // partial image under this name; the existence test above would otherwise take it as good on
    // the next print. The file is protected before its first byte is written.
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly) || !ProtegerArchivoAbierto(archivo, ruta)
        || archivo.write(*imagen) != imagen->size() || !archivo.commit())
        throw ErrorVeltrano(QStringLiteral("No se pudo escribir la imagen de la serie ") + ruta);
    return ruta;
}

bool TieneResumen(const BaseDatos &bd, const QString &factura)
{
    return existe(bd, QStringLiteral("select factura from [facturas resumen] where factura = ?"), {factura});
}

bool TieneResumenNota(const BaseDatos &bd, const QString &nota)
{
    return existe(bd, QStringLiteral("select nota from [notas cliente resumen] where nota = ?"), {nota});
}

// Searches for a single line that breaks the rule. A line with a null remision is one, since null
// equals nothing; an invoice without lines has none and answers true.
bool LineasDeRemisiones(const BaseDatos &bd, const QString &factura)
{
    return !existe(bd,
                   QStringLiteral("select d.factura from [facturas detalles] d where d.factura = ? and not exists "
                                  "(select r.remision from remisiones r where r.remision = d.remision)"),
                   {factura});
}
