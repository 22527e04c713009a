#pragma once

// The fixture of the stamping tests: an invoice issued through the fiscal
// routines and saved as the invoice window saves it, with a seal
// certificate of the issuer's RFC; and the stamping simulator started as a
// process on a free port.

#include "escenariofiscal.h"

#include "fiscal/emision/despachoemision.h"
#include "fiscal/timbrado/timbrarfactura.h"
#include "platform/certificados/certificados.h"

#include <QProcess>
#include <QtTest>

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

class EscenarioTimbrado : public EscenarioFiscal
{
public:
    // With `certificadoSat` the series seals with the tax authority's own
    // test certificate (expired: for invoices dated inside its validity),
    // whose fixed key makes the same seal on every run.
    explicit EscenarioTimbrado(const BaseDatos &bd, bool certificadoSat = false)
        : EscenarioFiscal(bd)
    {
        const CertificadoGenerado &g = CertificadoEmisorTimbrado();
        if (certificadoSat)
            serie(false, 1, QStringLiteral("A"), QStringLiteral("CFDI"), CertificadoSat(), LlaveSat(), ContrasenaSat());
        else
            serie(false, 1, QStringLiteral("A"), QStringLiteral("CFDI"), g.certificado, g.llave,
                  QStringLiteral("clave-prueba"));
        cliente(1);
        e.PacUsuario = QStringLiteral("CUENTA");
        e.PacPassword = QStringLiteral("secreto de prueba");
        e.PacProduccion = QStringLiteral("N");
    }

    // Issues invoice `folio` of series A dated `fecha` and saves its row and
    // lines; answers its key.
    QString factura(int folio, const QDateTime &fecha = QDateTime::currentDateTime())
    {
        SolicitudFalsa s = EscenarioFiscal::factura(fecha);
        s.v.folio = QString::number(folio);
        s.v.clave = s.v.folio + QStringLiteral("-A");
        const std::optional<ResultadoEmision> r = EmitirPorEsquema(QStringLiteral("CFDI"), contexto(), s, {});
        if (!r || !r->aceptado) {
            qWarning("emisión rechazada: %s", r ? qPrintable(r->mensaje) : "sin rutina");
            return {};
        }
        ColocarXml(*r);
        const Comprobante &c = r->comprobante;
        const ReceptorEmision &rc = *r->receptor;
        const QString clave = s.v.clave;
        QVariantMap fila{{"factura", clave},
                         {"esquema", "CFDI"},
                         {"ingreso", 1},
                         {"serie", "A"},
                         {"folio", folio},
                         {"cliente", 1},
                         {"hora", fecha},
                         {"fecha", fecha},
                         {"status", "POR COBRAR"},
                         {"moneda", c.Moneda},
                         {"tipocambio", 1.0},
                         {"periodo", fecha.date().year()},
                         {"version", c.Version},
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
                         {"receptorrfc", rc.Rfc},
                         {"receptornombre", rc.Nombre},
                         {"receptorcalle", rc.Calle},
                         {"receptornoexterior", rc.NoExterior},
                         {"receptorcolonia", rc.Colonia},
                         {"receptormunicipio", rc.Municipio},
                         {"receptorestado", rc.Estado},
                         {"receptorpais", rc.Pais},
                         {"receptorcodigopostal", rc.CodigoPostal}};
        for (const QString &vacia :
             QStringList{"uuid", "fechatimbrado", "nocertificadosat", "emisornointerior", "emisorlocalidad",
                         "emisorreferencia", "receptornointerior", "receptorlocalidad", "receptorreferencia"})
            fila.insert(vacia, QString());
        InsertarFilaValida(bd(), QStringLiteral("facturas"), fila);
        int item = 0;
        for (const Concepto &k : c.Conceptos)
            InsertarFilaValida(bd(), QStringLiteral("facturas detalles"),
                               {{"factura", clave},
                                {"fecha", fecha},
                                {"item", ++item},
                                {"codigo", k.NoIdentificacion},
                                {"descripcion", k.Descripcion},
                                {"unidad", k.Unidad},
                                {"cantidad", k.Cantidad},
                                {"precio", k.ValorUnitario},
                                {"importe", k.Importe}});
        return clave;
    }

    ContextoTimbrado timbrado() const { return {bd(), e, c, QStringLiteral("Simulador de timbrado")}; }

    QString rutaXml(const QString &clave) const { return c.Xml + QLatin1Char('/') + clave + QStringLiteral(".xml"); }

    QVariant columna(const QString &clave, const QString &nombre) const
    {
        return bd().escalar(QStringLiteral("select ") + nombre + QStringLiteral(" from facturas where factura = ?"),
                            {clave});
    }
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
        m_proceso.start(
            QStringLiteral(VELTRANO_SIMULADOR_TIMBRADO),
            QStringList{"--datos", datos, "--sat", QStringLiteral(VELTRANO_DIR_SAT "/www.sat.gob.mx"), "--puerto", "0"}
                + extra);
        while (!m_proceso.canReadLine() && m_proceso.waitForReadyRead(30000)) {
        }
        m_direccion = QString::fromLatin1(m_proceso.readLine()).trimmed();
        qputenv("VELTRANO_TIMBRADO_DIRECCION", m_direccion.toLatin1());
        qInfo("simulador de timbrado en %s", qPrintable(m_direccion));
    }
    ~SimuladorPrueba()
    {
        m_proceso.terminate();
        m_proceso.waitForFinished(10000);
        qunsetenv("VELTRANO_TIMBRADO_DIRECCION");
    }
    QString direccion() const { return m_direccion; }
    bool corriendo() const { return m_proceso.state() == QProcess::Running && !m_direccion.isEmpty(); }

private:
    QProcess m_proceso;
    QString m_direccion;
};
