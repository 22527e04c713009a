#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

class BaseDatos;

// The company record (the single row of `empresa`, `numero` 1) as the company
// window edits it: each input box carries one column as the text it shows.

// One box: its index, its column, the most characters it takes and what it
// shows when the table has no row.
struct CajaEmpresa
{
    int indice;
    const char *columna;
    int largo;
    const char *inicio;
};
const QList<CajaEmpresa> &CajasEmpresa();

// The flag boxes, which the capitals setting upper-cases as they are typed.
bool EsBanderaEmpresa(int indice);
// The mail and stamping-provider passwords, and the tax-rate box.
inline constexpr int kCajaContrasenaCorreo = 53;
inline constexpr int kCajaContrasenaPac = 61;
inline constexpr int kCajaImpuesto = 30;
inline constexpr int kCajaRealizarPago = 49;

// The texts of the boxes, by index.
using DatosEmpresa = QMap<int, QString>;
DatosEmpresa DatosEmpresaIniciales();

// The stored row as the window shows it. The two passwords are not read:
// only whether one is stored. The logo bytes are empty when there is none.
struct EmpresaGuardada
{
    DatosEmpresa datos;
    bool contrasenaCorreo = false;
    bool contrasenaPac = false;
    QByteArray logotipo;
};
// Nothing when the table has no row.
std::optional<EmpresaGuardada> LeerRegistroEmpresa(const BaseDatos &bd);

// The checks before a save, in order: the messages of the first that fails
// (the RFC's month or day message comes before the RFC's own), or none. An
// empty RFC needs nothing else.
QStringList ValidarRegistroEmpresa(const DatosEmpresa &datos);

// What a save does with a stored secret: keep it, store the one typed (the
// empty text included), or store the installation's own (the built-in mail
// account, the provider's test account), which the window never sees.
enum class SecretoEmpresa { Conservar, Nuevo, Instalacion };
struct ContrasenaEmpresa
{
    SecretoEmpresa modo = SecretoEmpresa::Conservar;
    QString texto;
};

// What a save does with the logo: keep the stored bytes, store new ones, or
// store none.
struct LogotipoEmpresa
{
    enum class Modo { Conservar, Nuevo, Quitar } modo = Modo::Conservar;
    QByteArray bmp;
};

// Writes the row in one unit of work, adding it (with every other column at
// its first value) when missing: `numero` 1, every box as its text (the tax
// rate as the number it reads as), `utilizar_mayusculas` "S", the passwords
// protected.
void GuardarRegistroEmpresa(const BaseDatos &bd, const DatosEmpresa &datos, const ContrasenaEmpresa &correo,
                            const ContrasenaEmpresa &pac, const LogotipoEmpresa &logotipo);

// The mail-server presets of the window ("Hotmail", "Yahoo", "Gmail",
// "Veltrano", "Otros") and the one a stored host shows.
struct PresetCorreo
{
    QString nombre;
    QString servidor; // empty for "Otros": nothing changes
    QString puerto;
    bool cuentaInstalacion = false; // the built-in account's sender and password
};
QList<PresetCorreo> PresetsCorreo();
int PresetDeServidor(const QString &servidor);

// The installation's settings of the provider's test account.
inline constexpr QLatin1StringView kPacUsuarioPrueba{"pacUsuarioPrueba"};
inline constexpr QLatin1StringView kPacContrasenaPrueba{"pacContrasenaPrueba"};
// The installation's settings of the three public mail hosts.
inline constexpr QLatin1StringView kSmtpHotmail{"smtpHotmail"};
inline constexpr QLatin1StringView kSmtpYahoo{"smtpYahoo"};
inline constexpr QLatin1StringView kSmtpGmail{"smtpGmail"};
// The installation's settings that give the built-in mail account (also the
// mail account of a company without a row): host, sender address and
// password (the password may be kept protected under the installation key).
inline constexpr QLatin1StringView kCorreoServidor{"correoServidor"};
inline constexpr QLatin1StringView kCorreoRemitente{"correoRemitente"};
inline constexpr QLatin1StringView kCorreoContrasena{"correoContrasena"};
