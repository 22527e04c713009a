// An open till of the demo company on a server company while the shop's
// server restarts: a server of the test's own is stopped and started again
// on the same port under the running program. The till's next sale, the
// notes' list and the cash cut work without restarting the program; a sale
// whose unit of work the server cuts off is refused whole with one message
// that says so, and nothing after it speaks of an agent or a folio 0.
#include "common/sesion/entorno.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/db/lecturausuario.h"
#include "platform/esquema/esquema.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/report/filasreporte.h"
#include "platform/ui/interfazguion.h"
#include "pos/configuraciontpv/configuraciontpv.h"
#include "pos/ticket/instalarticket.h"
#include "pos/ventatpv/frmtpv.h"
#include "pos/ventatpv/reglasventatpv.h"
#include "reports/corte/sentenciascorte.h"

#include "empresademoprueba.h"
#include "filaprueba.h"
#include "instalacionprueba.h"
#include "registropruebas.h"
#include "servidorreiniciable.h"
#include "sesionlimpia.h"

#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const QString kCortada = QStringLiteral(
    "Se perdió la conexión con el servidor de la base de datos y no se guardó nada de la operación: vuelva a "
    "intentarla");
const QString kCodigo = QStringLiteral("HM-0001");

} // namespace

class TstReinicioTienda : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    QTemporaryDir m_datos;
    std::unique_ptr<ServidorReiniciable> m_servidor;
    DestinoConexion m_empresa;
    InterfazGuion *m_ui = nullptr;

    const BaseDatos &bd() const { return entorno().base; }
    // A connection of the test's own, apart from the till's.
    BaseDatos aparte() const { return BaseDatos::abrir(m_empresa); }
    int notas() const { return aparte().escalar(QStringLiteral("select count(*) from remisiones")).toInt(); }
    double existencia() const
    {
        return aparte()
            .escalar(QStringLiteral("select almacen1 from productos where codigo = ?"), {kCodigo})
            .toDouble();
    }

    // One unit of kCodigo on the till, paid by F10 on the direct save.
    static void vender(FrmTpv &tpv)
    {
        tpv.Datos(0)->setText(QStringLiteral("1*") + kCodigo);
        QTest::keyClick(tpv.Datos(0), Qt::Key_Return);
        QTest::qWait(20);
        QTest::keyClick(tpv.Datos(0), Qt::Key_F10);
    }

    // The first sale screen, paid without a dialog, from the menu of the
    // main window (whose load read the terminal's settings).
    static FrmTpv *abrirTpv(MDIInicio &v)
    {
        sesionTpv().configuracionTpv.PantallaPorDefaultEnTpv = 1;
        sesionTpv().configuracionTpv.PantallaDeCobroEnTpv = 0;
        return AbrirDesdeMenu<FrmTpv>(v, QStringLiteral("mnuReg"), 24, QStringLiteral("FrmTpv1"));
    }

    // No box spoke of an agent or showed a folio 0.
    void sinMensajesAjenos() const
    {
        for (const QString &t : m_ui->textos()) {
            QVERIFY2(!t.contains(QStringLiteral("agente"), Qt::CaseInsensitive), qPrintable(t));
            QVERIFY2(!t.contains(QStringLiteral("folio"), Qt::CaseInsensitive), qPrintable(t));
        }
    }

    static void folioValido(const FrmTpv &tpv)
    {
        QVERIFY2(tpv.Folio->text().toInt() > 0, qPrintable(tpv.Remision->text()));
        QVERIFY2(!tpv.Remision->text().startsWith(QStringLiteral("0-")), qPrintable(tpv.Remision->text()));
    }

private Q_SLOTS:
    void initTestCase()
    {
        EmpezarInstalacionDePrueba(m_config);
        m_servidor = std::make_unique<ServidorReiniciable>();
        QVERIFY2(m_servidor->enMarcha(), "no arrancó el servidor de la prueba");
        m_empresa = m_servidor->destino(QStringLiteral("tienda"));
        const BaseDatos bd = CrearBaseServidor(m_empresa);
        PrepararUsuarioLectura(bd);
        CargarEmpresaDemo(bd, m_datos.path());
    }

    void init()
    {
        if (!m_servidor->enMarcha())
            QVERIFY(m_servidor->iniciar());
        SesionLimpia::reiniciar();
        sesionTpv() = SesionTpv{};
        m_ui = &InterfazGuion::instalar();
        // The session as the login leaves it on the connection file.
        Entorno &e = entorno();
        e.conexion.Tipo = QStringLiteral("Sql");
        e.conexion.SqlServer = true;
        e.conexion.RutaBase = m_datos.filePath(QStringLiteral("tienda.txt"));
        e.conexion.NombreBase = QStringLiteral("tienda.txt");
        e.conexion.CarpetaDatos = m_datos.path();
        e.conexion.CadenaConexion = m_servidor->cadena(QStringLiteral("tienda"));
        e.base = BaseDatos::abrir(e.conexion.CadenaConexion);
        e.sesion.Usuario = QStringLiteral("ADMINISTRADOR");
        e.sesion.Administrador = true;
        e.sesion.EntradaDirecta = true;
        e.sesion.Tienda = 1;
        e.sesion.Equipo = QStringLiteral("CAJA1");
        InstalarPrograma();
        FijarImpresoraTicketEnUso(QString());
    }

    void cleanup()
    {
        FijarImpresoraTicketEnUso(QString());
        sesionTpv() = SesionTpv{};
        SesionLimpia::reiniciar();
        // A case cut short leaves no trigger behind for the next.
        const BaseDatos bd = aparte();
        if (bd.escalar(QStringLiteral("select count(*) from pg_trigger where tgname = 'cortar_venta'")).toInt() > 0)
            bd.ejecutar(QStringLiteral("drop trigger cortar_venta on [remisiones detalles]"));
    }

    void cleanupTestCase()
    {
        instalarUi(nullptr);
        m_servidor.reset();
    }

    // The till open before the restart sells after it, its folio read anew;
    // the notes' list and the cash cut show the sales of both sides of it.
    void ventaListaYCorteTrasReinicio()
    {
        PrincipalPrueba v;
        QVERIFY(MostrarPrincipal(v, QSize(1024, 768)));
        FrmTpv *tpv = abrirTpv(v);
        QVERIFY2(tpv, qPrintable(m_ui->textos().join('|')));
        const int antes = notas();
        const QString primera = tpv->Remision->text();
        vender(*tpv);
        QCOMPARE(m_ui->textos(), QStringList());
        QCOMPARE(notas(), antes + 1);

        QVERIFY(m_servidor->reiniciar());
        const QString segunda = tpv->Remision->text();
        vender(*tpv);
        QCOMPARE(m_ui->textos(), QStringList());
        QCOMPARE(notas(), antes + 2);
        folioValido(*tpv);
        if (ImagenesPedidas())
            QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/tpv-tras-reinicio.png")));

        // A new sale on the screen after another restart reads its folio.
        QVERIFY(m_servidor->reiniciar());
        tpv->NuevaVenta();
        QCOMPARE(m_ui->textos(), QStringList());
        folioValido(*tpv);

        QVERIFY(m_servidor->reiniciar());
        auto *lista = AbrirDesdeMenu<VentanaLista>(v, QStringLiteral("mnuReg"), 7, QStringLiteral("FrmRemisiones"));
        QVERIFY(lista);
        Rejilla *g = lista->Fg1;
        QTRY_VERIFY(g->filas() > g->filasFijas());
        g->leerTodo();
        const int columna = g->indiceCampo(QStringLiteral("remision"));
        QVERIFY(g->buscarFila(primera, g->filasFijas(), columna) > 0);
        QVERIFY(g->buscarFila(segunda, g->filasFijas(), columna) > 0);

        QVERIFY(m_servidor->reiniciar());
        FiltrosCorte f;
        f.desde = f.hasta = Ahora().date();
        const FilasReporte corte = FilasCorte(bd(), CoTicket, f);
        QStringList folios;
        for (int i = 0; i < corte.filas(); ++i)
            folios << corte.valor(i, QStringLiteral("remision")).toString();
        QVERIFY2(folios.contains(primera) && folios.contains(segunda), qPrintable(folios.join(',')));
        QCOMPARE(m_ui->textos(), QStringList());
        v.Area->closeAllSubWindows();
    }

    // The server ends the till's session in the middle of the sale's unit of
    // work: the sale is refused with one message and nothing of it is
    // stored; the same sale goes through at the next try.
    void ventaCortada()
    {
        PrincipalPrueba v;
        QVERIFY(MostrarPrincipal(v, QSize(1024, 768)));
        FrmTpv *tpv = abrirTpv(v);
        QVERIFY2(tpv, qPrintable(m_ui->textos().join('|')));
        // The session that writes the sale's lines is ended where it stands.
        aparte().ejecutar(
            QStringLiteral("create or replace function cortar_venta() returns trigger language plpgsql as "
                           "$$ begin perform pg_terminate_backend(pg_backend_pid()); return new; end $$"));
        aparte().ejecutar(QStringLiteral("create trigger cortar_venta before insert on [remisiones detalles] "
                                         "for each row execute function cortar_venta()"));
        const int antes = notas();
        const double existencias = existencia();
        const QString clave = tpv->Remision->text();
        vender(*tpv);
        QCOMPARE(m_ui->textos(), QStringList{kCortada + QStringLiteral(" -2147467259")});
        QCOMPARE(m_ui->ultimo().icono, Icono::Critico);
        if (ImagenesPedidas())
            QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/tpv-venta-cortada.png")));
        QCOMPARE(notas(), antes);
        QCOMPARE(existencia(), existencias);
        // The sale stays on the screen, to be paid again.
        QCOMPARE(tpv->Remision->text(), clave);
        QCOMPARE(tpv->Status->text(), kVentaNormal);
        QVERIFY(!tpv->Fg1->texto(1, tpv->variante().colCodigo).isEmpty());

        aparte().ejecutar(QStringLiteral("drop trigger cortar_venta on [remisiones detalles]"));
        QTest::keyClick(tpv->Datos(0), Qt::Key_F10);
        QCOMPARE(m_ui->textos(), QStringList{kCortada + QStringLiteral(" -2147467259")});
        QCOMPARE(notas(), antes + 1);
        QCOMPARE(existencia(), existencias - 1);
        folioValido(*tpv);
        sinMensajesAjenos();
        v.Area->closeAllSubWindows();
    }

    // With the server down the till says so once per try, nothing about an
    // agent or a folio; once it is up the same sale is paid.
    void servidorApagadoAlCobrar()
    {
        PrincipalPrueba v;
        QVERIFY(MostrarPrincipal(v, QSize(1024, 768)));
        FrmTpv *tpv = abrirTpv(v);
        QVERIFY2(tpv, qPrintable(m_ui->textos().join('|')));
        const int antes = notas();
        tpv->Datos(0)->setText(QStringLiteral("1*") + kCodigo);
        QTest::keyClick(tpv->Datos(0), Qt::Key_Return);
        QTest::qWait(20);
        QVERIFY(m_servidor->detener());
        QTest::keyClick(tpv->Datos(0), Qt::Key_F10);
        QCOMPARE(m_ui->textos().size(), 1);
        QVERIFY2(m_ui->textos().first().startsWith(QStringLiteral("No se pudo conectar con el servidor")),
                 qPrintable(m_ui->textos().first()));
        sinMensajesAjenos();

        QVERIFY(m_servidor->iniciar());
        QTest::keyClick(tpv->Datos(0), Qt::Key_F10);
        QCOMPARE(m_ui->textos().size(), 1);
        QCOMPARE(notas(), antes + 1);
        folioValido(*tpv);
        v.Area->closeAllSubWindows();
    }
};

VELTRANO_PRUEBA(TstReinicioTienda)
#include "tst_reiniciotienda.moc"
