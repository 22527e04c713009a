#include "columnasfiscales.h"

#include "common/texto/texto.h"

ColumnasDocumento ColumnasComprobante(const Comprobante &c)
{
    return {
        {"version", c.Version},
        {"sello", c.Sello},
        {"regimenfiscal", c.RegimenFiscal},
        {"lugarexpedicion", c.LugarExpedicion},
        {"noaprobacion", c.NoAprobacion},
        {"anoaprobacion", c.AnoAprobacion},
        {"formadepago", c.FormaDePago},
        {"nocertificado", c.NoCertificado},
        {"certificado", c.Certificado},
        {"condicionesdepago", c.CondicionesDePago},
        {"subtotal", ValorNumerico(c.SubTotal)},
        {"descuento", ValorNumerico(c.Descuento)},
        {"total", ValorNumerico(c.Total)},
        {"motivodescuento", c.MotivoDescuento},
        {"metododepago", c.MetodoDePago},
        {"numctapago", c.NumCtaPago},
        {"tipodecomprobante", c.TipoDeComprobante},
        {"algoritmosellodigital", c.AlgoritmoSelloDigital},
        {"cadenaoriginal", c.CadenaOriginal},
    };
}

ColumnasDocumento ColumnasEmisor(const Empresa &em)
{
    return {
        {"emisorrfc", em.Rfc},
        {"emisornombre", em.Nombre},
        {"emisorcalle", em.Calle},
        {"emisornoexterior", em.NoExterior},
        {"emisornointerior", em.NoInterior},
        {"emisorcolonia", em.Colonia},
        {"emisorlocalidad", em.Localidad},
        {"emisorreferencia", em.Referencia},
        {"emisormunicipio", em.Municipio},
        {"emisorestado", em.Estado},
        {"emisorpais", em.Pais},
        {"emisorcodigopostal", em.CodigoPostal},
        {"emisorexpedidoencalle", em.ExpedidoEnCalle},
        {"emisorexpedidoennoexterior", em.ExpedidoEnNoExterior},
        {"emisorexpedidoennointerior", em.ExpedidoEnNoInterior},
        {"emisorexpedidoencolonia", em.ExpedidoEnColonia},
        {"emisorexpedidoenlocalidad", em.ExpedidoEnLocalidad},
        {"emisorexpedidoenreferencia", em.ExpedidoEnReferencia},
        {"emisorexpedidoenmunicipio", em.ExpedidoEnMunicipio},
        {"emisorexpedidoenestado", em.ExpedidoEnEstado},
        {"emisorexpedidoenpais", em.ExpedidoEnPais},
        {"emisorexpedidoencodigopostal", em.ExpedidoEnCodigoPostal},
    };
}
