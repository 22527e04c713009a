/*
 * Loads a user's point of sale settings and holds the session's shared state.
 * CargarConfiguracionTpv reads the user's row, or applies defaults when there is none, and derives
 * from the print sets' series which sale kinds are permitted and which series is current. Numbers
 * pass through EnteroConfiguracion, which raises an error instead of wrapping when a value does
 * not fit.
 */
#include "configuraciontpv.h"

#include "common/sesion/errores.h"
#include "common/texto/texto.h"
#include "platform/error.h"
#include "platform/redondeo.h"

#include <limits>

namespace {

// The columns of a `configurar` row named `prefijo` and the field's name: a
// text setting is read cleaned, a number as a 32-bit one.
struct ColumnasConfiguracion
{
    // Held by reference, so the query must outlive this object and stay on the row being read.
    const Consulta &c;
    QString prefijo;

    // Prefix "Ticket" and field "Serie" read the column "TicketSerie"; an empty prefix reads the
    // field's own name.
    QVariant columna(const char *campo) const { return c.valor(prefijo + QLatin1String(campo)); }
    QString texto(const char *campo) const { return LimpiarTexto(columna(campo)); }
    qint32 entero(const char *campo) const { return EnteroConfiguracion(columna(campo)); }
};

// One print set, in the order its columns are read: the twelve fields, then
// header and footer line 1, line 2, and so on to line 9.
void leerImpresion(const Consulta &c, const QString &prefijo, ImpresionTpv &i)
{
    const ColumnasConfiguracion columnas{c, prefijo};

    // Upper case, so the same series typed in either case becomes one series.
    i.Serie = columnas.texto("Serie").toUpper();
    i.ImpresionesEnOriginal = columnas.entero("ImpresionesEnOriginal");
    i.ImpresionesEnCopia = columnas.entero("ImpresionesEnCopia");
    i.FormatoOriginal = columnas.entero("FormatoOriginal");
    i.FormatoCopia = columnas.entero("FormatoCopia");
    i.ImprimirEnZonas = columnas.texto("ImprimirEnZonas");
    i.PreguntarPorImprimir = columnas.texto("PreguntarPorImprimir");
    i.RMS = columnas.entero("RMS");
    i.RMI = columnas.entero("RMI");
    i.AbrirCajon = columnas.texto("AbrirCajon");
    i.ImpresoraOriginal = columnas.texto("ImpresoraOriginal");
    i.ImpresoraCopia = columnas.texto("ImpresoraCopia");
    // Header and footer lines print as typed: nothing is cleaned.
    const QString lineas = prefijo.toLower();
    // Lines are numbered from 1 to 9 as in the column names, for example "ticketenc1" and
    // "ticketpie1"; element 0 of both arrays is not written here. A null column becomes an empty
    // line.
    for (int n = 1; n <= 9; ++n) {
        const QVariant enc = c.valor(lineas + QStringLiteral("enc") + QString::number(n));
        i.Encabezado[n] = enc.isNull() ? QString() : enc.toString();
        const QVariant pie = c.valor(lineas + QStringLiteral("pie") + QString::number(n));
        i.Pie[n] = pie.isNull() ? QString() : pie.toString();
    }
}

} // namespace

qint32 EnteroConfiguracion(const QVariant &valor)
{
    const double numero = Round(ValorNumerico(valor), 0);
    // Tested while still a double, after rounding: converting an out-of-range double to an integer
    // is undefined in C++. For example, 3000000000 is above the limit of 2147483647 and throws.
    if (numero < std::numeric_limits<qint32>::min() || numero > std::numeric_limits<qint32>::max())
        throw ErrorVeltrano(QStringLiteral("Desbordamiento: ") + valor.toString(), 6);
    return qint32(numero);
}

SesionTpv &sesionTpv()
{
    // Created on the first call and kept until the program ends; every caller gets a reference to
    // this same object, so a change made by one window is seen by the others.
    static SesionTpv s;
    return s;
}

bool PrecioEditableEnTpv(const ConfiguracionTpv &t)
{
    // Only an exact "S" allows it; an empty setting or a lower-case "s" does not.
    return t.PermitirModificarPrecioEnTpv == QLatin1String("S");
}

bool CargarConfiguracionTpv(const BaseDatos &bd, const QString &usuario, const QString &serieRemisiones,
                            ConfiguracionTpv &t)
{
    // The fields are written straight into t, so an error halfway leaves those already read in
    // place and the later ones as they were.
    return ConManejoDeErrores([&] {
        Consulta c(bd, QStringLiteral("select * from configurar where usuario = ?"));
        // A user without a row gets working defaults: all three kinds permitted, sharing the
        // series passed in. Settings not named in this branch keep the values t already had.
        if (!c.primeraFila({usuario})) {
            t.PantallaPorDefaultEnTpv = 2;
            t.PantallaDeCobroEnTpv = 1;
            t.ClientePorDefaultEnTpv = 1;
            t.AgenteAUtilizarParaEsteUsuario = 1;
            t.MostrarVentasDelDiaEnTpv = QStringLiteral("N");
            t.PermitirModificarPrecioEnTpv = QStringLiteral("S");
            t.PermitirModificarDescuentoEnTpv = QStringLiteral("S");
            t.GuardarPrecioModificadoEnProductos = QStringLiteral("S");
            t.EntrarDirectamenteATpv = QStringLiteral("N");
            const QString &serie = serieRemisiones;
            t.Ticket.Serie = serie;
            t.Nota.Serie = serie;
            t.Cotizacion.Serie = serie;
            t.Actual.Serie = serie;
            t.TiposPermitidos = QStringLiteral("T,N,C");
            return;
        }

        const ColumnasConfiguracion columnas{c, QString()};
        t.PantallaPorDefaultEnTpv = columnas.entero("PantallaPorDefaultEnTpv");
        t.PantallaDeCobroEnTpv = columnas.entero("PantallaDeCobroEnTpv");
        t.ClientePorDefaultEnTpv = columnas.entero("ClientePorDefaultEnTpv");
        t.AgenteAUtilizarParaEsteUsuario = columnas.entero("AgenteAUtilizarParaEsteUsuario");
        t.MostrarVentasDelDiaEnTpv = columnas.texto("MostrarVentasDelDiaEnTpv");
        t.PermitirCorteDeCaja = columnas.texto("PermitirCorteDeCaja");
        t.PermitirModificarPrecioEnTpv = columnas.texto("PermitirModificarPrecioEnTpv");
        t.PermitirModificarDescuentoEnTpv = columnas.texto("PermitirModificarDescuentoEnTpv");
        t.GuardarPrecioModificadoEnProductos = columnas.texto("GuardarPrecioModificadoEnProductos");
        t.EntrarDirectamenteATpv = columnas.texto("EntrarDirectamenteATpv");
        leerImpresion(c, QStringLiteral("Ticket"), t.Ticket);
        leerImpresion(c, QStringLiteral("Nota"), t.Nota);
        leerImpresion(c, QStringLiteral("Cotizacion"), t.Cotizacion);

        // With no series at all nothing could be sold, so every kind is permitted under series
        // "A".
        if (t.Ticket.Serie.isEmpty() && t.Nota.Serie.isEmpty() && t.Cotizacion.Serie.isEmpty()) {
            t.Ticket.Serie = QStringLiteral("A");
            t.Nota.Serie = QStringLiteral("A");
            t.Cotizacion.Serie = QStringLiteral("A");
            t.TiposPermitidos = QStringLiteral("T,N,C");
        } else {
            // A kind is permitted by having a series: Ticket "A", Nota empty and Cotizacion "B"
            // give "T,C". At least one is present here, so the list is not empty.
            QStringList tipos;
            if (!t.Ticket.Serie.isEmpty())
                tipos << QStringLiteral("T");
            if (!t.Nota.Serie.isEmpty())
                tipos << QStringLiteral("N");
            if (!t.Cotizacion.Serie.isEmpty())
                tipos << QStringLiteral("C");
            t.TiposPermitidos = tipos.join(QLatin1Char(','));
        }
        // The first set with a series wins, in the order ticket, note, quotation: with Ticket
        // empty and Nota "B" the current series is "B". It runs after the fallback above, so one
        // is always found.
        for (const ImpresionTpv *i : {&t.Ticket, &t.Nota, &t.Cotizacion}) {
            if (!i->Serie.isEmpty()) {
                t.Actual.Serie = i->Serie;
                break;
            }
        }
    });
}
