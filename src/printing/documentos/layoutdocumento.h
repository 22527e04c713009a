#pragma once

#include "platform/db/comandojerarquico.h"
#include "platform/report/disenoreporte.h"
#include "platform/report/filasreporte.h"
#include "printing/facturas/formatos/disenosfijos.h"

#include <QList>
#include <QString>

#include <functional>

struct Empresa;

// One fixed single-document layout of the document lists (quotations,
// orders, delivery notes, purchase orders, purchases, supplier credit notes,
// counter-receipts, production orders, transfers, adjustments). They all
// share one frame: the letter page, the seven bands, the company heading in
// its two modes, the logo, the footer with who printed and the page number.
// A layout adds only its own controls and its command.
struct LayoutDocumento
{
    // The name the lists ask manejadores().reportes for: "PrnVerCompras1".
    QString nombre;
    // The preview window's caption: "Compras".
    QString caption;
    // The title above the folio frame, its letters spaced: "C O M P R A".
    QString titulo;
    // The layout's own rows over the frame (AplicarFilasDiseno): the heights
    // of Sección6, Sección1 and Sección7 and their controls, the title frame,
    // the party frame and the column headings. The frame's common controls
    // (Sección2, Sección3, `Empresa`, `Agencia`) are not repeated.
    QList<FilaDiseno> filas;
    // The document's header (chapter "n1", one row) and its lines (chapter
    // "n2"), the key bound, in both dialect forms.
    std::function<ComandoJerarquico(const QString &clave)> comando;
    // Captions set from the header row after the company heading (the amount
    // in words, review and payment days) or band changes (a taller detail);
    // empty for a layout that adds nothing.
    std::function<void(DisenoReporte &diseno, const FilasReporte &filas, const Empresa &empresa)> adiciones;
};

// The layouts by family; the frame registers every one of them under its
// name in manejadores().reportes.
const QList<LayoutDocumento> &LayoutsVentas();  // quotations (two), orders, delivery notes
const QList<LayoutDocumento> &LayoutsCompras(); // purchase orders, purchases, supplier credit notes, counter-receipts
const QList<LayoutDocumento> &LayoutsInventario(); // production orders, transfers, adjustments
