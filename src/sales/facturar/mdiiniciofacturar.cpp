/*
 * Shows pending delivery notes in a grid, lets the user tick them and copies the ticked notes'
 * header and lines into the invoice window. The notes' data lives in m_lista and the live ticks in
 * the grid, where list index i is row i + 1. So leerMarcas brings the ticks back before the list
 * is counted, sorted or accepted, and llenarRejilla writes the list out again after a load or a
 * sort. RecalcularSeleccion then colours the rows and sets Aceptar and Total.
 */
#include "mdiiniciofacturar.h"

#include "common/documentos/partidas.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazusuario.h"
#include "sales/facturas/frmfactura.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QColor kBordeRemision(0, 0, 125);
constexpr int kColumnaFacturar = 8;

struct ColumnaRemision
{
    const char *titulo;
    int ancho;
    int alineacion; // 1 left, 4 centre, 7 right
};
// The index is the grid's column number, so the order must match the cells llenarRejilla writes
// and the keys ordenar picks; the loops count on exactly nine entries.
const ColumnaRemision kColumnasRemision[] = {{"", 120, 1},        {"Remisión", 1200, 4}, {"Fecha", 1200, 4},
                                             {"Cliente", 900, 4}, {"Nombre", 3200, 1},   {"Facturar $", 1200, 7},
                                             {"Plazo", 900, 4},   {"Tipo", 1500, 4},     {"Facturar", 900, 4}};

} // namespace

MDIInicioFacturar::MDIInicioFacturar(FrmFactura *destino, QWidget *padre)
    : QDialog(padre)
    , m_destino(destino)
{
    setObjectName(QStringLiteral("MDIInicioFacturar"));
    setWindowTitle(QStringLiteral("Facturar"));
    // Cleared at once: Cancelar does not touch it, so the opener could otherwise read the answer
    // of an earlier dialog.
    entorno().dialogo.Aceptado = false;
    auto *capa = new QVBoxLayout(this);
    Msg = new QLabel(QStringLiteral("Facturar REMISIONES"), this);
    capa->addWidget(Msg);
    Fg1 = new Rejilla(this);
    Fg1->setObjectName(QStringLiteral("Fg1"));
    capa->addWidget(Fg1);
    auto *abajo = new QHBoxLayout;
    Todas = new QPushButton(QStringLiteral("Seleccionar &TODAS las remisiones para el cliente ?"), this);
    abajo->addWidget(Todas);
    abajo->addStretch();
    abajo->addWidget(new QLabel(QStringLiteral("Total $:"), this));
    Total = new QLineEdit(QStringLiteral("0.00"), this);
    Total->setReadOnly(true);
    Total->setAlignment(Qt::AlignRight);
    abajo->addWidget(Total);
    Aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    Cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    abajo->addWidget(Aceptar);
    abajo->addWidget(Cancelar);
    capa->addLayout(abajo);
    // Escape on these two buttons goes through eventFilter; without it QDialog would take the key
    // and close the window.
    for (QPushButton *b : {Aceptar, Cancelar})
        b->installEventFilter(this);
    connect(Todas, &QPushButton::clicked, this, &MDIInicioFacturar::MarcarRemisionesCliente);
    connect(Aceptar, &QPushButton::clicked, this, &MDIInicioFacturar::aceptar);
    connect(Cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(Fg1, &Rejilla::tecla, this, &MDIInicioFacturar::tecla);
    connect(Fg1, &Rejilla::celdaCambiada, this,
            [this](int, int columna) { Fg1->fijarEditable(columna == kColumnaFacturar); });
    // Moves the frame from the row left to the row entered: widths 0 erase it, widths 1 draw it.
    // `anterior` is checked against the row count because a refill can shrink the grid below it.
    connect(Fg1, &Rejilla::filaCambiada, this, [this](int anterior, int nueva) {
        if (anterior >= Fg1->filasFijas() && anterior < Fg1->filas())
            Fg1->fijarBorde(anterior, 1, anterior, kColumnaFacturar, kBordeRemision, 0, 0, 0, 0, 0, 0);
        if (nueva >= Fg1->filasFijas()) {
            Fg1->fijarBorde(nueva, 1, nueva, kColumnaFacturar, kBordeRemision, 1, 1, 1, 1, 0, 0);
            m_filaBorde = nueva;
        }
    });
    connect(Fg1, &Rejilla::despuesDeEditar, this, [this](int, int columna) {
        if (columna == kColumnaFacturar)
            RecalcularSeleccion();
    });
    resize(900, 520);
    // Must come last: it fills Fg1 and sets Aceptar and Total, and the grid's signals have to be
    // connected by then.
    CargarRemisionesPendientes();
}

void MDIInicioFacturar::CargarRemisionesPendientes()
{
    const Entorno &e = entorno();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The assignment follows the read, so a read that throws leaves m_lista as it was, and the
    // grid is refilled from that.
    ConManejoDeErrores([&] { m_lista = ::CargarRemisionesPendientes(e.base, e.sesion.Tienda); });
    QApplication::restoreOverrideCursor();
    llenarRejilla();
    FormatearListaRemisiones(kColumnaFacturar);
    if (Fg1->filas() > Fg1->filasFijas()) {
        Fg1->fijarFila(1);
        Fg1->fijarColumna(1);
    }
    RecalcularSeleccion();
}

void MDIInicioFacturar::llenarRejilla()
{
    const Rejilla::CambiosAgrupados cambios(*Fg1);
    Fg1->fijarColumnas(9);
    Fg1->fijarFilasFijas(1);
    Fg1->fijarColumnasFijas(1);
    Fg1->fijarFilas(1 + int(m_lista.size()));
    for (int c = 1; c < 9; ++c)
        Fg1->fijarTexto(0, c, QString::fromUtf8(kColumnasRemision[c].titulo));
    for (int i = 0; i < m_lista.size(); ++i) {
        const RemisionPendiente &r = m_lista.at(i);
        const int f = i + 1;
        Fg1->fijarTexto(f, 1, r.Remision);
        Fg1->fijarTexto(f, 2, FormatoFecha(r.Fecha.startOfDay(), QStringLiteral("dd mmm yyyy")));
        Fg1->fijarTexto(f, 3, QString::number(r.Cliente));
        Fg1->fijarTexto(f, 4, r.Nombre);
        Fg1->fijarTexto(f, 5, FormatoNumero(r.Total, QStringLiteral("#,##0.00")));
        Fg1->fijarTexto(f, 6, QString::number(r.Plazo));
        Fg1->fijarTexto(f, 7, r.Tipo);
        Fg1->fijarMarca(f, kColumnaFacturar, r.Facturar ? MarcaCelda::Marcada : MarcaCelda::Desmarcada);
    }
}

// `columna` is where the current cell lands on row 1: the tick column during a load, the sorted
// column after a sort. A grid with just its header has no such cell.
void MDIInicioFacturar::FormatearListaRemisiones(int columna)
{
    for (int c = 0; c < 9; ++c) {
        Fg1->fijarAnchoColumna(c, kColumnasRemision[c].ancho);
        Fg1->fijarAlineacionColumna(c, kColumnasRemision[c].alineacion);
    }
    Fg1->fijarAltoFila(0, 540);
    Fg1->fijarColorFondo(0, kColumnaFacturar, ColorMarcaEditable);
    if (Fg1->filas() > Fg1->filasFijas()) {
        Fg1->fijarFila(1);
        Fg1->fijarColumna(columna);
    }
}

// Row 3's tick goes to m_lista[2], so list and grid must have the same order and length when this
// runs.
void MDIInicioFacturar::leerMarcas()
{
    for (int i = 0; i < m_lista.size(); ++i)
        m_lista[i].Facturar = Fg1->marca(i + 1, kColumnaFacturar) == MarcaCelda::Marcada;
}

void MDIInicioFacturar::RecalcularSeleccion()
{
    leerMarcas();
    const SeleccionRemisiones s = ::RecalcularSeleccion(m_lista);
    const QColor foco = entorno().sesion.ColorFoco;
    for (int i = 0; i < m_lista.size(); ++i) {
        const int f = i + 1;
        if (m_lista.at(i).Facturar) {
            Fg1->fijarColorFondo(f, 1, f, kColumnaFacturar, foco);
            Fg1->fijarColorTexto(f, 1, f, kColumnaFacturar, QColor(255, 0, 0));
        } else {
            // An unticked row is given the invalid QColor() rather than skipped, since it may
            // still carry the colours of an earlier tick.
            Fg1->fijarColorFondo(f, 1, f, kColumnaFacturar, QColor());
            Fg1->fijarColorTexto(f, 1, f, kColumnaFacturar, QColor());
        }
    }
    Aceptar->setEnabled(s.aceptar);
    // With a second customer s.total covers just the notes before that row, so the Total box keeps
    // its earlier text.
    if (s.otroCliente >= 0) {
        MsgBox(kClienteUnico.toString(), Botones::Aceptar, Icono::Exclamacion);
        return;
    }
    Total->setText(FormatoNumero(s.total, QStringLiteral("#,##0.00")));
}

// Replaces the whole choice, so ticks on other customers' notes are lost. Colours, Total and
// Aceptar are not updated here: the caller has to run RecalcularSeleccion, as
// MarcarRemisionesCliente does.
void MDIInicioFacturar::marcarCliente(qint32 cliente)
{
    leerMarcas();
    ::MarcarRemisionesCliente(m_lista, cliente);
    for (int i = 0; i < m_lista.size(); ++i)
        Fg1->fijarMarca(i + 1, kColumnaFacturar, m_lista.at(i).Facturar ? MarcaCelda::Marcada : MarcaCelda::Desmarcada);
}

void MDIInicioFacturar::MarcarRemisionesCliente()
{
    Entorno &e = entorno();
    ConManejoDeErrores([&] {
        Ayuda &ayuda = AyudaPrograma();
        const EntornoAyuda contexto = EntornoAyudaDe(e);
        PrepararAyuda(ayuda, TipoAyuda::Clientes, ArgumentosAyuda{}, contexto);
        if (MDIInicioTablas::Mostrar(ayuda, e.base, contexto, this) && ayuda.Elegido)
            marcarCliente(qint32(ValorNumerico(ayuda.Resultado[0])));
    });
    RecalcularSeleccion();
    Fg1->setFocus();
}

void MDIInicioFacturar::ordenar()
{
    const int columna = Fg1->columna();
    if (columna >= 1 && columna < kColumnaFacturar) {
        leerMarcas();
        // The ticks travel with their notes.
        m_descendente = columna == m_columnaOrden ? !m_descendente : false;
        // Stored after the direction is worked out, which needs the previous column. Sorting by
        // column 5 gives ascending, by 5 again descending, and then by 4 ascending once more.
        m_columnaOrden = columna;
        const bool desc = m_descendente;
        // Stable, so notes with equal keys keep their present order: sorting by date and then by
        // customer leaves each customer's notes in date order.
        std::stable_sort(m_lista.begin(), m_lista.end(), [columna, desc](const auto &a, const auto &b) {
            // The keys keep their own types, so a total of 900 sorts before 1200; compared as the
            // grid's text it would come after.
            auto clave = [columna](const RemisionPendiente &r) -> QVariant {
                switch (columna) {
                case 1:
                    return r.Remision;
                case 2:
                    return r.Fecha;
                case 3:
                    return r.Cliente;
                case 4:
                    return r.Nombre;
                case 5:
                    return r.Total;
                case 6:
                    return r.Plazo;
                default:
                    return r.Tipo;
                }
            };
            const int c = QVariant::compare(clave(a), clave(b)) == QPartialOrdering::Less      ? -1
                          : QVariant::compare(clave(a), clave(b)) == QPartialOrdering::Greater ? 1
                                                                                               : 0;
            // Descending tests for greater instead of negating the ascending answer: equal keys
            // must give false both ways, as std::stable_sort requires.
            return desc ? c > 0 : c < 0;
        });
        llenarRejilla();
        // Returns the current cell to the sorted column, so pressing Space again reverses that
        // same column.
        FormatearListaRemisiones(columna);
    }
    RecalcularSeleccion();
}

void MDIInicioFacturar::aceptar()
{
    leerMarcas();
    if (m_lista.isEmpty()) {
        MsgBox(kSinRemisiones.toString(), Botones::Aceptar, Icono::Exclamacion);
        return;
    }
    QStringList remisiones;
    QString ultima;
    for (const RemisionPendiente &r : std::as_const(m_lista))
        if (r.Facturar) {
            // `ultima` ends as the lowest ticked row in the order now shown, and that note
            // supplies the invoice's header. With rows 1 and 3 ticked it is row 3's note, so
            // sorting can change which header is used.
            remisiones << r.Remision;
            ultima = r.Remision;
        }
    // On failure the dialog stays open with its ticks, and neither Depto nor Aceptado is changed,
    // so the user can try again.
    const bool hecho = ConManejoDeErrores([&] { TraspasarRemisiones(ultima, remisiones); });
    if (!hecho)
        return;
    m_destino->Depto->setText(QStringLiteral("PRODUCTOS"));
    entorno().dialogo.Aceptado = true;
    accept();
}

void MDIInicioFacturar::TraspasarRemisiones(const QString &ultima, const QStringList &remisiones)
{
    // Header and lines are both read before the first write, so a read that throws leaves the
    // invoice window unchanged.
    const TraspasoRemisiones t = LeerTraspasoRemisiones(entorno().base, ultima, remisiones);
    FrmFactura &f = *m_destino;
    if (t.encabezado) {
        f.fijarDatos(1, QString::number(t.Cliente));
        f.fijarDatos(2, QString::number(t.Agente));
        f.fijarDatos(3, QString::number(t.Plazo));
        f.fijarDatos(4, t.Pedido);
        f.fijarDatos(20, t.OrdenDeCompra);
        f.fijarDatos(21, t.SolicitadoPor);
        f.fijarDatos(22, t.Referencia);
        f.fijarDatos(23, t.EnviarA);
        f.fijarDatos(30, QString::number(t.Metodo));
        f.fijarDatos(31, t.NumCtaPago);
        f.fijarDatos(32, t.CondicionesDePago);
        f.Tipo->setCurrentText(t.Tipo);
    }
    if (t.lineas.isEmpty())
        return;
    Rejilla &g = *f.Fg1;
    const Rejilla::CambiosAgrupados cambios(g);
    // The row count is set to the header plus the transferred lines, not added to what was there.
    // Columns 6, 8, 9, 11, 12, 14, 16 and 17 are not written by this method.
    g.fijarFilas(1 + int(t.lineas.size()));
    for (int i = 0; i < t.lineas.size(); ++i) {
        const LineaRemision &l = t.lineas.at(i);
        const int r = i + 1;
        g.fijarTexto(r, 0, QString::number(r));
        g.fijarTexto(r, 1, l.Codigo);
        g.fijarTexto(r, 2, l.Descripcion);
        g.fijarTexto(r, 3, l.Unidad);
        g.fijarTexto(r, 4, TextoDeValor(l.Cantidad));
        g.fijarTexto(r, 5, TextoDeValor(l.Precio));
        g.fijarTexto(r, 7, TextoDeValor(l.Dcto));
        g.fijarTexto(r, 10, TextoDeValor(l.Impuesto));
        g.fijarTexto(r, 13, TextoDeValor(l.Costo));
        // The commission goes with its line like the cost: the invoice's
        // commission and profit stand on both.
        g.fijarTexto(r, 15, TextoDeValor(l.Com));
        g.fijarTexto(r, 18, l.Remision);
    }
}

void MDIInicioFacturar::tecla(int clave, Qt::KeyboardModifiers modificadores, bool *consumida)
{
    switch (clave) {
    // Escape in the grid goes to Cancelar instead of closing; Escape there comes back to the grid
    // through eventFilter.
    case Qt::Key_Escape:
        Cancelar->setFocus();
        *consumida = true;
        break;
    // Enter walks right up to the tick column, then down it: row 2 column 7 goes to column 8, then
    // to row 3 column 8. On the last row it stays.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (Fg1->columna() < kColumnaFacturar)
            Fg1->fijarColumna(Fg1->columna() + 1);
        else if (Fg1->fila() < Fg1->filas() - 1)
            Fg1->fijarFila(Fg1->fila() + 1);
        *consumida = true;
        break;
    case Qt::Key_C:
        if (modificadores & Qt::ControlModifier) {
            CopiarAlPortapapeles(*Fg1, false);
            *consumida = true;
        }
        break;
    case Qt::Key_F1:
        MarcarRemisionesCliente();
        *consumida = true;
        break;
    case Qt::Key_Space:
        ordenar();
        *consumida = true;
        break;
    default:
        break;
    }
}

bool MDIInicioFacturar::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Escape
        && (objeto == Aceptar || objeto == Cancelar)) {
        Fg1->setFocus();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}
