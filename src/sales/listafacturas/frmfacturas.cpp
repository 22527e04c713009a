#include "frmfacturas.h"

#include "catalogs/listas/busquedalista.h"
#include "common/rejilla/menuscontextuales.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "fiscal/timbrado/timbrarfactura.h"
#include "lists/ventanalista/barralista.h"
#include "lists/ventanalista/busquedalineas.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/manejadores/manejadores.h"
#include "platform/timbrado/clientetimbrado.h"
#include "platform/ui/interfazusuario.h"
#include "sales/listafacturas/accionesfacturas.h"
#include "sales/listafacturas/marcafacturas.h"
#include "sales/listafacturas/panelmovimientos.h"

#include <QAction>
#include <QToolBar>

namespace {

using TeclaFactura = TeclaLista<FrmFacturas>;
using ModificadoresFactura = ModificadoresTecla;

const TeclaFactura kTeclasFacturas[] = {
    {Qt::Key_Escape, ModificadoresFactura::Cualquiera, [](FrmFacturas &v) { v.CerrarLista(); }},
    {Qt::Key_Insert, ModificadoresFactura::Cualquiera, [](FrmFacturas &v) { v.AbrirAltas(); }},
    {Qt::Key_Return, ModificadoresFactura::Cualquiera, [](FrmFacturas &v) { v.AbrirCambios(); }},
    {Qt::Key_Enter, ModificadoresFactura::Cualquiera, [](FrmFacturas &v) { v.AbrirCambios(); }},
    {Qt::Key_Delete, ModificadoresFactura::ConCtrl, [](FrmFacturas &v) { v.BorrarRegistro(); }},
    {Qt::Key_Delete, ModificadoresFactura::SinCtrl, [](FrmFacturas &v) { v.DarDeBaja(); }},
    {Qt::Key_F2, ModificadoresFactura::Ninguno, [](FrmFacturas &v) { v.BuscarFolio(); }},
    {Qt::Key_F3, ModificadoresFactura::Ninguno, [](FrmFacturas &v) { v.BuscarCliente(); }},
    {Qt::Key_F4, ModificadoresFactura::Ninguno, [](FrmFacturas &v) { v.BuscarAgente(); }},
    {Qt::Key_F5, ModificadoresFactura::Ninguno, [](FrmFacturas &v) { RecargarForma(v); }},
    {Qt::Key_F6, ModificadoresFactura::Ninguno, [](FrmFacturas &v) { v.BuscarCodigo(); }},
    {Qt::Key_F7, ModificadoresFactura::Ninguno, [](FrmFacturas &v) { v.BuscarDescripcion(); }},
    {Qt::Key_F8, ModificadoresFactura::Ninguno, nullptr}, // the working year: the list base's own
    {Qt::Key_F9, ModificadoresFactura::ConCtrl, nullptr}, // the list designer
    {Qt::Key_1, ModificadoresFactura::ConCtrl, [](FrmFacturas &v) { v.VerFactura(); }},
    {Qt::Key_2, ModificadoresFactura::ConCtrl, [](FrmFacturas &v) { v.VerFactura(); }},
    {Qt::Key_3, ModificadoresFactura::ConCtrl, [](FrmFacturas &v) { v.Pdf(QString()); }},
    {Qt::Key_A, ModificadoresFactura::ConCtrl, [](FrmFacturas &v) { v.MostrarMovimientos(); }},
    {Qt::Key_T, ModificadoresFactura::ConCtrl, [](FrmFacturas &v) { v.Timbrar(); }},
    {Qt::Key_X, ModificadoresFactura::ConCtrl, [](FrmFacturas &v) { v.CancelarFolioFiscal(); }},
    {Qt::Key_I, ModificadoresFactura::ConCtrl, [](FrmFacturas &v) { v.Enviar(); }},
    {Qt::Key_B, ModificadoresFactura::ConCtrl, nullptr}, // the column filter
    {Qt::Key_C, ModificadoresFactura::ConCtrl, [](FrmFacturas &v) { v.CopiarSeleccion(); }},
    {Qt::Key_Space, ModificadoresFactura::ConCtrl, [](FrmFacturas &v) { OrdenarLista(v); }},
};

} // namespace

FrmFacturas::FrmFacturas(QWidget *padre)
    : VentanaLista(QStringLiteral("Facturas"), true, padre)
{
    setObjectName(QStringLiteral("FrmFacturas"));
    Requerido1 = QStringLiteral("factura");
    Requerido2 = QStringLiteral("periodo");
    const auto menu = [this](QAction *boton, const QList<std::pair<QString, std::function<void()>>> &entradas) {
        menuBoton(boton, entradas);
    };
    const auto agregar = [this](const QString &texto, const QString &ayuda, std::function<void()> operacion) {
        return agregarBoton(texto, ayuda, std::move(operacion));
    };
    agregar(QStringLiteral("Altas"), QStringLiteral("Insert, Ctrl-Insert"), [this] { AbrirAltas(); });
    agregarBajasYCambios([this] { AbrirCambios(); });
    HuecoBarraLista(*this);
    agregar(QStringLiteral("Copiar"), QStringLiteral("Ctrl-C"), [this] { CopiarSeleccion(); });
    menu(agregar(QStringLiteral("Timbrar"), QStringLiteral("Ctrl-T, Ctrl-X"), [this] { Timbrar(); }),
         {{QStringLiteral("CANCELAR Folio Fiscal / UUID"), [this] { CancelarFolioFiscal(); }}});
    const auto ver = [this] { VerFactura(); };
    menu(agregar(QStringLiteral("Ver"), QStringLiteral("Ctrl-1, Ctrl-2"), ver), {{QStringLiteral("Normal"), ver},
                                                                                 {QStringLiteral("Agrupar"), ver},
                                                                                 {QStringLiteral("En 1 hoja"), ver},
                                                                                 {QStringLiteral("-"), {}},
                                                                                 {QStringLiteral("Diseño"), ver}});
    menu(agregar(QStringLiteral("Pdf"), QStringLiteral("Ctrl-3"), [this] { Pdf(QString()); }),
         {{QStringLiteral("Pdf &Normal"), [this] { Pdf(QString()); }},
          {QStringLiteral("Pdf &Copia"), [this] { Pdf(QStringLiteral("Copia")); }},
          {QStringLiteral("Pdf &Original"), [this] { Pdf(QStringLiteral("Original")); }},
          {QStringLiteral("-"), {}},
          {QStringLiteral("Pdf &Abrir"), [this] { Pdf(QStringLiteral("*")); }}});
    agregar(QStringLiteral("Enviar"), QStringLiteral("Ctrl-I"), [this] { Enviar(); });
    menu(agregar(QStringLiteral("Código"), QStringLiteral("F6, F7"), [this] { BuscarCodigo(); }),
         {{QStringLiteral("Descripción"), [this] { BuscarDescripcion(); }}});
    Toolbar1->addSeparator();
    agregar(QStringLiteral("Mvtos"), QStringLiteral("Ctrl-A"), [this] { MostrarMovimientos(); });
    Toolbar1->addSeparator();
    agregar(QStringLiteral("Cerrar"), QStringLiteral("Esc"), [this] { CerrarLista(); });
    Toolbar1->addSeparator();

    m_marca = new MarcaFacturas(*Fg1, this);
    Frame2 = new PanelMovimientos(
        [] {
            Entorno &e = entorno();
            return EntornoMovimientos{&e.base, &e.sesion, &e.registroActual};
        },
        this);

    connect(Fg1, &Rejilla::filaCambiada, this, [this](int anterior, int nueva) {
        MarcarFilaLista(*Fg1, anterior, nueva);
        // While the panel shows, it follows the list's current invoice.
        if (Frame2->isVisible() && nueva >= Fg1->filasFijas())
            Frame2->MostrarMovimientos(facturaActual());
    });
    Fg1->viewport()->setAcceptDrops(true);
    Fg1->viewport()->installEventFilter(this);
    conectarFilas([this] { AbrirAltas(); }, [this] { AbrirCambios(); });
}

FrmFacturas::~FrmFacturas() = default;

void FrmFacturas::Form_Load()
{
    VentanaLista::Form_Load();
    MarcarFacturasSinTimbrar();
}

void FrmFacturas::MarcarFacturasSinTimbrar()
{
    ::MarcarFacturasSinTimbrar(*this, *m_marca, Ahora().date());
}

QString FrmFacturas::facturaActual()
{
    return ValorColumna(*this, QStringLiteral("factura"), 0).toString();
}

void FrmFacturas::AbrirAltas()
{
    abrirDesdeBoton(1, QStringLiteral("FrmFacturasA"));
}

void FrmFacturas::AbrirCambios()
{
    abrirConFila(3, QStringLiteral("FrmFacturasC"), entorno().registroActual.Factura,
                 [this] { return facturaActual(); });
}

void FrmFacturas::Timbrar()
{
    if (!operacionPermitida(6))
        return;
    const QString clave = facturaActual();
    LlamarAccionLista(accionesFacturas().timbrar, clave, *this);
}

bool FrmFacturas::TimbrarEnProveedor(const QString &clave)
{
    const Entorno &e = entorno();
    const bool hecho = TimbrarFactura({e.base, e.empresa, e.carpetas, LeerConfiguracionTimbrado().proveedor}, clave);
    if (hecho)
        ActualizarFila(*this, CondicionLista{QStringLiteral("factura"), QStringLiteral("="), clave}, false);
    Fg1->setFocus();
    return hecho;
}

void FrmFacturas::CancelarFolioFiscal()
{
    if (!operacionPermitida(6))
        return;
    LlamarAccionLista(accionesFacturas().cancelarFolioFiscal, *this);
}

void FrmFacturas::VerFactura()
{
    if (!operacionPermitida(7))
        return;
    LlamarAccionLista(accionesFacturas().vistaPrevia, QStringLiteral("facturas"), facturaActual());
}

void FrmFacturas::Pdf(const QString &marca)
{
    if (!habilitado(8))
        return;
    if (tieneFilaDeDatos()) {
        Entorno &e = entorno();
        const QString clave = facturaActual();
        e.registroActual.Factura = clave;
        PdfDesdeLista(
            clave, marca, QStringLiteral("Facturas en Formato Acrobat Pdf"),
            QStringLiteral("Facturas en PDF / XML (*.pdf)(*.xml)|*.pdf;*.xml"), e.carpetas.Xml,
            [&](const QString &m) { return LlamarAccionLista(accionesFacturas().verFactura, clave, 1, true, m); });
    }
    Fg1->setFocus();
}

void FrmFacturas::Enviar()
{
    if (!habilitado(9))
        return;
    if (tieneFilaDeDatos()) {
        Entorno &e = entorno();
        const QString clave = facturaActual();
        e.registroActual.Factura = clave;
        EnviarDesdeLista(*this, e.empresa, e.clienteActual, [&](int formato, const QString &m) {
            return LlamarAccionLista(accionesFacturas().verFactura, clave, formato, true, m);
        });
    }
    Fg1->setFocus();
}

void FrmFacturas::buscarNumero(const QString &campo, const QString &pregunta)
{
    // A number is looked for in every year; "*" goes back to the working year.
    BuscarEnLista(*this, campo, pregunta, BusquedaLista::Numero, true);
}

void FrmFacturas::BuscarFolio()
{
    buscarNumero(QStringLiteral("folio"), QStringLiteral("Número de Folio a Buscar"));
}

void FrmFacturas::BuscarCliente()
{
    buscarNumero(QStringLiteral("cliente"), QStringLiteral("Número del Cliente a Buscar"));
}

void FrmFacturas::BuscarAgente()
{
    buscarNumero(QStringLiteral("agente"), QStringLiteral("Número del Agente a Buscar"));
}

void FrmFacturas::buscarProducto(bool porCodigo)
{
    if (!habilitado(10) || !VerificarSeguridad(*this, 10))
        return;
    if (BuscarEnLineas(*this, {QStringLiteral("factura"), QStringLiteral("[facturas detalles]")}, porCodigo,
                       entorno().base.esServidor()))
        MarcarFacturasSinTimbrar();
}

void FrmFacturas::BuscarCodigo()
{
    buscarProducto(true);
}

void FrmFacturas::BuscarDescripcion()
{
    buscarProducto(false);
}

void FrmFacturas::MostrarMovimientos()
{
    if (!habilitado(12))
        return;
    Frame2->MostrarSobre(*Frame1, facturaActual());
}

bool FrmFacturas::eventFilter(QObject *objeto, QEvent *evento)
{
    // The dragged panel is dropped on the list grid.
    if (objeto == Fg1->viewport() && RecibirPanelEnLista(*Fg1, evento, Frame2, Frame2->arrastre()))
        return true;
    return VentanaLista::eventFilter(objeto, evento);
}

bool FrmFacturas::event(QEvent *evento)
{
    return ReclamarTeclaLista(kTeclasFacturas, evento) || VentanaLista::event(evento);
}

bool FrmFacturas::teclaLista(int clave, Qt::KeyboardModifiers modificadores)
{
    return teclaDeTabla(kTeclasFacturas, clave, modificadores);
}
