#pragma once

#include "common/sesion/empresa.h"
#include "common/sesion/sesion.h"
#include "platform/db/basedatos.h"

#include <QString>

class QWidget;

// The document kind whose list asks for a cancellation: the UUID must be the
// stamp of a document of that kind, and an accepted cancellation is recorded
// on it.
enum class DocumentoCancelacion { Factura, NotaCredito };

// What a cancellation works with: the company database, the company record
// (the provider account, its password readable, and PacProduccion) and the
// company's folders (the file dialogs start in Carpetas.Cer).
struct ContextoCancelacion
{
    BaseDatos bd;
    Empresa empresa;
    Carpetas carpetas;
};

// Asks the provider to cancel a stamp the user names by its UUID: the UUID
// box, the certificate and key dialogs, three questions and the masked
// password box, then the provider's cancel and its reply shown as it stands.
// A refusal of the user ends it silently, with nothing sent. A UUID that is no
// stamp of a document of the kind, or a key that does not open with the
// password or belongs to another certificate, is refused before anything is
// sent. An accepted cancellation (201, or 202 when it was cancelled before)
// is recorded on its document (CancelacionSAT, AcuseCancelacion); any other
// reply changes nothing. At the end `control`, when given, gets the focus;
// an error on the way goes to MostrarError and leaves the focus where it is.
void CancelarFolioFiscal(DocumentoCancelacion documento, const ContextoCancelacion &contexto,
                         QWidget *control = nullptr);
void CancelarFolioFiscalFactura(const ContextoCancelacion &contexto, QWidget *control = nullptr);
void CancelarFolioFiscalNota(const ContextoCancelacion &contexto, QWidget *control = nullptr);

// The shared open-file dialog on the company's certificate folder. True with
// the chosen path in `ruta`; false when no file was chosen. A typed name is
// taken even when no such file exists.
bool ElegirArchivoCertificado(const Carpetas &carpetas, QString &ruta);
bool ElegirArchivoLlave(const Carpetas &carpetas, QString &ruta);

// Records an accepted cancellation on every document of the kind stamped with
// `uuid`: the moment and the provider's reply. Answers the rows changed.
int RegistrarCancelacion(const BaseDatos &bd, DocumentoCancelacion documento, const QString &uuid,
                         const QDateTime &momento, const QString &acuse);

// The code of a provider reply (the text of its first <Codigo> tag), or the
// empty text when it has none.
QString CodigoRespuestaProveedor(const QString &respuesta);
