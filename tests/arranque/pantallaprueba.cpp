// What a script driving the real program reads back from the X screen it
// runs on, as a user would see it:
//   pantalla_prueba portapapeles      prints the clipboard's text (what the
//                                     program copied) and exits 0
//   pantalla_prueba captura ARCHIVO   saves the whole screen as a PNG
// Exits 2 on wrong arguments, 1 when the screen or the file fails.
#include <QClipboard>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication aplicacion(argc, argv);
    const QStringList argumentos = QGuiApplication::arguments();
    if (argumentos.size() == 2 && argumentos.at(1) == QLatin1String("portapapeles")) {
        const QByteArray texto = QGuiApplication::clipboard()->text().toUtf8();
        std::fwrite(texto.constData(), 1, size_t(texto.size()), stdout);
        return 0;
    }
    if (argumentos.size() == 3 && argumentos.at(1) == QLatin1String("captura")) {
        QScreen *pantalla = QGuiApplication::primaryScreen();
        if (!pantalla)
            return 1;
        return pantalla->grabWindow(0).save(argumentos.at(2), "PNG") ? 0 : 1;
    }
    std::fputs("uso: pantalla_prueba portapapeles | captura ARCHIVO\n", stderr);
    return 2;
}
