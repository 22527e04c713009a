// The price tools at size, on a catalog of 100,000 generated products. The
// database kind comes from VELTRANO_TIPO_PRUEBA, as in the tests.
//
// - BM_CorridaCostos: the cost window's update run over 49,999 pasted rows
//   (every grid row holds a code of the catalog and a new cost), from
//   "Guardar" to the closing message, under the financial method with the
//   net prices updated too; the paste is done before the clock starts.
//   Counter `filas`: the products stored.
// - BM_Barrido: the picture sweep window over the 100,000 products with a
//   picture for every tenth of them, from its opening to its close. Counter
//   `productos`: the products marked "S".
//
// Each turn, alternating with the tool, times its floor: the same updates
// written by hand in one transaction (one statement prepared once and run
// per product, the prices computed beside it). Counters `programa_ms`,
// `referencia_ms` (medians) and `razon`.

#include "baseprueba.h"
#include "catalogs/herramientas/barridoimagenes.h"
#include "catalogs/herramientas/mdiiniciocostos.h"
#include "catalogs/herramientas/mdiinicioexportacion.h"
#include "common/sesion/entorno.h"
#include "platform/db/basedatos.h"
#include "platform/grid/rejilla.h"
#include "platform/redondeo.h"
#include "platform/ui/interfazguion.h"
#include "referencias.h"
#include "soporte.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kProductos = 100000;
constexpr int kFilasCostos = 49999;
constexpr int kIteraciones = 2;

std::unique_ptr<BasePrueba> baseHerramientas;
std::unique_ptr<QTemporaryDir> carpetaImagenes;
InterfazGuion *guion = nullptr;

const BaseDatos &bd()
{
    if (!baseHerramientas) {
        baseHerramientas = std::make_unique<BasePrueba>();
        const BaseDatos &b = baseHerramientas->bd();
        entorno().conexion = baseHerramientas->conexion();
        entorno().base = b;
        entorno().sesion.Usuario = QStringLiteral("JUAN");
        entorno().sesion.Administrador = true;
        entorno().empresa.Aplicar_Utilidad_Financiera = true;
        guion = &InterfazGuion::instalar();
        UnidadDeTrabajo t(b);
        b.ejecutar(
            QStringLiteral(
                "with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                "insert into productos (codigo, producto, unidad, marca, linea, ubicacion, precio, impuesto, costo, "
                "venta, codigo1, codigo2, codigo3, comision, descuento, min, max, descripcion, utilidad1, "
                "utilidad2, utilidad3, utilidad4, utilidad5, precio1, precio2, precio3, precio4, precio5, moneda, "
                "pt, zona, status, almacen1, almacen2, almacen3, almacen4, almacen5, imagen, proveedor1, "
                "proveedor2, [ultimo costo], [ultima venta]) "
                "select 'P' || i, 'PRODUCTO NUMERO ' || i, 'PIEZA', (i % 100) + 1, (i % 10) + 1, 'PASILLO', 116, "
                "16, 70, 100, '', '', '', 0, 0, 0, 0, '', 40, 30, 20, 10, 5, 116.6667, 100, 87.5, 77.7778, "
                "73.6842, 'MXN', '', 'ZONA00', 'ALTA', i % 7, 0, 0, 0, 0, '', 0, 0, 70, 0 from n")
                .arg(kProductos));
        t.confirmar();
        b.ejecutar(b.esServidor() ? QStringLiteral("vacuum analyze") : QStringLiteral("analyze"));
        carpetaImagenes = std::make_unique<QTemporaryDir>();
        for (int i = 10; i <= kProductos; i += 10) {
            QFile f(carpetaImagenes->filePath(QStringLiteral("P%1.jpg").arg(i)));
            f.open(QIODevice::WriteOnly);
        }
        entorno().carpetas.Imagenes = carpetaImagenes->path();
    }
    return baseHerramientas->bd();
}

// The pasted rows: product code and new cost.
struct FilaCosto
{
    QString codigo;
    double costo;
};

QList<FilaCosto> filasCostos(int desplazamiento)
{
    QList<FilaCosto> filas;
    for (int i = 1; i <= kFilasCostos; ++i)
        filas << FilaCosto{QStringLiteral("P%1").arg(i * 2), double(50 + (i + desplazamiento) % 40)};
    return filas;
}

// The cost run's updates by hand: the five level prices by the financial
// method over the products' margins (40, 30, 20, 10 and 5), the price
// without VAT and the net price at 16 %, in one unit of work.
double costosAMano(const QList<FilaCosto> &filas)
{
    const BaseDatos &b = bd();
    QElapsedTimer reloj;
    reloj.start();
    UnidadDeTrabajo t(b);
    Consulta c(b, QStringLiteral("update productos set costo = ?, precio1 = ?, precio2 = ?, precio3 = ?, "
                                 "precio4 = ?, precio5 = ?, venta = ?, precio = ? where codigo = ?"));
    static const double utilidades[5] = {40, 30, 20, 10, 5};
    for (const FilaCosto &f : filas) {
        QVariantList valores{f.costo};
        for (double u : utilidades)
            valores << Round(f.costo / ((100 - u) / 100.0), 2);
        valores << valores.at(1) << Round(valores.at(1).toDouble() * 1.16, 2) << f.codigo;
        c.enlazar(valores).ejecutar();
    }
    t.confirmar();
    return reloj.nsecsElapsed() / 1e9;
}

void informar(benchmark::State &state, const std::vector<double> &programa, const std::vector<double> &referencia)
{
    const double p = Mediana(programa), r = Mediana(referencia);
    state.counters["programa_ms"] = p * 1e3;
    state.counters["referencia_ms"] = r * 1e3;
    InformarRazon(state, p * 1e3, r * 1e3);
}

void BM_CorridaCostos(benchmark::State &state)
{
    bd();
    qint64 guardados = 0;
    std::vector<double> programa, referencia;
    int turno = 0;
    for (auto _ : state) {
        // Each turn other costs, so that every row changes.
        const QList<FilaCosto> filas = filasCostos(turno);
        QString texto;
        for (const FilaCosto &f : filas)
            texto += f.codigo + QLatin1Char('\t') + QString::number(f.costo) + QStringLiteral("\r\n");
        TurnoAlterno(
            turno++,
            [&] {
                MDIInicioCostos v(false);
                v.Actualizar()->setText(QStringLiteral("S"));
                v.Fg1()->fijarCelda(1, 1);
                v.PegarPartidas(texto);
                QElapsedTimer reloj;
                reloj.start();
                v.guardar();
                const double segundos = reloj.nsecsElapsed() / 1e9;
                state.SetIterationTime(segundos);
                programa.push_back(segundos);
                guardados = 0;
                for (int f = 1; f <= kFilasCostos; ++f)
                    guardados += v.Fg1()->colorTexto(f, 1) == QColor(255, 0, 0) ? 1 : 0;
                guion->limpiar();
            },
            [&] { referencia.push_back(costosAMano(filasCostos(turno + 17))); });
    }
    informar(state, programa, referencia);
    state.counters["filas"] = double(guardados);
}

// The sweep's updates by hand: every product's mark, in one unit of work.
double barridoAMano()
{
    const BaseDatos &b = bd();
    QElapsedTimer reloj;
    reloj.start();
    const QSet<QString> imagenes = ImagenesDeCarpeta(carpetaImagenes->path());
    UnidadDeTrabajo t(b);
    QStringList codigos;
    {
        Consulta c(b, QStringLiteral("select codigo from productos order by codigo"));
        c.ejecutar();
        while (c.siguiente())
            codigos << c.valor(0).toString();
    }
    Consulta marcar(b, QStringLiteral("update productos set imagen = ? where codigo = ?"));
    for (const QString &codigo : std::as_const(codigos)) {
        const bool tiene = imagenes.contains(codigo.toLower() + QStringLiteral(".jpg"));
        marcar.enlazar({tiene ? QStringLiteral("S") : QString(QLatin1String("")), codigo}).ejecutar();
    }
    t.confirmar();
    return reloj.nsecsElapsed() / 1e9;
}

void BM_Barrido(benchmark::State &state)
{
    const BaseDatos &b = bd();
    std::vector<double> programa, referencia;
    int turno = 0;
    for (auto _ : state) {
        TurnoAlterno(
            turno++,
            [&] {
                QElapsedTimer reloj;
                reloj.start();
                MDIInicioBarrido v;
                v.exec();
                const double segundos = reloj.nsecsElapsed() / 1e9;
                state.SetIterationTime(segundos);
                programa.push_back(segundos);
            },
            [&] { referencia.push_back(barridoAMano()); });
    }
    informar(state, programa, referencia);
    state.counters["productos"] = b.escalar(QStringLiteral("select count(*) from productos where imagen = 'S'"))
                                      .toDouble();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (!IniciarBenchmarks(argc, argv))
        return 1;
    RegistrarBenchmarks({{"BM_CorridaCostos/", BM_CorridaCostos}, {"BM_Barrido/", BM_Barrido}}, kIteraciones);
    const int rc = CorrerBenchmarks();
    carpetaImagenes.reset();
    baseHerramientas.reset();
    return rc;
}
