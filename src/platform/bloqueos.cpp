/*
 * Keeps one process-wide atomic count of held locks, which threads can change without a mutex.
 */
#include "bloqueos.h"

#include <QAtomicInt>

namespace {

QAtomicInt &retenidos()
{
    static QAtomicInt n;
    return n;
}

} // namespace

int BloqueosRetenidos()
{
    return retenidos().loadRelaxed();
}

void BloqueoTomado()
{
    retenidos().ref();
}

void BloqueoSoltado()
{
    retenidos().deref();
}
