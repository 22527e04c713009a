/*
 * Checks the password prompt by typing into the dialog and reading what it leaves in
 * entorno().dialogo. Most tests open it through abrir, which fills the message, the expected
 * password and the earlier result and shows the dialog without blocking, so keys can be sent line
 * by line. The tests of Pedir run it modally and have to queue their keys beforehand.
 * AutorizacionCorresponde, the comparison itself, is also called with no dialog. Messages go to
 * the scripted interface, renewed for each test, where the tests count and read them.
 */
#include "app/inicio/eleccionbase.h"
#include "app/inicio/mdiinicioentrada.h"
#include "capturas.h"
#include "common/sesion/cajacontrasena.h"
#include "common/sesion/entorno.h"
#include "common/sesion/mdiinicioautorizacion.h"
#include "platform/secretos/secretos.h"
#include "platform/ui/interfazguion.h"

#include "sesionlimpia.h"

#include "registropruebas.h"
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include <QtTest>

// The password prompt, driven with keys on the offscreen dialog.
class TstAutorizacion : public QObject
{
    Q_OBJECT
    InterfazGuion *m_guion = nullptr;
    QString m_hash; // of "Gerente 1"; hashing is slow, one for the whole run

    // Shows the prompt for `esperada` with Dialogo.Aceptado set to `previo`.
    std::unique_ptr<MDIInicioAutorizacion> abrir(const QString &esperada, bool previo = false)
    {
        // The dialog takes its message and expected password from these shared slots, so they are
        // filled before it is built.
        Dialogo &d = entorno().dialogo;
        d.Mensaje = QStringLiteral("Escriba la contraseña del gerente");
        d.ContrasenaEsperada = esperada;
        d.Aceptado = previo;
        auto dialogo = std::make_unique<MDIInicioAutorizacion>();
        dialogo->show();
        // Only a warning: QVERIFY returns without a value, so it does not compile in a function
        // that returns the dialog.
        if (!QTest::qWaitForWindowActive(dialogo.get()))
            qWarning("el diálogo no se activó");
        return dialogo;
    }

private Q_SLOTS:
    void initTestCase() { m_hash = HashContrasena(QStringLiteral("Gerente 1")); }

    void init()
    {
        SesionLimpia::reiniciar();
        // Any fixed draw would do; carga asks for the same number 2 and expects that colour behind
        // the focused box.
        entorno().sesion.ColorFoco = ColorFocoDeSorteo(2);
        m_guion = &InterfazGuion::instalar();
    }

    void cleanup()
    {
        // Checked after every test, so a test cannot pass while the script still reports something
        // missing.
        QCOMPARE(m_guion->faltantes(), 0);
        SesionLimpia::reiniciar();
    }

    void carga()
    {
        auto d = abrir(QStringLiteral("x"));
        QCOMPARE(d->windowTitle(), QStringLiteral("Permisos"));
        QCOMPARE(d->Tl->text(), QStringLiteral("Escriba la contraseña del gerente"));
        QVERIFY(d->Autorizar->text().isEmpty());
        // The box has the focus from the start, so the user can type without clicking first.
        QCOMPARE(QApplication::focusWidget(), d->Autorizar);
        QCOMPARE(d->Autorizar->palette().color(QPalette::Base), ColorFocoDeSorteo(2));
        // The masking character belongs to the style, so the box's own style is asked, with the
        // box as the widget; a plus sign is expected.
        QCOMPARE(d->Autorizar->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, d->Autorizar),
                 int('+'));
    }

    void autorizacion_data()
    {
        QTest::addColumn<QString>("esperada");
        QTest::addColumn<bool>("mayusculas");
        QTest::addColumn<QString>("tecleada");
        QTest::addColumn<bool>("aceptado");
        // Expected passwords kept in the clear (the installation's, a list's).
        QTest::newRow("clara_igual") << "clave" << true << "clave" << true;
        QTest::newRow("clara_en_mayusculas") << "clave" << true << "CLAVE" << true;
        QTest::newRow("clara_mezcla_con_mayusculas") << "clave" << true << "ClAvE" << true;
        // With capitals off, mixed case is refused, while the same word wholly in capitals still
        // opens in the next row but one below the one above.
        QTest::newRow("clara_mezcla_sin_mayusculas") << "clave" << false << "ClAvE" << false;
        QTest::newRow("clara_en_mayusculas_sin_mayusculas") << "clave" << false << "CLAVE" << true;
        QTest::newRow("clara_distinta") << "clave" << true << "clavo" << false;
        QTest::newRow("vacia_con_caja_vacia") << "" << true << "" << true;
        // Spaces at either end count as part of the password: the typed text is not trimmed.
        QTest::newRow("espacio_al_inicio") << "clave" << true << " clave" << false;
        QTest::newRow("espacio_al_final") << "clave" << true << "clave " << false;
        // A stored password hash opens with exactly the typed text.
        QTest::newRow("hash_exacta") << m_hash << true << "Gerente 1" << true;
        // The capitals setting loosens clear passwords only; against a hash the same letters in
        // another case fail even with it on.
        QTest::newRow("hash_en_mayusculas") << m_hash << true << "GERENTE 1" << false;
        QTest::newRow("hash_vacia") << m_hash << true << "" << false;
        // A guard whose password is set nowhere opens with nothing.
        QTest::newRow("no_establecida_caja_vacia") << kContrasenaNoEstablecida << true << "" << false;
    }

    void autorizacion()
    {
        QFETCH(QString, esperada);
        QFETCH(bool, mayusculas);
        QFETCH(QString, tecleada);
        QFETCH(bool, aceptado);
        // The company's setting is in place before the prompt opens, so the whole attempt runs
        // under the row's rule.
        entorno().empresa.Utilizar_Mayusculas = mayusculas;
        auto d = abrir(esperada);
        QTest::keyClicks(d->Autorizar, tecleada);
        QCOMPARE(d->Autorizar->text(), tecleada); // never upper-cased
        // Return submits the text. A match closes the prompt as accepted, and a mismatch leaves it
        // open for another try.
        QTest::keyClick(d->Autorizar, Qt::Key_Return);
        QCOMPARE(entorno().dialogo.Aceptado, aceptado);
        QCOMPARE(d->isVisible(), !aceptado);
        if (aceptado) {
            QCOMPARE(d->result(), int(QDialog::Accepted));
            // Success is silent; the checks after this block are for a refusal only.
            QVERIFY(m_guion->mostrados().isEmpty());
            return;
        }
        // One message per failed attempt, no more.
        QCOMPARE(m_guion->mostrados().size(), 1);
        QCOMPARE(m_guion->ultimo().texto, QStringLiteral("Esta contraseña no corresponde para una autorización"));
        QCOMPARE(m_guion->ultimo().icono, Icono::Exclamacion);
        QCOMPARE(m_guion->ultimo().titulo, QStringLiteral("Veltrano"));
        // The whole text is selected, so the next typing replaces it.
        QCOMPARE(d->Autorizar->selectedText(), tecleada);
        QTest::keyClicks(d->Autorizar, QStringLiteral("clave"));
        QCOMPARE(d->Autorizar->text(), QStringLiteral("clave"));
    }

    // A hash of a password kept in capitals (a list's operation password)
    // opens with the typed text in any letter case; clear passwords compare
    // as always.
    void hashEnMayusculas_data()
    {
        QTest::addColumn<QString>("esperada");
        QTest::addColumn<QString>("tecleada");
        QTest::addColumn<bool>("aceptado");
        // The hash is made from the capitals, so the typed text has to be raised before it is
        // compared: "gerente 1" becomes "GERENTE 1" and matches.
        const QString hash = HashContrasena(QStringLiteral("GERENTE 1"));
        QTest::newRow("minusculas") << hash << "gerente 1" << true;
        QTest::newRow("mezcla") << hash << "Gerente 1" << true;
        QTest::newRow("mayusculas") << hash << "GERENTE 1" << true;
        QTest::newRow("distinta") << hash << "gerente 2" << false;
        QTest::newRow("vacia") << hash << "" << false;
        // The clear rows show that the special rule for hashes does not reach them: mixed case is
        // still refused and full capitals still pass.
        QTest::newRow("clara_mezcla_sin_mayusculas") << "clave"
                                                     << "ClAvE" << false;
        QTest::newRow("clara_en_mayusculas") << "clave"
                                             << "CLAVE" << true;
    }

    void hashEnMayusculas()
    {
        QFETCH(QString, esperada);
        QFETCH(QString, tecleada);
        // QTEST compares the result with the row's "aceptado" column, so that column needs no
        // QFETCH.
        QTEST(AutorizacionCorresponde(esperada, tecleada, false, HashAutorizacion::Mayusculas), "aceptado");
    }

    // The prompt is given the rule by its caller.
    void pedirConHashEnMayusculas()
    {
        const QString hash = HashContrasena(QStringLiteral("SECRETO"));
        // Pedir does not return until the prompt closes, so the typing is queued first and runs
        // inside the prompt's own event loop. Placed after the call it would never reach the
        // dialog.
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<MDIInicioAutorizacion *>(QApplication::activeModalWidget());
            QVERIFY(d);
            // Typed in small letters against a hash of the capitals; it opens only because the
            // caller passes Mayusculas below.
            QTest::keyClicks(d->Autorizar, QStringLiteral("secreto"));
            QTest::keyClick(d->Autorizar, Qt::Key_Return);
        });
        QVERIFY(MDIInicioAutorizacion::Pedir(QStringLiteral("Escriba la contraseña del usuario"), hash, nullptr,
                                             HashAutorizacion::Mayusculas));
        QVERIFY(m_guion->mostrados().isEmpty());
    }

    // Esc leaves Dialogo.Aceptado as it was: a stale true stays true, and a
    // wrong attempt has already set it false.
    void salirConEsc_data()
    {
        QTest::addColumn<bool>("intentoFallido");
        QTest::addColumn<bool>("aceptado");
        QTest::newRow("sin_intento") << false << true;
        QTest::newRow("tras_intento_fallido") << true << false;
    }

    void salirConEsc()
    {
        QFETCH(bool, intentoFallido);
        // Opened with a result of true left from before, the only starting value that can show
        // whether Esc changes it.
        auto d = abrir(QStringLiteral("clave"), true);
        if (intentoFallido) {
            QTest::keyClicks(d->Autorizar, QStringLiteral("mala"));
            // The wrong attempt leaves the prompt open, so Esc still has a window to close.
            QTest::keyClick(d->Autorizar, Qt::Key_Return);
        }
        QTest::keyClick(d->Autorizar, Qt::Key_Escape);
        QVERIFY(!d->isVisible());
        // The dialog's result is Rejected in both rows, even where Aceptado stays true; the two
        // values are separate.
        QCOMPARE(d->result(), int(QDialog::Rejected));
        QTEST(entorno().dialogo.Aceptado, "aceptado");
    }

    // The callers' sequence: the slots are filled and Aceptado cleared before
    // the modal prompt runs.
    void pedir()
    {
        // Starts as true so that the check inside the prompt proves Pedir cleared it; from false
        // it would prove nothing.
        entorno().dialogo.Aceptado = true;
        QString mensajeVisto;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<MDIInicioAutorizacion *>(QApplication::activeModalWidget());
            QVERIFY(d);
            // Copied out while the prompt is up, to be compared once Pedir has returned.
            mensajeVisto = d->Tl->text();
            QVERIFY(!entorno().dialogo.Aceptado);
            QTest::keyClick(d->Autorizar, Qt::Key_Escape);
        });
        // Esc leaves the flag as Pedir set it, false, so the caller gets a refusal. The expected
        // password stays in its slot afterwards.
        QVERIFY(!MDIInicioAutorizacion::Pedir(QStringLiteral("Contraseña de seguridad"), QStringLiteral("x")));
        QCOMPARE(mensajeVisto, QStringLiteral("Contraseña de seguridad"));
        QCOMPARE(entorno().dialogo.ContrasenaEsperada, QStringLiteral("x"));
    }

    // Pictures of the windows for a look at their layout.
    void imagenesParaMirar()
    {
        SOLO_IMAGENES_PARA_MIRAR();
        const QString carpeta = CarpetaCapturas();

        // The sign-in window is filled by hand with sample values, so the picture shows its boxes
        // in use.
        MDIInicioEntrada entrada;
        entrada.Nombre->setText(QStringLiteral("EQUIPO-CAJA-01"));
        entrada.Path->setText(QStringLiteral("/home/usuario/.local/share/Veltrano/demo.mdb"));
        entrada.show();
        QVERIFY(QTest::qWaitForWindowActive(&entrada));
        QTest::keyClicks(entrada.Datos[0], QStringLiteral("ana"));
        QTest::keyClick(entrada.Datos[0], Qt::Key_Down);
        QTest::keyClicks(entrada.Datos[1], QStringLiteral("clave"));
        QVERIFY(entrada.grab().save(carpeta + QStringLiteral("/MDIInicioEntrada.png")));
        // Closed before the prompt opens, because abrir waits for its own dialog to become the
        // active window.
        entrada.close();

        auto d = abrir(QStringLiteral("x"));
        QTest::keyClicks(d->Autorizar, QStringLiteral("abc"));
        QVERIFY(d->grab().save(carpeta + QStringLiteral("/MDIInicioAutorizacion.png")));
    }
};

VELTRANO_PRUEBA(TstAutorizacion)
#include "tst_autorizacion.moc"
