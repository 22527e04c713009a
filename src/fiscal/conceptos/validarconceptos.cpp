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

// Steps 1 and 2 of the line check: every line has its code, description and
// unit, and there is a line. `estricta`: judged after the cleaning the
// document applies (its schema requires the three), not as typed.
bool revisarLineas(EstadoEmision &e, bool estricta, qsizetype *lineas = nullptr)
{
    const ColumnasLinea col = columnasDe(e);
    qsizetype cuenta = 0;
    for (qsizetype i = 0; i < e.v.lineas.size(); ++i) {
        if (CeldaSolicitud(e.v, i, col.marca).isEmpty())
            continue;
        auto vacia = [&](int c) {
            const QString t = CeldaSolicitud(e.v, i, c);
            return estricta ? vaciaEnDocumento(t) : t.isEmpty();
        };
        if (vacia(col.codigo) || vacia(col.descripcion) || vacia(col.unidad))
            return e.rechazar(QStringLiteral("Se requiere una descripción para la fila: ") + QString::number(i + 1));
        ++cuenta;
    }
    if (cuenta == 0)
        return e.rechazar(QStringLiteral("Se requiere al menos la entrada de un código y descripción"));
    if (lineas)
        *lineas = cuenta;
    return true;
}

double primeraTasaPositiva(const EstadoEmision &e, int columna)
{
    double tasa = 0;
    for (qsizetype i = 0; i < e.v.lineas.size(); ++i) {
        tasa = ValorNumerico(CeldaSolicitud(e.v, i, columna));
        if (tasa > 0)
            return tasa;
    }
    return tasa;
}

double sumaDe(const EstadoEmision &e, int columna)
{
    double suma = 0;
    for (qsizetype i = 0; i < e.v.lineas.size(); ++i)
        suma += ValorNumerico(CeldaSolicitud(e.v, i, columna));
    return suma;
}

} // namespace

bool ValidarLineas(EstadoEmision &e)
{
    return revisarLineas(e, false);
}

bool ValidarConceptos(EstadoEmision &e)
{
    if (!revisarLineas(e, true))
        return false;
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
    const ColumnasLinea col = columnasDe(e);
    Comprobante &c = e.c();
    c.TasaIva = primeraTasaPositiva(e, col.tasa);
    c.TotalIva = sumaDe(e, col.iva);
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
    c.Partidas.clear();
    for (qsizetype i = 0; i < e.v.lineas.size(); ++i) {
        if (CeldaSolicitud(e.v, i, col.marca).isEmpty())
            continue;
        c.Partidas.append(PartidaComprobante{ValorNumerico(CeldaSolicitud(e.v, i, col.importe)),
                                             ValorNumerico(CeldaSolicitud(e.v, i, col.descuento)),
                                             ValorNumerico(CeldaSolicitud(e.v, i, col.iva))});
    }

    c.Conceptos.clear();
    if (!e.texto.isEmpty()) {
        Concepto u;
        const bool nota = e.esNota();
        u.NoIdentificacion = nota ? QStringLiteral("NOTA") : QStringLiteral("CORTE");
        u.Unidad = nota ? QStringLiteral("NA") : QStringLiteral("CORTE");
        // The CFD invoice has always carried the description as typed.
        u.Descripcion = (e.esFactura() && e.esquema == EsquemaEmision::CFD) ? e.texto : LimpiarTexto(e.texto);
        u.Cantidad = 1;
        u.ValorUnitario = u.Importe = sumaDe(e, col.importe);
        c.Conceptos.append(u);
        return true;
    }
    for (qsizetype i = 0; i < e.v.lineas.size(); ++i) {
        if (CeldaSolicitud(e.v, i, col.marca).isEmpty())
            continue;
        Concepto k;
        k.NoIdentificacion = LimpiarTexto(CeldaSolicitud(e.v, i, col.codigo));
        k.Descripcion = LimpiarTexto(CeldaSolicitud(e.v, i, col.descripcion));
        k.Unidad = LimpiarTexto(CeldaSolicitud(e.v, i, col.unidad));
        k.Cantidad = ValorNumerico(CeldaSolicitud(e.v, i, col.cantidad));
        k.ValorUnitario = ValorNumerico(CeldaSolicitud(e.v, i, col.precio));
        k.Importe = ValorNumerico(CeldaSolicitud(e.v, i, col.importe));
        c.Conceptos.append(k);
    }
    return true;
}
