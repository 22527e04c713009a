#pragma once

#include "listaprueba.h"
#include "relojfijo.h"

#include "lists/definiciones/definiciones.h"
#include "platform/db/basedatos.h"
#include "platform/grid/rejilla.h"
#include "sales/listafacturas/frmfacturas.h"

#include <QSignalSpy>
#include <QString>

#include <memory>

// What the document lists' tests share: the list's default row in `tablas`
// and the list opened with today fixed.

inline void DefinirListaDocumentos(const BaseDatos &bd, const QString &tabla, const QString &sentencia,
                                   const QString &permisos, const QString &seguridad, const QString &orden,
                                   const QString &busqueda = QString())
{
    DefinirListaPrueba(bd, tabla, sentencia, permisos, seguridad, orden, busqueda);
}

inline void DefinirListaFacturas(const BaseDatos &bd, const QString &sentencia, const QString &permisos = QString(),
                                 const QString &seguridad = QString(),
                                 const QString &orden = QStringLiteral("[factura] asc"))
{
    DefinirListaPrueba(bd, QStringLiteral("Facturas"), sentencia, permisos, seguridad, orden);
}

// A document list opened with the program's day at `hoy` until its rows are
// counted, every row read; null when it did not load within ten seconds.
template<typename Lista>
std::unique_ptr<Lista> AbrirListaDocumentos(const QDate &hoy = QDate())
{
    // The colours are chosen at load only: the day need hold no longer.
    const RelojFijo reloj(hoy);
    return AbrirListaPrueba<Lista>();
}

inline std::unique_ptr<FrmFacturas> AbrirListaFacturas(const QDate &hoy = QDate())
{
    return AbrirListaDocumentos<FrmFacturas>(hoy);
}
