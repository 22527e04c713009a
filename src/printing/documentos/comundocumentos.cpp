/*
 * Builds the SQL commands and the layout rows from which the stock documents' print-outs are put
 * together. A command pairs a header statement with a statement for the lines, both filtered by
 * the same key; the row functions return lists that a layout joins with + in the order it needs.
 * The two date-row lists are the only lasting state, built on first use and handed out by
 * reference.
 */
#include "printing/documentos/comundocumentos.h"

#include <algorithm>

QString NombreConNumero(const QString &alias)
{
    // One arg() fills both %1, so alias `l` gives l.nombre and l.numero.
    return QStringLiteral("%1.nombre || ' ( ' || cast(%1.numero as varchar(20)) || ' ) '").arg(alias);
}

QString LineasConProducto(const QString &tabla, const QString &clave)
{
    // Subqueries instead of joins keep a line whose product or brand row is missing: it comes back
    // with those columns null.
    return QStringLiteral("select d.*, (select m.nombre from marcas m, productos r where r.codigo = d.codigo and "
                          "r.marca = m.numero) as marca, (select l.nombre from lineas l, productos r where r.codigo = "
                          "d.codigo and r.linea = l.numero) as linea, (select r.ubicacion from productos r where "
                          "r.codigo = d.codigo) as ubicacion from %1 d where d.%2 = ? order by d.item")
        .arg(tabla, clave);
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

// The stock layouts keep these heights in step: the strip starts 60 below the frames' foot and the
// band ends 15 below the strip. With frames of 1305, 480 + 1305 + 60 = 1845 and 1845 + 375 + 15 =
// 2235.
QList<FilaDiseno> MarcosDocumento(int alto, int altoMarcos, int arribaTira, const char *tira)
{
    return {
        {"Sección6", "", "seccion", nullptr, kIgual, kIgual, kIgual, alto},
        {"Sección6", "Forma2", "forma", nullptr, 7755, 465, 3030, altoMarcos, "redondeado"},
        {"Sección6", "Forma5", "forma", nullptr, 0, 480, 7710, altoMarcos, "redondeado"},
        {"Sección6", tira, "forma", nullptr, 0, arribaTira, 10785, 375, "redondeado"},
    };
}

QList<FilaDiseno> PieDocumento(int alto)
{
    return {
        {"Sección7", "", "seccion", nullptr, kIgual, kIgual, kIgual, alto, "junta"},
        {"Sección7", "Línea3", "linea", nullptr, 0, 36, 10785, 0},
    };
}

QList<FilaDiseno> FilasDatos(const char *seccion, const QList<DatoDocumento> &datos)
{
    QList<FilaDiseno> filas;
    for (const DatoDocumento &d : datos) {
        const ParteDato &e = d.etiqueta;
        const ParteDato &c = d.campo;
        // A part left as {} has a null name and adds no row, so a field can stand without a label.
        if (e.nombre)
            filas.append({seccion, e.nombre, "etiqueta", e.muestra, e.izquierda, d.arriba, e.ancho,
                          std::min(d.altoCampo, 240), e.otros});
        if (c.nombre)
            filas.append({seccion, c.nombre, "campo", c.muestra, c.izquierda, d.arriba, c.ancho, d.altoCampo, c.otros});
    }
    return filas;
}

QList<FilaDiseno> ColumnasDocumento(int arriba, int altoDetalle, const QList<ColumnaDocumento> &columnas)
{
    QList<FilaDiseno> filas;
    for (const ColumnaDocumento &c : columnas) {
        const ParteDato &e = c.encabezado;
        if (e.nombre)
            filas.append({"Sección6", e.nombre, "etiqueta", e.muestra, e.izquierda, arriba, e.ancho, 210, e.otros});
    }
    filas.append({"Sección1", "", "seccion", nullptr, kIgual, kIgual, kIgual, altoDetalle});
    for (const ColumnaDocumento &c : columnas)
        filas.append({"Sección1", c.campo.nombre, "campo", c.campo.muestra, c.campo.izquierda, 0, c.campo.ancho, 210,
                      c.campo.otros});
    return filas;
}

const QList<FilaDiseno> &FilasFechaDocumento()
{
    // Being local to the function, the list is ready even for constants of other files that ask
    // for it while they are initialised at start-up.
    static const QList<FilaDiseno> filas = FilasDatos(
        "Sección6", {EnTitulo(1, "e11", "Fecha:", "a11", "Fecha", "fmt=dd mmm yyyy")});
    return filas;
}

const QList<FilaDiseno> &FilasFechaYStatusDocumento()
{
    static const QList<FilaDiseno> filas = FilasFechaDocumento()
                                           + FilasDatos("Sección6", {EnTitulo(2, "e12", "Status:", "a12", "Status")});
    return filas;
}
