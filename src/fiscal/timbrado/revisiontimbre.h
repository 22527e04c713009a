#pragma once

#include "common/sesion/sesion.h"
#include "fiscal/timbrado/respuestatimbrado.h"

#include <QString>

// The cadena original of a TimbreFiscalDigital 1.0 stamp of `selloCfd`, by
// the tax authority's stylesheet in the company's CFDi schema folder. Throws
// ErrorVeltrano when the stylesheet cannot give it.
QString CadenaTimbreFiscalDigital(const Carpetas &carpetas, const QString &selloCfd, const RespuestaTimbrado &r);

// Whether a received stamp belongs to the document that was sent: the seal
// its cadena names is the seal sent and, when `certificadoProveedor` names
// the provider's certificate, the SAT seal verifies with it over the stamp's
// cadena made by the tax authority's stylesheet, and the certificate number
// is that certificate's. Answers the reason of a refusal, in Spanish; empty
// when the stamp holds.
QString RevisarTimbreRecibido(const RespuestaTimbrado &r, const QString &selloEnviado, const Carpetas &carpetas,
                              const QString &certificadoProveedor);
