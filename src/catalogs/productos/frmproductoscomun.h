#pragma once

#include "catalogs/edicion/frmedicioncatalogo.h"
#include "catalogs/productos/preciosproducto.h"
#include "lists/cajastexto/cajastexto.h"

#include <array>

class QComboBox;
class QTimer;
class Rejilla;

// What the product add and edit windows share: the code, name and unit above
// the pages; the price page with brand, line, location, the price boxes
// Datos(6) to Datos(11), the currency and the level grid Fg1 driven by the
// one price computation; the blinking "Impuesto:" caption; the alternate-code
// warning; the ordered checks before a save; and the level and currency
// columns of the save.
class FrmProductosComun : public FrmEdicionCatalogo
{
    Q_OBJECT
public:
    FrmProductosComun(Modo modo, QWidget *padre = nullptr);

    QComboBox *Moneda;
    Rejilla *Fg1;
    QLabel *Label1; // "Impuesto:", blinking
    QTimer *Timer1;

    // The price computation over the boxes and the margin column.
    void CalcularPrecios();
    // The brand's margins into the margin column, then the computation.
    void CargarUtilidadesMarca(qint64 marca);
    // Leaving the Venta box: with a net price of 0 the net price follows it.
    void CalcularPrecioNeto();
    // Warns when another product holds `codigo` as an alternate code.
    void ValidarCodigoAlterno(const QString &codigo);
    std::array<double, 5> utilidades() const;

protected:
    // The code the window's checks and warnings speak of.
    virtual QString codigoPropio() const;
    bool reglaGuardar() const override;
    void prepararGuardado() override;
    bool validar() override;
    void completarValores(QVariantMap &valores) override;
    QString columnaClave() const override { return QStringLiteral("codigo"); }
    // The price page's fixed boxes after the window's own leaving step.
    void formatearPrecios();
    // The leaving steps the two windows share (brand, Venta, alternates).
    void salirDeCajaComun(int indice);
    void marcarUtilidadesEditables();
    EnlaceCajas enlace() const;
    QWidget *paginaPrecios() const { return m_paginaPrecios; }

private:
    void crearPaginaPrecios(const QString &titulo);
    void parpadear();

    QWidget *m_paginaPrecios = nullptr;
};

// The label beside a box of an edit window, or null.
QLabel *EtiquetaDeCaja(QLineEdit *caja);
