/*
 * Builds complete rows out of the few values a test names, guided by the schema's integrity rules.
 * Generated values go in first and the caller's are written over them, then the record is
 * inserted; the batch form runs the same path for each row.
 */
#include "filaprueba.h"

#include "platform/error.h"
#include "platform/esquema/esquema.h"

#include <QDateTime>
#include <QRegularExpression>

void InsertarFilaValida(const BaseDatos &bd, const QString &tabla, const QVariantMap &valores)
{
    const TablaEsquema *t = Esquema::delPrograma().tabla(tabla);
    if (!t)
        throw ErrorVeltrano(QStringLiteral("No existe la tabla: ") + tabla);
    Registro r(bd, tabla);
    InicializarRegistro(r);
    for (const ColumnaEsquema &c : t->columnas) {
        const ReglaColumna regla = ReglasIntegridad(t->nombre, c);
        // Columns that may be missing, accept empty text and have no validation keep what
        // InicializarRegistro left in them.
        if (!regla.requerido && regla.longitudCero && regla.validacion.isEmpty())
            continue;
        QVariant v;
        switch (c.tipo) {
        case TipoColumna::Texto:
        case TipoColumna::Memo: {
            static const QRegularExpression primero(QStringLiteral("'([^']*)'"));
            // The first quoted word is taken, so a rule such as in ('ALTA','BAJA') yields ALTA;
            // without quotes the value is "X".
            const auto m = primero.match(regla.validacion.isEmpty() ? regla.defecto : regla.validacion);
            v = m.hasMatch() ? m.captured(1) : QStringLiteral("X");
            break;
        }
        case TipoColumna::Fecha:
            v = QDateTime::currentDateTime();
            break;
        default:
            v = 1;
        }
        r.fijar(c.nombre, v);
    }
    for (auto it = valores.begin(); it != valores.end(); ++it)
        r.fijar(it.key(), it.value());
    r.insertar();
}

QVariantMap FilaDe(const QString &tabla, QVariantMap valores)
{
    valores.insert(QStringLiteral("_tabla"), tabla);
    return valores;
}

void InsertarFilasValidas(const BaseDatos &bd, const QVariantList &filas)
{
    for (const QVariant &f : filas) {
        QVariantMap valores = f.toMap();
        // Taking "_tabla" out matters because every key left in the map is set as a column.
        InsertarFilaValida(bd, valores.take(QStringLiteral("_tabla")).toString(), valores);
    }
}
