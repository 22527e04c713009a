#pragma once

#include "platform/db/basedatos.h"

#include <QStringView>

// The demo company's electronic series: when the company has no CFDI or no
// CFD series of invoices or of credit notes, adds it, with a certificate and
// key made here for the RFC AAA010101AAA (the tax authority's test
// certificate has expired), valid four years from yesterday; the key's
// password is the demo's own (kContrasenaLlaveDemo, written in the README so
// that a user can cancel a stamped folio in the demo), stored protected by
// the installation key. Each added series gets its `certificados` row; the
// CFDI series of each table becomes the default one when none is marked.
// Series already there are left as they are.
void AgregarSeriesElectronicasDemo(const BaseDatos &bd);

// The demo company's print-outs: every invoice and credit-note series
// without print texts gets the company block, the two legends and the logo
// printed (left, the block right-aligned), and the company record a logo
// when it has none. Series that have their texts are left as they are.
void AgregarImpresionDemo(const BaseDatos &bd);

// The password of the demo certificate's key: test data, like the fictitious
// RFC it certifies.
inline constexpr QStringView kContrasenaLlaveDemo{u"demo12345"};
