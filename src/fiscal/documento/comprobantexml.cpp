/*
 * Writes a fiscal document into an XML tree: a root with its namespaces, the root's attributes,
 * then issuer, receiver, concepts and taxes. The root made by CrearComprobanteXml comes first,
 * since the other functions fill in the node they are given. Amounts arrive as finished text from
 * MonedaDocumento, while the remaining data comes from Comprobante, Empresa and ReceptorXml. The
 * agregarSangria calls lay out the children as they are added, so they belong to the sequence and
 * cannot be gathered in one place.
 */
#include "fiscal/documento/comprobantexml.h"

#include "common/texto/texto.h"
#include "platform/xml/textoxml.h"

namespace {

// Leaving an attribute out is not the same as writing it empty: in the cadena original a missing
// optional attribute adds no field, while an empty one adds a bare "|".
void siNoVacio(NodoXml &nodo, const QString &nombre, const QString &valor)
{
    if (!valor.isEmpty())
        nodo.fijarAtributo(nombre, valor);
}

// The ten address attributes, each only when not empty.
void domicilio(NodoXml &nodo, const QString (&valores)[10])
{
    // Names and values are paired by position, so every caller must list its ten values in exactly
    // this order; a swapped pair would compile and put the data under the wrong attribute.
    static const char *const kNombres[10] = {"calle",      "noExterior", "noInterior", "colonia", "localidad",
                                             "referencia", "municipio",  "estado",     "pais",    "codigoPostal"};
    for (int i = 0; i < 10; ++i)
        siNoVacio(nodo, QLatin1String(kNombres[i]), valores[i]);
}

// The issuer's or the receiver's element on a line of its own: its RFC and
// name, each only when not empty, and on the next line its address element.
NodoXml parte(NodoXml &raiz, const QString &elemento, const QString &rfc, const QString &nombre,
              const QString &elementoDomicilio, const QString (&valoresDomicilio)[10])
{
    raiz.agregarSangria(1);
    NodoXml p = raiz.agregarElemento(elemento);
    siNoVacio(p, QStringLiteral("rfc"), rfc);
    siNoVacio(p, QStringLiteral("nombre"), nombre);
    p.agregarSangria(2);
    // The address element is added even when all ten values are empty, and the cadena then still
    // has the field of its required country.
    NodoXml d = p.agregarElemento(elementoDomicilio);
    domicilio(d, valoresDomicilio);
    return p;
}

void establecer(NodoXml &raiz, const Comprobante &c, const MonedaDocumento &moneda, bool cfdi)
{
    // schemaLocation holds a pair, the namespace and its schema, parted by the blank that begins
    // each literal. The xsi prefix must already be declared on the root, as CrearComprobanteXml
    // does.
    raiz.fijarAtributo(QStringLiteral("xsi"), QStringLiteral("schemaLocation"),
                       cfdi ? kEspacioCfdi + QStringLiteral(" http://www.sat.gob.mx/sitio_internet/cfd/3/cfdv32.xsd")
                            : kEspacioCfd + QStringLiteral(" http://www.sat.gob.mx/sitio_internet/cfd/2/cfdv22.xsd"));
    raiz.fijarAtributo(QStringLiteral("version"), c.Version);
    siNoVacio(raiz, QStringLiteral("serie"), c.Serie);
    raiz.fijarAtributo(QStringLiteral("folio"), c.Folio);
    raiz.fijarAtributo(QStringLiteral("fecha"), c.Fecha);
    // The CFD's cadena original requires both approval fields; the CFDI's has neither.
    if (!cfdi) {
        raiz.fijarAtributo(QStringLiteral("noAprobacion"), c.NoAprobacion);
        raiz.fijarAtributo(QStringLiteral("anoAprobacion"), c.AnoAprobacion);
    }
    siNoVacio(raiz, QStringLiteral("condicionesDePago"), c.CondicionesDePago);
    raiz.fijarAtributo(QStringLiteral("formaDePago"), c.FormaDePago);
    raiz.fijarAtributo(QStringLiteral("subTotal"), moneda.subTotal());
    raiz.fijarAtributo(QStringLiteral("LugarExpedicion"), c.LugarExpedicion);
    // Account, currency and exchange rate are set even when empty, so each still takes its place
    // in the cadena original.
    raiz.fijarAtributo(QStringLiteral("NumCtaPago"), c.NumCtaPago);
    raiz.fijarAtributo(QStringLiteral("metodoDePago"), c.MetodoDePago);
    raiz.fijarAtributo(QStringLiteral("Moneda"), c.Moneda);
    raiz.fijarAtributo(QStringLiteral("TipoCambio"), c.TipoCambio);
    // The reason is written only along with a discount; without one, a reason present in the data
    // is ignored.
    if (moneda.hayDescuento()) {
        raiz.fijarAtributo(QStringLiteral("descuento"), moneda.descuento());
        siNoVacio(raiz, QStringLiteral("motivoDescuento"), c.MotivoDescuento);
    }
    raiz.fijarAtributo(QStringLiteral("total"), moneda.total());
    raiz.fijarAtributo(QStringLiteral("tipoDeComprobante"), c.TipoDeComprobante);
    // Certificate number, certificate and seal are not among the fields of the cadena original, so
    // setting them afterwards does not change the text that the seal signs.
    raiz.fijarAtributo(QStringLiteral("noCertificado"), c.NoCertificado);
    raiz.fijarAtributo(QStringLiteral("certificado"), c.Certificado);
    raiz.fijarAtributo(QStringLiteral("sello"), c.Sello);
}

} // namespace

NodoXml CrearComprobanteXml(DocumentoXml &documento, bool cfdi)
{
    // The CFDI root has the prefix "cfdi", while the CFD root uses its namespace without one. The
    // body adds its elements by plain name, so the same code serves both.
    NodoXml raiz = cfdi ? documento.crearRaiz(QStringLiteral("Comprobante"), QStringLiteral("cfdi"), kEspacioCfdi)
                        : documento.crearRaiz(QStringLiteral("Comprobante"), QString(), kEspacioCfd);
    // Declared here because the schemaLocation attribute set later uses this prefix.
    DocumentoXml::declararEspacio(raiz, QStringLiteral("xsi"), kEspacioXsi);
    return raiz;
}

void EstablecerComprobanteCFDi(NodoXml &raiz, const Comprobante &c, const MonedaDocumento &moneda)
{
    establecer(raiz, c, moneda, true);
}

void EstablecerComprobanteCFD(NodoXml &raiz, const Comprobante &c, const MonedaDocumento &moneda)
{
    establecer(raiz, c, moneda, false);
}

void AgregarCuerpoComprobante(NodoXml &raiz, const Comprobante &c, const MonedaDocumento &moneda, const Empresa &emisor,
                              const ReceptorXml &receptor)
{

    NodoXml e = parte(raiz, QStringLiteral("Emisor"), emisor.Rfc, emisor.Nombre, QStringLiteral("DomicilioFiscal"),
                      {emisor.Calle, emisor.NoExterior, emisor.NoInterior, emisor.Colonia, emisor.Localidad,
                       emisor.Referencia, emisor.Municipio, emisor.Estado, emisor.Pais, emisor.CodigoPostal});
    e.agregarSangria(2);
    // Both street and outside number are needed for a place of issue; with only one of them the
    // element is left out, whatever the other values hold.
    if (!emisor.ExpedidoEnCalle.isEmpty() && !emisor.ExpedidoEnNoExterior.isEmpty()) {
        NodoXml exp = e.agregarElemento(QStringLiteral("ExpedidoEn"));
        domicilio(exp, {emisor.ExpedidoEnCalle, emisor.ExpedidoEnNoExterior, emisor.ExpedidoEnNoInterior,
                        emisor.ExpedidoEnColonia, emisor.ExpedidoEnLocalidad, emisor.ExpedidoEnReferencia,
                        emisor.ExpedidoEnMunicipio, emisor.ExpedidoEnEstado, emisor.ExpedidoEnPais,
                        emisor.ExpedidoEnCodigoPostal});
        e.agregarSangria(1);
    }
    // Written for every document, with an empty Regimen if the data has none, and after ExpedidoEn
    // when there is one.
    e.agregarElemento(QStringLiteral("RegimenFiscal")).fijarAtributo(QStringLiteral("Regimen"), c.RegimenFiscal);
    e.agregarSangria(2);

    NodoXml r = parte(raiz, QStringLiteral("Receptor"), receptor.Rfc, receptor.Nombre, QStringLiteral("Domicilio"),
                      {receptor.Calle, receptor.NoExterior, receptor.NoInterior, receptor.Colonia, receptor.Localidad,
                       receptor.Referencia, receptor.Municipio, receptor.Estado, receptor.Pais, receptor.CodigoPostal});
    r.agregarSangria(1);

    raiz.agregarSangria(1);
    NodoXml conceptos = raiz.agregarElemento(QStringLiteral("Conceptos"));
    conceptos.agregarSangria(2);
    for (qsizetype i = 0; i < c.Conceptos.size(); ++i) {
        const Concepto &k = c.Conceptos.at(i);
        // The figures are matched to the concept by index, so `moneda` must have been made from
        // the same concepts in the same order; a shorter list would be read past its end.
        const MonedaDocumento::ConceptoTexto &cifras = moneda.conceptos().at(i);
        NodoXml n = conceptos.agregarElemento(QStringLiteral("Concepto"));
        n.fijarAtributo(QStringLiteral("noIdentificacion"), k.NoIdentificacion);
        QString descripcion = LimpiarTextoXml(k.Descripcion);
        // The line break goes without a space in its place, so "A\r\nB" becomes "AB". The cut to
        // 255 comes last, so removed characters do not use up the limit.
        descripcion.remove(QStringLiteral("\r\n"));
        n.fijarAtributo(QStringLiteral("descripcion"), CortarTextoXml(descripcion, 255));
        n.fijarAtributo(QStringLiteral("unidad"), k.Unidad);
        n.fijarAtributo(QStringLiteral("cantidad"), cifras.cantidad);
        n.fijarAtributo(QStringLiteral("valorUnitario"), cifras.valorUnitario);
        n.fijarAtributo(QStringLiteral("importe"), cifras.importe);
        conceptos.agregarSangria(2);
    }

    raiz.agregarSangria(1);
    NodoXml impuestos = raiz.agregarElemento(QStringLiteral("Impuestos"));
    impuestos.agregarSangria(2);
    // Every document states its transferred total, the CFDI credit note too:
    // without it the taxes cannot be summed against the document's total, and
    // the stamping, which states it, would seal another document.
    impuestos.fijarAtributo(QStringLiteral("totalImpuestosTrasladados"), moneda.totalTrasladados());
    // Without withheld taxes neither the total nor the group is written, and the cadena original
    // has no field for them.
    if (!moneda.retenciones().isEmpty()) {
        impuestos.fijarAtributo(QStringLiteral("totalImpuestosRetenidos"), moneda.totalRetenidos());
        NodoXml retenciones = impuestos.agregarElemento(QStringLiteral("Retenciones"));
        retenciones.agregarSangria(3);
        for (const MonedaDocumento::RetencionTexto &fila : moneda.retenciones()) {
            NodoXml n = retenciones.agregarElemento(QStringLiteral("Retencion"));
            n.fijarAtributo(QStringLiteral("impuesto"), fila.impuesto);
            n.fijarAtributo(QStringLiteral("importe"), fila.importe);
            retenciones.agregarSangria(2);
        }
    }
    NodoXml traslados = impuestos.agregarElemento(QStringLiteral("Traslados"));
    traslados.agregarSangria(3);
    // A single IVA row carries the whole transferred amount, so row and total take the same text
    // and cannot differ. It is written with no condition, for a document without tax too.
    NodoXml traslado = traslados.agregarElemento(QStringLiteral("Traslado"));
    traslado.fijarAtributo(QStringLiteral("impuesto"), QStringLiteral("IVA"));
    traslado.fijarAtributo(QStringLiteral("tasa"), TextoDecimal(c.TasaIva, 6));
    traslado.fijarAtributo(QStringLiteral("importe"), moneda.totalTrasladados());
    traslados.agregarSangria(2);
    impuestos.agregarSangria(1);
    raiz.agregarSangria(0);
}
