#include "printing/vistaprevia/consultavistafactura.h"

#include "common/texto/texto.h"
#include "fiscal/documento/monedadocumento.h"
#include "printing/facturas/comandosimpresion.h"

namespace {

// The line's stored peso figures, which the conversion starts from.
const QString kPrecioPesos = QStringLiteral("dpreciomn");
const QString kImportePesos = QStringLiteral("dimportemn");
const QString kDescuentoPesos = QStringLiteral("ddescuentomn");
const QString kIvaPesos = QStringLiteral("divamn");

// In the order ConvertirCifras takes them: ISR, IVA, cedular.
const std::array<QString, 3> &columnasRetencion()
{
    static const std::array<QString, 3> columnas{QStringLiteral("retencion isr $"), QStringLiteral("retencion iva $"),
                                                 QStringLiteral("retencion ced $")};
    return columnas;
}

QString sentencia(TipoBase tipo)
{
    // The exchange rate as a divisor: a document without one is not divided
    // by zero (its figures are replaced in code anyway).
    // The invoice's columns the page and the conversion read, rather than
    // all of them: every line repeats them, and the certificate and the
    // original string alone would be some 3 KB a line.
    return QStringLiteral("select f.factura, f.fecha, f.plazo, f.hora, f.moneda, f.tipocambio, f.receptorrfc, "
                          "f.metododepago, f.numctapago, f.condicionesdepago, f.formadepago, f.status, f.uuid, "
                          "f.fechatimbrado, f.nocertificadosat, f.nocertificado, f.sello, f.sellosat, "
                          "f.cadenaoriginalsat, f.[retencion iva $], f.[retencion isr $], f.[retencion ced $], ")
           + ExpresionesCliente(tipo)
           + QStringLiteral(", f.descuento/nullif(f.tipocambio, 0) as fdescuento, f.subtotal/nullif(f.tipocambio, "
                            "0) as fsubtotal, f.iva/nullif(f.tipocambio, 0) as fiva, f.total/nullif(f.tipocambio, 0) "
                            "as ftotal, d.cantidad, d.codigo, d.descripcion as concepto, d.unidad, d.dcto as ddcto, "
                            "(d.precio/nullif(f.tipocambio, 0)) as dprecio, (d.subtotal/nullif(f.tipocambio, 0)) as "
                            "dsubtotal, (d.precio/nullif(f.tipocambio, 0))*d.cantidad as dimporte, "
                            "coalesce(d.remision, '') as remision, d.precio as dpreciomn, d.importe as dimportemn, "
                            "d.descuento as ddescuentomn, d.iva as divamn "
                            "from facturas f, [facturas detalles] d where f.factura = d.factura and d.factura = ? "
                            "order by d.item");
}

int columna(const ConjuntoJerarquico &c, const QString &nombre)
{
    for (int i = 0; i < c.columnas.size(); ++i) {
        if (c.columnas.at(i).compare(nombre, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

double numero(const QVariant &v)
{
    return v.isNull() ? 0 : ValorNumerico(v);
}

} // namespace

QString ExpresionesCliente(TipoBase tipo)
{
    // The printed invoice's receiver columns are these very expressions.
    return ColumnasReceptor(tipo);
}

ComandoJerarquico ComandoVistaFactura(const QString &factura)
{
    ComandoJerarquico c;
    c.formaAccess = sentencia(TipoBase::Access);
    c.formaSqlServer = sentencia(TipoBase::Sql);
    c.valores = {factura};
    return c;
}

void LlenarCifrasVistaFactura(ConjuntoJerarquico &filas)
{
    if (filas.filas.empty())
        return;
    const auto indice = [&filas](const QString &nombre) { return columna(filas, nombre); };
    const int moneda = indice(QStringLiteral("moneda"));
    const int tipoCambio = indice(QStringLiteral("tipocambio"));
    const int precio = indice(kPrecioPesos), importe = indice(kImportePesos), descuento = indice(kDescuentoPesos),
              iva = indice(kIvaPesos);
    std::array<int, 3> retenciones{};
    for (std::size_t i = 0; i < 3; ++i)
        retenciones[i] = indice(columnasRetencion()[i]);

    // Every row carries the same invoice: its currency and retentions are
    // the first row's, its lines are all the rows.
    const QVariantList &primera = filas.filas.front();
    QString codigo = moneda < 0 ? QString() : primera.at(moneda).toString();
    // A document without a currency is in pesos.
    if (codigo.isEmpty())
        codigo = QStringLiteral("MXN");
    std::array<double, 3> retenidas{};
    for (std::size_t i = 0; i < 3; ++i)
        retenidas[i] = retenciones[i] < 0 ? 0 : numero(primera.at(retenciones[i]));
    QList<PartidaComprobante> partidas;
    for (const QVariantList &f : filas.filas)
        partidas.append(PartidaComprobante{numero(f.at(importe)), numero(f.at(descuento)), numero(f.at(iva))});
    const CifrasMoneda cifras = ConvertirCifras(codigo, tipoCambio < 0 ? 0 : numero(primera.at(tipoCambio)), partidas,
                                                retenidas);

    const int fdescuento = indice(QStringLiteral("fdescuento")), fsubtotal = indice(QStringLiteral("fsubtotal")),
              fiva = indice(QStringLiteral("fiva")), ftotal = indice(QStringLiteral("ftotal")),
              dprecio = indice(QStringLiteral("dprecio")), dsubtotal = indice(QStringLiteral("dsubtotal")),
              dimporte = indice(QStringLiteral("dimporte"));
    for (QVariantList &f : filas.filas) {
        f[fdescuento] = cifras.cifra(cifras.descuento);
        f[fsubtotal] = cifras.cifra(cifras.subTotal - cifras.descuento);
        f[fiva] = cifras.cifra(cifras.iva);
        f[ftotal] = cifras.cifra(cifras.total);
        for (std::size_t i = 0; i < 3; ++i) {
            if (retenciones[i] >= 0 && !f.at(retenciones[i]).isNull())
                f[retenciones[i]] = cifras.cifra(cifras.retenciones[i]);
        }
        // A line's figures depend on its own amounts and the currency only.
        const qint64 unidades = cifras.unidades(numero(f.at(importe)));
        f[dprecio] = cifras.valorUnitario(numero(f.at(precio)));
        f[dimporte] = cifras.cifra(unidades);
        f[dsubtotal] = cifras.cifra(unidades - cifras.unidades(numero(f.at(descuento))));
    }
}

FilasReporte LeerFilasVistaFactura(const BaseDatos &bd, const QString &factura)
{
    ConjuntoJerarquico conjunto = LeerComandoJerarquico(bd, ComandoVistaFactura(factura));
    LlenarCifrasVistaFactura(conjunto);
    return FilasReporte(conjunto);
}
