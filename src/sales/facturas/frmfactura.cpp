/*
 * Runs the invoice window from opening to save. The constructor builds the widgets and then either
 * prepares a new invoice or loads the stored one. After that the boxes, labels and grid are the
 * working state: an edit ends in CalcularTotales, which reads them again and rewrites the totals,
 * and actualizarGuardar decides whether the invoice can be saved. LeerDatos and valores take
 * snapshots of the widgets for the checks, the save and the issue request. The session environment
 * from entorno() is shared with the help lists and other windows, so the current customer and the
 * dialog results travel through it.
 */
#include "frmfactura.h"

#include "campofecha.h"
#include "partidasfactura.h"
#include "reglasfacturas.h"
#include "totalesfactura.h"

#include "catalogs/herramientas/mdiiniciopuntos.h"
#include "catalogs/herramientas/tallas.h"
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
#include "fiscal/emision/despachoemision.h"
#include "fiscal/regeneracion/archivospendientes.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "lists/ayudas/mostrarayuda.h"
#include "lists/bajas/cajamultilinea.h"
#include "lists/cajastexto/cajastexto.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazusuario.h"
#include "sales/addendas/ventanasaddenda.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Totals are written with thousands separators and two decimals, so 1234.5 shows as 1,234.50. Code
// that needs such a total as a number reads the box back through ValorNumerico.
const QString kFormatoDos = QStringLiteral("#,##0.00");
// The boxes whose Enter, Up and Down stay inside (several lines).
bool esCajaVariasLineas(int indice)
{
    // LeerDatos reads 6 as the description, 7 as the remarks and 23 as the ship-to text.
    return indice == 6 || indice == 7 || indice == 23;
}

} // namespace

FrmFactura::FrmFactura(Modo modo, QWidget *padre)
    : VentanaVenta(modo, EntornoDeDocumento(entorno()), padre)
{
    // A new invoice starts on its first box, the folio (F1 there chooses the
    // series); an edit on the grid, where its load put the focus.
    abrirDocumento<FrmFactura>({QStringLiteral("FrmFacturas"), QStringLiteral("Facturas"), 1180, 720, 0, false},
                               &FrmFactura::construir, &FrmFactura::IniciarFactura, &FrmFactura::CargarFactura);
}

// Builds the widgets of both modes. Remisiones exists only in the add window, Tienda and Addenda
// only in the edit window, and their pointers stay null in the other mode, so code that touches
// them must check alta() first.
void FrmFactura::construir()
{
    Serie = new QLabel(this);
    Serie->setObjectName(QStringLiteral("Serie"));
    Esquema = new QLabel(this);
    Esquema->setObjectName(QStringLiteral("Esquema"));
    Ingreso = new QLabel(QStringLiteral("0"), this);
    Ingreso->setObjectName(QStringLiteral("Ingreso"));
    Ingreso->hide();
    // The whole form scrolls inside the window where the screen is smaller
    // than the form (a 1024x768 screen): Guardar and Salir stay reachable.
    // The column of labels, currency, description and remarks.
    QGridLayout *derecha = nullptr;
    // The call runs construirPaginas through the lambda and fills in derecha, so the rows added to
    // that column below must come after it.
    auto *raiz = raizDeVenta([this](QWidget *izquierda) { construirPaginas(izquierda); }, derecha);
    Status = etiquetaNegrita(QStringLiteral("Status"), kPorCobrar.toString());
    Depto = etiquetaNegrita(QStringLiteral("Depto"), kDeptoLibre.toString());
    auto *estado = new QHBoxLayout;
    estado->addWidget(new QLabel(QStringLiteral("Esquema:"), this));
    estado->addWidget(Esquema);
    estado->addSpacing(12);
    estado->addWidget(Status);
    estado->addSpacing(12);
    estado->addWidget(Depto);
    if (!alta())
        Tienda = nuevaTienda(estado);
    estado->addStretch();
    derecha->addLayout(estado, 0, 0, 1, 4);

    construirMoneda(derecha, 90, 60);

    // The grid.
    raiz->addWidget(marcoDeRejilla(TipoPartidas::Facturas, !alta()), 1);
    fijarTeclasPartidas(TipoPartidas::Facturas, 4, false);

    // The bottom: retentions, customer figures, totals, buttons.
    auto *abajo = new QHBoxLayout;
    raiz->addLayout(abajo);
    Frame3 = new QGroupBox(QStringLiteral("RETENCIONES <F1>"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto *f3 = new QGridLayout(Frame3);
    const char *retenciones[] = {"ISR:", "IVA:", "CED:"};
    for (int i = 0; i < 3; ++i) {
        f3->addWidget(new QLabel(QString::fromUtf8(retenciones[i]), Frame3), i, 0);
        // The index 10 + i ties each box to its label: 10 is ISR, 11 is IVA and 12 is CED.
        // LeerDatos, CargarFactura and the totals rely on this numbering.
        QLineEdit *caja = nuevaCaja(10 + i, 0, QStringLiteral("2"));
        caja->setAlignment(Qt::AlignRight);
        caja->setText(QStringLiteral("0.00"));
        f3->addWidget(caja, i, 1);
    }
    // Hidden until MostrarRetenciones decides, at the end of the opening, whether this invoice
    // shows retentions.
    Frame3->hide();
    abajo->addWidget(Frame3);

    abajo->addWidget(marcoDeCliente());
    Frame2 = marcoDeTotales();
    abajo->addWidget(Frame2);

    auto *botones = new QVBoxLayout;
    botones->addWidget(nuevoAviso(QStringLiteral("rgb(255, 0, 0)")));
    // The blinking warning, the exchange rate and the sizes button keep their
    // place while hidden: showing them never moves the grid or the totals.
    for (QWidget *w : std::initializer_list<QWidget *>{Datos(5), Label7})
        conservarLugarOculto(w);
    // Two rows of buttons, so the bottom fits a 1024-pixel screen: the
    // window's own actions above, Guardar and Salir below.
    auto *fila = new QGridLayout;
    // Stays hidden unless the opening finds that the company works with sizes.
    Puntos = new QPushButton(QStringLiteral("&Tallas"), this);
    Puntos->setObjectName(QStringLiteral("Puntos"));
    Puntos->hide();
    fila->addWidget(Puntos, 0, 0);
    if (alta()) {
        Remisiones = new QPushButton(QStringLiteral("&Remisiones"), this);
        Remisiones->setObjectName(QStringLiteral("Remisiones"));
        fila->addWidget(Remisiones, 0, 1);
        connect(Remisiones, &QPushButton::clicked, this, &FrmFactura::abrirRemisiones);
    } else {
        Addenda = new QPushButton(QStringLiteral("&Addenda"), this);
        Addenda->setObjectName(QStringLiteral("Addenda"));
        fila->addWidget(Addenda, 0, 1);
        connect(Addenda, &QPushButton::clicked, this, &FrmFactura::abrirAddenda);
    }
    crearGuardarYSalir();
    fila->addWidget(Guardar, 1, 0);
    fila->addWidget(Salir, 1, 1);
    botones->addLayout(fila);
    abajo->addLayout(botones);
    connect(Guardar, &QPushButton::clicked, this, &FrmFactura::GuardarFactura);
    connect(Puntos, &QPushButton::clicked, this, &FrmFactura::elegirTallas);
    // Qt emits activated only when the user picks an entry, not when code sets one. Code that
    // changes the currency must therefore call elegirMoneda itself, as both openings do.
    connect(Moneda, &QComboBox::activated, this, [this] { elegirMoneda(); });
    elegirMoneda();
    // Comes last because the order names widgets from every step above, down to Guardar and Salir.
    fijarOrdenTabulacion();
}

void FrmFactura::construirPaginas(QWidget *arriba)
{
    QWidget *p1 = paginasDeVenta(arriba, QStringLiteral("&Factura"));
    colocarEnPagina(p1, 0, QStringLiteral("Factura:"), nuevaCaja(0, 10, QStringLiteral("1")), Serie);
    colocarCliente(p1);
    Tipo = new QComboBox(p1);
    Tipo->setObjectName(QStringLiteral("Tipo"));
    // An editable combo box accepts free text, so setCurrentText in CargarFactura can show a
    // stored type that is not in this list.
    Tipo->setEditable(true);
    Tipo->addItems({QStringLiteral("DIRECTA"), QStringLiteral("BAJA"), QStringLiteral("ESPERA"),
                    QStringLiteral("FACTURA"), QStringLiteral("NOTA"), QStringLiteral("COTIZACION"),
                    QStringLiteral("PEDIDO"), QStringLiteral("CONSIGNACION"), QStringLiteral("TICKET"),
                    QStringLiteral("SERVICIO"), QStringLiteral("GARANTIA")});
    filtrarLista(Tipo);
    colocarEnPagina(p1, 5, QStringLiteral("Tipo:"), Tipo);
    Fecha = new CampoFecha(p1);
    Fecha->setObjectName(QStringLiteral("Fecha"));
    filtrarFecha(Fecha);
    colocarEnPagina(p1, 6, QStringLiteral("Fecha:"), Fecha);
    Datos(3)->setToolTip(QStringLiteral("Condiciones de Pago"));
    // The agent of a stored invoice can't be typed over; in the add window the box stays open and
    // is filled from the customer.
    if (!alta())
        Datos(2)->setReadOnly(true);

    QWidget *p2 = Frame.at(2);
    construirPaginaOrden(p2);

    QWidget *p3 = Frame.at(3);
    colocarMetodoDePago(p3);
    colocarEnPagina(p3, 3, QStringLiteral("Motivo de Descuento"), nuevaCaja(33, 50));
    colocarEnPagina(p3, 4, QStringLiteral("Lugar de Expedición"), nuevaCaja(34, 100));
    colocarEnPagina(p3, 5, QStringLiteral("Forma de Pago"), nuevaFormaDePago(p3));
    // These boxes belong to all three pages, so the loop has to follow their construction. The
    // openings write their defaults or stored values afterwards.
    for (int i : {0, 1, 2, 3, 4, 20, 21, 22, 30, 31, 32, 33, 34})
        Datos(i)->setText(QString());
    mostrarPagina(1);
}

// Sets the Tab path page by page, then through currency, rate, description, remarks and retentions
// to the grid and the buttons. A new box must be added here to get its place in that path.
void FrmFactura::fijarOrdenTabulacion()
{
    QList<QWidget *> orden;
    for (int i : {0, 1, 2, 3, 4})
        orden << Datos(i);
    orden << Tipo << Fecha << Datos(20) << Datos(21) << Datos(22) << Notas(23);
    for (int i : {30, 31, 32, 33, 34})
        orden << Datos(i);
    orden << FormaDePago << Moneda << Datos(5) << Notas(6) << Notas(7) << Datos(10) << Datos(11) << Datos(12) << Fg1
          << Guardar << Salir;
    VentanaDocumento::fijarOrdenTabulacion(orden);
}

// ---- opening

void FrmFactura::IniciarFactura()
{
    // Prepares a new invoice. The steps depend on each other: the series row gives the series
    // letters, the letters give the next folio, and the totals come last because they read the
    // grid and the boxes filled before.
    Entorno &e = entorno();
    // The date and the month lock of the save read one clock.
    ConManejoDeErrores([&] { Fecha->setDateTime(FechaServidor(e.base, true)); });
    // LeerSerieFactura takes the series row from this label, and the folio lookup after it takes
    // the letters from Serie, so these three steps can't be reordered.
    Ingreso->setText(QString::number(e.seriesPredeterminadas.FoliosFacturas));
    LeerSerieFactura();
    ConManejoDeErrores([&] { fijarDatos(0, QString::number(SiguienteFolioFactura(e.base, Serie->text()))); });
    // The grid starts with 50 rows to type in. Rows left without a code do no harm, since
    // LeerDatos returns only coded lines.
    Fg1->fijarFilas(50);
    ConfigurarPartidas(*Fg1, TipoPartidas::Facturas, true);
    Tipo->setCurrentIndex(0);
    FormaDePago->setCurrentIndex(0);
    Moneda->setCurrentIndex(0);
    // Setting the index in code doesn't emit activated, so the rate box is shown or hidden by this
    // call.
    elegirMoneda();
    fijarDatos(1, QStringLiteral("0"));
    fijarDatos(2, QStringLiteral("0"));
    fijarDatos(3, QStringLiteral("5"));
    fijarDatos(30, QStringLiteral("0"));
    // Only a starting text: salirDeCaja rewrites it from the term in box 3 when the customer, the
    // term or a retention box is left.
    fijarDatos(32, QStringLiteral("CREDITO"));
    // The place of issue starts as the company's municipality and state joined by a comma, and can
    // be changed by hand.
    fijarDatos(34, e.empresa.Municipio + QStringLiteral(", ") + e.empresa.Estado);
    // Columns 19 to 22 hold Ti, Tf, Ent and Med. They are shown, with the button that fills them,
    // only for companies that use sizes.
    if (e.empresa.Tallas) {
        for (int c = 19; c <= 22; ++c)
            Fg1->ocultarColumna(c, false);
        Puntos->show();
    }
    // Also recalculates the totals, so the grid must be configured and the boxes filled by now.
    MostrarRetenciones();
    actualizarGuardar();
}

// Fills Serie and Esquema from the row number in Ingreso. Both labels are cleared first, so a
// series that isn't found, or a failed read, leaves them empty instead of showing the previous
// series.
void FrmFactura::LeerSerieFactura()
{
    Entorno &e = entorno();
    Serie->clear();
    Esquema->clear();
    ConManejoDeErrores([&] {
        // The leading :: picks the free function; without it the name would resolve to this
        // member, which takes no arguments.
        const std::optional<SerieFactura> s = ::LeerSerieFactura(e.base, qint32(ValorNumerico(Ingreso->text())),
                                                                 e.permisosUsuario);
        if (s) {
            Serie->setText(s->Serie);
            Esquema->setText(s->Esquema);
        }
    });
}

// Lets the user choose a series from the help list, whose result holds the row number, the letters
// and the scheme in that order. Closing the list without a choice changes nothing.
void FrmFactura::ElegirSerieFactura()
{
    Entorno &e = entorno();
    ConManejoDeErrores([&] {
        const Ayuda *ayuda = elegirEnAyuda(e, TipoAyuda::FoliosFacturas, ArgumentosAyuda{});
        if (!ayuda)
            return;
        // The folio is looked up before any widget changes. If the lookup throws, the window keeps
        // its old series, scheme and folio, which still belong together.
        const qint32 folio = SiguienteFolioFactura(e.base, LimpiarTexto(ayuda->Resultado[1]));
        Ingreso->setText(TextoDeValor(ayuda->Resultado[0]));
        Serie->setText(LimpiarTexto(ayuda->Resultado[1]));
        Esquema->setText(LimpiarTexto(ayuda->Resultado[2]));
        fijarDatos(0, QString::number(folio));
        focusNextChild();
    });
}

// Loads the invoice whose key is in registroActual.Factura: header, lines, formats, then the
// rights to change it. The order matters because the later steps read the widgets the earlier ones
// filled, not the database.
void FrmFactura::CargarFactura()
{
    Entorno &e = entorno();
    const QString clave = e.registroActual.Factura;
    // The clock and the zeros below are starting values; the header replaces them when its row is
    // read.
    Fecha->setDateTime(QDateTime::currentDateTime());
    for (int i : {0, 1, 2, 3, 30})
        fijarDatos(i, QStringLiteral("0"));
    // 1. The header.
    leerCabeceraGuardada(e.base, QStringLiteral("select * from facturas where factura = ?"), clave, Serie, "cliente",
                         [&](const FilaGuardada &c) {
                             Esquema->setText(c.texto("esquema"));
                             Ingreso->setText(c.numero("ingreso"));
                             mostrarCondicionesCliente(c);
                             Fecha->setDateTime(c.valor("hora").toDateTime());
                             Tipo->setCurrentText(c.texto("tipo"));
                             mostrarPaginaOrden(c);
                             mostrarPago(c);
                             FormaDePago->setCurrentText(c.texto("formadepago"));
                             Moneda->setCurrentText(c.texto("moneda"));
                             fijarDatos(5, c.numero("tipocambio"));
                             cargarDescripcion(e.base, QStringLiteral("facturas resumen"), QStringLiteral("factura"),
                                               clave, c.valor("descripcion"));
                             fijarDatos(7, c.texto("obs"));
                             fijarDatos(10, c.numero("retencion isr $"));
                             fijarDatos(11, c.numero("retencion iva $"));
                             fijarDatos(12, c.numero("retencion ced $"));
                             fijarDatos(8, c.texto("motivo de baja"));
                             fijarDatos(9, c.texto("uuid"));
                             Tienda->setText(c.numero("tienda"));
                             Status->setText(c.texto("status"));
                             Depto->setText(c.texto("depto"));
                             // The customer as stored, kept because the user may change box 1
                             // before saving. GuardarFactura passes it to the save next to the new
                             // values.
                             ClienteAnterior = qint32(ValorNumerico(c.valor("cliente")));
                             // The stored total, which the customer's balance already includes.
                             // With 500.00 here and 1,500.00 in the Saldo box, valores sends
                             // 1000.00 as the balance.
                             TotalAnterior = ValorNumerico(c.valor("total"));
                             // Taken from the widget after the stored value was put in it, so
                             // ValidarFactura compares two dates that both passed through the same
                             // control. It must stay after the setDateTime above.
                             FechaAnterior = Fecha->dateTime();
                             // The cancellation reason is shown only for an invoice whose status
                             // is BAJA.
                             if (Status->text() == QLatin1String("BAJA"))
                                 Notas(8)->show();
                             if (Esquema->text().toUpper() == QLatin1String("CFDI"))
                                 Frame0->show();
                         });
    // The header set the currency from code, which doesn't emit activated, so the rate box is
    // adjusted here.
    elegirMoneda();
    // 2. The lines.
    ConManejoDeErrores([&] {
        // Each entry pairs a grid column with its field and marks whether it holds text. LeerDatos
        // uses the same column numbers, so a moved column has to change in both places.
        QList<ColumnaPartida> columnas{
            {1, "codigo", true},    {2, "descripcion", true}, {3, "unidad", true},    {4, "cantidad", false},
            {5, "precio", false},   {6, "importe", false},    {7, "dcto", false},     {8, "descuento", false},
            {9, "subtotal", false}, {10, "impuesto", false},  {11, "iva", false},     {12, "total", false},
            {13, "costo", false},   {15, "com", false},       {18, "remision", true},
        };
        if (e.empresa.Tallas)
            columnas += {{19, "ti", false}, {20, "tf", false}, {21, "ent", true}, {22, "med", true}};
        const int lineas = cargarPartidas(
            e.base, QStringLiteral("select * from [facturas detalles] where factura = ? order by item"), clave,
            columnas, true);
        if (lineas == 0 || !e.empresa.Tallas)
            return;
        for (int col = 19; col <= 22; ++col)
            Fg1->ocultarColumna(col, false);
        Puntos->show();
    });
    // 3. The formats and names.
    const EnlaceCajas enlace = EnlaceCajasCliente(entorno());
    // Values written by code never pass through a focus change, so the routine for leaving a box
    // is run by hand on those that need a format or a name. It precedes MostrarRetenciones, which
    // reads boxes 10 to 12.
    for (int i : {0, 1, 2, 5, 10, 11, 12, 30})
        DesenfocarTexto(Datos(i), this, enlace);
    // 4.
    MostrarRetenciones();
    // 5. to 7.
    Guardar->setVisible(e.sesion.PermitirGuardar);
    // Must come before the grid is configured, because the editable flag below is read from
    // Guardar->isEnabled().
    actualizarGuardar();
    // A free invoice gets the normal grid, editable only while it can be saved. Any other gets the
    // layout for delivery-note lines, not editable whatever the state of Guardar.
    if (libre())
        ConfigurarPartidas(*Fg1, TipoPartidas::Facturas, Guardar->isEnabled());
    else
        ConfigurarPartidas(*Fg1, TipoPartidas::FacturasDeRemisiones, false);
    // Description and unit of delivery-note lines are read-only as the rest.
    if (!libre()) {
        Fg1->fijarColorFondo(0, 2, ColorMarcaConsulta);
        Fg1->fijarColorFondo(0, 3, ColorMarcaConsulta);
    }
    // 8., 9.
    Addenda->setVisible(!e.clienteActual.Addenda.isEmpty());
    celdaCambiada();
    actualizarGuardar();
}

// Shows the retentions when the company applies them. An edit also shows them when the stored
// amounts add up to more than 0, so 0 + 120.50 + 0 stays visible even if the company has since
// turned them off. The totals are recalculated either way.
void FrmFactura::MostrarRetenciones()
{
    const bool ver = alta()
                         ? entorno().empresa.Aplicar_Retenciones
                         : ValorNumerico(textoDatos(10)) + ValorNumerico(textoDatos(11)) + ValorNumerico(textoDatos(12))
                                   > 0
                               || entorno().empresa.Aplicar_Retenciones;
    Frame3->setVisible(ver);
    CalcularTotales();
}

// Opens the addenda window that belongs to the invoice's customer. An invoice under the CFDI
// scheme must already have its UUID in box 9; other schemes go straight on.
void FrmFactura::abrirAddenda()
{
    Entorno &e = entorno();
    if (Esquema->text().toUpper() == QLatin1String("CFDI") && textoDatos(9).isEmpty()) {
        MsgBox(QStringLiteral("Se requiere timbrar esta factura"), Botones::Aceptar, Icono::Informacion);
        return;
    }
    ConManejoDeErrores([&] {
        // The addenda name is read from the customer in box 1 at this moment, not from the current
        // customer in the session.
        Consulta c(e.base, QStringLiteral("select addenda from clientes where numero = ?"));
        c << qint32(ValorNumerico(textoDatos(1)));
        c.ejecutar();
        // Without a customer row nothing opens and no message appears. The return leaves only the
        // lambda, so the focus still goes back to the grid.
        if (!c.siguiente())
            return;
        if (!AbrirVentanaAddenda(LimpiarTexto(c.valor(0)).toUpper(), this))
            MsgBox(QStringLiteral("Este cliente no tiene asignada ninguna addenda"), Botones::Aceptar,
                   Icono::Exclamacion);
    });
    Fg1->setFocus();
}

void FrmFactura::abrirRemisiones()
{
    Entorno &e = entorno();
    // The delivery-note window writes the header and the lines of the notes
    // it takes straight into this window and says so in Dialogo.Aceptado.
    e.dialogo.Aceptado = false;
    // The call is modal, so Aceptado is read only after that window has closed. It was set to
    // false above so that an acceptance from an earlier dialog can't be taken for this one.
    AbrirVentanaModal(QStringLiteral("MDIInicioFacturar"), this);
    if (e.dialogo.Aceptado) {
        ConManejoDeErrores([&] {
            const EnlaceCajas enlace = EnlaceCajasCliente(entorno());
            // The other window wrote these boxes directly, without a focus change, so their
            // formats and names are brought up to date here.
            for (int i : {1, 2, 30, 31})
                DesenfocarTexto(Datos(i), this, enlace);
            // Customer and agent come from the notes taken, so they are locked from here on.
            Datos(1)->setReadOnly(true);
            Datos(2)->setReadOnly(true);
            // Moves to the first line only if there is one; a grid with just its fixed rows is
            // left alone.
            if (Fg1->filas() > Fg1->filasFijas())
                Fg1->fijarFila(Fg1->filasFijas());
            ConfigurarPartidas(*Fg1, TipoPartidas::FacturasDeRemisiones, false);
            // The imported lines keep their description and unit too.
            Fg1->fijarColorFondo(0, 2, ColorMarcaConsulta);
            Fg1->fijarColorFondo(0, 3, ColorMarcaConsulta);
        });
    }
    Fg1->setFocus();
    CalcularTotales();
    celdaCambiada();
    // The notes brought a customer and lines: the invoice may be saved now,
    // without waiting for a box to be left.
    actualizarGuardar();
}

// ---- values

DatosFactura FrmFactura::LeerDatos() const
{
    // Takes the snapshot used by the checks and the save. Edit-only fields keep their defaults in
    // the add window.
    DatosFactura d;
    // Converting to a whole number drops any fraction, so 30.9 is read as 30.
    auto entero = [this](int i) { return qint32(ValorNumerico(textoDatos(i))); };
    auto texto = [this](int i) { return LimpiarTexto(textoDatos(i)); };
    d.Ingreso = qint32(ValorNumerico(Ingreso->text()));
    d.Serie = Serie->text();
    d.Esquema = Esquema->text();
    d.Folio = entero(0);
    d.Cliente = entero(1);
    d.Agente = entero(2);
    d.Plazo = entero(3);
    d.NombreCliente = Nombre(0)->text();
    d.Pedido = texto(4);
    d.Fecha = Fecha->dateTime();
    d.Tipo = LimpiarTexto(Tipo->currentText());
    d.OrdenDeCompra = texto(20);
    d.SolicitadoPor = texto(21);
    d.Referencia = texto(22);
    d.EnviarA = texto(23);
    leerPago(d);
    d.Descripcion = texto(6);
    d.Obs = texto(7);
    d.RetencionIsr = ValorNumerico(textoDatos(10));
    d.RetencionIva = ValorNumerico(textoDatos(11));
    d.RetencionCed = ValorNumerico(textoDatos(12));
    d.Status = Status->text();
    d.Depto = Depto->text();
    // Column 10 is the VAT rate of the line. Lines at 0, 16 and 8 give 16; lines all at 0 give 0.
    d.ImpuestoFactura = PrimerValorPositivo(*Fg1, 10);
    if (!alta()) {
        d.MotivoBaja = texto(8);
        d.Uuid = texto(9);
        d.Tienda = int(ValorNumerico(Tienda->text()));
    }
    leerTotales(d);
    d.Saldo = ValorNumerico(Saldo->text());
    // The base reads the columns common to all sales documents and calls this for each coded line
    // to add the ones only invoices have.
    d.Partidas = leerPartidas<PartidaFactura>([this](int f, PartidaFactura &p) {
        p.Costo = valorCelda(f, 13);
        p.Com = valorCelda(f, 15);
        p.Remision = textoCelda(f, 18);
        p.Ti = int(valorCelda(f, 19));
        p.Tf = int(valorCelda(f, 20));
        p.Ent = textoCelda(f, 21);
        p.Med = textoCelda(f, 22);
    });
    return d;
}

// Tells whether the invoice can still take changes to its lines. It compares the Depto label,
// which construir sets to the free value and CargarFactura overwrites, so on an edit the answer is
// valid only after the header is loaded.
bool FrmFactura::libre() const
{
    return Depto->text() == kDeptoLibre;
}

// The answer depends on the status, folio, customer and, on an edit, the UUID. A new invoice has
// none yet and passes an empty text.
bool FrmFactura::PuedeGuardar() const
{
    return PuedeGuardarFactura(Status->text(), textoDatos(0), textoDatos(1), !alta() ? textoDatos(9) : QString());
}

void FrmFactura::actualizarGuardar()
{
    Guardar->setEnabled(PuedeGuardar());
}

// ---- totals and the blinking label

void FrmFactura::CalcularTotales()
{
    // Sums the grid, works out the total with the three retentions, and from that the customer's
    // projected balance. Everything is read from the widgets again on each call, so it can be
    // repeated freely and must follow any change to lines, customer, term or retentions.
    const ClienteActual &cliente = entorno().clienteActual;
    const SumasFactura s = CalcularTotalesRejilla(*Fg1, !alta());
    const double total = TotalFactura(s, ValorNumerico(textoDatos(10)), ValorNumerico(textoDatos(11)),
                                      ValorNumerico(textoDatos(12)));
    const double saldo = SaldoProyectado(qint32(ValorNumerico(textoDatos(1))), qint32(ValorNumerico(textoDatos(3))),
                                         cliente.Saldo, cliente.Credito, total);
    const QList<std::pair<QLineEdit *, double>> cajas = {
        {Importe, s.importe},   {Descuento, s.descuento}, {SubTotal, s.subtotal},     {Iva, s.iva},
        {Total, total},         {Saldo, saldo},           {Credito, cliente.Credito}, {Comision, s.comision},
        {Utilidad, s.utilidad}, {Costo, s.costo}};
    for (const auto &[caja, valor] : cajas)
        caja->setText(FormatoNumero(valor, kFormatoDos));
    // The warning stands still at 0 and blinks at 500 when the credit check fails. An edit passes
    // its stored total because the customer's balance already contains it; a new invoice passes 0.
    fijarIntervalo(VerificarCredito(cliente, !alta() ? TotalAnterior : 0) ? 0 : 500);
}

// ---- header inputs

void FrmFactura::salirDeCaja(int indice)
{
    Entorno &e = entorno();
    // When the base refuses the exit, none of the steps below run, not even the refresh of
    // Guardar.
    if (!desenfocarDatos(e, indice))
        return;
    if (indice == 0 && alta())
        AjustarFolioAlRango(qint32(ValorNumerico(textoDatos(0))));
    // On a new invoice the customer brings its own agent, term and payment method. An edit keeps
    // the stored ones. This comes before the totals because the new term in box 3 enters the
    // balance and the payment conditions.
    if (indice == 1 && alta())
        copiarCondicionesCliente(e.clienteActual, {2, 3, 30}, EnlaceCajasCliente(e));
    // Customer, term and retentions are the boxes that move the total or the balance. The
    // conditions in box 32 are rewritten from the term here, replacing whatever was typed there.
    if (indice == 1 || indice == 3 || (indice >= 10 && indice <= 12)) {
        CalcularTotales();
        fijarDatos(32, CondicionesPorPlazo(textoDatos(3)));
    }
    if (indice == 31)
        fijarDatos(31, CuentaPagoAlSalir(textoDatos(31)));
    actualizarGuardar();
}

// Answers the help key in a box. Retentions ask for an amount in both modes, the folio offers the
// series list on a new invoice, and an edit otherwise allows help only on box 30, the payment
// method.
void FrmFactura::ayudaDeCaja(int indice)
{
    Entorno &e = entorno();
    if (indice >= 10 && indice <= 12) {
        preguntarRetencion(indice);
        return;
    }
    if (alta() && indice == 0) {
        ElegirSerieFactura();
        return;
    }
    if (!alta() && indice != 30)
        return;
    QLineEdit *caja = Datos(indice);
    // The tag is what links a box to its help list; a box without one has nothing to show.
    if (!caja || TagDe(caja).isEmpty())
        return;
    MostrarAyuda(caja, nullptr, QStringLiteral("facturas"), AyudaPrograma(), e.base, EntornoAyudaDe(e));
}

// Asks for a retention and writes the resulting amount in the box. The result is a rejection with
// its message, no change, or a new amount, checked in that order.
void FrmFactura::preguntarRetencion(int indice)
{
    const QString respuesta = ui().entrada(QStringLiteral("Veltrano"), kPreguntaRetencion.toString(),
                                           QStringLiteral("0"));
    // The amount is worked out from the subtotal shown now. Later changes to the lines don't touch
    // it: CalcularTotales takes the box as it stands.
    const RespuestaRetencion r = AplicarRetencion(respuesta, ValorNumerico(SubTotal->text()));
    if (!r.rechazo.isEmpty()) {
        MsgBox(r.rechazo, Botones::Aceptar, Icono::Exclamacion);
        return;
    }
    if (!r.cambia)
        return;
    fijarDatos(indice, r.importe);
    CalcularTotales();
    Datos(indice)->selectAll();
}

// Shows the exchange rate and its label for any currency text other than exactly MXN, an empty one
// included.
void FrmFactura::elegirMoneda()
{
    const bool extranjera = Moneda->currentText() != QLatin1String("MXN");
    Datos(5)->setVisible(extranjera);
    Label7->setVisible(extranjera);
    // The focus moves to the rate only when the user was in the currency list of a new invoice, so
    // calls made while the window opens don't take it away from the first box.
    if (extranjera && alta() && Moneda->hasFocus())
        Datos(5)->setFocus();
}

// Sends the sizes of the current line to the dialog through the shared tallasElegidas() record and
// writes the answer back. It needs a line with a product code; otherwise it does nothing.
void FrmFactura::elegirTallas()
{
    const int f = Fg1->fila();
    if (f < Fg1->filasFijas() || Fg1->texto(f, 1).isEmpty())
        return;
    TallasElegidas &t = tallasElegidas();
    // The record is shared, so it is emptied first; values from another line would otherwise reach
    // the dialog.
    t = TallasElegidas{};
    t.Codigo = Fg1->texto(f, 1);
    t.Ti = qint16(ValorNumerico(Fg1->texto(f, 19)));
    t.Tf = qint16(ValorNumerico(Fg1->texto(f, 20)));
    t.Ent = LimpiarTexto(Fg1->texto(f, 21));
    t.Med = LimpiarTexto(Fg1->texto(f, 22));
    t.Aceptado = false;
    {
        // The inner block destroys the dialog before its answer is used; the answer survives
        // because it lives in the shared record.
        MDIInicioPuntos dialogo(this);
        dialogo.exec();
    }
    // Accepting also replaces the quantity in column 4, so the totals must follow. Cancelling
    // leaves the line as it was.
    if (t.Aceptado) {
        Fg1->fijarTexto(f, 4, QString::number(t.Cantidad));
        Fg1->fijarTexto(f, 19, QString::number(t.Ti));
        Fg1->fijarTexto(f, 20, QString::number(t.Tf));
        Fg1->fijarTexto(f, 21, t.Ent);
        Fg1->fijarTexto(f, 22, t.Med);
        CalcularTotales();
    }
    Fg1->setFocus();
}

bool FrmFactura::teclaEnCaja(int indice, QKeyEvent &tecla)
{
    const bool variasLineas = esCajaVariasLineas(indice);
    const bool ctrl = tecla.modifiers() & Qt::ControlModifier;
    switch (tecla.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Plain Enter in a box of several lines and Ctrl+Enter in a box of one line return true,
        // Ctrl+Enter in a box of several lines returns false, and plain Enter in a box of one line
        // goes on to the base.
        if (variasLineas || ctrl)
            return !(variasLineas && ctrl);
        break;
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (variasLineas)
            return false;
        break;
    case Qt::Key_F2:
        // F2 opens the long description editor from box 6. In other boxes it does nothing, but it
        // still returns true, so the base never receives it.
        if (indice == 6)
            EditarDescripcion(true);
        return true;
    default:
        break;
    }
    return VentanaDocumento::teclaEnCaja(indice, tecla);
}

// ---- the grid

int FrmFactura::longitudEdicion(int columna) const
{
    // Gives the maximum text length by column: 20 for the code, 255 for the description. Columns
    // not listed, such as the calculated amounts 6, 8, 9, 11 and 12, get 0.
    static const QHash<int, int> longitudes{{1, 20}, {2, 255}, {3, 5},  {4, 12}, {5, 12},
                                            {7, 12}, {13, 12}, {10, 6}, {15, 6}};
    return longitudes.value(columna, 0);
}

bool FrmFactura::finDeRenglon(int columna) const
{
    // Column 18, the delivery note, also ends the row, besides the columns the base names.
    return columna == 18 || VentanaDocumento::finDeRenglon(columna);
}

// Finishes a cell edit. A new code fills the line from the product, columns 2 to 15 have their
// text put in order, and later columns stay as typed. The totals are recalculated in every case,
// also after an error.
void FrmFactura::terminarEdicion(int fila, int columna)
{
    // An invalid QColor takes the editing colour off the cell.
    Fg1->fijarColorFondo(fila, columna, QColor());
    ConManejoDeErrores([&] {
        if (columna == 1) {
            AsignarProducto(CodigoDeCeldaPartida(Fg1->texto(fila, 1)), fila, 0);
        } else if (columna >= 2 && columna <= 15) {
            Fg1->fijarTexto(
                fila, columna,
                TextoTrasEditar(columna, Fg1->texto(fila, columna), Fg1->texto(fila, 1).isEmpty(), libre()));
        }
    });
    CalcularTotales();
}

// Fills a line from a product code with the current customer's terms and the company's tax rate.
// The :: calls the free function; without it the member would hide it.
void FrmFactura::AsignarProducto(const QString &codigo, int fila, double cantidad)
{
    Entorno &e = entorno();
    ConManejoDeErrores(
        [&] { ::AsignarProducto(e.base, *Fg1, codigo, fila, cantidad, e.clienteActual, e.empresa.Impuesto); });
}

void FrmFactura::ElegirProducto(const QString &opcion)
{
    // Only the option "P" is handled; any other returns without opening the help.
    if (opcion != QLatin1String("P"))
        return;
    Entorno &e = entorno();
    enLineaActual([&](int f) {
        const std::optional<QString> codigo = productoDeAyuda(f, e.base, EntornoAyudaDe(e));
        // Closing the help without a choice leaves the line untouched.
        if (!codigo)
            return;
        ::AsignarProducto(e.base, *Fg1, *codigo, f, 0, e.clienteActual, e.empresa.Impuesto);
        // After the product is filled in, the cursor moves to the description, the next column to
        // review.
        Fg1->fijarCelda(f, 2);
        CalcularTotales();
    });
}

void FrmFactura::EditarDescripcion(bool encabezado)
{
    if (encabezado)
        pedirDescripcionCaja(6);
    else
        editarDescripcionPartida();
}

void FrmFactura::PegarPartidas(const QString &texto)
{
    // Pasting needs a free invoice and an editable grid. An edit must also be savable; a new
    // invoice need not be, because its lines may be pasted before the customer is chosen.
    if (!libre() || (!alta() && !Guardar->isEnabled()) || !rejillaEditable())
        return;
    Entorno &e = entorno();
    ConManejoDeErrores([&] {
        // The paste only puts the text in the grid. The line count it returns tells TratarPegado
        // how many lines to complete with product, customer and tax data.
        const int lineas = PegarTextoEnPartidas(*Fg1, texto);
        TratarPegado(e.base, *Fg1, lineas, e.clienteActual, e.empresa.Impuesto);
    });
    CalcularTotales();
}

bool FrmFactura::teclaRejilla(int clave, Qt::KeyboardModifiers modificadores)
{
    switch (clave) {
    case Qt::Key_F1:
        // The product help belongs to the code column. F1 is taken in the other columns too, so it
        // doesn't reach the base.
        if (Fg1->columna() == 1)
            ElegirProducto(QStringLiteral("P"));
        return true;
    case Qt::Key_C:
        // The add window copies the selection as it shows.
        if (!(modificadores & Qt::ControlModifier) || !alta())
            break;
        Fg1->copiarSeleccion();
        return true;
    default:
        break;
    }
    return VentanaDocumento::teclaRejilla(clave, modificadores);
}

// ---- the issue request and the save

ValoresSolicitud FrmFactura::valores() const
{
    // Gathers the request mostly as the texts on screen, unlike LeerDatos, which converts and
    // cleans them.
    ValoresSolicitud v;
    v.documento = DocumentoEmision::Factura;
    v.serie = Serie->text();
    v.folio = textoDatos(0);
    // An edit keeps the key it was loaded with. A new invoice builds its key from the folio and
    // series in the window, so both must be final before the request is made.
    v.clave = !alta() ? entorno().registroActual.Factura : ClaveFactura(qint32(ValorNumerico(v.folio)), v.serie);
    v.cliente = textoDatos(1);
    v.nombreCliente = Nombre(0)->text();
    v.agente = textoDatos(2);
    v.plazo = textoDatos(3);
    v.tipoCambio = textoDatos(5);
    v.descripcion = textoDatos(6);
    v.retencionIsr = textoDatos(10);
    v.retencionIva = textoDatos(11);
    v.retencionCed = textoDatos(12);
    v.metodoDePago = textoDatos(30);
    v.nombreMetodo = Nombre(5)->text();
    v.cuenta = textoDatos(31);
    v.condiciones = textoDatos(32);
    v.motivoDescuento = textoDatos(33);
    v.lugarExpedicion = textoDatos(34);
    v.fecha = Fecha->dateTime();
    v.formaDePago = FormaDePago->currentText();
    v.moneda = Moneda->currentText();
    v.status = Status->text();
    v.numeroSerie = qint32(ValorNumerico(Ingreso->text()));
    v.subTotal = SubTotal->text();
    v.descuento = Descuento->text();
    v.total = Total->text();
    // The credit check compares the balance without the invoice's own stored
    // total, which the customer's balance already holds on an edit.
    v.saldo = !alta() ? QString::number(ValorNumerico(Saldo->text()) - TotalAnterior, 'f', 2) : Saldo->text();
    // Sends each row below the fixed ones, with or without a code, and all its columns, so a
    // cell's position in the list equals its grid column.
    for (int f = Fg1->filasFijas(); f < Fg1->filas(); ++f) {
        QStringList celdas;
        for (int c = 0; c < Fg1->columnas(); ++c)
            celdas << Fg1->texto(f, c);
        v.lineas << celdas;
    }
    const ClienteActual &cliente = entorno().clienteActual;
    v.agenteCliente = cliente.Agente;
    v.plazoCliente = cliente.Plazo;
    v.addendaCliente = cliente.Addenda;
    return v;
}

bool FrmFactura::ValidarFactura()
{
    Entorno &e = entorno();
    // The header check is passed as a function, so LeerDatos runs when validarEmision calls it,
    // not before. On a new invoice FechaAnterior is still an invalid date, as only the load sets
    // it.
    return validarEmision(
        e, e.permisosUsuario.Facturas, [&] { return RevisarEncabezadoFactura(e.base, LeerDatos()); }, FechaAnterior,
        Fecha->dateTime());
}

void FrmFactura::GuardarFactura()
{
    Entorno &e = entorno();
    ResultadoGuardadoFactura r;
    // A return inside the lambda leaves only the lambda. When validation fails, r keeps its
    // default value and terminarEmision still runs, so r and seguir must together describe a save
    // that didn't happen.
    const bool seguir = ConManejoDeErrores([&] {
        if (!ValidarFactura())
            return;
        ContextoGuardadoFactura ctx{
            e.base, e.sesion, e.empresa, e.carpetas, ComprobanteSesion(), e.registroActual.Factura, ClienteAnterior};
        // The window passes itself as the source of the request, so the save reads the values
        // through valores and datos.
        r = ::GuardarFactura(ctx, *this, alta());
    });
    terminarEmision(e, seguir, r, e.registroActual.Factura, QStringLiteral("factura"), [&] {
        const QDate fecha = Fecha->dateTime().date();
        // The last sale date of the products sold is updated under its own error handling,
        // separate from that of the save.
        ConManejoDeErrores([&] { ActualizarFechaUltimaVenta(e.base, r.codigos, fecha); });
    });
}

// Replaces the typed folio with the one the series range allows. If the range gives none, a
// message is shown and the box keeps what was typed.
void FrmFactura::AjustarFolioAlRango(qint32 folio)
{
    Entorno &e = entorno();
    ConManejoDeErrores([&] {
        const auto enRango = FolioEnRango(e.base, qint32(ValorNumerico(Ingreso->text())), folio, e.permisosUsuario);
        if (!enRango) {
            MsgBox(kSinFoliosFactura.toString(), Botones::Aceptar, Icono::Critico);
            return;
        }
        fijarDatos(0, QString::number(*enRango));
    });
}
