#pragma once

#include "catalogs/clientes/frmclientescomun.h"

class QComboBox;
class Rejilla;

// The customer edit window ("Clientes  CAMBIOS"): the customer of
// RegistroActual.Numero, its legal-collection flag and addenda kind, the
// credit days and limit locked unless the user has the right or is an
// administrator, and a save that recomputes the customer's balance in the
// same unit of work.
class FrmClientesC : public FrmClientesComun
{
    Q_OBJECT
public:
    explicit FrmClientesC(QWidget *padre = nullptr);

    QComboBox *Addenda;
    // The marks of the credit days (0) and the credit limit (1): Seguro1 when
    // the box may be changed, Seguro2 when it is locked.
    QLabel *Seguro1[2];
    QLabel *Seguro2[2];
    // The price agreements: per brand (Fg1) and per product (Fg2), each with
    // the caption that turns dark red once its grid was changed; only a
    // changed grid's table is rewritten by the save.
    Rejilla *Fg1;
    Rejilla *Fg2;
    QLabel *ModificarUtilidades;
    QLabel *ModificarPrecios;
    bool utilidadesCambiadas() const { return m_utilidadesCambiadas; }
    bool preciosCambiados() const { return m_preciosCambiados; }

    // Fills the brand grid for the customer in Datos(0).
    void CargarUtilidades();
    // Fills the current row of Fg2 from the product with that main code, or
    // empties it when there is none.
    void LlenarFilaProducto(const QString &codigo);
    // F1 in the code column: the product lookup for the current row.
    void BuscarProducto();

protected:
    void alCargar(Consulta &fila) override;
    void completarValores(QVariantMap &valores) override;
    void guardarAdemas(const BaseDatos &bd, qint32 numero) override;

private:
    void fijarCandados();
    void crearRejillas();
    void cargarPrecios();
    void marcarUtilidades();
    void marcarPrecios();
    void teclaRejilla(Rejilla *grid, int clave, Qt::KeyboardModifiers modificadores, bool *consumida);

    bool m_utilidadesCambiadas = false;
    bool m_preciosCambiados = false;
};
