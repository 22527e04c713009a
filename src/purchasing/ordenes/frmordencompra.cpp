/*
 * Builds the purchase-order window, fills it for a new order or from a stored one, and passes its
 * contents to the checks and the save. LeerDatos is the one way out: it turns boxes and grid into
 * a DatosOrden, which ValidarOrden gives to the header checks and GuardarOrden to the save routine
 * of the mode. Refusals from both come back through aplicarRechazo. The mode, asked through
 * alta(), decides which save runs, whether the cancellation box exists, and whether lookups and
 * pasting depend on Guardar being enabled.
 */
#include "frmordencompra.h"

#include "partidasorden.h"

#include "purchasing/compras/frmcompra.h"

#include "catalogs/herramientas/mdiinicioagregar.h"
#include "common/documentos/numeracion.h"
#include "common/documentos/partidas.h"
#include "common/documentos/pegadopartidas.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ayudas/mostrarayuda.h"
#include "lists/cajastexto/cajastexto.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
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

namespace {

const QColor kRojoPendiente(255, 0, 0);
// The documents of the series lookup of the folio box, and the table its
// next folio comes from.
const QString kDocumentoOrdenes = QStringLiteral("ordenes de compra");

} // namespace

FrmOrdenCompra::FrmOrdenCompra(Modo modo, QWidget *padre)
    : VentanaDocumento(modo, EntornoDeDocumento(entorno()), padre)
{
    // abrirDocumento receives the three steps of opening as member pointers: building the
    // controls, preparing a new order and loading a stored one. The last two write to widgets that
    // construir creates, so they depend on it having run.
    fijarAnchoCifras(95);
    productosConF1();
    abrirDocumento<FrmOrdenCompra>({QStringLiteral("FrmOrdenesCompra"), QStringLiteral("Ordenes de Compra"), 1000, 650},
                                   &FrmOrdenCompra::construir, &FrmOrdenCompra::PrepararAlta,
                                   &FrmOrdenCompra::CargarOrden);
}

// The box numbers set here are used by number in the rest of the class: 0 folio, 1 supplier, 2
// reference, 3 term in days, 4 observations and 5 cancellation reason. Renumbering a box means
// changing LeerDatos, CargarOrden, salirDeCaja and aplicarRechazo with it.
void FrmOrdenCompra::construir()
{
    auto *raiz = new QVBoxLayout(this);
    Serie = etiquetaNegrita(QStringLiteral("Serie"), QStringLiteral("A"));
    Status = etiquetaNegrita(QStringLiteral("Status"), kPorSurtir.toString());
    Nombre2 = nuevoNombre(2, 0);

    nuevasCajasFolioYCuenta(QStringLiteral("1,proveedores"), QStringLiteral("Catálogo de proveedores <F1>"));
    nuevaCaja(2, 20);
    nuevaCaja(3, 3, QStringLiteral("1"));
    nuevaCaja(4, 255);
    Datos(3)->setAlignment(Qt::AlignCenter);
    Datos(3)->setMaximumWidth(60);
    Tipo = nuevoTipoCompra(this);
    filtrarLista(Tipo);
    Fecha = nuevaFecha(QStringLiteral("Fecha"));

    QGridLayout *g = colocarCabecera(raiz,
                                     {{alta() ? QStringLiteral("Orden:") : QStringLiteral("Pedido:"), Datos(0), 0, 0},
                                      {Serie, 0, 2},
                                      {Status, 0, 3, 2},
                                      {QStringLiteral("Proveedor:"), Datos(1), 1, 0},
                                      {Nombre2, 1, 2, 3},
                                      {QStringLiteral("Fecha:"), Fecha, 1, 5},
                                      {QStringLiteral("Referencia:"), Datos(2), 2, 0, 2},
                                      {QStringLiteral("Plazo:"), cajaConUnidad(Datos(3), QStringLiteral("Dias")), 2, 3},
                                      {QStringLiteral("Tipo:"), Tipo, 2, 5},
                                      {QStringLiteral("OBSERVACIONES"), Datos(4), 3, 0, 6}},
                                     {2, 4});
    // Box 5 is created in the edit window alone, so code that also runs in the add window must not
    // touch Datos(5). LeerDatos leaves it out for both modes.
    if (!alta())
        nuevaCajaMotivoBaja(5, g, 4, 7);

    colocarPartidas(raiz, TipoPartidas::OrdenesCompra, 4, true);
    filaDeTotales(raiz);
    connect(Guardar, &QPushButton::clicked, this, &FrmOrdenCompra::GuardarOrden);
    // The folio box is not part of the tab order, which starts at the supplier.
    fijarOrdenTabulacion({Datos(1), Datos(2), Datos(3), Fecha, Tipo, Datos(4), Fg1, Guardar, Salir});
}

// Gives the text length for a grid column, and 0 for a column missing from the map. Column 2, the
// description, gives 255; column 4, the quantity still to receive, is not listed and gives 0.
int FrmOrdenCompra::longitudEdicion(int columna) const
{
    static const QMap<int, int> longitudes{{1, 20}, {2, 255}, {3, 5}, {5, 12}, {6, 12}, {8, 12}, {11, 6}};
    return longitudes.value(columna, 0);
}

// ---- opening

void FrmOrdenCompra::PrepararAlta()
{
    Entorno &e = entorno();
    Fecha->setDate(Ahora().date());
    // The series must be in its label before the next line, which asks for the next folio of the
    // series shown there.
    Serie->setText(e.seriesPredeterminadas.OrdenesCompra);
    siguienteFolio(e.base, kDocumentoOrdenes, Serie->text());
    Tipo->setCurrentText(QStringLiteral("DIRECTA"));
    // A supplier of 0 keeps PuedeGuardarOrden false until a real one is entered. The term of 5
    // days below is likewise a starting value, replaced by the supplier's own term in salirDeCaja.
    Datos(1)->setText(QStringLiteral("0"));
    Datos(3)->setText(QStringLiteral("5"));
    terminarNuevo(50, TipoPartidas::OrdenesCompra);
}

void FrmOrdenCompra::CargarOrden()
{
    Entorno &e = entorno();
    const QString clave = e.registroActual.Orden;
    // Starting values until the stored row replaces them. The status is cleared too, and an empty
    // status is not an editable one, so the order cannot be saved before its real status is shown.
    for (int i : {0, 1, 3})
        Datos(i)->setText(QStringLiteral("0"));
    Fecha->setDate(QDate::currentDate());
    Status->clear();
    // 1. The header.
    leerCabeceraGuardada(e.base, QStringLiteral("select * from [ordenes de compra] where orden = ?"), clave, Serie,
                         "proveedor", [&](const FilaGuardada &c) {
                             Datos(2)->setText(c.texto("referencia"));
                             Datos(3)->setText(c.numero("plazo"));
                             Datos(4)->setText(c.texto("obs"));
                             Datos(5)->setText(c.texto("motivo de baja"));
                             Tipo->setCurrentText(c.texto("tipo"));
                             Status->setText(c.texto("status"));
                             Fecha->setDate(c.valor("fecha").toDate());
                             // Kept apart from the Fecha box because the user can change that one
                             // afterwards; the month lock tests both dates.
                             m_fechaCargada = Fecha->date();
                             Datos(5)->setVisible(Status->text() == kBajaOrden);
                         });
    // 2. The lines, one row each; those still to be received in red.
    static const QList<ColumnaPartida> columnas = {{1, "codigo", true},  {2, "descripcion", true}, {3, "unidad", true},
                                                   {4, "surtir", false}, {5, "cantidad", false},   {6, "precio", false},
                                                   {8, "dcto", false},   {11, "impuesto", false}};
    ConManejoDeErrores([&] {
        cargarPartidas(e.base,
                       QStringLiteral("select * from [ordenes de compra detalles] where orden = ? order by item"),
                       clave, columnas, true, [this](int f, const FilaGuardada &c) {
                           // A line with 4 units still to receive turns red from column 1 to 13;
                           // one with 0 keeps its normal colour.
                           if (ValorNumerico(c.valor("surtir")) > 0)
                               Fg1->fijarColorTexto(f, 1, f, 13, kRojoPendiente);
                       });
    });
    // 3. The formats and the supplier's name; the stored term stays.
    const QString plazo = Datos(3)->text();
    const EnlaceCajas enlace = EnlaceCajasProveedor(entorno());
    for (int i : {0, 1, 3})
        DesenfocarTexto(Datos(i), this, enlace);
    Datos(3)->setText(plazo);
    // 4. to 6.
    terminarCarga(TipoPartidas::OrdenesCompra, e.sesion.PermitirGuardar);
}

// ---- values

DatosOrden FrmOrdenCompra::LeerDatos() const
{
    // Status and series are taken as shown, since the status is compared with the fixed status
    // texts and the series forms part of the key. The typed texts go through LimpiarTexto first,
    // so the length checks measure the same text that is saved.
    DatosOrden d;
    auto texto = [this](int i) { return LimpiarTexto(Datos(i)->text()); };
    d.Serie = Serie->text();
    d.Folio = qint32(ValorNumerico(Datos(0)->text()));
    d.Proveedor = qint32(ValorNumerico(Datos(1)->text()));
    d.Referencia = texto(2);
    d.Plazo = qint32(ValorNumerico(Datos(3)->text()));
    d.Obs = texto(4);
    d.Fecha = Fecha->date();
    d.Tipo = LimpiarTexto(Tipo->currentText());
    d.Status = Status->text();
    // Rates of 0, 16 and 8 down column 11 give 16 for the order.
    d.Impuesto = PrimerValorPositivo(*Fg1, 11);
    d.FechaCargada = m_fechaCargada;
    // The quantity still to receive comes before the figures.
    d.Partidas = leerPartidas<PartidaOrden>({5, 6, 8, 11},
                                            [this](int f, PartidaOrden &p) { p.Surtir = valorCelda(f, 4); });
    return d;
}

// Works on the texts on screen, so the answer follows the folio and supplier boxes as they are
// edited. The base class asks for it through puedeGuardarDocumento.
bool FrmOrdenCompra::PuedeGuardar() const
{
    return PuedeGuardarOrden(Status->text(), Datos(0)->text(), Datos(1)->text(), alta());
}

void FrmOrdenCompra::CalcularTotales()
{
    // The mode is passed on because only a new order takes its quantity still to receive from the
    // quantity ordered; in the edit window column 4 holds what was loaded.
    const SumasOrden s = CalcularTotalesPartidasOrden(*Fg1, alta());
    mostrarTotales(s);
}

// ---- header inputs

void FrmOrdenCompra::salirDeCaja(int indice)
{
    // The supplier box has to be processed before its term is read from proveedorActual below; a
    // false result ends the exit with the term untouched.
    if (!desenfocarCaja(indice, EnlaceCajasProveedor(entorno())))
        return;
    // With a supplier whose term is 30 days, the 5 of a new order becomes 30. The new text then
    // goes through the same formatting as if the user had left the term box.
    if (indice == 1) {
        // Picking a supplier replaces a term typed before.
        Datos(3)->setText(QString::number(entorno().proveedorActual.Plazo));
        DesenfocarTexto(Datos(3), this, EnlaceCajasProveedor(entorno()));
    }
    // The folio and the supplier are conditions for saving, so Guardar is re-evaluated once the
    // box has its final text.
    actualizarGuardar();
}

void FrmOrdenCompra::ayudaDeCaja(int indice)
{
    Entorno &e = entorno();
    // The edit window looks up only while the order may change.
    if (!alta() && !Guardar->isEnabled())
        return;
    ayudaDeFolioYCuenta(indice, Serie, Nombre2, kDocumentoOrdenes, e.base, EntornoAyudaDe(e));
}

// ---- the grid

void FrmOrdenCompra::terminarEdicion(int fila, int columna)
{
    Fg1->fijarColorFondo(fila, columna, QColor());
    // A typed code fills the line through the product lookup with quantity 0. The other columns
    // only have their own text rewritten, and the figure columns are blanked when the line has no
    // code.
    if (columna == 1)
        BuscarProducto(CodigoDeCeldaPartida(Fg1->texto(fila, 1)), fila, 0);
    else
        Fg1->fijarTexto(fila, columna,
                        TextoOrdenTrasEditar(columna, Fg1->texto(fila, columna), Fg1->texto(fila, 1).isEmpty()));
    // Needed after both branches, because BuscarProducto itself does not ask for the totals.
    CalcularTotales();
}

// Loads a product into a line for the supplier in box 1. A code that is not found leaves the line
// cleared, and the user is then offered to create the product.
void FrmOrdenCompra::BuscarProducto(const QString &codigo, int fila, double cantidad)
{
    Entorno &e = entorno();
    bool encontrado = false;
    // An error ends here, so a failed query is not taken for a missing product and no quick
    // creation is offered.
    if (!ConManejoDeErrores([&] {
            encontrado = BuscarProductoOrden(e.base, *Fg1, codigo, fila, cantidad,
                                             qint32(ValorNumerico(Datos(1)->text())));
        }))
        return;
    if (encontrado || codigo.isEmpty())
        return;
    // The new code is looked up again for the same line and quantity. The recursion ends when the
    // product is found, the code is empty or the offer brings back no code.
    if (const std::optional<QString> agregado = OfrecerAltaRapida(codigo, this))
        BuscarProducto(*agregado, fila, cantidad);
}

void FrmOrdenCompra::ElegirProducto()
{
    Entorno &e = entorno();
    elegirProductoDeLinea(e.base, EntornoAyudaDe(e),
                          [this](const QString &codigo, int fila) { BuscarProducto(codigo, fila, 0); });
    CalcularTotales();
}

// In the edit window pasting is open only while Guardar is enabled. Unlike a typed code, a pasted
// line brings its own quantity to BuscarProducto.
void FrmOrdenCompra::PegarPartidas(const QString &texto)
{
    pegarEnPartidas(alta() || Guardar->isEnabled(), texto, [this](int lineas) {
        TratarPegadoOrden(*Fg1, lineas, [this](const QString &codigo, int fila, double cantidad) {
            BuscarProducto(codigo, fila, cantidad);
        });
    });
}

// ---- the save

void FrmOrdenCompra::aplicarRechazo(const RechazoOrden &rechazo)
{
    // FocoOrden::Queda has no entry because it names no control to move to.
    rechazarDocumento(rechazo, {{FocoOrden::Tipo, Tipo},
                                {FocoOrden::Referencia, Datos(2)},
                                {FocoOrden::Obs, Datos(4)},
                                {FocoOrden::Rejilla, Fg1}});
}

bool FrmOrdenCompra::ValidarOrden()
{
    Entorno &e = entorno();
    // The header is checked first, and the lines only if it passes. The month lock takes today's
    // date from hoyDelCambio with the database, not from the Fecha box.
    return validarEncabezado(
               e.permisosUsuario.OrdenesCompra,
               [&] { return ValidarEncabezadoOrden(LeerDatos(), e.sesion, alta(), hoyDelCambio(e.base)); },
               &FrmOrdenCompra::aplicarRechazo)
           && validarPartidasYLista();
}

void FrmOrdenCompra::GuardarOrden()
{
    Entorno &e = entorno();
    // The leading colons are required: inside the class the plain name GuardarOrden means this
    // method, not the routine that stores a new order. The key in registroActual.Orden tells the
    // edit save which order to write.
    guardarPorModo(&FrmOrdenCompra::ValidarOrden, &FrmOrdenCompra::LeerDatos, ::GuardarOrden, GuardarCambiosOrden,
                   &FrmOrdenCompra::aplicarRechazo, e.base, e.sesion, e.registroActual.Orden, QStringLiteral("orden"));
}
