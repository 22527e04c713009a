#pragma once

// Registers the sales report windows and their layouts (the invoices by
// customer, agent and brand, the most-sold products, the monthly report for
// the tax authority).
void InstalarReportesVentas();
