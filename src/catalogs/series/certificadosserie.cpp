/*
 * Keeps a series' certificate, private key, key password and bar-code image as database rows, and
 * copies the certificate and key back out to disk. Each query is keyed by number and document
 * together, since the document tells the two series tables apart. Saving deletes the old row and
 * inserts a new one inside one unit of work, so it runs the same way with or without an earlier
 * row. Null columns come out as empty byte arrays, and the code tests for emptiness.
 */
#include "certificadosserie.h"

#include "platform/db/basedatos.h"
#include "platform/error.h"
#include "platform/permisosarchivo.h"
#include "platform/secretos/secretos.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QByteArray bytesDe(const QVariant &v)
{
    return v.isNull() ? QByteArray() : v.toByteArray();
}

// QSaveFile writes to a temporary file and puts it in place of `ruta` only at the commit, so a
// failure at an earlier step leaves the previous file as it was. The tests run from left to right:
// the protection is applied to the open, still empty file before the first byte is written.
void escribirArchivoSerie(const QString &ruta, const QByteArray &bytes)
{
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || !ProtegerArchivoAbierto(f, ruta) || f.write(bytes) != bytes.size()
        || !f.commit())
        throw ErrorVeltrano(QStringLiteral("No se pudo escribir el archivo %1").arg(QDir::toNativeSeparators(ruta)));
}

} // namespace

std::optional<CertificadoGuardado> LeerCertificados(const BaseDatos &bd, int documento, qint32 numero,
                                                    bool conContrasena)
{
    Consulta c(bd, QStringLiteral("select certificado, llave, password from certificados "
                                  "where numero = ? and documento = ?"));
    if (!c.primeraFila({numero, documento}))
        return std::nullopt;
    CertificadoGuardado g;
    g.certificado = bytesDe(c.valor(0));
    g.llave = bytesDe(c.valor(1));
    // When skipped, LeerSecreto and the error it can throw are not reached; the row still counts
    // as found.
    if (conContrasena)
        g.contrasena = LeerSecreto(c.valor(2).toString());
    return g;
}

void GuardarCertificados(const BaseDatos &bd, int documento, qint32 numero, const QByteArray &certificado,
                         const QByteArray &llave, const QString &contrasena)
{
    UnidadDeTrabajo t(bd);
    // Between this delete and the insert the series has no row, so both belong to the same unit of
    // work, confirmed last.
    bd.ejecutar(QStringLiteral("delete from certificados where numero = ? and documento = ?"), {numero, documento});
    Registro r(bd, QStringLiteral("certificados"));
    r.fijar(QStringLiteral("numero"), numero);
    r.fijar(QStringLiteral("documento"), documento);
    r.fijar(QStringLiteral("certificado"), certificado);
    r.fijar(QStringLiteral("llave"), llave);
    r.fijar(QStringLiteral("password"), ProtegerSecreto(contrasena));
    r.insertar();
    t.confirmar();
}

std::optional<QByteArray> LeerCbb(const BaseDatos &bd, int documento, qint32 numero)
{
    const QVariant v = bd.escalar(QStringLiteral("select cbb from cbb where numero = ? and documento = ?"),
                                  {numero, documento});
    const QByteArray b = bytesDe(v);
    if (b.isEmpty())
        return std::nullopt;
    return b;
}

void GuardarCbb(const BaseDatos &bd, int documento, qint32 numero, const QByteArray &imagen)
{
    UnidadDeTrabajo t(bd);
    // Runs inside this unit of work, so the delete is confirmed together with the insert.
    BorrarCbb(bd, documento, numero);
    Registro r(bd, QStringLiteral("cbb"));
    r.fijar(QStringLiteral("numero"), numero);
    r.fijar(QStringLiteral("documento"), documento);
    r.fijar(QStringLiteral("cbb"), imagen);
    r.insertar();
    t.confirmar();
}

void BorrarCbb(const BaseDatos &bd, int documento, qint32 numero)
{
    bd.ejecutar(QStringLiteral("delete from cbb where numero = ? and documento = ?"), {numero, documento});
}

ArchivosRestaurados RestaurarArchivos(const BaseDatos &bd, int documento, qint32 numero, const QString &carpetaCer,
                                      const QString &archivoCertificado, const QString &archivoLlave)
{
    ArchivosRestaurados r;
    Consulta c(bd, QStringLiteral("select certificado, llave, password from certificados "
                                  "where numero = ? and documento = ?"));
    if (!c.primeraFila({numero, documento}))
        return r;
    const QByteArray certificado = bytesDe(c.valor(0));
    const QByteArray llave = bytesDe(c.valor(1));
    r.certificado = certificado;
    r.llave = llave;
    // Tests only that the stored text is not empty. Nothing is decoded, so a password that cannot
    // be read back still counts as present.
    r.hayContrasena = !c.valor(2).toString().isEmpty();
    if (certificado.isEmpty()) {
        r.mensaje = kMensajeFaltaCertificado.toString();
        return r;
    }
    if (llave.isEmpty()) {
        r.mensaje = kMensajeFaltaLlave.toString();
        return r;
    }
    if (carpetaCer.isEmpty() || !QFileInfo(carpetaCer).isDir())
        return r;
    // Only the bare names count: a stored name never leads out of the folder.
    r.rutaCertificado = QDir(carpetaCer).filePath(QFileInfo(archivoCertificado).fileName());
    r.rutaLlave = QDir(carpetaCer).filePath(QFileInfo(archivoLlave).fileName());
    // With an empty name filePath would give the folder itself. One missing name clears both
    // paths, so the caller gets either two or none.
    if (QFileInfo(archivoCertificado).fileName().isEmpty() || QFileInfo(archivoLlave).fileName().isEmpty()) {
        r.rutaCertificado.clear();
        r.rutaLlave.clear();
        return r;
    }
    escribirArchivoSerie(r.rutaCertificado, certificado);
    escribirArchivoSerie(r.rutaLlave, llave);
    // Reached only after both writes; a failure in either leaves by exception, without a result.
    r.escritos = true;
    return r;
}
