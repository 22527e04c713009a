#pragma once

#include <QDialog>
#include <QString>

class QLabel;

// "Guardar": takes one backup copy of the session's file-kind database into the
// company's "bak" folder (GuardarCopiaRespaldo), named after the weekday and
// hour, as soon as it is shown, and closes itself. A failed copy is shown
// through MostrarError and the window closes all the same. Shown modally by
// the utilities menu and by the backup scheduler.
class MDIInicioGuardar : public QDialog
{
    Q_OBJECT
public:
    explicit MDIInicioGuardar(QWidget *parent = nullptr);

    QLabel *msg() const { return m_msg; }
    // The copy made by the last run; empty when it failed.
    QString copia() const { return m_copia; }

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void ejecutar();

    QLabel *m_msg;
    QString m_copia;
    bool m_iniciada = false;
    bool m_enCurso = false;
};
