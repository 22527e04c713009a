// The counter sale on the demo company through the main window, on both
// database kinds: a sale entered on each sale screen ("&Registros" > "Punto
// de &Venta", the screen the terminal setting names), F10 pressed and the
// payment step of the setting answered (dialogs 1, 2, 3 or the direct save)
// is stored, shows in "&Remisiones" with its stock moved and its ticket
// appended to the demo's ticket file; a saved sale reopened on FrmTpv3
// (Ctrl+B), changed and paid again, with its reprint. The screens and the
// dialogs over them are captured for a look.
#include "common/sesion/entorno.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/esquema/esquema.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/ui/interfazguion.h"
#include "pos/cobro/frmtpvguardar.h"
#include "pos/configuraciontpv/configuraciontpv.h"
#include "pos/ticket/instalarticket.h"
#include "pos/ventatpv/frmtpv.h"
#include "pos/ventatpv/reglasventatpv.h"

#include "alabrirse.h"
#include "baseprueba.h"
#include "empresademoprueba.h"
#include "filaprueba.h"
#include "instalacionprueba.h"
#include "sesionlimpia.h"

#include "registropruebas.h"

#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

class TstVentaTpvDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    QTemporaryDir m_datos; // the demo's data folder: tickets.txt lands here
    std::unique_ptr<BasePrueba> m_base;
    InterfazGuion *m_ui = nullptr;

    const BaseDatos &bd() const { return m_base->bd(); }
    QString tickets() const
    {
        QFile f(m_datos.filePath(QStringLiteral("tickets.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    double existencia(const QString &codigo) const
    {
        return ValorDe(bd(), QStringLiteral("select almacen1 from productos where codigo = ?"), {codigo}).toDouble();
    }
    bool capturar() const { return m_base->tipo() == TipoBase::Access; }
    static ConfiguracionTpv &config() { return sesionTpv().configuracionTpv; }

    // A sale of `cantidad` units of `codigo` entered on the sale screen
    // "Punto de &Venta" opens and paid by F10 on payment screen `cobro`, the
    // dialog accepted as it opens (dialog 3 with a reference when the screen
    // gave none; `imagen`, when given, its picture over the demo; `antes`,
    // when given, run on the dialog before Guardar). Answers the stored key;
    // the screen is left in `tpv`.
    QString vender(MDIInicio &v, int pantalla, int cobro, const QString &codigo, const QString &cantidad, FrmTpv *&tpv,
                   const QString &imagen = QString(), const std::function<void(FrmTpvGuardar &)> &antes = {})
    {
        config().PantallaPorDefaultEnTpv = pantalla;
        config().PantallaDeCobroEnTpv = cobro;
        tpv = AbrirDesdeMenu<FrmTpv>(v, QStringLiteral("mnuReg"), 24, QStringLiteral("FrmTpv%1").arg(pantalla));
        if (!tpv)
            return QString();
        if (pantalla == 3) {
            tpv->Fg1->fijarCelda(1, 1);
            tpv->Fg1->fijarTexto(1, 1, cantidad);
            tpv->despuesDeEditar(1, 1);
            tpv->Fg1->fijarCelda(1, 2);
            tpv->Fg1->fijarTexto(1, 2, codigo);
            tpv->despuesDeEditar(1, 2);
            tpv->Fg1->setFocus();
        } else {
            tpv->Datos(0)->setText(cantidad + QLatin1Char('*') + codigo);
            QTest::keyClick(tpv->Datos(0), Qt::Key_Return);
        }
        QTest::qWait(50); // the layouts take the new texts' sizes
        const QString clave = tpv->Remision->text();
        AlAbrirse<FrmTpvGuardar> dialogos([&](FrmTpvGuardar &d) {
            QCOMPARE(d.objectName(), QStringLiteral("FrmTpvGuardar%1").arg(cobro));
            QCOMPARE(d.windowTitle(), QStringLiteral("Punto de Venta  GUARDAR"));
            if (cobro == 3 && d.Datos(1)->text().trimmed().isEmpty())
                d.Datos(1)->setText(QStringLiteral("MOSTRADOR"));
            if (!imagen.isEmpty()) {
                d.move(v.geometry().center() - d.rect().center());
                QTest::qWait(50);
                QVERIFY(GuardarImagenSobre(v, d, imagen));
            }
            if (antes)
                antes(d);
            d.Guardar->click();
        });
        QTest::keyClick(pantalla == 3 ? static_cast<QWidget *>(tpv->Fg1) : tpv->Datos(0), Qt::Key_F10);
        if (dialogos.abiertos != (cobro == 0 ? 0 : 1))
            return QString();
        return clave;
    }

private Q_SLOTS:
    void initTestCase() { EmpezarInstalacionDePrueba(m_config); }

    void init()
    {
        SesionLimpia::reiniciar();
        sesionTpv() = SesionTpv{};
        // Each case finds only its own tickets.
        QFile::remove(m_datos.filePath(QStringLiteral("tickets.txt")));
        m_ui = &InterfazGuion::instalar();
        m_base = std::make_unique<BasePrueba>();
        // The demo company as ./run makes it, its data folder in place of @DATOS@.
        CargarEmpresaDemo(bd(), m_datos.path());
        FijarSesionPrueba(*m_base);
        entorno().sesion.Equipo = QStringLiteral("CAJA1");
        InstalarPrograma();
        // The terminal settings of the demo's user, as the login reads them.
        QVERIFY(CargarConfiguracionTpv(bd(), QStringLiteral("ADMINISTRADOR"), QStringLiteral("A"), config()));
        QCOMPARE(config().Ticket.ImpresoraOriginal, m_datos.filePath(QStringLiteral("tickets.txt")));
        FijarImpresoraTicketEnUso(QString());
        fuentesExternas().sorteo = [](int minimo, int) { return minimo; };
    }

    void cleanup()
    {
        QCOMPARE(m_ui->faltantes(), 0);
        FijarImpresoraTicketEnUso(QString());
        fuentesExternas() = FuentesExternas{};
        sesionTpv() = SesionTpv{};
        SesionLimpia::reiniciar();
        m_base.reset();
    }

    void cleanupTestCase() { instalarUi(nullptr); }

    // Each sale screen paid on each payment screen: a ticket of the demo's
    // counter customer, its stock out of store 1 and its ticket printed.
    void ventaEnLaDemo_data()
    {
        QTest::addColumn<int>("pantalla");
        QTest::addColumn<int>("cobro");
        for (int pantalla : {1, 2, 3}) {
            for (int cobro : {1, 2, 3, 0}) {
                const QString nombre = cobro == 0 ? QStringLiteral("tpv%1-directo").arg(pantalla)
                                                  : QStringLiteral("tpv%1-dialogo%2").arg(pantalla).arg(cobro);
                QTest::newRow(qPrintable(nombre)) << pantalla << cobro;
            }
        }
    }

    void ventaEnLaDemo()
    {
        QFETCH(int, pantalla);
        QFETCH(int, cobro);
        const QString codigo = QStringLiteral("HM-0001");
        const double antes = existencia(codigo);
        PrincipalPrueba v;
        QVERIFY(MostrarPrincipal(v, QSize(1024, 768)));
        FrmTpv *tpv = nullptr;
        const QString imagen = capturar() && cobro != 0 && (cobro == pantalla || (pantalla == 2 && cobro == 3))
                                   ? QStringLiteral("frmtpv%1-guardar%2-demo.png").arg(pantalla).arg(cobro)
                                   : QString();
        const QString clave = vender(v, pantalla, cobro, codigo, QStringLiteral("2"), tpv, imagen);
        QVERIFY(tpv);
        QVERIFY(!clave.isEmpty());
        QCOMPARE(m_ui->textos().join(QLatin1Char('|')), QString());
        QCOMPARE(sesionTpv().ventaTpv.Remision, clave);
        // The screen starts the next sale.
        QCOMPARE(tpv->Status->text(), kVentaNormal);
        QVERIFY(tpv->Remision->text() != clave);
        QCOMPARE(tpv->Fg1->texto(1, tpv->variante().colCodigo), QString());

        const auto columna = [&](const char *nombre) {
            return ValorDe(bd(), QStringLiteral("select %1 from remisiones where remision = ?").arg(nombre), {clave});
        };
        QCOMPARE(columna("tipo").toString(), QStringLiteral("TICKET"));
        QCOMPARE(columna("cliente").toInt(), 1);
        QCOMPARE(columna("agente").toInt(), 1);
        QCOMPARE(columna("tienda").toInt(), 1);
        QCOMPARE(columna("equipo").toString(), QStringLiteral("CAJA1"));
        QCOMPARE(ValorDe(bd(),
                         QStringLiteral("select cantidad from [remisiones detalles] where remision = ? "
                                        "and codigo = ?"),
                         {clave, codigo})
                     .toDouble(),
                 2.0);
        QCOMPARE(existencia(codigo), antes - 2);
        const QString folio = clave.section(QLatin1Char('-'), 0, 0);
        QVERIFY2(tickets().contains(QStringLiteral("FOLIO: ") + folio), qPrintable(tickets()));
        QVERIFY(!tickets().contains(QStringLiteral("REIMPRESION")));

        // "&Remisiones" lists it.
        QMdiSubWindow *subLista = nullptr;
        auto *lista = AbrirDesdeMenu<VentanaLista>(v, QStringLiteral("mnuReg"), 7, QStringLiteral("FrmRemisiones"),
                                                   &subLista);
        QVERIFY(lista);
        Rejilla *g = lista->Fg1;
        QTRY_VERIFY(g->filas() > g->filasFijas());
        g->leerTodo();
        QVERIFY(g->buscarFila(clave, g->filasFijas(), g->indiceCampo(QStringLiteral("remision"))) > 0);
        if (capturar() && pantalla == 2 && cobro == 0)
            QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/remisiones-venta-tpv-demo.png")));
        v.Area->closeAllSubWindows();
    }

    // The screens with prices with tax charge what the note stores and the
    // ticket prints: the tax taken out of a price leaves a price without tax
    // of four decimals, and the note's amounts follow from that price. The
    // figure is the note's chain worked by hand: price / (1 + rate) to 4
    // decimals, times the quantity to 4, its tax to 4, their sum to 4, shown
    // to the cent (exact halves to the even digit).
    void unaCifraEnTodasPartes_data()
    {
        QTest::addColumn<int>("pantalla");
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<double>("precio");
        QTest::addColumn<double>("impuesto");
        QTest::addColumn<QString>("cifra");
        struct Caso
        {
            const char *cantidad;
            double precio;
            double impuesto;
            const char *cifra;
        };
        static const Caso casos[] = {
            {"1", 0.99, 0, "0.99"},
            {"1", 0.99, 16, "0.99"},
            {"1", 1.00, 0, "1.00"},
            {"1", 1.00, 16, "1.00"},
            {"1", 19.99, 0, "19.99"},
            {"1", 19.99, 16, "19.99"},
            {"1", 1234.57, 0, "1,234.57"},
            {"1", 1234.57, 16, "1,234.57"},
            {"7", 0.99, 0, "6.93"},
            {"7", 0.99, 16, "6.93"},
            {"7", 1.00, 0, "7.00"},
            {"7", 1.00, 16, "7.00"},
            {"7", 19.99, 0, "139.93"},
            {"7", 19.99, 16, "139.93"},
            {"7", 1234.57, 0, "8,641.99"},
            {"7", 1234.57, 16, "8,641.99"},
            {"1000", 0.99, 0, "990.00"},
            {"1000", 0.99, 16, "989.94"},
            {"1000", 1.00, 0, "1,000.00"},
            {"1000", 1.00, 16, "1,000.04"},
            {"1000", 19.99, 0, "19,990.00"},
            {"1000", 19.99, 16, "19,990.05"},
            {"1000", 1234.57, 0, "1,234,570.00"},
            {"1000", 1234.57, 16, "1,234,570.02"},
            {"12.5", 0.99, 0, "12.38"},
            {"12.5", 0.99, 16, "12.37"},
            {"12.5", 1.00, 0, "12.50"},
            {"12.5", 1.00, 16, "12.50"},
            {"12.5", 19.99, 0, "249.88"},
            {"12.5", 19.99, 16, "249.88"},
            {"12.5", 1234.57, 0, "15,432.12"},
            {"12.5", 1234.57, 16, "15,432.13"},
        };
        for (int pantalla : {2, 3}) {
            for (const Caso &c : casos)
                QTest::addRow("tpv%d %s x %.2f al %.0f%%", pantalla, c.cantidad, c.precio, c.impuesto)
                    << pantalla << QString::fromLatin1(c.cantidad) << c.precio << c.impuesto
                    << QString::fromLatin1(c.cifra);
        }
    }

    void unaCifraEnTodasPartes()
    {
        QFETCH(int, pantalla);
        QFETCH(QString, cantidad);
        QFETCH(double, precio);
        QFETCH(double, impuesto);
        QFETCH(QString, cifra);
        const QString codigo = QStringLiteral("HM-0001");
        bd().ejecutar(QStringLiteral("update productos set precio = ?, impuesto = ? where codigo = ?"),
                      {precio, impuesto, codigo});
        PrincipalPrueba v;
        QVERIFY(MostrarPrincipal(v, QSize(1024, 768)));
        FrmTpv *tpv = nullptr;
        QString pantallaTotal, propuesta, cambio;
        const QString pago = QStringLiteral("2000000");
        const QString clave = vender(v, pantalla, 2, codigo, cantidad, tpv, QString(), [&](FrmTpvGuardar &d) {
            pantallaTotal = tpv->Total->text();
            propuesta = d.Datos(1)->text();
            d.Datos(1)->setText(pago);
            cambio = d.Datos(2)->text();
        });
        QVERIFY(!clave.isEmpty());
        QCOMPARE(pantallaTotal, cifra);
        QCOMPARE(propuesta, cifra);
        QCOMPARE(cambio, FormatoNumero(ValorNumerico(pago) - ValorNumerico(cifra), QStringLiteral("#,##0.00")));
        const double guardado =
            ValorDe(bd(), QStringLiteral("select total from remisiones where remision = ?"), {clave}).toDouble();
        QCOMPARE(FormatoNumero(guardado, QStringLiteral("#,##0.00")), cifra);
        static const QRegularExpression lineaTotal(QStringLiteral("\\bTOTAL +\\$ +([0-9,.]+)"));
        const QRegularExpressionMatch m = lineaTotal.match(tickets());
        QVERIFY2(m.hasMatch(), qPrintable(tickets()));
        QCOMPARE(QString(m.captured(1)).remove(QLatin1Char(',')), QString(cifra).remove(QLatin1Char(',')));
        v.Area->closeAllSubWindows();
    }

    // A sale saved from FrmTpv2 reopened on FrmTpv3 from "Remisión a Editar",
    // changed to one unit and paid again on dialog 3: the note keeps its key,
    // the unit goes back to stock and the reprint is asked and appended.
    void cambiosEnFrmTpv3()
    {
        const QString codigo = QStringLiteral("HM-0001");
        const double antes = existencia(codigo);
        PrincipalPrueba v;
        QVERIFY(MostrarPrincipal(v, QSize(1024, 768)));
        FrmTpv *tpv2 = nullptr;
        const QString clave = vender(v, 2, 0, codigo, QStringLiteral("2"), tpv2);
        QVERIFY(!clave.isEmpty());
        QCOMPARE(existencia(codigo), antes - 2);

        FrmTpv *tpv3 = nullptr;
        config().PantallaPorDefaultEnTpv = 3;
        config().PantallaDeCobroEnTpv = 3;
        QMdiSubWindow *sub3 = nullptr;
        tpv3 = AbrirDesdeMenu<FrmTpv>(v, QStringLiteral("mnuReg"), 24, QStringLiteral("FrmTpv3"), &sub3);
        QVERIFY(tpv3);
        sub3->setGeometry(QRect(QPoint(0, 0), v.Area->viewport()->size()));
        AlAbrirse<MDIInicioTablas> elegir([&](MDIInicioTablas &t) {
            const int f = t.Fg1->buscarFila(clave, t.Fg1->filasFijas(), 1);
            QVERIFY(f > 0);
            t.Fg1->fijarCelda(f, 1);
            t.ElegirFila(true);
        });
        tpv3->Fg1->setFocus();
        QTest::keyClick(tpv3->Fg1, Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(elegir.abiertos, 1);
        QCOMPARE(tpv3->Status->text(), kVentaCambios);
        QCOMPARE(tpv3->Remision->text(), clave);
        QCOMPARE(tpv3->Fg1->texto(1, 2), codigo);
        tpv3->Fg1->fijarCelda(1, 1);
        tpv3->Fg1->fijarTexto(1, 1, QStringLiteral("1"));
        tpv3->despuesDeEditar(1, 1);
        tpv3->Datos(0)->setText(QStringLiteral("MOSTRADOR"));
        QTest::qWait(50); // the layouts take the new texts' sizes
        if (capturar())
            QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/frmtpv3-cambios-demo.png")));

        m_ui->responder(Respuesta::Si);
        AlAbrirse<FrmTpvGuardar> dialogos([&](FrmTpvGuardar &d) {
            QCOMPARE(d.objectName(), QStringLiteral("FrmTpvGuardar3"));
            QCOMPARE(d.Datos(1)->text(), QStringLiteral("MOSTRADOR"));
            if (capturar()) {
                d.move(v.geometry().center() - d.rect().center());
                QTest::qWait(50);
                QVERIFY(GuardarImagenSobre(v, d, QStringLiteral("frmtpv3-cambios-guardar3-demo.png")));
            }
            d.Guardar->click();
        });
        tpv3->Fg1->setFocus();
        QTest::keyClick(tpv3->Fg1, Qt::Key_F10);
        QCOMPARE(dialogos.abiertos, 1);
        QCOMPARE(m_ui->textos(), QStringList{QStringLiteral("ReImprimir la remisión: ") + clave});
        QCOMPARE(existencia(codigo), antes - 1);
        QCOMPARE(ValorDe(bd(), QStringLiteral("select cantidad from [remisiones detalles] where remision = ?"), {clave})
                     .toDouble(),
                 1.0);
        QCOMPARE(
            ValorDe(bd(), QStringLiteral("select referencia from remisiones where remision = ?"), {clave}).toString(),
            QStringLiteral("MOSTRADOR"));
        QVERIFY(tickets().contains(QStringLiteral("REIMPRESION")));
        QCOMPARE(tpv3->Status->text(), kVentaNormal);
        QVERIFY(tpv3->Remision->text() != clave);
        v.Area->closeAllSubWindows();
    }
};

VELTRANO_PRUEBA(TstVentaTpvDemo)
#include "tst_ventatpvdemo.moc"
