/*
 * Runs one bound read and gathers column 0 row by row; no rows give an empty list.
 */
#include "textoslectura.h"

#include "platform/db/basedatos.h"

QStringList TextosDeLectura(const BaseDatos &bd, const QString &sql, const QVariantList &valores)
{
    Consulta c(bd, sql);
    c.enlazar(valores);
    c.ejecutar();
    QStringList textos;
    while (c.siguiente())
        textos << c.valor(0).toString();
    return textos;
}
