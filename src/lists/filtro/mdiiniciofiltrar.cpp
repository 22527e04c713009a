/*
 * Runs the dialog that filters the active list by one column. The constructor builds the controls
 * and calls PrepararFiltro, which reads the list's definition and takes the column, its type and a
 * starting text from the grid; F2 can change that choice through ElegirCampo. AplicarFiltro turns
 * the text into a condition, stores the rebuilt filter, closes the dialog and reloads the list, in
 * that order. The steps pass data through members, so a condition must have been built before
 * GuardarFiltro uses it.
 */
#include "mdiiniciofiltrar.h"

#include "common/sesion/basetemporal.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/texto.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "lists/definiciones/definiciones.h"
#include "lists/filtro/expresionesfiltro.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/error.h"
#include "platform/grid/lecturarejilla.h"
#include "platform/grid/modelorejilla.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kSinNombre = QStringLiteral("?");
const QString kQuitarFiltro = QStringLiteral("*");
const QString kFiltroNulos = QStringLiteral(" ");
// The caption colour of a filtered column.
const QColor kTituloFiltrado(255, 0, 0);

} // namespace

// Looks for the list from the nearest clue to the farthest: the ancestors of the focused widget,
// then the parent itself, then the current window of an MDI area inside the parent. Answers null
// when the window found is not a list.
VentanaLista *ListaActivaFiltro(QWidget *padre)
{
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (auto *lista = qobject_cast<VentanaLista *>(w))
            return lista;
    if (auto *lista = qobject_cast<VentanaLista *>(padre))
        return lista;
    if (padre) {
        if (auto *area = padre->findChild<QMdiArea *>()) {
            if (QMdiSubWindow *sub = area->currentSubWindow())
                return qobject_cast<VentanaLista *>(sub->widget());
        }
    }
    return nullptr;
}

MDIInicioFiltrar::MDIInicioFiltrar(QWidget *padre)
    : QDialog(padre)
    , Frame1(new QFrame(this))
    , Nombre(new QLabel(kSinNombre, Frame1))
    , F2(new QLabel(QStringLiteral("F2"), Frame1))
    , Texto(new QLineEdit(Frame1))
    , Igual(new QCheckBox(QStringLiteral("IGUAL  [ F3 ]"), this))
    , Nulos(new QLabel(QStringLiteral("NULOS"), this))
    , Aceptar(new QPushButton(QStringLiteral("&Aceptar"), this))
{
    setObjectName(QStringLiteral("MDIInicioFiltrar"));
    setWindowTitle(QStringLiteral("Filtrar"));
    setModal(true);

    Label[0] = new QLabel(QStringLiteral("B&uscar:"), Frame1);
    Label[1] = new QLabel(QStringLiteral("=  Quitar Filtro"), Frame1);
    Label[2] = new QLabel(QStringLiteral("*"), Frame1);
    Label[0]->setBuddy(Texto);
    Frame1->setFrameShape(QFrame::StyledPanel);
    QFont negrita = Nombre->font();
    negrita.setBold(true);
    Nombre->setFont(negrita);
    Label[2]->setFont(negrita);
    F2->setFont(negrita);
    F2->setToolTip(QStringLiteral("Buscar por ..."));
    F2->setCursor(Qt::PointingHandCursor);
    Igual->setToolTip(QStringLiteral("Igual  o  LIKE    Solo en cadenas de texto"));
    // Focus has to stay in Texto, since the event filter handles F2 and F3 there alone.
    Igual->setFocusPolicy(Qt::NoFocus);
    QPalette rojo = Nulos->palette();
    rojo.setColor(QPalette::WindowText, QColor(192, 0, 0));
    Nulos->setPalette(rojo);
    Nulos->setFont(negrita);
    Nulos->setVisible(false);
    // As an auto-default button it would also be clicked by Enter, and returnPressed already
    // applies the filter, so it would run twice.
    Aceptar->setAutoDefault(false);
    Texto->setMinimumWidth(280);

    auto *marco = new QGridLayout(Frame1);
    marco->addWidget(Label[0], 0, 0);
    marco->addWidget(Nombre, 0, 1);
    marco->addWidget(F2, 0, 2, Qt::AlignRight);
    marco->addWidget(Texto, 1, 0, 1, 3);
    auto *leyenda = new QHBoxLayout;
    leyenda->addWidget(Label[2]);
    leyenda->addWidget(Label[1]);
    leyenda->addStretch();
    marco->addLayout(leyenda, 2, 0, 1, 3);
    marco->setColumnStretch(1, 1);

    auto *abajo = new QHBoxLayout;
    abajo->addWidget(Igual);
    abajo->addSpacing(12);
    abajo->addWidget(Nulos);
    abajo->addStretch();
    abajo->addWidget(Aceptar);

    auto *capa = new QVBoxLayout(this);
    capa->addWidget(Frame1);
    capa->addLayout(abajo);
    capa->setSizeConstraint(QLayout::SetFixedSize);

    // Labels have no clicked signal, so the event filter turns their mouse releases into actions.
    for (QLabel *l : Label)
        l->installEventFilter(this);
    F2->installEventFilter(this);
    Texto->installEventFilter(this);

    connect(Texto, &QLineEdit::returnPressed, this, &MDIInicioFiltrar::AplicarFiltro);
    connect(Aceptar, &QPushButton::clicked, this, &MDIInicioFiltrar::AplicarFiltro);
    connect(Igual, &QCheckBox::clicked, this, [this] { Texto->setFocus(); });
    // A single blank cannot be seen in the field, so this label announces it. Connected before
    // PrepararFiltro, it also reacts to the starting text.
    connect(Texto, &QLineEdit::textChanged, this, [this](const QString &t) { Nulos->setVisible(t == kFiltroNulos); });

    // Runs while the dialog is still hidden, when the focus is normally still in the list that
    // ListaActivaFiltro looks for.
    PrepararFiltro();
    Texto->setFocus();
    Texto->selectAll();
}

MDIInicioFiltrar::~MDIInicioFiltrar() = default;

bool MDIInicioFiltrar::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Texto && evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        // Combinations such as Shift+F2 are left to the line edit; the keypad flag does not count
        // as a modifier.
        if (tecla->modifiers() & ~Qt::KeypadModifier)
            return false;
        if (tecla->key() == Qt::Key_F2) {
            ElegirCampo();
            return true;
        }
        if (tecla->key() == Qt::Key_F3) {
            Igual->setChecked(!Igual->isChecked());
            return true;
        }
    } else if (objeto == Texto && evento->type() == QEvent::FocusIn) {
        // After the click that gave the focus has placed the cursor.
        QTimer::singleShot(0, Texto, [t = Texto] { t->selectAll(); });
    } else if (evento->type() == QEvent::MouseButtonRelease) {
        if (objeto == F2) {
            ElegirCampo();
            return true;
        }
        // Enters "*" without applying it; the user still has to confirm.
        if (std::find(Label.begin(), Label.end(), objeto) != Label.end()) {
            Texto->setText(kQuitarFiltro);
            Texto->setFocus();
            Texto->selectAll();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void MDIInicioFiltrar::PrepararFiltro()
{
    ConManejoDeErrores([this] {
        Forma = ListaActivaFiltro(parentWidget());
        if (!Forma)
            return;
        // The window title is the key of the list's row in `tablas`, both for this read and for
        // the later update.
        Tabla = Forma->windowTitle();
        const std::optional<DefinicionLista> d = LeerDefinicion(entorno().base, Tabla, entorno().sesion.Usuario, false);
        if (!d) {
            AvisarTablaInexistente(Tabla);
            return;
        }
        Sentencia = d->Sentencia;
        Cadena = d->Cadena;

        const Rejilla &g = *Forma->Fg1;
        // The last fixed row holds the captions. It is -1 when the grid has no fixed rows, hence
        // the tests for titulos >= 0.
        const int titulos = g.filasFijas() - 1;
        const int columna = g.columna();
        // An empty list has no current cell: nothing to offer but removing
        // the filter.
        const bool enColumna = columna >= 0 && columna < g.columnas();
        const QString titulo = titulos >= 0 && enColumna ? g.texto(titulos, columna) : QString();
        if (!titulo.isEmpty())
            Nombre->setText(titulo);
        // One data row is not enough to offer its value.
        const int fila = g.fila();
        // With one fixed row, three rows in total pass (2 > 1) and two do not (1 > 1). The current
        // row must also be a data row.
        const bool conFilas = g.filas() - 1 > g.filasFijas() && fila >= g.filasFijas() && fila < g.filas();
        Texto->setText(conFilas && enColumna ? g.textoMostrado(fila, columna) : kQuitarFiltro);
        // From a column already shown as filtered, or when "*" is offered, the new condition
        // replaces the conditions of the other columns; otherwise it is added to them.
        Reemplazar = (titulos >= 0 && enColumna && g.colorTexto(titulos, columna) == kTituloFiltrado)
                     || Texto->text() == kQuitarFiltro;
        Columna = columna;
        if (Nombre->text() == kSinNombre) {
            Texto->setText(kQuitarFiltro);
            return;
        }
        const LecturaRejilla *lectura = g.modelo() ? g.modelo()->lectura() : nullptr;
        if (!lectura)
            return;
        const QList<CampoBase> &campos = lectura->campos();
        for (int i = 0; i < campos.size(); ++i) {
            const CampoBase &c = campos.at(i);
            // The type is found by comparing the caption with the field names, so the two must
            // match exactly, letter case included.
            if (c.nombre == Nombre->text())
                Tipo = c.tipo;
            // Fields count from 0 and the grid puts its fixed columns first: with one fixed
            // column, field 0 is in column 1.
            const int enRejilla = i + g.columnasFijas();
            Campos << CampoFiltro{i + 1, c.nombre, c.tipo, conFilas ? g.textoMostrado(fila, enRejilla) : kQuitarFiltro};
        }
    });
}

void MDIInicioFiltrar::AplicarFiltro()
{
    if (Nombre->text() == kSinNombre)
        Texto->setText(kQuitarFiltro);
    // One blank is a filter in itself and must reach the builder unchanged, so it goes around
    // LimpiarTexto.
    if (Texto->text() != kFiltroNulos)
        Texto->setText(LimpiarTexto(Texto->text()));
    CondicionPorTipo();
    // Nothing to apply, or an error: the dialog stays open with the text for another try.
    if (!Aplicado)
        return;
    GuardarFiltro();
    accept();
    // Reloading comes after the save because the list's load runs the stored statement.
    if (Forma)
        RecargarForma(*Forma);
}

void MDIInicioFiltrar::CondicionPorTipo()
{
    // Cleared first, so an exception from the builder leaves it false and AplicarFiltro stops.
    Aplicado = false;
    ConManejoDeErrores([this] {
        // The leading :: selects the free function; the method of the same name would hide it.
        const ResultadoFiltro r = ::CondicionPorTipo(Tipo, Texto->text(), Nombre->text(), Igual->isChecked(),
                                                     entorno().base.tipo(), Ahora().date());
        // Unset for an empty text, "*" or one blank, in which case the earlier search prompt is
        // kept.
        if (r.TextoBuscado)
            AyudaPrograma().TextoBuscado = *r.TextoBuscado;
        // For "*" the previous condition stays in the member, which does no harm because
        // ReconstruirFiltro ignores it when removing.
        if (r.Aplicado && !r.Condicion.isEmpty())
            Condicion = r.Condicion;
        Aplicado = r.Aplicado;
    });
}

void MDIInicioFiltrar::GuardarFiltro()
{
    ConManejoDeErrores([this] {
        const FiltroReconstruido f = ReconstruirFiltro(Cadena, Sentencia, Texto->text(), Nombre->text(), Reemplazar,
                                                       Condicion);
        // Removing the filter sends the cursor back to column 1; otherwise it is stored at the
        // filtered column.
        const int posicion = Texto->text() == kQuitarFiltro ? 1 : Columna;
        // The members take the new texts only once the row has been updated, so they keep matching
        // what is stored.
        if (::GuardarFiltro(entorno().base, Tabla, entorno().sesion.Usuario, f, posicion)) {
            Cadena = f.Cadena;
            Busqueda = f.Busqueda;
        }
    });
}

void MDIInicioFiltrar::ElegirCampo()
{
    // The work database lives while the field list is shown; the session's
    // own connection and connection strings are never touched.
    BaseTemporal trabajo;
    // The pop-up needs the table, so a failure here ends the method before anything is shown.
    if (!ConManejoDeErrores([&] {
            trabajo = CrearBaseTemporal(entorno().baseTemporal);
            CrearTablaCampos(trabajo.bd, Campos);
        }))
        return;
    ConManejoDeErrores([&] {
        Ayuda &ayuda = AyudaPrograma();
        PrepararAyudaCampos(ayuda, Nombre->text());
        // Without a choice the column, its type and the text stay as they were.
        if (!MDIInicioTablas::Mostrar(ayuda, trabajo.bd, EntornoAyudaDe(entorno()), this))
            return;
        // The indexes follow the select in PrepararAyudaCampos: name, type, text, position. All
        // four are taken together so that the condition, its builder and the stored cursor column
        // refer to the same field.
        Nombre->setText(ayuda.Resultado[0].toString());
        Tipo = ayuda.Resultado[1].toInt();
        Texto->setText(ayuda.Resultado[2].toString());
        Columna = ayuda.Resultado[3].toInt();
    });
    Texto->setFocus();
}
