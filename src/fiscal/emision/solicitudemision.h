#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The document an issue routine is asked to issue, as the calling window
// shows it. The invoice windows implement SolicitudEmision now; the credit-note
// windows and the point-of-sale payment dialog will later. A window hands its
// boxes over as the texts they show (each routine reads numbers from them
// itself) and takes back the few writes an issue makes.

enum class DocumentoEmision { Factura, NotaCredito, Remision };

struct ValoresSolicitud
{
    DocumentoEmision documento = DocumentoEmision::Factura;
    // The key of the document being issued (folio, and "-" and the series
    // when there is one), which the addenda hook reads its rows by.
    QString clave;
    QString serie;           // Serie
    QString folio;           // Datos(0)
    QString cliente;         // Datos(1), the customer number
    QString nombreCliente;   // Nombre(0)
    QString agente;          // invoices: Datos(2)
    QString plazo;           // invoices: Datos(3); point of sale: Datos(2)
    QString tipoCambio;      // Datos(5)
    QString descripcion;     // Datos(6), the whole text, however long
    QString retencionIsr;    // invoices: Datos(10)
    QString retencionIva;    // invoices: Datos(11)
    QString retencionCed;    // invoices: Datos(12)
    QString metodoDePago;    // Datos(30); point of sale: Datos(3)
    QString nombreMetodo;    // Nombre(5)
    QString cuenta;          // Datos(31); point of sale: Datos(4)
    QString condiciones;     // Datos(32); point of sale: Datos(5)
    QString motivoDescuento; // Datos(33)
    QString lugarExpedicion; // Datos(34)
    QDateTime fecha;         // Fecha
    QString formaDePago;     // FormaDePago
    QString moneda;          // Moneda
    QString status;          // Status
    qint32 numeroSerie = 0;  // Ingreso (invoices) or Egreso (credit notes)
    QString subTotal, descuento, total;
    // The balance the credit check compares: the invoice add window's Saldo
    // box; the edit window gives that box less the invoice's stored total.
    QString saldo;
    // The detail grid's lines (its rows below the header, in order), each
    // the cells' texts by column from column 0.
    QList<QStringList> lineas;
    // What the window's customer lookup left in ClienteActual.
    qint32 agenteCliente = 0;
    qint32 plazoCliente = 0;
    QString addendaCliente;
};

class SolicitudEmision
{
public:
    virtual ~SolicitudEmision() = default;
    virtual ValoresSolicitud valores() const = 0;

    // The writes an issue makes on the window.
    virtual void escribirFolio(const QString &folio) = 0;           // Datos(0)
    virtual void escribirTipoCambio(const QString &tipoCambio) = 0; // Datos(5)
    // Datos(1) and Nombre(0), when the customer does not exist.
    virtual void escribirCliente(const QString &numero, const QString &nombre) = 0;
    // The agent and term boxes, where the window has them.
    virtual void escribirAgente(const QString &) {}
    virtual void escribirPlazo(const QString &) {}
};
