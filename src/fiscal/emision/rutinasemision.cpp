/*
 * Gives each document kind and scheme its issue routine, as an ordered list of checks run over one
 * EstadoEmision. The entry points pick the kind and scheme and, directly or through electronica or
 * sinDocumento, reach ejecutarCadena, which reads the request, stops at the first refusal, has the
 * electronic document made where the chain calls for it and settles the verdict. The steps hand
 * results on through the shared state, so their order matters.
 */
#include "fiscal/emision/rutinasemision.h"

#include "fiscal/emision/estadoemision.h"
#include "platform/error.h"

#include <exception>
#include <initializer_list>

namespace {

using Paso = bool (*)(EstadoEmision &);

// Whether the chain ends with the electronic document: never (CBB, NOTA, the
// point of sale), always, or unless the insurer rule of the CFD invoice says
// the customer gets none, which ends the chain without a message.
enum class Documento { Ninguno, Siempre, SegunAseguradora };

// The skeleton of every routine: read, the chain, the verdict. A failure
// inside a step ends the routine with its description, without a box.
ResultadoEmision ejecutarCadena(EstadoEmision &e, std::initializer_list<Paso> pasos, Documento documento)
{
    try {
        LeerSolicitud(e);
        bool seguir = true;
        for (Paso paso : pasos) {
            // The first refusal keeps its message: no later step runs to overwrite it or to write
            // on the window.
            if (!paso(e)) {
                seguir = false;
                break;
            }
        }
        // RequiereXml is asked only for SegunAseguradora and only after every check has passed.
        // When it answers false without a message, the issue is accepted with no file.
        if (seguir && documento != Documento::Ninguno && (documento == Documento::Siempre || RequiereXml(e))) {
            // Made aside, the document may still fail after this routine returns, so the
            // acceptance below covers only the checks until CompletarEmision has run.
            if (e.ctx.documentoAparte)
                GenerarXmlAparte(e);
            else
                GenerarXml(e);
        }
        e.r.caja = !e.r.mensaje.isEmpty();
    } catch (const ErrorVeltrano &error) {
        e.r.mensaje = error.descripcion();
        e.r.caja = false;
    } catch (const std::exception &error) {
        e.r.mensaje = QString::fromUtf8(error.what());
        e.r.caja = false;
    }
    if (!e.r.mensaje.isEmpty()) {
        // A refused document leaves no file behind.
        e.r.xml.clear();
        // ColocarXml does nothing when this is empty, so a failure that comes after the bytes were
        // made puts no file in place.
        e.r.archivoXml.clear();
    }
    // Acceptance rests on the message alone, so a step that means to refuse must leave a text as
    // well as answer false.
    e.r.aceptado = e.r.intervalo() == 0;
    // A return does not move a member by itself; without the move the whole verdict would be
    // copied. The state is spent after this.
    return std::move(e.r);
}

ResultadoEmision electronica(const ContextoEmision &ctx, SolicitudEmision &s, DocumentoEmision d, EsquemaEmision es,
                             const QString &texto)
{
    EstadoEmision e(ctx, s, d, es, texto);
    const bool regla = d == DocumentoEmision::Factura && es == EsquemaEmision::CFD;
    return ejecutarCadena(e,
                          {ValidarEstado, ValidarFormaDePago, ValidarConceptos, ValidarDatosFiscales,
                           ValidarArchivosEsquema, ValidarSerie, ValidarReceptor},
                          regla ? Documento::SegunAseguradora : Documento::Siempre);
}

ResultadoEmision sinDocumento(const ContextoEmision &ctx, SolicitudEmision &s, DocumentoEmision d, EsquemaEmision es)
{
    EstadoEmision e(ctx, s, d, es, {});
    if (d == DocumentoEmision::Factura)
        return ejecutarCadena(
            e, {ValidarEstado, ValidarFormaDePago, ValidarLineas, ValidarSerie, ValidarReceptor, ValidarLimiteCredito},
            Documento::Ninguno);
    // A credit note runs the invoice's checks without ValidarLimiteCredito.
    return ejecutarCadena(e, {ValidarEstado, ValidarFormaDePago, ValidarLineas, ValidarSerie, ValidarReceptor},
                          Documento::Ninguno);
}

} // namespace

ResultadoEmision EmitirIngresoCFDi(const ContextoEmision &ctx, SolicitudEmision &solicitud, const QString &texto)
{
    return electronica(ctx, solicitud, DocumentoEmision::Factura, EsquemaEmision::CFDI, texto);
}

ResultadoEmision EmitirIngresoCFD(const ContextoEmision &ctx, SolicitudEmision &solicitud, const QString &texto)
{
    return electronica(ctx, solicitud, DocumentoEmision::Factura, EsquemaEmision::CFD, texto);
}

ResultadoEmision EmitirIngresoCBB(const ContextoEmision &ctx, SolicitudEmision &solicitud)
{
    return sinDocumento(ctx, solicitud, DocumentoEmision::Factura, EsquemaEmision::CBB);
}

ResultadoEmision EmitirIngresoNOTA(const ContextoEmision &ctx, SolicitudEmision &solicitud)
{
    return sinDocumento(ctx, solicitud, DocumentoEmision::Factura, EsquemaEmision::NOTA);
}

ResultadoEmision EmitirEgresoCFDi(const ContextoEmision &ctx, SolicitudEmision &solicitud, const QString &texto)
{
    return electronica(ctx, solicitud, DocumentoEmision::NotaCredito, EsquemaEmision::CFDI, texto);
}

ResultadoEmision EmitirEgresoCFD(const ContextoEmision &ctx, SolicitudEmision &solicitud, const QString &texto)
{
    return electronica(ctx, solicitud, DocumentoEmision::NotaCredito, EsquemaEmision::CFD, texto);
}

// The CBB and NOTA credit notes share one chain; the steps tell them apart only by the scheme in
// the state.
ResultadoEmision EmitirEgresoCBB(const ContextoEmision &ctx, SolicitudEmision &solicitud)
{
    return sinDocumento(ctx, solicitud, DocumentoEmision::NotaCredito, EsquemaEmision::CBB);
}

ResultadoEmision EmitirEgresoNOTA(const ContextoEmision &ctx, SolicitudEmision &solicitud)
{
    return sinDocumento(ctx, solicitud, DocumentoEmision::NotaCredito, EsquemaEmision::NOTA);
}

ResultadoEmision EmitirIngresoREMISION(const ContextoEmision &ctx, SolicitudEmision &solicitud)
{
    // With the scheme Ninguno, electronico() is false, so revisarRfc does not ask for the schema's
    // pattern; esFactura() and esNota() are both false too.
    EstadoEmision e(ctx, solicitud, DocumentoEmision::Remision, EsquemaEmision::Ninguno, {});
    return ejecutarCadena(e, {ValidarReceptor, ValidarLimiteCredito}, Documento::Ninguno);
}
