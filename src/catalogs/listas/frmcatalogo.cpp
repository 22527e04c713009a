/*
 * Builds one list window from its catalog row and leads buttons, menu entries, double clicks and
 * keys into the same operations. The constructor lays out the toolbar and connects the grid, while
 * teclaLista looks keys up in a table. The operations written here test their own toolbar
 * position, so the checks hold whichever way they are started. An edit hands its record number to
 * the next window through the session's registroActual.
 */
#include "frmcatalogo.h"

#include "catalogs/listas/busquedalista.h"
#include "catalogs/listas/teclascatalogo.h"

#include "common/rejilla/menuscontextuales.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/texto.h"
#include "lists/ayudas/ayuda.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazusuario.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

namespace {

// The space at position 4: it holds its position without a button.
void agregarHueco(QToolBar *barra)
{
    // addWidget gives the toolbar an action for the widget, so the gap counts among the actions
    // just as a button does.
    auto *hueco = new QWidget(barra);
    hueco->setFixedWidth(16);
    barra->addWidget(hueco);
}

} // namespace

// The row is kept by reference and not copied, so it must outlive the window, as the rows of
// CatalogosLista() do.
FrmCatalogo::FrmCatalogo(const CatalogoLista &catalogo, QWidget *padre)
    : VentanaLista(catalogo.caption, false, padre)
    , m_catalogo(catalogo)
{
    setObjectName(catalogo.ventana);
    // With a null operation the button is added but nothing is connected to it here, as with
    // "Mvtos".
    const auto agregar = [this](const QString &texto, const QString &ayuda, void (FrmCatalogo::*operacion)()) {
        QAction *a = Toolbar1->addAction(texto);
        a->setToolTip(ayuda);
        if (operacion)
            connect(a, &QAction::triggered, this, operacion);
        return a;
    };
    // The order of these calls fixes the numbers that the operations pass to habilitado and
    // VerificarSeguridad. Moving a button without changing its number would make its operation
    // test another one.
    agregar(QStringLiteral("Altas"), QStringLiteral("Insert"), &FrmCatalogo::AbrirAltas);
    QAction *bajas = agregar(QStringLiteral("Bajas"), catalogo.ayudaBajas, &FrmCatalogo::DarDeBaja);
    // The delete hangs from the cancel's button, sharing its position.
    auto *menuBajas = new QMenu(this);
    connect(menuBajas->addAction(QStringLiteral("Borrar")), &QAction::triggered, this, &FrmCatalogo::BorrarRegistro);
    // "Borrar" is an action of the menu and not of the toolbar, so it takes no position of its own
    // and "Cambios" stays at 3.
    bajas->setMenu(menuBajas);
    agregar(QStringLiteral("Cambios"), QStringLiteral("Enter"), &FrmCatalogo::AbrirCambios);
    agregarHueco(Toolbar1);
    agregar(QStringLiteral("Copiar"), QStringLiteral("Ctrl-C"), &FrmCatalogo::CopiarSeleccion);
    agregar(QStringLiteral("Ver"), QStringLiteral("Ctrl-1"), &FrmCatalogo::ImprimirCatalogo);
    Toolbar1->addSeparator();
    // These two come after position 7, so they move only "Cerrar", from 8 to 10, and leave the
    // numbers tested by the operations alone.
    if (catalogo.movimientos) {
        agregar(QStringLiteral("Mvtos"), QString(), nullptr);
        Toolbar1->addSeparator();
    }
    agregar(QStringLiteral("Cerrar"), QStringLiteral("Esc"), &FrmCatalogo::CerrarLista);
    Toolbar1->addSeparator();

    connect(Fg1, &Rejilla::dobleClic, this, &FrmCatalogo::AbrirCambios);
    connect(Fg1, &Rejilla::filaCambiada, this,
            [this](int anterior, int nueva) { MarcarFilaLista(*Fg1, anterior, nueva); });
    ActivarMenuContextualLista(*this, {[this] { AbrirAltas(); }, [this] { DarDeBaja(); }, [this] { AbrirCambios(); },
                                       [this] { CopiarSeleccion(); }});
}

void FrmCatalogo::AbrirAltas()
{
    // No data row is asked for, so a first record can be added to an empty list.
    if (!habilitado(1))
        return;
    AbrirVentanaModal(m_catalogo.ventanaAlta, this);
}

void FrmCatalogo::AbrirCambios()
{
    if (!habilitado(3) || !tieneFilaDeDatos())
        return;
    // The number must be in registroActual before the modal window opens, because the edit window
    // takes from there which record to show.
    const QVariant numero = ValorColumna(*this, QStringLiteral("numero"), 0);
    entorno().registroActual.Numero = qint32(ValorNumerico(numero.toString()));
    AbrirVentanaModal(m_catalogo.ventanaCambio, this);
}

void FrmCatalogo::CopiarSeleccion()
{
    // The tests stop at the first that fails, so the password check is reached only with the
    // button enabled and a row to copy.
    if (!habilitado(5) || !tieneFilaDeDatos() || !VerificarSeguridad(*this, 5))
        return;
    ConManejoDeErrores([&] { CopiarAlPortapapeles(*Fg1, false); });
    Fg1->setFocus();
}

void FrmCatalogo::ImprimirCatalogo()
{
    if (!habilitado(6) || !tieneFilaDeDatos() || !VerificarSeguridad(*this, 6))
        return;
    LlamarManejador(manejadores().reportes, m_catalogo.reporte, QString());
}

void FrmCatalogo::BuscarNumero()
{
    // Numero compares for equality: 5 finds record 5 but not 15 or 50, while the RFC and name
    // searches accept a match anywhere in the text.
    BuscarEnLista(*this, QStringLiteral("numero"), m_catalogo.buscarNumero, BusquedaLista::Numero);
}

void FrmCatalogo::BuscarRfc()
{
    BuscarEnLista(*this, QStringLiteral("rfc"), m_catalogo.buscarRfc, BusquedaLista::Contiene);
}

void FrmCatalogo::BuscarNombre()
{
    BuscarEnLista(*this, QStringLiteral("nombre"), m_catalogo.buscarNombre, BusquedaLista::Contiene);
}

bool FrmCatalogo::teclaLista(int clave, Qt::KeyboardModifiers modificadores)
{
    using M = ModificadoresTecla;
    // The table can be static because each row receives the window as an argument. F4 is not
    // listed: the shared rows hand it to the base, which comes back through Buscar to
    // BuscarNombre.
    static const TeclaCatalogo<FrmCatalogo> propias[] = {
        {Qt::Key_F2, M::Ninguno, &FrmCatalogo::BuscarNumero},
        {Qt::Key_F3, M::Ninguno, &FrmCatalogo::BuscarRfc},
        {Qt::Key_1, M::ConCtrl, &FrmCatalogo::ImprimirCatalogo},
    };
    // The lists without an RFC search let F3 reach the grid; F8 and the rest
    // are nothing of a catalog's.
    if (clave == Qt::Key_F3 && m_catalogo.buscarRfc.isEmpty())
        return false;
    return TeclaDeCatalogo(*this, propias, clave, modificadores, [this, clave] { teclaDeLaBase(clave); });
}
