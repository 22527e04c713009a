#pragma once

#include <QtGlobal>

// The document kinds a designed format prints, by the code the document
// lists hand over ("DocumentoReporte" in the callers' words; the engine's
// laid-out pages are DocumentoReporte).
enum class TipoDocumentoReporte : qint16 {
    OrdenesCompra = 1,
    Compras = 2,
    ContraRecibos = 3,
    Cotizaciones = 4,
    Pedidos = 5,
    Remisiones = 6,
    Facturas = 7,
    Produccion = 8,
    Traspasos = 9,
    CxC = 10,
    CxP = 11,
    NotasCliente = 12,
    NotasProveedor = 13,
    Inventarios = 14,
};

inline constexpr bool EsTipoDocumentoReporte(int codigo)
{
    return codigo >= 1 && codigo <= 14;
}
