/*
 * Runs the window where a supplier's purchases are ticked into a counter-receipt, for a new one
 * and for a stored one. Opening fills the header and hands the purchases to llenarRejilla, which
 * keeps them in m_lineas and shows item i on grid row i + 1. The ticks live only in the grid:
 * LeerDatos joins them with m_lineas into the values that the total, the checks and the save work
 * on. Rows must therefore not be sorted, added or removed in the grid alone.
 */
#include "frmcontrarecibo.h"

#include "common/documentos/numeracion.h"
#include "common/documentos/partidas.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/sesion/permisos.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ayudas/mostrarayuda.h"
#include "lists/bajas/cajamultilinea.h"
#include "lists/cajastexto/cajastexto.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/ui/interfazusuario.h"

#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <iterator>

namespace {

// The series lookup's documents and the table the folio comes from.
const QString kDocumentoContraRecibos = QStringLiteral("contrarecibos");
const QString kFormatoFechaContraRecibo = QStringLiteral("dd mmm yyyy");
const QString kFormatoTotalContraRecibo = QStringLiteral("#,##0.00");
// The last entry of kColumnasContraRecibo, counted from 1 because grid column 0 is the fixed one.
constexpr int kColumnaMarca = 8;

// `titulo` is read as UTF-8, since a heading may carry an accent, and `formato` as Latin-1.
struct ColumnaContraRecibo
{
    const char *titulo;
    int ancho;
    int alineacion;
    const char *formato;
};

// The order fixes the grid's column numbers: entry 0 is column 1. llenarRejilla,
// AplicarFechaDePago and kColumnaMarca use those numbers directly, so moving or inserting an entry
// means changing them too.
const ColumnaContraRecibo kColumnasContraRecibo[] = {
    {"Compra", 1400, AlineacionRejilla::Centro, ""},
    {"Factura", 1200, AlineacionRejilla::Centro, ""},
    {"Remisión", 1200, AlineacionRejilla::Centro, ""},
    {"Fecha", 1500, AlineacionRejilla::Centro, ""},
    {"Plazo", 900, AlineacionRejilla::Centro, ""},
    {"Fecha a Pagar", 1600, AlineacionRejilla::Centro, ""},
    {"Total $", 1200, AlineacionRejilla::Derecha, "#,##0.00"},
    {"ContraRecibo", 1500, AlineacionRejilla::Centro, ""},
};

// An invalid date gives an empty text, so its cell stays blank.
QString textoFecha(const QDate &fecha)
{
    return fecha.isValid() ? FormatoFecha(fecha.startOfDay(), kFormatoFechaContraRecibo) : QString();
}

} // namespace

// Sets headings and layout but no purchase's texts or ticks, so it can run again after each fill.
// The eight entries and the fixed column make nine columns, 0 to 8.
void ConfigurarRejillaContraRecibo(Rejilla &grid)
{
    const Rejilla::CambiosAgrupados cambios(grid);
    grid.fijarColumnasFijas(1);
    grid.fijarFilasFijas(1);
    grid.fijarColumnas(int(std::size(kColumnasContraRecibo)) + 1);
    grid.fijarAnchoColumna(0, 120);
    for (int i = 0; i < int(std::size(kColumnasContraRecibo)); ++i) {
        const ColumnaContraRecibo &x = kColumnasContraRecibo[i];
        const int c = i + 1;
        grid.fijarTexto(0, c, QString::fromUtf8(x.titulo));
        grid.fijarAnchoColumna(c, x.ancho);
        grid.fijarAlineacionColumna(c, x.alineacion);
        grid.fijarAlineacionFija(c, AlineacionRejilla::Centro);
        grid.fijarFormatoColumna(c, QString::fromLatin1(x.formato));
        grid.fijarColorFondo(0, c, c == kColumnaMarca ? ColorMarcaEditable : QColor());
    }
    // With only the heading row there is no row 1 to put the cursor on.
    if (grid.filas() > grid.filasFijas())
        grid.fijarCelda(1, kColumnaMarca);
}

// The base gets the window's steps as member pointers. construir makes the boxes and the grid that
// IniciarContraRecibo and CargarContraRecibo fill, so it has to come before either.
FrmContraRecibo::FrmContraRecibo(Modo modo, QWidget *padre)
    : VentanaDocumento(modo, EntornoDeDocumento(entorno()), padre)
{
    abrirDocumento<FrmContraRecibo>({QStringLiteral("FrmContraRecibos"), QStringLiteral("ContraRecibos"), 900, 600},
                                    &FrmContraRecibo::construir, &FrmContraRecibo::IniciarContraRecibo,
                                    &FrmContraRecibo::CargarContraRecibo);
}

FrmContraRecibo::~FrmContraRecibo()
{
    // The pickers lose the focus while the window goes: no question then.
    for (QDateEdit *f : Fecha)
        if (f)
            f->removeEventFilter(this);
}

void FrmContraRecibo::construir()
{
    auto *raiz = new QVBoxLayout(this);
    Serie = etiquetaNegrita(QStringLiteral("Serie"), QStringLiteral("A"));
    Status = etiquetaNegrita(QStringLiteral("Status"), kAltaContraRecibo.toString());
    nuevasCajasFolioYCuenta(QStringLiteral("1,proveedores"),
                            alta() ? QStringLiteral("Catálogo de proveedores <F1>") : QString());
    // The "0" reads as no supplier, which keeps PuedeGuardarContraRecibo false until one is
    // entered. A stored counter-receipt keeps its supplier: the edit save takes it from the stored
    // row, so the box is locked.
    if (alta())
        Datos(1)->setText(QStringLiteral("0"));
    else
        Datos(1)->setReadOnly(true);
    QLabel *nombre = nuevoNombre(2);
    nuevaNota(2, 255, 60);
    // Fecha[0] is the document's date, the one LeerDatos hands to the save. Fecha[1] is not stored
    // itself: it is only a payment date that AplicarFechaDePago can copy to the rows.
    for (int i = 0; i < 2; ++i) {
        Fecha[i] = nuevaFecha(QStringLiteral("Fecha%1").arg(i), true, false);
        Fecha[i]->installEventFilter(this);
    }

    QGridLayout *g = colocarCabecera(raiz,
                                     {{QStringLiteral("ContraRecibo:"), Datos(0), 0, 0},
                                      {Serie, 0, 2},
                                      {Status, 0, 3},
                                      {QStringLiteral("Fecha ContraRecibo:"), Fecha[0], 0, 4},
                                      {QStringLiteral("Proveedor:"), Datos(1), 1, 0},
                                      {nombre, 1, 2, 2},
                                      {QStringLiteral("Fecha del Pago:"), Fecha[1], 1, 4},
                                      {QStringLiteral("OBSERVACIONES"), Notas(2), 2, 0, 5}},
                                     {3});
    // The reason box is made only in the edit window, so code that also runs on add must not touch
    // Notas(3).
    if (!alta())
        g->addWidget(nuevaNotaMotivoBaja(3, 50), 3, 0, 1, 6);

    // Kind 0: no detail design of its own; the layout is this window's.
    raiz->addWidget(marcoDeRejilla(0, false, -1), 1);
    Fg1->fijarFilas(1);
    ConfigurarRejillaContraRecibo(*Fg1);
    // The tick is typed into only while the window may store: not while it
    // shows a counter-receipt for viewing (Guardar hidden).
    connect(Fg1, &Rejilla::antesDeEditar, this, [this](int, int, bool *cancelar) {
        // isHidden and not isVisible: before the window is shown its children are not visible
        // either, though nobody has hidden them.
        if (Guardar->isHidden())
            *cancelar = true;
    });
    connect(Fg1, &Rejilla::celdaCambiada, this, [this](int, int) {
        if (Guardar->isHidden())
            Fg1->fijarEditable(false);
    });

    filaDeTotal(raiz, QStringLiteral("Total ContraRecibos $:"), 20);
    connect(Guardar, &QPushButton::clicked, this, &FrmContraRecibo::GuardarContraRecibo);
    fijarOrdenTabulacion({Datos(1), Notas(2), Fecha[0], Fecha[1], Fg1, Guardar, Salir});
}

// ---- the grid

void FrmContraRecibo::llenarRejilla(const QList<LineaContraRecibo> &lineas)
{
    // List and grid are replaced together, since LeerDatos and AplicarFechaDePago pair them by
    // position.
    m_lineas = lineas;
    {
        const Rejilla::CambiosAgrupados cambios(*Fg1);
        // Going down to the heading row first keeps old texts and ticks out of the new rows. Three
        // purchases then give 4 rows, filled as 1 to 3.
        Fg1->fijarFilas(1);
        Fg1->fijarFilas(int(lineas.size()) + 1);
        for (int i = 0; i < lineas.size(); ++i) {
            const LineaContraRecibo &l = lineas.at(i);
            const int f = i + 1;
            Fg1->fijarTexto(f, 1, l.Compra);
            Fg1->fijarTexto(f, 2, l.Factura);
            Fg1->fijarTexto(f, 3, l.Remision);
            Fg1->fijarTexto(f, 4, textoFecha(l.Fecha));
            Fg1->fijarTexto(f, 5, TextoDeValor(l.Plazo));
            Fg1->fijarTexto(f, 6, textoFecha(l.FechaAPagar));
            Fg1->fijarTexto(f, 7, TextoDeValor(l.Total));
            Fg1->fijarMarca(f, kColumnaMarca, l.Marcada ? MarcaCelda::Marcada : MarcaCelda::Desmarcada);
        }
    }
    // Runs after the block so that the grouping of the fill has ended. Now that the rows exist, it
    // also puts the cursor on the first tick.
    ConfigurarRejillaContraRecibo(*Fg1);
}

// Lists the purchases of the supplier now in Datos(1), none ticked, and brings the total in line
// with the new list.
void FrmContraRecibo::CargarComprasPorPagar()
{
    Entorno &e = entorno();
    ui().cursorEspera();
    // A failure leaves the grid as it was.
    ConManejoDeErrores([&] {
        // The rows are read in full into a local list, so llenarRejilla is reached only when the
        // whole read succeeded. Without the "::" the name would find this member instead of the
        // free function.
        const QList<LineaContraRecibo> lineas = ::CargarComprasPorPagar(e.base,
                                                                        qint32(ValorNumerico(Datos(1)->text())));
        llenarRejilla(lineas);
    });
    ui().cursorNormal();
    CalcularTotalContraRecibo();
    celdaCambiada();
}

// Counts from LeerDatos and not from m_lineas, whose Marcada is still the value of the last fill.
// Ticked balances of 100.10 and 50.25 beside an unticked 30.00 give 2 purchases and a total of
// 150.35.
void FrmContraRecibo::CalcularTotalContraRecibo()
{
    const CuentaContraRecibo c = ::CalcularTotalContraRecibo(LeerDatos().Lineas);
    m_facturas = c.facturas;
    Total->setText(FormatoNumero(c.total, kFormatoTotalContraRecibo));
}

int FrmContraRecibo::columnaDeInicio() const
{
    return kColumnaMarca;
}

void FrmContraRecibo::siguienteCelda()
{
    // On a heading row, as when the list is empty, there is no purchase cell to move on from.
    if (Fg1->fila() >= Fg1->filasFijas())
        VentanaDocumento::siguienteCelda();
}

// The other columns do not enter the total through the grid: their values are taken from m_lineas.
void FrmContraRecibo::terminarEdicion(int, int columna)
{
    if (columna == kColumnaMarca)
        CalcularTotalContraRecibo();
}

bool FrmContraRecibo::teclaRejilla(int clave, Qt::KeyboardModifiers modificadores)
{
    switch (clave) {
    case Qt::Key_Insert:
    case Qt::Key_Delete:
        // Purchases are neither added nor taken out here: only ticked.
        return true;
    case Qt::Key_V:
        // Ctrl+V is taken here so that no pasted text parts the rows from m_lineas. A plain V
        // answers false without asking the base class.
        return (modificadores & Qt::ControlModifier) != 0;
    default:
        return VentanaDocumento::teclaRejilla(clave, modificadores);
    }
}

void FrmContraRecibo::atenderMenuMovimientos(const std::array<bool, 9> &elegidos)
{
    // Only "Copiar" of the menu acts on this grid.
    std::array<bool, 9> copiar{};
    // The other eight flags stay false, so the base class sees those entries as not chosen.
    copiar[0] = elegidos[0];
    VentanaDocumento::atenderMenuMovimientos(copiar);
}

// ---- opening

void FrmContraRecibo::IniciarContraRecibo()
{
    Entorno &e = entorno();
    const QDate hoy = Ahora().date();
    for (QDateEdit *f : Fecha)
        f->setDate(hoy);
    Serie->setText(e.seriesPredeterminadas.ContraRecibos);
    // Needs the series set just above. The number is only a preview: the add save takes its own
    // folio inside its unit of work and does not read this one.
    siguienteFolio(e.base, kDocumentoContraRecibos, Serie->text());
    // On opening, the supplier box still holds the "0" from construir, so supplier 0 is asked for;
    // the real list comes when salirDeCaja sees the supplier box left.
    CargarComprasPorPagar();
    actualizarGuardar();
}

// Fills the edit window from the stored counter-receipt: header, lines, total, then the state of
// Guardar. The lines come from the counter-receipt's own details and not from the purchases, so
// they show the balances as they were saved, whatever has been paid since.
void FrmContraRecibo::CargarContraRecibo()
{
    Entorno &e = entorno();
    const QString clave = e.registroActual.Contrarecibo;
    for (int i : {0, 1})
        Datos(i)->setText(QStringLiteral("0"));
    // Cleared before the read: if no header fills it again, the status is not "ALTA" and
    // PuedeGuardarContraRecibo stays false.
    Status->clear();
    // 1. The header.
    leerCabeceraGuardada(e.base, QStringLiteral("select * from contrarecibos where contrarecibo = ?"), clave, Serie,
                         "proveedor", [&](const FilaGuardada &c) {
                             Notas(2)->fijarTexto(c.texto("obs"));
                             Notas(3)->fijarTexto(c.texto("motivo de baja"));
                             m_fechaCargada = c.valor("fecha").toDate();
                             // The payment picker starts at the document's date too; the rows keep
                             // their own payment dates until AplicarFechaDePago changes them.
                             for (QDateEdit *f : Fecha)
                                 f->setDate(m_fechaCargada);
                             const bool baja = c.texto("status") == kBajaContraRecibo;
                             // Whatever is stored other than "BAJA" is shown as "ALTA", and this
                             // shown text is what PuedeGuardarContraRecibo tests.
                             Status->setText(baja ? kBajaContraRecibo.toString() : kAltaContraRecibo.toString());
                             Notas(3)->setVisible(baja);
                         });
    // 2. and 3. The lines, every one ticked.
    ConManejoDeErrores([&] {
        // The columns are read by position, 0 to 6, so this list and the reads below must change
        // together.
        Consulta c(e.base, QStringLiteral("select compra, factura, remision, fecha, plazo, fechaapagar, total "
                                          "from [contrarecibos detalles] where contrarecibo = ?"));
        c << clave;
        c.ejecutar();
        QList<LineaContraRecibo> lineas;
        while (c.siguiente()) {
            LineaContraRecibo l;
            l.Compra = LimpiarTexto(c.valor(0));
            l.Factura = LimpiarTexto(c.valor(1));
            l.Remision = LimpiarTexto(c.valor(2));
            l.Fecha = c.valor(3).toDate();
            l.Plazo = ValorNumerico(c.valor(4));
            l.FechaAPagar = c.valor(5).toDate();
            l.Total = ValorNumerico(c.valor(6));
            // The stored lines are the rows ticked at the last save. Clearing a tick drops the
            // purchase, because the edit save deletes the lines and writes only the ticked ones;
            // purchases outside this list are not offered here.
            l.Marcada = true;
            lineas << l;
        }
        llenarRejilla(lineas);
    });
    // 4. to 7.
    const EnlaceCajas enlace = EnlaceCajasProveedor(e);
    for (int i : {0, 1})
        DesenfocarTexto(Datos(i), this, enlace);
    CalcularTotalContraRecibo();
    // Hiding Guardar also locks the ticks, through the two grid handlers set in construir.
    Guardar->setVisible(e.sesion.PermitirGuardar);
    actualizarGuardar();
    celdaCambiada();
}

// ---- values

DatosContraRecibo FrmContraRecibo::LeerDatos() const
{
    // The header comes from the boxes as they stand, so unsaved changes are included;
    // m_fechaCargada keeps the date as loaded beside the one shown.
    DatosContraRecibo d;
    d.Serie = Serie->text();
    d.Folio = qint32(ValorNumerico(Datos(0)->text()));
    d.Proveedor = qint32(ValorNumerico(Datos(1)->text()));
    d.Obs = LimpiarTexto(Notas(2)->texto());
    d.Fecha = Fecha[0]->date();
    d.FechaCargada = m_fechaCargada;
    d.Status = Status->text();
    // The second bound stops the loop when the grid has fewer rows than the list, so no missing
    // row is asked for its tick.
    for (int i = 0; i < m_lineas.size() && i + 1 < Fg1->filas(); ++i) {
        // A copy takes the tick from the grid and leaves m_lineas as it was. The rest, such as a
        // payment date set by AplicarFechaDePago, comes from the list.
        LineaContraRecibo l = m_lineas.at(i);
        l.Marcada = Fg1->marca(i + 1, kColumnaMarca) == MarcaCelda::Marcada;
        d.Lineas << l;
    }
    return d;
}

bool FrmContraRecibo::PuedeGuardarContraRecibo() const
{
    return ::PuedeGuardarContraRecibo(Status->text(), Datos(0)->text(), Datos(1)->text());
}

// ---- header inputs

void FrmContraRecibo::salirDeCaja(int indice)
{
    // A false answer ends here, so the list is not read again and the ticks stay.
    if (!desenfocarCaja(indice, EnlaceCajasProveedor(entorno())))
        return;
    // Leaving the supplier box lists its purchases again, the ticks dropped.
    if (alta() && indice == 1)
        CargarComprasPorPagar();
    // Both the folio and the supplier decide whether Guardar is enabled, so it is worked out again
    // after either box.
    actualizarGuardar();
}

void FrmContraRecibo::ayudaDeCaja(int indice)
{
    Entorno &e = entorno();
    if (!alta())
        return;
    // The lookup may change the folio, which counts towards Guardar, hence the refresh for box 0.
    // For the supplier box that is left to salirDeCaja, which also lists the purchases again.
    ayudaDeFolioYCuenta(indice, Serie, Nombre(2), kDocumentoContraRecibos, e.base, EntornoAyudaDe(e));
    if (indice == 0)
        actualizarGuardar();
}

bool FrmContraRecibo::teclaEnCaja(int indice, QKeyEvent &tecla)
{
    if (indice == 0 && tecla.key() == Qt::Key_Up) {
        Notas(2)->setFocus();
        return true;
    }
    // The edit window looks nothing up and keeps its folio locked.
    if (!alta() && (tecla.key() == Qt::Key_F1 || tecla.key() == Qt::Key_F8))
        return true;
    return VentanaDocumento::teclaEnCaja(indice, tecla);
}

bool FrmContraRecibo::eventFilter(QObject *objeto, QEvent *evento)
{
    // The index tells the pickers apart; -1 is another object, whose events go to the base class.
    const int i = objeto == Fecha[0] ? 0 : objeto == Fecha[1] ? 1 : -1;
    if (i >= 0) {
        if (evento->type() == QEvent::KeyPress) {
            const int clave = static_cast<QKeyEvent *>(evento)->key();
            if (clave == Qt::Key_Escape) {
                Salir->setFocus();
                return true;
            }
            if (clave == Qt::Key_Return || clave == Qt::Key_Enter) {
                // Moving the focus sends the picker a focus-out before this call returns. On
                // Fecha[1] the question of AplicarFechaDePago therefore comes up on Enter as well,
                // and likewise on Escape above.
                Fg1->setFocus();
                return true;
            }
        } else if (i == 1 && evento->type() == QEvent::FocusOut) {
            // Not when the window or the calendar takes the focus away.
            const Qt::FocusReason razon = static_cast<QFocusEvent *>(evento)->reason();
            if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason)
                AplicarFechaDePago();
        }
        // The picker still handles its own event; the base class's filter is not asked about the
        // pickers.
        return false;
    }
    return VentanaDocumento::eventFilter(objeto, evento);
}

// Gives every listed purchase one payment date, ticked or not. Nothing reaches the database until
// the counter-receipt is saved.
void FrmContraRecibo::AplicarFechaDePago()
{
    const QString pregunta = alta() ? QStringLiteral("Aplicar esta fecha de pago a facturas")
                                    : QStringLiteral("Aplicar esta fecha de pago a los proveedores");
    // No and Cancel do the same: the rows keep their dates.
    if (MsgBox(pregunta, Botones::SiNoCancelar, Icono::Pregunta) != Respuesta::Si)
        return;
    const QDate fecha = Fecha[1]->date();
    for (int i = 0; i < m_lineas.size() && i + 1 < Fg1->filas(); ++i) {
        // Both places are needed: the save takes the date from m_lineas, while the user sees the
        // grid's text.
        m_lineas[i].FechaAPagar = fecha;
        Fg1->fijarTexto(i + 1, 6, textoFecha(fecha));
    }
}

// ---- the save

void FrmContraRecibo::aplicarRechazo(const RechazoContraRecibo &rechazo)
{
    rechazarDocumento(
        rechazo,
        {{FocoContraRecibo::Rejilla, Fg1}, {FocoContraRecibo::Proveedor, Datos(1)}, {FocoContraRecibo::Obs, Notas(2)}});
}

// The list's security check stands behind the "&&", so it runs only once the header checks have
// passed.
bool FrmContraRecibo::ValidarContraRecibo()
{
    Entorno &e = entorno();
    // The grid takes the focus, which ends a tick being changed.
    return validarEncabezado(
               e.permisosUsuario.ContraRecibos,
               [&] {
                   // Brings the shown total up to date with the ticks about to be checked,
                   // including one whose edit has only just ended.
                   CalcularTotalContraRecibo();
                   return ::ValidarContraRecibo(LeerDatos(), e.sesion, alta(), hoyDelCambio(e.base));
               },
               &FrmContraRecibo::aplicarRechazo)
           && verificarSeguridadDeLista();
}

void FrmContraRecibo::GuardarContraRecibo()
{
    Entorno &e = entorno();
    // Both saves are handed over, but only the edit one takes a key. It is read from
    // registroActual again here, so that must still name the counter-receipt CargarContraRecibo
    // showed. The "::" picks the free add save over this member of the same name.
    guardarPorModo(&FrmContraRecibo::ValidarContraRecibo, &FrmContraRecibo::LeerDatos, ::GuardarContraRecibo,
                   GuardarCambiosContraRecibo, &FrmContraRecibo::aplicarRechazo, e.base, e.sesion,
                   e.registroActual.Contrarecibo, QStringLiteral("contrarecibo"));
}
