#include "inicio.h"

#include "app/mdiinicio.h"
#include "common/conexiones.h"
#include "common/entorno.h"
#include "common/errores.h"
#include "platform/error.h"
#include "platform/settings/configuracionusuario.h"
#include "platform/ui/interfazqt.h"
#include "platform/ui/interfazusuario.h"

#include <QApplication>
#include <QFileInfo>

int IniciarPrograma(QApplication &app)
{
    instalarUi(std::make_unique<InterfazQt>());
    Conexion &c = entorno().conexion;
    try {
        c.Tipo = ConfiguracionUsuario::leer(QStringLiteral("MDB0"));
        c.SqlServer = c.Tipo == QLatin1String("Sql");
        c.Access = c.Tipo == QLatin1String("Access");
        c.RutaBase = (c.SqlServer || c.Access) ? ConfiguracionUsuario::leer(QStringLiteral("MDB1")) : QString();
        c.NombreBase = ConfiguracionUsuario::leer(QStringLiteral("MDB2"));
        c.CarpetaDatos = ConfiguracionUsuario::leer(QStringLiteral("MDB3"));
        if (c.RutaBase.isEmpty() || !QFileInfo::exists(c.RutaBase))
            throw ErrorVeltrano(QStringLiteral("No se encuentra la base de datos elegida: ") + c.RutaBase);
        CrearCadenasConexion();
        entorno().base = BaseDatos::abrir(c.CadenaConexion);
    } catch (const ErrorVeltrano &e) {
        MostrarError(e);
        return 1;
    }
    MDIInicio ventana;
    ventana.show();
    return app.exec();
}
