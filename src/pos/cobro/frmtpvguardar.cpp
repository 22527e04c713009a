/*
 * Builds and drives the common part of the payment dialogs. A subclass constructor runs the base
 * one, adds its boxes with nuevaCaja and then calls terminar, which needs them all to chain the
 * tab order. While the dialog is open, eventFilter turns focus and mouse events on the boxes into
 * pasoDeTipo, alSalirDeCaja or dobleClic. Guardar calls the subclass's guardar, whose helpers are
 * rechazar for a failed check and confirmar for the end, and the outcome stays in the session's
 * VentaTpv.
 */
#include "frmtpvguardar.h"

#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/entradatexto.h"
#include "lists/cajastexto/cajastexto.h"
#include "platform/ui/botonespie.h"
#include "platform/ui/interfazusuario.h"
#include "pos/configuraciontpv/cajasconfiguracion.h"
#include "pos/configuraciontpv/configuraciontpv.h"
#include "pos/ventatpv/frmtpv.h"
#include "pos/ventatpv/ventatpv.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FrmTpvGuardar::FrmTpvGuardar(FrmTpv &llamador, const QString &nombre, QWidget *padre)
    : DialogoSinEscape(padre)
    , m_llamador(llamador)
{
    setObjectName(nombre);
    setWindowTitle(QStringLiteral("Punto de Venta  GUARDAR"));
    setModal(true);
    m_capa = new QVBoxLayout(this);
    m_cajas = new QGridLayout;
    m_cajas->setHorizontalSpacing(8);
    m_capa->addLayout(m_cajas);

    // Made before the kind box, because nuevaCaja places it in that box's row.
    Como = new QLabel(QStringLiteral("T,N,C"), this);
    Como->setObjectName(QStringLiteral("Como"));
    QLineEdit *tipo = nuevaCaja(0, QStringLiteral("Tipo:"), 1, QString(), Como);
    tipo->setText(QStringLiteral("T"));
    tipo->setFixedWidth(40);
    tipo->setAlignment(Qt::AlignCenter);
    // The next key replaces the one letter.
    connect(tipo, &QLineEdit::textChanged, tipo, [tipo] { tipo->selectAll(); });

    // The offered kinds: the user's while the screen has a new sale, else
    // the saved sale's own letter; the kind box proposes the first.
    const QString ofrecidos = TiposOfrecidos(llamador.Status->text(), sesionTpv().configuracionTpv.TiposPermitidos,
                                             sesionTpv().ventaTpv.TipoFijo);
    Como->setText(ofrecidos);
    // Setting the text moves no focus, so the series on the sale screen is not looked up until the
    // kind box is left.
    tipo->setText(PrimerTipo(ofrecidos));
}

QLineEdit *FrmTpvGuardar::nuevaCaja(int indice, const QString &titulo, int largo, const QString &tag, QWidget *extra)
{
    auto *etiqueta = new QLabel(titulo, this);
    etiqueta->setObjectName(QStringLiteral("Etiqueta%1").arg(indice));
    auto *caja = new QLineEdit(this);
    caja->setObjectName(QStringLiteral("Datos%1").arg(indice));
    if (largo > 0)
        caja->setMaxLength(largo);
    if (!tag.isEmpty())
        FijarTag(caja, tag);
    // The dialog's own filter first, so that its leave step runs after the
    // box's own (installed later, asked first).
    caja->installEventFilter(this);
    ActivarCajaTexto(caja, this, EnlaceCajasVenta(true));
    ActivarMayusculas(caja, entorno().empresa);
    // An empty QGridLayout already counts one row, so the first box goes to row 1, the second to
    // row 2 and so on.
    const int fila = m_cajas->rowCount();
    m_cajas->addWidget(etiqueta, fila, 0, Qt::AlignRight | Qt::AlignVCenter);
    if (extra) {
        m_cajas->addWidget(caja, fila, 1);
        m_cajas->addWidget(extra, fila, 2);
    } else {
        // With nothing to its right, the box also takes the third column.
        m_cajas->addWidget(caja, fila, 1, 1, 2);
    }
    // Registers the box for Datos() and eventFilter. Repeating an index would replace the earlier
    // box in both.
    m_datos.insert(indice, caja);
    return caja;
}

void FrmTpvGuardar::terminar()
{
    // Not confirmed until a save passes its checks (confirmar).
    sesionTpv().ventaTpv.Confirmado = false;
    Guardar = new QPushButton(QStringLiteral("&Guardar"), this);
    Guardar->setObjectName(QStringLiteral("Guardar"));
    Salir = new QPushButton(QStringLiteral("&Salir"), this);
    Salir->setObjectName(QStringLiteral("Salir"));
    m_cajas->setColumnStretch(2, 1);
    m_capa->addStretch(1);
    m_capa->addLayout(FilaBotones({Guardar, Salir}, this));
    EscapeDeBotones({Guardar, Salir}, [this] { return Datos(0); });
    QWidget *anterior = nullptr;
    // The map runs by ascending index, whatever order the boxes were made in. Boxes 0, 1 and 2
    // give 0 to 1 and 1 to 2, and after the loop 2 to Guardar and Guardar to Salir.
    for (QLineEdit *caja : std::as_const(m_datos)) {
        // Esc in a box: to Salir.
        InstalarTeclasEntrada(caja, Salir);
        if (anterior)
            setTabOrder(anterior, caja);
        anterior = caja;
    }
    setTabOrder(anterior, Guardar);
    setTabOrder(Guardar, Salir);
    connect(Guardar, &QPushButton::clicked, this, [this] {
        // Its access key leaves the box being typed in, as a click does, so
        // that the box's leave step runs before the checks read it.
        Guardar->setFocus(Qt::ShortcutFocusReason);
        ConManejoDeErrores([this] { guardar(); });
    });
    // Rejecting leaves Confirmado false, as set above, and so the caller does not save.
    connect(Salir, &QPushButton::clicked, this, &QDialog::reject);
    Datos(0)->setFocus();
}

// True means the save must stop. The focus moves only after the message is closed, and stays where
// it is if the refusal names an index with no box.
bool FrmTpvGuardar::rechazar(const std::optional<RechazoCobro> &rechazo)
{
    if (!rechazo)
        return false;
    MsgBox(rechazo->mensaje, Botones::Aceptar, Icono::Exclamacion);
    if (QLineEdit *caja = Datos(rechazo->foco))
        caja->setFocus();
    return true;
}

// Uses the same binding as nuevaCaja, so the box is treated as if the user had left it.
void FrmTpvGuardar::desenfocar(int indice)
{
    DesenfocarTexto(Datos(indice), this, EnlaceCajasVenta(true));
}

// The record is completed before accept(), because closing ends the caller's exec() and it reads
// Confirmado right after.
void FrmTpvGuardar::confirmar()
{
    VentaTpv &venta = sesionTpv().ventaTpv;
    venta.Tipo = tipoElegido();
    venta.Confirmado = true;
    accept();
}

QString FrmTpvGuardar::tipoElegido() const
{
    return TipoDeLetra(Datos(0)->text());
}

void FrmTpvGuardar::pasoDeTipo()
{
    ConManejoDeErrores([this] {
        const std::optional<SerieTpv> s = SerieDeTipo(entorno().base, sesionTpv().configuracionTpv,
                                                      m_llamador.Status->text(), Datos(0)->text(), Como->text());
        // Without a series for this letter the sale screen keeps its series and number; otherwise
        // both change together.
        if (!s)
            return;
        m_llamador.Serie->setText(s->serie);
        m_llamador.Remision->setText(s->remision);
    });
}

void FrmTpvGuardar::alSalirDeCaja(int)
{}

void FrmTpvGuardar::dobleClic(int)
{}

bool FrmTpvGuardar::eventFilter(QObject *objeto, QEvent *evento)
{
    // Finds the index from the widget. An object that is not a line edit casts to null, which is
    // not in the map, and gives -1 like an unknown box.
    const int indice = m_datos.key(qobject_cast<QLineEdit *>(objeto), -1);
    if (indice < 0)
        return QDialog::eventFilter(objeto, evento);
    if (evento->type() == QEvent::FocusOut) {
        // A pop-up or another window taking the focus is not leaving the box.
        const Qt::FocusReason razon = static_cast<QFocusEvent *>(evento)->reason();
        if (razon != Qt::PopupFocusReason && razon != Qt::ActiveWindowFocusReason) {
            // Box 0 has its own step, so alSalirDeCaja is not called with index 0.
            if (indice == 0)
                pasoDeTipo();
            else
                alSalirDeCaja(indice);
        }
    } else if (evento->type() == QEvent::MouseButtonDblClick) {
        dobleClic(indice);
        // The double click is consumed, so the box does not select a word; a focus change goes on
        // to the box as usual.
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}
