#pragma once

#include <QString>

// Registers the ticket print of the sale screens ("ImprimirTicket") over the
// session's records: the delivery note's key goes to RegistroActual.Remision,
// the set printed becomes ConfiguracionTpv.Actual, and the printer it leaves
// current stays the point of sale's for the next print.
void InstalarImpresionTicket();

// The point of sale's current printer (empty: the system's default); the
// report and document print-outs keep their own.
QString ImpresoraTicketEnUso();
void FijarImpresoraTicketEnUso(const QString &nombre);
