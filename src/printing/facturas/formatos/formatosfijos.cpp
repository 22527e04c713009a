#include "printing/facturas/formatos/formatosfijos.h"

#include "platform/error.h"

#include <QStringList>

namespace {

const QStringList &nombresFormatos()
{
    static const QStringList nombres{
        QStringLiteral("PrnVerFacturaCFDiNormal"),  QStringLiteral("PrnVerFacturaCFDiNormalTallas"),
        QStringLiteral("PrnVerFacturaCFDiAgrupar"), QStringLiteral("PrnVerFacturaCFDNormal"),
        QStringLiteral("PrnVerFacturaCFDAgrupar"),  QStringLiteral("PrnVerFacturaCBBNormal"),
        QStringLiteral("PrnVerFacturaCBBAgrupar"),  QStringLiteral("PrnVerFacturaCBBHoja"),
        QStringLiteral("PrnVerFacturaNOTANormal"),  QStringLiteral("PrnVerFacturaNOTAAgrupar"),
        QStringLiteral("PrnVerFacturaNOTAHoja"),    QStringLiteral("PrnVerNotaCFDiNormal"),
        QStringLiteral("PrnVerNotaCFDNormal"),      QStringLiteral("PrnVerNotaCBBNormal"),
        QStringLiteral("PrnVerNotaNOTANormal")};
    return nombres;
}

} // namespace

bool EsFormatoFijo(const QString &nombre)
{
    return nombresFormatos().contains(nombre, Qt::CaseInsensitive);
}

DisenoReporte DisenoFormatoFijo(const QString &nombre)
{
    if (!EsFormatoFijo(nombre))
        throw ErrorVeltrano(QStringLiteral("No existe el formato %1").arg(nombre));
    DisenoReporte diseno;
    diseno.nombre = nombre;
    diseno.ancho = 10800;
    return diseno;
}

QString TituloFormatoFijo(const QString &nombre)
{
    return nombre.startsWith(QStringLiteral("PrnVerNota"), Qt::CaseInsensitive) ? QStringLiteral("Notas")
                                                                                 : QStringLiteral("Facturas");
}

void AbrirFormatoFijo(DisenoReporte &, const FilasReporte &, const EntradaFormatoFijo &)
{
}
