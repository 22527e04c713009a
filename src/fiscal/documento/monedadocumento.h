#pragma once

#include "common/sesion/comprobante.h"

#include <QList>
#include <QString>

#include <array>

// A document's lines and retentions converted into its currency once, and
// their sums: the one conversion behind the file's figures and the printed
// ones. Figures are whole units of 10^-decimales. A peso document ("MXN")
// keeps the lines' four decimals; another currency divides each line's
// amount, discount and VAT, and each retention, by the exchange rate and
// rounds it to two decimals, and its sums add those rounded figures.
struct CifrasMoneda
{
    bool extranjera = false;
    double tipoCambio = 1;
    int decimales = 4;

    struct Linea
    {
        qint64 importe = 0, descuento = 0, iva = 0;
    };
    QList<Linea> lineas;
    qint64 subTotal = 0; // the lines' amounts, before discount
    qint64 descuento = 0, iva = 0;
    std::array<qint64, 3> retenciones{}; // ISR, IVA, cedular; 0 for one not above 0
    qint64 retenido = 0;
    qint64 total = 0; // subTotal - descuento + iva - retenido

    // One peso amount converted and rounded as the lines are.
    qint64 unidades(double pesos) const;
    // A unit price converted (four decimals in either currency).
    double valorUnitario(double precio) const;
    // Units back as a number.
    double cifra(qint64 unidades) const;
};

// Throws ErrorVeltrano for a foreign currency without a positive rate.
CifrasMoneda ConvertirCifras(const QString &moneda, double tipoCambio, const QList<PartidaComprobante> &partidas,
                             const std::array<double, 3> &retenciones = {});

// The amounts a fiscal document states, in its currency, derived once from
// its lines so that every identity of the document holds in the figures it
// writes: the concepts' amounts add up to subTotal, total is subTotal less
// descuento plus the transferred less the withheld taxes, and each tax total
// is the sum of its rows.
//
// Amounts are kept in pesos. A peso document ("MXN") states them as the lines
// computed them (four decimals, the design's precision). A document in
// another currency converts each line once, by its exchange rate: the unit
// value to four decimals, the amount, discount and VAT to two; subTotal,
// descuento, the taxes and the total are then sums of those converted, rounded
// figures, never conversions of the peso sums. The retentions are converted one
// by one the same way. Issue, stamping, regeneration and the printed invoice
// all state a document's amounts through this one routine.
class MonedaDocumento
{
public:
    // The concept's figures as the document writes them.
    struct ConceptoTexto
    {
        QString cantidad, valorUnitario, importe;
    };
    struct RetencionTexto
    {
        QString impuesto; // "ISR" or "IVA" (the cedular retention is an ISR one)
        QString importe;
    };

    // `retenciones`: whether the document states the invoice's three
    // retentions (a credit note states none, whatever the record holds).
    // Throws ErrorVeltrano for a foreign currency without a positive rate.
    MonedaDocumento(const Comprobante &c, bool retenciones);

    bool extranjera() const { return m_extranjera; }
    int decimalesImporte() const { return m_decimales; }

    QString subTotal() const;
    QString descuento() const;
    bool hayDescuento() const { return m_cifras.descuento > 0; }
    QString totalTrasladados() const;
    QString totalRetenidos() const;
    QString total() const;
    const QList<ConceptoTexto> &conceptos() const { return m_conceptos; }
    // The rows written: each retention above 0, in the order ISR, IVA, cedular.
    const QList<RetencionTexto> &retenciones() const { return m_retenciones; }

    // A peso amount in the document's currency, as the document rounds it
    // (two decimals in a foreign currency, four in pesos); for a single
    // figure outside the document's own sums.
    double importe(double pesos) const;
    // The converted lines and sums the texts above state.
    const CifrasMoneda &cifras() const { return m_cifras; }

private:
    QString texto(qint64 unidades) const;

    CifrasMoneda m_cifras;
    bool m_extranjera = false;
    int m_decimales = 4;
    QList<ConceptoTexto> m_conceptos;
    QList<RetencionTexto> m_retenciones;
};
