#pragma once

// Stored formats written straight into the four format tables, as another
// workstation's designer (or a hand-written row) leaves them, for the tests
// of printing with designed formats.
#include "platform/db/basedatos.h"
#include "printing/formatos/propiedadesformato.h"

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
    QVariantMap fila = v;
    for (auto it = cambios.begin(); it != cambios.end(); ++it)
        fila.insert(it.key(), it.value());
    // The orientation's text beside its number, as the designer writes it.
    if (!fila.contains(QStringLiteral("sorientation")))
        fila.insert(QStringLiteral("sorientation"),
                    ListasFormato::Orientation().value(fila.value(QStringLiteral("orientation")).toInt()));
    InsertarFilaFormato(bd, QStringLiteral("reporte"), fila, {});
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
                         {"visible", visible},
                         {"sforcepagebreak", ListasFormato::ForcePageBreak().value(salto)},
                         {"skeeptogether", junta ? "Si" : "No"},
                         {"svisible", visible ? "Si" : "No"}},
                        {});
}

// The seven sections, each visible, of the heights given.
inline void SembrarSecciones(const BaseDatos &bd, const QString &clave, const std::array<int, 7> &altos)
{
    for (int s = 0; s < 7; ++s)
        SembrarSeccion(bd, clave, s, altos[std::size_t(s)]);
}

// The text twins the designer writes beside an object row's enumerated and
// flag numbers ("0 - JustifyLeft" beside Alignment 0, "Si" beside Visible 1),
// for the columns of the row's kind that have no text yet.
inline void GemelosDeTexto(QVariantMap &fila)
{
    const QString control = fila.value(QStringLiteral("control")).toString();
    for (const ClaseObjeto &c : ClasesObjeto()) {
        if (!control.startsWith(c.palabra))
            continue;
        for (const PropiedadObjeto &p : PropiedadesObjeto()) {
            const QString numero = p.columna.toLower(), texto = p.columnaTexto().toLower();
            if (!p.conTexto() || p.columnaPorTipo[std::size_t(IndiceTipo(c.tipo))] == 0 || fila.contains(texto))
                continue;
            // A column not given holds a new row's 0.
            const int n = fila.value(numero, 0).toInt();
            const QStringList &textos = p.forma == FormaPropiedad::SiNo ? QStringList{"No", "Si"} : p.lista(c.tipo);
            if (n >= 0 && n < textos.size())
                fila.insert(texto, textos.at(n));
        }
        return;
    }
}

// A label row as the designer writes one ("Etiqueta" and its number, Arial 10,
// black on white, visible, each number with its text twin) with `cambios`
// over it.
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
    QVariantMap fila = v;
    for (auto it = cambios.begin(); it != cambios.end(); ++it)
        fila.insert(it.key(), it.value());
    GemelosDeTexto(fila);
    InsertarFilaFormato(bd, QStringLiteral("reporte controles"), fila, {});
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
