/*
 * Carries the fiscal operations that the invoice and credit-note lists share: stamping,
 * cancelling, Pdf, sending and the marking of unstamped rows. The differences between the lists
 * come from the ListaFiscal record given to the constructor, whose member pointers select the
 * entry of accionesFacturas() to run. Timbrar and CancelarFolioFiscal check position 6 and hand
 * over directly, while Pdf and Enviar go through salidaDocumento, which guards, stores the key and
 * then runs their step.
 */
#include "frmlistafiscal.h"

#include "catalogs/listas/busquedalista.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "fiscal/timbrado/timbrarfactura.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/timbrado/clientetimbrado.h"
#include "sales/listafacturas/marcafacturas.h"

FrmListaFiscal::FrmListaFiscal(const QString &caption, const ListaFiscal &fiscal, QWidget *padre)
    : VentanaLista(caption, true, padre)
    , m_fiscal(fiscal)
{
    m_marca = new MarcaFacturas(*Fg1, this);
    colorearAlCargar([this] { marcarSinTimbrar(); });
}

void FrmListaFiscal::marcarSinTimbrar()
{
    // The date is taken at each painting, so a window left open past midnight uses the new day at
    // its next load.
    MarcarFacturasSinTimbrar(*this, *m_marca, Ahora().date());
}

QString FrmListaFiscal::claveActual()
{
    return ValorColumna(*this, m_fiscal.campo, 0).toString();
}

void FrmListaFiscal::BuscarFolio()
{
    BuscarNumeroDocumento(*this, QStringLiteral("folio"));
}

void FrmListaFiscal::BuscarCliente()
{
    BuscarNumeroDocumento(*this, QStringLiteral("cliente"));
}

void FrmListaFiscal::BuscarAgente()
{
    BuscarNumeroDocumento(*this, QStringLiteral("agente"));
}

void FrmListaFiscal::agregarTimbrar()
{
    agregarDesplegable(
        QStringLiteral("Timbrar"), QStringLiteral("Ctrl-T, Ctrl-X"), [this] { Timbrar(); },
        QStringLiteral("CANCELAR Folio Fiscal / UUID"), [this] { CancelarFolioFiscal(); });
}

void FrmListaFiscal::agregarPdfYEnviar(const QString &ayudaPdf)
{
    agregarPdf(ayudaPdf, [this](const QString &marca) { Pdf(marca); });
    agregarBoton(QStringLiteral("Enviar"), QStringLiteral("Ctrl-I"), [this] { Enviar(); });
}

void FrmListaFiscal::Timbrar()
{
    if (!operacionPermitida(6))
        return;
    const QString clave = claveActual();
    LlamarAccionLista(accionesFacturas().*m_fiscal.timbrar, clave, *this);
}

void FrmListaFiscal::CancelarFolioFiscal()
{
    if (!operacionPermitida(6))
        return;
    LlamarAccionLista(accionesFacturas().*m_fiscal.cancelar, *this);
}

bool FrmListaFiscal::TimbrarEnProveedor(const QString &clave)
{
    const Entorno &e = entorno();
    // The provider settings are read again for each stamp. Only a successful stamp rewrites the
    // row, but the focus returns to the grid either way.
    const bool hecho = m_fiscal.timbrarEnProveedor(
        {e.base, e.empresa, e.carpetas, LeerConfiguracionTimbrado().proveedor}, clave);
    if (hecho)
        ActualizarFila(*this, CondicionLista{m_fiscal.campo, QStringLiteral("="), clave}, false);
    Fg1->setFocus();
    return hecho;
}

void FrmListaFiscal::salidaDocumento(int posicion, const std::function<void(Entorno &e, const QString &clave)> &salida)
{
    if (!habilitado(posicion))
        return;
    // The row is tested before the password, so an empty list asks for none. A refusal here still
    // reaches the setFocus below, unlike a disabled button.
    if (tieneFilaDeDatos() && (!m_fiscal.conClave || VerificarSeguridad(*this, posicion))) {
        Entorno &e = entorno();
        const QString clave = claveActual();
        // The key must be stored before the step runs, because the windows it opens take it from
        // there.
        e.registroActual.*m_fiscal.registro = clave;
        salida(e, clave);
    }
    Fg1->setFocus();
}

void FrmListaFiscal::Pdf(const QString &marca)
{
    salidaDocumento(8, [&](Entorno &e, const QString &clave) {
        // Pdf fixes format 1, whereas Enviar lets its caller choose the format.
        PdfDesdeLista(clave, marca, m_fiscal.titulo, m_fiscal.filtro, e.carpetas.Xml, [&](const QString &m) {
            return LlamarAccionLista(accionesFacturas().*m_fiscal.ver, clave, 1, true, m);
        });
    });
}

void FrmListaFiscal::Enviar()
{
    salidaDocumento(9, [&](Entorno &e, const QString &clave) {
        EnviarDesdeLista(*this, e.empresa, e.clienteActual, [&](int formato, const QString &m) {
            return LlamarAccionLista(accionesFacturas().*m_fiscal.ver, clave, formato, true, m);
        });
    });
}
