#include "common/sesion/entorno.h"
#include "lists/cajastexto/cajastexto.h"
#include "platform/ui/interfazguion.h"

#include "filaprueba.h"
#include "sesionprueba.h"

#include "sesionlimpia.h"

#include "registropruebas.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

#include <QtTest>

#include <memory>

namespace {

// A window with the seven name labels and one input box.
struct Forma
{
    QWidget ventana;
    QLineEdit *caja;
    explicit Forma(bool conEtiquetas = true)
        : caja(new QLineEdit(&ventana))
    {
        if (!conEtiquetas)
            return;
        for (int i = 0; i <= 6; ++i) {
            auto *l = new QLabel(&ventana);
            l->setObjectName(NombreEtiqueta(i));
        }
    }
    QLabel *nombre(int i) { return EtiquetaNombre(&ventana, i); }
};

const QColor kFoco(255, 255, 192);

} // namespace

class TstCajasTexto : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    InterfazGuion *m_ui = nullptr;

    const BaseDatos &bd() const { return m_sesion->bd(); }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        m_ui = &m_sesion->ui();
        entorno().sesion.ColorFoco = kFoco;
    }

    void cleanup()
    {
        m_sesion.reset();
        SesionLimpia::reiniciar();
    }

    void cleanupTestCase() { instalarUi(nullptr); }

    // The text a box shows by the format digit of its tag.
    void formato_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("sin-tag") << ""
                                 << "abc"
                                 << "abc";
        QTest::newRow("entero-sin-signo") << "1"
                                          << "-12.7"
                                          << "13";
        QTest::newRow("entero-con-letras") << "1,clientes"
                                           << "12abc"
                                           << "12";
        QTest::newRow("entero-vacio") << "1,clientes"
                                      << ""
                                      << "0";
        QTest::newRow("dos-decimales-con-signo") << "2"
                                                 << "-1234.5"
                                                 << "-1,234.50";
        QTest::newRow("tres-decimales") << "3"
                                        << "1234.5678"
                                        << "1,234.568";
        QTest::newRow("cuatro-decimales-vacio") << "4"
                                                << ""
                                                << "0.0000";
        QTest::newRow("serie-entera") << "1,series"
                                      << "7.6"
                                      << "8";
        QTest::newRow("digito-cero") << "0,series"
                                     << "b-1"
                                     << "b-1";
        QTest::newRow("sin-digito") << "productos"
                                    << "abc 1"
                                    << "abc 1";
    }

    void formato()
    {
        QFETCH(QString, tag);
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(TextoConFormato(texto, tag), esperado);

        if (CatalogoDeTag(tag))
            return; // a catalog box also looks its number up: see catalogo()
        // The same through the box, which is cleaned first.
        Forma f;
        FijarTag(f.caja, tag);
        f.caja->setText(QStringLiteral(" ") + texto + QStringLiteral(" "));
        DesenfocarTexto(f.caja, &f.ventana);
        QCOMPARE(f.caja->text(), esperado);
        QCOMPARE(m_ui->mostrados().size(), 0);
    }

    // Each catalog: the record's name in the label of its index; a number
    // that names no record becomes "0" and the label shows "F1".
    void catalogo_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<int>("indice");
        QTest::newRow("clientes") << "1,clientes"
                                  << "clientes" << 0;
        QTest::newRow("agentes") << "1,agentes"
                                 << "agentes" << 1;
        QTest::newRow("proveedores") << "1,Proveedores"
                                     << "proveedores" << 2;
        QTest::newRow("marcas") << "1,marcas"
                                << "marcas" << 3;
        QTest::newRow("lineas") << "1,lineas"
                                << "lineas" << 4;
        QTest::newRow("metodos") << "1,metodos"
                                 << "metodos" << 5;
        QTest::newRow("bancos") << "1,bancos"
                                << "bancos" << 6;
    }

    void catalogo()
    {
        QFETCH(QString, tag);
        QFETCH(QString, tabla);
        QFETCH(int, indice);
        InsertarFilaValida(bd(), tabla, {{"numero", 12}, {"nombre", QString("Nombre de " + tabla)}});
        Forma f;
        FijarTag(f.caja, tag);

        f.caja->setText(QStringLiteral(" 12abc "));
        DesenfocarTexto(f.caja, &f.ventana);
        QCOMPARE(f.caja->text(), QStringLiteral("12"));
        QCOMPARE(f.nombre(indice)->text(), QString("Nombre de " + tabla));
        for (int i = 0; i <= 6; ++i)
            if (i != indice)
                QCOMPARE(f.nombre(i)->text(), QString());

        f.caja->setText(QStringLiteral("13"));
        DesenfocarTexto(f.caja, &f.ventana);
        QCOMPARE(f.caja->text(), QStringLiteral("0"));
        QCOMPARE(f.nombre(indice)->text(), QStringLiteral("F1"));

        // A number no 32-bit key can hold names no record either.
        f.caja->setText(QStringLiteral("99999999999"));
        DesenfocarTexto(f.caja, &f.ventana);
        QCOMPARE(f.caja->text(), QStringLiteral("0"));
        QCOMPARE(f.nombre(indice)->text(), QStringLiteral("F1"));
        QCOMPARE(m_ui->mostrados().size(), 0);
    }

    // A customer lookup fills ClienteActual and the sale record; a missing
    // customer resets them as a lookup of no customer.
    void cliente()
    {
        InsertarFilaValida(bd(), QStringLiteral("clientes"),
                           {{"numero", 40000},
                            {"nombre", " O'Hara "},
                            {"agente", 3},
                            {"plazo", QVariant(QMetaType(QMetaType::Int))},
                            {"saldo", 150.25},
                            {"credito", 5000},
                            {"rfc", "AAA010101AAA"},
                            {"codigopostal", "44100"},
                            {"metodo", 4},
                            {"numctapago", "1234"},
                            {"addenda", "COPPEL"}});
        InsertarFilaValida(bd(), QStringLiteral("clientes"),
                           {{"numero", 2}, {"nombre", QVariant(QMetaType(QMetaType::QString))}});
        const ClienteActual &k = entorno().clienteActual;
        const VentaTpv &v = entorno().ventaTpv;
        Forma f;
        FijarTag(f.caja, QStringLiteral("1,clientes"));

        f.caja->setText(QStringLiteral("40000"));
        DesenfocarTexto(f.caja, &f.ventana);
        QCOMPARE(f.nombre(0)->text(), QStringLiteral(" O'Hara ")); // the label shows it as stored
        QCOMPARE(k.Numero, 40000);
        QCOMPARE(k.Agente, 3);
        QCOMPARE(k.Plazo, 0);
        QCOMPARE(k.Saldo, 150.25);
        QCOMPARE(k.Credito, 5000.0);
        QCOMPARE(k.Rfc, QStringLiteral("AAA010101AAA"));
        QCOMPARE(k.Nombre, QStringLiteral("OHara"));
        QCOMPARE(k.CodigoPostal, QStringLiteral("44100"));
        QCOMPARE(k.Metodo, 4);
        QCOMPARE(k.NumCtaPago, QStringLiteral("1234"));
        QCOMPARE(k.Addenda, QStringLiteral("COPPEL"));
        QCOMPARE(v.Cliente, 40000);
        QCOMPARE(v.Agente, 3);
        QCOMPARE(v.Metodo, 4);
        QCOMPARE(v.NumCtaPago, QStringLiteral("1234"));

        // A customer without a name exists, yet the label shows "F1".
        f.caja->setText(QStringLiteral("2"));
        DesenfocarTexto(f.caja, &f.ventana);
        QCOMPARE(f.caja->text(), QStringLiteral("2"));
        QCOMPARE(f.nombre(0)->text(), QStringLiteral("F1"));
        QCOMPARE(k.Numero, 2);
        QCOMPARE(k.Nombre, QString());

        // An empty box: "0", "F1", no customer; the sale keeps its customer.
        entorno().ventaTpv.Cliente = 2;
        f.caja->clear();
        DesenfocarTexto(f.caja, &f.ventana);
        QCOMPARE(f.caja->text(), QStringLiteral("0"));
        QCOMPARE(f.nombre(0)->text(), QStringLiteral("F1"));
        QCOMPARE(k.Numero, 0);
        QCOMPARE(k.Plazo, 5);
        QCOMPARE(k.Rfc, QString());
        QCOMPARE(k.CodigoPostal, QString());
        QCOMPARE(k.Addenda, QString());
        QCOMPARE(v.Cliente, 2);
        QCOMPARE(m_ui->mostrados().size(), 0);
    }

    // A supplier lookup changes only the supplier's credit days.
    void proveedor()
    {
        InsertarFilaValida(bd(), QStringLiteral("proveedores"), {{"numero", 8}, {"nombre", "ACEROS"}, {"plazo", 30}});
        entorno().clienteActual.Numero = 77;
        Forma f;
        FijarTag(f.caja, QStringLiteral("1,proveedores"));

        f.caja->setText(QStringLiteral("8"));
        DesenfocarTexto(f.caja, &f.ventana);
        QCOMPARE(entorno().proveedorActual.Plazo, 30);
        QCOMPARE(entorno().clienteActual.Numero, 77);

        f.caja->setText(QStringLiteral("9"));
        DesenfocarTexto(f.caja, &f.ventana);
        QCOMPARE(entorno().proveedorActual.Plazo, 5);
        QCOMPARE(entorno().clienteActual.Numero, 77);
    }

    // A window without the label its box needs: the error is shown and the
    // records stay as they were.
    void sinEtiqueta()
    {
        InsertarFilaValida(bd(), QStringLiteral("clientes"), {{"numero", 5}, {"nombre", "CINCO"}});
        entorno().clienteActual.Numero = 77;
        Forma f(false);
        FijarTag(f.caja, QStringLiteral("1,clientes"));
        f.caja->setText(QStringLiteral("5"));

        DesenfocarTexto(f.caja, &f.ventana);

        QCOMPARE(m_ui->mostrados().size(), 1);
        QCOMPARE(m_ui->ultimo().icono, Icono::Critico);
        QCOMPARE(entorno().clienteActual.Numero, 77);
    }

    // A database failure reaches the box's handler and is shown.
    void falloDeBase()
    {
        bd().ejecutar(QStringLiteral("drop table bancos"));
        Forma f;
        f.nombre(6)->setText(QStringLiteral("anterior"));
        FijarTag(f.caja, QStringLiteral("1,bancos"));
        f.caja->setText(QStringLiteral("1"));

        DesenfocarTexto(f.caja, &f.ventana);

        QCOMPARE(m_ui->mostrados().size(), 1);
        QCOMPARE(f.nombre(6)->text(), QStringLiteral("anterior"));
    }

    // Only the program's catalogs may be named.
    void catalogoNoValido()
    {
        QString numero = QStringLiteral("1");
        QVERIFY_THROWS_EXCEPTION(std::exception, NombrePorNumero(QStringLiteral("usuarios"), numero));
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 NombrePorNumero(QStringLiteral("clientes"), numero, QStringLiteral("numero; drop")));
        QCOMPARE(numero, QStringLiteral("1"));
    }

    // Entering a box cleans it, paints it in the focus colour and selects the
    // whole text; leaving gives the window colour back.
    void foco()
    {
        Forma f;
        auto *otra = new QLineEdit(&f.ventana);
        otra->move(0, 40);
        ActivarCajaTexto(f.caja, &f.ventana);
        FijarTag(f.caja, QStringLiteral("2"));
        f.ventana.show();
        f.ventana.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.ventana));
        otra->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(otra->hasFocus());
        f.caja->setText(QStringLiteral("  1'234.5° "));

        f.caja->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(f.caja->hasFocus());
        QCOMPARE(f.caja->text(), QStringLiteral("1234.5"));
        QCOMPARE(f.caja->palette().color(QPalette::Base), kFoco);
        QCOMPARE(f.caja->selectedText(), QStringLiteral("1234.5"));

        otra->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(otra->hasFocus());
        QCOMPARE(f.caja->text(), QStringLiteral("1,234.50"));
        QCOMPARE(f.caja->palette().color(QPalette::Base), QApplication::palette(f.caja).color(QPalette::Base));
    }
};

VELTRANO_PRUEBA(TstCajasTexto)
#include "tst_cajastexto.moc"
