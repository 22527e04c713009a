// Documents generated at random on the demo company, saved through the
// routines the windows call and printed as the program prints them: the
// total on the document's window, in its row (converted to its currency by
// the one conversion of the file where it is foreign), in its fiscal file,
// in its printed QR and on its printed page is one figure.
//
// The generator is seeded; a failure names the seed, and
// VELTRANO_SEMILLA=<seed> replays that run (VELTRANO_DOCUMENTOS=<n> sets how
// many documents it makes).
#include "../fiscal/demofacturacion.h"
#include "../pos/ventatpvprueba.h"
#include "../sales/notaprueba.h"

#include "app/inicio/cargasesion.h"
#include "common/documentos/totales.h"
#include "common/sesion/entorno.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "fiscal/documento/monedadocumento.h"
#include "fiscal/emision/despachoemision.h"
#include "fiscal/timbrado/documentoguardado.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/redondeo.h"
#include "platform/report/pintorreporte.h"
#include "platform/xml/documentoxml.h"
#include "pos/guardadoventa/operacionesventa.h"
#include "pos/ticket/formatosticket.h"
#include "pos/ventatpv/frmtpv.h"
#include "pos/ventatpv/manejadorestpv.h"
#include "pos/ventatpv/variantetpv.h"
#include "printing/documentos/marcodocumento.h"
#include "sales/facturas/frmfacturasc.h"
#include "sales/facturas/guardadofactura.h"
#include "sales/listafacturas/accionesfacturas.h"
#include "sales/notas/frmnotacliente.h"
#include "sales/notas/guardadonota.h"
#include "sales/remisiones/frmremisionesc.h"
#include "sales/remisiones/guardadoremision.h"

#include "instalacionprueba.h"
#include "registropruebas.h"

#include <QLineEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <memory>

namespace {

// ---- the generator

// Texts a user types that a document must carry whole: quotes, markup
// characters, accents and a description longer than a line.
const QStringList &textosHostiles()
{
    static const QStringList t = [] {
        QStringList r{QStringLiteral("TORNILLO 1/4\" X 2\""),
                      QStringLiteral("O'HIGGINS & HIJOS <PRUEBA>"),
                      QStringLiteral("ÑANDÚ ÁGUILA ÉLITE ÍNDIGO ÓPALO ÚNICO Ü"),
                      QStringLiteral("<![CDATA[ ]]> &amp; &lt; \"'\""),
                      QStringLiteral("PRECIO < COSTO & IVA > 0"),
                      QStringLiteral("D'ANGELO \"EL GÜERO\""),
                      QStringLiteral("SIN ACENTOS NI SIGNOS")};
        QString larga;
        while (larga.size() < 900)
            larga += QStringLiteral("DESCRIPCIÓN MUY LARGA CON ACENTOS, 'COMILLAS' Y \"DOBLES\" & <SIGNOS> ");
        r << larga;
        return r;
    }();
    return t;
}

struct LineaGenerada
{
    QString codigo, descripcion, unidad;
    double cantidad = 0, precio = 0, dcto = 0, impuesto = 0;
};

enum class Clase { Factura, Nota, Remision, Venta };

struct DocumentoGenerado
{
    Clase clase = Clase::Factura;
    bool cfd = false; // sealed without a stamp (CFD) rather than a CFDI
    QString moneda = QStringLiteral("MXN");
    double tipoCambio = 1;
    double retencionIsr = 0, retencionIva = 0;
    QString descripcion;
    QList<LineaGenerada> lineas;
};

class Generador
{
public:
    explicit Generador(quint32 semilla)
        : m_azar(semilla)
    {}

    int entero(int desde, int hasta) { return int(m_azar.bounded(desde, hasta + 1)); }
    template<typename T>
    T uno(const QList<T> &lista)
    {
        return lista.at(entero(0, int(lista.size()) - 1));
    }
    // A figure of `decimales` decimals between the bounds.
    double cifra(double desde, double hasta, int decimales)
    {
        const double escala = std::pow(10.0, decimales);
        return double(m_azar.bounded(qint64(desde * escala), qint64(hasta * escala) + 1)) / escala;
    }

    QString texto()
    {
        return entero(0, 2) == 0 ? uno(textosHostiles()) : QStringLiteral("ARTÍCULO %1").arg(entero(1, 9999));
    }

    LineaGenerada linea(const QStringList &codigos)
    {
        LineaGenerada l;
        l.codigo = uno(codigos);
        // A line keeps what its grid cell takes.
        l.descripcion = texto().left(255);
        l.unidad = uno(QStringList{QStringLiteral("PIEZA"), QStringLiteral("CAJA"), QStringLiteral("METRO")});
        switch (entero(0, 4)) {
        case 0:
            l.cantidad = 1;
            break;
        case 1:
            l.cantidad = entero(2, 12);
            break;
        case 2:
            l.cantidad = cifra(0.001, 99, 3);
            break;
        case 3:
            l.cantidad = uno(QList<double>{7, 12.5, 1000, 0.333});
            break;
        default:
            l.cantidad = cifra(1, 5000, 2);
            break;
        }
        switch (entero(0, 3)) {
        case 0:
            l.precio = uno(QList<double>{0.99, 1, 19.99, 1234.57});
            break;
        case 1:
            l.precio = cifra(0.01, 50, 4);
            break;
        default:
            l.precio = cifra(1, 99999, 2);
            break;
        }
        l.dcto = entero(0, 2) == 0 ? uno(QList<double>{5, 10, 12.5, 33.33, 50}) : 0;
        l.impuesto = entero(0, 4) == 0 ? 0 : 16;
        return l;
    }

    DocumentoGenerado documento(Clase clase, const QStringList &codigos)
    {
        DocumentoGenerado d;
        d.clase = clase;
        d.cfd = entero(0, 3) == 0;
        d.moneda = uno(QStringList{QStringLiteral("MXN"), QStringLiteral("USD"), QStringLiteral("EUR")});
        if (d.moneda != QLatin1String("MXN"))
            d.tipoCambio = cifra(1.5, 25, 4);
        // A header description prints the document as one summary concept.
        if (entero(0, 3) == 0)
            d.descripcion = texto();
        const int n = entero(1, 4);
        for (int i = 0; i < n; ++i)
            d.lineas << linea(codigos);
        return d;
    }

private:
    QRandomGenerator m_azar;
};

// ---- figures read back

// A decimal text as a count of cents, rounded by the one rounding routine.
qint64 centavos(double x)
{
    return qint64(std::llround(Round(x, 2) * 100));
}

QString textoCentavos(qint64 c)
{
    return QString::number(double(c) / 100, 'f', 2);
}

// The QR's total: "tt=" followed by the figure.
std::optional<double> totalQr(const QString &texto)
{
    static const QRegularExpression tt(QStringLiteral("[?&]tt=(-?[0-9]+\\.[0-9]+)"));
    const QRegularExpressionMatch m = tt.match(texto);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toDouble();
}

// A PDF's words as pdftotext -bbox gives them, page by page, in points.
struct Palabra
{
    int pagina = 0;
    double x0 = 0, y0 = 0, x1 = 0;
    QString texto;
};

QList<Palabra> palabras(const QString &bbox)
{
    static const QRegularExpression marca(QStringLiteral(
        "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    QList<Palabra> r;
    int pagina = 0;
    QRegularExpressionMatchIterator it = marca.globalMatch(bbox);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++pagina;
            continue;
        }
        r << Palabra{pagina, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                     m.captured(4)};
    }
    return r;
}

// The printed total: the figure on the line of the totals block's "Total"
// (the last one, closing the document), to the right of the caption.
std::optional<double> totalImpreso(const QList<Palabra> &ps)
{
    static const QRegularExpression cifra(QStringLiteral("^-?[0-9][0-9,]*\\.[0-9]{2}$"));
    std::optional<double> r;
    for (const Palabra &t : ps) {
        if (t.texto != QLatin1String("Total") && t.texto != QLatin1String("TOTAL"))
            continue;
        const Palabra *mejor = nullptr;
        for (const Palabra &p : ps) {
            if (p.pagina == t.pagina && std::abs(p.y0 - t.y0) < 2 && p.x0 > t.x1 && cifra.match(p.texto).hasMatch()
                && (!mejor || p.x0 < mejor->x0))
                mejor = &p;
        }
        if (mejor)
            r = QString(mejor->texto).remove(QLatin1Char(',')).toDouble();
    }
    return r;
}

// The QR's caption, under the picture.
const Palabra *pieQr(const QList<Palabra> &ps)
{
    const Palabra *r = nullptr;
    for (const Palabra &p : ps)
        if (p.texto == QLatin1String("Efecto"))
            r = &p;
    return r;
}

// The ticket's total: the figure of its "TOTAL $" line.
std::optional<double> totalTicket(const QString &texto)
{
    static const QRegularExpression total(QStringLiteral("TOTAL\\s*\\$\\s*(-?[0-9][0-9,]*\\.[0-9]{2})"));
    std::optional<double> r;
    QRegularExpressionMatchIterator it = total.globalMatch(texto);
    while (it.hasNext())
        r = it.next().captured(1).remove(QLatin1Char(',')).toDouble();
    return r;
}

QString correr(const QString &programa, const QStringList &argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(120000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// An invoice as the window hands it over: its record, and the issue request
// whose grid lines are the line chain's figures as the window's grid shows
// them.
class FacturaGenerada : public SolicitudFactura
{
public:
    DatosFactura d;

    DatosFactura datos() const override { return d; }
    ValoresSolicitud valores() const override
    {
        ValoresSolicitud v;
        v.documento = DocumentoEmision::Factura;
        v.serie = d.Serie;
        v.folio = QString::number(d.Folio);
        v.clave = ClaveFactura(d.Folio, d.Serie);
        v.cliente = QString::number(d.Cliente);
        v.nombreCliente = d.NombreCliente;
        v.agente = QString::number(d.Agente);
        v.plazo = QString::number(d.Plazo);
        v.tipoCambio = QString::number(d.TipoCambio, 'f', 4);
        v.descripcion = d.Descripcion;
        v.retencionIsr = TextoDeValor(d.RetencionIsr);
        v.retencionIva = TextoDeValor(d.RetencionIva);
        v.retencionCed = TextoDeValor(d.RetencionCed);
        v.metodoDePago = QString::number(d.Metodo);
        v.nombreMetodo = d.MetodoDePago;
        v.cuenta = d.NumCtaPago;
        v.condiciones = d.CondicionesDePago;
        v.lugarExpedicion = d.LugarExpedicion;
        v.fecha = d.Fecha;
        v.formaDePago = d.FormaDePago;
        v.moneda = d.Moneda;
        v.status = d.Status;
        v.numeroSerie = d.Ingreso;
        double subtotal = 0, descuento = 0, total = 0;
        for (const PartidaFactura &p : d.Partidas) {
            const PartidaCalculada c = CalcularPartida(p.Cantidad, p.Precio, p.Dcto, p.Impuesto);
            const auto n = [](double x) { return TextoDeValor(x); };
            v.lineas << QStringList{QString::number(p.Item),
                                    p.Codigo,
                                    p.Descripcion,
                                    p.Unidad,
                                    n(c.cantidad),
                                    n(c.precio),
                                    n(c.importe),
                                    n(c.dcto),
                                    n(c.descuento),
                                    n(c.subtotal),
                                    n(c.impuesto),
                                    n(c.iva),
                                    n(c.total)};
            subtotal += c.subtotal;
            descuento += c.descuento;
            total += c.total;
        }
        total -= d.RetencionIsr + d.RetencionIva + d.RetencionCed;
        v.subTotal = TextoDeValor(subtotal);
        v.descuento = TextoDeValor(descuento);
        v.total = TextoDeValor(total);
        v.saldo = QStringLiteral("0");
        return v;
    }
    void escribirFolio(const QString &folio) override { d.Folio = folio.toInt(); }
    void escribirTipoCambio(const QString &t) override { d.TipoCambio = t.toDouble(); }
    void escribirCliente(const QString &numero, const QString &nombre) override
    {
        d.Cliente = numero.toInt();
        d.NombreCliente = nombre;
    }
};

// A fiscal save as its window runs it: the key, the file then put in place;
// empty, with what stopped it in `falla`, when it did not save.
template<typename Guardar>
QString guardadoFiscal(const Guardar &guardar, QString &falla)
{
    decltype(guardar()) r;
    try {
        r = guardar();
    } catch (const ErrorVeltrano &error) {
        falla = error.descripcion() + QStringLiteral(" | ") + error.textoMotor();
        return {};
    }
    if (!r.guardado || !r.emision) {
        falla = r.rechazo ? r.rechazo->mensaje : r.emision ? r.emision->mensaje : QStringLiteral("sin emisión");
        return {};
    }
    ColocarXml(*r.emision);
    return r.clave;
}

// One document saved and printed, and its figures as each place states them.
struct Cifras
{
    QString clave;
    QString descripcion; // what was generated, for the failure message
    bool fiscal = false; // it has a fiscal file
    bool cfdi = false;   // and a QR
    bool extranjera = false;
    bool tallas = false; // printed in the sizes layout
    qint64 ventana = 0, fila = 0, filaMoneda = 0;
    double guardado = 0; // the row's total as stored
    std::optional<QString> archivo;
    QString pdf;                    // the printed page; empty for a ticket
    QString ticket;                 // the ticket's text as the printer receives it
    std::optional<qint64> pantalla; // what the sale screen charged before the save
};

} // namespace

class TstUnaCifra : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    std::unique_ptr<DemoFacturacionPrueba> m_demo;
    quint32 m_semilla = 0;
    int m_cantidad = 0;
    QStringList m_codigos;
    qint32 m_serieFactura = 0, m_serieNota = 0, m_serieFacturaCfd = 0, m_serieNotaCfd = 0;
    QDateTime m_hora;
    // Invoices saved so far, with the lines a note may credit.
    struct FacturaGuardada
    {
        QString clave, moneda;
        double tipoCambio = 1;
        QList<PartidaFactura> partidas;
    };
    QList<FacturaGuardada> m_facturas;

    const BaseDatos &bd() const { return m_demo->base.bd(); }

    QString contexto(const Cifras &c) const
    {
        return QStringLiteral("semilla %1 (VELTRANO_SEMILLA=%1), %2: %3").arg(m_semilla).arg(c.clave, c.descripcion);
    }

    // Each document its own second, as a user saves them one after another:
    // two equal CFDI of one second would carry one seal.
    QDateTime siguienteHora()
    {
        m_hora = m_hora.addSecs(1);
        return m_hora;
    }

    static QString describir(const DocumentoGenerado &g)
    {
        QStringList l;
        for (const LineaGenerada &x : g.lineas)
            l << QStringLiteral("%1 x %2 -%3% iva %4").arg(x.cantidad).arg(x.precio).arg(x.dcto).arg(x.impuesto);
        static const QStringList clases{QStringLiteral("factura"), QStringLiteral("nota"), QStringLiteral("remisión"),
                                        QStringLiteral("venta")};
        const bool fiscal = g.clase == Clase::Factura || g.clase == Clase::Nota;
        return QStringLiteral("%1 %2 %3 ret %4/%5 [%6]")
            .arg(clases.at(int(g.clase))
                     + (fiscal ? (g.cfd ? QStringLiteral(" CFD") : QStringLiteral(" CFDI")) : QString()),
                 g.moneda)
            .arg(g.tipoCambio)
            .arg(g.retencionIsr)
            .arg(g.retencionIva)
            .arg(l.join(QStringLiteral("; ")));
    }

    // The stamp as the provider leaves it on the row: the QR needs its UUID.
    void timbrar(const QString &tabla, const QString &columna, const QString &clave)
    {
        bd().ejecutar(QStringLiteral("update %1 set uuid = ? where %2 = ?").arg(tabla, columna),
                      {QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(), clave});
    }

    // The document's total in its currency by the file's one conversion,
    // from the stored row and lines.
    qint64 totalEnMoneda(const TablasDocumento &t, const QString &clave, bool retenciones)
    {
        Consulta q(bd(), QStringLiteral("select moneda, tipocambio%1 from %2 where %3 = ?")
                             .arg(retenciones ? QStringLiteral(", [retencion isr $], [retencion iva $], "
                                                               "[retencion ced $]")
                                              : QString(),
                                  t.tabla, t.columnaClave));
        q << clave;
        q.ejecutar();
        if (!q.siguiente())
            return -1;
        Comprobante c;
        c.Moneda = q.valor(0).toString();
        c.TipoCambio = QString::number(q.valor(1).toDouble(), 'f', 4);
        if (retenciones) {
            c.RetencionIsr = q.valor(2).toDouble();
            c.RetencionIva = q.valor(3).toDouble();
            c.RetencionCed = q.valor(4).toDouble();
        }
        if (!CargarConceptosGuardados(bd(), t, clave, c.Conceptos, c.Partidas))
            return -1;
        return centavos(MonedaDocumento(c, retenciones).total().toDouble());
    }

    std::optional<QString> totalArchivo(const QString &clave)
    {
        QFile f(entorno().carpetas.Xml + QLatin1Char('/') + clave + QStringLiteral(".xml"));
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        return DocumentoXml::leer(f.readAll()).raiz().atributo(QStringLiteral("total"));
    }

    // The customer and payment of every fiscal document of the run: the
    // general public paying cash, each document at its own second.
    template<typename Datos>
    void pagoDeContado(Datos &d)
    {
        d.Cliente = 1;
        d.NombreCliente = QStringLiteral("PÚBLICO EN GENERAL");
        d.Fecha = siguienteHora();
        d.Metodo = 1;
        d.MetodoDePago = QStringLiteral("EFECTIVO");
        d.CondicionesDePago = QStringLiteral("CONTADO");
        d.LugarExpedicion = QStringLiteral("GUADALAJARA, JALISCO");
        d.FormaDePago = QStringLiteral("PAGO EN UNA SOLA EXHIBICION");
    }

    DatosFactura datosFactura(const DocumentoGenerado &g)
    {
        DatosFactura d;
        d.Ingreso = g.cfd ? m_serieFacturaCfd : m_serieFactura;
        d.Serie = g.cfd ? QStringLiteral("FD") : QStringLiteral("FE");
        d.Esquema = g.cfd ? QStringLiteral("CFD") : QStringLiteral("CFDI");
        pagoDeContado(d);
        d.Agente = 1;
        d.Tipo = QStringLiteral("DIRECTA");
        d.Moneda = g.moneda;
        d.TipoCambio = g.tipoCambio;
        d.Descripcion = g.descripcion;
        d.Status = QStringLiteral("POR COBRAR");
        d.Depto = QStringLiteral("LIBRE");
        d.RetencionIsr = g.retencionIsr;
        d.RetencionIva = g.retencionIva;
        int item = 0;
        for (const LineaGenerada &l : g.lineas) {
            PartidaFactura p;
            p.Item = ++item;
            p.Codigo = l.codigo;
            p.Descripcion = l.descripcion;
            p.Unidad = l.unidad;
            p.Cantidad = l.cantidad;
            p.Precio = l.precio;
            p.Dcto = l.dcto;
            p.Impuesto = l.impuesto;
            p.Ent = QStringLiteral("0,0,0");
            p.Med = QStringLiteral("0,0,0");
            d.Partidas << p;
        }
        d.ImpuestoFactura = 16;
        return d;
    }

    // Saves an invoice as the add window saves it; its key, or empty after
    // a failure recorded in `falla`.
    QString guardarFactura(DocumentoGenerado &g, QString &falla)
    {
        // Retentions below the lines' subtotal, as a user types them.
        double subtotal = 0;
        for (const LineaGenerada &l : g.lineas)
            subtotal += CalcularPartida(l.cantidad, l.precio, l.dcto, l.impuesto).subtotal;
        if (m_generador->entero(0, 2) == 0) {
            g.retencionIsr = Round(subtotal * 0.10, 2);
            g.retencionIva = Round(subtotal * 0.106667, 2);
        }
        FacturaGenerada f;
        f.d = datosFactura(g);
        Entorno &e = entorno();
        ContextoGuardadoFactura ctx{e.base, e.sesion, e.empresa, e.carpetas, ComprobanteSesion(), QString(), 0};
        const QString clave = guardadoFiscal([&] { return GuardarFactura(ctx, f, true); }, falla);
        if (clave.isEmpty())
            return {};
        // A note credits an invoice without retentions: with them the lines
        // at their price add up to more than the invoice's balance.
        if (g.retencionIsr == 0 && g.retencionIva == 0)
            m_facturas << FacturaGuardada{clave, g.moneda, g.tipoCambio, f.d.Partidas};
        return clave;
    }

    // A credit note on an invoice saved before: some of its lines, at most
    // their quantities and prices.
    QString guardarNota(DocumentoGenerado &g, QString &falla)
    {
        if (m_facturas.isEmpty()) {
            falla = QStringLiteral("sin facturas");
            return {};
        }
        FacturaGuardada &origen = m_facturas[m_generador->entero(0, int(m_facturas.size()) - 1)];
        DatosNota d;
        d.Egreso = g.cfd ? m_serieNotaCfd : m_serieNota;
        d.Serie = g.cfd ? QStringLiteral("ND") : QStringLiteral("NE");
        d.Folio = SiguienteFolioNota(bd(), d.Serie);
        d.Esquema = g.cfd ? QStringLiteral("CFD") : QStringLiteral("CFDI");
        pagoDeContado(d);
        d.Moneda = origen.moneda;
        d.TipoCambio = origen.tipoCambio;
        d.Descripcion = g.descripcion;
        d.Status = QStringLiteral("ALTA");
        g.moneda = origen.moneda;
        g.tipoCambio = origen.tipoCambio;
        g.lineas.clear();
        int item = 0;
        // What is left to credit of each line: a note never returns more than
        // the invoice sold.
        for (PartidaFactura &p : origen.partidas) {
            if (p.Cantidad < 0.001 || (m_generador->entero(0, 2) == 0 && item > 0))
                continue;
            PartidaNota n;
            n.Item = ++item;
            n.Factura = origen.clave;
            n.Depto = QStringLiteral("LIBRE");
            n.Codigo = p.Codigo;
            n.Descripcion = m_generador->texto().left(255);
            n.Unidad = p.Unidad;
            n.Cantidad = std::max(Round(p.Cantidad * m_generador->entero(1, 4) / 4, 3), 0.001);
            n.Cantidad = std::min(n.Cantidad, p.Cantidad);
            p.Cantidad = Round(p.Cantidad - n.Cantidad, 8);
            n.Precio = p.Precio;
            n.Dcto = p.Dcto;
            n.Impuesto = p.Impuesto;
            n.Partida = QString::number(p.Item);
            d.Partidas << n;
            g.lineas << LineaGenerada{n.Codigo, n.Descripcion, n.Unidad, n.Cantidad, n.Precio, n.Dcto, n.Impuesto};
        }
        if (d.Partidas.isEmpty()) {
            falla = QStringLiteral("factura %1 acreditada entera").arg(origen.clave);
            return {};
        }
        NotaSinVentana s;
        s.d = d;
        Entorno &e = entorno();
        ContextoGuardadoNota ctx{e.base, e.sesion, e.empresa, e.carpetas, ComprobanteSesion(), QString(), 0};
        return guardadoFiscal([&] { return GuardarNotaCliente(ctx, s, true); }, falla);
    }

    std::unique_ptr<Generador> m_generador;

    // An invoice or a credit note: saved with its CFDI, stamped, opened in
    // its edit window and printed by the list's Pdf.
    std::optional<Cifras> fiscal(DocumentoGenerado &g, QString &falla)
    {
        QString clave = g.clase == Clase::Factura ? guardarFactura(g, falla) : guardarNota(g, falla);
        if (clave.isEmpty() && falla.contains(QStringLiteral("acreditada entera"))) {
            g = m_generador->documento(Clase::Factura, m_codigos);
            clave = guardarFactura(g, falla);
        }
        if (clave.isEmpty())
            return std::nullopt;
        Cifras c;
        c.clave = clave;
        c.descripcion = describir(g);
        c.fiscal = true;
        c.cfdi = !g.cfd;
        c.extranjera = g.moneda != QLatin1String("MXN");
        const bool factura = g.clase == Clase::Factura;
        const TablasDocumento &t = factura ? TablasFactura() : TablasNota();
        if (c.cfdi)
            timbrar(t.tabla, t.columnaClave, clave);
        c.guardado = totalFila(t.tabla, t.columnaClave, clave);
        c.fila = centavos(c.guardado);
        c.filaMoneda = c.extranjera ? totalEnMoneda(t, clave, factura) : c.fila;
        c.archivo = totalArchivo(clave);
        if (factura) {
            entorno().registroActual.Factura = clave;
            FrmFacturasC v;
            c.ventana = centavos(ValorNumerico(v.Total->text()));
        } else {
            entorno().registroActual.Nota = clave;
            FrmNotasClienteC v;
            c.ventana = centavos(ValorNumerico(v.Total->text()));
        }
        // A company that sells by sizes prints its CFDI invoices in the sizes
        // layout.
        c.tallas = factura && c.cfdi && m_generador->entero(0, 3) == 0;
        entorno().empresa.Tallas = c.tallas;
        AccionesFacturas &a = accionesFacturas();
        const bool impreso = factura ? a.verFactura(clave, 1, true, QString()) : a.verNota(clave, 1, true, QString());
        entorno().empresa.Tallas = false;
        if (c.tallas)
            c.descripcion += QStringLiteral(" (tallas)");
        c.pdf = entorno().carpetas.Xml + QLatin1Char('/') + clave + QStringLiteral(".pdf");
        if (!impreso || !QFileInfo::exists(c.pdf)) {
            falla = QStringLiteral("no se imprimió: ") + m_demo->ui.textos().join(u'|');
            return std::nullopt;
        }
        return c;
    }

    double totalFila(const QString &tabla, const QString &columna, const QString &clave)
    {
        return bd()
            .escalar(QStringLiteral("select total from %1 where %2 = ?").arg(tabla, columna), {clave})
            .toDouble();
    }

    // A delivery note: saved as its add window saves it, opened in its edit
    // window and printed by its built-in layout into a PDF.
    std::optional<Cifras> remision(DocumentoGenerado &g, QString &falla)
    {
        DatosRemision d;
        d.Serie = QStringLiteral("R");
        d.Folio = 1;
        d.Cliente = 1;
        d.Agente = 1;
        d.Obs = m_generador->texto().left(255);
        d.Referencia = m_generador->texto().left(30);
        d.Metodo = 1;
        d.MetodoDePago = QStringLiteral("EFECTIVO");
        d.CondicionesDePago = QStringLiteral("CONTADO");
        d.Fecha = siguienteHora().date();
        d.Status = QStringLiteral("POR FACTURAR");
        d.Tipo = QStringLiteral("DIRECTA");
        g.moneda = QStringLiteral("MXN");
        g.tipoCambio = 1;
        int item = 0;
        for (const LineaGenerada &l : g.lineas) {
            if (d.ImpuestoRemision == 0)
                d.ImpuestoRemision = l.impuesto;
            PartidaRemision p;
            p.Item = ++item;
            p.Codigo = l.codigo;
            p.Descripcion = l.descripcion;
            p.Unidad = l.unidad;
            p.Cantidad = l.cantidad;
            p.Precio = l.precio;
            p.Dcto = l.dcto;
            p.Impuesto = l.impuesto;
            d.Partidas << p;
        }
        Entorno &e = entorno();
        ContextoGuardadoRemision ctx{e.base, e.sesion, e.empresa, QString(), QDateTime(), m_hora};
        ResultadoGuardadoRemision r;
        try {
            r = GuardarRemision(ctx, d, true);
        } catch (const ErrorVeltrano &error) {
            falla = error.descripcion() + QStringLiteral(" | ") + error.textoMotor();
            return std::nullopt;
        }
        if (!r.guardado) {
            falla = r.rechazo ? r.rechazo->mensaje : QStringLiteral("no se guardó");
            return std::nullopt;
        }
        Cifras c;
        c.clave = r.clave;
        c.descripcion = describir(g);
        c.guardado = totalFila(QStringLiteral("remisiones"), QStringLiteral("remision"), r.clave);
        c.fila = c.filaMoneda = centavos(c.guardado);
        e.registroActual.Remision = r.clave;
        {
            FrmRemisionesC v;
            c.ventana = centavos(ValorNumerico(v.Total->text()));
        }
        const LayoutDocumento *layout = BuscarLayoutDocumento(QStringLiteral("PrnVerRemisiones1"));
        EntornoLayoutDocumento entornoLayout{e.base, e.empresa, &e.carpetas, QStringLiteral("CAJA 1\\ADMINISTRADOR")};
        const std::optional<DocumentoReporte> documento = layout ? ArmarLayoutDocumento(*layout, r.clave, entornoLayout,
                                                                                        m_hora)
                                                                 : std::nullopt;
        if (!documento) {
            falla = QStringLiteral("no se imprimió: ") + m_demo->ui.textos().join(u'|');
            return std::nullopt;
        }
        c.pdf = e.carpetas.Xml + QStringLiteral("/remision-") + r.clave + QStringLiteral(".pdf");
        GuardarReportePdf(*documento, c.pdf);
        return c;
    }

    // A point-of-sale sale: typed on a sale screen, which shows what it
    // charges, saved by the screen's save, printed as its ticket in a layout
    // of the five, and opened again on the screen.
    std::optional<Cifras> venta(FrmTpv &v, DocumentoGenerado &g, QString &falla)
    {
        g.moneda = QStringLiteral("MXN");
        g.tipoCambio = 1;
        v.NuevaVenta();
        const VarianteTpv &x = v.variante();
        Rejilla &grid = *v.Fg1;
        int f = grid.filasFijas();
        for (LineaGenerada &l : g.lineas) {
            if (f >= grid.filas())
                break;
            // The screens of prices with tax take the price with tax.
            l.dcto = x.colDcto ? l.dcto : 0;
            grid.fijarTexto(f, x.colCodigo, l.codigo);
            grid.fijarTexto(f, x.colProducto, l.descripcion);
            grid.fijarTexto(f, x.colUnidad, l.unidad);
            grid.fijarTexto(f, x.colCantidad, TextoDeValor(l.cantidad));
            grid.fijarTexto(f, x.colPrecio, TextoDeValor(Round(l.precio, 2)));
            if (x.colDcto)
                grid.fijarTexto(f, x.colDcto, TextoDeValor(l.dcto));
            grid.fijarTexto(f, x.colImpuesto, TextoDeValor(l.impuesto));
            grid.fijarTexto(f, x.colCosto, QStringLiteral("0"));
            ++f;
        }
        v.CalcularTotalesVenta();
        Cifras c;
        c.pantalla = centavos(ValorNumerico(v.Total->text()));
        CobroVenta cobro;
        cobro.tipo = m_generador->uno(QStringList{QStringLiteral("TICKET"), QStringLiteral("NOTA")});
        cobro.cliente = 1;
        cobro.referencia = m_generador->texto().left(30);
        m_guardadas.clear();
        GuardarVenta(v, cobro);
        if (m_guardadas.isEmpty()) {
            falla = QStringLiteral("la venta no se guardó: ") + m_demo->ui.textos().join(u'|');
            return std::nullopt;
        }
        c.clave = m_guardadas.constLast();
        c.descripcion = describir(g) + QStringLiteral(" en FrmTpv%1").arg(x.pantalla);
        c.guardado = totalFila(QStringLiteral("remisiones"), QStringLiteral("remision"), c.clave);
        c.fila = c.filaMoneda = centavos(c.guardado);
        // The ticket as its printer receives it, in one of the five layouts.
        ImpresionTpv impresion;
        impresion.Encabezado[1] = m_generador->texto().left(40);
        impresion.Pie[1] = QStringLiteral("GRACIAS");
        const QString archivo = entorno().carpetas.Tmp + QStringLiteral("/ticket-") + c.clave + QStringLiteral(".txt");
        ImprimirTicketFormato(bd(), m_generador->entero(1, 5), c.clave, false, false, impresion, archivo, m_demo->ui);
        QFile ticket(archivo);
        if (!ticket.open(QIODevice::ReadOnly)) {
            falla = QStringLiteral("sin ticket: ") + m_demo->ui.textos().join(u'|');
            return std::nullopt;
        }
        c.ticket = QString::fromLatin1(ticket.readAll());
        sesionTpv().ventaTpv.Remision = c.clave;
        AbrirVenta(v);
        c.ventana = centavos(ValorNumerico(v.Total->text()));
        return c;
    }

    QStringList m_guardadas; // the sales the screens saved, as the ticket print is asked for them

private Q_SLOTS:
    void initTestCase()
    {
        EmpezarInstalacionDePrueba(m_config);
        m_demo = std::make_unique<DemoFacturacionPrueba>();
        CargarSesion(nullptr);
        QVERIFY(QDir().mkpath(entorno().carpetas.Xml));
        QVERIFY(QDir().mkpath(entorno().carpetas.Tmp));
        bool hay = false;
        m_semilla = qEnvironmentVariableIntValue("VELTRANO_SEMILLA", &hay);
        if (!hay)
            m_semilla = QRandomGenerator::global()->generate();
        m_cantidad = qEnvironmentVariableIntValue("VELTRANO_DOCUMENTOS", &hay);
        if (!hay)
            m_cantidad = 500;
        m_generador = std::make_unique<Generador>(m_semilla);
        qInfo("semilla %u (VELTRANO_SEMILLA), %d documentos", m_semilla, m_cantidad);
        Consulta q(bd(), QStringLiteral("select codigo from productos where status = 'ALTA' order by codigo"));
        q.ejecutar();
        while (q.siguiente())
            m_codigos << q.valor(0).toString();
        // A code of no product, as a typed line carries it.
        m_codigos << QStringLiteral("LIBRE-01");
        m_serieFactura = bd().escalar(QStringLiteral("select numero from [folios facturas] where serie = 'FE'"))
                             .toInt();
        m_serieNota = bd().escalar(QStringLiteral("select numero from [folios notas] where serie = 'NE'")).toInt();
        m_serieFacturaCfd = bd().escalar(QStringLiteral("select numero from [folios facturas] where serie = 'FD'"))
                                .toInt();
        m_serieNotaCfd = bd().escalar(QStringLiteral("select numero from [folios notas] where serie = 'ND'")).toInt();
        QVERIFY(m_serieFactura > 0 && m_serieNota > 0 && m_serieFacturaCfd > 0 && m_serieNotaCfd > 0);
        // Stock for every sale the run makes.
        bd().ejecutar(QStringLiteral("update productos set almacen1 = 100000000"));
        // The point of sale as its saves' tests meet it, the ticket print
        // taken by the test (each sale's ticket is printed below), on the
        // program's own clock and draw (the sizes print names its work
        // files by the draw).
        const FuentesExternas fuentes = fuentesExternas();
        SesionTpvPrueba(
            [this](const SolicitudTicket &t) {
                m_guardadas << t.clave;
                return true;
            },
            1, QStringLiteral("CAJA 1"));
        fuentesExternas() = fuentes;
        m_hora = QDateTime::currentDateTime().addSecs(-7200);
        m_hora.setTime(QTime(m_hora.time().hour(), m_hora.time().minute(), m_hora.time().second()));
    }
    void cleanupTestCase()
    {
        TerminarSesionTpvPrueba();
        m_demo.reset();
        instalarUi(nullptr);
    }

    void unaCifra()
    {
        QList<Cifras> hechas;
        QStringList fallas;
        // The sale screens, each opened once: a sale is typed, charged and
        // saved on it, then opened again on it.
        std::array<std::unique_ptr<FrmTpv>, 3> pantallas;
        for (int n = 0; n < 3; ++n)
            pantallas[n] = std::make_unique<FrmTpv>(n + 1);
        for (int i = 0; i < m_cantidad; ++i) {
            static constexpr std::array<Clase, 4> clases{Clase::Factura, Clase::Nota, Clase::Remision, Clase::Venta};
            Clase clase = clases.at(i % 4);
            if (clase == Clase::Nota && m_facturas.isEmpty())
                clase = Clase::Factura;
            DocumentoGenerado g = m_generador->documento(clase, m_codigos);
            QString falla;
            std::optional<Cifras> c;
            switch (clase) {
            case Clase::Factura:
            case Clase::Nota:
                c = fiscal(g, falla);
                break;
            case Clase::Remision:
                c = remision(g, falla);
                break;
            case Clase::Venta:
                c = venta(*pantallas.at(m_generador->entero(0, 2)), g, falla);
                break;
            }
            if (!c) {
                fallas << QStringLiteral("semilla %1 (VELTRANO_SEMILLA=%1), documento %2 (%3): %4")
                              .arg(m_semilla)
                              .arg(i)
                              .arg(describir(g), falla);
                m_demo->ui.limpiar();
                continue;
            }
            hechas << *c;
        }

        // The page's text once per PDF; the QR of the last page, where the
        // totals close, from the right-hand column at 200 dpi, read from
        // outside in one call over every picture.
        QTemporaryDir dibujos;
        QStringList imagenes;
        QList<QList<Palabra>> textos;
        for (int i = 0; i < hechas.size(); ++i) {
            textos << (hechas.at(i).pdf.isEmpty()
                           ? QList<Palabra>()
                           : palabras(correr(QStringLiteral("pdftotext"),
                                             {QStringLiteral("-bbox"), hechas.at(i).pdf, QStringLiteral("-")})));
            const Palabra *pie = hechas.at(i).cfdi ? pieQr(textos.last()) : nullptr;
            if (!pie)
                continue;
            // The picture's square above its caption, at 150 dpi (two pixels
            // and more to a module).
            const auto px = [](double puntos) { return QString::number(int(puntos * 150 / 72)); };
            const QString base = dibujos.filePath(QString::number(i));
            QProcess::execute(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-f"),
                               QString::number(pie->pagina), QStringLiteral("-l"), QString::number(pie->pagina),
                               QStringLiteral("-x"), px(pie->x0 - 20), QStringLiteral("-y"), px(pie->y0 - 110),
                               QStringLiteral("-W"), px(110), QStringLiteral("-H"), px(115),
                               QStringLiteral("-singlefile"), QStringLiteral("-gray"), hechas.at(i).pdf, base});
            imagenes << base + QStringLiteral(".pgm");
        }
        QHash<int, QString> qrs;
        if (!imagenes.isEmpty()) {
            const QString xml = correr(QStringLiteral("zbarimg"),
                                       QStringList{QStringLiteral("--quiet"), QStringLiteral("--xml")} + imagenes);
            static const QRegularExpression fuente(QStringLiteral("<source href='[^']*/([0-9]+)\\.pgm'>(.*?)</source>"),
                                                   QRegularExpression::DotMatchesEverythingOption);
            static const QRegularExpression datos(QStringLiteral("<data><!\\[CDATA\\[(.*?)\\]\\]></data>"),
                                                  QRegularExpression::DotMatchesEverythingOption);
            QRegularExpressionMatchIterator it = fuente.globalMatch(xml);
            while (it.hasNext()) {
                const QRegularExpressionMatch m = it.next();
                const QRegularExpressionMatch d = datos.match(m.captured(2));
                if (d.hasMatch())
                    qrs.insert(m.captured(1).toInt(), d.captured(1));
            }
        }

        for (int i = 0; i < hechas.size(); ++i) {
            const Cifras &c = hechas.at(i);
            const QString donde = contexto(c);
            QStringList diferencias;
            const auto comparar = [&](const char *lugar, qint64 cifra, qint64 esperada) {
                if (cifra != esperada)
                    diferencias << QStringLiteral("%1 %2 (se esperaba %3)")
                                       .arg(QLatin1String(lugar), textoCentavos(cifra), textoCentavos(esperada));
            };
            // The window and the row state pesos; the file, the QR and the
            // page the document's currency.
            comparar("ventana", c.ventana, c.fila);
            if (!c.archivo) {
                if (c.fiscal)
                    diferencias << QStringLiteral("sin archivo");
            } else if (centavos(c.archivo->toDouble()) != c.filaMoneda) {
                diferencias << QStringLiteral("archivo %1 (se esperaba %2; fila %3)")
                                   .arg(*c.archivo, textoCentavos(c.filaMoneda), QString::number(c.guardado, 'g', 17));
            }
            if (c.cfdi) {
                const std::optional<double> qr = totalQr(qrs.value(i));
                if (!qr) {
                    // The picture stays for a look.
                    dibujos.setAutoRemove(false);
                    diferencias << QStringLiteral("QR ilegible en ") + dibujos.filePath(QString::number(i))
                                       + QStringLiteral(".pgm: ") + qrs.value(i);
                } else if (c.archivo && std::abs(*qr - c.archivo->toDouble()) > 5e-7)
                    diferencias << QStringLiteral("QR %1 (archivo %2)").arg(*qr, 0, 'f', 6).arg(*c.archivo);
            }
            if (c.pantalla)
                comparar("pantalla de venta", *c.pantalla, c.fila);
            const std::optional<double> impreso = c.pdf.isEmpty() ? totalTicket(c.ticket) : totalImpreso(textos.at(i));
            if (!impreso)
                diferencias << QStringLiteral("sin total impreso");
            else
                comparar("impreso", centavos(*impreso), c.filaMoneda);
            if (!diferencias.isEmpty())
                fallas << donde + QStringLiteral(": ") + diferencias.join(QStringLiteral(", "));
        }
        QHash<QString, int> porClase;
        for (const Cifras &c : std::as_const(hechas))
            ++porClase[c.descripcion.section(QLatin1Char(' '), 0, 0)];
        qInfo("%lld documentos comparados (%s), %lld QR leídos", qint64(hechas.size()),
              qPrintable(QStringList(porClase.keys()).join(u',')), qint64(qrs.size()));
        QVERIFY(!hechas.isEmpty() && !qrs.isEmpty());
        QVERIFY2(fallas.isEmpty(),
                 qPrintable(QStringLiteral("%1 de %2 documentos:\n").arg(fallas.size()).arg(m_cantidad)
                            + fallas.join(u'\n')));
    }
};

VELTRANO_PRUEBA(TstUnaCifra)
#include "tst_unacifra.moc"
