#include "fiscal/timbrado/bitacoratimbrado.h"

#include "common/sesion/errores.h"
#include "fiscal/timbrado/respuestatimbrado.h"
#include "platform/error.h"
#include "platform/permisosarchivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray lineaAsiento(const AsientoTimbrado &a)
{
    QJsonObject o;
    o.insert(QStringLiteral("documento"), a.documento);
    o.insert(QStringLiteral("clave"), a.clave);
    o.insert(QStringLiteral("sello"), a.sello);
    o.insert(QStringLiteral("respuesta"), a.respuesta);
    o.insert(QStringLiteral("fecha"), a.fecha.toString(Qt::ISODate));
    // Compact JSON escapes every line break: one entry is one line.
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

ErrorVeltrano errorArchivo(const QString &ruta)
{
    return ErrorVeltrano(QStringLiteral("No se pudo escribir la bitácora de timbrado %1: %2")
                             .arg(ruta, QString::fromLocal8Bit(std::strerror(errno))));
}

bool respuestaConUuid(const QString &respuesta, const QString &uuid)
{
    const RespuestaTimbrado r = CortarRespuestaTimbrado(respuesta);
    return r.completa() && r.UUID.compare(uuid, Qt::CaseInsensitive) == 0;
}

} // namespace

QString RutaBitacoraTimbrado(const Carpetas &carpetas)
{
    // A folder set without the company's folder keeps it beside the XML or
    // certificate folder, both of which lie in it.
    QString carpeta = carpetas.Empresa;
    if (carpeta.isEmpty())
        carpeta = QFileInfo(carpetas.Xml.isEmpty() ? carpetas.Cer : carpetas.Xml).path();
    return carpeta + QStringLiteral("/timbres-recibidos.bitacora");
}

void AnotarEnArchivoTimbrado(const QString &ruta, const AsientoTimbrado &asiento)
{
    const QByteArray linea = lineaAsiento(asiento);
    const QByteArray nativa = QFile::encodeName(ruta);
    const bool nuevo = !QFileInfo::exists(ruta);
    // The stamps received are the company's: the log follows the rule of its
    // other files, its owner's alone, or shared with the installation group
    // when the folder is the group's; every workstation appends to it, so the
    // group writes it as it writes the database file. A log another user
    // made keeps the rights that user gave it.
    const unsigned modo = ModoArchivoPrivado(ruta, UsoGrupo::Escritura);
    const int fd = ::open(nativa.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, modo);
    if (fd < 0)
        throw errorArchivo(ruta);
    struct stat datos
    {};
    bool bien = ::fstat(fd, &datos) == 0 && (datos.st_uid != ::geteuid() || ::fchmod(fd, modo) == 0);
    // One write of the whole entry: appends of other workstations never
    // interleave with it; a crash can only cut the last entry short.
    qsizetype escrito = 0;
    while (bien && escrito < linea.size()) {
        const ssize_t n = ::write(fd, linea.constData() + escrito, size_t(linea.size() - escrito));
        if (n < 0 && errno == EINTR)
            continue;
        bien = n > 0;
        escrito += n > 0 ? n : 0;
    }
    bien = bien && ::fsync(fd) == 0;
    const ErrorVeltrano error = errorArchivo(ruta);
    ::close(fd);
    if (!bien)
        throw error;
    if (nuevo) {
        // The new file's name must last as its content does.
        const int carpeta = ::open(QFile::encodeName(QFileInfo(ruta).path()).constData(), O_RDONLY | O_CLOEXEC);
        if (carpeta >= 0) {
            ::fsync(carpeta);
            ::close(carpeta);
        }
    }
}

QList<AsientoTimbrado> LeerBitacoraArchivo(const QString &ruta)
{
    QList<AsientoTimbrado> asientos;
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return asientos;
    const QList<QByteArray> lineas = f.readAll().split('\n');
    for (const QByteArray &linea : lineas) {
        const QJsonObject o = QJsonDocument::fromJson(linea).object();
        if (o.isEmpty())
            continue;
        asientos << AsientoTimbrado{
            o.value(QStringLiteral("documento")).toString(), o.value(QStringLiteral("clave")).toString(),
            o.value(QStringLiteral("sello")).toString(), o.value(QStringLiteral("respuesta")).toString(),
            QDateTime::fromString(o.value(QStringLiteral("fecha")).toString(), Qt::ISODate)};
    }
    return asientos;
}

bool AnotarEnTablaTimbrado(const BaseDatos &bd, const AsientoTimbrado &asiento)
{
    constexpr int kIntentos = 3;
    for (int intento = 1;; ++intento) {
        try {
            UnidadDeTrabajo u(bd);
            bd.ejecutar(QStringLiteral("insert into timbrados (documento, clave, sello, respuesta, fecha) "
                                       "values (?, ?, ?, ?, ?)"),
                        {asiento.documento, asiento.clave, asiento.sello, asiento.respuesta, asiento.fecha});
            u.confirmar();
            return true;
        } catch (const ErrorVeltrano &error) {
            if (intento < kIntentos) {
                QThread::msleep(200);
                continue;
            }
            EscribirBitacora(error.descripcion());
            return false;
        }
    }
}

QString RespuestaGuardadaTimbrado(const BaseDatos &bd, const QString &rutaArchivo, const QString &documento,
                                  const QString &clave, const QString &sello, bool *enTabla)
{
    if (enTabla)
        *enTabla = false;
    try {
        Consulta q(bd, QStringLiteral("select sello, respuesta from timbrados where documento = ? and clave = ? "
                                      "order by numero desc"));
        q << documento << clave;
        q.ejecutar();
        while (q.siguiente()) {
            const QString respuesta = q.valor(1).toString();
            if (q.valor(0).toString() == sello && CortarRespuestaTimbrado(respuesta).completa()) {
                if (enTabla)
                    *enTabla = true;
                return respuesta;
            }
        }
    } catch (const ErrorVeltrano &error) {
        EscribirBitacora(error.descripcion());
    }
    const QList<AsientoTimbrado> asientos = LeerBitacoraArchivo(rutaArchivo);
    for (auto it = asientos.crbegin(); it != asientos.crend(); ++it)
        if (it->documento == documento && it->clave == clave && it->sello == sello
            && CortarRespuestaTimbrado(it->respuesta).completa())
            return it->respuesta;
    return {};
}

bool UuidEnBitacoraTimbrado(const BaseDatos &bd, const QString &rutaArchivo, const QString &documento,
                            const QString &uuid)
{
    if (uuid.isEmpty())
        return false;
    try {
        // The pattern narrows the rows; the cut reply decides.
        Consulta q(bd, QStringLiteral("select respuesta from timbrados where documento = ? and respuesta like ?"));
        q << documento << QString(QStringLiteral("%<UUID>%") + uuid + QStringLiteral("</UUID>%"));
        q.ejecutar();
        while (q.siguiente())
            if (respuestaConUuid(q.valor(0).toString(), uuid))
                return true;
    } catch (const ErrorVeltrano &error) {
        EscribirBitacora(error.descripcion());
    }
    for (const AsientoTimbrado &a : LeerBitacoraArchivo(rutaArchivo))
        if (a.documento == documento && respuestaConUuid(a.respuesta, uuid))
            return true;
    return false;
}
