#pragma once

#include "common/sesion/comprobante.h"
#include "common/sesion/empresa.h"
#include "fiscal/documento/monedadocumento.h"
#include "fiscal/documento/numeroxml.h"
#include "platform/xml/documentoxml.h"

// The pieces of the CFDI 3.2 and CFD 2.2 documents that issue, stamping and
// regeneration build alike.

inline const QString kEspacioCfdi = QStringLiteral("http://www.sat.gob.mx/cfd/3");
inline const QString kEspacioCfd = QStringLiteral("http://www.sat.gob.mx/cfd/2");
inline const QString kEspacioXsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// A new document with its root "Comprobante": "cfdi:" prefixed in the CFDI
// namespace, or the CFD 2.2 namespace as the default; the schema instance
// namespace declared after it.
NodoXml CrearComprobanteXml(DocumentoXml &documento, bool cfdi);

// The root's attributes in the order of each standard (the namespace
// declarations come first), from the record, the amounts as `moneda` states
// them. The seal is set as the record holds it (empty while building).
void EstablecerComprobanteCFDi(NodoXml &raiz, const Comprobante &c, const MonedaDocumento &moneda);
void EstablecerComprobanteCFD(NodoXml &raiz, const Comprobante &c, const MonedaDocumento &moneda);

// The receiver's name and fiscal address.
struct ReceptorXml
{
    QString Rfc, Nombre, Calle, NoExterior, NoInterior, Colonia, Localidad, Referencia, Municipio, Estado, Pais,
        CodigoPostal;
};

// Emisor, Receptor, Conceptos and Impuestos with their indentation, appended
// to the root in that order, and the root's closing indentation.
// The amounts and taxes as `moneda` states them: made in the invoice form it
// carries retentions, in a credit note's it has none.
void AgregarCuerpoComprobante(NodoXml &raiz, const Comprobante &c, const MonedaDocumento &moneda, const Empresa &emisor,
                              const ReceptorXml &receptor);
