#include "eleccionbase.h"

#include "common/sesion/conexiones.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "platform/db/basedatos.h"
#include "platform/db/cadenaado.h"
#include "platform/error.h"
#include "platform/esquema/esquema.h"
#include "platform/settings/configuracionusuario.h"
#include "platform/ui/interfazusuario.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <array>

namespace {

const QString kTituloDialogo = QStringLiteral("Abrir base de datos SqlServer / Access");
const QString kFiltroDialogo = QStringLiteral(
    "Access / Conexiones (*.mdb) (*.txt)|*.mdb;*.txt|Access (*.mdb)|*.mdb|Conexiones (*.txt)|*.txt");

QString valorGuardado(int digito)
{
    return ConfiguracionUsuario::leer(QStringLiteral("MDB") + QString::number(digito));
}

void guardarValor(int digito, const QString &texto)
{
    ConfiguracionUsuario::escribir(QStringLiteral("MDB") + QString::number(digito), texto);
}

// The kind of a chosen file by its title; ".txt" wins over ".mdb".
QString tipoDeArchivo(const QString &titulo)
{
    const QString t = titulo.toLower();
    if (t.contains(QLatin1String(".txt")))
        return QStringLiteral("Sql");
    if (t.contains(QLatin1String(".mdb")))
        return QStringLiteral("Access");
    return QString();
}

} // namespace

bool ChecarSeparadorDecimal(const QLocale &regional)
{
    if (!regional.toString(1.5, 'f', 1).contains(QLatin1Char(',')))
        return false;
    MsgBox(QStringLiteral("Se requiere configurar la separación de decimales con PUNTO ( . )\n\n"
                          "Panel de Control\nConfiguración Regional\nEspañol(México), Número"),
           Botones::Aceptar, Icono::Critico);
    return true;
}

QColor ColorFocoDeSorteo(int sorteo)
{
    static const std::array<QColor, 7> colores = {QColor(255, 192, 192), QColor(255, 224, 192), QColor(255, 255, 192),
                                                  QColor(192, 255, 192), QColor(192, 255, 255), QColor(192, 192, 255),
                                                  QColor(255, 255, 128)};
    return colores.at(std::size_t(qBound(1, sorteo, 7) - 1));
}

void ElegirColorFoco()
{
    // The global generator is seeded by the system, so each start draws anew.
    entorno().sesion.ColorFoco = ColorFocoDeSorteo(int(QRandomGenerator::global()->bounded(7)) + 1);
}

EleccionBase ElegirBaseDatos()
{
    Conexion &c = entorno().conexion;
    try {
        c.SqlServer = false;
        c.Access = false;
        c.Tipo = valorGuardado(0);
        c.RutaBase = valorGuardado(1);
        c.NombreBase = valorGuardado(2);
        c.CarpetaDatos = valorGuardado(3);
        if (c.Tipo == QLatin1String("Sql"))
            c.SqlServer = true;
        else if (c.Tipo == QLatin1String("Access"))
            c.Access = true;
        else
            c.RutaBase.clear();

        if (!c.RutaBase.isEmpty() && QFileInfo(c.RutaBase).isFile() && ProbarBaseDatos())
            return EleccionBase::Lista;

        const QString ruta = ui().abrirArchivo(kTituloDialogo, kFiltroDialogo, QCoreApplication::applicationDirPath());
        const QFileInfo elegido(ruta);
        c.RutaBase = ruta.isEmpty() ? QString() : elegido.absoluteFilePath();
        c.NombreBase = ruta.isEmpty() ? QString() : elegido.fileName();
        // The data root is the folder the file was chosen in.
        c.CarpetaDatos = ruta.isEmpty() ? QDir::currentPath() : elegido.absolutePath();
        guardarValor(0, tipoDeArchivo(c.NombreBase));
        guardarValor(1, c.RutaBase);
        guardarValor(2, c.NombreBase);
        guardarValor(3, c.CarpetaDatos);
        return c.RutaBase.isEmpty() ? EleccionBase::Terminar : EleccionBase::OtraVez;
    } catch (const std::exception &error) {
        MostrarError(error);
        ConManejoDeErrores([] { ConfiguracionUsuario::borrarTodo(); });
        return EleccionBase::Terminar;
    }
}

bool ProbarBaseDatos()
{
    Conexion &c = entorno().conexion;
    // An empty connection file sets no string: the test must not fall back on
    // the strings of the database tested before.
    c.CadenaConexion.clear();
    c.CadenaConexionShape.clear();
    // Without readable strings there is nothing to test, nor an address to fix.
    const bool leidas = ConManejoDeErrores([&] {
        CrearCadenasConexion(c);
        if (c.CadenaConexion.trimmed().isEmpty())
            throw ErrorVeltrano(QStringLiteral("El archivo de conexión está vacío: ") + c.RutaBase, 3709);
    });
    if (!leidas)
        return false;
    BaseDatos base;
    const bool abierta = ConManejoDeErrores([&] { base = BaseDatos::abrir(c.CadenaConexion); });
    if (abierta && ExisteTabla(base, QStringLiteral("tablas"))) {
        // A database made by an earlier version gets the tables and columns
        // added since.
        // Should that fail (a server user without the right to alter tables)
        // the error is shown and the database still opens: only the work that
        // writes those columns fails, and says so.
        ConManejoDeErrores([&] {
            Esquema::delPrograma().agregarTablasNuevasEn(base);
            Esquema::delPrograma().agregarColumnasNuevasEn(base);
        });
        // And the indexes added since, without which a save reads a whole
        // table; each is made on its own, so an opening cut short leaves the
        // rest to the next.
        ConManejoDeErrores([&] { Esquema::delPrograma().crearIndicesNuevosEn(base); });
        entorno().base = base;
        return true;
    }
    // A server reached from outside through its public address stops answering
    // when the modem's address changes: offer to point the file at the new one.
    if (c.SqlServer && c.CadenaConexion.contains(QLatin1String("1433")))
        PedirNuevaIp();
    return false;
}

bool ExisteTabla(const BaseDatos &base, const QString &nombre)
{
    QStringList tablas;
    if (!ConManejoDeErrores([&] { tablas = base.tablas(); }))
        return false;
    QString buscado = nombre;
    if (!tablas.isEmpty()) {
        buscado = nombre.toUpper();
        for (const QString &t : std::as_const(tablas))
            if (t.toUpper() == buscado)
                return true;
    }
    MsgBox(QStringLiteral("En la base de datos:\n\n") + entorno().conexion.RutaBase
               + QStringLiteral("\n\nno existe la tabla: ") + buscado,
           Botones::Aceptar, Icono::Critico);
    return false;
}

bool DireccionValida(const QString &direccion)
{
    for (const QChar ch : direccion) {
        const char16_t u = ch.unicode();
        const bool permitido = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '.'
                               || u == '-';
        if (!permitido)
            return false;
    }
    return direccion.count(QLatin1Char('.')) == 3;
}

void PedirNuevaIp()
{
    const QString actual = ValorEnCadenaConexion(QStringLiteral("data source"));
    QString direccion;
    for (;;) {
        direccion = ui().entrada(QStringLiteral("IP pública del modem"),
                                 QStringLiteral("Cuál es la nueva IP pública para la conexión remota ?\n\n"
                                                "Ejemplo: 201.141.35.120"),
                                 actual);
        direccion.remove(QLatin1Char(' '));
        if (direccion.isEmpty())
            return;
        if (DireccionValida(direccion))
            break;
        MsgBox(QStringLiteral("Esta IP no es válida"), Botones::Aceptar, Icono::Exclamacion);
    }
    ConManejoDeErrores([&] { ReescribirArchivoConexion(direccion); });
}

void ReescribirArchivoConexion(const QString &direccion)
{
    Conexion &c = entorno().conexion;
    // Read with the quoting rules, so that a catalog or password holding "," or
    // ";" is carried over whole, and written back quoted where it needs it.
    const QMap<QString, QString> claves = LeerCadenaAdo(c.CadenaConexion);
    const QString catalogo = ValorAdo(claves.value(QStringLiteral("initial catalog")));
    const QString contrasena = ValorAdo(claves.value(QStringLiteral("password")));
    // The file's own login: the server has no fixed administrator login.
    const QString usuario = ValorAdo(claves.value(QStringLiteral("user id")));
    const QString linea1 = QStringLiteral("Provider=sqloledb;Data Source=") + direccion
                           + QStringLiteral(",1433;Network Library=DBMSSOCN;Initial Catalog=") + catalogo
                           + QStringLiteral(";User ID=") + usuario + QStringLiteral(";password=") + contrasena;
    const QString linea2 = QStringLiteral("Provider=msdatashape;Data Provider=sqloledb;Persist Security Info=false;"
                                          "Data Source=")
                           + direccion + QStringLiteral(",1433;User Id=") + usuario
                           + QStringLiteral(";Initial Catalog=") + catalogo + QStringLiteral(";password=") + contrasena;

    // The file keeps the permissions it had: whoever set it up decided which
    // accounts of the workstation may read it (a new one is its owner's only).
    const QFile::Permissions permisos = QFileInfo::exists(c.RutaBase) ? QFile::permissions(c.RutaBase)
                                                                      : QFile::ReadOwner | QFile::WriteOwner;
    QSaveFile archivo(c.RutaBase);
    if (!archivo.open(QIODevice::WriteOnly))
        throw ErrorVeltrano(QStringLiteral("No se puede escribir el archivo de conexión: ") + c.RutaBase
                                + QStringLiteral(" (") + archivo.errorString() + QLatin1Char(')'),
                            75);
    archivo.setPermissions(permisos);
    archivo.write((linea1 + QStringLiteral("\r\n") + linea2 + QStringLiteral("\r\n")).toUtf8());
    if (!archivo.commit())
        throw ErrorVeltrano(QStringLiteral("No se puede escribir el archivo de conexión: ") + c.RutaBase
                                + QStringLiteral(" (") + archivo.errorString() + QLatin1Char(')'),
                            75);
    c.CadenaConexion = linea1;
    c.CadenaConexionShape = linea2;
}

QString ValorEnCadenaConexion(const QString &clave)
{
    const QString &cadena = entorno().conexion.CadenaConexion;
    const int inicio = int(cadena.indexOf(clave, 0, Qt::CaseInsensitive));
    if (clave.isEmpty() || inicio < 0)
        return QString();
    const int igual = cadena.indexOf(QLatin1Char('='), inicio + int(clave.size()));
    if (igual < 0)
        return QString();
    int fin = igual + 1;
    while (fin < cadena.size() && cadena.at(fin) != QLatin1Char(',') && cadena.at(fin) != QLatin1Char(';'))
        ++fin;
    return cadena.mid(igual + 1, fin - igual - 1).trimmed();
}

bool OlvidarBaseDatos()
{
    if (!ConManejoDeErrores([] { ConfiguracionUsuario::borrarTodo(); }))
        return false;
    MsgBox(QStringLiteral("Se ha quitado el acceso a esta base de datos"), Botones::Aceptar, Icono::Informacion);
    return true;
}
