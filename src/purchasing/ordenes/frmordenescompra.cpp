#include "frmordenescompra.h"

#include "guardadoorden.h"

#include "catalogs/listas/busquedalista.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/texto.h"
#include "lists/ayudas/ayuda.h"
#include "lists/bajas/mdiiniciobajas.h"
#include "lists/ventanalista/teclaslista.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazusuario.h"

#include <QAction>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolBar>

#include <functional>

namespace {

const QColor kRojoOrden(255, 0, 0);
const QColor kBlancoOrden(255, 255, 255);
const QColor kAmarilloOrden(255, 255, 0);
const QColor kNegroOrden(0, 0, 0);

using TeclaOrden = TeclaLista<FrmOrdenesCompra>;
using MTeclaOrden = ModificadoresTecla;

void ordenarYColorear(FrmOrdenesCompra &v)
{
    OrdenarLista(v);
    v.ColorearEstados();
}

void recargarOrdenes(FrmOrdenesCompra &v)
{
    RecargarForma(v);
}

const TeclaOrden kTeclasOrdenes[] = {
    {Qt::Key_Escape, MTeclaOrden::Cualquiera, [](FrmOrdenesCompra &v) { v.CerrarLista(); }},
    {Qt::Key_Insert, MTeclaOrden::Cualquiera, [](FrmOrdenesCompra &v) { v.AbrirAltas(); }},
    {Qt::Key_Return, MTeclaOrden::Cualquiera, [](FrmOrdenesCompra &v) { v.AbrirCambios(); }},
    {Qt::Key_Enter, MTeclaOrden::Cualquiera, [](FrmOrdenesCompra &v) { v.AbrirCambios(); }},
    {Qt::Key_Delete, MTeclaOrden::ConCtrl, [](FrmOrdenesCompra &v) { v.BorrarRegistro(); }},
    {Qt::Key_Delete, MTeclaOrden::SinCtrl, [](FrmOrdenesCompra &v) { v.DarDeBaja(); }},
    {Qt::Key_F2, MTeclaOrden::Ninguno, [](FrmOrdenesCompra &v) { v.BuscarFolio(); }},
    {Qt::Key_F3, MTeclaOrden::Ninguno, [](FrmOrdenesCompra &v) { v.BuscarProveedor(); }},
    {Qt::Key_F4, MTeclaOrden::Ninguno, [](FrmOrdenesCompra &v) { v.BuscarReferencia(); }},
    {Qt::Key_F5, MTeclaOrden::Ninguno, &recargarOrdenes},
    {Qt::Key_F6, MTeclaOrden::Ninguno, [](FrmOrdenesCompra &v) { v.BuscarCodigo(); }},
    {Qt::Key_F7, MTeclaOrden::Ninguno, [](FrmOrdenesCompra &v) { v.BuscarDescripcion(); }},
    {Qt::Key_F8, MTeclaOrden::Ninguno, nullptr}, // the working year: the list base's own
    {Qt::Key_F9, MTeclaOrden::ConCtrl, nullptr}, // the list designer
    {Qt::Key_1, MTeclaOrden::ConCtrl, [](FrmOrdenesCompra &v) { v.VerDocumento(1); }},
    {Qt::Key_2, MTeclaOrden::ConCtrl, [](FrmOrdenesCompra &v) { v.VerDocumento(2); }},
    {Qt::Key_B, MTeclaOrden::ConCtrl, nullptr}, // the column filter
    {Qt::Key_C, MTeclaOrden::ConCtrl, [](FrmOrdenesCompra &v) { v.CopiarSeleccion(); }},
    {Qt::Key_Space, MTeclaOrden::ConCtrl, &ordenarYColorear},
};

} // namespace

std::optional<ColoresFila> ColoresEstadoOrden(const QString &status)
{
    if (status == kPorSurtir)
        return ColoresFila{kRojoOrden, kBlancoOrden};
    if (status == kBackOrder)
        return ColoresFila{kAmarilloOrden, kNegroOrden};
    return std::nullopt;
}

FrmOrdenesCompra::FrmOrdenesCompra(QWidget *padre)
    : VentanaLista(QStringLiteral("Ordenes de Compra"), true, padre)
{
    setObjectName(QStringLiteral("FrmOrdenesCompra"));
    Requerido1 = QStringLiteral("orden");
    Requerido2 = QStringLiteral("periodo");
    const auto agregar = [this](const QString &texto, const QString &ayuda, auto operacion) {
        QAction *a = Toolbar1->addAction(texto);
        a->setToolTip(ayuda);
        connect(a, &QAction::triggered, this, operacion);
        return a;
    };
    const auto menu = [this](QAction *boton, const QString &texto, const std::function<void()> &operacion) {
        auto *m = new QMenu(this);
        connect(m->addAction(texto), &QAction::triggered, this, operacion);
        boton->setMenu(m);
    };
    agregar(QStringLiteral("Altas"), QStringLiteral("Insert"), [this] { AbrirAltas(); });
    menu(agregar(QStringLiteral("Bajas"), QStringLiteral("Supr, Ctrl-Supr"), [this] { DarDeBaja(); }),
         QStringLiteral("Borrar"), [this] { BorrarRegistro(); });
    agregar(QStringLiteral("Cambios"), QStringLiteral("Enter"), [this] { AbrirCambios(); });
    Toolbar1->addSeparator();
    agregar(QStringLiteral("Copiar"), QStringLiteral("Ctrl-C"), [this] { CopiarSeleccion(); });
    menu(agregar(QStringLiteral("Ver"), QStringLiteral("Ctrl-1, Ctrl-2"), [this] { VerDocumento(1); }),
         QStringLiteral("Diseño"), [this] { VerDocumento(2); });
    menu(agregar(QStringLiteral("Código"), QStringLiteral("F6, F7"), [this] { BuscarCodigo(); }),
         QStringLiteral("Descripción"), [this] { BuscarDescripcion(); });
    Toolbar1->addSeparator();
    agregar(QStringLiteral("Cerrar"), QStringLiteral("Esc"), [this] { CerrarLista(); });
    Toolbar1->addSeparator();

    m_marca = new MarcaFilas(*Fg1, this);
    connect(Fg1, &Rejilla::dobleClic, this, &FrmOrdenesCompra::AbrirCambios);
    connect(Fg1, &Rejilla::filaCambiada, this,
            [this](int anterior, int nueva) { MarcarFilaLista(*Fg1, anterior, nueva); });
    ActivarMenuContextualLista(*this, {[this] { AbrirAltas(); }, [this] { DarDeBaja(); }, [this] { AbrirCambios(); },
                                       [this] { CopiarSeleccion(); }});
}

void FrmOrdenesCompra::Form_Load()
{
    VentanaLista::Form_Load();
    ColorearEstados();
}

void FrmOrdenesCompra::ColorearEstados()
{
    const int status = IndiceColumna(*this, QStringLiteral("status"));
    if (status <= 0) {
        m_marca->detener();
        return;
    }
    ConManejoDeErrores([&] {
        m_marca->aplicar(
            [status](const Rejilla &grid, int fila) { return ColoresEstadoOrden(grid.texto(fila, status)); });
    });
}

void FrmOrdenesCompra::colorearSiRecargada()
{
    // A search whose answer was empty loaded nothing: the grid keeps its
    // colours, refreshed rows included.
    if (!m_marca->activa())
        ColorearEstados();
}

QString FrmOrdenesCompra::ordenActual()
{
    return LimpiarTexto(ValorColumna(*this, QStringLiteral("orden")));
}

void FrmOrdenesCompra::AbrirAltas()
{
    if (!habilitado(1))
        return;
    AbrirVentanaModal(QStringLiteral("FrmOrdenesCompraA"), this);
}

void FrmOrdenesCompra::AbrirCambios()
{
    if (!habilitado(3) || !tieneFilaDeDatos())
        return;
    entorno().registroActual.Orden = ordenActual();
    AbrirVentanaModal(QStringLiteral("FrmOrdenesCompraC"), this);
}

void FrmOrdenesCompra::DarDeBaja()
{
    BajaDesdeLista(*this);
}

void FrmOrdenesCompra::BorrarRegistro()
{
    BorradoDesdeLista(*this);
}

void FrmOrdenesCompra::CopiarSeleccion()
{
    if (!habilitado(5) || !tieneFilaDeDatos() || !VerificarSeguridad(*this, 5))
        return;
    ConManejoDeErrores([&] { CopiarAlPortapapeles(*Fg1, false); });
}

void FrmOrdenesCompra::VerDocumento(int modo)
{
    if (!habilitado(6) || !tieneFilaDeDatos() || !VerificarSeguridad(*this, 6))
        return;
    ImprimirDocumento(ordenActual(), modo);
}

void FrmOrdenesCompra::ImprimirDocumento(const QString &clave, int modo)
{
    if (modo == 1) {
        // The layout is shown modeless: the list stays usable.
        ConManejoDeErrores(
            [&] { LlamarManejador(manejadores().reportes, QStringLiteral("PrnVerOrdenCompra1"), clave); });
        return;
    }
    bool impreso = false;
    ConManejoDeErrores([&] {
        const auto &imprimir = manejadores().imprimirFormato;
        if (!imprimir) {
            AvisarNoDisponible();
            return;
        }
        // Kind 1: purchase orders among the designed formats' documents.
        impreso = imprimir(1, clave);
    });
    if (!impreso)
        Fg1->setFocus();
}

void FrmOrdenesCompra::BuscarFolio()
{
    // A number is looked for in every year; "*" goes back to the working year.
    BuscarEnLista(*this, QStringLiteral("folio"), QStringLiteral("Número de Folio a Buscar"), BusquedaLista::Numero,
                  true);
    colorearSiRecargada();
}

void FrmOrdenesCompra::BuscarProveedor()
{
    BuscarEnLista(*this, QStringLiteral("proveedor"), QStringLiteral("Número del Proveedor a Buscar"),
                  BusquedaLista::Numero, true);
    colorearSiRecargada();
}

void FrmOrdenesCompra::BuscarReferencia()
{
    BuscarEnLista(*this, QStringLiteral("referencia"), QStringLiteral("Referencia a Buscar"),
                  BusquedaLista::ContieneTexto, true);
    colorearSiRecargada();
}

void FrmOrdenesCompra::buscarEnLineas(bool porCodigo)
{
    if (!habilitado(7) || !VerificarSeguridad(*this, 7))
        return;
    BuscarPorLineas(entorno().base, *this, QStringLiteral("orden"), QStringLiteral("ordenes de compra detalles"),
                    porCodigo);
    colorearSiRecargada();
}

void FrmOrdenesCompra::BuscarCodigo()
{
    buscarEnLineas(true);
}

void FrmOrdenesCompra::BuscarDescripcion()
{
    buscarEnLineas(false);
}

void FrmOrdenesCompra::CerrarLista()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

bool FrmOrdenesCompra::event(QEvent *evento)
{
    // While the list is active its keys are its own, ahead of the main
    // menu's shortcuts on the same keys.
    if (evento->type() == QEvent::ShortcutOverride) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (BuscarTeclaLista(kTeclasOrdenes, tecla->key(), tecla->modifiers())) {
            evento->accept();
            return true;
        }
    }
    return VentanaLista::event(evento);
}

bool FrmOrdenesCompra::teclaLista(int clave, Qt::KeyboardModifiers modificadores)
{
    const TeclaOrden *t = BuscarTeclaLista(kTeclasOrdenes, clave, modificadores);
    if (!t)
        return false;
    if (t->operacion)
        t->operacion(*this);
    else if (clave == Qt::Key_B)
        MostrarFiltro();
    else if (clave == Qt::Key_F9)
        AbrirFormato();
    else
        VentanaLista::teclaLista(clave, Qt::NoModifier);
    return true;
}
