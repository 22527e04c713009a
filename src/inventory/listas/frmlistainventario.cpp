#include "frmlistainventario.h"

#include "catalogs/listas/busquedalista.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/texto.h"
#include "lists/ayudas/ayuda.h"
#include "lists/bajas/mdiiniciobajas.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazusuario.h"

#include <QAction>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolBar>

namespace {

// How a key of the lists' table looks at Shift, Ctrl and Alt.
enum class Modificadores { Cualquiera, Ninguno, ConCtrl, SinCtrl };

struct TeclaLista
{
    int tecla;
    Modificadores modificadores;
    void (*operacion)(FrmListaInventario &);
    bool soloTraspasos = false;
};

const TeclaLista kTeclas[] = {
    {Qt::Key_Escape, Modificadores::Cualquiera, [](FrmListaInventario &v) { v.CerrarLista(); }},
    {Qt::Key_Insert, Modificadores::Cualquiera, [](FrmListaInventario &v) { v.AbrirAltas(); }},
    {Qt::Key_Return, Modificadores::Cualquiera, [](FrmListaInventario &v) { v.AbrirCambios(); }},
    {Qt::Key_Enter, Modificadores::Cualquiera, [](FrmListaInventario &v) { v.AbrirCambios(); }},
    {Qt::Key_Delete, Modificadores::ConCtrl, [](FrmListaInventario &v) { v.BorrarRegistro(); }},
    {Qt::Key_Delete, Modificadores::SinCtrl, [](FrmListaInventario &v) { v.DarDeBaja(); }},
    {Qt::Key_F2, Modificadores::Ninguno, [](FrmListaInventario &v) { v.BuscarFolio(); }},
    {Qt::Key_F3, Modificadores::Ninguno, [](FrmListaInventario &v) { v.BuscarOrigen(); }},
    {Qt::Key_F4, Modificadores::Ninguno, [](FrmListaInventario &v) { v.BuscarDestino(); }, true},
    {Qt::Key_F5, Modificadores::Ninguno, [](FrmListaInventario &v) { RecargarForma(v); }},
    {Qt::Key_F6, Modificadores::Ninguno, [](FrmListaInventario &v) { v.BuscarCodigo(); }},
    {Qt::Key_F7, Modificadores::Ninguno, [](FrmListaInventario &v) { v.BuscarDescripcion(); }},
    {Qt::Key_F8, Modificadores::Ninguno, nullptr}, // the working year: the list base's own
    {Qt::Key_F9, Modificadores::ConCtrl, nullptr}, // the list designer
    {Qt::Key_1, Modificadores::ConCtrl, [](FrmListaInventario &v) { v.Imprimir(1); }},
    {Qt::Key_2, Modificadores::ConCtrl, [](FrmListaInventario &v) { v.Imprimir(2); }},
    {Qt::Key_B, Modificadores::ConCtrl, nullptr}, // the column filter
    {Qt::Key_C, Modificadores::ConCtrl,
     [](FrmListaInventario &v) {
         // At once, without the copy button's tests.
         ConManejoDeErrores([&] { CopiarAlPortapapeles(*v.Fg1, false); });
     }},
    {Qt::Key_Space, Modificadores::ConCtrl, [](FrmListaInventario &v) { OrdenarLista(v); }},
};

const TeclaLista *teclaDeLista(int clave, Qt::KeyboardModifiers modificadores, bool ajustes)
{
    const Qt::KeyboardModifiers m = modificadores & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool ctrl = m & Qt::ControlModifier;
    for (const TeclaLista &t : kTeclas) {
        if (t.tecla != clave || (t.soloTraspasos && ajustes))
            continue;
        const bool cumple = t.modificadores == Modificadores::Cualquiera
                            || (t.modificadores == Modificadores::Ninguno && m == Qt::NoModifier)
                            || (t.modificadores == Modificadores::ConCtrl && ctrl)
                            || (t.modificadores == Modificadores::SinCtrl && !ctrl);
        if (cumple)
            return &t;
    }
    return nullptr;
}

} // namespace

const DefinicionListaInventario &DefinicionTraspasos()
{
    static const DefinicionListaInventario d{QStringLiteral("FrmTraspasos"),
                                             QStringLiteral("Traspasos"),
                                             QStringLiteral("traspaso"),
                                             QStringLiteral("traspasos"),
                                             QStringLiteral("traspasos detalles"),
                                             QStringLiteral("FrmTraspasosA"),
                                             QStringLiteral("FrmTraspasosC"),
                                             QStringLiteral("PrnVerTraspasos1"),
                                             9,
                                             false};
    return d;
}

const DefinicionListaInventario &DefinicionAjustes()
{
    static const DefinicionListaInventario d{QStringLiteral("FrmAjustes"),
                                             QStringLiteral("Ajustes de Inventario"),
                                             QStringLiteral("ajuste"),
                                             QStringLiteral("[ajustes de inventario]"),
                                             QStringLiteral("ajustes de inventario detalles"),
                                             QStringLiteral("FrmAjustesA"),
                                             QStringLiteral("FrmAjustesC"),
                                             QStringLiteral("PrnVerAjustes1"),
                                             14,
                                             true};
    return d;
}

FrmListaInventario::FrmListaInventario(const DefinicionListaInventario &definicion, QWidget *padre)
    : VentanaLista(definicion.caption, true, padre)
    , m_def(definicion)
{
    setObjectName(m_def.nombre);
    Requerido1 = m_def.clave;
    Requerido2 = QStringLiteral("periodo");
    const auto agregar = [this](const QString &texto, const QString &ayuda, auto operacion) {
        QAction *a = Toolbar1->addAction(texto);
        a->setToolTip(ayuda);
        connect(a, &QAction::triggered, this, operacion);
        return a;
    };
    const auto menu = [this](QAction *boton, const QList<std::pair<QString, std::function<void()>>> &entradas) {
        auto *m = new QMenu(this);
        for (const auto &[texto, operacion] : entradas)
            connect(m->addAction(texto), &QAction::triggered, this, operacion);
        boton->setMenu(m);
    };
    QAction *altas = agregar(QStringLiteral("Altas"), QStringLiteral("Insert"), [this] { AbrirAltas(); });
    if (m_def.ajustes) {
        QList<std::pair<QString, std::function<void()>>> almacenes;
        for (int n = 1; n <= 5; ++n)
            almacenes.append({QStringLiteral("Almacén %1").arg(n), [this, n] { AbrirAltas(n); }});
        menu(altas, almacenes);
    }
    menu(agregar(QStringLiteral("Bajas"), m_def.ajustes ? QStringLiteral("Supr") : QStringLiteral("Supr, Ctrl-Supr"),
                 [this] { DarDeBaja(); }),
         {{QStringLiteral("Borrar"), [this] { BorrarRegistro(); }}});
    agregar(QStringLiteral("Cambios"), QStringLiteral("Enter"), [this] { AbrirCambios(); });
    Toolbar1->addSeparator();
    agregar(QStringLiteral("Copiar"), QStringLiteral("Ctrl-C"), [this] { CopiarSeleccion(); });
    menu(agregar(QStringLiteral("Ver"), QStringLiteral("Ctrl-1, Ctrl-2"), [this] { Imprimir(1); }),
         {{QStringLiteral("Diseño"), [this] { Imprimir(2); }}});
    menu(agregar(QStringLiteral("Código"), QStringLiteral("F6, F7"), [this] { BuscarCodigo(); }),
         {{QStringLiteral("Descripción"), [this] { BuscarDescripcion(); }}});
    Toolbar1->addSeparator();
    agregar(QStringLiteral("Cerrar"), QStringLiteral("Esc"), [this] { CerrarLista(); });

    connect(Fg1, &Rejilla::dobleClic, this, &FrmListaInventario::AbrirCambios);
    connect(Fg1, &Rejilla::filaCambiada, this,
            [this](int anterior, int nueva) { MarcarFilaLista(*Fg1, anterior, nueva); });
    ActivarMenuContextualLista(*this, {[this] { AbrirAltas(); }, [this] { DarDeBaja(); }, [this] { AbrirCambios(); },
                                       [this] { CopiarSeleccion(); }});
}

QString FrmListaInventario::claveActual()
{
    return LimpiarTexto(ValorColumna(*this, m_def.clave, 0));
}

void FrmListaInventario::AbrirAltas(int almacen)
{
    if (!habilitado(1))
        return;
    if (m_def.ajustes) {
        // The adjustment asks its add password here and again when it saves.
        if (!VerificarSeguridad(*this, 1))
            return;
        entorno().registroActual.AlmacenElegido = QStringLiteral("ALMACEN%1").arg(almacen);
    }
    AbrirVentanaModal(m_def.altas, this);
}

void FrmListaInventario::AbrirCambios()
{
    if (!habilitado(3) || !tieneFilaDeDatos())
        return;
    RegistroActual &r = entorno().registroActual;
    (m_def.ajustes ? r.Ajuste : r.Traspaso) = claveActual();
    AbrirVentanaModal(m_def.cambios, this);
}

void FrmListaInventario::DarDeBaja()
{
    BajaDesdeLista(*this);
}

void FrmListaInventario::BorrarRegistro()
{
    BorradoDesdeLista(*this);
}

void FrmListaInventario::CopiarSeleccion()
{
    if (!habilitado(5) || !tieneFilaDeDatos() || !VerificarSeguridad(*this, 5))
        return;
    ConManejoDeErrores([&] { CopiarAlPortapapeles(*Fg1, false); });
}

void FrmListaInventario::Imprimir(int modo)
{
    if (!habilitado(6) || !tieneFilaDeDatos() || !VerificarSeguridad(*this, 6))
        return;
    const QString clave = claveActual();
    if (modo == 1) {
        ConManejoDeErrores([&] { LlamarManejador(manejadores().reportes, m_def.reporte, clave); });
        return;
    }
    const auto &imprimir = manejadores().imprimirFormato;
    if (!imprimir) {
        AvisarNoDisponible();
        Fg1->setFocus();
        return;
    }
    bool impreso = false;
    ConManejoDeErrores([&] { impreso = imprimir(m_def.documento, clave); });
    if (!impreso)
        Fg1->setFocus();
}

void FrmListaInventario::BuscarFolio()
{
    BuscarEnLista(*this, QStringLiteral("folio"), QStringLiteral("Número de Folio a Buscar"), BusquedaLista::Numero,
                  true);
}

void FrmListaInventario::BuscarOrigen()
{
    if (m_def.ajustes)
        BuscarEnLista(*this, QStringLiteral("almacen"), QStringLiteral("Almacén a Buscar"), BusquedaLista::Contiene,
                      true);
    else
        BuscarEnLista(*this, QStringLiteral("de"), QStringLiteral("Del Almacén"), BusquedaLista::Contiene, true);
}

void FrmListaInventario::BuscarDestino()
{
    if (!m_def.ajustes)
        BuscarEnLista(*this, QStringLiteral("a"), QStringLiteral("Al Almacén"), BusquedaLista::Contiene, true);
}

void FrmListaInventario::buscarProducto(bool porCodigo)
{
    if (!habilitado(7) || !VerificarSeguridad(*this, 7))
        return;
    BuscarPorLineas(entorno().base, *this, m_def.clave, m_def.detalles, porCodigo);
}

void FrmListaInventario::BuscarCodigo()
{
    buscarProducto(true);
}

void FrmListaInventario::BuscarDescripcion()
{
    buscarProducto(false);
}

void FrmListaInventario::CerrarLista()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

bool FrmListaInventario::event(QEvent *evento)
{
    // While the list is active its keys are its own, ahead of the main
    // menu's shortcuts on the same keys (Ctrl+T opens this very list).
    if (evento->type() == QEvent::ShortcutOverride) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (teclaDeLista(tecla->key(), tecla->modifiers(), m_def.ajustes)) {
            evento->accept();
            return true;
        }
    }
    return VentanaLista::event(evento);
}

bool FrmListaInventario::teclaLista(int clave, Qt::KeyboardModifiers modificadores)
{
    const TeclaLista *t = teclaDeLista(clave, modificadores, m_def.ajustes);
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
