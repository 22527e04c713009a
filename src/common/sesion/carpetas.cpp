#include "carpetas.h"

#include "common/sesion/errores.h"
#include "platform/error.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <initializer_list>
#include <utility>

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

// One level of folders: each path set under the folder `padre`, then that
// folder and each of them made where missing, in order.
void crearNivel(Carpetas &c, QString Carpetas::*padre,
                std::initializer_list<std::pair<QString Carpetas::*, const char *>> carpetas)
{
    for (const auto &[carpeta, nombre] : carpetas)
        c.*carpeta = c.*padre + QLatin1Char('/') + QLatin1String(nombre);
    crearSiFalta(c.*padre);
    for (const auto &[carpeta, nombre] : carpetas)
        crearSiFalta(c.*carpeta);
}

} // namespace

bool CrearCarpetas(const QString &raiz, const QString &rfc, Carpetas &c)
{
    return ConManejoDeErrores([&] {
        // Plain concatenation, as the rest of the program builds its paths:
        // a root ending in "/" gives "//Inicio", which the file system accepts.

        c.Inicio = raiz + QStringLiteral("/Inicio");
        crearNivel(c, &Carpetas::Inicio,
                   {{&Carpetas::Empresas, "Empresas"},
                    {&Carpetas::Imagenes, "Imagenes"},
                    {&Carpetas::Errores, "Errores"},
                    {&Carpetas::EsquemasCFD, "EsquemasCFD"},
                    {&Carpetas::EsquemasCFDi, "EsquemasCFDi"}});

        // The RFC names a folder: it must not lead out of the companies' folder.
        if (rfc.contains(QLatin1Char('/')) || rfc.contains(QLatin1Char('\\')) || rfc == QLatin1String(".")
            || rfc == QLatin1String(".."))
            throw ErrorVeltrano(QStringLiteral("RFC no válido para nombrar la carpeta de la empresa: ") + rfc, 52);

        c.Empresa = c.Empresas + QLatin1Char('/') + rfc;
        crearNivel(c, &Carpetas::Empresa,
                   {{&Carpetas::Cer, "cer"},
                    {&Carpetas::Xml, "xml"},
                    {&Carpetas::Rpt, "rpt"},
                    {&Carpetas::Bak, "bak"},
                    {&Carpetas::Tmp, "tmp"}});
    });
}
