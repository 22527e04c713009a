/*
 * Builds the delivery-note window, fills it for a new or a stored note, and carries its values to
 * the checks and the save. The widgets themselves hold the state: totals, status and the credit
 * warning are written into labels and boxes, and LeerDatos gathers them into one record whenever
 * it is asked. Leaving a box or a cell runs salirDeCaja or terminarEdicion, which bring dependent
 * values up to date. Lookups and credit figures go through the shared entorno(), so the customer
 * loaded there must match the customer box before totals are computed.
 */
#include "frmremision.h"

#include "partidasremision.h"

#include "catalogs/herramientas/altarapida.h"
#include "catalogs/herramientas/mdiinicioagregar.h"
#include "catalogs/herramientas/mdiinicioprecios.h"
#include "catalogs/herramientas/preciosnivel.h"
#include "common/documentos/existenciassalida.h"
#include "common/documentos/numeracion.h"
#include "common/documentos/partidas.h"
#include "common/documentos/pegadopartidas.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/rejilla/rejilladocumento.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/sesion/mdiinicioautorizacion.h"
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
#include "platform/ui/interfazusuario.h"
#include "sales/facturas/campofecha.h"
#include "sales/facturas/partidasfactura.h"
#include "sales/facturas/reglasfacturas.h"
#include "sales/facturas/totalesfactura.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

const QString kFormatoCifras = QStringLiteral("#,##0.00");
// Both uses pass this number plus one, so the grid gets 100 rows, for a new note and for a stored
// one that has no lines.
constexpr int kLineasAlta = 99;

// The boxes of several lines, whose Up and Down stay inside.
bool esCajaVariasLineas(int indice)
{
    // These are the observations, the cancellation reason and the ship-to text, the boxes reached
    // through Notas instead of Datos.
    return indice == 5 || indice == 6 || indice == 23;
}

} // namespace

FrmRemision::FrmRemision(Modo modo, QWidget *padre)
    : VentanaVenta(modo, EntornoDeDocumento(entorno()), padre)
{
    // Every change, the program's own included, decides Guardar.
    guardarConCadaCambio();
    // The three members passed here are the build step, the opening of a new note and the loading
    // of a stored one. The two opening routines use widgets that construir creates, so neither can
    // run before it.
    abrirDocumento<FrmRemision>({QStringLiteral("FrmRemisiones"), QStringLiteral("Remisiones"), 1180, 720, 1, false},
                                &FrmRemision::construir, &FrmRemision::IniciarRemision, &FrmRemision::CargarRemision);
}

void FrmRemision::construir()
{
    // Made before raizDeVenta, because the construirPaginas callback handed to it places this
    // label beside the folio box.
    Serie = new QLabel(this);
    Serie->setObjectName(QStringLiteral("Serie"));
    // The whole form scrolls inside the window where the screen is smaller
    // than the form (a 1024x768 screen): Guardar and Salir stay reachable.
    // The column of the status, the store and the observations.
    QGridLayout *derecha = nullptr;
    auto *raiz = raizDeVenta([this](QWidget *izquierda) { construirPaginas(izquierda); }, derecha);
    // The label is where the note's status lives. A new note keeps this starting text,
    // CargarRemision replaces it with the stored one, and both PuedeGuardar and LeerDatos read it
    // back from here.
    Status = etiquetaNegrita(QStringLiteral("Status"), kPorFacturarRemision.toString());
    auto *estado = new QHBoxLayout;
    estado->addWidget(new QLabel(QStringLiteral("Status:"), this));
    estado->addWidget(Status);
    // Only the edit window has this label. In the add window Tienda stays null, and tiendaNota
    // relies on that to fall back to the session's store.
    if (!alta())
        Tienda = nuevaTienda(estado);
    estado->addStretch();
    derecha->addLayout(estado, 0, 0);
    derecha->addWidget(new QLabel(QStringLiteral("OBSERVACIONES"), this), 1, 0);
    derecha->addWidget(nuevaNota(5, 255, 90), 2, 0);
    // The cancellation reason exists only in the edit window; CargarRemision shows it when the
    // stored status is BAJA. Code shared by both modes must not count on box 6.
    if (!alta())
        derecha->addWidget(nuevaNotaMotivoBaja(6, 60), 3, 0);

    // The grid.
    raiz->addWidget(marcoDeRejilla(TipoPartidas::Remisiones, !alta()), 1);
    fijarTeclasPartidas(TipoPartidas::Remisiones, 4, true);

    // The bottom: customer figures, totals, price tools, buttons.
    auto *abajo = new QHBoxLayout;
    raiz->addLayout(abajo);
    marcoDeCliente();
    // The commission's caption and box are hidden here, yet CalcularTotales still writes to the
    // box, so both have to be created.
    EtiquetaComision = etiquetaDeCifra(Frame4, Comision);
    Comision->hide();
    EtiquetaComision->hide();
    abajo->addWidget(Frame4);
    Frame2 = marcoDeTotales();
    abajo->addWidget(Frame2);

    auto *botones = new QVBoxLayout;
    botones->addWidget(nuevoAviso(QStringLiteral("rgb(255, 0, 0)")));
    auto *fila = new QGridLayout;
    const auto boton = [this](const QString &texto, const QString &nombre) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(nombre);
        return b;
    };
    AplicarDescuento = boton(QStringLiteral("&Descuento >>"), QStringLiteral("AplicarDescuento"));
    AplicarUtilidadxPartida = boton(QStringLiteral("&Utilidad >>"), QStringLiteral("AplicarUtilidadxPartida"));
    AplicarDescuentoEnPrecio = boton(QStringLiteral("%"), QStringLiteral("AplicarDescuentoEnPrecio"));
    fila->addWidget(AplicarDescuento, 0, 0);
    fila->addWidget(AplicarUtilidadxPartida, 0, 1);
    fila->addWidget(AplicarDescuentoEnPrecio, 0, 2);
    // AplicarPedido stays null in the edit window: lines can be imported from an order only while
    // the note is being added.
    if (alta()) {
        AplicarPedido = boton(QStringLiteral("&Pedidos >>"), QStringLiteral("AplicarPedido"));
        fila->addWidget(AplicarPedido, 0, 3);
        connect(AplicarPedido, &QPushButton::clicked, this, &FrmRemision::aplicarPedido);
    }
    crearGuardarYSalir();
    fila->addWidget(Guardar, 1, 0, 1, 2);
    fila->addWidget(Salir, 1, 2, 1, 2);
    botones->addLayout(fila);
    abajo->addLayout(botones);
    // Guardar is connected only now because crearGuardarYSalir above is what creates it.
    connect(Guardar, &QPushButton::clicked, this, &FrmRemision::GuardarRemision);
    connect(AplicarDescuento, &QPushButton::clicked, this, &FrmRemision::aplicarDescuento);
    connect(AplicarUtilidadxPartida, &QPushButton::clicked, this, &FrmRemision::aplicarUtilidad);
    connect(AplicarDescuentoEnPrecio, &QPushButton::clicked, this, &FrmRemision::aplicarDescuentoEnPrecio);
    // Comes last, since the tab order names the grid, Guardar and Salir as well as the boxes of
    // the three pages.
    fijarOrdenTabulacion();
}

void FrmRemision::construirPaginas(QWidget *arriba)
{
    QWidget *p1 = paginasDeVenta(arriba, QStringLiteral("&Remisión"));
    // The third argument is the box's tag. ayudaDeCaja looks for a part after its comma, but
    // leaves box 0 out before it gets that far.
    colocarEnPagina(p1, 0, QStringLiteral("Remisión:"),
                    nuevaCaja(0, 10, alta() ? QStringLiteral("1") : QStringLiteral("1,series digitales")), Serie);
    colocarCliente(p1);
    Fecha = new CampoFecha(p1, true);
    Fecha->setObjectName(QStringLiteral("Fecha"));
    filtrarFecha(Fecha);
    colocarEnPagina(p1, 5, QStringLiteral("Fecha:"), Fecha);
    Tipo = new QComboBox(p1);
    Tipo->setObjectName(QStringLiteral("Tipo"));
    // Being editable, the box can show a stored type that isn't in the list: setCurrentText then
    // sets the text itself, and LeerDatos reads that text back instead of a list index.
    Tipo->setEditable(true);
    Tipo->addItems({QStringLiteral("DIRECTA"), QStringLiteral("BAJA"), QStringLiteral("ESPERA"),
                    QStringLiteral("FACTURA"), QStringLiteral("NOTA"), QStringLiteral("COTIZACION"),
                    QStringLiteral("PEDIDO")});
    filtrarLista(Tipo);
    colocarEnPagina(p1, 6, QStringLiteral("Tipo:"), Tipo);

    QWidget *p2 = Frame.at(2);
    construirPaginaOrden(p2);

    QWidget *p3 = Frame.at(3);
    colocarMetodoDePago(p3);
    mostrarPagina(1);
}

void FrmRemision::fijarOrdenTabulacion()
{
    QList<QWidget *> orden;
    // The order follows the pages: the header boxes, date and type, then the order boxes 20 to 23,
    // the payment boxes 30 to 32, and last the observations, the grid and the buttons. Box 6 is
    // left out, as it exists only in the edit window.
    for (int i : {0, 1, 2, 3, 4})
        orden << Datos(i);
    orden << Fecha << Tipo << Datos(20) << Datos(21) << Datos(22) << Notas(23) << Datos(30) << Datos(31) << Datos(32)
          << Notas(5) << Fg1 << Guardar << Salir;
    VentanaDocumento::fijarOrdenTabulacion(orden);
}

// ---- opening

void FrmRemision::IniciarRemision()
{
    Entorno &e = entorno();
    // Qt turns a valid date with a null QTime into midnight, so the box starts on today's date
    // with no time of day.
    Fecha->setDateTime(QDateTime(QDate::currentDate(), QTime()));
    Serie->setText(e.seriesPredeterminadas.Remisiones);
    ConManejoDeErrores([&] {
        // The folio is numbered within the series, so Serie has to be filled first. A null series
        // is passed as an empty but non-null string, because Qt binds a null QString as SQL NULL,
        // which no "=" comparison matches.
        fijarDatos(0, QString::number(SiguienteNumero(e.base, QStringLiteral("folio"), QStringLiteral("remisiones"),
                                                      QStringLiteral("serie"),
                                                      Serie->text().isNull() ? QStringLiteral("") : Serie->text())));
    });
    Tipo->setCurrentIndex(0);
    // Boxes 1, 2, 3 and 30 are the customer, the agent, the term and the payment method, as
    // LeerDatos maps them. A new note therefore starts with no customer and a term of 5.
    fijarDatos(1, QStringLiteral("0"));
    fijarDatos(2, QStringLiteral("0"));
    fijarDatos(3, QStringLiteral("5"));
    fijarDatos(30, QStringLiteral("0"));
    Fg1->fijarFilas(kLineasAlta + 1);
    ConfigurarPartidas(*Fg1, TipoPartidas::Remisiones, true);
    actualizarGuardar();
}

// Loads a stored note in a fixed order: placeholder values, header, lines, then formats and names.
// The header must come before the lines, because tiendaNota reads the Tienda label to choose which
// store's stock column the line query selects.
void FrmRemision::CargarRemision()
{
    Entorno &e = entorno();
    const QString clave = e.registroActual.Remision;
    // This date, the zeros and the session's store are only placeholders; the header callback
    // below writes the note's own values over them.
    Fecha->setDateTime(QDateTime::currentDateTime());
    for (int i : {0, 1, 2, 3, 30})
        fijarDatos(i, QStringLiteral("0"));
    Tienda->setText(QString::number(e.sesion.Tienda));
    // a. The header.
    leerCabeceraGuardada(e.base, QStringLiteral("select * from remisiones where remision = ?"), clave, Serie, "cliente",
                         [&](const FilaGuardada &c) {
                             mostrarCondicionesCliente(c);
                             fijarDatos(5, c.texto("obs"));
                             fijarDatos(6, c.texto("motivo de baja"));
                             mostrarPaginaOrden(c);
                             mostrarPago(c);
                             Fecha->setDateTime(QDateTime(c.valor("fecha").toDate(), QTime()));
                             Tipo->setCurrentText(c.texto("tipo"));
                             Tienda->setText(c.numero("tienda"));
                             Status->setText(c.texto("status"));
                             // Read back from the box instead of the row, so that the date
                             // compared at saving has passed through the same widget as the one
                             // LeerDatos returns.
                             FechaAnterior = Fecha->dateTime();
                             if (Status->text() == QLatin1String("BAJA"))
                                 Notas(6)->show();
                         });
    // b., c. The lines, every one: a line whose product is gone still shows.
    ConManejoDeErrores([&] {
        // The stock column depends on the note's store. A column name can't be a bound parameter,
        // so it is put into the statement with arg, while the note's key stays bound.
        const QString columna = ColumnaAlmacen(tiendaNota());
        const QString sql = e.base.traducir(QStringLiteral("select d.codigo, d.descripcion, d.unidad, d.cantidad, "
                                                           "d.precio, d.importe, d.dcto, d.descuento, d.subtotal, "
                                                           "d.impuesto, d.iva, d.total, d.costo, d.com, d.pedido, "
                                                           "p.%1 from [remisiones detalles] d left join productos p "
                                                           "on p.codigo = d.codigo where d.remision = ? "
                                                           "order by d.item")
                                                .arg(columna));
        // Each entry pairs a grid column with a query field; the flag is true for the text fields.
        // LeerDatos reads cost, commission and order back from columns 13, 15 and 19, so those
        // numbers must change in both places together.
        static const QList<ColumnaPartida> kColumnas{
            {1, "codigo", true},    {2, "descripcion", true}, {3, "unidad", true},  {4, "cantidad", false},
            {5, "precio", false},   {6, "importe", false},    {7, "dcto", false},   {8, "descuento", false},
            {9, "subtotal", false}, {10, "impuesto", false},  {11, "iva", false},   {12, "total", false},
            {13, "costo", false},   {15, "com", false},       {19, "pedido", true},
        };
        // Kept in a named variable because the lambda below takes its constData for each row; the
        // pointer of a temporary would no longer be valid by then.
        const QByteArray existencias = columna.toLatin1();
        // Column 18 gets the stock as if this line had never been taken out: with 7 left in the
        // store and 3 on the line it shows 10.
        const int lineas = cargarPartidas(e.base, sql, clave, kColumnas, true, [&](int f, const FilaGuardada &c) {
            // The stored note already took its quantity out of the store.
            Fg1->fijarTexto(
                f, 18,
                TextoDeValor(ValorNumerico(c.valor(existencias.constData())) + ValorNumerico(c.valor("cantidad"))));
        });
        // A note without lines gets the same number of rows as a new one instead of an empty grid.
        if (lineas == 0)
            Fg1->fijarFilas(kLineasAlta + 1);
    });
    // d. The formats and names; the customer's balance and limit.
    const EnlaceCajas enlace = EnlaceCajasCliente(entorno());
    // Calls the helper directly and not salirDeCaja, which for box 1 would also rewrite the
    // payment conditions in box 32 from the term.
    for (int i : {0, 1, 2, 30})
        DesenfocarTexto(Datos(i), this, enlace);
    // e. to i.
    terminarCarga(TipoPartidas::Remisiones, e.sesion.PermitirGuardar);
    actualizarGuardar();
}

// ---- values

int FrmRemision::tiendaNota() const
{
    if (!alta() && Tienda)
        return int(ValorNumerico(Tienda->text()));
    return entorno().sesion.Tienda;
}

// Builds the record afresh from the widgets on each call and keeps no copy. ValidarRemision and
// GuardarRemision each call it, so a value shown wrongly in a box is also checked and saved that
// way.
DatosRemision FrmRemision::LeerDatos() const
{
    DatosRemision d;
    // The cast drops any fraction, so a term typed as 30.5 is read as 30.
    auto entero = [this](int i) { return qint32(ValorNumerico(textoDatos(i))); };
    auto texto = [this](int i) { return LimpiarTexto(textoDatos(i)); };
    d.Serie = Serie->text();
    d.Folio = entero(0);
    d.Cliente = entero(1);
    d.Agente = entero(2);
    d.Plazo = entero(3);
    d.Pedido = texto(4);
    d.Obs = texto(5);
    d.OrdenDeCompra = texto(20);
    d.SolicitadoPor = texto(21);
    d.Referencia = texto(22);
    d.EnviarA = texto(23);
    d.Metodo = entero(30);
    d.MetodoDePago = Nombre(5)->text();
    d.NumCtaPago = texto(31);
    d.CondicionesDePago = texto(32);
    d.Fecha = Fecha->dateTime().date();
    d.Status = Status->text();
    d.Tipo = LimpiarTexto(Tipo->currentText());
    // Column 10 holds the tax rate of each line: with rates of 0, 16 and 8 in that order the note
    // takes 16.
    d.ImpuestoRemision = PrimerValorPositivo(*Fg1, 10);
    // The timer's interval doubles as the credit result. It is whatever the last CalcularTotales
    // left, 0 or 500, so the totals must be current before this is read.
    d.IntervaloAviso = intervalo();
    d.Aviso = Msg1->text();
    // The lambda adds the fields particular to this window: cost, commission and the order a line
    // came from, out of the same columns CargarRemision fills.
    d.Partidas = leerPartidas<PartidaRemision>([this](int f, PartidaRemision &p) {
        p.Costo = valorCelda(f, 13);
        p.Com = valorCelda(f, 15);
        p.Pedido = textoCelda(f, 19);
    });
    return d;
}

bool FrmRemision::PuedeGuardar() const
{
    // Only the status, the folio and the customer decide this. Missing lines or other faults don't
    // disable Guardar; they are left to ValidarRemision.
    return PuedeGuardarRemision(Status->text(), textoDatos(0), textoDatos(1));
}

void FrmRemision::actualizarGuardar()
{
    // The constructor asks for this call on every change before construir has made the button, so
    // Guardar may still be null. Once it exists, so do the status label and the boxes PuedeGuardar
    // reads.
    if (Guardar)
        Guardar->setEnabled(PuedeGuardar());
}

// ---- totals and the blinking label

void FrmRemision::CalcularTotales()
{
    // The balance and the credit limit come from the shared current customer, not from the note,
    // so a change of customer must have refreshed it before this runs.
    const ClienteActual &cliente = entorno().clienteActual;
    const SumasFactura s = CalcularTotalesRejilla(*Fg1, !alta());
    // Projects the balance with this note's total included; the term in box 3 takes part, which is
    // why leaving that box recomputes the totals too.
    const double saldo = SaldoProyectado(qint32(ValorNumerico(textoDatos(1))), qint32(ValorNumerico(textoDatos(3))),
                                         cliente.Saldo, cliente.Credito, s.total);
    const QList<std::pair<QLineEdit *, double>> cajas = {
        {Importe, s.importe},   {Descuento, s.descuento}, {SubTotal, s.subtotal},     {Iva, s.iva},
        {Total, s.total},       {Saldo, saldo},           {Credito, cliente.Credito}, {Comision, s.comision},
        {Utilidad, s.utilidad}, {Costo, s.costo}};
    for (const auto &[caja, valor] : cajas)
        caja->setText(FormatoNumero(valor, kFormatoCifras));
    // An interval of 0 stops the warning, and 500 makes the label blink every half second.
    // LeerDatos passes the same number on to the checks.
    fijarIntervalo(VerificarCredito(cliente) ? 0 : 500);
}

// ---- header inputs

void FrmRemision::salirDeCaja(int indice)
{
    // A false result from desenfocarDatos ends the routine, so nothing that depends on the box is
    // updated from it.
    Entorno &e = entorno();
    if (!desenfocarDatos(e, indice))
        return;
    // Only a new note takes over the customer's conditions. The edit window skips this step when
    // the customer changes.
    if (indice == 1 && alta())
        copiarCondicionesCliente(e.clienteActual, {2, 30}, EnlaceCajasCliente(e));
    if (indice == 31)
        fijarDatos(31, CuentaPagoAlSalir(textoDatos(31)));
    // Customer and term both enter the projected balance, and the conditions text follows from the
    // term. This runs after the copy above so that it reads the boxes as the copy left them.
    if (indice == 1 || indice == 3) {
        CalcularTotales();
        fijarDatos(32, CondicionesPorPlazo(textoDatos(3)));
    }
    actualizarGuardar();
}

void FrmRemision::ayudaDeCaja(int indice)
{
    Entorno &e = entorno();
    QLineEdit *caja = Datos(indice);
    // The folio box never opens a help, although in the edit window its tag has a second part.
    if (!caja || indice == 0)
        return;
    // The help needs something after the first comma of the tag. A tag of just "1" gives an empty
    // section, and the routine stops here.
    if (TagDe(caja).section(QLatin1Char(','), 1).isEmpty())
        return;
    MostrarAyuda(caja, nullptr, QStringLiteral("remisiones"), AyudaPrograma(), e.base, EntornoAyudaDe(e));
}

bool FrmRemision::dobleClicEnCaja(int indice)
{
    // In the add window the help must open even while Guardar is disabled, since the customer it
    // waits for may be just what the user is looking up. In the edit window an enabled Guardar
    // stands for a note that may still change.
    if (alta() || Guardar->isEnabled())
        ayudaDeCaja(indice);
    return false;
}

bool FrmRemision::teclaEnCaja(int indice, QKeyEvent &tecla)
{
    // Enter never breaks a line: it moves on, in every box.
    const int clave = tecla.key();
    if (clave == Qt::Key_Down || clave == Qt::Key_Up) {
        if (esCajaVariasLineas(indice))
            return false;
        // From the folio and also from the customer box, Up goes to the page tabs instead of a
        // previous box; true marks the key as used.
        if (clave == Qt::Key_Up && (indice == 0 || indice == 1)) {
            TabStrip1->setFocus();
            return true;
        }
    }
    return VentanaDocumento::teclaEnCaja(indice, tecla);
}

// ---- the grid

int FrmRemision::longitudEdicion(int columna) const
{
    // The description takes a whole column's worth, the tax rate six.
    static const QHash<int, int> longitudes{{1, 20}, {2, 255}, {3, 5}, {4, 12}, {5, 12}, {7, 12}, {10, 6}, {15, 6}};
    return longitudes.value(columna, 0);
}

// Finishes a cell edit according to its column: a code fills the whole row, a quantity is checked
// against stock, and other values go through the line rules. The totals are recomputed on every
// path, because a change in one cell can alter the whole note.
void FrmRemision::terminarEdicion(int fila, int columna)
{
    Fg1->fijarColorFondo(fila, columna, QColor());
    Entorno &e = entorno();
    if (columna == 1) {
        // The quantity is passed as 0 because only a code was typed; pasting is the case that
        // brings its own quantity.
        LlenarPartida(CodigoDeCeldaPartida(Fg1->texto(fila, 1)), fila, 0);
        ChecarExistenciaPartida(fila);
    } else if (columna == 4) {
        // A quantity without a code belongs to no product, so it is wiped instead of being
        // checked.
        if (Fg1->texto(fila, 1).isEmpty())
            Fg1->fijarTexto(fila, 4, QString());
        else
            ChecarExistenciaPartida(fila);
    } else if (columna >= 2 && columna <= 15 && columna != 10) {
        // Reached by columns 2 to 15 except 4, handled above, and 10. The tax rate in column 10
        // skips this rewriting but still counts in the totals below.
        ConManejoDeErrores(
            [&] { Fg1->fijarTexto(fila, columna, TextoTrasEditarRemision(e.base, *Fg1, fila, columna)); });
    }
    CalcularTotales();
}

// Fills a row from a product code. If the code is unknown the user may add the product on the
// spot, and the routine then calls itself once more with the new code.
void FrmRemision::LlenarPartida(const QString &codigo, int fila, double cantidad)
{
    Entorno &e = entorno();
    // Starts as true so that a failed lookup isn't taken for an unknown code: after an error, no
    // offer to add the product follows.
    bool encontrado = true;
    ConManejoDeErrores([&] {
        // The leading "::" picks the free function; without it the name would resolve to this
        // member, which takes other arguments.
        encontrado = ::LlenarPartida(e.base, *Fg1, codigo, fila, cantidad, e.clienteActual, tiendaNota(), alta());
    });
    if (encontrado || codigo.isEmpty())
        return;
    if (MsgBox(PreguntaAgregarCodigo(codigo), Botones::SiNoCancelar, Icono::Critico) != Respuesta::Si)
        return;
    // The code travels to the add window through the shared record and is read from there again
    // afterwards, so the row gets the code that record holds when the window closes.
    e.registroActual.Codigo = codigo;
    {
        // The block destroys the add window before its result is read and the row is filled.
        MDIInicioAgregar agregar(this);
        agregar.exec();
    }
    if (resultadoAltaRapida().ProductoAgregado)
        LlenarPartida(e.registroActual.Codigo, fila, 0);
}

void FrmRemision::ChecarExistenciaPartida(int fila)
{
    // Heading rows and rows past the end are ignored, so callers may pass the grid's current row
    // unchecked.
    if (fila < Fg1->filasFijas() || fila >= Fg1->filas())
        return;
    // This only warns. The quantity stays in the cell, and the company's setting on saving without
    // stock is passed along for the rule to weigh.
    if (const auto mensaje = ::ChecarExistenciaPartida(*Fg1, fila, entorno().empresa.Guardar_Sin_Existencias))
        MsgBox(*mensaje, Botones::Aceptar, Icono::Critico);
}

void FrmRemision::MostrarAyudaPartida(const QString &opcion)
{
    if (opcion != QLatin1String("P"))
        return;
    Entorno &e = entorno();
    // The row is noted before the help opens, so the chosen product goes to the line it was asked
    // for.
    const int f = Fg1->fila();
    const std::optional<QString> codigo = productoDeLineaActual(e.base, EntornoAyudaDe(e), TipoAyuda::Productos);
    if (!codigo)
        return;
    LlenarPartida(*codigo, f, 0);
    // With the code filled in, the cursor moves on to the description.
    Fg1->fijarCelda(f, 2);
    ChecarExistenciaPartida(f);
    CalcularTotales();
}

void FrmRemision::ElegirPrecio()
{
    const int f = Fg1->fila();
    const QString codigo = f >= Fg1->filasFijas() ? Fg1->texto(f, 1) : QString();
    // The choice is shared state. Clearing it first keeps a price picked earlier from being
    // applied when this window is closed without choosing.
    precioElegido() = PrecioElegido{};
    MDIInicioPrecios::Precios(codigo, false, this);
    // With no code on the row the price window still opens for consultation, but nothing is
    // written to the grid.
    if (precioElegido().Elegido && !codigo.isEmpty()) {
        Fg1->fijarTexto(f, 5, TextoDeValor(precioElegido().Venta));
        CalcularTotales();
    }
}

void FrmRemision::PegarPartidas(const QString &texto)
{
    // The edit window also needs an enabled Guardar, while a new note may take pasted lines before
    // its header is complete.
    if ((!alta() && !Guardar->isEnabled()) || !rejillaEditable())
        return;
    // Worked out before the paste, which could move the current row, and never above the first
    // line below the headings.
    const int primera = qMax(Fg1->filasFijas(), Fg1->fila());
    ConManejoDeErrores([&] { PegarTextoEnPartidas(*Fg1, texto); });
    // Every row from the current one down is entered again from its code.
    ConManejoDeErrores([&] {
        // Rows are filled through the member LlenarPartida, so an unknown code in the pasted text
        // can bring up the offer to add that product.
        RevisarPegadoPartidas(
            *Fg1, TipoPartidas::Remisiones, primera, -1, 4,
            [this](const QString &codigo, int fila, double cantidad) { LlenarPartida(codigo, fila, cantidad); });
    });
    CalcularTotales();
}

bool FrmRemision::teclaRejilla(int clave, Qt::KeyboardModifiers modificadores)
{
    if (clave != Qt::Key_F1)
        return VentanaDocumento::teclaRejilla(clave, modificadores);
    // F1 opens the price window on the price column, 5, and the product help on all other columns.
    if (Fg1->columna() == 5)
        ElegirPrecio();
    else
        MostrarAyudaPartida(QStringLiteral("P"));
    return true;
}

// ---- order import and price tools

void FrmRemision::aplicarPedido()
{
    Entorno &e = entorno();
    const bool conCliente = importarDelCliente(
        e, TipoAyuda::Pedidos, QStringLiteral("Se requiere un cliente para mostrar pedidos"), [&](const Ayuda &ayuda) {
            // The stock check is handed in as a callback, so imported lines can raise the same
            // warning as typed ones.
            CargarPartidasPedido(e.base, *Fg1, LimpiarTexto(ayuda.Resultado[0]), tiendaNota(),
                                 [this](int fila) { ChecarExistenciaPartida(fila); });
        });
    if (!conCliente)
        return;
    CalcularTotales();
    Fg1->setFocus();
}

void FrmRemision::aplicarDescuento()
{
    descuentoDePartidas(&AplicarDescuentoPartidas);
}

void FrmRemision::aplicarUtilidad()
{
    const int f = Fg1->fila();
    if (f < Fg1->filasFijas() || Fg1->texto(f, 1).isEmpty())
        return;
    const QString respuesta = ui().entrada(QStringLiteral("Veltrano"),
                                           QStringLiteral("Aplicar al Código: \r\r") + Fg1->texto(f, 1)
                                               + QStringLiteral("\r\rUna utilidad (%) del "),
                                           QStringLiteral("50"));
    const Empresa &em = entorno().empresa;
    // The two company settings are passed together, and the rule picks the profit formula from
    // them.
    const RespuestaUtilidad r = AplicarUtilidadPartida(*Fg1, f, respuesta, em.Aplicar_Utilidad_Financiera,
                                                       em.Aplicar_Utilidad_Aritmetica);
    // The message and the change are separate results: a refusal is shown when there is one, and
    // the totals are recomputed only if the line really changed.
    if (!r.rechazo.isEmpty())
        MsgBox(r.rechazo, Botones::Aceptar, Icono::Exclamacion);
    if (r.cambia)
        CalcularTotales();
    Fg1->setFocus();
}

void FrmRemision::aplicarDescuentoEnPrecio()
{
    // The second question appears only after a yes to the first. The user is asked twice because
    // the call takes no row and works on the grid as a whole.
    if (MsgBox(QStringLiteral("Aplicar descuento en precios de venta de la columna Dcto %"), Botones::SiNoCancelar,
               Icono::Exclamacion)
            == Respuesta::Si
        && MsgBox(QStringLiteral("Seguro aplicar descuento en precios de venta de la columna Dcto %"),
                  Botones::SiNoCancelar, Icono::Exclamacion)
               == Respuesta::Si) {
        ConManejoDeErrores([&] { ::AplicarDescuentoEnPrecio(entorno().base, *Fg1); });
        CalcularTotales();
    }
    Fg1->setFocus();
}

// ---- the save

bool FrmRemision::ValidarRemision()
{
    Entorno &e = entorno();
    // Moving the focus to the grid makes the box being edited lose it, so its exit handling runs
    // before LeerDatos reads the values.
    mostrarPagina(1);
    Fg1->setFocus();
    if (!ValidarPermiso(e.permisosUsuario.Remisiones, alta() ? QStringLiteral("A") : QStringLiteral("C")))
        return false;
    const DatosRemision d = LeerDatos();
    ContextoGuardadoRemision ctx{e.base, e.sesion, e.empresa, e.registroActual.Remision, FechaAnterior, {}};
    // A new note is measured against this computer's date, the same clock IniciarRemision used to
    // fill the box; a stored one is measured against the server's.
    const QDate hoy = alta() ? QDate::currentDate() : FechaServidor(e.base, false).date();
    // The rules run before the manager's password is requested, so nobody is asked to authorize a
    // note that would be refused anyway.
    if (const auto rechazo = RevisarRemision(ctx, d, alta(), tiendaNota(), hoy)) {
        aplicarRechazo(*rechazo);
        return false;
    }
    // Goods come back only by an administrator's or a manager's hand, or
    // with the manager's password.
    if (DevuelveMercancia(d) && !e.sesion.Administrador && !e.sesion.Gerente
        && !MDIInicioAutorizacion::Pedir(QStringLiteral("Contraseña del gerente para devolver mercancía"),
                                         e.sesion.ContrasenaGerente, this)) {
        MsgBox(QStringLiteral("Se requiere la autorización del gerente para devolver mercancía"), Botones::Aceptar,
               Icono::Exclamacion);
        Fg1->setFocus();
        return false;
    }
    return verificarSeguridadDeLista();
}

void FrmRemision::GuardarRemision()
{
    Entorno &e = entorno();
    guardarDocumento(
        &FrmRemision::ValidarRemision,
        [&] {
            // The context and the record are built again here instead of being kept from
            // ValidarRemision. Both places must use the same sources, or the save would store
            // something other than what was checked.
            ContextoGuardadoRemision ctx{e.base, e.sesion, e.empresa, e.registroActual.Remision, FechaAnterior, {}};
            return ::GuardarRemision(ctx, LeerDatos(), alta());
        },
        &FrmRemision::aplicarRechazo, e.registroActual.Remision, QStringLiteral("remision"));
}

// Serves refusals from the checks and from the save alike. Each FocoRemision value is tied to the
// widget that gets the focus; a refusal on row 3 points at column 1, the code, of that row.
void FrmRemision::aplicarRechazo(const RechazoRemision &rechazo)
{
    // A refusal that names no line (fila 0) leaves the grid's cell as it is.
    rechazarDocumento(rechazo,
                      {{FocoRemision::Rejilla, Fg1},
                       {FocoRemision::Folio, Datos(0)},
                       {FocoRemision::Cliente, Datos(1)},
                       {FocoRemision::Observaciones, Notas(5)},
                       {FocoRemision::Tipo, Tipo},
                       {FocoRemision::Metodo, Datos(30)}},
                      rechazo.fila > 0 ? 1 : -1);
}
