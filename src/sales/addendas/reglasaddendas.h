#pragma once

#include "sales/addendas/guardadoaddendacoppel.h"

#include <QList>
#include <QString>

#include <optional>

// The loads and checks of the addenda capture windows, apart from their
// widgets.

// A check that refuses a save: the warning, the box that gets the focus (the
// window's Datos index) and the page to show first (1 on; 0 none).
struct RechazoAddenda
{
    QString mensaje;
    int caja = 0;
    int pagina = 0;
};

// ---- Coppel

// The header of invoice `factura` as the boxes show it: texts cleaned, the
// two numbers as plain numbers ("0" for none), the order date. Nothing when
// the invoice has no addenda yet.
std::optional<DatosAddendaCoppel> LeerAddendaCoppel(const BaseDatos &bd, const QString &factura);
// The header with the latest order date of any invoice, the proposal for a
// first capture (the window takes only the supplier and warehouse from it).
std::optional<DatosAddendaCoppel> LeerUltimaAddendaCoppel(const BaseDatos &bd);
// The stored lines of `factura` by item, numbered afresh from 1, their
// numbers as plain numbers.
QList<LineaAddendaCoppel> LeerLineasAddendaCoppel(const BaseDatos &bd, const QString &factura);
// The header's checks in their order (the boxes Datos(0) to Datos(9)).
std::optional<RechazoAddenda> ValidarAddendaCoppel(const DatosAddendaCoppel &d);
// A grid cell once its edit ends: empty while the row's "Estilo Coppel" is
// empty; the three text columns cleaned and upper-cased; the number columns
// as the plain number the text reads.
QString TextoAddendaCoppelTrasEditar(int columna, const QString &texto, const QString &estiloCoppel);
