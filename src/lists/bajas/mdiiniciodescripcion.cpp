#include "mdiiniciodescripcion.h"

#include "common/sesion/entorno.h"
#include "lists/bajas/cajamultilinea.h"
#include "platform/ui/interfazusuario.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

MDIInicioDescripcion::MDIInicioDescripcion(QWidget *padre)
    : QDialog(padre)
{
    setObjectName(QStringLiteral("MDIInicioDescripcion"));
    setWindowTitle(QStringLiteral("Descripción"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    Entorno &e = entorno();
    e.dialogo.Aceptado = false;

    Datos0 = new CajaMultilinea(e.dialogo.DescripcionLarga ? 1024 : 255, e.empresa, e.sesion.ColorFoco, this);
    Datos0->setObjectName(QStringLiteral("Datos0"));
    Datos0->fijarSaltoConCtrl(true);
    Datos0->setMinimumSize(420, 120);
    Aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    Aceptar->setObjectName(QStringLiteral("Aceptar"));
    Cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    Datos0->fijarSalir(Cancelar);
    Label1 = new QLabel(QStringLiteral("Ctrl-Enter = Insertar una línea"), this);
    Label1->setObjectName(QStringLiteral("Label1"));

    auto *botones = new QHBoxLayout;
    botones->addWidget(Label1);
    botones->addStretch();
    botones->addWidget(Aceptar);
    botones->addWidget(Cancelar);
    auto *columna = new QVBoxLayout(this);
    columna->addWidget(Datos0);
    columna->addLayout(botones);
    setTabOrder(Datos0, Aceptar);
    setTabOrder(Aceptar, Cancelar);

    Datos0->fijarTexto(e.dialogo.Descripcion);
    connect(Aceptar, &QPushButton::clicked, this, &MDIInicioDescripcion::aceptar);
    connect(Cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<QString> MDIInicioDescripcion::Pedir(const QString &texto, bool larga, QWidget *padre)
{
    Dialogo &dialogo = entorno().dialogo;
    dialogo.Descripcion = texto;
    dialogo.DescripcionLarga = larga;
    {
        MDIInicioDescripcion d(padre);
        d.exec();
    }
    dialogo.DescripcionLarga = false;
    if (!dialogo.Aceptado)
        return std::nullopt;
    return dialogo.Descripcion;
}

void MDIInicioDescripcion::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // A text to edit opens on "&Cancelar", so that Enter leaves it unchanged;
    // an empty one waits in the box.
    if (Datos0->texto().isEmpty())
        Datos0->setFocus(Qt::OtherFocusReason);
    else
        Cancelar->setFocus(Qt::OtherFocusReason);
}

void MDIInicioDescripcion::aceptar()
{
    Aceptar->setFocus(Qt::OtherFocusReason);
    const QString texto = Datos0->texto();
    if (QString(texto).remove(QLatin1String("\r\n")).isEmpty()) {
        MsgBox(QStringLiteral("Se requiere la entrada de una descripción"), Botones::Aceptar, Icono::Exclamacion,
               QStringLiteral("Veltrano"));
        return;
    }
    Dialogo &dialogo = entorno().dialogo;
    dialogo.Descripcion = texto;
    dialogo.Aceptado = true;
    accept();
}

void MDIInicioDescripcion::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Escape) {
        Datos0->setFocus(Qt::OtherFocusReason);
        return;
    }
    QDialog::keyPressEvent(evento);
}
