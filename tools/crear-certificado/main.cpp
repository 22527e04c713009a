// crear-certificado: makes a seal certificate and its private key in the tax
// authority's forms (a DER certificate whose serial spells the 20-digit
// certificate number; the key as encrypted PKCS#8 with PBES2 and triple DES).
//
//   crear-certificado --rfc RFC --nombre NOMBRE --numero 20DIGITOS
//                     --desde AAAA-MM-DDTHH:MM:SS --hasta AAAA-MM-DDTHH:MM:SS
//                     --cer RUTA.cer --key RUTA.key
//       The key's password is read from the environment variable
//       VELTRANO_CONTRASENA_LLAVE (never from the command line, which other
//       users of the machine can read). Dates are UTC.
//
//   crear-certificado --demo RUTA.mdb|CONEXION.txt
//       Gives the demo company (a database file, or a server company by its
//       connection file), when it has none, a CFDI and a CFD series of
//       invoices and of credit notes with a new certificate of the RFC
//       AAA010101AAA, valid four years from yesterday, and its key under the
//       demo's password (the README's demo section gives it), stored
//       protected by the installation key; and gives every series without
//       print texts the company block, legends and logo, the company a
//       logo when it has none, and its CFDI invoice series a designed
//       format when that has none.

#include "common/sistema/sistema.h"
#include "fiscal/demo/seriesdemo.h"
#include "platform/certificados/certificados.h"
#include "platform/db/basedatos.h"
#include "platform/db/cadenaado.h"
#include "platform/error.h"
#include "platform/secretos/secretos.h"
#include "printing/formatos/formatodemo.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace {

QTextStream errores(stderr);

void escribirArchivo(const QString &ruta, const QByteArray &bytes)
{
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw ErrorVeltrano(QStringLiteral("No se puede escribir el archivo ") + ruta);
}

int demo(const QString &ruta)
{
    const BaseDatos bd = BaseDatos::abrir(DestinoDeRuta(ruta));
    AgregarSeriesElectronicasDemo(bd);
    AgregarImpresionDemo(bd);
    AgregarFormatoDemo(bd, NombreEquipo().left(20));
    return 0;
}

QString argumento(const QStringList &args, const char *nombre)
{
    const int i = args.indexOf(QLatin1String(nombre));
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : QString();
}

int ejecutar(const QStringList &args)
{
    if (args.size() == 2 && args.at(0) == QLatin1String("--demo"))
        return demo(args.at(1));
    const QString rfc = argumento(args, "--rfc"), nombre = argumento(args, "--nombre"),
                  numero = argumento(args, "--numero"), cer = argumento(args, "--cer"), key = argumento(args, "--key");
    const QDateTime desde = QDateTime::fromString(argumento(args, "--desde"), Qt::ISODate);
    const QDateTime hasta = QDateTime::fromString(argumento(args, "--hasta"), Qt::ISODate);
    const QString contrasena = qEnvironmentVariable("VELTRANO_CONTRASENA_LLAVE");
    if (rfc.isEmpty() || numero.isEmpty() || cer.isEmpty() || key.isEmpty() || !desde.isValid() || !hasta.isValid()
        || contrasena.isEmpty()) {
        errores << "uso: crear-certificado --rfc RFC --nombre NOMBRE --numero NUMERO --desde FECHA --hasta FECHA "
                   "--cer RUTA --key RUTA   (contraseña en VELTRANO_CONTRASENA_LLAVE)\n"
                   "     crear-certificado --demo RUTA.mdb|CONEXION.txt\n";
        return 2;
    }
    const CertificadoGenerado g = GenerarCertificadoSello(rfc, nombre, numero,
                                                          QDateTime(desde.date(), desde.time(), Qt::UTC),
                                                          QDateTime(hasta.date(), hasta.time(), Qt::UTC), contrasena);
    escribirArchivo(cer, g.certificado);
    escribirArchivo(key, g.llave);
    return 0;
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
