/*
 * Gives the payment routines the table, column and message words of one side, and builds the text
 * key that identifies a payment.
 */
#include "ladopago.h"

const TablasPago &Tablas(LadoPago lado)
{
    // The values follow the field order of TablasPago by position, so a field added there needs
    // its value at the same place in both sets.
    static const TablasPago clientes{QStringLiteral("cxc"),        QStringLiteral("[cxc detalles]"),
                                     QStringLiteral("facturas"),   QStringLiteral("factura"),
                                     QStringLiteral("cliente"),    QStringLiteral("clientes"),
                                     QStringLiteral("POR COBRAR"), QStringLiteral("factura"),
                                     QStringLiteral("FrmCxC"),     QStringLiteral("CxC")};
    static const TablasPago proveedores{QStringLiteral("cxp"),       QStringLiteral("[cxp detalles]"),
                                        QStringLiteral("compras"),   QStringLiteral("compra"),
                                        QStringLiteral("proveedor"), QStringLiteral("proveedores"),
                                        QStringLiteral("POR PAGAR"), QStringLiteral("compra"),
                                        QStringLiteral("FrmCxP"),    QStringLiteral("CxP")};
    return lado == LadoPago::Clientes ? clientes : proveedores;
}

QString ClavePago(qint32 folio, const QString &serie)
{
    // Folio 125 of series A gives 125-A.
    return QString::number(folio) + QLatin1Char('-') + serie;
}
