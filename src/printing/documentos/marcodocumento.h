#pragma once

#include "common/sesion/empresa.h"
#include "platform/db/basedatos.h"
#include "platform/manejadores/manejadores.h"
#include "platform/report/disenoreporte.h"
#include "platform/report/filasreporte.h"
#include "platform/report/paginacionreporte.h"
#include "printing/documentos/layoutdocumento.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <functional>
#include <optional>

struct Carpetas;
class FrmVistaReporte;

// The frame every single-document layout shares, and the routine that opens
// one of them for a document.
//
// The frame: letter paper, portrait, bands 10800 twips wide, margins of 720;
// the seven bands Sección4 (report header, empty), Sección2 (page header: the
// logo `Image1`, the trade name `de`, the address `dd`, a grey rule),
// Sección6 (the document header, printed once: the labels `Empresa` and
// `Agencia`, the title `Titulo` with the layout's spaced title), Sección1 (one
// band per line of the chapter "n2"), Sección7 (the totals, once after the
// last line, kept together), Sección3 (page footer: `Emitio`, `Pagina` with
// "Pag. %p/%P" and `FechaHora` with "%d %T") and Sección5 (report footer,
// empty). A layout's rows (LayoutDocumento::filas) add everything else, set
// the heights of Sección6, Sección1 and Sección7 and may move or change the
// frame's controls by name; the detail's fields read the chapter "n2" unless
// a row names another.

// What opening a layout reads of the session.
struct EntornoLayoutDocumento
{
    BaseDatos bd;
    Empresa empresa;
    // Where the logo is written and found (Carpetas.Logotipo, set by the
    // logo step).
    Carpetas *carpetas = nullptr;
    // Who prints: TextoEmitio of the workstation and the user.
    QString emitio;
};

// The frame alone, named after the layout.
DisenoReporte DisenoMarcoDocumento(const QString &nombre, const QString &titulo);

// The frame with the layout's rows over it. Throws ErrorVeltrano on a row the
// frame cannot take.
DisenoReporte DisenoLayoutDocumento(const LayoutDocumento &layout);

// The company heading in its two modes. On: Sección2 shows, `Empresa` and
// `Agencia` hide, `de` takes the trade name and `dd` the three address lines
// (street and number; town, state, country and postal code; e-mail). Off:
// Sección2 hides and takes no room, `Empresa` and `Agencia` show the trade
// name and the place-of-issue locality. The logo is not loaded here.
void FijarEncabezadoEmpresa(DisenoReporte &diseno, const Empresa &empresa);

// The logo into `Image1`: the company's logo file written first
// (ExtraerLogotipo); when that fails (shown by it) the picture stays as it
// was; when no file is there the picture is emptied. Any other failure is
// shown through MostrarError and ends the step.
void CargarLogotipoDocumento(DisenoReporte &diseno, const BaseDatos &bd, Carpetas &carpetas);

// The start-up over the rows read: the company heading (and, with it on, the
// logo), the layout's own additions, then `Emitio`. A failure in a step is
// shown through MostrarError and ends the start-up there; what the steps
// before it set stays and the layout still prints.
void IniciarLayoutDocumento(DisenoReporte &diseno, const FilasReporte &filas, const LayoutDocumento &layout,
                            EntornoLayoutDocumento &e);

// Reads the document `clave` with the layout's command, builds the frame and
// rows, runs the start-up and lays the pages out. A command the database
// refuses is shown through MostrarError and then reads as no rows; no header
// row shows "No existen registros en la base de datos" and answers nothing,
// as does a failure to lay the pages out (shown).
std::optional<DocumentoReporte> ArmarLayoutDocumento(const LayoutDocumento &layout, const QString &clave,
                                                     EntornoLayoutDocumento &e, const QDateTime &momento);

// The print-out: the pages above in a preview of the layout's caption,
// maximised and modeless in the main window's frame (the paper message
// instead when the printer's paper cannot hold the letter page). Answers the
// preview, or null when none opened.
FrmVistaReporte *AbrirLayoutDocumento(const LayoutDocumento &layout, const QString &clave, EntornoLayoutDocumento &e);

// The layout of that name among the sales, purchasing and stock families,
// without regard to case; null when there is none.
const LayoutDocumento *BuscarLayoutDocumento(const QString &nombre);

// Registers every layout of the three families under its name: the handler
// opens the document whose key it is handed, with the session read through
// `entornoSesion` at each call.
void RegistrarLayoutsDocumento(QHash<QString, AperturaPorClave> &reportes,
                               std::function<EntornoLayoutDocumento()> entornoSesion);
