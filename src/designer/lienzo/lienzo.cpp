/*
 * Draws the designer's canvas and turns mouse drags into band heights, report width and object
 * places. A title bar or the width bar reports press, move and release to the canvas, which shows
 * an outline while the mouse moves and changes the numbers in bandas at the drop.
 * AcomodarSecciones() then places every band widget from those numbers and writes heights and
 * width into the document, so it has to follow each change of them. Objects are taken, moved and
 * dropped by calls of their own, and during the drag they may stand in a layer above their
 * section's pane. One set of eight grab handles serves all sections and changes parent with the
 * active section or the object it frames.
 */
#include "lienzo.h"

#include "escala.h"

#include "common/sesion/errores.h"
#include "common/texto/texto.h"
#include "platform/ui/interfazusuario.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>

#include <algorithm>

namespace {

const QColor kFondoInactivo(255, 224, 192);
const QColor kFondoActivo(0, 0, 255);
// The grab handles: 70 twips square, navy.
constexpr int kLadoBorde = 70;
const QColor kColorBorde(0, 0, 128);

// The last bar, "Fin", heads no section: it closes the stack, and dragging it sets the height of
// section 6.
const char *const kTitulos[Bandas::kTitulos] = {
    " Encabezado de informe ( s0 )", " Encabezado de página ( s1 )", " Encabezado de grupo ( s2 )", " Detalles ( s3 )",
    " Pie de grupo ( s4 )",          " Pie de página ( s5 )",        " Pie de informe ( s6 )",      " Fin",
};

// The inactive text colour is read from the ButtonText role, which is not altered here, so a bar
// gets it back after having been white. The "activo" property carries the same state as the
// colours.
void pintarTitulo(QLabel &titulo, bool activo)
{
    QPalette paleta = titulo.palette();
    paleta.setColor(QPalette::Window, activo ? kFondoActivo : kFondoInactivo);
    paleta.setColor(QPalette::WindowText, activo ? QColor(Qt::white) : titulo.palette().color(QPalette::ButtonText));
    titulo.setPalette(paleta);
    titulo.setProperty("activo", activo);
}

// A grab handle: a navy square. Painted rather than filled from a palette
// of its own: the handles change panes at every change of section, and a
// widget with a palette of its own has it resolved again at each move.
// Not marked opaque although it covers its square: Qt then looks, at every
// move of a shown handle, for siblings above it through every object of
// its pane.
class AsaBorde : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter pintor(this);
        pintor.fillRect(rect(), kColorBorde);
    }
};

} // namespace

// ---------------------------------------------------------------- title bars

BarraArrastre::BarraArrastre(Lienzo &lienzo, const QString &texto, QWidget *padre)
    : QLabel(texto, padre)
    , m_lienzo(lienzo)
{}

// Qt keeps sending the moves to the pressed bar even when the pointer has left it, so the point is
// put on the canvas's coordinates before it is used.
void BarraArrastre::mouseMoveEvent(QMouseEvent *evento)
{
    m_lienzo.MoverArrastre(mapTo(&m_lienzo, evento->position().toPoint()));
    evento->accept();
}

void BarraArrastre::mouseReleaseEvent(QMouseEvent *evento)
{
    m_lienzo.SoltarArrastre(mapTo(&m_lienzo, evento->position().toPoint()));
    evento->accept();
}

TituloSeccion::TituloSeccion(Lienzo &lienzo, int indice, const QString &texto, QWidget *padre)
    : BarraArrastre(lienzo, texto, padre)
    , m_indice(indice)
{
    setObjectName(QStringLiteral("e%1").arg(indice));
    setAutoFillBackground(true);
    QFont letra(QStringLiteral("Arial"));
    letra.setPointSizeF(8.25);
    letra.setBold(true);
    setFont(letra);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setCursor(Qt::SizeVerCursor);
    // Painted directly, because marcar() returns at once when the asked state is the one the bar
    // already has.
    pintarTitulo(*this, false);
}

void TituloSeccion::marcar(bool activo)
{
    // A bar already in the asked state stays as it is: every selection marks
    // the bars again, and a palette change restyles and repaints the bar.
    if (activo == m_activo)
        return;
    m_activo = activo;
    pintarTitulo(*this, activo);
}

void TituloSeccion::mousePressEvent(QMouseEvent *evento)
{
    // The press place inside the bar, in twips; the drop takes it off so that the bar's top, not
    // the pointer, decides the new height.
    const QPointF p = evento->position();
    m_lienzo.TomarTitulo(m_indice, Twips(p.x()), Twips(p.y()));
    evento->accept();
}

// ---------------------------------------------------------------- section panes

PanelSeccion::PanelSeccion(Lienzo &lienzo, int seccion, QWidget *padre)
    : QWidget(padre)
    , m_lienzo(lienzo)
    , m_seccion(seccion)
{
    setObjectName(QStringLiteral("p%1").arg(seccion));
    // Filled in the base colour as its role rather than through a palette
    // of its own: every object's pane made inside a pane with a palette of
    // its own has that palette worked out for it again.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void PanelSeccion::paintEvent(QPaintEvent *)
{
    // The rectangle is one pixel smaller each way because drawRect() with a thin pen draws its
    // right and bottom lines one pixel past the given size.
    QPainter pintor(this);
    pintor.setPen(palette().color(QPalette::WindowText));
    pintor.drawRect(rect().adjusted(0, 0, -1, -1));
}

void PanelSeccion::mousePressEvent(QMouseEvent *evento)
{
    // Accepted here, the press does not go on to the canvas behind, whose own handler would choose
    // the whole report.
    evento->accept();
    Q_EMIT m_lienzo.seccionElegida(m_seccion);
}

// ---------------------------------------------------------------- rulers

Regla::Regla(bool horizontal, QWidget *padre)
    : QWidget(padre)
    , m_horizontal(horizontal)
    , m_letra(QStringLiteral("Small Fonts"))
{
    m_letra.setPointSizeF(5.5);
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, paleta.color(QPalette::Base));
    paleta.setColor(QPalette::WindowText, paleta.color(QPalette::Text));
    setPalette(paleta);
}

// The length is in twips, like the bands; it sets how many divisions are painted, while the
// widget's size is set apart by AcomodarSecciones().
void Regla::fijarLargo(int twips)
{
    m_largo = twips;
    update();
}

// One drawing serves both directions: all places are given along and across the ruler, and punto()
// swaps them for a vertical one. A numbered division starts every 567 twips, so a length of 1500
// shows 0, 1 and 2, at 0, 567 and 1134. Marks of the last division that fall past the end are cut
// off by the widget's edge.
void Regla::paintEvent(QPaintEvent *)
{
    QPainter pintor(this);
    pintor.setFont(m_letra);
    // A point along the ruler (a) and across it (b), in twips.
    const auto punto = [&](int a, int b) {
        return m_horizontal ? QPoint(Pixeles(a), Pixeles(b)) : QPoint(Pixeles(b), Pixeles(a));
    };
    const auto linea = [&](int a1, int b1, int a2, int b2) { pintor.drawLine(punto(a1, b1), punto(a2, b2)); };
    pintor.setPen(palette().color(QPalette::WindowText));
    linea(0, 205, m_largo, 205);
    for (int n = 0; n * 567 <= m_largo; ++n) {
        const int a = n * 567;
        pintor.setPen(QColor(255, 0, 0));
        linea(a + 214, 85, a + 214, 120);
        linea(a + 378, 55, a + 378, 145);
        linea(a + 542, 85, a + 542, 120);
        pintor.setPen(palette().color(QPalette::WindowText));
        // Numbers from 10 on start nearer the edge to have room for two digits: 30 twips further
        // left on a horizontal ruler, 25 on a vertical one, where they also start 30 higher.
        QPoint origen;
        if (m_horizontal)
            origen = punto(n < 10 ? a + 30 : a, 10);
        else
            origen = n < 10 ? punto(a + 30, 35) : punto(a, 10);
        pintor.drawText(QRect(origen, QSize(Pixeles(400), Pixeles(200))), Qt::AlignLeft | Qt::AlignTop,
                        QString::number(n));
    }
}

void Regla::mousePressEvent(QMouseEvent *evento)
{
    // Accepted before the test, so a press on a vertical ruler ends here and chooses nothing; one
    // on the horizontal ruler chooses the report.
    evento->accept();
    if (!m_horizontal)
        return;
    if (auto *lienzo = qobject_cast<Lienzo *>(parentWidget()))
        Q_EMIT lienzo->reporteElegido();
}

// ---------------------------------------------------------------- width bar

BarraAncho::BarraAncho(Lienzo &lienzo, QWidget *padre)
    : BarraArrastre(lienzo, QString(), padre)
{
    setObjectName(QStringLiteral("bv"));
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, paleta.color(QPalette::Button));
    setPalette(paleta);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setCursor(Qt::SizeHorCursor);
}

void BarraAncho::mousePressEvent(QMouseEvent *evento)
{
    const QPointF p = evento->position();
    m_lienzo.TomarBarra(Twips(p.x()), Twips(p.y()));
    evento->accept();
}

// ---------------------------------------------------------------- the canvas

Lienzo::Lienzo(DocumentoFormato &documento, QWidget *padre)
    : QWidget(padre)
    , hRuler(new Regla(true, this))
    , bv(new BarraAncho(*this, this))
    , m_documento(&documento)
    , m_fantasma(new QRubberBand(QRubberBand::Rectangle, this))
{
    setObjectName(QStringLiteral("Lienzo"));
    setAutoFillBackground(true);
    hRuler->setObjectName(QStringLiteral("hRuler0"));
    for (int i = 0; i < Bandas::kTitulos; ++i)
        e[std::size_t(i)] = new TituloSeccion(*this, i, QString::fromUtf8(kTitulos[i]), this);
    for (int s = 0; s < kSeccionesFormato; ++s) {
        p[std::size_t(s)] = new PanelSeccion(*this, s, this);
        // Made right after its section's pane, it stands right above it.
        auto *capa = new QWidget(this);
        capa->setObjectName(QStringLiteral("capa%1").arg(s));
        // Neither the layer nor what stands in it is found under the mouse, so presses reach the
        // pane below. An object lifted into it gets its events by grabbing the mouse, as
        // levantarObjeto() does.
        capa->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Without a background of its own the layer lets the section's pane show through.
        capa->setAttribute(Qt::WA_NoSystemBackground);
        m_capas[std::size_t(s)] = capa;
        vRuler[std::size_t(s)] = new Regla(false, this);
        vRuler[std::size_t(s)]->setObjectName(QStringLiteral("vRuler%1").arg(s));
    }
    // The handles run clockwise from the top left corner, and the cursors below follow the same
    // order as the places in UbicarBordes(); changing one order means changing the other.
    for (int b = 0; b < 8; ++b) {
        auto *borde = new AsaBorde(p[0]);
        borde->setObjectName(QStringLiteral("Border%1").arg(b + 1));
        // 70 twips come to 5 pixels (70 / 15 = 4.67, rounded); 3 is the least a handle may
        // measure.
        borde->resize(std::max(Pixeles(kLadoBorde), 3), std::max(Pixeles(kLadoBorde), 3));
        static const Qt::CursorShape cursores[8] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor,   Qt::SizeBDiagCursor,
                                                    Qt::SizeHorCursor,   Qt::SizeFDiagCursor, Qt::SizeVerCursor,
                                                    Qt::SizeBDiagCursor, Qt::SizeHorCursor};
        borde->setCursor(cursores[b]);
        borde->hide();
        Border[std::size_t(b)] = borde;
    }
    m_fantasma->hide();
    // By default the visible area is the parent's size, or the canvas's own when it has no parent,
    // turned into twips because comprobarLimites() compares it with band places.
    areaVisible = [this] {
        const QWidget *w = parentWidget();
        const QSize s = w ? w->size() : size();
        return QSize(Twips(s.width()), Twips(s.height()));
    };
}

void Lienzo::colocar(QWidget *w, int izquierda, int arriba, int ancho, int alto)
{
    // Takes places on the window's scale and takes off the 720 twips above the canvas: the ruler
    // at 945 lands at 225 twips, 15 pixels down. Left edges need no such change, and a negative
    // size becomes 0.
    w->setGeometry(Pixeles(izquierda), Pixeles(arriba - kArribaLienzo), std::max(Pixeles(ancho), 0),
                   std::max(Pixeles(alto), 0));
}

void Lienzo::AjustarSecciones()
{
    // The places come from the live panes, not from the document's records, so an object just
    // dragged counts where it now stands.
    ObjetosPorSeccion objetos;
    for (int s = 0; s < kSeccionesFormato; ++s) {
        for (const PanelObjeto *o : objetosDeSeccion(s))
            objetos[std::size_t(s)] << o->geometria();
    }
    ::AjustarSecciones(bandas, objetos);
    // The document keeps the width as text and has to follow the bar at each adjustment, as the
    // heights do in AcomodarSecciones().
    m_documento->reporte[ColumnaReporte::ReportWidth] = QString::number(bandas.anchoReporte());
}

void Lienzo::AcomodarSecciones()
{
    ConManejoDeErrores([&] {
        // The bands must have grown to their objects before anything is placed, because every top
        // below depends on the heights above it.
        AjustarSecciones();
        const int ancho = bandas.anchoReporte();
        colocar(hRuler, 270, Bandas::kArribaRegla, ancho, Bandas::kAltoRegla);
        for (int i = 0; i < Bandas::kTitulos; ++i)
            colocar(e[std::size_t(i)], Bandas::kMargenIzquierdo, bandas.arribaTitulo(i), ancho, Bandas::kAltoTitulo);
        for (int s = 0; s < kSeccionesFormato; ++s) {
            const int alto = bandas.alto[std::size_t(s)];
            colocar(p[std::size_t(s)], Bandas::kMargenIzquierdo, bandas.arribaSeccion(s), ancho, alto);
            // The layer covers its pane exactly, so an object keeps the same coordinates in either
            // of them.
            m_capas[std::size_t(s)]->setGeometry(p[std::size_t(s)]->geometry());
            colocar(vRuler[std::size_t(s)], 0, bandas.arribaSeccion(s), 255, alto);
            m_documento->secciones[std::size_t(s)][ColumnaSeccion::Height] = QString::number(alto);
        }
        colocar(bv, bandas.izquierdaBarra, bandas.arribaPrimerTitulo, Bandas::kAnchoBarra, bandas.altoBarra());
        bv->raise();
        // 300 twips stay free right of the width bar and under the last title bar. With the
        // starting layout the minimum is 11470 by 4770 twips, which is 765 by 318 pixels.
        const int derecha = bandas.izquierdaBarra + Bandas::kAnchoBarra + 300;
        const int abajo = bandas.arribaTitulo(Bandas::kTitulos - 1) + Bandas::kAltoTitulo + 300 - kArribaLienzo;
        setMinimumSize(Pixeles(derecha), Pixeles(abajo));
        comprobarLimites();
        DibujarReglas();
        // Sent last, when widgets, rulers and document already agree on the new layout.
        Q_EMIT seccionesAcomodadas();
    });
}

void Lienzo::comprobarLimites()
{
    // The bounds are measured past the visible area, not from the canvas's origin: with 15000
    // twips visible, the width warning comes once the bar lies beyond 47767.
    const QSize visible = areaVisible ? areaVisible() : QSize();
    // Each warning shows when its bound is passed, once, and again only
    // after the canvas came back inside it.
    const bool anchoExcedido = bandas.izquierdaBarra - visible.width() > kLimiteLienzo;
    const bool altoExcedido = bandas.arribaTitulo(Bandas::kTitulos - 1) - (kArribaLienzo + visible.height()) + 1220
                              > kLimiteLienzo;
    if (anchoExcedido && !m_avisoAncho)
        MsgBox(QStringLiteral("Se ha exedido a la anchura máxima del diseñador"), Botones::Aceptar, Icono::Critico,
               QStringLiteral("Diseñador"));
    if (altoExcedido && !m_avisoAlto)
        MsgBox(QStringLiteral("Se ha exedido a la altura máxima del diseñador"), Botones::Aceptar, Icono::Critico,
               QStringLiteral("Diseñador"));
    m_avisoAncho = anchoExcedido;
    m_avisoAlto = altoExcedido;
}

void Lienzo::DibujarReglas()
{
    hRuler->fijarLargo(bandas.anchoReporte());
    for (int s = 0; s < kSeccionesFormato; ++s)
        vRuler[std::size_t(s)]->fijarLargo(bandas.alto[std::size_t(s)]);
}

void Lienzo::DesmarcarSecciones()
{
    // "Fin" is left out, since it stands for no section and is not marked.
    for (int s = 0; s < kSeccionesFormato; ++s)
        e[std::size_t(s)]->marcar(false);
}

// Carries the document's active section over to the bars and the handles. A number outside 0 to 6
// leaves every bar unmarked and the handles where they are. The handles end at the corner of the
// active pane, and UbicarBordes() puts them round an object.
void Lienzo::MarcarSeccionActiva()
{
    const int activa = m_documento->SeccionActiva;
    for (int s = 0; s < kSeccionesFormato; ++s) {
        m_documento->secciones[std::size_t(s)][ColumnaSeccion::Height] = QString::number(bandas.alto[std::size_t(s)]);
        e[std::size_t(s)]->marcar(s == activa);
    }
    if (activa < 0 || activa >= kSeccionesFormato)
        return;
    for (QWidget *b : Border) {
        // Only a handle in another section's pane moves over: a new parent
        // hides the handle and takes it out of its pane's stack.
        if (b->parentWidget() != p[std::size_t(activa)]) {
            // Read before the change of parent, which hides the handle; isVisibleTo() tells
            // whether the handle itself was shown even while its pane is not on screen.
            const bool visible = b->isVisibleTo(b->parentWidget());
            b->setParent(p[std::size_t(activa)]);
            b->setVisible(visible);
        }
        b->move(0, 0);
    }
}

// The opposite way to MarcarSeccionActiva(): the first marked bar decides the document's active
// section, or -1 when none is marked. The handles are hidden in either case.
void Lienzo::UbicarSeccionActiva()
{
    int activa = -1;
    for (int s = 0; s < kSeccionesFormato && activa < 0; ++s) {
        if (e[std::size_t(s)]->activo())
            activa = s;
    }
    m_documento->SeccionActiva = activa;
    VerBordes(false);
    if (activa < 0)
        return;
    for (QWidget *b : Border) {
        // The place is kept by hand across the change of parent.
        const QPoint donde = b->pos();
        b->setParent(p[std::size_t(activa)]);
        b->move(donde);
        b->hide();
    }
}

// Gives the lowest number the active section does not use for this name: with 1, 2 and 4 taken,
// the answer is 3. Numbers start at 1, so place 0 of the table stays unused. Without an active
// section nothing counts as taken and the answer is 1.
int Lienzo::IndiceLibre(const QString &nombre) const
{
    std::array<bool, kObjetosPorSeccion + 1> usado{};
    const int activa = m_documento->SeccionActiva;
    if (activa >= 0 && activa < kSeccionesFormato) {
        for (const PanelObjeto *o : objetosDeSeccion(activa)) {
            if (o->nombreArreglo() == nombre)
                usado[std::size_t(o->numero())] = true;
        }
    }
    for (int n = 1; n <= kObjetosPorSeccion; ++n) {
        if (!usado[std::size_t(n)])
            return n;
    }
    // One past the last number means the section is full; agregarObjeto() refuses that number.
    return kObjetosPorSeccion + 1;
}

// Drops the panes of all objects and goes back to the starting layout, leaving the document's
// object records as they are. The handles survive the deletion because their parent is a section's
// pane or layer, not an object.
void Lienzo::Vaciar()
{
    for (auto &tipo : m_objetos) {
        for (auto &seccion : tipo) {
            for (PanelObjeto *&o : seccion) {
                delete o;
                o = nullptr;
            }
        }
    }
    for (QWidget *b : Border) {
        b->setParent(p[0]);
        b->move(0, 0);
        b->hide();
    }
    // AjustarSecciones() only makes bands grow, so without this reset the sizes of the emptied
    // design would carry over to the next one.
    bandas = Bandas{};
    m_objetoEnArrastre = false;
    m_barra = -1;
    m_avisoAncho = m_avisoAlto = false;
    DesmarcarSecciones();
}

// ---------------------------------------------------------------- objects

PanelObjeto *Lienzo::objeto(TipoObjeto tipo, int seccion, int numero) const
{
    if (seccion < 0 || seccion >= kSeccionesFormato || numero < 1 || numero > kObjetosPorSeccion)
        return nullptr;
    return m_objetos[std::size_t(IndiceTipo(tipo))][std::size_t(seccion)][std::size_t(numero)];
}

PanelObjeto *Lienzo::agregarObjeto(TipoObjeto tipo, int seccion, int numero)
{
    if (!TipoEnSeccion(tipo, seccion) || numero < 1 || numero > kObjetosPorSeccion)
        return nullptr;
    // A pane already at this place is deleted first, so a second call for the same object rebuilds
    // it, and pointers to the earlier pane are no longer valid.
    quitarObjeto(tipo, seccion, numero);
    PanelObjeto *o = CrearPanel(*this, {tipo, seccion, numero}, p[std::size_t(seccion)]);
    m_objetos[std::size_t(IndiceTipo(tipo))][std::size_t(seccion)][std::size_t(numero)] = o;
    // The pane takes its look and place from the document's record, which therefore has to be
    // filled in before this call.
    o->aplicar(m_documento->objeto(tipo, seccion, numero));
    o->show();
    return o;
}

void Lienzo::quitarObjeto(TipoObjeto tipo, int seccion, int numero)
{
    if (seccion < 0 || seccion >= kSeccionesFormato || numero < 1 || numero > kObjetosPorSeccion)
        return;
    // A reference to the table's own entry: setting it to null below keeps objetosDeSeccion() from
    // listing a deleted pane.
    PanelObjeto *&o = m_objetos[std::size_t(IndiceTipo(tipo))][std::size_t(seccion)][std::size_t(numero)];
    // An object removed while it is dragged leaves the handles in its
    // section's pane, where the mouse reaches them.
    if (o)
        devolverObjeto(*o);
    delete o;
    o = nullptr;
}

// The order is by type and then by number, not by which object lies in front. The section is not
// checked, so callers have to pass 0 to 6.
QList<PanelObjeto *> Lienzo::objetosDeSeccion(int seccion) const
{
    QList<PanelObjeto *> r;
    for (const auto &tipo : m_objetos) {
        for (PanelObjeto *o : tipo[std::size_t(seccion)]) {
            if (o)
                r << o;
        }
    }
    return r;
}

int Lienzo::cuentaObjetos() const
{
    int n = 0;
    for (int s = 0; s < kSeccionesFormato; ++s)
        n += int(objetosDeSeccion(s).size());
    return n;
}

// ---------------------------------------------------------------- moving objects

void Lienzo::TomarObjeto(PanelObjeto &objeto, Qt::MouseButton boton, int x, int y)
{
    // Only the left button starts a drag, with the handles hidden meanwhile; a press of another
    // button still changes the stacking.
    if (boton == Qt::LeftButton) {
        VerBordes(false);
        m_objetoEnArrastre = true;
        m_arrastreX = x;
        m_arrastreY = y;
    }
    TraerAlFrente(objeto);
}

void Lienzo::MoverObjeto(PanelObjeto &objeto, int x, int y)
{
    if (!m_objetoEnArrastre)
        return;
    // The mouse stays inside the object's band: a point beyond its edges
    // counts as on them.
    Geometria g = objeto.geometria();
    const int ancho = bandas.anchoReporte(), alto = bandas.alto[std::size_t(objeto.seccion())];
    // x and y count from the object's own corner, so they are moved to the band, limited there and
    // moved back. An object at 1000 taken 200 inside, with the pointer at 500, goes to 1000 + 500
    // - 200 = 1300. In a band 1200 wide the pointer counts as at 1200, x becomes 200 and the
    // object stays at 1000.
    x = std::clamp(g.izquierda + x, 0, std::max(ancho, 0)) - g.izquierda;
    y = std::clamp(g.arriba + y, 0, std::max(alto, 0)) - g.arriba;
    g.izquierda += x - m_arrastreX;
    g.arriba += y - m_arrastreY;
    // Lifting comes before placing, and the handles come last because they follow the object into
    // whatever parent it has by then.
    levantarObjeto(objeto, &objeto);
    objeto.fijarGeometria(g);
    UbicarBordes(objeto);
}

// Called at every move of a drag, but once the object is in its layer the parent test ends the
// call. devolverObjeto() is the other half and has to follow before the object counts as part of
// its pane again.
void Lienzo::levantarObjeto(PanelObjeto &objeto, QWidget *agarre)
{
    QWidget *seccion = p[std::size_t(objeto.seccion())];
    // Only the object in front of its section looks the same above it: a
    // shape frame, or a picture sent behind, stays in its section's pane.
    // So does a pane lifted already.
    if (objeto.parentWidget() != seccion || !alFrente(objeto))
        return;
    pasarDeCapa(objeto, seccion, m_capas[std::size_t(objeto.seccion())]);
    // The new parent hid the part the press holds, and the hiding took its
    // hold of the mouse.
    if (agarre && QGuiApplication::mouseButtons() != Qt::NoButton)
        agarre->grabMouse();
}

void Lienzo::devolverObjeto(PanelObjeto &objeto)
{
    QWidget *capa = m_capas[std::size_t(objeto.seccion())];
    if (objeto.parentWidget() != capa)
        return;
    // Only a hold by this object or by one of the handles is let go; a grab held by another widget
    // is left alone.
    if (QWidget *agarre = QWidget::mouseGrabber();
        agarre && (agarre == &objeto || std::find(Border.begin(), Border.end(), agarre) != Border.end()))
        agarre->releaseMouse();
    pasarDeCapa(objeto, capa, p[std::size_t(objeto.seccion())]);
}

// Qt lists the children of a widget from the lowest to the highest, so the walk goes backwards,
// skips the handles and lets the first other child decide.
bool Lienzo::alFrente(const PanelObjeto &objeto) const
{
    const QObjectList &hijos = objeto.parentWidget()->children();
    for (auto it = hijos.crbegin(); it != hijos.crend(); ++it) {
        if (std::find(Border.begin(), Border.end(), *it) == Border.end())
            return *it == &objeto;
    }
    return false;
}

void Lienzo::pasarDeCapa(PanelObjeto &objeto, QWidget *desde, QWidget *hacia)
{
    // The flag stays on through the whole change of parents, which hides and shows the object and
    // its handles. The object goes first and the handles after it, since each newcomer lands on
    // top of the new parent's children.
    m_cambiandoDeCapa = true;
    objeto.setParent(hacia);
    objeto.show();
    // Above it, as they stood, shown or not.
    for (QWidget *b : Border) {
        if (b->parentWidget() == desde) {
            const bool visible = b->isVisibleTo(desde);
            b->setParent(hacia);
            b->setVisible(visible);
        }
    }
    m_cambiandoDeCapa = false;
}

void Lienzo::SoltarObjeto(PanelObjeto &objeto)
{
    // The object returns to its pane before anything else, so that the handles shown next are
    // raised and placed beside it there.
    devolverObjeto(objeto);
    VerBordes(true);
    m_objetoEnArrastre = false;
    objeto.fijarGeometria(
        SoltarDentro(objeto.geometria(), bandas.anchoReporte(), bandas.alto[std::size_t(objeto.seccion())]));
    UbicarBordes(objeto);
    // An object taller than its band sits at its top: the band grows to it.
    AcomodarSecciones();
}

void Lienzo::TraerAlFrente(PanelObjeto &objeto)
{
    // Objects whose array name begins with "s" sink to the bottom of their pane and the others
    // rise to the top. Rising puts an object over the handles as well, so these are raised again
    // afterwards.
    if (objeto.nombreArreglo().startsWith(QLatin1Char('s')))
        objeto.lower();
    else
        objeto.raise();
    for (QWidget *b : Border)
        b->raise();
}

void Lienzo::VerBordes(bool visible)
{
    for (QWidget *b : Border)
        b->setVisible(visible);
    // Raised in turn they end above everything of their pane, Border(8) on
    // top; when they stand so already, raising them again would only move
    // them in the pane's list and repaint them.
    if (bordesAlFrente())
        return;
    for (QWidget *b : Border)
        b->raise();
}

// True when the last eight children of the first handle's parent are the handles in their own
// order. A handle standing in another parent breaks the match, and the answer is then false.
bool Lienzo::bordesAlFrente() const
{
    const QWidget *padre = Border[0]->parentWidget();
    if (!padre)
        return false;
    const QObjectList &hijos = padre->children();
    const qsizetype primero = hijos.size() - qsizetype(Border.size());
    if (primero < 0)
        return false;
    for (std::size_t b = 0; b < Border.size(); ++b) {
        if (hijos.at(primero + qsizetype(b)) != Border[b])
            return false;
    }
    return true;
}

// Centres the handles on the corners and the middles of the sides. For an object at 1000, 500
// measuring 2000 by 300, the first goes to 965, 465 and the fifth, at the opposite corner, to
// 2965, 765.
void Lienzo::UbicarBordes(const PanelObjeto &objeto)
{
    const Geometria &g = objeto.geometria();
    const int w = kLadoBorde, h = kLadoBorde;
    const std::array<QPoint, 8> lugares{
        QPoint(g.izquierda - w / 2, g.arriba - h / 2),
        QPoint(g.izquierda - w / 2 + g.ancho / 2, g.arriba - h / 2),
        QPoint(g.izquierda + g.ancho - w / 2, g.arriba - h / 2),
        QPoint(g.izquierda + g.ancho - w / 2, g.arriba - h / 2 + g.alto / 2),
        QPoint(g.izquierda + g.ancho - w / 2, g.arriba + g.alto - h / 2),
        QPoint(g.izquierda - w / 2 + g.ancho / 2, g.arriba + g.alto - h / 2),
        QPoint(g.izquierda - w / 2, g.arriba + g.alto - h / 2),
        QPoint(g.izquierda - w / 2, g.arriba - h / 2 + g.alto / 2),
    };
    for (std::size_t b = 0; b < 8; ++b) {
        QWidget *borde = Border[b];
        if (borde->parentWidget() != objeto.parentWidget()) {
            const bool visible = borde->isVisibleTo(borde->parentWidget());
            borde->setParent(objeto.parentWidget());
            borde->setVisible(visible);
        }
        borde->move(Pixeles(lugares[b].x()), Pixeles(lugares[b].y()));
    }
}

// ---------------------------------------------------------------- dragging bars

void Lienzo::TomarTitulo(int i, int agarreX, int agarreY)
{
    // No band lies above the first bar.
    if (i <= 0 || i >= Bandas::kTitulos)
        return;
    // Dragging a bar resizes the section above it, so that one becomes active, and it is set
    // before the signal so that receivers already find it in the document.
    m_documento->SeccionActiva = i - 1;
    Q_EMIT seccionElegida(i - 1);
    m_barra = i;
    m_agarreX = agarreX;
    m_agarreY = agarreY;
}

void Lienzo::TomarBarra(int agarreX, int agarreY)
{
    // m_barra holds 1 to 7 for a title bar, kTitulos (8) for the width bar and -1 when no bar is
    // held.
    m_barra = Bandas::kTitulos;
    m_agarreX = agarreX;
    m_agarreY = agarreY;
}

void Lienzo::MoverArrastre(const QPoint &punto)
{
    if (m_barra < 0)
        return;
    const QWidget *barra = m_barra < Bandas::kTitulos ? static_cast<QWidget *>(e[std::size_t(m_barra)]) : bv;
    // Taking off the press offset keeps the pointer on the same spot of the outline as it had on
    // the bar. The bar itself stays in place until the drop.
    m_fantasma->setGeometry(QRect(punto - QPoint(Pixeles(m_agarreX), Pixeles(m_agarreY)), barra->size()));
    m_fantasma->show();
    m_fantasma->raise();
}

void Lienzo::SoltarArrastre(const QPoint &punto)
{
    m_fantasma->hide();
    if (m_barra < 0)
        return;
    // A release outside the canvas gives up the drag and leaves the bands as they were.
    if (!rect().contains(punto)) {
        m_barra = -1;
        return;
    }
    QWidget *debajo = childAt(punto);
    if (!debajo) {
        // Only y gets the 720 twips back, because the background rules work on the window's scale,
        // which differs from the canvas's in height alone.
        SoltarSobre(nullptr, Twips(punto.x()), Twips(punto.y()) + kArribaLienzo);
        return;
    }
    if (qobject_cast<TituloSeccion *>(debajo) || qobject_cast<PanelSeccion *>(debajo)) {
        // On a title bar or a pane the rules expect the point from that widget's own corner.
        const QPoint dentro = debajo->mapFrom(this, punto);
        SoltarSobre(debajo, Twips(dentro.x()), Twips(dentro.y()));
        return;
    }
    // On a ruler, an object, the width bar itself: nothing changes.
    m_barra = -1;
}

void Lienzo::SoltarSobre(QWidget *destino, int x, int y)
{
    // The held bar is noted and let go before any work, so one press gives at most one drop.
    const int barra = m_barra;
    m_barra = -1;
    if (barra < 0)
        return;
    auto *titulo = qobject_cast<TituloSeccion *>(destino);
    auto *panel = qobject_cast<PanelSeccion *>(destino);
    if (destino && !titulo && !panel)
        return;
    if (barra < Bandas::kTitulos) {
        if (titulo)
            SoltarTituloEnTitulo(bandas, barra, titulo->indice());
        else if (panel)
            SoltarTituloEnSeccion(bandas, barra, panel->seccion(), y, m_agarreY);
        else
            SoltarTituloEnFondo(bandas, barra, y, m_agarreY);
    } else {
        if (destino)
            SoltarBarraEnBanda(bandas, x);
        else
            SoltarBarraEnFondo(bandas, x, m_agarreX);
    }
    // The restack also corrects a drop that leaves a band too low: a height of 100 over an object
    // ending at 400 goes back up to 435.
    AcomodarSecciones();
}

void Lienzo::mousePressEvent(QMouseEvent *evento)
{
    // Presses on bars, panes and rulers are accepted by those widgets, so what arrives here from
    // the free background chooses the report.
    evento->accept();
    Q_EMIT reporteElegido();
}
