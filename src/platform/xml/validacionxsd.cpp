#include "platform/xml/validacionxsd.h"

#include <QHash>
#include <QMutex>
#include <QStringList>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <cstdarg>
#include <cstdio>

namespace {

thread_local QStringList tFallasXsd;

void recogerFallaXsd(void *, const char *formato, ...)
{
    char texto[1024];
    va_list args;
    va_start(args, formato);
    std::vsnprintf(texto, sizeof texto, formato, args);
    va_end(args);
    const QString linea = QString::fromUtf8(texto).trimmed();
    if (!linea.isEmpty() && tFallasXsd.size() < 5)
        tFallasXsd.append(linea);
}

struct EsquemaCompilado
{
    xmlSchemaPtr esquema = nullptr;
    QString razon;
};

QMutex gMutexXsd;
QHash<QString, EsquemaCompilado> gEsquemasXsd;

// The compiled schema of the file, compiled on first use.
EsquemaCompilado esquemaCompilado(const QString &ruta)
{
    QMutexLocker bloqueo(&gMutexXsd);
    const auto it = gEsquemasXsd.constFind(ruta);
    if (it != gEsquemasXsd.constEnd())
        return *it;
    tFallasXsd.clear();
    EsquemaCompilado c;
    xmlSchemaParserCtxtPtr ctx = xmlSchemaNewParserCtxt(ruta.toUtf8().constData());
    if (ctx) {
        xmlSchemaSetParserErrors(ctx, recogerFallaXsd, recogerFallaXsd, nullptr);
        c.esquema = xmlSchemaParse(ctx);
        xmlSchemaFreeParserCtxt(ctx);
    }
    if (!c.esquema)
        c.razon = QStringLiteral("No se pudo leer el esquema ") + ruta + QLatin1Char(' ')
                  + tFallasXsd.join(QLatin1Char(' '));
    gEsquemasXsd.insert(ruta, c);
    return c;
}

} // namespace

QString ValidarXsd(const QString &rutaEsquema, const QByteArray &xml)
{
    const EsquemaCompilado c = esquemaCompilado(rutaEsquema);
    if (!c.esquema)
        return c.razon;
    tFallasXsd.clear();
    xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc)
        return QStringLiteral("El documento XML no está bien formado");
    xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(c.esquema);
    int resultado = -1;
    if (v) {
        xmlSchemaSetValidErrors(v, recogerFallaXsd, recogerFallaXsd, nullptr);
        resultado = xmlSchemaValidateDoc(v, doc);
        xmlSchemaFreeValidCtxt(v);
    }
    xmlFreeDoc(doc);
    if (resultado == 0)
        return {};
    const QString razon = tFallasXsd.join(QLatin1Char(' '));
    return razon.isEmpty() ? QStringLiteral("El documento no cumple el esquema") : razon;
}
