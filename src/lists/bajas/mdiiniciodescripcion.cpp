/*
 * Edits a description through the session's shared dialogo record. Pedir fills in the text and the
 * length form, runs the dialog and reads the result back from the same record. Those fields must
 * be set before construction, because the constructor takes the limit and the initial text from
 * them.
 */
#include "mdiiniciodescripcion.h"

#include "common/sesion/entorno.h"
#include "lists/bajas/cajamultilinea.h"
#include "platform/ui/interfazusuario.h"

#include <QLabel>
#include <QPushButton>

MDIInicioDescripcion::MDIInicioDescripcion(QWidget *padre)
    : DialogoCaja(QStringLiteral("MDIInicioDescripcion"), QStringLiteral("Descripción"), padre)
{
    Entorno &e = entorno();
    // Cleared at the start, so each way of closing other than aceptar reads as a cancel.
    e.dialogo.Aceptado = false;

    Datos0 = new CajaMultilinea(e.dialogo.DescripcionLarga ? 1024 : 255, e.empresa, e.sesion.ColorFoco, this);
    Datos0->setObjectName(QStringLiteral("Datos0"));
    Datos0->fijarSaltoConCtrl(true);
    Datos0->setMinimumSize(420, 120);
    Label1 = new QLabel(QStringLiteral("Ctrl-Enter = Insertar una línea"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    colocarCaja(Datos0, nullptr, Label1);

    Datos0->fijarTexto(e.dialogo.Descripcion);
    connect(Aceptar, &QPushButton::clicked, this, &MDIInicioDescripcion::aceptar);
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
    // Reset on both outcomes, so the next dialog built without Pedir gets the 255 limit.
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
    // Moving the focus out of the box runs its leave handling, so the text read next is already
    // cleaned.
    Aceptar->setFocus(Qt::OtherFocusReason);
    const QString texto = Datos0->texto();
    // The breaks are removed from a copy for the test alone: two bare breaks are refused, while
    // "a" followed by a break is kept whole.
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
