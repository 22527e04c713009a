#pragma once

#include "simuladortimbrado.h"

#include <QHash>
#include <QObject>
#include <QTcpServer>

class QTcpSocket;

// The test switches: how the server misbehaves on every request.
enum class FallaSimulada { Ninguna, Vacio, Http500, Cortar, Malformado };

// The simulator's HTTP side: POST /timbrar and /cancelar with a
// multipart/form-data body, on 127.0.0.1 only, one request per connection.
class ServidorSimulador : public QObject
{
    Q_OBJECT
public:
    ServidorSimulador(SimuladorTimbrado &simulador, FallaSimulada falla, int retrasoMs, QObject *padre = nullptr);
    // Listens on 127.0.0.1 at `puerto` (0: a free one); the port listened on,
    // or 0 when it cannot.
    quint16 escuchar(quint16 puerto);

private:
    void conectar();
    void leer(QTcpSocket *s);
    void atender(QTcpSocket *s, const QByteArray &ruta, const QByteArray &tipo, const QByteArray &cuerpo);
    void responder(QTcpSocket *s, int estado, const QByteArray &cuerpo);

    SimuladorTimbrado &m_simulador;
    FallaSimulada m_falla;
    int m_retrasoMs;
    QTcpServer m_servidor;
    QHash<QTcpSocket *, QByteArray> m_entradas;
};

// The fields of a multipart/form-data body by name; false when the body is
// no such form.
bool LeerFormulario(const QByteArray &tipo, const QByteArray &cuerpo, CamposFormulario &campos);
