#include "ventanalista.h"

// Placeholders until the list operations land.

bool VerificarSeguridad(VentanaLista &, int)
{
    return true;
}

void GuardarAnchoColumna(VentanaLista &, int) {}

bool GuardarAlineacionColumna(VentanaLista &, int, int, bool)
{
    return false;
}

bool CambiarAnchoCadena(QString &, const QString &, int)
{
    return false;
}

bool CambiarAlineacionCadena(QString &, const QString &, int, bool)
{
    return false;
}

void MostrarFilas(VentanaLista &) {}

void SumarSeleccion(VentanaLista &) {}

void ActualizarFila(VentanaLista &, const CondicionLista &, bool, int) {}

QVariant ValorColumna(VentanaLista &, const QString &, int)
{
    return {};
}

int IndiceColumna(VentanaLista &, const QString &)
{
    return 0;
}
