/*
 * Builds the layouts and queries of the catalogue print-outs and hands them out as one shared
 * list. Each definition pairs a table layout with a function that returns its SQL for a given
 * database. tablaCatalogo sets the common look, a function for each shape of list adds the
 * columns, and definicion joins layout and statement. The field names in a layout must exist in
 * the result of its statement, so the two have to be changed together.
 */
#include "reportescatalogos.h"

#include "printing/marco/tablareporte.h"

namespace {

const QColor kGrisClaro(192, 192, 192);

// The catalogue lists' own look of the shared bands: 8-point text, the
// fixed title in bold 10 points over half the width, bold headings.
TablaReporte tablaCatalogo(const QString &nombre, OrientacionReporte orientacion, const QString &titulo)
{
    TablaReporte t;
    t.nombre = nombre;
    t.orientacion = orientacion;
    t.empresa = NombreEmpresaReporte::Comercial;
    t.titulo = titulo;
    t.tituloCrece = false;
    EstiloTabla &e = t.estilo;
    e.puntos = 8;
    e.puntosTitulo = 10;
    e.tituloNegrita = true;
    // The title gets half the paper's width less 720, so it follows the orientation.
    e.anchoTitulo = AnchoPapel(orientacion) / 2 - 720;
    e.altoTitulo = 300;
    e.bajoTitulo = 80;
    e.encabezadosNegrita = true;
    e.altoEncabezado = kRenglonTabla;
    e.arribaRegla = 20;
    e.bajoRegla = 60;
    e.arribaPiePagina = 120;
    e.bajoPiePagina = 40;
    // A starting value for the one-line lists; tablaAmplia replaces it with its own.
    t.arribaDetalle = 20;
    return t;
}

// Customers, suppliers and agents: three lines per record under five
// captions, a light grey rule under each record.
struct ListaAmplia
{
    // What sets the three wide lists apart. The values are given by position in
    // crearReportesCatalogos, so reordering these fields would shift them without an error where
    // the types agree.
    QString nombre, titulo, primeraColumna;
    // Names of the fields to print, not their contents: agents keep the address and the e-mail
    // under other names than customers and suppliers do.
    QString calle, email;
    bool conPlazo; // the term, the municipality and the state on the third line
};

TablaReporte tablaAmplia(const ListaAmplia &l)
{
    // Columns: number, name, RFC, telephones, contact.
    const int xNumero = 0, wNumero = 1000;
    // Each column starts 100 after the previous one ends: the name runs from 1100 to 5600 and the
    // RFC starts at 5700. Widening one means moving all those to its right.
    const int xNombre = 1100, wNombre = 4500;
    const int xRfc = 5700, wRfc = 2000;
    const int xTel = 7800, wTel = 3400;
    const int xContacto = 11300;
    const int ancho = kAnchoHorizontal;
    // The contact takes whatever width is left up to the right edge.
    const int wContacto = ancho - xContacto;
    TablaReporte t = tablaCatalogo(l.nombre, OrientacionReporte::Horizontal, l.titulo);
    // Tops of the three lines of a record, each one line height below the last.
    const int l1 = 40, l2 = l1 + kRenglonTabla, l3 = l2 + kRenglonTabla;
    t.arribaDetalle = l1;
    // The columns supply the headings and the first line of each record; the second and third
    // lines go in as additional controls, without headings of their own.
    t.columnas = {ColumnaTabla(l.primeraColumna, QStringLiteral("Numero"), xNumero, wNumero, kCen),
                  ColumnaTabla(QStringLiteral("Nombre"), QStringLiteral("Nombre"), xNombre, wNombre),
                  ColumnaTabla(QStringLiteral("Rfc"), QStringLiteral("Rfc"), xRfc, wRfc),
                  ColumnaTabla(QStringLiteral("Teléfonos"), QStringLiteral("Telefonos"), xTel, wTel),
                  ColumnaTabla(QStringLiteral("Contacto"), QStringLiteral("Contacto"), xContacto, wContacto)};
    QList<ControlReporte> &c = t.detalleAdicional;
    c = {CampoTabla(l.calle, xNombre, l2, wNombre),
         // The e-mail runs to the right edge, over the contact's column.
         CampoTabla(l.email, xTel, l2, ancho - xTel), CampoTabla(QStringLiteral("Colonia"), xNombre, l3, wNombre)};
    // The same flag makes definicionAmplia choose the statement that returns these three fields,
    // so layout and query stay in step.
    if (l.conPlazo) {
        c << CampoTabla(QStringLiteral("Plazo"), xRfc, l3, wRfc)
          << CampoTabla(QStringLiteral("Municipio"), xTel, l3, wTel)
          << CampoTabla(QStringLiteral("Estado"), xContacto, l3, wContacto, kDer);
    }
    // The rule lies 40 below the third line and the band ends 60 after the rule, which keeps the
    // rule inside the band and leaves a gap before the next record.
    c << ReglaTabla(0, l3 + kRenglonTabla + 40, ancho, kGrisClaro);
    t.altoDetalle = l3 + kRenglonTabla + 100;
    t.detalleJunto = true;
    return t;
}

// The term as text: "Plazo: 30 dias", nothing for a term of 0 days.
QString sentenciaConPlazo(const BaseDatos &base, const QString &tabla)
{
    // The columns are named one by one because Plazo is returned as a text in place of the stored
    // number. A field added to tablaAmplia for these lists has to be added here too.
    const QString columnas = QStringLiteral("select numero, nombre, rfc, telefonos, contacto, calle, email1, colonia, "
                                            "municipio, estado, ");
    // A table name cannot be a bound parameter, so it is joined into the text; the callers pass
    // fixed names.
    const QString fin = QStringLiteral(" as Plazo from ") + tabla + QStringLiteral(" order by numero");
    // One query in two SQL dialects, differing only in how Plazo is worked out, so a change to one
    // belongs in the other. A null term gives a null text in both, since joining text to null
    // yields null.
    return base.sql(columnas + QStringLiteral("iif(plazo=0,'','Plazo: ' || plazo || ' dias')") + fin,
                    columnas + QStringLiteral("case plazo when 0 then '' else 'Plazo: ' || plazo || ' dias' end")
                        + fin);
}

// A catalogue list's layout from its table and statement: its fixed title,
// several previews at once, no hourglass but where the list asks.
DefinicionReporte definicion(const TablaReporte &tabla, std::function<QString(const BaseDatos &)> sentencia)
{
    // The statement function is captured by value because the definition outlives this call. It
    // gets the database late, as the SQL may depend on its dialect, and the report's data is
    // ignored.
    DefinicionReporte r = DefinicionDeTabla(
        tabla, [sentencia](const BaseDatos &base, const DatosReporte &) { return ComandoJerarquico(sentencia(base)); });
    r.caption.clear();
    r.cursorEspera = false;
    r.apertura = AperturaReporte::Varias;
    return r;
}

DefinicionReporte definicionAmplia(const ListaAmplia &l, const QString &tabla)
{
    // The table's name is copied into the lambda, which runs long after this function has
    // returned.
    if (l.conPlazo)
        return definicion(tablaAmplia(l), [tabla](const BaseDatos &base) { return sentenciaConPlazo(base, tabla); });
    return definicion(tablaAmplia(l), [tabla](const BaseDatos &) -> QString {
        return QStringLiteral("select * from ") + tabla + QStringLiteral(" order by numero");
    });
}

// Banks, brands and lines: number and name on one line.
TablaReporte tablaNumeroNombre(const QString &nombre, const QString &titulo, const QString &caption,
                               AlineacionReporte alineacionNumero)
{
    TablaReporte t = tablaCatalogo(nombre, OrientacionReporte::Vertical, titulo);
    // The caption names only the second column's heading; the field read is Nombre in each of
    // these lists.
    t.columnas = {ColumnaTabla(QStringLiteral("Número"), QStringLiteral("Numero"), 0, 1200, alineacionNumero),
                  ColumnaTabla(caption, QStringLiteral("Nombre"), 1400, 5000)};
    return t;
}

// The folio series: number, scheme, first and last folio and their count.
TablaReporte tablaFolios(const QString &nombre, const QString &titulo)
{
    TablaReporte t = tablaCatalogo(nombre, OrientacionReporte::Vertical, titulo);
    const QStringList captions{QStringLiteral("Esquema"), QStringLiteral("Folio Inicial"),
                               QStringLiteral("Folio Final"), QStringLiteral("Cantidad")};
    const QStringList campos{QStringLiteral("Esquema"), QStringLiteral("FolioInicial"), QStringLiteral("FolioFinal"),
                             QStringLiteral("Cantidad")};
    t.columnas = {ColumnaTabla(QStringLiteral("Número"), QStringLiteral("Numero"), 0, 1000)};
    // The two lists run in parallel, so a new caption needs its field at the same index. The
    // columns start at 1200, 3000, 4800 and 6600, each 1600 wide with 200 between them.
    for (int i = 0; i < captions.size(); ++i)
        t.columnas << ColumnaTabla(captions.at(i), campos.at(i), 1200 + i * 1800, 1600, kCen);
    return t;
}

// Wraps a fixed statement in the function shape that definicion expects, for queries that read the
// same in every dialect.
const auto fija = [](const QString &sentencia) { return [sentencia](const BaseDatos &) { return sentencia; }; };

QList<DefinicionReporte> crearReportesCatalogos()
{
    const ListaAmplia clientes{QStringLiteral("PrnClientes0"), QStringLiteral("RELACION DE CLIENTES"),
                               QStringLiteral("Cliente"),      QStringLiteral("Calle"),
                               QStringLiteral("EMail1"),       true};
    const ListaAmplia proveedores{QStringLiteral("PrnProveedores0"), QStringLiteral("RELACION DE PROVEEDORES"),
                                  QStringLiteral("Proveedor"),       QStringLiteral("Calle"),
                                  QStringLiteral("EMail1"),          true};
    // The final false leaves out the term, municipality and state, and selects the plain query
    // over the whole table.
    const ListaAmplia agentes{QStringLiteral("PrnAgentes0"), QStringLiteral("RELACION DE AGENTES"),
                              QStringLiteral("Agente"),      QStringLiteral("Direccion"),
                              QStringLiteral("EMail"),       false};
    QList<DefinicionReporte> r;
    DefinicionReporte c = definicionAmplia(clientes, QStringLiteral("clientes"));
    // Set on the finished copy, because definicion turns the hourglass off for every list.
    c.cursorEspera = true;
    r << c << definicionAmplia(proveedores, QStringLiteral("proveedores"))
      << definicionAmplia(agentes, QStringLiteral("agentes"));

    // Banks are sorted by account, unlike the other lists, which go by number.
    r << definicion(tablaNumeroNombre(QStringLiteral("PrnBancos0"), QStringLiteral("RELACION DE BANCOS"),
                                      QStringLiteral("Banco"), kCen),
                    fija(QStringLiteral("select * from bancos order by cuenta")));
    r << definicion(tablaNumeroNombre(QStringLiteral("PrnMarcas0"), QStringLiteral("RELACION DE MARCAS"),
                                      QStringLiteral("Nombre"), kIzq),
                    fija(QStringLiteral("select * from marcas order by numero")));
    r << definicion(tablaNumeroNombre(QStringLiteral("PrnLineas0"), QStringLiteral("RELACION DE LINEAS"),
                                      QStringLiteral("Nombre"), kIzq),
                    fija(QStringLiteral("select * from lineas order by numero")));
    // The brackets are needed because the table's name contains a space.
    r << definicion(tablaFolios(QStringLiteral("PrnFoliosFacturas0"), QStringLiteral("RELACION DE FOLIOS FACTURAS")),
                    fija(QStringLiteral("select * from [folios facturas] order by numero")));
    r << definicion(tablaFolios(QStringLiteral("PrnFoliosNotas0"), QStringLiteral("RELACION DE FOLIOS NOTAS")),
                    fija(QStringLiteral("select * from [folios notas] order by numero")));
    return r;
}

} // namespace

const QList<DefinicionReporte> &ReportesCatalogos()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference and to pointers into the list.
    static const QList<DefinicionReporte> reportes = crearReportesCatalogos();
    return reportes;
}
