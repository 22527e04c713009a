#pragma once

#include "platform/db/comandojerarquico.h"
#include "printing/facturas/formatos/disenosfijos.h"

#include <QList>
#include <QString>

// Pieces shared by the purchasing and stock documents' print-outs: their
// commands and the rows their layouts have in common.

// A name with its catalog number after it, as the print-outs show a
// supplier or a customer: "ACEROS DEL NORTE ( 12 ) ". `alias` is the
// catalog's alias in the statement.
QString NombreConNumero(const QString &alias);

// The lines of `tabla` whose `clave` is bound, in the order they were
// entered, each with its product's brand, product line and location
// (`marca`, `linea`, `ubicacion`).
QString LineasConProducto(const QString &tabla, const QString &clave);

// One document as a hierarchical command: `encabezado` its header row
// (chapter "n1"), `lineas` its lines (chapter "n2"), both statements written
// with one "?" for the document's key, which each takes bound; the two are
// related on the key column `relacion`, which both return. The statements
// are the same on both kinds of database.
ComandoJerarquico ComandoDocumentoImpreso(const QString &encabezado, const QString &lineas, const QString &clave,
                                          const QString &relacion);

// The layouts' header band and its three rounded frames: the band `alto`
// twips high, the title frame (Forma2) on the right and the party's frame
// (Forma5) on the left, both `altoMarcos` high, and the strip `tira` behind
// the column headings across the page, its top at `arribaTira`.
QList<FilaDiseno> MarcosDocumento(int alto, int altoMarcos, int arribaTira, const char *tira = "Forma4");

// The totals band `alto` twips high, kept together, with the rule across
// its top.
QList<FilaDiseno> PieDocumento(int alto);

// One control of a label and its field (or of a column's heading and
// field): its name (null: none), its caption (a field's: its column), left,
// width and options.
struct ParteDato
{
    const char *nombre;
    const char *muestra;
    int izquierda;
    int ancho;
    const char *otros = "";
};

// A label and its field on one line of a band, both at `arriba`; the field
// `altoCampo` twips high, the label as high as it up to 240 (a label beside
// a taller field keeps to its first line).
struct DatoDocumento
{
    int arriba;
    ParteDato etiqueta;
    ParteDato campo;
    int altoCampo = 240;
};

// The rows of those labels and fields, each label before its field, in the
// order given.
QList<FilaDiseno> FilasDatos(const char *seccion, const QList<DatoDocumento> &datos);

// A line of the title frame, `fila` lines under the folio's: the label at
// its left, the field after it, `anchoCampo` wide.
constexpr DatoDocumento EnTitulo(int fila, const char *etiqueta, const char *texto, const char *campo,
                                 const char *muestra, const char *otros = "", int anchoCampo = 1425)
{
    return {615 + 270 * fila, {etiqueta, texto, 7860, 1350}, {campo, muestra, 9240, anchoCampo, otros}};
}

// The folio, the title frame's first line: `a10` in bold.
constexpr DatoDocumento FolioEnTitulo(const char *texto, const char *muestra, const char *etiqueta = "e10")
{
    return EnTitulo(0, etiqueta, texto, "a10", muestra, "Arial 8.25 negrita", 855);
}

// A line of the totals frame, `fila` lines under the one at `arriba`: the
// caption right-aligned, the amount after it.
constexpr DatoDocumento EnTotales(int arriba, int fila, const char *etiqueta, const char *texto, const char *campo,
                                  const char *muestra, const char *otros = "der;fmt=#,##0.00")
{
    return {arriba + 285 * fila, {etiqueta, texto, 8130, 1245, "der"}, {campo, muestra, 9420, 1230, otros}, 210};
}

// The observations in the party's frame: the label and, after it, the
// growing field `altoCampo` high.
constexpr DatoDocumento ObservacionesDocumento(int arriba, int izquierda, int izquierdaCampo, int anchoCampo,
                                               int altoCampo = 525)
{
    return {arriba,
            {"Etiqueta16", "Observaciones:", izquierda, 1230},
            {"Texto28", "Obs", izquierdaCampo, anchoCampo, "crece"},
            altoCampo};
}

// One column of the lines: its heading (none when it has no name) and its
// field in the detail band, whose options name the chapter. Both are 210
// twips high.
struct ColumnaDocumento
{
    ParteDato encabezado;
    ParteDato campo;
};

// The columns most of these documents' lines have, each at its place in
// the layout: the quantity, the code, the description (its heading shorter
// than its field) and an amount (a price, a cost, a total) by its names,
// caption and column (the caption's unless given).
constexpr ColumnaDocumento ColumnaCantidad(int izquierda, int ancho, const char *etiqueta = "Etiqueta2")
{
    return {{etiqueta, "Cantidad", izquierda, ancho, "der"},
            {"Texto39", "Cantidad", izquierda, ancho, "der;crece;fmt=#,##0.00;cap=n2"}};
}
constexpr ColumnaDocumento ColumnaCodigo(int izquierda, int ancho, const char *etiqueta = "Etiqueta1")
{
    return {{etiqueta, "Código", izquierda, ancho}, {"Texto38", "Codigo", izquierda, ancho, "crece;cap=n2"}};
}
constexpr ColumnaDocumento ColumnaDescripcion(int izquierda, int ancho, int anchoCampo,
                                              const char *etiqueta = "Etiqueta6")
{
    return {{etiqueta, "Descripción", izquierda, ancho},
            {"Texto40", "Descripcion", izquierda, anchoCampo, "crece;cap=n2"}};
}
constexpr ColumnaDocumento ColumnaImporte(int izquierda, int ancho, const char *etiqueta, const char *texto,
                                          const char *campo, const char *muestra = nullptr)
{
    return {{etiqueta, texto, izquierda, ancho, "der"},
            {campo, muestra ? muestra : texto, izquierda, ancho, "der;fmt=#,##0.00;cap=n2"}};
}

// The headings at `arriba` in the header band, then the detail band
// `altoDetalle` high with the fields at its top, each in the order given.
QList<FilaDiseno> ColumnasDocumento(int arriba, int altoDetalle, const QList<ColumnaDocumento> &columnas);

// The date row of the title frame ("Fecha:" and the document's `Fecha` as
// "dd mmm yyyy"), the same in these documents' layouts ...
const QList<FilaDiseno> &FilasFechaDocumento();
// ... and with the status row under it.
const QList<FilaDiseno> &FilasFechaYStatusDocumento();
