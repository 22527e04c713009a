#include "fiscal/documento/comprobantexml.h"

#include "common/texto/texto.h"
#include "platform/xml/textoxml.h"

namespace {

void siNoVacio(NodoXml &nodo, const QString &nombre, const QString &valor)
{
    if (!valor.isEmpty())
        nodo.fijarAtributo(nombre, valor);
}

// The ten address attributes, each only when not empty.
void domicilio(NodoXml &nodo, const QString (&valores)[10])
{
    static const char *const kNombres[10] = {"calle",      "noExterior", "noInterior", "colonia", "localidad",
                                             "referencia", "municipio",  "estado",     "pais",    "codigoPostal"};
    for (int i = 0; i < 10; ++i)
        siNoVacio(nodo, QLatin1String(kNombres[i]), valores[i]);
}

QString importeTexto(const MonedaDocumento &m, const QString &pesos)
{
    return m.extranjera() ? NumeroXml(m.importe(ValorNumerico(pesos))) : pesos;
}

void establecer(NodoXml &raiz, const Comprobante &c, bool cfdi)
{
    const MonedaDocumento moneda(c.Moneda, c.TipoCambio);
    raiz.fijarAtributo(QStringLiteral("xsi"), QStringLiteral("schemaLocation"),
                       cfdi ? kEspacioCfdi + QStringLiteral(" http://www.sat.gob.mx/sitio_internet/cfd/3/cfdv32.xsd")
                            : kEspacioCfd + QStringLiteral(" http://www.sat.gob.mx/sitio_internet/cfd/2/cfdv22.xsd"));
    raiz.fijarAtributo(QStringLiteral("version"), c.Version);
    siNoVacio(raiz, QStringLiteral("serie"), c.Serie);
    raiz.fijarAtributo(QStringLiteral("folio"), c.Folio);
    raiz.fijarAtributo(QStringLiteral("fecha"), c.Fecha);
    if (!cfdi) {
        raiz.fijarAtributo(QStringLiteral("noAprobacion"), c.NoAprobacion);
        raiz.fijarAtributo(QStringLiteral("anoAprobacion"), c.AnoAprobacion);
    }
    siNoVacio(raiz, QStringLiteral("condicionesDePago"), c.CondicionesDePago);
    raiz.fijarAtributo(QStringLiteral("formaDePago"), c.FormaDePago);
    raiz.fijarAtributo(QStringLiteral("subTotal"), importeTexto(moneda, c.SubTotal));
    raiz.fijarAtributo(QStringLiteral("LugarExpedicion"), c.LugarExpedicion);
    raiz.fijarAtributo(QStringLiteral("NumCtaPago"), c.NumCtaPago);
    raiz.fijarAtributo(QStringLiteral("metodoDePago"), c.MetodoDePago);
    raiz.fijarAtributo(QStringLiteral("Moneda"), c.Moneda);
    raiz.fijarAtributo(QStringLiteral("TipoCambio"), c.TipoCambio);
    if (ValorNumerico(c.Descuento) > 0) {
        raiz.fijarAtributo(QStringLiteral("descuento"), importeTexto(moneda, c.Descuento));
        siNoVacio(raiz, QStringLiteral("motivoDescuento"), c.MotivoDescuento);
    }
    raiz.fijarAtributo(QStringLiteral("total"), importeTexto(moneda, c.Total));
    raiz.fijarAtributo(QStringLiteral("tipoDeComprobante"), c.TipoDeComprobante);
    raiz.fijarAtributo(QStringLiteral("noCertificado"), c.NoCertificado);
    raiz.fijarAtributo(QStringLiteral("certificado"), c.Certificado);
    raiz.fijarAtributo(QStringLiteral("sello"), c.Sello);
}

} // namespace

NodoXml CrearComprobanteXml(DocumentoXml &documento, bool cfdi)
{
    NodoXml raiz = cfdi ? documento.crearRaiz(QStringLiteral("Comprobante"), QStringLiteral("cfdi"), kEspacioCfdi)
                        : documento.crearRaiz(QStringLiteral("Comprobante"), QString(), kEspacioCfd);
    DocumentoXml::declararEspacio(raiz, QStringLiteral("xsi"), kEspacioXsi);
    return raiz;
}

void EstablecerComprobanteCFDi(NodoXml &raiz, const Comprobante &c)
{
    establecer(raiz, c, true);
}

void EstablecerComprobanteCFD(NodoXml &raiz, const Comprobante &c)
{
    establecer(raiz, c, false);
}

void AgregarCuerpoComprobante(NodoXml &raiz, const Comprobante &c, const Empresa &emisor, const ReceptorXml &receptor,
                              bool factura, bool cfdi)
{
    const MonedaDocumento moneda(c.Moneda, c.TipoCambio);
    auto importe = [&](double pesos) { return NumeroXml(moneda.importe(pesos)); };

    raiz.agregarSangria(1);
    NodoXml e = raiz.agregarElemento(QStringLiteral("Emisor"));
    siNoVacio(e, QStringLiteral("rfc"), emisor.Rfc);
    siNoVacio(e, QStringLiteral("nombre"), emisor.Nombre);
    e.agregarSangria(2);
    NodoXml fiscal = e.agregarElemento(QStringLiteral("DomicilioFiscal"));
    domicilio(fiscal, {emisor.Calle, emisor.NoExterior, emisor.NoInterior, emisor.Colonia, emisor.Localidad,
                       emisor.Referencia, emisor.Municipio, emisor.Estado, emisor.Pais, emisor.CodigoPostal});
    e.agregarSangria(2);
    if (!emisor.ExpedidoEnCalle.isEmpty() && !emisor.ExpedidoEnNoExterior.isEmpty()) {
        NodoXml exp = e.agregarElemento(QStringLiteral("ExpedidoEn"));
        domicilio(exp, {emisor.ExpedidoEnCalle, emisor.ExpedidoEnNoExterior, emisor.ExpedidoEnNoInterior,
                        emisor.ExpedidoEnColonia, emisor.ExpedidoEnLocalidad, emisor.ExpedidoEnReferencia,
                        emisor.ExpedidoEnMunicipio, emisor.ExpedidoEnEstado, emisor.ExpedidoEnPais,
                        emisor.ExpedidoEnCodigoPostal});
        e.agregarSangria(1);
    }
    e.agregarElemento(QStringLiteral("RegimenFiscal")).fijarAtributo(QStringLiteral("Regimen"), c.RegimenFiscal);
    e.agregarSangria(2);

    raiz.agregarSangria(1);
    NodoXml r = raiz.agregarElemento(QStringLiteral("Receptor"));
    siNoVacio(r, QStringLiteral("rfc"), receptor.Rfc);
    siNoVacio(r, QStringLiteral("nombre"), receptor.Nombre);
    r.agregarSangria(2);
    NodoXml dom = r.agregarElemento(QStringLiteral("Domicilio"));
    domicilio(dom, {receptor.Calle, receptor.NoExterior, receptor.NoInterior, receptor.Colonia, receptor.Localidad,
                    receptor.Referencia, receptor.Municipio, receptor.Estado, receptor.Pais, receptor.CodigoPostal});
    r.agregarSangria(1);

    raiz.agregarSangria(1);
    NodoXml conceptos = raiz.agregarElemento(QStringLiteral("Conceptos"));
    conceptos.agregarSangria(2);
    for (const Concepto &k : c.Conceptos) {
        NodoXml n = conceptos.agregarElemento(QStringLiteral("Concepto"));
        n.fijarAtributo(QStringLiteral("noIdentificacion"), k.NoIdentificacion);
        QString descripcion = LimpiarTextoXml(k.Descripcion);
        descripcion.remove(QStringLiteral("\r\n"));
        n.fijarAtributo(QStringLiteral("descripcion"), CortarTextoXml(descripcion, 255));
        n.fijarAtributo(QStringLiteral("unidad"), k.Unidad);
        n.fijarAtributo(QStringLiteral("cantidad"), NumeroXml(k.Cantidad));
        n.fijarAtributo(QStringLiteral("valorUnitario"), NumeroXml(moneda.valorUnitario(k.ValorUnitario)));
        n.fijarAtributo(QStringLiteral("importe"), importe(k.Importe));
        conceptos.agregarSangria(2);
    }

    raiz.agregarSangria(1);
    NodoXml impuestos = raiz.agregarElemento(QStringLiteral("Impuestos"));
    impuestos.agregarSangria(2);
    if (factura || !cfdi)
        impuestos.fijarAtributo(QStringLiteral("totalImpuestosTrasladados"), importe(c.TotalIva));
    if (factura && (c.RetencionIsr > 0 || c.RetencionIva > 0 || c.RetencionCed > 0)) {
        impuestos.fijarAtributo(QStringLiteral("totalImpuestosRetenidos"),
                                importe(c.RetencionIsr + c.RetencionIva + c.RetencionCed));
        NodoXml retenciones = impuestos.agregarElemento(QStringLiteral("Retenciones"));
        retenciones.agregarSangria(3);
        const std::pair<const char *, double> filas[] = {
            {"ISR", c.RetencionIsr}, {"IVA", c.RetencionIva}, {"ISR", c.RetencionCed}};
        for (const auto &[impuesto, monto] : filas) {
            if (!(monto > 0))
                continue;
            NodoXml n = retenciones.agregarElemento(QStringLiteral("Retencion"));
            n.fijarAtributo(QStringLiteral("impuesto"), QLatin1String(impuesto));
            n.fijarAtributo(QStringLiteral("importe"), importe(monto));
            retenciones.agregarSangria(2);
        }
    }
    NodoXml traslados = impuestos.agregarElemento(QStringLiteral("Traslados"));
    traslados.agregarSangria(3);
    NodoXml traslado = traslados.agregarElemento(QStringLiteral("Traslado"));
    traslado.fijarAtributo(QStringLiteral("impuesto"), QStringLiteral("IVA"));
    traslado.fijarAtributo(QStringLiteral("tasa"), NumeroXml(c.TasaIva));
    traslado.fijarAtributo(QStringLiteral("importe"), importe(c.TotalIva));
    traslados.agregarSangria(2);
    impuestos.agregarSangria(1);
    raiz.agregarSangria(0);
}
