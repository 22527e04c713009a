#pragma once

#include <QMainWindow>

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
