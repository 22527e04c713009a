#pragma once

#include <QString>

// The format the designer holds and the one printing keeps in its cache,
// shared by the designer and the printing of documents with their designed
// formats.
struct FormatoActual
{
    // The key of the format being designed or printed: the kind word, "-" and
    // the series (Facturas-A), or the kind word alone while it was never saved.
    QString Clave;
    // The key of the format the designer window holds, put back into Clave
    // each time the window is activated.
    QString ClaveInicial;
    // The kind code of the format printing holds in its cache; -1 for none,
    // so that the next print reads the tables again.
    qint16 Tipo = -1;
    // The series of the format printing holds.
    QString Serie;
    // The format's statement (grupo and detalles joined by "|") and its halves.
    QString Sentencia;
    QString Grupo;
    QString Detalles;
};

// The program's one current format, shared by the designer window and the
// printing of documents with their designed formats.
FormatoActual &FormatoActualPrograma();
