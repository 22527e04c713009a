#pragma once

#include "reglaspropiedades.h"

#include <QFrame>
#include <QHash>
#include <QPoint>
#include <QStringList>

class FrmReporte;
class QComboBox;
class QLabel;
class Rejilla;

// The designer's property box fPropiedades: a panel floating over the
// canvas with the object chooser Controles and the property grid
// fgPropiedades. Hidden when the window opens; F4 shows it at its home
// place on the right and hides it again; dragged by its own surface.
//
// Every selection goes one road: the chooser's choice (ElegirControl)
// hands it to the window's select procedure, and the window's change of
// selection comes back here (Sincronizar), which puts the chooser on the
// entry and fills the grid with the item's rows and values.
class FrmPropiedades : public QFrame
{
    Q_OBJECT
public:
    explicit FrmPropiedades(FrmReporte &ventana);
    ~FrmPropiedades() override;

    // The window's box, made hidden on first use and set to the selection
    // then.
    static FrmPropiedades &De(FrmReporte &ventana);
    // The window's box if it was made.
    static FrmPropiedades *Existente(FrmReporte &ventana);

    QLabel *Label1;
    QLabel *Cerrar;
    QComboBox *Controles;
    Rejilla *fgPropiedades;

    // The box's size in twips, and its home top.
    static constexpr int kAncho = 4335, kAlto = 7545, kArriba = 945;

    void MostrarPropiedades();
    void ElegirControl();
    // After the window's selection changed.
    void Sincronizar();
    // After the bands were stacked: the report's width or the section's
    // height shown again.
    void SeccionesAcomodadas();

    // ---- the grid
    void PrepararPropiedades();
    void AgruparPropiedades();
    void PrepararEdicion(int fila, int columna, bool &rechazar);
    bool SiguienteValor(int fila, int columna);
    void ConfirmarPropiedad(int fila, int columna);
    void AplicarPropiedades();
    void PulsarBotonPropiedad(int fila, int columna);
    // The double-click marker: "*" from a double-click on a property row
    // until the edit it starts has begun.
    QString Marca;

    // The record column grid row `fila` shows; 0 for a heading row or none.
    int columnaDeFila(int fila) const;
    // The selected item's record; null with nothing selected.
    FilaFormato *registro() const;

    // Its place in the window, twips.
    QPoint lugar() const;
    void fijarLugar(const QPoint &twips);
    // The release of a drag at the place reached: the four corrections.
    void soltar();

protected:
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseMoveEvent(QMouseEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void llenarValores();
    void refrescar();
    void mostrarSeleccion();
    void dobleClic();
    void tecla(int clave, Qt::KeyboardModifiers modificadores, bool *consumida);
    void aplicarObjeto(TipoObjeto tipo);
    void botonColor(FilaFormato &registro, int columna);
    void botonFuente(FilaFormato &registro, int columna, int fila);
    void botonImagen(FilaFormato &registro);

    FrmReporte &m_ventana;
    QList<int> m_columnas;
    // The chooser's entries and their places.
    QStringList m_entradas;
    QHash<QString, int> m_indices;
    class QStringListModel *m_modeloEntradas = nullptr;
    QString m_tipoFilas;
    bool m_arrastre = false;
    QPoint m_agarre;
};

// Installs the property box in the designer: F4 and the tool bar's button,
// the selection's road, the restack's values and the cell buttons.
void InstalarPropiedades();
