// crear-base: makes a new company database from the schema files.
//
//   crear-base --archivo RUTA.mdb [--demo [ARCHIVO]]
//   crear-base --conexion ARCHIVO.txt [--demo [ARCHIVO]] (server: the database that
//                                                         line 1 names by Initial Catalog,
//                                                         with its read-only login)
//   crear-base --lectura ARCHIVO.txt                      (server: makes or completes the read-only
//                                                         login of an existing company database)
//   crear-base --sentencias access|sql                    (prints the statements)
//   crear-base --resumen                                  (counts tables, columns, indexes)
//   crear-base --instalacion CONTRASEÑA                   (writes the installation settings that are
//                                                         still missing: the database password given
//                                                         and a new installation key in the user's
//                                                         file; the password also in the system-wide
//                                                         file when this account may write it, where
//                                                         it is the manager password by default)
//   crear-base --recordar RUTA.mdb|ARCHIVO.txt            (stores a database file or a connection
//                                                         file as the chosen database, as the
//                                                         database choice does: its folder is the
//                                                         data folder)
//
// --demo adds the rows of a file written in the schema's "fila" form; without a
// file, the demo company's own rows with the data folder of the database (the
// folder of the database file or of the connection file, which a workstation
// that chooses it takes as its data folder) in place of @DATOS@, and the demo
// formats' logo in that folder's Inicio/Imagenes.

#include "platform/db/cadenaado.h"
#include "platform/db/lecturausuario.h"
#include "platform/error.h"
#include "platform/esquema/esquema.h"
#include "platform/settings/configuracioninstalacion.h"
#include "platform/settings/configuracionusuario.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace {

QTextStream salida(stdout);
QTextStream errores(stderr);

// The read-only login with which the statements users write run (see
// lecturausuario.h); a company login that may not make it is told why.
bool prepararLectura(const BaseDatos &bd)
{
    try {
        PrepararUsuarioLectura(bd);
        return true;
    } catch (const ErrorVeltrano &e) {
        errores << "Aviso: " << e.descripcion() << "\n";
        return false;
    }
}

QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw ErrorVeltrano(QStringLiteral("No se puede leer el archivo de demostración: ") + ruta);
    return f.readAll();
}

void agregarDemo(const BaseDatos &bd, const QString &texto, const QString &origen)
{
    // The demo rows are read against the program's tables, so every row is checked.
    Esquema demo = Esquema::delPrograma();
    demo.filas.clear();
    demo.agregar(texto, origen);
    demo.insertarFilas(bd, demo.filas);
}

// The demo company of this program in the data folder `datos`: its rows,
// which name that folder (the ticket printer is a file there), and the logo
// of its designed formats where the program reads their pictures.
void agregarDemoPropia(const BaseDatos &bd, const QString &datos)
{
    const QString origen = QStringLiteral(":/demo/demo.esquema");
    agregarDemo(bd, QString::fromUtf8(leer(origen)).replace(QStringLiteral("@DATOS@"), datos), origen);
    const QString imagenes = datos + QStringLiteral("/Inicio/Imagenes");
    const QString logo = imagenes + QStringLiteral("/escuadra.bmp");
    if (QFileInfo::exists(logo))
        return;
    if (!QDir().mkpath(imagenes))
        throw ErrorVeltrano(QStringLiteral("No se puede crear la carpeta ") + imagenes, 75);
    const QByteArray bytes = leer(QStringLiteral(":/demo/escuadra.bmp"));
    QSaveFile f(logo);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw ErrorVeltrano(QStringLiteral("No se puede escribir el archivo ") + logo, 75);
}

int uso()
{
    errores << "uso: crear-base --archivo RUTA [--demo [ARCHIVO]] | --conexion ARCHIVO.txt [--demo [ARCHIVO]]"
               " | --lectura ARCHIVO.txt | --sentencias access|sql | --resumen | --instalacion CONTRASEÑA | --recordar "
               "RUTA\n";
    return 2;
}

int ejecutar(const QStringList &args)
{
    if (args.size() >= 2 && args.at(0) == QLatin1String("--sentencias")) {
        const TipoBase tipo = args.at(1) == QLatin1String("sql") ? TipoBase::Sql : TipoBase::Access;
        for (const QString &s : Esquema::delPrograma().sentencias(tipo))
            salida << s << ";\n";
        return 0;
    }
    if (args.size() == 1 && args.at(0) == QLatin1String("--resumen")) {
        const Esquema &e = Esquema::delPrograma();
        int columnas = 0, unicos = 0;
        for (const auto &t : e.tablas)
            columnas += t.columnas.size();
        for (const auto &i : e.indices)
            unicos += i.unico ? 1 : 0;
        salida << "tablas " << e.tablas.size() << ", columnas " << columnas << ", índices " << e.indices.size() << " ("
               << unicos << " únicos), filas " << e.filas.size() << "\n";
        return 0;
    }
    if (args.size() == 2 && args.at(0) == QLatin1String("--instalacion")) {
        using CI = ConfiguracionInstalacion;
        if (CI::valor(QString(CI::kContrasenaBase)).isEmpty())
            CI::escribirUsuario(QString(CI::kContrasenaBase), args.at(1));
        if (CI::claveInstalacion().isEmpty())
            CI::escribirUsuario(QString(CI::kClaveInstalacion), CI::generarClaveInstalacion());
        // Only the system-wide file gives the manager password while no user
        // is a manager; an account that may not write it goes without one.
        if (CI::sistemaIlegible()) {
            errores << "Aviso: no se puede leer " << CI::rutaSistema()
                    << ": sin permiso de lectura no hay contraseña de gerente mientras ningún usuario sea gerente.\n";
        } else if (CI::valorSistema(QString(CI::kContrasenaBase)).isEmpty()) {
            try {
                CI::escribirSistema(QString(CI::kContrasenaBase), args.at(1));
            } catch (const ErrorVeltrano &e) {
                errores << "Aviso: " << e.descripcion()
                        << ". Sin ese archivo no hay contraseña de gerente mientras ningún usuario sea gerente.\n";
            }
        }
        return 0;
    }
    if (args.size() == 2 && args.at(0) == QLatin1String("--recordar")) {
        const QFileInfo archivo(args.at(1));
        if (!archivo.isFile())
            throw ErrorVeltrano(QStringLiteral("No se encuentra la base de datos: ") + args.at(1));
        // The kind by the name, as the database choice tells them apart.
        const bool conexion = archivo.fileName().toLower().contains(QLatin1String(".txt"));
        ConfiguracionUsuario::escribir(QStringLiteral("MDB0"),
                                       conexion ? QStringLiteral("Sql") : QStringLiteral("Access"));
        ConfiguracionUsuario::escribir(QStringLiteral("MDB1"), archivo.absoluteFilePath());
        ConfiguracionUsuario::escribir(QStringLiteral("MDB2"), archivo.fileName());
        ConfiguracionUsuario::escribir(QStringLiteral("MDB3"), archivo.absolutePath());
        return 0;
    }
    if (args.size() == 2 && args.at(0) == QLatin1String("--lectura")) {
        const DestinoConexion destino = DestinoDeArchivoConexion(args.at(1));
        if (destino.archivo)
            throw ErrorVeltrano(QStringLiteral("--lectura es para una base de datos en un servidor"));
        return prepararLectura(BaseDatos::abrir(destino)) ? 0 : 1;
    }
    if (args.size() >= 2 && (args.at(0) == QLatin1String("--archivo") || args.at(0) == QLatin1String("--conexion"))) {
        const bool conDemo = args.size() >= 3 && args.at(2) == QLatin1String("--demo");
        const QString demo = conDemo && args.size() >= 4 ? args.at(3) : QString();
        if (args.size() > (conDemo ? 4 : 2))
            return uso();
        BaseDatos bd;
        bool lectura = true;
        if (args.at(0) == QLatin1String("--archivo")) {
            bd = CrearBaseArchivo(args.at(1));
        } else {
            bd = CrearBaseServidor(DestinoDeArchivoConexion(args.at(1)));
            lectura = prepararLectura(bd);
        }
        if (!demo.isEmpty())
            agregarDemo(bd, QString::fromUtf8(leer(demo)), demo);
        else if (conDemo)
            agregarDemoPropia(bd, QFileInfo(args.at(1)).absolutePath());
        return lectura ? 0 : 1;
    }
    return uso();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Veltrano"));
    QCoreApplication::setApplicationName(QStringLiteral("Veltrano"));
    try {
        return ejecutar(app.arguments().mid(1));
    } catch (const ErrorVeltrano &e) {
        errores << e.descripcion() << "\n";
        return 1;
    }
}
