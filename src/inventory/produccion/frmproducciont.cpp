/*
 * Builds a small modal dialog around one optional date and hands the choice to the production
 * store. The constructor lays out the widgets, wires their signals and then loads the current
 * order's key and finish date. An empty std::optional stands for "not finished" all the way from
 * the query to the picker and back to the store. The finished flag read at loading only guides the
 * dialog, since TerminarProduccion decides again on the row as it stands when Aceptar is pressed.
 */
#include "frmproducciont.h"

#include "guardadoproduccion.h"

#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/ui/interfazusuario.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

FrmProduccionT::FrmProduccionT(QWidget *padre)
    : QDialog(padre)
{
    setObjectName(QStringLiteral("FrmProduccionT"));
    setWindowTitle(QStringLiteral("Terminar"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Label1 = new QLabel(QStringLiteral("Fecha de Término:"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    ConFecha = new QCheckBox(Frame1);
    ConFecha->setObjectName(QStringLiteral("ConFecha"));
    Fecha = new QDateTimeEdit(Frame1);
    Fecha->setObjectName(QStringLiteral("Fecha"));
    Fecha->setLocale(QLocale(QLocale::Spanish, QLocale::Mexico));
    Fecha->setDisplayFormat(QStringLiteral("dd/MMM/yyyy  hh:mm:ss AP"));
    Fecha->setCalendarPopup(true);
    auto *fila = new QHBoxLayout(Frame1);
    fila->addWidget(Label1);
    fila->addWidget(ConFecha);
    fila->addWidget(Fecha, 1);

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Aceptar = new QPushButton(QStringLiteral("&Aceptar"), Frame2);
    Aceptar->setObjectName(QStringLiteral("Aceptar"));
    Cancelar = new QPushButton(QStringLiteral("&Cancelar"), Frame2);
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    auto *botones = new QHBoxLayout(Frame2);
    botones->addStretch();
    botones->addWidget(Aceptar);
    botones->addWidget(Cancelar);

    auto *columna = new QVBoxLayout(this);
    columna->addWidget(Frame1);
    columna->addWidget(Frame2);
    setTabOrder(ConFecha, Fecha);
    setTabOrder(Fecha, Aceptar);
    setTabOrder(Aceptar, Cancelar);

    // An unchecked picker shows its date greyed, holding none.
    connect(ConFecha, &QCheckBox::toggled, Fecha, &QWidget::setEnabled);
    connect(Aceptar, &QPushButton::clicked, this, &FrmProduccionT::aceptar);
    connect(Cancelar, &QPushButton::clicked, this, &QDialog::reject);

    // Comes last because it writes into ConFecha and Fecha, which must exist by now.
    CargarTermino();
}

void FrmProduccionT::ponerTermino(const std::optional<QDateTime> &termino)
{
    // With no stored date the picker gets today at midnight, so ticking the box on 5 March offers
    // 5 March 00:00:00 and not the time of opening.
    Fecha->setDateTime(termino ? *termino : QDateTime(QDate::currentDate(), QTime(0, 0)));
    ConFecha->setChecked(termino.has_value());
    // Set directly because toggled fires only when the state changes: a new box is unchecked
    // already, and leaving it so emits nothing, which would leave Fecha enabled.
    Fecha->setEnabled(termino.has_value());
}

void FrmProduccionT::CargarTermino()
{
    Entorno &e = entorno();
    // The key is copied, so Aceptar stores this order even if registroActual has moved to another
    // one meanwhile.
    m_clave = e.registroActual.Produccion;
    std::optional<QDateTime> termino;
    ConManejoDeErrores([&] { termino = LeerTermino(e.base, m_clave); });
    m_terminada = termino.has_value();
    ponerTermino(termino);
}

std::optional<QDateTime> FrmProduccionT::Termino() const
{
    if (!ConFecha->isChecked())
        return std::nullopt;
    return Fecha->dateTime();
}

void FrmProduccionT::aceptar()
{
    // Without the tick an order in process would stay as it is: Aceptar says
    // what it needs rather than close on nothing.
    if (!ConFecha->isChecked() && !m_terminada) {
        MsgBox(QStringLiteral("Para terminar la producción marque la casilla de la fecha de término y elija la "
                              "fecha."),
               Botones::Aceptar, Icono::Exclamacion, QStringLiteral("Veltrano"));
        ConFecha->setFocus();
        return;
    }
    Entorno &e = entorno();
    ResultadoTerminoProduccion r;
    // The unit has rolled back by the time a failure is shown.
    if (!ConManejoDeErrores([&] { r = TerminarProduccion(e.base, m_clave, Termino()); }))
        return;
    // An order that no longer exists comes back without a rechazo, so it too goes on to the row
    // refresh and the close.
    if (r.rechazo) {
        MsgBox(r.rechazo->mensaje, Botones::Aceptar, r.rechazo->icono, QStringLiteral("Veltrano"));
        return;
    }
    // The list's row shows the new state, or goes when the order is gone.
    auto *lista = qobject_cast<VentanaLista *>(parentWidget());
    // The cast gives null when there is no parent or it is not a VentanaLista; a list under
    // another object name is not asked to refresh by this key.
    if (lista && lista->objectName() == QLatin1String("FrmProduccion"))
        ConManejoDeErrores([&] {
            ActualizarFila(*lista, CondicionLista{QStringLiteral("produccion"), QStringLiteral("="), m_clave}, false);
        });
    // The finish is already stored here, so the dialog closes whether or not the row refresh
    // worked.
    accept();
}

QWidget *FrmProduccionT::selector() const
{
    // Fecha is disabled while the box is unchecked and could not take the focus then. The casts
    // give both branches one type, as neither class derives from the other.
    return ConFecha->isChecked() ? static_cast<QWidget *>(Fecha) : static_cast<QWidget *>(ConFecha);
}

void FrmProduccionT::keyPressEvent(QKeyEvent *evento)
{
    // QDialog would reject on Esc, so the key ends here and is not passed on. Pressed repeatedly,
    // it alternates between Cancelar and the picker.
    if (evento->key() == Qt::Key_Escape) {
        QWidget *foco = focusWidget();
        if (foco == Aceptar || foco == Cancelar)
            selector()->setFocus(Qt::OtherFocusReason);
        else
            Cancelar->setFocus(Qt::OtherFocusReason);
        return;
    }
    QDialog::keyPressEvent(evento);
}
