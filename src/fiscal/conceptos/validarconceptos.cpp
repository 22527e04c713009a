#include "fiscal/emision/estadoemision.h"

#include "common/texto/texto.h"
#include "fiscal/documento/numeroxml.h"
#include "fiscal/documento/textofiscal.h"
#include "platform/xml/textoxml.h"

namespace {

// The detail grid's columns the line step reads, by document kind.
struct ColumnasLinea
{
    int marca, codigo, descripcion, unidad, cantidad, precio, importe, descuento, tasa, iva;
};

ColumnasLinea columnasDe(const EstadoEmision &e)
{
    if (e.esNota())
        return {1, 3, 4, 5, 6, 7, 8, 10, 12, 13};
    return {1, 1, 2, 3, 4, 5, 6, 8, 10, 11};
}

// Whether a cell leaves the document's text empty once cleaned as the
// document cleans it (a description loses its CR LF pairs).
bool vaciaEnDocumento(const QString &celda)
{
    return VacioEnXml(LimpiarTexto(celda));
}

// Steps 1 and 2 of the line check, as typed: every line has its code,
// description and unit, and there is a line.
bool revisarLineas(EstadoEmision &e)
{
    const ColumnasLinea col = columnasDe(e);
    qsizetype cuenta = 0;
    for (qsizetype i = 0; i < e.v.lineas.size(); ++i) {
        if (CeldaSolicitud(e.v, i, col.marca).isEmpty())
            continue;
        if (CeldaSolicitud(e.v, i, col.codigo).isEmpty() || CeldaSolicitud(e.v, i, col.descripcion).isEmpty()
            || CeldaSolicitud(e.v, i, col.unidad).isEmpty())
            return e.rechazar(QStringLiteral("Se requiere una descripción para la fila: ") + QString::number(i + 1));
        ++cuenta;
    }
    if (cuenta == 0)
        return e.rechazar(QStringLiteral("Se requiere al menos la entrada de un código y descripción"));
    return true;
}

} // namespace

bool ValidarLineas(EstadoEmision &e)
{
    return revisarLineas(e);
}

bool ValidarConceptos(EstadoEmision &e)
{
    // One pass over the grid: each cell read once, the texts cleaned once
    // for both their check and their concept. Nothing is written before
    // every check has passed.
    const ColumnasLinea col = columnasDe(e);
    const qsizetype filas = e.v.lineas.size();
    double tasaIva = 0;
    bool tasaHallada = false;
    double totalIva = 0, totalImportes = 0;
    QList<PartidaComprobante> partidas;
    QList<Concepto> porLinea;
    partidas.reserve(filas);
    porLinea.reserve(e.texto.isEmpty() ? filas : 0);
    for (qsizetype i = 0; i < filas; ++i) {
        const double importe = ValorNumerico(CeldaSolicitud(e.v, i, col.importe));
        const double iva = ValorNumerico(CeldaSolicitud(e.v, i, col.iva));
        if (!tasaHallada) {
            tasaIva = ValorNumerico(CeldaSolicitud(e.v, i, col.tasa));
            tasaHallada = tasaIva > 0;
        }
        totalIva += iva;
        totalImportes += importe;
        if (CeldaSolicitud(e.v, i, col.marca).isEmpty())
            continue;
        // Every line has its code, description and unit, judged after the
        // cleaning the document applies (its schema requires the three).
        Concepto k;
        k.NoIdentificacion = LimpiarTexto(CeldaSolicitud(e.v, i, col.codigo));
        k.Descripcion = LimpiarTexto(CeldaSolicitud(e.v, i, col.descripcion));
        k.Unidad = LimpiarTexto(CeldaSolicitud(e.v, i, col.unidad));
        if (VacioEnXml(k.NoIdentificacion) || VacioEnXml(k.Descripcion) || VacioEnXml(k.Unidad))
            return e.rechazar(QStringLiteral("Se requiere una descripción para la fila: ") + QString::number(i + 1));
        partidas.append(PartidaComprobante{importe, ValorNumerico(CeldaSolicitud(e.v, i, col.descuento)), iva});
        if (e.texto.isEmpty()) {
            k.Cantidad = ValorNumerico(CeldaSolicitud(e.v, i, col.cantidad));
            k.ValorUnitario = ValorNumerico(CeldaSolicitud(e.v, i, col.precio));
            k.Importe = importe;
            porLinea.append(std::move(k));
        }
    }
    if (partidas.isEmpty())
        return e.rechazar(QStringLiteral("Se requiere al menos la entrada de un código y descripción"));
    // The summary concept's description must keep a character too, judged
    // as the document will carry it (the CFD invoice takes it as typed).
    const bool comoSeEscribe = e.esFactura() && e.esquema == EsquemaEmision::CFD;
    if (!e.texto.isEmpty() && (comoSeEscribe ? VacioEnXml(e.texto) : vaciaEnDocumento(e.texto)))
        return e.rechazar(QStringLiteral("Se requiere una descripción para el documento"));
    // A retention is an amount withheld: a negative one has no row in the
    // document and would leave its total apart from its taxes.
    if (e.esFactura()
        && (ValorNumerico(e.v.retencionIsr) < 0 || ValorNumerico(e.v.retencionIva) < 0
            || ValorNumerico(e.v.retencionCed) < 0))
        return e.rechazar(QStringLiteral("Se requiere una retención mayor o igual a cero"));
    Comprobante &c = e.c();
    c.TasaIva = tasaIva;
    c.TotalIva = totalIva;
    if (e.esFactura()) {
        c.RetencionIsr = ValorNumerico(e.v.retencionIsr);
        c.RetencionIva = ValorNumerico(e.v.retencionIva);
        c.RetencionCed = ValorNumerico(e.v.retencionCed);

        const double retenciones = c.RetencionIsr + c.RetencionIva + c.RetencionCed;
        if (retenciones != 0)
            c.Total = NumeroXml(ValorNumerico(c.Total) - retenciones);
    }
    if (e.v.moneda == QLatin1String("MXN")) {
        e.escribirTipoCambio(QStringLiteral("1.0000"));
        c.TipoCambio = QStringLiteral("1.0000");
    }
    c.AlgoritmoHash = QStringLiteral("sha-1");

    // The document's amounts come from its lines, whatever its concepts.
    c.Partidas = std::move(partidas);

    c.Conceptos.clear();
    if (!e.texto.isEmpty()) {
        Concepto u;
        const bool nota = e.esNota();
        u.NoIdentificacion = nota ? QStringLiteral("NOTA") : QStringLiteral("CORTE");
        u.Unidad = nota ? QStringLiteral("NA") : QStringLiteral("CORTE");
        // The CFD invoice has always carried the description as typed.
        u.Descripcion = (e.esFactura() && e.esquema == EsquemaEmision::CFD) ? e.texto : LimpiarTexto(e.texto);
        u.Cantidad = 1;
        u.ValorUnitario = u.Importe = totalImportes;
        c.Conceptos.append(u);
        return true;
    }
    c.Conceptos = std::move(porLinea);
    return true;
}
