#pragma once

#include <QDialog>

// A modal window that does its work once, as soon as it is up and painted, and
// closes itself at the end. The work cannot be stopped half-way: while it runs,
// Escape and the close box wait for its end.
class DialogoProceso : public QDialog
{
    Q_OBJECT
public:
    using QDialog::QDialog;

public Q_SLOTS:
    void reject() override;

protected:
    // The work. The window has painted once before it starts and closes
    // (accept) when it returns; it reports its own failures.
    virtual void ejecutar() = 0;

    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void correr();

    bool m_iniciado = false;
    bool m_enCurso = false;
};
