/*
 * Runs the credit-note window, both for a new note and for a stored one. construir makes the
 * boxes, grid and buttons; then IniciarNotaCliente fills defaults and the next folio, or
 * CargarNotaCliente reads the note and decides whether it may still change. Edits in the grid,
 * lookups, pastes and deletions go through the line helpers and then recalculate the totals boxes.
 * Saving reads the widgets into a DatosNota through LeerDatos, so the totals must be current
 * before it starts. Database work runs inside ConManejoDeErrores, and the session record holds the
 * key of the stored note.
 */
#include "frmnotacliente.h"

#include "partidasnota.h"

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
#include "sales/facturas/campofecha.h"
#include "sales/facturas/partidasfactura.h"
#include "sales/facturas/reglasfacturas.h"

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

const QString kFormatoDosNota = QStringLiteral("#,##0.00");
// The window's starting status, which PuedeGuardarNota also requires of a stored note.
const QString kAltaVentanaNota = QStringLiteral("ALTA");

} // namespace

FrmNotaCliente::FrmNotaCliente(Modo modo, QWidget *padre)
    : VentanaVenta(modo, EntornoDeDocumento(entorno()), padre)
{
    abrirDocumento<FrmNotaCliente>(
        {QStringLiteral("FrmNotasCliente"), QStringLiteral("Notas de Crédito"), 1000, 690, 0},
        &FrmNotaCliente::construir, &FrmNotaCliente::IniciarNotaCliente, &FrmNotaCliente::CargarNotaCliente);
}

void FrmNotaCliente::construir()
{
    Serie = etiquetaNegrita(QStringLiteral("Serie"), QString());
    Esquema = new QLabel(QStringLiteral("?"), this);
    Esquema->setObjectName(QStringLiteral("Esquema"));
    Egreso = new QLabel(QStringLiteral("0"), this);
    Egreso->setObjectName(QStringLiteral("Egreso"));
    Egreso->hide();
    Status = etiquetaNegrita(QStringLiteral("Status"), kAltaVentanaNota);
    for (QLabel *l : {Serie, Status})
        l->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));

    auto *raiz = new QVBoxLayout(this);
    auto *arriba = new QHBoxLayout;
    raiz->addLayout(arriba);

    // The two tabs share one place: changing the tab never moves the grid.
    auto *izquierda = new QVBoxLayout;
    arriba->addLayout(izquierda, 3);
    crearPaginas(this, izquierda, {QStringLiteral("&Factura"), QStringLiteral("&Método")});
    QWidget *p1 = Frame.at(1);
    // The edit window's folio tag names no catalogue: it formats only.
    colocarEnPagina(p1, 0, QStringLiteral("Nota:"),
                    nuevaCaja(0, 10, alta() ? QStringLiteral("1") : QStringLiteral("1,series digitales egreso")),
                    Serie);
    colocarEnPagina(p1, 1, QStringLiteral("Cliente:"), nuevaCaja(1, 10, QStringLiteral("1,clientes")),
                    nuevoNombre(0, 200));
    colocarEnPagina(p1, 2, QStringLiteral("Referencia:"), nuevaCaja(2, 20));
    Fecha = new CampoFecha(p1);
    Fecha->setObjectName(QStringLiteral("Fecha"));
    filtrarFecha(Fecha);
    auto *esquema = new QHBoxLayout;
    esquema->addWidget(new QLabel(QStringLiteral("Esquema:"), p1));
    esquema->addWidget(Esquema);
    esquema->addStretch();
    colocarEnPagina(p1, 3, QStringLiteral("Fecha:"), Fecha);
    static_cast<QGridLayout *>(p1->layout())->addLayout(esquema, 3, 2);
    for (int i : {0, 1}) {
        Datos(i)->setAlignment(Qt::AlignCenter);
        Datos(i)->setMaximumWidth(110);
    }
    Datos(2)->setMaximumWidth(200);
    Datos(0)->setReadOnly(true);
    Datos(1)->setToolTip(QStringLiteral("Catálogo de clientes"));
    // A stored note keeps its customer: the box cannot be typed in, and ayudaDeCaja refuses its
    // lookup too.
    if (!alta())
        Datos(1)->setReadOnly(true);

    QWidget *p2 = Frame.at(2);
    colocarMetodoDePago(p2, 200);
    colocarEnPagina(p2, 3, QStringLiteral("Motivo de Descuento"), nuevaCaja(33, 50));
    colocarEnPagina(p2, 4, QStringLiteral("Forma de Pago"), nuevaFormaDePago(p2));
    colocarEnPagina(p2, 5, QStringLiteral("Lugar de Expedición"), nuevaCaja(34, 100));

    // The column of status, currency, description and remarks.
    auto *derecha = new QGridLayout;
    arriba->addLayout(derecha, 2);
    auto *estado = new QHBoxLayout;
    estado->addWidget(Status);
    // Tienda is created only in the edit window, so code shared by both modes must test the
    // pointer, as LeerDatos does.
    if (!alta())
        Tienda = nuevaTienda(estado);
    estado->addStretch();
    derecha->addLayout(estado, 0, 0, 1, 4);
    construirMoneda(derecha, 70, 50);
    if (!alta())
        Datos(9)->setAlignment(Qt::AlignCenter);

    raiz->addWidget(marcoDeRejilla(TipoPartidas::NotasCliente, !alta(), 4), 1);
    fijarTeclasPartidas(TipoPartidas::NotasCliente, alta() ? 3 : 4, true);

    // The bottom: totals and buttons.
    auto *abajo = new QHBoxLayout;
    raiz->addLayout(abajo);
    nuevoAviso(QStringLiteral("rgb(128, 0, 0)"))->setWordWrap(true);
    // elegirMoneda hides and shows these two with the currency; keeping their place stops the
    // layout from jumping.
    for (QWidget *w : std::initializer_list<QWidget *>{Datos(5), Label7})
        conservarLugarOculto(w);
    abajo->addWidget(Msg1, 1);
    abajo->addWidget(marcoDeTotales());
    auto *botones = new QVBoxLayout;
    Guardar = new QPushButton(QStringLiteral("&Guardar"), this);
    Guardar->setObjectName(QStringLiteral("Guardar"));
    Imprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    Imprimir->setObjectName(QStringLiteral("Imprimir"));
    Salir = new QPushButton(QStringLiteral("Salir"), this);
    Salir->setObjectName(QStringLiteral("Salir"));
    botones->addWidget(Guardar);
    botones->addWidget(Imprimir);
    botones->addWidget(Salir);
    abajo->addLayout(botones);
    Imprimir->setVisible(!alta());
    filtrarBotones({Guardar, Salir, Imprimir});
    connect(Guardar, &QPushButton::clicked, this, &FrmNotaCliente::GuardarNotaCliente);
    connect(Salir, &QPushButton::clicked, this, &QDialog::reject);
    // The note's print-out is a report of its own: it opens by its name.
    connect(Imprimir, &QPushButton::clicked, this,
            [] { LlamarManejador(manejadores().reportes, QStringLiteral("verNota"), entorno().registroActual.Nota); });
    // The activated signal comes only from a choice by the user, not from setCurrentIndex or
    // setCurrentText. Code that sets the currency must therefore call elegirMoneda itself, as the
    // opening methods do.
    connect(Moneda, &QComboBox::activated, this, [this] { elegirMoneda(); });
    elegirMoneda();
    mostrarPagina(1);
    fijarOrdenTabulacion();
}

int FrmNotaCliente::longitudEdicion(int columna) const
{
    // The description (4) holds what its column stores, as the description
    // dialog of its "..." button does.
    static const QHash<int, int> longitudes{{1, 20}, {3, 20}, {4, 255}, {5, 5}, {6, 12}, {7, 12}, {9, 12}, {12, 6}};
    // A column outside the table, such as the invoice's origin in 2, gets 0.
    return longitudes.value(columna, 0);
}

void FrmNotaCliente::fijarOrdenTabulacion()
{
    QList<QWidget *> orden{Datos(0), Datos(1), Datos(2), Fecha};
    for (int i : {30, 31, 32, 33})
        orden << Datos(i);
    orden << FormaDePago << Datos(34) << Fg1 << Moneda << Datos(5) << Notas(6) << Notas(7) << Guardar << Salir
          << TabStrip1;
    VentanaDocumento::fijarOrdenTabulacion(orden);
}

// ---- opening

void FrmNotaCliente::IniciarNotaCliente()
{
    // The steps depend on each other: LeerSerieNota looks up the number held in Egreso, and the
    // next folio is asked for the series it leaves in Serie. Moving either call up would number
    // the note from an empty or older series.
    Entorno &e = entorno();
    Fecha->setDateTime(QDateTime::currentDateTime());
    Egreso->setText(QString::number(e.seriesPredeterminadas.FoliosNotas));
    LeerSerieNota();
    ConManejoDeErrores([&] { fijarDatos(0, QString::number(SiguienteFolioNota(e.base, Serie->text()))); });
    Fg1->fijarFilas(Fg1->filasFijas() + kLineasNota);
    ConfigurarPartidas(*Fg1, TipoPartidas::NotasCliente, true);
    FormaDePago->setCurrentIndex(0);
    Moneda->setCurrentIndex(0);
    elegirMoneda();
    fijarDatos(1, QStringLiteral("0"));
    fijarDatos(30, QStringLiteral("0"));
    fijarDatos(32, QStringLiteral("CONTADO"));
    fijarDatos(34, e.empresa.Municipio + QStringLiteral(", ") + e.empresa.Estado);
    Fg1->fijarCelda(Fg1->filasFijas(), 1);
    // Runs last, once folio and customer have their starting values. The customer is 0 at this
    // point, so saving stays disabled until one is entered.
    actualizarGuardar();
}

void FrmNotaCliente::LeerSerieNota()
{
    Entorno &e = entorno();
    // Both labels are emptied first, so a series that is missing or not in ALTA leaves them blank
    // instead of showing the previous one.
    Serie->clear();
    Esquema->clear();
    ConManejoDeErrores([&] {
        Consulta c(e.base, e.base.traducir(QStringLiteral(
                               "select serie, esquema from [folios notas] where numero = ? and status = 'ALTA'")));
        c << qint32(ValorNumerico(Egreso->text()));
        c.ejecutar();
        if (c.siguiente()) {
            Serie->setText(LimpiarTexto(c.valor(0)));
            Esquema->setText(LimpiarTexto(c.valor(1)));
        }
    });
}

void FrmNotaCliente::ElegirSerieNota()
{
    Entorno &e = entorno();
    ConManejoDeErrores([&] {
        ArgumentosAyuda argumentos;
        argumentos.Numero = qint32(ValorNumerico(Egreso->text()));
        const Ayuda *ayuda = elegirEnAyuda(e, TipoAyuda::FoliosNotas, argumentos);
        if (!ayuda)
            return;
        // The folio is worked out before any label changes. If it fails, the error leaves the
        // lambda here and the window keeps its earlier series, scheme and folio together.
        const qint32 folio = SiguienteFolioNota(e.base, LimpiarTexto(ayuda->Resultado[1]));
        Egreso->setText(TextoDeValor(ayuda->Resultado[0]));
        Serie->setText(LimpiarTexto(ayuda->Resultado[1]));
        Esquema->setText(LimpiarTexto(ayuda->Resultado[2]));
        fijarDatos(0, QString::number(folio));
        // The range check of leaving the box runs here too: the window may
        // not be active again yet when the focus moves on.
        AjustarFolioNota(folio);
        focusNextChild();
    });
}

void FrmNotaCliente::AjustarFolioNota(qint32 folio)
{
    Entorno &e = entorno();
    ConManejoDeErrores([&] {
        Consulta c(e.base, e.base.traducir(
                               QStringLiteral("select folioinicial, foliofinal from [folios notas] where numero = ?")));
        c << qint32(ValorNumerico(Egreso->text()));
        c.ejecutar();
        // Without a row for the series there is no range to test: the message is shown and the
        // folio box keeps its value.
        if (!c.siguiente()) {
            MsgBox(kSinFoliosNota.toString(), Botones::Aceptar, Icono::Critico);
            return;
        }
        const qint32 inicial = qint32(ValorNumerico(c.valor(0)));
        const qint32 final_ = qint32(ValorNumerico(c.valor(1)));
        // Both ends belong to the range, and a folio outside it becomes the first one, not the
        // nearest. With a range of 100 to 200, 150 and 200 stay, while 99 and 201 both become 100.
        fijarDatos(0, QString::number(folio >= inicial && folio <= final_ ? folio : inicial));
    });
}

void FrmNotaCliente::CargarNotaCliente()
{
    Entorno &e = entorno();
    const QString clave = e.registroActual.Nota;
    Fecha->setDateTime(QDateTime::currentDateTime());
    // Folio and customer start at 0, which PuedeGuardarNota refuses, so a note whose header cannot
    // be read does not become savable.
    for (int i : {0, 1, 30})
        fijarDatos(i, QStringLiteral("0"));
    // a. The header.
    leerCabeceraGuardada(e.base, e.base.traducir(QStringLiteral("select * from [notas cliente] where nota = ?")), clave,
                         Serie, "cliente", [&](const FilaGuardada &c) {
                             fijarDatos(2, c.texto("referencia"));
                             fijarDatos(5, c.numero("tipocambio"));
                             // The description and the remarks are stored as typed (apostrophes
                             // included), so they come back as stored: an edit saved without a
                             // change writes them again unchanged.
                             cargarDescripcion(e.base, QStringLiteral("notas cliente resumen"), QStringLiteral("nota"),
                                               clave, c.valor("descripcion"));
                             fijarDatos(7, TextoDeValor(c.valor("obs")));
                             fijarDatos(8, c.texto("motivo de baja"));
                             fijarDatos(9, c.texto("uuid"));
                             mostrarPago(c);
                             Moneda->setCurrentText(c.texto("moneda"));
                             FormaDePago->setCurrentText(c.texto("formadepago"));
                             Esquema->setText(c.texto("esquema"));
                             Egreso->setText(c.numero("egreso"));
                             Fecha->setDateTime(c.valor("hora").toDateTime());
                             Tienda->setText(c.numero("tienda"));
                             Status->setText(c.texto("status"));
                             // The customer as stored is kept for the save, which receives it in
                             // its context beside the one now in the box.
                             ClienteAnterior = qint32(ValorNumerico(c.valor("cliente")));
                             // Taken back from the box and not from the column, so this date and
                             // the one ValidarNotaCliente passes later have gone through the same
                             // widget.
                             FechaAnterior = Fecha->dateTime();
                             if (Status->text() == QLatin1String("BAJA"))
                                 Notas(8)->show();
                             if (Esquema->text().toUpper() == QLatin1String("CFDI"))
                                 Frame0->show();
                         });
    elegirMoneda();
    // b., c. The lines, with their invoice's origin and a cost of their code.
    ConManejoDeErrores([&] {
        // Pairs grid columns with fields of the query. Columns 2 and 16 are absent because the
        // function below fills them: one needs a substitute text and the other may not exist in
        // the grid.
        static const QList<ColumnaPartida> kColumnas{
            {1, "factura", true}, {3, "codigo", true},     {4, "descripcion", true},
            {5, "unidad", true},  {6, "cantidad", false},  {7, "precio", false},
            {9, "dcto", false},   {12, "impuesto", false}, {15, "partida", false},
        };
        // The left join keeps a line even when its invoice is not in the table. The cost is the
        // lowest found among the invoice lines with the same code, not that of the credited line:
        // costs of 8 and 10 for one code give 8.
        const int lineas = cargarPartidas(
            e.base,
            e.base.traducir(QStringLiteral(
                "select d.factura, f.depto, d.codigo, d.descripcion, d.unidad, d.cantidad, d.precio, d.dcto, "
                "d.impuesto, d.partida, (select min(x.costo) from [facturas detalles] x "
                "where x.codigo = d.codigo) as costo from [notas cliente detalles] d "
                "left join facturas f on f.factura = d.factura where d.nota = ? order by d.item")),
            clave, kColumnas, true, [&](int f, const FilaGuardada &c) {
                const QString depto = c.texto("depto");
                // This text is more than a label: MostrarAyudaPartidaNota and terminarEdicion
                // compare column 2 with it to decide whether a code belongs to an invoice line or
                // is free.
                Fg1->fijarTexto(f, 2, depto.isEmpty() ? kNoExiste.toString() : depto);
                if (Fg1->columnas() > 16)
                    Fg1->fijarTexto(f, 16, c.numero("costo"));
            });
        // A note without lines still gets blank rows, so there is a first row for the fijarCelda
        // call further down.
        if (lineas == 0)
            Fg1->fijarFilas(Fg1->filasFijas() + kLineasNota);
    });
    // d. The formats and names.
    const EnlaceCajas enlace = EnlaceCajasCliente(entorno());
    for (int i : {0, 1, 2, 5, 30})
        DesenfocarTexto(Datos(i), this, enlace);
    // e. to h.
    CalcularTotalesNota();
    // Two separate decisions: the session's permission makes the button visible, and the note's
    // own state enables it. The grid then takes its editing mode from the enabled state, so the
    // button has to be settled before ConfigurarPartidas.
    Guardar->setVisible(e.sesion.PermitirGuardar);
    Guardar->setEnabled(PuedeGuardarNota());
    ConfigurarPartidas(*Fg1, TipoPartidas::NotasCliente, Guardar->isEnabled());
    Fg1->fijarCelda(Fg1->filasFijas(), 1);
    Fg1->setFocus();
}

bool FrmNotaCliente::PuedeGuardarNota() const
{
    // A note can be saved again only while its status is ALTA, it has no fiscal folio in box 9,
    // and both folio and customer are above 0. A cancelled or stamped note therefore opens for
    // reading.
    return Status->text() == kAltaVentanaNota && textoDatos(9).trimmed().isEmpty() && ValorNumerico(textoDatos(0)) > 0
           && ValorNumerico(textoDatos(1)) > 0;
}

void FrmNotaCliente::actualizarGuardar()
{
    // The edit window decides once, when the note is loaded.
    if (alta())
        Guardar->setEnabled(ValorNumerico(textoDatos(0)) != 0 && ValorNumerico(textoDatos(1)) != 0);
}

// ---- values

void FrmNotaCliente::datosFijados(int)
{
    // Values can be set while construir is still making the boxes, before the button exists.
    if (Guardar)
        actualizarGuardar();
}

DatosNota FrmNotaCliente::LeerDatos() const
{
    // Codes and short texts pass through LimpiarTexto, but description and remarks are only
    // trimmed at the ends, and boxes 8 and 9 are taken exactly as they stand. Amounts come from
    // the totals boxes, so they are as current as the last CalcularTotalesNota.
    DatosNota d;
    auto entero = [this](int i) { return qint32(ValorNumerico(textoDatos(i))); };
    auto texto = [this](int i) { return LimpiarTexto(textoDatos(i)); };
    d.Egreso = qint32(ValorNumerico(Egreso->text()));
    d.Serie = Serie->text();
    d.Esquema = Esquema->text();
    d.Folio = entero(0);
    d.Cliente = entero(1);
    d.NombreCliente = Nombre(0)->text();
    d.Referencia = texto(2);
    d.Fecha = Fecha->dateTime();
    leerPago(d);
    // The description keeps its line breaks: the summary row and the issue
    // take it whole.
    d.Descripcion = textoDatos(6).trimmed();
    d.Obs = textoDatos(7).trimmed();
    d.Status = Status->text();
    if (Tienda)
        d.Tienda = qint32(ValorNumerico(Tienda->text()));
    d.MotivoBaja = textoDatos(8);
    d.Uuid = textoDatos(9);
    leerTotales(d);
    d.Partidas = LeerPartidasNota(*Fg1);
    return d;
}

ValoresSolicitud FrmNotaCliente::valores() const
{
    const DatosNota d = LeerDatos();
    // A stored note keeps the key it was opened with. A new one has none yet, so its key is
    // composed from the folio and series in the boxes.
    return ValoresSolicitudNota(d, !alta() ? entorno().registroActual.Nota : ClaveNota(d.Folio, d.Serie));
}

// ---- totals and lines

void FrmNotaCliente::CalcularTotalesNota()
{
    // The leading :: reaches the free function that adds up the grid; the member of the same name
    // would hide it.
    const SumasNota s = ::CalcularTotalesNota(*Fg1);
    const std::pair<QLineEdit *, double> cajas[] = {
        {Importe, s.importe}, {Descuento, s.descuento}, {SubTotal, s.subtotal}, {Iva, s.iva}, {Total, s.total}};
    for (const auto &[caja, valor] : cajas)
        caja->setText(FormatoNumero(valor, kFormatoDosNota));
}

void FrmNotaCliente::MostrarAyudaPartidaNota(const QString &tipo)
{
    if (tipo != QLatin1String("F") && tipo != QLatin1String("P"))
        return;
    Entorno &e = entorno();
    enLineaActual([&](int f) {
        Ayuda &ayuda = AyudaPrograma();
        const EntornoAyuda contexto = EntornoAyudaDe(e);
        ArgumentosAyuda argumentos;
        // Column 2 decides which product lookup opens. A row marked as having no invoice searches
        // the product catalogue by the code in column 3; other rows list the products of the
        // invoice in column 1, with the line number in column 15 passed along.
        const bool noExiste = Fg1->texto(f, 2) == kNoExiste;
        if (tipo == QLatin1String("F")) {
            argumentos.Cliente = qint32(ValorNumerico(textoDatos(1)));
            argumentos.Texto = Fg1->texto(f, 1);
            PrepararAyuda(ayuda, TipoAyuda::FacturasCliente, argumentos, contexto);
        } else if (noExiste) {
            argumentos.Texto = Fg1->texto(f, 3);
            PrepararAyuda(ayuda, TipoAyuda::Productos, argumentos, contexto);
        } else {
            argumentos.Clave = Fg1->texto(f, 1);
            argumentos.Numero = qint32(ValorNumerico(Fg1->texto(f, 15)));
            PrepararAyuda(ayuda, TipoAyuda::FacturasClienteProductos, argumentos, contexto);
        }
        // A read-only note opens the lookups; a pick changes nothing.
        if (!MDIInicioTablas::Mostrar(ayuda, e.base, contexto, this) || !rejillaEditable())
            return;
        if (tipo == QLatin1String("F")) {
            // Picking an invoice sets the row up as a PartidaDescuentoProntoPago line first; a
            // product picked afterwards replaces it with a copied line.
            PartidaDescuentoProntoPago(e.base, *Fg1, f, LimpiarTexto(ayuda.Resultado[0]),
                                       qint32(ValorNumerico(textoDatos(1))), e.empresa.Impuesto);
            Fg1->fijarCelda(f, 2);
        } else {
            // Result 6 is read only after the lookup of invoice lines, where it tells apart lines
            // that share a code. A catalogue pick passes 0, as a typed code does in
            // terminarEdicion.
            const int item = noExiste ? 0 : int(ValorNumerico(ayuda.Resultado[6]));
            CopiarPartidaFactura(e.base, *Fg1, f, LimpiarTexto(Fg1->texto(f, 1)), LimpiarTexto(ayuda.Resultado[0]),
                                 item);
            Fg1->fijarCelda(f, 4);
        }
    });
    CalcularTotalesNota();
}

void FrmNotaCliente::terminarEdicion(int fila, int columna)
{
    Entorno &e = entorno();
    Fg1->fijarColorFondo(fila, columna, QColor());
    ConManejoDeErrores([&] {
        if (columna == 1) {
            const QString factura = LimpiarTexto(Fg1->texto(fila, 1)).toUpper();
            // The order of these tests matters. An emptied cell clears the row, and an unknown
            // invoice is settled before the question, so the user is never asked to bring in the
            // products of one that does not exist. The question appears only on the first data
            // row; on a later row, or after a No, the invoice becomes a PartidaDescuentoProntoPago
            // line.
            if (factura.isEmpty()) {
                LimpiarFila(*Fg1, fila);
            } else if (FacturaNoExiste(e.base, factura)) {
                PartidaFacturaNoExiste(*Fg1, fila, factura, e.empresa.Impuesto);
            } else if (fila == Fg1->filasFijas()
                       && MsgBox(QStringLiteral("Dar entrada al almacén todos los productos de la factura: ") + factura,
                                 Botones::SiNo, Icono::Pregunta)
                              == Respuesta::Si) {
                // When nothing could be copied, the typed key is removed after the message, so the
                // row does not keep an invoice without its lines.
                if (!CopiarPartidasFactura(e.base, *Fg1, factura, qint32(ValorNumerico(textoDatos(1))))) {
                    MsgBox(kFacturaNoExiste.toString() + QStringLiteral("\r\r") + factura, Botones::Aceptar,
                           Icono::Exclamacion);
                    Fg1->fijarTexto(Fg1->filasFijas(), 1, QString());
                }
            } else {
                PartidaDescuentoProntoPago(e.base, *Fg1, fila, factura, qint32(ValorNumerico(textoDatos(1))),
                                           e.empresa.Impuesto);
            }
            // Leaves only the lambda; the totals below are still recalculated.
            return;
        }
        const QString factura = LimpiarTexto(Fg1->texto(fila, 1)).toUpper();
        const QString texto = Fg1->texto(fila, columna);
        // The first matching branch wins. A code on a row whose invoice does not exist is kept as
        // typed, in capitals, because there is no invoice line to copy from; with a real invoice
        // the code brings its line. Column 4 matches no branch and so keeps its text even on a row
        // without an invoice. From column 6 on, the text is rewritten from its numeric value.
        if (columna == 3 && Fg1->texto(fila, 2) == kNoExiste)
            Fg1->fijarTexto(fila, columna, LimpiarTexto(texto).toUpper());
        else if (columna != 4 && factura.isEmpty())
            Fg1->fijarTexto(fila, columna, QString()); // a row without an invoice holds nothing
        else if (columna == 3)
            CopiarPartidaFactura(e.base, *Fg1, fila, factura, LimpiarTexto(texto), 0);
        else if (columna == 5)
            Fg1->fijarTexto(fila, columna, LimpiarTexto(texto).toUpper());
        else if (columna >= 6)
            Fg1->fijarTexto(fila, columna, TextoDeValor(ValorNumerico(texto)));
    });
    CalcularTotalesNota();
}

void FrmNotaCliente::PegarPartidasNota(const QString &texto)
{
    if (!rejillaEditable())
        return;
    Entorno &e = entorno();
    ConManejoDeErrores([&] {
        // The starting row is noted before the paste, so TratarPegadoNota begins at the first
        // pasted row wherever the paste leaves the cursor.
        const int desde = Fg1->fila();
        PegarTextoEnPartidas(*Fg1, texto);
        TratarPegadoNota(e.base, *Fg1, desde);
    });
    CalcularTotalesNota();
}

void FrmNotaCliente::EditarDescripcionNota(bool encabezado)
{
    if (encabezado)
        pedirDescripcionCaja(6);
    else
        editarDescripcionPartida();
}

void FrmNotaCliente::editarDescripcionPartida()
{
    // Hides the base method of the same name, so that the line editor opens only while the grid
    // can be edited.
    if (rejillaEditable())
        VentanaDocumento::editarDescripcionPartida();
}

bool FrmNotaCliente::teclaRejilla(int clave, Qt::KeyboardModifiers modificadores)
{
    const int c = Fg1->columna();
    switch (clave) {
    case Qt::Key_F1:
        if (c == 1)
            MostrarAyudaPartidaNota(QStringLiteral("F"));
        else if (c == 3)
            MostrarAyudaPartidaNota(QStringLiteral("P"));
        // F1 is consumed in every column, even where it opens nothing, so the base does not act on
        // it; F2 below works the same way.
        return true;
    case Qt::Key_F2:
        if (c == 4)
            EditarDescripcionNota(false);
        return true;
    default:
        return VentanaDocumento::teclaRejilla(clave, modificadores);
    }
}

void FrmNotaCliente::atenderMenuMovimientos(const std::array<bool, 9> &elegidos)
{
    // Copying is allowed on a read-only note, while inserting and deleting test the grid first.
    // The lookup at the end needs no test here because MostrarAyudaPartidaNota drops the pick
    // itself.
    if (elegidos[0])
        ConManejoDeErrores([&] { CopiarAlPortapapeles(*Fg1, false); });
    if (elegidos[1])
        pegarPortapapeles(); // the same check as Ctrl+V
    if (elegidos[3] && rejillaEditable())
        ConManejoDeErrores([&] { InsertarPartida(*Fg1, TipoPartidas::NotasCliente); });
    if (elegidos[4] && rejillaEditable()) {
        ConManejoDeErrores([&] { EliminarPartida(*Fg1, TipoPartidas::NotasCliente); });
        // Deleting a row can change the sums, so the totals follow at once, even if the deletion
        // ended in an error.
        CalcularTotalesNota();
    }
    if (elegidos[6])
        MostrarAyudaPartidaNota(QStringLiteral("P"));
}

// ---- header inputs

void FrmNotaCliente::salirDeCaja(int indice)
{
    Entorno &e = entorno();
    if (!desenfocarDatos(e, indice))
        return;
    // The range check applies to a new note only; a stored folio is left alone.
    if (indice == 0 && alta())
        AjustarFolioNota(qint32(ValorNumerico(textoDatos(0))));
    // Leaving the customer box replaces the payment method and account with those of the current
    // customer, overwriting what was typed there. Box 30 is then treated as if the user had just
    // left it.
    if (indice == 1) {
        fijarDatos(30, QString::number(e.clienteActual.Metodo));
        fijarDatos(31, e.clienteActual.NumCtaPago);
        DesenfocarTexto(Datos(30), this, EnlaceCajasCliente(entorno()));
        CalcularTotalesNota();
    }
    if (indice == 31)
        fijarDatos(31, CuentaPagoAlSalir(textoDatos(31)));
    // Comes last because the steps above may have changed the folio or the customer on which the
    // button depends.
    actualizarGuardar();
}

void FrmNotaCliente::ayudaDeCaja(int indice)
{
    Entorno &e = entorno();
    // The folio box has its own lookup, which picks a series instead of a value for the box, and
    // it exists only for a new note. Either way the general lookup below is not reached.
    if (indice == 0) {
        if (alta())
            ElegirSerieNota();
        return;
    }
    if (!alta() && indice == 1)
        return;
    QLineEdit *caja = Datos(indice);
    // A box without a tag names no catalogue, so there is nothing to look up.
    if (!caja || TagDe(caja).isEmpty())
        return;
    MostrarAyuda(caja, nullptr, QStringLiteral("notas cliente"), AyudaPrograma(), e.base, EntornoAyudaDe(e));
}

void FrmNotaCliente::elegirMoneda()
{
    // Any currency but MXN shows the exchange rate. The focus moves to it only when the user is on
    // the currency list, so loading a foreign-currency note does not pull the focus away.
    const bool extranjera = Moneda->currentText() != QLatin1String("MXN");
    Datos(5)->setVisible(extranjera);
    Label7->setVisible(extranjera);
    if (extranjera && Moneda->hasFocus())
        Datos(5)->setFocus();
}

bool FrmNotaCliente::teclaEnCaja(int indice, QKeyEvent &tecla)
{
    // Enter never breaks a line of the description or the remarks.
    if (tecla.key() != Qt::Key_F2)
        return VentanaDocumento::teclaEnCaja(indice, tecla);
    // F2 is consumed in any box but opens the editor only for the description, box 6.
    if (indice == 6)
        EditarDescripcionNota(true);
    return true;
}

// ---- the save

bool FrmNotaCliente::ValidarNotaCliente()
{
    Entorno &e = entorno();
    // The header check is passed as a function, so the boxes are read when validarEmision runs it.
    // Both dates go along: the one the note was loaded with and the one now in the box.
    return validarEmision(
        e, e.permisosUsuario.NotasCliente, [this] { return RevisarEncabezadoNota(LeerDatos()); }, FechaAnterior,
        Fecha->dateTime());
}

void FrmNotaCliente::GuardarNotaCliente()
{
    Entorno &e = entorno();
    ResultadoGuardadoNota r;
    // Must precede validation and saving, because LeerDatos takes the amounts from the totals
    // boxes and not from the grid.
    CalcularTotalesNota();
    const bool seguir = ConManejoDeErrores([&] {
        // A refused validation ends the lambda without an error, so r keeps its default values and
        // terminarEmision receives it like that.
        if (!ValidarNotaCliente())
            return;
        ContextoGuardadoNota ctx{
            e.base, e.sesion, e.empresa, e.carpetas, ComprobanteSesion(), e.registroActual.Nota, ClienteAnterior};
        r = ::GuardarNotaCliente(ctx, *this, alta());
    });
    // A folio taken meanwhile: the series' next one into the box.
    if (seguir && r.rechazo && r.folioSiguiente)
        fijarDatos(0, QString::number(*r.folioSiguiente));
    terminarEmision(e, seguir, r, e.registroActual.Nota, QStringLiteral("nota"));
}

void VerNotaClienteSoloLectura(const QString &clave)
{
    // The key goes into the session record first, because the window reads it while loading. The
    // permission is switched off before opening, since CargarNotaCliente uses it to hide Guardar,
    // and afterwards it returns to its earlier value instead of plain true, so a caller that
    // already had it off keeps it off.
    Entorno &e = entorno();
    e.registroActual.Nota = clave;
    const bool antes = e.sesion.PermitirGuardar;
    e.sesion.PermitirGuardar = false;
    AbrirVentanaModal(QStringLiteral("FrmNotasClienteC"), nullptr);
    e.sesion.PermitirGuardar = antes;
}
