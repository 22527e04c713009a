/*
 * Runs libxslt over documents and collects what the libraries report. Both TransformarXslt
 * overloads go through hojaParaLlamada, which sets up the libraries, empties the thread's message
 * buffer and fetches the stylesheet from a cache shared by all threads, and then through aplicar,
 * which runs it in a context of its own. They differ in who owns the document: the byte version
 * parses and frees its own, the DocumentoXml version borrows the tree. ArchivosDeHojaXslt reads
 * its file list from the same cached stylesheet.
 */
#include "platform/xml/transformacionxslt.h"

#include "platform/xml/documentoxml.h"

#include <QHash>
#include <QMutex>

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxslt/documents.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <mutex>

namespace {

// The messages of the running call, per thread.
thread_local QByteArray tMensajes;

// libxml2 may hand over one message in several calls, so the pieces are appended as they come and
// split into lines only in razonRecogida.
void recogerMensaje(void *, const char *formato, ...)
{
    va_list args;
    va_start(args, formato);
    tMensajes += TextoMensajeXml(formato, args);
    va_end(args);
}

// The collected messages in one line, without the forward-compatible notice
// the tax authority's stylesheets cause.
QString razonRecogida()
{
    QStringList lineas;
    for (const QByteArray &l : tMensajes.split('\n')) {
        const QString t = QString::fromUtf8(l).trimmed();
        if (!t.isEmpty() && !t.contains(QLatin1String("only 1.1 features")))
            lineas.append(t);
    }
    return lineas.join(QLatin1Char(' '));
}

// NOCDATA turns CDATA sections into plain text nodes, so a stylesheet sees one kind of text.
constexpr int kOpcionesSeguras = XML_PARSE_NONET | XML_PARSE_NOCDATA;

// Loads the stylesheets that a stylesheet includes and the documents that
// document() asks for: the read permission is checked and network, entities
// and DTDs are refused, whatever options libxslt asks for.
xmlDocPtr cargarDocumento(const xmlChar *uri, xmlDictPtr dict, int opciones, void *ctxt, xsltLoadType tipo)
{
    xsltSecurityPrefsPtr prefs = nullptr;
    xsltTransformContextPtr contexto = nullptr;
    // What `ctxt` points to depends on `tipo`: only for a document() load is it a transformation
    // context, with permissions of its own. For an included stylesheet no transformation exists
    // yet, so the process defaults that iniciar sets are checked instead.
    if (tipo == XSLT_LOAD_DOCUMENT && ctxt) {
        contexto = static_cast<xsltTransformContextPtr>(ctxt);
        prefs = static_cast<xsltSecurityPrefsPtr>(contexto->sec);
    } else if (tipo == XSLT_LOAD_STYLESHEET) {
        prefs = xsltGetDefaultSecurityPrefs();
    }
    if (prefs && xsltCheckRead(prefs, contexto, uri) == 0)
        return nullptr;
    xmlParserCtxtPtr p = xmlNewParserCtxt();
    if (!p)
        return nullptr;
    // The parser's own dictionary gives way to libxslt's, so that names in the loaded tree are the
    // same interned strings libxslt compares by pointer. The extra reference is needed because
    // xmlFreeParserCtxt releases one.
    if (dict) {
        if (p->dict)
            xmlDictFree(p->dict);
        p->dict = dict;
        xmlDictReference(dict);
    }
    // The mask removes what libxslt requests and the OR adds the fixed options. For NOENT |
    // DTDLOAD | DTDATTR | NOCDATA the result is NOCDATA | NONET.
    const int seguras = (opciones & ~(XML_PARSE_NOENT | XML_PARSE_DTDLOAD | XML_PARSE_DTDATTR)) | kOpcionesSeguras;
    xmlCtxtUseOptions(p, seguras);
    xmlDocPtr doc = xmlCtxtReadFile(p, reinterpret_cast<const char *>(uri), nullptr, seguras);
    xmlFreeParserCtxt(p);
    return doc;
}

// One object serves both as the process default and for each transformation, so it is never freed.
// Reading local files has no entry and stays allowed, since includes need it.
xsltSecurityPrefsPtr preferencias()
{
    static xsltSecurityPrefsPtr prefs = [] {
        xsltSecurityPrefsPtr p = xsltNewSecurityPrefs();
        xsltSetSecurityPrefs(p, XSLT_SECPREF_READ_NETWORK, xsltSecurityForbid);
        xsltSetSecurityPrefs(p, XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid);
        xsltSetSecurityPrefs(p, XSLT_SECPREF_WRITE_FILE, xsltSecurityForbid);
        xsltSetSecurityPrefs(p, XSLT_SECPREF_CREATE_DIRECTORY, xsltSecurityForbid);
        return p;
    }();
    return prefs;
}

// Must run before a stylesheet is compiled, or its includes would bypass cargarDocumento. The
// libxslt settings are process-wide and set once; the libxml2 handler is set again at each call
// because the calling thread may be new.
void iniciar()
{
    static std::once_flag una;
    std::call_once(una, [] {
        xmlInitParser();
        xsltSetDefaultSecurityPrefs(preferencias());
        xsltSetLoaderFunc(cargarDocumento);
        xsltSetGenericErrorFunc(nullptr, recogerMensaje);
    });
    // libxml2 keeps its error handler per thread.
    xmlSetGenericErrorFunc(nullptr, recogerMensaje);
}

// Held during the whole compilation too, so two threads asking for the same new stylesheet compile
// it once and the second waits.
QMutex gMutexHojas;
QHash<QString, xsltStylesheetPtr> gHojas; // compiled once, kept for the process

// The key is the path as written, and a later change to the file is not noticed. The cache owns
// the result, so callers must not free it. A failure is not stored, and the next call tries again.
xsltStylesheetPtr hojaCompilada(const QString &ruta, QString &razon)
{
    QMutexLocker bloqueo(&gMutexHojas);
    if (xsltStylesheetPtr h = gHojas.value(ruta))
        return h;
    const QByteArray archivo = QFile::encodeName(ruta);
    xmlDocPtr doc = xmlReadFile(archivo.constData(), nullptr, kOpcionesSeguras);
    if (!doc) {
        const xmlError *e = xmlGetLastError();
        razon = e && e->message ? QString::fromUtf8(e->message) : razonRecogida();
        return nullptr;
    }
    // On success the stylesheet owns `doc`, which is why it is not freed here; ArchivosDeHojaXslt
    // later reads its URL.
    xsltStylesheetPtr hoja = xsltParseStylesheetDoc(doc);
    if (!hoja || hoja->errors > 0) {
        razon = razonRecogida();
        if (razon.isEmpty())
            razon = QStringLiteral("La hoja de estilo no se puede compilar");
        return nullptr;
    }
    gHojas.insert(ruta, hoja);
    return hoja;
}

// Runs of white space, line feeds included, become one space and the ends are trimmed: " a\n\n b "
// gives "a b".
QString unaLinea(QString texto)
{
    texto.remove(QStringLiteral("\r\n"));
    return texto.simplified();
}

} // namespace

namespace {

// The stylesheet over a parsed document, which stays the caller's.
ResultadoXslt aplicar(xsltStylesheetPtr hoja, xmlDocPtr doc)
{
    ResultadoXslt r;
    xsltTransformContextPtr contexto = xsltNewTransformContext(hoja, doc);
    xmlDocPtr resultado = nullptr;
    if (contexto) {
        xsltSetCtxtSecurityPrefs(preferencias(), contexto);
        resultado = xsltApplyStylesheetUser(hoja, doc, nullptr, nullptr, nullptr, contexto);
    }
    // The state is checked besides the result, because a stylesheet that stops itself with
    // xsl:message terminate="yes" can still leave a partial result document.
    const bool fallo = !contexto || !resultado || contexto->state != XSLT_STATE_OK;
    if (!fallo) {
        xmlChar *texto = nullptr;
        int largo = 0;
        // Serialises as the stylesheet's xsl:output asks. A result without nodes gives a null text
        // of length 0, which is a success with an empty `salida`.
        if (xsltSaveResultToString(&texto, &largo, resultado, hoja) == 0) {
            r.salida = QByteArray(reinterpret_cast<const char *>(texto), largo);
            xmlFree(texto);
        } else {
            r.falla = ResultadoXslt::Falla::Transformacion;
        }
    } else {
        r.falla = ResultadoXslt::Falla::Transformacion;
    }
    if (r.falla == ResultadoXslt::Falla::Transformacion) {
        r.razon = unaLinea(razonRecogida());
        if (r.razon.isEmpty())
            r.razon = QStringLiteral("La transformación XSLT falló");
    }
    if (resultado)
        xmlFreeDoc(resultado);
    if (contexto)
        xsltFreeTransformContext(contexto);
    return r;
}

// The compiled stylesheet, or nothing with the failure in `r`.
xsltStylesheetPtr hojaParaLlamada(const QString &rutaHojaEstilo, ResultadoXslt &r)
{
    iniciar();
    // Both the buffer and libxml2's last error outlive a call, so they are emptied first;
    // otherwise a failure could carry the reason of an earlier one on this thread.
    tMensajes.clear();
    xmlResetLastError();
    QString razon;
    xsltStylesheetPtr hoja = hojaCompilada(rutaHojaEstilo, razon);
    if (!hoja) {
        r.falla = ResultadoXslt::Falla::HojaEstilo;
        r.razon = unaLinea(razon);
    }
    return hoja;
}

} // namespace

ResultadoXslt TransformarXslt(const QString &rutaHojaEstilo, const QByteArray &xml)
{
    ResultadoXslt r;
    xsltStylesheetPtr hoja = hojaParaLlamada(rutaHojaEstilo, r);
    if (!hoja)
        return r;
    // Forgets what the stylesheet step may have left, so the error read below belongs to this
    // parse.
    xmlResetLastError();
    xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) {
        const xmlError *e = xmlGetLastError();
        r.falla = ResultadoXslt::Falla::Documento;
        r.razon = unaLinea(e && e->message ? QString::fromUtf8(e->message) : razonRecogida());
        return r;
    }
    r = aplicar(hoja, doc);
    xmlFreeDoc(doc);
    return r;
}

ResultadoXslt TransformarXslt(const QString &rutaHojaEstilo, const DocumentoXml &documento)
{
    ResultadoXslt r;
    xsltStylesheetPtr hoja = hojaParaLlamada(rutaHojaEstilo, r);
    if (!hoja)
        return r;
    // The tree still belongs to `documento` and is not freed here.
    auto *doc = static_cast<xmlDocPtr>(documento.libxml());
    if (!doc || !xmlDocGetRootElement(doc)) {
        r.falla = ResultadoXslt::Falla::Documento;
        r.razon = QStringLiteral("El documento XML no tiene elemento raíz");
        return r;
    }
    return aplicar(hoja, doc);
}

QStringList ArchivosDeHojaXslt(const QString &ruta)
{
    ResultadoXslt r;
    xsltStylesheetPtr hoja = hojaParaLlamada(ruta, r);
    // A compilation failure ends here as an empty list; its reason in `r` is dropped.
    if (!hoja || hoja->imports || !hoja->doc || !hoja->doc->URL)
        return {};
    QStringList archivos{QFile::decodeName(reinterpret_cast<const char *>(hoja->doc->URL))};
    for (xsltDocumentPtr d = hoja->docList; d; d = d->next) {
        // One file without a known path empties the whole answer, so a caller does not get a
        // partial list.
        if (!d->doc || !d->doc->URL)
            return {};
        archivos << QFile::decodeName(reinterpret_cast<const char *>(d->doc->URL));
    }
    return archivos;
}
