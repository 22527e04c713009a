// The purchase labels: the Code 39 symbols as a scanner reads them off the
// printed page, the labels a grid of quantities prints (one job each, in row
// order), the refusals that print nothing, the cell editing rules, and the
// window opened from the purchase edit window on its current line.
#include "compraprueba.h"
#include "sesionprueba.h"

#include "alabrirse.h"
#include "capturas.h"
#include "registropruebas.h"

#include "common/sesion/entorno.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/printers/impresoras.h"
#include "purchasing/compras/frmcompra.h"
#include "purchasing/compras/guardadocompra.h"
#include "purchasing/etiquetas/codigo39.h"
#include "purchasing/etiquetas/etiquetas.h"
#include "purchasing/etiquetas/frmcomprase.h"
#include "purchasing/instalarcompras.h"

#include <QApplication>
#include <QBuffer>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Returns only what the program writes to standard output and waits at most 60 seconds. A program
// that cannot start gives an empty string, so a missing tool shows up as a failed comparison in
// the calling test.
QString salidaDe(const QString &programa, const QStringList &argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// What a scanner reads off the page: the symbols zbarimg finds on the PDF's
// first page rendered at 300 dpi, sorted.
QStringList simbolosLeidos(const QString &pdf)
{
    // pdftoppm adds ".png" to the output root it is given. The PDF's own path serves as that root,
    // so "x.pdf" becomes "x.pdf.png".
    const QString png = pdf + QStringLiteral(".png");
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                                   QStringLiteral("-singlefile"), pdf, pdf});
    QStringList leidos = salidaDe(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), png})
                             .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The order in which the symbols are found on the page is not relied on. Expected lists must
    // be sorted the same way, digits ahead of letters: "3.00", then "P2".
    leidos.sort();
    return leidos;
}

// Draws a picture in memory and returns it as PNG bytes, ready for the company's logo column, so
// the tests need no image file.
QByteArray logoPrueba()
{
    QImage imagen(120, 56, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter p(&imagen);
    p.fillRect(10, 10, 100, 36, Qt::darkBlue);
    // The painter has to finish before the image is saved.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagen.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// Prints through fake printers that leave PDF files in a temporary folder, then examines those
// files with external tools: pdftotext for the text, pdfimages for the pictures, and pdftoppm with
// zbarimg for the bar codes. Session, folder and printers are rebuilt for each data row, so the
// number of PDFs found is the number of jobs that row printed.
class TstEtiquetasCompra : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    std::unique_ptr<QTemporaryDir> m_dir;
    // Shared with `fuentesExternas`, through which the printing code reaches it.
    std::shared_ptr<ImpresorasFalsas> m_impresoras;
    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    QString trabajos() const { return m_dir->filePath(QStringLiteral("trabajos")); }
    // Full paths of the printed jobs, sorted by file name. The tests rely on that order matching
    // the order of printing when they pair the first PDF with the first quantity.
    QStringList pdfs() const
    {
        QStringList r = QDir(trabajos()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
        for (QString &p : r)
            p = QDir(trabajos()).filePath(p);
        return r;
    }
    // The "-" argument sends the text to standard output. pdftotext ends each page with a form
    // feed, which the tests count as pages.
    static QString textoPdf(const QString &pdf)
    {
        return salidaDe(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    }
    // One picture gives three lines, and 3 - 2 = 1. Empty output gives -2, which matches no
    // expected count, so a tool that did not run is not taken for a label without a logo.
    static int imagenesPdf(const QString &pdf)
    {
        // pdfimages -list: two heading lines, then one line per picture.
        return int(salidaDe(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                       .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                       .size())
               - 2;
    }

    std::unique_ptr<FrmComprasE> ventana(const QString &codigo = QStringLiteral("TELA-01"),
                                         const QString &producto = QStringLiteral("TELA DE ALGODON"))
    {
        // The date is fixed so that the printed text, "17 dic 2026", does not depend on the day of
        // the run.
        return std::make_unique<FrmComprasE>(codigo, producto, QDate(2026, 12, 17));
    }

private Q_SLOTS:
    void init()
    {
        // The session comes first because the lines below change the environment it sets up. The
        // jobs folder has to exist before the printers are told to write into it.
        m_sesion = std::make_unique<SesionPrueba>();
        m_dir = std::make_unique<QTemporaryDir>();
        QDir().mkpath(trabajos());
        m_impresoras = std::make_shared<ImpresorasFalsas>(QList<ImpresoraFalsa>{{"ETIQUETAS", {}, {}, {}}});
        m_impresoras->fijarCarpetaPdf(trabajos());
        // From here on the printing code finds only this fake printer and not those of the
        // machine.
        fuentesExternas().impresoras = m_impresoras;
        Entorno &e = entorno();
        e.carpetas.Tmp = m_dir->filePath(QStringLiteral("tmp"));
        QDir().mkpath(e.carpetas.Tmp);
    }
    void cleanup()
    {
        // The global reference is dropped before the session and the folder the printers write to
        // are destroyed.
        fuentesExternas().impresoras = nullptr;
        m_sesion.reset();
        m_dir.reset();
    }

    // The symbology's table read back by a scanner: every character Code 39
    // carries, in a code and in the quantity printed under it.
    void codigoDeBarras_data()
    {
        // Each row gives a code, a cell as typed and the quantity expected on the label. Digits,
        // 26 letters and the seven signs - . space $ / + % make up the 43 characters. The cells
        // also cover a negative number, a comma as thousands separator and padding to two
        // decimals: "12.5" gives "12.50".
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("celda");
        QTest::addColumn<QString>("cantidad");
        QTest::newRow("digitos") << "0123456789"
                                 << "7"
                                 << "7.00";
        QTest::newRow("letras") << "ABCDEFGHIJKLM"
                                << "12.5"
                                << "12.50";
        QTest::newRow("letras-2") << "NOPQRSTUVWXYZ"
                                  << "12345.67"
                                  << "12345.67";
        QTest::newRow("signos") << "A-1.2 $/+%"
                                << "-3"
                                << "-3.00";
        QTest::newRow("miles") << "TELA-01"
                               << "1,250"
                               << "1250.00";
    }
    void codigoDeBarras()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, celda);
        QFETCH(QString, cantidad);
        // Checks the conversion by itself first, so a wrong quantity is told apart from a symbol
        // that cannot be read.
        QCOMPARE(CantidadEtiqueta(celda), cantidad);
        // Calls the printing routine directly, without the window and with the last field empty.
        // One quantity in the list means one job.
        ImprimirEtiquetas(DatosEtiqueta{codigo, QStringLiteral("TELA"), QDate(2026, 12, 17), {}}, {cantidad});
        const QStringList hechos = pdfs();
        QCOMPARE(hechos.size(), 1);
        // Both symbols are on the same page. This list is sorted like the scanner's, since a
        // quantity can fall before or after its code.
        QStringList esperados{codigo, cantidad};
        esperados.sort();
        QCOMPARE(simbolosLeidos(hechos.first()), esperados);
        // The symbol's own text under its bars.
        const QString texto = textoPdf(hechos.first());
        QVERIFY2(texto.contains(codigo) && texto.contains(cantidad), qPrintable(texto));
    }

    // Rows 3 and 7 filled: two jobs, row 3's first, each a one-page label
    // with the description cut into two lines of 25 and at 50 characters,
    // the quantity and the date; the logo only when the company has one.
    void etiquetas_data()
    {
        QTest::addColumn<bool>("conLogo");
        QTest::newRow("con logotipo") << true;
        QTest::newRow("sin logotipo") << false;
    }
    void etiquetas()
    {
        QFETCH(bool, conLogo);
        // Without a logo the column gets a null of binary type, so the company row exists in both
        // cases and only the picture differs.
        InsertarFilaValida(
            bd(), QStringLiteral("empresa"),
            {{"numero", 1},
             {"logotipo", conLogo ? QVariant(logoPrueba()) : QVariant(QMetaType(QMetaType::QByteArray))}});
        // The pieces are 25, 25 and 9 characters long, 59 in all. The joins fall inside "150" and
        // "MARINO", so a cut made at word ends would not pass; the last nine characters lie beyond
        // 50 and must not be printed.
        const QString descripcion = QStringLiteral("TELA DE ALGODON PEINADO 1")
                                    + QStringLiteral("50 METROS COLOR AZUL MARI") + QStringLiteral("NO OSCURO");
        auto v = ventana(QStringLiteral("TELA-01"), descripcion);
        v->Fg1->fijarTexto(3, 1, QStringLiteral("7"));
        v->Fg1->fijarTexto(7, 1, QStringLiteral("12.5"));
        // Empty rows between the filled ones are skipped, and the order of the rows is kept.
        QCOMPARE(v->Cantidades(), (QStringList{"7.00", "12.50"}));
        v->Imprimir();
        QCOMPARE(ui().mostrados().size(), 0);
        QCOMPARE(v->result(), int(QDialog::Accepted));
        const QStringList hechos = pdfs();
        QCOMPARE(hechos.size(), 2);
        const QStringList cantidades{"7.00", "12.50"};
        for (int i = 0; i < 2; ++i) {
            const QString texto = textoPdf(hechos.at(i));
            QCOMPARE(texto.count(QLatin1Char('\f')), 1); // one page
            QVERIFY2(texto.contains(QStringLiteral("TELA DE ALGODON PEINADO 1")), qPrintable(texto));
            QVERIFY2(texto.contains(QStringLiteral("50 METROS COLOR AZUL MARI")), qPrintable(texto));
            QVERIFY2(!texto.contains(QStringLiteral("NO OSCURO")), qPrintable(texto));
            QVERIFY2(texto.contains(cantidades.at(i)), qPrintable(texto));
            QVERIFY2(texto.contains(QStringLiteral("17 dic 2026")), qPrintable(texto));
            QCOMPARE(imagenesPdf(hechos.at(i)), conLogo ? 1 : 0);
        }
        // Extra output for looking at, written only when pictures were requested; the test's
        // result does not depend on it.
        if (ImagenesPedidas()) {
            QProcess::execute(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                               QStringLiteral("-singlefile"), hechos.first(),
                               QDir(CarpetaCapturas())
                                   .filePath(conLogo ? QStringLiteral("etiqueta-logo") : QStringLiteral("etiqueta"))});
        }
    }

    // Nothing prints and the window stays as it was: a code Code 39 cannot
    // carry or none, named in a Spanish message; a printer that fails. A grid
    // without filled rows prints nothing and closes.
    void sinImprimir_data()
    {
        // The last two rows share an empty code and differ in whether a row is filled. The
        // unfilled one must close without a message, so having nothing to print is decided before
        // the code is judged.
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("impresora");
        QTest::addColumn<bool>("lleno");
        QTest::addColumn<QString>("mensaje"); // empty: no message, the window closes
        QTest::newRow("minusculas") << "tela-01"
                                    << "" << true << "no admite el carácter \"t\"";
        QTest::newRow("asterisco") << "A*B"
                                   << "" << true << "no admite el carácter \"*\"";
        QTest::newRow("acento") << "AÑO"
                                << "" << true << "no admite el carácter \"Ñ\"";
        QTest::newRow("sin codigo") << ""
                                    << "" << true << "Escriba el código";
        QTest::newRow("impresora que falla")
            << "TELA-01"
            << "no/existe/etiqueta.pdf" << true << "No se pudo imprimir la etiqueta en la impresora ETIQUETAS";
        QTest::newRow("sin filas") << ""
                                   << "" << false << "";
    }
    void sinImprimir()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, impresora);
        QFETCH(bool, lleno);
        QFETCH(QString, mensaje);
        // Points the printer's output into a folder that was never created, which makes the job
        // fail.
        if (!impresora.isEmpty())
            fuentesExternas().impresoras = std::make_shared<ImpresorasFalsas>(
                QList<ImpresoraFalsa>{{"ETIQUETAS", {12240, 15840}, m_dir->filePath(impresora), {}}});
        auto v = ventana(codigo);
        if (lleno)
            v->Fg1->fijarTexto(2, 1, QStringLiteral("3"));
        v->Imprimir();
        QCOMPARE(pdfs().size(), 0);
        if (mensaje.isEmpty()) {
            QCOMPARE(ui().mostrados().size(), 0);
            QCOMPARE(v->result(), int(QDialog::Accepted));
        } else {
            // Exactly one message is shown. `Rejected` is also the result a dialog has before it
            // is closed, so this check shows that the window was not accepted, and the filled cell
            // must still hold what was typed.
            QCOMPARE(ui().mostrados().size(), 1);
            QVERIFY2(ui().ultimo().texto.contains(mensaje), qPrintable(ui().ultimo().texto));
            QCOMPARE(v->result(), int(QDialog::Rejected));
            QCOMPARE(v->Fg1->texto(2, 1), QStringLiteral("3"));
        }
    }

    // Typing into "Metros": at most 8 characters, the cell rewritten as its
    // number (no digits: 0), Enter to the next row and staying on the last,
    // Delete emptying the cell so that it prints nothing, Esc to Cancelar.
    void edicion()
    {
        auto v = ventana();
        QCOMPARE(v->windowTitle(), QStringLiteral("Compras  ETIQUETAS"));
        QCOMPARE(v->Fg1->filas(), 100);
        QCOMPARE(v->Fg1->texto(0, 1), QStringLiteral("Metros"));
        v->show();
        // Key presses and focus checks need an active window, so the test stops here if it never
        // becomes active.
        QVERIFY(QTest::qWaitForWindowActive(v.get()));
        // Types into one cell as a user would. The editor is whichever widget has the focus after
        // `editarCelda`, and Return both stores the text and moves to the next row.
        const auto escribir = [&](int fila, const QString &texto) {
            v->Fg1->setFocus();
            v->Fg1->fijarCelda(fila, 1);
            v->Fg1->editarCelda();
            auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            QVERIFY(editor);
            QTest::keyClicks(editor, texto);
            QTest::keyClick(editor, Qt::Key_Return);
        };
        // Nine digits are typed and the ninth is dropped: "123456789" leaves "12345678".
        escribir(1, QStringLiteral("123456789"));
        QCOMPARE(v->Fg1->texto(1, 1), QStringLiteral("12345678"));
        QCOMPARE(v->Fg1->fila(), 2);
        // The thousands comma disappears when the cell is rewritten, so the cell reads "1250" and
        // not "1,250".
        escribir(2, QStringLiteral("1,250"));
        QCOMPARE(v->Fg1->texto(2, 1), QStringLiteral("1250"));
        escribir(3, QStringLiteral("abc"));
        QCOMPARE(v->Fg1->texto(3, 1), QStringLiteral("0"));
        // Row 99 is the last of 100, with the heading at row 0, so Return has nowhere further down
        // to go.
        escribir(99, QStringLiteral("5"));
        QCOMPARE(v->Fg1->fila(), 99);
        v->Fg1->fijarCelda(2, 1);
        QTest::keyClick(v->Fg1, Qt::Key_Delete);
        QCOMPARE(v->Fg1->texto(2, 1), QString());
        // Rows 1, 3 and 99 remain. The "abc" of row 3 became 0 and still counts as a filled cell,
        // giving "0.00", while the deleted row 2 is left out.
        QCOMPARE(v->Cantidades(), (QStringList{"12345678.00", "0.00", "5.00"}));
        // Esc moves from the grid to Cancelar and from Cancelar back to the grid; from the code
        // box it also goes to Cancelar.
        QTest::keyClick(v->Fg1, Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), v->Cancelar);
        QTest::keyClick(v->Cancelar, Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), v->Fg1);
        v->Codigo->setFocus();
        QTest::keyClick(v->Codigo, Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), v->Cancelar);
    }

    // "&Etiquetas" of the purchase edit window opens the labels on its
    // current line's code and description and the purchase's date, and
    // prints that code.
    void desdeLaCompra()
    {
        InstalarCompras();
        ProveedorPrueba(bd(), 7, 30);
        ProductoCompraPrueba(bd(), QStringLiteral("P1"), {});
        ProductoCompraPrueba(bd(), QStringLiteral("P2"), {});
        entorno().sesion.Tienda = 1;
        ContextoGuardadoCompra ctx;
        ctx.bd = bd();
        ctx.sesion.Tienda = 1;
        ctx.sesion.Usuario = QStringLiteral("COMPRAS");
        ctx.sesion.Equipo = QStringLiteral("CAJA1");
        // Two days back, so that a label dated today instead of with the purchase's date would be
        // noticed.
        const QDate fecha = QDate::currentDate().addDays(-2);
        const DatosCompra d = DatosCompraPrueba(
            fecha, 1, {PartidaPrueba(1, QStringLiteral("P1"), 3, 10), PartidaPrueba(2, QStringLiteral("P2"), 2, 20)});
        // The edit window is built without arguments, so the purchase it has to show must be the
        // current record before it is created.
        entorno().registroActual.Compra = GuardarCompra(ctx, d).clave;
        FrmComprasC compra;
        compra.show();
        // The second line is chosen on purpose: a window that always took the first would give P1.
        compra.Fg1->fijarCelda(2, 1);
        // The values are copied out inside the handler, because the labels window is only used
        // there; the comparisons wait until the click has returned.
        QString codigo, producto;
        QDate leida;
        AlAbrirse<FrmComprasE> alAbrirse([&](FrmComprasE &e) {
            codigo = e.Codigo->text();
            producto = e.Producto->text();
            leida = e.Fecha->date();
            e.Fg1->fijarTexto(1, 1, QStringLiteral("3"));
            e.Aceptar->click();
        });
        compra.Etiquetas->click();
        QCOMPARE(alAbrirse.abiertos, 1);
        // Compared with the grid as well as with the literal, so the row chosen and its content
        // are both confirmed.
        QCOMPARE(codigo, compra.Fg1->texto(2, 1));
        QCOMPARE(codigo, QStringLiteral("P2"));
        QCOMPARE(producto, compra.Fg1->texto(2, 2));
        QCOMPARE(leida, fecha);
        const QStringList hechos = pdfs();
        QCOMPARE(hechos.size(), 1);
        // The 3.00 is the quantity typed in the labels window; the purchase line itself has 2, so
        // the two cannot be confused.
        QCOMPARE(simbolosLeidos(hechos.first()), (QStringList{"3.00", "P2"}));
    }

    void imagenesParaMirar()
    {
        // Everything after this macro serves to produce a picture of the window for a person to
        // look at; nothing about its content is checked.
        SOLO_IMAGENES_PARA_MIRAR();
        auto v = ventana(QStringLiteral("TELA-01"), QStringLiteral("TELA DE ALGODON PEINADO 150 METROS"));
        v->Fg1->fijarTexto(1, 1, QStringLiteral("12.5"));
        v->Fg1->fijarTexto(2, 1, QStringLiteral("7"));
        v->show();
        QVERIFY(QTest::qWaitForWindowExposed(v.get()));
        v->grab().save(QDir(CarpetaCapturas()).filePath(QStringLiteral("FrmComprasE.png")));
    }
};

// Registers the class with the test runner, and the .moc included after it supplies the code for
// its slots.
VELTRANO_PRUEBA(TstEtiquetasCompra)
#include "tst_etiquetascompra.moc"
