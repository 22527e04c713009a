#include "dorados.h"

#include <QProcess>
#include <QStandardPaths>

#include <cstdlib>

QString CorrerPrograma(const QString &programa, const QStringList &argumentos)
{
    if (QStandardPaths::findExecutable(programa).isEmpty())
        qFatal("Falta %s: instale poppler-utils (scripts/install-deps)", qPrintable(programa));
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        qFatal("%s falló: %s", qPrintable(programa), p.readAllStandardError().constData());
    return QString::fromUtf8(p.readAllStandardOutput());
}

double DiferenciaImagenes(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 1;
    qint64 distintos = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 64)
                ++distintos;
        }
    }
    return double(distintos) / double(a.width() * a.height());
}
