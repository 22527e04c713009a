#pragma once

#include "platform/db/comandojerarquico.h"
#include "printing/marco/definicionreporte.h"
#include "printing/marco/tablareporte.h"
#include "reports/remisiones/rptlecturacompartida.h"
#include "reports/ventas/sentenciasventas.h"

#include <QDate>
#include <QList>
#include <QString>

// The customer credit notes report: its filters, its two grid statements,
// their print commands grouped by customer, and the two layouts.

// The period and the customer alone; cancelled notes are always listed.
struct FiltrosNotasCliente : PeriodoYCliente
{};

enum EntradaNotasCliente { NcResumen = 0, NcDetalles = 1 };

CondicionVentas CondicionNotasCliente(const FiltrosNotasCliente &filtros);
// "RESUMEN": one row per note that has lines, by its key, with the invoice of
// its first line by `Item`; "DETALLES": one row per line, by the note's
// series and folio, then the line's `Item`.
SentenciaVentas SentenciaNotasCliente(int entrada, const FiltrosNotasCliente &filtros);
QList<ColumnaRejillaVentas> ColumnasNotasCliente(int entrada);
ComandoJerarquico ComandoNotasCliente(int entrada, const FiltrosNotasCliente &filtros);
QString TituloNotasCliente(int entrada, const QDate &desde, const QDate &hasta);

// PrnNotasCliente1 ("RESUMEN", 14800 twips wide) and PrnNotasCliente2.
const QList<TablaReporte> &TablasNotasCliente();
const DefinicionReporte &LayoutNotasCliente(int entrada);

// "Relación de Notas Crédito Clientes".
class RptNotasClientes : public VentanaLecturaCompartida
{
    Q_OBJECT
public:
    explicit RptNotasClientes(QWidget *padre = nullptr);
    void MostrarReporte(bool Imprimir) override;
};
