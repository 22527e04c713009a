#pragma once

// Registers the user list, through which the main window's "&Usuarios" and
// status-bar panel 6 reach the accounts and their rights.
void InstalarUsuarios();
