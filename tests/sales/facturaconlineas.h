#pragma once

#include "../fiscal/escenariofiscal.h"
#include "emisionguion.h"

// An invoice window without a screen whose grid holds its lines, as the real
// issue reads them.
class FacturaConLineas : public FacturaSinVentana
{
public:
    ValoresSolicitud valores() const override
    {
        ValoresSolicitud v = FacturaSinVentana::valores();
        for (const PartidaFactura &p : d.Partidas)
            v.lineas << LineaFactura(p.Codigo, p.Descripcion, p.Unidad, p.Cantidad, p.Precio);
        return v;
    }
};
