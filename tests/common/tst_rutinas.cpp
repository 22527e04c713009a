/*
 * Qt Test cases for shared routines: permission checks, printer choice, one-step wheel scrolling,
 * progress bar colours, file copying, the start-up window and the step-by-step process dialog. The
 * helpers at the top build a scrollable window, send it wheel events and supply a process dialog
 * whose work is a lambda. Session state is reset and a scripted interface installed before a test
 * runs, so messages are counted and read from that interface. Tests that expect an error message
 * point the session's Errores folder at a temporary directory before the failing call.
 */
#include "common/sesion/entorno.h"
#include "common/sesion/permisos.h"
#include "common/sistema/sistema.h"
#include "common/ventanas/barraprogreso.h"
#include "common/ventanas/dialogoproceso.h"
#include "common/ventanas/impresoras.h"
#include "common/ventanas/presentacion.h"
#include "common/ventanas/ruedavistaprevia.h"
#include "platform/error.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/ui/interfazguion.h"

#include "permisosprueba.h"
#include "sesionlimpia.h"

#include "registropruebas.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <QtTest>

#include <memory>

namespace {

// A preview-like window: a toolbar-ish label and a page display of either kind.
struct Vista
{
    // Members are destroyed in reverse order, so the scene goes before the window that owns the
    // view; QGraphicsScene detaches itself from its views as it is destroyed.
    std::unique_ptr<QWidget> ventana;
    // Not owned here: the layout makes it a child of ventana, which deletes it. It stays null when
    // the class name is neither of the two known ones.
    QAbstractScrollArea *pagina = nullptr;
    std::unique_ptr<QGraphicsScene> escena;
};

Vista hacerVista(const QString &clase)
{
    Vista v;
    v.ventana = std::make_unique<QWidget>();
    auto *capa = new QVBoxLayout(v.ventana.get());
    capa->addWidget(new QLabel(QStringLiteral("Vista previa")));
    if (clase == QLatin1String("QScrollArea")) {
        auto *area = new QScrollArea;
        auto *hoja = new QWidget;
        // A 5000 pixel page in a window 300 high leaves a scroll range of more than 4700, so a few
        // steps never reach an end.
        hoja->setFixedSize(300, 5000);
        area->setWidget(hoja);
        v.pagina = area;
    } else if (clase == QLatin1String("QGraphicsView")) {
        v.escena = std::make_unique<QGraphicsScene>(0, 0, 300, 5000);
        v.pagina = new QGraphicsView(v.escena.get());
    }
    if (v.pagina)
        capa->addWidget(v.pagina);
    v.ventana->resize(400, 300);
    // Showing the window activates the layout and gives the scroll bars their ranges, which
    // callers read straight after.
    v.ventana->show();
    return v;
}

// Delivers the event synchronously to the centre of destino, so its effect is complete on return.
// The result tells whether some handler accepted it.
bool enviarRueda(QWidget *destino, int giro)
{
    const QPointF centro(destino->width() / 2.0, destino->height() / 2.0);
    // The turn goes in the vertical angle delta, where 120 is one notch and a negative value turns
    // towards the user. The pixel delta stays empty.
    QWheelEvent evento(centro, destino->mapToGlobal(centro), QPoint(), QPoint(0, giro), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
    QApplication::sendEvent(destino, &evento);
    return evento.isAccepted();
}

class Presentacion : public QWidget
{
public:
    // Shared by all instances, so a test has to zero it before counting.
    static inline int mostradas = 0;
    void showEvent(QShowEvent *) override { ++mostradas; }
};

// A process window whose work is given by the test.
class Proceso : public DialogoProceso
{
public:
    // Must be set before exec(), because calling an empty std::function throws.
    std::function<void(Proceso &)> trabajo;
    QProgressBar *Barra;

    // The bar is created in the initialiser list, after the base dialog is built, and kept public
    // so a test can read its value during a step.
    Proceso()
        : DialogoProceso(QStringLiteral("Proceso"), QStringLiteral("Proceso"))
        , Barra(crearBarra(QStringLiteral("Barra")))
    {
        Barra->setRange(0, 3);
    }

    using DialogoProceso::iniciarPaso;

protected:
    void ejecutar() override { trabajo(*this); }
};

} // namespace

class TstRutinas : public QObject
{
    Q_OBJECT

    InterfazGuion *m_ui = nullptr;

private Q_SLOTS:
    // Qt Test calls this before each test function and again for each data row, so message counts
    // start from zero in every row.
    void init()
    {
        SesionLimpia::reiniciar();
        m_ui = &InterfazGuion::instalar();
    }

    void cleanupTestCase() { instalarUi(nullptr); }

    // The rows show the permission string read by position: first letter for A, second for B,
    // third for C, and only a capital S grants. With "SNS", A and C pass and B is refused with its
    // own message.
    void validarPermiso_data()
    {
        QTest::addColumn<QString>("permisos");
        QTest::addColumn<QString>("operacion");
        QTest::addColumn<bool>("permitido");
        QTest::addColumn<QString>("aviso");
        const QString altas = "Este usuario no tiene permisos para el registro de altas";
        const QString bajas = "Este usuario no tiene permisos para bajas de registros";
        const QString cambios = "Este usuario no tiene permisos para cambios de registros";
        QTest::newRow("SNS-altas") << "SNS"
                                   << "A" << true << QString();
        QTest::newRow("SNS-bajas") << "SNS"
                                   << "B" << false << bajas;
        QTest::newRow("SNS-cambios") << "SNS"
                                     << "C" << true << QString();
        QTest::newRow("vacio-altas") << ""
                                     << "A" << false << altas;
        QTest::newRow("vacio-bajas") << ""
                                     << "B" << false << bajas;
        QTest::newRow("vacio-cambios") << ""
                                       << "C" << false << cambios;
        QTest::newRow("s-minuscula") << "sSS"
                                     << "A" << false << altas;
        // Two letters leave no third position for C, which must count as a refusal rather than a
        // read past the end.
        QTest::newRow("mas-corto-que-la-letra") << "SS"
                                                << "C" << false << cambios;
        // An operation other than capital A, B or C is refused without a message, so permitido is
        // false while aviso is empty.
        QTest::newRow("operacion-desconocida") << "SSS"
                                               << "X" << false << QString();
        QTest::newRow("operacion-minuscula") << "SSS"
                                             << "a" << false << QString();
    }

    void validarPermiso()
    {
        QFETCH(QString, permisos);
        QFETCH(QString, operacion);
        QFETCH(bool, permitido);
        QFETCH(QString, aviso);
        QCOMPARE(ValidarPermiso(permisos, operacion), permitido);
        // The branch follows aviso rather than permitido, since an empty text covers both a
        // granted permission and a silent refusal.
        if (aviso.isEmpty()) {
            QCOMPARE(m_ui->mostrados().size(), 0);
        } else {
            QCOMPARE(m_ui->mostrados().size(), 1);
            QCOMPARE(m_ui->ultimo().texto, aviso);
            QCOMPARE(m_ui->ultimo().icono, Icono::Exclamacion);
            QCOMPARE(m_ui->ultimo().titulo, QStringLiteral("Veltrano"));
        }
    }

    void seleccionarImpresora_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("encontrada");
        QTest::addColumn<QString>("enUso");
        // An empty name counts as success and leaves the printer in use as it was.
        QTest::newRow("nombre-vacio") << "" << true << "ANTERIOR";
        QTest::newRow("parte-en-minusculas") << "generic" << true << "Generic / Text Only";
        // Two names contain "epson" when case is ignored, and the earlier one in the list wins.
        QTest::newRow("dos-coinciden-gana-la-primera") << "epson" << true << "EPSON TM-T88 Tickets";
        QTest::newRow("no-existe") << "Brother" << false << "ANTERIOR";
        // ZONA100 comes first in the list and contains ZONA10, yet zona10 is chosen because a
        // whole-name match, ignoring case, beats a partial one.
        QTest::newRow("el-nombre-exacto-gana-al-que-lo-contiene") << "ZONA10" << true << "zona10";
        QTest::newRow("una-parte-sigue-eligiendo") << "ZONA1" << true << "ZONA100";
    }

    void seleccionarImpresora()
    {
        QFETCH(QString, nombre);
        QFETCH(bool, encontrada);
        QFETCH(QString, enUso);
        // The order of this list matters: the rows about several matches depend on which name
        // comes first.
        fuentesExternas().impresoras = [] {
            return QStringList{"HP LaserJet 1020",
                               "Generic / Text Only",
                               "EPSON TM-T88 Tickets",
                               "Epson TM-U220",
                               "ZONA100",
                               "zona10"};
        };
        // A known starting value lets the rows that select nothing prove that the printer was left
        // alone.
        FijarImpresoraEnUso("ANTERIOR");
        QCOMPARE(SeleccionarImpresora(nombre), encontrada);
        QCOMPARE(ImpresoraEnUso(), enUso);
        fuentesExternas().impresoras = nullptr;
        FijarImpresoraEnUso(QString());
    }

    // One wheel event moves the page display exactly one step, whatever the
    // size of the turn, down when the wheel turns towards the user.
    void rueda_data()
    {
        QTest::addColumn<QString>("clase");
        QTest::addColumn<bool>("sobreLaVentana");
        QTest::addColumn<int>("giro");
        QTest::addColumn<int>("pasos");
        for (const char *clase : {"QScrollArea", "QGraphicsView"}) {
            const QString c = QString::fromLatin1(clase);
            QTest::addRow("%s-hacia-el-usuario", clase) << c << false << -120 << 1;
            // Eight notches in one event must still count as one step.
            QTest::addRow("%s-giro-grande", clase) << c << false << -960 << 1;
            QTest::addRow("%s-alejandose", clase) << c << false << 120 << -1;
            QTest::addRow("%s-sobre-la-ventana", clase) << c << true << -120 << 1;
        }
    }

    void rueda()
    {
        QFETCH(QString, clase);
        QFETCH(bool, sobreLaVentana);
        QFETCH(int, giro);
        QFETCH(int, pasos);
        Vista v = hacerVista(clase);
        QScrollBar *barra = v.pagina->verticalScrollBar();
        // Guards the later comparisons: with a short range, a move could be cut off at an end and
        // look like a different step size.
        QVERIFY(barra->maximum() > 10 * barra->singleStep());
        // Starting half-way leaves room to move in both directions.
        barra->setValue(barra->maximum() / 2);
        const int inicio = barra->value();

        ActivarScroll(v.ventana.get());
        ActivarScroll(v.ventana.get()); // a second call changes nothing
        // A scroll area gets its wheel events through the viewport, so that is the usual target;
        // the other rows send the event to the window itself.
        QVERIFY(enviarRueda(sobreLaVentana ? v.ventana.get() : v.pagina->viewport(), giro));
        QCOMPARE(barra->value() - inicio, pasos * barra->singleStep());

        // Off once is off: the display's own handling (several lines) is back.
        DesactivarScroll(v.ventana.get());
        const int antes = barra->value();
        enviarRueda(v.pagina->viewport(), giro);
        QVERIFY(barra->value() != antes);
        // Qt's own handling normally moves several lines per notch, so a distance of exactly one
        // step would mean the one-step scrolling was still on.
        QVERIFY(std::abs(barra->value() - antes) != barra->singleStep());
    }

    // An unknown class name gives a window without a page. Switching scrolling on and off must
    // cope with that, and the wheel event must stay unaccepted.
    void ruedaSinPagina()
    {
        Vista v = hacerVista(QString());
        ActivarScroll(v.ventana.get());
        QVERIFY(!enviarRueda(v.ventana.get(), -120));
        DesactivarScroll(v.ventana.get());
    }

    // A window destroyed with its scrolling on leaves nothing behind.
    void ruedaVentanaDestruida()
    {
        {
            Vista v = hacerVista("QScrollArea");
            ActivarScroll(v.ventana.get());
        }
        // Scrolling was never switched on for this window, so a move of a single step from zero
        // would come from state that outlived the first one.
        Vista otra = hacerVista("QScrollArea");
        QScrollBar *barra = otra.pagina->verticalScrollBar();
        enviarRueda(otra.pagina->viewport(), -120);
        QVERIFY(barra->value() != barra->singleStep()); // normal handling, not ours
    }

    void coloresDeProgreso()
    {
        // Sets the style for the whole application, which takes ownership of it, so the pixels do
        // not depend on the desktop's style.
        QApplication::setStyle(QStyleFactory::create("Fusion"));
        QProgressBar barra;
        barra.setTextVisible(false);
        barra.setRange(0, 100);
        barra.setValue(50);
        barra.resize(200, 24);
        ColorearBarraProgreso(&barra, ColorBarraProgreso);
        ColorearFondoProgreso(&barra, QColor(255, 255, 0));
        // At 50 of 100 on a bar 200 wide, the fill ends near x = 100, so x = 50 falls in the
        // filled part and x = 150 in the background; y = 12 is mid-height.
        const QImage imagen = barra.grab().toImage();
        const QColor enBarra = imagen.pixelColor(50, 12);
        const QColor enFondo = imagen.pixelColor(150, 12);
        // The bar is drawn with a slight gradient from its colour.
        QVERIFY2(qAbs(enBarra.hue() - ColorBarraProgreso.hue()) < 10, qPrintable(enBarra.name()));
        QCOMPARE(enFondo, QColor(255, 255, 0));
    }

    void copiarSobreUnArchivo()
    {
        QTemporaryDir dir;
        const QString origen = dir.filePath("origen.mdb");
        const QString destino = dir.filePath("destino.mdb");
        // The old content is longer than the new, so an overwrite that failed to truncate would
        // leave a tail. Each QFile closes at the end of its pass, which flushes the data before
        // the copy.
        for (const auto &[ruta, texto] : {std::pair{origen, QByteArray("nuevo contenido")},
                                          std::pair{destino, QByteArray("viejo contenido, más largo")}}) {
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(texto) == texto.size());
        }
        QVERIFY(CopiarArchivo(origen, destino));
        QFile f(destino);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("nuevo contenido"));
        // An exact listing also proves that the copy leaves no extra file in the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{"destino.mdb", "origen.mdb"}));
        QCOMPARE(m_ui->mostrados().size(), 0);
    }

    // A copy of a company file is its owner's alone under the usual umask,
    // whatever the original's mode.
    void copiaSoloDelDueno()
    {
        UmaskHabitual();
        QTemporaryDir dir;
        const QString origen = dir.filePath("origen.mdb");
        const QString destino = dir.filePath("copia.mdb");
        {
            QFile f(origen);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("datos") == 5);
        }
        // The original is readable by group and others, so a copy that kept its mode would fail
        // the check below.
        QVERIFY(
            QFile::setPermissions(origen, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        QVERIFY(CopiarArchivo(origen, destino));
        QVERIFY(SoloDelDueno(destino));
    }

    void copiarFalla_data()
    {
        QTest::addColumn<bool>("origenExiste");
        QTest::addColumn<QString>("destinoRelativo");
        QTest::addColumn<QString>("mensaje"); // with the folder as %1
        QTest::newRow("origen-inexistente") << false << "destino.mdb"
                                            << "No se encuentra el archivo %1/no-hay.mdb 53";
        QTest::newRow("carpeta-destino-inexistente") << true << "no-hay/destino.mdb"
                                                     << "No se puede escribir el archivo %1/no-hay/destino.mdb 75";
    }

    void copiarFalla()
    {
        QFETCH(bool, origenExiste);
        QFETCH(QString, destinoRelativo);
        QFETCH(QString, mensaje);
        QTemporaryDir dir;
        entorno().carpetas.Errores = dir.path();
        const QString origen = dir.filePath(origenExiste ? "origen.mdb" : "no-hay.mdb");
        if (origenExiste) {
            QFile f(origen);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("x") == 1);
        }
        const QString destino = dir.filePath(destinoRelativo);
        {
            // In the first row this file is the destination itself, so its content shows that a
            // failed copy does not damage it. In the second row the destination lies in a missing
            // subfolder and this file is a bystander.
            QFile viejo(dir.filePath("destino.mdb"));
            QVERIFY(viejo.open(QIODevice::WriteOnly) && viejo.write("viejo") == 5);
        }
        QVERIFY(!CopiarArchivo(origen, destino));
        QCOMPARE(m_ui->mostrados().size(), 1);
        QCOMPARE(m_ui->ultimo().texto, mensaje.arg(dir.path()));
        QCOMPARE(m_ui->ultimo().icono, Icono::Critico);
        QFile viejo(dir.filePath("destino.mdb"));
        QVERIFY(viejo.open(QIODevice::ReadOnly));
        QCOMPARE(viejo.readAll(), QByteArray("viejo"));
    }

    void presentacion()
    {
        Presentacion::mostradas = 0;
        QPointer<QWidget> hecha;
        // The callback hands over a heap window that MostrarPresentacion must show once and delete
        // before returning; the QPointer turns null when that happens.
        MostrarPresentacion([&] {
            hecha = new Presentacion;
            return hecha.data();
        });
        QCOMPARE(Presentacion::mostradas, 1);
        QVERIFY(hecha.isNull()); // closed and deleted
        QCOMPARE(m_ui->mostrados().size(), 0);
    }

    void presentacionFalla()
    {
        QTemporaryDir dir;
        entorno().carpetas.Errores = dir.path();
        // The exception leaves the callback before any window exists. It must be caught inside and
        // shown as its text followed by its number.
        MostrarPresentacion(
            []() -> QWidget * { throw ErrorVeltrano(QStringLiteral("No se encuentra la empresa"), 3021); });
        QCOMPARE(m_ui->mostrados().size(), 1);
        QCOMPARE(m_ui->ultimo().texto, QStringLiteral("No se encuentra la empresa 3021"));
        QCOMPARE(m_ui->ultimo().icono, Icono::Critico);
    }

    // The work starts once the window is up, each step shows on the bar before
    // it runs, and neither Escape nor the close box stop it half-way.
    void dialogoProceso()
    {
        Proceso p;
        QStringList vistos;
        // Reads the bar at the moment a step is announced. Step 1 sees 0 and step 2 sees 1, so the
        // bar counts finished steps.
        connect(&p, &DialogoProceso::pasoIniciado, &p, [&](int paso, const QString &texto) {
            vistos << QStringLiteral("%1 %2 %3").arg(paso).arg(texto).arg(p.Barra->value());
        });
        bool visibleTrasCerrar = false;
        // A failing QVERIFY here leaves only the lambda, not the test; visibleTrasCerrar then
        // stays false and the check after exec() fails too.
        p.trabajo = [&](Proceso &w) {
            QVERIFY(w.isVisible());
            w.iniciarPaso(1, QStringLiteral("uno"));
            // QDialog turns Escape into reject(), and close() returns false when the close event
            // is refused, so both ways out are tried in the middle of the work.
            w.reject();
            QVERIFY(!w.close());
            w.iniciarPaso(2, QStringLiteral("dos"));
            // Kept for later because the dialog is hidden again by the time exec() returns.
            visibleTrasCerrar = w.isVisible();
        };
        QCOMPARE(p.exec(), int(QDialog::Accepted));
        QCOMPARE(vistos, (QStringList{"1 uno 0", "2 dos 1"}));
        QVERIFY(visibleTrasCerrar);
        QVERIFY(!p.isVisible());
        QCOMPARE(m_ui->mostrados().size(), 0);
    }

    // A failure that escapes the work is shown once and the window closes.
    void dialogoProcesoFalla()
    {
        QTemporaryDir dir;
        entorno().carpetas.Errores = dir.path();
        Proceso p;
        p.trabajo = [](Proceso &) { throw ErrorVeltrano(QStringLiteral("No se puede leer"), 3021); };
        // The result is Accepted even though the work threw, so a caller cannot detect a failure
        // from exec() alone.
        QCOMPARE(p.exec(), int(QDialog::Accepted));
        QVERIFY(!p.isVisible());
        QCOMPARE(m_ui->mostrados().size(), 1);
        QCOMPARE(m_ui->ultimo().texto, QStringLiteral("No se puede leer 3021"));
        QCOMPARE(m_ui->ultimo().icono, Icono::Critico);
    }
};

// The moc output is included below because a class with Q_OBJECT is declared in this source file
// rather than in a header.
VELTRANO_PRUEBA(TstRutinas)
#include "tst_rutinas.moc"
