#pragma once

#include "platform/db/basedatos.h"

#include <QByteArray>
#include <QString>

class NodoXml;

// Coppel's addenda ("requestForPayment", structure CPLR1.0) of an invoice,
// built from the rows the capture window stored in [addenda coppel] and
// [addenda coppel detalles].

// The cadena original of the document `xml` by the stylesheet at `hojaEstilo`.
// Throws ErrorVeltrano with the reason (the stylesheet's name, or " Para el
// documento XML") when it cannot be had: an addenda never repeats an empty
// cadena.
QString CadenaOriginalCfdi(const QByteArray &xml, const QString &hojaEstilo);

// Whether both tables hold rows of the invoice `clave`; otherwise `mensaje`
// receives the refusal to show.
bool ExisteAddendaCoppel(const BaseDatos &bd, const QString &clave, QString *mensaje = nullptr);

// Appends the addenda of invoice `clave` (an "Addenda" element of the root's
// namespace `espacio` and prefix) as the last child of the root `raiz`.
// `cadena` is the invoice's cadena original. Throws ErrorVeltrano when the
// header row is missing.
void AgregarAddendaCoppel(const BaseDatos &bd, const QString &clave, const QString &cadena, NodoXml &raiz,
                          const QString &espacio);
