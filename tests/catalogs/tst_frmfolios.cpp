// The series windows on a real company database of the run's kind: the list
// with its default mark and searches, the add window of a "CFDI" series with
// the tax authority's test certificate, the rights and series-letter
// refusals, and the edit window with its write-back and password check.
#include "catalogs/instalarcatalogos.h"
#include "catalogs/series/certificadosserie.h"
#include "catalogs/series/frmfolios.h"
#include "catalogs/series/frmfoliosserie.h"
#include "common/sesion/entorno.h"
#include "lists/ayudas/ayuda.h"
#include "lists/instalarlistas.h"
#include "platform/db/basedatos.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"

#include "capturas.h"
#include "certificadosprueba.h"
#include "filaprueba.h"
#include "instalacionprueba.h"
#include "ordentabulacion.h"
#include "registropruebas.h"
#include "sesionprueba.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolBar>

#include <QtTest>

#include <memory>

namespace {

// The spy is made before show(), because the rows may be counted during that call and wait() would
// miss a signal already sent. The result is false after 10 seconds without one, so callers wrap it
// in QVERIFY.
bool abrirLista(FrmFolios &v)
{
    QSignalSpy espia(&v, &VentanaLista::filasContadas);
    v.show();
    return !espia.isEmpty() || espia.wait(10000);
}

// The same wait around an action that reloads an open list. The spy starts empty on each call, so
// the count signal of the first opening cannot pass for that of the reload.
bool recargar(FrmFolios &v, const std::function<void()> &accion)
{
    QSignalSpy espia(&v, &VentanaLista::filasContadas);
    accion();
    return !espia.isEmpty() || espia.wait(10000);
}

// leerTodo() goes first so that filas() covers the whole list; the heading rows are skipped. The
// numbers come back as text in the order the list shows them, so the tests compare order as well
// as content.
QStringList numeros(FrmFolios &v)
{
    v.Fg1->leerTodo();
    const int c = IndiceColumna(v, QStringLiteral("numero"));
    QStringList r;
    for (int f = v.Fg1->filasFijas(); f < v.Fg1->filas(); ++f)
        r << v.Fg1->texto(f, c);
    return r;
}

} // namespace

// Lets TipoFolios be a column of the data tables in ordenTabulacion and impresion, whose values
// travel by metatype.
Q_DECLARE_METATYPE(TipoFolios)

class TstFrmFolios : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    // Both are made in init() and dropped in cleanup(), so each data row has its own database and
    // folders; a QTemporaryDir removes its files when destroyed.
    std::unique_ptr<SesionPrueba> m_sesion;
    std::unique_ptr<QTemporaryDir> m_carpetas;

    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }
    QString leer(const QString &sql) { return bd().escalar(sql).toString(); }

    // `tabla` chooses the document: "folios facturas" for invoices, "folios notas" for credit
    // notes. The names hold a space, which is why the statements write them in brackets.
    void serie(const char *tabla, int numero, const char *letras, const char *esquema, const char *status = "ALTA")
    {
        InsertarSeriePrueba(bd(), tabla, numero, letras, esquema, status);
    }

private Q_SLOTS:
    void initTestCase() { EmpezarInstalacionDePrueba(m_config); }

    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        m_carpetas = std::make_unique<QTemporaryDir>();
        Entorno &e = entorno();
        e.sesion.Usuario = QStringLiteral("ADMINISTRADOR");
        e.sesion.ColorFoco = QColor(255, 255, 192);
        e.permisosUsuario.FoliosFacturas = QStringLiteral("SSS");
        e.permisosUsuario.FoliosNotas = QStringLiteral("SSS");
        // The certificate and temporary folders point into the row's own QTemporaryDir. filePath()
        // just builds a name, so mkpath() must create the folders before anything is written
        // there.
        e.carpetas.Cer = m_carpetas->filePath(QStringLiteral("cer"));
        e.carpetas.Tmp = m_carpetas->filePath(QStringLiteral("tmp"));
        QDir().mkpath(e.carpetas.Cer);
        QDir().mkpath(e.carpetas.Tmp);
    }

    void cleanup()
    {
        // Checked first, while the session still exists: ui() reaches it through m_sesion, which
        // the next line drops.
        QCOMPARE(ui().faltantes(), 0);
        m_sesion.reset();
        m_carpetas.reset();
    }

    void ventanasRegistradas()
    {
        // Windows are looked up by name in a table that InstalarCatalogos() fills, three for each
        // of the two documents.
        InstalarCatalogos();
        for (const char *nombre : {"FrmFoliosFacturas", "FrmFoliosNotas", "FrmFoliosFacturasA", "FrmFoliosNotasA",
                                   "FrmFoliosFacturasC", "FrmFoliosNotasC"}) {
            // value() gives an empty factory for an unknown name, so it is tested before the call,
            // with the name as the failure text. The window it makes has no parent here, and
            // unique_ptr frees it.
            const FabricaVentana f = manejadores().ventanas.value(QString::fromLatin1(nombre));
            QVERIFY2(f, nombre);
            std::unique_ptr<QWidget> w(f(nullptr));
            QCOMPARE(w->objectName(), QString::fromLatin1(nombre));
        }
    }

    void predeterminarDesdeLaLista()
    {
        serie("folios facturas", 1, "A", "CFD");
        // This is the series to be marked, and it is cancelled: the test shows that a series with
        // "BAJA" can be made the default.
        serie("folios facturas", 2, "B", "CFDI", "BAJA");
        serie("folios facturas", 3, "C", "CBB");
        serie("folios notas", 2, "N", "NOTA");
        // Credit note series 2 carries the mark too, under the same number, so a mark cleared in
        // the wrong table would be noticed at the end.
        bd().ejecutar(QStringLiteral("update [folios notas] set predeterminar = '+'"));
        FrmFolios v(TipoFolios::Facturas);
        QVERIFY(abrirLista(v));
        QCOMPARE(v.windowTitle(), QStringLiteral("Folios Facturas"));
        QCOMPARE(numeros(v), (QStringList{"1", "2", "3"}));
        v.Fg1->fijarCelda(v.Fg1->filasFijas() + 1, 1);
        QVERIFY(recargar(v, [&] { v.Predeterminar(); }));
        QCOMPARE(entorno().seriesPredeterminadas.FoliosFacturas, 2);
        // Still 0: the mark in the credit notes' table was written straight to the database, and
        // marking an invoice series does not set the other document's default.
        QCOMPARE(entorno().seriesPredeterminadas.FoliosNotas, 0);
        QCOMPARE(leer(QStringLiteral("select numero from [folios facturas] where predeterminar = '+'")).toInt(), 2);
        QCOMPARE(
            bd().escalar(QStringLiteral("select count(*) from [folios facturas] where predeterminar = '+'")).toInt(),
            1);
        QCOMPARE(leer(QStringLiteral("select predeterminar from [folios notas]")), QStringLiteral("+"));
        QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/frmfoliosfacturas.png")));
    }

    void busquedas_data()
    {
        QTest::addColumn<bool>("porNumero");
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<QStringList>("esperados");
        // The number search keeps the digits of the answer and wants the whole number: "12a"
        // becomes 12, which finds series 12 and not 1 or 2.
        QTest::newRow("numero-12a") << true << "12a" << QStringList{"12"};
        // With no digits left nothing matches, unlike "*", the answer that lists the whole table.
        QTest::newRow("numero-sin-digitos") << true << "xyz" << QStringList{};
        QTest::newRow("numero-todos") << true << "*" << QStringList{"1", "2", "12"};
        // The scheme is matched by part: "CFD" finds both CFD and CFDI, and "C", left from "C'",
        // finds the same two, since NOTA has no C. The letters of a series do not count: series 12
        // has "C" as its letters and stays out.
        QTest::newRow("esquema-cfd") << false << "CFD" << QStringList{"1", "2"};
        QTest::newRow("esquema-comilla-limpiada") << false << "C'" << QStringList{"1", "2"};
    }
    void busquedas()
    {
        QFETCH(bool, porNumero);
        QFETCH(QString, respuesta);
        QFETCH(QStringList, esperados);
        serie("folios notas", 1, "A", "CFD");
        serie("folios notas", 2, "B", "CFDI");
        serie("folios notas", 12, "C", "NOTA");
        FrmFolios v(TipoFolios::Notas);
        QVERIFY(abrirLista(v));
        // The text of the last search is offered again as the proposed answer; it is set to a
        // known value here so the prompt can be checked.
        AyudaPrograma().TextoBuscado = QStringLiteral("antes");
        ui().escribir(respuesta);
        QVERIFY(recargar(v, [&] { porNumero ? v.BuscarNumero() : v.Buscar(); }));
        QCOMPARE(ui().ultimo().texto,
                 porNumero ? QStringLiteral("Número a Buscar") : QStringLiteral("Esquema a Buscar"));
        QCOMPARE(ui().ultimo().propuesta, QStringLiteral("antes"));
        QCOMPARE(numeros(v), esperados);
        // The answer is kept as cleaned: without its quotes.
        QCOMPARE(AyudaPrograma().TextoBuscado, respuesta.remove(QLatin1Char('\'')));
    }

    void altaCfdiConCertificadoSat()
    {
        // A cancelled series with the same letters and the same scheme does not stand in the way
        // of the new one; altaRechazada shows that another scheme does.
        serie("folios facturas", 1, "A", "CFDI", "BAJA");
        FrmFolios lista(TipoFolios::Facturas);
        QVERIFY(abrirLista(lista));
        const QString cer = QDir(entorno().carpetas.Cer).filePath(QStringLiteral("AAA010101AAA.cer"));
        const QString key = QDir(entorno().carpetas.Cer).filePath(QStringLiteral("AAA010101AAA.key"));
        EscribirArchivoPrueba(cer, CertificadoSat());
        EscribirArchivoPrueba(key, LlaveSat());

        FrmFoliosSerie v(TipoFolios::Facturas, false, &lista);
        QCOMPARE(v.windowTitle(), QStringLiteral("Folios Facturas  ALTAS"));
        // The highest number is 1, so the new series is 2; a cancelled series still counts.
        QCOMPARE(v.Datos(0)->text(), QStringLiteral("2"));
        QCOMPARE(v.Esquema()->currentText(), QStringLiteral("CBB"));
        v.Datos(1)->setText(QStringLiteral("A"));
        // The scheme goes by its position: 0 CFD, 1 CFDI, 2 CBB, 3 NOTA. Each has its own boxes,
        // numbered from 10, 20, 30 and 40 in that order.
        v.elegirEsquema(1);
        QCOMPARE(v.findChild<QLabel *>(QStringLiteral("v"))->text(), QStringLiteral("3.2"));
        v.Datos(20)->setText(QStringLiteral("1"));
        v.Datos(21)->setText(QStringLiteral("500"));
        v.Datos(22)->setText(QStringLiteral("REGIMEN GENERAL"));
        // The two paths are queued in the order of the calls below: box 25 takes the certificate,
        // box 26 the key.
        ui().elegirRuta(cer).elegirRuta(key);
        v.ElegirArchivo(25);
        v.ElegirArchivo(26);
        QCOMPARE(v.Datos(25)->text(), QStringLiteral("AAA010101AAA.cer"));
        QCOMPARE(v.Informe(20)->text(), QStringLiteral("30001000000300023708"));
        QVERIFY(v.Informe(21)->text().contains(QLatin1String("2017")));
        QCOMPARE(ui().mostrados().at(0).titulo, QStringLiteral("Abrir certificado"));
        QCOMPARE(ui().mostrados().at(0).carpeta, entorno().carpetas.Cer);
        // A wrong password is refused when its box is left, and emptied.
        v.Datos(27)->setText(QStringLiteral("equivocada"));
        // The password is tried against the key file chosen above. On a mismatch the box is
        // emptied, and that is why the save that follows complains of a missing password and not
        // of a wrong one.
        QVERIFY(!v.ValidarContrasenaLlave(27));
        QCOMPARE(ui().ultimo().texto, QStringLiteral("Esta contraseña no corresponde al archivo llave privada"));
        QVERIFY(v.Datos(27)->text().isEmpty());
        // Then the save asks for it.
        QVERIFY(!v.guardar());
        QCOMPARE(ui().ultimo().texto, QStringLiteral("Se requiere la entrada de una contraseña"));
        v.Datos(27)->setText(ContrasenaSat());
        QVERIFY(v.ValidarContrasenaLlave(27));
        v.show();
        v.TabStrip1()->setCurrentIndex(0);
        QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/frmfoliosfacturasa.png")));
        QVERIFY(v.guardar());
        QCOMPARE(leer(QStringLiteral("select esquema from [folios facturas] where numero = 2")),
                 QStringLiteral("CFDI"));
        QCOMPARE(leer(QStringLiteral("select nocertificado from [folios facturas] where numero = 2")),
                 QStringLiteral("30001000000300023708"));
        // The second argument is the document, 0 for invoices and 1 for credit notes, and the
        // third the series number. The result is dereferenced, so the certificates must have been
        // stored; the key has to match the file byte for byte.
        QCOMPARE(LeerCertificados(bd(), 0, 2)->llave, LlaveSat());
        QCOMPARE(entorno().seriesPredeterminadas.FoliosFacturas, 2);
        QCOMPARE(numeros(lista), (QStringList{"1", "2"}));
    }

    void altaRechazada_data()
    {
        QTest::addColumn<QString>("letras");
        QTest::addColumn<int>("esquema");
        QTest::addColumn<QString>("permisos");
        QTest::addColumn<QStringList>("mensajes");
        // Two errors in one save give two messages, in this order: the letters "a1" are held by a
        // series of another scheme, and they contain a digit.
        QTest::newRow("otro-esquema-y-letras") << "a1" << 3 << "SSS"
                                               << QStringList{"Esta serie ya esta registrada con un esquema CFD",
                                                              "Se requiere que la serie sea únicamente texto [A-Z]"};
        // The folio range is inverted in this row too, yet it is not mentioned: the letters are
        // judged first and stop the save.
        QTest::newRow("otro-esquema") << "A" << 3 << "SSS"
                                      << QStringList{"Esta serie ya esta registrada con un esquema CFD"};
        QTest::newRow("sin-permiso") << "B" << 3 << "NSS"
                                     << QStringList{"Este usuario no tiene permisos para el registro de altas"};
        // "B" is free and the right is there, so the range from 100 to 99 is what stops this save.
        QTest::newRow("rango-invertido") << "B" << 3 << "SSS"
                                         << QStringList{"Se requiere una numeración correcta en folios"};
    }
    void altaRechazada()
    {
        QFETCH(QString, letras);
        QFETCH(int, esquema);
        QFETCH(QString, permisos);
        QFETCH(QStringList, mensajes);
        serie("folios notas", 1, "A", "CFD", "BAJA");
        // The existing series takes the letters "a1" for the row that types them and keeps "A" for
        // the others: the bound value decides, as `? = 'a1'` is false for "A" and "B".
        bd().ejecutar(QStringLiteral("update [folios notas] set serie = 'a1' where numero = 1 and ? = 'a1'"), {letras});
        entorno().permisosUsuario.FoliosNotas = permisos;
        FrmFoliosSerie v(TipoFolios::Notas, false, nullptr);
        QVERIFY(!v.findChild<QPlainTextEdit *>(QStringLiteral("Datos54")));
        v.Datos(1)->setText(letras);
        v.Esquema()->setCurrentIndex(esquema);
        v.Datos(40)->setText(QStringLiteral("100"));
        v.Datos(41)->setText(QStringLiteral("99"));
        ui().limpiar();
        QVERIFY(!v.guardar());
        QCOMPARE(ui().textos(), mensajes);
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from [folios notas]")).toInt(), 1);
    }

    // The add window of either table refuses letters a series of the other
    // table holds, naming it, when the letters box is left and at "Guardar".
    void altaConLetrasDeOtroDocumento_data()
    {
        QTest::addColumn<bool>("deNotas");
        QTest::newRow("folios notas") << true;
        QTest::newRow("folios facturas") << false;
    }
    void altaConLetrasDeOtroDocumento()
    {
        QFETCH(bool, deNotas);
        serie(deNotas ? "folios facturas" : "folios notas", 7, "FA", "CFDI", "BAJA");
        // The message names the table that already holds the letters, the opposite of the one
        // being added to, and the series' number there. That series is cancelled, and its letters
        // are still taken.
        const QString mensaje = QStringLiteral("La serie con las letras FA ya está registrada en ")
                                + (deNotas ? QStringLiteral("Folios Facturas") : QStringLiteral("Folios Notas"))
                                + QStringLiteral(" (serie 7): una factura y una nota de crédito con el mismo folio "
                                                 "compartirían su archivo XML. Use otras letras.");
        FrmFolios lista(deNotas ? TipoFolios::Notas : TipoFolios::Facturas);
        QVERIFY(abrirLista(lista));
        FrmFoliosSerie v(deNotas ? TipoFolios::Notas : TipoFolios::Facturas, false, &lista);
        v.show();
        // The check on leaving the box comes from a real change of focus here, so the window must
        // be active and box 1 must have the focus before the keys are sent.
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.elegirEsquema(3);
        // A valid range, 1 to 10, leaves the letters as the reason for the refusal.
        v.Datos(40)->setText(QStringLiteral("1"));
        v.Datos(41)->setText(QStringLiteral("10"));
        v.Datos(1)->setFocus();
        QTRY_VERIFY(v.Datos(1)->hasFocus());
        QTest::keyClicks(v.Datos(1), QStringLiteral("FA"));
        ui().limpiar();
        QTest::keyClick(v.Datos(1), Qt::Key_Tab);
        QCOMPARE(ui().textos(), QStringList{mensaje});
        ui().limpiar();
        // The same rule runs again on saving. The first message did not empty the box, so the
        // letters FA are still there without being typed again.
        QVERIFY(!v.guardar());
        QCOMPARE(ui().textos(), QStringList{mensaje});
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        QCOMPARE(bd().escalar(deNotas ? QStringLiteral("select count(*) from [folios notas]")
                                      : QStringLiteral("select count(*) from [folios facturas]"))
                     .toInt(),
                 0);
        // Other letters go in.
        v.Datos(1)->setText(QStringLiteral("FB"));
        ui().limpiar();
        QVERIFY(v.guardar());
    }

    void cajaDeFolio_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("queda");
        QTest::addColumn<QString>("cantidad");
        // The count is last folio - first folio + 1, with the last folio still at 0. The sign is
        // dropped first, so 0 - 25 + 1 gives -24; a range not yet finished can thus show a
        // negative count.
        QTest::newRow("negativo") << "-25"
                                  << "25"
                                  << "-24";
        QTest::newRow("fraccion") << "12.6"
                                  << "13"
                                  << "-12";
        // Without digits the box becomes 0, and 0 - 0 + 1 = 1.
        QTest::newRow("sin-digitos") << "abc"
                                     << "0"
                                     << "1";
    }
    void cajaDeFolio()
    {
        QFETCH(QString, texto);
        QFETCH(QString, queda);
        QFETCH(QString, cantidad);
        FrmFoliosSerie v(TipoFolios::Notas, false, nullptr);
        // The count starts as a plain "0"; the sum is made when a folio box is left.
        QCOMPARE(v.Cantidad(40)->text(), QStringLiteral("0"));
        v.Datos(40)->setText(texto);
        QFocusEvent salida(QEvent::FocusOut);
        QApplication::sendEvent(v.Datos(40), &salida);
        QCOMPARE(v.Datos(40)->text(), queda);
        QCOMPARE(v.Cantidad(40)->text(), cantidad);
    }

    void domicilioYPagare()
    {
        FrmFoliosSerie v(TipoFolios::Facturas, false, nullptr);
        v.Domicilio()->setPlainText(QStringLiteral("CALLE 1"));
        // setPlainText() leaves the cursor at the start, so it is moved to the end before the new
        // line is typed.
        v.Domicilio()->moveCursor(QTextCursor::End);
        // Ctrl+Enter starts a line; Enter alone is the move to the next box.
        QTest::keyClick(v.Domicilio(), Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClick(v.Domicilio(), Qt::Key_Return);
        QCOMPARE(v.Domicilio()->toPlainText(), QStringLiteral("CALLE 1\n"));
        v.Pagare()->setPlainText(QStringLiteral("PAGARE"));
        // Tags go in at the cursor, between angle brackets: one at the end, then one at the start,
        // with the text between them untouched.
        v.Pagare()->moveCursor(QTextCursor::End);
        v.insertarEtiqueta(QStringLiteral("FacturaTotal"));
        v.Pagare()->moveCursor(QTextCursor::Start);
        v.insertarEtiqueta(QStringLiteral("EmisorNombre"));
        QCOMPARE(v.Pagare()->toPlainText(), QStringLiteral("<EmisorNombre>PAGARE<FacturaTotal>"));
        // Each panel shows alone on its tab.
        v.TabStrip1()->setCurrentIndex(1);
        // The window is not shown, so isVisible() would be false for both panels; isVisibleTo()
        // tells what would show if the window did.
        QVERIFY(!v.findChild<QWidget *>(QStringLiteral("Frame3"))->isVisibleTo(&v));
        QVERIFY(v.findChild<QWidget *>(QStringLiteral("Frame5"))->isVisibleTo(&v));
    }

    void cambiosConArchivosRestaurados()
    {
        serie("folios facturas", 1, "A", "CFD");
        bd().ejecutar(QStringLiteral("update [folios facturas] set noaprobacion = '1', anoaprobacion = '2012', "
                                     "archivocertificado = 'sello.cer', archivollave = 'sello.key', "
                                     "nocertificado = '30001000000300023708', validodesde = 'd', validohasta = 'h'"));
        GuardarCertificados(bd(), 0, 1, CertificadoSat(), LlaveSat(), ContrasenaSat());
        const QString key = QDir(entorno().carpetas.Cer).filePath(QStringLiteral("sello.key"));
        // The key file must be absent beforehand, so that finding it later proves the window wrote
        // it from the stored bytes.
        QFile::remove(key);
        // A leftover in the temporary folder, for the check after the save that the folder has
        // been emptied.
        QFile otro(QDir(entorno().carpetas.Tmp).filePath(QStringLiteral("logo.tmp")));
        QVERIFY(otro.open(QIODevice::WriteOnly));
        otro.close();
        entorno().registroActual.Numero = 1;
        FrmFoliosSerie v(TipoFolios::Facturas, true, nullptr);
        QCOMPARE(v.windowTitle(), QStringLiteral("Folios Facturas  CAMBIOS"));
        // An edit shows the scheme as text in box 2 instead of a list to choose from, and the
        // letters are locked.
        QCOMPARE(v.Datos(2)->text(), QStringLiteral("CFD"));
        QVERIFY(v.Datos(1)->isReadOnly());
        // The files come back from the row; the password stays in it.
        QFile escrita(key);
        QVERIFY(escrita.open(QIODevice::ReadOnly));
        QCOMPARE(escrita.readAll(), LlaveSat());
        QVERIFY(v.Datos(17)->text().isEmpty());
        QVERIFY(!v.Datos(17)->placeholderText().isEmpty());
        // Folios 1 to 10: 10 - 1 + 1 = 10. Moving the last folio to 20 further down makes the
        // stored count 20.
        QCOMPARE(v.Cantidad(10)->text(), QStringLiteral("10"));
        v.show();
        QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/frmfoliosfacturasc.png")));
        // The stored key checks the typed password.
        v.Datos(17)->setText(QStringLiteral("mala"));
        QVERIFY(!v.ValidarContrasenaLlave(17));
        v.Datos(11)->setText(QStringLiteral("20"));
        // The save goes through with no accepted password, because the stored one still stands;
        // the check below finds it unchanged.
        QVERIFY(v.guardar());
        QCOMPARE(leer(QStringLiteral("select cantidad from [folios facturas]")).toDouble(), 20.0);
        QCOMPARE(LeerCertificados(bd(), 0, 1)->contrasena, ContrasenaSat());
        QVERIFY(QDir(entorno().carpetas.Tmp).isEmpty());
        QCOMPARE(entorno().seriesPredeterminadas.FoliosFacturas, 1);
    }

    // The edit window opened from the list refreshes the list's current row.
    void cambiosRefrescanLaLista()
    {
        serie("folios notas", 1, "", "NOTA");
        serie("folios notas", 2, "B", "NOTA");
        FrmFolios lista(TipoFolios::Notas);
        QVERIFY(abrirLista(lista));
        // The current row and registroActual.Numero must both be series 2: the window loads by the
        // number, and the save rewrites the row the list stands on.
        lista.Fg1->fijarCelda(lista.Fg1->filasFijas() + 1, 1);
        entorno().registroActual.Numero = 2;
        FrmFoliosSerie v(TipoFolios::Notas, true, &lista);
        v.Datos(41)->setText(QStringLiteral("30"));
        v.Datos(51)->setText(QStringLiteral("LEYENDA"));
        QVERIFY(v.guardar());
        QCOMPARE(ValorColumna(lista, QStringLiteral("foliofinal")).toString(), QStringLiteral("30"));
        QCOMPARE(ValorColumna(lista, QStringLiteral("leyenda1")).toString(), QStringLiteral("LEYENDA"));
        QCOMPARE(numeros(lista), (QStringList{"1", "2"}));
    }

    void cambiosDeSerieEliminada()
    {
        serie("folios notas", 1, "", "NOTA");
        entorno().registroActual.Numero = 1;
        FrmFoliosSerie v(TipoFolios::Notas, true, nullptr);
        // Deleted after the window has loaded series 1. The save has to notice that there is no
        // row left to change, say so, and not accept the dialog.
        bd().ejecutar(QStringLiteral("delete from [folios notas]"));
        QVERIFY(!v.guardar());
        QCOMPARE(ui().ultimo().texto, QStringLiteral("Esta serie ya no existe: otra estación la eliminó"));
        QVERIFY(v.result() != QDialog::Accepted);
    }

    void cambiosCbbQuitaLaImagen()
    {
        serie("folios notas", 1, "C", "CBB");
        bd().ejecutar(QStringLiteral("update [folios notas] set noaprobacion = '1', anoaprobacion = '2012'"));
        // Qt writes this as a 24-bit BMP: 40 x 3 = 120 bytes a row, so 40 rows and 54 bytes of
        // headers make 4854, shown as "5 Kb".
        QImage imagen(40, 40, QImage::Format_RGB32);
        imagen.fill(Qt::black);
        QByteArray bmp;
        QBuffer b(&bmp);
        b.open(QIODevice::WriteOnly);
        imagen.save(&b, "BMP");
        GuardarCbb(bd(), 1, 1, bmp);
        entorno().registroActual.Numero = 1;
        FrmFoliosSerie v(TipoFolios::Notas, true, nullptr);
        QVERIFY(v.tieneCbb());
        QCOMPARE(v.findChild<QLabel *>(QStringLiteral("Kb"))->text(), QStringLiteral("5 Kb"));
        // The answers are taken in order: the first quitarCbb() gets No and keeps the image, the
        // second gets Yes and removes it.
        ui().responder(Respuesta::No).responder(Respuesta::Si);
        v.quitarCbb();
        QVERIFY(v.tieneCbb());
        v.quitarCbb();
        QVERIFY(!v.tieneCbb());
        QVERIFY(v.guardar());
        QVERIFY(!LeerCbb(bd(), 1, 1));
    }

    // The Tab key walks the number, the letters, the scheme and the tab
    // strip, then the panel shown in the order of its boxes (the "Mostrar"
    // boxes left out), then the buttons and the logo check box. The edit
    // window opens on "Salir" and its order starts there.
    void ordenTabulacion_data()
    {
        QTest::addColumn<TipoFolios>("tipo");
        QTest::addColumn<bool>("cambios");
        QTest::addColumn<int>("esquema");
        QTest::addColumn<int>("pestana");
        QTest::addColumn<QStringList>("orden");
        const QStringList alta{"Datos0", "Datos1", "Esquema", "TabStrip1"};
        const QStringList pieAlta{"Guardar", "Salir", "ImprimirLogotipo"};
        QTest::newRow("alta-cbb") << TipoFolios::Facturas << false << 2 << 0
                                  << alta + QStringList{"Datos30", "Datos31",    "Datos32",  "Datos33",
                                                        "Datos34", "CBBAgregar", "CBBQuitar"}
                                         + pieAlta;
        QTest::newRow("alta-cfd") << TipoFolios::Notas << false << 0 << 0
                                  << alta + QStringList{"Datos10", "Datos11", "Datos12", "Datos13",
                                                        "Datos14", "Datos15", "Datos16", "Datos17"}
                                         + pieAlta;
        QTest::newRow("alta-nota") << TipoFolios::Notas << false << 3 << 0
                                   << alta + QStringList{"Datos40", "Datos41"} + pieAlta;
        QTest::newRow("alta-domicilio-facturas")
            << TipoFolios::Facturas << false << 2 << 1
            << alta + QStringList{"Datos50", "Datos51", "Datos52", "Datos53", "Datos54", "Etiquetas"} + pieAlta;
        // Credit notes have no box 54, and the "Etiquetas" control that goes with it drops out of
        // the order as well.
        QTest::newRow("alta-domicilio-notas")
            << TipoFolios::Notas << false << 2 << 1
            << alta + QStringList{"Datos50", "Datos51", "Datos52", "Datos53"} + pieAlta;
        QTest::newRow("alta-alinear") << TipoFolios::Notas << false << 2 << 2
                                      << alta + QStringList{"UbicarLogoTipo", "AlinearLogotipo", "AlinearEmpresa"}
                                             + pieAlta;
        // The order is read from "Salir", where the focus starts, and goes round, so "Guardar" and
        // the logo check box come last. Box 2 takes the place of the scheme list, and the scheme
        // index of this row is not applied.
        QTest::newRow("cambios-cfdi") << TipoFolios::Facturas << true << 1 << 0
                                      << QStringList{"Salir",   "Datos0",  "Datos1",          "Datos2",  "TabStrip1",
                                                     "Datos20", "Datos21", "Datos22",         "Datos25", "Datos26",
                                                     "Datos27", "Guardar", "ImprimirLogotipo"};
    }
    void ordenTabulacion()
    {
        QFETCH(TipoFolios, tipo);
        QFETCH(bool, cambios);
        QFETCH(int, esquema);
        QFETCH(int, pestana);
        QFETCH(QStringList, orden);
        serie("folios facturas", 1, "A", "CFDI");
        entorno().registroActual.Numero = 1;
        FrmFoliosSerie v(tipo, cambios, nullptr);
        if (!cambios)
            v.elegirEsquema(esquema);
        v.TabStrip1()->setCurrentIndex(pestana);
        QVERIFY(MostrarActiva(v));
        QCOMPARE(NombreConFoco(), cambios ? QStringLiteral("Salir") : QStringLiteral("Datos0"));
        QCOMPARE(OrdenTabulacion(QApplication::focusWidget()), orden);
        // The data tag is part of the file name, so one row does not overwrite another's picture.
        QVERIFY(v.grab().save(
            CarpetaCapturas()
            + QStringLiteral("/frmfoliosserie-%1.png").arg(QString::fromLatin1(QTest::currentDataTag()))));
    }

    // The keys of the window's controls, each from its own control.
    void teclas_data()
    {
        QTest::addColumn<bool>("cambios");
        QTest::addColumn<int>("pestana");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("destino");
        QTest::newRow("agregar-esc") << false << 0 << "CBBAgregar" << int(Qt::Key_Escape) << "Salir";
        QTest::newRow("quitar-esc") << false << 0 << "CBBQuitar" << int(Qt::Key_Escape) << "Salir";
        // From "Guardar" and "Salir" Esc goes back to the number box, not to "Salir" as it does
        // from the boxes, the scheme and the tab strip.
        QTest::newRow("guardar-esc") << false << 0 << "Guardar" << int(Qt::Key_Escape) << "Datos0";
        QTest::newRow("salir-esc") << true << 0 << "Salir" << int(Qt::Key_Escape) << "Datos0";
        QTest::newRow("pestanas-enter") << false << 0 << "TabStrip1" << int(Qt::Key_Return) << "Datos30";
        QTest::newRow("pestanas-abajo") << false << 0 << "TabStrip1" << int(Qt::Key_Down) << "Datos30";
        QTest::newRow("pestanas-arriba") << false << 0 << "TabStrip1" << int(Qt::Key_Up) << "Esquema";
        QTest::newRow("pestanas-esc") << true << 0 << "TabStrip1" << int(Qt::Key_Escape) << "Salir";
        QTest::newRow("esquema-enter") << false << 0 << "Esquema" << int(Qt::Key_Return) << "TabStrip1";
        QTest::newRow("esquema-esc") << false << 0 << "Esquema" << int(Qt::Key_Escape) << "Salir";
        QTest::newRow("caja-arriba") << false << 0 << "Datos33" << int(Qt::Key_Up) << "Datos32";
        QTest::newRow("caja-esc") << true << 0 << "Datos31" << int(Qt::Key_Escape) << "Salir";
        // Key and modifier travel in one int. Ctrl+Enter must not count as the Enter that moves
        // on, so the focus stays in box 33.
        QTest::newRow("caja-ctrl-enter") << false << 0 << "Datos33"
                                         << (Qt::Key_Return | Qt::ControlModifier).toCombined() << "Datos33";
        // In a text of several lines Down belongs to the text, so it does not leave box 50.
        QTest::newRow("domicilio-abajo") << true << 1 << "Datos50" << int(Qt::Key_Down) << "Datos50";
        // In an add window Down leaves box 54 for "Etiquetas"; in an edit window it stays in the
        // text.
        QTest::newRow("pagare-abajo-alta") << false << 1 << "Datos54" << int(Qt::Key_Down) << "Etiquetas";
        QTest::newRow("pagare-abajo-cambios") << true << 1 << "Datos54" << int(Qt::Key_Down) << "Datos54";
    }
    void teclas()
    {
        QFETCH(bool, cambios);
        QFETCH(int, pestana);
        QFETCH(QString, control);
        QFETCH(int, tecla);
        QFETCH(QString, destino);
        // A CBB series, so that the edit window shows the same boxes from 30 on as the add window,
        // which opens on CBB.
        serie("folios facturas", 1, "A", "CBB");
        entorno().registroActual.Numero = 1;
        FrmFoliosSerie v(TipoFolios::Facturas, cambios, nullptr);
        v.TabStrip1()->setCurrentIndex(pestana);
        QVERIFY(MostrarActiva(v));
        auto *w = v.findChild<QWidget *>(control);
        QVERIFY(w);
        QCOMPARE(FocoTrasTecla(w, tecla), destino);
        QVERIFY(v.isVisible());
    }

    // Delete and Ctrl+Delete in the list reach the cancel and the delete of
    // the series' kind: a cancelled series stays with "BAJA"; the delete
    // takes only the highest series, with its image row; with the cancel
    // button disabled neither runs.
    void bajaYBorradoDesdeLaLista()
    {
        // Registers the cancel and delete handlers that the keys reach. They stay in a table
        // shared by the program, which is why the test clears them at its end.
        InstalarListas();
        serie("folios notas", 1, "A", "NOTA");
        serie("folios notas", 2, "C", "CBB");
        // Number 2 gets an image under each document, 1 for credit notes and 0 for invoices, so a
        // delete that ignored the document would be caught.
        GuardarCbb(bd(), 1, 2, QByteArray("BM"));
        GuardarCbb(bd(), 0, 2, QByteArray("BM"));
        FrmFolios lista(TipoFolios::Notas);
        QVERIFY(abrirLista(lista));
        const int primera = lista.Fg1->filasFijas();
        lista.Fg1->fijarCelda(primera, 1);
        // The answers are queued before the key is sent, since the questions come up inside
        // keyClick().
        ui().responder(Respuesta::Si).responder(Respuesta::Si).responder(Respuesta::Si);
        QTest::keyClick(&lista, Qt::Key_Delete);
        QCOMPARE(leer(QStringLiteral("select status from [folios notas] where numero = 1")), QStringLiteral("BAJA"));
        QCOMPARE(leer(QStringLiteral("select status from [folios notas] where numero = 2")), QStringLiteral("ALTA"));

        // Series 1 is not the highest: refused before any question.
        ui().limpiar();
        QTest::keyClick(&lista, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(ui().textos(), QStringList{"Existe un número de folio nota mayor a este número"});
        QCOMPARE(numeros(lista), (QStringList{"1", "2"}));

        // Series 2 is the highest, so the refusal seen above cannot be the reason that nothing
        // happens next.
        lista.Fg1->fijarCelda(primera + 1, 1);
        // Action 1 of the toolbar is the cancel button. Both keys obey its state, and with it off
        // not even a question appears.
        lista.Toolbar1->actions().at(1)->setEnabled(false);
        ui().limpiar();
        QTest::keyClick(&lista, Qt::Key_Delete, Qt::ControlModifier);
        QTest::keyClick(&lista, Qt::Key_Delete);
        QVERIFY(ui().mostrados().isEmpty());
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from [folios notas]")).toInt(), 2);

        lista.Toolbar1->actions().at(1)->setEnabled(true);
        ui().responder(Respuesta::Si).responder(Respuesta::Si).responder(Respuesta::Si);
        QTest::keyClick(&lista, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(numeros(lista), QStringList{"1"});
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from [folios notas]")).toInt(), 1);
        QVERIFY(!LeerCbb(bd(), 1, 2));
        // The invoice series' image of the same number is another series'.
        QVERIFY(LeerCbb(bd(), 0, 2));
        manejadores().cancelar.clear();
        manejadores().borrar.clear();
    }

    // Ctrl+1 opens the table's print-out through the program's reports, by
    // its name; without the reports it says so, and with the "Ver" button
    // disabled nothing happens.
    void impresion_data()
    {
        QTest::addColumn<TipoFolios>("tipo");
        QTest::addColumn<bool>("registrada");
        QTest::addColumn<bool>("boton");
        QTest::addColumn<QStringList>("abiertas");
        QTest::addColumn<QStringList>("mensajes");
        QTest::newRow("facturas") << TipoFolios::Facturas << true << true << QStringList{"PrnFoliosFacturas0"}
                                  << QStringList{};
        QTest::newRow("notas") << TipoFolios::Notas << true << true << QStringList{"PrnFoliosNotas0"} << QStringList{};
        QTest::newRow("sin-reportes") << TipoFolios::Notas << false << true << QStringList{}
                                      << QStringList{"Disponible próximamente"};
        QTest::newRow("boton-inactivo") << TipoFolios::Notas << true << false << QStringList{} << QStringList{};
    }
    void impresion()
    {
        QFETCH(TipoFolios, tipo);
        QFETCH(bool, registrada);
        QFETCH(bool, boton);
        QFETCH(QStringList, abiertas);
        QFETCH(QStringList, mensajes);
        serie(tipo == TipoFolios::Facturas ? "folios facturas" : "folios notas", 1, "A", "NOTA");
        QStringList llamadas;
        // Both names are registered whichever table is tested, so opening the wrong print-out
        // would show up in `llamadas`.
        if (registrada)
            for (const char *n : {"PrnFoliosFacturas0", "PrnFoliosNotas0"})
                manejadores().reportes.insert(QString::fromLatin1(n),
                                              [&llamadas, n](const QString &) { llamadas << QString::fromLatin1(n); });
        FrmFolios lista(tipo);
        QVERIFY(abrirLista(lista));
        // Action 5 is the "Ver" button, and the shortcut follows its state even when the report is
        // registered.
        lista.Toolbar1->actions().at(5)->setEnabled(boton);
        ui().limpiar();
        QTest::keyClick(&lista, Qt::Key_1, Qt::ControlModifier);
        // Cleared before the comparisons: QCOMPARE leaves the function when it fails, and the
        // handlers hold a reference to the local `llamadas`.
        manejadores().reportes.clear();
        QCOMPARE(llamadas, abiertas);
        QCOMPARE(ui().textos(), mensajes);
    }
};

VELTRANO_PRUEBA(TstFrmFolios)
#include "tst_frmfolios.moc"
