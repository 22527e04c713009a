/*
 * Tests raw text printing, the lookup of printers and ports, and writing to the drawer device.
 * Before each test, and before each data row, a new set of fake printers goes into the shared
 * fuentesExternas(), where the platform functions under test find them. Numbered jobs, files
 * printed to by path and the device file mostly share one temporary folder, and the tests read it
 * back to compare bytes. That folder lives as long as the test object, so it is emptied after each
 * run; files left there would upset the next one.
 */
#include "platform/error.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/printers/impresoras.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "permisosprueba.h"
#include "registropruebas.h"

// Raw text jobs and the drawer device, through the printers' seam: the fake
// printers drop each job as a numbered file, so the bytes are read back whole.
class TstImpresorasTexto : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::shared_ptr<ImpresorasFalsas> m_falsas;

    // A file that cannot be opened gives a marker text, not empty bytes, so a comparison tells a
    // missing file from an empty one.
    static QByteArray leer(const QString &ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
    }
    // The pattern takes the numbered jobs only: 001-ZONA100.txt matches, tickets.txt and lp0 do
    // not. Sorting by name gives the printing order because the numbers are padded with zeros.
    QStringList trabajos() const { return QDir(m_dir.path()).entryList({"0*.txt"}, QDir::Files, QDir::Name); }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // The searches depend on this order: ZONA100 stands before zona10, so a search by part of
        // the name meets it first. Tickets has as its port the same path that is set below as the
        // LPT1 device. That path is only a name here; no file is made.
        m_falsas = std::make_shared<ImpresorasFalsas>(QList<ImpresoraFalsa>{{"ZONA100", {}, {}, "usb://EPSON/TM-T20"},
                                                                            {"Tickets", {}, {}, m_dir.filePath("lp0")},
                                                                            {"zona10", {}, {}, "socket://10.0.0.5"}},
                                                      "Tickets");
        m_falsas->fijarCarpetaTrabajos(m_dir.path());
        m_falsas->fijarDispositivoLpt1(m_dir.filePath("lp0"));
        fuentesExternas().impresoras = m_falsas;
    }
    void cleanup()
    {
        // The fakes are taken out of the shared object so that later tests in the same process do
        // not print to them.
        fuentesExternas().impresoras = nullptr;
        for (const QString &f : QDir(m_dir.path()).entryList(QDir::Files))
            QFile::remove(m_dir.filePath(f));
    }

    // Code page 850, CR LF after every line, nothing after the last one; a
    // character the code page lacks goes as "?".
    void bytes()
    {
        const QByteArray esperado = QByteArray("A\xA5o \xA4u \x82\xA1\x90\r\n \r\n\r\n\xF8 ?\r\n", 22);
        QCOMPARE(BytesTextoCrudo({"AÑo ñu éíÉ", " ", "", "° €"}), esperado);
        // No lines means no bytes at all, unlike one empty line, which still gives its CR LF.
        QCOMPARE(BytesTextoCrudo({}), QByteArray());
    }

    // The installed printers in order, the default one marked, with ports;
    // the names list is the same list.
    void instaladas()
    {
        const QList<ImpresoraInstalada> l = ImpresorasInstaladas();
        QCOMPARE(l.size(), 3);
        QCOMPARE(l.at(1).nombre, QStringLiteral("Tickets"));
        QVERIFY(l.at(1).predeterminada && !l.at(0).predeterminada && !l.at(2).predeterminada);
        QCOMPARE(l.at(0).puerto, QStringLiteral("usb://EPSON/TM-T20"));
        QCOMPARE(NombresImpresoras(), (QStringList{"ZONA100", "Tickets", "zona10"}));
    }

    void buscar_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("elegida"); // empty: none
        QTest::addColumn<QString>("puerto");
        // ZONA100 comes first in the list and also contains ZONA10, yet the whole name must win
        // even when its letters differ in case.
        QTest::newRow("exacta-en-otras-letras-gana") << "ZONA10"
                                                     << "zona10"
                                                     << "socket://10.0.0.5";
        // Both ZONA100 and zona10 contain this text and neither equals it, so the first in the
        // list is taken.
        QTest::newRow("parte-del-nombre") << "ZONA1"
                                          << "ZONA100"
                                          << "usb://EPSON/TM-T20";
        // Data functions run before init, but m_dir is built together with the test object, so its
        // path can already be used here.
        QTest::newRow("parte-en-minusculas") << "ticket"
                                             << "Tickets" << m_dir.filePath("lp0");
        // EPSON appears in the port of ZONA100 but in no name: ports are not searched.
        QTest::newRow("no-existe") << "EPSON"
                                   << ""
                                   << "";
        // An empty text is part of every name, so without a rule of its own it would pick the
        // first printer.
        QTest::newRow("vacia-ninguna") << ""
                                       << ""
                                       << "";
        // A path is not looked up among the printers; it comes back as both name and port, and the
        // file need not exist.
        QTest::newRow("ruta-es-salida-directa") << "/var/tmp/t.txt"
                                                << "/var/tmp/t.txt"
                                                << "/var/tmp/t.txt";
    }
    void buscar()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, elegida);
        QFETCH(QString, puerto);
        const std::optional<ImpresoraInstalada> i = BuscarImpresora(nombre);
        QCOMPARE(i.has_value(), !elegida.isEmpty());
        if (i) {
            QCOMPARE(i->nombre, elegida);
            QCOMPARE(i->puerto, puerto);
        }
    }

    void puertoDeUri_data()
    {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QString>("puerto");
        QTest::newRow("paralelo") << "parallel:/dev/lp0"
                                  << "/dev/lp0";
        // What follows the question mark is dropped for a serial device, while the usb row below
        // keeps its own.
        QTest::newRow("serie-con-opciones") << "serial:/dev/ttyS0?baud=9600"
                                            << "/dev/ttyS0";
        QTest::newRow("archivo") << "file:///var/spool/t.txt"
                                 << "/var/spool/t.txt";
        QTest::newRow("usb-tal-cual") << "usb://EPSON/TM-T20?serial=1"
                                      << "usb://EPSON/TM-T20?serial=1";
        QTest::newRow("red-tal-cual") << "socket://10.0.0.5:9100"
                                      << "socket://10.0.0.5:9100";
        QTest::newRow("sin-uri") << ""
                                 << "";
    }
    void puertoDeUri()
    {
        QFETCH(QString, uri);
        QFETCH(QString, puerto);
        QCOMPARE(PuertoDeUri(uri), puerto);
    }

    // One file per job, exact bytes, in the order printed; a path gets each
    // job appended.
    void trabajosDeTexto()
    {
        TrabajoTexto t;
        t.lineas = QStringList{" ", "FOLIO: 1"};
        ImprimirTextoCrudo("ZONA100", t);
        t.lineas = QStringList{"SEGUNDO"};
        // The job number runs across printers: the second job is 002 although it is the first one
        // for Tickets.
        ImprimirTextoCrudo("Tickets", t);
        QCOMPARE(trabajos(), (QStringList{"001-ZONA100.txt", "002-Tickets.txt"}));
        QCOMPARE(leer(m_dir.filePath("001-ZONA100.txt")), QByteArray(" \r\nFOLIO: 1\r\n"));
        QCOMPARE(leer(m_dir.filePath("002-Tickets.txt")), QByteArray("SEGUNDO\r\n"));

        const QString archivo = m_dir.filePath("tickets.txt");
        ImprimirTextoCrudo(archivo, t);
        ImprimirTextoCrudo(archivo, t);
        QCOMPARE(leer(archivo), QByteArray("SEGUNDO\r\nSEGUNDO\r\n"));
    }

    // A ticket written to a file holds the sale: only its owner reads it,
    // whatever the umask, and so does a file that was there before.
    void ticketSoloDelDueno()
    {
        // Set before any file is made: under a strict umask the plain file below would be private
        // from the start, and the check before printing would fail.
        UmaskHabitual();
        TrabajoTexto t;
        t.lineas = QStringList{"TOTAL: 116.00"};
        const QString nuevo = m_dir.filePath("ticket-nuevo.txt");
        ImprimirTextoCrudo(nuevo, t);
        QVERIFY(SoloDelDueno(nuevo));
        const QString viejo = m_dir.filePath("ticket-viejo.txt");
        QFile f(viejo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // Shows that the old file starts out open to others, so the check after printing proves
        // that its permissions were narrowed.
        QVERIFY(!SoloDelDueno(viejo));
        ImprimirTextoCrudo(viejo, t);
        QVERIFY(SoloDelDueno(viejo));
        QCOMPARE(leer(viejo), QByteArray("TOTAL: 116.00\r\n"));
    }

    void fallas_data()
    {
        QTest::addColumn<QString>("impresora");
        QTest::addColumn<QString>("inicio");
        QTest::newRow("impresora-que-no-existe") << "EPSON"
                                                 << "No se encuentra la impresora EPSON";
        // Only the start of the message is compared, since what follows the colon depends on the
        // system.
        QTest::newRow("carpeta-que-no-existe") << "/sin/carpeta/t.txt"
                                               << "No se puede abrir /sin/carpeta/t.txt: ";
    }
    void fallas()
    {
        QFETCH(QString, impresora);
        QFETCH(QString, inicio);
        TrabajoTexto t;
        t.lineas = QStringList{"X"};
        try {
            ImprimirTextoCrudo(impresora, t);
            QFAIL("debía fallar");
        } catch (const ErrorVeltrano &e) {
            QVERIFY2(e.descripcion().startsWith(inicio), qPrintable(e.descripcion()));
        }
        // A failed print must not leave a numbered job behind.
        QVERIFY(trabajos().isEmpty());
    }

    // The drawer device gets the bytes as they are; a missing device fails
    // and is not made into a file.
    void dispositivo()
    {
        QCOMPARE(DispositivoLpt1(), m_dir.filePath("lp0"));
        QVERIFY(EsPuertoLpt1(m_dir.filePath("lp0")));
        QVERIFY(!EsPuertoLpt1(QString()));
        QVERIFY(!EsPuertoLpt1("usb://EPSON/TM-T20"));
        // The explicit length is needed because the third byte is zero; without it the array would
        // end after two bytes.
        const QByteArray pulso("\x1bp\x00<\xd2\r\n", 7);
        // The device file has to exist first, because writing to a device does not create it, as
        // the lp1 check below shows.
        QFile f(m_dir.filePath("lp0"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        EscribirEnDispositivo(m_dir.filePath("lp0"), pulso);
        QCOMPARE(leer(m_dir.filePath("lp0")), pulso);
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, EscribirEnDispositivo(m_dir.filePath("lp1"), pulso));
        QVERIFY(!QFile::exists(m_dir.filePath("lp1")));
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the .moc include after this line has to stay.
VELTRANO_PRUEBA(TstImpresorasTexto)
#include "tst_impresorastexto.moc"
