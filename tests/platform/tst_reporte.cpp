// The banded report engine: where each band, row and text lands on which
// page, the page codes, the group functions over parent and child rows,
// keep-together and growing fields, its two handled conditions, the PDF file
// and the preview window driven by its keys.
#include "platform/error.h"
#include "platform/report/disenoreporte.h"
#include "platform/report/erroresreporte.h"
#include "platform/report/filasreporte.h"
#include "platform/report/paginacionreporte.h"
#include "platform/report/pintorreporte.h"
#include "platform/report/vistapreviareporte.h"
#include "platform/ui/interfazguion.h"

#include "registropruebas.h"

#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QDateTime kMomento(QDate(2026, 12, 17), QTime(15, 4, 9));

ControlReporte etiquetaPrueba(const QString &nombre, const QString &texto, int arriba = 0, int ancho = 3000)
{
    ControlReporte c;
    c.nombre = nombre;
    c.texto = texto;
    c.arriba = arriba;
    c.ancho = ancho;
    c.alto = 240;
    return c;
}

ControlReporte campoPrueba(const QString &campo, int izquierda = 0, int arriba = 0, int ancho = 2000)
{
    ControlReporte c;
    c.tipo = TipoControlReporte::Campo;
    c.nombre = campo;
    c.campo = campo;
    c.izquierda = izquierda;
    c.arriba = arriba;
    c.ancho = ancho;
    c.alto = 240;
    return c;
}

ControlReporte funcionPrueba(const QString &nombre, const QString &campo, FuncionReporte f, int izquierda)
{
    ControlReporte c = campoPrueba(campo, izquierda);
    c.tipo = TipoControlReporte::Funcion;
    c.nombre = nombre;
    c.funcion = f;
    return c;
}

// Portrait, half-inch margins, a company header, a page header, detail rows
// of 300 twips and a page footer with the page codes.
DisenoReporte disenoPrueba()
{
    DisenoReporte d;
    d.ancho = 10000;
    d.encabezadoReporte.alto = 400;
    d.encabezadoReporte.controles = {etiquetaPrueba(QStringLiteral("EMPRESA"), QStringLiteral("EMPRESA"))};
    d.encabezadoPagina.alto = 300;
    d.encabezadoPagina.controles = {etiquetaPrueba(QStringLiteral("Titulo1"), QStringLiteral("TITULO"))};
    d.detalle.alto = 300;
    d.detalle.controles = {campoPrueba(QStringLiteral("Nombre"))};
    d.piePagina.alto = 300;
    d.piePagina.controles = {etiquetaPrueba(QStringLiteral("pagina"), QStringLiteral("Pagina %p / %P"))};
    return d;
}

FilasReporte nombres(int cuantos)
{
    FilasReporte f({QStringLiteral("nombre")});
    for (int i = 1; i <= cuantos; ++i)
        f.agregar({QStringLiteral("FILA %1").arg(i)});
    return f;
}

QList<const ElementoPagina *> deBanda(const PaginaReporte &p, BandaReporte banda)
{
    QList<const ElementoPagina *> r;
    for (const ElementoPagina &e : p.elementos) {
        if (e.banda == banda)
            r << &e;
    }
    return r;
}

int contarPaginasPdf(const QByteArray &pdf)
{
    static const QRegularExpression pagina(QStringLiteral("/Type\\s*/Page\\b(?!s)"));
    return int(QString::fromLatin1(pdf).count(pagina));
}

} // namespace

class TstReporte : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void paginasDeUnaListaLarga()
    {
        // Usable height: 15840 - 720 - 720 - footer 300 = 14100; page 1 takes
        // 400 + 300 of headers, the next ones 300: (14100-700)/300 = 44 rows
        // on page 1, (14100-300)/300 = 46 on the next.
        const DocumentoReporte doc = PaginarReporte(disenoPrueba(), nombres(100), kMomento);
        QCOMPARE(doc.paginas.size(), 3);
        QStringList filas;
        for (int p = 0; p < doc.paginas.size(); ++p) {
            const PaginaReporte &pagina = doc.paginas.at(p);
            QCOMPARE(deBanda(pagina, BandaReporte::EncabezadoReporte).size(), p == 0 ? 1 : 0);
            QCOMPARE(deBanda(pagina, BandaReporte::EncabezadoPagina).size(), 1);
            const ElementoPagina *pie = pagina.buscar(QStringLiteral("Pagina %1 / 3").arg(p + 1));
            QVERIFY(pie);
            // The page footer sits at the bottom of the page.
            QCOMPARE(pie->rect.top(), 15840 - 720 - 300);
            for (const ElementoPagina *e : deBanda(pagina, BandaReporte::Detalle)) {
                QVERIFY(e->rect.bottom() < pie->rect.top());
                filas << e->texto;
            }
        }
        QCOMPARE(deBanda(doc.paginas.at(0), BandaReporte::Detalle).size(), 44);
        QCOMPARE(deBanda(doc.paginas.at(1), BandaReporte::Detalle).size(), 46);
        QCOMPARE(filas.size(), 100);
        QCOMPARE(filas.first(), QStringLiteral("FILA 1"));
        QCOMPARE(filas.last(), QStringLiteral("FILA 100"));
        QCOMPARE(filas.removeDuplicates(), 0);
        // The first row comes under the headers, at the left margin.
        const ElementoPagina *primera = doc.paginas.at(0).buscar(QStringLiteral("FILA 1"));
        QCOMPARE(primera->rect.topLeft(), QPoint(720, 720 + 400 + 300));
        QCOMPARE(doc.paginas.at(1).buscar(QStringLiteral("FILA 45"))->rect.top(), 720 + 300);
    }

    void codigosDePagina_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("pagina y paginas") << "Pagina %p / %P"
                                          << "Pagina 2 / 7";
        QTest::newRow("fecha y hora") << "%d %T"
                                      << "17/12/2026 03:04:09 p. m.";
        QTest::newRow("por ciento suelto") << "100% de %x"
                                           << "100% de %x";
        QTest::newRow("al final") << "fin %"
                                  << "fin %";
    }
    void codigosDePagina()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(ResolverCodigosPagina(texto, 2, 7, kMomento), esperado);
    }

    void horaDeLaManana()
    {
        QCOMPARE(ResolverCodigosPagina(QStringLiteral("%T"), 1, 1, QDateTime(QDate(2026, 1, 2), QTime(0, 5, 1))),
                 QStringLiteral("12:05:01 a. m."));
    }

    void losCodigosNoTocanLosDatos()
    {
        FilasReporte f({QStringLiteral("nombre")});
        f.agregar({QStringLiteral("AL 100%p")});
        const DocumentoReporte doc = PaginarReporte(disenoPrueba(), f, kMomento);
        QVERIFY(doc.paginas.at(0).buscar(QStringLiteral("AL 100%p")));
    }

    void condicionesManejadas_data()
    {
        QTest::addColumn<int>("filas");
        QTest::addColumn<int>("ancho");
        QTest::addColumn<OrientacionReporte>("orientacion");
        QTest::addColumn<int>("numero");
        QTest::newRow("sin filas") << 0 << 10000 << OrientacionReporte::Vertical << kReporteSinFilas;
        QTest::newRow("mas ancho que el papel")
            << 3 << 10801 << OrientacionReporte::Vertical << kReporteMasAnchoQuePapel;
        QTest::newRow("sin filas y mas ancho") << 0 << 20000 << OrientacionReporte::Vertical << kReporteSinFilas;
        QTest::newRow("cabe acostado") << 3 << 14400 << OrientacionReporte::Horizontal << 0;
        QTest::newRow("no cabe acostado") << 3 << 14401 << OrientacionReporte::Horizontal << kReporteMasAnchoQuePapel;
    }
    void condicionesManejadas()
    {
        QFETCH(int, filas);
        QFETCH(int, ancho);
        QFETCH(OrientacionReporte, orientacion);
        QFETCH(int, numero);
        DisenoReporte d = disenoPrueba();
        d.ancho = ancho;
        d.orientacion = orientacion;
        try {
            const DocumentoReporte doc = PaginarReporte(d, nombres(filas), kMomento);
            QCOMPARE(numero, 0);
            QCOMPARE(doc.paginas.size(), 1);
        } catch (const ErrorVeltrano &error) {
            QCOMPARE(error.numero(), numero);
        }
    }

    void funcionesDeGrupoSobreHijos()
    {
        // Parents: customers; children ("registro"): their invoices.
        FilasReporte padres({QStringLiteral("cliente"), QStringLiteral("NOMBRE")});
        padres.agregar({1, QStringLiteral("ACME")});
        padres.agregar({2, QStringLiteral("BETA")});
        std::vector<FilasReporte> hijos(2, FilasReporte({QStringLiteral("Importe"), QStringLiteral("cliente")}));
        hijos[0].agregar({100.0, 1});
        hijos[0].agregar({50.5, 1});
        hijos[0].agregar({QVariant(), 1}); // a null adds nothing and is not averaged
        hijos[1].agregar({10.0, 2});
        padres.fijarHijos(std::move(hijos));

        DisenoReporte d = disenoPrueba();
        d.encabezadoGrupo = SeccionReporte{300, false, false, {campoPrueba(QStringLiteral("nombre"))}};
        d.detalle.controles = {campoPrueba(QStringLiteral("IMPORTE"), 3000)};
        d.pieGrupo = SeccionReporte{
            300,
            false,
            false,
            {funcionPrueba(QStringLiteral("suma"), QStringLiteral("importe"), FuncionReporte::Suma, 3000),
             funcionPrueba(QStringLiteral("promedio"), QStringLiteral("importe"), FuncionReporte::Promedio, 6000)}};
        d.pieReporte = SeccionReporte{
            300,
            true,
            false,
            {funcionPrueba(QStringLiteral("total"), QStringLiteral("importe"), FuncionReporte::Suma, 3000)}};
        const DocumentoReporte doc = PaginarReporte(d, padres, kMomento);
        QCOMPARE(doc.paginas.size(), 1);
        QStringList cuerpo;
        for (const ElementoPagina &e : doc.paginas.at(0).elementos) {
            if (e.banda != BandaReporte::EncabezadoReporte && e.banda != BandaReporte::EncabezadoPagina
                && e.banda != BandaReporte::PiePagina)
                cuerpo << e.texto;
        }
        QCOMPARE(cuerpo, (QStringList{QStringLiteral("ACME"), QStringLiteral("100"), QStringLiteral("50.5"), QString(),
                                      QStringLiteral("150.5"), QStringLiteral("75.25"), QStringLiteral("BETA"),
                                      QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("10"),
                                      QStringLiteral("160.5")}));
    }

    void gruposPorCampoDeUnConjuntoPlano()
    {
        FilasReporte f({QStringLiteral("marca"), QStringLiteral("precio")});
        f.agregar({QStringLiteral("A"), 1.0});
        f.agregar({QStringLiteral("A"), 2.0});
        f.agregar({QStringLiteral("B"), 4.0});
        DisenoReporte d = disenoPrueba();
        d.campoGrupo = QStringLiteral("MARCA");
        d.encabezadoGrupo = SeccionReporte{300, false, true, {campoPrueba(QStringLiteral("marca"))}};
        d.detalle.controles = {campoPrueba(QStringLiteral("precio"), 3000)};
        d.pieGrupo = SeccionReporte{
            300,
            false,
            false,
            {funcionPrueba(QStringLiteral("suma"), QStringLiteral("precio"), FuncionReporte::Suma, 3000)}};
        const DocumentoReporte doc = PaginarReporte(d, f, kMomento);
        // A page break before every group header but the first on its page.
        QCOMPARE(doc.paginas.size(), 2);
        QCOMPARE(deBanda(doc.paginas.at(0), BandaReporte::PieGrupo).first()->texto, QStringLiteral("3"));
        QCOMPARE(deBanda(doc.paginas.at(1), BandaReporte::EncabezadoGrupo).first()->texto, QStringLiteral("B"));
        QCOMPARE(deBanda(doc.paginas.at(1), BandaReporte::PieGrupo).first()->texto, QStringLiteral("4"));
    }

    void pieDeReporteJuntoOPartido_data()
    {
        QTest::addColumn<bool>("junta");
        QTest::addColumn<int>("paginaDelTotal");
        QTest::newRow("junta: pasa entero a la siguiente") << true << 2;
        QTest::newRow("sin juntar: se parte") << false << 1;
    }
    void pieDeReporteJuntoOPartido()
    {
        QFETCH(bool, junta);
        QFETCH(int, paginaDelTotal);
        // 44 rows fill page 1 to 14100 - 700 - 44*300 = 200 twips short of
        // the footer; the report footer's first line fits there, its second
        // line does not.
        DisenoReporte d = disenoPrueba();
        d.pieReporte.alto = 600;
        d.pieReporte.mantenerJunta = junta;
        d.pieReporte.controles = {etiquetaPrueba(QStringLiteral("totales"), QStringLiteral("TOTALES :"), 0),
                                  etiquetaPrueba(QStringLiteral("gran"), QStringLiteral("GRAN TOTAL"), 300)};
        d.pieReporte.controles[0].alto = 200;
        const DocumentoReporte doc = PaginarReporte(d, nombres(44), kMomento);
        QCOMPARE(doc.paginas.size(), 2);
        QVERIFY(doc.paginas.at(paginaDelTotal - 1).buscar(QStringLiteral("TOTALES :")));
        const ElementoPagina *gran = doc.paginas.at(1).buscar(QStringLiteral("GRAN TOTAL"));
        QVERIFY(gran);
        // On the second page it comes right under the page header.
        QCOMPARE(gran->rect.top(), junta ? 720 + 300 + 300 : 720 + 300);
        QCOMPARE(doc.paginas.at(1).buscar(QStringLiteral("Pagina 2 / 2")) != nullptr, true);
    }

    void campoQueCrece()
    {
        FilasReporte f({QStringLiteral("nombre"), QStringLiteral("clave")});
        f.agregar({QStringLiteral("UNA DESCRIPCION MUY LARGA QUE NO CABE EN UNA SOLA LINEA DEL CAMPO ANGOSTO"),
                   QStringLiteral("C1")});
        f.agregar({QStringLiteral("CORTA"), QStringLiteral("C2")});
        DisenoReporte d = disenoPrueba();
        ControlReporte nombre = campoPrueba(QStringLiteral("nombre"), 0, 0, 1500);
        nombre.crecer = true;
        d.detalle.controles = {nombre, campoPrueba(QStringLiteral("clave"), 0, 240, 1500)};
        const DocumentoReporte doc = PaginarReporte(d, f, kMomento);
        const PaginaReporte &p = doc.paginas.at(0);
        const ElementoPagina *largo = p.elementos.at(2).texto.startsWith(QStringLiteral("UNA")) ? &p.elementos.at(2)
                                                                                                : nullptr;
        QVERIFY(largo);
        QVERIFY(largo->ajustar);
        QVERIFY2(largo->rect.height() >= 3 * 240 - 60, qPrintable(QString::number(largo->rect.height())));
        const ElementoPagina *c1 = p.buscar(QStringLiteral("C1"));
        const ElementoPagina *corta = p.buscar(QStringLiteral("CORTA"));
        // The key under the long name moves down with it; the next row starts
        // below both.
        QVERIFY(c1->rect.top() > largo->rect.bottom());
        QVERIFY(corta->rect.top() > c1->rect.bottom());
        QCOMPARE(p.buscar(QStringLiteral("C2"))->rect.top() - corta->rect.top(), 240);
    }

    void pdfEnteroOParaNada()
    {
        QTemporaryDir dir;
        const DocumentoReporte doc = PaginarReporte(disenoPrueba(), nombres(100), kMomento);
        const QString ruta = dir.filePath(QStringLiteral("lista.pdf"));
        GuardarReportePdf(doc, ruta, QStringLiteral("LISTA"));
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        QVERIFY(pdf.startsWith("%PDF-"));
        QVERIFY(pdf.trimmed().endsWith("%%EOF"));
        QCOMPARE(contarPaginasPdf(pdf), 3);

        const QString imposible = dir.filePath(QStringLiteral("no/existe/lista.pdf"));
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, GuardarReportePdf(doc, imposible));
        QVERIFY(!QFile::exists(imposible));
    }

    void pdfEnLaOrientacionDelReporte_data()
    {
        QTest::addColumn<OrientacionReporte>("orientacion");
        QTest::addColumn<QString>("caja");
        // Letter paper in points: 612 by 792.
        QTest::newRow("vertical") << OrientacionReporte::Vertical << "/MediaBox \\[0 0 612(\\.0*)? 792(\\.0*)?\\]";
        QTest::newRow("horizontal") << OrientacionReporte::Horizontal << "/MediaBox \\[0 0 792(\\.0*)? 612(\\.0*)?\\]";
    }
    void pdfEnLaOrientacionDelReporte()
    {
        QFETCH(OrientacionReporte, orientacion);
        QFETCH(QString, caja);
        QTemporaryDir dir;
        DisenoReporte d = disenoPrueba();
        d.orientacion = orientacion;
        const QString ruta = dir.filePath(QStringLiteral("r.pdf"));
        GuardarReportePdf(PaginarReporte(d, nombres(3), kMomento), ruta);
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        const qsizetype en = pdf.indexOf("/MediaBox");
        QVERIFY2(QString::fromLatin1(pdf).contains(QRegularExpression(caja)), pdf.mid(en, 60).constData());
    }

    void impresionDeUnIntervalo()
    {
        // A printer that writes a file stands in for a real one: the same
        // road, the pages chosen in the printer dialog only.
        QTemporaryDir dir;
        const DocumentoReporte doc = PaginarReporte(disenoPrueba(), nombres(100), kMomento);
        QPrinter impresora(QPrinter::HighResolution);
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(dir.filePath(QStringLiteral("impreso.pdf")));
        impresora.setPrintRange(QPrinter::PageRange);
        impresora.setFromTo(2, 3);
        ImprimirReporte(doc, impresora);
        QFile f(dir.filePath(QStringLiteral("impreso.pdf")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(contarPaginasPdf(f.readAll()), 2);
    }

    void vistaPreviaConTeclas()
    {
        InterfazGuion &ui = InterfazGuion::instalar();
        QTemporaryDir dir;
        auto *vista = new VistaPreviaReporte(PaginarReporte(disenoPrueba(), nombres(100), kMomento), QString(),
                                             QStringLiteral("LISTA"));
        vista->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<VistaPreviaReporte> viva(vista);
        vista->show();
        QVERIFY(QTest::qWaitForWindowExposed(vista));
        vista->activateWindow();
        vista->setFocus();
        QTRY_COMPARE(vista->vista()->pageCount(), 3);
        QCOMPARE(vista->paginaActual(), 1);
        QTest::keyClick(vista->vista(), Qt::Key_PageDown);
        QCOMPARE(vista->paginaActual(), 2);
        QTest::keyClick(vista->vista(), Qt::Key_End);
        QCOMPARE(vista->paginaActual(), 3);
        QTest::keyClick(vista->vista(), Qt::Key_PageDown);
        QCOMPARE(vista->paginaActual(), 3);
        QTest::keyClick(vista->vista(), Qt::Key_Home);
        QCOMPARE(vista->paginaActual(), 1);
        const qreal antes = vista->vista()->zoomFactor();
        QTest::keyClick(vista->vista(), Qt::Key_Plus);
        QVERIFY(vista->vista()->zoomFactor() > antes);

        // Ctrl+S: the save dialog, then the file (".pdf" added).
        ui.elegirRuta(dir.filePath(QStringLiteral("copia")));
        QTest::keyClick(vista->vista(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(ui.mostrados().size(), 1);
        QCOMPARE(ui.ultimo().clase, InterfazGuion::Clase::GuardarArchivo);
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("copia.pdf"))));
        // Ctrl+P with the printer dialog cancelled prints nothing.
        ui.aceptarImpresora(false);
        QTest::keyClick(vista->vista(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(ui.ultimo().clase, InterfazGuion::Clase::Impresora);
        QCOMPARE(ui.faltantes(), 0);

        QTest::keyClick(vista->vista(), Qt::Key_Escape);
        QTRY_VERIFY(!viva);
        instalarUi(nullptr);
    }
};

VELTRANO_PRUEBA(TstReporte)
#include "tst_reporte.moc"
