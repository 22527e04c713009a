#pragma once

#include "lists/ventanalista/arrastrepanel.h"

#include <QFrame>
#include <QString>

#include <functional>

class QToolButton;
class Rejilla;
class BaseDatos;
struct RegistroActual;
struct Sesion;

// What a movements panel takes of the session: the company database, and
// the records it writes while a movement is opened for reading.
struct EntornoMovimientos
{
    BaseDatos *base = nullptr;
    Sesion *sesion = nullptr;
    RegistroActual *registro = nullptr;
};

// The program's session as a panel takes it (beside the list window, which
// reads the session).
EntornoMovimientos MovimientosDeLaSesion();

// The session's save switch off while a document opened from a panel shows,
// and back as it was however the opening ends (a failure included).
class LecturaSinGuardar
{
public:
    explicit LecturaSinGuardar(Sesion &sesion);
    ~LecturaSinGuardar();
    LecturaSinGuardar(const LecturaSinGuardar &) = delete;
    LecturaSinGuardar &operator=(const LecturaSinGuardar &) = delete;

private:
    Sesion &m_sesion;
    bool m_antes;
};

// The statement of a panel's rows: the payments of table `pagos` (movement
// `pago`) and the credit notes of table `notas` (movement `nota`) applied to
// the document whose key column in their details is `documento`, bound once
// for each, by date, movement and number. The names are the program's own.
QString SentenciaMovimientosDocumento(const QString &pago, const QString &pagos, const QString &nota,
                                      const QString &notas, const QString &documento);

// The widths in twips of the panel's first two columns, "Movimiento" and
// "Número", which differ from list to list; the others are the same in all.
struct AnchosMovimientos
{
    int movimiento = 1200;
    int numero = 1500;
};

// The floating panel of the payments and credit notes applied to a list's
// current document (Frame2 of the invoice and purchase lists): the read-only
// grid Fg2 (one fixed row and column; "Movimiento", "Número", "Fecha" as
// "dd mmm yyyy", "Abono $" as "#,##0.00", "Status"), copy (Image1), print
// (Image2) and close ("&X"). Hidden until its list shows it; hidden, it is not
// filled. A list's panel gives the statement of its rows (the document's key
// bound once per "?") and what opening and printing a movement do.
class PanelMovimientosLista : public QFrame
{
    Q_OBJECT
public:
    PanelMovimientosLista(QString sentencia, AnchosMovimientos anchos, std::function<EntornoMovimientos()> entorno,
                          QWidget *padre);

    Rejilla *Fg2;
    QToolButton *Image1;
    QToolButton *Image2;
    QToolButton *Cerrar;

    // Fills the grid with the movements of document `clave`, the first one
    // current; a failure is shown and leaves the rest undone.
    void MostrarMovimientos(const QString &clave);
    // Shown in front over the right part of the list frame `marco` (its
    // right edges meeting) and filled for `clave`. Its top stays where the
    // panel was last left; the first time it is the frame's top.
    void MostrarSobre(const QWidget &marco, const QString &clave);
    // Opens the current movement's document for reading (double click).
    virtual void AbrirMovimiento() = 0;
    // Prints the current movement's document (Image2); nothing without one.
    virtual void ImprimirMovimiento() = 0;
    void Copiar();
    // Hidden, with the grid cut to its caption row.
    void CerrarPanel();

    ArrastrePanel &arrastre() { return m_arrastre; }

protected:
    // The "Movimiento" and "Número" of the current data row; false on the
    // caption row and in an empty grid.
    bool movimientoActual(QString &movimiento, QString &numero) const;
    EntornoMovimientos entornoMovimientos() const { return m_entorno(); }

    void mousePressEvent(QMouseEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;
    void dragEnterEvent(QDragEnterEvent *evento) override;
    void dropEvent(QDropEvent *evento) override;

private:
    void prepararColumnas();

    QString m_sentencia;
    AnchosMovimientos m_anchos;
    std::function<EntornoMovimientos()> m_entorno;
    ArrastrePanel m_arrastre;
    bool m_colocado = false;
};
