#pragma once

#include "platform/certificados/certificados.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QString>

// The stamping provider as the program's wire format describes it
// (docs/timbrado.md): accounts, a test and a production register of stamps
// kept in a file of its data folder, the checks of a document and the
// TimbreFiscalDigital 1.0 stamp made with its own test certificate.
struct OpcionesSimulador
{
    QString datos; // the data folder: registers, certificate and key
    QString sat;   // the tax authority's tree (the folder holding sitio_internet)
    // The clock that dates stamps and judges the 72 hours; invalid: the
    // system's clock.
    QDateTime reloj;
    qint64 limiteBytes = 2 * 1024 * 1024; // largest document accepted
};

using CamposFormulario = QHash<QString, QByteArray>;

class SimuladorTimbrado
{
public:
    // Opens the data folder, making its certificate, key and registers on
    // first use. Throws ErrorVeltrano when it cannot.
    explicit SimuladorTimbrado(const OpcionesSimulador &opciones);

    QString timbrar(const CamposFormulario &campos);
    QString cancelar(const CamposFormulario &campos);

    // Adds an account, or gives an existing one a new password; the
    // password is kept as a salted hash.
    void agregarCuenta(const QString &usuario, const QString &contrasena);
    bool tieneCuenta(const QString &usuario) const;

    QString numeroCertificado() const { return m_numero; }

private:
    QJsonObject registro(bool produccion) const;
    void guardar();
    bool cuentaValida(const CamposFormulario &campos) const;
    QDateTime ahora() const;
    QString respuestaTimbre(const QString &codigo, const QString &mensaje, const QJsonObject &timbre) const;
    QString sellarTimbre(QJsonObject &timbre, const QString &selloCfd);

    OpcionesSimulador m_opciones;
    QString m_rutaRegistro;
    QJsonObject m_datos;
    QByteArray m_certificado;
    LlavePrivada m_llave;
    QString m_numero;
};

// A reply: tag pairs one after another, values as they are.
QString EtiquetaRespuesta(const QString &nombre, const QString &valor);
