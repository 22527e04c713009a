#pragma once

#include "lists/ayudas/ayuda.h"
#include "platform/db/basedatos.h"

#include <QDialog>

class Rejilla;

// The modal pick list of the whole program ("Tabla"). It lists the rows of
// Ayuda.Consulta on the database it is given (the session's, or the column
// filter's work database), laid out by the Ayuda record, with the cursor on
// the row whose search column holds Ayuda.Numero (or Ayuda.Texto when the
// number is 0). F2, F3 and F4 narrow the list by a typed text when the title
// offers that search; Enter or a double click chooses the current row into
// Ayuda.Resultado and sets Ayuda.Elegido, Esc and the close box leave it
// false. Ctrl+C copies the selection and Ctrl+Space sorts by the current
// column.
class MDIInicioTablas : public QDialog
{
    Q_OBJECT
public:
    // Loads the list at once (CargarTabla); a failure is shown and leaves the
    // window open on what it had, to be closed with Esc.
    MDIInicioTablas(Ayuda &ayuda, const BaseDatos &base, const EntornoAyuda &contexto, QWidget *padre = nullptr);
    ~MDIInicioTablas() override;

    // The callers' sequence after preparing the record: the window shown
    // modal; answers Ayuda.Elegido.
    static bool Mostrar(Ayuda &ayuda, const BaseDatos &base, const EntornoAyuda &contexto, QWidget *padre = nullptr);

    Rejilla *Fg1;

    // Runs Ayuda.Consulta and lays the grid and the window out.
    void CargarTabla();
    // Ends the window with the current row chosen (true) or not (false).
    void ElegirFila(bool Elegir);
    void BuscarConF2();
    void BuscarConF3();
    void BuscarConF4();

public Q_SLOTS:
    // Esc and the close box: nothing chosen.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    bool atenderTecla(int clave, Qt::KeyboardModifiers modificadores);
    void buscar(int tecla);
    void cargar();
    void colocarCursor();

    Ayuda &m_ayuda;
    BaseDatos m_base;
    EntornoAyuda m_contexto;
    bool m_mostrada = false;
};
