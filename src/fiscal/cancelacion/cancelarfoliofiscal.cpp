/*
 * Cancels a stamped invoice or credit note with the provider and records an accepted reply on its
 * row. One routine runs the dialogue in a fixed order: the UUID and its lookup, the two files, the
 * confirmations, the password and key check, and only then the provider call. The document kind
 * chooses the table, the journal and the messages, so both kinds share the whole path. Errors
 * thrown on the way leave through ConManejoDeErrores in the public entry.
 */
#include "cancelarfoliofiscal.h"

#include "common/sesion/errores.h"
#include "fiscal/series/revisarllaveprivada.h"
#include "fiscal/timbrado/bitacoratimbrado.h"
#include "fiscal/timbrado/documentoguardado.h"
#include "fiscal/timbrado/respuestatimbrado.h"
#include "platform/error.h"
#include "platform/timbrado/clientetimbrado.h"
#include "platform/ui/interfazusuario.h"

#include <QDateTime>
#include <QFile>
#include <QWidget>

namespace {

// The name is spliced into SQL text, so the one with a space carries its brackets. Any kind other
// than Factura falls to the credit notes; a new kind needs its own branch.
QString tablaCancelacion(DocumentoCancelacion documento)
{
    return documento == DocumentoCancelacion::Factura ? QStringLiteral("facturas") : QStringLiteral("[notas cliente]");
}

// Whether the UUID stamps a document of the kind in this company: stored on
// the document, or only kept in the stamping journal (a stamp another
// workstation stored first, or whose store never finished), which must be
// cancellable too.
bool uuidDeDocumento(const ContextoCancelacion &ctx, DocumentoCancelacion documento, const QString &uuid)
{
    Consulta q(ctx.bd, QStringLiteral("select count(*) from ") + tablaCancelacion(documento)
                           + QStringLiteral(" where uuid = ?"));
    // The journal is consulted only when no stored row carries the UUID.
    if (q.primeraFila({uuid}) && q.valor(0).toLongLong() > 0)
        return true;
    return UuidEnBitacoraTimbrado(
        ctx.bd, RutaBitacoraTimbrado(ctx.carpetas),
        documento == DocumentoCancelacion::Factura ? TablasFactura().bitacora : TablasNota().bitacora, uuid);
}

QByteArray leerArchivoCancelacion(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw ErrorVeltrano(QStringLiteral("No se puede leer el archivo ") + ruta);
    return f.readAll();
}

// One of the three confirmations; only Yes goes on.
bool confirmarCancelacion(const QString &pregunta, const QString &uuid)
{
    return MsgBox(pregunta + QStringLiteral(" Folio Fiscal / UUID\n\n") + uuid, Botones::SiNoCancelar, Icono::Critico)
           == Respuesta::Si;
}

// The provider accepted the cancellation, now or before.
bool cancelacionAceptada(const QString &respuesta)
{
    // A reply without a code gives the empty text here and so counts as not accepted.
    const QString codigo = CodigoRespuestaProveedor(respuesta);
    return codigo == QLatin1String("201") || codigo == QLatin1String("202");
}

// Steps 1 to 8; it returns early when the user or a check ends the operation.
void pedirCancelacion(DocumentoCancelacion documento, const ContextoCancelacion &ctx)
{
    // Trimmed because the UUID is compared as a whole: a pasted blank at either end would match no
    // row.
    const QString uuid = ui().entrada(QStringLiteral("Veltrano"), QStringLiteral("Folio Fiscal / UUID por CANCELAR"))
                             .trimmed();
    if (uuid.isEmpty())
        return;
    if (!uuidDeDocumento(ctx, documento, uuid)) {
        MsgBox(documento == DocumentoCancelacion::Factura
                   ? QStringLiteral("Este folio fiscal / UUID no corresponde a una factura de la empresa")
                   : QStringLiteral("Este folio fiscal / UUID no corresponde a una nota de crédito de la empresa"),
               Botones::Aceptar, Icono::Exclamacion);
        return;
    }
    QString certificado, llave;
    // The key dialog opens only after a certificate was chosen.
    if (!ElegirArchivoCertificado(ctx.carpetas, certificado) || !ElegirArchivoLlave(ctx.carpetas, llave))
        return;
    if (!confirmarCancelacion(QStringLiteral("CANCELAR"), uuid)
        || !confirmarCancelacion(QStringLiteral("Seguro CANCELAR"), uuid)
        || !confirmarCancelacion(QStringLiteral("Por CANCELAR"), uuid))
        return;
    // The clear password lives only here and in the provider call.
    const QString contrasena =
        ui().entradaOculta(QStringLiteral("Veltrano"), QStringLiteral("Contraseña de la llave privada")).trimmed();
    if (contrasena.isEmpty())
        return;
    // A wrong password or another certificate's key is told here, in the
    // issue's words, before anything leaves the machine.
    const QString mensaje = RevisarLlavePrivada(leerArchivoCancelacion(llave), contrasena,
                                                leerArchivoCancelacion(certificado));
    if (!mensaje.isEmpty()) {
        MsgBox(mensaje);
        return;
    }

    ui().cursorEspera();
    // Only an exact "S" selects production; an empty or lowercase value gives 0.
    const qint32 produccion = ctx.empresa.PacProduccion == QLatin1String("S") ? 1 : 0;
    // The client receives the paths of the two files, whereas the check above worked on their
    // bytes.
    const QString respuesta = CrearClienteTimbrado()->cancelar(ctx.empresa.PacUsuario, ctx.empresa.PacPassword,
                                                               certificado, llave, contrasena, uuid, produccion);
    ui().cursorNormal();
    if (!cancelacionAceptada(respuesta)) {
        MsgBoxDetalles(TextoRespuestaProveedor(respuesta), respuesta);
        return;
    }
    // The reply is shown even when its record fails; the failure follows it.
    try {
        // The provider has already cancelled at this point and a database failure cannot undo
        // that, so the user must see the reply either way.
        RegistrarCancelacion(ctx.bd, documento, uuid, QDateTime::currentDateTime(), respuesta);
    } catch (...) {
        MsgBoxDetalles(TextoRespuestaProveedor(respuesta), respuesta);
        // Rethrown so that the handler in CancelarFolioFiscal reports the failure and leaves the
        // focus alone.
        throw;
    }
    MsgBoxDetalles(TextoRespuestaProveedor(respuesta), respuesta);
}

} // namespace

void CancelarFolioFiscal(DocumentoCancelacion documento, const ContextoCancelacion &contexto, QWidget *control)
{
    // A refusal inside pedirCancelacion is a plain return, not an error, so the focus still moves
    // to the control then.
    if (!ConManejoDeErrores([&] { pedirCancelacion(documento, contexto); }))
        return;
    if (control)
        control->setFocus();
}

void CancelarFolioFiscalFactura(const ContextoCancelacion &contexto, QWidget *control)
{
    CancelarFolioFiscal(DocumentoCancelacion::Factura, contexto, control);
}

void CancelarFolioFiscalNota(const ContextoCancelacion &contexto, QWidget *control)
{
    CancelarFolioFiscal(DocumentoCancelacion::NotaCredito, contexto, control);
}

bool ElegirArchivoCertificado(const Carpetas &carpetas, QString &ruta)
{
    // The caller's path is overwritten even when no file is chosen.
    ruta = ui().abrirArchivo(QStringLiteral("Archivo Certificado"), QStringLiteral("Archivos Certificado|*.cer"),
                             carpetas.Cer, QString());
    return !ruta.isEmpty();
}

bool ElegirArchivoLlave(const Carpetas &carpetas, QString &ruta)
{
    ruta = ui().abrirArchivo(QStringLiteral("Archivo Llave"), QStringLiteral("Archivos Llave|*.key"), carpetas.Cer,
                             QString());
    return !ruta.isEmpty();
}

int RegistrarCancelacion(const BaseDatos &bd, DocumentoCancelacion documento, const QString &uuid,
                         const QDateTime &momento, const QString &acuse)
{
    UnidadDeTrabajo t(bd);
    // Drops the milliseconds: 10:15:30.750 is stored as 10:15:30.
    const QDateTime segundos(momento.date(),
                             QTime(momento.time().hour(), momento.time().minute(), momento.time().second()));
    // Zero rows is no error: a UUID known only from the journal has no document to mark. A
    // repeated cancellation (202) replaces the earlier moment and reply.
    const int filas = bd.ejecutar(QStringLiteral("update ") + tablaCancelacion(documento)
                                      + QStringLiteral(" set cancelacionsat = ?, acusecancelacion = ? where uuid = ?"),
                                  {segundos, acuse, uuid});
    t.confirmar();
    return filas;
}

QString CodigoRespuestaProveedor(const QString &respuesta)
{
    // A plain, case-sensitive text search, so the reply need not be well-formed XML, but a tag
    // with a prefix or attributes is not found. In "<Codigo> 201 </Codigo>" the content starts at
    // 8 and ends at 13, and trimming leaves "201".
    const QLatin1String abre("<Codigo>"), cierra("</Codigo>");
    const qsizetype inicio = respuesta.indexOf(abre);
    if (inicio < 0)
        return QString();
    const qsizetype desde = inicio + abre.size();
    // Searching from the content's start keeps a stray closing tag further up from being paired
    // with this one.
    const qsizetype fin = respuesta.indexOf(cierra, desde);
    return fin < 0 ? QString() : respuesta.mid(desde, fin - desde).trimmed();
}
