#pragma once

#include "common/sesion/comprobante.h"
#include "common/sesion/empresa.h"

#include "encabezadodocumento.h"

#include <QDateTime>
#include <QString>

#include <iterator>

// The header columns every issued sales document stores beside its own: the
// electronic record as the issue left it and the issuer's data, in the
// tables' order. The amounts travel as numbers, the rest as texts.

ColumnasDocumento ColumnasComprobante(const Comprobante &c);
ColumnasDocumento ColumnasEmisor(const Empresa &em);

// The twelve columns of a party's fiscal address under the table's prefix
// ("emisor", "receptor"): any record with the fields of those names (the
// company, the receiver the issue read).
template<class Parte>
ColumnasDocumento ColumnasDomicilio(const QString &prefijo, const Parte &p)
{
    const std::pair<const char *, const QString *> campos[] = {
        {"rfc", &p.Rfc},
        {"nombre", &p.Nombre},
        {"calle", &p.Calle},
        {"noexterior", &p.NoExterior},
        {"nointerior", &p.NoInterior},
        {"colonia", &p.Colonia},
        {"localidad", &p.Localidad},
        {"referencia", &p.Referencia},
        {"municipio", &p.Municipio},
        {"estado", &p.Estado},
        {"pais", &p.Pais},
        {"codigopostal", &p.CodigoPostal},
    };
    ColumnasDocumento v;
    v.reserve(std::size(campos));
    for (const auto &[columna, valor] : campos)
        v.append({prefijo + QLatin1String(columna), *valor});
    return v;
}

// The tail every issued document's header shares after its own columns: the
// currency and its rate (1 for pesos whatever the box holds), the year of the
// document's date, the workstation, then the electronic record, the issuer
// and the receiver (ColumnasDomicilio of "receptor").
ColumnasDocumento ColumnasFiscales(const QString &moneda, double tipoCambio, const QDateTime &fecha,
                                   const QString &equipo, const Comprobante &c, const Empresa &em,
                                   const ColumnasDocumento &receptor);
