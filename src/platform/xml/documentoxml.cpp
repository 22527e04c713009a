#include "platform/xml/documentoxml.h"

#include "platform/error.h"
#include "platform/xml/textoxml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace {

xmlNodePtr nodoDe(void *p)
{
    return static_cast<xmlNodePtr>(p);
}
xmlDocPtr docDe(void *p)
{
    return static_cast<xmlDocPtr>(p);
}

QByteArray utf8Xml(const QString &texto)
{
    return LimpiarTextoXml(texto).toUtf8();
}

const xmlChar *xc(const QByteArray &b)
{
    return reinterpret_cast<const xmlChar *>(b.constData());
}

QString textoDe(const xmlChar *t)
{
    return t ? QString::fromUtf8(reinterpret_cast<const char *>(t)) : QString();
}

// Text and attribute values alike escape "&", "<" and ">"; an attribute also
// its quote and the line breaks and tabs that a reader would otherwise
// normalise to blanks. A text node's CR stays a real CR.
void escapar(const xmlChar *t, bool atributo, QByteArray &salida)
{
    if (!t)
        return;
    for (const xmlChar *p = t; *p; ++p) {
        // The run of characters that need no escape goes in at once (the
        // certificate alone is some two thousand of them).
        const xmlChar *desde = p;
        while (*p && *p != '&' && *p != '<' && *p != '>'
               && !(atributo && (*p == '"' || *p == '\n' || *p == '\r' || *p == '\t')))
            ++p;
        if (p != desde)
            salida.append(reinterpret_cast<const char *>(desde), p - desde);
        if (!*p)
            return;
        switch (*p) {
        case '&':
            salida += "&amp;";
            continue;
        case '<':
            salida += "&lt;";
            continue;
        case '>':
            salida += "&gt;";
            continue;
        default:
            break;
        }
        if (atributo) {
            switch (*p) {
            case '"':
                salida += "&quot;";
                continue;
            case '\n':
                salida += "&#10;";
                continue;
            case '\r':
                salida += "&#13;";
                continue;
            case '\t':
                salida += "&#9;";
                continue;
            default:
                break;
            }
        }
        salida += char(*p);
    }
}

void escribirNombre(const xmlNs *ns, const xmlChar *nombre, QByteArray &salida)
{
    if (ns && ns->prefix) {
        salida += reinterpret_cast<const char *>(ns->prefix);
        salida += ':';
    }
    salida += reinterpret_cast<const char *>(nombre);
}

void escribirNodo(xmlNodePtr nodo, QByteArray &salida)
{
    for (xmlNodePtr n = nodo; n; n = n->next) {
        switch (n->type) {
        case XML_ELEMENT_NODE: {
            salida += '<';
            escribirNombre(n->ns, n->name, salida);
            for (xmlNsPtr ns = n->nsDef; ns; ns = ns->next) {
                salida += " xmlns";
                if (ns->prefix) {
                    salida += ':';
                    salida += reinterpret_cast<const char *>(ns->prefix);
                }
                salida += "=\"";
                escapar(ns->href, true, salida);
                salida += '"';
            }
            for (xmlAttrPtr a = n->properties; a; a = a->next) {
                salida += ' ';
                escribirNombre(a->ns, a->name, salida);
                salida += "=\"";
                // A value set here is one text node: read in place.
                if (a->children && a->children->type == XML_TEXT_NODE && !a->children->next) {
                    escapar(a->children->content, true, salida);
                } else {
                    xmlChar *valor = xmlNodeListGetString(n->doc, a->children, 1);
                    escapar(valor, true, salida);
                    xmlFree(valor);
                }
                salida += '"';
            }
            if (!n->children) {
                salida += "/>";
            } else {
                salida += '>';
                escribirNodo(n->children, salida);
                salida += "</";
                escribirNombre(n->ns, n->name, salida);
                salida += '>';
            }
            break;
        }
        case XML_TEXT_NODE:
            escapar(n->content, false, salida);
            break;
        case XML_CDATA_SECTION_NODE:
            escapar(n->content, false, salida);
            break;
        case XML_COMMENT_NODE:
            salida += "<!--";
            salida += reinterpret_cast<const char *>(n->content);
            salida += "-->";
            break;
        default:
            break;
        }
    }
}

xmlNsPtr buscarEspacio(xmlNodePtr nodo, const QString &prefijo)
{
    const QByteArray p = prefijo.toUtf8();
    return xmlSearchNs(nodo->doc, nodo, prefijo.isEmpty() ? nullptr : xc(p));
}

} // namespace

// --- NodoXml ---------------------------------------------------------------

NodoXml NodoXml::agregarElemento(const QString &nombreLocal)
{
    xmlNodePtr padre = nodoDe(m_nodo);
    const QByteArray nombre = nombreLocal.toUtf8();
    xmlNodePtr hijo = xmlNewDocNode(padre->doc, padre->ns, xc(nombre), nullptr);
    if (!hijo || !xmlAddChild(padre, hijo))
        throw ErrorVeltrano(QStringLiteral("No se puede crear el elemento XML ") + nombreLocal);
    return NodoXml(hijo);
}

NodoXml NodoXml::agregarElemento(const QString &nombreLocal, const QString &prefijo, const QString &espacio)
{
    xmlNodePtr padre = nodoDe(m_nodo);
    const QByteArray nombre = nombreLocal.toUtf8();
    xmlNodePtr hijo = xmlNewDocNode(padre->doc, nullptr, xc(nombre), nullptr);
    if (!hijo || !xmlAddChild(padre, hijo))
        throw ErrorVeltrano(QStringLiteral("No se puede crear el elemento XML ") + nombreLocal);
    const QByteArray p = prefijo.toUtf8();
    const QByteArray e = espacio.toUtf8();
    xmlNsPtr ns = xmlNewNs(hijo, xc(e), prefijo.isEmpty() ? nullptr : xc(p));
    if (!ns)
        throw ErrorVeltrano(QStringLiteral("No se puede declarar el espacio de nombres XML ") + espacio);
    xmlSetNs(hijo, ns);
    return NodoXml(hijo);
}

void NodoXml::fijarAtributo(const QString &nombre, const QString &valor)
{
    const QByteArray n = nombre.toUtf8();
    const QByteArray v = utf8Xml(valor);
    if (!xmlSetProp(nodoDe(m_nodo), xc(n), xc(v)))
        throw ErrorVeltrano(QStringLiteral("No se puede fijar el atributo XML ") + nombre);
}

void NodoXml::fijarAtributo(const QString &prefijo, const QString &nombre, const QString &valor)
{
    xmlNsPtr ns = buscarEspacio(nodoDe(m_nodo), prefijo);
    if (!ns)
        throw ErrorVeltrano(QStringLiteral("Espacio de nombres XML no declarado: ") + prefijo);
    const QByteArray n = nombre.toUtf8();
    const QByteArray v = utf8Xml(valor);
    if (!xmlSetNsProp(nodoDe(m_nodo), ns, xc(n), xc(v)))
        throw ErrorVeltrano(QStringLiteral("No se puede fijar el atributo XML ") + nombre);
}

void NodoXml::agregarSangria(int tabuladores)
{
    agregarTexto(QStringLiteral("\r\n") + QString(tabuladores, QLatin1Char('\t')));
}

void NodoXml::agregarTexto(const QString &texto)
{
    xmlNodePtr padre = nodoDe(m_nodo);
    const QByteArray t = utf8Xml(texto);
    // A text node of its own even beside another one: xmlAddChild would merge
    // it, which changes nothing in the file.
    xmlNodePtr nodo = xmlNewDocTextLen(padre->doc, xc(t), int(t.size()));
    if (!nodo || !xmlAddChild(padre, nodo))
        throw ErrorVeltrano(QStringLiteral("No se puede agregar texto XML"));
}

QString NodoXml::nombreLocal() const
{
    return textoDe(nodoDe(m_nodo)->name);
}

QString NodoXml::atributo(const QString &nombre) const
{
    const QByteArray n = nombre.toUtf8();
    xmlChar *v = xmlGetProp(nodoDe(m_nodo), xc(n));
    const QString texto = textoDe(v);
    xmlFree(v);
    return texto;
}

QString NodoXml::espacio() const
{
    const xmlNsPtr ns = nodoDe(m_nodo)->ns;
    return ns ? textoDe(ns->href) : QString();
}

std::optional<QString> NodoXml::atributoSiHay(const QString &nombre) const
{
    // The attributes as the file states them: no default of a DTD comes in.
    const QByteArray n = nombre.toUtf8();
    xmlNodePtr nodo = nodoDe(m_nodo);
    for (xmlAttrPtr a = nodo->properties; a; a = a->next) {
        if (a->ns || xmlStrcmp(a->name, xc(n)) != 0)
            continue;
        xmlChar *v = xmlNodeListGetString(nodo->doc, a->children, 1);
        const QString texto = v ? textoDe(v) : QStringLiteral("");
        xmlFree(v);
        return texto;
    }
    return std::nullopt;
}

int NodoXml::linea() const
{
    return int(qMax(0L, xmlGetLineNo(nodoDe(m_nodo))));
}

QList<NodoXml> NodoXml::hijos() const
{
    QList<NodoXml> lista;
    for (xmlNodePtr n = nodoDe(m_nodo)->children; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE)
            lista.append(NodoXml(n));
    return lista;
}

// --- DocumentoXml ----------------------------------------------------------

DocumentoXml::DocumentoXml()
    : m_doc(xmlNewDoc(reinterpret_cast<const xmlChar *>("1.0")))
{
    if (!m_doc)
        throw ErrorVeltrano(QStringLiteral("No se puede crear el documento XML"));
}

DocumentoXml::~DocumentoXml()
{
    if (m_doc)
        xmlFreeDoc(docDe(m_doc));
}

DocumentoXml::DocumentoXml(DocumentoXml &&otro) noexcept
    : m_doc(std::exchange(otro.m_doc, nullptr))
{}

DocumentoXml &DocumentoXml::operator=(DocumentoXml &&otro) noexcept
{
    if (this != &otro) {
        if (m_doc)
            xmlFreeDoc(docDe(m_doc));
        m_doc = std::exchange(otro.m_doc, nullptr);
    }
    return *this;
}

NodoXml DocumentoXml::crearRaiz(const QString &nombreLocal, const QString &prefijo, const QString &espacio)
{
    const QByteArray nombre = nombreLocal.toUtf8();
    xmlNodePtr raiz = xmlNewDocNode(docDe(m_doc), nullptr, xc(nombre), nullptr);
    if (!raiz)
        throw ErrorVeltrano(QStringLiteral("No se puede crear el elemento XML ") + nombreLocal);
    xmlNodePtr anterior = xmlDocSetRootElement(docDe(m_doc), raiz);
    if (anterior)
        xmlFreeNode(anterior);
    NodoXml nodo(raiz);
    declararEspacio(nodo, prefijo, espacio);
    xmlSetNs(raiz, raiz->nsDef);
    return nodo;
}

void DocumentoXml::declararEspacio(NodoXml nodo, const QString &prefijo, const QString &espacio)
{
    const QByteArray p = prefijo.toUtf8();
    const QByteArray e = espacio.toUtf8();
    if (!xmlNewNs(nodoDe(nodo.m_nodo), xc(e), prefijo.isEmpty() ? nullptr : xc(p)))
        throw ErrorVeltrano(QStringLiteral("No se puede declarar el espacio de nombres XML ") + espacio);
}

NodoXml DocumentoXml::raiz() const
{
    return NodoXml(xmlDocGetRootElement(docDe(m_doc)));
}

QByteArray DocumentoXml::escribir() const
{
    QByteArray salida("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
    salida.reserve(16 * 1024);
    escribirNodo(docDe(m_doc)->children, salida);
    return salida;
}

DocumentoXml DocumentoXml::leer(const QByteArray &bytes)
{
    xmlResetLastError();
    xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) {
        const xmlError *e = xmlGetLastError();
        const QString razon = e && e->message ? QString::fromUtf8(e->message).trimmed()
                                              : QStringLiteral("documento XML no válido");
        throw ErrorVeltrano(razon);
    }
    DocumentoXml d;
    xmlFreeDoc(docDe(d.m_doc));
    d.m_doc = doc;
    return d;
}
