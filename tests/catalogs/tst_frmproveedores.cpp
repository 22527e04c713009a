// The supplier add and edit windows: the company's fiscal address and the
// proposed account, the days rule and the ordered checks before a save (the
// duplicate RFC only warns), the RFC cleaned when left, the number taken
// again at save, the status as stored and its reactivation, the balance
// recompute, and the tender password kept as a hash that the password prompt
// verifies, on both database kinds.
#include "capturas.h"
#include "catalogs/proveedores/frmproveedoresa.h"
#include "catalogs/proveedores/frmproveedoresc.h"
#include "common/sesion/cajacontrasena.h"
#include "common/sesion/entorno.h"
#include "common/sesion/mdiinicioautorizacion.h"
#include "platform/error.h"
#include "platform/secretos/secretos.h"
#include "platform/ui/interfazguion.h"

#include "filaprueba.h"
#include "respuestaspermisos.h"
#include "sesionprueba.h"

#include "registropruebas.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <QtTest>

#include <memory>

namespace {

// The event is sent straight to the box, so its leave handling runs even though the window was
// never shown and the box never had the focus.
void dejarCajaProveedor(QLineEdit *caja)
{
    QFocusEvent evento(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(caja, &evento);
}

// A supplier that passes every check.
void llenarProveedorValido(FrmProveedoresComun &v)
{
    // The keys are the indexes of the Datos boxes. Boxes 5 and 8 are left out because a save
    // accepts them empty; 0, 13, 14 and 15 keep what the window proposed.
    const QMap<int, QString> valores = {{1, "ACME"},    {2, "ACM800101AB1"}, {3, "REFORMA"}, {4, "10"},
                                        {6, "CENTRO"},  {7, "PUEBLA"},       {9, "PUEBLA"},  {10, "PUEBLA"},
                                        {11, "MEXICO"}, {12, "72000"}};
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        v.Datos(it.key())->setText(it.value());
}

} // namespace

// Every test gets its own session from init. The windows read the database and the environment
// when they are built, so a test prepares both first, then compares the boxes, the messages
// gathered by ui() and the stored row.
class TstFrmProveedores : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;

    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // Inserts a supplier named after its number, such as PROVEEDOR 3. Values in `mas` replace the
    // defaults of the same key, because QVariantMap::insert with a map overwrites, so a test can
    // change the status or add columns.
    void proveedor(int numero, const QVariantMap &mas = {})
    {
        QVariantMap v = {
            {"numero", numero}, {"nombre", QStringLiteral("PROVEEDOR %1").arg(numero)}, {"status", "ALTA"}};
        v.insert(mas);
        InsertarFilaValida(bd(), QStringLiteral("proveedores"), v);
    }

    // A supplier that passes every check, with `mas` over it.
    void proveedorCompleto(int numero, const QVariantMap &mas = {})
    {
        // These columns feed the boxes that a save refuses when empty, so an edit window opened on
        // this row can be saved without typing anything.
        QVariantMap v = {{"rfc", "ACM800101AB1"}, {"calle", "REFORMA"},    {"noexterior", "1"},
                         {"colonia", "CENTRO"},   {"localidad", "PUEBLA"}, {"municipio", "PUEBLA"},
                         {"estado", "PUEBLA"},    {"pais", "MEXICO"},      {"codigopostal", "72000"}};
        v.insert(mas);
        proveedor(numero, v);
    }

    // Reads the stored row past the window, to show what was really written. The column name is
    // joined into the text because a placeholder can stand for a value but not for a name.
    QVariant columna(int numero, const QString &nombre)
    {
        return bd().escalar(QStringLiteral("select ") + nombre + QStringLiteral(" from proveedores where numero = ?"),
                            {numero});
    }

    int cuenta() { return bd().escalar(QStringLiteral("select count(*) from proveedores")).toInt(); }

private Q_SLOTS:
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        Entorno &e = entorno();
        // The first letter is the right to add: ordenDeRevision changes it to N and expects the
        // refusal.
        e.permisosUsuario.Proveedores = QStringLiteral("SSS");
        e.sesion.Usuario = QStringLiteral("JUAN");
        e.empresa.Utilizar_Mayusculas = true;
        e.empresa.Municipio = QStringLiteral("PUEBLA");
        e.empresa.Estado = QStringLiteral("PUEBLA");
        e.empresa.Pais = QStringLiteral("MEXICO");
        // The issuing town differs from the fiscal one: a town box filled from the wrong address
        // would read CHOLULA and fail against PUEBLA.
        e.empresa.ExpedidoEnCalle = QStringLiteral("JUAREZ");
        e.empresa.ExpedidoEnMunicipio = QStringLiteral("CHOLULA");
    }

    // Destroys the session before the next init. Without this the assignment in init would build
    // the new session while the old one was still alive.
    void cleanup() { m_sesion.reset(); }

    // The number and account proposed, and the fiscal (never the issuing)
    // address of the company.
    void valoresIniciales_data()
    {
        // The proposed number is one above the suppliers present, which run from 1 without gaps,
        // and the account ends in that number padded to six digits: 15 suppliers give 16 and
        // 200-100-000016.
        QTest::addColumn<int>("existentes");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("cuenta");
        QTest::newRow("vacia") << 0 << "1"
                               << "200-100-000001";
        QTest::newRow("quince") << 15 << "16"
                                << "200-100-000016";
    }

    void valoresIniciales()
    {
        QFETCH(int, existentes);
        // The rows must exist before the window is built, since the number and account are checked
        // right after its construction with no further call.
        for (int i = 1; i <= existentes; ++i)
            proveedor(i);
        FrmProveedoresA v;
        QCOMPARE(v.windowTitle(), QStringLiteral("Proveedores  ALTAS"));
        QTEST(v.Datos(0)->text(), "numero");
        QTEST(v.Datos(15)->text(), "cuenta");
        QCOMPARE(v.Datos(7)->text(), QStringLiteral("PUEBLA"));
        QCOMPARE(v.Datos(9)->text(), QStringLiteral("PUEBLA"));
        QCOMPARE(v.Datos(10)->text(), QStringLiteral("PUEBLA"));
        QCOMPARE(v.Datos(11)->text(), QStringLiteral("MEXICO"));
        QCOMPARE(v.Datos(13)->text(), QStringLiteral("0"));
        QCOMPARE(v.Datos(14)->text(), QStringLiteral("0.00"));
        QCOMPARE(v.Status->text(), QStringLiteral("ALTA"));
        QVERIFY(!v.Guardar->isEnabled());
        QVERIFY(!v.findChild<CajaContrasena *>());
        QCOMPARE(v.TabStrip1->count(), 2);
    }

    // The days rule runs first, then the right, the duplicate warning (never
    // a refusal), the RFC and the address in order; the first refusal wins
    // with its message and focus, on the first page.
    void ordenDeRevision_data()
    {
        QTest::addColumn<QString>("permisos");
        QTest::addColumn<QVariantMap>("cambios"); // box index -> text
        QTest::addColumn<QStringList>("mensajes");
        // Index of the box that must hold the focus after a refusal. -1 means none is checked,
        // either because the save goes through or because the right is missing.
        QTest::addColumn<int>("foco");
        const auto c = [](std::initializer_list<std::pair<int, QString>> l) {
            QVariantMap m;
            for (const auto &p : l)
                m.insert(QString::number(p.first), p.second);
            return m;
        };
        // The 4 in this text is the supplier that ordenDeRevision inserts with the same RFC, so
        // the two must change together.
        const QString aviso = QStringLiteral("Este RFC se encuentra registrado con el número de proveedor 4");
        const QString rfc = QStringLiteral("El RFC de éste proveedor no es válido");
        QTest::newRow("valido") << "SSS" << c({}) << QStringList{} << -1;
        QTest::newRow("sin-interior-ni-referencia") << "SSS" << c({{5, ""}, {8, ""}}) << QStringList{} << -1;
        QTest::newRow("rfc-repetido-no-bloquea") << "SSS" << c({{2, "XAXX010101000"}}) << QStringList{aviso} << -1;
        // The row also has a repeated RFC and an empty street, yet the one message expected is the
        // missing right, so that check must come before both.
        QTest::newRow("sin-derecho-antes-del-aviso")
            << "NSS" << c({{2, "XAXX010101000"}, {3, ""}})
            << QStringList{"Este usuario no tiene permisos para el registro de altas"} << -1;
        // Both messages are expected, in this order: the warning lets the checks go on, and the
        // empty street then refuses the save.
        QTest::newRow("aviso-antes-del-rfc")
            << "SSS" << c({{2, "XAXX010101000"}, {3, ""}})
            << QStringList{aviso, "Se requiere la entrada de una nombre de Calle"} << 3;
        QTest::newRow("rfc-vacio-antes-de-la-calle") << "SSS" << c({{2, ""}, {3, ""}}) << QStringList{rfc} << 2;
        // Eleven characters are refused, while other rows pass with 12 (ACM800101AB1) and 13
        // (XAXX010101000).
        QTest::newRow("rfc-once") << "SSS" << c({{2, "ACM800101AB"}}) << QStringList{rfc} << 2;
        QTest::newRow("calle") << "SSS" << c({{3, ""}, {6, ""}})
                               << QStringList{"Se requiere la entrada de una nombre de Calle"} << 3;
        QTest::newRow("exterior") << "SSS" << c({{4, ""}}) << QStringList{"Se requiere la entrada de un No. Exterior"}
                                  << 4;
        QTest::newRow("colonia") << "SSS" << c({{6, ""}}) << QStringList{"Se requiere la entrada de una Colonia"} << 6;
        QTest::newRow("localidad") << "SSS" << c({{7, ""}}) << QStringList{"Se requiere la entrada de una Localidad"}
                                   << 7;
        QTest::newRow("municipio") << "SSS" << c({{9, ""}}) << QStringList{"Se requiere la entrada de un Municipio"}
                                   << 9;
        QTest::newRow("estado") << "SSS" << c({{10, ""}}) << QStringList{"Se requiere la entrada de un Estado"} << 10;
        QTest::newRow("pais") << "SSS" << c({{11, ""}}) << QStringList{"Se requiere la entrada de un País"} << 11;
        QTest::newRow("cp-vacio") << "SSS" << c({{12, ""}}) << QStringList{"Se requiere la entrada de un Código Postal"}
                                  << 12;
        QTest::newRow("cp-un-caracter") << "SSS" << c({{12, "A"}}) << QStringList{} << -1;
    }

    void ordenDeRevision()
    {
        QFETCH(QString, permisos);
        QFETCH(QVariantMap, cambios);
        QFETCH(QStringList, mensajes);
        QFETCH(int, foco);
        // Takes the number 4, so a supplier saved by the window becomes 5, the row read at the
        // end.
        proveedor(4, {{"rfc", "XAXX010101000"}});
        entorno().permisosUsuario.Proveedores = permisos;
        FrmProveedoresA v;
        v.show();
        QApplication::setActiveWindow(&v);
        // QApplication::focusWidget gives a widget of the active window, so the focus check below
        // needs this window active first.
        QVERIFY(QTest::qWaitForWindowActive(&v));
        llenarProveedorValido(v);
        for (auto it = cambios.cbegin(); it != cambios.cend(); ++it)
            v.Datos(it.key().toInt())->setText(it.value().toString());
        // Starting from the second page makes the later check of page 0 prove that the save itself
        // went back to the first one.
        v.TabStrip1->setCurrentIndex(1);
        ui().limpiar();
        const bool guardado = v.GuardarRegistro();
        QCOMPARE(ui().textos(), mensajes);
        // For NSS the expected focus is -1 as well, so the letter is what makes the expected
        // result false there.
        QCOMPARE(guardado, permisos.startsWith(QLatin1Char('S')) && foco < 0);
        QCOMPARE(v.TabStrip1->currentIndex(), 0);
        // Days of credit left at 0 become 5 before any check.
        QCOMPARE(v.Datos(13)->text(), QStringLiteral("5"));
        if (foco >= 0)
            QCOMPARE(QApplication::focusWidget(), v.Datos(foco));
        QCOMPARE(cuenta(), guardado ? 2 : 1);
        if (guardado)
            QCOMPARE(columna(5, QStringLiteral("plazo")).toInt(), 5);
    }

    // Dashes, dots and blanks go when the RFC box is left; what is left is
    // what the save tests.
    void rfcLimpio()
    {
        FrmProveedoresA v;
        v.Datos(2)->setText(QStringLiteral("ACM-800.101 AB1"));
        dejarCajaProveedor(v.Datos(2));
        QCOMPARE(v.Datos(2)->text(), QStringLiteral("ACM800101AB1"));
        ui().limpiar();
        // Eleven characters remain, too few for a save, but leaving the box just cleans the text;
        // the refusal waits for the save, so no message may appear.
        v.Datos(2)->setText(QStringLiteral("ACM-800.101 AB"));
        dejarCajaProveedor(v.Datos(2));
        QCOMPARE(v.Datos(2)->text(), QStringLiteral("ACM800101AB"));
        QVERIFY(ui().mostrados().isEmpty());
    }

    // The number is taken again at save; the account keeps the text shown,
    // and typed days of credit are kept.
    void numeroTomadoAlGuardar()
    {
        for (int i = 1; i <= 15; ++i)
            proveedor(i);
        FrmProveedoresA v;
        QCOMPARE(v.Datos(0)->text(), QStringLiteral("16"));
        llenarProveedorValido(v);
        v.Datos(13)->setText(QStringLiteral("30"));
        v.Datos(24)->setText(QStringLiteral("Compras@Acme.MX"));
        // Another supplier takes number 16 while the window still shows it. The save must then
        // store 17, while the account keeps 200-100-000016, built from the number first proposed.
        proveedor(16);
        QVERIFY(v.GuardarRegistro());
        QCOMPARE(v.Datos(0)->text(), QStringLiteral("17"));
        QCOMPARE(columna(17, QStringLiteral("cuenta")).toString(), QStringLiteral("200-100-000016"));
        QCOMPARE(columna(17, QStringLiteral("plazo")).toInt(), 30);
        QCOMPARE(columna(17, QStringLiteral("email1")).toString(), QStringLiteral("compras@acme.mx"));
        QCOMPARE(columna(17, QStringLiteral("status")).toString(), QStringLiteral("ALTA"));
        QCOMPARE(columna(17, QStringLiteral("clave")).toString(), QString());
        QCOMPARE(columna(17, QStringLiteral("saldo")).toDouble(), 0.0);
    }

    // The status label shows the stored text; a save stores "BAJA" only while
    // the label reads it, and a click on it reactivates.
    void estado_data()
    {
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<bool>("clic");
        QTest::addColumn<QString>("etiqueta");
        QTest::addColumn<QString>("resultado");
        QTest::newRow("baja-se-queda") << "BAJA" << false << "BAJA"
                                       << "BAJA";
        QTest::newRow("baja-reactivada") << "BAJA" << true << "BAJA"
                                         << "ALTA";
        // An empty status is not BAJA, so the save stores ALTA without any click.
        QTest::newRow("vacio") << "" << false << ""
                               << "ALTA";
    }

    void estado()
    {
        QFETCH(QString, guardado);
        QFETCH(bool, clic);
        proveedorCompleto(3);
        // The status is set by an update after a valid insert, so a database that refuses an empty
        // status fails here, and the data row is skipped.
        try {
            bd().ejecutar(QStringLiteral("update proveedores set status = ? where numero = 3"), {guardado});
        } catch (const ErrorVeltrano &) {
            QSKIP("esta base no admite un estado vacío");
        }
        // The edit window takes the supplier to load from here, so the number must be set before
        // the window is built.
        entorno().registroActual.Numero = 3;
        FrmProveedoresC v;
        // The label is checked before the click, which is why the reactivated row expects BAJA
        // here and ALTA in the database.
        QTEST(v.Status->text(), "etiqueta");
        if (clic)
            QTest::mouseClick(v.Status, Qt::LeftButton);
        QVERIFY(v.GuardarRegistro());
        QTEST(columna(3, QStringLiteral("status")).toString(), "resultado");
    }

    // The edit: stored values shown, the missing account proposed, the
    // number never written, and the balance recomputed from the purchases.
    void cambio()
    {
        // Each value leads to a check after the save: the empty account becomes 200-100-000003, 0
        // days become 5, the credit stays 1500.5, and the balance of 999 gives way to the 120.25
        // of the single purchase below.
        proveedorCompleto(3, {{"cuenta", ""}, {"credito", 1500.5}, {"plazo", 0}, {"saldo", 999.0}});
        InsertarFilaValida(bd(), QStringLiteral("compras"), {{"compra", "C1"}, {"proveedor", 3}, {"saldo", 120.25}});
        entorno().registroActual.Numero = 3;
        FrmProveedoresC v;
        QCOMPARE(v.windowTitle(), QStringLiteral("Proveedores  CAMBIOS"));
        QCOMPARE(v.Datos(1)->text(), QStringLiteral("PROVEEDOR 3"));
        QCOMPARE(v.Datos(14)->text(), QStringLiteral("1,500.50"));
        QCOMPARE(v.Datos(15)->text(), QStringLiteral("200-100-000003"));
        QVERIFY(v.Datos(0)->isReadOnly());
        QTest::keyClick(v.Datos(1), Qt::Key_F8);
        QVERIFY(v.Datos(0)->isReadOnly());
        ui().limpiar();
        QVERIFY(v.GuardarRegistro());
        QCOMPARE(columna(3, QStringLiteral("cuenta")).toString(), QStringLiteral("200-100-000003"));
        QCOMPARE(columna(3, QStringLiteral("plazo")).toInt(), 5);
        // The credit was shown as 1,500.50, so the save has to read the thousands separator back
        // correctly to keep 1500.5.
        QCOMPARE(columna(3, QStringLiteral("credito")).toDouble(), 1500.5);
        QCOMPARE(columna(3, QStringLiteral("saldo")).toDouble(), 120.25);
    }

    // The tender password: never shown, stored as a hash only when typed,
    // verified by the password prompt, kept by a save that leaves the box
    // alone; a clear value of an older database still opens the prompt.
    void claveDeLicitacion()
    {
        entorno().empresa.Utilizar_Mayusculas = true;
        proveedorCompleto(3, {{"clave", "VIEJA"}});
        entorno().registroActual.Numero = 3;
        {
            RespuestasPermisos vieja({QStringLiteral("VIEJA")});
            QVERIFY(MDIInicioAutorizacion::Pedir(QStringLiteral("Clave"), columna(3, "clave").toString()));
        }
        {
            FrmProveedoresC v;
            QCOMPARE(v.Clave->text(), QString());
            QCOMPARE(v.Clave->maxLength(), 8);
            QCOMPARE(v.Clave->echoMode(), QLineEdit::Password);
            // Nine characters are typed and the limit is 8, so the final 9 is lost. The mixed case
            // must survive although capitals are on, and so must the blank, the quote and the
            // degree sign.
            QTest::keyClicks(v.Clave, QStringLiteral("aB3 x'°z9"));
            QCOMPARE(v.Clave->text(), QStringLiteral("aB3 x'°z"));
            QVERIFY(v.GuardarRegistro());
        }
        const QString hash = columna(3, QStringLiteral("clave")).toString();
        QVERIFY(EsHashContrasena(hash));
        QVERIFY(VerificarContrasena(QStringLiteral("aB3 x'°z"), hash));
        {
            // The old password is given first and must be refused; the prompt then takes the
            // second answer. No answers left over proves that both were used, so VIEJA no longer
            // opens it.
            RespuestasPermisos respuestas({QStringLiteral("VIEJA"), QStringLiteral("aB3 x'°z")});
            QVERIFY(MDIInicioAutorizacion::Pedir(QStringLiteral("Clave"), hash));
            QCOMPARE(respuestas.sobrantes(), 0);
        }
        {
            FrmProveedoresC v;
            QCOMPARE(v.Clave->text(), QString());
            // Changes another box while the password box stays empty. The stored hash must then be
            // the same text as before: an empty box means no change, not an empty password.
            v.Datos(21)->setText(QStringLiteral("2221234567"));
            QVERIFY(v.GuardarRegistro());
        }
        QCOMPARE(columna(3, QStringLiteral("clave")).toString(), hash);
    }

    void imagenesParaMirar()
    {
        SOLO_IMAGENES_PARA_MIRAR();
        if (m_sesion->base().tipo() != TipoBase::Access)
            QSKIP("una captura por tipo basta");
        proveedor(1, {{"rfc", "ACM800101AB1"}});
        FrmProveedoresA a;
        a.show();
        QVERIFY(a.grab().save(CarpetaCapturas() + QStringLiteral("/frmproveedoresa.png")));
        entorno().registroActual.Numero = 1;
        FrmProveedoresC c;
        c.show();
        QVERIFY(c.grab().save(CarpetaCapturas() + QStringLiteral("/frmproveedoresc.png")));
        c.TabStrip1->setCurrentIndex(1);
        QVERIFY(c.grab().save(CarpetaCapturas() + QStringLiteral("/frmproveedoresc-telefonos.png")));
    }
};

VELTRANO_PRUEBA(TstFrmProveedores)
#include "tst_frmproveedores.moc"
