#pragma once

#include <atomic>

struct sqlite3;

// Makes a SQLite connection compare text as the server kind does: case-insensitive,
// accent-sensitive, in Spanish order. Registers the collation "ES" (which every text
// column of a company database declares), a LIKE that folds case over all of
// Unicode, and Unicode-aware upper() and lower().
void RegistrarFuncionesEspanol(sqlite3 *db);
// The LIKE above, giving up (the statement fails as interrupted) once `alto`
// is set; with none, it never does.
void RegistrarLikeEspanol(sqlite3 *db, const std::atomic<bool> *alto);
