#pragma once

#include "catalogs/productos/frmproductoscomun.h"

class QDateEdit;

// The product edit window ("Productos  CAMBIOS"): the product of the code
// the list handed over, on five pages. Besides the shared price page: the
// prices per customer (Fg2) and the components (Fg3), each with the caption
// that turns dark red once its grid was changed (only a changed grid's table
// is rewritten by the save); the dates, limits, print zone and alternate
// codes; the picture. The stock of warehouses 1 to 3 and the days since the
// last purchase show above the pages. The cost box is open only to a user
// with the cost right or an administrator. The save finds the row by the
// code as loaded, never rewrites it, and keys the side tables by it.
class FrmProductosC : public FrmProductosComun
{
    Q_OBJECT
public:
    explicit FrmProductosC(QWidget *padre = nullptr);

    QLabel *Existen[3];
    QLabel *DiasObsoleto;
    QLabel *Seguro1;
    QLabel *Seguro2;
    Rejilla *Fg2;
    Rejilla *Fg3;
    QLabel *ModificarPrecios;
    QLabel *ModificarConsumos;
    QLabel *UltimoCosto;
    QLabel *UltimaVenta;
    QDateEdit *FechaUltimaCompra;
    QDateEdit *FechaUltimaVenta;
    QLabel *Image1;
    bool preciosCambiados() const { return m_preciosCambiados; }
    bool consumosCambiados() const { return m_consumosCambiados; }
    // Whether a picture was found and shown.
    bool imagenMostrada() const { return m_imagen; }

    void AsignarCliente(qint64 numero);
    void ElegirCliente();
    void AsignarComponente(const QString &codigo);
    void ElegirComponente();
    void MostrarImagen(const QString &ruta);

protected:
    QVariant claveCargada() const override { return m_codigo; }
    QString codigoPropio() const override { return m_codigo; }
    void alCargar(Consulta &fila) override;
    void alSalirDeCaja(int indice) override;
    void completarValores(QVariantMap &valores) override;
    void guardarAdemasClave(const BaseDatos &bd, const QVariant &clave) override;

private:
    void crearPaginas();
    void cargarLados();
    void marcarPrecios();
    void marcarConsumos();
    void teclaRejilla(Rejilla *grid, int clave, bool *consumida);
    void despuesDeEditar(Rejilla *grid, int fila, int columna);

    QString m_codigo;
    bool m_preciosCambiados = false;
    bool m_consumosCambiados = false;
    bool m_imagen = false;
};
