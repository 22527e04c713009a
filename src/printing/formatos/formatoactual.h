#pragma once

#include <QString>

#include <array>

// The format the designer holds and the one a print has loaded, shared by
// the designer and the printing of documents with their designed formats.
// Printing keeps nothing between two prints: each loads its own value.
struct FormatoActual
{
    // The key of the format being designed or printed: the kind word, "-" and
    // the series (Facturas-A), or the kind word alone while it was never saved.
    // A print holds it as stored.
    QString Clave;
    // The key of the format the designer window holds, put back into Clave
    // each time the window is activated.
    QString ClaveInicial;
    // The document kind code of the format a print loaded; -1 for none.
    qint16 Tipo = -1;
    // The series of the format a print loaded, as the document's key gave it.
    QString Serie;
    // The format's statement (grupo and detalles joined by "|") and its halves.
    QString Sentencia;
    QString Grupo;
    QString Detalles;

    // What a print reads besides: the layout that renders it (1 to 5; any
    // other number takes 5), this workstation's printer and mode ("SN" preview,
    // "SS" and "NS" the printer dialog, "NN" straight to the printer), the
    // page in twips, and the two statements wrapped for one document (each
    // ending in its key column's comparison with a bound value).
    qint16 ReportNumber = 0;
    QString Impresora;
    qint16 Orientation = 0;
    QString ImpresoraPredeterminada;
    qint16 BottomMargin = 0;
    qint16 LeftMargin = 0;
    qint16 RightMargin = 0;
    qint16 TopMargin = 0;
    qint16 ReportWidth = 0;
    QString Vista;
    // The narrowest paper the format fits: its width and both side margins.
    qint16 AnchoMinimo = 0;
    QString GrupoDocumento;
    QString DetallesDocumento;

    // The seven sections "s0" to "s6" by their number.
    std::array<qint16, 7> SeccionHeight{};
    std::array<qint16, 7> SeccionKeepTogether{};
    std::array<qint16, 7> SeccionForcePageBreak{};
    std::array<bool, 7> SeccionVisible{};
};

// The program's one current format, shared by the designer window and the
// printing of documents with their designed formats.
FormatoActual &FormatoActualPrograma();
