/*
 * Builds a report design out of two constant tables, one of capacities and one of control kinds.
 * DisenoPrnReporte turns the number asked for into a row of the capacities, then walks the seven
 * bands by index and fills them with what controlPrnReporte returns. The band's index ties it
 * together: it picks the capacity, the name's prefix, the type behind the letter "d" and whether
 * functions are added. Adding a band or a layout therefore means changing the tables and these
 * index tests together.
 */
#include "prnreporte.h"

namespace {

// One kind of control and the type it takes in the detail band and outside it; the two differ just
// for "d", which is a data field in the detail and a label elsewhere.
struct ClaseControlPrn
{
    char letra;
    TipoControlReporte enDetalle;
    TipoControlReporte fuera;
};

// The five kinds every band holds, in the order they are placed.
constexpr ClaseControlPrn kClasesPrnReporte[] = {
    {'e', TipoControlReporte::Etiqueta, TipoControlReporte::Etiqueta},
    {'d', TipoControlReporte::Campo, TipoControlReporte::Etiqueta},
    {'i', TipoControlReporte::Imagen, TipoControlReporte::Imagen},
    {'s', TipoControlReporte::Caja, TipoControlReporte::Caja},
    {'l', TipoControlReporte::Linea, TipoControlReporte::Linea},
};

// Returns a control that is hidden and has no position set here; the settings depend on the type
// alone, so two controls of one type differ just in their names.
ControlReporte controlPrnReporte(TipoControlReporte tipo, const QString &nombre)
{
    ControlReporte c;
    c.tipo = tipo;
    c.nombre = nombre;
    c.visible = false;
    if (tipo == TipoControlReporte::Etiqueta || tipo == TipoControlReporte::Campo
        || tipo == TipoControlReporte::Funcion) {
        c.fuente = QStringLiteral("Comic Sans MS");
        c.negrita = true;
        c.puntos = 9.75;
    }
    if (tipo == TipoControlReporte::Campo || tipo == TipoControlReporte::Funcion) {
        c.capitulo = QStringLiteral("Registro");
        c.campo = QStringLiteral("No_");
    }
    if (tipo == TipoControlReporte::Funcion)
        c.funcion = FuncionReporte::CuentaFilas;
    return c;
}

} // namespace

const std::array<std::array<int, 7>, kLayoutsFormato> &CapacidadesPrnReporte()
{
    // Rows go by layout number less one, columns by band index. The figure counts one kind, not
    // the band: layout 1 has 10 in band 3, so that band gets 10 of each of five kinds, 50
    // controls.
    static const std::array<std::array<int, 7>, kLayoutsFormato> capacidades{{
        {5, 5, 15, 10, 10, 10, 5},
        {10, 10, 20, 15, 15, 10, 10},
        {15, 15, 25, 20, 20, 15, 15},
        {20, 20, 30, 30, 30, 20, 20},
        {50, 50, 50, 50, 50, 50, 50},
    }};
    return capacidades;
}

int NumeroPrnReporte(int reportNumber)
{
    // Zero and negative numbers also give 5, so the row index taken from the result stays within 0
    // to 4.
    return reportNumber >= 1 && reportNumber <= 4 ? reportNumber : 5;
}

DisenoReporte DisenoPrnReporte(int reportNumber)
{
    const int numero = NumeroPrnReporte(reportNumber);
    const std::array<int, 7> &capacidad = CapacidadesPrnReporte()[std::size_t(numero - 1)];
    DisenoReporte d;
    d.nombre = QStringLiteral("PrnReporte") + QString::number(numero);
    // The group has to exist before the array below takes the addresses of its header and footer;
    // appending another group afterwards could move them.
    d.grupos.append(GrupoReporte{});
    d.grupos.first().capitulo = QStringLiteral("registro");
    SeccionReporte *bandas[7] = {&d.encabezadoReporte, &d.encabezadoPagina,   &d.grupos.first().encabezado,
                                 &d.detalle,           &d.grupos.first().pie, &d.piePagina,
                                 &d.pieReporte};
    for (int s = 0; s < 7; ++s) {
        SeccionReporte &b = *bandas[s];
        b.nombre = QStringLiteral("s") + QString::number(s);
        const QString prefijo = b.nombre;
        const int n = capacidad[std::size_t(s)];
        const bool conFunciones = s == 4 || s == 6;
        // Six kinds where functions are added, five elsewhere: layout 1 reserves 60 places in band
        // 4 and 50 in band 3.
        b.controles.reserve(n * (conFunciones ? 6 : 5));
        for (const ClaseControlPrn &k : kClasesPrnReporte) {
            for (int i = 1; i <= n; ++i)
                b.controles.append(controlPrnReporte(s == 3 ? k.enDetalle : k.fuera,
                                                     prefijo + QLatin1Char(k.letra) + QString::number(i)));
        }
        // Functions go in after the five common kinds, numbered from 1 like them.
        if (conFunciones) {
            for (int i = 1; i <= n; ++i)
                b.controles.append(
                    controlPrnReporte(TipoControlReporte::Funcion, prefijo + QLatin1Char('f') + QString::number(i)));
        }
    }
    return d;
}
