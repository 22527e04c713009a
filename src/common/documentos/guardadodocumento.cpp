/*
 * Supports the two ways a document is saved. An add goes through TomarFolio, whose FolioNuevo
 * carries one series, folio and key on to FolioRepetido and ColumnasFolio, so the check and the
 * stored header agree. An edit goes through ReleerEditable or ReleerSinTimbrar, which share one
 * routine and differ in how they read a status from the row and judge it. Nothing is kept between
 * calls, and the row locks protect a save only while the caller's unit of work stays open.
 */
#include "guardadodocumento.h"

#include "numeracion.h"

#include "common/texto/texto.h"

namespace {

// The trailing space makes this a test for the article itself, not for a word that begins with
// those letters. Whatever does not start with "la " gets "lo".
QString pronombreDocumento(const QString &documento)
{
    return documento.startsWith(QLatin1String("la ")) ? QStringLiteral("la") : QStringLiteral("lo");
}

// The kind as a sentence starts it.
QString documentoAlPrincipio(const QString &documento, const QString &clave)
{
    QString r = documento + QLatin1Char(' ') + clave;
    if (!r.isEmpty())
        r[0] = r[0].toUpper();
    return r;
}

// The status of a row read again: its first column, cleaned.
QString statusGuardado(const QVariantList &fila)
{
    // Callers must list the status column first, since the position alone identifies it.
    return LimpiarTexto(fila.at(0));
}

// An edit's stored row read again and locked, while `editable` takes the
// status `estado` reads of it; otherwise nothing, with the words of the row
// gone or changed.
std::optional<QVariantList> releer(const BaseDatos &bd, const QString &tabla, const QString &columnaClave,
                                   const QString &clave, const QStringList &columnas, const QString &documento,
                                   const std::function<QString(const QVariantList &fila)> &estado,
                                   const std::function<bool(const QString &status)> &editable, QString &rechazo)
{
    // The lock comes with the read, before the status is judged; otherwise another workstation
    // could change the row between the test and the write. `rechazo` is set only on the two
    // refusals and keeps its earlier content on success.
    std::optional<QVariantList> fila = LeerGuardadoBloqueado(bd, tabla, columnaClave, clave, columnas);
    if (!fila) {
        rechazo = MensajeDocumentoEliminado(documento, clave);
        return std::nullopt;
    }
    // The same derived status feeds both the test and the message, so a refusal names exactly the
    // value that was turned down.
    const QString status = estado(*fila);
    if (!editable(status)) {
        rechazo = MensajeDocumentoCambiado(documento, clave, status);
        return std::nullopt;
    }
    return fila;
}

} // namespace

bool MismoMes(const QDate &a, const QDate &b)
{
    // January 2024 and January 2025 differ because the year counts too. Two invalid dates compare
    // as equal, since QDate gives year 0 and month 0 for both.
    return a.year() == b.year() && a.month() == b.month();
}

FolioNuevo TomarFolio(const BaseDatos &bd, const QString &tabla, const QString &serie,
                      QString (*clave)(qint32 folio, const QString &serie))
{
    // The series is settled first because the folio lookup and the key both use it. A null text
    // may be bound as SQL NULL, which no equality comparison matches, whereas an empty text can
    // match stored rows. The key comes last, as it needs the folio.
    FolioNuevo r;
    r.serie = serie.isNull() ? QStringLiteral("") : serie;
    r.folio = SiguienteNumero(bd, QStringLiteral("folio"), tabla, QStringLiteral("serie"), r.serie);
    r.clave = clave(r.folio, r.serie);
    return r;
}

QString FolioRepetido(const BaseDatos &bd, const QString &tabla, const FolioNuevo &f, const QString &documento)
{
    // A free folio gives an empty text, which TomarFolioUnico reads as permission to go on.
    if (!ExisteFolio(bd, tabla, f.serie, f.folio))
        return QString();
    return QStringLiteral("Esta serie y folio de ") + documento + QStringLiteral(" ya existe en el sistema\r\r")
           + f.clave;
}

ColumnasDocumento ColumnasFolio(const QString &columnaClave, const FolioNuevo &f)
{
    return {{columnaClave, f.clave}, {"serie", f.serie}, {"folio", f.folio}};
}

std::optional<QVariantList> LeerGuardadoBloqueado(const BaseDatos &bd, const QString &tabla,
                                                  const QString &columnaClave, const QString &clave,
                                                  const QStringList &columnas)
{
    // Table and column names are spliced into the statement, so they must be fixed by the calling
    // code; only the key is bound. The lock clause is appended after the translation, and the
    // space after the question mark keeps the two apart.
    Consulta c(bd, bd.traducir(QStringLiteral("select %1 from [%2] where %3 = ? ")
                                   .arg(columnas.join(QLatin1String(", ")), tabla, columnaClave))
                       + bd.bloqueoDeFilas());
    if (!c.primeraFila({clave}))
        return std::nullopt;
    // Values come back in the order of `columnas`, which is what lets callers pick them by
    // position.
    return c.filaActual(int(columnas.size()));
}

std::optional<QVariantList> ReleerEditable(const BaseDatos &bd, const QString &tabla, const QString &columnaClave,
                                           const QString &clave, const QStringList &columnas, const QString &documento,
                                           const std::function<bool(const QString &status)> &editable, QString &rechazo)
{
    return releer(bd, tabla, columnaClave, clave, columnas, documento, statusGuardado, editable, rechazo);
}

std::optional<QVariantList> ReleerSinTimbrar(const BaseDatos &bd, const QString &tabla, const QString &columnaClave,
                                             const QString &clave, const QStringList &columnas,
                                             const QString &documento, QStringView editable, QString &rechazo)
{
    // The stamp outranks the stored status: a row with a stamp id reads as "TIMBRADA" whatever its
    // first column says. `editable` is a view that does not own its characters; capturing it is
    // sound because the test runs before this call returns.
    return releer(
        bd, tabla, columnaClave, clave, columnas, documento,
        [](const QVariantList &fila) {
            return LimpiarTexto(fila.at(1)).isEmpty() ? statusGuardado(fila) : QStringLiteral("TIMBRADA");
        },
        [editable](const QString &status) { return status == editable; }, rechazo);
}

QString MensajeDocumentoEliminado(const QString &documento, const QString &clave)
{
    return QStringLiteral("No se encuentra ") + documento + QLatin1Char(' ') + clave + QStringLiteral(": otro equipo ")
           + pronombreDocumento(documento) + QStringLiteral(" eliminó");
}

QString MensajeDocumentoCambiado(const QString &documento, const QString &clave, const QString &status)
{
    return documentoAlPrincipio(documento, clave) + QStringLiteral(" ya no se puede modificar: otro equipo ")
           + pronombreDocumento(documento) + QStringLiteral(" cambió a ") + status;
}

QString MensajeDocumentoDadoDeBaja(const QString &documento, const QString &clave)
{
    return documentoAlPrincipio(documento, clave) + QStringLiteral(" ya no se puede modificar: otro equipo ")
           + pronombreDocumento(documento) + QStringLiteral(" dio de baja");
}
