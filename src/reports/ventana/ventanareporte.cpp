/*
 * Gives report windows their common frame: a toolbar, rows of filter controls and a grid. A
 * derived window adds its controls with the agregar methods, and the first show runs Form_Load,
 * which sets the dates and lists and makes the first run. A run goes through ejecutar to
 * MostrarReporte, for which the leer methods read the filters, mostrarEnRejilla or leerYMostrar
 * fills the grid and imprimir opens the preview. Counting the rows can end long after the run, so
 * `Tag`, `m_cuentaEnEspera` and `m_vistaEncima` carry its state between rejillaMostrada, imprimir,
 * activada and cuentaLlegada.
 */
#include "ventanareporte.h"

#include "common/rejilla/menuscontextuales.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/entradatexto.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "lists/cajastexto/cajastexto.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/cierreventana.h"
#include "platform/ui/interfazusuario.h"
#include "printing/marco/frmvistareporte.h"
#include "printing/marco/inicioreporte.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace {

const QColor kColorMarco(0, 0, 125);

bool esCtrl(Qt::KeyboardModifiers m)
{
    return m.testFlag(Qt::ControlModifier);
}

// The window is the main window's active child (or, alone, the active window).
bool esActiva(const QWidget &forma)
{
    // The nearest MDI subwindow above the form decides; isActiveWindow answers only when no
    // ancestor is one.
    for (const QWidget *w = forma.parentWidget(); w; w = w->parentWidget()) {
        if (const auto *sub = qobject_cast<const QMdiSubWindow *>(w))
            return sub->mdiArea() && sub->mdiArea()->currentSubWindow() == sub;
    }
    return forma.isActiveWindow();
}

// A date picker as every report shows it: "dd/MMM/yyyy" in Spanish, with
// its calendar.
QDateEdit *selectorFecha(QWidget *padre, const QString &nombre)
{
    auto *f = new QDateEdit(padre);
    f->setObjectName(nombre);
    f->setLocale(QLocale(QLocale::Spanish, QLocale::Mexico));
    f->setDisplayFormat(QStringLiteral("dd/MMM/yyyy"));
    f->setCalendarPopup(true);
    return f;
}

} // namespace

QDate PrimerDiaDelMes(const QDate &dia)
{
    return QDate(dia.year(), dia.month(), 1);
}

QDate UltimoDiaDelMes(const QDate &dia)
{
    // Going through the first of the month spares any table of lengths: 15 February 2024 gives 1
    // February, then 1 March, then 29 February.
    return PrimerDiaDelMes(dia).addMonths(1).addDays(-1);
}

VentanaReporte::VentanaReporte(const QString &nombre, const QString &caption, QWidget *padre)
    : QWidget(padre)
{
    setObjectName(nombre);
    setWindowTitle(caption);

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(2);

    CoolBar1 = new QFrame(this);
    CoolBar1->setObjectName(QStringLiteral("CoolBar1"));
    CoolBar1->setFrameShape(QFrame::StyledPanel);
    auto *barra = new QHBoxLayout(CoolBar1);
    barra->setContentsMargins(2, 2, 2, 2);
    Toolbar1 = new QToolBar(CoolBar1);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    barra->addWidget(Toolbar1);
    raiz->addWidget(CoolBar1);

    QAction *ejecutarBoton = Toolbar1->addAction(QStringLiteral("Ejecutar"));
    ejecutarBoton->setToolTip(QStringLiteral("Ejecutar consulta   F5"));
    connect(ejecutarBoton, &QAction::triggered, this, [this] { ejecutar(false); });
    Toolbar1->addSeparator();
    QAction *copiar = Toolbar1->addAction(QStringLiteral("Copiar"));
    copiar->setToolTip(QStringLiteral("Copiar datos   Ctrl-C"));
    // `Fg1` is created further down; the lambda captures `this` and reads the member only when the
    // action fires.
    connect(copiar, &QAction::triggered, this, [this] { CopiarAlPortapapeles(*Fg1, false); });
    QAction *ver = Toolbar1->addAction(QStringLiteral("Ver"));
    ver->setToolTip(QStringLiteral("Ctrl-1"));
    connect(ver, &QAction::triggered, this, [this] { ejecutar(true); });
    Toolbar1->addSeparator();
    QAction *cerrar = Toolbar1->addAction(QStringLiteral("Cerrar"));
    connect(cerrar, &QAction::triggered, this, [this] { CerrarVentana(*this); });
    Toolbar1->addSeparator();

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("Filtros"));
    m_filas = new QVBoxLayout(m_panel);
    m_filas->setContentsMargins(6, 4, 6, 4);
    m_filas->setSpacing(4);
    raiz->addWidget(m_panel);
    // The agregar methods write into `m_fila`, so a first row must be open before a derived window
    // adds anything.
    nuevaFila();

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *marco = new QVBoxLayout(Frame1);
    marco->setContentsMargins(4, 0, 4, 4);
    Fg1 = new Rejilla(Frame1);
    Fg1->setObjectName(QStringLiteral("Fg1"));
    Fg1->fijarColumnasFijas(1);
    Fg1->fijarFilasFijas(1);
    // The heading row alone: filas() equals filasFijas(), which rejillaMostrada, moverMarco and
    // teclaRejilla read as a grid without data.
    Fg1->fijarFilas(1);
    Fg1->fijarColumnas(2);
    Fg1->fijarModoSeleccion(Rejilla::ModoSeleccion::Libre);
    marco->addWidget(Fg1);
    raiz->addWidget(Frame1, 1);

    connect(Fg1, &Rejilla::tecla, this, &VentanaReporte::teclaRejilla);
    connect(Fg1, &Rejilla::botonRaton, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint &p) { menuRejilla(b, p); });
    connect(Fg1, &Rejilla::filaCambiada, this, &VentanaReporte::moverMarco);
    connect(Fg1, &Rejilla::seleccionCambiada, this, [this] { SumarSeleccionRejilla(*Fg1); });
    connect(Fg1, &Rejilla::cuentaTerminada, this, &VentanaReporte::cuentaLlegada);

    // The window sees every key before the focused control.
    qApp->installEventFilter(this);
}

VentanaReporte::~VentanaReporte()
{
    // The filter covers the whole application, so it goes before the members that eventFilter
    // reads are destroyed.
    qApp->removeEventFilter(this);
}

// An index that was never added gives null, here and in the three accessors below; the leer
// methods turn a missing box into an ErrorVeltrano, which ejecutar shows.
QLineEdit *VentanaReporte::Datos(int indice) const
{
    return m_datos.value(indice);
}

QLabel *VentanaReporte::Nombre(int indice) const
{
    return m_nombres.value(indice);
}

QComboBox *VentanaReporte::Combo(int indice) const
{
    return m_combos.value(indice);
}

QDateEdit *VentanaReporte::Fecha(int indice) const
{
    return m_fechas.value(indice);
}

// Counts from 1 and includes the separators: "Ejecutar" is 1, "Copiar" 3, "Ver" 4 and "Cerrar" 6.
// Adding or moving an action in the constructor shifts these numbers for the callers.
QAction *VentanaReporte::boton(int indice) const
{
    const QList<QAction *> acciones = Toolbar1->actions();
    return indice >= 1 && indice <= acciones.size() ? acciones.at(indice - 1) : nullptr;
}

// ---------------------------------------------------------------- building

void VentanaReporte::nuevaFila()
{
    // Each row's controls packed to the left.
    if (m_fila)
        m_fila->addStretch(1);
    m_fila = new QHBoxLayout;
    m_fila->setSpacing(6);
    m_filas->addLayout(m_fila);
}

void VentanaReporte::anotarControl(QWidget *control)
{
    // Its keys reach the window through the application's filter.
    m_controles.append(control);
}

QLabel *VentanaReporte::agregarTexto(const QString &texto)
{
    auto *l = new QLabel(texto, m_panel);
    m_fila->addWidget(l);
    return l;
}

QLineEdit *VentanaReporte::agregarCaja(int indice, const QString &caption, const QString &tag, const QString &ayuda,
                                       const QString &inicio)
{
    agregarTexto(caption);
    QLineEdit *caja = agregarCajaSinCaption(indice, tag, inicio);
    caja->setToolTip(ayuda);
    const std::optional<CatalogoNumero> catalogo = CatalogoDeTag(tag);
    // A box with a catalogue tag gets a name label under the catalogue's own index, a box without
    // a tag gets one under 2, and a box with another tag gets none.
    int indiceNombre = -1;
    if (catalogo)
        indiceNombre = catalogo->indiceNombre;
    else if (tag.isEmpty())
        indiceNombre = 2;
    if (indiceNombre >= 0) {
        auto *nombre = new QLabel(QStringLiteral("F1"), m_panel);
        nombre->setObjectName(NombreEtiqueta(indiceNombre));
        nombre->setMinimumWidth(catalogo ? 180 : 20);
        m_nombres.insert(indiceNombre, nombre);
        m_fila->addWidget(nombre);
    }
    return caja;
}

QLineEdit *VentanaReporte::agregarCajaSinCaption(int indice, const QString &tag, const QString &inicio)
{
    auto *caja = new QLineEdit(inicio, m_panel);
    caja->setObjectName(QStringLiteral("Datos%1").arg(indice));
    caja->setMaximumWidth(tag == QLatin1String("1") ? 50 : 80);
    FijarTag(caja, tag);
    EnlaceCajas enlace;
    enlace.colorFoco = &entorno().sesion.ColorFoco;
    enlace.base = &entorno().base;
    enlace.registros.cliente = &entorno().clienteActual;
    // Only a box whose tag names a catalogue gets the look-up. Its context is handed over as a
    // function, so it is built from entorno() when asked for and not while the window is being put
    // together.
    if (CatalogoDeTag(tag)) {
        enlace.ayuda = &AyudaPrograma();
        enlace.entornoAyuda = [] { return EntornoAyudaDe(entorno()); };
    }
    ActivarCajaTexto(caja, this, enlace);
    // textEdited comes from the user's typing and not from setText, so what the leer methods or
    // ElegirSerie write into the box does not pass through here.
    connect(caja, &QLineEdit::textEdited, caja, [caja] { AplicarMayusculas(caja, entorno().empresa); });
    m_datos.insert(indice, caja);
    m_fila->addWidget(caja);
    anotarControl(caja);
    return caja;
}

void VentanaReporte::agregarPeriodo(const QString &del, const QString &al)
{
    for (int i = 0; i < 2; ++i) {
        agregarTexto(i == 0 ? del : al);
        QDateEdit *f = selectorFecha(m_panel, QStringLiteral("Fecha%1").arg(i));
        m_fechas.insert(i, f);
        m_fila->addWidget(f);
        anotarControl(f);
    }
    // Makes Form_Load set pickers 0 and 1 to the ends of the current month instead of setting the
    // indexed pickers to today.
    m_periodo = true;
}

QDateEdit *VentanaReporte::agregarFechaCorte(const QString &caption, int indice)
{
    agregarTexto(caption);
    QDateEdit *f = selectorFecha(m_panel,
                                 indice < 0 ? QStringLiteral("DTPicker1") : QStringLiteral("Fecha%1").arg(indice));
    // A negative index keeps the picker in `DTPicker1`, outside `m_fechas`, so Fecha() does not
    // find it and Form_Load sets it to today even in a window with a period.
    if (indice < 0)
        DTPicker1 = f;
    else
        m_fechas.insert(indice, f);
    m_fila->addWidget(f);
    anotarControl(f);
    return f;
}

QComboBox *VentanaReporte::agregarLista(int indice, const QString &caption, const QStringList &elementos)
{
    agregarTexto(caption);
    auto *c = new QComboBox(m_panel);
    c->setObjectName(QStringLiteral("Combo%1").arg(indice));
    c->addItems(elementos);
    c->setEditable(false);
    // Connected after addItems, whose move from no item to the first would otherwise call
    // listaElegida while the window is still being built. Form_Load makes the first call instead.
    connect(c, &QComboBox::currentIndexChanged, this, [this, indice](int elemento) { listaElegida(indice, elemento); });
    m_combos.insert(indice, c);
    m_fila->addWidget(c);
    anotarControl(c);
    return c;
}

void VentanaReporte::agregarControl(QWidget *control)
{
    // The panel becomes the owner. The control gets no index, so whoever added it must keep its
    // own pointer to it.
    control->setParent(m_panel);
    m_fila->addWidget(control);
    anotarControl(control);
}

void VentanaReporte::fijarOrden(const QList<QWidget *> &orden)
{
    m_orden = orden;
}

// An order given to fijarOrden replaces the default altogether, grid included. A control left out
// of it is neither reached by enfocarSiguiente nor able to move on through it.
QList<QWidget *> VentanaReporte::orden() const
{
    if (!m_orden.isEmpty())
        return m_orden;
    QList<QWidget *> r = m_controles;
    r.append(Fg1);
    return r;
}

// Does nothing by default. It is reached when a list's item changes, and once from Form_Load for
// each list that has items.
void VentanaReporte::listaElegida(int, int)
{}

// ---------------------------------------------------------------- load and runs

void VentanaReporte::Form_Load()
{
    // Set before the run, so that a show event arriving while ejecutar is still at work, for
    // instance around an error message, does not load the window a second time.
    m_cargada = true;
    // nuevaFila packs a row only when the next one opens, so the last row gets its stretch here.
    m_fila->addStretch(1);
    const QDate hoy = Ahora().date();
    if (m_periodo) {
        Fecha(0)->setDate(PrimerDiaDelMes(hoy));
        Fecha(1)->setDate(UltimoDiaDelMes(hoy));
    } else {
        for (QDateEdit *f : std::as_const(m_fechas))
            f->setDate(hoy);
    }
    if (DTPicker1)
        DTPicker1->setDate(hoy);
    for (auto i = m_combos.cbegin(); i != m_combos.cend(); ++i) {
        QComboBox *c = i.value();
        if (c->count() == 0)
            continue;
        // The item is chosen even where it already is, so its rule runs.
        const QSignalBlocker silencio(c);
        // With signals blocked, a list that stood on another item does not call listaElegida
        // twice: only the direct call below runs the rule.
        c->setCurrentIndex(0);
        listaElegida(i.key(), 0);
    }
    ejecutar(false);
}

// Answers false when MostrarReporte threw, once the error has been shown. `m_imprimiendo` tells
// rejillaMostrada, which runs inside the call, whether to put the count off.
bool VentanaReporte::ejecutar(bool imprimir)
{
    ui().cursorEspera();
    m_imprimiendo = imprimir;
    bool hecho = false;
    try {
        MostrarReporte(imprimir);
        ui().cursorNormal();
        hecho = true;
    } catch (const ErrorVeltrano &e) {
        // The normal cursor comes back before the message, so the user does not answer it under
        // the wait cursor.
        ui().cursorNormal();
        MostrarError(e);
    } catch (const std::exception &e) {
        ui().cursorNormal();
        MostrarError(e);
    }
    // Success and failure both come through here, so a failed print does not leave the flag up for
    // the next run. If it had already filled the grid, the count it put off starts just below.
    m_imprimiendo = false;
    // No preview covers the grid: its count starts now.
    if (!m_vistaEncima)
        pedirCuentaEnEspera();
    return hecho;
}

double VentanaReporte::leerValor(int indice)
{
    QLineEdit *caja = Datos(indice);
    if (!caja)
        throw ErrorVeltrano(QStringLiteral("No existe la caja Datos(%1)").arg(indice));
    // Adding 0 turns "-0" into the 0 it names.
    const double v = ValorNumerico(caja->text()) + 0.0;
    // The box shows what the run reads, a negative number with its sign:
    // only leaving the box makes it positive.
    caja->setText(TextoDeNumero(v));
    return v;
}

qint32 VentanaReporte::leerNumero(int indice)
{
    const double v = leerValor(indice);
    // 0 or less applies no condition; a number no catalogue key can be
    // names no record: it reads as all.
    if (!(v > 0.0) || v >= 2147483647.5)
        return 0;
    // The limit above is half over the largest qint32, so what passes still fits once rounded:
    // 2147483647.4 gives 2147483647. 12.6 gives 13, and 0.4 gives 0, which also applies no
    // condition.
    return qint32(std::llround(v));
}

// Unlike leerValor this drops the sign, in the box too: -7 is read and shown as 7. A value of
// 2147483647 or more becomes 0, which keeps the conversion within range.
qint32 VentanaReporte::leerEnteroSinSigno(int indice)
{
    QLineEdit *caja = Datos(indice);
    if (!caja)
        throw ErrorVeltrano(QStringLiteral("No existe la caja Datos(%1)").arg(indice));
    const double v = std::fabs(ValorNumerico(caja->text()));
    const qint32 n = v < 2147483647.0 ? qint32(std::llround(v)) : 0;
    caja->setText(QString::number(n));
    return n;
}

QString VentanaReporte::leerTexto(int indice)
{
    QLineEdit *caja = Datos(indice);
    if (!caja)
        throw ErrorVeltrano(QStringLiteral("No existe la caja Datos(%1)").arg(indice));
    const QString t = LimpiarTexto(caja->text());
    // The cleaned text goes back into the box, so the user sees exactly what the run filters by.
    caja->setText(t);
    return t;
}

// In a window without a picker under the index the date is a null QDate, here and in Hasta, so a
// caller that binds it needs the period's controls.
QDate VentanaReporte::Desde() const
{
    return Fecha(0) ? Fecha(0)->date() : QDate();
}

QDate VentanaReporte::Hasta() const
{
    return Fecha(1) ? Fecha(1)->date() : QDate();
}

void VentanaReporte::mostrarEnRejilla(const QString &sql, const QVariantList &valores)
{
    mostrarEnRejilla(entorno().base, sql, valores);
}

void VentanaReporte::mostrarEnRejilla(const BaseDatos &base, const QString &sql, const QVariantList &valores)
{
    Fg1->enlazar(base, sql, valores);
    rejillaMostrada();
}

std::shared_ptr<const FilasReporte> VentanaReporte::leerYMostrar(const QString &sql, const QVariantList &valores,
                                                                 const QStringList &columnasRejilla)
{
    return leerYMostrar(entorno().base, sql, valores, columnasRejilla);
}

std::shared_ptr<const FilasReporte> VentanaReporte::leerYMostrar(const BaseDatos &base, const QString &sql,
                                                                 const QVariantList &valores,
                                                                 const QStringList &columnasRejilla)
{
    // The result is read whole into memory once. The grid and the caller share the same constant
    // rows, so a print can use them without running the statement again.
    auto filas = std::make_shared<const FilasReporte>(LeerFilasPlanas(base, sql, valores));
    mostrarEnRejilla(filas, columnasRejilla);
    return filas;
}

void VentanaReporte::mostrarEnRejilla(std::shared_ptr<const FilasReporte> filas, const QStringList &columnasRejilla)
{
    Fg1->enlazar(std::move(filas), columnasRejilla);
    rejillaMostrada();
}

void VentanaReporte::rejillaMostrada()
{
    // The row number dates from the previous contents, so the frame is taken off and forgotten
    // before the new rows get theirs.
    quitarMarco(m_filaMarco);
    m_filaMarco = -1;
    // The first screen shows from the first rows read; a statement with more
    // is counted after it, and the tag and panel 3 wait for the count.
    m_cuentaEnEspera = false;
    m_vistaEncima = nullptr;
    if (Fg1->cuentaConocida()) {
        Tag = QString::number(std::max<qint64>(0, Fg1->filasContadas()));
    } else {
        // An empty `Tag` on a bound grid means the count is still to come, and textoFilas then
        // shows nothing.
        Tag.clear();
        // A run that prints counts once its preview is gone or the window
        // comes back to the front: the user waits for the preview, which
        // covers the grid, and the count would take from its read.
        if (m_imprimiendo)
            m_cuentaEnEspera = true;
        else
            Fg1->pedirCuenta();
    }
    // moverMarco is called directly, so the frame does not depend on fijarCelda reporting a change
    // of row. The -1 says there is no earlier row to clear, and quitarMarco ignores it.
    if (Fg1->filas() > Fg1->filasFijas()) {
        Fg1->fijarCelda(1, 1);
        moverMarco(-1, 1);
    }
    Fg1->fijarColorFondoAlterno(ColorPastelAleatorio());
    MostrarFilas();
}

// To be called after the grid is filled in the same run: rejillaMostrada clears `m_vistaEncima`
// and decides whether a count waits, and only a waiting count is tied to the preview. The cursor
// goes back to normal here because ejecutar restores it only when MostrarReporte returns.
void VentanaReporte::imprimir(const DefinicionReporte &definicion, const DatosReporte &datos)
{
    ui().cursorNormal();
    FrmVistaReporte *vista = FrmVistaReporte::Mostrar(definicion, datos);
    if (vista && m_cuentaEnEspera) {
        m_vistaEncima = vista;
        // Only this run's preview: a later run may close it for its own.
        connect(vista, &QObject::destroyed, this, [this, vista] {
            // `vista` is already being destroyed at this point, so it is compared as an address
            // and not used.
            if (m_vistaEncima == vista)
                pedirCuentaEnEspera();
        });
    }
}

void VentanaReporte::pedirCuentaEnEspera()
{
    m_vistaEncima = nullptr;
    // The end of a run, the closing preview and the window's activation can all arrive here for
    // one count; exchange lowers the flag with the first, so the grid is asked once.
    if (!std::exchange(m_cuentaEnEspera, false))
        return;
    Fg1->pedirCuenta();
}

void VentanaReporte::cuentaLlegada()
{
    // A count can end without a number. Its error, if the grid kept one, is shown, and `Tag` stays
    // empty, so the panel gives no figure.
    if (!Fg1->cuentaConocida()) {
        if (Fg1->errorCuenta())
            MostrarError(*Fg1->errorCuenta());
        return;
    }
    ConManejoDeErrores([&] {
        // `Tag` is set even when another window is in front; activada writes it to the panel when
        // this one comes back.
        Tag = QString::number(std::max<qint64>(0, Fg1->filasContadas()));
        // Panel 3 is the active window's: another one may be active now.
        if (esActiva(*this))
            FijarTextoPanel(3, textoFilas());
    });
}

QString VentanaReporte::textoFilas() const
{
    // Nothing while the rows are being counted: never a number not yet true.
    if (Tag.isEmpty() && Fg1->enlazada() && !Fg1->cuentaConocida())
        return {};
    return QString::number(qint64(ValorNumerico(Tag))) + QStringLiteral(" filas");
}

void VentanaReporte::MostrarFilas()
{
    // Two guarded steps, so that an error in writing the panel does not keep the focus from the
    // grid. The second is for the active window only: one in the background must not pull the
    // focus to itself.
    ConManejoDeErrores([&] { FijarTextoPanel(3, textoFilas()); });
    ConManejoDeErrores([&] {
        if (!esActiva(*this))
            return;
        Fg1->setFocus();
        SumarSeleccionRejilla(*Fg1);
    });
}

void VentanaReporte::ElegirSerie()
{
    QLineEdit *caja = nullptr;
    // The series box is recognised by its empty tag; with more than one such box the last one
    // visited is taken.
    for (QLineEdit *c : std::as_const(m_datos)) {
        if (TagDe(c).isEmpty())
            caja = c;
    }
    if (!caja)
        return;
    ConManejoDeErrores([&] {
        Ayuda &ayuda = AyudaPrograma();
        ArgumentosAyuda a;
        a.Numero = 0;
        a.Texto = caja->text();
        const EntornoAyuda contexto = EntornoAyudaDe(entorno());
        PrepararAyuda(ayuda, TipoAyuda::SeriesRegistradasFacturas, a, contexto);
        MDIInicioTablas::Mostrar(ayuda, entorno().base, contexto, this);
        // The look-up object is shared, so PrepararAyuda has to set it up before Mostrar, and the
        // outcome is read as soon as Mostrar returns. Without a choice the box and the focus stay
        // as they were.
        if (ayuda.Elegido) {
            caja->setText(ayuda.Resultado[0].toString());
            enfocarSiguiente(caja, 1);
        }
    });
}

// ---------------------------------------------------------------- events

void VentanaReporte::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    // Loading waits for the first show because the derived window's controls do not exist yet
    // while this class's constructor runs. Later shows keep the filters and rows.
    if (!m_cargada)
        Form_Load();
}

void VentanaReporte::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    // Keeps the current cell in sight at the new size; a current cell on the headings is left
    // alone.
    if (Fg1->fila() >= Fg1->filasFijas() && Fg1->columna() >= Fg1->columnasFijas())
        Fg1->mostrarCelda(Fg1->fila(), Fg1->columna());
}

bool VentanaReporte::event(QEvent *evento)
{
    const bool r = QWidget::event(evento);
    if (evento->type() == QEvent::WindowActivate)
        activada();
    return r;
}

void VentanaReporte::activada()
{
    if (!m_cargada)
        return;
    // With the window in front again the count need not wait any longer, even if the preview is
    // still open.
    pedirCuentaEnEspera();
    MostrarFilas();
}

// True means the derived window has dealt with the key: eventFilter then skips its own rules,
// shortcuts included, but still lets the key reach the control.
bool VentanaReporte::teclaDelControl(QWidget *, QKeyEvent *)
{
    return false;
}

bool VentanaReporte::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto *w = qobject_cast<QWidget *>(objeto);
        // The filter sees the keys of the whole application. isAncestorOf holds only within one
        // window, so a dialog opened over this one keeps its own Enter, Escape and F5.
        if (w && (w == this || isAncestorOf(w))) {
            auto *tecla = static_cast<QKeyEvent *>(evento);
            if (teclaDelControl(w, tecla))
                return false;
            if (teclaVentana(tecla))
                return true;
            if (auto *caja = qobject_cast<QLineEdit *>(w); caja && m_datos.values().contains(caja))
                return teclaCaja(caja, tecla);
            // A date picker's keys reach its inner text box.
            QDateEdit *fecha = qobject_cast<QDateEdit *>(w);
            if (!fecha)
                fecha = qobject_cast<QDateEdit *>(w->parentWidget());
            if (fecha && m_enterEnFecha && (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)) {
                enfocarSiguiente(fecha, 1);
                return true;
            }
        }
    } else if (evento->type() == QEvent::MouseButtonDblClick) {
        if (auto *caja = qobject_cast<QLineEdit *>(objeto); caja && m_datos.values().contains(caja)) {
            // A double click asks for the look-up, as F1.
            QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
            // Sent through the application, the key comes back to this filter and on to teclaCaja:
            // a box without a tag opens the series list, and one with a catalogue tag receives the
            // F1 itself.
            QApplication::sendEvent(caja, &f1);
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

bool VentanaReporte::teclaVentana(QKeyEvent *evento)
{
    const int k = evento->key();
    const Qt::KeyboardModifiers m = evento->modifiers();
    if (k == Qt::Key_F5 && !(m & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        ejecutar(false);
        return true;
    }
    // The 1 of the main keyboard (with Shift, its "!"), not the keypad's.
    if (esCtrl(m) && (k == Qt::Key_1 || k == Qt::Key_Exclam) && !m.testFlag(Qt::KeypadModifier)) {
        ejecutar(true);
        return true;
    }
    // Taken whichever control of the window has the focus, so in a filter box Ctrl-C copies from
    // the grid and not the box's selected text.
    if (esCtrl(m) && k == Qt::Key_C) {
        CopiarAlPortapapeles(*Fg1, false);
        return true;
    }
    return false;
}

// True keeps the key from the box and false hands it on, which is how ordinary typing gets
// through.
bool VentanaReporte::teclaCaja(QLineEdit *caja, QKeyEvent *evento)
{
    switch (evento->key()) {
    case Qt::Key_Escape:
        Fg1->setFocus();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        enfocarSiguiente(caja, 1);
        return true;
    case Qt::Key_Up:
        enfocarSiguiente(caja, -1);
        return true;
    case Qt::Key_F1:
        if (TagDe(caja).isEmpty()) {
            ElegirSerie();
            return true;
        }
        // A day box names no catalogue: F1 does nothing there.
        return !CatalogoDeTag(TagDe(caja)).has_value();
    default:
        return false;
    }
}

void VentanaReporte::enfocarSiguiente(QWidget *desde, int paso)
{
    QList<QWidget *> o = orden();
    // Hidden and disabled controls are dropped before the position is looked up, so a step passes
    // over them. isVisibleTo asks about hiding within the window, whether or not the window itself
    // is on screen.
    o.removeIf([](QWidget *w) { return !w->isVisibleTo(w->window()) || !w->isEnabled(); });
    const qsizetype i = o.indexOf(desde);
    if (i < 0 || o.isEmpty())
        return;
    const qsizetype n = o.size();
    // The second remainder wraps backwards steps: with 5 controls, going back from 0 gives -1 % 5
    // = -1, then -1 + 5 = 4, the last one. Going on from 4 gives 0.
    o.at(((i + paso) % n + n) % n)->setFocus(paso > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

// Moves like reading: right, then to column 1 of the next row. With 10 rows and 4 columns, (5,3)
// goes to (6,1), and the last cell (9,3) goes back to (9,1), since there is no row below.
void VentanaReporte::siguienteCelda()
{
    const int ultimaFila = Fg1->filas() - 1;
    const int ultimaColumna = Fg1->columnas() - 1;
    int fila = Fg1->fila();
    int columna = Fg1->columna();
    if (fila < Fg1->filasFijas() || columna < 0)
        return;
    if (columna < ultimaColumna) {
        ++columna;
    } else {
        columna = 1;
        if (fila < ultimaFila)
            ++fila;
    }
    Fg1->fijarCelda(fila, columna);
    Fg1->mostrarCelda(fila, columna);
}

void VentanaReporte::teclaRejilla(int clave, Qt::KeyboardModifiers modificadores, bool *consumida)
{
    switch (clave) {
    case Qt::Key_Escape:
        // A window without filter boxes goes back to its date picker.
        if (QLineEdit *c = Datos(0))
            c->setFocus();
        else if (QDateEdit *f = Fecha(0) ? Fecha(0) : DTPicker1)
            f->setFocus();
        *consumida = true;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        *consumida = true;
        siguienteCelda();
        break;
    }
    case Qt::Key_Space:
        // Sorted in any modifier state; the key goes on to the grid.
        OrdenarPorColumna(*Fg1);
        // Sorting can change which record sits under the frame, so it is drawn again on the
        // current row; moverMarco clears the old one from `m_filaMarco`.
        if (Fg1->filas() > Fg1->filasFijas())
            moverMarco(-1, Fg1->fila());
        break;
    default:
        break;
    }
    Q_UNUSED(modificadores);
}

void VentanaReporte::menuRejilla(Qt::MouseButton boton, const QPoint &posicion)
{
    if (boton != Qt::RightButton)
        return;
    Dialogo &dialogo = entorno().dialogo;
    // The dialog object is shared through entorno(), so a choice left from an earlier menu would
    // be read as this one's unless cleared first.
    LimpiarOpcionesMenu(dialogo);
    UbicarCeldaDelMouse(*Fg1);
    MostrarMenuContextual(dialogo, Fg1->viewport()->mapToGlobal(posicion), kMenuContextualSoloCopiar);
    if (dialogo.MenuContextual[7])
        CopiarAlPortapapeles(*Fg1, false);
}

// Takes any row number: -1, a heading or a row beyond the present contents is ignored, so callers
// can pass a stale one. Widths of 0 erase the border.
void VentanaReporte::quitarMarco(int fila)
{
    if (fila >= Fg1->filasFijas() && fila < Fg1->filas() && Fg1->columnas() >= 3)
        Fg1->fijarBorde(fila, 1, fila, Fg1->columnas() - 1, kColorMarco, 0, 0, 0, 0, 0, 0);
}

void VentanaReporte::moverMarco(int anterior, int nueva)
{
    // Only over data rows, and over a grid of three columns or more.
    if (Fg1->filas() <= Fg1->filasFijas() || Fg1->columnas() < 3)
        return;
    // One row carries the frame.
    quitarMarco(m_filaMarco);
    quitarMarco(anterior);
    // Stays at -1 when the new row is not a data row, so that no frame is recorded where none is
    // drawn.
    m_filaMarco = -1;
    if (nueva >= Fg1->filasFijas() && nueva < Fg1->filas()) {
        Fg1->fijarBorde(nueva, 1, nueva, Fg1->columnas() - 1, kColorMarco, 1, 1, 1, 1, 0, 1);
        m_filaMarco = nueva;
    }
}
