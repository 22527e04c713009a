#pragma once

#include "platform/report/paginacionreporte.h"
#include "platform/report/paginasreporte.h"

#include <QWidget>

#include <memory>

class QLabel;

class QToolBar;

// The preview of a report: its pages on screen, moved through page by page and
// zoomed, printed on a printer or written to a PDF file. Everything has a
// key: Page Down and Page Up the next and previous page, Home and End the
// first and last, "+" and "-" the zoom, "*" the whole page, Ctrl+P print,
// Ctrl+S the PDF file, Esc closes the preview (the frame's child window that
// holds it, when it is one).
class VistaPreviaReporte : public QWidget
{
    Q_OBJECT
public:
    // `impresora` is the printer the print button starts from (empty: the
    // system's default printer); `titulo` names the PDF document.
    VistaPreviaReporte(DocumentoReporte documento, const QString &impresora, const QString &titulo,
                       QWidget *padre = nullptr);
    ~VistaPreviaReporte() override;

    const DocumentoReporte &documento() const { return m_documento; }
    PaginasReporte *vista() const { return m_vista; }
    QToolBar *barra() const { return m_barra; }
    int paginaActual() const;
    int paginas() const { return int(m_documento.paginas.size()); }

    void irAPagina(int pagina);
    // The printer dialog, then the pages on the printer chosen.
    void imprimir();
    // The save dialog, then the PDF file.
    void exportarPdf();
    void cerrar();

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void actualizarPagina();
    // The top of the first page in view, the company's name first.
    void alPrincipio();

    DocumentoReporte m_documento;
    QString m_impresora;
    QString m_titulo;
    QToolBar *m_barra;
    PaginasReporte *m_vista;
    QLabel *m_pagina;
};
