#pragma once

// Registers the fiscal document routines: the issue of each scheme and the
// handlers other folders reach them by.
void InstalarFiscal();
