/*
 * Opens or prints the document behind the selected row of a purchase's movement list. A small
 * table maps the row's movement text to a document table, a report name and the session field that
 * takes the key, and both actions look the row up there before calling a registered handler. They
 * part on an unknown movement: opening gives up, printing falls back to the credit note.
 */
#include "panelmovimientoscompra.h"

#include "common/sesion/errores.h"
#include "common/sesion/sesion.h"
#include "platform/manejadores/manejadores.h"

namespace {

// What each kind of movement opens and prints through: its document table
// for the read-only viewers and its print-out's name.
struct DocumentoMovimientoCompra
{
    QStringView movimiento;
    QStringView tabla;
    QStringView impresion;
    // A pointer to member, so the table can say which session field takes the key while
    // AbrirMovimiento supplies the record itself.
    QString RegistroActual::*clave;
};

// The order counts: ImprimirMovimiento takes entry 1 as its fallback, so the credit note must stay
// second.
const DocumentoMovimientoCompra kDocumentosMovimientoCompra[] = {
    {u"CxP", u"cxp", u"PrnCxP0", &RegistroActual::Pago},
    {u"NC PROVEEDOR", u"notas proveedor", u"PrnVerNotasProveedor1", &RegistroActual::Nota},
};

// The documents of a kind of movement; `otro` for any other kind.
const DocumentoMovimientoCompra *documentoMovimientoCompra(const QString &movimiento,
                                                           const DocumentoMovimientoCompra *otro = nullptr)
{
    for (const DocumentoMovimientoCompra &d : kDocumentosMovimientoCompra)
        if (d.movimiento == movimiento)
            return &d;
    return otro;
}

} // namespace

QString SentenciaMovimientosCompra()
{
    return SentenciaMovimientosDocumento(QStringLiteral("CxP"), QStringLiteral("cxp"), QStringLiteral("NC PROVEEDOR"),
                                         QStringLiteral("notas proveedor"), QStringLiteral("compra"));
}

PanelMovimientosCompra::PanelMovimientosCompra(std::function<EntornoMovimientos()> entorno, QWidget *padre)
    : PanelMovimientosLista(SentenciaMovimientosCompra(), {1500, 1200}, std::move(entorno), padre)
{}

void PanelMovimientosCompra::AbrirMovimiento()
{
    QString movimiento, numero;
    if (!movimientoActual(movimiento, numero))
        return;
    const DocumentoMovimientoCompra *d = documentoMovimientoCompra(movimiento);
    if (!d)
        return;
    const EntornoMovimientos e = entornoMovimientos();
    // Named so that it lives to the end of the method: it has to outlast the viewer call below.
    const LecturaSinGuardar lectura(*e.sesion);
    e.registro->*d->clave = numero;
    ConManejoDeErrores([&] { LlamarManejador(manejadores().documentosSoloLectura, d->tabla.toString(), numero); });
}

void PanelMovimientosCompra::ImprimirMovimiento()
{
    QString movimiento, numero;
    if (!movimientoActual(movimiento, numero))
        return;
    // Anything but a payment is a credit note.
    const DocumentoMovimientoCompra *d = documentoMovimientoCompra(movimiento, &kDocumentosMovimientoCompra[1]);
    ConManejoDeErrores([&] { LlamarManejador(manejadores().reportes, d->impresion.toString(), numero); });
}
