#include "comandosreporte.h"

void SeleccionarReporteEn(DocumentoFormato &documento)
{
    documento.TipoSeleccionado = QStringLiteral("Reporte");
    documento.Actual.fill(0);
}
