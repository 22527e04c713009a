#pragma once

#include <QString>

// The folder where a test saves the screenshots it takes, made if missing. By
// default a temporary folder of the test's own, removed when the test ends, so
// tests that run at the same time (the two kinds of one test among them) never
// write the same file. With VELTRANO_CAPTURAS set, the screenshots are kept for
// a look in a subfolder of it per database kind.
QString CarpetaCapturas();

// Whether the run asks for the pictures (VELTRANO_CAPTURAS is set).
bool ImagenesPedidas();

// A test slot that only takes pictures for a person to look at, named
// "imagenesParaMirar", checks no behaviour: it runs when the pictures are
// asked for and is skipped otherwise, so it never counts as a passing test.
#define SOLO_IMAGENES_PARA_MIRAR() \
    do { \
        if (!ImagenesPedidas()) \
            QSKIP("imágenes para mirar: se toman con VELTRANO_CAPTURAS"); \
    } while (false)
