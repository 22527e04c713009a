#include "columnastabla.h"

namespace {

constexpr int kSeparacion = 45;

} // namespace

QList<ColumnaReporte> ColumnasSeguidas(const QList<ColumnaSeguida> &columnas, int inicio)
{
    QList<ColumnaReporte> r;
    int izquierda = inicio;
    for (const ColumnaSeguida &s : columnas) {
        ColumnaReporte c;
        c.encabezado = s.encabezado;
        c.campo = s.campo;
        c.izquierda = izquierda;
        c.ancho = s.ancho;
        c.alineacion = s.alineacion;
        c.formato = s.formato;
        c.pies = s.pies;
        c.funcion = s.funcion;
        c.renglonPie = s.renglonPie;
        r << c;
        izquierda += s.ancho + kSeparacion;
    }
    return r;
}

TablaReporte TablaComercial(const QString &nombre, OrientacionReporte orientacion, const QString &caption)
{
    TablaReporte t;
    t.nombre = nombre;
    t.caption = caption;
    t.orientacion = orientacion;
    t.empresa = NombreEmpresaReporte::Comercial;
    return t;
}

GrupoTabla GrupoPorCampo(const QString &campo, int ancho)
{
    GrupoTabla g;
    g.encabezado = {CampoTabla(campo, 0, 20, ancho)};
    return g;
}
