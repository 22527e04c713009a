#include "limitescifras.h"

#include "platform/grid/rejilla.h"

namespace {

CampoCifra campo(const char *nombre, double maximo, bool negativos = true, int decimales = -1)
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
    return campo("la cantidad", 999999.9999);
}

CampoCifra CampoPrecio()
{
    return campo("el precio", 999999.9999);
}

CampoCifra CampoImporte()
{
    return campo("el importe", 9999999999999.99);
}

CampoCifra CampoDescuento()
{
    return campo("el descuento", 100);
}

CampoCifra CampoEntero()
{
    return campo("el número", 2147483647.0, false, 0);
}

std::optional<CampoCifra> CampoDeTitulo(const QString &titulo)
{
    const QString t = titulo.trimmed();
    auto empieza = [&t](const char *palabra) { return t.startsWith(QLatin1String(palabra), Qt::CaseInsensitive); };
    if (empieza("Cantidad") || empieza("Entradas") || empieza("Salida") || empieza("Consumo") || empieza("Existen"))
        return CampoCantidad();
    if (empieza("Costo Total"))
        return CampoImporte();
    if (empieza("Precio") || empieza("Costo"))
        return CampoPrecio();
    if (empieza("Importe") || empieza("Total") || empieza("Subtotal") || empieza("Abono")
        || t.contains(QLatin1Char('$')))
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
    case '4':
        return CampoImporte();
    default:
        return std::nullopt;
    }
}

void MarcarCifrasDeRejilla(Rejilla &grid)
{
    const int titulos = grid.filasFijas() - 1;
    if (titulos < 0)
        return;
    for (int c = grid.columnasFijas(); c < grid.columnas(); ++c)
        if (const std::optional<CampoCifra> campo = CampoDeTitulo(grid.texto(titulos, c)))
            grid.fijarCifraColumna(c, *campo);
}
