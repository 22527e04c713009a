#pragma once

#include "printing/marco/tablareporte.h"

#include <QList>
#include <QString>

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

// A table's start: the layout's name, orientation, the preview's caption and
// the company's trade name in `EMPRESA`.
TablaReporte TablaComercial(const QString &nombre, OrientacionReporte orientacion, const QString &caption = {});

// A group level whose header shows one field of the parent row in bold.
GrupoTabla GrupoPorCampo(const QString &campo, int ancho = 8000);
