#pragma once

#include "propiedadesformato.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

// One record of a format: one text per column, numbered from 1 as the
// designer's grids number them (column 0 holds nothing), so that column c is
// also row c of the property box. Column 1 is the status: "A" in use, "B"
// deleted, empty never used.
class FilaFormato
{
public:
    explicit FilaFormato(int columnas = 0)
        : m_textos(columnas)
    {}

    int columnas() const { return int(m_textos.size()); }
    const QString &operator[](int columna) const { return m_textos.at(columna); }
    QString &operator[](int columna) { return m_textos[columna]; }
    bool enUso() const { return columnas() > 1 && m_textos.at(1) == QLatin1String("A"); }

    bool operator==(const FilaFormato &otra) const { return m_textos == otra.m_textos; }

private:
    QList<QString> m_textos;
};

// The columns of the report record.
namespace ColumnaReporte {
enum : int {
    Estado = 1,
    Nombre = 2,
    BottomMargin = 4,
    LeftMargin = 5,
    RightMargin = 6,
    TopMargin = 7,
    ReportWidth = 9,
    Orientation = 10,
    Sql = 12,
    Impresora = 14,
    VistaPreliminar = 15,
    VistaImpresoras = 16,
    Documento = 18,
    Serie = 19,
    Renglones = 20,
    Columnas = 21,
};
}

// The columns of a section record.
namespace ColumnaSeccion {
enum : int { Estado = 1, Nombre = 2, Height = 4, ForcePageBreak = 6, KeepTogether = 7, Visible = 9, Columnas = 10 };
}

// An object's place and size in its section, in twips.
struct Geometria
{
    int alto = 0;
    int izquierda = 0;
    int arriba = 0;
    int ancho = 0;

    bool operator==(const Geometria &) const = default;
};

// Keeps an object inside a section `anchoSeccion` twips wide, 35 twips short
// of its right edge: a negative value becomes 0; an object reaching past the
// limit moves left until its right edge meets it, never past the section's
// left edge; only then, when it is still too wide (wider than the section
// less 35), it is narrowed to fit.
Geometria AjustarASeccion(Geometria geometria, int anchoSeccion);

// A print format as the designer holds it: the report record, the seven
// section records, and for each kind and section 50 object records (object
// number n is record n; the Función records only in sections 4 and 6), with
// the designer's object list and selection.
class DocumentoFormato
{
public:
    // A new format of the key: the start values, with the statement a new
    // format of that key starts with, and no objects.
    explicit DocumentoFormato(const QString &clave = QString());

    FilaFormato reporte;
    std::array<FilaFormato, kSeccionesFormato> secciones;

    // Object n (1 to 50) of the kind in the section; throws ErrorVeltrano for
    // a place the kind does not have.
    FilaFormato &objeto(TipoObjeto tipo, int seccion, int numero);
    const FilaFormato &objeto(TipoObjeto tipo, int seccion, int numero) const;

    // Calls `hacer` with the class and the number of every object in use in
    // the section: kind by kind in the order of ClasesObjeto(), each kind by
    // number. `hacer` may change the objects' texts.
    void paraCadaObjetoEnUso(int seccion, const std::function<void(const ClaseObjeto &, int)> &hacer) const;

    Geometria geometria(TipoObjeto tipo, int seccion, int numero) const;
    void fijarGeometria(TipoObjeto tipo, int seccion, int numero, const Geometria &geometria);

    // Adds an object of the kind to the section with a new object's values,
    // at the lowest number not in use, appends its entry to the object list
    // and selects it; answers its number, or 0 when the section holds 50 of
    // the kind already or the kind has no place there.
    int agregarObjeto(TipoObjeto tipo, int seccion);

    // The object list: "Reporte", "Sección 0" to "Sección 6", then one entry
    // per object added or read ("Sección 3 - Etiqueta12").
    QStringList Controles;

    // The selection: the active section (-1 for none), the kind word of the
    // chosen entry ("Reporte", "Sección" or an object kind) and the number of
    // the selected object of each kind in the active section (0 for none).
    int SeccionActiva = -1;
    QString TipoSeleccionado;
    std::array<int, kTiposObjeto> Actual{};

    bool operator==(const DocumentoFormato &) const = default;

    // The object list's entry of an object.
    static QString Entrada(TipoObjeto tipo, int seccion, int numero);
    // What a new object of the kind holds as object `numero`.
    static FilaFormato NuevoObjeto(TipoObjeto tipo, int numero);

private:
    std::array<std::array<QList<FilaFormato>, kSeccionesFormato>, kTiposObjeto> m_objetos;
};
