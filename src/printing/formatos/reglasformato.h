#pragma once

#include "platform/db/basedatos.h"

#include <QString>
#include <QVariant>

#include <array>

// The bounds within which a stored format is read back, and which a save
// keeps so that what it stores can be opened again.
inline constexpr int kAnchoReporteMaximo = 31999;
inline constexpr int kMargenMaximo = 9999;
inline constexpr int kCaracteresSentencia = 30000;
inline constexpr int kControlesMaximos = 1850;
inline constexpr int kPosicionMaxima = 32767;
inline constexpr int kColorMaximo = 16777215;
inline constexpr int kTamanoFuenteMaximo = 400;

// Why a report record cannot be taken at all, empty when it can: its kind
// word is not one of the fourteen (exact spelling), its width lies outside 1
// to 31999 twips, a margin (bottom, left, right, top) outside 0 to 9999, or
// its statement has no "|" or more than 30,000 characters.
QString MotivoRechazoReporte(const QString &documento, const QVariant &ancho, const std::array<QVariant, 4> &margenes,
                             const QString &sentencia);

// One save or deletion of a format's key at a time: on the server kind a lock
// on the key held until the unit of work ends, shared by readers, which then
// see one whole save; the file kind's unit of work holds the whole file.
void BloquearFormato(const BaseDatos &bd, const QString &clave, bool compartido = false);

// A stored number as the designer shows it: a whole number without a point.
QString TextoNumero(const QVariant &valor);
