/*
 * Rebuilds a stored invoice or credit note from its rows, and writes finished documents to disk. A
 * constant descriptor per document kind supplies table and column names, so the same two loaders
 * serve both kinds. The header loader reads by column name from a row the caller has already
 * fetched, while the concept loader runs its own queries by key. Both fill structures owned by the
 * caller and keep nothing between calls.
 */
#include "fiscal/timbrado/documentoguardado.h"

#include "fiscal/documento/numeroxml.h"
#include "fiscal/timbrado/avisostimbrado.h"
#include "platform/error.h"
#include "platform/permisosarchivo.h"

#include <QSaveFile>

namespace {

// Text is lenient where numbers are not: a null column becomes an empty string, so an optional
// value such as an interior number does not stop the load.
QString textoGuardado(const Consulta &q, const char *columna)
{
    return q.valor(QLatin1String(columna)).toString();
}

// A number the document states: a column without one would give a wrong
// document, not an empty attribute.
double numeroGuardado(const Consulta &q, const char *columna)
{
    const QVariant v = q.valor(QLatin1String(columna));
    bool ok = false;
    const double n = v.toDouble(&ok);
    // The null test is needed beside `ok`, because a null variant that carries a numeric type can
    // convert to 0 and still report success.
    if (v.isNull() || !ok)
        throw ErrorVeltrano(QStringLiteral("El documento no tiene valor en la columna ") + QLatin1String(columna));
    return n;
}

// Entry i of `campos` receives column i of `columnas`. Both arrays must keep the same order and
// length, since `cuantos` is measured on the fields alone.
void cargarTextos(const Consulta &q, QString *const *campos, const char *const *columnas, int cuantos)
{
    for (int i = 0; i < cuantos; ++i)
        *campos[i] = textoGuardado(q, columnas[i]);
}

} // namespace

const TablasDocumento &TablasFactura()
{
    // Built on the first call and shared by reference afterwards. Names with spaces carry brackets
    // because they are pasted into statements; `bitacora` has none because it is a value stored in
    // the journal, not a table name.
    static const TablasDocumento t{.documento = DocumentoEmision::Factura,
                                   .tabla = QStringLiteral("facturas"),
                                   .columnaClave = QStringLiteral("factura"),
                                   .columnaSerie = QStringLiteral("ingreso"),
                                   .resumen = QStringLiteral("[facturas resumen]"),
                                   .detalles = QStringLiteral("[facturas detalles]"),
                                   .nombre = QStringLiteral("factura"),
                                   .bitacora = QStringLiteral("facturas"),
                                   .retenciones = true};
    return t;
}

const TablasDocumento &TablasNota()
{
    // With `retenciones` false the header loader puts 0 in the three retentions instead of asking
    // for their columns.
    static const TablasDocumento t{.documento = DocumentoEmision::NotaCredito,
                                   .tabla = QStringLiteral("[notas cliente]"),
                                   .columnaClave = QStringLiteral("nota"),
                                   .columnaSerie = QStringLiteral("egreso"),
                                   .resumen = QStringLiteral("[notas cliente resumen]"),
                                   .detalles = QStringLiteral("[notas cliente detalles]"),
                                   .nombre = QStringLiteral("nota"),
                                   .bitacora = QStringLiteral("notas cliente"),
                                   .retenciones = false};
    return t;
}

// Needs a query already standing on its row. It fills `d` as it goes, so after an exception `d` is
// partly loaded and must not be used.
void CargarEncabezadoGuardado(const Consulta &q, const TablasDocumento &t, DocumentoGuardado &d)
{
    Comprobante &c = d.c;
    const QVariant hora = q.valor(QStringLiteral("hora"));
    if (hora.isNull() || !hora.toDateTime().isValid())
        throw ErrorVeltrano(QStringLiteral("El documento no tiene valor en la columna hora"));
    d.hora = hora.toDateTime();
    // `numeroGuardado` takes a char pointer; the temporary byte array behind it lives until this
    // whole statement ends, so the pointer stays valid during the call.
    d.numeroSerie = qint32(numeroGuardado(q, t.columnaSerie.toLatin1().constData()));

    // Pairs by position with `columnasTexto` below: a field added, removed or moved here needs the
    // same change there, or values land in the wrong attributes without any error.
    QString *textos[] = {&c.Version,         &c.Serie,           &c.Folio,
                         &c.Sello,           &c.RegimenFiscal,   &c.TipoDeComprobante,
                         &c.MetodoDePago,    &c.NumCtaPago,      &c.CondicionesDePago,
                         &c.MotivoDescuento, &c.FormaDePago,     &c.NoCertificado,
                         &c.Certificado,     &c.LugarExpedicion, &c.Moneda,
                         &c.NoAprobacion,    &c.AnoAprobacion};
    const char *columnasTexto[] = {"version",         "serie",           "folio",
                                   "sello",           "regimenfiscal",   "tipodecomprobante",
                                   "metododepago",    "numctapago",      "condicionesdepago",
                                   "motivodescuento", "formadepago",     "nocertificado",
                                   "certificado",     "lugarexpedicion", "moneda",
                                   "noaprobacion",    "anoaprobacion"};
    cargarTextos(q, textos, columnasTexto, int(std::size(textos)));
    // Derived from the same `hora` as `d.hora`, in 24-hour form without zone or milliseconds: 5
    // March 2014, 9:07:02 gives 2014-03-05T09:07:02.
    c.Fecha = d.hora.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    c.SubTotal = NumeroXml(numeroGuardado(q, "subtotal"));
    c.Descuento = NumeroXml(numeroGuardado(q, "descuento"));
    c.Total = NumeroXml(numeroGuardado(q, "total"));
    // Fixed at four decimals, so a stored 13.5 is stated as 13.5000.
    c.TipoCambio = QString::number(numeroGuardado(q, "tipocambio"), 'f', 4);
    c.TasaIva = numeroGuardado(q, "impuesto");
    c.TotalIva = numeroGuardado(q, "iva");
    // The condition keeps the column from being read at all for a kind without retentions; for an
    // invoice, a null here is an error like any other amount.
    c.RetencionIsr = t.retenciones ? numeroGuardado(q, "retencion isr $") : 0;
    c.RetencionIva = t.retenciones ? numeroGuardado(q, "retencion iva $") : 0;
    c.RetencionCed = t.retenciones ? numeroGuardado(q, "retencion ced $") : 0;

    Empresa &e = d.emisor;
    QString *emisor[] = {&e.Rfc,
                         &e.Nombre,
                         &e.Calle,
                         &e.NoExterior,
                         &e.NoInterior,
                         &e.Colonia,
                         &e.Localidad,
                         &e.Referencia,
                         &e.Municipio,
                         &e.Estado,
                         &e.Pais,
                         &e.CodigoPostal,
                         &e.ExpedidoEnCalle,
                         &e.ExpedidoEnNoExterior,
                         &e.ExpedidoEnNoInterior,
                         &e.ExpedidoEnColonia,
                         &e.ExpedidoEnLocalidad,
                         &e.ExpedidoEnReferencia,
                         &e.ExpedidoEnMunicipio,
                         &e.ExpedidoEnEstado,
                         &e.ExpedidoEnPais,
                         &e.ExpedidoEnCodigoPostal};
    const char *columnasEmisor[] = {"emisorrfc",
                                    "emisornombre",
                                    "emisorcalle",
                                    "emisornoexterior",
                                    "emisornointerior",
                                    "emisorcolonia",
                                    "emisorlocalidad",
                                    "emisorreferencia",
                                    "emisormunicipio",
                                    "emisorestado",
                                    "emisorpais",
                                    "emisorcodigopostal",
                                    "emisorexpedidoencalle",
                                    "emisorexpedidoennoexterior",
                                    "emisorexpedidoennointerior",
                                    "emisorexpedidoencolonia",
                                    "emisorexpedidoenlocalidad",
                                    "emisorexpedidoenreferencia",
                                    "emisorexpedidoenmunicipio",
                                    "emisorexpedidoenestado",
                                    "emisorexpedidoenpais",
                                    "emisorexpedidoencodigopostal"};
    cargarTextos(q, emisor, columnasEmisor, int(std::size(emisor)));

    ReceptorEmision &r = d.receptor;
    QString *receptor[] = {&r.Rfc,       &r.Nombre,     &r.Calle,     &r.NoExterior, &r.NoInterior, &r.Colonia,
                           &r.Localidad, &r.Referencia, &r.Municipio, &r.Estado,     &r.Pais,       &r.CodigoPostal};
    const char *columnasReceptor[] = {"receptorrfc",        "receptornombre",     "receptorcalle",
                                      "receptornoexterior", "receptornointerior", "receptorcolonia",
                                      "receptorlocalidad",  "receptorreferencia", "receptormunicipio",
                                      "receptorestado",     "receptorpais",       "receptorcodigopostal"};
    cargarTextos(q, receptor, columnasReceptor, int(std::size(receptor)));

    // QRCode is not filled here, so `completa()` is false for a stamp loaded into a fresh `d`.
    // Whether the document is stamped has to be judged by its UUID.
    RespuestaTimbrado &s = d.timbre;
    s.UUID = textoGuardado(q, "uuid");
    s.FechaTimbrado = textoGuardado(q, "fechatimbrado");
    s.CertificadoSAT = textoGuardado(q, "nocertificadosat");
    s.SelloSAT = textoGuardado(q, "sellosat");
}

bool CargarConceptosGuardados(const BaseDatos &bd, const TablasDocumento &t, const QString &clave,
                              QList<Concepto> &conceptos, QList<PartidaComprobante> &partidas)
{
    // Emptied first, so that lists already used for another document do not mix with this one.
    conceptos.clear();
    partidas.clear();
    // Reads by position, so it depends on the column order of the select below, which both tables
    // share. Unlike the header amounts, a null number here becomes 0.
    auto concepto = [](const Consulta &q) {
        Concepto k;
        k.NoIdentificacion = q.valor(0).toString();
        k.Descripcion = q.valor(1).toString();
        k.Unidad = q.valor(2).toString();
        k.Cantidad = q.valor(3).toDouble();
        k.ValorUnitario = q.valor(4).toDouble();
        k.Importe = q.valor(5).toDouble();
        return k;
    };
    const QString columnas = QStringLiteral(
        "select codigo, descripcion, unidad, cantidad, precio, importe, descuento, iva from ");
    // Table and column names come from the constant descriptors and are joined as text; the key
    // travels as a bound parameter. The ordering also decides which summary row counts as the
    // first: the one with the lowest item.
    const QString condicion = QStringLiteral(" where ") + t.columnaClave + QStringLiteral(" = ? order by item");
    Consulta resumen(bd, columnas + t.resumen + condicion);
    const bool hayResumen = resumen.primeraFila({clave});
    if (hayResumen)
        conceptos.append(concepto(resumen));
    // The detail rows give the document's amounts also under a summary
    // concept, as they gave them when it was issued.
    Consulta detalles(bd, columnas + t.detalles + condicion);
    detalles << clave;
    detalles.ejecutar();
    // Runs whether or not there is a summary. Three detail rows under a summary give one concept
    // and three amounts; without a summary they give three of each.
    while (detalles.siguiente()) {
        const Concepto k = concepto(detalles);
        if (!hayResumen)
            conceptos.append(k);
        // Positions 6 and 7 are the discount and the IVA, the two selected columns the lambda does
        // not read.
        partidas.append(PartidaComprobante{k.Importe, detalles.valor(6).toDouble(), detalles.valor(7).toDouble()});
        CederTimbrado();
    }
    // Judged by concepts alone: a summary row without details still answers true, with `partidas`
    // empty.
    return !conceptos.isEmpty();
}

ReceptorXml ReceptorXmlDe(const ReceptorEmision &r)
{
    // Filled by position. All twelve values are strings, so a swapped pair would compile and put,
    // say, the locality where the colony belongs.
    return {r.Rfc,       r.Nombre,     r.Calle,     r.NoExterior, r.NoInterior, r.Colonia,
            r.Localidad, r.Referencia, r.Municipio, r.Estado,     r.Pais,       r.CodigoPostal};
}

void EscribirArchivoEntero(const QString &ruta, const QByteArray &bytes)
{
    QSaveFile f(ruta);
    // The order matters: the file is protected while still empty, before any content is written,
    // and only `commit` gives it the final name. A short write counts as a failure; leaving
    // without a commit discards the temporary file.
    if (!f.open(QIODevice::WriteOnly) || !ProtegerArchivoAbierto(f, ruta) || f.write(bytes) != bytes.size()
        || !f.commit())
        throw ErrorVeltrano(QStringLiteral("No se pudo escribir el archivo ") + ruta);
}
