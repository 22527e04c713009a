#pragma once

#include "fiscal/emision/resultadoemision.h"

class NodoXml;

// The insurer's addenda of a CFD invoice to a customer of the kind "AXXA",
// appended to the sealed document's root before it is written. It reads the
// rows of the invoice being issued (its key), never a list's current row.
// Until the customer addenda are built it appends nothing; FijarGanchoAddendaAxxa
// replaces what it does.
void AgregarAddendaAxxa(const BaseDatos &bd, const QString &clave, NodoXml &raiz);
void FijarGanchoAddendaAxxa(GanchoAddenda gancho);
