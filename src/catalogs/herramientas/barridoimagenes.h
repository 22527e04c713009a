#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class BaseDatos;

// The product picture sweep: every product's mark `Imagen` is "S" when its
// picture (the code, trimmed and cleaned, with ".jpg") is in the images
// folder, empty otherwise.

// The picture file names of a folder in lower case, read once, so that a
// product finds its picture as the product edit window finds it (the exact
// name, or one that differs only in letter case) without a folder read per
// product.
QSet<QString> ImagenesDeCarpeta(const QString &carpeta);
bool TieneImagen(const QSet<QString> &imagenes, const QString &codigo);

// Every product code, in code order.
QStringList CodigosProductos(const BaseDatos &bd);

// Marks the products in order, one bound update each, whether the mark
// changes or not. Before each product `seguir` (its index, the count) may
// stop the sweep; the products not reached keep their marks. Answers the
// products swept. A failure throws; those swept before keep their new mark.
int BarrerImagenes(const BaseDatos &bd, const QString &carpeta, const QStringList &codigos,
                   const std::function<bool(int, int)> &seguir = {});
