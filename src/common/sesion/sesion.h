#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <array>

// The logged user and the workstation.
struct Sesion
{
    QString Usuario;
    bool Administrador = false;
    bool Gerente = false;
    int Tienda = 1;
    QString Equipo; // first 20 characters of the computer's name
    QColor ColorFoco;
    QString Contrasena;
    QString ContrasenaAdministrador;
    QString ContrasenaGerente;
    // Entered without a login because no user is an administrator (set-up mode):
    // the only session that gets every right without a `usuarios` row.
    bool EntradaDirecta = false;
    bool PermitirGuardar = true;
    bool MuchosProductos = false;
    QStringList Almacenes; // names of warehouses 1 to 5
};

// The paths of the data folder tree, set at every session load.
struct Carpetas
{
    QString Inicio, Empresas, Imagenes, Errores, EsquemasCFD, EsquemasCFDi;
    QString Empresa, Cer, Xml, Rpt, Bak, Tmp;
    QString Logotipo, ImagenCbb;
    QStringList ArchivosCFD, ArchivosCFDi;
};

// The exchange slots of the password prompt: the caller fills the prompt and
// the expected password and clears Aceptado before showing it, then reads
// Aceptado. ContrasenaEsperada is what the prompt verifies against: a stored
// password hash, or a password kept in the clear (the installation's, a list's).
struct Dialogo
{
    QString Mensaje;
    QString ContrasenaEsperada;
    bool Aceptado = false;
    // The choice slots of the main window's two grid context menus (list
    // grids, detail grids): choosing item i sets slot i - 1; a window clears
    // them with LimpiarOpcionesMenu before it pops a menu up.
    std::array<bool, 9> MenuContextual{};
    std::array<bool, 9> MenuMovimientos{};
    // The product-code change answers here: true once every step ran and the
    // pending change was cleared; left as the caller set it otherwise.
    bool CodigoCambiado = false;
    // The cancellation reason as the reason dialog composed it (reason, date,
    // user); written only when the dialog is accepted.
    QString Motivo;
    // The description dialog's text, in and out, and its long form (1024
    // characters instead of 255).
    QString Descripcion;
    bool DescripcionLarga = false;
};

// The key of the record a list operation works on (cancel, delete), one slot
// per kind of key: the documents' keys, a catalog's or series' number, a
// product code, a user name. The operation stores the key of its kind's slot
// and leaves it there afterwards.
struct RegistroActual
{
    QString Orden, Compra, Contrarecibo, Cotizacion, Pedido, Remision, Factura, Produccion, Traspaso, Pago, Nota,
        Licitacion, Ajuste;
    qint32 Numero = 0;
    QString Codigo;
    QString Usuario;
    // The warehouse a list hands to its add window: "ALMACEN1" to "ALMACEN5"
    // for a stock adjustment.
    QString AlmacenElegido = QStringLiteral("ALMACEN1");
};
