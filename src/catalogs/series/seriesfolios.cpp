/*
 * Checks, stores and reads the number series of invoices and notes, which share one code path and
 * differ in the constants Folios returns for each type. ReglasEsquema and ReglaLlave return the
 * first broken rule as a value, while the two save functions work inside a unit of work and throw
 * if the key check fails. Both saves first store the certificate files or CBB image under the
 * series number through guardarVinculos, then write the row from the list columnasSerie builds for
 * its scheme. Neither save runs ReglasEsquema, so that check belongs to the caller.
 */
#include "seriesfolios.h"

#include "catalogs/series/certificadosserie.h"
#include "common/documentos/letrasseries.h"
#include "common/documentos/numeracion.h"
#include "platform/certificados/certificados.h"
#include "platform/db/basedatos.h"
#include "platform/error.h"

namespace {

// Schemes are compared in upper case against these four names, so a scheme has to go through
// toUpper before it is tested.
const QString kEsquemaCfd = QStringLiteral("CFD");
const QString kEsquemaCfdi = QStringLiteral("CFDI");
const QString kEsquemaCbb = QStringLiteral("CBB");
const QString kEsquemaNota = QStringLiteral("NOTA");

// The table names hold a space, as in "folios facturas", so they need brackets in SQL. An
// identifier can't be bound to a placeholder, hence the text substitution.
QString tablaSql(TipoFolios tipo)
{
    return QStringLiteral("[%1]").arg(Folios(tipo).tabla);
}

FalloSerie falloSerie(QStringView mensaje, CampoSerie campo)
{
    return FalloSerie{mensaje.toString(), Icono::Exclamacion, campo};
}

// The columns of the series' scheme, and of every scheme, as name and value.
QList<std::pair<QString, QVariant>> columnasSerie(TipoFolios tipo, const SerieFolios &s)
{
    const QString esquema = s.Esquema.toUpper();
    QList<std::pair<QString, QVariant>> c;
    c.append({QStringLiteral("folioinicial"), s.FolioInicial});
    c.append({QStringLiteral("foliofinal"), s.FolioFinal});
    // Both ends count: folios 101 to 200 give 100. The subtraction is done in 64 bits so that
    // extreme bounds can't overflow an int.
    c.append({QStringLiteral("cantidad"), double(qint64(s.FolioFinal) - s.FolioInicial + 1)});
    // A column skipped for the scheme is absent from the update as well, so an edit leaves its
    // stored value as it was.
    if (esquema != kEsquemaNota)
        c.append({QStringLiteral("regimenfiscal"), s.RegimenFiscal});
    if (esquema == kEsquemaCfd || esquema == kEsquemaCbb) {
        c.append({QStringLiteral("noaprobacion"), s.NoAprobacion});
        c.append({QStringLiteral("anoaprobacion"), s.AnoAprobacion});
    }
    if (EsquemaConCertificado(esquema)) {
        c.append({QStringLiteral("archivocertificado"), s.ArchivoCertificado});
        c.append({QStringLiteral("archivollave"), s.ArchivoLlave});
        c.append({QStringLiteral("nocertificado"), s.NoCertificado});
        c.append({QStringLiteral("validodesde"), s.ValidoDesde});
        c.append({QStringLiteral("validohasta"), s.ValidoHasta});
        c.append({QStringLiteral("algoritmosellodigital"), QStringLiteral("sha-1")});
    }
    c.append({QStringLiteral("domicilio"), s.Domicilio});
    c.append({QStringLiteral("leyenda1"), s.Leyenda1});
    c.append({QStringLiteral("leyenda2"), s.Leyenda2});
    c.append({QStringLiteral("leyenda3"), s.Leyenda3});
    if (Folios(tipo).pagare)
        c.append({QStringLiteral("pagare"), s.Pagare});
    c.append({QStringLiteral("imprimirlogotipo"), s.ImprimirLogotipo ? QStringLiteral("S") : QStringLiteral("N")});
    c.append({QStringLiteral("ubicarlogotipo"), s.UbicarLogoTipo});
    c.append({QStringLiteral("alinearlogotipo"), s.AlinearLogotipo});
    c.append({QStringLiteral("alinearempresa"), s.AlinearEmpresa});
    // Worked out from the scheme, so whatever s.Version holds is ignored: CFDI writes 3.2, CBB and
    // NOTA an empty text.
    c.append({QStringLiteral("version"), VersionEsquema(esquema)});
    c.append({QStringLiteral("status"), s.Status});
    return c;
}

// Runs inside the caller's unit of work and before the series row is written. A key that fails its
// check throws, which leaves the caller before confirmar and before the row is touched.
void guardarVinculos(const BaseDatos &bd, TipoFolios tipo, qint32 numero, const QString &esquema,
                     const VinculosSerie &v, bool cambios)
{
    const int documento = Folios(tipo).documento;
    // Without a v.certificado the stored certificate, key and password stay untouched, even for a
    // certified scheme.
    if (EsquemaConCertificado(esquema) && v.certificado) {
        const CertificadoSerie material = CompletarCertificado(bd, tipo, numero, *v.certificado);
        // The key stored is the one that opens with the password and belongs
        // to the certificate: a seal made with anything else fails later.
        if (std::optional<FalloSerie> f = ReglaLlave(material))
            throw ErrorVeltrano(f->mensaje);
        GuardarCertificados(bd, documento, numero, material.certificado, material.llave, material.contrasena);
    }
    // An empty image means "none" for a CBB series: an edit deletes the stored one, while a new
    // series has nothing to delete.
    if (esquema == kEsquemaCbb) {
        if (!v.cbb.isEmpty())
            GuardarCbb(bd, documento, numero, v.cbb);
        else if (cambios)
            BorrarCbb(bd, documento, numero);
    }
}

// Reads a stored choice and falls back to porOmision when it is null, not a number or out of
// range: with 0 to 8 and a default of 0, a stored 9 gives 0. The null test is separate because a
// typed null can convert to 0 with ok set, which would hide a default such as 1.
int enteroEn(const QVariant &v, int minimo, int maximo, int porOmision)
{
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok && !v.isNull() && n >= minimo && n <= maximo ? n : porOmision;
}

} // namespace

// The returned reference stays valid until the program ends, since both records are function
// statics. They are filled by position, so their values must keep the member order of DatosFolios.
// The 0 or 1 after the table name is the document key under which certificates and CBB images are
// stored.
const DatosFolios &Folios(TipoFolios tipo)
{
    static const DatosFolios facturas{QStringLiteral("folios facturas"),
                                      0,
                                      QStringLiteral("FrmFoliosFacturas"),
                                      QStringLiteral("Folios Facturas"),
                                      QStringLiteral("FrmFoliosFacturasA"),
                                      QStringLiteral("Folios Facturas  ALTAS"),
                                      QStringLiteral("FrmFoliosFacturasC"),
                                      QStringLiteral("Folios Facturas  CAMBIOS"),
                                      QStringLiteral("PrnFoliosFacturas0"),
                                      QStringLiteral("Archivos de imagen|*.jpg"),
                                      true};
    static const DatosFolios notas{QStringLiteral("folios notas"),
                                   1,
                                   QStringLiteral("FrmFoliosNotas"),
                                   QStringLiteral("Folios Notas"),
                                   QStringLiteral("FrmFoliosNotasA"),
                                   QStringLiteral("Folios Notas  ALTAS"),
                                   QStringLiteral("FrmFoliosNotasC"),
                                   QStringLiteral("Folios Notas  CAMBIOS"),
                                   QStringLiteral("PrnFoliosNotas0"),
                                   QStringLiteral("Archivos de imagen|*.jpg;*.bmp"),
                                   false};
    return tipo == TipoFolios::Facturas ? facturas : notas;
}

QString VersionEsquema(const QString &esquema)
{
    const QString e = esquema.toUpper();
    if (e == kEsquemaCfd)
        return QStringLiteral("2.2");
    if (e == kEsquemaCfdi)
        return QStringLiteral("3.2");
    return {};
}

bool EsquemaConCertificado(const QString &esquema)
{
    const QString e = esquema.toUpper();
    return e == kEsquemaCfd || e == kEsquemaCfdi;
}

// Accepts plain A to Z: "AB" passes, while "ab", "A1" and "Ñ" fail. An empty text passes too,
// because the loop finds nothing to refuse.
bool LetrasSerieValidas(const QString &serie)
{
    for (const QChar c : serie)
        if (c.unicode() < u'A' || c.unicode() > u'Z')
            return false;
    return true;
}

// Returns the other scheme that already uses these letters, or a null string if there is none.
// With series A stored as CFD, asking for CFDI gives "CFD" and asking for CFD gives nothing. The
// letters are compared as passed; just the scheme is put in upper case.
QString EsquemaQueOcupaSerie(const BaseDatos &bd, TipoFolios tipo, const QString &serie, const QString &esquema)
{
    const QVariant v = bd.escalar(
        QStringLiteral("select esquema from %1 where serie = ? and upper(esquema) <> ?").arg(tablaSql(tipo)),
        {serie, esquema.toUpper()});
    return v.isNull() ? QString() : v.toString();
}

// No value means that all the rules passed. An unknown scheme gives a fault with an empty message
// and no icon, so callers must test the optional and not the text. The checks go from those common
// to all schemes to those of certified ones, with NOTA and CBB leaving early.
std::optional<FalloSerie> ReglasEsquema(const SerieFolios &s, bool hayContrasena)
{
    const QString e = s.Esquema.toUpper();
    if (e != kEsquemaCfd && e != kEsquemaCfdi && e != kEsquemaCbb && e != kEsquemaNota)
        return FalloSerie{{}, Icono::Ninguno, CampoSerie::Ninguno};
    if (s.FolioInicial <= 0 || s.FolioFinal <= 0)
        return falloSerie(u"Se requiere la numeración de folios mayor a cero", CampoSerie::FolioInicial);
    // Equal bounds are a valid series of one folio: 10 to 10 gives 1, while 10 to 9 gives 0 and is
    // refused.
    if (qint64(s.FolioFinal) - s.FolioInicial + 1 <= 0)
        return falloSerie(u"Se requiere una numeración correcta en folios", CampoSerie::FolioInicial);
    if (e == kEsquemaNota)
        return std::nullopt;
    if (s.RegimenFiscal.isEmpty())
        return falloSerie(u"Se requiere la entrada de un régimen fiscal", CampoSerie::RegimenFiscal);
    if (e == kEsquemaCfd || e == kEsquemaCbb) {
        if (s.NoAprobacion.isEmpty())
            return falloSerie(u"Se requiere la entrada de un número de aprobación", CampoSerie::NoAprobacion);
        if (s.AnoAprobacion.isEmpty())
            return falloSerie(u"Se requiere la entrada de un año de aprobación", CampoSerie::AnoAprobacion);
    }
    if (e == kEsquemaCbb)
        return std::nullopt;
    if (s.ArchivoCertificado.isEmpty())
        return falloSerie(u"Se requiere un archivo certificado", CampoSerie::Certificado);
    if (s.ArchivoLlave.isEmpty())
        return falloSerie(u"Se requiere un archivo llave privada", CampoSerie::Llave);
    // Checks just that a password exists; whether it opens the key is left to ReglaLlave.
    if (!hayContrasena)
        return falloSerie(u"Se requiere la entrada de una contraseña", CampoSerie::Contrasena);
    if (s.NoCertificado.isEmpty() || s.ValidoDesde.isEmpty() || s.ValidoHasta.isEmpty())
        return falloSerie(u"Se requiere un archivo certificado válido", CampoSerie::Certificado);
    return std::nullopt;
}

// What was picked in the window wins and the gaps are filled from the stored material. Picking
// just a new certificate, for example, pairs it with the stored key and password. Parts found in
// neither place stay empty, so the result still has to pass ReglaLlave.
CertificadoSerie CompletarCertificado(const BaseDatos &bd, TipoFolios tipo, qint32 numero,
                                      const CertificadoElegido &elegido)
{
    CertificadoSerie m{elegido.certificado, elegido.llave, elegido.contrasena};
    if (!m.certificado.isEmpty() && !m.llave.isEmpty() && !m.contrasena.isEmpty())
        return m;
    if (numero <= 0)
        return m;
    // The stored password is read only when it is the one that will open the
    // key: a password typed again, or a new key, needs none of it, so a
    // workstation with another installation key can still save the series.
    const bool conContrasena = m.llave.isEmpty() && m.contrasena.isEmpty();
    if (std::optional<CertificadoGuardado> g = LeerCertificados(bd, Folios(tipo).documento, numero, conContrasena)) {
        if (m.certificado.isEmpty())
            m.certificado = g->certificado;
        // A new key comes with its own password: the stored one opens the
        // stored key only.
        if (m.llave.isEmpty()) {
            m.llave = g->llave;
            if (m.contrasena.isEmpty())
                m.contrasena = g->contrasena;
        }
    }
    return m;
}

// The key is opened first because the match with the certificate needs the same password. A wrong
// password is thus reported on the password box and not as a key of another certificate.
std::optional<FalloSerie> ReglaLlave(const CertificadoSerie &m)
{
    if (!AbrirLlave(m.llave, m.contrasena))
        return falloSerie(kMensajeContrasenaLlave, CampoSerie::Contrasena);
    if (!LlaveCorrespondeACertificado(m.llave, m.contrasena, m.certificado))
        return falloSerie(kMensajeLlaveAjena, CampoSerie::Llave);
    return std::nullopt;
}

// Takes the series by value because its status is overwritten with ALTA before the columns are
// listed. The number is drawn before guardarVinculos, which stores the files under it, and is
// returned once the work is confirmed.
qint32 GuardarSerieNueva(const BaseDatos &bd, TipoFolios tipo, SerieFolios serie, const VinculosSerie &vinculos)
{
    const QString esquema = serie.Esquema.toUpper();
    UnidadDeTrabajo t(bd);
    RevisarLetrasDeOtroDocumento(bd, tipo == TipoFolios::Notas, serie.Serie);
    const qint32 numero = SiguienteNumero(bd, QStringLiteral("numero"), Folios(tipo).tabla);
    guardarVinculos(bd, tipo, numero, esquema, vinculos, false);
    Registro r(bd, Folios(tipo).tabla);
    // Comes before the fijar calls so that the initial values can't replace those of the series.
    InicializarRegistro(r);
    r.fijar(QStringLiteral("numero"), numero);
    r.fijar(QStringLiteral("serie"), serie.Serie);
    r.fijar(QStringLiteral("esquema"), esquema);
    serie.Status = QStringLiteral("ALTA");
    for (const auto &[columna, valor] : columnasSerie(tipo, serie))
        r.fijar(columna, valor);
    r.fijar(QStringLiteral("predeterminar"), QString());
    r.insertar();
    t.confirmar();
    return numero;
}

// Returns false, with nothing written, when the series no longer exists. The letters and the
// default mark are not among the columns updated, so an edit can't change them.
bool GuardarCambiosSerie(const BaseDatos &bd, TipoFolios tipo, const SerieFolios &serie, const VinculosSerie &vinculos)
{
    UnidadDeTrabajo t(bd);
    Consulta c(bd,
               QStringLiteral("select esquema from %1 where numero = ? ").arg(tablaSql(tipo)) + bd.bloqueoDeFilas());
    if (!c.primeraFila({serie.Numero}))
        return false;
    // The scheme is the stored one: the window cannot change it.
    const QString esquema = c.valor(0).toString().toUpper();
    SerieFolios s = serie;
    s.Esquema = esquema;
    guardarVinculos(bd, tipo, s.Numero, esquema, vinculos, true);
    QStringList asignaciones;
    QVariantList valores;
    // Names and values are added in the same pass so that each placeholder meets its value; the
    // number goes last, for the where clause.
    for (const auto &[columna, valor] : columnasSerie(tipo, s)) {
        asignaciones << columna + QStringLiteral(" = ?");
        valores << valor;
    }
    valores << s.Numero;
    bd.ejecutar(QStringLiteral("update %1 set %2 where numero = ?")
                    .arg(tablaSql(tipo), asignaciones.join(QStringLiteral(", "))),
                valores);
    t.confirmar();
    return true;
}

// Null texts come back as empty strings and null folio bounds as 0, so a row with gaps can still
// be shown.
std::optional<SerieFolios> LeerSerie(const BaseDatos &bd, TipoFolios tipo, qint32 numero)
{
    Consulta c(bd, QStringLiteral("select * from %1 where numero = ?").arg(tablaSql(tipo)));
    if (!c.primeraFila({numero}))
        return std::nullopt;
    const auto texto = [&](const char *columna) {
        const QVariant v = c.valor(QLatin1String(columna));
        return v.isNull() ? QString() : v.toString();
    };
    SerieFolios s;
    s.Numero = c.valor(QStringLiteral("numero")).toInt();
    s.Serie = texto("serie");
    s.Esquema = texto("esquema");
    s.FolioInicial = c.valor(QStringLiteral("folioinicial")).toInt();
    s.FolioFinal = c.valor(QStringLiteral("foliofinal")).toInt();
    s.RegimenFiscal = texto("regimenfiscal");
    s.NoAprobacion = texto("noaprobacion");
    s.AnoAprobacion = texto("anoaprobacion");
    s.ArchivoCertificado = texto("archivocertificado");
    s.ArchivoLlave = texto("archivollave");
    s.NoCertificado = texto("nocertificado");
    s.ValidoDesde = texto("validodesde");
    s.ValidoHasta = texto("validohasta");
    s.AlgoritmoSelloDigital = texto("algoritmosellodigital");
    s.Version = texto("version");
    s.Domicilio = texto("domicilio");
    s.Leyenda1 = texto("leyenda1");
    s.Leyenda2 = texto("leyenda2");
    s.Leyenda3 = texto("leyenda3");
    if (Folios(tipo).pagare)
        s.Pagare = texto("pagare");
    // Just an exact "S" turns the logo on; null, "N" and "s" read as off.
    s.ImprimirLogotipo = texto("imprimirlogotipo") == QLatin1String("S");
    s.UbicarLogoTipo = enteroEn(c.valor(QStringLiteral("ubicarlogotipo")), 0, 1, 0);
    s.AlinearLogotipo = enteroEn(c.valor(QStringLiteral("alinearlogotipo")), 0, 8, 0);
    s.AlinearEmpresa = enteroEn(c.valor(QStringLiteral("alinearempresa")), 0, 2, 1);
    s.Status = texto("status");
    s.Predeterminar = texto("predeterminar");
    return s;
}

// The mark is cleared from the whole table before it is set on one row; the other order would
// erase it again. A number that matches no row leaves the table without a default series.
void PredeterminarSerie(const BaseDatos &bd, TipoFolios tipo, qint32 numero)
{
    UnidadDeTrabajo t(bd);
    bd.ejecutar(QStringLiteral("update %1 set predeterminar = ''").arg(tablaSql(tipo)));
    bd.ejecutar(QStringLiteral("update %1 set predeterminar = '+' where numero = ?").arg(tablaSql(tipo)), {numero});
    t.confirmar();
}
