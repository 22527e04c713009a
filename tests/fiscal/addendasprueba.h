#pragma once

#include "escenariotimbrado.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Whether the schema validator's only complaints are about the customer's
// addenda content: the tax authority's schemas close the Addenda with a
// strict wildcard, and no schema declares the customers' elements in the
// invoice's namespace, where their formats put them. Anything else the
// validator reports (the document itself) fails.
inline bool SoloComodinEstricto(const QString &mensajes)
{
    bool alguno = false;
    for (const QString &linea : mensajes.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!linea.contains(QLatin1String("validity error")))
            continue;
        if (!linea.contains(QLatin1String("No matching global element declaration available, but demanded by the "
                                          "strict wildcard")))
            return false;
        alguno = true;
    }
    return alguno || mensajes.trimmed().isEmpty() || !mensajes.contains(QLatin1String("fails to validate"));
}

// The validator's messages on a CFD 2.2 file against its schema.
inline QString ErroresEsquemaCfd22(const QString &ruta)
{
    QString mensajes;
    CorrerPrograma(QStringLiteral("xmllint"),
                   {"--nonet", "--noout", "--schema",
                    QStringLiteral(VELTRANO_DIR_SAT "/www.sat.gob.mx/sitio_internet/cfd/2/cfdv22.xsd"), ruta},
                   nullptr, &mensajes);
    return mensajes;
}
