#pragma once

#include "app/inicio/cargasesion.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// The logo marquee, in twips as the window lays itself out: one logo slides
// left to right, then the other right to left, by turns.
struct Marquesina
{
    bool visible1 = true;  // Image1 shown (else Image2)
    int izquierda1 = 225;  // left edge of Image1
    int izquierda2 = 4635; // left edge of Image2
};
// One tick of Timer1.
void PasoMarquesina(Marquesina &m);

// The splash and about window. Making it runs the whole session load, so the
// session is fresh whenever it is shown: at start-up (through
// MostrarPresentacion), as the about box and after the company record is
// saved.
class MDIInicioPresentacion
    : public QDialog
    , private PresentacionSesion
{
    Q_OBJECT
public:
    explicit MDIInicioPresentacion(QWidget *parent = nullptr);

    QLineEdit *Titulo; // the company's name
    QLabel *Version;
    QWidget *Escena; // the strip the logos slide along
    QLabel *Image1;  // the logo sliding left to right
    QLabel *Image2;  // the logo sliding right to left
    QPushButton *Aceptar;

    bool conLogotipo() const { return m_conLogotipo; }
    const Marquesina &marquesina() const { return m_marquesina; }

private:
    void mostrarVersion(const QString &texto) override;
    void mostrarTitulo(const QString &titulo) override;
    void mostrarLogotipo(const QString &archivo) override;
    void avanzarMarquesina();
    void colocarImagenes();

    QTimer *m_timer1;
    Marquesina m_marquesina;
    bool m_conLogotipo = false;
};
