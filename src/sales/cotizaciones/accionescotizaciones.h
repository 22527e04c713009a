#pragma once

#include <QHash>
#include <QString>

#include <functional>

class FrmCotizacion;

// What the quotation and order windows hand on by name, filled where it is
// built: "GuardarCotizacion" and "GuardarPedido" (Guardar), "ImportarCotizacion"
// ("&Cotizaciones >>" of a new order). A name without its handler yet answers
// "Disponible próximamente".
using AccionCotizacion = std::function<void(FrmCotizacion &)>;
QHash<QString, AccionCotizacion> &accionesCotizaciones();

inline constexpr QStringView kGuardarCotizacion{u"GuardarCotizacion"};
inline constexpr QStringView kGuardarPedido{u"GuardarPedido"};
inline constexpr QStringView kImportarCotizacion{u"ImportarCotizacion"};
