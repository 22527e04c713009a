#pragma once

#include "common/sesion/errores.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QMap>
#include <QString>

#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <utility>

class BaseDatos;
class CajaMultilinea;
class Consulta;
class QHBoxLayout;
class QBoxLayout;
class QDateEdit;
class QGridLayout;
class QLayout;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QToolButton;
class QVBoxLayout;
class Rejilla;
struct Dialogo;
struct Empresa;
struct EnlaceCajas;
struct ArgumentosAyuda;
struct Ayuda;
struct EntornoAyuda;
struct Entorno;
enum class Icono;
enum class TipoAyuda;

// What a document window's boxes and grid read of the program's state, lent
// by the window: the company (capitals), the focus colour and the slots of
// the grid's "Movimientos" menu.
struct EntornoDocumento
{
    const Empresa &empresa;
    const QColor &colorFoco;
    Dialogo &dialogo;
};
EntornoDocumento EntornoDeDocumento(Entorno &e);

// The session's records a window's header boxes format and look up with:
// the customer's (or the supplier's) of a sales (or purchase) document.
EnlaceCajas EnlaceCajasCliente(Entorno &e);
EnlaceCajas EnlaceCajasProveedor(Entorno &e);

// A stored row read by its columns' names: as stored, as clean text, or as
// the text of its figure.
class FilaGuardada
{
public:
    explicit FilaGuardada(const Consulta &consulta)
        : m_consulta(consulta)
    {}
    QVariant valor(const char *columna) const;
    QString texto(const char *columna) const;
    QString numero(const char *columna) const;

private:
    const Consulta &m_consulta;
};

// The one row `sql` answers for the bound key, handed to `leer`; nothing
// when there is none. Answers whether there was. Failures travel.
bool LeerFilaPorClave(const BaseDatos &base, const QString &sql, const QString &clave,
                      const std::function<void(const FilaGuardada &)> &leer);

// A stored line's column into a column of the grid, as clean text or as the
// text of its figure.
struct ColumnaPartida
{
    int columna;
    const char *nombre;
    bool texto;
};

// What a document window's constructor says of its opening: its object name
// and caption without the mode ("FrmCompras" and "Compras" give
// "FrmComprasA" / "Compras  ALTAS" and "FrmComprasC" / "Compras  CAMBIOS"),
// its size, and the box (Datos, else Notas) the add window starts on. An edit
// window starts on the grid, unless its load already put the focus where it
// belongs (cambioEnRejilla false).
struct AperturaDocumento
{
    QString nombre;
    QString titulo;
    int ancho = 0, alto = 0;
    int cajaInicial = 1;
    bool cambioEnRejilla = true;
};

// Enter in a grid of lines: the next column, or past the row's end
// (`finDeRenglon`) column `columnaDeInicio` of the next line (the last line
// keeps its row), shown.
void SiguienteCeldaDePartidas(Rejilla &fg1, bool finDeRenglon, int columnaDeInicio);

// The keys a grid of lines of kind `tipo` answers: Esc to `salir`, Enter to
// `siguiente`; Insert a line (only in the code column when
// insertarSoloEnCodigo); Delete takes the line out in the code column and
// empties a cell from primeraColumnaBorrable on, then `borrado` (when given);
// Ctrl+C copies the selection, Ctrl+V runs `pegar`.
struct TeclasDePartidas
{
    qint16 tipo;
    int primeraColumnaBorrable;
    bool insertarSoloEnCodigo;
    QWidget *salir;
    std::function<void()> siguiente, pegar, borrado;
};
// True when the key was one of those.
bool AtenderTeclaDePartidas(Rejilla &fg1, int clave, Qt::KeyboardModifiers modificadores,
                            const TeclasDePartidas &teclas);

// The shape every document window shares (invoices, delivery notes, customer
// notes, quotations and orders, purchases): the header boxes by index (Datos,
// Notas, Nombre) with their focus, leave, lookup and key steps; the pages of
// a tab strip; the totals; the detail grid with its description button, its
// cursor, its keys and its "Movimientos" menu; the list window that opened
// it. Each window builds its own form from these pieces and answers the
// steps that are its own.
//
// A window says what it holds and what its rules are, the base does the rest:
// - constructor: abrirDocumento<FrmX>({"FrmXs", "Xs", ancho, alto},
//   &FrmX::construir, &FrmX::Preparar, &FrmX::Cargar) (name and caption by
//   mode, form, new or stored document, focus, size);
// - construir: nuevasCajasFolioYCuenta, nuevaCaja, nuevaFecha, then
//   colocarCabecera(raiz, {{"Caption:", box, row, column, span}, ...},
//   stretched columns), nuevaCajaMotivoBaja, colocarPartidas (grid frame and
//   keys), filaDeTotales / filaDeTotal / rejillaGuardarYSalir,
//   fijarOrdenTabulacion;
// - loading: leerCabeceraGuardada (series, folio, account, then the rest),
//   cargarPartidas (the stored lines by a table of columns);
// - Guardar: puedeGuardarDocumento (the switch), validarPermisoDelModo,
//   validarPartidasYLista, guardarDocumento (checks, save, refusal, folio,
//   list row, accept) and rechazarDocumento (a refusal's message and focus);
// - the mode classes: using FrmXsA = DocumentoEnModo<FrmX, Modo::Alta>, and
//   AbrirDocumentoSoloLectura<FrmXsC> for a viewer.
// The class a member function belongs to.
template<class Miembro>
struct ClaseDelMiembro;
template<class R, class C, class... A>
struct ClaseDelMiembro<R (C::*)(A...)>
{
    using Clase = C;
};
template<class R, class C, class... A>
struct ClaseDelMiembro<R (C::*)(A...) const>
{
    using Clase = C;
};

class VentanaDocumento : public QDialog
{
    Q_OBJECT
public:
    enum class Modo { Alta, Cambio };
    ~VentanaDocumento() override;

    Modo modo() const { return m_modo; }

    // ---- controls, by the names the rest of the program uses
    QLineEdit *Datos(int indice) const { return m_datos.value(indice); }
    CajaMultilinea *Notas(int indice) const { return m_notas.value(indice); }
    QLabel *Nombre(int indice) const { return m_nombres.value(indice); }
    // The text of a box or of a box of several lines, by its index.
    QString textoDatos(int indice) const;
    void fijarDatos(int indice, const QString &texto);
    QTabBar *TabStrip1 = nullptr;
    QList<QWidget *> Frame;      // the pages, from Frame[1]; Frame[0] null
    QGroupBox *Frame1 = nullptr; // the grid's frame
    QLineEdit *Importe = nullptr, *Descuento = nullptr, *SubTotal = nullptr, *Iva = nullptr, *Total = nullptr;
    QPushButton *Guardar = nullptr, *Salir = nullptr;
    Rejilla *Fg1 = nullptr;

    // Shows the page (from 1) and hides the others.
    void mostrarPagina(int indice);
    // A step of the opening failed (paso): the document stays read-only, so
    // that a half-read document is never saved over the stored one.
    bool cargaIncompleta() const { return m_cargaIncompleta; }

    // ---- the steps each window answers
    // A box is left: its cleaning, format and lookup, then its own step.
    virtual void salirDeCaja(int indice) = 0;
    // F1 in a box of Datos.
    virtual void ayudaDeCaja(int indice) = 0;
    // Guardar enabled while puedeGuardarDocumento() holds; a window whose
    // switch does more answers this itself.
    virtual void actualizarGuardar();
    virtual void CalcularTotales() = 0;
    // Lines pasted into the grid from the current one down.
    virtual void PegarPartidas(const QString &texto) = 0;
    // The end of a cell edit of the grid.
    virtual void terminarEdicion(int fila, int columna) = 0;
    // The grid's keys: Esc to Salir, Enter to the next cell, Insert and
    // Delete on the lines, Ctrl+C and Ctrl+V; a window adds its own.
    virtual bool teclaRejilla(int clave, Qt::KeyboardModifiers modificadores);
    void menuMovimientos(const QPoint &posicionGlobal);
    // Ctrl+V and the menu's Pegar: the clipboard's lines into the grid,
    // refused with a message when a text would land in a number cell that
    // cannot hold it.
    void pegarPortapapeles();
    // The items chosen in the menu, in their order: Copiar (slot 0), Pegar
    // (1), Insertar (3), Eliminar (4), Productos (6).
    virtual void atenderMenuMovimientos(const std::array<bool, 9> &elegidos);
    void celdaCambiada();

protected:
    // A viewer (`soloLectura`: the stock history's, a list's movements)
    // shows a stored document without Guardar.
    VentanaDocumento(Modo modo, const EntornoDocumento &entorno, QWidget *padre, bool soloLectura = false);

    bool alta() const { return m_modo == Modo::Alta; }
    bool soloLectura() const { return m_soloLectura; }

    // The window's rule for Guardar, read by the base's actualizarGuardar.
    virtual bool puedeGuardarDocumento() const { return false; }

    // ---- opening
    // objectName and caption by the mode: nombre + "A" or "C", titulo +
    // "  ALTAS" or "  CAMBIOS".
    void nombrarPorModo(const QString &nombre, const QString &titulo);
    // The constructor's common run: the name and caption by mode, the form
    // built, a new document prepared (add window) or the stored one loaded
    // (edit window), the focus on the add window's first box or on the edit
    // window's grid, and the size. The steps are the window's own members:
    //   abrirDocumento<FrmCompra>({QStringLiteral("FrmCompras"), QStringLiteral("Compras"), 1000, 690},
    //                             &FrmCompra::construir, &FrmCompra::PrepararCompra, &FrmCompra::CargarCompra);
    template<class Ventana>
    void abrirDocumento(const AperturaDocumento &apertura, void (Ventana::*construir)(), void (Ventana::*preparar)(),
                        void (Ventana::*cargar)())
    {
        auto *ventana = static_cast<Ventana *>(this);
        nombrarPorModo(apertura.nombre, apertura.titulo);
        (ventana->*construir)();
        (ventana->*(alta() ? preparar : cargar))();
        terminarApertura(apertura);
    }
    // A step of a stored document's load, inside one error boundary: its
    // failure is shown and marks the load incomplete (cargaIncompleta).
    // Answers whether it ran whole.
    bool paso(const std::function<void()> &accion);
    // The end of that run alone (focus and size), for a window that opens
    // in its own way.
    void terminarApertura(const AperturaDocumento &apertura);
    // The end of a new document's preparing: `filas` lines of the kind to
    // type in, the totals, Guardar's switch and the current cell's frame.
    void terminarNuevo(int filas, qint16 tipo);
    // The end of a stored document's load: the totals, Guardar shown only
    // when `permitirGuardar` and not a viewer, its switch, the lines of the kind editable
    // while Guardar is enabled (with editableMientrasVisible: while it is
    // shown) and the current cell's frame.
    void terminarCarga(qint16 tipo, bool permitirGuardar, bool editableMientrasVisible = false);

    // A refusal that names a line: the grid takes the focus and the line
    // whose number (column 0) is `item` becomes current at `columna`, in view.
    void irALinea(int item, int columna);

    // ---- the save
    // A refusal of the window's rules: its message (`mensaje`, `icono`), its
    // page (`pagina`, when it names one), then the focus to the widget its
    // `foco` is paired with in `focos` (a kind not listed leaves the focus
    // where it is). With columnaDeLinea given, the grid's kind goes to the
    // refused line (`fila`) at that column:
    //   rechazarDocumento(rechazo, {{FocoCompra::Tipo, Tipo}, {FocoCompra::Rejilla, Fg1}}, 1);
    template<class Rechazo>
    void rechazarDocumento(const Rechazo &rechazo,
                           std::initializer_list<std::pair<decltype(Rechazo::foco), QWidget *>> focos,
                           int columnaDeLinea = -1)
    {
        QWidget *foco = nullptr;
        for (const auto &[tipo, widget] : focos)
            if (tipo == rechazo.foco)
                foco = widget;
        std::optional<int> item;
        if constexpr (requires { rechazo.fila; })
            if (columnaDeLinea >= 0)
                item = int(rechazo.fila);
        int pagina = 0;
        if constexpr (requires { rechazo.pagina; })
            pagina = rechazo.pagina;
        mostrarRechazo(rechazo.mensaje, rechazo.icono, foco, item, columnaDeLinea, pagina);
    }
    // The user's right for this mode ("A" adding, "C" changing) among the
    // document's `permisos`, refused with its message.
    bool validarPermisoDelModo(const QString &permisos) const;
    // The grid's lines checked, then the list window's rights: both run,
    // also when the first refuses.
    bool validarPartidasYLista();
    // The next folio of the series in `serie` (no series: the empty one) of
    // `tabla` into Datos(0); a failure is shown.
    void siguienteFolio(const BaseDatos &base, const QString &tabla, const QString &serie);
    // The message box, the page `pagina` (0 none), then the focus: to line
    // `item` of the grid at `columna` when foco is the grid and an item is
    // given.
    void mostrarRechazo(const QString &mensaje, Icono icono, QWidget *foco, std::optional<int> item = std::nullopt,
                        int columna = 1, int pagina = 0);
    // The save every document window runs on Guardar: `validar` (the
    // window's checks), then `guardar` (the save routine, answering its
    // result) inside one error boundary; then the result's epilogue
    // (terminarGuardado). Answers whether the document was stored.
    // `validar` and `rechazar` may be the window's own members
    // (&FrmX::ValidarX, &FrmX::aplicarRechazo).
    template<class Validar, class Guardado, class Rechazar>
    bool guardarDocumento(Validar &&validar, Guardado &&guardar, Rechazar &&rechazar, QString &claveActual,
                          const QString &columnaLista)
    {
        std::invoke_result_t<Guardado &> resultado{};
        const bool seguir = ConManejoDeErrores([&] {
            if (invocar(validar))
                resultado = guardar();
        });
        return terminarGuardado(seguir, resultado, rechazar, claveActual, columnaLista);
    }
    // guardarDocumento for the documents whose save routines take (base,
    // session, data) to add and (base, session, key, data, the server's
    // today) to change: the window's data (`leer`, e.g. &FrmX::LeerDatos)
    // to the routine of the mode, the key being claveActual.
    template<class Validar, class Leer, class Alta, class Cambio, class Rechazar, class Sesion>
    bool guardarPorModo(Validar &&validar, Leer &&leer, Alta &&guardarAlta, Cambio &&guardarCambio, Rechazar &&rechazar,
                        const BaseDatos &base, const Sesion &sesion, QString &claveActual, const QString &columnaLista)
    {
        return guardarDocumento(
            validar,
            [&] {
                const auto datos = invocar(leer);
                return alta() ? guardarAlta(base, sesion, datos)
                              : guardarCambio(base, sesion, claveActual, datos, hoyDelCambio(base));
            },
            rechazar, claveActual, columnaLista);
    }
    // A save's result (`rechazo`, `guardado`, `folio`, `clave`): a refusal
    // to `rechazar`; a stored document's folio into Datos(0), its key into
    // claveActual (the program's current record), its row read again in the
    // list window (`columnaLista` = key) and the window accepted.
    template<class Resultado, class Rechazar>
    bool terminarGuardado(bool seguir, const Resultado &resultado, Rechazar &&rechazar, QString &claveActual,
                          const QString &columnaLista)
    {
        if (!guardadoAceptado(seguir, resultado, rechazar))
            return false;
        cerrarGuardado(QString::number(resultado.folio), resultado.clave, claveActual, columnaLista);
        return true;
    }
    // The first half of that: false on a failure, a refusal (handed to
    // `rechazar`) or a result not stored.
    template<class Resultado, class Rechazar>
    bool guardadoAceptado(bool seguir, const Resultado &resultado, Rechazar &&rechazar)
    {
        if (!seguir)
            return false;
        if (resultado.rechazo) {
            invocar(rechazar, *resultado.rechazo);
            return false;
        }
        return resultado.guardado;
    }
    // The checks before a save that every window starts with: the grid
    // takes the focus (which ends a cell being edited), the user's right for
    // the mode among `permisos`, then the header's rule `encabezado` (an
    // optional refusal) whose refusal goes to `rechazar`. The lines and the
    // list window are the caller's next step (validarPartidasYLista).
    template<class Encabezado, class Rechazar>
    bool validarEncabezado(const QString &permisos, Encabezado &&encabezado, Rechazar &&rechazar)
    {
        if (!empezarValidacion(permisos))
            return false;
        if (const auto rechazo = encabezado()) {
            invocar(rechazar, *rechazo);
            return false;
        }
        return true;
    }
    // Its first half: the grid's focus and the mode's right.
    bool empezarValidacion(const QString &permisos);
    // The date a change is checked against: the server's today in the edit
    // window, none in the add window.
    QDate hoyDelCambio(const BaseDatos &base) const;
    // A step of the window: a callable, or a member of the window's own class.
    template<class Paso, class... Argumentos>
    decltype(auto) invocar(Paso &&paso, Argumentos &&...argumentos)
    {
        if constexpr (std::is_member_function_pointer_v<std::decay_t<Paso>>)
            return (static_cast<typename ClaseDelMiembro<std::decay_t<Paso>>::Clase *>(this)->*paso)(
                std::forward<Argumentos>(argumentos)...);
        else
            return paso(std::forward<Argumentos>(argumentos)...);
    }
    // The second half: folio into Datos(0), the key kept, the list's row,
    // accept().
    void cerrarGuardado(const QString &folio, const QString &clave, QString &claveActual, const QString &columnaLista);

    // ---- building
    // The window's layout inside a scroll area, so that a screen smaller than
    // the form (1024x768) still reaches Guardar and Salir.
    QVBoxLayout *raizDesplazable();
    // TabStrip1 with one tab a page and the pages (Frame), all in one place
    // of the column as tall as the tallest: changing the tab never moves the
    // grid below. Answers the layout of the pages.
    QGridLayout *crearPaginas(QWidget *padre, QBoxLayout *columna, const QStringList &titulos);
    // A row of a page: its caption, its box and what goes beside it.
    static void colocarEnPagina(QWidget *pagina, int fila, const QString &titulo, QWidget *caja,
                                QWidget *extra = nullptr);
    // A box whose tag has a format digit takes only the keys of a number of
    // its field (CampoDeTag), and a paste that is none is refused.
    QLineEdit *nuevaCaja(int indice, int longitud, const QString &tag = QString());
    CajaMultilinea *nuevaNota(int indice, int longitud, int alto);
    // The read-only box of several lines with the reason a cancelled
    // document gives, hidden until a load shows it.
    CajaMultilinea *nuevaNotaMotivoBaja(int indice, int alto);
    // The name label of a box's record, sunken; ancho 0 leaves its width to
    // the layout.
    QLabel *nuevoNombre(int indice, int ancho = 220);
    // A label of the header in bold (the series, the status, a warehouse).
    QLabel *etiquetaNegrita(const QString &nombre, const QString &texto);
    // The store of a stored document beside its status: its caption and its
    // label ("Tienda"), after a space of espacio; negrita shows the store in
    // bold.
    QLabel *nuevaTienda(QHBoxLayout *estado, int espacio = 12, bool negrita = false);
    // Guardar and Salir (which closes the window), to be placed by the window.
    void crearGuardarYSalir();
    // Guardar and Salir made and laid in row 1 of a grid of buttons, side by
    // side; row 0 is the window's.
    QGridLayout *rejillaGuardarYSalir();
    // The bottom row added to `raiz`: a stretch, the totals' frame
    // (marcoDeTotales) and Guardar over Salir beside it. Answers the row.
    QHBoxLayout *filaDeTotales(QBoxLayout *raiz);
    // The bottom row of one figure added to `raiz`: a stretch, the caption
    // `titulo` (buddy of Total, made here), Total, a space of `espacio`,
    // Guardar and Salir. Answers the row.
    QHBoxLayout *filaDeTotal(QBoxLayout *raiz, const QString &titulo, int espacio);
    // The same of the window's own figure `cifra` (made by nuevoTotal).
    QHBoxLayout *filaDeCifra(QBoxLayout *raiz, const QString &titulo, QLineEdit *cifra, int espacio);
    // A box with its unit after it ("Dias"), the rest of the row empty.
    QHBoxLayout *cajaConUnidad(QWidget *caja, const QString &unidad);
    // The widgets in their tab order.
    static void fijarOrdenTabulacion(const QList<QWidget *> &orden);

    // ---- the header, as a window declares it
    // One place of a header grid: a caption (a plain label of the window with
    // that text) at (fila, columna) and its box, widget or layout at the next
    // column over `columnas`; without a caption the box takes (fila,
    // columna) itself.
    struct CeldaCabecera
    {
        CeldaCabecera(const QString &titulo, QWidget *caja, int fila, int columna, int columnas = 1)
            : titulo(titulo)
            , caja(caja)
            , fila(fila)
            , columna(columna)
            , columnas(columnas)
        {}
        CeldaCabecera(const QString &titulo, QLayout *esquema, int fila, int columna, int columnas = 1)
            : titulo(titulo)
            , esquema(esquema)
            , fila(fila)
            , columna(columna)
            , columnas(columnas)
        {}
        CeldaCabecera(QWidget *caja, int fila, int columna, int columnas = 1)
            : CeldaCabecera(QString(), caja, fila, columna, columnas)
        {}
        CeldaCabecera(QLayout *esquema, int fila, int columna, int columnas = 1)
            : CeldaCabecera(QString(), esquema, fila, columna, columnas)
        {}
        QString titulo;
        QWidget *caja = nullptr;
        QLayout *esquema = nullptr;
        int fila, columna, columnas;
    };
    // The places, in their order, into a grid.
    void colocarCeldas(QGridLayout *g, const QList<CeldaCabecera> &celdas);
    // The header grid added to `raiz`: its places, and the columns that take
    // the spare width (stretch 1). Answers the grid for what the window adds.
    QGridLayout *colocarCabecera(QBoxLayout *raiz, const QList<CeldaCabecera> &celdas,
                                 const QList<int> &columnasElasticas);
    // The read-only box of the reason a cancelled document gives (tooltip
    // "Motivo de Baja"), hidden until a load shows it, in row `fila` of the
    // grid from column 0 over `columnas`.
    QLineEdit *nuevaCajaMotivoBaja(int indice, QGridLayout *g, int fila, int columnas);
    // A stored document's reason ("motivo de baja") into the reason box
    // (nuevaCajaMotivoBaja or nuevaNotaMotivoBaja), shown only when `baja`.
    void mostrarMotivoBaja(const FilaGuardada &fila, bool baja);
    // The folio box 0 (a number, read-only, centred; reached by the mouse
    // only unless folioConTabulador) and the box 1 of the document's account
    // with its lookup (`tag`, e.g. "1,proveedores") and its tooltip; both at
    // most 110 wide.
    void nuevasCajasFolioYCuenta(const QString &tag, const QString &ayuda, bool folioConTabulador = false);
    // A date picker named `nombre` with its calendar, dd/MMM/yyyy with the
    // Spanish month whatever the workstation's locale (or dd/MM/yyyy), its
    // keys to the window (filtrarFecha) unless the window filters them.
    QDateEdit *nuevaFecha(const QString &nombre, bool mesEnLetras = true, bool filtrar = true);
    // F1 in the add window's folio box: the series of `documentos` offered,
    // the chosen series into `serie` and its next folio into the box; the
    // box's own tag stays a plain number for the formatting on leaving it.
    void ayudaDeSerie(QLineEdit *caja, QLabel *serie, const QString &documentos, const BaseDatos &base,
                      const EntornoAyuda &contexto);
    QLineEdit *nuevoTotal(const QString &nombre);
    // A frame of figures, each caption (the buddy of its box) beside its box,
    // porColumna to a column.
    QGroupBox *marcoDeCifras(const QString &nombre, const QList<std::pair<QString, QLineEdit *>> &cifras,
                             int porColumna = 3);
    // The caption of a box of a frame of figures.
    static QLabel *etiquetaDeCifra(QGroupBox *marco, QWidget *caja);
    // Importe, Descuento, SubTotal, Iva and Total in their frame ("Frame2").
    QGroupBox *marcoDeTotales();
    // The figures of Importe, Descuento, SubTotal, Iva and Total into a
    // document's values of those names.
    template<class Datos>
    void leerTotales(Datos &d) const
    {
        d.Importe = valorDeCaja(Importe);
        d.Descuento = valorDeCaja(Descuento);
        d.SubTotal = valorDeCaja(SubTotal);
        d.Iva = valorDeCaja(Iva);
        d.Total = valorDeCaja(Total);
    }
    // The number a box shows.
    static double valorDeCaja(const QLineEdit *caja);
    // The figures into Importe, Descuento, SubTotal, Iva and Total, with two
    // decimals and thousands.
    void mostrarTotales(double importe, double descuento, double subtotal, double iva, double total);
    // The same of the sums of a document's lines (importe, descuento,
    // subtotal, iva, total).
    template<class Sumas>
    void mostrarTotales(const Sumas &s)
    {
        mostrarTotales(s.importe, s.descuento, s.subtotal, s.iva, s.total);
    }
    // Frame1 holding the detail grid of the kind, wired to the window.
    QGroupBox *marcoDeRejilla(qint16 tipo, bool disenoCambios, int columnaDescripcion = 2,
                              bool lineasInteriores = false);
    // The grid's frame of the kind (its edit design in the edit window) with
    // its keys (fijarTeclasPartidas), added to `raiz` over the spare height.
    QGroupBox *colocarPartidas(QBoxLayout *raiz, qint16 tipo, int primeraColumnaBorrable, bool insertarSoloEnCodigo,
                               int columnaDescripcion = 2);
    // The keys of the buttons (Esc back to the grid), of the lists and of the
    // date reach the window.
    void filtrarBotones(const QList<QPushButton *> &botones);
    void filtrarLista(QWidget *lista);
    void filtrarFecha(QWidget *fecha);
    // A widget keeps its place in the layout while hidden: showing it never
    // moves the rest.
    static void conservarLugarOculto(QWidget *w);

    // ---- the grid
    // Where a detail grid keeps the figures every line has.
    struct ColumnasCifras
    {
        int cantidad = 4, precio = 5, dcto = 7, impuesto = 10;
    };
    // The lines with a code, in grid order, each with the fields every detail
    // grid shares (item, code, description, unit, quantity in column 4,
    // price 5, discount 7, tax rate 10) and what `resto` reads of its own.
    template<class Partida, class Resto>
    QList<Partida> leerPartidas(Resto &&resto) const
    {
        return leerPartidas<Partida>(ColumnasCifras{}, std::forward<Resto>(resto));
    }
    // The same with the figures at the grid's own columns.
    template<class Partida, class Resto>
    QList<Partida> leerPartidas(const ColumnasCifras &cifras, Resto &&resto) const
    {
        return leerPartidasSinCifras<Partida>([&](int f, Partida &p) {
            p.Cantidad = valorCelda(f, cifras.cantidad);
            p.Precio = valorCelda(f, cifras.precio);
            p.Dcto = valorCelda(f, cifras.dcto);
            p.Impuesto = valorCelda(f, cifras.impuesto);
            resto(f, p);
        });
    }
    // The lines with a code, in grid order, with the item, code, description
    // and unit of columns 0 to 3 and what `resto` reads of the rest: a grid
    // whose figures are its own (stock, entries and exits).
    template<class Partida, class Resto>
    QList<Partida> leerPartidasSinCifras(Resto &&resto) const
    {
        QList<Partida> partidas;
        for (int f : filasConCodigo()) {
            Partida p;
            p.Item = int(valorCelda(f, 0));
            p.Codigo = textoCelda(f, 1);
            p.Descripcion = textoCelda(f, 2);
            p.Unidad = textoCelda(f, 3);
            resto(f, p);
            partidas << p;
        }
        return partidas;
    }
    // The stored lines `sql` answers for the bound key into the grid, a row
    // each after the fixed one, their columns by `columnas` and what `resto`
    // adds to a row; then the code last searched in the lookups is sought.
    // vaciarAntes: the grid keeps only its fixed row before the lines, and
    // one line to type in when there is none; without it a grid without
    // stored lines stays as it was. Answers the count of lines.
    int cargarPartidas(const BaseDatos &base, const QString &sql, const QString &clave,
                       const QList<ColumnaPartida> &columnas, bool vaciarAntes,
                       const std::function<void(int fila, const FilaGuardada &)> &resto = {});
    // The stored header `sql` answers for the bound key: its series into
    // `serie`, its folio into Datos(0) and its account (the column `cuenta`)
    // into Datos(1), then the rest to `resto`. Nothing when there is none; a
    // failure is shown.
    void leerCabeceraGuardada(const BaseDatos &base, const QString &sql, const QString &clave, QLabel *serie,
                              const char *cuenta, const std::function<void(const FilaGuardada &)> &resto);
    QList<int> filasConCodigo() const;
    // A cell's text cleaned, and its number.
    QString textoCelda(int fila, int columna) const;
    double valorCelda(int fila, int columna) const;
    bool rejillaEditable() const;
    // The products lookup for the current line: the code chosen goes to
    // `asignar` with the line, then the cursor to its description. Nothing
    // on a fixed row, a closed lookup or a grid that may not change; a
    // failure is shown.
    void elegirProductoDeLinea(const BaseDatos &base, const EntornoAyuda &contexto,
                               const std::function<void(const QString &codigo, int fila)> &asignar);
    // A paste into the lines while `puede` and the grid may change: the
    // clipboard's lines from the current one down, the count handed to
    // `tratar` (the window's lookups of the pasted codes), a failure shown;
    // then the totals.
    void pegarEnPartidas(bool puede, const QString &texto, const std::function<void(int lineas)> &tratar);
    // F1 in the grid's code column opens the products lookup
    // (buscarProductoDelMenu); elsewhere in the grid it does nothing.
    void productosConF1() { m_productosConF1 = true; }
    // `tratar` with the grid's current line (a failure shown); nothing on a
    // fixed row.
    void enLineaActual(const std::function<void(int fila)> &tratar);
    // The products lookup from the code of line `fila`: the code chosen, none
    // when the lookup was closed or the grid may not change.
    std::optional<QString> productoDeAyuda(int fila, const BaseDatos &base, const EntornoAyuda &contexto);
    // The same from the lookup `tipo` (the products of the warehouses...).
    std::optional<QString> productoDeAyuda(int fila, const BaseDatos &base, const EntornoAyuda &contexto,
                                           TipoAyuda tipo);
    // That for the grid's current line, inside one error boundary (a
    // failure shown): the code chosen; none on a fixed row, a closed lookup,
    // an empty code or a grid that may not change.
    std::optional<QString> productoDeLineaActual(const BaseDatos &base, const EntornoAyuda &contexto, TipoAyuda tipo);
    // "Aplicar descuento %" asked (0 offered) and the answer handed to the
    // window's rule over its lines, `aplicar`; the totals when it changed
    // them, then the grid takes the focus.
    void descuentoDePartidas(const std::function<bool(Rejilla &, const QString &respuesta)> &aplicar);
    // A document of the customer in Datos(1) brought into the lines: the
    // lookup `tipo` of that customer's documents, the cursor to the code of
    // the current line and the chosen row handed to `importar`, inside one
    // error boundary. Without a customer the message `sinCliente` and the
    // grid's focus, and false.
    bool importarDelCliente(Entorno &e, TipoAyuda tipo, const QString &sinCliente,
                            const std::function<void(const Ayuda &elegido)> &importar);
    // The program's lookup `tipo` with `argumentos`, opened over this window
    // on the program's state (`e`): the lookup when the user chose a row,
    // null when it was closed. A failed read throws.
    Ayuda *elegirEnAyuda(Entorno &e, TipoAyuda tipo, const ArgumentosAyuda &argumentos);
    virtual void siguienteCelda();
    // The column Enter goes to on the next line (after finDeRenglon).
    virtual int columnaDeInicio() const { return 1; }
    virtual void sumarSeleccion();
    void colocarBotonDescripcion();
    // The cell editor's length for a column.
    virtual int longitudEdicion(int columna) const = 0;
    // Enter in this column goes to the first column of the next line.
    virtual bool finDeRenglon(int columna) const;
    // The "..." button of the description cell: the description of the
    // current line in a larger box.
    virtual void editarDescripcionPartida();
    // "Productos" of the menu.
    virtual void buscarProductoDelMenu() = 0;
    // The lines' kind and the first column Delete empties (Delete in the
    // code column takes the line out); Insert only in the code column.
    void fijarTeclasPartidas(qint16 tipo, int primeraColumnaBorrable, bool insertarSoloEnCodigo);

    // ---- the header boxes
    // The leave step's start for box `indice` of Datos: its cleaning, format
    // and lookup with the records of `enlace`. Answers the box, none for an
    // index without a box of Datos.
    QLineEdit *desenfocarCaja(int indice, const EnlaceCajas &enlace);
    // The same for several boxes, in their order (a load's formats and names).
    void desenfocarCajas(const QList<int> &indices, const EnlaceCajas &enlace);
    // F1 in a box of the folio and account pair: the add window's folio box
    // offers the series (ayudaDeSerie), the account box (1) its lookup of
    // `documentos` with the name into `nombre`; other boxes nothing.
    void ayudaDeFolioYCuenta(int indice, QLabel *serie, QLabel *nombre, const QString &documentos,
                             const BaseDatos &base, const EntornoAyuda &contexto);
    // The keys of a box (Esc, Enter, Up, Down, F1, F8): a window with
    // its own keys answers them and leaves the rest to this.
    virtual bool teclaEnCaja(int indice, QKeyEvent &tecla);
    // A double click in a box; true when it is used up.
    virtual bool dobleClicEnCaja(int indice);
    // A box's text was set by fijarDatos.
    virtual void datosFijados(int indice);
    // Guardar follows every change of a box's text, the program's own
    // included, rather than only what is typed.
    void guardarConCadaCambio() { m_guardarConCadaCambio = true; }
    // The keys of the boxes of several lines stay with them.
    void notasSinTeclas() { m_teclasEnNotas = false; }
    void fijarAnchoCifras(int ancho) { m_anchoCifras = ancho; }
    // F2 on a box of several lines: its whole text in a larger box.
    void pedirDescripcionCaja(int indice);

    // ---- the list window that opened this one
    // The user may add (or change) there; true without a list.
    bool verificarSeguridadDeLista();
    // The saved document's row is read again (or added) there.
    void actualizarFilaDeLista(const QString &columna, const QString &clave);

    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

    EntornoDocumento m_entorno;
    QToolButton *m_botonDescripcion = nullptr;

private:
    int indiceDe(QObject *objeto) const;

    Modo m_modo;
    bool m_soloLectura;
    QMap<int, QLineEdit *> m_datos;
    QMap<int, CajaMultilinea *> m_notas;
    QMap<int, QLabel *> m_nombres;
    QList<QObject *> m_botones;
    QList<QObject *> m_listas;
    QWidget *m_fecha = nullptr;
    int m_columnaDescripcion = 2;
    int m_anchoCifras = 85;
    qint16 m_tipoPartidas = 0;
    int m_primeraColumnaBorrable = 4;
    bool m_insertarSoloEnCodigo = false;
    bool m_guardarConCadaCambio = false;
    bool m_teclasEnNotas = true;
    bool m_productosConF1 = false;
    int m_indiceMotivo = -1;
    bool m_cargaIncompleta = false;
};

// A document window in one mode, by the name the program's window table and
// the list windows use (FrmComprasA, FrmComprasC): the window's further
// arguments follow the parent.
template<class Ventana, VentanaDocumento::Modo M>
class DocumentoEnModo : public Ventana
{
public:
    template<class... Mas>
    explicit DocumentoEnModo(QWidget *padre = nullptr, Mas... mas)
        : Ventana(M, padre, mas...)
    {}
};

// The window active now, the parent of a document opened from anywhere.
QWidget *VentanaActiva();

// A stored document shown without Guardar: its key into the program's
// current record, then the edit window (whose second argument is its
// read-only switch) shown modally.
template<class Ventana>
void AbrirDocumentoSoloLectura(QString &claveActual, const QString &clave)
{
    claveActual = clave;
    Ventana ventana(VentanaActiva(), true);
    ventana.exec();
}
