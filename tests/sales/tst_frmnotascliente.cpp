// The credit-note windows on both database kinds: the add window's series,
// folio and defaults, the folio range, the lines built from invoices by the
// grid's after-edit table, the totals, the paste, the save through the
// window with its file placed, the edit window's load and read-only cases,
// and the list reached from the menu entry.
#include "notaprueba.h"
#include "sesionprueba.h"

#include "sales/facturas/campofecha.h"
#include "sales/instalarventas.h"
#include "sales/listanotas/frmnotascliente.h"
#include "sales/notas/frmnotacliente.h"
#include "sales/notas/partidasnota.h"

#include "common/documentos/partidas.h"
#include "common/documentos/saldos.h"
#include "common/sesion/entorno.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "lists/bajas/cajamultilinea.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"

#include "alabrirse.h"
#include "capturas.h"
#include "registropruebas.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

#include <memory>

// The tests drive the credit-note windows through the methods that a user's typing leads to:
// elegirCliente fills and leaves the customer box, and escribir sets a cell and runs the
// after-edit rules. From there the path goes through the totals to GuardarNotaCliente, and the
// result is read back by query or by opening the edit window on registroActual.Nota. Series,
// customers, products and invoices are stored anew for each data row. The edit tests first store
// their note without a window, since the edit window loads while it is being constructed.
class TstFrmNotasCliente : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // One folder serves the whole run and is deleted with the test object, so an XML file written
    // by one test is still there for the next.
    QTemporaryDir m_xml;
    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // Customer 7 typed and its box left, as a user does.
    void elegirCliente(FrmNotaCliente &v, int cliente = 7)
    {
        // Setting the text does not count as leaving the box. The call after it does what leaving
        // does: it brings in the customer's payment defaults and enables Guardar, as apertura
        // checks.
        v.fijarDatos(1, QString::number(cliente));
        v.salirDeCaja(1);
    }
    // The text has to be in the cell first, because terminarEdicion is given just the row and
    // column and works from what the cell holds.
    void escribir(FrmNotaCliente &v, int fila, int columna, const QString &texto)
    {
        v.Fg1->fijarTexto(fila, columna, texto);
        v.terminarEdicion(fila, columna);
    }

private Q_SLOTS:
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        Entorno &e = entorno();
        e.empresa.Municipio = QStringLiteral("PUEBLA");
        e.empresa.Estado = QStringLiteral("PUE");
        e.empresa.Impuesto = 16;
        e.sesion.PermitirGuardar = true;
        e.sesion.Tienda = 1;
        e.sesion.Usuario = QStringLiteral("CAJERO");
        e.sesion.Equipo = QStringLiteral("CAJA1");
        e.permisosUsuario.NotasCliente = QStringLiteral("SSS");
        e.carpetas.Xml = m_xml.path();
        e.seriesPredeterminadas.FoliosNotas = 1;
        // Registers the scripted issuer that the saves will use. Cleanup forgets it again, so that
        // none stays registered between tests.
        RegistrarEmisionNotaGuion();
        SerieNotaPrueba(bd(), 1, QStringLiteral("NC"), QStringLiteral("CFDI"));
        SerieNotaPrueba(bd(), 2, QStringLiteral("NB"), QStringLiteral("NOTA"), QStringLiteral("BAJA"));
        // The folios of this series run from 100 to 199, which the folio tests rely on. Series 2
        // is in BAJA and must not be taken as a default.
        SerieNotaPrueba(bd(), 3, QStringLiteral("NR"), QStringLiteral("NOTA"), QStringLiteral("ALTA"), 100, 199);
        // Customer 7 has a payment method and an account number, which tell its own defaults from
        // the window's. Customer 5 owns invoice 14, which a note for customer 7 must not take.
        ClientePrueba(bd(), 7, {{"metodo", 3}, {"numctapago", QStringLiteral("0077")}});
        ClientePrueba(bd(), 5);
        ProductoPrueba(bd(), QStringLiteral("P1"));
        ProductoPrueba(bd(), QStringLiteral("X9"));
        FacturaGuardadaPrueba(bd(), 12);
        FacturaGuardadaPrueba(bd(), 14, {{"cliente", 5}});
        // The balances are worked out from what is stored, so the invoices go in first. Invoice
        // 12-A comes to 232 with tax, and the discount lines in the tests depend on it: 200 plus
        // 16% is 232.
        RecalcularSaldosFacturas(bd(), QString());
    }
    void cleanup()
    {
        OlvidarEmisiones();
        m_sesion.reset();
    }

    void registradas()
    {
        InstalarVentas();
        for (const char *nombre : {"FrmNotasClienteA", "FrmNotasClienteC"}) {
            const FabricaVentana f = manejadores().ventanas.value(QString::fromLatin1(nombre));
            QVERIFY(f);
            std::unique_ptr<QWidget> v(f(nullptr));
            QCOMPARE(v->objectName(), QString::fromLatin1(nombre));
        }
        // The list window is looked up but not built. The next check asks for an entry under the
        // table's name instead of a window's.
        QVERIFY(manejadores().ventanas.value(QStringLiteral("FrmNotasCliente")));
        QVERIFY(manejadores().documentosSoloLectura.value(QStringLiteral("notas cliente")));
    }

    void apertura_data()
    {
        QTest::addColumn<int>("predeterminada");
        QTest::addColumn<QString>("serie");
        QTest::addColumn<QString>("esquema");
        QTest::addColumn<QString>("folio");
        // The test stores note 1-NC, so series NC goes on with folio 2. The rows that end without
        // a series do not count that note and start at 1.
        QTest::newRow("serie-predeterminada") << 1 << "NC"
                                              << "CFDI"
                                              << "2";
        QTest::newRow("serie-dada-de-baja") << 2 << ""
                                            << ""
                                            << "1";
        QTest::newRow("sin-serie") << 0 << ""
                                   << ""
                                   << "1";
    }
    void apertura()
    {
        QFETCH(int, predeterminada);
        entorno().seriesPredeterminadas.FoliosNotas = predeterminada;
        InsertarFilaValida(bd(), QStringLiteral("notas cliente"),
                           {{"nota", "1-NC"}, {"serie", "NC"}, {"folio", 1}, {"cliente", 7}, {"status", "ALTA"}});
        FrmNotasClienteA v;
        QCOMPARE(v.windowTitle(), QStringLiteral("Notas de Crédito  ALTAS"));
        QTEST(v.Serie->text(), "serie");
        QTEST(v.Esquema->text(), "esquema");
        QTEST(v.Datos(0)->text(), "folio");
        QVERIFY(v.Datos(0)->isReadOnly());
        QCOMPARE(v.Datos(1)->text(), QStringLiteral("0"));
        QCOMPARE(v.Datos(30)->text(), QStringLiteral("0"));
        QCOMPARE(v.Datos(32)->text(), QStringLiteral("CONTADO"));
        QCOMPARE(v.Datos(34)->text(), QStringLiteral("PUEBLA, PUE"));
        QCOMPARE(v.Datos(5)->text(), QStringLiteral("1.0000"));
        // The rate box holds 1.0000 but stays hidden, as the currency is MXN.
        QVERIFY(v.Datos(5)->isHidden());
        QCOMPARE(v.FormaDePago->currentText(), QStringLiteral("PAGO EN UNA SOLA EXHIBICION"));
        QCOMPARE(v.Moneda->currentText(), QStringLiteral("MXN"));
        QCOMPARE(v.Status->text(), QStringLiteral("ALTA"));
        QCOMPARE(v.Fg1->filas(), 50);
        // Columns 0 to 15; the edit window has one more, column 16.
        QCOMPARE(v.Fg1->columnas(), 16);
        QCOMPARE(v.Fg1->colorFondo(0, 1), ColorMarcaEditable);
        QVERIFY(!v.Guardar->isEnabled());
        QVERIFY(v.Frame.at(2)->isHidden());
        // Guardar was disabled above with the customer box at 0, and choosing a customer is enough
        // to enable it.
        elegirCliente(v);
        QVERIFY(v.Guardar->isEnabled());
        // The customer's payment defaults replace the payment boxes.
        QCOMPARE(v.Datos(30)->text(), QStringLiteral("3"));
        QCOMPARE(v.Nombre(5)->text(), QStringLiteral("CHEQUE"));
        QCOMPARE(v.Datos(31)->text(), QStringLiteral("0077"));
    }

    void ajusteFolio_data()
    {
        QTest::addColumn<int>("serie");
        QTest::addColumn<int>("folio");
        QTest::addColumn<QString>("queda");
        // No notes are stored in this test. Folio 1 lies below 100 and is raised to it, 150 is
        // inside the range and stays, 0 goes up to 1, and 1001, past the limit of 1000, comes back
        // as 1.
        QTest::newRow("rango-100-a-199-folio-1") << 3 << 1 << "100";
        QTest::newRow("rango-100-a-199-folio-150") << 3 << 150 << "150";
        QTest::newRow("rango-1-a-1000-folio-0") << 1 << 0 << "1";
        QTest::newRow("fuera-de-rango") << 1 << 1001 << "1";
    }
    void ajusteFolio()
    {
        QFETCH(int, serie);
        QFETCH(int, folio);
        entorno().seriesPredeterminadas.FoliosNotas = serie;
        FrmNotasClienteA v;
        v.fijarDatos(0, QString::number(folio));
        v.salirDeCaja(0);
        QTEST(v.Datos(0)->text(), "queda");
    }
    void ajusteFolioSinSerie()
    {
        // No series 9 is stored, so there is no range to apply: the typed 7 stays and a critical
        // message asks for the missing record.
        entorno().seriesPredeterminadas.FoliosNotas = 9;
        FrmNotasClienteA v;
        v.fijarDatos(0, QStringLiteral("7"));
        v.salirDeCaja(0);
        QCOMPARE(v.Datos(0)->text(), QStringLiteral("7"));
        QCOMPARE(ui().ultimo().texto, QStringLiteral("Se requiere el registro de folios notas de crédito"));
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
    }

    // F1 in the folio box: the list of the active note series; a pick takes
    // its number, letters, scheme and next folio, which leaving the box then
    // keeps within the series' range. Closing the list changes nothing.
    void eleccionDeSerie_data()
    {
        QTest::addColumn<bool>("elegir");
        QTest::addColumn<QString>("serie");
        QTest::addColumn<QString>("esquema");
        QTest::addColumn<QString>("folio");
        QTest::newRow("elige-serie") << true << "NR"
                                     << "NOTA"
                                     << "100";
        QTest::newRow("cierra-la-lista") << false << ""
                                         << ""
                                         << "1";
    }
    void eleccionDeSerie()
    {
        QFETCH(bool, elegir);
        entorno().seriesPredeterminadas.FoliosNotas = 2; // a series in "BAJA"
        FrmNotasClienteA v;
        QCOMPARE(v.Serie->text(), QString());
        // This has to exist before F1 is pressed, because it acts on the list while that is open.
        // The row is made current with fijarCelda before ElegirFila(true) picks it.
        AlAbrirse<MDIInicioTablas> lista([&](MDIInicioTablas &t) {
            QCOMPARE(t.windowTitle(), QStringLiteral("Folios Notas de Crédito (Egreso)"));
            if (!elegir) {
                t.ElegirFila(false);
                return;
            }
            const int f = t.Fg1->buscarFila(QStringLiteral("NR"), t.Fg1->filasFijas(), 2);
            QVERIFY(f > 0);
            t.Fg1->fijarCelda(f, 1);
            t.ElegirFila(true);
        });
        v.show();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.Datos(0)->setFocus();
        QTest::keyClick(v.Datos(0), Qt::Key_F1);
        QCOMPARE(lista.abiertos, 1);
        // The list had taken the activation. In an inactive window setFocus only notes the box for
        // later, so the folio box would not be left and its range rule would not run.
        v.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.Datos(1)->setFocus(); // the folio box is left
        QTEST(v.Serie->text(), "serie");
        QTEST(v.Esquema->text(), "esquema");
        QTEST(v.Datos(0)->text(), "folio");
        // After the list is closed without a pick the number is still 2, that of the refused
        // default, although letters and scheme are blank.
        QCOMPARE(v.Egreso->text(), elegir ? QStringLiteral("3") : QStringLiteral("2"));
    }

    // ---- the grid's after-edit table

    void despuesDeEditar_data()
    {
        QTest::addColumn<int>("fila");
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("respuesta");    // row 1's import question: "si", "no", "" none
        QTest::addColumn<QStringList>("esperado"); // columns 1 to 7 and 15 of the row, "|"-joined
        QTest::addColumn<int>("lineas");           // grid lines after the edit
        QTest::addColumn<QString>("previa");       // the invoice typed before in the row, "" none
        // An invoice typed alone makes a discount line: the key goes to upper case, the code is
        // DPPP and the price is the balance without its tax, 232 / 1.16 = 200. Column 15 is 0, as
        // no line of the invoice is meant.
        QTest::newRow("descuento-de-factura")
            << 2 << 1 << "12-a"
            << "" << QStringList{"12-A|LIBRE|DPPP|DESCUENTO POR PRONTO PAGO|NA|1|200|0"} << 49 << QString("");
        // An unknown invoice is kept and marked NO EXISTE, with a price of 0.
        QTest::newRow("factura-inexistente")
            << 2 << 1 << "99-z"
            << "" << QStringList{"99-Z|NO EXISTE|DPPP|DESCUENTO POR PRONTO PAGO|NA|1|0|0"} << 49 << QString("");
        // Invoice 14-A belongs to customer 5, so the row is emptied while the grid keeps its 49
        // lines.
        QTest::newRow("factura-de-otro-cliente") << 2 << 1 << "14-A"
                                                 << "" << QStringList{"|||||||"} << 49 << QString("");
        QTest::newRow("fila-1-importa-la-factura")
            << 1 << 1 << "12-A"
            << "si" << QStringList{"12-A|LIBRE|P1|LINEA 1|PZA|1|100|1", "12-A|LIBRE|P2|LINEA 2|PZA|1|100|2"} << 2
            << QString("");
        QTest::newRow("fila-1-sin-importar")
            << 1 << 1 << "12-A"
            << "no" << QStringList{"12-A|LIBRE|DPPP|DESCUENTO POR PRONTO PAGO|NA|1|200|0"} << 49 << QString("");
        QTest::newRow("fila-1-factura-de-otro-cliente") << 1 << 1 << "14-A"
                                                        << "si" << QStringList{"|||||||"} << 49 << QString("");
        // P2 is on invoice 12-A, so the row takes that line's description, its price of 100 and
        // its number 2 in place of the discount.
        QTest::newRow("codigo-de-la-factura")
            << 2 << 3 << "P2"
            << "" << QStringList{"12-A|LIBRE|P2|LINEA 2|PZA|1|100|2"} << 49 << QString("12-A");
        // X9 is in the catalogue but not on the invoice. Description and unit come from the
        // product, while the price of 200 stays and column 15 remains 0.
        QTest::newRow("codigo-de-catalogo")
            << 2 << 3 << "X9"
            << "" << QStringList{"12-A|LIBRE|X9|PRODUCTO X9|PZA|1|200|0"} << 49 << QString("12-A");
        // ZZ is neither on the invoice nor in the catalogue, so the row goes back to DPPP.
        QTest::newRow("codigo-inexistente")
            << 2 << 3 << "ZZ"
            << "" << QStringList{"12-A|LIBRE|DPPP|DESCUENTO POR PRONTO PAGO|NA|1|200|0"} << 49 << QString("12-A");
        // Under an invoice marked NO EXISTE the code is just put in upper case. Product X9 exists,
        // yet its description and unit are not fetched.
        QTest::newRow("codigo-en-fila-no-existe")
            << 2 << 3 << "x9"
            << "" << QStringList{"99-Z|NO EXISTE|X9|DESCUENTO POR PRONTO PAGO|NA|1|0|0"} << 49 << QString("99-Z");
        // Without an invoice in column 1 the row accepts no quantity: the cell is emptied again.
        // In the next case there is one, and 1,234.5 is kept without its comma.
        QTest::newRow("cantidad-sin-factura") << 2 << 6 << "5"
                                              << "" << QStringList{"|||||||"} << 49 << QString();
        QTest::newRow("cantidad-con-factura")
            << 2 << 6 << "1,234.5"
            << "" << QStringList{"12-A|LIBRE|DPPP|DESCUENTO POR PRONTO PAGO|NA|1234.5|200|0"} << 49 << QString("12-A");
    }
    void despuesDeEditar()
    {
        QFETCH(int, fila);
        QFETCH(int, columna);
        QFETCH(QString, texto);
        QFETCH(QString, respuesta);
        QFETCH(QStringList, esperado);
        QFETCH(int, lineas);
        QFETCH(QString, previa);
        FrmNotasClienteA v;
        elegirCliente(v);
        if (!previa.isEmpty())
            escribir(v, fila, 1, previa);
        // The answer is given after the earlier invoice has been typed and just before the edit
        // under test, so that it is there for that edit's question.
        if (respuesta == QLatin1String("si"))
            ui().responder(Respuesta::Si);
        else if (respuesta == QLatin1String("no"))
            ui().responder(Respuesta::No);
        escribir(v, fila, columna, texto);
        // The user said yes, but the invoice of another customer cannot be imported, and the
        // message names its key after the shared text.
        if (respuesta == QLatin1String("si") && lineas == 49)
            QCOMPARE(ui().ultimo().texto, QString(kFacturaNoExiste.toString() + QStringLiteral("\r\r14-A")));
        QCOMPARE(v.Fg1->filas() - 1, lineas);
        for (int i = 0; i < esperado.size(); ++i) {
            const int f = lineas == 2 ? i + 1 : fila;
            QStringList celdas;
            for (int c : {1, 2, 3, 4, 5, 6, 7, 15})
                celdas << v.Fg1->texto(f, c);
            QCOMPARE(celdas.join(QLatin1Char('|')), esperado.at(i));
        }
        QCOMPARE(ui().faltantes(), 0);
    }

    void totales()
    {
        FrmNotasClienteA v;
        elegirCliente(v);
        // Invoice 99-Z does not exist and brings a price of 0, so the figures of this line come
        // from the loop below.
        escribir(v, 1, 1, QStringLiteral("99-Z"));
        for (const auto &[c, t] : {std::pair{6, "3"}, {7, "10.5"}, {9, "10"}, {12, "16"}})
            escribir(v, 1, c, QString::fromLatin1(t));
        // 3 times 10.5 is 31.50; 10% off is 3.15 and leaves 28.35; 16% of that is 4.536, which
        // makes 32.886. The boxes round to cents, while columns 13 and 14 keep the third decimal.
        QCOMPARE(v.Importe->text(), QStringLiteral("31.50"));
        QCOMPARE(v.Descuento->text(), QStringLiteral("3.15"));
        QCOMPARE(v.SubTotal->text(), QStringLiteral("28.35"));
        QCOMPARE(v.Iva->text(), QStringLiteral("4.54"));
        QCOMPARE(v.Total->text(), QStringLiteral("32.89"));
        QCOMPARE(v.Fg1->texto(1, 13), QStringLiteral("4.536"));
        QCOMPARE(v.Fg1->texto(1, 14), QStringLiteral("32.886"));
        // A row without an invoice takes no part.
        v.Fg1->fijarTexto(2, 6, QStringLiteral("5"));
        // Setting cells does not recalculate, so CalcularTotalesNota is called by hand. The 5
        // times 5 of this line must not reach the total, and its column 8 stays empty.
        v.Fg1->fijarTexto(2, 7, QStringLiteral("5"));
        v.CalcularTotalesNota();
        QCOMPARE(v.Total->text(), QStringLiteral("32.89"));
        QCOMPARE(v.Fg1->texto(2, 8), QString());
    }

    void pegado()
    {
        FrmNotasClienteA v;
        elegirCliente(v);
        v.Fg1->fijarCelda(1, 1);
        // The first line repeats the grid's headings and is skipped. The key of 29 characters is
        // longer than 20 and leaves its row blank without pulling the next line up, so 77-Q still
        // lands in row 3.
        v.PegarPartidasNota(QStringLiteral("Factura <F1>\tDepto\tCódigo <F1>\n"
                                           "12-A\tX\tP2\tA\tB\t0.5\t1\t\t\t\t\t\t\t\t2\n"
                                           "UNA-CLAVE-DE-MAS-DE-20-LETRAS\tX\tP1\n"
                                           "77-Q\tX\tP1\n"));
        QCOMPARE(v.Fg1->texto(1, 1), QStringLiteral("12-A"));
        QCOMPARE(v.Fg1->texto(1, 4), QStringLiteral("LINEA 2"));
        QCOMPARE(v.Fg1->texto(1, 6), QStringLiteral("0.5"));
        QCOMPARE(v.Fg1->texto(1, 7), QStringLiteral("100"));
        QCOMPARE(v.Fg1->texto(1, 2), QStringLiteral("LIBRE"));
        QCOMPARE(v.Fg1->texto(1, 15), QStringLiteral("2"));
        QCOMPARE(v.Fg1->texto(2, 1), QString());
        QCOMPARE(v.Fg1->texto(3, 2), QStringLiteral("NO EXISTE"));
        // 0.5 times 100 is 50, and 16% more makes 58.00; the unknown 77-Q adds nothing.
        QCOMPARE(v.Total->text(), QStringLiteral("58.00"));
    }

    // The menu's "Pegar" checks the numbers as Ctrl+V does: what a line
    // cannot hold exactly is refused whole, naming the cell, before a line
    // changes; the rest is kept as written.
    void pegadoDelMenu_data()
    {
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<QString>("motivo"); // empty: kept
        QTest::addColumn<QString>("guardada");
        const QString maximo = QStringLiteral("pasa del máximo que admite: 999,999.9999");
        const QString cifras = QStringLiteral("tiene más de 15 cifras significativas: un documento no guarda "
                                              "exactamente un número así");
        const QString noEsNumero = QStringLiteral("no es un número: se escribe con dígitos, punto decimal y sin "
                                                  "letras (por ejemplo 1250.50)");
        // A 1 with fifteen zeros has a single significant digit, so the maximum is what stops it.
        // The 18 digits further down are too large as well, but are refused for their digits,
        // which shows that this check comes first.
        QTest::newRow("1e15") << "1000000000000000" << maximo << "";
        QTest::newRow("1e16") << "10000000000000000" << maximo << "";
        // This number is beyond the range of a double, about 1.8e308, and must still get the same
        // answer as 1e15.
        QTest::newRow("1e400") << QStringLiteral("1") + QString(400, QLatin1Char('0')) << maximo << "";
        QTest::newRow("18-cifras") << "123456789012345678" << cifras << "";
        QTest::newRow("999-cifras") << QString(999, QLatin1Char('9')) << cifras << "";
        QTest::newRow("exponente") << "1E+16" << noEsNumero << "";
        QTest::newRow("letras") << "ABC" << noEsNumero << "";
        // Five digits before the point and ten after make 15, which the digit limit allows, so the
        // decimals are what stops it. The next row has eight decimals and is kept as written.
        QTest::newRow("diez-decimales") << "12345.6789012345"
                                        << "tiene más de 8 decimales"
                                        << "";
        QTest::newRow("ocho-decimales") << "12345.67890123"
                                        << ""
                                        << "12345.67890123";
        QTest::newRow("menos-cinco") << "-5"
                                     << ""
                                     << "-5";
        // A negative quantity is kept, but a zero loses its sign.
        QTest::newRow("menos-cero") << "-0"
                                    << ""
                                    << "0";
        QTest::newRow("cero") << "0"
                              << ""
                              << "0";
    }
    void pegadoDelMenu()
    {
        QFETCH(QString, cantidad);
        QFETCH(QString, motivo);
        QFETCH(QString, guardada);
        FrmNotasClienteA v;
        elegirCliente(v);
        v.Fg1->fijarCelda(1, 1);
        // The quantity is the sixth field, so it lands in column 6 when the paste starts at column
        // 1.
        QApplication::clipboard()->setText(QStringLiteral("12-A\tX\tP2\tA\tB\t") + cantidad + QStringLiteral("\t1"));
        // One flag for each menu position; position 1 is "Pegar".
        std::array<bool, 9> elegidos{};
        elegidos[1] = true;
        v.atenderMenuMovimientos(elegidos);
        if (!motivo.isEmpty()) {
            // The whole list of messages is compared, so a second message would fail the test too.
            // Column 1 must also be empty, although its invoice was valid, because the refusal
            // comes before anything is written.
            QCOMPARE(ui().textos(),
                     QStringList{QStringLiteral("La cantidad de la línea 1, \"%1\", %2.").arg(cantidad, motivo)});
            QCOMPARE(v.Fg1->texto(1, 1), QString());
            QCOMPARE(v.Fg1->texto(1, 6), QString());
            return;
        }
        QCOMPARE(ui().textos(), QStringList());
        QCOMPARE(v.Fg1->texto(1, 1), QStringLiteral("12-A"));
        QCOMPARE(v.Fg1->texto(1, 6), guardada);
    }

    // ---- the save through the window

    void guardaYColocaXml()
    {
        FrmNotasClienteA v;
        elegirCliente(v);
        ui().responder(Respuesta::No); // row 1: no import of the whole invoice
        escribir(v, 1, 1, QStringLiteral("12-A"));
        // An invoice that does not exist is no bar to saving: both lines are counted in the query
        // below.
        escribir(v, 2, 1, QStringLiteral("99-Z"));
        v.fijarDatos(6, QStringLiteral("DEVOLUCION"));
        v.GuardarNotaCliente();
        QCOMPARE(v.result(), int(QDialog::Accepted));
        QCOMPARE(entorno().registroActual.Nota, QStringLiteral("1-NC"));
        QCOMPARE(bd().escalar(bd().traducir(QStringLiteral("select count(*) from [notas cliente detalles]"))).toInt(),
                 2);
        // The discount of 200 plus 16% covers the whole balance of 232, which leaves 0.
        QCOMPARE(bd().escalar(QStringLiteral("select saldo from facturas where factura = '12-A'")).toDouble(), 0.0);
        QVERIFY(QFile::exists(m_xml.filePath(QStringLiteral("1-NC.xml"))));
    }

    void rechazoEnPestana()
    {
        FrmNotasClienteA v;
        elegirCliente(v);
        ui().responder(Respuesta::No); // row 1: no import of the whole invoice
        escribir(v, 1, 1, QStringLiteral("12-A"));
        // Box 32 belongs to the second tab. The refusal has to bring that tab, index 1, to the
        // front so that the user sees what is missing.
        v.fijarDatos(32, QString());
        v.GuardarNotaCliente();
        QCOMPARE(ui().ultimo().texto, QStringLiteral("Se requiere la entrada de Condiciones de Pago"));
        QCOMPARE(v.TabStrip1->currentIndex(), 1);
        // Rejected is also the result of a dialog that has not ended, so this shows that the save
        // did not accept the window.
        QCOMPARE(v.result(), int(QDialog::Rejected));
        QCOMPARE(bd().escalar(bd().traducir(QStringLiteral("select count(*) from [notas cliente]"))).toInt(), 0);
    }

    void emisionRechazadaParpadea()
    {
        // The mode is set before the save because the issue is attempted inside
        // GuardarNotaCliente.
        EmisionGuion::modo = EmisionGuion::Modo::Rechaza;
        FrmNotasClienteA v;
        elegirCliente(v);
        ui().responder(Respuesta::No); // row 1: no import of the whole invoice
        escribir(v, 1, 1, QStringLiteral("12-A"));
        v.GuardarNotaCliente();
        QCOMPARE(v.Msg1->text(), QStringLiteral("Límite de crédito excedido ! ! !"));
        QCOMPARE(v.intervalo(), 250);
        // The timer's turn is called by hand so that the test need not wait. The first turn shows
        // the message and lengthens the interval from 250 to 2500; the second hides it.
        v.tic();
        QVERIFY(!v.Msg1->isHidden());
        QCOMPARE(v.intervalo(), 2500);
        v.tic();
        QVERIFY(v.Msg1->isHidden());
    }

    // ---- the edit window

    void edicion_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<bool>("permitir");
        QTest::addColumn<bool>("guardar");
        QTest::newRow("editable") << "ALTA"
                                  << "" << true << true;
        QTest::newRow("cancelada") << "BAJA"
                                   << "" << true << false;
        QTest::newRow("timbrada") << "ALTA"
                                  << "ABC" << true << false;
        // Without the right to save the button is hidden but still enabled, and the heading keeps
        // its editable colour: guardar follows the note's state, permitir the session's right.
        QTest::newRow("solo-lectura") << "ALTA"
                                      << "" << false << true;
    }
    void edicion()
    {
        QFETCH(QString, status);
        QFETCH(QString, uuid);
        QFETCH(bool, permitir);
        QFETCH(bool, guardar);
        {
            // The note is stored under store 2 while the session has store 1, so the box checked
            // later proves that the note's own store is shown. Its lines of 100 and 5 make 121.80
            // with tax, and GONE-1 names no invoice.
            NotaSinVentana n;
            n.d = DatosNotaPrueba(QDateTime::currentDateTime());
            n.d.Partidas = {
                PartidaNotaPrueba(1, QStringLiteral("12-A"), QStringLiteral("P1"), 1, 100, QStringLiteral("1")),
                PartidaNotaPrueba(2, QStringLiteral("GONE-1"), QStringLiteral("DPPP"), 1, 5, QStringLiteral("0"))};
            ContextoGuardadoNota ctx;
            ctx.bd = bd();
            ctx.sesion.Tienda = 2;
            ctx.sesion.Usuario = QStringLiteral("CAJERO");
            ctx.sesion.Equipo = QStringLiteral("CAJA1");
            QVERIFY(GuardarNotaCliente(ctx, n, true).guardado);
        }
        // The state is written straight to the table after a normal save. There is no where
        // clause, as this is the only note stored, and it must happen before the window is
        // declared and loads it.
        bd().ejecutar(bd().traducir(QStringLiteral("update [notas cliente] set status = ?, uuid = ?")), {status, uuid});
        entorno().registroActual.Nota = QStringLiteral("1-NC");
        entorno().sesion.PermitirGuardar = permitir;
        FrmNotasClienteC v;
        QCOMPARE(v.windowTitle(), QStringLiteral("Notas de Crédito  CAMBIOS"));
        QCOMPARE(v.Datos(0)->text(), QStringLiteral("1"));
        QCOMPARE(v.Serie->text(), QStringLiteral("NC"));
        QCOMPARE(v.Tienda->text(), QStringLiteral("2"));
        QCOMPARE(v.Fg1->filas(), 3);
        QCOMPARE(v.Fg1->columnas(), 17);
        QCOMPARE(v.Fg1->texto(2, 2), QStringLiteral("NO EXISTE"));
        QCOMPARE(v.Fg1->texto(1, 16), QStringLiteral("50"));
        QCOMPARE(v.Total->text(), QStringLiteral("121.80"));
        QCOMPARE(v.Guardar->isHidden(), !permitir);
        QCOMPARE(v.Guardar->isEnabled(), guardar);
        QCOMPARE(v.Fg1->colorFondo(0, 1) == ColorMarcaEditable, guardar);
        QCOMPARE(v.Notas(8)->isHidden(), status != QLatin1String("BAJA"));
        QVERIFY(!v.Frame0->isHidden()); // a CFDI note shows its fiscal folio
        QCOMPARE(v.Datos(9)->text(), uuid);
        QVERIFY(v.Datos(1)->isReadOnly());
    }

    // A stored note opened and saved without a change: its long description
    // (with an apostrophe and a line break) and its remarks come back whole,
    // and the header, lines and summary row stay as they were, byte for byte.
    void guardarSinCambiosNoCambiaNada()
    {
        // Reads a table's rows for the note with all their columns, so that a change in a column
        // the window does not show is caught too.
        auto filas = [this](const char *tabla) {
            Consulta c(
                bd(), bd().traducir(
                          QStringLiteral("select * from %1 where nota = '1-NC' order by 1").arg(QLatin1String(tabla))));
            c.ejecutar();
            // One entry per stored value, by row and column, so that a
            // difference names its column.
            QStringList r;
            // Name and value go into the text in a single arg call, so a percent sign within a
            // stored value is not taken for a place to fill.
            for (int fila = 1; c.siguiente(); ++fila)
                for (int i = 0; i < c.columnas(); ++i)
                    r << QStringLiteral("%1 %2=%3").arg(fila).arg(c.campo(i).nombre, c.valor(i).toString());
            return r;
        };
        QString descripcion = QStringLiteral("DEVOLUCION DE O'HARA\r\n");
        while (descripcion.size() < 600)
            descripcion += QStringLiteral("MERCANCIA DANADA EN EL TRANSPORTE ");
        // Cut to 599 characters, so that the closing full stop makes 600.
        descripcion.truncate(599);
        descripcion += QLatin1Char('.'); // the window trims a text's ends
        NotaSinVentana n;
        // Today's date keeps the note within the current month; edicionFueraDeMes shows an edit of
        // an older one being refused.
        n.d = DatosNotaPrueba(QDateTime(QDate::currentDate(), QTime(9, 0)));
        n.d.Descripcion = descripcion;
        n.d.Obs = QStringLiteral("ENTREGA A D'ANGELO");
        n.d.MetodoDePago = QStringLiteral("EFECTIVO"); // the catalogue's name of method 2
        n.d.Partidas = {
            PartidaNotaPrueba(1, QStringLiteral("12-A"), QStringLiteral("P1"), 1, 100, QStringLiteral("1"))};
        ContextoGuardadoNota ctx;
        ctx.bd = bd();
        // The first save uses the same session, company and folders as the window will, since
        // another user or store could make the two saves differ by itself.
        ctx.sesion = entorno().sesion;
        ctx.empresa = entorno().empresa;
        ctx.carpetas = entorno().carpetas;
        QVERIFY(GuardarNotaCliente(ctx, n, true).guardado);
        const QStringList encabezado = filas("[notas cliente]");
        const QStringList lineas = filas("[notas cliente detalles]");
        const QStringList resumen = filas("[notas cliente resumen]");
        // Makes sure that the reference itself is whole: comparing two texts cut in the same way
        // would pass.
        QVERIFY(resumen.contains(QStringLiteral("1 descripcion=") + descripcion));
        entorno().registroActual.Nota = QStringLiteral("1-NC");
        FrmNotasClienteC v;
        QCOMPARE(v.textoDatos(6), descripcion);
        QCOMPARE(v.textoDatos(7), n.d.Obs);
        QVERIFY(v.Guardar->isEnabled());
        v.GuardarNotaCliente();
        QCOMPARE(v.result(), int(QDialog::Accepted));
        QCOMPARE(filas("[notas cliente]"), encabezado);
        QCOMPARE(filas("[notas cliente detalles]"), lineas);
        QCOMPARE(filas("[notas cliente resumen]"), resumen);
    }

    // A note of last month saved by a user neither administrator nor manager
    // is refused, and nothing changes; a manager saves it.
    void edicionFueraDeMes_data()
    {
        QTest::addColumn<bool>("gerente");
        QTest::newRow("usuario") << false;
        QTest::newRow("gerente") << true;
    }
    void edicionFueraDeMes()
    {
        QFETCH(bool, gerente);
        NotaSinVentana n;
        // addMonths falls back to the last valid day when the day does not exist, so on the 31st
        // this still gives a date in the month before.
        n.d = DatosNotaPrueba(QDateTime(QDate::currentDate().addMonths(-1), QTime(9, 0)));
        n.d.Partidas = {
            PartidaNotaPrueba(1, QStringLiteral("12-A"), QStringLiteral("DPPP"), 1, 10, QStringLiteral("0"))};
        ContextoGuardadoNota ctx;
        ctx.bd = bd();
        ctx.sesion = entorno().sesion;
        QVERIFY(GuardarNotaCliente(ctx, n, true).guardado);
        entorno().registroActual.Nota = QStringLiteral("1-NC");
        // The right is given after the note is stored, so it counts for the edit alone.
        entorno().sesion.Gerente = gerente;
        FrmNotasClienteC v;
        // The button is enabled for both users: the refusal comes on saving, not on opening.
        QVERIFY(v.Guardar->isEnabled());
        v.Fg1->fijarTexto(1, 7, QStringLiteral("20"));
        v.terminarEdicion(1, 7);
        v.GuardarNotaCliente();
        const double total = bd().escalar(bd().traducir(QStringLiteral("select total from [notas cliente]")))
                                 .toDouble();
        // The price goes from 10 to 20. With 16% tax the manager's save stores 23.2, while the
        // refused one leaves the 11.6 of the first save.
        if (gerente) {
            QCOMPARE(v.result(), int(QDialog::Accepted));
            QCOMPARE(total, 23.2);
        } else {
            QCOMPARE(ui().ultimo().texto, QStringLiteral("Este movimiento se encuentra fuera de fecha"));
            QCOMPARE(v.result(), int(QDialog::Rejected));
            QCOMPARE(total, 11.6);
        }
    }

    // The grid's keys: Enter walks the cells without adding lines, Insert in
    // column 1 adds a line, Delete in column 1 removes one and elsewhere
    // clears the cell (from column 3 in the add window).
    // A line's description cell takes what its column holds: a longer
    // typed text would stop the save at the database.
    void longitudDescripcion()
    {
        FrmNotasClienteA v;
        elegirCliente(v);
        bool cancelar = false;
        Q_EMIT v.Fg1->antesDeEditar(1, 4, &cancelar);
        QVERIFY(!cancelar);
        QCOMPARE(v.Fg1->longitudMaximaEdicion(), 255);
    }

    void teclasRejilla()
    {
        FrmNotasClienteA v;
        elegirCliente(v);
        escribir(v, 2, 1, QStringLiteral("99-Z"));
        // The last cell of the grid: with the heading counted, row 49 is the last of 50. Enter
        // goes back to column 1 of the same line.
        v.Fg1->fijarCelda(49, 15);
        v.teclaRejilla(Qt::Key_Return, Qt::NoModifier);
        QCOMPARE(v.Fg1->fila(), 49);
        QCOMPARE(v.Fg1->columna(), 1);
        QCOMPARE(v.Fg1->filas(), 50);
        v.Fg1->fijarCelda(1, 1);
        v.teclaRejilla(Qt::Key_Insert, Qt::NoModifier);
        QCOMPARE(v.Fg1->filas(), 51);
        QCOMPARE(v.Fg1->texto(3, 1), QStringLiteral("99-Z"));
        v.Fg1->fijarCelda(3, 7);
        v.Fg1->fijarTexto(3, 7, QStringLiteral("10"));
        // A cleared price becomes 0, not a blank cell.
        v.teclaRejilla(Qt::Key_Delete, Qt::NoModifier);
        QCOMPARE(v.Fg1->texto(3, 7), QStringLiteral("0"));
        // Column 2 lies before the first column that can be cleared, so its text must survive the
        // key.
        v.Fg1->fijarCelda(3, 2);
        v.teclaRejilla(Qt::Key_Delete, Qt::NoModifier);
        QCOMPARE(v.Fg1->texto(3, 2), QStringLiteral("NO EXISTE"));
        v.Fg1->fijarCelda(3, 1);
        v.teclaRejilla(Qt::Key_Delete, Qt::NoModifier);
        QCOMPARE(v.Fg1->filas(), 50);
        QCOMPARE(v.Fg1->texto(3, 1), QString());
    }

    // ---- the list of the menu entry opens the windows

    void listaAbreVentanas()
    {
        InstalarVentas();
        FrmNotasCliente lista;
        // The list is not shown here, so its load routine is called directly before the buttons
        // are read.
        lista.Form_Load();
        QVERIFY(lista.boton(1));
        QCOMPARE(lista.boton(1)->text(), QStringLiteral("Altas"));
        QCOMPARE(lista.boton(3)->text(), QStringLiteral("Cambios"));
    }

    void captura()
    {
        // What follows makes pictures to look at: it checks that the files are written, not what
        // they show.
        SOLO_IMAGENES_PARA_MIRAR();
        FrmNotasClienteA v;
        v.resize(1000, 690);
        elegirCliente(v);
        ui().responder(Respuesta::No); // row 1: no import of the whole invoice
        escribir(v, 1, 1, QStringLiteral("12-A"));
        v.fijarDatos(6, QStringLiteral("DEVOLUCION DE MERCANCIA"));
        v.show();
        QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/notas-altas.png")));
        // Moves to the payment page before the second picture, as a grab shows just the page in
        // front.
        v.mostrarPagina(2);
        QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/notas-altas-metodo.png")));
    }
};

VELTRANO_PRUEBA(TstFrmNotasCliente)
#include "tst_frmnotascliente.moc"
