#include "fiscal/emision/estadoemision.h"

#include "common/sesion/errores.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "fiscal/documento/textofiscal.h"
#include "fiscal/series/revisarllaveprivada.h"
#include "platform/certificados/certificados.h"
#include "platform/error.h"
#include "platform/memoriaproceso.h"
#include "platform/permisosarchivo.h"
#include "platform/secretos/secretos.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSaveFile>

#include <memory>
#include <optional>

#include <sys/stat.h>

namespace {

// The messages that differ by routine.
struct MensajesSerie
{
    QString sinSerie, fueraDeRango, sinCertificado, sinLlave;
};

MensajesSerie mensajesDe(const EstadoEmision &e)
{
    const bool nota = e.esNota();
    const QString tabla = nota ? QStringLiteral("Folios Notas") : QStringLiteral("Folios Facturas");
    MensajesSerie m;
    m.sinCertificado = QStringLiteral("Se requiere un archivo certificado en: ") + tabla;
    m.sinLlave = QStringLiteral("Se requiere un archivo llave en: ") + tabla;
    switch (e.esquema) {
    case EsquemaEmision::CBB:
        m.sinSerie = nota ? QStringLiteral("Se requiere un código bidimensional en folios notas de crédito")
                          : QStringLiteral("Se requiere un código bidimensional en folios facturas");
        break;
    case EsquemaEmision::NOTA:
        m.sinSerie = QStringLiteral("Se requiere el registro de una serie de ingreso en: Empresa, Folios Digitales");
        break;
    default:
        m.sinSerie = nota ? QStringLiteral("Se requiere el registro de una serie de egreso en: Folios Notas")
                          : QStringLiteral("Se requiere el registro de una serie de ingreso en: Folios Facturas");
    }
    if (!nota)
        m.fueraDeRango = QStringLiteral("Este número de factura esta fuera del rango de los folios digitales");
    else if (e.electronico())
        m.fueraDeRango = QStringLiteral("Este número de nota esta fuera del rango de los folios digitales");
    else
        m.fueraDeRango = QStringLiteral("Este número de nota de crédito esta fuera del rango de los folios digitales");
    return m;
}

QString nombreEsquema(EsquemaEmision e)
{
    switch (e) {
    case EsquemaEmision::CFD:
        return QStringLiteral("CFD");
    case EsquemaEmision::CFDI:
        return QStringLiteral("CFDI");
    case EsquemaEmision::CBB:
        return QStringLiteral("CBB");
    default:
        return QStringLiteral("NOTA");
    }
}

// The series row with its certificate row (CFD, CFDI) or bar-code row (CBB).
// The scheme is compared upper-cased; the series' status is no condition.
QString consultaSerie(bool nota, EsquemaEmision esquema)
{
    const QString tabla = nota ? QStringLiteral("[folios notas]") : QStringLiteral("[folios facturas]");
    const QString columnas = QStringLiteral(
        "f.folioinicial, f.foliofinal, f.regimenfiscal, f.archivocertificado, f.archivollave, f.version, "
        "f.algoritmosellodigital, f.noaprobacion, f.anoaprobacion");
    if (esquema == EsquemaEmision::NOTA)
        return QStringLiteral("select ") + columnas + QStringLiteral(" from ") + tabla
               + QStringLiteral(" f where f.esquema = 'NOTA' and f.numero = ?");
    const QString unida = esquema == EsquemaEmision::CBB ? QStringLiteral("cbb") : QStringLiteral("certificados");
    const QString extra = esquema == EsquemaEmision::CBB ? QString()
                                                         : QStringLiteral(", c.certificado, c.llave, c.password");
    return QStringLiteral("select ") + columnas + extra + QStringLiteral(" from ") + tabla + QStringLiteral(" f, ")
           + unida
           + QStringLiteral(" c where c.documento = ? and c.numero = f.numero and upper(f.esquema) = ? "
                            "and f.numero = ?");
}

QVariantList valoresSerie(bool nota, EsquemaEmision esquema, qint32 numeroSerie)
{
    QVariantList valores;
    if (esquema != EsquemaEmision::NOTA)
        valores << (nota ? 1 : 0) << nombreEsquema(esquema);
    valores << numeroSerie;
    return valores;
}

qint64 enteroDe(const QVariant &v, const char *campo)
{
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (v.isNull() || !ok)
        throw ErrorVeltrano(QStringLiteral("La serie no tiene %1").arg(QLatin1String(campo)));
    return n;
}

bool validarEmpresa(EstadoEmision &e)
{
    if (!e.revisarRfc(e.ctx.empresa.Rfc, QStringLiteral("la empresa")))
        return false;
    if (e.ctx.empresa.Nombre.isEmpty())
        return e.rechazar(QStringLiteral("El nombre de la empresa no es válido"));
    return true;
}

bool validarRangoFolios(EstadoEmision &e, qint64 inicial, qint64 final, const MensajesSerie &m)
{
    bool ok = false;
    const double folio = e.v.folio.trimmed().toDouble(&ok);
    if (!ok)
        throw ErrorVeltrano(QStringLiteral("El folio no es un número: ") + e.v.folio);
    if (folio >= double(inicial) && folio <= double(final))
        return true;
    if (folio == 1) {
        e.escribirFolio(QString::number(inicial));
        e.c().Folio = QString::number(inicial);
        return true;
    }
    return e.rechazar(m.fueraDeRango);
}

// What this process last found or put in a certificate-folder file: its
// bytes, and the size and time of change the file had then. A file whose
// size and time are unchanged still holds those bytes, so it is not read
// again for every document.
//
// The size and time come from the file system as they are (to the
// nanosecond), without the conversion to local time a QDateTime of the file
// makes, which cost more than the look itself.
struct MarcaArchivo
{
    bool existe = false;
    bool carpeta = false;
    qint64 tamano = -1;
    qint64 segundos = 0;
    qint64 nanosegundos = 0;
    bool operator==(const MarcaArchivo &o) const = default;
};

MarcaArchivo marcaDe(const QString &ruta)
{
    MarcaArchivo m;
    struct stat st = {};
    if (ruta.isEmpty() || ::stat(QFile::encodeName(ruta).constData(), &st) != 0)
        return m;
    m.existe = true;
    m.carpeta = S_ISDIR(st.st_mode);
    m.tamano = qint64(st.st_size);
    m.segundos = qint64(st.st_mtim.tv_sec);
    m.nanosegundos = qint64(st.st_mtim.tv_nsec);
    return m;
}

struct SelloArchivo
{
    QByteArray bytes;
    MarcaArchivo marca;
};
MemoriaDeProceso<QString, SelloArchivo> gArchivosSerie;

bool archivoSinCambio(const QString &ruta, const QByteArray &bytes)
{
    const MarcaArchivo marca = marcaDe(ruta);
    const std::optional<SelloArchivo> sello = gArchivosSerie.buscar(ruta);
    return sello && marca.existe && sello->marca == marca && sello->bytes == bytes;
}

void recordarArchivo(const QString &ruta, const QByteArray &bytes)
{
    gArchivosSerie.guardar(ruta, {bytes, marcaDe(ruta)});
}

// Writes the stored bytes to the company's certificate folder under the name
// the series keeps, when no file of that name holds exactly those bytes. A
// failure is logged and shown after the issue; the answer is then false.
bool guardarArchivoSerie(EstadoEmision &e, const QString &nombre, const QByteArray &bytes, QString &ruta)
{
    const QString carpeta = e.ctx.carpetas.Cer;
    if (!marcaDe(carpeta).carpeta)
        return false;
    try {
        // The name the series keeps is a bare file name: nothing may lead out
        // of the certificate folder.
        if (nombre.isEmpty() || nombre.contains(QLatin1Char('/')) || nombre.contains(QLatin1Char('\\'))
            || nombre == QLatin1String(".") || nombre == QLatin1String(".."))
            throw ErrorVeltrano(QStringLiteral("Nombre de archivo no válido en la serie: ") + nombre);
        ruta = carpeta + QLatin1Char('/') + nombre;
        if (archivoSinCambio(ruta, bytes))
            return true;
        QFile actual(ruta);
        if (actual.open(QIODevice::ReadOnly) && actual.readAll() == bytes) {
            actual.close();
            recordarArchivo(ruta, bytes);
            return true;
        }
        actual.close();
        QSaveFile f(ruta);
        if (!f.open(QIODevice::WriteOnly) || !ProtegerArchivoAbierto(f, ruta) || f.write(bytes) != bytes.size()
            || !f.commit())
            throw ErrorVeltrano(QStringLiteral("No se pudo escribir el archivo ") + ruta);
        recordarArchivo(ruta, bytes);
        return true;
    } catch (const ErrorVeltrano &error) {
        EscribirBitacora(error.descripcion());
        e.r.avisos.append(error.descripcion());
        return false;
    }
}

QString fechaValidez(const QDateTime &momento)
{
    return FormatoFecha(momento, QStringLiteral("dd/mmm/yyyy hh:mm:ss am/pm"));
}

// A certificate read once per process for its bytes: what it tells does not
// change while its bytes do not.
std::optional<DatosCertificado> certificadoLeido(const QByteArray &bytes)
{
    static MemoriaDeProceso<QByteArray, std::optional<DatosCertificado>> leidos;
    const QByteArray huella = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    return leidos.valor(huella, [&]() -> std::optional<DatosCertificado> {
        try {
            return LeerCertificado(bytes);
        } catch (const ErrorVeltrano &) {
            return std::nullopt;
        }
    });
}

bool validarCertificado(EstadoEmision &e, const std::optional<DatosCertificado> &leido, const MensajesSerie &m)
{
    Comprobante &c = e.c();
    if (!QFileInfo::exists(c.ArchivoCertificado))
        return e.rechazar(m.sinCertificado);
    if (!leido)
        return e.rechazar(QStringLiteral("El archivo certificado no es válido"));
    const DatosCertificado &d = *leido;
    c.NoCertificado = NumeroCertificado(d.serie);
    c.Certificado = d.base64;
    c.ValidoDesde = d.validoDesde;
    c.ValidoHasta = d.validoHasta;
    // The document's date as the window shows it, against the certificate's
    // dates as they are written, without a time-zone conversion.
    const QDateTime fecha(e.v.fecha.date(),
                          QTime(e.v.fecha.time().hour(), e.v.fecha.time().minute(), e.v.fecha.time().second()),
                          Qt::UTC);
    const QDateTime desde(d.validoDesde.date(), d.validoDesde.time(), Qt::UTC);
    const QDateTime hasta(d.validoHasta.date(), d.validoHasta.time(), Qt::UTC);
    if (fecha >= desde && fecha <= hasta)
        return true;
    const QDateTime desdeLocal(desde.date(), desde.time());
    const QDateTime hastaLocal(hasta.date(), hasta.time());
    return e.rechazar(QStringLiteral("Certificado válido del ") + fechaValidez(desdeLocal) + QStringLiteral(" al ")
                      + fechaValidez(hastaLocal));
}

bool validarLlavePrivada(EstadoEmision &e, const QString &mensaje, const MensajesSerie &m)
{
    const Comprobante &c = e.c();
    if (!QFileInfo::exists(c.ArchivoLlave))
        return e.rechazar(m.sinLlave);
    return mensaje.isEmpty() || e.rechazar(mensaje);
}

// The series' key password in the clear, deciphered once per stored text for
// the process: every document of the series would otherwise read the
// installation's key and decipher it again.
QString contrasenaSerie(const QString &almacenada)
{
    static MemoriaDeProceso<QString, QString> claras;
    return claras.valor(almacenada, [&] { return LeerSecreto(almacenada); });
}

// The series row as a connection last read it, kept for the documents that
// follow. It is read again whenever the connection's change mark differs
// from the one it was read under (on the file kind the mark holds while
// nothing was written to the file; on the server kind the mark is the rows'
// versions, read with the customer's row in one statement compiled once).
// What the checks derive from the row's bytes alone (the certificate's data,
// the key's verdict against it, the password in the clear, the key opened)
// is made at most once per row read, and kept while a new read gives the
// same row: a changed row is a new entry, checked anew.
struct SerieLeida
{
    QByteArray marca;
    QVariantList fila; // empty: no such series
    // Derived on first use, under gMutexSeries.
    mutable std::optional<std::optional<DatosCertificado>> certificado;
    mutable std::optional<QString> contrasena;
    mutable std::optional<QString> revisionLlave;
    mutable std::optional<LlavePrivada> llave;
};
QMutex gMutexSeries;
QHash<QString, std::shared_ptr<const SerieLeida>> gSeriesLeidas;

// On the server kind the rows' own versions: the transaction that wrote
// each and its place, which change with every update, a delete and insert, or
// a rolled-back change. The same select with those in place of its columns.
// The customer the request names, which every issue reads afresh, comes in
// the same statement when the customer check follows: one round trip for
// both instead of two.
LecturaSerieAdelantada sentenciaMarca(const QString &sentencia, const QVariantList &valores, const QString &cliente,
                                      bool timbrado)
{
    const qsizetype desde = sentencia.indexOf(QStringLiteral(" from "));
    const bool unida = sentencia.contains(QStringLiteral(" c where "));
    LecturaSerieAdelantada s;
    s.sentencia = QStringLiteral("select f.xmin::text || f.ctid::text");
    if (unida)
        s.sentencia += QStringLiteral(" || '/' || c.xmin::text || c.ctid::text");
    s.sentencia += QStringLiteral(" as marcaserie") + sentencia.mid(desde);
    s.valores = valores;
    bool esNumero = false;
    const qint64 numero = cliente.trimmed().toLongLong(&esNumero);
    if (esNumero && !timbrado) {
        s.sentencia = QStringLiteral("select m.marcaserie, clientes.numero, ") + ColumnasReceptor()
                      + QStringLiteral(" from (") + s.sentencia
                      + QStringLiteral(") m left join clientes on clientes.numero = ?");
        s.valores << numero;
    }
    return s;
}

QByteArray marcaDeFilas(EstadoEmision &e, const QString &sentencia, const QVariantList &valores)
{
    const LecturaSerieAdelantada s = sentenciaMarca(sentencia, valores, e.v.cliente, e.timbrado);
    QVariantList fila;
    // The look a save sent ahead stands for this one only when it is the
    // same look; it is taken once.
    LecturaSerieAdelantada *adelantada = e.ctx.serieAdelantada.get();
    if (adelantada && adelantada->fila && adelantada->sentencia == s.sentencia && adelantada->valores == s.valores) {
        fila = std::move(*adelantada->fila);
        adelantada->fila.reset();
    } else {
        Consulta q(e.ctx.bd, s.sentencia, Preparacion::PorConexion);
        q.enlazar(s.valores);
        if (q.primeraFila())
            fila = q.filaActual();
    }
    if (fila.isEmpty() || fila.first().isNull())
        return QByteArrayLiteral("-");
    if (s.valores.size() > valores.size()) {
        EstadoEmision::ClienteLeido leido;
        leido.numero = s.valores.last().toLongLong();
        if (!fila.value(1).isNull())
            leido.fila = fila.mid(2);
        e.clienteLeido = std::move(leido);
    }
    return fila.first().toString().toUtf8();
}

std::shared_ptr<const SerieLeida> leerSerie(EstadoEmision &e, const QString &sentencia, const QVariantList &valores)
{
    const BaseDatos &bd = e.ctx.bd;
    QString clave = QString::number(quintptr(bd.estado().get())) + QLatin1Char('\n') + sentencia;
    for (const QVariant &v : valores)
        clave += QLatin1Char('\n') + v.toString();
    const QByteArray marca = bd.esServidor() ? marcaDeFilas(e, sentencia, valores) : bd.marcaDeCambios();
    std::shared_ptr<const SerieLeida> previa;
    {
        QMutexLocker bloqueo(&gMutexSeries);
        previa = gSeriesLeidas.value(clave);
    }
    if (previa && !marca.isEmpty() && previa->marca == marca)
        return previa;
    Consulta q(bd, sentencia, Preparacion::PorConexion);
    q.enlazar(valores);
    q.ejecutar();
    QVariantList fila;
    if (q.siguiente())
        fila = q.filaActual();
    auto nueva = std::make_shared<SerieLeida>();
    nueva->marca = marca;
    nueva->fila = std::move(fila);
    QMutexLocker bloqueo(&gMutexSeries);
    if (previa && previa->fila == nueva->fila) {
        // The same row: what was derived from it still holds.
        nueva->certificado = previa->certificado;
        nueva->contrasena = previa->contrasena;
        nueva->revisionLlave = previa->revisionLlave;
        nueva->llave = previa->llave;
    }
    gSeriesLeidas.insert(clave, nueva);
    return nueva;
}

template<typename T, typename F>
T derivado(std::optional<T> &lugar, F hacer)
{
    {
        QMutexLocker bloqueo(&gMutexSeries);
        if (lugar)
            return *lugar;
    }
    T valor = hacer();
    QMutexLocker bloqueo(&gMutexSeries);
    lugar = valor;
    return valor;
}

} // namespace

std::shared_ptr<LecturaSerieAdelantada> PrepararLecturaSerie(const BaseDatos &bd, bool nota, const QString &esquema,
                                                             qint32 numeroSerie, const QString &cliente)
{
    if (!bd.esServidor())
        return nullptr;
    const QString clave = esquema.toUpper();
    const EsquemaEmision e = clave == QLatin1String("CFDI")   ? EsquemaEmision::CFDI
                             : clave == QLatin1String("CFD")  ? EsquemaEmision::CFD
                             : clave == QLatin1String("CBB")  ? EsquemaEmision::CBB
                             : clave == QLatin1String("NOTA") ? EsquemaEmision::NOTA
                                                              : EsquemaEmision::Ninguno;
    if (e == EsquemaEmision::Ninguno)
        return nullptr;
    return std::make_shared<LecturaSerieAdelantada>(
        sentenciaMarca(consultaSerie(nota, e), valoresSerie(nota, e, numeroSerie), cliente, false));
}

bool ValidarArchivosEsquema(EstadoEmision &e)
{
    const bool cfd = e.esquema == EsquemaEmision::CFD;
    const QString &carpeta = cfd ? e.ctx.carpetas.EsquemasCFD : e.ctx.carpetas.EsquemasCFDi;
    const QStringList &nombres = cfd ? e.ctx.carpetas.ArchivosCFD : e.ctx.carpetas.ArchivosCFDi;
    // A folder whose time of change is the one it had when every name was
    // found there has lost none since: removing or renaming a file changes
    // it. The names are looked for again only then.
    static MemoriaDeProceso<QString, MarcaArchivo> completas;
    const QString clave = carpeta + QLatin1Char('\n') + nombres.join(QLatin1Char('\n'));
    const MarcaArchivo cambio = marcaDe(carpeta);
    if (cambio.existe && completas.buscar(clave) == cambio)
        return true;
    for (const QString &nombre : nombres)
        if (!QFileInfo::exists(carpeta + QLatin1Char('/') + nombre))
            return e.rechazar(QStringLiteral("Se requiere el archivo: ") + nombre + QStringLiteral(" en: ") + carpeta);
    completas.guardar(clave, cambio);
    return true;
}

bool ValidarSerie(EstadoEmision &e)
{
    const MensajesSerie m = mensajesDe(e);
    const QVariantList valores = valoresSerie(e.esNota(), e.esquema, e.v.numeroSerie);
    const std::shared_ptr<const SerieLeida> serie = leerSerie(e, consultaSerie(e.esNota(), e.esquema), valores);
    const QVariantList &f = serie->fila;
    if (f.isEmpty())
        return e.rechazar(m.sinSerie);
    const qint64 inicial = enteroDe(f.value(0), "folio inicial");
    const qint64 final = enteroDe(f.value(1), "folio final");
    const QString regimen = f.value(2).toString();
    Comprobante &c = e.c();

    if (e.esquema == EsquemaEmision::NOTA)
        return validarEmpresa(e) && validarRangoFolios(e, inicial, final, m);
    if (e.esquema == EsquemaEmision::CBB) {
        if (!validarEmpresa(e) || !validarRangoFolios(e, inicial, final, m))
            return false;
        if (regimen.isEmpty())
            return e.rechazar(QStringLiteral("Se requiere el registro de un régimen fiscal"));
        c.RegimenFiscal = regimen;
        c.NoAprobacion = f.value(7).toString();
        c.AnoAprobacion = f.value(8).toString();
        return true;
    }

    if (f.value(9).isNull())
        return e.rechazar(QStringLiteral("Se requiere un archivo certificado"));
    if (f.value(10).isNull())
        return e.rechazar(QStringLiteral("Se requiere un archivo llave"));
    const QByteArray certificado = f.value(9).toByteArray();
    const QByteArray llave = f.value(10).toByteArray();
    if (!guardarArchivoSerie(e, f.value(3).toString(), certificado, c.ArchivoCertificado))
        return e.rechazar(QStringLiteral("No se generó correctamente el archivo certificado"));
    if (!guardarArchivoSerie(e, f.value(4).toString(), llave, c.ArchivoLlave))
        return e.rechazar(QStringLiteral("No se generó correctamente el archivo llave"));
    // The two files hold these bytes now: they are read from here.
    e.llave = llave;
    if (!e.timbrado && (!validarEmpresa(e) || !validarRangoFolios(e, inicial, final, m)))
        return false;
    if (regimen.isEmpty())
        return e.rechazar(e.timbrado ? QStringLiteral("Se requiere un régimen fiscal")
                                     : QStringLiteral("Se requiere el registro de un régimen fiscal"));
    if (!validarCertificado(e, derivado(serie->certificado, [&] { return certificadoLeido(certificado); }), m))
        return false;
    // The password is kept protected; its clear text lives only in memory.
    const QString contrasena = derivado(serie->contrasena, [&] { return contrasenaSerie(f.value(11).toString()); });
    if (!validarLlavePrivada(
            e, derivado(serie->revisionLlave, [&] { return RevisarLlavePrivada(llave, contrasena, certificado); }), m))
        return false;
    // The key the seal signs with, opened once for the row.
    e.llaveAbierta = derivado(serie->llave, [&] { return AbrirLlavePrivada(llave, contrasena); });
    c.Version = f.value(5).toString();
    c.RegimenFiscal = regimen;
    if (e.esquema == EsquemaEmision::CFD) {
        c.NoAprobacion = f.value(7).toString();
        c.AnoAprobacion = f.value(8).toString();
        // A CFD document states the approval of its series: without it the
        // tax authority takes no such document.
        if (VacioEnXml(c.NoAprobacion) || VacioEnXml(c.AnoAprobacion))
            return e.rechazar(QStringLiteral("Se requiere el número y año de aprobación de la serie en: ")
                              + (e.esNota() ? QStringLiteral("Folios Notas") : QStringLiteral("Folios Facturas")));
    }
    c.AlgoritmoSelloDigital = f.value(6).toString();
    c.Password = contrasena;
    return true;
}
