/*
 * Runs the entry of a new payment, from choosing the customer or supplier to storing it and
 * showing it in the list. The open documents live in m_documentos, and the grid is a view of them:
 * document i is shown in row i + 1, below the heading row. A typed amount goes through fijarAbono
 * into that list, then RecalcularAbonos applies the balance rule and writes the amounts, balances
 * and total back to the window. Leaving a box drives the rest, reloading the documents or
 * proposing bank numbers. GuardarPago gathers it all through datos, checks it, stores it and
 * closes the window.
 */
#include "frmpagoalta.h"

#include "accounts/pagos/guardadopago.h"
#include "common/documentos/partidas.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/limitescifras.h"
#include "common/texto/texto.h"
#include "lists/cajastexto/cajanotas.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazusuario.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

FrmPagoAlta::FrmPagoAlta(LadoPago lado, QWidget *padre)
    : VentanaPago(lado, padre)
{
    const bool clientes = lado == LadoPago::Clientes;
    QGridLayout *capa = iniciarVentana(QLatin1Char('a'), QStringLiteral("Cuentas x Cobrar a Clientes   ALTAS"),
                                       QStringLiteral("Cuentas x Pagar a Proveedores  ALTAS"));
    setProperty("folioConmutable", true);
    int fila = 0;
    agregarEncabezado(capa, fila++, false, Qt::ClickFocus);
    fila = agregarCajasPago(capa, fila);
    auto *titulo = new QLabel(clientes ? QStringLiteral("FACTURAS Por Cobrar") : QStringLiteral("COMPRAS Por Pagar"),
                              this);
    capa->addWidget(titulo, fila++, 0, 1, 4);
    terminarVentana(
        capa, fila, [this] { return columnaAbono() + 1; }, [this] { GuardarPago(); });

    // Editing is decided anew at each cell change: it opens in the payment column alone, and just
    // while that column's heading cell carries the editable colour.
    connect(Fg1, &Rejilla::celdaCambiada, this, [this](int, int columna) {
        Fg1->fijarEditable(columna == columnaAbono() && Fg1->colorFondo(0, columnaAbono()) == ColorMarcaEditable);
    });
    connect(Fg1, &Rejilla::antesDeEditar, this, [this](int, int, bool *) { Fg1->fijarLongitudMaximaEdicion(12); });
    connect(Fg1, &Rejilla::despuesDeEditar, this, [this](int f, int c) {
        if (c == columnaAbono())
            fijarAbono(f, AbonoTecleado(Fg1->texto(f, c)));
    });
    Fg1->fijarColorEdicion(entorno().sesion.ColorFoco);

    resize(clientes ? 980 : 1000, 600);
    // This folio is a proposal; the save may answer another, which GuardarPago then shows.
    ConManejoDeErrores([&] { fijarDatos(0, QString::number(SiguienteFolioPago(entorno().base, lado, kSeriePagos))); });
    fijarDatos(1, QStringLiteral("0"));
    // Customers have the method and the bank in boxes 2 and 3; suppliers have the bank, the
    // transfer and the cheque in 2 to 4.
    for (int i = 2; i <= (clientes ? 3 : 4); ++i)
        fijarDatos(i, QStringLiteral("0"));
    m_socioCargado = 0;
    // Loading for number 0 lays out the grid and shows a total before anyone has been chosen.
    MostrarDocumentosPendientes();
    ordenarTabulacion();
    Datos(1)->setFocus();
}

void FrmPagoAlta::MostrarDocumentosPendientes()
{
    const qint32 socio = numeroDatos(1);
    m_socioCargado = socio;
    ConManejoDeErrores([&] { m_documentos = LeerDocumentosAbiertos(entorno().base, lado(), socio); });
    // The payee is proposed from the supplier name shown beside the box, and emptied when no
    // supplier is chosen. It is replaced at each reload.
    if (lado() == LadoPago::Proveedores) {
        const QLabel *nombre = findChild<QLabel *>(QStringLiteral("Nombre2"));
        fijarDatos(5, socio != 0 && nombre ? nombre->text() : QString());
    }
    // The rows must exist before the recalculation writes into them.
    llenarRejilla();
    RecalcularAbonos();
}

void FrmPagoAlta::llenarRejilla()
{
    const qint16 tipo = lado() == LadoPago::Clientes ? TipoPartidas::PagosClientes : TipoPartidas::PagosProveedores;
    // Lives until the end of the method, so the whole refill counts as one group of grid changes.
    const Rejilla::CambiosAgrupados cambios(*Fg1);
    DisenarPartidas(*Fg1, tipo);
    MarcarCifrasDeRejilla(*Fg1);
    Fg1->fijarFilas(1 + int(m_documentos.size()));
    FormatearImportesPago(*Fg1, lado());
    LlenarDocumentosPago(*Fg1, lado(), m_documentos);
    ConfigurarPartidas(*Fg1, tipo, true);
}

void FrmPagoAlta::RecalcularAbonos()
{
    // The leading colons reach the rule in reglaspago, which this method's own name would
    // otherwise hide. The rule may reset a payment, so both columns are rewritten from its result.
    const double total = ::RecalcularAbonos(m_documentos);
    const int c = columnaAbono();
    for (int i = 0; i < m_documentos.size(); ++i) {
        const DocumentoPago &p = m_documentos.at(i);
        Fg1->fijarTexto(i + 1, c, TextoDeValor(p.Abono));
        Fg1->fijarTexto(i + 1, c + 1, TextoDeValor(p.SaldoDespues));
    }
    Total->setText(TextoImporte(total));
}

void FrmPagoAlta::fijarAbono(int fila, double abono)
{
    // Row 0 is the heading and has no document; row 3 belongs to element 2 of the list.
    if (fila < 1 || fila > m_documentos.size())
        return;
    m_documentos[fila - 1].Abono = abono;
    RecalcularAbonos();
    // The rule leaves a payment it cannot take at 0: the user is told so.
    const DocumentoPago &p = m_documentos.at(fila - 1);
    // With a balance of 500, typing 620 leaves 0 in the list, which differs from 620, so the
    // message appears. Typing 0 clears the payment without one.
    if (abono != 0 && p.Abono != abono)
        MsgBox(abono < 0 ? QStringLiteral("El abono de la línea %1 (%2) es menor que cero: se deja en 0.")
                               .arg(fila)
                               .arg(TextoImporte(abono))
                         : QStringLiteral("El abono de la línea %1 (%2) pasa del saldo del documento (%3): se deja "
                                          "en 0.")
                               .arg(fila)
                               .arg(TextoImporte(abono), TextoImporte(p.Saldo)),
               Botones::Aceptar, Icono::Exclamacion);
}

void FrmPagoAlta::teclaRejilla(int clave, Qt::KeyboardModifiers modificadores, bool *consumida)
{
    const int f = Fg1->fila(), c = Fg1->columna();
    const int abono = columnaAbono();
    if (teclaComunRejilla(clave, modificadores)) {
        *consumida = true;
        return;
    }
    switch (clave) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        enterEnRejillaPago(abono);
        break;
    case Qt::Key_Delete:
        // Outside the payment column nothing is cleared, yet the key still counts as consumed.
        if (c == abono && f >= 1)
            m_documentos[f - 1].Abono = 0;
        RecalcularAbonos();
        break;
    case Qt::Key_F8:
        // Saldo is the balance before this payment, so a document owing 250.75 gets a payment of
        // 250.75 and is left at 0.
        if (c == abono && f >= 1)
            m_documentos[f - 1].Abono = m_documentos.at(f - 1).Saldo;
        RecalcularAbonos();
        break;
    default:
        return;
    }
    *consumida = true;
}

void FrmPagoAlta::despuesDeSalir(int indice)
{
    Entorno &e = entorno();
    if (indice == 1) {
        // Tabbing through the box keeps what was typed in the grid: only a
        // new customer (supplier) reloads it.
        if (numeroDatos(1) == m_socioCargado)
            return;
        // The new customer's own payment method is proposed; the user can still change it.
        if (lado() == LadoPago::Clientes) {
            fijarDatos(2, QString::number(e.clienteActual.Metodo));
            desenfocar(2);
        }
        MostrarDocumentosPendientes();
    } else if (lado() == LadoPago::Proveedores && indice == 2) {
        // For suppliers, leaving the bank box proposes a transfer number, and leaving the transfer
        // box may propose a cheque.
        SiguienteTransferencia();
    } else if (lado() == LadoPago::Proveedores && indice == 3) {
        SiguienteCheque();
    }
}

void FrmPagoAlta::SiguienteTransferencia()
{
    // The proposal is remembered so that datos can tell it from a number typed by the user. The
    // cheque is reset with it, since a payment with a proposed transfer starts without one.
    ConManejoDeErrores([&] { m_transferenciaPropuesta = ::SiguienteTransferencia(entorno().base, numeroDatos(2)); });
    fijarDatos(3, QString::number(m_transferenciaPropuesta));
    fijarDatos(4, QStringLiteral("0"));
    m_chequePropuesto = 0;
}

void FrmPagoAlta::SiguienteCheque()
{
    // A cheque is proposed only when the transfer box holds 0; otherwise the cheque box is left
    // alone.
    if (numeroDatos(3) != 0)
        return;
    ConManejoDeErrores([&] { m_chequePropuesto = ::SiguienteCheque(entorno().base, numeroDatos(2)); });
    fijarDatos(4, QString::number(m_chequePropuesto));
}

DatosPago FrmPagoAlta::datos() const
{
    DatosPago d;
    leerCajasPago(d);
    if (lado() == LadoPago::Proveedores) {
        // If 1041 was proposed and the box still holds 1041, the flag is true and the save may
        // take a fresh number; if the user typed 1050, that number is theirs. Zero never counts as
        // a proposal.
        d.TransferenciaPropuesta = d.Transferencia != 0 && d.Transferencia == m_transferenciaPropuesta;
        d.ChequePropuesto = d.Cheque != 0 && d.Cheque == m_chequePropuesto;
    }
    d.Documentos = m_documentos;
    return d;
}

void FrmPagoAlta::GuardarPago()
{
    // The focus moves to the grid before the boxes are read, so a box being typed in is left
    // first.
    Fg1->setFocus();
    Entorno &e = entorno();
    const DatosPago d = datos();
    const QString &permisos = lado() == LadoPago::Clientes ? e.permisosUsuario.CxC : e.permisosUsuario.CxP;
    if (!pasaRevisiones(ValidarPago(d, ValorNumerico(Total->text()), permisos), 1))
        return;
    VentanaLista *lista = this->lista();
    ResultadoPago r;
    if (!ConManejoDeErrores([&] { r = ::GuardarPago(ContextoPago{e.base, e.sesion}, d); }))
        return;
    // The folio is shown before the refusal is looked at, so a refused save can also update the
    // box.
    if (r.Folio)
        fijarDatos(0, QString::number(r.Folio));
    if (r.rechazo) {
        mostrarRechazo(*r.rechazo);
        return;
    }
    if (lado() == LadoPago::Proveedores) {
        fijarDatos(3, QString::number(r.Transferencia));
        fijarDatos(4, QString::number(r.Cheque));
    }
    // This is the key FrmPagoCambios::CargarPago opens by.
    e.registroActual.Pago = r.clave;
    if (lista)
        ActualizarFila(*lista, CondicionLista{QStringLiteral("pago"), QStringLiteral("="), r.clave}, true);
    accept();
}
