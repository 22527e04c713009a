#pragma once

#include "comandos/comandosreporte.h"
#include "lienzo/lienzo.h"

#include "printing/formatos/documentoformato.h"
#include "printing/formatos/formatoactual.h"

#include <QHash>
#include <QKeyCombination>
#include <QWidget>

#include <array>

class QMenu;
class QMenuBar;
class QScrollArea;
class QToolBar;

// The print-format designer ("Reporte"): the format of FormatoActual.Clave
// as seven bands on a canvas, with its "R&eporte" and "Ventanas" menus and
// its tool bar. A child of the main window's frame, opened maximised; it sees
// the keys before its controls do. Opening another format (Nuevo, Abrir, a
// deleted format) loads the window again from its first layout.
class FrmReporte : public QWidget
{
    Q_OBJECT
public:
    explicit FrmReporte(QWidget *padre = nullptr);
    ~FrmReporte() override;

    // The format the window holds: the report, section and object records,
    // the object list and the selection.
    DocumentoFormato Documento;

    QMenuBar *Menus;
    QMenu *mnuRte;
    QMenu *mnuRte1;  // Nuevo: the fourteen kinds
    QMenu *mnuRte10; // Controles
    QMenu *mnuVentanas;
    QToolBar *Toolbar1;
    // The toolbar's buttons 1 to 16 at 0 to 15; null for the separators.
    std::array<QAction *, 16> Botones{};
    QScrollArea *Desplazamiento;
    Lienzo *Canvas;

    // While false (the property box has the focus), the window's own keys
    // do not act.
    bool VistaPreviaTeclas = true;

    // The window's load on FormatoActual.Clave: the start layout, the
    // kind's default statement, the stored format read into the document and
    // the canvas, the report selected and the bands stacked.
    void Form_Load();
    // Each time the window becomes the active child.
    void Form_Activate();

    void SeleccionarReporte();
    void SeleccionarSeccion();
    // The object chosen on the canvas or in the object list.
    void SeleccionarObjeto(TipoObjeto tipo, int seccion, int numero);

    // The window's keys: Esc, Delete without Ctrl, F4 alone, Ctrl+2. True
    // when the key was one of them (it is then consumed).
    bool AtenderTecla(int tecla, Qt::KeyboardModifiers modificadores);

    // The tool bar's button 1 to 16, as a click.
    void PulsarBoton(int boton);

    // Whether the design holds changes no save has stored: what a save
    // would write differs from what was read or last saved.
    bool HayCambios() const;
    // Before the window lets its design go (Nuevo, Abrir, Salir, closing):
    // with changes, asks whether to save them. True to go on (saved, or
    // dropped on No); false to stay as it was (Cancelar, or a save that did
    // not store).
    bool DejarDiseno();

    // The commands. Nuevo, Abrir and Salir ask first about unsaved changes.
    void NuevoReporte(const QString &palabra);
    void AbrirReporte();
    bool GuardarReporte();
    void GuardarReporteComo();
    void BorrarSeleccion();
    void MostrarFacturas();
    void Salir();

    // The window's record of the format: the program's one.
    static FormatoActual &Formato() { return FormatoActualPrograma(); }

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    bool event(QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void armarMenus();
    void armarBarra();
    void accionDisenador(const std::function<void(FrmReporte &)> &accion);
    void cargarLienzo(const struct LecturaFormato &lectura);
    // A new format of the kind, without a question.
    void cargarNuevo(const QString &palabra);
    // The document with the canvas places of its objects, as a save takes it.
    DocumentoFormato documentoAGuardar() const;
    GeometriaEnLienzo geometriaEnLienzo() const;

    bool esTeclaPropia(const QKeyEvent &evento) const;

    QHash<QKeyCombination, QAction *> m_atajos;
    bool m_mostrada = false;
    // What was read or last saved, to tell unsaved changes.
    DocumentoFormato m_guardado;
    // What the reader left out of the stored format of m_claveDescartes,
    // which its next save under that key drops: asked before it.
    QString m_claveDescartes;
    QStringList m_descartes;
};
