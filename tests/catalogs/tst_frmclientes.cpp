// The customer add and edit windows: the RFC rules (cleaning, coded date,
// generic RFCs, the duplicate warning that never blocks), the checks before a
// save in their order, the address defaults and proposed account, the number
// taken again at save, the credit locks, and the edit's save with the
// balance recompute in one unit of work, on both database kinds.
#include "capturas.h"
#include "catalogs/clientes/frmclientesa.h"
#include "catalogs/clientes/frmclientesc.h"
#include "catalogs/clientes/reglasclientes.h"
#include "common/sesion/entorno.h"
#include "lists/cajastexto/cajanotas.h"
#include "platform/ui/interfazguion.h"

#include "filaprueba.h"
#include "sesionprueba.h"

#include "registropruebas.h"
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <QtTest>

#include <memory>

namespace {

// Runs a box's leaving code without a visible window or real focus, by sending it the event that
// Tab would cause. sendEvent delivers at once, so the cleaned text can be read on return and the
// event may live on the stack.
void dejarCaja(QLineEdit *caja)
{
    QFocusEvent evento(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(caja, &evento);
}

// A customer that passes every check.
void llenarValido(FrmClientesComun &v)
{
    // Keyed by box number. The rows of ordenDeRevision spoil one or two of these values at a time,
    // so a new mandatory box has to be added here as well or the "valido" row fails. The account
    // box 28 is left alone on purpose, since altaCompleta checks the value proposed for it.
    const QMap<int, QString> valores = {{1, "ACME"},    {2, "ACM800101AB1"}, {3, "REFORMA"}, {4, "10"},
                                        {6, "CENTRO"},  {7, "PUEBLA"},       {9, "PUEBLA"},  {10, "PUEBLA"},
                                        {11, "MEXICO"}, {12, "72000"},       {14, "0"},      {16, "2"}};
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        v.Datos(it.key())->setText(it.value());
}

} // namespace

// The tests build the add window (FrmClientesA) or the edit window (FrmClientesC) directly, fill
// their numbered boxes, call GuardarRegistro and read the stored row back with columnaCliente. The
// windows take their input from the global entorno(): rights, company address and, for the edit,
// the number of the record to load. Those values must therefore be set before the window is
// constructed.
class TstFrmClientes : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;

    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // Inserting `mas` last lets it replace a default of the same name as well as add columns, so a
    // test can override even the name or the status.
    void cliente(int numero, const QVariantMap &mas = {})
    {
        QVariantMap v = {{"numero", numero}, {"nombre", QStringLiteral("CLIENTE %1").arg(numero)}, {"status", "ALTA"}};
        v.insert(mas);
        InsertarFilaValida(bd(), QStringLiteral("clientes"), v);
    }

    // A customer that passes every check, with `mas` over it.
    void clienteCompleto(int numero, const QVariantMap &mas = {})
    {
        // Same rule as in cliente: the values in `mas` win over these. The merged map is then
        // passed on, so cliente can still be overridden through it.
        QVariantMap v = {{"rfc", "ACM800101AB1"},   {"calle", "REFORMA"},
                         {"noexterior", "10"},      {"colonia", "CENTRO"},
                         {"localidad", "PUEBLA"},   {"municipio", "PUEBLA"},
                         {"estado", "PUEBLA"},      {"pais", "MEXICO"},
                         {"codigopostal", "72000"}, {"metodo", 2}};
        v.insert(mas);
        cliente(numero, v);
    }

    QVariant columnaCliente(int numero, const QString &columna)
    {
        // A column name cannot be a bound parameter, so it is joined into the statement and
        // callers pass fixed names only. The number is bound.
        return bd().escalar(QStringLiteral("select ") + columna + QStringLiteral(" from clientes where numero = ?"),
                            {numero});
    }

private Q_SLOTS:
    // Each row starts with a new session, full rights and a company in Puebla, and the tests then
    // change only what they need. Upper-casing is on by default, which is why cambio has to turn
    // it off to get a lower-case flag through.
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        Entorno &e = entorno();
        // The first letter is the right to add customers; ordenDeRevision changes it to N to have
        // the save refused.
        e.permisosUsuario.Clientes = QStringLiteral("SSS");
        e.sesion.Usuario = QStringLiteral("JUAN");
        e.empresa.Utilizar_Mayusculas = true;
        e.empresa.Municipio = QStringLiteral("PUEBLA");
        e.empresa.Estado = QStringLiteral("PUEBLA");
        e.empresa.Pais = QStringLiteral("MEXICO");
    }

    void cleanup() { m_sesion.reset(); }

    void fechaDeRfc_data()
    {
        QTest::addColumn<QString>("rfc");
        QTest::addColumn<QString>("fecha");
        // A 12-character RFC carries its date after three letters: 800231 is 31 February 1980.
        // That year's February has 29 days, so the two extra days run on to 2 March instead of
        // making the RFC invalid.
        QTest::newRow("empresa-dia-de-mas") << "ACM800231AB1"
                                            << "02 mar 1980";
        // A 13-character RFC carries its date after four letters. The two-digit year turns at 30:
        // 29 gives 2029 and 30 gives 1930, and these two rows pin both sides of that limit.
        QTest::newRow("persona-2029") << "ABCD291231XY1"
                                      << "31 dic 2029";
        QTest::newRow("persona-1930") << "ABCD300115XY1"
                                      << "15 ene 1930";
        QTest::newRow("generico") << "XAXX010101000"
                                  << "01 ene 2001";
        // Eleven characters fit neither length, so there is no date, and the result is an empty
        // text.
        QTest::newRow("once") << "ACM800101AB"
                              << "";
    }

    void fechaDeRfc()
    {
        QFETCH(QString, rfc);
        QTEST(FechaDeRfc(rfc), "fecha");
    }

    void cuentaYDigitos()
    {
        // The customer number is padded with zeros to six digits, and a longer one is kept whole:
        // 1234567 gives a seven-digit last part instead of losing a digit.
        QCOMPARE(CuentaCliente(16), QStringLiteral("100-003-000016"));
        QCOMPARE(CuentaCliente(1234567), QStringLiteral("100-003-1234567"));
        // Fewer than four digits are dropped altogether rather than padded, so "123" becomes
        // empty.
        QCOMPARE(DigitosCuenta(QStringLiteral("123")), QString());
        QCOMPARE(DigitosCuenta(QStringLiteral("1234")), QStringLiteral("1234"));
        // Hyphens, points and spaces are removed, leaving the 13 characters that FechaDeRfc needs.
        QCOMPARE(LimpiarRfc(QStringLiteral("XAX-X01.0101 000")), QStringLiteral("XAXX010101000"));
    }

    // Leaving the RFC box: cleaned, then its date or the refusal.
    void salidaDelRfc_data()
    {
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("rfc");
        QTest::addColumn<QString>("fecha");
        QTest::newRow("con-separadores") << "XAX-X01.0101 000"
                                         << "XAXX010101000"
                                         << "01 ene 2001";
        // The refusal is written in the Fecha label where the date would go. The rejected text
        // stays in the box, so the user can correct it.
        QTest::newRow("once") << "ACM800101AB"
                              << "ACM800101AB"
                              << "Este RFC es NO es válido";
    }

    void salidaDelRfc()
    {
        QFETCH(QString, tecleado);
        FrmClientesA v;
        v.Datos(2)->setText(tecleado);
        // Setting the text does not amount to leaving the box, so the event is sent by hand to run
        // the cleaning and the date.
        dejarCaja(v.Datos(2));
        QTEST(v.Datos(2)->text(), "rfc");
        QTEST(v.Fecha->text(), "fecha");
    }

    // The first failing check wins, with its message and focus; the
    // duplicate-RFC warning comes first and never stops the save.
    void ordenDeRevision_data()
    {
        QTest::addColumn<QString>("permisos");
        QTest::addColumn<QVariantMap>("cambios"); // box index -> text
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<int>("foco");
        // Builds the row's changes. QVariantMap takes only text keys, so box 12 is stored as "12",
        // and ordenDeRevision turns it back into a number.
        const auto c = [](std::initializer_list<std::pair<int, QString>> l) {
            QVariantMap m;
            for (const auto &p : l)
                m.insert(QString::number(p.first), p.second);
            return m;
        };
        const QString aviso = QStringLiteral("Este RFC se encuentra registrado con el número de cliente 5");
        QTest::newRow("valido") << "SSS" << c({}) << QStringList{} << -1;
        QTest::newRow("rfc-repetido-no-bloquea") << "SSS" << c({{2, "XAXX010101000"}}) << QStringList{aviso} << -1;
        // The street is also blank here, yet only the duplicate warning and the missing right are
        // reported: the right is checked after the warning and before any box.
        QTest::newRow("sin-derecho-tras-aviso")
            << "NSS" << c({{2, "XAXX010101000"}, {3, ""}})
            << QStringList{aviso, "Este usuario no tiene permisos para el registro de altas"} << -1;
        // Two faults at once, to fix the order: the RFC is reported and the blank street is not.
        QTest::newRow("rfc") << "SSS" << c({{2, "ACM800101AB"}, {3, ""}})
                             << QStringList{"El RFC de éste cliente no es válido"} << 2;
        QTest::newRow("calle-antes-que-colonia")
            << "SSS" << c({{3, ""}, {6, ""}}) << QStringList{"Se requiere la entrada de una nombre de Calle"} << 3;
        QTest::newRow("exterior") << "SSS" << c({{4, ""}}) << QStringList{"Se requiere la entrada de un No. Exterior"}
                                  << 4;
        QTest::newRow("colonia") << "SSS" << c({{6, ""}}) << QStringList{"Se requiere la entrada de una Colonia"} << 6;
        QTest::newRow("localidad") << "SSS" << c({{7, ""}}) << QStringList{"Se requiere la entrada de una Localidad"}
                                   << 7;
        QTest::newRow("municipio") << "SSS" << c({{9, ""}}) << QStringList{"Se requiere la entrada de un Municipio"}
                                   << 9;
        QTest::newRow("estado") << "SSS" << c({{10, ""}}) << QStringList{"Se requiere la entrada de un Estado"} << 10;
        QTest::newRow("pais") << "SSS" << c({{11, ""}}) << QStringList{"Se requiere la entrada de un País"} << 11;
        // The postal code is judged by its length and not by its characters: "7200" is refused for
        // having four, while "ABCDE" in the next row is accepted with five.
        QTest::newRow("cp-cuatro") << "SSS" << c({{12, "7200"}})
                                   << QStringList{"Se requiere la entrada de un Código Postal"} << 12;
        QTest::newRow("cp-letras") << "SSS" << c({{12, "ABCDE"}}) << QStringList{} << -1;
        QTest::newRow("credito-negativo")
            << "SSS" << c({{14, "-1"}}) << QStringList{"Se requiere la entrada de un Crédito Máximo"} << 14;
        QTest::newRow("metodo-cero") << "SSS" << c({{16, "0"}})
                                     << QStringList{"Se requiere la entrada de un Método de Pago"} << 16;
    }

    void ordenDeRevision()
    {
        QFETCH(QString, permisos);
        QFETCH(QVariantMap, cambios);
        QFETCH(QStringList, mensajes);
        QFETCH(int, foco);
        // Customer 5 owns the generic RFC, which sets off the warning in the rows that type it. It
        // is also the one row already in the table when the records are counted at the end.
        cliente(5, {{"rfc", "XAXX010101000"}});
        entorno().permisosUsuario.Clientes = permisos;
        FrmClientesA v;
        v.show();
        QApplication::setActiveWindow(&v);
        // A focused widget is reported only for an active window, so the focus check below depends
        // on this wait.
        QVERIFY(QTest::qWaitForWindowActive(&v));
        llenarValido(v);
        for (auto it = cambios.cbegin(); it != cambios.cend(); ++it)
            v.Datos(it.key().toInt())->setText(it.value().toString());
        // Starts the save from the second tab. The tab must be back at the first one afterwards in
        // every row, because the boxes checked here could not take the focus while hidden.
        v.TabStrip1->setCurrentIndex(1);
        ui().limpiar();
        const bool guardado = v.GuardarRegistro();
        // The warning may also show while the RFC is typed; the save's own
        // messages are the last ones.
        QStringList r = ui().textos();
        // The warning can come up more than once, and only the first appearance is kept, so the
        // order of the different messages is preserved.
        r.removeDuplicates();
        QCOMPARE(r, mensajes);
        // A foco of -1 alone does not mean success, since the missing right also leaves the focus
        // alone; hence the second condition.
        QCOMPARE(guardado, permisos.startsWith(QLatin1Char('S')) && foco < 0);
        QCOMPARE(v.TabStrip1->currentIndex(), 0);
        if (foco >= 0)
            QCOMPARE(QApplication::focusWidget(), v.Datos(foco));
        // Checks the table as well as the return value: customer 5 alone after a refusal, one more
        // after a save.
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from clientes")).toInt(), guardado ? 2 : 1);
    }

    // A new customer: the company's address, the account of the proposed
    // number kept when another workstation took that number, agent 1 for 0,
    // not in legal collection.
    void altaCompleta()
    {
        // With customer 1 stored, the window proposes number 2 and, from it, the account ending in
        // 000002.
        cliente(1);
        FrmClientesA v;
        QCOMPARE(v.windowTitle(), QStringLiteral("Clientes  ALTAS"));
        QCOMPARE(v.Datos(0)->text(), QStringLiteral("2"));
        QCOMPARE(v.Datos(28)->text(), QStringLiteral("100-003-000002"));
        QCOMPARE(v.Datos(7)->text(), QStringLiteral("PUEBLA"));
        QCOMPARE(v.Datos(11)->text(), QStringLiteral("MEXICO"));
        llenarValido(v);
        // Plays the other workstation: number 2 is taken while the window is open. The save then
        // moves on to 3, but the account was already in its box and is stored as shown, so
        // customer 3 keeps the account ending in 000002.
        cliente(2);
        QVERIFY(v.GuardarRegistro());
        QCOMPARE(v.Datos(0)->text(), QStringLiteral("3"));
        QCOMPARE(columnaCliente(3, QStringLiteral("cuenta")).toString(), QStringLiteral("100-003-000002"));
        QCOMPARE(columnaCliente(3, QStringLiteral("agente")).toInt(), 1);
        QCOMPARE(columnaCliente(3, QStringLiteral("juridico")).toString(), QStringLiteral("N"));
        QCOMPARE(columnaCliente(3, QStringLiteral("addenda")).toString(), QString());
        QCOMPARE(columnaCliente(3, QStringLiteral("status")).toString(), QStringLiteral("ALTA"));
        QCOMPARE(columnaCliente(3, QStringLiteral("metodo")).toInt(), 2);
        QCOMPARE(columnaCliente(3, QStringLiteral("rfc")).toString(), QStringLiteral("ACM800101AB1"));
    }

    void domicilioDelLugarDeExpedicion()
    {
        // The place of issue wins over the company's own address from init: CHOLULA and TLAXCALA
        // replace PUEBLA. Its municipality fills both the locality box 7 and the municipality box
        // 9. With no customers stored, the proposed number is 1.
        Empresa &e = entorno().empresa;
        e.ExpedidoEnCalle = QStringLiteral("JUAREZ");
        e.ExpedidoEnMunicipio = QStringLiteral("CHOLULA");
        e.ExpedidoEnEstado = QStringLiteral("TLAXCALA");
        e.ExpedidoEnPais = QStringLiteral("MEXICO");
        FrmClientesA v;
        QCOMPARE(v.Datos(7)->text(), QStringLiteral("CHOLULA"));
        QCOMPARE(v.Datos(9)->text(), QStringLiteral("CHOLULA"));
        QCOMPARE(v.Datos(10)->text(), QStringLiteral("TLAXCALA"));
        QCOMPARE(v.Datos(28)->text(), QStringLiteral("100-003-000001"));
    }

    // Ctrl with the main keyboard's 1 and 2 only.
    void rfcGenericos_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<QString>("rfc");
        QTest::newRow("ctrl-1") << int(Qt::Key_1) << int(Qt::ControlModifier) << "XAXX010101000";
        QTest::newRow("ctrl-2") << int(Qt::Key_2) << int(Qt::ControlModifier) << "XEXX010101000";
        QTest::newRow("1") << int(Qt::Key_1) << int(Qt::NoModifier) << "1";
        // The keypad modifier makes this a different key from the main keyboard's 1, so the
        // shortcut does not act and the character is typed as usual.
        QTest::newRow("ctrl-1-numerico") << int(Qt::Key_1) << int(Qt::ControlModifier | Qt::KeypadModifier) << "1";
    }

    void rfcGenericos()
    {
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        FrmClientesA v;
        QTest::keyClick(v.Datos(2), Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
        QTEST(v.Datos(2)->text(), "rfc");
    }

    void digitosDeCuenta()
    {
        FrmClientesA v;
        // The same rule as DigitosCuenta, now through the box: three digits are wiped on leaving
        // it and four are kept.
        v.Datos(17)->setText(QStringLiteral("123"));
        dejarCaja(v.Datos(17));
        QCOMPARE(v.Datos(17)->text(), QString());
        v.Datos(17)->setText(QStringLiteral("1234"));
        dejarCaja(v.Datos(17));
        QCOMPARE(v.Datos(17)->text(), QStringLiteral("1234"));
    }

    // The credit days and limit may be changed with their right or by an
    // administrator.
    void candadosDeCredito_data()
    {
        QTest::addColumn<QString>("plazo");
        QTest::addColumn<QString>("credito");
        QTest::addColumn<bool>("administrador");
        QTest::addColumn<bool>("plazoLibre");
        QTest::addColumn<bool>("creditoLibre");
        // The two rights are independent, so each is tried without the other. The third row denies
        // both and shows that an administrator needs neither.
        QTest::newRow("solo-credito") << "N"
                                      << "S" << false << false << true;
        QTest::newRow("solo-plazo") << "S"
                                    << "N" << false << true << false;
        QTest::newRow("administrador") << "N"
                                       << "N" << true << true << true;
    }

    void candadosDeCredito()
    {
        QFETCH(bool, plazoLibre);
        QFETCH(bool, creditoLibre);
        cliente(1);
        Entorno &e = entorno();
        QFETCH(QString, plazo);
        QFETCH(QString, credito);
        QFETCH(bool, administrador);
        e.permisosUsuario.ModificarPlazo = plazo;
        e.permisosUsuario.ModificarCredito = credito;
        e.sesion.Administrador = administrador;
        e.registroActual.Numero = 1;
        FrmClientesC v;
        // isVisible is false for the children of a window that was never shown, so without this
        // line the padlock checks would fail for the parts that should be seen.
        v.show();
        QCOMPARE(!v.Datos(13)->isReadOnly(), plazoLibre);
        QCOMPARE(!v.Datos(14)->isReadOnly(), creditoLibre);
        // Index 0 goes with the credit days in box 13 and index 1 with the limit in box 14. In
        // each pair just one of the two parts is visible: Seguro1 when the box may be edited,
        // Seguro2 when it is locked.
        QCOMPARE(v.Seguro1[0]->isVisible(), plazoLibre);
        QCOMPARE(v.Seguro2[0]->isVisible(), !plazoLibre);
        QCOMPARE(v.Seguro1[1]->isVisible(), creditoLibre);
        QCOMPARE(v.Seguro2[1]->isVisible(), !creditoLibre);
    }

    // The edit: the stored values shown, an unknown addenda kind and a
    // lower-case flag stored as empty and "N", the missing account proposed,
    // and the balance recomputed.
    void cambio()
    {
        // Each value is chosen to be changed or carried through by the save: agent 0 becomes 1,
        // the empty account is filled, and the balance of 999 is replaced by the recomputed one,
        // which is 0 because this customer has no documents.
        clienteCompleto(4, {{"agente", 0},
                            {"addenda", "OTRA"},
                            {"juridico", "N"},
                            {"cuenta", ""},
                            {"saldo", 999.0},
                            {"credito", 1500.5}});
        entorno().registroActual.Numero = 4;
        // With upper-casing on, the "s" typed below would become "S" before the save could see it,
        // and the lower-case case would not be tested.
        entorno().empresa.Utilizar_Mayusculas = false;
        FrmClientesC v;
        QCOMPARE(v.windowTitle(), QStringLiteral("Clientes  CAMBIOS"));
        QCOMPARE(v.Datos(1)->text(), QStringLiteral("CLIENTE 4"));
        // The limit is shown with a thousands separator and two decimals, and the save has to read
        // that text back as 1500.5, which is checked at the end.
        QCOMPARE(v.Datos(14)->text(), QStringLiteral("1,500.50"));
        QCOMPARE(v.Addenda->currentIndex(), 0);
        QCOMPARE(v.Datos(28)->text(), QStringLiteral("100-003-000004"));
        QCOMPARE(v.Fecha->text(), QStringLiteral("01 ene 1980"));
        QCOMPARE(v.Nombre(5)->text(), QStringLiteral("EFECTIVO"));
        v.Datos(30)->setText(QStringLiteral("s"));
        QVERIFY(v.GuardarRegistro());
        QCOMPARE(columnaCliente(4, QStringLiteral("juridico")).toString(), QStringLiteral("N"));
        QCOMPARE(columnaCliente(4, QStringLiteral("addenda")).toString(), QString());
        QCOMPARE(columnaCliente(4, QStringLiteral("cuenta")).toString(), QStringLiteral("100-003-000004"));
        QCOMPARE(columnaCliente(4, QStringLiteral("agente")).toInt(), 1);
        QCOMPARE(columnaCliente(4, QStringLiteral("credito")).toDouble(), 1500.5);
        QCOMPARE(columnaCliente(4, QStringLiteral("saldo")).toDouble(), 0.0);
    }

    // The notes keep their line breaks through a save and a load, hold at
    // most what the column stores, follow the upper-case setting and show
    // the focus colour while entered.
    void anotaciones()
    {
        clienteCompleto(5);
        entorno().registroActual.Numero = 5;
        entorno().sesion.ColorFoco = QColor(200, 230, 255);
        {
            FrmClientesC v;
            CajaNotas *notas = v.Notas(29);
            QVERIFY(notas);
            // Box 29 is a notes box and not a line edit, so Datos gives null for it and Notas has
            // to be used.
            QCOMPARE(v.Datos(29), nullptr);
            QCOMPARE(notas->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            notas->setText(QStringLiteral("primera línea\nsegunda 'línea'"));
            QCOMPARE(notas->text(), QStringLiteral("PRIMERA LÍNEA\nSEGUNDA 'LÍNEA'"));
            v.show();
            v.TabStrip1->setCurrentIndex(1);
            notas->setFocus(Qt::TabFocusReason);
            // Focus can arrive a little after the request, so the check is repeated until it holds
            // instead of being made once.
            QTRY_VERIFY(notas->hasFocus());
            QCOMPARE(notas->palette().color(QPalette::Base), QColor(200, 230, 255));
            // The apostrophes were still there before the box was entered, and entering it removes
            // them; the line break stays.
            QCOMPARE(notas->text(), QStringLiteral("PRIMERA LÍNEA\nSEGUNDA LÍNEA"));
            notas->setText(notas->text() + QString(300, QLatin1Char('X')));
            // The limit cuts the text instead of refusing it: the 300 letters added above end at
            // 255 characters, line break included.
            QCOMPARE(notas->text().size(), 255);
            notas->setText(QStringLiteral("PRIMERA LÍNEA\nSEGUNDA LÍNEA"));
            QVERIFY(v.GuardarRegistro());
        }
        QCOMPARE(columnaCliente(5, QStringLiteral("anotaciones")).toString(),
                 QStringLiteral("PRIMERA LÍNEA\nSEGUNDA LÍNEA"));
        // Opened after the first window is gone, so the notes can only come from the database.
        FrmClientesC otra;
        QCOMPARE(otra.Notas(29)->text(), QStringLiteral("PRIMERA LÍNEA\nSEGUNDA LÍNEA"));
    }

    // A balance recompute that fails takes the whole save back.
    void recalculoFallidoDeshaceElGuardado()
    {
        clienteCompleto(4);
        entorno().registroActual.Numero = 4;
        FrmClientesC v;
        v.Datos(1)->setText(QStringLiteral("NUEVO NOMBRE"));
        // Dropped once the window has loaded its record, so that only the save meets the missing
        // table, at the point where the balance is recomputed.
        bd().ejecutar(QStringLiteral("drop table facturas"));
        ui().limpiar();
        QVERIFY(!v.GuardarRegistro());
        QCOMPARE(ui().mostrados().size(), 1);
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        // The new name had to be undone along with the failed recompute, so the stored one is
        // still the old one. The box keeps what was typed, so the user does not lose the entry.
        QCOMPARE(columnaCliente(4, QStringLiteral("nombre")).toString(), QStringLiteral("CLIENTE 4"));
        QCOMPARE(v.Datos(1)->text(), QStringLiteral("NUEVO NOMBRE"));
    }

    void imagenesParaMirar()
    {
        SOLO_IMAGENES_PARA_MIRAR();
        if (m_sesion->base().tipo() != TipoBase::Access)
            QSKIP("una captura por tipo basta");
        cliente(1, {{"rfc", "ACM800101AB1"}});
        FrmClientesA a;
        a.show();
        QVERIFY(a.grab().save(CarpetaCapturas() + QStringLiteral("/frmclientesa.png")));
        // The edit window reads this number when it is built, so it is set after the add window's
        // picture and before the edit window exists.
        entorno().registroActual.Numero = 1;
        FrmClientesC c;
        c.show();
        QVERIFY(c.grab().save(CarpetaCapturas() + QStringLiteral("/frmclientesc.png")));
        c.TabStrip1->setCurrentIndex(1);
        QVERIFY(c.grab().save(CarpetaCapturas() + QStringLiteral("/frmclientesc-telefonos.png")));
    }
};

VELTRANO_PRUEBA(TstFrmClientes)
#include "tst_frmclientes.moc"
