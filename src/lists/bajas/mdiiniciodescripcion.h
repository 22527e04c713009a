#pragma once

#include "lists/bajas/dialogocaja.h"

#include <QString>

#include <optional>

// The free text of a document line, or of a document's single concept
// ("Descripción"): shows Dialogo.Descripcion, up to 255 characters or, with
// Dialogo.DescripcionLarga, 1024; Ctrl+Enter starts a new line. "&Aceptar"
// refuses a text that holds nothing but line breaks and otherwise hands the
// text back through Dialogo.Descripcion and Dialogo.Aceptado; "&Cancelar" or
// the close box leave the caller's text as it was.
class MDIInicioDescripcion : public DialogoCaja
{
    Q_OBJECT
public:
    explicit MDIInicioDescripcion(QWidget *padre = nullptr);

    CajaMultilinea *Datos0;
    QLabel *Label1;

    // The callers' sequence: the text and the form in, the dialog shown
    // modally, the long form cleared again; answers the accepted text, or
    // nothing when the dialog was cancelled.
    static std::optional<QString> Pedir(const QString &texto, bool larga, QWidget *padre = nullptr);

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void aceptar();
};
