#pragma once

#include "platform/db/basedatos.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

// The header row of a document as its save writes it: the columns by name
// with their values, in the table's order, and the two ways they reach the
// table (a new row, or the stored row rewritten).
using ColumnasDocumento = QList<std::pair<QString, QVariant>>;

// The key column under its table's name and the parts every customer
// document's header stores after it: series, folio, customer, agent, term.
ColumnasDocumento ColumnasClaveCliente(const QString &columnaClave, const QString &clave, const QString &serie,
                                       qint32 folio, qint32 cliente, qint32 agente, qint32 plazo);

// The customer's order and delivery columns of an invoice or a delivery
// note, from any record with the fields of those names.
template<class Documento>
ColumnasDocumento ColumnasEntrega(const Documento &d)
{
    return {
        {"orden de compra", d.OrdenDeCompra},
        {"solicitado por", d.SolicitadoPor},
        {"referencia", d.Referencia},
        {"enviar a", d.EnviarA},
        {"metodo", d.Metodo},
    };
}

// A text the window never filled is stored empty, as a new row's texts start;
// any other value as it is.
QVariant ValorGuardado(const QVariant &valor);
QVariantList ValoresGuardados(const QVariantList &valores);

// A new row of `tabla`: the first values of a new row (InicializarRegistro),
// then the columns, each as ValorGuardado gives it.
void InsertarEncabezado(const BaseDatos &bd, const QString &tabla, const ColumnasDocumento &columnas);

// The stored row whose `columnaClave` is `clave` rewritten with the columns
// (each as ValorGuardado gives it), in one statement. `tabla` is written
// into the statement as given (bracketed when its name holds a space).
void ActualizarEncabezado(const BaseDatos &bd, const QString &tabla, const QString &columnaClave, const QString &clave,
                          const ColumnasDocumento &columnas);
