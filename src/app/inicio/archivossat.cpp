/*
 * Fills each schema folder in two passes: the built-in tree is copied to disk first, then every
 * listed name missing at the folder's top is looked up in that copy and written as an including
 * stylesheet, a plain copy or an empty schema. The order matters because the lookup searches the
 * disk, not the resources. Reads and writes go through two helpers that throw ErrorVeltrano, so
 * the first failure ends the run.
 */
#include "archivossat.h"

#include "common/sesion/sesion.h"
#include "platform/error.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Where the program carries the tax authority's tree.
const QString kArbolPropio = QStringLiteral(":/sat/www.sat.gob.mx");
const QString kArbol = QStringLiteral("www.sat.gob.mx");

void escribir(const QString &ruta, const QByteArray &bytes)
{
    // QSaveFile does not create folders; mkpath makes the missing parents and also succeeds when
    // they are already there.
    if (!QDir().mkpath(QFileInfo(ruta).absolutePath()))
        throw ErrorVeltrano(QStringLiteral("No se puede crear la carpeta ") + QFileInfo(ruta).absolutePath(), 75);
    QSaveFile f(ruta);
    // The bytes reach the final name only at commit, so a short write leaves no truncated file
    // there, which a later existence check would take for a finished one.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw ErrorVeltrano(QStringLiteral("No se puede escribir el archivo ") + ruta, 75);
}

QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw ErrorVeltrano(QStringLiteral("No se puede leer el archivo ") + ruta);
    return f.readAll();
}

// The tree, file by file, where the folder lacks it.
void copiarArbol(const QString &carpeta)
{
    const QString destino = carpeta + QLatin1Char('/') + kArbol;
    if (QFileInfo::exists(destino))
        return;
    QDirIterator it(kArbolPropio, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString origen = it.next();
        escribir(destino + origen.mid(kArbolPropio.size()), leer(origen));
    }
}

// The entry of the cadena original: the tax authority's stylesheet from the
// copied tree, whose relative includes then work.
QByteArray hojaDeEntrada(const QString &incluida)
{
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<!-- Entrada de la cadena original: la hoja del SAT del árbol copiado. -->\n"
                             "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
                             "\t<xsl:include href=\"")
           + incluida.toUtf8() + QByteArrayLiteral("\"/>\n</xsl:stylesheet>\n");
}

QByteArray sustituto(const QString &nombre)
{
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- SUSTITUTO: el árbol del SAT no trae ")
           + nombre.toUtf8()
           + QByteArrayLiteral(". La emisión sólo requiere que el archivo exista; nada lo lee. -->\n"
                               "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"/>\n");
}

// The tree's file of that name (the first found), relative to the folder.
QString enArbol(const QString &carpeta, const QString &nombre)
{
    QDirIterator it(carpeta + QLatin1Char('/') + kArbol, {nombre}, QDir::Files, QDirIterator::Subdirectories);
    return it.hasNext() ? it.next().mid(carpeta.size() + 1) : QString();
}

void completar(const QString &carpeta, const QStringList &nombres)
{
    // With an empty folder the paths below would start at the file system's root.
    if (carpeta.isEmpty())
        return;
    copiarArbol(carpeta);
    for (const QString &nombre : nombres) {
        const QString ruta = carpeta + QLatin1Char('/') + nombre;
        if (QFileInfo::exists(ruta))
            continue;
        const QString original = enArbol(carpeta, nombre);
        if (nombre.endsWith(QLatin1String(".xslt")) && !original.isEmpty())
            escribir(ruta, hojaDeEntrada(original));
        else if (!original.isEmpty())
            escribir(ruta, leer(carpeta + QLatin1Char('/') + original));
        else
            escribir(ruta, sustituto(nombre));
    }
}

} // namespace

void InstalarArchivosSat(const Carpetas &carpetas)
{
    // An exception here leaves the CFDi folder unprocessed.
    completar(carpetas.EsquemasCFD, carpetas.ArchivosCFD);
    completar(carpetas.EsquemasCFDi, carpetas.ArchivosCFDi);
}
