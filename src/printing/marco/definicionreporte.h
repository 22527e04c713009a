#pragma once

#include "platform/db/basedatos.h"
#include "platform/db/comandojerarquico.h"
#include "platform/report/disenoreporte.h"
#include "platform/report/filasreporte.h"
#include "printing/marco/datosreporte.h"

#include <QString>

#include <functional>

// How a layout's preview opens: several at once, the one already open under
// the layout's name brought forward, the one open under its name closed for
// the new run's (a report's print always shows the rows it just read), or
// modal (the call returns once it is closed).
enum class AperturaReporte { Varias, UnaPorNombre, RenovarPorNombre, Modal };

// Which of the company's names the layout's label `EMPRESA` shows.
enum class NombreEmpresaReporte { Comercial, Legal };

// A report layout as the program registers it: the command it opens and its
// bands.
struct DefinicionReporte
{
    QString nombre; // "PrnClientes0"
    // The preview window's caption; empty, the title label's text.
    QString caption;
    // The command, in the form of the connection's kind: the layout's own, or
    // the command handed over.
    std::function<ComandoJerarquico(const BaseDatos &base, const DatosReporte &datos)> comando;
    std::function<DisenoReporte()> diseno;
    // The layout's own rules, once its rows are read and its captions set
    // (sections shown or hidden, pictures, captions from the rows).
    std::function<void(DisenoReporte &diseno, const FilasReporte &filas, const DatosReporte &datos)> alAbrir;
    // The title label takes DatosReporte.Titulo; otherwise its caption is
    // the layout's own.
    bool tomaTitulo = false;
    NombreEmpresaReporte empresa = NombreEmpresaReporte::Comercial;
    // The hourglass while the rows are read.
    bool cursorEspera = false;
    bool maximizada = false;
    AperturaReporte apertura = AperturaReporte::Varias;
};
