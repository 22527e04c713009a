#pragma once

#include <QString>

// The folder where a test saves the screenshots it takes, made if missing. By
// default a temporary folder of the test's own, removed when the test ends, so
// tests that run at the same time (the two kinds of one test among them) never
// write the same file. With VELTRANO_CAPTURAS set, the screenshots are kept for
// a look in a subfolder of it per database kind.
QString CarpetaCapturas();
