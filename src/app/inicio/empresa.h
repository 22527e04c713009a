#pragma once

#include "catalogs/empresa/registroempresa.h"
#include "common/sesion/empresa.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <exception>

class BaseDatos;

// What the reading of the company row answers: the record, the protected
// passwords that could not be read, and the failure that ended the reading.
struct EmpresaLeida
{
    Empresa empresa;
    // A protected password that cannot be read (another installation's key, no
    // key, a damaged value) becomes the empty text and the rest of the row is
    // still read: these name the fields so left, and the first one's cause.
    QStringList ilegibles;
    QString causa;
    // The failure that ended the reading at a field: the fields read before it
    // have their new values, it and those after keep the ones they had.
    std::exception_ptr fallo;
};

// Reads the company row (`empresa`, numero 1) over `empresa`, the record as it
// is. Without a row only the settings that have a value of their own for that
// case change (tax rate, backup hours, stock and case options, mail account);
// every other field keeps what it had. Never throws: a failure is answered.
EmpresaLeida LeerEmpresa(const BaseDatos &bd, Empresa empresa);

// Throws what the session load shows after reading the company: the failure
// that ended the reading, or else one ErrorVeltrano naming the unreadable
// passwords and the cause. Returns when there is nothing to show.
void InformarEmpresaLeida(const EmpresaLeida &leida);

// The conversions of the company row's columns.
// Text: the value as text, the empty text for a null.
QString TextoEmpresa(const QVariant &valor);
// Number: "0" followed by the value as text, read as a number, so a null is 0;
// a text that is then no number (letters, a minus sign) throws ErrorVeltrano.
double NumeroEmpresa(const QVariant &valor);
// Whole number: the number rounded, a half to the even integer; throws also
// when it does not fit in 16 bits.
int EnteroEmpresa(const QVariant &valor);
// Flag: true exactly for the text "S".
bool BanderaEmpresa(const QVariant &valor);
