// The column filter dialog over a real list window, offscreen: what it offers
// when it opens, Enter storing the filter and reloading the list, "*", one
// blank, F3, F2 and its field list, Esc, a column without a grammar and a
// date that cannot be read; Ctrl+B on the list opens it through the registry.
#include "common/sesion/entorno.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "lists/definiciones/definiciones.h"
#include "lists/filtro/mdiiniciofiltrar.h"
#include "lists/instalarlistas.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/db/basedatos.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazguion.h"

#include "capturas.h"
#include "sesionprueba.h"

#include "registropruebas.h"
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTimer>
#include <QToolBar>

#include <QtTest>

#include <memory>

namespace {

const QString kUsuarioDialogo = QStringLiteral("JUAN");
const QString kBancos = QStringLiteral("Bancos");
// A list whose caption is its table: a date and a long text column.
const QString kMovimientos = QStringLiteral("movdialogo");
const QColor kRojo(255, 0, 0);

bool abrirLista(VentanaLista &v)
{
    QSignalSpy espia(&v, &VentanaLista::filasContadas);
    v.show();
    return !espia.isEmpty() || espia.wait(10000);
}

// The current cell of the list: data row `fila` (0 the first), column `columna`.
void ponerCursor(VentanaLista &v, int fila, int columna)
{
    v.Fg1->fijarCelda(v.Fg1->filasFijas() + fila, columna);
}

QStringList columnaLista(VentanaLista &v, int c)
{
    v.Fg1->leerTodo();
    QStringList r;
    for (int f = v.Fg1->filasFijas(); f < v.Fg1->filas(); ++f)
        r << v.Fg1->texto(f, c);
    return r;
}

// Item 8 of every line of a column text.
QStringList filtrosDe(const QString &cadena)
{
    QStringList r;
    const QStringList lineas = cadena.split(QChar(13), Qt::SkipEmptyParts);
    for (const QString &l : lineas)
        r << l.section(QLatin1Char('|'), 7, 7);
    return r;
}

} // namespace

class TstMDIInicioFiltrar : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    std::unique_ptr<VentanaLista> m_lista;

    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    QVariant deUsuario(const QString &lista, const QString &columna)
    {
        return bd().escalar(QStringLiteral("select ") + columna
                                + QStringLiteral(" from tablas where tabla = ? and usuario = ?"),
                            {lista, kUsuarioDialogo});
    }

    VentanaLista &lista(const QString &caption)
    {
        m_lista = std::make_unique<VentanaLista>(caption, false);
        m_lista->Toolbar1->addAction(QStringLiteral("Cerrar"));
        if (!abrirLista(*m_lista))
            qFatal("la lista no cargó");
        return *m_lista;
    }

    // Types `texto` and presses Enter; answers whether the list reloaded.
    bool aplicar(MDIInicioFiltrar &d, const QString &texto)
    {
        QSignalSpy espia(m_lista.get(), &VentanaLista::filasContadas);
        d.Texto->setText(texto);
        QTest::keyClick(d.Texto, Qt::Key_Return);
        return d.result() == QDialog::Accepted && (!espia.isEmpty() || espia.wait(10000));
    }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        entorno().sesion.Usuario = kUsuarioDialogo;
        entorno().empresa.Empresa = QStringLiteral("Ferretería del Centro");
        fuentesExternas().reloj = [] { return QDateTime(QDate(2024, 6, 15), QTime(10, 0)); };
        InstalarListas();
        const QList<QVariantList> bancos = {{1, "Banco Norte", "111", "ALTA"},
                                            {2, "Banco del Sur", "222", "ALTA"},
                                            {3, "Caja Popular", "333", "BAJA"},
                                            {4, "Banco O'Hara", "444", "ALTA"}};
        for (const QVariantList &b : bancos)
            bd().ejecutar(QStringLiteral("insert into bancos (numero, nombre, cuenta, status) values (?, ?, ?, ?)"), b);
        bd().ejecutar(QStringLiteral("create table movdialogo (numero integer, fecha timestamp, nota memo)"));
        const QList<QVariantList> movs = {
            {1, QDate(2023, 5, 15), "uno"}, {2, QDate(2024, 2, 1), "dos"}, {3, QDate(2024, 5, 20), "tres"}};
        for (const QVariantList &m : movs)
            bd().ejecutar(QStringLiteral("insert into movdialogo (numero, fecha, nota) values (?, ?, ?)"), m);
    }

    void cleanup()
    {
        m_lista.reset();
        manejadores().ventanas.remove(QStringLiteral("MDIInicioFiltrar"));
        fuentesExternas().reloj = nullptr;
        m_sesion.reset();
    }

    // The dialog opens on the current column and its value in the current
    // row, with the list's fields and their values for the field list.
    void abreEnLaColumnaActual()
    {
        VentanaLista &v = lista(kBancos);
        ponerCursor(v, 1, 2);
        MDIInicioFiltrar d(&v);
        QCOMPARE(d.windowTitle(), QStringLiteral("Filtrar"));
        QCOMPARE(d.Forma.data(), &v);
        QCOMPARE(d.Tabla, kBancos);
        QCOMPARE(d.Nombre->text(), QStringLiteral("nombre"));
        QCOMPARE(d.Texto->text(), QStringLiteral("Banco del Sur"));
        QCOMPARE(d.Columna, 2);
        QCOMPARE(d.Tipo, int(TipoAdo::Texto));
        QVERIFY(!d.Reemplazar);
        QVERIFY(!d.Aplicado);
        QVERIFY(!d.Igual->isChecked());
        QVERIFY(d.Nulos->isHidden());
        QCOMPARE(d.Campos.size(), 4);
        QCOMPARE(d.Campos.at(0).Posicion, 1);
        QCOMPARE(d.Campos.at(0).Campo, QStringLiteral("numero"));
        QCOMPARE(d.Campos.at(0).Tipo, int(TipoAdo::Largo));
        QCOMPARE(d.Campos.at(3).Campo, QStringLiteral("status"));
        QCOMPARE(d.Campos.at(3).Dato, QStringLiteral("ALTA"));
        QCOMPARE(d.Sentencia, deUsuario(kBancos, QStringLiteral("sentencia")).toString());
    }

    // Enter on a value: the condition is stored in the column's line and the
    // statement, the cursor column too; the list reloads with the rows that
    // meet it, the column's caption red and the cursor on it.
    void enterFiltraYRecarga()
    {
        VentanaLista &v = lista(kBancos);
        ponerCursor(v, 0, 2);
        MDIInicioFiltrar d(&v);
        QVERIFY(aplicar(d, QStringLiteral("banco")));
        QVERIFY(d.Aplicado);
        QCOMPARE(columnaLista(v, 1), (QStringList{"1", "2", "4"}));
        QCOMPARE(v.Fg1->colorTexto(2, 2), kRojo);
        QVERIFY(v.Fg1->colorTexto(2, 1) != kRojo);
        QCOMPARE(v.Fg1->columna(), 2);
        QCOMPARE(deUsuario(kBancos, QStringLiteral("posicion")).toInt(), 2);
        const QString busqueda = deUsuario(kBancos, QStringLiteral("busqueda")).toString();
        QVERIFY(busqueda.startsWith(QStringLiteral("select * from (")));
        QCOMPARE(filtrosDe(deUsuario(kBancos, QStringLiteral("cadena")).toString()),
                 (QStringList{"", "(t.[nombre] like '%banco%')", "", ""}));
        QCOMPARE(AyudaPrograma().TextoBuscado, QStringLiteral("banco"));
        QCOMPARE(ui().faltantes(), 0);
        QCOMPARE(ui().mostrados().size(), 0);
    }

    // A second column whose caption is not red is added to the stored
    // filter; a red column replaces it; "*" removes every condition.
    void seAnadeReemplazaYQuita()
    {
        VentanaLista &v = lista(kBancos);
        {
            ponerCursor(v, 0, 2);
            MDIInicioFiltrar d(&v);
            QVERIFY(aplicar(d, QStringLiteral("banco")));
        }
        {
            ponerCursor(v, 0, 4);
            MDIInicioFiltrar d(&v);
            QVERIFY(!d.Reemplazar);
            d.Igual->setChecked(true);
            QVERIFY(aplicar(d, QStringLiteral("ALTA")));
        }
        QCOMPARE(columnaLista(v, 1), (QStringList{"1", "2", "4"}));
        QCOMPARE(v.Fg1->colorTexto(2, 2), kRojo);
        QCOMPARE(v.Fg1->colorTexto(2, 4), kRojo);
        {
            ponerCursor(v, 0, 2);
            MDIInicioFiltrar d(&v);
            QVERIFY(d.Reemplazar);
            QVERIFY(aplicar(d, QStringLiteral("sur")));
        }
        QCOMPARE(columnaLista(v, 1), (QStringList{"2"}));
        // One data row: "*" is offered, and a value replaces everything.
        QCOMPARE(filtrosDe(deUsuario(kBancos, QStringLiteral("cadena")).toString()),
                 (QStringList{"", "(t.[nombre] like '%sur%')", "", ""}));
        {
            ponerCursor(v, 0, 2);
            MDIInicioFiltrar d(&v);
            QCOMPARE(d.Texto->text(), QStringLiteral("*"));
            QVERIFY(d.Reemplazar);
            QTest::mouseClick(d.Label[1], Qt::LeftButton);
            QCOMPARE(d.Texto->text(), QStringLiteral("*"));
            QVERIFY(aplicar(d, QStringLiteral("*")));
        }
        QCOMPARE(columnaLista(v, 1), (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(filtrosDe(deUsuario(kBancos, QStringLiteral("cadena")).toString()), (QStringList{"", "", "", ""}));
        QCOMPARE(deUsuario(kBancos, QStringLiteral("busqueda")).toString(),
                 deUsuario(kBancos, QStringLiteral("sentencia")).toString());
        QCOMPARE(deUsuario(kBancos, QStringLiteral("posicion")).toInt(), 1);
        QVERIFY(v.Fg1->colorTexto(2, 2) != kRojo);
    }

    // The text is cleaned before it becomes a condition: blanks at the ends
    // and the apostrophe go, and the box shows what was used.
    void textoLimpio()
    {
        VentanaLista &v = lista(kBancos);
        ponerCursor(v, 0, 2);
        MDIInicioFiltrar d(&v);
        QVERIFY(aplicar(d, QStringLiteral("  O'Hara  ")));
        QCOMPARE(d.Texto->text(), QStringLiteral("OHara"));
        QCOMPARE(columnaLista(v, 1), QStringList());
    }

    // One blank filters the empty values and shows "NULOS".
    void unBlancoFiltraVacios()
    {
        bd().ejecutar(QStringLiteral("insert into bancos (numero, nombre, cuenta, status) values (5, '', '', 'ALTA')"));
        VentanaLista &v = lista(kBancos);
        ponerCursor(v, 0, 3);
        MDIInicioFiltrar d(&v);
        d.Texto->setText(QStringLiteral(" "));
        QVERIFY(!d.Nulos->isHidden());
        d.Texto->setText(QStringLiteral("  "));
        QVERIFY(d.Nulos->isHidden());
        QVERIFY(aplicar(d, QStringLiteral(" ")));
        QCOMPARE(columnaLista(v, 1), (QStringList{"5"}));
    }

    void f3AlternaIgual()
    {
        VentanaLista &v = lista(kBancos);
        MDIInicioFiltrar d(&v);
        QTest::keyClick(d.Texto, Qt::Key_F3);
        QVERIFY(d.Igual->isChecked());
        QTest::keyClick(d.Texto, Qt::Key_F3);
        QVERIFY(!d.Igual->isChecked());
    }

    // Esc closes without storing or reloading.
    void escNoCambiaNada()
    {
        VentanaLista &v = lista(kBancos);
        const QString cadena = deUsuario(kBancos, QStringLiteral("cadena")).toString();
        QSignalSpy espia(&v, &VentanaLista::filasContadas);
        MDIInicioFiltrar d(&v);
        d.Texto->setText(QStringLiteral("norte"));
        QTest::keyClick(d.Texto, Qt::Key_Escape);
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QTest::qWait(50);
        QCOMPARE(espia.size(), 0);
        QCOMPARE(deUsuario(kBancos, QStringLiteral("cadena")).toString(), cadena);
        QCOMPARE(columnaLista(v, 1).size(), 4);
    }

    // A long text column has no grammar, and a text that gives no condition
    // leaves the dialog open: nothing is stored, nothing is shown.
    void sinCondicionQuedaAbierto_data()
    {
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("texto");
        QTest::newRow("texto largo") << 3 << "uno";
        QTest::newRow("fecha descartada") << 2 << "123";
        QTest::newRow("número sin cifras") << 1 << "abc";
        QTest::newRow("vacío") << 1 << "";
    }
    void sinCondicionQuedaAbierto()
    {
        QFETCH(int, columna);
        QFETCH(QString, texto);
        VentanaLista &v = lista(kMovimientos);
        const QString busqueda = deUsuario(kMovimientos, QStringLiteral("busqueda")).toString();
        ponerCursor(v, 0, columna);
        MDIInicioFiltrar d(&v);
        d.open();
        QVERIFY(!aplicar(d, texto));
        QVERIFY(d.isVisible());
        QVERIFY(!d.Aplicado);
        QCOMPARE(deUsuario(kMovimientos, QStringLiteral("busqueda")).toString(), busqueda);
        QCOMPARE(ui().mostrados().size(), 0);
        d.reject();
    }

    // A date the filter cannot read: the error is shown, the dialog stays
    // open, nothing is stored and the list stays as it was.
    void fechaIlegibleNoCambiaLaLista()
    {
        VentanaLista &v = lista(kMovimientos);
        const QString busqueda = deUsuario(kMovimientos, QStringLiteral("busqueda")).toString();
        const QString abierta = v.Adodc1.RecordSource;
        ponerCursor(v, 0, 2);
        MDIInicioFiltrar d(&v);
        QCOMPARE(d.Tipo, int(TipoAdo::Fecha));
        d.open();
        QVERIFY(!aplicar(d, QStringLiteral("30/02/2024")));
        QVERIFY(d.isVisible());
        QCOMPARE(ui().mostrados().size(), 1);
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        QVERIFY(ui().ultimo().texto.contains(QStringLiteral("No coinciden los tipos")));
        QCOMPARE(deUsuario(kMovimientos, QStringLiteral("busqueda")).toString(), busqueda);
        QCOMPARE(v.Adodc1.RecordSource, abierta);
        QCOMPARE(columnaLista(v, 1), (QStringList{"1", "2", "3"}));
        // The same text read as a good day filters.
        QVERIFY(aplicar(d, QStringLiteral("1/2/2024")));
        QCOMPARE(columnaLista(v, 1), (QStringList{"2"}));
        QCOMPARE(ui().faltantes(), 0);
    }

    // Today's year is the one the clock gives.
    void fechaDelAnioActual()
    {
        VentanaLista &v = lista(kMovimientos);
        ponerCursor(v, 0, 2);
        MDIInicioFiltrar d(&v);
        QVERIFY(aplicar(d, QStringLiteral("5")));
        QCOMPARE(columnaLista(v, 1), (QStringList{"3"}));
    }

    // F2: the list's fields in the lookup pop-up, over a work database; the
    // field chosen becomes the one filtered. Esc there changes nothing. The
    // session's connection strings are never touched.
    void f2EligeOtroCampo_data()
    {
        QTest::addColumn<bool>("elegir");
        QTest::newRow("elegido") << true;
        QTest::newRow("esc") << false;
    }
    void f2EligeOtroCampo()
    {
        QFETCH(bool, elegir);
        VentanaLista &v = lista(kBancos);
        ponerCursor(v, 0, 2);
        const Conexion conexion = entorno().conexion;
        MDIInicioFiltrar d(&v);
        QStringList campos;
        QString titulo;
        QTimer::singleShot(0, this, [&] {
            auto *w = qobject_cast<MDIInicioTablas *>(QApplication::activeModalWidget());
            if (!w)
                return;
            titulo = w->windowTitle();
            Rejilla &g = *w->Fg1;
            for (int f = g.filasFijas(); f < g.filas(); ++f)
                campos << g.texto(f, 1);
            QCOMPARE(g.texto(g.fila(), 1), QStringLiteral("nombre"));
            if (!elegir) {
                QTest::keyClick(&g, Qt::Key_Escape);
                return;
            }
            g.fijarFila(g.filasFijas() + 3);
            QTest::keyClick(&g, Qt::Key_Return);
        });
        QTest::keyClick(d.Texto, Qt::Key_F2);
        QCOMPARE(titulo, QStringLiteral("Campos"));
        QCOMPARE(campos, (QStringList{"numero", "nombre", "cuenta", "status"}));
        QCOMPARE(entorno().conexion.CadenaConexion, conexion.CadenaConexion);
        QCOMPARE(entorno().conexion.CadenaConexionShape, conexion.CadenaConexionShape);
        if (!elegir) {
            QCOMPARE(d.Nombre->text(), QStringLiteral("nombre"));
            QCOMPARE(d.Texto->text(), QStringLiteral("Banco Norte"));
            QCOMPARE(d.Columna, 2);
            return;
        }
        QCOMPARE(d.Nombre->text(), QStringLiteral("status"));
        QCOMPARE(d.Texto->text(), QStringLiteral("ALTA"));
        QCOMPARE(d.Tipo, int(TipoAdo::Texto));
        QCOMPARE(d.Columna, 4);
        QVERIFY(aplicar(d, QStringLiteral("baja")));
        QCOMPARE(columnaLista(v, 1), (QStringList{"3"}));
        QCOMPARE(v.Fg1->columna(), 4);
        QCOMPARE(deUsuario(kBancos, QStringLiteral("posicion")).toInt(), 4);
    }

    // Ctrl+B on the list opens the registered dialog modally over it.
    void ctrlBAbreElFiltro()
    {
        VentanaLista &v = lista(kBancos);
        ponerCursor(v, 2, 4);
        QString nombre;
        QTimer::singleShot(0, this, [&] {
            auto *d = qobject_cast<MDIInicioFiltrar *>(QApplication::activeModalWidget());
            if (!d)
                return;
            nombre = d->Nombre->text();
            if (BasePrueba::tipoDePrueba() != TipoBase::Sql) {
                d->Texto->setText(QStringLiteral("baja"));
                QVERIFY(d->grab().save(CarpetaCapturas() + QStringLiteral("/mdiiniciofiltrar.png")));
            }
            d->Texto->setText(QStringLiteral("baja"));
            QTest::keyClick(d->Texto, Qt::Key_Return);
        });
        QSignalSpy espia(&v, &VentanaLista::filasContadas);
        QTest::keyClick(v.Fg1, Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(nombre, QStringLiteral("status"));
        QVERIFY(!espia.isEmpty() || espia.wait(10000));
        QCOMPARE(columnaLista(v, 1), (QStringList{"3"}));
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Without a definition the dialog offers nothing; Enter puts "*" in the
    // box and does nothing else.
    void listaSinDefinicion()
    {
        VentanaLista v(QStringLiteral("No Es Tabla"), false);
        ui().limpiar();
        MDIInicioFiltrar d(&v);
        QCOMPARE(d.Nombre->text(), QStringLiteral("?"));
        QCOMPARE(d.Texto->text(), QString());
        QCOMPARE(ui().mostrados().size(), 1);
        d.open();
        QTest::keyClick(d.Texto, Qt::Key_Return);
        QCOMPARE(d.Texto->text(), QStringLiteral("*"));
        QVERIFY(d.isVisible());
        d.reject();
    }
};

VELTRANO_PRUEBA(TstMDIInicioFiltrar)
#include "tst_mdiiniciofiltrar.moc"
