#pragma once

#include "common/sesion/permisos.h"

#include <QList>
#include <QString>

// What tells one simple catalog's list window from another: the six windows
// (customers, suppliers, agents, banks, brands, lines) are one window driven
// by these rows.
struct CatalogoLista
{
    QString ventana;                              // the window's name ("FrmClientes"), read by cancel and delete
    QString caption;                              // the list's key in `tablas`
    QString tabla;                                // the catalog's table
    QString PermisosUsuario::*permisos = nullptr; // the module's rights letters
    QString ventanaAlta;                          // the add window's name ("FrmClientesA")
    QString ventanaCambio;                        // the edit window's name ("FrmClientesC")
    QString reporte;                              // the catalog's print-out ("PrnClientes0")
    QString buscarNumero;                         // the prompts of F2, F3 and F4; an empty one: no such search
    QString buscarRfc;
    QString buscarNombre;
    QString ayudaBajas;       // the tooltip of "Bajas"
    bool movimientos = false; // the customers' "Mvtos" button and the two positions after it
};

// The six rows, in the order of the main menu.
const QList<CatalogoLista> &CatalogosLista();
// The row of a window name; null for any other name.
const CatalogoLista *CatalogoDeVentana(const QString &ventana);
