#pragma once

#include "common/bajas/registros.h"
#include "common/ventanas/dialogoproceso.h"

#include <QPointer>

class QProgressBar;
class QPushButton;
class VentanaLista;

// The delete of the records selected in a list window, for good. Borrar works
// on the list window it is given (the active one): the record kind comes from
// the window's name, the records from its grid's selected block. It checks
// the user's right, the key column and the kind's rule on the current row,
// asks three times, and then shows this window modally, which deletes the
// block's records one by one, each with its rule first and its statements
// and recomputations in one unit of work, removes each deleted record's row
// from the grid and closes itself.
//
// A rule that refuses ends the run at its record: the records before it stay
// deleted, it and those after it stay. "&Detener" stops the run at the next
// record, after that record's rule and before its deletes, so a stop never
// cuts a record in half.
class MDIInicioBorrar : public DialogoProceso
{
    Q_OBJECT
public:
    // The delete of the list window `activa`; answers whether the record of
    // its current row passed the checks (whatever the answers to the
    // questions). A window that is not a list, or a kind that is not deleted,
    // answers false with no message.
    static bool Borrar(QWidget *activa);

    QProgressBar *Pg;
    QPushButton *Cancelar;

protected:
    void ejecutar() override;

private:
    MDIInicioBorrar(VentanaLista &lista, const TipoRegistro &tipo, int primera, int ultima);
    // Borrar on a list of a known kind: the checks, the questions and the run.
    static bool borrarDesde(VentanaLista &lista, const TipoRegistro &tipo);

    // The passes over the block.
    void AplicarBorrado();
    // The stop check of each pass: the waiting events run (a click on
    // "&Detener" among them); true when the stop was confirmed, otherwise the
    // bar moves on.
    bool ChecarDetener();
    void Cancelar_Click();
    void depurarUsuarios();

    QPointer<VentanaLista> m_lista;
    const TipoRegistro &m_tipo;
    int m_primera;
    int m_ultima;
    bool m_detener = false;
};
