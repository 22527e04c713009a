/*
 * Times a report preview against the least work that could put the same rows and texts on screen.
 * PintarVistaReporte paints the open preview and, if GuardarVistaReporte left a destination,
 * copies the preview's shape and first page there; medirSuelos then times the floors from that
 * copy. TurnosReporte pairs each program run with a raw read of the rows, and informar turns the
 * collected series into median counters. The destination has to be set before the painting that
 * fills it.
 */
#include "vistasreporte.h"

#include "common/sesion/entorno.h"
#include "common/ventanas/impresoras.h"
#include "platform/error.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/printers/impresoras.h"
#include "platform/report/paginasreporte.h"
#include "platform/report/pintorreporte.h"
#include "platform/ui/interfazguion.h"
#include "printing/marco/frmvistareporte.h"
#include "soporte.h"

#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QGlyphRun>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextLayout>
#include <QToolBar>
#include <QVBoxLayout>

#include <cstdio>

void PrepararSesionReporte(const BaseDatos &b, const QDateTime &ahora)
{
    Entorno &e = entorno();
    e.base = b;
    e.sesion.Equipo = QStringLiteral("CAJA1");
    e.sesion.Usuario = QStringLiteral("ADMINISTRADOR");
    e.empresa.Nombre = QStringLiteral("COMERCIAL DEL BAJIO SA DE CV");
    InterfazGuion::instalar();
    // The lambda keeps its own copy of the moment, so the clock stays valid after this function
    // returns and answers the same time at every call.
    fuentesExternas().reloj = [ahora] { return ahora; };
    fuentesExternas().impresoras = std::make_shared<ImpresorasFalsas>(
        QList<ImpresoraFalsa>{{QStringLiteral("CARTA"), {}, {}, {}}});
}

namespace {

// Where the next painted preview is copied; not owned. PintarVistaReporte empties it on use, so
// one request fills one struct.
VistaGuardada *vistaPorGuardar = nullptr;

// A widget of a page's size on screen that paints the page's white and its
// texts the plain way: each line by drawText, or, shaped beforehand, each
// line's glyphs by drawGlyphRun.
class PaginaDesnuda final : public QWidget
{
public:
    // Borrowed for a single grab: pintarPaginaDesnuda sets it before and clears it after. Without
    // it paintEvent draws just the white.
    const VistaGuardada *vista = nullptr;
    enum class Modo { Textos, Glifos, Programa } modo = Modo::Textos;

    // The glyphs of every line of the page, placed as drawText places them.
    void prepararGlifos()
    {
        m_corridas.clear();
        recorrer(
            [this](const QFont &fuente, const QColor &color, const QRect &caja, int alineacion, const QString &linea) {
                QTextLayout disposicion(linea, fuente);
                disposicion.beginLayout();
                QTextLine l = disposicion.createLine();
                // A width far beyond the text keeps it from wrapping, so the one line created
                // holds all of it. The alignment is therefore worked out by hand below, from the
                // line's own advance.
                l.setLineWidth(0x01000000);
                disposicion.endLayout();
                qreal x = caja.left();
                if (alineacion & Qt::AlignRight)
                    x += caja.width() - l.horizontalAdvance();
                else if (alineacion & Qt::AlignHCenter)
                    x += (caja.width() - l.horizontalAdvance()) / 2;
                // The layout's glyph positions count from its top and already include the
                // baseline, so the top of the box serves as the origin.
                for (const QGlyphRun &corrida : disposicion.glyphRuns())
                    m_corridas.append({QPointF(x, caja.top()), corrida, color});
            });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        if (!vista)
            return;
        // This leaves before the scaling below, because PintarPaginaReporte is given the
        // resolution itself and would otherwise be scaled twice.
        if (modo == Modo::Programa) {
            PintarPaginaReporte(p, vista->primera, vista->dpi, vista->dpi);
            return;
        }
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // The page is measured in 1440ths of an inch. At 96 dots per inch the scale is 1/15, so
        // 1440 units cover 96 pixels.
        p.scale(vista->dpi / 1440.0, vista->dpi / 1440.0);
        if (modo == Modo::Glifos) {
            for (const Corrida &c : std::as_const(m_corridas)) {
                p.setPen(c.color);
                p.drawGlyphRun(c.origen, c.glifos);
            }
            return;
        }
        QFont actual;
        recorrer([&p, &actual](const QFont &fuente, const QColor &color, const QRect &caja, int alineacion,
                               const QString &linea) {
            // The font is set again just when it changes, so a run of lines sharing one font pays
            // for it once.
            if (fuente != actual) {
                p.setFont(fuente);
                actual = fuente;
            }
            p.setPen(color);
            p.drawText(caja, alineacion | Qt::AlignTop | Qt::TextSingleLine, linea);
        });
    }

private:
    // One run of glyphs, the point its positions count from and its colour. A line gives several
    // when its characters need more than one font.
    struct Corrida
    {
        QPointF origen;
        QGlyphRun glifos;
        QColor color;
    };

    // Each line with ink of each text of the page: its font, colour, box
    // and horizontal alignment.
    template<typename Hacer>
    void recorrer(Hacer &&hacer) const
    {
        for (const ElementoPagina &e : vista->primera.elementos) {
            if (e.tipo != TipoElementoPagina::Texto)
                continue;
            QFont fuente(FamiliaFuenteReporte(e.fuente));
            // A point is 20 page units, so 10 points become 200. The size goes in as pixels
            // because the painter's scale already converts units to the screen, and at least 1
            // because Qt refuses a pixel size of zero.
            fuente.setPixelSize(std::max(1, int(std::lround(e.puntos * 20))));
            fuente.setBold(e.negrita);
            fuente.setItalic(e.cursiva);
            // The height of the whole block of lines places it in the box. Three lines of 240 make
            // 720; in a box 1000 high the block moves down 140 when centred and 280 at the bottom.
            // A block taller than its box gets a negative shift and starts above it.
            const int alto = int(e.lineas.size()) * e.interlineado;
            int y = e.rect.top();
            if (e.alineacionVertical == AlineacionVerticalReporte::Centro)
                y += (e.rect.height() - alto) / 2;
            else if (e.alineacionVertical == AlineacionVerticalReporte::Abajo)
                y += e.rect.height() - alto;
            const int alineacion = e.alineacion == AlineacionReporte::Derecha  ? Qt::AlignRight
                                   : e.alineacion == AlineacionReporte::Centro ? Qt::AlignHCenter
                                                                               : Qt::AlignLeft;
            for (const QString &linea : e.lineas) {
                // A blank line draws nothing but still advances y, so the lines after it keep
                // their places.
                if (!linea.trimmed().isEmpty())
                    hacer(fuente, e.color, QRect(e.rect.left(), y, e.rect.width(), e.interlineado), alineacion, linea);
                y += e.interlineado;
            }
        }
    }

    QList<Corrida> m_corridas;
};

} // namespace

bool PintarVistaReporte()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *v = qobject_cast<FrmVistaReporte *>(w); v && v->isVisible()) {
            // The grab renders the whole window at once, without waiting for the event loop to
            // deliver a paint.
            benchmark::DoNotOptimize(v->grab());
            // The request is taken and cleared in one step, after the painting, so later paintings
            // copy nothing.
            if (VistaGuardada *g = std::exchange(vistaPorGuardar, nullptr)) {
                g->ventana = v->size();
                g->modal = v->isModal();
                g->vista = v->vista()->viewport()->size();
                // A zoom of 1.5 on a 96 dpi screen gives 144, hence a scale of 0.1: a paper 12240
                // units wide becomes 1224 pixels.
                g->dpi = v->vista()->zoomFactor() * v->vista()->logicalDpiX();
                const double escala = g->dpi / 1440.0;
                g->pagina = QSize(int(std::lround(v->documento().anchoPapel() * escala)),
                                  int(std::lround(v->documento().altoPapel() * escala)));
                // A document without pages leaves the destination's first page as it was.
                if (v->paginas() > 0)
                    g->primera = v->documento().paginas.at(0);
            }
            return true;
        }
    }
    return false;
}

// The destination must live until the next visible preview is painted. A second call before that
// replaces the first, and a null one cancels it.
void GuardarVistaReporte(VistaGuardada *destino)
{
    vistaPorGuardar = destino;
}

double SueloVentanaConBarra(const VistaGuardada &vista)
{
    QElapsedTimer reloj;
    reloj.start();
    {
        // The window has a scope of its own, so destroying it with its children falls inside the
        // measured time.
        QWidget ventana;
        auto *capas = new QVBoxLayout(&ventana);
        capas->setContentsMargins(0, 0, 0, 0);
        capas->setSpacing(0);
        auto *barra = new QToolBar(&ventana);
        // Eleven buttons, with the label after the fourth and separators after the fourth, eighth
        // and tenth.
        for (int i = 0; i < 11; ++i) {
            barra->addAction(QStringLiteral("Botón %1").arg(i));
            if (i == 3)
                barra->addWidget(new QLabel(QStringLiteral("  Página 1 de 1  "), barra));
            if (i == 3 || i == 7 || i == 9)
                barra->addSeparator();
        }
        capas->addWidget(barra);
        capas->addWidget(new QAbstractScrollArea(&ventana), 1);
        ventana.resize(vista.ventana);
        if (vista.modal)
            ventana.setWindowModality(Qt::ApplicationModal);
        ventana.show();
        benchmark::DoNotOptimize(ventana.grab());
    }
    return reloj.nsecsElapsed() / 1e6;
}

namespace {

// Paints the saved page on one widget kept between calls, so making, sizing and showing it stay
// out of the time returned.
double pintarPaginaDesnuda(const VistaGuardada &vista, PaginaDesnuda::Modo modo)
{
    static PaginaDesnuda *pagina = nullptr;
    if (!pagina) {
        pagina = new PaginaDesnuda;
        // Qt runs this while the application object is being destroyed, as a widget must not
        // outlive it. The pointer is cleared so that a later call would make a new widget.
        qAddPostRoutine([] {
            delete pagina;
            pagina = nullptr;
        });
    }
    pagina->vista = &vista;
    pagina->modo = modo;
    // Shaping happens before the clock starts, so the glyph floor holds just the drawing. It reads
    // the page through the widget, so the page must be set first.
    if (modo == PaginaDesnuda::Modo::Glifos)
        pagina->prepararGlifos();
    if (pagina->size() != vista.pagina)
        pagina->resize(vista.pagina);
    if (!pagina->isVisible())
        pagina->show();
    // What the view shows of the page: its height less the gap above it.
    const QRect visible(0, 0, vista.pagina.width(), std::min(vista.pagina.height(), vista.vista.height() - 16));
    QElapsedTimer reloj;
    reloj.start();
    benchmark::DoNotOptimize(pagina->grab(visible));
    const double ms = reloj.nsecsElapsed() / 1e6;
    // The widget stays on screen and may be painted again later, when the caller's struct could be
    // gone.
    pagina->vista = nullptr;
    return ms;
}

} // namespace

double SueloTextosQt(const VistaGuardada &vista, bool glifos)
{
    return pintarPaginaDesnuda(vista, glifos ? PaginaDesnuda::Modo::Glifos : PaginaDesnuda::Modo::Textos);
}

double PintarPaginaDesnuda(const VistaGuardada &vista)
{
    return pintarPaginaDesnuda(vista, PaginaDesnuda::Modo::Programa);
}

void CerrarVistasReporte()
{
    // The previews are collected as guarded pointers before any is deleted. If deleting one also
    // destroys another, its pointer turns null and deleting it does nothing.
    QList<QPointer<QWidget>> vistas;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<FrmVistaReporte *>(w))
            vistas.append(QPointer<QWidget>(w));
    for (const QPointer<QWidget> &w : vistas)
        delete w.data();
}

qint64 LeerCrudoReporte(const BaseDatos &b, const QString &sql, const QVariantList &valores)
{
    QSqlQuery q(b.qt());
    // Reading forward only spares the driver from keeping rows already passed.
    q.setForwardOnly(true);
    q.prepare(b.traducir(sql));
    for (const QVariant &v : valores)
        q.addBindValue(!b.esServidor() && v.typeId() == QMetaType::QDate ? QVariant(v.toDate().toString(Qt::ISODate))
                                                                         : v);
    if (!q.exec())
        throw ErrorVeltrano(QStringLiteral("Referencia: ") + q.lastError().text());
    qint64 n = 0;
    while (q.next()) {
        for (int c = 0, k = q.record().count(); c < k; ++c)
            benchmark::DoNotOptimize(q.value(c));
        ++n;
    }
    return n;
}

qint64 LeerComoPrograma(const BaseDatos &b, const QString &sql, const QVariantList &valores, Lectura lectura)
{
    Consulta c(b, sql, lectura);
    c.enlazar(valores).ejecutar();
    // The column count is taken once, so the loop pays for the rows and their values alone.
    const int columnas = c.columnas();
    qint64 n = 0;
    while (c.siguiente()) {
        for (int i = 0; i < columnas; ++i)
            benchmark::DoNotOptimize(c.valorCrudo(i));
        ++n;
    }
    return n;
}

Lectura LecturaDeFilasPlanas(const BaseDatos &b)
{
    return b.esServidor() ? Lectura::Completa : Lectura::Perezosa;
}

void ImprimirPlanUnaVez(const BaseDatos &b, const QString &nombre, const QString &sql, const QVariantList &valores)
{
    static QSet<QString> impresos;
    if (impresos.contains(nombre))
        return;
    // The name is marked before the plan is asked for, so a statement whose plan fails is not
    // tried again. The name alone is the key: another statement under the same name prints
    // nothing.
    impresos.insert(nombre);
    QString plan;
    try {
        plan = PlanDe(b, sql, valores);
    } catch (const ErrorVeltrano &e) {
        std::printf("Plan %s (%s): sin plan: %s\n", qPrintable(nombre), TipoDeBench().c_str(),
                    qPrintable(e.descripcion()));
        return;
    }
    std::printf("Plan %s (%s, recorre una tabla: %s):\n  %s\n", qPrintable(nombre), TipoDeBench().c_str(),
                PlanRecorreTabla(plan) ? "sí" : "no",
                qPrintable(QString(plan).replace(QLatin1Char('\n'), QStringLiteral("\n  "))));
}

void TurnosReporte::turno(benchmark::State &state, const BaseDatos &b, const std::function<void()> &hacerPrograma,
                          const std::function<qint64()> &hacerReferencia, const std::function<void()> &terminar)
{
    const RelojProcesador cpu(b);
    TurnoAlterno(
        int(programa.size()),
        [&] {
            // The processor clock is read outside the wall clock on both sides, so the cost of
            // reading it stays out of the wall time.
            const double antes = cpu.ahora();
            QElapsedTimer reloj;
            reloj.start();
            hacerPrograma();
            // The wall time is taken before terminar and the clock keeps running. A print of 80 ms
            // followed by 30 ms of terminar gives 80 in programa and 110 in conTabla, while
            // cpuPrograma covers both.
            const double ms = reloj.nsecsElapsed() / 1e6;
            if (terminar) {
                terminar();
                conTabla.push_back(reloj.nsecsElapsed() / 1e6);
            }
            cpuPrograma.push_back(cpu.ahora() - antes);
            programa.push_back(ms);
            // The library expects seconds; the series are in milliseconds.
            state.SetIterationTime(ms / 1000);
            // Closing comes after both clocks are read, so it is not charged to the program, and
            // the previews do not pile up from turn to turn.
            CerrarVistasReporte();
        },
        [&] {
            const double antes = cpu.ahora();
            QElapsedTimer reloj;
            reloj.start();
            // Each turn overwrites the count, so the one reported is that of the last raw read.
            filas = hacerReferencia();
            referencia.push_back(reloj.nsecsElapsed() / 1e6);
            cpuReferencia.push_back(cpu.ahora() - antes);
        });
}

void TurnosReporte::medir(const RelojProcesador &cpu, const std::function<void()> &hacer, std::vector<double> &pared,
                          std::vector<double> &procesador)
{
    const double antes = cpu.ahora();
    QElapsedTimer reloj;
    reloj.start();
    hacer();
    pared.push_back(reloj.nsecsElapsed() / 1e6);
    procesador.push_back(cpu.ahora() - antes);
}

void TurnosReporte::medirSuelos(const VistaGuardada &vista)
{
    // An empty size means no preview was captured. Leaving here keeps the four floor series the
    // same length, which informar relies on when it tests just the first.
    if (vista.ventana.isEmpty())
        return;
    ventanaBarra.push_back(SueloVentanaConBarra(vista));
    textosQt.push_back(SueloTextosQt(vista, false));
    glifosQt.push_back(SueloTextosQt(vista, true));
    paginaSola.push_back(PintarPaginaDesnuda(vista));
}

void TurnosReporte::informar(benchmark::State &state) const
{
    const double p = Mediana(programa), r = Mediana(referencia);
    state.counters["programa_ms"] = p;
    state.counters["referencia_ms"] = r;
    InformarRazon(state, p, r);
    const double cp = Mediana(cpuPrograma), cr = Mediana(cpuReferencia);
    state.counters["programa_cpu_ms"] = cp;
    state.counters["referencia_cpu_ms"] = cr;
    // A reference too short for the processor clock has a median of 0; the ratio is then reported
    // as 0 instead of dividing by it.
    state.counters["razon_cpu"] = cr > 0 ? cp / cr : 0;
    state.counters["filas"] = double(filas);
    const std::pair<const char *, const std::vector<double> *> partes[] = {
        {"llenar_ms", &llenar},   {"escritura_ms", &escritura}, {"con_tabla_ms", &conTabla}, {"rejilla_ms", &rejilla},
        {"lectura_ms", &lectura}, {"impresion_ms", &impresion}, {"paginado_ms", &paginado}};
    // A part nobody measured gets no counter at all, so it cannot be mistaken for one that took 0
    // ms.
    for (const auto &[nombre, v] : partes)
        if (!v->empty())
            state.counters[nombre] = Mediana(*v);
    if (!ventanaBarra.empty()) {
        const double vb = Mediana(ventanaBarra), gq = Mediana(glifosQt);
        state.counters["ventana_barra_ms"] = vb;
        state.counters["textos_qt_ms"] = Mediana(textosQt);
        state.counters["glifos_qt_ms"] = gq;
        state.counters["pagina_ms"] = Mediana(paginaSola);
        // With a raw read of 20 ms, a bare window of 15 and glyphs of 5, the floor is 40, and a
        // program at 60 gives a ratio of 1.5. The drawText and whole page times are reported but
        // not added, since they paint the same texts again.
        state.counters["suelo_ms"] = r + vb + gq;
        state.counters["razon_suelo"] = p / (r + vb + gq);
    }
}
