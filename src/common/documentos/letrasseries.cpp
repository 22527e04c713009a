/*
 * Detects series letters used in both the invoice and the credit-note folio tables, and words the
 * messages about them. One path checks one set of letters against the opposite table and throws on
 * a match; the other gathers the clashes already stored and turns them into one notice. Both only
 * read the database, and both take a null series as empty letters.
 */
#include "common/documentos/letrasseries.h"

#include "platform/db/basedatos.h"
#include "platform/error.h"

#include <QStringList>

#include <map>

namespace {

QString tabla(bool deNotas)
{
    return deNotas ? QStringLiteral("Folios Notas") : QStringLiteral("Folios Facturas");
}

QString nombreLetras(const QString &letras)
{
    return letras.isEmpty() ? QStringLiteral("sin letras") : QStringLiteral("con las letras ") + letras;
}

QString numeros(const QList<qint32> &n)
{
    QStringList r;
    for (const qint32 i : n)
        r << QString::number(i);
    return r.join(QStringLiteral(", "));
}

} // namespace

std::optional<qint32> SerieDeOtroDocumento(const BaseDatos &bd, bool deNotas, const QString &letras)
{
    // `deNotas` names the caller's own table, so the query goes to the opposite one. min() over no
    // rows still answers one row, holding null, and that null is what becomes "none" below.
    const QVariant v = bd.escalar(
        QStringLiteral("select min(numero) from %1 where coalesce(serie, '') = ?")
            .arg(deNotas ? QStringLiteral("[folios facturas]") : QStringLiteral("[folios notas]")),
        {letras});
    if (v.isNull())
        return std::nullopt;
    return qint32(v.toLongLong());
}

QString MensajeLetrasDeOtroDocumento(bool deNotas, const QString &letras, qint32 otra)
{
    return QStringLiteral("La serie %1 ya está registrada en %2 (serie %3): una factura y una nota de crédito con el "
                          "mismo folio compartirían su archivo XML. Use otras letras.")
        .arg(nombreLetras(letras), tabla(!deNotas))
        .arg(otra);
}

void RevisarLetrasDeOtroDocumento(const BaseDatos &bd, bool deNotas, const QString &letras)
{
    if (const std::optional<qint32> otra = SerieDeOtroDocumento(bd, deNotas, letras))
        throw ErrorVeltrano(MensajeLetrasDeOtroDocumento(deNotas, letras, *otra));
}

QList<LetrasCompartidas> SeriesConLetrasCompartidas(const BaseDatos &bd)
{
    std::map<QString, LetrasCompartidas> porLetras;
    // The first column tells the table (0 invoices, 1 credit notes), and ordering by it and the
    // number keeps each list ascending. Invoice series 1 and 4 and credit-note series 2, all with
    // letters A, come as (0, 1), (0, 4), (1, 2) and end in one entry: facturas 1, 4 and notas 2.
    Consulta c(bd, QStringLiteral("select 0, f.numero, coalesce(f.serie, '') from [folios facturas] f where exists "
                                  "(select 1 from [folios notas] n where coalesce(n.serie, '') = coalesce(f.serie, "
                                  "'')) union all select 1, n.numero, coalesce(n.serie, '') from [folios notas] n "
                                  "where exists (select 1 from [folios facturas] f where coalesce(f.serie, '') = "
                                  "coalesce(n.serie, '')) order by 1, 2"));
    c.ejecutar();
    while (c.siguiente()) {
        LetrasCompartidas &l = porLetras[c.valor(2).toString()];
        l.letras = c.valor(2).toString();
        (c.valor(0).toInt() == 0 ? l.facturas : l.notas) << qint32(c.valor(1).toLongLong());
    }
    QList<LetrasCompartidas> r;
    for (const auto &[letras, l] : porLetras)
        r << l;
    return r;
}

QString AvisoLetrasCompartidas(const QList<LetrasCompartidas> &compartidas)
{
    QStringList parrafos;
    for (const LetrasCompartidas &l : compartidas)
        parrafos << QStringLiteral("La serie %1 está registrada en Folios Facturas (%2) y en Folios Notas (%3): sus "
                                   "facturas y sus notas de crédito del mismo folio comparten su archivo XML.")
                        .arg(nombreLetras(l.letras), numeros(l.facturas), numeros(l.notas));
    // Without this return, the closing advice would come back on its own when nothing is shared.
    if (parrafos.isEmpty())
        return {};
    return parrafos.join(QStringLiteral("\r\r"))
           + QStringLiteral("\r\rDé de baja una de las dos series y registre otra con letras distintas.");
}
