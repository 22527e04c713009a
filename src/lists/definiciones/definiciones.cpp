#include "definiciones.h"

#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "platform/db/basedatos.h"
#include "platform/db/lecturausuario.h"
#include "platform/error.h"
#include "platform/redondeo.h"
#include "platform/ui/interfazusuario.h"

#include <QRegularExpression>
#include <QStringList>

#include <exception>
#include <limits>

namespace {

const QChar kFinLinea(13);
const QChar kSeparador(QLatin1Char('|'));
constexpr int kItemsPorLinea = 8;

// The row of a list and user is always selected by both, as bound values.
const QString kColumnasDefinicion = QStringLiteral(
    "sentencia, cadena, busqueda, permisos, seguridad, ordenar, extender, renglon, altura, posicion");
const QString kFilaDefinicion = QStringLiteral(" from tablas where tabla = ? and usuario = ?");

// Blanks only: the character 13 that ends a column text's last line stays.
QString textoDefinicion(const QVariant &valor)
{
    return QuitarBlancos(TextoDeValor(valor));
}

// A 16-bit whole number as a stored number column reads: "0" before its text,
// so that Null or an empty value is 0 and a sign or any other character fails.
int enteroDefinicion(const QVariant &valor)
{
    const QString original = TextoDeValor(valor);
    bool ok = false;
    const QString texto = QStringLiteral("0") + QuitarBlancos(original);
    const double numero = texto.toDouble(&ok);
    if (!ok)
        throw ErrorVeltrano(QStringLiteral("No coinciden los tipos: ") + original, 13);
    const double entero = Round(numero, 0);
    if (entero > std::numeric_limits<qint16>::max())
        throw ErrorVeltrano(QStringLiteral("Desbordamiento: ") + original, 6);
    return int(entero);
}

// The definition in the columns' order of kColumnasDefinicion, from column
// `primera` on. A number that cannot be read is taken as 0, its failure (the
// first one) kept in `error`.
DefinicionLista definicionDeFila(const Consulta &c, int primera, std::exception_ptr &error)
{
    DefinicionLista d;
    d.Sentencia = textoDefinicion(c.valor(primera));
    d.Cadena = textoDefinicion(c.valor(primera + 1));
    d.Busqueda = textoDefinicion(c.valor(primera + 2));
    d.Permisos = textoDefinicion(c.valor(primera + 3));
    d.Seguridad = textoDefinicion(c.valor(primera + 4));
    d.Ordenar = textoDefinicion(c.valor(primera + 5));
    const auto numero = [&](int columna) {
        try {
            return enteroDefinicion(c.valor(columna));
        } catch (const ErrorVeltrano &) {
            if (!error)
                error = std::current_exception();
            return 0;
        }
    };
    d.Extender = numero(primera + 6);
    d.Renglon = numero(primera + 7);
    d.Altura = numero(primera + 8);
    d.Posicion = numero(primera + 9);
    return d;
}

bool esUsuarioPredeterminado(const QString &usuario)
{
    return usuario.compare(kUsuarioPredeterminado, Qt::CaseInsensitive) == 0;
}

// One row of `tablas` as read: absent, or its definition with, when one of
// its numbers could not be read (no whole number from 0 to 32767), that
// failure; valor() throws it, opcional() gives the row with the number as 0
// and the failure in Aviso.
struct FilaDefinicion
{
    bool existe = false;
    DefinicionLista d;
    std::exception_ptr error;

    const DefinicionLista &valor() const
    {
        if (error)
            std::rethrow_exception(error);
        return d;
    }
    std::optional<DefinicionLista> opcional(const QString &tabla) const
    {
        if (!existe)
            return std::nullopt;
        DefinicionLista r = d;
        if (error) {
            try {
                std::rethrow_exception(error);
            } catch (const ErrorVeltrano &e) {
                r.Aviso = TextoDefinicionIlegible(tabla, e.descripcion());
            }
        }
        return r;
    }
};

// The default row and the user's row of a list, read at once. For the default
// user both are the same row.
struct FilasDefinicion
{
    FilaDefinicion predeterminada;
    FilaDefinicion propia;
};

FilasDefinicion leerFilasDefinicion(const BaseDatos &bd, const QString &tabla, const QString &usuario)
{
    // Read straight through: a list's first screen waits for these rows.
    Consulta c(bd,
               QStringLiteral("select usuario, ") + kColumnasDefinicion
                   + QStringLiteral(" from tablas where tabla = ? and usuario in (?, ?)"),
               Lectura::Perezosa);
    c << tabla << kUsuarioPredeterminado << usuario;
    c.ejecutar();
    FilasDefinicion filas;
    const bool mismoUsuario = esUsuarioPredeterminado(usuario);
    while (c.siguiente()) {
        FilaDefinicion fila;
        fila.existe = true;
        fila.d = definicionDeFila(c, 1, fila.error);
        if (esUsuarioPredeterminado(c.valor(0).toString())) {
            filas.predeterminada = fila;
            if (mismoUsuario)
                filas.propia = fila;
        } else {
            filas.propia = fila;
        }
    }
    return filas;
}

void insertarDefinicion(const BaseDatos &bd, const QString &tabla, const QString &usuario, const DefinicionLista &d)
{
    UnidadDeTrabajo t(bd);
    Registro r(bd, QStringLiteral("tablas"));
    r.fijar(QStringLiteral("tabla"), tabla);
    r.fijar(QStringLiteral("usuario"), usuario);
    r.fijar(QStringLiteral("sentencia"), d.Sentencia);
    r.fijar(QStringLiteral("cadena"), d.Cadena);
    r.fijar(QStringLiteral("busqueda"), d.Busqueda);
    r.fijar(QStringLiteral("permisos"), d.Permisos);
    r.fijar(QStringLiteral("seguridad"), d.Seguridad);
    r.fijar(QStringLiteral("ordenar"), d.Ordenar);
    r.fijar(QStringLiteral("extender"), d.Extender);
    r.fijar(QStringLiteral("renglon"), d.Renglon);
    r.fijar(QStringLiteral("altura"), d.Altura);
    r.fijar(QStringLiteral("posicion"), d.Posicion);
    r.insertar();
    t.confirmar();
}

// The default definition of a list whose caption names a table.
DefinicionLista definicionDeTabla(const BaseDatos &bd, const QString &tabla)
{
    DefinicionLista d;
    if (tabla.contains(QLatin1Char(' ')))
        d.Sentencia = QStringLiteral("select * from [") + tabla + QStringLiteral("]");
    else
        d.Sentencia = QStringLiteral("select * from ") + tabla.toLower();
    d.Cadena = CadenaPredeterminada(bd, d.Sentencia);
    return d;
}

QString lineaPredeterminada(const CampoBase &campo)
{
    const FormatoColumna f = FormatoPredeterminado(campo.tipo, campo.tamano);
    return campo.nombre + kSeparador + QString::number(campo.tipo) + kSeparador + QString::number(f.AlineacionTitulo)
           + kSeparador + QString::number(f.Alineacion) + kSeparador + QString::number(f.Ancho) + kSeparador + f.Formato
           + kSeparador + kSeparador + kFinLinea;
}

// The first item of every complete line of a column text.
QStringList nombresDeCadena(const QString &cadena)
{
    QStringList nombres;
    qsizetype inicio = 0;
    for (qsizetype fin = cadena.indexOf(kFinLinea); fin >= 0; fin = cadena.indexOf(kFinLinea, inicio)) {
        const QString linea = cadena.mid(inicio, fin - inicio);
        nombres << linea.left(linea.indexOf(kSeparador));
        inicio = fin + 1;
    }
    return nombres;
}

// Whether the row's query still gives the fields its column text names, in
// order and with the same letter case. A failing query throws.
bool definicionCuadra(const BaseDatos &bd, const DefinicionLista &d)
{
    // Run as its user wrote it, for one row at most, where it can only read.
    // On the server a streamed read is one round trip where a prepared one
    // takes three (prepare, run, release); its one row is read to the end,
    // so nothing is left to cancel.
    const UsoDeLectura lectura(bd);
    Consulta c(lectura.bd(), QStringLiteral("select * from (") + d.Sentencia + QStringLiteral(") as t limit 1"),
               lectura.bd().esServidor() ? Lectura::Perezosa : Lectura::Completa);
    c.ejecutar();
    QStringList campos;
    for (int i = 0; i < c.columnas(); ++i)
        campos << c.campo(i).nombre;
    while (c.siguiente()) {
    }
    return CadenaNombraCampos(d.Cadena, campos);
}

// The user's row (`propia`, as read) laid over the default row's values.
DefinicionLista definicionUsuario(const BaseDatos &bd, const QString &tabla, const QString &usuario, bool quitarFiltro,
                                  const DefinicionLista &predeterminada, const std::optional<DefinicionLista> &propia,
                                  DefinicionRecordada *recordada)
{
    if (!propia) {
        DefinicionLista d = predeterminada;
        const bool desechada = recordada && recordada->pendiente && recordada->Tabla == tabla
                               && recordada->Usuario == usuario;
        if (desechada) {
            if (!recordada->Permisos.isEmpty())
                d.Permisos = recordada->Permisos;
            if (!recordada->Seguridad.isEmpty())
                d.Seguridad = recordada->Seguridad;
        }
        insertarDefinicion(bd, tabla, usuario, d);
        if (desechada)
            *recordada = DefinicionRecordada{};
        return d;
    }
    DefinicionLista d = *propia;
    if (!quitarFiltro)
        return d;
    // The filter reset keeps the user's widths, alignments, formats and hidden
    // columns, and runs the query unfiltered from the first column.
    d.Cadena = QuitarFiltrosCadena(d.Cadena);
    d.Busqueda = d.Sentencia;
    d.Posicion = 1;
    UnidadDeTrabajo t(bd);
    bd.ejecutar(
        QStringLiteral("update tablas set cadena = ?, busqueda = ?, posicion = ? where tabla = ? and usuario = ?"),
        {d.Cadena, d.Busqueda, d.Posicion, tabla, usuario});
    t.confirmar();
    return d;
}

// LeerDefinicion from the rows as read.
std::optional<DefinicionLista> definicionDeFilas(const BaseDatos &bd, const QString &tabla, const QString &usuario,
                                                 bool quitarFiltro, const FilasDefinicion &filas,
                                                 DefinicionRecordada *recordada)
{
    std::optional<DefinicionLista> predeterminada = filas.predeterminada.opcional(tabla);
    if (!predeterminada) {
        if (!bd.existeTabla(tabla))
            return std::nullopt;
        predeterminada = definicionDeTabla(bd, tabla);
        insertarDefinicion(bd, tabla, kUsuarioPredeterminado, *predeterminada);
    }
    // For the default user his row is the default row, as it now stands.
    const std::optional<DefinicionLista> propia = esUsuarioPredeterminado(usuario) ? predeterminada
                                                                                   : filas.propia.opcional(tabla);
    return definicionUsuario(bd, tabla, usuario, quitarFiltro, *predeterminada, propia, recordada);
}

// Whether the row as read holds a value the reader refuses (a number out of
// its range): a row that really no longer fits.
bool filaIlegible(const FilaDefinicion &f)
{
    return f.existe && f.error;
}

// ValidarDefinicionUsuario on the user's row as read; a discarded row is
// gone from `filas` too.
bool validarFila(const BaseDatos &bd, const QString &tabla, const QString &usuario, FilasDefinicion &filas,
                 DefinicionRecordada &recordada)
{
    bool cuadra = false;
    try {
        const FilaDefinicion &f = filas.propia;
        cuadra = f.existe && !f.valor().Sentencia.isEmpty() && !f.valor().Cadena.isEmpty()
                 && definicionCuadra(bd, f.valor());
    } catch (const ErrorVeltrano &e) {
        // A query that no longer runs, or a row that cannot be read, makes
        // the row stale like a mismatch does; a passing failure (a busy or
        // lost database) says nothing of it, and the user keeps his layout.
        if (filas.propia.existe && !DefinicionNoEncaja(e, bd) && !filaIlegible(filas.propia))
            return true;
        cuadra = false;
    } catch (const std::exception &) {
        if (filas.propia.existe)
            return true;
    }
    if (!cuadra && !esUsuarioPredeterminado(usuario)) {
        BorrarDefinicionUsuario(bd, tabla, usuario, recordada);
        filas.propia = FilaDefinicion{};
    }
    return cuadra;
}

} // namespace

std::optional<DefinicionLista> LeerDefinicion(const BaseDatos &bd, const QString &tabla, const QString &usuario,
                                              bool quitarFiltro, DefinicionRecordada *recordada)
{
    return definicionDeFilas(bd, tabla, usuario, quitarFiltro, leerFilasDefinicion(bd, tabla, usuario), recordada);
}

DefinicionCargada LeerDefinicionValidada(const BaseDatos &bd, const QString &tabla, const QString &usuario,
                                         bool quitarFiltro, DefinicionRecordada &recordada,
                                         const std::function<bool(const DefinicionLista &)> &comprobarAlAbrir)
{
    FilasDefinicion filas = leerFilasDefinicion(bd, tabla, usuario);
    DefinicionCargada r;
    // The default row is only ever answered for, never discarded: its check
    // would change nothing here.
    if (!esUsuarioPredeterminado(usuario)) {
        const FilaDefinicion &f = filas.propia;
        r.porComprobar = comprobarAlAbrir && f.existe && !f.error && !f.d.Sentencia.isEmpty() && !f.d.Cadena.isEmpty()
                         && comprobarAlAbrir(f.d);
        if (!r.porComprobar)
            validarFila(bd, tabla, usuario, filas, recordada);
    }
    r.definicion = definicionDeFilas(bd, tabla, usuario, quitarFiltro, filas, &recordada);
    return r;
}

bool DefinicionNoEncaja(const ErrorVeltrano &error, const BaseDatos &bd)
{
    // A stored statement that is not one query that only reads.
    if (error.numero() == kErrorNoEsLectura)
        return true;
    if (error.sentencia().isEmpty())
        return false;
    if (bd.esServidor()) {
        static const QRegularExpression codigo(QStringLiteral("\\(([0-9A-Z]{5})\\)\\s*$"));
        const QString estado = codigo.match(error.textoMotor()).captured(1);
        // Class 42: syntax error or access rule violation, except the refused
        // rights; class 22: data exception; a write refused by the read-only
        // transaction.
        return (estado.startsWith(QLatin1String("42")) && estado != QLatin1String("42501"))
               || estado.startsWith(QLatin1String("22")) || estado == QLatin1String("25006");
    }
    // The file kind's generic SQL error (syntax, no such column or table),
    // its data type mismatch, and what the read-only connection's authorizer
    // refuses.
    const int primario = error.numero() & 0xff;
    return primario == 1 || primario == 20 || primario == kSqliteNoAutorizada;
}

bool CadenaNombraCampos(const QString &cadena, const QStringList &campos)
{
    return nombresDeCadena(cadena) == campos;
}

DefinicionLista LeerDefinicionUsuario(const BaseDatos &bd, const QString &tabla, const QString &usuario,
                                      bool quitarFiltro, const DefinicionLista &predeterminada,
                                      DefinicionRecordada *recordada)
{
    return definicionUsuario(bd, tabla, usuario, quitarFiltro, predeterminada,
                             leerFilasDefinicion(bd, tabla, usuario).propia.opcional(tabla), recordada);
}

QString TextoDefinicionIlegible(const QString &tabla, const QString &error)
{
    return QStringLiteral("La definición de la lista \"%1\" tiene un valor que no se puede leer (%2): se toma como "
                          "0. Guarde la lista de nuevo en el diseñador de listas.")
        .arg(tabla, error);
}

QString TextoTablaInexistente(const QString &tabla)
{
    return QStringLiteral("NO EXISTE LA TABLA:  [") + tabla + QStringLiteral("]");
}

void AvisarTablaInexistente(const QString &tabla)
{
    MsgBox(TextoTablaInexistente(tabla), Botones::Aceptar, Icono::Critico, QStringLiteral("Veltrano"));
}

bool ValidarDefinicionUsuario(const BaseDatos &bd, const QString &tabla, const QString &usuario,
                              DefinicionRecordada &recordada)
{
    FilasDefinicion filas;
    try {
        filas = leerFilasDefinicion(bd, tabla, usuario);
    } catch (const std::exception &) {
        // The rows could not be read at all (a busy or lost database): that
        // says nothing of the user's row, which stays.
        return true;
    }
    return validarFila(bd, tabla, usuario, filas, recordada);
}

void BorrarDefinicionUsuario(const BaseDatos &bd, const QString &tabla, const QString &usuario,
                             DefinicionRecordada &recordada)
{
    // The default row holds the definition of every user without a row of his
    // own, and cannot be rebuilt when the caption is no table.
    if (esUsuarioPredeterminado(usuario))
        return;
    UnidadDeTrabajo t(bd);
    Consulta c(bd,
               QStringLiteral("select permisos, seguridad") + kFilaDefinicion + QLatin1Char(' ') + bd.bloqueoDeFilas());
    if (!c.primeraFila({tabla, usuario}))
        return;
    DefinicionRecordada r;
    r.Tabla = tabla;
    r.Usuario = usuario;
    r.Permisos = textoDefinicion(c.valor(0));
    r.Seguridad = textoDefinicion(c.valor(1));
    r.pendiente = true;
    bd.ejecutar(QStringLiteral("delete") + kFilaDefinicion, {tabla, usuario});
    t.confirmar();
    recordada = r;
}

QString CadenaPredeterminada(const BaseDatos &bd, const QString &sentencia)
{
    // Only the fields are wanted: the query is described, its rows never
    // read, where it can only read.
    const UsoDeLectura lectura(bd);
    Consulta c(lectura.bd(), QStringLiteral("select * from (") + sentencia + QStringLiteral(") as t limit 0"));
    c.ejecutar();
    QString cadena;
    for (int i = 0; i < c.columnas(); ++i)
        cadena += lineaPredeterminada(c.campo(i));
    return cadena;
}

FormatoColumna FormatoPredeterminado(int tipo, qint32 tamano)
{
    const auto porTamano = [tamano](int anchoOtro, int alineacionOtro) {
        if (tamano == 1)
            return FormatoColumna{4, 4, 900, {}};
        if (tamano >= 2 && tamano <= 10)
            return FormatoColumna{4, 4, 1305, {}};
        return FormatoColumna{alineacionOtro, alineacionOtro, anchoOtro, {}};
    };
    switch (tipo) {
    case 2:
    case 3:
    case 4:
    case 14:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 131:
        return {4, 4, 1020, QStringLiteral("0")};
    case 5:
    case 6:
        return {4, 7, 1230, QStringLiteral("#,##0.00")};
    case 7:
    case 133:
    case 135:
        return {4, 4, 1365, QStringLiteral("dd mmm yyyy")};
    case 134:
        return {4, 4, 1230, QStringLiteral("hh:mm:ss am/pm")};
    case 11:
        return {4, 4, 1230, {}};
    case 129:
        // Fixed-length text wider than ten characters reads left-aligned.
        return porTamano(2600, 1);
    case 130:
    case 200:
    case 201:
    case 202:
    case 203:
        return porTamano(1200, 4);
    default:
        return {4, 4, 1230, QStringLiteral("0")};
    }
}

std::optional<ColumnaCadena> BuscarColumnaCadena(const QString &nombre, const QString &cadena)
{
    const QString buscado = nombre + kSeparador;
    qsizetype inicio = cadena.indexOf(buscado, 0, Qt::CaseInsensitive);
    while (inicio > 0 && cadena.at(inicio - 1) != kFinLinea)
        inicio = cadena.indexOf(buscado, inicio + 1, Qt::CaseInsensitive);
    if (inicio < 0)
        return std::nullopt;
    QStringList items;
    QString item;
    for (qsizetype i = inicio; i < cadena.size(); ++i) {
        const QChar ch = cadena.at(i);
        if (ch != kSeparador && ch != kFinLinea) {
            item += ch;
            continue;
        }
        items << item;
        item.clear();
        if (items.size() == kItemsPorLinea)
            return ColumnaCadena{items.at(1), items.at(2), items.at(3), items.at(4),
                                 items.at(5), items.at(6), items.at(7)};
    }
    return std::nullopt;
}

QString QuitarFiltrosCadena(const QString &cadena)
{
    QString resultado;
    QStringList items;
    QString item;
    for (const QChar ch : cadena) {
        if (ch != kSeparador && ch != kFinLinea) {
            item += ch;
            continue;
        }
        items << item;
        item.clear();
        if (items.size() == kItemsPorLinea) {
            for (int i = 0; i < kItemsPorLinea - 1; ++i)
                resultado += items.at(i) + kSeparador;
            resultado += kFinLinea;
            items.clear();
        }
    }
    return resultado;
}
