#include "enviocorreo.h"

#include "common/sesion/errores.h"
#include "lists/ventanalista/ventanalista.h"
#include "printing/vistaprevia/vistapreviaactual.h"
#include "sales/listafacturas/accionesfacturas.h"

void EnviarCorreoVistaPrevia(QWidget *vista, const QString &documento, const QString &clave,
                             const std::function<bool(const QString &ruta)> &exportarPdf, const Empresa &empresa,
                             const ClienteActual &cliente)
{
    VistaPrevia &actual = VistaPreviaActual();
    actual.NombreDocumento = documento;
    actual.NumeroDocumento = clave;
    CorreoDocumento &correo = CorreoDocumentoActual();
    correo.Aceptado = false;
    AbrirVentanaModal(QStringLiteral("MDIInicioDestinatarios2"), vista);
    if (!correo.Aceptado)
        return;
    // The PDF is the document as this window shows it, written now: an older
    // file of the key never goes in its place.
    bool escrito = false;
    ConManejoDeErrores([&] {
        escrito = EscribirPdfDelEnvio(correo.ArchivoPdf, [&] { return exportarPdf && exportarPdf(correo.ArchivoPdf); });
    });
    EnviarCorreoDocumento(empresa, correo, cliente, escrito);
    correo.ArchivoPdf.clear();
    correo.ArchivoXml.clear();
}
