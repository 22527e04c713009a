/*
 * Runs the stock transfer window in both modes: it builds the widgets, fills them for a new or a
 * stored transfer, reacts to edits and hands the values to the folder's free functions, which
 * check and save them. A grid edit goes through terminarEdicion, which settles the cells that
 * depend on it and ends in CalcularTotales. Guardar passes guardarDocumento the check, the save
 * and the refusal handler, and check and save each take a fresh LeerDatos. The key of the transfer
 * to load or change is not a member: it travels in the shared registroActual.Traspaso.
 */
#include "frmtraspaso.h"

#include "partidastraspaso.h"

#include "catalogs/herramientas/mdiinicioagregar.h"
#include "catalogs/herramientas/mdiinicioprecios.h"
#include "catalogs/herramientas/preciosnivel.h"
#include "common/documentos/numeracion.h"
#include "common/documentos/partidas.h"
#include "common/documentos/pegadopartidas.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/entradatexto.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "lists/ayudas/ayuda.h"
#include "lists/cajastexto/cajastexto.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazusuario.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace C = ColumnasTraspaso;

namespace {

// Empty lines of the add window; terminarNuevo is given one more than this, 100.
constexpr int kLineasAlta = 99;

} // namespace

// The three member pointers are the steps of the opening: build the widgets, then start a new
// transfer or load the stored one.
FrmTraspaso::FrmTraspaso(Modo modo, QWidget *padre, bool soloLectura)
    : VentanaDocumento(modo, EntornoDeDocumento(entorno()), padre, soloLectura)
{
    // Every change of the folio, the program's own included, decides Guardar.
    guardarConCadaCambio();
    // The add window starts on the source place, a list rather than a box.
    abrirDocumento<FrmTraspaso>({QStringLiteral("FrmTraspasos"), QStringLiteral("Traspasos"), 1000, 660, -1},
                                &FrmTraspaso::construir, &FrmTraspaso::InicializarTraspaso,
                                &FrmTraspaso::CargarTraspaso);
    // Has to follow abrirDocumento, because Combo0 is null until construir has run.
    if (alta())
        Combo0->setFocus();
}

// Creates the controls first and places them afterwards. Tienda and box 3 exist only in the edit
// window, so code that the add window also runs must not touch them.
void FrmTraspaso::construir()
{
    auto *raiz = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    raiz->addLayout(g);
    auto etiqueta = [this](const QString &texto) { return new QLabel(texto, this); };
    Serie = etiquetaNegrita(QStringLiteral("Serie"), QString());
    Status = etiquetaNegrita(QStringLiteral("Status"), kAplicado.toString());
    // The first argument is the index by which Datos, salirDeCaja and ayudaDeCaja know the box: 0
    // the folio, 1 the reference, 2 the remarks.
    nuevaCaja(0, 10, QStringLiteral("1"));
    nuevaCaja(1, 50);
    nuevaCaja(2, 255);
    Datos(0)->setAlignment(Qt::AlignCenter);
    Datos(0)->setMaximumWidth(110);
    Datos(0)->setReadOnly(true);
    Datos(0)->setToolTip(QStringLiteral("Catálogo de series"));
    // Both lists take their entries from LugaresTraspaso, so the chosen text is one that
    // NumeroLugar can turn into a warehouse number.
    const auto lista = [this](const QString &nombre) {
        auto *c = new QComboBox(this);
        c->setObjectName(nombre);
        c->addItems(LugaresTraspaso());
        filtrarLista(c);
        return c;
    };
    Combo0 = lista(QStringLiteral("Combo0"));
    Combo1 = lista(QStringLiteral("Combo1"));
    Fecha = nuevaFecha(QStringLiteral("Fecha"));

    auto *estado = new QHBoxLayout;
    estado->addWidget(Status);
    // In the add window Tienda stays null; CargarTraspaso, which writes to it, belongs to the edit
    // window.
    if (!alta())
        Tienda = nuevaTienda(estado, 16, true);
    estado->addStretch();
    auto *destino = new QHBoxLayout;
    destino->addWidget(etiqueta(QStringLiteral("A:")));
    destino->addWidget(Combo1);
    destino->addStretch();
    colocarCeldas(g, {{QStringLiteral("Traspaso:"), Datos(0), 0, 0},
                      {Serie, 0, 2},
                      {estado, 0, 3},
                      {QStringLiteral("De:"), Combo0, 1, 0, 2},
                      {destino, 1, 3}});
    // The captions of the last column keep to the right of theirs.
    const std::pair<QString, QWidget *> derecha[] = {{QStringLiteral("Fecha:"), Fecha},
                                                     {QStringLiteral("Referencia:"), Datos(1)}};
    // The index serves as both pair and grid row: Fecha lands on row 0 and Referencia on row 1,
    // with captions in column 4 and boxes in column 5.
    for (int fila = 0; fila < 2; ++fila) {
        g->addWidget(etiqueta(derecha[fila].first), fila, 4, Qt::AlignRight);
        g->addWidget(derecha[fila].second, fila, 5);
    }
    g->setColumnStretch(3, 1);

    colocarPartidas(raiz, TipoPartidas::Traspasos, 4, true);

    auto *abajo = new QHBoxLayout;
    raiz->addLayout(abajo);
    auto *notas = new QGridLayout;
    notas->addWidget(etiqueta(QStringLiteral("OBSERVACIONES")), 0, 0);
    notas->addWidget(Datos(2), 1, 0);
    // Box 3 holds the cancellation reason, which only a stored transfer can have; the load fills
    // it through mostrarMotivoBaja.
    if (!alta())
        nuevaCajaMotivoBaja(3, notas, 2, 1);
    notas->setRowStretch(3, 1);
    abajo->addLayout(notas, 1);
    abajo->addWidget(marcoDeTotales());

    QGridLayout *botones = rejillaGuardarYSalir();
    AplicarDescuento = new QPushButton(QStringLiteral("&Descuento >>"), this);
    AplicarDescuento->setObjectName(QStringLiteral("AplicarDescuento"));
    filtrarBotones({AplicarDescuento});
    botones->addWidget(AplicarDescuento, 0, 0, 1, 2);
    abajo->addLayout(botones);
    connect(Guardar, &QPushButton::clicked, this, &FrmTraspaso::GuardarTraspaso);
    connect(AplicarDescuento, &QPushButton::clicked, this, &FrmTraspaso::aplicarDescuento);

    fijarOrdenTabulacion({Datos(0), Fecha, Combo0, Combo1, Datos(1), Datos(2), Fg1, AplicarDescuento, Guardar, Salir});
}

int FrmTraspaso::longitudEdicion(int columna) const
{
    // Built once and shared by the windows. A column without an entry yields 0 below.
    static const QMap<int, int> longitudes{{C::Codigo, 20}, {C::Cantidad, 12}, {C::Precio, 12}, {C::Dcto, 12},
                                           {C::Costo, 12},  {C::Com, 6},       {C::Obs, 100}};
    return longitudes.value(columna, 0);
}

// ---- opening

void FrmTraspaso::InicializarTraspaso()
{
    // The series label is set before siguienteFolio because the next folio is looked up for the
    // text that label shows.
    Entorno &e = entorno();
    Fecha->setDate(QDate::currentDate());
    Serie->setText(e.seriesPredeterminadas.Traspasos);
    siguienteFolio(e.base, QStringLiteral("traspasos"), Serie->text());
    // Both lists start on the same place, a pair RevisarTraspaso refuses, so the user has to
    // change at least one of them before the transfer can be saved.
    Combo0->setCurrentIndex(0);
    Combo1->setCurrentIndex(0);
    terminarNuevo(kLineasAlta + 1, TipoPartidas::Traspasos);
}

void FrmTraspaso::CargarTraspaso()
{
    // Header and lines are read under separate error handling, so each has its own outcome. The
    // later steps depend on the values loaded here, above all the status and the folio, which
    // decide Guardar.
    Entorno &e = entorno();
    const QString clave = e.registroActual.Traspaso;
    // Stands until the row is read. If no row is found the folio stays 0, and PuedeGuardarTraspaso
    // then answers false even though the status label was created as applied.
    Datos(0)->setText(QStringLiteral("0"));
    Fecha->setDate(QDate::currentDate());
    // 1., 2. The header.
    ConManejoDeErrores([&] {
        LeerFilaPorClave(e.base, QStringLiteral("select * from traspasos where traspaso = ?"), clave,
                         [&](const FilaGuardada &c) {
                             Serie->setText(c.texto("serie"));
                             Datos(0)->setText(c.numero("folio"));
                             Datos(1)->setText(c.texto("referencia"));
                             Datos(2)->setText(c.texto("obs"));
                             // findText gives -1 for a place that is not in the list; qMax turns
                             // that into 0, so the first entry is shown instead of an empty list.
                             const auto seleccionar = [](QComboBox *combo, const QString &lugar) {
                                 combo->setCurrentIndex(qMax(0, combo->findText(lugar)));
                             };
                             seleccionar(Combo0, c.texto("de"));
                             seleccionar(Combo1, c.texto("a"));
                             Fecha->setDate(c.valor("fecha").toDate());
                             Tienda->setText(c.numero("tienda"));
                             Status->setText(c.texto("status"));
                             // Reads the label filled just above, so the status must be set first.
                             mostrarMotivoBaja(c, Status->text() == kBajaTraspaso);
                         });
    });
    // 3. The lines, one row each.
    ConManejoDeErrores([&] {
        // Each entry pairs a grid column with a field of the row; the last flag is true for the
        // text fields. Grid columns that are not named here, such as 14, receive nothing from the
        // stored row. The order by item keeps the lines in their stored sequence.
        cargarPartidas(e.base, QStringLiteral("select * from [traspasos detalles] where traspaso = ? order by item"),
                       clave,
                       {{1, "codigo", true},
                        {2, "descripcion", true},
                        {3, "unidad", true},
                        {4, "cantidad", false},
                        {5, "precio", false},
                        {6, "importe", false},
                        {7, "dcto", false},
                        {8, "descuento", false},
                        {9, "subtotal", false},
                        {10, "impuesto", false},
                        {11, "iva", false},
                        {12, "total", false},
                        {13, "costo", false},
                        {15, "com", false},
                        {23, "obs", true}},
                       true);
    });
    // 4. to 8.
    desenfocarCaja(0, EnlaceCajasCliente(entorno()));
    terminarCarga(TipoPartidas::Traspasos, e.sesion.PermitirGuardar);
    // From here on actualizarGuardar leaves the edit window's button alone. Setting this before
    // the load has ended would freeze Guardar on a state worked out from the provisional folio 0.
    m_cargada = true;
    // A transfer that cannot change takes no discount either.
    AplicarDescuento->setEnabled(Guardar->isEnabled());
}

// ---- values

DatosTraspaso FrmTraspaso::LeerDatos() const
{
    // Built anew from the widgets on each call, so a caller that needs one consistent picture
    // should keep the returned record rather than call twice.
    DatosTraspaso d;
    d.Serie = Serie->text();
    // The cast drops any decimals, and a text that reads as 0 gives folio 0.
    d.Folio = qint32(ValorNumerico(Datos(0)->text()));
    d.Referencia = LimpiarTexto(Datos(1)->text());
    d.Obs = LimpiarTexto(Datos(2)->text());
    d.Fecha = Fecha->date();
    d.Status = Status->text();
    d.De = Combo0->currentText();
    d.A = Combo1->currentText();
    d.Impuesto = PrimerValorPositivo(*Fg1, C::Impuesto);
    // leerPartidas walks the coded lines; the callback only adds the cost, the commission and the
    // line's remark.
    d.Partidas = leerPartidas<PartidaTraspaso>([this](int f, PartidaTraspaso &p) {
        p.Costo = valorCelda(f, C::Costo);
        p.Com = valorCelda(f, C::Com);
        p.Obs = textoCelda(f, C::Obs);
    });
    return d;
}

int FrmTraspaso::lugarOrigen() const
{
    // Gives 1 to 5 for a warehouse, 0 for "FORANEO" and -1 for a text that is not a known place.
    return NumeroLugar(Combo0->currentText());
}

bool FrmTraspaso::PuedeGuardar() const
{
    return PuedeGuardarTraspaso(Status->text(), Datos(0)->text());
}

void FrmTraspaso::actualizarGuardar()
{
    // The edit window's Guardar is decided once, when it loads: typing in
    // its boxes does not change it.
    if (Guardar && (alta() || !m_cargada))
        Guardar->setEnabled(PuedeGuardar());
}

void FrmTraspaso::CalcularTotales()
{
    mostrarTotales(CalcularPartidasTraspaso(*Fg1, !alta()));
}

// ---- header inputs

void FrmTraspaso::salirDeCaja(int indice)
{
    // When the base answers false for the box, neither the totals nor Guardar are worked out
    // again.
    if (!desenfocarCaja(indice, EnlaceCajasCliente(entorno())))
        return;
    CalcularTotales();
    if (alta())
        actualizarGuardar();
}

void FrmTraspaso::ayudaDeCaja(int indice)
{
    // The folio's lookup kind is none the lookup offers: F1 only rewrites
    // it as a whole number. The other boxes carry no lookup.
    if (indice == 0)
        Datos(0)->setText(QString::number(qint64(ValorNumerico(Datos(0)->text()))));
}

bool FrmTraspaso::dobleClicEnCaja(int indice)
{
    // In the edit window the double click acts only while the transfer can still be saved; the add
    // window always accepts it.
    if (alta() || Guardar->isEnabled())
        ayudaDeCaja(indice);
    return false;
}

// ---- the grid

void FrmTraspaso::siguienteCelda()
{
    // Entry follows the usual typing path: from the code to the quantity, from there straight to
    // the remark. Other columns move one step to the right.
    int f = Fg1->fila(), c = Fg1->columna();
    if (c == C::Codigo) {
        c = C::Cantidad;
    } else if (c == C::Cantidad) {
        c = C::Obs;
    } else if (c >= Fg1->columnas() - 1) {
        // Past the last column the cursor returns to the code of the next row; on the last row it
        // returns to the code of that same row, since no row is added here.
        c = C::Codigo;
        if (f < Fg1->filas() - 1)
            ++f;
    } else {
        ++c;
        // Hidden columns are stepped over, but the search stops at the last column whatever its
        // state, so c never leaves the grid.
        while (c < Fg1->columnas() - 1 && Fg1->columnaOculta(c))
            ++c;
    }
    Fg1->fijarCelda(f, c);
    Fg1->mostrarCelda(f, c);
}

void FrmTraspaso::terminarEdicion(int fila, int columna)
{
    // An invalid QColor removes the cell's own background colour.
    Fg1->fijarColorFondo(fila, columna, QColor());
    const bool sinCodigo = Fg1->texto(fila, C::Codigo).isEmpty();
    if (columna == C::Codigo) {
        // Loading the product can leave the code cell different from what was typed, which is why
        // the next condition reads the cell again instead of using sinCodigo.
        CargarProductoPartida(CodigoDeCeldaPartida(Fg1->texto(fila, C::Codigo)), fila, 0);
        if (alta() && !Fg1->texto(fila, C::Codigo).isEmpty())
            ChecarExistenciaPartida(fila);
    } else if (columna == C::Cantidad) {
        // A quantity means nothing without a product, so it is erased on a line that has no code.
        if (sinCodigo)
            Fg1->fijarTexto(fila, C::Cantidad, QString());
        else if (alta())
            ChecarExistenciaPartida(fila);
    } else {
        // The remaining columns get the text that the transfer's edit rule returns for them; if
        // the rule fails, the cell keeps what was typed.
        ConManejoDeErrores(
            [&] { Fg1->fijarTexto(fila, columna, TextoTrasEditarTraspaso(entorno().base, *Fg1, fila, columna)); });
    }
    // Runs after every branch, since a code, a quantity or a price each alter the sums.
    CalcularTotales();
}

void FrmTraspaso::CargarProductoPartida(const QString &codigo, int fila, double cantidad)
{
    // Fills the row through the global routine of the same name; without the leading :: the method
    // would call itself. An unknown code leads to the quick-add offer, and an accepted offer calls
    // this method again with the code just added.
    Entorno &e = entorno();
    bool encontrado = true;
    // The add window passes no rate, while the edit window passes the company's.
    const std::optional<double> impuesto = alta() ? std::nullopt : std::optional<double>(e.empresa.Impuesto);
    // After an error it is not known whether the product exists, so the quick add is not offered.
    if (!ConManejoDeErrores(
            [&] { encontrado = ::CargarProductoPartida(e.base, *Fg1, codigo, fila, cantidad, alta(), impuesto); }))
        return;
    // An empty code counts as a cleared line, not as a missing product.
    if (encontrado || codigo.isEmpty())
        return;
    if (const std::optional<QString> agregado = OfrecerAltaRapida(codigo, this))
        CargarProductoPartida(*agregado, fila, 0);
}

bool FrmTraspaso::ChecarExistenciaPartida(int fila)
{
    // A row outside the data rows has nothing to check and passes.
    if (fila < Fg1->filasFijas() || fila >= Fg1->filas())
        return true;
    // No message means the line passes. A message only informs: terminarEdicion ignores the
    // result, so the quantity stays in the cell for the user to correct.
    const std::optional<QString> mensaje = ::ChecarExistenciaPartida(*Fg1, fila, lugarOrigen(),
                                                                     entorno().empresa.Guardar_Sin_Existencias);
    if (mensaje)
        MsgBox(*mensaje, Botones::Aceptar, Icono::Critico);
    return !mensaje;
}

void FrmTraspaso::BuscarProductoPartida(const QString &modo)
{
    // "P" is the only mode handled; F1 and the grid's menu both send it.
    if (modo != QLatin1String("P"))
        return;
    Entorno &e = entorno();
    // Taken before the lookup opens, so the chosen product goes to the line from which it was
    // requested.
    const int f = Fg1->fila();
    const std::optional<QString> codigo = productoDeLineaActual(e.base, EntornoAyudaDe(e),
                                                                TipoAyuda::ProductosAlmacenes);
    if (!codigo)
        return;
    CargarProductoPartida(*codigo, f, 0);
    Fg1->fijarCelda(f, C::Cantidad);
    Fg1->mostrarCelda(f, C::Cantidad);
    CalcularTotales();
}

void FrmTraspaso::ElegirPrecioPartida()
{
    // On a heading row the code stays empty: the price window still opens, but the condition below
    // then writes nothing.
    const int f = Fg1->fila();
    const QString codigo = f >= Fg1->filasFijas() ? Fg1->texto(f, C::Codigo) : QString();
    // The choice comes back through this shared record. It is emptied first, or a price picked on
    // an earlier call would be taken when the user closes the window without choosing.
    precioElegido() = PrecioElegido{};
    MDIInicioPrecios::Precios(codigo, false, this);
    // From the stock history (Guardar hidden) nothing is written.
    if (precioElegido().Elegido && !codigo.isEmpty() && (alta() || !Guardar->isHidden())) {
        Fg1->fijarTexto(f, C::Precio, TextoDeValor(precioElegido().Venta));
        CalcularTotales();
    }
}

void FrmTraspaso::PegarPartidas(const QString &texto)
{
    // Fixed before the paste, which could move the current row. If the cursor is on a heading row
    // the paste starts at the first data row: with one fixed row and the cursor on row 0, that is
    // row 1.
    const int primera = qMax(Fg1->filasFijas(), Fg1->fila());
    // Every line from the current one down is entered again from its code,
    // with its pasted quantity and no stock check.
    pegarEnPartidas(alta() || Guardar->isEnabled(), texto, [&](int) {
        RevisarPegadoPartidas(*Fg1, TipoPartidas::Traspasos, primera, -1, C::Cantidad,
                              [this](const QString &codigo, int fila, double cantidad) {
                                  CargarProductoPartida(codigo, fila, cantidad);
                              });
    });
}

bool FrmTraspaso::teclaRejilla(int clave, Qt::KeyboardModifiers modificadores)
{
    // Only F1 is special here: on the price column it opens the prices, elsewhere the product
    // lookup. Other keys go to the base class.
    if (clave != Qt::Key_F1)
        return VentanaDocumento::teclaRejilla(clave, modificadores);
    if (Fg1->columna() == C::Precio)
        ElegirPrecioPartida();
    else
        BuscarProductoPartida(QStringLiteral("P"));
    return true;
}

void FrmTraspaso::aplicarDescuento()
{
    descuentoDePartidas(&AplicarDescuentoTraspaso);
}

// ---- the save

void FrmTraspaso::aplicarRechazo(const RechazoTraspaso &rechazo)
{
    // Links each focus a refusal can ask for with its control. FocoTraspaso::Queda has no entry,
    // as it asks for no move.
    rechazarDocumento(rechazo, {{FocoTraspaso::Observaciones, Datos(2)}, {FocoTraspaso::Rejilla, Fg1}}, C::Codigo);
}

bool FrmTraspaso::ValidarTraspaso()
{
    // The checks run in this order and stop at the first that fails: the user's permission and the
    // header rules, then the grid lines, then the list's password.
    Entorno &e = entorno();
    // The list window's password is not asked for refused lines.
    return validarEncabezado(
               e.permisosUsuario.Traspasos,
               [&] { return RevisarTraspaso(LeerDatos(), alta(), e.sesion, hoyDelCambio(e.base)); },
               &FrmTraspaso::aplicarRechazo)
           && ValidarPartidas(*Fg1) && verificarSeguridadDeLista();
}

void FrmTraspaso::GuardarTraspaso()
{
    Entorno &e = entorno();
    guardarDocumento(
        &FrmTraspaso::ValidarTraspaso,
        [&] {
            // The key matters only when a stored transfer is changed; an add gets its own key from
            // the folio it takes.
            const ContextoGuardadoTraspaso ctx{e.base, e.sesion, e.empresa, e.registroActual.Traspaso};
            return ::GuardarTraspaso(ctx, LeerDatos(), alta());
        },
        &FrmTraspaso::aplicarRechazo, e.registroActual.Traspaso, QStringLiteral("traspaso"));
}

void VerTraspasoSoloLectura(const QString &clave)
{
    // The edit window reads its key from registroActual.Traspaso while it is being built, so the
    // opener is given that field together with the key to show.
    AbrirDocumentoSoloLectura<FrmTraspasosC>(entorno().registroActual.Traspaso, clave);
}
