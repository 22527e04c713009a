// The reader of files from outside the program, below what the purchase
// import's tests see: the size limit to the byte, the line of an error past
// line 65,535, attributes missing against empty, and files shaped to keep
// the parser busy.
#include "platform/error.h"
#include "platform/xml/lecturaexterna.h"

#include "codificacionesprueba.h"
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

    // Shapes that cost the parser far more than their size: one element
    // with more attributes than any element of a CFD or CFDI carries is
    // refused before the parse, whatever the file's size up to the cap.
    void atributosDeMas_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("mensaje");
        const auto atributos = [](int cuantos, const char *nombre) {
            QByteArray a;
            for (int i = 0; i < cuantos; ++i)
                a += ' ' + QByteArray(nombre) + QByteArray::number(i) + "=\"\"";
            return a;
        };
        const QByteArray inicio = "<?xml version=\"1.0\"?>\n";
        const QString demasiados = QStringLiteral("El archivo \"hostil.xml\" trae en la línea 2 un elemento con más "
                                                  "de %1 atributos: no es un CFD ni un CFDI y no se lee.")
                                       .arg(kAtributosMaximosXml);
        QTest::newRow("doscientos-mil-en-la-raiz")
            << inicio + "<cfdi:Comprobante" + atributos(200000, "a") + "/>" << demasiados;
        QByteArray grande = inicio + "<r>\n<e" + atributos(1, "a") + "/>\n<e";
        grande += atributos((kTamanoMaximoExterno - grande.size()) / 10, "b");
        grande.truncate(kTamanoMaximoExterno - 9);
        grande += "=\"\"/></r>";
        QTest::newRow("dieciseis-megas") << grande
                                         << QStringLiteral("El archivo \"hostil.xml\" trae en la línea 4 un elemento "
                                                           "con más de %1 atributos: no es un CFD ni un CFDI y no se "
                                                           "lee.")
                                                .arg(kAtributosMaximosXml);
        // The namespaces an element declares count with those of the
        // elements around it, blanks around the "=" or not.
        QByteArray raiz = "<r";
        QByteArray hijo = "<h";
        for (int i = 0; i < kEspaciosMaximosXml / 2; ++i) {
            raiz += " xmlns:a" + QByteArray::number(i) + "=\"urn:a" + QByteArray::number(i) + "\"";
            hijo += " xmlns:b" + QByteArray::number(i) + " = 'urn:b" + QByteArray::number(i) + "'";
        }
        QTest::newRow("espacios-en-ambito")
            << inicio + raiz + ">\n<x/>\n" + hijo + " xmlns='urn:c'/>\n</r>"
            << QStringLiteral("El archivo \"hostil.xml\" declara en la línea 4 más de %1 espacios de nombres a la "
                              "vez: no es un CFD ni un CFDI y no se lee.")
                   .arg(kEspaciosMaximosXml);
        QTest::newRow("espacios-justos") << inicio + raiz + ">\n<x/>\n" + hijo + "/>\n</r>" << QString();
        // A quoted ">" or "=" belongs to its value, a comment or a CDATA
        // section holds no attribute.
        QTest::newRow("justo-el-maximo") << inicio + "<r" + atributos(kAtributosMaximosXml - 1, "a")
                                                + " v=\"=>'=\"><!-- <x a=\"1\" b=\"2\"> --><![CDATA[ c=\"3\" ]]></r>"
                                         << QString();
    }
    void atributosDeMas()
    {
        QFETCH(QByteArray, xml);
        QVERIFY(xml.size() <= kTamanoMaximoExterno);
        QTEST(rechazo([&] { LeerXmlExterno(xml, QStringLiteral("hostil.xml")); }), "mensaje");
    }

    // Every bound holds in whatever coding the file is written: the bytes of
    // a coding of two or four bytes a sign, or of EBCDIC, hold none of the
    // signs "<", "=" or quotes that the counting looks for, and one of Latin-1
    // grows when the parser reads it as UTF-8.
    void cotasEnCadaCodificacion_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("mensaje");
        const QString sinCfdi = QStringLiteral(": no es un CFD ni un CFDI y no se lee.");
        const QString malFormado = QStringLiteral("El archivo \"hostil.xml\" no es un XML bien formado: el error está "
                                                  "en la línea %1.");
        const CuerposHostiles h = CuerposHostilesDePrueba(kNodosMaximosXml);
        const QByteArray &atributos = h.atributos, &espacios = h.espacios, &nodos = h.nodos, &profundo = h.profundo,
                         &texto = h.texto, &valor = h.valor;
        for (const CodificacionPrueba &c : CodificacionesDePrueba()) {
            const auto fila = [&](const char *cota) -> QTestData & {
                return QTest::newRow(
                    qPrintable(QStringLiteral("%1-%2").arg(QLatin1String(cota), QLatin1String(c.fila))));
            };
            fila("atributos") << Declarado(c, atributos)
                              << QStringLiteral("El archivo \"hostil.xml\" trae en la línea 2 un elemento con más de "
                                                "%1 atributos")
                                         .arg(kAtributosMaximosXml)
                                     + sinCfdi;
            fila("espacios") << Declarado(c, espacios)
                             << QStringLiteral("El archivo \"hostil.xml\" declara en la línea 2 más de %1 espacios de "
                                               "nombres a la vez")
                                        .arg(kEspaciosMaximosXml)
                                    + sinCfdi;
            fila("nodos") << Declarado(c, nodos)
                          << QStringLiteral("El archivo \"hostil.xml\" trae más de 1,000,000 elementos y atributos")
                                 + sinCfdi;
            fila("profundidad") << Declarado(c, profundo) << malFormado.arg(2);
            fila("texto") << Declarado(c, texto) << malFormado.arg(2);
            fila("valor") << Declarado(c, valor) << malFormado.arg(2);
        }
    }
    void cotasEnCadaCodificacion()
    {
        QFETCH(QByteArray, xml);
        QTEST(rechazo([&] { LeerXmlExterno(xml, QStringLiteral("hostil.xml")); }), "mensaje");
    }

    // A sound document reads the same in every coding, its signs past ASCII
    // included, and one that is not in the coding it names is refused.
    void codificaciones_data()
    {
        QTest::addColumn<QByteArray>("xml");
        for (const CodificacionPrueba &c : CodificacionesDePrueba())
            QTest::newRow(c.fila) << Declarado(c, "<r a=\"Peñasco ÁÉÑ\">\n  <h b=\"año\">ü</h>\n</r>\n");
    }
    void codificaciones()
    {
        QFETCH(QByteArray, xml);
        const DocumentoXml d = LeerXmlExterno(xml, QStringLiteral("a.xml"));
        QCOMPARE(d.raiz().atributo(QStringLiteral("a")), QStringLiteral("Peñasco ÁÉÑ"));
        const NodoXml h = d.raiz().hijos().constFirst();
        QCOMPARE(h.atributo(QStringLiteral("b")), QStringLiteral("año"));
        QCOMPARE(h.linea(), 3);
    }

    void codificacionesRechazadas_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("desconocida") << QByteArray("<?xml version=\"1.0\" encoding=\"X-NINGUNA\"?><r/>")
                                     << "El archivo \"a.xml\" declara la codificación \"X-NINGUNA\", que no se conoce: "
                                        "no se lee.";
        QTest::newRow("utf-16-cortado") << Codificado("<?xml version=\"1.0\"?><r/>", "UTF-16LE").chopped(1)
                                        << "El archivo \"a.xml\" trae bytes que no son de su codificación (UTF-16LE): "
                                           "no se lee.";
        QTest::newRow("ebcdic-sin-declararla") << Codificado("<?xml version=\"1.0\"?><r/>", "IBM037")
                                               << "El archivo \"a.xml\" está escrito en EBCDIC y no declara cuál: no "
                                                  "se lee.";
    }
    void codificacionesRechazadas()
    {
        QFETCH(QByteArray, xml);
        QTEST(rechazo([&] { LeerXmlExterno(xml, QStringLiteral("a.xml")); }), "mensaje");
    }
};

VELTRANO_PRUEBA(TstLecturaExterna)
#include "tst_lecturaexterna.moc"
