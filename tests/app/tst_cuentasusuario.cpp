// The rules of the user accounts and of the rights editor on a real company
// database of the kind the run asks for: the first administrator, the first
// menu string, the stored password hashes, the stores, the strings the rights
// editor reads and writes, and its save over several users.
#include "app/inicio/login.h"
#include "app/usuarios/cuentasusuario.h"
#include "app/usuarios/editorpermisos.h"
#include "app/ventanaprincipal/menuprincipal.h"
#include "app/ventanaprincipal/permisosmenu.h"
#include "platform/error.h"
#include "platform/secretos/secretos.h"

#include "baseprueba.h"

#include "registropruebas.h"
#include <QtTest>

namespace {

// The fill constructor repeats the character `n` times, so n = 60 gives ones at indices 0 to 59.
// No separators are left out, which makes this an unfiltered stored string, unlike the one the
// editor writes.
QString unosCuentas(int n)
{
    return QString(n, QLatin1Char('1'));
}

// The string the editor writes when every item is ticked: "1" at each item,
// "0" at the separators and after each menu's last item.
QString cadenaTodoMarcado()
{
    // Separator positions count from 1 within each menu, in the order mnuReg, mnuCat, mnuRte,
    // mnuUtil. They are written out by hand here, so a menu item added or moved in the program
    // means changing these lists too.
    const QList<QList<int>> separadores = {
        {4, 9, 11, 13, 16, 19, 21, 23}, {4, 7, 9, 11, 14, 16}, {4, 5, 9, 10, 11, 12, 13, 16, 19, 21}, {3, 5, 8, 10}};
    // Entries per menu, separators included; `cadenas` checks the same four sizes against the
    // editor's marks.
    const QList<int> largos = {24, 17, 22, 11};
    QString r;
    // Each menu owns a block of 50 characters, so item i of menu b sits at index b * 50 + i - 1
    // and the whole string has 200. In the first block, item 3 gives "1" at index 2, item 4 is a
    // separator and gives "0" at index 3, and items 25 to 50 do not exist and give "0".
    for (int b = 0; b < 4; ++b)
        for (int i = 1; i <= 50; ++i)
            r += i <= largos.at(b) && !separadores.at(b).contains(i) ? QLatin1Char('1') : QLatin1Char('0');
    return r;
}

} // namespace

// Each test, and each data row of a test, works on its own database: `init` builds it and
// `cleanup` drops it, so accounts added by one row never reach the next. The tests prepare rows
// with plain SQL through `cuenta`, call the account or rights functions, and read the table back
// through `columnaCuenta`, so what was stored is checked apart from what the functions return.
class TstCuentasUsuario : public QObject
{
    Q_OBJECT

    std::unique_ptr<BasePrueba> m_base;
    // Valid only between `init` and `cleanup`. Qt Test runs a `_data` function before `init`, so
    // those functions must not touch the database.
    const BaseDatos &bd() const { return m_base->bd(); }

    // The column name is joined into the SQL because a placeholder can stand only for a value.
    // Callers therefore pass it ready for use, with brackets where needed, as in "[contraseña]";
    // the user name is bound.
    QVariant columnaCuenta(const QString &columna, const QString &usuario)
    {
        return bd().escalar(QStringLiteral("select ") + columna + QStringLiteral(" from usuarios where usuario = ?"),
                            {usuario});
    }

    // Inserts the row directly, past the rules of `AgregarUsuario`: the password is stored as
    // given, without hashing, and the rights columns are not set. The store is always 1 and the
    // manager flag is blank.
    void cuenta(const QString &nombre, const QString &administrador, const QString &contrasena = QStringLiteral("x"))
    {
        bd().ejecutar(QStringLiteral("insert into usuarios (usuario, [contraseña], tienda, administrador, gerente) "
                                     "values (?, ?, 1, ?, '')"),
                      {nombre, contrasena, administrador});
    }

private Q_SLOTS:
    void init() { m_base = std::make_unique<BasePrueba>(); }
    void cleanup() { m_base.reset(); }

    // The administrator flag and the first menu string of a new account.
    void agregar_data()
    {
        // The first three columns are the starting state and the typed flags; the next two are the
        // flags expected in the table. `permiso` is the one character that must fill the whole
        // first menu string.
        QTest::addColumn<bool>("hayAdministrador");
        QTest::addColumn<QString>("administrador");
        QTest::addColumn<QString>("gerente");
        QTest::addColumn<QString>("adminGuardado");
        QTest::addColumn<QString>("gerenteGuardado");
        QTest::addColumn<QChar>("permiso");
        // With no administrator in the table, an account typed with both flags blank is still
        // stored as administrator with full menus.
        QTest::newRow("primero-es-administrador") << false << ""
                                                  << ""
                                                  << "S"
                                                  << "" << QChar('1');
        QTest::newRow("administrador") << true << "S"
                                       << ""
                                       << "S"
                                       << "" << QChar('1');
        QTest::newRow("gerente") << true << ""
                                 << "S"
                                 << ""
                                 << "S" << QChar('1');
        QTest::newRow("ninguno") << true << ""
                                 << ""
                                 << ""
                                 << "" << QChar('0');
        // Only a capital "S" counts as a flag: "s" is stored as blank in both columns and the menu
        // string is all zeros.
        QTest::newRow("minuscula-no-cuenta") << true << "s"
                                             << "s"
                                             << ""
                                             << "" << QChar('0');
    }

    void agregar()
    {
        QFETCH(bool, hayAdministrador);
        QFETCH(QString, administrador);
        QFETCH(QString, gerente);
        QFETCH(QString, adminGuardado);
        QFETCH(QString, gerenteGuardado);
        QFETCH(QChar, permiso);
        // With JEFE present, the first-administrator rule no longer applies and the typed flags
        // decide.
        if (hayAdministrador)
            cuenta(QStringLiteral("JEFE"), QStringLiteral("S"));
        const CuentaUsuario nueva = AgregarUsuario(bd(), {QStringLiteral("ANA"), 3, administrador, gerente},
                                                   QStringLiteral("Clave 1"));
        // The returned account must carry the flag as decided, not as typed: in the first row ""
        // goes in and "S" comes back.
        QCOMPARE(nueva.Administrador, adminGuardado);
        QCOMPARE(columnaCuenta(QStringLiteral("administrador"), "ANA").toString(), adminGuardado);
        QCOMPARE(columnaCuenta(QStringLiteral("gerente"), "ANA").toString(), gerenteGuardado);
        QCOMPARE(columnaCuenta(QStringLiteral("tienda"), "ANA").toInt(), 3);
        // A new account gets 255 equal characters, longer than the 200 the rights editor writes
        // later, so readers of this column have to cope with both lengths.
        QCOMPARE(columnaCuenta(QStringLiteral("permisos"), "ANA").toString(), QString(255, permiso));
        // The password is its salted hash, and the login accepts it as typed.
        const QString guardada = columnaCuenta(QStringLiteral("[contraseña]"), "ANA").toString();
        QVERIFY(EsHashContrasena(guardada));
        QVERIFY(ValidarUsuario(bd(), QStringLiteral("ANA"), QStringLiteral("Clave 1")).Resultado
                == ResultadoAcceso::Aceptado);
        // The same password in capitals must fail, so a change that folds case before hashing or
        // comparing would break here.
        QVERIFY(ValidarUsuario(bd(), QStringLiteral("ANA"), QStringLiteral("CLAVE 1")).Resultado
                == ResultadoAcceso::ContrasenaNoValida);
    }

    // An empty password and a name that exists are refused, and nothing is
    // added.
    void agregarRechazado_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("contrasena");
        // Each row breaks one rule only: ANA is a free name with no password, while JEFE is taken
        // but comes with a usable password.
        QTest::newRow("sin-contrasena") << "ANA"
                                        << "";
        QTest::newRow("nombre-existente") << "JEFE"
                                          << "otra";
    }

    void agregarRechazado()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, contrasena);
        cuenta(QStringLiteral("JEFE"), QStringLiteral("S"), QStringLiteral("vieja"));
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, AgregarUsuario(bd(), {nombre, 1, "", ""}, contrasena));
        // A count of 1 shows no second row was added, and the unchanged "vieja" shows that the
        // refused call did not overwrite the existing JEFE either.
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from usuarios")).toInt(), 1);
        QCOMPARE(columnaCuenta(QStringLiteral("[contraseña]"), "JEFE").toString(), QStringLiteral("vieja"));
    }

    // Stores 1 to 5 in both windows.
    void tiendas_data()
    {
        QTest::addColumn<double>("tienda");
        QTest::addColumn<bool>("aceptada");
        for (int t : {1, 3, 4, 5})
            QTest::addRow("tienda-%d", t) << double(t) << true;
        // 0 and 6 are the first values outside the range on each side.
        for (int t : {0, 6, -1})
            QTest::addRow("tienda-%d", t) << double(t) << false;
    }

    void tiendas()
    {
        QFETCH(double, tienda);
        QFETCH(bool, aceptada);
        QCOMPARE(TiendaAceptada(tienda), aceptada);
    }

    // The edit: a new password replaces the stored one, empty boxes keep it,
    // and an account is never left without one. The administrator flag and
    // the rights stay.
    void guardarCuenta_data()
    {
        QTest::addColumn<QString>("almacenada");
        QTest::addColumn<QString>("nueva");
        QTest::addColumn<bool>("guarda");
        QTest::addColumn<QString>("entra"); // the password that logs in afterwards
        // In each row `almacenada` is what the table holds before the save and `nueva` what is
        // typed. When `guarda` is false the save must throw, and `entra` is not used.
        QTest::newRow("nueva") << "vieja"
                               << "nueva" << true << "nueva";
        QTest::newRow("vacia-conserva") << "vieja"
                                        << "" << true << "vieja";
        QTest::newRow("sin-ninguna") << ""
                                     << "" << false << "";
    }

    void guardarCuenta()
    {
        QFETCH(QString, almacenada);
        QFETCH(QString, nueva);
        QFETCH(bool, guarda);
        QFETCH(QString, entra);
        cuenta(QStringLiteral("ANA"), QStringLiteral("S"), almacenada);
        // The starting values differ from the ones saved below, so store 2 to 5 and manager "" to
        // "S" show that the update happened. The short rights string "101" would show any
        // rewriting of that column.
        bd().ejecutar(QStringLiteral("update usuarios set permisos = '101', tienda = 2, gerente = '' "
                                     "where usuario = 'ANA'"));
        // The administrator field is left blank on purpose while the table holds "S": the stored
        // flag must survive, so the save may not copy this field into the row.
        CuentaUsuario c{QStringLiteral("ANA"), 5, QString(), QStringLiteral("S")};
        if (!guarda) {
            QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, GuardarCuentaUsuario(bd(), c, nueva));
            // The store is still 2, so the refusal comes without a partial update of the other
            // columns.
            QCOMPARE(columnaCuenta(QStringLiteral("tienda"), "ANA").toInt(), 2);
            return;
        }
        GuardarCuentaUsuario(bd(), c, nueva);
        QCOMPARE(columnaCuenta(QStringLiteral("tienda"), "ANA").toInt(), 5);
        QCOMPARE(columnaCuenta(QStringLiteral("gerente"), "ANA").toString(), QStringLiteral("S"));
        QCOMPARE(columnaCuenta(QStringLiteral("administrador"), "ANA").toString(), QStringLiteral("S"));
        QCOMPARE(columnaCuenta(QStringLiteral("permisos"), "ANA").toString(), QStringLiteral("101"));
        QVERIFY(ValidarUsuario(bd(), QStringLiteral("ANA"), entra).Resultado == ResultadoAcceso::Aceptado);
        // The hash is checked only when a password was typed. In "vacia-conserva" the row began as
        // the plain text inserted by `cuenta`, and the login must still accept it.
        if (!nueva.isEmpty())
            QVERIFY(EsHashContrasena(columnaCuenta(QStringLiteral("[contraseña]"), "ANA").toString()));
    }

    // The editor's marks from a stored string and the 200 characters it
    // writes back.
    void cadenas_data()
    {
        QTest::addColumn<QString>("almacenada");
        QTest::addColumn<QString>("escrita");
        // Ones at separators, after a menu's last item and beyond index 199 are lost when the
        // editor writes the string back.
        QTest::newRow("255-unos") << unosCuentas(255) << cadenaTodoMarcado();
        // A string already in the editor's form must come back unchanged, so opening and saving
        // repeatedly does not alter any rights.
        QTest::newRow("200-escrita") << cadenaTodoMarcado() << cadenaTodoMarcado();
        QTest::newRow("vacia") << "" << QString(200, QLatin1Char('0'));
        QString corta = unosCuentas(60); // all of mnuReg, the first ten of mnuCat
        QString esperada = cadenaTodoMarcado();
        // Characters the stored string lacks count as not ticked. The 60 ones cover block 0 and
        // indices 50 to 59; of those ten, items 4, 7 and 9 are separators, which leaves seven
        // ticked items in mnuCat.
        for (int i = 60; i < 200; ++i)
            esperada[i] = QLatin1Char('0');
        QTest::newRow("corta") << corta << esperada;
        QString dos = cadenaTodoMarcado();
        // Index 0 is the first item of mnuReg and index 150, which is 3 * 50, the first of
        // mnuUtil. The "2" tests a character that is neither "0" nor "1".
        dos[0] = QLatin1Char('2');
        dos[150] = QLatin1Char('0');
        QTest::newRow("dos-y-cero") << dos << dos;
    }

    void cadenas()
    {
        QFETCH(QString, almacenada);
        QFETCH(QString, escrita);
        const MarcasMenus marcas = MarcasDeCadena(almacenada);
        QCOMPARE(marcas[0].size(), 24);
        QCOMPARE(marcas[1].size(), 17);
        QCOMPARE(marcas[2].size(), 22);
        QCOMPARE(marcas[3].size(), 11);
        // Reading and writing back is the round trip under test; the length must be 200 whatever
        // the length of the input.
        QString r = CadenaDeMarcas(marcas);
        QCOMPARE(r.size(), 200);
        // Only "1" counts as ticked, so a "2" comes back as "0". The row "dos-y-cero" gives its
        // input as the expected text, and this line turns its first character into what the editor
        // really writes.
        if (escrita.at(0) == QLatin1Char('2'))
            escrita[0] = QLatin1Char('0');
        QCOMPARE(r, escrita);
        // The session load gives the same menu states from either string.
        for (int b = 0; b < 4; ++b)
            for (int i = 1; i <= marcas[b].size(); ++i)
                QCOMPARE(ItemPermitido(r, b, i), marcas[b].at(i - 1));
    }

    // The editor's menu copies have the main window's items at the same
    // indices, separators included: a mark governs the item it stands for.
    void menusComoLosPrincipales()
    {
        // The order must be that of the blocks in the rights string, since the index b also picks
        // the menu in `MenusPermisos`.
        const char *const nombres[4] = {"mnuReg", "mnuCat", "mnuRte", "mnuUtil"};
        for (int b = 0; b < 4; ++b) {
            const MenuPrincipal *principal = BuscarMenu(QString::fromLatin1(nombres[b]));
            QVERIFY(principal);
            const QStringList &copia = MenusPermisos()[b].items;
            // The sizes are compared first because a failed QCOMPARE leaves the test, so the loop
            // below never reads past the shorter list. The copy is indexed from 0 and the main
            // menu's `item` from 1.
            QCOMPARE(copia.size(), principal->items.size());
            for (int i = 1; i <= copia.size(); ++i)
                QCOMPARE(copia.at(i - 1) == QLatin1String("-"), principal->item(i)->separador());
        }
    }

    void normalizar_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("modulo");
        QTest::addColumn<QString>("bandera");
        // A module text always becomes three characters: missing places are filled with "N", so ""
        // gives "NNN" and "S" gives "SNN".
        QTest::newRow("vacio") << ""
                               << "NNN"
                               << "N";
        QTest::newRow("una-s") << "S"
                               << "SNN"
                               << "S";
        QTest::newRow("minusculas") << "sss"
                                    << "NNN"
                                    << "N";
        // Each place is judged by itself: the "X" in the middle turns into "N" and the "S" after
        // it is kept.
        QTest::newRow("mezcla") << "SXS"
                                << "SNS"
                                << "S";
        QTest::newRow("otra-letra") << "A"
                                    << "NNN"
                                    << "N";
    }

    void normalizar()
    {
        QFETCH(QString, texto);
        QFETCH(QString, modulo);
        QFETCH(QString, bandera);
        QCOMPARE(NormalizarModulo(texto), modulo);
        QCOMPARE(NormalizarBandera(texto), bandera);
    }

    // One save writes the same rights into every user named; a user deleted
    // meanwhile is skipped; the rights read back are the ones written.
    void guardarVarios()
    {
        // JEFE exists but is not named in the save, so it serves as the check that other users are
        // left alone.
        for (const char *n : {"ANA", "JEFE", "LUIS"})
            cuenta(QString::fromLatin1(n), QStringLiteral("S"));
        // `Compras` is left unset and must be read back empty: the save writes the fields as they
        // are and does not fill them in to "NNN".
        PermisosUsuario p;
        p.PermisosMenu = cadenaTodoMarcado();
        p.ModificarCosto = QStringLiteral("S");
        p.ModificarPlazo = QStringLiteral("N");
        p.ModificarCredito = QStringLiteral("S");
        p.OrdenesCompra = QStringLiteral("SNS");
        p.FoliosNotas = QStringLiteral("NNS");
        p.AplicarSeriesEnFacturas = QStringLiteral("S");
        p.SerieFacturacion1 = QStringLiteral("A");
        p.SerieFacturacion9 = QStringLiteral("ZZZZZZZZZZ");
        // The result counts the users actually written: three names are passed, BORRADO has no
        // row, and 2 comes back. The missing name must not stop LUIS, who comes after it, from
        // being saved.
        QCOMPARE(GuardarPermisos(bd(), {"ANA", "BORRADO", "LUIS"}, p), 2);
        for (const char *n : {"ANA", "LUIS"}) {
            const std::optional<PermisosUsuario> leido = LeerPermisosDeUsuario(bd(), QString::fromLatin1(n));
            QVERIFY(leido);
            QCOMPARE(leido->PermisosMenu, p.PermisosMenu);
            QCOMPARE(leido->OrdenesCompra, QStringLiteral("SNS"));
            QCOMPARE(leido->FoliosNotas, QStringLiteral("NNS"));
            QCOMPARE(leido->Compras, QString());
            QCOMPARE(leido->ModificarPlazo, QStringLiteral("N"));
            QCOMPARE(leido->SerieFacturacion9, QStringLiteral("ZZZZZZZZZZ"));
        }
        QCOMPARE(columnaCuenta(QStringLiteral("ordenescompra"), "JEFE").toString(), QString());
        // A user without a row gives an empty optional, which also shows that the save did not
        // create BORRADO.
        QVERIFY(!LeerPermisosDeUsuario(bd(), QStringLiteral("BORRADO")));
        QCOMPARE(NombresUsuarios(bd()), (QStringList{"ANA", "JEFE", "LUIS"}));
    }
};

// The class has Q_OBJECT inside a .cpp file, so the generated moc source is included here, after
// the full class definition it depends on.
VELTRANO_PRUEBA(TstCuentasUsuario)
#include "tst_cuentasusuario.moc"
