#pragma once

#include <QElapsedTimer>

// When a run over many rows yields to the window system: at its first row and
// then at most every `intervalo` milliseconds. The window still shows the rows
// done and answers a click about twenty times a second, but a run of tens of
// thousands of rows no longer repaints its grid after every row, which cost
// more than the row's own save.
class CesionPeriodica
{
public:
    explicit CesionPeriodica(int intervalo = 50)
        : m_intervalo(intervalo)
    {}

    // Whether to yield now; the next yield is counted from here.
    bool toca()
    {
        if (m_reloj.isValid() && m_reloj.elapsed() < m_intervalo)
            return false;
        m_reloj.start();
        return true;
    }

private:
    int m_intervalo;
    QElapsedTimer m_reloj;
};
