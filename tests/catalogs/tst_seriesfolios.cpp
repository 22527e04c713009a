// The number series on a real company database of the run's kind: the rules
// of a new series and their messages, the save of each scheme with its
// certificate or image row, the changes, the default mark and the write-back
// of the certificate and key files.
#include "catalogs/series/certificadosserie.h"
#include "catalogs/series/seriesfolios.h"
#include "common/documentos/letrasseries.h"
#include "platform/db/basedatos.h"
#include "platform/error.h"
#include "platform/secretos/secretos.h"

#include "baseprueba.h"
#include "certificadosprueba.h"
#include "filaprueba.h"
#include "instalacionprueba.h"
#include "permisosprueba.h"
#include "registropruebas.h"

#include <QTemporaryDir>

#include <QtTest>

#include <memory>

// Lets the enum travel inside a QVariant, which the "campo" column of reglas_data and its QFETCH
// in reglas need. It has to stay at global scope and ahead of the class that uses it.
Q_DECLARE_METATYPE(CampoSerie)

namespace {

// A "CFDI" series with every field its rules ask for.
SerieFolios serieCfdi(const QString &letras = QStringLiteral("A"))
{
    // Number, status and the two approval fields are left unset: the approval ones are not asked
    // of a CFDI series, and a test that edits a stored series sets Numero itself before the save.
    SerieFolios s;
    s.Serie = letras;
    s.Esquema = QStringLiteral("CFDI");
    s.FolioInicial = 1;
    s.FolioFinal = 100;
    s.RegimenFiscal = QStringLiteral("REGIMEN GENERAL");
    s.ArchivoCertificado = QStringLiteral("AAA010101AAA.cer");
    s.ArchivoLlave = QStringLiteral("AAA010101AAA.key");
    s.NoCertificado = QStringLiteral("30001000000300023708");
    s.ValidoDesde = QStringLiteral("18/05/2017");
    // Clearing only this date is how the "informe" change of reglas makes a series whose
    // certificate is named but was not read.
    s.ValidoHasta = QStringLiteral("18/05/2021");
    return s;
}

QByteArray leerArchivo(const QString &ruta)
{
    // A file that cannot be opened and an empty one both give an empty array, so a comparison with
    // real certificate bytes fails in either case.
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Runs each test, and each data row of a test, on a company database of its own, while the
// installation set up at the start is shared by the whole run. The expected series numbers and row
// counts rely on that: each row starts with only what it inserts itself.
class TstSeriesFolios : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    // Alive only between init and cleanup. The helpers below dereference it without a check, so
    // they cannot be called from initTestCase or from a _data function's setup outside that span.
    std::unique_ptr<BasePrueba> m_base;

    const BaseDatos &bd() const { return m_base->bd(); }
    // Returns the first value as text. A null column becomes an empty string, and QString compares
    // null and empty as equal, so a check against QString() proves "no text" but does not tell
    // NULL from ''.
    QString leer(const QString &sql, const QVariantList &valores = {}) { return bd().escalar(sql, valores).toString(); }
    int contar(const QString &sql, const QVariantList &valores = {}) { return bd().escalar(sql, valores).toInt(); }

    // Inserts the row directly, without the checks of GuardarSerieNueva, so a test can set up what
    // the save would refuse, such as the same letters in both tables. The table name goes without
    // brackets here, unlike in the SQL of the tests.
    void serie(const char *tabla, int numero, const char *letras, const char *esquema, const char *status = "ALTA")
    {
        InsertarSeriePrueba(bd(), tabla, numero, letras, esquema, status);
    }

    VinculosSerie certificadoSat(const QString &contrasena)
    {
        // The certificate and key belong together, so the password passed in decides whether the
        // key opens.
        VinculosSerie v;
        v.certificado = CertificadoElegido{CertificadoSat(), LlaveSat(), contrasena};
        return v;
    }

private Q_SLOTS:
    // Runs once, before the first init. Passwords are protected under this installation, so it
    // must exist before any test saves a certificate.
    void initTestCase() { EmpezarInstalacionDePrueba(m_config); }

    // Qt Test calls this before each data row too, not just once per function, which is why the
    // first save into an empty table can be expected to return 1.
    void init() { m_base = std::make_unique<BasePrueba>(); }
    void cleanup() { m_base.reset(); }

    void reglas_data()
    {
        // The "cambio" column is a small list of words separated by commas, which reglas applies
        // to a series that is complete for every scheme. Each failing row spoils one thing, so the
        // expected message can have only that cause. An empty "mensaje" means the series is
        // accepted.
        QTest::addColumn<QString>("esquema");
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<bool>("contrasena");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<CampoSerie>("campo");
        const QString ok;
        QTest::newRow("cfdi-completa") << "CFDI"
                                       << "" << true << ok << CampoSerie::Ninguno;
        QTest::newRow("a-folio-cero") << "CFDI"
                                      << "inicial=0" << true << "Se requiere la numeración de folios mayor a cero"
                                      << CampoSerie::FolioInicial;
        // Both folios are above zero, so the rule of the row before does not apply and only the
        // order fails: 100 to 99 is refused even for a NOTA, the scheme that asks for least.
        QTest::newRow("b-rango-invertido")
            << "NOTA"
            << "inicial=100,final=99" << true << "Se requiere una numeración correcta en folios"
            << CampoSerie::FolioInicial;
        QTest::newRow("c-regimen") << "CBB"
                                   << "regimen" << true << "Se requiere la entrada de un régimen fiscal"
                                   << CampoSerie::RegimenFiscal;
        QTest::newRow("d-aprobacion") << "CFD"
                                      << "aprobacion" << true << "Se requiere la entrada de un número de aprobación"
                                      << CampoSerie::NoAprobacion;
        QTest::newRow("e-ano") << "CBB"
                               << "ano" << true << "Se requiere la entrada de un año de aprobación"
                               << CampoSerie::AnoAprobacion;
        QTest::newRow("f-certificado") << "CFD"
                                       << "certificado" << true << "Se requiere un archivo certificado"
                                       << CampoSerie::Certificado;
        QTest::newRow("g-llave") << "CFDI"
                                 << "llave" << true << "Se requiere un archivo llave privada" << CampoSerie::Llave;
        // Nothing is removed from the series: the password is not one of its fields but a separate
        // argument of ReglasEsquema, so its own column drives this row.
        QTest::newRow("h-contrasena") << "CFD"
                                      << "" << false << "Se requiere la entrada de una contraseña"
                                      << CampoSerie::Contrasena;
        // The certificate's file name is still there and only its expiry date is missing, so the
        // message asks for a valid certificate, not for a certificate as in row f.
        QTest::newRow("i-certificado-sin-leer")
            << "CFDI"
            << "informe" << true << "Se requiere un archivo certificado válido" << CampoSerie::Certificado;
        // The same two fields whose absence is refused for CFD and CBB in rows d and e are not
        // needed by a CFDI.
        QTest::newRow("cfdi-sin-aprobacion") << "CFDI"
                                             << "aprobacion,ano" << true << ok << CampoSerie::Ninguno;
        QTest::newRow("cbb-sin-certificado") << "CBB"
                                             << "certificado,llave" << false << ok << CampoSerie::Ninguno;
        // Takes away everything a NOTA can do without, and narrows the range to 1 to 1: equal
        // bounds are a valid range of one folio.
        QTest::newRow("nota-minima") << "NOTA"
                                     << "regimen,aprobacion,ano,certificado,llave,informe,final=1" << false << ok
                                     << CampoSerie::Ninguno;
    }
    void reglas()
    {
        QFETCH(QString, esquema);
        QFETCH(QString, cambio);
        QFETCH(bool, contrasena);
        QFETCH(QString, mensaje);
        QFETCH(CampoSerie, campo);
        SerieFolios s = serieCfdi();
        s.Esquema = esquema;
        // CFDI does not need these, but CFD or CBB rows do. Filling them for every scheme keeps a
        // row from failing for a reason other than the one it names.
        s.NoAprobacion = QStringLiteral("123");
        s.AnoAprobacion = QStringLiteral("2012");
        // Skipping empty parts makes an empty "cambio" run the loop zero times. A word that no
        // branch knows is passed over silently, so a misspelt change in a new row would test the
        // complete series instead.
        for (const QString &c : cambio.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (c.startsWith(QLatin1String("inicial=")))
                s.FolioInicial = c.mid(8).toInt();
            else if (c.startsWith(QLatin1String("final=")))
                s.FolioFinal = c.mid(6).toInt();
            else if (c == QLatin1String("regimen"))
                s.RegimenFiscal.clear();
            else if (c == QLatin1String("aprobacion"))
                s.NoAprobacion.clear();
            else if (c == QLatin1String("ano"))
                s.AnoAprobacion.clear();
            else if (c == QLatin1String("certificado"))
                s.ArchivoCertificado.clear();
            else if (c == QLatin1String("llave"))
                s.ArchivoLlave.clear();
            else if (c == QLatin1String("informe"))
                s.ValidoHasta.clear();
        }
        const std::optional<FalloSerie> f = ReglasEsquema(s, contrasena);
        QCOMPARE(f.has_value(), !mensaje.isEmpty());
        // Accepted rows have no failure to look into, so their "campo" value is never compared.
        // For the others, the field matters as much as the text.
        if (f) {
            QCOMPARE(f->mensaje, mensaje);
            QCOMPARE(f->icono, Icono::Exclamacion);
            QCOMPARE(f->campo, campo);
        }
    }

    // A scheme outside the known ones is refused, but with no text. A caller must therefore look
    // at whether there is a failure, not at whether its message is empty.
    void esquemaDesconocido()
    {
        SerieFolios s = serieCfdi();
        s.Esquema = QStringLiteral("OTRO");
        const std::optional<FalloSerie> f = ReglasEsquema(s, true);
        QVERIFY(f);
        QVERIFY(f->mensaje.isEmpty());
    }

    void letras_data()
    {
        QTest::addColumn<QString>("serie");
        QTest::addColumn<bool>("valida");
        // Empty letters are valid: a series may have none, and other tests here save such series.
        QTest::newRow("vacia") << "" << true;
        QTest::newRow("dos-mayusculas") << "AB" << true;
        // Holds a lower case letter and a digit together, so the row shows that the pair is
        // refused, not which of the two would be enough.
        QTest::newRow("minuscula-y-digito") << "a1" << false;
        QTest::newRow("blanco") << "A B" << false;
        // An upper case letter outside the plain A to Z is refused as well.
        QTest::newRow("enie") << "Ñ" << false;
    }
    void letras()
    {
        QFETCH(QString, serie);
        QFETCH(bool, valida);
        QCOMPARE(LetrasSerieValidas(serie), valida);
    }

    void unEsquemaPorSerie()
    {
        // The one series is out of use, and its letters still count as taken: a CFDI asking for A
        // is told that CFD holds them.
        serie("folios facturas", 1, "A", "CFD", "BAJA");
        QCOMPARE(EsquemaQueOcupaSerie(bd(), TipoFolios::Facturas, QStringLiteral("A"), QStringLiteral("CFDI")),
                 QStringLiteral("CFD"));
        // The same scheme is no conflict, and the comparison ignores case: "cfd" matches the
        // stored CFD, so the answer is empty.
        QCOMPARE(EsquemaQueOcupaSerie(bd(), TipoFolios::Facturas, QStringLiteral("A"), QStringLiteral("cfd")),
                 QString());
        QCOMPARE(EsquemaQueOcupaSerie(bd(), TipoFolios::Facturas, QStringLiteral("B"), QStringLiteral("NOTA")),
                 QString());
        // Only the table of the given type is looked at here. A clash between invoices and credit
        // notes is a separate rule, tried in letrasDeOtroDocumento.
        QCOMPARE(EsquemaQueOcupaSerie(bd(), TipoFolios::Notas, QStringLiteral("A"), QStringLiteral("CFDI")), QString());
        // The letters travel bound: a quote in them is only a letter.
        QCOMPARE(EsquemaQueOcupaSerie(bd(), TipoFolios::Facturas, QStringLiteral("A' or ''='"), QStringLiteral("CFDI")),
                 QString());
    }

    // An invoice and a credit note of one folio are one file when their
    // series share letters: a series of one table takes no letters that a
    // series of the other holds (of any status, empty letters too), and the
    // save refuses them naming the other series.
    void letrasDeOtroDocumento_data()
    {
        QTest::addColumn<bool>("nuevaDeNotas");
        QTest::addColumn<QString>("letras");
        QTest::addColumn<QString>("mensaje"); // empty: stored
        // The common ending of each refusal. The rows put before it the part that varies: the
        // letters, the table and the number of the series that holds them.
        const QString otra = QStringLiteral(": una factura y una nota de crédito con el mismo folio compartirían su "
                                            "archivo XML. Use otras letras.");
        QTest::newRow("factura A, nota A dada de baja")
            << false << "A"
            << QStringLiteral("La serie con las letras A ya está registrada en Folios Notas (serie 3)") + otra;
        QTest::newRow("nota A, factura A") << true << "A"
                                           << QStringLiteral("La serie con las letras A ya está registrada en Folios "
                                                             "Facturas (serie 2)")
                                                  + otra;
        QTest::newRow("factura sin letras, nota sin letras")
            << false << "" << QStringLiteral("La serie sin letras ya está registrada en Folios Notas (serie 4)") + otra;
        QTest::newRow("nota sin letras, factura sin letras")
            << true << ""
            << QStringLiteral("La serie sin letras ya está registrada en Folios Facturas (serie 1)") + otra;
        QTest::newRow("factura B") << false << "B" << QString();
        QTest::newRow("nota B") << true << "B" << QString();
        // Letters are compared whole, so AB does not clash with the A of the other table.
        QTest::newRow("nota AB, factura A") << true << "AB" << QString();
    }
    void letrasDeOtroDocumento()
    {
        QFETCH(bool, nuevaDeNotas);
        QFETCH(QString, letras);
        QFETCH(QString, mensaje);
        // The four numbers differ across the two tables, so the number in a message shows which
        // row was found. Each table starts with two series, from which the final count is
        // reckoned.
        serie("folios facturas", 1, "", "NOTA");
        serie("folios facturas", 2, "A", "CFD");
        serie("folios notas", 3, "A", "CFD", "BAJA");
        serie("folios notas", 4, "", "NOTA");
        const TipoFolios tipo = nuevaDeNotas ? TipoFolios::Notas : TipoFolios::Facturas;
        const QString tabla = nuevaDeNotas ? QStringLiteral("[folios notas]") : QStringLiteral("[folios facturas]");
        SerieFolios s;
        s.Serie = letras;
        // A NOTA needs neither certificate nor image, so the save can take empty links and letters
        // are the only thing left to refuse.
        s.Esquema = QStringLiteral("NOTA");
        s.FolioInicial = 1;
        s.FolioFinal = 10;
        // Stays empty when the save does not throw, so the one comparison below serves both the
        // stored and the refused rows.
        QString dicho;
        try {
            GuardarSerieNueva(bd(), tipo, s, {});
        } catch (const ErrorVeltrano &e) {
            dicho = e.descripcion();
        }
        QCOMPARE(dicho, mensaje);
        // Two series were there before: a stored one makes three, and a refused one must leave
        // two.
        QCOMPARE(contar(QStringLiteral("select count(*) from %1").arg(tabla)), mensaje.isEmpty() ? 3 : 2);
    }

    // The series of an older company that share letters, for the start-up
    // check to name.
    void letrasCompartidas()
    {
        // At first only A is in both tables. B and C are each on one side, the empty letters are
        // only in the notes, and A appearing twice among the invoices adds no second entry.
        serie("folios facturas", 1, "A", "CFDI");
        serie("folios facturas", 2, "B", "CFDI");
        serie("folios facturas", 3, "A", "CFDI", "BAJA");
        serie("folios notas", 1, "C", "CFDI");
        serie("folios notas", 2, "A", "CFDI");
        serie("folios notas", 3, "", "NOTA");
        QCOMPARE(SeriesConLetrasCompartidas(bd()).size(), 1);
        // This gives the empty letters a partner among the invoices, so the result grows from one
        // entry to two, with the empty letters ahead of A.
        serie("folios facturas", 4, "", "NOTA");
        const QList<LetrasCompartidas> l = SeriesConLetrasCompartidas(bd());
        QCOMPARE(l.size(), 2);
        QCOMPARE(l.at(0).letras, QString());
        QCOMPARE(l.at(0).facturas, QList<qint32>{4});
        QCOMPARE(l.at(0).notas, QList<qint32>{3});
        QCOMPARE(l.at(1).letras, QStringLiteral("A"));
        // Every invoice series with the letters is listed, number 3 included although it is out of
        // use.
        QCOMPARE(l.at(1).facturas, (QList<qint32>{1, 3}));
        QCOMPARE(l.at(1).notas, QList<qint32>{2});
        // One paragraph for each entry, in list order, and a single closing advice, all parted by
        // two carriage returns. Numbers of one table are joined with commas, as in "(1, 3)".
        QCOMPARE(AvisoLetrasCompartidas(l),
                 QStringLiteral("La serie sin letras está registrada en Folios Facturas (4) y en Folios Notas (3): sus "
                                "facturas y sus notas de crédito del mismo folio comparten su archivo XML.\r\r"
                                "La serie con las letras A está registrada en Folios Facturas (1, 3) y en Folios "
                                "Notas (2): sus facturas y sus notas de crédito del mismo folio comparten su archivo "
                                "XML.\r\rDé de baja una de las dos series y registre otra con letras distintas."));
        // With nothing shared there is no text at all, not even the closing advice.
        QCOMPARE(AvisoLetrasCompartidas({}), QString());
    }

    void notaMinima()
    {
        // A series out of use still takes up its number: the new one must get 5, not 4. Its
        // letters X differ from the new empty ones.
        serie("folios notas", 4, "X", "NOTA", "BAJA");
        SerieFolios s;
        // Given in lower case on purpose: the row must hold NOTA, and the scheme's rules must
        // apply all the same.
        s.Esquema = QStringLiteral("nota");
        s.FolioInicial = 1;
        s.FolioFinal = 1;
        // Neither this nor the default mark below may reach the row: a NOTA keeps no fiscal
        // regime, and a new series is not stored as default even if the caller asks.
        s.RegimenFiscal = QStringLiteral("ignorado");
        s.Predeterminar = QStringLiteral("+");
        const qint32 n = GuardarSerieNueva(bd(), TipoFolios::Notas, s, {});
        QCOMPARE(n, 5);
        QCOMPARE(leer(QStringLiteral("select esquema from [folios notas] where numero = 5")), QStringLiteral("NOTA"));
        // The quantity counts both ends of the range: folios 1 to 1 are one folio.
        QCOMPARE(leer(QStringLiteral("select cantidad from [folios notas] where numero = 5")).toDouble(), 1.0);
        QCOMPARE(leer(QStringLiteral("select version from [folios notas] where numero = 5")), QString());
        QCOMPARE(leer(QStringLiteral("select regimenfiscal from [folios notas] where numero = 5")), QString());
        QCOMPARE(leer(QStringLiteral("select algoritmosellodigital from [folios notas] where numero = 5")), QString());
        QCOMPARE(leer(QStringLiteral("select status from [folios notas] where numero = 5")), QStringLiteral("ALTA"));
        QCOMPARE(leer(QStringLiteral("select predeterminar from [folios notas] where numero = 5")), QString());
    }

    void cfdiConCertificadoSat()
    {
        const qint32 n = GuardarSerieNueva(bd(), TipoFolios::Facturas, serieCfdi(), certificadoSat(ContrasenaSat()));
        QCOMPARE(n, 1);
        // The version and the seal algorithm are not in the series passed in; the save fills them
        // from the scheme. For a NOTA the same columns stay empty, as notaMinima checks.
        QCOMPARE(leer(QStringLiteral("select version from [folios facturas] where numero = 1")), QStringLiteral("3.2"));
        QCOMPARE(leer(QStringLiteral("select algoritmosellodigital from [folios facturas] where numero = 1")),
                 QStringLiteral("sha-1"));
        QCOMPARE(leer(QStringLiteral("select cantidad from [folios facturas] where numero = 1")).toDouble(), 100.0);
        // Read by plain SQL to see the column as it is stored: it must be in protected form, while
        // LeerCertificados below gives back the typed password. The documento value is 0 for
        // invoices and 1 for credit notes.
        const QString guardada = leer(
            QStringLiteral("select password from certificados where numero = 1 and documento = 0"));
        QVERIFY(EsSecretoProtegido(guardada));
        const std::optional<CertificadoGuardado> g = LeerCertificados(bd(), 0, 1);
        QVERIFY(g);
        QCOMPARE(g->certificado, CertificadoSat());
        QCOMPARE(g->llave, LlaveSat());
        QCOMPARE(g->contrasena, ContrasenaSat());
    }

    void llaveRechazada_data()
    {
        QTest::addColumn<bool>("ajena");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("contrasena-equivocada") << false << kMensajeContrasenaLlave.toString();
        QTest::newRow("llave-de-otro-certificado") << true << kMensajeLlaveAjena.toString();
    }
    void llaveRechazada()
    {
        QFETCH(bool, ajena);
        QFETCH(QString, mensaje);
        // A second certificate with its own key and password, so in the "ajena" row the key opens
        // properly and only its pairing with the certificate can fail.
        const CertificadoPrueba otro = CrearCertificadoPrueba(QStringLiteral("20001000000300022234"),
                                                              QStringLiteral("otra"));
        VinculosSerie v;
        v.certificado = ajena ? CertificadoElegido{CertificadoSat(), otro.llave, QStringLiteral("otra")}
                              : CertificadoElegido{CertificadoSat(), LlaveSat(), QStringLiteral("equivocada")};
        // Series 0 has no stored row in this new database, so the completed set holds just what
        // was picked. The rule must find the fault before any save.
        const std::optional<FalloSerie> f = ReglaLlave(
            CompletarCertificado(bd(), TipoFolios::Facturas, 0, *v.certificado));
        QVERIFY(f);
        QCOMPARE(f->mensaje, mensaje);
        // The save refuses it too, and writes neither row.
        try {
            GuardarSerieNueva(bd(), TipoFolios::Facturas, serieCfdi(), v);
            QFAIL("guardada");
        } catch (const ErrorVeltrano &e) {
            QCOMPARE(e.descripcion(), mensaje);
        }
        // The series row and the certificate row stand or fall together: a refused key must not
        // leave a series without its certificate.
        QCOMPARE(contar(QStringLiteral("select count(*) from [folios facturas]")), 0);
        QCOMPARE(contar(QStringLiteral("select count(*) from certificados")), 0);
    }

    void cbbConImagen_data()
    {
        QTest::addColumn<bool>("facturas");
        QTest::addColumn<int>("documento");
        // The expected number is spelled out here rather than derived, because stored rows are
        // found by it: 0 for invoices, 1 for credit notes.
        QTest::newRow("facturas") << true << 0;
        QTest::newRow("notas") << false << 1;
    }
    void cbbConImagen()
    {
        QFETCH(bool, facturas);
        QFETCH(int, documento);
        const TipoFolios tipo = facturas ? TipoFolios::Facturas : TipoFolios::Notas;
        // Starts from the CFDI series to carry certificate names into a CBB save, which must drop
        // them.
        SerieFolios s = serieCfdi(QStringLiteral("C"));
        s.Esquema = QStringLiteral("CBB");
        s.NoAprobacion = QStringLiteral("1");
        s.AnoAprobacion = QStringLiteral("2012");
        // Saved without an image first, then again with one. The same letters in the same table
        // and scheme are accepted, and the image must belong to the second number only.
        const qint32 sinImagen = GuardarSerieNueva(bd(), tipo, s, {});
        VinculosSerie v;
        // Any bytes serve: the test asks only that they come back unchanged.
        v.cbb = QByteArray("BM imagen");
        const qint32 conImagen = GuardarSerieNueva(bd(), tipo, s, v);
        QVERIFY(!LeerCbb(bd(), documento, sinImagen));
        QCOMPARE(LeerCbb(bd(), documento, conImagen).value_or(QByteArray()), QByteArray("BM imagen"));
        QCOMPARE(contar(QStringLiteral("select count(*) from cbb")), 1);
        // A CBB series keeps no certificate columns.
        QCOMPARE(leer(QStringLiteral("select archivocertificado from [%1] where numero = ?").arg(Folios(tipo).tabla),
                      {conImagen}),
                 QString());
        // The edit without an image removes the row.
        s.Numero = conImagen;
        // For the image, the links passed to an edit are the final state: none given means none
        // kept. The certificate works differently, since empty fields there keep what is stored,
        // as cambios shows.
        QVERIFY(GuardarCambiosSerie(bd(), tipo, s, {}));
        QCOMPARE(contar(QStringLiteral("select count(*) from cbb")), 0);
    }

    void cambios()
    {
        const qint32 n = GuardarSerieNueva(bd(), TipoFolios::Facturas, serieCfdi(), certificadoSat(ContrasenaSat()));
        // Puts values in two columns that the edited series below leaves empty. They must survive,
        // which shows that the edit does not write every field it is handed.
        bd().ejecutar(QStringLiteral("update [folios facturas] set noaprobacion = 'OTRO', predeterminar = '+'"));
        SerieFolios s = serieCfdi();
        s.Numero = n;
        s.Serie = QStringLiteral("Z");      // never changes
        s.Esquema = QStringLiteral("NOTA"); // never changes
        // The stored quantity must follow the new range: folios 1 to 50 give 50 instead of the
        // first 100.
        s.FolioFinal = 50;
        s.Leyenda1 = QStringLiteral("Gracias");
        s.Status = QStringLiteral("ALTA");
        // Nothing new picked, no password typed: the stored ones stay.
        VinculosSerie v;
        // The certificate choice is present but all its fields are empty, which is not the same as
        // leaving it out: the save completes it from the stored row.
        v.certificado = CertificadoElegido{};
        QVERIFY(GuardarCambiosSerie(bd(), TipoFolios::Facturas, s, v));
        QCOMPARE(leer(QStringLiteral("select serie from [folios facturas]")), QStringLiteral("A"));
        QCOMPARE(leer(QStringLiteral("select esquema from [folios facturas]")), QStringLiteral("CFDI"));
        QCOMPARE(leer(QStringLiteral("select cantidad from [folios facturas]")).toDouble(), 50.0);
        QCOMPARE(leer(QStringLiteral("select leyenda1 from [folios facturas]")), QStringLiteral("Gracias"));
        QCOMPARE(leer(QStringLiteral("select noaprobacion from [folios facturas]")), QStringLiteral("OTRO"));
        QCOMPARE(leer(QStringLiteral("select predeterminar from [folios facturas]")), QStringLiteral("+"));
        QCOMPARE(LeerCertificados(bd(), 0, n)->contrasena, ContrasenaSat());
        // A series another workstation removed: nothing written.
        s.Numero = 99;
        // A missing series is reported by the false result, not by an exception, and the one
        // certificate row stays alone: none is added for number 99.
        QVERIFY(!GuardarCambiosSerie(bd(), TipoFolios::Facturas, s, v));
        QCOMPARE(contar(QStringLiteral("select count(*) from certificados")), 1);
    }

    // A workstation whose installation key is not the one that protected the
    // stored password: typing the password again saves the series without
    // reading the stored one, which then opens under this installation.
    void contrasenaDeOtraInstalacion()
    {
        const qint32 n = GuardarSerieNueva(bd(), TipoFolios::Facturas, serieCfdi(), certificadoSat(ContrasenaSat()));
        // Protects the right password again under another key of the proper length. The update has
        // no condition because the table holds a single row.
        bd().ejecutar(QStringLiteral("update certificados set password = ?"),
                      {ProtegerSecreto(ContrasenaSat(), QByteArray(kBytesClave, 'z'))});
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, LeerCertificados(bd(), 0, n));
        const CertificadoElegido tecleada{{}, {}, ContrasenaSat()};
        // The certificate and the key come from the stored row and the password from what was
        // typed. This must not try to open the stored password, as the read just above shows that
        // it throws.
        const CertificadoSerie m = CompletarCertificado(bd(), TipoFolios::Facturas, n, tecleada);
        QCOMPARE(m.certificado, CertificadoSat());
        QCOMPARE(m.llave, LlaveSat());
        QVERIFY(!ReglaLlave(m));
        SerieFolios s = serieCfdi();
        s.Numero = n;
        VinculosSerie v;
        v.certificado = tecleada;
        // The save protects the typed password under this installation's key, so the last read
        // succeeds where the first one threw.
        QVERIFY(GuardarCambiosSerie(bd(), TipoFolios::Facturas, s, v));
        QCOMPARE(LeerCertificados(bd(), 0, n)->contrasena, ContrasenaSat());
    }

    void nuevaLlaveSinContrasena()
    {
        const qint32 n = GuardarSerieNueva(bd(), TipoFolios::Facturas, serieCfdi(), certificadoSat(ContrasenaSat()));
        // A new key never opens with the stored password of the old one.
        const CertificadoSerie m = CompletarCertificado(bd(), TipoFolios::Facturas, n,
                                                        CertificadoElegido{{}, LlaveSat(), {}});
        // The key picked is the very one already stored, so the old password would have opened it.
        // It is withheld even so: picking a key always calls for typing its password.
        QVERIFY(m.contrasena.isEmpty());
        // An empty password gets the same message as a wrong one.
        QCOMPARE(ReglaLlave(m)->mensaje, kMensajeContrasenaLlave.toString());
    }

    void predeterminar()
    {
        serie("folios facturas", 1, "A", "CFD");
        serie("folios facturas", 2, "B", "CFD", "BAJA");
        serie("folios facturas", 3, "C", "CFD");
        // Number 3 exists in both tables, and the note carries a mark of its own. Moving the mark
        // among the invoices must not touch it.
        serie("folios notas", 3, "N", "NOTA");
        bd().ejecutar(QStringLiteral("update [folios notas] set predeterminar = '+'"));
        bd().ejecutar(QStringLiteral("update [folios facturas] set predeterminar = '+' where numero = 1"));
        // Called twice on purpose: repeating it must leave the mark in place, not take it off. The
        // series is out of use and can be the default all the same.
        PredeterminarSerie(bd(), TipoFolios::Facturas, 2);
        PredeterminarSerie(bd(), TipoFolios::Facturas, 2);
        // The mark has moved from series 1 to series 2, with only one holder in the table.
        QCOMPARE(contar(QStringLiteral("select count(*) from [folios facturas] where predeterminar = '+'")), 1);
        QCOMPARE(leer(QStringLiteral("select numero from [folios facturas] where predeterminar = '+'")).toInt(), 2);
        QCOMPARE(leer(QStringLiteral("select predeterminar from [folios notas] where numero = 3")),
                 QStringLiteral("+"));
    }

    void restaurarArchivos_data()
    {
        QTest::addColumn<QString>("previos");
        // The column lists which files are in the folder beforehand, by extension;
        // restaurarArchivos writes each one with old content.
        QTest::newRow("sin-archivos") << "";
        QTest::newRow("falta-la-llave") << "cer";
        // Files of those names that hold something else are replaced: the
        // stored row is what the series seals with.
        QTest::newRow("ambos-distintos") << "cer,key";
    }
    void restaurarArchivos()
    {
        QFETCH(QString, previos);
        // A umask acts when a file is created, so this comes before the old files are written and
        // before the restore.
        UmaskHabitual();
        const qint32 n = GuardarSerieNueva(bd(), TipoFolios::Notas, serieCfdi(), certificadoSat(ContrasenaSat()));
        QTemporaryDir cer;
        if (previos.contains(QLatin1String("cer")))
            EscribirArchivoPrueba(cer.filePath(QStringLiteral("AAA010101AAA.cer")), "viejo");
        if (previos.contains(QLatin1String("key")))
            EscribirArchivoPrueba(cer.filePath(QStringLiteral("AAA010101AAA.key")), "vieja");
        // The document kind is 1 because the series was saved among the credit notes; with 0 no
        // row would be found.
        const ArchivosRestaurados r = RestaurarArchivos(bd(), 1, n, cer.path(), QStringLiteral("AAA010101AAA.cer"),
                                                        QStringLiteral("AAA010101AAA.key"));
        QVERIFY(r.escritos);
        QVERIFY(r.mensaje.isEmpty());
        QVERIFY(r.hayContrasena);
        // Reading the files back also proves the replacement: where an old file was there, its
        // content must be gone.
        QCOMPARE(leerArchivo(r.rutaCertificado), CertificadoSat());
        QCOMPARE(leerArchivo(r.rutaLlave), LlaveSat());
        QCOMPARE(r.llave, LlaveSat());
        // The private key and its certificate: for their owner only, files
        // written before included.
        QVERIFY(SoloDelDueno(r.rutaLlave));
        QVERIFY(SoloDelDueno(r.rutaCertificado));
    }

    void restaurarSinLlave()
    {
        // Written by SQL so that the key and password columns stay without a value.
        bd().ejecutar(QStringLiteral("insert into certificados (numero, documento, certificado) values (1, 0, ?)"),
                      {CertificadoSat()});
        QTemporaryDir cer;
        ArchivosRestaurados r = RestaurarArchivos(bd(), 0, 1, cer.path(), QStringLiteral("a.cer"),
                                                  QStringLiteral("a.key"));
        QCOMPARE(r.mensaje, kMensajeFaltaLlave.toString());
        QVERIFY(!r.escritos);
        // A half restore is not allowed: with the key missing, the certificate is not written
        // either, although it is in the row.
        QVERIFY(QDir(cer.path()).isEmpty());
        // Another document kind, or no row: nothing at all.
        r = RestaurarArchivos(bd(), 1, 1, cer.path(), QStringLiteral("a.cer"), QStringLiteral("a.key"));
        QVERIFY(!r.escritos);
        QVERIFY(r.mensaje.isEmpty());
        // A stored name cannot lead out of the folder.
        GuardarCertificados(bd(), 1, 2, CertificadoSat(), LlaveSat(), ContrasenaSat());
        // The folder part of the name is not followed: the certificate is still written, and its
        // path must lie directly in the given folder.
        r = RestaurarArchivos(bd(), 1, 2, cer.path(), QStringLiteral("../fuera.cer"), QStringLiteral("b.key"));
        QVERIFY(r.escritos);
        QCOMPARE(QFileInfo(r.rutaCertificado).absolutePath(), QFileInfo(cer.path()).absoluteFilePath());
    }
};

// The moc output is included after this because the class, with its Q_OBJECT, is declared in a
// source file and not in a header.
VELTRANO_PRUEBA(TstSeriesFolios)
#include "tst_seriesfolios.moc"
