#include "platform/xml/lecturaexterna.h"

#include "platform/error.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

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

// What one pass over the bytes finds before the parser sees them: the first
// element with more than kAtributosMaximosXml attributes (the parser checks
// each attribute of an element against all the earlier ones), the first
// element with more than kEspaciosMaximosXml namespaces declared in its scope
// (the parser looks each prefix up among them), and whether the
// document has more than kNodosMaximosXml elements and attributes in all (the
// parser's time and memory grow with them). Only what is needed to count is
// told apart: markup that holds no attribute (comments, CDATA sections,
// processing instructions, end tags) is skipped whole, a quoted value may hold
// any sign. A document type declaration ends the pass: the parse refuses it as
// soon as it meets it. Whatever is not well formed is the parser's to refuse.
struct Recuento
{
    int lineaAtributosDeMas = 0; // 0: no element has that many
    int lineaEspaciosDeMas = 0;  // of the element past kEspaciosMaximosXml namespaces in scope
    bool nodosDeMas = false;
};

Recuento contarMarcas(const QByteArray &bytes)
{
    Recuento r;
    qint64 nodos = 0;

    const char *p = bytes.constData();
    const char *const fin = p + bytes.size();
    int linea = 1;
    // Moves past the first `cierre` at or after `desde`, counting the lines
    // on the way; false when the text ends first.
    const auto saltarHasta = [&](const char *desde, const char *cierre) {
        const qsizetype largo = qsizetype(std::strlen(cierre));
        const QByteArrayView resto(desde, fin - desde);
        const qsizetype donde = resto.indexOf(QByteArrayView(cierre, largo));
        const char *hasta = donde < 0 ? fin : desde + donde + largo;
        linea += int(std::count(desde, hasta, '\n'));
        p = hasta;
        return donde >= 0;
    };
    const auto empieza = [&](const char *texto) {
        const qsizetype largo = qsizetype(std::strlen(texto));
        return fin - p >= largo && std::memcmp(p, texto, size_t(largo)) == 0;
    };
    // The namespaces each open element declares, for those in scope.
    std::vector<int> declarados;
    qint64 enAmbito = 0;
    const auto otroNodo = [&] {
        if (++nodos <= kNodosMaximosXml)
            return true;
        r.nodosDeMas = true;
        return false;
    };
    while (p < fin) {
        const char *menor = static_cast<const char *>(std::memchr(p, '<', size_t(fin - p)));
        if (!menor)
            return r;
        linea += int(std::count(p, menor, '\n'));
        p = menor;
        if (empieza("<!--") || empieza("<![CDATA[") || empieza("<?")) {
            if (!otroNodo())
                return r;
            const bool comentario = empieza("<!--");
            const bool cdata = !comentario && empieza("<![CDATA[");
            if (!saltarHasta(p + 2, comentario ? "-->" : cdata ? "]]>" : "?>"))
                return r;
        } else if (empieza("<!")) {
            return r;
        } else if (empieza("</")) {
            if (!declarados.empty()) {
                enAmbito -= declarados.back();
                declarados.pop_back();
            }
            if (!saltarHasta(p + 2, ">"))
                return r;
        } else {
            if (!otroNodo())
                return r;
            const int lineaElemento = linea;
            int atributos = 0;
            int espacios = 0;
            char comilla = 0;
            // The word being read and the last one read: an attribute's name
            // is the word before its "=", blanks or not in between.
            const char *palabra = nullptr;
            QByteArrayView ultima;
            for (++p; p < fin; ++p) {
                const char c = *p;
                if (c == '\n')
                    ++linea;
                const bool blanco = c == ' ' || c == '\t' || c == '\r' || c == '\n';
                if (comilla) {
                    if (c == comilla)
                        comilla = 0;
                } else if (c == '"' || c == '\'') {
                    comilla = c;
                    palabra = nullptr;
                } else if (c == '=') {
                    if (++atributos > kAtributosMaximosXml) {
                        r.lineaAtributosDeMas = lineaElemento;
                        return r;
                    }
                    if (!otroNodo())
                        return r;
                    const QByteArrayView atributo = palabra ? QByteArrayView(palabra, p - palabra) : ultima;
                    palabra = nullptr;
                    if (atributo == "xmlns" || atributo.startsWith("xmlns:"))
                        ++espacios;
                } else if (blanco) {
                    if (palabra)
                        ultima = QByteArrayView(palabra, p - palabra);
                    palabra = nullptr;
                } else if (c == '>' || c == '<') {
                    break;
                } else if (!palabra) {
                    palabra = p;
                }
            }
            const bool vacio = p > menor && p[-1] == '/';
            if (p < fin && *p == '>')
                ++p;
            // An empty element's own declarations are in scope for its own
            // attributes.
            if (enAmbito + espacios > kEspaciosMaximosXml) {
                r.lineaEspaciosDeMas = lineaElemento;
                return r;
            }
            if (!vacio) {
                declarados.push_back(espacios);
                enAmbito += espacios;
            }
        }
    }
    return r;
}

// The coding a file's first bytes show, as the parser itself would take it
// from them: a byte-order mark or the first signs of "<?xml" in a coding of
// two or four bytes a sign, or in EBCDIC; else a coding whose signs below 128
// are ASCII, whose name the declaration gives.
struct Codificacion
{
    const char *familia = nullptr; // null: ASCII-compatible, named by the declaration
    int marca = 0;                 // bytes of the byte-order mark, left out
    bool ebcdic = false;
};

Codificacion codificacionDe(const QByteArray &bytes)
{
    const auto empieza = [&](std::initializer_list<unsigned char> firma) {
        if (bytes.size() < qsizetype(firma.size()))
            return false;
        return std::equal(firma.begin(), firma.end(), reinterpret_cast<const unsigned char *>(bytes.constData()));
    };
    if (empieza({0x00, 0x00, 0xFE, 0xFF}))
        return {"UTF-32BE", 4};
    if (empieza({0xFF, 0xFE, 0x00, 0x00}))
        return {"UTF-32LE", 4};
    if (empieza({0x00, 0x00, 0x00, 0x3C}))
        return {"UTF-32BE", 0};
    if (empieza({0x3C, 0x00, 0x00, 0x00}))
        return {"UTF-32LE", 0};
    if (empieza({0xFE, 0xFF}))
        return {"UTF-16BE", 2};
    if (empieza({0xFF, 0xFE}))
        return {"UTF-16LE", 2};
    if (empieza({0x00, 0x3C, 0x00, 0x3F}))
        return {"UTF-16BE", 0};
    if (empieza({0x3C, 0x00, 0x3F, 0x00}))
        return {"UTF-16LE", 0};
    if (empieza({0xEF, 0xBB, 0xBF}))
        return {"UTF-8", 3};
    if (empieza({0x4C, 0x6F, 0xA7, 0x94}))
        return {"IBM037", 0, true};
    return {};
}

// The coding the XML declaration at the start of `texto` (ASCII signs) names,
// empty when it names none.
QByteArray codificacionDeclarada(QByteArrayView texto)
{
    if (!texto.startsWith("<?xml"))
        return {};
    const qsizetype fin = texto.indexOf("?>");
    const QByteArrayView declaracion = texto.first(fin < 0 ? texto.size() : fin);
    qsizetype p = declaracion.indexOf("encoding");
    if (p < 0)
        return {};
    p += 8;
    const auto blancos = [&] {
        while (p < declaracion.size()
               && (declaracion[p] == ' ' || declaracion[p] == '\t' || declaracion[p] == '\r' || declaracion[p] == '\n'))
            ++p;
    };
    blancos();
    if (p >= declaracion.size() || declaracion[p] != '=')
        return {};
    ++p;
    blancos();
    if (p >= declaracion.size() || (declaracion[p] != '"' && declaracion[p] != '\''))
        return {};
    const char comilla = declaracion[p++];
    const qsizetype cierre = declaracion.indexOf(comilla, p);
    if (cierre < 0)
        return {};
    return declaracion.sliced(p, cierre - p).toByteArray();
}

// `bytes` from the coding `de` into UTF-8; throws, naming the file, when the
// coding is unknown or the bytes are not written in it.
QByteArray aUtf8(QByteArrayView bytes, const QByteArray &de, const QString &archivo)
{
    iconv_t conversor = iconv_open("UTF-8", de.constData());
    if (conversor == iconv_t(-1))
        throw ErrorVeltrano(QStringLiteral("El archivo \"%1\" declara la codificación \"%2\", que no se conoce: no se "
                                           "lee.")
                                .arg(archivo, QString::fromLatin1(de)));
    struct Cierre
    {
        iconv_t c;
        ~Cierre() { iconv_close(c); }
    } cierre{conversor};
    // No sign of these codings takes more than three bytes of UTF-8 for each
    // byte it takes (one of EBCDIC or Latin-1 takes two at most).
    QByteArray salida;
    salida.resize(bytes.size() * 3 + 4);
    char *entrada = const_cast<char *>(bytes.data());
    size_t quedan = size_t(bytes.size());
    char *destino = salida.data();
    size_t libre = size_t(salida.size());
    if (iconv(conversor, &entrada, &quedan, &destino, &libre) == size_t(-1)
        || iconv(conversor, nullptr, nullptr, &destino, &libre) == size_t(-1))
        throw ErrorVeltrano(
            QStringLiteral("El archivo \"%1\" trae bytes que no son de su codificación (%2): no se lee.")
                .arg(archivo, QString::fromLatin1(de)));
    salida.truncate(destino - salida.data());
    return salida;
}

bool esUtf8(const QByteArray &nombre)
{
    const QByteArray n = nombre.toUpper();
    return n.isEmpty() || n == "UTF-8" || n == "UTF8" || n == "US-ASCII" || n == "ASCII";
}

// The document as the parser will read it: in UTF-8 whatever the coding it
// was written in, so that what is counted before the parse is what the
// parser sees (the parser is then told to take it as it is, whatever its
// declaration says).
QByteArray textoDelDocumento(const QByteArray &bytes, const QString &archivo)
{
    const Codificacion c = codificacionDe(bytes);
    const QByteArrayView cuerpo = QByteArrayView(bytes).sliced(c.marca);
    if (c.ebcdic) {
        // The declaration in the EBCDIC all share says which one it is.
        const qsizetype fin = cuerpo.first(qMin<qsizetype>(cuerpo.size(), 256)).indexOf("\x6F\x6E"); // "?>"
        const QByteArray inicio = aUtf8(cuerpo.first(fin < 0 ? 0 : fin + 2), c.familia, archivo);
        const QByteArray declarada = codificacionDeclarada(inicio);
        if (declarada.isEmpty())
            throw ErrorVeltrano(
                QStringLiteral("El archivo \"%1\" está escrito en EBCDIC y no declara cuál: no se lee.").arg(archivo));
        return aUtf8(cuerpo, declarada, archivo);
    }
    if (c.familia)
        return c.marca == 3 ? cuerpo.toByteArray() : aUtf8(cuerpo, c.familia, archivo);
    const QByteArray declarada = codificacionDeclarada(cuerpo);
    if (esUtf8(declarada))
        return bytes;
    return aUtf8(cuerpo, declarada, archivo);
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

    const QByteArray texto = textoDelDocumento(bytes, archivo);
    const Recuento recuento = contarMarcas(texto);
    if (recuento.lineaAtributosDeMas)
        throw ErrorVeltrano(QStringLiteral("El archivo \"%1\" trae en la línea %2 un elemento con más de %3 atributos: "
                                           "no es un CFD ni un CFDI y no se lee.")
                                .arg(archivo)
                                .arg(recuento.lineaAtributosDeMas)
                                .arg(kAtributosMaximosXml));
    if (recuento.lineaEspaciosDeMas)
        throw ErrorVeltrano(
            QStringLiteral("El archivo \"%1\" declara en la línea %2 más de %3 espacios de nombres a la "
                           "vez: no es un CFD ni un CFDI y no se lee.")
                .arg(archivo)
                .arg(recuento.lineaEspaciosDeMas)
                .arg(kEspaciosMaximosXml));
    if (recuento.nodosDeMas)
        throw ErrorVeltrano(QStringLiteral("El archivo \"%1\" trae más de %2 elementos y atributos: no es un CFD ni "
                                           "un CFDI y no se lee.")
                                .arg(archivo, QLocale(QLocale::Spanish, QLocale::Mexico).toString(kNodosMaximosXml)));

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
    // Not XML_PARSE_HUGE either: the parser's own bounds on depth, names and
    // text lengths hold.
    xmlDocPtr doc = xmlCtxtReadMemory(ctxt, texto.constData(), int(texto.size()), nullptr, "UTF-8",
                                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_BIG_LINES
                                          | XML_PARSE_IGNORE_ENC);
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
