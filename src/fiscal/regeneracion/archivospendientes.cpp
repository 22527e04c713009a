#include "fiscal/regeneracion/archivospendientes.h"

#include "common/documentos/letrasseries.h"
#include "common/sesion/errores.h"
#include "fiscal/emision/despachoemision.h"
#include "platform/ui/interfazusuario.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <set>

namespace {

// The keys of the latest sealed documents of `tabla` by date: a row without
// a seal was never issued by a save, so no file of it was ever placed.
QStringList recientes(const BaseDatos &bd, const QString &tabla, const QString &columnaClave)
{
    QStringList claves;
    Consulta q(bd, QStringLiteral("select %1 from %2 where sello <> '' order by fecha desc limit %3")
                       .arg(columnaClave, tabla)
                       .arg(kDocumentosRecientesXml));
    q.ejecutar();
    while (q.siguiente())
        claves << q.valor(0).toString();
    return claves;
}

} // namespace

bool EsArchivoAparte(const QString &nombre, QString *archivo)
{
    // The program's own mark: whatever its six signs, a temporary copy.
    static const QRegularExpression marcado(QStringLiteral("^(.+\\.[A-Za-z0-9]+)")
                                            + QRegularExpression::escape(QLatin1String(kMarcaTemporal))
                                            + QStringLiteral("[A-Za-z0-9]{6}$"));
    if (const QRegularExpressionMatch m = marcado.match(nombre); m.hasMatch()) {
        if (archivo)
            *archivo = m.captured(1);
        return true;
    }
    // Without it: a copy left by an older version or by the toolkit's whole
    // file writer (the PDFs). A word of one case ("backup", "COPIAS") is a
    // name someone gave; those six signs mix cases or hold a digit but for
    // one time in a hundred.
    static const QRegularExpression aparte(QStringLiteral("^(.+\\.[A-Za-z0-9]+)\\.([A-Za-z0-9]{6})$"));
    const QRegularExpressionMatch m = aparte.match(nombre);
    if (!m.hasMatch())
        return false;
    const QString sufijo = m.captured(2);
    const bool cifra = std::any_of(sufijo.cbegin(), sufijo.cend(), [](QChar c) { return c.isDigit(); });
    if (!cifra && (sufijo == sufijo.toLower() || sufijo == sufijo.toUpper()))
        return false;
    if (archivo)
        *archivo = m.captured(1);
    return true;
}

RevisionArchivosXml RevisarArchivosXml(const ContextoRegeneracion &ctx)
{
    RevisionArchivosXml r;
    if (ctx.carpetas.Xml.isEmpty())
        return r;
    const QDir carpeta(ctx.carpetas.Xml);
    QList<std::pair<QString, QString>> aparte; // each file written aside and its document's key (none for a PDF)
    std::set<QString> marcadas;                // keys of the documents whose file was written aside
    std::set<QString> revisadas;
    for (const QString &nombre : carpeta.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        QString archivo;
        if (!EsArchivoAparte(nombre, &archivo))
            continue;
        const QString sufijo = QStringLiteral(".xml");
        const QString extension = archivo.right(sufijo.size()).toLower();
        if (extension != sufijo && extension != QLatin1String(".pdf"))
            continue;
        const QString clave = extension == sufijo ? archivo.chopped(sufijo.size()) : QString();
        aparte << std::pair{nombre, clave};
        if (!clave.isEmpty())
            marcadas.insert(clave);
    }

    std::set<QString> facturas, notas;
    ConManejoDeErrores([&] {
        r.compartidas = SeriesConLetrasCompartidas(ctx.bd);
        for (const QString &c : recientes(ctx.bd, QStringLiteral("facturas"), QStringLiteral("factura")))
            facturas.insert(c);
        for (const QString &c : recientes(ctx.bd, QStringLiteral("[notas cliente]"), QStringLiteral("nota")))
            notas.insert(c);
    });
    // An older company whose invoice and credit-note series share letters
    // has one file for invoice 1-A and credit note 1-A: writing either would
    // take the other's place at every start. Those documents are left as
    // they are and the series are named, for the user to part them.
    if (!r.compartidas.isEmpty()) {
        std::set<QString> letras;
        for (const LetrasCompartidas &l : std::as_const(r.compartidas))
            letras.insert(l.letras);
        const auto compartida = [&](const QString &clave) {
            return letras.count(clave.section(QLatin1Char('-'), 1)) > 0;
        };
        std::erase_if(facturas, compartida);
        std::erase_if(notas, compartida);
        MsgBox(AvisoLetrasCompartidas(r.compartidas), Botones::Aceptar, Icono::Exclamacion);
    }

    // A file written aside is named after an invoice's or a credit note's
    // key: the invoice is looked for first.
    const auto revisar = [&](EstadoArchivoXml estado) {
        if (estado != EstadoArchivoXml::NoAplica)
            ++r.revisados;
        if (estado == EstadoArchivoXml::Reconstruido)
            ++r.reconstruidos;
        if (estado == EstadoArchivoXml::Fallido)
            r.fallido = true;
        return estado;
    };
    ConManejoDeErrores([&] {
        for (const QString &clave : marcadas) {
            if (r.fallido)
                break;
            if (revisar(AsegurarArchivoXmlFactura(ctx, clave)) == EstadoArchivoXml::NoAplica)
                revisar(AsegurarArchivoXmlNota(ctx, clave));
            if (!r.fallido)
                revisadas.insert(clave);
            facturas.erase(clave);
            notas.erase(clave);
        }
        for (const QString &clave : facturas)
            if (!r.fallido)
                revisar(AsegurarArchivoXmlFactura(ctx, clave));
        for (const QString &clave : notas)
            if (!r.fallido)
                revisar(AsegurarArchivoXmlNota(ctx, clave));
    });

    // Gone only once their document holds its file: a check cut short or
    // failed finds them again next time.
    for (const auto &[nombre, clave] : std::as_const(aparte))
        if ((clave.isEmpty() || revisadas.count(clave)) && QFile::remove(carpeta.filePath(nombre)))
            ++r.temporales;
    return r;
}

void ColocarXmlGuardado(const ContextoRegeneracion &ctx, const ResultadoEmision &emision)
{
    if (!ConManejoDeErrores([&] { ColocarXml(emision); }))
        RevisarArchivosXml(ctx);
}
