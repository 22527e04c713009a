#pragma once

#include "fiscal/emision/resultadoemision.h"
#include "fiscal/emision/solicitudemision.h"

#include "common/documentos/preciocliente.h"

#include <QString>

#include <functional>
#include <optional>

// The issue routine of one document kind and scheme. The CFD and CFDI
// routines take the description text (the window's Datos(6)); the others
// ignore it.
using RutinaEmision =
    std::function<ResultadoEmision(const ContextoEmision &, SolicitudEmision &, const QString &texto)>;

// Registers the routine of a document kind and scheme ("CBB", "CFD", "CFDI",
// "NOTA"); InstalarFiscal registers the nine.
void RegistrarEmision(DocumentoEmision documento, const QString &esquema, RutinaEmision rutina);
// Forgets every registered routine (tests).
void OlvidarEmisiones();

// The dispatch of the invoice and credit-note windows: the routine of the
// upper-cased scheme. Another scheme answers nothing (the save stops without
// a message); a known scheme whose routine is not registered yet answers a
// refusal saying so.
std::optional<ResultadoEmision> EmitirPorEsquema(const QString &esquema, const ContextoEmision &contexto,
                                                 SolicitudEmision &solicitud, const QString &texto);

// Shows the verdict's boxes, once, after the unit of work has ended: the
// warnings, then the message in a warning box titled "Veltrano" when the
// verdict asks for one. Nothing for an accepted issue.
void InformarEmision(const ResultadoEmision &resultado);

// Puts the sealed file in place, whole (written under a temporary name,
// then renamed over any file of that name), without waiting for the disk:
// the stored row rebuilds a file a crash left missing or cut short (see
// AsegurarArchivoXmlFactura). Nothing when the verdict has no file. Throws
// ErrorVeltrano when the file cannot be written.
void ColocarXml(const ResultadoEmision &resultado);

// What the program puts between a file's name and the six signs of its
// temporary copy ("1-A.xml.~tmp-x8Qk2z"): no document file has a "~", so
// the start-up check tells every temporary copy from a file someone named.
inline constexpr char kMarcaTemporal[] = ".~tmp-";

// Writes the bytes of the file `archivo` will be under a temporary name in
// its folder, for ColocarXml to rename later; null when they cannot be
// written (ColocarXml then writes them itself and reports why).
std::shared_ptr<XmlPreparado> PrepararXml(const QString &archivo, const QByteArray &xml);

// Copies into the window's ClienteActual what the receiver check read (the
// fields ClienteActual keeps), or zeroes its balance and credit limit when
// the customer did not exist; nothing when the check did not run.
void ActualizarClienteActual(const ResultadoEmision &resultado, ClienteActual &cliente);
