/*
 * Fills the two connection strings of a Conexion from its own fields, so Access and RutaBase must
 * be set before the call. Access picks the route: strings composed around a database file, or
 * lines read from the text file that RutaBase then names.
 */
#include "conexiones.h"

#include "platform/db/conexion.h"
#include "platform/error.h"
#include "platform/settings/configuracioninstalacion.h"

#include <QFile>

void CrearCadenasConexion(Conexion &conexion)
{
    if (conexion.Access) {
        const QString contrasena = ConfiguracionInstalacion::contrasenaBase();
        const QString comun = QStringLiteral("Data Source=") + conexion.RutaBase
                              + QStringLiteral(
                                  ";User ID=admin;Persist Security Info=false;Jet OLEDB:DataBase Password=")
                              + contrasena;
        conexion.CadenaConexion = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;") + comun;
        conexion.CadenaConexionShape = QStringLiteral("Provider=MSDataShape;Data Provider=Microsoft.Jet.OLEDB.4.0;")
                                       + comun;
        return;
    }
    QFile archivo(conexion.RutaBase);
    if (!archivo.open(QIODevice::ReadOnly))
        throw ErrorVeltrano(QStringLiteral("No se puede leer el archivo de conexión: ") + conexion.RutaBase, 53);
    // Lines are taken as they stand; only the line break itself is dropped, and
    // the byte-order mark that some editors write at the start of a UTF-8 file.
    if (archivo.peek(3) == QByteArray("\xEF\xBB\xBF"))
        archivo.read(3);
    auto leerLinea = [&archivo]() {
        QByteArray l = archivo.readLine();
        // The line feed goes first because it hides the carriage return: "abc\r\n" and "abc\n"
        // both give "abc".
        if (l.endsWith('\n'))
            l.chop(1);
        if (l.endsWith('\r'))
            l.chop(1);
        return QString::fromUtf8(l);
    };
    // An empty file changes neither string, and a file with one line leaves CadenaConexionShape
    // with its previous value.
    if (!archivo.atEnd())
        conexion.CadenaConexion = leerLinea();
    if (!archivo.atEnd())
        conexion.CadenaConexionShape = leerLinea();
}
