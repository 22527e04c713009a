// The transfer windows offscreen on both database kinds: the add window's
// opening, the edit window's states, the grid's after-edit rules and keys
// (stock per line, alternate codes, the price floor, the discount, the
// paste, Enter's moves), a save through Guardar with its checks in order, an
// edit through the window and the viewer the stock history opens.
#include "sesionprueba.h"
#include "traspasoprueba.h"

#include "alabrirse.h"
#include "capturas.h"
#include "registropruebas.h"

#include "common/documentos/partidas.h"
#include "common/sesion/entorno.h"
#include "inventory/instalarinventario.h"
#include "inventory/traspasos/frmtraspaso.h"
#include "inventory/traspasos/guardadotraspaso.h"
#include "inventory/traspasos/partidastraspaso.h"
#include "lists/ayudas/ayuda.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace C = ColumnasTraspaso;

class TstFrmTraspasos : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    Manejadores m_antes;
    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // A stored transfer 1-A from ALMACEN1 to ALMACEN3 with two lines.
    QString guardado(const QString &status = QStringLiteral("APLICADO"))
    {
        ContextoGuardadoTraspaso ctx;
        ctx.bd = bd();
        ctx.sesion.Tienda = 3;
        ctx.sesion.Usuario = QStringLiteral("OTRO");
        ctx.sesion.Equipo = QStringLiteral("BODEGA3");
        PartidaTraspaso p = PartidaTraspasoPrueba(1, QStringLiteral("P1"), 2);
        p.Com = 7;
        const ResultadoGuardadoTraspaso r = GuardarTraspaso(
            ctx,
            DatosTraspasoPrueba(QStringLiteral("ALMACEN1"), QStringLiteral("ALMACEN3"),
                                {p, PartidaTraspasoPrueba(2, QStringLiteral("P2"), 1)}),
            true);
        if (status != kAplicado)
            bd().ejecutar(QStringLiteral("update traspasos set status = ?, [motivo de baja] = ?"),
                          {status, QStringLiteral("ERROR, 01/mar/2026, ADMIN")});
        return r.clave;
    }

private Q_SLOTS:
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        m_antes = manejadores();
        Entorno &e = entorno();
        e.sesion.PermitirGuardar = true;
        e.sesion.Tienda = 1;
        e.sesion.Usuario = QStringLiteral("ALMACEN");
        e.sesion.Equipo = QStringLiteral("BODEGA1");
        e.sesion.Administrador = true;
        e.seriesPredeterminadas.Traspasos = QStringLiteral("A");
        e.permisosUsuario.Traspasos = QStringLiteral("SSS");
        e.empresa.Impuesto = 8;
        AyudaPrograma().TextoBuscado.clear();
        ProductoTraspaso(bd(), QStringLiteral("P1"), {10, -1, 3}, {{"codigo2", QStringLiteral("ALT1")}});
        ProductoTraspaso(bd(), QStringLiteral("P2"), {10, 10, 10}, {{"impuesto", 0}, {"costo", 8}});
    }
    void cleanup()
    {
        manejadores() = m_antes;
        m_sesion.reset();
    }

    void registradas()
    {
        InstalarInventario();
        for (const char *nombre : {"FrmTraspasos", "FrmTraspasosA", "FrmTraspasosC", "FrmAjustes"}) {
            const FabricaVentana f = manejadores().ventanas.value(QString::fromLatin1(nombre));
            QVERIFY(f);
            std::unique_ptr<QWidget> v(f(nullptr));
            QCOMPARE(v->objectName(), QString::fromLatin1(nombre));
        }
        QVERIFY(manejadores().documentosSoloLectura.value(QStringLiteral("traspasos")));
    }

    // ---- opening

    void apertura()
    {
        guardado();
        FrmTraspasosA v;
        QCOMPARE(v.windowTitle(), QStringLiteral("Traspasos  ALTAS"));
        QCOMPARE(v.Serie->text(), QStringLiteral("A"));
        QCOMPARE(v.Datos(0)->text(), QStringLiteral("2"));
        QVERIFY(v.Datos(0)->isReadOnly());
        QCOMPARE(v.Fecha->date(), QDate::currentDate());
        QCOMPARE(v.Status->text(), QStringLiteral("APLICADO"));
        QCOMPARE(v.Combo0->currentText(), QStringLiteral("ALMACEN1"));
        QCOMPARE(v.Combo1->currentText(), QStringLiteral("ALMACEN1"));
        QCOMPARE(v.Combo0->count(), 6);
        QCOMPARE(v.Combo1->itemText(5), QStringLiteral("FORANEO"));
        QCOMPARE(v.Fg1->filas(), 100);
        QCOMPARE(v.Fg1->colorFondo(0, C::Codigo), ColorMarcaEditable);
        QCOMPARE(v.Fg1->colorFondo(0, C::Obs), ColorMarcaEditable);
        QVERIFY(!v.Fg1->columnaOculta(C::Existencia1 + 4));
        QVERIFY(v.Fg1->columnaOculta(C::Precio));
        QCOMPARE(v.Total->text(), QStringLiteral("0.00"));
        QVERIFY(v.Guardar->isEnabled());
        // F8 unlocks the folio; emptied, it disables Guardar.
        v.Datos(0)->setFocus();
        QTest::keyClick(v.Datos(0), Qt::Key_F8);
        QVERIFY(!v.Datos(0)->isReadOnly());
        v.Datos(0)->clear();
        QVERIFY(!v.Guardar->isEnabled());
        v.Datos(0)->setText(QStringLiteral("99"));
        QVERIFY(v.Guardar->isEnabled());
    }

    void estadosCambio_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("habilitado");
        QTest::addColumn<QString>("folio");
        QTest::newRow("aplicado") << "APLICADO" << true << true << "1";
        QTest::newRow("baja") << "BAJA" << true << false << "1";
        QTest::newRow("clave-inexistente") << "sin-clave" << true << false << "0";
        QTest::newRow("visor") << "visor" << false << true << "1";
    }
    void estadosCambio()
    {
        QFETCH(QString, caso);
        QFETCH(bool, visible);
        QFETCH(bool, habilitado);
        const QString clave = guardado(caso == QLatin1String("BAJA") ? caso : QStringLiteral("APLICADO"));
        entorno().registroActual.Traspaso = caso == QLatin1String("sin-clave") ? QStringLiteral("9-A") : clave;
        AyudaPrograma().TextoBuscado = QStringLiteral("p2");
        FrmTraspasosC v(nullptr, caso == QLatin1String("visor"));
        v.show();
        QCOMPARE(v.windowTitle(), QStringLiteral("Traspasos  CAMBIOS"));
        QCOMPARE(!v.Guardar->isHidden(), visible);
        QCOMPARE(v.Guardar->isEnabled(), habilitado);
        QCOMPARE(v.AplicarDescuento->isEnabled(), habilitado);
        QCOMPARE(v.Fg1->colorFondo(0, C::Codigo), habilitado ? ColorMarcaEditable : ColorMarcaConsulta);
        QTEST(v.Datos(0)->text(), "folio");
        QCOMPARE(v.Datos(3)->isVisible(), caso == QLatin1String("BAJA"));
        // Typing does not re-decide the edit window's Guardar.
        v.Datos(1)->setText(QStringLiteral("OTRA"));
        QCOMPARE(v.Guardar->isEnabled(), habilitado);
        if (caso == QLatin1String("sin-clave")) {
            QCOMPARE(v.Fg1->filas(), 2);
            return;
        }
        QCOMPARE(v.Combo0->currentText(), QStringLiteral("ALMACEN1"));
        QCOMPARE(v.Combo1->currentText(), QStringLiteral("ALMACEN3"));
        QCOMPARE(v.Tienda->text(), QStringLiteral("3"));
        QCOMPARE(v.Fg1->filas(), 3);
        QVERIFY(v.Fg1->columnaOculta(C::Existencia1));
        QCOMPARE(v.Fg1->texto(1, C::Com), QStringLiteral("7"));
        // The rows of the code last searched in a list are marked blue,
        // kept by the line arithmetic.
        QCOMPARE(v.Fg1->colorTexto(2, C::Codigo), QColor(0, 0, 255));
        QCOMPARE(v.Fg1->fila(), 2);
        // 2 x 10 + 16% and 1 x 10 + 16%.
        QCOMPARE(v.Total->text(), QStringLiteral("34.80"));
    }

    // ---- the grid (add window unless told)

    void trasEditar_data()
    {
        QTest::addColumn<QString>("de");
        QTest::addColumn<bool>("sinExistencias");
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("queda");
        QTest::addColumn<QString>("mensaje");
        const QString insuf2 = QStringLiteral("Existencias Insuficientes en almacén 2 !!!");
        QTest::newRow("codigo-alterno") << "ALMACEN1" << false << 1 << " alt1 "
                                        << "P1"
                                        << "";
        QTest::newRow("codigo-con-existencia-negativa") << "ALMACEN2" << false << 1 << "P1"
                                                        << "P1" << insuf2;
        QTest::newRow("cantidad-igual-a-existencia") << "ALMACEN1" << false << 4 << "10"
                                                     << "10"
                                                     << "";
        QTest::newRow("cantidad-mayor") << "ALMACEN1" << false << 4 << "11"
                                        << "0"
                                        << "Existencias Insuficientes en almacén 1 !!!\r\rFila: 1\tCódigo: P1";
        QTest::newRow("cantidad-mayor-almacen3") << "ALMACEN3" << false << 4 << "4"
                                                 << "0"
                                                 << "Existencias Insuficientes en almacén 3 !!!";
        QTest::newRow("foraneo") << "FORANEO" << false << 4 << "500"
                                 << "500"
                                 << "";
        QTest::newRow("sin-existencias") << "ALMACEN1" << true << 4 << "500"
                                         << "500"
                                         << "";
        QTest::newRow("precio-bajo-costo") << "ALMACEN1" << false << 5 << "5"
                                           << "9.28"
                                           << "";
        QTest::newRow("comision") << "ALMACEN1" << false << 15 << "3%"
                                  << "3"
                                  << "";
        QTest::newRow("observacion") << "ALMACEN1" << false << 23 << " fragil' "
                                     << "fragil"
                                     << "";
    }
    void trasEditar()
    {
        QFETCH(QString, de);
        QFETCH(bool, sinExistencias);
        QFETCH(int, columna);
        QFETCH(QString, tecleado);
        QFETCH(QString, queda);
        QFETCH(QString, mensaje);
        entorno().empresa.Guardar_Sin_Existencias = sinExistencias;
        bd().ejecutar(QStringLiteral("update productos set costo = 8 where codigo = 'P1'"));
        FrmTraspasosA v;
        v.Combo0->setCurrentText(de);
        if (columna != 1)
            v.CargarProductoPartida(QStringLiteral("P1"), 1, 0);
        v.Fg1->fijarTexto(1, columna, tecleado);
        v.terminarEdicion(1, columna);
        QCOMPARE(v.Fg1->texto(1, columna), queda);
        QCOMPARE(ui().textos().join(QLatin1Char('|')), mensaje);
        if (!mensaje.isEmpty())
            QCOMPARE(ui().ultimo().icono, Icono::Critico);
        if (columna == 1) {
            // The stock of the five warehouses and the product's tax rate;
            // priced for no customer, whoever was looked up last.
            QCOMPARE(v.Fg1->texto(1, C::Existencia1 + 1), QStringLiteral("-1"));
            QCOMPARE(v.Fg1->texto(1, C::Impuesto), QStringLiteral("16"));
            QCOMPARE(v.Fg1->texto(1, C::Cantidad), QStringLiteral("0"));
        }
    }

    // The current customer another window looked up last prices nothing.
    void sinCliente()
    {
        // Customer 5 buys the brand at level 3 with 10% off.
        bd().ejecutar(QStringLiteral("update productos set marca = 4"));
        InsertarFilaValida(bd(), QStringLiteral("clientes utilidades"),
                           {{"cliente", 5}, {"marca", 4}, {"utilidad", 3}, {"dcto", 10}});
        entorno().clienteActual.Numero = 5;
        FrmTraspasosA v;
        v.CargarProductoPartida(QStringLiteral("P2"), 1, 1);
        QCOMPARE(v.Fg1->texto(1, C::Precio), QStringLiteral("100"));
        QCOMPARE(v.Fg1->texto(1, C::Dcto), QStringLiteral("0"));
    }

    void codigoNoExiste()
    {
        FrmTraspasosA v;
        v.Fg1->fijarTexto(1, C::Obs, QStringLiteral("X"));
        ui().responder(Respuesta::No);
        v.Fg1->fijarTexto(1, C::Codigo, QStringLiteral("noesta"));
        v.terminarEdicion(1, C::Codigo);
        QCOMPARE(ui().textos(), QStringList{QStringLiteral("Este código no existe en productos\r\rAgregar código ? "
                                                           "NOESTA")});
        QCOMPARE(ui().ultimo().botones, Botones::SiNoCancelar);
        QCOMPARE(v.Fg1->texto(1, C::Codigo), QString());
        QCOMPARE(v.Fg1->texto(1, C::Obs), QString());
    }

    // The edit window puts the company's VAT rate on a line and shows no stock.
    void cambioLineaNueva()
    {
        entorno().registroActual.Traspaso = guardado();
        FrmTraspasosC v;
        v.Fg1->fijarTexto(2, C::Codigo, QStringLiteral("P1"));
        v.terminarEdicion(2, C::Codigo);
        QCOMPARE(v.Fg1->texto(2, C::Impuesto), QStringLiteral("8"));
        QCOMPARE(v.Fg1->texto(2, C::Existencia1), QString());
        // No stock check in the edit window.
        v.Fg1->fijarTexto(2, C::Cantidad, QStringLiteral("500"));
        v.terminarEdicion(2, C::Cantidad);
        QCOMPARE(v.Fg1->texto(2, C::Cantidad), QStringLiteral("500"));
        QCOMPARE(ui().textos(), QStringList{});
    }

    void descuento_data()
    {
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<QString>("dcto");
        QTest::newRow("tres-caracteres") << "12.5"
                                         << "12";
        QTest::newRow("vacia") << ""
                               << "0";
    }
    void descuento()
    {
        QFETCH(QString, respuesta);
        FrmTraspasosA v;
        v.CargarProductoPartida(QStringLiteral("P1"), 1, 1);
        v.CargarProductoPartida(QStringLiteral("P2"), 3, 1);
        ui().escribir(respuesta);
        v.AplicarDescuento->click();
        QTEST(v.Fg1->texto(1, C::Dcto), "dcto");
        QTEST(v.Fg1->texto(3, C::Dcto), "dcto");
        QCOMPARE(v.Fg1->texto(2, C::Dcto), QString());
    }

    void teclas()
    {
        FrmTraspasosA v;
        v.show();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.CargarProductoPartida(QStringLiteral("P2"), 1, 2);
        v.Fg1->setFocus();
        // Enter: code to quantity to observation to the next line's code.
        v.Fg1->fijarCelda(1, C::Codigo);
        v.teclaRejilla(Qt::Key_Return, Qt::NoModifier);
        QCOMPARE(v.Fg1->columna(), C::Cantidad);
        v.teclaRejilla(Qt::Key_Return, Qt::NoModifier);
        QCOMPARE(v.Fg1->columna(), C::Obs);
        v.teclaRejilla(Qt::Key_Return, Qt::NoModifier);
        QCOMPARE(v.Fg1->fila(), 2);
        QCOMPARE(v.Fg1->columna(), C::Codigo);
        // From the last line's observation to its own code cell.
        v.Fg1->fijarCelda(99, C::Obs);
        v.teclaRejilla(Qt::Key_Return, Qt::NoModifier);
        QCOMPARE(v.Fg1->fila(), 99);
        QCOMPARE(v.Fg1->columna(), C::Codigo);
        // Insert in the code column only.
        v.Fg1->fijarCelda(1, C::Cantidad);
        v.teclaRejilla(Qt::Key_Insert, Qt::NoModifier);
        QCOMPARE(v.Fg1->texto(1, C::Codigo), QStringLiteral("P2"));
        v.Fg1->fijarCelda(1, C::Codigo);
        v.teclaRejilla(Qt::Key_Insert, Qt::NoModifier);
        QCOMPARE(v.Fg1->texto(2, C::Codigo), QStringLiteral("P2"));
        // Delete in the quantity empties it; in the code column removes the line.
        v.Fg1->fijarCelda(2, C::Cantidad);
        v.teclaRejilla(Qt::Key_Delete, Qt::NoModifier);
        QCOMPARE(v.Fg1->texto(2, C::Cantidad), QStringLiteral("0"));
        v.Fg1->fijarCelda(1, C::Codigo);
        v.teclaRejilla(Qt::Key_Delete, Qt::NoModifier);
        QCOMPARE(v.Fg1->texto(1, C::Codigo), QStringLiteral("P2"));
        v.teclaRejilla(Qt::Key_Escape, Qt::NoModifier);
        QCOMPARE(QApplication::focusWidget(), v.Salir);
    }

    void pegar()
    {
        FrmTraspasosA v;
        v.Combo0->setCurrentText(QStringLiteral("ALMACEN2"));
        v.Fg1->fijarCelda(1, C::Codigo);
        v.PegarPartidas(QStringLiteral("Código <F1>\tDescripción\r\nalt1\tX\tX\t4\r\n") + QString(21, QLatin1Char('C'))
                        + QStringLiteral("\tY\tY\t1\r\n"));
        // The caption row gone, the code loaded with its pasted quantity and
        // no stock check (warehouse 2 holds -1), the long code's row emptied.
        QCOMPARE(v.Fg1->texto(1, C::Codigo), QStringLiteral("P1"));
        QCOMPARE(v.Fg1->texto(1, C::Cantidad), QStringLiteral("4"));
        QCOMPARE(v.Fg1->texto(2, C::Codigo), QString());
        QCOMPARE(ui().textos(), QStringList{});
        QCOMPARE(v.Total->text(), QStringLiteral("464.00"));
    }

    // ---- saving through the window

    void guardarDesdeVentana()
    {
        entorno().sesion.Administrador = false;
        FrmTraspasosA v;
        v.show();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.CargarProductoPartida(QStringLiteral("P2"), 1, 4);
        // Both places alike, the observation empty: the places first.
        v.Guardar->click();
        QCOMPARE(ui().textos(), QStringList{QStringLiteral("El traspaso debe ser de diferente tipo")});
        v.Combo1->setCurrentText(QStringLiteral("ALMACEN2"));
        v.Guardar->click();
        QCOMPARE(ui().textos().constLast(), QStringLiteral("Se requiere la entrada de una observación"));
        QCOMPARE(QApplication::focusWidget(), v.Datos(2));
        // A line without a unit.
        v.Datos(2)->setText(QStringLiteral("A BODEGA"));
        v.Fg1->fijarTexto(1, C::Unidad, QString());
        v.Guardar->click();
        QCOMPARE(ui().textos().constLast(), QStringLiteral("Se requiere una descripción ó unidad para la fila: 1"));
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from traspasos")).toInt(), 0);
        // Without the add right.
        v.Fg1->fijarTexto(1, C::Unidad, QStringLiteral("PZA"));
        entorno().permisosUsuario.Traspasos = QStringLiteral("NSS");
        v.Guardar->click();
        QCOMPARE(ui().textos().constLast(), QStringLiteral("Este usuario no tiene permisos para el registro de altas"));
        entorno().permisosUsuario.Traspasos = QStringLiteral("SSS");
        v.Guardar->click();
        QCOMPARE(v.result(), int(QDialog::Accepted));
        QCOMPARE(entorno().registroActual.Traspaso, QStringLiteral("1-A"));
        QCOMPARE(ExistenciasTraspaso(bd(), {"P2"}), QStringList{"P2:6,14,10,0,0"});
    }

    void cambioDesdeVentana()
    {
        entorno().registroActual.Traspaso = guardado();
        FrmTraspasosC v;
        v.show();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.Combo0->setCurrentText(QStringLiteral("FORANEO"));
        v.Guardar->click();
        QCOMPARE(v.result(), int(QDialog::Accepted));
        // Warehouse 1 gets its units back; 3 keeps them, now from outside.
        QCOMPARE(ExistenciasTraspaso(bd(), {"P1", "P2"}), (QStringList{"P1:10,-1,5,0,0", "P2:10,10,11,0,0"}));
        QCOMPARE(bd().escalar(QStringLiteral("select usuario from traspasos")).toString(), QStringLiteral("ALMACEN"));
        QCOMPARE(bd().escalar(QStringLiteral("select com from [traspasos detalles] where item = 1")).toDouble(), 7.0);
    }

    void visorDesdeKardex()
    {
        const QString clave = guardado();
        InstalarInventario();
        AlAbrirse<FrmTraspasosC> visor([](FrmTraspasosC &v) {
            QVERIFY(v.Guardar->isHidden());
            v.reject();
        });
        manejadores().documentosSoloLectura.value(QStringLiteral("traspasos"))(clave);
        QCOMPARE(visor.abiertos, 1);
        QCOMPARE(entorno().registroActual.Traspaso, clave);
    }

    void imagenesParaMirar()
    {
        SOLO_IMAGENES_PARA_MIRAR();
        if (m_sesion->base().tipo() != TipoBase::Access)
            QSKIP("una captura por tipo basta");
        entorno().registroActual.Traspaso = guardado(QStringLiteral("BAJA"));
        QWidget pantalla;
        pantalla.resize(1024, 768);
        FrmTraspasosA a(&pantalla);
        a.setWindowFlags(Qt::Dialog);
        a.Combo1->setCurrentText(QStringLiteral("ALMACEN2"));
        a.CargarProductoPartida(QStringLiteral("P1"), 1, 6);
        a.CargarProductoPartida(QStringLiteral("P2"), 2, 2);
        a.CalcularTotales();
        a.show();
        QVERIFY(a.width() <= 1024 && a.height() <= 768);
        QVERIFY(a.grab().save(CarpetaCapturas() + QStringLiteral("/frmtraspasosa.png")));
        FrmTraspasosC c;
        c.show();
        QVERIFY(c.width() <= 1024 && c.height() <= 768);
        QVERIFY(c.grab().save(CarpetaCapturas() + QStringLiteral("/frmtraspasosc.png")));
    }
};

VELTRANO_PRUEBA(TstFrmTraspasos)
#include "tst_frmtraspasos.moc"
