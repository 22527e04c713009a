#pragma once

#include "platform/db/basedatos.h"
#include "platform/report/disenoreporte.h"
#include "reports/marco/datosreporte.h"

#include <QString>

#include <functional>

// A report layout as the program registers it: the statement it opens and
// its bands.
struct DefinicionReporte
{
    QString nombre; // "PrnClientes0"
    // The statement, in the form of the connection's kind: the layout's own,
    // or the command handed over.
    std::function<QString(const BaseDatos &base, const DatosReporte &datos)> comando;
    std::function<DisenoReporte()> diseno;
    // The title label takes DatosReporte.Titulo; otherwise its caption is
    // the layout's own.
    bool tomaTitulo = false;
    // The hourglass while the rows are read.
    bool cursorEspera = false;
};
