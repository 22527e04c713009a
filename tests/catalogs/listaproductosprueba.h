#pragma once

#include "catalogs/productos/frmproductos.h"
#include "lists/definiciones/definiciones.h"
#include "platform/db/basedatos.h"
#include "platform/grid/rejilla.h"

#include <QSignalSpy>

#include <memory>

// The product list of the tests of its panel and its code change: the
// default user's definition with its statement, rights and passwords, and
// the window open with every row read.

inline void DefinirListaProductos(const BaseDatos &bd, const QString &sentencia, const QString &permisos = QString(),
                                  const QString &seguridad = QString())
{
    bd.ejecutar(QStringLiteral("insert into tablas (tabla, usuario, sentencia, cadena, busqueda, permisos, "
                               "seguridad, ordenar, extender, renglon, altura, posicion) "
                               "values (?, ?, ?, ?, ?, ?, ?, '', 0, 0, 0, 0)"),
                {QStringLiteral("Productos"), kUsuarioPredeterminado, sentencia, CadenaPredeterminada(bd, sentencia),
                 sentencia, permisos, seguridad});
}

inline std::unique_ptr<FrmProductos> AbrirListaProductos()
{
    auto v = std::make_unique<FrmProductos>();
    QSignalSpy espia(v.get(), &VentanaLista::filasContadas);
    v->resize(900, 500);
    v->show();
    if (espia.isEmpty() && !espia.wait(10000))
        return {};
    v->Fg1->leerTodo();
    return v;
}
