#include "disenoreporte.h"

namespace {

// Letter paper, 8.5 by 11 inches.
constexpr int kAnchoCarta = 12240;
constexpr int kAltoCarta = 15840;

template<typename Accion>
void recorrerEtiquetas(DisenoReporte &d, Accion &&accion)
{
    QList<SeccionReporte *> secciones{&d.encabezadoReporte, &d.encabezadoPagina, &d.detalle, &d.piePagina,
                                      &d.pieReporte};
    if (d.encabezadoGrupo)
        secciones << &*d.encabezadoGrupo;
    if (d.pieGrupo)
        secciones << &*d.pieGrupo;
    for (SeccionReporte *s : std::as_const(secciones)) {
        for (ControlReporte &c : s->controles) {
            if (c.tipo == TipoControlReporte::Etiqueta)
                accion(c);
        }
    }
}

} // namespace

void DisenoReporte::fijarTexto(const QString &control, const QString &texto)
{
    recorrerEtiquetas(*this, [&](ControlReporte &c) {
        if (c.nombre.compare(control, Qt::CaseInsensitive) == 0)
            c.texto = texto;
    });
}

QString DisenoReporte::texto(const QString &control) const
{
    QString encontrado;
    bool hallado = false;
    recorrerEtiquetas(const_cast<DisenoReporte &>(*this), [&](ControlReporte &c) {
        if (!hallado && c.nombre.compare(control, Qt::CaseInsensitive) == 0) {
            encontrado = c.texto;
            hallado = true;
        }
    });
    return encontrado;
}

int AnchoPapel(OrientacionReporte orientacion)
{
    return orientacion == OrientacionReporte::Vertical ? kAnchoCarta : kAltoCarta;
}

int AltoPapel(OrientacionReporte orientacion)
{
    return orientacion == OrientacionReporte::Vertical ? kAltoCarta : kAnchoCarta;
}
