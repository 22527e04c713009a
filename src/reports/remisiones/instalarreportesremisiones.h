#pragma once

// Registers the delivery-note reports by customer and agent, the customer
// orders and credit notes reports and the cash cut, with their layouts.
void InstalarReportesRemisiones();
