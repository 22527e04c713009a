#pragma once

// Registers the list framework's windows that the list windows open by name
// (Ctrl+B: the column filter) and the cancel of every record kind.
void InstalarListas();
