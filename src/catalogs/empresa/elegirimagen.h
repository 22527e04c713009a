#pragma once

#include <QImage>
#include <QString>

#include <optional>

class QLabel;
class QSize;
class QWidget;

// The picture pickers of the company and series windows: an open-file dialog
// with the title and filter given, starting in the program's folder. Nothing
// when the dialog is cancelled or the file does not exist; throws ErrorVeltrano
// when the file is no picture.
std::optional<QImage> ElegirImagen(const QString &titulo, const QString &filtro);

// The framed box that shows the picture scaled to its size, and the label of
// the stored picture's size beside it ("Kb", "0 Kb" until one is read).
QLabel *CuadroImagen(const QString &nombre, const QSize &tamano, QWidget *padre);
QLabel *EtiquetaKb(QWidget *padre);
// A stored picture's size as that label shows it, in whole Kb.
QString TextoKb(qsizetype bytes);
