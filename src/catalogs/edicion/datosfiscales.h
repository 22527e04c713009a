#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class BaseDatos;

// What the customer and supplier windows share of a party's fiscal data.

// The ledger account proposed for a catalog row: the catalog's prefix
// ("100-003-" customers, "200-100-" suppliers, "100-002-" banks) and the
// number in at least six digits.
QString CuentaPropuesta(const QString &prefijo, qint64 numero);

// The lowest number of another row of `tabla` ("clientes", "proveedores")
// with the same non-empty RFC; none when the RFC is empty or free. The
// warning it feeds never blocks a save.
std::optional<qint32> NumeroConRfc(const BaseDatos &bd, const QString &tabla, qint32 numero, const QString &rfc);

// The first fiscal-address box left empty, street to country (Datos(3) to
// Datos(11) in the order the windows check them), with its message; `datos`
// holds the boxes' texts by index. The postal code is each window's own rule.
struct CampoFaltante
{
    QString mensaje;
    int caja = 0;
};
std::optional<CampoFaltante> RevisarDomicilioFiscal(const QStringList &datos);

// A labelled box of a catalog window, as the windows list them.
struct CajaCatalogo
{
    int indice;
    const char16_t *etiqueta;
    const char *columna;
    int longitud;
    bool correo = false; // lower-cased, an e-mail address
};

// The fiscal address after the RFC: street to postal code, Datos(3) to
// Datos(12).
const QList<CajaCatalogo> &CajasDomicilioFiscal();
// The contact page: contact to type, Datos(20) to Datos(27), the three
// e-mail boxes lower-cased.
const QList<CajaCatalogo> &CajasContacto();
