#include "platform/settings/configuracionusuario.h"

#include "platform/error.h"

#include <QSettings>

namespace {

const QString kAplicacion = QStringLiteral("Veltrano");
const QString kSeccion = QStringLiteral("Quva");

// A fresh object each time: QSettings writes on destruction, and a short-lived
// object also notices what another copy of the program wrote meanwhile.
struct Almacen
{
    QSettings ajustes{QSettings::NativeFormat, QSettings::UserScope, kAplicacion, kAplicacion};

    Almacen() { ajustes.setFallbacksEnabled(false); }

    void guardar(const QString &accion)
    {
        ajustes.sync();
        if (ajustes.status() != QSettings::NoError)
            throw ErrorVeltrano(
                QStringLiteral("No se puede %1 la configuración del usuario en: %2").arg(accion, ajustes.fileName()));
    }
};

} // namespace

QString ConfiguracionUsuario::leer(const QString &valor)
{
    Almacen a;
    a.ajustes.beginGroup(kSeccion);
    return a.ajustes.value(valor).toString();
}

void ConfiguracionUsuario::escribir(const QString &valor, const QString &texto)
{
    Almacen a;
    a.ajustes.beginGroup(kSeccion);
    a.ajustes.setValue(valor, texto);
    a.ajustes.endGroup();
    a.guardar(QStringLiteral("guardar"));
}

void ConfiguracionUsuario::borrarTodo()
{
    Almacen a;
    a.ajustes.clear();
    a.guardar(QStringLiteral("borrar"));
}

void ConfiguracionUsuario::usarCarpetaDePrueba(const QString &carpeta)
{
    // On Linux the native format is the INI format; point both so that no
    // test can reach the real home whichever format a reader picks.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, carpeta);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, carpeta);
}
