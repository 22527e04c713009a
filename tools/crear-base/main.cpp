// crear-base: makes a new company database from the schema files.
//
//   crear-base --archivo RUTA.mdb [--demo ARCHIVO]
//   crear-base --conexion ARCHIVO.txt [--demo ARCHIVO]   (server: the database that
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
//   crear-base --recordar RUTA.mdb                        (stores a database file as the chosen
//                                                         database, as the database choice does)
//
// --demo adds the rows of a file written in the schema's "fila" form (the demo company).

#include "platform/db/cadenaado.h"
#include "platform/db/lecturausuario.h"
#include "platform/error.h"
#include "platform/esquema/esquema.h"
#include "platform/settings/configuracioninstalacion.h"
#include "platform/settings/configuracionusuario.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

QTextStream salida(stdout);
QTextStream errores(stderr);

DestinoConexion destinoDeArchivo(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw ErrorVeltrano(QStringLiteral("No se puede leer el archivo de conexión: ") + ruta);
    const QString linea = QString::fromUtf8(f.readLine()).trimmed();
    return InterpretarCadenaConexion(linea);
}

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

void agregarDemo(const BaseDatos &bd, const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw ErrorVeltrano(QStringLiteral("No se puede leer el archivo de demostración: ") + ruta);
    // The demo rows are read against the program's tables, so every row is checked.
    Esquema demo = Esquema::delPrograma();
    demo.filas.clear();
    demo.agregar(QString::fromUtf8(f.readAll()), ruta);
    demo.insertarFilas(bd, demo.filas);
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
        ConfiguracionUsuario::escribir(QStringLiteral("MDB0"), QStringLiteral("Access"));
        ConfiguracionUsuario::escribir(QStringLiteral("MDB1"), archivo.absoluteFilePath());
        ConfiguracionUsuario::escribir(QStringLiteral("MDB2"), archivo.fileName());
        ConfiguracionUsuario::escribir(QStringLiteral("MDB3"), archivo.absolutePath());
        return 0;
    }
    if (args.size() == 2 && args.at(0) == QLatin1String("--lectura")) {
        const DestinoConexion destino = destinoDeArchivo(args.at(1));
        if (destino.archivo)
            throw ErrorVeltrano(QStringLiteral("--lectura es para una base de datos en un servidor"));
        return prepararLectura(BaseDatos::abrir(destino)) ? 0 : 1;
    }
    if (args.size() >= 2 && (args.at(0) == QLatin1String("--archivo") || args.at(0) == QLatin1String("--conexion"))) {
        QString demo;
        if (args.size() >= 4 && args.at(2) == QLatin1String("--demo"))
            demo = args.at(3);
        BaseDatos bd;
        bool lectura = true;
        if (args.at(0) == QLatin1String("--archivo")) {
            bd = CrearBaseArchivo(args.at(1));
        } else {
            bd = CrearBaseServidor(destinoDeArchivo(args.at(1)));
            lectura = prepararLectura(bd);
        }
        if (!demo.isEmpty())
            agregarDemo(bd, demo);
        return lectura ? 0 : 1;
    }
    errores << "uso: crear-base --archivo RUTA [--demo ARCHIVO] | --conexion ARCHIVO.txt [--demo ARCHIVO]"
               " | --lectura ARCHIVO.txt | --sentencias access|sql | --resumen | --instalacion CONTRASEÑA | --recordar "
               "RUTA\n";
    return 2;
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
