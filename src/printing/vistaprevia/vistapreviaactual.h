#pragma once

#include <QString>

// The document the invoice preview last opened or acted on. Each preview
// window keeps its own kind and key, and puts them here just before it opens
// the recipients dialog ("MDIInicioDestinatarios2"), which reads them.
struct VistaPrevia
{
    QString NombreDocumento; // the kind: "facturas"
    QString NumeroDocumento; // the document's key
};

inline VistaPrevia &VistaPreviaActual()
{
    static VistaPrevia vista;
    return vista;
}
