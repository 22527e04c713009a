/*
 * Lists the payments of one side and offers searching, printing and settling on them. The
 * constructor names the entry and edit windows and ties buttons and keys to the methods; the side
 * kept in m_lado then picks the columns, tables and windows each one uses. The searches hand a
 * column or a condition to the shared list search, which asks the user for the text. The key
 * tables are shared with EsTeclaPagos, so the keys it reports and the keys the list obeys come
 * from one place.
 */
#include "frmpagos.h"

#include "catalogs/listas/busquedalista.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/texto.h"
#include "lists/ayudas/ayuda.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazusuario.h"

#include <QAction>
#include <QToolBar>

namespace {

// F6 the paid document; no F7.
const BusquedasLista<FrmPagos> kBusquedasPagos{
    &FrmPagos::BuscarFolio, &FrmPagos::BuscarSocio, &FrmPagos::BuscarBanco, &FrmPagos::BuscarDocumento, nullptr,
    &FrmPagos::Imprimir};
// Keys particular to this list, beside the common searches; the Saldar button runs the same
// method.
const TeclaLista<FrmPagos> kTeclasPagos[] = {
    {Qt::Key_I, ModificadoresTecla::ConCtrl, [](FrmPagos &v) { v.AbrirSaldar(); }},
};

} // namespace

bool EsTeclaPagos(int clave, Qt::KeyboardModifiers modificadores)
{
    // No window exists at this point, so the search table is asked with a null one; a match in any
    // of the three sources is enough.
    return kBusquedasPagos.tecla(clave, modificadores, nullptr)
           || BuscarTeclaLista(kTeclasPagos, clave, modificadores) != nullptr
           || VentanaLista::esTeclaDeDocumentos(clave, modificadores);
}

FrmPagos::FrmPagos(LadoPago lado, QWidget *padre)
    : VentanaLista(lado == LadoPago::Clientes ? QStringLiteral("CxC") : QStringLiteral("CxP"), true, padre)
    , m_lado(lado)
{
    const bool clientes = lado == LadoPago::Clientes;
    fijarDocumento(Tablas(lado).lista, QStringLiteral("pago"));
    // The last member names the session field for the chosen key, the same one
    // FrmPagoCambios::CargarPago reads when it opens.
    iniciarDocumentos({clientes ? QStringLiteral("FrmCxCa") : QStringLiteral("FrmCxPa"),
                       clientes ? QStringLiteral("FrmCxCc") : QStringLiteral("FrmCxPc"), &RegistroActual::Pago},
                      Cuarta::Hueco);
    agregarVer(QStringLiteral("Ctrl-1, Ctrl-2"), [this](int modo) { Imprimir(modo); });
    agregarBoton(clientes ? QStringLiteral("Factura") : QStringLiteral("Compra"), QStringLiteral("F6"),
                 [this] { BuscarDocumento(); });
    Toolbar1->addSeparator();
    agregarBoton(QStringLiteral("Saldar"), QStringLiteral("Ctrl-I"), [this] { AbrirSaldar(); });
    agregarCerrar(true);
    fijarTeclas(kBusquedasPagos, kTeclasPagos);
}

void FrmPagos::Imprimir(int modo)
{
    // The printing right is checked before the selected key is read.
    if (!operacionPermitida(6))
        return;
    const QString clave = claveDocumento();
    const bool clientes = m_lado == LadoPago::Clientes;
    // The voucher layouts live in the printing folders, reached by name; the
    // designed formats (document kind 10 for customer payments, 11 for
    // supplier payments) go the way of every other list's.
    verEnModo(modo, clientes ? QStringLiteral("PrnCxC0") : QStringLiteral("PrnCxP0"), clientes ? 10 : 11, clave);
}

void FrmPagos::BuscarFolio()
{
    BuscarNumeroDocumento(*this, QStringLiteral("folio"));
}

void FrmPagos::BuscarSocio()
{
    BuscarNumeroDocumento(*this,
                          m_lado == LadoPago::Clientes ? QStringLiteral("cliente") : QStringLiteral("proveedor"));
}

void FrmPagos::BuscarBanco()
{
    // Customers search by bank number. Suppliers search by account text when the list has that
    // column, or when it has neither column; a list with the bank number alone goes through the
    // banks table.
    if (m_lado == LadoPago::Clientes)
        BuscarNumeroDocumento(*this, QStringLiteral("banco"));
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
    BuscarEnLista(
        *this, QStringLiteral("banco"), QStringLiteral("Cuenta Bancaria a Buscar"),
        [](const QString &respuesta) {
            // The inner query finds the banks by account and the outer one keeps their payments.
            // The typed text travels beside the condition as a value, and the added bracket closes
            // the inner query.
            return CondicionBusqueda{QStringLiteral("where t.banco in (select b.numero from bancos b where b.cuenta")
                                         + ComparacionContiene() + QLatin1Char(')'),
                                     {PatronContiene(respuesta)}};
        },
        true);
}

void FrmPagos::BuscarDocumento()
{
    // The second check runs only if the first one passes, so a disabled option asks nothing more
    // of the user.
    if (!habilitado(7) || !VerificarSeguridad(*this, 7))
        return;
    // The payments with a line whose document holds the text, of every year;
    // the text is bound.
    BuscarEnLista(
        *this, QStringLiteral("pago"),
        m_lado == LadoPago::Clientes ? QStringLiteral("Factura a Buscar") : QStringLiteral("Compra a Buscar"),
        [&t = Tablas(m_lado)](const QString &respuesta) {
            // For customers this reads d.pago from [cxc detalles] where d.factura holds the text.
            // The reference t points to a static set, so it stays valid however long the lambda is
            // kept.
            const QString lineas = QStringLiteral("select d.pago from %1 d where d.%2").arg(t.detalles, t.clave)
                                   + ComparacionContiene();
            // Both forms select the same payments. On the server the inner query is gathered into
            // an array first, which PostgreSQL evaluates once instead of weighing it as a join
            // against the list.
            const QString donde = entorno().base.esServidor()
                                      ? QString(QStringLiteral("where t.pago in (select unnest(array(") + lineas
                                                + QStringLiteral(")))"))
                                      : QString(QStringLiteral("where t.pago in (") + lineas + QLatin1Char(')'));
            return CondicionBusqueda{donde, {PatronContiene(respuesta)}};
        },
        true);
}

void FrmPagos::AbrirSaldar()
{
    if (!habilitado(9))
        return;
    // This list is passed as the parent of the settle window, which is opened by name according to
    // the side.
    AbrirVentanaModal(m_lado == LadoPago::Clientes ? QStringLiteral("FrmCxCs") : QStringLiteral("FrmCxPs"), this);
}
