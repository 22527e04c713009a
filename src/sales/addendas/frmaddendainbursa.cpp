/*
 * Builds a one-page capture window on the shared insurer base and loads it with the addenda of the
 * current invoice. The constructor creates boxes 0 to 3, places the buttons, chains the tab order
 * and only then fills the boxes. On Guardar the base class reads the boxes and calls back validar
 * and, when nothing is refused, guardar, which hand the data to the Inbursa functions.
 */
#include "sales/addendas/frmaddendainbursa.h"

#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTabBar>
#include <QVBoxLayout>

FrmAddendaInbursa::FrmAddendaInbursa(QWidget *padre)
    : FrmAddendaSeguro(padre)
{
    auto *capa = columnaDeVentana(QStringLiteral("FrmAddendaInbursa"), QStringLiteral("Datos Addenda Inbursa"));
    TabStrip1->addTab(QStringLiteral("Datos Póliza"));
    capa->addWidget(TabStrip1);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    auto *formulario = new QFormLayout(Frame1);
    const QString ayudaEmisor = QStringLiteral(
        "Elemento que indica el número de reporte proporcionado por la Aseguradora");
    const QString ayudaSiniestro = QStringLiteral(
        "Elemento que indica el número de siniestro proporcionado por la Aseguradora");
    // Boxes 0 and 1 are created before the rows below ask for them, because Datos gives null for
    // an index that nuevaCaja has not registered yet.
    for (QLineEdit *c : {nuevaCaja(Frame1, 0, 15, Qt::AlignCenter, ayudaEmisor),
                         nuevaCaja(Frame1, 1, 15, Qt::AlignCenter, ayudaSiniestro)})
        c->setMinimumWidth(200);
    formulario->addRow(QStringLiteral("Número de Emisor:"), Datos(0));
    formulario->addRow(QStringLiteral("Número de Siniestro:"), Datos(1));
    formulario->addRow(QStringLiteral("Deducible Importe:"), nuevaCaja(Frame1, 2, 10, Qt::AlignRight | Qt::AlignVCenter,
                                                                       QString(), false, QStringLiteral("2")));
    auto *afectado = new QHBoxLayout;
    QLineEdit *letra = nuevaCaja(Frame1, 3, 1, Qt::AlignCenter);
    letra->setFixedWidth(40);
    afectado->addWidget(letra);
    auto *opciones = new QLabel(QStringLiteral("A) Asegurado\nT) Tercero"), Frame1);
    afectado->addWidget(opciones);
    afectado->addStretch(1);
    formulario->addRow(QString(), afectado);
    capa->addWidget(Frame1);

    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto *abajo = new QVBoxLayout(Frame2);
    abajo->setContentsMargins(0, 0, 0, 0);
    abajo->addWidget(botones(Frame2));
    capa->addWidget(Frame2);

    QWidget *anterior = Datos(0);
    // Each widget is chained to the one before it, so the list's order is the tab order: 0, 1, 2,
    // 3, Guardar, Salir.
    for (QWidget *w : QList<QWidget *>{Datos(1), Datos(2), Datos(3), Guardar, Salir}) {
        setTabOrder(anterior, w);
        anterior = w;
    }
    // Runs after the four boxes exist, since mostrarCajas skips any index without a box.
    CargarAddendaInbursa();
    Datos(0)->setFocus();
}

void FrmAddendaInbursa::CargarAddendaInbursa()
{
    const Entorno &e = entorno();
    // The initial values go in first, so they stay in view when the invoice has no stored addenda
    // or its reading fails.
    mostrarCajas(AddendaInbursaInicial());
    ConManejoDeErrores([&] {
        if (const std::optional<DatosAddendaSeguro> d = LeerAddendaInbursa(e.base, e.registroActual.Factura))
            mostrarCajas(*d);
    });
}

std::optional<RechazoAddenda> FrmAddendaInbursa::validar(const DatosAddendaSeguro &d) const
{
    return ValidarAddendaInbursa(d);
}

void FrmAddendaInbursa::guardar(const DatosAddendaSeguro &d) const
{
    GuardarAddendaInbursa(entorno().base, d);
}
