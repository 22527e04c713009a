// The product-code change over a real company database of the kind the run
// asks for (BasePrueba): every table that names the product follows, a change
// cut at any step is taken up again and completed, another product with the
// new code stops it before anything moves, and without a pending pair the
// window closes at once.
#include "baseprueba.h"
#include "capturas.h"
#include "filaprueba.h"

#include "app/mantenimiento/cambiocodigos.h"
#include "app/mantenimiento/mdiiniciocambiar.h"
#include "common/sesion/entorno.h"
#include "common/ventanas/barraprogreso.h"
#include "platform/error.h"
#include "platform/ui/interfazguion.h"

#include "sesionlimpia.h"

#include "registropruebas.h"
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>

#include <QtTest>

namespace {

const QString kOtro = QStringLiteral("Z-9");

// How many rows of a step's column hold exactly a code (case counts: the
// database compares codes without regard to it).
int filasConCodigo(const BaseDatos &bd, const PasoCambioCodigo &p, const QString &codigo)
{
    Consulta q(bd, QStringLiteral("select [%1] from [%2]").arg(p.columna, p.tabla));
    q.ejecutar();
    int n = 0;
    while (q.siguiente())
        n += q.valor(0).toString() == codigo ? 1 : 0;
    return n;
}

// The pending pair, and in every step's table one row with the old code and
// one with another product's code.
void preparar(const BaseDatos &bd, const QString &actual, const QString &nuevo)
{
    InsertarFilaValida(bd, QStringLiteral("empresa"),
                       {{"numero", 1}, {"codigo actual", actual}, {"codigo nuevo", nuevo}});
    for (const PasoCambioCodigo &p : PasosCambioCodigo()) {
        QVariantMap uno{{p.columna, actual}}, otro{{p.columna, kOtro}};
        if (p.tabla == QLatin1String("produccion")) {
            // Production orders have a unique key.
            uno.insert(QStringLiteral("produccion"), QStringLiteral("1-P"));
            otro.insert(QStringLiteral("produccion"), QStringLiteral("2-P"));
        }
        InsertarFilaValida(bd, p.tabla, uno);
        InsertarFilaValida(bd, p.tabla, otro);
    }
}

} // namespace

class TstCambioCodigos : public QObject
{
    Q_OBJECT
    InterfazGuion *m_guion = nullptr;
    QTemporaryDir m_errores;

    // Opens the window modally, as the catalog and the session load do; it
    // must close itself.
    void ejecutar(const BaseDatos &bd, const ObservadorCambio &observador = {})
    {
        MDIInicioCambiar w(bd);
        w.fijarObservador(observador);
        connect(&w, &MDIInicioCambiar::pasoIniciado, &w, [&](int paso, const QString &tabla) {
            if (w.Status->text() != tabla || w.Pg->value() != paso - 1)
                QFAIL("la etiqueta o la barra no muestran el paso");
            if (paso == 7) {
                w.grab().save(CarpetaCapturas() + QStringLiteral("/mdiiniciocambiar.png"));
            }
        });
        const int resultado = w.exec();
        QCOMPARE(resultado, int(QDialog::Accepted));
        QVERIFY(!w.isVisible());
    }

    static QString pendiente(const BaseDatos &bd)
    {
        const CambioPendiente c = LeerCambioPendiente(bd);
        return c.actual + QLatin1Char('>') + c.nuevo;
    }

private Q_SLOTS:
    void init()
    {
        SesionLimpia::reiniciar();
        entorno().carpetas.Errores = m_errores.path();
        entorno().sesion.ColorFoco = QColor(255, 255, 192);
        m_guion = &InterfazGuion::instalar();
    }

    void cleanup()
    {
        QCOMPARE(m_guion->faltantes(), 0);
        SesionLimpia::reiniciar();
    }

    void mueveTodo_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("nuevo");
        QTest::newRow("otro codigo") << "A-1"
                                     << "B-1";
        // The same product: the database sees one code, the text changes.
        QTest::newRow("solo mayusculas") << "a-1"
                                         << "A-1";
    }

    // Every table follows, the other product's rows stay, the pending pair is
    // cleared and the caller learns the change is done; nothing is shown.
    void mueveTodo()
    {
        QFETCH(QString, actual);
        QFETCH(QString, nuevo);
        BasePrueba p;
        preparar(p.bd(), actual, nuevo);
        entorno().dialogo.CodigoCambiado = false;

        MDIInicioCambiar w(p.bd());
        QCOMPARE(w.windowTitle(), QStringLiteral("Cambiar códigos"));
        QCOMPARE(w.Status->text(), QStringLiteral("?"));
        QStringList tablas;
        connect(&w, &MDIInicioCambiar::pasoIniciado, &w, [&](int, const QString &tabla) { tablas << tabla; });
        QCOMPARE(w.exec(), int(QDialog::Accepted));

        QCOMPARE(tablas.size(), PasosCambioCodigo().size());
        QCOMPARE(tablas.first(), QStringLiteral("productos"));
        QVERIFY(tablas.contains(QStringLiteral("ordenes de compra detalles")));
        QCOMPARE(w.Pg->maximum(), PasosCambioCodigo().size());
        QCOMPARE(w.Pg->value(), w.Pg->maximum());
        QCOMPARE(w.Pg->palette().color(QPalette::Highlight), ColorBarraProgreso);
        QCOMPARE(w.Pg->palette().color(QPalette::Base), entorno().sesion.ColorFoco);
        for (const PasoCambioCodigo &paso : PasosCambioCodigo()) {
            const QString donde = paso.tabla + QLatin1Char('.') + paso.columna;
            QVERIFY2(filasConCodigo(p.bd(), paso, nuevo) == 1, qPrintable(donde));
            QVERIFY2(filasConCodigo(p.bd(), paso, actual) == 0, qPrintable(donde));
            QVERIFY2(filasConCodigo(p.bd(), paso, kOtro) == 1, qPrintable(donde));
        }
        QCOMPARE(pendiente(p.bd()), QStringLiteral(">"));
        QVERIFY(entorno().dialogo.CodigoCambiado);
        QVERIFY(m_guion->mostrados().isEmpty());
    }

    void reanuda_data()
    {
        QTest::addColumn<int>("corte");
        for (int i = 0; i < PasosCambioCodigo().size(); ++i) {
            const PasoCambioCodigo &p = PasosCambioCodigo().at(i);
            QTest::addRow("paso %02d %s.%s", i + 1, qPrintable(p.tabla), qPrintable(p.columna)) << i + 1;
        }
    }

    // A change cut inside a step (after its statement, before it lands): the
    // steps before it are done, that step and the rest are not, the change
    // stays pending and the failure is shown. The next start completes it.
    void reanuda()
    {
        QFETCH(int, corte);
        BasePrueba p;
        preparar(p.bd(), QStringLiteral("A-1"), QStringLiteral("B-1"));
        entorno().dialogo.CodigoCambiado = false;

        ejecutar(p.bd(), {{}, [corte](int paso) {
                              if (paso == corte)
                                  throw ErrorVeltrano(QStringLiteral("Se perdió la conexión"));
                          }});
        QCOMPARE(m_guion->mostrados().size(), 1);
        QCOMPARE(m_guion->ultimo().texto, QStringLiteral("Se perdió la conexión"));
        QCOMPARE(m_guion->ultimo().icono, Icono::Critico);
        QCOMPARE(m_guion->ultimo().titulo, QStringLiteral("Veltrano"));
        QVERIFY(!entorno().dialogo.CodigoCambiado);
        QCOMPARE(pendiente(p.bd()), QStringLiteral("A-1>B-1"));
        QVERIFY(QDir(m_errores.path()).isEmpty()); // shown, not logged
        for (int i = 0; i < PasosCambioCodigo().size(); ++i) {
            const PasoCambioCodigo &paso = PasosCambioCodigo().at(i);
            const bool hecho = i + 1 < corte;
            QVERIFY2(filasConCodigo(p.bd(), paso, QStringLiteral("B-1")) == (hecho ? 1 : 0), qPrintable(paso.tabla));
            QVERIFY2(filasConCodigo(p.bd(), paso, QStringLiteral("A-1")) == (hecho ? 0 : 1), qPrintable(paso.tabla));
        }

        m_guion->limpiar();
        ejecutar(p.bd());
        QVERIFY(m_guion->mostrados().isEmpty());
        QVERIFY(entorno().dialogo.CodigoCambiado);
        QCOMPARE(pendiente(p.bd()), QStringLiteral(">"));
        for (const PasoCambioCodigo &paso : PasosCambioCodigo()) {
            QVERIFY2(filasConCodigo(p.bd(), paso, QStringLiteral("B-1")) == 1, qPrintable(paso.tabla));
            QVERIFY2(filasConCodigo(p.bd(), paso, QStringLiteral("A-1")) == 0, qPrintable(paso.tabla));
        }
    }

    // Another product already holds the new code (added meanwhile on another
    // workstation): nothing moves, the refusal is shown once and the change is
    // dropped, so the next start does not bring it back.
    void rechazaCodigoExistente()
    {
        BasePrueba p;
        preparar(p.bd(), QStringLiteral("A-1"), QStringLiteral("B-1"));
        InsertarFilaValida(p.bd(), QStringLiteral("productos"), {{"codigo", "b-1"}});
        entorno().dialogo.CodigoCambiado = false;

        ejecutar(p.bd());
        QCOMPARE(m_guion->mostrados().size(), 1);
        QCOMPARE(m_guion->ultimo().icono, Icono::Critico);
        QVERIFY(m_guion->ultimo().texto.contains(QStringLiteral("Ya existe un producto con el código B-1")));
        QVERIFY(m_guion->ultimo().texto.contains(QStringLiteral("se descarta")));
        QVERIFY(!entorno().dialogo.CodigoCambiado);
        QCOMPARE(pendiente(p.bd()), QStringLiteral(">"));
        for (const PasoCambioCodigo &paso : PasosCambioCodigo())
            QVERIFY2(filasConCodigo(p.bd(), paso, QStringLiteral("A-1")) == 1, qPrintable(paso.tabla));

        // The next start finds nothing pending and shows nothing.
        m_guion->limpiar();
        ejecutar(p.bd());
        QVERIFY(m_guion->mostrados().isEmpty());
    }

    // A change cut after the product row moved: the code it frees and the code
    // it takes stay reserved until the lines follow, so no product saved
    // meanwhile takes either, and the change is always taken up again.
    void codigosReservadosHastaTerminar()
    {
        BasePrueba p;
        preparar(p.bd(), QStringLiteral("A-1"), QStringLiteral("B-1"));
        ejecutar(p.bd(), {{}, [](int paso) {
                              if (paso == 2)
                                  throw ErrorVeltrano(QStringLiteral("Se perdió la conexión"));
                          }});
        m_guion->limpiar();
        QCOMPARE(ExisteProducto(p.bd(), QStringLiteral("A-1")), false);
        for (const char *codigo : {"A-1", "a-1", "B-1"})
            QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, ComprobarCodigoNoReservado(p.bd(), QLatin1String(codigo)));
        ComprobarCodigoNoReservado(p.bd(), QStringLiteral("C-1"));

        ejecutar(p.bd());
        QVERIFY(m_guion->mostrados().isEmpty());
        QCOMPARE(pendiente(p.bd()), QStringLiteral(">"));
        for (const PasoCambioCodigo &paso : PasosCambioCodigo())
            QVERIFY2(filasConCodigo(p.bd(), paso, QStringLiteral("A-1")) == 0, qPrintable(paso.tabla));
        ComprobarCodigoNoReservado(p.bd(), QStringLiteral("A-1"));
    }

    void sinCambioPendiente_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("nuevo");
        QTest::newRow("solo actual") << "A-1"
                                     << "";
        QTest::newRow("solo nuevo") << ""
                                    << "A-1";
        QTest::newRow("en blanco") << "A-1"
                                   << "   ";
    }

    // Only one code of the pair: the window closes at once and nothing changes.
    void sinCambioPendiente()
    {
        QFETCH(QString, actual);
        QFETCH(QString, nuevo);
        BasePrueba p;
        preparar(p.bd(), QStringLiteral("A-1"), QStringLiteral("B-1"));
        p.bd().ejecutar(QStringLiteral("update empresa set [codigo actual] = ?, [codigo nuevo] = ?"), {actual, nuevo});
        entorno().dialogo.CodigoCambiado = false;

        MDIInicioCambiar w(p.bd());
        QCOMPARE(w.exec(), int(QDialog::Accepted));
        QVERIFY(!w.Pg->isVisible());
        QVERIFY(!entorno().dialogo.CodigoCambiado);
        QVERIFY(m_guion->mostrados().isEmpty());
        QCOMPARE(pendiente(p.bd()), actual + QLatin1Char('>') + nuevo);
        for (const PasoCambioCodigo &paso : PasosCambioCodigo())
            QVERIFY2(filasConCodigo(p.bd(), paso, QStringLiteral("A-1")) == 1, qPrintable(paso.tabla));
    }
};

VELTRANO_PRUEBA(TstCambioCodigos)
#include "tst_cambiocodigos.moc"
