#pragma once

#include "printing/marco/definicionreporte.h"
#include "printing/marco/tablareporte.h"

#include <QList>
#include <QString>

// The pieces every family of table layouts builds its tables from (columns,
// the table's start, groups) and looks its definitions up with.

// A layout's columns written by their widths alone, left to right: each
// column starts where the one before it ends, a small gap between them.
struct ColumnaSeguida
{
    ColumnaSeguida(QString e, QString c, int a, AlineacionReporte al = AlineacionReporte::Izquierda, QString f = {},
                   unsigned p = 0, FuncionReporte fn = FuncionReporte::Suma, int r = 0)
        : encabezado(std::move(e))
        , campo(std::move(c))
        , ancho(a)
        , alineacion(al)
        , formato(std::move(f))
        , pies(p)
        , funcion(fn)
        , renglonPie(r)
    {}
    QString encabezado;
    QString campo;
    int ancho = 0;
    AlineacionReporte alineacion = AlineacionReporte::Izquierda;
    QString formato;
    unsigned pies = 0;
    FuncionReporte funcion = FuncionReporte::Suma;
    int renglonPie = 0;
};

QList<ColumnaReporte> ColumnasSeguidas(const QList<ColumnaSeguida> &columnas, int inicio = 0);

// A column at the place the layout was drawn with, its sum on the report
// footer's line `renglonPie`.
ColumnaReporte ColumnaEn(const QString &encabezado, const QString &campo, int izquierda, int ancho,
                         AlineacionReporte alineacion = AlineacionReporte::Izquierda, const QString &formato = {},
                         unsigned pies = 0, int renglonPie = 0);

// An amount at its place: right-aligned, "#,##0.00", added up where `pies`
// says.
ColumnaReporte ColumnaImporte(const QString &encabezado, const QString &campo, int izquierda, int ancho,
                              unsigned pies = 0, int renglonPie = 0);

// A table's start: the layout's name, orientation, which company name
// `EMPRESA` shows, the preview's caption and whether a long title runs onto
// more lines.
TablaReporte TablaDe(const QString &nombre, OrientacionReporte orientacion, NombreEmpresaReporte empresa,
                     const QString &caption = {}, bool tituloCrece = true);

// A table's start with the company's trade name in `EMPRESA`.
TablaReporte TablaComercial(const QString &nombre, OrientacionReporte orientacion, const QString &caption = {});

// A group level whose header shows these controls (fields of the parent row,
// bold).
GrupoTabla GrupoConEncabezado(const QList<ControlReporte> &encabezado);

// A group level whose header shows one field of the parent row in bold.
GrupoTabla GrupoPorCampo(const QString &campo, int ancho = 8000);

// The command every table layout opens: the one its caller hands over in
// DatosReporte.
ComandoJerarquico ComandoEntregado(const BaseDatos &base, const DatosReporte &datos);

// One definition per table, each opening the command handed over.
QList<DefinicionReporte> DefinicionesDelComando(const QList<TablaReporte> &tablas);

// The definition of that name among a family's layouts; throws ErrorVeltrano
// "No existe el reporte <nombre>" for a name that is none of them.
const DefinicionReporte &DefinicionLlamada(const QList<DefinicionReporte> &definiciones, const QString &nombre,
                                           Qt::CaseSensitivity sensibilidad = Qt::CaseSensitive);

// A family's tables, built by `Crear` once, on first use.
template<QList<TablaReporte> (*Crear)()>
const QList<TablaReporte> &TablasUnaVez()
{
    static const QList<TablaReporte> tablas = Crear();
    return tablas;
}

// The definition of that name among the family's, which `Crear` builds
// once, on first use; throws as DefinicionLlamada.
template<QList<DefinicionReporte> (*Crear)(), Qt::CaseSensitivity Sensibilidad = Qt::CaseSensitive>
const DefinicionReporte &LayoutUnaVez(const QString &nombre)
{
    static const QList<DefinicionReporte> definiciones = Crear();
    return DefinicionLlamada(definiciones, nombre, Sensibilidad);
}

// The definitions of a family whose every table opens the command handed
// over (DefinicionesDelComando), for LayoutUnaVez.
template<const QList<TablaReporte> &(*Tablas)()>
QList<DefinicionReporte> DefinicionesDeTablas()
{
    return DefinicionesDelComando(Tablas());
}
