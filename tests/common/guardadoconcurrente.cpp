// One of several workstations saving at once: "guardado_concurrente CADENA N"
// runs N saves on the database the connection string names. Each save takes, in
// one unit of work, the next customer number, the next delivery-note folio of
// series A and the next cheque of bank 1, and inserts the three rows. Prints
// "rechazos R" (the saves that failed, each described on stderr), then
// "espera M": the longest of its saves in milliseconds, from the start of its
// unit of work (where it waits for the others) to its commit; and exits 0.
#include "filaprueba.h"

#include "common/documentos/numeracion.h"
#include "platform/error.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "Uso: guardado_concurrente CADENA GUARDADOS\n");
        return 2;
    }
    int rechazos = 0;
    qint64 espera = 0;
    try {
        const BaseDatos bd = BaseDatos::abrir(QString::fromLocal8Bit(argv[1]));
        const int guardados = QByteArray(argv[2]).toInt();
        for (int i = 0; i < guardados; ++i) {
            QElapsedTimer reloj;
            reloj.start();
            try {
                UnidadDeTrabajo unidad(bd);
                const qint32 cliente = SiguienteNumero(bd, "numero", "clientes");
                InsertarFilaValida(bd, "clientes", {{"numero", cliente}});
                const qint32 folio = SiguienteNumero(bd, "folio", "remisiones", "serie", "A");
                InsertarFilaValida(bd, "remisiones",
                                   {{"remision", QStringLiteral("%1-A").arg(folio)},
                                    {"serie", "A"},
                                    {"folio", folio},
                                    {"cliente", cliente}});
                const qint32 cheque = SiguienteNumero(bd, "cheque", "cxp", "banco", 1);
                InsertarFilaValida(bd, "cxp",
                                   {{"pago", QStringLiteral("%1-B1").arg(cheque)}, {"banco", 1}, {"cheque", cheque}});
                unidad.confirmar();
                espera = qMax(espera, reloj.elapsed());
                // A workstation never saves again in the same instant: without this
                // pause the one that just saved takes the file's lock again at once.
                QThread::msleep(2);
            } catch (const ErrorVeltrano &e) {
                ++rechazos;
                std::fprintf(stderr, "%s | %s\n", e.what(), qPrintable(e.textoMotor()));
            }
        }
    } catch (const ErrorVeltrano &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("rechazos %d\nespera %lld\n", rechazos, static_cast<long long>(espera));
    return 0;
}
