#pragma once

#include <QImage>
#include <QString>

#include <optional>

// The picture pickers of the company and series windows: an open-file dialog
// with the title and filter given, starting in the program's folder. Nothing
// when the dialog is cancelled or the file does not exist; throws ErrorVeltrano
// when the file is no picture.
std::optional<QImage> ElegirImagen(const QString &titulo, const QString &filtro);
