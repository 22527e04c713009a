/*
 * Compiles schemas once, keeps them for all threads, and validates documents against them with a
 * fresh validation context per call. ValidarXsd gathers plain messages in a per-thread list and
 * answers them as text. RevisarXsd instead receives libxml2's structured errors and turns the
 * first into a FallaXsd with element, position, attribute and line. In both, the code returned by
 * xmlSchemaValidateDoc decides whether the document is valid, and the collected messages only
 * explain it.
 */
#include "platform/xml/validacionxsd.h"

#include "platform/xml/documentoxml.h"

#include <QHash>
#include <QMutex>
#include <QStringList>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <cstdarg>

namespace {

// Shared by schema compilation and ValidarXsd on the same thread, so each clears it before it
// starts collecting.
thread_local QStringList tFallasXsd;

void recogerFallaXsd(void *, const char *formato, ...)
{
    va_list args;
    va_start(args, formato);
    const QString linea = QString::fromUtf8(TextoMensajeXml(formato, args)).trimmed();
    va_end(args);
    // Keeps the first five non-empty messages; a sixth is dropped, which bounds the length of the
    // reason.
    if (!linea.isEmpty() && tFallasXsd.size() < 5)
        tFallasXsd.append(linea);
}

// Holds either a schema or the reason there is none. Both outcomes are cached, so a schema that
// failed to load keeps failing with the same reason until the process restarts, even if the file
// is corrected.
struct EsquemaCompilado
{
    xmlSchemaPtr esquema = nullptr;
    QString razon;
};

// Guards the map and is held while compiling, so a schema is compiled once even when several
// threads ask for it together.
QMutex gMutexXsd;
QHash<QString, EsquemaCompilado> gEsquemasXsd;

// The compiled schema of the file, compiled on first use.
EsquemaCompilado esquemaCompilado(const QString &ruta)
{
    QMutexLocker bloqueo(&gMutexXsd);
    const auto it = gEsquemasXsd.constFind(ruta);
    // The entry is looked for, not a non-null schema, because a stored failure is an answer too.
    if (it != gEsquemasXsd.constEnd())
        return *it;
    tFallasXsd.clear();
    EsquemaCompilado c;
    xmlSchemaParserCtxtPtr ctx = xmlSchemaNewParserCtxt(ruta.toUtf8().constData());
    if (ctx) {
        xmlSchemaSetParserErrors(ctx, recogerFallaXsd, recogerFallaXsd, nullptr);
        // The compiled schema does not depend on the parser context, which is freed at once. The
        // schema itself is never freed: the copies of EsquemaCompilado handed out share its
        // pointer.
        c.esquema = xmlSchemaParse(ctx);
        xmlSchemaFreeParserCtxt(ctx);
    }
    if (!c.esquema)
        c.razon = QStringLiteral("No se pudo leer el esquema ") + ruta + QLatin1Char(' ')
                  + tFallasXsd.join(QLatin1Char(' '));
    gEsquemasXsd.insert(ruta, c);
    return c;
}

} // namespace

QString ValidarXsd(const QString &rutaEsquema, const QByteArray &xml)
{
    const EsquemaCompilado c = esquemaCompilado(rutaEsquema);
    if (!c.esquema)
        return c.razon;
    // Messages left from compiling the schema must not appear as faults of the document.
    tFallasXsd.clear();
    xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc)
        return QStringLiteral("El documento XML no está bien formado");
    xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(c.esquema);
    // 0 means valid, a positive value is a fault and -1 an internal error. Starting at -1 makes a
    // context that could not be created count as not valid.
    int resultado = -1;
    if (v) {
        xmlSchemaSetValidErrors(v, recogerFallaXsd, recogerFallaXsd, nullptr);
        resultado = xmlSchemaValidateDoc(v, doc);
        xmlSchemaFreeValidCtxt(v);
    }
    xmlFreeDoc(doc);
    if (resultado == 0)
        return {};
    const QString razon = tFallasXsd.join(QLatin1Char(' '));
    return razon.isEmpty() ? QStringLiteral("El documento no cumple el esquema") : razon;
}

namespace {

// Travels through libxml2 as the handler's untyped user data; it is empty until the first error
// arrives.
struct PrimeraFalla
{
    std::optional<FallaXsd> falla;
};

QString nombreDe(const xmlChar *nombre)
{
    return nombre ? QString::fromUtf8(reinterpret_cast<const char *>(nombre)) : QString();
}

// Called for each error; all after the first are ignored. The texts are copied into QStrings, so
// the result outlives the error and the document.
void recogerFallaEstructurada(void *datos, xmlErrorPtr error)
{
    auto *primera = static_cast<PrimeraFalla *>(datos);
    if (primera->falla || !error)
        return;
    FallaXsd f;
    f.razon = QString::fromUtf8(error->message ? error->message : "").trimmed();
    f.linea = error->line;
    auto *nodo = static_cast<xmlNodePtr>(error->node);
    // A fault on an attribute is placed by its parent element, so the attribute's name is taken
    // before moving up.
    if (nodo && nodo->type == XML_ATTRIBUTE_NODE) {
        f.atributo = nombreDe(nodo->name);
        nodo = nodo->parent;
    }
    if (nodo && nodo->type == XML_ELEMENT_NODE) {
        f.elemento = nombreDe(nodo->name);
        f.posicion = 1;
        // Counts earlier siblings of the same local name, skipping text and other elements. With
        // siblings A, B, A and the fault in the last, B is passed over, the first A adds one and
        // the position is 2.
        for (xmlNodePtr h = nodo->prev; h; h = h->prev)
            if (h->type == XML_ELEMENT_NODE && xmlStrEqual(h->name, nodo->name))
                ++f.posicion;
        if (f.linea <= 0)
            f.linea = xmlGetLineNo(nodo);
    }
    // libxml2 names the attribute in the text when its node is not given.
    if (f.atributo.isEmpty()) {
        // The searched text is 11 characters long. In "Element 'X', attribute 'Total': ..." it is
        // found at 13, so the name starts at 24, the closing quote is at 29 and the five
        // characters between are "Total". A missing quote or an empty name leaves the attribute
        // empty.
        const qsizetype i = f.razon.indexOf(QLatin1String("attribute '"));
        if (i >= 0) {
            const qsizetype inicio = i + 11;
            const qsizetype fin = f.razon.indexOf(QLatin1Char('\''), inicio);
            if (fin > inicio)
                f.atributo = f.razon.mid(inicio, fin - inicio);
        }
    }
    primera->falla = f;
}

// Element and attribute stay empty and position and line stay 0, which tells a fault without a
// place from a located one.
FallaXsd conRazon(const QString &razon)
{
    FallaXsd falla;
    falla.razon = razon;
    return falla;
}

// The parsed document against the compiled schema; the document stays the
// caller's.
std::optional<FallaXsd> revisarDocumento(xmlSchemaPtr esquema, xmlDocPtr doc)
{
    PrimeraFalla primera;
    int resultado = -1;
    xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(esquema);
    if (v) {
        // The handler writes into the local `primera`, so the context must not outlive this
        // function.
        xmlSchemaSetValidStructuredErrors(v, recogerFallaEstructurada, &primera);
        resultado = xmlSchemaValidateDoc(v, doc);
        xmlSchemaFreeValidCtxt(v);
    }
    // Decided by the code alone: a warning recorded for a valid document is discarded.
    if (resultado == 0)
        return std::nullopt;
    if (!primera.falla)
        return conRazon(QStringLiteral("El documento no cumple el esquema"));
    return primera.falla;
}

} // namespace

std::optional<FallaXsd> RevisarXsd(const QString &rutaEsquema, const QByteArray &xml)
{
    const EsquemaCompilado c = esquemaCompilado(rutaEsquema);
    if (!c.esquema)
        return conRazon(c.razon);
    xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc)
        return conRazon(QStringLiteral("El documento XML no está bien formado"));
    std::optional<FallaXsd> falla = revisarDocumento(c.esquema, doc);
    xmlFreeDoc(doc);
    return falla;
}

std::optional<FallaXsd> RevisarXsd(const QString &rutaEsquema, const DocumentoXml &documento)
{
    const EsquemaCompilado c = esquemaCompilado(rutaEsquema);
    if (!c.esquema)
        return conRazon(c.razon);
    // Borrowed from `documento`, hence no xmlFreeDoc. A tree without a root gets the same answer
    // as bytes that do not parse.
    auto *doc = static_cast<xmlDocPtr>(documento.libxml());
    if (!doc || !xmlDocGetRootElement(doc))
        return conRazon(QStringLiteral("El documento XML no está bien formado"));
    return revisarDocumento(c.esquema, doc);
}
