/*
 * Copies the window's request into the document's record and makes the checks that need only those
 * two. The constructor takes the request's values once into `v`, and the steps here read that
 * copy. LeerSolicitud has to come first, since it replaces what the record kept of an earlier
 * issue; each Validar step then answers true to go on, or false with its message left by rechazar.
 */
#include "fiscal/emision/estadoemision.h"

#include "common/texto/texto.h"
#include "fiscal/documento/numeroxml.h"
#include "fiscal/documento/textofiscal.h"

EstadoEmision::EstadoEmision(const ContextoEmision &contexto, SolicitudEmision &solicitud_, DocumentoEmision documento_,
                             EsquemaEmision esquema_, const QString &texto_)
    : ctx(contexto)
    , solicitud(solicitud_)
    , v(solicitud_.valores())
    , documento(documento_)
    , esquema(esquema_)
    , texto(texto_)
{
    r.comprobante = contexto.comprobante;
}

void EstadoEmision::escribirFolio(const QString &folio)
{
    // Later steps read `v`, so it changes together with the window. The record's Folio, set by
    // LeerSolicitud, does not follow this write.
    v.folio = folio;
    solicitud.escribirFolio(folio);
}

void EstadoEmision::escribirTipoCambio(const QString &tipoCambio)
{
    v.tipoCambio = tipoCambio;
    solicitud.escribirTipoCambio(tipoCambio);
}

bool EstadoEmision::revisarRfc(const QString &rfc, const QString &de)
{
    const QString rechazo = QStringLiteral("El RFC de %1 no es válido: ").arg(de);
    const RevisionRfc revision = RevisarRfc(rfc);
    if (revision != RevisionRfc::Valido) {
        if (revision == RevisionRfc::MesInvalido)
            r.avisos.append(QStringLiteral("El mes no corresponde al RFC"));
        else if (revision == RevisionRfc::DiaInvalido)
            r.avisos.append(QStringLiteral("El día no corresponde al RFC"));
        return rechazar(rechazo + (rfc.isEmpty() ? QStringLiteral("Sin RFC") : rfc));
    }
    // The pattern takes capitals only, so a lower-case RFC that got this far is refused for CFD
    // and CFDI but passes for the other schemes.
    if (electronico() && !RfcDelEsquema(rfc))
        return rechazar(rechazo + rfc);
    return true;
}

QString CeldaSolicitud(const ValoresSolicitud &v, qsizetype fila, int columna)
{
    if (fila < 0 || fila >= v.lineas.size())
        return {};
    const QStringList &celdas = v.lineas.at(fila);
    // A row may be shorter than the grid: a cell past its end reads as empty. `columna` counts
    // from 0 and must not be negative.
    return columna < celdas.size() ? celdas.at(columna) : QString();
}

namespace {

// Columns of the line subtotal, discount and total by document kind.
struct ColumnasTotales
{
    int subTotal, descuento, total;
};

double sumaColumna(const ValoresSolicitud &v, int columna)
{
    double suma = 0;
    for (qsizetype i = 0; i < v.lineas.size(); ++i)
        suma += ValorNumerico(CeldaSolicitud(v, i, columna));
    return suma;
}

} // namespace

void LeerSolicitud(EstadoEmision &e)
{
    e.r.mensaje.clear();
    Comprobante &c = e.c();
    const ValoresSolicitud &v = e.v;
    // A Remision sets only its payment fields; series, folio, totals and the rest stay as the
    // context brought them.
    if (e.documento == DocumentoEmision::Remision) {
        c.MetodoDePago = ValorNumerico(v.metodoDePago) == 0 ? QStringLiteral("NO IDENTIFICADO") : v.nombreMetodo;
        c.NumCtaPago = v.cuenta.isEmpty() ? QStringLiteral("NO IDENTIFICADO") : v.cuenta;
        c.CondicionesDePago = v.condiciones;
        return;
    }
    // The record still holds the last issue's seal, certificate and approval; without the
    // clearing, a document that gets none would carry another's.
    c.Version.clear();
    c.Serie = v.serie;
    c.Folio = v.folio;
    c.Fecha = v.fecha.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    c.Sello.clear();
    c.RegimenFiscal.clear();
    c.NoAprobacion.clear();
    c.AnoAprobacion.clear();
    c.NoCertificado.clear();
    c.Certificado.clear();
    if (e.electronico()) {
        // The values go in the order subTotal, descuento, total: an invoice has its discount in
        // column 8, before the subtotal in 9, and a credit note has each two columns further
        // right.
        const ColumnasTotales col = e.esFactura() ? ColumnasTotales{9, 8, 12} : ColumnasTotales{11, 10, 14};
        c.SubTotal = NumeroXml(sumaColumna(v, col.subTotal));
        c.Descuento = NumeroXml(sumaColumna(v, col.descuento));
        c.Total = NumeroXml(sumaColumna(v, col.total));
    } else {
        c.SubTotal = NumeroXml(ValorNumerico(v.subTotal));
        c.Descuento = NumeroXml(ValorNumerico(v.descuento));
        c.Total = NumeroXml(ValorNumerico(v.total));
    }
    c.TipoDeComprobante = e.esFactura() ? QStringLiteral("ingreso") : QStringLiteral("egreso");
    c.MetodoDePago = ValorNumerico(v.metodoDePago) == 0 ? QStringLiteral("NO IDENTIFICADO") : v.nombreMetodo;
    // The placeholder has 15 characters, so a missing account passes the four-character check of
    // ValidarDatosFiscales; an account of blanks is not empty here, collapses to nothing there and
    // is refused.
    c.NumCtaPago = v.cuenta.isEmpty() ? QStringLiteral("NO IDENTIFICADO") : v.cuenta;
    c.CondicionesDePago = v.condiciones;
    c.MotivoDescuento = v.motivoDescuento;
    c.LugarExpedicion = v.lugarExpedicion;
    c.FormaDePago = v.formaDePago;
    c.Moneda = v.moneda;
    // Four decimals are kept even when zero: 12.5 becomes 12.5000.
    c.TipoCambio = QString::number(ValorNumerico(v.tipoCambio), 'f', 4);
    c.AlgoritmoSelloDigital.clear();
    c.CadenaOriginal.clear();
    c.ArchivoCertificado.clear();
    c.ArchivoLlave.clear();
    c.Password.clear();
}

bool ValidarEstado(EstadoEmision &e)
{
    if (e.v.status != QLatin1String("BAJA"))
        return true;
    return e.rechazar(e.esNota() ? QStringLiteral("Esta nota de crédito se encuentra de baja")
                                 : QStringLiteral("Esta factura se encuentra de baja"));
}

bool ValidarFormaDePago(EstadoEmision &e)
{
    if (!e.v.formaDePago.isEmpty())
        return true;
    return e.rechazar(QStringLiteral("Se requiere la entrada de una forma de pago"));
}

bool ValidarDatosFiscales(EstadoEmision &e)
{
    const Comprobante &c = e.c();
    if (VacioEnXml(c.LugarExpedicion))
        return e.rechazar(QStringLiteral("Se requiere la entrada de un lugar de expedición"));
    // The schemas take an account of at least four characters, the last
    // digits of the paying account.
    if (ColapsadoEnXml(c.NumCtaPago).size() < 4)
        return e.rechazar(QStringLiteral("Se requieren al menos 4 dígitos de la cuenta de pago"));
    // A reason is written beside a discount; one of blanks says nothing.
    double descuento = 0;
    // With no Partidas yet the sum is 0 and the reason goes unchecked, hence the place after
    // ValidarConceptos. An empty reason passes even beside a discount.
    for (const PartidaComprobante &p : c.Partidas)
        descuento += p.Descuento;
    if (descuento > 0 && !c.MotivoDescuento.isEmpty() && VacioEnXml(c.MotivoDescuento))
        return e.rechazar(QStringLiteral("Se requiere la entrada de un motivo de descuento"));
    return true;
}
