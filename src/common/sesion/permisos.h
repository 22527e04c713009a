#pragma once

#include <QString>
#include <QtGlobal>

// The logged user's rights, read from `usuarios` at every session load.
struct PermisosUsuario
{
    QString PermisosMenu; // "1"/"0" per menu item, four blocks of 50
    QString ModificarCosto, ModificarPlazo, ModificarCredito;
    // Module rights: three letters "S"/"N" for add, cancel and edit.
    QString OrdenesCompra, Compras, ContraRecibos, Cotizaciones, Pedidos, Remisiones, Facturas, Produccion, Traspasos,
        CxC, CxP, NotasCliente, NotasProveedor, Licitaciones, Ajustes, Clientes, Agentes, Proveedores, Marcas, Lineas,
        Productos, Bancos, FoliosFacturas, FoliosNotas;
    QString AplicarSeriesEnFacturas;
    QString SerieFacturacion1, SerieFacturacion2, SerieFacturacion3, SerieFacturacion4, SerieFacturacion5,
        SerieFacturacion6, SerieFacturacion7, SerieFacturacion8, SerieFacturacion9;
};

// The default series of each document kind, and the default rows of the
// invoice and credit-note number series.
struct SeriesPredeterminadas
{
    QString OrdenesCompra, Compras, Licitaciones, ContraRecibos, Cotizaciones, Pedidos, Remisiones, Produccion,
        Traspasos, Ncp, Ajustes;
    qint32 FoliosFacturas = 0; // `Numero` of the default `[folios facturas]` row
    qint32 FoliosNotas = 0;    // `Numero` of the default `[folios notas]` row
};

// The module right check before an add ("A"), a cancel ("B") or an edit ("C"):
// characters 1, 2 and 3 of a module rights value, "S" allowing. A refusal shows
// its warning and answers false; any other operation answers false silently.
bool ValidarPermiso(const QString &permisos, const QString &operacion);
