#pragma once

#include "lists/ventanalista/ventanalista.h"

// The delivery-note list ("Remisiones") in its plain form: the list of the
// working year with its add, cancel and edit buttons (positions 1 to 3),
// Insert for a new note and Enter for the current one.
class FrmRemisiones : public VentanaLista
{
    Q_OBJECT
public:
    explicit FrmRemisiones(QWidget *padre = nullptr);

    void AbrirAltas();
    void AbrirCambios();
    void DarDeBaja();

protected:
    bool teclaLista(int clave, Qt::KeyboardModifiers modificadores) override;
};

// Opens the stored note `clave` read-only in the edit window, for the windows
// that show a document for reference (the stock history).
void VerRemisionSoloLectura(const QString &clave);
