#pragma once

#include "printing/marco/datosreporte.h"
#include "printing/marco/definicionreporte.h"
#include "printing/marco/inicioreporte.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <memory>

class QAction;
class QBoxLayout;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QToolBar;
class Rejilla;

// The one report window of the report menus: the tool bar, the filter panel,
// the grid with the last result, the keys, and the run that fills the grid
// or prints.
//
// How a report window is written: derive from VentanaReporte, and in the
// constructor add the filters in the order of their rows (agregarCaja with
// the box's tag: "1,clientes" a catalogue number with its name label, "1" a
// day count, "" the series box; agregarPeriodo or agregarFechaCorte;
// agregarLista; nuevaFila between rows) and, where it differs from the order
// of addition, the tab order (fijarOrden). Then write MostrarReporte: read
// the filters into the report's value record (leerNumero cleans a box and
// writes it back), build the statement by the report's routines (values
// bound, each kind's form), hand it to mostrarEnRejilla, and when printing
// fill a DatosReporte and call imprimir with the layout's definition. A
// failure is thrown; the frame shows it and keeps the filters and the grid
// as they were. For example:
//
//     class RptEjemplo : public VentanaReporte {
//     public:
//         RptEjemplo() : VentanaReporte("rptEjemplo", "Ejemplo") {
//             agregarCaja(0, "Cliente:", "1,clientes", "Catálogo de clientes");
//             agregarPeriodo();
//         }
//         void MostrarReporte(bool Imprimir) override {
//             const QVariantList v{leerNumero(0), Desde(), Hasta().addDays(1)};
//             const QString sql = "select ... where cliente = ? and fecha >= ? and fecha < ?";
//             mostrarEnRejilla(sql, v);
//             if (Imprimir) imprimir(LayoutEjemplo(), DatosReporte{{sql, v}, "TITULO"});
//         }
//     };
//
// One read for the grid and the print. mostrarEnRejilla binds the grid to
// its statement lazily: its first screen shows at once, and its row count
// is a statement of its own (in a run that prints, it starts once the
// preview is gone or the window is active again: the preview covers the
// grid). That suits F5, which fills the grid alone.
// When a run also prints and the print reads the same rows (the grid's
// statement, or its print's lines), Ctrl+1 reads them once instead: write
// one statement whose columns are the union of the grid's and the print's
// (the grid's names as the grid's statement spells them; the print's as its
// layout reads them), in the grid's order, and call leerYMostrar with the
// grid's columns by name. It reads the statement to its end, shows Fg1 from
// those rows (cells, formats, tag, frame, sort, copy and sum as from a
// statement; no count runs) and answers the rows, which go to the print as
// DatosReporte::Filas (the layout then reads nothing). A grouped print whose
// hierarchical command is a group statement over a child statement takes the
// group's columns after the lines' in the same statement and hands
// AgruparFilasReporte(*filas, first group column, server kind) instead: the
// same parents and lines, in the same order, as the command read whole. The
// command stays in DatosReporte::Comando for what the layout reads of it.
//
//         void MostrarReporte(bool Imprimir) override {
//             const QVariantList v{Desde(), Hasta().addDays(1)};
//             if (!Imprimir) {
//                 mostrarEnRejilla(SentenciaRejillaEjemplo(), v);
//                 return;
//             }
//             // The lines with their group's two columns last.
//             const auto filas = leerYMostrar(SentenciaCompartidaEjemplo(), v,
//                                             {"Pago", "Fecha", "Cliente", "Abono $"});
//             DatosReporte datos{ComandoEjemplo(v), "TITULO"};
//             datos.Filas = std::make_shared<const FilasReporte>(AgruparFilasReporte(
//                 *filas, int(filas->columnas().size()) - 2, entorno().base.esServidor()));
//             imprimir(LayoutEjemplo(), datos);
//         }
//
// A report whose grid reads a work database the run fills gives that base
// to leerYMostrar. Rows already read some other way go to the grid through
// mostrarEnRejilla(filas, columnas). The rows read are held in memory while
// the grid shows them: a run that may print a million rows still reads them
// all for the print, so nothing is lost against reading them twice.
class VentanaReporte : public QWidget
{
    Q_OBJECT
public:
    VentanaReporte(const QString &nombre, const QString &caption, QWidget *padre = nullptr);
    ~VentanaReporte() override;

    QFrame *CoolBar1;
    QToolBar *Toolbar1;
    QFrame *Frame1;
    Rejilla *Fg1;
    // The row count of the last result, as text; empty while a result of
    // more rows than the grid's first screen is being counted (it comes
    // after the first screen shows, and panel 3 with it).
    QString Tag;

    // The controls by the index their report gives them; null when the
    // window has none there.
    QLineEdit *Datos(int indice) const;
    QLabel *Nombre(int indice) const;
    QComboBox *Combo(int indice) const;
    QDateEdit *Fecha(int indice) const;
    QDateEdit *DTPicker1 = nullptr;
    // The tool bar's button by its index (1 "Ejecutar", 3 "Copiar", 4 "Ver",
    // 6 "Cerrar"; 2, 5 and 7 separators).
    QAction *boton(int indice) const;

    // Produces the result: false fills the grid, true fills it and prints.
    // Throws on a failure; the frame reports it.
    virtual void MostrarReporte(bool Imprimir) = 0;

    // A run as the frame starts it (load, F5, Ctrl+1, the buttons): the
    // hourglass while it works, a failure shown through MostrarError with
    // the window, its filters and its grid left as they were. Answers
    // whether it finished.
    bool ejecutar(bool imprimir);

    // The load, once, when the window is first shown: the date pickers (the
    // current month, or today), item 0 of every list, then a first run.
    void Form_Load();

    // The series box's look-up (F1 in a box tagged with no kind).
    virtual void ElegirSerie();

    // Panel 3 the row count, then the grid's focus and panel 4 its sum.
    void MostrarFilas();
    // Panel 3's text: "N filas", empty while the rows are being counted.
    QString textoFilas() const;

    // A report opens wide, for the grid's many columns (the main window's
    // frame keeps it within its area).
    QSize sizeHint() const override { return {1010, 640}; }

protected:
    // ---- building the filter panel
    // A filter box: caption, tag ("1,clientes", "1", "" for the series box),
    // starting text ("0" for a number box) and tool tip. A catalogue tag
    // adds the name label of its catalogue beside the box; the series box
    // the label Nombre(2), always "F1".
    QLineEdit *agregarCaja(int indice, const QString &caption, const QString &tag, const QString &ayuda = {},
                           const QString &inicio = QStringLiteral("0"));
    // A further box on the same row without a caption of its own (the day
    // boxes after "Proyección:"), and a caption after it ("Días").
    QLineEdit *agregarCajaSinCaption(int indice, const QString &tag, const QString &inicio);
    QLabel *agregarTexto(const QString &texto);
    // "Del:" Fecha(0) and "Al:" Fecha(1), the current month at load.
    void agregarPeriodo(const QString &del = QStringLiteral("Del:"), const QString &al = QStringLiteral("Al:"));
    // One date at load today: Fecha(indice), or DTPicker1 when indice is -1.
    QDateEdit *agregarFechaCorte(const QString &caption, int indice = -1);
    QComboBox *agregarLista(int indice, const QString &caption, const QStringList &elementos);
    // Adds a widget of the report's own (option buttons, a check box).
    void agregarControl(QWidget *control);
    void nuevaFila();
    // The order in which Enter and the arrow keys of a box walk the
    // controls; by default the order in which they were added, then Fg1.
    void fijarOrden(const QList<QWidget *> &orden);
    // Enter in a date picker moves on (true by default).
    void fijarEnterEnFecha(bool avanza) { m_enterEnFecha = avanza; }
    // An item of a list was chosen (by the user or the load).
    virtual void listaElegida(int indice, int elemento);

    // ---- reading the filters
    // The box's number as ValorNumerico reads it, written back as its text
    // ("0" for an empty box, a negative number kept negative).
    double leerValor(int indice);
    // The same as a catalogue key: 0 for a number of 0 or less or one too
    // large for a key (no condition), else the nearest whole number.
    qint32 leerNumero(int indice);
    // A count without sign (days), as leaving its box writes it: the nearest
    // whole number of its absolute value, written back.
    qint32 leerEnteroSinSigno(int indice);
    // The box's text, cleaned (LimpiarTexto) and written back.
    QString leerTexto(int indice);
    // The period: the first day, and the day after the last (a date with a
    // time of day on the last day still counts).
    QDate Desde() const;
    QDate Hasta() const;

    // ---- the result
    // Binds Fg1 to the statement on `base` (the company's when none is
    // given): grid column c shows field c - 1, the frame on row 1, the
    // alternate rows in a new pastel, the tag the row count, MostrarFilas.
    // Throws when the database refuses it, leaving the grid as it was.
    void mostrarEnRejilla(const QString &sql, const QVariantList &valores = {});
    void mostrarEnRejilla(const BaseDatos &base, const QString &sql, const QVariantList &valores);
    // One read for the grid and the print: the statement read to its end
    // once (LeerFilasPlanas) on `base` (the company's when none is given),
    // Fg1 shown from its rows as mostrarEnRejilla shows a statement's (grid
    // column c the column named columnasRejilla[c - 1]; every column when the
    // list is empty), and the rows answered for the print. Throws when the
    // database refuses it, leaving the grid as it was.
    std::shared_ptr<const FilasReporte> leerYMostrar(const QString &sql, const QVariantList &valores,
                                                     const QStringList &columnasRejilla = {});
    std::shared_ptr<const FilasReporte> leerYMostrar(const BaseDatos &base, const QString &sql,
                                                     const QVariantList &valores,
                                                     const QStringList &columnasRejilla = {});
    // Fg1 shown from rows already read, as above.
    void mostrarEnRejilla(std::shared_ptr<const FilasReporte> filas, const QStringList &columnasRejilla = {});
    // Shows the layout's preview of the run; its own failures it shows itself.
    void imprimir(const DefinicionReporte &definicion, const DatosReporte &datos);

    // Enter in the grid: the next cell of the row, or after the last
    // column the first one of the next row (the last row stays), shown.
    void siguienteCelda();
    // The window was activated: once it is loaded, the count a printing run
    // left waiting, then MostrarFilas.
    virtual void activada();
    // A key pressed in `control` (the window or one of its widgets) that
    // goes to the control as it is, skipping the window's and the boxes'
    // keys; none by default.
    virtual bool teclaDelControl(QWidget *control, QKeyEvent *tecla);

    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    bool event(QEvent *evento) override;

private:
    bool teclaVentana(QKeyEvent *evento);
    bool teclaCaja(QLineEdit *caja, QKeyEvent *evento);
    void teclaRejilla(int clave, Qt::KeyboardModifiers modificadores, bool *consumida);
    void menuRejilla(Qt::MouseButton boton, const QPoint &posicion);
    void moverMarco(int anterior, int nueva);
    // After Fg1 is bound: the frame on row 1, a new pastel, the tag, MostrarFilas.
    void rejillaMostrada();
    // The grid's count came: the tag, and panel 3 where the window is the
    // active one; a failed count is shown.
    void cuentaLlegada();
    // Starts the count a printing run left waiting, if any.
    void pedirCuentaEnEspera();
    void quitarMarco(int fila);
    void enfocarSiguiente(QWidget *desde, int paso);
    QList<QWidget *> orden() const;
    void anotarControl(QWidget *control);

    QMap<int, QLineEdit *> m_datos;
    QMap<int, QLabel *> m_nombres;
    QMap<int, QComboBox *> m_combos;
    QMap<int, QDateEdit *> m_fechas;
    QList<QWidget *> m_controles;
    QList<QWidget *> m_orden;
    QWidget *m_panel = nullptr;
    QBoxLayout *m_filas = nullptr;
    QBoxLayout *m_fila = nullptr;
    int m_filaMarco = -1;
    bool m_cargada = false;
    bool m_periodo = false;
    bool m_enterEnFecha = true;
    bool m_imprimiendo = false;             // within a run that prints
    bool m_cuentaEnEspera = false;          // the grid's count waits for the preview to go
    const QObject *m_vistaEncima = nullptr; // the preview the count waits for, while it is open
};

// The first and the last day of the month of a date (the pickers' start).
QDate PrimerDiaDelMes(const QDate &dia);
QDate UltimoDiaDelMes(const QDate &dia);
