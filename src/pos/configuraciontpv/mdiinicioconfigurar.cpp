/*
 * Builds and runs the dialog that edits the terminal settings: a user selector, ten option boxes
 * and the grid of print sets. Choosing a user reads that user's row and fills the boxes and the
 * grid; saving collects all the texts again and writes them for the shown user and the marked
 * ones. The widgets themselves hold the edited state, and textos and mostrarTextos are the two
 * bridges between them and the functions that read and write rows. The signals are connected
 * before the user list is filled, because selecting the session's user is what shows the first
 * settings. After a save, the session's own settings are loaded again and the dialog closes.
 */
#include "mdiinicioconfigurar.h"

#include "catalogs/ventanas/piezasventana.h"
#include "catalogs/ventanas/selectorusuarios.h"
#include "common/documentos/partidas.h"
#include "common/sesion/entorno.h"
#include "common/texto/entradatexto.h"
#include "common/ventanas/avisoerror.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/botonespie.h"
#include "platform/ui/interfazusuario.h"
#include "pos/configuraciontpv/cajasconfiguracion.h"
#include "pos/configuraciontpv/configuraciontpv.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One option box. The caption is read as UTF-8, the initial text and the tag as Latin-1.
struct CajaConfigurar
{
    const char *etiqueta;
    const char *inicial;
    int largo; // 0: no limit
    const char *tag;
};

// The index is the option's position in the texts that are read and saved, so the order cannot
// change here alone. The initial texts stay in the boxes until a user's settings are shown.
const CajaConfigurar kCajasConfigurar[10] = {
    {"Pantalla por default en Tpv:", "1", 1, "1"},
    {"Pantalla de cobro en Tpv:", "1", 1, "1"},
    {"Cliente por default en Tpv:", "0", 0, "1,clientes"},
    {"Agente a utilizar para este usuario:", "0", 0, "1,agentes"},
    {"Mostrar ventas del dia en Tpv:", "N", 1, ""},
    {"Permitir corte de caja a este usuario:", "N", 1, ""},
    {"Permitir modificar precio en Tpv:", "N", 1, ""},
    {"Permitir modificar descuento en Tpv:", "N", 1, ""},
    {"Guardar precio modificado en productos:", "N", 1, ""},
    {"Entrar directamente a Tpv:", "N", 1, ""},
};

} // namespace

MDIInicioConfigurar::MDIInicioConfigurar(QWidget *padre)
    : QDialog(padre)
    , Label1(EtiquetaNombrada(QStringLiteral("Label1"), QStringLiteral("USUARIO:"), this))
    , Usuario(new QComboBox(this))
    , Usuarios(new QToolButton(this))
    , Check0(new QCheckBox(QStringLiteral("&Todos"), this))
    , Lista(new QListWidget(this))
    , Fg1(new Rejilla(this))
    , Guardar(BotonPie(QStringLiteral("&Guardar"), this))
    , Salir(BotonPie(QStringLiteral("&Salir"), this))
{
    setObjectName(QStringLiteral("MDIInicioConfigurar"));
    setWindowTitle(QStringLiteral("Configurar  TPV"));
    setModal(true);
    Entorno &e = entorno();

    Check0->setObjectName(QStringLiteral("Check0"));
    QHBoxLayout *arriba = FilaUsuarios(Label1, Usuario, Usuarios, Check0, Lista, 240, 120);

    // The boxes in one column, each with its caption on the left; the
    // customer and agent names on the right, a "*" before the two a sale
    // cannot go without.
    auto *cajas = new QGridLayout;
    // Boxes 2 and 3 take a number from a catalog, customers and agents; they have no length limit
    // and open their catalog on a double click.
    for (int i = 0; i < 10; ++i) {
        const CajaConfigurar &k = kCajasConfigurar[i];
        Etiq[i] = EtiquetaNombrada(QStringLiteral("Etiq%1").arg(i), QString::fromUtf8(k.etiqueta), this);
        auto *caja = new QLineEdit(QString::fromLatin1(k.inicial), this);
        caja->setObjectName(QStringLiteral("Datos%1").arg(i));
        caja->setAlignment(Qt::AlignCenter);
        caja->setFixedWidth(k.largo == 1 ? 40 : 80);
        if (k.largo > 0)
            caja->setMaxLength(k.largo);
        FijarTag(caja, QString::fromLatin1(k.tag));
        Datos[i] = caja;
        Etiq[i]->setBuddy(caja);
        const bool catalogo = i == 2 || i == 3;
        if (catalogo)
            caja->setToolTip(i == 2 ? QStringLiteral("Doble click con el mouse para mostrar clientes")
                                    : QStringLiteral("Doble click con el mouse para mostrar agentes"));
        ActivarCajaTexto(caja, this, EnlaceCajasConfiguracion(catalogo));
        ActivarMayusculas(caja, e.empresa);
        InstalarTeclasEntrada(caja, Salir);
        // Qt calls the filter installed last before the earlier ones, so this window sees a key
        // press ahead of filters put on the box before this line.
        caja->installEventFilter(this);
        cajas->addWidget(Etiq[i], i, 1, Qt::AlignRight);
        cajas->addWidget(caja, i, 2);
    }
    // The names go in grid rows 2 and 3, beside the customer and agent boxes.
    for (int n = 0; n < 2; ++n) {
        Nombre[n] = EtiquetaNombrada(NombreEtiqueta(n), QStringLiteral("F1"), this);
        Nombre[n]->setMinimumWidth(300);
        cajas->addWidget(Nombre[n], 2 + n, 3);
        cajas->addWidget(EtiquetaNombrada(QStringLiteral("Necesario%1").arg(n + 1), QStringLiteral("*"), this), 2 + n,
                         0);
    }
    AvisoCobro = EtiquetaNombrada(QStringLiteral("AvisoCobro"), QString(), this);
    AvisoCobro->setWordWrap(true);
    {
        QPalette p = AvisoCobro->palette();
        p.setColor(QPalette::WindowText, QColor(192, 0, 0));
        AvisoCobro->setPalette(p);
    }
    cajas->addWidget(AvisoCobro, 1, 3);
    // Follows changes made by typing and by code alike, so the notice is also renewed when another
    // user's settings are shown.
    connect(Datos[1], &QLineEdit::textChanged, this,
            [this](const QString &texto) { AvisoCobro->setText(AvisoPantallaDeCobroTpv(texto)); });
    // The box got its initial text before the connection existed, so the first notice is set by
    // hand.
    AvisoCobro->setText(AvisoPantallaDeCobroTpv(Datos[1]->text()));
    cajas->setColumnStretch(3, 1);

    construirRejilla();

    auto *abajo = new QHBoxLayout;
    abajo->addWidget(EtiquetaNombrada(QStringLiteral("Necesario4"), QStringLiteral("*"), this));
    abajo->addWidget(
        EtiquetaNombrada(QStringLiteral("Label3"), QStringLiteral("Indispensable para utilizar TPV"), this));
    abajo->addStretch();
    abajo->addWidget(Guardar);
    abajo->addWidget(Salir);

    auto *capa = new QVBoxLayout(this);
    capa->addLayout(arriba);
    capa->addWidget(Lista);
    capa->addLayout(cajas);
    capa->addWidget(Fg1, 1);
    capa->addLayout(abajo);

    // Focus order: Salir, the boxes, the grid, Guardar, Todos, the list
    // button, the user and the list.
    QWidget *anterior = Salir;
    // Each call places one widget right after the previous one, so the chain has to be built pair
    // by pair from its start.
    for (QWidget *w : std::initializer_list<QWidget *>{Datos[0], Datos[1], Datos[2], Datos[3], Datos[4], Datos[5],
                                                       Datos[6], Datos[7], Datos[8], Datos[9], Fg1, Guardar, Check0,
                                                       Usuarios, Usuario, Lista}) {
        setTabOrder(anterior, w);
        anterior = w;
    }

    // Has to be connected before CargarUsuarios runs below, or the first selection would show
    // nothing.
    connect(Usuario, &QComboBox::currentIndexChanged, this, [this] { MostrarConfiguracion(); });
    connect(Usuarios, &QToolButton::clicked, this, [this] {
        Lista->setVisible(!Lista->isVisible());
        // The control after the button in the focus order.
        Usuario->setFocus();
    });
    // clicked comes only from the user's action, while toggled would also answer to a change made
    // by code.
    connect(Check0, &QCheckBox::clicked, this, [this] { marcarUsuarios(); });
    connect(Guardar, &QPushButton::clicked, this, &MDIInicioConfigurar::GuardarConfiguracion);
    connect(Salir, &QPushButton::clicked, this, &QDialog::reject);
    // The boxes got this filter in their loop; these four need it for the Enter and Esc steps in
    // eventFilter.
    for (QWidget *w : {static_cast<QWidget *>(Usuario), static_cast<QWidget *>(Check0), static_cast<QWidget *>(Guardar),
                       static_cast<QWidget *>(Salir)})
        w->installEventFilter(this);

    // Comes after the boxes, the grid and the connections, since selecting the user writes into
    // all of them.
    CargarUsuarios();
    resize(900, 550);
    Salir->setFocus();
}

// The boxes are children that the base class deletes after this body has ended, so the filter
// comes off while the boxes and this object are both still whole.
MDIInicioConfigurar::~MDIInicioConfigurar()
{
    // No leave step on a box of a window being taken apart.
    for (QLineEdit *caja : Datos)
        caja->removeEventFilter(this);
}

// Sizes the grid and gives it its headings, then ties its signals to the column rules. The cells
// are filled later by mostrarTextos.
void MDIInicioConfigurar::construirRejilla()
{
    Fg1->setObjectName(QStringLiteral("Fg1"));
    Fg1->fijarColumnas(kColumnasConfiguracionTpv);
    Fg1->fijarFilas(kFilasConfiguracionTpv);
    Fg1->fijarFilasFijas(1);
    Fg1->fijarColumnasFijas(1);
    for (int c = 0; c < kColumnasConfiguracionTpv; ++c) {
        const ColumnaConfiguracionTpv &k = ColumnaConfiguracionTpvDe(c);
        Fg1->fijarAnchoColumna(c, k.ancho);
        Fg1->fijarAlineacionColumna(c, c == 0 ? AlineacionRejilla::Izquierda : AlineacionRejilla::Centro);
        Fg1->fijarAlineacionFija(c, c == 0 ? AlineacionRejilla::Izquierda : AlineacionRejilla::Centro);
        // The heading above the row captions is left blank, although column 0 has a title in the
        // table.
        if (c > 0)
            Fg1->fijarTexto(0, c, k.titulo);
    }
    for (int f = 1; f < kFilasConfiguracionTpv; ++f)
        Fg1->fijarTexto(f, 0, TituloFilaConfiguracionTpv(f));
    // Three heading lines.
    Fg1->fijarAltoFila(0, 720);
    Fg1->fijarModoSeleccion(Rejilla::ModoSeleccion::Libre);
    Fg1->fijarColorEdicion(entorno().sesion.ColorFoco);
    Fg1->setMinimumHeight(140);

    // Whether a column can be edited is read from the colour of its heading cell, which
    // CargarUsuarios sets. Recolouring a heading therefore also locks its column. A negative
    // column means no current cell.
    connect(Fg1, &Rejilla::celdaCambiada, this,
            [this](int, int c) { Fg1->fijarEditable(c >= 0 && Fg1->colorFondo(0, c) == ColorMarcaEditable); });
    // The limit belongs to the column and the grid has one editor setting, so it is set again
    // before each edit.
    connect(Fg1, &Rejilla::antesDeEditar, this,
            [this](int, int c, bool *) { Fg1->fijarLongitudMaximaEdicion(ColumnaConfiguracionTpvDe(c).largo); });
    // The rule gets the series as it stands in the row at that moment: a print count typed in a
    // set without a series is emptied at once.
    connect(Fg1, &Rejilla::despuesDeEditar, this, [this](int f, int c) {
        Fg1->fijarTexto(f, c, TextoEditadoConfiguracionTpv(c, Fg1->texto(f, c), Fg1->texto(f, 1)));
    });
    connect(Fg1, &Rejilla::tecla, this, &MDIInicioConfigurar::teclaRejilla);
    // Enter pressed inside the cell editor moves on just as Enter on the grid does.
    TomarEnterDelEditor(Fg1, [this] { siguienteCelda(); });
}

// `consumida` is set only for the keys handled here. The other keys return before that and are
// left to the grid.
void MDIInicioConfigurar::teclaRejilla(int clave, Qt::KeyboardModifiers modificadores, bool *consumida)
{
    const bool control = modificadores & Qt::ControlModifier;
    const int f = Fg1->fila(), c = Fg1->columna();
    if (EsEnter(clave)) {
        siguienteCelda();
    } else if (clave == Qt::Key_Escape) {
        // A first Esc only moves the focus to Salir; a second one, pressed there, closes the
        // window.
        Salir->setFocus();
    } else if (clave == Qt::Key_Delete && !control && f >= 1 && c >= 1) {
        // The series column holds the whole print set.
        if (c == 1)
            Fg1->fijarTexto(f, 1, f, kColumnasConfiguracionTpv - 1, QString());
        else
            Fg1->fijarTexto(f, c, QString());
    } else if (clave == Qt::Key_V && control) {
        // The series is read from the grid for each pasted cell, so a series pasted in the same
        // block already counts for the cells to its right.
        PegarEnRejillaTpv(*Fg1, QApplication::clipboard()->text(), [this](int fila, int columna, const QString &t) {
            return TextoEditadoConfiguracionTpv(columna, t, Fg1->texto(fila, 1));
        });
    } else {
        return;
    }
    *consumida = true;
}

// Steps right and wraps at the last column: from row 1, column 30 to row 2, column 1. In row 3
// there is no next row, so it returns to column 1 of row 3.
void MDIInicioConfigurar::siguienteCelda()
{
    int f = qMax(1, Fg1->fila()), c = Fg1->columna() + 1;
    if (c >= kColumnasConfiguracionTpv) {
        c = 1;
        if (f + 1 < kFilasConfiguracionTpv)
            ++f;
    }
    Fg1->fijarCelda(f, c);
    Fg1->mostrarCelda(f, c);
}

// Fills the selector and the list, then selects the session's user. A failed step does not stop
// the ones after it: if the users cannot be read, the list is empty and the search below reports
// the missing name.
void MDIInicioConfigurar::CargarUsuarios()
{
    Entorno &e = entorno();
    QStringList nombres;
    // Each step of filling the window shows its failure alone (no error
    // log) and the next step runs.
    ConAvisoDeError([&] { nombres = UsuariosConfiguracionTpv(e.base); });
    LlenarUsuarios(Usuario, Lista, nombres, e.sesion.ColorFoco);
    ConAvisoDeError([&] {
        const int indice = Usuario->findText(e.sesion.Usuario, Qt::MatchExactly);
        // Thrown only to be shown by the surrounding ConAvisoDeError; the window still opens.
        if (indice < 0)
            throw ErrorVeltrano(QStringLiteral("El usuario no está en la lista: ") + e.sesion.Usuario, 380);
        // A change of index runs MostrarConfiguracion through the connection made in the
        // constructor.
        Usuario->setCurrentIndex(indice);
    });
    // This colour is what the celdaCambiada handler looks for, so these lines open columns 1 to 30
    // for editing.
    for (int c = 1; c < kColumnasConfiguracionTpv; ++c)
        Fg1->fijarColorFondo(0, c, ColorMarcaEditable);
}

// Runs at each change of user. Texts edited for the previous user and not saved are replaced by
// what is read here.
void MDIInicioConfigurar::MostrarConfiguracion()
{
    Entorno &e = entorno();
    const QString usuario = Usuario->currentText();
    std::optional<QVariantMap> fila;
    // Keeps a failed read apart from a user without a row: both leave `fila` empty, but only the
    // second gets the default options. After a failure the boxes and the grid keep what they show.
    if (ConAvisoDeError([&] { fila = LeerFilaConfigurar(e.base, usuario); })) {
        ConAvisoDeError([&] {
            // Starts from the texts on screen because neither branch has to replace them all: a
            // missing column keeps its old text, and the defaults cover only the ten boxes and
            // leave the grid alone.
            TextosConfiguracionTpv t = textos();
            // What was shown before a missing column stays shown.
            const auto mostrar = qScopeGuard([&] { mostrarTextos(t); });
            if (fila)
                MostrarFilaConfigurar(*fila, t);
            else
                t.datos = DatosSinFilaConfiguracionTpv();
        });
    }
    // Changing the user drops the earlier marks, so a save does not reach users who were marked
    // for someone else's settings.
    for (int i = 0; i < Lista->count(); ++i)
        Lista->item(i)->setSelected(Lista->item(i)->text() == usuario);
    const EnlaceCajas enlace = EnlaceCajasConfiguracion(false);
    // Text set by code does not pass through the focus, so the leave step of boxes 1 to 4,
    // customer and agent among them, is run by hand.
    for (int i = 1; i <= 4; ++i)
        DesenfocarTexto(Datos[i], this, enlace);
}

// With the box checked every name is marked, ADMINISTRADOR included, so a save from another user's
// settings writes that row too. Unchecking goes back to the shown user alone and drops marks made
// by hand.
void MDIInicioConfigurar::marcarUsuarios()
{
    const QString mostrado = Usuario->currentText();
    for (int i = 0; i < Lista->count(); ++i) {
        QListWidgetItem *item = Lista->item(i);
        item->setSelected(Check0->isChecked() || item->text() == mostrado);
    }
}

// Row 0 and column 0 stay empty in the result; they hold headings and captions, which are not
// saved.
TextosConfiguracionTpv MDIInicioConfigurar::textos() const
{
    TextosConfiguracionTpv t;
    for (int i = 0; i < 10; ++i)
        t.datos[i] = Datos[i]->text();
    for (int f = 1; f < kFilasConfiguracionTpv; ++f)
        for (int c = 1; c < kColumnasConfiguracionTpv; ++c)
            t.celdas[f][c] = Fg1->texto(f, c);
    return t;
}

void MDIInicioConfigurar::mostrarTextos(const TextosConfiguracionTpv &t)
{
    for (int i = 0; i < 10; ++i)
        Datos[i]->setText(t.datos[i]);
    // Groups the 90 cell changes that follow until the method ends.
    const Rejilla::CambiosAgrupados cambios(*Fg1);
    for (int f = 1; f < kFilasConfiguracionTpv; ++f)
        for (int c = 1; c < kColumnasConfiguracionTpv; ++c)
            Fg1->fijarTexto(f, c, t.celdas[f][c]);
}

void MDIInicioConfigurar::GuardarConfiguracion()
{
    Entorno &e = entorno();
    QStringList lista;
    QList<bool> marcados;
    // Both lists are filled in the same pass, so a mark and its name share one index, as
    // UsuariosAGuardarTpv expects.
    for (int i = 0; i < Lista->count(); ++i) {
        lista << Lista->item(i)->text();
        marcados << Lista->item(i)->isSelected();
    }
    const QStringList usuarios = UsuariosAGuardarTpv(Usuario->currentText(), lista, marcados);
    // On an error the window stays open with the texts as typed, so the user can correct them and
    // save again.
    try {
        GuardarConfiguracionTpv(e.base, usuarios, textos());
    } catch (const ErrorVeltrano &error) {
        MsgBox(error.descripcion(), Botones::Aceptar, Icono::Critico);
        return;
    }
    // The session keeps its own copy of the settings, and without this reload it would go on using
    // the old ones. The answer is not checked, because a failed load shows its own message.
    CargarConfiguracionTpv(e.base, e.sesion.Usuario, e.seriesPredeterminadas.Remisiones, sesionTpv().configuracionTpv);
    accept();
}

bool MDIInicioConfigurar::pegadoLargo(QLineEdit *caja)
{
    // A box cuts a paste to its length without a word ("12" into the one
    // digit of a screen number would leave "1"): a text that does not fit is
    // refused and said instead.
    const int largo = caja->maxLength();
    // Trimmed so that a line end copied along with the digit does not count towards the length.
    const QString pegado = QApplication::clipboard()->text().trimmed();
    // The selected text is about to be replaced, so it is not counted. With "1" in a one-character
    // box, pasting "2" gives 1 - 1 + 1 = 1 when the digit is selected and fits; without a
    // selection it gives 2 and is refused.
    const int queda = int(caja->text().size() - caja->selectedText().size() + pegado.size());
    // Boxes without a limit of their own have Qt's default of 32767 characters, so an ordinary
    // paste passes here.
    if (largo <= 0 || queda <= largo)
        return false;
    int i = 0;
    // Finds the box's index to reach its caption; a box that is not among the ten would get an
    // empty title.
    while (i < int(Datos.size()) && Datos[size_t(i)] != caja)
        ++i;
    const QString titulo = i < int(Datos.size()) ? Etiq[size_t(i)]->text() : QString();
    // The three texts go in with one arg call, so a "%2" inside the pasted text is not taken for a
    // placeholder. For the payment screen the caption loses its colon and reads "Pantalla de cobro
    // en Tpv".
    MsgBox(QStringLiteral("La casilla \"%1\" admite %2: \"%3\" no cabe en ella.")
               .arg(titulo.endsWith(QLatin1Char(':')) ? titulo.chopped(1) : titulo,
                    largo == 1 ? QStringLiteral("1 carácter") : QStringLiteral("%1 caracteres").arg(largo), pegado),
           Botones::Aceptar, Icono::Exclamacion);
    return true;
}

// Answering true ends the event here; the base class gets whatever is not handled. The order
// matters for a paste: it is checked before the single keys, and one that fits goes on to the box
// as usual.
bool MDIInicioConfigurar::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonDblClick && (objeto == Datos[2] || objeto == Datos[3])) {
        // The cast holds because the object was just compared with two of the boxes.
        AyudaDeCajaConfiguracion(static_cast<QLineEdit *>(objeto));
        return true;
    }
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    if (auto *caja = qobject_cast<QLineEdit *>(objeto);
        caja && static_cast<QKeyEvent *>(evento)->matches(QKeySequence::Paste) && pegadoLargo(caja))
        return true;
    const int clave = static_cast<QKeyEvent *>(evento)->key();
    // Enter on the user selector moves the focus on, as in a form, and the key does not reach the
    // combo box.
    if (objeto == Usuario && EsEnter(clave)) {
        focusNextChild();
        return true;
    }
    if (objeto == Check0 && clave == Qt::Key_Escape) {
        Salir->setFocus();
        return true;
    }
    // Esc leads to Salir, and on Salir it leaves as Salir does: the window
    // opens there, so Esc alone closes it, and from a box two do.
    if (objeto == Salir && clave == Qt::Key_Escape) {
        reject();
        return true;
    }
    // From Guardar, Esc goes back to the first box, not to Salir, so leaving from there takes
    // three presses if the box passes it on to Salir.
    if (objeto == Guardar && clave == Qt::Key_Escape) {
        Datos[0]->setFocus();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}
