/*
 * Builds the parts that several sales windows have in common and carries an issued document from
 * its checks to the closing of the window. The builder methods create numbered boxes, and the
 * load, read and check methods later find them by the same numbers, so a window must build a part
 * before using it. Around a save, validarEmision runs first; afterwards emisionGuardada shows the
 * outcome and cerrarEmision runs only if the document was stored. The warning label, its timer and
 * m_intervalo form one shared state, changed through fijarIntervalo and tic.
 */
#include "ventanaventa.h"

#include "datosfactura.h"
#include "guardadofactura.h"
#include "parpadeo.h"
#include "reglasfacturas.h"

#include "common/documentos/numeracion.h"
#include "common/sesion/entorno.h"
#include "common/sesion/permisos.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "fiscal/emision/despachoemision.h"
#include "fiscal/regeneracion/archivospendientes.h"
#include "lists/bajas/cajamultilinea.h"
#include "lists/cajastexto/cajastexto.h"
#include "platform/db/basedatos.h"
#include "platform/db/sentenciasql.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazusuario.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The red line: its text wraps within the place it is given, and its height
// never follows its width (a wrapped label's would lengthen the window, and
// the window's scroll area would scroll).
class LineaAviso : public QLabel
{
public:
    using QLabel::QLabel;
    bool hasHeightForWidth() const override { return false; }
};

} // namespace

VentanaVenta::VentanaVenta(Modo modo, const EntornoDocumento &entorno, QWidget *padre)
    : VentanaDocumento(modo, entorno, padre)
{
    // The timer belongs to the window and is not started here, so no tick can arrive before
    // nuevoAviso has created Msg1.
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &VentanaVenta::tic);
}

void VentanaVenta::fijarIntervalo(int intervalo)
{
    // Msg1 is dereferenced, so nuevoAviso must have run, even when the call is only meant to stop
    // the blinking with 0.
    FijarParpadeo(*Msg1, *m_timer, m_intervalo, intervalo);
}

void VentanaVenta::tic()
{
    AvanzarParpadeo(*Msg1, *m_timer, m_intervalo);
}

QLabel *VentanaVenta::nuevoAviso(const QString &color)
{
    Msg1 = new LineaAviso(this);
    Msg1->setObjectName(QStringLiteral("Msg1"));
    Msg1->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(color));
    // A long message (a refused issue names a folder) wraps within the place
    // the buttons' column leaves it, never widening or lengthening the
    // window; what does not fit is in its tip (the refusal's box showed it
    // whole).
    Msg1->setWordWrap(true);
    Msg1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Msg1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // Without its place kept, the layout would close up and open again at each blink.
    conservarLugarOculto(Msg1);
    Msg1->hide();
    return Msg1;
}

QGroupBox *VentanaVenta::marcoDeCliente()
{
    // VerificarCredito later reads the balance back from the text of Saldo, so a window that
    // checks credit must build this frame first.
    Credito = nuevoTotal(QStringLiteral("Credito"));
    Saldo = nuevoTotal(QStringLiteral("Saldo"));
    Costo = nuevoTotal(QStringLiteral("Costo"));
    Utilidad = nuevoTotal(QStringLiteral("Utilidad"));
    Comision = nuevoTotal(QStringLiteral("Comision"));
    Frame4 = marcoDeCifras(QStringLiteral("Frame4"), {{QStringLiteral("Crédito:"), Credito},
                                                      {QStringLiteral("Saldo:"), Saldo},
                                                      {QStringLiteral("Costo:"), Costo},
                                                      {QStringLiteral("Utilidad:"), Utilidad},
                                                      {QStringLiteral("Comisión:"), Comision}});
    return Frame4;
}

void VentanaVenta::copiarCondicionesCliente(const ClienteActual &c, std::initializer_list<int> formatear,
                                            const EnlaceCajas &enlace)
{
    // The four terms are all written before any box is formatted, so the formatting below works on
    // the new customer's values and not on a mixture with the previous one's.
    fijarDatos(2, QString::number(c.Agente));
    fijarDatos(3, QString::number(c.Plazo));
    fijarDatos(30, QString::number(c.Metodo));
    fijarDatos(31, c.NumCtaPago);
    for (int i : formatear)
        DesenfocarTexto(Datos(i), this, enlace);
}

void VentanaVenta::construirMoneda(QGridLayout *derecha, int altoDescripcion, int altoNotas)
{
    Moneda = new QComboBox(this);
    Moneda->setObjectName(QStringLiteral("Moneda"));
    Moneda->addItems({QStringLiteral("MXN"), QStringLiteral("USD"), QStringLiteral("EUR")});
    filtrarLista(Moneda);
    nuevaCaja(5, 0, QStringLiteral("4"))->setAlignment(Qt::AlignRight);
    // The rate starts at 1.0000 to go with MXN, the first entry of the currency list.
    Datos(5)->setText(QStringLiteral("1.0000"));
    Label7 = new QLabel(QStringLiteral("Pesos"), this);
    derecha->addWidget(new QLabel(QStringLiteral("Moneda:"), this), 1, 0);
    derecha->addWidget(Moneda, 1, 1);
    derecha->addWidget(Datos(5), 1, 2);
    derecha->addWidget(Label7, 1, 3);
    derecha->addWidget(new QLabel(QStringLiteral("Descripción   <F2>"), this), 2, 0, 1, 4);
    derecha->addWidget(nuevaNota(6, 1024, altoDescripcion), 3, 0, 1, 4);
    derecha->addWidget(new QLabel(QStringLiteral("Observaciones"), this), 4, 0, 1, 4);
    derecha->addWidget(nuevaNota(7, 255, altoNotas), 5, 0, 1, 4);
    // A new document ends here: the boxes 8 and 9 are not created and Frame0 stays null, so code
    // shared by both modes must check before using them.
    if (alta())
        return;
    derecha->addWidget(nuevaNotaMotivoBaja(8, altoNotas), 6, 0, 1, 4);
    Frame0 = new QGroupBox(this);
    Frame0->setObjectName(QStringLiteral("Frame0"));
    auto *f0 = new QHBoxLayout(Frame0);
    f0->addWidget(new QLabel(QStringLiteral("Folio Fiscal:"), Frame0));
    f0->addWidget(nuevaCaja(9, 36));
    // The fiscal folio can be selected and copied but not typed over.
    Datos(9)->setReadOnly(true);
    Frame0->hide();
    derecha->addWidget(Frame0, 7, 0, 1, 4);
}

QVBoxLayout *VentanaVenta::raizDeVenta(const std::function<void(QWidget *)> &paginas, QGridLayout *&derecha)
{
    auto *raiz = raizDesplazable();
    auto *arriba = new QHBoxLayout;
    raiz->addLayout(arriba);

    auto *izquierda = new QWidget(this);
    arriba->addWidget(izquierda, 3);
    // The pages are built before the right-hand grid exists, so the callback must not use derecha.
    // It also means their boxes are created ahead of the column's, which is the order Qt's default
    // tab sequence follows.
    paginas(izquierda);

    derecha = new QGridLayout;
    // The outer layout takes ownership of the grid; the caller only fills it.
    arriba->addLayout(derecha, 2);
    return raiz;
}

QWidget *VentanaVenta::paginasDeVenta(QWidget *arriba, const QString &primera)
{
    auto *v = new QVBoxLayout(arriba);
    v->setContentsMargins(0, 0, 0, 0);
    crearPaginas(arriba, v, {primera, QStringLiteral("&Orden"), QStringLiteral("&Método")})
        ->setContentsMargins(0, 0, 0, 0);
    // The stretch takes the spare height, keeping the pages at the top when the right-hand column
    // is taller.
    v->addStretch();
    // Frame can be read only after crearPaginas, and the document's own page is number 1, the one
    // validarEmision brings forward.
    return Frame.at(1);
}

void VentanaVenta::colocarCliente(QWidget *pagina)
{
    colocarEnPagina(pagina, 1, QStringLiteral("Cliente:"), nuevaCaja(1, 10, QStringLiteral("1,clientes")),
                    nuevoNombre(0));
    colocarEnPagina(pagina, 2, QStringLiteral("Agente:"), nuevaCaja(2, 10, QStringLiteral("1,agentes")),
                    nuevoNombre(1));
    auto *dias = new QLabel(QStringLiteral("Dias"), pagina);
    colocarEnPagina(pagina, 3, QStringLiteral("Plazo:"), nuevaCaja(3, 3, QStringLiteral("1")), dias);
    colocarEnPagina(pagina, 4, QStringLiteral("Pedido:"), nuevaCaja(4, 20));
    // Box 0 is used here but not created, so the window must have made its folio box before this
    // call.
    for (int i : {0, 1, 2, 3}) {
        Datos(i)->setAlignment(Qt::AlignCenter);
        Datos(i)->setMaximumWidth(110);
    }
    Datos(4)->setMaximumWidth(200);
    Datos(0)->setReadOnly(true);
    Datos(1)->setToolTip(QStringLiteral("Catálogo de clientes"));
    Datos(2)->setToolTip(QStringLiteral("Catálogo de agentes"));
}

bool VentanaVenta::desenfocarDatos(Entorno &e, int indice)
{
    QLineEdit *caja = Datos(indice);
    // The false answer lets a window pass on any index and handle the boxes it does not have by
    // itself.
    if (!caja)
        return false;
    DesenfocarTexto(caja, this, EnlaceCajasCliente(e));
    return true;
}

bool VentanaVenta::VerificarCredito(const ClienteActual &cliente, double totalAnterior)
{
    // The leading :: picks the free function, which this member would otherwise hide. The limit
    // comes from the customer record, but the customer number and the term are read from the
    // boxes, so the check follows what the form shows now.
    const bool bien = ::VerificarCredito(Saldo->text(), totalAnterior, qint32(ValorNumerico(textoDatos(1))),
                                         qint32(ValorNumerico(textoDatos(3))), cliente.Credito);
    // Only the text is set; the blinking starts when fijarIntervalo is called. A passed check
    // leaves the previous text in place.
    if (!bien)
        Msg1->setText(kLimiteCredito.toString());
    return bien;
}

void VentanaVenta::construirPaginaOrden(QWidget *pagina)
{
    colocarEnPagina(pagina, 0, QStringLiteral("Orden de compra:"), nuevaCaja(20, 20));
    colocarEnPagina(pagina, 1, QStringLiteral("Solicitado por:"), nuevaCaja(21, 50));
    colocarEnPagina(pagina, 2, QStringLiteral("Referencia:"), nuevaCaja(22, 50));
    colocarEnPagina(pagina, 3, QStringLiteral("Enviar a"), nuevaNota(23, 255, 60));
}

void VentanaVenta::mostrarCondicionesCliente(const FilaGuardada &c)
{
    // Stored values go in without the DesenfocarTexto step that copiarCondicionesCliente runs, so
    // nothing that depends on leaving a box happens here.
    fijarDatos(2, c.numero("agente"));
    fijarDatos(3, c.numero("plazo"));
    fijarDatos(4, c.texto("pedido"));
}

void VentanaVenta::mostrarPaginaOrden(const FilaGuardada &c)
{
    // The numbers 20 to 23 are those given out by construirPaginaOrden; a change in one method
    // needs the same change in the other.
    fijarDatos(20, c.texto("orden de compra"));
    fijarDatos(21, c.texto("solicitado por"));
    fijarDatos(22, c.texto("referencia"));
    fijarDatos(23, c.texto("enviar a"));
}

void VentanaVenta::mostrarPago(const FilaGuardada &c)
{
    fijarDatos(30, c.numero("metodo"));
    fijarDatos(31, c.texto("numctapago"));
    fijarDatos(32, c.texto("condicionesdepago"));
    // Box 33 answers for 34 too: a window is expected to have both or neither.
    if (!Datos(33))
        return;
    fijarDatos(33, c.texto("motivodescuento"));
    fijarDatos(34, c.texto("lugarexpedicion"));
}

void VentanaVenta::colocarMetodoDePago(QWidget *pagina, int anchoNombre)
{
    colocarEnPagina(pagina, 0, QStringLiteral("Método de Pago:"), nuevaCaja(30, 10, QStringLiteral("1,metodos")),
                    nuevoNombre(5, anchoNombre));
    Datos(30)->setAlignment(Qt::AlignCenter);
    Datos(30)->setMaximumWidth(110);
    colocarEnPagina(pagina, 1, QStringLiteral("Mínimo los 4 últimos dígitos de cuenta bancaria:"), nuevaCaja(31, 20));
    colocarEnPagina(pagina, 2, QStringLiteral("Condiciones de Pago"), nuevaCaja(32, 50));
}

QComboBox *VentanaVenta::nuevaFormaDePago(QWidget *pagina)
{
    FormaDePago = new QComboBox(pagina);
    FormaDePago->setObjectName(QStringLiteral("FormaDePago"));
    // The list is editable, so a form of payment other than the two offered can be entered, and
    // leerPago takes whatever text is shown.
    FormaDePago->setEditable(true);
    FormaDePago->addItems({QStringLiteral("PAGO EN UNA SOLA EXHIBICION"), QStringLiteral("PAGO EN PARCIALIDADES")});
    filtrarLista(FormaDePago);
    return FormaDePago;
}

void VentanaVenta::leerPago(DatosPagoVenta &d) const
{
    // Moneda, FormaDePago and the name 5 are dereferenced below, so construirMoneda,
    // nuevaFormaDePago and colocarMetodoDePago must have run. The name of the method is taken as
    // displayed, not looked up again, so it has to match box 30 by the time this is called.
    d.Metodo = qint32(ValorNumerico(textoDatos(30)));
    d.MetodoDePago = Nombre(5)->text();
    d.NumCtaPago = LimpiarTexto(textoDatos(31));
    d.CondicionesDePago = LimpiarTexto(textoDatos(32));
    d.MotivoDescuento = LimpiarTexto(textoDatos(33));
    d.LugarExpedicion = LimpiarTexto(textoDatos(34));
    d.FormaDePago = LimpiarTexto(FormaDePago->currentText());
    d.Moneda = Moneda->currentText();
    d.TipoCambio = ValorNumerico(textoDatos(5));
}

void VentanaVenta::mostrarEmision(const ResultadoEmision &emision, Comprobante &comprobanteSesion,
                                  ClienteActual &cliente)
{
    // A refused issue leaves the session's previous document as it was.
    if (emision.aceptado)
        comprobanteSesion = emision.comprobante;
    InformarEmision(emision);
    ActualizarClienteActual(emision, cliente);
    Msg1->setText(emision.mensaje);
    // The tip repeats the message because the label may cut it off in its fixed place.
    Msg1->setToolTip(emision.mensaje);
    // This comes after the text so that the blinking starts with the new message. An interval of 0
    // hides the label, even though its text has just been set.
    fijarIntervalo(emision.intervalo());
}

bool VentanaVenta::validarEmision(Entorno &e, const QString &permisos,
                                  const std::function<std::optional<RechazoFactura>()> &encabezado,
                                  const QDateTime &fechaCargada, const QDateTime &fecha)
{
    mostrarPagina(1);
    // Moving the focus must come before the checks: it closes an open cell editor, so the header
    // checks see the finished value.
    Fg1->setFocus();
    if (!ValidarPermiso(permisos, alta() ? QStringLiteral("A") : QStringLiteral("C")))
        return false;
    if (const auto rechazo = encabezado()) {
        aplicarRechazo(*rechazo);
        return false;
    }
    // A new document has no loaded date to protect, so the month is checked only in an edit. The
    // comparison uses the server's date, not the clock of this computer.
    if (!alta()) {
        if (const auto rechazo = RevisarMesFactura(fechaCargada, fecha, FechaServidor(e.base, false).date(),
                                                   e.sesion)) {
            aplicarRechazo(*rechazo);
            return false;
        }
    }
    // The list's own check comes last, so its outcome matters only when everything before it has
    // passed.
    return verificarSeguridadDeLista();
}

bool VentanaVenta::emisionGuardada(Entorno &e, const std::optional<RechazoFactura> &rechazo,
                                   const std::optional<ResultadoEmision> &emision, bool guardado)
{
    // A refusal is handled first because then there is no answer to show, and the window stays
    // open on the input to correct.
    if (rechazo) {
        aplicarRechazo(*rechazo);
        return false;
    }
    // With neither a refusal nor an answer there is nothing to display, and false keeps the window
    // open.
    if (!emision)
        return false;
    mostrarEmision(*emision, e.comprobante, e.clienteActual);
    // The answer is shown whether or not the document was stored, but only a stored one lets
    // terminarEmision go on to close the window.
    return guardado;
}

void VentanaVenta::cerrarEmision(Entorno &e, const ResultadoEmision &emision, const QString &clave,
                                 QString &claveActual, const QString &columnaLista,
                                 const std::function<void()> &antesDeCerrar)
{
    // The current key is set first, so antesDeCerrar already finds the new record as the current
    // one.
    claveActual = clave;
    ColocarXmlGuardado(ContextoRegeneracion{e.base, e.carpetas}, emision);
    // The callback is optional, and calling an empty std::function would throw.
    if (antesDeCerrar)
        antesDeCerrar();
    actualizarFilaDeLista(columnaLista, clave);
    // Accepting comes last, since the steps above still work with the open window and its list.
    accept();
}

// Pairs each focus target with this form's input. A new FocoRechazo value that should move the
// focus needs its own pair here.
void VentanaVenta::aplicarRechazo(const RechazoFactura &rechazo)
{
    // FocoRechazo::Queda leaves the focus where it is.
    rechazarDocumento(rechazo, {{FocoRechazo::Folio, Datos(0)},
                                {FocoRechazo::Moneda, Moneda},
                                {FocoRechazo::Cliente, Datos(1)},
                                {FocoRechazo::Metodo, Datos(30)},
                                {FocoRechazo::Condiciones, Datos(32)},
                                {FocoRechazo::Lugar, Datos(34)}});
}

void VentanaVenta::cargarDescripcion(const BaseDatos &bd, const QString &resumen, const QString &columnaClave,
                                     const QString &clave, const QVariant &encabezado)
{
    // Table and column names cannot be bound as parameters, so they are quoted through NombreSql
    // and placed in the text, while the key is bound.
    Consulta c(
        bd, QStringLiteral("select descripcion from %1 where %2 = ?").arg(NombreSql(resumen), NombreSql(columnaClave)));
    c << clave;
    c.ejecutar();
    // A missing summary row and one with an empty description end the same way, with the header's
    // text. A summary of 600 characters is loaded whole, where the header would give only its
    // first 255.
    const QString completa = c.siguiente() ? TextoDeValor(c.valor(0)) : QString();
    fijarDatos(6, completa.isEmpty() ? TextoDeValor(encabezado) : completa);
}
