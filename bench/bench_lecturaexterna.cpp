// The refusal of a supplier's file shaped to keep the parser busy, one past
// each bound of the reader of files from outside (attributes on one element,
// namespaces in scope, elements in all, depth, the length of a text and of a
// value), in each coding such a file may come in: the time from its bytes to
// the refusal (LeerXmlExterno: the decoding to UTF-8, the count on the
// decoded text and, for the bounds the parser itself keeps, the parse up to
// where it stops). Each should be well under a second.
//
//   build/bin/bench_lecturaexterna
#include "soporte.h"

#include "codificacionesprueba.h"

#include "platform/error.h"
#include "platform/xml/lecturaexterna.h"

#include <QCoreApplication>

#include <utility>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!IniciarBenchmarks(argc, argv))
        return 1;
    const CuerposHostiles h = CuerposHostilesDePrueba(kNodosMaximosXml);
    const std::pair<const char *, const QByteArray *> cotas[] = {
        {"atributos", &h.atributos},  {"espacios", &h.espacios}, {"nodos", &h.nodos},
        {"profundidad", &h.profundo}, {"texto", &h.texto},       {"valor", &h.valor}};
    for (const CodificacionPrueba &c : CodificacionesDePrueba()) {
        for (const auto &[cota, cuerpo] : cotas) {
            const QByteArray xml = Declarado(c, *cuerpo);
            benchmark::RegisterBenchmark((std::string("BM_Rechazo/") + cota + "/" + c.fila).c_str(),
                                         [xml](benchmark::State &estado) {
                                             for (auto _ : estado) {
                                                 try {
                                                     LeerXmlExterno(xml, QStringLiteral("hostil.xml"));
                                                     estado.SkipWithError("aceptado");
                                                 } catch (const ErrorVeltrano &) {
                                                 }
                                             }
                                         })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3)
                ->Repetitions(3);
        }
    }
    return CorrerBenchmarks();
}
