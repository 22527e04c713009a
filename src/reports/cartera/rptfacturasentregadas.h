#pragma once

#include "common/sesion/basetemporal.h"
#include "reports/ventana/ventanareporte.h"

class QLabel;

// "Relación de Facturas Entregadas a Cobrar": the open invoices handed to
// one agent to collect, entered one by one into the grid by key or from the
// look-up, and printed with a blank rule per row for what was collected.
// Nothing of the list is saved.
class RptFacturasEntregadas : public VentanaReporte
{
    Q_OBJECT
public:
    explicit RptFacturasEntregadas(QWidget *padre = nullptr);

    // Frame1's caption: the text of the current cell.
    QLabel *CaptionFrame1;

    // Every run of the frame (its buttons, Ctrl+1 in the grid) prints.
    void MostrarReporte(bool Imprimir) override;

    // The key typed into column 1 of a row, as the end of its edit takes
    // it: cleaned, upper-cased and read into that row.
    void EntrarClave(int fila, const QString &texto);
    // Reads the open invoice into the row, or empties the row when there is
    // none; a key already in another row is refused and its row emptied.
    void LeerFactura(int fila, const QString &Factura);
    // F1 in column 1: the look-up of the invoices to collect.
    void ElegirFactura();
    // Re-reads the listed invoices, writes the work table and shows PrnCxC7.
    void ImprimirReporte();

protected:
    // Activated, the grid takes the focus; no row count goes to the status
    // bar, this list having no statement.
    void activada() override;
    // No window keys here: F5 does nothing, Ctrl+1 and Ctrl+C act only from
    // the grid.
    bool teclaDelControl(QWidget *control, QKeyEvent *tecla) override;
    void showEvent(QShowEvent *evento) override;

private:
    void teclaRejilla(int clave, Qt::KeyboardModifiers modificadores, bool *consumida);
    void celdaNueva(int fila, int columna);
    bool CrearTablaTemporal(const QList<QStringList> &filas);
    QString nombreAgente();

    bool m_enterEnEdicion = false;
    BaseTemporal m_trabajo;
};

// The marker of a column the user may type into: its header cell's colour.
inline const QColor kColorEditable(200, 200, 255);
