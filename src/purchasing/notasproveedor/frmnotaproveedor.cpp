/*
 * Runs the window in which a supplier credit note is entered, edited or viewed. The constructor
 * hands the base class three steps: building the widgets, preparing a new note, and loading a
 * stored one by the key in the session record. Purchases and products, typed or picked from a
 * lookup, are loaded into the grid row, and the totals are then worked out again from the grid.
 * For checking and saving, LeerDatos copies the widgets into a plain record, and a refusal comes
 * back through aplicarRechazo, which ties it to the input concerned.
 */
#include "frmnotaproveedor.h"

#include "partidasnotaproveedor.h"

#include "common/documentos/numeracion.h"
#include "common/documentos/partidas.h"
#include "common/documentos/totales.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "lists/ayudas/mostrarayuda.h"
#include "lists/cajastexto/cajastexto.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/ui/interfazusuario.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The documents of the series lookup of the folio box, and the table its
// next folio comes from.
const QString kDocumentoNotasProveedor = QStringLiteral("notas proveedor");
// Index of the retention box, well apart from boxes 0 to 4. Building, loading, reading and leaving
// the box all go by this number.
constexpr int kRetencion = 24;

} // namespace

FrmNotaProveedor::FrmNotaProveedor(Modo modo, QWidget *padre, bool soloLectura)
    : VentanaDocumento(modo, EntornoDeDocumento(entorno()), padre, soloLectura)
{
    fijarAnchoCifras(95);
    guardarConCadaCambio();
    // construir has to run before either of the other two steps, because both write into boxes,
    // labels and a grid that it creates.
    abrirDocumento<FrmNotaProveedor>(
        {QStringLiteral("FrmNotasProveedor"), QStringLiteral("Notas de Crédito Proveedores"), 1000, 650},
        &FrmNotaProveedor::construir, &FrmNotaProveedor::PrepararNota, &FrmNotaProveedor::CargarNota);
}

void FrmNotaProveedor::construir()
{
    auto *raiz = new QVBoxLayout(this);
    Serie = etiquetaNegrita(QStringLiteral("Serie"), QStringLiteral("A"));
    Status = etiquetaNegrita(QStringLiteral("Status"), kAltaNotaProveedor.toString());
    Nombre2 = nuevoNombre(2, 0);

    nuevasCajasFolioYCuenta(QStringLiteral("1,proveedores"), QStringLiteral("Catálogo de proveedores <F1>"));
    // The supplier's own number of its note is kept as typed: no format.
    nuevaCaja(2, kLargoNotaProveedor);
    nuevaCaja(3, 255);
    nuevaCaja(kRetencion, 12, QStringLiteral("2"));
    Datos(kRetencion)->setAlignment(Qt::AlignRight);
    Datos(kRetencion)->setMaximumWidth(110);
    Fecha = nuevaFecha(QStringLiteral("Fecha"));

    auto *estado = new QHBoxLayout;
    estado->addWidget(Serie);
    estado->addSpacing(12);
    estado->addWidget(Status);
    // Only a window on a stored note gets this label. Code that may run for a new note must not
    // touch Tienda; CargarNota uses it, PrepararNota does not.
    if (!alta())
        Tienda = nuevaTienda(estado);
    estado->addStretch();

    QGridLayout *g = colocarCabecera(raiz,
                                     {{QStringLiteral("Nota:"), Datos(0), 0, 0},
                                      {estado, 0, 2, 3},
                                      {QStringLiteral("Fecha:"), Fecha, 0, 5},
                                      {QStringLiteral("Proveedor:"), Datos(1), 1, 0},
                                      {Nombre2, 1, 2, 5},
                                      {QStringLiteral("Nota Proveedor:"), Datos(2), 2, 0, 3},
                                      {QStringLiteral("Retener:"), Datos(kRetencion), 2, 5},
                                      {QStringLiteral("OBSERVACIONES"), Datos(3), 3, 0, 6}},
                                     {2, 4});
    // Box 4, the cancellation reason, likewise exists only for a stored note.
    if (!alta())
        nuevaCajaMotivoBaja(4, g, 4, 7);

    // Delete empties the figures' cells; in the code column it takes the line
    // out, as in the purchase column.
    colocarPartidas(raiz, TipoPartidas::NotasProveedor, 6, true, 4);
    filaDeTotales(raiz);
    connect(Guardar, &QPushButton::clicked, this, &FrmNotaProveedor::GuardarNota);
    // Tabbing starts at the supplier. The folio box, Datos(0), is not in the chain, as its number
    // is proposed by the program.
    fijarOrdenTabulacion({Datos(1), Datos(2), Fecha, Datos(kRetencion), Datos(3), Fg1, Guardar, Salir});
}

// The longest text each grid column takes while it is edited. A column not in the map, such as 2
// or 4, gives 0.
int FrmNotaProveedor::longitudEdicion(int columna) const
{
    static const QMap<int, int> longitudes{{1, 20}, {3, 20}, {5, 5}, {6, 12}, {7, 12}, {9, 12}, {12, 6}};
    return longitudes.value(columna, 0);
}

// The cast drops any fraction, so a text read as 15.7 gives supplier 15.
qint32 FrmNotaProveedor::proveedor() const
{
    return qint32(ValorNumerico(Datos(1)->text()));
}

// ---- opening

void FrmNotaProveedor::PrepararNota()
{
    Entorno &e = entorno();
    Fecha->setDate(Ahora().date());
    // The series comes before the folio because the next folio is asked for the series this label
    // shows. If that query throws, the setText around it is not reached and box 0 keeps its
    // earlier content.
    Serie->setText(e.seriesPredeterminadas.Ncp);
    ConManejoDeErrores([&] { Datos(0)->setText(QString::number(SiguienteFolioNotaProveedor(e.base, Serie->text()))); });
    Datos(1)->setText(QStringLiteral("0"));
    Datos(kRetencion)->setText(QStringLiteral("0.00"));
    // One row more than the note's lines, for the fixed row at the top; CargarNota sizes its grid
    // the same way.
    terminarNuevo(kLineasNotaProveedor + 1, TipoPartidas::NotasProveedor);
}

void FrmNotaProveedor::CargarNota()
{
    Entorno &e = entorno();
    // A copy of the key, so header and lines are read for the same note even if the session field
    // changes in between.
    const QString clave = e.registroActual.Nota;
    // These defaults go in before the read, so a header that cannot be read leaves zeros and
    // today's date instead of empty boxes.
    for (int i : {0, 1})
        Datos(i)->setText(QStringLiteral("0"));
    Datos(kRetencion)->setText(QStringLiteral("0.00"));
    Fecha->setDate(QDate::currentDate());
    Tienda->setText(QStringLiteral("0"));
    // The rows must exist before the lines are loaded into them.
    Fg1->fijarFilas(kLineasNotaProveedor + 1);
    // 1. The header.
    leerCabeceraGuardada(e.base, QStringLiteral("select * from [notas proveedor] where nota = ?"), clave, Serie,
                         "proveedor", [&](const FilaGuardada &c) {
                             Datos(2)->setText(c.texto("nota proveedor"));
                             Datos(3)->setText(c.texto("obs"));
                             Datos(kRetencion)->setText(c.numero("retencion"));
                             Tienda->setText(c.numero("tienda"));
                             Status->setText(c.texto("status"));
                             Fecha->setDate(c.valor("fecha").toDate());
                             // Has to follow the setText on Status above, because the comparison
                             // reads the label and not the record.
                             mostrarMotivoBaja(c, Status->text() == kBajaNotaProveedor);
                         });
    // 2. The lines, one row each.
    static const QList<ColumnaPartida> columnas = {
        {1, "compra", true},      {2, "factura", true}, {3, "codigo", true},
        {4, "descripcion", true}, {5, "unidad", true},  {6, "cantidad", false},
        {7, "precio", false},     {9, "dcto", false},   {12, "impuesto", false}};
    ConManejoDeErrores([&] {
        // The third value in `columnas` is true for the text fields and false for the figures.
        // Grid columns 8, 10 and 11 are not in the list and so are not read from the table.
        cargarPartidas(e.base, QStringLiteral("select * from [notas proveedor detalles] where nota = ? order by item"),
                       clave, columnas, false);
    });
    // 3. The formats and the supplier's name.
    desenfocarCajas({0, 1, kRetencion}, EnlaceCajasProveedor(entorno()));
    // 4. to 7.
    terminarCarga(TipoPartidas::NotasProveedor, e.sesion.PermitirGuardar, true);
}

// ---- values

DatosNotaProveedor FrmNotaProveedor::LeerDatos() const
{
    // Reads all the widgets at one go, so a check or a save works on one consistent set of values.
    // Texts are cleaned and numbers go through ValorNumerico here, which spares the later steps
    // from doing it.
    DatosNotaProveedor d;
    d.Serie = Serie->text();
    d.Folio = qint32(ValorNumerico(Datos(0)->text()));
    d.Proveedor = proveedor();
    d.NotaProveedor = NotaProveedorGuardada(Datos(2)->text());
    d.Obs = LimpiarTexto(Datos(3)->text());
    d.Fecha = Fecha->date();
    d.Status = Status->text();
    d.Retencion = ValorNumerico(Datos(kRetencion)->text());
    // With line rates of 0, 16 and 8 from the top, the note's rate is 16: the first positive one,
    // not the highest or the last.
    d.Impuesto = PrimerValorPositivo(*Fg1, 12);
    d.Partidas = LeerPartidasNotaProveedor(*Fg1);
    return d;
}

bool FrmNotaProveedor::PuedeGuardar() const
{
    // A new note is judged by its folio and supplier boxes alone. A stored one is judged by its
    // status too, since that decides whether it may still be changed.
    return alta() ? PuedeGuardarNotaProveedorAlta(Datos(0)->text(), Datos(1)->text())
                  : NotaModificable(Status->text(), Datos(0)->text(), Datos(1)->text());
}

void FrmNotaProveedor::CalcularTotales()
{
    const SumasNotaProveedor s = CalcularTotalesPartidasNotaProveedor(*Fg1);
    // An empty or unreadable retention counts as 0.
    const double retencion = ValorNumerico(Datos(kRetencion)->text());
    // The retention comes off the grand total only; amount, discount, subtotal and tax are shown
    // as the lines give them. A total of 1160 with a retention of 60 is shown as 1100.
    mostrarTotales(s.importe, s.descuento, s.subtotal, s.iva, CifraCabecera(s.total - retencion));
}

// ---- header inputs

void FrmNotaProveedor::salirDeCaja(int indice)
{
    // When the base class answers false, neither the totals nor the save button are brought up to
    // date.
    if (!desenfocarCaja(indice, EnlaceCajasProveedor(entorno())))
        return;
    // Of the header boxes only the retention enters the totals. The save button is checked after
    // each box, since PuedeGuardar reads the folio and the supplier.
    if (indice == kRetencion)
        CalcularTotales();
    actualizarGuardar();
}

void FrmNotaProveedor::ayudaDeCaja(int indice)
{
    Entorno &e = entorno();
    // The edit window looks up only while it may store; never the series.
    if (!alta() && Guardar->isHidden())
        return;
    ayudaDeFolioYCuenta(indice, Serie, Nombre2, kDocumentoNotasProveedor, e.base, EntornoAyudaDe(e));
}

// ---- the grid

void FrmNotaProveedor::CargarCompraEnFila(int fila, const QString &compra)
{
    Entorno &e = entorno();
    // The supplier is read from its box at each call, so a purchase is loaded against the supplier
    // shown now and not the one of earlier lines.
    ConManejoDeErrores([&] { CargarCompra(e.base, *Fg1, fila, compra, proveedor()); });
}

// Completes a cell once its text is in the grid. A purchase in column 1 loads the purchase into
// the row, and a code in column 3 loads that product of the row's purchase. Any other column has
// its text rewritten by TextoNotaProveedorTrasEditar, which is told whether the row has a
// purchase. The totals follow in each case.
void FrmNotaProveedor::terminarEdicion(int fila, int columna)
{
    Entorno &e = entorno();
    Fg1->fijarColorFondo(fila, columna, QColor());
    // Read after the edit, so when column 1 was edited this is already the new purchase.
    const QString compra = LimpiarTexto(Fg1->texto(fila, 1));
    if (columna == 1) {
        CargarCompraEnFila(fila, compra);
    } else if (columna == 3) {
        // A code means nothing without a purchase to take it from: typing "A10" in a row whose
        // column 1 is empty leaves the code cell empty again.
        if (compra.isEmpty())
            Fg1->fijarTexto(fila, 3, QString());
        else
            ConManejoDeErrores(
                [&] { CargarPartidaCompra(e.base, *Fg1, fila, LimpiarTexto(Fg1->texto(fila, 3)), compra); });
    } else {
        Fg1->fijarTexto(fila, columna,
                        TextoNotaProveedorTrasEditar(columna, Fg1->texto(fila, columna), compra.isEmpty()));
    }
    CalcularTotales();
}

// Opens the lookup for the current row: "F" lists the supplier's purchases, "P" the products of
// the row's purchase. Another type does nothing. A pick goes through the same loading functions as
// a typed value, so both ways fill the row alike.
void FrmNotaProveedor::BuscarEnPartida(const QString &tipo)
{
    const bool compras = tipo == QLatin1String("F");
    if (!compras && tipo != QLatin1String("P"))
        return;
    Entorno &e = entorno();
    ConManejoDeErrores([&] {
        // The row is fixed before the lookup opens, and the pick is written to that row.
        const int f = Fg1->fila();
        if (f < Fg1->filasFijas())
            return;
        Ayuda &ayuda = AyudaPrograma();
        const EntornoAyuda contexto = EntornoAyudaDe(e);
        ArgumentosAyuda argumentos;
        if (compras) {
            argumentos.Texto = Fg1->texto(f, 1);
            argumentos.Proveedor = proveedor();
            PrepararAyuda(ayuda, TipoAyuda::FacturasProveedor, argumentos, contexto);
        } else {
            argumentos.Texto = Fg1->texto(f, 3);
            argumentos.Clave = Fg1->texto(f, 1);
            PrepararAyuda(ayuda, TipoAyuda::FacturasProveedorProductos, argumentos, contexto);
        }
        // A view-only note opens the lookups; a pick changes nothing.
        if (!MDIInicioTablas::Mostrar(ayuda, e.base, contexto, this) || !ayuda.Elegido || Guardar->isHidden())
            return;
        if (compras) {
            CargarCompra(e.base, *Fg1, f, LimpiarTexto(ayuda.Resultado[0]), proveedor());
            // Moves on to the column after the one just filled: 2 after the purchase, 4 after the
            // code.
            Fg1->fijarCelda(f, 2);
        } else {
            CargarPartidaCompra(e.base, *Fg1, f, LimpiarTexto(ayuda.Resultado[0]), LimpiarTexto(Fg1->texto(f, 1)));
            Fg1->fijarCelda(f, 4);
        }
    });
    // Runs after a cancelled lookup too, because the returns inside the lambda leave only the
    // lambda.
    CalcularTotales();
}

bool FrmNotaProveedor::teclaRejilla(int clave, Qt::KeyboardModifiers modificadores)
{
    const int c = Fg1->columna();
    switch (clave) {
    case Qt::Key_F1:
        if (c == 1)
            BuscarEnPartida(QStringLiteral("F"));
        else if (c == 3)
            BuscarEnPartida(QStringLiteral("P"));
        // F1 counts as handled in every column, even where no lookup opens, and does not go on to
        // the base class.
        return true;
    case Qt::Key_Delete:
        if (c == 3) {
            // The code column takes the line out, as the purchase column does.
            ConManejoDeErrores([&] { EliminarPartida(*Fg1, TipoPartidas::NotasProveedor); });
            CalcularTotales();
            return true;
        }
        return VentanaDocumento::teclaRejilla(clave, modificadores);
    case Qt::Key_V:
        // No paste into this grid.
        return modificadores & Qt::ControlModifier;
    default:
        return VentanaDocumento::teclaRejilla(clave, modificadores);
    }
}

void FrmNotaProveedor::atenderMenuMovimientos(const std::array<bool, 9> &elegidos)
{
    // Only "Copiar" and "Productos" act in this grid.
    if (elegidos[0])
        ConManejoDeErrores([&] { CopiarAlPortapapeles(*Fg1, false); });
    // The same lookup as F1 on the code column, but it works from whichever column is current. The
    // two flags are tested apart, so if both are set both actions run, the copy first.
    if (elegidos[6])
        BuscarEnPartida(QStringLiteral("P"));
}

// ---- the save

void FrmNotaProveedor::aplicarRechazo(const RechazoNotaProveedor &rechazo)
{
    // Pairs each place a check can point at with its widget. A new value of FocoNotaProveedor
    // needs an entry here to reach its input.
    rechazarDocumento(rechazo, {{FocoNotaProveedor::NotaProveedor, Datos(2)},
                                {FocoNotaProveedor::Obs, Datos(3)},
                                {FocoNotaProveedor::Rejilla, Fg1}});
}

bool FrmNotaProveedor::ValidarNota()
{
    // The lines are checked only once the header has passed, because && stops at the first
    // failure. LeerDatos is called inside the lambda, so the record is built when
    // validarEncabezado runs the check, not before.
    Entorno &e = entorno();
    return validarEncabezado(
               e.permisosUsuario.NotasProveedor,
               [&] { return ValidarEncabezadoNotaProveedor(LeerDatos(), e.sesion, alta(), hoyDelCambio(e.base)); },
               &FrmNotaProveedor::aplicarRechazo)
           && validarPartidasYLista();
}

void FrmNotaProveedor::GuardarNota()
{
    Entorno &e = entorno();
    // Both stores are handed over, one for a new note and one for changes, and the window's mode
    // decides between them. The same aplicarRechazo serves here and in ValidarNota, so a refusal
    // by the store is shown just as one by the checks.
    guardarPorModo(&FrmNotaProveedor::ValidarNota, &FrmNotaProveedor::LeerDatos, GuardarNotaProveedor,
                   GuardarCambiosNotaProveedor, &FrmNotaProveedor::aplicarRechazo, e.base, e.sesion,
                   e.registroActual.Nota, QStringLiteral("nota"));
}

// CargarNota finds its key in registroActual.Nota and takes no parameter, which is why that field
// is passed along with the key.
void AbrirNotaProveedorSoloLectura(const QString &clave)
{
    AbrirDocumentoSoloLectura<FrmNotasProveedorC>(entorno().registroActual.Nota, clave);
}
