/*
 * Checks how the point-of-sale settings of one user are loaded from the table configurar into a
 * ConfiguracionTpv, and how single values are converted on the way. Before each test function and
 * data row, init builds a session and an empty record. A test then usually writes a row with fila,
 * loads it with cargar and compares the record, and some also count the messages the session's
 * interface has shown. Several tests fill fields beforehand, because what a load leaves untouched
 * matters as much as what it sets.
 */
#include "platform/ui/interfazguion.h"
#include "pos/configuraciontpv/configuraciontpv.h"

#include "filaprueba.h"
#include "sesionprueba.h"

#include "registropruebas.h"
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

#include <QtTest>

#include <memory>

// Qt Test runs all the slots on one instance, so members outlive a test unless init or cleanup
// resets them. A slot whose name ends in _data supplies the rows for the slot of the same name
// without that ending.
class TstConfiguracionTpv : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Borrowed from m_sesion, which owns the interface; usable only between init and cleanup.
    InterfazGuion *m_ui = nullptr;

    // Dereferences m_sesion, so it may be called only while a session exists.
    const BaseDatos &bd() const { return m_sesion->bd(); }

    // Takes the map by value because it adds the user to its own copy. The insert replaces any
    // "usuario" the caller gave, so the row written is always PEPE's, the one cargar asks for.
    void fila(QVariantMap valores)
    {
        valores.insert(QStringLiteral("usuario"), QStringLiteral("PEPE"));
        InsertarFilaValida(bd(), QStringLiteral("configurar"), valores);
    }

    // True for an Access database. Tests use it to skip values that a server's typed columns would
    // refuse before the load could be tried.
    bool soloArchivo() const { return m_sesion->base().tipo() == TipoBase::Access; }

    // The settings of user PEPE, whose delivery-note default series is R.
    ConfiguracionTpv m_t;
    bool cargar() { return CargarConfiguracionTpv(bd(), QStringLiteral("PEPE"), QStringLiteral("R"), m_t); }

private Q_SLOTS:
    // Redirects Qt's standard paths to test locations. It has to happen before init creates the
    // first session, so that nothing resolves to the user's real folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        m_ui = &m_sesion->ui();
        // Without this reset, values loaded by the previous test or data row would remain and
        // could satisfy the next comparisons.
        m_t = ConfiguracionTpv{};
    }

    void cleanup() { m_sesion.reset(); }

    void cleanupTestCase() { instalarUi(nullptr); }

    // A user without a row: the defaults, with the delivery-note default
    // series in every print set; the rest of the sets keeps its values.
    void sinFila()
    {
        fila({{"ticketserie", "X"}}); // another user's row
        // fila can only write PEPE's row, so the row is renamed afterwards. The update has no
        // condition and thus leaves no row for PEPE, while the table is not empty.
        bd().ejecutar(QStringLiteral("update configurar set usuario = 'OTRO'"));
        ConfiguracionTpv &t = m_t;
        t.Ticket.RMS = 4;
        t.Nota.ImpresoraOriginal = QStringLiteral("EPSON");
        t.PermitirCorteDeCaja = QStringLiteral("X"); // not set for such a user

        QVERIFY(cargar());

        // A missing row is a normal case: the load succeeds and shows no message.
        QCOMPARE(m_ui->mostrados().size(), 0);
        QCOMPARE(t.PantallaPorDefaultEnTpv, 2);
        QCOMPARE(t.PantallaDeCobroEnTpv, 1);
        QCOMPARE(t.ClientePorDefaultEnTpv, 1);
        QCOMPARE(t.AgenteAUtilizarParaEsteUsuario, 1);
        QCOMPARE(t.MostrarVentasDelDiaEnTpv, QStringLiteral("N"));
        QCOMPARE(t.PermitirCorteDeCaja, QStringLiteral("X"));
        QCOMPARE(t.PermitirModificarPrecioEnTpv, QStringLiteral("S"));
        QCOMPARE(t.PermitirModificarDescuentoEnTpv, QStringLiteral("S"));
        QCOMPARE(t.GuardarPrecioModificadoEnProductos, QStringLiteral("S"));
        QCOMPARE(t.EntrarDirectamenteATpv, QStringLiteral("N"));
        // The default series R passed by cargar must reach Actual as well as the three sets. With
        // all three series filled, every kind is allowed, hence "T,N,C" below.
        for (const ImpresionTpv *i : {&t.Ticket, &t.Nota, &t.Cotizacion, &t.Actual})
            QCOMPARE(i->Serie, QStringLiteral("R"));
        QCOMPARE(t.TiposPermitidos, QStringLiteral("T,N,C"));
        QCOMPARE(t.Ticket.RMS, 4);
        QCOMPARE(t.Nota.ImpresoraOriginal, QStringLiteral("EPSON"));
    }

    // The allowed kinds and the point-of-sale series follow the series of
    // the three sets; without any series all three are "A".
    void series_data()
    {
        QTest::addColumn<QString>("ticket");
        QTest::addColumn<QString>("nota");
        QTest::addColumn<QString>("cotizacion");
        QTest::addColumn<QString>("series"); // the three sets' series after the load
        QTest::addColumn<QString>("tipos");
        QTest::addColumn<QString>("actual");
        // The row exists here, so the fallback is "A" and not the R that cargar passes; R applies
        // only when the user has no row.
        QTest::newRow("sin-series") << ""
                                    << ""
                                    << ""
                                    << "A,A,A"
                                    << "T,N,C"
                                    << "A";
        // One filled series is enough to prevent the "A" fallback: the other two stay empty and
        // their kinds are not allowed. The series is also put in capitals, b2 becoming B2.
        QTest::newRow("solo-nota") << ""
                                   << "b2"
                                   << ""
                                   << ",B2,"
                                   << "N"
                                   << "B2";
        QTest::newRow("ticket-y-cotizacion") << "t"
                                             << ""
                                             << "c"
                                             << "T,,C"
                                             << "T,C"
                                             << "T";
        // Surrounding spaces are removed from the series. Actual takes the first filled one in the
        // order ticket, nota, cotizacion, so here it is N.
        QTest::newRow("nota-y-cotizacion") << ""
                                           << " n "
                                           << "c"
                                           << ",N,C"
                                           << "N,C"
                                           << "N";
        QTest::newRow("las-tres") << "t"
                                  << "n"
                                  << "c"
                                  << "T,N,C"
                                  << "T,N,C"
                                  << "T";
    }

    void series()
    {
        QFETCH(QString, ticket);
        QFETCH(QString, nota);
        QFETCH(QString, cotizacion);
        QFETCH(QString, series);
        QFETCH(QString, tipos);
        QFETCH(QString, actual);
        fila({{"ticketserie", ticket}, {"notaserie", nota}, {"cotizacionserie", cotizacion}});
        ConfiguracionTpv &t = m_t;

        // Loading the same row twice gives the same values.
        for (int vez = 0; vez < 2; ++vez) {
            // The second pass starts from a record that is already filled. A load that appended to
            // TiposPermitidos instead of rebuilding it would fail here.
            QVERIFY(cargar());
            QCOMPARE(QStringList({t.Ticket.Serie, t.Nota.Serie, t.Cotizacion.Serie}).join(QLatin1Char(',')), series);
            QCOMPARE(t.TiposPermitidos, tipos);
            QCOMPARE(t.Actual.Serie, actual);
        }
    }

    // Every field from its column: numbers through ValorNumerico rounded to a
    // whole number, a half to the even one; texts cleaned; header and footer
    // lines exactly as stored.
    void campos()
    {
        fila({{"pantallapordefaultentpv", 3},
              {"pantalladecobroentpv", 2},
              {"clientepordefaultentpv", 40000}, // a customer number past 16 bits
              {"agenteautilizarparaesteusuario", 70000},
              {"mostrarventasdeldiaentpv", "s"},
              {"permitircortedecaja", "N"},
              {"permitirmodificarprecioentpv", "N"},
              {"permitirmodificardescuentoentpv", "N"},
              {"guardarpreciomodificadoenproductos", "S"},
              {"entrardirectamenteatpv", "S"},
              {"ticketserie", "a'1"},
              {"ticketimpresionesenoriginal", 2},
              {"ticketimpresionesencopia", QVariant(QMetaType(QMetaType::Int))},
              {"ticketformatooriginal", 5},
              {"ticketimpresoraoriginal", " EPSON 'TM' "},
              {"ticketimprimirenzonas", "S"},
              {"notaimprimirenzonas", "S"},
              {"cotizacionabrircajon", "S"},
              {"ticketenc1", " Gracias por su compra, 'amigo' "},
              {"ticketpie9", "°Fin°"},
              {"cotizacionpie3", "cot 3"},
              {"notaenc2", QVariant(QMetaType(QMetaType::QString))}});
        ConfiguracionTpv &t = m_t;
        // Filled in advance to show that a null column overwrites the old text with an empty one
        // rather than leaving it.
        t.Nota.Encabezado[2] = QStringLiteral("anterior");

        QVERIFY(cargar());

        QCOMPARE(m_ui->mostrados().size(), 0);
        QCOMPARE(t.PantallaPorDefaultEnTpv, 3);
        QCOMPARE(t.PantallaDeCobroEnTpv, 2);
        QCOMPARE(t.ClientePorDefaultEnTpv, 40000);
        QCOMPARE(t.AgenteAUtilizarParaEsteUsuario, 70000);
        // Cleaning keeps the case of ordinary texts; only the series are put in capitals, as "a'1"
        // becoming "A1" shows below.
        QCOMPARE(t.MostrarVentasDelDiaEnTpv, QStringLiteral("s"));
        QCOMPARE(t.PermitirCorteDeCaja, QStringLiteral("N"));
        QCOMPARE(t.PermitirModificarPrecioEnTpv, QStringLiteral("N"));
        QCOMPARE(t.PermitirModificarDescuentoEnTpv, QStringLiteral("N"));
        QCOMPARE(t.GuardarPrecioModificadoEnProductos, QStringLiteral("S"));
        QCOMPARE(t.EntrarDirectamenteATpv, QStringLiteral("S"));
        QCOMPARE(t.Ticket.Serie, QStringLiteral("A1"));
        QCOMPARE(t.Ticket.ImpresionesEnOriginal, 2);
        QCOMPARE(t.Ticket.ImpresionesEnCopia, 0);
        QCOMPARE(t.Ticket.FormatoOriginal, 5);
        // Cleaning trims the ends and drops the apostrophes, whereas the header line below keeps
        // both.
        QCOMPARE(t.Ticket.ImpresoraOriginal, QStringLiteral("EPSON TM"));
        QCOMPARE(t.Ticket.ImprimirEnZonas, QStringLiteral("S"));
        QCOMPARE(t.Nota.ImprimirEnZonas, QStringLiteral("S"));
        QCOMPARE(t.Cotizacion.AbrirCajon, QStringLiteral("S"));
        QCOMPARE(t.Ticket.Encabezado[1], QStringLiteral(" Gracias por su compra, 'amigo' "));
        QCOMPARE(t.Ticket.Pie[9], QStringLiteral("°Fin°"));
        QCOMPARE(t.Cotizacion.Pie[3], QStringLiteral("cot 3"));
        QCOMPARE(t.Nota.Encabezado[2], QString());
        // Lines are indexed by their column number, ticketenc1 going to index 1 and ticketpie9 to
        // index 9, so index 0 stays empty.
        QCOMPARE(t.Ticket.Encabezado[0], QString());
    }

    // Numbers as the file kind may hold them (the server's whole-number
    // columns take whole numbers only).
    void numeros_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<int>("esperado");
        QTest::newRow("entero") << QVariant(7) << 7;
        // With the next row this pins the rounding of halves to the even neighbour: 2.5 gives 2
        // and 3.5 gives 4. Plain rounding up would give 3 for the first.
        QTest::newRow("dos-y-medio") << QVariant(2.5) << 2;
        QTest::newRow("tres-y-medio") << QVariant(3.5) << 4;
        // Letters are skipped and the remaining digits joined: "1a2.6x" reads as 12.6, which
        // rounds to 13.
        QTest::newRow("letras-entre-digitos") << QVariant("1a2.6x") << 13;
        QTest::newRow("negativo") << QVariant("-3") << -3;
        QTest::newRow("nulo") << QVariant(QMetaType(QMetaType::Int)) << 0;
    }

    void numeros()
    {
        QFETCH(QVariant, valor);
        QFETCH(int, esperado);
        // The test looks at the variant's type, not its value. The null row is typed Int and so
        // runs on a server too, while "-3" is text and is skipped there.
        if (!soloArchivo() && valor.typeId() != QMetaType::Int)
            QSKIP("the server's whole-number column holds whole numbers only");
        fila({{"ticketrms", valor}});
        QVERIFY(cargar());
        QCOMPARE(m_t.Ticket.RMS, esperado);
        // Converts the original value without the database, so the direct call and the loaded
        // column must agree.
        QCOMPARE(EnteroConfiguracion(valor), esperado);
    }

    // A number past 32 bits fails the load at that column: the fields before
    // it have their new values, the rest keep theirs.
    void desbordamiento()
    {
        if (!soloArchivo())
            QSKIP("the server's 32-bit column cannot hold the number");
        fila({{"pantallapordefaultentpv", 3},
              {"pantalladecobroentpv", 3},
              {"clientepordefaultentpv", 3000000000LL},
              {"entrardirectamenteatpv", "S"},
              {"notaserie", "N"}});
        ConfiguracionTpv &t = m_t;
        // These starting values differ from the row's, so a field that was wrongly written can be
        // told apart from one that was kept.
        t.ClientePorDefaultEnTpv = 8;
        t.EntrarDirectamenteATpv = QStringLiteral("N");
        t.TiposPermitidos = QStringLiteral("T");

        QVERIFY(!cargar());

        QCOMPARE(m_ui->mostrados().size(), 1);
        QCOMPARE(m_ui->ultimo().icono, Icono::Critico);
        QCOMPARE(t.PantallaPorDefaultEnTpv, 3);
        QCOMPARE(t.PantallaDeCobroEnTpv, 3);
        QCOMPARE(t.ClientePorDefaultEnTpv, 8);
        QCOMPARE(t.EntrarDirectamenteATpv, QStringLiteral("N"));
        // The row's only series is notaserie, which would give "N". Still finding "T" shows that
        // the allowed kinds are not worked out once a column has failed.
        QCOMPARE(t.TiposPermitidos, QStringLiteral("T"));
    }

    // Without the table: one error and the record as it was.
    void sinTabla()
    {
        bd().ejecutar(QStringLiteral("drop table configurar"));
        m_t.TiposPermitidos = QStringLiteral("N");

        QVERIFY(!cargar());

        QCOMPARE(m_ui->mostrados().size(), 1);
        QCOMPARE(m_t.TiposPermitidos, QStringLiteral("N"));
    }

    // Only exactly "S" lets the sale lines' price be typed.
    void precioEditable_data()
    {
        QTest::addColumn<QString>("permitir");
        QTest::addColumn<bool>("editable");
        QTest::newRow("S") << QStringLiteral("S") << true;
        QTest::newRow("N") << QStringLiteral("N") << false;
        QTest::newRow("minuscula") << QStringLiteral("s") << false;
    }

    void precioEditable()
    {
        QFETCH(QString, permitir);
        QFETCH(bool, editable);
        // A local record is enough, since the answer depends on the field alone and needs no load.
        ConfiguracionTpv t;
        t.PermitirModificarPrecioEnTpv = permitir;
        QCOMPARE(PrecioEditableEnTpv(t), editable);
    }
};

VELTRANO_PRUEBA(TstConfiguracionTpv)
#include "tst_configuraciontpv.moc"
