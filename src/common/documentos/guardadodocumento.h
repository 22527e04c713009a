#pragma once

#include "platform/db/basedatos.h"
#include "platform/ui/interfazusuario.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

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

// Whether two dates fall in the same month of the same year.
bool MismoMes(const QDate &a, const QDate &b);

// The next folio of an add and the key made of it.
struct FolioNuevo
{
    qint32 folio = 0;
    QString clave;
    // The series as stored: a null series counts as the empty one.
    QString serie;
    // The refusal's text when a row of that series and folio already stands
    // (and the caller asked to look); empty otherwise.
    QString repetido;
};

// The next folio of `serie` in `tabla`, taken inside the save's unit of work:
// the series stays locked until the unit ends, so a second workstation waits
// and takes the folio after this one. `clave` makes the key of the folio and
// series. With `revisarRepetido` a row of that series and folio already
// stored gives the refusal's text, `documento` naming the kind in it ("Esta
// serie y folio de compra ya existe en el sistema"). A failed read throws
// ErrorVeltrano.
FolioNuevo TomarFolio(const BaseDatos &bd, const QString &tabla, const QString &serie, const QString &documento,
                      QString (*clave)(qint32 folio, const QString &serie), bool revisarRepetido = true);

// TomarFolio with the folio and key written into the save's answer.
template<class Resultado>
FolioNuevo TomarFolio(Resultado &res, const BaseDatos &bd, const QString &tabla, const QString &serie,
                      const QString &documento, QString (*clave)(qint32 folio, const QString &serie),
                      bool revisarRepetido = true)
{
    FolioNuevo f = TomarFolio(bd, tabla, serie, documento, clave, revisarRepetido);
    res.folio = f.folio;
    res.clave = f.clave;
    return f;
}

// The stored row of an edit, read again and locked until the unit ends, so
// that a document another workstation deleted, cancelled or settled since it
// was loaded is not written over: the `columnas` of the row of `tabla` whose
// `columnaClave` is `clave`, in that order. Nothing when the row is gone; a
// failed read throws ErrorVeltrano.
std::optional<QVariantList> LeerGuardadoBloqueado(const BaseDatos &bd, const QString &tabla,
                                                  const QString &columnaClave, const QString &clave,
                                                  const QStringList &columnas);

// The words of an edit whose stored row is gone or no longer editable.
// `documento` is the kind with its article ("la compra", "el contrarecibo"),
// which also gives the pronoun: "No se encuentra la compra 7-A: otro equipo la
// eliminó", "La compra 7-A ya no se puede modificar: otro equipo la cambió a
// LIQUIDADA", "El contrarecibo 3-A ya no se puede modificar: otro equipo lo dio
// de baja".
QString MensajeDocumentoEliminado(const QString &documento, const QString &clave);
QString MensajeDocumentoCambiado(const QString &documento, const QString &clave, const QString &status);
QString MensajeDocumentoDadoDeBaja(const QString &documento, const QString &clave);
