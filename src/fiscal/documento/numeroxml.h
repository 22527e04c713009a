#pragma once

#include <QString>

// The number form of the fiscal documents: at most 15 significant digits, a
// point as decimal separator, no thousands separator, no trailing zeros, no
// point for a whole value and never an exponent (16, 1160.5, 0; 0.1 + 0.2
// gives 0.3).
QString NumeroXml(double valor);

// The amounts of a document in its currency. A peso document ("MXN") states
// its stored amounts as they are; a document in another currency states each
// stored peso amount divided by its exchange rate and rounded with Round:
// amounts to two decimals, unit values to four. The printed invoice,
// stamping and regeneration state foreign amounts through the same routine,
// so file and print agree figure for figure.
class MonedaDocumento
{
public:
    // Throws ErrorVeltrano for a foreign currency without a positive rate.
    MonedaDocumento(const QString &moneda, const QString &tipoCambio);

    bool extranjera() const { return m_extranjera; }
    double importe(double pesos) const;       // two decimals
    double valorUnitario(double pesos) const; // four decimals

private:
    bool m_extranjera = false;
    double m_tipoCambio = 1;
};
