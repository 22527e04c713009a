#pragma once

#include "modelorejilla.h"
#include "twips.h"

#include "platform/error.h"

#include <QColor>
#include <QHash>
#include <QPoint>
#include <QSet>
#include <QTableView>

#include <memory>
#include <optional>
#include <vector>

class EncabezadoColumnas;
class EncabezadoFilas;
class DelegadoRejilla;
class CuentaRejilla;

// Alignment codes of a cell or column: the horizontal position (left, centre,
// right) times three plus the vertical one (top, centre, bottom); 9 puts
// numbers right and anything else left, both vertically centred.
namespace AlineacionRejilla {
constexpr int IzquierdaArriba = 0, Izquierda = 1, IzquierdaAbajo = 2;
constexpr int CentroArriba = 3, Centro = 4, CentroAbajo = 5;
constexpr int DerechaArriba = 6, Derecha = 7, DerechaAbajo = 8;
constexpr int General = 9;
} // namespace AlineacionRejilla

// The rectangle of a selection, its corners in order.
struct SeleccionRejilla
{
    int fila1 = -1, columna1 = -1, fila2 = -1, columna2 = -1;
};

// The grid of every list, lookup, report and detail window: rows and columns
// with fixed rows at the top (the captions; several of them in lists, where
// the first ones merge into titles) and an optional fixed column at the left
// (the row numbers of a detail grid). Every cell is addressed in grid
// coordinates, the fixed ones included, and holds a text and its own look.
//
// Unbound, the grid holds the texts written into it. Bound (enlazar), it shows
// the rows of a statement: data column c shows field c - columnasFijas, the
// last fixed row shows the field names, and rows are read lazily as the user
// scrolls towards them, so a list of a million rows opens at once; filas()
// counts the rows read so far and filasContadas() the rows of the statement.
// Bound to rows already read instead (a report's print rows), it shows them
// the same way without a statement of its own.
// Texts written over a bound cell stay on that cell.
//
// Operations that take a row or column outside the grid throw ErrorVeltrano.
class Rejilla : public QTableView
{
    Q_OBJECT

public:
    explicit Rejilla(QWidget *padre = nullptr);
    ~Rejilla() override;

    // ---- shape
    int filas() const;
    void fijarFilas(int n);
    int columnas() const;
    void fijarColumnas(int n);
    int filasFijas() const;
    void fijarFilasFijas(int n);
    int columnasFijas() const;
    void fijarColumnasFijas(int n); // 0 or 1

    // A whole layout of look and columns told the view once: the changes of
    // cells between the two calls go as one range, the headers and columns are
    // laid out once at the end. Nested calls wait for the outermost.
    void iniciarCambios();
    void terminarCambios();
    class CambiosAgrupados
    {
    public:
        explicit CambiosAgrupados(Rejilla &rejilla)
            : m_rejilla(rejilla)
        {
            m_rejilla.iniciarCambios();
        }
        ~CambiosAgrupados() { m_rejilla.terminarCambios(); }
        CambiosAgrupados(const CambiosAgrupados &) = delete;
        CambiosAgrupados &operator=(const CambiosAgrupados &) = delete;

    private:
        Rejilla &m_rejilla;
    };

    // ---- text
    QString texto(int fila, int columna) const;
    void fijarTexto(int fila, int columna, const QString &texto);
    // The same text written into every cell of a range.
    void fijarTexto(int fila1, int columna1, int fila2, int columna2, const QString &texto);
    // The text as the cell shows it: with the column's format.
    QString textoMostrado(int fila, int columna) const;
    // The text of a range: a tab between the cells of a row, a CR between rows.
    QString textoRango(int fila1, int columna1, int fila2, int columna2) const;
    // Appends a row (or inserts it at `posicion`) with the tab-separated texts
    // from column 0 on; answers the new row.
    int agregarFila(const QString &textos = QString(), int posicion = -1);
    void quitarFila(int fila);
    void quitarFilas(int desde, int hasta);
    // Empties texts and/or looks of every cell (the read values of a bound
    // grid stay).
    void limpiar(bool textos = true, bool aspectos = true);
    // The next row from `desde` on whose text in `columna` equals `buscado`
    // (or, with completo false, starts with it); -1 when none. A bound grid
    // reads on while it searches.
    int buscarFila(const QString &buscado, int desde, int columna, bool mayusculas = true, bool completo = true);

    // ---- look of cells; the range forms cover fila1..fila2 x columna1..columna2
    QColor colorFondo(int fila, int columna) const;
    void fijarColorFondo(int fila, int columna, const QColor &color);
    void fijarColorFondo(int fila1, int columna1, int fila2, int columna2, const QColor &color);
    QColor colorTexto(int fila, int columna) const;
    void fijarColorTexto(int fila, int columna, const QColor &color);
    void fijarColorTexto(int fila1, int columna1, int fila2, int columna2, const QColor &color);
    // The range's text colour only where the colour a cell shows differs: a
    // cell already showing it keeps what it has (its own colour or the
    // grid's), and the views hear of the range once, only when a cell changed.
    void cambiarColorTexto(int fila1, int columna1, int fila2, int columna2, const QColor &color);
    QFont fuente(int fila, int columna) const;
    void fijarFuente(int fila1, int columna1, int fila2, int columna2, const QFont &fuente);
    // A font by name and size in points (8.25, 7 ...), bold or not.
    void fijarFuente(int fila1, int columna1, int fila2, int columna2, const QString &nombre, double puntos,
                     bool negrita = false);
    void fijarNegrita(int fila1, int columna1, int fila2, int columna2, bool negrita);
    int alineacion(int fila, int columna) const; // resolved code
    void fijarAlineacion(int fila1, int columna1, int fila2, int columna2, int codigo);
    // A border around a range: widths in pixels of the outer edges and of the
    // lines between the range's columns and between its rows; 0 removes them.
    void fijarBorde(int fila1, int columna1, int fila2, int columna2, const QColor &color, int izquierda, int arriba,
                    int derecha, int abajo, int vertical, int horizontal);
    BordeCelda borde(int fila, int columna) const;
    MarcaCelda marca(int fila, int columna) const;
    void fijarMarca(int fila, int columna, MarcaCelda marca);
    QPixmap imagen(int fila, int columna) const;
    void fijarImagen(int fila, int columna, const QPixmap &imagen);

    // ---- columns
    int anchoColumna(int columna) const; // twips
    void fijarAnchoColumna(int columna, int twips);
    bool columnaOculta(int columna) const;
    void ocultarColumna(int columna, bool oculta = true);
    int alineacionColumna(int columna) const;
    void fijarAlineacionColumna(int columna, int codigo);
    int alineacionFija(int columna) const; // of the column's fixed cells; -1 follows the column
    void fijarAlineacionFija(int columna, int codigo);
    QString formatoColumna(int columna) const;
    void fijarFormatoColumna(int columna, const QString &formato);
    QString mascaraColumna(int columna) const;
    void fijarMascaraColumna(int columna, const QString &mascara);
    // A number column: its cell editor takes only the keys that make a value
    // of the field, a paste into it that is none is refused with a message
    // naming the cell, and rechazoDePegado checks a paste over the grid.
    CampoCifra cifraColumna(int columna) const;
    void fijarCifraColumna(int columna, const CampoCifra &campo);
    // The refusal of tab-separated rows pasted from (fila, columna) on: the
    // message of the first text that lands in a number column and is no
    // value of its field (zero aside, which the window's rules judge);
    // empty when every such text is one.
    QString rechazoDePegado(const QString &texto, int fila, int columna) const;
    // How a refusal names a cell of a number column: "la cantidad de la
    // línea 3".
    QString nombreCeldaCifra(int fila, int columna) const;
    bool extenderUltimaColumna() const;
    void fijarExtenderUltimaColumna(bool extender);

    // ---- rows
    int altoFila(int fila) const;            // twips
    void fijarAltoFila(int fila, int twips); // -1 goes back to the default
    void fijarAltoFilas(int twips);          // every row; -1 the default
    bool filaOculta(int fila) const;
    void ocultarFila(int fila, bool oculta = true);
    // A fixed row whose neighbouring cells of equal text show as one cell.
    bool filaCombinada(int fila) const;
    void combinarFila(int fila, bool combinar = true);

    // ---- grid-wide look
    QColor colorFondoGeneral() const;
    void fijarColorFondoGeneral(const QColor &color);
    void fijarColorTextoGeneral(const QColor &color);
    void fijarColorFondoFijo(const QColor &color);
    void fijarColorTextoFijo(const QColor &color);
    QColor colorFondoAlterno() const;
    void fijarColorFondoAlterno(const QColor &color); // every second scrollable row; invalid: none
    QColor colorSeleccion() const;
    QColor colorTextoSeleccion() const { return m_colorTextoSeleccion; }
    void fijarColorSeleccion(const QColor &fondo, const QColor &texto);
    QColor colorLineas() const;
    void fijarColorLineas(const QColor &color);
    void fijarFuenteGeneral(const QFont &fuente);
    // Grid lines: 0 none, 1 flat, 2 and more raised.
    int lineas() const { return m_lineas; }
    void fijarLineas(int tipo);
    int lineasFijas() const { return m_lineasFijas; }
    void fijarLineasFijas(int tipo);
    enum class ModoSeleccion { Libre, Filas };
    ModoSeleccion modoSeleccion() const { return m_modoSeleccion; }
    void fijarModoSeleccion(ModoSeleccion modo);
    enum class Foco { Ninguno, Ligero, Grueso, Solido };
    Foco rectanguloFoco() const { return m_foco; }
    void fijarRectanguloFoco(Foco foco);

    // ---- editing
    bool editable() const { return m_editable; }
    void fijarEditable(bool editable);
    int longitudMaximaEdicion() const { return m_longitudMaxima; } // 0: no limit
    void fijarLongitudMaximaEdicion(int longitud);
    // The background of a cell while it is edited (the session's focus colour
    // in the entry windows); invalid, the cell's own. When the edit ends the
    // cell shows its own colour again.
    QColor colorEdicion() const { return m_colorEdicion; }
    void fijarColorEdicion(const QColor &color) { m_colorEdicion = color; }
    // The edit mask of the next edits ("" to use the column's): 0 a digit, 9 a
    // digit or blank, # a digit, sign or blank, L a letter, ? a letter or
    // blank, A a letter or digit, a a letter, digit or blank, & any character,
    // C any character or blank, > upper-cases and < lower-cases what follows,
    // \ shows the next character as it is.
    QString mascaraEdicion() const { return m_mascara; }
    void fijarMascaraEdicion(const QString &mascara);
    void editarCelda(); // opens the editor on the current cell, when the grid lets it
    bool editando() const { return state() == QAbstractItemView::EditingState; }
    static QString mascaraQt(const QString &mascara);

    // ---- per-cell lists and buttons
    // The cell's editor: a drop-down list of fixed entries separated by "|"
    // (the user picks one and types nothing else; a pick ends the edit at
    // once), or, with the text "...", a button at the cell's right edge
    // whose click raises botonCelda. The current cell shows its list's arrow
    // or its button; a click there opens the list or presses the button.
    // Empty: a plain text editor. Changing the grid's number of rows
    // forgets every cell's list.
    static QString textoBoton() { return QStringLiteral("..."); }
    QString listaCelda(int fila, int columna) const;
    void fijarListaCelda(int fila, int columna, const QString &lista);
    // Where the current cell's arrow or button lies, in the viewport's
    // pixels; empty when the cell has neither.
    QRect rectBotonCelda() const;

    // ---- heading rows that fold
    // Removes the heading rows an earlier grouping inserted, then inserts
    // one above each run of consecutive rows with the same text in
    // `columna`: the run's text in that column, bold, over a colour of its
    // own, spanning the row from that column on; it is never edited. Every
    // group starts open. Answers the number of headings inserted.
    int agruparFilas(int columna);
    void quitarGrupos();
    bool filaGrupo(int fila) const { return m_grupos.contains(fila); }
    QList<int> filasGrupo() const;
    bool grupoPlegado(int fila) const { return m_plegados.contains(fila); }
    // Hides or shows the rows of a heading's group, up to the next heading.
    void plegarGrupo(int fila, bool plegar);

    // Drawing switched off (the changes between show at once when it is
    // switched on again).
    bool dibujoActivo() const { return m_dibujo; }
    void fijarDibujo(bool activo);

    // ---- cursor and selection
    int fila() const;    // current row, -1 when none
    int columna() const; // current column, -1 when none
    void fijarFila(int fila);
    void fijarColumna(int columna);
    void fijarCelda(int fila, int columna); // the selection collapses onto it
    // The current cell becomes (fila, columna) and the selection stretches from
    // it to (filaSel, columnaSel).
    void seleccionar(int fila, int columna, int filaSel, int columnaSel);
    SeleccionRejilla seleccion() const; // corners in order
    int filaSel() const;                // the selection's corner opposite the current cell
    int columnaSel() const;
    int filaSuperior() const; // first scrollable row shown
    void fijarFilaSuperior(int fila);
    void mostrarCelda(int fila, int columna);
    // The cell under the mouse at the last mouse event over the grid; -1 when
    // it was over no cell.
    int filaRaton() const { return m_filaRaton; }
    int columnaRaton() const { return m_columnaRaton; }
    // The grid's own copy: the selection's range text to the clipboard.
    void copiarSeleccion() const;

    // ---- sorting: the scrollable rows by a column's text (numbers as numbers);
    // a bound grid reads its statement again in that order.
    void ordenar(int columna, bool descendente);

    // ---- bound mode
    // Shows the statement's rows; throws ErrorVeltrano when the database refuses
    // it, leaving the grid as it was. The fixed rows and the columns' settings
    // stay; the scrollable rows are the statement's.
    void enlazar(const BaseDatos &sesion, const QString &sql, const QVariantList &valores = {});
    // Shows rows already read (a report's print rows, read once for both):
    // data column c shows the column named campos[c - columnasFijas] of the
    // rows (every column, in order, when the list is empty), the last fixed
    // row its name. No statement runs: filasContadas() is their number, a
    // sort orders them in memory (a null first, numbers by value, dates by
    // moment, texts without regard to case), and the view takes them a
    // screen at a time as it does a statement's. Throws ErrorVeltrano
    // naming a column the rows lack, leaving the grid as it was.
    void enlazar(std::shared_ptr<const FilasReporte> filas, const QStringList &campos = {});
    // Back to an unbound grid of its fixed rows.
    void desenlazar();
    bool enlazada() const;
    QStringList campos() const;
    int indiceCampo(const QString &nombre) const; // grid column of a field (any case), -1
    qint64 filasContadas() const;                 // rows of the statement, counted apart
    // Whether filasContadas() answers at once: rows already read, a read
    // that reached its last row, or a count done.
    bool cuentaConocida() const;
    // Counts the statement's rows after the first screen: in a thread of
    // the pool on a connection of its own where the grid reads on one of
    // its own (CuentaRejilla::aparte), else on this thread once the events
    // already waiting (the first paint among them) are through. Then
    // cuentaTerminada() comes: filasContadas() answers at once, or the
    // count failed (errorCuenta). Nothing when the count is known or under
    // way; a grid bound anew drops a count under way. filasContadas() waits
    // for a count under way.
    void pedirCuenta();
    const std::optional<ErrorVeltrano> &errorCuenta() const { return m_errorCuenta; }
    bool lecturaCompleta() const;
    void leerTodo();
    int loteLectura() const;
    void fijarLoteLectura(int filas);

    ModeloRejilla *modelo() const { return m_modelo; }

Q_SIGNALS:
    // A cell became the current one.
    void celdaCambiada(int fila, int columna);
    // The current row changed (the cell change comes too).
    void filaCambiada(int anterior, int nueva);
    void seleccionCambiada();
    // Before an editor opens; *cancelar true keeps it closed.
    void antesDeEditar(int fila, int columna, bool *cancelar);
    // After an edit has put its text in the cell (also for a check box).
    void despuesDeEditar(int fila, int columna);
    // A key on the grid, and a key inside the cell editor; *consumida true
    // keeps the grid from handling it.
    void tecla(int clave, Qt::KeyboardModifiers modificadores, bool *consumida);
    void teclaEnEditor(int fila, int columna, int clave, Qt::KeyboardModifiers modificadores, bool *consumida);
    // A mouse button pressed over the grid (the right button changes neither
    // the current cell nor the selection).
    void botonRaton(Qt::MouseButton boton, Qt::KeyboardModifiers modificadores, const QPoint &posicion);
    void dobleClic();
    // The user dragged a column's width.
    void columnaRedimensionada(int columna);
    // The button of a button cell was clicked (or pressed with the keyboard
    // in its editor).
    void botonCelda(int fila, int columna);
    // A cell's drop-down list closed (after its pick, if any, was taken).
    void listaCerrada(int fila, int columna);
    // The count pedirCuenta() asked for is over.
    void cuentaTerminada();

protected:
    bool edit(const QModelIndex &indice, EditTrigger disparador, QEvent *evento) override;
    void commitData(QWidget *editor) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint pista) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseDoubleClickEvent(QMouseEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void currentChanged(const QModelIndex &actual, const QModelIndex &anterior) override;
    void selectionChanged(const QItemSelection &seleccionados, const QItemSelection &quitados) override;
    // No jumping to a row by typing its first letters: typed keys belong to
    // the editor and to the window.
    void keyboardSearch(const QString &) override {}

private:
    friend class EncabezadoColumnas;
    friend class EncabezadoFilas;
    friend class DelegadoRejilla;

    static constexpr int kAnchoPredeterminado = 960; // twips, of a column without its own width

    QModelIndex indiceVista(int fila, int columna) const;
    void aplicarFilasFijas();
    void aplicarColumna(int columna);
    // The cells of a column above row `hasta` shown anew.
    void columnaCambiada(int columna, int hasta);
    void aplicarColumnas();
    void aplicarFila(int fila);
    void aplicarAltos();
    int altoPredeterminadoPx() const;
    int altoFilaPx(int fila) const;
    int anchoColumnaPx(int columna) const;
    void anotarRaton(QObject *objeto, const QPoint &posicion);
    void pintarEsquina(QWidget *esquina);
    void alternarMarca(const QModelIndex &indice);
    void aplicarSeleccion();
    int primeraLectura() const;

    ModeloRejilla *m_modelo = nullptr;
    EncabezadoColumnas *m_encabezado = nullptr;
    EncabezadoFilas *m_numeros = nullptr;
    DelegadoRejilla *m_delegado = nullptr;
    QWidget *m_esquina = nullptr;
    std::vector<bool> m_filasCombinadas;
    int m_altoPredeterminado = -1; // twips, -1 from the font
    int m_lineas = 1;
    int m_lineasFijas = 2;
    QColor m_colorLineas{192, 192, 192};
    QColor m_colorSeleccion, m_colorTextoSeleccion;
    ModoSeleccion m_modoSeleccion = ModoSeleccion::Libre;
    Foco m_foco = Foco::Ligero;
    bool m_editable = false;
    int m_longitudMaxima = 0;
    QColor m_colorEdicion;
    QString m_mascara;
    int m_filaRaton = -1, m_columnaRaton = -1;
    QPersistentModelIndex m_editada;
    bool m_edicionCometida = false;
    bool m_ajustando = false;
    int m_cambios = 0; // nested holds of iniciarCambios
    bool m_filasFijasPendientes = false;
    std::vector<bool> m_columnasPendientes;
    // The statement of a bound grid, kept to read it again in another order.
    QString m_sqlBase;
    QVariantList m_valoresBase;
    mutable qint64 m_contadas = -1;
    // The count under way for the statement bound now, and those of earlier
    // bindings still running (waited for before the grid goes).
    mutable std::shared_ptr<CuentaRejilla> m_cuenta;
    std::vector<std::shared_ptr<CuentaRejilla>> m_cuentasViejas;
    quint64 m_numeroCuenta = 0; // a count on this thread for an older binding is dropped
    mutable std::optional<ErrorVeltrano> m_errorCuenta;
    void cuentaLlegada(const std::shared_ptr<CuentaRejilla> &cuenta);
    void tomarCuenta() const;
    void olvidarCuenta();
    QHash<QPoint, QString> m_listas;
    QSet<int> m_grupos, m_plegados;
    int m_columnaGrupos = -1;
    bool m_dibujo = true;
    void olvidarListas();
};
