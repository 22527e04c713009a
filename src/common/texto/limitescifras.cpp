/*
 * Defines the bound, sign and decimals of each kind of number field and judges figures against
 * them. The Campo functions without arguments build a fresh CampoCifra on each call; captions and
 * box tags are mapped to one of these, and RevisarValorCifra() tests a value against the field it
 * is given. A number changed in one of them therefore reaches every column, box and line check
 * that uses it.
 */
#include "limitescifras.h"

#include "platform/grid/rejilla.h"
#include "platform/redondeo.h"

#include <cmath>

namespace {

CampoCifra campo(const char *nombre, double maximo, bool negativos, int decimales)
{
    CampoCifra c;
    c.nombre = QString::fromUtf8(nombre);
    c.maximo = maximo;
    c.negativos = negativos;
    c.decimales = decimales;
    return c;
}

} // namespace

CampoCifra CampoCantidad()
{
    return campo("la cantidad", 999999.9999, true, 8);
}

CampoCifra CampoPrecio()
{
    return campo("el precio", 999999.9999, true, 4);
}

CampoCifra CampoImporte()
{
    return campo("el importe", 9999999999999.99, true, 4);
}

CampoCifra CampoDescuento()
{
    return campo("el descuento", 100, true, 2);
}

CampoCifra CampoEntero()
{
    return campo("el número", 2147483647.0, false, 0);
}

FaltaCifra RevisarValorCifra(double valor, const CampoCifra &campo)
{
    // The finite test is needed beside the bound: NaN compares false with the maximum and would
    // pass it. The order of the tests decides the answer: -2.5 in a whole number field is
    // Negativa, not Decimales.
    if (!std::isfinite(valor) || std::fabs(valor) > campo.maximo)
        return FaltaCifra::Maximo;
    if (valor < 0 && !campo.negativos)
        return FaltaCifra::Negativa;
    // A figure read from a text of no more decimals than the field keeps
    // comes back unchanged from rounding to them.
    if (campo.decimales >= 0 && Round(valor, campo.decimales) != valor)
        return FaltaCifra::Decimales;
    return FaltaCifra::Ninguna;
}

QString RechazoDeCifrasDePartida(int linea, double cantidad, double precio, double dcto)
{
    const std::pair<double, CampoCifra> cifras[] = {
        {cantidad, CampoCantidad()}, {precio, CampoPrecio()}, {dcto, CampoDescuento()}};
    // Each pass works on a copy of the field, so decimales = -1 switches off the decimals test
    // just here. The first fault, in the order quantity, price, discount, is the one reported.
    for (auto [valor, campo] : cifras) {
        campo.decimales = -1;
        const FaltaCifra falta = RevisarValorCifra(valor, campo);
        if (falta == FaltaCifra::Ninguna)
            continue;
        QString sujeto = QStringLiteral("%1 de la línea %2").arg(campo.nombre).arg(linea);
        sujeto[0] = sujeto.at(0).toUpper();
        return QStringLiteral("%1 %2.").arg(sujeto, MotivoCifra(falta, campo));
    }
    return QString();
}

std::optional<CampoCifra> CampoDeTitulo(const QString &titulo)
{
    const QString t = titulo.trimmed();
    auto empieza = [&t](const char *palabra) { return t.startsWith(QLatin1String(palabra), Qt::CaseInsensitive); };
    if (empieza("Cantidad") || empieza("Entradas") || empieza("Salida") || empieza("Consumo") || empieza("Existen"))
        return CampoCantidad();
    // Tested before the plain Costo below, which would match it too and make it a price.
    if (empieza("Costo Total"))
        return CampoImporte();
    if (empieza("Precio") || empieza("Costo"))
        return CampoPrecio();
    if (empieza("Abono")) {
        // A payment is kept to the cent.
        CampoCifra c = CampoImporte();
        c.decimales = 2;
        return c;
    }
    // The $ test comes after the prefixes above, so "Precio $" stays a price and "Abono $" keeps
    // its 2 decimals.
    if (empieza("Importe") || empieza("Total") || empieza("Subtotal") || t.contains(QLatin1Char('$')))
        return CampoImporte();
    if (empieza("Dcto") || empieza("Porcentaje Dcto"))
        return CampoDescuento();
    return std::nullopt;
}

std::optional<CampoCifra> CampoDeTag(const QString &tag)
{
    if (tag.isEmpty())
        return std::nullopt;
    switch (tag.at(0).unicode()) {
    case '1':
        return CampoEntero();
    case '2':
    case '3':
    case '4': {
        // The box shows and keeps as many decimals as its digit says.
        CampoCifra c = CampoImporte();
        // '3' - '0' gives 3; the bound of an amount is kept and its 4 decimals are replaced.
        c.decimales = tag.at(0).unicode() - '0';
        return c;
    }
    default:
        return std::nullopt;
    }
}

void MarcarCifrasDeRejilla(Rejilla &grid)
{
    // Without fixed rows this is -1 and there is no caption to read.
    const int titulos = grid.filasFijas() - 1;
    if (titulos < 0)
        return;
    for (int c = grid.columnasFijas(); c < grid.columnas(); ++c)
        if (const std::optional<CampoCifra> campo = CampoDeTitulo(grid.texto(titulos, c)))
            grid.fijarCifraColumna(c, *campo);
}
