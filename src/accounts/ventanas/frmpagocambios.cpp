/*
 * Shows a stored payment and saves changes to its header. CargarPago reads the payment named by
 * the session's current record, fills the boxes and the grid, and keeps what it loaded in
 * m_cargado. At the save, datos lays the boxes over that loaded copy, the checks compare it with
 * the stored date and the server's, and the result is written under the key kept at load time. The
 * lines serve for display and for the total, and the grid never opens for editing.
 */
#include "frmpagocambios.h"

#include "common/documentos/numeracion.h"
#include "common/documentos/partidas.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/texto.h"
#include "lists/cajastexto/cajanotas.h"
#include "lists/cajastexto/cajastexto.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/grid/rejilla.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

FrmPagoCambios::FrmPagoCambios(LadoPago lado, QWidget *padre)
    : VentanaPago(lado, padre)
{
    const bool clientes = lado == LadoPago::Clientes;
    QGridLayout *capa = iniciarVentana(QLatin1Char('c'), QStringLiteral("Cuentas x Cobrar a Clientes CAMBIOS"),
                                       QStringLiteral("Cuentas x Pagar a Proveedores  CAMBIOS"));
    int fila = 0;
    agregarEncabezado(capa, fila++, false, Qt::NoFocus);
    fila = agregarCajasPago(capa, fila);
    // The number follows the last box in use: the annotation is box 4 for customers and box 6 for
    // suppliers.
    const int motivo = clientes ? 5 : 7;
    Datos(1)->setReadOnly(true);
    Datos(1)->setFocusPolicy(Qt::NoFocus);
    Motivo = new QPlainTextEdit(this);
    Motivo->setObjectName(QStringLiteral("Datos%1").arg(motivo));
    Motivo->setReadOnly(true);
    Motivo->setMaximumHeight(40);
    Motivo->setFocusPolicy(Qt::NoFocus);
    // Stays hidden until CargarPago finds a cancelled payment.
    Motivo->hide();
    capa->addWidget(Motivo, fila++, 1, 1, 3);
    capa->addWidget(new QLabel(clientes ? QStringLiteral("FACTURAS a las que se les aplicó un PAGO")
                                        : QStringLiteral("COMPRAS a las que se les aplicó un PAGO"),
                               this),
                    fila++, 0, 1, 4);
    terminarVentana(
        capa, fila, [this] { return columnaAbono() + 1; }, [this] { GuardarPago(); });
    resize(clientes ? 980 : 1000, 600);
    // Loading comes after the window is complete, because it writes to the boxes, the grid, the
    // reason and the save button.
    CargarPago();
    ordenarTabulacion();
    Datos(2)->setFocus();
}

void FrmPagoCambios::CargarPago()
{
    Entorno &e = entorno();
    // The key is copied once, so the save still goes to the payment shown here if the session's
    // current record changes meanwhile.
    m_clave = e.registroActual.Pago;
    const qint16 tipo = lado() == LadoPago::Clientes ? TipoPartidas::PagosClientes : TipoPartidas::PagosProveedores;
    DisenarPartidas(*Fg1, tipo, true);
    // These rows stand when the payment has no lines; otherwise the count is set below to the
    // lines plus the heading.
    Fg1->fijarFilas(50);
    ConManejoDeErrores([&] { m_cargado = ::CargarPago(e.base, lado(), m_clave); });
    const DatosPago &d = m_cargado.datos;
    if (m_cargado.encontrado) {
        Serie->setText(d.Serie);
        fijarDatos(0, QString::number(d.Folio));
        fijarDatos(1, QString::number(d.Socio));
        // Box numbers mean different things on each side: box 2 is the method for a customer but
        // the bank for a supplier.
        if (lado() == LadoPago::Clientes) {
            fijarDatos(2, QString::number(d.Metodo));
            fijarDatos(3, QString::number(d.Banco));
            fijarDatos(4, d.Anotacion);
        } else {
            fijarDatos(2, QString::number(d.Banco));
            fijarDatos(3, QString::number(d.Transferencia));
            fijarDatos(4, QString::number(d.Cheque));
            fijarDatos(5, d.Beneficiario);
            fijarDatos(6, d.Anotacion);
        }
        Fecha->setDate(d.Fecha);
        Status->setText(d.Status);
        Motivo->setPlainText(m_cargado.MotivoBaja);
        Motivo->setVisible(d.Status == QLatin1String("BAJA"));
    } else {
        // A folio of 0 is also what makes PuedeGuardar disable the save for a payment that was not
        // found.
        fijarDatos(0, QStringLiteral("0"));
        fijarDatos(1, QStringLiteral("0"));
    }
    if (!d.Documentos.isEmpty())
        Fg1->fijarFilas(1 + int(d.Documentos.size()));
    FormatearImportesPago(*Fg1, lado());
    LlenarDocumentosPago(*Fg1, lado(), d.Documentos);
    // The hidden last column stays empty here.
    for (int f = 1; f <= d.Documentos.size(); ++f)
        Fg1->fijarTexto(f, columnaAbono() + 2, QString());
    for (int i = 1; i <= (lado() == LadoPago::Clientes ? 3 : 4); ++i)
        desenfocar(i);
    SumarAbonos();
    Guardar->setVisible(e.sesion.PermitirGuardar);
    // This reads the boxes and the status label back through datos, so it has to follow their
    // filling.
    Guardar->setEnabled(PuedeGuardar(datos()));
    ConfigurarPartidas(*Fg1, tipo, false);
    Fg1->fijarEditable(false);
    // The customer (supplier) stays as stored: no lookup, no name anew.
    FijarTag(Datos(1), QStringLiteral("1"));
}

void FrmPagoCambios::SumarAbonos()
{
    double suma = 0;
    // The stored payments are added as they are, without the balance rule of the entry window, so
    // that opening a payment never alters its amounts.
    for (const DocumentoPago &p : m_cargado.datos.Documentos)
        suma += p.Abono;
    Total->setText(TextoImporte(suma));
}

DatosPago FrmPagoCambios::datos() const
{
    // Starting from the loaded payment keeps what the boxes do not hold, such as the document
    // lines.
    DatosPago d = m_cargado.datos;
    leerCajasPago(d);
    d.Status = Status->text();
    return d;
}

// Box 1 gets no lookup on either side, as the customer or supplier cannot be changed here.
bool FrmPagoCambios::conAyuda(int indice) const
{
    // The customer's window looks up the method and the bank; the
    // supplier's, the bank only.
    if (lado() == LadoPago::Clientes)
        return indice == 2 || indice == 3;
    return indice == 2;
}

void FrmPagoCambios::teclaRejilla(int clave, Qt::KeyboardModifiers modificadores, bool *consumida)
{
    if (teclaComunRejilla(clave, modificadores)) {
        *consumida = true;
        return;
    }
    // Delete and F8 have no case of their own as they do in the entry window, since the lines are
    // fixed.
    switch (clave) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        enterEnRejillaPago(columnaAbono());
        break;
    default:
        return;
    }
    *consumida = true;
}

void FrmPagoCambios::GuardarPago()
{
    Fg1->setFocus();
    Entorno &e = entorno();
    const DatosPago d = datos();
    const QString &permisos = lado() == LadoPago::Clientes ? e.permisosUsuario.CxC : e.permisosUsuario.CxP;
    QDate hoy;
    // The month lock is judged by the server's date, not the workstation's clock; if it cannot be
    // read, nothing is saved and the window stays open.
    if (!ConManejoDeErrores([&] { hoy = FechaServidor(e.base, false).date(); }))
        return;
    // The loaded date goes in beside the one now in the window, since the month lock tests both.
    if (!pasaRevisiones(
            ValidarCambiosPago(d, ValorNumerico(Total->text()), permisos, m_cargado.datos.Fecha, hoy, e.sesion), 3))
        return;
    VentanaLista *lista = this->lista();
    ResultadoPago r;
    if (!ConManejoDeErrores([&] { r = GuardarCambiosPago(ContextoPago{e.base, e.sesion}, m_clave, d); }))
        return;
    if (r.rechazo) {
        mostrarRechazo(*r.rechazo);
        return;
    }
    // An edit keeps the payment's key, so the list row is found by the key that was loaded.
    if (lista)
        ActualizarFila(*lista, CondicionLista{QStringLiteral("pago"), QStringLiteral("="), m_clave}, false);
    accept();
}
