/*
 * Stores passwords as salted one-way hashes and other secrets as encrypted text that can be read
 * back. A password check parses the stored text, derives again with the salt and iteration count
 * found there, and compares the results. A secret is sealed with AES-256-GCM under the
 * installation's key, and the nonce and tag travel with it behind a marker that tells protected
 * text from plain. Empty input stays empty in both schemes. Malformed hashes answer false, while
 * key, cipher and damaged-secret failures throw ErrorVeltrano.
 */
#include "platform/secretos/secretos.h"

#include "platform/error.h"
#include "platform/settings/configuracioninstalacion.h"

#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace {

// --- password hash ---------------------------------------------------------

const QString kEsquemaHash = QStringLiteral("pbkdf2-sha256");
// OWASP's figure for PBKDF2-HMAC-SHA256 (2023): a fraction of a second per login.
constexpr int kIteraciones = 600000;
// Bounds for a stored count: the upper one keeps a damaged or hostile value
// from making a verification run for minutes.
constexpr int kIteracionesMinimas = 1000;
constexpr int kIteracionesMaximas = 10000000;
// The salt and hash sizes are part of the stored format: leerHash accepts exactly these lengths,
// so changing either makes every hash already stored unreadable.
constexpr int kBytesSal = 16;
constexpr int kBytesHash = 32;

// --- protected secrets -----------------------------------------------------

const QString kMarca = QStringLiteral("vt1:");
// The marker's version also authenticates the value, so a later format cannot
// be read as this one.
const QByteArray kDatosAsociados = QByteArrayLiteral("vt1");
// The payload is nonce, ciphertext and tag with no length fields, so reading finds its parts
// through these two sizes alone. Changing either needs a new marker.
constexpr int kBytesNonce = 12;
constexpr int kBytesEtiqueta = 16;

const QString kErrorLeer = QStringLiteral("No se puede leer un dato protegido: ");
const QString kErrorProteger = QStringLiteral("No se puede proteger un dato: ");

// Clear text and keys do not outlive their use in freed memory.
class BytesSecretos
{
public:
    // Taken by value and moved in, so with a temporary such as toUtf8() returns, the buffer wiped
    // at the end is the one that held the text.
    explicit BytesSecretos(QByteArray bytes = {})
        : m_bytes(std::move(bytes))
    {}
    ~BytesSecretos() { limpiar(); }
    // Without copies or moves each buffer keeps a single owner, which wipes it on every way out,
    // exceptions included.
    BytesSecretos(const BytesSecretos &) = delete;
    BytesSecretos &operator=(const BytesSecretos &) = delete;

    QByteArray &bytes() { return m_bytes; }
    unsigned char *datos() { return reinterpret_cast<unsigned char *>(m_bytes.data()); }
    int tamano() const { return int(m_bytes.size()); }

private:
    // data() detaches first, so a copy still shared with a caller is left alone.
    void limpiar() { OPENSSL_cleanse(m_bytes.data(), size_t(m_bytes.size())); }
    QByteArray m_bytes;
};

// The caller's prefix opens the error message, so hashing and encryption each report a failure in
// their own terms.
QByteArray bytesAleatorios(int cuantos, const QString &prefijoError)
{
    QByteArray bytes(cuantos, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(bytes.data()), cuantos) != 1)
        throw ErrorVeltrano(prefijoError % QStringLiteral("el generador de números aleatorios del sistema falló."));
    return bytes;
}

// Strict Base64: only the canonical text of the bytes is accepted, so a value
// changed in any character never decodes to the bytes it was made from.
bool decodificarBase64(QStringView texto, QByteArray &bytes)
{
    const QByteArray latin = texto.toLatin1();
    // Different texts can carry the same bytes: "QR==" and "QQ==" both hold the single byte "A".
    // Encoding that byte again gives "QQ==", so "QR==" is refused.
    auto resultado = QByteArray::fromBase64Encoding(latin, QByteArray::AbortOnBase64DecodingErrors);
    if (!resultado || resultado.decoded.toBase64() != latin)
        return false;
    // The output changes only on success. Empty text decodes to zero bytes and passes, so callers
    // must check the size themselves.
    bytes = std::move(resultado.decoded);
    return true;
}

// The count is a parameter because a check must repeat the one stored with the hash; kIteraciones
// can then change without invalidating older hashes.
bool derivar(const QByteArray &contrasena, const QByteArray &sal, int iteraciones, QByteArray &hash)
{
    hash = QByteArray(kBytesHash, '\0');
    return PKCS5_PBKDF2_HMAC(contrasena.constData(), int(contrasena.size()),
                             reinterpret_cast<const unsigned char *>(sal.constData()), int(sal.size()), iteraciones,
                             EVP_sha256(), kBytesHash, reinterpret_cast<unsigned char *>(hash.data()))
           == 1;
}

// Filled field by field by leerHash, so the contents count only when it returned true.
struct HashAlmacenado
{
    int iteraciones = 0;
    QByteArray sal;
    QByteArray hash;
};

// Expects scheme, count, salt and hash separated by "$", a character Base64 never uses, so a valid
// text always splits into exactly four parts.
bool leerHash(const QString &texto, HashAlmacenado &h)
{
    const QStringList partes = texto.split(QLatin1Char('$'));
    if (partes.size() != 4 || partes[0] != kEsquemaHash)
        return false;
    // The largest count allowed, 10000000, has eight digits; refusing longer text here means
    // toInt() below cannot overflow.
    const QString &cuenta = partes[1];
    // Digits only, without sign, blanks or leading zeros.
    if (cuenta.isEmpty() || cuenta.size() > 8 || cuenta.startsWith(QLatin1Char('0')))
        return false;
    for (QChar c : cuenta)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    h.iteraciones = cuenta.toInt();
    if (h.iteraciones < kIteracionesMinimas || h.iteraciones > kIteracionesMaximas)
        return false;
    return decodificarBase64(partes[2], h.sal) && h.sal.size() == kBytesSal && decodificarBase64(partes[3], h.hash)
           && h.hash.size() == kBytesHash;
}

// Must run before any cipher call: OpenSSL receives the key as a bare pointer without a length, so
// a short key would be read past its end.
void comprobarClave(const QByteArray &clave, const QString &prefijoError)
{
    if (clave.isEmpty())
        throw ErrorVeltrano(prefijoError
                            % QStringLiteral("la instalación no tiene clave (\"%1\" en la "
                                             "configuración de la instalación).")
                                  .arg(ConfiguracionInstalacion::kClaveInstalacion));
    if (clave.size() != kBytesClave)
        throw ErrorVeltrano(
            prefijoError
            % QStringLiteral("la clave de la instalación no es válida (debe tener %1 bytes).").arg(kBytesClave));
}

struct LiberarContexto
{
    void operator()(EVP_CIPHER_CTX *c) const { EVP_CIPHER_CTX_free(c); }
};
using Contexto = std::unique_ptr<EVP_CIPHER_CTX, LiberarContexto>;

// Borrows the array's buffer without copying; the pointer holds only while the array lives
// unchanged.
const unsigned char *sinSigno(const QByteArray &b)
{
    return reinterpret_cast<const unsigned char *>(b.constData());
}

} // namespace

// Each call draws a new salt, so the same password gives a different text every time. Compare
// through VerificarContrasena, never by comparing hashes as text.
QString HashContrasena(const QString &contrasena)
{
    // An empty stored password never matches at login; hashing it would turn
    // "no password" into "the empty password", so it stays empty.
    if (contrasena.isEmpty())
        return {};
    const QString error = QStringLiteral("No se puede cifrar la contraseña: ");
    const QByteArray sal = bytesAleatorios(kBytesSal, error);
    BytesSecretos clara(contrasena.toUtf8());
    QByteArray hash;
    if (!derivar(clara.bytes(), sal, kIteraciones, hash))
        throw ErrorVeltrano(error % QStringLiteral("falló la función de derivación."));
    return kEsquemaHash % QLatin1Char('$') % QString::number(kIteraciones) % QLatin1Char('$')
           % QString::fromLatin1(sal.toBase64()) % QLatin1Char('$') % QString::fromLatin1(hash.toBase64());
}

// False covers both a wrong password and a stored text that is empty or malformed; only a failed
// derivation throws.
bool VerificarContrasena(const QString &contrasena, const QString &almacenado)
{
    HashAlmacenado h;
    if (!leerHash(almacenado, h))
        return false;
    BytesSecretos clara(contrasena.toUtf8());
    QByteArray calculado;
    if (!derivar(clara.bytes(), h.sal, h.iteraciones, calculado))
        throw ErrorVeltrano(QStringLiteral("No se puede comprobar la contraseña: falló la función de derivación."));
    // Takes the same time wherever the first difference lies. Both buffers hold kBytesHash bytes:
    // derivar sizes one and leerHash has checked the other.
    return CRYPTO_memcmp(calculado.constData(), h.hash.constData(), size_t(kBytesHash)) == 0;
}

// Checks the whole format, not just the scheme name, and derives nothing, so it is cheap.
bool EsHashContrasena(const QString &almacenado)
{
    HashAlmacenado h;
    return leerHash(almacenado, h);
}

QString ProtegerSecreto(const QString &claro, const QByteArray &clave)
{
    if (claro.isEmpty())
        return {};
    comprobarClave(clave, kErrorProteger);
    // GCM loses its protection if a nonce repeats under one key, so each value gets a fresh one
    // and equal texts encrypt differently.
    const QByteArray nonce = bytesAleatorios(kBytesNonce, kErrorProteger);
    BytesSecretos texto(claro.toUtf8());

    Contexto ctx(EVP_CIPHER_CTX_new());
    QByteArray cifrado(texto.tamano(), '\0');
    QByteArray etiqueta(kBytesEtiqueta, '\0');
    int n = 0, fin = 0;
    // The order matters: the cipher is chosen first, then the nonce length, and only then key and
    // nonce. Associated data goes in with a null output before the text, and the tag exists only
    // after the final step.
    const bool ok = ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
                    && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kBytesNonce, nullptr) == 1
                    && EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, sinSigno(clave), sinSigno(nonce)) == 1
                    && EVP_EncryptUpdate(ctx.get(), nullptr, &n, sinSigno(kDatosAsociados), int(kDatosAsociados.size()))
                           == 1
                    && EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(cifrado.data()), &n,
                                         texto.datos(), texto.tamano())
                           == 1
                    && EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(cifrado.data()) + n, &fin) == 1
                    && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kBytesEtiqueta, etiqueta.data()) == 1;
    if (!ok)
        throw ErrorVeltrano(kErrorProteger % QStringLiteral("falló el cifrado."));
    // GCM adds no padding, so five bytes of text make 12 + 5 + 16 = 33 bytes, 44 Base64
    // characters, and 48 with the marker.
    cifrado.truncate(n + fin);
    const QByteArray carga = nonce + cifrado + etiqueta;
    return kMarca % QString::fromLatin1(carga.toBase64());
}

QString ProtegerSecreto(const QString &claro)
{
    // Tested before the key is fetched, so an empty secret needs no configured key.
    if (claro.isEmpty())
        return {};
    BytesSecretos clave(ConfiguracionInstalacion::claveInstalacion());
    return ProtegerSecreto(claro, clave.bytes());
}

// Text without the marker comes back unchanged and needs no key, so callers can pass protected and
// plain values alike.
QString LeerSecreto(const QString &almacenado, const QByteArray &clave)
{
    if (!EsSecretoProtegido(almacenado))
        return almacenado;
    comprobarClave(clave, kErrorLeer);

    // At least 28 bytes are required, which keeps the ciphertext length computed below from going
    // negative.
    QByteArray datos;
    if (!decodificarBase64(QStringView(almacenado).mid(kMarca.size()), datos)
        || datos.size() < kBytesNonce + kBytesEtiqueta)
        throw ErrorVeltrano(kErrorLeer % QStringLiteral("el dato está dañado."));
    const QByteArray nonce = datos.left(kBytesNonce);
    const QByteArray cifrado = datos.mid(kBytesNonce, datos.size() - kBytesNonce - kBytesEtiqueta);
    QByteArray etiqueta = datos.right(kBytesEtiqueta);

    Contexto ctx(EVP_CIPHER_CTX_new());
    BytesSecretos claro(QByteArray(cifrado.size(), '\0'));
    int n = 0, fin = 0;
    // A wrong key or altered data normally passes all these steps and shows only in the final one,
    // hence the two different errors. The tag must be set before that step.
    const bool preparado = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
                           && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kBytesNonce, nullptr) == 1
                           && EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, sinSigno(clave), sinSigno(nonce)) == 1
                           && EVP_DecryptUpdate(ctx.get(), nullptr, &n, sinSigno(kDatosAsociados),
                                                int(kDatosAsociados.size()))
                                  == 1
                           && EVP_DecryptUpdate(ctx.get(), claro.datos(), &n, sinSigno(cifrado), int(cifrado.size()))
                                  == 1
                           && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kBytesEtiqueta, etiqueta.data())
                                  == 1;
    if (!preparado)
        throw ErrorVeltrano(kErrorLeer % QStringLiteral("falló el descifrado."));
    // Only the final step checks the tag: until it passes, nothing decrypted is used.
    if (EVP_DecryptFinal_ex(ctx.get(), claro.datos() + n, &fin) != 1)
        throw ErrorVeltrano(kErrorLeer
                            % QStringLiteral("la clave de la instalación no corresponde o el dato está dañado."));
    return QString::fromUtf8(claro.bytes().constData(), n + fin);
}

QString LeerSecreto(const QString &almacenado)
{
    if (!EsSecretoProtegido(almacenado))
        return almacenado;
    BytesSecretos clave(ConfiguracionInstalacion::claveInstalacion());
    return LeerSecreto(almacenado, clave.bytes());
}

// Looks at the marker alone: a damaged value still answers true, and LeerSecreto then throws
// instead of returning it as plain text.
bool EsSecretoProtegido(const QString &almacenado)
{
    return almacenado.startsWith(kMarca);
}
