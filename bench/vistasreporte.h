#pragma once

#include "platform/report/paginacionreporte.h"
#include "referencias.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

// The report benchmarks time a print up to its preview's first page: the
// preview just shown painted, and every preview closed between turns.

// The session a report benchmark runs its windows in: the company's database,
// a workstation and user, the company's name, the scripted ui, the clock fixed
// at `ahora` and a fake letter printer.
void PrepararSesionReporte(const BaseDatos &b, const QDateTime &ahora);

// Paints the first visible preview; false when none is shown.
bool PintarVistaReporte();

// What a preview shows, kept by the next PintarVistaReporte once asked for
// (GuardarVistaReporte): its window's size, whether it is modal, its view's
// size, the page's size on screen, its dots per inch, and its first page.
struct VistaGuardada
{
    QSize ventana, vista, pagina;
    bool modal = false;
    double dpi = 0;
    PaginaReporte primera;
};
void GuardarVistaReporte(VistaGuardada *destino);

// The floors of any preview of that shape, each timed on its own (ms): a
// bare window of the preview's size, of its modality, holding a new tool bar
// of as many text buttons and a page label above an empty scrolled view,
// made, shown, painted and closed; and its first page's texts drawn the
// plain way, QPainter::drawText for each line at its place with the font of
// its text, on the page's white in a widget of the page's size already on
// screen, as much of it as the view shows; with `glifos`, each line shaped
// beforehand and only its glyphs drawn (QPainter::drawGlyphRun), the least
// any painting of those texts costs.
double SueloVentanaConBarra(const VistaGuardada &vista);
double SueloTextosQt(const VistaGuardada &vista, bool glifos);
// The program's own painting of that page (PintarPaginaReporte, every
// element) on the same widget, to set beside those floors.
double PintarPaginaDesnuda(const VistaGuardada &vista);

// Deletes every preview window left open.
void CerrarVistasReporte();

// Reads a statement (the program's form) to its end through Qt's driver,
// every value asked for, the values bound as the program's layer binds them
// (a date as its ISO text on the file kind); answers its rows. Throws on a
// statement the database refuses.
qint64 LeerCrudoReporte(const BaseDatos &b, const QString &sql, const QVariantList &valores);

// Reads one of the program's own statements to its end as the program reads
// it: through the database layer's Consulta in the program's read mode (so
// under the same plan: a complete read, a stream, a cursor), every value of
// every row taken as it comes, nothing made of the rows. The least work that
// gives the program's rows, for a floor. Answers its rows.
qint64 LeerComoPrograma(const BaseDatos &b, const QString &sql, const QVariantList &valores, Lectura lectura);
// The mode LeerFilasPlanas reads in: complete on the server, lazy on the
// file kind.
Lectura LecturaDeFilasPlanas(const BaseDatos &b);

// Prints the statement's plan (PlanDe) once per name, and whether it walks a
// whole table.
void ImprimirPlanUnaVez(const BaseDatos &b, const QString &nombre, const QString &sql, const QVariantList &valores);

// The turns of one report entry: the program's Ctrl+1 and the raw read
// alternating, each on the wall clock and on the processor clock, and where
// the program's time goes (whichever parts a benchmark measures).
struct TurnosReporte
{
    std::vector<double> programa, referencia, cpuPrograma, cpuReferencia;
    // The parts: the rows read and built, the work table written apart, the
    // run with it, the grid's run alone (F5: its first screen and its count),
    // the print's rows read (Ctrl+1's one read where the grid shares them),
    // the print, its pages counted with the first laid out.
    std::vector<double> llenar, escritura, conTabla, rejilla, lectura, impresion, paginado;
    // The preview's floors (SueloVentanaConBarra, SueloTextosQt).
    std::vector<double> ventanaBarra, textosQt, glifosQt, paginaSola;
    qint64 filas = 0;

    // One turn, program and raw read in alternating order; `terminar`, what
    // the program still does after the user has the page, counts as the
    // program's processor time (and its wall time apart, conTabla).
    void turno(benchmark::State &state, const BaseDatos &b, const std::function<void()> &hacerPrograma,
               const std::function<qint64()> &hacerReferencia, const std::function<void()> &terminar = {});
    // One measure of `hacer` into a wall and a processor series.
    static void medir(const RelojProcesador &cpu, const std::function<void()> &hacer, std::vector<double> &pared,
                      std::vector<double> &procesador);
    // The preview's floors, timed after a turn, when `vista` has a page.
    void medirSuelos(const VistaGuardada &vista);
    // The medians as counters: programa_ms, referencia_ms, razon, their
    // processor forms, filas, and each part measured; with the preview's
    // floors, ventana_barra_ms, textos_qt_ms, glifos_qt_ms, pagina_ms (the
    // program's painting of the same page alone), and suelo_ms (the
    // raw read, the bare window and the glyphs drawn) with razon_suelo, the
    // program against it.
    void informar(benchmark::State &state) const;
};
