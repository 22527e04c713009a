#include "fiscal/regeneracion/crearxml.h"

#include "common/sesion/errores.h"
#include "fiscal/documento/comprobantexml.h"
#include "fiscal/timbrado/avisostimbrado.h"
#include "fiscal/timbrado/documentoguardado.h"
#include "fiscal/timbrado/timbrefiscaldigital.h"
#include "platform/error.h"
#include "platform/xml/documentoxml.h"

#include <QFile>
#include <QXmlStreamReader>

namespace {

// The source text of the Addenda element that is a child of the root of the
// file at `ruta`, exactly as written there; empty when there is no file, it
// does not parse, or its root has no such child.
QString addendaDelArchivo(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString texto = QString::fromUtf8(f.readAll());
    QXmlStreamReader lector(texto);
    int nivel = 0;
    qsizetype inicio = -1, fin = -1;
    while (!lector.atEnd()) {
        const qsizetype antes = lector.characterOffset();
        switch (lector.readNext()) {
        case QXmlStreamReader::StartElement:
            ++nivel;
            // The reader may have taken the tag's "<" with the text before it.
            if (nivel == 2 && inicio < 0 && lector.name() == QLatin1String("Addenda"))
                inicio = texto.lastIndexOf(QLatin1Char('<'), antes);
            break;
        case QXmlStreamReader::EndElement:
            if (nivel == 2 && inicio >= 0 && fin < 0)
                fin = lector.characterOffset();
            --nivel;
            break;
        default:
            break;
        }
    }
    if (lector.hasError() || inicio < 0 || fin < inicio)
        return {};
    return texto.mid(inicio, fin - inicio);
}

// The document with `addenda` as the root's last child, on a line of its
// own before the root's closing tag. The result must parse with the addenda
// in that place; otherwise the previous file is kept rather than lose it.
QByteArray conAddenda(const QByteArray &xml, const QString &addenda)
{
    const qsizetype cierre = xml.lastIndexOf("</");
    if (cierre < 0)
        throw ErrorVeltrano(QStringLiteral("El documento XML no tiene cierre"));
    const QByteArray resultado = xml.left(cierre) + addenda.toUtf8() + "\r\n" + xml.mid(cierre);
    bool conservada = false;
    try {
        const DocumentoXml leido = DocumentoXml::leer(resultado);
        const QList<NodoXml> hijos = leido.raiz().hijos();
        conservada = !hijos.isEmpty() && hijos.last().nombreLocal() == QLatin1String("Addenda");
    } catch (const ErrorVeltrano &) {
        conservada = false;
    }
    if (!conservada)
        throw ErrorVeltrano(QStringLiteral("La addenda del archivo XML actual no se pudo conservar; el archivo "
                                           "queda como estaba"));
    return resultado;
}

// Builds the stored document and writes it whole in place of its file.
void escribirRegenerado(const ContextoRegeneracion &ctx, const QString &clave, const DocumentoGuardado &d, bool cfdi)
{
    DocumentoXml documento;
    NodoXml raiz = CrearComprobanteXml(documento, cfdi);
    // The stored seal and certificate: nothing is sealed again. A credit
    // note's row holds no retentions, so it states the form it was issued in.
    const MonedaDocumento moneda(d.c, true);
    if (cfdi)
        EstablecerComprobanteCFDi(raiz, d.c, moneda);
    else
        EstablecerComprobanteCFD(raiz, d.c, moneda);
    AgregarCuerpoComprobante(raiz, d.c, moneda, d.emisor, ReceptorXmlDe(d.receptor));
    // An unstamped document has no complement: an empty one would claim a
    // stamp it does not have.
    if (cfdi && !d.timbre.UUID.isEmpty())
        AgregarTimbreFiscalDigital(raiz, d.c.Sello, d.timbre);

    const QString ruta = ctx.carpetas.Xml + QLatin1Char('/') + clave + QStringLiteral(".xml");
    QByteArray xml = documento.escribir();
    const QString addenda = addendaDelArchivo(ruta);
    if (!addenda.isEmpty())
        xml = conAddenda(xml, addenda);
    EscribirArchivoEntero(ruta, xml);
}

bool regenerar(const ContextoRegeneracion &ctx, const QString &clave, bool cfdi, const TablasDocumento &t)
{
    const BaseDatos &bd = ctx.bd;
    const QString &nombre = t.nombre;
    const QString porClave = QStringLiteral(" where ") + t.columnaClave + QStringLiteral(" = ?");
    {
        Consulta q(bd, QStringLiteral("select esquema, status from ") + t.tabla + porClave);
        if (!q.primeraFila({clave})) {
            AvisoErrorTimbrado(QStringLiteral("No se localizó este número de ") + nombre);
            return false;
        }
        const QString esquema = q.valor(0).toString().toUpper();
        if (cfdi && esquema != QLatin1String("CFDI")) {
            AvisoAdvertenciaTimbrado(QStringLiteral("Para el timbrado de esta ") + nombre
                                     + QStringLiteral(" se requiere un esquema CFDi"));
            return false;
        }
        if (!cfdi && esquema != QLatin1String("CFD")) {
            AvisoAdvertenciaTimbrado(QStringLiteral("Para crear el archivo XML de esta ") + nombre
                                     + QStringLiteral(" se requiere un esquema CFD"));
            return false;
        }
        if (q.valor(1).toString().toUpper() == QLatin1String("BAJA")) {
            AvisoErrorTimbrado(QStringLiteral("Esta ") + nombre + QStringLiteral(" esta dada de baja"));
            return false;
        }
    }

    DocumentoGuardado d;
    bool cargado = false;
    {
        Consulta fila(bd, QStringLiteral("select * from ") + t.tabla + porClave);
        if (fila.primeraFila({clave})) {
            CederTimbrado();
            CargarEncabezadoGuardado(fila, t, d);
            CederTimbrado();
            cargado = CargarConceptosGuardados(bd, t, clave, d.c.Conceptos, d.c.Partidas);
        }
    }
    if (!cargado) {
        AvisoErrorTimbrado(QStringLiteral("No se obtuvieron datos de esta ") + nombre);
        return false;
    }

    try {
        escribirRegenerado(ctx, clave, d, cfdi);
    } catch (const ErrorVeltrano &error) {
        AvisoErrorTimbrado(error.descripcion());
        AvisoErrorTimbrado(QStringLiteral("No se pudo crear el archivo XML para su respectivo timbrado"));
        return false;
    }
    return true;
}

// The element of that local name among the children of `nodo`.
NodoXml hijoLlamado(const NodoXml &nodo, const QString &nombre)
{
    if (!nodo.valido())
        return {};
    for (const NodoXml &h : nodo.hijos())
        if (h.nombreLocal() == nombre)
            return h;
    return {};
}

// Whether the file states the seal and the stamp (or no stamp) of the row.
bool archivoVigente(const QString &ruta, const QString &sello, const QString &uuid)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    try {
        const DocumentoXml d = DocumentoXml::leer(f.readAll());
        const NodoXml raiz = d.raiz();
        if (raiz.atributo(QStringLiteral("sello")) != sello)
            return false;
        const NodoXml tfd = hijoLlamado(hijoLlamado(raiz, QStringLiteral("Complemento")),
                                        QStringLiteral("TimbreFiscalDigital"));
        if (uuid.isEmpty())
            return !tfd.valido();
        return tfd.valido() && tfd.atributo(QStringLiteral("UUID")) == uuid
               && tfd.atributo(QStringLiteral("selloCFD")) == sello;
    } catch (const ErrorVeltrano &) {
        return false;
    }
}

bool regenerarConPuntero(const ContextoRegeneracion &ctx, const QString &clave, bool cfdi, const TablasDocumento &t)
{
    PunteroTimbrado puntero;
    bool resultado = false;
    ConManejoDeErrores([&] { resultado = regenerar(ctx, clave, cfdi, t); });
    return resultado;
}

EstadoArchivoXml asegurarArchivo(const ContextoRegeneracion &ctx, const QString &clave, const TablasDocumento &t)
{
    QString esquema, status, sello, uuid;
    {
        Consulta q(ctx.bd, QStringLiteral("select esquema, status, sello, uuid from ") + t.tabla
                               + QStringLiteral(" where ") + t.columnaClave + QStringLiteral(" = ?"));
        if (!q.primeraFila({clave}))
            return EstadoArchivoXml::NoAplica;
        esquema = q.valor(0).toString().toUpper();
        status = q.valor(1).toString().toUpper();
        sello = q.valor(2).toString();
        uuid = q.valor(3).toString();
    }
    const bool cfdi = esquema == QLatin1String("CFDI");
    if ((!cfdi && esquema != QLatin1String("CFD")) || status == QLatin1String("BAJA"))
        return EstadoArchivoXml::NoAplica;
    const QString ruta = ctx.carpetas.Xml + QLatin1Char('/') + clave + QStringLiteral(".xml");
    if (archivoVigente(ruta, sello, cfdi ? uuid : QString()))
        return EstadoArchivoXml::Vigente;
    return regenerarConPuntero(ctx, clave, cfdi, t) ? EstadoArchivoXml::Reconstruido : EstadoArchivoXml::Fallido;
}

} // namespace

bool CrearXmlCFDi(const ContextoRegeneracion &ctx, const QString &clave)
{
    return regenerarConPuntero(ctx, clave, true, TablasFactura());
}

bool CrearXmlCFD(const ContextoRegeneracion &ctx, const QString &clave)
{
    return regenerarConPuntero(ctx, clave, false, TablasFactura());
}

bool CrearXmlCFDiNota(const ContextoRegeneracion &ctx, const QString &clave)
{
    return regenerarConPuntero(ctx, clave, true, TablasNota());
}

bool CrearXmlCFDNota(const ContextoRegeneracion &ctx, const QString &clave)
{
    return regenerarConPuntero(ctx, clave, false, TablasNota());
}

EstadoArchivoXml AsegurarArchivoXmlFactura(const ContextoRegeneracion &ctx, const QString &clave)
{
    return asegurarArchivo(ctx, clave, TablasFactura());
}

EstadoArchivoXml AsegurarArchivoXmlNota(const ContextoRegeneracion &ctx, const QString &clave)
{
    return asegurarArchivo(ctx, clave, TablasNota());
}
