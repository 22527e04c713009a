#include "platform/xml/lecturaexterna.h"

#include "platform/error.h"

#include <QFile>
#include <QFileInfo>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString nombreExterno(const QString &ruta)
{
    const QString nombre = QFileInfo(ruta).fileName();
    return nombre.isEmpty() ? ruta : nombre;
}

QString megas(qint64 bytes)
{
    return QString::number(double(bytes) / (1024.0 * 1024.0), 'g', 4);
}

// What a file that is not a regular one is, in the refusal's words.
QString claseDeArchivo(mode_t modo)
{
    if (S_ISDIR(modo))
        return QStringLiteral("una carpeta");
    if (S_ISFIFO(modo))
        return QStringLiteral("una tubería");
    if (S_ISSOCK(modo))
        return QStringLiteral("un socket");
    return QStringLiteral("un dispositivo");
}

void revisarClaseYTamano(const struct stat &datos, const QString &nombre, qint64 maximo)
{
    if (!S_ISREG(datos.st_mode))
        throw ErrorVeltrano(QStringLiteral("\"%1\" no es un archivo común sino %2: no se lee.")
                                .arg(nombre, claseDeArchivo(datos.st_mode)));
    if (qint64(datos.st_size) > maximo)
        throw ErrorVeltrano(
            QStringLiteral("El archivo \"%1\" mide más de %2 MB: no se lee.").arg(nombre, megas(maximo)));
}

// What the parse met that the refusals name.
struct LecturaExterna
{
    bool doctype = false;
    int lineaDoctype = 0;
    int lineaError = 0; // of the first error: later ones follow from it
};

// Called by the parser as soon as it has read the name (and any external
// identifier) of "<!DOCTYPE", before the internal subset: the parse stops
// there, so nothing that the declaration holds is ever read.
void alDeclararTipo(void *contexto, const xmlChar *, const xmlChar *, const xmlChar *)
{
    auto *ctxt = static_cast<xmlParserCtxtPtr>(contexto);
    auto *lectura = static_cast<LecturaExterna *>(ctxt->_private);
    lectura->doctype = true;
    lectura->lineaDoctype = ctxt->input ? ctxt->input->line : 0;
    xmlStopParser(ctxt);
}

void alFallar(void *contexto, xmlErrorPtr error)
{
    auto *ctxt = static_cast<xmlParserCtxtPtr>(contexto);
    auto *lectura = static_cast<LecturaExterna *>(ctxt->_private);
    if (error && error->level >= XML_ERR_ERROR && lectura->lineaError == 0)
        lectura->lineaError = qMax(1, error->line);
}

} // namespace

QByteArray LeerArchivoExterno(const QString &ruta, qint64 maximo)
{
    const QString nombre = nombreExterno(ruta);
    const QByteArray local = QFile::encodeName(ruta);
    struct stat datos
    {};
    // Looked at before it is opened: opening a device may already do
    // something, and opening a pipe for reading waits for its writer.
    if (::stat(local.constData(), &datos) != 0)
        throw ErrorVeltrano(QStringLiteral("No se encuentra el archivo \"%1\".").arg(nombre));
    revisarClaseYTamano(datos, nombre, maximo);

    // Without waiting, and checked again on what was opened: the name may
    // have been given to something else in between.
    const int fd = ::open(local.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        throw ErrorVeltrano(QStringLiteral("No se puede abrir el archivo \"%1\".").arg(nombre));
    struct Cierre
    {
        int fd;
        ~Cierre() { ::close(fd); }
    } cierre{fd};
    if (::fstat(fd, &datos) != 0)
        throw ErrorVeltrano(QStringLiteral("No se puede leer el archivo \"%1\".").arg(nombre));
    revisarClaseYTamano(datos, nombre, maximo);

    QByteArray bytes;
    bytes.resize(qsizetype(datos.st_size) + 1);
    qint64 leidos = 0;
    for (;;) {
        if (leidos == bytes.size()) {
            // A file that grows while it is read: one byte past the limit
            // is enough to refuse it.
            if (leidos > maximo)
                break;
            bytes.resize(qsizetype(qMin(maximo + 1, leidos * 2 + 4096)));
        }
        const ssize_t n = ::read(fd, bytes.data() + leidos, size_t(bytes.size() - leidos));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw ErrorVeltrano(QStringLiteral("No se puede leer el archivo \"%1\".").arg(nombre));
        if (n == 0)
            break;
        leidos += n;
    }
    if (leidos > maximo)
        throw ErrorVeltrano(
            QStringLiteral("El archivo \"%1\" mide más de %2 MB: no se lee.").arg(nombre, megas(maximo)));
    bytes.truncate(qsizetype(leidos));
    return bytes;
}

DocumentoXml LeerXmlExterno(const QByteArray &bytes, const QString &archivo)
{
    if (bytes.trimmed().isEmpty())
        throw ErrorVeltrano(QStringLiteral("El archivo \"%1\" está vacío.").arg(archivo));
    if (bytes.size() > std::numeric_limits<int>::max())
        throw ErrorVeltrano(QStringLiteral("El archivo \"%1\" es demasiado grande: no se lee.").arg(archivo));

    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt || !ctxt->sax)
        throw ErrorVeltrano(QStringLiteral("No se puede preparar la lectura del archivo \"%1\".").arg(archivo));
    struct Liberar
    {
        xmlParserCtxtPtr ctxt;
        ~Liberar() { xmlFreeParserCtxt(ctxt); }
    } liberar{ctxt};
    LecturaExterna lectura;
    ctxt->_private = &lectura;
    // This context's own handler table: the program's other parses keep
    // theirs.
    ctxt->sax->internalSubset = alDeclararTipo;
    ctxt->sax->serror = alFallar;

    // No XML_PARSE_NOENT, XML_PARSE_DTDLOAD or XML_PARSE_DTDATTR: nothing is
    // substituted or loaded; lines past 65,535 are kept for the messages.
    xmlDocPtr doc = xmlCtxtReadMemory(ctxt, bytes.constData(), int(bytes.size()), nullptr, nullptr,
                                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_BIG_LINES);
    DocumentoXml d;
    if (doc) {
        xmlFreeDoc(static_cast<xmlDocPtr>(d.m_doc));
        d.m_doc = doc;
    }
    if (lectura.doctype)
        throw ErrorVeltrano(QStringLiteral("El archivo \"%1\" trae una declaración de tipo de documento (DOCTYPE) en "
                                           "la línea %2: no se lee un XML con DOCTYPE.")
                                .arg(archivo)
                                .arg(qMax(1, lectura.lineaDoctype)));
    if (!doc || !ctxt->wellFormed || lectura.lineaError || !xmlDocGetRootElement(doc)) {
        const int linea = lectura.lineaError ? lectura.lineaError : (ctxt->input ? ctxt->input->line : 1);
        throw ErrorVeltrano(QStringLiteral("El archivo \"%1\" no es un XML bien formado: el error está en la línea %2.")
                                .arg(archivo)
                                .arg(qMax(1, linea)));
    }
    return d;
}
