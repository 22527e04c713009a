#include "reportescatalogos.h"

namespace {

constexpr int kMargen = 720;
constexpr int kRenglon = 240; // one line of 8-point text
const QColor kGrisClaro(192, 192, 192);

ControlReporte texto(TipoControlReporte tipo, const QString &nombreOCampo, int izquierda, int arriba, int ancho,
                     AlineacionReporte alineacion = AlineacionReporte::Izquierda)
{
    ControlReporte c;
    c.tipo = tipo;
    if (tipo == TipoControlReporte::Campo)
        c.campo = nombreOCampo;
    else
        c.texto = nombreOCampo;
    c.nombre = nombreOCampo;
    c.izquierda = izquierda;
    c.arriba = arriba;
    c.ancho = ancho;
    c.alto = kRenglon;
    c.alineacion = alineacion;
    return c;
}

ControlReporte etiqueta(const QString &caption, int izquierda, int arriba, int ancho,
                        AlineacionReporte alineacion = AlineacionReporte::Izquierda)
{
    return texto(TipoControlReporte::Etiqueta, caption, izquierda, arriba, ancho, alineacion);
}

ControlReporte campo(const QString &nombre, int izquierda, int arriba, int ancho,
                     AlineacionReporte alineacion = AlineacionReporte::Izquierda)
{
    return texto(TipoControlReporte::Campo, nombre, izquierda, arriba, ancho, alineacion);
}

ControlReporte regla(int arriba, int ancho, const QColor &color = Qt::black)
{
    ControlReporte c;
    c.tipo = TipoControlReporte::Linea;
    c.arriba = arriba;
    c.ancho = ancho;
    c.color = color;
    return c;
}

// The bands every catalog list shares: the company name at the top, the fixed
// title, the column captions over a rule, and the footer with who printed,
// the page and the time.
DisenoReporte disenoCatalogo(const QString &nombre, OrientacionReporte orientacion, const QString &titulo,
                             const QList<ControlReporte> &encabezados)
{
    DisenoReporte d;
    d.nombre = nombre;
    d.orientacion = orientacion;
    d.margenIzquierdo = d.margenDerecho = d.margenSuperior = d.margenInferior = kMargen;
    d.ancho = AnchoPapel(orientacion) - 2 * kMargen;
    d.puntos = 8;

    ControlReporte empresa = etiqueta(QString(), 0, 0, d.ancho, AlineacionReporte::Centro);
    empresa.nombre = QStringLiteral("EMPRESA");
    empresa.puntos = 12;
    empresa.negrita = true;
    empresa.alto = 360;
    d.encabezadoReporte.controles = {empresa};
    d.encabezadoReporte.alto = 420;

    ControlReporte tituloPagina = etiqueta(titulo, 0, 0, d.ancho / 2);
    tituloPagina.nombre = QStringLiteral("Titulo1");
    tituloPagina.puntos = 10;
    tituloPagina.negrita = true;
    tituloPagina.alto = 300;
    d.encabezadoPagina.controles = {tituloPagina};
    for (ControlReporte c : encabezados) {
        c.arriba += 380;
        c.negrita = true;
        d.encabezadoPagina.controles.append(c);
    }
    d.encabezadoPagina.controles.append(regla(380 + kRenglon + 20, d.ancho));
    d.encabezadoPagina.alto = 380 + kRenglon + 80;

    const int tercio = d.ancho / 3;
    ControlReporte emitio = etiqueta(QStringLiteral("E.R.:"), 0, 120, tercio);
    emitio.nombre = QStringLiteral("Emitio");
    d.piePagina.controles = {
        emitio, etiqueta(QStringLiteral("Pagina %p / %P"), tercio, 120, tercio, AlineacionReporte::Centro),
        etiqueta(QStringLiteral("%d %T"), 2 * tercio, 120, d.ancho - 2 * tercio, AlineacionReporte::Derecha)};
    d.piePagina.alto = 120 + kRenglon + 40;
    return d;
}

// Customers, suppliers and agents: three lines per record under five
// captions, a light grey rule under each record.
struct ListaAmplia
{
    QString nombre, titulo, primeraColumna;
    QString calle, email;
    bool conPlazo; // the term, the municipality and the state on the third line
};

DisenoReporte disenoAmplio(const ListaAmplia &l)
{
    // Columns: number, name, RFC, telephones, contact.
    const int xNumero = 0, wNumero = 1000;
    const int xNombre = 1100, wNombre = 4500;
    const int xRfc = 5700, wRfc = 2000;
    const int xTel = 7800, wTel = 3400;
    const int xContacto = 11300;
    const int ancho = AnchoPapel(OrientacionReporte::Horizontal) - 2 * kMargen;
    const int wContacto = ancho - xContacto;

    DisenoReporte d = disenoCatalogo(l.nombre, OrientacionReporte::Horizontal, l.titulo,
                                     {etiqueta(l.primeraColumna, xNumero, 0, wNumero, AlineacionReporte::Centro),
                                      etiqueta(QStringLiteral("Nombre"), xNombre, 0, wNombre),
                                      etiqueta(QStringLiteral("Rfc"), xRfc, 0, wRfc),
                                      etiqueta(QStringLiteral("Teléfonos"), xTel, 0, wTel),
                                      etiqueta(QStringLiteral("Contacto"), xContacto, 0, wContacto)});
    const int l1 = 40, l2 = l1 + kRenglon, l3 = l2 + kRenglon;
    QList<ControlReporte> &c = d.detalle.controles;
    c = {campo(QStringLiteral("Numero"), xNumero, l1, wNumero, AlineacionReporte::Centro),
         campo(QStringLiteral("Nombre"), xNombre, l1, wNombre), campo(QStringLiteral("Rfc"), xRfc, l1, wRfc),
         campo(QStringLiteral("Telefonos"), xTel, l1, wTel),
         campo(QStringLiteral("Contacto"), xContacto, l1, wContacto), campo(l.calle, xNombre, l2, wNombre),
         // The e-mail runs to the right edge, over the contact's column.
         campo(l.email, xTel, l2, ancho - xTel), campo(QStringLiteral("Colonia"), xNombre, l3, wNombre)};
    if (l.conPlazo) {
        c << campo(QStringLiteral("Plazo"), xRfc, l3, wRfc) << campo(QStringLiteral("Municipio"), xTel, l3, wTel)
          << campo(QStringLiteral("Estado"), xContacto, l3, wContacto, AlineacionReporte::Derecha);
    }
    c << regla(l3 + kRenglon + 40, ancho, kGrisClaro);
    d.detalle.alto = l3 + kRenglon + 100;
    d.detalle.mantenerJunta = true;
    return d;
}

// The term as text: "Plazo: 30 dias", nothing for a term of 0 days.
QString sentenciaConPlazo(const BaseDatos &base, const QString &tabla)
{
    const QString columnas = QStringLiteral("select numero, nombre, rfc, telefonos, contacto, calle, email1, colonia, "
                                            "municipio, estado, ");
    const QString fin = QStringLiteral(" as Plazo from ") + tabla + QStringLiteral(" order by numero");
    return base.sql(columnas + QStringLiteral("iif(plazo=0,'','Plazo: ' || plazo || ' dias')") + fin,
                    columnas + QStringLiteral("case plazo when 0 then '' else 'Plazo: ' || plazo || ' dias' end")
                        + fin);
}

DefinicionReporte definicion(const QString &nombre, const QString &sentencia, std::function<DisenoReporte()> diseno)
{
    DefinicionReporte r;
    r.nombre = nombre;
    r.comando = [sentencia](const BaseDatos &, const DatosReporte &) { return sentencia; };
    r.diseno = std::move(diseno);
    return r;
}

DefinicionReporte definicionAmplia(const ListaAmplia &l, const QString &tabla)
{
    DefinicionReporte r;
    r.nombre = l.nombre;
    if (l.conPlazo)
        r.comando = [tabla](const BaseDatos &base, const DatosReporte &) { return sentenciaConPlazo(base, tabla); };
    else
        r.comando = [tabla](const BaseDatos &, const DatosReporte &) -> QString {
            return QStringLiteral("select * from ") + tabla + QStringLiteral(" order by numero");
        };
    r.diseno = [l] { return disenoAmplio(l); };
    return r;
}

// Banks, brands and lines: number and name on one line.
DisenoReporte disenoNumeroNombre(const QString &nombre, const QString &titulo, const QString &caption,
                                 AlineacionReporte alineacionNumero)
{
    const int wNumero = 1200, xNombre = 1400, wNombre = 5000;
    DisenoReporte d = disenoCatalogo(
        nombre, OrientacionReporte::Vertical, titulo,
        {etiqueta(QStringLiteral("Número"), 0, 0, wNumero, alineacionNumero), etiqueta(caption, xNombre, 0, wNombre)});
    d.detalle.controles = {campo(QStringLiteral("Numero"), 0, 20, wNumero, alineacionNumero),
                           campo(QStringLiteral("Nombre"), xNombre, 20, wNombre)};
    d.detalle.alto = kRenglon + 40;
    return d;
}

// The folio series: number, scheme, first and last folio and their count.
DisenoReporte disenoFolios(const QString &nombre, const QString &titulo)
{
    const auto c = AlineacionReporte::Centro;
    const QStringList captions{QStringLiteral("Esquema"), QStringLiteral("Folio Inicial"),
                               QStringLiteral("Folio Final"), QStringLiteral("Cantidad")};
    const QStringList campos{QStringLiteral("Esquema"), QStringLiteral("FolioInicial"), QStringLiteral("FolioFinal"),
                             QStringLiteral("Cantidad")};
    QList<ControlReporte> encabezados{etiqueta(QStringLiteral("Número"), 0, 0, 1000)};
    QList<ControlReporte> detalle{campo(QStringLiteral("Numero"), 0, 20, 1000)};
    for (int i = 0; i < captions.size(); ++i) {
        const int x = 1200 + i * 1800;
        encabezados << etiqueta(captions.at(i), x, 0, 1600, c);
        detalle << campo(campos.at(i), x, 20, 1600, c);
    }
    DisenoReporte d = disenoCatalogo(nombre, OrientacionReporte::Vertical, titulo, encabezados);
    d.detalle.controles = detalle;
    d.detalle.alto = kRenglon + 40;
    return d;
}

QList<DefinicionReporte> crearReportesCatalogos()
{
    const ListaAmplia clientes{QStringLiteral("PrnClientes0"), QStringLiteral("RELACION DE CLIENTES"),
                               QStringLiteral("Cliente"),      QStringLiteral("Calle"),
                               QStringLiteral("EMail1"),       true};
    const ListaAmplia proveedores{QStringLiteral("PrnProveedores0"), QStringLiteral("RELACION DE PROVEEDORES"),
                                  QStringLiteral("Proveedor"),       QStringLiteral("Calle"),
                                  QStringLiteral("EMail1"),          true};
    const ListaAmplia agentes{QStringLiteral("PrnAgentes0"), QStringLiteral("RELACION DE AGENTES"),
                              QStringLiteral("Agente"),      QStringLiteral("Direccion"),
                              QStringLiteral("EMail"),       false};
    QList<DefinicionReporte> r;
    DefinicionReporte c = definicionAmplia(clientes, QStringLiteral("clientes"));
    c.cursorEspera = true;
    r << c << definicionAmplia(proveedores, QStringLiteral("proveedores"))
      << definicionAmplia(agentes, QStringLiteral("agentes"));

    r << definicion(QStringLiteral("PrnBancos0"), QStringLiteral("select * from bancos order by cuenta"), [] {
        return disenoNumeroNombre(QStringLiteral("PrnBancos0"), QStringLiteral("RELACION DE BANCOS"),
                                  QStringLiteral("Banco"), AlineacionReporte::Centro);
    });
    r << definicion(QStringLiteral("PrnMarcas0"), QStringLiteral("select * from marcas order by numero"), [] {
        return disenoNumeroNombre(QStringLiteral("PrnMarcas0"), QStringLiteral("RELACION DE MARCAS"),
                                  QStringLiteral("Nombre"), AlineacionReporte::Izquierda);
    });
    r << definicion(QStringLiteral("PrnLineas0"), QStringLiteral("select * from lineas order by numero"), [] {
        return disenoNumeroNombre(QStringLiteral("PrnLineas0"), QStringLiteral("RELACION DE LINEAS"),
                                  QStringLiteral("Nombre"), AlineacionReporte::Izquierda);
    });
    r << definicion(
        QStringLiteral("PrnFoliosFacturas0"), QStringLiteral("select * from [folios facturas] order by numero"), [] {
            return disenoFolios(QStringLiteral("PrnFoliosFacturas0"), QStringLiteral("RELACION DE FOLIOS FACTURAS"));
        });
    r << definicion(
        QStringLiteral("PrnFoliosNotas0"), QStringLiteral("select * from [folios notas] order by numero"),
        [] { return disenoFolios(QStringLiteral("PrnFoliosNotas0"), QStringLiteral("RELACION DE FOLIOS NOTAS")); });
    return r;
}

} // namespace

const QList<DefinicionReporte> &ReportesCatalogos()
{
    static const QList<DefinicionReporte> reportes = crearReportesCatalogos();
    return reportes;
}
