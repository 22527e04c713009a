#pragma once

#include "platform/db/basedatos.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

struct DestinoConexion;

// The Access column types, in which the schema files describe every column.
enum class TipoColumna { Entero, Largo, Doble, Moneda, Fecha, SiNo, Byte, Texto, Memo, Binario, Autonumerico };

struct ColumnaEsquema
{
    QString nombre;
    TipoColumna tipo = TipoColumna::Texto;
    int tamano = 0; // characters, for texts
    bool sinDefecto = false;

    int tipoAdo() const;
};

struct TablaEsquema
{
    QString nombre;
    QList<ColumnaEsquema> columnas;
    // The share of each page (percent) the server kind fills with new rows,
    // the rest kept for the new versions of rows rewritten in place; 0: the
    // server's default (every page full).
    int llenado = 0;

    const ColumnaEsquema *columna(const QString &nombre) const;
};

struct IndiceEsquema
{
    QString nombre;
    QString tabla;
    bool unico = false;
    QStringList columnas;
    // A partial index: only the rows whose column compares so with the
    // number ("saldo", "<>", "0": the documents still open). Empty: every row.
    QString condicionColumna;
    QString condicionOperador;
    QString condicionValor;
};

struct FilaEsquema
{
    QString tabla;
    QList<QPair<QString, QString>> valores;
};

// The properties that the integrity rules of the file kind give a column.
struct ReglaColumna
{
    bool requerido = false;
    bool longitudCero = true; // a text column accepts the empty text
    QString defecto;          // SQL expression; empty: no default
    QString validacion;       // SQL condition on the column; empty: none
};

// The tables, indexes and supplied rows of a company database, read from the
// schema files.
class Esquema
{
public:
    // Reads schema texts (one per file, in order); `origenes` name them in errors.
    static Esquema leer(const QStringList &textos, const QStringList &origenes = {});
    // The schema built into the program.
    static const Esquema &delPrograma();

    QList<TablaEsquema> tablas;
    QList<IndiceEsquema> indices;
    QList<FilaEsquema> filas;

    const TablaEsquema *tabla(const QString &nombre) const;

    // The statements that make every table and index on a database of that kind.
    QStringList sentencias(TipoBase tipo) const;
    // The statement that makes one index on a database of that kind.
    static QString sentenciaIndice(const IndiceEsquema &indice, TipoBase tipo);

    // Reads one more schema text: its rows and indexes may name the tables read so far.
    void agregar(const QString &texto, const QString &origen);

    // Makes the tables and indexes and stores the supplied rows, in one unit of work.
    void crearEn(const BaseDatos &base) const;
    // Adds to the tables of an existing company database the columns of the
    // schema they lack, as a database made by an earlier version lacks the
    // columns added since; in one unit of work. Tables the database lacks are
    // left alone. Answers the columns added, as "tabla.columna".
    QStringList agregarColumnasNuevasEn(const BaseDatos &base) const;
    // Makes the tables of the schema that an existing company database lacks,
    // as a database made by an earlier version lacks the tables added since,
    // with their indexes and supplied rows; in one unit of work. Answers the
    // tables made.
    QStringList agregarTablasNuevasEn(const BaseDatos &base) const;
    // Makes on an existing company database the indexes of the schema it
    // lacks, found by name, each in a unit of work of its own: a run cut
    // short keeps the indexes it made and the next one makes the rest. An
    // index of a table the database lacks is left for later. Answers the
    // indexes made. Then, on the server kind, each table gets the page fill
    // the schema asks for (the pages written from then on keep the room).
    QStringList crearIndicesNuevosEn(const BaseDatos &base) const;
    // Stores rows read in the schema form (the supplied rows, the demo company).
    void insertarFilas(const BaseDatos &base, const QList<FilaEsquema> &filas) const;
};

// The integrity rules of the file kind for one column, by table and column name.
ReglaColumna ReglasIntegridad(const QString &tabla, const ColumnaEsquema &columna);

// Makes a new, empty company database file (refuses to overwrite an existing file).
BaseDatos CrearBaseArchivo(const QString &ruta, const Esquema &esquema = Esquema::delPrograma());

// Makes a new company database on the server named by `destino` (its `base` is the
// new database's name), with the Spanish ICU locale and the case-insensitive text
// type. With a template name, copies that database instead of building the schema.
BaseDatos CrearBaseServidor(const DestinoConexion &destino, const Esquema &esquema = Esquema::delPrograma(),
                            const QString &plantilla = {});

// Drops a database on the server (used by tests and tools).
void BorrarBaseServidor(const DestinoConexion &destino);
