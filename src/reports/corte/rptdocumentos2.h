#pragma once

#include "reports/corte/sentenciascorte.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The cash cut, a window of the report menu like the rpt ones: a small modal dialog of filters, six report entries and
// three status choices; "Ver" shows the chosen entry's layout modally and
// comes back with the inputs as they were.
class RteDocumentos2 : public QDialog
{
    Q_OBJECT
public:
    explicit RteDocumentos2(QWidget *padre = nullptr);

    QLabel *lblFechas;
    QDateEdit *dFecha;
    QDateEdit *aFecha;
    QComboBox *Tienda;
    QLineEdit *Datos(int indice) const { return m_datos.value(indice); }
    QLabel *Nombre(int indice) const;
    QRadioButton *Opcion(int indice) const { return m_opciones.value(indice); }
    QRadioButton *Option1;
    QRadioButton *Option2;
    QRadioButton *Option3;
    QPushButton *Ver;
    QPushButton *Salir;

    // The inputs read into the cut's filters: the number boxes cleaned
    // through ValorNumerico and written back, the brand box first reset for
    // the entries no brand limits.
    FiltrosCorte leerFiltros(int entrada);
    int entrada() const;

    // "Ver": the entry's title and command to its layout, shown modally. A
    // failure shows its description alone.
    void Ver_Click();
    // The series box's look-up.
    void BuscarSerieRemision();
    // "Fechas:": the current month.
    void lblFechas_Click();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void enfocar(QWidget *desde, int paso);

    QList<QLineEdit *> m_datos;
    QList<QLabel *> m_nombres;
    QList<QRadioButton *> m_opciones;
    QList<QWidget *> m_orden;
};
