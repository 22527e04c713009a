#pragma once

#include "fiscal/emision/resultadoemision.h"
#include "fiscal/emision/solicitudemision.h"

// The nine issue routines, one per document kind and scheme. Each reads the
// request, runs its chain of checks (the first refusal ends it) and, for CFD
// and CFDI, builds and seals the document; it writes nothing to the database
// and shows nothing (see ResultadoEmision). A failure inside a step (the
// database, a file) ends the routine with the error's description as its
// message, which only blinks.

ResultadoEmision EmitirIngresoCFDi(const ContextoEmision &ctx, SolicitudEmision &solicitud, const QString &texto);
ResultadoEmision EmitirIngresoCFD(const ContextoEmision &ctx, SolicitudEmision &solicitud, const QString &texto);
ResultadoEmision EmitirIngresoCBB(const ContextoEmision &ctx, SolicitudEmision &solicitud);
ResultadoEmision EmitirIngresoNOTA(const ContextoEmision &ctx, SolicitudEmision &solicitud);
ResultadoEmision EmitirEgresoCFDi(const ContextoEmision &ctx, SolicitudEmision &solicitud, const QString &texto);
ResultadoEmision EmitirEgresoCFD(const ContextoEmision &ctx, SolicitudEmision &solicitud, const QString &texto);
ResultadoEmision EmitirEgresoCBB(const ContextoEmision &ctx, SolicitudEmision &solicitud);
ResultadoEmision EmitirEgresoNOTA(const ContextoEmision &ctx, SolicitudEmision &solicitud);
// The point-of-sale sale with a customer, saved as a delivery note: the
// receiver and its credit limit.
ResultadoEmision EmitirIngresoREMISION(const ContextoEmision &ctx, SolicitudEmision &solicitud);
