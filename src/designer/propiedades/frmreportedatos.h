#pragma once

#include "frmreportelista.h"

#include "platform/db/basedatos.h"

// "Datos": the columns a format's statement returns, with their type names,
// to bind a data field or a function. The GRUPO statement for a data field
// outside the details section, the DETALLES statement for one inside it and
// for every function.
class FrmReporteDatos : public FrmReporteLista
{
    Q_OBJECT
public:
    // `tituloSeccion`: the title bar of the object's section.
    FrmReporteDatos(const BaseDatos &base, const QString &sentencia, int seccion, bool usarDetalles,
                    const QString &dato, const QString &tituloSeccion, QWidget *padre = nullptr);

    static std::optional<QString> Pedir(const BaseDatos &base, const QString &sentencia, int seccion, bool usarDetalles,
                                        const QString &dato, const QString &tituloSeccion, QWidget *padre = nullptr);

private:
    void CargarCampos(const BaseDatos &base, const QString &sentencia, int seccion, bool usarDetalles,
                      const QString &dato, const QString &tituloSeccion);
};
