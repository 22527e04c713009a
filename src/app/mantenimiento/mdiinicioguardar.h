#pragma once

#include "common/ventanas/dialogoproceso.h"
#include <QString>

class QLabel;

// "Guardar": takes one backup copy of the session's file-kind database into the
// company's "bak" folder (GuardarCopiaRespaldo), named after the weekday and
// hour, as soon as it is shown, and closes itself. A failed copy is shown
// through MostrarError and the window closes all the same. Shown modally by
// the utilities menu, which then says where the copy went (`avisar`), and by
// the backup scheduler, whose copies come every hour without a box.
class MDIInicioGuardar : public DialogoProceso
{
    Q_OBJECT
public:
    explicit MDIInicioGuardar(QWidget *parent = nullptr, bool avisar = true);

    QLabel *Msg;

    // The copy made by the last run; empty when it failed.
    QString copia() const { return m_copia; }

protected:
    void ejecutar() override;

private:
    QString m_copia;
    bool m_avisar;
};
