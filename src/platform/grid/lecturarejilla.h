#pragma once

#include "platform/db/basedatos.h"
#include "platform/report/filasreporte.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <deque>
#include <memory>
#include <utility>
#include <vector>

// The rows a bound grid has read, packed: each value is a one-byte tag and a
// short payload (numbers with up to four decimals as scaled integers, texts in
// UTF-8, dates as day and time numbers), so a list of a million rows of a
// document's lines fits in a few hundred megabytes instead of gigabytes of
// variants. A value comes back exactly as the database gave it.
class AlmacenFilas
{
public:
    explicit AlmacenFilas(int columnas = 0)
        : m_columnas(columnas)
    {}

    int columnas() const { return m_columnas; }
    int filas() const { return int(m_inicios.size()); }
    void agregar(const QVariantList &valores);
    // Whether the row holds exactly these values, packed as agregar packs them.
    bool igual(int fila, const QVariantList &valores) const;
    QVariant valor(int fila, int columna) const;
    // Whether the value is a number, without unpacking it.
    bool esNumero(int fila, int columna) const;
    qint64 bytes() const;

private:
    const char *celda(int fila, int columna) const;

    int m_columnas = 0;
    std::vector<std::unique_ptr<char[]>> m_bloques;
    std::vector<qint64> m_tamanos;       // size of each block
    qint64 m_usadoUltimo = 0;            // bytes used in the last block
    std::vector<const char *> m_inicios; // start of each row
    std::string m_borrador;
};

// The read behind a bound grid: the statement runs once, as a lazy read of the
// database layer (Lectura::Perezosa), and rows are taken from it as the grid
// asks for them, so the first screen of a huge list shows at once.
//
// On the server kind, and on the file kind in write-ahead log mode, it runs on
// a connection of its own: a lazy read keeps a server connection busy until
// its last row, and on the file a read left pending on the session's own
// connection would keep the session from saving once another workstation has
// saved (its read would no longer see the newest rows). On the server the
// rows stream one at a time and a read dropped before its last row is
// cancelled rather than drained.
//
// On the file kind with the rollback journal (a file on a network file
// system) a pending read holds the file's read lock, which keeps every other
// workstation from committing. There the rows come in pages, each its own
// short statement ("limit ? offset ?") run to its end on the session's
// connection, so no lock is held between pages. Rows that another workstation
// saves or deletes between two pages may shift the later pages.
//
// On the file kind, when the statement sorts every row before its first one
// (a final "order by") and the grid's first screen is asked for, that screen
// is read by the same statement limited to its rows, which SQLite sorts
// keeping only those; the whole statement runs when the rows after the first
// screen are asked for. Both run on the read's own connection and the
// limited one is left at its last row until the whole one has started, so
// both read within one read transaction, from the same rows. The whole
// read's first rows are compared with the screen's: where equal values in
// the order came otherwise, they take the whole read's places
// (primerasCambiadas).
//
// The number of rows is counted apart (contar), on the session's connection,
// without reading them; a read that reached its last row knows it already.
//
// A read may instead stand over rows already read (a report's print rows,
// read once for the grid and the print): no statement runs, the rows are
// all there and counted, fields chosen by name, and a sort orders them in
// memory (ordenada).
class LecturaRejilla
{
public:
    // Runs the statement with its values bound in order to the "?" marks;
    // throws ErrorVeltrano when the database refuses it. `primeras`: the rows
    // of the grid's first screen, which the first leer() asks for.
    LecturaRejilla(const BaseDatos &sesion, const QString &sql, const QVariantList &valores = {}, int primeras = 0);
    // Over rows already read: field i is the column named campos[i] of the
    // rows (every column, in order, when the list is empty); throws
    // ErrorVeltrano naming a field the rows lack.
    LecturaRejilla(std::shared_ptr<const FilasReporte> filas, const QStringList &campos = {});
    ~LecturaRejilla();

    LecturaRejilla(const LecturaRejilla &) = delete;
    LecturaRejilla &operator=(const LecturaRejilla &) = delete;

    const BaseDatos &sesion() const { return m_sesion; }
    const QString &sql() const { return m_sql; }
    const QVariantList &valores() const { return m_valores; }
    const QList<CampoBase> &campos() const { return m_campos; }

    // Whether it stands over rows already read.
    bool enMemoria() const { return m_memoria != nullptr; }
    const std::shared_ptr<const FilasReporte> &filasEnMemoria() const { return m_memoria; }

    // Reads up to `maximo` more rows; answers how many came.
    int leer(int maximo);
    bool completa() const
    {
        if (m_memoria)
            return m_entregadas >= m_memoria->filas();
        return m_porPaginas ? m_finPaginas && m_porEntregar.empty() : !m_consulta && !m_pantalla;
    }
    // Whether rows already read took other values since last asked (equal
    // values in the order read again in other places); answers once.
    bool primerasCambiadas() { return std::exchange(m_cambiadas, false); }
    // Stops reading: the rows read stay, no more come.
    void detener() { terminar(); }
    int filas() const { return m_memoria ? m_entregadas : m_filas.filas(); }
    QVariant valor(int fila, int campo) const;
    bool esNumero(int fila, int campo) const;
    qint64 bytes() const { return m_filas.bytes(); }

    // Over rows already read, the same rows and fields ordered by a field's
    // values (CompararValoresReporte; equal values in the order read), as a
    // bound grid's sort reads its statement again in that order.
    std::unique_ptr<LecturaRejilla> ordenada(int campo, bool descendente) const;

    // "select count(*) from (statement) as t" on the session's connection, run
    // the first time it is asked for; without the statement's final order,
    // which neither kind drops by itself and which would sort for nothing.
    qint64 contar();
    // Whether contar() answers without a statement: rows already read, or a
    // read that reached its last row.
    bool cuentaConocida() const { return m_memoria || m_contadas >= 0; }
    // The statement contar() runs, for a count run elsewhere.
    QString sentenciaCuenta() const;

private:
    // A copy of the fields over the same rows, none handed over yet.
    LecturaRejilla(const LecturaRejilla &otra, bool);
    void terminar();
    QVariantList filaActual(const Consulta &consulta) const;
    // The next page after the rows already fetched, into m_porEntregar.
    void leerPagina(int cuantas);
    // The whole statement after the first screen's, up to the rows after it.
    void leerTrasPantalla();
    // The next row of `consulta`; at its end, or when it fails, the read is
    // over (and `consulta` gone).
    bool avanzar(Consulta &consulta);

    BaseDatos m_sesion;
    BaseDatos m_lectura;
    QString m_sql;
    QVariantList m_valores;
    std::unique_ptr<Consulta> m_consulta;
    // The first screen's statement, left at its last row while it holds the
    // read; how many rows it may give.
    std::unique_ptr<Consulta> m_pantalla;
    int m_enPantalla = 0;
    bool m_cambiadas = false;
    QList<CampoBase> m_campos;
    AlmacenFilas m_filas;
    qint64 m_contadas = -1;
    bool m_porPaginas = false;
    bool m_finPaginas = false;
    qint64 m_pedidas = 0;                   // rows fetched by the pages so far
    std::deque<QVariantList> m_porEntregar; // fetched, not yet taken by leer
    // Over rows already read: the rows, the column of each field, the rows
    // in the order shown (empty: their own), how many were handed over.
    std::shared_ptr<const FilasReporte> m_memoria;
    QList<int> m_proyeccion;
    std::vector<int> m_orden;
    int m_entregadas = 0;
};
