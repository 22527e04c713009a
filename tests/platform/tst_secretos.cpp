/*
 * Checks two ways to store a password or secret: a one-way hash that can be verified, and a text
 * marked "vt1:" that a 32-byte key turns back into the original. initTestCase points the settings
 * at temporary folders and makes one hash, which later tests verify or split and alter one part at
 * a time. Tests of secrets pass altered texts or wrong keys through errorDe, which turns the
 * thrown ErrorVeltrano into text to compare. The last test installs keys in the user's settings,
 * so those before it run with none installed.
 */
#include "platform/error.h"
#include "platform/secretos/secretos.h"
#include "platform/settings/configuracioninstalacion.h"

#include "registropruebas.h"
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <QtTest>

#include <functional>

namespace {

// The description of the ErrorVeltrano the call throws; a null text when it
// throws nothing.
QString errorDe(const std::function<void()> &llamada)
{
    // Another exception type is not caught here: it leaves through the calling test instead of
    // passing for a refusal.
    try {
        llamada();
    } catch (const ErrorVeltrano &e) {
        // A null description comes back empty but not null, which keeps it apart from the null
        // text for no throw. QString compares null and empty as equal, so a caller that needs the
        // difference must use isNull().
        return e.descripcion().isNull() ? QStringLiteral("") : e.descripcion();
    }
    return {};
}

// 32 bytes is the key length the functions accept; claveAusenteOInvalida has 16 refused. Two
// fillers, such as 'k' and 'j', give two different keys of valid length.
QByteArray claveDePrueba(char relleno)
{
    return QByteArray(32, relleno);
}

// The text with the character at `i` moved to its Base64 neighbour: only the
// lowest of its six bits changes. In the last character before "=" that bit is
// unused, so the bytes decode as before and only a canonical-text check sees it.
QString cambiarBitBajo(QString t, int i)
{
    static const QString alfabeto = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
    // XOR 1 swaps the pairs of the alphabet: 'A' (0) with 'B' (1), 'w' (48) with 'x' (49). `i`
    // must point at a Base64 character: for "=" indexOf gives -1 and the result falls outside the
    // alphabet.
    t[i] = alfabeto[alfabeto.indexOf(t[i]) ^ 1];
    return t;
}

// The stored text with its Base64 payload decoded, changed by `cambio`, and encoded again.
QString alterarCarga(const QString &protegido, const std::function<void(QByteArray &)> &cambio)
{
    // mid(4) skips the marker "vt1:". Encoding again gives canonical Base64, so a refusal of the
    // result comes from its bytes, not from the form of the text.
    QByteArray datos = QByteArray::fromBase64(protegido.mid(4).toLatin1());
    cambio(datos);
    return QStringLiteral("vt1:") + QString::fromLatin1(datos.toBase64());
}

} // namespace

class TstSecretos : public QObject
{
    Q_OBJECT

    QTemporaryDir m_temporal;
    // One hash made once: each one costs a fraction of a second by design.
    QString m_hash;
    // Mixed case, accents, a blank, an apostrophe and "|" are here on purpose: the rows with upper
    // case and with the other normalization need them, and so do the checks that none of them
    // leaks into the hash text.
    const QString m_contrasena = QStringLiteral("Año-2024 'ñandú' | clave");

private Q_SLOTS:
    // The hash must exist before any _data function runs, because their rows are built from it;
    // QtTest calls initTestCase ahead of them all.
    void initTestCase()
    {
        QVERIFY(m_temporal.isValid());
        ConfiguracionInstalacion::usarCarpetasDePrueba(m_temporal.filePath("sistema"), m_temporal.filePath("usuario"));
        m_hash = HashContrasena(m_contrasena);
    }

    // --- password hash --------------------------------------------------------

    void hashVerificaLaContrasena()
    {
        QVERIFY(EsHashContrasena(m_hash));
        QVERIFY(VerificarContrasena(m_contrasena, m_hash));
        // The text form travels through exports and SQL text: no "|", no line
        // break, no apostrophe, no blank, and it fits a 100-character column.
        QVERIFY2(!m_hash.contains(QRegularExpression("[|\\r\\n'\\s]")), qPrintable(m_hash));
        QVERIFY(m_hash.size() <= 100);
        QVERIFY(m_hash.startsWith("pbkdf2-sha256$"));
        QVERIFY(!m_hash.contains("ñandú"));
    }

    void hashRechazaOtraContrasena_data()
    {
        QTest::addColumn<QString>("intento");
        QTest::newRow("mayusculas") << m_contrasena.toUpper();
        QTest::newRow("blanco-al-final") << m_contrasena + " ";
        QTest::newRow("sin-ultimo-caracter") << m_contrasena.chopped(1);
        QTest::newRow("vacia") << "";
        // Fails if verifying ever falls back to comparing the attempt with the stored text.
        QTest::newRow("el-hash-mismo") << m_hash;
        // "ñ" as n + combining tilde: the same on screen, other bytes.
        QTest::newRow("otra-normalizacion") << m_contrasena.normalized(QString::NormalizationForm_D);
    }
    void hashRechazaOtraContrasena()
    {
        QFETCH(QString, intento);
        QVERIFY(!VerificarContrasena(intento, m_hash));
    }

    // The salt differs from call to call, so two hashes cannot be compared with each other;
    // verifying has to take the salt from the stored text.
    void dosHashesDeUnaContrasenaDifieren()
    {
        const QString otro = HashContrasena(m_contrasena);
        QVERIFY(otro != m_hash);
        QVERIFY(VerificarContrasena(m_contrasena, otro));
    }

    // `bienFormado` tells the two kinds of refusal apart. A true row still has the shape of a hash
    // and fails because the derived value does not match; a false row is refused for its form
    // alone. Verifying gives false in both.
    void hashAlteradoSeRechaza_data()
    {
        QTest::addColumn<QString>("alterado");
        QTest::addColumn<bool>("bienFormado");
        // Four parts: scheme, iterations, salt and hash, at indexes 0 to 3.
        const QStringList p = m_hash.split('$');
        auto unir = [](QStringList partes) { return partes.join('$'); };
        // Gives a different character that is still Base64 and keeps the length, so the altered
        // part stays well formed.
        auto cambiarCaracter = [](QString t, int i) {
            t[i] = t[i] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
            return t;
        };
        QStringList q = p;
        q[3] = cambiarCaracter(p[3], 0);
        QTest::newRow("hash-cambiado") << unir(q) << true;
        q = p;
        q[2] = cambiarCaracter(p[2], 5);
        QTest::newRow("sal-cambiada") << unir(q) << true;
        q = p;
        q[1] = QString::number(p[1].toInt() + 1);
        QTest::newRow("iteraciones-cambiadas") << unir(q) << true;
        // The last Base64 character before "=" carries unused bits: a change
        // there must not decode to the same bytes.
        q = p;
        // The part ends in one "=", at size() - 1, so size() - 2 is the last character that
        // carries data.
        q[3] = cambiarBitBajo(p[3], int(p[3].size()) - 2);
        QTest::newRow("bits-sobrantes-del-hash") << unir(q) << false;
        q = p;
        q[0] = "pbkdf2-sha1";
        QTest::newRow("otro-esquema") << unir(q) << false;
        q = p;
        q[1] = "0" + p[1];
        QTest::newRow("cero-a-la-izquierda") << unir(q) << false;
        q = p;
        // Without an upper limit, verifying this text would run the derivation 99999999 times.
        q[1] = "99999999";
        QTest::newRow("iteraciones-desmedidas") << unir(q) << false;
        q = p;
        q[1] = "1";
        QTest::newRow("iteraciones-minimas") << unir(q) << false;
        q = p;
        // Drops the whole last group of four characters, so the rest is still valid Base64 and
        // just the number of bytes is wrong.
        q[3].chop(4);
        QTest::newRow("hash-corto") << unir(q) << false;
        QTest::newRow("parte-de-mas") << m_hash + "$x" << false;
        QTest::newRow("sin-hash") << unir(p.mid(0, 3)) << false;
        QTest::newRow("blanco-al-final") << m_hash + " " << false;
        // The stored text equals the attempt here, and it must still not verify: a password kept
        // in clear is no hash.
        QTest::newRow("contrasena-en-claro") << m_contrasena << false;
        QTest::newRow("vacio") << "" << false;
    }
    void hashAlteradoSeRechaza()
    {
        QFETCH(QString, alterado);
        QFETCH(bool, bienFormado);
        QCOMPARE(EsHashContrasena(alterado), bienFormado);
        QVERIFY(!VerificarContrasena(m_contrasena, alterado));
    }

    void contrasenaVaciaNoSeConvierteEnHash()
    {
        // An empty stored password matches no login; a hash of "" would.
        QCOMPARE(HashContrasena(""), QString(""));
        QVERIFY(!VerificarContrasena("", ""));
    }

    // --- protected secrets ----------------------------------------------------

    void secretoIdaYVuelta_data()
    {
        QTest::addColumn<QString>("claro");
        QTest::newRow("simple") << "smtp-clave";
        QTest::newRow("acentos-y-simbolos") << "Contraseña ñÑ áé | ' \" ; = $";
        QTest::newRow("fuera-del-bmp") << QString::fromUtf8("clave \xF0\x9F\x94\x91");
        QTest::newRow("con-lineas") << "linea 1\r\nlinea 2\n";
        // A clear text that begins with the marker is protected like any other and comes back with
        // its "vt1:AAAA" intact.
        QTest::newRow("parece-protegido") << "vt1:AAAA";
        QTest::newRow("larga") << QString(5000, QLatin1Char('x'));
    }
    void secretoIdaYVuelta()
    {
        QFETCH(QString, claro);
        const QByteArray clave = claveDePrueba('k');
        const QString protegido = ProtegerSecreto(claro, clave);
        QVERIFY(protegido.startsWith("vt1:"));
        QVERIFY(EsSecretoProtegido(protegido));
        QVERIFY(!protegido.contains(QRegularExpression("[|\\r\\n'\\s]")));
        QVERIFY(ProtegerSecreto(claro, clave) != protegido); // fresh nonce each time
        QCOMPARE(LeerSecreto(protegido, clave), claro);
    }

    void valorAntiguoEnClaroSeLeeTalCual_data()
    {
        QTest::addColumn<QString>("antiguo");
        QTest::newRow("texto") << "clave-de-siempre";
        QTest::newRow("con-blancos") << "  con blancos  ";
        QTest::newRow("marca-en-minusculas-no-es-marca") << "VT1:abc";
        QTest::newRow("vacio") << "";
    }
    void valorAntiguoEnClaroSeLeeTalCual()
    {
        QFETCH(QString, antiguo);
        QVERIFY(!EsSecretoProtegido(antiguo));
        QCOMPARE(LeerSecreto(antiguo, claveDePrueba('k')), antiguo);
        // It needs no key at all.
        QCOMPARE(LeerSecreto(antiguo, QByteArray()), antiguo);
        // The overload without a key argument: no earlier test has installed a key, so it must
        // return the text before it asks for one.
        QCOMPARE(LeerSecreto(antiguo), antiguo);
    }

    void vacioSeProtegeComoVacio()
    {
        QCOMPARE(ProtegerSecreto("", claveDePrueba('k')), QString(""));
        // An empty secret is returned before the key is checked; with the same empty key a
        // non-empty one throws, as claveAusenteOInvalida shows.
        QCOMPARE(ProtegerSecreto("", QByteArray()), QString(""));
    }

    // A wrong key and damaged data share one message, because a failed check does not tell which
    // of the two happened.
    void otraClaveSeRechaza()
    {
        const QString protegido = ProtegerSecreto("secreto", claveDePrueba('k'));
        const QString error = errorDe([&] { LeerSecreto(protegido, claveDePrueba('j')); });
        QCOMPARE(error, QString("No se puede leer un dato protegido: la clave de la instalación no "
                                "corresponde o el dato está dañado."));
    }

    void datoAlteradoSeRechaza_data()
    {
        QTest::addColumn<QString>("alterado");
        const QString p = ProtegerSecreto("secreto", claveDePrueba('k'));
        QTest::newRow("nonce") << alterarCarga(p, [](QByteArray &d) { d[0] = char(d[0] ^ 1); });
        // The payload is a 12-byte nonce, the encrypted text and a closing tag, so index 12 is the
        // first encrypted byte. For "secreto" that is 12 + 7 + 16 = 35 bytes.
        QTest::newRow("cifrado") << alterarCarga(p, [](QByteArray &d) { d[12] = char(d[12] ^ 1); });
        QTest::newRow("etiqueta") << alterarCarga(p, [](QByteArray &d) { d[d.size() - 1] = char(d.back() ^ 1); });
        QTest::newRow("byte-de-mas") << alterarCarga(p, [](QByteArray &d) { d.append('x'); });
        QTest::newRow("cortado") << alterarCarga(p, [](QByteArray &d) { d.chop(1); });
        QTest::newRow("sin-cifrado-ni-etiqueta") << alterarCarga(p, [](QByteArray &d) { d.truncate(12); });
        // With nothing after it the marker still counts as protected: it must raise the error, not
        // come back as an old clear value.
        QTest::newRow("solo-la-marca") << "vt1:";
        QTest::newRow("no-es-base64") << "vt1:***";
        // 35 bytes encode to 48 characters; with the marker the "=" is at index 51 and the changed
        // character at 50.
        QTest::newRow("blanco-al-final") << p + " ";
        // "secreto" gives 35 bytes, so the text ends in one "=".
        QTest::newRow("bits-sobrantes") << cambiarBitBajo(p, int(p.indexOf('=')) - 1);
    }
    void datoAlteradoSeRechaza()
    {
        QFETCH(QString, alterado);
        const QString error = errorDe([&] { LeerSecreto(alterado, claveDePrueba('k')); });
        QVERIFY2(error.startsWith("No se puede leer un dato protegido: "), qPrintable(error));
    }

    void claveAusenteOInvalida_data()
    {
        QTest::addColumn<QByteArray>("clave");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("sin-clave") << QByteArray() << "la instalación no tiene clave";
        QTest::newRow("dieciseis-bytes") << QByteArray(16, 'k') << "no es válida";
    }
    void claveAusenteOInvalida()
    {
        QFETCH(QByteArray, clave);
        QFETCH(QString, motivo);
        // Protected with a good key, so that the reading below can fail because of `clave` and not
        // because of the data.
        const QString protegido = ProtegerSecreto("secreto", claveDePrueba('k'));
        const QString alProteger = errorDe([&] { ProtegerSecreto("secreto", clave); });
        const QString alLeer = errorDe([&] { LeerSecreto(protegido, clave); });
        QVERIFY2(alProteger.startsWith("No se puede proteger un dato: ") && alProteger.contains(motivo),
                 qPrintable(alProteger));
        QVERIFY2(alLeer.startsWith("No se puede leer un dato protegido: ") && alLeer.contains(motivo),
                 qPrintable(alLeer));
    }

    void conLaClaveDeLaInstalacion()
    {
        // Removes the folder given in initTestCase, so the test starts without a key whatever ran
        // before. The later write has to cope with the missing folder.
        QDir(m_temporal.filePath("usuario")).removeRecursively();
        // No key installed yet: protecting fails, and says why.
        QVERIFY(errorDe([] { ProtegerSecreto("secreto"); }).contains("la instalación no tiene clave"));

        // The key as Base64 text; decoded, it is the 32-byte form that the overloads with a key
        // argument take.
        const QString texto = ConfiguracionInstalacion::generarClaveInstalacion();
        ConfiguracionInstalacion::escribirUsuario(ConfiguracionInstalacion::kClaveInstalacion, texto);
        const QString protegido = ProtegerSecreto("secreto");
        QCOMPARE(LeerSecreto(protegido), QString("secreto"));
        // The overload used exactly the installed key.
        QCOMPARE(LeerSecreto(protegido, QByteArray::fromBase64(texto.toLatin1())), QString("secreto"));

        // Another installation's key cannot read it.
        ConfiguracionInstalacion::escribirUsuario(ConfiguracionInstalacion::kClaveInstalacion,
                                                  ConfiguracionInstalacion::generarClaveInstalacion());
        // This process has already read with the first key, so a copy kept in memory would still
        // return "secreto" and fail here.
        QVERIFY(errorDe([&] { LeerSecreto(protegido); }).contains("no corresponde"));
    }
};

VELTRANO_PRUEBA(TstSecretos)
#include "tst_secretos.moc"
