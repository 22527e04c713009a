#pragma once

#include "platform/db/comandojerarquico.h"
#include "printing/facturas/formatos/disenosfijos.h"

#include <QList>
#include <QString>

// Pieces shared by the purchasing and stock documents' print-outs: their
// commands and the rows their layouts have in common.

// A name with its catalog number after it, as the print-outs show a
// supplier or a customer: "ACEROS DEL NORTE ( 12 ) ". `alias` is the
// catalog's alias in the statement.
QString NombreConNumero(const QString &alias);

// One document as a hierarchical command: `encabezado` its header row
// (chapter "n1"), `lineas` its lines (chapter "n2"), both statements written
// with one "?" for the document's key, which each takes bound; the two are
// related on the key column `relacion`, which both return. The statements
// are the same on both kinds of database.
ComandoJerarquico ComandoDocumentoImpreso(const QString &encabezado, const QString &lineas, const QString &clave,
                                          const QString &relacion);

// The date row of the title frame ("Fecha:" and the document's `Fecha` as
// "dd mmm yyyy"), the same in these documents' layouts ...
const QList<FilaDiseno> &FilasFechaDocumento();
// ... and with the status row under it.
const QList<FilaDiseno> &FilasFechaYStatusDocumento();
