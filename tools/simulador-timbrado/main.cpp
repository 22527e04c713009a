// simulador-timbrado: a local stamping provider that speaks the program's
// wire format (docs/timbrado.md) and really stamps, for the demo and the
// tests. It listens on 127.0.0.1 only and prints its address on the first
// line of its output. It is stopped by a signal: every change to its
// registers is already in its file, written whole.
//
//   simulador-timbrado --datos CARPETA --sat CARPETA [--puerto N]
//                      [--reloj AAAA-MM-DDTHH:MM:SS] [--retraso MS]
//                      [--falla vacio|http500|cortar|malformado]
//       Serves until it is stopped. --sat names the tax authority's tree
//       (the folder that holds sitio_internet). --reloj fixes its clock;
//       --retraso and --falla make every answer late or wrong.
//
//   simulador-timbrado --datos CARPETA --cuenta USUARIO
//       Adds an account (or sets its password); the password is read from
//       the environment value VELTRANO_SIMULADOR_CONTRASENA, never from the
//       command line.
//
//   simulador-timbrado --es-elegida RUTA.mdb
//       Answers 0 when the user's stored database choice is that file.
//
//   simulador-timbrado --datos CARPETA --demo RUTA.mdb|CONEXION.txt
//       Gives the demo company (a database file, or a server company by its
//       connection file) the simulator's demo account when it has no
//       working one: a new random password, kept as a hash here and
//       protected by the installation key in the company record.

#include "servidorsimulador.h"
#include "simuladortimbrado.h"

#include "platform/db/basedatos.h"
#include "platform/db/cadenaado.h"
#include "platform/error.h"
#include "platform/secretos/secretos.h"
#include "platform/settings/configuracionusuario.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTextStream>

namespace {

QString argumentoSimulador(const QStringList &args, const char *nombre)
{
    const int i = args.indexOf(QLatin1String(nombre));
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : QString();
}

int prepararDemo(SimuladorTimbrado &simulador, const QString &ruta)
{
    const QString usuario = QStringLiteral("DEMO");
    BaseDatos bd = BaseDatos::abrir(DestinoDeRuta(ruta));
    const QString actual = bd.escalar(QStringLiteral("select pacusuario from empresa")).toString();
    // An account of the user's own is left alone.
    if ((actual == usuario && simulador.tieneCuenta(usuario)) || (!actual.isEmpty() && actual != usuario))
        return 0;
    QString contrasena;
    for (int i = 0; i < 3; ++i)
        contrasena += QString::number(QRandomGenerator::system()->generate64(), 36);
    simulador.agregarCuenta(usuario, contrasena);
    bd.ejecutar(QStringLiteral("update empresa set pacusuario = ?, pacpassword = ?, pacproduccion = ?"),
                {usuario, ProtegerSecreto(contrasena), QStringLiteral("N")});
    return 0;
}

int ejecutarSimulador(const QStringList &args)
{
    if (args.size() == 2 && args.at(0) == QLatin1String("--es-elegida")) {
        const QString elegida = ConfiguracionUsuario::leer(QStringLiteral("MDB1"));
        return ConfiguracionUsuario::leer(QStringLiteral("MDB0")) == QLatin1String("Access")
                       && QFileInfo(elegida).canonicalFilePath() == QFileInfo(args.at(1)).canonicalFilePath()
                       && !elegida.isEmpty()
                   ? 0
                   : 1;
    }
    OpcionesSimulador o;
    o.datos = argumentoSimulador(args, "--datos");
    o.sat = argumentoSimulador(args, "--sat");
    const QString reloj = argumentoSimulador(args, "--reloj");
    if (!reloj.isEmpty())
        o.reloj = QDateTime::fromString(reloj, Qt::ISODate);
    const QString falla = argumentoSimulador(args, "--falla");
    FallaSimulada f = FallaSimulada::Ninguna;
    if (falla == QLatin1String("vacio"))
        f = FallaSimulada::Vacio;
    else if (falla == QLatin1String("http500"))
        f = FallaSimulada::Http500;
    else if (falla == QLatin1String("cortar"))
        f = FallaSimulada::Cortar;
    else if (falla == QLatin1String("malformado"))
        f = FallaSimulada::Malformado;
    QTextStream err(stderr);
    if (o.datos.isEmpty() || (!reloj.isEmpty() && !o.reloj.isValid())
        || (!falla.isEmpty() && f == FallaSimulada::Ninguna)) {
        err << "uso: simulador-timbrado --datos CARPETA --sat CARPETA [--puerto N] [--reloj FECHA] [--retraso MS] "
               "[--falla vacio|http500|cortar|malformado]\n"
               "     simulador-timbrado --datos CARPETA --cuenta USUARIO   (contraseña en "
               "VELTRANO_SIMULADOR_CONTRASENA)\n"
               "     simulador-timbrado --datos CARPETA --demo RUTA.mdb|CONEXION.txt\n";
        return 2;
    }
    SimuladorTimbrado simulador(o);
    const QString cuenta = argumentoSimulador(args, "--cuenta");
    if (!cuenta.isEmpty()) {
        const QString contrasena = qEnvironmentVariable("VELTRANO_SIMULADOR_CONTRASENA");
        if (contrasena.isEmpty()) {
            err << "falta VELTRANO_SIMULADOR_CONTRASENA\n";
            return 2;
        }
        simulador.agregarCuenta(cuenta, contrasena);
        return 0;
    }
    const QString demo = argumentoSimulador(args, "--demo");
    if (!demo.isEmpty())
        return prepararDemo(simulador, demo);
    if (o.sat.isEmpty()) {
        err << "falta --sat\n";
        return 2;
    }
    ServidorSimulador servidor(simulador, f, argumentoSimulador(args, "--retraso").toInt());
    const quint16 puerto = servidor.escuchar(quint16(argumentoSimulador(args, "--puerto").toUInt()));
    if (puerto == 0) {
        err << "no se puede escuchar en 127.0.0.1\n";
        return 1;
    }
    QTextStream out(stdout);
    out << "http://127.0.0.1:" << puerto << Qt::endl;
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Veltrano"));
    QCoreApplication::setApplicationName(QStringLiteral("Veltrano"));
    try {
        return ejecutarSimulador(app.arguments().mid(1));
    } catch (const ErrorVeltrano &error) {
        QTextStream(stderr) << error.descripcion() << '\n';
        return 1;
    }
}
