#pragma once

#include "basedatos.h"

#include <QString>
#include <QVariant>

class ErrorVeltrano;
struct pg_conn;
struct pg_result;

// A read on the server kind whose rows stream one at a time, so the first rows
// of a huge result come at once.
//
// The statement goes to the server with its values as parameters of the call,
// never written into its text, and unprepared: a statement prepared by name is
// run to its end and stored by the server before its first row leaves. A call
// of this kind also refuses a second statement in the text.
//
// A read dropped before its last row is cancelled on the server rather than
// drained (closing a list of a million rows would otherwise read all of it),
// except inside a unit of work, where a cancel would spoil the transaction.
//
// Until its last row has been read (or the read is dropped) the connection runs
// nothing else: a long read belongs on a connection of its own
// (BaseDatos::otraConexion).
//
// Through a cursor (porCursor, for a select on a connection the reader holds
// to itself, outside any unit of work) the statement is declared as a cursor
// in a read transaction of its own and its rows are fetched in growing
// batches. The server then plans for the first rows, not for the whole
// result (a join starts at once instead of building a hash of one of its
// tables first), and runs the statement once, as the streamed read does. A
// read dropped early ends its transaction; nothing is left to cancel. Inside
// a unit of work the read streams as above. A select whose final order sorts
// by an aggregate (OrdenPorAgregado) streams instead, in a read transaction
// of its own under the same settings: its first row needs every row grouped
// whatever the plan, and the server runs a statement in parallel only when it
// is not read through a cursor.
class LecturaServidor
{
public:
    // Sends the statement (the server's text, with "?" marks) and waits for its
    // first row or its end; throws ErrorVeltrano, with the statement in it, when
    // the server refuses it. The values are those Consulta has converted.
    LecturaServidor(const BaseDatos &base, const QString &sentencia, const QVariantList &valores,
                    bool porCursor = false);
    // A complete read of the statement the connection holds compiled as
    // `preparada` (Preparar): run with its values through the protocol's own
    // parameters, its whole result at hand, so that the connection is free
    // again at once.
    LecturaServidor(const BaseDatos &base, const QString &sentencia, const QByteArray &preparada,
                    const QVariantList &valores);
    // Compiles `sentencia` (the server's text, with "?" marks) on the
    // connection under the name `preparada`; throws ErrorVeltrano, with the
    // statement in it, when the server refuses it.
    static void Preparar(const BaseDatos &base, const QString &sentencia, const QByteArray &preparada);
    ~LecturaServidor();

    LecturaServidor(const LecturaServidor &) = delete;
    LecturaServidor &operator=(const LecturaServidor &) = delete;

    // Moves to the next row; false after the last one. Throws ErrorVeltrano
    // when the server fails while it sends the rows.
    bool siguiente();
    // No row is left to give.
    bool terminada() const;

    int columnas() const;
    QString nombre(int columna) const;
    // The value as the SQL driver gives it for a read of the whole result, so a
    // lazy read answers what a complete one would. With `fechaEnTexto` a date
    // and time without time zone (the type of the program's dates) comes as its
    // text, for a reader that converts many of them its own cheaper way.
    QVariant valor(int columna, bool fechaEnTexto = false) const;
    // What describes the columns: the current result (a row, or the end), or
    // for a statement a user wrote the description of its own columns.
    const pg_result *resultado() const { return m_descripcion ? m_descripcion : m_actual; }
    int filasAfectadas() const;

private:
    bool siguienteFila();
    // Nothing sent: only to report a refusal of the statement.
    LecturaServidor(const BaseDatos &base, const QString &sentencia);
    void terminar(bool cancelar);
    // The read's own transaction, which only reads, under the settings of a
    // read by cursor; closing it, rolled back or committed.
    void abrirTransaccion();
    void cerrarTransaccion(bool deshacer);
    void abrirCursor(const QByteArray &texto, const QVariantList &valores);
    // The next batch of the cursor into m_actual; false when it brought no row.
    bool traerLote();
    // Runs a statement of the cursor's own (no values) and answers its result,
    // or throws after ending the read.
    pg_result *ejecutarPropia(const QByteArray &texto);
    ErrorVeltrano error(const pg_result *resultado) const;
    // The result of a command of the read, cleared; when it failed, its
    // error is thrown once `deshacer` (called with true) has undone what the
    // read had begun.
    void exigirOrden(pg_result *resultado, void (LecturaServidor::*deshacer)(bool));

    BaseDatos m_base;
    QString m_sentencia;
    pg_conn *m_conexion = nullptr;
    pg_result *m_actual = nullptr;
    // A statement run on a read-only connection, wrapped by
    // SentenciaAcotada: its own columns' description, and whether its rows
    // carry the mark of a value or rows too long.
    pg_result *m_descripcion = nullptr;
    bool m_acotada = false;
    bool m_activa = false;    // rows may still come
    bool m_pendiente = false; // the current result is a row siguiente() has not given yet
    bool m_enFila = false;    // positioned on a row
    bool m_entera = false;    // the whole result is at hand (a compiled statement's run)
    int m_fila = 0;           // the row within m_actual
    // Through a cursor: its name and the size of the next batch. Whether the
    // read's own transaction is open (a read by cursor, or one that streams
    // instead).
    QByteArray m_cursor;
    int m_lote = 0;
    qint64 m_usadoMs = 0; // the batches' time together
    bool m_enTransaccion = false;
};
