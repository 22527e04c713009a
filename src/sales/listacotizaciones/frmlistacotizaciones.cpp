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

const QColor kRojoPedido(255, 0, 0);
const QColor kBlancoPedido(255, 255, 255);
const QColor kAmarilloPedido(255, 255, 0);
const QColor kNegroPedido(0, 0, 0);

using TeclaCotizacion = TeclaLista<FrmListaCotizaciones>;
using MTecla = ModificadoresTecla;

void ordenarYColorear(FrmListaCotizaciones &v)
{
    OrdenarLista(v);
    v.ColorearPedidos();
}

void recargarLista(FrmListaCotizaciones &v)
{
    RecargarForma(v);
}

void buscarCuarta(FrmListaCotizaciones &v)
{
    v.Buscar();
}

const TeclaCotizacion kTeclasCotizaciones[] = {
    {Qt::Key_Escape, MTecla::Cualquiera, [](FrmListaCotizaciones &v) { v.CerrarLista(); }},
    {Qt::Key_Insert, MTecla::Cualquiera, [](FrmListaCotizaciones &v) { v.AbrirAltas(); }},
    {Qt::Key_Return, MTecla::Cualquiera, [](FrmListaCotizaciones &v) { v.AbrirCambios(); }},
    {Qt::Key_Enter, MTecla::Cualquiera, [](FrmListaCotizaciones &v) { v.AbrirCambios(); }},
    {Qt::Key_Delete, MTecla::ConCtrl, [](FrmListaCotizaciones &v) { v.BorrarRegistro(); }},
    {Qt::Key_Delete, MTecla::SinCtrl, [](FrmListaCotizaciones &v) { v.DarDeBaja(); }},
    {Qt::Key_F2, MTecla::Ninguno, [](FrmListaCotizaciones &v) { v.BuscarFolio(); }},
    {Qt::Key_F3, MTecla::Ninguno, [](FrmListaCotizaciones &v) { v.BuscarCliente(); }},
    {Qt::Key_F4, MTecla::Ninguno, &buscarCuarta},
    {Qt::Key_F5, MTecla::Ninguno, &recargarLista},
    {Qt::Key_F6, MTecla::Ninguno, [](FrmListaCotizaciones &v) { v.BuscarCodigo(); }},
    {Qt::Key_F7, MTecla::Ninguno, [](FrmListaCotizaciones &v) { v.BuscarDescripcion(); }},
    {Qt::Key_F8, MTecla::Ninguno, nullptr}, // the working year: the list base's own
    {Qt::Key_F9, MTecla::ConCtrl, nullptr}, // the list designer
    {Qt::Key_1, MTecla::ConCtrl, [](FrmListaCotizaciones &v) { v.VerDocumento(1); }},
    {Qt::Key_2, MTecla::ConCtrl, [](FrmListaCotizaciones &v) { v.VerDocumento(2); }},
    {Qt::Key_3, MTecla::ConCtrl, [](FrmListaCotizaciones &v) { v.VerDocumento(3); }}, // quotations only
    {Qt::Key_B, MTecla::ConCtrl, nullptr},                                            // the column filter
    {Qt::Key_C, MTecla::ConCtrl, [](FrmListaCotizaciones &v) { v.CopiarSeleccion(); }},
    {Qt::Key_Space, MTecla::ConCtrl, &ordenarYColorear},
};

// The row of the key table for this list: the orders have no second
// print-out, so Ctrl+3 is not theirs.
const TeclaCotizacion *teclaDeLista(const DefinicionListaCotizaciones &def, int clave,
                                    Qt::KeyboardModifiers modificadores)
{
    if (clave == Qt::Key_3 && def.reporte3.isEmpty())
        return nullptr;
    return BuscarTeclaLista(kTeclasCotizaciones, clave, modificadores);
}

} // namespace

const DefinicionListaCotizaciones &DefinicionCotizaciones()
{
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
    if (status == QLatin1String("POR SURTIR"))
        return ColoresFila{kRojoPedido, kBlancoPedido};
    if (status == QLatin1String("BACKORDER"))
        return ColoresFila{kAmarilloPedido, kNegroPedido};
    return std::nullopt;
}

FrmListaCotizaciones::FrmListaCotizaciones(const DefinicionListaCotizaciones &definicion, QWidget *padre)
    : VentanaLista(definicion.caption, true, padre)
    , m_def(definicion)
{
    setObjectName(m_def.nombre);
    Requerido1 = m_def.clave;
    Requerido2 = QStringLiteral("periodo");
    agregarBoton(QStringLiteral("Altas"), m_def.ayudaAltas, [this] { AbrirAltas(); });
    // "Bajas" is built here rather than by agregarBajasYCambios: the cancel
    // paints its row again, which the base's cancel does not.
    menuBoton(agregarBoton(QStringLiteral("Bajas"), QStringLiteral("Supr, Ctrl-Supr"), [this] { DarDeBaja(); }),
              {{QStringLiteral("Borrar"), [this] { BorrarRegistro(); }}});
    agregarBoton(QStringLiteral("Cambios"), QStringLiteral("Enter"), [this] { AbrirCambios(); });
    Toolbar1->addSeparator();
    agregarBoton(QStringLiteral("Copiar"), QStringLiteral("Ctrl-C"), [this] { CopiarSeleccion(); });
    QList<std::pair<QString, std::function<void()>>> ver{{QStringLiteral("Diseño"), [this] { VerDocumento(2); }}};
    if (!m_def.reporte3.isEmpty())
        ver << std::pair<QString, std::function<void()>>{QStringLiteral("-"), {}}
            << std::pair<QString, std::function<void()>>{QStringLiteral("Código"), [this] { VerDocumento(3); }};
    menuBoton(agregarBoton(QStringLiteral("Ver"), m_def.ayudaVer, [this] { VerDocumento(1); }), ver);
    menuBoton(agregarBoton(QStringLiteral("Código"), QStringLiteral("F6, F7"), [this] { BuscarCodigo(); }),
              {{QStringLiteral("Descripción"), [this] { BuscarDescripcion(); }}});
    Toolbar1->addSeparator();
    agregarBoton(QStringLiteral("Cerrar"), QStringLiteral("Esc"), [this] { CerrarLista(); });

    m_marca = new MarcaFilas(*Fg1, this);
    connect(Fg1, &Rejilla::dobleClic, this, &FrmListaCotizaciones::AbrirCambios);
    connect(Fg1, &Rejilla::filaCambiada, this,
            [this](int anterior, int nueva) { MarcarFilaLista(*Fg1, anterior, nueva); });
    // Not conectarFilas, for the same reason as "Bajas".
    ActivarMenuContextualLista(*this, {[this] { AbrirAltas(); }, [this] { DarDeBaja(); }, [this] { AbrirCambios(); },
                                       [this] { CopiarSeleccion(); }});
}

void FrmListaCotizaciones::Form_Load()
{
    VentanaLista::Form_Load();
    ColorearPedidos();
}

void FrmListaCotizaciones::ColorearPedidos()
{
    m_regla = nullptr;
    const int status = m_def.pedidos ? IndiceColumna(*this, QStringLiteral("status")) : 0;
    if (status <= 0) {
        m_marca->detener();
        return;
    }
    m_regla = [status](const Rejilla &grid, int fila) { return ColoresEstadoPedido(grid.texto(fila, status)); };
    ConManejoDeErrores([&] { m_marca->aplicar(m_regla); });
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
    if (!m_regla || !m_marca->activa() || desde > hasta)
        return;
    Rejilla &grid = *Fg1;
    const int ultima = grid.columnas() - 1;
    if (ultima < 1)
        return;
    ConManejoDeErrores([&] {
        const Rejilla::CambiosAgrupados cambios(grid);
        for (int f = qMax(desde, grid.filasFijas()); f <= hasta && f < grid.filas(); ++f) {
            const std::optional<ColoresFila> colores = m_regla(grid, f);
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
    const int antes = Fg1->filas();
    abrirDesdeBoton(1, m_def.altas);
    // The saved document came in as the list's new last row (none: nothing to paint).
    colorearFilas(antes, Fg1->filas() - 1);
}

void FrmListaCotizaciones::AbrirCambios()
{
    RegistroActual &r = entorno().registroActual;
    const int fila = Fg1->fila();
    if (abrirConFila(3, m_def.cambios, m_def.pedidos ? r.Pedido : r.Cotizacion, [this] { return claveActual(); }))
        colorearFilas(fila, fila);
}

void FrmListaCotizaciones::DarDeBaja()
{
    const int fila = Fg1->fila();
    if (BajaDesdeLista(*this))
        colorearFilas(fila, fila);
}

void FrmListaCotizaciones::VerDocumento(int modo)
{
    if (!operacionPermitida(6))
        return;
    ImprimirDocumento(claveActual(), modo);
}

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
    // A number is looked for in every year; "*" goes back to the working year.
    BuscarEnLista(*this, QStringLiteral("folio"), QStringLiteral("Número de Folio a Buscar"), BusquedaLista::Numero,
                  true);
    colorearSiRecargada();
}

void FrmListaCotizaciones::BuscarCliente()
{
    BuscarEnLista(*this, QStringLiteral("cliente"), QStringLiteral("Número del Cliente a Buscar"),
                  BusquedaLista::Numero, true);
    colorearSiRecargada();
}

void FrmListaCotizaciones::BuscarAgente()
{
    BuscarEnLista(*this, QStringLiteral("agente"), QStringLiteral("Número del Agente a Buscar"), BusquedaLista::Numero,
                  true);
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

bool FrmListaCotizaciones::event(QEvent *evento)
{
    return ReclamarTecla(evento,
                         [this](int clave, Qt::KeyboardModifiers modificadores) {
                             return teclaDeLista(m_def, clave, modificadores) != nullptr;
                         })
           || VentanaLista::event(evento);
}

bool FrmListaCotizaciones::teclaLista(int clave, Qt::KeyboardModifiers modificadores)
{
    return ejecutarTecla(teclaDeLista(m_def, clave, modificadores), clave);
}
