#pragma once

#include <QString>
#include <exception>

// The one failure type of the program. An operation that fails throws it with a
// Spanish description and a number; the operation's boundary hands it to
// MostrarError, which shows both and logs the description.
class ErrorVeltrano : public std::exception
{
public:
    explicit ErrorVeltrano(QString descripcion, qint32 numero = -1);

    const QString &descripcion() const { return m_descripcion; }
    qint32 numero() const { return m_numero; }
    // What the database engine said (its own text and code) when the failure came
    // from it: written to the log beside the description, never shown alone.
    const QString &textoMotor() const { return m_textoMotor; }
    void fijarTextoMotor(const QString &texto) { m_textoMotor = texto; }
    // The statement the database refused, as it was sent (its values apart): for
    // the log, never shown in a box.
    const QString &sentencia() const { return m_sentencia; }
    void fijarSentencia(const QString &sentencia) { m_sentencia = sentencia; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_descripcion;
    qint32 m_numero;
    QString m_textoMotor;
    QString m_sentencia;
    QByteArray m_utf8;
};
