#pragma once

#include <QString>

// The module right check before an add ("A"), a cancel ("B") or an edit ("C"):
// characters 1, 2 and 3 of a module rights value, "S" allowing. A refusal shows
// its warning and answers false; any other operation answers false silently.
bool ValidarPermiso(const QString &permisos, const QString &operacion);
