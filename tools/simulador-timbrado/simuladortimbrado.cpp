/*
 * Plays a stamping provider: checks an invoice's XML, seals a stamp for it with a key of its own,
 * remembers it and later marks it cancelled on a signed request. Opening the data folder loads or
 * makes the key and certificate and reads one JSON object holding the accounts and two separate
 * registers of stamps, keyed by upper-case UUID. Stamping and cancelling check the account first,
 * then change a copy of a register, put it back and save the whole object before replying.
 * Refusals are replies with a code; failures to read or write its own files throw ErrorVeltrano.
 */
#include "simuladortimbrado.h"

#include "platform/certificados/firma.h"
#include "platform/error.h"
#include "platform/secretos/secretos.h"
#include "platform/xml/documentoxml.h"
#include "platform/xml/transformacionxslt.h"
#include "platform/xml/validacionxsd.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QUuid>

namespace {

const QString kEspacioTfd = QStringLiteral("http://www.sat.gob.mx/TimbreFiscalDigital");
const QString kNumeroSimulador = QStringLiteral("20001000000300099999");

QByteArray leerTodo(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw ErrorVeltrano(QStringLiteral("No se puede leer el archivo ") + ruta);
    return f.readAll();
}

// The bytes go to a temporary file that replaces the old one only at commit, so a failed write
// leaves the earlier contents in place. Permissions are narrowed before commit, so a private file
// already has them when it takes its final name.
void escribirTodo(const QString &ruta, const QByteArray &bytes, bool privado = false)
{
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw ErrorVeltrano(QStringLiteral("No se puede escribir el archivo ") + ruta);
    if (privado)
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!f.commit())
        throw ErrorVeltrano(QStringLiteral("No se puede escribir el archivo ") + ruta);
}

QString respuesta(const QString &codigo, const QString &mensaje)
{
    return EtiquetaRespuesta(QStringLiteral("Codigo"), codigo) + EtiquetaRespuesta(QStringLiteral("Mensaje"), mensaje);
}

// The first element of that local name anywhere under `nodo`.
NodoXml buscarElemento(const NodoXml &nodo, const QString &nombre)
{
    // Depth first in document order: a child's whole subtree is searched before its next sibling.
    // The starting node itself is not compared.
    for (const NodoXml &h : nodo.hijos()) {
        if (h.nombreLocal() == nombre)
            return h;
        const NodoXml dentro = buscarElemento(h, nombre);
        if (dentro.valido())
            return dentro;
    }
    return {};
}

// The QR text of a stamped document: issuer, receiver, total with ten
// integer digits and six decimals, UUID.
QString textoQr(const QString &emisor, const QString &receptor, const QString &total, const QString &uuid)
{
    // centavos counts millionths, rounded by the added 0.5. A total of 1234.5 gives 1234500000,
    // split into 1234 and 500000 and padded to 0000001234.500000; text that is no number counts as
    // zero.
    const double t = total.toDouble();
    const qint64 centavos = qint64(t * 1000000.0 + 0.5);
    const QString entero = QStringLiteral("%1").arg(centavos / 1000000, 10, 10, QLatin1Char('0'));
    const QString decimales = QStringLiteral("%1").arg(centavos % 1000000, 6, 10, QLatin1Char('0'));
    return QStringLiteral("?re=") + emisor + QStringLiteral("&rr=") + receptor + QStringLiteral("&tt=") + entero
           + QLatin1Char('.') + decimales + QStringLiteral("&id=") + uuid;
}

} // namespace

QString EtiquetaRespuesta(const QString &nombre, const QString &valor)
{
    // A value never holds "<": a reader takes it up to the closing tag.
    QString limpio = valor;
    limpio.remove(QLatin1Char('<'));
    return QLatin1Char('<') + nombre + QLatin1Char('>') + limpio + QStringLiteral("</") + nombre + QLatin1Char('>');
}

SimuladorTimbrado::SimuladorTimbrado(const OpcionesSimulador &opciones)
    : m_opciones(opciones)
{
    if (!QDir().mkpath(opciones.datos))
        throw ErrorVeltrano(QStringLiteral("No se puede crear la carpeta ") + opciones.datos);
    const QString base = opciones.datos + QLatin1Char('/');
    const QString rutaCer = base + QStringLiteral("simulador.cer");
    const QString rutaKey = base + QStringLiteral("simulador.key");
    const QString rutaClave = base + QStringLiteral("simulador.clave");
    // The three files belong together, so when one is missing all are made anew; a new key would
    // not open with an old password nor match an old certificate.
    if (!QFileInfo::exists(rutaCer) || !QFileInfo::exists(rutaKey) || !QFileInfo::exists(rutaClave)) {
        // The simulator's own test certificate: a fresh key under a random
        // password readable by this user alone.
        const QString clave = QString::fromLatin1(QByteArray::number(QRandomGenerator::system()->generate64(), 36)
                                                  + QByteArray::number(QRandomGenerator::system()->generate64(), 36));
        const QDateTime desde = QDateTime::currentDateTimeUtc().addDays(-1);
        const CertificadoGenerado g = GenerarCertificadoSello(QStringLiteral("SAT970701NN3"),
                                                              QStringLiteral("SIMULADOR DE TIMBRADO"), kNumeroSimulador,
                                                              desde, desde.addYears(10), clave);
        escribirTodo(rutaClave, clave.toUtf8(), true);
        escribirTodo(rutaKey, g.llave, true);
        escribirTodo(rutaCer, g.certificado);
    }
    m_certificado = leerTodo(rutaCer);
    m_llave = AbrirLlavePrivada(leerTodo(rutaKey), QString::fromUtf8(leerTodo(rutaClave)));
    if (!m_llave.abierta())
        throw ErrorVeltrano(QStringLiteral("La llave del simulador no abre"));
    m_numero = NumeroCertificado(LeerCertificado(m_certificado).serie);

    m_rutaRegistro = base + QStringLiteral("registro.json");
    // No file yet means no accounts and no stamps. A file that does not parse stops the start,
    // because the next save would otherwise overwrite it with an almost empty object.
    if (QFileInfo::exists(m_rutaRegistro)) {
        QJsonParseError falla;
        const QJsonDocument d = QJsonDocument::fromJson(leerTodo(m_rutaRegistro), &falla);
        if (falla.error != QJsonParseError::NoError || !d.isObject())
            throw ErrorVeltrano(QStringLiteral("El registro del simulador está dañado: ") + m_rutaRegistro);
        m_datos = d.object();
    }
}

void SimuladorTimbrado::guardar()
{
    escribirTodo(m_rutaRegistro, QJsonDocument(m_datos).toJson(QJsonDocument::Indented), true);
}

void SimuladorTimbrado::agregarCuenta(const QString &usuario, const QString &contrasena)
{
    // toObject returns a copy, so the changed accounts have to be inserted again; inserting an
    // existing user replaces the hash.
    QJsonObject cuentas = m_datos.value(QStringLiteral("cuentas")).toObject();
    cuentas.insert(usuario, HashContrasena(contrasena));
    m_datos.insert(QStringLiteral("cuentas"), cuentas);
    guardar();
}

bool SimuladorTimbrado::tieneCuenta(const QString &usuario) const
{
    return m_datos.value(QStringLiteral("cuentas")).toObject().contains(usuario);
}

bool SimuladorTimbrado::cuentaValida(const CamposFormulario &campos) const
{
    const QString usuario = QString::fromUtf8(campos.value(QStringLiteral("PacUsuario")));
    const QJsonValue hash = m_datos.value(QStringLiteral("cuentas")).toObject().value(usuario);
    // An unknown user yields an undefined value, which is no string, so the password is not even
    // compared.
    return !usuario.isEmpty() && hash.isString()
           && VerificarContrasena(QString::fromUtf8(campos.value(QStringLiteral("PacPassword"))), hash.toString());
}

QJsonObject SimuladorTimbrado::registro(bool produccion) const
{
    return m_datos.value(produccion ? QStringLiteral("produccion") : QStringLiteral("prueba")).toObject();
}

QDateTime SimuladorTimbrado::ahora() const
{
    // The clock's reading is kept but labelled UTC, and milliseconds are dropped: 10:15:30.250
    // becomes 10:15:30. Invoice dates get the same label in timbrar without being shifted, so both
    // sides compare as written.
    const QDateTime t = m_opciones.reloj.isValid() ? m_opciones.reloj : QDateTime::currentDateTime();
    // Dates are compared as written, without a time zone.
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second()), Qt::UTC);
}

QString SimuladorTimbrado::respuestaTimbre(const QString &codigo, const QString &mensaje,
                                           const QJsonObject &timbre) const
{
    QString r = respuesta(codigo, mensaje);
    // These names are both the keys stored in the register and the tags sent; a missing key gives
    // an empty pair. The stored seal, issuer and cancelled flag are not sent.
    for (const char *campo : {"UUID", "FechaTimbrado", "CadenaOriginal", "CertificadoSAT", "SelloSAT", "QRCode"})
        r += EtiquetaRespuesta(QLatin1String(campo), timbre.value(QLatin1String(campo)).toString());
    return r;
}

// Completes timbre, which must already hold UUID and FechaTimbrado: a stamp element is built from
// them, the stylesheet turns it into the original string, and that string is sealed. The element
// itself is then discarded; the caller receives the string and three new fields.
QString SimuladorTimbrado::sellarTimbre(QJsonObject &timbre, const QString &selloCfd)
{
    DocumentoXml tfd;
    NodoXml nodo = tfd.crearRaiz(QStringLiteral("TimbreFiscalDigital"), QStringLiteral("tfd"), kEspacioTfd);
    nodo.fijarAtributo(QStringLiteral("version"), QStringLiteral("1.0"));
    nodo.fijarAtributo(QStringLiteral("UUID"), timbre.value(QStringLiteral("UUID")).toString());
    nodo.fijarAtributo(QStringLiteral("FechaTimbrado"), timbre.value(QStringLiteral("FechaTimbrado")).toString());
    nodo.fijarAtributo(QStringLiteral("selloCFD"), selloCfd);
    nodo.fijarAtributo(QStringLiteral("noCertificadoSAT"), m_numero);
    const ResultadoXslt t = TransformarXslt(
        m_opciones.sat + QStringLiteral("/sitio_internet/timbrefiscaldigital/cadenaoriginal_TFD_1_0.xslt"),
        tfd.escribir());
    if (t.falla != ResultadoXslt::Falla::Ninguna)
        throw ErrorVeltrano(QStringLiteral("No se pudo obtener la cadena del timbre: ") + t.razon);
    const QString cadena = QString::fromUtf8(t.salida);
    timbre.insert(QStringLiteral("CadenaOriginal"), cadena);
    timbre.insert(QStringLiteral("CertificadoSAT"), m_numero);
    timbre.insert(QStringLiteral("SelloSAT"), SellarSha1(m_llave, cadena.toUtf8()));
    return cadena;
}

// Runs the checks in a fixed order and answers with the code of the first that fails; only a
// document that passes them all, and has no earlier stamp, changes the register. ErrorVeltrano
// still escapes when the stamp cannot be sealed or saved.
QString SimuladorTimbrado::timbrar(const CamposFormulario &campos)
{
    if (!cuentaValida(campos))
        return respuesta(QStringLiteral("100"),
                         QStringLiteral("Usuario o contraseña de la cuenta de timbrado inválidos"));
    // Only the exact text 1 selects production; a missing field or another value falls to the test
    // register.
    const bool produccion = campos.value(QStringLiteral("Produccion")) == "1";
    const QString nombreRegistro = produccion ? QStringLiteral("produccion") : QStringLiteral("prueba");
    const QByteArray xml = campos.value(QStringLiteral("Comprobante"));
    const QString malFormado = QStringLiteral("XML mal formado");
    // A document of exactly limiteBytes is accepted: 2097152 bytes by default, and one more is
    // refused.
    if (xml.isEmpty() || xml.size() > m_opciones.limiteBytes)
        return respuesta(QStringLiteral("301"), malFormado);
    DocumentoXml documento;
    try {
        documento = DocumentoXml::leer(xml);
    } catch (const ErrorVeltrano &) {
        return respuesta(QStringLiteral("301"), malFormado);
    }
    const NodoXml raiz = documento.raiz();
    const QString sello = raiz.atributo(QStringLiteral("sello"));

    // A document that carries a stamp already is never stamped again.
    if (buscarElemento(raiz, QStringLiteral("TimbreFiscalDigital")).valido())
        return respuesta(QStringLiteral("307"), QStringLiteral("El CFDI contiene un timbre previo"));

    // The document is judged whole before any earlier stamp is looked up:
    // a seal copied onto another document must not fetch that document's
    // stamp.
    if (!ValidarXsd(m_opciones.sat + QStringLiteral("/sitio_internet/cfd/3/cfdv32.xsd"), xml).isEmpty())
        return respuesta(QStringLiteral("301"), malFormado);

    const QByteArray certificado = QByteArray::fromBase64(raiz.atributo(QStringLiteral("certificado")).toLatin1());
    // The original string is rebuilt from the received XML, so a change to a field it covers
    // breaks the seal. The certificate used is the one the document carries; the checks that
    // follow tie it to the stated number and issuer.
    const ResultadoXslt cadena = TransformarXslt(
        m_opciones.sat + QStringLiteral("/sitio_internet/cfd/3/cadenaoriginal_3_2/cadenaoriginal_3_2.xslt"), xml);
    if (cadena.falla != ResultadoXslt::Falla::Ninguna || !VerificarSelloSha1(certificado, cadena.salida, sello))
        return respuesta(QStringLiteral("302"), QStringLiteral("Sello mal formado o inválido"));

    DatosCertificado datos;
    try {
        datos = LeerCertificado(certificado);
    } catch (const ErrorVeltrano &) {
        return respuesta(QStringLiteral("302"), QStringLiteral("Sello mal formado o inválido"));
    }
    if (raiz.atributo(QStringLiteral("noCertificado")) != NumeroCertificado(datos.serie))
        return respuesta(QStringLiteral("309"),
                         QStringLiteral("El número de certificado no corresponde al certificado del comprobante"));
    const NodoXml emisor = buscarElemento(raiz, QStringLiteral("Emisor"));
    const QString rfcEmisor = emisor.valido() ? emisor.atributo(QStringLiteral("rfc")) : QString();
    // An empty RFC is refused outright, since a certificate without one would otherwise match a
    // document without an issuer.
    if (datos.rfc.isEmpty() || datos.rfc.compare(rfcEmisor, Qt::CaseInsensitive) != 0)
        return respuesta(QStringLiteral("303"), QStringLiteral("Sello no corresponde a emisor"));

    QDateTime fecha = QDateTime::fromString(raiz.atributo(QStringLiteral("fecha")), Qt::ISODate);
    fecha = QDateTime(fecha.date(), fecha.time(), Qt::UTC);
    if (!fecha.isValid() || fecha < datos.validoDesde || fecha > datos.validoHasta)
        return respuesta(QStringLiteral("305"),
                         QStringLiteral("La fecha de emisión no está dentro de la vigencia del CSD del emisor"));

    // A seal this issuer had stamped before gets its earlier stamp back.
    const QJsonObject registroActual = registro(produccion);
    // The register is keyed by UUID, so the seal is sought entry by entry. This comes before the
    // 72-hour check, so a document sent again days later still gets its stamp; unlike the 307
    // above, this one carries the stamp's fields.
    for (auto it = registroActual.constBegin(); it != registroActual.constEnd(); ++it) {
        const QJsonObject timbre = it.value().toObject();
        if (timbre.value(QStringLiteral("selloCFD")).toString() == sello
            && timbre.value(QStringLiteral("rfcEmisor")).toString().compare(rfcEmisor, Qt::CaseInsensitive) == 0)
            return respuestaTimbre(QStringLiteral("307"), QStringLiteral("El CFDI contiene un timbre previo"), timbre);
    }

    const QDateTime reloj = ahora();
    // Both limits are inclusive: an age of 0 or of 259200 seconds passes, while 259201 seconds or
    // one second in the future gets 401.
    if (fecha > reloj || fecha.secsTo(reloj) > 72 * 3600)
        return respuesta(QStringLiteral("401"), QStringLiteral("Fecha y hora de generación fuera de rango"));

    QJsonObject timbre;
    // Upper case is part of the key: cancelar upper-cases the UUID it receives before looking it
    // up.
    const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    timbre.insert(QStringLiteral("UUID"), uuid);
    timbre.insert(QStringLiteral("FechaTimbrado"), reloj.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
    timbre.insert(QStringLiteral("selloCFD"), sello);
    timbre.insert(QStringLiteral("rfcEmisor"), rfcEmisor);
    const NodoXml receptor = buscarElemento(raiz, QStringLiteral("Receptor"));
    timbre.insert(QStringLiteral("QRCode"),
                  textoQr(rfcEmisor, receptor.valido() ? receptor.atributo(QStringLiteral("rfc")) : QString(),
                          raiz.atributo(QStringLiteral("total")), uuid));
    // Has to follow the UUID and date, which it seals, and precede the copy into the register, or
    // the stored stamp would lack its seal.
    sellarTimbre(timbre, sello);
    timbre.insert(QStringLiteral("cancelado"), false);
    QJsonObject nuevo = registroActual;
    nuevo.insert(uuid, timbre);
    // Only the chosen register is replaced. Saving comes before the reply, so a stamp is handed
    // out only once it has been saved.
    m_datos.insert(nombreRegistro, nuevo);
    guardar();
    return respuestaTimbre(QStringLiteral("200"), QStringLiteral("Comprobante timbrado satisfactoriamente"), timbre);
}

// Answers in this order: bad account 100, unknown UUID 205, signature or issuer mismatch 203,
// already cancelled 202, done 201. The register changes only in the last case.
QString SimuladorTimbrado::cancelar(const CamposFormulario &campos)
{
    if (!cuentaValida(campos))
        return respuesta(QStringLiteral("100"),
                         QStringLiteral("Usuario o contraseña de la cuenta de timbrado inválidos"));
    const bool produccion = campos.value(QStringLiteral("Produccion")) == "1";
    const QString nombreRegistro = produccion ? QStringLiteral("produccion") : QStringLiteral("prueba");
    const QString uuid = QString::fromUtf8(campos.value(QStringLiteral("UUID"))).trimmed();
    QJsonObject reg = registro(produccion);
    QJsonObject timbre = reg.value(uuid.toUpper()).toObject();
    const QString cola = EtiquetaRespuesta(QStringLiteral("UUID"), uuid);
    if (timbre.isEmpty())
        return respuesta(QStringLiteral("205"), QStringLiteral("UUID No existe")) + cola;
    const QByteArray certificado = QByteArray::fromBase64(campos.value(QStringLiteral("Certificado")));
    const QByteArray firma = QByteArray::fromBase64(campos.value(QStringLiteral("Firma")));
    // The signature must cover this exact text, with the UUID as sent rather than upper-cased: for
    // ab12 it begins CANCELAR|ab12| and ends with the Fecha field.
    const QByteArray texto = (QStringLiteral("CANCELAR|") + uuid + QLatin1Char('|')
                              + QString::fromUtf8(campos.value(QStringLiteral("Fecha"))))
                                 .toUtf8();
    QString rfc;
    // An unreadable certificate leaves rfc empty, which the next check turns into a 203.
    try {
        rfc = LeerCertificado(certificado).rfc;
    } catch (const ErrorVeltrano &) {
    }
    if (!VerificarFirmaSha256(certificado, texto, firma)
        || rfc.compare(timbre.value(QStringLiteral("rfcEmisor")).toString(), Qt::CaseInsensitive) != 0 || rfc.isEmpty())
        return respuesta(QStringLiteral("203"),
                         QStringLiteral("UUID No corresponde el RFC del emisor y de quien solicita la cancelación"))
               + cola;
    if (timbre.value(QStringLiteral("cancelado")).toBool())
        return respuesta(QStringLiteral("202"), QStringLiteral("UUID Previamente cancelado")) + cola;
    // Marked, not removed, so a repeated request finds the entry and gets 202 instead of 205.
    timbre.insert(QStringLiteral("cancelado"), true);
    reg.insert(uuid.toUpper(), timbre);
    m_datos.insert(nombreRegistro, reg);
    guardar();
    return respuesta(QStringLiteral("201"), QStringLiteral("UUID Cancelado")) + cola;
}
