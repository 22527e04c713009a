// The product windows on a real company database of the kind the run asks
// for, offscreen with the scripted ui: the add window (checks in order, the
// consecutive code, the warnings, the stored defaults), the edit window (odd
// stored values, the cost lock, the zone, the side tables rewritten only when
// their grid changed, a failing insert, a product removed meanwhile), the
// price window both ways, and the product list (price mode, searches, the
// print statements, its keys ahead of the main menu's).
#include "capturas.h"
#include "catalogs/edicion/frmedicioncatalogo.h"
#include "catalogs/instalarcatalogos.h"
#include "catalogs/productos/frmproductos.h"
#include "catalogs/productos/frmproductosa.h"
#include "catalogs/productos/frmproductosc.h"
#include "catalogs/productos/frmproductosp.h"
#include "catalogs/productos/panelkardex.h"
#include "catalogs/productos/reporteproductos.h"
#include "common/documentos/partidas.h"
#include "common/sesion/entorno.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "lists/cajastexto/cajanotas.h"
#include "lists/definiciones/definiciones.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazguion.h"

#include "filaprueba.h"
#include "sesionprueba.h"

#include "registropruebas.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>

#include <QtTest>

#include <memory>

namespace {

// Runs the box's leaving code, where the lookups, warnings and recalculations happen, without a
// shown window or real focus. Setting the text alone would not trigger it, so tests call this
// after setText.
void salirDe(QLineEdit *caja)
{
    QFocusEvent evento(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(caja, &evento);
}

} // namespace

// The windows find each other through global state: the record to open in entorno(), the handlers
// in manejadores() and the price mode in FrmProductos. init and cleanup reset these around every
// data row, and a test must fill them before it builds a window.
class TstFrmProductos : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // A copy of the handlers as they stood before the test. Tests insert lambdas that capture this
    // or their own locals, and those must not survive the test.
    Manejadores m_antes;
    QStringList m_llamadas;

    // As with the next accessor, usable only between init and cleanup, while m_sesion holds a
    // session.
    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    void producto(const QString &codigo, const QVariantMap &mas = {})
    {
        QVariantMap v = {{"codigo", codigo},  {"producto", QString(QStringLiteral("PRODUCTO ") + codigo)},
                         {"unidad", "PIEZA"}, {"marca", 1},
                         {"linea", 1},        {"status", "ALTA"},
                         {"precio", 116},     {"impuesto", 16},
                         {"costo", 70},       {"venta", 100},
                         {"moneda", "MXN"},   {"zona", "ZONA00"}};
        v.insert(mas);
        InsertarFilaValida(bd(), QStringLiteral("productos"), v);
    }

    // The code is bound, so codes with an apostrophe such as R'1 work. The column name is pasted
    // in and must come from the test.
    QVariant columna(const QString &codigo, const QString &col)
    {
        return bd().escalar(QStringLiteral("select ") + col + QStringLiteral(" from productos where codigo = ?"),
                            {codigo});
    }

    // Each row becomes its values joined with "|". A null and an empty text both come out as
    // nothing between two bars, so this cannot tell them apart. The order is the statement's own,
    // so results of several rows need an "order by".
    QStringList filas(const QString &sql)
    {
        QStringList r;
        Consulta c(bd(), sql);
        c.ejecutar();
        while (c.siguiente()) {
            QStringList f;
            for (int i = 0; i < c.columnas(); ++i)
                f << c.valor(i).toString();
            r << f.join(QLatin1Char('|'));
        }
        return r;
    }

    // Writes the list's definition under the default user; it must be there before the list is
    // opened. With no busqueda given the plain statement takes its place, which means no saved
    // filter.
    void definirLista(const QString &sentencia = QStringLiteral("select * from productos order by codigo"),
                      const QString &busqueda = QString(), const QString &orden = QString())
    {
        bd().ejecutar(QStringLiteral("insert into tablas (tabla, usuario, sentencia, cadena, busqueda, permisos, "
                                     "seguridad, ordenar, extender, renglon, altura, posicion) "
                                     "values (?, ?, ?, ?, ?, '', '', ?, 0, 0, 0, 0)"),
                      {QStringLiteral("Productos"), kUsuarioPredeterminado, sentencia,
                       CadenaPredeterminada(bd(), sentencia), busqueda.isEmpty() ? sentencia : busqueda, orden});
    }

    // Gives back an open list with all its rows read, or null if they were not counted within ten
    // seconds, so callers must check the pointer first.
    std::unique_ptr<FrmProductos> abrirLista()
    {
        auto v = std::make_unique<FrmProductos>();
        // The spy is connected before show() because the count may already be signalled while the
        // window is being shown. A spy made later would miss it and wait in vain.
        QSignalSpy espia(v.get(), &VentanaLista::filasContadas);
        v->show();
        if (espia.isEmpty() && !espia.wait(10000))
            return {};
        // Reads the rest of the rows, so that counts and loops over the grid cover the whole list
        // and not just the part on screen.
        v->Fg1->leerTodo();
        return v;
    }

    // Brand 1 carries the margins 40 to 5 that altaUtilidadesDeMarca expects. Brand 7 serves the
    // consecutive codes and the brand search, where a number other than 1 is needed.
    void marcasYLineas()
    {
        InsertarFilaValida(bd(), QStringLiteral("marcas"),
                           {{"numero", 1},
                            {"nombre", "UNO"},
                            {"utilidad1", 40},
                            {"utilidad2", 30},
                            {"utilidad3", 20},
                            {"utilidad4", 10},
                            {"utilidad5", 5}});
        InsertarFilaValida(bd(), QStringLiteral("marcas"), {{"numero", 7}, {"nombre", "SIETE"}});
        InsertarFilaValida(bd(), QStringLiteral("lineas"), {{"numero", 1}, {"nombre", "LINEA"}});
    }

private Q_SLOTS:
    // The handlers are copied before InstalarCatalogos and before a test adds its own, so cleanup
    // can return to that state. The price mode and the last searched text outlive their windows,
    // so they are cleared here as well.
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        m_antes = manejadores();
        Entorno &e = entorno();
        e.permisosUsuario.Productos = QStringLiteral("SSS");
        e.sesion.Usuario = QStringLiteral("JUAN");
        e.empresa.Utilizar_Mayusculas = true;
        e.empresa.Impuesto = 16;
        AyudaPrograma().TextoBuscado.clear();
        FrmProductos::fijarModoPrecios(false);
        InstalarCatalogos();
        m_llamadas.clear();
        marcasYLineas();
    }

    // The price mode is cleared here too, so a test that fails halfway with it on does not pass it
    // to whatever runs next.
    void cleanup()
    {
        manejadores() = m_antes;
        FrmProductos::fijarModoPrecios(false);
        m_sesion.reset();
    }

    // ---------------------------------------------------------------- add

    void altaRevisiones_data()
    {
        QTest::addColumn<QString>("permisos");
        QTest::addColumn<QVariantMap>("cajas");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("foco"); // -1 saved; 7 the VAT box; 99 the level grid
        QTest::newRow("sin-permiso") << "NSS" << QVariantMap{}
                                     << "Este usuario no tiene permisos para el registro de altas" << -2;
        QTest::newRow("dppp") << "SSS" << QVariantMap{{"0", "DPPP"}} << "Este código se utiliza para notas de crédito"
                              << 0;
        // Brand and line are both wrong, and only the brand's message is expected: the checks run
        // in order and stop at the first failure.
        QTest::newRow("marca-antes-que-linea")
            << "SSS" << QVariantMap{{"3", "0"}, {"4", "0"}} << "Se requiere la entrada de una marca" << 3;
        QTest::newRow("linea") << "SSS" << QVariantMap{{"4", "0"}} << "Se requiere la entrada de una línea" << 4;
        // A tax of -100 makes 1 + tax / 100 zero, and the price before tax is the net price
        // divided by that.
        QTest::newRow("iva") << "SSS" << QVariantMap{{"7", "-100"}} << "Se requiere un impuesto mayor a -100" << 7;
        QTest::newRow("valido") << "SSS" << QVariantMap{} << "" << -1;
    }

    void altaRevisiones()
    {
        QFETCH(QString, permisos);
        QFETCH(QVariantMap, cajas);
        QFETCH(QString, mensaje);
        QFETCH(int, foco);
        entorno().permisosUsuario.Productos = permisos;
        FrmProductosA v;
        v.show();
        QApplication::setActiveWindow(&v);
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.Datos(0)->setText(QStringLiteral("NUEVO"));
        v.Datos(1)->setText(QStringLiteral("Martillo"));
        v.Datos(3)->setText(QStringLiteral("1"));
        v.Datos(4)->setText(QStringLiteral("1"));
        // Goes over the valid values set above, so a data row breaks just the boxes it names.
        for (auto it = cajas.cbegin(); it != cajas.cend(); ++it)
            v.Datos(it.key().toInt())->setText(it.value().toString());
        // The save starts with the second page in front. A box on a hidden page cannot hold the
        // focus, so for a box on another page the focus check also covers the return to it.
        v.TabStrip1->setCurrentIndex(1);
        ui().limpiar();
        const bool guardado = v.GuardarRegistro();
        // Only the rows marked -1 may save; the message and the count of products below must agree
        // with that.
        QCOMPARE(guardado, foco == -1);
        // Joining turns "no message" into an empty text, so the valid row is compared the same way
        // as the refused ones.
        QCOMPARE(ui().textos().join(QString()), mensaje);
        // Skipped for both negative values: a saved window and a missing permission name no box.
        if (foco >= 0)
            QCOMPARE(QApplication::focusWidget(), v.Datos(foco));
        // Nothing typed is lost.
        QCOMPARE(v.Datos(1)->text(), QStringLiteral("MARTILLO"));
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from productos")).toInt(), guardado ? 1 : 0);
    }

    // A financial margin of 100 prices nothing and is refused at the save,
    // with no box while it is typed.
    void altaUtilidadFinanciera()
    {
        entorno().empresa.Aplicar_Utilidad_Financiera = true;
        FrmProductosA v;
        v.Datos(0)->setText(QStringLiteral("N1"));
        v.Datos(1)->setText(QStringLiteral("N"));
        v.Datos(3)->setText(QStringLiteral("1"));
        v.Datos(4)->setText(QStringLiteral("1"));
        v.Datos(8)->setText(QStringLiteral("80"));
        // Row 2 would divide 80 by 1 - 100 / 100, which is zero, so its price cell stays empty.
        // Row 1 has margin 0 and gets 80 / 1 = 80.
        v.Fg1->fijarTexto(2, 1, QStringLiteral("100"));
        ui().limpiar();
        v.CalcularPrecios();
        QVERIFY(ui().mostrados().isEmpty());
        QCOMPARE(v.Fg1->texto(2, 2), QString());
        QCOMPARE(v.Fg1->texto(1, 2), QStringLiteral("80"));
        // Typing was silent, but the save refuses: one bad level is enough, even though the others
        // have a price.
        QVERIFY(!v.GuardarRegistro());
        QCOMPARE(ui().textos(), QStringList{"Se requiere una utilidad menor a 100 con la utilidad financiera"});
    }

    // Saved without touching the prices: the company rate, zeros, MXN,
    // ZONA00, ALTA, pt empty; the row appended to the list.
    void altaValoresGuardados()
    {
        definirLista();
        // The list is opened first and handed to the add window, which is how the saved row gets
        // into its grid.
        auto lista = abrirLista();
        QVERIFY(lista);
        const int antes = lista->Fg1->filas();
        FrmProductosA v(lista.get());
        QCOMPARE(v.windowTitle(), QStringLiteral("Productos  ALTAS"));
        QCOMPARE(v.Datos(7)->text(), QStringLiteral("16.00"));
        QCOMPARE(v.Datos(2)->text(), QStringLiteral("PIEZA"));
        // Code and name are still empty here; filling both enables saving.
        QVERIFY(!v.Guardar->isEnabled());
        v.Datos(0)->setText(QStringLiteral("nuevo-1"));
        v.Datos(1)->setText(QStringLiteral("pinza"));
        QVERIFY(v.Guardar->isEnabled());
        v.Datos(3)->setText(QStringLiteral("1"));
        v.Datos(4)->setText(QStringLiteral("1"));
        v.Notas(24)->setText(QStringLiteral("larga"));
        QVERIFY(v.GuardarRegistro());
        // The typed "nuevo-1", "pinza" and "larga" are stored in capitals because init turns that
        // setting on. The 16 is the company's tax, which the window showed as "16.00" without
        // anyone typing it.
        QCOMPARE(filas(QStringLiteral("select producto, precio, impuesto, costo, venta, precio1, utilidad5, moneda, "
                                      "zona, status, pt, descripcion, almacen1 from productos")),
                 QStringList{"PINZA|0|16|0|0|0|0|MXN|ZONA00|ALTA||LARGA|0"});
        QCOMPARE(lista->Fg1->filas(), antes + 1);
        // No row is given, so the list must already stand on the product just added.
        QCOMPARE(ValorColumna(*lista, QStringLiteral("codigo")).toString(), QStringLiteral("NUEVO-1"));
    }

    void altaConsecutivo()
    {
        entorno().empresa.Utilizar_Consecutivo_En_Codigo = true;
        // The two codes set a trap: brand 7 has a single product, so counting alone would propose
        // 7-00002, which brand 1 already uses.
        producto(QStringLiteral("7-00001"), {{"marca", 7}});
        producto(QStringLiteral("7-00002"), {{"marca", 1}});
        FrmProductosA v;
        v.Datos(3)->setText(QStringLiteral("7"));
        // The code is proposed on leaving the brand box, not while the number is typed.
        salirDe(v.Datos(3));
        // One product of brand 7 counted; 7-00002 is taken by another brand.
        QCOMPARE(v.Datos(0)->text(), QStringLiteral("7-00003"));
        v.Datos(1)->setText(QStringLiteral("X"));
        v.Datos(4)->setText(QStringLiteral("1"));
        // Another workstation takes the proposed code before the save.
        producto(QStringLiteral("7-00003"), {{"marca", 7}});
        // The taken 7-00003 is not refused: the save moves on to the next free code and stores the
        // product as 7-00004.
        QVERIFY(v.GuardarRegistro());
        QCOMPARE(columna(QStringLiteral("7-00004"), QStringLiteral("marca")).toInt(), 7);
        FrmProductosA w;
        w.Datos(1)->setText(QStringLiteral("Y"));
        w.Datos(3)->setText(QStringLiteral("0"));
        // Brand 0 gives no code to propose, so the code stays empty and saving stays disabled
        // although there is a name.
        salirDe(w.Datos(3));
        QCOMPARE(w.Datos(0)->text(), QString());
        QVERIFY(!w.Guardar->isEnabled());
    }

    // Both warnings appear on leaving the box and keep what was typed. A repeated main code gets
    // the critical icon. A repeated alternate code gets just an exclamation, with the code and
    // name of the product that has it.
    void altaAvisos()
    {
        producto(QStringLiteral("EXISTE"), {{"codigo3", "ALT-9"}});
        FrmProductosA v;
        v.Datos(0)->setText(QStringLiteral("EXISTE"));
        ui().limpiar();
        salirDe(v.Datos(0));
        QCOMPARE(ui().textos(), QStringList{"Este código ya existe en el catálogo de productos"});
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        QCOMPARE(v.Datos(0)->text(), QStringLiteral("EXISTE"));
        v.Datos(0)->setText(QStringLiteral("OTRO"));
        // EXISTE holds ALT-9 as codigo3, so the lookup goes to the alternate codes and not to the
        // main one.
        v.Datos(13)->setText(QStringLiteral("ALT-9"));
        ui().limpiar();
        salirDe(v.Datos(13));
        QCOMPARE(ui().textos(), QStringList{"Este código alterno ya existe en el código: EXISTE\n\nPRODUCTO EXISTE"});
        QCOMPARE(ui().ultimo().icono, Icono::Exclamacion);
        QCOMPARE(v.Datos(13)->text(), QStringLiteral("ALT-9"));
    }

    // With the brands' margins in force the margins come from the brand and
    // cannot be typed.
    void altaUtilidadesDeMarca()
    {
        Empresa &e = entorno().empresa;
        e.Aplicar_Utilidades_De_Marcas_En_Productos = true;
        e.Aplicar_Utilidad_Aritmetica = true;
        FrmProductosA v;
        // The heading of the margin column loses the colour that marks a column as editable, since
        // the brand now decides the margins.
        QVERIFY(v.Fg1->colorFondo(0, 1) != ColorMarcaEditable);
        // The cost goes in before the brand, so that leaving the brand box can price the levels at
        // once.
        v.Datos(8)->setText(QStringLiteral("100"));
        v.Datos(3)->setText(QStringLiteral("1"));
        salirDe(v.Datos(3));
        QCOMPARE(v.Fg1->texto(1, 1), QStringLiteral("40"));
        QCOMPARE(v.Fg1->texto(5, 1), QStringLiteral("5"));
        // Level 1 is 100 * (1 + 40 / 100) = 140, and column 3 adds the tax: 140 * 1.16 = 162.4.
        QCOMPARE(v.Fg1->texto(1, 2), QStringLiteral("140"));
        QCOMPARE(v.Fg1->texto(1, 3), QStringLiteral("162.4"));
        // A brand without row: margins 0, the box 0 and its label "F1".
        v.Datos(3)->setText(QStringLiteral("55"));
        salirDe(v.Datos(3));
        QCOMPARE(v.Fg1->texto(1, 1), QStringLiteral("0"));
        QCOMPARE(v.Datos(3)->text(), QStringLiteral("0"));
        QCOMPARE(v.Nombre(3)->text(), QStringLiteral("F1"));
    }

    void altaCapturaDeVenta()
    {
        FrmProductosA v;
        // With a net price of 0 the Venta box leads: 100 * 1.16 = 116 becomes the net price.
        v.Datos(6)->setText(QStringLiteral("0"));
        v.Datos(9)->setText(QStringLiteral("100"));
        salirDe(v.Datos(9));
        QCOMPARE(v.Datos(6)->text(), QStringLiteral("116.0000"));
        QCOMPARE(v.Datos(9)->text(), QStringLiteral("100.0000"));
        // With a net price, leaving the Venta box gives it back.
        v.Datos(9)->setText(QStringLiteral("90"));
        salirDe(v.Datos(9));
        // Now the net price is 116, so it leads and the typed 90 is replaced by 116 / 1.16 = 100.
        QCOMPARE(v.Datos(9)->text(), QStringLiteral("100.0000"));
    }

    // The label goes through three phases with their own lengths: 500 ms visible at the start, 250
    // ms hidden, then 2000 ms visible. Each interval is checked right after the change, while that
    // phase is still running.
    void parpadeoImpuesto()
    {
        FrmProductosA v;
        v.show();
        QCOMPARE(v.Timer1->interval(), 500);
        QVERIFY(v.Label1->isVisible());
        QCOMPARE(v.Label1->text(), QStringLiteral("Impuesto:"));
        QTRY_VERIFY_WITH_TIMEOUT(!v.Label1->isVisible(), 2000);
        QCOMPARE(v.Timer1->interval(), 250);
        QTRY_VERIFY_WITH_TIMEOUT(v.Label1->isVisible(), 2000);
        QCOMPARE(v.Timer1->interval(), 2000);
    }

    // ---------------------------------------------------------------- edit

    void edicionValoresRaros()
    {
        // The values are ones the window cannot show as stored, such as a currency it does not
        // offer or a cost below its four decimals. The apostrophe in the code checks that loading
        // and saving cope with it.
        producto(QStringLiteral("R'1"), {{"moneda", "XYZ"},
                                         {"pt", "x"},
                                         {"status", "BAJA"},
                                         {"costo", 0.00001},
                                         {"almacen1", 5},
                                         {"almacen3", 2.5},
                                         {"fecha ultima compra", QDate::currentDate().addDays(-10)},
                                         {"ultima venta", 1234.5},
                                         {"precio1", 77},
                                         {"utilidad1", 12.5}});
        entorno().registroActual.Codigo = QStringLiteral("R'1");
        FrmProductosC v;
        QCOMPARE(v.windowTitle(), QStringLiteral("Productos  CAMBIOS"));
        QCOMPARE(v.Datos(0)->text(), QStringLiteral("R'1"));
        QVERIFY(v.Datos(0)->isReadOnly());
        QVERIFY(v.Guardar->isEnabled());
        // XYZ is not in the currency box, so MXN is shown, and the save stores it.
        QCOMPARE(v.Moneda->currentText(), QStringLiteral("MXN"));
        QCOMPARE(v.Datos(30)->text(), QStringLiteral("N"));
        QCOMPARE(v.Status->text(), QStringLiteral("BAJA"));
        // 0.00001 shows as 0.0000, because the box has four decimals.
        QCOMPARE(v.Datos(8)->text(), QStringLiteral("0.0000"));
        QCOMPARE(v.Existen[0]->text(), QStringLiteral("5.00"));
        QCOMPARE(v.Existen[2]->text(), QStringLiteral("2.50"));
        // Counted from the last purchase, stored as ten days before today. Both use the current
        // date, so the test does not age.
        QCOMPARE(v.DiasObsoleto->text(), QStringLiteral("10"));
        QCOMPARE(v.UltimaVenta->text(), QStringLiteral("1,234.50"));
        QCOMPARE(v.FechaUltimaVenta->text().trimmed(), QString());
        QVERIFY(v.FechaUltimaCompra->date() == QDate::currentDate().addDays(-10));
        // Without stored customer prices the grid has 50 rows; in edicionTablasLaterales, where
        // there are some, it has 101.
        QCOMPARE(v.Fg2->filas(), 50);
        // Without a pricing method the stored level prices stay.
        QCOMPARE(v.Fg1->texto(1, 2), QStringLiteral("77"));
        QCOMPARE(v.Fg1->texto(1, 1), QStringLiteral("12.5"));
        QVERIFY(v.GuardarRegistro());
        // The save replaces the odd currency and the odd pt, while BAJA, the level price 77 and
        // the margin 12.5 come back as they were stored.
        QCOMPARE(filas(QStringLiteral("select codigo, status, pt, moneda, precio1, utilidad1 from productos")),
                 QStringList{"R'1|BAJA||MXN|77|12.5"});
    }

    void edicionCandadoDeCosto_data()
    {
        QTest::addColumn<QString>("derecho");
        QTest::addColumn<bool>("administrador");
        QTest::addColumn<bool>("libre");
        QTest::newRow("con-derecho") << "S" << false << true;
        QTest::newRow("administrador") << "N" << true << true;
        QTest::newRow("sin-derecho") << "N" << false << false;
    }

    // Either the user's own right or being administrator frees the cost; only the lack of both
    // locks it.
    void edicionCandadoDeCosto()
    {
        QFETCH(QString, derecho);
        QFETCH(bool, administrador);
        QFETCH(bool, libre);
        producto(QStringLiteral("C1"));
        entorno().permisosUsuario.ModificarCosto = derecho;
        entorno().sesion.Administrador = administrador;
        entorno().registroActual.Codigo = QStringLiteral("C1");
        FrmProductosC v;
        // Needed for the two checks on the padlocks: isVisible is false for a child of a window
        // that is not shown.
        v.show();
        QCOMPARE(!v.Datos(8)->isReadOnly(), libre);
        QCOMPARE(v.Seguro1->isVisible(), libre);
        QCOMPARE(v.Seguro2->isVisible(), !libre);
        // The price window has its cost in box 2 and must follow the same rule as box 8 of the
        // edit window.
        FrmProductosP p;
        QCOMPARE(!p.Datos(2)->isReadOnly(), libre);
    }

    // The number is padded to two digits after ZONA, whether it is typed alone or with the word: 3
    // gives ZONA03 and ZONA7 gives ZONA07.
    void edicionZona_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("zona");
        QTest::newRow("tres") << "3"
                              << "ZONA03";
        QTest::newRow("zona7") << "ZONA7"
                               << "ZONA07";
        QTest::newRow("vacia") << ""
                               << "ZONA00";
    }

    void edicionZona()
    {
        QFETCH(QString, texto);
        QFETCH(QString, zona);
        producto(QStringLiteral("Z1"));
        entorno().registroActual.Codigo = QStringLiteral("Z1");
        FrmProductosC v;
        v.Datos(24)->setText(texto);
        // The zone is normalised on leaving the box, and the normalised text is what the save
        // stores.
        salirDe(v.Datos(24));
        QCOMPARE(v.Datos(24)->text(), zona);
        QVERIFY(v.GuardarRegistro());
        QCOMPARE(columna(QStringLiteral("Z1"), QStringLiteral("zona")).toString(), zona);
    }

    // Untouched grids leave their tables as they were (a vanished customer's
    // price included); a changed grid stores its rows with a key, Item the
    // grid row; the code is never rewritten.
    void edicionTablasLaterales()
    {
        producto(QStringLiteral("P'1"));
        producto(QStringLiteral("COMP"));
        InsertarFilaValida(bd(), QStringLiteral("clientes"), {{"numero", 5}, {"nombre", "CINCO"}});
        InsertarFilaValida(bd(), QStringLiteral("clientes"), {{"numero", 6}, {"nombre", "SEIS"}});
        InsertarFilaValida(bd(), QStringLiteral("productos precios"),
                           {{"codigo", "P'1"}, {"cliente", 5}, {"precio", 9}, {"item", 1}});
        // Customer 99 has no row in clientes. The row is there to show whether a save rewrites the
        // table, since it survives just as long as the grid is not written back.
        InsertarFilaValida(bd(), QStringLiteral("productos precios"),
                           {{"codigo", "P'1"}, {"cliente", 99}, {"precio", 8}, {"item", 2}});
        InsertarFilaValida(bd(), QStringLiteral("productos consumos"),
                           {{"codigo", "P'1"}, {"equivale", "COMP"}, {"cantidad", 2}, {"item", 1}});
        entorno().registroActual.Codigo = QStringLiteral("P'1");
        {
            // The blocks destroy one window before the next is built, so each loads what the
            // previous save stored.
            FrmProductosC v;
            QCOMPARE(v.Fg2->filas(), 101);
            QCOMPARE(v.Fg2->texto(1, 2), QStringLiteral("CINCO"));
            QCOMPARE(v.Fg3->texto(1, 2), QStringLiteral("PRODUCTO COMP"));
            v.Datos(1)->setText(QStringLiteral("renombrado"));
            QVERIFY(v.GuardarRegistro());
        }
        // Only the name was changed, so both price rows must be there with their numbers, customer
        // 99 included.
        QCOMPARE(filas(QStringLiteral("select cliente, precio, item from [productos precios] order by item")),
                 (QStringList{"5|9|1", "99|8|2"}));
        QCOMPARE(columna(QStringLiteral("P'1"), QStringLiteral("producto")).toString(), QStringLiteral("RENOMBRADO"));
        {
            FrmProductosC v;
            v.Fg2->fijarCelda(3, 1);
            v.Fg2->fijarTexto(3, 1, QStringLiteral("6"));
            // Setting a cell from code does not count as an edit, so the signal is emitted by
            // hand. Its handler looks up the customer's name and marks the grid as changed.
            Q_EMIT v.Fg2->despuesDeEditar(3, 1);
            QCOMPARE(v.Fg2->texto(3, 2), QStringLiteral("SEIS"));
            v.Fg2->fijarCelda(4, 3);
            v.Fg2->fijarTexto(4, 3, QStringLiteral("15"));
            Q_EMIT v.Fg2->despuesDeEditar(4, 3);
            // Row 4 has no customer, so a price there has nothing to belong to and is emptied at
            // once.
            QCOMPARE(v.Fg2->texto(4, 3), QString());
            QVERIFY(v.preciosCambiados());
            // The grids are tracked apart: the change to the prices must not cause the components
            // to be rewritten.
            QVERIFY(!v.consumosCambiados());
            QVERIFY(v.GuardarRegistro());
        }
        // The table is now rewritten from the grid. Customer 99 is gone, and customer 6 is stored
        // with price 0 because none was typed. Its item is 3, the grid row, so gaps are kept and
        // rows are not renumbered.
        QCOMPARE(filas(QStringLiteral("select codigo, cliente, precio, item from [productos precios] order by item")),
                 (QStringList{"P'1|5|9|1", "P'1|6|0|3"}));
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from [productos consumos]")).toInt(), 1);
        // Delete in the component grid's code column empties it.
        {
            FrmProductosC v;
            v.show();
            // The component grid is on the third page, which must be in front before the grid can
            // take the focus and the key.
            v.TabStrip1->setCurrentIndex(2);
            v.Fg3->setFocus();
            v.Fg3->fijarCelda(1, 1);
            QTest::keyClick(v.Fg3, Qt::Key_Delete);
            QVERIFY(v.consumosCambiados());
            QVERIFY(v.GuardarRegistro());
        }
        // The changed grid has no row with a code left, so the rewrite ends with an empty table.
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from [productos consumos]")).toInt(), 0);
    }

    // An F1 pick marks its grid changed, and the pick is stored.
    void edicionElegirCliente()
    {
        producto(QStringLiteral("E1"));
        InsertarFilaValida(bd(), QStringLiteral("clientes"), {{"numero", 5}, {"nombre", "CINCO"}});
        entorno().registroActual.Codigo = QStringLiteral("E1");
        FrmProductosC v;
        v.show();
        v.TabStrip1->setCurrentIndex(1);
        v.Fg2->setFocus();
        v.Fg2->fijarCelda(1, 1);
        bool elegido = false;
        // The pick list is modal and keeps keyClick from returning, so the answer is queued before
        // F1 is pressed. The timer fires inside the list's own event loop and picks the row it
        // stands on, the only customer there is.
        QTimer::singleShot(0, this, [&] {
            auto *lista = qobject_cast<MDIInicioTablas *>(QApplication::activeModalWidget());
            if (!lista)
                return;
            QTest::keyClick(lista->Fg1, Qt::Key_Return);
            elegido = true;
        });
        QTest::keyClick(v.Fg2, Qt::Key_F1);
        // Fails if the list never opened, because the timer then returned without picking.
        QVERIFY(elegido);
        QCOMPARE(v.Fg2->texto(1, 2), QStringLiteral("CINCO"));
        QVERIFY(v.preciosCambiados());
        QVERIFY(v.GuardarRegistro());
        QCOMPARE(filas(QStringLiteral("select cliente, item from [productos precios]")), QStringList{"5|1"});
    }

    // A failing write of a side table leaves the product row as it was.
    void edicionFalloDeshace()
    {
        producto(QStringLiteral("F1"));
        producto(QStringLiteral("COMP"));
        entorno().registroActual.Codigo = QStringLiteral("F1");
        FrmProductosC v;
        v.Datos(1)->setText(QStringLiteral("cambiado"));
        v.Fg3->fijarCelda(1, 1);
        v.Fg3->fijarTexto(1, 1, QStringLiteral("COMP"));
        // Marks the components as changed. Without it the save would not touch their table and
        // there would be no failure to undo.
        Q_EMIT v.Fg3->despuesDeEditar(1, 1);
        // Dropped after the window has loaded and the row was entered, so the save is the first to
        // find it missing.
        bd().ejecutar(QStringLiteral("drop table [productos consumos]"));
        ui().limpiar();
        QVERIFY(!v.GuardarRegistro());
        // The window is never shown in this test, so the second half decides: a result of 0 means
        // that it was not accepted.
        QVERIFY(v.isVisible() || !v.result());
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        // The new name belongs to the same unit of work as the side tables, so it must be undone
        // with them.
        QCOMPARE(columna(QStringLiteral("F1"), QStringLiteral("producto")).toString(), QStringLiteral("PRODUCTO F1"));
    }

    void edicionProductoBorrado()
    {
        producto(QStringLiteral("B1"));
        entorno().registroActual.Codigo = QStringLiteral("B1");
        FrmProductosC v;
        v.Fg2->fijarCelda(1, 1);
        // The customer must exist before the signal below, because its handler looks up the
        // number.
        InsertarFilaValida(bd(), QStringLiteral("clientes"), {{"numero", 5}, {"nombre", "CINCO"}});
        v.Fg2->fijarTexto(1, 1, QStringLiteral("5"));
        Q_EMIT v.Fg2->despuesDeEditar(1, 1);
        // Stands for another workstation deleting the product while the window is open.
        bd().ejecutar(QStringLiteral("delete from productos"));
        ui().limpiar();
        QVERIFY(!v.GuardarRegistro());
        QCOMPARE(ui().textos(), QStringList{kRegistroInexistente.toString()});
        // The changed price grid must not leave rows for a product that is gone, nor may the save
        // bring the product back.
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from [productos precios]")).toInt(), 0);
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from productos")).toInt(), 0);
        // A code that is not there opens the window with Guardar disabled.
        entorno().registroActual.Codigo = QStringLiteral("NADA");
        FrmProductosC w;
        QVERIFY(!w.Guardar->isEnabled());
    }

    void edicionImagen()
    {
        // Removes its folder when it goes out of scope. It is declared before the windows, so it
        // outlives them.
        QTemporaryDir dir;
        QImage imagen(20, 10, QImage::Format_RGB32);
        imagen.fill(Qt::red);
        // The file is im-1.JPG and the code IM-1, so the picture must be found although the case
        // differs.
        QVERIFY(imagen.save(dir.filePath(QStringLiteral("im-1.JPG")), "JPG"));
        // Set before the window is built, since the constructor loads the picture.
        entorno().carpetas.Imagenes = dir.path();
        producto(QStringLiteral("IM-1"));
        entorno().registroActual.Codigo = QStringLiteral("IM-1");
        FrmProductosC v;
        QVERIFY(v.imagenMostrada());
        // A code without a product must show no picture, and not the one left from before.
        entorno().registroActual.Codigo = QStringLiteral("NADA");
        FrmProductosC w;
        QVERIFY(!w.imagenMostrada());
    }

    // ---------------------------------------------------------------- price window

    void ventanaPrecios()
    {
        producto(QStringLiteral("V'1"), {{"precio1", 50}, {"utilidad1", 10}});
        entorno().registroActual.Codigo = QStringLiteral("V'1");
        entorno().permisosUsuario.ModificarCosto = QStringLiteral("S");
        FrmProductosP v;
        QCOMPARE(v.windowTitle(), QStringLiteral("Productos  PRECIOS"));
        // The Venta shown comes from the net price: 116 / 1.16 = 100.
        QCOMPARE(v.Datos(3)->text(), QStringLiteral("100.0000"));
        QCOMPARE(v.Datos(4)->text(), QStringLiteral("30.0000"));
        QCOMPARE(v.Datos(5)->text(), QStringLiteral("16.0000"));
        v.Datos(2)->setText(QStringLiteral("120"));
        // The cost of 120 is now above the Venta of 100, and the box turns bold.
        QVERIFY(v.Datos(4)->font().bold());
        v.Datos(1)->setText(QStringLiteral("8"));
        // The net price stays at 116 when the tax changes, and the Venta is worked out again: 116
        // / 1.08 = 107.4074.
        QCOMPARE(v.Datos(3)->text(), QStringLiteral("107.4074"));
        v.Datos(3)->setText(QStringLiteral("5"));
        salirDe(v.Datos(3));
        // With a net price present a typed Venta is discarded on leaving the box, as in the add
        // window.
        QCOMPARE(v.Datos(3)->text(), QStringLiteral("107.4074"));
        QCOMPARE(v.Datos(0)->text(), QStringLiteral("116.0000"));
        QVERIFY(v.GuardarPrecios());
        // The level price 50 and its margin 10 are not on this window and must come through the
        // save unchanged.
        QCOMPARE(filas(QStringLiteral("select precio, impuesto, costo, venta, precio1, utilidad1 from productos")),
                 QStringList{"116|8|120|107.4074|50|10"});
    }

    // A stored net price of 0 keeps its Venta, shown and saved; typing the
    // Venta gives the net price.
    void ventanaPreciosNetoCero()
    {
        // Dividing a net price of 0 would give a Venta of 0 and lose the stored 55, so that case
        // keeps what is stored.
        producto(QStringLiteral("Z"), {{"precio", 0}, {"venta", 55}});
        entorno().registroActual.Codigo = QStringLiteral("Z");
        FrmProductosP v;
        QCOMPARE(v.Datos(3)->text(), QStringLiteral("55.0000"));
        QVERIFY(v.GuardarPrecios());
        QCOMPARE(columna(QStringLiteral("Z"), QStringLiteral("venta")).toDouble(), 55.0);
        // Opens the same product again, as the current code is still Z. This time the Venta is
        // typed: 100 * 1.16 = 116.
        FrmProductosP w;
        w.Datos(3)->setText(QStringLiteral("100"));
        salirDe(w.Datos(3));
        QCOMPARE(w.Datos(0)->text(), QStringLiteral("116.0000"));
        QCOMPARE(w.Datos(3)->text(), QStringLiteral("100.0000"));
    }

    void ventanaPreciosDerechos()
    {
        producto(QStringLiteral("D1"));
        entorno().registroActual.Codigo = QStringLiteral("D1");
        // The third letter rules changes, as the first rules additions in altaRevisiones. The
        // window opens and takes input all the same; the refusal comes at the save.
        entorno().permisosUsuario.Productos = QStringLiteral("SSN");
        FrmProductosP v;
        v.Datos(0)->setText(QStringLiteral("232"));
        ui().limpiar();
        QVERIFY(!v.GuardarPrecios());
        QCOMPARE(ui().textos(), QStringList{"Este usuario no tiene permisos para cambios de registros"});
        QCOMPARE(columna(QStringLiteral("D1"), QStringLiteral("precio")).toDouble(), 116.0);
        entorno().registroActual.Codigo = QStringLiteral("NADA");
        FrmProductosP w;
        QVERIFY(!w.Guardar->isEnabled());
    }

    // ---------------------------------------------------------------- list

    void listaModoPrecios()
    {
        producto(QStringLiteral("L'1"));
        definirLista();
        Manejadores &m = manejadores();
        for (const char *nombre : {"FrmProductosC", "FrmProductosP"}) {
            const QString n = QLatin1String(nombre);
            // Replaces the real window with a note of its name and the current code, which shows
            // that the list sets the code before it asks for the window. n is captured by value
            // because it ends with the loop turn, long before the call.
            m.ventanas.insert(n, [this, n](QWidget *) -> QWidget * {
                m_llamadas << n + QLatin1Char(':') + entorno().registroActual.Codigo;
                return nullptr;
            });
        }
        {
            auto v = abrirLista();
            QVERIFY(v);
            // The mode is still off, so this Enter asks for the edit window.
            QTest::keyClick(v->Fg1, Qt::Key_Return);
            ui().limpiar();
            QTest::keyClick(v->Fg1, Qt::Key_P, Qt::ControlModifier);
            QCOMPARE(ui().textos(), QStringList{"Pantalla para modo precios ACTIVADA"});
            QCOMPARE(ui().ultimo().icono, Icono::Informacion);
            // Ctrl+P is the list's own, ahead of the main menu's shortcut.
            QKeyEvent anticipo(QEvent::ShortcutOverride, Qt::Key_P, Qt::ControlModifier);
            QApplication::sendEvent(v->Fg1, &anticipo);
            QVERIFY(anticipo.isAccepted());
        }
        // A second list, built after the first was destroyed: the price mode belongs to the class
        // and not to a window, so it is still on.
        auto v = abrirLista();
        QVERIFY(v);
        QVERIFY(FrmProductos::ModoPrecios());
        QTest::keyClick(v->Fg1, Qt::Key_Return);
        // The same key on the same product asks for one window or the other, depending only on the
        // mode.
        QCOMPARE(m_llamadas, (QStringList{"FrmProductosC:L'1", "FrmProductosP:L'1"}));
        ui().limpiar();
        QTest::keyClick(v->Fg1, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(ui().textos(), QStringList{"Pantalla para modo precios DESACTIVADA"});
        QVERIFY(!FrmProductos::ModoPrecios());
    }

    void listaBusquedas_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("pregunta");
        QTest::addColumn<QStringList>("codigos");
        // The apostrophe is dropped and the rest is searched anywhere in the code without regard
        // to case, so "b" finds AB1 as well as B2.
        QTest::newRow("codigo") << int(Qt::Key_F2) << "b'"
                                << "Código a Buscar" << QStringList{"AB1", "B2"};
        // Only the digits count for a brand: "x7" searches for brand 7.
        QTest::newRow("marca-con-letras") << int(Qt::Key_F3) << "x7"
                                          << "Marca a Buscar" << QStringList{"B2"};
        // With no digits there is no brand to look for, and the list comes out empty instead of
        // whole.
        QTest::newRow("marca-sin-digitos") << int(Qt::Key_F3) << "x"
                                           << "Marca a Buscar" << QStringList{};
        QTest::newRow("descripcion") << int(Qt::Key_F4) << "ZAP"
                                     << "Nombre del Producto a Buscar" << QStringList{"B2"};
        // A search that is given up leaves the three rows in place.
        QTest::newRow("cancelada") << int(Qt::Key_F4) << ""
                                   << "Nombre del Producto a Buscar" << QStringList{"AB1", "B2", "C3"};
    }

    void listaBusquedas()
    {
        QFETCH(int, tecla);
        QFETCH(QString, texto);
        producto(QStringLiteral("AB1"));
        producto(QStringLiteral("B2"), {{"marca", 7}, {"producto", "ZAPATO"}});
        producto(QStringLiteral("C3"));
        definirLista(QStringLiteral("select codigo, producto, marca from productos order by codigo"));
        auto v = abrirLista();
        QVERIFY(v);
        ui().limpiar();
        // The answer is handed to the script before the key is pressed, because the question is
        // asked and answered inside keyClick.
        ui().escribir(texto);
        QTest::keyClick(v->Fg1, Qt::Key(tecla));
        QTEST(ui().ultimo().texto, "pregunta");
        QStringList codigos;
        // Starts after the fixed rows, so the heading is not taken for a code.
        for (int f = v->Fg1->filasFijas(); f < v->Fg1->filas(); ++f)
            codigos << ValorColumna(*v, QStringLiteral("codigo"), f).toString();
        QTEST(codigos, "codigos");
        // The text kept for later searches is the one without apostrophes. remove() changes texto
        // itself, which is a local copy and not used again.
        QCOMPARE(AyudaPrograma().TextoBuscado, texto.remove(QLatin1Char('\'')));
    }

    void listaSinColumna()
    {
        producto(QStringLiteral("A"));
        // The code column is left out on purpose. F2 needs it, so it must give a message that
        // names the column instead of asking for a text.
        definirLista(QStringLiteral("select producto from productos"));
        auto v = abrirLista();
        QVERIFY(v);
        ui().limpiar();
        QTest::keyClick(v->Fg1, Qt::Key_F2);
        QCOMPARE(ui().textos(), QStringList{"No se encuentra la columna [codigo]"});
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
    }

    // The print statements follow the saved filter and order, not a search.
    void listaImpresion()
    {
        producto(QStringLiteral("A1"), {{"costo", 10}});
        producto(QStringLiteral("A2"), {{"costo", 20}});
        // B1 costs 1 and fails the saved filter of cost above 5. It is also the only product of
        // brand 7, so that brand must not appear in the parent statement either.
        producto(QStringLiteral("B1"), {{"marca", 7}, {"costo", 1}});
        const QString base = QStringLiteral("select * from productos");
        definirLista(base, QStringLiteral("select * from (") + base + QStringLiteral(") as t where (t.[costo] > 5)"),
                     QStringLiteral("[codigo] desc"));
        QString titulo;
        // Takes the title instead of printing. The lambda holds a reference to a local, and
        // cleanup puts the handlers back after the test.
        manejadores().reportes.insert(QStringLiteral("PrnProductos1"), [&](const QString &t) { titulo = t; });
        // The store number ends up in the title, which closes with ALMACEN2.
        entorno().sesion.Tienda = 2;
        auto v = abrirLista();
        QVERIFY(v);
        QTest::keyClick(v->Fg1, Qt::Key_4, Qt::ControlModifier);
        QCOMPARE(titulo, QStringLiteral("RELACION DE EXISTENCIAS DE PRODUCTOS CORRESPONDIENTES AL ALMACEN2"));
        const ReporteProductos &r = ReporteProductosPendiente();
        QCOMPARE(r.Titulo, titulo);
        // The pending report holds its statements as text, and traducir adapts them to the
        // database kind in use before they are run here.
        QCOMPARE(filas(bd().traducir(r.Padre)), QStringList{"1|UNO ( 1 ) "});
        QStringList hijos;
        for (const QString &f : filas(bd().traducir(r.Hijo)))
            hijos << f.section(QLatin1Char('|'), 0, 0);
        // A2 before A1 shows that the saved "[codigo] desc" is applied to the children.
        QCOMPARE(hijos, (QStringList{"A2", "A1"}));
        // A saved filter the statements cannot use is shown; nothing printed.
        bd().ejecutar(QStringLiteral("update tablas set busqueda = ? where tabla = 'Productos'"),
                      {QStringLiteral("select * from (x) as t where (t.[nohay] > 1)")});
        titulo.clear();
        ui().limpiar();
        // The list has been open since before the update, so the saved filter is read when
        // printing and not when opening.
        QTest::keyClick(v->Fg1, Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(titulo, QString());
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
    }

    // Each key's operation behind its position's guard.
    void listaTeclas_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<QString>("permisos");
        QTest::addColumn<QString>("resultado");
        const int c = Qt::ControlModifier, n = Qt::NoModifier;
        QTest::newRow("insert") << int(Qt::Key_Insert) << n << ""
                                << "FrmProductosA";
        // A permission text has one digit per toolbar position, and a 0 blocks that one. The first
        // position is the one for additions.
        QTest::newRow("insert-sin-altas") << int(Qt::Key_Insert) << n << "0111111111"
                                          << "";
        QTest::newRow("ctrl-2") << int(Qt::Key_2) << c << ""
                                << "ver:RELACION DE PRODUCTOS POR PRECIO NETO PUNTO DE VENTA";
        QTest::newRow("ctrl-3") << int(Qt::Key_3) << c << ""
                                << "ver:RELACION DE PRODUCTOS POR PRECIO DE COSTO SIN IVA";
        // The sixth digit is Ver, and it also guards the numbered reports.
        QTest::newRow("ctrl-3-sin-ver") << int(Qt::Key_3) << c << "1111101111"
                                        << "";
        QTest::newRow("ctrl-g") << int(Qt::Key_G) << c << ""
                                << "FrmProductosG";
        // The eighth digit is Cambiar. The separator before it takes up the seventh, so separators
        // count as positions.
        QTest::newRow("ctrl-g-sin-cambiar") << int(Qt::Key_G) << c << "1111111011"
                                            << "";
        QTest::newRow("ctrl-a") << int(Qt::Key_A) << c << ""
                                << "kardex";
        // The ninth digit is Kardex.
        QTest::newRow("ctrl-a-sin-kardex") << int(Qt::Key_A) << c << "1111111101"
                                           << "";
        QTest::newRow("esc") << int(Qt::Key_Escape) << n << ""
                             << "cerrar";
    }

    void listaTeclas()
    {
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        QFETCH(QString, permisos);
        producto(QStringLiteral("K1"));
        definirLista();
        // Done before the list is opened, so it loads with these permissions.
        if (!permisos.isEmpty())
            bd().ejecutar(QStringLiteral("update tablas set permisos = ? where tabla = 'Productos'"), {permisos});
        manejadores().ventanas.insert(QStringLiteral("FrmProductosA"), [this](QWidget *) -> QWidget * {
            m_llamadas << QStringLiteral("FrmProductosA");
            return nullptr;
        });
        manejadores().ventanas.insert(QStringLiteral("FrmProductosG"), [this](QWidget *) -> QWidget * {
            m_llamadas << QStringLiteral("FrmProductosG");
            return nullptr;
        });
        manejadores().reportes.insert(QStringLiteral("PrnProductos1"),
                                      [this](const QString &t) { m_llamadas << QStringLiteral("ver:") + t; });
        auto v = abrirLista();
        QVERIFY(v);
        ui().limpiar();
        QTest::keyClick(v->Fg1, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
        // Gathers everything a key can cause: windows and reports called, messages, the kardex
        // panel and the closing of the list. A blocked key must leave all of these empty, so a
        // message would make the row fail too.
        QStringList r = m_llamadas;
        r << ui().textos();
        if (v->Frame2->isVisible())
            r << QStringLiteral("kardex");
        if (!v->isVisible())
            r << QStringLiteral("cerrar");
        QTEST(r.join(QLatin1Char(',')), "resultado");
    }

    // Fixes the toolbar order that the permission digits in listaTeclas_data rely on. An action or
    // separator inserted in the middle would shift the meaning of every digit after it.
    void listaPosiciones()
    {
        FrmProductos v;
        QStringList r;
        for (QAction *a : v.Toolbar1->actions())
            r << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(r, (QStringList{"Altas", "Bajas", "Cambios", "", "Copiar", "Ver", "-", "Cambiar", "Kardex", "-",
                                 "Cerrar", "-"}));
    }

    // ---------------------------------------------------------------- captures

    void imagenesParaMirar()
    {
        SOLO_IMAGENES_PARA_MIRAR();
        // One database kind is enough for pictures, so the files are not written twice.
        if (m_sesion->base().tipo() != TipoBase::Access)
            QSKIP("una captura por tipo basta");
        producto(QStringLiteral("HM-0001"));
        definirLista(QStringLiteral("select codigo, producto, marca, precio from productos order by codigo"));
        auto lista = abrirLista();
        QVERIFY(lista);
        lista->resize(800, 400);
        // Lets the new size take effect before the picture is taken.
        QCoreApplication::processEvents();
        QVERIFY(lista->grab().save(CarpetaCapturas() + QStringLiteral("/frmproductos.png")));
        FrmProductosA a;
        a.show();
        QVERIFY(a.grab().save(CarpetaCapturas() + QStringLiteral("/frmproductosa.png")));
        a.TabStrip1->setCurrentIndex(1);
        QVERIFY(a.grab().save(CarpetaCapturas() + QStringLiteral("/frmproductosa-otros.png")));
        entorno().registroActual.Codigo = QStringLiteral("HM-0001");
        FrmProductosC c;
        c.show();
        // Takes one picture per page, because a grab shows just the page in front. The file names
        // count from 1.
        for (int i = 0; i < c.TabStrip1->count(); ++i) {
            c.TabStrip1->setCurrentIndex(i);
            QVERIFY(c.grab().save(CarpetaCapturas() + QStringLiteral("/frmproductosc-%1.png").arg(i + 1)));
        }
        FrmProductosP p;
        p.show();
        QVERIFY(p.grab().save(CarpetaCapturas() + QStringLiteral("/frmproductosp.png")));
    }
};

VELTRANO_PRUEBA(TstFrmProductos)
#include "tst_frmproductos.moc"
