/*
 * Fills the shared list dialog with the columns returned by one half of a stored statement pair,
 * adding a third grid column for each type name. The constructor shapes the grid before
 * CargarCampos adds rows to it. Pedir runs the dialog modally and returns the accepted column
 * name, or nothing when it closes without one.
 */
#include "frmreportedatos.h"

#include "reglaspropiedades.h"

#include "designer/comandos/comandosreporte.h"

#include "common/sesion/errores.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"

#include <QLabel>

FrmReporteDatos::FrmReporteDatos(const BaseDatos &base, const QString &sentencia, int seccion, bool usarDetalles,
                                 const QString &dato, const QString &tituloSeccion, QWidget *padre)
    : FrmReporteLista(QStringLiteral("Datos"), QStringLiteral("Datos"), 3000, padre)
{
    setObjectName(QStringLiteral("FrmReporteDatos"));
    Lista->fijarColumnas(3);
    Lista->fijarTexto(0, 2, QStringLiteral("Tipo"));
    Lista->fijarAnchoColumna(2, 1200);
    Lista->fijarAlineacionColumna(2, AlineacionRejilla::Centro);
    // Measured after the third column has its width, so the minimum width counts it.
    ajustarAncho();
    // Stays in place when the load ends early, since CargarCampos writes the section title only as
    // its last step.
    Status->setText(QStringLiteral("Dato"));
    ConManejoDeErrores([&] { CargarCampos(base, sentencia, seccion, usarDetalles, dato, tituloSeccion); });
}

std::optional<QString> FrmReporteDatos::Pedir(const BaseDatos &base, const QString &sentencia, int seccion,
                                              bool usarDetalles, const QString &dato, const QString &tituloSeccion,
                                              QWidget *padre)
{
    FrmReporteDatos d(base, sentencia, seccion, usarDetalles, dato, tituloSeccion, padre);
    d.exec();
    return d.resultado();
}

void FrmReporteDatos::CargarCampos(const BaseDatos &base, const QString &sentencia, int seccion, bool usarDetalles,
                                   const QString &dato, const QString &tituloSeccion)
{
    // From "A|B", section 3 reads "B"; any other section reads "A" unless usarDetalles is set.
    // Without a "|" the list keeps just its heading row, and aceptarFila then accepts nothing.
    const qsizetype p = sentencia.indexOf(QLatin1Char('|'));
    if (p < 0)
        return;
    const bool detalles = seccion == 3 || usarDetalles;
    const QString texto = detalles ? sentencia.mid(p + 1) : sentencia.left(p);
    if (texto.trimmed().isEmpty())
        throw ErrorVeltrano(QStringLiteral("No existe la sentencia %1")
                                .arg(detalles ? QStringLiteral("DETALLES") : QStringLiteral("GRUPO")));
    const QList<CampoBase> campos = CamposDeFormato(base, texto);
    for (int i = 0; i < campos.size(); ++i) {
        agregar(i + 1, campos.at(i).nombre);
        Lista->fijarTexto(Lista->filas() - 1, 2, NombreTipoCampo(campos.at(i).tipo));
    }
    Lista->fijarFuente(0, 0, Lista->filas() - 1, 0, QStringLiteral("Small Fonts"), 7);
    ubicar(dato);
    Status->setText(tituloSeccion.trimmed());
}
