#include "textocampo.h"

#include "tipodocumentoreporte.h"

#include "common/texto/formato.h"
#include "common/texto/importeconletra.h"
#include "common/texto/texto.h"

namespace {

const QString kNoEnlazado = QStringLiteral("No Enlazado");

// The currency of the header's words: the row's own for the two kinds that
// carry one, pesos for the rest. The kind decides, not the key, so that a
// series that happens to be called "FACTURAS2" prints pesos.
QString monedaCampo(const FilasReporte &registros, int tipo)
{
    if (tipo != int(TipoDocumentoReporte::Facturas) && tipo != int(TipoDocumentoReporte::NotasCliente))
        return QStringLiteral("MXN");
    const QVariant moneda = registros.valor(0, QStringLiteral("moneda"));
    return moneda.isNull() ? QString() : moneda.toString();
}

} // namespace

bool EsFormatoConLetra(const QString &formato)
{
    return formato.compare(QLatin1String("tol"), Qt::CaseInsensitive) == 0;
}

QString TextoCampo(const FilasReporte &registros, const QString &columna, const QString &formato, int tipo)
{
    const int i = registros.columna(columna);
    if (i < 0 || registros.vacia())
        return kNoEnlazado;
    const QVariant valor = registros.fila(0).at(i);
    if (valor.isNull())
        return kNoEnlazado;
    if (formato.isEmpty())
        return TextoDeValor(valor);
    if (formato == QLatin1String("tol"))
        return ImporteConLetra(ValorNumerico(valor), monedaCampo(registros, tipo));
    return Formato(valor, formato);
}

QVariant DataLetter(const QVariant &valor)
{
    if (valor.isNull() || !valor.isValid())
        return QVariant();
    return ImporteConLetra(ValorNumerico(valor), QStringLiteral("MXN"));
}
