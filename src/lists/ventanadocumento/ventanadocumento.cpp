/*
 * Common part of the windows that add or change a document: header boxes and notes reached by
 * index, a grid of lines, the totals, and the Guardar and Salir buttons. The building methods have
 * to run first, because the opening, total and validation steps use Fg1, Guardar and the boxes
 * directly. A saved document is read by key into the boxes and the grid, and then terminarNuevo or
 * terminarCarga recalculates the totals and sets what can be edited. Keys and focus changes of the
 * registered widgets pass through eventFilter, while the grid reports through its signals. Whether
 * the grid accepts changes is read from the colour of its header cells, compared with
 * ColorMarcaEditable. After a save, cerrarGuardado refreshes the row in the list window that
 * opened this one and accepts the dialog.
 */
#include "ventanadocumento.h"

#include "common/documentos/numeracion.h"
#include "common/documentos/partidas.h"
#include "common/documentos/pegadopartidas.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/rejilla/rejilladocumento.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/sesion/permisos.h"
#include "common/texto/entradatexto.h"
#include "common/texto/formato.h"
#include "common/texto/limitescifras.h"
#include "common/texto/texto.h"
#include "common/ventanas/teclasdialogo.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "lists/ayudas/mostrarayuda.h"
#include "lists/bajas/cajamultilinea.h"
#include "lists/bajas/mdiiniciodescripcion.h"
#include "lists/cajastexto/cajastexto.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/db/basedatos.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazusuario.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Dark blue of the border that filaCambiada draws around the current line of the grid.
const QColor kBordeFila(0, 0, 125);

} // namespace

EntornoDocumento EntornoDeDocumento(Entorno &e)
{
    return {e.empresa, e.sesion.ColorFoco, e.dialogo};
}

namespace {

// The link holds pointers into `e`, not copies, so `e` must outlive every use of the link. The
// client and supplier variants below start from it and add one more pointer each.
EnlaceCajas EnlaceCajasSesion(Entorno &e)
{
    EnlaceCajas enlace;
    enlace.colorFoco = &e.sesion.ColorFoco;
    enlace.base = &e.base;
    return enlace;
}

} // namespace

// Adds the session's current client to the link. The pointer refers to the member itself, so
// whoever follows it later sees the client that is current at that moment.
EnlaceCajas EnlaceCajasCliente(Entorno &e)
{
    EnlaceCajas enlace = EnlaceCajasSesion(e);
    enlace.registros.cliente = &e.clienteActual;
    return enlace;
}

EnlaceCajas EnlaceCajasProveedor(Entorno &e)
{
    EnlaceCajas enlace = EnlaceCajasSesion(e);
    enlace.registros.proveedor = &e.proveedorActual;
    return enlace;
}

// The name is decoded as Latin-1, so a column with accents must not be written as a UTF-8 literal:
// each of its bytes would become a separate character and the name would not match.
QVariant FilaGuardada::valor(const char *columna) const
{
    return m_consulta.valor(QString::fromLatin1(columna));
}

QString FilaGuardada::texto(const char *columna) const
{
    return LimpiarTexto(valor(columna));
}

// Converts the value to a number and back to text, so a box shows the number's own text rather
// than the stored form.
QString FilaGuardada::numero(const char *columna) const
{
    return TextoDeValor(ValorNumerico(valor(columna)));
}

// Binds `clave` as the only parameter of `sql` and reads just the first row; with no row it
// answers false and `leer` is not called. The row handed to `leer` reads from a query that is
// local here, so the callback must copy what it needs and not keep the row.
bool LeerFilaPorClave(const BaseDatos &base, const QString &sql, const QString &clave,
                      const std::function<void(const FilaGuardada &)> &leer)
{
    Consulta c(base, sql);
    c << clave;
    c.ejecutar();
    if (!c.siguiente())
        return false;
    leer(FilaGuardada(c));
    return true;
}

// Only stores the mode and the context. No widget is created until the building methods are
// called, so anything that touches Fg1, Guardar or a box has to come after them.
VentanaDocumento::VentanaDocumento(Modo modo, const EntornoDocumento &entorno, QWidget *padre, bool soloLectura)
    : QDialog(padre)
    , m_entorno(entorno)
    , m_modo(modo)
    , m_soloLectura(soloLectura)
{}

VentanaDocumento::~VentanaDocumento()
{
    // The boxes lose the focus while the window goes: their leave steps must
    // not run on a half-destroyed window.
    for (QLineEdit *caja : std::as_const(m_datos))
        caja->removeEventFilter(this);
    for (CajaMultilinea *nota : std::as_const(m_notas))
        nota->removeEventFilter(this);
    // The grid's viewport is watched since marcoDeRejilla; a window whose grid was not built has
    // nothing to detach here.
    if (Fg1)
        Fg1->viewport()->removeEventFilter(this);
}

// ---- values

QString VentanaDocumento::textoDatos(int indice) const
{
    // Boxes and notes share one numbering, so callers need not know which kind an index is. The
    // one-line box is tried first, and an index with neither gives a null text.
    if (QLineEdit *caja = Datos(indice))
        return caja->text();
    if (CajaMultilinea *nota = Notas(indice))
        return nota->texto();
    return {};
}

// setText does not emit textEdited, so the capitals step of nuevaCaja is not applied to text set
// from here; Guardar follows it only where the box was also connected to textChanged. datosFijados
// runs afterwards even if the index has no box.
void VentanaDocumento::fijarDatos(int indice, const QString &texto)
{
    if (QLineEdit *caja = Datos(indice))
        caja->setText(texto);
    else if (CajaMultilinea *nota = Notas(indice))
        nota->fijarTexto(texto);
    datosFijados(indice);
}

// Does nothing here: it is the step that fijarDatos runs after setting a value, for a window that
// must react to it.
void VentanaDocumento::datosFijados(int)
{}

void VentanaDocumento::actualizarGuardar()
{
    Guardar->setEnabled(puedeGuardarDocumento());
}

// ---- opening

void VentanaDocumento::nombrarPorModo(const QString &nombre, const QString &titulo)
{
    // The suffix keeps the two modes of one window apart by object name: "Doc" becomes "DocA" when
    // adding and "DocC" when changing.
    setObjectName(nombre + (alta() ? QStringLiteral("A") : QStringLiteral("C")));
    setWindowTitle(titulo + (alta() ? QStringLiteral("  ALTAS") : QStringLiteral("  CAMBIOS")));
}

// `filas` counts the header row too, so 2 means the header and one blank line. The rows are set
// first because the configuration, the totals and the current cell all work on the grid as it then
// stands.
void VentanaDocumento::terminarNuevo(int filas, qint16 tipo)
{
    Fg1->fijarFilas(filas);
    ConfigurarPartidas(*Fg1, tipo, true);
    CalcularTotales();
    actualizarGuardar();
    celdaCambiada();
}

void VentanaDocumento::terminarCarga(qint16 tipo, bool permitirGuardar, bool editableMientrasVisible)
{
    CalcularTotales();
    // A read-only window hides Guardar even when the caller permits saving. This comes before
    // ConfigurarPartidas, which may read the button's visibility below.
    Guardar->setVisible(permitirGuardar && !m_soloLectura);
    actualizarGuardar();
    // By default the lines are editable only if Guardar is enabled, so actualizarGuardar must run
    // first. The other mode asks isHidden, not isVisible: before the window is shown, isVisible is
    // false for every child, while isHidden tells what setVisible was given above.
    ConfigurarPartidas(*Fg1, tipo, editableMientrasVisible ? !Guardar->isHidden() : Guardar->isEnabled());
    celdaCambiada();
}

// Runs one step of the opening under the error handling. A failure marks the load as incomplete,
// and a later step that succeeds does not clear the mark, so one failure among several is
// remembered.
bool VentanaDocumento::paso(const std::function<void()> &accion)
{
    const bool hecho = ConManejoDeErrores(accion);
    if (!hecho)
        m_cargaIncompleta = true;
    return hecho;
}

void VentanaDocumento::terminarApertura(const AperturaDocumento &apertura)
{
    // A change puts the focus in the grid only when the opening asks for it. An add goes to the
    // first box, which may be a one-line box or a note; if the index has neither, the focus is
    // left alone.
    if (!alta()) {
        if (apertura.cambioEnRejilla)
            Fg1->setFocus();
    } else if (QLineEdit *caja = Datos(apertura.cajaInicial))
        caja->setFocus();
    else if (CajaMultilinea *nota = Notas(apertura.cajaInicial))
        nota->setFocus();
    resize(apertura.ancho, apertura.alto);
}

// ---- building

QVBoxLayout *VentanaDocumento::raizDesplazable()
{
    // The window's own layout holds only the scroll area, without margins. The layout returned
    // belongs to the inner widget, so what the caller adds to it scrolls when the window is
    // smaller than its contents.
    auto *marco0 = new QVBoxLayout(this);
    marco0->setContentsMargins(0, 0, 0, 0);
    auto *desplazable = new QScrollArea(this);
    desplazable->setObjectName(QStringLiteral("Desplazable"));
    desplazable->setFrameShape(QFrame::NoFrame);
    desplazable->setWidgetResizable(true);
    // Keeps the scroll area itself out of the Tab order, so the focus moves only among the
    // controls inside it.
    desplazable->setFocusPolicy(Qt::NoFocus);
    marco0->addWidget(desplazable);
    auto *contenido = new QWidget(desplazable);
    desplazable->setWidget(contenido);
    return new QVBoxLayout(contenido);
}

QGridLayout *VentanaDocumento::crearPaginas(QWidget *padre, QBoxLayout *columna, const QStringList &titulos)
{
    TabStrip1 = new QTabBar(padre);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    for (const QString &titulo : titulos)
        TabStrip1->addTab(titulo);
    TabStrip1->installEventFilter(this);
    columna->addWidget(TabStrip1);
    auto *paginas = new QGridLayout;
    columna->addLayout(paginas);
    // Position 0 is a filler, so that page n is Frame.at(n) and "Frame1" is the first one. Loops
    // over the pages therefore start at 1.
    Frame = {nullptr};
    for (int i = 1; i <= titulos.size(); ++i) {
        auto *pagina = new QWidget(padre);
        pagina->setObjectName(QStringLiteral("Frame%1").arg(i));
        auto *g = new QGridLayout(pagina);
        g->setColumnStretch(2, 1);
        // The pages share one cell of the layout; as hidden pages keep their size, the cell fits
        // the largest and the window does not jump when the page changes.
        conservarLugarOculto(pagina);
        paginas->addWidget(pagina, 0, 0, Qt::AlignTop);
        Frame << pagina;
    }
    // Connected only after the tabs and pages exist: adding the first tab already emits
    // currentChanged, and mostrarPagina would then look for a page not yet in Frame. For the same
    // reason no page has been chosen at this point, and mostrarPagina must be called once before
    // the window is shown, or the pages overlap.
    connect(TabStrip1, &QTabBar::currentChanged, this, [this](int i) { mostrarPagina(i + 1); });
    return paginas;
}

void VentanaDocumento::colocarEnPagina(QWidget *pagina, int fila, const QString &titulo, QWidget *caja, QWidget *extra)
{
    // The cast relies on a page made by crearPaginas, whose layout is a grid: caption in column 0,
    // box in column 1, and the optional extra in column 2, the one that stretches.
    auto *g = static_cast<QGridLayout *>(pagina->layout());
    auto *etiqueta = new QLabel(titulo, pagina);
    // A long caption takes two lines rather than the form's width.
    etiqueta->setWordWrap(titulo.size() > 24);
    g->addWidget(etiqueta, fila, 0);
    g->addWidget(caja, fila, 1);
    if (extra)
        g->addWidget(extra, fila, 2);
}

void VentanaDocumento::mostrarPagina(int indice)
{
    // `indice` counts from 1. Every page is hidden and disabled before the chosen one is shown, so
    // no two of them are active together.
    for (int i = 1; i < Frame.size(); ++i) {
        Frame.at(i)->setEnabled(false);
        Frame.at(i)->hide();
    }
    Frame.at(indice)->setEnabled(true);
    Frame.at(indice)->show();
    // Changing the tab emits currentChanged, which calls this method again. With page 3 asked for
    // while tab 0 is current, the tab becomes 2, the nested call also shows page 3, finds tab 2
    // already current and stops there.
    if (TabStrip1->currentIndex() != indice - 1)
        TabStrip1->setCurrentIndex(indice - 1);
}

QLineEdit *VentanaDocumento::nuevaCaja(int indice, int longitud, const QString &tag)
{
    auto *caja = new QLineEdit(this);
    caja->setObjectName(QStringLiteral("Datos%1").arg(indice));
    // A length of 0 or less sets no limit, and the box keeps Qt's default.
    if (longitud > 0)
        caja->setMaxLength(longitud);
    if (!tag.isEmpty())
        FijarTag(caja, tag);
    caja->installEventFilter(this);
    // A box of a number takes only the keys of one, as the grid's cells.
    if (const std::optional<CampoCifra> campo = CampoDeTag(tag))
        ActivarCajaCifra(caja, *campo);
    // textEdited comes only from the user's typing, so text set by the program is not put through
    // the capitals step.
    connect(caja, &QLineEdit::textEdited, this, [this, caja] {
        AplicarMayusculas(caja, m_entorno.empresa);
        if (!m_guardarConCadaCambio)
            actualizarGuardar();
    });
    // textChanged also fires for text set by the program, which is why the handler above leaves
    // the button alone in this mode. The flag is read here when the box is created, so it must be
    // set before the boxes are built; set later, neither handler would refresh Guardar.
    if (m_guardarConCadaCambio)
        connect(caja, &QLineEdit::textChanged, this, [this] { actualizarGuardar(); });
    m_datos.insert(indice, caja);
    return caja;
}

// A note takes its index and its object name from the same series as the boxes, so one index must
// not serve both. Its keys reach teclaEnCaja only if m_teclasEnNotas is set, and nothing here
// refreshes Guardar when its text changes.
CajaMultilinea *VentanaDocumento::nuevaNota(int indice, int longitud, int alto)
{
    auto *caja = new CajaMultilinea(longitud, m_entorno.empresa, m_entorno.colorFoco, this);
    caja->setObjectName(QStringLiteral("Datos%1").arg(indice));
    caja->fijarSaltoConCtrl(true);
    caja->setMaximumHeight(alto);
    caja->installEventFilter(this);
    m_notas.insert(indice, caja);
    return caja;
}

// Remembers the index so that mostrarMotivoBaja can fill the note and show it. It starts hidden
// and read-only, and stays hidden unless the document loaded is cancelled.
CajaMultilinea *VentanaDocumento::nuevaNotaMotivoBaja(int indice, int alto)
{
    CajaMultilinea *nota = nuevaNota(indice, 255, alto);
    m_indiceMotivo = indice;
    nota->setReadOnly(true);
    nota->setToolTip(QStringLiteral("Motivo de Baja"));
    nota->hide();
    return nota;
}

QLabel *VentanaDocumento::nuevoNombre(int indice, int ancho)
{
    auto *etiqueta = new QLabel(QStringLiteral("F1"), this);
    etiqueta->setObjectName(NombreEtiqueta(indice));
    etiqueta->setFrameShape(QFrame::Panel);
    etiqueta->setFrameShadow(QFrame::Sunken);
    etiqueta->setMinimumWidth(ancho);
    // A long name is cut at the label's edge rather than widening the window.
    etiqueta->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_nombres.insert(indice, etiqueta);
    return etiqueta;
}

QLabel *VentanaDocumento::etiquetaNegrita(const QString &nombre, const QString &texto)
{
    return EtiquetaNegrita(texto, this, nombre);
}

QLabel *VentanaDocumento::nuevaTienda(QHBoxLayout *estado, int espacio, bool negrita)
{
    QLabel *tienda = negrita ? etiquetaNegrita(QStringLiteral("Tienda"), QString()) : new QLabel(this);
    tienda->setObjectName(QStringLiteral("Tienda"));
    estado->addSpacing(espacio);
    estado->addWidget(new QLabel(QStringLiteral("Tienda:"), this));
    estado->addWidget(tienda);
    return tienda;
}

// Salir closes the dialog as rejected. Guardar gets no click handler here, so the window that
// builds it has to connect its own save. Both buttons are registered so that Esc on them goes back
// to the grid.
void VentanaDocumento::crearGuardarYSalir()
{
    Guardar = new QPushButton(QStringLiteral("&Guardar"), this);
    Guardar->setObjectName(QStringLiteral("Guardar"));
    Salir = new QPushButton(QStringLiteral("Salir"), this);
    Salir->setObjectName(QStringLiteral("Salir"));
    filtrarBotones({Guardar, Salir});
    connect(Salir, &QPushButton::clicked, this, &QDialog::reject);
}

QGridLayout *VentanaDocumento::rejillaGuardarYSalir()
{
    auto *botones = new QGridLayout;
    crearGuardarYSalir();
    // Row 0 is left free for the caller, above the two buttons.
    botones->addWidget(Guardar, 1, 0);
    botones->addWidget(Salir, 1, 1);
    return botones;
}

QHBoxLayout *VentanaDocumento::filaDeTotales(QBoxLayout *raiz)
{
    auto *abajo = new QHBoxLayout;
    raiz->addLayout(abajo);
    abajo->addStretch();
    abajo->addWidget(marcoDeTotales());
    auto *botones = new QVBoxLayout;
    crearGuardarYSalir();
    botones->addWidget(Guardar);
    botones->addWidget(Salir);
    abajo->addLayout(botones);
    return abajo;
}

// Creates only the Total box. mostrarTotales writes the five boxes without testing them, so a
// window built this way must set Total by itself.
QHBoxLayout *VentanaDocumento::filaDeTotal(QBoxLayout *raiz, const QString &titulo, int espacio)
{
    Total = nuevoTotal(QStringLiteral("Total"));
    return filaDeCifra(raiz, titulo, Total, espacio);
}

QHBoxLayout *VentanaDocumento::filaDeCifra(QBoxLayout *raiz, const QString &titulo, QLineEdit *cifra, int espacio)
{
    auto *abajo = new QHBoxLayout;
    raiz->addLayout(abajo);
    abajo->addStretch();
    auto *etiqueta = new QLabel(titulo, this);
    etiqueta->setBuddy(cifra);
    abajo->addWidget(etiqueta);
    abajo->addWidget(cifra);
    abajo->addSpacing(espacio);
    crearGuardarYSalir();
    abajo->addWidget(Guardar);
    abajo->addWidget(Salir);
    return abajo;
}

QHBoxLayout *VentanaDocumento::cajaConUnidad(QWidget *caja, const QString &unidad)
{
    auto *fila = new QHBoxLayout;
    fila->addWidget(caja);
    fila->addWidget(new QLabel(unidad, this));
    fila->addStretch();
    return fila;
}

void VentanaDocumento::fijarOrdenTabulacion(const QList<QWidget *> &orden)
{
    // Links each widget to the one after it: for a, b, c it sets a to b and then b to c. A list
    // with fewer than two widgets changes nothing.
    for (int i = 1; i < orden.size(); ++i)
        QWidget::setTabOrder(orden.at(i - 1), orden.at(i));
}

// ---- the header

void VentanaDocumento::colocarCeldas(QGridLayout *g, const QList<CeldaCabecera> &celdas)
{
    for (const CeldaCabecera &celda : celdas) {
        // A caption takes the cell's own column and pushes the box one to the right: a titled cell
        // at column 2 puts the label in 2 and the box in 3, while without a title the box stays in
        // 2. The span `columnas` applies to the box alone.
        int columna = celda.columna;
        if (!celda.titulo.isEmpty())
            g->addWidget(new QLabel(celda.titulo, this), celda.fila, columna++);
        if (celda.caja)
            g->addWidget(celda.caja, celda.fila, columna, 1, celda.columnas);
        else if (celda.esquema)
            g->addLayout(celda.esquema, celda.fila, columna, 1, celda.columnas);
    }
}

QGridLayout *VentanaDocumento::colocarCabecera(QBoxLayout *raiz, const QList<CeldaCabecera> &celdas,
                                               const QList<int> &columnasElasticas)
{
    auto *g = new QGridLayout;
    raiz->addLayout(g);
    colocarCeldas(g, celdas);
    for (int c : columnasElasticas)
        g->setColumnStretch(c, 1);
    return g;
}

// One-line counterpart of nuevaNotaMotivoBaja. Both write m_indiceMotivo, so a window should build
// only one of them; the last one built is the one mostrarMotivoBaja uses.
QLineEdit *VentanaDocumento::nuevaCajaMotivoBaja(int indice, QGridLayout *g, int fila, int columnas)
{
    QLineEdit *caja = nuevaCaja(indice, 255);
    m_indiceMotivo = indice;
    caja->setReadOnly(true);
    caja->setToolTip(QStringLiteral("Motivo de Baja"));
    caja->hide();
    g->addWidget(caja, fila, 0, 1, columnas);
    return caja;
}

void VentanaDocumento::mostrarMotivoBaja(const FilaGuardada &fila, bool baja)
{
    // A negative index means that the window has no box for the reason, and nothing is read from
    // the row.
    if (m_indiceMotivo < 0)
        return;
    // The text is set whether or not the document is cancelled; `baja` only decides if it is seen.
    fijarDatos(m_indiceMotivo, fila.texto("motivo de baja"));
    if (QLineEdit *caja = Datos(m_indiceMotivo))
        caja->setVisible(baja);
    else if (CajaMultilinea *nota = Notas(m_indiceMotivo))
        nota->setVisible(baja);
}

// Fixes the numbering that leerCabeceraGuardada, siguienteFolio and cerrarGuardado depend on: box
// 0 is the folio and box 1 the account. The folio starts read-only, and F8 in teclaEnCaja unlocks
// it in an add.
void VentanaDocumento::nuevasCajasFolioYCuenta(const QString &tag, const QString &ayuda, bool folioConTabulador)
{
    nuevaCaja(0, 10, QStringLiteral("1"));
    nuevaCaja(1, 10, tag);
    for (int i : {0, 1}) {
        Datos(i)->setAlignment(Qt::AlignCenter);
        Datos(i)->setMaximumWidth(110);
    }
    Datos(0)->setReadOnly(true);
    // With ClickFocus the Tab key skips the folio, but a click still reaches it, which is needed
    // to press F8 there.
    if (!folioConTabulador)
        Datos(0)->setFocusPolicy(Qt::ClickFocus);
    if (!ayuda.isEmpty())
        Datos(1)->setToolTip(ayuda);
}

QDateEdit *VentanaDocumento::nuevaFecha(const QString &nombre, bool mesEnLetras, bool filtrar)
{
    auto *fecha = new QDateEdit(this);
    fecha->setObjectName(nombre);
    fecha->setCalendarPopup(true);
    if (mesEnLetras) {
        // MMM writes the month's short name in the widget's locale, so fixing Spanish keeps the
        // text the same whatever language the system uses.
        fecha->setLocale(QLocale(QLocale::Spanish, QLocale::Mexico));
        fecha->setDisplayFormat(QStringLiteral("dd/MMM/yyyy"));
    } else {
        fecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    if (filtrar)
        filtrarFecha(fecha);
    return fecha;
}

void VentanaDocumento::ayudaDeSerie(QLineEdit *caja, QLabel *serie, const QString &documentos, const BaseDatos &base,
                                    const EntornoAyuda &contexto)
{
    // The tag is changed only while the help is open, so that MostrarAyuda works on the series,
    // and is then put back to the "1" that nuevasCajasFolioYCuenta gave the box. A box with
    // another tag would lose it here.
    FijarTag(caja, QStringLiteral("1,series"));
    MostrarAyuda(caja, serie, documentos, AyudaPrograma(), base, contexto);
    FijarTag(caja, QStringLiteral("1"));
}

QLineEdit *VentanaDocumento::nuevoTotal(const QString &nombre)
{
    auto *caja = new QLineEdit(QStringLiteral("0.00"), this);
    caja->setObjectName(nombre);
    caja->setReadOnly(true);
    caja->setAlignment(Qt::AlignRight);
    // A total is neither typed in nor reached with Tab or a click.
    caja->setFocusPolicy(Qt::NoFocus);
    caja->setMinimumWidth(m_anchoCifras);
    return caja;
}

QGroupBox *VentanaDocumento::marcoDeCifras(const QString &nombre, const QList<std::pair<QString, QLineEdit *>> &cifras,
                                           int porColumna)
{
    auto *marco = new QGroupBox(this);
    marco->setObjectName(nombre);
    auto *g = new QGridLayout(marco);
    for (int i = 0; i < cifras.size(); ++i) {
        auto *etiqueta = new QLabel(cifras.at(i).first, marco);
        etiqueta->setBuddy(cifras.at(i).second);
        // Fills downwards and then to the right, using two layout columns per figure: with 3 per
        // column, figure 4 goes to row 1, its label in column 2 and its box in column 3.
        // `porColumna` must be above zero.
        g->addWidget(etiqueta, i % porColumna, (i / porColumna) * 2);
        g->addWidget(cifras.at(i).second, i % porColumna, (i / porColumna) * 2 + 1);
    }
    return marco;
}

QLabel *VentanaDocumento::etiquetaDeCifra(QGroupBox *marco, QWidget *caja)
{
    // Finds the label through the buddy link that marcoDeCifras sets, so a caption can be hidden
    // or changed together with its box. Answers nullptr for a box whose label is not in this
    // frame.
    for (QLabel *etiqueta : marco->findChildren<QLabel *>())
        if (etiqueta->buddy() == caja)
            return etiqueta;
    return nullptr;
}

QGroupBox *VentanaDocumento::marcoDeTotales()
{
    Importe = nuevoTotal(QStringLiteral("Importe"));
    Descuento = nuevoTotal(QStringLiteral("Descuento"));
    SubTotal = nuevoTotal(QStringLiteral("SubTotal"));
    Iva = nuevoTotal(QStringLiteral("Iva"));
    Total = nuevoTotal(QStringLiteral("Total"));
    return marcoDeCifras(QStringLiteral("Frame2"), {{QStringLiteral("Importe:"), Importe},
                                                    {QStringLiteral("Descuento:"), Descuento},
                                                    {QStringLiteral("SubTotal:"), SubTotal},
                                                    {QStringLiteral("Iva:"), Iva},
                                                    {QStringLiteral("Total $:"), Total}});
}

double VentanaDocumento::valorDeCaja(const QLineEdit *caja)
{
    return ValorNumerico(caja->text());
}

// Needs the five boxes of marcoDeTotales to exist, as none of them is tested before its text is
// set.
void VentanaDocumento::mostrarTotales(double importe, double descuento, double subtotal, double iva, double total)
{
    const QString formato = QStringLiteral("#,##0.00");
    const std::pair<QLineEdit *, double> cajas[] = {
        {Importe, importe}, {Descuento, descuento}, {SubTotal, subtotal}, {Iva, iva}, {Total, total}};
    for (const auto &[caja, valor] : cajas)
        caja->setText(FormatoNumero(valor, formato));
}

namespace {

// The frame's title shows the current cell's text. A frame without a title
// gives its line to the grid, so a title that comes and goes would move the
// rows under the mouse between a press and the next click: an empty cell
// keeps a blank title, and the line stays.
void conservarLineaDeTitulo(QGroupBox &marco)
{
    if (marco.title().isEmpty())
        marco.setTitle(QStringLiteral(" "));
}

} // namespace

QGroupBox *VentanaDocumento::marcoDeRejilla(qint16 tipo, bool disenoCambios, int columnaDescripcion,
                                            bool lineasInteriores)
{
    // Stored before anything is connected, because the handlers below and the placing of the
    // button read it.
    m_columnaDescripcion = columnaDescripcion;
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    conservarLineaDeTitulo(*Frame1);
    auto *marco = new QVBoxLayout(Frame1);
    Fg1 = new Rejilla(Frame1);
    Fg1->setObjectName(QStringLiteral("Fg1"));
    DisenarPartidas(*Fg1, tipo, disenoCambios);
    MarcarCifrasDeRejilla(*Fg1);
    Fg1->fijarColorEdicion(m_entorno.colorFoco);
    // A child of the viewport rather than of the grid, so its position is in the same coordinates
    // as the cells and it is cut off where they are.
    m_botonDescripcion = new QToolButton(Fg1->viewport());
    m_botonDescripcion->setObjectName(QStringLiteral("BotonDescripcion"));
    m_botonDescripcion->setText(QStringLiteral("..."));
    m_botonDescripcion->hide();
    // The button follows its cell as the grid scrolls and resizes.
    Fg1->viewport()->installEventFilter(this);
    connect(m_botonDescripcion, &QToolButton::clicked, this, [this] {
        ConManejoDeErrores([&] { editarDescripcionPartida(); });
        // Outside the error handling, so the cell loses its own background even if the edit
        // failed; an invalid QColor stands for no colour.
        Fg1->fijarColorFondo(Fg1->fila(), Fg1->columna(), QColor());
    });
    connect(Fg1, &Rejilla::celdaCambiada, this, [this](int, int) { celdaCambiada(); });
    const int interiores = lineasInteriores ? 1 : 0;
    // Moves the border from the line just left to the new one. Both numbers are checked against
    // the current row count, because the line left may have been deleted meanwhile and either may
    // be the header. Nothing is drawn while the grid has only its header or no more than two
    // columns.
    connect(Fg1, &Rejilla::filaCambiada, this, [this, interiores](int anterior, int nueva) {
        const int ultima = Fg1->columnas() - 1;
        if (Fg1->filas() <= Fg1->filasFijas() || Fg1->columnas() <= 2)
            return;
        if (anterior >= Fg1->filasFijas() && anterior < Fg1->filas())
            Fg1->fijarBorde(anterior, 1, anterior, ultima, kBordeFila, 0, 0, 0, 0, 0, 0);
        if (nueva >= Fg1->filasFijas() && nueva < Fg1->filas())
            Fg1->fijarBorde(nueva, 1, nueva, ultima, kBordeFila, 1, 1, 1, 1, interiores, interiores);
    });
    connect(Fg1, &Rejilla::seleccionCambiada, this, [this] { sumarSeleccion(); });
    // A column may be edited only if its header cell carries the editable colour, so changing the
    // header colours is enough to lock or open columns. The maximum length is set here, before the
    // editor opens, as it depends on the column.
    connect(Fg1, &Rejilla::antesDeEditar, this, [this](int, int c, bool *cancelar) {
        if (Fg1->colorFondo(0, c) != ColorMarcaEditable) {
            *cancelar = true;
            return;
        }
        Fg1->fijarLongitudMaximaEdicion(longitudEdicion(c));
    });
    connect(Fg1, &Rejilla::despuesDeEditar, this, [this](int f, int c) { terminarEdicion(f, c); });
    connect(Fg1, &Rejilla::tecla, this, [this](int clave, Qt::KeyboardModifiers m, bool *consumida) {
        if (teclaRejilla(clave, m))
            *consumida = true;
    });
    // The zero timer leaves the move for the next turn of the event loop, so the editor can finish
    // with this key before the current cell changes.
    connect(Fg1, &Rejilla::teclaEnEditor, this, [this](int, int, int clave, Qt::KeyboardModifiers, bool *) {
        // The editor ends itself on Enter; the cursor then moves on.
        if (clave == Qt::Key_Return || clave == Qt::Key_Enter)
            QTimer::singleShot(0, this, [this] { siguienteCelda(); });
    });
    connect(Fg1, &Rejilla::botonRaton, this, [this](Qt::MouseButton boton, Qt::KeyboardModifiers, const QPoint &p) {
        if (boton == Qt::RightButton)
            menuMovimientos(Fg1->viewport()->mapToGlobal(p));
    });
    connect(Fg1, &Rejilla::dobleClic, this, [this] {
        // A read-only grid opens nothing.
        if (Fg1->columna() == m_columnaDescripcion && Fg1->colorFondo(0, m_columnaDescripcion) == ColorMarcaEditable)
            Fg1->editarCelda();
    });
    marco->addWidget(Fg1);
    return Frame1;
}

// Places the grid with all the spare height of `raiz` and sets its key rules in the same step. The
// design for changes is used when the window is not in add mode.
QGroupBox *VentanaDocumento::colocarPartidas(QBoxLayout *raiz, qint16 tipo, int primeraColumnaBorrable,
                                             bool insertarSoloEnCodigo, int columnaDescripcion)
{
    raiz->addWidget(marcoDeRejilla(tipo, !alta(), columnaDescripcion), 1);
    fijarTeclasPartidas(tipo, primeraColumnaBorrable, insertarSoloEnCodigo);
    return Frame1;
}

void VentanaDocumento::conservarLugarOculto(QWidget *w)
{
    QSizePolicy politica = w->sizePolicy();
    // sizePolicy returns a copy, so it has to be set back for the change to count.
    politica.setRetainSizeWhenHidden(true);
    w->setSizePolicy(politica);
}

void VentanaDocumento::filtrarBotones(const QList<QPushButton *> &botones)
{
    for (QPushButton *b : botones) {
        b->installEventFilter(this);
        m_botones << b;
    }
}

// Registered widgets share the keys that eventFilter gives to lists: Esc goes to Salir and Enter
// to the next control, while the arrows stay with the widget.
void VentanaDocumento::filtrarLista(QWidget *lista)
{
    lista->installEventFilter(this);
    m_listas << lista;
}

void VentanaDocumento::filtrarFecha(QWidget *fecha)
{
    fecha->installEventFilter(this);
    // Only one date has these keys: a second call replaces the first, whose key presses are then
    // left to the control itself.
    m_fecha = fecha;
}

// ---- the grid

int VentanaDocumento::cargarPartidas(const BaseDatos &base, const QString &sql, const QString &clave,
                                     const QList<ColumnaPartida> &columnas, bool vaciarAntes,
                                     const std::function<void(int fila, const FilaGuardada &)> &resto)
{
    Consulta c(base, sql);
    c << clave;
    c.ejecutar();
    // Lives until the method returns, so it spans every change made to the grid below.
    const Rejilla::CambiosAgrupados cambios(*Fg1);
    // With `vaciarAntes` the old lines go at once. Without it they go only when the first row
    // arrives, so a query without rows leaves the grid as it was.
    if (vaciarAntes)
        Fg1->fijarFilas(1);
    // Built once and used for every row: it reads from the query itself, so after each siguiente
    // it shows the new row.
    const FilaGuardada fila(c);
    int lineas = 0;
    while (c.siguiente()) {
        if (lineas++ == 0 && !vaciarAntes)
            Fg1->fijarFilas(1);
        const int f = Fg1->agregarFila();
        for (const ColumnaPartida &columna : columnas)
            Fg1->fijarTexto(f, columna.columna,
                            columna.texto ? fila.texto(columna.nombre) : fila.numero(columna.nombre));
        // Runs after the listed columns are written, so it can already read the line's own cells.
        if (resto)
            resto(f, fila);
    }
    // Both cases answer 0, but only a grid emptied above needs its blank line back: 2 rows are the
    // header and one line.
    if (lineas == 0) {
        if (vaciarAntes)
            Fg1->fijarFilas(2); // a grid keeps one line to type in
        return 0;
    }
    BuscarCodigoEnPartidas(*Fg1, AyudaPrograma().TextoBuscado.toUpper());
    return lineas;
}

void VentanaDocumento::leerCabeceraGuardada(const BaseDatos &base, const QString &sql, const QString &clave,
                                            QLabel *serie, const char *cuenta,
                                            const std::function<void(const FilaGuardada &)> &resto)
{
    // `cuenta` names the column that fills box 1, since it differs between documents. `resto` runs
    // last and under the same error handling. If the key is not found the boxes keep what they had
    // and no message is given from here.
    ConManejoDeErrores([&] {
        LeerFilaPorClave(base, sql, clave, [&](const FilaGuardada &c) {
            serie->setText(c.texto("serie"));
            fijarDatos(0, c.numero("folio"));
            fijarDatos(1, c.numero(cuenta));
            resto(c);
        });
    });
}

QList<int> VentanaDocumento::filasConCodigo() const
{
    QList<int> filas;
    // Column 1 holds the product code, and a line without one counts as blank. The numbers
    // returned are rows of the grid and stop being right once a line is inserted or deleted.
    for (int f = Fg1->filasFijas(); f < Fg1->filas(); ++f)
        if (!Fg1->texto(f, 1).isEmpty())
            filas << f;
    return filas;
}

QString VentanaDocumento::textoCelda(int fila, int columna) const
{
    return LimpiarTexto(Fg1->texto(fila, columna));
}

double VentanaDocumento::valorCelda(int fila, int columna) const
{
    return ValorNumerico(Fg1->texto(fila, columna));
}

bool VentanaDocumento::rejillaEditable() const
{
    // Column 1 stands for the whole grid: if its header carries the editable colour, the lines can
    // be changed.
    return Fg1->colorFondo(0, 1) == ColorMarcaEditable;
}

void VentanaDocumento::enLineaActual(const std::function<void(int fila)> &tratar)
{
    ConManejoDeErrores([&] {
        // The current row may be the header, or none at all when the grid is empty; `tratar` runs
        // only on a real line.
        const int f = Fg1->fila();
        if (f < Fg1->filasFijas())
            return;
        tratar(f);
    });
}

std::optional<QString> VentanaDocumento::productoDeAyuda(int fila, const BaseDatos &base, const EntornoAyuda &contexto)
{
    return productoDeAyuda(fila, base, contexto, TipoAyuda::Productos);
}

std::optional<QString> VentanaDocumento::productoDeAyuda(int fila, const BaseDatos &base, const EntornoAyuda &contexto,
                                                         TipoAyuda tipo)
{
    Ayuda &ayuda = AyudaPrograma();
    ArgumentosAyuda argumentos;
    argumentos.Texto = Fg1->texto(fila, 1);
    PrepararAyuda(ayuda, tipo, argumentos, contexto);
    // The help opens even over a grid that cannot be edited, so the products can still be
    // consulted; the choice is then dropped as if it had been cancelled. The code in the line is
    // given to the help as its starting text.
    if (!MDIInicioTablas::Mostrar(ayuda, base, contexto, this) || !rejillaEditable())
        return std::nullopt;
    return LimpiarTexto(ayuda.Resultado[0]);
}

std::optional<QString> VentanaDocumento::productoDeLineaActual(const BaseDatos &base, const EntornoAyuda &contexto,
                                                               TipoAyuda tipo)
{
    const int f = Fg1->fila();
    if (f < Fg1->filasFijas())
        return std::nullopt;
    std::optional<QString> codigo;
    ConManejoDeErrores([&] { codigo = productoDeAyuda(f, base, contexto, tipo); });
    // An empty code counts as no choice here, while productoDeAyuda passes it on, so a caller of
    // this method needs a single test.
    if (codigo && codigo->isEmpty())
        return std::nullopt;
    return codigo;
}

void VentanaDocumento::descuentoDePartidas(const std::function<bool(Rejilla &, const QString &)> &aplicar)
{
    const QString respuesta = ui().entrada(QStringLiteral("Veltrano"), QStringLiteral("Aplicar descuento %"),
                                           QStringLiteral("0"));
    // The answer goes to `aplicar` as typed, so checking that it is a valid percentage is up to
    // it. The totals are recalculated only when it reports a change.
    if (aplicar(*Fg1, respuesta))
        CalcularTotales();
    Fg1->setFocus();
}

bool VentanaDocumento::importarDelCliente(Entorno &e, TipoAyuda tipo, const QString &sinCliente,
                                          const std::function<void(const Ayuda &)> &importar)
{
    const qint32 cliente = qint32(ValorNumerico(textoDatos(1)));
    // An empty or non-positive account stops the import before the help opens.
    if (cliente <= 0) {
        MsgBox(sinCliente, Botones::Aceptar, Icono::Exclamacion);
        Fg1->setFocus();
        return false;
    }
    ConManejoDeErrores([&] {
        ArgumentosAyuda argumentos;
        argumentos.Cliente = cliente;
        const Ayuda *ayuda = elegirEnAyuda(e, tipo, argumentos);
        if (!ayuda)
            return;
        // Puts the cursor on the code column before importing. The maximum lifts a cursor that is
        // on the header to the first line: with one fixed row, row 0 becomes 1.
        Fg1->fijarCelda(qMax(Fg1->fila(), Fg1->filasFijas()), 1);
        importar(*ayuda);
    });
    // True means only that there was a client: it is also the answer when the help was cancelled
    // or the import failed. The false above is for the missing client alone.
    return true;
}

// The pointer refers to the program's shared Ayuda, which the caller does not own and the next
// help overwrites, so the result must be used before another one opens. It is nullptr when nothing
// was chosen.
Ayuda *VentanaDocumento::elegirEnAyuda(Entorno &e, TipoAyuda tipo, const ArgumentosAyuda &argumentos)
{
    Ayuda &ayuda = AyudaPrograma();
    const EntornoAyuda contexto = EntornoAyudaDe(e);
    PrepararAyuda(ayuda, tipo, argumentos, contexto);
    return MDIInicioTablas::Mostrar(ayuda, e.base, contexto, this) ? &ayuda : nullptr;
}

void VentanaDocumento::elegirProductoDeLinea(const BaseDatos &base, const EntornoAyuda &contexto,
                                             const std::function<void(const QString &codigo, int fila)> &asignar)
{
    enLineaActual([&](int f) {
        const std::optional<QString> codigo = productoDeAyuda(f, base, contexto);
        if (!codigo)
            return;
        // An empty code reaches `asignar` too, so it must be ready for one. Afterwards the cursor
        // goes to column 2 of the same line, past the code.
        asignar(*codigo, f);
        Fg1->fijarCelda(f, 2);
    });
}

void VentanaDocumento::pegarEnPartidas(bool puede, const QString &texto, const std::function<void(int lineas)> &tratar)
{
    if (puede && rejillaEditable())
        ConManejoDeErrores([&] { tratar(PegarTextoEnPartidas(*Fg1, texto)); });
    // Recalculated even if the paste was refused or failed, because a failure may come when some
    // lines have already changed.
    CalcularTotales();
}

void VentanaDocumento::celdaCambiada()
{
    CeldaActualCambiada(*Fg1, *Frame1, *m_botonDescripcion, m_columnaDescripcion);
    // Has to follow the call above, which may leave the title empty for an empty cell.
    conservarLineaDeTitulo(*Frame1);
}

void VentanaDocumento::colocarBotonDescripcion()
{
    ColocarBotonDescripcion(*Fg1, *m_botonDescripcion, m_columnaDescripcion);
}

void VentanaDocumento::sumarSeleccion()
{
    const SeleccionRejilla s = Fg1->seleccion();
    // A selection within one row clears the panel, so a former sum does not linger.
    if (s.fila1 == s.fila2) {
        FijarTextoPanel(4, QString());
        return;
    }
    // Adds up only the first column of the selection, however wide it is. Rows 2 to 4 holding 10,
    // 20 and 5 show a count of 3 and a sum of 35.
    double suma = 0;
    for (int f = s.fila1; f <= s.fila2; ++f)
        suma += ValorNumerico(Fg1->texto(f, s.columna1));
    FijarTextoPanel(4, QString::number(s.fila2 - s.fila1 + 1) + QStringLiteral(",  Suma = ") + TextoDeValor(suma));
}

bool VentanaDocumento::finDeRenglon(int columna) const
{
    return columna >= Fg1->columnas() - 1;
}

void SiguienteCeldaDePartidas(Rejilla &fg1, bool finDeRenglon, int columnaDeInicio)
{
    int f = fg1.fila(), c = fg1.columna();
    // At the end of a line the cursor goes to the starting column of the next one. On the last
    // line the row does not change and no line is added: with 5 rows, row 4 goes back to its own
    // start.
    if (finDeRenglon) {
        c = columnaDeInicio;
        if (f < fg1.filas() - 1)
            ++f;
    } else {
        ++c;
    }
    fg1.fijarCelda(f, c);
    fg1.mostrarCelda(f, c);
}

void VentanaDocumento::siguienteCelda()
{
    SiguienteCeldaDePartidas(*Fg1, finDeRenglon(Fg1->columna()), columnaDeInicio());
}

void VentanaDocumento::editarDescripcionPartida()
{
    const int f = Fg1->fila();
    // A line without a code has no description to edit. Cancelling the dialog gives no value and
    // leaves the cell as it was.
    if (f < Fg1->filasFijas() || Fg1->texto(f, 1).isEmpty())
        return;
    if (const std::optional<QString> texto = MDIInicioDescripcion::Pedir(Fg1->texto(f, m_columnaDescripcion), false,
                                                                         this))
        Fg1->fijarTexto(f, m_columnaDescripcion, *texto);
}

void VentanaDocumento::fijarTeclasPartidas(qint16 tipo, int primeraColumnaBorrable, bool insertarSoloEnCodigo)
{
    m_tipoPartidas = tipo;
    m_primeraColumnaBorrable = primeraColumnaBorrable;
    m_insertarSoloEnCodigo = insertarSoloEnCodigo;
}

// Answers whether the key was used up; on false the grid handles it itself. Keys that leave the
// grid or move to the next cell are tried first, ahead of the editing keys.
bool AtenderTeclaDePartidas(Rejilla &fg1, int clave, Qt::KeyboardModifiers modificadores,
                            const TeclasDePartidas &teclas)
{
    const int c = fg1.columna();
    const bool ctrl = modificadores & Qt::ControlModifier;
    if (TeclaSalirOSiguiente(clave, teclas.salir, teclas.siguiente))
        return true;
    switch (clave) {
    // The key counts as used even where it inserts nothing, so it does not reach the grid.
    case Qt::Key_Insert:
        if (c == 1 || !teclas.insertarSoloEnCodigo)
            ConManejoDeErrores([&] { InsertarPartida(fg1, teclas.tipo); });
        return true;
    case Qt::Key_Delete:
        // On the code column the whole line is deleted; from the first erasable column on, only
        // the cell is cleared. With 4 as that column, Delete on columns 2 and 3 changes nothing.
        ConManejoDeErrores([&] {
            if (c == 1)
                EliminarPartida(fg1, teclas.tipo);
            else if (c >= teclas.primeraColumnaBorrable)
                LimpiarCelda(fg1);
        });
        // `borrado` may be left unset, unlike `pegar`, which is called without a test. It runs
        // after every Delete, even one that changed nothing.
        if (teclas.borrado)
            teclas.borrado();
        return true;
    case Qt::Key_C:
        // Without Ctrl the letter is ordinary typing and is left to the grid.
        if (!ctrl)
            return false;
        ConManejoDeErrores([&] { CopiarAlPortapapeles(fg1, false); });
        return true;
    case Qt::Key_V:
        if (!ctrl)
            return false;
        teclas.pegar();
        return true;
    default:
        return false;
    }
}

bool VentanaDocumento::teclaRejilla(int clave, Qt::KeyboardModifiers modificadores)
{
    // When the window uses F1 for products, the key is taken in every column but opens the help
    // only on the code. Otherwise it is left to the grid.
    if (clave == Qt::Key_F1) {
        if (!m_productosConF1)
            return false;
        if (Fg1->columna() == 1)
            buscarProductoDelMenu();
        return true;
    }
    return AtenderTeclaDePartidas(*Fg1, clave, modificadores,
                                  {m_tipoPartidas, m_primeraColumnaBorrable, m_insertarSoloEnCodigo, Salir,
                                   [this] { siguienteCelda(); }, [this] { pegarPortapapeles(); },
                                   [this] { CalcularTotales(); }});
}

void VentanaDocumento::pegarPortapapeles()
{
    const QString texto = QApplication::clipboard()->text();
    // A text that no number cell can hold is refused whole, before a line
    // changes: the tolerant reading would store another figure.
    if (rejillaEditable()) {
        // Checks from the cell where the paste would start, never above the first line nor left of
        // the code column. A grid that cannot be edited skips this check and still calls
        // PegarPartidas; pegarEnPartidas tests the grid again for that case.
        const QString rechazo = Fg1->rechazoDePegado(texto, qMax(Fg1->filasFijas(), Fg1->fila()),
                                                     qMax(1, Fg1->columna()));
        if (!rechazo.isEmpty()) {
            MsgBox(rechazo, Botones::Aceptar, Icono::Exclamacion);
            Fg1->setFocus();
            return;
        }
    }
    PegarPartidas(texto);
}

void VentanaDocumento::menuMovimientos(const QPoint &posicionGlobal)
{
    atenderMenuMovimientos(ElegirEnMenuMovimientos(*Fg1, m_entorno.dialogo, posicionGlobal));
}

// Each position is an entry of the menu; those not tested here do nothing. Insert and delete go
// through teclaRejilla, so the menu obeys the same column rules as the keys: an insert outside the
// code column is ignored when only the code allows it.
void VentanaDocumento::atenderMenuMovimientos(const std::array<bool, 9> &elegidos)
{
    if (elegidos[0])
        ConManejoDeErrores([&] { CopiarAlPortapapeles(*Fg1, false); });
    if (elegidos[1])
        pegarPortapapeles();
    if (elegidos[3])
        teclaRejilla(Qt::Key_Insert, Qt::NoModifier);
    if (elegidos[4])
        teclaRejilla(Qt::Key_Delete, Qt::NoModifier);
    if (elegidos[6])
        buscarProductoDelMenu();
}

// ---- the header boxes

void VentanaDocumento::desenfocarCajas(const QList<int> &indices, const EnlaceCajas &enlace)
{
    for (int i : indices)
        desenfocarCaja(i, enlace);
}

void VentanaDocumento::ayudaDeFolioYCuenta(int indice, QLabel *serie, QLabel *nombre, const QString &documentos,
                                           const BaseDatos &base, const EntornoAyuda &contexto)
{
    QLineEdit *caja = Datos(indice);
    if (!caja)
        return;
    // The series can be chosen only while adding; in a change, box 0 offers no help. Box 1 has it
    // in both modes.
    if (alta() && indice == 0)
        ayudaDeSerie(caja, serie, documentos, base, contexto);
    else if (indice == 1)
        MostrarAyuda(caja, nombre, documentos, AyudaPrograma(), base, contexto);
}

// Answers the box so that the caller can go on with it, or nullptr when the index is a note or
// unknown and nothing was done.
QLineEdit *VentanaDocumento::desenfocarCaja(int indice, const EnlaceCajas &enlace)
{
    QLineEdit *caja = Datos(indice);
    if (caja)
        DesenfocarTexto(caja, this, enlace);
    return caja;
}

void VentanaDocumento::pedirDescripcionCaja(int indice)
{
    if (const std::optional<QString> texto = MDIInicioDescripcion::Pedir(textoDatos(indice), true, this))
        fijarDatos(indice, *texto);
}

int VentanaDocumento::indiceDe(QObject *objeto) const
{
    // Compares pointers, as an event filter receives only the object. Notes are found only if the
    // window wants their keys handled like those of the boxes, and -1 means neither.
    for (auto it = m_datos.cbegin(); it != m_datos.cend(); ++it)
        if (it.value() == objeto)
            return it.key();
    if (m_teclasEnNotas)
        for (auto it = m_notas.cbegin(); it != m_notas.cend(); ++it)
            if (it.value() == objeto)
                return it.key();
    return -1;
}

bool VentanaDocumento::dobleClicEnCaja(int indice)
{
    ayudaDeCaja(indice);
    // False lets the box also receive the double click, which selects the word under the mouse as
    // usual.
    return false;
}

bool VentanaDocumento::teclaEnCaja(int indice, QKeyEvent &tecla)
{
    switch (tecla.key()) {
    case Qt::Key_Escape:
        Salir->setFocus();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        // Enter and the down arrow both walk the header in Tab order, so fijarOrdenTabulacion also
        // decides where these keys lead.
        focusNextChild();
        return true;
    case Qt::Key_Up:
        focusPreviousChild();
        return true;
    case Qt::Key_F1:
        ayudaDeCaja(indice);
        return true;
    case Qt::Key_F8:
        // Only the add window's folio unlocks: an edit keeps the key's.
        if (indice == 0 && alta())
            Datos(0)->setReadOnly(!Datos(0)->isReadOnly());
        return true;
    default:
        return false;
    }
}

bool VentanaDocumento::eventFilter(QObject *objeto, QEvent *evento)
{
    // Fg1 may still be null, since boxes send events while the window is being built. The button
    // is placed again on each paint because scrolling repaints the viewport; false lets the grid
    // paint as normal.
    if (Fg1 && objeto == Fg1->viewport()) {
        if (evento->type() == QEvent::Resize || evento->type() == QEvent::Paint)
            colocarBotonDescripcion();
        return false;
    }
    const int indice = indiceDe(objeto);
    // Only one-line boxes get the focus and double click steps; for a note Datos is null. The
    // focus events are not consumed, so the box still handles them itself.
    if (indice >= 0 && Datos(indice)) {
        if (evento->type() == QEvent::FocusIn)
            EnfocarTexto(Datos(indice), m_entorno.colorFoco);
        else if (evento->type() == QEvent::FocusOut)
            salirDeCaja(indice);
        else if (evento->type() == QEvent::MouseButtonDblClick && dobleClicEnCaja(indice))
            return true;
    }
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    auto &tecla = static_cast<QKeyEvent &>(*evento);
    const int clave = tecla.key();
    const bool enter = clave == Qt::Key_Return || clave == Qt::Key_Enter;
    // On a button only Esc is taken, to go back to the grid; Enter and Space keep their usual
    // meaning.
    if (m_botones.contains(objeto)) {
        if (clave != Qt::Key_Escape)
            return false;
        Fg1->setFocus();
        return true;
    }
    if (objeto == m_fecha) {
        if (clave == Qt::Key_Escape)
            Salir->setFocus();
        else if (enter)
            Fg1->setFocus();
        else
            return false;
        return true;
    }
    // The tab strip also moves the focus with the up and down arrows. Lists do not, because there
    // the arrows change the chosen item.
    const bool pestanas = TabStrip1 && objeto == TabStrip1;
    if (pestanas || m_listas.contains(objeto)) {
        if (clave == Qt::Key_Escape)
            Salir->setFocus();
        else if (enter || (pestanas && clave == Qt::Key_Down))
            focusNextChild();
        else if (pestanas && clave == Qt::Key_Up)
            focusPreviousChild();
        else
            return false;
        return true;
    }
    if (indice < 0)
        return false;
    return teclaEnCaja(indice, tecla);
}

void VentanaDocumento::keyPressEvent(QKeyEvent *evento)
{
    // QDialog rejects the window on Esc and presses the default button on Enter, so the key is
    // looked at before QDialog gets it.
    if (!RetenerTeclaDeCierre(*evento))
        QDialog::keyPressEvent(evento);
}

// ---- the list window that opened this one

bool VentanaDocumento::verificarSeguridadDeLista()
{
    // The check belongs to the list that opened the window, with operation 1 for an add and 3 for
    // a change. With another parent, or none, there is nothing to ask and the answer is true.
    if (auto *lista = qobject_cast<VentanaLista *>(parentWidget()))
        return VerificarSeguridad(*lista, alta() ? 1 : 3);
    return true;
}

void VentanaDocumento::actualizarFilaDeLista(const QString &columna, const QString &clave)
{
    // Does nothing when the parent is not a list. Errors are handled here, so a row that cannot be
    // refreshed does not keep cerrarGuardado from closing the window.
    if (auto *lista = qobject_cast<VentanaLista *>(parentWidget()))
        ConManejoDeErrores([&] {
            ActualizarFila(*lista, CondicionLista{columna, QStringLiteral("="), clave}, alta());
        });
}

void VentanaDocumento::irALinea(int item, int columna)
{
    Fg1->setFocus();
    // `item` is the number written in column 0, not the row of the grid, and the first line that
    // carries it wins. If no line does, the grid has the focus and its current cell stays where it
    // was.
    for (int f = Fg1->filasFijas(); f < Fg1->filas(); ++f)
        if (int(ValorNumerico(Fg1->texto(f, 0))) == item) {
            Fg1->fijarCelda(f, columna);
            Fg1->mostrarCelda(f, columna);
            return;
        }
}

// ---- the save

void VentanaDocumento::mostrarRechazo(const QString &mensaje, Icono icono, QWidget *foco, std::optional<int> item,
                                      int columna, int pagina)
{
    MsgBox(mensaje, Botones::Aceptar, icono);
    // The page comes before the focus, because a box on a hidden page cannot take it. Page 0
    // stands for a window without pages or a refusal not tied to one.
    if (pagina)
        mostrarPagina(pagina);
    if (!foco)
        return;
    // `item` and `columna` matter only when the focus goes to the grid; for any other widget they
    // are ignored.
    if (foco == Fg1 && item)
        irALinea(*item, columna);
    else
        foco->setFocus();
}

bool VentanaDocumento::validarPermisoDelModo(const QString &permisos) const
{
    return ValidarPermiso(permisos, alta() ? QStringLiteral("A") : QStringLiteral("C"));
}

bool VentanaDocumento::empezarValidacion(const QString &permisos)
{
    // Taking the focus to the grid makes the box being typed in run its leave step, so its value
    // is complete before the checks read it.
    Fg1->setFocus();
    return validarPermisoDelModo(permisos);
}

QDate VentanaDocumento::hoyDelCambio(const BaseDatos &base) const
{
    // An add gets a null date and does not query the server; only a change needs today's date, and
    // it takes the server's rather than this computer's.
    return alta() ? QDate() : FechaServidor(base, false).date();
}

bool VentanaDocumento::validarPartidasYLista()
{
    // Both checks are stored before they are combined, so the second runs even when the first
    // fails; joining the calls with && would skip it.
    const bool partidas = ValidarPartidas(*Fg1);
    const bool seguridad = verificarSeguridadDeLista();
    return partidas && seguridad;
}

void VentanaDocumento::siguienteFolio(const BaseDatos &base, const QString &tabla, const QString &serie)
{
    // If the number cannot be obtained, the error is handled here and the folio box keeps its
    // text.
    ConManejoDeErrores([&] {
        // A document without series has its own folios: the empty text, never Null.
        const QString sinNulo = serie.isNull() ? QStringLiteral("") : serie;
        Datos(0)->setText(
            QString::number(SiguienteNumero(base, QStringLiteral("folio"), tabla, QStringLiteral("serie"), sinNulo)));
    });
}

void VentanaDocumento::cerrarGuardado(const QString &folio, const QString &clave, QString &claveActual,
                                      const QString &columnaLista)
{
    // The folio and the key are set before the window closes: `claveActual` is the caller's
    // variable and must hold the new key once accept ends the dialog.
    Datos(0)->setText(folio);
    claveActual = clave;
    actualizarFilaDeLista(columnaLista, clave);
    accept();
}

QWidget *VentanaActiva()
{
    // Gives nullptr when no window of the program is active, for example while another program has
    // the focus.
    return QApplication::activeWindow();
}
