/*
 * Drives the production order window from its building to its save. The constructor builds the
 * controls, then starts a new order or loads the stored one. After that, leaving the product or
 * quantity box, ending a cell edit, pasting and picking from a list lead to CalcularTotales, which
 * works out the grid's costs again and shows the order's cost. A finished product chosen while
 * adding is exploded into component lines; loading a stored order keeps its own lines. The save
 * validates the values LeerDatos collects from the controls, then collects them again to store
 * them.
 */
#include "frmproduccion.h"

#include "partidasproduccion.h"

#include "common/documentos/numeracion.h"
#include "common/documentos/partidas.h"
#include "common/documentos/pegadopartidas.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "lists/ayudas/mostrarayuda.h"
#include "lists/bajas/cajamultilinea.h"
#include "lists/cajastexto/cajastexto.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazusuario.h"

#include <QApplication>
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

namespace CP = ColumnasProduccion;

namespace {

const QString kFormatoCostoProduccion = QStringLiteral("#,##0.00");
// Component lines of a new order; terminarNuevo is asked for one row more, 99 + 1 = 100.
constexpr int kLineasAltaProduccion = 99;

} // namespace

// Hands the base three member functions: one builds the controls, one starts a new order and one
// loads a stored order. The focus is set after abrirDocumento because Datos(1) is created by
// construir.
FrmProduccionOrden::FrmProduccionOrden(Modo modo, QWidget *padre, bool soloLectura)
    : VentanaDocumento(modo, EntornoDeDocumento(entorno()), padre, soloLectura)
{
    // Every change of a header box, the program's own included, decides
    // Guardar.
    guardarConCadaCambio();
    abrirDocumento<FrmProduccionOrden>({QStringLiteral("FrmProduccion"), QStringLiteral("Producción"), 1000, 660},
                                       &FrmProduccionOrden::construir, &FrmProduccionOrden::IniciarProduccion,
                                       &FrmProduccionOrden::CargarProduccion);
    // The edit window too starts on the customer rather than on the grid.
    Datos(1)->setFocus();
}

// Creates the controls first and places them afterwards, since the layouts take pointers that must
// already exist. Both modes share it; alta() decides the initial status, the locked boxes and
// whether there is a cancel reason.
void FrmProduccionOrden::construir()
{
    auto *raiz = raizDesplazable();
    auto *g = new QGridLayout;
    raiz->addLayout(g);
    auto etiqueta = [this](const QString &texto) { return new QLabel(texto, this); };
    Serie = etiquetaNegrita(QStringLiteral("Serie"), QString());
    Status = etiquetaNegrita(QStringLiteral("Status"), alta() ? kEnProceso.toString() : QString());
    // The third argument is the box's tag. Of these, only the customer's names a list, which is
    // what the general lookup in ayudaDeCaja goes by.
    nuevaCaja(0, 10, QStringLiteral("1"));
    nuevaCaja(1, 10, QStringLiteral("1,clientes"));
    nuevaCaja(2, 20);
    nuevaCaja(3, 0, QStringLiteral("2"));
    nuevaCaja(4, 50);
    nuevaCaja(5, 50);
    for (int i : {0, 1, 2})
        Datos(i)->setAlignment(Qt::AlignCenter);
    Datos(3)->setAlignment(Qt::AlignRight);
    Datos(0)->setMaximumWidth(110);
    Datos(1)->setMaximumWidth(110);
    Datos(2)->setMaximumWidth(190);
    Datos(3)->setMaximumWidth(130);
    Datos(0)->setText(QStringLiteral("0"));
    Datos(1)->setText(QStringLiteral("0"));
    Datos(3)->setText(QStringLiteral("0.00"));
    // The key's folio, the finished product and (until F8) the quantity of
    // a stored order stay as stored; a new order's folio opens with F8.
    Datos(0)->setReadOnly(true);
    if (!alta()) {
        Datos(2)->setReadOnly(true);
        Datos(3)->setReadOnly(true);
    }
    nuevoNombre(0, 320);
    nuevoNombre(1, 320);
    Unidad = new QLabel(QStringLiteral("?"), this);
    Unidad->setObjectName(QStringLiteral("Unidad"));
    Unidad->setFrameShape(QFrame::Panel);
    Unidad->setFrameShadow(QFrame::Sunken);
    Unidad->setMinimumWidth(60);
    Fecha = nuevaFecha(QStringLiteral("Fecha"));

    auto *estado = new QHBoxLayout;
    estado->addWidget(Serie);
    estado->addSpacing(24);
    estado->addWidget(Status);
    estado->addStretch();
    auto *producto = new QHBoxLayout;
    producto->addWidget(Nombre(1), 1);
    producto->addWidget(Unidad);
    colocarCeldas(g, {{QStringLiteral("Producción:"), Datos(0), 0, 0}, {estado, 0, 2}});
    g->addWidget(etiqueta(QStringLiteral("Fecha:")), 0, 3, Qt::AlignRight);
    g->addWidget(Fecha, 0, 4);
    colocarCeldas(g, {{QStringLiteral("Cliente:"), Datos(1), 1, 0},
                      {Nombre(0), 1, 2, 3},
                      {QStringLiteral("Producto Terminado:"), Datos(2), 2, 0},
                      {producto, 2, 2, 3},
                      {QStringLiteral("Cantidad a Producir:"), Datos(3), 3, 0},
                      {QStringLiteral("Operador Inicia:"), Datos(4), 4, 0, 2},
                      {QStringLiteral("Operador Temina:"), Datos(5), 5, 0, 2}});
    g->setColumnStretch(2, 1);

    ModificarConsumos = etiquetaNegrita(QStringLiteral("ModificarConsumos"),
                                        QStringLiteral("CONSUMOS DE PRODUCTO TERMINADO"));
    ModificarConsumos->setAlignment(Qt::AlignCenter);
    raiz->addWidget(ModificarConsumos);
    // Insert in any column; Delete removes the line in the code column and
    // clears the cells from the quantity on.
    colocarPartidas(raiz, TipoPartidas::Produccion, CP::Cantidad, false);

    auto *abajo = new QHBoxLayout;
    raiz->addLayout(abajo);
    auto *notas = new QVBoxLayout;
    notas->addWidget(etiqueta(QStringLiteral("OBSERVACIONES")));
    notas->addWidget(nuevaNota(6, 255, 60));
    if (!alta())
        notas->addWidget(nuevaNotaMotivoBaja(7, 40));
    abajo->addLayout(notas, 1);
    Costo = etiquetaNegrita(QStringLiteral("Costo"), QStringLiteral("0.00"));
    Costo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Costo->setFrameShape(QFrame::Panel);
    Costo->setFrameShadow(QFrame::Sunken);
    Costo->setMinimumWidth(120);
    Costo->setToolTip(QStringLiteral("Costo de la orden"));
    QGridLayout *derecha = rejillaGuardarYSalir();
    derecha->addWidget(Costo, 0, 0, 1, 2);
    derecha->setRowStretch(2, 1);
    abajo->addLayout(derecha);
    // Note 7 is created only in the edit window, hence the null test.
    for (int i : {6, 7})
        if (CajaMultilinea *nota = Notas(i))
            nota->fijarSalir(Salir);
    connect(Guardar, &QPushButton::clicked, this, &FrmProduccionOrden::GuardarProduccion);

    // The date follows the observations in the tab order although it is placed at the top. The
    // cancel reason is not in this list.
    fijarOrdenTabulacion(
        {Datos(0), Datos(1), Datos(2), Datos(3), Datos(4), Datos(5), Notas(6), Fecha, Fg1, Guardar, Salir});
}

// Columns missing from the map, such as the description and the cost, answer 0 through the default
// of value().
int FrmProduccionOrden::longitudEdicion(int columna) const
{
    static const QMap<int, int> longitudes{{CP::Codigo, 20}, {CP::Unidad, 5}, {CP::Cantidad, 12}};
    return longitudes.value(columna, 0);
}

// ---- opening

void FrmProduccionOrden::IniciarProduccion()
{
    Entorno &e = entorno();
    Fecha->setDate(QDate::currentDate());
    const QString serie = e.seriesPredeterminadas.Produccion.trimmed();
    // A blank or all-spaces default series becomes "A". The label has to be filled before
    // siguienteFolio, which is given its text.
    Serie->setText(serie.isEmpty() ? QStringLiteral("A") : serie);
    // A preview only: the save takes the series' next folio again.
    siguienteFolio(e.base, QStringLiteral("produccion"), Serie->text());
    terminarNuevo(kLineasAltaProduccion + 1, TipoPartidas::Produccion);
}

// The order of the steps matters: the totals need both the quantity box and the lines, Guardar
// needs the header and the finished product, and the grid's configuration needs Guardar. The
// finished product is read without exploding it, so the stored component lines are not replaced by
// the current bill of materials.
void FrmProduccionOrden::CargarProduccion()
{
    Entorno &e = entorno();
    // A copy of the key, so the header and the lines are read for the same order.
    const QString clave = e.registroActual.Produccion;
    // Stands as the fallback: the picker keeps today when the stored date is not valid.
    Fecha->setDate(QDate::currentDate());
    // 1. The header.
    paso([&] {
        LeerFilaPorClave(e.base, QStringLiteral("select * from produccion where produccion = ?"), clave,
                         [&](const FilaGuardada &c) {
                             Serie->setText(c.texto("serie"));
                             Datos(0)->setText(c.numero("folio"));
                             Datos(1)->setText(c.numero("cliente"));
                             Datos(2)->setText(c.texto("codigo"));
                             Datos(3)->setText(c.numero("cantidad"));
                             Datos(4)->setText(c.texto("operadorinicia"));
                             Datos(5)->setText(c.texto("operadortermina"));
                             fijarDatos(6, c.texto("obs"));
                             // Kept exactly as read, even when invalid, because the save receives
                             // it apart from the date in the picker.
                             m_fechaCargada = c.valor("fecha").toDate();
                             if (m_fechaCargada.isValid())
                                 Fecha->setDate(m_fechaCargada);
                             Status->setText(c.texto("status"));
                             // The status label must be set before this line, which reads it back
                             // to tell whether the order is cancelled.
                             mostrarMotivoBaja(c, Status->text() == kBajaProduccion);
                         });
    });
    // 2. The lines, one row each, with the code last searched in a list
    // marked.
    paso([&] {
        cargarPartidas(e.base,
                       QStringLiteral("select codigo, descripcion, unidad, cantidad, consumo, costo "
                                      "from [produccion detalles] where produccion = ? order by item"),
                       clave,
                       {{CP::Codigo, "codigo", true},
                        {CP::Descripcion, "descripcion", true},
                        {CP::Unidad, "unidad", true},
                        {CP::Cantidad, "cantidad", false},
                        {CP::Consumo, "consumo", false},
                        {CP::Costo, "costo", false}},
                       true);
    });
    // 3. The boxes as on leaving them, the customer's name with them.
    desenfocarCajas({0, 1, 3}, EnlaceCajasCliente(entorno()));
    // 4.
    paso([&] { CalcularTotales(); });
    // The finished product's name and unit before Guardar is decided: a
    // product gone from the catalogue empties the box, and the grid follows
    // Guardar.
    paso([&] { fijarProductoTerminado(Datos(2)->text(), false); });
    // 5.
    Guardar->setVisible(e.sesion.PermitirGuardar && !soloLectura());
    // Being visible and being enabled are separate: the permission and the read-only mode hide the
    // button, the order's values disable it. This must come before ConfigurarPartidas, which is
    // passed the enabled state.
    actualizarGuardar();
    {
        // Lives only within these braces, so the grouping of grid changes has ended when
        // celdaCambiada runs.
        const Rejilla::CambiosAgrupados cambios(*Fg1);
        ConfigurarPartidas(*Fg1, TipoPartidas::Produccion, Guardar->isEnabled());
    }
    // 7.
    celdaCambiada();
}

// ---- values

DatosProduccion FrmProduccionOrden::LeerDatos() const
{
    // Collects the window's values into a record without touching a widget. Folio and customer are
    // cut to whole numbers by the cast, so a customer read as 12.7 would give 12.
    DatosProduccion d;
    d.Serie = Serie->text();
    d.Folio = qint32(ValorNumerico(Datos(0)->text()));
    d.Cliente = qint32(ValorNumerico(Datos(1)->text()));
    d.Codigo = LimpiarTexto(Datos(2)->text());
    d.Cantidad = ValorNumerico(Datos(3)->text());
    d.OperadorInicia = LimpiarTexto(Datos(4)->text());
    d.OperadorTermina = LimpiarTexto(Datos(5)->text());
    d.Obs = LimpiarTexto(textoDatos(6));
    d.Fecha = Fecha->date();
    d.Status = Status->text();
    for (int f : filasConCodigo()) {
        PartidaProduccion p;
        p.Item = int(valorCelda(f, 0));
        p.Codigo = textoCelda(f, CP::Codigo);
        p.Descripcion = textoCelda(f, CP::Descripcion);
        p.Unidad = textoCelda(f, CP::Unidad);
        p.Cantidad = valorCelda(f, CP::Cantidad);
        p.Costo = valorCelda(f, CP::Costo);
        d.Partidas << p;
    }
    return d;
}

// The rule itself is the free function of the same name; without the leading `::` the call would
// find this member instead. An incomplete load refuses the save before the rule is even asked.
bool FrmProduccionOrden::PermiteGuardarProduccion() const
{
    return !cargaIncompleta()
           && ::PermiteGuardarProduccion(Status->text(), Datos(0)->text(), Datos(1)->text(), Datos(2)->text(),
                                         Datos(3)->text());
}

void FrmProduccionOrden::actualizarGuardar()
{
    // The null test allows calls that come before either control has been created.
    if (Guardar && Status)
        Guardar->setEnabled(PermiteGuardarProduccion());
}

// Passes the quantity to produce to the cost chain, which works on the grid and returns the
// order's cost. The label shows it with two decimals, 1234.5 as 1,234.50. Nothing is caught here,
// so the callers in this class wrap it in paso or ConManejoDeErrores.
void FrmProduccionOrden::CalcularTotales()
{
    const double costo = CalcularCostosRejilla(*Fg1, ValorNumerico(Datos(3)->text()));
    Costo->setText(FormatoNumero(costo, kFormatoCostoProduccion));
}

// ---- header inputs

bool FrmProduccionOrden::eventFilter(QObject *objeto, QEvent *evento)
{
    // A box is left when the focus goes to another control of the window,
    // not while a lookup or a message stands over it: the lookup works on
    // the text as it was typed.
    if (evento->type() == QEvent::FocusOut) {
        // Returning false lets the box itself have the event but keeps it from the base's filter.
        // Only the six header boxes are exempted; the notes and the grid go on to the base.
        const Qt::FocusReason razon = static_cast<QFocusEvent *>(evento)->reason();
        if (razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason)
            for (int i = 0; i <= 5; ++i)
                if (objeto == Datos(i))
                    return false;
    }
    return VentanaDocumento::eventFilter(objeto, evento);
}

// In the add window the finished product is searched before the totals, because exploding it
// changes the lines they are worked out from. Only the product and the quantity boxes affect the
// costs, so the other boxes skip the calculation. A null from desenfocarCaja ends it at once.
void FrmProduccionOrden::salirDeCaja(int indice)
{
    QLineEdit *caja = desenfocarCaja(indice, EnlaceCajasCliente(entorno()));
    if (!caja)
        return;
    if (alta() && indice == 2)
        BuscarProductoTerminado(caja->text());
    if (indice == 2 || indice == 3)
        ConManejoDeErrores([&] { CalcularTotales(); });
}

void FrmProduccionOrden::ayudaDeCaja(int indice)
{
    Entorno &e = entorno();
    // The product box has no tag to name a list, so its lookup is sent to AyudaProduccion instead.
    if (alta() && indice == 2) {
        AyudaProduccion(QStringLiteral("C"));
        return;
    }
    // The edit window looks up only the customer; in the add window the
    // boxes' tags decide, and only the customer's names a lookup.
    QLineEdit *caja = Datos(indice);
    if (!caja || (!alta() && indice != 1))
        return;
    MostrarAyuda(caja, Serie, QStringLiteral("produccion"), AyudaPrograma(), e.base, EntornoAyudaDe(e));
}

bool FrmProduccionOrden::teclaEnCaja(int indice, QKeyEvent &tecla)
{
    const int clave = tecla.key();
    const bool ctrl = tecla.modifiers() & Qt::ControlModifier;
    if (ctrl && (clave == Qt::Key_Return || clave == Qt::Key_Enter || clave == Qt::Key_Down))
        // A box of one line does nothing; the observations start a new line.
        return Datos(indice) != nullptr;
    if (clave == Qt::Key_F8) {
        // The add window unlocks its folio, the edit window its quantity.
        const int desbloquea = alta() ? 0 : 3;
        // Works as a toggle: a second F8 locks the box again. In any other box F8 changes nothing,
        // yet it still returns true and never reaches the base's handler.
        if (indice == desbloquea)
            Datos(indice)->setReadOnly(!Datos(indice)->isReadOnly());
        return true;
    }
    return VentanaDocumento::teclaEnCaja(indice, tecla);
}

// Fills the product's code, name and unit from the catalogue, and with `explotar` its component
// lines too. The box takes the code as the catalogue holds it, cleaned, in place of the typed one.
// An empty code skips the query and ends like one not found: box and unit cleared, and "F1" in the
// name label.
void FrmProduccionOrden::fijarProductoTerminado(const QString &codigo, bool explotar)
{
    Entorno &e = entorno();
    bool encontrado = false;
    if (!codigo.isEmpty()) {
        // The main code only: an alternate code names no finished product.
        Consulta c(e.base, QStringLiteral("select codigo, producto, unidad from productos where codigo = ?"));
        c << codigo;
        c.ejecutar();
        if (c.siguiente()) {
            encontrado = true;
            Datos(2)->setText(LimpiarTexto(c.valor(0)));
            Nombre(1)->setText(LimpiarTexto(c.valor(1)));
            Unidad->setText(LimpiarTexto(c.valor(2)));
        }
    }
    if (!encontrado) {
        Datos(2)->clear();
        Nombre(1)->setText(QStringLiteral("F1"));
        Unidad->clear();
    }
    // Tests the code passed in, since the box may have been rewritten or cleared above. The
    // current cell is refreshed only when ExplotarConsumos answers true.
    if (explotar && !codigo.isEmpty() && ExplotarConsumos(e.base, *Fg1, codigo))
        celdaCambiada();
}

// For a product chosen while adding: it also explodes the components into the grid, with errors
// handled here so that callers need not catch them.
void FrmProduccionOrden::BuscarProductoTerminado(const QString &codigo)
{
    ConManejoDeErrores([&] { fijarProductoTerminado(codigo, true); });
}

// Same reading as BuscarProductoTerminado, but the component lines are left alone.
void FrmProduccionOrden::LeerProductoTerminado(const QString &codigo)
{
    ConManejoDeErrores([&] { fijarProductoTerminado(codigo, false); });
}

// Two lookups in one: "C" picks the finished product, "P" picks the component of the current grid
// line. Any other mode does nothing.
void FrmProduccionOrden::AyudaProduccion(const QString &modo)
{
    Entorno &e = entorno();
    if (modo == QLatin1String("C")) {
        // The finished product of a stored order does not change.
        if (!alta())
            return;
        // Declared outside the handler so that it stays empty when the list is closed without a
        // choice; the test below then leaves the order untouched.
        QString codigo;
        ConManejoDeErrores([&] {
            Ayuda &ayuda = AyudaPrograma();
            const EntornoAyuda contexto = EntornoAyudaDe(e);
            ArgumentosAyuda argumentos;
            argumentos.Texto = Datos(2)->text();
            PrepararAyuda(ayuda, TipoAyuda::Produccion, argumentos, contexto);
            if (MDIInicioTablas::Mostrar(ayuda, e.base, contexto, this))
                codigo = LimpiarTexto(ayuda.Resultado[0]);
        });
        if (codigo.isEmpty())
            return;
        BuscarProductoTerminado(codigo);
        Datos(3)->setFocus();
        ConManejoDeErrores([&] { CalcularTotales(); });
        return;
    }
    if (modo != QLatin1String("P"))
        return;
    // The row is taken before the list opens, so the chosen code goes to the line the lookup was
    // asked for.
    const int f = Fg1->fila();
    const std::optional<QString> codigo = productoDeLineaActual(e.base, EntornoAyudaDe(e), TipoAyuda::Productos);
    if (!codigo)
        return;
    BuscarComponente(*codigo, f, 0);
    Fg1->fijarCelda(f, CP::Descripcion);
    Fg1->mostrarCelda(f, CP::Descripcion);
    ConManejoDeErrores([&] { CalcularTotales(); });
}

// ---- the grid

void FrmProduccionOrden::BuscarComponente(const QString &codigo, int fila, double cantidad)
{
    // The `::` reaches the free function that fills the line; without it this member would be
    // looked up. A code typed or picked passes 0 as quantity, while a pasted line passes its own.
    ConManejoDeErrores([&] { ::BuscarComponente(entorno().base, *Fg1, codigo, fila, cantidad); });
}

void FrmProduccionOrden::EditarDescripcion()
{
    editarDescripcionPartida();
}

// Puts the typed text in its final form once a cell's edit ends, then works out the totals
// whichever column it was. A code is searched and fills its line; the other editable cells are
// kept only if the line has a code.
void FrmProduccionOrden::terminarEdicion(int fila, int columna)
{
    Fg1->fijarColorFondo(fila, columna, QColor());
    const QString texto = Fg1->texto(fila, columna);
    const bool conCodigo = !Fg1->texto(fila, CP::Codigo).isEmpty();
    switch (columna) {
    case CP::Codigo:
        BuscarComponente(CodigoDeCeldaPartida(texto), fila, 0);
        break;
    case CP::Descripcion:
    case CP::Unidad:
        // On a coded line "kg" becomes "KG"; on a line without a code the cell is emptied.
        Fg1->fijarTexto(fila, columna, conCodigo ? LimpiarTexto(texto).toUpper() : QString());
        break;
    case CP::Cantidad:
    case CP::Costo:
        // Read as a number and written back as text, so what stays in the cell is the value the
        // calculation will read.
        Fg1->fijarTexto(fila, columna, conCodigo ? TextoDeValor(ValorNumerico(texto)) : QString());
        break;
    default:
        break;
    }
    ConManejoDeErrores([&] { CalcularTotales(); });
}

// Pastes, reviews the pasted lines and works out the totals, each under its own handler, so an
// error handled in one does not skip the next. When the grid cannot be edited only the totals are
// done.
void FrmProduccionOrden::PegarPartidas(const QString &texto)
{
    if (rejillaEditable()) {
        // Taken before the paste, so the review starts at the row that was current then. qMax
        // keeps it below the heading: with one fixed row and row 0 current, it gives 1.
        const int primera = qMax(Fg1->filasFijas(), Fg1->fila());
        ConManejoDeErrores([&] { PegarTextoEnPartidas(*Fg1, texto); });
        // Every line from the current one down is entered again from its
        // code, with its own per-unit quantity.
        ConManejoDeErrores([&] {
            RevisarPegadoPartidas(
                *Fg1, TipoPartidas::Produccion, primera, -1, CP::Cantidad,
                [this](const QString &codigo, int fila, double cantidad) { BuscarComponente(codigo, fila, cantidad); });
        });
    }
    ConManejoDeErrores([&] { CalcularTotales(); });
}

bool FrmProduccionOrden::teclaRejilla(int clave, Qt::KeyboardModifiers modificadores)
{
    if (clave != Qt::Key_F1)
        return VentanaDocumento::teclaRejilla(clave, modificadores);
    // The consumption is computed: F1 there offers nothing to pick.
    if (Fg1->columna() != CP::Consumo)
        AyudaProduccion(QStringLiteral("P"));
    // F1 counts as handled in the consumption column too, so the base never sees it.
    return true;
}

// ---- the save

void FrmProduccionOrden::aplicarRechazo(const RechazoProduccion &rechazo)
{
    // Links each focus a rejection can name to its control, with the code column as the one to go
    // to in the grid.
    rechazarDocumento(rechazo, {{FocoProduccion::Observaciones, Notas(6)}, {FocoProduccion::Rejilla, Fg1}}, CP::Codigo);
}

// The checks stop at the first that fails: header and permission, then the lines, then the list's
// password. LeerDatos is called inside the lambda, so the values are read after the focus change
// has closed an open cell edit.
bool FrmProduccionOrden::ValidarProduccion()
{
    Entorno &e = entorno();
    // The grid takes the focus, which ends a cell being edited.
    Fg1->setFocus();
    // Leaving a box may have just disabled Guardar (a customer that does
    // not exist reads 0).
    if (!PermiteGuardarProduccion())
        return false;
    // The list window's password is not asked for refused lines.
    return validarEncabezado(
               e.permisosUsuario.Produccion,
               [&] { return RevisarProduccion(LeerDatos(), alta(), e.sesion, hoyDelCambio(e.base)); },
               &FrmProduccionOrden::aplicarRechazo)
           && ValidarPartidas(*Fg1) && verificarSeguridadDeLista();
}

// Gives the base the check, the save and the handling of a rejection. The save reads the controls
// again rather than reusing the record that was checked.
void FrmProduccionOrden::GuardarProduccion()
{
    Entorno &e = entorno();
    guardarDocumento(
        &FrmProduccionOrden::ValidarProduccion,
        [&] {
            // In an add window the loaded date is a null QDate, since only CargarProduccion sets
            // it.
            const ContextoGuardadoProduccion ctx{e.base, e.sesion, e.empresa, e.registroActual.Produccion,
                                                 m_fechaCargada};
            return ::GuardarProduccion(ctx, LeerDatos(), alta());
        },
        &FrmProduccionOrden::aplicarRechazo, e.registroActual.Produccion, QStringLiteral("produccion"));
}

// The edit window takes its key from registroActual.Produccion when it loads, so the opener
// receives that field along with the key to show.
void VerProduccionSoloLectura(const QString &clave)
{
    AbrirDocumentoSoloLectura<FrmProduccionC>(entorno().registroActual.Produccion, clave);
}
