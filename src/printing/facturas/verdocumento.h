#pragma once

#include "platform/db/basedatos.h"
#include "platform/db/comandojerarquico.h"
#include "platform/report/filasreporte.h"
#include "printing/facturas/formatos/formatosfijos.h"
#include "printing/facturas/formatosimpresion.h"
#include "printing/facturas/preparacionimpresion.h"

#include <QString>
#include <QTemporaryFile>

#include <functional>
#include <memory>
#include <optional>

struct Carpetas;

// The print-out drivers of invoices and customer credit notes: the
// document's check, its QR or series image, its series' print settings, the
// layout chosen by scheme and option, its rows, and then the preview or the
// PDF file.

// What a print-out reads of the session, and the folders whose ImagenCbb
// and Logotipo it sets for the layout.
struct EntornoImpresion
{
    BaseDatos bd;
    Carpetas *carpetas = nullptr;
    QString empresa;       // the trade name, the layouts' EMPRESA caption
    QString emitio;        // workstation and user, the layouts' Emitio caption
    QString nombreEmpresa; // the legal name, payee of the promissory note
    QString realizarPago;  // where customers pay
    bool tallas = false;   // the company sells by sizes
};

struct PeticionImpresion
{
    DocumentoImpreso documento = DocumentoImpreso::Factura;
    QString clave;
    int formato = 1; // 1 normal, 2 grouped, 3 one sheet, other the designed format
    bool pdf = false;
    QString marcaAgua; // the PDF's watermark word: empty, "Copia" or "Original"
};

// The sizes print's work database of an invoice, made by the sizes print:
// the connection to it, or nothing when it could not be made (the failure
// already shown). Until the sizes print is installed it answers
// "Disponible próximamente" and nothing.
using CreacionBaseTallas = std::function<std::optional<BaseDatos>(const BaseDatos &bd, const QString &factura)>;
CreacionBaseTallas &creacionBaseTallas();

// The designed format of a document (kind 7 or 12) through the program's
// handlers: "Disponible próximamente" and false while there is none.
bool ImprimirFormato(int tipo, const QString &clave);

// What the drivers leave for the layout once the document may print.
struct PreparacionImpresion
{
    EleccionFormato eleccion;
    ComandoJerarquico comando;
    FilasReporte filas;
    EntradaFormatoFijo entrada;
    // This print's QR picture: a file of its own, removed when the print is
    // over, so no other print shows it.
    std::shared_ptr<QTemporaryFile> imagenQr;
};

// The steps up to the layout: sets carpetas->ImagenCbb and Logotipo (empty
// first), shows the refusals and failures, hands a designed format over.
// Nothing when no layout is to open.
std::optional<PreparacionImpresion> PrepararImpresion(EntornoImpresion &e, const PeticionImpresion &p);

// The print-out: answers true only when the new PDF file is there; a
// preview (maximised, modeless), a refusal and a designed format answer
// false.
bool VerDocumento(EntornoImpresion &e, const PeticionImpresion &p);
bool VerFactura(EntornoImpresion &e, const QString &factura, int formato, bool pdf, const QString &marcaAgua);
bool VerNota(EntornoImpresion &e, const QString &nota, int formato, bool pdf, const QString &marcaAgua);
