// The counter-receipts and the supplier credit-note list as the user waits
// for them, in companies of 10,000 and 1,000,000 purchase lines (five per
// purchase), every twentieth purchase of supplier 1 (10,000 of them at the
// larger size), one in five of those already in a counter-receipt, a
// counter-receipt for each and a credit note for every tenth purchase:
// - the candidates of supplier 1 loaded for the add window (its unpaid
//   purchases standing in no counter-receipt), against the same rows read
//   through the driver's own calls;
// - each list ("ContraRecibos", "Notas Proveedor") opened and shown until its
//   grid has painted its first screen, and its F6 (the documents with a line
//   on a purchase) from an answer found in the first screen, against the
//   first 100 rows of the statement the list ran read through the driver's
//   own calls plus a bare QTableView painting them (goal: within 2x).
//
//   QT_QPA_PLATFORM=offscreen VELTRANO_TIPO_PRUEBA=Access build/bin/bench_contrarecibos
//
// VELTRANO_BENCH_TAMANOS=10000,1000000 chooses the sizes; the companies are
// made once and kept (see empresaencache.h). Reference and program turns
// alternate.
#include "common/sesion/entorno.h"
#include "empresaencache.h"
#include "lists/ayudas/ayuda.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazguion.h"
#include "purchasing/contrarecibos/contrarecibos.h"
#include "purchasing/listacontrarecibos/frmlistacontrarecibos.h"
#include "referencias.h"
#include "soporte.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <cstdio>

namespace {

// Drives the real list windows with scripted answers and sets the median of their times against a
// reference over the same data. For each size, main prepares a company, measures the candidates on
// it directly, then points the session at it, because the windows are handed only a definition and
// no database. For each list, medirPrimeraPantalla has to run before medirCompra, since it leaves
// in respuesta the purchase that F6 is then asked for. Both pass the statement the window ran to
// the reference, so the program side must have run once before a reference can. A failed check
// throws ErrorVeltrano, which ends the run with exit code 1.
constexpr int kTurnos = 7;
// Shared by the windows and the reference's table, so that both sides paint the same area.
const QSize kTamano(1200, 800);

EmpresaDeGuardado preparar(int partidas)
{
    ParametrosGenerador p;
    p.facturas = 100;
    p.compras = partidas / 5;
    p.partidasPorCompra = 5;
    EmpresaDeGuardado e(QStringLiteral("compras"), partidas, p, "de compra", 1000000);
    const BaseDatos &bd = e.bd();
    UnidadDeTrabajo t(bd);
    // Has to come before the inserts, which copy proveedor from compras. Every folio divisible by
    // 100 is also divisible by 20, so all the counter-receipts below fall to supplier 1, while
    // only half of the credit notes (folio % 10) do.
    bd.ejecutar(QStringLiteral("update compras set proveedor = 1 where folio % 20 = 0"));
    // The key is the purchase's own key plus one letter, R here and N for the notes.
    // medirPrimeraPantalla cuts off exactly one character to get the purchase back, so a longer
    // mark would break the F6 search.
    bd.ejecutar(bd.traducir(QStringLiteral(
        "insert into contrarecibos (contrarecibo, serie, folio, proveedor, obs, fecha, facturas, total, status, "
        "usuario, equipo, periodo, [motivo de baja]) select compra || 'R', 'R', folio, proveedor, 'REVISION', "
        "fecha, 1, saldo, 'ALTA', 'JUAN', 'CAJA1', periodo, '' from compras where folio % 100 = 0")));
    bd.ejecutar(bd.traducir(QStringLiteral(
        "insert into [contrarecibos detalles] (contrarecibo, fecha, proveedor, compra, factura, remision, plazo, "
        "fechaapagar, total) select compra || 'R', fecha, proveedor, compra, factura, '', plazo, fecha, saldo "
        "from compras where folio % 100 = 0")));
    bd.ejecutar(bd.traducir(QStringLiteral(
        "insert into [notas proveedor] (nota, serie, folio, proveedor, [nota proveedor], fecha, status, usuario, "
        "tienda, equipo, periodo, importe, descuento, subtotal, iva, total, [motivo de baja]) "
        "select compra || 'N', 'N', folio, proveedor, 'NC', fecha, 'ALTA', 'JUAN', 1, 'CAJA1', periodo, 1, 0, 1, "
        "0, 1, '' from compras where folio % 10 = 0")));
    bd.ejecutar(bd.traducir(QStringLiteral(
        "insert into [notas proveedor detalles] (nota, proveedor, fecha, item, compra, factura, codigo, "
        "descripcion, unidad, cantidad, precio, total, tienda) select compra || 'N', proveedor, fecha, 1, compra, "
        "factura, 'DPPP', 'DESCUENTO', 'PZA', 1, 1, 1, 1 from compras where folio % 10 = 0")));
    t.confirmar();
    // Refreshes the planner's statistics for the rows just written. It stays after the commit
    // because PostgreSQL refuses a vacuum inside a transaction block.
    bd.ejecutar(bd.esServidor() ? QStringLiteral("vacuum analyze") : QStringLiteral("analyze"));
    return e;
}

// Both times are in milliseconds. With filas at 0, informar leaves out the row count.
struct Razon
{
    double programa = 0, referencia = 0;
    qint64 filas = 0;
};

void informar(int partidas, const char *que, const Razon &r)
{
    std::printf("%s %9d partidas: %s %8.2f ms, directa %7.2f ms, razón %.2f%s\n", TipoDeBench().c_str(), partidas, que,
                r.programa, r.referencia, r.referencia > 0 ? r.programa / r.referencia : 0,
                r.filas ? qPrintable(QStringLiteral(" (%1 filas)").arg(r.filas)) : "");
    // Shows each result as soon as it is measured, even when the output goes to a file or a pipe.
    std::fflush(stdout);
}

Razon medirCandidatas(const BaseDatos &bd)
{
    const QString sentencia = QStringLiteral(
        "select c.compra, c.factura, c.remision, c.fecha, c.plazo, c.saldo from compras c "
        "where c.proveedor = ? and c.status = 'POR PAGAR' and not exists "
        "(select 1 from [contrarecibos detalles] d where d.compra = c.compra)");
    std::vector<double> programa, referencia;
    Razon r;
    for (int turno = 0; turno < kTurnos; ++turno)
        TurnoAlterno(
            turno,
            [&] {
                QElapsedTimer reloj;
                reloj.start();
                // At 1,000,000 lines this gives at most 8,000 rows: the 10,000 purchases of
                // supplier 1 less the 2,000 already in a counter-receipt.
                const QList<LineaContraRecibo> l = CargarComprasPorPagar(bd, 1);
                programa.push_back(reloj.nsecsElapsed() / 1e6);
                r.filas = l.size();
            },
            [&] {
                qint64 filas = 0;
                referencia.push_back(LecturaCompleta(bd, sentencia, filas, {1}) * 1e3);
                // While r.filas is still 0 there is nothing to compare with, as when the reference
                // takes its turn before the program's first.
                if (filas != r.filas && r.filas)
                    throw ErrorVeltrano(QStringLiteral("Las candidatas no coinciden"));
            });
    r.programa = Mediana(programa);
    r.referencia = Mediana(referencia);
    return r;
}

bool esperarCuenta(QSignalSpy &cuenta)
{
    // The signal may already have come while the grid was painting, and wait only sees a later
    // one, so the spy is looked at first. The spy must exist before the load starts; false means
    // that two minutes passed without a count.
    return !cuenta.isEmpty() || cuenta.wait(120000);
}

Razon medirPrimeraPantalla(const BaseDatos &bd, const DefinicionListaContraRecibos &def, QString *respuesta)
{
    MedidasLista medidas;
    QString sentencia;
    for (int turno = 0; turno < kTurnos; ++turno)
        TurnoAlterno(
            turno,
            [&] {
                QElapsedTimer reloj;
                reloj.start();
                // A new window each turn, so that its making and its load are timed every time.
                // The wait for the row count comes after the clock is read and is not part of the
                // figure.
                FrmListaContraRecibos lista(def);
                lista.resize(kTamano);
                QSignalSpy cuenta(&lista, &VentanaLista::filasContadas);
                MostrarHastaPintar(lista, *lista.Fg1);
                medidas.programa.push_back(reloj.nsecsElapsed() / 1e9);
                if (!esperarCuenta(cuenta))
                    throw ErrorVeltrano(QStringLiteral("La lista no se contó"));
                sentencia = lista.Adodc1.RecordSource;
                // Filled once, from the sixth data row, and kept for the later turns; a list with
                // fewer rows leaves it empty.
                if (respuesta->isEmpty() && lista.Fg1->filas() > lista.Fg1->filasFijas() + 5) {
                    // A purchase of the first screen: the key less its mark.
                    const QString clave = lista.Fg1->texto(lista.Fg1->filasFijas() + 5,
                                                           IndiceColumna(lista, def.clave));
                    *respuesta = clave.left(clave.size() - 1);
                }
            },
            [&] {
                if (!sentencia.isEmpty())
                    medidas.referencia(bd, sentencia, {}, kTamano);
            });
    // One more reference sample, which makes up for a turn passed over while sentencia was still
    // empty. Each side has its own median, so the counts need not match.
    medidas.referencia(bd, sentencia, {}, kTamano);
    std::vector<double> sumas;
    // Read and paint are added turn by turn before the median. Reads of 1, 2 and 9 with paints of
    // 8, 1 and 2 give sums of 9, 3 and 11 and a median of 9, where the two medians added would
    // give 4.
    for (size_t i = 0; i < medidas.lectura.size(); ++i)
        sumas.push_back(medidas.lectura[i] + medidas.pintado[i]);
    return {Mediana(medidas.programa) * 1e3, Mediana(sumas) * 1e3, 0};
}

Razon medirCompra(const BaseDatos &bd, const DefinicionListaContraRecibos &def, const QString &respuesta,
                  InterfazGuion &guion)
{
    // One window serves all the turns; its opening and first count are finished here, outside the
    // timing.
    FrmListaContraRecibos lista(def);
    lista.resize(kTamano);
    {
        QSignalSpy cuenta(&lista, &VentanaLista::filasContadas);
        MostrarHastaPintar(lista, *lista.Fg1);
        if (!esperarCuenta(cuenta))
            throw ErrorVeltrano(QStringLiteral("La lista no se cargó"));
    }
    MedidasLista medidas;
    QString sentencia;
    QVariantList valores;
    for (int turno = 0; turno < kTurnos; ++turno)
        TurnoAlterno(
            turno,
            [&] {
                // The answer has to be in place before BuscarCompra asks for it, and each turn
                // gives its own.
                guion.escribir(respuesta);
                QSignalSpy cuenta(&lista, &VentanaLista::filasContadas);
                QElapsedTimer reloj;
                reloj.start();
                EsperarPintado(*lista.Fg1, [&] { lista.BuscarCompra(); });
                medidas.programa.push_back(reloj.nsecsElapsed() / 1e9);
                // Lets the search's count end before the reference takes its turn, so that the two
                // do not overlap.
                esperarCuenta(cuenta);
                sentencia = lista.Adodc1.RecordSource;
                // Without the purchase condition in the statement, the turn would have timed the
                // plain list instead of the search.
                if (!sentencia.contains(QStringLiteral("d.compra")))
                    throw ErrorVeltrano(QStringLiteral("F6 no buscó: ") + sentencia);
                // One value per placeholder: the credit-note statement takes the same pattern
                // twice, the counter-receipt one once.
                valores = QVariantList(def.notas ? 2 : 1, PatronContiene(respuesta));
            },
            [&] {
                if (!sentencia.isEmpty())
                    medidas.referencia(bd, sentencia, valores, kTamano);
            });
    medidas.referencia(bd, sentencia, valores, kTamano);
    std::vector<double> sumas;
    for (size_t i = 0; i < medidas.lectura.size(); ++i)
        sumas.push_back(medidas.lectura[i] + medidas.pintado[i]);
    return {Mediana(medidas.programa) * 1e3, Mediana(sumas) * 1e3, 0};
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    InterfazGuion &guion = InterfazGuion::instalar();
    try {
        for (const int partidas : TamanosDeBench()) {
            EmpresaDeGuardado e = preparar(partidas);
            informar(partidas, "candidatas del proveedor 1", medirCandidatas(e.bd()));
            Entorno &en = entorno();
            en.base = e.bd();
            en.sesion.Usuario = QStringLiteral("JUAN");
            // Static because the panel function below captures nothing. It is assigned apart,
            // since a static's initializer runs only once and the second size would keep the first
            // one's period.
            static QString anio;
            anio = e.bd().escalar(QStringLiteral("select max(periodo) from contrarecibos")).toString();
            manejadores().textoPanel = [](int panel) { return panel == 5 ? anio : QString(); };
            for (const DefinicionListaContraRecibos *def : {&DefinicionContraRecibos(), &DefinicionNotasProveedor()}) {
                const QByteArray titulo = def->caption.toUtf8();
                // Starts empty for each list, so that F6 looks for a purchase from that list's own
                // first screen.
                QString respuesta;
                informar(partidas, QByteArray(titulo + " primera pantalla").constData(),
                         medirPrimeraPantalla(e.bd(), *def, &respuesta));
                informar(partidas, QByteArray(titulo + " F6").constData(), medirCompra(e.bd(), *def, respuesta, guion));
            }
            // The session lets go of the company before e is destroyed at the end of the turn.
            en.base = BaseDatos();
        }
    } catch (const ErrorVeltrano &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
