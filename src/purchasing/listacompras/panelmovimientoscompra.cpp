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
    QString RegistroActual::*clave;
};

const DocumentoMovimientoCompra kDocumentosMovimientoCompra[] = {
    {u"CxP", u"cxp", u"PrnCxP0", &RegistroActual::Pago},
    {u"NC PROVEEDOR", u"notas proveedor", u"PrnVerNotasProveedor1", &RegistroActual::Nota},
};

const DocumentoMovimientoCompra *documentoMovimientoCompra(const QString &movimiento)
{
    for (const DocumentoMovimientoCompra &d : kDocumentosMovimientoCompra)
        if (d.movimiento == movimiento)
            return &d;
    return nullptr;
}

} // namespace

QString SentenciaMovimientosCompra()
{
    return QStringLiteral(
        "select * from ("
        "select 'CxP' as movimiento, c.pago as pago, c.fecha as fecha, d.abono as abono, c.status as status "
        "from [cxp detalles] d inner join cxp c on c.pago = d.pago where d.compra = ? "
        "union all "
        "select distinct 'NC PROVEEDOR' as movimiento, n.nota as pago, n.fecha as fecha, n.total as abono, "
        "n.status as status "
        "from [notas proveedor detalles] d inner join [notas proveedor] n on n.nota = d.nota where d.compra = ?"
        ") as t order by fecha, movimiento, pago");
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
    const DocumentoMovimientoCompra *d = documentoMovimientoCompra(movimiento);
    if (!d)
        d = &kDocumentosMovimientoCompra[1];
    ConManejoDeErrores([&] { LlamarManejador(manejadores().reportes, d->impresion.toString(), numero); });
}
