/*
 * Runs the compaction around the session's own connection: closes it, compacts, then opens it
 * again whatever the outcome. Results come back by two ways, a callback for an integrity refusal
 * and exceptions for the rest, and the success box is shown only when neither was used.
 */
#include "mdiiniciocompactar.h"

#include "app/mantenimiento/compactacion.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "platform/ui/interfazusuario.h"

#include <QDir>

MDIInicioCompactar::MDIInicioCompactar(QWidget *parent)
    : DialogoProceso(QStringLiteral("MDIInicioCompactar"), QStringLiteral("Compactar"), parent)
    , Msg(crearMensaje(QStringLiteral("Msg"), QStringLiteral("¡ Compactando !"), 18))
{
    setFixedSize(320, 100);
}

void MDIInicioCompactar::ejecutar()
{
    Entorno &e = entorno();
    const bool archivo = e.conexion.Access && !e.conexion.SqlServer;
    // The session lets go of the file while it is worked on.
    const bool conBase = archivo && e.base.abierta();
    // Only an open file-kind base is let go. A server-kind one stays open, and
    // CompactarBaseArchivo refuses it.
    if (conBase)
        e.base = BaseDatos();
    ui().cursorEspera();
    bool compactada = false;
    try {
        bool reglasRechazadas = false;
        CompactarBaseArchivo(e.conexion, e.carpetas.Bak, [&reglasRechazadas](const ErrorReglasIntegridad &fallo) {
            reglasRechazadas = true;
            MsgBox(fallo.texto(), Botones::Aceptar, Icono::Ninguno);
        });
        // Reached only without an exception. A refused integrity pass leaves it false although the
        // file was compacted, so no success box follows the refusal's own.
        compactada = !reglasRechazadas;
    } catch (const CompactacionRechazada &rechazo) {
        MsgBox(rechazo.descripcion(), Botones::Aceptar, Icono::Exclamacion);
    } catch (const std::exception &error) {
        MostrarError(error);
    }
    ui().cursorNormal();
    // Comes after the catches so that a failed run also gets its connection back; a session that
    // had none open stays without one.
    if (conBase)
        ConManejoDeErrores([&e] { e.base = BaseDatos::abrir(e.conexion.CadenaConexion); });
    if (compactada) {
        accept();
        MsgBox(QStringLiteral("Se compactó la base de datos ") + QDir::toNativeSeparators(e.conexion.RutaBase)
                   + QStringLiteral(". Las copias de antes de compactar están en ")
                   + QDir::toNativeSeparators(e.carpetas.Bak),
               Botones::Aceptar, Icono::Informacion);
    }
}
