#include "rptantiguedadsaldos.h"

#include "common/sesion/entorno.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "reports/cartera/layoutscartera.h"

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
    const QDate hoy = Ahora().date();
    const BaseDatos &base = entorno().base;
    const SentenciaAntiguedad s = SentenciaAntiguedadSaldos(base, f, hoy);
    // Ctrl+1 reads the statement once for the grid and the print.
    std::shared_ptr<const FilasReporte> filas;
    if (Imprimir)
        filas = leerYMostrar(s.sql, s.valores);
    else
        mostrarEnRejilla(s.sql, s.valores);
    const QList<ColumnaAntiguedad> columnas = ColumnasAntiguedad(f.detalles, f.corte);
    {
        const Rejilla::CambiosAgrupados cambios(*Fg1);
        Fg1->fijarAltoFila(0, 540);
        for (int c = 1; c < Fg1->columnas() && c - 1 < columnas.size(); ++c) {
            const ColumnaAntiguedad &k = columnas.at(c - 1);
            Fg1->fijarTexto(0, c, k.caption);
            Fg1->fijarAlineacionColumna(c, k.alineacion >= 0 ? k.alineacion : AlineacionRejilla::General);
            Fg1->fijarAlineacionFija(c, k.alineacionEncabezado);
            Fg1->fijarAnchoColumna(c, k.ancho);
            Fg1->fijarFormatoColumna(c, k.formato);
        }
    }
    if (Imprimir) {
        DatosReporte datos;
        datos.Titulo = TituloAntiguedad(f);
        datos.Comando = ComandoAntiguedad(base, f, hoy);
        // The grid's rows; the detail's grouped by customer.
        datos.Filas = f.detalles ? std::make_shared<const FilasReporte>(FilasAntiguedad(filas, true)) : filas;
        imprimir(LayoutCartera(f.detalles ? QStringLiteral("PrnAntiguedad2") : QStringLiteral("PrnAntiguedad1")),
                 datos);
    }
}
