#include "common/documentos/preciocliente.h"
#include "common/texto/limitescifras.h"
#include "lists/cajastexto/cajastexto.h"
#include "platform/ui/interfazguion.h"

#include "baseprueba.h"
#include "filaprueba.h"

#include "registropruebas.h"
#include <QApplication>
#include <QClipboard>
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

    std::unique_ptr<BasePrueba> m_base;
    InterfazGuion *m_ui = nullptr;
    // What the test's window lends its boxes: its colour, its database and
    // its records, with the customers it is told of.
    QColor m_foco;
    ClienteActual m_cliente;
    ProveedorActual m_proveedor;
    QList<qint32> m_clientesEncontrados;
    EnlaceCajas m_enlace;

    const BaseDatos &bd() const { return m_base->bd(); }

    void desenfocar(Forma &f) { DesenfocarTexto(f.caja, &f.ventana, m_enlace); }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        m_base = std::make_unique<BasePrueba>();
        m_ui = &InterfazGuion::instalar();
        m_foco = kFoco;
        m_cliente = ClienteActual{};
        m_proveedor = ProveedorActual{};
        m_clientesEncontrados.clear();
        m_enlace = EnlaceCajas{};
        m_enlace.colorFoco = &m_foco;
        m_enlace.base = &m_base->bd();
        m_enlace.registros.cliente = &m_cliente;
        m_enlace.registros.proveedor = &m_proveedor;
        m_enlace.registros.clienteEncontrado = [this](const ClienteActual &k) { m_clientesEncontrados << k.Numero; };
    }

    void cleanup() { m_base.reset(); }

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
        desenfocar(f);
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
        desenfocar(f);
        QCOMPARE(f.caja->text(), QStringLiteral("12"));
        QCOMPARE(f.nombre(indice)->text(), QString("Nombre de " + tabla));
        for (int i = 0; i <= 6; ++i)
            if (i != indice)
                QCOMPARE(f.nombre(i)->text(), QString());

        f.caja->setText(QStringLiteral("13"));
        desenfocar(f);
        QCOMPARE(f.caja->text(), QStringLiteral("0"));
        QCOMPARE(f.nombre(indice)->text(), QStringLiteral("F1"));

        // A number no 32-bit key can hold names no record either.
        f.caja->setText(QStringLiteral("99999999999"));
        desenfocar(f);
        QCOMPARE(f.caja->text(), QStringLiteral("0"));
        QCOMPARE(f.nombre(indice)->text(), QStringLiteral("F1"));
        QCOMPARE(m_ui->mostrados().size(), 0);
    }

    // A customer lookup fills the window's ClienteActual and tells the window
    // of the customer; a missing customer empties the record and tells
    // nothing.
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
        const ClienteActual &k = m_cliente;
        m_cliente.Descuento = 7;
        m_cliente.Precio = 80;
        Forma f;
        FijarTag(f.caja, QStringLiteral("1,clientes"));

        f.caja->setText(QStringLiteral("40000"));
        desenfocar(f);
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
        // The price routines' answer is not the lookup's to change.
        QCOMPARE(k.Descuento, 7.0);
        QCOMPARE(k.Precio, 80.0);
        QCOMPARE(m_clientesEncontrados, QList<qint32>{40000});

        // A customer without a name exists, yet the label shows "F1".
        f.caja->setText(QStringLiteral("2"));
        desenfocar(f);
        QCOMPARE(f.caja->text(), QStringLiteral("2"));
        QCOMPARE(f.nombre(0)->text(), QStringLiteral("F1"));
        QCOMPARE(k.Numero, 2);
        QCOMPARE(k.Nombre, QString());
        QCOMPARE(m_clientesEncontrados, QList<qint32>({40000, 2}));

        // An empty box: "0", "F1", no customer, and nobody told.
        f.caja->clear();
        desenfocar(f);
        QCOMPARE(f.caja->text(), QStringLiteral("0"));
        QCOMPARE(f.nombre(0)->text(), QStringLiteral("F1"));
        QCOMPARE(k.Numero, 0);
        QCOMPARE(k.Plazo, 5);
        QCOMPARE(k.Rfc, QString());
        QCOMPARE(k.CodigoPostal, QString());
        QCOMPARE(k.Addenda, QString());
        QCOMPARE(k.Descuento, 0.0);
        QCOMPARE(k.Precio, 80.0);
        QCOMPARE(m_clientesEncontrados, QList<qint32>({40000, 2}));
        QCOMPARE(m_ui->mostrados().size(), 0);
    }

    // A record the window read with its document fills the box as the
    // lookup would, without reading; one of another catalog or number (a
    // stored negative number shows unsigned) is looked up as ever. The read
    // name differs from the stored one to tell which was used.
    void registroLeido()
    {
        InsertarFilaValida(bd(), QStringLiteral("clientes"), {{"numero", 12}, {"nombre", "DOCE"}, {"saldo", 1}});
        RegistroLeido leido;
        leido.tabla = QStringLiteral("clientes");
        leido.numero = 12;
        leido.existe = true;
        leido.nombre = QStringLiteral(" LEIDO ");
        leido.cliente.Numero = 12;
        leido.cliente.Saldo = 9;
        leido.cliente.Descuento = 3;
        m_cliente.Descuento = 7;
        m_cliente.Precio = 80;
        Forma f;
        FijarTag(f.caja, QStringLiteral("1,clientes"));

        f.caja->setText(QStringLiteral("12"));
        DesenfocarTextoLeido(f.caja, &f.ventana, m_enlace, leido);
        QCOMPARE(f.nombre(0)->text(), QStringLiteral(" LEIDO "));
        QCOMPARE(m_cliente.Numero, 12);
        QCOMPARE(m_cliente.Saldo, 9.0);
        QCOMPARE(m_cliente.Descuento, 7.0);
        QCOMPARE(m_cliente.Precio, 80.0);
        QCOMPARE(m_clientesEncontrados, QList<qint32>{12});

        leido.nombre = QVariant(QMetaType(QMetaType::QString));
        DesenfocarTextoLeido(f.caja, &f.ventana, m_enlace, leido);
        QCOMPARE(f.nombre(0)->text(), QStringLiteral("F1"));

        leido.existe = false;
        DesenfocarTextoLeido(f.caja, &f.ventana, m_enlace, leido);
        QCOMPARE(f.caja->text(), QStringLiteral("0"));
        QCOMPARE(f.nombre(0)->text(), QStringLiteral("F1"));
        QCOMPARE(m_cliente.Numero, 0);
        QCOMPARE(m_clientesEncontrados, QList<qint32>({12, 12}));

        leido.existe = true;
        leido.nombre = QStringLiteral("LEIDO");
        leido.numero = -12;
        f.caja->setText(QStringLiteral("-12"));
        DesenfocarTextoLeido(f.caja, &f.ventana, m_enlace, leido);
        QCOMPARE(f.caja->text(), QStringLiteral("12"));
        QCOMPARE(f.nombre(0)->text(), QStringLiteral("DOCE"));
        QCOMPARE(m_cliente.Saldo, 1.0);

        leido.numero = 12;
        leido.tabla = QStringLiteral("agentes");
        f.nombre(0)->clear();
        DesenfocarTextoLeido(f.caja, &f.ventana, m_enlace, leido);
        QCOMPARE(f.nombre(0)->text(), QStringLiteral("DOCE"));
        QCOMPARE(m_ui->mostrados().size(), 0);
    }

    // A supplier lookup changes only the supplier's credit days.
    void proveedor()
    {
        InsertarFilaValida(bd(), QStringLiteral("proveedores"), {{"numero", 8}, {"nombre", "ACEROS"}, {"plazo", 30}});
        m_cliente.Numero = 77;
        Forma f;
        FijarTag(f.caja, QStringLiteral("1,proveedores"));

        f.caja->setText(QStringLiteral("8"));
        desenfocar(f);
        QCOMPARE(m_proveedor.Plazo, 30);
        QCOMPARE(m_cliente.Numero, 77);

        f.caja->setText(QStringLiteral("9"));
        desenfocar(f);
        QCOMPARE(m_proveedor.Plazo, 5);
        QCOMPARE(m_cliente.Numero, 77);
        QVERIFY(m_clientesEncontrados.isEmpty());
    }

    // A window that lends no records still gets the names, and hears of the
    // customers it asked to be told of.
    void sinRegistros()
    {
        InsertarFilaValida(bd(), QStringLiteral("clientes"), {{"numero", 5}, {"nombre", "CINCO"}, {"agente", 2}});
        InsertarFilaValida(bd(), QStringLiteral("proveedores"), {{"numero", 8}, {"nombre", "ACEROS"}});
        QList<ClienteActual> encontrados;
        RegistrosCatalogo registros;
        registros.clienteEncontrado = [&](const ClienteActual &k) { encontrados << k; };

        QString numero = QStringLiteral("5");
        QCOMPARE(NombrePorNumero(bd(), QStringLiteral("clientes"), numero, registros), QStringLiteral("CINCO"));
        numero = QStringLiteral("6");
        QCOMPARE(NombrePorNumero(bd(), QStringLiteral("clientes"), numero, registros), QStringLiteral("F1"));
        QCOMPARE(numero, QStringLiteral("0"));
        numero = QStringLiteral("8");
        QCOMPARE(NombrePorNumero(bd(), QStringLiteral("proveedores"), numero), QStringLiteral("ACEROS"));
        QCOMPARE(encontrados.size(), 1);
        QCOMPARE(encontrados.at(0).Numero, 5);
        QCOMPARE(encontrados.at(0).Agente, 2);
    }

    // A window without the label its box needs: the error is shown and the
    // records stay as they were.
    void sinEtiqueta()
    {
        InsertarFilaValida(bd(), QStringLiteral("clientes"), {{"numero", 5}, {"nombre", "CINCO"}});
        m_cliente.Numero = 77;
        Forma f(false);
        FijarTag(f.caja, QStringLiteral("1,clientes"));
        f.caja->setText(QStringLiteral("5"));

        desenfocar(f);

        QCOMPARE(m_ui->mostrados().size(), 1);
        QCOMPARE(m_ui->ultimo().icono, Icono::Critico);
        QCOMPARE(m_cliente.Numero, 77);
    }

    // A database failure reaches the box's handler and is shown; so does a
    // window that lends no database.
    void falloDeBase_data()
    {
        QTest::addColumn<bool>("conBase");
        QTest::newRow("tabla-borrada") << true;
        QTest::newRow("sin-base") << false;
    }

    void falloDeBase()
    {
        QFETCH(bool, conBase);
        bd().ejecutar(QStringLiteral("drop table bancos"));
        if (!conBase)
            m_enlace.base = nullptr;
        Forma f;
        f.nombre(6)->setText(QStringLiteral("anterior"));
        FijarTag(f.caja, QStringLiteral("1,bancos"));
        f.caja->setText(QStringLiteral("1"));

        desenfocar(f);

        QCOMPARE(m_ui->mostrados().size(), 1);
        QCOMPARE(m_ui->ultimo().icono, Icono::Critico);
        QCOMPARE(f.nombre(6)->text(), QStringLiteral("anterior"));
    }

    // Only the program's catalogs may be named.
    void catalogoNoValido()
    {
        QString numero = QStringLiteral("1");
        QVERIFY_THROWS_EXCEPTION(std::exception, NombrePorNumero(bd(), QStringLiteral("usuarios"), numero));
        QVERIFY_THROWS_EXCEPTION(std::exception, NombrePorNumero(bd(), QStringLiteral("clientes"), numero, {},
                                                                 QStringLiteral("numero; drop")));
        QCOMPARE(numero, QStringLiteral("1"));
    }

    // Entering a box cleans it, paints it in the focus colour and selects the
    // whole text; leaving gives the window colour back.
    void foco()
    {
        Forma f;
        auto *otra = new QLineEdit(&f.ventana);
        otra->move(0, 40);
        ActivarCajaTexto(f.caja, &f.ventana, m_enlace);
        FijarTag(f.caja, QStringLiteral("2"));
        // The colour is the window's as it is when the box is entered.
        m_foco = QColor(192, 255, 255);
        f.ventana.show();
        f.ventana.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.ventana));
        otra->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(otra->hasFocus());
        f.caja->setText(QStringLiteral("  1'234.5° "));

        f.caja->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(f.caja->hasFocus());
        QCOMPARE(f.caja->text(), QStringLiteral("1234.5"));
        QCOMPARE(f.caja->palette().color(QPalette::Base), QColor(192, 255, 255));
        QCOMPARE(f.caja->selectedText(), QStringLiteral("1234.5"));

        otra->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(otra->hasFocus());
        QCOMPARE(f.caja->text(), QStringLiteral("1,234.50"));
        QCOMPARE(f.caja->palette().color(QPalette::Base), QApplication::palette(f.caja).color(QPalette::Base));
    }

    // A box whose tag has a format digit takes only the keys of a number of
    // its field; a box without one takes any.
    void tecleoEnCajas_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("queda");
        QTest::newRow("importe-con-letra") << "2"
                                           << "12a.5"
                                           << "12.5";
        QTest::newRow("importe-con-exponente") << "2"
                                               << "1e5"
                                               << "15";
        QTest::newRow("importe-con-blanco") << "2"
                                            << "1 2"
                                            << "12";
        QTest::newRow("importe-negativo") << "2"
                                          << "-3"
                                          << "-3";
        QTest::newRow("importe-con-miles") << "2"
                                           << "1,500.25"
                                           << "1,500.25";
        QTest::newRow("importe-16-cifras") << "2"
                                           << "1234567890123456"
                                           << "1234567890123";
        // A box of 4 decimals takes no fifth one that is not a zero.
        QTest::newRow("importe-decimales-largos") << "4"
                                                  << "0.1234567890123456"
                                                  << "0.12340";
        QTest::newRow("entero-sin-signo") << "1"
                                          << "-3"
                                          << "3";
        QTest::newRow("entero-sin-punto") << "1,clientes"
                                          << "1.5"
                                          << "15";
        QTest::newRow("entero-con-letras") << "1"
                                           << "abc"
                                           << "";
        QTest::newRow("texto") << ""
                               << "abc"
                               << "abc";
    }
    void tecleoEnCajas()
    {
        QFETCH(QString, tag);
        QFETCH(QString, teclas);
        Forma f;
        FijarTag(f.caja, tag);
        ActivarCajaTexto(f.caja, &f.ventana, m_enlace);
        QTest::keyClicks(f.caja, teclas);
        QTEST(f.caja->text(), "queda");
        QCOMPARE(m_ui->textos(), QStringList());
    }

    // A paste that is no number is refused with a message naming the box by
    // its caption; a number goes in trimmed.
    void pegadoEnCaja()
    {
        Forma f;
        auto *titulo = new QLabel(QStringLiteral("Su &Pago:"), &f.ventana);
        titulo->setBuddy(f.caja);
        FijarTag(f.caja, QStringLiteral("2"));
        ActivarCajaTexto(f.caja, &f.ventana, m_enlace);
        QApplication::clipboard()->setText(QStringLiteral("1E+16"));
        QTest::keyClick(f.caja, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(m_ui->textos(),
                 QStringList{QStringLiteral("La casilla \"Su Pago\", \"1E+16\", no es un número: se escribe con "
                                            "dígitos, punto decimal y sin letras (por ejemplo 1250.50).")});
        QCOMPARE(m_ui->ultimo().icono, Icono::Exclamacion);
        QCOMPARE(f.caja->text(), QString());
        QApplication::clipboard()->setText(QStringLiteral(" 1,250.50 "));
        QTest::keyClick(f.caja, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f.caja->text(), QStringLiteral("1,250.50"));
        QCOMPARE(m_ui->textos().size(), 1);
    }

    // A box given a field of its own (no tag): the field's keys, bounds and
    // paste message.
    void cajaDeCifra()
    {
        Forma f;
        ActivarCajaCifra(f.caja, CampoCantidad());
        QTest::keyClicks(f.caja, QStringLiteral("1234567x"));
        QCOMPARE(f.caja->text(), QStringLiteral("123456"));
        f.caja->clear();
        QApplication::clipboard()->setText(QStringLiteral("10000000000000000"));
        QTest::keyClick(f.caja, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(m_ui->textos(), QStringList{QStringLiteral("La cantidad, \"10000000000000000\", pasa del máximo que "
                                                            "admite: 999,999.9999.")});
        QCOMPARE(f.caja->text(), QString());
    }
};

VELTRANO_PRUEBA(TstCajasTexto)
#include "tst_cajastexto.moc"
