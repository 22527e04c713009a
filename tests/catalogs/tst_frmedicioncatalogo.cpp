// The base of the catalog add and edit windows: box formats and name labels,
// the case and Guardar rules, navigation, F8, pages, the module right, the
// reactivation by the status label, and the save (number taken again, list
// row refreshed, a missing or removed record, a refused save keeping what was
// typed), on a real company database of the kind the run asks for.
#include "capturas.h"
#include "catalogs/edicion/frmedicioncatalogo.h"
#include "catalogs/listas/frmcatalogo.h"
#include "common/sesion/entorno.h"
#include "lists/cajastexto/cajastexto.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazguion.h"

#include "filaprueba.h"
#include "sesionprueba.h"

#include "registropruebas.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>

#include <QtTest>

#include <memory>

namespace {

// A window over the agents' table with a box of each kind: the number, the
// name, an amount, an e-mail box and an unbound bank box with its name label;
// with `paginas` the last three on a second page.
class AgentesPrueba : public FrmEdicionCatalogo
{
public:
    // The catalog entry is dereferenced at once, so "FrmAgentes" must be known to
    // CatalogoDeVentana(). With a list window as `padre`, a save also refreshes that list; with
    // null the window stands alone.
    AgentesPrueba(Modo modo, QWidget *padre = nullptr, NumeroNuevo numero = NumeroNuevo::AlGuardar,
                  bool paginas = false)
        : FrmEdicionCatalogo(*CatalogoDeVentana(QStringLiteral("FrmAgentes")), modo, padre)
    {
        // The number mode, the F8 box, the boxes and the name label are set before iniciar(),
        // which comes last. Right after construction the title, the new number and the status are
        // in place, as titulosYNumero checks without showing the window.
        fijarNumeroNuevo(numero);
        fijarInicializar(true);
        fijarCajaF8(0);
        QWidget *primera = paginas ? agregarPagina(QStringLiteral("Generales")) : nullptr;
        // The fourth argument is the format tag: "1" a whole number, "2" an amount with two
        // decimals, "1,bancos" a number looked up in that catalog, empty for plain text.
        agregarCaja(0, QStringLiteral("Número"), QStringLiteral("numero"), QStringLiteral("1"), 10, primera);
        agregarCaja(1, QStringLiteral("Nombre"), QStringLiteral("nombre"), QString(), 150, primera);
        agregarCaja(2, QStringLiteral("Comisión"), QStringLiteral("comision"), QStringLiteral("2"), 10, primera);
        QWidget *segunda = paginas ? agregarPagina(QStringLiteral("Otros")) : nullptr;
        // The closing `true` makes this the e-mail box, typed in lower case whatever the company's
        // case setting.
        agregarCaja(3, QStringLiteral("Correo"), QStringLiteral("email"), QString(), 50, segunda, true);
        agregarCaja(4, QStringLiteral("Banco"), QString(), QStringLiteral("1,bancos"), 5, segunda);
        agregarNombre(6);
        agregarCaja(5, QStringLiteral("Anotaciones"), QStringLiteral("anotaciones"), QString(), 255, segunda);
        iniciar();
    }

    using FrmEdicionCatalogo::PuedeGuardar;

protected:
    // The agents' store, which no box of this window holds.
    void completarValores(QVariantMap &valores) override { valores.insert(QStringLiteral("tienda"), 1); }
};

// Runs the box's leave handling without a shown or active window: the focus-out event goes
// straight to the box, and sendEvent() returns after it has been handled, so the new text can be
// read on the next line.
void salir(QLineEdit *caja)
{
    QFocusEvent evento(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(caja, &evento);
}

} // namespace

// Windows are built on the stack over the current session's database, so they are gone before
// cleanup() drops it. An edit window finds its record through entorno().registroActual.Numero,
// which has to be set before the window is built.
class TstFrmEdicionCatalogo : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;

    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    void agente(int numero, const QString &nombre, const QString &status = QStringLiteral("ALTA"))
    {
        InsertarFilaValida(bd(), QStringLiteral("agentes"),
                           {{"numero", numero}, {"nombre", nombre}, {"status", status}, {"comision", 2.5}});
    }

    // A placeholder can stand for a value but not for a column name, so the column is joined into
    // the statement and the number alone is bound. The callers pass the column as a literal.
    QVariant columnaAgente(int numero, const QString &columna)
    {
        return bd().escalar(QStringLiteral("select ") + columna + QStringLiteral(" from agentes where numero = ?"),
                            {numero});
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so a row starts
    // from a new session, full rights and upper case on, whatever the previous one changed
    // (derechos changes the rights, reglaDeMayusculas the case setting).
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        entorno().permisosUsuario.Agentes = QStringLiteral("SSS");
        entorno().sesion.Usuario = QStringLiteral("JUAN");
        entorno().empresa.Utilizar_Mayusculas = true;
    }

    void cleanup() { m_sesion.reset(); }

    void titulosYNumero()
    {
        agente(4, QStringLiteral("ANA"));
        AgentesPrueba alta(FrmEdicionCatalogo::Modo::Alta);
        QCOMPARE(alta.windowTitle(), QStringLiteral("Agentes  ALTAS"));
        // The new number is the highest one plus one: 4 + 1 = 5, although 1 to 3 are free.
        QCOMPARE(alta.Datos(0)->text(), QStringLiteral("5"));
        QVERIFY(alta.Datos(0)->isReadOnly());
        QCOMPARE(alta.Status->text(), QStringLiteral("ALTA"));
        QVERIFY(!alta.Guardar->isEnabled());
        entorno().registroActual.Numero = 4;
        AgentesPrueba cambio(FrmEdicionCatalogo::Modo::Cambio);
        QCOMPARE(cambio.windowTitle(), QStringLiteral("Agentes  CAMBIOS"));
        QCOMPARE(cambio.Datos(1)->text(), QStringLiteral("ANA"));
        // A loaded amount is shown as stored. The two decimals of tag "2" come when the box is
        // left, not when it is filled.
        QCOMPARE(cambio.Datos(2)->text(), QStringLiteral("2.5"));
        QVERIFY(cambio.Guardar->isEnabled());
    }

    // A box's text when it is left, by its tag.
    void formatos_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mostrado");
        // The sign is dropped and the fraction rounded: -12.6 gives 12.6, then 13.
        QTest::newRow("entero") << 0 << "-12.6"
                                << "13";
        QTest::newRow("dos-decimales") << 2 << "1234.5"
                                       << "1,234.50";
        // The outer spaces, the apostrophe, the backtick and the degree sign go, and the rest is
        // upper case because init() turns that on, which leaves OHARA.
        QTest::newRow("sin-tag") << 5 << "  O'Ha`ra° "
                                 << "OHARA";
    }

    void formatos()
    {
        QFETCH(int, indice);
        QFETCH(QString, texto);
        AgentesPrueba v(FrmEdicionCatalogo::Modo::Alta);
        v.Datos(indice)->setText(texto);
        salir(v.Datos(indice));
        QTEST(v.Datos(indice)->text(), "mostrado");
    }

    // A catalog tag shows the name of the row its number names in that
    // catalog's label; no such row: "0" and "F1".
    void nombrePorCatalogo_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<int>("etiqueta");
        QTest::newRow("clientes") << "clientes" << 0;
        QTest::newRow("agentes") << "agentes" << 1;
        QTest::newRow("proveedores") << "proveedores" << 2;
        QTest::newRow("marcas") << "marcas" << 3;
        QTest::newRow("lineas") << "lineas" << 4;
        QTest::newRow("metodos") << "metodos" << 5;
        QTest::newRow("bancos") << "bancos" << 6;
    }

    void nombrePorCatalogo()
    {
        QFETCH(QString, tabla);
        QFETCH(int, etiqueta);
        // The row's number is 97 in whichever table the data row names, so 98 further down finds
        // nothing.
        InsertarFilaValida(bd(), tabla, {{"numero", 97}, {"nombre", "SIETE"}});
        AgentesPrueba v(FrmEdicionCatalogo::Modo::Alta);
        QLineEdit *caja = v.Datos(4);
        // Box 4 is retagged to the catalog under test, for example "1,CLIENTES". Leaving the box
        // has to read the tag as it stands then, not as it was when the window was built.
        FijarTag(caja, QStringLiteral("1,") + tabla.toUpper());
        QLabel *nombre = v.Nombre(etiqueta);
        // Of the labels tested, the window was built with number 6 alone. For the other six a
        // label is added under the object name the window looks for, starting at "F1" as when no
        // name has been found.
        if (!nombre) {
            nombre = new QLabel(QStringLiteral("F1"), &v);
            nombre->setObjectName(NombreEtiqueta(etiqueta));
        }
        caja->setText(QStringLiteral("97"));
        salir(caja);
        QCOMPARE(nombre->text(), QStringLiteral("SIETE"));
        // An unknown number does more than reset the name: the box itself goes back to "0", so a
        // number without a row does not stay on screen.
        caja->setText(QStringLiteral("98"));
        salir(caja);
        QCOMPARE(caja->text(), QStringLiteral("0"));
        QCOMPARE(nombre->text(), QStringLiteral("F1"));
    }

    // Upper case while typing when the company asks for it, the caret after
    // the last letter; the e-mail boxes always lower-case.
    void reglaDeMayusculas_data()
    {
        QTest::addColumn<bool>("mayusculas");
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("nombre") << true << 1 << "ana"
                                << "ANA";
        QTest::newRow("nombre-sin-mayusculas") << false << 1 << "ana"
                                               << "ana";
        QTest::newRow("correo") << true << 3 << "Ana@Dominio.MX"
                                << "ana@dominio.mx";
        QTest::newRow("correo-sin-mayusculas") << false << 3 << "ANA@X.MX"
                                               << "ana@x.mx";
    }

    void reglaDeMayusculas()
    {
        QFETCH(bool, mayusculas);
        QFETCH(int, indice);
        QFETCH(QString, tecleado);
        entorno().empresa.Utilizar_Mayusculas = mayusculas;
        AgentesPrueba v(FrmEdicionCatalogo::Modo::Alta);
        // Real key presses, one letter at a time, so the rule runs while typing and not on one
        // finished text.
        QTest::keyClicks(v.Datos(indice), tecleado);
        QTEST(v.Datos(indice)->text(), "mostrado");
        // The caret must end behind the last letter, at 3 for "ana"; otherwise the next letter
        // typed would go in at the wrong place.
        QCOMPARE(v.Datos(indice)->cursorPosition(), int(tecleado.size()));
    }

    void reglaDeGuardar()
    {
        AgentesPrueba v(FrmEdicionCatalogo::Modo::Alta);
        QVERIFY(!v.Guardar->isEnabled());
        // One letter in the name is enough to enable Guardar, and clearing the box disables it at
        // once, without leaving the box. An amount alone does not count.
        QTest::keyClicks(v.Datos(1), QStringLiteral("a"));
        QVERIFY(v.Guardar->isEnabled());
        v.Datos(1)->clear();
        QVERIFY(!v.Guardar->isEnabled());
        QTest::keyClicks(v.Datos(2), QStringLiteral("5"));
        QVERIFY(!v.Guardar->isEnabled());
    }

    // Esc to Salir, Esc there back to the number, Enter and Down forward, Up
    // back; F8 unlocks the number box and locks it again.
    void navegacion()
    {
        AgentesPrueba v(FrmEdicionCatalogo::Modo::Alta);
        v.show();
        // focusWidget() reports the focus of an active window, so the test activates this one and
        // waits before the first key.
        QApplication::setActiveWindow(&v);
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.Datos(1)->setFocus();
        QTest::keyClick(v.Datos(1), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), v.Datos(2));
        QTest::keyClick(v.Datos(2), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), v.Datos(3));
        QTest::keyClick(v.Datos(3), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), v.Datos(2));
        QTest::keyClick(v.Datos(2), Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), v.Salir);
        // A QDialog closes on Esc by itself; here Esc must move the focus and leave the window
        // open.
        QVERIFY(v.isVisible());
        QTest::keyClick(v.Salir, Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), v.Datos(0));
        // The number box is locked in this mode because the save picks the number. F8 acts on box
        // 0, the one given to fijarCajaF8().
        QVERIFY(v.Datos(0)->isReadOnly());
        QTest::keyClick(v.Datos(0), Qt::Key_F8);
        QVERIFY(!v.Datos(0)->isReadOnly());
        QTest::keyClick(v.Datos(0), Qt::Key_F8);
        QVERIFY(v.Datos(0)->isReadOnly());
    }

    // A tab shows its page alone; the check before a save goes back to the
    // first one.
    void paginas()
    {
        AgentesPrueba v(FrmEdicionCatalogo::Modo::Alta, nullptr, FrmEdicionCatalogo::NumeroNuevo::AlGuardar, true);
        v.show();
        QCOMPARE(v.Frame.size(), 2);
        QVERIFY(v.Frame[0]->isVisible() && !v.Frame[1]->isVisible());
        v.TabStrip1->setCurrentIndex(1);
        QVERIFY(!v.Frame[0]->isVisible() && v.Frame[1]->isVisible());
        QVERIFY(!v.Frame[0]->isEnabled());
        // PuedeGuardar() passes although no name was typed: the name rule shows in the state of
        // the Guardar button, not in this check.
        QVERIFY(v.PuedeGuardar());
        QCOMPARE(v.TabStrip1->currentIndex(), 0);
        QVERIFY(v.Frame[0]->isVisible());
    }

    // The module right's letter by the kind of window.
    void derechos_data()
    {
        QTest::addColumn<bool>("alta");
        QTest::addColumn<QString>("permisos");
        QTest::addColumn<QString>("mensaje");
        // The first letter is the right to add: "NSS" stops an add although the other two are
        // granted, and "SNN" lets it through although they are not.
        QTest::newRow("alta-sin-derecho") << true << "NSS"
                                          << "Este usuario no tiene permisos para el registro de altas";
        QTest::newRow("alta-con-derecho") << true << "SNN"
                                          << "";
        // For an edit the third letter decides: "SSN" is refused by it and "NNS" passes with it
        // alone.
        QTest::newRow("cambio-sin-derecho") << false << "SSN"
                                            << "Este usuario no tiene permisos para cambios de registros";
        QTest::newRow("cambio-con-derecho") << false << "NNS"
                                            << "";
    }

    void derechos()
    {
        QFETCH(bool, alta);
        QFETCH(QString, permisos);
        QFETCH(QString, mensaje);
        agente(1, QStringLiteral("ANA"));
        entorno().registroActual.Numero = 1;
        entorno().permisosUsuario.Agentes = permisos;
        AgentesPrueba v(alta ? FrmEdicionCatalogo::Modo::Alta : FrmEdicionCatalogo::Modo::Cambio);
        v.Datos(1)->setText(QStringLiteral("BETO"));
        ui().limpiar();
        QCOMPARE(v.GuardarRegistro(), mensaje.isEmpty());
        QCOMPARE(ui().textos(), mensaje.isEmpty() ? QStringList{} : QStringList{mensaje});
        if (!mensaje.isEmpty()) {
            QCOMPARE(ui().ultimo().icono, Icono::Exclamacion);
            QCOMPARE(v.Datos(1)->text(), QStringLiteral("BETO"));
        }
        const int agentes = bd().escalar(QStringLiteral("select count(*) from agentes")).toInt();
        // One agent was there before: a granted add makes 2, while an edit or a refusal leaves 1.
        QCOMPARE(agentes, alta && mensaje.isEmpty() ? 2 : 1);
    }

    // A cancelled record keeps "BAJA" unless the status label was clicked.
    void reactivacion_data()
    {
        QTest::addColumn<bool>("clic");
        QTest::addColumn<QString>("guardado");
        QTest::newRow("sin-clic") << false << "BAJA";
        QTest::newRow("con-clic") << true << "ALTA";
    }

    void reactivacion()
    {
        QFETCH(bool, clic);
        agente(3, QStringLiteral("ANA"), QStringLiteral("BAJA"));
        entorno().registroActual.Numero = 3;
        AgentesPrueba v(FrmEdicionCatalogo::Modo::Cambio);
        QCOMPARE(v.Status->text(), QStringLiteral("BAJA"));
        if (clic)
            QTest::mouseClick(v.Status, Qt::LeftButton);
        QVERIFY(v.GuardarRegistro());
        // The status is read from the table after the save, not from the label, so this is what
        // was stored.
        QTEST(columnaAgente(3, QStringLiteral("status")).toString(), "guardado");
    }

    // The add window takes the number again when it saves: another
    // workstation's row in between moves it on; the list gets the new row,
    // selected, and the other columns start at 0 and empty.
    void altaTomaElNumeroOtraVez()
    {
        agente(1, QStringLiteral("ANA"));
        FrmCatalogo lista(*CatalogoDeVentana(QStringLiteral("FrmAgentes")));
        // The spy has to exist before show(), as the rows may be counted inside that call or later
        // from the event loop. wait() sees just what comes after it is called, hence the test for
        // a signal already caught. Up to 10 seconds are allowed.
        QSignalSpy cuenta(&lista, &VentanaLista::filasContadas);
        lista.show();
        QVERIFY(!cuenta.isEmpty() || cuenta.wait(10000));
        AgentesPrueba v(FrmEdicionCatalogo::Modo::Alta, &lista);
        // Proposed on opening: 1 + 1 = 2. Row 2 is then inserted while the window is open, and the
        // save has to move on to 3.
        QCOMPARE(v.Datos(0)->text(), QStringLiteral("2"));
        agente(2, QStringLiteral("OTRA ESTACION"));
        QTest::keyClicks(v.Datos(1), QStringLiteral("beto"));
        // The thousands comma belongs to the text on screen; it must be taken out on saving so
        // that the column gets 1234.5.
        v.Datos(2)->setText(QStringLiteral("1,234.5"));
        QVERIFY(v.GuardarRegistro());
        QCOMPARE(v.result(), int(QDialog::Accepted));
        QCOMPARE(v.Datos(0)->text(), QStringLiteral("3"));
        QCOMPARE(columnaAgente(3, QStringLiteral("nombre")).toString(), QStringLiteral("BETO"));
        QCOMPARE(columnaAgente(3, QStringLiteral("comision")).toDouble(), 1234.5);
        QCOMPARE(columnaAgente(3, QStringLiteral("status")).toString(), QStringLiteral("ALTA"));
        QCOMPARE(columnaAgente(3, QStringLiteral("direccion")).toString(), QString());
        Rejilla &g = *lista.Fg1;
        // leerTodo() runs before filas() is used, so that the last row is that of the whole list
        // and not of what had been read so far.
        g.leerTodo();
        const int ultima = g.filas() - 1;
        QCOMPARE(g.texto(ultima, g.indiceCampo(QStringLiteral("nombre"))), QStringLiteral("BETO"));
        QCOMPARE(g.fila(), ultima);
    }

    // A window that stores the number it shows refuses 0 and a number taken
    // meanwhile, and keeps what was typed.
    void numeroMostradoRechazado_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::newRow("cero") << "0";
        QTest::newRow("ocupado") << "1";
    }

    void numeroMostradoRechazado()
    {
        QFETCH(QString, numero);
        agente(1, QStringLiteral("ANA"));
        // With NumeroNuevo::Mostrado the save keeps the number on screen, so a bad one put in box
        // 0 reaches the check. In AlGuardar mode it would be replaced by a new one.
        AgentesPrueba v(FrmEdicionCatalogo::Modo::Alta, nullptr, FrmEdicionCatalogo::NumeroNuevo::Mostrado);
        v.Datos(0)->setText(numero);
        QTest::keyClicks(v.Datos(1), QStringLiteral("beto"));
        ui().limpiar();
        QVERIFY(!v.GuardarRegistro());
        QCOMPARE(ui().mostrados().size(), 1);
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        // Rejected is also the result a dialog has before it is closed, so this shows that the
        // save did not accept it.
        QCOMPARE(v.result(), int(QDialog::Rejected));
        QCOMPARE(v.Datos(1)->text(), QStringLiteral("BETO"));
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from agentes")).toInt(), 1);
    }

    // An edit rewrites the list's current row.
    void cambioReescribeLaFila()
    {
        agente(1, QStringLiteral("ANA"));
        agente(2, QStringLiteral("BETO"));
        FrmCatalogo lista(*CatalogoDeVentana(QStringLiteral("FrmAgentes")));
        QSignalSpy cuenta(&lista, &VentanaLista::filasContadas);
        lista.show();
        QVERIFY(!cuenta.isEmpty() || cuenta.wait(10000));
        Rejilla &g = *lista.Fg1;
        g.leerTodo();
        const int columnaNumero = g.indiceCampo(QStringLiteral("numero"));
        // The search starts after the heading rows and goes by number, not by position. Agent 2
        // was inserted above, so the loop meets its row.
        int fila = g.filasFijas();
        while (g.texto(fila, columnaNumero) != QLatin1String("2"))
            ++fila;
        // The save rewrites the list's current row, while the record comes from
        // registroActual.Numero: both must point at agent 2, or another agent's row would show the
        // new name.
        g.fijarCelda(fila, columnaNumero);
        entorno().registroActual.Numero = 2;
        AgentesPrueba v(FrmEdicionCatalogo::Modo::Cambio, &lista);
        v.Datos(1)->setText(QStringLiteral("BETO CAMBIADO"));
        QVERIFY(v.GuardarRegistro());
        QCOMPARE(g.texto(fila, g.indiceCampo(QStringLiteral("nombre"))), QStringLiteral("BETO CAMBIADO"));
        QCOMPARE(g.filas() - g.filasFijas(), 2);
    }

    // Opened on a missing record: Guardar stays off whatever is typed.
    void registroFaltante()
    {
        entorno().registroActual.Numero = 99;
        AgentesPrueba v(FrmEdicionCatalogo::Modo::Cambio);
        QVERIFY(!v.Guardar->isEnabled());
        QTest::keyClicks(v.Datos(1), QStringLiteral("x"));
        QVERIFY(!v.Guardar->isEnabled());
        // Calling the save directly goes past the disabled button, and it must still refuse and
        // insert nothing.
        QVERIFY(!v.GuardarRegistro());
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from agentes")).toInt(), 0);
    }

    // Removed by another workstation before the save: nothing written, the
    // window says so and stays open with what was typed.
    void registroBorradoAntesDeGuardar()
    {
        agente(5, QStringLiteral("ANA"));
        entorno().registroActual.Numero = 5;
        AgentesPrueba v(FrmEdicionCatalogo::Modo::Cambio);
        v.Datos(1)->setText(QStringLiteral("BETO"));
        // The delete comes after the window has read agent 5, so it is left to the save to notice
        // the loss, and it must not turn the edit into an insert.
        bd().ejecutar(QStringLiteral("delete from agentes"));
        ui().limpiar();
        QVERIFY(!v.GuardarRegistro());
        QCOMPARE(ui().textos(), QStringList{kRegistroInexistente.toString()});
        QCOMPARE(v.result(), int(QDialog::Rejected));
        QCOMPARE(v.Datos(1)->text(), QStringLiteral("BETO"));
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from agentes")).toInt(), 0);
    }

    void imagenesParaMirar()
    {
        SOLO_IMAGENES_PARA_MIRAR();
        // The picture is taken on one kind of database; QSKIP leaves the function on the others.
        if (m_sesion->base().tipo() != TipoBase::Access)
            QSKIP("una captura por tipo basta");
        AgentesPrueba v(FrmEdicionCatalogo::Modo::Alta, nullptr, FrmEdicionCatalogo::NumeroNuevo::AlGuardar, true);
        v.show();
        QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/frmedicioncatalogo.png")));
    }
};

// A Q_OBJECT class defined in a .cpp file needs the .moc include that follows; without it the
// program would not link.
VELTRANO_PRUEBA(TstFrmEdicionCatalogo)
#include "tst_frmedicioncatalogo.moc"
