#pragma once

#include "platform/db/basedatos.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <exception>
#include <functional>
#include <type_traits>

class QWidget;

// The calls that go up the layers. A lower folder that must reach a higher
// one (the grid its number formats, a document save the stock rebuild, a list
// its windows, the generic cancel and delete every record kind) asks this one
// registry; each subsystem fills its part in its Instalar... function, which
// the program calls at start-up. Nothing is installed by a static initialiser
// and no lower folder includes a higher one. A member still empty stands for
// a part of the program that is not there yet: the caller says so ("Disponible
// próximamente") or, where it is no window, reports it as an error.

// How a window opens: as a child of the main window's frame with the caller
// returning at once, or modally, the caller waiting until it closes.
enum class Apertura { SinBloquear, Modal };

// Makes a window; the parent is the main window for modal windows and null
// for the frame's children (the frame adopts them).
using FabricaVentana = std::function<QWidget *(QWidget *padre)>;

// The products whose stock is rebuilt: every product, or those listed (none
// when the list is empty). The codes travel as values, for the statements that
// use them to bind.
struct ListaCodigos
{
    bool todos = false;
    QStringList codigos;

    static ListaCodigos todosLosProductos() { return {true, {}}; }
};

// The stock rebuild of one warehouse ("1" to "5") and of the production
// movements.
using RecalculoAlmacen = std::function<void(const BaseDatos &, const ListaCodigos &, const QString &almacen)>;
using RecalculoProduccion = std::function<void(const BaseDatos &, const ListaCodigos &)>;
// The whole rebuild that RecalcularExistencias asks for (warehouse choice 1
// to 5, or any other value for all five with the production movements), in
// as few passes over the movement lines as the inventory can make it.
using RecalculoExistencias = std::function<void(const BaseDatos &, const ListaCodigos &, int almacen)>;

// How the grid turns a cell's value into the text it shows. The function
// receives the cell's value (a text for a typed cell, the typed value of the
// database for a bound one) and the column's format; an empty format asks for
// the value's plain text, which is also the text of a bound cell.
using FormateadorRejilla = std::function<QString(const QVariant &valor, const QString &formato)>;

// Where a failure goes that happens inside the grid's own handling, where no
// caller can catch it (a bound grid reading more rows as the user scrolls).
using ManejadorErrorRejilla = std::function<void(const std::exception &error)>;

// Where the error log writes and what each line names: the data tree's error
// folder (empty until the session load set it), the company's folder and the
// user.
struct DestinoBitacora
{
    QString carpeta;
    QString empresa;
    QString usuario;
};

// An operation on the records selected in a list window, for one record kind
// (cancel, delete); answers whether it went on.
using OperacionRegistros = std::function<bool(QWidget *lista)>;
// Opens something by a document's key: a report or print-out, or a document
// shown read-only.
using AperturaPorClave = std::function<void(const QString &clave)>;

struct Manejadores
{
    // The windows by the name the design gives them ("FrmClientes",
    // "MDIInicioGuardar"); menus, the toolbar and the lists open them through
    // here.
    QHash<QString, FabricaVentana> ventanas;

    // Per record kind ("FACTURAS", "USUARIOS": the list window's name,
    // upper-cased, from its fourth character).
    QHash<QString, OperacionRegistros> cancelar;
    QHash<QString, OperacionRegistros> borrar;
    // Per report or print-out name.
    QHash<QString, AperturaPorClave> reportes;
    // Per document table ("facturas", "compras"): the document shown
    // read-only.
    QHash<QString, AperturaPorClave> documentosSoloLectura;

    // The inventory's stock rebuild, which document saves call.
    RecalculoAlmacen recalcularAlmacen;
    RecalculoProduccion recalcularProduccion;
    // Empty, the rebuild runs the two above warehouse by warehouse.
    RecalculoExistencias recalcularExistencias;

    // The program's number and date formats and error handler for every grid;
    // empty, the grid uses plain built-in forms.
    FormateadorRejilla formatearRejilla;
    ManejadorErrorRejilla errorRejilla;

    // Where the error log writes; empty, the early folder and empty names.
    std::function<DestinoBitacora()> destinoBitacora;

    // The main window's status-bar panels (1 to 6): the list windows read the
    // working year of panel 5 and write their row count and selection sum in
    // panels 3 and 4. Empty while no main window is open.
    std::function<QString(int panel)> textoPanel;
    std::function<void(int panel, const QString &texto)> fijarTextoPanel;
    // Panel 6 shows the user with the administrator's or an ordinary user's
    // picture, as the session load draws it.
    std::function<void(const QString &usuario, bool administrador)> mostrarUsuarioPanel;
    // A save has waited long for another workstation to let go of the
    // database file (true), or that wait is over (false).
    std::function<void(bool esperando)> avisoEspera;

    // The window that carries out a pending product-code change, shown modally
    // inside the session load; empty, the change is only detected.
    std::function<void()> cambioCodigos;
    // The session load run again with the splash window shown modally, after
    // the company record is saved; empty, nothing is reloaded.
    std::function<void()> recargarSesion;

    // The print-out of one document with the user's designed format of its
    // kind (7 invoices, 12 customer credit notes) by its key; answers whether
    // the document was handed to the layout. Empty until the designed formats
    // are there.
    std::function<bool(int tipo, const QString &clave)> imprimirFormato;
};

// The program's one registry.
Manejadores &manejadores();

// A status-bar panel's text; the empty text without a main window.
QString TextoPanel(int panel);
// Writes a status-bar panel; nothing without a main window.
void FijarTextoPanel(int panel, const QString &texto);
// Draws the user's panel (text and picture); nothing without a main window.
void MostrarUsuarioEnPanel(const QString &usuario, bool administrador);

// What an entry without its window or handler yet shows (an information box
// titled "Veltrano").
inline constexpr QStringView kDisponibleProximamente{u"Disponible próximamente"};
void AvisarNoDisponible();

// Runs the handler registered under `nombre` in `tabla` with the arguments
// given; without one it shows "Disponible próximamente" and answers false.
template<typename Funcion, typename... Argumentos>
bool LlamarManejador(const QHash<QString, Funcion> &tabla, const QString &nombre, Argumentos &&...argumentos)
{
    const auto it = tabla.constFind(nombre);
    if (it == tabla.constEnd() || !*it) {
        AvisarNoDisponible();
        return false;
    }
    if constexpr (std::is_same_v<std::invoke_result_t<const Funcion &, Argumentos...>, bool>)
        return (*it)(std::forward<Argumentos>(argumentos)...);
    else {
        (*it)(std::forward<Argumentos>(argumentos)...);
        return true;
    }
}
