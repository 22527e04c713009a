#include "carpetas.h"

#include "common/sesion/errores.h"
#include "platform/error.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <initializer_list>

namespace {

// One level only: the callers create parents before their children, so a
// missing parent is a failure to report, not something to make silently.
void crearSiFalta(const QString &ruta)
{
    // A file of that name counts as present and is left alone.
    if (QFileInfo::exists(ruta))
        return;
    if (!QDir().mkdir(ruta))
        throw ErrorVeltrano(QStringLiteral("No se puede crear la carpeta ") + ruta, 75);
}

} // namespace

bool CrearCarpetas(const QString &raiz, const QString &rfc, Carpetas &c)
{
    return ConManejoDeErrores([&] {
        // Plain concatenation, as the rest of the program builds its paths:
        // a root ending in "/" gives "//Inicio", which the file system accepts.

        c.Inicio = raiz + QStringLiteral("/Inicio");
        c.Empresas = c.Inicio + QStringLiteral("/Empresas");
        c.Imagenes = c.Inicio + QStringLiteral("/Imagenes");
        c.Errores = c.Inicio + QStringLiteral("/Errores");
        c.EsquemasCFD = c.Inicio + QStringLiteral("/EsquemasCFD");
        c.EsquemasCFDi = c.Inicio + QStringLiteral("/EsquemasCFDi");
        for (const QString *r : {&c.Inicio, &c.Empresas, &c.Imagenes, &c.Errores, &c.EsquemasCFD, &c.EsquemasCFDi})
            crearSiFalta(*r);

        // The RFC names a folder: it must not lead out of the companies' folder.
        if (rfc.contains(QLatin1Char('/')) || rfc.contains(QLatin1Char('\\')) || rfc == QLatin1String(".")
            || rfc == QLatin1String(".."))
            throw ErrorVeltrano(QStringLiteral("RFC no válido para nombrar la carpeta de la empresa: ") + rfc, 52);

        c.Empresa = c.Empresas + QLatin1Char('/') + rfc;
        c.Cer = c.Empresa + QStringLiteral("/cer");
        c.Xml = c.Empresa + QStringLiteral("/xml");
        c.Rpt = c.Empresa + QStringLiteral("/rpt");
        c.Bak = c.Empresa + QStringLiteral("/bak");
        c.Tmp = c.Empresa + QStringLiteral("/tmp");
        for (const QString *r : {&c.Empresa, &c.Cer, &c.Xml, &c.Rpt, &c.Bak, &c.Tmp})
            crearSiFalta(*r);
    });
}
