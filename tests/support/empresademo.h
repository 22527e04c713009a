#pragma once

#include "platform/db/basedatos.h"
#include "platform/esquema/esquema.h"

#include <QFile>
#include <QtTest>

// The demo company's rows, as ./run loads them, into a fresh test database;
// with `datos`, that data folder in place of @DATOS@ (the demo's ticket
// printer is a file there).
inline void CargarEmpresaDemo(const BaseDatos &bd, const QString &datos = {})
{
    const QString ruta = QStringLiteral(VELTRANO_DIR_PRUEBAS "/../schema/demo/demo.esquema");
    QFile f(ruta);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(ruta));
    Esquema demo = Esquema::delPrograma();
    demo.filas.clear();
    QString texto = QString::fromUtf8(f.readAll());
    if (!datos.isEmpty())
        texto.replace(QStringLiteral("@DATOS@"), datos);
    demo.agregar(texto, ruta);
    demo.insertarFilas(bd, demo.filas);
}
