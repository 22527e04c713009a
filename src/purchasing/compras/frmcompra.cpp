/*
 * Builds the purchase window and carries its values between widgets, database and save rules. The
 * constructor gives the base one routine that makes the widgets and two that fill them, for a new
 * purchase or a stored one. Cell edits, pastes, purchase orders and XML invoices all end up in the
 * grid Fg1, from which the totals are worked out. LeerDatos then turns the boxes and the grid into
 * a DatosCompra, the one form in which the checks and the saves receive them. What the window
 * opens on comes from shared state set beforehand: eleccionCompra() for an addition,
 * registroActual.Compra for a change.
 */
#include "frmcompra.h"

#include "partidascompra.h"

#include "purchasing/importacion/facturaproveedor.h"
#include "purchasing/importacion/partidasorden.h"

#include "catalogs/herramientas/mdiinicioagregar.h"
#include "common/documentos/numeracion.h"
#include "common/documentos/partidas.h"
#include "common/documentos/pegadopartidas.h"
#include "common/documentos/totales.h"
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
#include "lists/cajastexto/cajastexto.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazusuario.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The single instance is made on the first call and lives until the program ends. Callers get a
// reference and write AlmacenElegido in place, so a choice stays until the next write: an add
// window opened without setting it takes the previous one.
EleccionCompra &eleccionCompra()
{
    static EleccionCompra eleccion;
    return eleccion;
}

QComboBox *nuevoTipoCompra(QWidget *padre)
{
    auto *tipo = new QComboBox(padre);
    tipo->setObjectName(QStringLiteral("Tipo"));
    // An editable box shows whatever text setCurrentText gives it, so a stored purchase whose kind
    // is not in the list below still shows that kind. With a fixed list the selection would not
    // change and the next save would store another kind.
    tipo->setEditable(true);
    tipo->addItems({QStringLiteral("LPA"), QStringLiteral("POL"), QStringLiteral("MAN"), QStringLiteral("ESPECIAL"),
                    QStringLiteral("OPROV"), QStringLiteral("CLIENTE"), QStringLiteral("DIRECTA"),
                    QStringLiteral("CAMPAÑA"), QStringLiteral("SERVICIO"), QStringLiteral("COLISION"),
                    QStringLiteral("GARANTIA")});
    return tipo;
}

FrmCompra::FrmCompra(Modo modo, QWidget *padre, bool soloLectura)
    : VentanaDocumento(modo, EntornoDeDocumento(entorno()), padre, soloLectura)
{
    fijarAnchoCifras(95);
    productosConF1();
    // CargarCompra takes no key as an argument: it reads registroActual.Compra, so that must hold
    // the purchase before this constructor runs.
    abrirDocumento<FrmCompra>({QStringLiteral("FrmCompras"), QStringLiteral("Compras"), 1000, 690},
                              &FrmCompra::construir, &FrmCompra::PrepararCompra, &FrmCompra::CargarCompra);
}

// Box numbers are shared by the whole class: 0 folio, 1 supplier, 2 delivery note, 3 invoice, 4
// term in days, 5 observations, 6 retention, 7 the cancellation reason. Loading, LeerDatos,
// salirDeCaja and aplicarRechazo all use them by index, so renumbering one means changing each of
// those. Some controls exist in one mode only and are null in the other: Ordenes and Facturas when
// adding, Tienda and Etiquetas when changing.
void FrmCompra::construir()
{
    auto *raiz = new QVBoxLayout(this);
    auto etiqueta = [this](const QString &texto) { return new QLabel(texto, this); };

    Serie = etiquetaNegrita(QStringLiteral("Serie"), QString());
    // This text is also data: PuedeGuardar compares it with kPorPagar, so a new purchase could not
    // be saved if the label started with anything else.
    Status = etiquetaNegrita(QStringLiteral("Status"), kPorPagar.toString());
    Label0 = etiqueta(QStringLiteral("SI Afecta Inventario de:"));
    Label0->setObjectName(QStringLiteral("Label0"));
    Movimiento = etiquetaNegrita(QStringLiteral("Movimiento"), QString());
    Nombre2 = nuevoNombre(2, 0);

    nuevasCajasFolioYCuenta(QStringLiteral("1,proveedores"), QStringLiteral("Catálogo de proveedores <F1>"), true);
    nuevaCaja(2, 20);
    nuevaCaja(3, 20);
    nuevaCaja(4, 3, QStringLiteral("1"));
    nuevaCaja(5, 255);
    nuevaCaja(6, 0, QStringLiteral("2"));
    Datos(4)->setAlignment(Qt::AlignCenter);
    Datos(4)->setMaximumWidth(60);
    Datos(6)->setAlignment(Qt::AlignRight);
    Datos(6)->setMaximumWidth(110);
    Tipo = nuevoTipoCompra(this);
    filtrarLista(Tipo);
    Fecha = nuevaFecha(QStringLiteral("Fecha"), false);

    auto *estado = new QHBoxLayout;
    estado->addWidget(Status);
    estado->addSpacing(16);
    estado->addWidget(Label0);
    estado->addWidget(Movimiento);
    // Tienda stays null in the add window, which is why LeerDatos takes the store from the session
    // there.
    if (!alta())
        Tienda = nuevaTienda(estado, 16, true);
    estado->addStretch();
    QGridLayout *g = colocarCabecera(raiz,
                                     {{QStringLiteral("Compra:"), Datos(0), 0, 0},
                                      {Serie, 0, 2},
                                      {estado, 0, 3, 4},
                                      {QStringLiteral("Proveedor:"), Datos(1), 1, 0},
                                      {Nombre2, 1, 2, 3},
                                      {QStringLiteral("Fecha:"), Fecha, 1, 5},
                                      {QStringLiteral("Remisión:"), Datos(2), 2, 0, 2},
                                      {QStringLiteral("Factura:"), Datos(3), 2, 3},
                                      {QStringLiteral("Tipo:"), Tipo, 2, 5},
                                      {QStringLiteral("Plazo:"), cajaConUnidad(Datos(4), QStringLiteral("Dias")), 3, 0},
                                      {QStringLiteral("OBSERVACIONES"), Datos(5), 3, 2, 4}},
                                     {2, 4});
    if (!alta())
        nuevaCajaMotivoBaja(7, g, 4, 7);

    colocarPartidas(raiz, TipoPartidas::Compras, 4, true);

    auto *abajo = new QHBoxLayout;
    raiz->addLayout(abajo);
    auto *retener = new QHBoxLayout;
    retener->addWidget(etiqueta(QStringLiteral("Retener:")));
    retener->addWidget(Datos(6));
    auto *izquierda = new QVBoxLayout;
    izquierda->addLayout(retener);
    izquierda->addStretch();
    abajo->addLayout(izquierda);
    abajo->addStretch();
    abajo->addWidget(marcoDeTotales());

    QGridLayout *botones = rejillaGuardarYSalir();
    if (alta()) {
        Ordenes = new QPushButton(QStringLiteral("Or&denes de Compra >>"), this);
        Ordenes->setObjectName(QStringLiteral("Ordenes"));
        Facturas = new QPushButton(QStringLiteral("&Facturas XML >>"), this);
        Facturas->setObjectName(QStringLiteral("Facturas"));
        botones->addWidget(Ordenes, 0, 0);
        botones->addWidget(Facturas, 0, 1);
        connect(Ordenes, &QPushButton::clicked, this, &FrmCompra::MostrarOrdenesCompra);
        connect(Facturas, &QPushButton::clicked, this, &FrmCompra::ElegirFacturaXml);
    } else {
        Etiquetas = new QPushButton(QStringLiteral("&Etiquetas"), this);
        Etiquetas->setObjectName(QStringLiteral("Etiquetas"));
        botones->addWidget(Etiquetas, 0, 0, 1, 2);
        connect(Etiquetas, &QPushButton::clicked, this,
                [this] { AbrirVentanaModal(QStringLiteral("FrmComprasE"), this); });
    }
    abajo->addLayout(botones);
    connect(Guardar, &QPushButton::clicked, this, &FrmCompra::GuardarCompra);
    fijarOrdenTabulacion(
        {Datos(0), Datos(1), Fecha, Datos(2), Datos(3), Tipo, Datos(4), Datos(5), Fg1, Datos(6), Guardar, Salir});
}

// Gives the text length for editing a grid column, for example 255 for the description in column
// 2. Columns absent from the map, such as the order number in 13, answer 0.
int FrmCompra::longitudEdicion(int columna) const
{
    static const QMap<int, int> longitudes{{1, 20}, {2, 255}, {3, 5},   {4, 12}, {5, 12},
                                           {7, 12}, {10, 6},  {14, 12}, {15, 10}};
    return longitudes.value(columna, 0);
}

// ---- opening

void FrmCompra::PrepararCompra()
{
    Entorno &e = entorno();
    // The date comes from the server, not from this computer's clock. A failed read is handled
    // here on its own, so the rest of the preparation still runs and the box keeps the date it
    // had.
    ConManejoDeErrores([&] { Fecha->setDate(FechaServidor(e.base, false).date()); });
    Serie->setText(e.seriesPredeterminadas.Compras);
    // The folio shown is a proposal. The save takes its own through TomarFolioUnico and does not
    // use the number in the box, though PuedeGuardar still needs that box above 0.
    siguienteFolio(e.base, QStringLiteral("compras"), Serie->text());
    Tipo->setCurrentText(QStringLiteral("DIRECTA"));
    // Supplier 0 means none chosen yet and keeps PuedeGuardar false until a real one is entered.
    Datos(1)->setText(QStringLiteral("0"));
    Datos(4)->setText(QStringLiteral("5"));
    Datos(6)->setText(QStringLiteral("0.00"));
    Fg1->fijarFilas(50);
    ConfigurarPartidas(*Fg1, TipoPartidas::Compras, true);
    // The text put in Movimiento decides later whether stock moves. For store 3 it is the kAlmacen
    // text followed by 3, and the save gets the warehouse number back from it with NumeroAlmacen;
    // kGastos gives warehouse 0, which touches no product. Orders are hidden for an expense.
    if (eleccionCompra().AlmacenElegido == kGastos) {
        Movimiento->setText(kGastos.toString());
        Label0->setText(QStringLiteral("Movimiento de:"));
        Ordenes->hide();
    } else {
        Movimiento->setText(kAlmacen.toString() + QString::number(e.sesion.Tienda));
        Label0->setText(QStringLiteral("SI Afecta Inventario de:"));
    }
    // Runs after the folio, the supplier and the status are in place, because whether Guardar is
    // allowed depends on those three.
    actualizarGuardar();
    celdaCambiada();
}

void FrmCompra::CargarCompra()
{
    Entorno &e = entorno();
    const QString clave = e.registroActual.Compra;
    // Neutral values go in before the read, so a header that cannot be read leaves zeros rather
    // than leftovers.
    for (int i : {0, 1, 4})
        Datos(i)->setText(QStringLiteral("0"));
    Datos(6)->setText(QStringLiteral("0.00"));
    Fecha->setDate(QDate::currentDate());
    // An empty status makes PuedeGuardar false, so a purchase whose header was not read cannot be
    // saved. The stored status is put in below.
    Status->clear();
    // 1. The header.
    leerCabeceraGuardada(e.base, QStringLiteral("select * from compras where compra = ?"), clave, Serie, "proveedor",
                         [&](const FilaGuardada &c) {
                             Fecha->setDate(c.valor("fecha").toDate());
                             // Kept apart from the box because the user can retype the date. For
                             // users who are neither administrator nor manager,
                             // ValidarCambioCompra wants both this date and the typed one inside
                             // the current month.
                             m_fechaCargada = Fecha->date();
                             Datos(4)->setText(c.numero("plazo"));
                             Datos(6)->setText(c.numero("retencion"));
                             Datos(2)->setText(c.texto("remision"));
                             Datos(3)->setText(c.texto("factura"));
                             Datos(5)->setText(c.texto("obs"));
                             Tipo->setCurrentText(c.texto("tipo"));
                             Movimiento->setText(c.texto("movimiento"));
                             Status->setText(c.texto("status"));
                             Tienda->setText(c.numero("tienda"));
                             // Remembered before the supplier can be edited. If 12 was loaded and
                             // 15 is saved, GuardarCambiosCompra passes 12 on so that its balance
                             // is recomputed along with that of 15.
                             ProveedorAnterior = qint32(ValorNumerico(c.valor("proveedor")));
                             // Must follow the line that sets Status, since it compares the text
                             // just shown.
                             mostrarMotivoBaja(c, Status->text() == kBajaCompra);
                         });
    // 2. The lines, one row each.
    static const QList<ColumnaPartida> columnas = {
        {1, "codigo", true},     {2, "descripcion", true}, {3, "unidad", true},
        {4, "cantidad", false},  {5, "precio", false},     {7, "dcto", false},
        {10, "impuesto", false}, {13, "orden", true},      {15, "posicion", true}};
    ConManejoDeErrores([&] {
        cargarPartidas(
            e.base, QStringLiteral("select * from [compras detalles] where compra = ? order by item"), clave, columnas,
            true, [this](int f, const FilaGuardada &c) {
                // The expiry date is filled apart from the column table because a null must give
                // an empty cell, which the checks accept as no date. The format used here is one
                // that FechaCaducidad reads back.
                const QVariant caducidad = c.valor("caducidad");
                Fg1->fijarTexto(
                    f, 14, caducidad.isNull() ? QString() : caducidad.toDate().toString(QStringLiteral("dd/MM/yyyy")));
            });
    });
    // 3. The formats and the supplier's name; the stored term stays.
    const QString plazo = Datos(4)->text();
    desenfocarCajas({0, 1, 4, 6}, EnlaceCajasProveedor(entorno()));
    Datos(4)->setText(plazo);
    // 4. to 7.
    Label0->setText(gastos() ? QStringLiteral("Movimiento de:") : QStringLiteral("SI Afecta Inventario de:"));
    terminarCarga(TipoPartidas::Compras, e.sesion.PermitirGuardar);
}

// ---- values

DatosCompra FrmCompra::LeerDatos() const
{
    DatosCompra d;
    auto texto = [this](int i) { return LimpiarTexto(Datos(i)->text()); };
    d.Serie = Serie->text();
    // Folio, supplier and term are read as numbers and cut to whole ones by the cast, since the
    // box holds formatted text.
    d.Folio = qint32(ValorNumerico(Datos(0)->text()));
    d.Proveedor = qint32(ValorNumerico(Datos(1)->text()));
    d.Remision = texto(2);
    d.Factura = texto(3);
    d.Plazo = qint32(ValorNumerico(Datos(4)->text()));
    d.Obs = texto(5);
    d.Retencion = ValorNumerico(Datos(6)->text());
    d.Fecha = Fecha->date();
    d.Tipo = LimpiarTexto(Tipo->currentText());
    d.Movimiento = Movimiento->text();
    d.Status = Status->text();
    // Column 10 holds each line's rate. Lines at 0, 16 and 8 give 16 for the header.
    d.Impuesto = PrimerValorPositivo(*Fg1, 10);
    // In the edit window this store picks the warehouse column for the stock check. The save does
    // not rely on it: GuardarCambiosCompra reads the store again from the locked row.
    d.Tienda = !alta() ? int(ValorNumerico(Tienda->text())) : entorno().sesion.Tienda;
    d.FechaCargada = m_fechaCargada;
    // The callback adds the order, expiry and position cells to each line. The expiry stays as
    // text on purpose, so that the check can refuse a bad date and name its row.
    d.Partidas = leerPartidas<PartidaCompra>([this](int f, PartidaCompra &p) {
        p.Orden = textoCelda(f, 13);
        p.Caducidad = textoCelda(f, 14);
        p.Posicion = textoCelda(f, 15);
    });
    return d;
}

bool FrmCompra::gastos() const
{
    // Reads the label, not eleccionCompra(), so it answers for a loaded purchase as well. It is
    // right only once Movimiento has been set, which is why CargarCompra reads the header before
    // it chooses the text of Label0.
    return Movimiento->text() == kGastos;
}

bool FrmCompra::PuedeGuardar() const
{
    // Three conditions must hold together: status still kPorPagar, folio above 0 and supplier
    // above 0. Folio 120 with supplier 0 answers false.
    return PuedeGuardarCompra(Status->text(), Datos(0)->text(), Datos(1)->text());
}

void FrmCompra::CalcularTotales()
{
    const SumasCompra s = CalcularTotalesPartidas(*Fg1);
    // The retention comes off the final total only; the amount, discount, subtotal and VAT are
    // shown without it. A total of 1160 with 100 in box 6 shows 1060.
    mostrarTotales(s.importe, s.descuento, s.subtotal, s.iva, CifraCabecera(s.total - ValorNumerico(Datos(6)->text())));
}

// ---- header inputs

void FrmCompra::salirDeCaja(int indice)
{
    // A false answer stops everything below, so the term, the totals and Guardar stay as they
    // were.
    if (!desenfocarCaja(indice, EnlaceCajasProveedor(entorno())))
        return;
    // Leaving the supplier box replaces the term with the supplier's own, even over one typed by
    // hand. The supplier is read from proveedorActual after desenfocarCaja has dealt with the box,
    // and the new text is then formatted as if box 4 had been left.
    if (indice == 1) {
        Datos(4)->setText(QString::number(entorno().proveedorActual.Plazo));
        DesenfocarTexto(Datos(4), this, EnlaceCajasProveedor(entorno()));
    }
    // Box 6 is the one header box that enters the totals.
    if (indice == 6)
        CalcularTotales();
    actualizarGuardar();
}

void FrmCompra::ayudaDeCaja(int indice)
{
    Entorno &e = entorno();
    // The edit window looks up only while the purchase may change; the add
    // window's Guardar waits for the very supplier the lookup gives.
    if (!alta() && !Guardar->isEnabled())
        return;
    ayudaDeFolioYCuenta(indice, Serie, Nombre2, QStringLiteral("compras"), e.base, EntornoAyudaDe(e));
}

void FrmCompra::terminarEdicion(int fila, int columna)
{
    Fg1->fijarColorFondo(fila, columna, QColor());
    // A new code starts a product search with quantity 0. Columns 2 to 10 are rewritten by
    // TextoCompraTrasEditar, which is also told whether the row has no code. Later columns, such
    // as the expiry in 14, stay as typed until ValidarCompra looks at them.
    if (columna == 1)
        BuscarProducto(CodigoDeCeldaPartida(Fg1->texto(fila, 1)), fila, 0);
    else if (columna >= 2 && columna <= 10)
        Fg1->fijarTexto(fila, columna,
                        TextoCompraTrasEditar(columna, Fg1->texto(fila, columna), Fg1->texto(fila, 1).isEmpty()));
    CalcularTotales();
}

void FrmCompra::BuscarProducto(const QString &codigo, int fila, double cantidad)
{
    Entorno &e = entorno();
    ProductoBuscado r = ProductoBuscado::Vacio;
    // A failure inside the search is handled here and ends the routine, so a database error is not
    // taken for a product that does not exist.
    if (!ConManejoDeErrores([&] {
            r = BuscarProductoCompra(e.base, *Fg1, codigo, fila, cantidad, qint32(ValorNumerico(Datos(1)->text())),
                                     gastos());
        }))
        return;
    if (r != ProductoBuscado::NoExiste)
        return;
    // Only an unknown code gets this far. If the user adds a product, the search repeats with the
    // code that was added, which may differ from the one typed, on the same row and with the same
    // quantity. Declining returns no code and ends the recursion.
    if (const std::optional<QString> agregado = OfrecerAltaRapida(codigo, this))
        BuscarProducto(*agregado, fila, cantidad);
}

void FrmCompra::ElegirProducto()
{
    Entorno &e = entorno();
    elegirProductoDeLinea(e.base, EntornoAyudaDe(e),
                          [this](const QString &codigo, int fila) { BuscarProducto(codigo, fila, 0); });
    // BuscarProducto does not recompute the totals, so its callers do it once the line is filled.
    CalcularTotales();
}

void FrmCompra::PegarPartidas(const QString &texto)
{
    pegarEnPartidas(Guardar->isEnabled(), texto, [this](int lineas) {
        // Pasted lines are looked up with the supplier and the expense flag as they stand now, so
        // the supplier should be chosen before pasting.
        TratarPegadoCompra(entorno().base, *Fg1, lineas, qint32(ValorNumerico(Datos(1)->text())), gastos());
    });
}

// ---- imports

void FrmCompra::MostrarOrdenesCompra()
{
    Entorno &e = entorno();
    const qint32 proveedor = qint32(ValorNumerico(Datos(1)->text()));
    // The lookup lists the orders of one supplier, so without a number above 0 there is nothing to
    // ask for.
    if (proveedor <= 0) {
        MsgBox(QStringLiteral("Se requiere un proveedor para mostrar ordenes de compra"), Botones::Aceptar,
               Icono::Exclamacion);
        Datos(1)->setFocus();
        return;
    }
    ConManejoDeErrores([&] {
        Ayuda &ayuda = AyudaPrograma();
        const EntornoAyuda contexto = EntornoAyudaDe(e);
        ArgumentosAyuda argumentos;
        argumentos.Proveedor = proveedor;
        PrepararAyuda(ayuda, TipoAyuda::OrdenesCompra, argumentos, contexto);
        // Cancelling leaves only the lambda: the grid is unchanged and still receives the focus at
        // the end.
        if (!MDIInicioTablas::Mostrar(ayuda, e.base, contexto, this))
            return;
        // The order loader gets the grid but no row, so the current cell is set first. qMax keeps
        // it off the heading: with one fixed row and the cursor on row 0, it becomes row 1.
        Fg1->fijarCelda(qMax(Fg1->filasFijas(), Fg1->fila()), 1);
        CargarPartidasOrden(LimpiarTexto(ayuda.Resultado[0]));
        CalcularTotales();
    });
    Fg1->setFocus();
}

// The leading :: reaches the free function of the same name; a plain call would find this member
// instead. ValidarCompra and GuardarCompra below use it for the same reason.
void FrmCompra::CargarPartidasOrden(const QString &orden)
{
    ::CargarPartidasOrden(entorno().base, *Fg1, orden);
}

void FrmCompra::ElegirFacturaXml()
{
    const QString ruta = ui().abrirArchivo(QStringLiteral("Importar Productos"), QStringLiteral("Archivos XML|*.xml"));
    // An empty path means the dialog was cancelled. The cursor goes to the first data row whether
    // or not a file was imported.
    if (!ruta.isEmpty())
        ImportarFacturaXml(ruta);
    Fg1->fijarCelda(Fg1->filasFijas(), 1);
    Fg1->setFocus();
}

bool FrmCompra::ImportarFacturaXml(const QString &ruta)
{
    const std::optional<FacturaProveedor> factura = AbrirFacturaXml(ruta, entorno().base);
    if (!factura)
        return false;
    // Nothing is written before this point, so a refused file leaves the window intact. The
    // invoice number replaces whatever box 3 held; the supplier box is not filled from the file
    // and must still be entered for Guardar.
    LlenarPartidasFactura(*Fg1, *factura);
    Datos(3)->setText(factura->factura);
    CalcularTotales();
    return true;
}

// ---- the save

void FrmCompra::aplicarRechazo(const RechazoCompra &rechazo)
{
    // Pairs each focus value a rule can answer with its widget. FocoCompra::Queda has no pair, as
    // it belongs to refusals not tied to one field, such as a stock shortage.
    rechazarDocumento(rechazo,
                      {{FocoCompra::Tipo, Tipo},
                       {FocoCompra::Remision, Datos(2)},
                       {FocoCompra::Obs, Datos(5)},
                       {FocoCompra::Rejilla, Fg1}},
                      1);
}

bool FrmCompra::ValidarCompra()
{
    Entorno &e = entorno();
    // The grid takes the focus, which ends a cell being edited.
    Fg1->setFocus();
    // A term of 0 is not kept: it becomes 5 in the box, the same replacement both saves make, so
    // the user sees what will be stored.
    if (ValorNumerico(Datos(4)->text()) == 0)
        Datos(4)->setText(QStringLiteral("5"));
    // The values are read when the rule runs, after the cell edit has ended and the term has been
    // corrected. The server date is asked for each time, so a window left open past the end of a
    // month is judged by the new month.
    const auto regla = [&] {
        const DatosCompra d = LeerDatos();
        return alta() ? ::ValidarCompra(e.base, d, e.empresa, e.sesion)
                      : ValidarCambioCompra(e.base, d, e.empresa, e.sesion, e.registroActual.Compra,
                                            FechaServidor(e.base, false).date());
    };
    // The lines are checked only when the header passes, so the user gets one refusal at a time.
    return validarEncabezado(e.permisosUsuario.Compras, regla, &FrmCompra::aplicarRechazo) && validarPartidasYLista();
}

void FrmCompra::GuardarCompra()
{
    Entorno &e = entorno();
    // Validation and writing are handed over as separate steps. The write can still refuse after
    // validation has passed, because it checks text lengths, the orders named and, where the
    // company forbids negative stock, the final stock; those refusals reach the user through the
    // same aplicarRechazo.
    guardarDocumento(
        [this] { return ValidarCompra(); },
        [&] {
            const ContextoGuardadoCompra ctx{e.base, e.sesion, e.empresa, e.registroActual.Compra, ProveedorAnterior};
            // The values are read again for the write. The former supplier in the context matters
            // to a change only.
            return alta() ? ::GuardarCompra(ctx, LeerDatos()) : GuardarCambiosCompra(ctx, LeerDatos());
        },
        &FrmCompra::aplicarRechazo, e.registroActual.Compra, QStringLiteral("compra"));
}
