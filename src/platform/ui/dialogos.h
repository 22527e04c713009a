#pragma once

#include <QDialog>

#include <initializer_list>

class QColor;
class QPushButton;

// A dialog that Esc never closes: in it Esc moves the focus between its
// boxes and its buttons (its own key filter says where), and a press that
// reaches the dialog itself does nothing. Every other key acts as in any
// dialog.
class DialogoSinEscape : public QDialog
{
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent *evento) override;
};

// Command buttons that Enter in a box never presses (none is a default
// button), whose keys go through `filtro` as the window's boxes' keys do.
void PrepararBotones(std::initializer_list<QPushButton *> botones, QObject *filtro);

// A box's background while it has the focus or not: the focus colour when
// it has it and one is set, otherwise `normal`.
void PintarFoco(QWidget &caja, bool foco, const QColor &colorFoco, const QColor &normal);
