/*
 * Gathers what the invoice page needs besides its rows. The check of the invoice gives the scheme,
 * series and QR text, a second read gives the total and the retentions, and the scheme then picks
 * where the QR picture comes from. The series' print settings and the logo have their own
 * functions, which need no prepared invoice.
 */
#include "printing/vistaprevia/datosvistafactura.h"

#include "common/sesion/archivosempresa.h"
#include "common/texto/importeconletra.h"
#include "common/texto/texto.h"
#include "platform/qr/crearcbb.h"
#include "platform/redondeo.h"
#include "printing/facturas/preparacionimpresion.h"

DatosVistaFactura PrepararDatosFactura(const BaseDatos &bd, const Carpetas &carpetas, const QString &factura)
{
    DatosVistaFactura d;
    const RevisionImpresion r = ChecarFactura(bd, factura);
    if (!r.existe)
        return d;
    Consulta q(bd, QStringLiteral("select total, coalesce([Retencion IVA $], 0) + coalesce([Retencion ISR $], 0) + "
                                  "coalesce([Retencion CED $], 0) as retener from facturas where factura = ?"));
    if (!q.primeraFila({factura}))
        return d;
    d.existe = true;
    d.esquema = r.esquema;
    d.numeroSerie = r.numeroSerie;
    d.textoQr = r.textoQr;
    d.rechazo = r.rechazo;
    // The words state the peso total, whatever the invoice's currency.
    const double total = q.valor(0).isNull() ? 0 : ValorNumerico(q.valor(0));
    d.importeLetra = ImporteConLetra(Round(total, 2), QStringLiteral("MXN"));
    // The query's coalesce turns a missing retention into 0, so this sum needs no null check: two
    // nulls and 125.50 give 125.50, which turns the rows on.
    d.conRetenciones = ValorNumerico(q.valor(1)) > 0;
    if (d.esquema == QLatin1String("CFDI")) {
        if (d.rechazo.isEmpty() && !d.textoQr.isEmpty())
            d.qr = ImagenQR(d.textoQr);
    } else if (d.esquema == QLatin1String("CBB")) {
        const QString ruta = ExtraerImagenCbb(bd, carpetas, DocumentoImpreso::Factura, d.numeroSerie);
        // With no path the picture stays null.
        if (!ruta.isEmpty())
            d.qr = QImage(ruta);
    }
    return d;
}

ImpresionFolio LeerImpresionFolio(const BaseDatos &bd, qint32 numeroSerie)
{
    return CargarImpresionFolio(bd, DocumentoImpreso::Factura, numeroSerie).value_or(ImpresionFolio{});
}

QImage LogotipoVistaPrevia(const BaseDatos &bd, Carpetas &carpetas)
{
    if (!ExtraerLogotipo(bd, carpetas) || carpetas.Logotipo.isEmpty() || !QFileInfo::exists(carpetas.Logotipo))
        return QImage();
    return QImage(carpetas.Logotipo);
}
