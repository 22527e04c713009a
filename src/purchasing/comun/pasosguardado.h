#pragma once

#include "common/documentos/encabezadodocumento.h"
#include "platform/db/basedatos.h"
#include "platform/ui/interfazusuario.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <optional>
#include <utility>

struct PartidaCalculada;

// The steps the saves of the purchasing documents (purchases, orders, supplier
// notes, counter-receipts) take alike besides the header row's
// (encabezadodocumento.h): what a refusal and a save answer, the month lock,
// the next folio with its key, the line chain's figures, the stored row of an
// edit read again, and the words of an edit that finds that row gone or
// changed. Nothing here shows a box: the saves run inside one unit of work.

// A refusal of a check or of the save itself: the message with its icon,
// where it leaves the user (`Foco`, each document's own places) and the grid
// row it names (0 none).
template<class Foco>
struct RechazoDocumentoCompras
{
    QString mensaje;
    Icono icono = Icono::Exclamacion;
    Foco foco = Foco{};
    int fila = 0;
};

// What a save answers: whether it landed, the key and folio stored, or the
// refusal that left nothing.
template<class Rechazo>
struct ResultadoGuardadoCompras
{
    bool guardado = false;
    QString clave;
    qint32 folio = 0;
    std::optional<Rechazo> rechazo;
};

// Whether two dates fall in the same month of the same year.
bool MismoMesCompras(const QDate &a, const QDate &b);

// The next folio of an add and the key made of it.
struct FolioNuevoCompras
{
    qint32 folio = 0;
    QString clave;
    // The refusal's text when a row of that series and folio already stands;
    // empty otherwise.
    QString repetido;
};

// The next folio of `serie` (a null series counts as the empty one) in
// `tabla`, taken inside the save's unit of work: the series stays locked until
// the unit ends, so a second workstation waits and takes the folio after this
// one. `clave` makes the key of the folio and series; `documento` names the
// kind in the refusal ("Esta serie y folio de compra ya existe en el
// sistema"). A failed read throws ErrorVeltrano.
FolioNuevoCompras TomarFolioCompras(const BaseDatos &bd, const QString &tabla, const QString &serie,
                                    const QString &documento, QString (*clave)(qint32 folio, const QString &serie));

// The figures of a line through the totals chain, as the purchasing detail
// tables store them side by side: the columns "cantidad", "precio",
// "importe", "dcto", "descuento", "subtotal", "impuesto", "iva" and "total",
// and a line's values for them in that order.
const QStringList &ColumnasCifrasPartidaCompras();
QVariantList CifrasPartidaCompras(const PartidaCalculada &c);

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
