// How the database answers the invoice list's statements, on a company
// database of the kind the run asks for: the working year's first screen and
// each search by a number or a product code find their rows through an index
// on what they filter by, never by reading the whole invoice table or by
// sorting it first. A company of a million lines waits for those reads on
// every opening and every search.
#include "lists/ventanalista/ventanalista.h"
#include "platform/db/basedatos.h"
#include "platform/manejadores/manejadores.h"

#include "baseprueba.h"
#include "planprueba.h"

#include "registropruebas.h"

#include <QtTest>

#include <memory>

namespace {

const QString kSentenciaFacturas = QStringLiteral("select * from facturas");

// A step that reads the invoice table whole, or sorts rows before the first
// one comes.
QString pasoDeMas(const QStringList &plan)
{
    for (const QString &paso : plan) {
        const QString p = paso.trimmed();
        if (p.contains(QLatin1String("Seq Scan on facturas")) || p.contains(QLatin1String("Sort"))
            || p.contains(QLatin1String("TEMP B-TREE"))
            || (p.startsWith(QLatin1String("SCAN ")) && !p.contains(QLatin1String(" USING "))
                && p.contains(QLatin1String("facturas"), Qt::CaseInsensitive)
                && !p.contains(QLatin1String("detalles"), Qt::CaseInsensitive)))
            return p;
    }
    return QString();
}

} // namespace

class TstPlanesListaFacturas : public QObject
{
    Q_OBJECT

    std::unique_ptr<BasePrueba> m_base;
    Manejadores m_antes;

private Q_SLOTS:
    void initTestCase()
    {
        // The working year of the status bar, which the rows below read.
        m_antes = manejadores();
        manejadores().textoPanel = [](int panel) { return panel == 5 ? QStringLiteral("2026") : QString(); };
    }

    void cleanupTestCase() { manejadores() = m_antes; }

    void init() { m_base = std::make_unique<BasePrueba>(); }

    void cleanup() { m_base.reset(); }

    void leePorIndice_data()
    {
        QTest::addColumn<QString>("sentencia");
        QTest::addColumn<QVariantList>("valores");
        const auto busqueda = [](const QString &columna) -> QString {
            return QStringLiteral("select t.* from (") + kSentenciaFacturas + QStringLiteral(") as t ")
                   + TextoCondicion(CondicionLista{columna, QStringLiteral("="), 1});
        };
        QTest::newRow("año de trabajo") << SentenciaLista(kSentenciaFacturas, kSentenciaFacturas, true)
                                        << QVariantList{};
        QTest::newRow("folio") << busqueda(QStringLiteral("folio")) << QVariantList{1};
        QTest::newRow("cliente") << busqueda(QStringLiteral("cliente")) << QVariantList{1};
        QTest::newRow("agente") << busqueda(QStringLiteral("agente")) << QVariantList{1};
        // Written as the list writes it for each kind.
        const QString lineas = QStringLiteral("select d.factura from [facturas detalles] d where d.codigo = ?");
        QTest::newRow("código de una partida")
            << QString(QStringLiteral("select t.* from (") + kSentenciaFacturas + QStringLiteral(") as t ")
                       + (BasePrueba::tipoDePrueba() == TipoBase::Sql
                              ? QString(QStringLiteral("where t.factura in (select unnest(array(") + lineas
                                        + QStringLiteral(")))"))
                              : QString(QStringLiteral("where t.factura in (") + lineas + QLatin1Char(')'))))
            << QVariantList{QStringLiteral("P1")};
    }

    void leePorIndice()
    {
        QFETCH(QString, sentencia);
        QFETCH(QVariantList, valores);
        const BaseDatos &bd = m_base->bd();
        // As the list opens it: the first rows of the statement.
        const QString abierta = QStringLiteral("select * from (") + sentencia + QStringLiteral(") as t limit 200000");
        const QStringList plan = PlanDePrueba(bd, bd.traducir(abierta), valores);
        QVERIFY2(!plan.isEmpty(), qPrintable(abierta));
        const QString paso = pasoDeMas(plan);
        QVERIFY2(paso.isEmpty(), qPrintable(paso + QStringLiteral("\n") + plan.join(QLatin1Char('\n'))));
    }
};

VELTRANO_PRUEBA(TstPlanesListaFacturas)
#include "tst_planeslistafacturas.moc"
