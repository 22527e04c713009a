/*
 * Adds the Interfactura addenda to an invoice that is already built, joining two sources: the row
 * stored for the invoice in [addenda axxa] and the figures read back from the document itself. The
 * root must therefore carry its totals, taxes and concepts before the call. Everything required is
 * read and checked first and the elements are appended afterwards, so an error over a required
 * value leaves the document unchanged.
 */
#include "fiscal/addendas/addendainterfactura.h"

#include "common/texto/importeconletra.h"
#include "fiscal/addendas/formasaddenda.h"
#include "fiscal/documento/numeroxml.h"
#include "platform/error.h"
#include "platform/xml/documentoxml.h"

#include <QDateTime>
#include <QLocale>

namespace {

const QString EspacioXsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// Finds the first child by local name, whatever its prefix. When there is none it returns an empty
// node, which callers test with valido().
NodoXml hijo(const NodoXml &padre, const QString &nombre)
{
    for (const NodoXml &n : padre.hijos())
        if (n.nombreLocal() == nombre)
            return n;
    return {};
}

// A figure of the sealed document in the addenda's plain number form.
QString numero(const QString &texto)
{
    // An attribute that is absent reads as an empty text and becomes "0", and so the addenda
    // always shows a figure.
    return texto.isEmpty() ? QStringLiteral("0") : NumeroXml(texto.toDouble());
}

} // namespace

void AgregarAddendaInterfactura(const BaseDatos &bd, const QString &clave, NodoXml &raiz, const QString &esquema)
{
    Consulta q(bd, QStringLiteral("select emisorri, receptorri, activo, deducible, procesoid, fechaprefactura, "
                                  "tipofacturacion, siniestro, lesionado, modeloautomovil, placasautomovil, marca, "
                                  "anoautomovil, numpoliza, numautorizacion, tipocomprobante "
                                  "from [addenda axxa] where factura = ?"));
    // An invoice without a row simply has no addenda; unlike the Coppel one, this is not an error.
    if (!q.primeraFila({clave}))
        return;
    auto c = [&q](const char *columna) { return q.valor(QLatin1String(columna)); };
    auto texto = [&c](const char *columna) { return FormaAddenda::texto(c(columna)); };
    // Takes the column to read and the name to show in the message. A null and a text of blanks
    // count as missing alike.
    auto requerido = [&c, &clave](const char *columna, const char *nombre) {
        const QVariant v = c(columna);
        if (v.isNull() || v.toString().trimmed().isEmpty())
            throw ErrorVeltrano(
                QStringLiteral("La addenda de la factura %1 requiere el dato %2").arg(clave, QLatin1String(nombre)));
        return v;
    };
    const QVariant deducible = requerido("deducible", "Deducible");
    const QDateTime fechaPrefactura = requerido("fechaprefactura", "FechaPrefactura").toDateTime();
    // A text column written by another application: a number where one is
    // expected, otherwise the text as stored.
    bool esNumero = false;
    const double d = deducible.toString().trimmed().toDouble(&esNumero);
    const QString textoDeducible = esNumero ? NumeroXml(d) : deducible.toString();

    // The figures of the document being issued.
    const QString importe = numero(raiz.atributo(QStringLiteral("subTotal")));
    const double descuento = raiz.atributo(QStringLiteral("descuento")).toDouble();
    // With a subTotal of 1000 and a descuento of 100, SubTotal goes out as 900, while `importe`
    // keeps the 1000 for ImporteNeto and ImporteBruto. A missing descuento counts as 0.
    const double subtotal = raiz.atributo(QStringLiteral("subTotal")).toDouble() - descuento;
    const QString total = raiz.atributo(QStringLiteral("total"));
    QString tasa = QStringLiteral("0"), iva = QStringLiteral("0");
    // Impuestos may also appear deeper in the document, so the path is followed from the root one
    // level at a time.
    const NodoXml traslados = hijo(hijo(raiz, QStringLiteral("Impuestos")), QStringLiteral("Traslados"));
    if (traslados.valido())
        for (const NodoXml &t : traslados.hijos())
            if (t.atributo(QStringLiteral("impuesto")) == QLatin1String("IVA")) {
                // Other taxes are passed over. Without an IVA entry both values stay "0", and if
                // there are several the last one stands.
                tasa = numero(t.atributo(QStringLiteral("tasa")));
                iva = numero(t.atributo(QStringLiteral("importe")));
            }
    const NodoXml conceptos = hijo(raiz, QStringLiteral("Conceptos"));

    const QString espacio = QStringLiteral("http://www.sat.gob.mx/cfd/2");
    NodoXml addenda = raiz.agregarElemento(QStringLiteral("Addenda"));
    const QString si = QStringLiteral("if");

    // The four prefixed blocks are siblings under Addenda, so each one is given the prefix and
    // namespace again.
    NodoXml factura = addenda.agregarElemento(QStringLiteral("FacturaInterfactura"), si, espacio);
    // The xsi prefix has to be declared before schemaLocation, which uses it, is set.
    DocumentoXml::declararEspacio(factura, QStringLiteral("xsi"), EspacioXsi);
    factura.fijarAtributo(QStringLiteral("xsi"), QStringLiteral("schemaLocation"), esquema);
    factura.fijarAtributo(QStringLiteral("id"), QStringLiteral("003773"));
    factura.fijarAtributo(QStringLiteral("TipoDocumento"), QStringLiteral("Factura"));
    factura.fijarAtributo(QStringLiteral("TipoDocumentoId"), QString());

    addenda.agregarElemento(QStringLiteral("EmisorRI"), si, espacio)
        .fijarAtributo(QStringLiteral("RI"), texto("emisorri"));
    NodoXml receptor = addenda.agregarElemento(QStringLiteral("ReceptorRI"), si, espacio);
    receptor.fijarAtributo(QStringLiteral("RI"), texto("receptorri"));
    // Only a capital "S" gives True; a null or any other text gives False.
    receptor.fijarAtributo(QStringLiteral("Activo"),
                           texto("activo") == QLatin1String("S") ? QStringLiteral("True") : QStringLiteral("False"));

    NodoXml e = addenda.agregarElemento(QStringLiteral("Encabezado"), si, espacio);
    e.fijarAtributo(QStringLiteral("formaDePago"), QStringLiteral("PAGADA EN UNA SOLA EXHIBICION"));
    e.fijarAtributo(QStringLiteral("SubTotal"), NumeroXml(subtotal));
    e.fijarAtributo(QStringLiteral("IVAPCT"), tasa);
    e.fijarAtributo(QStringLiteral("Iva"), iva);
    e.fijarAtributo(QStringLiteral("ISRPCT"), QStringLiteral("0"));
    e.fijarAtributo(QStringLiteral("ISR"), QStringLiteral("0.00"));
    e.fijarAtributo(QStringLiteral("IvaRetPCT"), QStringLiteral("0"));
    e.fijarAtributo(QStringLiteral("IvaRet"), QStringLiteral("0.00"));
    e.fijarAtributo(QStringLiteral("Total"), numero(total));
    e.fijarAtributo(QStringLiteral("Moneda"), QStringLiteral("MXN"));
    e.fijarAtributo(QStringLiteral("FolioReferencia"), QStringLiteral("3773"));
    e.fijarAtributo(QStringLiteral("Descuento"), NumeroXml(descuento));
    e.fijarAtributo(QStringLiteral("Deducible"), textoDeducible);
    e.fijarAtributo(QStringLiteral("ProcesoId"), texto("procesoid"));
    e.fijarAtributo(QStringLiteral("FolioPrefactura"), clave);
    // The C locale keeps the digits independent of the user's regional settings; the day comes
    // first and the hours run to 23.
    e.fijarAtributo(QStringLiteral("FechaPrefactura"),
                    QLocale::c().toString(fechaPrefactura, QStringLiteral("dd-MM-yyyy HH:mm:ss")));
    e.fijarAtributo(QStringLiteral("ImporteNeto"), importe);
    e.fijarAtributo(QStringLiteral("ImporteBruto"), importe);
    e.fijarAtributo(QStringLiteral("importeConLetra"), ImporteConLetra(total.toDouble(), QStringLiteral("MXN")));
    // Each attribute name, put in lower case, is also its column: "NumPoliza" reads numpoliza. A
    // name added here must therefore be added to the select above as well.
    for (const char *columna : {"TipoFacturacion", "Siniestro", "Lesionado", "ModeloAutomovil", "PlacasAutomovil",
                                "Marca", "AnoAutomovil", "NumPoliza", "NumAutorizacion", "TipoComprobante"})
        e.fijarAtributo(QLatin1String(columna), texto(QByteArray(columna).toLower().constData()));

    int renglon = 0;
    if (conceptos.valido())
        for (const NodoXml &concepto : conceptos.hijos()) {
            // The lines hang from Encabezado, not from Addenda, and are created without the prefix
            // that their parent has.
            NodoXml cuerpo = e.agregarElemento(QStringLiteral("Cuerpo"));
            // Numbered from 1 in document order, since the concepts are read without any number of
            // their own.
            cuerpo.fijarAtributo(QStringLiteral("Renglon"), QString::number(++renglon));
            cuerpo.fijarAtributo(QStringLiteral("Cantidad"), numero(concepto.atributo(QStringLiteral("cantidad"))));
            // The description is copied as it stands; the figures around it pass through numero,
            // so a missing one shows as "0".
            cuerpo.fijarAtributo(QStringLiteral("Concepto"), concepto.atributo(QStringLiteral("descripcion")));
            cuerpo.fijarAtributo(QStringLiteral("Importe"), numero(concepto.atributo(QStringLiteral("importe"))));
            cuerpo.fijarAtributo(QStringLiteral("PUnitario"),
                                 numero(concepto.atributo(QStringLiteral("valorUnitario"))));
        }
}
