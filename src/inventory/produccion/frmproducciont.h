#pragma once

#include <QDateTime>
#include <QDialog>
#include <QString>

#include <optional>

class QCheckBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QPushButton;

// "Terminar": finishes the production order of RegistroActual.Produccion with
// the picker's date or, with the picker's box unchecked, reopens it (or leaves
// it open). Aceptar stores the choice with its stock move as one unit,
// refreshes the production list's row and closes; a failure or a refusal is
// shown once the unit rolled back and the dialog stays open. Cancelar, or the
// close box, changes nothing. Esc only moves the focus, never closes.
class FrmProduccionT : public QDialog
{
    Q_OBJECT
public:
    explicit FrmProduccionT(QWidget *padre = nullptr);

    QGroupBox *Frame1;
    QLabel *Label1;
    QCheckBox *ConFecha; // the picker's box: unchecked holds no date
    QDateTimeEdit *Fecha;
    QGroupBox *Frame2;
    QPushButton *Aceptar;
    QPushButton *Cancelar;

    // The stored finish date shown checked, or today unchecked.
    void CargarTermino();
    // What the picker holds: its date and time when checked, none otherwise.
    std::optional<QDateTime> Termino() const;

protected:
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void aceptar();
    void ponerTermino(const std::optional<QDateTime> &termino);
    // Esc from the buttons lands on the picker: its date when it holds one,
    // its box otherwise.
    QWidget *selector() const;

    QString m_clave;
    bool m_terminada = false; // the order had a finish date when the dialog opened
};
