/*
 * Reads a document's header rows and detail rows with the format's two statements and nests the
 * second under the first. LeerRegistrosDocumento has two paths, since the server kind and the file
 * kind hold a snapshot in different ways; both run their statements inside correrSentencia, which
 * names the failing one, and hand their rows to relacionarRegistro. The rows are copied into
 * FilasLeidas first, so the nesting needs no open statement.
 */
#include "registrosdocumento.h"

#include "platform/error.h"

#include <memory>
#include <vector>

namespace {

// A statement's result held in memory; the values of a row stand in the order of columnas.
struct FilasLeidas
{
    QStringList columnas;
    std::vector<QVariantList> filas;
};

// Call it after the statement has run and before its first row is taken, so that the column names
// are there even when no row comes.
void tomarColumnasLeidas(Consulta &c, FilasLeidas &l)
{
    for (int i = 0; i < c.columnas(); ++i)
        l.columnas << c.campo(i).nombre;
}

FilasLeidas leerTodasLasFilas(Consulta &c)
{
    FilasLeidas l;
    tomarColumnasLeidas(c, l);
    while (c.siguiente())
        l.filas.push_back(c.filaActual(int(l.columnas.size())));
    return l;
}

// Every row of a wrapped statement for the document's key.
FilasLeidas leerDelDocumento(const BaseDatos &lectura, const QString &sql, const QString &clave)
{
    Consulta c(lectura, sql);
    c << clave;
    c.ejecutar();
    return leerTodasLasFilas(c);
}

// Throws a new error with a readable text but keeps the number, engine text and statement of the
// first, so a caller can still tell failures apart by them.
[[noreturn]] void fallarSentencia(const FormatoActual &f, const QString &cual, const QString &sentencia,
                                  const ErrorVeltrano &error)
{
    ErrorVeltrano e(QStringLiteral("La base de datos no acepta la sentencia de %1 del formato %2:\r\r%3\r\r%4")
                        .arg(cual, f.Clave, sentencia, error.descripcion()),
                    error.numero());
    e.fijarTextoMotor(error.textoMotor());
    e.fijarSentencia(error.sentencia());
    throw e;
}

// Runs one of the two statements, naming it when the database refuses it.
template<typename F>
auto correrSentencia(const FormatoActual &f, bool grupo, F &&leer)
{
    try {
        return leer();
    } catch (const ErrorVeltrano &error) {
        // The message shows the format's own Grupo or Detalles, while the statement that ran is
        // GrupoDocumento or DetallesDocumento.
        fallarSentencia(f, grupo ? QStringLiteral("grupo") : QStringLiteral("detalles"), grupo ? f.Grupo : f.Detalles,
                        error);
    }
}

// Compares every header row with every detail row, keeping the details in the order read: headers
// A and B with details B1, A1, A2 give A the rows A1, A2 and B the row B1. A header without
// details gets an empty child.
FilasReporte relacionarRegistro(FilasLeidas encabezado, const FilasLeidas &detalles)
{
    FilasReporte filas(encabezado.columnas);
    std::vector<FilasReporte> hijos;
    const int clavePadre = int(encabezado.columnas.indexOf(QStringLiteral("no_")));
    const int claveHijo = int(detalles.columnas.indexOf(QStringLiteral("no_")));
    for (QVariantList &padre : encabezado.filas) {
        FilasReporte h(detalles.columnas);
        for (const QVariantList &d : detalles.filas) {
            // When either result lacks the column no_ there is nothing to match by, and each
            // header row takes all the details; both statements were already bound to the one key.
            // The test on the indexes must come first, as at() needs a valid one.
            if (clavePadre < 0 || claveHijo < 0 || d.at(claveHijo) == padre.at(clavePadre))
                h.agregar(d);
        }
        // Children and header rows are added in step, so child i belongs to row i. The header row
        // is moved away last, after its key has been compared.
        hijos.push_back(std::move(h));
        filas.agregar(std::move(padre));
    }
    filas.fijarCapitulo(QStringLiteral("registro"), std::move(hijos));
    return filas;
}

} // namespace

FilasReporte LeerRegistrosDocumento(const BaseDatos &lectura, const FormatoActual &f, const QString &clave,
                                    const std::function<void()> &entreLecturas)
{
    if (lectura.esServidor()) {
        // One repeatable-read transaction holds the two reads.
        UnidadDeTrabajo t(lectura);
        // Set before the first read of the transaction, so that the header and the lines come from
        // the same snapshot.
        lectura.ejecutar(QStringLiteral("set transaction isolation level repeatable read, read only"));
        FilasLeidas encabezado = correrSentencia(f, true,
                                                 [&] { return leerDelDocumento(lectura, f.GrupoDocumento, clave); });
        if (entreLecturas)
            entreLecturas();
        const FilasLeidas detalles = correrSentencia(
            f, false, [&] { return leerDelDocumento(lectura, f.DetallesDocumento, clave); });
        t.confirmar();
        return relacionarRegistro(std::move(encabezado), detalles);
    }
    // The file kind keeps one read snapshot for as long as a statement of the
    // connection is under way: the header's stays open at its first row while
    // the lines are read.
    std::unique_ptr<Consulta> c;
    FilasLeidas encabezado;
    // Runs the header statement as far as its first row, leaving it open in c; an error while
    // preparing, running or stepping is reported as the group's.
    const bool hay = correrSentencia(f, true, [&] {
        c = std::make_unique<Consulta>(lectura, f.GrupoDocumento, Lectura::Perezosa);
        *c << clave;
        c->ejecutar();
        tomarColumnasLeidas(*c, encabezado);
        return c->siguiente();
    });
    // Without a header row the detail statement and entreLecturas are skipped, and the result has
    // the header's columns but no chapter.
    if (!hay)
        return FilasReporte(encabezado.columnas);
    encabezado.filas.push_back(c->filaActual(int(encabezado.columnas.size())));
    if (entreLecturas)
        entreLecturas();
    const FilasLeidas detalles = correrSentencia(f, false,
                                                 [&] { return leerDelDocumento(lectura, f.DetallesDocumento, clave); });
    // The other header rows are taken after the lines, because stepping to the end earlier would
    // finish the statement that holds the snapshot.
    correrSentencia(f, true, [&] {
        while (c->siguiente())
            encabezado.filas.push_back(c->filaActual(int(encabezado.columnas.size())));
        return true;
    });
    // Closes the header statement, and with it the snapshot, once both results are in memory.
    c.reset();
    return relacionarRegistro(std::move(encabezado), detalles);
}
