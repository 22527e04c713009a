#pragma once

#include <QDate>
#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>

class QPainter;

// What every label of one run carries besides its quantity.
struct DatosEtiqueta
{
    QString codigo;
    QString producto; // the description; its first 50 characters print
    QDate fecha;
    QImage logo; // null: no picture
};

// The quantity a "Metros" cell prints: its number with two decimals and no
// thousands separator ("7" gives "7.00", "1,250" gives "1250.00").
QString CantidadEtiqueta(const QString &celda);

// Why the run cannot print, before any label: an empty code, or a character
// Code 39 cannot carry in the code or in a quantity, named. None when it can.
std::optional<QString> RechazoEtiquetas(const QString &codigo, const QStringList &cantidades);

// Draws one label on a page begun on `pintor`, whose device measures
// `resolucion` dots to the inch, from the top-left corner of its printable
// area: the code's bar code, the description in two lines of 25 characters,
// the logo, the quantity and its bar code, the date.
void DibujarEtiqueta(QPainter &pintor, double resolucion, const DatosEtiqueta &datos, const QString &cantidad);

// One label as a print job of its own on the printer in use (a label page).
// Throws ErrorVeltrano when the job cannot be made.
void ImprimirEtiqueta(const DatosEtiqueta &datos, const QString &cantidad);

// One job per quantity, in order, after RechazoEtiquetas passed (it throws
// its message otherwise, before printing). A failing job throws; the labels
// printed before it stay printed.
void ImprimirEtiquetas(const DatosEtiqueta &datos, const QStringList &cantidades);
