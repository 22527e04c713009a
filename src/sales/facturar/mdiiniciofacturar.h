#pragma once

#include "remisionesporfacturar.h"

#include <QDialog>
#include <QList>

class FrmFactura;
class QLabel;
class QLineEdit;
class QPushButton;
class Rejilla;

// "Facturar": the delivery notes of the store that wait for an invoice; the
// user ticks those of one customer and the notes' header and lines go into
// the invoice add window that opened it (Dialogo.Aceptado says so).
class MDIInicioFacturar : public QDialog
{
    Q_OBJECT
public:
    explicit MDIInicioFacturar(FrmFactura *destino, QWidget *padre = nullptr);

    QLabel *Msg = nullptr;
    Rejilla *Fg1 = nullptr;
    QLineEdit *Total = nullptr;
    QPushButton *Todas = nullptr, *Aceptar = nullptr, *Cancelar = nullptr;

    const QList<RemisionPendiente> &lista() const { return m_lista; }
    void CargarRemisionesPendientes();
    // Ticks every note of the customer chosen in the lookup.
    void MarcarRemisionesCliente();
    void marcarCliente(qint32 cliente);
    // Sorts by the current column below 8, keeping the ticks.
    void ordenar();
    void RecalcularSeleccion();
    void aceptar();
    void TraspasarRemisiones(const QString &ultima, const QStringList &remisiones);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void FormatearListaRemisiones(int columna);
    void llenarRejilla();
    void leerMarcas();
    void tecla(int clave, Qt::KeyboardModifiers modificadores, bool *consumida);

    FrmFactura *m_destino;
    QList<RemisionPendiente> m_lista;
    int m_filaBorde = -1;
    bool m_descendente = false;
    int m_columnaOrden = -1;
};
