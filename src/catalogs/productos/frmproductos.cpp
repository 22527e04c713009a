/*
 * Builds the product list window and runs its operations on the current row. The constructor fills
 * the toolbar and ties its entries to the methods below; teclaLista and the context menu lead to
 * the same methods. Operations such as the copy ask first for the right of their toolbar position,
 * then for a data row and then for a password. The change operation hands the code on through
 * entorno().registroActual and the print-out travels through ReporteProductosPendiente(), so each
 * is stored before the window or the handler is called.
 */
#include "frmproductos.h"

#include "catalogs/listas/busquedalista.h"
#include "catalogs/listas/teclascatalogo.h"

#include "catalogs/productos/panelkardex.h"
#include "catalogs/productos/reporteproductos.h"
#include "common/rejilla/menuscontextuales.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/texto.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ventanalista/teclaslista.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazusuario.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QToolBar>

namespace {

// AbrirCambios reads this at each call, so a switch counts from the next product opened and leaves
// a window that is already open as it is.
bool g_modoPrecios = false;

} // namespace

const CatalogoLista &CatalogoProductos()
{
    // Built once on the first call, so the returned reference stays good for the whole run. The
    // values are matched to the fields by position alone; a field added in the middle shifts the
    // ones after it.
    static const CatalogoLista productos = {
        QStringLiteral("FrmProductos"),    QStringLiteral("Productos"),
        QStringLiteral("productos"),       &PermisosUsuario::Productos,
        QStringLiteral("FrmProductosA"),   QStringLiteral("FrmProductosC"),
        QStringLiteral("PrnProductos1"),   QStringLiteral("Código a Buscar"),
        QStringLiteral("Marca a Buscar"),  QStringLiteral("Nombre del Producto a Buscar"),
        QStringLiteral("Supr, Ctrl-Supr"), false};
    return productos;
}

bool FrmProductos::ModoPrecios()
{
    return g_modoPrecios;
}

void FrmProductos::fijarModoPrecios(bool activo)
{
    g_modoPrecios = activo;
}

FrmProductos::FrmProductos(QWidget *padre)
    : VentanaLista(QStringLiteral("Productos"), false, padre)
{
    setObjectName(QStringLiteral("FrmProductos"));
    // Returns the action so that a drop-down menu can be hung on it. The order of these calls is
    // the order of the toolbar, and the numbers given to habilitado and VerificarSeguridad follow
    // it: a button inserted in the middle would move the rights of those after it.
    const auto agregar = [this](const QString &texto, const QString &ayuda, auto operacion) {
        QAction *a = Toolbar1->addAction(texto);
        a->setToolTip(ayuda);
        connect(a, &QAction::triggered, this, operacion);
        return a;
    };
    // addWidget wraps the spacer in an action of its own, so the gap takes up a position: after
    // the three buttons before it, it is the fourth and "Copiar" the fifth.
    const auto hueco = [this] {
        auto *espacio = new QWidget(Toolbar1);
        espacio->setFixedWidth(16);
        Toolbar1->addWidget(espacio);
    };
    agregar(QStringLiteral("Altas"), QStringLiteral("Insert"), [this] { AbrirAltas(); });
    QAction *bajas = agregar(QStringLiteral("Bajas"), QStringLiteral("Supr, Ctrl-Supr"), [this] { DarDeBaja(); });
    auto *menuBajas = new QMenu(this);
    connect(menuBajas->addAction(QStringLiteral("Borrar")), &QAction::triggered, this, &FrmProductos::BorrarRegistro);
    bajas->setMenu(menuBajas);
    QAction *cambios = agregar(QStringLiteral("Cambios"), QStringLiteral("Enter, Ctrl-P"), [this] { AbrirCambios(); });
    auto *menuCambios = new QMenu(this);
    connect(menuCambios->addAction(QStringLiteral("Modo Precios")), &QAction::triggered, this,
            &FrmProductos::CambiarModoPrecios);
    cambios->setMenu(menuCambios);
    hueco();
    agregar(QStringLiteral("Copiar"), QStringLiteral("Ctrl-C"), [this] { CopiarSeleccion(); });
    QAction *ver = agregar(QStringLiteral("Ver"), QStringLiteral("Ctrl-1, Ctrl-2, Ctrl-3, Ctrl-4"),
                           [this] { ImprimirProductos(1); });
    auto *menuVer = new QMenu(this);
    const QStringList variantes = {QStringLiteral("Venta"), QStringLiteral("Precio PV"), QStringLiteral("Costo")};
    // `i` is captured by value, so each entry keeps its own number: "Costo" at index 2 prints
    // variant 3. "Existencias" stands after the separator and passes 4 itself.
    for (int i = 0; i < variantes.size(); ++i)
        connect(menuVer->addAction(variantes.at(i)), &QAction::triggered, this,
                [this, i] { ImprimirProductos(i + 1); });
    menuVer->addSeparator();
    connect(menuVer->addAction(QStringLiteral("Existencias")), &QAction::triggered, this,
            [this] { ImprimirProductos(4); });
    ver->setMenu(menuVer);
    Toolbar1->addSeparator();
    agregar(QStringLiteral("Cambiar"), QStringLiteral("Ctrl-G"), [this] { AbrirCambioCodigo(); });
    agregar(QStringLiteral("Kardex"), QStringLiteral("Ctrl-A"), [this] { MostrarKardex(); });
    Toolbar1->addSeparator();
    agregar(QStringLiteral("Cerrar"), QStringLiteral("Esc"), [this] { CerrarLista(); });
    Toolbar1->addSeparator();

    connect(Fg1, &Rejilla::dobleClic, this, &FrmProductos::AbrirCambios);
    // The panel is created after this connection, hence the null test for a row change that comes
    // earlier. A move to a fixed row leaves the panel on the last product.
    connect(Fg1, &Rejilla::filaCambiada, this, [this](int anterior, int nueva) {
        MarcarFilaLista(*Fg1, anterior, nueva);
        // While the panel shows, it follows the list's current product.
        if (Frame2 && Frame2->isVisible() && nueva >= Fg1->filasFijas())
            Frame2->Construir();
    });
    // The panel is given functions instead of values, so each call reads the code of the row that
    // is current then and the session as it stands.
    Frame2 = new PanelKardex([this] { return ValorColumna(*this, QStringLiteral("codigo"), 0).toString(); },
                             [] {
                                 Entorno &e = entorno();
                                 return EntornoKardex{e.base, &e.baseTemporal, e.sesion.ColorFoco};
                             },
                             this);
    // Drag and drop events arrive at the viewport, not at the grid around it, so the viewport has
    // to accept them and carry the filter that eventFilter answers.
    Fg1->viewport()->setAcceptDrops(true);
    Fg1->viewport()->installEventFilter(this);
    ActivarMenuContextualLista(*this, {[this] { AbrirAltas(); }, [this] { DarDeBaja(); }, [this] { AbrirCambios(); },
                                       [this] { CopiarSeleccion(); }});
}

void FrmProductos::AbrirAltas()
{
    if (!habilitado(1))
        return;
    AbrirVentanaModal(QStringLiteral("FrmProductosA"), this);
}

void FrmProductos::AbrirCambios()
{
    if (!habilitado(3) || !tieneFilaDeDatos())
        return;
    // The code as stored, so that a code with an apostrophe is still found.
    entorno().registroActual.Codigo = ValorColumna(*this, QStringLiteral("codigo"), 0).toString();
    // The edit window copies the code in its constructor, so the code must be in registroActual
    // before this call.
    AbrirVentanaModal(g_modoPrecios ? QStringLiteral("FrmProductosP") : QStringLiteral("FrmProductosC"), this);
}

void FrmProductos::CambiarModoPrecios()
{
    g_modoPrecios = !g_modoPrecios;
    MsgBox(QStringLiteral("Pantalla para modo precios ")
               + (g_modoPrecios ? QStringLiteral("ACTIVADA") : QStringLiteral("DESACTIVADA")),
           Botones::Aceptar, Icono::Informacion);
    // The message box took the focus; without this the list's keys would not work until the user
    // clicked the grid.
    Fg1->setFocus();
}

void FrmProductos::CopiarSeleccion()
{
    // The tests run from left to right and stop at the first that fails, so the password comes
    // last and is not asked for an operation that could not run anyway.
    if (!habilitado(5) || !tieneFilaDeDatos() || !VerificarSeguridad(*this, 5))
        return;
    ConManejoDeErrores([&] { CopiarAlPortapapeles(*Fg1, false); });
    Fg1->setFocus();
}

void FrmProductos::ImprimirProductos(int variante)
{
    // `variante` runs from 1 to 4 and reaches the title alone; the two statements are built from
    // the filter, the order and the store, the same for the four variants.
    if (!habilitado(6) || !tieneFilaDeDatos() || !VerificarSeguridad(*this, 6))
        return;
    Entorno &e = entorno();
    QString filtro, orden;
    LeerFiltroYOrden(e.base, e.sesion.Usuario, QStringLiteral("Productos"), filtro, orden);
    ReporteProductos reporte = SentenciasReporteProductos(filtro, orden, e.sesion.Tienda);
    reporte.Titulo = TituloReporteProductos(variante, e.sesion.Tienda);
    // The stored filter and order are the user's own text: each statement is
    // checked alone as one that only reads before the print-out gets it.
    const bool valido = ConManejoDeErrores([&] {
        e.base.comprobarLectura(e.base.traducir(reporte.Padre));
        e.base.comprobarLectura(e.base.traducir(reporte.Hijo));
    });
    // Leaving here keeps the pending report as it was, so a rejected filter never reaches the
    // print handler.
    if (!valido)
        return;
    // The handler receives just a name and a title, so the statements must be pending before it is
    // called.
    ReporteProductosPendiente() = reporte;
    LlamarManejador(manejadores().reportes, QStringLiteral("PrnProductos1"), reporte.Titulo);
}

void FrmProductos::AbrirCambioCodigo()
{
    if (!habilitado(8) || !tieneFilaDeDatos() || !VerificarSeguridad(*this, 8))
        return;
    AbrirVentanaModal(QStringLiteral("FrmProductosG"), this);
}

void FrmProductos::MostrarKardex()
{
    if (!habilitado(9) || !tieneFilaDeDatos() || !VerificarSeguridad(*this, 9))
        return;
    // Its top stays where the panel was last left; the first time it is the
    // top of the list frame, under the toolbar.
    if (!m_panelColocado)
        Frame2->move(Frame2->x(), Frame1->y());
    // The flag is set on the first showing, so later ones keep the height to which the user
    // dragged the panel. The left position is worked out anew each time: a list 900 wide and a
    // panel 600 wide give 300, and a list 500 wide gives 0 instead of -100.
    m_panelColocado = true;
    // A list narrower than the panel keeps the panel's left edge in sight.
    Frame2->move(qMax(0, Frame1->width() - Frame2->width()), Frame2->y());
    Frame2->show();
    Frame2->raise();
    Frame2->Almacen->setCurrentIndex(0);
    // Opening the panel changes no row, so filaCambiada does not fire and the build is asked for
    // here, after the warehouse choice is back at its first entry.
    Frame2->Construir();
}

// True stops the event here; what is not a panel drop goes on to the list base. Frame2 is used
// just for the viewport's events, and the constructor installs that filter after creating the
// panel.
bool FrmProductos::eventFilter(QObject *objeto, QEvent *evento)
{
    // The dragged stock-history panel is dropped on the list grid.
    if (objeto == Fg1->viewport() && RecibirPanelEnLista(*Fg1, evento, Frame2, Frame2->arrastre()))
        return true;
    return VentanaLista::eventFilter(objeto, evento);
}

void FrmProductos::BuscarCodigo()
{
    BuscarEnLista(*this, QStringLiteral("codigo"), QStringLiteral("Código a Buscar"), BusquedaLista::Contiene);
}

void FrmProductos::BuscarMarca()
{
    // The brand column holds numbers, so this search passes Numero where the code and the name
    // pass Contiene.
    BuscarEnLista(*this, QStringLiteral("marca"), QStringLiteral("Marca a Buscar"), BusquedaLista::Numero);
}

void FrmProductos::BuscarDescripcion()
{
    BuscarEnLista(*this, QStringLiteral("producto"), QStringLiteral("Nombre del Producto a Buscar"),
                  BusquedaLista::Contiene);
}

bool FrmProductos::event(QEvent *evento)
{
    // While the list is active its Ctrl+P and Ctrl+A are its own, ahead of
    // the main menu's shortcuts on the same keys.
    if (evento->type() == QEvent::ShortcutOverride) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        // Accepting the override makes Qt deliver the key as an ordinary key press instead of
        // firing the menu shortcut. The modifier is tested as a bit, so Ctrl with Shift is claimed
        // as well.
        if ((tecla->modifiers() & Qt::ControlModifier) && (tecla->key() == Qt::Key_P || tecla->key() == Qt::Key_A)) {
            evento->accept();
            return true;
        }
    }
    return VentanaLista::event(evento);
}

bool FrmProductos::teclaLista(int clave, Qt::KeyboardModifiers modificadores)
{
    using M = ModificadoresTecla;
    // The print entries are lambdas because their method takes the variant; the others name the
    // method directly. Ctrl+P and Ctrl+A also have to be listed in event(), or the main menu would
    // take them first. The base's own key handling is passed along as a callback.
    static const TeclaCatalogo<FrmProductos> propias[] = {
        {Qt::Key_F2, M::Ninguno, &FrmProductos::BuscarCodigo},
        {Qt::Key_F3, M::Ninguno, &FrmProductos::BuscarMarca},
        {Qt::Key_1, M::ConCtrl, [](FrmProductos &v) { v.ImprimirProductos(1); }},
        {Qt::Key_2, M::ConCtrl, [](FrmProductos &v) { v.ImprimirProductos(2); }},
        {Qt::Key_3, M::ConCtrl, [](FrmProductos &v) { v.ImprimirProductos(3); }},
        {Qt::Key_4, M::ConCtrl, [](FrmProductos &v) { v.ImprimirProductos(4); }},
        {Qt::Key_A, M::ConCtrl, &FrmProductos::MostrarKardex},
        {Qt::Key_G, M::ConCtrl, &FrmProductos::AbrirCambioCodigo},
        {Qt::Key_P, M::ConCtrl, &FrmProductos::CambiarModoPrecios},
    };
    return TeclaDeCatalogo(*this, propias, clave, modificadores, [this, clave] { teclaDeLaBase(clave); });
}
