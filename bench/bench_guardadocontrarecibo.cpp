// The counter-receipt saves as the user waits for them, in companies of
// 10,000 and 1,000,000 purchase lines (five per purchase, every hundredth
// purchase already in a counter-receipt of its own):
// - the add save of a counter-receipt ticking 20 unpaid purchases of one
//   supplier out of the add window's candidates (its folio under the series'
//   lock, the ticked purchases read again and locked, the check that none
//   stands in another counter-receipt, header, lines);
// - the edit save of the same counter-receipt with one purchase unticked and
//   another ticked (the stored row locked, the same check, header, the lines
//   replaced).
// The reference is the raw insert of the counter-receipt's 21 rows as the add
// save stored them, in one transaction on the same connection through the
// driver's own calls, each statement prepared once. Program (add, then edit)
// and reference turns alternate, and the sizes' turns follow each other (both
// companies open). Medians of the wall clock and of the processor time; on
// the file kind the write-ahead log is copied into the file after each step,
// off the clock, and its pages and time are printed apart.
//
//   QT_QPA_PLATFORM=offscreen VELTRANO_TIPO_PRUEBA=Access build/bin/bench_guardadocontrarecibo
//
// VELTRANO_BENCH_TAMANOS=10000,1000000 chooses the sizes; the companies are
// made once and kept (see empresaencache.h), the same as bench_notasproveedor's.
// VELTRANO_BENCH_PERFIL=1 adds, on the file kind, as many profiled add and
// edit saves per size as there are turns: every statement with its summed
// time.
#include "empresaencache.h"
#include "pasosguardado.h"
#include "platform/error.h"
#include "purchasing/contrarecibos/contrarecibos.h"
#include "referencias.h"
#include "soporte.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kTurnos = 21;
constexpr int kCompras = 20;
const QDate kFecha(2024, 6, 1);

EmpresaDeGuardado preparar(int partidas)
{
    ParametrosGenerador p;
    p.facturas = 100;
    p.compras = partidas / 5;
    p.partidasPorCompra = 5;
    EmpresaDeGuardado e(QStringLiteral("compras"), partidas, p, "de compra", 1000000);
    const BaseDatos &bd = e.bd();
    // The lines the check of the ticked purchases looks through: a
    // counter-receipt for every hundredth purchase.
    UnidadDeTrabajo t(bd);
    bd.ejecutar(bd.traducir(QStringLiteral(
        "insert into contrarecibos (contrarecibo, serie, folio, proveedor, obs, fecha, facturas, total, status, "
        "usuario, equipo, periodo, [motivo de baja]) select compra || 'R', 'R', folio, proveedor, 'REVISION', "
        "fecha, 1, saldo, 'ALTA', 'JUAN', 'CAJA1', periodo, '' from compras where folio % 100 = 0")));
    bd.ejecutar(bd.traducir(QStringLiteral(
        "insert into [contrarecibos detalles] (contrarecibo, fecha, proveedor, compra, factura, remision, plazo, "
        "fechaapagar, total) select compra || 'R', fecha, proveedor, compra, factura, '', plazo, fecha, saldo "
        "from compras where folio % 100 = 0")));
    t.confirmar();
    bd.ejecutar(bd.esServidor() ? QStringLiteral("vacuum analyze") : QStringLiteral("analyze"));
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

// A counter-receipt and its edit: the add window's grid with the first 20
// candidates ticked, and the same grid with the last of them unticked and
// the next one ticked.
struct ContraReciboNuevo
{
    DatosContraRecibo alta, cambio;
};

// Where the turns' counter-receipts take their purchases from: the
// candidates of one supplier as the add window loads them, and how many of
// them earlier counter-receipts took (21 each).
class FuenteDeCompras
{
public:
    ContraReciboNuevo siguiente(const BaseDatos &bd)
    {
        while (m_candidatas.size() - m_tomadas <= kCompras) {
            const QVariant siguiente = bd.escalar(
                QStringLiteral("select min(proveedor) from compras where status = 'POR PAGAR' and proveedor > ?"),
                {m_proveedor});
            if (siguiente.isNull())
                throw ErrorVeltrano(QStringLiteral("Faltan compras por pagar sin contrarecibo"));
            m_proveedor = siguiente.toInt();
            m_candidatas = CargarComprasPorPagar(bd, m_proveedor);
            m_tomadas = 0;
        }
        ContraReciboNuevo r;
        DatosContraRecibo &d = r.alta;
        d.Serie = QStringLiteral("A");
        d.Folio = 1;
        d.Proveedor = m_proveedor;
        d.Obs = QStringLiteral("REVISION DE FACTURAS");
        d.Fecha = kFecha;
        d.FechaCargada = kFecha;
        d.Status = QStringLiteral("ALTA");
        // The grid as the window shows it once the earlier ones are saved.
        d.Lineas = m_candidatas.mid(m_tomadas);
        m_tomadas += kCompras + 1;
        for (int i = 0; i < kCompras; ++i)
            d.Lineas[i].Marcada = true;
        r.cambio = d;
        r.cambio.Obs = QStringLiteral("REVISION DE FACTURAS, CAMBIO");
        r.cambio.Lineas[kCompras - 1].Marcada = false;
        r.cambio.Lineas[kCompras].Marcada = true;
        return r;
    }

private:
    qint32 m_proveedor = 0;
    QList<LineaContraRecibo> m_candidatas;
    qsizetype m_tomadas = 0;
};

ResultadoGuardadoContraRecibo comprobado(const ResultadoGuardadoContraRecibo &r)
{
    if (!r.guardado)
        throw ErrorVeltrano(QStringLiteral("El contrarecibo no se guardó: ")
                            + (r.rechazo ? r.rechazo->mensaje : QString()));
    return r;
}

// One company's saves and raw inserts; the turns of every size follow each
// other, so that the sizes share the machine's load of the moment.
class Medicion
{
public:
    explicit Medicion(int partidas)
        : m_e(preparar(partidas))
        , m_ref(m_e.bd(), QStringLiteral("contrarecibos"), QStringLiteral("contrarecibo"), modelo())
        , m_pasos(m_e.bd())
    {}

    const BaseDatos &bd() const { return m_e.bd(); }
    int partidas() const { return m_e.partidas; }

    void turno(int turno)
    {
        const ContraReciboNuevo n = m_fuente.siguiente(bd());
        TurnoAlterno(
            turno,
            [&] {
                QString clave;
                m_pasos.medir([&] { clave = comprobado(GuardarContraRecibo(bd(), sesion(), n.alta)).clave; }, alta);
                m_pasos.medir([&] { comprobado(GuardarCambiosContraRecibo(bd(), sesion(), clave, n.cambio, kFecha)); },
                              cambio);
            },
            [&] { m_pasos.medir([&] { m_ref.insertar(++m_e.siguienteReferencia); }, referencia); });
    }

    // Add and edit saves with every statement's time (file kind), summed over
    // as many saves as the timed turns: SQLite counts each statement's time in
    // whole milliseconds, which only a sum over many runs turns into a figure.
    void perfilar()
    {
        if (bd().esServidor())
            return;
        QList<ContraReciboNuevo> nuevos;
        for (int i = 0; i < kTurnos; ++i)
            nuevos << m_fuente.siguiente(bd());
        double total = 0;
        const std::vector<TiempoSentencia> sentencias = PerfilarSentencias(
            bd(),
            [&] {
                for (const ContraReciboNuevo &n : std::as_const(nuevos)) {
                    const QString clave = comprobado(GuardarContraRecibo(bd(), sesion(), n.alta)).clave;
                    comprobado(GuardarCambiosContraRecibo(bd(), sesion(), clave, n.cambio, kFecha));
                }
            },
            total);
        std::printf("Perfil de %d altas y cambios a %d partidas: %.2f ms en total, %.2f ms en sentencias\n", kTurnos,
                    partidas(), total, SumaSentencias(sentencias));
        ImprimirSentencias(sentencias, 200);
    }

    SerieGuardado alta, cambio, referencia;

private:
    // The counter-receipt whose rows the reference inserts again.
    QString modelo() { return comprobado(GuardarContraRecibo(bd(), sesion(), m_fuente.siguiente(bd()).alta)).clave; }

    EmpresaDeGuardado m_e;
    FuenteDeCompras m_fuente;
    InsercionDirecta m_ref;
    PasosGuardado m_pasos;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    try {
        std::vector<std::unique_ptr<Medicion>> medidas;
        for (const int partidas : TamanosDeBench())
            medidas.push_back(std::make_unique<Medicion>(partidas));
        for (int turno = 0; turno < kTurnos; ++turno)
            for (const auto &m : medidas)
                m->turno(turno);
        std::map<int, const Medicion *> porTamano;
        for (const auto &m : medidas) {
            InformarPaso(m->bd(), m->partidas(), "alta de 20 compras", m->alta, "inserción directa de sus 21 filas",
                         m->referencia);
            InformarPaso(m->bd(), m->partidas(), "cambio de 20 compras", m->cambio, "inserción directa de sus 21 filas",
                         m->referencia);
            porTamano[m->partidas()] = m.get();
        }
        const auto a = porTamano.find(10000);
        const auto b = porTamano.find(1000000);
        if (a != porTamano.end() && b != porTamano.end())
            std::printf("%s a 1,000,000 / a 10,000 partidas: alta %.2f (procesador %.2f), cambio %.2f (procesador "
                        "%.2f)\n",
                        TipoDeBench().c_str(), b->second->alta.mediana() / a->second->alta.mediana(),
                        b->second->alta.cpu() / a->second->alta.cpu(),
                        b->second->cambio.mediana() / a->second->cambio.mediana(),
                        b->second->cambio.cpu() / a->second->cambio.cpu());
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
