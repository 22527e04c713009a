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
// The property box: the data-field picker's load and the statement
// dialog's test of the same statement (both read its columns without a
// row), set beside the same on the empty company; goal within 2x. Choosing
// 1,000 objects in turn on the largest format (the grid rebuilt with the
// kind's rows, the object drawn, its handles placed), set beside filling a
// plain grid with the same rows and headings 1,000 times; goal within 3x.
//
// Turns alternate (TurnoAlterno), medians of 15 turns (45 for the checks).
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
#include "designer/objetos/instalarobjetos.h"
#include "designer/propiedades/frmpropiedades.h"
#include "designer/propiedades/frmreportedatos.h"
#include "designer/propiedades/frmreportesql.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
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
const QString kSentencia = QStringLiteral(
    "select * from facturas|select * from [facturas detalles] order by descripcion");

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

// The picker's load and the statement dialog's test, as the box runs them.
void probarDialogos(const BaseDatos &bd)
{
    FrmReporteDatos datos(bd, kSentencia, 3, false, QStringLiteral("descripcion"), QString());
    if (datos.Lista->filas() < 2)
        throw ErrorVeltrano(QStringLiteral("el selector de datos no listó columnas"));
    FrmReporteSql sql(bd, kSentencia, QStringLiteral("Facturas"), QColor());
    if (!sql.ProbarSentencias())
        throw ErrorVeltrano(QStringLiteral("la prueba de sentencias falló"));
}

constexpr int kElecciones = 1000;

// The objects chosen in turn, each kind's in every section where it lives.
void elegirObjetos(FrmReporte &v)
{
    int hechas = 0;
    for (int n = 1; hechas < kElecciones; n = n % kObjetosPorSeccion + 1) {
        for (const ClaseObjeto &c : ClasesObjeto()) {
            for (int s = 0; s < kSeccionesFormato && hechas < kElecciones; ++s) {
                if (!TipoEnSeccion(c.tipo, s))
                    continue;
                v.SeleccionarObjeto(c.tipo, s, n);
                ++hechas;
            }
        }
    }
}

// A plain grid given the same rows and headings as many times.
void llenarRejillas(Rejilla &g)
{
    int hechas = 0;
    for (int n = 1; hechas < kElecciones; ++n) {
        for (const ClaseObjeto &c : ClasesObjeto()) {
            const QList<FilaPropiedad> &filas = FilasPropiedades(c.tipo);
            for (int s = 0; s < kSeccionesFormato && hechas < kElecciones; ++s) {
                if (!TipoEnSeccion(c.tipo, s))
                    continue;
                g.fijarFilas(1);
                g.fijarFilas(int(filas.size()) + 1);
                for (int i = 0; i < filas.size(); ++i) {
                    g.fijarTexto(i + 1, 1, filas.at(i).categoria);
                    g.fijarTexto(i + 1, 2, filas.at(i).titulo);
                    g.fijarTexto(i + 1, 3, QString::number(n));
                }
                g.agruparFilas(1);
                ++hechas;
            }
        }
    }
}

void medirPropiedades(const BaseDatos &bd, const BaseDatos &vacia, int partidas)
{
    std::vector<double> dialogos, dialogosVacia, elecciones, rejillas;
    for (int i = 0; i < 3 * kTurnos; ++i) {
        TurnoAlterno(
            i, [&] { dialogos.push_back(milisegundos([&] { probarDialogos(bd); })); },
            [&] { dialogosVacia.push_back(milisegundos([&] { probarDialogos(vacia); })); });
    }
    std::unique_ptr<FrmReporte> v = abrirDisenador(bd);
    // The property box as F4 shows it: each choice rebuilds its grid.
    FrmPropiedades::De(*v);
    Rejilla plana;
    plana.fijarColumnas(4);
    plana.fijarFilasFijas(1);
    plana.resize(290, 400);
    for (int i = 0; i < kTurnos; ++i) {
        TurnoAlterno(
            i, [&] { elecciones.push_back(milisegundos([&] { elegirObjetos(*v); })); },
            [&] { rejillas.push_back(milisegundos([&] { llenarRejillas(plana); })); });
    }
    const double d = Mediana(dialogos), dv = Mediana(dialogosVacia), e = Mediana(elecciones), r = Mediana(rejillas);
    std::printf("%s %9d partidas: selector y prueba de sentencias %8.2f ms, en la empresa vacía %8.2f ms, razón %.2f "
                "(meta 2) %s\n",
                TipoDeBench().c_str(), partidas, d, dv, d / dv, AvisoSuelo(d / dv));
    std::printf("%s %9d partidas: %d objetos elegidos %8.2f ms, rejilla llana con las mismas filas %8.2f ms, razón "
                "%.2f (meta 3) %s\n",
                TipoDeBench().c_str(), partidas, kElecciones, e, r, e / r, AvisoSuelo(e / r));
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
    // A few milliseconds each: three times the turns, for a steady median on
    // a shared machine.
    for (int i = 0; i < 3 * kTurnos; ++i) {
        TurnoAlterno(
            i, [&] { revision.push_back(milisegundos([&] { comprobar(bd); })); },
            [&] { revisionVacia.push_back(milisegundos([&] { comprobar(vacia.bd()); })); });
    }
    medirPropiedades(bd, vacia.bd(), partidas);
    const double a = Mediana(apertura), l = Mediana(lectura), r = Mediana(revision), v = Mediana(revisionVacia);
    std::printf("%s %9d partidas, %d objetos: apertura hasta el lienzo pintado %8.2f ms, LeerFormato %8.2f ms, "
                "razón %.2f (meta 3) %s\n",
                TipoDeBench().c_str(), partidas, objetos, a, l, a / l, AvisoSuelo(a / l));
    std::printf("%s %9d partidas: comprobaciones %8.2f ms, en la empresa vacía %8.2f ms, razón %.2f (meta 2) %s\n",
                TipoDeBench().c_str(), partidas, r, v, r / v, AvisoSuelo(r / v));
    std::printf("carga de la máquina %.2f\n", CargaMaquina());
    std::fflush(stdout);
    // The session lets go of the company before its copy goes.
    entorno() = Entorno{};
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InterfazGuion::instalar();
    InstalarObjetosDisenador();
    InstalarPropiedades();
    try {
        for (const int partidas : TamanosDeBench("1000000"))
            medir(partidas);
    } catch (const ErrorVeltrano &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
