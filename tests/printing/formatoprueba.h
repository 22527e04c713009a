#pragma once

// Formats for the format storage tests: a document holding objects of
// every kind, and the stored rows of a key as texts to compare.
#include "platform/db/basedatos.h"
#include "printing/formatos/documentoformato.h"

#include <QStringList>

// A format of width 10800 with, in section 2, Etiquetas 1 and 2, a Dato, an
// Imagen, a Shape and a Línea, a Dato in section 3 and a Función in
// section 4; captions and fields carry `marca`.
inline DocumentoFormato FormatoDePrueba(const QString &marca = QStringLiteral("A"))
{
    DocumentoFormato d(QStringLiteral("Facturas"));
    d.reporte[ColumnaReporte::ReportWidth] = QStringLiteral("10800");
    for (TipoObjeto t : {TipoObjeto::Etiqueta, TipoObjeto::Etiqueta, TipoObjeto::Dato, TipoObjeto::Imagen,
                         TipoObjeto::Shape, TipoObjeto::Linea})
        d.agregarObjeto(t, 2);
    d.agregarObjeto(TipoObjeto::Dato, 3);
    d.agregarObjeto(TipoObjeto::Funcion, 4);
    d.objeto(TipoObjeto::Etiqueta, 2, 1)[16] = QStringLiteral("Uno ") + marca;
    d.objeto(TipoObjeto::Etiqueta, 2, 2)[16] = QStringLiteral("Dos ") + marca;
    d.objeto(TipoObjeto::Etiqueta, 2, 2)[6] = QStringLiteral("1500");
    d.objeto(TipoObjeto::Dato, 3, 1)[24] = QStringLiteral("importe") + marca;
    return d;
}

// The objects in use in the document.
inline int ObjetosEnUso(const DocumentoFormato &d)
{
    int n = 0;
    for (const ClaseObjeto &c : ClasesObjeto()) {
        for (int s = 0; s < kSeccionesFormato; ++s) {
            for (int i = 1; TipoEnSeccion(c.tipo, s) && i <= kObjetosPorSeccion; ++i)
                n += d.objeto(c.tipo, s, i).enUso();
        }
    }
    return n;
}

// Every stored row of the key in the four tables, each as its values joined,
// in a fixed order.
inline QStringList FilasGuardadas(const BaseDatos &bd, const QString &clave)
{
    QStringList filas;
    for (const char *sql : {"select * from reporte where reporte = ?",
                            "select * from [reporte secciones] where reporte = ? order by seccion",
                            "select * from [reporte controles] where reporte = ? order by seccion, control",
                            "select * from impresoras where reporte = ? order by equipo"}) {
        Consulta c(bd, QString::fromUtf8(sql));
        c << clave;
        c.ejecutar();
        while (c.siguiente()) {
            QStringList valores;
            for (int i = 0; i < c.columnas(); ++i)
                valores << c.valor(i).toString();
            filas << QString::fromUtf8(sql).section(QLatin1Char(' '), 3, 3) + QLatin1Char(':')
                         + valores.join(QLatin1Char('|'));
        }
    }
    return filas;
}

inline int ContarFilas(const BaseDatos &bd, const QString &tabla, const QString &clave)
{
    return bd.escalar(QStringLiteral("select count(*) from %1 where reporte = ?").arg(tabla), {clave}).toInt();
}
