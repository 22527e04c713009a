#include "sales/addendas/filaaddenda.h"

void BloquearFacturaAddenda(const BaseDatos &bd, const QString &factura)
{
    // Compiled once per connection, as the update below: on the server a
    // capture's save is then a round trip per statement.
    Consulta bloqueo(bd, QStringLiteral("select factura from facturas where factura = ? ") + bd.bloqueoDeFilas(),
                     Preparacion::PorConexion);
    bloqueo << factura;
    bloqueo.ejecutar();
}

void EscribirFilaAddenda(const BaseDatos &bd, const QString &tabla, const QString &factura, const QStringList &columnas,
                         const QVariantList &valores)
{
    // The table and column names are the caller's constants; only values are bound.
    Consulta actualizar(
        bd,
        QStringLiteral("update [%1] set %2 = ? where factura = ?").arg(tabla, columnas.join(QStringLiteral(" = ?, "))),
        Preparacion::PorConexion);
    actualizar.enlazar(valores);
    actualizar << factura;
    actualizar.ejecutar();
    if (actualizar.filasAfectadas() > 0)
        return;
    Registro r(bd, tabla);
    InicializarRegistro(r);
    r.fijar(QStringLiteral("factura"), factura);
    for (int i = 0; i < columnas.size(); ++i)
        r.fijar(columnas.at(i), valores.at(i));
    r.insertar();
}
