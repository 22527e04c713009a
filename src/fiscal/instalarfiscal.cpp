/*
 * Binds the invoice and credit-note routines to their scheme names in the issue dispatch, then
 * installs the addenda handlers.
 */
#include "instalarfiscal.h"

#include "fiscal/addendas/instalaraddendas.h"
#include "fiscal/emision/despachoemision.h"
#include "fiscal/emision/rutinasemision.h"

void InstalarFiscal()
{
    using D = DocumentoEmision;
    // The CBB and NOTA routines take no text, so this wraps them in the three-argument form the
    // others have and drops the text. The routine's pointer is captured by value because the
    // returned function outlives this call.
    auto sinTexto = [](ResultadoEmision (*rutina)(const ContextoEmision &, SolicitudEmision &)) {
        return [rutina](const ContextoEmision &c, SolicitudEmision &s, const QString &) { return rutina(c, s); };
    };
    RegistrarEmision(D::Factura, QStringLiteral("CFDI"), EmitirIngresoCFDi);
    RegistrarEmision(D::Factura, QStringLiteral("CFD"), EmitirIngresoCFD);
    RegistrarEmision(D::Factura, QStringLiteral("CBB"), sinTexto(EmitirIngresoCBB));
    RegistrarEmision(D::Factura, QStringLiteral("NOTA"), sinTexto(EmitirIngresoNOTA));
    RegistrarEmision(D::NotaCredito, QStringLiteral("CFDI"), EmitirEgresoCFDi);
    RegistrarEmision(D::NotaCredito, QStringLiteral("CFD"), EmitirEgresoCFD);
    RegistrarEmision(D::NotaCredito, QStringLiteral("CBB"), sinTexto(EmitirEgresoCBB));
    RegistrarEmision(D::NotaCredito, QStringLiteral("NOTA"), sinTexto(EmitirEgresoNOTA));
    InstalarAddendasFiscales();
}
