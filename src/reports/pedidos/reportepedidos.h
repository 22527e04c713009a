#pragma once

#include "platform/db/basedatos.h"
#include "platform/db/comandojerarquico.h"
#include "printing/marco/definicionreporte.h"
#include "printing/marco/tablareporte.h"
#include "reports/remisiones/rptlecturacompartida.h"
#include "reports/ventas/sentenciasventas.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The customer orders report: its filters, its two grid statements, their
// print commands grouped by customer, and the two layouts.

// The filters as the window holds them: the period (both days whole), the
// customer (0 all), the order's type (empty all) and status ("TODOS" all,
// cancelled orders included).
struct FiltrosPedidos : PeriodoYCliente
{
    QString tipo;
    QString status = QStringLiteral("TODOS");
};

enum EntradaPedidos { PeRelacion = 0, PeDetalles = 1 };

const QStringList &TiposPedidos();  // "TODOS" and the order types
const QStringList &StatusPedidos(); // "TODOS" and the order statuses

// The orders' condition on the alias `o`, every compared column the order's.
CondicionVentas CondicionPedidos(const FiltrosPedidos &filtros);
// The grid: one row per order ("RELACION") or per order line ("DETALLES"),
// by series and folio.
SentenciaVentas SentenciaPedidos(int entrada, const FiltrosPedidos &filtros);
QList<ColumnaRejillaVentas> ColumnasPedidos(int entrada);
// The customers with an order under the filter, the grid's rows beneath.
ComandoJerarquico ComandoPedidos(int entrada, const FiltrosPedidos &filtros);
QString TituloPedidos(int entrada, const QDate &desde, const QDate &hasta);

// PrnPedidos1 ("RELACION") and PrnPedidos2 ("DETALLES").
const QList<TablaReporte> &TablasPedidos();
const DefinicionReporte &LayoutPedidos(int entrada);

// "Relación de Pedidos de Clientes".
class RptPedidos : public VentanaLecturaCompartida
{
    Q_OBJECT
public:
    explicit RptPedidos(QWidget *padre = nullptr);
    void MostrarReporte(bool Imprimir) override;
    const FiltrosPedidos &filtros() const { return m_filtros; }

private:
    FiltrosPedidos m_filtros;
};
