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
