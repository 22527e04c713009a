#include "panelesdiseno.h"

#include "accionesobjetos.h"
#include "bordes.h"
#include "dibujoobjetos.h"
#include "imagenobjeto.h"

#include "designer/lienzo/escala.h"
#include "designer/lienzo/lienzo.h"

#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/texto.h"
#include "platform/error.h"
#include "platform/ui/interfazusuario.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// A one-pixel pen, as every outline and line of the designer is drawn.
QPen pluma(const PlumaObjeto &p)
{
    // Square ends: a line covers its first and last pixels.
    return QPen(p.color, 1, p.estilo, Qt::SquareCap);
}

// The outline of a drawing's extent on its outermost pixels, with the
// painter already on it.
void contornoPanel(QPainter &pintor, const QSize &tamano, const PlumaObjeto &p)
{
    pintor.setPen(pluma(p));
    pintor.setBrush(Qt::NoBrush);
    pintor.drawRect(QRect(0, 0, tamano.width() - 1, tamano.height() - 1));
}

// One object of its kind for the whole application, deleted as the
// application goes rather than after it.
template<typename T>
T &DeLaAplicacion()
{
    static T *objeto = nullptr;
    if (!objeto) {
        objeto = new T;
        qAddPostRoutine([] {
            delete objeto;
            objeto = nullptr;
        });
    }
    return *objeto;
}

// The image the panes' drawings are painted on, as large as the largest
// drawing yet.
QImage &imagenComun(const QSize &tamano)
{
    QImage &imagen = DeLaAplicacion<QImage>();
    if (imagen.width() < tamano.width() || imagen.height() < tamano.height())
        imagen = QImage(tamano.expandedTo(imagen.size()), QImage::Format_ARGB32_Premultiplied);
    return imagen;
}

bool esSi(const QString &texto)
{
    return texto == QLatin1String("Si");
}

// The record's font, what it leaves unsaid taken from the font the pane
// inherits. The last one made is kept: a format's texts mostly share one
// font, and each made anew cost a tenth of a text pane's making.
QFont LetraDeRegistro(const QString &familia, double puntos, bool negrita, bool cursiva, const QFont &heredada)
{
    struct Hecha
    {
        QString familia;
        double puntos = 0;
        bool negrita = false, cursiva = false;
        QFont heredada, letra;
    };
    Hecha &u = DeLaAplicacion<Hecha>();
    if (u.familia == familia && u.puntos == puntos && u.negrita == negrita && u.cursiva == cursiva
        && u.heredada == heredada && u.heredada.resolveMask() == heredada.resolveMask() && !u.familia.isNull())
        return u.letra;
    QFont letra(familia);
    letra.setPointSizeF(puntos);
    letra.setBold(negrita);
    letra.setItalic(cursiva);
    u = {familia, puntos, negrita, cursiva, heredada, letra.resolve(heredada)};
    return u.letra;
}

} // namespace

// ---------------------------------------------------------------- every kind

PanelDiseno::PanelDiseno(Lienzo &lienzo, const DatosPanel &datos, QWidget *padre)
    : PanelObjeto(lienzo, datos, padre)
{}

const FilaFormato &PanelDiseno::registro() const
{
    if (m_registroFuente)
        return *m_registroFuente;
    return std::as_const(lienzo().documento()).objeto(tipo(), seccion(), numero());
}

void PanelDiseno::aplicar(const FilaFormato &fila)
{
    PanelObjeto::aplicar(fila);
    tomarAtributos(fila);
    // The outline drawing is owed: made as it stands now when first needed.
    m_registroDibujo = registro();
    m_tamanoDibujo = size();
    m_dibujoPendiente = true;
    m_pendientePintado = false;
    m_dibujoVigente = true;
    update();
    ColocarControl();
}

void PanelDiseno::asegurarDibujo() const
{
    if (!m_dibujoPendiente)
        return;
    auto &yo = const_cast<PanelDiseno &>(*this);
    yo.m_registroFuente = &m_registroDibujo;
    yo.DibujarContorno();
    yo.m_registroFuente = nullptr;
    yo.m_dibujoVigente = true;
}

void PanelDiseno::MostrarContorno()
{
    if (m_dibujoVigente && m_tamanoDibujo == size() && m_registroDibujo == registro())
        return;
    dibujarContornoVigente();
}

void PanelDiseno::dibujarContornoVigente()
{
    DibujarContorno();
    m_registroDibujo = registro();
    m_tamanoDibujo = size();
    m_dibujoVigente = true;
}

void PanelDiseno::pintarDibujoPendiente(QPainter &pintor)
{
    m_registroFuente = &m_registroDibujo;
    m_pintorDirecto = &pintor;
    DibujarContorno();
    m_pintorDirecto = nullptr;
    m_registroFuente = nullptr;
    m_pendientePintado = true;
}

PanelDiseno::Dibujo::Dibujo(PanelDiseno &panel)
    : m_panel(panel)
    , m_tamano((panel.m_registroFuente ? panel.m_tamanoDibujo : panel.size()).expandedTo(QSize(1, 1)))
    , m_directo(panel.m_pintorDirecto)
{
    if (m_directo) {
        // Over the pane's back colour, within the drawing's extent as an
        // image of it would be; the owed drawing stays owed.
        m_directo->save();
        m_directo->setClipRect(QRect(QPoint(0, 0), m_tamano), Qt::IntersectClip);
        return;
    }
    // A drawing made now replaces the one owed.
    panel.m_dibujoPendiente = false;
    panel.m_dibujoVigente = false;
    QImage &imagen = imagenComun(m_tamano);
    // Cleared as a new image filled with the colour would be.
    const QRgb fondo = qPremultiply((panel.m_fondo.isValid() ? panel.m_fondo : QColor(Qt::transparent)).rgba());
    for (int y = 0; y < m_tamano.height(); ++y) {
        auto *fila = reinterpret_cast<QRgb *>(imagen.scanLine(y));
        std::fill(fila, fila + m_tamano.width(), fondo);
    }
    m_pintor.begin(&imagen);
}

PanelDiseno::Dibujo::~Dibujo()
{
    if (m_directo) {
        m_directo->restore();
        return;
    }
    m_pintor.end();
    m_panel.m_dibujo = imagenComun(m_tamano).copy(QRect(QPoint(0, 0), m_tamano));
    m_panel.repintarSiCambia();
}

void PanelDiseno::fijarFondo(const QColor &fondo)
{
    // Not marked opaque although a solid colour covers the pane: Qt then
    // works out, at every step of a drag, what each of the overlapping
    // objects hides, which made a move twenty times slower on a full format.
    m_fondo = fondo;
}

void PanelDiseno::fijarBordePropio(bool propio)
{
    m_bordePropio = propio;
    repintarSiCambia();
}

void PanelDiseno::repintarSiCambia()
{
    // The drawing owed is what the pane shows already (mostly made while
    // it is painted): making it asks for no second paint.
    if (!m_registroFuente)
        update();
}

void PanelDiseno::dibujar(QPainter &pintor)
{
    if (m_fondo.isValid())
        pintor.fillRect(rect(), m_fondo);
    // Most of a large format's panes are painted once when it opens: their
    // first paint draws straight onto the pane, and the drawing is kept
    // from the next paint on.
    if (m_dibujoPendiente && !m_pendientePintado) {
        pintarDibujoPendiente(pintor);
    } else {
        asegurarDibujo();
        pintor.drawImage(0, 0, m_dibujo);
    }
    if (m_bordePropio) {
        pintor.setPen(QPen(Qt::black, 1));
        pintor.setBrush(Qt::NoBrush);
        pintor.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PanelDiseno::paintEvent(QPaintEvent *evento)
{
    PanelObjeto::paintEvent(evento);
    // A painter of its own, as the control's own widget had.
    if (const ControlPanel *c = control()) {
        QPainter pintor(this);
        c->pintarEnPanel(pintor);
    }
}

void PanelDiseno::mousePressEvent(QMouseEvent *evento)
{
    m_presionado = true;
    m_presion = evento->position().toPoint();
    PanelObjeto::mousePressEvent(evento);
}

void PanelDiseno::mouseReleaseEvent(QMouseEvent *evento)
{
    const bool clic = m_presionado;
    m_presionado = false;
    PanelObjeto::mouseReleaseEvent(evento);
    // The click selected it; images on their free part and shapes then go
    // behind the other objects of the section, so those stay reachable.
    if (clic && alFondoConClic(m_presion)) {
        lower();
        for (QWidget *b : lienzo().Border)
            if (b->parentWidget() == parentWidget())
                b->raise();
    }
}

void PanelDiseno::mouseDoubleClickEvent(QMouseEvent *evento)
{
    evento->accept();
    PulsarBotonPropiedad(VentanaDe(this), filaDobleClic(evento->position().toPoint()), 3);
}

// ---------------------------------------------------------------- labels, data fields, functions

void PanelTexto::tomarAtributos(const FilaFormato &fila)
{
    fijarFondo(ColorDeRegistro(fila[12]));
    m_colorTexto = ColorDeRegistro(fila[columnaColorTexto()]);
    const int c = columnaFuente();
    const double puntos = ValorNumerico(fila[c + 3]);
    m_letra = LetraDeRegistro(fila[c].isEmpty() ? QStringLiteral("Arial") : fila[c], puntos > 0 ? puntos : 8,
                              esSi(fila[c + 1]), esSi(fila[c + 2]), font());
}

void PanelTexto::DibujarTexto(bool contorno)
{
    const FilaFormato &f = registro();
    Dibujo dibujo(*this);
    const QString t = texto();
    const QFontMetrics medidas(m_letra, this);
    // The drawing's width is the pane's, or the one an owed drawing was due
    // at.
    m_izquierdaTexto = PosicionTexto(Twips(dibujo.width()), Twips(medidas.horizontalAdvance(t)),
                                     int(ValorNumerico(f[3])));
    // One painter for the text and the outline.
    QPainter &pintor = dibujo.pintor();
    pintor.setFont(m_letra);
    pintor.setPen(m_colorTexto);
    pintor.drawText(QPoint(Pixeles(m_izquierdaTexto), medidas.ascent()), t);
    fijarBordePropio(!contorno);
    if (!contorno)
        return;
    contornoPanel(pintor, dibujo.size(), PlumaDeCodigo(CodigoInicial(f[15]), ColorDeRegistro(f[14]), estiloSinBorde()));
}

QString PanelEtiqueta::texto() const
{
    return registro()[16];
}

int PanelEtiqueta::filaDobleClic(const QPoint &) const
{
    return registro()[16].contains(QLatin1String("Etiqueta")) ? 16 : 20;
}

QString PanelDato::texto() const
{
    return registro()[24];
}

int PanelDato::filaDobleClic(const QPoint &) const
{
    return registro()[24] == QLatin1String("No Enlazado") ? 21 : 19;
}

QString PanelFuncion::texto() const
{
    const FilaFormato &f = registro();
    return PalabraFuncion(f[26]) + QLatin1Char('(') + f[24] + QLatin1Char(')');
}

// ---------------------------------------------------------------- controls inside a pane

void ControlPanel::setGeometry(const QRect &lugar)
{
    if (lugar == m_lugar)
        return;
    m_panel.update(m_lugar);
    m_lugar = lugar;
    m_panel.update(m_lugar);
}

void ControlPanel::pintarEnPanel(QPainter &pintor) const
{
    if (m_lugar.isEmpty())
        return;
    pintor.setClipRect(m_lugar);
    pintor.translate(m_lugar.topLeft());
    pintar(pintor);
}

// ---------------------------------------------------------------- images

void ControlImagen::fijarImagen(const QImage &imagen, bool estirar)
{
    m_imagen = imagen;
    m_estirar = estirar;
    update();
}

void ControlImagen::pintar(QPainter &pintor) const
{
    if (m_imagen.isNull())
        return;
    if (m_estirar)
        pintor.drawImage(rect(), m_imagen);
    else
        pintor.drawImage(0, 0, m_imagen);
}

PanelImagen::PanelImagen(Lienzo &lienzo, const DatosPanel &datos, QWidget *padre)
    : PanelDiseno(lienzo, datos, padre)
    , Imagen(std::make_unique<ControlImagen>(*this))
{}

void PanelImagen::tomarAtributos(const FilaFormato &fila)
{
    fijarFondo(ColorDeRegistro(fila[9]));
}

void PanelImagen::DibujarBordeImagen()
{
    const FilaFormato &f = registro();
    Dibujo dibujo(*this);
    contornoPanel(dibujo.pintor(), dibujo.size(),
                  PlumaDeCodigo(CodigoInicial(f[12]), ColorDeRegistro(f[11]), Qt::DotLine));
}

void PanelImagen::ColocarImagen()
{
    Imagen->setGeometry(rect());
    const FilaFormato &f = registro();
    const LecturaImagen lectura = LeerImagenObjeto(entorno().carpetas.Imagenes, f[13]);
    Imagen->fijarImagen(lectura.imagen, false);
    if (lectura.resultado != LecturaImagen::Resultado::Rechazada)
        m_rechazada.clear();
    switch (lectura.resultado) {
    case LecturaImagen::Resultado::Rechazada:
        if (m_rechazada != f[13])
            MsgBox(lectura.mensaje, Botones::Aceptar, Icono::Exclamacion);
        m_rechazada = f[13];
        return;
    case LecturaImagen::Resultado::Danada:
        MostrarError(ErrorVeltrano(lectura.mensaje));
        lienzo().documento().objeto(tipo(), seccion(), numero())[13] = QStringLiteral("(Ninguna)");
        return;
    case LecturaImagen::Resultado::Ninguna:
        return;
    case LecturaImagen::Resultado::Leida:
        break;
    }
    // "2 - SizeZoom" shows as clipped.
    if (int(ValorNumerico(f[15])) == 1) {
        Imagen->fijarImagen(lectura.imagen, true);
        return;
    }
    const QSize s = lectura.imagen.size();
    const QPoint donde = PosicionImagen(width(), height(), s.width(), s.height(), int(ValorNumerico(f[14])));
    Imagen->setGeometry(QRect(donde, s));
}

bool PanelImagen::sobreImagen(const QPoint &punto) const
{
    return !Imagen->imagen().isNull() && Imagen->isVisible() && Imagen->geometry().contains(punto);
}

int PanelImagen::filaDobleClic(const QPoint &punto) const
{
    return sobreImagen(punto) ? 13 : 9;
}

// ---------------------------------------------------------------- shapes

void ControlShape::pintar(QPainter &pintor) const
{
    const QRect caja = CajaFigura(size(), figura);
    if (borde > 0) {
        pintor.setPen(pluma(PlumaDeCodigo(borde, colorBorde, Qt::SolidLine)));
    } else {
        pintor.setPen(Qt::NoPen);
    }
    pintor.setBrush(relleno ? QBrush(colorRelleno) : QBrush(Qt::NoBrush));
    // With an outline the figure's last pixels carry it; without, the fill
    // reaches the box's edges.
    const QRect r = borde > 0 ? caja.adjusted(0, 0, -1, -1) : caja;
    const double radio = std::min(caja.width(), caja.height()) / 6.0;
    switch (figura) {
    case 2:
    case 3:
        pintor.drawEllipse(r);
        break;
    case 4:
    case 5:
        pintor.drawRoundedRect(r, radio, radio);
        break;
    default:
        pintor.drawRect(r);
        break;
    }
}

PanelShape::PanelShape(Lienzo &lienzo, const DatosPanel &datos, QWidget *padre)
    : PanelDiseno(lienzo, datos, padre)
    , Shape(std::make_unique<ControlShape>(*this))
{}

void PanelShape::DibujarBordeShape()
{
    Dibujo dibujo(*this);
    contornoPanel(dibujo.pintor(), dibujo.size(), PlumaDeCodigo(0, {}, Qt::DotLine));
}

void PanelShape::ColocarShape()
{
    const FilaFormato &f = registro();
    Shape->setGeometry(rect());
    Shape->colorRelleno = ColorDeRegistro(f[9]);
    Shape->relleno = int(ValorNumerico(f[10])) == 1;
    Shape->colorBorde = ColorDeRegistro(f[11]);
    Shape->borde = int(ValorNumerico(f[12]));
    Shape->figura = int(ValorNumerico(f[13]));
    Shape->update();
}

// ---------------------------------------------------------------- lines

PanelLinea::PanelLinea(Lienzo &lienzo, const DatosPanel &datos, QWidget *padre)
    : PanelDiseno(lienzo, datos, padre)
{
    setCursor(Qt::SizeAllCursor);
}

void PanelLinea::DibujarLinea()
{
    const FilaFormato &f = registro();
    Dibujo dibujo(*this);
    QPainter &pintor = dibujo.pintor();
    pintor.setPen(pluma(PlumaDeCodigo(CodigoInicial(f[10]), ColorDeRegistro(f[9]), Qt::DotLine)));
    const int W = dibujo.width(), H = dibujo.height();
    const bool descendente = CodigoInicial(f[11]) == 0;
    const QPoint desde(descendente ? 0 : W - 1, 0), hasta(descendente ? W - 1 : 0, H - 1);
    pintor.drawLine(desde, hasta);
}

// ---------------------------------------------------------------- the creators

namespace {

template<typename Panel>
void registrar(TipoObjeto tipo)
{
    CreadoresPanel().insert(LetraTipo(tipo), [](Lienzo &l, const DatosPanel &d, QWidget *padre) -> PanelObjeto * {
        // The canvas's handles resize the objects once there is one.
        BordesObjeto::De(l);
        return new Panel(l, d, padre);
    });
}

} // namespace

void RegistrarPanelesDiseno()
{
    registrar<PanelEtiqueta>(TipoObjeto::Etiqueta);
    registrar<PanelDato>(TipoObjeto::Dato);
    registrar<PanelImagen>(TipoObjeto::Imagen);
    registrar<PanelShape>(TipoObjeto::Shape);
    registrar<PanelLinea>(TipoObjeto::Linea);
    registrar<PanelFuncion>(TipoObjeto::Funcion);
}
