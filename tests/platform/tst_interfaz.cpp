/*
 * Tests the user interface layer in its two forms: a scripted one that answers from a prepared
 * queue and records what was asked, and the Qt one that opens real dialogs. The scripted tests
 * install it, queue answers, call MsgBox or ui(), then inspect the record and the counts of unused
 * and lacking answers. The Qt tests must arrange the reply before the call, since the call blocks
 * until the dialog closes; a timer then finds the dialog, notes what it shows and closes it.
 * Filter conversion and window placement are checked as plain functions over data rows.
 */
#include "platform/ui/colocacionventanas.h"
#include "platform/ui/interfazguion.h"
#include "platform/ui/interfazqt.h"

#include "registropruebas.h"
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

#include <QtTest>

#include <functional>

// QtTest keeps column values in QVariant, so the enums used in addColumn and QFETCH have to be
// declared as metatypes.
Q_DECLARE_METATYPE(Botones)
Q_DECLARE_METATYPE(Respuesta)
Q_DECLARE_METATYPE(Icono)

namespace {

// Runs accion on the modal dialog as soon as it is up.
void alAparecer(std::function<void(QWidget *)> accion)
{
    // Has to be called before the blocking dialog call: the dialog's own event loop is what makes
    // this timer fire. If no modal dialog ever appears, the timer goes on running and would act on
    // the next one, even in another test.
    auto *reloj = new QTimer;
    reloj->setInterval(10);
    // The timer and the action are captured by value because this function returns long before the
    // first tick. The actions themselves may hold references to the test's locals, which stay
    // alive while the dialog call blocks.
    QObject::connect(reloj, &QTimer::timeout, [reloj, accion] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            // Stopped before the action runs, so that a tick arriving while the action handles
            // events cannot start it twice. The deletion is deferred because this lambda belongs
            // to the timer's connection and is still running.
            reloj->stop();
            reloj->deleteLater();
            accion(modal);
        }
    });
    reloj->start();
}

} // namespace

// Each test or data row starts with no interface installed, so answers or records left by one
// script cannot reach the next; the scripted tests install their own, and the Qt tests use a local
// InterfazQt without going through ui().
class TstInterfaz : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { instalarUi(nullptr); }
    void cleanupTestCase() { instalarUi(nullptr); }

    void guionRespondeEnOrdenYRegistra()
    {
        InterfazGuion &g = InterfazGuion::instalar();
        // Answers are used in the order queued here. One elegirRuta answer serves either file
        // dialog, and the empty path, given to the save dialog below, reads as a dialog that was
        // cancelled.
        g.responder(Respuesta::Si)
            .escribir(QStringLiteral("ABC"))
            .elegirRuta(QStringLiteral("/datos/a.mdb"))
            .elegirRuta(QString())
            .aceptarImpresora(true);

        QCOMPARE(MsgBox(QStringLiteral("¿Borrar?"), Botones::SiNoCancelar, Icono::Pregunta,
                        QStringLiteral("BORRAR Registros")),
                 Respuesta::Si);
        QCOMPARE(ui().entrada(QStringLiteral("Motivo"), QStringLiteral("Escriba el motivo"), QStringLiteral("X")),
                 QStringLiteral("ABC"));
        QCOMPARE(ui().abrirArchivo(QStringLiteral("Abrir"), QStringLiteral("Bases|*.mdb"), QStringLiteral("/datos")),
                 QStringLiteral("/datos/a.mdb"));
        QCOMPARE(ui().guardarArchivo(QStringLiteral("Guardar"), QStringLiteral("Texto|*.txt")), QString());
        QPrinter impresora;
        QVERIFY(ui().elegirImpresora(impresora));

        // Both counts are needed: the first shows that no prepared answer was left over, the
        // second that no question went without one.
        QCOMPARE(g.pendientes(), 0);
        QCOMPARE(g.faltantes(), 0);
        const auto &m = g.mostrados();
        QCOMPARE(m.size(), 5);
        QCOMPARE(m[0].clase, InterfazGuion::Clase::Mensaje);
        QCOMPARE(m[0].titulo, QStringLiteral("BORRAR Registros"));
        QCOMPARE(m[0].texto, QStringLiteral("¿Borrar?"));
        QCOMPARE(m[0].icono, Icono::Pregunta);
        QCOMPARE(m[0].botones, Botones::SiNoCancelar);
        QCOMPARE(m[1].clase, InterfazGuion::Clase::Entrada);
        QCOMPARE(m[1].titulo, QStringLiteral("Motivo"));
        QCOMPARE(m[1].texto, QStringLiteral("Escriba el motivo"));
        QCOMPARE(m[1].propuesta, QStringLiteral("X"));
        QCOMPARE(m[2].clase, InterfazGuion::Clase::AbrirArchivo);
        // For a file dialog the record keeps the filter in propuesta, the field that holds the
        // suggested text for an input box.
        QCOMPARE(m[2].propuesta, QStringLiteral("Bases|*.mdb"));
        QCOMPARE(m[2].carpeta, QStringLiteral("/datos"));
        QCOMPARE(m[3].clase, InterfazGuion::Clase::GuardarArchivo);
        QCOMPARE(m[4].clase, InterfazGuion::Clase::Impresora);
        QVERIFY(m[4].aceptado);
    }

    // Without a fitting scripted answer the most cautious one is given and the
    // record says so.
    void guionSinRespuesta_data()
    {
        QTest::addColumn<Botones>("botones");
        QTest::addColumn<bool>("otraClaseEnCola");
        QTest::addColumn<Respuesta>("esperada");
        // The expected answer is Cancelar where the set offers it and No otherwise, so the set
        // with all three gives Cancelar and not No.
        QTest::newRow("aceptar-cancelar") << Botones::AceptarCancelar << false << Respuesta::Cancelar;
        QTest::newRow("si-no") << Botones::SiNo << false << Respuesta::No;
        QTest::newRow("si-no-por-omision-no") << Botones::SiNoPorOmisionNo << false << Respuesta::No;
        QTest::newRow("si-no-cancelar") << Botones::SiNoCancelar << false << Respuesta::Cancelar;
        QTest::newRow("reintentar-cancelar") << Botones::ReintentarCancelar << false << Respuesta::Cancelar;
        // The queue is not empty here, but a text cannot answer a message box, so the box counts
        // as unanswered.
        QTest::newRow("en-cola-un-texto") << Botones::SiNo << true << Respuesta::No;
    }

    void guionSinRespuesta()
    {
        QFETCH(Botones, botones);
        QFETCH(bool, otraClaseEnCola);
        QFETCH(Respuesta, esperada);
        InterfazGuion &g = InterfazGuion::instalar();
        if (otraClaseEnCola)
            g.escribir(QStringLiteral("texto"));
        // Besides silencing the warning, this makes the test fail if the warning never comes. It
        // must be called before the box is shown.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("sin respuesta preparada")));
        QCOMPARE(ui().mensaje(QStringLiteral("¿Seguro?"), botones, Icono::Pregunta), esperada);
        QCOMPARE(g.faltantes(), 1);
        QVERIFY(!g.ultimo().conGuion);
        // No title was passed to mensaje, so this is the default one.
        QCOMPARE(g.ultimo().titulo, QStringLiteral("Veltrano"));
        // The answer of another kind stays for the one who asks for it.
        QCOMPARE(g.pendientes(), otraClaseEnCola ? 1 : 0);
    }

    // A box with OK only offers no choice: it takes nothing from the queue.
    void guionAvisoSinEleccion()
    {
        InterfazGuion &g = InterfazGuion::instalar();
        g.responder(Respuesta::No);
        // Had this box used up the queued No, the question after it would find no answer and
        // faltantes would be 1.
        QCOMPARE(MsgBox(QStringLiteral("Aviso"), Botones::Aceptar, Icono::Informacion), Respuesta::Aceptar);
        QCOMPARE(MsgBox(QStringLiteral("¿Seguir?"), Botones::SiNo, Icono::Pregunta), Respuesta::No);
        QCOMPARE(g.faltantes(), 0);
        QCOMPARE(g.pendientes(), 0);
        QCOMPARE(g.mostrados().size(), 2);
        QCOMPARE(g.mostrados()[0].icono, Icono::Informacion);
    }

    void guionSinRespuestaEnDialogos()
    {
        InterfazGuion &g = InterfazGuion::instalar();
        // Each call covers a single message, so there is one for each of the three dialogs below.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("sin respuesta preparada")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("sin respuesta preparada")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("sin respuesta preparada")));
        // Without an answer the result is empty, not the suggested text: the box counts as
        // cancelled, not as accepted unchanged.
        QCOMPARE(ui().entrada(QStringLiteral("T"), QStringLiteral("P"), QStringLiteral("propuesta")), QString());
        QCOMPARE(ui().abrirArchivo(QStringLiteral("T"), QString()), QString());
        QPrinter impresora;
        QVERIFY(!ui().elegirImpresora(impresora));
        QCOMPARE(g.faltantes(), 3);
    }

    void guionRegistraCursor()
    {
        InterfazGuion &g = InterfazGuion::instalar();
        ui().cursorEspera();
        QVERIFY(g.enEspera());
        ui().cursorNormal();
        QVERIFY(!g.enEspera());
        // The record keeps every change in order, so a test can prove that the wait pointer was
        // shown even after it is gone.
        QCOMPARE(g.cursores(),
                 (QList<InterfazGuion::Cursor>{InterfazGuion::Cursor::Espera, InterfazGuion::Cursor::Normal}));
    }

    void filtro_data()
    {
        QTest::addColumn<QString>("clasico");
        QTest::addColumn<QString>("qt");
        QTest::newRow("vacio") << QString() << QString();
        // The classic form is description and pattern in turn, split by bars. Here the description
        // already shows its pattern, so nothing is added to it.
        QTest::newRow("descripcion-con-patron") << "Bases de datos (*.mdb)|*.mdb"
                                                << "Bases de datos (*.mdb)";
        // Two pairs become two Qt filters joined by a double semicolon. Desc2 does not show its
        // pattern, so it is added in parentheses, which is where Qt reads it from.
        QTest::newRow("dos-pares") << "Desc (*.a)|*.a|Desc2|*.b"
                                   << "Desc (*.a);;Desc2 (*.b)";
        // Qt separates patterns by blanks, so neither the comma in the description nor the
        // semicolon in the pattern may remain.
        QTest::newRow("varios-patrones") << "Imágenes (*.jpg, *.bmp)|*.jpg;*.bmp"
                                         << "Imágenes (*.jpg *.bmp)";
        QTest::newRow("sin-descripcion") << "*.txt"
                                         << "*.txt";
        // An empty pattern stands for all files and becomes an asterisk.
        QTest::newRow("patron-vacio") << "Todos|"
                                      << "Todos (*)";
    }

    void filtro()
    {
        QFETCH(QString, clasico);
        QFETCH(QString, qt);
        QCOMPARE(filtroQt(clasico), qt);
    }

    // The Qt boxes carry the given title and text and Spanish captions, and
    // answer the button pressed.
    void qtMensaje_data()
    {
        QTest::addColumn<Botones>("botones");
        QTest::addColumn<QStringList>("leyendas");
        QTest::addColumn<QString>("pulsar");
        QTest::addColumn<Respuesta>("esperada");
        // The captions are written in sorted order because the test sorts what it saw; the order
        // of buttons in a QMessageBox depends on the platform style.
        QTest::newRow("aceptar") << Botones::Aceptar << QStringList{"Aceptar"} << "Aceptar" << Respuesta::Aceptar;
        QTest::newRow("aceptar-cancelar")
            << Botones::AceptarCancelar << QStringList{"Aceptar", "Cancelar"} << "Cancelar" << Respuesta::Cancelar;
        QTest::newRow("si-no") << Botones::SiNo << QStringList{"No", "Sí"} << "Sí" << Respuesta::Si;
        QTest::newRow("si-no-cancelar") << Botones::SiNoCancelar << QStringList{"Cancelar", "No", "Sí"} << "No"
                                        << Respuesta::No;
        QTest::newRow("reintentar-cancelar") << Botones::ReintentarCancelar << QStringList{"Cancelar", "Reintentar"}
                                             << "Reintentar" << Respuesta::Reintentar;
    }

    void qtMensaje()
    {
        QFETCH(Botones, botones);
        QFETCH(QStringList, leyendas);
        QFETCH(QString, pulsar);
        QFETCH(Respuesta, esperada);
        InterfazQt qt;
        QString titulo, texto;
        QStringList vistas;
        // Starts with a value the test does not expect, so the last comparison also fails if the
        // action never reached the box.
        QMessageBox::Icon icono = QMessageBox::NoIcon;
        // The action only collects values, and the comparisons come after the call: a failing
        // QCOMPARE in here would return from the lambda alone and leave the dialog open.
        alAparecer([&](QWidget *modal) {
            auto *caja = qobject_cast<QMessageBox *>(modal);
            // A dialog of another kind is closed all the same; otherwise the call would block
            // forever instead of failing.
            if (!caja) {
                modal->close();
                return;
            }
            titulo = caja->windowTitle();
            texto = caja->text();
            icono = caja->icon();
            QAbstractButton *objetivo = nullptr;
            for (QAbstractButton *b : caja->buttons()) {
                vistas << b->text();
                if (b->text() == pulsar)
                    objetivo = b;
            }
            // If the wanted caption is missing the box is rejected, so the test ends with a failed
            // comparison and does not hang.
            if (objetivo)
                objetivo->click();
            else
                caja->reject();
        });
        QCOMPARE(
            qt.mensaje(QStringLiteral("Se requiere el RFC"), botones, Icono::Exclamacion, QStringLiteral("Veltrano")),
            esperada);
        vistas.sort();
        QCOMPARE(vistas, leyendas);
        QCOMPARE(titulo, QStringLiteral("Veltrano"));
        QCOMPARE(texto, QStringLiteral("Se requiere el RFC"));
        QCOMPARE(icono, QMessageBox::Warning);
    }

    // Enter on a Qt box presses its default button: the first of the set,
    // or No where the set says so.
    void qtBotonPorOmision_data()
    {
        QTest::addColumn<Botones>("botones");
        QTest::addColumn<Respuesta>("esperada");
        // Both sets show the same two captions, as the end of the test checks; only the button
        // that Enter presses tells them apart.
        QTest::newRow("si-no") << Botones::SiNo << Respuesta::Si;
        QTest::newRow("si-no-por-omision-no") << Botones::SiNoPorOmisionNo << Respuesta::No;
    }

    void qtBotonPorOmision()
    {
        QFETCH(Botones, botones);
        QFETCH(Respuesta, esperada);
        InterfazQt qt;
        QStringList vistas;
        alAparecer([&](QWidget *modal) {
            auto *caja = qobject_cast<QMessageBox *>(modal);
            if (!caja) {
                modal->close();
                return;
            }
            for (QAbstractButton *b : caja->buttons())
                vistas << b->text();
            // The key goes to the box itself and not to a button, so the box has to find its
            // default button on its own.
            QTest::keyClick(caja, Qt::Key_Return);
        });
        QCOMPARE(qt.mensaje(QStringLiteral("¿Enviar?"), botones, Icono::Pregunta, QStringLiteral("Veltrano")),
                 esperada);
        vistas.sort();
        QCOMPARE(vistas, (QStringList{"No", "Sí"}));
    }

    // The box with details: the text in words, the whole source text behind
    // Qt's details button, never cut; no minimise or maximise button.
    void qtMensajeConDetalles()
    {
        InterfazQt qt;
        // 6020 characters in all: 20 of markup and 6000 of filler, long enough to reveal any
        // cutting.
        const QString detalles = QStringLiteral("<Codigo>302</Codigo>") + QString(6000, QLatin1Char('x'));
        QString texto, vistos;
        QStringList botones;
        Qt::WindowFlags banderas;
        alAparecer([&](QWidget *modal) {
            auto *caja = qobject_cast<QMessageBox *>(modal);
            if (!caja) {
                modal->close();
                return;
            }
            texto = caja->text();
            vistos = caja->detailedText();
            // Read while the box is still open, since it may be gone once the call returns.
            banderas = caja->windowFlags();
            for (QAbstractButton *b : caja->buttons())
                botones << b->text();
            caja->accept();
        });
        qt.mensajeConDetalles(QStringLiteral("Código: 302"), detalles, Icono::Exclamacion, QStringLiteral("Veltrano"));
        QCOMPARE(texto, QStringLiteral("Código: 302"));
        QCOMPARE(vistos, detalles);
        // Looks for one caption instead of comparing the whole list, because Qt adds its own
        // button for the details.
        QVERIFY(botones.contains(QStringLiteral("Aceptar")));
        QVERIFY(!(banderas & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(banderas & Qt::WindowMaximizeButtonHint));
    }

    void guionMensajeConDetalles()
    {
        InterfazGuion &g = InterfazGuion::instalar();
        MsgBoxDetalles(QStringLiteral("en palabras"), QStringLiteral("<Codigo>200</Codigo>"), Icono::Exclamacion);
        QCOMPARE(g.mostrados().size(), 1);
        QCOMPARE(g.ultimo().texto, QStringLiteral("en palabras"));
        QCOMPARE(g.ultimo().detalles, QStringLiteral("<Codigo>200</Codigo>"));
        QCOMPARE(g.ultimo().icono, Icono::Exclamacion);
        // A box with details offers no choice, so showing it with an empty queue is not a missing
        // answer.
        QCOMPARE(g.faltantes(), 0);
    }

    // Where a window opens: centred over its owner, brought down to the
    // screen, inside it, never below its minimum.
    void rectanguloVentana_data()
    {
        QTest::addColumn<QSize>("tamano");
        QTest::addColumn<QSize>("minimo");
        QTest::addColumn<QRect>("sobre");
        QTest::addColumn<QRect>("esperado");
        const QRect pantalla(0, 0, 1024, 768);
        // The sizes given are of the content and the result includes the frame. With margins of 4,
        // 20, 4 and 4, 400 x 300 grows to 408 x 324, and centring gives x = (1024 - 408) / 2 = 308
        // and y = (768 - 324) / 2 = 222.
        QTest::newRow("centrada") << QSize(400, 300) << QSize(100, 100) << pantalla << QRect(308, 222, 408, 324);
        // The width with its frame, 1188, is cut to the 1024 of the screen; the height, 744, fits
        // and is centred at 12.
        QTest::newRow("mayor que la pantalla")
            << QSize(1180, 720) << QSize(600, 400) << pantalla << QRect(0, 12, 1024, 744);
        // Centred over the owner it would open at 746, 568 and run off the screen, so it is pushed
        // back to 1024 - 408 = 616 and 768 - 324 = 444.
        QTest::newRow("dueño en una orilla")
            << QSize(400, 300) << QSize(100, 100) << QRect(900, 700, 100, 60) << QRect(616, 444, 408, 324);
        // The minimum wins over the screen: 1100 plus the frame is 1108, wider than 1024. Centring
        // would put the left edge at -42, so it is held at 0 and the excess falls off the right
        // side.
        QTest::newRow("mínimo mayor que la pantalla")
            << QSize(800, 600) << QSize(1100, 600) << pantalla << QRect(0, 72, 1108, 624);
    }
    void rectanguloVentana()
    {
        QFETCH(QSize, tamano);
        QFETCH(QSize, minimo);
        QFETCH(QRect, sobre);
        // QTEST compares with the named column directly, which is why esperado is not fetched
        // above.
        QTEST(RectanguloVentana(tamano, minimo, QMargins(4, 20, 4, 4), sobre, QRect(0, 0, 1024, 768)), "esperado");
    }

    void qtEntrada_data()
    {
        QTest::addColumn<bool>("aceptar");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("aceptada") << true << "NUEVO";
        // The action changes the text before it rejects the dialog, so this row also shows that
        // text typed and then cancelled is discarded.
        QTest::newRow("cancelada") << false << QString();
    }

    void qtEntrada()
    {
        QFETCH(bool, aceptar);
        QFETCH(QString, esperado);
        InterfazQt qt;
        QString titulo, pregunta, propuesta;
        QStringList leyendas;
        alAparecer([&](QWidget *modal) {
            auto *dialogo = qobject_cast<QInputDialog *>(modal);
            if (!dialogo) {
                modal->close();
                return;
            }
            titulo = dialogo->windowTitle();
            pregunta = dialogo->labelText();
            // Must be read before the next line replaces it, or the suggested text would be lost.
            propuesta = dialogo->textValue();
            dialogo->setTextValue(QStringLiteral("NUEVO"));
            for (QPushButton *b : dialogo->findChildren<QPushButton *>())
                leyendas << b->text();
            if (aceptar)
                dialogo->accept();
            else
                dialogo->reject();
        });
        QCOMPARE(qt.entrada(QStringLiteral("Motivo"), QStringLiteral("Escriba el motivo"), QStringLiteral("VIEJO")),
                 esperado);
        QCOMPARE(titulo, QStringLiteral("Motivo"));
        QCOMPARE(pregunta, QStringLiteral("Escriba el motivo"));
        QCOMPARE(propuesta, QStringLiteral("VIEJO"));
        leyendas.sort();
        QCOMPARE(leyendas, (QStringList{"Aceptar", "Cancelar"}));
    }

    // A question's carriage returns break its lines in the input box, as
    // they do in a message box (the label would draw them as blanks).
    void qtEntradaEnLineas()
    {
        InterfazQt qt;
        QString pregunta;
        alAparecer([&](QWidget *modal) {
            if (auto *dialogo = qobject_cast<QInputDialog *>(modal))
                pregunta = dialogo->labelText();
            // Closing counts as cancelling. It is done for any kind of dialog, so the call returns
            // even if the cast fails.
            modal->close();
        });
        qt.entrada(QStringLiteral("Veltrano"),
                   QStringLiteral("Guardar este diseño reporte de facturas\r\rcon la serie ?"), QString());
        // Each carriage return becomes one line feed, so the pair keeps its blank line between the
        // two parts.
        QCOMPARE(pregunta, QStringLiteral("Guardar este diseño reporte de facturas\n\ncon la serie ?"));
    }

    // The pointer is set, not stacked: one normal undoes any number of waits.
    void qtCursor()
    {
        InterfazQt qt;
        // Qt keeps override cursors on a stack. If each wait pushed one, the single cursorNormal
        // below would leave the other in place and the last check would fail.
        qt.cursorEspera();
        qt.cursorEspera();
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        qt.cursorNormal();
        QVERIFY(!QGuiApplication::overrideCursor());
    }
};

VELTRANO_PRUEBA(TstInterfaz)
#include "tst_interfaz.moc"
