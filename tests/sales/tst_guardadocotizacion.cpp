// The quotation and order saves on both database kinds: the checks of each
// window in their order, the rows as stored by the add and the edit, a
// failure at any step leaving nothing, the pending quantities and status of
// an edited order against the shared rule, the import of a quotation into a
// new order, and two workstations at once.
#include "cotizacionprueba.h"
#include "filaprueba.h"
#include "remisionprueba.h"
#include "sesionprueba.h"

#include "alabrirse.h"
#include "listaprueba.h"
#include "respuestaspermisos.h"

#include "common/documentos/estatus.h"
#include "common/documentos/listaclaves.h"
#include "inventory/instalarinventario.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "lists/bajas/cajamultilinea.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "sales/cotizaciones/accionescotizaciones.h"
#include "sales/cotizaciones/frmcotizacion.h"
#include "sales/cotizaciones/guardadocotizacion.h"
#include "sales/cotizaciones/importacioncotizacion.h"
#include "sales/cotizaciones/instalarcotizaciones.h"
#include "sales/facturas/reglasfacturas.h"
#include "sales/listacotizaciones/frmlistacotizaciones.h"
#include "sales/remisiones/guardadoremision.h"

#include "registropruebas.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <memory>
#include <thread>

namespace {

// A negative `surtir`, the default, means the pending quantity equals the ordered one. The prices
// are chosen for easy checking: 100 less 10% is 90 a unit, so 2 units at VAT 0 come to 180 and 4
// units at 16% to 417.60. The expected totals in columnasGuardadas rest on these values, so
// changing one here changes them there.
PartidaCotizacion Linea(int item, const QString &codigo, double cantidad, double impuesto = 16, double surtir = -1)
{
    PartidaCotizacion p;
    p.Item = item;
    p.Codigo = codigo;
    p.Descripcion = QStringLiteral("PRODUCTO ") + codigo;
    p.Unidad = QStringLiteral("PZA");
    p.Surtir = surtir < 0 ? cantidad : surtir;
    p.Cantidad = cantidad;
    p.Precio = 100;
    p.Dcto = 10;
    p.Impuesto = impuesto;
    p.Costo = 50;
    p.Com = 5;
    return p;
}

// Client 7, agent 3 and the 15-day term match the client that init() stores. The header's VAT rate
// is not set here, although columnasGuardadas expects 16 in the stored row. `clave` stays empty
// for an add; an edit passes the key separately to the save as well.
DatosCotizacion Datos(bool pedido, const QList<PartidaCotizacion> &partidas, const QString &clave = QString())
{
    DatosCotizacion d;
    d.Pedido = pedido;
    d.Clave = clave;
    d.Serie = QStringLiteral("A");
    d.Cliente = 7;
    d.Agente = 3;
    d.Plazo = 15;
    d.Referencia = QStringLiteral("REF 9");
    d.Obs = QStringLiteral("URGENTE");
    // The time is left invalid on purpose: QDateTime with a valid date and an invalid time gives
    // midnight.
    d.Fecha = QDateTime(QDate::currentDate(), QTime());
    d.Tipo = QStringLiteral("DIRECTA");
    d.Partidas = partidas;
    return d;
}

// Store 3 and workstation PC9 are the values that the stored rows must show; PC9 differs from the
// PC1 that init() puts in the global session, so a save that took its workstation from there would
// be noticed. Each call builds a new value, which lets the threads below use it without sharing
// anything.
Sesion SesionVendedor()
{
    Sesion s;
    s.Usuario = QStringLiteral("VENDEDOR");
    s.Equipo = QStringLiteral("PC9");
    s.Tienda = 3;
    return s;
}

// The rows of a statement, each row's values joined by "|".
QStringList Filas(const BaseDatos &bd, const QString &sql, const QVariantList &valores = {})
{
    // The statement goes through traducir, so the tests can write bracketed table names for either
    // database kind. A null and an empty text both come out as an empty field, so comparisons made
    // with these strings do not tell them apart.
    Consulta c(bd, bd.traducir(sql));
    c.enlazar(valores).ejecutar();
    QStringList r;
    while (c.siguiente()) {
        QStringList v;
        for (int i = 0; i < c.columnas(); ++i)
            v << c.valor(i).toString();
        r << v.join(QLatin1Char('|'));
    }
    return r;
}

// A delivery-note line of note `remision` serving `pedido`.
void Entrega(const BaseDatos &bd, const QString &pedido, const QString &codigo, double cantidad,
             const QString &remision = QStringLiteral("1-R"))
{
    // The line is inserted directly rather than by saving a note, so a case can set up deliveries
    // alone. The item is fixed at 1 and the note defaults to 1-R, so two deliveries of one case
    // share both values; only the code, the quantity and the order key tell the recompute what was
    // served.
    InsertarFilaValida(bd, QStringLiteral("remisiones detalles"),
                       {{"remision", remision},
                        {"item", 1},
                        {"codigo", codigo},
                        {"descripcion", QStringLiteral("X")},
                        {"unidad", QStringLiteral("PZA")},
                        {"cantidad", cantidad},
                        {"pedido", pedido}});
}

using Lineas = QList<std::pair<QString, double>>;

// A trigger that makes every statement of `evento` ("insert", "delete",
// "update of total") on `tabla` fail while it lives, on either kind; it goes
// with the test whatever its end, since the server's test database may
// outlive one row of the table.
class Falla
{
public:
    Falla(const BaseDatos &bd, const QString &tabla, const QString &evento)
        : m_bd(bd)
        , m_tabla(bd.traducir(QLatin1Char('[') + tabla + QLatin1Char(']')))
    {
        // The server needs a function for the trigger to call, and "create or replace" lets a
        // later Falla define it again, since the destructor drops only the trigger. Both forms
        // fire once for each row, so a statement that touches no row does not fail: a test must
        // have rows for its update or delete to hit.
        if (bd.esServidor()) {
            crudo(QStringLiteral("create or replace function falla() returns trigger language plpgsql as "
                                 "$$ begin raise exception 'falla de prueba'; end $$"));
            crudo(QStringLiteral("create trigger falla before %1 on %2 for each row execute function falla()")
                      .arg(evento, m_tabla));
        } else {
            crudo(QStringLiteral("create trigger falla before %1 on %2 begin select raise(abort, 'falla de prueba'); "
                                 "end")
                      .arg(evento, m_tabla));
        }
    }
    // Being a local object's destructor, it also runs when a failed QCOMPARE returns early from
    // the test. The server's form names the table because its triggers belong to one, while the
    // other kind finds a trigger by name alone.
    ~Falla()
    {
        QSqlQuery q(m_bd.qt());
        q.exec(m_bd.esServidor() ? QStringLiteral("drop trigger if exists falla on %1").arg(m_tabla)
                                 : QStringLiteral("drop trigger if exists falla"));
    }

private:
    // The trigger text goes straight to the Qt connection without traducir, which is why the
    // constructor translates the table name beforehand. A trigger that cannot be created stops the
    // whole run, since a test relying on it would otherwise be checking nothing.
    void crudo(const QString &sql)
    {
        QSqlQuery q(m_bd.qt());
        if (!q.exec(sql))
            qFatal("%s", qPrintable(q.lastError().text()));
    }
    // Only a reference is kept, so a Falla must be gone before cleanup() resets the session that
    // owns the database.
    const BaseDatos &m_bd;
    QString m_tabla;
};

} // namespace

// The tests work at two levels. Some fill a window's boxes and grid and call GuardarDocumento,
// which checks messages, focus and passwords; others hand a DatosCotizacion straight to
// GuardarCotizacion or GuardarCambiosCotizacion and read the rows back. Either way init() builds a
// new session first and cleanup() drops it, once for each data row, so keys such as 1-A can be
// written into the expectations. The windows also read the global entorno(), which tests change
// before or between clicks.
class TstGuardadoCotizacion : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Valid only between init() and cleanup(), while m_sesion holds a session.
    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // Today's date goes in as the last argument, the date that the month lock compares with the
    // stored date and the one in `d`. The document edited is the one named by `clave`, whatever
    // `d.Clave` holds.
    ResultadoGuardadoCotizacion cambios(const QString &clave, const DatosCotizacion &d,
                                        const Sesion &s = SesionVendedor())
    {
        return GuardarCambiosCotizacion(bd(), s, clave, d, QDate::currentDate());
    }

private Q_SLOTS:
    // Runs before every data row, not once for each test. The windows take their permissions,
    // default series and current client from entorno(), so the values that the tests depend on are
    // set again here instead of being left to whatever the previous row did.
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        Entorno &e = entorno();
        e.empresa.Impuesto = 16;
        e.sesion.PermitirGuardar = true;
        e.seriesPredeterminadas.Cotizaciones = QStringLiteral("A");
        e.seriesPredeterminadas.Pedidos = QStringLiteral("A");
        // The permissions are one text with a letter for each kind of action. With "SSS" nothing
        // is refused; revisiones() changes it to "NSN", which refuses both adds and edits.
        e.permisosUsuario.Cotizaciones = QStringLiteral("SSS");
        e.permisosUsuario.Pedidos = QStringLiteral("SSS");
        e.clienteActual = ClienteActual{};
        e.sesion.Usuario = QStringLiteral("VENDEDOR");
        e.sesion.Equipo = QStringLiteral("PC1");
        // Client 7 is the ordinary one, client 8 exists to own a quotation that must not be
        // offered to client 7, and client 9, marked "juridico", is the one that the windows refuse
        // as suspended.
        ClientePrueba(bd(), 7, {{"agente", 3}, {"plazo", 15}});
        ClientePrueba(bd(), 8);
        ClientePrueba(bd(), 9, {{"juridico", QStringLiteral("S")}});
        InsertarFilaValida(bd(), QStringLiteral("agentes"), {{"numero", 3}, {"nombre", "AGENTE 3"}});
        ProductoPrueba(bd(), QStringLiteral("P1"));
        ProductoPrueba(bd(), QStringLiteral("P2"));
        ProductoPrueba(bd(), QStringLiteral("A100"), {{"venta", 100}, {"costo", 50}});
        InstalarCotizaciones();
    }
    // Runs even after a failed test. The actions are cleared each time because init() calls
    // InstalarCotizaciones again for the next row.
    void cleanup()
    {
        accionesCotizaciones().clear();
        m_sesion.reset();
    }

    // ---- the checks, each window in its order

    // Every check fails at first; each click shows the first refusal, which
    // the test then mends, until the document saves.
    void revisiones_data()
    {
        QTest::addColumn<VentanaCotizacion>("ventana");
        QTest::addColumn<QStringList>("mensajes");
        const QString altas = QStringLiteral("Este usuario no tiene permisos para el registro de altas");
        const QString cambios = QStringLiteral("Este usuario no tiene permisos para cambios de registros");
        const QString credito = kLimiteCredito.toString();
        const QString suspendido = kClienteSuspendido.toString();
        const QString obs = kObservacionFaltante.toString();
        const QString referencia = kReferenciaFaltante.toString();
        const QString fecha = kFueraDeFecha.toString();
        const QString fila = QStringLiteral("Se requiere una descripción ó unidad para la fila: 1");
        const QString tipoUnidad = kTipoCotizacionFaltante.toString();
        const QString tipoPedido = kTipoPedidoFaltante.toString();
        // The order of each list is what is being tested. The quotation windows never complain
        // about credit or a missing reference, and only the edit windows, the ones ending in C,
        // check the date.
        QTest::newRow("FrmCotizacionesA")
            << VentanaCotizacion::CotizacionesA << QStringList{altas, suspendido, obs, tipoUnidad, fila};
        QTest::newRow("FrmCotizacionesC")
            << VentanaCotizacion::CotizacionesC << QStringList{cambios, suspendido, obs, tipoUnidad, fecha, fila};
        // The two order windows differ in one pair: the add refuses a suspended client before a
        // missing reference, the edit the other way round. Merging their checks into one sequence
        // would break one of these rows.
        QTest::newRow("FrmPedidosA") << VentanaCotizacion::PedidosA
                                     << QStringList{altas, credito, tipoPedido, suspendido, referencia, obs, fila};
        QTest::newRow("FrmPedidosC") << VentanaCotizacion::PedidosC
                                     << QStringList{cambios,    credito, tipoPedido, referencia,
                                                    suspendido, obs,     fecha,      fila};
    }
    void revisiones()
    {
        QFETCH(VentanaCotizacion, ventana);
        QFETCH(QStringList, mensajes);
        Entorno &e = entorno();
        const DisenoCotizacion &diseno = Diseno(ventana);
        // A stored document of last month for the edit windows.
        const QDate mesPasado = QDate::currentDate().addMonths(-1);
        // The stored document takes folio 5 in the add windows' rows too, so a new document must
        // come out as 6-A. Its date of last month is what makes the edit windows refuse it as out
        // of date until the user is a manager.
        const QString clave = DocumentoCotizacionPrueba(bd(), diseno.pedido, 5,
                                                        {{"fecha", mesPasado}, {"periodo", mesPasado.year()}});
        (diseno.pedido ? e.registroActual.Pedido : e.registroActual.Cotizacion) = clave;
        // The edit windows receive no key when they are built, so the key has to be in
        // registroActual by this point.
        std::unique_ptr<FrmCotizacion> v;
        if (ventana == VentanaCotizacion::CotizacionesA)
            v = std::make_unique<FrmCotizacionesA>();
        else if (ventana == VentanaCotizacion::CotizacionesC)
            v = std::make_unique<FrmCotizacionesC>();
        else if (ventana == VentanaCotizacion::PedidosA)
            v = std::make_unique<FrmPedidosA>();
        else
            v = std::make_unique<FrmPedidosC>();
        // An edit window already shows the stored lines, so only the add windows need one typed.
        // The quantity column is asked of the design because an order has a pending-quantity
        // column that a quotation lacks.
        if (!diseno.cambios) {
            v->Fg1->fijarTexto(1, 1, QStringLiteral("A100"));
            v->terminarEdicion(1, 1);
            v->Fg1->fijarTexto(1, diseno.cantidad(), QStringLiteral("2"));
            v->terminarEdicion(1, diseno.cantidad());
        }
        // Every fault at once.
        QString &permisos = diseno.pedido ? e.permisosUsuario.Pedidos : e.permisosUsuario.Cotizaciones;
        // Changed only now, after the window exists, and through a reference into entorno();
        // mending it in the loop therefore takes effect on the next click without building the
        // window again.
        permisos = QStringLiteral("NSN");
        // Client 9 is the suspended one. The text is set without leaving the box, and the balance
        // and limit are written afterwards by hand.
        v->Datos(1)->setText(QStringLiteral("9"));
        v->Datos(3)->setText(QStringLiteral("15"));
        // A balance of 950 under a limit of 1,000 leaves 50, and two units of A100 at 100 already
        // pass that. The warning is worked out again by CalcularTotales, so changing these figures
        // alone would not switch it on.
        e.clienteActual.Saldo = 950;
        e.clienteActual.Credito = 1000;
        v->CalcularTotales();
        QVERIFY(v->aviso().activo());
        v->Tipo->setCurrentText(QString());
        v->Datos(4)->setText(QString());
        v->fijarDatos(5, QString());
        // Column 3 is the unit. Emptying it in row 1 is what brings the message that ends in
        // "fila: 1".
        v->Fg1->fijarTexto(1, 3, QString());
        QStringList vistos;
        // The longest list has eight refusals and needs a ninth click to save, so twelve rounds
        // are enough. The limit matters when a mend does not work: the same message would then
        // come back for ever, whereas now it is repeated in `vistos` and fails the comparison
        // after the loop.
        for (int vuelta = 0; vuelta < 12; ++vuelta) {
            ui().limpiar();
            v->GuardarDocumento();
            if (ui().textos().isEmpty())
                break;
            QCOMPARE(ui().textos().size(), 1);
            const QString m = ui().ultimo().texto;
            vistos << m;
            QCOMPARE(ui().ultimo().icono, Icono::Exclamacion);
            QCOMPARE(ui().ultimo().titulo, QStringLiteral("Veltrano"));
            // The refusal left the focus where the user mends it.
            QWidget *foco = QApplication::focusWidget();
            // The window is never shown here, so having no focused widget at all is accepted. If
            // there is one, it must be the observations box or something inside it.
            if (m == kObservacionFaltante)
                QVERIFY(!foco || foco == v->Notas(5) || v->Notas(5)->isAncestorOf(foco));
            // Both permission messages, for adds and for edits, begin with these words, so one
            // branch mends either.
            if (m.startsWith(QLatin1String("Este usuario")))
                permisos = QStringLiteral("SSS");
            else if (m == kLimiteCredito) {
                // A limit of 0 means that no limit applies. The totals must be calculated again,
                // because the order windows refuse for as long as the warning from the last
                // calculation is active.
                e.clienteActual.Credito = 0;
                v->CalcularTotales();
            } else if (m == kTipoCotizacionFaltante || m == kTipoPedidoFaltante)
                v->Tipo->setCurrentText(QStringLiteral("NOTA"));
            else if (m == kClienteSuspendido)
                v->Datos(1)->setText(QStringLiteral("7"));
            else if (m == kReferenciaFaltante)
                v->Datos(4)->setText(QStringLiteral("REF 2"));
            else if (m == kObservacionFaltante)
                v->fijarDatos(5, QStringLiteral("OBS"));
            else if (m == kFueraDeFecha)
                e.sesion.Gerente = true;
            else if (m.startsWith(QStringLiteral("Se requiere una descripción")))
                v->Fg1->fijarTexto(1, 3, QStringLiteral("PZA"));
            else
                break;
            // Nothing written by a refusal.
            QCOMPARE(ValorDe(bd(), QStringLiteral("select count(*) from ") + diseno.tabla).toInt(), 1);
        }
        // Compared as whole lists, so a missing, extra, repeated or misplaced refusal fails the
        // row.
        QCOMPARE(vistos, mensajes);
        QCOMPARE(ui().textos().join(QLatin1Char('|')), QString());
        // Mended, the document saves: a new one beside the stored one, an
        // edit over it.
        QCOMPARE(ValorDe(bd(), QStringLiteral("select count(*) from ") + diseno.tabla).toInt(), diseno.cambios ? 1 : 2);
        // The key tells the two cases apart: an edit stays on the stored key, and an add takes the
        // folio after the stored 5. Finding the session's user there shows that this save wrote
        // that row.
        QCOMPARE(ValorDe(bd(),
                         QStringLiteral("select usuario from %1 where %2 = ?").arg(diseno.tabla, diseno.columnaClave),
                         {diseno.cambios ? clave : QStringLiteral("6-A")})
                     .toString(),
                 e.sesion.Usuario);
    }

    // A quotation saves while the credit warning blinks; the order windows
    // refuse (above).
    void avisoNoDetieneCotizacion()
    {
        Entorno &e = entorno();
        FrmCotizacionesA v;
        v.Datos(3)->setText(QStringLiteral("15"));
        v.Fg1->fijarTexto(1, 1, QStringLiteral("A100"));
        v.terminarEdicion(1, 1);
        v.Fg1->fijarTexto(1, 4, QStringLiteral("2"));
        v.terminarEdicion(1, 4);
        // The client is typed before the balance and limit are set, and the totals come last, so
        // that the warning is really active at the moment of the click; the check below makes sure
        // of it.
        v.Datos(1)->setText(QStringLiteral("7"));
        e.clienteActual.Saldo = 950;
        e.clienteActual.Credito = 1000;
        v.CalcularTotales();
        QVERIFY(v.aviso().activo());
        v.fijarDatos(5, QStringLiteral("OBS"));
        v.GuardarDocumento();
        QCOMPARE(ui().textos().join(QLatin1Char('|')), QString());
        QCOMPARE(Filas(bd(), QStringLiteral("select cotizacion, status from cotizaciones")), QStringList{"1-A|ALTA"});
        // The window leaves the key of the saved document as the current quotation.
        QCOMPARE(e.registroActual.Cotizacion, QStringLiteral("1-A"));
    }

    // With a password rule for adds on the list: the order window asks for
    // the password also after its lines refused, and saves nothing whatever
    // is typed; the quotation window asks only once its lines pass.
    void lineasYContrasena_data()
    {
        QTest::addColumn<bool>("pedido");
        QTest::addColumn<bool>("conLinea");
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<int>("contrasenas");
        const QString sinLineas = QStringLiteral("Se requiere al menos el registro de una partida");
        QTest::newRow("pedido-sin-lineas") << true << false << QStringList{sinLineas} << 1;
        QTest::newRow("pedido-con-linea") << true << true << QStringList() << 1;
        QTest::newRow("cotizacion-sin-lineas") << false << false << QStringList{sinLineas} << 0;
        QTest::newRow("cotizacion-con-linea") << false << true << QStringList() << 1;
    }
    void lineasYContrasena()
    {
        QFETCH(bool, pedido);
        QFETCH(bool, conLinea);
        const QString tabla = pedido ? QStringLiteral("pedidos") : QStringLiteral("cotizaciones");
        const QString clave = pedido ? QStringLiteral("pedido") : QStringLiteral("cotizacion");
        // The window under test belongs to a list, so the list needs a stored definition for its
        // statement first. Its name must be the one that DefinicionPedidos or
        // DefinicionCotizaciones opens.
        DefinirListaPrueba(
            bd(), pedido ? QStringLiteral("Pedidos") : QStringLiteral("Cotizaciones"),
            QStringLiteral("select %1, serie, folio, cliente, fecha, status, periodo from %2").arg(clave, tabla),
            QStringLiteral("1111111111"), QStringLiteral("|1||0\n"), QStringLiteral("[%1] asc").arg(clave));
        entorno().sesion.Usuario = QStringLiteral("ADMINISTRADOR");
        manejadores().textoPanel = [](int panel) { return panel == 5 ? QStringLiteral("2026") : QString(); };
        FrmListaCotizaciones lista(pedido ? DefinicionPedidos() : DefinicionCotizaciones());
        // The spy is created before the list is shown so that a count finishing during show() is
        // not lost. For the same reason the code below waits only when no signal has arrived yet.
        QSignalSpy espia(&lista, &VentanaLista::filasContadas);
        lista.resize(1000, 600);
        lista.show();
        const bool contado = !espia.isEmpty() || espia.wait(10000);
        // Removed before the check that follows, because a failing check returns at once and would
        // leave this test's handler installed for the next one.
        manejadores().textoPanel = nullptr;
        QVERIFY2(contado, qPrintable(ui().textos().join(QStringLiteral(" / "))));
        // Declared after `lista`, so the window is destroyed before the list that it was given.
        std::unique_ptr<FrmCotizacion> v;
        if (pedido)
            v = std::make_unique<FrmPedidosA>(&lista);
        else
            v = std::make_unique<FrmCotizacionesA>(&lista);
        v->fijarDatos(1, QStringLiteral("7"));
        v->salirDeCaja(1);
        v->Datos(4)->setText(QStringLiteral("REF"));
        v->fijarDatos(5, QStringLiteral("OBS"));
        // Typing the code and ending the edit is enough for a line that passes the checks; no
        // quantity has to be typed.
        if (conLinea) {
            v->Fg1->fijarTexto(1, 1, QStringLiteral("A100"));
            v->terminarEdicion(1, 1);
        }
        // One answer is supplied, and it is the Escape reply. The object also records the password
        // prompts, whose number separates the rows: an order asks once even without lines, a
        // quotation without lines does not ask.
        RespuestasPermisos r({kEscPermisos});
        v->GuardarDocumento();
        QTEST(ui().textos(), "mensajes");
        QTEST(int(r.mensajes.size()), "contrasenas");
        // Zero in all four rows: either the lines were refused or the password was not given.
        QCOMPARE(ValorDe(bd(), QStringLiteral("select count(*) from ") + tabla).toInt(), 0);
    }

    // ---- the rows as stored

    void columnasGuardadas_data()
    {
        // These two rows also serve dosEstacionesUnaSerie, so a row added here runs there as well.
        QTest::addColumn<bool>("pedido");
        QTest::newRow("cotizacion") << false;
        QTest::newRow("pedido") << true;
    }
    void columnasGuardadas()
    {
        QFETCH(bool, pedido);
        const QString tabla = pedido ? QStringLiteral("pedidos") : QStringLiteral("cotizaciones");
        const QString columna = pedido ? QStringLiteral("pedido") : QStringLiteral("cotizacion");
        // Another series' folios do not count; rows 1 and 3 with codes, the
        // first at VAT 0, the second with an empty quantity.
        DocumentoCotizacionPrueba(bd(), pedido, 7, {{"serie", QStringLiteral("B")}, {"folio", 7}}, false);
        // This is the only document in the table at this point, so the update needs no condition.
        // Its folio 7 must not push the new document to 8: series A starts at 1.
        bd().ejecutar(QStringLiteral("update %1 set %2 = '7-B'").arg(tabla, columna));
        // The first coded line has VAT 0 and the header must still store 16. Items 1 and 3 leave a
        // gap, which has to survive the save instead of being renumbered.
        DatosCotizacion d = Datos(pedido, {Linea(1, QStringLiteral("P1"), 2, 0), Linea(3, QStringLiteral("P2"), 0)});
        const ResultadoGuardadoCotizacion r = GuardarCotizacion(bd(), SesionVendedor(), d);
        QVERIFY(r.guardado);
        QCOMPARE(r.clave, QStringLiteral("1-A"));
        QCOMPARE(r.folio, 1);
        const QString encabezado = QStringLiteral(
                                       "select serie, folio, cliente, agente, plazo, referencia, obs, status, "
                                       "usuario, impuesto, tipo, tienda, periodo, equipo, [motivo de baja], "
                                       "total from %1 where %2 = '1-A'")
                                       .arg(tabla, columna);
        const QString anio = QString::number(QDate::currentDate().year());
        // The total of 180 is the first line alone: 2 units at 100 less 10%, with no VAT. The
        // second line has quantity 0 and adds nothing. A new order starts as "POR SURTIR" and a
        // new quotation as "ALTA".
        QCOMPARE(Filas(bd(), encabezado),
                 QStringList{QStringLiteral("A|1|7|3|15|REF 9|URGENTE|%1|VENDEDOR|16|DIRECTA|3|%2|PC9||180")
                                 .arg(pedido ? QStringLiteral("POR SURTIR") : QStringLiteral("ALTA"), anio)});
        const QString lineas = pedido ? QStringLiteral(
                                   "select item, codigo, descripcion, unidad, cliente, surtir, cantidad, precio, dcto, "
                                   "impuesto, costo, com, tienda, total from [pedidos detalles] where pedido = '1-A' "
                                   "order by item")
                                      : QStringLiteral(
                                          "select item, codigo, descripcion, unidad, cantidad, precio, dcto, impuesto, "
                                          "costo, com, tienda, total, costototal, comision, utilidad "
                                          "from [cotizaciones detalles] where cotizacion = '1-A' order by item");
        // The quotation keeps three figures more for each line. For the first, the cost is 2 × 50
        // = 100, the commission 5% of 180 = 9, and the profit 180 − 100 − 9 = 71. The order keeps
        // the client and the pending quantity in each line instead.
        QCOMPARE(Filas(bd(), lineas), pedido ? (QStringList{"1|P1|PRODUCTO P1|PZA|7|2|2|100|10|0|50|5|3|180",
                                                            "3|P2|PRODUCTO P2|PZA|7|0|0|100|10|16|50|5|3|0"})
                                             : (QStringList{"1|P1|PRODUCTO P1|PZA|2|100|10|0|50|5|3|180|100|9|71",
                                                            "3|P2|PRODUCTO P2|PZA|0|100|10|16|50|5|3|0|0|0|0"}));

        // The edit: the stored store (3) kept under another user's store,
        // the lines replaced (a row removed, the rest with their grid
        // numbers), the user and workstation of this save.
        Sesion otra = SesionVendedor();
        otra.Usuario = QStringLiteral("OTRO");
        otra.Equipo = QStringLiteral("PC2");
        otra.Tienda = 4;
        // The pending quantity is passed as 1 on purpose. An order must end up with 4, that is 4
        // ordered less 0 delivered, which proves that the save does not trust the value it was
        // given. The total is 4 × 90 × 1.16 = 417.60.
        DatosCotizacion e = Datos(pedido, {Linea(2, QStringLiteral("P2"), 4, 16, 1)});
        e.Obs = QStringLiteral("CAMBIADA");
        const ResultadoGuardadoCotizacion rc = cambios(QStringLiteral("1-A"), e, otra);
        QVERIFY(rc.guardado);
        QCOMPARE(rc.tienda, 3);
        QCOMPARE(Filas(bd(), QStringLiteral("select folio, obs, usuario, equipo, tienda, status, total from %1 "
                                            "where %2 = '1-A'")
                                 .arg(tabla, columna)),
                 QStringList{QStringLiteral("1|CAMBIADA|OTRO|PC2|3|%1|417.6")
                                 .arg(pedido ? QStringLiteral("POR SURTIR") : QStringLiteral("ALTA"))});
        // An edited order's pending quantity is recomputed: nothing delivered.
        QCOMPARE(Filas(bd(), QStringLiteral("select item, codigo, tienda%1 from [%2 detalles] where %3 = '1-A'")
                                 .arg(pedido ? QStringLiteral(", surtir") : QString(), tabla, columna)),
                 QStringList{pedido ? QStringLiteral("2|P2|3|4") : QStringLiteral("2|P2|3")});
        // The edited document and the one of series B: the edit added no row.
        QCOMPARE(ValorDe(bd(), QStringLiteral("select count(*) from %1").arg(tabla)).toInt(), 2);
    }

    // The document's VAT rate comes from the coded rows only.
    void impuestoDelEncabezado_data()
    {
        QTest::addColumn<QString>("codigos");
        QTest::addColumn<QString>("tasas");
        QTest::addColumn<double>("impuesto");
        // A rate of 0 in the first row must not decide for the document: the 16 of the second row
        // wins.
        QTest::newRow("primera-en-cero") << "P1,P2"
                                         << "0,16" << 16.0;
        QTest::newRow("todas-en-cero") << "P1,P2"
                                       << "0,0" << 0.0;
        // The 16 stands in a row without a code and is ignored, which leaves only the coded row's
        // 0.
        QTest::newRow("tasa-en-fila-sin-codigo") << ",P2"
                                                 << "16,0" << 0.0;
        QTest::newRow("sin-filas") << ""
                                   << "" << 0.0;
    }
    void impuestoDelEncabezado()
    {
        QFETCH(QString, codigos);
        QFETCH(QString, tasas);
        FrmPedidosA v;
        const QStringList c = codigos.split(QLatin1Char(','));
        const QStringList t = tasas.split(QLatin1Char(','));
        // Splitting an empty text gives one empty element, so the row without lines still runs
        // once and writes blanks into row 1. LeerDatos only reads the grid; nothing is saved in
        // this test.
        for (int i = 0; i < c.size(); ++i) {
            v.Fg1->fijarTexto(i + 1, 1, c.at(i));
            v.Fg1->fijarTexto(i + 1, v.diseno().impuesto(), t.at(i));
        }
        QTEST(v.LeerDatos().Impuesto, "impuesto");
    }

    // ---- a failure at each step leaves nothing

    void fallaEnCadaPaso_data()
    {
        QTest::addColumn<bool>("pedido");
        QTest::addColumn<bool>("alta");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("evento");
        // One row for each statement that a save makes, in the order it makes them. The totals
        // have rows of their own because they are written by an update after the lines, so a
        // failure there comes when the header and every line are already in place.
        for (bool pedido : {false, true}) {
            const QString t = pedido ? QStringLiteral("pedidos") : QStringLiteral("cotizaciones");
            const QString td = t + QStringLiteral(" detalles");
            const char *k = pedido ? "pedido" : "cotizacion";
            QTest::addRow("%s-alta-encabezado", k) << pedido << true << t << "insert";
            QTest::addRow("%s-alta-lineas", k) << pedido << true << td << "insert";
            QTest::addRow("%s-alta-totales", k) << pedido << true << t << "update of total";
            QTest::addRow("%s-cambio-encabezado", k) << pedido << false << t << "update of obs";
            QTest::addRow("%s-cambio-borrado", k) << pedido << false << td << "delete";
            QTest::addRow("%s-cambio-lineas", k) << pedido << false << td << "insert";
            QTest::addRow("%s-cambio-totales", k) << pedido << false << t << "update of total";
        }
        // Only the edit of an order recomputes pending quantities and status, so these two steps
        // have no quotation row.
        QTest::addRow("pedido-cambio-surtido") << true << false << "pedidos detalles"
                                               << "update of surtir";
        QTest::addRow("pedido-cambio-status") << true << false << "pedidos"
                                              << "update of status";
    }
    void fallaEnCadaPaso()
    {
        QFETCH(bool, pedido);
        QFETCH(bool, alta);
        QFETCH(QString, tabla);
        QFETCH(QString, evento);
        // The document is stored in the add rows as well, so the comparison also shows that a
        // failed add leaves its neighbours alone.
        const QString clave = DocumentoCotizacionPrueba(bd(), pedido, 4, {{"fecha", QDate::currentDate()}});
        // One unit of P2 already delivered gives the recompute of an order edit something to
        // write: 5 ordered less 1 leaves 4 pending, and the status becomes "BACKORDER".
        Entrega(bd(), clave, QStringLiteral("P2"), 1);
        const QString t = pedido ? QStringLiteral("pedidos") : QStringLiteral("cotizaciones");
        // Takes every column of both tables, so a half-finished change to any of them shows up. It
        // is a lambda because the same reading is needed before and after the failure.
        const auto foto = [&] {
            return Filas(bd(), QStringLiteral("select * from %1 order by folio").arg(t))
                   + Filas(bd(), QStringLiteral("select * from [%1 detalles] order by item").arg(t));
        };
        const QStringList antes = foto();
        // Created after the document, the delivery and the first reading are done; an insert
        // trigger placed earlier would make the preparation itself fail.
        const Falla falla(bd(), tabla, evento);
        DatosCotizacion d = Datos(pedido, {Linea(1, QStringLiteral("P1"), 3), Linea(2, QStringLiteral("P2"), 5)});
        d.Obs = QStringLiteral("OTRA");
        // The failure must come out as an ErrorVeltrano and not as a refusal in the result:
        // callers tell a database fault from a rejected edit by that difference.
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano,
                                 alta ? GuardarCotizacion(bd(), SesionVendedor(), d) : cambios(clave, d));
        QCOMPARE(foto(), antes);
    }

    // A failure in the window: shown after the rollback, the window keeps
    // what was typed and a second click saves.
    void fallaEnLaVentana()
    {
        FrmCotizacionesA v;
        v.Fg1->fijarTexto(1, 1, QStringLiteral("A100"));
        v.terminarEdicion(1, 1);
        v.Datos(1)->setText(QStringLiteral("7"));
        v.fijarDatos(5, QStringLiteral("OBS"));
        // Held by a pointer so that the trigger can be removed in the middle of the test, between
        // the two clicks, while the window stays open.
        auto falla = std::make_unique<Falla>(bd(), QStringLiteral("cotizaciones detalles"), QStringLiteral("insert"));
        v.GuardarDocumento();
        QCOMPARE(ui().mostrados().size(), 1);
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        QCOMPARE(ValorDe(bd(), QStringLiteral("select count(*) from cotizaciones")).toInt(), 0);
        QCOMPARE(v.Fg1->texto(1, 1), QStringLiteral("A100"));
        QCOMPARE(v.textoDatos(5), QStringLiteral("OBS"));
        falla.reset();
        ui().limpiar();
        v.GuardarDocumento();
        QCOMPARE(ui().textos().join(QLatin1Char('|')), QString());
        // The failed attempt used up no folio: the second click still gets 1-A.
        QCOMPARE(Filas(bd(), QStringLiteral("select cotizacion from cotizaciones")), QStringList{"1-A"});
    }

    // ---- the edit of a document no longer there or no longer open

    void cambioRechazado_data()
    {
        QTest::addColumn<bool>("pedido");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("cotizacion-baja") << false << "BAJA"
                                         << "La cotización 4-A ya no se puede modificar: otro equipo la cambió a BAJA";
        QTest::newRow("pedido-baja") << true << "BAJA"
                                     << "El pedido 4-A ya no se puede modificar: otro equipo lo cambió a BAJA";
        QTest::newRow("pedido-surtido") << true << "SURTIDO"
                                        << "El pedido 4-A ya no se puede modificar: otro equipo lo cambió a SURTIDO";
        QTest::newRow("cotizacion-borrada") << false << ""
                                            << "No se encuentra la cotización 4-A: otro equipo la eliminó";
        QTest::newRow("pedido-borrado") << true << ""
                                        << "No se encuentra el pedido 4-A: otro equipo lo eliminó";
    }
    void cambioRechazado()
    {
        QFETCH(bool, pedido);
        QFETCH(QString, status);
        const QString clave = DocumentoCotizacionPrueba(bd(), pedido, 4, {{"fecha", QDate::currentDate()}});
        const QString tabla = pedido ? QStringLiteral("pedidos") : QStringLiteral("cotizaciones");
        // Another workstation's connection cancels, closes or removes it.
        const BaseDatos otra = BaseDatos::abrir(bd().destino());
        // An empty status in the data means that the other workstation deletes the header instead
        // of changing it. There is a single document in the table, so neither statement needs a
        // condition.
        if (status.isEmpty())
            otra.ejecutar(QStringLiteral("delete from %1").arg(tabla));
        else
            otra.ejecutar(QStringLiteral("update %1 set status = ?").arg(tabla), {status});
        // Read after the other workstation's change, not before it: the refused save must leave
        // exactly what that workstation left.
        const QStringList antes = Filas(bd(), QStringLiteral("select * from [%1 detalles] order by item").arg(tabla))
                                  + Filas(bd(), QStringLiteral("select status, obs from %1").arg(tabla));
        const ResultadoGuardadoCotizacion r = cambios(clave, Datos(pedido, {Linea(1, QStringLiteral("P1"), 3)}, clave));
        QVERIFY(!r.guardado);
        // Checked before it is dereferenced below: a result that was not saved need not carry a
        // refusal.
        QVERIFY(r.rechazo);
        QTEST(r.rechazo->mensaje, "mensaje");
        QCOMPARE(Filas(bd(), QStringLiteral("select * from [%1 detalles] order by item").arg(tabla))
                     + Filas(bd(), QStringLiteral("select status, obs from %1").arg(tabla)),
                 antes);
    }

    // The month lock of the edit: the stored date and the window's both in
    // today's month, unless administrator or manager.
    void candadoDelMes_data()
    {
        // Both columns are months counted from today, so the rows do not depend on when the tests
        // run.
        QTest::addColumn<int>("mesGuardado");
        QTest::addColumn<int>("mesVentana");
        QTest::addColumn<bool>("gerente");
        QTest::addColumn<bool>("guardado");
        QTest::newRow("este-mes") << 0 << 0 << false << true;
        // Each date is enough on its own to refuse: an old document cannot be brought into this
        // month, nor a current one moved back to the last. The manager's row has both dates out of
        // the month and still saves.
        QTest::newRow("guardado-el-mes-pasado") << -1 << 0 << false << false;
        QTest::newRow("movido-al-mes-pasado") << 0 << -1 << false << false;
        QTest::newRow("gerente") << -1 << -1 << true << true;
    }
    void candadoDelMes()
    {
        QFETCH(int, mesGuardado);
        QFETCH(int, mesVentana);
        QFETCH(bool, gerente);
        // addMonths keeps to the last day of a shorter month, so on the 31st the result still
        // falls in the month before.
        const QString clave = DocumentoCotizacionPrueba(bd(), false, 4,
                                                        {{"fecha", QDate::currentDate().addMonths(mesGuardado)}});
        DatosCotizacion d = Datos(false, {Linea(1, QStringLiteral("P1"), 3)}, clave);
        d.Fecha = QDateTime(QDate::currentDate().addMonths(mesVentana), QTime());
        Sesion s = SesionVendedor();
        s.Gerente = gerente;
        const ResultadoGuardadoCotizacion r = cambios(clave, d, s);
        QTEST(r.guardado, "guardado");
        if (!r.guardado)
            QCOMPARE(r.rechazo->mensaje, kFueraDeFecha.toString());
    }

    // ---- pending quantities and status of an edited order

    // Each case: the order's lines as saved, the delivery-note lines naming
    // it, and what the rule gives; the edit save gives it, and so does the
    // shared recompute run afresh.
    void surtido_data()
    {
        QTest::addColumn<Lineas>("lineas");
        QTest::addColumn<Lineas>("entregas");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("surtir");
        const QString a = QStringLiteral("A100"), b = QStringLiteral("P1"), z = QStringLiteral("P2");
        // For A100, 10 − 4 − 6 leaves 0, and for P1 nothing was delivered, so 5 remain. With
        // something delivered and something pending, the order is "BACKORDER".
        QTest::newRow("ejemplo") << Lineas{{a, 10}, {b, 5}} << Lineas{{a, 4}, {a, 6}} << "BACKORDER"
                                 << QStringList{"0", "5"};
        QTest::newRow("ejemplo-completo")
            << Lineas{{a, 10}, {b, 5}} << Lineas{{a, 4}, {a, 6}, {b, 5}} << "SURTIDO" << QStringList{"0", "0"};
        QTest::newRow("sin-entregas") << Lineas{{a, 10}, {b, 5}} << Lineas{} << "POR SURTIR" << QStringList{"10", "5"};
        // Delivering 12 of 10 leaves −2. The excess is kept as a negative number rather than cut
        // to 0, and the order counts as complete.
        QTest::newRow("de-mas") << Lineas{{a, 10}} << Lineas{{a, 12}} << "SURTIDO" << QStringList{"-2"};
        // The delivered quantity of a code is shared among its lines in order.
        QTest::newRow("mismo-codigo") << Lineas{{a, 10}, {a, 5}} << Lineas{{a, 12}} << "BACKORDER"
                                      << QStringList{"0", "3"};
        // The code delivered is not in the order, so no line goes down, yet a delivery naming the
        // order is enough to take it out of "POR SURTIR".
        QTest::newRow("otro-codigo") << Lineas{{a, 10}} << Lineas{{z, 3}} << "BACKORDER" << QStringList{"10"};
        // Nothing pending counts as complete even with no delivery at all, so that test has to
        // come before asking whether anything was delivered.
        QTest::newRow("cantidades-cero") << Lineas{{a, 0}, {b, 0}} << Lineas{} << "SURTIDO" << QStringList{"0", "0"};
        QTest::newRow("bajado-a-lo-entregado") << Lineas{{a, 4}} << Lineas{{a, 4}} << "SURTIDO" << QStringList{"0"};
    }
    void surtido()
    {
        QFETCH(Lineas, lineas);
        QFETCH(Lineas, entregas);
        const QString clave = DocumentoCotizacionPrueba(bd(), true, 4, {{"fecha", QDate::currentDate()}});
        for (const auto &[codigo, cantidad] : entregas)
            Entrega(bd(), clave, codigo, cantidad);
        // Another order's deliveries count for it only.
        Entrega(bd(), QStringLiteral("9-A"), QStringLiteral("A100"), 50);
        // Each line claims its whole quantity as pending, as if nothing had been delivered. The
        // expected values can then only come from the recompute inside the save.
        QList<PartidaCotizacion> partidas;
        for (const auto &[codigo, cantidad] : lineas)
            partidas << Linea(int(partidas.size()) + 1, codigo, cantidad, 16, cantidad);
        QVERIFY(cambios(clave, Datos(true, partidas, clave)).guardado);
        const auto leer = [&] {
            return Filas(bd(), QStringLiteral("select surtir from [pedidos detalles] where pedido = ? order by item"),
                         {clave});
        };
        QTEST(leer(), "surtir");
        QTEST(ValorDe(bd(), QStringLiteral("select status from pedidos")).toString(), "status");
        // Both results are spoiled first. Otherwise the values left by the save would pass the
        // checks below even if the shared recompute wrote nothing.
        bd().ejecutar(QStringLiteral("update [pedidos detalles] set surtir = 99"));
        bd().ejecutar(QStringLiteral("update pedidos set status = 'POR SURTIR'"));
        RecalcularStatusPedidos(bd(), ListaClaves({clave}));
        QTEST(leer(), "surtir");
        QTEST(ValorDe(bd(), QStringLiteral("select status from pedidos")).toString(), "status");
    }

    // A cancelled order keeps "BAJA" and the pending quantities its cancel
    // left: a recomputation after it (a delivery note of the order deleted)
    // leaves them as the cancel did.
    void surtidoDeUnaBaja()
    {
        const QString clave = DocumentoCotizacionPrueba(bd(), true, 4, {{"status", QStringLiteral("BAJA")}});
        // The 3 on both lines stands for what the cancel left. One delivery of P2 follows, so the
        // recompute has a reason to change the order and must still leave it alone.
        bd().ejecutar(QStringLiteral("update [pedidos detalles] set surtir = 3"));
        Entrega(bd(), clave, QStringLiteral("P2"), 1);
        RecalcularSurtidoPedido(bd(), clave);
        QCOMPARE(Filas(bd(), QStringLiteral("select surtir from [pedidos detalles] order by item")),
                 (QStringList{"3", "3"}));
        QCOMPARE(ValorDe(bd(), QStringLiteral("select status from pedidos")).toString(), QStringLiteral("BAJA"));
    }

    // ---- the import of a quotation

    void importar_data()
    {
        // The expected codes are those of rows 1 to 4 after the import. The quotation brings two
        // lines, P1 and P2, which go in from the current row down.
        QTest::addColumn<int>("filas");  // the grid's rows, the header row included
        QTest::addColumn<int>("cursor"); // the current row
        QTest::addColumn<QStringList>("codigos");
        QTest::newRow("desde-la-primera") << 101 << 1 << QStringList{"P1", "P2", "", "X9"};
        QTest::newRow("desde-la-tercera") << 101 << 3 << QStringList{"", "", "P1", "P2"};
        QTest::newRow("mas-lineas-que-filas") << 4 << 3 << QStringList{"", "OLD", "P1", "P2"};
        QTest::newRow("sobre-lineas") << 101 << 2 << QStringList{"", "P1", "P2", "X9"};
    }
    void importar()
    {
        QFETCH(int, filas);
        QFETCH(int, cursor);
        // Of the three quotations only this one may be offered to client 7: the second is
        // cancelled and the third belongs to client 8.
        const QString clave = DocumentoCotizacionPrueba(bd(), false, 1);
        DocumentoCotizacionPrueba(bd(), false, 2, {{"status", QStringLiteral("BAJA")}});
        DocumentoCotizacionPrueba(bd(), false, 3, {{"cliente", 8}});
        FrmPedidosA v;
        const DisenoCotizacion &d = v.diseno();
        if (filas != v.Fg1->filas())
            v.Fg1->fijarFilas(filas);
        // Rows already holding lines, one of them with a cost of its own.
        for (int f = 2; f <= qMin(4, filas - 1); ++f) {
            // Rows 2 to 4 start with a cost of 77, which the imported cost of 50 must replace.
            // Clearing a code below leaves that cost behind, so even a row that looks free holds
            // an old value.
            v.Fg1->fijarTexto(f, 1, f == 4 ? QStringLiteral("X9") : QStringLiteral("OLD"));
            v.Fg1->fijarTexto(f, d.costo(), QStringLiteral("77"));
        }
        if (filas > 4)
            v.Fg1->fijarTexto(3, 1, QString());
        if (filas > 4 && cursor != 2)
            v.Fg1->fijarTexto(2, 1, QString());
        v.fijarDatos(1, QStringLiteral("7"));
        v.salirDeCaja(1);
        // The current row decides where the lines go. The column is set to 5 so that the check for
        // column 1 after the import proves that the cursor was moved.
        v.Fg1->fijarCelda(cursor, 5);
        QStringList ofrecidas;
        // The chooser opens during the click, so it is read and answered from here, and this
        // object has to exist before the click. A failing QCOMPARE in the callback returns from
        // the callback only, not from the test.
        AlAbrirse<MDIInicioTablas> lista([&](MDIInicioTablas &t) {
            QCOMPARE(t.windowTitle(), QStringLiteral("Cotizaciones"));
            for (int f = t.Fg1->filasFijas(); f < t.Fg1->filas(); ++f)
                ofrecidas << t.Fg1->texto(f, 1);
            t.Fg1->fijarCelda(t.Fg1->filasFijas(), 1);
            t.ElegirFila(true);
        });
        v.AplicarCotizacion->click();
        QCOMPARE(lista.abiertos, 1);
        QCOMPARE(ofrecidas, QStringList{clave});
        QCOMPARE(ui().textos().join(QLatin1Char('|')), QString());
        QStringList codigos;
        for (int f = 1; f <= 4; ++f)
            codigos << v.Fg1->texto(f, 1);
        QTEST(codigos, "codigos");
        // The lines in item order, quantity also pending, the quoted values;
        // the replaced rows' cost the quotation's, the row numbers kept.
        const int f = cursor;
        QCOMPARE(v.Fg1->texto(f, 0), QString::number(f));
        QCOMPARE(v.Fg1->texto(f + 1, 0), QString::number(f + 1));
        // The first quoted line has quantity 1 and the second 2. Each pending quantity equals its
        // own line's quantity, since a new order has nothing delivered.
        QCOMPARE(v.Fg1->texto(f, d.surtir()), QStringLiteral("1"));
        QCOMPARE(v.Fg1->texto(f + 1, d.cantidad()), QStringLiteral("2"));
        QCOMPARE(v.Fg1->texto(f + 1, d.surtir()), QStringLiteral("2"));
        QCOMPARE(v.Fg1->texto(f + 1, d.precio()), QStringLiteral("100"));
        QCOMPARE(v.Fg1->texto(f + 1, d.impuesto()), QStringLiteral("16"));
        QCOMPARE(v.Fg1->texto(f + 1, d.com()), QStringLiteral("2"));
        // The quotation's cost in place of the replaced row's.
        QCOMPARE(v.Fg1->texto(f + 1, d.costo()), QStringLiteral("50"));
        QCOMPARE(v.Fg1->columna(), 1);
        // Three units at 100 with 16% VAT give 348.00. Rows left with "OLD" or "X9" have no
        // quantity and add nothing.
        QCOMPARE(v.Total->text(), QStringLiteral("348.00"));
        // The quotation as it was.
        QCOMPARE(
            ValorDe(bd(), QStringLiteral("select status from cotizaciones where cotizacion = ?"), {clave}).toString(),
            QStringLiteral("ALTA"));
    }

    // One quotation into two orders: two orders with the same lines.
    void importarDosVeces()
    {
        const QString clave = DocumentoCotizacionPrueba(bd(), false, 1);
        // A new window for each turn, as a user would open it. ImportarCotizacion is called with
        // the key directly, without the chooser, so the totals are calculated by hand afterwards.
        for (int vez = 0; vez < 2; ++vez) {
            FrmPedidosA v;
            v.fijarDatos(1, QStringLiteral("7"));
            v.salirDeCaja(1);
            v.Fg1->fijarCelda(1, 1);
            v.ImportarCotizacion(clave);
            v.CalcularTotales();
            v.fijarDatos(4, QStringLiteral("REF"));
            v.fijarDatos(5, QStringLiteral("OBS"));
            v.GuardarDocumento();
            QCOMPARE(ui().textos().join(QLatin1Char('|')), QString());
        }
        QCOMPARE(Filas(bd(), QStringLiteral("select pedido, item, codigo, cantidad, surtir from [pedidos detalles] "
                                            "order by pedido, item")),
                 (QStringList{"1-A|1|P1|1|1", "1-A|2|P2|2|2", "2-A|1|P1|1|1", "2-A|2|P2|2|2"}));
        QCOMPARE(Filas(bd(), QStringLiteral("select status from pedidos")), (QStringList{"POR SURTIR", "POR SURTIR"}));
        // The quotation stays open after both imports and, as checked below, keeps its two lines:
        // an import copies and never consumes.
        QCOMPARE(Filas(bd(), QStringLiteral("select status from cotizaciones")), QStringList{"ALTA"});
        QCOMPARE(ValorDe(bd(), QStringLiteral("select count(*) from [cotizaciones detalles]")).toInt(), 2);
    }

    void importarSinCliente_data()
    {
        QTest::addColumn<QString>("cliente");
        QTest::newRow("vacio") << "";
        QTest::newRow("cero") << "0";
    }
    void importarSinCliente()
    {
        QFETCH(QString, cliente);
        DocumentoCotizacionPrueba(bd(), false, 1);
        FrmPedidosA v;
        // Shown and waited for because the last check asks which widget has the focus, and that
        // needs an active window.
        v.show();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.Datos(1)->setText(cliente);
        // No chooser should open. If one did, it would be closed at once, so that the test fails
        // on the count below instead of waiting for an answer.
        AlAbrirse<MDIInicioTablas> lista([](MDIInicioTablas &t) { t.reject(); });
        v.AplicarCotizacion->click();
        QCOMPARE(lista.abiertos, 0);
        QCOMPARE(ui().textos(), QStringList{"Se requiere un cliente para mostrar cotizaciones"});
        QCOMPARE(ui().ultimo().icono, Icono::Exclamacion);
        QCOMPARE(v.Fg1->texto(1, 1), QString());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(v.Fg1));
    }

    // ---- two workstations at once

    void dosEstacionesUnaSerie_data() { columnasGuardadas_data(); }
    void dosEstacionesUnaSerie()
    {
        QFETCH(bool, pedido);
        // The threads share only the destination. Each opens its own connection, since a Qt
        // database connection may be used only from the thread that created it.
        const DestinoConexion destino = bd().destino();
        ResultadoGuardadoCotizacion r[2];
        QString error[2];
        // Each thread writes only to its own element of the two arrays, so no lock is needed, and
        // the results are checked after the joins, on the test's own thread.
        auto trabajo = [&](int i) {
            const BaseDatos propia = BaseDatos::abrir(destino);
            try {
                r[i] = GuardarCotizacion(propia, SesionVendedor(),
                                         Datos(pedido, {Linea(1, QStringLiteral("P1"), 1 + i)}));
            } catch (const ErrorVeltrano &e) {
                error[i] = e.descripcion();
            }
        };
        std::thread a(trabajo, 0), b(trabajo, 1);
        a.join();
        b.join();
        QVERIFY2(r[0].guardado, qPrintable(error[0]));
        QVERIFY2(r[1].guardado, qPrintable(error[1]));
        // Compared as a set because either thread may win folio 1. What matters is that both saved
        // and that no folio was given twice or skipped.
        QCOMPARE(QSet<int>({r[0].folio, r[1].folio}), QSet<int>({1, 2}));
        const QString t = pedido ? QStringLiteral("pedidos") : QStringLiteral("cotizaciones");
        QCOMPARE(ValorDe(bd(), QStringLiteral("select count(*) from [%1 detalles]").arg(t)).toInt(), 2);
    }

    // An order edit and a delivery note serving it, saved at once: the
    // pending quantities and status are what a fresh recompute gives.
    void cambioYRemisionALaVez()
    {
        InstalarInventario();
        // Ten notes take 20 of P1 and 10 of P2, so 50 in stock lasts to the end and no note is
        // refused for lack of it.
        bd().ejecutar(QStringLiteral("update productos set almacen1 = 50"));
        const QString clave = DocumentoCotizacionPrueba(bd(), true, 4, {{"fecha", QDate::currentDate()}});
        const DestinoConexion destino = bd().destino();
        // Repeated because the order in which the two saves meet changes from run to run. The
        // ordered P1 grows by one each turn, from 30 to 39, so every edit really changes a
        // quantity that the note is serving.
        for (int vuelta = 0; vuelta < 10; ++vuelta) {
            QString error[2];
            std::thread pedido([&] {
                const BaseDatos propia = BaseDatos::abrir(destino);
                try {
                    const auto r = GuardarCambiosCotizacion(
                        propia, SesionVendedor(), clave,
                        Datos(true, {Linea(1, QStringLiteral("P1"), 30 + vuelta), Linea(2, QStringLiteral("P2"), 20)},
                              clave),
                        QDate::currentDate());
                    if (!r.guardado)
                        error[0] = r.rechazo ? r.rechazo->mensaje : QStringLiteral("sin guardar");
                } catch (const ErrorVeltrano &e) {
                    error[0] = e.descripcion();
                }
            });
            std::thread remision([&] {
                ContextoGuardadoRemision ctx;
                ctx.bd = BaseDatos::abrir(destino);
                ctx.sesion = SesionVendedor();
                ctx.sesion.Tienda = 1;
                DatosRemision d = DatosRemisionPrueba(QDate::currentDate());
                // Both lines name the order being edited, which is what makes the two saves
                // compete for its pending quantities.
                d.Partidas = {PartidaRemisionPrueba(1, QStringLiteral("P1"), 2, clave),
                              PartidaRemisionPrueba(2, QStringLiteral("P2"), 1, clave)};
                try {
                    if (!GuardarRemision(ctx, d, true).guardado)
                        error[1] = QStringLiteral("remisión sin guardar");
                } catch (const ErrorVeltrano &e) {
                    error[1] = e.descripcion();
                }
            });
            // Both joins come before any check: a failing QVERIFY2 returns at once, and destroying
            // a thread that has not been joined ends the program.
            pedido.join();
            remision.join();
            QVERIFY2(error[0].isEmpty() && error[1].isEmpty(), qPrintable(error[0] + error[1]));
            const auto leer = [&] {
                return Filas(bd(), QStringLiteral("select item, surtir from [pedidos detalles] order by item"))
                       + Filas(bd(), QStringLiteral("select status from pedidos"));
            };
            // In the first turn, for example, 30 ordered less 2 delivered must give 28 whichever
            // save finished last. A save that used figures read before the other one's commit
            // would store something else, and the fresh recompute below would differ from it.
            const QStringList guardado = leer();
            {
                UnidadDeTrabajo t(bd());
                RecalcularStatusPedidos(bd(), ListaClaves({clave}));
                QCOMPARE(leer(), guardado);
            }
        }
        // Ten notes of 2 and 1 against 39 and 20 ordered.
        QCOMPARE(Filas(bd(), QStringLiteral("select item, surtir from [pedidos detalles] order by item")),
                 (QStringList{"1|19", "2|10"}));
        QCOMPARE(ValorDe(bd(), QStringLiteral("select status from pedidos")).toString(), QStringLiteral("BACKORDER"));
    }
};

VELTRANO_PRUEBA(TstGuardadoCotizacion)
#include "tst_guardadocotizacion.moc"
