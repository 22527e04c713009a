/*
 * Lets the user build a list of invoices in a grid, one key per row, and prints those still to be
 * collected under an agent's name. Typed keys and keys picked from the look-up both end in
 * LeerFactura, which refuses duplicates and fills the row from the database. Printing takes the
 * keys back from the grid, reads them again in batches, refreshes the cells and copies the rows
 * into a temporary database that the report reads. The grid itself holds the list, so a row with
 * an empty column 1 counts as blank and is skipped.
 */
#include "rptfacturasentregadas.h"

#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazusuario.h"
#include "reports/cartera/layoutscartera.h"
#include "reports/ventana/columnasrejilla.h"

#include <QFrame>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The text ends in "and", so whoever uses it must append a condition. textosEntregada reads the
// columns by position, so their order is fixed: key, client number, client name, then the four
// amounts. The inner join drops an invoice whose client is not in clientes.
const QString kLeerFacturas = QStringLiteral(
    "select f.factura, e.numero, e.nombre, f.total, f.abonos, f.descuentos, f.saldo from facturas f "
    "inner join clientes e on f.cliente = e.numero where f.status = 'POR COBRAR' and ");

// The grid's texts of the invoice of the statement's current row.
QStringList textosEntregada(const Consulta &c)
{
    // Columns 3 to 6 are the amounts. A null in one of them raises an error for the whole invoice
    // instead of passing as a blank or a zero.
    for (int i = 3; i <= 6; ++i) {
        if (c.valor(i).isNull())
            throw ErrorVeltrano(QStringLiteral("Uso no válido de Null"), 94);
    }
    // This order is that of grid columns 1 to 6 and of the values CrearTablaTemporal inserts. The
    // client's name comes before its number, so number 12 named Luna reads "Luna (12)".
    return {c.valor(0).toString(),
            c.valor(2).toString() + QStringLiteral(" (") + c.valor(1).toString() + QStringLiteral(")"),
            TextoDeValor(c.valor(3)),
            TextoDeValor(c.valor(4)),
            TextoDeValor(c.valor(5)),
            TextoDeValor(c.valor(6))};
}

// The grid's texts of an invoice as LeerFactura reads it; empty when none.
QStringList leerEntregada(const BaseDatos &base, const QString &clave)
{
    Consulta c(base, kLeerFacturas + QStringLiteral("f.factura = ?"), Preparacion::PorConexion);
    c.enlazar({clave}).ejecutar();
    // An unknown key and an invoice in another status look the same here: no row, and an empty
    // list that LeerFactura takes as "clear the row".
    if (!c.siguiente())
        return {};
    return textosEntregada(c);
}

// The same for every listed key at once, a hundred keys to a statement, by
// key compared as the database compares it (without regard to case).
QHash<QString, QStringList> leerEntregadas(const BaseDatos &base, const QStringList &claves)
{
    constexpr qsizetype kClavesPorSentencia = 100;
    QHash<QString, QStringList> r;
    // With 250 keys the batches hold 100, 100 and 50, since mid stops at the end of the list. With
    // no keys the loop does not run, so an empty "in ()" is never sent.
    for (qsizetype desde = 0; desde < claves.size(); desde += kClavesPorSentencia) {
        const QStringList parte = claves.mid(desde, kClavesPorSentencia);
        // One placeholder per key of this batch, so the last, shorter batch gets a shorter
        // statement.
        Consulta c(base, kLeerFacturas + QStringLiteral("f.factura in (")
                             + QStringList(parte.size(), QStringLiteral("?")).join(QLatin1Char(','))
                             + QLatin1Char(')'));
        for (const QString &k : parte)
            c << k;
        c.ejecutar();
        // A key the statement does not return is simply absent from the result. The folded key is
        // the hash's key, so a caller must fold its own key the same way to find it.
        while (c.siguiente())
            r.insert(c.valor(0).toString().toCaseFolded(), textosEntregada(c));
    }
    return r;
}

} // namespace

RptFacturasEntregadas::RptFacturasEntregadas(QWidget *padre)
    : VentanaReporte(QStringLiteral("rptFacturasEntregadas"),
                     QStringLiteral("Relación de Facturas Entregadas a Cobrar"), padre)
{
    agregarCaja(0, QStringLiteral("Agente:"), QStringLiteral("1,agentes"), QStringLiteral("Catálogo de agentes"));
    CaptionFrame1 = new QLabel(Frame1);
    CaptionFrame1->setObjectName(QStringLiteral("CaptionFrame1"));
    // The cast is unchecked: it relies on Frame1 already having a vertical box layout. Index 0
    // puts the caption above whatever the frame already holds.
    static_cast<QVBoxLayout *>(Frame1->layout())->insertWidget(0, CaptionFrame1);

    // The frame's grid keys give way to this list's own (no sort on Space).
    disconnect(Fg1, &Rejilla::tecla, this, nullptr);
    // Must follow the disconnect, which removes every link from this signal to this window and
    // would take this one too.
    connect(Fg1, &Rejilla::tecla, this, &RptFacturasEntregadas::teclaRejilla);
    connect(Fg1, &Rejilla::celdaCambiada, this, &RptFacturasEntregadas::celdaNueva);
    // Enter is only noted while the editor is open. The move to the next column waits for
    // despuesDeEditar, when the text is in the cell and can be read.
    connect(Fg1, &Rejilla::teclaEnEditor, this, [this](int, int columna, int clave, Qt::KeyboardModifiers, bool *) {
        if (columna == 1 && (clave == Qt::Key_Return || clave == Qt::Key_Enter))
            m_enterEnEdicion = true;
    });
    connect(Fg1, &Rejilla::despuesDeEditar, this, [this](int fila, int columna) {
        if (columna != 1)
            return;
        EntrarClave(fila, Fg1->texto(fila, 1));
        // The flag is cleared as it is used, so a later edit that ends without Enter leaves the
        // current cell where it is.
        if (m_enterEnEdicion) {
            m_enterEnEdicion = false;
            Fg1->fijarCelda(fila, 2);
            Fg1->mostrarCelda(fila, 2);
        }
    });

    const Rejilla::CambiosAgrupados cambios(*Fg1);
    Fg1->fijarFilas(500);
    Fg1->fijarColumnas(7);
    Fg1->fijarFuenteGeneral(QFont(QStringLiteral("Arial"), 10));
    Fg1->fijarAnchoColumna(0, 165);
    using namespace AlineacionRejilla;
    const QString importe = QStringLiteral("#,###.##");
    FijarColumnasRejilla(*Fg1,
                         QList<ColumnaRejillaReporte>{{QStringLiteral("Factura <F1>"), Centro, Centro, 1800, {}},
                                                      {QStringLiteral("Cliente"), Izquierda, Izquierda, 4800, {}},
                                                      {QStringLiteral("Total"), Derecha, Centro, 1500, importe},
                                                      {QStringLiteral("Abonos"), Derecha, Centro, 1500, importe},
                                                      {QStringLiteral("Descuentos"), Derecha, Centro, 1500, importe},
                                                      {QStringLiteral("Saldo"), Derecha, Centro, 1500, importe}});
    // Only the key is typed; every other cell is the window's.
    Fg1->fijarColorFondo(0, 1, kColorEditable);
    // Editing starts off. celdaNueva switches it on or off with each change of cell, by the colour
    // of the header cell set just above.
    Fg1->fijarEditable(false);
}

void RptFacturasEntregadas::showEvent(QShowEvent *evento)
{
    // Nothing is read at load: the list starts empty.
    QWidget::showEvent(evento);
}

void RptFacturasEntregadas::activada()
{
    Fg1->setFocus();
}

bool RptFacturasEntregadas::teclaDelControl(QWidget *control, QKeyEvent *tecla)
{
    const int k = tecla->key();
    const bool ctrl = tecla->modifiers().testFlag(Qt::ControlModifier);
    // With Shift held, many keyboard layouts report the 1 key as an exclamation mark, so both
    // codes stand for Ctrl+1.
    const bool deVentana = k == Qt::Key_F5 || (ctrl && (k == Qt::Key_1 || k == Qt::Key_Exclam || k == Qt::Key_C));
    // The ancestor test also counts widgets inside the grid, not just the grid itself.
    const bool enRejilla = control == Fg1 || Fg1->isAncestorOf(control);
    // F5 gives true everywhere. Ctrl+C gives true in the agent box and during a cell edit, but
    // false in the grid when no cell is being edited.
    return deVentana && (!enRejilla || k == Qt::Key_F5 || Fg1->editando());
}

void RptFacturasEntregadas::MostrarReporte(bool)
{
    ImprimirReporte();
}

void RptFacturasEntregadas::celdaNueva(int fila, int columna)
{
    // A negative index means there is no current cell; the caption and the editable state then
    // stay as they were.
    if (fila < 0 || columna < 0)
        return;
    CaptionFrame1->setText(Fg1->texto(fila, columna));
    Fg1->fijarEditable(Fg1->colorFondo(0, columna) == kColorEditable);
}

void RptFacturasEntregadas::EntrarClave(int fila, const QString &texto)
{
    LeerFactura(fila, LimpiarTexto(texto).trimmed().toUpper());
}

void RptFacturasEntregadas::LeerFactura(int fila, const QString &Factura)
{
    // Fixed rows are headings and must not be overwritten, so they are turned away along with rows
    // past the end.
    if (fila < Fg1->filasFijas() || fila >= Fg1->filas())
        return;
    // An empty key skips the duplicate search, because it would match every blank row.
    if (!Factura.isEmpty()) {
        for (int f = Fg1->filasFijas(); f < Fg1->filas(); ++f) {
            // The comparison ignores case because a key from the look-up has not been upper-cased
            // as EntrarClave does with a typed one.
            if (f != fila && Fg1->texto(f, 1).compare(Factura, Qt::CaseInsensitive) == 0) {
                // Listed twice it would print and add up twice.
                LimpiarFila(*Fg1, fila);
                MsgBox(QStringLiteral("La factura %1 ya está en la lista").arg(Factura), Botones::Aceptar,
                       Icono::Exclamacion);
                return;
            }
        }
    }
    ConManejoDeErrores([&] {
        // An empty key never reaches the database. It takes the path of an invoice not found, so
        // erasing the key clears the whole row.
        const QStringList v = Factura.isEmpty() ? QStringList() : leerEntregada(entorno().base, Factura);
        if (v.isEmpty()) {
            LimpiarFila(*Fg1, fila);
            // Leaves only the lambda; the caption update after it still runs.
            return;
        }
        // Column 1 is rewritten too, so the key ends up spelled as the database has it.
        for (int c = 1; c <= 6; ++c)
            Fg1->fijarTexto(fila, c, v.at(c - 1));
    });
    // The text of the current cell may have changed without the cell itself changing, so the
    // caption is refreshed here.
    if (Fg1->fila() == fila)
        CaptionFrame1->setText(Fg1->texto(fila, Fg1->columna()));
}

void RptFacturasEntregadas::ElegirFactura()
{
    // The row is fixed before the look-up opens, and the chosen invoice goes to that row.
    const int fila = Fg1->fila();
    if (fila < Fg1->filasFijas())
        return;
    // Stays false if the look-up fails before a choice is read, and the row is then left
    // untouched.
    bool elegido = false;
    QString clave;
    ConManejoDeErrores([&] {
        Ayuda &ayuda = AyudaPrograma();
        ArgumentosAyuda a;
        const EntornoAyuda contexto = EntornoAyudaDe(entorno());
        PrepararAyuda(ayuda, TipoAyuda::FacturasCliente, a, contexto);
        MDIInicioTablas::Mostrar(ayuda, entorno().base, contexto, this);
        elegido = ayuda.Elegido;
        if (elegido)
            clave = LimpiarTexto(ayuda.Resultado[0].toString());
    });
    if (!elegido)
        return;
    LeerFactura(fila, clave);
    // Moving down to the next key cell lets several invoices be picked one after another. On the
    // last row the cell does not move.
    if (fila + 1 < Fg1->filas())
        Fg1->fijarCelda(fila + 1, 1);
}

void RptFacturasEntregadas::teclaRejilla(int clave, Qt::KeyboardModifiers, bool *consumida)
{
    // Row, column and last index are read before any row is added or removed, so the cases below
    // work with the position at the moment of the key press.
    const int fila = Fg1->fila();
    const int columna = Fg1->columna();
    const int ultima = Fg1->filas() - 1;
    switch (clave) {
    case Qt::Key_Escape:
        Datos(0)->setFocus();
        *consumida = true;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        *consumida = true;
        siguienteCelda();
        break;
    case Qt::Key_Insert:
        *consumida = true;
        // Insert works from the key column only, except when no data rows are left: then any
        // column will do, so that an emptied list can be started again.
        if (columna != 1 && Fg1->filas() > Fg1->filasFijas())
            return;
        if (fila >= ultima || fila < Fg1->filasFijas()) {
            // On the last row (or on none): a new row at the end, and down.
            const int nueva = Fg1->agregarFila();
            Fg1->fijarCelda(nueva, 1);
        } else {
            // The blank row takes the current index and pushes the current row down, so the same
            // index now points at the new row.
            Fg1->agregarFila(QString(), fila);
            Fg1->fijarCelda(fila, 1);
        }
        break;
    case Qt::Key_Delete:
        *consumida = true;
        if (columna == 1 && Fg1->filas() > Fg1->filasFijas() && fila >= Fg1->filasFijas()) {
            // The row below takes the removed row's place.
            Fg1->quitarFila(fila);
            // Deleting the last row leaves the old index one past the end. With 10 rows, removing
            // row 9 leaves 9, and min(9, 8) selects row 8.
            if (Fg1->filas() > Fg1->filasFijas())
                Fg1->fijarCelda(std::min(fila, Fg1->filas() - 1), 1);
        }
        break;
    case Qt::Key_F1:
        if (columna == 1) {
            *consumida = true;
            ElegirFactura();
        }
        break;
    case Qt::Key_Space:
        // This list does not sort.
        break;
    default:
        break;
    }
}

QString RptFacturasEntregadas::nombreAgente()
{
    // The agent of the number the box holds now, whether or not it was left.
    const qint32 agente = leerNumero(0);
    // Without a positive number the query is skipped. A null name becomes the text F1, in the
    // label and in the returned value alike.
    const QVariant nombre = agente > 0 ? entorno().base.escalar(
                                QStringLiteral("select nombre from agentes where numero = ?"), {agente})
                                       : QVariant();
    const QString texto = nombre.isNull() ? QStringLiteral("F1") : nombre.toString();
    if (QLabel *l = Nombre(1))
        l->setText(texto);
    return texto;
}

bool RptFacturasEntregadas::CrearTablaTemporal(const QList<QStringList> &filas)
{
    try {
        // The new base is built in a local variable, so an error on the way leaves m_trabajo with
        // the base of the previous print.
        BaseTemporal nueva = CrearBaseTemporal(entorno().baseTemporal);
        UnidadDeTrabajo t(nueva.bd);
        nueva.bd.ejecutar(
            QStringLiteral("create table Entregadas (Item smallint default 0, Factura varchar(20) default '', "
                           "Nombre varchar(255) default '', Total double default 0, Abonos double default 0, "
                           "Descuentos double default 0, Saldo double default 0)"));
        nueva.bd.ejecutar(QStringLiteral("create index Item on Entregadas (Item)"));
        Consulta c(nueva.bd, QStringLiteral("insert into Entregadas (Item, Factura, Nombre, Total, Abonos, "
                                            "Descuentos, Saldo) values (?, ?, ?, ?, ?, ?, ?)"));
        // Items count from 1 in list order. The report sorts by Item, which keeps the order of the
        // grid on paper.
        int item = 0;
        for (const QStringList &v : filas) {
            // The amounts arrive as the formatted texts made for the grid and are turned back into
            // numbers for the double columns.
            c.enlazar({++item, v.at(0), v.at(1), ValorNumerico(v.at(2)), ValorNumerico(v.at(3)), ValorNumerico(v.at(4)),
                       ValorNumerico(v.at(5))});
            c.ejecutar();
        }
        t.confirmar();
        // The member is replaced only after the commit, once the table is complete.
        m_trabajo = std::move(nueva);
        return true;
    } catch (const std::exception &e) {
        MostrarError(e);
        return false;
    }
}

void RptFacturasEntregadas::ImprimirReporte()
{
    // The amounts as they stand now, not as they stood when each key was
    // entered; an invoice settled or cancelled since is left out.
    QList<QStringList> filas;
    QStringList fuera;
    QStringList claves;
    // A first pass only gathers the keys, so that all of them can be read in a few statements
    // instead of one per row.
    for (int f = Fg1->filasFijas(); f < Fg1->filas(); ++f) {
        if (!Fg1->texto(f, 1).isEmpty())
            claves << Fg1->texto(f, 1);
    }
    const QHash<QString, QStringList> leidas = leerEntregadas(entorno().base, claves);
    for (int f = Fg1->filasFijas(); f < Fg1->filas(); ++f) {
        const QString clave = Fg1->texto(f, 1);
        if (clave.isEmpty())
            continue;
        // Folded as leerEntregadas folded it. A missing key yields an empty list, which marks an
        // invoice that is no longer open.
        const QStringList v = leidas.value(clave.toCaseFolded());
        if (v.isEmpty()) {
            fuera << clave;
            continue;
        }
        // The grid is brought up to the figures about to be printed. Rows that were left out keep
        // their old texts.
        for (int c = 1; c <= 6; ++c)
            Fg1->fijarTexto(f, c, v.at(c - 1));
        filas << v;
    }
    if (!fuera.isEmpty()) {
        ui().cursorNormal();
        MsgBox(QStringLiteral("Ya no están por cobrar y no se imprimen: ") + fuera.join(QStringLiteral(", ")),
               Botones::Aceptar, Icono::Exclamacion);
    }
    const QString agente = nombreAgente();
    // CrearTablaTemporal has already shown the cause of the error; the message here tells that the
    // report will not appear.
    if (!CrearTablaTemporal(filas)) {
        ui().cursorNormal();
        MsgBox(QStringLiteral("No se pudo crear este reporte"), Botones::Aceptar, Icono::Critico);
        return;
    }
    DatosReporte datos;
    datos.Comando = ComandoJerarquico(QStringLiteral("select * from entregadas order by Item"));
    datos.Titulo = QStringLiteral("FACTURAS POR COBRAR ENTREGADAS AL AGENTE: ") + agente;
    // The report reads the work base, not the main one. As a member, m_trabajo lasts beyond this
    // call.
    datos.Base = m_trabajo.bd;
    imprimir(LayoutCartera(QStringLiteral("PrnCxC7")), datos);
}
