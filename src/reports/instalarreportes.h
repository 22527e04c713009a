#pragma once

// Registers the report layouts under their names in the registry's reports
// table, where the list and report windows show them from.
void InstalarReportes();
