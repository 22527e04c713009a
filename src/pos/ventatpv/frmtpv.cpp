/*
 * Builds and runs the point-of-sale window, which differs by the variant chosen in the
 * constructor: products come in through the code box or in the grid itself. Keys, clicks and edits
 * end in a few methods that change the lines through free functions and then call
 * CalcularTotalesVenta, which refreshes the amounts and the column widths. The text of the Status
 * label is the sale's state and decides what may change. Charging, opening and printing go to
 * registered handlers, for which AyudaVenta first leaves the note's key or kind in the session.
 */
#include "frmtpv.h"

#include "catalogs/herramientas/mdiinicioprecios.h"
#include "catalogs/herramientas/preciosnivel.h"
#include "catalogs/ventanas/eleccionayuda.h"
#include "catalogs/ventanas/piezasventana.h"
#include "common/documentos/numeracion.h"
#include "common/documentos/partidas.h"
#include "common/rejilla/menuscontextuales.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/sesion/mdiinicioautorizacion.h"
#include "common/texto/entradatexto.h"
#include "common/texto/formato.h"
#include "common/texto/limitescifras.h"
#include "common/texto/texto.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "lists/ayudas/mostrarayuda.h"
#include "lists/cajastexto/cajastexto.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/cierreventana.h"
#include "platform/ui/interfazusuario.h"
#include "pos/configuraciontpv/cajasconfiguracion.h"
#include "pos/configuraciontpv/configuraciontpv.h"
#include "pos/ventatpv/manejadorestpv.h"
#include "pos/ventatpv/reglasventatpv.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPixmap>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kFormatoTotales = QStringLiteral("#,##0.00");
// The pixels a cell adds to its text: two of padding a side, one of grid
// line and one of rounding to twips.
constexpr int kMargenCeldaTpv = 6;

// A boxed frame of the screen.
QFrame *marco(const QString &nombre, QWidget *padre)
{
    auto *m = new QFrame(padre);
    m->setObjectName(nombre);
    m->setFrameShape(QFrame::Box);
    return m;
}

// The label's font, bold and `escala` times as large: the key, the state and
// the total, read from a step away.
QFont fuenteGrande(const QLabel *l, double escala)
{
    QFont f = l->font();
    f.setPointSizeF(f.pointSizeF() * escala);
    f.setBold(true);
    return f;
}

// A dark strip three pixels thick, hidden until mostrarSombras shows it beside the focused box. A
// frameless QFrame paints nothing by itself, so the colour depends on the automatic background
// fill.
QFrame *sombra(const QString &nombre, bool horizontal, QWidget *padre)
{
    auto *s = new QFrame(padre);
    s->setObjectName(nombre);
    s->setFrameShape(QFrame::NoFrame);
    s->setAutoFillBackground(true);
    QPalette p = s->palette();
    p.setColor(QPalette::Window, QColor(64, 64, 64));
    s->setPalette(p);
    if (horizontal)
        s->setFixedHeight(3);
    else
        s->setFixedWidth(3);
    s->hide();
    return s;
}

// Sets the Window colour of the palette, which has no visible effect on a child widget unless its
// background is filled automatically. NuevaVenta uses it to tint the total and key panels.
void fondo(QWidget *w, const QColor &color)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
}

// A quantity the entry does not take as it was typed is said before the line
// goes in, so that the cashier sees what is sold.
void avisarCantidad(const QString &texto)
{
    // Silent when there is nothing to say about the quantity, and also when the text holds no
    // code, because then no line is going in.
    const QString aviso = AvisoCantidadTpv(texto);
    if (!aviso.isEmpty() && !ExtraerCodigo(texto).trimmed().isEmpty())
        MsgBox(aviso, Botones::Aceptar, Icono::Exclamacion);
}

} // namespace

// The order matters: construir reads `m_variante`, ActualizarReloj writes to a label that
// construir creates, and NuevaVenta starts Timer1 and fills the boxes and the grid. Moving
// NuevaVenta ahead of the timer or the widgets would use pointers not yet set.
FrmTpv::FrmTpv(int pantalla, QWidget *padre)
    : QWidget(padre)
    , m_variante(VarianteDeTpv(pantalla))
{
    setObjectName(m_variante.nombre);
    setWindowTitle(QStringLiteral("Punto de Venta"));
    construir();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, &FrmTpv::ActualizarReloj);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(10000);
    connect(Timer2, &QTimer::timeout, this, &FrmTpv::MostrarImagen);
    Timer2->start();
    ActualizarReloj();
    NuevaVenta();
    // The design's client area: 11880 by 6855 twips.
    resize(792, 457);
}

FrmTpv::~FrmTpv()
{
    // The boxes lose the focus while the window goes: no leave step on a
    // half-destroyed window.
    for (QLineEdit *caja : std::as_const(m_datos))
        caja->removeEventFilter(this);
    // Nor the grid's end of an edit left open: the base class closes the
    // window after this one's members are gone, and the editor's commit on
    // losing the focus would reach them.
    disconnect(Fg1, nullptr, this, nullptr);
}

// ---- building

QLineEdit *FrmTpv::nuevaCaja(int indice, int largo, const QString &tag, QFrame *&sombraA, QFrame *&sombraB,
                             QWidget *&contenedor)
{
    // The container keeps the box and its two strips together, one at the right and one below, so
    // that the header's grid places them as a single cell.
    contenedor = new QWidget(this);
    auto *g = new QGridLayout(contenedor);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(0);
    auto *caja = new QLineEdit(contenedor);
    caja->setObjectName(QStringLiteral("Datos%1").arg(indice));
    caja->setMaxLength(largo);
    if (!tag.isEmpty())
        FijarTag(caja, tag);
    // Gives the strips their numbers: box 0 gets Sombra1 and Sombra2, box 1 gets 3 and 4, box 2
    // gets 5 and 6. mostrarSombras pairs them in the same way.
    const int n = indice == 0 ? 1 : indice == 1 ? 3 : 5;
    sombraA = sombra(QStringLiteral("Sombra%1").arg(n), false, contenedor);
    sombraB = sombra(QStringLiteral("Sombra%1").arg(n + 1), true, contenedor);
    g->addWidget(caja, 0, 0);
    g->addWidget(sombraA, 0, 1);
    g->addWidget(sombraB, 1, 0);
    ActivarCajaTexto(caja, this, EnlaceCajasVenta(indice == 1));
    // Installed after the box's own behaviour, so the screen's keys come first.
    caja->installEventFilter(this);
    // textEdited fires for the user's typing and not for setText, so the text that the program
    // writes, such as the customer in NuevaVenta, does not pass through here.
    connect(caja, &QLineEdit::textEdited, this, [caja] { AplicarMayusculas(caja, entorno().empresa); });
    // The key is the box's index, by which eventFilter recognises the box that an event belongs
    // to.
    m_datos.insert(indice, caja);
    return caja;
}

void FrmTpv::construir()
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    construirBarra();
    v->addWidget(Toolbar1);

    // The header: customer and code rows, seller and clock, the key panel.
    auto *cabecera = new QHBoxLayout;
    cabecera->setContentsMargins(6, 0, 6, 0);
    auto *cajas = new QGridLayout;
    cajas->setHorizontalSpacing(6);
    Label8 = EtiquetaNombrada(QStringLiteral("Label8"), QStringLiteral("Cliente:"), this);
    // Each nuevaCaja call overwrites this pointer, so a container has to be added to the layout
    // before the next box is made.
    QWidget *contenedor = nullptr;
    QLineEdit *cliente = nuevaCaja(1, 30, QStringLiteral("1,clientes"), Sombra3, Sombra4, contenedor);
    cliente->setText(QStringLiteral("0"));
    cliente->setAlignment(Qt::AlignCenter);
    cliente->setFixedWidth(90);
    m_nombre0 = EtiquetaNombrada(NombreEtiqueta(0), QStringLiteral("F1"), this);
    m_nombre0->setMinimumWidth(200);
    cajas->addWidget(Label8, 0, 0);
    cajas->addWidget(contenedor, 0, 1);
    cajas->addWidget(m_nombre0, 0, 2, 1, 2);
    Msg1 = EtiquetaNombrada(QStringLiteral("Msg1"), m_variante.etiquetaDatos0, this);
    QLineEdit *datos0 = nuevaCaja(0, m_variante.largoDatos0, QString(), Sombra1, Sombra2, contenedor);
    QFont grande = datos0->font();
    grande.setPointSizeF(grande.pointSizeF() * 1.3);
    datos0->setFont(grande);
    cajas->addWidget(Msg1, 1, 0);
    // Without the third box, Sombra5 and Sombra6 are not created here, which is why mostrarSombras
    // tests its pointers and NuevaVenta tests Datos(2).
    if (m_variante.cajaObservaciones) {
        datos0->setMinimumWidth(150);
        cajas->addWidget(contenedor, 1, 1, 1, 2);
        QLineEdit *obs = nuevaCaja(2, 50, QString(), Sombra5, Sombra6, contenedor);
        obs->setMinimumWidth(150);
        cajas->addWidget(contenedor, 1, 3);
    } else {
        datos0->setMinimumWidth(220);
        cajas->addWidget(contenedor, 1, 1, 1, 3);
    }
    cabecera->addLayout(cajas);
    cabecera->addStretch(1);

    auto *centro = new QGridLayout;
    Label7 = EtiquetaNombrada(QStringLiteral("Label7"), QStringLiteral("Le Atiende:"), this);
    Vendedor = EtiquetaNombrada(QStringLiteral("Vendedor"), QStringLiteral("ADMINISTRADOR"), this);
    Fecha = EtiquetaNombrada(QStringLiteral("Fecha"), QStringLiteral("Fecha"), this);
    Fecha->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    centro->addWidget(Label7, 0, 0);
    centro->addWidget(Vendedor, 0, 1);
    // The cost label is made for screen 3 alone; the methods that refresh it test the pointer
    // first.
    if (m_variante.pantalla == 3) {
        Costo = EtiquetaNombrada(QStringLiteral("Costo"), QStringLiteral("0.00"), this);
        centro->addWidget(Costo, 1, 0);
    }
    centro->addWidget(Fecha, 1, 1);
    cabecera->addLayout(centro);
    cabecera->addSpacing(10);

    Picture3 = marco(QStringLiteral("Picture3"), this);
    auto *llave = new QVBoxLayout(Picture3);
    llave->setContentsMargins(4, 2, 4, 2);
    llave->setSpacing(0);
    Shape3 = new QFrame(Picture3);
    Shape3->setObjectName(QStringLiteral("Shape3"));
    auto *s3 = new QVBoxLayout(Shape3);
    s3->setContentsMargins(0, 0, 0, 0);
    Label6 = EtiquetaNombrada(QStringLiteral("Label6"), QStringLiteral("R E M I S I O N"), Shape3);
    Label6->setAlignment(Qt::AlignCenter);
    s3->addWidget(Label6);
    Remision = EtiquetaNombrada(QStringLiteral("Remision"), QStringLiteral("0"), Picture3);
    Remision->setAlignment(Qt::AlignCenter);
    Remision->setFont(fuenteGrande(Remision, 1.6));
    llave->addWidget(Shape3);
    llave->addWidget(Remision);
    Picture3->setMinimumWidth(170);
    cabecera->addWidget(Picture3);
    v->addLayout(cabecera);

    // The series and folio the key is made of travel in labels of their own.
    Serie = EtiquetaNombrada(QStringLiteral("Serie"), QStringLiteral("A"), this);
    Folio = EtiquetaNombrada(QStringLiteral("Folio"), QStringLiteral("0"), this);
    Serie->hide();
    Folio->hide();

    Fg1 = new Rejilla(this);
    Fg1->setObjectName(QStringLiteral("Fg1"));
    v->addWidget(Fg1, 1);

    // The bottom: picture, state and totals.
    auto *pie = new QHBoxLayout;
    pie->setContentsMargins(6, 0, 6, 6);
    Picture1 = marco(QStringLiteral("Picture1"), this);
    Picture1->setFixedSize(130, 86);
    auto *p1 = new QVBoxLayout(Picture1);
    p1->setContentsMargins(1, 1, 1, 1);
    Image1 = EtiquetaNombrada(QStringLiteral("Image1"), QString(), Picture1);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setScaledContents(true);
    p1->addWidget(Image1);
    pie->addWidget(Picture1);
    Status = EtiquetaNombrada(QStringLiteral("Status"), kVentaNormal, this);
    const QFont fuenteEstado = fuenteGrande(Status, 1.3);
    Status->setFont(fuenteEstado);
    // Room for the longest state, so that a sale opened for changes reads whole.
    Status->setMinimumWidth(QFontMetrics(fuenteEstado).horizontalAdvance(kVentaConsulta) + 4);
    pie->addWidget(Status, 0, Qt::AlignBottom);
    pie->addStretch(1);

    Picture2 = marco(QStringLiteral("Picture2"), this);
    auto *totales = new QGridLayout(Picture2);
    totales->setContentsMargins(6, 2, 6, 2);
    totales->setHorizontalSpacing(10);
    totales->setVerticalSpacing(0);
    // Adds one caption over its amount and stores both in the members passed by reference. The
    // caption's object name is the column plus one, so column 3 is Label4.
    const auto cifra = [&](const QString &nombre, QLabel *&l, const QString &titulo, QLabel *&caption, int columna) {
        caption = EtiquetaNombrada(QStringLiteral("Label%1").arg(columna + 1), titulo, Picture2);
        caption->setAlignment(Qt::AlignCenter);
        l = EtiquetaNombrada(nombre, QStringLiteral("0.00"), Picture2);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totales->addWidget(caption, 0, columna);
        totales->addWidget(l, 1, columna);
    };
    cifra(QStringLiteral("Importe"), Importe, QStringLiteral("Importe"), Label1, 0);
    cifra(QStringLiteral("Descuento"), Descuento, QStringLiteral("Descuento"), Label2, 1);
    cifra(QStringLiteral("SubTotal"), SubTotal, QStringLiteral("SubTotal"), Label3, 2);
    cifra(QStringLiteral("Iva"), Iva, QStringLiteral("I.V.A."), Label4, 3);
    Shape2 = new QFrame(Picture2);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    auto *s2 = new QVBoxLayout(Shape2);
    s2->setContentsMargins(6, 0, 6, 0);
    s2->setSpacing(0);
    Label5 = EtiquetaNombrada(QStringLiteral("Label5"), QStringLiteral("Total"), Shape2);
    Label5->setAlignment(Qt::AlignCenter);
    Total = EtiquetaNombrada(QStringLiteral("Total"), QStringLiteral("0.00"), Shape2);
    Total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Total->setFont(fuenteGrande(Total, 2));
    Total->setMinimumWidth(150);
    s2->addWidget(Label5);
    s2->addWidget(Total);
    totales->addWidget(Shape2, 0, 4, 2, 1);
    pie->addWidget(Picture2);
    v->addLayout(pie);

    // The handler's answer goes back through the pointer, which works because a connection within
    // one thread runs during the emit. A queued connection would write it too late.
    connect(Fg1, &Rejilla::tecla, this,
            [this](int clave, Qt::KeyboardModifiers m, bool *consumida) { *consumida = teclaRejilla(clave, m); });
    connect(Fg1, &Rejilla::teclaEnEditor, this,
            [this](int fila, int columna, int clave, Qt::KeyboardModifiers m, bool *consumida) {
                *consumida = teclaEditor(fila, columna, clave, m);
            });
    connect(Fg1, &Rejilla::antesDeEditar, this, [this](int fila, int columna, bool *cancelar) {
        *cancelar = !CeldaEditableTpv(*Fg1, columna, ventaModificable());
        if (*cancelar)
            return;
        // despuesDeEditar needs the former text, and by then the cell already holds the new one,
        // so it is saved at the start of the edit.
        m_textoAntesDeEditar = Fg1->texto(fila, columna);
        int largo = 0;
        if (columna == m_variante.colCodigo)
            largo = m_variante.largoCodigo;
        else if (columna == m_variante.colCantidad)
            largo = m_variante.largoCantidad;
        else if (columna == m_variante.colPrecio)
            largo = m_variante.largoPrecio;
        else if (columna == m_variante.colDcto)
            largo = m_variante.largoDcto;
        Fg1->fijarLongitudMaximaEdicion(largo);
    });
    connect(Fg1, &Rejilla::despuesDeEditar, this, &FrmTpv::despuesDeEditar);
    connect(Fg1, &Rejilla::celdaCambiada, this, &FrmTpv::celdaCambiada);
    connect(Fg1, &Rejilla::filaCambiada, this,
            [this](int anterior, int nueva) { ContornoFilaTpv(m_variante, *Fg1, anterior, nueva); });
    connect(Fg1, &Rejilla::botonRaton, this,
            [this](Qt::MouseButton boton, Qt::KeyboardModifiers, const QPoint &posicion) {
                // The position is relative to the grid's viewport, while the menu is placed in
                // screen coordinates.
                if (boton == Qt::RightButton)
                    menuRejilla(Fg1->viewport()->mapToGlobal(posicion));
            });
    Fg1->fijarColorEdicion(entorno().sesion.ColorFoco);
}

void FrmTpv::construirBarra()
{
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Toolbar1->setIconSize(QSize(24, 24));
    const QStyle *s = style();
    struct Boton
    {
        int indice;
        const char *titulo;
        const char *ayuda;
        QStyle::StandardPixmap icono;
        std::function<void()> accion;
    };
    // Indices 3 and 7 have no button: a separator takes their place, added before 4 and before 8.
    // The index also makes the object name and the key for boton().
    const QList<Boton> botones = {
        {1, "Nuevo", "Ctrl-N", QStyle::SP_FileIcon, [this] { NuevaVenta(); }},
        {2, "Guardar", "F10", QStyle::SP_DialogSaveButton, [this] { CobrarVenta(); }},
        {4, "Editar", "Ctrl-B", QStyle::SP_FileDialogContentsView, [this] { AyudaVenta(QStringLiteral("B")); }},
        {5, "Buscar", "F1", QStyle::SP_FileDialogDetailedView, [this] { AyudaVenta(QStringLiteral("P")); }},
        {6, "Imprimir", "Ctrl-I, Ctrl-Z", QStyle::SP_DialogYesButton, [this] { AyudaVenta(QStringLiteral("I")); }},
        {8, "Cerrar", "Ctrl-F4", QStyle::SP_DialogCloseButton, [this] { SalirDeVenta(); }},
    };
    for (const Boton &b : botones) {
        if (b.indice == 4 || b.indice == 8)
            Toolbar1->addSeparator();
        auto *tb = new QToolButton(Toolbar1);
        tb->setObjectName(QStringLiteral("Boton%1").arg(b.indice));
        tb->setText(QString::fromUtf8(b.titulo));
        tb->setToolTip(QString::fromUtf8(b.ayuda));
        tb->setIcon(s->standardIcon(b.icono));
        tb->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        // Keeps the buttons out of the focus chain, so that Tab and the focusNextChild of
        // teclaCaja do not stop at them.
        tb->setFocusPolicy(Qt::NoFocus);
        // connect keeps its own copy of the action, so the button goes on working after this local
        // list is gone.
        connect(tb, &QToolButton::clicked, this, b.accion);
        if (b.indice == 6) {
            auto *menu = new QMenu(tb);
            QAction *zonas = menu->addAction(QStringLiteral("Zonas"));
            zonas->setObjectName(QStringLiteral("Zonas"));
            connect(zonas, &QAction::triggered, this, [this] { AyudaVenta(QStringLiteral("Z")); });
            tb->setMenu(menu);
            // A click on the button itself reprints the ticket; the arrow beside it opens the menu
            // that reprints the zones.
            tb->setPopupMode(QToolButton::MenuButtonPopup);
        }
        Toolbar1->addWidget(tb);
        m_botones.insert(b.indice, tb);
    }
}

QToolButton *FrmTpv::boton(int indice) const
{
    // An index without a button, such as 3, gives a null pointer.
    return m_botones.value(indice);
}

// ---- the sale

bool FrmTpv::ventaModificable() const
{
    // The state is read from the label itself, so whoever writes another text in Status also
    // changes whether the lines can be edited.
    return VentaModificable(m_variante, Status->text());
}

// Built anew at each use, so a line takes the store, the stock rule and the customer as they stand
// when it is entered. Changing the customer later does not alter an EntradaTpv already passed on.
EntradaTpv FrmTpv::entrada() const
{
    const Entorno &e = entorno();
    EntradaTpv x;
    x.bd = e.base;
    x.tienda = e.sesion.Tienda;
    x.guardarSinExistencias = e.empresa.Guardar_Sin_Existencias;
    x.cliente = qint32(ValorNumerico(Datos(1)->text()));
    return x;
}

// The values fill DerechosTpv by position: first the right to change the price, then the right to
// change the discount, which needs exactly "S".
DerechosTpv FrmTpv::derechos() const
{
    const ConfiguracionTpv &t = sesionTpv().configuracionTpv;
    return {PrecioEditableEnTpv(t), t.PermitirModificarDescuentoEnTpv == QLatin1String("S")};
}

// Resets the window to an empty sale, whatever it held, without asking; SalirDeVenta is where
// unsaved lines raise a question. The series goes in first because the next folio is read for it,
// and Status goes before the totals because they depend on it.
void FrmTpv::NuevaVenta()
{
    Entorno &e = entorno();
    // Two ticks a second, so that the seconds shown by the clock do not skip one. Starting a timer
    // that already runs just restarts it.
    Timer1->start(500);
    Serie->setText(sesionTpv().configuracionTpv.Actual.Serie);
    qint32 folio = 0;
    const bool leido = ConManejoDeErrores([&] {
        folio = SiguienteNumero(e.base, QStringLiteral("folio"), QStringLiteral("remisiones"), QStringLiteral("serie"),
                                Serie->text());
    });
    // The folio shown is the one the save is likely to give; one that could
    // not be read is not shown as 0 (the save takes its own under the
    // series' lock).
    Folio->setText(leido ? QString::number(folio) : QString());
    // Folio first, then series: folio 125 in series A shows as 125-A.
    Remision->setText(leido ? Folio->text() + QLatin1Char('-') + Serie->text() : QString());
    // Must precede CalcularTotalesVenta, which would otherwise work with the state of the sale
    // shown before.
    Status->setText(kVentaNormal);
    ventaAbierta = {};
    IniciarPartidasTpv(m_variante, *Fg1, derechos());
    MarcarCifrasDeRejilla(*Fg1);
    // One colour per sale, shared by the grid's alternate rows and the five panels painted below,
    // so it is asked for once and kept.
    m_colorVenta = ColorVentaTpv();
    Fg1->fijarColorFondoAlterno(m_colorVenta);
    for (QWidget *w : {static_cast<QWidget *>(Total), static_cast<QWidget *>(Label5), static_cast<QWidget *>(Label6),
                       static_cast<QWidget *>(Shape2), static_cast<QWidget *>(Shape3)})
        fondo(w, m_colorVenta);
    Datos(0)->clear();
    Datos(1)->setText(QString::number(sesionTpv().configuracionTpv.ClientePorDefaultEnTpv));
    if (Datos(2))
        Datos(2)->clear();
    // The boxes go through their leave step before lookCodigo marks the code box; in the opposite
    // order this loop would undo that mark.
    const EnlaceCajas enlace = EnlaceCajasVenta(false);
    for (QLineEdit *caja : std::as_const(m_datos))
        DesenfocarTexto(caja, this, enlace);
    if (m_variante.entradaPorCaja)
        lookCodigo();
    Msg1->show();
    CalcularTotalesVenta();
    if (Costo)
        Costo->setText(CostoConImpuestoTpv(m_variante, *Fg1, Fg1->fila()));
}

void FrmTpv::cerrar()
{
    CerrarVentana(*this);
}

// Closes at once when the total is zero or the sale is not in the normal state. Otherwise it asks,
// and both No and Cancel return to the grid with the sale as it was. The amount is read back from
// the Total label, so it relies on CalcularTotalesVenta having run after the last change.
void FrmTpv::SalirDeVenta()
{
    if (ValorNumerico(Total->text()) == 0 || Status->text() != kVentaNormal) {
        cerrar();
        return;
    }
    if (MsgBox(QStringLiteral("Salir sin guardar los cambios de esta venta"), Botones::SiNoCancelar, Icono::Pregunta)
        == Respuesta::Si) {
        cerrar();
        return;
    }
    Fg1->setFocus();
}

void FrmTpv::ActualizarReloj()
{
    Fecha->setText(FormatoFecha(Ahora(), QStringLiteral("dd/mmmm/yyyy  hh:mm:ss AM/PM")));
}

void FrmTpv::lookCodigo()
{
    EnfocarTexto(Datos(0), entorno().sesion.ColorFoco);
    mostrarSombras(0);
}

// Adds a product by its code on the screens with a code box and does nothing on the others. A
// blank code adds no line but still clears the box; outside the normal state a message is shown
// and the typed text stays.
void FrmTpv::AgregarCodigo(double cantidad, const QString &codigo)
{
    if (!m_variante.entradaPorCaja)
        return;
    if (Status->text() != kVentaNormal) {
        MsgBox(kSoloConsulta, Botones::Aceptar, Icono::Exclamacion);
        if (m_variante.pantalla == 1)
            Datos(0)->setFocus();
    } else {
        if (!codigo.trimmed().isEmpty()) {
            const bool hay = AgregarPartidaTpv(m_variante, *Fg1, entrada(), cantidad, codigo);
            CalcularTotalesVenta();
            if (!hay) {
                // An unknown code opens the product list, and a choice there calls this method
                // again with the code found. The box is not cleared before that, since AyudaVenta
                // reads the code and the quantity from it; after a cancelled list the text remains
                // for correction.
                AyudaVenta(QStringLiteral("C"));
                lookCodigo();
                return;
            }
        }
        Datos(0)->clear();
    }
    lookCodigo();
}

void FrmTpv::AyudaVenta(const QString &letra)
{
    Entorno &e = entorno();
    VentaTpv &venta = sesionTpv().ventaTpv;
    Ayuda &ayuda = AyudaPrograma();
    const EntornoAyuda contexto = EntornoAyudaDe(e);
    ArgumentosAyuda argumentos;
    // The callback runs when something is chosen, so false means that the list was closed without
    // a choice. The chosen row is then read from `ayuda.Resultado`, which the next list may
    // overwrite.
    const auto elegir = [&](TipoAyuda tipo) {
        bool elegido = false;
        ElegirEnAyuda(this, e, tipo, argumentos, [&elegido](const Ayuda &) { elegido = true; });
        return elegido;
    };
    const bool caja = m_variante.entradaPorCaja;
    if (letra == QLatin1String("A")) {
        argumentos.Numero = AgenteVenta;
        ConManejoDeErrores([&] {
            PrepararAyuda(ayuda, TipoAyuda::AgentesTpv, argumentos, contexto);
            // Leaving the list without a choice sets the agent to 0. If the list fails, the
            // assignment is not reached and the former agent stays.
            AgenteVenta = MDIInicioTablas::Mostrar(ayuda, e.base, contexto, this) ? ayuda.Resultado[0].toInt() : 0;
        });
    } else if ((letra == QLatin1String("P") || letra == QLatin1String("C")) && caja) {
        const QString texto = Datos(0)->text();
        argumentos.Texto = ExtraerCodigo(texto);
        // The list's height is in twips: at the 15 twips a pixel of the design size (11880 for
        // 792), 600 adds 40 pixels to the grid's height.
        argumentos.Alto = PixelesATwips(Fg1->height()) + 600;
        if (elegir(letra == QLatin1String("P") ? TipoAyuda::ProductosTpvPorProducto
                                               : TipoAyuda::ProductosTpvPorCodigo)) {
            // From the code box's Enter the cashier was told already.
            if (letra == QLatin1String("P") && Status->text() == kVentaNormal)
                avisarCantidad(texto);
            // The quantity comes from the text typed before the list opened, the code from the
            // chosen row; whatever code was typed is dropped.
            AgregarCodigo(ExtraerCantidad(texto), LimpiarCodigo(ayuda.Resultado[0].toString()));
        }
    } else if (letra == QLatin1String("P")) {
        const int f = Fg1->fila();
        // Row 0 holds the headings, so a row below 1 means that no line is current. The list still
        // opens then, but the choice goes nowhere.
        argumentos.Texto = f >= 1 ? Fg1->texto(f, m_variante.colCodigo) : QString();
        argumentos.Alto = PixelesATwips(Fg1->height()) + 600;
        if (!elegir(TipoAyuda::ProductosTpvPorCodigo) || f < 1)
            return;
        // Checked after the choice, so the list can still be used to look up a product while the
        // sale is for consultation.
        if (!ventaModificable()) {
            MsgBox(kSoloConsulta, Botones::Aceptar, Icono::Exclamacion);
            return;
        }
        LlenarPartidaTpv(m_variante, *Fg1, entrada(), LimpiarCodigo(ayuda.Resultado[0].toString()));
        // As if the cashier pressed Down and Left where the focus is.
        if (QWidget *foco = QApplication::focusWidget()) {
            // The events are posted and not sent: they wait for the event loop and so arrive after
            // the totals below are done. Qt deletes them once delivered.
            for (int clave : {Qt::Key_Down, Qt::Key_Left}) {
                QCoreApplication::postEvent(foco, new QKeyEvent(QEvent::KeyPress, clave, Qt::NoModifier));
                QCoreApplication::postEvent(foco, new QKeyEvent(QEvent::KeyRelease, clave, Qt::NoModifier));
            }
        }
        CalcularTotalesVenta();
    } else if (letra == QLatin1String("B") || letra == QLatin1String("I") || letra == QLatin1String("Z")) {
        argumentos.Texto = venta.Remision;
        const TipoAyuda tipo = letra == QLatin1String("B")   ? TipoAyuda::RemisionesTpv1
                               : letra == QLatin1String("I") ? TipoAyuda::RemisionesTpv2
                                                             : TipoAyuda::RemisionesTpv3;
        if (!elegir(tipo))
            return;
        const QString clave = ayuda.Resultado[0].toString();
        if (letra == QLatin1String("B")) {
            // The handler receives just the window, so the key of the note to open has to be in
            // the session before the call.
            venta.Remision = clave;
            ConManejoDeErrores([&] { LlamarManejador(manejadoresTpv().operaciones, kAbrirVenta, *this); });
        } else {
            // The request has no field set for the kind. The print handler takes it from the
            // session to choose the print set, so it must be stored before the call.
            venta.Tipo = ayuda.Resultado[4].toString();
            SolicitudTicket s;
            s.clave = clave;
            s.imprimir = letra == QLatin1String("I");
            s.zonas = letra == QLatin1String("Z");
            // Marks the ticket as a reprint, which makes ImprimirTicket ask first when the letter
            // is I. With Z the originals and copies are not requested, so nothing is asked and the
            // zones print if the set has ImprimirEnZonas at "S".
            s.reimpresion = true;
            ConManejoDeErrores([&] { LlamarManejador(manejadoresTpv().impresiones, kImprimirTicket, s); });
        }
        if (caja)
            lookCodigo();
        else
            Fg1->setFocus();
    }
}

bool FrmTpv::AgenteDeTienda()
{
    const Entorno &e = entorno();
    // The leading :: calls the free function of the same name; without it the name would mean this
    // method. On an error the answer is false and AgenteVenta keeps its value.
    return ConManejoDeErrores([&] { AgenteVenta = ::AgenteDeTienda(e.base, e.sesion.Tienda); });
}

bool FrmTpv::AutorizarNegativosTpv()
{
    const Sesion &s = entorno().sesion;
    // The password dialog is passed as a function, so it appears only if the rule for negative
    // lines calls it.
    return ::AutorizarNegativosTpv(m_variante, *Fg1, [&] {
        return MDIInicioAutorizacion::Pedir(QStringLiteral("Escriba la contraseña del gerente"), s.ContrasenaGerente,
                                            this);
    });
}

bool FrmTpv::ValidarVenta()
{
    // A refusal over the agent or the customer ends the check here, before the manager's password
    // can be asked for.
    const QString rechazo = RechazoVentaTpv(m_variante, AgenteVenta, ValorNumerico(Datos(1)->text()));
    if (!rechazo.isEmpty()) {
        MsgBox(rechazo, Botones::Aceptar, Icono::Exclamacion);
        Fg1->setFocus();
        return false;
    }
    // Both checks always run: the lines are checked also after a refusal.
    const bool autorizada = AutorizarNegativosTpv();
    const bool partidas = ValidarPartidas(*Fg1);
    return autorizada && partidas;
}

// The F10 key and the Guardar button both end here. The handler gets the whole window and reads or
// changes the sale through it.
void FrmTpv::CobrarVenta()
{
    ConManejoDeErrores([&] { LlamarManejador(manejadoresTpv().operaciones, kCobrarVenta, *this); });
}

void FrmTpv::MostrarImagen()
{
    // The picture holds still while box 0 has text. An empty path or an image that does not load
    // also leaves the former picture in place.
    if (!Datos(0)->text().isEmpty())
        return;
    const QString ruta = ImagenTpv(QCoreApplication::applicationDirPath());
    QPixmap imagen;
    if (!ruta.isEmpty() && imagen.load(ruta))
        Image1->setPixmap(imagen);
}

// To be called after each change to the lines. The free function works out the amounts,
// AplicarTotalesVenta carries them to the grid, and the labels follow. The column widths come last
// because they are measured on the texts just written.
void FrmTpv::CalcularTotalesVenta()
{
    // Taken once, so that the calculation and its application to the grid work under the same
    // state.
    const bool normal = Status->text() == kVentaNormal;
    const TotalesVentaTpv t = ::CalcularTotalesVenta(m_variante, *Fg1, normal);
    AplicarTotalesVenta(m_variante, *Fg1, t, normal);
    Importe->setText(FormatoNumero(t.Importe, kFormatoTotales));
    Descuento->setText(FormatoNumero(t.Descuento, kFormatoTotales));
    SubTotal->setText(FormatoNumero(t.SubTotal, kFormatoTotales));
    Iva->setText(FormatoNumero(t.Iva, kFormatoTotales));
    Total->setText(FormatoNumero(t.Total, kFormatoTotales));
    ajustarColumnas();
}

void FrmTpv::ElegirPrecioTpv()
{
    const int f = Fg1->fila();
    if (f < 1)
        return;
    // The dialog leaves its answer in precioElegido(). The row was taken before it opened, so the
    // price goes to the line that the question was about.
    MDIInicioPrecios::Precios(Fg1->texto(f, m_variante.colCodigo), m_variante.precioConImpuesto, this);
    const PrecioElegido &p = precioElegido();
    if (!p.Elegido || Fg1->texto(f, m_variante.colCodigo).isEmpty())
        return;
    Fg1->fijarTexto(f, m_variante.colPrecio, TextoDeValor(p.Venta));
    CalcularTotalesVenta();
}

// ---- keys

bool FrmTpv::teclaVentana(int clave, Qt::KeyboardModifiers m)
{
    // Handles the keys shared by the boxes and the grid. True means that the key was used, and
    // teclaCaja and teclaRejilla then stop looking at it; false lets them try their own.
    const bool ctrl = m & Qt::ControlModifier;
    const bool alt = m & Qt::AltModifier;
    if (clave == Qt::Key_F10) {
        CobrarVenta();
    } else if (ctrl && clave == Qt::Key_N) {
        NuevaVenta();
    } else if (ctrl && clave == Qt::Key_B) {
        AyudaVenta(QStringLiteral("B"));
    } else if (ctrl && clave == Qt::Key_I) {
        AyudaVenta(QStringLiteral("I"));
    } else if (ctrl && clave == Qt::Key_Z) {
        AyudaVenta(QStringLiteral("Z"));
    } else if (alt && (clave == Qt::Key_Q || clave == Qt::Key_S)) {
        SalirDeVenta();
    } else {
        return false;
    }
    return true;
}

// The answer becomes that of eventFilter: true keeps the key from the box, false lets the box
// treat it as ordinary typing.
bool FrmTpv::teclaCaja(int indice, int clave, Qt::KeyboardModifiers m)
{
    if (teclaVentana(clave, m))
        return true;
    const bool tpv3 = !m_variante.entradaPorCaja;
    switch (clave) {
    case Qt::Key_Escape:
        Fg1->setFocus();
        return true;
    case Qt::Key_F1:
        if (indice == 0)
            AyudaVenta(QStringLiteral("P"));
        // The customer box's own lookup runs in its behaviour; Datos(2) has none.
        return indice != 1;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        if (indice == 0 && !tpv3) {
            // Read before AgregarCodigo, which clears the box on success. The warning comes first
            // and does not stop the line from being added.
            const QString texto = Datos(0)->text();
            if (Status->text() == kVentaNormal)
                avisarCantidad(texto);
            AgregarCodigo(ExtraerCantidad(texto), ExtraerCodigo(texto));
        } else if (tpv3) {
            // Without code entry, Enter and Down go from the customer to box 0, on to box 2 and
            // then to the grid. Up walks back from 2 to 0 to 1 and stays at the customer.
            if (indice == 1)
                Datos(0)->setFocus();
            else if (indice == 0)
                Datos(2)->setFocus();
            else
                Fg1->setFocus();
        } else {
            focusNextChild();
        }
        return true;
    case Qt::Key_Up:
        if (tpv3) {
            if (indice == 0)
                Datos(1)->setFocus();
            else if (indice == 2)
                Datos(0)->setFocus();
        } else {
            focusPreviousChild();
        }
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        return false;
    }
}

// Watches the boxes created by nuevaCaja. An object not found among them keeps -1 and goes to the
// base class untouched.
bool FrmTpv::eventFilter(QObject *objeto, QEvent *evento)
{
    int indice = -1;
    for (auto it = m_datos.cbegin(); it != m_datos.cend(); ++it) {
        if (it.value() == objeto)
            indice = it.key();
    }
    if (indice < 0)
        return QWidget::eventFilter(objeto, evento);
    switch (evento->type()) {
    case QEvent::FocusIn:
        mostrarSombras(indice);
        break;
    case QEvent::FocusOut:
        // No pair has index -1, so this hides them all; the FocusIn of the next box shows its own.
        mostrarSombras(-1);
        break;
    case QEvent::MouseButtonDblClick:
        if (indice == 0)
            AyudaVenta(QStringLiteral("P"));
        else if (indice == 1)
            MostrarAyuda(Datos(1), nullptr, QString(), AyudaPrograma(), entorno().base, EntornoAyudaDe(entorno()));
        // The double click is consumed, so the box does not also select the word under the mouse.
        return true;
    case QEvent::ShortcutOverride: {
        // The screen's keys belong to the box, before any shortcut.
        auto *k = static_cast<QKeyEvent *>(evento);
        // Accepting a ShortcutOverride makes Qt deliver the key as a normal KeyPress instead of
        // firing a shortcut, and teclaCaja then receives it. This covers F1, F10 and every
        // combination with Ctrl or Alt.
        if (k->key() == Qt::Key_F10 || k->key() == Qt::Key_F1
            || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            evento->accept();
        break;
    }
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(evento);
        return teclaCaja(indice, k->key(), k->modifiers());
    }
    default:
        break;
    }
    return QWidget::eventFilter(objeto, evento);
}

void FrmTpv::mostrarSombras(int indice)
{
    // The position in this table is the box's index, matching the numbers given in nuevaCaja. A
    // pair that this variant lacks is skipped by the null test.
    QFrame *const pares[3][2] = {{Sombra1, Sombra2}, {Sombra3, Sombra4}, {Sombra5, Sombra6}};
    for (int i = 0; i < 3; ++i) {
        for (QFrame *s : pares[i]) {
            if (s)
                s->setVisible(i == indice);
        }
    }
}

bool FrmTpv::teclaRejilla(int clave, Qt::KeyboardModifiers m)
{
    const bool ctrl = m & Qt::ControlModifier;
    // Caught before teclaVentana, which also knows Ctrl-N, because here the focus has to return to
    // the code box for the next sale's first product.
    if (ctrl && clave == Qt::Key_N) {
        if (m_variante.entradaPorCaja)
            Datos(0)->setFocus();
        NuevaVenta();
        return true;
    }
    if (teclaVentana(clave, m))
        return true;
    const int f = Fg1->fila();
    const int c = Fg1->columna();
    switch (clave) {
    case Qt::Key_Escape:
        Datos(0)->setFocus();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // The last row is passed so that the rule knows where the grid ends; `false` tells it that
        // no cell editor is open, unlike the call in teclaEditor.
        const CeldaTpv s = SiguienteCeldaTpv(m_variante, f, c, Fg1->filas() - 1, false);
        Fg1->fijarCelda(s.fila, s.columna);
        Fg1->mostrarCelda(s.fila, s.columna);
        return true;
    }
    case Qt::Key_Insert:
        insertarLinea();
        return true;
    case Qt::Key_Delete:
        suprimirEnLinea();
        return true;
    case Qt::Key_F1:
        // F1 depends on the column: products on the variant's product columns, prices on the price
        // column. Elsewhere the key is consumed without effect.
        if (m_variante.columnasAyudaProductos.contains(c))
            AyudaVenta(QStringLiteral("P"));
        else if (c == m_variante.colPrecio)
            ElegirPrecioTpv();
        return true;
    case Qt::Key_C:
        // A plain C, like a plain V below, is ordinary typing and must reach the grid; with Ctrl
        // it means copy.
        if (!ctrl)
            return false;
        if (m_variante.entradaPorCaja)
            ConManejoDeErrores([&] { CopiarAlPortapapeles(*Fg1, false); });
        else
            Fg1->copiarSeleccion();
        return true;
    case Qt::Key_V:
        if (!ctrl)
            return false;
        if (!m_variante.entradaPorCaja && (c == 1 || c == 2) && f >= 1 && ventaModificable()) {
            // The clipboard's text as if typed into the cell; no number a
            // number cell can hold is refused as its editor would.
            const QString texto = QGuiApplication::clipboard()->text().trimmed();
            if (const QString rechazo = Fg1->rechazoDePegado(texto, f, c); !rechazo.isEmpty()) {
                MsgBox(rechazo, Botones::Aceptar, Icono::Exclamacion);
                return true;
            }
            // Writing to the cell from here opens no editor, so the two halves of an edit are done
            // by hand: the former text is saved as antesDeEditar does, and despuesDeEditar is
            // called after the change.
            m_textoAntesDeEditar = Fg1->texto(f, c);
            Fg1->fijarTexto(f, c, texto);
            despuesDeEditar(f, c);
        }
        // Ctrl-V is consumed even where pasting is not offered, so the grid does not act on it.
        return true;
    default:
        return false;
    }
}

// Enter leaves the editor to finish by itself, hence the false in both cases. The destination is
// worked out now, and the move waits for the next turn of the event loop; being tied to `this`, it
// is dropped if the window is gone by then.
bool FrmTpv::teclaEditor(int fila, int columna, int clave, Qt::KeyboardModifiers)
{
    if (!EsEnter(clave))
        return false;
    const CeldaTpv s = SiguienteCeldaTpv(m_variante, fila, columna, Fg1->filas() - 1, true);
    // Moving the cursor ends the edit: its after-edit rule runs first.
    QTimer::singleShot(0, this, [this, s] {
        Fg1->fijarCelda(s.fila, s.columna);
        Fg1->mostrarCelda(s.fila, s.columna);
    });
    return false;
}

// Closes an edit, whether typed or pasted. The rule gets the former text to compare with or
// restore; the totals are recalculated even when the rule fails, so the labels always match what
// the grid holds.
void FrmTpv::despuesDeEditar(int fila, int columna)
{
    ConManejoDeErrores([&] { DespuesDeEditarTpv(m_variante, *Fg1, entrada(), fila, columna, m_textoAntesDeEditar); });
    CalcularTotalesVenta();
    if (Costo)
        Costo->setText(CostoConImpuestoTpv(m_variante, *Fg1, Fg1->fila()));
    Fg1->setFocus();
}

void FrmTpv::celdaCambiada(int fila, int columna)
{
    // The right to edit belongs to the cell and not to the whole grid, so it is worked out at each
    // move. antesDeEditar checks again, because the sale's state can change while the cursor stays
    // where it is.
    Fg1->fijarEditable(CeldaEditableTpv(*Fg1, columna, ventaModificable()));
    if (Costo)
        Costo->setText(CostoConImpuestoTpv(m_variante, *Fg1, fila));
}

void FrmTpv::insertarLinea()
{
    if (!ventaModificable()) {
        MsgBox(kSoloConsulta, Botones::Aceptar, Icono::Exclamacion);
        return;
    }
    ConManejoDeErrores([&] { InsertarPartidaTpv(m_variante, *Fg1, derechos()); });
    Fg1->setFocus();
}

void FrmTpv::suprimirEnLinea()
{
    if (!ventaModificable())
        MsgBox(kSoloConsulta, Botones::Aceptar, Icono::Exclamacion);
    else
        ConManejoDeErrores([&] { SuprimirEnPartidaTpv(m_variante, *Fg1, derechos()); });
    CalcularTotalesVenta();
    Fg1->setFocus();
}

void FrmTpv::menuRejilla(const QPoint &posicionGlobal)
{
    Dialogo &d = entorno().dialogo;
    // The menu leaves its choice as flags in this shared record, so the flags of an earlier menu
    // are cleared first or they would be taken for a new choice.
    LimpiarOpcionesMenu(d);
    Fg1->setFocus();
    // Moves to the cell under the mouse before the menu opens, so that insert, delete and product
    // help act on the line that was clicked.
    UbicarCeldaDelMouse(*Fg1);
    MostrarMenuMovimientos(d, posicionGlobal, {2});
    const auto &m = d.MenuMovimientos;
    // Insert and Delete go back to the grid as key events, so the menu follows the same path as
    // the keyboard, through teclaRejilla with its check for a sale that cannot change.
    const auto postear = [this](int clave) {
        QCoreApplication::postEvent(Fg1, new QKeyEvent(QEvent::KeyPress, clave, Qt::NoModifier));
        QCoreApplication::postEvent(Fg1, new QKeyEvent(QEvent::KeyRelease, clave, Qt::NoModifier));
    };
    if (m[0])
        ConManejoDeErrores([&] { CopiarAlPortapapeles(*Fg1, false); });
    else if (m[3])
        postear(Qt::Key_Insert);
    else if (m[4])
        postear(Qt::Key_Delete);
    else if (m[6])
        AyudaVenta(QStringLiteral("P"));
}

// ---- window

void FrmTpv::ajustarColumnas()
{
    // Each visible column at its design width in the window's proportion.
    const int anchoVentana = PixelesATwips(window() == this ? width()
                                           : parentWidget() ? parentWidget()->width()
                                                            : width());
    const int columnas = int(m_variante.columnas.size());
    // Grid columns count from 1 in this list, with position 0 unused, while the variant's columns
    // count from 0; hence the extra place and the `i + 1`.
    QList<int> anchos(columnas + 1, 0);
    for (int i = 0; i < columnas; ++i)
        anchos[i + 1] = int(qRound(double(m_variante.columnas.at(i).ancho) * anchoVentana / 12000.0));
    // An amount is never cut: a figure wider than its column (a line total
    // of six digits in its larger font) widens it, and the description's
    // column gives the room back so that the grid keeps its width.
    int tomado = 0;
    for (int i = 0; i < columnas; ++i) {
        const ColumnaTpv &c = m_variante.columnas.at(i);
        const int n = i + 1;
        // Visible right-aligned columns, where the amounts are, can grow; texts in other columns
        // may be cut.
        if (c.oculta || c.alineacion != AlineacionRejilla::Derecha)
            continue;
        const int necesario = PixelesATwips(anchoTextosColumna(n) + kMargenCeldaTpv);
        if (necesario > anchos[n]) {
            tomado += necesario - anchos[n];
            anchos[n] = necesario;
        }
    }
    const int producto = m_variante.colProducto;
    // The description gives back what was taken but keeps at least a third of its width. From
    // 6000, taking 900 leaves 5100; taking 5000 stops at 2000, and the columns then add up to more
    // than the window's proportion.
    if (tomado > 0 && producto > 0 && producto <= columnas)
        anchos[producto] = std::max(anchos[producto] / 3, anchos[producto] - tomado);
    for (int i = 0; i < columnas; ++i) {
        // Hidden columns are left alone, so that setting a width does not bring them into view.
        if (!m_variante.columnas.at(i).oculta)
            Fg1->fijarAnchoColumna(i + 1, anchos[i + 1]);
    }
}

// The widest text of a column in pixels, measured on the text as shown and in the font of its own
// cell, since fonts can differ between cells. Headings and lines not yet filled are left out; with
// no filled line the answer is 0.
int FrmTpv::anchoTextosColumna(int columna) const
{
    int ancho = 0;
    for (int f = 1; f < Fg1->filas(); ++f) {
        if (Fg1->texto(f, m_variante.colLlena).isEmpty())
            continue;
        const QString texto = Fg1->textoMostrado(f, columna);
        if (!texto.isEmpty())
            ancho = std::max(ancho, QFontMetrics(Fg1->fuente(f, columna)).horizontalAdvance(texto));
    }
    return ancho;
}

// Widths are a proportion of the window, so each change of size works them out again, including
// the columns widened for large amounts.
void FrmTpv::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    ajustarColumnas();
}

// The place where a sale begins: the code box where products enter through it, otherwise the grid.
void FrmTpv::enfocarInicio()
{
    if (m_variante.entradaPorCaja)
        Datos(0)->setFocus();
    else
        Fg1->setFocus();
}

void FrmTpv::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    // A window can be shown many times, and each connection would add one more call on activation,
    // so the flag lets it be made once. It is made here because the MDI frame becomes the parent
    // after the constructor has run.
    if (!m_activacionConectada) {
        m_activacionConectada = true;
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
            // The signal comes before the activation, and Qt moves the focus during it. The zero
            // timer waits until that is over, so that enfocarInicio has the last word.
            connect(sub, &QMdiSubWindow::aboutToActivate, this,
                    [this] { QTimer::singleShot(0, this, &FrmTpv::enfocarInicio); });
        }
    }
    // Covers the first showing, and a window without an MDI frame, for which there is no
    // activation signal.
    QTimer::singleShot(0, this, &FrmTpv::enfocarInicio);
}
