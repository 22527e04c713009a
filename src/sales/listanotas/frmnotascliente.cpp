#include "frmnotascliente.h"

#include "catalogs/listas/busquedalista.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/texto.h"
#include "fiscal/timbrado/timbrarfactura.h"
#include "lists/ayudas/ayuda.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/ui/interfazusuario.h"
#include "sales/listafacturas/accionesfacturas.h"

#include <QAction>
#include <QToolBar>

namespace {

using TeclaNota = TeclaLista<FrmNotasCliente>;
using Modificadores = ModificadoresTecla;

// F6 the credited invoice, F7 the lines' code.
const BusquedasLista<FrmNotasCliente> kBusquedasNotas{&FrmNotasCliente::BuscarFolio,  &FrmNotasCliente::BuscarCliente,
                                                      &FrmNotasCliente::BuscarAgente, &FrmNotasCliente::BuscarFactura,
                                                      &FrmNotasCliente::BuscarCodigo, &FrmNotasCliente::VerNota};
const TeclaNota kTeclasNotas[] = {
    {Qt::Key_T, Modificadores::ConCtrl, [](FrmNotasCliente &v) { v.Timbrar(); }},
    {Qt::Key_X, Modificadores::ConCtrl, [](FrmNotasCliente &v) { v.CancelarFolioFiscal(); }},
    {Qt::Key_I, Modificadores::ConCtrl, [](FrmNotasCliente &v) { v.Enviar(); }},
};

// The notes' Pdf and Enviar ask the list's password line of their button.
const ListaFiscal kFiscalNotas{QStringLiteral("nota"),
                               &RegistroActual::Nota,
                               true,
                               &AccionesFacturas::timbrarNota,
                               &AccionesFacturas::cancelarFolioFiscalNota,
                               &AccionesFacturas::verNota,
                               &TimbrarNota,
                               QStringLiteral("Notas de Crédito en Formato Pdf / XML"),
                               QStringLiteral("Notas en PDF / XML (*.pdf)(*.xml)|*.pdf;*.xml")};

} // namespace

FrmNotasCliente::FrmNotasCliente(QWidget *padre)
    : FrmListaFiscal(QStringLiteral("Notas Cliente"), kFiscalNotas, padre)
{
    fijarDocumento(QStringLiteral("FrmNotasCliente"), QStringLiteral("nota"));
    iniciarDocumentos({QStringLiteral("FrmNotasClienteA"), QStringLiteral("FrmNotasClienteC"), &RegistroActual::Nota},
                      Cuarta::Hueco);
    agregarTimbrar();
    agregarVer(QStringLiteral("Ctrl-1, Ctrl-2"), [this](int modo) { VerNota(modo); });
    // No key makes the PDF: its hint names none.
    agregarPdfYEnviar(QStringLiteral("Pdf"));
    agregarDesplegable(
        QStringLiteral("Factura"), QStringLiteral("F6"), [this] { BuscarFactura(); }, QStringLiteral("Código"),
        [this] { BuscarCodigo(); });
    agregarCerrar(false);
    fijarTeclas(kBusquedasNotas, kTeclasNotas);
}

FrmNotasCliente::~FrmNotasCliente() = default;

void FrmNotasCliente::MarcarNotasSinTimbrar()
{
    // A credit note calls for attention exactly as an invoice does.
    marcarSinTimbrar();
}

void FrmNotasCliente::VerNota(int formato)
{
    if (!operacionPermitida(7))
        return;
    const QString clave = claveActual();
    // A designed format that cannot be shown leaves the focus on the grid.
    if (!LlamarAccionLista(accionesFacturas().verNota, clave, formato, false, QString()) && formato != 1)
        Fg1->setFocus();
}

void FrmNotasCliente::buscarEnLineas(bool porFactura)
{
    if (!habilitado(10) || !VerificarSeguridad(*this, 10))
        return;
    if (porFactura && IndiceColumna(*this, QStringLiteral("nota")) <= 0) {
        MsgBox(QStringLiteral("No se encuentra la columna de nota"), Botones::Aceptar, Icono::Critico);
        MostrarFilas(*this);
        return;
    }
    // The notes with a line of an invoice whose key holds the text as typed
    // ("%" and "_" are themselves), or with a line of that code, each once,
    // of every year; the text is bound.
    BuscarEnLista(
        *this, QStringLiteral("nota"),
        porFactura ? QStringLiteral("Factura a Buscar") : QStringLiteral("Código a Buscar"),
        [porFactura](const QString &respuesta) {
            const QString linea = porFactura ? QStringLiteral("d.factura") + ComparacionContiene()
                                             : QStringLiteral("d.codigo = ?");
            return CondicionBusqueda{CondicionConLineas(entorno().base, QStringLiteral("nota"),
                                                        QStringLiteral("notas cliente detalles"), linea),
                                     {porFactura ? PatronContiene(respuesta) : respuesta}};
        },
        true);
}

void FrmNotasCliente::BuscarFactura()
{
    buscarEnLineas(true);
}

void FrmNotasCliente::BuscarCodigo()
{
    buscarEnLineas(false);
}
