// The overdue, projection and aging reports at size: a generated company of
// about a million invoice lines (VELTRANO_BENCH_PARTIDAS) and a million
// purchase lines, every document on 30 days' credit, with payments and a
// credit note on one invoice in ten. The database kind comes from
// VELTRANO_TIPO_PRUEBA, as in the tests.
//
// - BM_<report>_<RESUMEN|DETALLES>: Ctrl+1 of the window: the source read,
//   the work table written, the grid bound, the layout read and laid out, its
//   preview shown.
// - BM_Fuente_<report>: the floor, the report's source statement read to its
//   end straight through the driver on the same connection.
// - BM_Antiguedad_<...>: the aging run to its preview, against its own
//   statement read to its end.
// The plans of the aging statements are printed.
#include "baseprueba.h"
#include "common/sesion/basetemporal.h"
#include "common/sesion/entorno.h"
#include "generador.h"
#include "platform/db/basedatos.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/ui/interfazguion.h"
#include "printing/marco/frmvistareporte.h"
#include "referencias.h"
#include "reports/cartera/antiguedad.h"
#include "reports/cartera/cartera.h"
#include "reports/cartera/rptantiguedadsaldos.h"
#include "reports/cartera/rptcartera.h"
#include "soporte.h"
#include "vistasreporte.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QRadioButton>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

constexpr int kIteraciones = 3;
const QDate kCorte(2024, 12, 31);

std::unique_ptr<BasePrueba> baseCartera;
std::map<std::string, double> medias;

const BaseDatos &bd()
{
    if (!baseCartera) {
        baseCartera = std::make_unique<BasePrueba>();
        const BaseDatos &b = baseCartera->bd();
        entorno().conexion = baseCartera->conexion();
        entorno().base = b;
        InterfazGuion::instalar();
        ParametrosGenerador p;
        p.facturas = PartidasPedidas() / p.partidasPorFactura;
        p.compras = PartidasPedidas() / p.partidasPorCompra;
        GenerarEmpresa(b, p);
        UnidadDeTrabajo t(b);
        b.ejecutar(QStringLiteral("update facturas set plazo = 30"));
        b.ejecutar(QStringLiteral("update compras set plazo = 30"));
        // A credit note line on one invoice in ten, dated with it.
        b.ejecutar(b.traducir(QStringLiteral(
            "insert into [notas cliente detalles] (nota, cliente, fecha, item, factura, codigo, descripcion, unidad, "
            "cantidad, precio, dcto, impuesto, partida, tienda, importe, descuento, subtotal, iva, total) "
            "select factura, cliente, fecha, 1, factura, (select min(codigo) from productos), 'X', 'X', 1, 1, 0, 0, 0, "
            "1, 1, 0, 1, 0, 1 "
            "from facturas where folio % 10 = 0")));
        t.confirmar();
        b.ejecutar(b.esServidor() ? QStringLiteral("vacuum analyze") : QStringLiteral("analyze"));
        for (const bool detalles : {false, true}) {
            FiltrosAntiguedad f;
            f.corte = kCorte;
            f.detalles = detalles;
            const SentenciaAntiguedad s = SentenciaAntiguedadSaldos(b, f, QDate(2030, 1, 1));
            std::printf("Plan de la antigüedad %s:\n%s\n", detalles ? "DETALLES" : "RESUMEN",
                        qPrintable(PlanDe(b, s.sql, s.valores)));
        }
    }
    return baseCartera->bd();
}

void anotar(benchmark::State &state, const std::string &nombre, const std::vector<double> &tiempos)
{
    double suma = 0;
    for (double t : tiempos)
        suma += t;
    medias[nombre] = tiempos.empty() ? 0 : suma / tiempos.size();
    state.counters["ms"] = medias[nombre] * 1000;
}

// Ctrl+1 of a report window at every turn, its previews closed after it.
void medirVentana(benchmark::State &state, VentanaReporte &v, const std::string &nombre)
{
    std::vector<double> tiempos;
    for (auto _ : state) {
        QElapsedTimer reloj;
        reloj.start();
        v.ejecutar(true);
        QApplication::processEvents();
        const double s = reloj.nsecsElapsed() / 1e9;
        state.SetIterationTime(s);
        tiempos.push_back(s);
        CerrarVistasReporte();
    }
    state.counters["filas"] = v.Tag.toDouble();
    anotar(state, NombreBench(nombre), tiempos);
}

// A statement read to its end through the driver at every turn.
void medirLectura(benchmark::State &state, const QString &sql, const QVariantList &valores, const std::string &nombre)
{
    std::vector<double> tiempos;
    qint64 filas = 0;
    for (auto _ : state) {
        const double t = LecturaCompleta(bd(), sql, filas, valores);
        state.SetIterationTime(t);
        tiempos.push_back(t);
    }
    state.counters["filas"] = double(filas);
    anotar(state, NombreBench(nombre), tiempos);
}

std::string nombreReporte(LadoCartera lado, TipoCartera tipo)
{
    return std::string(tipo == TipoCartera::Vencimiento ? "Vencimiento" : "Proyeccion")
           + (lado == LadoCartera::Clientes ? "Clientes" : "Proveedores");
}

template<LadoCartera lado, TipoCartera tipo, bool detalles>
void BM_Cartera(benchmark::State &state)
{
    bd();
    RptCartera v(lado, tipo);
    v.show();
    v.DTPicker1->setDate(kCorte);
    v.Combo(1)->setCurrentIndex(detalles ? 1 : 0);
    // The generated purchases are on no counter-receipt: by purchase date.
    if (v.Opcion[0])
        v.Opcion[0]->setChecked(true);
    medirVentana(state, v, "BM_" + nombreReporte(lado, tipo) + (detalles ? "_DETALLES/" : "_RESUMEN/"));
}

template<LadoCartera lado, TipoCartera tipo>
void BM_Fuente(benchmark::State &state)
{
    const BaseDatos &b = bd();
    FiltrosCartera f;
    f.corte = kCorte;
    const SentenciaCartera s = FuenteCartera(b, lado, tipo, f);
    medirLectura(state, s.sql, s.valores, "BM_Fuente_" + nombreReporte(lado, tipo) + "/");
}

// Where the time of a run goes: the source read and the work table written,
// without the grid and the layout.
template<LadoCartera lado, TipoCartera tipo>
void BM_Llenar(benchmark::State &state)
{
    const BaseDatos &b = bd();
    FiltrosCartera f;
    f.corte = kCorte;
    std::vector<double> tiempos;
    qint64 filas = 0;
    for (auto _ : state) {
        QElapsedTimer reloj;
        reloj.start();
        BaseTemporal t = CrearBaseTemporal(entorno().baseTemporal);
        CrearTablaCartera(t.bd, lado, tipo);
        filas = LlenarCartera(b, t.bd, lado, tipo, f);
        const double s = reloj.nsecsElapsed() / 1e9;
        state.SetIterationTime(s);
        tiempos.push_back(s);
    }
    state.counters["filas"] = double(filas);
    anotar(state, NombreBench("BM_Llenar_" + nombreReporte(lado, tipo) + "/"), tiempos);
}

template<bool detalles>
void BM_Antiguedad(benchmark::State &state)
{
    bd();
    RptAntiguedadSaldos v;
    v.show();
    v.Fecha(0)->setDate(kCorte);
    v.Combo(2)->setCurrentIndex(detalles ? 1 : 0);
    medirVentana(state, v, detalles ? "BM_Antiguedad_DETALLES/" : "BM_Antiguedad_RESUMEN/");
}

template<bool detalles>
void BM_FuenteAntiguedad(benchmark::State &state)
{
    const BaseDatos &b = bd();
    FiltrosAntiguedad f;
    f.corte = kCorte;
    f.detalles = detalles;
    const SentenciaAntiguedad s = SentenciaAntiguedadSaldos(b, f, QDate(2030, 1, 1));
    medirLectura(state, s.sql, s.valores, detalles ? "BM_FuenteAntiguedad_DETALLES/" : "BM_FuenteAntiguedad_RESUMEN/");
}

using L = LadoCartera;
using T = TipoCartera;

void informe()
{
    const auto razon = [](const char *programa, const char *fuente) {
        ImprimirRazon(medias, NombreBench(programa), NombreBench(fuente), programa);
    };
    razon("BM_Llenar_VencimientoClientes/", "BM_Fuente_VencimientoClientes/");
    razon("BM_VencimientoClientes_RESUMEN/", "BM_Fuente_VencimientoClientes/");
    razon("BM_VencimientoClientes_DETALLES/", "BM_Fuente_VencimientoClientes/");
    razon("BM_ProyeccionClientes_RESUMEN/", "BM_Fuente_ProyeccionClientes/");
    razon("BM_ProyeccionClientes_DETALLES/", "BM_Fuente_ProyeccionClientes/");
    razon("BM_Llenar_VencimientoProveedores/", "BM_Fuente_VencimientoProveedores/");
    razon("BM_VencimientoProveedores_RESUMEN/", "BM_Fuente_VencimientoProveedores/");
    razon("BM_VencimientoProveedores_DETALLES/", "BM_Fuente_VencimientoProveedores/");
    razon("BM_ProyeccionProveedores_RESUMEN/", "BM_Fuente_ProyeccionProveedores/");
    razon("BM_ProyeccionProveedores_DETALLES/", "BM_Fuente_ProyeccionProveedores/");
    razon("BM_Antiguedad_RESUMEN/", "BM_FuenteAntiguedad_RESUMEN/");
    razon("BM_Antiguedad_DETALLES/", "BM_FuenteAntiguedad_DETALLES/");
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (!IniciarBenchmarks(argc, argv))
        return 1;
    // The clock on the day after the data, so the aging is a dated one.
    fuentesExternas().reloj = [] { return QDateTime(QDate(2030, 1, 1), QTime(9, 0)); };
    RegistrarBenchmarks({{"BM_Fuente_VencimientoClientes/", BM_Fuente<L::Clientes, T::Vencimiento>},
                         {"BM_Llenar_VencimientoClientes/", BM_Llenar<L::Clientes, T::Vencimiento>},
                         {"BM_VencimientoClientes_RESUMEN/", BM_Cartera<L::Clientes, T::Vencimiento, false>},
                         {"BM_VencimientoClientes_DETALLES/", BM_Cartera<L::Clientes, T::Vencimiento, true>},
                         {"BM_Fuente_ProyeccionClientes/", BM_Fuente<L::Clientes, T::Proyeccion>},
                         {"BM_ProyeccionClientes_RESUMEN/", BM_Cartera<L::Clientes, T::Proyeccion, false>},
                         {"BM_ProyeccionClientes_DETALLES/", BM_Cartera<L::Clientes, T::Proyeccion, true>},
                         {"BM_Fuente_VencimientoProveedores/", BM_Fuente<L::Proveedores, T::Vencimiento>},
                         {"BM_Llenar_VencimientoProveedores/", BM_Llenar<L::Proveedores, T::Vencimiento>},
                         {"BM_VencimientoProveedores_RESUMEN/", BM_Cartera<L::Proveedores, T::Vencimiento, false>},
                         {"BM_VencimientoProveedores_DETALLES/", BM_Cartera<L::Proveedores, T::Vencimiento, true>},
                         {"BM_Fuente_ProyeccionProveedores/", BM_Fuente<L::Proveedores, T::Proyeccion>},
                         {"BM_ProyeccionProveedores_RESUMEN/", BM_Cartera<L::Proveedores, T::Proyeccion, false>},
                         {"BM_ProyeccionProveedores_DETALLES/", BM_Cartera<L::Proveedores, T::Proyeccion, true>},
                         {"BM_FuenteAntiguedad_RESUMEN/", BM_FuenteAntiguedad<false>},
                         {"BM_Antiguedad_RESUMEN/", BM_Antiguedad<false>},
                         {"BM_FuenteAntiguedad_DETALLES/", BM_FuenteAntiguedad<true>},
                         {"BM_Antiguedad_DETALLES/", BM_Antiguedad<true>}},
                        kIteraciones);
    const int rc = CorrerBenchmarks(informe);
    baseCartera.reset();
    return rc;
}
