#pragma once

#include "common/ventanas/dialogoproceso.h"

#include <QVariant>

class QProgressBar;
class VentanaLista;
struct TipoRegistro;

// The cancel operation of the list windows ("BAJAS  Registros"). Bajas works
// on the record of the list's current row, one record per call whatever rows
// are selected: the user's cancel right for the kind, the key column, the
// kind's check, three confirmations and, for a document, the reason; then the
// window itself shows modally as a progress window whose run cancels the
// record (AplicarBajas, in one unit of work) and refreshes its row. Refusals
// and failures are shown once no unit of work is open; nothing else is said.
class MDIInicioBajas : public DialogoProceso
{
    Q_OBJECT
public:
    MDIInicioBajas(VentanaLista &lista, const TipoRegistro &tipo, QWidget *padre = nullptr);

    // The cancel of the list window `lista` (its kind from its name,
    // "FrmRemisiones" gives "REMISIONES"). Answers whether the record passed
    // its kind's check, whatever the user answered afterwards; false for a
    // window that is no list or of a kind the cancel does not know.
    static bool Bajas(QWidget *lista);

    QProgressBar *Pg;

protected:
    void ejecutar() override;

private:
    void aplicarBajas();

    VentanaLista &m_lista;
    const TipoRegistro &m_tipo;
};

// Installs the cancel of every record kind in the program's registry
// (Manejadores::cancelar), through which the list windows reach it.
void InstalarBajas();

// What a list window runs for its "Bajas" button, its Delete key and the
// "&Bajas" item of its grid's context menu: when the window's second toolbar
// button is enabled, its grid holds data rows and columns, and the list's
// password rule for operation 2 passes, the cancel registered for the
// window's kind. Answers whether the cancel ran and its record passed.
bool BajaDesdeLista(VentanaLista &lista);
// The same guards for the "Borrar" item of that button and Ctrl+Delete, then
// the delete registered for the window's kind.
bool BorradoDesdeLista(VentanaLista &lista);
