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

// The invoice save's context on a company of EscenarioFiscal: its company
// (tax 16 %) and folders, the user CAJERO at register CAJA1 of store 1.
inline ContextoGuardadoFactura ContextoFacturaFiscal(const BaseDatos &bd, const EscenarioFiscal &esc)
{
    ContextoGuardadoFactura c;
    c.bd = bd;
    c.sesion.Usuario = QStringLiteral("CAJERO");
    c.sesion.Equipo = QStringLiteral("CAJA1");
    c.sesion.Tienda = 1;
    c.empresa = esc.e;
    c.empresa.Impuesto = 16;
    c.carpetas = esc.c;
    return c;
}
