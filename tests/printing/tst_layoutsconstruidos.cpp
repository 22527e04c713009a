// The fixed layouts as built, control for control: every band (height,
// options) and every control (kind, name, box, caption, field, chapter,
// format, alignment, font, colours, border, shape, picture mode) of each
// document layout and each fixed invoice and credit-note layout, written out
// in order and hashed. The hashes are the layouts as they were built before
// the builder: the rows were folded into shared routines, and the layouts
// must come out the same.
#include "printing/documentos/layoutdocumento.h"
#include "printing/documentos/marcodocumento.h"
#include "printing/facturas/formatos/disenosfijos.h"
#include "printing/facturas/formatos/formatosfijos.h"

#include "registropruebas.h"

#include <QCryptographicHash>
#include <QtTest>

namespace {

// HexArgb writes the alpha first, so an opaque grey of 128 comes out as #ff808080 and two colours
// that differ only in transparency give different text.
QString color(const QColor &c)
{
    return c.name(QColor::HexArgb);
}

// One line for the band and then one for each control, in the order the band holds them. Swapping
// two controls therefore changes the hash even when both keep their places, and so does adding,
// dropping or moving a field in this list.
QString volcarSeccion(const SeccionReporte &s)
{
    QStringList l{QStringLiteral("[%1] %2 %3 %4 %5")
                      .arg(s.nombre)
                      .arg(s.alto)
                      .arg(s.mantenerJunta)
                      .arg(int(s.salto))
                      .arg(s.visible)};
    for (const ControlReporte &c : s.controles) {
        // Enumerations are written as their integer values, so reordering an enumeration's members
        // changes the hashes with no layout touched. Of the picture only its absence is written,
        // not its pixels.
        l << QStringList{QString::number(int(c.tipo)),
                         c.nombre,
                         QString::number(c.izquierda),
                         QString::number(c.arriba),
                         QString::number(c.ancho),
                         QString::number(c.alto),
                         c.texto,
                         c.capitulo,
                         c.campo,
                         c.formato,
                         QString::number(int(c.alineacion)),
                         QString::number(int(c.alineacionVertical)),
                         c.fuente,
                         QString::number(c.puntos),
                         QString::number(c.negrita),
                         QString::number(c.cursiva),
                         QString::number(c.crecer),
                         QString::number(c.visible),
                         QString::number(int(c.funcion)),
                         color(c.color),
                         color(c.colorFondo),
                         QString::number(c.fondoOpaco),
                         QString::number(c.borde),
                         color(c.colorBorde),
                         QString::number(int(c.inclinacion)),
                         QString::number(int(c.forma)),
                         QString::number(c.imagen.isNull()),
                         QString::number(int(c.alineacionImagen)),
                         QString::number(int(c.modoImagen))}
                 .join(QLatin1Char('|'));
    }
    return l.join(QLatin1Char('\n'));
}

// The page line comes first, then the groups, then the bands in the order secciones() gives them;
// volcarSeccion adds the controls of each band.
QString volcar(const DisenoReporte &d)
{
    QStringList l{QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                      .arg(d.nombre)
                      .arg(int(d.orientacion))
                      .arg(d.ancho)
                      .arg(d.margenIzquierdo)
                      .arg(d.margenDerecho)
                      .arg(d.margenSuperior)
                      .arg(d.margenInferior)
                      .arg(d.fuente)
                      .arg(d.puntos)};
    // The two strings go in through a single arg call, which fills %1 and %2 in one pass, and the
    // sort setting then takes %3.
    for (const GrupoReporte &g : d.grupos)
        l << QStringLiteral("grupo %1 %2 %3").arg(g.capitulo, g.campo).arg(g.ordenar);
    for (const SeccionReporte *s : d.secciones())
        l << volcarSeccion(*s);
    return l.join(QLatin1Char('\n'));
}

// The text is hashed as UTF-8, so accented band and control names give the same bytes on every
// platform. The 20 bytes of SHA-1 become 40 lowercase hexadecimal digits, the form the tables
// hold. A mismatch tells only that something differs; comparing the text of volcar tells which
// line.
QByteArray huella(const DisenoReporte &d)
{
    return QCryptographicHash::hash(volcar(d).toUtf8(), QCryptographicHash::Sha1).toHex();
}

// Looks the name up in the three families, with an exact, case-sensitive comparison. A name found
// in none gives null, which documentos() turns into a failed row.
const LayoutDocumento *layoutDocumento(const QString &nombre)
{
    // The loop goes over the addresses of the families' own lists, not copies, so the pointer
    // returned refers to an element that outlives this call.
    for (const QList<LayoutDocumento> *familia : {&LayoutsVentas(), &LayoutsCompras(), &LayoutsInventario()}) {
        for (const LayoutDocumento &l : *familia) {
            if (l.nombre == nombre)
                return &l;
        }
    }
    return nullptr;
}

} // namespace

// The slots ending in _data fill the table for the slot of the same name, which QtTest then runs
// once per row. Document layouts are found through their families and the fixed formats are built
// straight from their names; both go through huella.
class TstLayoutsConstruidos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void documentos_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QByteArray>("esperada");
        // The hash belongs to the exact text volcar writes, so a deliberate change to a layout
        // needs its row renewed, and a change to volcar needs them all renewed.
        const QList<std::pair<const char *, const char *>> filas{
            {"PrnVerCotizaciones1", "bc612638109316625b262c2b9c89f6ae21793285"},
            {"PrnVerCotizaciones2", "4375f1132b529c72bbcca67b0c206f8d95ae1199"},
            {"PrnVerPedidos1", "22b1980518a9f8acb22103d3c3d69714dc9065b4"},
            {"PrnVerRemisiones1", "599b1dff85b49d1a00561c4de567fbbd3255b386"},
            {"PrnVerOrdenCompra1", "9acb33124b246424345b6f6eb10b12663f72a9a4"},
            {"PrnVerCompras1", "f76769763523a58e532de00b66a8d1a548789deb"},
            {"PrnVerNotasProveedor1", "e529289a8a480be9bdf30befc8e1f22ee0d966d2"},
            {"PrnVerContraRecibos1", "846c0ef5b714476d2cef5cec1771a4a772a78109"},
            {"PrnVerProduccion1", "d618fde2d9a5cd78b16f827ec94bc27c881297fa"},
            {"PrnVerTraspasos1", "f0991b38c1eb2ca5ccd3eaba09e31e8cc014a474"},
            {"PrnVerAjustes1", "7188a26a110528e420dfa8c56728cb62491ed179"},
        };
        // The name serves twice, as the row's label in the test output and as the value the test
        // fetches. The hash stays a QByteArray, the type huella returns.
        for (const auto &[nombre, esperada] : filas)
            QTest::newRow(nombre) << QString::fromUtf8(nombre) << QByteArray(esperada);
    }
    void documentos()
    {
        QFETCH(QString, nombre);
        QFETCH(QByteArray, esperada);
        const LayoutDocumento *l = layoutDocumento(nombre);
        // QVERIFY leaves the slot when the pointer is null, so the next line never dereferences
        // it.
        QVERIFY(l);
        QCOMPARE(huella(DisenoLayoutDocumento(*l)), esperada);
    }

    // Every layout of the three families is in the table above.
    void documentosTodos()
    {
        int n = 0;
        for (const QList<LayoutDocumento> *familia : {&LayoutsVentas(), &LayoutsCompras(), &LayoutsInventario()})
            n += int(familia->size());
        // The table has 11 rows with distinct names, and documentos() finds each one, so a total
        // of 11 means no layout is left out. A new layout needs a row there and a new number here.
        QCOMPARE(n, 11);
    }

    void fijos_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QByteArray>("esperada");
        const QList<std::pair<const char *, const char *>> filas{
            {"PrnVerFacturaCFDiNormal", "4e81daeaaf6b2e9d34e4ec5854e0ac4bff6412d6"},
            {"PrnVerFacturaCFDiNormalTallas", "72d8822063bc2a2068c75e83ee80ca265909eca2"},
            {"PrnVerFacturaCFDiAgrupar", "f454bb57dc1c50b2ff8334e548fbd60b79d24c23"},
            {"PrnVerFacturaCFDNormal", "9f7ef9737cfcda31a497d5856edf64f2d9089c08"},
            {"PrnVerFacturaCFDAgrupar", "6f1f93dd40acbd1e1fa1154fdd78a481b92117b5"},
            {"PrnVerFacturaCBBNormal", "5516dd285c4b935b90f3e6ed21893ea478fa4f5b"},
            {"PrnVerFacturaCBBAgrupar", "4be898031bfd4593940243ac353747507cf67bcd"},
            {"PrnVerFacturaCBBHoja", "3a1b4776953fe918a8e2923ff50ae5390222df60"},
            {"PrnVerFacturaNOTANormal", "6919b23e4df7a598571fab3a4a258b6f219412b4"},
            {"PrnVerFacturaNOTAAgrupar", "fa3ee651998b933b99dff37fb8f59a8e8e1900e2"},
            {"PrnVerFacturaNOTAHoja", "2f1971d5cea0e19a28a1558eff7a5700f7bf2eb2"},
            {"PrnVerNotaCFDiNormal", "b87f7649846e186bf33d51e9cc4ef274b3c6109e"},
            {"PrnVerNotaCFDNormal", "ab31116d007a88c2a334ddecf2c060b3dcd0146c"},
            {"PrnVerNotaCBBNormal", "e7a42bf843533592a774ce3348c72f7a65d9bd89"},
            {"PrnVerNotaNOTANormal", "46639c162cde2db03dd9787dd7de074cf84deb97"},
        };
        // The table must have as many rows as there are fixed formats. On a mismatch QCOMPARE
        // returns before any row is added, so a format added without its hash cannot go unnoticed.
        QCOMPARE(qsizetype(filas.size()), NombresFormatosFijos().size());
        for (const auto &[nombre, esperada] : filas)
            QTest::newRow(nombre) << QString::fromUtf8(nombre) << QByteArray(esperada);
    }
    void fijos()
    {
        QFETCH(QString, nombre);
        QFETCH(QByteArray, esperada);
        // The format is built from its name alone, with no lookup in between, so there is no
        // pointer to check first.
        QCOMPARE(huella(DisenoFormatoFijo(nombre)), esperada);
    }
};

VELTRANO_PRUEBA(TstLayoutsConstruidos)
#include "tst_layoutsconstruidos.moc"
