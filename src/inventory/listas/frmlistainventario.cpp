/*
 * Runs the transfer, adjustment and production lists with one window class driven by a definition
 * record. The definition supplies the key column, tables, windows to open, print-out and searches,
 * and two flags switch on the warehouse menu or the production extras. Adding, printing, product
 * searches and finishing test a toolbar position before they act, so those numbers and the order
 * of the buttons must agree. The key or warehouse chosen here reaches the next window through
 * entorno().registroActual. Row colours are held by m_marca and belong to the production list
 * alone.
 */
#include "frmlistainventario.h"

#include "catalogs/listas/busquedalista.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/texto.h"
#include "inventory/produccion/guardadoproduccion.h"
#include "lists/ayudas/ayuda.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazusuario.h"

#include <QAction>
#include <QToolBar>

namespace {

using TeclaInventario = TeclaLista<FrmListaInventario>;
using Modificadores = ModificadoresTecla;

// F4 the transfers' only.
const BusquedasLista<FrmListaInventario> kBusquedas{
    &FrmListaInventario::BuscarFolio,  &FrmListaInventario::BuscarOrigen,      &FrmListaInventario::BuscarDestino,
    &FrmListaInventario::BuscarCodigo, &FrmListaInventario::BuscarDescripcion, &FrmListaInventario::Imprimir};
// The table is shared by the three lists, so a key meant for one of them also needs its case in
// admiteTecla.
const TeclaInventario kTeclas[] = {
    {Qt::Key_3, Modificadores::ConCtrl, [](FrmListaInventario &v) { v.Imprimir(3); }},          // production's only
    {Qt::Key_T, Modificadores::ConCtrl, [](FrmListaInventario &v) { v.TerminarProduccion(); }}, // production's only
    {Qt::Key_C, Modificadores::ConCtrl,
     [](FrmListaInventario &v) {
         // At once, without the copy button's tests.
         ConManejoDeErrores([&] { CopiarAlPortapapeles(*v.Fg1, false); });
     }},
    {Qt::Key_Space, Modificadores::ConCtrl, [](FrmListaInventario &v) { v.Ordenar(); }},
};

// Whether the list has its table's row for the key: F4 only where the list
// searches with it, Ctrl+3 and Ctrl+T only in production (elsewhere Ctrl+T
// stays the main menu's "&Traspasos").
bool admiteTecla(const FrmListaInventario &v, int clave)
{
    const DefinicionListaInventario &def = v.definicion();
    // The adjustments leave f4 empty, so F4 is refused there.
    if (clave == Qt::Key_F4 && def.f4.columna.isEmpty())
        return false;
    // Only the key code is looked at, not its modifiers: 3 and T are refused outside production in
    // whatever combination they are asked about.
    return !((clave == Qt::Key_3 || clave == Qt::Key_T) && !def.produccion);
}

} // namespace

// The values fill DefinicionListaInventario by position, so a field added or moved in the struct
// has to be matched in all three definitions. The object is static because the window keeps a
// reference to it, not a copy; a local one would leave m_def dangling.
const DefinicionListaInventario &DefinicionTraspasos()
{
    using C = ComparacionInventario;
    static const DefinicionListaInventario d{QStringLiteral("FrmTraspasos"),
                                             QStringLiteral("Traspasos"),
                                             QStringLiteral("traspaso"),
                                             &RegistroActual::Traspaso,
                                             QStringLiteral("traspasos"),
                                             QStringLiteral("traspasos detalles"),
                                             QStringLiteral("FrmTraspasosA"),
                                             QStringLiteral("FrmTraspasosC"),
                                             QStringLiteral("PrnVerTraspasos1"),
                                             9,
                                             QStringLiteral("Supr, Ctrl-Supr"),
                                             QStringLiteral("Ctrl-1, Ctrl-2"),
                                             {QStringLiteral("de"), QStringLiteral("Del Almacén"), C::Contiene},
                                             {QStringLiteral("a"), QStringLiteral("Al Almacén"), C::Contiene},
                                             false,
                                             false};
    return d;
}

const DefinicionListaInventario &DefinicionAjustes()
{
    using C = ComparacionInventario;
    // The header table is bracketed because its name has spaces and goes into statements as
    // written. The empty braces are f4, and the true after them is the flag that adds the
    // warehouse menu and the extra password.
    static const DefinicionListaInventario d{
        QStringLiteral("FrmAjustes"),
        QStringLiteral("Ajustes de Inventario"),
        QStringLiteral("ajuste"),
        &RegistroActual::Ajuste,
        QStringLiteral("[ajustes de inventario]"),
        QStringLiteral("ajustes de inventario detalles"),
        QStringLiteral("FrmAjustesA"),
        QStringLiteral("FrmAjustesC"),
        QStringLiteral("PrnVerAjustes1"),
        14,
        QStringLiteral("Supr"),
        QStringLiteral("Ctrl-1, Ctrl-2"),
        {QStringLiteral("almacen"), QStringLiteral("Almacén a Buscar"), C::Contiene},
        {},
        true,
        false};
    return d;
}

const DefinicionListaInventario &DefinicionProduccion()
{
    using C = ComparacionInventario;
    // F3 takes a customer number and F4 an exact code, so typing A1 does not find A10. The closing
    // true is the production flag.
    static const DefinicionListaInventario d{
        QStringLiteral("FrmProduccion"),
        QStringLiteral("Produccion"),
        QStringLiteral("produccion"),
        &RegistroActual::Produccion,
        QStringLiteral("produccion"),
        QStringLiteral("produccion detalles"),
        QStringLiteral("FrmProduccionA"),
        QStringLiteral("FrmProduccionC"),
        QStringLiteral("PrnVerProduccion1"),
        8,
        QStringLiteral("Supr, Ctrl-Supr"),
        QStringLiteral("Ctrl-1, Ctrl-2, Ctrl-3"),
        {QStringLiteral("cliente"), QStringLiteral("Número del Cliente a Buscar"), C::Numero},
        {QStringLiteral("codigo"), QStringLiteral("Código a Buscar"), C::Igual},
        false,
        true};
    return d;
}

std::optional<ColoresFila> ColoresProduccion(const QString &status, const QVariant &fecha, const QDate &hoy)
{
    // A finished or cancelled order is never coloured, whatever its date holds.
    if (status != kEnProceso)
        return std::nullopt;
    // The count is signed: an order dated tomorrow gives -1 and ends up yellow. With 5 the row is
    // red, and 4 passes neither test and stays plain.
    const qint64 dias = FechaDeCelda(fecha).daysTo(hoy);
    if (dias > 4)
        return kFilaRoja;
    if (dias <= 3)
        return kFilaAmarilla;
    return std::nullopt;
}

// The buttons are added in toolbar order, and the methods below refer to them by position (1, 3,
// 6, 7 and 8). Inserting or moving one here shifts those numbers.
FrmListaInventario::FrmListaInventario(const DefinicionListaInventario &definicion, QWidget *padre)
    : VentanaLista(definicion.caption, true, padre)
    , m_def(definicion)
{
    fijarDocumento(m_def.nombre, m_def.clave);
    QAction *altas = iniciarDocumentos([this] { AbrirAltas(); }, [this] { AbrirCambios(); }, Cuarta::Separador,
                                       QStringLiteral("Insert"), m_def.ayudaBajas);
    if (m_def.ajustes) {
        QList<std::pair<QString, std::function<void()>>> almacenes;
        // Each entry captures its own n by value; a reference would outlive the loop variable. The
        // plain button calls AbrirAltas() without a number and so gets warehouse 1.
        for (int n = 1; n <= 5; ++n)
            almacenes.append({QStringLiteral("Almacén %1").arg(n), [this, n] { AbrirAltas(n); }});
        menuBoton(altas, almacenes);
    }
    agregarVer(m_def.ayudaVer, [this](int modo) { Imprimir(modo); });
    agregarCodigoYDescripcion([this] { BuscarCodigo(); }, [this] { BuscarDescripcion(); });
    // Added after the product search and before the closing group, which puts it on position 8,
    // the number TerminarProduccion tests.
    if (m_def.produccion)
        agregarBoton(QStringLiteral("Terminar"), QStringLiteral("Ctrl-T"), [this] { TerminarProduccion(); });
    agregarCerrar(false);
    fijarTeclas(kBusquedas, kTeclas, &admiteTecla);

    // Created before the load callback is registered, because ColorearProduccion uses m_marca
    // without a null test.
    m_marca = new MarcaFilas(*Fg1, this);
    colorearAlCargar([this] { ColorearProduccion(); });
}

QString FrmListaInventario::claveActual()
{
    return LimpiarTexto(ValorColumna(*this, m_def.clave, 0));
}

void FrmListaInventario::AbrirAltas(int almacen)
{
    // The button is tested first, then the password, and only then is the warehouse stored, so a
    // refused password leaves the earlier AlmacenElegido in place. Menu entry 3 stores ALMACEN3.
    // The other two lists ignore almacen.
    if (!habilitado(1))
        return;
    if (m_def.ajustes) {
        // The adjustment asks its add password here and again when it saves.
        if (!VerificarSeguridad(*this, 1))
            return;
        entorno().registroActual.AlmacenElegido = QStringLiteral("ALMACEN%1").arg(almacen);
    }
    AbrirVentanaModal(m_def.altas, this);
}

void FrmListaInventario::AbrirCambios()
{
    // ranura is a pointer to member, so this one line picks the Traspaso, Ajuste or Produccion
    // field of the session. The key is passed as a function and is read when abrirConFila calls
    // it, not here.
    abrirConFila(3, m_def.cambios, entorno().registroActual.*m_def.ranura, [this] { return claveActual(); });
}

void FrmListaInventario::Imprimir(int modo)
{
    // The right is tested here as well as on the button because Ctrl+3 calls this method directly.
    // The key is read only after the test passes.
    if (!operacionPermitida(6))
        return;
    verEnModo(modo, m_def.reporte, m_def.documento, claveActual());
}

void FrmListaInventario::BuscarFolio()
{
    BuscarNumeroDocumento(*this, QStringLiteral("folio"));
}

void FrmListaInventario::buscarEnColumna(const BusquedaInventario &busqueda)
{
    // Without a column there is nothing to ask, so the call ends before a question is shown.
    if (busqueda.columna.isEmpty())
        return;
    switch (busqueda.como) {
    case ComparacionInventario::Contiene:
        BuscarEnLista(*this, busqueda.columna, busqueda.pregunta, BusquedaLista::Contiene, true);
        break;
    case ComparacionInventario::Numero:
        BuscarEnLista(*this, busqueda.columna, busqueda.pregunta, BusquedaLista::Numero, true);
        break;
    case ComparacionInventario::Igual:
        BuscarEnLista(
            *this, busqueda.columna, busqueda.pregunta,
            [&busqueda](const QString &respuesta) {
                // Equality has no ready-made BusquedaLista value here, so the condition is built
                // from the answer once the user has typed it.
                const CondicionLista condicion{busqueda.columna, QStringLiteral("="), respuesta};
                return CondicionBusqueda{TextoCondicion(condicion), {condicion.valor}};
            },
            true);
        break;
    }
}

void FrmListaInventario::BuscarOrigen()
{
    buscarEnColumna(m_def.f3);
}

void FrmListaInventario::BuscarDestino()
{
    buscarEnColumna(m_def.f4);
}

void FrmListaInventario::buscarProducto(bool porCodigo)
{
    // Code and description share position 7, and with it one right and one password. A disabled
    // button returns before the password is asked.
    if (!habilitado(7) || !VerificarSeguridad(*this, 7))
        return;
    BuscarPorLineas(entorno().base, *this, m_def.clave, m_def.detalles, porCodigo);
    // A search that loaded the list again ended the colours of the last
    // read; an empty answer left the grid as it was, colours included.
    if (!m_marca->activa())
        ColorearProduccion();
}

void FrmListaInventario::BuscarCodigo()
{
    buscarProducto(true);
}

void FrmListaInventario::BuscarDescripcion()
{
    buscarProducto(false);
}

void FrmListaInventario::TerminarProduccion()
{
    // The flag is tested first because position 8 is a separator in the other two lists.
    if (!m_def.produccion || !operacionPermitida(8))
        return;
    RegistroActual &r = entorno().registroActual;
    r.Produccion = claveActual();
    // Starts false so that a check that throws before assigning it does not lead to the warning.
    bool terminada = false;
    ConManejoDeErrores([&] { terminada = ProduccionTerminada(entorno().base, r.Produccion); });
    // The dialog also reopens a finished order: the warning only says so.
    if (terminada)
        MsgBox(kProduccionTerminada.toString(), Botones::Aceptar, Icono::Exclamacion);
    AbrirVentanaModal(QStringLiteral("FrmProduccionT"), this);
    Fg1->setFocus();
}

void FrmListaInventario::ColorearProduccion()
{
    // The load callback is registered for all three lists, so the other two must leave here,
    // before columns they may not have are looked up.
    if (!m_def.produccion)
        return;
    const int fecha = IndiceColumna(*this, QStringLiteral("fecha"));
    const int status = IndiceColumna(*this, QStringLiteral("status"));
    // Today is read once and copied into the function, so all rows are measured against the same
    // day even if midnight passes meanwhile.
    const QDate hoy = Ahora().date();
    m_marca->aplicarConColumnas({fecha, status}, [fecha, status, hoy](const Rejilla &grid, int f) {
        // The status is compared as text, but the date goes over as the model's own value, not as
        // the text shown in the cell.
        return ColoresProduccion(grid.texto(f, status), grid.modelo()->valor(f, fecha), hoy);
    });
}

void FrmListaInventario::Ordenar()
{
    // The same rows in another order: the colours they showed stay on.
    const bool coloreada = m_marca->activa();
    // The state has to be read before this call, since afterwards it would describe the sorted
    // grid and not what the user was seeing.
    OrdenarLista(*this);
    if (coloreada)
        ColorearProduccion();
}
