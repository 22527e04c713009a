#pragma once

#include "platform/db/basedatos.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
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
// On the file kind the read runs on the session's connection: a pending read
// on a second connection would keep the session's own saves from committing.
//
// On the server kind it runs on a connection of its own, since a lazy read
// keeps its connection busy until its last row; there the rows stream one at a
// time and a read dropped before its last row is cancelled rather than drained.
//
// The number of rows is counted apart (contar), on the session's connection,
// without reading them.
class LecturaRejilla
{
public:
    // Runs the statement with its values bound in order to the "?" marks;
    // throws ErrorVeltrano when the database refuses it.
    LecturaRejilla(const BaseDatos &sesion, const QString &sql, const QVariantList &valores = {});
    ~LecturaRejilla();

    LecturaRejilla(const LecturaRejilla &) = delete;
    LecturaRejilla &operator=(const LecturaRejilla &) = delete;

    const BaseDatos &sesion() const { return m_sesion; }
    const QString &sql() const { return m_sql; }
    const QVariantList &valores() const { return m_valores; }
    const QList<CampoBase> &campos() const { return m_campos; }

    // Reads up to `maximo` more rows; answers how many came.
    int leer(int maximo);
    bool completa() const { return !m_consulta; }
    // Stops reading: the rows read stay, no more come.
    void detener() { terminar(); }
    int filas() const { return m_filas.filas(); }
    QVariant valor(int fila, int campo) const { return m_filas.valor(fila, campo); }
    bool esNumero(int fila, int campo) const { return m_filas.esNumero(fila, campo); }
    qint64 bytes() const { return m_filas.bytes(); }

    // "select count(*) from (statement) as t" on the session's connection, run
    // the first time it is asked for.
    qint64 contar();

private:
    void terminar();

    BaseDatos m_sesion;
    BaseDatos m_lectura;
    QString m_sql;
    QVariantList m_valores;
    std::unique_ptr<Consulta> m_consulta;
    QList<CampoBase> m_campos;
    AlmacenFilas m_filas;
    qint64 m_contadas = -1;
};
