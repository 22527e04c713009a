/*
 * A table view over its own ModeloRejilla, with the fixed cells left to two headers and the corner
 * button. Callers speak grid coordinates, and the methods add or subtract filasFijas() and
 * columnasFijas() to go between these and Qt's indexes. Settings are written to the model first,
 * then applied to the header sections, or noted for later while a batch opened by iniciarCambios()
 * lasts. When bound, the rows come from a LecturaRejilla in batches, and a CuentaRejilla may count
 * them apart: m_cuenta is the current count, m_cuentasViejas holds those no longer wanted.
 */
#include "rejilla.h"

#include "cuentarejilla.h"
#include "delegadorejilla.h"
#include "encabezadocolumnas.h"
#include "encabezadofilas.h"
#include "estilobarras.h"
#include "pintorcelda.h"
#include "platform/error.h"
#include "platform/ui/interfazusuario.h"
#include "platform/ui/trabajolargo.h"
#include "serviciosrejilla.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include <utility>

namespace {

// The fonts the layouts name are those of the system they were drawn on; here
// they are matched by metric-compatible or plain sans-serif faces.
void sustituirFuentes()
{
    // A static set by a lambda runs its body once per process, when the first grid is made, so
    // later grids do not register the substitutions again.
    static const bool hecho = [] {
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
        QFont::insertSubstitutions(QStringLiteral("Small Fonts"),
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
        QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"),
                                   {QStringLiteral("Comic Neue"), QStringLiteral("Liberation Sans")});
        return true;
    }();
    Q_UNUSED(hecho);
}

} // namespace

// ---------------------------------------------------------------- Rejilla

Rejilla::Rejilla(QWidget *padre)
    : QTableView(padre)
{
    sustituirFuentes();
    m_modelo = new ModeloRejilla(this);
    m_encabezado = new EncabezadoColumnas(this);
    m_numeros = new EncabezadoFilas(this);
    // Both headers are replaced before setModel(), which hands the model to the headers the view
    // has at that moment.
    setHorizontalHeader(m_encabezado);
    setVerticalHeader(m_numeros);
    setModel(m_modelo);
    m_delegado = new DelegadoRejilla(this);
    setItemDelegate(m_delegado);
    setShowGrid(false); // the cells draw their own lines
    setWordWrap(false);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setCornerButtonEnabled(false);
    // A grid's bar is as tall as its window: painted whole, each paint of
    // the first screen would wait on the raster engine's thread pool.
    verticalScrollBar()->setStyle(EstiloBarrasEnBandas());
    horizontalScrollBar()->setStyle(EstiloBarrasEnBandas());

    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    setFont(f);
    // altoPredeterminadoPx() measures the model's font, not the widget's, so both are given the
    // same one, here and in fijarFuenteGeneral().
    m_modelo->fuente = f;
    m_modelo->fondoFijo = palette().color(QPalette::Button);
    m_colorSeleccion = palette().color(QPalette::Highlight);
    m_colorTextoSeleccion = palette().color(QPalette::HighlightedText);
    // The empty area beyond the last row and column.
    QPalette paleta = viewport()->palette();
    paleta.setColor(QPalette::Base, QColor(128, 128, 128));
    viewport()->setPalette(paleta);

    // Mouse tracking makes Qt report moves with no button held, which anotarRaton() needs to keep
    // the cell under the pointer current.
    viewport()->setMouseTracking(true);
    viewport()->installEventFilter(this);
    m_encabezado->viewport()->setMouseTracking(true);
    m_encabezado->viewport()->installEventFilter(this);
    m_numeros->viewport()->setMouseTracking(true);
    m_numeros->viewport()->installEventFilter(this);
    // Qt offers no access to the corner button, so it is looked for among the direct children by
    // class name. The filter lets eventFilter() paint it and follow the mouse over it.
    for (QAbstractButton *b : findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly)) {
        if (QByteArray(b->metaObject()->className()) == "QTableCornerButton") {
            m_esquina = b;
            b->installEventFilter(this);
            b->setMouseTracking(true);
        }
    }

    connect(m_encabezado, &QHeaderView::sectionResized, this, [this](int seccion, int, int nuevo) {
        // Only a width the user dragged counts: not the grid's own settings,
        // nor the last column stretched to the grid's width.
        if (m_ajustando)
            return;
        // The stretched section is the last one still visible, so the loop steps back over hidden
        // ones: with five columns and the fifth hidden, a resize of the fourth is not taken as the
        // user's.
        if (m_encabezado->stretchLastSection()) {
            int ultima = m_encabezado->count() - 1;
            while (ultima > 0 && m_encabezado->isSectionHidden(m_encabezado->logicalIndex(ultima)))
                --ultima;
            if (m_encabezado->visualIndex(seccion) == ultima)
                return;
        }
        // Sections count from the first scrollable column: with one fixed column, section 0 is
        // grid column 1. The new width is stored in twips, as the ones set by code are.
        const int c = seccion + columnasFijas();
        if (c < columnas()) {
            m_modelo->columnaEditable(c).ancho = PixelesATwips(nuevo);
            Q_EMIT columnaRedimensionada(c);
        }
    });
    // A reset makes the headers build their sections anew, so the widths, heights and hidden
    // states kept in the model have to be applied again.
    connect(m_modelo, &QAbstractItemModel::modelReset, this, [this] {
        aplicarColumnas();
        aplicarAltos();
        aplicarFilasFijas();
    });
    // The signal numbers columns as the view does, hence the shift back to grid columns before
    // each new section takes its stored width and hidden state.
    connect(m_modelo, &QAbstractItemModel::columnsInserted, this, [this](const QModelIndex &, int a, int b) {
        for (int c = a; c <= b; ++c)
            aplicarColumna(c + columnasFijas());
    });
    // The model was set before the reset handler was connected, so the first heights and header
    // visibility are applied by hand.
    aplicarAltos();
    aplicarFilasFijas();
}

Rejilla::~Rejilla()
{
    // No count's task may outlive the grid it posts its answer to.
    olvidarCuenta();
    // olvidarCuenta() has just moved a count still running into this list, so the one loop waits
    // for that one too.
    for (const auto &c : m_cuentasViejas)
        c->esperar();
}

// ---------------------------------------------------------------- shape

int Rejilla::filas() const
{
    return m_modelo->filas();
}
int Rejilla::columnas() const
{
    return m_modelo->columnas();
}
int Rejilla::filasFijas() const
{
    return m_modelo->filasFijas();
}
int Rejilla::columnasFijas() const
{
    return m_modelo->columnasFijas();
}

void Rejilla::fijarFilas(int n)
{
    // Cell lists and heading rows are kept by row number, so they are dropped, along with the
    // headings' spans, before the number of rows changes.
    olvidarListas();
    m_modelo->fijarFilas(n);
    aplicarFilasFijas();
}

void Rejilla::fijarColumnas(int n)
{
    m_modelo->fijarColumnas(n);
    aplicarFilasFijas();
}

void Rejilla::fijarFilasFijas(int n)
{
    m_modelo->fijarFilasFijas(n);
}

void Rejilla::fijarColumnasFijas(int n)
{
    m_modelo->fijarColumnasFijas(n);
}

// Turns a grid cell into the view's index: with one fixed row and one fixed column, cell (3, 2) is
// index (2, 1). A cell out of the grid throws in revisar(); a fixed cell, which has no index,
// throws 30009.
QModelIndex Rejilla::indiceVista(int fila, int columna) const
{
    m_modelo->revisar(fila, columna);
    if (fila < filasFijas() || columna < columnasFijas())
        throw ErrorVeltrano(QStringLiteral("La celda (%1, %2) es fija").arg(fila).arg(columna), 30009);
    return m_modelo->index(fila - filasFijas(), columna - columnasFijas());
}

// Opens a batch; batches nest. Until the outermost one closes, aplicarColumna() and
// aplicarFilasFijas() only note what was asked of them and the model gathers its cell changes.
// Each call needs its own terminarCambios().
void Rejilla::iniciarCambios()
{
    ++m_cambios;
    m_modelo->retenerAvisos();
}

void Rejilla::terminarCambios()
{
    // A close without an open batch does nothing, so it cannot let go a hold of the model that
    // this grid never took.
    if (m_cambios == 0)
        return;
    // An inner close gives back the model's hold taken at its own level; the noted columns wait
    // for the outermost close.
    if (--m_cambios > 0) {
        m_modelo->soltarAvisos();
        return;
    }
    // m_cambios is 0 by now, so the calls below do their work instead of noting it again. Columns
    // that were noted but have since gone from the grid are passed over.
    const std::vector<bool> columnasPendientes = std::exchange(m_columnasPendientes, {});
    for (int c = 0; c < int(columnasPendientes.size()) && c < columnas(); ++c)
        if (columnasPendientes[size_t(c)])
            aplicarColumna(c);
    if (std::exchange(m_filasFijasPendientes, false))
        aplicarFilasFijas();
    // The last hold is let go after the geometry is applied, so the views hear of the changed
    // cells with widths and visibility already in place.
    m_modelo->soltarAvisos();
}

// Brings the headers, the corner and the room around the viewport in line with the fixed rows and
// columns. Fixed cells have no sections of their own, so any change to their size, look or
// visibility ends up here.
void Rejilla::aplicarFilasFijas()
{
    if (m_cambios > 0) {
        m_filasFijasPendientes = true;
        return;
    }
    m_encabezado->setVisible(filasFijas() > 0);
    // Column 0 is looked at only when some column is fixed. Hiding it hides the whole vertical
    // header.
    m_numeros->setVisible(columnasFijas() > 0 && !m_modelo->columna(0).oculta);
    m_encabezado->updateGeometry();
    m_numeros->updateGeometry();
    // updateGeometry() only reports that a header's wanted size may have changed;
    // updateGeometries() makes the table place its headers and viewport again at once.
    updateGeometries();
    m_encabezado->viewport()->update();
    m_numeros->viewport()->update();
    if (m_esquina)
        m_esquina->update();
}

// ---------------------------------------------------------------- text

QString Rejilla::texto(int fila, int columna) const
{
    return m_modelo->texto(fila, columna);
}

void Rejilla::fijarTexto(int fila, int columna, const QString &texto)
{
    m_modelo->fijarTexto(fila, columna, texto);
    // For a combined fixed row the whole column header is repainted, not just the section of the
    // changed cell.
    if (fila < filasFijas() && filaCombinada(fila))
        m_encabezado->viewport()->update();
}

// The corners may come in either order and both are included. Each cell goes through the one-cell
// form, so the repaint of combined fixed rows applies here too.
void Rejilla::fijarTexto(int fila1, int columna1, int fila2, int columna2, const QString &texto)
{
    for (int f = qMin(fila1, fila2); f <= qMax(fila1, fila2); ++f)
        for (int c = qMin(columna1, columna2); c <= qMax(columna1, columna2); ++c)
            fijarTexto(f, c, texto);
}

QString Rejilla::textoMostrado(int fila, int columna) const
{
    return m_modelo->textoMostrado(fila, columna);
}

// Parts rows with a carriage return and columns with a tab, with none after the last: a range of
// two by two gives "a\tb\rc\td". It joins what texto() gives, not the text as shown by
// textoMostrado().
QString Rejilla::textoRango(int fila1, int columna1, int fila2, int columna2) const
{
    if (fila1 > fila2)
        std::swap(fila1, fila2);
    if (columna1 > columna2)
        std::swap(columna1, columna2);
    QString r;
    for (int f = fila1; f <= fila2; ++f) {
        if (f > fila1)
            r += QLatin1Char('\r');
        for (int c = columna1; c <= columna2; ++c) {
            if (c > columna1)
                r += QLatin1Char('\t');
            r += texto(f, c);
        }
    }
    return r;
}

// Inserts a row, at the end when posicion is -1, and fills it from grid column 0, fixed columns
// included. With "a\t\tc" columns 0, 1 and 2 get "a", an empty text and "c". Pieces past the last
// column are dropped, and an empty string writes nothing. Answers the new row.
int Rejilla::agregarFila(const QString &textos, int posicion)
{
    const int f = m_modelo->insertarFila(posicion);
    if (!textos.isEmpty()) {
        const QStringList partes = textos.split(QLatin1Char('\t'));
        for (int c = 0; c < partes.size() && c < columnas(); ++c)
            m_modelo->fijarTexto(f, c, partes.at(c));
    }
    return f;
}

void Rejilla::quitarFila(int fila)
{
    m_modelo->quitarFila(fila);
}

void Rejilla::quitarFilas(int desde, int hasta)
{
    m_modelo->quitarFilas(desde, hasta);
}

void Rejilla::limpiar(bool textos, bool aspectos)
{
    m_modelo->limpiar(textos, aspectos);
    // The fixed cells are painted in the headers' viewports, so these are asked to repaint as
    // well.
    m_encabezado->viewport()->update();
    m_numeros->viewport()->update();
}

int Rejilla::buscarFila(const QString &buscado, int desde, int columna, bool mayusculas, bool completo)
{
    return m_modelo->buscarFila(buscado, desde, columna, mayusculas, completo);
}

// ---------------------------------------------------------------- look of cells

QColor Rejilla::colorFondo(int fila, int columna) const
{
    return m_modelo->fondoDe(fila, columna);
}

void Rejilla::fijarColorFondo(int fila, int columna, const QColor &color)
{
    fijarColorFondo(fila, columna, fila, columna, color);
}

void Rejilla::fijarColorFondo(int fila1, int columna1, int fila2, int columna2, const QColor &color)
{
    // aspectoEditable() hands out a cell's look without telling the views, so the setters built
    // like this one announce the whole range once, after their loops.
    for (int f = qMin(fila1, fila2); f <= qMax(fila1, fila2); ++f)
        for (int c = qMin(columna1, columna2); c <= qMax(columna1, columna2); ++c)
            m_modelo->aspectoEditable(f, c).fondo = color;
    m_modelo->cambiado(fila1, columna1, fila2, columna2);
}

QColor Rejilla::colorTexto(int fila, int columna) const
{
    return m_modelo->textoDe(fila, columna);
}

void Rejilla::fijarColorTexto(int fila, int columna, const QColor &color)
{
    fijarColorTexto(fila, columna, fila, columna, color);
}

void Rejilla::fijarColorTexto(int fila1, int columna1, int fila2, int columna2, const QColor &color)
{
    m_modelo->fijarColorTexto(qMin(fila1, fila2), qMin(columna1, columna2), qMax(fila1, fila2),
                              qMax(columna1, columna2), color, false);
}

// Differs from fijarColorTexto() in the last argument: only the cells whose shown colour is
// another one are written, and the rest stay as they are.
void Rejilla::cambiarColorTexto(int fila1, int columna1, int fila2, int columna2, const QColor &color)
{
    m_modelo->fijarColorTexto(qMin(fila1, fila2), qMin(columna1, columna2), qMax(fila1, fila2),
                              qMax(columna1, columna2), color, true);
}

QFont Rejilla::fuente(int fila, int columna) const
{
    return m_modelo->fuenteDe(fila, columna);
}

void Rejilla::fijarFuente(int fila1, int columna1, int fila2, int columna2, const QFont &fuente)
{
    for (int f = qMin(fila1, fila2); f <= qMax(fila1, fila2); ++f)
        for (int c = qMin(columna1, columna2); c <= qMax(columna1, columna2); ++c)
            m_modelo->aspectoEditable(f, c).fuente = fuente;
    m_modelo->cambiado(fila1, columna1, fila2, columna2);
}

void Rejilla::fijarFuente(int fila1, int columna1, int fila2, int columna2, const QString &nombre, double puntos,
                          bool negrita)
{
    QFont f(nombre);
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    fijarFuente(fila1, columna1, fila2, columna2, f);
}

void Rejilla::fijarNegrita(int fila1, int columna1, int fila2, int columna2, bool negrita)
{
    for (int f = qMin(fila1, fila2); f <= qMax(fila1, fila2); ++f)
        for (int c = qMin(columna1, columna2); c <= qMax(columna1, columna2); ++c) {
            // Starts from the font the cell shows, so its family and size stay. The result becomes
            // the cell's own font, which a later change of the general font does not replace.
            QFont x = m_modelo->fuenteDe(f, c);
            x.setBold(negrita);
            m_modelo->aspectoEditable(f, c).fuente = x;
        }
    m_modelo->cambiado(fila1, columna1, fila2, columna2);
}

int Rejilla::alineacion(int fila, int columna) const
{
    m_modelo->revisar(fila, columna);
    return m_modelo->alineacionDe(fila, columna);
}

void Rejilla::fijarAlineacion(int fila1, int columna1, int fila2, int columna2, int codigo)
{
    for (int f = qMin(fila1, fila2); f <= qMax(fila1, fila2); ++f)
        for (int c = qMin(columna1, columna2); c <= qMax(columna1, columna2); ++c)
            m_modelo->aspectoEditable(f, c).alineacion = codigo;
    m_modelo->cambiado(fila1, columna1, fila2, columna2);
}

void Rejilla::fijarBorde(int fila1, int columna1, int fila2, int columna2, const QColor &color, int izquierda,
                         int arriba, int derecha, int abajo, int vertical, int horizontal)
{
    // The corners are put in order first because the tests below ask for the first and last row
    // and column. Both are then checked, so a range that leaves the grid throws before any cell is
    // written.
    if (fila1 > fila2)
        std::swap(fila1, fila2);
    if (columna1 > columna2)
        std::swap(columna1, columna2);
    m_modelo->revisar(fila1, columna1);
    m_modelo->revisar(fila2, columna2);
    // Each cell keeps the edges it shows: the range's outer edges on the cells
    // along them, the inner lines split between the two cells they part.
    for (int f = fila1; f <= fila2; ++f)
        for (int c = columna1; c <= columna2; ++c) {
            BordeCelda &b = m_modelo->aspectoEditable(f, c).borde;
            b.color = color;
            b.izquierda = quint8(c == columna1 ? izquierda : vertical / 2);
            b.derecha = quint8(c == columna2 ? derecha : vertical - vertical / 2);
            b.arriba = quint8(f == fila1 ? arriba : horizontal / 2);
            b.abajo = quint8(f == fila2 ? abajo : horizontal - horizontal / 2);
        }
    m_modelo->cambiado(fila1, columna1, fila2, columna2);
}

BordeCelda Rejilla::borde(int fila, int columna) const
{
    // aspecto() may answer null, for a cell with no look of its own; here and in marca() and
    // imagen() that reads as the plain default.
    const AspectoCelda *a = m_modelo->aspecto(fila, columna);
    return a ? a->borde : BordeCelda();
}

MarcaCelda Rejilla::marca(int fila, int columna) const
{
    const AspectoCelda *a = m_modelo->aspecto(fila, columna);
    return a ? a->marca : MarcaCelda::Ninguna;
}

void Rejilla::fijarMarca(int fila, int columna, MarcaCelda marca)
{
    m_modelo->aspectoEditable(fila, columna).marca = marca;
    m_modelo->cambiado(fila, columna, fila, columna);
}

QPixmap Rejilla::imagen(int fila, int columna) const
{
    const AspectoCelda *a = m_modelo->aspecto(fila, columna);
    return a && a->imagen ? *a->imagen : QPixmap();
}

void Rejilla::fijarImagen(int fila, int columna, const QPixmap &imagen)
{
    m_modelo->aspectoEditable(fila, columna).imagen = imagen;
    m_modelo->cambiado(fila, columna, fila, columna);
}

// Switches a cell's check mark with the same signals around it as a text edit: antesDeEditar may
// cancel through its pointer, and despuesDeEditar follows the change. Unchecked and indeterminate
// both become checked, so the third state can be left this way but not reached.
void Rejilla::alternarMarca(const QModelIndex &indice)
{
    const int f = indice.row() + filasFijas();
    const int c = indice.column() + columnasFijas();
    if (!m_editable || marca(f, c) == MarcaCelda::Ninguna)
        return;
    bool cancelar = false;
    Q_EMIT antesDeEditar(f, c, &cancelar);
    if (cancelar)
        return;
    fijarMarca(f, c, marca(f, c) == MarcaCelda::Marcada ? MarcaCelda::Desmarcada : MarcaCelda::Marcada);
    Q_EMIT despuesDeEditar(f, c);
}

// ---------------------------------------------------------------- columns

int Rejilla::anchoColumnaPx(int columna) const
{
    const int t = m_modelo->columna(columna).ancho;
    return TwipsAPixeles(t >= 0 ? t : kAnchoPredeterminado);
}

// In twips. A stored negative width stands for the default one, so callers get the width in use
// instead of -1.
int Rejilla::anchoColumna(int columna) const
{
    const int t = m_modelo->columna(columna).ancho;
    return t >= 0 ? t : kAnchoPredeterminado;
}

void Rejilla::fijarAnchoColumna(int columna, int twips)
{
    m_modelo->columnaEditable(columna).ancho = twips;
    aplicarColumna(columna);
}

// Tells the views that a column changed in the rows before hasta. The fixed alignment passes the
// number of fixed rows, the other settings all rows; with 0 there is no range to tell.
void Rejilla::columnaCambiada(int columna, int hasta)
{
    if (hasta > 0)
        m_modelo->cambiado(0, columna, hasta - 1, columna);
}

bool Rejilla::columnaOculta(int columna) const
{
    return m_modelo->columna(columna).oculta;
}

void Rejilla::ocultarColumna(int columna, bool oculta)
{
    m_modelo->columnaEditable(columna).oculta = oculta;
    aplicarColumna(columna);
}

int Rejilla::alineacionColumna(int columna) const
{
    return m_modelo->columna(columna).alineacion;
}

void Rejilla::fijarAlineacionColumna(int columna, int codigo)
{
    m_modelo->columnaEditable(columna).alineacion = codigo;
    columnaCambiada(columna, filas());
}

int Rejilla::alineacionFija(int columna) const
{
    return m_modelo->columna(columna).alineacionFija;
}

void Rejilla::fijarAlineacionFija(int columna, int codigo)
{
    m_modelo->columnaEditable(columna).alineacionFija = codigo;
    columnaCambiada(columna, filasFijas());
}

QString Rejilla::formatoColumna(int columna) const
{
    return m_modelo->columna(columna).formato;
}

void Rejilla::fijarFormatoColumna(int columna, const QString &formato)
{
    m_modelo->columnaEditable(columna).formato = formato;
    columnaCambiada(columna, filas());
}

QString Rejilla::mascaraColumna(int columna) const
{
    return m_modelo->columna(columna).mascara;
}

void Rejilla::fijarMascaraColumna(int columna, const QString &mascara)
{
    m_modelo->columnaEditable(columna).mascara = mascara;
}

CampoCifra Rejilla::cifraColumna(int columna) const
{
    return m_modelo->columna(columna).cifra;
}

void Rejilla::fijarCifraColumna(int columna, const CampoCifra &campo)
{
    m_modelo->columnaEditable(columna).cifra = campo;
}

QString Rejilla::nombreCeldaCifra(int fila, int columna) const
{
    return QStringLiteral("%1 de la línea %2").arg(cifraColumna(columna).nombre).arg(fila - filasFijas() + 1);
}

// Tries a copied text against the figure columns it would fall on, starting at the given cell, and
// writes nothing. Answers the message for the first piece refused, or a null string when none is.
// Pieces that would fall past the last row or column are not looked at.
QString Rejilla::rechazoDePegado(const QString &texto, int fila, int columna) const
{
    // The pair comes first in the pattern, so that "\r\n" counts as one line end and leaves no
    // empty line between. The empty piece after a closing line end is no row and is taken off.
    QStringList lineas = texto.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (!lineas.isEmpty() && lineas.constLast().isEmpty())
        lineas.removeLast();
    for (int i = 0; i < lineas.size() && fila + i < filas(); ++i) {
        const QStringList celdas = lineas.at(i).split(QLatin1Char('\t'));
        for (int j = 0; j < celdas.size() && columna + j < columnas(); ++j) {
            const CampoCifra campo = cifraColumna(columna + j);
            if (!campo.esCifra())
                continue;
            // The header row a copied grid brings along is its captions, line
            // breaks as blanks: the paste drops it, so it is no figure.
            if (i == 0 && filasFijas() > 0) {
                // The captions are those of the last fixed row, and only the first line of the
                // text is compared with them. A piece equal to its column's caption is skipped;
                // the others on that line are still checked.
                QString titulo = this->texto(filasFijas() - 1, columna + j);
                titulo.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
                if (celdas.at(j).trimmed() == titulo.trimmed())
                    continue;
            }
            const RevisionCifra r = RevisarCifra(celdas.at(j), campo);
            // A result of Cero does not stop the paste; any other than Ninguna does, and its
            // message names the cell the piece was meant for.
            if (r.falta != FaltaCifra::Ninguna && r.falta != FaltaCifra::Cero)
                return MensajeCifra(r, campo, nombreCeldaCifra(fila + i, columna + j), celdas.at(j).trimmed());
        }
    }
    return QString();
}

bool Rejilla::extenderUltimaColumna() const
{
    return m_encabezado->stretchLastSection();
}

void Rejilla::fijarExtenderUltimaColumna(bool extender)
{
    m_encabezado->setStretchLastSection(extender);
}

// Hands a column's stored width and hidden state to the header. A number out of the grid is
// ignored rather than thrown on.
void Rejilla::aplicarColumna(int columna)
{
    if (columna < 0 || columna >= columnas())
        return;
    if (m_cambios > 0) {
        // One flag per column, grown as needed: a column set several times within a batch is
        // applied once at its end.
        if (size_t(columna) >= m_columnasPendientes.size())
            m_columnasPendientes.resize(size_t(columna) + 1, false);
        m_columnasPendientes[size_t(columna)] = true;
        return;
    }
    // Raised while sections are sized, so that the sectionResized handler does not take these
    // widths for ones the user dragged and store them again.
    m_ajustando = true;
    if (columna < columnasFijas()) {
        // A fixed column has no section to resize; it shows in the vertical header, which is laid
        // out as a whole.
        aplicarFilasFijas();
    } else {
        // Grid column 3 with one fixed column is section 2. The width goes in even for a hidden
        // column, so it is there when the column is shown again.
        const int s = columna - columnasFijas();
        m_encabezado->resizeSection(s, anchoColumnaPx(columna));
        setColumnHidden(s, m_modelo->columna(columna).oculta);
    }
    m_ajustando = false;
}

void Rejilla::aplicarColumnas()
{
    for (int c = 0; c < columnas(); ++c)
        aplicarColumna(c);
}

// ---------------------------------------------------------------- rows

int Rejilla::altoPredeterminadoPx() const
{
    // A negative default means none was set: the height then follows the general font, its line
    // height plus 5 pixels, so 14 gives 19.
    if (m_altoPredeterminado >= 0)
        return TwipsAPixeles(m_altoPredeterminado);
    return QFontMetrics(m_modelo->fuente).height() + 5;
}

// A hidden row has height 0, which lets code that stacks rows, such as pintarEsquina(), skip it
// without asking for its state.
int Rejilla::altoFilaPx(int fila) const
{
    const FilaRejilla &f = m_modelo->fila(fila);
    if (f.oculta)
        return 0;
    return f.alto >= 0 ? TwipsAPixeles(f.alto) : altoPredeterminadoPx();
}

// In twips, and unlike altoFilaPx() it answers the height of a hidden row too. A row without its
// own gets the default, turned back from pixels.
int Rejilla::altoFila(int fila) const
{
    m_modelo->revisar(fila, 0);
    const FilaRejilla &f = m_modelo->fila(fila);
    return f.alto >= 0 ? f.alto : PixelesATwips(altoPredeterminadoPx());
}

void Rejilla::fijarAltoFila(int fila, int twips)
{
    m_modelo->filaEditable(fila).alto = twips;
    aplicarFila(fila);
}

// Sets the default height and takes away each row's own, fixed rows included, so the new one holds
// for the whole grid. A negative value goes back to the height taken from the font.
void Rejilla::fijarAltoFilas(int twips)
{
    m_altoPredeterminado = twips;
    for (int f = 0; f < filas(); ++f)
        m_modelo->filaEditable(f).alto = -1;
    aplicarAltos();
    aplicarFilasFijas();
}

bool Rejilla::filaOculta(int fila) const
{
    m_modelo->revisar(fila, 0);
    return m_modelo->fila(fila).oculta;
}

void Rejilla::ocultarFila(int fila, bool oculta)
{
    m_modelo->filaEditable(fila).oculta = oculta;
    aplicarFila(fila);
}

// The flags are kept in the grid, apart from the model, and only as far as the last row ever set;
// a row beyond them is not combined.
bool Rejilla::filaCombinada(int fila) const
{
    return fila >= 0 && size_t(fila) < m_filasCombinadas.size() && m_filasCombinadas[size_t(fila)];
}

void Rejilla::combinarFila(int fila, bool combinar)
{
    // Only a negative row is refused. There is no upper check, so a row may be marked before the
    // grid has it.
    if (fila < 0)
        throw ErrorVeltrano(QStringLiteral("Subíndice fuera del intervalo (fila %1)").arg(fila), 9);
    if (size_t(fila) >= m_filasCombinadas.size())
        m_filasCombinadas.resize(size_t(fila) + 1, false);
    m_filasCombinadas[size_t(fila)] = combinar;
    m_encabezado->viewport()->update();
}

void Rejilla::aplicarFila(int fila)
{
    // Fixed rows are not sections of the vertical header, so the headers are laid out again
    // instead.
    if (fila < filasFijas()) {
        aplicarFilasFijas();
        return;
    }
    const FilaRejilla &f = m_modelo->fila(fila);
    const int s = fila - filasFijas();
    // Hiding comes before sizing: a hidden section only keeps the size it is given, for when it is
    // shown again.
    setRowHidden(s, f.oculta);
    m_numeros->resizeSection(s, f.alto >= 0 ? TwipsAPixeles(f.alto) : altoPredeterminadoPx());
}

// Sets the height rows share, then visits only those with a height of their own or hidden. The
// rest follow the header's default, which spares long grids a header call per row.
void Rejilla::aplicarAltos()
{
    m_numeros->setDefaultSectionSize(altoPredeterminadoPx());
    for (int f = filasFijas(); f < filas(); ++f) {
        const FilaRejilla &x = m_modelo->fila(f);
        if (x.alto >= 0 || x.oculta)
            aplicarFila(f);
    }
}

// ---------------------------------------------------------------- grid-wide look

QColor Rejilla::colorFondoGeneral() const
{
    return m_modelo->fondo;
}

void Rejilla::fijarColorFondoGeneral(const QColor &color)
{
    m_modelo->fondo = color;
    viewport()->update();
}

void Rejilla::fijarColorTextoGeneral(const QColor &color)
{
    m_modelo->textoColor = color;
    viewport()->update();
}

void Rejilla::fijarColorFondoFijo(const QColor &color)
{
    // Fixed cells are painted by the headers and the corner, which an update of the viewport does
    // not reach; aplicarFilasFijas() repaints all three. The fixed text colour and the fixed lines
    // go the same way.
    m_modelo->fondoFijo = color;
    aplicarFilasFijas();
}

void Rejilla::fijarColorTextoFijo(const QColor &color)
{
    m_modelo->textoFijo = color;
    aplicarFilasFijas();
}

QColor Rejilla::colorFondoAlterno() const
{
    return m_modelo->fondoAlterno;
}

void Rejilla::fijarColorFondoAlterno(const QColor &color)
{
    m_modelo->fondoAlterno = color;
    viewport()->update();
}

QColor Rejilla::colorSeleccion() const
{
    return m_colorSeleccion;
}

void Rejilla::fijarColorSeleccion(const QColor &fondo, const QColor &texto)
{
    m_colorSeleccion = fondo;
    m_colorTextoSeleccion = texto;
    viewport()->update();
}

QColor Rejilla::colorLineas() const
{
    return m_colorLineas;
}

void Rejilla::fijarColorLineas(const QColor &color)
{
    m_colorLineas = color;
    viewport()->update();
}

void Rejilla::fijarFuenteGeneral(const QFont &fuente)
{
    // The default row height may come from this font, so the row heights and the headers are
    // applied again before the repaint.
    setFont(fuente);
    m_modelo->fuente = fuente;
    aplicarAltos();
    aplicarFilasFijas();
    viewport()->update();
}

void Rejilla::fijarLineas(int tipo)
{
    m_lineas = tipo;
    viewport()->update();
}

void Rejilla::fijarLineasFijas(int tipo)
{
    m_lineasFijas = tipo;
    aplicarFilasFijas();
}

void Rejilla::fijarModoSeleccion(ModoSeleccion modo)
{
    m_modoSeleccion = modo;
    // The behaviour only steers later selections; aplicarSeleccion() then makes the present one
    // fit the new mode.
    setSelectionBehavior(modo == ModoSeleccion::Filas ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    aplicarSeleccion();
}

// Selects the current cell again under the present mode: its whole row with Filas, the cell alone
// otherwise, where NoUpdate is zero and adds nothing to the flags. A wider selection shrinks to
// that. With no current cell it only repaints.
void Rejilla::aplicarSeleccion()
{
    const QModelIndex actual = currentIndex();
    if (actual.isValid())
        selectionModel()->setCurrentIndex(actual, QItemSelectionModel::ClearAndSelect
                                                      | (m_modoSeleccion == ModoSeleccion::Filas
                                                             ? QItemSelectionModel::Rows
                                                             : QItemSelectionModel::NoUpdate));
    viewport()->update();
}

void Rejilla::fijarRectanguloFoco(Foco foco)
{
    m_foco = foco;
    viewport()->update();
}

// ---------------------------------------------------------------- editing

void Rejilla::fijarEditable(bool editable)
{
    m_editable = editable;
}

void Rejilla::fijarLongitudMaximaEdicion(int longitud)
{
    m_longitudMaxima = qMax(0, longitud);
}

void Rejilla::fijarMascaraEdicion(const QString &mascara)
{
    m_mascara = mascara;
}

QString Rejilla::mascaraQt(const QString &mascara)
{
    // Qt's input masks have other letters for the same placeholders, and mark
    // optional places in lower case where these use other characters.
    // Each placeholder of kLetrasMascara is Qt's letter at the same place.
    static const QString kLetrasMascara = QStringLiteral("09#L?Aa&C");
    // The letters pair up by place, so 0 becomes 9 and 9 becomes 0: "00/00" turns into "99/99",
    // the slash being a plain literal.
    static const QString kLetrasQt = QStringLiteral("90#AaNnXx");
    QString r;
    for (int i = 0; i < mascara.size(); ++i) {
        const QChar c = mascara.at(i);
        const qsizetype letra = kLetrasMascara.indexOf(c);
        if (letra >= 0) {
            r += kLetrasQt.at(letra);
        } else if (c == QLatin1Char('>') || c == QLatin1Char('<')) {
            r += c;
        } else if (c == QLatin1Char('\\')) {
            // A backslash takes the next character along as a literal, so "\A" stays "\A" instead
            // of becoming "\N". One at the very end has nothing to escape and is dropped.
            if (i + 1 < mascara.size())
                r += QLatin1Char('\\') + mascara.at(++i);
        } else {
            // A literal; Qt takes these letters as placeholders, so they are escaped.
            if (QStringLiteral("AaNnXx90Dd#HhBb!;[]{}").contains(c))
                r += QLatin1Char('\\');
            r += c;
        }
    }
    return r;
}

// AllEditTriggers asks for an editor whatever triggers are set on the view; the refusals in edit()
// still apply.
void Rejilla::editarCelda()
{
    const QModelIndex i = currentIndex();
    if (i.isValid())
        edit(i, QAbstractItemView::AllEditTriggers, nullptr);
}

// The one gate through which editors open. A grid that is not editable, a cell with a check mark,
// a heading row and a handler's cancel all refuse; only after Qt has opened the editor is the cell
// remembered as the one being edited.
bool Rejilla::edit(const QModelIndex &indice, EditTrigger disparador, QEvent *evento)
{
    if (!indice.isValid())
        return false;
    // A trigger that is not enabled, or an edit already under way, goes straight to Qt, so
    // antesDeEditar is not emitted for a click that would open nothing.
    const bool abre = disparador == QAbstractItemView::AllEditTriggers || (editTriggers() & disparador);
    if (!abre || state() == QAbstractItemView::EditingState)
        return QTableView::edit(indice, disparador, evento);
    const int f = indice.row() + filasFijas();
    const int c = indice.column() + columnasFijas();
    if (!m_editable || marca(f, c) != MarcaCelda::Ninguna || filaGrupo(f))
        return false;
    bool cancelar = false;
    Q_EMIT antesDeEditar(f, c, &cancelar);
    if (cancelar || !QTableView::edit(indice, disparador, evento))
        return false;
    // A persistent index, so it still points to the same cell if rows come or go during the edit.
    m_editada = indice;
    m_edicionCometida = false;
    return true;
}

void Rejilla::commitData(QWidget *editor)
{
    QTableView::commitData(editor);
    // Tells closeEditor() that the text was handed over; an edit that is abandoned closes with
    // this still false and emits no despuesDeEditar.
    m_edicionCometida = true;
}

void Rejilla::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint pista)
{
    // Both are copied and cleared before anything else runs: a handler of despuesDeEditar may open
    // the next editor, and its m_editada must not be wiped afterwards.
    const QPersistentModelIndex editada = m_editada;
    const bool cometida = m_edicionCometida;
    m_editada = QPersistentModelIndex();
    m_edicionCometida = false;
    const bool mover = pista == QAbstractItemDelegate::EditNextItem || pista == QAbstractItemDelegate::EditPreviousItem;
    // Qt would move to the next or previous cell within this call, so those two hints are held
    // back and carried out below.
    QTableView::closeEditor(editor, mover ? QAbstractItemDelegate::NoHint : pista);
    // The cell's after-edit comes before the cursor moves on.
    if (cometida && editada.isValid())
        Q_EMIT despuesDeEditar(editada.row() + filasFijas(), editada.column() + columnasFijas());
    if (mover) {
        const QModelIndex siguiente = moveCursor(pista == QAbstractItemDelegate::EditNextItem
                                                     ? QAbstractItemView::MoveNext
                                                     : QAbstractItemView::MovePrevious,
                                                 Qt::NoModifier);
        if (siguiente.isValid())
            setCurrentIndex(siguiente);
    }
}

// ---------------------------------------------------------------- cursor and selection

int Rejilla::fila() const
{
    // In grid coordinates; -1 when there is no current cell, as for columna().
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + filasFijas() : -1;
}

int Rejilla::columna() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() + columnasFijas() : -1;
}

void Rejilla::fijarFila(int fila)
{
    // Without a current cell the column falls to the first scrollable one; fijarColumna() does the
    // same with the row.
    const int c = columna() >= 0 ? columna() : columnasFijas();
    fijarCelda(fila, c);
}

void Rejilla::fijarColumna(int columna)
{
    const int f = fila() >= 0 ? fila() : filasFijas();
    fijarCelda(f, columna);
}

// Moves the cursor and replaces the selection with that cell, or with its row in the Filas mode. A
// fixed cell or one out of the grid throws in indiceVista() before anything moves.
void Rejilla::fijarCelda(int fila, int columna)
{
    const QModelIndex i = indiceVista(fila, columna);
    selectionModel()->setCurrentIndex(
        i, QItemSelectionModel::ClearAndSelect
               | (m_modoSeleccion == ModoSeleccion::Filas ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
}

// Puts the cursor on the first corner and selects the rectangle up to the second, which may lie in
// any direction from it. Both are turned into indexes first, so a bad corner throws with cursor
// and selection untouched.
void Rejilla::seleccionar(int fila, int columna, int filaSel, int columnaSel)
{
    const QModelIndex actual = indiceVista(fila, columna);
    const QModelIndex otra = indiceVista(filaSel, columnaSel);
    // NoUpdate moves the cursor alone; the select() below then replaces the old selection in one
    // step.
    selectionModel()->setCurrentIndex(actual, QItemSelectionModel::NoUpdate);
    const QItemSelection s(m_modelo->index(qMin(actual.row(), otra.row()), qMin(actual.column(), otra.column())),
                           m_modelo->index(qMax(actual.row(), otra.row()), qMax(actual.column(), otra.column())));
    selectionModel()->select(
        s, QItemSelectionModel::ClearAndSelect
               | (m_modoSeleccion == ModoSeleccion::Filas ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
}

// The smallest rectangle around everything selected, in grid coordinates. With nothing selected it
// is the current cell, and without that either the result is returned as it was built, which
// copiarSeleccion() tells by a negative fila1.
SeleccionRejilla Rejilla::seleccion() const
{
    SeleccionRejilla s;
    const QItemSelection sel = selectionModel()->selection();
    int f1 = INT_MAX, c1 = INT_MAX, f2 = -1, c2 = -1;
    for (const QItemSelectionRange &r : sel) {
        f1 = qMin(f1, r.top());
        c1 = qMin(c1, r.left());
        f2 = qMax(f2, r.bottom());
        c2 = qMax(c2, r.right());
    }
    const QModelIndex actual = currentIndex();
    // f2 starts at -1 and any range raises it, so it is still negative only when the selection is
    // empty.
    if (f2 < 0) {
        if (!actual.isValid())
            return s;
        f1 = f2 = actual.row();
        c1 = c2 = actual.column();
    }
    s.fila1 = f1 + filasFijas();
    s.fila2 = f2 + filasFijas();
    s.columna1 = c1 + columnasFijas();
    s.columna2 = c2 + columnasFijas();
    return s;
}

// The end of the selection away from the cursor: for rows 3 to 7 with the cursor on 7 it answers
// 3, and with the cursor on 3 it answers 7. columnaSel() does the same for columns.
int Rejilla::filaSel() const
{
    const SeleccionRejilla s = seleccion();
    return fila() == s.fila1 ? s.fila2 : s.fila1;
}

int Rejilla::columnaSel() const
{
    const SeleccionRejilla s = seleccion();
    return columna() == s.columna1 ? s.columna2 : s.columna1;
}

int Rejilla::filaSuperior() const
{
    // rowAt() answers -1 when no row lies at the top of the viewport, as in an empty grid; the
    // first scrollable row is given then.
    const int r = rowAt(0);
    return (r < 0 ? 0 : r) + filasFijas();
}

void Rejilla::fijarFilaSuperior(int fila)
{
    m_modelo->revisar(fila, 0);
    const int r = qMax(0, fila - filasFijas());
    // Rows scroll per item, so the bar's value is a row and not a pixel. A fixed row takes the
    // grid to its top.
    verticalScrollBar()->setValue(r);
}

void Rejilla::mostrarCelda(int fila, int columna)
{
    m_modelo->revisar(fila, columna);
    // A fixed row does not scroll, so the row now at the top stands in for it and the vertical
    // position stays. For a fixed column the grid goes back to its left edge at the end.
    const int r = fila >= filasFijas() ? fila - filasFijas() : qMax(0, rowAt(0));
    const int c = columna >= columnasFijas() ? columna - columnasFijas() : 0;
    if (m_modelo->rowCount() == 0 || m_modelo->columnCount() == 0)
        return;
    scrollTo(m_modelo->index(r, c), QAbstractItemView::EnsureVisible);
    if (columna < columnasFijas())
        horizontalScrollBar()->setValue(0);
}

void Rejilla::copiarSeleccion() const
{
    const SeleccionRejilla s = seleccion();
    if (s.fila1 < 0)
        return;
    QGuiApplication::clipboard()->setText(textoRango(s.fila1, s.columna1, s.fila2, s.columna2));
}

// Emits celdaCambiada for each move to a valid cell, then filaCambiada if the row is another one.
// The earlier row is -1 when there was none.
void Rejilla::currentChanged(const QModelIndex &actual, const QModelIndex &anterior)
{
    QTableView::currentChanged(actual, anterior);
    if (!actual.isValid())
        return;
    const int f = actual.row() + filasFijas();
    const int antes = anterior.isValid() ? anterior.row() + filasFijas() : -1;
    Q_EMIT celdaCambiada(f, actual.column() + columnasFijas());
    if (f != antes)
        Q_EMIT filaCambiada(antes, f);
}

void Rejilla::selectionChanged(const QItemSelection &seleccionados, const QItemSelection &quitados)
{
    QTableView::selectionChanged(seleccionados, quitados);
    Q_EMIT seleccionCambiada();
}

// ---------------------------------------------------------------- keys and mouse

void Rejilla::keyPressEvent(QKeyEvent *evento)
{
    // Handlers answer through the pointer, so they have to run within the emit; a queued
    // connection would come too late to consume the key.
    bool consumida = false;
    Q_EMIT tecla(evento->key(), evento->modifiers(), &consumida);
    if (consumida) {
        evento->accept();
        return;
    }
    if (evento->matches(QKeySequence::Copy)) {
        copiarSeleccion();
        evento->accept();
        return;
    }
    if (evento->key() == Qt::Key_Space && evento->modifiers() == Qt::NoModifier && currentIndex().isValid()
        && marca(fila(), columna()) != MarcaCelda::Ninguna) {
        alternarMarca(currentIndex());
        evento->accept();
        return;
    }
    // Ctrl+End goes to the last row the model holds, so the rest of the read is brought in first.
    if (evento->key() == Qt::Key_End && (evento->modifiers() & Qt::ControlModifier))
        leerTodo();
    QTableView::keyPressEvent(evento);
}

void Rejilla::mousePressEvent(QMouseEvent *evento)
{
    anotarRaton(viewport(), evento->position().toPoint());
    // rectBotonCelda() is empty unless the current cell has a list, so a hit here means that
    // fila() and columna() are valid. The click then goes no further: no botonRaton and no change
    // of selection.
    if (evento->button() == Qt::LeftButton && !editando() && rectBotonCelda().contains(evento->position().toPoint())) {
        // The current cell's arrow opens its list; its button is pressed.
        evento->accept();
        // A list equal to textoBoton() marks a cell as a button, which only emits a signal; any
        // other list is shown by opening the cell's editor.
        if (listaCelda(fila(), columna()) == textoBoton())
            Q_EMIT botonCelda(fila(), columna());
        else
            editarCelda();
        return;
    }
    Q_EMIT botonRaton(evento->button(), evento->modifiers(), evento->position().toPoint());
    if (evento->button() == Qt::RightButton) {
        // The window decides where the cursor goes (UbicarCeldaDelMouse);
        // a right click alone keeps the selection, so its menu acts on it.
        evento->accept();
        return;
    }
    QTableView::mousePressEvent(evento);
}

void Rejilla::mouseDoubleClickEvent(QMouseEvent *evento)
{
    anotarRaton(viewport(), evento->position().toPoint());
    if (evento->button() == Qt::LeftButton) {
        // Noted before the signal, so that only an editor opened by the handler stops the view's
        // own double-click, not one already there.
        const bool antes = editando();
        Q_EMIT dobleClic();
        // An editor the handler opened stays: the view's own double-click
        // would take the focus back from it.
        if (!antes && editando()) {
            evento->accept();
            return;
        }
    }
    QTableView::mouseDoubleClickEvent(evento);
}

// Keeps the grid cell under the pointer. Both numbers start at -1 and stay so off the cells. Each
// of the four surfaces has its own coordinates: the view gives row and column, the column header a
// fixed row and a section, the row header and the corner only a row, with column 0.
void Rejilla::anotarRaton(QObject *objeto, const QPoint &p)
{
    m_filaRaton = m_columnaRaton = -1;
    if (objeto == viewport()) {
        const QModelIndex i = indexAt(p);
        if (i.isValid()) {
            m_filaRaton = i.row() + filasFijas();
            m_columnaRaton = i.column() + columnasFijas();
        }
    } else if (objeto == m_encabezado->viewport()) {
        const int s = m_encabezado->logicalIndexAt(p.x());
        const int f = m_encabezado->filaEn(p.y());
        if (s >= 0 && f >= 0) {
            m_filaRaton = f;
            m_columnaRaton = s + columnasFijas();
        }
    } else if (objeto == m_numeros->viewport()) {
        const int s = m_numeros->logicalIndexAt(p.y());
        if (s >= 0) {
            m_filaRaton = s + filasFijas();
            m_columnaRaton = 0;
        }
    } else if (objeto == m_esquina) {
        const int f = m_encabezado->filaEn(p.y());
        if (f >= 0) {
            m_filaRaton = f;
            m_columnaRaton = 0;
        }
    }
}

// Paints the corner as column 0 of the fixed rows, each across the button's whole width and one
// below the other. Hidden rows have height 0 and take no room.
void Rejilla::pintarEsquina(QWidget *esquina)
{
    QPainter p(esquina);
    PintorCelda pintor{this, m_modelo};
    if (columnasFijas() == 0)
        return;
    int y = 0;
    for (int f = 0; f < filasFijas(); ++f) {
        const int alto = altoFilaPx(f);
        if (alto <= 0)
            continue;
        pintor.pintar(&p, f, 0, QRect(0, y, esquina->width(), alto), true, false, false);
        y += alto;
    }
}

bool Rejilla::eventFilter(QObject *objeto, QEvent *evento)
{
    switch (evento->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        if (objeto == viewport() || objeto == m_encabezado->viewport() || objeto == m_numeros->viewport()
            || objeto == m_esquina) {
            auto *raton = static_cast<QMouseEvent *>(evento);
            anotarRaton(objeto, raton->position().toPoint());
            // Presses on the viewport are left to mousePressEvent(), which emits botonRaton
            // itself. Those on the headers and the corner are turned into viewport coordinates,
            // where a point above or left of the cells comes out negative.
            if (evento->type() == QEvent::MouseButtonPress && objeto != viewport()) {
                auto *w = static_cast<QWidget *>(objeto);
                Q_EMIT botonRaton(
                    raton->button(), raton->modifiers(),
                    viewport()->mapFrom(this, mapFromGlobal(w->mapToGlobal(raton->position().toPoint()))));
            }
        }
        break;
    case QEvent::Paint:
        if (objeto == m_esquina) {
            pintarEsquina(m_esquina);
            // Answering true keeps the button's own painting from running over this one.
            return true;
        }
        break;
    case QEvent::KeyPress:
        // A key in the open editor is offered to the handlers first, then tried as a paste into a
        // figure, then as Up or Down. What none of them takes goes on to the base class.
        if (qobject_cast<QLineEdit *>(objeto) && m_editada.isValid()) {
            auto *k = static_cast<QKeyEvent *>(evento);
            bool consumida = false;
            Q_EMIT teclaEnEditor(m_editada.row() + filasFijas(), m_editada.column() + columnasFijas(), k->key(),
                                 k->modifiers(), &consumida);
            if (consumida)
                return true;
            if (k->matches(QKeySequence::Paste)
                && PegarEnCifra(static_cast<QLineEdit *>(objeto), QApplication::clipboard()->text(),
                                nombreCeldaCifra(m_editada.row() + filasFijas(), m_editada.column() + columnasFijas())))
                return true;
            if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) {
                // Up and Down end the edit and move, as in a sheet.
                auto *editor = static_cast<QWidget *>(objeto);
                const bool arriba = k->key() == Qt::Key_Up;
                // The commit comes first and marks the edit as handed over, so closeEditor() emits
                // despuesDeEditar before the cursor moves.
                commitData(editor);
                closeEditor(editor, QAbstractItemDelegate::NoHint);
                const QModelIndex i = moveCursor(arriba ? QAbstractItemView::MoveUp : QAbstractItemView::MoveDown,
                                                 Qt::NoModifier);
                if (i.isValid())
                    setCurrentIndex(i);
                return true;
            }
        }
        break;
    default:
        break;
    }
    return QTableView::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------- sorting

void Rejilla::ordenar(int columna, bool descendente)
{
    // Only the column is in question; the last fixed row, or 0 without any, merely completes the
    // check.
    m_modelo->revisar(qMax(0, filasFijas() - 1), columna);
    // Fields of the read start at the first scrollable column. A fixed column gives a negative
    // number and ends in the model's own sort of the rows at the bottom, as an unbound grid does.
    const int campo = columna - columnasFijas();
    LecturaRejilla *l = m_modelo->lectura();
    if (l && l->enMemoria() && campo >= 0 && campo < l->campos().size()) {
        // Rows already in memory need no new query: the read gives a sorted one of itself, which
        // takes its place.
        m_modelo->enlazar(l->ordenada(campo, descendente), primeraLectura());
        return;
    }
    if (l && campo >= 0 && campo < l->campos().size()) {
        const QString nombre = l->campos().at(campo).nombre;
        const BaseDatos sesion = l->sesion();
        // Wraps the statement as first bound, so a second sort replaces the first instead of
        // nesting in it: "select * from (...) as t order by [Total] desc".
        const QString ordenada = QStringLiteral("select * from (") + m_sqlBase + QStringLiteral(") as t order by [")
                                 + nombre + QStringLiteral("] ")
                                 + (descendente ? QStringLiteral("desc") : QStringLiteral("asc"));
        // Another order does not change the number of rows, so a known count is kept. The binding
        // goes through the model and not through this class's enlazar(), which would forget the
        // count and take the sorted statement as the base one.
        const qint64 contadas = m_contadas;
        auto nueva = std::make_unique<LecturaRejilla>(sesion, ordenada, m_valoresBase, primeraLectura());
        m_modelo->enlazar(std::move(nueva), primeraLectura());
        m_contadas = contadas;
        return;
    }
    m_modelo->ordenarFilas(columna, descendente);
}

// ---------------------------------------------------------------- bound mode

void Rejilla::enlazar(const BaseDatos &sesion, const QString &sql, const QVariantList &valores)
{
    // The read is made before anything is replaced, so if making it throws, the earlier binding,
    // its statement and its count are still in place.
    auto lectura = std::make_unique<LecturaRejilla>(sesion, sql, valores, primeraLectura());
    m_modelo->enlazar(std::move(lectura), primeraLectura());
    m_sqlBase = sql;
    m_valoresBase = valores;
    olvidarCuenta();
}

void Rejilla::enlazar(std::shared_ptr<const FilasReporte> filas, const QStringList &campos)
{
    auto lectura = std::make_unique<LecturaRejilla>(std::move(filas), campos);
    m_modelo->enlazar(std::move(lectura), primeraLectura());
    // Rows handed over in memory have no statement, so the base of an earlier binding is cleared
    // and cannot be used to sort these.
    m_sqlBase.clear();
    m_valoresBase.clear();
    olvidarCuenta();
}

void Rejilla::desenlazar()
{
    m_modelo->desenlazar();
    m_sqlBase.clear();
    m_valoresBase.clear();
    olvidarCuenta();
}

bool Rejilla::enlazada() const
{
    return m_modelo->enlazada();
}

QStringList Rejilla::campos() const
{
    QStringList r;
    if (const LecturaRejilla *l = m_modelo->lectura())
        for (const CampoBase &c : l->campos())
            r << c.nombre;
    return r;
}

// Answers the grid column of a field, without regard to case: the field at index 2 is column 3
// when one column is fixed. The first match counts; -1 means no such field, or no read at all.
int Rejilla::indiceCampo(const QString &nombre) const
{
    const QStringList c = campos();
    for (int i = 0; i < c.size(); ++i)
        if (c.at(i).compare(nombre, Qt::CaseInsensitive) == 0)
            return i + columnasFijas();
    return -1;
}

// The total of the read's rows, not just those already loaded, or -1 when unbound. It may block:
// it waits for a count under way and throws its error if that failed, and with no count running it
// counts there and then. The result is kept for later calls.
qint64 Rejilla::filasContadas() const
{
    LecturaRejilla *l = m_modelo->lectura();
    if (!l)
        return -1;
    if (m_contadas < 0 && m_cuenta) {
        tomarCuenta();
        if (m_errorCuenta)
            throw *m_errorCuenta;
    }
    if (m_contadas < 0)
        m_contadas = l->contar();
    return m_contadas;
}

bool Rejilla::cuentaConocida() const
{
    const LecturaRejilla *l = m_modelo->lectura();
    return l && (m_contadas >= 0 || l->cuentaConocida());
}

// Asks for the count without waiting; cuentaTerminada tells when it is done. Nothing happens when
// it is known or already under way. The error of an earlier attempt is cleared first, so asking
// again is a fresh try.
void Rejilla::pedirCuenta()
{
    LecturaRejilla *l = m_modelo->lectura();
    if (!l || cuentaConocida() || m_cuenta)
        return;
    m_errorCuenta.reset();
    if (!CuentaRejilla::aparte(l->sesion())) {
        // The count reads what the grid's read sees on the session's own
        // connection (a file on a network share, a work database).
        const quint64 numero = m_numeroCuenta;
        // Runs once control is back in the event loop. The number noted now is compared then: a
        // new binding in between has raised m_numeroCuenta, and this request is given up.
        QTimer::singleShot(0, this, [this, numero] {
            if (numero != m_numeroCuenta || cuentaConocida())
                return;
            try {
                filasContadas();
            } catch (const ErrorVeltrano &e) {
                // The error is kept instead of thrown, since an exception must not leave a
                // function called by Qt's event loop. The signal goes out in either case.
                m_errorCuenta = e;
            }
            Q_EMIT cuentaTerminada();
        });
        return;
    }
    m_cuenta = CuentaRejilla::iniciar(l->sesion(), l->sentenciaCuenta(), l->valores(), this,
                                      [this](const std::shared_ptr<CuentaRejilla> &c) { cuentaLlegada(c); });
}

void Rejilla::cuentaLlegada(const std::shared_ptr<CuentaRejilla> &cuenta)
{
    if (cuenta != m_cuenta) {
        // A count of an earlier binding (or one already taken): its
        // connection goes back, its answer nowhere.
        cuenta->esperar();
        std::erase(m_cuentasViejas, cuenta);
        return;
    }
    tomarCuenta();
    Q_EMIT cuentaTerminada();
}

void Rejilla::tomarCuenta() const
{
    // Taken out of m_cuenta first, so that a count is used up only once, whether filasContadas()
    // or cuentaLlegada() gets here first. The wait comes before its error and its number are read.
    const std::shared_ptr<CuentaRejilla> c = std::exchange(m_cuenta, nullptr);
    c->esperar();
    if (c->error())
        m_errorCuenta = c->error();
    else
        m_contadas = c->filas();
}

// Drops what is known of the count, without waiting for one still running: that goes to
// m_cuentasViejas, to be waited for when its answer arrives or when the grid is destroyed. The
// raised number voids a count queued by pedirCuenta().
void Rejilla::olvidarCuenta()
{
    m_contadas = -1;
    m_errorCuenta.reset();
    ++m_numeroCuenta;
    if (m_cuenta)
        m_cuentasViejas.push_back(std::exchange(m_cuenta, nullptr));
}

bool Rejilla::lecturaCompleta() const
{
    const LecturaRejilla *l = m_modelo->lectura();
    // A grid without a read has nothing more to fetch and counts as complete.
    return !l || l->completa();
}

void Rejilla::leerTodo()
{
    // To the end may be long: the wait shows, and its count.
    TrabajoLargo trabajo;
    // Batches of at least 50000 rows, since nobody scrolls between them; the loop ends when a
    // batch adds none. The progress leaves out the fixed rows.
    while (m_modelo->leerMas(qMax(m_modelo->lote, 50000)) > 0)
        TrabajoLargo::avance(filas() - filasFijas());
}

int Rejilla::primeraLectura() const
{
    // No more rows than the tallest grid the screen can show: the view asks
    // for more as soon as it needs them (also at once, when a tall window
    // shows more), and every row read before the first screen shows delays it.
    const QScreen *pantalla = screen();
    const int alto = pantalla ? pantalla->availableGeometry().height() : 1080;
    // A screen 1080 high with rows of 18 gives 61. That is held between 20 and 100, and lote caps
    // it in the end, even below 20.
    const int enPantalla = alto / qMax(1, altoPredeterminadoPx()) + 1;
    return qMin(m_modelo->lote, qBound(20, enPantalla, 100));
}

int Rejilla::loteLectura() const
{
    return m_modelo->lote;
}

void Rejilla::fijarLoteLectura(int filas)
{
    // At least 1: with a batch of 0 rows the read would never get further.
    m_modelo->lote = qMax(1, filas);
}

// ---------------------------------------------------------------- per-cell lists and buttons

QString Rejilla::listaCelda(int fila, int columna) const
{
    // The key is a point with the column as x and the row as y. A cell without an entry answers an
    // empty string, which stands for no list.
    return m_listas.value(QPoint(columna, fila));
}

void Rejilla::fijarListaCelda(int fila, int columna, const QString &lista)
{
    m_modelo->revisar(fila, columna);
    if (lista.isEmpty())
        m_listas.remove(QPoint(columna, fila));
    else
        m_listas.insert(QPoint(columna, fila), lista);
    // The button shows only on the current cell, so a list given to another one needs no repaint.
    if (fila == this->fila() && columna == this->columna())
        viewport()->update();
}

void Rejilla::olvidarListas()
{
    m_listas.clear();
    // The spans belong to the heading rows, so the view is touched only when there are some.
    if (!m_grupos.isEmpty() || !m_plegados.isEmpty()) {
        clearSpans();
        m_grupos.clear();
        m_plegados.clear();
    }
}

QRect Rejilla::rectBotonCelda() const
{
    const int f = fila(), c = columna();
    if (f < 0 || c < 0 || listaCelda(f, c).isEmpty())
        return {};
    const QRect celda = visualRect(currentIndex());
    if (!celda.isValid())
        return {};
    // As wide as the cell is high, but at least 12 and no wider than the cell: in one of 80 by 20
    // it takes the last 20 pixels, in one 15 wide all of it.
    const int ancho = qMin(celda.width(), qMax(12, celda.height()));
    return QRect(celda.right() - ancho + 1, celda.top(), ancho, celda.height());
}

// ---------------------------------------------------------------- heading rows

QList<int> Rejilla::filasGrupo() const
{
    // m_grupos has no order of its own; quitarGrupos() relies on this sorting to walk the headings
    // from the last to the first.
    QList<int> r(m_grupos.begin(), m_grupos.end());
    std::sort(r.begin(), r.end());
    return r;
}

void Rejilla::quitarGrupos()
{
    if (m_grupos.isEmpty())
        return;
    // Spans sit at fixed row numbers, so they are cleared before the rows beneath them move.
    clearSpans();
    const QList<int> grupos = filasGrupo();
    // From the last heading up, so that each removal leaves the numbers of those still to go as
    // they are.
    for (auto i = grupos.crbegin(); i != grupos.crend(); ++i)
        m_modelo->quitarFila(*i);
    m_grupos.clear();
    m_plegados.clear();
    // Rows of a folded group would otherwise stay hidden with no heading left to unfold them.
    for (int f = filasFijas(); f < filas(); ++f)
        if (filaOculta(f))
            ocultarFila(f, false);
}

// Puts a heading row above each run of rows with the same text in the column, and answers how
// many. Each row is compared only with the one before, so a text that comes back later gets a
// second heading; rows in order give one each. Headings of an earlier call are removed first.
int Rejilla::agruparFilas(int columna)
{
    quitarGrupos();
    m_columnaGrupos = columna;
    QList<int> inicios;
    QString anterior;
    for (int f = filasFijas(); f < filas(); ++f) {
        const QString t = texto(f, columna);
        if (f == filasFijas() || t != anterior)
            inicios << f;
        anterior = t;
    }
    const QColor fondo = palette().color(QPalette::Midlight);
    // From the bottom up, so the rows still to be headed keep their places.
    for (auto i = inicios.crbegin(); i != inicios.crend(); ++i) {
        const QString categoria = texto(*i, columna);
        const int h = m_modelo->insertarFila(*i);
        m_modelo->fijarTexto(h, columna, categoria);
    }
    for (int k = 0; k < inicios.size(); ++k) {
        // Each heading has moved down by the number of headings above it: with one fixed row and
        // the texts A, A, B, the runs start at rows 1 and 3 and the headings end at rows 1 and 4.
        const int h = inicios.at(k) + k;
        m_grupos.insert(h);
        fijarNegrita(h, columna, h, columna, true);
        fijarColorFondo(h, 0, h, columnas() - 1, fondo);
        // The heading's text runs from its column to the last one. Spans use the view's columns,
        // so a fixed column gets none, and neither does the last column, where there is nothing to
        // join.
        const int desde = columna - columnasFijas();
        const int ancho = columnas() - columna;
        if (desde >= 0 && ancho > 1)
            setSpan(h - filasFijas(), desde, 1, ancho);
    }
    return int(inicios.size());
}

// Hides or shows the rows below a heading, up to the next heading or the end of the grid; the
// heading itself stays. A row that is no heading is ignored.
void Rejilla::plegarGrupo(int fila, bool plegar)
{
    if (!filaGrupo(fila))
        return;
    if (plegar)
        m_plegados.insert(fila);
    else
        m_plegados.remove(fila);
    for (int f = fila + 1; f < filas() && !filaGrupo(f); ++f)
        ocultarFila(f, plegar);
}

void Rejilla::fijarDibujo(bool activo)
{
    m_dibujo = activo;
    // While updates are off Qt paints nothing of the grid, so a full repaint of the cells is asked
    // for when they come back on.
    setUpdatesEnabled(activo);
    if (activo)
        viewport()->update();
}
