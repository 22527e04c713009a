/*
 * Builds, reads and writes XML through libxml2 trees. DocumentoXml owns a tree and frees it, while
 * NodoXml only points into one, so a node may be used only while its document and its element
 * live. NombreUtf8 and TextoUtf8 carry Qt strings into the tree as UTF-8; textoDe() and vistaDe()
 * bring them out, as a copy or as a view. A new document gets its root from crearRaiz(), grows
 * through its nodes and becomes bytes in escribir(), which has its own serializer; leer() starts
 * from bytes instead.
 */
#include "platform/xml/documentoxml.h"

#include "platform/error.h"
#include "platform/xml/textoxml.h"

#include <QVarLengthArray>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

xmlNodePtr nodoDe(void *p)
{
    return static_cast<xmlNodePtr>(p);
}
xmlDocPtr docDe(void *p)
{
    return static_cast<xmlDocPtr>(p);
}

// The pointer is borrowed from `b`, so callers keep the array in a named variable for as long as
// libxml2 reads it.
const xmlChar *xc(const QByteArray &b)
{
    return reinterpret_cast<const xmlChar *>(b.constData());
}

// A null pointer gives a null QString and an empty text an empty one that is not null, so isNull()
// still tells them apart.
QString textoDe(const xmlChar *t)
{
    return t ? QString::fromUtf8(reinterpret_cast<const char *>(t)) : QString();
}

// Copies nothing: the view holds until the node it comes from is changed or freed.
QByteArrayView vistaDe(const xmlChar *t)
{
    return t ? QByteArrayView(reinterpret_cast<const char *>(t)) : QByteArrayView();
}

// A name of the tree in UTF-8, NUL-terminated, without a trip to the heap
// for the short ASCII names the program writes and looks for.
class NombreUtf8
{
public:
    explicit NombreUtf8(QStringView nombre)
        : m_vacio(nombre.isEmpty())
    {
        const qsizetype n = nombre.size();
        // Strictly less, to leave room for the terminator: 63 characters still fit in the 64
        // bytes.
        if (n < qsizetype(sizeof m_corto)) {
            const char16_t *u = nombre.utf16();
            qsizetype i = 0;
            // A character outside ASCII, or a NUL, stops the copy short of n, and the whole name
            // is then converted again on the slow path.
            for (; i < n && u[i] > 0 && u[i] < 0x80; ++i)
                m_corto[i] = char(u[i]);
            if (i == n) {
                m_corto[n] = '\0';
                m_datos = m_corto;
                return;
            }
        }
        m_largo = nombre.toUtf8();
        m_datos = m_largo.constData();
    }
    // m_datos may point into the object's own m_corto; a copy would keep pointing into the source.
    NombreUtf8(const NombreUtf8 &) = delete;
    NombreUtf8 &operator=(const NombreUtf8 &) = delete;
    const xmlChar *xml() const { return reinterpret_cast<const xmlChar *>(m_datos); }
    // Nothing for the empty name: libxml2 takes a null prefix for none.
    const xmlChar *xmlONulo() const { return m_vacio ? nullptr : xml(); }

private:
    bool m_vacio = false;
    char m_corto[64];
    QByteArray m_largo;
    const char *m_datos = nullptr;
};

// A text of the tree in UTF-8, NUL-terminated, cleaned as LimpiarTextoXml
// cleans it (EscribirUtf8Xml), on the stack when it is short.
class TextoUtf8
{
public:
    explicit TextoUtf8(QStringView texto)
    {
        const qsizetype n = texto.size();
        // One UTF-16 unit takes at most 3 bytes in UTF-8 (a surrogate pair takes 4 for its two
        // units), plus the terminator. Texts of up to 85 units need 3 * 85 + 1 = 256 bytes and
        // stay on the stack.
        m_bytes.resize(3 * n + 1);
        m_largo = int(EscribirUtf8Xml(texto, m_bytes.data()));
        m_bytes[m_largo] = '\0';
    }
    const xmlChar *xml() const { return reinterpret_cast<const xmlChar *>(m_bytes.constData()); }
    int largo() const { return m_largo; }

private:
    QVarLengthArray<char, 256> m_bytes;
    int m_largo = 0;
};

// The file's bytes as they are written: appended in place, the buffer
// doubled when it runs short (a document of 200 concepts is some 60 KB).
class Salida
{
public:
    // From here on m_p is the next free byte and m_fin the end of the buffer; the bytes between
    // them are not part of the output yet.
    explicit Salida(qsizetype inicial)
    {
        m_b.resize(inicial);
        m_p = m_b.data();
        m_fin = m_p + m_b.size();
    }
    void agregar(const char *d, qsizetype n)
    {
        if (m_fin - m_p < n)
            crecer(n);
        std::memcpy(m_p, d, size_t(n));
        m_p += n;
    }
    void agregar(char c)
    {
        if (m_p == m_fin)
            crecer(1);
        *m_p++ = c;
    }
    // Measures with strlen, so the text must not be null; an optional prefix is checked before it
    // gets here.
    void agregar(const char *d) { agregar(d, qsizetype(std::strlen(d))); }
    void agregar(const xmlChar *d) { agregar(reinterpret_cast<const char *>(d)); }
    // Cuts the unused tail and gives the buffer away, hence callable only on an object that is
    // being discarded.
    QByteArray terminar() &&
    {
        m_b.truncate(m_p - m_b.data());
        return std::move(m_b);
    }

private:
    void crecer(qsizetype n)
    {
        // The offset is taken before resize(), which may move the buffer and leave both pointers
        // stale.
        const qsizetype usado = m_p - m_b.data();
        // Doubling alone may fall short of one long run: with 16384 bytes full and 40000 to come,
        // the size becomes 56384 and not 32768.
        m_b.resize(std::max(usado + n, 2 * m_b.size()));
        m_p = m_b.data() + usado;
        m_fin = m_b.data() + m_b.size();
    }

    QByteArray m_b;
    char *m_p = nullptr;
    char *m_fin = nullptr;
};

// The bytes escaped and the reference each is written as: "&", "<" and ">"
// in text and attribute values alike; the quote and the line breaks and tabs
// that a reader would otherwise normalise to blanks only in an attribute. A
// text node's CR stays a real CR.
struct Escape
{
    unsigned char byte;
    std::string_view referencia;
};
// The order counts: the rows that also apply to text come first, and kEscapesDeTexto is their
// number. A new row for text goes among them and raises it.
constexpr Escape kEscapes[] = {{'&', "&amp;"},  {'<', "&lt;"},   {'>', "&gt;"}, {'"', "&quot;"},
                               {'\n', "&#10;"}, {'\r', "&#13;"}, {'\t', "&#9;"}};
constexpr unsigned char kEscapesDeTexto = 3; // the first rows
// By byte: 0 for one written as it is, otherwise 1 + its row above.
constexpr std::array<unsigned char, 256> kFilaEscape = [] {
    std::array<unsigned char, 256> t{};
    for (unsigned char i = 0; i < std::size(kEscapes); ++i)
        t[kEscapes[i].byte] = i + 1;
    return t;
}();

// A null text writes nothing, the same as an empty one.
void escapar(const xmlChar *t, bool atributo, Salida &salida)
{
    if (!t)
        return;
    // The highest row number that is escaped here. The quote is row 4: above the 3 of a text, so
    // written as it is, but within the 7 of an attribute.
    const unsigned char tope = atributo ? std::size(kEscapes) : kEscapesDeTexto;
    for (const xmlChar *p = t;; ++p) {
        // The run of characters that need no escape goes in at once (the
        // certificate alone is some two thousand of them).
        const xmlChar *desde = p;
        // For the text a<b the first run is "a", then "&lt;" goes out, and the loop's ++p steps
        // over the "<" to start the run "b".
        while (*p && (kFilaEscape[*p] == 0 || kFilaEscape[*p] > tope))
            ++p;
        if (p != desde)
            salida.agregar(reinterpret_cast<const char *>(desde), p - desde);
        if (!*p)
            return;
        const std::string_view r = kEscapes[kFilaEscape[*p] - 1].referencia;
        salida.agregar(r.data(), qsizetype(r.size()));
    }
}

void escribirNombre(const xmlNs *ns, const xmlChar *nombre, Salida &salida)
{
    if (ns && ns->prefix) {
        salida.agregar(ns->prefix);
        salida.agregar(':');
    }
    salida.agregar(nombre);
}

// The value of an attribute as its one text node holds it (every value set
// here, and a parsed one without entity references), else nothing.
const xmlChar *valorEnLugar(xmlAttrPtr a)
{
    // An attribute without children is one with an empty value; null is kept for the case below.
    if (!a->children)
        return reinterpret_cast<const xmlChar *>("");
    if (a->children->type == XML_TEXT_NODE && !a->children->next)
        return a->children->content ? a->children->content : reinterpret_cast<const xmlChar *>("");
    // The value is spread over several nodes or has entity references: the caller must have
    // libxml2 assemble it, and free that string.
    return nullptr;
}

// Writes `nodo` and the siblings after it; only children recurse, so the stack grows with the
// depth of the tree and not with its number of rows.
void escribirNodo(xmlNodePtr nodo, Salida &salida)
{
    for (xmlNodePtr n = nodo; n; n = n->next) {
        switch (n->type) {
        case XML_ELEMENT_NODE: {
            salida.agregar('<');
            escribirNombre(n->ns, n->name, salida);
            // libxml2 keeps namespace declarations apart from the attributes; without this loop
            // the prefixes would be written undeclared.
            for (xmlNsPtr ns = n->nsDef; ns; ns = ns->next) {
                salida.agregar(" xmlns", 6);
                if (ns->prefix) {
                    salida.agregar(':');
                    salida.agregar(ns->prefix);
                }
                salida.agregar("=\"", 2);
                escapar(ns->href, true, salida);
                salida.agregar('"');
            }
            for (xmlAttrPtr a = n->properties; a; a = a->next) {
                salida.agregar(' ');
                escribirNombre(a->ns, a->name, salida);
                salida.agregar("=\"", 2);
                if (const xmlChar *enLugar = valorEnLugar(a)) {
                    escapar(enLugar, true, salida);
                } else {
                    // The 1 asks for entity references replaced by their text, which is then
                    // escaped like any other value.
                    xmlChar *valor = xmlNodeListGetString(n->doc, a->children, 1);
                    escapar(valor, true, salida);
                    xmlFree(valor);
                }
                salida.agregar('"');
            }
            // Decided by the child nodes, not by their text: an element given an empty text is
            // written <a></a>, one given nothing <a/>.
            if (!n->children) {
                salida.agregar("/>", 2);
            } else {
                salida.agregar('>');
                escribirNodo(n->children, salida);
                salida.agregar("</", 2);
                escribirNombre(n->ns, n->name, salida);
                salida.agregar('>');
            }
            break;
        }
        case XML_TEXT_NODE:
            escapar(n->content, false, salida);
            break;
        case XML_CDATA_SECTION_NODE:
            // Same characters to a reader in another spelling: a section holding a<b comes out as
            // a&lt;b.
            escapar(n->content, false, salida);
            break;
        case XML_COMMENT_NODE:
            // References are not recognised inside a comment, so its text goes out unescaped.
            salida.agregar("<!--", 4);
            if (n->content)
                salida.agregar(n->content);
            salida.agregar("-->", 3);
            break;
        default:
            break;
        }
    }
}

// Finds the nearest declaration on the node or its ancestors, or null; an empty prefix looks for
// the default namespace.
xmlNsPtr buscarEspacio(xmlNodePtr nodo, const QString &prefijo)
{
    const NombreUtf8 p(prefijo);
    return xmlSearchNs(nodo->doc, nodo, p.xmlONulo());
}

// The attribute without namespace `nombre` as the file states it: no default
// of a DTD comes in.
xmlAttrPtr atributoSinEspacio(xmlNodePtr nodo, const xmlChar *nombre)
{
    const char *buscado = reinterpret_cast<const char *>(nombre);
    // An attribute in a namespace is passed over: "version" does not match "x:version".
    for (xmlAttrPtr a = nodo->properties; a; a = a->next)
        if (!a->ns && a->name && std::strcmp(reinterpret_cast<const char *>(a->name), buscado) == 0)
            return a;
    return nullptr;
}

xmlNodePtr elementoDesde(xmlNodePtr n)
{
    // Passes over indentation, comments and other nodes that are not elements; null in gives null
    // out.
    while (n && n->type != XML_ELEMENT_NODE)
        n = n->next;
    return n;
}

} // namespace

// --- NodoXml ---------------------------------------------------------------

NodoXml NodoXml::agregarElemento(const QString &nombreLocal)
{
    xmlNodePtr padre = nodoDe(m_nodo);
    const NombreUtf8 nombre(nombreLocal);
    // The child shares its parent's namespace, so it is written with the same prefix and no
    // declaration of its own.
    xmlNodePtr hijo = xmlNewDocNode(padre->doc, padre->ns, nombre.xml(), nullptr);
    if (!hijo || !xmlAddChild(padre, hijo))
        throw ErrorVeltrano(QStringLiteral("No se puede crear el elemento XML ") + nombreLocal);
    return NodoXml(hijo);
}

NodoXml NodoXml::agregarElemento(const QString &nombreLocal, const QString &prefijo, const QString &espacio)
{
    xmlNodePtr padre = nodoDe(m_nodo);
    const NombreUtf8 nombre(nombreLocal);
    // Created without a namespace because its declaration will hang from this very element, which
    // has to exist first.
    xmlNodePtr hijo = xmlNewDocNode(padre->doc, nullptr, nombre.xml(), nullptr);
    if (!hijo || !xmlAddChild(padre, hijo))
        throw ErrorVeltrano(QStringLiteral("No se puede crear el elemento XML ") + nombreLocal);
    const NombreUtf8 p(prefijo);
    const QByteArray e = espacio.toUtf8();
    xmlNsPtr ns = xmlNewNs(hijo, xc(e), p.xmlONulo());
    if (!ns)
        throw ErrorVeltrano(QStringLiteral("No se puede declarar el espacio de nombres XML ") + espacio);
    xmlSetNs(hijo, ns);
    return NodoXml(hijo);
}

void NodoXml::fijarAtributo(const QString &nombre, const QString &valor)
{
    const NombreUtf8 n(nombre);
    const TextoUtf8 v(valor);
    // The value is stored unescaped, since escribir() does the escaping: R&D is passed as it is
    // and written R&amp;D. Setting a name again replaces its value instead of adding a second
    // attribute.
    if (!xmlSetProp(nodoDe(m_nodo), n.xml(), v.xml()))
        throw ErrorVeltrano(QStringLiteral("No se puede fijar el atributo XML ") + nombre);
}

void NodoXml::fijarAtributo(const QString &prefijo, const QString &nombre, const QString &valor)
{
    // The prefix has to be declared on this element or above it before the attribute is set.
    xmlNsPtr ns = buscarEspacio(nodoDe(m_nodo), prefijo);
    if (!ns)
        throw ErrorVeltrano(QStringLiteral("Espacio de nombres XML no declarado: ") + prefijo);
    const NombreUtf8 n(nombre);
    const TextoUtf8 v(valor);
    if (!xmlSetNsProp(nodoDe(m_nodo), ns, n.xml(), v.xml()))
        throw ErrorVeltrano(QStringLiteral("No se puede fijar el atributo XML ") + nombre);
}

namespace {

// A text node of its own even beside another one: xmlAddChild would merge
// it, which changes nothing in the file.
void agregarTextoUtf8(xmlNodePtr padre, const xmlChar *texto, int largo)
{
    xmlNodePtr nodo = xmlNewDocTextLen(padre->doc, texto, largo);
    // When it merges the text into a neighbour, xmlAddChild frees `nodo`, so it is not touched
    // afterwards.
    if (!nodo || !xmlAddChild(padre, nodo))
        throw ErrorVeltrano(QStringLiteral("No se puede agregar texto XML"));
}

} // namespace

void NodoXml::agregarSangria(int tabuladores)
{
    // The fiscal documents go three levels deep at most.
    static constexpr char kSangria[] = "\r\n\t\t\t\t\t\t\t\t";
    // The size less CR, LF and the terminator is the number of tabs at hand. For 3 tabs the first
    // 5 bytes are taken, with no string built.
    if (tabuladores >= 0 && tabuladores <= int(sizeof kSangria) - 3) {
        agregarTextoUtf8(nodoDe(m_nodo), reinterpret_cast<const xmlChar *>(kSangria), 2 + tabuladores);
        return;
    }
    agregarTexto(QStringLiteral("\r\n") + QString(tabuladores, QLatin1Char('\t')));
}

void NodoXml::agregarTexto(const QString &texto)
{
    const TextoUtf8 t(texto);
    agregarTextoUtf8(nodoDe(m_nodo), t.xml(), t.largo());
}

QString NodoXml::nombreLocal() const
{
    return textoDe(nodoDe(m_nodo)->name);
}

QByteArrayView NodoXml::nombreUtf8() const
{
    return vistaDe(nodoDe(m_nodo)->name);
}

QString NodoXml::atributo(const QString &nombre) const
{
    const NombreUtf8 n(nombre);
    // Unlike atributoSiHay(), this matches the name whatever the attribute's namespace and accepts
    // a default from a DTD. The string is libxml2's copy, released below.
    xmlChar *v = xmlGetProp(nodoDe(m_nodo), n.xml());
    const QString texto = textoDe(v);
    xmlFree(v);
    return texto;
}

QString NodoXml::espacio() const
{
    const xmlNsPtr ns = nodoDe(m_nodo)->ns;
    // A null string stands for an element in no namespace.
    return ns ? textoDe(ns->href) : QString();
}

QByteArrayView NodoXml::espacioUtf8() const
{
    const xmlNsPtr ns = nodoDe(m_nodo)->ns;
    return ns ? vistaDe(ns->href) : QByteArrayView();
}

std::optional<QString> NodoXml::atributoSiHay(const QString &nombre) const
{
    const NombreUtf8 n(nombre);
    xmlNodePtr nodo = nodoDe(m_nodo);
    const xmlAttrPtr a = atributoSinEspacio(nodo, n.xml());
    if (!a)
        return std::nullopt;
    if (const xmlChar *enLugar = valorEnLugar(a))
        return QString::fromUtf8(reinterpret_cast<const char *>(enLugar));
    xmlChar *v = xmlNodeListGetString(nodo->doc, a->children, 1);
    // An attribute that is present answers a text that is not null even when empty; only nullopt
    // means absent.
    const QString texto = v ? textoDe(v) : QStringLiteral("");
    xmlFree(v);
    return texto;
}

// The view points into the tree or, for a value that had to be assembled, into `respaldo`. The
// caller keeps `respaldo` alive and unchanged while using the view; passing it again for another
// attribute may invalidate the first view.
std::optional<QByteArrayView> NodoXml::atributoUtf8(const char *nombre, QByteArray &respaldo) const
{
    xmlNodePtr nodo = nodoDe(m_nodo);
    const xmlAttrPtr a = atributoSinEspacio(nodo, reinterpret_cast<const xmlChar *>(nombre));
    if (!a)
        return std::nullopt;
    if (const xmlChar *enLugar = valorEnLugar(a))
        return vistaDe(enLugar);
    xmlChar *v = xmlNodeListGetString(nodo->doc, a->children, 1);
    respaldo = v ? QByteArray(reinterpret_cast<const char *>(v)) : QByteArray();
    xmlFree(v);
    return QByteArrayView(respaldo);
}

int NodoXml::linea() const
{
    // libxml2 answers -1 when it has no line, and a node built by the program has 0; both come out
    // as 0.
    return int(qMax(0L, xmlGetLineNo(nodoDe(m_nodo))));
}

QList<NodoXml> NodoXml::hijos() const
{
    // Handles to the direct children, not copies: a change through one changes the tree.
    QList<NodoXml> lista;
    for (xmlNodePtr n = nodoDe(m_nodo)->children; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE)
            lista.append(NodoXml(n));
    return lista;
}

NodoXml NodoXml::primerHijo() const
{
    // Without a child element the result wraps a null pointer, which ends a walk made with
    // siguiente(); it must be tested before use, as the methods read through it.
    return NodoXml(elementoDesde(nodoDe(m_nodo)->children));
}

NodoXml NodoXml::siguiente() const
{
    return NodoXml(elementoDesde(nodoDe(m_nodo)->next));
}

// --- DocumentoXml ----------------------------------------------------------

DocumentoXml::DocumentoXml()
    : m_doc(xmlNewDoc(reinterpret_cast<const xmlChar *>("1.0")))
{
    if (!m_doc)
        throw ErrorVeltrano(QStringLiteral("No se puede crear el documento XML"));
    // The names of a built document (a few dozen, each on every concept)
    // kept once in the document's dictionary, as a parsed one keeps them.
    docDe(m_doc)->dict = xmlDictCreate();
}

DocumentoXml::~DocumentoXml()
{
    // Frees every node still in the tree and the dictionary with it; the pointer is null only
    // after a move.
    if (m_doc)
        xmlFreeDoc(docDe(m_doc));
}

// The source is left with null, so the tree is freed once. A document moved from may only be
// destroyed or assigned to.
DocumentoXml::DocumentoXml(DocumentoXml &&otro) noexcept
    : m_doc(std::exchange(otro.m_doc, nullptr))
{}

DocumentoXml &DocumentoXml::operator=(DocumentoXml &&otro) noexcept
{
    // Without this check, assigning a document to itself would free the tree and keep the dead
    // pointer.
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
    // An earlier root comes back detached and no longer belongs to the document, so it is freed
    // here; nodes pointing into it stop being usable.
    xmlNodePtr anterior = xmlDocSetRootElement(docDe(m_doc), raiz);
    if (anterior)
        xmlFreeNode(anterior);
    NodoXml nodo(raiz);
    declararEspacio(nodo, prefijo, espacio);
    // The element is new, so the head of its list is the declaration just made.
    xmlSetNs(raiz, raiz->nsDef);
    return nodo;
}

void DocumentoXml::declararEspacio(NodoXml nodo, const QString &prefijo, const QString &espacio)
{
    const QByteArray p = prefijo.toUtf8();
    const QByteArray e = espacio.toUtf8();
    // Only declares: the element's own namespace stays as it was. libxml2 refuses a prefix this
    // same element already declares, so repeating one throws.
    if (!xmlNewNs(nodoDe(nodo.m_nodo), xc(e), prefijo.isEmpty() ? nullptr : xc(p)))
        throw ErrorVeltrano(QStringLiteral("No se puede declarar el espacio de nombres XML ") + espacio);
}

NodoXml DocumentoXml::raiz() const
{
    // Wraps a null pointer while the document has no root.
    return NodoXml(xmlDocGetRootElement(docDe(m_doc)));
}

QByteArray DocumentoXml::escribir() const
{
    Salida salida(16 * 1024);
    // libxml2 holds its trees in UTF-8, so this declaration is true even for a document read in
    // another encoding.
    salida.agregar("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
    escribirNodo(docDe(m_doc)->children, salida);
    return std::move(salida).terminar();
}

DocumentoXml DocumentoXml::leer(const QByteArray &bytes)
{
    // Clears an error left by earlier work, so the reason thrown below belongs to this document.
    xmlResetLastError();
    // No network access, and no messages on the error output: the reason is fetched from
    // xmlGetLastError() instead. Entity references are not substituted, so attribute values may
    // come in several nodes, the case valorEnLugar() leaves to libxml2.
    xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) {
        const xmlError *e = xmlGetLastError();
        const QString razon = e && e->message ? QString::fromUtf8(e->message).trimmed()
                                              : QStringLiteral("documento XML no válido");
        throw ErrorVeltrano(razon);
    }
    DocumentoXml d;
    // The constructor made an empty tree, which is freed before the parsed one takes its place.
    xmlFreeDoc(docDe(d.m_doc));
    d.m_doc = doc;
    return d;
}

QByteArray TextoMensajeXml(const char *formato, va_list valores)
{
    char texto[1024];
    // A longer message is cut to 1023 bytes and still terminated. The call uses up `valores`, so
    // the caller cannot read arguments from it again.
    std::vsnprintf(texto, sizeof texto, formato, valores);
    return QByteArray(texto);
}
