#pragma once

#include "platform/db/basedatos.h"
#include "sales/addendas/reglasaddendas.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// The insurers' addenda of an invoice, Quálitas and Inbursa: one row per
// invoice that the capture windows load, check and save. No XML carries them.

// The values of one capture: the boxes' texts by their Datos index, and
// Quálitas' two lists.
struct DatosAddendaSeguro
{
    QString factura;
    QMap<int, QString> datos;
    QString vehiculoTipo, contactoTipo;
};

// A box and the column that stores it, in the order the save writes them.
struct CampoAddenda
{
    int caja;
    const char *columna;
};

// ---- Quálitas
const QList<CampoAddenda> &CamposAddendaQualitas();
const QStringList &TiposVehiculoQualitas(); // "PARTICULAR", "PUBLICO", "PUBLICO FEDERAL (CARGA)"
const QStringList &TiposContactoQualitas(); // "matriz" ... "otro"
// A new capture's boxes: "autos", "0001", "0", "000", the rest empty.
DatosAddendaSeguro AddendaQualitasInicial();
// The stored row of `factura`, every column; nothing when there is none.
std::optional<DatosAddendaSeguro> LeerAddendaQualitas(const BaseDatos &bd, const QString &factura);
// The supplier's data of the row with the latest date (code, contact,
// office and contact type) laid over `d`; false when the table is empty.
bool ProponerUltimaAddendaQualitas(const BaseDatos &bd, DatosAddendaSeguro &d);
// The vehicle of work order `orden` copied into `d` (a column without a
// value copies as empty); false when no order matches.
bool CopiarVehiculoOrden(const BaseDatos &bd, const QString &orden, DatosAddendaSeguro &d);
// The checks in their order, each with the page that shows its box.
std::optional<RechazoAddenda> ValidarAddendaQualitas(const DatosAddendaSeguro &d);
// The row of the invoice updated, or added, with the save's date `fecha`.
void GuardarAddendaQualitas(const BaseDatos &bd, const DatosAddendaSeguro &d, const QDate &fecha);

// ---- Inbursa
const QList<CampoAddenda> &CamposAddendaInbursa();
// Empty issuer and claim, "0.00" and "A".
DatosAddendaSeguro AddendaInbursaInicial();
// The stored row, the deductible formatted "#,##0.00".
std::optional<DatosAddendaSeguro> LeerAddendaInbursa(const BaseDatos &bd, const QString &factura);
std::optional<RechazoAddenda> ValidarAddendaInbursa(const DatosAddendaSeguro &d);
void GuardarAddendaInbursa(const BaseDatos &bd, const DatosAddendaSeguro &d);
