#pragma once

#include "common/productos/cambiopendiente.h"
#include "platform/db/basedatos.h"

#include <QList>
#include <QString>

#include <functional>

// The change of a product's code: the old code is replaced by the new one in
// the product row and in every table that names products, table by table. The
// pair of codes waits in the company row (`empresa`, numero 1) from the moment
// the catalog asks for the change until every step is done, so a change cut
// short (an error, a closed program, a lost connection) is taken up again at
// the next start.
//
// Each step is one unit of work: it lands whole or not at all. A step that
// landed leaves no row with the old code in its table, so when the change is
// taken up again the steps already done find nothing and the interrupted step
// runs again whole: the data itself records how far the change got.

struct PasoCambioCodigo
{
    QString tabla; // as the window shows it, without brackets
    QString columna;
};

// The steps in order. The product row comes first: its check that no other
// product holds the new code and its change land together, and from then on
// the unique product code keeps any other product from taking the new code
// while the lines follow.
const QList<PasoCambioCodigo> &PasosCambioCodigo();

// Empties both codes of the company row.
void BorrarCambioPendiente(const BaseDatos &bd);
// Whether a product holds that code.
bool ExisteProducto(const BaseDatos &bd, const QString &codigo);

// Callbacks of a run: `alIniciar` before each step (the window shows the table
// and moves its bar), `antesDeConfirmar` inside each step's unit of work after
// its change (tests interrupt the change there). Steps count from 1.
struct ObservadorCambio
{
    std::function<void(int paso, const QString &tabla)> alIniciar;
    std::function<void(int paso)> antesDeConfirmar;
};

// Carries out the change through every step and then clears the pending change.
// Refuses, before changing anything, when another product already holds the new
// code: the lines of both products would become one product's history; the
// pending change is then dropped (no later run could carry it out) and
// ErrorVeltrano says so. Any other failure throws ErrorVeltrano with the steps
// done so far done and the change still pending. While it is pending, both
// codes are reserved (ComprobarCodigoNoReservado), so a change cut short can
// always be taken up again.
void CambiarCodigo(const BaseDatos &bd, const CambioPendiente &cambio, const ObservadorCambio &observador = {});
