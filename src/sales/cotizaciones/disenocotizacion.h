#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

// The four quotation and order windows are one form: what tells them apart
// is this table, never a copy of the form. The quotation grid has 18 columns
// (0 to 17), the order grid 19 with "Por Surtir" at 4 and every later column
// one place further right (`d`).
enum class VentanaCotizacion { CotizacionesA, CotizacionesC, PedidosA, PedidosC };

struct DisenoCotizacion
{
    VentanaCotizacion ventana = VentanaCotizacion::CotizacionesA;
    QString nombre;       // "FrmCotizacionesA": the window's object name and handler name
    QString caption;      // "Cotizaciones  ALTAS"
    bool pedido = false;  // the order kind
    bool cambios = false; // an edit window (a stored document)
    QString tabla;        // "cotizaciones", "pedidos"
    QString columnaClave; // "cotizacion", "pedido"
    qint16 tipoPartidas = 0;
    QString etiquetaFolio;     // "Cotización:", "Pedido:"
    QString tagFolio;          // "1", or "1,series" where F1 chooses the series
    QString tipoInicial;       // the sale type of a new document
    QString statusInicial;     // the Status label of a new document
    QStringList statusGuardar; // the statuses that let Guardar on
    int d = 0;                 // the column shift of the order grid

    bool copiaAgenteYPlazo = true;   // leaving the customer box copies the customer's agent and term
    bool lineaLibre = false;         // a code the catalogue lacks stays as a free line
    bool limpiaTextos = false;       // code, description and unit cleaned when a product is entered
    bool cantidadTrasAlta = false;   // a quick add keeps the quantity of the first call
    bool listaEspeciales = false;    // F3: the customer's special prices
    bool descuentoGlobal = false;    // "&Descuento >>"
    bool importarCotizacion = false; // "&Cotizaciones >>"
    bool llenaPorSurtir = false;     // the totals write the quantity into "Por Surtir"
    bool conservaAzul = false;       // the totals keep the blue of a searched code
    bool soloConGuardar = false;     // lookups and level picks only while the document may be saved

    int columnas() const { return pedido ? 19 : 18; }
    int surtir() const { return pedido ? 4 : -1; }
    int cantidad() const { return 4 + d; }
    int precio() const { return 5 + d; }
    int importe() const { return 6 + d; }
    int dcto() const { return 7 + d; }
    int descuento() const { return 8 + d; }
    int subtotal() const { return 9 + d; }
    int impuesto() const { return 10 + d; }
    int iva() const { return 11 + d; }
    int total() const { return 12 + d; }
    int costo() const { return 13 + d; }
    int costoTotal() const { return 14 + d; }
    int com() const { return 15 + d; }
    int comision() const { return 16 + d; }
    int utilidad() const { return 17 + d; }
};

const DisenoCotizacion &Diseno(VentanaCotizacion ventana);

Q_DECLARE_METATYPE(VentanaCotizacion)
