#include "mdiinicio.h"

#include "app/inicio/mdiiniciopresentacion.h"
#include "app/ventanaprincipal/barraestado.h"
#include "app/ventanaprincipal/barraherramientas.h"
#include "app/ventanaprincipal/menuprincipal.h"
#include "app/ventanaprincipal/permisosmenu.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/sesion/mdiinicioautorizacion.h"
#include "common/texto/texto.h"
#include "common/ventanas/presentacion.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/redondeo.h"
#include "platform/settings/configuracionusuario.h"
#include "platform/ui/interfazusuario.h"
#include "pos/configuraciontpv/configuraciontpv.h"
#include "reports/ventana/ventanareporte.h"

#include <QAction>
#include <QApplication>
#include <QChildEvent>
#include <QCloseEvent>
#include <QDate>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>

#include <optional>

namespace {

QPointer<MDIInicio> &ventanaPrincipal()
{
    static QPointer<MDIInicio> principal;
    return principal;
}

// The menu arrays of the menu bar, in its order.
const char *const kMenusBarra[] = {"mnuReg", "mnuCat", "mnuRte", "mnuUtil", "mnuVtna"};

// The property that names the windows table entry of an open child window.
constexpr char kPropiedadVentana[] = "ventanaMenu";

// A child window's frame closes on Ctrl+W as well as Ctrl+F4 on this
// platform, which would make the main menu's Ctrl+W ("&Pedidos") ambiguous
// while any child is open, so that neither ran: the frame keeps Ctrl+F4 only.
void SoltarCtrlW(QMdiSubWindow &sub)
{
    for (QAction *accion : sub.findChildren<QAction *>()) {
        QList<QKeySequence> teclas = accion->shortcuts();
        if (teclas.removeAll(QKeySequence(Qt::CTRL | Qt::Key_W)) > 0)
            accion->setShortcuts(teclas);
    }
}

// A child window's own shortcuts come before the main menu's on the same
// keys while it is active: Qt would find both and run neither (or the
// menu's, where the window reads its keys from its key presses). The child's
// action is run here and the key press that follows is dropped.
class TeclasDeLaHija : public QObject
{
public:
    explicit TeclasDeLaHija(MDIInicio &principal)
        : QObject(&principal)
        , m_principal(principal)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::KeyPress && m_tragar) {
            const auto *tecla = static_cast<QKeyEvent *>(evento);
            if (QKeySequence(tecla->keyCombination()) == *m_tragar) {
                m_tragar.reset();
                return true;
            }
        }
        if (evento->type() != QEvent::ShortcutOverride || objeto != QApplication::focusWidget())
            return false;
        QMdiSubWindow *sub = m_principal.Area->currentSubWindow();
        auto *foco = static_cast<QWidget *>(objeto);
        if (!sub || !sub->isAncestorOf(foco) || QApplication::activeModalWidget() || QApplication::activePopupWidget())
            return false;
        const QKeySequence tecla(static_cast<QKeyEvent *>(evento)->keyCombination());
        if (!delMenu(tecla))
            return false;
        QAction *propia = accionPropia(*sub, *foco, tecla);
        if (!propia)
            return false;
        evento->accept();
        m_tragar = tecla;
        // The last filter installed sees an event first: so the key press
        // is dropped here before a window's own filter of the whole
        // application reads it again.
        qApp->removeEventFilter(this);
        qApp->installEventFilter(this);
        propia->trigger();
        return true;
    }

private:
    bool delMenu(const QKeySequence &tecla) const { return enAcciones(m_principal.menuBar()->actions(), tecla); }

    static bool enAcciones(const QList<QAction *> &acciones, const QKeySequence &tecla)
    {
        for (const QAction *a : acciones) {
            if (a->menu() ? enAcciones(a->menu()->actions(), tecla) : a->shortcuts().contains(tecla))
                return true;
        }
        return false;
    }

    // An enabled action of the child with that key whose place reaches the
    // focus: on the focused control, around it, or anywhere in the child.
    static QAction *accionPropia(QMdiSubWindow &sub, QWidget &foco, const QKeySequence &tecla)
    {
        QList<QAction *> acciones = sub.widget()->findChildren<QAction *>();
        for (const QWidget *w : sub.widget()->findChildren<QWidget *>())
            acciones += w->actions();
        acciones += sub.widget()->actions();
        for (QAction *a : std::as_const(acciones)) {
            if (!a->isEnabled() || !a->shortcuts().contains(tecla))
                continue;
            for (QObject *o : a->associatedObjects()) {
                auto *w = qobject_cast<QWidget *>(o);
                if (!w || !sub.isAncestorOf(w) || !w->isVisible())
                    continue;
                const Qt::ShortcutContext contexto = a->shortcutContext();
                if ((contexto == Qt::WidgetShortcut && w == &foco)
                    || (contexto == Qt::WidgetWithChildrenShortcut && (w == &foco || w->isAncestorOf(&foco)))
                    || contexto == Qt::WindowShortcut || contexto == Qt::ApplicationShortcut)
                    return a;
            }
        }
        return nullptr;
    }

    MDIInicio &m_principal;
    std::optional<QKeySequence> m_tragar;
};

// The captions of the list windows whose columns the toolbar aligns.
const QStringList &captionsListas()
{
    static const QStringList captions = {
        QStringLiteral("ordenes de compra"),
        QStringLiteral("compras"),
        QStringLiteral("contrarecibos"),
        QStringLiteral("cotizaciones"),
        QStringLiteral("pedidos"),
        QStringLiteral("remisiones"),
        QStringLiteral("facturas"),
        QStringLiteral("produccion"),
        QStringLiteral("traspasos"),
        QStringLiteral("cxc"),
        QStringLiteral("cxp"),
        QStringLiteral("notas cliente"),
        QStringLiteral("notas proveedor"),
        QStringLiteral("licitaciones"),
        QStringLiteral("ajustes de inventario"),
        QStringLiteral("clientes"),
        QStringLiteral("agentes"),
        QStringLiteral("proveedores"),
        QStringLiteral("marcas"),
        QStringLiteral("lineas"),
        QStringLiteral("productos"),
        QStringLiteral("bancos"),
        QStringLiteral("folios facturas"),
        QStringLiteral("folios notas"),
    };
    return captions;
}

// The year answer: trimmed, its first four characters read as a number and
// rounded to a whole one (halves to the even number).
int anioRespondido(const QString &respuesta)
{
    return int(Round(ValorNumerico(respuesta.trimmed().left(4)), 0));
}

} // namespace

MDIInicio::MDIInicio(QWidget *parent)
    : MDIInicio(CargaSesion{}, parent)
{}

MDIInicio::MDIInicio(CargaSesion carga, QWidget *parent)
    : QMainWindow(parent)
    , Area(new QMdiArea(this))
    , Toolbar1(new BarraHerramientas(this))
    , StatusBar1(new BarraEstadoPrincipal(this))
    , m_carga(std::move(carga))
{
    setObjectName(QStringLiteral("MDIInicio"));
    setWindowTitle(QStringLiteral("Veltrano"));
    Area->setObjectName(QStringLiteral("Area"));
    Area->setBackground(QColor(171, 171, 171));
    setCentralWidget(Area);
    Area->viewport()->installEventFilter(this);
    addToolBar(Qt::TopToolBarArea, Toolbar1);
    setStatusBar(StatusBar1);
    // The toolbar is part of the frame: no context menu to hide it.
    setContextMenuPolicy(Qt::NoContextMenu);

    for (const char *nombre : kMenusBarra) {
        const MenuPrincipal *def = BuscarMenu(QString::fromLatin1(nombre));
        menuBar()->addMenu(crearMenu(def->nombre, def->titulo, this));
    }
    mnuPresenta = menuBar()->addAction(kTituloPresentacion.toString());
    mnuPresenta->setObjectName(QStringLiteral("mnuPresenta"));
    connect(mnuPresenta, &QAction::triggered, this, &MDIInicio::RecargarSesion);
    connect(m_menus.value(QStringLiteral("mnuVtna")), &QMenu::aboutToShow, this, &MDIInicio::listarVentanas);

    connect(Toolbar1, &BarraHerramientas::botonPulsado, this, &MDIInicio::ClickBoton);
    connect(Toolbar1, &BarraHerramientas::itemPulsado, this, &MDIInicio::ClickItemBoton);
    connect(StatusBar1, &BarraEstadoPrincipal::dobleClicPanel, this, &MDIInicio::DobleClicPanel);
    connect(Area, &QMdiArea::subWindowActivated, this, &MDIInicio::mostrarFilasActiva);

    new TeclasDeLaHija(*this);

    resize(1024, 700);
    ventanaPrincipal() = this;

    cargarSesion(true);

    // Straight into the point of sale when the terminal settings ask for it
    // and the user may use it (toolbar button 1 follows that right).
    if (sesionTpv().configuracionTpv.EntrarDirectamenteATpv == QLatin1String("S") && Toolbar1->boton(1)->isEnabled())
        ClickMenu(QStringLiteral("mnuReg"), 24);
}

MDIInicio::~MDIInicio() = default;

MDIInicio *MDIInicio::principal()
{
    return ventanaPrincipal();
}

QMenu *MDIInicio::crearMenu(const QString &nombre, const QString &titulo, QWidget *padre)
{
    const MenuPrincipal *def = BuscarMenu(nombre);
    auto *menu = new QMenu(titulo, padre);
    menu->setObjectName(nombre);
    m_menus.insert(nombre, menu);
    for (const ItemMenu &item : def->items) {
        if (item.separador()) {
            menu->addSeparator();
        } else if (!item.submenu.isEmpty()) {
            QMenu *submenu = crearMenu(item.submenu, item.titulo, menu);
            m_padres.insert(item.submenu, menu->addMenu(submenu));
        } else {
            QAction *accion = menu->addAction(item.titulo);
            accion->setShortcut(item.atajo);
            const int indice = item.indice;
            connect(accion, &QAction::triggered, this, [this, nombre, indice] { ClickMenu(nombre, indice); });
        }
    }
    return menu;
}

QMenu *MDIInicio::menu(const QString &nombre) const
{
    return m_menus.value(nombre);
}

QAction *MDIInicio::item(const QString &menu, int indice) const
{
    const QMenu *m = m_menus.value(menu);
    if (!m)
        return nullptr;
    const QList<QAction *> acciones = m->actions();
    return indice >= 1 && indice <= acciones.size() ? acciones.at(indice - 1) : nullptr;
}

bool MDIInicio::habilitado(const QString &menu, int indice) const
{
    const QAction *accion = item(menu, indice);
    if (!accion || !accion->isEnabled())
        return false;
    // Up the submenus: a disabled parent makes its whole submenu unreachable,
    // shortcuts included.
    for (QString nombre = menu; m_padres.contains(nombre);) {
        const QAction *padre = m_padres.value(nombre);
        if (!padre->isEnabled())
            return false;
        const auto *contenedor = qobject_cast<const QMenu *>(m_menus.value(nombre)->parent());
        nombre = contenedor ? contenedor->objectName() : QString();
    }
    return true;
}

// ------------------------------------------------------------------ session

void MDIInicio::cargarSesion(bool inicio)
{
    if (m_carga) {
        ConManejoDeErrores([&] { m_carga(inicio); });
    } else if (inicio) {
        // The splash window's making loads the whole session; it stays up for
        // half a second.
        MostrarPresentacion([] { return new MDIInicioPresentacion; });
    } else {
        ConManejoDeErrores([this] {
            MDIInicioPresentacion presentacion(this);
            presentacion.exec();
        });
    }
    AplicarSesion();
}

void MDIInicio::AplicarSesion()
{
    const Entorno &e = entorno();
    StatusBar1->mostrar(::barraEstado());
    ControlesPermisos controles;
    controles.menus = {m_menus.value(QStringLiteral("mnuReg")), m_menus.value(QStringLiteral("mnuCat")),
                       m_menus.value(QStringLiteral("mnuRte")), m_menus.value(QStringLiteral("mnuUtil"))};
    controles.puntoDeVenta = Toolbar1->boton(1);
    controles.soloAdministrador = {Toolbar1->boton(5), Toolbar1->boton(6), Toolbar1->boton(7)};
    AplicarPermisosMenu(e.permisosUsuario.PermisosMenu, e.sesion.Administrador, e.conexion.SqlServer, controles);
}

void MDIInicio::RecargarSesion()
{
    cargarSesion(false);
}

void RecargarSesionPrincipal()
{
    if (MDIInicio *principal = MDIInicio::principal()) {
        principal->RecargarSesion();
        return;
    }
    ConManejoDeErrores([] {
        MDIInicioPresentacion presentacion;
        presentacion.exec();
    });
}

// ------------------------------------------------------------------ menus

void MDIInicio::ClickMenu(const QString &menu, int indice)
{
    const MenuPrincipal *def = BuscarMenu(menu);
    const ItemMenu *item = def ? def->item(indice) : nullptr;
    if (!item || item->separador() || !item->submenu.isEmpty() || !habilitado(menu, indice))
        return;
    if (menu == QLatin1String("mnuReg") && indice == 24) {
        abrirPuntoDeVenta();
    } else if (menu == QLatin1String("mnuCat") && indice == 17) {
        abrirUsuarios();
    } else if (menu == QLatin1String("mnuVtna")) {
        if (indice == 1)
            Area->cascadeSubWindows();
        else if (indice == 2)
            mosaico(Qt::Horizontal);
        else
            mosaico(Qt::Vertical);
    } else {
        AbrirVentana(item->ventana);
    }
}

void MDIInicio::abrirPuntoDeVenta()
{
    AbrirVentana(PantallaTpv(sesionTpv().configuracionTpv.PantallaPorDefaultEnTpv));
}

void MDIInicio::abrirUsuarios()
{
    const Sesion &s = entorno().sesion;
    bool aceptado = true;
    if (!s.ContrasenaAdministrador.isEmpty()) {
        // Entered with a login: the user's own password opens the user list.
        aceptado = MDIInicioAutorizacion::Pedir(QStringLiteral("Contraseña de seguridad"), s.Contrasena, this);
    } else {
        // No administrator exists: the program was entered without a login.
        entorno().dialogo.Aceptado = true;
    }
    if (aceptado)
        AbrirVentana(QStringLiteral("FrmUsuarios"));
}

void MDIInicio::AbrirVentana(const QString &nombre)
{
    const std::optional<VentanaMenu> ventana = BuscarVentanaMenu(nombre);
    if (!ventana || !ventana->crear) {
        AvisarNoDisponible();
        return;
    }
    const FabricaVentana crear = ventana->crear;
    const Apertura apertura = ventana->apertura;

    if (apertura == Apertura::SinBloquear) {
        if (QMdiSubWindow *abierta = VentanaAbierta(nombre)) {
            if (abierta->isMinimized())
                abierta->showNormal();
            Area->setActiveSubWindow(abierta);
            abierta->raise();
            return;
        }
        ConManejoDeErrores([&] {
            QWidget *hija = crear(nullptr);
            if (!hija)
                return;
            hija->setProperty(kPropiedadVentana, nombre);
            hija->setAttribute(Qt::WA_DeleteOnClose);
            const QSize diseno = TamanoDisenado(*hija);
            QMdiSubWindow *sub = Area->addSubWindow(hija);
            SoltarCtrlW(*sub);
            ColocarVentanaHija(*Area, *sub, diseno);
            Area->setActiveSubWindow(sub);
        });
        return;
    }

    QPointer<QWidget> modal;
    ConManejoDeErrores([&] {
        modal = crear(this);
        if (!modal)
            return;
        modal->setProperty(kPropiedadVentana, nombre);
        if (auto *dialogo = qobject_cast<QDialog *>(modal.data())) {
            dialogo->exec();
            return;
        }
        // Any other window waits the same way until it closes.
        modal->setWindowFlag(Qt::Window);
        modal->setWindowModality(Qt::ApplicationModal);
        QEventLoop espera;
        connect(modal, &QObject::destroyed, &espera, &QEventLoop::quit);
        modal->setAttribute(Qt::WA_DeleteOnClose);
        modal->show();
        espera.exec();
    });
    delete modal.data();
}

bool MDIInicio::eventFilter(QObject *objeto, QEvent *evento)
{
    // The area places a new child when it is added, at the size it has then;
    // a window sized afterwards (the preview) may reach past the area's edge.
    // A child is watched from its polish, which comes before its first show.
    if (objeto == Area->viewport() && evento->type() == QEvent::ChildPolished) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(static_cast<QChildEvent *>(evento)->child()))
            sub->installEventFilter(this);
    } else if (evento->type() == QEvent::Show) {
        auto *sub = qobject_cast<QMdiSubWindow *>(objeto);
        if (sub && sub->mdiArea() == Area && Area->isVisible())
            MeterEnArea(*Area, *sub);
    }
    return QMainWindow::eventFilter(objeto, evento);
}

QMdiSubWindow *MDIInicio::VentanaAbierta(const QString &nombre) const
{
    for (QMdiSubWindow *sub : Area->subWindowList()) {
        if (sub->widget() && sub->widget()->property(kPropiedadVentana).toString() == nombre)
            return sub;
    }
    return nullptr;
}

QWidget *MDIInicio::VentanaActiva() const
{
    // The current child stays current while an input box or a dialog has
    // the focus.
    const QMdiSubWindow *sub = Area->currentSubWindow();
    return sub ? sub->widget() : nullptr;
}

void MDIInicio::listarVentanas()
{
    QMenu *ventana = m_menus.value(QStringLiteral("mnuVtna"));
    const QList<QAction *> acciones = ventana->actions();
    for (int i = 3; i < acciones.size(); ++i) {
        ventana->removeAction(acciones.at(i));
        acciones.at(i)->deleteLater();
    }
    const QList<QMdiSubWindow *> hijas = Area->subWindowList();
    if (hijas.isEmpty())
        return;
    ventana->addSeparator();
    int numero = 0;
    for (QMdiSubWindow *sub : hijas) {
        QAction *a = ventana->addAction(QStringLiteral("&%1 %2").arg(++numero).arg(sub->windowTitle()));
        a->setCheckable(true);
        a->setChecked(sub == Area->currentSubWindow());
        QPointer<QMdiSubWindow> destino(sub);
        connect(a, &QAction::triggered, this, [this, destino] {
            if (destino) {
                if (destino->isMinimized())
                    destino->showNormal();
                Area->setActiveSubWindow(destino);
            }
        });
    }
}

// Horizontal: one above the other, each the full width; vertical: side by
// side, each the full height.
void MDIInicio::mosaico(Qt::Orientation orientacion)
{
    QList<QMdiSubWindow *> hijas;
    for (QMdiSubWindow *sub : Area->subWindowList()) {
        if (!sub->isHidden() && !sub->isMinimized())
            hijas.append(sub);
    }
    if (hijas.isEmpty())
        return;
    const QRect area = Area->viewport()->rect();
    const int n = int(hijas.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *sub = hijas.at(i);
        if (sub->isMaximized())
            sub->showNormal();
        if (orientacion == Qt::Horizontal) {
            const int y1 = area.height() * i / n, y2 = area.height() * (i + 1) / n;
            sub->setGeometry(0, y1, area.width(), y2 - y1);
        } else {
            const int x1 = area.width() * i / n, x2 = area.width() * (i + 1) / n;
            sub->setGeometry(x1, 0, x2 - x1, area.height());
        }
    }
}

void MDIInicio::mostrarFilasActiva(QMdiSubWindow *sub)
{
    // Panel 3 counts the rows of the window in front: a list counts its own
    // as it comes forward, a report's count is its last run's, and any other
    // window has none.
    QWidget *ventana = sub ? sub->widget() : nullptr;
    if (!ventana || qobject_cast<VentanaLista *>(ventana))
        return;
    const auto *reporte = qobject_cast<VentanaReporte *>(ventana);
    StatusBar1->fijarTexto(3, reporte ? reporte->textoFilas() : QString());
}

// ------------------------------------------------------------------ toolbar

QWidget *MDIInicio::destinoTeclas()
{
    QMdiSubWindow *sub = Area->currentSubWindow();
    if (!sub || !sub->widget())
        return this; // no child: the main window, which ignores them
    QWidget *foco = QApplication::focusWidget();
    if (foco && sub->isAncestorOf(foco))
        return foco;
    if (QWidget *ultimo = sub->widget()->focusWidget())
        return ultimo;
    return sub->widget();
}

void MDIInicio::enviarTecla(int tecla, Qt::KeyboardModifiers modificadores)
{
    // Queued: the window handles them after the toolbar's handler returns.
    QWidget *destino = destinoTeclas();
    QCoreApplication::postEvent(destino, new QKeyEvent(QEvent::KeyPress, tecla, modificadores));
    QCoreApplication::postEvent(destino, new QKeyEvent(QEvent::KeyRelease, tecla, modificadores));
}

void MDIInicio::ClickBoton(int indice)
{
    const QAction *boton = Toolbar1->boton(indice);
    if (!boton || boton->isSeparator() || !boton->isEnabled())
        return;
    switch (indice) {
    case 1:
        // F9 is the shortcut of "Punto de &Venta": the button does what the
        // key does.
        ClickMenu(QStringLiteral("mnuReg"), 24);
        break;
    case 3:
        enviarTecla(Qt::Key_F4);
        break;
    case 4:
        enviarTecla(Qt::Key_B, Qt::ControlModifier);
        break;
    case 5:
        enviarTecla(Qt::Key_F9, Qt::ControlModifier);
        break;
    case 7:
        AlinearColumna(AlineacionRejilla::Centro);
        break;
    case 9:
        close();
        break;
    case 14:
        CerrarVentanaActiva();
        break;
    default:
        break;
    }
}

void MDIInicio::ClickItemBoton(int boton, int item)
{
    const QAction *padre = Toolbar1->boton(boton);
    if (!padre || !padre->isEnabled())
        return;
    if (boton == 1 && item == 1) {
        AbrirVentana(QStringLiteral("FrmTpvTicket"));
    } else if (boton == 7) {
        static constexpr int codigos[] = {AlineacionRejilla::Izquierda, AlineacionRejilla::Centro,
                                          AlineacionRejilla::Derecha};
        if (item >= 1 && item <= 3)
            AlinearColumna(codigos[item - 1]);
    }
}

void MDIInicio::AlinearColumna(int codigo)
{
    QWidget *ventana = VentanaActiva();
    if (!ventana || !captionsListas().contains(ventana->windowTitle().toLower()))
        return;
    auto *lista = qobject_cast<VentanaLista *>(ventana);
    if (!lista || !lista->Fg1) {
        MostrarError(ErrorVeltrano(QStringLiteral("La ventana activa no tiene la rejilla Fg1")));
        return;
    }
    Rejilla *grid = lista->Fg1;
    const int columna = grid->columna();
    if (columna < 0)
        return;
    // The grid changes only once the user's definition keeps the alignment.
    if (!GuardarAlineacionColumna(*lista, columna, codigo, true))
        return;
    ConManejoDeErrores([&] {
        grid->fijarAlineacionColumna(columna, codigo);
        grid->fijarAlineacionFija(columna, codigo);
    });
}

void MDIInicio::CerrarVentanaActiva()
{
    ConManejoDeErrores([this] {
        if (QMdiSubWindow *sub = Area->currentSubWindow())
            sub->close();
    });
}

// ------------------------------------------------------------------ status bar

void MDIInicio::DobleClicPanel(int panel)
{
    switch (panel) {
    case 1:
        OlvidarBaseDatos();
        break;
    case 5:
        PedirAnio();
        break;
    case 6:
        ClickMenu(QStringLiteral("mnuCat"), 17);
        break;
    default:
        break;
    }
}

void MDIInicio::PedirAnio()
{
    ConManejoDeErrores([this] {
        // Always the current year, not the one shown.
        const QString respuesta = ui().entrada(QStringLiteral("Veltrano"), QStringLiteral("Año a Mostrar"),
                                               QString::number(QDate::currentDate().year()));
        const int anio = anioRespondido(respuesta);
        if (anio <= 0)
            return;
        StatusBar1->fijarTexto(5, QString::number(anio));
        ::barraEstado().Panel5 = QString::number(anio);
        // The active list reloads itself for that year.
        enviarTecla(Qt::Key_F5);
    });
    activateWindow();
}

void MDIInicio::OlvidarBaseDatos()
{
    if (ui().mensaje(QStringLiteral("Abrir una base de datos al iniciar el sistema"), Botones::SiNoCancelar,
                     Icono::Pregunta, QStringLiteral("Veltrano"))
        != Respuesta::Si)
        return;
    // The database in use stays open until the end of the run; the next start
    // asks for one.
    if (!ConManejoDeErrores([] { ConfiguracionUsuario::borrarTodo(); }))
        return;
    StatusBar1->fijarTexto(1, QStringLiteral("Listo"));
    ::barraEstado().Panel1 = QStringLiteral("Listo");
}

// ------------------------------------------------------------------ frame

void MDIInicio::resizeEvent(QResizeEvent *evento)
{
    QMainWindow::resizeEvent(evento);
    StatusBar1->repartir(width());
}

void MDIInicio::closeEvent(QCloseEvent *evento)
{
    // Every child closes with the frame; one that refuses keeps the program
    // running.
    Area->closeAllSubWindows();
    if (Area->subWindowList().isEmpty())
        evento->accept();
    else
        evento->ignore();
}
