#include "mdiiniciocompactar.h"

#include "app/mantenimiento/compactacion.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "platform/ui/interfazusuario.h"

#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QVBoxLayout>

MDIInicioCompactar::MDIInicioCompactar(QWidget *parent)
    : DialogoProceso(parent)
    , m_msg(new QLabel(QStringLiteral("¡ Compactando !"), this))
{
    setObjectName(QStringLiteral("MDIInicioCompactar"));
    setWindowTitle(QStringLiteral("Compactar"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_msg->setObjectName(QStringLiteral("Msg"));
    m_msg->setAlignment(Qt::AlignCenter);
    QFont letra(QStringLiteral("Liberation Sans"));
    letra.setPointSize(18);
    letra.setBold(true);
    m_msg->setFont(letra);

    auto *columna = new QVBoxLayout(this);
    columna->setContentsMargins(24, 20, 24, 20);
    columna->addWidget(m_msg);
    setFixedSize(320, 100);
}

void MDIInicioCompactar::ejecutar()
{
    Entorno &e = entorno();
    const bool archivo = e.conexion.Access && !e.conexion.SqlServer;
    // The session lets go of the file while it is worked on.
    const bool conBase = archivo && e.base.abierta();
    if (conBase)
        e.base = BaseDatos();
    ui().cursorEspera();
    try {
        CompactarBaseArchivo(e.conexion, e.carpetas.Bak, [](const ErrorReglasIntegridad &fallo) {
            MsgBox(fallo.texto(), Botones::Aceptar, Icono::Ninguno);
        });
    } catch (const CompactacionRechazada &rechazo) {
        MsgBox(rechazo.descripcion(), Botones::Aceptar, Icono::Exclamacion);
    } catch (const std::exception &error) {
        MostrarError(error);
    }
    ui().cursorNormal();
    if (conBase)
        ConManejoDeErrores([&e] { e.base = BaseDatos::abrir(e.conexion.CadenaConexion); });
}
