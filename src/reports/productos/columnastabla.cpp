/*
 * Supplies the small builders from which table layouts are put together, and the lookup that finds
 * a finished definition by name. Columns are placed either at an explicit position or one after
 * another by width. Definitions made here take their command from the caller's DatosReporte, so
 * the layouts carry no query of their own.
 */
#include "columnastabla.h"

#include "platform/error.h"

namespace {

constexpr int kSeparacion = 45;

} // namespace

QList<ColumnaReporte> ColumnasSeguidas(const QList<ColumnaSeguida> &columnas, int inicio)
{
    QList<ColumnaReporte> r;
    int izquierda = inicio;
    // Widths 1500, 3600 and 600 from inicio 0 start at 0, 1545 and 5190: each left edge is the one
    // before plus its width plus 45.
    for (const ColumnaSeguida &s : columnas) {
        ColumnaReporte c = ColumnaEn(s.encabezado, s.campo, izquierda, s.ancho, s.alineacion, s.formato, s.pies,
                                     s.renglonPie);
        // ColumnaEn has no parameter for the footer function, so it is set afterwards; without
        // this an average asked for in s would be lost.
        c.funcion = s.funcion;
        r << c;
        izquierda += s.ancho + kSeparacion;
    }
    return r;
}

ColumnaReporte ColumnaEn(const QString &encabezado, const QString &campo, int izquierda, int ancho,
                         AlineacionReporte alineacion, const QString &formato, unsigned pies, int renglonPie)
{
    ColumnaReporte c = ColumnaTabla(encabezado, campo, izquierda, ancho, alineacion, formato, pies);
    c.renglonPie = renglonPie;
    return c;
}

ColumnaReporte ColumnaImporte(const QString &encabezado, const QString &campo, int izquierda, int ancho, unsigned pies,
                              int renglonPie)
{
    return ColumnaEn(encabezado, campo, izquierda, ancho, AlineacionReporte::Derecha, kFormatoImporte, pies,
                     renglonPie);
}

TablaReporte TablaDe(const QString &nombre, OrientacionReporte orientacion, NombreEmpresaReporte empresa,
                     const QString &caption, bool tituloCrece)
{
    TablaReporte t;
    t.nombre = nombre;
    t.caption = caption;
    t.orientacion = orientacion;
    t.empresa = empresa;
    t.tituloCrece = tituloCrece;
    return t;
}

TablaReporte TablaComercial(const QString &nombre, OrientacionReporte orientacion, const QString &caption)
{
    return TablaDe(nombre, orientacion, NombreEmpresaReporte::Comercial, caption);
}

GrupoTabla GrupoConEncabezado(const QList<ControlReporte> &encabezado)
{
    GrupoTabla g;
    g.encabezado = encabezado;
    return g;
}

GrupoTabla GrupoPorCampo(const QString &campo, int ancho)
{
    return GrupoConEncabezado({CampoTabla(campo, 0, 20, ancho)});
}

// Has the signature DefinicionDeTabla is given for its command, hence the unused database.
ComandoJerarquico ComandoEntregado(const BaseDatos &, const DatosReporte &datos)
{
    return datos.Comando;
}

QList<DefinicionReporte> DefinicionesDelComando(const QList<TablaReporte> &tablas)
{
    QList<DefinicionReporte> r;
    for (const TablaReporte &t : tablas)
        r << DefinicionDeTabla(t, ComandoEntregado);
    return r;
}

// Returns a reference into the caller's list, which therefore has to outlive the result;
// LayoutUnaVez keeps its list in a static for this. Among equal names the first wins.
const DefinicionReporte &DefinicionLlamada(const QList<DefinicionReporte> &definiciones, const QString &nombre,
                                           Qt::CaseSensitivity sensibilidad)
{
    for (const DefinicionReporte &d : definiciones) {
        if (d.nombre.compare(nombre, sensibilidad) == 0)
            return d;
    }
    throw ErrorVeltrano(QStringLiteral("No existe el reporte ") + nombre);
}
