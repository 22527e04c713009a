#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

#include "teclaslista.h"

#include <functional>
#include <memory>
#include <span>
#include <utility>

class QAction;
class QFrame;
class QToolBar;
class PanelMovimientosLista;
class Rejilla;
struct CargaLista;
struct RegistroActual;

// What a list window's data control holds: the statement its grid shows and
// the order the rows were opened in. The rows and their fields are the bound
// grid's (Fg1): Rejilla::campos(), Rejilla::filasContadas().
struct ControlDatos
{
    QString RecordSource; // the statement the grid runs
    QString Sort;         // the order of the opened rows ("[campo] Asc"), empty: the statement's own
    // The number of rows the opened statement gives (capped as the load capped
    // it); -1 until it is known.
    qint64 RecordCount = -1;
};

// The base of every catalog and document list window: a child window of the
// main window's frame whose caption names its list in `tablas`. It holds the
// controls the list operations find by name (Fg1, Adodc1, Toolbar1, CoolBar1,
// Frame1), loads its list when it opens, and handles the keys every list
// handles: F5 reloads, Ctrl+Space sorts by the current column, F4 searches,
// Ctrl+B opens the column filter, Ctrl+F9 the list designer. A column width
// dragged by the user and the selection's sum go through the list operations.
//
// A concrete list (FrmBancos, FrmFacturas...) gives the caption, the working
// year flag and its toolbar buttons (added to Toolbar1 before the first load,
// separators counted: button n is Toolbar1->actions()[n - 1]); the last button
// closes the window.
class VentanaLista : public QWidget
{
    Q_OBJECT
public:
    // `caption` names the list; `periodo` true limits an unfiltered list to the
    // working year (the document lists).
    VentanaLista(const QString &caption, bool periodo, QWidget *padre = nullptr);
    ~VentanaLista() override;

    QFrame *CoolBar1;
    QToolBar *Toolbar1;
    QFrame *Frame1;
    Rejilla *Fg1;
    ControlDatos Adodc1;
    // The two columns the list's query must keep, which the list designer
    // checks: the key (a text) and the period (a whole number) of a document
    // list; empty for the catalogs. The concrete list sets them.
    QString Requerido1;
    QString Requerido2;
    // The rows the list's statement counts, as text; "Error" when counting it
    // failed; empty until the count arrives.
    QString Tag;

    bool Periodo() const { return m_periodo; }

    // The frame, the grid and the cool bar follow the window's size (the
    // resize handler fits them); these say what size suits it.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The toolbar button at a position (1 first, separators and gaps
    // counted), or null past the last; whether it is there and enabled; and
    // whether the grid holds a data row, the guards of every list operation.
    QAction *boton(int posicion) const;
    bool habilitado(int posicion) const;
    bool tieneFilaDeDatos() const;

    // The load handler: CargarLista on itself with its working-year flag and
    // no condition, then the colours the list paints on the rows read
    // (colorearAlCargar). RecargarForma runs it again.
    virtual void Form_Load();

    // The search of F4 (and the window's other searches); the base does nothing.
    virtual void Buscar() {}

    // The column filter (Ctrl+B) over this list, modally.
    void MostrarFiltro();

    // ---- what every document list does alike (a list may hide any of them)

    // "Altas" and "Cambios" of a document list whose add and edit windows
    // open as they stand (VentanasDocumento; nothing without them): the add
    // window when button 1 is there and enabled; the edit window on the
    // current row (button 3 there and enabled, a data row) after keeping the
    // row's key (claveDocumento) in the session's current record.
    void AbrirAltas();
    void AbrirCambios();
    // Closes the list: its sub-window of the main window's frame, or itself.
    void CerrarLista();
    // Bajas and Borrar of the current row's record.
    void DarDeBaja();
    void BorrarRegistro();
    // Button 5 "Copiar": the selected rows to the clipboard (guarded as operacionPermitida(5)).
    void CopiarSeleccion();
    // The guard of an operation on the current row: button `posicion` there and
    // enabled, a data row, and the list's password line `posicion` passed.
    bool operacionPermitida(int posicion);
    // Whether a key is one the document lists share (fijarTeclas).
    static bool esTeclaDeDocumentos(int clave, Qt::KeyboardModifiers modificadores);

Q_SIGNALS:
    // The list's row count arrived (Tag holds it) after a load.
    void filasContadas();

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    bool event(QEvent *evento) override;

    // Runs the list keys, whether typed on the window or on its grid; false
    // for any other key. A concrete list handles its own keys first and hands
    // the rest on.
    virtual bool teclaLista(int clave, Qt::KeyboardModifiers modificadores);
    // The list designer (Ctrl+F9) over this list, modally.
    void AbrirFormato();

    // Runs the row of `tabla` for the key on this list (a null operation is
    // the base's own key); false when the table has no row for it.
    template<typename Ventana, std::size_t N>
    bool teclaDeTabla(const TeclaLista<Ventana> (&tabla)[N], int clave, Qt::KeyboardModifiers modificadores)
    {
        return ejecutarTecla(BuscarTeclaLista(tabla, clave, modificadores), clave);
    }
    // The same for a row the list found itself (null: not the list's key).
    template<typename Ventana>
    bool ejecutarTecla(const TeclaLista<Ventana> *fila, int clave)
    {
        if (!fila)
            return false;
        if (fila->operacion)
            fila->operacion(static_cast<Ventana &>(*this));
        else
            teclaDeLaBase(clave);
        return true;
    }
    // The list base's own handling of a key of a list's table (F5, F8,
    // Ctrl+B, Ctrl+F9, Ctrl+Space), whatever modifiers the table allowed.
    void teclaDeLaBase(int clave);

    // Opens the window registered as `ventana` when button `posicion` is there and enabled.
    void abrirDesdeBoton(int posicion, const QString &ventana);
    // Opens the window `ventana` on the current row (button `posicion` there and
    // enabled, a data row), after keeping its key `clave()` in `registro`;
    // false when the guard kept it shut.
    bool abrirConFila(int posicion, const QString &ventana, QString &registro, const std::function<QString()> &clave);

    // "Ver": the layout registered as `nombre` (manejadores().reportes) for the
    // document `clave`; false when it could not be shown (failures are shown).
    bool verReporte(const QString &nombre, const QString &clave);
    // "Diseño": the designed format of document kind `documento` for `clave`;
    // when nothing was printed (a missing printer of formats is said) the
    // grid takes the focus back.
    bool imprimirFormato(int documento, const QString &clave);
    // "Ver" in mode `modo` for the document `clave`: mode 1 the layout
    // `reporte` (verReporte), any other the designed format of document kind
    // `documento` (imprimirFormato).
    void verEnModo(int modo, const QString &reporte, int documento, const QString &clave);

    // Toolbar buttons as AgregarBotonLista and MenuBotonLista (barralista.h) build them.
    QAction *agregarBoton(const QString &texto, const QString &ayuda, std::function<void()> operacion);
    void menuBoton(QAction *boton, const QList<std::pair<QString, std::function<void()>>> &entradas);
    // A double click and the row menu's edit run `cambios`; the row menu's add
    // runs `altas` and its cancel `bajas` (empty: DarDeBaja). The current row
    // gets the dark-blue frame (MarcarFilaLista). The three are also what
    // Insert, Enter and Delete run among the document keys.
    void conectarFilas(const std::function<void()> &altas, const std::function<void()> &cambios,
                       const std::function<void()> &bajas = {});

    // ---- the pieces every document list builds alike

    // A document list's window name and the two columns its query keeps: its
    // key column `clave` (Requerido1) and the period (Requerido2).
    void fijarDocumento(const QString &nombre, const QString &clave);
    // The current row's key: its text under the key column (Requerido1).
    QString claveDocumento();
    // The start of a document list: toolbar positions 1 "Altas" (hint
    // `ayudaAltas`) running `altas`, 2 "Bajas" with "Borrar" (hint
    // `ayudaBajas`, running `bajas` or else DarDeBaja), 3 "Cambios" running
    // `cambios`, 4 a blank gap or a separator, 5 "Copiar"; then the rows
    // connected as conectarFilas does. Answers button 1, for a list that
    // gives it a drop-down.
    enum class Cuarta { Separador, Hueco };
    QAction *iniciarDocumentos(const std::function<void()> &altas, const std::function<void()> &cambios, Cuarta cuarta,
                               const QString &ayudaAltas = QStringLiteral("Insert"),
                               const QString &ayudaBajas = QStringLiteral("Supr, Ctrl-Supr"),
                               const std::function<void()> &bajas = {});
    // The windows AbrirAltas and AbrirCambios open, the field of the
    // session's current record that hands the edit window its document, and
    // how the current row's key is read (empty: claveDocumento).
    struct VentanasDocumento
    {
        QString altas, cambios;
        QString RegistroActual::*registro;
        std::function<QString()> clave = {};
    };
    // The same start with AbrirAltas and AbrirCambios opening `ventanas`.
    QAction *iniciarDocumentos(const VentanasDocumento &ventanas, Cuarta cuarta,
                               const QString &ayudaAltas = QStringLiteral("Insert"));
    // What the list paints after each load: the colours of its rows by what
    // they hold; with `alOrdenar`, again once Ctrl+Space has sorted the rows.
    void colorearAlCargar(std::function<void()> colorear, bool alOrdenar = false)
    {
        m_colorear = std::move(colorear);
        m_colorearAlOrdenar = alOrdenar;
    }
    // A button running `operacion` whose one drop-down item `elemento` runs
    // `operacionElemento` ("Ver" with "Diseño", "Código" with "Descripción").
    QAction *agregarDesplegable(const QString &texto, const QString &ayuda, std::function<void()> operacion,
                                const QString &elemento, std::function<void()> operacionElemento);
    // "Ver" (hint `ayuda`) showing the document in mode 1 (`ver(1)`, the
    // built-in layout), with its item "Diseño" in mode 2 (the designed format).
    QAction *agregarVer(const QString &ayuda, std::function<void(int modo)> ver);
    // "Código" (hint "F6, F7") running the search by the lines' code, with
    // its item "Descripción" the search by their description.
    void agregarCodigoYDescripcion(std::function<void()> codigo, std::function<void()> descripcion);
    // "Pdf" (hint `ayuda`) running `pdf` with no watermark, its drop-down
    // "Pdf &Normal", "Pdf &Copia", "Pdf &Original", a line and "Pdf &Abrir"
    // (the watermark "*": open only).
    QAction *agregarPdf(const QString &ayuda, std::function<void(const QString &marca)> pdf);
    // The end of the toolbar: a separator, the button that closes the list
    // (`texto`, hint "Esc") and, with `separadorFinal`, one more separator.
    void agregarCerrar(bool separadorFinal, const QString &texto = QStringLiteral("Cerrar"));

    // The keys of a document list: the searches and print-outs of
    // `busquedas` and the rows of `tabla` (those that `admite`, when given,
    // lets this list have), then the rows every document list shares: Esc
    // closes, Insert, Enter and Delete run what conectarFilas was given
    // (Ctrl+Delete deletes), Ctrl+C copies, Ctrl+Space sorts, and F5, F8,
    // Ctrl+F9 and Ctrl+B are the base's own. While the list is active these
    // keys are its own, ahead of the main menu's shortcuts on the same keys.
    template<typename Ventana, std::size_t N>
    void fijarTeclas(const BusquedasLista<Ventana> &busquedas, const TeclaLista<Ventana> (&tabla)[N],
                     bool (*admite)(const Ventana &, int clave) = nullptr)
    {
        fijarTeclas(busquedas, std::span<const TeclaLista<Ventana>>(tabla), admite);
    }
    template<typename Ventana>
    void fijarTeclas(const BusquedasLista<Ventana> &busquedas, std::span<const TeclaLista<Ventana>> tabla = {},
                     bool (*admite)(const Ventana &, int clave) = nullptr)
    {
        m_teclas = [this, &busquedas, tabla, admite](int clave, Qt::KeyboardModifiers modificadores, bool ejecutar) {
            auto &ventana = static_cast<Ventana &>(*this);
            if (admite && !admite(ventana, clave))
                return false;
            if (busquedas.tecla(clave, modificadores, ejecutar ? &ventana : nullptr))
                return true;
            const TeclaLista<Ventana> *fila = BuscarTeclaLista(tabla, clave, modificadores);
            return ejecutar ? ejecutarTecla(fila, clave) : fila != nullptr;
        };
    }

    // The floating movements panel `panel` of the list (Frame2 of the invoice
    // and purchase lists): while it shows it follows the document `clave()`
    // of the current row, and when dragged it is dropped on the grid.
    void seguirConPanel(PanelMovimientosLista *panel, std::function<QString()> clave);

    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    friend struct CargaLista;

    // The keys every document list shares, after its own table; null when
    // this list has none of them.
    static const TeclaLista<VentanaLista> *teclaDeDocumentos(int clave, Qt::KeyboardModifiers modificadores);
    // Whether the list has the key (its table, then the shared rows), running
    // it when `ejecutar`.
    bool teclaDeDocumento(int clave, Qt::KeyboardModifiers modificadores, bool ejecutar);
    // The keys a list without a table of its own handles (the catalogs).
    bool teclaDeCatalogo(int clave, Qt::KeyboardModifiers modificadores);

    std::function<bool(int, Qt::KeyboardModifiers, bool)> m_teclas;
    std::function<void()> m_altas, m_cambios, m_bajas, m_colorear;
    VentanasDocumento m_ventanas{QString(), QString(), nullptr, {}};
    PanelMovimientosLista *m_panel = nullptr;
    bool m_colorearAlOrdenar = false;

    bool m_periodo;
    bool m_cargada = false;
    // What the loads keep between them: the buttons' designed states, the
    // definition of the latest load and its row count under way.
    std::unique_ptr<CargaLista> m_carga;
};

// The dark-blue frame of a list's current row: off the old row, on the new.
void MarcarFilaLista(Rejilla &grid, int anterior, int nueva);

// Shows the window registered as `nombre` modally with `padre` as its parent
// and returns once it has closed; a name with no window yet says so
// ("Disponible próximamente"). Failures are shown.
void AbrirVentanaModal(const QString &nombre, QWidget *padre);

// A one-off condition on one column of the list: "where t.[columna] operador ?"
// with the value bound, never written into the statement. The column must be
// a field name (letters, digits, blanks and "_"), the operator one of "=",
// "<>", "<", ">", "<=", ">=" and "like"; anything else is refused with
// ErrorVeltrano.
struct CondicionLista
{
    QString columna;
    QString operador = QStringLiteral("=");
    QVariant valor;
};
// The condition's text ("where t.[columna] = ?") after checking it.
QString TextoCondicion(const CondicionLista &condicion);

// ---- loading and layout

// The most rows a list opens: the first ones of its statement. The row counter
// still shows how many the statement gives in all. A variable so that a test
// can lower it.
extern int LimiteFilasLista;
// The rows a list opens when its statement could not be counted: the plain
// query, without year, filter or condition.
inline constexpr int kFilasListaSinCuenta = 32767;

// Loads the list window's grid from the logged user's definition of the list
// (the window's caption). `periodo` limits the unfiltered list to the working
// year of status-bar panel 5; `donde` chooses the statement: empty, the saved
// one; "*", the plain query after removing the saved filter; otherwise a
// condition beginning with "where " appended to the plain query for this load
// only. The first rows show at once; the rows are counted afterwards, apart,
// and when the count arrives it is in Tag and filasContadas() is emitted.
//
// A statement that the database refuses because the user's definition no
// longer fits it (a saved filter or sort naming a field that is gone, for
// instance) discards the user's row of the list, which the next load rebuilds
// from the default row keeping its rights and passwords, and shows the plain
// query (at most kFilasListaSinCuenta rows, Tag "Error"). Any other failure
// is shown, and the grid keeps what it had.
void CargarLista(VentanaLista &forma, bool periodo, const QString &donde);
// The same for a one-off search (the plain query restricted by `condicion`).
void CargarLista(VentanaLista &forma, bool periodo, const CondicionLista &condicion);
// The same for a search whose condition is the caller's own fixed text (a
// sub-query over other tables, "where t.[campo] in (select ...)"), with the
// typed values bound in order to its "?" marks, never written into it.
void CargarLista(VentanaLista &forma, bool periodo, const QString &donde, const QVariantList &valores);
// Runs the window's load handler again (F5, after a filter is saved, after
// the designer changed the query).
void RecargarForma(VentanaLista &forma);
// Sorts the loaded rows by the field of the current column: ascending, or the
// other way round when the same field (of any list) was the last one sorted.
void OrdenarLista(VentanaLista &forma);
// The statement a list runs for `elegida` (the saved statement, or the plain
// query `sentencia` with a search condition): with `periodo`, an unfiltered
// list (`elegida` empty or the plain query itself) gets the working year of
// status-bar panel 5 as a condition on its field `periodo`; any other
// statement is left as it is. The row limit is put on by the load.
QString SentenciaLista(const QString &sentencia, const QString &elegida, bool periodo);
// The look of a loaded list: fixed rows (trade name, title, captions), row
// heights, lines, selection and the alternate row colour.
void AplicarAspecto(VentanaLista &forma, int extender, int renglon, int altura);
// Each field's caption, alignments, width, format and visibility from its line
// of the column text; a filtered column's caption shows in red.
void AplicarColumnas(VentanaLista &forma, const QString &cadena);
// Fits the frame, the grid and the cool bar to the window.
void AjustarLista(VentanaLista &forma);
// Re-reads the definition and applies toolbar rights, look and columns to the
// loaded rows without running the statement again.
void AplicarDefinicion(VentanaLista &forma);

// ---- operations

// The per-operation password rule of line `operacion` of the list's
// `Seguridad`: asks for the user's and/or the manager's password as the line
// demands; answers whether the operation may go on.
bool VerificarSeguridad(VentanaLista &forma, int operacion);
// Stores the width of a column the user resized in the user's definition.
void GuardarAnchoColumna(VentanaLista &forma, int columna);
// Stores a column's alignment (1 left, 4 centre, 7 right) in the user's
// definition; on true the caller applies it to the grid.
bool GuardarAlineacionColumna(VentanaLista &forma, int columna, int alineacion, bool aplicar);
// Rewrite the width or the alignment items of field `campo`'s line of a
// column text; false when the text has no complete line for the field.
bool CambiarAnchoCadena(QString &cadena, const QString &campo, int ancho);
bool CambiarAlineacionCadena(QString &cadena, const QString &campo, int alineacion, bool aplicar);
// Panel 3: the row count of the list; panel 4 through SumarSeleccion.
void MostrarFilas(VentanaLista &forma);
// Panel 4: the count and the sum of the first column of the selection.
void SumarSeleccion(VentanaLista &forma);
// The same for any grid, such as a document window's (empty below two rows).
void SumarSeleccionRejilla(const Rejilla &grid);

// What a list's right-click menu starts besides taking rows out of the grid
// and the filter: the list's own add, delete and edit windows and its copy.
struct OperacionesMenuLista
{
    std::function<void()> altas, bajas, cambios, copiar;
};

// A right click on the list's grid opens the row menu there, over the cell
// under the mouse, and runs the chosen operations in the menu's order.
void ActivarMenuContextualLista(VentanaLista &forma, OperacionesMenuLista operaciones);
// The text a re-read value takes in its list column of `formato`: a date
// in the column's form, any other value as it reads.
QString TextoDeFila(const QVariant &valor, const QString &formato);
// Re-reads one saved record through the list's own query restricted by
// `donde` (the key column equal to the saved key) and writes it into row
// `fila` (0: the current row), or into a new last row when `nuevo`.
void ActualizarFila(VentanaLista &forma, const CondicionLista &donde, bool nuevo, int fila = 0);
// A row was added to the grid for a record just saved: the opened rows and
// the statement's count (Tag) take it in.
void ContarFilaAgregada(VentanaLista &forma);
// The text of row `fila` (0: the current row) under the field `campo` (any
// letter case); a null QVariant when the list has no such field.
QVariant ValorColumna(VentanaLista &forma, const QString &campo, int fila = 0);
// The grid column of field `campo` (any letter case); 0 when there is none.
int IndiceColumna(VentanaLista &forma, const QString &campo);
