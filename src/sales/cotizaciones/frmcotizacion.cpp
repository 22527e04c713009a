/*
 * Runs the one form that enters and edits quotations and orders, taking its differences from
 * m_diseno. The constructor builds the widgets and then loads a stored document or prepares a new
 * one. From there on, leaving a box, ending a cell edit, pasting or picking a price changes the
 * header or the grid and ends in CalcularTotales, which refills the figures and the credit
 * warning. GuardarDocumento runs the checks, reads the widgets into a DatosCotizacion and hands
 * that record to the save. The current customer, the session and the keys of the open document are
 * shared through entorno().
 */
#include "frmcotizacion.h"

#include "accionescotizaciones.h"
#include "guardadocotizacion.h"
#include "importacioncotizacion.h"
#include "lecturacotizacion.h"
#include "partidascotizacion.h"

#include "catalogs/herramientas/altarapida.h"
#include "catalogs/herramientas/mdiinicioagregar.h"
#include "catalogs/herramientas/mdiinicioprecios.h"
#include "catalogs/herramientas/preciosnivel.h"
#include "common/documentos/numeracion.h"
#include "common/documentos/partidas.h"
#include "common/documentos/pegadopartidas.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/rejilla/rejilladocumento.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/entradatexto.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "common/ventanas/teclasdialogo.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "lists/ayudas/mostrarayuda.h"
#include "lists/bajas/cajamultilinea.h"
#include "lists/cajastexto/cajastexto.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazusuario.h"
#include "sales/facturas/partidasfactura.h"
#include "sales/facturas/reglasfacturas.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

void pintarRojoOscuro(QWidget *w, bool negrita = false)
{
    // Replaces the whole style sheet of the widget, so anything set on it earlier is lost.
    w->setStyleSheet(
        QStringLiteral("color: rgb(192, 0, 0);%1").arg(negrita ? QStringLiteral(" font-weight: bold;") : QString()));
}

} // namespace

FrmCotizacion::FrmCotizacion(VentanaCotizacion ventana, QWidget *padre)
    : VentanaDocumento(Diseno(ventana).cambios ? Modo::Cambio : Modo::Alta, EntornoDeDocumento(entorno()), padre)
    , m_diseno(Diseno(ventana))
{
    guardarConCadaCambio();
    notasSinTeclas();
    fijarAnchoCifras(90);
    setObjectName(m_diseno.nombre);
    setWindowTitle(m_diseno.caption);
    // Drives the blinking of the credit warning. It fires once per start, and mostrarAviso asks
    // m_aviso for the interval each time it starts it again.
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &FrmCotizacion::tic);
    // Must come before either opening, since both write into the boxes, the grid and Guardar that
    // it creates.
    construir();
    if (m_diseno.cambios)
        CargarDocumento();
    else
        NuevoDocumento();
    // A new document starts on the customer (the folio is locked); a stored
    // one on Salir, first in its tab order.
    if (m_diseno.cambios)
        Salir->setFocus();
    else
        Datos(1)->setFocus();
    resize(1000, 700);
}

void FrmCotizacion::construir()
{
    auto *raiz = new QVBoxLayout(this);
    auto *arriba = new QHBoxLayout;
    raiz->addLayout(arriba);

    // The header boxes.
    auto *izquierda = new QGridLayout;
    izquierda->setColumnStretch(2, 1);
    arriba->addLayout(izquierda, 3);
    Serie = new QLabel(QStringLiteral("A"), this);
    Serie->setObjectName(QStringLiteral("Serie"));
    pintarRojoOscuro(Serie, true);
    // One header row: caption, box and, where given, a third widget in column 2, the column that
    // takes the spare width.
    auto colocar = [&](int fila, const QString &titulo, QWidget *caja, QWidget *extra = nullptr) {
        izquierda->addWidget(new QLabel(titulo, this), fila, 0);
        izquierda->addWidget(caja, fila, 1);
        if (extra)
            izquierda->addWidget(extra, fila, 2);
    };
    colocar(0, m_diseno.etiquetaFolio, nuevaCaja(0, 10, m_diseno.tagFolio), Serie);
    colocar(1, QStringLiteral("Cliente:"), nuevaCaja(1, 10, QStringLiteral("1,clientes")), nuevoNombre(0));
    colocar(2, QStringLiteral("Agente:"), nuevaCaja(2, 10, QStringLiteral("1,agentes")), nuevoNombre(1));
    colocar(3, QStringLiteral("Plazo:"), nuevaCaja(3, 3, QStringLiteral("1")),
            new QLabel(QStringLiteral("Dias"), this));
    colocar(4, QStringLiteral("Referencia:"), nuevaCaja(4, 50));
    for (int i : {0, 1, 2, 3})
        Datos(i)->setText(QStringLiteral("0"));
    Tipo = new QComboBox(this);
    Tipo->setObjectName(QStringLiteral("Tipo"));
    Tipo->setEditable(true);
    Tipo->addItems({QStringLiteral("DIRECTA"), QStringLiteral("FACTURA"), QStringLiteral("NOTA"),
                    QStringLiteral("COTIZACION"), QStringLiteral("PEDIDO"), QStringLiteral("CONSIGNACION"),
                    QStringLiteral("TICKET"), QStringLiteral("SERVICIO"), QStringLiteral("GARANTIA")});
    // A starting text that is not in the list, which an editable combo accepts. The opening
    // replaces it, except when the stored header is not found.
    Tipo->setCurrentText(QStringLiteral("Tipo"));
    filtrarLista(Tipo);
    colocar(5, QStringLiteral("Tipo:"), Tipo);
    for (int i : {0, 1, 2, 3}) {
        Datos(i)->setAlignment(Qt::AlignCenter);
        Datos(i)->setMaximumWidth(110);
    }
    Datos(4)->setMinimumWidth(260);
    pintarRojoOscuro(Datos(0));
    Datos(0)->setReadOnly(true);
    Datos(0)->setToolTip(m_diseno.tagFolio.contains(QLatin1String("series")) ? QStringLiteral("Series <F1>")
                                                                             : QStringLiteral("Catálogo de series"));
    Datos(3)->setToolTip(QStringLiteral("Condiciones de Pago"));
    if (m_diseno.ventana == VentanaCotizacion::CotizacionesC) {
        Datos(1)->setToolTip(QStringLiteral("Catálogo de clientes"));
        Datos(2)->setToolTip(QStringLiteral("Catálogo de agentes"));
    }
    // The agent comes from the customer or from the lookup in a new document.
    Datos(2)->setReadOnly(!m_diseno.cambios);

    // Date, status, store and remarks.
    auto *derecha = new QGridLayout;
    arriba->addLayout(derecha, 2);
    Fecha = new QDateEdit(this);
    Fecha->setObjectName(QStringLiteral("Fecha"));
    Fecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    Fecha->setCalendarPopup(true);
    filtrarFecha(Fecha);
    Status = new QLabel(m_diseno.statusInicial, this);
    Status->setObjectName(QStringLiteral("Status"));
    pintarRojoOscuro(Status, true);
    auto *estado = new QHBoxLayout;
    estado->addWidget(new QLabel(QStringLiteral("Fecha:"), this));
    estado->addWidget(Fecha);
    estado->addSpacing(12);
    estado->addWidget(Status);
    // The store label exists in the order edit window alone. Code shared by the other windows
    // tests the pointer before using it, and LeerDatos falls back on TiendaDocumento.
    if (m_diseno.ventana == VentanaCotizacion::PedidosC) {
        Tienda = nuevaTienda(estado);
        Tienda->setText(QStringLiteral("0"));
    }
    estado->addStretch();
    derecha->addLayout(estado, 0, 0);
    derecha->addWidget(new QLabel(QStringLiteral("OBSERVACIONES"), this), 1, 0);
    // Enter, Up and Down in the remarks move on.
    derecha->addWidget(nuevaNota(5, 255, 70), 2, 0);
    Notas(5)->fijarSaltoConCtrl(false);
    if (m_diseno.cambios) {
        // Box 6 holds MotivoBaja and is built for the edit windows alone; CargarDocumento shows it
        // when the status is BAJA. The loops over boxes 5 and 6 therefore test Notas(6) before
        // using it.
        derecha->addWidget(nuevaNotaMotivoBaja(6, 70), 3, 0);
        Notas(6)->fijarSaltoConCtrl(false);
    }
    derecha->setRowStretch(4, 1);

    // The grid.
    raiz->addWidget(marcoDeRejilla(m_diseno.tipoPartidas, false, 2, true), 1);
    fijarTeclasPartidas(m_diseno.tipoPartidas, 4, false);

    // The bottom: the customer's figures, the totals, the buttons.
    auto *abajo = new QHBoxLayout;
    raiz->addLayout(abajo);
    // Two frames of figures, each caption beside its box, two or three to a column.
    Credito = nuevoTotal(QStringLiteral("Credito"));
    Saldo = nuevoTotal(QStringLiteral("Saldo"));
    Utilidad = nuevoTotal(QStringLiteral("Utilidad"));
    Costo = nuevoTotal(QStringLiteral("Costo"));
    Comision = nuevoTotal(QStringLiteral("Comision"));
    Frame3 = marcoDeCifras(QStringLiteral("Frame3"),
                           {{QStringLiteral("Crédito:"), Credito},
                            {QStringLiteral("Saldo:"), Saldo},
                            {QStringLiteral("Utilidad:"), Utilidad},
                            {QStringLiteral("Costo:"), Costo},
                            {QStringLiteral("Comisión:"), Comision}},
                           2);
    // The commission stays out of sight, its place kept.
    EtiquetaComision = etiquetaDeCifra(Frame3, Comision);
    EtiquetaComision->hide();
    Comision->hide();
    abajo->addWidget(Frame3);

    Frame2 = marcoDeTotales();
    pintarRojoOscuro(Total, true);
    abajo->addWidget(Frame2);

    auto *botones = new QVBoxLayout;
    Msg1 = new QLabel(QStringLiteral("?"), this);
    Msg1->setObjectName(QStringLiteral("Msg1"));
    Msg1->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0); font-weight: bold; font-size: 13.5pt;"));
    // mostrarAviso shows and hides this label at every blink. Without its place held, the layout
    // would move the buttons below it each time.
    conservarLugarOculto(Msg1);
    Msg1->hide();
    botones->addWidget(Msg1);
    auto *fila = new QGridLayout;
    // Counts the buttons really created, so a design without one leaves no gap: "%" lands in
    // column 1 after "&Descuento >>" or "&Cotizaciones >>", and in column 0 in the order edit
    // window, which has neither.
    int columna = 0;
    if (m_diseno.descuentoGlobal) {
        AplicarDescuento = new QPushButton(QStringLiteral("&Descuento >>"), this);
        AplicarDescuento->setObjectName(QStringLiteral("AplicarDescuento"));
        fila->addWidget(AplicarDescuento, 0, columna++);
        connect(AplicarDescuento, &QPushButton::clicked, this, &FrmCotizacion::aplicarDescuento);
    }
    if (m_diseno.importarCotizacion) {
        AplicarCotizacion = new QPushButton(QStringLiteral("&Cotizaciones >>"), this);
        AplicarCotizacion->setObjectName(QStringLiteral("AplicarCotizacion"));
        fila->addWidget(AplicarCotizacion, 0, columna++);
        // The handler is looked up at the click, not while the window is built, so it may be
        // registered later.
        connect(AplicarCotizacion, &QPushButton::clicked, this,
                [this] { LlamarManejador(accionesCotizaciones(), kImportarCotizacion.toString(), *this); });
    }
    AplicarDescuentoEnPrecio = new QPushButton(QStringLiteral("%"), this);
    AplicarDescuentoEnPrecio->setObjectName(QStringLiteral("AplicarDescuentoEnPrecio"));
    AplicarDescuentoEnPrecio->setToolTip(QStringLiteral("Aplicar descuento en precios de venta"));
    fila->addWidget(AplicarDescuentoEnPrecio, 0, columna++);
    connect(AplicarDescuentoEnPrecio, &QPushButton::clicked, this, &FrmCotizacion::aplicarDescuentoEnPrecio);
    crearGuardarYSalir();
    fila->addWidget(Guardar, 1, 0);
    fila->addWidget(Salir, 1, 1);
    botones->addLayout(fila);
    abajo->addLayout(botones);
    for (int i : {5, 6})
        if (CajaMultilinea *nota = Notas(i))
            nota->fijarSalir(Salir);
    connect(Guardar, &QPushButton::clicked, this, &FrmCotizacion::guardar);
    fijarOrdenTabulacion();
}

int FrmCotizacion::longitudEdicion(int c) const
{
    // Gives the text length for editing column c. The amount columns go through the design because
    // orders shift them: 12 applies to quantity at column 4 in a quotation and at column 5 in an
    // order. Columns not named here, among them the computed amounts, the cost and "Por Surtir",
    // get 0.
    const DisenoCotizacion &d = m_diseno;
    if (c == 1)
        return 20;
    if (c == 2)
        return 255;
    if (c == 3)
        return 5;
    if (c == d.cantidad() || c == d.precio() || c == d.dcto())
        return 12;
    if (c == d.com() || c == d.impuesto())
        return 6;
    return 0;
}

void FrmCotizacion::fijarOrdenTabulacion()
{
    // Salir leads in the edit windows, where the constructor gives it the first focus, and follows
    // Guardar in the new ones. Fecha closes the order in both, and box 6 is not part of it.
    QList<QWidget *> orden;
    if (m_diseno.cambios)
        orden << Salir;
    for (int i : {0, 1, 2, 3, 4})
        orden << Datos(i);
    orden << Tipo << Fg1 << Notas(5) << Guardar;
    if (!m_diseno.cambios)
        orden << Salir;
    orden << Fecha;
    // The qualifier is required: this method has the same name and hides the one of the base class
    // that takes the list.
    VentanaDocumento::fijarOrdenTabulacion(orden);
}

// ---- opening

void FrmCotizacion::NuevoDocumento()
{
    Entorno &e = entorno();
    Fecha->setDate(Ahora().date());
    // The series has to be in its label before the folio is asked for, because the next number is
    // looked up by that text.
    Serie->setText(m_diseno.pedido ? e.seriesPredeterminadas.Pedidos : e.seriesPredeterminadas.Cotizaciones);
    // A preview only: the save takes the next folio again under its lock.
    ConManejoDeErrores([&] {
        fijarDatos(0, QString::number(SiguienteNumero(e.base, QStringLiteral("folio"), m_diseno.tabla,
                                                      QStringLiteral("serie"), Serie->text())));
    });
    Tipo->setCurrentText(m_diseno.tipoInicial);
    // The rows must exist before ConfigurarPartidas, which gives them their layout.
    Fg1->fijarFilas(100);
    ConfigurarPartidas(*Fg1, m_diseno.tipoPartidas, true);
    actualizarGuardar();
    celdaCambiada();
}

void FrmCotizacion::CargarDocumento()
{
    Entorno &e = entorno();
    // Whoever opens the window must have put the key in registroActual beforehand. The order of
    // the steps below matters: the boxes need the header's numbers, the totals need the lines and
    // the customer, and Guardar needs the status.
    const QString clave = m_diseno.pedido ? e.registroActual.Pedido : e.registroActual.Cotizacion;
    // Today's date unless the header gives one, set once: the date box lays
    // out its text again at every change.
    QDate fecha = Ahora().date();
    // 1. and 2. The header, with the customer and agent its boxes show.
    std::optional<RegistroLeido> clienteLeido;
    std::optional<RegistroLeido> agenteLeido;
    paso([&] {
        // The return below leaves this step alone. When no header is found the later steps still
        // run, over the boxes as construir left them.
        const std::optional<EncabezadoLeido> leido = LeerEncabezadoConCatalogos(e.base, m_diseno, clave);
        if (!leido)
            return;
        clienteLeido = leido->cliente;
        agenteLeido = leido->agente;
        const DatosCotizacion *d = &leido->datos;
        Serie->setText(d->Serie);
        fijarDatos(0, QString::number(d->Folio));
        fijarDatos(1, QString::number(d->Cliente));
        fijarDatos(2, QString::number(d->Agente));
        fijarDatos(3, QString::number(d->Plazo));
        fijarDatos(4, d->Referencia);
        // A multi-line box rebuilds its whole document when set: the usual
        // empty remarks of a new window are left as they are.
        for (const auto &[indice, texto] : {std::pair{5, &d->Obs}, std::pair{6, &d->MotivoBaja}})
            if (textoDatos(indice) != *texto)
                fijarDatos(indice, *texto);
        Tipo->setCurrentText(d->Tipo);
        if (d->Fecha.isValid())
            fecha = d->Fecha.date();
        // Kept apart from the date box, which the user can change, so that ValidarDocumento can
        // hand the stored date to the checks. It is invalid when the header has no date, although
        // the box then shows today.
        m_fechaCargada = d->Fecha.date();
        Status->setText(d->Status);
        if (Tienda)
            Tienda->setText(QString::number(d->Tienda));
        // Needed where no store label exists: LeerDatos takes the store from here, so that a
        // quotation keeps its own.
        TiendaDocumento = d->Tienda;
        TotalOriginal = d->TotalOriginal;
        if (d->Status == QLatin1String("BAJA"))
            Notas(6)->show();
    });
    Fecha->setDate(fecha);
    // 3. to 5. The lines and the searched code.
    paso([&] {
        const QList<PartidaCotizacion> partidas = LeerPartidasCotizacion(e.base, m_diseno, clave);
        // The search needs the lines in the grid. The totals of step 7 run after it and keep the
        // blue of a found code, because conservaAzul is on in both edit windows.
        LlenarPartidas(*Fg1, m_diseno, partidas);
        if (!partidas.isEmpty())
            BuscarCodigoEnPartidas(*Fg1, AyudaPrograma().TextoBuscado.toUpper());
    });
    // 6. The boxes: the customer's record taken again, the stored agent and
    // term kept; the customer and agent as the header's read found them.
    const EnlaceCajas enlace = EnlaceCajasCliente(entorno());
    for (int i : {0, 1, 2, 3})
        paso([&] {
            // Boxes 1 and 2 use the records read with the header, which saves reading them again.
            // The folio, the term and a customer or agent that was not found take the ordinary
            // way, where leido is null or holds nothing.
            const std::optional<RegistroLeido> *leido = i == 1 ? &clienteLeido : i == 2 ? &agenteLeido : nullptr;
            if (leido && *leido)
                DesenfocarTextoLeido(Datos(i), this, enlace, **leido);
            else
                DesenfocarTexto(Datos(i), this, enlace);
        });
    // 7.
    paso([&] { CalcularTotales(); });
    // 8. to 11.
    Guardar->setVisible(e.sesion.PermitirGuardar);
    actualizarGuardar();
    {
        // The layout's many cell changes told the grid's views once.
        const Rejilla::CambiosAgrupados cambios(*Fg1);
        // Done last because the layout depends on whether the document may be saved, which is
        // known only once Guardar has been updated.
        ConfigurarPartidas(*Fg1, m_diseno.tipoPartidas, Guardar->isEnabled());
    }
    celdaCambiada();
}

// ---- values

DatosCotizacion FrmCotizacion::LeerDatos() const
{
    Entorno &e = entorno();
    DatosCotizacion d;
    // The cast cuts off decimals: 30.9 in the term box is read as 30.
    auto entero = [this](int i) { return qint32(ValorNumerico(textoDatos(i))); };
    d.Pedido = m_diseno.pedido;
    // An edit window takes the key it was opened with, not one made from the series and folio on
    // screen; a new document leaves it empty.
    if (m_diseno.cambios)
        d.Clave = m_diseno.pedido ? e.registroActual.Pedido : e.registroActual.Cotizacion;
    d.Serie = Serie->text();
    d.Folio = entero(0);
    d.Cliente = entero(1);
    d.Agente = entero(2);
    d.Plazo = entero(3);
    d.Referencia = LimpiarTexto(textoDatos(4));
    d.Obs = LimpiarTexto(textoDatos(5));
    d.MotivoBaja = LimpiarTexto(textoDatos(6));
    d.Fecha = Fecha->dateTime();
    d.Tipo = LimpiarTexto(Tipo->currentText());
    d.Status = Status->text();
    d.Tienda = Tienda ? int(ValorNumerico(Tienda->text())) : TiendaDocumento;
    d.TotalOriginal = TotalOriginal;
    leerTotales(d);
    d.Saldo = ValorNumerico(Saldo->text());
    d.AvisoCredito = m_aviso.activo();
    // A row without a code is skipped and does not end the reading. With codes in the first and
    // third rows the list gets two lines, each with the number its own column 0 shows.
    for (int f = Fg1->filasFijas(); f < Fg1->filas(); ++f) {
        if (Fg1->texto(f, 1).isEmpty())
            continue;
        auto v = [&](int c) { return ValorNumerico(Fg1->texto(f, c)); };
        PartidaCotizacion p;
        p.Item = int(v(0));
        p.Codigo = LimpiarTexto(Fg1->texto(f, 1));
        p.Descripcion = LimpiarTexto(Fg1->texto(f, 2));
        p.Unidad = LimpiarTexto(Fg1->texto(f, 3));
        // In a quotation surtir() is -1, which is no column, so the field keeps its 0.
        if (m_diseno.pedido)
            p.Surtir = v(m_diseno.surtir());
        p.Cantidad = v(m_diseno.cantidad());
        p.Precio = v(m_diseno.precio());
        p.Dcto = v(m_diseno.dcto());
        p.Impuesto = v(m_diseno.impuesto());
        p.Costo = v(m_diseno.costo());
        p.Com = v(m_diseno.com());
        d.Partidas << p;
    }
    // Has to wait for the complete list, since the document's rate is drawn from its lines: rates
    // of 0, 16 and 8 give 16.
    d.Impuesto = ImpuestoDelDocumento(d.Partidas);
    return d;
}

bool FrmCotizacion::PuedeGuardar() const
{
    // An incomplete load blocks the save whatever the status says, because boxes that were not
    // filled would be written over the stored document.
    return !cargaIncompleta() && PuedeGuardarCotizacion(m_diseno, Status->text(), textoDatos(0), textoDatos(1));
}

void FrmCotizacion::actualizarGuardar()
{
    // The null test allows a call before crearGuardarYSalir has made the button.
    if (Guardar)
        Guardar->setEnabled(PuedeGuardar());
}

void FrmCotizacion::guardar()
{
    // Nothing is checked or written here: the click only chooses the name by the kind of document,
    // and the handler under that name receives the window.
    LlamarManejador(accionesCotizaciones(), m_diseno.pedido ? kGuardarPedido.toString() : kGuardarCotizacion.toString(),
                    *this);
}

// ---- the save

void FrmCotizacion::aplicarRechazo(const RechazoCotizacion &rechazo)
{
    // The message is shown first and the focus moved once it is closed, so the dialog cannot take
    // the focus away again. A foco outside the cases below leaves it where it was.
    MsgBox(rechazo.mensaje, Botones::Aceptar, rechazo.icono);
    switch (rechazo.foco) {
    case FocoCotizacion::Rejilla:
        Fg1->setFocus();
        break;
    case FocoCotizacion::Tipo:
        Tipo->setFocus();
        break;
    case FocoCotizacion::Cliente:
        Datos(1)->setFocus();
        break;
    case FocoCotizacion::Referencia:
        Datos(4)->setFocus();
        break;
    case FocoCotizacion::Obs:
        Notas(5)->setFocus();
        break;
    }
}

bool FrmCotizacion::ValidarDocumento()
{
    Entorno &e = entorno();
    // The grid takes the focus, which ends a cell being edited.
    Fg1->setFocus();
    // Read once for all the checks, and after the focus change, so the record includes the cell
    // that was being edited.
    const DatosCotizacion d = LeerDatos();
    const QString &permisos = m_diseno.pedido ? e.permisosUsuario.Pedidos : e.permisosUsuario.Cotizaciones;
    // Stays invalid until the Mes check asks the server, so a window without that check makes no
    // query for it here. Checks that follow Mes in the list receive the date already read.
    QDate hoy;
    // RevisionesDe decides which checks this window has and in what order; the first refusal ends
    // the run, so the user sees one problem at a time.
    for (const RevisionCotizacion r : RevisionesDe(m_diseno.ventana)) {
        // The checks that need the grid or ask the user are settled in their case and go on with
        // continue. Those that leave the switch by break are decided by RevisarCotizacion, which
        // works on the record instead of the widgets.
        switch (r) {
        case RevisionCotizacion::Permiso:
            if (!ValidarPermiso(permisos, m_diseno.cambios ? QStringLiteral("C") : QStringLiteral("A")))
                return false;
            continue;
        case RevisionCotizacion::Partidas:
            if (!ValidarPartidas(*Fg1))
                return false;
            continue;
        case RevisionCotizacion::Seguridad:
            if (!verificarSeguridadDeLista())
                return false;
            continue;
        case RevisionCotizacion::PartidasYSeguridad: {
            // Both run, also when the first refuses.
            const bool partidas = ValidarPartidas(*Fg1);
            const bool seguridad = verificarSeguridadDeLista();
            if (!partidas || !seguridad)
                return false;
            continue;
        }
        case RevisionCotizacion::Mes:
            hoy = FechaServidor(e.base, false).date();
            break;
        default:
            break;
        }
        if (const std::optional<RechazoCotizacion> rechazo = RevisarCotizacion(r, e.base, m_diseno, d, e.sesion,
                                                                               Msg1->text(), m_fechaCargada, hoy)) {
            aplicarRechazo(*rechazo);
            return false;
        }
    }
    return true;
}

void FrmCotizacion::GuardarDocumento()
{
    Entorno &e = entorno();
    ResultadoGuardadoCotizacion r;
    const bool seguir = ConManejoDeErrores([&] {
        if (!ValidarDocumento())
            return;
        // Read again after the checks, so what is saved is the window's content as they left it.
        const DatosCotizacion d = LeerDatos();
        // A change needs the stored key and the server's date, not the workstation's; a new
        // document has no key yet and gets one in the result.
        r = m_diseno.cambios
                ? GuardarCambiosCotizacion(e.base, e.sesion, d.Clave, d, FechaServidor(e.base, false).date())
                : GuardarCotizacion(e.base, e.sesion, d);
    });
    // A refusal in ValidarDocumento ends the block normally with r still at its defaults, so r is
    // needed as well as seguir to tell it from a saved document.
    if (!guardadoAceptado(seguir, r, &FrmCotizacion::aplicarRechazo))
        return;
    if (Tienda)
        Tienda->setText(QString::number(r.tienda));
    // Folio and key come from the result, not from the box: a new order previewed as 15 closes as
    // 16 if another user saved 15 in the meantime.
    cerrarGuardado(QString::number(r.folio), r.clave,
                   m_diseno.pedido ? e.registroActual.Pedido : e.registroActual.Cotizacion, m_diseno.columnaClave);
}

// ---- the import of a quotation

void FrmCotizacion::aplicarCotizacion()
{
    // The callback receives the chosen row of the list, whose first value is the key of the
    // quotation to import. The grid gets the focus afterwards, whether or not one was chosen.
    importarDelCliente(entorno(), TipoAyuda::Cotizaciones,
                       QStringLiteral("Se requiere un cliente para mostrar cotizaciones"), [this](const Ayuda &ayuda) {
                           // A failed import is shown; the totals still run over what the grid holds.
                           ConManejoDeErrores([&] { ImportarCotizacion(ayuda.Resultado[0].toString()); });
                           CalcularTotales();
                       });
    Fg1->setFocus();
}

void FrmCotizacion::ImportarCotizacion(const QString &cotizacion)
{
    // Compared after the import to find out whether the grid grew. Rows that were there before
    // already have their layout, so an import that fits in them skips the second pass.
    const int filasAntes = Fg1->filas();
    ImportarCotizacionEnRejilla(entorno().base, *Fg1, m_diseno, cotizacion, Fg1->fila());
    // Rows added at the end take the grid's layout.
    if (Fg1->filas() != filasAntes)
        ConfigurarPartidas(*Fg1, m_diseno.tipoPartidas, rejillaEditable());
}

// ---- totals and the credit warning

void FrmCotizacion::CalcularTotales()
{
    const ClienteActual &cliente = entorno().clienteActual;
    // The sums are taken from the whole grid at each call instead of being adjusted by a
    // difference, so after changing a line it is enough to call this method.
    const SumasCotizacion s = CalcularPartidasCotizacion(*Fg1, m_diseno);
    // Customer and term come from the boxes, but balance and credit come from clienteActual. That
    // record must already belong to the customer in box 1, which is why the boxes are processed
    // before the totals, both on opening and on leaving one.
    const double saldo = SaldoConDocumento(qint32(ValorNumerico(textoDatos(1))), qint32(ValorNumerico(textoDatos(3))),
                                           cliente.Saldo, cliente.Credito, s.total);
    const std::pair<QLineEdit *, double> cajas[] = {
        {Importe, s.importe},   {Descuento, s.descuento}, {SubTotal, s.subtotal},     {Iva, s.iva},
        {Total, s.total},       {Saldo, saldo},           {Credito, cliente.Credito}, {Comision, s.comision},
        {Utilidad, s.utilidad}, {Costo, s.costo}};
    for (const auto &[caja, valor] : cajas)
        caja->setText(FormatearNumero(TextoDeNumero(valor), false));
    // The boxes must be filled by now: VerificarCredito reads the balance back from the text of
    // Saldo and so judges the formatted figure.
    m_aviso.verificar(VerificarCredito());
    mostrarAviso();
}

bool FrmCotizacion::VerificarCredito()
{
    // The text is written when the credit falls short and is not cleared when it suffices again.
    // Whether the warning is on is told by m_aviso, not by the label's text.
    const bool bien = CreditoSuficiente(Saldo->text(), qint32(ValorNumerico(textoDatos(1))),
                                        qint32(ValorNumerico(textoDatos(3))), entorno().clienteActual.Credito);
    if (!bien)
        Msg1->setText(kLimiteCredito.toString());
    return bien;
}

void FrmCotizacion::mostrarAviso()
{
    // Starting a timer that is already running restarts it, so totals recomputed during a blink
    // begin a new interval. With the warning off the timer stops, and no further tic comes.
    Msg1->setVisible(m_aviso.visible());
    if (m_aviso.activo())
        m_timer->start(m_aviso.intervalo());
    else
        m_timer->stop();
}

void FrmCotizacion::tic()
{
    // The state moves on first, and mostrarAviso then shows it and starts the timer again; without
    // that call the warning would blink once and stay as it was.
    m_aviso.tic();
    mostrarAviso();
}

// ---- header inputs

void FrmCotizacion::salirDeCaja(int indice)
{
    Entorno &e = entorno();
    QLineEdit *caja = Datos(indice);
    if (!caja)
        return;
    // Comes first because for the customer box it brings clienteActual up to date, and the agent
    // and term copied below are taken from there.
    DesenfocarTexto(caja, this, EnlaceCajasCliente(entorno()));
    if (indice == 1 && m_diseno.copiaAgenteYPlazo) {
        fijarDatos(2, QString::number(e.clienteActual.Agente));
        fijarDatos(3, QString::number(e.clienteActual.Plazo));
        // Writing the text does not count as leaving the box, so the agent is processed here to
        // bring its name up to date.
        DesenfocarTexto(Datos(2), this, EnlaceCajasCliente(entorno()));
    }
    // Done for every box, since both the customer and the term enter the credit check.
    ConManejoDeErrores([&] { CalcularTotales(); });
    actualizarGuardar();
}

void FrmCotizacion::ayudaDeCaja(int indice)
{
    Entorno &e = entorno();
    // soloConGuardar is on in the quotation edit window alone. There boxes 0 and 1 open no lookup,
    // and the others open none while Guardar is disabled.
    if (m_diseno.soloConGuardar && (!Guardar->isEnabled() || indice < 2))
        return;
    QLineEdit *caja = Datos(indice);
    // A box without a tag, such as the reference, has no catalogue to show.
    if (!caja || TagDe(caja).isEmpty())
        return;
    MostrarAyuda(caja, Serie, m_diseno.tabla, AyudaPrograma(), e.base, EntornoAyudaDe(e));
}

bool FrmCotizacion::eventFilter(QObject *objeto, QEvent *evento)
{
    // Leaving the remarks, as leaving any header box, recomputes the totals
    // and runs the credit check again.
    if (evento->type() == QEvent::FocusOut)
        for (int i : {5, 6})
            if (Notas(i) && objeto == Notas(i))
                ConManejoDeErrores([&] { CalcularTotales(); });
    // The event is passed on after the recompute, so the base class still handles the change of
    // focus.
    return VentanaDocumento::eventFilter(objeto, evento);
}

bool FrmCotizacion::dobleClicEnCaja(int indice)
{
    ayudaDeCaja(indice);
    return true;
}

// ---- product entry and prices

void FrmCotizacion::CapturarCodigo(const QString &codigo, int fila, double cantidad)
{
    Entorno &e = entorno();
    const ResultadoCaptura r = CapturarCodigoEnFila(e.base, *Fg1, m_diseno, codigo, fila, cantidad, e.clienteActual,
                                                    e.empresa.Impuesto);
    // Only a code missing from the catalogue goes on to the quick add; any other result has
    // already been dealt with in the row.
    if (r != ResultadoCaptura::NoExiste)
        return;
    if (MsgBox(PreguntaAgregarCodigo(codigo), Botones::SiNoCancelar, Icono::Critico) != Respuesta::Si)
        return;
    e.registroActual.Codigo = codigo;
    // Cleared before the dialog opens. Otherwise a product added on an earlier occasion would pass
    // for one added now, even if the user cancels.
    resultadoAltaRapida().ProductoAgregado = false;
    {
        MDIInicioAgregar agregar(this);
        agregar.exec();
    }
    // Captures the code left in registroActual, which the dialog may have changed from the one
    // typed. If that one is missing too, the question comes up again. An order pasted with 5
    // pieces of a new code keeps the 5, while a quotation starts over with 0.
    if (resultadoAltaRapida().ProductoAgregado)
        CapturarCodigo(e.registroActual.Codigo, fila, m_diseno.cantidadTrasAlta ? cantidad : 0);
}

void FrmCotizacion::BuscarProducto(const QString &opcion)
{
    // "P" lists the products and "E" the customer's special prices. In the quotation windows
    // listaEspeciales is off, so "E" does nothing there.
    const bool especiales = opcion == QLatin1String("E");
    if (opcion != QLatin1String("P") && !(especiales && m_diseno.listaEspeciales))
        return;
    Entorno &e = entorno();
    enLineaActual([&](int f) {
        Ayuda &ayuda = AyudaPrograma();
        const EntornoAyuda contexto = EntornoAyudaDe(e);
        ArgumentosAyuda argumentos;
        argumentos.Texto = Fg1->texto(f, 1);
        if (especiales) {
            argumentos.Cliente = qint32(ValorNumerico(textoDatos(1)));
            // Must precede the query below, which replaces the one prepared here. The new query
            // has to keep the code as its first column, because Resultado[0] is read as the code.
            PrepararAyuda(ayuda, TipoAyuda::ProductosPrecios, argumentos, contexto);
            // Only this customer's special prices: the line takes this
            // customer's price whatever the list shows.
            ayuda.Consulta = QStringLiteral(
                "select e.codigo, p.marca, p.producto, p.unidad, p.almacen1, e.precio from productos p, "
                "[productos precios] e where p.codigo = e.codigo and e.cliente = ? order by p.producto");
            ayuda.Valores = {argumentos.Cliente};
        } else {
            PrepararAyuda(ayuda, TipoAyuda::Productos, argumentos, contexto);
        }
        if (!MDIInicioTablas::Mostrar(ayuda, e.base, contexto, this))
            return;
        // A quotation that may not be changed can still be consulted through the list, but the
        // product picked is not written to the line.
        if (m_diseno.soloConGuardar && !rejillaEditable())
            return;
        CapturarCodigo(LimpiarTexto(ayuda.Resultado[0]), f, 0);
        Fg1->fijarCelda(f, 2);
        CalcularTotales();
    });
}

void FrmCotizacion::ElegirPrecio()
{
    const int f = Fg1->fila();
    if (f < Fg1->filasFijas())
        return;
    MDIInicioPrecios::Precios(Fg1->texto(f, 1), false, this);
    const PrecioElegido &p = precioElegido();
    // The price window opens in any case and leaves its answer in precioElegido(). The pick is
    // dropped here if nothing was chosen, if the row has no code, or if a quotation edit window
    // has Guardar hidden.
    if (!p.Elegido || (m_diseno.soloConGuardar && Guardar->isHidden()) || Fg1->texto(f, 1).isEmpty())
        return;
    Fg1->fijarTexto(f, m_diseno.precio(), TextoDeValor(p.Venta));
    ConManejoDeErrores([&] { CalcularTotales(); });
}

void FrmCotizacion::aplicarDescuento()
{
    const RespuestaDescuento r = LeerRespuestaDescuento(
        ui().entrada(QStringLiteral("Veltrano"), kPreguntaDescuento.toString(), QStringLiteral("0")));
    // There are three outcomes: a refusal is shown, a valid change goes to the lines, and an
    // answer with neither leaves the grid untouched.
    if (!r.rechazo.isEmpty())
        MsgBox(r.rechazo, Botones::Aceptar, Icono::Exclamacion);
    else if (r.cambia) {
        AplicarDescuentoATodas(*Fg1, m_diseno, r.porcentaje);
        ConManejoDeErrores([&] { CalcularTotales(); });
    }
    Fg1->setFocus();
}

void FrmCotizacion::aplicarDescuentoEnPrecio()
{
    Entorno &e = entorno();
    // Asked twice because the sale prices themselves are rewritten. The second question appears
    // only after a yes to the first, and any other answer leaves the prices alone.
    if (MsgBox(kPreguntaDescuentoPrecio.toString(), Botones::SiNoCancelar, Icono::Exclamacion) == Respuesta::Si
        && MsgBox(kConfirmaDescuentoPrecio.toString(), Botones::SiNoCancelar, Icono::Exclamacion) == Respuesta::Si) {
        // The discounts are checked before any price is touched, so one bad row stops the
        // operation with the grid unchanged.
        if (const std::optional<int> fila = FilaConDescuentoInvalido(*Fg1, m_diseno)) {
            MsgBox(TextoDescuentoInvalido(*fila), Botones::Aceptar, Icono::Exclamacion);
        } else {
            // The leading :: in the call is required: inside this class the plain name means the
            // "%" button, not the free function that converts the prices.
            ConManejoDeErrores([&] {
                ::AplicarDescuentoEnPrecio(e.base, *Fg1, m_diseno);
                CalcularTotales();
            });
        }
    }
    Fg1->setFocus();
}

// ---- the grid

void FrmCotizacion::sumarSeleccion()
{
    FijarTextoPanel(4, TextoSumaSeleccion(*Fg1));
}

void FrmCotizacion::terminarEdicion(int fila, int columna)
{
    Entorno &e = entorno();
    // An invalid QColor takes off the cell's own background colour now that its edit is over.
    Fg1->fijarColorFondo(fila, columna, QColor());
    ConManejoDeErrores([&] {
        // A code fills its line through CapturarCodigo, with 0 as the quantity. Another column
        // only has its own text put in order, for which the row's code is passed along.
        if (columna == 1)
            CapturarCodigo(CodigoDeCeldaPartida(Fg1->texto(fila, 1)), fila, 0);
        else
            Fg1->fijarTexto(
                fila, columna,
                TextoTrasEditarCotizacion(e.base, m_diseno, columna, Fg1->texto(fila, columna), Fg1->texto(fila, 1)));
        CalcularTotales();
    });
}

void FrmCotizacion::RevisarPartidas(const QString &texto)
{
    // A grid that may not change takes no paste: nothing of it could be saved.
    if (!rejillaEditable() || (m_diseno.cambios && !Guardar->isEnabled()))
        return;
    ConManejoDeErrores([&] {
        // Taken before the paste, which may move the current row, so that the check covers the
        // pasted lines from the first one. With one fixed row and the current row at 0 it starts
        // at 1.
        const int primera = qMax(Fg1->filasFijas(), Fg1->fila());
        PegarTextoEnPartidas(*Fg1, texto);
        // Each pasted code takes the same path as a typed one, including the offer to add a
        // missing product, but with the quantity that came in the text.
        RevisarPegado(*Fg1, m_diseno, primera, [this](const QString &codigo, int fila, double cantidad) {
            CapturarCodigo(codigo, fila, cantidad);
        });
        CalcularTotales();
    });
}

bool FrmCotizacion::teclaRejilla(int clave, Qt::KeyboardModifiers modificadores)
{
    const int c = Fg1->columna();
    switch (clave) {
    case Qt::Key_F1:
        // The column depends on the design, 5 in a quotation and 6 in an order; anywhere else in
        // the row F1 looks for a product.
        if (c == m_diseno.precio())
            ElegirPrecio();
        else
            BuscarProducto(QStringLiteral("P"));
        return true;
    case Qt::Key_F3:
        // The key counts as handled even in the quotation windows, where this call does nothing,
        // so the base class does not see it.
        BuscarProducto(QStringLiteral("E"));
        return true;
    case Qt::Key_Delete:
        // A failure leaves the totals as they were.
        ConManejoDeErrores([&] {
            // On the code the whole line goes; from column 4 on only the cell is cleared. In
            // columns 0, 2 and 3 nothing is deleted, since the description and unit belong to the
            // product, and only the totals run again.
            if (c == 1)
                EliminarPartida(*Fg1, m_diseno.tipoPartidas);
            else if (c > 3)
                LimpiarCelda(*Fg1);
            CalcularTotales();
        });
        return true;
    default:
        return VentanaDocumento::teclaRejilla(clave, modificadores);
    }
}
