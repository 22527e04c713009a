// The checkout of a sale as a cashier pays it, on both database kinds: by
// payment screen and by state, the agent of the store, the kind step, the
// three payment dialogs' checks with their messages, focus and blinking, and
// what each hands the save (a fake here that records it); the dialogs over a
// sale screen at 1024x768 for a look.
#include "common/sesion/entorno.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "pos/cobro/cobrarventa.h"
#include "pos/cobro/frmtpvguardar1.h"
#include "pos/cobro/frmtpvguardar2.h"
#include "pos/cobro/frmtpvguardar3.h"
#include "pos/configuraciontpv/configuraciontpv.h"
#include "pos/ventatpv/frmtpv.h"
#include "pos/ventatpv/manejadorestpv.h"
#include "pos/ventatpv/reglasventatpv.h"

#include "alabrirse.h"
#include "capturas.h"
#include "filaprueba.h"
#include "sesionprueba.h"

#include "registropruebas.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// A customer with what the fiscal check asks for.
QVariantMap clienteCompleto(int numero, const QVariantMap &otros = {})
{
    QVariantMap v{{"numero", numero},
                  {"nombre", QStringLiteral("CLIENTE %1").arg(numero)},
                  {"rfc", "AAA010101AAA"},
                  {"calle", "JUAREZ"},
                  {"noexterior", "10"},
                  {"colonia", "CENTRO"},
                  {"municipio", "GUADALAJARA"},
                  {"estado", "JALISCO"},
                  {"pais", "MEXICO"},
                  {"codigopostal", "44100"},
                  {"plazo", 0},
                  {"metodo", 2},
                  {"numctapago", ""},
                  {"credito", 0},
                  {"saldo", 0}};
    for (auto it = otros.cbegin(); it != otros.cend(); ++it)
        v.insert(it.key(), it.value());
    return v;
}

// The box of a dialog that has the keyboard focus, by its index; -1 for none.
int cajaConFoco(const FrmTpvGuardar &d)
{
    for (int i = 0; i <= 6; ++i) {
        if (d.Datos(i) && d.Datos(i)->hasFocus())
            return i;
    }
    return -1;
}

// Types into a box and leaves it as Enter leaves it.
void escribirYSalir(QLineEdit *caja, const QString &texto)
{
    caja->setFocus();
    caja->setText(texto);
    QTest::keyClick(caja, Qt::Key_Return);
}

} // namespace

class TstCobroVenta : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // What the fake saves were handed: the save's name and the payment.
    QList<QPair<QString, CobroVenta>> m_guardados;

    void producto(const QString &codigo, double precio)
    {
        InsertarFilaValida(bd(), QStringLiteral("productos"),
                           {{"codigo", codigo},
                            {"producto", QString(QStringLiteral("PRODUCTO ") + codigo)},
                            {"unidad", "PZA"},
                            {"precio", precio},
                            {"venta", precio / 1.16},
                            {"impuesto", 16},
                            {"costo", 10},
                            {"almacen1", 100},
                            {"marca", 1}});
    }

    void remision(const QString &serie, int folio)
    {
        InsertarFilaValida(bd(), QStringLiteral("remisiones"),
                           {{"remision", QStringLiteral("%1-%2").arg(folio).arg(serie)},
                            {"serie", serie},
                            {"folio", folio},
                            {"status", "POR FACTURAR"},
                            {"tipo", "TICKET"},
                            {"cliente", 1}});
    }

    // A sale screen with one line of `codigo` (1 x 116.00 with tax).
    std::unique_ptr<FrmTpv> venta(int pantalla, const QString &codigo = QStringLiteral("P100"))
    {
        auto v = std::make_unique<FrmTpv>(pantalla);
        if (pantalla == 3) {
            v->Fg1->fijarCelda(1, 1);
            v->Fg1->fijarTexto(1, 1, QStringLiteral("1"));
            v->despuesDeEditar(1, 1);
            v->Fg1->fijarCelda(1, 2);
            v->Fg1->fijarTexto(1, 2, codigo);
            v->despuesDeEditar(1, 2);
        } else {
            v->Datos(0)->setText(codigo);
            QTest::keyClick(v->Datos(0), Qt::Key_Return);
        }
        return v;
    }

    static ConfiguracionTpv &config() { return sesionTpv().configuracionTpv; }

private Q_SLOTS:
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        sesionTpv() = SesionTpv{};
        ConfiguracionTpv &t = config();
        t.Ticket.Serie = QStringLiteral("T");
        t.Nota.Serie = QStringLiteral("N");
        t.Cotizacion.Serie = QStringLiteral("C");
        t.Actual.Serie = QStringLiteral("T");
        t.TiposPermitidos = QStringLiteral("T,N,C");
        t.ClientePorDefaultEnTpv = 1;
        t.PantallaDeCobroEnTpv = 1;
        t.PermitirModificarPrecioEnTpv = QStringLiteral("S");
        entorno().sesion.Tienda = 1;
        entorno().empresa.Guardar_Sin_Existencias = true;
        InsertarFilaValida(
            bd(), QStringLiteral("clientes"),
            clienteCompleto(1,
                            {{"nombre", "PUBLICO EN GENERAL"}, {"plazo", 15}, {"metodo", 4}, {"numctapago", "4321"}}));
        InsertarFilaValida(bd(), QStringLiteral("clientes"), clienteCompleto(2, {{"rfc", "XYZ"}}));
        InsertarFilaValida(bd(), QStringLiteral("clientes"),
                           clienteCompleto(3, {{"plazo", 30}, {"credito", 1000}, {"saldo", 5000}}));
        InsertarFilaValida(bd(), QStringLiteral("agentes"), {{"numero", 7}, {"tienda", 1}});
        producto(QStringLiteral("P100"), 116);
        producto(QStringLiteral("P99"), 100);
        remision(QStringLiteral("C"), 4);
        fuentesExternas().sorteo = [](int minimo, int) { return minimo; };
        fuentesExternas().reloj = [] { return QDateTime(QDate(2026, 3, 5), QTime(15, 4, 9)); };
        m_guardados.clear();
        for (const QString &nombre : {kGuardarVenta, kGuardarCambiosVenta}) {
            manejadoresTpv().guardados.insert(nombre, [this, nombre](FrmTpv &, const CobroVenta &c) {
                m_guardados.append({nombre, c});
            });
        }
        InstalarCobroTpv();
    }

    void cleanup()
    {
        QCOMPARE(ui().faltantes(), 0);
        manejadoresTpv() = ManejadoresTpv{};
        fuentesExternas() = FuentesExternas{};
        sesionTpv() = SesionTpv{};
        m_sesion.reset();
    }

    // Each payment screen on each sale screen, accepted as it opens (FrmTpv3's
    // boxes give the reference and observations): the dialog that opens and
    // what the save is handed. What an earlier sale or document left in the
    // records never reaches screens 2, 3 and the direct save.
    void cobroPorPantalla_data()
    {
        QTest::addColumn<int>("pantalla");
        QTest::addColumn<int>("cobro");
        QTest::addColumn<QString>("dialogo"); // empty: none
        QTest::addColumn<qint16>("plazo");
        QTest::addColumn<qint32>("metodo");
        QTest::addColumn<QString>("metodoDePago");
        QTest::addColumn<QString>("condiciones");
        QTest::addColumn<QString>("cuenta");
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QString>("observaciones");
        const QString e = QStringLiteral("EFECTIVO"), c = QStringLiteral("CONTADO"), na = QStringLiteral("NO APLICA");
        // The customer's own 15 days and method 4, account 4321.
        QTest::newRow("tpv2-dialogo1") << 2 << 1 << "FrmTpvGuardar1" << qint16(15) << 4 << "TRANSFERENCIA"
                                       << "CREDITO"
                                       << "4321"
                                       << ""
                                       << "";
        QTest::newRow("tpv1-dialogo2") << 1 << 2 << "FrmTpvGuardar2" << qint16(0) << 2 << e << c << na << ""
                                       << "";
        QTest::newRow("tpv3-dialogo3") << 3 << 3 << "FrmTpvGuardar3" << qint16(0) << 2 << e << c << na << "MOSTRADOR"
                                       << "SIN BOLSA";
        QTest::newRow("tpv3-dialogo1") << 3 << 1 << "FrmTpvGuardar1" << qint16(15) << 4 << "TRANSFERENCIA"
                                       << "CREDITO"
                                       << "4321"
                                       << "MOSTRADOR"
                                       << "SIN BOLSA";
        QTest::newRow("tpv2-directo-0") << 2 << 0 << "" << qint16(0) << 2 << e << c << na << ""
                                        << "";
        QTest::newRow("tpv3-directo-7") << 3 << 7 << "" << qint16(0) << 2 << e << c << na << "MOSTRADOR"
                                        << "SIN BOLSA";
    }

    void cobroPorPantalla()
    {
        QFETCH(int, pantalla);
        QFETCH(int, cobro);
        QFETCH(QString, dialogo);
        config().PantallaDeCobroEnTpv = cobro;
        // Another sale's credit payment left behind.
        VentaTpv &vt = sesionTpv().ventaTpv;
        vt.Plazo = 45;
        vt.Metodo = 9;
        vt.Tipo = QStringLiteral("COTIZACION");
        Comprobante &comprobante = entorno().comprobante;
        comprobante.MetodoDePago = QStringLiteral("CHEQUE");
        comprobante.CondicionesDePago = QStringLiteral("CREDITO");
        comprobante.NumCtaPago = QStringLiteral("9999");

        auto v = venta(pantalla);
        if (pantalla == 3) {
            v->Datos(0)->setText(QStringLiteral("MOSTRADOR"));
            v->Datos(2)->setText(QStringLiteral("SIN BOLSA"));
        }
        QString abierto;
        AlAbrirse<FrmTpvGuardar> dialogos([&](FrmTpvGuardar &d) {
            abierto = d.objectName();
            QCOMPARE(d.windowTitle(), QStringLiteral("Punto de Venta  GUARDAR"));
            QCOMPARE(d.Datos(0)->text(), QStringLiteral("T"));
            d.Guardar->click();
        });
        v->CobrarVenta();
        QCOMPARE(abierto, dialogo);
        QCOMPARE(dialogos.abiertos, dialogo.isEmpty() ? 0 : 1);
        QCOMPARE(v->agenteVenta(), 7);
        QCOMPARE(m_guardados.size(), 1);
        QCOMPARE(m_guardados.at(0).first, kGuardarVenta);
        const CobroVenta &g = m_guardados.at(0).second;
        QCOMPARE(g.tipo, QStringLiteral("TICKET"));
        QCOMPARE(g.cliente, 1);
        QTEST(g.plazo, "plazo");
        QTEST(g.metodo, "metodo");
        QTEST(g.metodoDePago, "metodoDePago");
        QTEST(g.condicionesDePago, "condiciones");
        QTEST(g.numCtaPago, "cuenta");
        QTEST(g.referencia, "referencia");
        QTEST(g.observaciones, "observaciones");
        // The records agree with what was handed over.
        QCOMPARE(vt.Plazo, g.plazo);
        QCOMPARE(comprobante.MetodoDePago, g.metodoDePago);
        QCOMPARE(comprobante.NumCtaPago, g.numCtaPago);
        QCOMPARE(vt.Total, 116.0);
        QVERIFY(ui().mostrados().isEmpty());
    }

    // A sale that is only consulted cannot be paid; FrmTpv3 re-saves a sale
    // being changed, offering only its own kind, and leaves series and key as
    // they were.
    void cobroPorEstado_data()
    {
        QTest::addColumn<int>("pantalla");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("guardado"); // empty: refused
        QTest::newRow("tpv1-consulta") << 1 << kVentaConsulta << "";
        QTest::newRow("tpv2-consulta") << 2 << kVentaConsulta << "";
        QTest::newRow("tpv2-cambios") << 2 << kVentaCambios << "";
        QTest::newRow("tpv3-status-guardado") << 3 << "POR FACTURAR"
                                              << "";
        QTest::newRow("tpv3-cambios") << 3 << kVentaCambios << kGuardarCambiosVenta;
    }

    void cobroPorEstado()
    {
        QFETCH(int, pantalla);
        QFETCH(QString, status);
        QFETCH(QString, guardado);
        sesionTpv().ventaTpv.TipoFijo = QStringLiteral("N");
        auto v = venta(pantalla);
        v->Status->setText(status);
        v->Serie->setText(QStringLiteral("N"));
        v->Remision->setText(QStringLiteral("12-N"));
        AlAbrirse<FrmTpvGuardar> dialogos([&](FrmTpvGuardar &d) {
            QCOMPARE(d.Como->text(), QStringLiteral("N"));
            QCOMPARE(d.Datos(0)->text(), QStringLiteral("N"));
            QTest::keyClick(d.Datos(0), Qt::Key_Return);
            d.Guardar->click();
        });
        v->CobrarVenta();
        if (guardado.isEmpty()) {
            QCOMPARE(ui().textos(), QStringList{kSoloConsulta});
            QCOMPARE(ui().ultimo().titulo, QStringLiteral("Veltrano"));
            QCOMPARE(dialogos.abiertos, 0);
            QVERIFY(m_guardados.isEmpty());
            return;
        }
        QCOMPARE(dialogos.abiertos, 1);
        QCOMPARE(m_guardados.size(), 1);
        QCOMPARE(m_guardados.at(0).first, guardado);
        QCOMPARE(m_guardados.at(0).second.tipo, QStringLiteral("NOTA"));
        QCOMPARE(v->Remision->text(), QStringLiteral("12-N"));
        QCOMPARE(v->Serie->text(), QStringLiteral("N"));
    }

    // The store's only agent is the sale's; with none or several the lookup
    // asks at every checkout, and no pick refuses FrmTpv1 and FrmTpv2 while
    // FrmTpv3 goes on with agent 0.
    void agente_data()
    {
        QTest::addColumn<int>("agentes"); // more agents of store 1 besides number 7
        QTest::addColumn<int>("pantalla");
        QTest::addColumn<bool>("elegir");
        QTest::addColumn<int>("listas");
        QTest::addColumn<int>("agente");
        QTest::addColumn<bool>("guardada");
        QTest::newRow("uno") << 0 << 2 << false << 0 << 7 << true;
        QTest::newRow("dos-elegido") << 1 << 2 << true << 1 << 7 << true;
        QTest::newRow("dos-ninguno-tpv1") << 1 << 1 << false << 1 << 0 << false;
        QTest::newRow("dos-ninguno-tpv2") << 1 << 2 << false << 1 << 0 << false;
        QTest::newRow("dos-ninguno-tpv3") << 1 << 3 << false << 1 << 0 << true;
    }

    void agente()
    {
        QFETCH(int, agentes);
        QFETCH(int, pantalla);
        QFETCH(bool, elegir);
        for (int i = 0; i < agentes; ++i)
            InsertarFilaValida(bd(), QStringLiteral("agentes"), {{"numero", 20 + i}, {"tienda", 1}});
        InsertarFilaValida(bd(), QStringLiteral("agentes"), {{"numero", 30}, {"tienda", 2}});
        config().PantallaDeCobroEnTpv = 0;
        auto v = venta(pantalla);
        AlAbrirse<MDIInicioTablas> lista([&](MDIInicioTablas &t) { t.ElegirFila(elegir); });
        v->CobrarVenta();
        QTEST(lista.abiertos, "listas");
        QTEST(v->agenteVenta(), "agente");
        QFETCH(bool, guardada);
        QCOMPARE(m_guardados.size(), guardada ? 1 : 0);
        if (!guardada)
            QCOMPARE(ui().textos(), QStringList{QStringLiteral("Se requiere un número de agente mayor a cero")});
    }

    // The kind step in each dialog: the permitted kinds "N,C" open with "N"
    // and refuse "T"; "C" gives the screen the quotation series and its next
    // key, which stay after Salir or the close box.
    void pasoDeTipo_data()
    {
        QTest::addColumn<int>("cobro");
        QTest::newRow("dialogo1") << 1;
        QTest::newRow("dialogo2") << 2;
        QTest::newRow("dialogo3") << 3;
    }

    void pasoDeTipo()
    {
        QFETCH(int, cobro);
        config().PantallaDeCobroEnTpv = cobro;
        config().TiposPermitidos = QStringLiteral("N,C");
        auto v = venta(2);
        QCOMPARE(v->Remision->text(), QStringLiteral("1-T"));
        AlAbrirse<FrmTpvGuardar> dialogos([&](FrmTpvGuardar &d) {
            QCOMPARE(d.Como->text(), QStringLiteral("N,C"));
            QCOMPARE(d.Datos(0)->text(), QStringLiteral("N"));
            QCOMPARE(cajaConFoco(d), 0);
            escribirYSalir(d.Datos(0), QStringLiteral("T"));
            QCOMPARE(v->Serie->text(), QStringLiteral("T")); // not offered: no step
            d.guardar();
            QCOMPARE(ui().textos(), QStringList{QStringLiteral("Se requiere la entrada de tipo [N,C]")});
            QCOMPARE(ui().ultimo().titulo, QStringLiteral("Veltrano"));
            QCOMPARE(cajaConFoco(d), 0);
            escribirYSalir(d.Datos(0), QStringLiteral("C"));
            QCOMPARE(v->Serie->text(), QStringLiteral("C"));
            QCOMPARE(v->Remision->text(), QStringLiteral("5-C"));
            // The close box leaves as Salir does.
            if (cobro == 3)
                d.close();
            else
                d.Salir->click();
        });
        v->CobrarVenta();
        QCOMPARE(dialogos.abiertos, 1);
        QVERIFY(!sesionTpv().ventaTpv.Confirmado);
        QVERIFY(m_guardados.isEmpty());
        QCOMPARE(v->Serie->text(), QStringLiteral("C"));
        QCOMPARE(v->Remision->text(), QStringLiteral("5-C"));
        QCOMPARE(v->Folio->text(), QStringLiteral("1"));
    }

    // Each dialog's checks in order: the message (title "Veltrano"), the box
    // that gets the focus, or the acceptance with what the save is handed.
    void revisiones_data()
    {
        QTest::addColumn<int>("cobro");
        QTest::addColumn<QString>("producto");
        QTest::addColumn<QStringList>("entradas"); // "index=text", typed and left in order
        QTest::addColumn<QString>("mensaje");      // empty: accepted
        QTest::addColumn<int>("foco");
        QTest::addColumn<QString>("cuenta"); // accepted: the account handed over
        QTest::addColumn<qint16>("plazo");

        QTest::newRow("g1-tipo") << 1 << "P100" << QStringList{"0=X", "1=2"} << "Se requiere la entrada de tipo [T,N,C]"
                                 << 0 << "" << qint16(0);
        QTest::newRow("g1-cliente") << 1 << "P100" << QStringList{"1=99"}
                                    << "Se requiere la entrada de un número de cliente" << 1 << "" << qint16(0);
        QTest::newRow("g1-metodo") << 1 << "P100" << QStringList{"3=99"}
                                   << "Se requiere la entrada de un Método de Pago" << 3 << "" << qint16(0);
        QTest::newRow("g1-condiciones") << 1 << "P100" << QStringList{"5= "}
                                        << "Se requiere la entrada de Condiciones de Pago" << 2 << "" << qint16(0);
        QTest::newRow("g1-rfc") << 1 << "P100" << QStringList{"1=2"} << "El RFC de este cliente no es válido: XYZ" << -1
                                << "" << qint16(0);
        QTest::newRow("g1-credito") << 1 << "P100" << QStringList{"1=3"} << "Límite de crédito excedido ! ! !" << -1
                                    << "" << qint16(0);
        QTest::newRow("g1-contado-pasa-limite")
            << 1 << "P100" << QStringList{"1=3", "2=0"} << "" << -1 << "NO IDENTIFICADO" << qint16(0);
        QTest::newRow("g1-tres-digitos") << 1 << "P100" << QStringList{"4=123"} << "" << -1 << "NO IDENTIFICADO"
                                         << qint16(15);
        QTest::newRow("g1-cuatro-digitos")
            << 1 << "P100" << QStringList{"4=5678", "2=7"} << "" << -1 << "5678" << qint16(7);
        QTest::newRow("g2-tipo") << 2 << "P99" << QStringList{"0="} << "Se requiere la entrada de tipo [T,N,C]" << 0
                                 << "" << qint16(0);
        QTest::newRow("g2-99.99") << 2 << "P99" << QStringList{"1=99.99"} << "Su pago debe ser mayor o igual al total"
                                  << 1 << "" << qint16(0);
        QTest::newRow("g2-100.00") << 2 << "P99" << QStringList{"1=100"} << "" << -1 << "NO APLICA" << qint16(0);
        QTest::newRow("g3-tipo") << 3 << "P100" << QStringList{"0=,", "1=X"} << "Se requiere la entrada de tipo [T,N,C]"
                                 << 0 << "" << qint16(0);
        QTest::newRow("g3-referencia") << 3 << "P100" << QStringList{"1=  "} << "Se requiere un nombre de referencia"
                                       << 1 << "" << qint16(0);
    }

    void revisiones()
    {
        QFETCH(int, cobro);
        QFETCH(QString, producto);
        QFETCH(QStringList, entradas);
        QFETCH(QString, mensaje);
        QFETCH(int, foco);
        config().PantallaDeCobroEnTpv = cobro;
        auto v = venta(2, producto);
        AlAbrirse<FrmTpvGuardar> dialogos([&](FrmTpvGuardar &d) {
            if (cobro == 3)
                d.Datos(1)->setText(QStringLiteral("MOSTRADOR"));
            for (const QString &e : entradas) {
                const int i = e.section(QLatin1Char('='), 0, 0).toInt();
                escribirYSalir(d.Datos(i), e.section(QLatin1Char('='), 1));
            }
            if (cobro == 2 && entradas.constFirst().startsWith(QLatin1String("1=")))
                QCOMPARE(d.Datos(2)->text(), mensaje.isEmpty() ? QStringLiteral("0.00") : QStringLiteral("-0.01"));
            d.guardar();
            if (mensaje.isEmpty())
                return;
            QCOMPARE(ui().textos(), QStringList{mensaje});
            QCOMPARE(ui().ultimo().titulo, QStringLiteral("Veltrano"));
            if (foco >= 0)
                QCOMPARE(cajaConFoco(d), foco);
            d.Salir->click();
        });
        v->CobrarVenta();
        QCOMPARE(dialogos.abiertos, 1);
        QCOMPARE(m_guardados.size(), mensaje.isEmpty() ? 1 : 0);
        if (mensaje.isEmpty()) {
            QTEST(m_guardados.at(0).second.numCtaPago, "cuenta");
            QTEST(m_guardados.at(0).second.plazo, "plazo");
            // An account the rule drops is said; nothing else is.
            const QStringList avisos = entradas.contains(QStringLiteral("4=123")) ? QStringList{QStringLiteral(
                                           "La cuenta de pago \"123\" tiene menos de 4 caracteres: se deja vacía.")}
                                                                                  : QStringList();
            QCOMPARE(ui().textos(), avisos);
        }
    }

    // FrmTpvGuardar1 as it opens and as its boxes are left: the customer's
    // name, days, method and account; the catalogs by F1 and double click;
    // the conditions after the days; Guardar
    // only with a customer; a refusal blinks in Msg1 (2500 ms shown, 250 ms
    // hidden) until an accepted Guardar stops it.
    void dialogo1()
    {
        auto v = venta(3);
        v->Datos(0)->setText(QStringLiteral("MESA 4"));
        AlAbrirse<FrmTpvGuardar1> dialogos([&](FrmTpvGuardar1 &d) {
            QCOMPARE(d.Datos(1)->text(), QStringLiteral("1"));
            QCOMPARE(d.Nombre(0)->text(), QStringLiteral("PUBLICO EN GENERAL"));
            QCOMPARE(d.Datos(2)->text(), QStringLiteral("15"));
            QTRY_COMPARE(d.Datos(3)->text(), QStringLiteral("4"));
            QCOMPARE(d.Nombre(5)->text(), QStringLiteral("TRANSFERENCIA"));
            QCOMPARE(d.Datos(4)->text(), QStringLiteral("4321"));
            QCOMPARE(d.Datos(5)->text(), QStringLiteral("CREDITO"));
            QCOMPARE(d.Datos(6)->text(), QStringLiteral("MESA 4"));
            QVERIFY(d.Guardar->isEnabled());
            QCOMPARE(d.Timer->interval(), 0);
            QVERIFY(!d.Timer->isActive());

            // F1 in the method box and a double click in the customer box
            // open their catalogs; a pick fills the box and moves on.
            QStringList titulos;
            AlAbrirse<MDIInicioTablas> lista([&](MDIInicioTablas &t) {
                titulos << t.windowTitle();
                t.ElegirFila(true);
            });
            d.Datos(3)->setFocus();
            d.Datos(3)->setText(QStringLiteral("0"));
            QTest::keyClick(d.Datos(3), Qt::Key_F1);
            QTRY_COMPARE(lista.abiertos, 1);
            QCOMPARE(d.Datos(3)->text(), QStringLiteral("1"));
            QTRY_COMPARE(d.Nombre(5)->text(), QStringLiteral("NO IDENTIFICADO"));
            QTest::mouseDClick(d.Datos(1), Qt::LeftButton);
            QTRY_COMPARE(lista.abiertos, 2);
            QCOMPARE(titulos, (QStringList{QStringLiteral("Métodos de Pago"), QStringLiteral("Clientes")}));
            QCOMPARE(d.Datos(1)->text(), QStringLiteral("1"));
            QTRY_COMPARE(d.Datos(3)->text(), QStringLiteral("4"));

            escribirYSalir(d.Datos(2), QStringLiteral("0"));
            QCOMPARE(d.Datos(5)->text(), QStringLiteral("CONTADO"));
            escribirYSalir(d.Datos(1), QStringLiteral("77"));
            QCOMPARE(d.Datos(1)->text(), QStringLiteral("0"));
            QCOMPARE(d.Nombre(0)->text(), QStringLiteral("F1"));
            QVERIFY(!d.Guardar->isEnabled());
            escribirYSalir(d.Datos(1), QStringLiteral("2"));
            QVERIFY(d.Guardar->isEnabled());

            d.Guardar->click();
            const QString rfc = QStringLiteral("El RFC de este cliente no es válido: XYZ");
            QCOMPARE(ui().textos(), QStringList{rfc});
            QCOMPARE(d.Msg1->text(), rfc);
            QCOMPARE(d.Timer->interval(), 250);
            QVERIFY(d.Timer->isActive());
            d.parpadear();
            QVERIFY(d.Msg1->isVisible());
            QCOMPARE(d.Timer->interval(), 2500);
            d.parpadear();
            QVERIFY(!d.Msg1->isVisible());
            QCOMPARE(d.Timer->interval(), 250);

            // Guardar pressed without a click's move of the focus (its access
            // key) leaves the box being typed in before the checks: the
            // customer's own 30 days make it a credit sale over its limit.
            d.Datos(1)->setFocus();
            d.Datos(1)->setText(QStringLiteral("3"));
            d.Guardar->click();
            QCOMPARE(ui().textos().value(1), QStringLiteral("Límite de crédito excedido ! ! !"));
            QCOMPARE(d.Datos(2)->text(), QStringLiteral("30"));
            QCOMPARE(d.Nombre(0)->text(), QStringLiteral("CLIENTE 3"));

            escribirYSalir(d.Datos(1), QStringLiteral("1"));
            escribirYSalir(d.Datos(0), QStringLiteral("N"));
            d.Guardar->click();
            QVERIFY(!d.Timer->isActive());
            QVERIFY(d.Msg1->isHidden());
        });
        v->CobrarVenta();
        QCOMPARE(dialogos.abiertos, 1);
        QCOMPARE(m_guardados.size(), 1);
        const CobroVenta &g = m_guardados.at(0).second;
        QCOMPARE(g.tipo, QStringLiteral("NOTA"));
        QCOMPARE(g.referencia, QStringLiteral("MESA 4"));
        QCOMPARE(g.plazo, qint16(15));
        QCOMPARE(sesionTpv().ventaTpv.Tipo, QStringLiteral("NOTA"));
    }

    // The keys of a dialog: Enter and Down forward, Up back, Esc from a box
    // to Salir and from the buttons back to the kind box, never closing;
    // Salir leaves the sale unconfirmed and on screen.
    void teclas()
    {
        config().PantallaDeCobroEnTpv = 3;
        auto v = venta(2);
        AlAbrirse<FrmTpvGuardar3> dialogos([&](FrmTpvGuardar3 &d) {
            QCOMPARE(cajaConFoco(d), 0);
            QTest::keyClick(d.Datos(0), Qt::Key_Return);
            QCOMPARE(cajaConFoco(d), 1);
            QTest::keyClick(d.Datos(1), Qt::Key_Down);
            QCOMPARE(cajaConFoco(d), 2);
            QTest::keyClick(d.Datos(2), Qt::Key_Up);
            QCOMPARE(cajaConFoco(d), 1);
            QTest::keyClick(d.Datos(1), Qt::Key_Escape);
            QVERIFY(d.Salir->hasFocus());
            QTest::keyClick(d.Salir, Qt::Key_Escape);
            QCOMPARE(cajaConFoco(d), 0);
            QTest::keyClick(d.Datos(0), Qt::Key_Escape);
            QVERIFY(d.isVisible());
            d.Salir->click();
        });
        v->CobrarVenta();
        QCOMPARE(dialogos.abiertos, 1);
        QVERIFY(m_guardados.isEmpty());
        QCOMPARE(v->Fg1->texto(1, 1), QStringLiteral("P100"));
    }

    // The amount paid proposes the total selected, so that the first key
    // replaces it: reached by Enter from the kind box and by a click alike.
    void suPagoSeleccionado_data()
    {
        QTest::addColumn<bool>("clic");
        QTest::newRow("enter") << false;
        QTest::newRow("clic") << true;
    }
    void suPagoSeleccionado()
    {
        QFETCH(bool, clic);
        config().PantallaDeCobroEnTpv = 2;
        auto v = venta(2);
        AlAbrirse<FrmTpvGuardar2> dialogos([&](FrmTpvGuardar2 &d) {
            QLineEdit *pago = d.Datos(1);
            QCOMPARE(pago->text(), QStringLiteral("116.00"));
            const QPoint medio(pago->width() / 2, pago->height() / 2);
            if (clic) {
                // A hand's click: the events between the press and the
                // release run before the release comes.
                QTest::mousePress(pago, Qt::LeftButton, {}, medio);
                QTest::qWait(20);
                QTest::mouseMove(pago, medio + QPoint(3, 0));
                QTest::mouseRelease(pago, Qt::LeftButton, {}, medio + QPoint(3, 0));
                QTest::qWait(20);
            } else
                QTest::keyClick(d.Datos(0), Qt::Key_Return);
            QTRY_VERIFY(pago->hasFocus());
            QTest::qWait(20); // what the focus's arrival left to do
            QCOMPARE(pago->selectedText(), QStringLiteral("116.00"));
            QTest::keyClicks(pago, QStringLiteral("200"));
            QCOMPARE(pago->text(), QStringLiteral("200"));
            QCOMPARE(d.Datos(2)->text(), QStringLiteral("84.00"));
            // A second click inside the box places the cursor as usual.
            QTest::mouseClick(pago, Qt::LeftButton, {}, medio);
            QTest::qWait(20);
            QCOMPARE(pago->selectedText(), QString());
            d.Salir->click();
        });
        v->CobrarVenta();
        QCOMPARE(dialogos.abiertos, 1);
    }

    // The three dialogs over a sale screen inside a 1024x768 frame.
    void imagenesParaMirar()
    {
        SOLO_IMAGENES_PARA_MIRAR();
        entorno().sesion.ColorFoco = QColor(255, 255, 192);
        for (int cobro : {1, 2, 3}) {
            QMainWindow marco;
            auto *area = new QMdiArea(&marco);
            marco.setCentralWidget(area);
            marco.resize(1024, 768);
            marco.show();
            auto *v = new FrmTpv(cobro == 3 ? 3 : 2);
            QMdiSubWindow *sub = area->addSubWindow(v);
            sub->resize(v->size() + QSize(12, 34));
            sub->show();
            if (cobro == 3) {
                v->Fg1->fijarCelda(1, 1);
                v->Fg1->fijarTexto(1, 1, QStringLiteral("2"));
                v->despuesDeEditar(1, 1);
                v->Fg1->fijarCelda(1, 2);
                v->Fg1->fijarTexto(1, 2, QStringLiteral("P100"));
                v->despuesDeEditar(1, 2);
                v->Datos(0)->setText(QStringLiteral("MOSTRADOR"));
            } else {
                v->Datos(0)->setText(QStringLiteral("2*P100"));
                QTest::keyClick(v->Datos(0), Qt::Key_Return);
            }
            VentaTpv &vt = sesionTpv().ventaTpv;
            PrepararVentaTpv(vt, v->variante(), PasoCobro::Guardar1,
                             {v->Datos(1)->text(), v->Total->text(), v->Datos(0)->text(), QString()});
            std::unique_ptr<FrmTpvGuardar> d;
            if (cobro == 1) {
                // A customer the fiscal check refuses: the warning in Msg1.
                vt.Cliente = 2;
                auto g1 = std::make_unique<FrmTpvGuardar1>(*v, v);
                g1->guardar();
                g1->parpadear();
                d = std::move(g1);
            } else if (cobro == 2)
                d = std::make_unique<FrmTpvGuardar2>(*v, v);
            else
                d = std::make_unique<FrmTpvGuardar3>(*v, v);
            d->show();
            d->move(marco.geometry().center() - d->rect().center());
            QTest::qWait(50);
            QPixmap imagen = marco.grab();
            QPainter pintor(&imagen);
            const QPoint esquina = d->geometry().topLeft() - marco.geometry().topLeft();
            pintor.drawPixmap(esquina, d->grab());
            // The offscreen platform draws no frame: a line shows the dialog's edge.
            pintor.drawRect(QRect(esquina, d->size()).adjusted(0, 0, -1, -1));
            pintor.end();
            QVERIFY(imagen.save(CarpetaCapturas() + QStringLiteral("/frmtpvguardar%1.png").arg(cobro)));
            d.reset();
        }
    }
};

VELTRANO_PRUEBA(TstCobroVenta)
#include "tst_cobroventa.moc"
