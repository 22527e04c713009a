/*
 * Works out the figures an invoice or note prints and writes them into the rows already read for
 * it. For each header row the document's lines are read again from the database and converted with
 * the row's currency and exchange rate; the results then go into the header and into its line
 * rows, in place. Most results land in columns of their own, added when missing, but the
 * retentions are overwritten with their converted values. A set must therefore be filled only
 * once, as a second pass would take converted retentions for source amounts.
 */
#include "printing/facturas/cifrasimpresion.h"

#include "common/texto/texto.h"

namespace {

// The index found here also addresses the values of a row, since each row holds its values in the
// order of columnas. Case is ignored, the first match wins, and -1 means the column is absent.
int columna(const ConjuntoJerarquico &c, const QString &nombre)
{
    for (int i = 0; i < c.columnas.size(); ++i) {
        if (c.columnas.at(i).compare(nombre, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// An absent column reads as an invalid QVariant, the same as a null to the callers: isNull() is
// true and toString() is empty. The row itself is not checked and must exist.
QVariant valor(const ConjuntoJerarquico &c, std::size_t fila, const QString &nombre)
{
    const int i = columna(c, nombre);
    return i < 0 ? QVariant() : c.filas.at(fila).at(i);
}

double numero(const ConjuntoJerarquico &c, std::size_t fila, const QString &nombre)
{
    const QVariant v = valor(c, fila, nombre);
    // Absent and null values both count as 0, so ValorNumerico is never handed a null.
    return v.isNull() ? 0 : ValorNumerico(v);
}

// Writes the value into the row's column, adding the column to the set
// when it lacks it.
void fijar(ConjuntoJerarquico &c, std::size_t fila, const QString &nombre, const QVariant &v)
{
    int i = columna(c, nombre);
    if (i < 0) {
        c.columnas << nombre;
        // Every row gets the new column, not just the one being written, so that rows stay as long
        // as columnas and valor can index any of them. With 5 columns before, the new one lands at
        // index 5.
        for (QVariantList &f : c.filas)
            f << QVariant();
        i = int(c.columnas.size()) - 1;
    }
    c.filas[fila][i] = v;
}

// The line rows of the command: the lines' chapter, or n3 under each of
// n2's rows.
QList<ConjuntoJerarquico *> conjuntosDeLineas(ConjuntoJerarquico &filas, std::size_t fila, CapitulosImpresion capitulos,
                                              const QString &capituloLineas)
{
    // The pointers lead into filas itself, so they hold only while no chapter or child set is
    // added or removed; fijar touches just columns and values.
    QList<ConjuntoJerarquico *> r;
    const QString nombre = capitulos == CapitulosImpresion::Agrupados ? QStringLiteral("n2") : capituloLineas;
    for (ConjuntoJerarquico::Capitulo &n2 : filas.capitulos) {
        // hijos is indexed by parent row: hijos[fila] holds the children of that header row. A
        // chapter with no entry for the row is passed over.
        if (n2.nombre.compare(nombre, Qt::CaseInsensitive) != 0 || fila >= n2.hijos.size())
            continue;
        ConjuntoJerarquico &hijos = n2.hijos[fila];
        if (capitulos != CapitulosImpresion::Agrupados) {
            r << &hijos;
            continue;
        }
        // Grouped lines lie one level deeper, in one n3 set per n2 row, so three groups give three
        // sets. capituloLineas plays no part in this case.
        for (ConjuntoJerarquico::Capitulo &n3 : hijos.capitulos) {
            if (n3.nombre.compare(QLatin1String("n3"), Qt::CaseInsensitive) == 0) {
                for (ConjuntoJerarquico &lineas : n3.hijos)
                    r << &lineas;
            }
        }
    }
    return r;
}

QList<PartidaComprobante> partidas(const BaseDatos &bd, DocumentoImpreso documento, const QString &clave)
{
    const bool factura = documento == DocumentoImpreso::Factura;
    Consulta q(bd, factura ? QStringLiteral("select importe, descuento, iva from [facturas detalles] where factura = "
                                            "? order by item")
                           : QStringLiteral("select importe, descuento, iva from [notas cliente detalles] where nota "
                                            "= ? order by item"));
    q << clave;
    q.ejecutar();
    QList<PartidaComprobante> r;
    // Nulls count as zero. The indexes follow the order of the select list, importe, descuento,
    // iva, which is also the order the braces below fill the structure in, so the three must
    // change together.
    const auto n = [&q](int i) { return q.valor(i).isNull() ? 0.0 : q.valor(i).toDouble(); };
    while (q.siguiente())
        r.append(PartidaComprobante{n(0), n(1), n(2)});
    return r;
}

// The term's end: the date plus the days of the term.
QVariant vence(const QVariant &fecha, const QVariant &plazo)
{
    // A null term adds no days and a fractional one is cut, so 30.9 counts as 30. A date of 20
    // January with a term of 15 gives 4 February. The result keeps the type of the date, and a
    // value that is neither type comes back unchanged.
    const int dias = plazo.isNull() ? 0 : int(ValorNumerico(plazo));
    if (fecha.typeId() == QMetaType::QDateTime)
        return fecha.toDateTime().addDays(dias);
    if (fecha.typeId() == QMetaType::QDate)
        return fecha.toDate().addDays(dias);
    return fecha;
}

} // namespace

void LlenarCifrasImpresion(const BaseDatos &bd, DocumentoImpreso documento, CapitulosImpresion capitulos,
                           ConjuntoJerarquico &filas, const QString &capituloLineas)
{
    const bool factura = documento == DocumentoImpreso::Factura;
    const QString clave = factura ? QStringLiteral("factura") : QStringLiteral("nota");
    const QString retenciones[3] = {QStringLiteral("retencion isr $"), QStringLiteral("retencion iva $"),
                                    QStringLiteral("retencion ced $")};
    for (std::size_t fila = 0; fila < filas.filas.size(); ++fila) {
        const QString moneda = valor(filas, fila, QStringLiteral("moneda")).toString();
        std::array<double, 3> retenidas{};
        // Read before the columns are overwritten further down. Notes leave the three at zero.
        if (factura) {
            for (int i = 0; i < 3; ++i)
                retenidas[std::size_t(i)] = numero(filas, fila, retenciones[i]);
        }
        const CifrasMoneda cifras = CifrasDocumentoImpreso(bd, documento, valor(filas, fila, clave).toString(), moneda,
                                                           numero(filas, fila, QStringLiteral("tipocambio")),
                                                           retenidas);
        fijar(filas, fila, QStringLiteral("descuento1"), cifras.cifra(cifras.descuento));
        // The discount is taken off before the conversion to a printed figure, so subtotal1 is
        // net: 1000 less 100 goes in as 900.
        fijar(filas, fila, QStringLiteral("subtotal1"), cifras.cifra(cifras.subTotal - cifras.descuento));
        fijar(filas, fila, QStringLiteral("iva1"), cifras.cifra(cifras.iva));
        fijar(filas, fila, QStringLiteral("total1"), cifras.cifra(cifras.total));
        if (factura) {
            for (int i = 0; i < 3; ++i) {
                // A null retention stays null instead of turning into a printed zero, and a column
                // the command did not select is not added.
                if (!valor(filas, fila, retenciones[i]).isNull())
                    fijar(filas, fila, retenciones[i], cifras.cifra(cifras.retenciones[std::size_t(i)]));
            }
            // Needs both columns; unlike the figures above, a missing vence is not created.
            if (columna(filas, QStringLiteral("vence")) >= 0 && columna(filas, QStringLiteral("plazo")) >= 0)
                fijar(filas, fila, QStringLiteral("vence"),
                      vence(valor(filas, fila, QStringLiteral("fecha")), valor(filas, fila, QStringLiteral("plazo"))));
        }

        // A line's figures depend on its own amounts and the currency only;
        // a summary row states the sums.
        for (ConjuntoJerarquico *lineas : conjuntosDeLineas(filas, fila, capitulos, capituloLineas)) {
            for (std::size_t l = 0; l < lineas->filas.size(); ++l) {
                const double precio = numero(*lineas, l, QStringLiteral("precio"));
                // In a summary each line row carries the whole document's amount. With a quantity
                // of 1 the unit price is made equal to it, so price and amount agree; with any
                // other quantity the row's own price is converted.
                if (capitulos == CapitulosImpresion::Resumen) {
                    const double importe = cifras.cifra(cifras.subTotal);
                    const bool unitario = numero(*lineas, l, QStringLiteral("cantidad")) == 1;
                    fijar(*lineas, l, QStringLiteral("precio1"), unitario ? importe : cifras.valorUnitario(precio));
                    fijar(*lineas, l, QStringLiteral("importe1"), importe);
                    if (factura)
                        fijar(*lineas, l, QStringLiteral("subtotal1"),
                              cifras.cifra(cifras.subTotal - cifras.descuento));
                    continue;
                }
                // Both amounts become whole units before the subtraction, which is then exact
                // integer arithmetic: 10000 units less 1500 go to cifra as 8500.
                const qint64 importe = cifras.unidades(numero(*lineas, l, QStringLiteral("importe")));
                const qint64 descuento = cifras.unidades(numero(*lineas, l, QStringLiteral("descuento")));
                fijar(*lineas, l, QStringLiteral("precio1"), cifras.valorUnitario(precio));
                fijar(*lineas, l, QStringLiteral("importe1"), cifras.cifra(importe));
                if (factura)
                    fijar(*lineas, l, QStringLiteral("subtotal1"), cifras.cifra(importe - descuento));
            }
        }
    }
}

// Amounts come from the detail tables, not from the caller's rows, so each call runs a query.
// Retentions passed for anything but an invoice are replaced by zeros.
CifrasMoneda CifrasDocumentoImpreso(const BaseDatos &bd, DocumentoImpreso documento, const QString &clave,
                                    const QString &moneda, double tipoCambio, const std::array<double, 3> &retenciones)
{
    // A document without a currency is in pesos.
    return ConvertirCifras(moneda.isEmpty() ? QStringLiteral("MXN") : moneda, tipoCambio,
                           partidas(bd, documento, clave),
                           documento == DocumentoImpreso::Factura ? retenciones : std::array<double, 3>{});
}
