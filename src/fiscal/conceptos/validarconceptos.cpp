#include "fiscal/emision/estadoemision.h"

#include "common/texto/texto.h"
#include "fiscal/documento/numeroxml.h"
#include "platform/xml/textoxml.h"

namespace {

// The detail grid's columns the line step reads, by document kind.
struct ColumnasLinea
{
    int marca, codigo, descripcion, unidad, cantidad, precio, importe, tasa, iva;
};

ColumnasLinea columnasDe(const EstadoEmision &e)
{
    if (e.esNota())
        return {1, 3, 4, 5, 6, 7, 8, 12, 13};
    return {1, 1, 2, 3, 4, 5, 6, 10, 11};
}

// A text the document will carry, as it will carry it.
QString textoConcepto(const QString &celda)
{
    return LimpiarTextoXml(LimpiarTexto(celda));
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
            return estricta ? textoConcepto(t).isEmpty() : t.isEmpty();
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
