#pragma once

#include "common/sesion/sesion.h"
#include "platform/db/basedatos.h"

#include <QByteArray>
#include <QString>

// The Coppel addenda put into an invoice's XML file after its capture. A
// stamped file is never written anew from a tree: the addenda's bytes are
// spliced in before the root's end tag and every other byte stays as it was,
// so the seal and the stamp go on verifying. The file is written once,
// whole.

// The document without the addenda elements that close its root (the root's
// last element children whose name holds "addenda", and the whitespace that
// follows each). Throws ErrorVeltrano when the bytes are no document.
QByteArray QuitarAddendasXml(const QByteArray &xml);

// The document `xml` with the Coppel addenda of invoice `clave` as the root's
// last child, in the root's namespace, repeating the cadena original of the
// document without addenda by its scheme's stylesheet (CFDI 3.2 or CFD 2.2).
// Earlier addenda are removed first. Throws ErrorVeltrano with the message to
// show when the rows are missing or the cadena cannot be had.
QByteArray DocumentoConAddendaCoppel(const BaseDatos &bd, const Carpetas &carpetas, const QString &clave,
                                     const QByteArray &xml);

// The file at `ruta` with its earlier addenda removed and the Coppel addenda
// of `clave` inserted; the refusals and failures are shown (critical boxes
// titled "Veltrano") and answer false, leaving the file without addenda.
bool InsertarAddendaXml(const BaseDatos &bd, const Carpetas &carpetas, const QString &clave, const QString &ruta);

// The step after a capture save: the invoice's file in Carpetas.Xml, its
// addenda inserted, and the outcome shown.
void ActualizarAddendaXml(const BaseDatos &bd, const Carpetas &carpetas, const QString &clave);
