#pragma once

// Registers the payables and purchasing report windows.
void InstalarReportesCompras();
