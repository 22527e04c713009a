#pragma once

// Stored formats written straight into the four format tables, as another
// workstation's designer (or a hand-written row) leaves them, for the tests
// of printing with designed formats.
#include "platform/db/basedatos.h"

#include <QString>
#include <QVariantMap>

#include <array>
#include <initializer_list>

// A row of the table: `valores` with `cambios` over them (column names in
// lower case).
inline void InsertarFilaFormato(const BaseDatos &bd, const QString &tabla, QVariantMap valores,
                                const QVariantMap &cambios)
{
    for (auto it = cambios.begin(); it != cambios.end(); ++it)
        valores.insert(it.key(), it.value());
    Registro r(bd, tabla);
    InicializarRegistro(r);
    for (auto it = valores.begin(); it != valores.end(); ++it)
        r.fijar(it.key(), it.value());
    r.insertar();
}

// The `reporte` row of the key: a width of 10800 and margins of 720 unless
// `cambios` says otherwise.
inline void SembrarReporte(const BaseDatos &bd, const QString &clave, const QString &sentencia, int reportNumber = 1,
                           const QVariantMap &cambios = {})
{
    const QVariantMap v{{"reporte", clave},
                        {"reportnumber", reportNumber},
                        {"bottommargin", 720},
                        {"leftmargin", 720},
                        {"rightmargin", 720},
                        {"topmargin", 720},
                        {"reportwidth", 10800},
                        {"orientation", 1},
                        {"sentencia", sentencia},
                        {"documento", clave.section(QLatin1Char('-'), 0, 0)},
                        {"serie", clave.section(QLatin1Char('-'), 1)}};
    InsertarFilaFormato(bd, QStringLiteral("reporte"), v, cambios);
}

// A section row: its number, stored height, page break, keep-together, visible.
inline void SembrarSeccion(const BaseDatos &bd, const QString &clave, int seccion, int alto, int salto = 0,
                           int junta = 0, int visible = 1)
{
    InsertarFilaFormato(bd, QStringLiteral("reporte secciones"),
                        {{"reporte", clave},
                         {"seccion", seccion},
                         {"height", alto},
                         {"forcepagebreak", salto},
                         {"keeptogether", junta},
                         {"visible", visible}},
                        {});
}

// The seven sections, each visible, of the heights given.
inline void SembrarSecciones(const BaseDatos &bd, const QString &clave, const std::array<int, 7> &altos)
{
    for (int s = 0; s < 7; ++s)
        SembrarSeccion(bd, clave, s, altos[std::size_t(s)]);
}

// A label row as the designer writes one ("Etiqueta" and its number, Arial 10,
// black on white, visible) with `cambios` over it.
inline void SembrarEtiqueta(const BaseDatos &bd, const QString &clave, int seccion, int numero, const QString &caption,
                            int izquierda, int arriba, const QVariantMap &cambios = {})
{
    const QVariantMap v{{"reporte", clave}, {"seccion", seccion},
                        {"numero", numero}, {"control", QStringLiteral("Etiqueta%1").arg(numero)},
                        {"height", 300},    {"left", izquierda},
                        {"top", arriba},    {"width", 4000},
                        {"visible", 1},     {"alignment", 0},
                        {"cangrow", 0},     {"backcolor", 16777215},
                        {"backstyle", 0},   {"bordercolor", 0},
                        {"borderstyle", 0}, {"caption", caption},
                        {"forecolor", 0},   {"fontname", "Arial"},
                        {"fontbold", 0},    {"fontitalic", 0},
                        {"fontsize", 10}};
    InsertarFilaFormato(bd, QStringLiteral("reporte controles"), v, cambios);
}

inline void SembrarImpresora(const BaseDatos &bd, const QString &clave, const QString &equipo, const QString &impresora,
                             const QString &preliminar, const QString &dialogo)
{
    InsertarFilaFormato(bd, QStringLiteral("impresoras"),
                        {{"reporte", clave},
                         {"equipo", equipo},
                         {"impresora", impresora},
                         {"vistapreliminar", preliminar},
                         {"vistaimpresoras", dialogo}},
                        {});
}
