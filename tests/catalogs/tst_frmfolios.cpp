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
#include "platform/db/basedatos.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"

#include "capturas.h"
#include "certificadosprueba.h"
#include "filaprueba.h"
#include "instalacionprueba.h"
#include "registropruebas.h"
#include "sesionprueba.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <QtTest>

#include <memory>

namespace {

bool abrirLista(FrmFolios &v)
{
    QSignalSpy espia(&v, &VentanaLista::filasContadas);
    v.show();
    return !espia.isEmpty() || espia.wait(10000);
}

bool recargar(FrmFolios &v, const std::function<void()> &accion)
{
    QSignalSpy espia(&v, &VentanaLista::filasContadas);
    accion();
    return !espia.isEmpty() || espia.wait(10000);
}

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

class TstFrmFolios : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    std::unique_ptr<SesionPrueba> m_sesion;
    std::unique_ptr<QTemporaryDir> m_carpetas;

    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }
    QString leer(const QString &sql) { return bd().escalar(sql).toString(); }

    void serie(const char *tabla, int numero, const char *letras, const char *esquema, const char *status = "ALTA")
    {
        InsertarSeriePrueba(bd(), tabla, numero, letras, esquema, status);
    }

    QStringList textosMostrados()
    {
        QStringList r;
        for (const InterfazGuion::Mostrado &m : ui().mostrados())
            r << m.texto;
        return r;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_config.isValid());
        UsarInstalacionDePrueba(m_config);
    }

    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        m_carpetas = std::make_unique<QTemporaryDir>();
        Entorno &e = entorno();
        e.sesion.Usuario = QStringLiteral("ADMINISTRADOR");
        e.sesion.ColorFoco = QColor(255, 255, 192);
        e.permisosUsuario.FoliosFacturas = QStringLiteral("SSS");
        e.permisosUsuario.FoliosNotas = QStringLiteral("SSS");
        e.carpetas.Cer = m_carpetas->filePath(QStringLiteral("cer"));
        e.carpetas.Tmp = m_carpetas->filePath(QStringLiteral("tmp"));
        QDir().mkpath(e.carpetas.Cer);
        QDir().mkpath(e.carpetas.Tmp);
    }

    void cleanup()
    {
        QCOMPARE(ui().faltantes(), 0);
        m_sesion.reset();
        m_carpetas.reset();
    }

    void ventanasRegistradas()
    {
        InstalarCatalogos();
        for (const char *nombre : {"FrmFoliosFacturas", "FrmFoliosNotas", "FrmFoliosFacturasA", "FrmFoliosNotasA",
                                   "FrmFoliosFacturasC", "FrmFoliosNotasC"}) {
            const FabricaVentana f = manejadores().ventanas.value(QString::fromLatin1(nombre));
            QVERIFY2(f, nombre);
            std::unique_ptr<QWidget> w(f(nullptr));
            QCOMPARE(w->objectName(), QString::fromLatin1(nombre));
        }
    }

    void predeterminarDesdeLaLista()
    {
        serie("folios facturas", 1, "A", "CFD");
        serie("folios facturas", 2, "B", "CFDI", "BAJA");
        serie("folios facturas", 3, "C", "CBB");
        serie("folios notas", 2, "N", "NOTA");
        bd().ejecutar(QStringLiteral("update [folios notas] set predeterminar = '+'"));
        FrmFolios v(TipoFolios::Facturas);
        QVERIFY(abrirLista(v));
        QCOMPARE(v.windowTitle(), QStringLiteral("Folios Facturas"));
        QCOMPARE(numeros(v), (QStringList{"1", "2", "3"}));
        v.Fg1->fijarCelda(v.Fg1->filasFijas() + 1, 1);
        QVERIFY(recargar(v, [&] { v.Predeterminar(); }));
        QCOMPARE(entorno().seriesPredeterminadas.FoliosFacturas, 2);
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
        QTest::newRow("numero-12a") << true << "12a" << QStringList{"12"};
        QTest::newRow("numero-sin-digitos") << true << "xyz" << QStringList{};
        QTest::newRow("numero-todos") << true << "*" << QStringList{"1", "2", "12"};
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
        serie("folios facturas", 1, "A", "CFDI", "BAJA");
        FrmFolios lista(TipoFolios::Facturas);
        QVERIFY(abrirLista(lista));
        const QString cer = QDir(entorno().carpetas.Cer).filePath(QStringLiteral("AAA010101AAA.cer"));
        const QString key = QDir(entorno().carpetas.Cer).filePath(QStringLiteral("AAA010101AAA.key"));
        EscribirArchivoPrueba(cer, CertificadoSat());
        EscribirArchivoPrueba(key, LlaveSat());

        FrmFoliosSerie v(TipoFolios::Facturas, false, &lista);
        QCOMPARE(v.windowTitle(), QStringLiteral("Folios Facturas  ALTAS"));
        QCOMPARE(v.Datos(0)->text(), QStringLiteral("2"));
        QCOMPARE(v.Esquema()->currentText(), QStringLiteral("CBB"));
        v.Datos(1)->setText(QStringLiteral("A"));
        v.elegirEsquema(1);
        QCOMPARE(v.findChild<QLabel *>(QStringLiteral("v"))->text(), QStringLiteral("3.2"));
        v.Datos(20)->setText(QStringLiteral("1"));
        v.Datos(21)->setText(QStringLiteral("500"));
        v.Datos(22)->setText(QStringLiteral("REGIMEN GENERAL"));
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
        QTest::newRow("otro-esquema-y-letras") << "a1" << 3 << "SSS"
                                               << QStringList{"Esta serie ya esta registrada con un esquema CFD",
                                                              "Se requiere que la serie sea únicamente texto [A-Z]"};
        QTest::newRow("otro-esquema") << "A" << 3 << "SSS"
                                      << QStringList{"Esta serie ya esta registrada con un esquema CFD"};
        QTest::newRow("sin-permiso") << "B" << 3 << "NSS"
                                     << QStringList{"Este usuario no tiene permisos para el registro de altas"};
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
        QCOMPARE(textosMostrados(), mensajes);
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from [folios notas]")).toInt(), 1);
    }

    void cajaDeFolio_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("queda");
        QTest::addColumn<QString>("cantidad");
        QTest::newRow("negativo") << "-25"
                                  << "25"
                                  << "-24";
        QTest::newRow("fraccion") << "12.6"
                                  << "13"
                                  << "-12";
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
        v.Domicilio()->moveCursor(QTextCursor::End);
        // Ctrl+Enter starts a line; Enter alone is the move to the next box.
        QTest::keyClick(v.Domicilio(), Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClick(v.Domicilio(), Qt::Key_Return);
        QCOMPARE(v.Domicilio()->toPlainText(), QStringLiteral("CALLE 1\n"));
        v.Pagare()->setPlainText(QStringLiteral("PAGARE"));
        v.Pagare()->moveCursor(QTextCursor::End);
        v.insertarEtiqueta(QStringLiteral("FacturaTotal"));
        v.Pagare()->moveCursor(QTextCursor::Start);
        v.insertarEtiqueta(QStringLiteral("EmisorNombre"));
        QCOMPARE(v.Pagare()->toPlainText(), QStringLiteral("<EmisorNombre>PAGARE<FacturaTotal>"));
        // Each panel shows alone on its tab.
        v.TabStrip1()->setCurrentIndex(1);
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
        QFile::remove(key);
        QFile otro(QDir(entorno().carpetas.Tmp).filePath(QStringLiteral("logo.tmp")));
        QVERIFY(otro.open(QIODevice::WriteOnly));
        otro.close();
        entorno().registroActual.Numero = 1;
        FrmFoliosSerie v(TipoFolios::Facturas, true, nullptr);
        QCOMPARE(v.windowTitle(), QStringLiteral("Folios Facturas  CAMBIOS"));
        QCOMPARE(v.Datos(2)->text(), QStringLiteral("CFD"));
        QVERIFY(v.Datos(1)->isReadOnly());
        // The files come back from the row; the password stays in it.
        QFile escrita(key);
        QVERIFY(escrita.open(QIODevice::ReadOnly));
        QCOMPARE(escrita.readAll(), LlaveSat());
        QVERIFY(v.Datos(17)->text().isEmpty());
        QVERIFY(!v.Datos(17)->placeholderText().isEmpty());
        QCOMPARE(v.Cantidad(10)->text(), QStringLiteral("10"));
        v.show();
        QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/frmfoliosfacturasc.png")));
        // The stored key checks the typed password.
        v.Datos(17)->setText(QStringLiteral("mala"));
        QVERIFY(!v.ValidarContrasenaLlave(17));
        v.Datos(11)->setText(QStringLiteral("20"));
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
        bd().ejecutar(QStringLiteral("delete from [folios notas]"));
        QVERIFY(!v.guardar());
        QCOMPARE(ui().ultimo().texto, QStringLiteral("Esta serie ya no existe: otra estación la eliminó"));
        QVERIFY(v.result() != QDialog::Accepted);
    }

    void cambiosCbbQuitaLaImagen()
    {
        serie("folios notas", 1, "C", "CBB");
        bd().ejecutar(QStringLiteral("update [folios notas] set noaprobacion = '1', anoaprobacion = '2012'"));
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
        ui().responder(Respuesta::No).responder(Respuesta::Si);
        v.quitarCbb();
        QVERIFY(v.tieneCbb());
        v.quitarCbb();
        QVERIFY(!v.tieneCbb());
        QVERIFY(v.guardar());
        QVERIFY(!LeerCbb(bd(), 1, 1));
    }
};

VELTRANO_PRUEBA(TstFrmFolios)
#include "tst_frmfolios.moc"
