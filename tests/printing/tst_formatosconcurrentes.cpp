// Two workstations saving one format at once while a third opens it: the
// saves take their turns, so the tables keep one report row, seven section
// rows and one set of objects, and every opening sees one whole save.
#include "platform/error.h"
#include "printing/formatos/guardadoformato.h"
#include "printing/formatos/lecturaformato.h"

#include "baseprueba.h"
#include "formatoprueba.h"
#include "registropruebas.h"

#include <QtTest>

#include <atomic>
#include <thread>

namespace {

// Runs two writer threads and one reader thread against the same format key, then counts the
// stored rows. formatoDe builds a document whose object count, captions and section height depend
// on the station, and comoUnaGuardada rebuilds the expected document from the caption it reads, so
// a mix of these parts shows. Each thread opens its own connection; what the threads change in
// common is two atomic counters and an error list behind a mutex.
const QString kClaveConcurrente = QStringLiteral("Facturas-A");
constexpr int kGuardadas = 200;

// Workstation A saves 3 Etiquetas, B saves 5; each caption names its save.
DocumentoFormato formatoDe(const QString &estacion)
{
    DocumentoFormato d(QStringLiteral("Facturas"));
    d.reporte[ColumnaReporte::ReportWidth] = QStringLiteral("10800");
    // Any name but A gives 5 labels, so a caption that is neither A nor B is measured against B's
    // shape.
    const int cuantas = estacion == QLatin1String("A") ? 3 : 5;
    for (int i = 0; i < cuantas; ++i) {
        const int n = d.agregarObjeto(TipoObjeto::Etiqueta, 3);
        d.objeto(TipoObjeto::Etiqueta, 3, n)[16] = estacion;
    }
    // The heights differ so that section rows of one save under objects of the other are noticed.
    d.secciones[3][ColumnaSeccion::Height] = estacion == QLatin1String("A") ? QStringLiteral("300")
                                                                            : QStringLiteral("500");
    return d;
}

// Empty when the document is one whole save of A or of B.
QString comoUnaGuardada(const LecturaFormato &r)
{
    if (!r.rechazos.isEmpty())
        return r.rechazos.join(QLatin1Char('\n'));
    const DocumentoFormato &d = r.documento;
    const int objetos = ObjetosEnUso(d);
    const QString estacion = d.objeto(TipoObjeto::Etiqueta, 3, 1)[16];
    const DocumentoFormato esperado = formatoDe(estacion);
    // A's caption over B's 5 objects would come back as "5 objetos de A".
    if (objetos != ObjetosEnUso(esperado))
        return QStringLiteral("%1 objetos de %2").arg(objetos).arg(estacion);
    for (int n = 1; n <= objetos; ++n) {
        if (d.objeto(TipoObjeto::Etiqueta, 3, n)[16] != estacion)
            return QStringLiteral("objetos de dos guardadas");
    }
    if (d.secciones[3][ColumnaSeccion::Height] != esperado.secciones[3][ColumnaSeccion::Height])
        return QStringLiteral("secciones de otra guardada");
    return QString();
}

} // namespace

class TstFormatosConcurrentes : public QObject
{
    Q_OBJECT

    std::unique_ptr<BasePrueba> m_base;

private Q_SLOTS:
    void init() { m_base = std::make_unique<BasePrueba>(); }
    void cleanup() { m_base.reset(); }

    void guardadasAlMismoTiempo()
    {
        if (!m_base->bd().esServidor())
            QSKIP("the file kind's unit of work holds the whole file");
        const DestinoConexion destino = m_base->bd().destino();
        // One save before the threads start, so the reader finds a format on its first opening.
        GuardarFormato(m_base->bd(), formatoDe(QStringLiteral("A")), kClaveConcurrente, QStringLiteral("EQUIPOA"));
        std::atomic<int> activas{2};
        std::atomic<int> lecturas{0};
        QStringList errores;
        QMutex candado;
        const auto anotar = [&](const QString &e) {
            QMutexLocker l(&candado);
            if (errores.size() < 5)
                errores << e;
        };
        const auto guardar = [&](const QString &estacion) {
            // An exception leaving a std::thread function ends the program, so it is noted for the
            // main thread instead.
            try {
                const BaseDatos propia = BaseDatos::abrir(destino);
                const DocumentoFormato d = formatoDe(estacion);
                for (int i = 0; i < kGuardadas; ++i)
                    GuardarFormato(propia, d, kClaveConcurrente, QStringLiteral("EQUIPO") + estacion);
            } catch (const ErrorVeltrano &e) {
                anotar(e.descripcion() + QLatin1Char(' ') + e.textoMotor());
            }
            // Outside the try, so a writer that failed is counted off too; otherwise the reader
            // would loop for ever.
            --activas;
        };
        std::thread a(guardar, QStringLiteral("A"));
        std::thread b(guardar, QStringLiteral("B"));
        std::thread lector([&] {
            try {
                const BaseDatos propia = BaseDatos::abrir(destino);
                while (activas > 0) {
                    const QString fallo = comoUnaGuardada(
                        LeerFormato(propia, kClaveConcurrente, QStringLiteral("EQUIPOC"), {}));
                    if (!fallo.isEmpty())
                        anotar(fallo);
                    ++lecturas;
                }
            } catch (const ErrorVeltrano &e) {
                anotar(e.descripcion() + QLatin1Char(' ') + e.textoMotor());
            }
        });
        // The three are joined before any check: a failed QVERIFY returns, and destroying a thread
        // still joinable ends the program. After the joins errores needs no lock.
        a.join();
        b.join();
        lector.join();
        QVERIFY2(errores.isEmpty(), qPrintable(errores.join(QLatin1Char('\n'))));
        QVERIFY(lecturas > 0);
        const BaseDatos &bd = m_base->bd();
        QCOMPARE(ContarFilas(bd, QStringLiteral("reporte"), kClaveConcurrente), 1);
        QCOMPARE(ContarFilas(bd, QStringLiteral("[reporte secciones]"), kClaveConcurrente), 7);
        const int objetos = ContarFilas(bd, QStringLiteral("[reporte controles]"), kClaveConcurrente);
        // Either writer may save last: 3 rows if A, 5 if B.
        QVERIFY2(objetos == 3 || objetos == 5, qPrintable(QString::number(objetos)));
        // EQUIPOA and EQUIPOB save, EQUIPOC only reads: 2 rows, however many saves.
        QCOMPARE(ContarFilas(bd, QStringLiteral("impresoras"), kClaveConcurrente), 2);
        QVERIFY(comoUnaGuardada(LeerFormato(bd, kClaveConcurrente, QStringLiteral("EQUIPOC"), {})).isEmpty());
    }
};

VELTRANO_PRUEBA(TstFormatosConcurrentes)
#include "tst_formatosconcurrentes.moc"
