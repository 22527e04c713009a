#include "mdiinicioguardar.h"

#include "app/mantenimiento/respaldos.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"

#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QVBoxLayout>

MDIInicioGuardar::MDIInicioGuardar(QWidget *parent)
    : DialogoProceso(parent)
    , m_msg(new QLabel(QStringLiteral("¡ Guardando Base de Datos !"), this))
{
    setObjectName(QStringLiteral("MDIInicioGuardar"));
    setWindowTitle(QStringLiteral("Guardar"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_msg->setObjectName(QStringLiteral("Msg"));
    m_msg->setAlignment(Qt::AlignCenter);
    QFont letra(QStringLiteral("Liberation Sans"));
    letra.setPointSize(16);
    letra.setBold(true);
    m_msg->setFont(letra);

    auto *columna = new QVBoxLayout(this);
    columna->setContentsMargins(24, 20, 24, 20);
    columna->addWidget(m_msg);
    setFixedSize(380, 100);
}

void MDIInicioGuardar::ejecutar()
{
    ConManejoDeErrores([this] {
        const Entorno &e = entorno();
        m_copia = GuardarCopiaRespaldo(e.conexion, e.carpetas.Bak);
    });
}
