#pragma once

#include <QMainWindow>

class QApplication;
class QMdiArea;

// The main window: the frame in which list, report and sale windows open.
class MDIInicio : public QMainWindow
{
    Q_OBJECT
public:
    explicit MDIInicio(QWidget *parent = nullptr);
    QMdiArea *area() const { return m_area; }

private:
    QMdiArea *m_area;
};

// Opens the database chosen last and shows the main window; answers the exit code.
int IniciarPrograma(QApplication &app);
