#include "frmcatalogo.h"

#include "catalogs/listas/busquedalista.h"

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
    auto *hueco = new QWidget(barra);
    hueco->setFixedWidth(16);
    barra->addWidget(hueco);
}

} // namespace

FrmCatalogo::FrmCatalogo(const CatalogoLista &catalogo, QWidget *padre)
    : VentanaLista(catalogo.caption, false, padre)
    , m_catalogo(catalogo)
{
    setObjectName(catalogo.ventana);
    const auto agregar = [this](const QString &texto, const QString &ayuda, void (FrmCatalogo::*operacion)()) {
        QAction *a = Toolbar1->addAction(texto);
        a->setToolTip(ayuda);
        if (operacion)
            connect(a, &QAction::triggered, this, operacion);
        return a;
    };
    agregar(QStringLiteral("Altas"), QStringLiteral("Insert"), &FrmCatalogo::AbrirAltas);
    QAction *bajas = agregar(QStringLiteral("Bajas"), catalogo.ayudaBajas, &FrmCatalogo::DarDeBaja);
    // The delete hangs from the cancel's button, sharing its position.
    auto *menuBajas = new QMenu(this);
    connect(menuBajas->addAction(QStringLiteral("Borrar")), &QAction::triggered, this, &FrmCatalogo::BorrarRegistro);
    bajas->setMenu(menuBajas);
    agregar(QStringLiteral("Cambios"), QStringLiteral("Enter"), &FrmCatalogo::AbrirCambios);
    agregarHueco(Toolbar1);
    agregar(QStringLiteral("Copiar"), QStringLiteral("Ctrl-C"), &FrmCatalogo::CopiarSeleccion);
    agregar(QStringLiteral("Ver"), QStringLiteral("Ctrl-1"), &FrmCatalogo::ImprimirCatalogo);
    Toolbar1->addSeparator();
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
    if (!habilitado(1))
        return;
    AbrirVentanaModal(m_catalogo.ventanaAlta, this);
}

void FrmCatalogo::AbrirCambios()
{
    if (!habilitado(3) || !tieneFilaDeDatos())
        return;
    const QVariant numero = ValorColumna(*this, QStringLiteral("numero"), 0);
    entorno().registroActual.Numero = qint32(ValorNumerico(numero.toString()));
    AbrirVentanaModal(m_catalogo.ventanaCambio, this);
}

void FrmCatalogo::CopiarSeleccion()
{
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
    // Which modifiers a key asks for: "Ctrl held" looks at Ctrl alone,
    // whatever Shift and Alt hold; "none held" wants Shift, Ctrl and Alt up.
    enum class Modificadores { Cualquiera, Ninguno, ConCtrl, SinCtrl };
    struct TeclaCatalogo
    {
        int tecla;
        Modificadores modificadores;
        void (FrmCatalogo::*operacion)();
    };
    static const TeclaCatalogo teclas[] = {
        {Qt::Key_Escape, Modificadores::Cualquiera, &FrmCatalogo::CerrarLista},
        {Qt::Key_Insert, Modificadores::Cualquiera, &FrmCatalogo::AbrirAltas},
        {Qt::Key_Return, Modificadores::Cualquiera, &FrmCatalogo::AbrirCambios},
        {Qt::Key_Enter, Modificadores::Cualquiera, &FrmCatalogo::AbrirCambios},
        {Qt::Key_Delete, Modificadores::ConCtrl, &FrmCatalogo::BorrarRegistro},
        {Qt::Key_Delete, Modificadores::SinCtrl, &FrmCatalogo::DarDeBaja},
        {Qt::Key_F2, Modificadores::Ninguno, &FrmCatalogo::BuscarNumero},
        {Qt::Key_F3, Modificadores::Ninguno, &FrmCatalogo::BuscarRfc},
        {Qt::Key_F4, Modificadores::Ninguno, &FrmCatalogo::BuscarNombre},
        {Qt::Key_F5, Modificadores::Ninguno, &FrmCatalogo::recargar},
        {Qt::Key_F9, Modificadores::ConCtrl, &FrmCatalogo::AbrirFormato},
        {Qt::Key_1, Modificadores::ConCtrl, &FrmCatalogo::ImprimirCatalogo},
        {Qt::Key_B, Modificadores::ConCtrl, &FrmCatalogo::MostrarFiltro},
        {Qt::Key_C, Modificadores::ConCtrl, &FrmCatalogo::CopiarSeleccion},
        {Qt::Key_Space, Modificadores::ConCtrl, &FrmCatalogo::ordenar},
    };
    const Qt::KeyboardModifiers m = modificadores & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool ctrl = m & Qt::ControlModifier;
    for (const TeclaCatalogo &t : teclas) {
        if (t.tecla != clave)
            continue;
        const bool cumple = t.modificadores == Modificadores::Cualquiera
                            || (t.modificadores == Modificadores::Ninguno && m == Qt::NoModifier)
                            || (t.modificadores == Modificadores::ConCtrl && ctrl)
                            || (t.modificadores == Modificadores::SinCtrl && !ctrl);
        if (!cumple)
            continue;
        // The lists without an RFC search let F3 reach the grid.
        if (t.operacion == &FrmCatalogo::BuscarRfc && m_catalogo.buscarRfc.isEmpty())
            return false;
        (this->*t.operacion)();
        return true;
    }
    // F8 and the rest: nothing of a catalog's.
    return false;
}

void FrmCatalogo::recargar()
{
    RecargarForma(*this);
}

void FrmCatalogo::ordenar()
{
    OrdenarLista(*this);
}
