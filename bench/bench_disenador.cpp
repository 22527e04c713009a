// The format designer on the generated company of a million invoice lines.
//
// Opening: the designer window made on the largest format (50 objects of
// each kind in every section, 1,850 objects) up to its first painted canvas,
// set beside LeerFormato of the same format alone; goal within 3x.
//
// The save's checks (ValidarReporte) of the statement
// "select * from facturas|select * from [facturas detalles] order by
// descripcion", which read the statements' columns without a row, set
// beside the same checks on an empty company; goal within 2x.
//
// Turns alternate (TurnoAlterno), medians of 15 turns.
//
//   VELTRANO_TIPO_PRUEBA=Access build/bin/bench_disenador
//
// VELTRANO_BENCH_TAMANOS chooses the sizes (1000000 by default); the
// companies are made once and kept (see empresaencache.h).
// VELTRANO_BENCH_TURNOS=N takes N turns instead of 15.
#include "baseprueba.h"
#include "empresaencache.h"
#include "referencias.h"
#include "soporte.h"

#include "common/sesion/entorno.h"
#include "designer/comandos/comandosreporte.h"
#include "designer/frmreporte.h"
#include "platform/error.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/ui/interfazguion.h"
#include "printing/formatos/guardadoformato.h"
#include "printing/formatos/lecturaformato.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>

#include <cstdio>
#include <vector>

namespace {

const int kTurnos = qEnvironmentVariableIsSet("VELTRANO_BENCH_TURNOS")
                        ? qEnvironmentVariableIntValue("VELTRANO_BENCH_TURNOS")
                        : 15;
const QString kClave = QStringLiteral("Facturas-A");
const QString kSentencia =
    QStringLiteral("select * from facturas|select * from [facturas detalles] order by descripcion");

// Every object a format can hold, each at a place of its own.
DocumentoFormato formatoLleno()
{
    DocumentoFormato d(QStringLiteral("Facturas"));
    d.reporte[ColumnaReporte::ReportWidth] = QStringLiteral("10800");
    for (const ClaseObjeto &c : ClasesObjeto()) {
        for (int s = 0; s < kSeccionesFormato; ++s) {
            int n;
            while ((n = d.agregarObjeto(c.tipo, s)) > 0)
                d.fijarGeometria(c.tipo, s, n, {200 + n, 100 * n, 20 * n, 900});
        }
    }
    return d;
}

double milisegundos(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

// The window opened on the key and painted once; its closing is not timed.
std::unique_ptr<FrmReporte> abrirDisenador(const BaseDatos &bd)
{
    entorno().base = bd;
    FormatoActualPrograma().Clave = kClave;
    auto v = std::make_unique<FrmReporte>();
    v->resize(1024, 700);
    if (v->grab().isNull())
        throw ErrorVeltrano(QStringLiteral("el lienzo no se pintó"));
    return v;
}

void comprobar(const BaseDatos &bd)
{
    DocumentoFormato d(kClave);
    d.reporte[ColumnaReporte::Sql] = kSentencia;
    FormatoActual f;
    f.Clave = kClave;
    if (!ValidarReporte(bd, d, f))
        throw ErrorVeltrano(QStringLiteral("las comprobaciones rechazaron la sentencia"));
}

void medir(int partidas)
{
    ParametrosGenerador p;
    p.facturas = qMax(1, partidas / p.partidasPorFactura);
    QElapsedTimer t;
    t.start();
    EmpresaEnCache empresa(QStringLiteral("disenador-%1").arg(partidas), p);
    std::printf("Empresa de %d partidas de factura %s en %.1f s\n", partidas,
                empresa.generada() ? "generada" : "copiada", t.nsecsElapsed() / 1e9);
    const BaseDatos &bd = empresa.bd();
    entorno().sesion.Equipo = QStringLiteral("EQUIPO1");
    GuardarFormato(bd, formatoLleno(), kClave, QStringLiteral("EQUIPO1"));
    BasePrueba vacia;

    std::vector<double> apertura, lectura, revision, revisionVacia;
    int objetos = 0;
    for (int i = 0; i < kTurnos; ++i) {
        TurnoAlterno(
            i,
            [&] {
                std::unique_ptr<FrmReporte> v;
                apertura.push_back(milisegundos([&] { v = abrirDisenador(bd); }));
                objetos = v->Canvas->cuentaObjetos();
            },
            [&] {
                lectura.push_back(milisegundos([&] {
                    const LecturaFormato r = LeerFormato(bd, kClave, QStringLiteral("EQUIPO1"), FuentesInstaladas());
                    if (!r.rechazos.isEmpty())
                        throw ErrorVeltrano(r.rechazos.join(QLatin1Char('\n')));
                }));
            });
    }
    for (int i = 0; i < kTurnos; ++i) {
        TurnoAlterno(
            i, [&] { revision.push_back(milisegundos([&] { comprobar(bd); })); },
            [&] { revisionVacia.push_back(milisegundos([&] { comprobar(vacia.bd()); })); });
    }
    const double a = Mediana(apertura), l = Mediana(lectura), r = Mediana(revision), v = Mediana(revisionVacia);
    std::printf("%s %9d partidas, %d objetos: apertura hasta el lienzo pintado %8.2f ms, LeerFormato %8.2f ms, "
                "razón %.2f (meta 3) %s\n",
                TipoDeBench().c_str(), partidas, objetos, a, l, a / l, AvisoSuelo(a / l));
    std::printf("%s %9d partidas: comprobaciones %8.2f ms, en la empresa vacía %8.2f ms, razón %.2f (meta 2) %s\n",
                TipoDeBench().c_str(), partidas, r, v, r / v, AvisoSuelo(r / v));
    std::printf("carga de la máquina %.2f\n", CargaMaquina());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InterfazGuion::instalar();
    try {
        for (const int partidas : TamanosDeBench("1000000"))
            medir(partidas);
    } catch (const ErrorVeltrano &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    entorno() = Entorno{};
    return 0;
}
