#include "printing/documentos/layoutdocumento.h"

// The purchasing and stock layouts come with their own files; until then the
// families are empty, so the frame registers the sales layouts alone.
const QList<LayoutDocumento> &LayoutsCompras()
{
    static const QList<LayoutDocumento> layouts;
    return layouts;
}

const QList<LayoutDocumento> &LayoutsInventario()
{
    static const QList<LayoutDocumento> layouts;
    return layouts;
}
