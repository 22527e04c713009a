#pragma once

#include "basedatos.h"

#include <QString>
#include <QStringList>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

// A statement on the file kind run straight through SQLite's own calls, row by
// row: the SQL driver converts every column of a row as it steps to it and
// builds the result's description anew on each ask, which costs more than
// SQLite's own work for the short statements of a save and the numbers a
// recomputation reads.
//
// It answers what the SQL driver does: the same value types (a whole number
// as a 64-bit integer, a real as a double, text as text, a blob as bytes),
// the same Null rules for the values bound, one statement per text, and its
// failures as the driver's errors, so the database layer reports them alike.
//
// The compiled statement is let go as soon as its last row has been given:
// reset, so it holds no lock, and kept by the connection for the next run of
// the same text (a save runs the same short statements at every document, and
// compiling one costs about what running it does). The connection finalizes
// what it keeps before it closes (the SQL driver closes a connection only
// when no statement of it is left, and an idle connection may be closed at
// any moment: BaseDatos::soltarInactivas). Its columns stay described.
// The connection's kept statement for `texto` on `conexion`, taken out of the
// keeping while it runs; null when none is kept.
sqlite3_stmt *TomarSentenciaArchivo(const BaseDatos &base, sqlite3 *conexion, const QString &texto);
// Whether the connection keeps a statement for `texto` compiled on `conexion`.
bool SentenciaArchivoGuardada(const BaseDatos &base, sqlite3 *conexion, const QString &texto);
// Resets a statement and keeps it for its text, or finalizes it when the
// connection keeps one for the text already; when it keeps enough, the one
// kept least recently is finalized to make room.
void GuardarSentenciaArchivo(const BaseDatos &base, const QString &texto, sqlite3_stmt *st);

class LecturaArchivo
{
public:
    // Compiles the statement (or finds it kept by the connection); throws
    // ErrorVeltrano, with the statement in it, when SQLite refuses it or when
    // a second statement follows the first. It is taken from the connection
    // when it runs.
    LecturaArchivo(const BaseDatos &base, const QString &sentencia);
    ~LecturaArchivo();

    LecturaArchivo(const LecturaArchivo &) = delete;
    LecturaArchivo &operator=(const LecturaArchivo &) = delete;

    // Binds the values (as Consulta has converted them) and runs up to the
    // first row or the end; throws ErrorVeltrano when SQLite fails. A
    // statement may run again with new values.
    void ejecutar(const QVariantList &valores);
    // Moves to the next row; false after the last one. Throws ErrorVeltrano
    // when SQLite fails while it gives the rows.
    bool siguiente();

    int columnas() const;
    QString nombre(int columna) const;
    // The declared type of a table's column, empty for an expression.
    QString tipoDeclarado(int columna) const;
    // The type of the first row's value (none without rows): how the driver
    // judges an expression's column.
    int tipoDeValor(int columna) const;
    QVariant valor(int columna) const;
    // The bytes of the current row's values (a number counts 8).
    qint64 bytesFila() const;
    int filasAfectadas() const { return m_cambios; }

private:
    void compilar();
    void apartarFila();
    void describir() const;
    void liberar(bool guardar = true);
    [[noreturn]] void fallar(int codigo, const char *que);

    BaseDatos m_base;
    QString m_sentencia;
    sqlite3 *m_bd = nullptr;
    sqlite3_stmt *m_st = nullptr;
    bool m_vacia = false; // blank text: nothing to run
    mutable bool m_descrita = false;
    mutable QStringList m_nombres;
    mutable QStringList m_declarados;
    QList<int> m_tiposPrimera; // the value types of the first row, when there is one
    bool m_pendiente = false;  // a row stepped to that siguiente() has not given yet
    bool m_enFila = false;
    bool m_fin = true;
    int m_cambios = 0;
};
