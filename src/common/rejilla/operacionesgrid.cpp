/*
 * Copies, sorts and trims list grids, places the cursor for a right-click menu, and edits and
 * searches the line grids of documents. Functions that act on a grid take it as a parameter, and
 * the only state kept here is the sort direction. In the detail grids the background colour of row
 * 0 tells whether a column may be typed into, and inserting or deleting a line ends in
 * ConfigurarPartidas. Copying, sorting, removing rows and searching a code show their own
 * failures, while inserting, deleting and clearing let them reach the caller.
 */
#include "operacionesgrid.h"

#include "common/documentos/partidas.h"
#include "common/sesion/errores.h"
#include "common/sesion/sesion.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "platform/db/basedatos.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/grid/serviciosrejilla.h"
#include "platform/ui/interfazusuario.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRandomGenerator>

namespace {

// The grids' column formats may name a standard format instead of spelling it.
QString formatoConNombre(const QString &formato)
{
    static const struct
    {
        const char *nombre;
        const char *patron;
    } nombrados[] = {
        {"short date", "dd/mm/yyyy"}, {"general number", ""}, {"fixed", "0.00"},
        {"standard", "#,##0.00"},     {"percent", "0.00%"},
    };
    if (formato.isEmpty())
        return formato;
    // Trimming and lower case serve the comparison only: " Fixed " gives "0.00", while a pattern
    // that matches no name is returned exactly as it came.
    const QString buscado = formato.trimmed().toLower();
    for (const auto &n : nombrados)
        if (buscado == QLatin1String(n.nombre))
            return QString::fromLatin1(n.patron);
    return formato;
}

// The one sort direction of OrdenarPorColumna, for the whole run.
bool ordenDescendente = false;

void restaurar(Rejilla &grid)
{
    ui().cursorNormal();
    grid.setFocus();
}

bool tieneMarca(const Rejilla &grid, int columna)
{
    return grid.colorFondo(0, columna) == ColorMarcaEditable;
}

// The captions of a range of columns on one line.
QString textoEncabezado(const Rejilla &grid, int columna1, int columna2)
{
    // The last fixed row holds the captions. Line breaks inside a caption become blanks, because a
    // CR would read as the end of the row in the copied text.
    const int encabezado = grid.filasFijas() - 1;
    return QuitarSaltosDeLinea(grid.textoRango(encabezado, columna1, encabezado, columna2));
}

QString conEncabezado(const Rejilla &grid, int columna1, int columna2, const QString &cuerpo)
{
    // Without fixed rows the caption row would be -1, so the body goes out alone.
    if (grid.filasFijas() == 0)
        return cuerpo;
    return textoEncabezado(grid, columna1, columna2) + QLatin1Char('\r') + cuerpo;
}

} // namespace

void InstalarServiciosRejilla()
{
    Manejadores &m = manejadores();
    // The name is resolved before Formato sees it, so Formato receives a pattern and not a name
    // such as "percent".
    m.formatearRejilla = [](const QVariant &valor, const QString &formato) {
        return Formato(valor, formatoConNombre(formato));
    };
    m.errorRejilla = [](const std::exception &error) { MostrarError(error); };
}

QColor ColorPastelAleatorio()
{
    // generateDouble stays below 1, so the truncated part runs from 1 to 25 and the result from
    // 231 to 255, the highest value a QColor component takes. A draw of 0.5 gives 13.5, cut to 13,
    // hence 243.
    auto componente = [] { return int(QRandomGenerator::global()->generateDouble() * 25 + 1) + 230; };
    const int r = componente();
    const int g = componente();
    const int b = componente();
    return QColor(r, g, b);
}

// ---------------------------------------------------------------- context menus

void LimpiarOpcionesMenu(Dialogo &d)
{
    // The slots live in the session's Dialogo and outlast a menu, so an earlier choice would still
    // read as chosen if they were not cleared.
    d.MenuContextual.fill(false);
    d.MenuMovimientos.fill(false);
}

void UbicarCeldaDelMouse(Rejilla &grid)
{
    const int filaRaton = grid.filaRaton();
    // A fixed column under the mouse leaves the cursor in its own column.
    const auto columnaRaton = [&grid] {
        return grid.columnaRaton() >= grid.columnasFijas() ? grid.columnaRaton()
                                                           : qMax(grid.columna(), grid.columnasFijas());
    };
    if (filaRaton < grid.filasFijas())
        return;
    SeleccionRejilla s;
    bool seguir = true;
    // Each step that fails is shown and the next one still runs.
    ConManejoDeErrores([&] { s = grid.seleccion(); });
    ConManejoDeErrores([&] {
        if (filaRaton < s.fila1 || filaRaton > s.fila2) {
            grid.fijarCelda(filaRaton, columnaRaton());
            // Reached only when the move succeeded. If fijarCelda throws, seguir stays true and
            // the column check below still gets its turn.
            seguir = false;
        }
    });
    if (!seguir)
        return;
    // With whole rows selected the column does not matter, and moving the cell could lose a
    // selection of several rows.
    if (grid.modoSeleccion() == Rejilla::ModoSeleccion::Filas)
        return;
    ConManejoDeErrores([&] {
        const int c = columnaRaton();
        if (c < s.columna1 || c > s.columna2)
            grid.fijarCelda(filaRaton, c);
    });
}

// ---------------------------------------------------------------- list and report grids

void QuitarFilas(Rejilla &grid)
{
    ui().cursorEspera();
    try {
        const SeleccionRejilla s = grid.seleccion();
        // Needs at least one row below the fixed ones and a selection that starts there, so
        // captions are not removed and a first row of -1 does nothing.
        if (grid.filas() > grid.filasFijas() && s.fila1 >= grid.filasFijas())
            grid.quitarFilas(s.fila1, s.fila2);
        ui().cursorNormal();
    } catch (const std::exception &e) {
        ui().cursorNormal();
        MostrarError(e);
        grid.setFocus();
    }
}

QString QuitarSaltosDeLinea(const QString &texto)
{
    QString r = texto;
    // Replaces character by character, so the length is kept and a CR LF pair becomes two blanks.
    for (QChar &c : r)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return r;
}

QString TextoParaPortapapeles(const Rejilla &grid, bool completo)
{
    const int primeraColumna = grid.columnasFijas();
    const int ultimaColumna = grid.columnas() - 1;
    if (completo) {
        // Lines at the end whose column 1 is empty are not copied.
        int ultima = -1;
        // Walks up from the bottom and stops at the first row with text in column 1. If rows 4 and
        // 5 are empty there, rows 1 to 3 are copied, and an empty row 2 among them stays.
        for (int f = grid.filas() - 1; f >= grid.filasFijas(); --f)
            if (!grid.texto(f, 1).isEmpty()) {
                ultima = f;
                break;
            }
        if (ultima < 0)
            return textoEncabezado(grid, primeraColumna, ultimaColumna);
        return conEncabezado(grid, primeraColumna, ultimaColumna,
                             grid.textoRango(grid.filasFijas(), primeraColumna, ultima, ultimaColumna));
    }
    const SeleccionRejilla s = grid.seleccion();
    if (s.fila1 < 0)
        return QString();
    // A single cell goes without captions, so it can be pasted as a plain value.
    if (s.fila1 == s.fila2 && s.columna1 == s.columna2)
        return grid.texto(grid.fila(), grid.columna());
    // In row mode the selection's own columns are ignored and the copy spans every column after
    // the fixed ones.
    if (grid.modoSeleccion() == Rejilla::ModoSeleccion::Filas)
        return conEncabezado(grid, primeraColumna, ultimaColumna,
                             grid.textoRango(s.fila1, primeraColumna, s.fila2, ultimaColumna));
    return conEncabezado(grid, s.columna1, s.columna2, grid.textoRango(s.fila1, s.columna1, s.fila2, s.columna2));
}

void CopiarAlPortapapeles(Rejilla &grid, bool completo)
{
    ui().cursorEspera();
    try {
        QClipboard *portapapeles = QGuiApplication::clipboard();
        // Cleared before the grid is read, so a failure while building the text does not leave the
        // previous content to be pasted by mistake.
        portapapeles->clear();
        const SeleccionRejilla s = grid.seleccion();
        if (!completo && s.fila1 >= 0 && s.fila1 == s.fila2 && s.columna1 == s.columna2)
            grid.copiarSeleccion(); // the grid's own copy of one cell
        else
            portapapeles->setText(TextoParaPortapapeles(grid, completo));
        restaurar(grid);
    } catch (const std::exception &e) {
        ui().cursorNormal();
        MostrarError(e);
        grid.setFocus();
    }
}

void OrdenarPorColumna(Rejilla &grid)
{
    ui().cursorEspera();
    try {
        const int c = grid.columna();
        // Flipped before the column is checked, so a call without a current column also counts as
        // a turn. The flag starts false, which makes the first sort descending.
        ordenDescendente = !ordenDescendente;
        if (c < 0)
            throw ErrorVeltrano(QStringLiteral("No hay una columna actual para ordenar"));
        grid.ordenar(c, ordenDescendente);
        // The cursor goes to the first line in the sorted column, so the next call sorts by the
        // same column in the other direction.
        if (grid.filas() > grid.filasFijas()) {
            grid.fijarCelda(grid.filasFijas(), c);
            grid.mostrarCelda(grid.filasFijas(), c);
        }
        grid.fijarColorFondoAlterno(ColorPastelAleatorio());
        ui().cursorNormal();
    } catch (const std::exception &e) {
        ui().cursorNormal();
        MostrarError(e);
    }
}

bool OrdenPorColumnaDescendente()
{
    return ordenDescendente;
}

void LeerFiltroYOrden(const BaseDatos &bd, const QString &usuario, const QString &tabla, QString &busqueda,
                      QString &orden)
{
    try {
        Consulta c(bd, QStringLiteral("select busqueda, ordenar from tablas where tabla = ? and usuario = ?"));
        if (!c.primeraFila({tabla, usuario})) {
            busqueda.clear();
            orden.clear();
            return;
        }
        QString b = c.valor(0).toString();
        const QString o = c.valor(1).toString();
        // The saved text is a whole query, and only the part after its last "where" is wanted:
        // "select * from x as t where t.a = 1" gives " t.a = 1". Text without the alias form gives
        // an empty condition, but its order is still returned.
        if (!b.contains(QLatin1String("as t where"))) {
            b.clear();
        } else {
            b = b.mid(b.lastIndexOf(QLatin1String("where")));
            b.remove(QLatin1String("where"));
        }
        // Both results are assigned only after both values have been read, so an exception on the
        // way leaves the caller's strings untouched.
        busqueda = b;
        orden = o;
    } catch (const std::exception &e) {
        MostrarError(e);
    }
}

// ---------------------------------------------------------------- detail grids

void InsertarPartida(Rejilla &grid, qint16 tipo, bool precioTpvEditable)
{
    if (!tieneMarca(grid, 1) || grid.columna() != 1)
        return;
    const int f = grid.fila();
    // On the last row the new line is appended and the cursor moves down to it; elsewhere the line
    // is inserted at f, pushing the current one down.
    if (f == grid.filas() - 1) {
        const int nueva = grid.agregarFila();
        grid.fijarCelda(nueva, 1);
    } else {
        // The cursor stays at its row number, now the new empty line.
        grid.agregarFila(QString(), f);
        grid.fijarCelda(f, 1);
    }
    ConfigurarPartidas(grid, tipo, true, precioTpvEditable);
}

void EliminarPartida(Rejilla &grid, qint16 tipo, bool precioTpvEditable)
{
    // Row 0 holds the captions, so two rows mean a single line left, which must stay. With three
    // rows one line can still go.
    if (!tieneMarca(grid, 1) || grid.filas() <= 2 || grid.fila() < grid.filasFijas())
        return;
    grid.quitarFila(grid.fila());
    ConfigurarPartidas(grid, tipo, true, precioTpvEditable);
}

void LimpiarCelda(Rejilla &grid)
{
    const int c = grid.columna();
    // The negative column is ruled out first, so tieneMarca is not asked about a column that does
    // not exist.
    if (c < 0 || !tieneMarca(grid, c))
        return;
    grid.fijarTexto(grid.fila(), c, QString());
}

void LimpiarFila(Rejilla &grid, int fila)
{
    // Starts at 1 to keep the row number in column 0.
    for (int c = 1; c < grid.columnas(); ++c)
        grid.fijarTexto(fila, c, QString());
}

void BuscarCodigoEnPartidas(Rejilla &grid, const QString &codigo)
{
    if (codigo.isEmpty())
        return;
    try {
        const QString buscado = codigo.toUpper();
        const int ultima = grid.columnas() - 1;
        int veces = 0;
        int primera = -1;
        // Each search resumes one row below the last match, so a line is counted once and the loop
        // ends when buscarFila answers a negative row.
        for (int f = grid.buscarFila(buscado, 1, 1); f >= 0; f = grid.buscarFila(buscado, f + 1, 1)) {
            grid.fijarColorTexto(f, 1, f, ultima, QColor(0, 0, 255));
            ++veces;
            if (primera < 0)
                primera = f;
        }
        if (primera < 0)
            return;
        grid.fijarFila(primera);
        grid.mostrarCelda(primera, 1);
        grid.fijarBorde(primera, 1, primera, ultima, QColor(0, 0, 125), 1, 1, 1, 1, 2, 1);
        // Leaves two rows visible above the match: a first match in row 7 puts row 5 on top. For
        // rows 1 and 2 the subtraction would fall on the captions or below zero.
        if (primera >= 3)
            grid.fijarFilaSuperior(primera - 2);
        if (veces >= 2)
            MsgBox(QStringLiteral("El código ") + buscado + QStringLiteral(" fué encontrado ") + QString::number(veces)
                       + QStringLiteral(" veces"),
                   Botones::Aceptar, Icono::Informacion, QStringLiteral("Veltrano"));
    } catch (const std::exception &e) {
        MostrarError(e);
    }
}

double PrimerValorPositivo(const Rejilla &grid, int columna)
{
    double valor = 0;
    for (int f = 1; f < grid.filas(); ++f) {
        // Kept outside the loop so that the last value read survives: 0, -3, 4, 9 gives 4, while
        // 0, -3 gives -3.
        valor = ValorNumerico(grid.texto(f, columna));
        if (valor > 0)
            return valor;
    }
    return valor;
}
