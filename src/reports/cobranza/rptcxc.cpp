/*
 * Runs the collections report window: it collects the filters, then shows the chosen report in the
 * grid and, when asked, prints it. The position chosen in list 9 steers everything, since the
 * statement, the grid columns, the title and the layout are all picked by that index. Payments are
 * read straight from the main database, while commissions are first computed into a temporary work
 * database that the grid and the print then use. That database is held in m_trabajo and replaced
 * after the new one has been filled and shown. Column styles go on after the rows, because they
 * are applied to the columns the grid then has.
 */
#include "rptcxc.h"

#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/ui/interfazusuario.h"
#include "reports/cobranza/comisiones.h"
#include "reports/cobranza/layoutscobranza.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

// The numbers given to the boxes and to the list are their identity in the rest of the class:
// leerFiltros reads boxes 0 to 3, and Combo(9) is the report list. Changing one here means
// changing it there.
RptCxC::RptCxC(QWidget *padre)
    : VentanaReporte(QStringLiteral("rptCxC"), QStringLiteral("Relación de Cuentas x Cobrar"), padre)
{
    agregarCaja(0, QStringLiteral("Cliente:"), QStringLiteral("1,clientes"), QStringLiteral("Catálogo de clientes"));
    agregarCaja(1, QStringLiteral("Agente:"), QStringLiteral("1,agentes"), QStringLiteral("Catálogo de agentes"));
    nuevaFila();
    agregarCaja(2, QStringLiteral("Método:"), QStringLiteral("1,metodos"));
    agregarCaja(3, QStringLiteral("Banco:"), QStringLiteral("1,bancos"));
    nuevaFila();
    agregarPeriodo();
    agregarLista(9, QStringLiteral("Reporte"), ElementosReporteCxC());

    Frame2 = new QGroupBox(QStringLiteral("Mostrar"));
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto *opciones = new QHBoxLayout(Frame2);
    Option1 = new QRadioButton(QStringLiteral("Todas sus facturas"), Frame2);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Solo facturas con pago"), Frame2);
    Option2->setObjectName(QStringLiteral("Option2"));
    // Unless the user picks the other option, a commissions run leaves out the invoices without
    // payment lines.
    Option2->setChecked(true);
    opciones->addWidget(Option1);
    opciones->addWidget(Option2);
    agregarControl(Frame2);
    // The frame stays hidden until listaElegida sees one of the commission choices.
    Frame2->hide();

    // The order names controls created above, so this call has to stay last.
    fijarOrden({Datos(0), Datos(1), Datos(2), Datos(3), Fecha(0), Fecha(1), Fg1, Combo(9), Option2, Option1});
}

// Option1 is read in mostrarComisiones alone, so the frame shows for those two choices and hides
// for the rest. Hiding it does not change which option is checked. Other lists are ignored by
// their number.
void RptCxC::listaElegida(int indice, int elemento)
{
    if (indice == 9)
        Frame2->setVisible(elemento == CxCComisionesRangos || elemento == CxCComisionesFactura);
}

// Reading also rewrites the boxes, so the user sees the values that were really used.
FiltrosCxC RptCxC::leerFiltros()
{
    FiltrosCxC f;
    f.cliente = leerNumero(0);
    f.agente = leerNumero(1);
    f.metodo = leerNumero(2);
    f.banco = leerNumero(3);
    f.desde = Desde();
    f.hasta = Hasta();
    return f;
}

void RptCxC::MostrarReporte(bool Imprimir)
{
    const int indice = Combo(9)->currentIndex();
    const FiltrosCxC filtros = leerFiltros();
    // Commissions leave before the common path because LecturaCompartidaCxC has no statement for
    // them and would throw.
    if (indice == CxCComisionesRangos || indice == CxCComisionesFactura) {
        mostrarComisiones(indice, filtros, Imprimir);
        return;
    }
    if (!Imprimir) {
        // The grid alone shows its first screen at once.
        const SentenciaCxC s = SentenciaRejillaCxC(indice, filtros);
        mostrarEnRejilla(s.sql, s.valores);
        aplicarColumnas(indice);
        return;
    }
    // One read for the grid and the print.
    const LecturaCxC lectura = LecturaCompartidaCxC(indice, filtros);
    // The rows returned hold more columns than the grid shows: the print's fields and the group's
    // columns are among them, and columnasRejilla picks the visible ones.
    const std::shared_ptr<const FilasReporte> leidas = leerYMostrar(lectura.sql, lectura.valores,
                                                                    lectura.columnasRejilla);
    aplicarColumnas(indice);
    DatosReporte datos;
    datos.Titulo = TituloCxC(indice, filtros.desde, filtros.hasta);
    datos.Comando = ComandoCxC(indice, filtros);
    // The payment list hands the print the very rows the grid uses, without a copy. A grouped
    // choice builds new rows from them, and the kind of database decides where a group without a
    // number falls.
    datos.Filas = lectura.columnasGrupo == 0 ? leidas
                                             : std::make_shared<const FilasReporte>(
                                                 FilasImpresionCxC(leidas, lectura, entorno().base.esServidor()));
    imprimir(LayoutCobranza(LayoutCxC(indice)), datos);
}

void RptCxC::mostrarComisiones(int indice, const FiltrosCxC &filtros, bool imprimir)
{
    // The new database stays in this local until it is filled and shown, so the grid keeps its old
    // one if something fails on the way. A failure to create it is reported here; an error while
    // computing or writing the rows passes on to the caller, with m_trabajo still untouched.
    BaseTemporal nueva;
    try {
        nueva = CrearBaseTemporal(entorno().baseTemporal);
        CrearTablaComisiones(nueva.bd);
    } catch (const std::exception &e) {
        MostrarError(e);
        MsgBox(QStringLiteral("No se pudo crear este reporte"), Botones::Aceptar, Icono::Critico);
        return;
    }
    const ModoComision modo = indice == CxCComisionesRangos ? ModoComision::PorRangos : ModoComision::PorFactura;
    // The rows are computed from the main database and written to the work one. Today's date is
    // passed in to count the days of unpaid invoices.
    EscribirComisiones(nueva.bd, FilasComisiones(entorno().base, filtros, Option1->isChecked(), modo, Ahora().date()));
    if (!imprimir) {
        mostrarEnRejilla(nueva.bd, QStringLiteral("select * from facturas order by item"), {});
        aplicarColumnas(indice);
        // The grid reads the new work database from now on; the old one goes.
        m_trabajo = std::move(nueva);
        return;
    }
    // One read of the work table for the grid and the print: its rows with
    // the agent's two columns again last, the print's groups.
    const auto leidas = std::make_shared<const FilasReporte>(
        LeerFilasPlanas(nueva.bd, QStringLiteral("select *, agente, nombreagente from facturas order by item"), {}));
    // The two columns added at the end belong to the group. If the table has 15 fields, 17 columns
    // are read and the group starts at position 15; the grid gets the 15 before it, so the agent
    // does not appear twice.
    const int deGrupo = int(leidas->columnas().size()) - 2;
    mostrarEnRejilla(leidas, leidas->columnas().mid(0, deGrupo));
    aplicarColumnas(indice);
    m_trabajo = std::move(nueva);
    DatosReporte datos;
    datos.Titulo = TituloCxC(indice, filtros.desde, filtros.hasta);
    datos.Comando = ComandoComisiones();
    // The database must be taken from m_trabajo, because nueva was moved from just above.
    datos.Base = m_trabajo.bd;
    datos.Filas = std::make_shared<const FilasReporte>(AgruparFilasReporte(*leidas, deGrupo, false));
    // The parameter imprimir hides the method of the same name, so the call needs "this->".
    this->imprimir(LayoutCobranza(LayoutCxC(indice)), datos);
}

void RptCxC::aplicarColumnas(int indice)
{
    // ColumnasRejillaCxC answers any other index with the columns of the payment lines, so the
    // commissions get an empty list here and fall to the plain branch below.
    const QList<ColumnaRejillaCxC> columnas = indice <= CxCRelacionPagos ? ColumnasRejillaCxC(indice)
                                                                         : QList<ColumnaRejillaCxC>{};
    const QStringList campos = Fg1->campos();
    const Rejilla::CambiosAgrupados cambios(*Fg1);
    // Grid column 0 is skipped, so grid column c takes description c - 1. The match is by position
    // and not by name: the select lists must keep the order of ColumnasRejillaCxC.
    for (int c = 1; c < Fg1->columnas(); ++c) {
        const int k = c - 1;
        if (k < columnas.size()) {
            const ColumnaRejillaCxC &col = columnas.at(k);
            Fg1->fijarTexto(0, c, col.caption);
            Fg1->fijarAlineacionColumna(c, col.alineacion);
            // A negative header alignment means the same as the column's. The notes use the other
            // case: left-aligned text under a centred header.
            Fg1->fijarAlineacionFija(c, col.alineacionEncabezado >= 0 ? col.alineacionEncabezado : col.alineacion);
            Fg1->fijarAnchoColumna(c, col.ancho);
            Fg1->fijarFormatoColumna(c, col.formato);
        } else {
            // The work table's fields as they come.
            Fg1->fijarTexto(0, c, campos.value(k));
            // Each property is set in this branch too, so a column does not depend on what an
            // earlier choice gave it, such as a date format.
            Fg1->fijarAlineacionColumna(c, AlineacionRejilla::General);
            Fg1->fijarAlineacionFija(c, -1);
            Fg1->fijarAnchoColumna(c, 1200);
            Fg1->fijarFormatoColumna(c, QString());
        }
    }
}
