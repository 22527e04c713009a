/*
 * Holds the start-up steps of a report that need no window: reading rows, setting captions and
 * choosing the warning for a failure. The database connection, names and error number all come in
 * as arguments and no state is kept between calls, so each step can be used without a preview.
 */
#include "inicioreporte.h"

#include "platform/report/erroresreporte.h"

FilasReporte LeerFilasReporte(const BaseDatos &base, const QString &comando)
{
    Consulta consulta(base, comando);
    consulta.ejecutar();
    QStringList columnas;
    // The names come from the result itself, so they are read after ejecutar. Each row below is
    // filled in this same order, which ties value c to name c.
    for (int c = 0; c < consulta.columnas(); ++c)
        columnas << consulta.campo(c).nombre;
    FilasReporte filas(columnas);
    while (consulta.siguiente()) {
        QVariantList valores;
        valores.reserve(columnas.size());
        for (int c = 0; c < columnas.size(); ++c)
            valores << consulta.valor(c);
        filas.agregar(std::move(valores));
    }
    return filas;
}

// The design finds its labels by these exact names. Without conTitulo, "Titulo1" keeps the caption
// the layout was drawn with.
void FijarEtiquetasReporte(DisenoReporte &diseno, const QString &empresa, const QString &emitio, bool conTitulo,
                           const QString &titulo)
{
    diseno.fijarTexto(QStringLiteral("EMPRESA"), empresa);
    diseno.fijarTexto(QStringLiteral("Emitio"), emitio);
    if (conTitulo)
        diseno.fijarTexto(QStringLiteral("Titulo1"), titulo);
}

// Machine "CAJA1" and user "ana" give "CAJA1\ana".
QString TextoEmitio(const QString &equipo, const QString &usuario)
{
    return equipo + QLatin1Char('\\') + usuario;
}

// The empty answer is a signal, not a message: the caller takes it as "no warning for this number"
// and shows the error itself.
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
