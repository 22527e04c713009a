#pragma once

// The fixture of the stamping tests: an invoice issued through the fiscal
// routines and saved as the invoice window saves it, with a seal
// certificate of the issuer's RFC; and the stamping simulator started as a
// process on a free port.

#include "escenariofiscal.h"

#include "fiscal/emision/despachoemision.h"
#include "fiscal/timbrado/timbrarfactura.h"
#include "platform/certificados/certificados.h"
#include "platform/timbrado/clientetimbrado.h"
#include "platform/ui/interfazguion.h"

#include <QProcess>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <sys/prctl.h>

#include <QtTest>
#include <functional>
#include <memory>

// A seal certificate of the issuer's RFC, valid from yesterday for a year;
// made once per test program (an RSA-2048 key takes a moment).
inline const CertificadoGenerado &CertificadoEmisorTimbrado()
{
    static const CertificadoGenerado g = [] {
        const QDateTime desde = QDateTime::currentDateTimeUtc().addDays(-1);
        return GenerarCertificadoSello(QStringLiteral("AAA010101AAA"), QStringLiteral("ACCEM SERVICIOS"),
                                       QStringLiteral("30001000000400000009"), desde, desde.addYears(1),
                                       QStringLiteral("clave-prueba"));
    }();
    return g;
}

// What a user answers to cancel `uuid`: a certificate and key of the
// company's RFC, written in `carpeta`, picked in the two dialogs, three
// "Sí" and the key's password.
inline void GuionCancelacion(InterfazGuion &guion, const QString &carpeta, const QString &uuid)
{
    const QDateTime desde = QDateTime::currentDateTimeUtc().addDays(-1);
    const CertificadoGenerado par = GenerarCertificadoSello(
        QStringLiteral("AAA010101AAA"), QStringLiteral("ACCEM SERVICIOS"), QStringLiteral("30001000000400000002"),
        desde, desde.addYears(1), QStringLiteral("clave de cancelar"));
    const QString cer = carpeta + QStringLiteral("/cancelar.cer");
    const QString key = carpeta + QStringLiteral("/cancelar.key");
    EscribirArchivoPrueba(cer, par.certificado);
    EscribirArchivoPrueba(key, par.llave);
    guion.limpiar();
    guion.escribir(uuid)
        .elegirRuta(cer)
        .elegirRuta(key)
        .responder(Respuesta::Si)
        .responder(Respuesta::Si)
        .responder(Respuesta::Si)
        .escribir(QStringLiteral("clave de cancelar"));
}

class EscenarioTimbrado : public EscenarioFiscal
{
public:
    // With `certificadoSat` the series seals with the tax authority's own
    // test certificate (expired: for invoices dated inside its validity),
    // whose fixed key makes the same seal on every run.
    // Without `propio` the database brings its own series and customers (the
    // demo company).
    explicit EscenarioTimbrado(const BaseDatos &bd, bool certificadoSat = false, bool propio = true)
        : EscenarioFiscal(bd)
    {
        e.PacUsuario = QStringLiteral("CUENTA");
        e.PacPassword = QStringLiteral("secreto de prueba");
        e.PacProduccion = QStringLiteral("N");
        if (!propio)
            return;
        const CertificadoGenerado &g = CertificadoEmisorTimbrado();
        if (certificadoSat)
            serie(false, 1, QStringLiteral("A"), QStringLiteral("CFDI"), CertificadoSat(), LlaveSat(), ContrasenaSat());
        else
            serie(false, 1, QStringLiteral("A"), QStringLiteral("CFDI"), g.certificado, g.llave,
                  QStringLiteral("clave-prueba"));
        cliente(1);
    }

    // Issues invoice `folio` of series A dated `fecha` and saves its row and
    // lines; answers its key. `ajuste` changes the request before the issue.
    // Without a date each document gets its own second: the cadena of a CFDI
    // leaves out series and folio, so two equal documents of one second
    // carry one seal, which the provider takes for the same document.
    QString factura(int folio, const QDateTime &fecha = {}, const std::function<void(ValoresSolicitud &)> &ajuste = {})
    {
        return documento(false, folio, fecha, ajuste);
    }

    // The same for a credit note of credit-note series A (`notaSerie()`).
    QString nota(int folio, const QDateTime &fecha = {}, const std::function<void(ValoresSolicitud &)> &ajuste = {})
    {
        return documento(true, folio, fecha, ajuste);
    }

    // The CFDI credit-note series A with the issuer's certificate.
    void notaSerie()
    {
        const CertificadoGenerado &g = CertificadoEmisorTimbrado();
        serie(true, 1, QStringLiteral("A"), QStringLiteral("CFDI"), g.certificado, g.llave,
              QStringLiteral("clave-prueba"));
    }

    // Issues a document of the scheme `esquema` and saves its rows as the
    // windows save them; the request's series is A number 1 unless `ajuste`
    // changes it.
    QString documento(bool esNota, int folio, const QDateTime &fechaPedida,
                      const std::function<void(ValoresSolicitud &)> &ajuste,
                      const QString &esquema = QStringLiteral("CFDI"))
    {
        // An hour back, one second further at each document of the process.
        static QDateTime siguiente = QDateTime::currentDateTime().addSecs(-3600);
        const QDateTime fecha = fechaPedida.isValid() ? fechaPedida : siguiente;
        if (!fechaPedida.isValid())
            siguiente = siguiente.addSecs(1);
        SolicitudFalsa s = esNota ? EscenarioFiscal::nota(fecha) : EscenarioFiscal::factura(fecha);
        s.v.folio = QString::number(folio);
        if (ajuste)
            ajuste(s.v);
        s.v.clave = s.v.folio + QLatin1Char('-') + s.v.serie;
        const std::optional<ResultadoEmision> r = EmitirPorEsquema(esquema, contexto(), s, {});
        if (!r || !r->aceptado) {
            qWarning("emisión rechazada: %s", r ? qPrintable(r->mensaje) : "sin rutina");
            return {};
        }
        ColocarXml(*r);
        const Comprobante &c = r->comprobante;
        const ReceptorEmision &rc = *r->receptor;
        const QString clave = s.v.clave;
        QVariantMap fila{{esNota ? "nota" : "factura", clave},
                         {"esquema", esquema},
                         {esNota ? "egreso" : "ingreso", s.v.numeroSerie},
                         {"serie", s.v.serie},
                         {"folio", folio},
                         {"cliente", 1},
                         {"hora", fecha},
                         {"fecha", fecha},
                         {"status", esNota ? "ALTA" : "POR COBRAR"},
                         {"moneda", c.Moneda},
                         {"tipocambio", c.TipoCambio.toDouble()},
                         {"periodo", fecha.date().year()},
                         {"version", c.Version},
                         {"noaprobacion", c.NoAprobacion},
                         {"anoaprobacion", c.AnoAprobacion},
                         {"sello", c.Sello},
                         {"regimenfiscal", c.RegimenFiscal},
                         {"lugarexpedicion", c.LugarExpedicion},
                         {"formadepago", c.FormaDePago},
                         {"nocertificado", c.NoCertificado},
                         {"certificado", c.Certificado},
                         {"condicionesdepago", c.CondicionesDePago},
                         {"subtotal", c.SubTotal.toDouble()},
                         {"descuento", c.Descuento.toDouble()},
                         {"total", c.Total.toDouble()},
                         {"motivodescuento", c.MotivoDescuento},
                         {"metododepago", c.MetodoDePago},
                         {"numctapago", c.NumCtaPago},
                         {"tipodecomprobante", c.TipoDeComprobante},
                         {"algoritmosellodigital", c.AlgoritmoSelloDigital},
                         {"cadenaoriginal", c.CadenaOriginal},
                         {"impuesto", c.TasaIva},
                         {"iva", c.TotalIva},
                         {"emisorrfc", e.Rfc},
                         {"emisornombre", e.Nombre},
                         {"emisorcalle", e.Calle},
                         {"emisornoexterior", e.NoExterior},
                         {"emisorcolonia", e.Colonia},
                         {"emisormunicipio", e.Municipio},
                         {"emisorestado", e.Estado},
                         {"emisorpais", e.Pais},
                         {"emisorcodigopostal", e.CodigoPostal},
                         {"emisorexpedidoencalle", e.ExpedidoEnCalle},
                         {"emisorexpedidoennoexterior", e.ExpedidoEnNoExterior},
                         {"emisorexpedidoencolonia", e.ExpedidoEnColonia},
                         {"emisorexpedidoenmunicipio", e.ExpedidoEnMunicipio},
                         {"emisorexpedidoenestado", e.ExpedidoEnEstado},
                         {"emisorexpedidoenpais", e.ExpedidoEnPais},
                         {"emisorexpedidoencodigopostal", e.ExpedidoEnCodigoPostal},
                         {"receptorrfc", rc.Rfc},
                         {"receptornombre", rc.Nombre},
                         {"receptorcalle", rc.Calle},
                         {"receptornoexterior", rc.NoExterior},
                         {"receptorcolonia", rc.Colonia},
                         {"receptormunicipio", rc.Municipio},
                         {"receptorestado", rc.Estado},
                         {"receptorpais", rc.Pais},
                         {"receptorcodigopostal", rc.CodigoPostal}};
        if (!esNota) {
            fila.insert(QStringLiteral("retencion isr $"), c.RetencionIsr);
            fila.insert(QStringLiteral("retencion iva $"), c.RetencionIva);
            fila.insert(QStringLiteral("retencion ced $"), c.RetencionCed);
        }
        for (const QString &vacia : QStringList{"uuid", "fechatimbrado", "nocertificadosat"})
            fila.insert(vacia, QString());
        fila.insert(QStringLiteral("emisornointerior"), e.NoInterior);
        fila.insert(QStringLiteral("emisorlocalidad"), e.Localidad);
        fila.insert(QStringLiteral("emisorreferencia"), e.Referencia);
        fila.insert(QStringLiteral("receptornointerior"), rc.NoInterior);
        fila.insert(QStringLiteral("receptorlocalidad"), rc.Localidad);
        fila.insert(QStringLiteral("receptorreferencia"), rc.Referencia);
        InsertarFilaValida(bd(), esNota ? QStringLiteral("notas cliente") : QStringLiteral("facturas"), fila);
        int item = 0;
        for (const Concepto &k : c.Conceptos) {
            const PartidaComprobante p = c.Partidas.value(item);
            InsertarFilaValida(bd(),
                               esNota ? QStringLiteral("notas cliente detalles") : QStringLiteral("facturas detalles"),
                               {{esNota ? "nota" : "factura", clave},
                                {"fecha", fecha},
                                {"item", ++item},
                                {"codigo", k.NoIdentificacion},
                                {"descripcion", k.Descripcion},
                                {"unidad", k.Unidad},
                                {"cantidad", k.Cantidad},
                                {"precio", k.ValorUnitario},
                                {"importe", k.Importe},
                                {"descuento", p.Descuento},
                                {"subtotal", k.Importe - p.Descuento},
                                {"iva", p.Iva},
                                {"total", k.Importe - p.Descuento + p.Iva}});
        }
        return clave;
    }

    ContextoTimbrado timbrado() const { return {bd(), e, c, QStringLiteral("Simulador de timbrado")}; }

    QString rutaXml(const QString &clave) const { return c.Xml + QLatin1Char('/') + clave + QStringLiteral(".xml"); }

    QVariant columna(const QString &clave, const QString &nombre) const
    {
        return bd().escalar(QStringLiteral("select ") + nombre + QStringLiteral(" from facturas where factura = ?"),
                            {clave});
    }
    QVariant columnaNota(const QString &clave, const QString &nombre) const
    {
        return bd().escalar(QStringLiteral("select ") + nombre + QStringLiteral(" from [notas cliente] where nota = ?"),
                            {clave});
    }
};

// The program's output; its exit code and messages where asked.
inline QString CorrerPrograma(const QString &programa, const QStringList &argumentos, int *salida = nullptr,
                              QString *mensajes = nullptr)
{
    QProcess p;
    p.start(programa, argumentos);
    p.waitForFinished(60000);
    if (salida)
        *salida = p.exitCode();
    if (mensajes)
        *mensajes = QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QByteArray LeerArchivoTimbrado(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The cadena original of a CFDI 3.2 file by the tax authority's stylesheet.
inline QString CadenaOriginalCfdi(const QString &ruta)
{
    return CorrerPrograma(QStringLiteral("xsltproc"),
                          {QStringLiteral(VELTRANO_DIR_SAT "/www.sat.gob.mx/sitio_internet/cfd/3/"
                                                           "cadenaoriginal_3_2/cadenaoriginal_3_2.xslt"),
                           ruta});
}

// The cadena original of the stamp that `xml` carries, by the tax
// authority's TimbreFiscalDigital stylesheet; empty without a stamp.
inline QString CadenaOriginalTimbre(const QByteArray &xml)
{
    static const QRegularExpression reTfd(QStringLiteral("<tfd:TimbreFiscalDigital [^>]*/>"));
    QString tfd = reTfd.match(QString::fromUtf8(xml)).captured(0);
    if (tfd.isEmpty())
        return {};
    tfd.replace(QStringLiteral("<tfd:TimbreFiscalDigital "),
                QStringLiteral("<tfd:TimbreFiscalDigital xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "));
    QTemporaryDir trabajo;
    EscribirArchivoPrueba(trabajo.filePath(QStringLiteral("tfd.xml")), tfd.toUtf8());
    return CorrerPrograma(QStringLiteral("xsltproc"),
                          {QStringLiteral(VELTRANO_DIR_SAT "/www.sat.gob.mx/sitio_internet/"
                                                           "timbrefiscaldigital/cadenaoriginal_TFD_1_0.xslt"),
                           trabajo.filePath(QStringLiteral("tfd.xml"))});
}

// Validates a CFDI 3.2 file against its schema and the TimbreFiscalDigital
// one at once (the complement's wildcard is strict); answers the
// validator's messages, empty when the file is valid.
inline QString ErroresEsquemasCfdi(const QString &ruta)
{
    const QString sat = QStringLiteral(VELTRANO_DIR_SAT "/www.sat.gob.mx/sitio_internet/cfd/");
    QTemporaryDir trabajo;
    EscribirArchivoPrueba(trabajo.filePath(QStringLiteral("ambos.xsd")),
                          ("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\n"
                           "<xs:import namespace=\"http://www.sat.gob.mx/cfd/3\" schemaLocation=\""
                           + sat
                           + "3/cfdv32.xsd\"/>\n<xs:import namespace=\"http://www.sat.gob.mx/TimbreFiscalDigital\" "
                             "schemaLocation=\""
                           + sat + "TimbreFiscalDigital/TimbreFiscalDigital.xsd\"/>\n</xs:schema>\n")
                              .toUtf8());
    int salida = -1;
    QString lint;
    CorrerPrograma(QStringLiteral("xmllint"),
                   {"--nonet", "--noout", "--schema", trabajo.filePath(QStringLiteral("ambos.xsd")), ruta}, &salida,
                   &lint);
    return salida == 0 ? QString() : (lint.isEmpty() ? QStringLiteral("xmllint falló") : lint);
}

// A scripted reply with "{selloCFD}" standing for the seal of the document
// sent, as a provider's stamp cadena names it.
inline QString ConSelloEnviado(QString respuesta, const QString &rutaXml)
{
    QFile f(rutaXml);
    if (!f.open(QIODevice::ReadOnly))
        return respuesta;
    static const QRegularExpression sello(QStringLiteral(" sello=\"([^\"]*)\""));
    return respuesta.replace(QStringLiteral("{selloCFD}"), sello.match(QString::fromUtf8(f.readAll())).captured(1));
}

// The cadena of a scripted stamp of `uuid` over the seal sent.
inline QString CadenaTimbrePrueba(const QString &uuid)
{
    return QStringLiteral("||1.0|") + uuid + QStringLiteral("|2026-12-17T10:00:00|{selloCFD}|20001000000300022323||");
}

// A provider client that a test puts in place for a scope: every stamp
// request gets `respuesta` and is counted; cancellations get nothing.
class ClienteTimbradoFijo
{
public:
    explicit ClienteTimbradoFijo(const QString &respuesta)
        : m_estado(std::make_shared<Estado>(Estado{respuesta, 0}))
    {
        SustituirClienteTimbrado([estado = m_estado] { return std::make_unique<Cliente>(estado); });
    }
    ~ClienteTimbradoFijo() { SustituirClienteTimbrado({}); }
    ClienteTimbradoFijo(const ClienteTimbradoFijo &) = delete;
    ClienteTimbradoFijo &operator=(const ClienteTimbradoFijo &) = delete;

    int llamadas() const { return m_estado->llamadas; }

private:
    struct Estado
    {
        QString respuesta;
        int llamadas;
    };
    class Cliente : public ClienteTimbrado
    {
    public:
        explicit Cliente(std::shared_ptr<Estado> estado)
            : m_estado(std::move(estado))
        {}
        QString timbrar(const QString &, const QString &, const QString &rutaXml, qint32) override
        {
            ++m_estado->llamadas;
            return ConSelloEnviado(m_estado->respuesta, rutaXml);
        }
        QString cancelar(const QString &, const QString &, const QString &, const QString &, const QString &,
                         const QString &, qint32) override
        {
            return {};
        }

    private:
        std::shared_ptr<Estado> m_estado;
    };
    std::shared_ptr<Estado> m_estado;
};

// The stamping simulator, started for a test and stopped at its end.
class SimuladorPrueba
{
public:
    // Starts it on a free port over the data folder (made with the account
    // CUENTA when new), with the extra arguments (a fixed clock, a failure).
    SimuladorPrueba(const QString &datos, const QStringList &extra = {})
    {
        QProcess cuenta;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("VELTRANO_SIMULADOR_CONTRASENA"), QStringLiteral("secreto de prueba"));
        cuenta.setProcessEnvironment(entorno);
        cuenta.start(QStringLiteral(VELTRANO_SIMULADOR_TIMBRADO), {"--datos", datos, "--cuenta", "CUENTA"});
        cuenta.waitForFinished(60000);
        m_proceso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // A test program that dies without its destructors takes the
        // simulator with it, so no server outlives the run.
        m_proceso.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_proceso.start(
            QStringLiteral(VELTRANO_SIMULADOR_TIMBRADO),
            QStringList{"--datos", datos, "--sat", QStringLiteral(VELTRANO_DIR_SAT "/www.sat.gob.mx"), "--puerto", "0"}
                + extra);
        while (!m_proceso.canReadLine() && m_proceso.waitForReadyRead(30000)) {
        }
        m_direccion = QString::fromLatin1(m_proceso.readLine()).trimmed();
        qputenv("VELTRANO_TIMBRADO_DIRECCION", m_direccion.toLatin1());
        // Its stamps are verified with its certificate, as the demo does.
        qputenv("VELTRANO_TIMBRADO_CERTIFICADO", QFile::encodeName(datos + QStringLiteral("/simulador.cer")));
        qInfo("simulador de timbrado en %s", qPrintable(m_direccion));
    }
    ~SimuladorPrueba()
    {
        m_proceso.terminate();
        m_proceso.waitForFinished(10000);
        qunsetenv("VELTRANO_TIMBRADO_DIRECCION");
        qunsetenv("VELTRANO_TIMBRADO_CERTIFICADO");
    }
    QString direccion() const { return m_direccion; }
    bool corriendo() const { return m_proceso.state() == QProcess::Running && !m_direccion.isEmpty(); }

private:
    QProcess m_proceso;
    QString m_direccion;
};
