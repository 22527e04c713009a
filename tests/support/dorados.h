#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// What the golden-file tests of printed pages share.

// Runs a program of poppler-utils (pdftotext, pdftoppm) and answers what it
// wrote; a missing program or a failed run ends the test program with its
// reason.
QString CorrerPrograma(const QString &programa, const QStringList &argumentos);

// The share of dots that differ by more than a faint shade; 1 for pictures
// of different sizes.
double DiferenciaImagenes(const QImage &a, const QImage &b);

// Compares the text of a printed PDF, as `pdftotext -layout` reads it, with a
// golden file written by hand: each page's non-empty lines with their blanks
// folded, pages parted by a line "--- página ---". A difference fails the
// running test.
void CompararLineasDoradas(const QString &pdf, const QString &dorado);

// When pictures are asked for (VELTRANO_CAPTURAS), leaves the PDF and its
// pages rendered by pdftoppm in the captures folder as `<nombre>.pdf` and
// `<nombre>-N.png`, to be looked at; the pictures are never compared with
// stored ones, since a stored picture would only be the program's own output.
void DejarPaginasParaMirar(const QString &pdf, const QString &nombre);
