#include "ventanalista.h"

#include "common/rejilla/menuscontextuales.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/sesion/mdiinicioautorizacion.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "lists/definiciones/definiciones.h"
#include "platform/db/basedatos.h"
#include "platform/db/lecturausuario.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/grid/serviciosrejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/secretos/secretos.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>

#include <array>
#include <limits>
#include <optional>

namespace {

const QChar kRetornoOperaciones(13);
const QChar kBarraOperaciones(QLatin1Char('|'));

// The logged user's definition of the window's list; without one (no default
// row and no table of that name) the user is told and nothing is read.
std::optional<DefinicionLista> definicionDeVentanaLista(const VentanaLista &forma)
{
    const Entorno &e = entorno();
    std::optional<DefinicionLista> d = LeerDefinicion(e.base, forma.windowTitle(), e.sesion.Usuario, false);
    if (!d)
        AvisarTablaInexistente(forma.windowTitle());
    return d;
}

// The column text into the user's own row of the list: the only row these
// operations write.
void guardarCadenaPropiaLista(const VentanaLista &forma, const QString &cadena)
{
    const Entorno &e = entorno();
    UnidadDeTrabajo t(e.base);
    e.base.ejecutar(QStringLiteral("update tablas set cadena = ? where tabla = ? and usuario = ?"),
                    {cadena, forma.windowTitle(), e.sesion.Usuario});
    t.confirmar();
}

// ---- operation passwords

// The four items of line `operacion` of a `Seguridad` text. A last line
// without its character 13 reads as if it had it; a line beyond the last one
// has empty items and asks nothing. A line up to that one with more than four
// items is a failure.
struct LineaSeguridad
{
    std::array<QString, 4> items;
};

LineaSeguridad lineaDeSeguridad(const QString &seguridad, int operacion)
{
    LineaSeguridad linea;
    int numero = 1;
    int cuenta = 0;
    QString item;
    const auto separar = [&](bool finDeLinea) {
        if (cuenta == 4)
            throw ErrorVeltrano(
                QStringLiteral("Subíndice fuera del intervalo (línea %1 de la seguridad de la lista)").arg(numero), 9);
        linea.items[size_t(cuenta++)] = item;
        item.clear();
        if (!finDeLinea)
            return false;
        if (numero == operacion)
            return true;
        linea = LineaSeguridad{};
        cuenta = 0;
        ++numero;
        return false;
    };
    for (const QChar c : seguridad) {
        if (c == kBarraOperaciones) {
            separar(false);
        } else if (c == kRetornoOperaciones) {
            if (separar(true))
                return linea;
        } else {
            item += c;
        }
    }
    // The designer always ends the last line; one that was left open still
    // says what it says.
    if ((cuenta > 0 || !item.isEmpty()) && separar(true))
        return linea;
    return {};
}

// `seguridad` with item `item` (0 to 3) of line `operacion` replaced, when the
// item still holds `anterior`; false when it no longer does.
bool reemplazarItemSeguridad(QString &seguridad, int operacion, int item, const QString &anterior, const QString &nuevo)
{
    QStringList lineas = seguridad.split(kRetornoOperaciones);
    if (operacion < 1 || operacion > lineas.size())
        return false;
    QStringList items = lineas.at(operacion - 1).split(kBarraOperaciones);
    if (item >= items.size() || LimpiarTexto(items.at(item)) != anterior)
        return false;
    items[item] = nuevo;
    lineas[operacion - 1] = items.join(kBarraOperaciones);
    seguridad = lineas.join(kRetornoOperaciones);
    return true;
}

// A password named by the list in the clear (an older database's), once it
// was accepted, is kept from then on as its hash in the user's own row. Each
// pair is an item (0 or 2) of line `operacion` and the clear password it held.
void guardarHashesSeguridad(const VentanaLista &forma, int operacion, const QList<std::pair<int, QString>> &claras)
{
    if (claras.isEmpty())
        return;
    // Hashing is slow on purpose: done before the row is locked.
    QStringList hashes;
    for (const auto &par : claras)
        hashes << HashContrasena(par.second.toUpper());
    const Entorno &e = entorno();
    UnidadDeTrabajo t(e.base);
    Consulta c(e.base, QStringLiteral("select seguridad from tablas where tabla = ? and usuario = ? ")
                           + e.base.bloqueoDeFilas());
    if (!c.primeraFila({forma.windowTitle(), e.sesion.Usuario}))
        return;
    QString seguridad = QuitarBlancos(TextoDeValor(c.valor(0)));
    bool cambiada = false;
    for (int i = 0; i < claras.size(); ++i)
        cambiada |= reemplazarItemSeguridad(seguridad, operacion, claras.at(i).first, claras.at(i).second,
                                            hashes.at(i));
    if (!cambiada)
        return;
    e.base.ejecutar(QStringLiteral("update tablas set seguridad = ? where tabla = ? and usuario = ?"),
                    {seguridad, forma.windowTitle(), e.sesion.Usuario});
    t.confirmar();
}

// ---- column text

// Where the line of field `campo` starts: at the start of the text or right
// after a character 13, the name (any letter case) followed by "|"; -1 when
// there is none.
qsizetype inicioLineaCampo(const QString &cadena, const QString &campo)
{
    const QString buscado = campo + kBarraOperaciones;
    for (qsizetype i = cadena.indexOf(buscado, 0, Qt::CaseInsensitive); i >= 0;
         i = cadena.indexOf(buscado, i + 1, Qt::CaseInsensitive)) {
        if (i == 0 || cadena.at(i - 1) == kRetornoOperaciones)
            return i;
    }
    return -1;
}

// Rewrites the first seven items of field `campo`'s line with `cambiar`,
// keeping the filter item, the line's end and every other line as they are.
// False, leaving the text alone, when there is no such line or it ends before
// its seventh item does.
template<typename Cambio>
bool reescribirLineaCadena(QString &cadena, const QString &campo, Cambio &&cambiar)
{
    const qsizetype inicio = inicioLineaCampo(cadena, campo);
    if (inicio < 0)
        return false;
    QStringList items;
    QString item;
    qsizetype i = inicio;
    for (; i < cadena.size(); ++i) {
        const QChar c = cadena.at(i);
        if (c != kBarraOperaciones && c != kRetornoOperaciones) {
            item += c;
            continue;
        }
        items << item;
        item.clear();
        if (items.size() == 7)
            break;
        // A line of fewer items ends here: going on would join it to the next.
        if (c == kRetornoOperaciones)
            return false;
    }
    if (items.size() < 7)
        return false;
    cambiar(items);
    cadena = cadena.left(inicio) + items.join(kBarraOperaciones) + cadena.mid(i);
    return true;
}

// The field of a grid column (its caption in the last fixed row) and the
// user's column text with `cambiar` applied to its line; std::nullopt when the
// definition cannot be read, or the line is incomplete (nothing to store). A
// field without a line is a failure.
template<typename Cambio>
std::optional<QString> cadenaCambiada(VentanaLista &forma, int columna, Cambio &&cambiar)
{
    std::optional<DefinicionLista> d = definicionDeVentanaLista(forma);
    if (!d)
        return std::nullopt;
    const QString campo = forma.Fg1->texto(forma.Fg1->filasFijas() - 1, columna);
    if (inicioLineaCampo(d->Cadena, campo) < 0)
        throw ErrorVeltrano(QStringLiteral("Llamada a procedimiento o argumento no válido (la columna ") + campo
                                + QStringLiteral(" no está en la definición de la lista)"),
                            5);
    if (!cambiar(d->Cadena, campo))
        return std::nullopt;
    return d->Cadena;
}

// ---- the grid

bool listaEsActiva(const QWidget &forma)
{
    for (const QWidget *w = forma.parentWidget(); w; w = w->parentWidget()) {
        if (const auto *sub = qobject_cast<const QMdiSubWindow *>(w))
            return sub->mdiArea() && sub->mdiArea()->currentSubWindow() == sub;
    }
    return forma.isActiveWindow();
}

// The rows the list holds: the opened statement's, or the grid's own rows
// while the data control does not know them.
qint64 filasCargadasLista(const VentanaLista &forma)
{
    if (forma.Adodc1.RecordCount >= 0)
        return forma.Adodc1.RecordCount;
    return qMax(0, forma.Fg1->filas() - forma.Fg1->filasFijas());
}

// The grid column of a field of the list's statement; 0 when it has none.
int columnaDeCampoLista(const VentanaLista &forma, const QString &campo)
{
    const QStringList campos = forma.Fg1->campos();
    for (int k = 0; k < campos.size(); ++k)
        if (campos.at(k).toUpper() == campo.toUpper())
            return k + forma.Fg1->columnasFijas();
    return 0;
}

} // namespace

bool VerificarSeguridad(VentanaLista &forma, int operacion)
{
    Dialogo &dialogo = entorno().dialogo;
    bool aceptado = false;
    ConManejoDeErrores([&] {
        const std::optional<DefinicionLista> d = definicionDeVentanaLista(forma);
        if (!d)
            return;
        const LineaSeguridad linea = lineaDeSeguridad(d->Seguridad, operacion);
        const Sesion &sesion = entorno().sesion;
        // Each demand names the item of its password (empty: the session's);
        // the item after it says whether to ask.
        struct Demanda
        {
            int item;
            QString mensaje;
            QString contrasenaSesion;
        };
        const Demanda demandas[] = {
            {0, QStringLiteral("Escriba la contraseña del usuario"), sesion.Contrasena},
            {2, QStringLiteral("Escriba la contraseña del gerente"), sesion.ContrasenaGerente},
        };
        QList<std::pair<int, QString>> claras;
        dialogo.Aceptado = true;
        for (const Demanda &demanda : demandas) {
            if (!dialogo.Aceptado || ValorNumerico(linea.items[size_t(demanda.item + 1)]) != 1)
                continue;
            const QString propia = LimpiarTexto(linea.items[size_t(demanda.item)]);
            const bool conHash = EsHashContrasena(propia);
            MDIInicioAutorizacion::Pedir(demanda.mensaje, propia.isEmpty() ? demanda.contrasenaSesion : propia, &forma,
                                         conHash ? HashAutorizacion::Mayusculas : HashAutorizacion::Exacto);
            if (dialogo.Aceptado && !propia.isEmpty() && !conHash)
                claras << std::pair{demanda.item, propia};
        }
        aceptado = dialogo.Aceptado;
        guardarHashesSeguridad(forma, operacion, claras);
    });
    if (!aceptado)
        dialogo.Aceptado = false;
    return aceptado;
}

void GuardarAnchoColumna(VentanaLista &forma, int columna)
{
    if (columna <= 0)
        return;
    ConManejoDeErrores([&] {
        const int ancho = forma.Fg1->anchoColumna(columna);
        if (ancho > std::numeric_limits<qint16>::max())
            throw ErrorVeltrano(QStringLiteral("Desbordamiento (ancho de columna %1)").arg(ancho), 6);
        const std::optional<QString> cadena = cadenaCambiada(
            forma, columna, [ancho](QString &c, const QString &campo) { return CambiarAnchoCadena(c, campo, ancho); });
        if (cadena)
            guardarCadenaPropiaLista(forma, *cadena);
    });
}

bool GuardarAlineacionColumna(VentanaLista &forma, int columna, int alineacion, bool aplicar)
{
    if (columna <= 0)
        return true;
    return ConManejoDeErrores([&] {
        const std::optional<QString> cadena = cadenaCambiada(
            forma, columna, [alineacion, aplicar](QString &c, const QString &campo) {
                return CambiarAlineacionCadena(c, campo, alineacion, aplicar);
            });
        if (cadena)
            guardarCadenaPropiaLista(forma, *cadena);
    });
}

bool CambiarAnchoCadena(QString &cadena, const QString &campo, int ancho)
{
    return reescribirLineaCadena(cadena, campo, [ancho](QStringList &items) { items[4] = QString::number(ancho); });
}

bool CambiarAlineacionCadena(QString &cadena, const QString &campo, int alineacion, bool aplicar)
{
    return reescribirLineaCadena(cadena, campo, [alineacion, aplicar](QStringList &items) {
        items[3] = QString::number(alineacion);
        if (aplicar)
            items[2] = items[3];
    });
}

void MostrarFilas(VentanaLista &forma)
{
    // Each step reports its own failure; the next one still runs.
    ConManejoDeErrores([&] {
        const qint64 filas = filasCargadasLista(forma);
        QString texto = QString::number(filas);
        // An empty tag: the count has not arrived yet.
        if (!forma.Tag.isEmpty() && ValorNumerico(forma.Tag) != double(filas))
            texto += QLatin1Char('/') + forma.Tag;
        FijarTextoPanel(3, texto + QStringLiteral(" filas"));
    });
    ConManejoDeErrores([&] {
        if (!listaEsActiva(forma))
            return;
        forma.Fg1->setFocus();
        SumarSeleccion(forma);
    });
}

void SumarSeleccion(VentanaLista &forma)
{
    SumarSeleccionRejilla(*forma.Fg1);
}

void SumarSeleccionRejilla(const Rejilla &grid)
{
    ConManejoDeErrores([&] {
        const SeleccionRejilla s = grid.seleccion();
        if (s.fila1 == s.fila2) {
            FijarTextoPanel(4, QString());
            return;
        }
        const qint64 n = qint64(s.fila2) - s.fila1 + 1;
        if (n > std::numeric_limits<qint16>::max()) {
            FijarTextoPanel(4, QStringLiteral("Error, Demasiadas filas = ") + QString::number(n));
            return;
        }
        double suma = 0;
        for (int fila = s.fila1; fila <= s.fila2; ++fila)
            suma += ValorNumerico(grid.texto(fila, s.columna1));
        FijarTextoPanel(4, QString::number(n) + QStringLiteral(",  Suma = ") + TextoDeValor(suma));
    });
}

QString TextoDeFila(const QVariant &valor, const QString &formato)
{
    // A cell holds text, and the column's format reads no date from a text:
    // a date is written in the column's form, as the rows read from the
    // list's statement show it.
    const int tipo = valor.typeId();
    const bool fecha = tipo == QMetaType::QDate || tipo == QMetaType::QDateTime || tipo == QMetaType::QTime;
    return fecha && !formato.isEmpty() ? FormatearValorRejilla(valor, formato) : TextoDeValor(valor);
}

void ActualizarFila(VentanaLista &forma, const CondicionLista &donde, bool nuevo, int fila)
{
    const BaseDatos &bd = entorno().base;
    QVariantList valores;
    bool leida = false;
    // The list's own query, without its saved filter or working year: a
    // record just added shows even where the list's filter would hide it.
    ConManejoDeErrores([&] {
        const std::optional<DefinicionLista> d = definicionDeVentanaLista(forma);
        if (!d)
            return;
        // The list's query is its user's: it runs where it can only read.
        const UsoDeLectura lectura(bd);
        Consulta c(lectura.bd(), QStringLiteral("select * from (") + d->Sentencia + QStringLiteral(") as t ")
                                     + TextoCondicion(donde));
        if (!c.primeraFila({donde.valor}))
            return;
        for (int k = 0; k < c.columnas(); ++k)
            valores << c.valor(k);
        leida = true;
    });
    if (!leida)
        return;
    Rejilla &grid = *forma.Fg1;
    int destino = -1;
    const bool hayFila = ConManejoDeErrores([&] {
        if (nuevo) {
            destino = grid.agregarFila();
            return;
        }
        destino = fila > 0 ? fila : grid.fila();
        if (destino < grid.filasFijas() || destino >= grid.filas())
            throw ErrorVeltrano(QStringLiteral("Subíndice fuera del intervalo (fila %1)").arg(destino), 9);
    });
    if (!hayFila)
        return;
    // A cell that cannot be written is reported; the others still are.
    for (int k = 0; k < valores.size(); ++k)
        ConManejoDeErrores([&] {
            const int columna = k + grid.columnasFijas();
            grid.fijarTexto(destino, columna, TextoDeFila(valores.at(k), grid.formatoColumna(columna)));
        });
    if (nuevo) {
        ContarFilaAgregada(forma);
        ConManejoDeErrores([&] {
            grid.fijarCelda(destino, grid.columnasFijas());
            grid.mostrarCelda(destino, grid.columnasFijas());
        });
    }
}

void ContarFilaAgregada(VentanaLista &forma)
{
    // The opened rows and the statement's count both grow by the row just
    // added, so the row counter says 8 for 8 rows rather than 7 or "8/7".
    if (forma.Adodc1.RecordCount >= 0)
        ++forma.Adodc1.RecordCount;
    bool numero = false;
    const qint64 contadas = forma.Tag.toLongLong(&numero);
    if (numero)
        forma.Tag = QString::number(contadas + 1);
}

QVariant ValorColumna(VentanaLista &forma, const QString &campo, int fila)
{
    QVariant valor;
    ConManejoDeErrores([&] {
        const int columna = columnaDeCampoLista(forma, campo);
        if (columna <= 0)
            return;
        valor = forma.Fg1->texto(fila > 0 ? fila : forma.Fg1->fila(), columna);
    });
    return valor;
}

int IndiceColumna(VentanaLista &forma, const QString &campo)
{
    int columna = 0;
    ConManejoDeErrores([&] { columna = columnaDeCampoLista(forma, campo); });
    return columna;
}

void ActivarMenuContextualLista(VentanaLista &forma, OperacionesMenuLista operaciones)
{
    QObject::connect(forma.Fg1, &Rejilla::botonRaton, &forma,
                     [&forma, operaciones](Qt::MouseButton boton, Qt::KeyboardModifiers, const QPoint &posicion) {
                         if (boton != Qt::RightButton)
                             return;
                         Dialogo &dialogo = entorno().dialogo;
                         LimpiarOpcionesMenu(dialogo);
                         UbicarCeldaDelMouse(*forma.Fg1);
                         MostrarMenuContextual(dialogo, forma.Fg1->viewport()->mapToGlobal(posicion));
                         // Copied first: an operation may open a window that
                         // pops the menu again.
                         const std::array<bool, 9> elegidos = dialogo.MenuContextual;
                         if (elegidos[0])
                             operaciones.altas();
                         if (elegidos[1])
                             operaciones.bajas();
                         if (elegidos[2])
                             operaciones.cambios();
                         if (elegidos[4])
                             ConManejoDeErrores([&] { QuitarFilas(*forma.Fg1); });
                         if (elegidos[6])
                             forma.MostrarFiltro();
                         if (elegidos[7])
                             operaciones.copiar();
                     });
}
