#pragma once

#include "platform/report/vistapreviareporte.h"
#include "reports/marco/datosreporte.h"
#include "reports/marco/definicionreporte.h"

// The window of a report layout: its preview, with the mouse wheel scrolling
// the pages one step per notch for as long as it is open.
class FrmReporte : public VistaPreviaReporte
{
    Q_OBJECT
public:
    FrmReporte(const QString &nombre, DocumentoReporte documento, const QString &impresora, const QString &titulo);
    ~FrmReporte() override;

    const QString &nombre() const { return m_nombre; }

    // The layout's start-up: reads the rows of its statement on the session's
    // connection, sets its captions and lays out its pages, then shows the
    // preview modeless as a child of the main window's frame (a window of its
    // own without one). No rows, or a layout wider than the paper, show their
    // warning instead; any other failure goes to MostrarError. Answers the
    // preview, or null when none was shown.
    static FrmReporte *Mostrar(const DefinicionReporte &definicion, const DatosReporte &datos = {});

private:
    QString m_nombre;
};
