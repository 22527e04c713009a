#pragma once

#include "generador.h"

#include "platform/db/basedatos.h"
#include "platform/db/cadenaado.h"
#include "sales/remisiones/guardadoremision.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// A generated company kept between runs: a company of a million lines takes
// minutes to make, so each one is made once per size, database kind and schema
// and each run works on a copy of it. The file kind keeps it as a file under
// the build's "bench-datos" folder; the server kind as a database on the test
// server, copied as a template. A schema change gives new names, so an old copy
// is never used for a newer program.
class EmpresaEnCache
{
public:
    // `nombre` tells the data apart ("guardado-1000000"); `parametros` make it
    // the first time.
    EmpresaEnCache(const QString &nombre, const ParametrosGenerador &parametros);
    ~EmpresaEnCache();
    EmpresaEnCache(const EmpresaEnCache &) = delete;
    EmpresaEnCache &operator=(const EmpresaEnCache &) = delete;

    const BaseDatos &bd() const { return m_bd; }
    // Whether this run made the data (false: copied from an earlier run).
    bool generada() const { return m_generada; }

private:
    QTemporaryDir m_dir;
    BaseDatos m_bd;
    DestinoConexion m_destino;
    bool m_servidor = false;
    bool m_generada = false;
};

// The company of a save benchmark: a kept company, its product codes in order
// and the folios its raw-insert reference takes (above any a save gives).
struct EmpresaDeGuardado
{
    // The company "<nombre>-<partidas>" made with `parametros` or copied
    // (printed with the lines `deQue` it holds: "de remisión"), every product
    // with `existencias` in warehouse 1, so that no turn's save is refused
    // for a code left below zero.
    EmpresaDeGuardado(const QString &nombre, int partidas, const ParametrosGenerador &parametros, const char *deQue,
                      int existencias);
    const BaseDatos &bd() const { return cache->bd(); }

    int partidas = 0;
    std::unique_ptr<EmpresaEnCache> cache;
    QStringList codigos;
    int siguienteReferencia = 900000;
    int siguientePedido = 0; // the last customer order NuevaRemisionBench made
};

// The date of the delivery notes the benchmarks save.
inline const QDate kFechaRemisionBench(2024, 6, 1);

// A new delivery note of customer 1 in series "BENCH" with `lineas` lines of
// the company's codes; with `pedidos`, its lines fill that many new orders of
// customer 1 in equal shares, the orders written now in one unit.
DatosRemision NuevaRemisionBench(EmpresaDeGuardado &e, int lineas, int pedidos);
// What the add window hands to the save: user JUAN at CAJA1, store 1.
ContextoGuardadoRemision ContextoRemisionBench(const BaseDatos &bd);
// The add save of `d`; throws ErrorVeltrano when it is refused. Answers the
// note's key.
QString GuardarRemisionBench(const BaseDatos &bd, const DatosRemision &d);

// The delivery-note saves' company of `partidas` lines: notes of five lines
// and a hundred invoices.
ParametrosGenerador ParametrosDeRemisiones(int partidas);
