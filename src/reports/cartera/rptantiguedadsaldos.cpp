/*
 * Asks for a customer, series, cut-off day, department and kind of report, shows the balances in
 * the grid and, on request, prints them. MostrarReporte first has CondicionesReporte read the
 * controls, then builds the statement, grid columns, title, print command and choice of layout
 * from that one set of filters. The numbers given to the controls in the constructor are those
 * CondicionesReporte reads back, so both change together.
 */
#include "rptantiguedadsaldos.h"

#include "common/sesion/entorno.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "reports/cartera/layoutscartera.h"
#include "reports/ventana/columnasrejilla.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>

RptAntiguedadSaldos::RptAntiguedadSaldos(QWidget *padre)
    : VentanaReporte(QStringLiteral("rptAntiguedadSaldos"), QStringLiteral("Antiguedad de Saldos"), padre)
{
    agregarCaja(0, QStringLiteral("Cliente:"), QStringLiteral("1,clientes"), QStringLiteral("Catálogo de clientes"));
    agregarCaja(1, QStringLiteral("Serie:"), QString(), QString(), QString());
    agregarFechaCorte(QStringLiteral("Fecha de Corte"), 0);
    nuevaFila();
    agregarLista(0, QStringLiteral("Departamento:"),
                 {QStringLiteral("TODOS"), QStringLiteral("PRODUCTOS"), QStringLiteral("LIBRE")});
    // This list is number 2 although there is no number 1; it is read back as Combo(2).
    agregarLista(2, QStringLiteral("Reporte"), {QStringLiteral("RESUMEN"), QStringLiteral("DETALLES")});
    Check = new QCheckBox(QStringLiteral("SALDOS MAYOR A CERO"));
    Check->setObjectName(QStringLiteral("Check"));
    Check->setChecked(true);
    agregarControl(Check);
}

FiltrosAntiguedad RptAntiguedadSaldos::CondicionesReporte()
{
    FiltrosAntiguedad f;
    f.cliente = leerNumero(0);
    f.serie = leerTexto(1);
    f.corte = Fecha(0)->date();
    if (Combo(0)->currentIndex() > 0)
        f.depto = Combo(0)->currentText();
    f.detalles = Combo(2)->currentIndex() != 0;
    f.saldoMayorCero = Check->isChecked();
    return f;
}

void RptAntiguedadSaldos::MostrarReporte(bool Imprimir)
{
    const FiltrosAntiguedad f = CondicionesReporte();
    // Taken once, so that the statement and the print command agree on the day even when a run
    // crosses midnight.
    const QDate hoy = Ahora().date();
    const BaseDatos &base = entorno().base;
    const SentenciaAntiguedad s = SentenciaAntiguedadSaldos(base, f, hoy);
    // Ctrl+1 reads the statement once for the grid and the print.
    std::shared_ptr<const FilasReporte> filas;
    // Without a print `filas` stays null; it is used again only under the same condition.
    if (Imprimir)
        filas = leerYMostrar(s.sql, s.valores);
    else
        mostrarEnRejilla(s.sql, s.valores);
    FijarColumnasRejilla(*Fg1, ColumnasAntiguedad(f.detalles, f.corte), 540);
    if (Imprimir) {
        DatosReporte datos;
        datos.Titulo = TituloAntiguedad(f);
        datos.Comando = ComandoAntiguedad(base, f, hoy);
        // The grid's rows; the detail's grouped by customer.
        datos.Filas = f.detalles ? std::make_shared<const FilasReporte>(FilasAntiguedad(filas, true)) : filas;
        // The detail layout groups on the Nombre field, so it goes with the regrouped rows, and
        // the summary layout with the rows as read.
        imprimir(LayoutCartera(f.detalles ? QStringLiteral("PrnAntiguedad2") : QStringLiteral("PrnAntiguedad1")),
                 datos);
    }
}
