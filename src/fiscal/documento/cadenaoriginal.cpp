/*
 * Builds the cadena original of a CFD or CFDI document by walking its XML tree, and tells from
 * SHA-256 digests whether a stylesheet is made of the published files. CadenaOriginalDirectaUtf8
 * checks the root and hands each section to its own function, all of them appending to one buffer.
 * A section that meets something it cannot write answers false, and the partly written buffer is
 * dropped. The order of the calls and of the attribute lists is the order of the sealed fields, so
 * changing either changes the text that is signed.
 */
#include "fiscal/documento/cadenaoriginal.h"

#include "fiscal/documento/comprobantexml.h"
#include "platform/memoriaproceso.h"
#include "platform/xml/documentoxml.h"
#include "platform/xml/transformacionxslt.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QUrl>

#include <initializer_list>
#include <string>

namespace {

// ---- the writer

// The tree's texts are UTF-8, and so is the cadena that is sealed: it is
// written in bytes, straight from the values as the tree holds them, into a
// buffer whose appends are inline (some 1,500 fields for 200 concepts).
using Cadena = std::string;

// Other blanks do not count: a no-break space, for one, stays in the value like any letter.
bool blancoXPath(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A field of the cadena: "|" and the value with its blanks collapsed (XPath's
// normalize-space: space, tab, CR and LF trimmed, runs made one space). The
// four blanks are ASCII, which no byte of a longer UTF-8 sequence is.
void campo(Cadena &cadena, QByteArrayView valor)
{
    // The bar is written before the value is looked at, so an empty or all-blank value still
    // leaves its field, a bare "|".
    cadena.push_back('|');
    const char *v = valor.data();
    const qsizetype n = valor.size();
    bool alguno = false;
    for (qsizetype i = 0; i < n;) {
        if (blancoXPath(v[i])) {
            ++i;
            continue;
        }
        qsizetype fin = i;
        while (fin < n && !blancoXPath(v[fin]))
            ++fin;
        // The space is written before a word and only when another went before it, so none is left
        // at either end: "  A   B " gives "|A B".
        if (alguno)
            cadena.push_back(' ');
        cadena.append(v + i, size_t(fin - i));
        alguno = true;
        i = fin;
    }
}

enum class Uso { Requerido, Opcional };

struct Atributo
{
    const char *nombre;
    Uso uso;
};

// The stylesheet's "Requerido" writes the field even for a missing attribute
// (an empty one); "Opcional" only for an attribute present, empty or not.
void atributos(Cadena &cadena, const NodoXml &nodo, std::initializer_list<Atributo> lista)
{
    // Reused for every attribute of the list; each value is copied into the cadena before the next
    // read can overwrite it.
    QByteArray respaldo;
    for (const Atributo &a : lista) {
        // Nothing is read from an invalid node, so all its attributes count as missing:
        // `domicilio` called with one writes a single "|", for the required "pais".
        const std::optional<QByteArrayView> valor = nodo.valido() ? nodo.atributoUtf8(a.nombre, respaldo)
                                                                  : std::optional<QByteArrayView>();
        if (valor)
            campo(cadena, *valor);
        else if (a.uso == Uso::Requerido)
            campo(cadena, QByteArrayView());
    }
}

constexpr Uso R = Uso::Requerido;
constexpr Uso O = Uso::Opcional;

// Compares the name alone. The namespace is checked apart, by hijosConocidos for the children and
// by CadenaOriginalDirectaUtf8 for the root, so those checks have to come first.
bool llamado(const NodoXml &nodo, const char *nombre)
{
    return nodo.nombreUtf8() == QByteArrayView(nombre);
}

// Whether every child element is of the document's namespace and named in
// `conocidos`; `cuenta` takes how many there are.
bool hijosConocidos(const NodoXml &nodo, QByteArrayView espacio, std::initializer_list<const char *> conocidos,
                    qsizetype *cuenta = nullptr)
{
    qsizetype n = 0;
    for (NodoXml h = nodo.primerHijo(); h.valido(); h = h.siguiente(), ++n) {
        if (h.espacioUtf8() != espacio)
            return false;
        bool conocido = false;
        for (const char *c : conocidos)
            conocido = conocido || llamado(h, c);
        if (!conocido)
            return false;
    }
    // Left untouched when the answer is false, so the caller must look at the result before the
    // count.
    if (cuenta)
        *cuenta = n;
    return true;
}

// The children of `nodo` named `nombre`, in document order, each given to
// `paso`; false as soon as one step is.
template<typename Paso>
bool cadaHijo(const NodoXml &nodo, const char *nombre, Paso paso)
{
    for (NodoXml h = nodo.primerHijo(); h.valido(); h = h.siguiente())
        if (llamado(h, nombre) && !paso(h))
            return false;
    // Having no child of that name is a success too: a document without an Impuestos element just
    // leaves those fields out.
    return true;
}

// Five of these fields are required, against one in `domicilio`, so an element without attributes
// writes "|||||" here and "|" there.
void domicilioFiscal(Cadena &cadena, const NodoXml &n)
{
    atributos(cadena, n,
              {{"calle", R},
               {"noExterior", O},
               {"noInterior", O},
               {"colonia", O},
               {"localidad", O},
               {"referencia", O},
               {"municipio", R},
               {"estado", R},
               {"pais", R},
               {"codigoPostal", R}});
}

// The stylesheet's named "Domicilio" template; an invalid node is the empty
// node set it may be called with.
void domicilio(Cadena &cadena, const NodoXml &n)
{
    atributos(cadena, n,
              {{"calle", O},
               {"noExterior", O},
               {"noInterior", O},
               {"colonia", O},
               {"localidad", O},
               {"referencia", O},
               {"municipio", O},
               {"estado", O},
               {"pais", R},
               {"codigoPostal", O}});
}

// The fields come out as RFC and name, fiscal address, place of issue and regimes, whatever the
// order of the child elements in the tree.
bool emisor(Cadena &cadena, const NodoXml &n, QByteArrayView espacio)
{
    if (!hijosConocidos(n, espacio, {"DomicilioFiscal", "ExpedidoEn", "RegimenFiscal"}))
        return false;
    // Several places of issue would be read as the first one's values.
    NodoXml expedido;
    int expedidos = 0;
    cadaHijo(n, "ExpedidoEn", [&](const NodoXml &h) {
        if (++expedidos == 1)
            expedido = h;
        return true;
    });
    if (expedidos > 1)
        return false;
    atributos(cadena, n, {{"rfc", R}, {"nombre", O}});
    cadaHijo(n, "DomicilioFiscal", [&](const NodoXml &d) {
        domicilioFiscal(cadena, d);
        return true;
    });
    // Without this test a missing ExpedidoEn would still add an empty field, for the required
    // "pais" of `domicilio`.
    if (expedido.valido())
        domicilio(cadena, expedido);
    cadaHijo(n, "RegimenFiscal", [&](const NodoXml &r) {
        atributos(cadena, r, {{"Regimen", R}});
        return true;
    });
    return true;
}

bool receptor(Cadena &cadena, const NodoXml &n, QByteArrayView espacio, bool cfdi)
{
    qsizetype hijos = 0;
    // Only the first child is read below, so a second address makes the function give up rather
    // than leave it out of the cadena.
    if (!hijosConocidos(n, espacio, {"Domicilio"}, &hijos) || hijos > 1)
        return false;
    // With the RFC AAA010101AAA and neither name nor address, the CFDI gets "|AAA010101AAA" and
    // the CFD "|AAA010101AAA|", the last bar being the empty country.
    atributos(cadena, n, {{"rfc", R}, {"nombre", O}});
    // The 2.2 stylesheet writes the address's country even without one.
    if (hijos > 0 || !cfdi)
        domicilio(cadena, n.primerHijo());
    return true;
}

bool conceptos(Cadena &cadena, const NodoXml &n, QByteArrayView espacio)
{
    if (!hijosConocidos(n, espacio, {"Concepto"}))
        return false;
    for (NodoXml c = n.primerHijo(); c.valido(); c = c.siguiente()) {
        // Customs data, property accounts, parts and complements are the
        // stylesheet's.
        if (c.primerHijo().valido())
            return false;
        // Two pieces at 5.00 without noIdentificacion give "|2|PZA|Tornillo|5.00|10.00": the
        // missing optional attribute leaves no bar, while a missing unit would leave an empty
        // field.
        atributos(cadena, c,
                  {{"cantidad", R},
                   {"unidad", R},
                   {"noIdentificacion", O},
                   {"descripcion", R},
                   {"valorUnitario", R},
                   {"importe", R}});
    }
    return true;
}

bool impuestos(Cadena &cadena, const NodoXml &n, QByteArrayView espacio)
{
    if (!hijosConocidos(n, espacio, {"Retenciones", "Traslados"}))
        return false;
    // The whole element is checked before any of it is written, since the writing below takes rows
    // without looking at their names or children.
    for (NodoXml grupo = n.primerHijo(); grupo.valido(); grupo = grupo.siguiente()) {
        const bool retencion = llamado(grupo, "Retenciones");
        // A group may hold rows of its own kind only: a Traslado inside Retenciones would
        // otherwise be written as a withheld tax, without its rate.
        if (!hijosConocidos(grupo, espacio, {retencion ? "Retencion" : "Traslado"}))
            return false;
        for (NodoXml f = grupo.primerHijo(); f.valido(); f = f.siguiente())
            if (f.primerHijo().valido())
                return false;
    }
    // Every group's rows, the groups in document order.
    const auto filas = [&](const char *grupo, std::initializer_list<Atributo> lista) {
        cadaHijo(n, grupo, [&](const NodoXml &g) {
            for (NodoXml f = g.primerHijo(); f.valido(); f = f.siguiente())
                atributos(cadena, f, lista);
            return true;
        });
    };
    // Both totals are attributes of the Impuestos element itself, yet each goes after the rows of
    // its own group. A single IVA row at 16.00 for 160.00 with its total gives
    // "|IVA|16.00|160.00|160.00".
    filas("Retenciones", {{"impuesto", R}, {"importe", R}});
    atributos(cadena, n, {{"totalImpuestosRetenidos", O}});
    filas("Traslados", {{"impuesto", R}, {"tasa", R}, {"importe", R}});
    atributos(cadena, n, {{"totalImpuestosTrasladados", O}});
    return true;
}

// ---- the stylesheet's identity

// SHA-256 of the tax authority's published files of the cadena original
// (3.2 and 2.2 with the complements they include), and which is the entry
// stylesheet of each standard.
enum class Papel { Parte, Entrada32, Entrada22 };

const QHash<QByteArray, Papel> &publicados()
{
    // Built on the first call and shared afterwards. The keys are in lower case because
    // QByteArray::toHex writes them so; one in capitals would never be found.
    static const QHash<QByteArray, Papel> h = [] {
        QHash<QByteArray, Papel> m;
        m.insert("17bb9f2fa3bd585bc5aab37256856690922da1ecb3e28b49f961e1fed46cd1cd", Papel::Entrada32);
        m.insert("1abd105dce196d9558f501b9b37c26678876c751144361f5adc3f56118189449", Papel::Entrada22);
        for (const char *parte : {"d9ef68267747e0f6725295d4012684a4c051cb3f2265dcb2035d32bf40895016",
                                  "3fe537833ae5cdc7990239276c3b2569b6fa1d1c57f3ebcc7d87e2ab220759ae",
                                  "bb9e7c3d2a2a3e8af9c65498fd1422b0f400e0787d2418b460d51ece6c988f9d",
                                  "d9bb8d26d511136e68ca8b986c7fedcb946aaffe0a29d986c30c30970ef219d6",
                                  "06aee48f06ed53ab4fad9f2ddc950bca51840cfd4fb137ec8d14632e2c2caeb3",
                                  "83caef3dfe64d2f69d7994c902d583da3025db8a31ad3eba97a05804b2f2717d",
                                  "d000d0ed64a45a05a7f59b1eb2399d55d1588f18056ed37e8bc642ca2fe655c0",
                                  "2d11a854ff914b229ef7d2d43cdfd6296315d040c36e0ad6c721ace08ba89d1d",
                                  "0b306d8142eb118f47d3ab6c967a6be6c9c31436678e776e571ce496018b68d5",
                                  "d824c4993e1f5940ff0605bdd3ea040669bef69355b551ab9da916f3a3746e7d",
                                  "e1141cfa02dc67de719f9e31c6abc997c19831715544a2d525ad14dadde4b623",
                                  "091b5cfe39682ba3474b94626944ecc426f96cf2e8963edbff8ececd3ce56424",
                                  "be7167e1d421b66ba17a6f1788c964c5bb1f207ed7ad9803166d60966a332b1d",
                                  "1c72d07d9945fd7824471caaebaee47dafc3b56785a037549fcbee5e123c6d36",
                                  "c61979e58b4971d68c7ebf76d77215a7c0fb7149da1763c0fc99cfe7e020e655",
                                  "8fca4c74f2b2d66946da84eac9e5422c92b54990d44be45324d3e66d4d5538c8",
                                  "2e9ddb05e5cd222cded57a5306b43f954f15a2ac9f8ddf3e4818156cd703a49d",
                                  "3c2ee6c3ecce9b2e74b2a225f3c17250259751a1307f58a96799ff119e2fafe6",
                                  "02781b96a0da332693f719f893f7a72117196b073c5d0df48e7fa6a4ed444882",
                                  "68b0016e44c1829a5c7d5da340b69945100d8fda1243e4e279c2cdc8c745d1fb",
                                  "3527ad6f93a0f10b289c996c6846da208a9ea54e7b647dd245aeb2c44cd4590c",
                                  "a14cdb44995526aa5888036bedf7fac9f84ad0041f9393371b0bbbea0572649e",
                                  "b3aeebdbfa1858b60d9f8b437f9f07a95f600e712b52aa0a8c08a7f924fe9ce7",
                                  "ed33ce278525a43db377d82fe641d42391d74b731f82015b1fedfa84654f1798",
                                  "0e9e992e4e0fa6e13ee7b18ce5ddc51c55f3615236c7c51b80426811f9779bab",
                                  "7ba6b333186319f50810666b846bb4be9e31c68452ba00decd1d3404c8309e04",
                                  "86a05750661314f21845dfe0bd106e3cd28bc446bcb248040d062ff45219fe82",
                                  "347bf6dfdae5c0b18d6a107c8c339f212763496fa4ae1fa748d0354a7c3338d2",
                                  "b3b9a8983a673a352ac291c1e0a9605e983dc0af8a4ecb4f6ec0cb13e258fe85",
                                  "c1607fd73a8ea890b3c5018234b500bbec7eb0cfba14afead4e03038d48e11d3",
                                  "62b8986466db9b1032462bfbe0cf3514caa8d5e1b8b5906caeab44179853996a",
                                  "e22cf591f5669b78b3306c33e2434acbf7f40c3671e318c3fb2b736a2bf6ef8c",
                                  "226664fcdcbc51e57abb260104b59a06d3bba62a62ae92fbbfeee6f16791ae2c",
                                  "4ffcb9671fa59a9afe9d0ea2bc7cc77f3cf1aadebb0896a4b84795c00a3f4ae0",
                                  "95fd6522700a5125dacc363e07fac8ff2f470b2e23aec5bbe3d3f684c8a4152f"})
            m.insert(parte, Papel::Parte);
        return m;
    }();
    return h;
}

// An entry file the installation writes: a stylesheet element whose only
// children are includes (no rule, output or parameter of its own).
bool soloIncluye(const QByteArray &bytes)
{
    const QString kXsl = QStringLiteral("http://www.w3.org/1999/XSL/Transform");
    try {
        const DocumentoXml d = DocumentoXml::leer(bytes);
        const NodoXml raiz = d.raiz();
        if (!raiz.valido() || raiz.espacio() != kXsl
            || (raiz.nombreLocal() != QLatin1String("stylesheet") && raiz.nombreLocal() != QLatin1String("transform")))
            return false;
        // One child of another kind is enough to refuse the file. An element without children
        // passes, as it brings no rule either.
        for (const NodoXml &h : raiz.hijos())
            if (h.espacio() != kXsl || h.nombreLocal() != QLatin1String("include"))
                return false;
        return true;
    } catch (...) {
        // Bytes that cannot be read as XML land here, so such a file makes deLaAutoridad answer 0
        // instead of throwing.
        return false;
    }
}

// The standard whose entry the stylesheet at `ruta` is (32 or 22), or 0 when
// it is not entirely the tax authority's.
int deLaAutoridad(const QString &ruta)
{
    const QStringList archivos = ArchivosDeHojaXslt(ruta);
    if (archivos.isEmpty())
        return 0;
    int entradas32 = 0, entradas22 = 0;
    for (const QString &a : archivos) {
        // The included files are named by the URI libxml2 resolved, which
        // escapes what a URI cannot hold (a folder's blanks).
        QFile f(a);
        // The decoded name is tried only when the name as given does not exist, so a file whose
        // real name holds a percent sign is still found. A folder written "mis%20hojas" is looked
        // for as "mis hojas".
        if (!f.exists())
            f.setFileName(QUrl::fromPercentEncoding(QFile::encodeName(a)));
        // A file that cannot be opened cannot be compared, so it decides against the whole
        // stylesheet.
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        const QByteArray bytes = f.readAll();
        // The digest is of the bytes as stored, so even a changed line ending makes a published
        // file unknown; it then has to pass as an includes-only file, which one with rules of its
        // own does not.
        const auto p = publicados().constFind(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
        if (p == publicados().constEnd()) {
            // An includes-only file is accepted but not counted as an entry: the published entry
            // it leads to must be in the list as well.
            if (!soloIncluye(bytes))
                return 0;
            continue;
        }
        // Each comparison adds 1 or 0, so a file that is just a part changes neither count.
        entradas32 += *p == Papel::Entrada32;
        entradas22 += *p == Papel::Entrada22;
    }
    // One standard's entry, never both: two root rules would compete.
    if (entradas32 + entradas22 != 1)
        return 0;
    // The sum is 1 here, so no 3.2 entry means that the one found is the 2.2 entry. Parts without
    // an entry sum 0 and were refused above.
    return entradas32 ? 32 : 22;
}

} // namespace

std::optional<QByteArray> CadenaOriginalDirectaUtf8(const DocumentoXml &documento, bool cfdi)
{
    // `cfdi` has to match the document: a tree of the other standard is in another namespace and
    // gets no answer.
    const QByteArray espacio = (cfdi ? kEspacioCfdi : kEspacioCfd).toUtf8();
    const NodoXml raiz = documento.raiz();
    if (!raiz.valido() || raiz.espacioUtf8() != espacio || !llamado(raiz, "Comprobante"))
        return std::nullopt;
    // A complement or an addenda under the root ends the attempt here, before anything is written.
    if (!hijosConocidos(raiz, espacio, {"Emisor", "Receptor", "Conceptos", "Impuestos"}))
        return std::nullopt;
    Cadena cadena;
    cadena.reserve(1024);
    // The first field brings its own bar, so this one completes the opening "||": a version of 3.2
    // starts the cadena with "||3.2|".
    cadena.push_back('|');
    // The two lists differ in more than length: the CFDI leaves out series, folio and approval,
    // and has exchange rate and currency before the total, where the CFD has them after
    // NumCtaPago. Attributes are looked up by name, so their order in the tree does not matter.
    if (cfdi)
        atributos(cadena, raiz,
                  {{"version", R},
                   {"fecha", R},
                   {"tipoDeComprobante", R},
                   {"formaDePago", R},
                   {"condicionesDePago", O},
                   {"subTotal", R},
                   {"descuento", O},
                   {"TipoCambio", O},
                   {"Moneda", O},
                   {"total", R},
                   {"metodoDePago", R},
                   {"LugarExpedicion", R},
                   {"NumCtaPago", O},
                   {"FolioFiscalOrig", O},
                   {"SerieFolioFiscalOrig", O},
                   {"FechaFolioFiscalOrig", O},
                   {"MontoFolioFiscalOrig", O}});
    else
        atributos(cadena, raiz,
                  {{"version", R},
                   {"serie", O},
                   {"folio", R},
                   {"fecha", R},
                   {"noAprobacion", R},
                   {"anoAprobacion", R},
                   {"tipoDeComprobante", R},
                   {"formaDePago", R},
                   {"condicionesDePago", O},
                   {"subTotal", R},
                   {"descuento", O},
                   {"total", R},
                   {"metodoDePago", R},
                   {"LugarExpedicion", R},
                   {"NumCtaPago", O},
                   {"TipoCambio", O},
                   {"Moneda", O},
                   {"FolioFiscalOrig", O},
                   {"SerieFolioFiscalOrig", O},
                   {"FechaFolioFiscalOrig", O},
                   {"MontoFolioFiscalOrig", O}});
    // The && runs the sections from left to right and stops at the first one that fails. Each has
    // written its fields by the time the next starts, which keeps the order the same even if the
    // tree has its sections in another.
    const bool completa = cadaHijo(raiz, "Emisor", [&](const NodoXml &n) { return emisor(cadena, n, espacio); })
                          && cadaHijo(raiz, "Receptor",
                                      [&](const NodoXml &n) { return receptor(cadena, n, espacio, cfdi); })
                          && cadaHijo(raiz, "Conceptos",
                                      [&](const NodoXml &n) { return conceptos(cadena, n, espacio); })
                          && cadaHijo(raiz, "Impuestos",
                                      [&](const NodoXml &n) { return impuestos(cadena, n, espacio); });
    if (!completa)
        return std::nullopt;
    // A field writes a bar before its value and none after it, so the closing pair is added whole.
    cadena += "||";
    return QByteArray(cadena.data(), qsizetype(cadena.size()));
}

std::optional<QString> CadenaOriginalDirecta(const DocumentoXml &documento, bool cfdi)
{
    if (std::optional<QByteArray> cadena = CadenaOriginalDirectaUtf8(documento, cfdi))
        return QString::fromUtf8(*cadena);
    return std::nullopt;
}

bool EsHojaDeLaAutoridad(const QString &ruta, bool cfdi)
{
    // What is kept is the standard found (32, 22 or 0), not the yes or no, so one decision serves
    // both values of `cfdi`; 0 matches neither. Files replaced while the process runs are not
    // examined again.
    static MemoriaDeProceso<QString, int> decididas;
    return decididas.valor(ruta, [&] { return deLaAutoridad(ruta); }) == (cfdi ? 32 : 22);
}
