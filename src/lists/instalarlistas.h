#pragma once

// Registers the list windows' own windows (the column filter, the list
// designer) under the names the lists open them by, and the cancel and the
// delete of every record kind.
void InstalarListas();
