#pragma once

#include "platform/report/paginacionreporte.h"

#include <QPageLayout>
#include <QString>

class QPainter;
class QPagedPaintDevice;
class QPrinter;

// Paints the pages of a report on any paint device: the preview's, a
// printer's, a PDF file's. The device's page must be letter paper without
// margins in the report's orientation (DisposicionReporte).

// Letter paper, the orientation of the report, no margins: the report's own
// margins are part of its pages.
QPageLayout DisposicionReporte(OrientacionReporte orientacion);

// One page, on a painter whose device has the given resolution (dots per
// inch across and down). On the application's thread each text's line is
// shaped once for its font and resolution and kept (some thousands of them),
// so that a text drawn again, on any page or device of that resolution, is
// not shaped again.
// `fondo`, when there is one, is drawn first, over the whole paper.
void PintarPaginaReporte(QPainter &pintor, const PaginaReporte &pagina, double dpiX, double dpiY,
                         const QImage &fondo = QImage());

// Every page, from `desde` to `hasta` (1-based, both included; 0 for all),
// on a device already laid out by DisposicionReporte.
void PintarReporte(const DocumentoReporte &documento, QPagedPaintDevice &dispositivo, int desde = 0, int hasta = 0);

// Sends the report to a printer: its page layout set, then every page (or
// the range chosen in its dialog).
void ImprimirReporte(const DocumentoReporte &documento, QPrinter &impresora);

// Writes the report as a PDF file, whole or not at all (the file is replaced
// only once it is complete). Throws ErrorVeltrano when it cannot be written.
void GuardarReportePdf(const DocumentoReporte &documento, const QString &ruta, const QString &titulo = QString());

// Prints the report on the named printer (empty: the system's default)
// without its preview, after the printer dialog when `conDialogo`. Answers
// false when the dialog is cancelled. Throws ErrorVeltrano numbered
// kReporteMasAnchoQuePapel when the printer's paper is narrower than the
// report, numbered kReporteSinImpresora (before any dialog) when the
// workstation has no printer installed, and on a printer that cannot be
// opened. The call returns once the job is handed to the printer.
bool ImprimirReporteEn(const DocumentoReporte &documento, const QString &impresora, const QString &titulo,
                       bool conDialogo);
