// The reader of files from outside the program, below what the purchase
// import's tests see: the size limit to the byte, the line of an error past
// line 65,535, and attributes missing against empty.
#include "platform/error.h"
#include "platform/xml/lecturaexterna.h"

#include "registropruebas.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TstLecturaExterna : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString escrito(const QByteArray &bytes)
    {
        const QString ruta = m_dir.filePath(QStringLiteral("externo.xml"));
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            qFatal("no se puede escribir %s", qPrintable(ruta));
        return ruta;
    }

    static QString rechazo(const std::function<void()> &accion)
    {
        try {
            accion();
        } catch (const ErrorVeltrano &e) {
            return e.descripcion();
        }
        return QString();
    }

private Q_SLOTS:
    void limiteExacto_data()
    {
        QTest::addColumn<int>("tamano");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("justo-el-limite") << 1024 << QString();
        QTest::newRow("un-byte-mas") << 1025
                                     << QStringLiteral(
                                            "El archivo \"externo.xml\" mide más de 0.0009766 MB: no se lee.");
    }
    void limiteExacto()
    {
        QFETCH(int, tamano);
        const QString ruta = escrito(QByteArray(tamano, 'x'));
        QByteArray leidos;
        QTEST(rechazo([&] { leidos = LeerArchivoExterno(ruta, 1024); }), "mensaje");
        if (tamano <= 1024)
            QCOMPARE(leidos, QByteArray(tamano, 'x'));
    }

    // libxml2 keeps an element's line in 16 bits unless asked otherwise.
    void lineasLejanas()
    {
        const QByteArray lejos = "<?xml version=\"1.0\"?>\n<a>" + QByteArray(70000, '\n');
        QCOMPARE(LeerXmlExterno(lejos + "<b/></a>\n", QStringLiteral("lejano.xml")).raiz().hijos().constFirst().linea(),
                 70002);
        QCOMPARE(
            rechazo([&] { LeerXmlExterno(lejos + "<b></a>\n", QStringLiteral("lejano.xml")); }),
            QStringLiteral("El archivo \"lejano.xml\" no es un XML bien formado: el error está en la línea 70002."));
    }

    void atributosFaltantesYVacios()
    {
        const DocumentoXml d = LeerXmlExterno(
            "<?xml version=\"1.0\"?>\n<r xmlns=\"urn:x\" xmlns:p=\"urn:p\" vacio=\"\" p:ajeno=\"1\">\n  <h/>\n</r>",
            QStringLiteral("a.xml"));
        const NodoXml raiz = d.raiz();
        QCOMPARE(raiz.espacio(), QStringLiteral("urn:x"));
        QCOMPARE(raiz.atributoSiHay(QStringLiteral("vacio")), std::optional<QString>(QString()));
        QVERIFY(!raiz.atributoSiHay(QStringLiteral("falta")));
        // An attribute of a namespace is not the unqualified one.
        QVERIFY(!raiz.atributoSiHay(QStringLiteral("ajeno")));
        QCOMPARE(raiz.hijos().constFirst().linea(), 3);
    }
};

VELTRANO_PRUEBA(TstLecturaExterna)
#include "tst_lecturaexterna.moc"
