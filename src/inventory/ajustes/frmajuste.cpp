/*
 * Runs the adjustment window in both modes: the constructor has the base build the controls and
 * then start a new document or load the stored one, and the grid's events refill lines and total.
 * Values leave the widgets through LeerDatos, which the check and the save each call. The writing
 * is done by the routines of guardadoajuste.cpp, whose refusals come back through aplicarRechazo.
 * The session environment is shared state: it gives the connection, the user's rights and, in
 * registroActual.Ajuste, the key to load and store.
 */
#include "frmajuste.h"

#include "partidasajuste.h"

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
#include "lists/ayudas/mdiiniciotablas.h"
#include "lists/bajas/cajamultilinea.h"
#include "lists/cajastexto/cajastexto.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/ui/interfazusuario.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The grid of a new adjustment: 499 empty lines to type into; a loaded one
// gets its lines and as many more.
constexpr int kFilasAjuste = 500;

} // namespace

// A user without PermitirGuardar gets the window opened as read-only, just as a viewer does, so
// the tests on soloLectura() cover both cases.
FrmAjuste::FrmAjuste(Modo modo, QWidget *padre, bool soloLectura)
    : VentanaDocumento(modo, EntornoDeDocumento(entorno()), padre, soloLectura || !entorno().sesion.PermitirGuardar)
{
    // Every change of a box, the program's own included, decides Guardar.
    guardarConCadaCambio();
    fijarAnchoCifras(110);
    // F1 in the code column picks the line's product (ElegirProducto).
    productosConF1();
    // The add window starts on the observation, Notas(1).
    abrirDocumento<FrmAjuste>({QStringLiteral("FrmAjustes"), QStringLiteral("Ajustes de Inventario"), 960, 640},
                              &FrmAjuste::construir, &FrmAjuste::IniciarAjuste, &FrmAjuste::CargarAjuste);
}

// The texts given to Serie and Almacen are placeholders that IniciarAjuste or CargarAjuste
// replaces. Status is different: IniciarAjuste does not touch it, so a new adjustment keeps the
// value set here.
void FrmAjuste::construir()
{
    auto *raiz = raizDesplazable();
    auto *g = new QGridLayout;
    raiz->addLayout(g);
    Serie = etiquetaNegrita(QStringLiteral("Serie"), QStringLiteral("A"));
    Status = etiquetaNegrita(QStringLiteral("Status"), kAltaAjuste.toString());
    Almacen = etiquetaNegrita(QStringLiteral("Almacen"), QStringLiteral("ALMACEN1"));
    nuevaCaja(0, 10, QStringLiteral("1,series"));
    Datos(0)->setAlignment(Qt::AlignCenter);
    Datos(0)->setMaximumWidth(110);
    Datos(0)->setReadOnly(true);
    Fecha = nuevaFecha(QStringLiteral("Fecha"));

    colocarCeldas(g, {{QStringLiteral("Ajuste:"), Datos(0), 0, 0}, {Serie, 0, 2}});
    g->addWidget(new QLabel(QStringLiteral("Fecha:"), this), 0, 3, Qt::AlignRight);
    g->addWidget(Fecha, 0, 4);
    auto *estado = new QHBoxLayout;
    estado->addWidget(new QLabel(QStringLiteral("Status:"), this));
    estado->addWidget(Status);
    estado->addSpacing(16);
    estado->addWidget(new QLabel(QStringLiteral("SI Afecta Inventarido de:"), this));
    estado->addWidget(Almacen);
    // Tienda is created in the edit window alone and stays null in the add window, so code that
    // reads it has to ask alta() first, as LeerDatos does.
    if (!alta())
        Tienda = nuevaTienda(estado, 16);
    estado->addStretch();
    g->addLayout(estado, 1, 0, 1, 5);
    g->setColumnStretch(2, 1);

    auto *marcoObs = new QGroupBox(QStringLiteral("OBSERVACIONES"), this);
    auto *obs = new QVBoxLayout(marcoObs);
    obs->addWidget(nuevaNota(1, 255, 60));
    if (!alta())
        obs->addWidget(nuevaNotaMotivoBaja(2, 40));
    raiz->addWidget(marcoObs);
    connect(Notas(1), &QPlainTextEdit::textChanged, this, [this] { actualizarGuardar(); });

    // Insert only in the code column; Delete clears the editable cells.
    colocarPartidas(raiz, TipoPartidas::Ajustes, 4, true);

    filaDeTotal(raiz, QStringLiteral("Total $:"), 24);
    connect(Guardar, &QPushButton::clicked, this, &FrmAjuste::GuardarAjuste);

    fijarOrdenTabulacion({Datos(0), Fecha, Notas(1), Fg1, Guardar, Salir});
}

// Typed length allowed per column: 20 for the code (1), 12 for entries (5), exits (6) and cost
// (8). The rest answer 0 because the program fills them: description (2), unit (3), stock (4) and
// new stock (7).
int FrmAjuste::longitudEdicion(int columna) const
{
    return columna == 1 ? 20 : (columna == 5 || columna == 6 || columna == 8) ? 12 : 0;
}

// Taken from the header's text at each call, so product lookups follow the warehouse the window
// shows.
int FrmAjuste::almacen() const
{
    return NumeroAlmacenAjuste(Almacen->text());
}

// ---- opening

void FrmAjuste::IniciarAjuste()
{
    Entorno &e = entorno();
    Fecha->setDate(Ahora().date());
    Serie->setText(e.seriesPredeterminadas.Ajustes);
    ConManejoDeErrores([&] {
        // This folio is a proposal. The save hands TomarFolioUnico the series and not this number,
        // so the folio stored can be another.
        Datos(0)->setText(QString::number(
            SiguienteNumero(e.base, QStringLiteral("folio"), kTablaAjustes, QStringLiteral("serie"), Serie->text())));
    });
    Almacen->setText(e.registroActual.AlmacenElegido);
    terminarNuevo(kFilasAjuste, TipoPartidas::Ajustes);
}

// Header and lines load under separate error handling, so a failure in the header does not keep
// the lines from being read. For a key without a row the folio stays 0, and AjusteModificable then
// refuses the save.
void FrmAjuste::CargarAjuste()
{
    Entorno &e = entorno();
    const QString clave = e.registroActual.Ajuste;
    // What a key no row has shows.
    Datos(0)->setText(QStringLiteral("0"));
    Tienda->setText(QStringLiteral("0"));
    Fecha->setDate(Ahora().date());
    // 1. The header.
    ConManejoDeErrores([&] {
        LeerFilaPorClave(e.base, QStringLiteral("select * from [ajustes de inventario] where ajuste = ?"), clave,
                         [&](const FilaGuardada &c) {
                             // A null serie, folio or tienda raises error 94 and ends the header
                             // step at that field; the other columns are read without this demand.
                             auto obligatorio = [&](const char *columna) {
                                 const QVariant v = c.valor(columna);
                                 if (v.isNull())
                                     throw ErrorVeltrano(QStringLiteral("Uso no válido de Null"), 94);
                                 return v;
                             };
                             Serie->setText(LimpiarTexto(obligatorio("serie")));
                             Datos(0)->setText(TextoDeValor(ValorNumerico(obligatorio("folio"))));
                             fijarDatos(1, c.texto("obs"));
                             Fecha->setDate(c.valor("fecha").toDate());
                             Tienda->setText(TextoDeValor(ValorNumerico(obligatorio("tienda"))));
                             Almacen->setText(c.texto("almacen"));
                             // Any stored status other than kBajaAjuste is shown as kAltaAjuste,
                             // so the label holds one of two exact texts and can be compared
                             // directly, as the next statement and PuedeGuardar do.
                             Status->setText(c.texto("status") == kBajaAjuste ? kBajaAjuste.toString()
                                                                              : kAltaAjuste.toString());
                             mostrarMotivoBaja(c, Status->text() == kBajaAjuste);
                         });
    });
    // 2. The lines, one row each, the new stock computed from the stored
    // stock and quantities.
    ConManejoDeErrores([&] {
        // The order of the columns counts: positions 0 to 2 are texts that go to grid columns 1 to
        // 3, and 3 to 6 are the figures tested for null and converted below.
        Consulta c(e.base, e.base.traducir(QStringLiteral("select codigo, descripcion, unidad, existencias, entradas, "
                                                          "salidas, costo from [ajustes de inventario detalles] "
                                                          "where ajuste = ? order by item")));
        c << clave;
        c.ejecutar();
        // The rows are gathered before the grid is touched because its size depends on how many
        // there are.
        QList<QVariantList> lineas;
        while (c.siguiente()) {
            QVariantList l;
            for (int i = 0; i < 7; ++i)
                l << c.valor(i);
            lineas << l;
        }
        // Set before the early return, so that an adjustment without lines still gets its empty
        // rows.
        Fg1->fijarFilas(kFilasAjuste);
        if (lineas.isEmpty())
            return;
        const Rejilla::CambiosAgrupados cambios(*Fg1);
        // The fixed heading row is part of the count: 12 stored lines give 12 + 500 = 512 rows, of
        // which 1 is the heading, 12 are filled and 499 are free.
        Fg1->fijarFilas(int(lineas.size()) + kFilasAjuste);
        int f = Fg1->filasFijas();
        for (const QVariantList &l : std::as_const(lineas)) {
            // Stock, entries, exits and cost must all be present. The test comes before the line's
            // first cell is written, so a null never leaves a line half filled.
            for (int i = 3; i < 7; ++i)
                if (l.at(i).isNull())
                    throw ErrorVeltrano(QStringLiteral("Uso no válido de Null"), 94);
            for (int i = 0; i < 3; ++i)
                Fg1->fijarTexto(f, 1 + i, LimpiarTexto(l.at(i)));
            const double existencias = ValorNumerico(l.at(3)), entradas = ValorNumerico(l.at(4)),
                         salidas = ValorNumerico(l.at(5));
            Fg1->fijarTexto(f, 4, TextoDeValor(existencias));
            Fg1->fijarTexto(f, 5, TextoDeValor(entradas));
            Fg1->fijarTexto(f, 6, TextoDeValor(salidas));
            // The same formula as PartidaAjuste::Real: a stock of 10 with 5 in and 3 out shows 12.
            Fg1->fijarTexto(f, 7, TextoDeValor(existencias + entradas - salidas));
            Fg1->fijarTexto(f, 8, TextoDeValor(ValorNumerico(l.at(6))));
            ++f;
        }
        BuscarCodigoEnPartidas(*Fg1, AyudaPrograma().TextoBuscado.toUpper());
    });
    // 3. to 7.
    desenfocarCaja(0, EnlaceCajasProveedor(entorno()));
    // Guardar stays hidden for a viewer and for a user who may not save.
    terminarCarga(TipoPartidas::Ajustes, true);
}

// ---- values

DatosAjuste FrmAjuste::LeerDatos() const
{
    DatosAjuste d;
    d.Serie = Serie->text();
    d.Folio = qint32(ValorNumerico(Datos(0)->text()));
    d.Fecha = Fecha->date();
    d.Almacen = Almacen->text();
    d.Obs = LimpiarTexto(textoDatos(1));
    // The add window has neither the reason note nor the Tienda label, so MotivoBaja stays empty
    // and the store is the session's. In the edit window the store comes from the label, but
    // GuardarCambiosAjuste writes the lines with the store of the row it has locked.
    if (!alta()) {
        d.MotivoBaja = textoDatos(2);
        d.Tienda = int(ValorNumerico(Tienda->text()));
    } else {
        d.Tienda = entorno().sesion.Tienda;
    }
    // Column 7 is not read: the new stock is derived by Real() from columns 4, 5 and 6, so what is
    // saved cannot disagree with them.
    d.Partidas = leerPartidasSinCifras<PartidaAjuste>([this](int f, PartidaAjuste &p) {
        p.Existencias = valorCelda(f, 4);
        p.Entradas = valorCelda(f, 5);
        p.Salidas = valorCelda(f, 6);
        p.Costo = valorCelda(f, 8);
    });
    return d;
}

// A new adjustment needs a folio other than 0. A loaded one needs the status kAltaAjuste and a
// folio above 0, both read from the widgets, so CargarAjuste must have filled them for the answer
// to mean anything.
bool FrmAjuste::PuedeGuardar() const
{
    if (soloLectura())
        return false;
    if (alta())
        return ValorNumerico(Datos(0)->text()) != 0;
    return AjusteModificable(Status->text(), Datos(0)->text());
}

// Status is null until construir creates it, and boxes can report changes while the window is
// being built, so both pointers are tested before use.
void FrmAjuste::actualizarGuardar()
{
    if (Guardar && Status)
        Guardar->setEnabled(PuedeGuardar());
}

// terminarEdicion, ElegirProducto and PegarPartidas end with this call so that Total follows the
// lines. CargarProductoPartida does not make it and leaves it to its callers; a new caller has to
// do the same.
void FrmAjuste::CalcularTotales()
{
    Total->setText(FormatoNumero(CalcularTotalesAjuste(*Fg1), QStringLiteral("#,##0.00")));
}

// ---- header inputs

void FrmAjuste::salirDeCaja(int indice)
{
    desenfocarCaja(indice, EnlaceCajasProveedor(entorno()));
    actualizarGuardar();
}

bool FrmAjuste::teclaEnCaja(int indice, QKeyEvent &tecla)
{
    if (alta())
        return VentanaDocumento::teclaEnCaja(indice, tecla);
    switch (tecla.key()) {
    case Qt::Key_F1:
    case Qt::Key_F8:
        return true; // the edit window keeps its key and looks nothing up
    case Qt::Key_Up:
        // Going by the tab order set in construir, one step back from the observation (1) is
        // Fecha, and the second step reaches the folio box (0).
        focusPreviousChild();
        if (indice == 1)
            focusPreviousChild();
        return true;
    default:
        return VentanaDocumento::teclaEnCaja(indice, tecla);
    }
}

void FrmAjuste::ayudaDeCaja(int indice)
{
    // Only the folio box of a new adjustment offers the series. The key is built from folio and
    // series (ClaveAjuste), so a stored adjustment keeps both.
    if (!alta() || indice != 0)
        return;
    Entorno &e = entorno();
    // The series offered are those of the adjustments' default ("ajustes");
    // the folio of the series chosen comes from the adjustments' table.
    ConManejoDeErrores([&] {
        Ayuda &ayuda = AyudaPrograma();
        ArgumentosAyuda argumentos;
        argumentos.Texto = Serie->text();
        argumentos.Documento = kDocumentoSeriesAjustes;
        PrepararAyuda(ayuda, TipoAyuda::Series, argumentos, EntornoAyudaDe(e));
        // Closing the list without a choice leaves series and folio as they were; a choice
        // replaces the two together, since the folio is counted within its series.
        if (!MDIInicioTablas::Mostrar(ayuda, e.base, EntornoAyudaDe(e), this))
            return;
        Serie->setText(ayuda.Resultado[0].toString());
        Datos(0)->setText(QString::number(
            SiguienteNumero(e.base, QStringLiteral("folio"), kTablaAjustes, QStringLiteral("serie"), Serie->text())));
        Notas(1)->setFocus();
    });
}

// ---- the grid

void FrmAjuste::terminarEdicion(int fila, int columna)
{
    Fg1->fijarColorFondo(fila, columna, QColor());
    // A typed code is loaded with 0 entries and 0 exits, unlike PegarPartidas, which passes on the
    // quantities already in the cells. The figures columns only have their text put in order, with
    // an empty code cell taken into account.
    if (columna == 1)
        CargarProductoPartida(LimpiarTexto(Fg1->texto(fila, 1)), fila, 0, 0);
    else if (columna == 5 || columna == 6 || columna == 8)
        Fg1->fijarTexto(fila, columna, TextoAjusteTrasEditar(Fg1->texto(fila, columna), Fg1->texto(fila, 1).isEmpty()));
    CalcularTotales();
}

void FrmAjuste::CargarProductoPartida(const QString &codigo, int fila, double entradas, double salidas)
{
    Entorno &e = entorno();
    bool encontrado = true;
    // A failed lookup returns here, before encontrado is consulted: an error does not show that
    // the product is missing, so the quick add must not be offered for it.
    if (!ConManejoDeErrores(
            [&] { encontrado = CargarProductoAjuste(e.base, *Fg1, codigo, fila, almacen(), entradas, salidas); }))
        return;
    if (encontrado || codigo.isEmpty())
        return;
    // The code that the quick add answers goes through this same method, so the line is filled
    // from the catalog like any other. Without an answer nothing more is loaded.
    if (const std::optional<QString> agregado = OfrecerAltaRapida(codigo, this))
        CargarProductoPartida(*agregado, fila, 0, 0);
}

void FrmAjuste::ElegirProducto()
{
    Entorno &e = entorno();
    const int f = Fg1->fila();
    // Only while the lines may change: the edit window of a stored
    // adjustment that cannot be stored keeps its lines.
    if (f < Fg1->filasFijas() || !rejillaEditable())
        return;
    // Stays without a value both when the list is closed without a choice and when an error ends
    // the lookup; either way the line is left untouched.
    std::optional<QString> codigo;
    ConManejoDeErrores([&] {
        Ayuda &ayuda = AyudaPrograma();
        ArgumentosAyuda argumentos;
        argumentos.Texto = Fg1->texto(f, 1);
        PrepararAyuda(ayuda, TipoAyuda::ProductosAlmacenes, argumentos, EntornoAyudaDe(e));
        if (MDIInicioTablas::Mostrar(ayuda, e.base, EntornoAyudaDe(e), this))
            codigo = LimpiarTexto(ayuda.Resultado[0]);
    });
    if (!codigo)
        return;
    CargarProductoPartida(*codigo, f, 0, 0);
    Fg1->fijarCelda(f, 3);
    CalcularTotales();
}

void FrmAjuste::PegarPartidas(const QString &texto)
{
    if (!Guardar->isEnabled() || !rejillaEditable())
        return;
    if (!ConManejoDeErrores([&] { PegarTextoEnPartidas(*Fg1, texto); }))
        return;
    // Every row from the current one down is looked up again: pasted
    // quantities stay, name, unit, stock and cost come from the catalog.
    ConManejoDeErrores([&] {
        // qMax keeps the start below the fixed heading row. The callback receives the entries, and
        // the exits are read from column 6 before the lookup runs, so both quantities are passed
        // on: a row pasted with 5 in and 3 out is looked up with 5 and 3.
        RevisarPegadoPartidas(*Fg1, TipoPartidas::Ajustes, qMax(Fg1->filasFijas(), Fg1->fila()), -1, 5,
                              [this](const QString &codigo, int fila, double entradas) {
                                  CargarProductoPartida(codigo, fila, entradas, ValorNumerico(Fg1->texto(fila, 6)));
                              });
    });
    CalcularTotales();
}

// ---- the save

void FrmAjuste::aplicarRechazo(const RechazoAjuste &rechazo)
{
    // FocoAjuste::Queda has no pair here because it names no control. A new value that does name
    // one needs its pair added.
    rechazarDocumento(rechazo, {{FocoAjuste::Obs, Notas(1)}, {FocoAjuste::Rejilla, Fg1}});
}

bool FrmAjuste::ValidarAjuste()
{
    Entorno &e = entorno();
    // The lines are looked at only once the header has passed, because && stops at the first
    // false. Passing !alta() as `cambio` turns on the month rule of RevisarAjuste for stored
    // adjustments alone.
    return validarEncabezado(
               e.permisosUsuario.Ajustes,
               [&] { return RevisarAjuste(LeerDatos(), e.sesion, !alta(), hoyDelCambio(e.base)); },
               &FrmAjuste::aplicarRechazo)
           && validarPartidasYLista();
}

void FrmAjuste::GuardarAjuste()
{
    Entorno &e = entorno();
    // The leading :: picks the free GuardarAjuste of guardadoajuste.cpp; the bare name would find
    // this method, which takes no arguments. The key in the context matters to
    // GuardarCambiosAjuste, while the save of a new adjustment makes its own.
    guardarDocumento(
        &FrmAjuste::ValidarAjuste,
        [&] {
            const ContextoGuardadoAjuste ctx{e.base, e.sesion, e.registroActual.Ajuste};
            return alta() ? ::GuardarAjuste(ctx, LeerDatos()) : GuardarCambiosAjuste(ctx, LeerDatos());
        },
        &FrmAjuste::aplicarRechazo, e.registroActual.Ajuste, QStringLiteral("ajuste"));
}

void VerAjusteSoloLectura(const QString &clave)
{
    // CargarAjuste takes its key from registroActual.Ajuste and not from a parameter, so the
    // viewer is opened through that field together with `clave`.
    AbrirDocumentoSoloLectura<FrmAjustesC>(entorno().registroActual.Ajuste, clave);
}
