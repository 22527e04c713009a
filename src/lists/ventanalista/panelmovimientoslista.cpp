/*
 * Builds a floating panel that lists the payments and credit notes applied to one document, and
 * the SQL that feeds it. A list calls MostrarSobre, which places and shows the panel and then runs
 * the stored statement with the document's key into the grid. From there a double click or the
 * print button goes to the subclass, which can read the chosen row through movimientoActual.
 * Closing hides the panel and empties the grid, so the next showing starts from a fresh load. The
 * mouse and drop handlers hand the moving of the panel to shared drag helpers, with m_arrastre
 * holding the state of the drag.
 */
#include "panelmovimientoslista.h"

#include "common/sesion/errores.h"
#include "common/sesion/sesion.h"
#include "platform/db/basedatos.h"
#include "platform/grid/rejilla.h"
#include "platform/grid/twips.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Columns 3 to 5, the same in every list's panel.
struct ColumnaComunMovimientos
{
    const char *titulo;
    int ancho; // twips
    int alineacion;
    // An empty string means that no format is set on the column; a null pointer is not allowed,
    // since the first character is read.
    const char *formato;
};

// The order must follow the statement's last three fields (fecha, abono, status), as captions and
// data meet only by position.
const ColumnaComunMovimientos kColumnasComunes[] = {
    {"Fecha", 1500, AlineacionRejilla::Centro, "dd mmm yyyy"},
    {"Abono $", 1500, AlineacionRejilla::Derecha, "#,##0.00"},
    {"Status", 1200, AlineacionRejilla::Centro, ""},
};

} // namespace

// The old value is saved before the switch goes off, so nested guards unwind properly: an inner
// one saves false and puts back false, and the outermost restores the original. The session must
// outlive the guard.
LecturaSinGuardar::LecturaSinGuardar(Sesion &sesion)
    : m_sesion(sesion)
    , m_antes(sesion.PermitirGuardar)
{
    m_sesion.PermitirGuardar = false;
}

LecturaSinGuardar::~LecturaSinGuardar()
{
    m_sesion.PermitirGuardar = m_antes;
}

// Each half has its own "?", so the key is bound twice. A payment gives a row for each matching
// detail line, with that line's amount. A credit note shows its whole total, and "distinct" folds
// its repeated lines: three details of one note for the same document give one row, not three.
// Names cannot be bound as values, so they are put into the text.
QString SentenciaMovimientosDocumento(const QString &pago, const QString &pagos, const QString &nota,
                                      const QString &notas, const QString &documento)
{
    return QStringLiteral(
               "select * from ("
               "select '%1' as movimiento, c.pago as pago, c.fecha as fecha, d.abono as abono, c.status as status "
               "from [%2 detalles] d inner join %2 c on c.pago = d.pago where d.%5 = ? "
               "union all "
               "select distinct '%3' as movimiento, n.nota as pago, n.fecha as fecha, n.total as abono, "
               "n.status as status "
               "from [%4 detalles] d inner join [%4] n on n.nota = d.nota where d.%5 = ?"
               ") as t order by fecha, movimiento, pago")
        .arg(pago, pagos, nota, notas, documento);
}

PanelMovimientosLista::PanelMovimientosLista(QString sentencia, AnchosMovimientos anchos,
                                             std::function<EntornoMovimientos()> entorno, QWidget *padre)
    : QFrame(padre)
    , Fg2(new Rejilla(this))
    , Image1(new QToolButton(this))
    , Image2(new QToolButton(this))
    , Cerrar(new QToolButton(this))
    , m_sentencia(std::move(sentencia))
    , m_anchos(anchos)
    , m_entorno(std::move(entorno))
{
    setObjectName(QStringLiteral("Frame2"));
    Fg2->setObjectName(QStringLiteral("Fg2"));
    Image1->setObjectName(QStringLiteral("Image1"));
    Image2->setObjectName(QStringLiteral("Image2"));
    Cerrar->setObjectName(QStringLiteral("Cerrar"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    setAcceptDrops(true);
    resize(TwipsAPixeles(7500), TwipsAPixeles(3600));

    Image1->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    Image1->setToolTip(QStringLiteral("Copiar"));
    Image2->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Image2->setToolTip(QStringLiteral("Imprimir"));
    Cerrar->setText(QStringLiteral("&X"));
    Cerrar->setToolTip(QStringLiteral("Cerrar"));

    auto *arriba = new QHBoxLayout;
    arriba->addWidget(Image1);
    arriba->addWidget(Image2);
    arriba->addStretch(1);
    arriba->addWidget(Cerrar);
    auto *todo = new QVBoxLayout(this);
    todo->setContentsMargins(4, 4, 4, 4);
    todo->addLayout(arriba);
    todo->addWidget(Fg2, 1);

    Fg2->fijarFilasFijas(1);
    Fg2->fijarColumnasFijas(1);
    Fg2->fijarModoSeleccion(Rejilla::ModoSeleccion::Filas);
    prepararColumnas();

    connect(Image1, &QToolButton::clicked, this, &PanelMovimientosLista::Copiar);
    connect(Image2, &QToolButton::clicked, this, [this] { ImprimirMovimiento(); });
    connect(Cerrar, &QToolButton::clicked, this, &PanelMovimientosLista::CerrarPanel);
    // Opening and printing are pure virtual here; the call is made when the signal arrives, so the
    // subclass's version runs.
    connect(Fg2, &Rejilla::dobleClic, this, [this] { AbrirMovimiento(); });
    // An explicit hide keeps Qt from showing this child along with its parent.
    hide();
}

void PanelMovimientosLista::prepararColumnas()
{
    // Columns 0 to 5 are set below, so at least six must exist; a wider grid keeps its extra ones.
    Fg2->fijarColumnas(qMax(Fg2->columnas(), 6));
    Fg2->fijarAnchoColumna(0, 150);
    Fg2->fijarTexto(0, 1, QStringLiteral("Movimiento"));
    Fg2->fijarAnchoColumna(1, m_anchos.movimiento);
    Fg2->fijarAlineacionColumna(1, AlineacionRejilla::Izquierda);
    Fg2->fijarTexto(0, 2, QStringLiteral("Número"));
    Fg2->fijarAnchoColumna(2, m_anchos.numero);
    Fg2->fijarAlineacionColumna(2, AlineacionRejilla::Centro);
    for (int c = 3; c <= 5; ++c) {
        // Grid column 3 takes entry 0 (Fecha) and column 5 takes entry 2 (Status).
        const ColumnaComunMovimientos &col = kColumnasComunes[c - 3];
        Fg2->fijarTexto(0, c, QString::fromUtf8(col.titulo));
        Fg2->fijarAnchoColumna(c, col.ancho);
        Fg2->fijarAlineacionColumna(c, col.alineacion);
        if (*col.formato)
            Fg2->fijarFormatoColumna(c, QString::fromLatin1(col.formato));
    }
}

void PanelMovimientosLista::MostrarMovimientos(const QString &clave)
{
    ConManejoDeErrores([&] {
        // The environment is asked for at each fill, not kept from construction; its base must not
        // be null.
        const EntornoMovimientos e = m_entorno();
        // One copy of the key goes in for each "?", so a statement with two gets a list of two. A
        // question mark inside a literal would be counted too.
        Fg2->enlazar(*e.base, m_sentencia, QVariantList(m_sentencia.count(QLatin1Char('?')), clave));
        Fg2->leerTodo();
        // Repeated after the load so that captions, widths and formats are the panel's own,
        // whatever the binding left in the columns.
        prepararColumnas();
        // Row 0 is the caption, so a document without movements leaves one row and there is no
        // cell to select.
        if (Fg2->filas() > 1) {
            Fg2->fijarCelda(1, 1);
            Fg2->mostrarCelda(1, 1);
        }
    });
}

void PanelMovimientosLista::MostrarSobre(const QWidget &marco, const QString &clave)
{
    // Only the first showing takes the frame's top; later ones keep the height the user dragged
    // the panel to.
    if (!m_colocado)
        move(x(), marco.y());
    m_colocado = true;
    // With a frame 900 pixels wide and a panel of 500, x is 400; a panel wider than the frame
    // starts at 0 instead of going off to the left.
    move(qMax(0, marco.width() - width()), y());
    show();
    raise();
    MostrarMovimientos(clave);
}

// With one fixed row and four rows in all, rows 1 to 3 are valid. On false both output strings are
// left untouched, so callers must check the result before using them.
bool PanelMovimientosLista::movimientoActual(QString &movimiento, QString &numero) const
{
    const int fila = Fg2->fila();
    if (Fg2->filas() <= Fg2->filasFijas() || fila < Fg2->filasFijas() || fila >= Fg2->filas())
        return false;
    movimiento = Fg2->texto(fila, 1);
    numero = Fg2->texto(fila, 2);
    return true;
}

void PanelMovimientosLista::Copiar()
{
    ConManejoDeErrores([this] { Fg2->copiarSeleccion(); });
}

void PanelMovimientosLista::CerrarPanel()
{
    hide();
    // The grid is released from its data before its rows are cut to the caption.
    Fg2->desenlazar();
    Fg2->fijarFilas(1);
}

void PanelMovimientosLista::mousePressEvent(QMouseEvent *evento)
{
    // Buttons are coded 1 for left, 2 for right and 4 for any other.
    const int boton = evento->button() == Qt::LeftButton ? 1 : evento->button() == Qt::RightButton ? 2 : 4;
    const QPointF p = evento->position();
    ArrastrarPanel(this, m_arrastre, boton, PixelesATwips(qRound(p.x())), PixelesATwips(qRound(p.y())), [this] {
        // Dropped anywhere but the list grid or the panel itself, it stays
        // hidden until Mvtos shows it again.
        ArrastrarContornoPanel(this, m_arrastre);
    });
}

void PanelMovimientosLista::mouseReleaseEvent(QMouseEvent *evento)
{
    SoltarPanel(this, evento->button() == Qt::LeftButton ? 1 : 2);
}

void PanelMovimientosLista::dragEnterEvent(QDragEnterEvent *evento)
{
    // Qt delivers a drop only where the drag was accepted, so this check on the format also guards
    // dropEvent, which does not repeat it.
    if (evento->mimeData()->hasFormat(QString::fromLatin1(kTipoPanelArrastrado)))
        evento->acceptProposedAction();
}

void PanelMovimientosLista::dropEvent(QDropEvent *evento)
{
    TerminarArrastrePanel(this);
    evento->acceptProposedAction();
}
