#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdarg>
#include <memory>
#include <optional>

// A small DOM over libxml2 for the documents the program writes and reads
// (the fiscal documents and the stamping replies). Texts set through it are
// cleaned as LimpiarTextoXml cleans them (EscribirUtf8Xml), so nothing
// written can make the file unreadable.

class DocumentoXml;

// An element of a DocumentoXml; valid while its document lives.
class NodoXml
{
public:
    NodoXml() = default;
    bool valido() const { return m_nodo != nullptr; }

    // A new last child element in this element's namespace (with its prefix).
    NodoXml agregarElemento(const QString &nombreLocal);
    // A new last child element of the namespace `espacio`, declared on the
    // new element itself with `prefijo`.
    NodoXml agregarElemento(const QString &nombreLocal, const QString &prefijo, const QString &espacio);
    // Sets an attribute without namespace; an attribute it already has keeps
    // its place and takes the new value.
    void fijarAtributo(const QString &nombre, const QString &valor);
    // The same for an attribute of the namespace declared with `prefijo` on
    // this element or one above it.
    void fijarAtributo(const QString &prefijo, const QString &nombre, const QString &valor);
    // Appends a text node of CR LF and `tabuladores` tabs (the layout of the
    // fiscal documents).
    void agregarSangria(int tabuladores);
    // Appends a text node.
    void agregarTexto(const QString &texto);

    QString nombreLocal() const;
    QString atributo(const QString &nombre) const;
    // The namespace of the element, empty when it has none.
    QString espacio() const;
    // The attribute without namespace `nombre`, or nothing when the element
    // lacks it: a file from outside may leave out what the program always
    // writes, and an empty value is not a missing one.
    std::optional<QString> atributoSiHay(const QString &nombre) const;
    // The same in the tree's own UTF-8, for a reader that walks many
    // values: read in place where the tree holds the value as one text
    // (every value set here or parsed without entity references), otherwise
    // assembled in `respaldo`; the view lives while the document and
    // `respaldo` do.
    std::optional<QByteArrayView> atributoUtf8(const char *nombre, QByteArray &respaldo) const;
    // The local name and the namespace in the tree's UTF-8, valid while the
    // document lives.
    QByteArrayView nombreUtf8() const;
    QByteArrayView espacioUtf8() const;
    // The line of its file the element starts on (0 for a built element).
    int linea() const;
    // The element children in document order.
    QList<NodoXml> hijos() const;
    // The first element child and the next element sibling; an invalid node
    // when there is none.
    NodoXml primerHijo() const;
    NodoXml siguiente() const;

private:
    friend class DocumentoXml;
    explicit NodoXml(void *nodo)
        : m_nodo(nodo)
    {}
    void *m_nodo = nullptr;
};

class DocumentoXml
{
public:
    DocumentoXml();
    ~DocumentoXml();
    DocumentoXml(DocumentoXml &&otro) noexcept;
    DocumentoXml &operator=(DocumentoXml &&otro) noexcept;
    DocumentoXml(const DocumentoXml &) = delete;
    DocumentoXml &operator=(const DocumentoXml &) = delete;

    // The root element, of the namespace `espacio`, declared on it as its
    // first attribute with `prefijo` (the default namespace when empty).
    NodoXml crearRaiz(const QString &nombreLocal, const QString &prefijo, const QString &espacio);
    // One more namespace declaration on an element, after those it has.
    static void declararEspacio(NodoXml nodo, const QString &prefijo, const QString &espacio);
    NodoXml raiz() const;

    // The file's bytes: the declaration version="1.0" encoding="UTF-8", CR LF,
    // then the tree in UTF-8. Line breaks of text nodes are written as they
    // are (CR LF pairs stay real pairs); in attribute values LF, CR and tab are
    // written as character references, so a reader gets them back unchanged.
    QByteArray escribir() const;

    // Parses a document without reaching the network and without replacing
    // entities or reading a DTD. Throws ErrorVeltrano with the parser's reason
    // when the bytes are no well-formed document.
    static DocumentoXml leer(const QByteArray &bytes);

    // A file from outside, checked as lecturaexterna.h says.
    friend DocumentoXml LeerXmlExterno(const QByteArray &bytes, const QString &archivo);

    // The libxml2 document itself (an xmlDocPtr), for this layer's schema
    // validation and stylesheet pass over the tree as built, without writing
    // and parsing it again.
    void *libxml() const { return m_doc; }

private:
    void *m_doc = nullptr;
};

// The text of one of libxml2's messages to an error handler: its printf
// format with the values that follow it, cut at a kilobyte.
QByteArray TextoMensajeXml(const char *formato, va_list valores);
