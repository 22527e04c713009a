// A single value read by a task on a worker thread, through the connection
// the task keeps or through one of its own, on a real company database of the
// kind the run asks for.
#include "baseprueba.h"

#include "platform/db/cadenaado.h"

#include "registropruebas.h"
#include <QThread>

#include <QTest>

#include <functional>

namespace {

// Runs `tarea` on a thread of its own and waits for it.
void enOtroHilo(const std::function<void()> &tarea)
{
    std::unique_ptr<QThread> hilo(QThread::create(tarea));
    hilo->start();
    QVERIFY(hilo->wait(60000));
}

} // namespace

class TstEscalarEnTarea : public QObject
{
    Q_OBJECT

    BasePrueba m_base;

private Q_SLOTS:
    void initTestCase()
    {
        m_base.bd().ejecutar(QStringLiteral("create table cuentas (grupo integer)"));
        m_base.bd().ejecutar(QStringLiteral("insert into cuentas values (1), (1), (2)"));
    }

    void modos_data()
    {
        QTest::addColumn<bool>("conservar");
        QTest::addColumn<bool>("abierta"); // the kept connection comes open
        QTest::newRow("conexion propia") << false << false;
        QTest::newRow("conservada, cerrada") << true << false;
        QTest::newRow("conservada, abierta") << true << true;
    }

    void modos()
    {
        QFETCH(bool, conservar);
        QFETCH(bool, abierta);
        // Only a server connection is handed from thread to thread.
        if (conservar && m_base.tipo() != TipoBase::Sql)
            QSKIP("una conexión de archivo sirve solo al hilo que la abrió");
        const DestinoConexion destino = m_base.bd().destino();
        BaseDatos conexion;
        if (abierta) {
            conexion = BaseDatos::abrir(destino);
            conexion.pasarAHilo(nullptr);
        }
        QThread *principal = QThread::currentThread();
        QVariant valor;
        bool quedoAbierta = false;
        enOtroHilo([&] {
            valor = EscalarEnTarea(conexion, conservar, destino,
                                   QStringLiteral("select count(*) from cuentas where grupo = ?"), {1});
            quedoAbierta = conexion.abierta();
            conexion.pasarAHilo(principal);
        });
        QCOMPARE(valor.toLongLong(), 2);
        // Only a kept connection stays with the task.
        QCOMPARE(quedoAbierta, conservar);
        QCOMPARE(conexion.abierta(), conservar);
    }
};

VELTRANO_PRUEBA(TstEscalarEnTarea)
#include "tst_escalarentarea.moc"
