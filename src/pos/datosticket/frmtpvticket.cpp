/*
 * Builds the window that edits the ticket data of the session's store and passes it to
 * datosticket.cpp as a DatosTicketTienda. The constructor lays out boxes and grid, shows the
 * initial values, then reads the row over them and shows the result. From there the widgets hold
 * the data: mostrarDatos fills them and datos collects them again when guardar runs. Grid keys
 * arrive by two routes, teclaRejilla while no cell is being edited and the editor's Enter, and
 * both move on through siguienteCelda.
 */
#include "frmtpvticket.h"

#include "catalogs/ventanas/piezasventana.h"
#include "common/documentos/partidas.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/entradatexto.h"
#include "common/texto/texto.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/botonespie.h"
#include "platform/ui/interfazusuario.h"
#include "pos/configuraciontpv/cajasconfiguracion.h"
#include "pos/configuraciontpv/guardadoconfiguraciontpv.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

struct CajaTicket
{
    const char *etiqueta;
    const char *tag;
    int largo; // 0: no limit
};

// Row i describes box Datos[i] and so d.datos[i]; reordering the rows without reordering
// kColumnasTicket would save a box under another box's column.
const CajaTicket kCajasTicket[7] = {
    {"Cliente:", "1,clientes", 0},
    {"Pantalla de Punto de Venta:", "1", 0},
    {"Imprimir el Ticket No.:", "1", 0},
    {"Abrir el cajón del dinero:", "", 1},
    {"Renglones márgen superior:", "1", 0},
    {"Renglones márgen inferior:", "1", 0},
    {"Enviar ticket a la impresora", "", 255},
};

// The line arrays hold 10 texts, indexes 0 to 9, so a larger count here would run past their end
// in datos and mostrarDatos.
constexpr int kLineasTicket = 9;

} // namespace

FrmTpvTicket::FrmTpvTicket(QWidget *padre)
    : QDialog(padre)
    , Nombre0(new QLabel(QStringLiteral("F1"), this))
    , Fg1(new Rejilla(this))
    , Guardar(BotonPie(QStringLiteral("&Guardar"), this))
    , Salir(BotonPie(QStringLiteral("&Salir"), this))
{
    setObjectName(QStringLiteral("FrmTpvTicket"));
    setWindowTitle(QStringLiteral("Datos Ticket"));
    setModal(true);
    Entorno &e = entorno();
    Nombre0->setObjectName(NombreEtiqueta(0));
    Nombre0->setMinimumWidth(300);

    auto *cajas = new QGridLayout;
    for (int i = 0; i < 7; ++i) {
        const CajaTicket &k = kCajasTicket[i];
        Etiq[i] = new QLabel(QString::fromUtf8(k.etiqueta), this);
        Etiq[i]->setObjectName(QStringLiteral("Etiq%1").arg(i));
        auto *caja = new QLineEdit(this);
        caja->setObjectName(QStringLiteral("Datos%1").arg(i));
        if (k.largo > 0)
            caja->setMaxLength(k.largo);
        if (i != 6)
            caja->setFixedWidth(80);
        FijarTag(caja, QString::fromLatin1(k.tag));
        if (i == 0)
            caja->setToolTip(QStringLiteral("Catálogo de clientes"));
        ActivarCajaTexto(caja, this, EnlaceCajasConfiguracion(i == 0));
        ActivarMayusculas(caja, e.empresa);
        InstalarTeclasEntrada(caja, Salir);
        // Qt calls the filter installed last first, so this window sees a box's events before
        // filters put on it earlier.
        caja->installEventFilter(this);
        // Whichever box changes, the customer box decides: "12" enables the button and "0"
        // disables it. setText emits textChanged too, so loading the row also sets the button.
        connect(caja, &QLineEdit::textChanged, this,
                [this] { Guardar->setEnabled(ValorNumerico(Datos[0]->text()) != 0); });
        Datos[i] = caja;
        cajas->addWidget(Etiq[i], i, 0, Qt::AlignRight);
        cajas->addWidget(caja, i, 1, 1, i == 6 ? 2 : 1);
    }
    cajas->addWidget(Nombre0, 0, 2);
    cajas->setColumnStretch(2, 1);

    // Has to come before mostrarDatos, which writes into rows 1 to 9 and needs them to exist.
    construirRejilla();

    auto *capa = new QVBoxLayout(this);
    capa->addLayout(cajas);
    capa->addWidget(Fg1, 1);
    capa->addLayout(FilaBotones({Guardar, Salir}, this));
    EscapeDeBotones({Guardar, Salir}, [this] { return Datos[0]; });

    // Each pass links one widget to the one before it. siguienteCelda leaves the grid along this
    // chain, to Guardar, or to Salir while Guardar is disabled.
    QWidget *anterior = Datos[0];
    for (QWidget *w : std::initializer_list<QWidget *>{Datos[1], Datos[2], Datos[3], Datos[4], Datos[5], Datos[6], Fg1,
                                                       Guardar, Salir}) {
        setTabOrder(anterior, w);
        anterior = w;
    }
    connect(Guardar, &QPushButton::clicked, this, &FrmTpvTicket::guardar);
    connect(Salir, &QPushButton::clicked, this, &QDialog::reject);

    // The store's row, or the initial values; the customer's name after it.
    Guardar->setEnabled(false);
    DatosTicketTienda d;
    mostrarDatos(d);
    ConManejoDeErrores([&] {
        // The guard shows `d` on leaving the block, also when the read throws midway: the boxes
        // then show what was read so far and the initial values for the rest.
        const auto mostrar = qScopeGuard([&] { mostrarDatos(d); });
        LeerTicketTienda(e.base, e.sesion.Tienda, d);
    });
    DesenfocarTexto(Datos[0], this, EnlaceCajasConfiguracion(false));
    ConfigurarPartidas(*Fg1, TipoPartidas::Ticket, false);
    resize(820, 460);
    Datos[0]->setFocus();
}

void FrmTpvTicket::construirRejilla()
{
    Fg1->setObjectName(QStringLiteral("Fg1"));
    Fg1->fijarColumnas(3);
    Fg1->fijarFilas(kLineasTicket + 1);
    Fg1->fijarFilasFijas(1);
    Fg1->fijarColumnasFijas(1);
    Fg1->fijarAnchoColumna(0, 390);
    Fg1->fijarAnchoColumna(1, 5400);
    Fg1->fijarAnchoColumna(2, 5400);
    Fg1->fijarAlineacionColumna(0, AlineacionRejilla::Centro);
    Fg1->fijarTexto(0, 1, QStringLiteral("Encabezado del ticket"));
    Fg1->fijarTexto(0, 2, QStringLiteral("Pie del ticket"));
    Fg1->fijarEditable(true);
    Fg1->fijarColorEdicion(entorno().sesion.ColorFoco);
    // Column 0 is refused; the length limit is set again before each edit, so the editor takes no
    // more than a line can keep.
    connect(Fg1, &Rejilla::antesDeEditar, this, [this](int, int c, bool *cancelar) {
        if (c < 1)
            *cancelar = true;
        Fg1->fijarLongitudMaximaEdicion(kLargoLineaTicket);
    });
    // The edited text is written back cleaned, through the same function the paste uses, so typed
    // and pasted lines follow one rule.
    connect(Fg1, &Rejilla::despuesDeEditar, this,
            [this](int f, int c) { Fg1->fijarTexto(f, c, LineaTicketEditada(Fg1->texto(f, c))); });
    connect(Fg1, &Rejilla::tecla, this, &FrmTpvTicket::teclaRejilla);
    TomarEnterDelEditor(Fg1, [this] { siguienteCelda(true); });
}

// Sets `consumida` only for the keys handled here; others, Ctrl+Delete among them, return early
// and leave it as it came.
void FrmTpvTicket::teclaRejilla(int clave, Qt::KeyboardModifiers modificadores, bool *consumida)
{
    const bool control = modificadores & Qt::ControlModifier;
    if (EsEnter(clave)) {
        siguienteCelda(false);
    } else if (clave == Qt::Key_Escape) {
        Salir->setFocus();
    } else if (clave == Qt::Key_Delete && !control) {
        // With the current cell in the heading row or column 0, Delete is still consumed but
        // clears nothing, so the titles stay.
        if (Fg1->fila() >= 1 && Fg1->columna() >= 1)
            Fg1->fijarTexto(Fg1->fila(), Fg1->columna(), QString());
    } else if (clave == Qt::Key_C && control) {
        CopiarAlPortapapeles(*Fg1, false);
    } else if (clave == Qt::Key_V && control) {
        PegarEnRejillaTpv(*Fg1, QApplication::clipboard()->text(),
                          [](int, int, const QString &t) { return LineaTicketEditada(t); });
    } else {
        return;
    }
    *consumida = true;
}

// From (4, 1) the next cell is (5, 1), and from (9, 1) it is (1, 2). At (9, 2) an edit wraps to
// (1, 1), while plain Enter passes the focus on and leaves the current cell unchanged.
void FrmTpvTicket::siguienteCelda(bool editando)
{
    // A position in the fixed row or column counts as 1, so from (0, 0) the move goes to (2, 1).
    int f = qMax(1, Fg1->fila()), c = qMax(1, Fg1->columna());
    if (f < kLineasTicket) {
        ++f;
    } else if (c == 1) {
        f = 1;
        c = 2;
    } else if (editando) {
        f = 1;
        c = 1;
    } else {
        focusNextChild();
        return;
    }
    Fg1->fijarCelda(f, c);
    Fg1->mostrarCelda(f, c);
}

// Takes the texts as they stand, unconverted: GuardarTicketTienda turns them into numbers and
// cleans them, and any error surfaces there.
DatosTicketTienda FrmTpvTicket::datos() const
{
    DatosTicketTienda d;
    for (int i = 0; i < 7; ++i)
        d.datos[i] = Datos[i]->text();
    for (int n = 1; n <= kLineasTicket; ++n) {
        d.encabezado[n] = Fg1->texto(n, 1);
        d.pie[n] = Fg1->texto(n, 2);
    }
    return d;
}

void FrmTpvTicket::mostrarDatos(const DatosTicketTienda &d)
{
    for (int i = 0; i < 7; ++i)
        Datos[i]->setText(d.datos[i]);
    for (int n = 1; n <= kLineasTicket; ++n) {
        Fg1->fijarTexto(n, 1, d.encabezado[n]);
        Fg1->fijarTexto(n, 2, d.pie[n]);
    }
}

void FrmTpvTicket::guardar()
{
    try {
        GuardarTicketTienda(entorno().base, entorno().sesion.Tienda, datos());
    } catch (const ErrorVeltrano &error) {
        // The window stays open with everything typed, so the user can correct a value and save
        // again.
        MsgBox(error.descripcion(), Botones::Aceptar, Icono::Critico);
        return;
    }
    accept();
}

bool FrmTpvTicket::eventFilter(QObject *objeto, QEvent *evento)
{
    // The filter sits on all seven boxes, but only the customer box opens the help. Answering true
    // keeps the double click from the box, which would otherwise select a word.
    if (evento->type() == QEvent::MouseButtonDblClick && objeto == Datos[0]) {
        AyudaDeCajaConfiguracion(Datos[0]);
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}
