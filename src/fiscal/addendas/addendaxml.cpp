#include "fiscal/addendas/addendaxml.h"

#include "fiscal/addendas/addendacoppel.h"
#include "fiscal/timbrado/documentoguardado.h"
#include "platform/error.h"
#include "platform/ui/interfazusuario.h"
#include "platform/xml/documentoxml.h"

#include <QFile>
#include <QList>
#include <QXmlStreamReader>

namespace {

const QString EspacioCfdi = QStringLiteral("http://www.sat.gob.mx/cfd/3");

struct Tramo
{
    qsizetype inicio = 0, fin = 0;
    bool addenda = false;
};

// What the scan of a document tells: its root's namespace and prefix, and the
// places of the root's element children and of its end tag, in characters of
// `texto`.
struct Estructura
{
    QString espacio, prefijo;
    QList<Tramo> hijos;
    qsizetype cierre = -1;
};

Estructura explorar(const QString &texto)
{
    Estructura e;
    QXmlStreamReader lector(texto);
    int nivel = 0;
    while (!lector.atEnd()) {
        const qsizetype antes = lector.characterOffset();
        switch (lector.readNext()) {
        case QXmlStreamReader::StartElement:
            ++nivel;
            if (nivel == 1) {
                e.espacio = lector.namespaceUri().toString();
                e.prefijo = lector.prefix().toString();
            } else if (nivel == 2) {
                // The reader may have taken the tag's "<" with the text before it.
                Tramo t;
                t.inicio = texto.lastIndexOf(QLatin1Char('<'), antes);
                t.addenda = lector.name().toString().toLower().contains(QLatin1String("addenda"));
                e.hijos.append(t);
            }
            break;
        case QXmlStreamReader::EndElement:
            if (nivel == 2)
                e.hijos.last().fin = lector.characterOffset();
            if (nivel == 1)
                e.cierre = texto.lastIndexOf(QStringLiteral("</"), lector.characterOffset() - 1);
            --nivel;
            break;
        default:
            break;
        }
    }
    if (lector.hasError() || e.cierre < 0)
        throw ErrorVeltrano(QStringLiteral("El archivo XML no es un documento válido: ") + lector.errorString());
    return e;
}

QString textoDe(const QByteArray &xml)
{
    const QString texto = QString::fromUtf8(xml);
    // A file that is not UTF-8 could not be written back byte for byte.
    if (texto.toUtf8() != xml)
        throw ErrorVeltrano(QStringLiteral("El archivo XML no está en UTF-8"));
    return texto;
}

} // namespace

QByteArray QuitarAddendasXml(const QByteArray &xml)
{
    QString texto = textoDe(xml);
    const Estructura e = explorar(texto);
    bool quitada = false;
    for (qsizetype i = e.hijos.size() - 1; i >= 0 && e.hijos.at(i).addenda; --i) {
        qsizetype fin = e.hijos.at(i).fin;
        while (fin < texto.size() && texto.at(fin).isSpace())
            ++fin;
        texto.remove(e.hijos.at(i).inicio, fin - e.hijos.at(i).inicio);
        quitada = true;
    }
    return quitada ? texto.toUtf8() : xml;
}

QByteArray DocumentoConAddendaCoppel(const BaseDatos &bd, const Carpetas &carpetas, const QString &clave,
                                     const QByteArray &xml)
{
    const QByteArray sinAddenda = QuitarAddendasXml(xml);
    const QString texto = QString::fromUtf8(sinAddenda);
    const Estructura e = explorar(texto);

    // The rows are those of the file's own folio, with the series of the key.
    QString folio;
    {
        const DocumentoXml leido = DocumentoXml::leer(sinAddenda);
        folio = leido.raiz().atributo(QStringLiteral("folio"));
    }
    const qsizetype guion = clave.indexOf(QLatin1Char('-'));
    const QString claveArchivo = folio + (guion >= 0 ? clave.mid(guion) : QString());
    QString rechazo;
    if (!ExisteAddendaCoppel(bd, claveArchivo, &rechazo))
        throw ErrorVeltrano(rechazo);

    // A CFD 2.2 file has its own namespace and stylesheet; the CFDI ones would
    // leave it outside its schema and without a cadena.
    const bool cfdi = e.espacio == EspacioCfdi;
    const QStringList &archivos = cfdi ? carpetas.ArchivosCFDi : carpetas.ArchivosCFD;
    const QString hoja = (cfdi ? carpetas.EsquemasCFDi : carpetas.EsquemasCFD) + QLatin1Char('/')
                         + archivos.value(0, cfdi ? QStringLiteral("cadenaoriginal_3_2.xslt")
                                                  : QStringLiteral("cadenaoriginal_2_2.xslt"));
    const QString cadena = CadenaOriginalCfdi(sinAddenda, hoja);

    // The addenda is built in a document of its own, its root standing for
    // the invoice's root, and its text spliced before the root's end tag.
    DocumentoXml borrador;
    NodoXml raiz = borrador.crearRaiz(QStringLiteral("Comprobante"), e.prefijo, e.espacio);
    AgregarAddendaCoppel(bd, clave, cadena, raiz, e.espacio);
    {
        // The stand-in root's content: the container without the namespace
        // declaration that the invoice's root makes.
        const QString conRaiz = QString::fromUtf8(borrador.escribir());
        const qsizetype a = conRaiz.indexOf(QLatin1Char('<'), conRaiz.indexOf(QLatin1String("?>")) + 2);
        const qsizetype dentro = conRaiz.indexOf(QLatin1Char('>'), a) + 1;
        const qsizetype fuera = conRaiz.lastIndexOf(QLatin1String("</"));
        const QString addenda = conRaiz.mid(dentro, fuera - dentro).trimmed();
        const QString resultado = texto.left(e.cierre) + addenda + QStringLiteral("\r\n") + texto.mid(e.cierre);
        const QByteArray bytes = resultado.toUtf8();
        // The result must read back with the addenda as the root's last child.
        const DocumentoXml comprobado = DocumentoXml::leer(bytes);
        const QList<NodoXml> hijos = comprobado.raiz().hijos();
        if (hijos.isEmpty() || hijos.last().nombreLocal() != QLatin1String("Addenda"))
            throw ErrorVeltrano(QStringLiteral("No se pudo agregar la addenda al archivo XML"));
        return bytes;
    }
}

bool InsertarAddendaXml(const BaseDatos &bd, const Carpetas &carpetas, const QString &clave, const QString &ruta)
{
    QByteArray original;
    try {
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly))
            throw ErrorVeltrano(QStringLiteral("No se puede leer el archivo ") + ruta);
        original = f.readAll();
        f.close();
        EscribirArchivoEntero(ruta, DocumentoConAddendaCoppel(bd, carpetas, clave, original));
        return true;
    } catch (const ErrorVeltrano &error) {
        // As after a removal that came first: the file keeps no stale addenda.
        try {
            if (!original.isEmpty()) {
                const QByteArray sinAddenda = QuitarAddendasXml(original);
                if (sinAddenda != original)
                    EscribirArchivoEntero(ruta, sinAddenda);
            }
        } catch (const ErrorVeltrano &) {
        }
        MsgBox(error.descripcion(), Botones::Aceptar, Icono::Critico);
        return false;
    }
}

void ActualizarAddendaXml(const BaseDatos &bd, const Carpetas &carpetas, const QString &clave)
{
    const QString ruta = carpetas.Xml + QLatin1Char('/') + clave + QStringLiteral(".xml");
    if (!QFile::exists(ruta)) {
        MsgBox(QStringLiteral("No se encontró la factura en formato XML"), Botones::Aceptar, Icono::Critico);
        return;
    }
    if (InsertarAddendaXml(bd, carpetas, clave, ruta))
        MsgBox(QStringLiteral("Addenda cargada exitosamente"), Botones::Aceptar, Icono::Exclamacion);
}
