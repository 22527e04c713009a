#pragma once

#include "platform/ui/colocacionventanas.h"

#include <QHash>
#include <QMainWindow>

#include <functional>

class BarraEstadoPrincipal;
class BarraHerramientas;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QSize;

// The main window: the frame in which list, report and sale windows open.
// Its menus (by the tables of menuprincipal.h), its toolbar, its status bar
// and the rights that enable them live here; making it runs the first session
// load, before the window is shown, so the menus are never seen without the
// user's rights.
class MDIInicio : public QMainWindow
{
    Q_OBJECT
public:
    // How the window loads the session: `inicio` true for the load while the
    // window is made, false for a reload ("&?"). The program shows the splash
    // window, whose making runs the load (for half a second at start, modally
    // on a reload); tests give their own.
    using CargaSesion = std::function<void(bool inicio)>;

    explicit MDIInicio(QWidget *parent = nullptr);
    explicit MDIInicio(CargaSesion carga, QWidget *parent = nullptr);
    ~MDIInicio() override;

    // The open main window, if any.
    static MDIInicio *principal();

    QMdiArea *Area; // where the child windows open
    BarraHerramientas *Toolbar1;
    BarraEstadoPrincipal *StatusBar1;
    QAction *mnuPresenta = nullptr; // "&?"

    // A menu array by its name ("mnuReg", "mnuRte14", "mnuUtil4", "mnuVtna"...)
    // and one of its items by index; null when there is none.
    QMenu *menu(const QString &nombre) const;
    QAction *item(const QString &menu, int indice) const;

    // The click handler of the menu arrays, given the item's index; the
    // shortcuts raise it too. A disabled item, or one inside a disabled
    // submenu, does nothing.
    void ClickMenu(const QString &menu, int indice);
    // Toolbar: a button's click, and a drop-down item's.
    void ClickBoton(int indice);
    void ClickItemBoton(int boton, int item);
    // Status bar: double-click on a panel.
    void DobleClicPanel(int panel);

    // Opens a window of the windows table by its design name: a child of the
    // frame (brought to the front when it is already open) or modal; a
    // window not built yet shows "Disponible próximamente".
    void AbrirVentana(const QString &nombre);
    // The active child window; null when none.
    QWidget *VentanaActiva() const;
    // The open child window of that design name; null when none.
    QMdiSubWindow *VentanaAbierta(const QString &nombre) const;

    void AlinearColumna(int codigo);
    void CerrarVentanaActiva();
    void PedirAnio();
    void OlvidarBaseDatos();
    // "&?": loads the whole session again and brings the menus, the toolbar
    // and the status bar up to date with it.
    void RecargarSesion();
    // The status bar and the user's rights as the session holds them.
    void AplicarSesion();

protected:
    // Every child window of the frame, whoever opens it, is shown wholly
    // inside the area's visible part.
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    QMenu *crearMenu(const QString &nombre, const QString &titulo, QWidget *padre);
    void cargarSesion(bool inicio);
    bool habilitado(const QString &menu, int indice) const;
    void abrirPuntoDeVenta();
    void abrirUsuarios();
    void listarVentanas();
    void mostrarFilasActiva(QMdiSubWindow *sub);
    void mosaico(Qt::Orientation orientacion);
    QWidget *destinoTeclas();
    void enviarTecla(int tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier);

    QHash<QString, QMenu *> m_menus;
    QHash<QString, QAction *> m_padres; // submenu -> the item that opens it
    CargaSesion m_carga;
};

// The session load run again from outside the main window (the company window
// after a save): the splash window shown modally, then the main window, when
// one is open, brought up to date.
void RecargarSesionPrincipal();
