/*
 * Builds the first payment dialog, keeps its boxes consistent and turns an accepted entry into the
 * sale's payment data. The constructor fills the boxes from the session's sale and runs the
 * customer's leave step once, so the dialog opens with that customer's terms. While it is open,
 * leaving a box recomputes the boxes that depend on it. guardar() checks the texts first and then
 * passes the dialog itself to the issue routine, which reads it through valores() and can write
 * back through the escribir methods. Only an accepted result reaches the session's sale and
 * m_pago.
 */
#include "frmtpvguardar1.h"

#include "common/sesion/entorno.h"
#include "common/texto/texto.h"
#include "fiscal/emision/despachoemision.h"
#include "fiscal/emision/rutinasemision.h"
#include "lists/cajastexto/cajastexto.h"
#include "platform/ui/interfazusuario.h"
#include "pos/configuraciontpv/cajasconfiguracion.h"
#include "pos/configuraciontpv/configuraciontpv.h"
#include "pos/ventatpv/frmtpv.h"
#include "sales/facturas/parpadeo.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTimer>

namespace {

// The label shows "F1" as a hint until a name replaces it; valores() sends whatever text it holds
// at that moment.
QLabel *nombreCatalogo(int indice, const QString &ayuda, QWidget *padre)
{
    auto *l = new QLabel(QStringLiteral("F1"), padre);
    l->setObjectName(NombreEtiqueta(indice));
    l->setToolTip(ayuda);
    l->setMinimumWidth(260);
    return l;
}

} // namespace

FrmTpvGuardar1::FrmTpvGuardar1(FrmTpv &llamador, QWidget *padre)
    : FrmTpvGuardar(llamador, QStringLiteral("FrmTpvGuardar1"), padre)
{
    m_nombre0 = nombreCatalogo(0, QStringLiteral("Presione F1 para ver el catálogo de clientes"), this);
    m_nombre5 = nombreCatalogo(5, QStringLiteral("Presione F1 para ver el catálogo de métodos de pago"), this);
    // The index given here is the one Datos(), alSalirDeCaja(), dobleClic() and the refusals'
    // focus use, so renumbering a box means changing all of them. Index 0 is the kind box, which
    // is not created here.
    QLineEdit *cliente = nuevaCaja(1, QStringLiteral("Cliente:"), 0, QStringLiteral("1,clientes"), m_nombre0);
    QLineEdit *plazo = nuevaCaja(2, QStringLiteral("Plazo:"), 3, QStringLiteral("1"),
                                 new QLabel(QStringLiteral("Días"), this));
    QLineEdit *metodo = nuevaCaja(3, QStringLiteral("Método de Pago:"), 50, QStringLiteral("1,metodos"), m_nombre5);
    QLineEdit *cuenta = nuevaCaja(4, QStringLiteral("Mínimo los 4 últimos dígitos de cuenta bancaria:"), 20);
    QLineEdit *condiciones = nuevaCaja(5, QStringLiteral("Condiciones de Pago"), 50);
    QLineEdit *referencia = nuevaCaja(6, QStringLiteral("Referencia:"), 50);
    for (QLineEdit *caja : {cliente, plazo, metodo})
        caja->setFixedWidth(90);
    cuenta->setFixedWidth(180);
    for (QLineEdit *caja : {condiciones, referencia})
        caja->setMinimumWidth(300);
    // Starting texts only: the loading steps below replace all four before the constructor ends.
    cliente->setText(QStringLiteral("0"));
    plazo->setText(QStringLiteral("0"));
    metodo->setText(QStringLiteral("1"));
    condiciones->setText(QStringLiteral("CREDITO"));

    Msg1 = new QLabel(this);
    Msg1->setObjectName(QStringLiteral("Msg1"));
    Msg1->setWordWrap(true);
    QFont aviso = Msg1->font();
    aviso.setBold(true);
    Msg1->setFont(aviso);
    // One line kept for the warning, so the dialog does not jump when it shows.
    Msg1->setMinimumHeight(Msg1->fontMetrics().height() * 2);
    QPalette p = Msg1->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    Msg1->setPalette(p);
    m_capa->addWidget(Msg1);
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    connect(Timer, &QTimer::timeout, this, &FrmTpvGuardar1::parpadear);
    terminar();

    // Loading: the sale's customer, FrmTpv3's reference, and the customer
    // box's leave step once.
    VentaTpv &venta = sesionTpv().ventaTpv;
    cliente->setText(QString::number(venta.Cliente));
    // Only a caller with the observation boxes has a reference in its Datos(0); for the others the
    // box stays empty.
    if (llamador.variante().cajaObservaciones)
        referencia->setText(llamador.Datos(0)->text());
    // The leave step comes first because salirDeCliente() reads the session's current customer,
    // which that step fills from the number just written.
    desenfocar(1);
    salirDeCliente();
    // Connected after the loading, so the texts written above do not each trigger the slot; the
    // single call below sets the button's first state.
    for (int i = 0; i <= 6; ++i)
        connect(Datos(i), &QLineEdit::textChanged, this, &FrmTpvGuardar1::actualizarGuardar);
    actualizarGuardar();
    resize(640, sizeHint().height());
}

// Indexes other than 0 and 5 give a null pointer, so a caller must test the result.
QLabel *FrmTpvGuardar1::Nombre(int indice) const
{
    return indice == 0 ? m_nombre0 : indice == 5 ? m_nombre5 : nullptr;
}

// Only the customer decides the button. The kind, method and conditions are checked when Guardar
// is pressed, where a refusal can explain itself.
void FrmTpvGuardar1::actualizarGuardar()
{
    Guardar->setEnabled(ValorNumerico(Datos(1)->text()) != 0);
}

void FrmTpvGuardar1::salirDeCliente()
{
    // The customer's own credit days are proposed (none without a customer);
    // its payment method and account, which its lookup left in the sale.
    const ClienteActual &k = entorno().clienteActual;
    const VentaTpv &venta = sesionTpv().ventaTpv;
    // Both are tested because the session can still hold a customer while the box reads 0. With 30
    // credit days on record, box "5" proposes "30" and then "CREDITO"; box "0" gives "0" and
    // "CONTADO".
    const bool hay = k.Numero != 0 && ValorNumerico(Datos(1)->text()) != 0;
    Datos(2)->setText(QString::number(hay ? k.Plazo : 0));
    Datos(3)->setText(QString::number(venta.Metodo));
    Datos(4)->setText(venta.NumCtaPago);
    // The texts were set by code, so the leave steps of the days and method boxes are run by hand.
    // The conditions come last, from the days box as that step left it.
    desenfocar(2);
    desenfocar(3);
    Datos(5)->setText(CondicionesDePlazo(Datos(2)->text()));
}

// Runs the dependent updates by box index; boxes without a branch change no other box here.
void FrmTpvGuardar1::alSalirDeCaja(int indice)
{
    if (indice == 1)
        salirDeCliente();
    else if (indice == 2)
        Datos(5)->setText(CondicionesDePlazo(Datos(2)->text()));
    else if (indice == 4)
        salirDeCuenta();
}

void FrmTpvGuardar1::salirDeCuenta()
{
    // Kept before the box is rewritten: it tells an empty box from a dropped account, and the
    // warning quotes it.
    const QString escrita = Datos(4)->text();
    Datos(4)->setText(CuentaDePago(escrita));
    // Empty stays silent and "1234" is kept; "123" comes back empty from CuentaDePago and goes on
    // to the warning.
    if (escrita.isEmpty() || !Datos(4)->text().isEmpty())
        return;
    // The rule drops an account too short to be one: the cashier is told, in
    // the dialog's warning line and in a box, as the dialog's other warnings.
    Msg1->setText(QStringLiteral("La cuenta de pago \"%1\" tiene menos de 4 caracteres: se deja vacía.").arg(escrita));
    MsgBox(Msg1->text(), Botones::Aceptar, Icono::Exclamacion);
    FijarParpadeo(*Msg1, *Timer, m_intervalo, 250);
}

void FrmTpvGuardar1::dobleClic(int indice)
{
    // These are the two boxes tagged with a catalog, customers and payment methods.
    if (indice == 1 || indice == 3)
        AyudaDeCajaConfiguracion(Datos(indice));
}

void FrmTpvGuardar1::parpadear()
{
    AvanzarParpadeo(*Msg1, *Timer, m_intervalo);
}

void FrmTpvGuardar1::guardar()
{
    // Cleared first, so an attempt that is refused after an earlier acceptance leaves no old
    // payment behind.
    m_pago.reset();
    // The four members are all strings, so the compiler would not notice a wrong order: kind,
    // customer, method, conditions, from boxes 0, 1, 3 and 5.
    const PagoGuardar1 p{Datos(0)->text(), Datos(1)->text(), Datos(3)->text(), Datos(5)->text()};
    if (rechazar(RevisarGuardar1(Como->text(), p)))
        return;

    // The customer's fiscal data and credit limit.
    Entorno &e = entorno();
    const ContextoEmision contexto{e.base, e.empresa, e.carpetas, e.comprobante};
    Msg1->clear();
    ui().cursorEspera();
    // The dialog is passed as the request, and the call may change the customer and days boxes
    // through escribirCliente() and escribirPlazo(). That is why the sale is filled from the boxes
    // after it and not before.
    const ResultadoEmision r = EmitirIngresoREMISION(contexto, *this);
    ui().cursorNormal();
    // The customer update, the message and the blinking apply to a refusal too, so they come
    // before the test of r.aceptado.
    ActualizarClienteActual(r, e.clienteActual);
    Msg1->setText(r.mensaje);
    InformarEmision(r);
    FijarParpadeo(*Msg1, *Timer, m_intervalo, r.intervalo());
    // A refusal ends here with m_pago empty, the sale's record untouched and confirmar() not
    // called, so the cashier can correct the boxes and try again.
    if (!r.aceptado)
        return;

    const Comprobante &c = r.comprobante;
    e.comprobante.MetodoDePago = c.MetodoDePago;
    e.comprobante.NumCtaPago = c.NumCtaPago;
    e.comprobante.CondicionesDePago = c.CondicionesDePago;
    // Taken from the result's voucher rather than from the boxes. Having a value is itself a
    // signal: CobroDeVenta takes the sale's days and method only when it receives a payment.
    m_pago = PagoDialogo{c.MetodoDePago, c.NumCtaPago, c.CondicionesDePago};
    VentaTpv &venta = sesionTpv().ventaTpv;
    venta.Cliente = qint32(ValorNumerico(Datos(1)->text()));
    venta.Plazo = qint16(ValorNumerico(Datos(2)->text()));
    venta.Metodo = qint32(ValorNumerico(Datos(3)->text()));
    venta.Referencia = Datos(6)->text();
    // Last, once the sale, the session's voucher and m_pago all hold the accepted values.
    confirmar();
}

// Built anew from the boxes on each call, so a call made after escribirPlazo() sees the new days.
// Key, series, status and total come from the sale screen, not from this dialog.
ValoresSolicitud FrmTpvGuardar1::valores() const
{
    ValoresSolicitud v;
    v.documento = DocumentoEmision::Remision;
    v.clave = llamador().Remision->text();
    v.serie = llamador().Serie->text();
    v.cliente = Datos(1)->text();
    v.nombreCliente = m_nombre0->text();
    v.plazo = Datos(2)->text();
    v.metodoDePago = Datos(3)->text();
    v.nombreMetodo = m_nombre5->text();
    v.cuenta = Datos(4)->text();
    v.condiciones = Datos(5)->text();
    v.status = llamador().Status->text();
    v.total = llamador().Total->text();
    const ClienteActual &k = entorno().clienteActual;
    v.agenteCliente = k.Agente;
    // The customer's own days, apart from the days typed in v.plazo; 0 when the session has no
    // customer.
    v.plazoCliente = k.Numero != 0 ? k.Plazo : 0;
    v.addendaCliente = k.Addenda;
    return v;
}

void FrmTpvGuardar1::escribirCliente(const QString &numero, const QString &nombre)
{
    Datos(1)->setText(numero);
    m_nombre0->setText(nombre);
}

// Writing the box by code is not leaving it, so the conditions are recomputed here to keep
// matching the days.
void FrmTpvGuardar1::escribirPlazo(const QString &plazo)
{
    Datos(2)->setText(plazo);
    Datos(5)->setText(CondicionesDePlazo(plazo));
}
