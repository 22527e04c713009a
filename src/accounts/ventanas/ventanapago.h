#pragma once

#include "accounts/pagos/reglaspago.h"

#include <QDialog>
#include <QList>

#include <functional>

class CajaNotas;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class Rejilla;
class VentanaLista;

// What the entry, edit and settle windows of both sides share: the input
// boxes `Datos` (line boxes by their index, the annotation a notes box), the
// date, the grid inside `Frame1`, the `Total` label, Guardar and Salir; the
// keys of the boxes (Esc to Salir, Enter and Down to the next control, Up to
// the previous one, F1 and a double click the box's lookup); and the
// refusals shown with the focus where they send it.
class VentanaPago : public QDialog
{
    Q_OBJECT
public:
    VentanaPago(LadoPago lado, QWidget *padre);

    LadoPago lado() const { return m_lado; }

    QLabel *Serie = nullptr;
    QLabel *Status = nullptr;
    QLabel *Total = nullptr;
    QDateEdit *Fecha = nullptr;
    QGroupBox *Frame1 = nullptr;
    Rejilla *Fg1 = nullptr;
    CajaNotas *Anotacion = nullptr;
    QPushButton *Guardar = nullptr;
    QPushButton *Salir = nullptr;

    // The line box of an index, or null (the annotation's index gives null).
    QLineEdit *Datos(int indice) const;
    QString textoDatos(int indice) const;
    void fijarDatos(int indice, const QString &texto);
    qint32 numeroDatos(int indice) const;
    // A box left, as when the focus leaves it: cleaned, formatted, named.
    void desenfocar(int indice);

    // The list window that opened this one (the parent), or null.
    VentanaLista *lista() const;

protected:
    // Adds a labelled line box to the grid layout at row `fila`, column pair
    // `columna`; a catalog tag gets its name label ("F1" until named).
    QLineEdit *crearCaja(int indice, const QString &tag, int longitud = 0);
    QLineEdit *agregarCaja(QGridLayout *capa, int fila, int columna, const QString &titulo, int indice,
                           const QString &tag, int longitud = 0);
    CajaNotas *agregarAnotacion(QGridLayout *capa, int fila, int indice);
    // Row `fila`: "Pago:" with the series and the locked folio box Datos(0)
    // (the series after the folio when `serieDespues`), "Fecha:" with the
    // date and the status.
    void agregarEncabezado(QGridLayout *capa, int fila, bool serieDespues, Qt::FocusPolicy focoFolio);
    // The boxes of a payment, the same in its entry and edit windows, from
    // row `fila`; answers the row after them.
    int agregarCajasPago(QGridLayout *capa, int fila);
    // The grid keys every payment window shares: Esc to Salir, Ctrl+C copies
    // the current cell or the selected block. True when the key was one.
    bool teclaComunRejilla(int clave, Qt::KeyboardModifiers modificadores);
    // Enter in a payment grid: in the payment column or the one right of it,
    // the payment column of the next row (the last row stays); elsewhere one
    // column right.
    void enterEnRejillaPago(int columnaAbono);
    // The header values of the boxes that agregarCajasPago laid out.
    void leerCajasPago(DatosPago &d) const;
    // The Tab order of a keyboard-first window: the date, the boxes in their
    // index order, the annotation, the grid, Guardar and Salir; the boxes
    // that take no focus by Tab are left out.
    void ordenarTabulacion();
    // The bank box of the side: 3 for customers, 2 for suppliers.
    int indiceBanco() const { return m_lado == LadoPago::Clientes ? 3 : 2; }
    void agregarBotones(QGridLayout *capa, int fila);
    // The start of a window's layout: its name, "FrmCxC" (customers) or
    // "FrmCxP" (suppliers) then the window's letter, and its caption, the
    // customers' or the suppliers' by the side; answers the window's grid
    // layout.
    QGridLayout *iniciarVentana(QChar letra, const QString &tituloClientes, const QString &tituloProveedores);
    // The end of a window's layout from row `fila`: the grid's frame taking
    // the spare height, then the total with Guardar and Salir; the frame
    // caption follows the current cell, the current row is framed up to
    // column `ultima()`, the grid's keys go to teclaRejilla and Guardar runs
    // `guardar`.
    void terminarVentana(QGridLayout *capa, int fila, std::function<int()> ultima, std::function<void()> guardar);
    // The keys typed in the grid; `consumida` set for those it took.
    virtual void teclaRejilla(int clave, Qt::KeyboardModifiers modificadores, bool *consumida) = 0;
    // Shows a refusal (a warning) and moves the focus where it says.
    void mostrarRechazo(const RechazoPago &r);
    // The checks before a save: the refusal of its rules shown when there is
    // one, then the security prompt for `operacion` of the list window that
    // opened this one (none when there is no list). False when the save stops.
    bool pasaRevisiones(const std::optional<RechazoPago> &rechazo, int operacion);
    virtual QWidget *focoDe(FocoPago foco) const;

    // The box's leave handling after DesenfocarTexto; nothing by default.
    virtual void despuesDeSalir(int /*indice*/) {}
    // F1 in a box: its lookup when it has one.
    virtual bool conAyuda(int indice) const;
    void ayudaDeCaja(int indice);

    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

    // The frame caption follows the grid's current cell.
    void seguirCeldaEnMarco();

    int m_indiceAnotacion = -1;

private:
    LadoPago m_lado;
    QList<QLineEdit *> m_datos;
};

// The dark-blue frame of a payment grid's current row, columns 1 to `ultima`:
// off the row left, on the new one.
void MarcarFilaPago(Rejilla &grid, int anterior, int nueva, int ultima);

// The amount columns of a payment grid shown "#,##0.00".
void FormatearImportesPago(Rejilla &grid, LadoPago lado);
// The documents into rows 1 on of a payment grid laid out for its side: key,
// (purchases: invoice and delivery note), date, term, due date, total, paid,
// credit notes, this payment, the balance after it and before it.
void LlenarDocumentosPago(Rejilla &grid, LadoPago lado, const QList<DocumentoPago> &documentos);

// The grid columns' texts of the payment windows.
QString TextoImporte(double valor);
QString TextoFechaPago(const QDate &fecha);
