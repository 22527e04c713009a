// The design objects of the format designer, offscreen, without a database:
// mouse moves during a drag and during a resize by a grab handle, on a canvas
// holding the largest format (50 objects of each kind in every section, 1,850
// objects) set beside the same moves on a canvas holding only the moved
// object; goal within 1.2x. A resize with another button than the left one
// keeps all eight handles shown, each painted again where it was and where
// it goes, over the objects around the moved one: that one is reported
// beside, without a goal. A move touches its pane and the eight handles,
// never the other objects, the records or the band stack; each move is
// painted before the next (the events are let run).
//
// Turns alternate (TurnoAlterno), medians of 15 turns of 200 moves each.
//
//   build/bin/bench_objetosdisenador
//
// VELTRANO_BENCH_TURNOS=N takes N turns instead of 15.
// VELTRANO_BENCH_SIN_PINTAR=1 leaves the painting out.
// VELTRANO_BENCH_CAPTURA=FOLDER saves the largest format's canvas as drawn
// before the turns and after them (inicio.png, fin.png), to set beside
// another build's.
// VELTRANO_BENCH_SOLO=lleno (or vacio) only drags and resizes with the left
// button, on that canvas alone, for a profile of the moves (perf record -g,
// or callgrind --toggle-collect='*moverArrastre*' or '*moverRedimension*').
#include "referencias.h"

#include "designer/lienzo/escala.h"
#include "designer/lienzo/lienzo.h"
#include "designer/objetos/bordes.h"
#include "designer/objetos/panelesdiseno.h"

#include "common/sesion/entorno.h"
#include "platform/ui/interfazguion.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

const int kTurnos = qEnvironmentVariableIsSet("VELTRANO_BENCH_TURNOS")
                        ? qEnvironmentVariableIntValue("VELTRANO_BENCH_TURNOS")
                        : 15;
constexpr int kMovimientos = 200;
// VELTRANO_BENCH_SIN_PINTAR=1 times the moves without letting the events run:
// the designer's own work without Qt's repaint of what the move uncovered.
const bool kPintar = !qEnvironmentVariableIsSet("VELTRANO_BENCH_SIN_PINTAR");
const QString kSolo = qEnvironmentVariable("VELTRANO_BENCH_SOLO");

void capturar(QWidget &lienzo, const char *nombre)
{
    const QString carpeta = qEnvironmentVariable("VELTRANO_BENCH_CAPTURA");
    if (!carpeta.isEmpty())
        lienzo.grab().save(carpeta + QLatin1Char('/') + QLatin1String(nombre) + QStringLiteral(".png"));
}

// Stops the run when the canvas does not stand as the moves left it.
void comprobar(bool bien, const char *que)
{
    if (bien)
        return;
    std::fprintf(stderr, "falla: %s\n", que);
    std::exit(1);
}

void pintar()
{
    if (kPintar)
        QApplication::processEvents();
}

// A canvas on a document; `lleno` puts every object the format can hold,
// else only label 1 of section 3, the one the moves work on.
struct LienzoDePrueba
{
    DocumentoFormato documento{QStringLiteral("Facturas")};
    std::unique_ptr<Lienzo> lienzo;

    // `bandas`: the band heights and width to start from (the largest
    // format's, so that both canvases lay their bands out alike and the
    // moved label lies as deep inside its band on both).
    LienzoDePrueba(bool lleno, const Bandas *bandas)
    {
        documento.reporte[ColumnaReporte::ReportWidth] = QStringLiteral("10800");
        for (const ClaseObjeto &c : ClasesObjeto()) {
            for (int s = 0; s < kSeccionesFormato; ++s) {
                for (int n = 1; TipoEnSeccion(c.tipo, s) && n <= kObjetosPorSeccion; ++n) {
                    const bool movido = c.tipo == TipoObjeto::Etiqueta && s == 3 && n == 1;
                    if (!lleno && !movido)
                        continue;
                    documento.objeto(c.tipo, s, n) = DocumentoFormato::NuevoObjeto(c.tipo, n);
                    documento.fijarGeometria(
                        c.tipo, s, n, movido ? Geometria{300, 3000, 150, 1200} : Geometria{300, 150 * n, 40 * n, 1200});
                }
            }
        }
        lienzo = std::make_unique<Lienzo>(documento);
        lienzo->resize(1024, 2400);
        for (const ClaseObjeto &c : ClasesObjeto())
            for (int s = 0; s < kSeccionesFormato; ++s)
                for (int n = 1; TipoEnSeccion(c.tipo, s) && n <= kObjetosPorSeccion; ++n)
                    if (documento.objeto(c.tipo, s, n).enUso())
                        lienzo->agregarObjeto(c.tipo, s, n);
        if (bandas)
            lienzo->bandas = *bandas;
        lienzo->show();
        lienzo->AcomodarSecciones();
        documento.SeccionActiva = 3;
        documento.TipoSeleccionado = QStringLiteral("Etiqueta");
        documento.Actual.fill(0);
        documento.Actual[0] = 1;
        lienzo->MarcarSeccionActiva();
        // In front, as the press that selected it left it.
        lienzo->TraerAlFrente(objeto());
        lienzo->UbicarBordes(objeto());
        lienzo->VerBordes(true);
        QApplication::processEvents();
    }

    PanelObjeto &objeto() const { return *lienzo->objeto(TipoObjeto::Etiqueta, 3, 1); }
};

// One move of the drag and its paint; a function of its own, so that a
// profile can count the moves alone (callgrind --toggle-collect).
[[gnu::noinline]] void moverArrastre(Lienzo &l, PanelObjeto &objeto, int x)
{
    l.MoverObjeto(objeto, x, 0);
    pintar();
}

// Milliseconds per move of a drag of the label, back and forth.
double arrastrar(LienzoDePrueba &c)
{
    Lienzo &l = *c.lienzo;
    const Geometria inicio = c.objeto().geometria();
    l.TomarObjeto(c.objeto(), Qt::LeftButton, 0, 0);
    QElapsedTimer reloj;
    reloj.start();
    for (int i = 0; i < kMovimientos; ++i)
        moverArrastre(l, c.objeto(), (i % 2 ? 1 : -1) * 150);
    const double ms = double(reloj.nsecsElapsed()) / 1e6 / kMovimientos;
    // An even number of moves brings the pointer back where it took the
    // label: the pane stands there, in its twips and on the screen.
    const QPoint pixeles(Pixeles(inicio.izquierda), Pixeles(inicio.arriba));
    comprobar(c.objeto().geometria() == inicio && c.objeto().pos() == pixeles, "el arrastre no acaba en el puntero");
    l.SoltarObjeto(c.objeto());
    comprobar(c.objeto().geometria() == inicio && c.objeto().pos() == pixeles, "la suelta mueve la etiqueta");
    // The drop's repaint off the clock, so that it does not land in the next
    // turn's first move (maybe the other canvas's).
    QApplication::processEvents();
    return ms;
}

// One move of a resize and its paint, as moverArrastre.
[[gnu::noinline]] void moverRedimension(BordesObjeto &b, const QPoint &punto)
{
    b.Mover(punto);
    pintar();
}

// Milliseconds per move of handle 5 of the label, growing and shrinking it,
// held with the left button (only that handle shown) or another (all eight
// shown and placed at every move).
double redimensionar(LienzoDePrueba &c, Qt::MouseButton boton)
{
    BordesObjeto &b = BordesObjeto::De(*c.lienzo);
    const Geometria g = c.objeto().geometria();
    const QPoint esquina(g.izquierda + g.ancho, g.arriba + g.alto);
    b.Presionar(5, boton, esquina);
    QElapsedTimer reloj;
    reloj.start();
    for (int i = 0; i < kMovimientos; ++i)
        moverRedimension(b, esquina + (i % 2 ? QPoint(150, 30) : QPoint(0, 0)));
    const double ms = double(reloj.nsecsElapsed()) / 1e6 / kMovimientos;
    // The last move left the corner 150 twips right of and 30 below where
    // it was taken.
    Geometria fin = g;
    fin.ancho += 150;
    fin.alto += 30;
    comprobar(c.objeto().geometria() == fin && c.objeto().size() == QSize(Pixeles(fin.ancho), Pixeles(fin.alto)),
              "la redimensión no acaba en el puntero");
    b.Soltar();
    c.objeto().fijarGeometria(g);
    QApplication::processEvents();
    return ms;
}

void medir()
{
    LienzoDePrueba lleno(true, nullptr), vacio(false, &lleno.lienzo->bandas);
    std::printf("objetos: %d en el formato mayor, %d en el vacío\n", lleno.lienzo->cuentaObjetos(),
                vacio.lienzo->cuentaObjetos());
    std::printf("lienzos: %dx%d y %dx%d\n", lleno.lienzo->width(), lleno.lienzo->height(), vacio.lienzo->width(),
                vacio.lienzo->height());
    comprobar(lleno.lienzo->size() == vacio.lienzo->size() && lleno.lienzo->bandas.alto == vacio.lienzo->bandas.alto
                  && lleno.objeto().geometry() == vacio.objeto().geometry(),
              "los lienzos no se disponen igual");
    capturar(*lleno.lienzo, "inicio");
    if (!kSolo.isEmpty()) {
        LienzoDePrueba &c = kSolo == QLatin1String("vacio") ? vacio : lleno;
        std::vector<double> ms, cambio;
        for (int turno = 0; turno < kTurnos; ++turno) {
            ms.push_back(arrastrar(c));
            cambio.push_back(redimensionar(c, Qt::LeftButton));
        }
        std::printf("solo en el lienzo %s: arrastre %.4f ms por movimiento, redimensión %.4f ms\n", qPrintable(kSolo),
                    Mediana(ms), Mediana(cambio));
        return;
    }
    std::vector<double> arrastre, arrastreVacio, cambio, cambioVacio, derecho, derechoVacio;
    for (int turno = 0; turno < kTurnos; ++turno) {
        TurnoAlterno(
            turno, [&] { arrastre.push_back(arrastrar(lleno)); }, [&] { arrastreVacio.push_back(arrastrar(vacio)); });
        TurnoAlterno(
            turno, [&] { cambio.push_back(redimensionar(lleno, Qt::LeftButton)); },
            [&] { cambioVacio.push_back(redimensionar(vacio, Qt::LeftButton)); });
        TurnoAlterno(
            turno, [&] { derecho.push_back(redimensionar(lleno, Qt::RightButton)); },
            [&] { derechoVacio.push_back(redimensionar(vacio, Qt::RightButton)); });
    }
    const auto informar = [](const char *que, double a, double b, bool meta = true) {
        const double razon = a / b;
        std::printf("%s: %.4f ms por movimiento con 1,850 objetos, %.4f ms con uno, razón %.2f%s %s\n", que, a, b,
                    razon, meta ? " (meta 1.2)" : "", AvisoSuelo(razon));
    };
    informar("arrastre", Mediana(arrastre), Mediana(arrastreVacio));
    informar("redimensión", Mediana(cambio), Mediana(cambioVacio));
    informar("redimensión con otro botón", Mediana(derecho), Mediana(derechoVacio), false);
    std::printf("carga de la máquina %.2f\n", CargaMaquina());
    capturar(*lleno.lienzo, "fin");
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InterfazGuion::instalar();
    RegistrarPanelesDiseno();
    medir();
    entorno() = Entorno{};
    return 0;
}
