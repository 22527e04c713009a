#pragma once

#include <QDialog>

#include <array>

class Rejilla;

// "Precios": the five price levels of one product in a read-only grid; Enter
// or a double click chooses the current level, Esc leaves without a choice.
// The answer is left in precioElegido().
class MDIInicioPrecios : public QDialog
{
    Q_OBJECT
public:
    MDIInicioPrecios(const std::array<double, 5> &niveles, QWidget *padre = nullptr);

    // Loads the levels of `codigo` (with VAT when neto), shows the window
    // modally and answers once it has closed. A failed load shows its error
    // and opens nothing; no price is chosen then.
    static void Precios(const QString &codigo, bool neto, QWidget *padre = nullptr);

    Rejilla *Fg1() const { return m_fg1; }
    void elegir();

private:
    Rejilla *m_fg1;
};
