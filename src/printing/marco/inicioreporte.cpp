#include "inicioreporte.h"

#include "platform/report/erroresreporte.h"

FilasReporte LeerFilasReporte(const BaseDatos &base, const ComandoJerarquico &comando)
{
    return FilasReporte(LeerComandoJerarquico(base, comando));
}

void FijarEtiquetasReporte(DisenoReporte &diseno, const QString &empresa, const QString &emitio, bool conTitulo,
                           const QString &titulo)
{
    diseno.fijarTexto(QStringLiteral("EMPRESA"), empresa);
    diseno.fijarTexto(QStringLiteral("Emitio"), emitio);
    if (conTitulo)
        diseno.fijarTexto(QStringLiteral("Titulo1"), titulo);
}

QString TextoEmitio(const QString &equipo, const QString &usuario)
{
    return equipo + QLatin1Char('\\') + usuario;
}

QString AvisoErrorReporte(qint32 numero, const QString &impresora)
{
    if (numero == kReporteSinFilas)
        return QStringLiteral("No existen registros en la base de datos");
    if (numero == kReporteMasAnchoQuePapel) {
        const QStringList lineas{QStringLiteral("Para este modelo de impresora: ") + impresora,
                                 QString(),
                                 QStringLiteral("Se debe hacer lo siguiente:"),
                                 QString(),
                                 QStringLiteral("Ir a panel de control"),
                                 QStringLiteral("Impresoras y faxes"),
                                 QStringLiteral("Preferencias de impresión..."),
                                 QStringLiteral("Opciones avanzadas..."),
                                 QString(),
                                 QStringLiteral("Tamaño del papel: CARTA")};
        return lineas.join(QStringLiteral("\r\n"));
    }
    return QString();
}
