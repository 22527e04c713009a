/*
 * Builds the name and value pairs of an issued document's header row in memory, without touching
 * the database. ColumnasFiscales appends the lists of ColumnasComprobante and ColumnasEmisor to
 * its own four columns, then the receiver's list as the caller built it. An empty field still
 * yields its pair, so the columns made here are the same whatever the records hold.
 */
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
    // The prefix is joined to each short name, so "rfc" becomes "emisorrfc". The place of issue is
    // listed by hand below because its fields have other names and it has no rfc or nombre.
    ColumnasDocumento v = ColumnasDomicilio(QStringLiteral("emisor"), em);
    v += ColumnasDocumento{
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
    return v;
}

ColumnasDocumento ColumnasFiscales(const QString &moneda, double tipoCambio, const QDateTime &fecha,
                                   const QString &equipo, const Comprobante &c, const Empresa &em,
                                   const ColumnasDocumento &receptor)
{
    // With a rate of 18.5, "USD" stores 18.5 and "MXN" stores 1. The currency is compared exactly,
    // case included. An invalid date gives the year 0.
    ColumnasDocumento v{
        {"moneda", moneda},
        {"tipocambio", moneda == QLatin1String("MXN") ? 1.0 : tipoCambio},
        {"periodo", fecha.date().year()},
        {"equipo", equipo},
    };
    v += ColumnasComprobante(c);
    v += ColumnasEmisor(em);
    v += receptor;
    return v;
}
