/*
 * Moves the terminal settings of a user between the `configurar` table and plain texts that a
 * window can show and edit. On the way in, a row is read into a map by lower-case column name and
 * then spread over ten option texts and a grid of three print sets. On the way out, the same
 * positions are turned back into column names and typed values, and one list of values is written
 * for each chosen user inside a single unit of work. Both directions share the tables below, so a
 * position means the same column when it is shown and when it is saved.
 */
#include "guardadoconfiguraciontpv.h"

#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "platform/db/sentenciasql.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/redondeo.h"
#include "pos/configuraciontpv/configuraciontpv.h"

#include <QRegularExpression>

#include <limits>

namespace {

// Compared letter by letter, case included, both when the user list is built and when the rows to
// save are chosen.
const QString kAdministradorTpv = QStringLiteral("ADMINISTRADOR");
const QString kSaltoTitulo = QStringLiteral("\r\n");

// The ten options in the order of the boxes.
const char *const kOpcionesTpv[10] = {
    "PantallaPorDefaultEnTpv",
    "PantallaDeCobroEnTpv",
    "ClientePorDefaultEnTpv",
    "AgenteAUtilizarParaEsteUsuario",
    "MostrarVentasDelDiaEnTpv",
    "PermitirCorteDeCaja",
    "PermitirModificarPrecioEnTpv",
    "PermitirModificarDescuentoEnTpv",
    "GuardarPrecioModificadoEnProductos",
    "EntrarDirectamenteATpv",
};

// The set fields of grid columns 1 to 12.
const char *const kCamposSetTpv[12] = {
    "Serie",
    "ImpresionesEnOriginal",
    "ImpresionesEnCopia",
    "FormatoOriginal",
    "FormatoCopia",
    "ImprimirEnZonas",
    "PreguntarPorImprimir",
    "RMS",
    "RMI",
    "AbrirCajon",
    "ImpresoraOriginal",
    "ImpresoraCopia",
};

// Indexed by grid row. Row 0 is the heading row and has no prefix; the other three serve both as
// the start of the column names and, upper-cased, as the row captions.
const char *const kPrefijosSetTpv[4] = {"", "Ticket", "Nota", "Cotizacion"};

// Columns 2 to 5 are the print counts and formats, 8 and 9 the blank lines. Showing and saving
// both ask here, so a column is never read as a number and written as text.
bool esNumeroDeSetTpv(int columna)
{
    return (columna >= 2 && columna <= 5) || columna == 8 || columna == 9;
}

// The `configurar` column of a grid cell.
QString columnaDeCeldaTpv(int fila, int columna)
{
    // Row 2, column 3 gives "notaimpresionesencopia": the prefix of the row, then entry 2 of the
    // field table, in lower case to match the keys of LeerFilaConfigurar.
    const QString prefijo = QLatin1String(kPrefijosSetTpv[fila]);
    if (columna <= 12)
        return (prefijo + QLatin1String(kCamposSetTpv[columna - 1])).toLower();
    // Columns 13 to 21 become "enc1" to "enc9" and 22 to 30 become "pie1" to "pie9". In row 1,
    // column 16 is 16 - 12 = 4, "ticketenc4", and column 25 is 25 - 21 = 4, "ticketpie4".
    const bool encabezado = columna <= 21;
    const int linea = encabezado ? columna - 12 : columna - 21;
    return prefijo.toLower() + (encabezado ? QStringLiteral("enc") : QStringLiteral("pie")) + QString::number(linea);
}

// The position in the list is the grid column, so the order must follow kCamposSetTpv: the caption
// column, the 12 fields, then the 18 lines, 31 entries in all.
QList<ColumnaConfiguracionTpv> construirColumnasTpv()
{
    using R = ReglaColumnaTpv;
    const QString formato = QStringLiteral("   0 = Diseño") + kSaltoTitulo + QStringLiteral(">0 = Ticket");
    QList<ColumnaConfiguracionTpv> c{
        {QStringLiteral("TIPO"), 0, R::SinCambio, 1320},
        {QStringLiteral("Serie"), 10, R::Serie, 900},
        {QStringLiteral("Impresiones") + kSaltoTitulo + QStringLiteral("en Original"), 1, R::NumeroConSerie, 1200},
        {QStringLiteral("Impresiones") + kSaltoTitulo + QStringLiteral("en Copia"), 1, R::NumeroConSerie, 1200},
        {QStringLiteral("Diseño Formato Original") + kSaltoTitulo + formato, 1, R::NumeroConSerie, 2100},
        {QStringLiteral("Diseño Formato Copia") + kSaltoTitulo + formato, 1, R::NumeroConSerie, 1900},
        {QStringLiteral("Imprimir ") + kSaltoTitulo + QStringLiteral("En Zonas"), 1, R::BanderaConSerie, 1000},
        {QStringLiteral("Preguntar") + kSaltoTitulo + QStringLiteral("Por Imprimir"), 1, R::BanderaConSerie, 1200},
        {QStringLiteral("Renglones") + kSaltoTitulo + QStringLiteral("Márgen Superior"), 2, R::SinCambio, 1500},
        {QStringLiteral("Renglones") + kSaltoTitulo + QStringLiteral("Márgen Inferior"), 2, R::SinCambio, 1500},
        // The column holds one letter, as the other flags: a longer text
        // would be refused by one kind of database and kept by the other.
        {QStringLiteral("Abrir Cajón"), 1, R::SinCambio, 1100},
        {QStringLiteral("Impresora Original"), 255, R::SinCambio, 2400},
        {QStringLiteral("Impresora Copia"), 255, R::SinCambio, 2400},
    };
    // Appends E1 to E9 and then P1 to P9, the order in which columnaDeCeldaTpv counts header and
    // footer lines.
    for (const QChar letra : {QLatin1Char('E'), QLatin1Char('P')})
        for (int n = 1; n <= 9; ++n)
            c.append({letra + QString::number(n), 40, R::SinCambio, 3600});
    return c;
}

} // namespace

const ColumnaConfiguracionTpv &ColumnaConfiguracionTpvDe(int columna)
{
    // Built at the first call and kept until the program ends, so the reference handed out stays
    // valid for callers that hold it.
    static const QList<ColumnaConfiguracionTpv> columnas = construirColumnasTpv();
    if (columna < 0 || columna >= columnas.size())
        throw ErrorVeltrano(QStringLiteral("Columna fuera de rango: ") + QString::number(columna), 381);
    return columnas.at(columna);
}

QString TituloFilaConfiguracionTpv(int fila)
{
    // The heading row and rows outside the grid get an empty caption instead of an error.
    return fila >= 1 && fila <= 3 ? QString::fromLatin1(kPrefijosSetTpv[fila]).toUpper() : QString();
}

QString TextoNumeroTpv(const QVariant &valor)
{
    return TextoDeNumero(ValorNumerico(valor));
}

QString AvisoPantallaDeCobroTpv(const QString &texto)
{
    // The text is judged by its number, so "2" gives no notice while "5" gives one that names 5.
    const double pantalla = ValorNumerico(texto);
    if (pantalla == 1 || pantalla == 2 || pantalla == 3)
        return QString();
    return QStringLiteral("No hay pantalla de cobro %1: cada venta se guarda al cobrarla, como ticket de contado en "
                          "efectivo.")
        .arg(TextoDeNumero(pantalla));
}

QString TextoEditadoConfiguracionTpv(int columna, const QString &texto, const QString &serie)
{
    // The text is cut first and then passed through the rule. In column 2, which takes one
    // character, "12" becomes "1" when the row has a series and empty when it has none. A length
    // of 0 means no cut.
    const ColumnaConfiguracionTpv &c = ColumnaConfiguracionTpvDe(columna);
    const QString cortado = c.largo > 0 ? texto.left(c.largo) : texto;
    switch (c.regla) {
    case ReglaColumnaTpv::Serie:
        return LimpiarTexto(cortado).toUpper();
    case ReglaColumnaTpv::NumeroConSerie:
        return serie.isEmpty() ? QString() : TextoNumeroTpv(cortado);
    case ReglaColumnaTpv::BanderaConSerie:
        return serie.isEmpty() ? QString() : LimpiarTexto(cortado).toUpper();
    case ReglaColumnaTpv::SinCambio:
        break;
    }
    return cortado;
}

std::array<QString, 10> DatosSinFilaConfiguracionTpv()
{
    // The positions are those of kOpcionesTpv: two screens, customer, agent, then the six flags.
    // An option added there needs its default here at the same index.
    return {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("N"),
            QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("N")};
}

std::optional<QVariantMap> LeerFilaConfigurar(const BaseDatos &bd, const QString &usuario)
{
    // No order is asked for, so with several rows for one user the database decides which one
    // comes first.
    Consulta c(bd, QStringLiteral("select * from configurar where usuario = ?"));
    if (!c.primeraFila({usuario}))
        return std::nullopt;
    QVariantMap fila;
    // The map tells upper from lower case, so the names are lowered here and again at each lookup.
    for (int i = 0; i < c.columnas(); ++i)
        fila.insert(c.campo(i).nombre.toLower(), c.valor(i));
    return fila;
}

void MostrarFilaConfigurar(const QVariantMap &fila, TextosConfiguracionTpv &t)
{
    // Missing columns are gathered instead of thrown at once, so the rest of the row is still
    // shown and one message names them all.
    QStringList faltantes;
    // The column's text as `forma` shows it; a missing column leaves it.
    const auto mostrar = [&](QString &destino, const QString &columna, const auto &forma) {
        const auto it = fila.constFind(columna.toLower());
        if (it == fila.constEnd()) {
            faltantes << columna;
            return;
        }
        destino = forma(it.value());
    };
    const auto numero = [](const QVariant &v) { return TextoNumeroTpv(v); };
    const auto limpio = [](const QVariant &v) { return LimpiarTexto(v); };
    // Neither cleaned nor trimmed, unlike the other texts: spaces at the start of a header or
    // footer line are part of how it prints.
    const auto tal = [](const QVariant &v) { return v.isNull() ? QString() : v.toString(); };

    // The first four options are numbers and the other six are flags, the same split that
    // GuardarConfiguracionTpv makes.
    for (int i = 0; i < 10; ++i) {
        const QString columna = QLatin1String(kOpcionesTpv[i]);
        if (i < 4)
            mostrar(t.datos[i], columna, numero);
        else
            mostrar(t.datos[i], columna, limpio);
    }
    for (int f = 1; f <= 3; ++f) {
        for (int c = 1; c <= 30; ++c) {
            QString &celda = t.celdas[f][c];
            if (c > 12)
                mostrar(celda, columnaDeCeldaTpv(f, c), tal);
            else if (esNumeroDeSetTpv(c))
                mostrar(celda, columnaDeCeldaTpv(f, c), numero);
            else
                mostrar(celda, columnaDeCeldaTpv(f, c), limpio);
        }
        // A set without a series prints nothing: nothing of it shows.
        if (t.celdas[f][1].isEmpty())
            for (int c = 1; c <= 30; ++c)
                t.celdas[f][c].clear();
    }
    // Thrown last, when `t` already holds whatever could be read; a caller that catches it can
    // still show those texts.
    if (!faltantes.isEmpty())
        throw ErrorVeltrano(
            QStringLiteral("La tabla configurar no tiene la columna: ") + faltantes.join(QStringLiteral(", ")), 3265);
}

QStringList UsuariosConfiguracionTpv(const BaseDatos &bd)
{
    Consulta c(bd, QStringLiteral("select usuario from usuarios order by usuario"));
    c.ejecutar();
    QStringList nombres;
    while (c.siguiente()) {
        const QString nombre = c.valor(0).toString();
        // The administrator is skipped wherever the order puts it and added once after the loop,
        // so it is last even when the table lacks it.
        if (nombre != kAdministradorTpv && !nombres.contains(nombre))
            nombres << nombre;
    }
    nombres << kAdministradorTpv;
    return nombres;
}

QStringList UsuariosAGuardarTpv(const QString &mostrado, const QStringList &lista, const QList<bool> &marcados)
{
    // The marks are ignored here: settings shown for the administrator are not copied to other
    // users.
    if (mostrado == kAdministradorTpv)
        return {kAdministradorTpv};
    QStringList usuarios;
    for (int i = 0; i < lista.size(); ++i) {
        const QString &nombre = lista.at(i);
        // With the list A, B, C, B shown and only A marked, the result is A, B. A mark list
        // shorter than the names counts as unmarked, since value() answers false past its end.
        if ((nombre == mostrado || marcados.value(i)) && !usuarios.contains(nombre))
            usuarios << nombre;
    }
    return usuarios;
}

void BloquearFilaTpv(const BaseDatos &bd, const QString &tabla, const QString &columna, const QString &valor)
{
    if (!bd.esServidor())
        return;
    // The separator keeps the three parts apart, so "ab" with "c" and "a" with "bc" make different
    // keys. Lower case makes names that differ only in case wait for one another.
    const QString clave = QStringList{tabla, columna, valor}.join(QChar(0x1f)).toLower();
    // The lock is on a hash of the key and not on a row, so it also works for a row that does not
    // exist yet. The server frees it when the transaction ends. Two keys with the same hash would
    // only wait without need.
    bd.ejecutar(QStringLiteral("select pg_advisory_xact_lock(hashtextextended(?, 0))"), {clave});
}

// `valores` needs at least one pair, or the statements have no columns. It must also hold the key
// column, because an added row gets nothing but these values.
void EscribirFilaTpv(const BaseDatos &bd, const QString &tabla, const QString &columnaClave, const QVariant &clave,
                     const QList<std::pair<QString, QVariant>> &valores)
{
    // Both statements compiled once per connection: a settings row has a
    // hundred columns, which the server would otherwise parse and plan at
    // every save.
    QStringList columnas;
    QVariantList enlazados;
    for (const auto &[columna, valor] : valores) {
        columnas << NombreSql(columna);
        enlazados << valor;
    }
    // The join puts " = ?, " between the names and the pattern adds the last mark: columns a and b
    // with key k give "a = ?, b = ? where k = ?".
    const QString actualizacion = QStringLiteral("update %1 set %2 = ? where %3 = ?")
                                      .arg(NombreSql(tabla), columnas.join(QStringLiteral(" = ?, ")),
                                           NombreSql(columnaClave));
    const auto actualizar = [&] {
        Consulta c(bd, actualizacion, Preparacion::PorConexion);
        // The values are bound in column order and the key last, matching the mark in the where
        // clause.
        c.enlazar(enlazados) << clave;
        c.ejecutar();
        // Zero rows touched is taken to mean that the key has no row yet.
        return c.filasAfectadas() > 0;
    };
    // A row that exists (the usual save) is locked by its own update. Only a
    // missing one takes the lock on its key, and is looked for again under
    // it: a second workstation adding the same row meanwhile has then
    // committed it, and this one updates it instead of adding another.
    if (actualizar())
        return;
    BloquearFilaTpv(bd, tabla, columnaClave, clave.toString());
    Consulta hay(bd,
                 QStringLiteral("select count(*) from %1 where %2 = ?").arg(NombreSql(tabla), NombreSql(columnaClave)),
                 Preparacion::PorConexion);
    if (hay.primeraFila({clave}) && hay.valor(0).toLongLong() > 0) {
        actualizar();
        return;
    }
    Consulta insertar(bd,
                      QStringLiteral("insert into %1 (%2) values (%3)")
                          .arg(NombreSql(tabla), columnas.join(QStringLiteral(", ")),
                               QStringList(columnas.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                      Preparacion::PorConexion);
    insertar.enlazar(enlazados);
    insertar.ejecutar();
}

qint16 EnteroCortoTpv(const QVariant &valor)
{
    // Rounded before the range is tested: 32767.4 becomes 32767 and passes, 32768 throws, and 2.5
    // becomes 2. The test must come before the cast, since C++ leaves the cast of a double outside
    // the range undefined.
    const double numero = Round(ValorNumerico(valor), 0);
    if (numero < std::numeric_limits<qint16>::min() || numero > std::numeric_limits<qint16>::max())
        throw ErrorVeltrano(QStringLiteral("Desbordamiento: ") + valor.toString(), 6);
    return qint16(numero);
}

QString TextoNoNulo(const QString &texto)
{
    // Qt tells a null QString from an empty one; building it from "" gives the empty, non-null
    // kind.
    return texto.isNull() ? QString(QLatin1String("")) : texto;
}

// All values are converted before the unit of work opens, so a number that does not fit throws
// before any row is touched. The list holds 10 options, 36 set fields and 54 lines, and each user
// gets the same one.
void GuardarConfiguracionTpv(const BaseDatos &bd, const QStringList &usuarios, const TextosConfiguracionTpv &t)
{
    // Every value once, in the order the columns are written; the user's name
    // goes first, per row.
    QList<std::pair<QString, QVariant>> valores;
    for (int i = 0; i < 10; ++i) {
        const QString columna = QString::fromLatin1(kOpcionesTpv[i]).toLower();
        // The two screen numbers go into 16-bit columns; customer and agent numbers may exceed
        // 32767 and are converted as 32-bit.
        if (i < 2)
            valores.append({columna, EnteroCortoTpv(t.datos[i])});
        else if (i < 4)
            valores.append({columna, EnteroConfiguracion(t.datos[i])});
        else
            valores.append({columna, TextoNoNulo(t.datos[i])});
    }
    for (int f = 1; f <= 3; ++f) {
        for (int c = 1; c <= 12; ++c) {
            const QString &celda = t.celdas[f][c];
            valores.append({columnaDeCeldaTpv(f, c),
                            esNumeroDeSetTpv(c) ? QVariant(EnteroCortoTpv(celda)) : QVariant(LimpiarTexto(celda))});
        }
    }
    for (int linea = 1; linea <= 9; ++linea) {
        for (int f = 1; f <= 3; ++f) {
            for (const int c : {12 + linea, 21 + linea})
                valores.append({columnaDeCeldaTpv(f, c), TextoNoNulo(t.celdas[f][c])});
        }
    }

    UnidadDeTrabajo unidad(bd);
    for (const QString &usuario : usuarios) {
        // The name is both the search key of the update and a written value, so that an added row
        // carries its user.
        QList<std::pair<QString, QVariant>> fila{{QStringLiteral("usuario"), usuario}};
        fila.append(valores);
        EscribirFilaTpv(bd, QStringLiteral("configurar"), QStringLiteral("usuario"), usuario, fila);
    }
    // Reached only when every user's row was written; an exception on the way leaves the unit
    // unconfirmed.
    unidad.confirmar();
}

void PegarEnRejillaTpv(Rejilla &grid, const QString &texto,
                       const std::function<QString(int fila, int columna, const QString &texto)> &regla)
{
    // With the current cell in a heading or caption, the paste starts at the first cell outside
    // the fixed ones.
    const int f0 = qMax(grid.filasFijas(), grid.fila());
    const int c0 = qMax(grid.columnasFijas(), grid.columna());
    // CR LF comes first among the alternatives; otherwise one Windows line end would count as two
    // breaks and leave an empty line between rows.
    QStringList lineas = texto.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // Text copied from a spreadsheet usually ends with a line break. The empty piece after it
    // would blank a cell in the row below. An empty clipboard also ends here, with nothing to
    // write.
    if (!lineas.isEmpty() && lineas.constLast().isEmpty())
        lineas.removeLast();
    const Rejilla::CambiosAgrupados cambios(grid);
    for (int i = 0; i < lineas.size() && f0 + i < grid.filas(); ++i) {
        const QStringList celdas = lineas.at(i).split(QLatin1Char('\t'));
        // Cells are written from left to right, and each is stored before the rule runs for the
        // next. Pasting "A", a tab and "2" at column 1 of an empty set thus lets the rule for
        // column 2 find the series "A" and keep the 2.
        for (int j = 0; j < celdas.size() && c0 + j < grid.columnas(); ++j)
            grid.fijarTexto(f0 + i, c0 + j, regla(f0 + i, c0 + j, celdas.at(j)));
    }
}
