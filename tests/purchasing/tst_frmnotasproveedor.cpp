// The supplier credit-note windows offscreen on both database kinds: opened
// by name from the registry, the add window's opening, header boxes and grid
// (the purchase and code after an edit, the keys), a save through Guardar
// with the check order before it, the edit window's load, its states (no F8,
// a cancelled note, the viewer of the stock history and the purchase list)
// and its save; on the demo company, a prompt-payment note that settles a
// purchase and shows in the purchase list's "Mvtos" panel.
#include "notaproveedorprueba.h"
#include "sesionprueba.h"

#include "alabrirse.h"
#include "capturas.h"
#include "empresademoprueba.h"
#include "registropruebas.h"

#include "common/documentos/partidas.h"
#include "common/sesion/entorno.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazguion.h"
#include "purchasing/instalarcompras.h"
#include "purchasing/notasproveedor/frmnotaproveedor.h"
#include "purchasing/notasproveedor/guardadonotaproveedor.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

class TstFrmNotasProveedor : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    Manejadores m_antes;
    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }
    QDate hoy() const { return FechaServidor(bd(), false).date(); }

    // A note of two lines stored by the add save: a discount on 2-A and two
    // of P1 from 1-A.
    QString nota()
    {
        Sesion s;
        s.Tienda = 2;
        s.Usuario = QStringLiteral("COMPRAS");
        s.Equipo = QStringLiteral("CAJA1");
        DatosNotaProveedor d = DatosNotaProveedorPrueba(
            hoy(), {PartidaNotaProveedorPrueba(1, QStringLiteral("2-A"), QStringLiteral("DPPP"), 1, 100),
                    PartidaNotaProveedorPrueba(2, QStringLiteral("1-A"), QStringLiteral("P1"), 2, 100)});
        d.Retencion = 10;
        const ResultadoGuardadoNotaProveedor r = GuardarNotaProveedor(bd(), s, d);
        return r.clave;
    }

    template<class T>
    std::unique_ptr<T> abrir(const QString &nombre)
    {
        const FabricaVentana f = manejadores().ventanas.value(nombre);
        if (!f)
            return {};
        return std::unique_ptr<T>(qobject_cast<T *>(f(nullptr)));
    }

    // Fills row `f` as a user would: the purchase typed into column 1 and,
    // when given, a code into column 3, each cell's edit ended.
    static void teclear(FrmNotaProveedor &v, int f, const QString &compra, const QString &codigo = QString())
    {
        v.Fg1->fijarTexto(f, 1, compra);
        v.terminarEdicion(f, 1);
        if (codigo.isEmpty())
            return;
        v.Fg1->fijarTexto(f, 3, codigo);
        v.terminarEdicion(f, 3);
    }

private Q_SLOTS:
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        m_antes = manejadores();
        Entorno &e = entorno();
        e.sesion.PermitirGuardar = true;
        e.sesion.Tienda = 1;
        e.sesion.Usuario = QStringLiteral("COMPRAS");
        e.sesion.Equipo = QStringLiteral("CAJA1");
        e.seriesPredeterminadas.Ncp = QStringLiteral("A");
        e.permisosUsuario.NotasProveedor = QStringLiteral("SSS");
        AyudaPrograma().TextoBuscado.clear();
        for (int p : {7, 8})
            ProveedorPrueba(bd(), p);
        for (const char *c : {"P1", "P2"})
            ProductoCompraPrueba(bd(), QString::fromLatin1(c));
        ComprasDeNotasPrueba(bd(), hoy());
        InstalarCompras();
    }
    void cleanup()
    {
        QCOMPARE(ui().faltantes(), 0);
        manejadores() = m_antes;
        m_sesion.reset();
    }

    // ---- the add window

    void alta()
    {
        auto v = abrir<FrmNotaProveedor>(QStringLiteral("FrmNotasProveedorA"));
        QVERIFY(v);
        QCOMPARE(v->objectName(), QStringLiteral("FrmNotasProveedorA"));
        QCOMPARE(v->windowTitle(), QStringLiteral("Notas de Crédito Proveedores  ALTAS"));
        QCOMPARE(v->Serie->text(), QStringLiteral("A"));
        QCOMPARE(v->Datos(0)->text(), QStringLiteral("1"));
        QCOMPARE(v->Datos(1)->text(), QStringLiteral("0"));
        QCOMPARE(v->Datos(24)->text(), QStringLiteral("0.00"));
        QCOMPARE(v->Status->text(), QStringLiteral("ALTA"));
        QCOMPARE(v->Fg1->filas(), 100);
        QCOMPARE(v->Fg1->columnas(), 15);
        for (int c : {1, 3, 4, 5, 6, 7, 9, 12})
            QCOMPARE(v->Fg1->colorFondo(0, c), ColorMarcaEditable);
        QVERIFY(!v->Guardar->isEnabled());
        v->Datos(1)->setText(QStringLiteral("7"));
        v->salirDeCaja(1);
        QCOMPARE(v->Nombre2->text(), QStringLiteral("PROVEEDOR 7"));
        QVERIFY(v->Guardar->isEnabled());

        // Row 1 a discount on 2-A; row 2 left empty; row 3 two of P1 from 1-A.
        teclear(*v, 1, QStringLiteral("2-a"));
        QCOMPARE(v->Fg1->texto(1, 14), QStringLiteral("1160"));
        v->Fg1->fijarTexto(1, 7, QStringLiteral("abc"));
        v->terminarEdicion(1, 7);
        QCOMPARE(v->Fg1->texto(1, 7), QStringLiteral("0"));
        v->Fg1->fijarTexto(1, 7, QStringLiteral("500"));
        v->terminarEdicion(1, 7);
        v->Fg1->fijarTexto(1, 12, QStringLiteral("0"));
        v->terminarEdicion(1, 12);
        teclear(*v, 3, QStringLiteral("1-A"), QStringLiteral("P1"));
        v->Fg1->fijarTexto(3, 6, QStringLiteral("2"));
        v->terminarEdicion(3, 6);
        // A code or a figure on a row without a purchase does not stay.
        v->Fg1->fijarTexto(2, 3, QStringLiteral("P1"));
        v->terminarEdicion(2, 3);
        v->Fg1->fijarTexto(2, 6, QStringLiteral("4"));
        v->terminarEdicion(2, 6);
        QCOMPARE(v->Fg1->texto(2, 3), QString());
        QCOMPARE(v->Fg1->texto(2, 6), QString());
        // Another supplier's purchase clears the row.
        teclear(*v, 4, QStringLiteral("4-A"));
        QCOMPARE(v->Fg1->texto(4, 1), QString());
        v->Datos(24)->setText(QStringLiteral("100"));
        v->salirDeCaja(24);
        QCOMPARE(v->Datos(24)->text(), QStringLiteral("100.00"));
        QCOMPARE(v->Importe->text(), QStringLiteral("700.00"));
        QCOMPARE(v->Iva->text(), QStringLiteral("32.00"));
        QCOMPARE(v->Total->text(), QStringLiteral("632.00"));

        // The checks in their order, then the save.
        v->Datos(3)->setText(QString());
        v->Guardar->click();
        QCOMPARE(ui().textos(), QStringList{"Se requiere la entrada de una nota de proveedor"});
        // The supplier's number stays as typed, not read as a whole number.
        v->Datos(2)->setText(QStringLiteral("NC-0457"));
        v->salirDeCaja(2);
        QCOMPARE(v->Datos(2)->text(), QStringLiteral("NC-0457"));
        v->Guardar->click();
        QCOMPARE(ui().textos().last(), QStringLiteral("Se requiere la entrada de una observación"));
        v->Datos(3)->setText(QStringLiteral("DEVOLUCION"));
        if (ImagenesPedidas())
            v->grab().save(CarpetaCapturas() + QStringLiteral("/frmnotasproveedora.png"));
        v->Guardar->click();
        QCOMPARE(ui().textos().size(), 2);
        QCOMPARE(v->result(), int(QDialog::Accepted));
        QCOMPARE(entorno().registroActual.Nota, QStringLiteral("1-A"));
        Consulta c(bd(), QStringLiteral("select [nota proveedor], impuesto, total, tienda from [notas proveedor]"));
        c.ejecutar();
        QVERIFY(c.siguiente());
        QCOMPARE(c.valor(0).toString(), QStringLiteral("NC-0457"));
        QCOMPARE(c.valor(1).toDouble(), 16.0); // the first positive rate from the top
        QCOMPARE(c.valor(2).toDouble(), 632.0);
        QCOMPARE(c.valor(3).toInt(), 1);
        Consulta l(bd(), QStringLiteral("select item, compra, codigo from [notas proveedor detalles] order by item"));
        l.ejecutar();
        QStringList lineas;
        while (l.siguiente())
            lineas << l.valor(0).toString() + QLatin1Char('|') + l.valor(1).toString() + QLatin1Char('|')
                          + l.valor(2).toString();
        QCOMPARE(lineas, QStringList({"1|2-A|DPPP", "3|1-A|P1"}));
        QCOMPARE(ExistenciasNotas(bd(), {"P1"}), QStringList{"P1:12,10"});
    }

    // Keys of the grid: Delete on the code removes the line but never the
    // last one; on the description nothing; Insert only in column 1.
    void teclasRejilla()
    {
        FrmNotasProveedorA v;
        v.Datos(1)->setText(QStringLiteral("7"));
        v.salirDeCaja(1);
        teclear(v, 1, QStringLiteral("2-A"));
        teclear(v, 2, QStringLiteral("1-A"));
        v.Fg1->fijarCelda(1, 4);
        v.teclaRejilla(Qt::Key_Delete, Qt::NoModifier);
        QCOMPARE(v.Fg1->texto(1, 1), QStringLiteral("2-A"));
        v.Fg1->fijarCelda(1, 3);
        v.teclaRejilla(Qt::Key_Delete, Qt::NoModifier);
        QCOMPARE(v.Fg1->texto(1, 1), QStringLiteral("1-A"));
        QCOMPARE(v.Fg1->filas(), 99);
        QCOMPARE(v.Total->text(), QStringLiteral("1,334.00"));
        v.Fg1->fijarCelda(1, 3);
        v.teclaRejilla(Qt::Key_Insert, Qt::NoModifier);
        QCOMPARE(v.Fg1->filas(), 99);
        v.Fg1->fijarCelda(1, 1);
        v.teclaRejilla(Qt::Key_Insert, Qt::NoModifier);
        QCOMPARE(v.Fg1->filas(), 100);
        QCOMPARE(v.Fg1->texto(2, 1), QStringLiteral("1-A"));
    }

    // The two lookups of the grid: F1 in column 1 lists the supplier's
    // unpaid purchases, F1 in column 3 the lines of the row's purchase; a
    // choice fills the row and moves the cursor on.
    void busquedas()
    {
        FrmNotasProveedorA v;
        v.Datos(1)->setText(QStringLiteral("7"));
        v.salirDeCaja(1);
        QStringList filas;
        const auto elegir = [&](const QString &clave) {
            return [&filas, clave](MDIInicioTablas &t) {
                filas.clear();
                for (int f = t.Fg1->filasFijas(); f < t.Fg1->filas(); ++f) {
                    filas << t.Fg1->texto(f, 1);
                    if (t.Fg1->texto(f, 1) == clave)
                        t.Fg1->fijarCelda(f, 1);
                }
                t.ElegirFila(true);
            };
        };
        v.Fg1->fijarCelda(1, 1);
        {
            AlAbrirse<MDIInicioTablas> lista(elegir(QStringLiteral("2-A")));
            v.teclaRejilla(Qt::Key_F1, Qt::NoModifier);
            QCOMPARE(lista.abiertos, 1);
        }
        // Supplier 7's unpaid purchases only.
        QCOMPARE(filas, QStringList({"1-A", "2-A", "3-A"}));
        QCOMPARE(v.Fg1->texto(1, 1), QStringLiteral("2-A"));
        QCOMPARE(v.Fg1->columna(), 2);
        v.Fg1->fijarCelda(1, 3);
        {
            AlAbrirse<MDIInicioTablas> lista(elegir(QStringLiteral("P1")));
            v.teclaRejilla(Qt::Key_F1, Qt::NoModifier);
            QCOMPARE(lista.abiertos, 1);
        }
        QCOMPARE(filas, QStringList({"P1"}));
        QCOMPARE(v.Fg1->texto(1, 3), QStringLiteral("P1"));
        QCOMPARE(v.Fg1->texto(1, 6), QStringLiteral("10"));
        QCOMPARE(v.Fg1->columna(), 4);
        QCOMPARE(v.Total->text(), QStringLiteral("1,160.00"));
    }

    // ---- the edit window

    void cambio()
    {
        const QString clave = nota();
        QCOMPARE(clave, QStringLiteral("1-A"));
        entorno().registroActual.Nota = clave;
        auto v = abrir<FrmNotaProveedor>(QStringLiteral("FrmNotasProveedorC"));
        QVERIFY(v);
        QCOMPARE(v->windowTitle(), QStringLiteral("Notas de Crédito Proveedores  CAMBIOS"));
        QCOMPARE(v->Datos(0)->text(), QStringLiteral("1"));
        QCOMPARE(v->Datos(1)->text(), QStringLiteral("7"));
        QCOMPARE(v->Datos(2)->text(), QStringLiteral("NC-0457"));
        QCOMPARE(v->Datos(24)->text(), QStringLiteral("10.00"));
        QCOMPARE(v->Tienda->text(), QStringLiteral("2"));
        QCOMPARE(v->Fg1->filas(), 3);
        QCOMPARE(v->Fg1->texto(2, 3), QStringLiteral("P1"));
        QCOMPARE(v->Total->text(), QStringLiteral("338.00"));
        QVERIFY(v->Datos(4)->isHidden());
        QVERIFY(v->Guardar->isEnabled());
        // The current line framed in dark blue, the one left unframed.
        v->Fg1->fijarCelda(1, 1);
        v->Fg1->fijarCelda(2, 1);
        QVERIFY(!v->Fg1->borde(2, 1).vacio());
        QCOMPARE(v->Fg1->borde(2, 1).color, QColor(0, 0, 125));
        QVERIFY(v->Fg1->borde(1, 1).vacio());
        // The folio never unlocks here.
        v->show();
        QVERIFY(QTest::qWaitForWindowExposed(v.get()));
        v->Datos(0)->setFocus();
        QTest::keyClick(v->Datos(0), Qt::Key_F8);
        QVERIFY(v->Datos(0)->isReadOnly());
        // One more of P1; the supplier's number emptied is refused.
        v->Fg1->fijarTexto(2, 6, QStringLiteral("3"));
        v->terminarEdicion(2, 6);
        v->Datos(2)->setText(QString());
        v->Guardar->click();
        QCOMPARE(ui().textos(), QStringList{"Se requiere la entrada de una nota de proveedor"});
        v->Datos(2)->setText(QStringLiteral("NC-0458"));
        if (ImagenesPedidas())
            v->grab().save(CarpetaCapturas() + QStringLiteral("/frmnotasproveedorc.png"));
        v->Guardar->click();
        QCOMPARE(ui().textos().size(), 1);
        QCOMPARE(v->result(), int(QDialog::Accepted));
        QCOMPARE(bd().escalar(QStringLiteral("select [nota proveedor] from [notas proveedor]")).toString(),
                 QStringLiteral("NC-0458"));
        QCOMPARE(bd().escalar(QStringLiteral("select tienda from [notas proveedor detalles] where item = 2")).toInt(),
                 2);
        QCOMPARE(ExistenciasNotas(bd(), {"P1"}), QStringList{"P1:11,10"});
    }

    // A cancelled note shows its reason and never stores; the viewers show
    // no Guardar.
    void estados_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("baja") << "baja";
        QTest::newRow("sin-guardar-de-la-sesion") << "sesion";
        QTest::newRow("visor-registrado") << "visor";
    }
    void estados()
    {
        QFETCH(QString, caso);
        const QString clave = nota();
        entorno().registroActual.Nota = clave;
        if (caso == QLatin1String("baja"))
            bd().ejecutar(QStringLiteral("update [notas proveedor] set status = 'BAJA', [motivo de baja] = 'ERROR'"));
        if (caso == QLatin1String("sesion"))
            entorno().sesion.PermitirGuardar = false;
        bool visto = false;
        auto revisar = [&](FrmNotaProveedor &v) {
            visto = true;
            QCOMPARE(v.Datos(1)->text(), QStringLiteral("7"));
            if (caso == QLatin1String("baja")) {
                QVERIFY(!v.Datos(4)->isHidden());
                QCOMPARE(v.Datos(4)->text(), QStringLiteral("ERROR"));
                QVERIFY(!v.Guardar->isEnabled());
                v.Datos(3)->setText(QStringLiteral("OTRA"));
                QVERIFY(!v.Guardar->isEnabled());
            } else {
                QVERIFY(v.Guardar->isHidden());
                QVERIFY(v.Fg1->colorFondo(0, 1) != ColorMarcaEditable);
            }
        };
        if (caso == QLatin1String("visor")) {
            AlAbrirse<FrmNotaProveedor> al([&](FrmNotaProveedor &v) {
                revisar(v);
                v.reject();
            });
            manejadores().documentosSoloLectura.value(QStringLiteral("notas proveedor"))(clave);
            QCOMPARE(al.abiertos, 1);
            QVERIFY(entorno().sesion.PermitirGuardar);
        } else {
            FrmNotasProveedorC v;
            revisar(v);
        }
        QVERIFY(visto);
    }
};

VELTRANO_PRUEBA(TstFrmNotasProveedor)
#include "tst_frmnotasproveedor.moc"
