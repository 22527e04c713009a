/*
 * Lists products with stock in store 1 that have neither sold nor been bought for a chosen number
 * of days and that have a purchase of the chosen type. The constructor lays out numbered boxes,
 * leerFiltros reads them back by the same numbers, and MostrarReporte hands the result to
 * SentenciaObsoletosLpa for the statement. The base class runs it and fills the grid; a print then
 * reuses the rows it returns, grouped by brand.
 */
#include "ventanasinventario.h"

#include "reports/inventario/rejillainventario.h"

#include "catalogs/herramientas/archivoscsv.h"
#include "common/documentos/numeracion.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/ui/interfazusuario.h"
#include "printing/marco/inicioreporte.h"
#include "reports/inventario/layoutsinventario.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

using namespace AlineacionRejilla;

RptObsoletosLpa::RptObsoletosLpa(QWidget *padre)
    : VentanaReporteObsoletos(QStringLiteral("rptObsoletosLpa"), QStringLiteral("Obsoletos por tipo de compras"), padre)
{
    agregarCaja(0, QStringLiteral("Marca:"), QStringLiteral("1,marcas"), QStringLiteral("Catálogo de marcas"));
    agregarCaja(1, QStringLiteral("Línea:"), QStringLiteral("1,lineas"), QStringLiteral("Catálogo de líneas"));
    nuevaFila();
    agregarTexto(QStringLiteral("Mostrar refacciones a más de:"));
    agregarCajaSinCaption(2, QStringLiteral("1"), QStringLiteral("365"));
    agregarTexto(QStringLiteral("días sobre ventas, y "));
    agregarCajaSinCaption(3, QStringLiteral("1"), QStringLiteral("180"));
    agregarTexto(QStringLiteral("días sobre la última compra"));
    nuevaFila();
    agregarCaja(4, QStringLiteral("Con un costo de inventario mayor o igual a:"), QStringLiteral("2"), QString(),
                QStringLiteral("500.00"));
    // The chosen text itself becomes the filter on the purchase's type, and the empty first entry
    // selects purchases without a type.
    agregarLista(1, QStringLiteral("Reporte"), TiposCompraObsoletos());
}

// The box and list numbers are those given in the constructor; renumbering one side alone would
// read the wrong filter.
FiltrosObsoletosLpa RptObsoletosLpa::leerFiltros()
{
    FiltrosObsoletosLpa f;
    f.marca = leerNumero(0);
    f.linea = leerNumero(1);
    f.diasVenta = leerEnteroSinSigno(2);
    f.diasCompra = leerEnteroSinSigno(3);
    QLineEdit *costo = Datos(4);
    f.costo = ValorNumerico(costo->text());
    // Written back formatted, so the box shows the number the filter works with.
    costo->setText(FormatoNumero(f.costo, kImporteInventario));
    f.tipo = Combo(1)->currentText();
    return f;
}

void RptObsoletosLpa::MostrarReporte(bool Imprimir)
{
    // The load starts on "LPA", the list's second entry.
    if (!m_abierta && Combo(1)->currentIndex() == 0)
        Combo(1)->setCurrentIndex(1);
    // From the second run on, the empty first entry is taken as the user's choice and no longer
    // moved to LPA.
    m_abierta = true;
    const FiltrosObsoletosLpa f = leerFiltros();
    const QDate hoy = Ahora().date();
    const BaseDatos &bd = entorno().base;
    // Null unless printing. The lambda captures locals by reference, which holds because
    // mostrarObsoletos calls it once before it returns.
    const std::shared_ptr<const FilasReporte> filas = mostrarObsoletos(
        bd, Imprimir, [&](bool impresion) { return SentenciaObsoletosLpa(bd, f, hoy, impresion); });
    const QString al = QStringLiteral("\ral ") + HoyTitulo();
    // These four columns must keep the statement's order, each date followed by its days, since
    // the common columns are placed around them by position.
    aplicarColumnasObsoletos(QStringLiteral("Nombre de Linea"),
                             {{QStringLiteral("Fecha\rUltima Compra"), Centro, 1800, kFechaInventario},
                              {QStringLiteral("Días Obsoleto\rUltima Compra") + al, Centro, 1800, {}},
                              {QStringLiteral("Fecha\rUltima Venta"), Centro, 1800, kFechaInventario},
                              {QStringLiteral("Días Obsoleto\rUltima Venta") + al, Centro, 1500, {}}},
                             810);
    if (Imprimir) {
        DatosReporte datos;
        datos.Titulo = QStringLiteral("OBSOLETOS DE COMPRAS TIPO ") + f.tipo + QStringLiteral(" AL ") + HoyTitulo();
        // Every brand forms a group, as designed; with no product listed the
        // layout has nothing to report and says so.
        datos.Filas = filas->filas() > 0 ? std::make_shared<const FilasReporte>(PorMarcas(bd, *filas, false)) : filas;
        const QString dias = QStringLiteral("Dias Obsoletos al ") + HoyTitulo();
        datos.Etiquetas.insert(QStringLiteral("e7"), dias);
        datos.Etiquetas.insert(QStringLiteral("e8"), dias);
        imprimir(LayoutInventario(QStringLiteral("PrnObsoletos2")), datos);
    }
}
