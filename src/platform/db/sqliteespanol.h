#pragma once

struct sqlite3;

// Makes a SQLite connection compare text as the server kind does: case-insensitive,
// accent-sensitive, in Spanish order. Registers the collation "ES" (which every text
// column of a company database declares), a LIKE that folds case over all of
// Unicode, and Unicode-aware upper() and lower().
void RegistrarFuncionesEspanol(sqlite3 *db);
