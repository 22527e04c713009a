#include "printing/documentos/comundocumentos.h"

QString NombreConNumero(const QString &alias)
{
    return QStringLiteral("%1.nombre || ' ( ' || cast(%1.numero as varchar(20)) || ' ) '").arg(alias);
}

ComandoJerarquico ComandoDocumentoImpreso(const QString &encabezado, const QString &lineas, const QString &clave,
                                          const QString &relacion)
{
    ComandoJerarquico c(encabezado, {clave});
    CapituloComando n2;
    n2.nombre = QStringLiteral("n2");
    n2.formaAccess = n2.formaSqlServer = lineas;
    n2.valores = {clave};
    n2.columnasPadre = n2.columnasHijo = QStringList{relacion};
    c.capitulos << n2;
    return c;
}

const QList<FilaDiseno> &FilasFechaDocumento()
{
    static const QList<FilaDiseno> filas{
        {"Sección6", "e11", "etiqueta", "Fecha:", 7860, 885, 1350, 240},
        {"Sección6", "a11", "campo", "Fecha", 9240, 885, 1425, 240, "fmt=dd mmm yyyy"},
    };
    return filas;
}

const QList<FilaDiseno> &FilasFechaYStatusDocumento()
{
    static const QList<FilaDiseno> filas = FilasFechaDocumento()
                                           + QList<FilaDiseno>{
                                               {"Sección6", "e12", "etiqueta", "Status:", 7860, 1155, 1350, 240},
                                               {"Sección6", "a12", "campo", "Status", 9240, 1155, 1425, 240},
                                           };
    return filas;
}
