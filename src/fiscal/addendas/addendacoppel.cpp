/*
 * Builds the XML block that Coppel expects inside an invoice, from one header row and its detail
 * rows. ExisteAddendaCoppel tells beforehand whether both tables have data, CadenaOriginalCfdi
 * derives the text that closes the block, and AgregarAddendaCoppel writes the elements one after
 * another under the root it is given. Amounts and quantities are copied from the tables and only
 * formatted here, so nothing checks that the lines add up to the totals.
 */
#include "fiscal/addendas/addendacoppel.h"

#include "common/texto/importeconletra.h"
#include "fiscal/addendas/formasaddenda.h"
#include "platform/error.h"
#include "platform/xml/documentoxml.h"
#include "platform/xml/transformacionxslt.h"

#include <QFileInfo>

using namespace FormaAddenda;

namespace {

// An element with its text, as the last child of `padre`.
NodoXml hoja(NodoXml padre, const QString &nombre, const QString &texto)
{
    // The node returned refers to the element just added to the tree, which lets callers chain
    // fijarAtributo on the result.
    NodoXml n = padre.agregarElemento(nombre);
    // An empty text still leaves the element in place, only without a text node.
    if (!texto.isEmpty())
        n.agregarTexto(texto);
    return n;
}

// An element holding one "Amount".
void conImporte(NodoXml padre, const QString &nombre, const QVariant &valor)
{
    hoja(padre.agregarElemento(nombre), QStringLiteral("Amount"), importe(valor));
}

} // namespace

QString CadenaOriginalCfdi(const QByteArray &xml, const QString &hojaEstilo)
{
    // The transformation takes the stylesheet first and the document second, the reverse of this
    // function's own parameters.
    const ResultadoXslt t = TransformarXslt(hojaEstilo, xml);
    QString razon = t.razon;
    // The reason may span several lines; without the breaks it fits in a one-line message with the
    // suffix added below.
    razon.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    switch (t.falla) {
    case ResultadoXslt::Falla::Ninguna:
        break;
    case ResultadoXslt::Falla::HojaEstilo:
        // Only the file name is shown, not the folder where the stylesheet lies.
        throw ErrorVeltrano(razon + QLatin1Char(' ') + QFileInfo(hojaEstilo).fileName());
    case ResultadoXslt::Falla::Documento:
        throw ErrorVeltrano(razon + QStringLiteral(" Para el documento XML"));
    case ResultadoXslt::Falla::Transformacion:
        throw ErrorVeltrano(razon);
    }
    const QString cadena = QString::fromUtf8(t.salida);
    // A stylesheet can run without error and still produce no text, so success alone is not
    // enough.
    if (cadena.isEmpty())
        throw ErrorVeltrano(QStringLiteral("No se pudo obtener la cadena original del documento XML"));
    return cadena;
}

bool ExisteAddendaCoppel(const BaseDatos &bd, const QString &clave, QString *mensaje)
{
    auto hay = [&](const QString &tabla) {
        // A table name cannot be a bound parameter, so it is put into the text; it comes only from
        // the two literals below. The invoice key is bound.
        Consulta q(bd, QStringLiteral("select 1 from %1 where factura = ?").arg(tabla));
        return q.primeraFila({clave});
    };
    QString m;
    // The details are looked up only when the header exists, so an invoice missing from both
    // tables gets the first message.
    if (!hay(QStringLiteral("[addenda coppel]")))
        m = QStringLiteral("Esta factura no se encuentra en la base");
    else if (!hay(QStringLiteral("[addenda coppel detalles]")))
        m = QStringLiteral("Esta factura no tiene detalles");
    // Written on success as well, so that a text left over from an earlier call is cleared.
    if (mensaje)
        *mensaje = m;
    // The message doubles as the result: no refusal means that both tables have rows.
    return m.isEmpty();
}

void AgregarAddendaCoppel(const BaseDatos &bd, const QString &clave, const QString &cadena, NodoXml &raiz,
                          const QString &espacio)
{
    Consulta h(bd, QStringLiteral("select fechafactura, numerobodega, total, pedido, fechapedido, referenciapedido, "
                                  "proveedor, tipoproveedor, nombrebodega, direccion, ciudad, codigopostal, "
                                  "cantidadlotes, importe, descuento, subtotal, iva "
                                  "from [addenda coppel] where factura = ?"));
    // Checked before any element is added, so a missing header leaves the root as it was. Missing
    // details are no error here: the block simply comes out without lineItem elements, and
    // ExisteAddendaCoppel is the function that detects them.
    if (!h.primeraFila({clave}))
        throw ErrorVeltrano(QStringLiteral("Esta factura no se encuentra en la base"));
    // Reads from the row on which `h` stands. The closing totals use it after the detail loop, so
    // `h` must stay open and must not be reused for the details.
    auto c = [&h](const char *columna) { return h.valor(QLatin1String(columna)); };

    // The container takes the root's prefix; its content has none, so the
    // same namespace is its default there.
    NodoXml addenda = raiz.agregarElemento(QStringLiteral("Addenda"));
    // The second argument is the prefix, left empty on purpose, and the third is the namespace.
    NodoXml r = addenda.agregarElemento(QStringLiteral("requestForPayment"), QString(), espacio);
    r.fijarAtributo(QStringLiteral("type"), QStringLiteral("SimpleInvoiceType"));
    r.fijarAtributo(QStringLiteral("documentStructureVersion"), QStringLiteral("CPLR1.0"));
    r.fijarAtributo(QStringLiteral("DeliveryDate"), fechaCorta(c("fechafactura")));
    r.fijarAtributo(QStringLiteral("documentStatus"), QStringLiteral("ORIGINAL"));
    r.fijarAtributo(QStringLiteral("contentVersion"), QStringLiteral("1.0"));

    NodoXml id = r.agregarElemento(QStringLiteral("requestForPaymentIdentification"));
    hoja(id, QStringLiteral("entityType"), QStringLiteral("INVOICE"));
    // The invoice key that selects the rows is also the number the receiver sees.
    hoja(id, QStringLiteral("uniqueCreatorIdentification"), clave);

    NodoXml instruccion = r.agregarElemento(QStringLiteral("specialInstruction"));
    instruccion.fijarAtributo(QStringLiteral("code"), QStringLiteral("ZZZ"));
    // The amount in words comes from the same column as payableAmount at the end, so the two
    // cannot differ.
    hoja(instruccion, QStringLiteral("text"), ImporteConLetra(c("total").toDouble(), QStringLiteral("MXN")));

    NodoXml orden = r.agregarElemento(QStringLiteral("orderIdentification"));
    hoja(orden, QStringLiteral("referenceIdentification"), texto(c("pedido")))
        .fijarAtributo(QStringLiteral("type"), QStringLiteral("ON"));
    hoja(orden, QStringLiteral("ReferenceDate"), fechaCorta(c("fechapedido")));

    // A second reference with the same type "ON" as the order above; only the parent element tells
    // them apart.
    hoja(r.agregarElemento(QStringLiteral("AdditionalInformation")), QStringLiteral("referenceIdentification"),
         texto(c("referenciapedido")))
        .fijarAtributo(QStringLiteral("type"), QStringLiteral("ON"));

    NodoXml vendedor = r.agregarElemento(QStringLiteral("seller"));
    // Written empty because the tables supply no value for it, while the element itself is kept.
    hoja(vendedor, QStringLiteral("gln"), QString());
    hoja(vendedor, QStringLiteral("alternatePartyIdentification"), texto(c("proveedor")))
        .fijarAtributo(QStringLiteral("type"), QStringLiteral("SELLER_ASSIGNED_IDENTIFIER_FOR_A_PARTY"));
    hoja(vendedor, QStringLiteral("IndentificaTipoProv"), texto(c("tipoproveedor")));

    NodoXml destino = r.agregarElemento(QStringLiteral("shipTo"));
    NodoXml nombre = destino.agregarElemento(QStringLiteral("nameAndAddress"));
    hoja(nombre, QStringLiteral("name"), texto(c("nombrebodega")));
    hoja(nombre, QStringLiteral("streetAddressOne"), texto(c("direccion")));
    hoja(nombre, QStringLiteral("city"), texto(c("ciudad")));
    hoja(nombre, QStringLiteral("postalCode"), texto(c("codigopostal")));
    // The warehouse number hangs from shipTo itself, beside nameAndAddress and not inside it.
    hoja(destino, QStringLiteral("bodegaEnt"), entero(c("numerobodega")));

    NodoXml moneda = r.agregarElemento(QStringLiteral("currency"));
    moneda.fijarAtributo(QStringLiteral("currencyISOCode"), QStringLiteral("MXN"));
    hoja(moneda, QStringLiteral("currencyFunction"), QStringLiteral("BILLING_CURRENCY"));

    hoja(r.agregarElemento(QStringLiteral("TotalLotes")), QStringLiteral("cantidad"), entero(c("cantidadlotes")));

    // The lines in the order they were captured.
    Consulta d(bd, QStringLiteral("select estilocoppel, talla, estiloempresa, paresporpunto, precioporpunto, "
                                  "preciocondescuento, cantidadprepack, porcentajedescuento, montodeldescuento, "
                                  "totalitem, totalcondescuentoitem "
                                  "from [addenda coppel detalles] where factura = ? order by item"));
    // The key must be bound before the query runs, and the first call to siguiente moves to the
    // first row.
    d << clave;
    d.ejecutar();
    // Lines are numbered by position, not by the `item` column, which only sorts them: items 2, 5
    // and 9 go out as 1, 2 and 3.
    int numero = 0;
    while (d.siguiente()) {
        // Declared inside the loop but bound to the query, so it reads the current detail row,
        // while `c` still reads the header.
        auto l = [&d](const char *columna) { return d.valor(QLatin1String(columna)); };
        NodoXml li = r.agregarElemento(QStringLiteral("lineItem"));
        li.fijarAtributo(QStringLiteral("type"), QStringLiteral("SimpleInvoiceLineItemType"));
        li.fijarAtributo(QStringLiteral("number"), QString::number(++numero));
        hoja(li, QStringLiteral("alternateTradeItemIdentification"), texto(l("estilocoppel")))
            .fijarAtributo(QStringLiteral("type"), QStringLiteral("BUYER_ASSIGNED"));
        NodoXml talla = li.agregarElemento(QStringLiteral("codigoTallaInternoCop"));
        // The buyer's style code is written twice, above as the line's identification and here
        // next to the size it belongs to.
        hoja(talla, QStringLiteral("codigo"), texto(l("estilocoppel")));
        hoja(talla, QStringLiteral("talla"), texto(l("talla")));
        NodoXml descripcion = li.agregarElemento(QStringLiteral("tradeItemDescriptionInformation"));
        descripcion.fijarAtributo(QStringLiteral("language"), QStringLiteral("ES"));
        // The description is the company's own style, as opposed to the buyer's code used above.
        hoja(descripcion, QStringLiteral("longText"), texto(l("estiloempresa")));
        hoja(li, QStringLiteral("invoicedQuantity"), entero(l("paresporpunto")))
            .fijarAtributo(QStringLiteral("unitOfMeasure"), QStringLiteral("BX"));
        // Gross and net price are both stored per line; the net one is not worked out from the
        // discount below.
        conImporte(li, QStringLiteral("grossPrice"), l("precioporpunto"));
        conImporte(li, QStringLiteral("netPrice"), l("preciocondescuento"));
        // Only the innermost element of the three carries text. The two outer ones are created in
        // passing and need no variable.
        hoja(li.agregarElemento(QStringLiteral("palletInformation")).agregarElemento(QStringLiteral("transport")),
             QStringLiteral("prepactCant"), entero(l("cantidadprepack")));
        NodoXml cargo = li.agregarElemento(QStringLiteral("allowanceCharge"));
        cargo.fijarAtributo(QStringLiteral("allowanceChargeType"), QStringLiteral("ALLOWANCE_GLOBAL"));
        hoja(cargo, QStringLiteral("specialServicesType"), QStringLiteral("ZZZ"));
        NodoXml monto = cargo.agregarElemento(QStringLiteral("monetaryAmountOrPercentage"));
        // A percentage, yet written with the same formatting as the amounts.
        hoja(monto, QStringLiteral("percentagePerUnit"), importe(l("porcentajedescuento")));
        hoja(monto.agregarElemento(QStringLiteral("ratePerUnit")), QStringLiteral("amountPerUnit"),
             importe(l("montodeldescuento")));
        NodoXml total = li.agregarElemento(QStringLiteral("totalLineAmount"));
        conImporte(total, QStringLiteral("grossAmount"), l("totalitem"));
        conImporte(total, QStringLiteral("netAmount"), l("totalcondescuentoitem"));
    }

    // The totals follow the lines and come from the header row again. Stored values of 1000, 100,
    // 900, 144 and 1044 go out in turn as totalAmount, the discount's Amount, baseAmount,
    // taxAmount and payableAmount.
    conImporte(r, QStringLiteral("totalAmount"), c("importe"));
    NodoXml descuento = r.agregarElemento(QStringLiteral("TotalAllowanceCharge"));
    descuento.fijarAtributo(QStringLiteral("allowanceOrChargeType"), QStringLiteral("ALLOWANCE"));
    hoja(descuento, QStringLiteral("specialServicesType"), QStringLiteral("TD"));
    hoja(descuento, QStringLiteral("Amount"), importe(c("descuento")));
    conImporte(r, QStringLiteral("baseAmount"), c("subtotal"));
    NodoXml impuesto = r.agregarElemento(QStringLiteral("tax"));
    impuesto.fijarAtributo(QStringLiteral("type"), QStringLiteral("VAT"));
    hoja(impuesto, QStringLiteral("taxPercentage"), QStringLiteral("16"));
    hoja(impuesto, QStringLiteral("taxAmount"), importe(c("iva")));
    hoja(impuesto, QStringLiteral("taxCategory"), QStringLiteral("TRANSFERIDO"));
    conImporte(r, QStringLiteral("payableAmount"), c("total"));
    // The caller supplies this text, normally from CadenaOriginalCfdi, which throws before it
    // would return an empty one.
    hoja(r.agregarElemento(QStringLiteral("cadenaOriginal")), QStringLiteral("Cadena"), cadena);
}
