/*
 * Runs the format designer's window: its menus, toolbar and keys feed a small set of commands that
 * work on one document and the canvas drawing it. The key to load travels through the shared
 * record returned by Formato(): a command sets Clave there, calls Form_Load, which reads the
 * stored format and fills the canvas, and then Form_Activate. Selections on the canvas come back
 * as signals, are written into the document and passed on to the hooks in accionesDisenador().
 * Object positions live on the canvas and are copied into a document just for saving and
 * comparing. Unsaved changes are found by comparing that copy with m_guardado, the one taken after
 * the last load or save.
 */
#include "frmreporte.h"

#include "accionesdisenador.h"
#include "comandos/comandosreporte.h"
#include "lienzo/escala.h"

#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/cierreventana.h"
#include "platform/ui/interfazusuario.h"
#include "printing/formatos/lecturaformato.h"
#include "printing/formatos/tiposformato.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>

namespace {

// Climbs from the widget through its parents until one of them is an MDI area. Null means the
// window stands on its own, so callers test the result before using it.
QMdiArea *areaDe(const QWidget *w)
{
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        if (auto *area = qobject_cast<QMdiArea *>(p->parentWidget()))
            return area;
        if (auto *area = qobject_cast<QMdiArea *>(const_cast<QWidget *>(p)))
            return area;
    }
    return nullptr;
}

// Horizontal: one above the other, each the full width; vertical: side by
// side, each the full height.
void mosaico(QMdiArea &area, Qt::Orientation orientacion)
{
    const QList<QMdiSubWindow *> hijas = area.subWindowList();
    if (hijas.isEmpty())
        return;
    // The viewport is measured, not the area itself, so scroll bars and frame are left out of the
    // space shared.
    const QSize total = area.viewport()->size();
    const int n = int(hijas.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *sub = hijas.at(i);
        // A maximised or minimised child is restored first; otherwise the geometry set next would
        // not be the one it shows with.
        sub->showNormal();
        // Multiplying before dividing keeps rounding from piling up. With a height of 1000 and
        // three windows the tops are 0, 333 and 666, each 333 high, which leaves one pixel free at
        // the bottom.
        if (orientacion == Qt::Horizontal)
            sub->setGeometry(0, i * total.height() / n, total.width(), total.height() / n);
        else
            sub->setGeometry(i * total.width() / n, 0, total.width() / n, total.height());
    }
}

} // namespace

FrmReporte::FrmReporte(QWidget *padre)
    : QWidget(padre)
    , Menus(new QMenuBar(this))
    , mnuRte(nullptr)
    , mnuRte1(nullptr)
    , mnuRte10(nullptr)
    , mnuVentanas(nullptr)
    , Toolbar1(new QToolBar(this))
    , Desplazamiento(new QScrollArea(this))
    , Canvas(new Lienzo(Documento))
{
    setObjectName(QStringLiteral("FrmReporte"));
    setWindowTitle(QStringLiteral("Reporte"));
    // Laid out for an inner area of 15240 x 9705 twips; it opens maximised.
    resize(Pixeles(15240), Pixeles(9705));
    setFocusPolicy(Qt::StrongFocus);

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    capa->setMenuBar(Menus);
    capa->addWidget(Toolbar1);
    capa->addWidget(Desplazamiento, 1);
    Desplazamiento->setWidget(Canvas);
    Desplazamiento->setWidgetResizable(true);
    Desplazamiento->setFocusPolicy(Qt::NoFocus);
    // The canvas measures in twips while the viewport answers in pixels. The size is read at each
    // call, so it follows a resized window.
    Canvas->areaVisible = [this] {
        const QSize s = Desplazamiento->viewport()->size();
        return QSize(Twips(s.width()), Twips(s.height()));
    };

    armarMenus();
    armarBarra();

    connect(Canvas, &Lienzo::reporteElegido, this, &FrmReporte::SeleccionarReporte);
    // SeccionActiva has to be set before the call: SeleccionarSeccion takes no argument and marks
    // whichever section is active in the document.
    connect(Canvas, &Lienzo::seccionElegida, this, [this](int s) {
        Documento.SeccionActiva = s;
        SeleccionarSeccion();
    });
    connect(Canvas, &Lienzo::seccionesAcomodadas, this, [this] {
        if (accionesDisenador().seccionesAcomodadas)
            accionesDisenador().seccionesAcomodadas(*this);
    });
    // The signal can carry a null object, which leaves the selection as it was.
    connect(Canvas, &Lienzo::objetoElegido, this, [this](PanelObjeto *o) {
        if (o)
            SeleccionarObjeto(o->tipo(), o->seccion(), o->numero());
    });

    // Loading comes last because it fills the canvas and ends by calling the selection hook with
    // this window, which must be complete by then.
    Form_Load();
}

// Left to the QWidget destructor, the children would be deleted after this class's members,
// Documento among them, had already been destroyed.
FrmReporte::~FrmReporte()
{
    // The controls that act on the document (an open cell editor commits
    // as it loses the focus) go while the document is still there.
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

void FrmReporte::armarMenus()
{
    mnuRte = Menus->addMenu(QStringLiteral("R&eporte"));
    mnuRte1 = mnuRte->addMenu(QStringLiteral("&Nuevo"));
    // Counts menu positions from 1. For kinds placed at 1, 2 and 4, the third finds position 3
    // empty, adds one separator there and stops at 4. This needs the table in ascending order of
    // elementoMenu.
    int elemento = 0;
    for (const TipoDocumentoFormato &t : TiposDocumentoFormato()) {
        // The items between the kinds' groups are separators.
        while (++elemento < t.elementoMenu)
            mnuRte1->addSeparator();
        const QString palabra = t.palabra;
        mnuRte1->addAction(t.tituloMenu, this, [this, palabra] { NuevoReporte(palabra); });
    }
    QAction *abrir = mnuRte->addAction(QStringLiteral("&Abrir"), this, &FrmReporte::AbrirReporte);
    abrir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    QAction *guardar = mnuRte->addAction(QStringLiteral("&Guardar"), this, [this] { GuardarReporte(); });
    guardar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuRte->addAction(QStringLiteral("&Guardar como ..."), this, &FrmReporte::GuardarReporteComo);
    mnuRte->addSeparator();
    mnuRte->addAction(QStringLiteral("Borrar"), this, &FrmReporte::BorrarSeleccion);
    mnuRte->addSeparator();
    mnuRte10 = mnuRte->addMenu(QStringLiteral("Controles"));
    // The row number is also the index into accionesDisenador().agregar, and toolbar buttons 7 to
    // 12 follow the same order. A kind moved or added here must move in those places too, and
    // kTiposObjeto may not exceed the rows given.
    static const struct
    {
        const char *titulo;
        QKeyCombination atajo;
    } controles[] = {{"Etiquetas", Qt::CTRL | Qt::Key_E},
                     {"Datos", Qt::CTRL | Qt::Key_D},
                     {"Imágenes", {}},
                     {"Formas", {}},
                     {"Líneas", {}},
                     {"Funciones", {}}};
    for (int k = 0; k < kTiposObjeto; ++k) {
        // The hook is looked up when the item is chosen, not when the menu is built, so one
        // installed after this window was created is still found.
        QAction *a = mnuRte10->addAction(QString::fromUtf8(controles[k].titulo), this,
                                         [this, k] { accionDisenador(accionesDisenador().agregar[std::size_t(k)]); });
        if (controles[k].atajo != QKeyCombination())
            a->setShortcut(QKeySequence(controles[k].atajo));
    }
    mnuRte10->addSeparator();
    QAction *propiedades = mnuRte10->addAction(QStringLiteral("Propiedades"), this,
                                               [this] { accionDisenador(accionesDisenador().mostrarPropiedades); });
    // F4 is the window's own key; the menu shows it.
    propiedades->setShortcut(QKeySequence(Qt::Key_F4));
    propiedades->setShortcutContext(Qt::WidgetShortcut);
    mnuRte->addSeparator();
    QAction *facturas = mnuRte->addAction(QStringLiteral("Facturas"), this, &FrmReporte::MostrarFacturas);
    facturas->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    mnuRte->addSeparator();
    mnuRte->addAction(QStringLiteral("&Salir"), this, &FrmReporte::Salir);
    // The window's menu stands in for the main window's while it is active:
    // its shortcuts are the window's own keys (keyPressEvent), ahead of the
    // main menu's same keys; in the menu they only show.
    for (QAction *a : mnuRte->actions() + mnuRte10->actions()) {
        // Submenu titles, separators and items without a key end here; an empty sequence has no
        // first combination to register.
        if (a->shortcut().isEmpty())
            continue;
        a->setShortcutContext(Qt::WidgetShortcut);
        // F4 stays out of the table because AtenderTecla handles it directly. The others are
        // stored by their first key combination, which is what keyPressEvent looks up.
        if (a != propiedades)
            m_atajos.insert(a->shortcut()[0], a);
    }

    mnuVentanas = Menus->addMenu(QStringLiteral("Ventanas"));
    mnuVentanas->addAction(QStringLiteral("&Cascada"), this, [this] {
        if (QMdiArea *area = areaDe(this))
            area->cascadeSubWindows();
    });
    mnuVentanas->addAction(QStringLiteral("&Horizontal"), this, [this] {
        if (QMdiArea *area = areaDe(this))
            mosaico(*area, Qt::Horizontal);
    });
    mnuVentanas->addAction(QStringLiteral("&Vertical"), this, [this] {
        if (QMdiArea *area = areaDe(this))
            mosaico(*area, Qt::Vertical);
    });
    // Below its items, the open child windows.
    connect(mnuVentanas, &QMenu::aboutToShow, this, [this] {
        // The first three actions are the fixed ones; everything from index 3 on is the separator
        // and window list of the previous opening. A new fixed item means raising that 3, or it
        // would vanish the first time the menu opens.
        const QList<QAction *> acciones = mnuVentanas->actions();
        for (int i = 3; i < acciones.size(); ++i) {
            mnuVentanas->removeAction(acciones.at(i));
            acciones.at(i)->deleteLater();
        }
        QMdiArea *area = areaDe(this);
        if (!area || area->subWindowList().isEmpty())
            return;
        mnuVentanas->addSeparator();
        int numero = 0;
        for (QMdiSubWindow *sub : area->subWindowList()) {
            // The ampersand makes the number the item's access key, as in "&1 Reporte". The title
            // is put in last, so a percent sign within it is not taken for a placeholder.
            QAction *a = mnuVentanas->addAction(QStringLiteral("&%1 %2").arg(++numero).arg(sub->windowTitle()));
            a->setCheckable(true);
            a->setChecked(sub == area->currentSubWindow());
            // The window may be gone by the time its item fires; the guarded pointer then reads
            // null and nothing is activated.
            QPointer<QMdiSubWindow> destino(sub);
            connect(a, &QAction::triggered, this, [area, destino] {
                if (destino)
                    area->setActiveSubWindow(destino);
            });
        }
    });
}

void FrmReporte::armarBarra()
{
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    Toolbar1->setMovable(false);
    // A null entry is a separator but still uses up a position, and PulsarBoton relies on that
    // numbering from 1. "Línea" sits at index 10, so it is button 11 and runs agregar[4].
    static const char *const textos[16] = {"Nuevo",    "Abrir",     "Guardar", nullptr, "Borrar", nullptr,
                                           "Etiqueta", "Dato",      "Imagen",  "Forma", "Línea",  "Función",
                                           nullptr,    "Propiedad", nullptr,   "Salir"};
    for (int b = 0; b < 16; ++b) {
        if (!textos[b]) {
            Toolbar1->addSeparator();
            continue;
        }
        const int boton = b + 1;
        Botones[std::size_t(b)] = Toolbar1->addAction(QString::fromUtf8(textos[b]), this,
                                                      [this, boton] { PulsarBoton(boton); });
    }
}

void FrmReporte::PulsarBoton(int boton)
{
    AccionesDisenador &a = accionesDisenador();
    switch (boton) {
    case 1:
        // An empty word asks for the default kind, which cargarNuevo turns into "Facturas".
        NuevoReporte(QString());
        break;
    case 2:
        AbrirReporte();
        break;
    case 3:
        GuardarReporte();
        break;
    case 5:
        BorrarSeleccion();
        break;
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
        accionDisenador(a.agregar[std::size_t(boton - 7)]);
        break;
    case 14:
        accionDisenador(a.mostrarPropiedades);
        break;
    case 16:
        Salir();
        break;
    default:
        break;
    }
}

// Runs one of the designer's hooks on this window. An empty hook brings the not-available notice,
// and an exception thrown by a set one is caught by ConManejoDeErrores.
void FrmReporte::accionDisenador(const std::function<void(FrmReporte &)> &accion)
{
    if (!accion) {
        AvisarNoDisponible();
        return;
    }
    ConManejoDeErrores([&] { accion(*this); });
}

// ---------------------------------------------------------------- load and activation

void FrmReporte::Form_Load()
{
    // Callers choose what to load by setting Clave in the shared record beforehand; an empty key
    // falls back to "Facturas".
    FormatoActual &f = Formato();
    if (f.Clave.isEmpty())
        f.Clave = QStringLiteral("Facturas");
    // The window keeps its own copy of the key because the record is shared; Form_Activate puts it
    // back from here.
    f.ClaveInicial = f.Clave;

    // A load starts from the first layout: nothing of a format held before
    // stays.
    Canvas->Vaciar();
    Documento = DocumentoFormato(f.Clave);

    // The list of unreadable parts belongs to one loaded key, so it must not survive into the next
    // format.
    m_claveDescartes.clear();
    m_descartes.clear();
    // The result starts as an empty format, and the read assigns it as a whole. If the read
    // throws, leido is false and this value is not loaded onto the canvas.
    LecturaFormato lectura{DocumentoFormato(f.Clave), {}, false};
    const bool leido = ConManejoDeErrores([&] {
        Entorno &e = entorno();
        lectura = LeerFormato(e.base, f.Clave, e.sesion.Equipo, FuentesInstaladas());
    });
    if (!leido || lectura.rechazadoEntero) {
        // What the window holds is not the stored format: a new one of its
        // kind, without a series, so that no save writes it over the rows it
        // could not read unless the user names that series again (and
        // answers the questions of an existing key).
        const QString clave = f.Clave;
        f.Clave = ClaveSinSerie(clave);
        f.ClaveInicial = f.Clave;
        Documento = DocumentoFormato(f.Clave);
        if (leido) {
            MsgBox(lectura.rechazos.join(QLatin1Char('\n')) + QStringLiteral("\n\nEl formato guardado ") + clave
                       + QStringLiteral(" quedó como estaba; esta ventana tiene un formato nuevo de ") + f.Clave
                       + QLatin1Char('.'),
                   Botones::Aceptar, Icono::Exclamacion);
        }
    } else {
        if (!lectura.rechazos.isEmpty()) {
            // Remembered with its key so that GuardarReporte can ask again before a save drops
            // these parts for good.
            m_claveDescartes = f.Clave;
            m_descartes = lectura.rechazos;
            MsgBox(lectura.rechazos.join(QLatin1Char('\n')) + QStringLiteral("\n\nAl guardar el formato ") + f.Clave
                       + QStringLiteral(" se quitará de él lo que no se pudo leer."),
                   Botones::Aceptar, Icono::Exclamacion);
        }
        cargarLienzo(lectura);
    }
    SeleccionarReporte();
    // Once, after the last object: the band stack takes every object at once.
    Canvas->AcomodarSecciones();
    // Taken after the layout is settled and through the same function HayCambios uses. Taken
    // earlier, positions changed by the loading itself could count as edits, and an untouched
    // format would ask to be saved.
    m_guardado = documentoAGuardar();
}

void FrmReporte::cargarLienzo(const LecturaFormato &lectura)
{
    // The order matters: the canvas gets the document first, then the bar and band heights, and
    // the objects last, since they are created from what the document holds.
    Documento = lectura.documento;
    Canvas->fijarDocumento(Documento);
    Bandas &b = Canvas->bandas;
    if (lectura.conReporte) {
        bool ok = false;
        // A width of 9000 puts the bar at 9000 plus the left margin. Text that is not a whole
        // number leaves the bar where it is instead of moving it to 0.
        const int ancho = Documento.reporte[ColumnaReporte::ReportWidth].toInt(&ok);
        if (ok)
            b.izquierdaBarra = ancho + Bandas::kMargenIzquierdo;
    }
    for (int s = 0; s < kSeccionesFormato; ++s) {
        // A section without a stored row keeps the band height the canvas already has, as does one
        // whose height is not a number.
        if (!lectura.seccionesLeidas[std::size_t(s)])
            continue;
        bool ok = false;
        const int alto = Documento.secciones[std::size_t(s)][ColumnaSeccion::Height].toInt(&ok);
        if (ok)
            b.alto[std::size_t(s)] = alto;
    }
    for (int s = 0; s < kSeccionesFormato; ++s)
        Documento.paraCadaObjetoEnUso(s, [&](const ClaseObjeto &c, int n) { Canvas->agregarObjeto(c.tipo, s, n); });
}

void FrmReporte::Form_Activate()
{
    // Reached from several events and after each new load, sometimes twice in a row, so it just
    // sets values and can be repeated without harm.
    Canvas->AcomodarSecciones();
    FormatoActual &f = Formato();
    // Printing a document meanwhile may have put another key there.
    f.Clave = f.ClaveInicial;
    f.Tipo = -1;
    FijarTextoPanel(4, f.Clave);
}

bool FrmReporte::event(QEvent *evento)
{
    // The window's own keys come before the main window's shortcuts.
    if (evento->type() == QEvent::ShortcutOverride && esTeclaPropia(*static_cast<QKeyEvent *>(evento))) {
        // Accepting the override makes Qt deliver the key as an ordinary key press, which then
        // arrives at keyPressEvent, instead of firing a shortcut.
        evento->accept();
        return true;
    }
    const bool r = QWidget::event(evento);
    if (evento->type() == QEvent::WindowActivate) {
        Form_Activate();
    } else if (evento->type() == QEvent::ParentChange) {
        // Inside the main window's frame the activation is the frame's.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
            connect(sub, &QMdiSubWindow::windowStateChanged, this,
                    [this](Qt::WindowStates antes, Qt::WindowStates ahora) {
                        // Reacts to the change from inactive to active alone; maximising or
                        // restoring a frame that was already active passes by.
                        if (!(antes & Qt::WindowActive) && (ahora & Qt::WindowActive))
                            Form_Activate();
                    });
        }
    }
    return r;
}

void FrmReporte::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    // Later shows skip the rest, so a window the user has resized is not maximised again.
    if (m_mostrada)
        return;
    m_mostrada = true;
    // It opens maximised.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        sub->showMaximized();
        // A frame that is already active may have no further change of state to report, so the
        // activation is done here.
        if (sub->windowState() & Qt::WindowActive)
            Form_Activate();
    } else if (!parentWidget()) {
        showMaximized();
    }
}

// ---------------------------------------------------------------- selection

void FrmReporte::SeleccionarReporte()
{
    // Everything that ends a selection comes here: a load, Escape and a deletion. The document is
    // updated before the hook runs, so the hook sees the new state.
    SeleccionarReporteEn(Documento);
    Canvas->VerBordes(false);
    Canvas->DesmarcarSecciones();
    if (accionesDisenador().seleccionCambiada)
        ConManejoDeErrores([&] { accionesDisenador().seleccionCambiada(*this); });
}

void FrmReporte::SeleccionarSeccion()
{
    Documento.TipoSeleccionado = QStringLiteral("Sección");
    // Actual holds one current number per kind of object, and 0 means none, so a selected section
    // has all of them at 0.
    Documento.Actual.fill(0);
    Canvas->VerBordes(false);
    Canvas->MarcarSeccionActiva();
    if (accionesDisenador().seleccionCambiada)
        ConManejoDeErrores([&] { accionesDisenador().seleccionCambiada(*this); });
}

void FrmReporte::SeleccionarObjeto(TipoObjeto tipo, int seccion, int numero)
{
    // The canvas is asked first; for an object it does not have, the method leaves the present
    // selection whole.
    PanelObjeto *o = Canvas->objeto(tipo, seccion, numero);
    if (!o)
        return;
    Documento.TipoSeleccionado = Clase(tipo).palabra;
    Documento.SeccionActiva = seccion;
    // Cleared before the new number goes in, so one kind at most is non-zero. Selecting object 3
    // leaves a 3 in its kind's slot and 0 in the rest.
    Documento.Actual.fill(0);
    Documento.Actual[std::size_t(IndiceTipo(tipo))] = numero;
    Canvas->MarcarSeccionActiva();
    Canvas->UbicarBordes(*o);
    Canvas->VerBordes(true);
    if (accionesDisenador().seleccionCambiada)
        ConManejoDeErrores([&] { accionesDisenador().seleccionCambiada(*this); });
}

// ---------------------------------------------------------------- keys

bool FrmReporte::AtenderTecla(int tecla, Qt::KeyboardModifiers modificadores)
{
    // True means the key was used up here; false lets keyPressEvent go on to the menu keys and
    // then to the base class.
    if (!VistaPreviaTeclas)
        return false;
    // Other flags, such as the keypad's, are dropped, so Ctrl+2 also works from the numeric
    // keypad.
    const Qt::KeyboardModifiers m = modificadores & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (tecla) {
    case Qt::Key_Escape:
        SeleccionarReporte();
        return true;
    case Qt::Key_Delete:
        if (m & Qt::ControlModifier)
            return false;
        BorrarSeleccion();
        return true;
    case Qt::Key_F4:
        if (m != Qt::NoModifier)
            return false;
        accionDisenador(accionesDisenador().mostrarPropiedades);
        return true;
    case Qt::Key_2:
        if (m != Qt::ControlModifier)
            return false;
        AbrirReporte();
        return true;
    default:
        return false;
    }
}

bool FrmReporte::esTeclaPropia(const QKeyEvent &evento) const
{
    // Has to accept the same keys as AtenderTecla plus those in m_atajos. A key added there but
    // not here could be taken by a main window shortcut before it arrives.
    if (!VistaPreviaTeclas)
        return false;
    const Qt::KeyboardModifiers m = evento.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int k = evento.key();
    if (m_atajos.contains(QKeyCombination(m, Qt::Key(k))))
        return true;
    return k == Qt::Key_Escape || (k == Qt::Key_Delete && !(m & Qt::ControlModifier))
           || (k == Qt::Key_F4 && m == Qt::NoModifier) || (k == Qt::Key_2 && m == Qt::ControlModifier);
}

void FrmReporte::keyPressEvent(QKeyEvent *evento)
{
    if (AtenderTecla(evento->key(), evento->modifiers())) {
        evento->accept();
        return;
    }
    if (VistaPreviaTeclas) {
        const Qt::KeyboardModifiers m = evento->modifiers()
                                        & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        // A combination not in the table gives a null action, and the key goes on to the base
        // class.
        if (QAction *a = m_atajos.value(QKeyCombination(m, Qt::Key(evento->key())))) {
            evento->accept();
            a->trigger();
            return;
        }
    }
    QWidget::keyPressEvent(evento);
}

// ---------------------------------------------------------------- commands

bool FrmReporte::HayCambios() const
{
    // Comparing with the canvas positions filled in makes an object that was merely moved count as
    // a change.
    return !MismoDiseno(documentoAGuardar(), m_guardado);
}

bool FrmReporte::DejarDiseno()
{
    // True means the window may let go of its format. Answering yes is not enough: a save that is
    // refused or fails gives false, so the design stays open.
    if (!HayCambios())
        return true;
    switch (MsgBox(QStringLiteral("¿Desea guardar los cambios del formato ") + Formato().Clave + QLatin1Char('?'),
                   Botones::SiNoCancelar, Icono::Pregunta)) {
    case Respuesta::Si:
        return GuardarReporte();
    case Respuesta::No:
        return true;
    default:
        return false;
    }
}

void FrmReporte::closeEvent(QCloseEvent *evento)
{
    if (!DejarDiseno()) {
        evento->ignore();
        return;
    }
    QWidget::closeEvent(evento);
}

void FrmReporte::NuevoReporte(const QString &palabra)
{
    // The question about unsaved changes is asked here and not in cargarNuevo, so BorrarSeleccion
    // can start a new format without being asked to save the one just deleted.
    if (DejarDiseno())
        cargarNuevo(palabra);
}

void FrmReporte::cargarNuevo(const QString &palabra)
{
    FormatoActual &f = Formato();
    f.Clave = palabra.isEmpty() ? QStringLiteral("Facturas") : palabra;
    f.Tipo = -1;
    Form_Load();
    Form_Activate();
}

void FrmReporte::AbrirReporte()
{
    Ayuda &ayuda = AyudaPrograma();
    // The help record is shared, so a choice left from an earlier use is cleared first.
    ayuda.Elegido = false;
    // Stays false if the list fails with an error, which then counts as nothing chosen.
    bool elegido = false;
    ConManejoDeErrores([&] {
        const EntornoAyuda contexto = EntornoAyudaDe(entorno());
        PrepararAyuda(ayuda, TipoAyuda::Reportes, {}, contexto);
        elegido = MDIInicioTablas::Mostrar(ayuda, entorno().base, contexto, this);
    });
    if (!elegido)
        return;
    // The question about unsaved changes waits until a format has been picked, so leaving the list
    // without a choice asks nothing.
    const QString clave = ayuda.Resultado[0].toString();
    if (!DejarDiseno())
        return;
    // Set after DejarDiseno, because a save made there goes under the key still in this record;
    // setting it sooner would store the old design under the chosen format's key.
    Formato().Clave = clave;
    Form_Load();
    Form_Activate();
}

GeometriaEnLienzo FrmReporte::geometriaEnLienzo() const
{
    // The function keeps a pointer to this window and looks each object up when called, so it must
    // not outlive the window.
    return [this](TipoObjeto tipo, int seccion, int numero) -> std::optional<Geometria> {
        if (const PanelObjeto *o = Canvas->objeto(tipo, seccion, numero))
            return o->geometria();
        return std::nullopt;
    };
}

DocumentoFormato FrmReporte::documentoAGuardar() const
{
    // Works on a copy, so that merely asking whether there are changes does not write positions
    // into the live document.
    DocumentoFormato d = Documento;
    const GeometriaEnLienzo enLienzo = geometriaEnLienzo();
    for (int s = 0; s < kSeccionesFormato; ++s)
        CopiarGeometria(d, s, enLienzo);
    return d;
}

bool FrmReporte::GuardarReporte()
{
    FormatoActual &f = Formato();
    // The warning applies while the key is still the one the parts were lost from. Once the format
    // has another key, saving does not touch those rows and nothing is asked.
    const bool descarta = !m_descartes.isEmpty() && f.Clave == m_claveDescartes;
    if (descarta
        && MsgBox(QStringLiteral("Al guardar el formato ") + f.Clave
                      + QStringLiteral(" se quitará de él lo que no se pudo leer al abrirlo:\n\n")
                      + m_descartes.join(QLatin1Char('\n')) + QStringLiteral("\n\n¿Desea guardarlo así?"),
                  Botones::SiNo, Icono::Exclamacion)
               != Respuesta::Si)
        return false;
    Entorno &e = entorno();
    // The leading :: picks the free function; without it the name would mean this method.
    if (!::GuardarReporte(e.base, Documento, f, e.sesion.Equipo, geometriaEnLienzo()))
        return false;
    // Cleared only after a successful save; a refused one keeps the list, and the next attempt
    // asks again.
    if (descarta) {
        m_claveDescartes.clear();
        m_descartes.clear();
    }
    m_guardado = documentoAGuardar();
    return true;
}

void FrmReporte::GuardarReporteComo()
{
    Entorno &e = entorno();
    if (!::GuardarReporteComo(e.base, Documento, Formato(), e.sesion.Equipo, geometriaEnLienzo()))
        return;
    m_guardado = documentoAGuardar();
    // The new key concerns the report itself, so the hook is called when the report is what is
    // selected; a selected section or object has not changed.
    if (Documento.TipoSeleccionado == QLatin1String("Reporte") && accionesDisenador().seleccionCambiada)
        ConManejoDeErrores([&] { accionesDisenador().seleccionCambiada(*this); });
}

void FrmReporte::BorrarSeleccion()
{
    ConManejoDeErrores([&] {
        const QString tipo = Documento.TipoSeleccionado;
        if (tipo == QLatin1String("Reporte")) {
            if (::BorrarReporte(entorno().base, Formato())) {
                // The window starts again on a new invoice format: the one
                // it held was deleted on purpose.
                cargarNuevo(QString());
                return;
            }
        } else if (tipo == QStringLiteral("Sección")) {
            const int s = Documento.SeccionActiva;
            // The range check comes first, then the questions; the panels leave the canvas only
            // once the document has its objects marked as deleted.
            if (s >= 0 && s < kSeccionesFormato && ::BorrarControlesSeccion(Documento, s)) {
                for (PanelObjeto *o : Canvas->objetosDeSeccion(s))
                    Canvas->quitarObjeto(o->tipo(), s, o->numero());
            }
        } else if (const std::optional<ObjetoBorrado> b = ::BorrarControl(Documento)) {
            Canvas->quitarObjeto(b->tipo, b->seccion, b->numero);
            Canvas->VerBordes(false);
        }
    });
    // Runs after each outcome, a cancelled question or an error included, so the selection ends on
    // the report and cannot point at a deleted object.
    SeleccionarReporte();
}

void FrmReporte::Salir()
{
    // The close asks about unsaved changes.
    CerrarVentana(*this);
}

void FrmReporte::MostrarFacturas()
{
    // Windows are created through a factory registered by name, so this one needs no knowledge of
    // the invoice window's class; with no factory registered the user gets the not-available
    // notice.
    const FabricaVentana crear = manejadores().ventanas.value(QStringLiteral("FrmFacturas"));
    if (!crear) {
        AvisarNoDisponible();
        return;
    }
    ConManejoDeErrores([&] {
        QWidget *ventana = crear(nullptr);
        if (!ventana)
            return;
        ventana->setAttribute(Qt::WA_DeleteOnClose);
        // Named as the main window names the children it opens, so that its
        // own menu finds this one open.
        ventana->setProperty("ventanaMenu", QStringLiteral("FrmFacturas"));
        // Created without a parent, the window is handed to the MDI area when there is one.
        // Otherwise it opens as a window of its own, and the delete-on-close attribute is what
        // frees it.
        if (QMdiArea *area = areaDe(this)) {
            QMdiSubWindow *sub = area->addSubWindow(ventana);
            sub->show();
            area->setActiveSubWindow(sub);
        } else {
            ventana->show();
        }
    });
}
