#include "fiscal/emision/despachoemision.h"

#include "platform/error.h"
#include "platform/permisosarchivo.h"
#include "platform/ui/interfazusuario.h"

#include <QFile>
#include <QHash>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct ClaveRutina
{
    DocumentoEmision documento;
    QString esquema;
    bool operator==(const ClaveRutina &o) const { return documento == o.documento && esquema == o.esquema; }
};

size_t qHash(const ClaveRutina &k, size_t semilla = 0)
{
    return ::qHash(k.esquema, semilla) ^ size_t(k.documento);
}

QHash<ClaveRutina, RutinaEmision> &rutinas()
{
    static QHash<ClaveRutina, RutinaEmision> r;
    return r;
}

const QStringList kEsquemasConocidos{QStringLiteral("CBB"), QStringLiteral("CFD"), QStringLiteral("CFDI"),
                                     QStringLiteral("NOTA")};

} // namespace

void RegistrarEmision(DocumentoEmision documento, const QString &esquema, RutinaEmision rutina)
{
    rutinas().insert({documento, esquema.toUpper()}, std::move(rutina));
}

void OlvidarEmisiones()
{
    rutinas().clear();
}

std::optional<ResultadoEmision> EmitirPorEsquema(const QString &esquema, const ContextoEmision &contexto,
                                                 SolicitudEmision &solicitud, const QString &texto)
{
    const QString clave = esquema.toUpper();
    if (!kEsquemasConocidos.contains(clave))
        return std::nullopt;
    const DocumentoEmision documento = solicitud.valores().documento;
    const auto rutina = rutinas().constFind({documento, clave});
    if (rutina == rutinas().cend()) {
        ResultadoEmision r;
        r.comprobante = contexto.comprobante;
        r.mensaje = QStringLiteral("La emisión de documentos con el esquema ") + clave
                    + QStringLiteral(" no está disponible todavía");
        r.caja = true;
        return r;
    }
    return (*rutina)(contexto, solicitud, texto);
}

void InformarEmision(const ResultadoEmision &resultado)
{
    for (const QString &aviso : resultado.avisos)
        MsgBox(aviso, Botones::Aceptar, Icono::Critico);
    if (resultado.caja && !resultado.mensaje.isEmpty())
        MsgBox(resultado.mensaje, Botones::Aceptar, Icono::Exclamacion);
}

namespace {

QString razonSistema()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The bytes whole under a temporary name beside `destino`, straight through
// the system's calls (the toolkit's temporary file costs two more calls than
// these: an unnamed file, then a link to give it its name). The temporary
// name on success; empty with the reason, and nothing left behind, on a
// failure.
QByteArray escribirTemporal(const QString &archivo, const QByteArray &destino, const QByteArray &xml, QString &porque)
{
    QByteArray temporal = destino + kMarcaTemporal + QByteArrayLiteral("XXXXXX");
    const int fd = ::mkostemp(temporal.data(), O_CLOEXEC);
    if (fd < 0) {
        porque = razonSistema();
        return {};
    }
    bool escrito = ::fchmod(fd, ModoArchivoPrivado(archivo)) == 0;
    for (qsizetype hecho = 0; escrito && hecho < xml.size();) {
        const ssize_t n = ::write(fd, xml.constData() + hecho, size_t(xml.size() - hecho));
        if (n < 0 && errno == EINTR)
            continue;
        escrito = n > 0;
        hecho += n;
    }
    porque = escrito ? QString() : razonSistema();
    if (::close(fd) != 0 && escrito) {
        escrito = false;
        porque = razonSistema();
    }
    if (!escrito) {
        ::unlink(temporal.constData());
        return {};
    }
    return temporal;
}

} // namespace

XmlPreparado::~XmlPreparado()
{
    if (!colocado && !temporal.isEmpty())
        ::unlink(temporal.constData());
}

std::shared_ptr<XmlPreparado> PrepararXml(const QString &archivo, const QByteArray &xml)
{
    if (archivo.isEmpty())
        return nullptr;
    auto p = std::make_shared<XmlPreparado>();
    p->destino = QFile::encodeName(archivo);
    QString porque;
    p->temporal = escribirTemporal(archivo, p->destino, xml, porque);
    if (p->temporal.isEmpty())
        return nullptr;
    p->xml = xml;
    return p;
}

void ColocarXml(const ResultadoEmision &resultado)
{
    if (resultado.archivoXml.isEmpty())
        return;
    // Whole, as every file the program writes: under a temporary name in the
    // same folder, then renamed over the old one. Not waited for on the disk,
    // though: the stored row is the document (its seal, certificate and
    // cadena), and whatever needs the file checks it against that row and
    // writes it again when a crash left it missing, cut short or stale
    // (AsegurarArchivoXmlFactura), so a save waits for the disk once, at its
    // commit, not a second time for a copy it can always rebuild.
    const QByteArray destino = QFile::encodeName(resultado.archivoXml);
    // Written already by the document's thread: the same bytes for the same
    // file only want their name.
    if (const std::shared_ptr<XmlPreparado> &p = resultado.preparado;
        p && !p->colocado && p->destino == destino && p->xml == resultado.xml
        && ::rename(p->temporal.constData(), destino.constData()) == 0) {
        p->colocado = true;
        return;
    }
    QString porque;
    const QByteArray temporal = escribirTemporal(resultado.archivoXml, destino, resultado.xml, porque);
    if (!temporal.isEmpty() && ::rename(temporal.constData(), destino.constData()) != 0) {
        porque = razonSistema();
        ::unlink(temporal.constData());
    } else if (!temporal.isEmpty()) {
        return;
    }
    throw ErrorVeltrano(QStringLiteral("No se puede escribir el archivo ") + resultado.archivoXml + QStringLiteral(": ")
                        + porque
                        + QStringLiteral("\r\rEl documento quedó guardado; su archivo XML se reconstruirá "
                                         "desde la base de datos al timbrarlo, verlo o enviarlo."));
}

void ActualizarClienteActual(const ResultadoEmision &resultado, ClienteActual &cliente)
{
    if (resultado.clienteInexistente) {
        cliente.Saldo = 0;
        cliente.Credito = 0;
        return;
    }
    if (!resultado.receptor)
        return;
    const ReceptorEmision &r = *resultado.receptor;
    cliente.Saldo = r.Saldo;
    cliente.Credito = r.Credito;
    cliente.Rfc = r.Rfc;
    cliente.Nombre = r.Nombre;
    cliente.CodigoPostal = r.CodigoPostal;
}
