#include "pasosguardado.h"

#include "common/documentos/numeracion.h"
#include "common/documentos/totales.h"

namespace {

QString pronombre(const QString &documento)
{
    return documento.startsWith(QLatin1String("la ")) ? QStringLiteral("la") : QStringLiteral("lo");
}

// The kind as a sentence starts it.
QString alPrincipio(const QString &documento, const QString &clave)
{
    QString r = documento + QLatin1Char(' ') + clave;
    if (!r.isEmpty())
        r[0] = r[0].toUpper();
    return r;
}

} // namespace

bool MismoMesCompras(const QDate &a, const QDate &b)
{
    return a.year() == b.year() && a.month() == b.month();
}

FolioNuevoCompras TomarFolioCompras(const BaseDatos &bd, const QString &tabla, const QString &serie,
                                    const QString &documento, QString (*clave)(qint32 folio, const QString &serie))
{
    const QString s = serie.isNull() ? QStringLiteral("") : serie;
    FolioNuevoCompras r;
    r.folio = SiguienteNumero(bd, QStringLiteral("folio"), tabla, QStringLiteral("serie"), s);
    r.clave = clave(r.folio, s);
    if (ExisteFolio(bd, tabla, s, r.folio))
        r.repetido = QStringLiteral("Esta serie y folio de ") + documento
                     + QStringLiteral(" ya existe en el sistema\r\r") + r.clave;
    return r;
}

const QStringList &ColumnasCifrasPartidaCompras()
{
    static const QStringList columnas{"cantidad", "precio",   "importe", "dcto", "descuento",
                                      "subtotal", "impuesto", "iva",     "total"};
    return columnas;
}

QVariantList CifrasPartidaCompras(const PartidaCalculada &c)
{
    return {c.cantidad, c.precio, c.importe, c.dcto, c.descuento, c.subtotal, c.impuesto, c.iva, c.total};
}

std::optional<QVariantList> LeerGuardadoBloqueado(const BaseDatos &bd, const QString &tabla,
                                                  const QString &columnaClave, const QString &clave,
                                                  const QStringList &columnas)
{
    Consulta c(bd, bd.traducir(QStringLiteral("select %1 from [%2] where %3 = ? ")
                                   .arg(columnas.join(QLatin1String(", ")), tabla, columnaClave))
                       + bd.bloqueoDeFilas());
    c << clave;
    c.ejecutar();
    if (!c.siguiente())
        return std::nullopt;
    QVariantList valores;
    for (int i = 0; i < columnas.size(); ++i)
        valores << c.valor(i);
    return valores;
}

QString MensajeDocumentoEliminado(const QString &documento, const QString &clave)
{
    return QStringLiteral("No se encuentra ") + documento + QLatin1Char(' ') + clave + QStringLiteral(": otro equipo ")
           + pronombre(documento) + QStringLiteral(" eliminó");
}

QString MensajeDocumentoCambiado(const QString &documento, const QString &clave, const QString &status)
{
    return alPrincipio(documento, clave) + QStringLiteral(" ya no se puede modificar: otro equipo ")
           + pronombre(documento) + QStringLiteral(" cambió a ") + status;
}

QString MensajeDocumentoDadoDeBaja(const QString &documento, const QString &clave)
{
    return alPrincipio(documento, clave) + QStringLiteral(" ya no se puede modificar: otro equipo ")
           + pronombre(documento) + QStringLiteral(" dio de baja");
}
