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

// What the invoice list's tests share: the list's default row in `tablas`
// and the list opened with today fixed.

inline void DefinirListaFacturas(const BaseDatos &bd, const QString &sentencia, const QString &permisos = QString(),
                                 const QString &seguridad = QString(),
                                 const QString &orden = QStringLiteral("[factura] asc"))
{
    DefinirListaPrueba(bd, QStringLiteral("Facturas"), sentencia, permisos, seguridad, orden);
}

// Null when the list did not load within ten seconds.
inline std::unique_ptr<FrmFacturas> AbrirListaFacturas(const QDate &hoy = QDate())
{
    // The colours are chosen at load only: the day need hold no longer.
    const RelojFijo reloj(hoy);
    return AbrirListaPrueba<FrmFacturas>();
}
