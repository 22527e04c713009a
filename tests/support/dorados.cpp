/*
 * Checks a printed PDF by its text and measures how far two pictures differ, with poppler's
 * command-line tools doing the reading and rendering. The tool's output and the golden file pass
 * through the same clean-up, so only the page separator they are split by differs.
 */
#include "dorados.h"

#include "capturas.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <cstdlib>

QString CorrerPrograma(const QString &programa, const QStringList &argumentos)
{
    if (QStandardPaths::findExecutable(programa).isEmpty())
        qFatal("Falta %s: instale poppler-utils (scripts/install-deps)", qPrintable(programa));
    QProcess p;
    p.start(programa, argumentos);
    // Sixty seconds is the limit for the run; passing it ends the test program just as a non-zero
    // exit code does.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        qFatal("%s falló: %s", qPrintable(programa), p.readAllStandardError().constData());
    return QString::fromUtf8(p.readAllStandardOutput());
}

double DiferenciaImagenes(const QImage &a, const QImage &b)
{
    // Checked first because the loop reads both pictures at the coordinates of the first.
    if (a.size() != b.size())
        return 1;
    qint64 distintos = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            // Grey levels run from 0 to 255: 100 against 164 still counts as equal, 100 against
            // 165 does not.
            if (std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 64)
                ++distintos;
        }
    }
    return double(distintos) / double(a.width() * a.height());
}

namespace {

QList<QStringList> lineasPorPagina(const QStringList &paginas)
{
    QList<QStringList> r;
    for (const QString &p : paginas) {
        QStringList lineas;
        for (const QString &l : p.split(QLatin1Char('\n'))) {
            const QString limpia = l.simplified();
            if (!limpia.isEmpty())
                lineas << limpia;
        }
        // Dropping pages without lines absorbs the empty piece after the form feed that closes the
        // last page; a blank page between others disappears too, so it is not compared.
        if (!lineas.isEmpty())
            r << lineas;
    }
    return r;
}

} // namespace

void CompararLineasDoradas(const QString &pdf, const QString &dorado)
{
    const QString texto = CorrerPrograma(QStringLiteral("pdftotext"),
                                         {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QFile esperado(dorado);
    QVERIFY2(esperado.open(QIODevice::ReadOnly), qPrintable(dorado));
    const QList<QStringList> impreso = lineasPorPagina(texto.split(QLatin1Char('\f')));
    const QList<QStringList> lineas = lineasPorPagina(
        QString::fromUtf8(esperado.readAll()).split(QStringLiteral("--- página ---")));
    // A failed check returns from this function, so the loop below can index both lists alike; the
    // calling test itself carries on.
    QCOMPARE(impreso.size(), lineas.size());
    for (qsizetype p = 0; p < lineas.size(); ++p)
        QCOMPARE(impreso.at(p), lineas.at(p));
}

void DejarPaginasParaMirar(const QString &pdf, const QString &nombre)
{
    if (!ImagenesPedidas())
        return;
    // In the run's folder of pictures, made when missing, as the screenshots'.
    const QString base = CarpetaCapturas() + QLatin1Char('/') + nombre;
    // QFile::copy refuses to overwrite, so the PDF of an earlier run has to go first.
    QFile::remove(base + QStringLiteral(".pdf"));
    QFile::copy(pdf, base + QStringLiteral(".pdf"));
    CorrerPrograma(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-gray"),
                                                QStringLiteral("-png"), pdf, base});
}
