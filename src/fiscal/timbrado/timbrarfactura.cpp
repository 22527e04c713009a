#include "fiscal/timbrado/timbrarfactura.h"

#include "common/sesion/errores.h"
#include "fiscal/documento/numeroxml.h"
#include "fiscal/emision/estadoemision.h"
#include "fiscal/regeneracion/crearxml.h"
#include "fiscal/timbrado/avisostimbrado.h"
#include "fiscal/timbrado/bitacoratimbrado.h"
#include "fiscal/timbrado/documentoguardado.h"
#include "fiscal/timbrado/respuestatimbrado.h"
#include "fiscal/timbrado/revisiontimbre.h"
#include "fiscal/timbrado/timbrefiscaldigital.h"
#include "platform/error.h"
#include "platform/timbrado/clientetimbrado.h"
#include "platform/xml/documentoxml.h"

#include <QFileInfo>

#include <utility>

namespace {

// The request an issue routine reads, filled from the stored document.
class SolicitudTimbrado : public SolicitudEmision
{
public:
    ValoresSolicitud v;
    ValoresSolicitud valores() const override { return v; }
    void escribirFolio(const QString &) override {}
    void escribirTipoCambio(const QString &) override {}
    void escribirCliente(const QString &, const QString &) override {}
};

enum class Guardado { Hecho, OtroTimbre, Cambiada };

// The seal, the cadena it signs, its certificate and the stamp in the
// document's row, while it has no stamp and still holds the seal it had when
// it was rebuilt and sent (an edit on another workstation during the
// provider call re-seals it), so that the stamp lands on the document that
// was stamped and the stored seal verifies over the stored cadena. A stamp of
// the same seal stored meanwhile (another workstation) counts as done.
Guardado guardarTimbre(const BaseDatos &bd, const TablasDocumento &t, const QString &clave, const Comprobante &c,
                       const QString &selloLeido, const RespuestaTimbrado &r, QString &uuidPresente)
{
    UnidadDeTrabajo u(bd);
    const int filas = bd.ejecutar(
        QStringLiteral("update ") + t.tabla
            + QStringLiteral(" set sello = ?, cadenaoriginal = ?, nocertificado = ?, certificado = ?, uuid = ?, "
                             "fechatimbrado = ?, cadenaoriginalsat = ?, nocertificadosat = ?, sellosat = ? "
                             "where ")
            + t.columnaClave + QStringLiteral(" = ? and (uuid is null or uuid = '') and coalesce(sello, '') = ?"),
        {c.Sello, c.CadenaOriginal, c.NoCertificado, c.Certificado, r.UUID, r.FechaTimbrado, r.CadenaOriginal,
         r.CertificadoSAT, r.SelloSAT, clave, selloLeido});
    if (filas == 1) {
        u.confirmar();
        return Guardado::Hecho;
    }
    Consulta q(bd, QStringLiteral("select uuid, sello from ") + t.tabla + QStringLiteral(" where ") + t.columnaClave
                       + QStringLiteral(" = ?"));
    if (!q.primeraFila({clave}))
        throw ErrorVeltrano(QStringLiteral("No se localizó este número de ") + t.nombre);
    uuidPresente = q.valor(0).toString();
    if (uuidPresente.isEmpty())
        return Guardado::Cambiada;
    return q.valor(1).toString() == c.Sello && uuidPresente == r.UUID ? Guardado::Hecho : Guardado::OtroTimbre;
}

bool timbrar(const ContextoTimbrado &ctx, const QString &clave, const TablasDocumento &t)
{
    const BaseDatos &bd = ctx.bd;
    const QString &nombre = t.nombre;
    // The row is read once and let go: nothing is held across the call.
    ContextoEmision ce;
    ce.bd = bd;
    ce.carpetas = ctx.carpetas;
    DocumentoGuardado guardado;
    SolicitudTimbrado s;
    QString selloLeido; // the row's seal when it was read
    {
        Consulta fila(bd, QStringLiteral("select * from ") + t.tabla + QStringLiteral(" where ") + t.columnaClave
                              + QStringLiteral(" = ?"));
        if (!fila.primeraFila({clave})) {
            AvisoErrorTimbrado(QStringLiteral("No se localizó este número de ") + nombre);
            return false;
        }
        if (fila.valor(QStringLiteral("esquema")).toString().toUpper() != QLatin1String("CFDI")) {
            AvisoAdvertenciaTimbrado(QStringLiteral("Para el timbrado de esta ") + nombre
                                     + QStringLiteral(" se requiere un esquema CFDi"));
            return false;
        }
        if (fila.valor(QStringLiteral("status")).toString().toUpper() == QLatin1String("BAJA")) {
            AvisoErrorTimbrado(QStringLiteral("Esta ") + nombre + QStringLiteral(" esta dada de baja"));
            return false;
        }
        // A stamped document keeps its stamp: a second one would be a second
        // fiscal document for the same operation.
        const QString uuidGuardado = fila.valor(QStringLiteral("uuid")).toString();
        if (!uuidGuardado.isEmpty()) {
            // Its file gets the stored stamp back when a stamping was cut
            // short between the store and the file.
            const ContextoRegeneracion regeneracion{bd, ctx.carpetas};
            const EstadoArchivoXml archivo = t.documento == DocumentoEmision::Factura
                                                 ? AsegurarArchivoXmlFactura(regeneracion, clave)
                                                 : AsegurarArchivoXmlNota(regeneracion, clave);
            QString nota;
            if (archivo == EstadoArchivoXml::Reconstruido)
                nota = QStringLiteral("\r\rSu archivo XML no tenía el timbre guardado y se reconstruyó.");
            AvisoErrorTimbrado(QStringLiteral("Esta ") + nombre + QStringLiteral(" ya está timbrada, UUID ")
                               + uuidGuardado + nota);
            return false;
        }
        selloLeido = fila.valor(QStringLiteral("sello")).toString();

        CargarEncabezadoGuardado(fila, t, guardado);
        ce.empresa = guardado.emisor;
        s.v.documento = t.documento;
        s.v.clave = clave;
        s.v.serie = guardado.c.Serie;
        s.v.folio = guardado.c.Folio;
        s.v.fecha = guardado.hora;
        s.v.numeroSerie = qint16(guardado.numeroSerie);
    }
    // The series as it is now, the document's stored date.
    EstadoEmision e(ce, s, t.documento, EsquemaEmision::CFDI, {});
    e.timbrado = true;
    if (!ValidarSerie(e)) {
        for (const QString &aviso : std::as_const(e.r.avisos))
            AvisoSimpleTimbrado(aviso);
        AvisoSimpleTimbrado(e.r.mensaje);
        return false;
    }

    // The stored document with the series' certificate: the one its key
    // belongs to, which the check above paired.
    CederTimbrado();
    Comprobante &c = e.c();
    const Comprobante serie = std::exchange(c, guardado.c);
    for (QString Comprobante::*campo :
         {&Comprobante::NoCertificado, &Comprobante::Certificado, &Comprobante::ArchivoCertificado,
          &Comprobante::ArchivoLlave, &Comprobante::Password, &Comprobante::AlgoritmoSelloDigital})
        c.*campo = serie.*campo;
    // The stored document's own version and regime stand; the series' fill them where it has none.
    for (QString Comprobante::*campo : {&Comprobante::Version, &Comprobante::RegimenFiscal})
        if ((c.*campo).isEmpty())
            c.*campo = serie.*campo;
    CederTimbrado();
    if (!CargarConceptosGuardados(bd, t, clave, c.Conceptos, c.Partidas)) {
        AvisoErrorTimbrado(QStringLiteral("No se obtuvieron datos de esta ") + nombre);
        return false;
    }
    e.r.receptor = guardado.receptor;

    const QString ruta = ctx.carpetas.Xml + QLatin1Char('/') + clave + QStringLiteral(".xml");
    try {
        GenerarXml(e);
        if (!e.r.mensaje.isEmpty()) {
            // Without a good seal nothing goes to the provider.
            AvisoSimpleTimbrado(e.r.mensaje);
            return false;
        }
        EscribirArchivoEntero(ruta, e.r.xml);
    } catch (const ErrorVeltrano &error) {
        AvisoErrorTimbrado(error.descripcion());
        AvisoErrorTimbrado(QStringLiteral("No se pudo crear el archivo XML para su respectivo timbrado"));
        return false;
    }
    if (!QFileInfo::exists(ruta)) {
        AvisoErrorTimbrado(QStringLiteral("No existe el archivo XML en la carpeta indicada") + QStringLiteral("\r\r")
                           + ruta);
        return false;
    }

    // A reply kept for this very document and seal (a store that did not
    // finish) is stored without asking the provider again.
    const QString bitacora = RutaBitacoraTimbrado(ctx.carpetas);
    bool enTabla = false;
    AsientoTimbrado asiento{t.bitacora, clave, c.Sello,
                            RespuestaGuardadaTimbrado(bd, bitacora, t.bitacora, clave, c.Sello, &enTabla),
                            QDateTime::currentDateTime()};
    QString &respuesta = asiento.respuesta;
    if (respuesta.isEmpty()) {
        std::unique_ptr<ClienteTimbrado> cliente = CrearClienteTimbrado();
        respuesta = cliente->timbrar(ctx.empresa.PacUsuario, ctx.empresa.PacPassword, ruta,
                                     ctx.empresa.PacProduccion == QLatin1String("S") ? 1 : 0);
        if (respuesta.isEmpty()) {
            const QString proveedor = ctx.proveedor.isEmpty() ? QStringLiteral("proveedor de timbrado") : ctx.proveedor;
            AvisoAdvertenciaTimbrado(QStringLiteral("No hay respuesta de timbrado por parte del PAC <") + proveedor
                                     + QLatin1Char('>'));
            return false;
        }
        // Kept before anything else, so that a stamp is never lost: first in
        // the local file, which no other workstation can hold, then in the
        // database for every workstation.
        try {
            AnotarEnArchivoTimbrado(bitacora, asiento);
        } catch (const ErrorVeltrano &error) {
            EscribirBitacora(error.descripcion());
        }
    }
    if (!enTabla)
        AnotarEnTablaTimbrado(bd, asiento);
    const RespuestaTimbrado r = CortarRespuestaTimbrado(respuesta);
    // The stamp is examined before the reply is shown, so that the reply box
    // tells a good stamp (information) from one that is refused (warning).
    QString rechazo;
    if (r.completa()) {
        try {
            rechazo = RevisarTimbreRecibido(r, c.Sello, ctx.carpetas, LeerConfiguracionTimbrado().certificadoProveedor);
        } catch (const ErrorVeltrano &error) {
            rechazo = error.descripcion();
        }
    }
    MsgBoxDetalles(TextoRespuestaProveedor(respuesta), respuesta,
                   r.completa() && rechazo.isEmpty() ? Icono::Informacion : Icono::Exclamacion);
    CederTimbrado();
    if (!r.completa()) {
        // A refusal says so; a stamp with values missing is incomplete.
        if (!r.Codigo.isEmpty() && !r.Mensaje.isEmpty() && r.Codigo != QLatin1String("200"))
            AvisoErrorTimbrado(QStringLiteral("El proveedor de timbrado rechazó el comprobante: ") + r.Codigo
                               + QLatin1Char(' ') + r.Mensaje);
        else
            AvisoErrorTimbrado(QStringLiteral("Información incompleta del nodo complemento SAT del XML"));
        return false;
    }
    const QString enBitacora = QStringLiteral("\r\rEl timbre UUID ") + r.UUID
                               + QStringLiteral(" queda guardado en la bitácora de timbrado.");
    if (!rechazo.isEmpty()) {
        AvisoErrorTimbrado(rechazo + enBitacora);
        return false;
    }

    CederTimbrado();
    QString uuidPresente;
    Guardado resultado = Guardado::Hecho;
    for (int intento = 1;; ++intento) {
        try {
            resultado = guardarTimbre(bd, t, clave, c, selloLeido, r, uuidPresente);
            break;
        } catch (const ErrorVeltrano &error) {
            if (intento < 3)
                continue;
            EscribirBitacora(error.descripcion());
            AvisoErrorTimbrado(QStringLiteral("No se pudo guardar el timbre de esta ") + nombre + QStringLiteral(": ")
                               + error.descripcion() + QStringLiteral("\r\rEl timbre UUID ") + r.UUID
                               + QStringLiteral(" queda guardado y se registrará al timbrar de nuevo esta ") + nombre
                               + QLatin1Char('.'));
            return false;
        }
    }
    if (resultado == Guardado::OtroTimbre) {
        AvisoErrorTimbrado(QStringLiteral("Esta ") + nombre + QStringLiteral(" ya está timbrada, UUID ") + uuidPresente
                           + enBitacora);
        return false;
    }
    if (resultado == Guardado::Cambiada) {
        AvisoErrorTimbrado(QStringLiteral("Esta ") + nombre
                           + QStringLiteral(" cambió en otra estación mientras se timbraba: el timbre no se guardó.")
                           + enBitacora + QStringLiteral(" Timbre de nuevo el documento y cancele ese folio fiscal."));
        return false;
    }

    try {
        NodoXml raiz = e.r.documento->raiz();
        AgregarTimbreFiscalDigital(raiz, c.Sello, r);
        EscribirArchivoEntero(ruta, e.r.documento->escribir());
    } catch (const ErrorVeltrano &error) {
        AvisoErrorTimbrado(error.descripcion());
        AvisoErrorTimbrado(QStringLiteral("No se generó correctamente el nodo complemento SAT del XML"));
        return false;
    }
    return true;
}

bool timbrarDocumento(const ContextoTimbrado &ctx, const QString &clave, const TablasDocumento &t)
{
    PunteroTimbrado puntero;
    bool resultado = false;
    ConManejoDeErrores([&] { resultado = timbrar(ctx, clave, t); });
    return resultado;
}

} // namespace

bool TimbrarFactura(const ContextoTimbrado &ctx, const QString &clave)
{
    return timbrarDocumento(ctx, clave, TablasFactura());
}

bool TimbrarNota(const ContextoTimbrado &ctx, const QString &clave)
{
    return timbrarDocumento(ctx, clave, TablasNota());
}
