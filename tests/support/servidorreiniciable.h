#pragma once

#include "platform/db/cadenaado.h"

#include <QString>
#include <QTemporaryDir>

// A PostgreSQL server of the test's own, made by scripts/start-postgres, which
// the test stops and starts again on the same port: a restart of the shop's
// server as the workstations meet it, the open connections cut by the server.
class ServidorReiniciable
{
public:
    ServidorReiniciable();
    ~ServidorReiniciable();
    ServidorReiniciable(const ServidorReiniciable &) = delete;
    ServidorReiniciable &operator=(const ServidorReiniciable &) = delete;

    bool enMarcha() const { return m_puerto > 0 && m_enMarcha; }
    int puerto() const { return m_puerto; }
    // The server's database `base` under the tests' login.
    DestinoConexion destino(const QString &base = QStringLiteral("postgres")) const;
    // The connection file's first line for `base`.
    QString cadena(const QString &base) const;

    // Stops the server as an administrator does (open sessions are ended),
    // and starts it again on the same port. False when pg_ctl failed.
    bool detener();
    bool iniciar();
    bool reiniciar() { return detener() && iniciar(); }

private:
    bool pgCtl(const QStringList &argumentos) const;

    QTemporaryDir m_dir;
    int m_puerto = 0;
    bool m_enMarcha = false;
};
