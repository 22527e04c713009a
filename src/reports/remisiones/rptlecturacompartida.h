#pragma once

#include "reports/remisiones/sentenciasremisiones.h"
#include "reports/ventana/ventanareporte.h"

#include <memory>
#include <optional>

// A report window whose print takes the grid's own rows.
class VentanaLecturaCompartida : public VentanaReporte
{
    Q_OBJECT
public:
    using VentanaReporte::VentanaReporte;

protected:
    // The first filters of a list of documents by customer, after the tool
    // bar of six buttons: "Del:" and "Al:", then "Cliente:" Datos(0).
    void agregarPeriodoYCliente();
    void leerPeriodoYCliente(PeriodoYCliente &filtros);
    // The grid of a run: with a shared read, from its rows, answering the
    // print's; else from the grid's own statement, whose first screen shows
    // at once.
    std::shared_ptr<const FilasReporte> mostrarLectura(const std::optional<LecturaCompartida> &lectura,
                                                       const SentenciaVentas &rejilla);
    // A run of a list of documents that prints them under their customers:
    // the grid with its columns; a print reads the command once, for the
    // grid and for the layout's preview with the title.
    void mostrarDocumentos(bool conImpresion, const SentenciaVentas &rejilla,
                           const QList<ColumnaRejillaVentas> &columnas, const ComandoJerarquico &comando,
                           const QString &titulo, const DefinicionReporte &layout);
};
