#pragma once

#include "platform/db/basedatos.h"

// The demo company's electronic series: when the company has no CFDI or no
// CFD series of invoices or of credit notes, adds it, with a certificate and
// key made here for the RFC AAA010101AAA (the tax authority's test
// certificate has expired), valid four years from yesterday; the key's
// password is random and stored protected by the installation key. Each
// added series gets its `certificados` row. Series already there are left
// as they are.
void AgregarSeriesElectronicasDemo(const BaseDatos &bd);
