// The delete of a list window's selected records: the checks before the
// questions, the run over the block with its rule per record, the stop
// button, products taken from the bottom up, users, and a pass that fails; on
// a real company database of the kind the run asks for, with the scripted ui.
#include "common/sesion/entorno.h"
#include "lists/borrar/mdiinicioborrar.h"
#include "lists/instalarlistas.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazguion.h"

#include "filaprueba.h"
#include "sesionprueba.h"
#include "tablaprueba.h"

#include "registropruebas.h"
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>

#include <QtTest>

#include <memory>

namespace {

const QString kSi = QStringLiteral("Si");

// Presses "&Detener" of the delete window once its bar reaches `tras` (after
// that many stop checks): the click waits in the queue for the next check.
class Detenedor : public QObject
{
public:
    explicit Detenedor(int tras)
        : m_tras(tras)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        auto *ventana = qobject_cast<MDIInicioBorrar *>(objeto);
        if (ventana && evento->type() == QEvent::Show && !m_visto) {
            m_visto = true;
            connect(ventana->Pg, &QProgressBar::valueChanged, ventana, [this, ventana](int valor) {
                if (valor == m_tras)
                    QMetaObject::invokeMethod(ventana->Cancelar, &QPushButton::click, Qt::QueuedConnection);
            });
        }
        return false;
    }

private:
    int m_tras;
    bool m_visto = false;
};

} // namespace

class TstMDIInicioBorrar : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    QMap<int, QString> m_paneles;

    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // A list window of that name over `sql`, the block from `primera` to
    // `ultima` (counted from the first data row) selected, with the current
    // row at `primera`.
    std::unique_ptr<VentanaLista> lista(const QString &nombre, const QString &sql, int primera = 0, int ultima = 0)
    {
        auto v = std::make_unique<VentanaLista>(QStringLiteral("Lista de Prueba"), false);
        v->setObjectName(nombre);
        v->Fg1->enlazar(bd(), sql);
        v->Fg1->leerTodo();
        const int fijas = v->Fg1->filasFijas();
        v->Fg1->seleccionar(fijas + primera, 1, fijas + ultima, 1);
        return v;
    }

    QStringList columna(const QString &sql) { return ValoresDeConsulta(bd(), sql); }

    QStringList filasRejilla(VentanaLista &v)
    {
        QStringList r;
        for (int f = v.Fg1->filasFijas(); f < v.Fg1->filas(); ++f)
            r << v.Fg1->texto(f, 1);
        return r;
    }

    void responderSi(int veces)
    {
        for (int i = 0; i < veces; ++i)
            ui().responder(Respuesta::Si);
    }

    void bancos(const QList<int> &numeros)
    {
        for (int n : numeros)
            InsertarFilaValida(bd(), "bancos", {{"numero", n}});
    }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        InstalarListas();
    }

    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        Entorno &e = entorno();
        e.sesion.Usuario = QStringLiteral("JUAN");
        e.sesion.Administrador = true;
        PermisosUsuario &p = e.permisosUsuario;
        for (QString *permiso : {&p.Bancos, &p.Productos, &p.Compras})
            *permiso = QStringLiteral("SSS");
        m_paneles.clear();
        manejadores().fijarTextoPanel = [this](int panel, const QString &texto) { m_paneles[panel] = texto; };
        // The user's panel: its text, and "+" for the administrator's picture.
        manejadores().mostrarUsuarioPanel = [this](const QString &usuario, bool administrador) {
            m_paneles[6] = usuario + (administrador ? QStringLiteral("+") : QString());
        };
        manejadores().recalcularAlmacen = nullptr;
        manejadores().recalcularProduccion = nullptr;
    }

    void cleanup()
    {
        manejadores().fijarTextoPanel = nullptr;
        manejadores().mostrarUsuarioPanel = nullptr;
        manejadores().recalcularAlmacen = nullptr;
        manejadores().recalcularProduccion = nullptr;
        QCOMPARE(ui().faltantes(), 0);
        QCOMPARE(ui().pendientes(), 0);
        m_sesion.reset();
    }

    void cleanupTestCase() { instalarUi(nullptr); }

    // Taken from the highest number down, each record is the highest when
    // its turn comes; the third is refused by a payment: the two before it
    // are gone, it and those after it stay, in the database and in the list.
    void bloqueHastaElRechazo()
    {
        bancos({1, 2, 3, 4, 5});
        InsertarFilaValida(bd(), "cxc", {{"pago", "6-G"}, {"banco", 3}});
        auto v = lista("FrmBancos", "select numero, nombre from bancos order by numero desc", 0, 4);
        responderSi(3);
        QVERIFY(LlamarManejador(manejadores().borrar, QStringLiteral("BANCOS"), v.get()));
        QCOMPARE(ui().textos(),
                 (QStringList{"Borrar este registro ?", "Seguro borrar este registro ?", "Por borrar este registro ?",
                              "Existen registros de bancos en cuentas por cobrar con el pago 6-G"}));
        const auto &pregunta = ui().mostrados().first();
        QCOMPARE(pregunta.titulo, QStringLiteral("BORRAR Registros"));
        QCOMPARE(pregunta.icono, Icono::Critico);
        QCOMPARE(pregunta.botones, Botones::SiNoCancelar);
        QCOMPARE(columna("select numero from bancos order by numero"), (QStringList{"1", "2", "3"}));
        QCOMPARE(filasRejilla(*v), (QStringList{"3", "2", "1"}));
    }

    // The current row is checked before any question.
    void rechazoAntesDePreguntar()
    {
        bancos({1, 2, 3});
        auto v = lista("FrmBancos", "select numero, nombre from bancos order by numero", 0, 2);
        QVERIFY(!MDIInicioBorrar::Borrar(v.get()));
        QCOMPARE(ui().textos(), QStringList{"Existe un número de banco mayor a este número"});
        QCOMPARE(columna("select count(*) from bancos"), QStringList{"3"});
    }

    void sinPermiso()
    {
        bancos({1});
        entorno().permisosUsuario.Bancos = QStringLiteral("SNS");
        auto v = lista("FrmBancos", "select numero from bancos");
        QVERIFY(!MDIInicioBorrar::Borrar(v.get()));
        QCOMPARE(ui().textos(), QStringList{"Este usuario no tiene permisos para bajas de registros"});
        QCOMPARE(columna("select count(*) from bancos"), QStringList{"1"});
    }

    void columnaFaltante()
    {
        bancos({1});
        auto v = lista("FrmBancos", "select nombre from bancos");
        QVERIFY(!MDIInicioBorrar::Borrar(v.get()));
        QCOMPARE(ui().textos(), QStringList{"No se encuentra la columna [numero]"});
    }

    // A kind that is not deleted (tenders) ends without a word.
    void tipoSinBorrado()
    {
        bancos({1});
        auto v = lista("FrmLicitaciones", "select numero from bancos");
        QVERIFY(!MDIInicioBorrar::Borrar(v.get()));
        QVERIFY(ui().mostrados().isEmpty());
    }

    void respuestas_data()
    {
        QTest::addColumn<QList<int>>("respuestas"); // Respuesta values
        QTest::newRow("no_a_la_primera") << QList<int>{int(Respuesta::No)};
        QTest::newRow("cancelar_a_la_segunda") << QList<int>{int(Respuesta::Si), int(Respuesta::Cancelar)};
        QTest::newRow("no_a_la_tercera") << QList<int>{int(Respuesta::Si), int(Respuesta::Si), int(Respuesta::No)};
    }

    void respuestas()
    {
        QFETCH(QList<int>, respuestas);
        bancos({1});
        auto v = lista("FrmBancos", "select numero from bancos");
        for (int r : respuestas)
            ui().responder(Respuesta(r));
        QVERIFY(MDIInicioBorrar::Borrar(v.get()));
        QCOMPARE(columna("select count(*) from bancos"), QStringList{"1"});
        QCOMPARE(filasRejilla(*v), QStringList{"1"});
    }

    // "&Detener" confirmed: the record whose stop check sees it keeps all its
    // rows, those before it stay deleted. Answered No, the run goes on.
    void detener_data()
    {
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<QStringList>("quedan");
        QTest::newRow("confirmado") << int(Respuesta::Si) << QStringList{"1", "2", "3", "4"};
        QTest::newRow("no_confirmado") << int(Respuesta::No) << QStringList{};
        QTest::newRow("cancelado") << int(Respuesta::Cancelar) << QStringList{};
    }

    void detener()
    {
        QFETCH(int, respuesta);
        QFETCH(QStringList, quedan);
        bancos({1, 2, 3, 4, 5});
        auto v = lista("FrmBancos", "select numero from bancos order by numero desc", 0, 4);
        responderSi(3);
        ui().responder(Respuesta(respuesta));
        Detenedor detenedor(1);
        QVERIFY(MDIInicioBorrar::Borrar(v.get()));
        QCOMPARE(ui().mostrados().last().texto, QStringLiteral("Detener el borrado de registros"));
        QCOMPARE(columna("select numero from bancos order by numero"), quedan);
        QStringList enRejilla = quedan;
        std::reverse(enRejilla.begin(), enRejilla.end());
        QCOMPARE(filasRejilla(*v), enRejilla);
    }

    // Products go from the block's last row up: C, then B is refused, A stays.
    void productosDesdeAbajo()
    {
        for (const char *codigo : {"A", "B", "C"})
            InsertarFilaValida(bd(), "productos", {{"codigo", codigo}});
        InsertarFilaValida(bd(), "compras detalles", {{"compra", "1-C"}, {"codigo", "B"}});
        auto v = lista("FrmProductos", "select codigo from productos order by codigo", 0, 2);
        responderSi(3);
        QVERIFY(MDIInicioBorrar::Borrar(v.get()));
        QCOMPARE(ui().textos().last(), QStringLiteral("Existen registros de este código en la compra 1-C"));
        QCOMPARE(columna("select codigo from productos order by codigo"), (QStringList{"A", "B"}));
        QCOMPARE(filasRejilla(*v), (QStringList{"A", "B"}));
    }

    // Users: the logged user stops the run; the definitions of the deleted
    // ones go once at the end, and the status bar shows the user again.
    void usuarios()
    {
        bd().ejecutar("delete from tablas");
        for (const auto &[nombre, admin] :
             QList<std::pair<QString, QString>>{{"ANA", "N"}, {"JUAN", "S"}, {"LUIS", "N"}}) {
            InsertarFilaValida(bd(), "usuarios", {{"usuario", nombre}, {"administrador", admin}});
            InsertarFilaValida(bd(), "tablas", {{"tabla", "Bancos"}, {"usuario", nombre}});
        }
        auto v = lista("FrmUsuarios", "select usuario from usuarios order by usuario", 0, 2);
        responderSi(3);
        QVERIFY(MDIInicioBorrar::Borrar(v.get()));
        QCOMPARE(ui().textos().last(), QStringLiteral("No se puede borrar el usuario con el que se entró al sistema"));
        QCOMPARE(columna("select usuario from usuarios order by usuario"), (QStringList{"JUAN", "LUIS"}));
        QCOMPARE(columna("select usuario from tablas order by usuario"), (QStringList{"JUAN", "LUIS"}));
        QCOMPARE(filasRejilla(*v), (QStringList{"JUAN", "LUIS"}));
        QCOMPARE(m_paneles.value(6), QStringLiteral("JUAN+"));
        QCOMPARE(entorno().sesion.Usuario, QStringLiteral("JUAN"));
    }

    void usuariosSoloAdministrador()
    {
        InsertarFilaValida(bd(), "usuarios", {{"usuario", "ANA"}, {"administrador", "N"}});
        entorno().sesion.Administrador = false;
        auto v = lista("FrmUsuarios", "select usuario from usuarios");
        QVERIFY(!MDIInicioBorrar::Borrar(v.get()));
        QCOMPARE(ui().textos(), QStringList{"Solo un administrador puede borrar usuarios"});
        QCOMPARE(columna("select count(*) from usuarios"), QStringList{"1"});
    }

    // A pass that fails is shown and ends the run; its record keeps every row
    // and its list row.
    void pasadaFallida()
    {
        for (int folio : {1, 2}) {
            const QString clave = QStringLiteral("%1-C").arg(folio);
            InsertarFilaValida(bd(), "compras",
                               {{"compra", clave}, {"serie", "C"}, {"folio", folio}, {"movimiento", "GASTOS"}});
            InsertarFilaValida(bd(), "compras detalles", {{"compra", clave}, {"codigo", "P1"}});
        }
        // The stock statement of the pass fails: no products table.
        BorrarTabla(bd(), "productos");
        auto v = lista("FrmCompras", "select compra from compras order by folio desc", 0, 1);
        responderSi(3);
        QVERIFY(MDIInicioBorrar::Borrar(v.get()));
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        QVERIFY(ui().ultimo().texto.contains(QStringLiteral("productos")));
        QCOMPARE(columna("select count(*) from compras"), QStringList{"2"});
        QCOMPARE(columna("select count(*) from [compras detalles]"), QStringList{"2"});
        QCOMPARE(filasRejilla(*v), (QStringList{"2-C", "1-C"}));
    }
};

VELTRANO_PRUEBA(TstMDIInicioBorrar)
#include "tst_mdiinicioborrar.moc"
