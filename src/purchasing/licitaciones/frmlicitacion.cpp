/*
 * Runs the window that adds or edits a tender, whose lines live in the cells of the grid Fg1 while
 * it is open. The constructor hands over the building step and two ways to start,
 * IniciarLicitacion for a new tender and CargarLicitacion for a stored one. A typed code and one
 * picked from the help list both end in CargarProductoPartida, which fills the row.
 * GuardarLicitacion reads the widgets back through LeerDatos and closes the window only when the
 * save is accepted. The tender's key travels in entorno().registroActual.Licitacion, which the
 * load reads and the save writes.
 */
#include "frmlicitacion.h"

#include "common/documentos/partidas.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "lists/ayudas/ayuda.h"
#include "lists/bajas/cajamultilinea.h"
#include "lists/cajastexto/cajastexto.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QColor kAmarilloEdicion(255, 255, 0);

} // namespace

void LlenarPartidasLicitacion(Rejilla &grid, const QList<PartidaLicitacion> &partidas)
{
    // Leaves blank rows for new lines: 3 lines give 53 rows and an empty tender gives 100. The
    // count includes row 0, which is skipped below.
    grid.fijarFilas(partidas.isEmpty() ? 100 : int(partidas.size()) + 50);
    for (int i = 0; i < partidas.size(); ++i) {
        const PartidaLicitacion &p = partidas.at(i);
        const int f = i + 1;
        grid.fijarTexto(f, 1, p.Codigo);
        grid.fijarTexto(f, 2, p.Producto);
        grid.fijarTexto(f, 3, p.Unidad);
        grid.fijarTexto(f, 4, TextoDeValor(p.Cantidad));
        // Columns 5 and 6 do not come from the stored line, and LeerDatos does not read them back.
        grid.fijarTexto(f, 5, QStringLiteral("0"));
        grid.fijarTexto(f, 6, QStringLiteral("0"));
    }
}

FrmLicitacion::FrmLicitacion(Modo modo, QWidget *padre)
    : VentanaDocumento(modo, EntornoDeDocumento(entorno()), padre)
{
    // The widgets must exist when this returns, as the focus is set on Fg1 right after it.
    abrirDocumento<FrmLicitacion>({QStringLiteral("FrmLicitaciones"), QStringLiteral("Licitaciones"), 980, 620, -1},
                                  &FrmLicitacion::construir, &FrmLicitacion::IniciarLicitacion,
                                  &FrmLicitacion::CargarLicitacion);
    // The add window too starts on the grid: a tender has no header to type.
    Fg1->setFocus();
}

void FrmLicitacion::construir()
{
    auto *raiz = new QVBoxLayout(this);
    Serie = etiquetaNegrita(QStringLiteral("Serie"), QStringLiteral("A"));
    Status = etiquetaNegrita(QStringLiteral("Status"), kAltaLicitacion.toString());
    nuevaCaja(0, 10, QStringLiteral("1"));
    // The folio cannot be typed: it comes from the next free one or from the stored tender, and
    // this 0 stands until one of them is set.
    Datos(0)->setText(QStringLiteral("0"));
    Datos(0)->setReadOnly(true);
    Datos(0)->setAlignment(Qt::AlignCenter);
    Datos(0)->setMaximumWidth(110);
    Fecha = nuevaFecha(QStringLiteral("Fecha"), false);

    QGridLayout *g = colocarCabecera(raiz,
                                     {{QStringLiteral("Licitación:"), Datos(0), 0, 0},
                                      {Serie, 0, 2},
                                      {Status, 0, 3},
                                      {QStringLiteral("Fecha:"), Fecha, 0, 5}},
                                     {4});
    // The note with index 6 is made for the edit window alone, and CargarLicitacion counts on
    // finding it.
    if (!alta()) {
        // The reason a cancelled tender gives, shown only for one.
        g->addWidget(nuevaNotaMotivoBaja(6, 48), 1, 0, 1, 7);
    }

    raiz->addWidget(marcoDeRejilla(TipoPartidas::Licitaciones, false), 1);
    Fg1->fijarColorEdicion(kAmarilloEdicion);
    fijarTeclasPartidas(TipoPartidas::Licitaciones, 4, true);

    Total0 = nuevoTotal(QStringLiteral("Total0"));
    filaDeCifra(raiz, QStringLiteral("Total $:"), Total0, 16);
    connect(Guardar, &QPushButton::clicked, this, &FrmLicitacion::GuardarLicitacion);
    fijarOrdenTabulacion({Datos(0), Fecha, Fg1, Guardar, Salir});
}

// Limits in characters for the cells that are edited: a quantity of 9 has room for 999999.99 and
// no more. Other columns answer 0.
int FrmLicitacion::longitudEdicion(int columna) const
{
    switch (columna) {
    case 1:
        return 20;
    case 3:
        return 3;
    case 4:
        return 9;
    default:
        return 0;
    }
}

// ---- opening

void FrmLicitacion::IniciarLicitacion()
{
    Entorno &e = entorno();
    Fecha->setDate(Ahora().date());
    // The series is set before the folio is asked for, because the query reads it from this label.
    // If the query fails, the box keeps its 0.
    Serie->setText(e.seriesPredeterminadas.Licitaciones);
    // The folio is taken as the window opens; a key another workstation takes
    // meanwhile is refused by the save, which then offers the next one.
    ConAvisoDeError([&] { Datos(0)->setText(QString::number(SiguienteFolioLicitacion(e.base, Serie->text()))); });
    terminarNuevo(100, TipoPartidas::Licitaciones);
}

void FrmLicitacion::CargarLicitacion()
{
    Entorno &e = entorno();
    Licitacion l;
    // When the read fails, the lines below still run on an empty Licitacion; a tender that does
    // not exist shows today's date and no cancellation note.
    ConAvisoDeError([&] { l = LeerLicitacion(e.base, e.registroActual.Licitacion); });
    Fecha->setDate(l.Existe ? l.Fecha : QDate::currentDate());
    Serie->setText(l.Serie);
    Datos(0)->setText(QString::number(l.Folio));
    Status->setText(l.Status);
    Notas(6)->fijarTexto(l.MotivoBaja);
    Notas(6)->setVisible(l.Existe && l.Status != kAltaLicitacion);
    {
        // The inner block ends the group of changes before terminarCarga runs.
        const Rejilla::CambiosAgrupados cambios(*Fg1);
        LlenarPartidasLicitacion(*Fg1, l.Partidas);
    }
    terminarCarga(TipoPartidas::Licitaciones, true);
}

// ---- values

bool FrmLicitacion::PuedeGuardarLicitacion() const
{
    // The leading :: picks the free function; without it the name would find this method, which
    // takes no arguments.
    return ::PuedeGuardarLicitacion(Status->text(), Datos(0)->text());
}

void FrmLicitacion::actualizarGuardar()
{
    // A new tender can always be saved; a stored one depends on its status and folio.
    Guardar->setEnabled(alta() || PuedeGuardarLicitacion());
}

DatosLicitacion FrmLicitacion::LeerDatos() const
{
    const Entorno &e = entorno();
    DatosLicitacion d;
    d.Serie = Serie->text();
    d.Folio = qint32(ValorNumerico(Datos(0)->text()));
    d.Fecha = Fecha->date();
    d.Equipo = e.sesion.Equipo;
    d.Usuario = e.sesion.Usuario;
    // The spare blank rows are left out here, since only the rows given by filasConCodigo become
    // lines. Only columns 1 to 4 are kept.
    for (int f : filasConCodigo())
        d.Partidas.append({Fg1->texto(f, 1), Fg1->texto(f, 2), Fg1->texto(f, 3), valorCelda(f, 4)});
    return d;
}

void FrmLicitacion::salirDeCaja(int indice)
{
    desenfocarCaja(indice, EnlaceCajasProveedor(entorno()));
}

// ---- the grid

void FrmLicitacion::CargarProductoPartida(const QString &codigo)
{
    const int f = Fg1->fila();
    if (f < Fg1->filasFijas())
        return;
    ConAvisoDeError([&] {
        const std::optional<ProductoLicitacion> p = LeerProductoLicitacion(entorno().base, codigo);
        if (!p) {
            // An unknown code is wiped from its cell, and the rest of the row keeps its text.
            Fg1->fijarTexto(f, 1, QString());
            return;
        }
        // The stored spelling of the code replaces what was typed. The quantity goes back to 0
        // even when the same code is entered again on a filled row.
        Fg1->fijarTexto(f, 1, p->Codigo);
        Fg1->fijarTexto(f, 2, p->Producto);
        Fg1->fijarTexto(f, 3, p->Unidad);
        Fg1->fijarTexto(f, 4, QStringLiteral("0"));
        Fg1->fijarTexto(f, 5, QStringLiteral("0"));
    });
}

void FrmLicitacion::ElegirProducto()
{
    Entorno &e = entorno();
    const int f = Fg1->fila();
    if (f < Fg1->filasFijas())
        return;
    std::optional<QString> codigo;
    // Stops both when the help list fails and when it closes without a choice; the row is then
    // left as it was.
    if (!ConAvisoDeError([&] { codigo = productoDeAyuda(f, e.base, EntornoAyudaDe(e)); }) || !codigo)
        return;
    // CargarProductoPartida writes to the grid's current row, so the row is set to f again before
    // the call, with the cursor on the unit.
    Fg1->fijarCelda(f, 3);
    CargarProductoPartida(*codigo);
}

void FrmLicitacion::terminarEdicion(int fila, int columna)
{
    Fg1->fijarColorFondo(fila, columna, QColor());
    // Unit and quantity mean nothing without a product: typing 5 as the quantity on a row with no
    // code leaves the cell blank.
    const bool conCodigo = !Fg1->texto(fila, 1).isEmpty();
    switch (columna) {
    case 1:
        CargarProductoPartida(Fg1->texto(fila, 1));
        break;
    case 3:
        if (!conCodigo)
            Fg1->fijarTexto(fila, 3, QString());
        break;
    case 4:
        Fg1->fijarTexto(fila, 4, conCodigo ? TextoDeValor(ValorNumerico(Fg1->texto(fila, 4))) : QString());
        break;
    default:
        break;
    }
}

bool FrmLicitacion::teclaRejilla(int clave, Qt::KeyboardModifiers modificadores)
{
    const int c = Fg1->columna();
    const int f = Fg1->fila();
    switch (clave) {
    case Qt::Key_F1:
        ElegirProducto();
        return true;
    case Qt::Key_Insert:
    case Qt::Key_Delete:
        if (alta())
            return VentanaDocumento::teclaRejilla(clave, modificadores);
        // The edit window works on the rows as they stand: the numbers in
        // column 0 are not written again.
        if (f < Fg1->filasFijas())
            return true;
        // A row is inserted or removed only from the code column; in columns 3 and 4 Delete just
        // resets the cell.
        if (clave == Qt::Key_Insert) {
            if (c == 1)
                Fg1->agregarFila(QString(), f);
        } else if (c == 1) {
            // The last remaining line row is not removed: with one fixed row and two rows in all,
            // Delete does nothing.
            if (Fg1->filas() - Fg1->filasFijas() > 1)
                Fg1->quitarFila(f);
        } else if (c == 3) {
            Fg1->fijarTexto(f, 3, QString());
        } else if (c == 4) {
            Fg1->fijarTexto(f, 4, QStringLiteral("0"));
        }
        return true;
    case Qt::Key_V:
        // The tender grid takes no pasted lines.
        return false;
    default:
        return VentanaDocumento::teclaRejilla(clave, modificadores);
    }
}

// ---- the save

void FrmLicitacion::GuardarLicitacion()
{
    Entorno &e = entorno();
    // The grid takes the focus, which ends a cell being edited.
    Fg1->setFocus();
    // Read only after the focus has moved, so that the text of a cell still being edited is
    // included.
    const DatosLicitacion d = LeerDatos();
    ResultadoLicitacion r;
    // A new tender has no key yet, so one is built from the folio and series on screen; an edit
    // keeps the key it was opened with.
    if (alta())
        e.registroActual.Licitacion = ClaveLicitacion(d.Folio, d.Serie);
    // An error during the save leaves the window open with everything typed still there.
    if (!ConAvisoDeError([&] {
            r = alta() ? GuardarLicitacionNueva(e.base, d)
                       : GuardarCambiosLicitacion(e.base, e.registroActual.Licitacion, d);
        }))
        return;
    if (!r.Guardada) {
        MsgBox(r.Rechazo, Botones::Aceptar, Icono::Critico);
        // The refused folio is replaced on screen by the one offered, and nothing is saved until
        // the user presses Guardar again, which reads the new number.
        if (alta() && r.SiguienteFolio > 0)
            Datos(0)->setText(QString::number(r.SiguienteFolio));
        return;
    }
    // The key the save answers with replaces the one set before it, so that the list refreshes the
    // row really stored.
    e.registroActual.Licitacion = r.Clave;
    actualizarFilaDeLista(QStringLiteral("licitacion"), r.Clave);
    accept();
}
