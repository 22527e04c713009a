/*
 * Shows the stock history of the product list's current row in a floating panel and lets the user
 * copy it, print it or open a movement's document. Each build asks the two functions given to the
 * constructor for the product code and the session, makes a new work database, fills it from the
 * company database and draws the grid and totals from it. The work database stays in m_trabajo,
 * which printing hands on. Steps that can fail run inside ConManejoDeErrores, so an error in one
 * does not keep the later ones from running unless they depend on it.
 */
#include "panelkardex.h"

#include "catalogs/listas/busquedalista.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/errores.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "platform/grid/rejilla.h"
#include "platform/grid/twips.h"
#include "platform/manejadores/manejadores.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>

namespace {

// The document table whose viewer shows a movement's document.
QString tablaDeMovimiento(const QString &movimiento)
{
    // The keys have to match the movement texts of fuentesKardex letter for letter. Both kinds of
    // production lead to the same table, and an unlisted text gives an empty name, which
    // AbrirDocumentoKardex takes as nothing to open.
    static const QHash<QString, QString> tablas = {
        {QStringLiteral("INVENTARIO"), QStringLiteral("ajustes de inventario")},
        {QStringLiteral("COMPRA"), QStringLiteral("compras")},
        {QStringLiteral("REMISION"), QStringLiteral("remisiones")},
        {QStringLiteral("TRASPASO"), QStringLiteral("traspasos")},
        {QStringLiteral("PRODUCCION"), QStringLiteral("produccion")},
        {QStringLiteral("PRODUCCION PT"), QStringLiteral("produccion")},
        {QStringLiteral("NC CLIENTE"), QStringLiteral("notas cliente")},
        {QStringLiteral("NC PROVEEDOR"), QStringLiteral("notas proveedor")},
    };
    return tablas.value(movimiento);
}

QString textoTotalKardex(double valor)
{
    return TextoDeValor(valor);
}

} // namespace

// One shared object for the whole program: it keeps the last print-out's data until the next
// Imprimir replaces it.
ImpresionKardex &KardexPendiente()
{
    static ImpresionKardex pendiente;
    return pendiente;
}

// The widgets are children of the panel, so Qt deletes them with it. No history is read here: the
// panel starts hidden, with zero totals, until Construir is called.
PanelKardex::PanelKardex(std::function<QString()> codigoActual, std::function<EntornoKardex()> entorno, QWidget *padre)
    : QFrame(padre)
    , Codigo(new QLineEdit(this))
    , Producto(new QLabel(QStringLiteral("?"), this))
    , Cerrar(new QToolButton(this))
    , Fg2(new Rejilla(this))
    , Label3(new QLabel(QStringLiteral("ALMACEN:"), this))
    , Almacen(new QComboBox(this))
    , Label1(new QLabel(QStringLiteral("Entradas:"), this))
    , Entradas(new QLabel(QStringLiteral("0.00"), this))
    , Label2(new QLabel(QStringLiteral("Salidas:"), this))
    , Salidas(new QLabel(QStringLiteral("0.00"), this))
    , Label5(new QLabel(QStringLiteral("Existencias:"), this))
    , Existencias(new QLabel(QStringLiteral("0.00"), this))
    , CopiarFg2(new QToolButton(this))
    , Image1(new QToolButton(this))
    , m_codigoActual(std::move(codigoActual))
    , m_entorno(std::move(entorno))
{
    setObjectName(QStringLiteral("Frame2"));
    Codigo->setObjectName(QStringLiteral("Codigo"));
    Producto->setObjectName(QStringLiteral("Producto"));
    Cerrar->setObjectName(QStringLiteral("Cerrar"));
    Fg2->setObjectName(QStringLiteral("Fg2"));
    Almacen->setObjectName(QStringLiteral("Almacen"));
    Entradas->setObjectName(QStringLiteral("Entradas"));
    Salidas->setObjectName(QStringLiteral("Salidas"));
    Existencias->setObjectName(QStringLiteral("Existencias"));
    CopiarFg2->setObjectName(QStringLiteral("CopiarFg2"));
    Image1->setObjectName(QStringLiteral("Image1"));

    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    // The panel takes its own drags too; otherwise a short drag that ends over the panel itself
    // would be refused.
    setAcceptDrops(true);
    resize(TwipsAPixeles(9570), TwipsAPixeles(4605));

    Codigo->setReadOnly(true);
    Codigo->setFixedWidth(TwipsAPixeles(2400));
    Cerrar->setText(QStringLiteral("&X"));
    Cerrar->setToolTip(QStringLiteral("Cerrar"));
    CopiarFg2->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    CopiarFg2->setToolTip(QStringLiteral("Copiar"));
    Image1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Image1->setToolTip(QStringLiteral("Imprimir"));
    // These texts are more than labels: numeroAlmacen reads the warehouse number out of them and
    // Imprimir passes them to the print-out.
    for (int i = 1; i <= 5; ++i)
        Almacen->addItem(QStringLiteral("ALMACEN") + QString::number(i));

    auto *arriba = new QHBoxLayout;
    arriba->addWidget(Codigo);
    arriba->addWidget(Producto, 1);
    arriba->addWidget(Cerrar);
    auto *abajo = new QGridLayout;
    abajo->addWidget(Label3, 0, 0);
    abajo->addWidget(Almacen, 0, 1);
    abajo->setColumnStretch(2, 1);
    abajo->addWidget(Label1, 0, 3);
    abajo->addWidget(Entradas, 0, 4);
    abajo->addWidget(Label2, 1, 3);
    abajo->addWidget(Salidas, 1, 4);
    abajo->setColumnStretch(5, 1);
    abajo->addWidget(Label5, 0, 6);
    abajo->addWidget(Existencias, 0, 7);
    abajo->addWidget(CopiarFg2, 0, 8);
    abajo->addWidget(Image1, 0, 9);
    for (QLabel *l : {Entradas, Salidas, Existencias}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(TwipsAPixeles(1200));
    }
    auto *caja = new QVBoxLayout(this);
    caja->setContentsMargins(4, 4, 4, 4);
    caja->addLayout(arriba);
    caja->addWidget(Fg2, 1);
    caja->addLayout(abajo);

    struct ColumnaKardex
    {
        const char *titulo;
        int ancho;
        int alineacion;
        const char *formato;
    };
    // The order is fixed by its users: mostrarMovimientos fills the columns by number, and
    // AbrirDocumentoKardex reads the movement from column 1 and the document number from column 2.
    // An alignment of -1 leaves the grid's own.
    static const ColumnaKardex columnas[] = {
        {"", 350, -1, ""},
        {"Movimiento", 1200, AlineacionRejilla::Izquierda, ""},
        {"Número", 1200, AlineacionRejilla::Centro, ""},
        {"Fecha", 1200, AlineacionRejilla::Derecha, ""},
        {"Entradas", 1200, AlineacionRejilla::Derecha, ""},
        {"Salidas", 1200, AlineacionRejilla::Derecha, ""},
        {"Existencias", 1200, AlineacionRejilla::Derecha, ""},
        {"Status", 900, AlineacionRejilla::Centro, ""},
    };
    {
        Rejilla::CambiosAgrupados cambios(*Fg2);
        Fg2->fijarColumnas(8);
        Fg2->fijarFilas(1);
        Fg2->fijarFilasFijas(1);
        Fg2->fijarColumnasFijas(1);
        for (int c = 0; c < 8; ++c) {
            const ColumnaKardex &k = columnas[c];
            // The titles are UTF-8 because of the accent in "Número".
            Fg2->fijarTexto(0, c, QString::fromUtf8(k.titulo));
            Fg2->fijarAnchoColumna(c, k.ancho);
            if (k.alineacion >= 0)
                Fg2->fijarAlineacionColumna(c, k.alineacion);
        }
    }

    connect(Cerrar, &QToolButton::clicked, this, &PanelKardex::CerrarPanel);
    connect(CopiarFg2, &QToolButton::clicked, this, &PanelKardex::Copiar);
    connect(Image1, &QToolButton::clicked, this, &PanelKardex::Imprimir);
    // Qt emits activated only for a choice made by the user, so setting the warehouse from code
    // does not start a build. Choosing the same warehouse again does rebuild, which refreshes the
    // history.
    connect(Almacen, &QComboBox::activated, this, [this] {
        if (isVisible())
            Construir();
    });
    connect(Fg2, &Rejilla::dobleClic, this, &PanelKardex::AbrirDocumentoKardex);
    connect(Fg2, &Rejilla::filaCambiada, this,
            [this](int anterior, int nueva) { MarcarFilaLista(*Fg2, anterior, nueva); });
    connect(Fg2, &Rejilla::tecla, this, [this](int clave, Qt::KeyboardModifiers modificadores, bool *consumida) {
        if (clave == Qt::Key_C && (modificadores & Qt::ControlModifier)) {
            Copiar();
            *consumida = true;
        }
    });
    hide();
}

int PanelKardex::numeroAlmacen() const
{
    return int(ValorNumerico(Almacen->currentText()));
}

bool PanelKardex::CrearTablaKardex()
{
    // The new database is completed in a local variable first; if any step throws, m_trabajo is
    // untouched and the grid and print-out keep their data.
    return ConManejoDeErrores([this] {
        const EntornoKardex e = m_entorno();
        // Stands in as the slot when the session offers none; it lives only for this call.
        BaseTemporal sinSesion;
        BaseTemporal nueva = CrearBaseTemporal(e.guardada ? *e.guardada : sinSesion);
        ::CrearTablaKardex(nueva.bd);
        // The previous build's file goes only now, when the new one exists.
        m_trabajo = std::move(nueva);
    });
}

void PanelKardex::LlenarPanelKardex()
{
    // The code and the session are asked for once, so that the three steps below work on the same
    // product and database even though each handles its own errors.
    const QString codigo = m_codigoActual ? m_codigoActual() : QString();
    const EntornoKardex e = m_entorno();
    // Cleared first, so that a failed read leaves empty boxes and not the previous product's name
    // beside the new movements.
    m_producto = ProductoKardex{};
    ConManejoDeErrores([&] { m_producto = LeerDatosProducto(e.base, codigo); });
    Codigo->setText(m_producto.Codigo);
    Producto->setText(m_producto.Producto);
    // Handled apart from the reading below: if the third source fails, the rows of the first two
    // are already stored and still get shown.
    ConManejoDeErrores([&] { GenerarKardex(e.base, m_trabajo.bd, m_producto, codigo, numeroAlmacen()); });
    ConManejoDeErrores([&] { mostrarMovimientos(LeerKardex(m_trabajo.bd), e.colorFoco); });
}

void PanelKardex::mostrarMovimientos(const QList<MovimientoKardex> &filas, const QColor &colorFoco)
{
    const int n = int(filas.size());
    double entradas = 0, salidas = 0;
    {
        Rejilla::CambiosAgrupados cambios(*Fg2);
        // Down to the heading row before growing to the new size, so that a shorter history leaves
        // no rows of a longer one behind.
        Fg2->fijarFilas(1);
        Fg2->limpiar(false, true);
        Fg2->fijarFilas(n + 1);
        const QString formatoCifra = QStringLiteral("#,##0.00");
        for (int i = 0; i < n; ++i) {
            const MovimientoKardex &m = filas.at(i);
            const int f = i + 1;
            // Numbered from the oldest: three movements show 3, 2, 1 from top to bottom.
            Fg2->fijarTexto(f, 0, QString::number(n - i));
            Fg2->fijarTexto(f, 1, m.Movimiento);
            Fg2->fijarTexto(f, 2, m.Numero);
            Fg2->fijarTexto(f, 3, m.Fecha.isValid() ? FormatoFecha(m.Fecha, QStringLiteral("dd mmm yyyy")) : QString());
            Fg2->fijarTexto(f, 4, FormatoNumero(m.Entradas, formatoCifra));
            Fg2->fijarTexto(f, 5, FormatoNumero(m.Salidas, formatoCifra));
            Fg2->fijarTexto(f, 6, FormatoNumero(m.Existencias, formatoCifra));
            Fg2->fijarTexto(f, 7, m.Status);
            // The totals add the full values, not the two-decimal texts of the cells.
            entradas += m.Entradas;
            salidas += m.Salidas;
        }
        // Since the last valid count: a cancelled count never ends the stretch.
        for (int i = 0; i < n; ++i) {
            const MovimientoKardex &m = filas.at(i);
            // Rows run newest first, so the first match is the latest count. Found at i = 2, it
            // colours rows 1 to 3, the count's own row included; without any such count nothing is
            // coloured.
            if (m.Movimiento == QLatin1String("INVENTARIO") && m.Status != QLatin1String("BAJA")) {
                Fg2->fijarColorFondo(1, 1, i + 1, 7, colorFoco);
                break;
            }
        }
        // Row 1 exists only when there is a movement, and the cell formats below address it.
        if (n > 0) {
            QFont chica = Fg2->font();
            chica.setPointSizeF(7);
            Fg2->fijarFuente(0, 0, n, 0, chica);
            QFont encabezado = chica;
            encabezado.setFamily(QStringLiteral("Small Fonts"));
            Fg2->fijarFuente(0, 0, 0, 0, encabezado);
            // Marks the newest balance, the current stock. It has to come after the highlight
            // above, which covers this cell too and would otherwise replace its colour.
            Fg2->fijarColorFondo(1, 6, QColor(255, 255, 0));
            Fg2->fijarColorTexto(1, 6, QColor(255, 0, 0));
        }
    }
    Entradas->setText(textoTotalKardex(entradas));
    Salidas->setText(textoTotalKardex(salidas));
    // The first row's balance equals entries less exits over the whole history; an empty list has
    // no first row, hence the 0.
    Existencias->setText(FormatoNumero(n > 0 ? filas.first().Existencias : 0, QStringLiteral("0.00")));
}

void PanelKardex::Construir()
{
    // A failed creation has to stop here: m_trabajo would still be the previous build's table, and
    // filling it again would mix both histories.
    if (CrearTablaKardex())
        LlenarPanelKardex();
}

void PanelKardex::AbrirDocumentoKardex()
{
    const int fila = Fg2->fila();
    // Leaves out the heading and a current row outside the grid, as can happen when only the
    // heading is left.
    if (fila < Fg2->filasFijas() || fila >= Fg2->filas())
        return;
    const QString tabla = tablaDeMovimiento(Fg2->texto(fila, 1));
    if (tabla.isEmpty())
        return;
    LlamarManejador(manejadores().documentosSoloLectura, tabla, Fg2->texto(fila, 2));
}

// Only the grid is emptied; the work database stays until the next build replaces it.
void PanelKardex::CerrarPanel()
{
    hide();
    Fg2->fijarFilas(1);
}

void PanelKardex::Copiar()
{
    ConManejoDeErrores([this] { CopiarAlPortapapeles(*Fg2, false); });
}

void PanelKardex::Imprimir()
{
    // Filled before the report is called, since the print-out reads it from there. It takes its
    // own hold on the work database, so a later build in the panel does not remove the file while
    // the print-out needs it.
    ImpresionKardex &pendiente = KardexPendiente();
    pendiente.trabajo = m_trabajo;
    pendiente.Almacen = Almacen->currentText();
    LlamarManejador(manejadores().reportes, QStringLiteral("PrnProductos0"), m_trabajo.Archivo);
}

void PanelKardex::mousePressEvent(QMouseEvent *evento)
{
    // Qt's buttons become the numbers ArrastrarPanel takes: 1 for left, 2 for right, 4 for any
    // other. The position is relative to the panel and is converted from pixels to twips.
    const int boton = evento->button() == Qt::LeftButton ? 1 : evento->button() == Qt::RightButton ? 2 : 4;
    const QPointF p = evento->position();
    ArrastrarPanel(this, m_arrastre, boton, PixelesATwips(qRound(p.x())), PixelesATwips(qRound(p.y())), [this] {
        // Still being hidden once this call returns means that no drop handler has ended the drag,
        // so it is ended here; without that the panel would stay out of sight.
        ArrastrarContornoPanel(this, m_arrastre);
        // A drop anywhere else leaves the panel where it was.
        if (isHidden())
            TerminarArrastrePanel(this);
    });
}

void PanelKardex::mouseReleaseEvent(QMouseEvent *evento)
{
    SoltarPanel(this, evento->button() == Qt::LeftButton ? 1 : 2);
}

void PanelKardex::dragEnterEvent(QDragEnterEvent *evento)
{
    // Only a dragged panel is accepted; text or files dragged over it are ignored.
    if (evento->mimeData()->hasFormat(QString::fromLatin1(kTipoPanelArrastrado)))
        evento->acceptProposedAction();
}

void PanelKardex::dropEvent(QDropEvent *evento)
{
    // The drop point is not used: letting go over the panel itself just ends the drag.
    TerminarArrastrePanel(this);
    evento->acceptProposedAction();
}
