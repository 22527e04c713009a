/*
 * Sets up the delivery-note list with its searches, its shortcuts and two ways of viewing a note,
 * and offers a function that opens one note just for reading. The constructor registers the
 * actions with the base list, which calls back into the members here. A search that loads rows
 * ends in MarcarRemisiones, so that the new rows get their colours.
 */
#include "frmremisiones.h"

#include "catalogs/listas/busquedalista.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ventanalista/marcafilas.h"
#include "lists/ventanalista/teclaslista.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/manejadores/manejadores.h"
#include "sales/remisiones/marcaremisiones.h"

#include <QAction>
#include <QApplication>
#include <QToolBar>

namespace {

// The designed formats' document kind of delivery notes.
constexpr int kFormatoRemisiones = 6;

using TeclaRemisiones = TeclaLista<FrmRemisiones>;
using M = ModificadoresTecla;

// F2 to F7 only without Shift, Ctrl or Alt; the Ctrl keys whatever else is
// held.
const BusquedasLista<FrmRemisiones> kBusquedasRemisiones{
    &FrmRemisiones::BuscarFolio,  &FrmRemisiones::BuscarCliente,     &FrmRemisiones::BuscarAgente,
    &FrmRemisiones::BuscarCodigo, &FrmRemisiones::BuscarDescripcion, nullptr};
// The same two actions are registered in the constructor as modes 1 and 2 of agregarVer, so a
// change here belongs there too.
const TeclaRemisiones kTeclasRemisiones[] = {
    {Qt::Key_1, M::ConCtrl, [](FrmRemisiones &v) { v.VerRemision(); }},
    {Qt::Key_2, M::ConCtrl, [](FrmRemisiones &v) { v.VerDiseno(); }},
};

} // namespace

FrmRemisiones::FrmRemisiones(QWidget *padre)
    : VentanaLista(QStringLiteral("Remisiones"), true, padre)
{
    fijarDocumento(QStringLiteral("FrmRemisiones"), QStringLiteral("remision"));
    // The pointer to member names the shared slot for the chosen note's key, the one FrmRemision
    // reads when it loads a note.
    iniciarDocumentos({QStringLiteral("FrmRemisionesA"), QStringLiteral("FrmRemisionesC"), &RegistroActual::Remision},
                      Cuarta::Separador);
    agregarVer(QStringLiteral("Ctrl-1, Ctrl-2"), [this](int modo) { modo == 1 ? VerRemision() : VerDiseno(); });
    agregarCodigoYDescripcion([this] { BuscarCodigo(); }, [this] { BuscarDescripcion(); });
    agregarCerrar(false);
    // In the search table the position decides the key: F2 folio, F3 customer, F4 agent, F5 code
    // and F6 description, while the null sixth entry leaves F7 without a search.
    fijarTeclas(kBusquedasRemisiones, kTeclasRemisiones);

    // Must exist before any colouring, since MarcarRemisiones dereferences it.
    m_marca = new MarcaFilas(*Fg1, this);
    // Ctrl+Space paints the sorted rows again.
    colorearAlCargar([this] { MarcarRemisiones(); }, true);
}

FrmRemisiones::~FrmRemisiones() = default;

void FrmRemisiones::MarcarRemisiones()
{
    MarcarRemisionesPorFacturar(*this, *m_marca, Ahora().date());
}

void FrmRemisiones::VerRemision()
{
    if (!operacionPermitida(6))
        return;
    verReporte(QStringLiteral("PrnVerRemisiones1"), claveDocumento());
}

void FrmRemisiones::VerDiseno()
{
    if (!operacionPermitida(6))
        return;
    const QString clave = claveDocumento();
    // Printing a designed format depends on a handler that may not be installed; without one the
    // user is told and nothing is printed.
    if (!manejadores().imprimirFormato) {
        AvisarNoDisponible();
        return;
    }
    imprimirFormato(kFormatoRemisiones, clave);
}

void FrmRemisiones::buscarNumero(const QString &campo)
{
    if (BuscarNumeroDocumento(*this, campo))
        MarcarRemisiones();
}

void FrmRemisiones::BuscarFolio()
{
    buscarNumero(QStringLiteral("folio"));
}

void FrmRemisiones::BuscarCliente()
{
    buscarNumero(QStringLiteral("cliente"));
}

void FrmRemisiones::BuscarAgente()
{
    buscarNumero(QStringLiteral("agente"));
}

void FrmRemisiones::buscarProducto(bool porCodigo)
{
    // The security check runs only if the operation is enabled, because || stops at the first true
    // condition.
    if (!habilitado(7) || !VerificarSeguridad(*this, 7))
        return;
    // The notes with a line of that code, or whose line description holds
    // the text as typed ("%" and "_" are themselves), of every year; the
    // text is bound.
    const bool cargada = BuscarEnLista(
        *this, QStringLiteral("remision"),
        porCodigo ? QStringLiteral("Código a Buscar") : QStringLiteral("Descripción a Buscar"),
        [porCodigo](const QString &respuesta) {
            // A code must match exactly, while a description may contain the text anywhere. Either
            // way there is a single value to bind.
            const QString linea = porCodigo ? QStringLiteral("d.codigo = ?")
                                            : QStringLiteral("d.descripcion") + ComparacionContiene();
            return CondicionBusqueda{CondicionConLineas(entorno().base, QStringLiteral("remision"),
                                                        QStringLiteral("remisiones detalles"), linea),
                                     {porCodigo ? respuesta : PatronContiene(respuesta)}};
        },
        true);
    if (cargada)
        MarcarRemisiones();
}

void FrmRemisiones::BuscarCodigo()
{
    buscarProducto(true);
}

void FrmRemisiones::BuscarDescripcion()
{
    buscarProducto(false);
}

// Opens the edit window with saving switched off for the session. CargarRemision passes that
// setting to terminarCarga, so it must be false before the window opens.
void VerRemisionSoloLectura(const QString &clave)
{
    Entorno &e = entorno();
    e.registroActual.Remision = clave;
    // Shown for reference: Guardar stays hidden whatever the note's status.
    const bool antes = e.sesion.PermitirGuardar;
    e.sesion.PermitirGuardar = false;
    AbrirVentanaModal(QStringLiteral("FrmRemisionesC"), QApplication::activeWindow());
    // The window is modal, so this runs once it has closed and gives the session back the setting
    // it had. The note's key stays in registroActual.
    e.sesion.PermitirGuardar = antes;
}
