#pragma once

#include "lists/filtro/camposfiltro.h"

#include <QDialog>
#include <QList>
#include <QPointer>

#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class VentanaLista;

// "Filtrar": the column filter of a list window (Ctrl+B). It opens on the
// active list window with the name of the grid's current column and its
// value in the current row; Enter turns the text into a condition on that
// column (CondicionPorTipo), stores the list's rebuilt filter in the logged
// user's row of `tablas`, closes and reloads the list. "*" removes every
// filter of the list; one blank filters the empty values ("NULOS" shows);
// F3 toggles "IGUAL" (texts compared whole instead of contained); F2 offers
// the list's other fields in the lookup pop-up, over a throw-away work
// database. Esc closes without storing anything. A text that gives no
// condition leaves the dialog open, without a message.
//
// How the new condition joins the stored ones is fixed when it opens: added
// to the other columns' conditions, or replacing them all when the column is
// filtered already (its caption is red) or the list shows fewer than two
// rows.
class MDIInicioFiltrar : public QDialog
{
    Q_OBJECT
public:
    // `padre` is the main window (or the list window itself); the list
    // filtered is the active one.
    explicit MDIInicioFiltrar(QWidget *padre = nullptr);
    ~MDIInicioFiltrar() override;

    // Controls.
    QFrame *Frame1;
    std::array<QLabel *, 3> Label{}; // "B&uscar:", "=  Quitar Filtro", "*"
    QLabel *Nombre;
    QLabel *F2;
    QLineEdit *Texto;
    QCheckBox *Igual;
    QLabel *Nulos;
    QPushButton *Aceptar;

    // State, filled when the dialog opens.
    QPointer<VentanaLista> Forma;
    QString Tabla;
    QString Sentencia;
    QString Cadena;
    QString Busqueda;
    QString Condicion;
    bool Reemplazar = false;
    int Columna = 0;
    int Tipo = 0;
    bool Aplicado = false;
    // The list's fields, in order (the field list of F2).
    QList<CampoFiltro> Campos;

    // Fills the state from the active list window (run when it opens).
    void PrepararFiltro();
    // Builds the condition, stores the filter, closes and reloads the list.
    void AplicarFiltro();
    // The field list (F2).
    void ElegirCampo();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void CondicionPorTipo();
    void GuardarFiltro();
};

// The list window the filter works on: the one holding the focus, else
// `padre` itself when it is a list, else the current child of the main
// window's frame; nullptr when there is none.
VentanaLista *ListaActivaFiltro(QWidget *padre);
