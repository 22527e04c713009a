#pragma once

#include "platform/db/basedatos.h"
#include "platform/esquema/esquema.h"

#include <QFile>
#include <QtTest>

// The demo company's rows, as ./run loads them, into a fresh test database.
inline void CargarEmpresaDemo(const BaseDatos &bd)
{
    const QString ruta = QStringLiteral(VELTRANO_DIR_PRUEBAS "/../schema/demo/demo.esquema");
    QFile f(ruta);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(ruta));
    Esquema demo = Esquema::delPrograma();
    demo.filas.clear();
    demo.agregar(QString::fromUtf8(f.readAll()), ruta);
    demo.insertarFilas(bd, demo.filas);
}
