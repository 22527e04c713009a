#pragma once

#include "common/sesion/comprobante.h"
#include "common/sesion/empresa.h"
#include "common/sesion/sesion.h"
#include "platform/db/basedatos.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <future>
#include <memory>
#include <optional>

class NodoXml;
class DocumentoXml;

// The receiver's fiscal data as the receiver check read it from `clientes`
// at the moment of issue (ClienteActual's fields of the same names).
struct ReceptorEmision
{
    double Saldo = 0;
    double Credito = 0;
    QString Rfc, Nombre, Calle, NoExterior, NoInterior, Colonia, Localidad, Referencia, Municipio, Estado, Pais,
        CodigoPostal, Contacto, Telefonos, Celular, Nextel, Email1, Email2, Email3;
};

// A document's bytes written whole under a temporary name in their folder
// by the thread that made them, before the save's commit: ColocarXml then
// only renames them into place. Removed with the last copy of the verdict
// when nothing placed them (a refused or failed save).
struct XmlPreparado
{
    QByteArray temporal; // the temporary file, as the system names it
    QByteArray destino;  // the file it becomes
    QByteArray xml;      // the bytes it holds
    bool colocado = false;
    ~XmlPreparado();
};

// What the electronic document's step leaves: its refusal (a box unless the
// step failed) or the sealed document, its bytes and its file.
struct DocumentoHecho
{
    QString mensaje;
    bool caja = false;
    Comprobante comprobante;
    QByteArray xml;
    QString archivoXml;
    std::shared_ptr<DocumentoXml> documento;
    std::shared_ptr<XmlPreparado> preparado;
};

// The verdict of an issue routine. The routine runs inside the window's
// save, in its unit of work, and shows nothing: the window, once the unit has
// ended, shows the message (InformarEmision) and blinks it in Msg1, and on
// acceptance stores `comprobante` and `receptor` with the document and puts
// the XML in place (ColocarXml).
struct ResultadoEmision
{
    bool aceptado = false;
    QString mensaje; // Msg1; empty exactly when accepted
    // Whether the message goes in a warning box first: a refusal does, a
    // failure of the routine itself (the error path) only blinks.
    bool caja = false;
    // Boxes that come before the message (an RFC's wrong month or day).
    QStringList avisos;
    Comprobante comprobante;
    // The customer row as read, once the receiver check has read it.
    std::optional<ReceptorEmision> receptor;
    // The customer did not exist: ClienteActual's balance and credit limit
    // become 0 (the request's boxes were reset already).
    bool clienteInexistente = false;
    // The sealed document and the file it belongs in; empty when the issue
    // makes no file.
    QByteArray xml;
    QString archivoXml;
    // The sealed document itself, for a caller that adds to it (the stamp).
    std::shared_ptr<DocumentoXml> documento;
    // The document under way on its own thread when the caller asked for it
    // (ContextoEmision::documentoAparte): until CompletarEmision the verdict
    // is the checks' and `xml`, `archivoXml` and `documento` are empty.
    std::shared_future<DocumentoHecho> documentoPendiente;
    // The file already written aside, when the document was made aside.
    std::shared_ptr<XmlPreparado> preparado;

    // The window's Timer.Interval after the issue: 0 when accepted, else 250.
    int intervalo() const { return mensaje.isEmpty() ? 0 : 250; }
};

// The addenda hook of the CFD invoice: appends, or not, its element to the
// sealed document's root, for the document whose key it is given.
using GanchoAddenda = std::function<void(const BaseDatos &bd, const QString &clave, NodoXml &raiz)>;

// What an issue routine works with besides the request.
struct ContextoEmision
{
    BaseDatos bd; // the save's connection, inside its unit of work
    Empresa empresa;
    Carpetas carpetas;
    // The record as the last issue, stamping or regeneration left it: the
    // fields a routine does not fill keep their values.
    Comprobante comprobante;
    // The electronic document (built, checked against its schema, sealed)
    // is made on a thread of its own once the checks have passed, while the
    // caller writes what needs none of it (the lines of a save); the caller
    // then calls CompletarEmision. The same bytes, seal and messages.
    bool documentoAparte = false;
    // The series check's look for a change of the series, sent ahead by the
    // save inside a statement of its own (see PrepararLecturaSerie).
    std::shared_ptr<struct LecturaSerieAdelantada> serieAdelantada = nullptr;
};

// On the server kind the series check sends one round trip per issue: the
// versions of the series' rows (and the customer's row), which tell whether
// what it keeps of the series (the certificate, the key opened, the password)
// still holds. A save that sends a statement of its own before the issue can
// carry that look in it instead: it puts `sentencia` (bound to `valores`) in
// its statement as a derived table of one row or none and hands the row's
// columns back in `fila`, all of them null when it gave no row. The issue
// takes them once, and only when its own look is this one.
struct LecturaSerieAdelantada
{
    QString sentencia;
    QVariantList valores;
    std::optional<QVariantList> fila;
};

// The look the series check of an issue would send: of an invoice (`nota`
// false) or a credit note under `esquema` ("CFDI", "CFD", "CBB", "NOTA"), of
// series `numeroSerie`, for the customer the window's box `cliente` names.
// Nothing on the file kind, where the look costs no round trip.
std::shared_ptr<LecturaSerieAdelantada> PrepararLecturaSerie(const BaseDatos &bd, bool nota, const QString &esquema,
                                                             qint32 numeroSerie, const QString &cliente);

// Waits for a document made aside and puts it in the verdict as the issue
// would have left it: sealed with its file, or refused with its message.
// Nothing to do when no document is under way.
void CompletarEmision(ResultadoEmision &r);
