/*
 * Holds the arithmetic and the checks of the quotation and order windows, working on grid texts
 * rather than on records. CalcularPartidasCotizacion is the centre: it reads each line's inputs,
 * writes back the whole chain of amounts and returns the sums for the header. The discount methods
 * change only input cells, so the derived amounts and sums follow once it runs again. Rows with an
 * empty code in column 1 are passed over by these loops. AvisoCredito keeps the state of the
 * blinking credit notice between timer ticks.
 */
#include "reglascotizaciones.h"

#include "common/documentos/totales.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "platform/db/basedatos.h"
#include "platform/grid/rejilla.h"
#include "sales/facturas/reglasfacturas.h"
#include "sales/facturas/totalesfactura.h"

#include <QHash>

#include <array>
#include <cmath>
#include <iterator>

// Tells whether a text is already in the plain form a number is written in, without making that
// text again. "12.5", "-3" and "0" pass; "012", ".5", "5.", "1.50", "1e5" and "-0" do not. It does
// not compare the text with `valor`, which must be the number read from it. A false answer costs
// just a rewrite of the cell, so doubtful forms are refused.
bool EsTextoDeNumero(const QString &texto, double valor)
{
    const qsizetype n = texto.size();
    qsizetype i = 0;
    const bool negativo = n > 0 && texto.at(0) == QLatin1Char('-');
    if (negativo)
        ++i;
    auto digito = [&](qsizetype k) {
        return k < n && texto.at(k) >= QLatin1Char('0') && texto.at(k) <= QLatin1Char('9');
    };
    if (!digito(i))
        return false;
    // Zeros ahead of the first significant digit do not count: "0.0012" has two. Up to 15 digits
    // survive the trip through a double; longer texts might come back different, so they are
    // refused below.
    int significativas = 0;
    if (texto.at(i) == QLatin1Char('0')) {
        ++i;
    } else {
        for (; digito(i); ++i)
            ++significativas;
    }
    const bool fraccion = i < n && texto.at(i) == QLatin1Char('.');
    if (fraccion) {
        ++i;
        if (!digito(i))
            return false;
        for (; digito(i); ++i)
            if (significativas > 0 || texto.at(i) != QLatin1Char('0'))
                ++significativas;
        if (texto.at(i - 1) == QLatin1Char('0'))
            return false;
    }
    if (i != n || significativas > 15 || (negativo && valor == 0))
        return false;
    // A fraction smaller than 0.0001 is refused, so such a cell gets its text made anew.
    return !fraccion || std::abs(valor) >= 1e-4;
}

// Whole numbers from 0 to 1023 share texts built on the first call; 12.5, -1 or 1024 are converted
// each time. The range is tested before the cast to int, which would be undefined for a value too
// large, and NaN fails the test and goes to the general conversion.
QString TextoDePartida(double valor)
{
    constexpr int kCompartidos = 1024;
    if (valor >= 0 && valor < kCompartidos && valor == double(int(valor))) {
        static const std::array<QString, kCompartidos> textos = [] {
            std::array<QString, kCompartidos> t;
            for (int i = 0; i < kCompartidos; ++i)
                t[size_t(i)] = TextoDeNumero(i);
            return t;
        }();
        return textos[size_t(int(valor))];
    }
    return TextoDeNumero(valor);
}

SumasCotizacion CalcularPartidasCotizacion(Rejilla &grid, const DisenoCotizacion &diseno)
{
    SumasCotizacion s;
    const Rejilla::CambiosAgrupados cambios(grid);
    const int ultima = grid.columnas() - 1;
    // The chain's inputs, by their place among the fourteen values written
    // back from the quantity's column on.
    constexpr int kEntradas[] = {0, 1, 3, 6, 9, 11};
    for (int f = grid.filasFijas(); f < grid.filas(); ++f) {
        if (grid.texto(f, 1).isEmpty())
            continue;
        // Copied before the chain runs, so this cell takes the quantity as it was typed, before
        // any rounding.
        if (diseno.llenaPorSurtir)
            grid.fijarTexto(f, diseno.surtir(), grid.texto(f, diseno.cantidad()));
        QString textos[std::size(kEntradas)];
        double leidos[std::size(kEntradas)];
        for (size_t k = 0; k < std::size(kEntradas); ++k) {
            textos[k] = grid.texto(f, diseno.cantidad() + kEntradas[k]);
            leidos[k] = ValorNumerico(textos[k]);
        }
        const PartidaCalculada p = CalcularPartida(leidos[0], leidos[1], leidos[2], leidos[3], leidos[4], leidos[5]);
        // The order here is the grid's: value i goes to the column i places after the quantity's.
        // The design must therefore keep these fourteen columns together, with the discount at +3,
        // the VAT rate at +6, the cost at +9 and the commission at +11.
        const double valores[] = {p.cantidad, p.precio, p.importe, p.dcto,       p.descuento, p.subtotal, p.impuesto,
                                  p.iva,      p.total,  p.costo,   p.costototal, p.com,       p.comision, p.utilidad};
        // An input whose rounding left it as it was read, from the text
        // TextoDeNumero writes for it, already holds what would be written:
        // left alone, as the grid would leave it, without making the text
        // again (the lines of an opened document are written so).
        size_t k = 0;
        for (int i = 0; i < 14; ++i) {
            // `k` moves on each time `i` reaches an input, which works because kEntradas is in
            // ascending order. A cell holding "12.50" has the right value but not the plain form,
            // so it is written again as "12.5".
            if (k < std::size(kEntradas) && kEntradas[k] == i) {
                const bool igual = valores[i] == leidos[k] && EsTextoDeNumero(textos[k], leidos[k]);
                ++k;
                if (igual)
                    continue;
            }
            grid.fijarTexto(f, diseno.cantidad() + i, TextoDePartida(valores[i]));
        }
        SumarLinea(s, p);
        ColorearFilaCotizacion(grid, f, ultima, ColorDeLinea(grid, f, p, diseno.conservaAzul));
    }
    // Runs once all lines are added, since it works on the finished sums.
    CifrasCabecera(s);
    return s;
}

void ColorearFilaCotizacion(Rejilla &grid, int fila, int ultima, const QColor &color)
{
    // Column 0, the row number, keeps its colour; a grid with no other column has nothing to
    // paint.
    if (ultima >= 1)
        grid.cambiarColorTexto(fila, 1, fila, ultima, color);
}

double SaldoConDocumento(qint32 cliente, qint32 plazo, double saldo, double credito, double total)
{
    return SaldoProyectado(cliente, plazo, saldo, credito, total);
}

bool PuedeGuardarCotizacion(const DisenoCotizacion &diseno, const QString &status, const QString &folio,
                            const QString &cliente)
{
    return diseno.statusGuardar.contains(status) && ValorNumerico(folio) > 0 && ValorNumerico(cliente) > 0;
}

bool CreditoSuficiente(const QString &saldoMostrado, qint32 cliente, qint32 plazo, double credito)
{
    return VerificarCredito(saldoMostrado, 0, cliente, plazo, credito);
}

// An interval of 0 means the notice is at rest. Enough credit hides it at once; too little only
// sets the first wait and leaves the visibility to the next tic, so checking again while it blinks
// restarts the wait without hiding it.
void AvisoCredito::verificar(bool creditoSuficiente)
{
    if (creditoSuficiente) {
        m_intervalo = 0;
        m_visible = false;
    } else {
        m_intervalo = kEsperaAviso;
    }
}

void AvisoCredito::tic()
{
    if (m_intervalo == 0)
        return;
    // Each step yields the next wait as well as the visibility, so the interval must be stored for
    // the following tic to go on from it.
    const PasoParpadeo paso = SiguientePaso(m_intervalo);
    m_intervalo = paso.intervalo;
    m_visible = paso.visible;
}

RespuestaDescuento LeerRespuestaDescuento(const QString &respuesta)
{
    RespuestaDescuento r;
    // A rejected answer leaves its text in `rechazo`, filled by the call itself, and the
    // percentage is not set.
    if (const auto porcentaje = PorcentajeRespondido(respuesta, kDescuentoFueraDeRango, r.rechazo)) {
        r.cambia = true;
        r.porcentaje = *porcentaje;
    }
    return r;
}

void AplicarDescuentoATodas(Rejilla &grid, const DisenoCotizacion &diseno, double porcentaje)
{
    const Rejilla::CambiosAgrupados cambios(grid);
    for (int f = grid.filasFijas(); f < grid.filas(); ++f)
        if (!grid.texto(f, 1).isEmpty())
            grid.fijarTexto(f, diseno.dcto(), TextoDeValor(porcentaje));
}

std::optional<int> FilaConDescuentoInvalido(const Rejilla &grid, const DisenoCotizacion &diseno)
{
    for (int f = grid.filasFijas(); f < grid.filas(); ++f) {
        if (grid.texto(f, 1).isEmpty())
            continue;
        const double dcto = ValorNumerico(grid.texto(f, diseno.dcto()));
        // Both 0 and 100 are valid. The search stops at the first bad row, whose grid index is the
        // number TextoDescuentoInvalido shows.
        if (dcto < 0 || dcto > 100)
            return f;
    }
    return std::nullopt;
}

QString TextoDescuentoInvalido(int fila)
{
    return QStringLiteral("El descuento debe estar entre 0 y 100 en la fila: %1").arg(fila);
}

// Folds each line's discount into its price: a sale price of 200 with 15 percent off becomes 170,
// and the discount goes to 0 so that it is not taken twice. The base is the catalogue's price, not
// the cell's, so a second run would bring back 200.
void AplicarDescuentoEnPrecio(const BaseDatos &bd, Rejilla &grid, const DisenoCotizacion &diseno)
{
    // Every price is read before the first cell changes.
    QHash<int, double> ventas;
    for (int f = grid.filasFijas(); f < grid.filas(); ++f) {
        const QString codigo = grid.texto(f, 1);
        if (codigo.isEmpty())
            continue;
        Consulta c(bd, QStringLiteral("select venta from productos where codigo = ?"));
        // A code without a catalogue row gets no entry, so a free line keeps its price and
        // discount.
        if (c.primeraFila({codigo}))
            ventas.insert(f, ValorNumerico(c.valor(0)));
    }
    const Rejilla::CambiosAgrupados cambios(grid);
    // The hash gives the rows in no fixed order, which is harmless because each row depends on its
    // own cells alone.
    for (auto it = ventas.cbegin(); it != ventas.cend(); ++it) {
        const double venta = it.value();
        const double dcto = ValorNumerico(grid.texto(it.key(), diseno.dcto()));
        grid.fijarTexto(it.key(), diseno.precio(), TextoDeValor(venta - (dcto * venta) / 100));
        grid.fijarTexto(it.key(), diseno.dcto(), QStringLiteral("0"));
    }
}

// Counts the selected rows and adds up the first selected column only, even if the selection is
// wider. Rows 2 to 4 holding 10, 20 and 5 give a count of 3 and a sum of 35. A selection within
// one row gives an empty text.
QString TextoSumaSeleccion(const Rejilla &grid)
{
    const SeleccionRejilla s = grid.seleccion();
    if (s.fila1 == s.fila2)
        return QString();
    const int filas = s.fila2 - s.fila1 + 1;
    if (filas > 32767)
        return QStringLiteral("Error, Demasiadas filas = ") + QString::number(filas);
    double suma = 0;
    for (int f = s.fila1; f <= s.fila2; ++f)
        suma += ValorNumerico(grid.texto(f, s.columna1));
    return QString::number(filas) + QStringLiteral(",  Suma = ") + TextoDeValor(suma);
}
