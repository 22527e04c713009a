#pragma once

#include "lists/definiciones/definiciones.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/db/basedatos.h"
#include "platform/grid/rejilla.h"

#include <QSignalSpy>
#include <QString>

#include <memory>

// What the tests of a list window share: the list's default row in `tablas`
// (the password lines written with "\n" between them) and the list opened
// until its rows are counted, every row read. `busqueda` is the statement
// the user saved (a filter), the plain one when empty.

inline void DefinirListaPrueba(const BaseDatos &bd, const QString &lista, const QString &sentencia,
                               const QString &permisos, QString seguridad, const QString &orden,
                               const QString &busqueda = QString())
{
    seguridad.replace(QLatin1Char('\n'), QChar(13));
    bd.ejecutar(QStringLiteral("insert into tablas (tabla, usuario, sentencia, cadena, busqueda, permisos, "
                               "seguridad, ordenar, extender, renglon, altura, posicion) "
                               "values (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0)"),
                {lista, kUsuarioPredeterminado, sentencia, CadenaPredeterminada(bd, sentencia),
                 busqueda.isEmpty() ? sentencia : busqueda, permisos, seguridad, orden});
}

// Null when the list did not load within ten seconds.
template<typename Lista>
std::unique_ptr<Lista> AbrirListaPrueba(const QSize &tamano = QSize(1000, 600))
{
    auto v = std::make_unique<Lista>();
    QSignalSpy espia(v.get(), &VentanaLista::filasContadas);
    v->resize(tamano);
    v->show();
    if (espia.isEmpty() && !espia.wait(10000))
        return {};
    v->Fg1->leerTodo();
    return v;
}
