#include "frmpagos.h"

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

enum class Modificadores { Cualquiera, Ninguno, ConCtrl, SinCtrl };

struct TeclaPagos
{
    int tecla;
    Modificadores modificadores;
    void (*operacion)(FrmPagos &);
};

const TeclaPagos kTeclasPagos[] = {
    {Qt::Key_Escape, Modificadores::Cualquiera, [](FrmPagos &v) { v.CerrarLista(); }},
    {Qt::Key_Insert, Modificadores::Cualquiera, [](FrmPagos &v) { v.AbrirAltas(); }},
    {Qt::Key_Return, Modificadores::Cualquiera, [](FrmPagos &v) { v.AbrirCambios(); }},
    {Qt::Key_Enter, Modificadores::Cualquiera, [](FrmPagos &v) { v.AbrirCambios(); }},
    {Qt::Key_Delete, Modificadores::ConCtrl, [](FrmPagos &v) { v.BorrarRegistro(); }},
    {Qt::Key_Delete, Modificadores::SinCtrl, [](FrmPagos &v) { v.DarDeBaja(); }},
    {Qt::Key_F2, Modificadores::Ninguno, [](FrmPagos &v) { v.BuscarFolio(); }},
    {Qt::Key_F3, Modificadores::Ninguno, [](FrmPagos &v) { v.BuscarSocio(); }},
    {Qt::Key_F4, Modificadores::Ninguno, [](FrmPagos &v) { v.BuscarBanco(); }},
    {Qt::Key_F5, Modificadores::Ninguno, [](FrmPagos &v) { RecargarForma(v); }},
    {Qt::Key_F6, Modificadores::Ninguno, [](FrmPagos &v) { v.BuscarDocumento(); }},
    {Qt::Key_F8, Modificadores::Ninguno, nullptr}, // the working year: the list base's own
    {Qt::Key_F9, Modificadores::ConCtrl, nullptr}, // the list designer
    {Qt::Key_1, Modificadores::ConCtrl, [](FrmPagos &v) { v.Imprimir(1); }},
    {Qt::Key_2, Modificadores::ConCtrl, [](FrmPagos &v) { v.Imprimir(2); }},
    {Qt::Key_B, Modificadores::ConCtrl, nullptr}, // the column filter
    {Qt::Key_C, Modificadores::ConCtrl, [](FrmPagos &v) { v.CopiarSeleccion(); }},
    {Qt::Key_I, Modificadores::ConCtrl, [](FrmPagos &v) { v.AbrirSaldar(); }},
    {Qt::Key_Space, Modificadores::ConCtrl, [](FrmPagos &v) { OrdenarLista(v); }},
};

const TeclaPagos *teclaDePagos(int clave, Qt::KeyboardModifiers modificadores)
{
    const Qt::KeyboardModifiers m = modificadores & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool ctrl = m & Qt::ControlModifier;
    for (const TeclaPagos &t : kTeclasPagos) {
        if (t.tecla != clave)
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

bool EsTeclaPagos(int clave, Qt::KeyboardModifiers modificadores)
{
    return teclaDePagos(clave, modificadores) != nullptr;
}

FrmPagos::FrmPagos(LadoPago lado, QWidget *padre)
    : VentanaLista(lado == LadoPago::Clientes ? QStringLiteral("CxC") : QStringLiteral("CxP"), true, padre)
    , m_lado(lado)
{
    const bool clientes = lado == LadoPago::Clientes;
    setObjectName(Tablas(lado).lista);
    Requerido1 = QStringLiteral("pago");
    Requerido2 = QStringLiteral("periodo");
    const auto agregar = [this](const QString &texto, const QString &ayuda, auto operacion) {
        QAction *a = Toolbar1->addAction(texto);
        a->setToolTip(ayuda);
        connect(a, &QAction::triggered, this, operacion);
        return a;
    };
    const auto menu = [this](QAction *boton, const QString &texto, std::function<void()> operacion) {
        auto *m = new QMenu(this);
        connect(m->addAction(texto), &QAction::triggered, this, operacion);
        boton->setMenu(m);
    };
    agregar(QStringLiteral("Altas"), QStringLiteral("Insert"), [this] { AbrirAltas(); });
    menu(agregar(QStringLiteral("Bajas"), QStringLiteral("Supr, Ctrl-Supr"), [this] { DarDeBaja(); }),
         QStringLiteral("Borrar"), [this] { BorrarRegistro(); });
    agregar(QStringLiteral("Cambios"), QStringLiteral("Enter"), [this] { AbrirCambios(); });
    auto *hueco = new QWidget(Toolbar1);
    hueco->setFixedWidth(16);
    Toolbar1->addWidget(hueco);
    agregar(QStringLiteral("Copiar"), QStringLiteral("Ctrl-C"), [this] { CopiarSeleccion(); });
    menu(agregar(QStringLiteral("Ver"), QStringLiteral("Ctrl-1, Ctrl-2"), [this] { Imprimir(1); }),
         QStringLiteral("Diseño"), [this] { Imprimir(2); });
    agregar(clientes ? QStringLiteral("Factura") : QStringLiteral("Compra"), QStringLiteral("F6"),
            [this] { BuscarDocumento(); });
    Toolbar1->addSeparator();
    agregar(QStringLiteral("Saldar"), QStringLiteral("Ctrl-I"), [this] { AbrirSaldar(); });
    Toolbar1->addSeparator();
    agregar(QStringLiteral("Cerrar"), QStringLiteral("Esc"), [this] { CerrarLista(); });
    Toolbar1->addSeparator();

    connect(Fg1, &Rejilla::dobleClic, this, &FrmPagos::AbrirCambios);
    connect(Fg1, &Rejilla::filaCambiada, this,
            [this](int anterior, int nueva) { MarcarFilaLista(*Fg1, anterior, nueva); });
    ActivarMenuContextualLista(*this, {[this] { AbrirAltas(); }, [this] { DarDeBaja(); }, [this] { AbrirCambios(); },
                                       [this] { CopiarSeleccion(); }});
}

QString FrmPagos::pagoActual()
{
    return ValorColumna(*this, QStringLiteral("pago"), 0).toString();
}

void FrmPagos::AbrirAltas()
{
    if (!habilitado(1))
        return;
    AbrirVentanaModal(m_lado == LadoPago::Clientes ? QStringLiteral("FrmCxCa") : QStringLiteral("FrmCxPa"), this);
}

void FrmPagos::DarDeBaja()
{
    BajaDesdeLista(*this);
}

void FrmPagos::BorrarRegistro()
{
    BorradoDesdeLista(*this);
}

void FrmPagos::AbrirCambios()
{
    if (!habilitado(3) || !tieneFilaDeDatos())
        return;
    entorno().registroActual.Pago = pagoActual();
    AbrirVentanaModal(m_lado == LadoPago::Clientes ? QStringLiteral("FrmCxCc") : QStringLiteral("FrmCxPc"), this);
}

void FrmPagos::CopiarSeleccion()
{
    if (!habilitado(5) || !tieneFilaDeDatos() || !VerificarSeguridad(*this, 5))
        return;
    ConManejoDeErrores([&] { CopiarAlPortapapeles(*Fg1, false); });
}

void FrmPagos::Imprimir(int modo)
{
    if (!habilitado(6) || !tieneFilaDeDatos() || !VerificarSeguridad(*this, 6))
        return;
    const QString clave = pagoActual();
    const bool clientes = m_lado == LadoPago::Clientes;
    // The voucher layouts and the designed formats (document kind 10 for
    // customer payments, 11 for supplier payments) live in the printing
    // folders, reached by name.
    const QString nombre = modo == 1
                               ? (clientes ? QStringLiteral("PrnCxC0") : QStringLiteral("PrnCxP0"))
                               : (clientes ? QStringLiteral("ImprimirFormato10") : QStringLiteral("ImprimirFormato11"));
    bool hecho = false;
    ConManejoDeErrores([&] { hecho = LlamarManejador(manejadores().reportes, nombre, clave); });
    if (modo != 1 && !hecho)
        Fg1->setFocus();
}

void FrmPagos::BuscarFolio()
{
    BuscarEnLista(*this, QStringLiteral("folio"), QStringLiteral("Número de Folio a Buscar"), BusquedaLista::Numero,
                  true);
}

void FrmPagos::BuscarSocio()
{
    if (m_lado == LadoPago::Clientes)
        BuscarEnLista(*this, QStringLiteral("cliente"), QStringLiteral("Número del Cliente a Buscar"),
                      BusquedaLista::Numero, true);
    else
        BuscarEnLista(*this, QStringLiteral("proveedor"), QStringLiteral("Número del Proveedor a Buscar"),
                      BusquedaLista::Numero, true);
}

void FrmPagos::BuscarBanco()
{
    if (m_lado == LadoPago::Clientes)
        BuscarEnLista(*this, QStringLiteral("banco"), QStringLiteral("Número de Banco a Buscar"), BusquedaLista::Numero,
                      true);
    else if (IndiceColumna(*this, QStringLiteral("cuenta")) > 0 || IndiceColumna(*this, QStringLiteral("banco")) <= 0)
        BuscarEnLista(*this, QStringLiteral("cuenta"), QStringLiteral("Cuenta Bancaria a Buscar"),
                      BusquedaLista::Contiene, true);
    else
        buscarCuentaDelBanco();
}

void FrmPagos::buscarCuentaDelBanco()
{
    // A list of the bare payment table has the bank's number but not its
    // account: the account is looked for among the banks, and the list keeps
    // the payments of the banks whose account holds the text.
    Ayuda &ayuda = AyudaPrograma();
    const QString respuesta = LimpiarTexto(
        ui().entrada(QStringLiteral("Veltrano"), QStringLiteral("Cuenta Bancaria a Buscar"), ayuda.TextoBuscado)
            .trimmed(),
        false);
    ayuda.TextoBuscado = respuesta;
    if (respuesta == QLatin1String("*"))
        CargarLista(*this, true, QStringLiteral("*"));
    else if (!respuesta.isEmpty())
        CargarLista(*this, false,
                    QStringLiteral("where t.banco in (select b.numero from bancos b where b.cuenta")
                        + ComparacionContiene() + QLatin1Char(')'),
                    {PatronContiene(respuesta)});
    MostrarFilas(*this);
}

void FrmPagos::BuscarDocumento()
{
    if (!habilitado(7) || !VerificarSeguridad(*this, 7))
        return;
    const TablasPago &t = Tablas(m_lado);
    if (IndiceColumna(*this, QStringLiteral("pago")) <= 0) {
        MsgBox(QStringLiteral("No se encuentra la columna [pago]"), Botones::Aceptar, Icono::Critico);
    } else {
        Ayuda &ayuda = AyudaPrograma();
        const QString respuesta = LimpiarTexto(ui().entrada(QStringLiteral("Veltrano"),
                                                            m_lado == LadoPago::Clientes
                                                                ? QStringLiteral("Factura a Buscar")
                                                                : QStringLiteral("Compra a Buscar"),
                                                            ayuda.TextoBuscado)
                                                   .trimmed(),
                                               false);
        ayuda.TextoBuscado = respuesta;
        if (respuesta == QLatin1String("*")) {
            CargarLista(*this, true, QStringLiteral("*"));
        } else if (!respuesta.isEmpty()) {
            // The payments with a line whose document holds the text, of every
            // year; the text is bound.
            const QString lineas = QStringLiteral("select d.pago from %1 d where d.%2").arg(t.detalles, t.clave)
                                   + ComparacionContiene();
            const QString donde = entorno().base.esServidor()
                                      ? QString(QStringLiteral("where t.pago = any (array(") + lineas
                                                + QStringLiteral("))"))
                                      : QString(QStringLiteral("where t.pago in (") + lineas + QLatin1Char(')'));
            CargarLista(*this, false, donde, {PatronContiene(respuesta)});
        }
    }
    MostrarFilas(*this);
}

void FrmPagos::AbrirSaldar()
{
    if (!habilitado(9))
        return;
    AbrirVentanaModal(m_lado == LadoPago::Clientes ? QStringLiteral("FrmCxCs") : QStringLiteral("FrmCxPs"), this);
}

void FrmPagos::CerrarLista()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

bool FrmPagos::event(QEvent *evento)
{
    // While the list is active its keys are its own, ahead of the main
    // menu's shortcuts on the same keys.
    if (evento->type() == QEvent::ShortcutOverride) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (teclaDePagos(tecla->key(), tecla->modifiers())) {
            evento->accept();
            return true;
        }
    }
    return VentanaLista::event(evento);
}

bool FrmPagos::teclaLista(int clave, Qt::KeyboardModifiers modificadores)
{
    const TeclaPagos *t = teclaDePagos(clave, modificadores);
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
