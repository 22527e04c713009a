#pragma once

#include "pos/datosticket/datosticket.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class Rejilla;

// "Datos Ticket": the ticket data of the logged user's store (the `ticket`
// row of its number): seven boxes and the nine header and footer lines.
// "Guardar" is enabled while the customer box holds a customer number other
// than 0; it writes the row and closes.
class FrmTpvTicket : public QDialog
{
    Q_OBJECT
public:
    explicit FrmTpvTicket(QWidget *padre = nullptr);

    std::array<QLabel *, 7> Etiq{};
    std::array<QLineEdit *, 7> Datos{};
    QLabel *Nombre0;
    Rejilla *Fg1;
    QPushButton *Guardar;
    QPushButton *Salir;

    DatosTicketTienda datos() const;
    void mostrarDatos(const DatosTicketTienda &d);
    void guardar();
    // Enter in the grid: one line down; from line 9 to line 1 of the other
    // column, and out of the grid from the footer's last line when not editing.
    void siguienteCelda(bool editando);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void construirRejilla();
    void teclaRejilla(int clave, Qt::KeyboardModifiers modificadores, bool *consumida);
};
