#pragma once

#include "documentoformato.h"

#include "platform/db/basedatos.h"

#include <QStringList>

// A stored format as the designer opens it, and what of it was refused.
struct LecturaFormato
{
    DocumentoFormato documento;
    // One Spanish message per refusal ("Sección 2 - Etiqueta3: Alignment
    // «9 - X» no es un valor válido"); what each names was left out and the
    // rest was read.
    QStringList rechazos;
    // The stored format was refused whole: the document is a new format of
    // the key's kind, and rechazos holds why.
    bool rechazadoEntero = false;
    // The key had its `reporte` row (the report's width and margins come
    // from it), and which sections had their row (their heights come from
    // it): the designer keeps its own start places for the others.
    bool conReporte = false;
    std::array<bool, kSeccionesFormato> seccionesLeidas{};
    // Those of rechazos that name a design object: each such row was left
    // out of the document whole.
    QStringList rechazosObjetos;
};

// Reads the format of `clave` into a new document of that key: the report
// row with this workstation's printer row (the defaults "Default", "Si", "No"
// without one), the section rows and the object rows by section, kind and
// number, each object kept inside its section (AjustarASeccion). The key, not
// the stored kind and series, decides those. A key without a `reporte` row
// keeps the start values. A stored font keeps its name, in the letter case of
// the installed family of that name among `fuentes` when there is one. The
// rows are read as one save left them (the same lock as the saves' on the
// server kind); nothing is written. Throws ErrorVeltrano when the database
// fails.
LecturaFormato LeerFormato(const BaseDatos &bd, const QString &clave, const QString &equipo,
                           const QStringList &fuentes);

// Whether the reader took the stored object row of that section and name
// into the document: false for a row it left out (its message is among
// rechazosObjetos). A second row of the same object is told apart by the
// caller, who keeps the first.
bool ObjetoLeido(const LecturaFormato &lectura, const QVariant &seccion, const QString &control);

// The installed font to use for a stored font name: the first of `fuentes`
// whose name equals it without regard to letter case, as the system spells
// it; the stored name itself when none does.
QString FuenteInstalada(const QStringList &fuentes, const QString &nombre);
