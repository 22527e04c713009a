#pragma once

class QApplication;

// Starts the program: the login window chooses and opens the company database
// and lets the user in, then the main window opens; runs until the last window
// closes and answers the exit code.
int IniciarPrograma(QApplication &app);

// What every window of the run shares: Qt's own texts in Spanish, dates in
// Spanish (FijarIdiomaPrograma), the program's icon, windows that open on the
// screen and over their owner.
void PrepararAplicacion(QApplication &app);

// Spanish (Mexico) as the default language of Qt's own widgets (calendars,
// date boxes, the file dialog), whatever the machine's settings: Spanish
// month and day names, and the point as decimal separator. The machine's own
// settings stay what QLocale::system() reads.
void FijarIdiomaPrograma();

// Fills the registry of windows and upward calls: each subsystem's own
// Instalar... function, lowest layer first.
void InstalarPrograma();

// Opens the main window (it deletes itself when it closes).
void AbrirVentanaPrincipal();

// The end of a run, before the application object goes: closes the windows
// still there and lets go of the session's connections.
void TerminarPrograma();
