/*
 * Writes a document's header row from a list of column and value pairs, as a new row or over a
 * stored one. Both ways pass each column's value through ValorGuardado, so an unfilled text is
 * stored alike by either.
 */
#include "encabezadodocumento.h"

ColumnasDocumento ColumnasClaveCliente(const QString &columnaClave, const QString &clave, const QString &serie,
                                       qint32 folio, qint32 cliente, qint32 agente, qint32 plazo)
{
    return {
        {columnaClave, clave}, {"serie", serie},   {"folio", folio},
        {"cliente", cliente},  {"agente", agente}, {"plazo", plazo},
    };
}

QVariant ValorGuardado(const QVariant &valor)
{
    // Only a null text is replaced; an empty variant has another type and stays as it is. The text
    // is built from "" because QString() would be null again.
    if (valor.typeId() == QMetaType::QString && valor.toString().isNull())
        return QString(QLatin1String(""));
    return valor;
}

QVariantList ValoresGuardados(const QVariantList &valores)
{
    QVariantList r;
    r.reserve(valores.size());
    for (const QVariant &v : valores)
        r << ValorGuardado(v);
    return r;
}

void InsertarEncabezado(const BaseDatos &bd, const QString &tabla, const ColumnasDocumento &columnas)
{
    Registro r(bd, tabla);
    InicializarRegistro(r);
    // The columns come after the initial values so that they win over them.
    for (const auto &[columna, valor] : columnas)
        r.fijar(columna, ValorGuardado(valor));
    r.insertar();
}

void ActualizarEncabezado(const BaseDatos &bd, const QString &tabla, const QString &columnaClave, const QString &clave,
                          const ColumnasDocumento &columnas)
{
    QString sql = QStringLiteral("update ") + tabla + QStringLiteral(" set ");
    QVariantList valores;
    valores.reserve(columnas.size() + 1);
    for (qsizetype i = 0; i < columnas.size(); ++i) {
        sql += (i ? QStringLiteral(", [") : QStringLiteral("[")) + columnas.at(i).first + QStringLiteral("] = ?");
        valores << ValorGuardado(columnas.at(i).second);
    }
    sql += QStringLiteral(" where ") + columnaClave + QStringLiteral(" = ?");
    // The key goes last to match the final mark, after the column values. The list needs at least
    // one column, or the "set" would be empty.
    valores << clave;
    bd.ejecutar(bd.traducir(sql), valores);
}
