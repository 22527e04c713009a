/*
 * Supplies the invoice list's floating panel with its query and with the actions on a movement
 * row. Both actions first ask the base for the kind and number of the current row, then branch on
 * the kind: payments and credit notes go to different windows and print-outs.
 */
#include "panelmovimientos.h"

#include "common/sesion/errores.h"
#include "common/sesion/sesion.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/db/basedatos.h"
#include "platform/manejadores/manejadores.h"

QString SentenciaMovimientosFactura()
{
    // The two kind names are the same literals that both methods below compare with, so they must
    // change together.
    return SentenciaMovimientosDocumento(QStringLiteral("CxC"), QStringLiteral("cxc"), QStringLiteral("NC CLIENTE"),
                                         QStringLiteral("notas cliente"), QStringLiteral("factura"));
}

PanelMovimientos::PanelMovimientos(std::function<EntornoMovimientos()> entorno, QWidget *padre)
    : PanelMovimientosLista(SentenciaMovimientosFactura(), {1200, 1500}, std::move(entorno), padre)
{}

void PanelMovimientos::AbrirMovimiento()
{
    QString movimiento, numero;
    if (!movimientoActual(movimiento, numero))
        return;
    const EntornoMovimientos e = entornoMovimientos();
    QString ventana;
    if (movimiento == QLatin1String("CxC")) {
        e.registro->Pago = numero;
        ventana = QStringLiteral("FrmCxCc");
    } else if (movimiento == QLatin1String("NC CLIENTE")) {
        e.registro->Nota = numero;
        ventana = QStringLiteral("FrmNotasClienteC");
    } else {
        return;
    }
    // This guard must live until the modal window returns; as a local it ends with the method,
    // after the window has closed.
    const LecturaSinGuardar lectura(*e.sesion);
    AbrirVentanaModal(ventana, window());
}

void PanelMovimientos::ImprimirMovimiento()
{
    QString movimiento, numero;
    if (!movimientoActual(movimiento, numero))
        return;
    if (movimiento == QLatin1String("CxC")) {
        // The voucher reads the payment itself, by its key.
        ConManejoDeErrores([&] { LlamarManejador(manejadores().reportes, QStringLiteral("PrnCxC0"), numero); });
        return;
    }
    // The handler may be unset, so it is tested before the call.
    const auto &verNota = accionesFacturas().verNota;
    if (!verNota) {
        AvisarNoDisponible();
        return;
    }
    ConManejoDeErrores([&] { verNota(numero, 1, false, QString()); });
}
