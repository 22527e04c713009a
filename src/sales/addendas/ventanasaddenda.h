#pragma once

#include <QString>

class QWidget;

// Registers the addenda capture windows: "FrmAddendaCoppel" (over the
// invoice edit window whose amounts it reads), "FrmAddendaQualitas" and
// "FrmAddendaInbursa".
void InstalarVentanasAddenda();

// The invoice window's Addenda button once the customer's kind is read:
// the capture window of that kind shown modally over `factura` (Quálitas
// with no work order, so no vehicle is copied). False for a kind that has
// no window.
bool AbrirVentanaAddenda(const QString &tipo, QWidget *factura);
