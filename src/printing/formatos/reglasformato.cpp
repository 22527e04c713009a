/*
 * Applies the rules shared by reading and saving a format: whether its report record is
 * acceptable, how work on one key is serialized, and how a stored number becomes text. The record
 * check stops at the first broken rule and returns its message, so an empty result means
 * acceptance. The lock belongs to the current transaction and has to be taken inside the unit of
 * work it protects, before the rows are touched.
 */
#include "reglasformato.h"

#include "tiposformato.h"

#include <QLocale>

#include <cmath>
#include <vector>

namespace {

bool valorEnIntervalo(const QVariant &valor, double minimo, double maximo)
{
    // A typed null can convert to 0 successfully, which would pass as a margin; it has to be
    // refused before the conversion.
    if (valor.isNull())
        return false;
    bool ok = false;
    const double v = valor.toDouble(&ok);
    // Both ends are accepted. Text that is not a number fails through ok, and a NaN fails the
    // comparisons.
    return ok && v >= minimo && v <= maximo;
}

} // namespace

QString MotivoRechazoReporte(const QString &documento, const QVariant &ancho, const std::array<QVariant, 4> &margenes,
                             const QString &sentencia)
{
    if (!TipoPorPalabra(documento))
        return QStringLiteral("Reporte: Documento «%1» no es un tipo de documento").arg(documento);
    if (!valorEnIntervalo(ancho, 1, kAnchoReporteMaximo))
        return QStringLiteral("Reporte: ReportWidth %1 está fuera de 1 a %2")
            .arg(ancho.toString())
            .arg(kAnchoReporteMaximo);
    // Same order as the values in margenes; the index pairs them, so changing one order alone
    // would blame the wrong margin.
    static const char *const nombres[] = {"BottomMargin", "LeftMargin", "RightMargin", "TopMargin"};
    for (std::size_t i = 0; i < margenes.size(); ++i) {
        if (!valorEnIntervalo(margenes[i], 0, kMargenMaximo))
            return QStringLiteral("Reporte: %1 %2 está fuera de 0 a %3")
                .arg(QLatin1String(nombres[i]), margenes[i].toString())
                .arg(kMargenMaximo);
    }
    if (!sentencia.contains(QLatin1Char('|')))
        return QStringLiteral("Reporte: la sentencia no tiene «|» entre la de grupo y la de detalles");
    // Exactly 30,000 characters still pass. The English locale writes the limit with its comma, as
    // "30,000".
    if (sentencia.size() > kCaracteresSentencia)
        return QStringLiteral("Reporte: la sentencia pasa de %1 caracteres")
            .arg(QLocale(QLocale::English).toString(kCaracteresSentencia));
    return QString();
}

void BloquearFormato(const BaseDatos &bd, const QString &clave, bool compartido)
{
    if (!bd.esServidor())
        return;
    // The key as the server compares it: without regard to letter case.
    const QString candado = QStringLiteral("formato") + QChar(0x1f) + clave.toLower();
    // The shared and exclusive forms must hash the same text with the same seed, or readers and
    // saves would not block each other. Two keys with an equal hash merely wait for one another.
    // The server frees the lock at commit or rollback, so there is no unlock call.
    Consulta c(bd,
               compartido ? QStringLiteral("select pg_advisory_xact_lock_shared(hashtextextended(?, 0))")
                          : QStringLiteral("select pg_advisory_xact_lock(hashtextextended(?, 0))"),
               Preparacion::PorConexion);
    c << candado;
    c.ejecutar();
}

QString TextoNumero(const QVariant &valor)
{
    if (valor.typeId() == QMetaType::LongLong || valor.typeId() == QMetaType::Int) {
        // Positions and sizes, the most of a format's numbers, share their
        // texts: a format of 1,850 objects holds 7,400 of them.
        static const std::vector<QString> posiciones = [] {
            // Built once, on the first whole number, with an entry for each value from 0 to 32767.
            // Returning an entry shares its text instead of allocating a new one.
            std::vector<QString> v(std::size_t(kPosicionMaxima) + 1);
            for (int i = 0; i <= kPosicionMaxima; ++i)
                v[std::size_t(i)] = QString::number(i);
            return v;
        }();
        const qlonglong n = valor.toLongLong();
        // Negative numbers and larger ones, such as a color of 16777215, fall outside the table
        // and are formatted on each call.
        if (n >= 0 && n <= kPosicionMaxima)
            return posiciones[std::size_t(n)];
        return QString::number(n);
    }
    bool ok = false;
    const double v = valor.toDouble(&ok);
    if (!ok)
        return valor.toString();
    // Below 1e15 a whole double is exact and fits the integer type, so 12.0 becomes "12". Anything
    // else gets up to 15 significant digits, which keeps 8.25 as "8.25" and hides binary rounding
    // tails.
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(qlonglong(v));
    return QString::number(v, 'g', 15);
}
