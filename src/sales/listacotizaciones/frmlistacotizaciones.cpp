/*
 * Runs the quotation list and the customer order list with one class, their differences held in
 * two constant definitions. The constructor builds the toolbar, the menus, the keys and the load
 * hook from the definition, and these lead to the same methods whichever way the user starts them.
 * Colouring rests on m_regla: ColorearPedidos() sets it for the whole grid, and colorearFilas()
 * applies it again to single rows after an add, edit or cancel. Quotations have no rule, so their
 * rows stay uncoloured.
 */
#include "frmlistacotizaciones.h"

#include "catalogs/listas/busquedalista.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/texto.h"
#include "lists/bajas/mdiiniciobajas.h"
#include "lists/ventanalista/teclaslista.h"
#include "platform/grid/rejilla.h"

#include <QAction>
#include <QToolBar>

namespace {

using TeclaCotizacion = TeclaLista<FrmListaCotizaciones>;
using MTecla = ModificadoresTecla;

// F4 the list's own search (Buscar).
const BusquedasLista<FrmListaCotizaciones> kBusquedasCotizaciones{
    &FrmListaCotizaciones::BuscarFolio,  &FrmListaCotizaciones::BuscarCliente,     &FrmListaCotizaciones::Buscar,
    &FrmListaCotizaciones::BuscarCodigo, &FrmListaCotizaciones::BuscarDescripcion, &FrmListaCotizaciones::VerDocumento};
const TeclaCotizacion kTeclasCotizaciones[] = {
    {Qt::Key_3, MTecla::ConCtrl, [](FrmListaCotizaciones &v) { v.VerDocumento(3); }}, // quotations only
};

// Whether the list has the table's row for the key: the orders have no
// second print-out, so Ctrl+3 is not theirs.
bool admiteTecla(const FrmListaCotizaciones &v, int clave)
{
    // Keys other than 3 pass at once. For key 3 the quotations have a reporte3 and pass, while the
    // orders have an empty one and are refused.
    return clave != Qt::Key_3 || !v.definicion().reporte3.isEmpty();
}

} // namespace

const DefinicionListaCotizaciones &DefinicionCotizaciones()
{
    // The values follow the field order of DefinicionListaCotizaciones, and neighbouring strings
    // swapped by mistake would still compile. The window keeps only a reference to this object, so
    // it must outlive the window; being static, it does.
    static const DefinicionListaCotizaciones d{QStringLiteral("FrmCotizaciones"),
                                               QStringLiteral("Cotizaciones"),
                                               QStringLiteral("cotizacion"),
                                               QStringLiteral("cotizaciones detalles"),
                                               QStringLiteral("FrmCotizacionesA"),
                                               QStringLiteral("FrmCotizacionesC"),
                                               QStringLiteral("Insert"),
                                               QStringLiteral("Ctrl-1, Ctrl-2, Ctrl-3"),
                                               QStringLiteral("PrnVerCotizaciones1"),
                                               QStringLiteral("PrnVerCotizaciones2"),
                                               4,
                                               false};
    return d;
}

const DefinicionListaCotizaciones &DefinicionPedidos()
{
    static const DefinicionListaCotizaciones d{QStringLiteral("FrmPedidos"),
                                               QStringLiteral("Pedidos"),
                                               QStringLiteral("pedido"),
                                               QStringLiteral("pedidos detalles"),
                                               QStringLiteral("FrmPedidosA"),
                                               QStringLiteral("FrmPedidosC"),
                                               QStringLiteral("Altas Solicitado por REFACCIONES"),
                                               QStringLiteral("Ctrl-1"),
                                               QStringLiteral("PrnVerPedidos1"),
                                               QString(),
                                               5,
                                               true};
    return d;
}

std::optional<ColoresFila> ColoresEstadoPedido(const QString &status)
{
    // The comparison is exact and case-sensitive: "Por surtir" or a status with a trailing space
    // gets no colour.
    if (status == QLatin1String("POR SURTIR"))
        return kFilaRoja;
    if (status == QLatin1String("BACKORDER"))
        return kFilaAmarilla;
    return std::nullopt;
}

FrmListaCotizaciones::FrmListaCotizaciones(const DefinicionListaCotizaciones &definicion, QWidget *padre)
    : VentanaLista(definicion.caption, true, padre)
    , m_def(definicion)
{
    fijarDocumento(m_def.nombre, m_def.clave);
    // The cancel of "Bajas", Delete and the row menu paints its row again,
    // which the base's cancel does not.
    iniciarDocumentos([this] { AbrirAltas(); }, [this] { AbrirCambios(); }, Cuarta::Separador, m_def.ayudaAltas,
                      QStringLiteral("Supr, Ctrl-Supr"), [this] { DarDeBaja(); });
    QList<std::pair<QString, std::function<void()>>> ver{{QStringLiteral("Diseño"), [this] { VerDocumento(2); }}};
    if (!m_def.reporte3.isEmpty())
        ver << std::pair<QString, std::function<void()>>{QStringLiteral("-"), {}}
            << std::pair<QString, std::function<void()>>{QStringLiteral("Código"), [this] { VerDocumento(3); }};
    // Buttons are added in a fixed order because the guards address them by position:
    // operacionPermitida(6) means this one, and habilitado(7) the next. A button inserted earlier
    // would make those checks look at the wrong one.
    menuBoton(agregarBoton(QStringLiteral("Ver"), m_def.ayudaVer, [this] { VerDocumento(1); }), ver);
    agregarCodigoYDescripcion([this] { BuscarCodigo(); }, [this] { BuscarDescripcion(); });
    agregarCerrar(false);
    fijarTeclas(kBusquedasCotizaciones, kTeclasCotizaciones, &admiteTecla);

    // Must exist before the load hook below can run, because ColorearPedidos() dereferences it.
    m_marca = new MarcaFilas(*Fg1, this);
    colorearAlCargar([this] { ColorearPedidos(); }, true);
}

void FrmListaCotizaciones::ColorearPedidos()
{
    // Quotations get 0, which counts as no status column. The rule is then left null, which also
    // makes colorearFilas() return at once.
    const int status = m_def.pedidos ? IndiceColumna(*this, QStringLiteral("status")) : 0;
    m_regla = nullptr;
    // The column index is copied into the rule, so it holds until the next call of
    // ColorearPedidos() looks the column up again.
    if (status > 0)
        m_regla = [status](const Rejilla &grid, int fila) { return ColoresEstadoPedido(grid.texto(fila, status)); };
    m_marca->aplicarConColumnas({status}, m_regla);
}

void FrmListaCotizaciones::colorearSiRecargada()
{
    // A search whose answer was empty loaded nothing: the grid keeps its
    // colours, rewritten rows included.
    if (!m_marca->activa())
        ColorearPedidos();
}

void FrmListaCotizaciones::colorearFilas(int desde, int hasta)
{
    // Without a rule, or with the marks no longer active, there is nothing to bring up to date. An
    // inverted range is how AbrirAltas() says that no row was added.
    if (!m_regla || !m_marca->activa() || desde > hasta)
        return;
    Rejilla &grid = *Fg1;
    // Columns count from 0 and painting starts at 1, so column 0 keeps its look. A grid with a
    // single column gives 0 here and is left alone.
    const int ultima = grid.columnas() - 1;
    if (ultima < 1)
        return;
    ConManejoDeErrores([&] {
        const Rejilla::CambiosAgrupados cambios(grid);
        // Clamped at both ends: heading rows are never painted, and a row number taken before the
        // grid shrank does not reach past its end.
        for (int f = qMax(desde, grid.filasFijas()); f <= hasta && f < grid.filas(); ++f) {
            const std::optional<ColoresFila> colores = m_regla(grid, f);
            // When the rule gives no colours, an invalid QColor is written instead of skipping the
            // row. A row that goes from "BACKORDER" to another status thus loses its yellow.
            grid.fijarColorFondo(f, 1, f, ultima, colores ? colores->fondo : QColor());
            grid.fijarColorTexto(f, 1, f, ultima, colores ? colores->texto : QColor());
        }
    });
}

QString FrmListaCotizaciones::claveActual()
{
    return LimpiarTexto(ValorColumna(*this, m_def.clave, 0));
}

void FrmListaCotizaciones::AbrirAltas()
{
    // Taken before the window opens so that the new row can be told apart. With 10 rows before and
    // 11 after, the range is 10 to 10; with none added it is 10 to 9 and colorearFilas() returns.
    const int antes = Fg1->filas();
    abrirDesdeBoton(1, m_def.altas);
    // The saved document came in as the list's new last row (none: nothing to paint).
    colorearFilas(antes, Fg1->filas() - 1);
}

void FrmListaCotizaciones::AbrirCambios()
{
    RegistroActual &r = entorno().registroActual;
    // The row is remembered before the edit window opens, so the one repainted is the one that was
    // edited, whatever row is current on return.
    const int fila = Fg1->fila();
    if (abrirConFila(3, m_def.cambios, m_def.pedidos ? r.Pedido : r.Cotizacion, [this] { return claveActual(); }))
        colorearFilas(fila, fila);
}

void FrmListaCotizaciones::DarDeBaja()
{
    // Remembered before the cancel for the same reason as in AbrirCambios(); a cancel that answers
    // false leaves the colours untouched.
    const int fila = Fg1->fila();
    if (BajaDesdeLista(*this))
        colorearFilas(fila, fila);
}

void FrmListaCotizaciones::VerDocumento(int modo)
{
    // The button, its menu entries and Ctrl+3 all come through here, so one check on position 6
    // covers the three print modes.
    if (!operacionPermitida(6))
        return;
    ImprimirDocumento(claveActual(), modo);
}

// Mode 1 takes reporte1 and mode 3 reporte3; an empty name falls through to the designed format.
// Mode 2 on quotations therefore calls imprimirFormato with document kind 4, and on orders with 5.
// The guard is in VerDocumento(), so a direct caller has to make its own check.
void FrmListaCotizaciones::ImprimirDocumento(const QString &clave, int modo)
{
    // The layout is shown modeless: the list stays usable.
    const QString reporte = modo == 1 ? m_def.reporte1 : modo == 3 ? m_def.reporte3 : QString();
    if (!reporte.isEmpty())
        verReporte(reporte, clave);
    else
        imprimirFormato(m_def.documento, clave);
}

void FrmListaCotizaciones::BuscarFolio()
{
    BuscarNumeroDocumento(*this, QStringLiteral("folio"));
    colorearSiRecargada();
}

void FrmListaCotizaciones::BuscarCliente()
{
    BuscarNumeroDocumento(*this, QStringLiteral("cliente"));
    colorearSiRecargada();
}

void FrmListaCotizaciones::BuscarAgente()
{
    BuscarNumeroDocumento(*this, QStringLiteral("agente"));
    colorearSiRecargada();
}

void FrmListaCotizaciones::BuscarReferencia()
{
    BuscarEnLista(*this, QStringLiteral("referencia"), QStringLiteral("Referencia a Buscar"),
                  BusquedaLista::ContieneTexto, true);
    colorearSiRecargada();
}

void FrmListaCotizaciones::Buscar()
{
    if (m_def.pedidos)
        BuscarReferencia();
    else
        BuscarAgente();
}

void FrmListaCotizaciones::buscarEnLineas(bool porCodigo)
{
    // The order matters: with button 7 disabled the method ends before VerificarSeguridad is
    // called. Both line searches, by code and by description, share this position.
    if (!habilitado(7) || !VerificarSeguridad(*this, 7))
        return;
    BuscarPorLineas(entorno().base, *this, m_def.clave, m_def.detalles, porCodigo);
    colorearSiRecargada();
}

void FrmListaCotizaciones::BuscarCodigo()
{
    buscarEnLineas(true);
}

void FrmListaCotizaciones::BuscarDescripcion()
{
    buscarEnLineas(false);
}
