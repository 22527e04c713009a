#pragma once

#include "common/sesion/empresa.h"
#include "common/sesion/sesion.h"
#include "platform/db/basedatos.h"

#include <QString>

// What the stamping of an invoice or a credit note works with: the session's connection, the
// company record (its stamping account, the password in the clear as the
// session load left it) and folders, and the provider's name as messages
// show it.
struct ContextoTimbrado
{
    BaseDatos bd;
    Empresa empresa;
    Carpetas carpetas;
    QString proveedor;
};

// Stamps the saved CFDI invoice of `clave`: rebuilds its document from the
// database, seals it with its series' key, sends it to the stamping
// provider, stores the stamp and rewrites the file with the complement.
// Reports every outcome in message boxes; answers whether the stamp is
// stored. The list refresh is the caller's.
bool TimbrarFactura(const ContextoTimbrado &ctx, const QString &clave);

// The same for the saved CFDI credit note of `clave`, on the credit-note
// tables and series. Its rebuilt taxes take the invoice form without
// retentions (the stated total of transferred taxes), so the seal it stores
// with the stamp is that of the stamped file.
bool TimbrarNota(const ContextoTimbrado &ctx, const QString &clave);
