// The payments and credit-notes panel of the purchase list on a real company
// database of the kind the run asks for: its rows (equal payment lines, a
// note over two purchases, cancelled movements), following the list and
// hiding, the read-only opening of a movement through the document viewers,
// the print hand-overs, and the viewers the purchasing subsystem registers.
#include "common/sesion/entorno.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazguion.h"
#include "purchasing/compras/frmcompras.h"
#include "purchasing/instalarcompras.h"
#include "purchasing/listacompras/panelmovimientoscompra.h"

#include "listacomprasprueba.h"
#include "sesionprueba.h"

#include "registropruebas.h"
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QToolButton>

#include <QtTest>

#include <memory>

class TstPanelCompras : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    Manejadores m_antes;
    QStringList m_llamadas;

    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    void pago(const QString &clave, const QDate &fecha, double abono, const QString &status,
              const QList<std::pair<QString, double>> &lineas)
    {
        InsertarFilaValida(bd(), QStringLiteral("cxp"),
                           {{"pago", clave}, {"fecha", fecha}, {"abono", abono}, {"status", status}, {"proveedor", 7}});
        int item = 0;
        for (const auto &[compra, importe] : lineas)
            InsertarFilaValida(bd(), QStringLiteral("cxp detalles"),
                               {{"pago", clave},
                                {"item", ++item},
                                {"compra", compra},
                                {"abono", importe},
                                {"proveedor", 7},
                                {"fecha", fecha}});
    }

    void nota(const QString &clave, const QDate &fecha, double total, const QString &status, const QStringList &compras)
    {
        InsertarFilaValida(bd(), QStringLiteral("notas proveedor"),
                           {{"nota", clave}, {"fecha", fecha}, {"total", total}, {"status", status}, {"proveedor", 7}});
        int item = 0;
        for (const QString &c : compras)
            for (int k = 0; k < 2; ++k) // two lines per purchase: still one row
                InsertarFilaValida(bd(), QStringLiteral("notas proveedor detalles"),
                                   {{"nota", clave}, {"item", ++item}, {"compra", c}, {"proveedor", 7}});
    }

    std::unique_ptr<FrmCompras> abrirLista()
    {
        DefinirListaCompras(bd());
        return AbrirListaPrueba<FrmCompras>();
    }

    QStringList filasPanel(FrmCompras &v)
    {
        QStringList r;
        Rejilla &g = *v.Frame2->Fg2;
        for (int f = 1; f < g.filas(); ++f)
            r << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(g.texto(f, 1), g.texto(f, 2), g.textoMostrado(f, 3), g.textoMostrado(f, 4), g.texto(f, 5));
        return r;
    }

    // A viewer of `tabla` that records the key, the slot the panel set and
    // whether the save was on; `falla` makes it fail.
    void visor(const QString &tabla, bool falla = false)
    {
        manejadores().documentosSoloLectura.insert(tabla, [this, tabla, falla](const QString &clave) {
            const RegistroActual &r = entorno().registroActual;
            m_llamadas << QStringLiteral("%1:%2:%3:%4")
                              .arg(tabla, clave, tabla == QLatin1String("cxp") ? r.Pago : r.Nota,
                                   entorno().sesion.PermitirGuardar ? QStringLiteral("guardar")
                                                                    : QStringLiteral("solo-lectura"));
            if (falla)
                throw ErrorVeltrano(QStringLiteral("No existe el pago"));
        });
    }

private Q_SLOTS:
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        m_antes = manejadores();
        entorno().sesion.Usuario = QStringLiteral("JUAN");
        entorno().sesion.PermitirGuardar = true;
        manejadores().textoPanel = [](int panel) { return panel == 5 ? QStringLiteral("2026") : QString(); };
        m_llamadas.clear();
        const QDate dia(2026, 3, 1);
        for (int i = 1; i <= 4; ++i)
            CompraListaPrueba(bd(), QStringLiteral("%1-A").arg(i), i, dia);
        // Two lines of one amount and one of another for 1-A.
        pago(QStringLiteral("P-1"), QDate(2026, 3, 2), 250, QStringLiteral("ALTA"),
             {{"1-A", 100}, {"1-A", 100}, {"2-A", 50}});
        pago(QStringLiteral("P-2"), QDate(2026, 3, 3), 30, QStringLiteral("BAJA"), {{"1-A", 30}});
        nota(QStringLiteral("N-1"), QDate(2026, 3, 4), 900, QStringLiteral("ALTA"),
             {QStringLiteral("1-A"), QStringLiteral("3-A")});
        nota(QStringLiteral("N-2"), QDate(2026, 3, 5), 15, QStringLiteral("BAJA"), {QStringLiteral("2-A")});
    }

    void cleanup()
    {
        manejadores() = m_antes;
        m_sesion.reset();
    }

    void filas_data()
    {
        QTest::addColumn<QString>("compra");
        QTest::addColumn<QStringList>("esperadas");
        QTest::newRow("pagos-iguales") << "1-A"
                                       << QStringList{"CxP|P-1|02 mar 2026|100.00|ALTA",
                                                      "CxP|P-1|02 mar 2026|100.00|ALTA",
                                                      "CxP|P-2|03 mar 2026|30.00|BAJA",
                                                      "NC PROVEEDOR|N-1|04 mar 2026|900.00|ALTA"};
        QTest::newRow("nota-cancelada") << "2-A"
                                        << QStringList{"CxP|P-1|02 mar 2026|50.00|ALTA",
                                                       "NC PROVEEDOR|N-2|05 mar 2026|15.00|BAJA"};
        // The note over two purchases shows its whole total in each.
        QTest::newRow("nota-de-dos-compras") << "3-A" << QStringList{"NC PROVEEDOR|N-1|04 mar 2026|900.00|ALTA"};
        QTest::newRow("sin-movimientos") << "4-A" << QStringList{};
    }

    void filas()
    {
        QFETCH(QString, compra);
        auto v = abrirLista();
        QVERIFY(v);
        QVERIFY(IrACompra(*v, compra));
        v->MostrarMovimientos();
        QVERIFY(v->Frame2->isVisible());
        QTEST(filasPanel(*v), "esperadas");
        Rejilla &g = *v->Frame2->Fg2;
        QCOMPARE(g.filasFijas(), 1);
        QCOMPARE(g.columnasFijas(), 1);
        const QStringList titulos{"Movimiento", "Número", "Fecha", "Abono $", "Status"};
        for (int c = 1; c <= 5; ++c)
            QCOMPARE(g.texto(0, c), titulos.at(c - 1));
        if (g.filas() > 1) {
            QCOMPARE(g.fila(), 1);
            QCOMPARE(g.columna(), 1);
        } else {
            // With no movement the print does nothing.
            v->Frame2->Image2->click();
        }
        QCOMPARE(ui().mostrados().size(), 0);
    }

    // A key that looks like SQL is only a key.
    void claveLiteral()
    {
        auto v = abrirLista();
        QVERIFY(v);
        v->Frame2->show();
        v->Frame2->MostrarMovimientos(QStringLiteral("1-A' or '1'='1"));
        QCOMPARE(v->Frame2->Fg2->filas(), 1);
    }

    // The panel follows the list while it shows; closed, it is not filled,
    // and Mvtos fills it again for the current purchase.
    void seguirYCerrar()
    {
        auto v = abrirLista();
        QVERIFY(v);
        QVERIFY(IrACompra(*v, QStringLiteral("3-A")));
        v->MostrarMovimientos();
        QCOMPARE(filasPanel(*v).size(), 1);
        QVERIFY(IrACompra(*v, QStringLiteral("1-A")));
        QCOMPARE(filasPanel(*v).size(), 4);
        QCOMPARE(v->Frame2->Cerrar->text(), QStringLiteral("&X"));
        v->Frame2->Cerrar->click();
        QVERIFY(!v->Frame2->isVisible());
        QCOMPARE(v->Frame2->Fg2->filas(), 1);
        QVERIFY(IrACompra(*v, QStringLiteral("2-A")));
        QCOMPARE(v->Frame2->Fg2->filas(), 1);
        v->MostrarMovimientos();
        QCOMPARE(filasPanel(*v).size(), 2);
        // Over the right part of the list: its right edge meets the frame's.
        QCOMPARE(v->Frame2->x() + v->Frame2->width(), v->Frame1->width());
    }

    // Image1 copies the panel's selected cells.
    void copiar()
    {
        auto v = abrirLista();
        QVERIFY(v);
        QVERIFY(IrACompra(*v, QStringLiteral("3-A")));
        v->MostrarMovimientos();
        QCOMPARE(v->Frame2->Image1->toolTip(), QStringLiteral("Copiar"));
        QApplication::clipboard()->setText(QStringLiteral("antes"));
        v->Frame2->Image1->click();
        QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("N-1")));
    }

    // A movement opens through its document's viewer with its key in the
    // slot and the save off; the save comes back however the viewer ends.
    void abrirSoloLectura_data()
    {
        QTest::addColumn<QString>("compra");
        QTest::addColumn<int>("fila");
        QTest::addColumn<bool>("falla");
        QTest::addColumn<QString>("llamada");
        QTest::addColumn<int>("mensajes");
        QTest::newRow("pago") << "1-A" << 1 << false << "cxp:P-1:P-1:solo-lectura" << 0;
        QTest::newRow("nota") << "1-A" << 4 << false << "notas proveedor:N-1:N-1:solo-lectura" << 0;
        QTest::newRow("falla") << "1-A" << 1 << true << "cxp:P-1:P-1:solo-lectura" << 1;
        QTest::newRow("sin-movimientos") << "4-A" << 0 << false << "" << 0;
    }

    void abrirSoloLectura()
    {
        QFETCH(QString, compra);
        QFETCH(int, fila);
        QFETCH(bool, falla);
        QFETCH(QString, llamada);
        QFETCH(int, mensajes);
        auto v = abrirLista();
        QVERIFY(v);
        QVERIFY(IrACompra(*v, compra));
        v->MostrarMovimientos();
        visor(QStringLiteral("cxp"), falla);
        visor(QStringLiteral("notas proveedor"), falla);
        // Only the caption row: nothing opens.
        if (fila > 0)
            v->Frame2->Fg2->fijarCelda(fila, 1);
        // A double click on the row.
        Q_EMIT v->Frame2->Fg2->dobleClic();
        QCOMPARE(m_llamadas.join(QLatin1Char('|')), llamada);
        QVERIFY(entorno().sesion.PermitirGuardar);
        QCOMPARE(ui().mostrados().size(), mensajes);
    }

    // Without a viewer the user is told, and the save is back on.
    void abrirSinVisor()
    {
        auto v = abrirLista();
        QVERIFY(v);
        QVERIFY(IrACompra(*v, QStringLiteral("1-A")));
        v->MostrarMovimientos();
        manejadores().documentosSoloLectura.remove(QStringLiteral("cxp"));
        v->Frame2->AbrirMovimiento();
        QCOMPARE(ui().textos(), QStringList{"Disponible próximamente"});
        QVERIFY(entorno().sesion.PermitirGuardar);
    }

    // Image2 hands the payment to its voucher and the note to its layout,
    // each by its key.
    void imprimir_data()
    {
        QTest::addColumn<int>("fila");
        QTest::addColumn<QString>("llamada");
        QTest::newRow("pago") << 1 << "PrnCxP0:P-1";
        QTest::newRow("pago-cancelado") << 3 << "PrnCxP0:P-2";
        QTest::newRow("nota") << 4 << "PrnVerNotasProveedor1:N-1";
    }

    void imprimir()
    {
        QFETCH(int, fila);
        auto v = abrirLista();
        QVERIFY(v);
        QVERIFY(IrACompra(*v, QStringLiteral("1-A")));
        v->MostrarMovimientos();
        for (const QString &nombre : {QStringLiteral("PrnCxP0"), QStringLiteral("PrnVerNotasProveedor1")})
            manejadores().reportes.insert(
                nombre, [this, nombre](const QString &clave) { m_llamadas << nombre + QLatin1Char(':') + clave; });
        v->Frame2->Fg2->fijarCelda(fila, 1);
        v->Frame2->Image2->click();
        QFETCH(QString, llamada);
        QCOMPARE(m_llamadas, QStringList{llamada});
    }

    // A failing print is shown; without the voucher the user is told.
    void imprimirFalla_data()
    {
        QTest::addColumn<bool>("registrado");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("falla") << true << "No existen registros en la base de datos";
        QTest::newRow("no-disponible") << false << "Disponible próximamente";
    }

    void imprimirFalla()
    {
        QFETCH(bool, registrado);
        QFETCH(QString, mensaje);
        auto v = abrirLista();
        QVERIFY(v);
        QVERIFY(IrACompra(*v, QStringLiteral("1-A")));
        v->MostrarMovimientos();
        manejadores().reportes.remove(QStringLiteral("PrnCxP0"));
        if (registrado)
            manejadores().reportes.insert(QStringLiteral("PrnCxP0"), [](const QString &) {
                throw ErrorVeltrano(QStringLiteral("No existen registros en la base de datos"));
            });
        v->Frame2->ImprimirMovimiento();
        QCOMPARE(ui().mostrados().size(), 1);
        QVERIFY(ui().ultimo().texto.contains(mensaje));
        QVERIFY(v->Frame2->isVisible());
    }

    // The viewers the purchasing subsystem gives while no other is there:
    // the edit window by name, the key in its slot, the save off while it
    // shows and back after; a viewer already registered stands.
    void visoresRegistrados_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("ventana");
        QTest::newRow("pago") << "cxp"
                              << "FrmCxPc";
    }

    void visoresRegistrados()
    {
        QFETCH(QString, tabla);
        QFETCH(QString, ventana);
        manejadores().documentosSoloLectura.remove(tabla);
        InstalarCompras();
        const AperturaPorClave ver = manejadores().documentosSoloLectura.value(tabla);
        QVERIFY(ver);
        manejadores().ventanas.insert(ventana, [this, ventana](QWidget *) -> QWidget * {
            const RegistroActual &r = entorno().registroActual;
            m_llamadas << ventana + QLatin1Char(':') + (ventana == QLatin1String("FrmCxPc") ? r.Pago : r.Nota)
                              + (entorno().sesion.PermitirGuardar ? QStringLiteral(":guardar")
                                                                  : QStringLiteral(":solo-lectura"));
            return nullptr;
        });
        ver(QStringLiteral("K-1"));
        QCOMPARE(m_llamadas, QStringList{ventana + QStringLiteral(":K-1:solo-lectura")});
        QVERIFY(entorno().sesion.PermitirGuardar);

        bool propio = false;
        manejadores().documentosSoloLectura.insert(tabla, [&propio](const QString &) { propio = true; });
        InstalarCompras();
        manejadores().documentosSoloLectura.value(tabla)(QStringLiteral("K-1"));
        QVERIFY(propio);
    }
};

VELTRANO_PRUEBA(TstPanelCompras)
#include "tst_panelcompras.moc"
