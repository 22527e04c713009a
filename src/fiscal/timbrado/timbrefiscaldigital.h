#pragma once

#include "fiscal/timbrado/respuestatimbrado.h"

class NodoXml;

inline const QString kEspacioTfd = QStringLiteral("http://www.sat.gob.mx/TimbreFiscalDigital");

// Appends to the root of a sealed CFDI 3.2 document the complement with the
// TimbreFiscalDigital 1.0 stamp of `selloCfd`, and the root's closing
// indentation after it.
void AgregarTimbreFiscalDigital(NodoXml &raiz, const QString &selloCfd, const RespuestaTimbrado &timbre);
