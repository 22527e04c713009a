#pragma once

#include "fiscal/emision/resultadoemision.h"
#include "fiscal/emision/solicitudemision.h"
#include "platform/certificados/certificados.h"

#include <QVariantList>

#include <optional>

// The state of one run of an issue routine, shared by its steps: the request
// as read (kept up to date with the writes the steps make on the window), the
// verdict being built and the routine's kind and scheme.

enum class EsquemaEmision { Ninguno, CFD, CFDI, CBB, NOTA };

struct EstadoEmision
{
    EstadoEmision(const ContextoEmision &contexto, SolicitudEmision &solicitud, DocumentoEmision documento,
                  EsquemaEmision esquema, const QString &texto);

    const ContextoEmision &ctx;
    SolicitudEmision &solicitud;
    ValoresSolicitud v;
    ResultadoEmision r;
    DocumentoEmision documento;
    EsquemaEmision esquema;
    QString texto; // the description argument of the CFD and CFDI routines
    // A stamping re-reads a stored invoice's series: the company and the
    // folio range were checked when the invoice was issued.
    bool timbrado = false;
    // The series' private key as its file holds it, once the series check
    // has put the file in place; the seal takes it from here, opened with
    // the series' password when the check opened it.
    QByteArray llave;
    LlavePrivada llaveAbierta;
    // On the server kind the series check reads the customer's row in the
    // same statement as the series' versions, one round trip for both; the
    // customer check takes it from here. An empty row: no such customer.
    struct ClienteLeido
    {
        qint64 numero = 0;
        QVariantList fila;
    };
    std::optional<ClienteLeido> clienteLeido;

    Comprobante &c() { return r.comprobante; }
    bool esFactura() const { return documento == DocumentoEmision::Factura; }
    bool esNota() const { return documento == DocumentoEmision::NotaCredito; }
    bool electronico() const { return esquema == EsquemaEmision::CFD || esquema == EsquemaEmision::CFDI; }
    // Puts the message in Msg1 and answers false, the refusal of a step.
    bool rechazar(const QString &mensaje)
    {
        r.mensaje = mensaje;
        return false;
    }

    // The check of the issuer's or the receiver's RFC (`de`: "la empresa",
    // "este cliente"): one of no valid form refuses the step, its wrong month
    // or day noted among the warnings; an electronic document takes only an
    // RFC of its schema's pattern. True when it passes.
    bool revisarRfc(const QString &rfc, const QString &de);

    // The writes on the window, kept in `v` as well.
    void escribirFolio(const QString &folio);
    void escribirTipoCambio(const QString &tipoCambio);
};

// The text of a cell of the request's grid (empty beyond its cells).
QString CeldaSolicitud(const ValoresSolicitud &v, qsizetype fila, int columna);

// The steps of the issue routines; each answers whether the chain goes on,
// with its message in the verdict when it does not.
void LeerSolicitud(EstadoEmision &e);
bool ValidarEstado(EstadoEmision &e);
bool ValidarFormaDePago(EstadoEmision &e);
bool ValidarConceptos(EstadoEmision &e);
bool ValidarLineas(EstadoEmision &e);
// The header texts an electronic document states that its schema requires
// (place of issue, paying account, discount reason); after ValidarConceptos.
bool ValidarDatosFiscales(EstadoEmision &e);
bool ValidarArchivosEsquema(EstadoEmision &e);
bool ValidarSerie(EstadoEmision &e);
bool ValidarReceptor(EstadoEmision &e);
// The customer's columns the customer check reads, in its order.
QString ColumnasReceptor();
bool ValidarLimiteCredito(EstadoEmision &e);
bool RequiereXml(EstadoEmision &e);
// The CFDI 3.2 or CFD 2.2 document of the routine's scheme: built, sealed
// and left in the verdict with the file it belongs in.
void GenerarXml(EstadoEmision &e);
// The same on a thread of its own, from a copy of the state: the verdict
// gets it by CompletarEmision. A document that takes an addenda (which reads
// the database) is made here and now.
void GenerarXmlAparte(EstadoEmision &e);
