// The monthly file for the tax authority, byte for byte against lines
// written by hand from its format: "|" before each of nine fields, the
// amounts as "0.00" with a point, "||||", CR LF after every line, Windows-1252
// without a byte-order mark; its name and title; a refused character; a
// folder it cannot be written in; two workstations writing it at once.
#include "catalogs/herramientas/archivoscsv.h"
#include "platform/error.h"
#include "registropruebas.h"
#include "reports/ventas/informesat.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <QtTest>

namespace {

QStringList filaSat(const QString &rfc, const QString &serie, const QString &folio, const QString &total,
                    const QString &iva, const QString &status = QStringLiteral("1"),
                    const QString &tipo = QStringLiteral("I"))
{
    return {rfc, serie,  folio, QStringLiteral("2013123"), QStringLiteral("05/10/2013 14:07:09"), total,
            iva, status, tipo};
}

QByteArray leerArchivoSat(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return "sin archivo";
    return f.readAll();
}

} // namespace

class TstArchivoInformeSat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lineas_data()
    {
        QTest::addColumn<QList<QStringList>>("filas");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("mes sin documentos") << QList<QStringList>{} << QByteArray("\r\n");
        QTest::newRow("Ñ y &") << QList<QStringList>{filaSat(
            QStringLiteral("AÑO&010101AB1"), "A", "12", "1234.5",
            "170.28")} << QByteArray("|A\xD1O&010101AB1|A|12|2013123|05/10/2013 14:07:09|1234.50|170.28|1|I||||\r\n");
        // The grid shows thousands; the file never does.
        QTest::newRow("miles de la rejilla")
            << QList<QStringList>{filaSat("XAXX010101000", "A", "1", "1,234.50", "0")}
            << QByteArray("|XAXX010101000|A|1|2013123|05/10/2013 14:07:09|1234.50|0.00|1|I||||\r\n");
        QTest::newRow("serie 0 vacia, nota cancelada negativa")
            << QList<QStringList>{filaSat("XAXX010101000", "", "7", "-5", "-0.8", "0", "E")}
            << QByteArray("|XAXX010101000||7|2013123|05/10/2013 14:07:09|-5.00|-0.80|0|E||||\r\n");
        QTest::newRow("dos lineas, euro")
            << QList<QStringList>{filaSat("XAXX010101000", "B", "1", "11.6", "1.6"),
                                  filaSat(QStringLiteral("€AB010101AB1"), "B", "2", "0", "0")}
            << QByteArray("|XAXX010101000|B|1|2013123|05/10/2013 14:07:09|11.60|1.60|1|I||||\r\n"
                          "|\x80"
                          "AB010101AB1|B|2|2013123|05/10/2013 14:07:09|0.00|0.00|1|I||||\r\n");
    }
    void lineas()
    {
        QFETCH(QList<QStringList>, filas);
        QFETCH(QByteArray, bytes);
        QCOMPARE(LineasInformeSat(filas), bytes);
    }

    void caracterQueNoTieneLaPagina_data()
    {
        QTest::addColumn<QStringList>("fila");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("RFC de factura") << filaSat(QString::fromUtf8("AB\u4E2D010101AB1"), "A", "12", "1", "0")
                                        << QString::fromUtf8(
                                               "el campo Rfc de la factura 12-A tiene el carácter \"\u4E2D\"");
        QTest::newRow("serie de nota") << filaSat("XAXX010101000", QString::fromUtf8("Ω"), "3", "1", "0", "1", "E")
                                       << QString::fromUtf8("el campo Serie de la nota 3-Ω tiene el carácter \"Ω\"");
    }
    void caracterQueNoTieneLaPagina()
    {
        QFETCH(QStringList, fila);
        QFETCH(QString, mensaje);
        try {
            LineasInformeSat({fila});
            QFAIL("sin rechazo");
        } catch (const ErrorVeltrano &e) {
            QVERIFY2(e.descripcion().contains(mensaje), qPrintable(e.descripcion()));
        }
    }

    // A "|" or a line break in a field would give the line more fields or
    // split it: the file is refused, naming the document and the field.
    void separadorOSalto_data()
    {
        QTest::addColumn<QStringList>("fila");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("serie A|B") << filaSat("XAXX010101000", "A|B", "12", "1", "0")
                                   << QString::fromUtf8("el campo Serie de la factura 12-A|B tiene el separador \"|\"");
        QTest::newRow("RFC con CR LF") << filaSat("XAXX\r\n010101000", "N", "3", "1", "0", "1", "E")
                                       << QString::fromUtf8("el campo Rfc de la nota 3-N tiene un salto de línea");
        QTest::newRow("aprobacion con LF") << [] {
            QStringList f = filaSat("XAXX010101000", "A", "4", "1", "0");
            f[3] = "2013\n123";
            return f;
        }() << QString::fromUtf8("el campo No Aprobacion de la factura 4-A tiene un salto de línea");
    }
    void separadorOSalto()
    {
        QFETCH(QStringList, fila);
        QFETCH(QString, mensaje);
        try {
            LineasInformeSat({filaSat("XAXX010101000", "A", "1", "1", "0"), fila});
            QFAIL("sin rechazo");
        } catch (const ErrorVeltrano &e) {
            QVERIFY2(e.descripcion().contains(mensaje), qPrintable(e.descripcion()));
        }
    }

    void estricto()
    {
        qsizetype falta = -1;
        QCOMPARE(TextoCp1252Estricto(QString::fromUtf8("añ€"), &falta).value_or("x"), QByteArray("a\xF1\x80"));
        QVERIFY(!TextoCp1252Estricto(QString::fromUtf8("ab😀c"), &falta));
        QCOMPARE(falta, 2);
        // The lenient form keeps its "?".
        QCOMPARE(TextoCp1252(QString::fromUtf8("a😀")), QByteArray("a??"));
    }

    void nombreYTitulo()
    {
        QCOMPARE(RutaInforme("/datos/bak", "XAXX010101000", QDate(2013, 10, 31)),
                 QStringLiteral("/datos/bak/1XAXX010101000102013.txt"));
        QVERIFY(TituloInforme(QDate(2013, 10, 1)).endsWith(QStringLiteral("OCTUBRE 2013")));
        QCOMPARE(TituloInforme(QDate(2013, 10, 1)), QStringLiteral("INFORME MENSUAL SAT AL MES DE OCTUBRE 2013"));
    }

    // A folder the file cannot be written in (read-only to its owner, or,
    // where the tests run with every right, a name that is a file), and a
    // refused character, keep the month's previous file as it was.
    void sinEscribirGuardaElAnterior()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("1XAXX010101000102013.txt");
        EscribirInformeSat(ruta, "viejo\r\n");
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano,
                                 LineasInformeSat({filaSat(QString::fromUtf8("Ω"), "A", "1", "1", "0")}));
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        const bool soloLectura = !QFileInfo(dir.path()).isWritable();
        if (soloLectura)
            QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, EscribirInformeSat(ruta, "nuevo\r\n"));
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, EscribirInformeSat(ruta + "/otro.txt", "nuevo\r\n"));
        QCOMPARE(leerArchivoSat(ruta), QByteArray("viejo\r\n"));
    }

    // Two workstations writing the month's file at once: whichever ends last,
    // the file is one of the two, whole.
    void dosEquiposALaVez()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("1XAXX010101000102013.txt");
        const QByteArray a(200000, 'a');
        const QByteArray b(300000, 'b');
        for (int vuelta = 0; vuelta < 5; ++vuelta) {
            QThread *uno = QThread::create([&] { EscribirInformeSat(ruta, a); });
            QThread *dos = QThread::create([&] { EscribirInformeSat(ruta, b); });
            uno->start();
            dos->start();
            uno->wait();
            dos->wait();
            delete uno;
            delete dos;
            const QByteArray hay = leerArchivoSat(ruta);
            QVERIFY(hay == a || hay == b);
        }
    }
};

VELTRANO_PRUEBA(TstArchivoInformeSat)
#include "tst_archivoinformesat.moc"
