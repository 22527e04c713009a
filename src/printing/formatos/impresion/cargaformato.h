#pragma once

#include "lecturaformatodocumento.h"
#include "tipodocumentoreporte.h"

#include "platform/db/basedatos.h"
#include "platform/ui/interfazusuario.h"
#include "printing/formatos/formatoactual.h"

#include <QList>
#include <QString>

#include <optional>

// Why a format cannot print, as its box shows it.
struct RechazoFormato
{
    QString mensaje;
    Icono icono = Icono::Exclamacion;
};

// A format loaded for one print: its values, its design objects in the
// database's order, or why it was refused.
struct FormatoCargado
{
    std::optional<FormatoActual> formato;
    QList<FilaGuardada> objetos;
    RechazoFormato rechazo;
    // The design objects left out, as the designer tells them when it opens
    // the format; empty when none was.
    QString aviso;
};

// The format key of the kind and series: the kind word, "-" and the series.
QString ClaveFormato(TipoDocumentoReporte tipo, const QString &serie);

// The statement wrapped for one document of the kind: its rows with a copy
// of the kind's key column as `no_`, those of the document whose key is the
// one value bound to its "?".
QString EnvolverSentencia(TipoDocumentoReporte tipo, const QString &sentencia);

// Loads the format of the kind and series from one read of its tables
// (LeerFormatoDocumento) for the workstation: the format row, its sections
// (CargarSecciones) and this workstation's printer and mode (CargarImpresora,
// `impresoraActual` standing for "Default" and for no row). Refused: a kind
// outside 1 to 14, a key without a format row, a statement without "|", a
// stored value that does not fit (its column named), and whatever the
// designer's reader refuses whole (with its message). The object rows the
// reader leaves out do not print, and `aviso` says which. Throws ErrorVeltrano
// when the database fails.
FormatoCargado CargarFormato(const BaseDatos &bd, int tipo, const QString &serie, const QString &equipo,
                             const QString &impresoraActual);

// The format's values from its `reporte` row: key, kind, series, layout,
// page, statement and its two halves wrapped; the rechazo when it cannot.
std::optional<RechazoFormato> CargarReporte(const FilaGuardada &reporte, TipoDocumentoReporte tipo,
                                            const QString &serie, FormatoActual &formato);

// The seven sections, each from the row whose Seccion holds its number (the
// last such row): its height 15 twips less (never below 0), keep-together,
// page break and visibility; a section without a row gets height 0, no
// break, not kept together, hidden. Throws ErrorVeltrano on a value that
// does not fit.
void CargarSecciones(const QList<FilaGuardada> &secciones, FormatoActual &formato);

// The printer and the mode: with no row, or a row whose mode is none of "SN",
// "SS", "NS" and "NN" (first letters of VistaPreliminar and VistaImpresoras,
// letter case kept), `impresoraActual` and "SN"; otherwise the stored printer
// ("Default", exactly so, being `impresoraActual`) and the mode.
void CargarImpresora(const std::optional<FilaGuardada> &impresora, const QString &impresoraActual,
                     FormatoActual &formato);

// A stored number as a 16-bit integer, rounded to the nearest (a half to
// even); throws ErrorVeltrano naming the column when it is empty, not a
// number, or out of range.
qint16 Entero16(const QVariant &valor, const QString &columna);
