/*
 * Fills a demo company's database with what its invoices and credit notes need. One entry point
 * adds CFDI and CFD series with a freshly made certificate; the other adds print texts and a logo.
 * Both write inside a UnidadDeTrabajo that is confirmed as the last step, and both test what the
 * tables hold before writing, so a second run finds the rows of the first and leaves them. One
 * certificate is shared by all the series added in a run.
 */
#include "fiscal/demo/seriesdemo.h"

#include "platform/certificados/certificados.h"
#include "platform/secretos/secretos.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace {

// Adds a series of `tabla` with the scheme when the table has none of it;
// answers its number, or 0 when one was there.
qint32 agregarSerie(const BaseDatos &bd, const QString &tabla, const QString &letras, const QString &esquema)
{
    // Only the column is raised to capitals, so `esquema` must come in capitals itself. The
    // brackets are added here because the table names hold a blank; the caller passes the name
    // without them.
    if (bd.escalar(QStringLiteral("select count(*) from [") + tabla + QStringLiteral("] where upper(esquema) = ?"),
                   {esquema})
            .toInt()
        > 0)
        return 0;
    // Both schemes share the table's numbering: with 7 as the highest number the new series is 8.
    // An empty table gives 1, which keeps 0 free to mean that nothing was added.
    const qint32 numero =
        bd.escalar(QStringLiteral("select coalesce(max(numero), 0) + 1 from [") + tabla + QLatin1Char(']')).toInt();
    Registro r(bd, tabla);
    InicializarRegistro(r);
    r.fijar(QStringLiteral("numero"), numero);
    r.fijar(QStringLiteral("serie"), letras);
    r.fijar(QStringLiteral("esquema"), esquema);
    r.fijar(QStringLiteral("folioinicial"), 1);
    r.fijar(QStringLiteral("foliofinal"), 999999);
    r.fijar(QStringLiteral("regimenfiscal"), QStringLiteral("REGIMEN GENERAL DE LEY PERSONAS MORALES"));
    // Approval number and year belong to the CFD scheme; the CFDI document has no attribute for
    // them, so its series keeps them empty.
    r.fijar(QStringLiteral("noaprobacion"), esquema == QLatin1String("CFD") ? QStringLiteral("12345") : QString());
    r.fijar(QStringLiteral("anoaprobacion"), esquema == QLatin1String("CFD") ? QStringLiteral("2012") : QString());
    r.fijar(QStringLiteral("archivocertificado"), QStringLiteral("AAA010101AAA-demo.cer"));
    r.fijar(QStringLiteral("archivollave"), QStringLiteral("AAA010101AAA-demo.key"));
    r.fijar(QStringLiteral("algoritmosellodigital"), QStringLiteral("sha-1"));
    r.fijar(QStringLiteral("version"), esquema == QLatin1String("CFD") ? QStringLiteral("2.2") : QStringLiteral("3.2"));
    r.fijar(QStringLiteral("status"), QStringLiteral("ALTA"));
    // The stamped scheme opens a new document, unless a series was chosen
    // already.
    if (esquema == QLatin1String("CFDI")
        && bd.escalar(QStringLiteral("select count(*) from [") + tabla + QStringLiteral("] where predeterminar = '+'"))
                   .toInt()
               == 0)
        r.fijar(QStringLiteral("predeterminar"), QStringLiteral("+"));
    r.insertar();
    return numero;
}

// The demo company's logo: a set square on an orange field, as a PNG.
QByteArray logotipoDemo()
{
    QImage imagen(360, 160, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the fill has to come before any drawing. It also
    // whitens the margin outside the rounded field.
    imagen.fill(Qt::white);
    {
        // The block ends the painter's life before the image is saved below, so the painting is
        // finished by then.
        QPainter p(&imagen);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xE0, 0x6A, 0x10));
        p.drawRoundedRect(QRectF(8, 8, 344, 144), 18, 18);
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF{QPointF(40, 132), QPointF(40, 28), QPointF(170, 132)});
        p.setBrush(QColor(0xE0, 0x6A, 0x10));
        // Painted over the white triangle in the field's own colour, this smaller one makes the
        // opening of the set square; drawn first it would be covered.
        p.drawPolygon(QPolygonF{QPointF(62, 112), QPointF(62, 76), QPointF(106, 112)});
        p.setBrush(QColor(0x33, 0x33, 0x33));
        p.drawRect(QRectF(196, 40, 130, 18));
        p.drawRect(QRectF(196, 72, 130, 18));
        p.drawRect(QRectF(196, 104, 90, 18));
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    imagen.save(&buffer, "PNG");
    return png;
}

} // namespace

void AgregarImpresionDemo(const BaseDatos &bd)
{
    UnidadDeTrabajo t(bd);
    // These names carry their own brackets, unlike those given to agregarSerie, because they go
    // into the statement as they stand.
    for (const char *tabla : {"[folios facturas]", "[folios notas]"}) {
        // A row is changed only when both its first legend and its address are empty or null; a
        // series with just one of them keeps all its settings. The four values are bound in the
        // order of the question marks.
        bd.ejecutar(QStringLiteral("update %1 set domicilio = ?, leyenda1 = ?, leyenda2 = ?, leyenda3 = ?, "
                                   "imprimirlogotipo = 'S', ubicarlogotipo = 0, alinearempresa = 1, "
                                   "alinearlogotipo = 8 where coalesce(leyenda1, '') = '' and "
                                   "coalesce(domicilio, '') = ''")
                        .arg(QLatin1String(tabla)),
                    {QStringLiteral("AV. JUÁREZ 1234, COL. CENTRO, C.P. 44100\r\nGUADALAJARA, JALISCO\r\n"
                                    "TELS. 33 3614 2500, 33 3614 2501"),
                     QStringLiteral("FERRETERÍA LA ESCUADRA"),
                     QStringLiteral("ESTE DOCUMENTO ES UNA REPRESENTACIÓN IMPRESA DE UN COMPROBANTE FISCAL"),
                     QStringLiteral("GRACIAS POR SU PREFERENCIA")});
    }
    // An answer that is not null means that company 1 exists and has no logo, so the image is
    // drawn only when it will be stored.
    if (!bd.escalar(QStringLiteral("select numero from empresa where numero = 1 and logotipo is null")).isNull())
        bd.ejecutar(QStringLiteral("update empresa set logotipo = ? where numero = 1"), {logotipoDemo()});
    t.confirmar();
}

void AgregarSeriesElectronicasDemo(const BaseDatos &bd)
{
    // A day back and in UTC, so that the certificate is already in force for documents dated in a
    // local time behind UTC.
    const QDateTime desde = QDateTime::currentDateTimeUtc().addDays(-1);
    const QString contrasena = kContrasenaLlaveDemo.toString();
    // Made before the unit of work opens, so the transaction does not last through the key
    // generation.
    const CertificadoGenerado g = GenerarCertificadoSello(
        QStringLiteral("AAA010101AAA"), QStringLiteral("ACCEM SERVICIOS EMPRESARIALES SC"),
        QStringLiteral("30001000000400000001"), desde, desde.addYears(4), contrasena);
    const QString protegida = ProtegerSecreto(contrasena);
    UnidadDeTrabajo t(bd);
    // Each table numbers its own series, so an invoice series and a credit-note series can both be
    // 1; `documento` (0 for invoices, 1 for credit notes) tells their certificate rows apart.
    const struct
    {
        const char *tabla;
        int documento;
        const char *letras;
        const char *esquema;
    } series[] = {{"folios facturas", 0, "FE", "CFDI"},
                  {"folios facturas", 0, "FD", "CFD"},
                  {"folios notas", 1, "NE", "CFDI"},
                  {"folios notas", 1, "ND", "CFD"}};
    for (const auto &s : series) {
        const qint32 numero = agregarSerie(bd, QLatin1String(s.tabla), QLatin1String(s.letras),
                                           QLatin1String(s.esquema));
        // The scheme already had a series in this table, so no certificate row is added for it
        // either.
        if (numero == 0)
            continue;
        bd.ejecutar(QStringLiteral("insert into certificados (numero, documento, certificado, llave, password) "
                                   "values (?, ?, ?, ?, ?)"),
                    {numero, s.documento, g.certificado, g.llave, protegida});
    }
    t.confirmar();
}
