#pragma once

#include "baseprueba.h"
#include "platform/db/basedatos.h"

#include <QDate>
#include <QString>

#include <memory>

// Fills a new company database of either kind with made-up but consistent data,
// of any size: catalogs (customers, agents, suppliers, banks, brands, lines,
// products) and documents with their lines (invoices, delivery notes, purchases,
// customer payments).
//
// What holds in the data it makes:
// - every line carries the amounts of the line chain (quantity, price, discount,
//   VAT, cost, commission, profit, each rounded where the chain rounds), and each
//   header the plain sums of its lines (subtotal = sum of the lines' subtotals,
//   VAT 16%, total);
// - keys are "folio-series" (series "A"), periods the year of the date, statuses
//   follow the balances (an invoice is "LIQUIDADO" when its payments reach its
//   total, else "POR COBRAR"; a purchase "POR PAGAR");
// - payments name invoices of their own customer and never pay more than an
//   invoice's total; an invoice's `abonos` is the sum of its payment lines and
//   its `saldo` the total minus that; a customer's `saldo` the sum of its
//   invoices' balances, a supplier's the sum of its purchases' balances;
// - product stock per warehouse is what the documents moved (purchases in,
//   invoices and delivery notes out, in the warehouse of the document's store);
// - numbers refer to rows that exist (customers, agents, suppliers, banks,
//   brands, lines, products, payment methods, the invoice number series).
//
// The tables it fills must be empty. It writes in batches: one unit of work per
// batch of `tamanoLote` rows, through statements prepared once and run many times.
struct ParametrosGenerador
{
    int clientes = 1000;
    int agentes = 5;
    int proveedores = 50;
    int bancos = 5;
    int marcas = 20;
    int lineas = 10;
    int productos = 5000;

    int facturas = 10000;
    int partidasPorFactura = 10;
    // Share of invoices that receive a payment; one in four of them is paid
    // only in part, the others in full.
    double fraccionPagada = 0.6;
    int facturasPorPago = 3; // invoice lines of one customer payment

    int remisiones = 0;
    int partidasPorRemision = 5;
    int compras = 0;
    int partidasPorCompra = 5;

    int tiendas = 1; // documents are spread over stores 1 to `tiendas`
    QDate desde = QDate(2023, 1, 1);
    int dias = 730; // document dates run from `desde` over this many days

    int tamanoLote = 10000; // rows per unit of work
    quint64 semilla = 1;
    QString usuario = QStringLiteral("ADMINISTRADOR");
    QString equipo = QStringLiteral("EQUIPO1");
};

struct ResultadoGenerador
{
    qint64 filas = 0;    // every row inserted
    qint64 partidas = 0; // detail rows of invoices, delivery notes, purchases and payments
    qint64 partidasFacturas = 0;
    double segundos = 0;
};

ResultadoGenerador GenerarEmpresa(const BaseDatos &bd, const ParametrosGenerador &p);

// Checks with set-based statements what the generator promises: header sums
// against their lines, balances against payments, partner balances against
// documents. Throws ErrorVeltrano naming the first thing that does not hold.
void VerificarEmpresa(const BaseDatos &bd);

// The size the benchmarks ask for: VELTRANO_BENCH_PARTIDAS invoice lines,
// 1,000,000 unless set.
int PartidasPedidas();

// A fresh test database of the run's kind holding a generated company.
struct EmpresaGenerada
{
    std::unique_ptr<BasePrueba> base;
    ResultadoGenerador resultado;
};

// A company of about `partidas` invoice lines, ten per invoice, with the
// server's statistics taken (a database in use has them; a freshly filled one
// not yet). VELTRANO_BENCH_LOTE, when set, is the rows per unit of work.
std::unique_ptr<EmpresaGenerada> GenerarEmpresaDeLineas(int partidas);

// The supplier documents over the purchases already generated, by set-based
// statements: a payment of every second purchase in full from bank 1 to 5
// (the purchase then "LIQUIDADA" with no balance, the suppliers' balances
// taken again), a counter-receipt of every third purchase, a credit note of
// the first line of every tenth, and a purchase order of every fourth with
// its lines half received. Keys are the purchase's; dates its date.
void GenerarDocumentosProveedor(const BaseDatos &bd);
