#include "fiscal/timbrado/timbrarfactura.h"

#include "common/sesion/errores.h"
#include "fiscal/documento/numeroxml.h"
#include "fiscal/emision/estadoemision.h"
#include "fiscal/timbrado/respuestatimbrado.h"
#include "fiscal/timbrado/timbrefiscaldigital.h"
#include "platform/error.h"
#include "platform/timbrado/clientetimbrado.h"
#include "platform/ui/interfazusuario.h"
#include "platform/xml/documentoxml.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// The request an issue routine reads, filled from the stored invoice.
class SolicitudTimbrado : public SolicitudEmision
{
public:
    ValoresSolicitud v;
    ValoresSolicitud valores() const override { return v; }
    void escribirFolio(const QString &) override {}
    void escribirTipoCambio(const QString &) override {}
    void escribirCliente(const QString &, const QString &) override {}
};

// The hourglass for the whole stamping, the default pointer at every exit.
struct PunteroTimbrado
{
    PunteroTimbrado() { ui().cursorEspera(); }
    ~PunteroTimbrado() { ui().cursorNormal(); }
};

void cederTimbrado()
{
    // Timers and painting run; the user's input waits, so nothing can start
    // a second stamping meanwhile.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void cajaError(const QString &texto)
{
    MsgBox(texto, Botones::Aceptar, Icono::Critico);
}

void cajaAviso(const QString &texto)
{
    MsgBox(texto, Botones::Aceptar, Icono::Exclamacion);
}

void cajaSimple(const QString &texto)
{
    MsgBox(texto, Botones::Aceptar, Icono::Ninguno);
}

QString textoColumna(const Consulta &q, const char *columna)
{
    return q.valor(QLatin1String(columna)).toString();
}

double numeroColumna(const Consulta &q, const char *columna)
{
    return q.valor(QLatin1String(columna)).toDouble();
}

// Fills the record and the issuer and receiver from the invoice row.
void cargarEncabezado(const Consulta &q, Comprobante &c, Empresa &emisor, ReceptorEmision &receptor)
{
    c.Version = textoColumna(q, "version");
    c.Serie = textoColumna(q, "serie");
    c.Folio = textoColumna(q, "folio");
    c.Fecha = q.valor(QStringLiteral("hora")).toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    c.RegimenFiscal = textoColumna(q, "regimenfiscal");
    c.SubTotal = NumeroXml(numeroColumna(q, "subtotal"));
    c.Descuento = NumeroXml(numeroColumna(q, "descuento"));
    c.Total = NumeroXml(numeroColumna(q, "total"));
    c.TipoDeComprobante = textoColumna(q, "tipodecomprobante");
    c.MetodoDePago = textoColumna(q, "metododepago");
    c.NumCtaPago = textoColumna(q, "numctapago");
    c.CondicionesDePago = textoColumna(q, "condicionesdepago");
    c.MotivoDescuento = textoColumna(q, "motivodescuento");
    c.FormaDePago = textoColumna(q, "formadepago");
    c.LugarExpedicion = textoColumna(q, "lugarexpedicion");
    c.Moneda = textoColumna(q, "moneda");
    c.TipoCambio = QString::number(numeroColumna(q, "tipocambio"), 'f', 4);
    c.TasaIva = numeroColumna(q, "impuesto");
    c.TotalIva = numeroColumna(q, "iva");
    c.RetencionIsr = numeroColumna(q, "retencion isr $");
    c.RetencionIva = numeroColumna(q, "retencion iva $");
    c.RetencionCed = numeroColumna(q, "retencion ced $");

    QString *emisorCampos[] = {&emisor.Rfc,        &emisor.Nombre,  &emisor.Calle,     &emisor.NoExterior,
                               &emisor.NoInterior, &emisor.Colonia, &emisor.Localidad, &emisor.Referencia,
                               &emisor.Municipio,  &emisor.Estado,  &emisor.Pais,      &emisor.CodigoPostal};
    const char *emisorColumnas[] = {"emisorrfc",        "emisornombre",  "emisorcalle",     "emisornoexterior",
                                    "emisornointerior", "emisorcolonia", "emisorlocalidad", "emisorreferencia",
                                    "emisormunicipio",  "emisorestado",  "emisorpais",      "emisorcodigopostal"};
    for (int i = 0; i < 12; ++i)
        *emisorCampos[i] = textoColumna(q, emisorColumnas[i]);
    QString *expedido[] = {&emisor.ExpedidoEnCalle,       &emisor.ExpedidoEnNoExterior, &emisor.ExpedidoEnNoInterior,
                           &emisor.ExpedidoEnColonia,     &emisor.ExpedidoEnLocalidad,  &emisor.ExpedidoEnReferencia,
                           &emisor.ExpedidoEnMunicipio,   &emisor.ExpedidoEnEstado,     &emisor.ExpedidoEnPais,
                           &emisor.ExpedidoEnCodigoPostal};
    const char *expedidoColumnas[] = {"emisorexpedidoencalle",      "emisorexpedidoennoexterior",
                                      "emisorexpedidoennointerior", "emisorexpedidoencolonia",
                                      "emisorexpedidoenlocalidad",  "emisorexpedidoenreferencia",
                                      "emisorexpedidoenmunicipio",  "emisorexpedidoenestado",
                                      "emisorexpedidoenpais",       "emisorexpedidoencodigopostal"};
    for (int i = 0; i < 10; ++i)
        *expedido[i] = textoColumna(q, expedidoColumnas[i]);
    QString *receptorCampos[] = {&receptor.Rfc,        &receptor.Nombre,  &receptor.Calle,     &receptor.NoExterior,
                                 &receptor.NoInterior, &receptor.Colonia, &receptor.Localidad, &receptor.Referencia,
                                 &receptor.Municipio,  &receptor.Estado,  &receptor.Pais,      &receptor.CodigoPostal};
    const char *receptorColumnas[] = {"receptorrfc",        "receptornombre",     "receptorcalle",
                                      "receptornoexterior", "receptornointerior", "receptorcolonia",
                                      "receptorlocalidad",  "receptorreferencia", "receptormunicipio",
                                      "receptorestado",     "receptorpais",       "receptorcodigopostal"};
    for (int i = 0; i < 12; ++i)
        *receptorCampos[i] = textoColumna(q, receptorColumnas[i]);
}

// The invoice's concepts: its first summary row, else its lines in order.
bool cargarConceptos(const BaseDatos &bd, const QString &clave, Comprobante &c)
{
    c.Conceptos.clear();
    auto concepto = [](const Consulta &q) {
        Concepto k;
        k.NoIdentificacion = q.valor(0).toString();
        k.Descripcion = q.valor(1).toString();
        k.Unidad = q.valor(2).toString();
        k.Cantidad = q.valor(3).toDouble();
        k.ValorUnitario = q.valor(4).toDouble();
        k.Importe = q.valor(5).toDouble();
        return k;
    };
    const QString columnas = QStringLiteral("select codigo, descripcion, unidad, cantidad, precio, importe from ");
    Consulta resumen(bd, columnas + QStringLiteral("[facturas resumen] where factura = ? order by item"));
    resumen << clave;
    resumen.ejecutar();
    if (resumen.siguiente()) {
        c.Conceptos.append(concepto(resumen));
        return true;
    }
    Consulta detalles(bd, columnas + QStringLiteral("[facturas detalles] where factura = ? order by item"));
    detalles << clave;
    detalles.ejecutar();
    while (detalles.siguiente()) {
        c.Conceptos.append(concepto(detalles));
        cederTimbrado();
    }
    return !c.Conceptos.isEmpty();
}

void escribirArchivo(const QString &ruta, const QByteArray &bytes)
{
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw ErrorVeltrano(QStringLiteral("No se pudo escribir el archivo ") + ruta);
}

// A reply the journal already holds for this invoice and seal, with a
// complete stamp: a stamping whose store failed is finished with it.
QString respuestaGuardada(const BaseDatos &bd, const QString &clave, const QString &sello)
{
    Consulta q(bd, QStringLiteral("select sello, respuesta from timbrados where documento = 'facturas' and clave = ? "
                                  "order by numero desc"));
    q << clave;
    q.ejecutar();
    while (q.siguiente()) {
        const QString respuesta = q.valor(1).toString();
        if (q.valor(0).toString() == sello && CortarRespuestaTimbrado(respuesta).completa())
            return respuesta;
    }
    return {};
}

void anotarRespuesta(const BaseDatos &bd, const QString &clave, const QString &sello, const QString &respuesta)
{
    UnidadDeTrabajo t(bd);
    bd.ejecutar(QStringLiteral("insert into timbrados (documento, clave, sello, respuesta, fecha) "
                               "values ('facturas', ?, ?, ?, ?)"),
                {clave, sello, respuesta, QDateTime::currentDateTime()});
    t.confirmar();
}

enum class Guardado { Hecho, OtroTimbre };

// The seal and the stamp in the invoice row, while it has no stamp. A stamp
// of the same seal stored meanwhile (another workstation) counts as done.
Guardado guardarTimbre(const BaseDatos &bd, const QString &clave, const Comprobante &c, const RespuestaTimbrado &r,
                       QString &uuidPresente)
{
    UnidadDeTrabajo t(bd);
    const int filas = bd.ejecutar(
        QStringLiteral("update facturas set sello = ?, nocertificado = ?, certificado = ?, uuid = ?, "
                       "fechatimbrado = ?, cadenaoriginalsat = ?, nocertificadosat = ?, sellosat = ? "
                       "where factura = ? and (uuid is null or uuid = '')"),
        {c.Sello, c.NoCertificado, c.Certificado, r.UUID, r.FechaTimbrado, r.CadenaOriginal, r.CertificadoSAT,
         r.SelloSAT, clave});
    if (filas == 1) {
        t.confirmar();
        return Guardado::Hecho;
    }
    Consulta q(bd, QStringLiteral("select uuid, sello from facturas where factura = ?"));
    q << clave;
    q.ejecutar();
    if (!q.siguiente())
        throw ErrorVeltrano(QStringLiteral("No se localizó este número de factura"));
    uuidPresente = q.valor(0).toString();
    return q.valor(1).toString() == c.Sello && uuidPresente == r.UUID ? Guardado::Hecho : Guardado::OtroTimbre;
}

QString respuestaMostrada(const QString &respuesta)
{
    if (respuesta.size() <= kMaximoRespuestaMostrada)
        return respuesta;
    return respuesta.left(kMaximoRespuestaMostrada)
           + QStringLiteral("\n\n(Respuesta recortada: se muestran %1 de %2 caracteres)")
                 .arg(kMaximoRespuestaMostrada)
                 .arg(respuesta.size());
}

bool timbrar(const ContextoTimbrado &ctx, const QString &clave)
{
    const BaseDatos &bd = ctx.bd;
    // The row is read once and let go: nothing is held across the call.
    ContextoEmision ce;
    ce.bd = bd;
    ce.carpetas = ctx.carpetas;
    ReceptorEmision receptor;
    Comprobante cargado;
    SolicitudTimbrado s;
    {
        Consulta fila(bd, QStringLiteral("select * from facturas where factura = ?"));
        fila << clave;
        fila.ejecutar();
        if (!fila.siguiente()) {
            cajaError(QStringLiteral("No se localizó este número de factura"));
            return false;
        }
        if (textoColumna(fila, "esquema").toUpper() != QLatin1String("CFDI")) {
            cajaAviso(QStringLiteral("Para el timbrado de esta factura se requiere un esquema CFDi"));
            return false;
        }
        if (textoColumna(fila, "status").toUpper() == QLatin1String("BAJA")) {
            cajaError(QStringLiteral("Esta factura esta dada de baja"));
            return false;
        }
        // A stamped invoice keeps its stamp: a second one would be a second
        // fiscal document for the same sale.
        const QString uuidGuardado = textoColumna(fila, "uuid");
        if (!uuidGuardado.isEmpty()) {
            cajaError(QStringLiteral("Esta factura ya está timbrada, UUID ") + uuidGuardado);
            return false;
        }

        cargarEncabezado(fila, cargado, ce.empresa, receptor);
        s.v.documento = DocumentoEmision::Factura;
        s.v.clave = clave;
        s.v.serie = cargado.Serie;
        s.v.folio = cargado.Folio;
        s.v.fecha = fila.valor(QStringLiteral("hora")).toDateTime();
        s.v.numeroSerie = qint16(fila.valor(QStringLiteral("ingreso")).toInt());
    }
    // The series as it is now, the invoice's stored date.
    EstadoEmision e(ce, s, DocumentoEmision::Factura, EsquemaEmision::CFDI, {});
    e.timbrado = true;
    if (!ValidarSerie(e)) {
        for (const QString &aviso : std::as_const(e.r.avisos))
            cajaSimple(aviso);
        cajaSimple(e.r.mensaje);
        return false;
    }

    // The stored document with the series' certificate: the one its key
    // belongs to, which the check above paired.
    cederTimbrado();
    Comprobante &c = e.c();
    const QString noCertificado = c.NoCertificado, certificado = c.Certificado;
    const QString version = c.Version, regimen = c.RegimenFiscal;
    const QString archivoCer = c.ArchivoCertificado, archivoKey = c.ArchivoLlave, contrasena = c.Password;
    const QString algoritmo = c.AlgoritmoSelloDigital;
    c = cargado;
    c.NoCertificado = noCertificado;
    c.Certificado = certificado;
    c.ArchivoCertificado = archivoCer;
    c.ArchivoLlave = archivoKey;
    c.Password = contrasena;
    c.AlgoritmoSelloDigital = algoritmo;
    if (c.Version.isEmpty())
        c.Version = version;
    if (c.RegimenFiscal.isEmpty())
        c.RegimenFiscal = regimen;
    cederTimbrado();
    if (!cargarConceptos(bd, clave, c)) {
        cajaError(QStringLiteral("No se obtuvieron datos de esta factura"));
        return false;
    }
    e.r.receptor = receptor;

    const QString ruta = ctx.carpetas.Xml + QLatin1Char('/') + clave + QStringLiteral(".xml");
    try {
        GenerarXml(e);
        if (!e.r.mensaje.isEmpty()) {
            // Without a good seal nothing goes to the provider.
            cajaSimple(e.r.mensaje);
            return false;
        }
        escribirArchivo(ruta, e.r.xml);
    } catch (const ErrorVeltrano &error) {
        cajaError(error.descripcion());
        cajaError(QStringLiteral("No se pudo crear el archivo XML para su respectivo timbrado"));
        return false;
    }
    if (!QFileInfo::exists(ruta)) {
        cajaError(QStringLiteral("No existe el archivo XML en la carpeta indicada") + QStringLiteral("\r\r") + ruta);
        return false;
    }

    QString respuesta = respuestaGuardada(bd, clave, c.Sello);
    if (respuesta.isEmpty()) {
        std::unique_ptr<ClienteTimbrado> cliente = CrearClienteTimbrado();
        respuesta = cliente->timbrar(ctx.empresa.PacUsuario, ctx.empresa.PacPassword, ruta,
                                     ctx.empresa.PacProduccion == QLatin1String("S") ? 1 : 0);
        if (respuesta.isEmpty()) {
            const QString proveedor = ctx.proveedor.isEmpty() ? QStringLiteral("proveedor de timbrado") : ctx.proveedor;
            cajaAviso(QStringLiteral("No hay respuesta de timbrado por parte del PAC <") + proveedor
                      + QLatin1Char('>'));
            return false;
        }
        // Kept before anything else, so that a stamp is never lost.
        anotarRespuesta(bd, clave, c.Sello, respuesta);
    }
    cajaAviso(respuestaMostrada(respuesta));
    cederTimbrado();
    const RespuestaTimbrado r = CortarRespuestaTimbrado(respuesta);
    if (!r.completa()) {
        // A refusal says so; a stamp with values missing is incomplete.
        if (!r.Codigo.isEmpty() && !r.Mensaje.isEmpty() && r.Codigo != QLatin1String("200"))
            cajaError(QStringLiteral("El proveedor de timbrado rechazó el comprobante: ") + r.Codigo + QLatin1Char(' ')
                      + r.Mensaje);
        else
            cajaError(QStringLiteral("Información incompleta del nodo complemento SAT del XML"));
        return false;
    }

    cederTimbrado();
    QString uuidPresente;
    Guardado guardado = Guardado::Hecho;
    for (int intento = 1;; ++intento) {
        try {
            guardado = guardarTimbre(bd, clave, c, r, uuidPresente);
            break;
        } catch (const ErrorVeltrano &error) {
            if (intento < 3)
                continue;
            EscribirBitacora(error.descripcion());
            cajaError(QStringLiteral("No se pudo guardar el timbre de esta factura: ") + error.descripcion()
                      + QStringLiteral("\r\rEl timbre UUID ") + r.UUID
                      + QStringLiteral(" queda guardado y se registrará al timbrar de nuevo esta factura."));
            return false;
        }
    }
    if (guardado == Guardado::OtroTimbre) {
        cajaError(QStringLiteral("Esta factura ya está timbrada, UUID ") + uuidPresente);
        return false;
    }

    try {
        NodoXml raiz = e.r.documento->raiz();
        AgregarTimbreFiscalDigital(raiz, c.Sello, r);
        escribirArchivo(ruta, e.r.documento->escribir());
    } catch (const ErrorVeltrano &error) {
        cajaError(error.descripcion());
        cajaError(QStringLiteral("No se generó correctamente el nodo complemento SAT del XML"));
        return false;
    }
    return true;
}

} // namespace

bool TimbrarFactura(const ContextoTimbrado &ctx, const QString &clave)
{
    PunteroTimbrado puntero;
    bool resultado = false;
    ConManejoDeErrores([&] { resultado = timbrar(ctx, clave); });
    return resultado;
}
