#pragma once

#include "platform/report/vistapreviareporte.h"
#include "printing/marco/datosreporte.h"
#include "printing/marco/definicionreporte.h"

// The window of a report layout: its preview, with the mouse wheel scrolling
// the pages one step per notch for as long as it is open.
class FrmVistaReporte : public VistaPreviaReporte
{
    Q_OBJECT
public:
    FrmVistaReporte(const QString &nombre, DocumentoReporte documento, const QString &impresora, const QString &titulo);
    ~FrmVistaReporte() override;

    const QString &nombre() const { return m_nombre; }

    // The layout's start-up: reads the rows of its command on the session's
    // connection (or takes the rows handed over in DatosReporte.Filas), sets
    // its captions, runs the layout's own rules and counts its pages (each is
    // laid out when first shown or printed), checks them against the paper of the printer in use, then
    // shows the preview as a child of the main window's frame (a window of
    // its own without one), maximised when the layout asks, modeless or modal
    // as the layout opens. A layout that opens one per name brings forward
    // the preview already open under its name instead. No rows, or a layout
    // wider than the paper, show their warning instead; any other failure
    // goes to MostrarError. Answers the preview, or null when none was shown
    // or a modal one was closed.
    static FrmVistaReporte *Mostrar(const DefinicionReporte &definicion, const DatosReporte &datos = {});

    // The preview of a layout its caller has already read and laid out,
    // checked against the paper of the printer in use (the paper warning
    // instead when it does not fit), as a modeless child of the main
    // window's frame, maximised when asked. Answers the preview, or null.
    // `impresora` names the printer checked and printed on (empty: the
    // printer in use).
    static FrmVistaReporte *MostrarDocumento(const QString &nombre, DocumentoReporte documento, const QString &titulo,
                                             bool maximizada, const QString &impresora = QString());

    // The same start-up, then every page on the named printer (empty: the
    // printer in use) without the preview, after the printer dialog when
    // `conDialogo`. Answers whether it printed.
    static bool Imprimir(const DefinicionReporte &definicion, const DatosReporte &datos, const QString &impresora,
                         bool conDialogo);

private:
    QString m_nombre;
};
