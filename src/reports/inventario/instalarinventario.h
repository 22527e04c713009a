#pragma once

// The stock reports' windows, the replenishment grid with its part of the
// replenishment export, and the product and tender print-outs.
void InstalarReportesInventario();
