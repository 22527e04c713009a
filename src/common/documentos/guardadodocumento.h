#pragma once

#include "encabezadodocumento.h"

#include "common/sesion/empresa.h"
#include "common/sesion/sesion.h"
#include "platform/db/basedatos.h"
#include "platform/ui/interfazusuario.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

// The steps the saves of the documents take alike besides the header row's
// (encabezadodocumento.h): what a refusal and a save answer, the month lock,
// the next folio with its key, the stored row of an edit read again, and the
// words of an edit that finds that row gone or changed. Nothing here shows a
// box: the saves run inside one unit of work.

// A refusal of a check or of the save itself: the message with its icon,
// where it leaves the user (`Foco`, each document's own places) and the grid
// row it names (0 none).
template<class Foco>
struct RechazoDocumento
{
    QString mensaje;
    Icono icono = Icono::Exclamacion;
    Foco foco = Foco{};
    int fila = 0;
};

// What a save answers: whether it landed, the key and folio stored (an add
// takes the series' next one), or the refusal that left nothing.
template<class Rechazo>
struct ResultadoGuardadoDocumento
{
    bool guardado = false;
    QString clave;
    qint32 folio = 0;
    std::optional<Rechazo> rechazo;
};

// What a document's save works with besides the window's values; a document
// that needs more adds its own fields after these.
struct ContextoGuardadoDocumento
{
    BaseDatos bd;
    Sesion sesion;
    Empresa empresa;
    // Edit window: the key handed over by the list.
    QString clave;
};

// Whether two dates fall in the same month of the same year.
bool MismoMes(const QDate &a, const QDate &b);

// The next folio of an add and the key made of it.
struct FolioNuevo
{
    qint32 folio = 0;
    QString clave;
    // The series as stored: a null series counts as the empty one.
    QString serie;
};

// The next folio of `serie` in `tabla`, taken inside the save's unit of work:
// the series stays locked until the unit ends, so a second workstation waits
// and takes the folio after this one. `clave` makes the key of the folio and
// series. A failed read throws ErrorVeltrano.
FolioNuevo TomarFolio(const BaseDatos &bd, const QString &tabla, const QString &serie,
                      QString (*clave)(qint32 folio, const QString &serie));

// The refusal's text when `tabla` already holds a row of the folio's series
// and folio, `documento` naming the kind in it ("Esta serie y folio de compra
// ya existe en el sistema", then the key); empty otherwise. A failed read
// throws ErrorVeltrano.
QString FolioRepetido(const BaseDatos &bd, const QString &tabla, const FolioNuevo &f, const QString &documento);

// TomarFolio with the folio and key written into the save's answer.
template<class Resultado>
FolioNuevo TomarFolio(Resultado &res, const BaseDatos &bd, const QString &tabla, const QString &serie,
                      QString (*clave)(qint32 folio, const QString &serie))
{
    FolioNuevo f = TomarFolio(bd, tabla, serie, clave);
    res.folio = f.folio;
    res.clave = f.clave;
    return f;
}

// The same for the saves that refuse a folio already stored: nothing then,
// with the answer's refusal the one `rechazar` makes of FolioRepetido's text.
template<class Resultado, class Rechazar>
std::optional<FolioNuevo> TomarFolioUnico(Resultado &res, const BaseDatos &bd, const QString &tabla,
                                          const QString &serie, const QString &documento,
                                          QString (*clave)(qint32 folio, const QString &serie), Rechazar rechazar)
{
    FolioNuevo f = TomarFolio(res, bd, tabla, serie, clave);
    const QString repetido = FolioRepetido(bd, tabla, f, documento);
    if (!repetido.isEmpty()) {
        res.rechazo = rechazar(repetido);
        return std::nullopt;
    }
    return f;
}

// The columns a new document's header starts with: the key under the key
// column's name, the series and the folio.
ColumnasDocumento ColumnasFolio(const QString &columnaClave, const FolioNuevo &f);

// The stored row of an edit, read again and locked until the unit ends, so
// that a document another workstation deleted, cancelled or settled since it
// was loaded is not written over: the `columnas` of the row of `tabla` whose
// `columnaClave` is `clave`, in that order. Nothing when the row is gone; a
// failed read throws ErrorVeltrano.
std::optional<QVariantList> LeerGuardadoBloqueado(const BaseDatos &bd, const QString &tabla,
                                                  const QString &columnaClave, const QString &clave,
                                                  const QStringList &columnas);

// The stored row of an edit as LeerGuardadoBloqueado reads it, the status
// first among `columnas`, while `editable` takes that status (cleaned);
// otherwise nothing, with `rechazo` the words of the row gone or changed
// (MensajeDocumentoEliminado, MensajeDocumentoCambiado of `documento`).
std::optional<QVariantList> ReleerEditable(const BaseDatos &bd, const QString &tabla, const QString &columnaClave,
                                           const QString &clave, const QStringList &columnas, const QString &documento,
                                           const std::function<bool(const QString &status)> &editable,
                                           QString &rechazo);

// ReleerEditable for a document the fiscal stamp closes, the stamp's id
// second among `columnas`: a stamped row counts as changed to "TIMBRADA", any
// other as its status, editable only while that is `editable`.
std::optional<QVariantList> ReleerSinTimbrar(const BaseDatos &bd, const QString &tabla, const QString &columnaClave,
                                             const QString &clave, const QStringList &columnas,
                                             const QString &documento, QStringView editable, QString &rechazo);

// The same for a save's answer: nothing then, with the answer's refusal the
// one `rechazar` makes of the words.
template<class Resultado, class Rechazar>
std::optional<QVariantList>
ReleerEditable(Resultado &res, const BaseDatos &bd, const QString &tabla, const QString &columnaClave,
               const QString &clave, const QStringList &columnas, const QString &documento,
               const std::function<bool(const QString &status)> &editable, Rechazar rechazar)
{
    QString texto;
    std::optional<QVariantList> fila = ReleerEditable(bd, tabla, columnaClave, clave, columnas, documento, editable,
                                                      texto);
    if (!fila)
        res.rechazo = rechazar(texto);
    return fila;
}

// The words of an edit whose stored row is gone or no longer editable.
// `documento` is the kind with its article ("la compra", "el contrarecibo"),
// which also gives the pronoun: "No se encuentra la compra 7-A: otro equipo la
// eliminó", "La compra 7-A ya no se puede modificar: otro equipo la cambió a
// LIQUIDADA", "El contrarecibo 3-A ya no se puede modificar: otro equipo lo dio
// de baja".
QString MensajeDocumentoEliminado(const QString &documento, const QString &clave);
QString MensajeDocumentoCambiado(const QString &documento, const QString &clave, const QString &status);
QString MensajeDocumentoDadoDeBaja(const QString &documento, const QString &clave);
