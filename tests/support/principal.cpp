// The main of every test program: runs the one test class its first argument names
// (the test file's name without extension); the other arguments go to QtTest.
#include "registropruebas.h"

#include "common/instalarcomun.h"
#include "platform/manejadores/fuentesexternas.h"

#include <QApplication>
#include <QFileInfo>
#include <QMap>
#include <QTest>

#include <cstdio>

namespace {

QMap<QString, FabricaPrueba> &registro()
{
    static QMap<QString, FabricaPrueba> r;
    return r;
}

} // namespace

bool RegistrarPrueba(const char *archivo, FabricaPrueba fabrica)
{
    registro().insert(QFileInfo(QString::fromUtf8(archivo)).completeBaseName(), std::move(fabrica));
    return true;
}

int main(int argc, char **argv)
{
    FijarZonaHorariaDelProceso();
    QApplication app(argc, argv);
    // As the program's start-up does: the grids take the program's formats and
    // the error log follows the session. The windows of app are registered by
    // the tests that open them.
    InstalarComun();
    const auto uso = [] {
        std::fprintf(stderr, "Uso: programa PRUEBA [opciones de QtTest]\nPruebas:");
        for (const QString &nombre : registro().keys())
            std::fprintf(stderr, " %s", qPrintable(nombre));
        std::fprintf(stderr, "\n");
        return 2;
    };
    if (argc < 2)
        return uso();
    const auto fabrica = registro().constFind(QString::fromLocal8Bit(argv[1]));
    if (fabrica == registro().constEnd())
        return uso();
    QStringList argumentos{QString::fromLocal8Bit(argv[0])};
    for (int i = 2; i < argc; ++i)
        argumentos << QString::fromLocal8Bit(argv[i]);
    const std::unique_ptr<QObject> prueba = (*fabrica)();
    return QTest::qExec(prueba.get(), argumentos);
}
