/*
 * Builds what an electronic document needs before it can be issued: folders on disk, issuer data,
 * database rows for series, certificates and customers, and a request held in memory.
 * EscenarioFiscal ties these together: its constructor sets folders and issuer, its insert methods
 * write rows to the database it was given, and contexto() hands the current state to the issuing
 * code. The static factura() and nota() give a request that names its series and customer by
 * number, so those rows have to be inserted before it is issued. Schema folders are shared between
 * scenarios until esquemasPropios() gives one its own.
 */
#pragma once

// The fixture of the issue tests: a request the test fills, the company's
// folders with the tax authority's schema tree laid out as the installation
// lays it out, and the rows an issue reads.

#include "certificadosprueba.h"
#include "filaprueba.h"
#include "instalacionprueba.h"

#include "common/sesion/empresa.h"
#include "common/sesion/sesion.h"
#include "fiscal/emision/resultadoemision.h"
#include "fiscal/emision/solicitudemision.h"
#include "platform/certificados/certificados.h"
#include "platform/secretos/secretos.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// An in-memory request: whatever the issue writes back lands in `v`, where a test can read it
// afterwards and where the next valores() picks it up.
class SolicitudFalsa : public SolicitudEmision
{
public:
    ValoresSolicitud v;
    // Answers by value, so a caller that took the values before a write keeps the old ones and
    // must ask again.
    ValoresSolicitud valores() const override { return v; }
    // Changes the folio alone; `clave` is not rebuilt from it, so a test that needs both in step
    // sets both, as EscenarioTimbrado::documento() does.
    void escribirFolio(const QString &folio) override { v.folio = folio; }
    void escribirTipoCambio(const QString &t) override { v.tipoCambio = t; }
    void escribirCliente(const QString &numero, const QString &nombre) override
    {
        v.cliente = numero;
        v.nombreCliente = nombre;
    }
    void escribirAgente(const QString &a) override { v.agente = a; }
    void escribirPlazo(const QString &p) override { v.plazo = p; }
};

// An invoice line as the invoice grid holds it (columns 0 to 12): amount,
// discount percent and amount, subtotal, VAT rate and amount, total.
inline QStringList LineaFactura(const QString &codigo, const QString &descripcion, const QString &unidad,
                                double cantidad, double precio, double tasa = 16, double descuento = 0)
{
    const double importe = cantidad * precio;
    // `descuento` is an amount of money, not a percent, and comes off before VAT: 10 x 2.5 with a
    // discount of 5 gives importe 25, subtotal 20, VAT 3.2 and total 23.2.
    const double subtotal = importe - descuento;
    const double iva = subtotal * tasa / 100;
    // The position in this list is the grid column, so the order must hold. QString::number()
    // writes a double with six significant digits: 1234.567 becomes "1234.57".
    return {QStringLiteral("1"),
            codigo,
            descripcion,
            unidad,
            QString::number(cantidad),
            QString::number(precio),
            QString::number(importe),
            QStringLiteral("0"),
            QString::number(descuento),
            QString::number(subtotal),
            QString::number(tasa),
            QString::number(iva),
            QString::number(subtotal + iva)};
}

// A credit-note line (columns 0 to 15): the invoice it refers to in column 1.
inline QStringList LineaNota(const QString &factura, const QString &codigo, const QString &descripcion,
                             const QString &unidad, double cantidad, double precio, double tasa = 16)
{
    const double importe = cantidad * precio;
    const double iva = importe * tasa / 100;
    // Two columns more than an invoice line sit before the code, so codigo is column 3 here and
    // column 1 there. There is no discount, hence importe stands as the subtotal too.
    return {QStringLiteral("1"),
            factura,
            QStringLiteral("1"),
            codigo,
            descripcion,
            unidad,
            QString::number(cantidad),
            QString::number(precio),
            QString::number(importe),
            QStringLiteral("0"),
            QStringLiteral("0"),
            QString::number(importe),
            QString::number(tasa),
            QString::number(iva),
            QString::number(importe + iva),
            QStringLiteral("1")};
}

// Copies the files and folders below `origen` to the same relative places below `destino`. A file
// already there stays as it was, because QFile::copy() does not overwrite.
inline void CopiarArbol(const QString &origen, const QString &destino)
{
    QDir().mkpath(destino);
    QDirIterator it(origen, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        // The path relative to `origen` is what carries the nesting over: origen/a/b.xsd goes to
        // destino/a/b.xsd.
        const QString relativa = QDir(origen).relativeFilePath(ruta);
        // QFile::copy() creates no folders, so each subfolder is made when the iterator reaches
        // it, ahead of the files inside.
        if (it.fileInfo().isDir())
            QDir().mkpath(destino + QLatin1Char('/') + relativa);
        else
            QFile::copy(ruta, destino + QLatin1Char('/') + relativa);
    }
}

// A schema folder as the installation leaves it: the tax authority's tree,
// the entry stylesheet of the list's first name, cfdv22.xsd, and stand-ins
// for the names the tree lacks.
inline void PrepararCarpetaEsquemas(const QString &carpeta, bool cfdi, const QStringList &nombres)
{
    // The tree goes first: the entry stylesheet below includes a file from it, and cfdv22.xsd is
    // copied out of it.
    CopiarArbol(QStringLiteral(VELTRANO_DIR_SAT "/www.sat.gob.mx"), carpeta + QStringLiteral("/www.sat.gob.mx"));
    const QString hoja = cfdi ? QStringLiteral("cfd/3/cadenaoriginal_3_2/cadenaoriginal_3_2.xslt")
                              : QStringLiteral("cfd/2/cadenaoriginal_2_0/cadenaoriginal_2_2.xslt");
    // The first name of the list must be the stylesheet, and the list must not be empty. The href
    // is relative, so it resolves inside this folder's own copy of the tree.
    EscribirArchivoPrueba(carpeta + QLatin1Char('/') + nombres.first(),
                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
                          "<xsl:include href=\"www.sat.gob.mx/sitio_internet/"
                              + hoja.toUtf8() + "\"/>\n</xsl:stylesheet>\n");
    QFile::copy(carpeta + QStringLiteral("/www.sat.gob.mx/sitio_internet/cfd/2/cfdv22.xsd"),
                carpeta + QStringLiteral("/cfdv22.xsd"));
    // Runs last so that the existence test spares the stylesheet and cfdv22.xsd written above; a
    // name still absent gets an empty schema, which parses but declares nothing.
    for (const QString &n : nombres)
        if (!QFileInfo::exists(carpeta + QLatin1Char('/') + n))
            EscribirArchivoPrueba(carpeta + QLatin1Char('/') + n,
                                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- sustituto -->\n"
                                  "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"/>\n");
}

// The stylesheet has to stay first, since PrepararCarpetaEsquemas() writes the entry stylesheet
// under the first name.
inline QStringList NombresCFD()
{
    return {"cadenaoriginal_2_2.xslt",
            "cfdv22.xsd",
            "detallista.xsd",
            "divisas.xsd",
            "donat11.xsd",
            "ecb.xsd",
            "ecc.xsd",
            "implocal.xsd",
            "psgecfd.xsd",
            "terceros11.xsd"};
}
// Differs from the CFD list in the stylesheet, which again comes first, and in donat.xsd and
// terceros.xsd, which carry no "11" here.
inline QStringList NombresCFDi()
{
    return {"cadenaoriginal_3_2.xslt",
            "cfdv22.xsd",
            "detallista.xsd",
            "divisas.xsd",
            "donat.xsd",
            "ecb.xsd",
            "ecc.xsd",
            "implocal.xsd",
            "psgecfd.xsd",
            "terceros.xsd"};
}

// The schema folders as the installation leaves them, made once per test
// program: the scenarios only read them, and copying the tax authority's tree
// for every case took longer than the cases.
inline QString CarpetaEsquemasComun(bool cfdi)
{
    // Being static, the folder lasts until the program ends and is then removed.
    // PrepararDemoFacturacion() links to its subfolders, so a write through those links would
    // reach the other tests as well.
    static QTemporaryDir carpeta;
    // The initialiser runs on the first call and fills both folders whichever one was asked for;
    // later calls just build the path.
    static const bool preparada = [] {
        PrepararCarpetaEsquemas(carpeta.path() + QStringLiteral("/EsquemasCFD"), false, NombresCFD());
        PrepararCarpetaEsquemas(carpeta.path() + QStringLiteral("/EsquemasCFDi"), true, NombresCFDi());
        return true;
    }();
    Q_UNUSED(preparada);
    return carpeta.path() + (cfdi ? QStringLiteral("/EsquemasCFDi") : QStringLiteral("/EsquemasCFD"));
}

// The scenario's company folders under `raiz` and its issuer.
inline Carpetas CarpetasEscenario(const QString &raiz)
{
    Carpetas c;
    // These two lie outside `raiz`, in the shared folder, so they must be treated as read-only.
    c.EsquemasCFD = CarpetaEsquemasComun(false);
    c.EsquemasCFDi = CarpetaEsquemasComun(true);
    c.Cer = raiz + QStringLiteral("/empresa/cer");
    c.Xml = raiz + QStringLiteral("/empresa/xml");
    c.ArchivosCFD = NombresCFD();
    c.ArchivosCFDi = NombresCFDi();
    return c;
}

inline Empresa EmpresaEscenario()
{
    Empresa e;
    // The generated seal certificates of the stamping tests carry this same RFC; change it in both
    // places or the certificate no longer belongs to the issuer.
    e.Rfc = QStringLiteral("AAA010101AAA");
    e.Nombre = QStringLiteral("ACCEM SERVICIOS EMPRESARIALES SC");
    e.Calle = QStringLiteral("AV. JUÁREZ");
    e.NoExterior = QStringLiteral("1234");
    e.Colonia = QStringLiteral("CENTRO");
    e.Municipio = QStringLiteral("GUADALAJARA");
    e.Estado = QStringLiteral("JALISCO");
    e.Pais = QStringLiteral("MÉXICO");
    e.CodigoPostal = QStringLiteral("44100");
    return e;
}

// Keeps a reference to the database, which must therefore outlive the scenario, and owns a
// temporary folder that is deleted with it. `c` and `e` are public so that a test can alter
// folders or issuer before it calls contexto().
class EscenarioFiscal
{
public:
    explicit EscenarioFiscal(const BaseDatos &bd)
        : m_bd(bd)
    {
        UsarInstalacionDePrueba(m_dir);
        c = CarpetasEscenario(m_dir.path());
        // CarpetasEscenario() only composes paths; the certificate and XML folders come into being
        // here.
        QDir().mkpath(c.Cer);
        QDir().mkpath(c.Xml);
        e = EmpresaEscenario();
    }

    const BaseDatos &bd() const { return m_bd; }

    // Schema folders of the scenario's own, for a case that changes them.
    void esquemasPropios()
    {
        // The paths are changed before the folders are filled, and contexto() reads `c` when
        // called, so a context taken earlier still names the shared folders.
        c.EsquemasCFD = m_dir.path() + QStringLiteral("/Inicio/EsquemasCFD");
        c.EsquemasCFDi = m_dir.path() + QStringLiteral("/Inicio/EsquemasCFDi");
        PrepararCarpetaEsquemas(c.EsquemasCFD, false, c.ArchivosCFD);
        PrepararCarpetaEsquemas(c.EsquemasCFDi, true, c.ArchivosCFDi);
    }
    QString carpeta() const { return m_dir.path(); }

    // A series with its certificate row; the password stored protected.
    void serie(bool nota, int numero, const QString &letras, const QString &esquema, const QByteArray &cer,
               const QByteArray &key, const QString &contrasena, int inicial = 1, int final = 1000,
               const QString &regimen = QStringLiteral("REGIMEN GENERAL DE LEY PERSONAS MORALES"))
    {
        // Invoices and credit notes keep their series in separate tables, so both may have a
        // number 1. The file names tell them apart: series 1 gives serie1-0.cer for invoices and
        // serie1-1.cer for notes.
        InsertarFilaValida(m_bd, nota ? QStringLiteral("folios notas") : QStringLiteral("folios facturas"),
                           {{"numero", numero},
                            {"serie", letras},
                            {"esquema", esquema},
                            {"folioinicial", inicial},
                            {"foliofinal", final},
                            {"regimenfiscal", regimen},
                            {"archivocertificado", QStringLiteral("serie%1-%2.cer").arg(numero).arg(int(nota))},
                            {"archivollave", QStringLiteral("serie%1-%2.key").arg(numero).arg(int(nota))},
                            {"version", esquema.toUpper() == QLatin1String("CFDI") ? "3.2" : "2.2"},
                            {"algoritmosellodigital", "sha-1"},
                            {"noaprobacion", "12345"},
                            {"anoaprobacion", "2012"},
                            {"status", "ALTA"}});
        // Two null arrays leave the series without a certificate row; one null array still makes
        // the row, with that column null.
        if (!cer.isNull() || !key.isNull())
            certificados(nota ? 1 : 0, numero, cer, key, ProtegerSecreto(contrasena));
    }

    // Series 1 (CFDI) and 2 (CFD), letters "A", for invoices and credit notes,
    // on the tax authority's test certificate, and customer 1.
    void seriesSatYCliente()
    {
        // The loop value serves as the `nota` flag, giving four series and four certificate rows:
        // numbers 1 and 2 under documento 0, then the same under documento 1.
        for (int nota = 0; nota < 2; ++nota) {
            serie(nota, 1, QStringLiteral("A"), QStringLiteral("CFDI"), CertificadoSat(), LlaveSat(), ContrasenaSat());
            serie(nota, 2, QStringLiteral("A"), QStringLiteral("CFD"), CertificadoSat(), LlaveSat(), ContrasenaSat());
        }
        cliente(1);
    }

    // Stores `password` exactly as received; serie() protects it beforehand, and a direct caller
    // has to do so itself. `documento` is 0 for an invoice series and 1 for a credit-note series.
    void certificados(int documento, int numero, const QByteArray &cer, const QByteArray &key, const QString &password)
    {
        // A null array is bound as a null of byte-array type, which keeps it distinct from an
        // array that is merely empty.
        m_bd.ejecutar(QStringLiteral("insert into certificados (numero, documento, certificado, llave, password) "
                                     "values (?, ?, ?, ?, ?)"),
                      {numero, documento, cer.isNull() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(cer),
                       key.isNull() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(key), password});
    }

    void cliente(int numero, const QVariantMap &valores = {})
    {
        // The ampersand in the name has to be escaped once it is written to XML.
        QVariantMap v{{"numero", numero},
                      {"rfc", "XAXX010101000"},
                      {"nombre", "PUBLICO EN GENERAL & CIA"},
                      {"calle", "HIDALGO"},
                      {"noexterior", "10"},
                      {"colonia", "CENTRO"},
                      {"municipio", "ZAPOPAN"},
                      {"estado", "JALISCO"},
                      {"pais", "MEXICO"},
                      {"codigopostal", "45100"},
                      {"saldo", 0},
                      {"credito", 0}};
        // Given values replace the defaults of the same key and add the rest; keys are
        // case-sensitive, so they must be in lower case to replace one.
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            v.insert(it.key(), it.value());
        InsertarFilaValida(m_bd, QStringLiteral("clientes"), v);
    }

    // Assembled anew at each call, so changes made to `c` or `e` up to that moment are included.
    ContextoEmision contexto() const
    {
        ContextoEmision ctx;
        ctx.bd = m_bd;
        ctx.empresa = e;
        ctx.carpetas = c;
        return ctx;
    }

    // A valid invoice request: series 1, folio 5, customer 1, one line.
    static SolicitudFalsa factura(const QDateTime &fecha)
    {
        SolicitudFalsa s;
        ValoresSolicitud &v = s.v;
        v.documento = DocumentoEmision::Factura;
        v.serie = QStringLiteral("A");
        v.folio = QStringLiteral("5");
        // Folio, hyphen, series; a test that changes either part must update this too.
        v.clave = QStringLiteral("5-A");
        v.cliente = QStringLiteral("1");
        v.nombreCliente = QStringLiteral("PUBLICO");
        v.agente = QStringLiteral("0");
        v.plazo = QStringLiteral("0");
        v.tipoCambio = QStringLiteral("1.0000");
        v.metodoDePago = QStringLiteral("1");
        v.nombreMetodo = QStringLiteral("EFECTIVO");
        v.condiciones = QStringLiteral("CREDITO");
        v.lugarExpedicion = QStringLiteral("GUADALAJARA, JALISCO");
        v.fecha = fecha;
        v.formaDePago = QStringLiteral("PAGO EN UNA SOLA EXHIBICION");
        v.moneda = QStringLiteral("MXN");
        v.status = QStringLiteral("ALTA");
        // Number 1 is the CFDI series in seriesSatYCliente(); number 2 is the CFD one with the
        // same letter, so the letter alone does not decide.
        v.numeroSerie = 1;
        v.lineas = {
            LineaFactura(QStringLiteral("TOR-01"), QStringLiteral("TORNILLO 1/4"), QStringLiteral("PZA"), 10, 2.5)};
        // The totals are typed, not computed, and agree with the line: 10 x 2.5 is 25, plus 16%
        // VAT of 4 makes 29. Change them together with the line.
        v.subTotal = QStringLiteral("25");
        v.descuento = QStringLiteral("0");
        v.total = QStringLiteral("29");
        v.saldo = QStringLiteral("0");
        return s;
    }

    // Starts from factura() and so keeps its series, folio and customer; needs a credit-note
    // series number 1 in the database.
    static SolicitudFalsa nota(const QDateTime &fecha)
    {
        SolicitudFalsa s = factura(fecha);
        s.v.documento = DocumentoEmision::NotaCredito;
        s.v.condiciones = QStringLiteral("CONTADO");
        // The line refers to invoice "5-A", the key factura() uses. Its 2 x 2.5 gives importe 5,
        // VAT 0.8 and total 5.8.
        s.v.lineas = {LineaNota(QStringLiteral("5-A"), QStringLiteral("TOR-01"), QStringLiteral("DEVOLUCION"),
                                QStringLiteral("PZA"), 2, 2.5)};
        return s;
    }

    Carpetas c;
    Empresa e;

private:
    QTemporaryDir m_dir;
    const BaseDatos &m_bd;
};
