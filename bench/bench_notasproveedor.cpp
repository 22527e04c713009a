// The supplier credit note's save as the user waits for it, in companies of
// 10,000 and 1,000,000 purchase lines (five per purchase): the add save of a
// note of 200 lines over 20 unpaid purchases of one supplier that no earlier
// note credited (its folio under the series' lock, the purchases locked,
// header, lines, totals, the purchases' and the supplier's balances, the
// over-credit check and the stock by each purchase's warehouse). The
// reference is the raw insert of the note's 201 rows as the save stored
// them, in one transaction on the same connection through the driver's own
// calls, each statement prepared once; reference and save turns alternate,
// and the sizes' turns follow each other (both companies open). Medians of
// the wall clock and of the processor time; on the file kind the write-ahead
// log is copied into the file after each step, off the clock, and its pages
// and time are printed apart.
//
//   QT_QPA_PLATFORM=offscreen VELTRANO_TIPO_PRUEBA=Access build/bin/bench_notasproveedor
//
// VELTRANO_BENCH_TAMANOS=10000,1000000 chooses the sizes; the companies are
// made once and kept (see empresaencache.h). VELTRANO_BENCH_PERFIL=1 adds, on
// the file kind, as many profiled add saves per size as there are turns:
// every statement with its summed time.
#include "empresaencache.h"
#include "pasosguardado.h"
#include "platform/error.h"
#include "platform/ui/interfazguion.h"
#include "purchasing/notasproveedor/guardadonotaproveedor.h"
#include "referencias.h"
#include "soporte.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kTurnos = 21;
constexpr int kCompras = 20;
constexpr int kLineasPorCompra = 10;

EmpresaDeGuardado preparar(int partidas)
{
    ParametrosGenerador p;
    p.facturas = 100;
    p.compras = partidas / 5;
    p.partidasPorCompra = 5;
    EmpresaDeGuardado e(QStringLiteral("compras"), partidas, p, "de compra", 1000000);
    e.bd().ejecutar(e.bd().esServidor() ? QStringLiteral("vacuum analyze") : QStringLiteral("analyze"));
    return e;
}

Sesion sesion()
{
    Sesion s;
    s.Usuario = QStringLiteral("JUAN");
    s.Equipo = QStringLiteral("CAJA1");
    s.Tienda = 1;
    return s;
}

// Where the next note's purchases come from: a supplier and how many of
// its unpaid purchases earlier notes took.
struct FuenteDeNotas
{
    qint32 proveedor = 0;
    int tomadas = 0;
};

// Returned goods: ten lines on each of twenty unpaid purchases of one
// supplier, each a hundredth of a unit of one of the purchase's codes at one
// cent. Every note takes purchases no earlier note credited (the next twenty
// of the supplier, then the next supplier's): a purchase's balance sums every
// credit line that names it, so crediting the same purchases turn after turn
// would time purchases with hundreds of credit lines, more with every turn.
DatosNotaProveedor nuevaNota(const BaseDatos &bd, FuenteDeNotas &f)
{
    DatosNotaProveedor d;
    d.Serie = QStringLiteral("A");
    d.NotaProveedor = QStringLiteral("NC-BENCH");
    d.Obs = QStringLiteral("DEVOLUCION");
    d.Fecha = QDate(2024, 6, 1);
    d.Status = QStringLiteral("ALTA");
    d.Impuesto = 16;
    QStringList compras;
    for (;;) {
        if (f.proveedor != 0) {
            Consulta c(bd, QStringLiteral("select compra from compras where proveedor = ? and status = 'POR PAGAR' "
                                          "and saldo > 100 order by compra limit ? offset ?"));
            c << f.proveedor << kCompras << f.tomadas;
            c.ejecutar();
            while (c.siguiente())
                compras << c.valor(0).toString();
            if (compras.size() == kCompras)
                break;
            compras.clear();
        }
        const QVariant siguiente = bd.escalar(
            QStringLiteral("select min(proveedor) from compras where status = 'POR PAGAR' and proveedor > ?"),
            {f.proveedor});
        if (siguiente.isNull())
            throw ErrorVeltrano(QStringLiteral("Faltan compras por pagar sin nota"));
        f.proveedor = siguiente.toInt();
        f.tomadas = 0;
    }
    f.tomadas += kCompras;
    d.Proveedor = f.proveedor;
    int item = 0;
    for (const QString &compra : std::as_const(compras)) {
        Consulta l(bd, bd.traducir(QStringLiteral("select codigo from [compras detalles] where compra = ? "
                                                  "order by item")));
        l << compra;
        l.ejecutar();
        QStringList codigos;
        while (l.siguiente())
            codigos << l.valor(0).toString();
        for (int i = 0; i < kLineasPorCompra; ++i) {
            PartidaNotaProveedor p;
            p.Item = ++item;
            p.Compra = compra;
            p.Factura = QStringLiteral("/R");
            p.Codigo = codigos.at(i % codigos.size());
            p.Descripcion = QStringLiteral("DEVOLUCION");
            p.Unidad = QStringLiteral("PZA");
            p.Cantidad = 0.01;
            p.Precio = 0.01;
            p.Impuesto = 16;
            d.Partidas << p;
        }
    }
    return d;
}

ResultadoGuardadoNotaProveedor comprobado(const ResultadoGuardadoNotaProveedor &r)
{
    if (!r.guardado)
        throw ErrorVeltrano(QStringLiteral("La nota no se guardó: ") + (r.rechazo ? r.rechazo->mensaje : QString()));
    return r;
}

// One company's saves and raw inserts. The turns of every size run one after
// the other, each size's in turn, so that the sizes share the machine's load
// of the moment as a save and its reference do: on a shared machine one
// run's times move by half from one minute to the next.
class Medicion
{
public:
    explicit Medicion(int partidas)
        : m_e(preparar(partidas))
        , m_ref(m_e.bd(), QStringLiteral("notas proveedor"), QStringLiteral("nota"),
                comprobado(GuardarNotaProveedor(m_e.bd(), sesion(), nuevaNota(m_e.bd(), m_fuente))).clave)
        , m_pasos(m_e.bd())
    {}

    const BaseDatos &bd() const { return m_e.bd(); }
    int partidas() const { return m_e.partidas; }

    void turno(int turno)
    {
        const DatosNotaProveedor d = nuevaNota(bd(), m_fuente);
        TurnoAlterno(
            turno, [&] { m_pasos.medir([&] { comprobado(GuardarNotaProveedor(bd(), sesion(), d)); }, alta); },
            [&] { m_pasos.medir([&] { m_ref.insertar(++m_e.siguienteReferencia); }, referencia); });
    }

    // Add saves with every statement's time (file kind), summed over as many
    // saves as the timed turns: SQLite counts each statement's time in whole
    // milliseconds, which only a sum over many runs turns into a figure.
    void perfilar()
    {
        if (bd().esServidor())
            return;
        QList<DatosNotaProveedor> notas;
        for (int i = 0; i < kTurnos; ++i)
            notas << nuevaNota(bd(), m_fuente);
        double total = 0;
        const std::vector<TiempoSentencia> sentencias = PerfilarSentencias(
            bd(),
            [&] {
                for (const DatosNotaProveedor &d : std::as_const(notas))
                    comprobado(GuardarNotaProveedor(bd(), sesion(), d));
            },
            total);
        std::printf("Perfil de %d altas a %d partidas: %.2f ms en total, %.2f ms en sentencias\n", kTurnos, partidas(),
                    total, SumaSentencias(sentencias));
        ImprimirSentencias(sentencias, 200);
    }

    SerieGuardado alta, referencia;

private:
    EmpresaDeGuardado m_e;
    FuenteDeNotas m_fuente;
    InsercionDirecta m_ref;
    PasosGuardado m_pasos;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    InterfazGuion::instalar();
    try {
        std::vector<std::unique_ptr<Medicion>> medidas;
        for (const int partidas : TamanosDeBench())
            medidas.push_back(std::make_unique<Medicion>(partidas));
        for (int turno = 0; turno < kTurnos; ++turno)
            for (const auto &m : medidas)
                m->turno(turno);
        std::map<int, const Medicion *> porTamano;
        for (const auto &m : medidas) {
            InformarPaso(m->bd(), m->partidas(), "nota de 200 líneas sobre 20 compras", m->alta,
                         "inserción directa de sus 201 filas", m->referencia);
            porTamano[m->partidas()] = m.get();
        }
        const auto a = porTamano.find(10000);
        const auto b = porTamano.find(1000000);
        if (a != porTamano.end() && b != porTamano.end())
            std::printf("%s nota a 1,000,000 / a 10,000 partidas = %.2f (procesador %.2f)\n", TipoDeBench().c_str(),
                        b->second->alta.mediana() / a->second->alta.mediana(),
                        b->second->alta.cpu() / a->second->alta.cpu());
        std::fflush(stdout);
        if (qEnvironmentVariableIntValue("VELTRANO_BENCH_PERFIL"))
            for (const auto &m : medidas)
                m->perfilar();
    } catch (const ErrorVeltrano &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
