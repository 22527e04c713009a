#pragma once

#include "common/sesion/comprobante.h"

#include <QList>
#include <QString>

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
    bool hayDescuento() const { return m_descuento > 0; }
    QString totalTrasladados() const;
    QString totalRetenidos() const;
    QString total() const;
    const QList<ConceptoTexto> &conceptos() const { return m_conceptos; }
    // The rows written: each retention above 0, in the order ISR, IVA, cedular.
    const QList<RetencionTexto> &retenciones() const { return m_retenciones; }

    // A peso amount in the document's currency, as the document rounds it
    // (two decimals in a foreign currency, four in pesos); for a single
    // figure outside the document's own sums (the printed invoice's).
    double importe(double pesos) const;

private:
    qint64 unidades(double pesos) const;
    QString texto(qint64 unidades) const;

    bool m_extranjera = false;
    double m_tipoCambio = 1;
    int m_decimales = 4;
    qint64 m_subTotal = 0, m_descuento = 0, m_iva = 0, m_retenido = 0, m_total = 0;
    QList<ConceptoTexto> m_conceptos;
    QList<RetencionTexto> m_retenciones;
};
