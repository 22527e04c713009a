#pragma once

#include "platform/manejadores/manejadores.h"
#include "printing/marco/definicionreporte.h"
#include "printing/marco/tablareporte.h"

#include <QList>
#include <QString>

// The report window `Ventana` opens under its menu name.
template<typename Ventana>
void RegistrarVentana(const QString &nombre)
{
    manejadores().ventanas.insert(nombre, [](QWidget *padre) -> QWidget * { return new Ventana(padre); });
}

// Each table's layout opens under the table's name, with the command its
// window hands over.
void RegistrarLayouts(const QList<TablaReporte> &tablas, const DefinicionReporte &(*layout)(const QString &nombre));
