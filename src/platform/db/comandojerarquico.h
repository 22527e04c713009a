#pragma once

#include "platform/db/basedatos.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

// A hierarchical command, built in code: a parent statement and its named
// chapters, each a child statement whose rows belong to the parent row whose
// relate columns hold the same values as theirs; a chapter may have chapters
// of its own. Each statement comes in both dialect forms and takes its values
// bound. Nothing is parsed: the command is its parts.
struct CapituloComando
{
    QString nombre; // "n2", "registro"; compared without regard to case
    QString formaAccess;
    QString formaSqlServer;
    QVariantList valores;
    QStringList columnasPadre; // the relate columns of the parent row ...
    QStringList columnasHijo;  // ... and of the child row, in the same order
    QList<CapituloComando> capitulos;
};

struct ComandoJerarquico
{
    ComandoJerarquico() = default;
    // A plain statement, the same in both forms (or already in the form of
    // the connection's kind), with its values.
    ComandoJerarquico(const QString &sql, const QVariantList &valores = {});

    QString nombre = QStringLiteral("n1"); // the parent's alias
    QString formaAccess;
    QString formaSqlServer;
    QVariantList valores;
    QList<CapituloComando> capitulos;

    bool vacio() const { return formaAccess.isEmpty() && formaSqlServer.isEmpty(); }
};

// The rows of a hierarchical command, read whole and held apart from the
// connection: the columns, the rows in the order the statement gave them,
// and for each chapter the child rows of every row, in their statement's
// order.
class ConjuntoJerarquico
{
public:
    ConjuntoJerarquico() = default;
    explicit ConjuntoJerarquico(QStringList columnas);

    QStringList columnas;
    std::vector<QVariantList> filas;
    struct Capitulo
    {
        QString nombre;
        std::vector<ConjuntoJerarquico> hijos; // one per row
    };
    QList<Capitulo> capitulos;
};

// Runs the parent statement and each chapter's statement once, and relates
// the child rows to their parents in memory. Throws ErrorVeltrano on a
// statement the database refuses, on a relate column a statement lacks, and
// on relate lists of different lengths.
ConjuntoJerarquico LeerComandoJerarquico(const BaseDatos &base, const ComandoJerarquico &comando);
