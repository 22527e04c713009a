#include "ventanalista.h"

#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/texto.h"
#include "lists/ayudas/elegirperiodo.h"
#include "lists/definiciones/definiciones.h"
#include "lists/ventanalista/panelmovimientoslista.h"
#include "platform/db/basedatos.h"
#include "platform/db/cadenaado.h"
#include "platform/db/sentenciasql.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazusuario.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFrame>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPalette>
#include <QPointer>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QToolBar>

#include <atomic>
#include <optional>
#include <vector>

int LimiteFilasLista = 200000;

// One count of a list's rows under way in a thread of the pool, and the
// connection it runs on: on the server kind one the read-only connection kept
// idle when it has one, else one the task opens; either way it joins that
// connection's idle ones once the count is over, for the next count or the
// next grid's read (opening a server connection costs the server more than
// most counts).
struct CuentaLista
{
    // Released when the task is over; the task holds it to its last step.
    std::shared_ptr<QSemaphore> terminada = std::make_shared<QSemaphore>();
    std::atomic<bool> conexionSuelta{false}; // the task no longer uses `conexion`
    BaseDatos duena;                         // the read-only connection whose idle ones it joins
    BaseDatos conexion;
};

// What the loads of one window keep between them.
struct CargaLista
{
    // The buttons' states as the window was designed, taken before the first
    // load: a reload starts from them again.
    std::optional<QList<bool>> botonesDisenados;
    // The definition of the latest load, for a late fallback.
    DefinicionLista definicion;
    // Every load is numbered; a count that arrives for an older load is dropped.
    quint64 numeroCarga = 0;
    // The counts under way (or done and not yet let go). A window waits for
    // its counts before it goes, so that no task of its outlives it.
    std::vector<std::unique_ptr<CuentaLista>> cuentas;

    ~CargaLista()
    {
        for (const auto &c : cuentas)
            c->terminada->acquire();
        soltarCuentas();
    }

    // The connections of counts that are over go back to the idle ones, and
    // the counts whose tasks have ended are let go.
    void soltarCuentas()
    {
        for (const auto &c : cuentas)
            if (c->conexionSuelta.load(std::memory_order_acquire) && c->conexion.abierta())
                c->duena.devolverConexion(std::exchange(c->conexion, BaseDatos()));
        std::erase_if(cuentas, [](const std::unique_ptr<CuentaLista> &c) { return c->terminada->available() > 0; });
    }

    static CargaLista &de(VentanaLista &forma) { return *forma.m_carga; }
    static void marcarCargada(VentanaLista &forma) { forma.m_cargada = true; }
};

namespace {

// The rights and passwords of the last user row a load discarded, kept for
// the read that rebuilds it (for the whole run).
DefinicionRecordada &recordadaListas()
{
    static DefinicionRecordada r;
    return r;
}

// The last column sorted by Ctrl+Space in any list, and its direction: the
// same column again turns the direction over.
struct MemoriaOrden
{
    QString nombre;
    bool descendente = false;
};
MemoriaOrden &memoriaOrden()
{
    static MemoriaOrden m;
    return m;
}

const QColor kColorBordeFila(0, 0, 125);
const QColor kColorTitulo(192, 0, 0);
const QColor kColorFiltrada(255, 0, 0);
const QColor kColorSeleccionRenglon(255, 255, 128);

QString conLimite(const QString &sentencia, int filas)
{
    return QStringLiteral("select * from (") + sentencia + QStringLiteral(") as t limit ") + QString::number(filas);
}

// The statement with the definition's sort order, applied to the rows opened.
QString conOrden(const QString &sentencia, const QString &ordenar)
{
    if (ordenar.isEmpty())
        return sentencia;
    return QStringLiteral("select * from (") + sentencia + QStringLiteral(") as t order by ") + ordenar;
}

// The fallback after a statement that could not be opened or counted: the
// plain query, at most kFilasListaSinCuenta rows.
QString sentenciaSinCuenta(const DefinicionLista &d)
{
    return conLimite(d.Sentencia, kFilasListaSinCuenta);
}

bool tieneFilasDeDatos(const Rejilla &g)
{
    return g.filas() > g.filasFijas();
}

// The current data row, or the first one when none is current.
int filaActual(const Rejilla &g)
{
    const int f = g.fila();
    return f >= g.filasFijas() ? f : g.filasFijas();
}

void aplicarPermisos(VentanaLista &forma, const QString &permisos, bool tambienEncender)
{
    const QList<QAction *> botones = forma.Toolbar1->actions();
    // The last button closes the window and is never governed.
    for (int n = 1; n <= permisos.size() && n < botones.size(); ++n) {
        const QChar c = permisos.at(n - 1);
        if (c == QLatin1Char('0'))
            botones.at(n - 1)->setEnabled(false);
        else if (tambienEncender && c == QLatin1Char('1'))
            botones.at(n - 1)->setEnabled(true);
    }
}

// The cursor on the definition's column (or the grid's own when the
// definition names none that exists), moved to the first visible data column
// when that one is hidden; the current row gets its border.
void colocarCursor(Rejilla &g, int posicion)
{
    const int ultima = g.columnas() - 1;
    if (ultima < g.columnasFijas() || !tieneFilasDeDatos(g))
        return;
    int columna = posicion;
    if (columna <= 0 || columna > ultima)
        columna = qMax(g.columna(), g.columnasFijas());
    if (g.columnaOculta(columna)) {
        for (int c = g.columnasFijas(); c <= ultima; ++c) {
            if (!g.columnaOculta(c)) {
                columna = c;
                break;
            }
        }
    }
    const int fila = filaActual(g);
    g.fijarCelda(fila, columna);
    g.mostrarCelda(fila, columna);
    g.fijarBorde(fila, columna, fila, ultima, kColorBordeFila, 1, 1, 1, 1, 0, 0);
}

} // namespace

// ---------------------------------------------------------------- the window

VentanaLista::VentanaLista(const QString &caption, bool periodo, QWidget *padre)
    : QWidget(padre)
    , m_periodo(periodo)
    , m_carga(std::make_unique<CargaLista>())
{
    setWindowTitle(caption);
    CoolBar1 = new QFrame(this);
    CoolBar1->setFrameShape(QFrame::StyledPanel);
    Toolbar1 = new QToolBar(CoolBar1);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::NoFrame);
    Fg1 = new Rejilla(Frame1);
    Fg1->fijarColumnas(1);
    Fg1->fijarFilas(3);
    Fg1->fijarFilasFijas(3);
    Fg1->fijarColumnasFijas(1);
    Fg1->combinarFila(0);
    Fg1->combinarFila(1);

    connect(Fg1, &Rejilla::columnaRedimensionada, this, [this](int columna) { GuardarAnchoColumna(*this, columna); });
    connect(Fg1, &Rejilla::seleccionCambiada, this, [this] { SumarSeleccion(*this); });
    connect(Fg1, &Rejilla::tecla, this, [this](int clave, Qt::KeyboardModifiers modificadores, bool *consumida) {
        if (teclaLista(clave, modificadores))
            *consumida = true;
    });
    connect(this, &VentanaLista::filasContadas, this, [this] { MostrarFilas(*this); });
    resize(800, 500);
}

VentanaLista::~VentanaLista() = default;

QSize VentanaLista::sizeHint() const
{
    return {800, 500};
}

QSize VentanaLista::minimumSizeHint() const
{
    // The toolbar's buttons and a few rows of the grid under the three fixed rows.
    const int ancho = qMax(320, qMin(Toolbar1->sizeHint().width() + 8, 640));
    return {ancho, Toolbar1->sizeHint().height() + 200};
}

void VentanaLista::Form_Load()
{
    CargarLista(*this, m_periodo, QString());
    if (m_colorear)
        m_colorear();
}

void VentanaLista::keyPressEvent(QKeyEvent *evento)
{
    if (teclaLista(evento->key(), evento->modifiers())) {
        evento->accept();
        return;
    }
    QWidget::keyPressEvent(evento);
}

QAction *VentanaLista::boton(int posicion) const
{
    const QList<QAction *> acciones = Toolbar1->actions();
    return posicion >= 1 && posicion <= acciones.size() ? acciones.at(posicion - 1) : nullptr;
}

bool VentanaLista::habilitado(int posicion) const
{
    const QAction *a = boton(posicion);
    return a && a->isEnabled();
}

bool VentanaLista::tieneFilaDeDatos() const
{
    return Fg1->filas() > Fg1->filasFijas() && Fg1->columnas() > Fg1->columnasFijas();
}

bool VentanaLista::teclaLista(int clave, Qt::KeyboardModifiers modificadores)
{
    if (m_teclas)
        return teclaDeDocumento(clave, modificadores, true);
    return teclaDeCatalogo(clave, modificadores);
}

bool VentanaLista::teclaDeCatalogo(int clave, Qt::KeyboardModifiers modificadores)
{
    const Qt::KeyboardModifiers m = modificadores & ~Qt::KeypadModifier;
    if (clave == Qt::Key_F5 && m == Qt::NoModifier) {
        RecargarForma(*this);
        return true;
    }
    if (clave == Qt::Key_Space && m == Qt::ControlModifier) {
        OrdenarLista(*this);
        return true;
    }
    if (clave == Qt::Key_F4 && m == Qt::NoModifier) {
        Buscar();
        return true;
    }
    // A document list asks for another working year and shows it; the
    // catalogs, which show every year, let the key pass.
    if (clave == Qt::Key_F8 && m == Qt::NoModifier && m_periodo) {
        bool elegido = false;
        ConManejoDeErrores([&] { elegido = ElegirPeriodo(windowTitle(), AyudaPrograma(), entorno().base, this); });
        if (elegido)
            RecargarForma(*this);
        else
            Fg1->setFocus();
        return true;
    }
    if (clave == Qt::Key_B && m == Qt::ControlModifier) {
        MostrarFiltro();
        return true;
    }
    if (clave == Qt::Key_F9 && m == Qt::ControlModifier) {
        AbrirFormato();
        return true;
    }
    return false;
}

void VentanaLista::MostrarFiltro()
{
    AbrirVentanaModal(QStringLiteral("MDIInicioFiltrar"), window());
}

void VentanaLista::AbrirFormato()
{
    // The designer works on this very list: it is its parent.
    AbrirVentanaModal(QStringLiteral("MDIInicioFormato"), this);
}

void AbrirVentanaModal(const QString &nombre, QWidget *padre)
{
    const FabricaVentana crear = manejadores().ventanas.value(nombre);
    if (!crear) {
        AvisarNoDisponible();
        return;
    }
    ConManejoDeErrores([&] {
        QPointer<QWidget> ventana = crear(padre);
        if (!ventana)
            return;
        if (auto *dialogo = qobject_cast<QDialog *>(ventana.data())) {
            dialogo->exec();
        } else {
            ventana->setWindowFlag(Qt::Window);
            ventana->setWindowModality(Qt::ApplicationModal);
            ventana->setAttribute(Qt::WA_DeleteOnClose);
            QEventLoop espera;
            QObject::connect(ventana, &QObject::destroyed, &espera, &QEventLoop::quit);
            ventana->show();
            espera.exec();
        }
        delete ventana.data();
    });
    // The list under the modal window shows its row count again, as when it
    // is activated: an add or a delete there changed it.
    if (auto *lista = qobject_cast<VentanaLista *>(padre))
        MostrarFilas(*lista);
}

EntornoMovimientos MovimientosDeLaSesion()
{
    Entorno &e = entorno();
    return EntornoMovimientos{&e.base, &e.sesion, &e.registroActual};
}

void VentanaLista::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    AjustarLista(*this);
}

void VentanaLista::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    if (m_cargada)
        return;
    m_cargada = true;
    // Inside the main window's frame the frame's child window is what gets
    // activated.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates antes, Qt::WindowStates ahora) {
            if (!(antes & Qt::WindowActive) && (ahora & Qt::WindowActive))
                MostrarFilas(*this);
        });
    }
    AjustarLista(*this);
    Form_Load();
}

bool VentanaLista::event(QEvent *evento)
{
    if (m_teclas && ReclamarTecla(evento, [this](int clave, Qt::KeyboardModifiers modificadores) {
            return teclaDeDocumento(clave, modificadores, false);
        }))
        return true;
    const bool r = QWidget::event(evento);
    if (evento->type() == QEvent::WindowActivate && m_cargada)
        MostrarFilas(*this);
    return r;
}

// ---------------------------------------------------------------- conditions

QString TextoCondicion(const CondicionLista &condicion)
{
    static const QStringList operadores = {QStringLiteral("="),   QStringLiteral("<>"), QStringLiteral("<"),
                                           QStringLiteral(">"),   QStringLiteral("<="), QStringLiteral(">="),
                                           QStringLiteral("like")};
    const QString operador = condicion.operador.trimmed().toLower();
    if (!operadores.contains(operador))
        throw ErrorVeltrano(QStringLiteral("Operador de búsqueda no válido: ") + condicion.operador);
    return QStringLiteral("where t.") + NombreSql(condicion.columna) + QLatin1Char(' ') + operador
           + QStringLiteral(" ?");
}

// ---------------------------------------------------------------- loading

QString SentenciaLista(const QString &sentencia, const QString &elegida, bool periodo)
{
    if (periodo && (elegida.isEmpty() || elegida == sentencia)) {
        const qint64 anio = qint64(ValorNumerico(TextoPanel(5)));
        return QStringLiteral("select t.* from (") + sentencia + QStringLiteral(") as t where periodo = ")
               + QString::number(anio);
    }
    return elegida;
}

namespace {

// Binds the grid to what the load opens and lays the rows out as the
// definition says.
void presentarLista(VentanaLista &forma, const DefinicionLista &d, const QString &abierta, const QVariantList &valores)
{
    forma.Fg1->desenlazar();
    forma.Fg1->fijarFilas(forma.Fg1->filasFijas());
    forma.Adodc1.RecordSource = abierta;
    forma.Adodc1.Sort = d.Ordenar;
    // The statement is the user's: it runs where it can only read.
    forma.Fg1->enlazar(entorno().base.conexionDeLectura(), conOrden(abierta, d.Ordenar), valores);
}

// The look and the columns of the definition on the loaded rows.
void aplicarAspectoYColumnas(VentanaLista &forma, const DefinicionLista &d)
{
    AplicarAspecto(forma, d.Extender, d.Renglon, d.Altura);
    AplicarColumnas(forma, d.Cadena);
}

void terminarPresentacion(VentanaLista &forma, const DefinicionLista &d)
{
    {
        // One layout of the grid's look and columns, told the view once.
        const Rejilla::CambiosAgrupados cambios(*forma.Fg1);
        aplicarAspectoYColumnas(forma, d);
    }
    colocarCursor(*forma.Fg1, d.Posicion);
}

void contarFilas(VentanaLista &forma, CargaLista &carga, const QString &sentencia, const QVariantList &valores,
                 bool sinCuenta);

void cuentaFallida(VentanaLista &forma, CargaLista &carga, const ErrorVeltrano &error)
{
    const BaseDatos bd = entorno().base;
    forma.Tag = QStringLiteral("Error");
    ConManejoDeErrores([&] {
        if (DefinicionNoEncaja(error, bd))
            BorrarDefinicionUsuario(bd, forma.windowTitle(), entorno().sesion.Usuario, recordadaListas());
        // The statement opened but cannot be counted: the plain query, as far
        // as it goes.
        const QString abierta = sentenciaSinCuenta(carga.definicion);
        presentarLista(forma, carga.definicion, abierta, {});
        terminarPresentacion(forma, carga.definicion);
        contarFilas(forma, carga, abierta, {}, true);
    });
}

// Counts the rows of a loaded list in a thread of the pool (kept warm
// between loads, so starting a count costs the first screen next to nothing),
// on a connection the window's thread hands it or one it opens, so the first
// screen never waits for the count; the result comes back to the window
// through the event loop.
void contarFilas(VentanaLista &forma, CargaLista &carga, const QString &sentencia, const QVariantList &valores,
                 bool sinCuenta)
{
    carga.soltarCuentas();
    auto nueva = std::make_unique<CuentaLista>();
    CuentaLista *tarea = nueva.get();
    const BaseDatos lectura = entorno().base.conexionDeLectura();
    const DestinoConexion destino = lectura.destino();
    if (lectura.esServidor()) {
        tarea->duena = lectura;
        tarea->conexion = lectura.conexionInactiva();
        tarea->conexion.pasarAHilo(nullptr);
    }
    QThread *hiloVentana = QThread::currentThread();
    const QString cuenta = QStringLiteral("select count(*) as filas from (") + sentencia + QStringLiteral(") as t");
    const quint64 numero = carga.numeroCarga;
    // The window outlives the task (it waits for it before it goes), so the
    // answer can be posted to it, and the count's connection is its own until
    // the task lets it go; the event loop drops the answer if the window goes
    // first.
    VentanaLista *ventana = &forma;
    QThreadPool::globalInstance()->start([tarea, terminada = tarea->terminada, destino, hiloVentana, cuenta, valores,
                                          ventana, &carga, numero, sinCuenta] {
        qint64 filas = 0;
        std::optional<ErrorVeltrano> error;
        try {
            const QVariant v = EscalarEnTarea(tarea->conexion, tarea->duena.abierta(), destino, cuenta, valores);
            filas = v.isNull() ? 0 : v.toLongLong();
        } catch (const ErrorVeltrano &e) {
            error = e;
        } catch (const std::exception &e) {
            error = ErrorVeltrano(QString::fromLocal8Bit(e.what()));
        }
        tarea->conexion.pasarAHilo(hiloVentana);
        tarea->conexionSuelta.store(true, std::memory_order_release);
        QMetaObject::invokeMethod(
            ventana,
            [forma = ventana, &carga, filas, error, numero, sinCuenta] {
                carga.soltarCuentas();
                if (numero != carga.numeroCarga)
                    return;
                if (error && !sinCuenta) {
                    cuentaFallida(*forma, carga, *error);
                    return;
                }
                if (error) {
                    forma->Tag = QStringLiteral("Error");
                } else {
                    if (!sinCuenta)
                        forma->Tag = QString::number(filas);
                    forma->Adodc1.RecordCount = sinCuenta ? filas : qMin<qint64>(filas, LimiteFilasLista);
                }
                Q_EMIT forma->filasContadas();
            },
            Qt::QueuedConnection);
        terminada->release();
    });
    carga.cuentas.push_back(std::move(nueva));
}

// How one pass of a load ended.
enum class PasoCarga {
    Hecho,
    Abandonado, // no definition: the user has been told
    Repetir,    // the user's row was discarded once the rows were open
};

// The statement the list opens for a definition: the condition over its
// query, else the statement it runs, else the whole table.
QString sentenciaElegida(const DefinicionLista &d, const QString &tabla, bool condicion, const QString &donde)
{
    if (condicion)
        return QStringLiteral("select t.* from (") + d.Sentencia + QStringLiteral(") as t ") + donde;
    if (!d.Busqueda.isEmpty())
        return d.Busqueda;
    return QStringLiteral("select * from [") + tabla + QStringLiteral("]");
}

PasoCarga cargarUnaVez(VentanaLista &forma, bool periodo, const QString &donde, const QVariantList &valores,
                       bool comprobarAntes)
{
    CargaLista &carga = CargaLista::de(forma);
    const QString tabla = forma.windowTitle();
    const BaseDatos bd = entorno().base;
    const QString usuario = entorno().sesion.Usuario;
    const bool condicion = !donde.isEmpty() && donde != QLatin1String("*");
    // The rows opened give the fields of the user's query whenever the list
    // opens that query itself, wrapped or not: then they serve for the check
    // of his row, and the query does not run once more before them.
    const auto abreSuConsulta = [&](const DefinicionLista &propia) {
        return !comprobarAntes
               && (condicion || donde == QLatin1String("*")
                   || sentenciaElegida(propia, tabla, false, donde) == propia.Sentencia);
    };
    const DefinicionCargada leida = LeerDefinicionValidada(bd, tabla, usuario, donde == QLatin1String("*"),
                                                           recordadaListas(), abreSuConsulta);
    if (!leida.definicion) {
        ui().cursorNormal();
        AvisarTablaInexistente(tabla);
        return PasoCarga::Abandonado;
    }
    const DefinicionLista &d = *leida.definicion;
    // A value of the definition that could not be read is taken as 0: the
    // list opens, and says why it may look plainer.
    if (!d.Aviso.isEmpty()) {
        ui().cursorNormal();
        MsgBox(d.Aviso, Botones::Aceptar, Icono::Exclamacion, QStringLiteral("Veltrano"));
        ui().cursorEspera();
    }
    const QString elegida = sentenciaElegida(d, tabla, condicion, donde);

    if (!carga.botonesDisenados) {
        QList<bool> estados;
        for (const QAction *a : forma.Toolbar1->actions())
            estados << a->isEnabled();
        carga.botonesDisenados = estados;
    }
    ++carga.numeroCarga;
    carga.definicion = d;
    forma.Tag.clear();
    forma.Adodc1 = ControlDatos{};

    const QString sentencia = SentenciaLista(d.Sentencia, elegida, periodo);
    // The limit gives the first rows of the statement, as many as a count
    // would let through, without waiting for the count.
    QString abierta = conLimite(sentencia, LimiteFilasLista);
    QString contada = sentencia;
    QVariantList valoresAbiertos = valores;
    bool sinCuenta = false;
    try {
        // A stored statement (no values of a search) runs as it is stored: it
        // must be one query that only reads. The file kind asks the engine
        // before it runs; the server kind's grid reads in a read-only
        // transaction of its own, which refuses a write as it runs.
        if (valores.isEmpty() && !bd.esServidor())
            bd.comprobarLectura(sentencia);
        presentarLista(forma, d, abierta, valores);
    } catch (const ErrorVeltrano &error) {
        // The check the load left for now: a query that does not run (or
        // does not fit) discards the row, as the check before the load would
        // have, and the load starts again from the rebuilt row.
        if (leida.porComprobar && !ValidarDefinicionUsuario(bd, tabla, usuario, recordadaListas()))
            return PasoCarga::Repetir;
        if (!DefinicionNoEncaja(error, bd))
            throw;
        // What the user's definition asks for no longer runs: his row is
        // rebuilt at the next load, and meanwhile the plain query shows.
        BorrarDefinicionUsuario(bd, tabla, usuario, recordadaListas());
        forma.Tag = QStringLiteral("Error");
        abierta = contada = sentenciaSinCuenta(d);
        valoresAbiertos.clear();
        sinCuenta = true;
        presentarLista(forma, d, abierta, valoresAbiertos);
    }
    if (leida.porComprobar && !sinCuenta && !CadenaNombraCampos(d.Cadena, forma.Fg1->campos())) {
        BorrarDefinicionUsuario(bd, tabla, usuario, recordadaListas());
        return PasoCarga::Repetir;
    }
    aplicarPermisos(forma, d.Permisos, false);
    terminarPresentacion(forma, d);
    contarFilas(forma, carga, contada, valoresAbiertos, sinCuenta);
    return PasoCarga::Hecho;
}

void cargarLista(VentanaLista &forma, bool periodo, const QString &donde, const QVariantList &valores)
{
    ui().cursorEspera();
    try {
        // A second pass checks the rebuilt row before it opens the rows, so
        // there is no third.
        PasoCarga paso = cargarUnaVez(forma, periodo, donde, valores, false);
        if (paso == PasoCarga::Repetir)
            paso = cargarUnaVez(forma, periodo, donde, valores, true);
        if (paso != PasoCarga::Abandonado)
            ui().cursorNormal();
    } catch (const std::exception &error) {
        ui().cursorNormal();
        MostrarError(error);
    }
}

} // namespace

void CargarLista(VentanaLista &forma, bool periodo, const QString &donde)
{
    cargarLista(forma, periodo, donde, {});
}

void CargarLista(VentanaLista &forma, bool periodo, const CondicionLista &condicion)
{
    QString donde;
    if (!ConManejoDeErrores([&] { donde = TextoCondicion(condicion); }))
        return;
    cargarLista(forma, periodo, donde, {condicion.valor});
}

void CargarLista(VentanaLista &forma, bool periodo, const QString &donde, const QVariantList &valores)
{
    cargarLista(forma, periodo, donde, valores);
}

void RecargarForma(VentanaLista &forma)
{
    CargaLista &carga = CargaLista::de(forma);
    // Everything the load sets starts again from the window as designed.
    if (carga.botonesDisenados) {
        const QList<QAction *> botones = forma.Toolbar1->actions();
        for (int i = 0; i < botones.size() && i < carga.botonesDisenados->size(); ++i)
            botones.at(i)->setEnabled(carga.botonesDisenados->at(i));
    }
    ++carga.numeroCarga;
    forma.Fg1->desenlazar();
    forma.Fg1->fijarColumnas(forma.Fg1->columnasFijas());
    forma.Fg1->limpiar();
    forma.Adodc1 = ControlDatos{};
    forma.Tag.clear();
    CargaLista::marcarCargada(forma);
    forma.Form_Load();
}

// ---------------------------------------------------------------- look

void AplicarAspecto(VentanaLista &forma, int extender, int renglon, int altura)
{
    Rejilla &g = *forma.Fg1;
    const Rejilla::CambiosAgrupados cambios(g);
    g.fijarAltoFilas(altura != 0 ? altura : -1);
    g.combinarFila(0);
    g.combinarFila(1);
    g.fijarAltoFila(0, 450);
    g.fijarAltoFila(1, 860);
    g.fijarAltoFila(2, 320);
    const int ultima = g.columnas() - 1;
    if (ultima >= 1) {
        g.fijarTexto(0, 1, 0, ultima, entorno().empresa.Empresa);
        g.fijarFuente(0, 1, 0, ultima, QStringLiteral("MS Sans Serif"), 11, true);
        g.fijarAlineacion(0, 1, 0, ultima, AlineacionRejilla::CentroAbajo);
        g.fijarTexto(1, 1, 1, ultima, forma.windowTitle().toUpper());
        g.fijarFuente(1, 1, 1, ultima, QStringLiteral("Comic Sans MS"), 12, true);
        g.fijarAlineacion(1, 1, 1, ultima, AlineacionRejilla::IzquierdaAbajo);
        g.fijarColorTexto(1, 1, 1, ultima, kColorTitulo);
        g.fijarColorFondo(2, 1, 2, ultima, QApplication::palette().color(QPalette::Button));
        g.fijarNegrita(2, 1, 2, ultima, true);
    }
    g.fijarColorFondo(0, 0, 1, qMax(ultima, 0), Qt::white);
    for (int f = 0; f < 3; ++f)
        g.ocultarFila(f, false);
    g.ocultarColumna(0, false);
    g.fijarLineasFijas(0);
    g.fijarLineas(1);
    g.fijarExtenderUltimaColumna(extender == 1);
    if (renglon != 0) {
        g.fijarModoSeleccion(Rejilla::ModoSeleccion::Filas);
        g.fijarRectanguloFoco(Rejilla::Foco::Grueso);
        g.fijarColorSeleccion(kColorSeleccionRenglon, Qt::black);
    } else {
        g.fijarModoSeleccion(Rejilla::ModoSeleccion::Libre);
        g.fijarRectanguloFoco(Rejilla::Foco::Solido);
        const QPalette paleta = QApplication::palette();
        g.fijarColorSeleccion(paleta.color(QPalette::Highlight), paleta.color(QPalette::HighlightedText));
    }
    // A pale colour of its own at every load.
    g.fijarColorFondoAlterno(ColorPastelAleatorio());
}

void AplicarColumnas(VentanaLista &forma, const QString &cadena)
{
    Rejilla &g = *forma.Fg1;
    const Rejilla::CambiosAgrupados cambios(g);
    const int titulos = g.filasFijas() - 1;
    const QStringList campos = g.campos();
    for (int p = 0; p < campos.size(); ++p) {
        const int c = p + g.columnasFijas();
        const QString &nombre = campos.at(p);
        g.fijarTexto(titulos, c, nombre);
        const std::optional<ColumnaCadena> linea = BuscarColumnaCadena(nombre, cadena);
        if (!linea)
            continue;
        g.fijarAlineacionFija(c, int(ValorNumerico(linea->AlineacionTitulo)));
        g.fijarAlineacionColumna(c, int(ValorNumerico(linea->Alineacion)));
        g.fijarAnchoColumna(c, int(ValorNumerico(linea->Ancho)));
        if (!linea->Formato.isEmpty())
            g.fijarFormatoColumna(c, linea->Formato);
        g.ocultarColumna(c, ValorNumerico(linea->Oculta) != 0);
        g.fijarColorTexto(titulos, c, linea->Filtro.isEmpty() ? QColor() : kColorFiltrada);
    }
}

// ---------------------------------------------------------------- other operations

namespace {

// The start of an operation on the loaded list: the wait pointer, and the
// logged user's definition of the window's list as it stands; without one (no
// default row, and no table to make it from) the pointer goes back to the
// arrow and the user is told.
std::optional<DefinicionLista> definicionDeVentana(VentanaLista &forma)
{
    ui().cursorEspera();
    std::optional<DefinicionLista> d = LeerDefinicion(entorno().base, forma.windowTitle(), entorno().sesion.Usuario,
                                                      false, &recordadaListas());
    if (!d) {
        ui().cursorNormal();
        AvisarTablaInexistente(forma.windowTitle());
    }
    return d;
}

} // namespace

void OrdenarLista(VentanaLista &forma)
{
    try {
        const std::optional<DefinicionLista> d = definicionDeVentana(forma);
        if (!d)
            return;
        Rejilla &g = *forma.Fg1;
        const int columna = g.columna();
        const QString nombre = g.campos().value(columna - g.columnasFijas());
        if (nombre.isEmpty()) {
            ui().cursorNormal();
            return;
        }
        MemoriaOrden &memoria = memoriaOrden();
        if (nombre != memoria.nombre) {
            memoria.nombre = nombre;
            memoria.descendente = false;
        } else {
            memoria.descendente = !memoria.descendente;
        }
        g.ordenar(columna, memoria.descendente);
        forma.Adodc1.Sort = QLatin1Char('[') + nombre + QStringLiteral("] ")
                            + (memoria.descendente ? QStringLiteral("Desc") : QStringLiteral("Asc"));
        aplicarAspectoYColumnas(forma, *d);
        if (tieneFilasDeDatos(g)) {
            g.fijarCelda(filaActual(g), columna);
            g.mostrarCelda(filaActual(g), columna);
        }
        ui().cursorNormal();
    } catch (const std::exception &error) {
        ui().cursorNormal();
        MostrarError(error);
    }
}

void AplicarDefinicion(VentanaLista &forma)
{
    try {
        const std::optional<DefinicionLista> d = definicionDeVentana(forma);
        if (!d)
            return;
        aplicarPermisos(forma, d->Permisos, true);
        aplicarAspectoYColumnas(forma, *d);
        ui().cursorNormal();
    } catch (const ErrorVeltrano &error) {
        ui().cursorNormal();
        MsgBox(QString::number(error.numero()) + QLatin1Char(' ') + error.descripcion(), Botones::Aceptar,
               Icono::Critico, QStringLiteral("Veltrano"));
    } catch (const std::exception &error) {
        ui().cursorNormal();
        MsgBox(QStringLiteral("-1 ") + QString::fromLocal8Bit(error.what()), Botones::Aceptar, Icono::Critico,
               QStringLiteral("Veltrano"));
    }
}

QString VentanaLista::claveDocumento()
{
    return ValorColumna(*this, Requerido1, 0).toString();
}

void VentanaLista::AbrirAltas()
{
    if (!m_ventanas.altas.isEmpty())
        abrirDesdeBoton(1, m_ventanas.altas);
}

void VentanaLista::AbrirCambios()
{
    if (m_ventanas.registro)
        abrirConFila(
            3, m_ventanas.cambios, entorno().registroActual.*m_ventanas.registro,
            m_ventanas.clave ? m_ventanas.clave : [this] { return claveDocumento(); });
}

void AjustarLista(VentanaLista &forma)
{
    // A window without one of the controls is fitted as far as it has them.
    const QRect interior = forma.contentsRect();
    if (forma.CoolBar1) {
        forma.CoolBar1->resize(interior.width(),
                               forma.Toolbar1 ? forma.Toolbar1->sizeHint().height() + 4 : forma.CoolBar1->height());
        if (forma.Toolbar1)
            forma.Toolbar1->setGeometry(2, 2, interior.width() - 4, forma.Toolbar1->sizeHint().height());
    }
    if (forma.Frame1) {
        QFrame &f = *forma.Frame1;
        if (forma.CoolBar1 && f.y() < forma.CoolBar1->geometry().bottom() + 1)
            f.move(f.x(), forma.CoolBar1->geometry().bottom() + 1);
        f.resize(qMax(0, interior.width() - 2 * f.x()), qMax(0, interior.height() - f.y()));
        if (forma.Fg1) {
            Rejilla &g = *forma.Fg1;
            g.resize(qMax(0, interior.width() - 2 * f.x() - 2 * g.x()), qMax(0, interior.height() - f.y() - 2 * g.y()));
            if (g.fila() >= g.filasFijas() && g.columna() >= g.columnasFijas())
                g.mostrarCelda(g.fila(), g.columna());
        }
    }
}
