/*
 * Turns a supplier's XML invoice into a list of concepts with their matching products, then writes
 * that list into a purchase grid. AbrirFacturaXml reads the file and hands it to
 * ImportarFacturaXml, which checks the root, finds Conceptos, reads the concepts in file order and
 * only then queries the database, so a refused document costs no query. The checks refuse by
 * throwing ErrorVeltrano with a Spanish message, which AbrirFacturaXml shows before it answers
 * with no invoice. LlenarPartidasFactura is a step of its own for the caller and needs a finished
 * FacturaProveedor.
 */
#include "facturaproveedor.h"

#include "common/documentos/listaclaves.h"
#include "common/documentos/partidas.h"
#include "common/sesion/errores.h"
#include "common/texto/limitescifras.h"
#include "common/texto/texto.h"
#include "platform/db/basedatos.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazusuario.h"
#include "platform/xml/lecturaexterna.h"
#include "platform/xml/textoxml.h"

#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace {

// The two layouts a supplier's invoice may come in: its namespace and the
// version its root states.
struct LayoutFactura
{
    const char *espacio;
    const char *version;
};
// Namespace and version are tested as a pair: the first namespace with version "2.2" is refused,
// although each of the two values is in the table.
constexpr LayoutFactura kLayoutsFactura[] = {
    {"http://www.sat.gob.mx/cfd/3", "3.2"},
    {"http://www.sat.gob.mx/cfd/2", "2.2"},
};

// A code over its limit refuses the file, since a shortened code could match another product. An
// invoice number over its limit is only cut.
constexpr int kLargoCodigoFactura = 20;
constexpr int kLargoNumeroFactura = 20;
constexpr int kLargoDescripcionEnMensaje = 60;

// The layouts' attributes collapse white space: runs become one blank and
// the ends go.
QString colapsado(const QString &texto)
{
    return texto.simplified();
}

// xs:decimal as the layouts write a quantity or an amount: digits with an
// optional sign and an optional point, nothing else (no comma, no exponent).
bool esDecimalDelLayout(const QString &texto)
{
    // At least one digit is needed, before or after the point: "5.", ".5" and "+3" pass, while
    // ".", "1,250" and "1e3" do not.
    static const QRegularExpression decimal(QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    return decimal.match(texto).hasMatch();
}

QString comillas(const QString &texto)
{
    return QLatin1Char('"') + texto + QLatin1Char('"');
}

// "El concepto 3 ("TORNILLO 1/4"), en la línea 12 del archivo "f.xml",": how
// a refusal names the concept at fault.
QString nombreConcepto(int numero, const NodoXml &concepto, const QString &archivo)
{
    // A missing description and a blank one both end as "sin descripción"; the concept is still
    // found by its number and line.
    const std::optional<QString> descripcion = concepto.atributoSiHay(QStringLiteral("descripcion"));
    QString texto = descripcion ? colapsado(*descripcion) : QString();
    // A description of 60 characters is shown whole; from 61 on it goes through CortarTextoXml
    // with a limit of 60 and gets "..." after it.
    if (texto.size() > kLargoDescripcionEnMensaje)
        texto = CortarTextoXml(texto, kLargoDescripcionEnMensaje) + QStringLiteral("...");
    const QString cual = texto.isEmpty() ? QStringLiteral("sin descripción") : comillas(texto);
    return QStringLiteral("El concepto %1 (%2), en la línea %3 del archivo %4,")
        .arg(numero)
        .arg(cual)
        .arg(concepto.linea())
        .arg(comillas(archivo));
}

// The root, refused unless it is the Comprobante of one of the two layouts.
void revisarComprobante(const NodoXml &raiz, const QString &archivo)
{
    const QString espacio = raiz.espacio();
    // The namespace is looked up without the version first, so that a foreign document and a known
    // one of another version get different messages.
    bool conocido = false;
    for (const LayoutFactura &l : kLayoutsFactura)
        conocido = conocido || espacio == QLatin1String(l.espacio);
    // The local name and the namespace are compared, so the prefix a file chooses for its elements
    // makes no difference.
    if (raiz.nombreLocal() != QLatin1String("Comprobante") || !conocido) {
        QString raizTexto = comillas(raiz.nombreLocal());
        if (!espacio.isEmpty())
            raizTexto += QStringLiteral(" del espacio de nombres ") + comillas(espacio);
        throw ErrorVeltrano(QStringLiteral("El archivo %1 no es un CFD 2.2 ni un CFDI 3.2: su elemento raíz es %2.")
                                .arg(comillas(archivo), raizTexto));
    }
    // Later layouts spell the attribute "Version".
    std::optional<QString> version = raiz.atributoSiHay(QStringLiteral("version"));
    // A CFDI 3.3 file shares its namespace with 3.2 and so gets this far; reading "Version" lets
    // the refusal name 3.3 instead of saying there is no version.
    if (!version)
        version = raiz.atributoSiHay(QStringLiteral("Version"));
    // Returning from here is the only way to be accepted. Versions are compared as text: " 3.2 "
    // collapses to "3.2" and passes, "3.20" does not.
    for (const LayoutFactura &l : kLayoutsFactura)
        if (espacio == QLatin1String(l.espacio) && version && colapsado(*version) == QLatin1String(l.version))
            return;
    const QString cual = version ? QStringLiteral("un comprobante de la versión ") + comillas(colapsado(*version))
                                 : QStringLiteral("un comprobante sin versión");
    throw ErrorVeltrano(
        QStringLiteral("El archivo %1 es %2: sólo se importan CFD 2.2 y CFDI 3.2.").arg(comillas(archivo), cual));
}

// The one Conceptos element of the root, found by name.
NodoXml conceptosDe(const NodoXml &raiz, const QString &archivo)
{
    // The empty node means "none found yet". The loop goes on after a match, so that a second
    // Conceptos is refused instead of being ignored.
    NodoXml conceptos;
    for (const NodoXml &hijo : raiz.hijos()) {
        // Other children of the root are passed over, including a Conceptos that belongs to
        // another namespace.
        if (hijo.nombreLocal() != QLatin1String("Conceptos") || hijo.espacio() != raiz.espacio())
            continue;
        if (conceptos.valido())
            throw ErrorVeltrano(QStringLiteral("El archivo %1 tiene más de un elemento Conceptos (línea %2).")
                                    .arg(comillas(archivo))
                                    .arg(hijo.linea()));
        conceptos = hijo;
    }
    if (!conceptos.valido())
        throw ErrorVeltrano(QStringLiteral("El archivo %1 no tiene el elemento Conceptos.").arg(comillas(archivo)));
    return conceptos;
}

// A required decimal of a concept, refused when missing, written otherwise,
// or not a value the purchase can hold exactly: above zero, within the
// field's bound and its 15 significant digits.
QString decimalDe(const NodoXml &concepto, const char *atributo, const QString &nombre, CampoCifra campo, int numero,
                  const QString &archivo)
{
    // Only a missing attribute stops here; one that is present but empty goes on and fails the
    // decimal test below, with its own message.
    const std::optional<QString> valor = concepto.atributoSiHay(QString::fromLatin1(atributo));
    if (!valor)
        throw ErrorVeltrano(QStringLiteral("%1 no tiene \"%2\" (%3).")
                                .arg(nombreConcepto(numero, concepto, archivo), QString::fromLatin1(atributo), nombre));
    // The checks and the result use the collapsed text, while the messages quote the value just as
    // the file has it.
    const QString texto = colapsado(*valor);
    if (!esDecimalDelLayout(texto))
        throw ErrorVeltrano(
            QStringLiteral("%1 tiene en \"%2\" (%3) el valor %4, que no es un número como lo escribe "
                           "el comprobante: dígitos con punto decimal, sin comas (por ejemplo 1250.50).")
                .arg(nombreConcepto(numero, concepto, archivo), QString::fromLatin1(atributo), nombre,
                     comillas(*valor)));
    // campo is a copy, so ruling out negatives and zero holds for this call alone; its other
    // limits stay as CampoCantidad or CampoPrecio set them. "-1" and "0.00" are both refused by
    // the check that follows.
    campo.negativos = false;
    campo.cero = false;
    // The pattern above admits a leading plus sign, which is taken off for this check only; the
    // returned text keeps it.
    const RevisionCifra revision = RevisarCifra(texto.startsWith(QLatin1Char('+')) ? texto.mid(1) : texto, campo);
    if (revision.falta != FaltaCifra::Ninguna)
        throw ErrorVeltrano(QStringLiteral("%1 tiene en \"%2\" (%3) el valor %4, que %5.")
                                .arg(nombreConcepto(numero, concepto, archivo), QString::fromLatin1(atributo), nombre,
                                     comillas(*valor), MotivoCifra(revision.falta, campo)));
    // The value stays text and never passes through a floating-point number, so "1.10" reaches the
    // grid with its last zero.
    return texto;
}

ConceptoFactura leerConcepto(const NodoXml &concepto, int numero, const QString &archivo)
{
    // Fields are checked in the order code, quantity, price, and the first fault throws; a concept
    // with several faults is reported for the first one only.
    ConceptoFactura c;
    const std::optional<QString> codigo = concepto.atributoSiHay(QStringLiteral("noIdentificacion"));
    c.codigo = codigo ? colapsado(*codigo) : QString();
    if (c.codigo.isEmpty())
        throw ErrorVeltrano(QStringLiteral("%1 no tiene \"noIdentificacion\" (el código del producto).")
                                .arg(nombreConcepto(numero, concepto, archivo)));
    // The length is taken after collapsing, so blanks around the code do not count: 20 characters
    // pass, 21 are refused.
    if (c.codigo.size() > kLargoCodigoFactura)
        throw ErrorVeltrano(QStringLiteral("%1 tiene el código %2, de más de %3 caracteres.")
                                .arg(nombreConcepto(numero, concepto, archivo), comillas(c.codigo))
                                .arg(kLargoCodigoFactura));
    c.cantidad = decimalDe(concepto, "cantidad", QStringLiteral("la cantidad"), CampoCantidad(), numero, archivo);
    c.valorUnitario = decimalDe(concepto, "valorUnitario", QStringLiteral("el precio"), CampoPrecio(), numero, archivo);
    return c;
}

// The products whose main code is one of the concepts' codes, in one
// statement; keyed by the code folded to one case, as the company database
// compares codes.
void buscarProductos(const BaseDatos &bd, QList<ConceptoFactura> &conceptos)
{
    // Codes that differ only in case are sent once, in the spelling met first: "AB-1" followed by
    // "ab-1" sends just "AB-1".
    QStringList codigos;
    QSet<QString> vistos;
    for (const ConceptoFactura &c : conceptos)
        if (!vistos.contains(c.codigo.toCaseFolded())) {
            vistos.insert(c.codigo.toCaseFolded());
            codigos << c.codigo;
        }
    // ImportarFacturaXml refuses an invoice without concepts, so this only spares a query if
    // another caller passes an empty list.
    if (codigos.isEmpty())
        return;
    const ConsultaCodigos consulta = ConsultaProductosPorCodigo(bd, codigos);
    Consulta q(bd, consulta.sentencia);
    q << consulta.valor;
    q.ejecutar();
    QHash<QString, std::pair<QString, QString>> productos;
    // The key is folded just as the concepts' codes are below; without that, a product stored as
    // "ab-1" would not be found for "AB-1".
    while (q.siguiente())
        productos.insert(q.valor(0).toString().toCaseFolded(), {LimpiarTexto(q.valor(1)), LimpiarTexto(q.valor(2))});
    for (ConceptoFactura &c : conceptos) {
        // A code with no product is not an error: the concept stays, with product and unit empty.
        // Repeated codes each get the same product, and every concept keeps the code as the
        // invoice spells it.
        const auto it = productos.constFind(c.codigo.toCaseFolded());
        if (it == productos.constEnd())
            continue;
        c.producto = it->first;
        c.unidad = it->second;
    }
}

} // namespace

ConsultaCodigos ConsultaProductosPorCodigo(const BaseDatos &bd, const QStringList &codigos)
{
    ConsultaCodigos c;
    // Each code compared under the column's own collation, through its
    // index: a JSON array for the file kind's json_each, an array literal
    // (each code quoted, its quotes and backslashes escaped) for the
    // server's "= any" (its type spelled "array": the statement's brackets
    // are table names).
    if (!bd.esServidor()) {
        c.sentencia = QStringLiteral("select codigo, producto, unidad from productos "
                                     "where codigo in (select value from json_each(?))");
        // For the codes A1 and B2 the bound text is ["A1","B2"], which json_each opens into one
        // row per code. The JSON writer escapes quotes inside a code, so the array keeps its
        // shape.
        c.valor = QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(codigos)).toJson(QJsonDocument::Compact));
        return c;
    }
    // citext compares without regard to case, which fits the folded keys that buscarProductos uses
    // to match the rows back to the concepts.
    c.sentencia = QStringLiteral(
        "select codigo, producto, unidad from productos where codigo = any(cast(? as citext array))");
    c.valor = ArregloDeTextos(codigos);
    return c;
}

FacturaProveedor ImportarFacturaXml(const QByteArray &bytes, const QString &archivo, const BaseDatos &bd)
{
    const DocumentoXml documento = LeerXmlExterno(bytes, archivo);
    const NodoXml raiz = documento.raiz();
    revisarComprobante(raiz, archivo);
    const NodoXml conceptos = conceptosDe(raiz, archivo);

    QList<NodoXml> elementos;
    for (const NodoXml &hijo : conceptos.hijos()) {
        // Unlike the search for Conceptos, which passes over what it does not know, a strange
        // element here refuses the file, so that no line of the invoice goes missing unnoticed.
        if (hijo.nombreLocal() != QLatin1String("Concepto") || hijo.espacio() != raiz.espacio())
            throw ErrorVeltrano(QStringLiteral("El archivo %1 tiene dentro de Conceptos el elemento %2 (línea %3), que "
                                               "no es un Concepto.")
                                    .arg(comillas(archivo), comillas(hijo.nombreLocal()))
                                    .arg(hijo.linea()));
        elementos << hijo;
    }
    if (elementos.isEmpty())
        throw ErrorVeltrano(QStringLiteral("El archivo %1 no tiene conceptos.").arg(comillas(archivo)));
    // The count is checked before any concept is read: 4999 pass, 5000 are refused.
    // LlenarPartidasFactura relies on this limit, as it makes exactly that many rows.
    if (elementos.size() > kFilasFacturaXml)
        throw ErrorVeltrano(
            QStringLiteral("El archivo %1 tiene %2 conceptos y una compra admite hasta %3: no se importa.")
                .arg(comillas(archivo))
                .arg(elementos.size())
                .arg(kFilasFacturaXml));

    FacturaProveedor f;
    f.conceptos.reserve(elementos.size());
    // Concepts are numbered from 1 for the messages, by their place in the file.
    for (int i = 0; i < elementos.size(); ++i)
        f.conceptos << leerConcepto(elementos.at(i), i + 1, archivo);
    // The two are joined with nothing between them: "A" and "1234" give "A1234". With both missing
    // the invoice number is empty, and the import still goes on.
    const QString serie = colapsado(raiz.atributoSiHay(QStringLiteral("serie")).value_or(QString()));
    const QString folio = colapsado(raiz.atributoSiHay(QStringLiteral("folio")).value_or(QString()));
    f.factura = CortarTextoXml(serie + folio, kLargoNumeroFactura);
    // The lookup comes last, once the whole file has been accepted, and only fills in product and
    // unit.
    buscarProductos(bd, f.conceptos);
    return f;
}

std::optional<FacturaProveedor> AbrirFacturaXml(const QString &ruta, const BaseDatos &bd)
{
    try {
        return ImportarFacturaXml(LeerArchivoExterno(ruta), QFileInfo(ruta).fileName(), bd);
    } catch (const ErrorVeltrano &error) {
        // An error with a number other than -1 goes to MostrarError, while the refusals of the
        // checks above are shown as their text alone. Both ways end with no invoice, so the caller
        // has nothing to write.
        if (error.numero() != -1) {
            MostrarError(error);
            return std::nullopt;
        }
        ui().cursorNormal();
        MsgBox(error.descripcion(), Botones::Aceptar, Icono::Critico);
        EscribirBitacora(error.descripcion());
    } catch (const std::exception &error) {
        MostrarError(error);
    }
    return std::nullopt;
}

void LlenarPartidasFactura(Rejilla &grid, const FacturaProveedor &factura)
{
    // Lives until the function returns, so that all the cell writes below fall within one group of
    // changes.
    const Rejilla::CambiosAgrupados cambios(grid);
    // Dropping to the fixed rows first discards the old lines; going straight to the new count
    // would keep the text of the rows that survive.
    grid.fijarFilas(grid.filasFijas());
    grid.fijarFilas(grid.filasFijas() + kFilasFacturaXml);
    ConfigurarPartidas(grid, TipoPartidas::Compras, true);
    int fila = grid.filasFijas();
    // There is no check against the last row: the import's limit guarantees the room. With one
    // fixed row, three concepts fill rows 1 to 3.
    for (const ConceptoFactura &c : factura.conceptos) {
        grid.fijarTexto(fila, 1, c.codigo);
        grid.fijarTexto(fila, 2, c.producto);
        grid.fijarTexto(fila, 3, c.unidad);
        grid.fijarTexto(fila, 4, c.cantidad);
        grid.fijarTexto(fila, 5, c.valorUnitario);
        ++fila;
    }
}
