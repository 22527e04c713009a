/*
 * Reads a picture from a file the user picks and makes the small widgets that show a picture and
 * its size; nothing is kept between calls.
 */
#include "elegirimagen.h"

#include "platform/error.h"
#include "platform/ui/interfazusuario.h"

#include "platform/redondeo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>

std::optional<QImage> ElegirImagen(const QString &titulo, const QString &filtro)
{
    const QString ruta = ui().abrirArchivo(titulo, filtro, QCoreApplication::applicationDirPath());
    if (ruta.isEmpty() || !QFileInfo::exists(ruta))
        return std::nullopt;
    QImage imagen(ruta);
    if (imagen.isNull())
        throw ErrorVeltrano(QStringLiteral("No se pudo leer la imagen %1").arg(QDir::toNativeSeparators(ruta)));
    return imagen;
}

QLabel *CuadroImagen(const QString &nombre, const QSize &tamano, QWidget *padre)
{
    auto *cuadro = new QLabel(padre);
    cuadro->setObjectName(nombre);
    cuadro->setFixedSize(tamano);
    cuadro->setFrameShape(QFrame::Box);
    cuadro->setScaledContents(true);
    return cuadro;
}

QLabel *EtiquetaKb(QWidget *padre)
{
    auto *kb = new QLabel(QStringLiteral("0 Kb"), padre);
    kb->setObjectName(QStringLiteral("Kb"));
    return kb;
}

QString TextoKb(qsizetype bytes)
{
    // The division is done in double so that the fraction reaches Round: 1800 bytes are 1.76 and
    // show as "2 Kb", 300 bytes are 0.29 and show as "0 Kb".
    return QString::number(qint64(Round(double(bytes) / 1024, 0))) + QStringLiteral(" Kb");
}
