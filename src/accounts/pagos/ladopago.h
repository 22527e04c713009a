#pragma once

#include <QString>

// Customer payments (`cxc` against invoices "POR COBRAR") and supplier
// payments (`cxp` against purchases "POR PAGAR") are twins: one set of
// routines and windows serves both, told its side.
enum class LadoPago { Clientes, Proveedores };

// The tables and words of one side.
struct TablasPago
{
    QString pagos;      // header table
    QString detalles;   // line table, bracketed
    QString documentos; // the documents paid
    QString clave;      // their key column, also the line's column
    QString socio;      // the partner column of documents, headers and lines
    QString socios;     // the partner table
    QString abierto;    // the open status of a document
    QString documento;  // the document's name in messages ("factura", "compra")
    QString lista;      // the list window ("FrmCxC")
    QString permisos;   // the window's permission slot name, for messages only
};

const TablasPago &Tablas(LadoPago lado);

// The series of payments entered by hand and of the settle run.
inline const QString kSeriePagos = QStringLiteral("A");
inline const QString kSerieSaldar = QStringLiteral("SIS");

// The key of a payment: the folio, "-" and the series, always with the dash.
QString ClavePago(qint32 folio, const QString &serie);
