#pragma once

#include "generador.h"

#include "platform/db/basedatos.h"
#include "platform/db/cadenaado.h"

#include <QString>
#include <QTemporaryDir>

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
