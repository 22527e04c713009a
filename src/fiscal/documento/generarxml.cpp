#include "fiscal/documento/addendaaxxa.h"
#include "fiscal/documento/cadenaoriginal.h"
#include "fiscal/documento/comprobantexml.h"
#include "fiscal/emision/despachoemision.h"
#include "fiscal/emision/estadoemision.h"

#include "platform/certificados/certificados.h"
#include "platform/error.h"
#include "platform/xml/transformacionxslt.h"
#include "platform/xml/validacionxsd.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QThreadPool>

#include <exception>
#include <future>
#include <utility>

namespace {

ReceptorXml receptorDe(const ReceptorEmision &r)
{
    return {r.Rfc,       r.Nombre,     r.Calle,     r.NoExterior, r.NoInterior, r.Colonia,
            r.Localidad, r.Referencia, r.Municipio, r.Estado,     r.Pais,       r.CodigoPostal};
}

// The cadena original of the document as written so far, by the scheme's
// stylesheet, in the UTF-8 the seal signs; empty with the message in the
// verdict when it cannot be had.
QByteArray cadenaOriginal(EstadoEmision &e, const DocumentoXml &documento, bool cfdi)
{
    const QString carpeta = cfdi ? e.ctx.carpetas.EsquemasCFDi : e.ctx.carpetas.EsquemasCFD;
    const QStringList &lista = cfdi ? e.ctx.carpetas.ArchivosCFDi : e.ctx.carpetas.ArchivosCFD;
    const QString nombre = lista.value(0);
    // Timers and painting of open windows may run here; the user's input
    // waits, so nothing can start a second save meanwhile. (A document made
    // aside leaves the window's thread free anyway.)
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The tree as built: what a reader of the written file gets back. The
    // tax authority's own stylesheet is written without its engine (a third
    // of the time), field by field as it writes them.
    const QString ruta = carpeta + QLatin1Char('/') + nombre;
    if (EsHojaDeLaAutoridad(ruta, cfdi))
        if (std::optional<QByteArray> directa = CadenaOriginalDirectaUtf8(documento, cfdi))
            return *std::move(directa);
    const ResultadoXslt t = TransformarXslt(ruta, documento);
    switch (t.falla) {
    case ResultadoXslt::Falla::Ninguna:
        // What another stylesheet writes is sealed as its text reads it.
        return QString::fromUtf8(t.salida).toUtf8();
    case ResultadoXslt::Falla::HojaEstilo:
        e.r.mensaje = t.razon + QLatin1Char(' ') + nombre;
        break;
    case ResultadoXslt::Falla::Documento:
        e.r.mensaje = t.razon + QStringLiteral(" Para el documento XML");
        break;
    case ResultadoXslt::Falla::Transformacion:
        e.r.mensaje = t.razon;
        break;
    }
    return {};
}

// Seals the document: the key, the cadena original, the signature. Answers
// false with the message in the verdict at the first that fails.
bool sellar(EstadoEmision &e, const DocumentoXml &sinSello, bool cfdi)
{
    Comprobante &c = e.c();
    // The series check put the key's file in place and kept its bytes.
    QFile archivo(c.ArchivoLlave);
    if (e.llave.isEmpty() && (!QFileInfo::exists(c.ArchivoLlave) || !archivo.open(QIODevice::ReadOnly))) {
        e.r.mensaje = e.esNota() ? QStringLiteral("Se requiere un archivo llave en: Folios Notas")
                                 : QStringLiteral("Se requiere un archivo llave en: Folios Facturas");
        return false;
    }
    const LlavePrivada llave = e.llaveAbierta.abierta()
                                   ? e.llaveAbierta
                                   : AbrirLlavePrivada(e.llave.isEmpty() ? archivo.readAll() : e.llave, c.Password);
    if (!llave.abierta()) {
        e.r.mensaje = QStringLiteral("La contraseña de la llave privada no es válida");
        return false;
    }
    const QByteArray cadena = cadenaOriginal(e, sinSello, cfdi);
    if (!e.r.mensaje.isEmpty())
        return false;
    c.CadenaOriginal = QString::fromUtf8(cadena);
    c.Sello = SellarSha1(llave, cadena);
    return true;
}

// The standard's schema in the scheme's folder: at its top, or where the
// tax authority's tree that the installation copies there keeps it.
QString rutaEsquemaXsd(const Carpetas &carpetas, bool cfdi)
{
    const QString carpeta = cfdi ? carpetas.EsquemasCFDi : carpetas.EsquemasCFD;
    const QString nombre = cfdi ? QStringLiteral("cfdv32.xsd") : QStringLiteral("cfdv22.xsd");
    const QString arriba = carpeta + QLatin1Char('/') + nombre;
    if (QFileInfo::exists(arriba))
        return arriba;
    const QString arbol = carpeta
                          + (cfdi ? QStringLiteral("/www.sat.gob.mx/sitio_internet/cfd/3/")
                                  : QStringLiteral("/www.sat.gob.mx/sitio_internet/cfd/2/"))
                          + nombre;
    return QFileInfo::exists(arbol) ? arbol : QString();
}

// The fault as the user reads it: the field, the element it belongs to (a
// concept by its number), the line of the document, then the schema's reason.
QString mensajeEsquema(const FallaXsd &f, const QString &archivo)
{
    QString m = QStringLiteral("El documento no cumple el esquema ") + archivo;
    if (!f.elemento.isEmpty()) {
        m += f.atributo.isEmpty() ? QStringLiteral(" en el elemento ")
                                  : QStringLiteral(" en el campo ") + f.atributo + QStringLiteral(" de ");
        m += f.elemento;
        if (f.elemento == QLatin1String("Concepto") || f.elemento == QLatin1String("Retencion")
            || f.elemento == QLatin1String("Traslado"))
            m += QLatin1Char(' ') + QString::number(f.posicion);
    }
    if (f.linea > 0)
        m += QStringLiteral(", línea ") + QString::number(f.linea) + QStringLiteral(" del XML");
    return m + QStringLiteral(": ") + f.razon;
}

// The built document against its standard's schema, before it is sealed:
// a document the tax authority would refuse is refused here, named by its
// field, and nothing is sealed or written.
bool validarEsquema(EstadoEmision &e, const DocumentoXml &sinSello, bool cfdi)
{
    const QString ruta = rutaEsquemaXsd(e.ctx.carpetas, cfdi);
    const QString nombre = cfdi ? QStringLiteral("cfdv32.xsd") : QStringLiteral("cfdv22.xsd");
    if (ruta.isEmpty())
        return e.rechazar(QStringLiteral("Se requiere el archivo: ") + nombre + QStringLiteral(" en: ")
                          + (cfdi ? e.ctx.carpetas.EsquemasCFDi : e.ctx.carpetas.EsquemasCFD));
    // The tree as built is validated; only a refused one is written and
    // validated again, so that the message names the line of the file.
    std::optional<FallaXsd> falla = RevisarXsd(ruta, sinSello);
    if (!falla)
        return true;
    if (std::optional<FallaXsd> enArchivo = RevisarXsd(ruta, sinSello.escribir()))
        falla = std::move(enArchivo);
    return e.rechazar(mensajeEsquema(*falla, nombre));
}

// The CFD invoice of a customer with the AXXA addenda, which the document
// gets after its seal, read from the database.
bool llevaAddenda(const EstadoEmision &e)
{
    return e.esquema != EsquemaEmision::CFDI && e.esFactura() && e.v.addendaCliente == QLatin1String("AXXA");
}

// The documents' own thread: the shared pool may be busy counting a list's
// rows, and a save must not wait behind it. At exit it waits for a document
// under way.
struct HilosDocumento : QThreadPool
{
    HilosDocumento() { setMaxThreadCount(1); }
};
Q_GLOBAL_STATIC(HilosDocumento, hilosDocumento)

// The request as the checks left it, for the state a document made aside
// is made from; it writes nothing back (the document's step writes nothing
// on the window).
class SolicitudCopiada : public SolicitudEmision
{
public:
    explicit SolicitudCopiada(ValoresSolicitud valores)
        : m_v(std::move(valores))
    {}
    ValoresSolicitud valores() const override { return m_v; }
    void escribirFolio(const QString &) override {}
    void escribirTipoCambio(const QString &) override {}
    void escribirCliente(const QString &, const QString &) override {}

private:
    ValoresSolicitud m_v;
};

// What a document made aside works from: copies of all it reads, so that
// it outlives the caller's state (a save that fails meanwhile unwinds).
struct TrabajoDocumento
{
    ContextoEmision ctx;
    SolicitudCopiada solicitud;
    ResultadoEmision r;
    DocumentoEmision documento;
    EsquemaEmision esquema;
    QString texto;
    bool timbrado;
    QByteArray llave;
    LlavePrivada llaveAbierta;
};

DocumentoHecho hacerDocumento(TrabajoDocumento &t)
{
    EstadoEmision e(t.ctx, t.solicitud, t.documento, t.esquema, t.texto);
    e.r = std::move(t.r);
    e.timbrado = t.timbrado;
    e.llave = t.llave;
    e.llaveAbierta = t.llaveAbierta;
    DocumentoHecho hecho;
    try {
        GenerarXml(e);
        hecho.caja = !e.r.mensaje.isEmpty();
    } catch (const ErrorVeltrano &error) {
        e.r.mensaje = error.descripcion();
    } catch (const std::exception &error) {
        e.r.mensaje = QString::fromUtf8(error.what());
    }
    hecho.mensaje = e.r.mensaje;
    hecho.comprobante = std::move(e.r.comprobante);
    if (hecho.mensaje.isEmpty()) {
        hecho.xml = std::move(e.r.xml);
        hecho.archivoXml = std::move(e.r.archivoXml);
        hecho.documento = std::move(e.r.documento);
        // The file too, under a temporary name: after the commit it only
        // wants its own.
        hecho.preparado = PrepararXml(hecho.archivoXml, hecho.xml);
    }
    return hecho;
}

} // namespace

void GenerarXml(EstadoEmision &e)
{
    if (!e.r.receptor)
        throw ErrorVeltrano(QStringLiteral("Falta el receptor del documento"));
    const bool cfdi = e.esquema == EsquemaEmision::CFDI;
    Comprobante &c = e.c();
    DocumentoXml documento;
    NodoXml raiz = CrearComprobanteXml(documento, cfdi);
    c.Sello.clear();
    // A stamping states the taxes in the invoice form for both kinds, with
    // the total of transferred taxes; a credit note has no retentions.
    const bool formaFactura = e.esFactura() || e.timbrado;
    const MonedaDocumento moneda(c, formaFactura);
    if (cfdi)
        EstablecerComprobanteCFDi(raiz, c, moneda);
    else
        EstablecerComprobanteCFD(raiz, c, moneda);
    AgregarCuerpoComprobante(raiz, c, moneda, e.ctx.empresa, receptorDe(*e.r.receptor));

    // A document outside its schema, or a seal that cannot be made, refuses
    // the document; no file is written. Both read the tree as built.
    if (!validarEsquema(e, documento, cfdi) || !sellar(e, documento, cfdi))
        return;
    raiz.fijarAtributo(QStringLiteral("noCertificado"), c.NoCertificado);
    raiz.fijarAtributo(QStringLiteral("certificado"), c.Certificado);
    raiz.fijarAtributo(QStringLiteral("sello"), c.Sello);

    // The addenda is not part of what was signed.
    if (llevaAddenda(e))
        AgregarAddendaAxxa(e.ctx.bd, e.v.clave, raiz);
    e.r.xml = documento.escribir();
    e.r.documento = std::make_shared<DocumentoXml>(std::move(documento));
    QString nombre = e.v.folio;
    if (!e.v.serie.isEmpty())
        nombre += QLatin1Char('-') + e.v.serie;
    e.r.archivoXml = e.ctx.carpetas.Xml + QLatin1Char('/') + nombre + QStringLiteral(".xml");
}

void GenerarXmlAparte(EstadoEmision &e)
{
    if (llevaAddenda(e)) {
        GenerarXml(e);
        return;
    }
    auto trabajo = std::make_shared<TrabajoDocumento>(TrabajoDocumento{
        e.ctx, SolicitudCopiada(e.v), e.r, e.documento, e.esquema, e.texto, e.timbrado, e.llave, e.llaveAbierta});
    // The connection stays with the caller's thread: the document reads none.
    trabajo->ctx.bd = BaseDatos();
    auto promesa = std::make_shared<std::promise<DocumentoHecho>>();
    e.r.documentoPendiente = promesa->get_future().share();
    hilosDocumento()->start([trabajo, promesa] {
        try {
            promesa->set_value(hacerDocumento(*trabajo));
        } catch (...) {
            promesa->set_exception(std::current_exception());
        }
    });
}

void CompletarEmision(ResultadoEmision &r)
{
    if (!r.documentoPendiente.valid())
        return;
    const std::shared_future<DocumentoHecho> pendiente = std::exchange(r.documentoPendiente, {});
    DocumentoHecho hecho;
    try {
        hecho = pendiente.get();
    } catch (const ErrorVeltrano &error) {
        hecho.mensaje = error.descripcion();
        hecho.comprobante = r.comprobante;
    } catch (const std::exception &error) {
        hecho.mensaje = QString::fromUtf8(error.what());
        hecho.comprobante = r.comprobante;
    }
    // As the chain ends: a refused document leaves no file behind.
    r.comprobante = std::move(hecho.comprobante);
    r.mensaje = hecho.mensaje;
    r.caja = hecho.caja;
    r.xml = std::move(hecho.xml);
    r.archivoXml = std::move(hecho.archivoXml);
    r.documento = std::move(hecho.documento);
    r.preparado = std::move(hecho.preparado);
    r.aceptado = r.intervalo() == 0;
}
