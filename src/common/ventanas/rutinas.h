#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>

class QProgressBar;
class QWidget;

// The workstation's name (the host name).
QString NombreEquipo();

// The colour of the bar of the progress bars of long operations.
inline constexpr QColor ColorBarraProgreso{99, 0, 193};

// Colours of a progress bar: its bar, and its background (callers give the
// session's focus colour). Set through the palette, which the Fusion style
// paints the bar and the groove with.
void ColorearBarraProgreso(QProgressBar *barra, const QColor &color);
void ColorearFondoProgreso(QProgressBar *barra, const QColor &color);

// Chooses the printer in use for the point-of-sale print-outs: the first
// printer, in the system's order, whose name contains the given text (both
// compared upper-cased). An empty name answers true and changes nothing; no
// such printer answers false and changes nothing.
bool SeleccionarImpresora(const QString &nombreImpresora);
// The printer in use: the name last chosen, or empty for the system's default
// printer. Print code reads it when it sets up its QPrinter.
QString ImpresoraEnUso();
void FijarImpresoraEnUso(const QString &nombre);
// Where the printer names come from (the system's printers by default); tests
// give a fixed list. An empty function goes back to the system's list.
void FijarFuenteImpresoras(std::function<QStringList()> fuente);

// Shows the splash window made by crearPresentacion (whose making runs the
// session load), lets it paint, keeps it up half a second without taking user
// input, then closes and deletes it. Failures go to MostrarError.
void MostrarPresentacion(const std::function<QWidget *()> &crearPresentacion);

// Mouse-wheel scrolling of a report preview window: while it is on, one wheel
// event on the window or on its page display (the first scroll area inside it,
// e.g. the graphics view of a QPrintPreviewWidget) moves the page display one
// step, down when the wheel turns towards the user, up otherwise, whatever the
// size of the turn. A window without a page display keeps the normal handling.
// Turning it on twice is harmless; off once turns it off.
void ActivarScroll(QWidget *ventana);
void DesactivarScroll(QWidget *ventana);

// Copies origen onto destino, replacing an existing file without asking. The
// new file appears whole or not at all. Failures go to MostrarError; answers
// whether the copy was made.
bool CopiarArchivo(const QString &origen, const QString &destino);
