#pragma once

class QApplication;

// Starts the program: chooses and opens the company database, shows the main
// window and runs until it closes; answers the exit code.
int IniciarPrograma(QApplication &app);
