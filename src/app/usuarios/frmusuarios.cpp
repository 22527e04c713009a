/*
 * Shows the accounts in a grid and opens the windows that add or change them and edit their
 * rights. The constructor drops two grid signals of the base, fixes the captions row and builds
 * the toolbar; Form_Load then runs the query and lays out the columns. Toolbar, double click and
 * most keys and menu options lead to the same action methods, which ask puede whether button n is
 * visible. Hiding a button in Form_Load therefore blocks the method behind it as well, whichever
 * way it is called.
 */
#include "frmusuarios.h"

#include "app/usuarios/cuentasusuario.h"
#include "app/usuarios/frmusuariosa.h"
#include "app/usuarios/frmusuariosc.h"
#include "app/usuarios/frmusuariosp.h"
#include "common/rejilla/menuscontextuales.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "lists/borrar/mdiinicioborrar.h"
#include "platform/grid/rejilla.h"

#include <QAction>
#include <QCursor>
#include <QKeyEvent>
#include <QToolBar>

namespace {

struct ColumnaUsuarios
{
    const char *titulo; // the field's name as the query writes it
    int ancho;          // twips
    int alineacion;
};

// Entry i is laid over data column i, so the order here must be the order of the query's columns.
// The titles are read as Latin-1, not UTF-8 like the toolbar's.
constexpr ColumnaUsuarios kColumnasUsuarios[] = {
    {"Usuario", 3600, AlineacionRejilla::Izquierda},
    {"Tienda", 1800, AlineacionRejilla::Centro},
    {"Administrador", 1500, AlineacionRejilla::Centro},
    {"Gerente", 1800, AlineacionRejilla::Centro},
};

// An account window or the rights editor, modal over the list; the grid has
// the focus again once it closes.
template<class Ventana, class Argumento>
void abrirModal(Argumento &&argumento, Rejilla *fg1)
{
    // The account windows take the list by reference and the rights editor takes a parent pointer,
    // hence the forwarded argument. Loading happens in the constructor, before exec.
    Ventana ventana(std::forward<Argumento>(argumento));
    ventana.exec();
    fg1->setFocus();
}

} // namespace

FrmUsuarios::FrmUsuarios(QWidget *padre)
    : VentanaLista(QStringLiteral("Usuarios"), false, padre)
{
    setObjectName(QStringLiteral("FrmUsuarios"));
    // The saved widths and the status-bar sums belong to the configurable
    // lists; so do the list keys (teclaLista answers this list's own only).
    disconnect(Fg1, &Rejilla::columnaRedimensionada, this, nullptr);
    disconnect(Fg1, &Rejilla::seleccionCambiada, this, nullptr);
    connect(Fg1, &Rejilla::dobleClic, this, &FrmUsuarios::Cambios);
    connect(Fg1, &Rejilla::botonRaton, this, [this](Qt::MouseButton boton, Qt::KeyboardModifiers, const QPoint &) {
        if (boton == Qt::RightButton)
            menuContextual();
    });

    // Only the captions row is fixed: the field names.
    Fg1->combinarFila(0, false);
    Fg1->combinarFila(1, false);
    Fg1->fijarFilasFijas(1);
    // One row in all, and it is fixed: hayFilas compares 1 > 1 and answers false until the load
    // brings data.
    Fg1->fijarFilas(1);

    // The place in this table is the button number used by puede and Form_Load, separators
    // included: Altas 1, Copiar 5, Permisos 7, Cerrar 9. A new entry in the middle shifts the
    // numbers after it. A null title makes a separator, a null action closes the window.
    const struct
    {
        const char *titulo;
        const char *ayuda;
        void (FrmUsuarios::*accion)();
    } botones[] = {
        {"Altas", "Insert", &FrmUsuarios::Altas},
        {"Borrar", "Supr", &FrmUsuarios::Borrar},
        {"Cambios", "Enter", &FrmUsuarios::Cambios},
        {nullptr, nullptr, nullptr},
        {"Copiar", "Ctrl-C", &FrmUsuarios::Copiar},
        {nullptr, nullptr, nullptr},
        {"Permisos", "Ctrl-P", &FrmUsuarios::Permisos},
        {nullptr, nullptr, nullptr},
        {"Cerrar", "Esc", nullptr},
    };
    for (const auto &b : botones) {
        if (!b.titulo) {
            Toolbar1->addSeparator();
            continue;
        }
        QAction *accion = Toolbar1->addAction(QString::fromUtf8(b.titulo));
        accion->setToolTip(QString::fromUtf8(b.ayuda));
        if (b.accion)
            connect(accion, &QAction::triggered, this, b.accion);
        else
            connect(accion, &QAction::triggered, this, &QWidget::close);
    }
    resize(760, 420);
}

void FrmUsuarios::Form_Load()
{
    const Entorno &e = entorno();
    const bool administrador = e.sesion.Administrador;
    ConManejoDeErrores([&] {
        // An administrator's statement runs without values; anybody else's gets the logged user's
        // name as its single value.
        QVariantList valores;
        if (!administrador)
            valores << e.sesion.Usuario;
        Fg1->enlazar(e.base, SentenciaListaUsuarios(administrador), valores);
        Fg1->leerTodo();
    });
    // A step of its own, so the layout is still tried when the query has failed. The loop stops at
    // the grid's last column if the result has fewer than four.
    ConManejoDeErrores([&] {
        const int fijas = Fg1->columnasFijas();
        // The databases give the field names in their own case.
        for (int i = 0; i < int(std::size(kColumnasUsuarios)) && fijas + i < Fg1->columnas(); ++i) {
            Fg1->fijarTexto(0, fijas + i, QString::fromLatin1(kColumnasUsuarios[i].titulo));
            Fg1->fijarAnchoColumna(fijas + i, kColumnasUsuarios[i].ancho);
            Fg1->fijarAlineacionColumna(fijas + i, kColumnasUsuarios[i].alineacion);
        }
    });
    if (!administrador) {
        // Only Cambios (3), the separator 8 and Cerrar (9) stay for a user who is not an
        // administrator.
        for (int n : {1, 2, 4, 5, 6, 7})
            boton(n)->setVisible(false);
    }
}

bool FrmUsuarios::hayFilas() const
{
    return Fg1->filas() > Fg1->filasFijas() && Fg1->columnas() > Fg1->columnasFijas();
}

bool FrmUsuarios::puede(int n) const
{
    // Altas (1) is the one action that needs no row, so it also works on an empty list.
    const QAction *b = boton(n);
    return b && b->isVisible() && (n == 1 || hayFilas());
}

void FrmUsuarios::Altas()
{
    if (puede(1))
        abrirModal<FrmUsuariosA>(*this, Fg1);
}

void FrmUsuarios::Borrar()
{
    if (puede(2))
        MDIInicioBorrar::Borrar(this);
}

void FrmUsuarios::Cambios()
{
    if (puede(3))
        abrirModal<FrmUsuariosC>(*this, Fg1);
}

void FrmUsuarios::Copiar()
{
    if (puede(5))
        ConManejoDeErrores([this] { CopiarAlPortapapeles(*Fg1, false); });
}

void FrmUsuarios::Permisos()
{
    if (!puede(7))
        return;
    // Must be set before the window is built: its constructor reads this name to choose the user
    // it shows.
    entorno().registroActual.Usuario = ValorColumna(*this, QStringLiteral("usuario")).toString();
    abrirModal<FrmUsuariosP>(this, Fg1);
}

bool FrmUsuarios::teclaLista(int clave, Qt::KeyboardModifiers modificadores)
{
    // The keypad flag is removed so that it cannot spoil the exact comparison with Ctrl;
    // Ctrl+Shift+C is still not Ctrl+C and answers false.
    const Qt::KeyboardModifiers m = modificadores & ~Qt::KeypadModifier;
    const bool control = m == Qt::ControlModifier;
    switch (clave) {
    case Qt::Key_Escape:
        close();
        return true;
    case Qt::Key_Insert:
        Altas();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Cambios();
        return true;
    case Qt::Key_Delete:
        Borrar();
        return true;
    case Qt::Key_C:
        if (!control)
            return false;
        // Straight away: neither the button nor the rows are asked for.
        ConManejoDeErrores([this] { CopiarAlPortapapeles(*Fg1, false); });
        return true;
    case Qt::Key_P:
        if (!control)
            return false;
        Permisos();
        return true;
    default:
        return false;
    }
}

bool FrmUsuarios::event(QEvent *evento)
{
    // Past the base's row count in the status bar: this list has none.
    const bool r = QWidget::event(evento);
    // Activation also comes back after another window was in front, and the keys then go to the
    // grid again.
    if (evento->type() == QEvent::WindowActivate)
        Fg1->setFocus();
    return r;
}

void FrmUsuarios::menuContextual()
{
    Dialogo &d = entorno().dialogo;
    // The choice comes back through flags in the shared dialog state, so old ones are cleared
    // before the menu is shown. The first flag set wins; option 4 works on the grid alone and does
    // not ask puede.
    LimpiarOpcionesMenu(d);
    ConManejoDeErrores([this] { UbicarCeldaDelMouse(*Fg1); });
    MostrarMenuContextual(d, QCursor::pos());
    if (d.MenuContextual[0])
        Altas();
    else if (d.MenuContextual[1])
        Borrar();
    else if (d.MenuContextual[2])
        Cambios();
    else if (d.MenuContextual[4])
        ConManejoDeErrores([this] { QuitarFilas(*Fg1); });
}
