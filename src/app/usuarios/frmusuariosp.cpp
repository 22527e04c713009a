/*
 * Edits the rights of one user and writes them to several at once. The constructor builds the menu
 * copies and the numbered boxes, connects them and finally calls CargarUsuarios; choosing a user
 * there fires the combo's signal, which runs MostrarPermisos to fill marks and boxes.
 * GuardarPermisosUsuarios takes the opposite way, from the widgets into one PermisosUsuario for
 * all the chosen users. Both directions use the same tables of member pointers and the same box
 * numbers, so a box and its field are paired in one place.
 */
#include "frmusuariosp.h"

#include "app/usuarios/columnaspermisos.h"
#include "app/usuarios/editorpermisos.h"
#include "catalogs/ventanas/enlacesesion.h"
#include "catalogs/ventanas/selectorusuarios.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/entradatexto.h"
#include "lists/cajastexto/cajastexto.h"
#include "platform/error.h"
#include "platform/ui/botonespie.h"
#include "platform/ui/interfazusuario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The labels of the module boxes, in the order of the module columns: the
// first 15 on "Registros" (boxes 1 to 15), the other 9 on "Catálogos" (boxes
// 20 to 28).
const char *const kEtiquetasModulos[24] = {
    "Ordenes de Compra:",
    "Compras:",
    "ContraRecibos:",
    "Cotizaciones:",
    "Pedidos:",
    "Remisiones:",
    "Facturas:",
    "Producción:",
    "Traspasos:",
    "Cuentas x Cobrar:",
    "Cuentas x Pagar:",
    "Notas Crédito Clientes:",
    "Notas Crédito Proveedores:",
    "Licitaciones:",
    "Inventario:",
    "Clientes:",
    "Agentes:",
    "Proveedores:",
    "Marcas:",
    "Líneas:",
    "Productos:",
    "Bancos:",
    "Folios Facturas:",
    "Folios Notas:",
};

// Splits the 24 modules between the two tabs; the labels, the box numbers and the layout all
// depend on it.
constexpr int kModulosRegistros = 15;

// The box of module k (0 to 23).
int cajaDeModulo(int k)
{
    // The numbers jump between the tabs: module 14 is box 15, module 15 is box 20 and module 23 is
    // box 28.
    return k < kModulosRegistros ? k + 1 : k - kModulosRegistros + 20;
}

bool esCajaModulo(int i)
{
    // These ranges must stay equal to what cajaDeModulo gives, or a module box would lose its
    // normal form on leaving it.
    return (i >= 1 && i <= 15) || (i >= 20 && i <= 28);
}

bool esCajaBandera(int i)
{
    // The restriction flag and the three data rights. The series boxes 31 to 39 are in neither
    // group, so eventFilter leaves their text alone.
    return i == 30 || (i >= 40 && i <= 42);
}

// The boxes of the series restriction, the nine series and the data rights,
// with the field each one holds.
struct CajaPermiso
{
    int indice;
    QString PermisosUsuario::*campo;
};

// Used for showing and for saving alike. Each index listed needs a box made by caja, since both
// loops use Datos[indice] without a null check.
const CajaPermiso kCajasOtras[] = {
    {30, &PermisosUsuario::AplicarSeriesEnFacturas}, {31, &PermisosUsuario::SerieFacturacion1},
    {32, &PermisosUsuario::SerieFacturacion2},       {33, &PermisosUsuario::SerieFacturacion3},
    {34, &PermisosUsuario::SerieFacturacion4},       {35, &PermisosUsuario::SerieFacturacion5},
    {36, &PermisosUsuario::SerieFacturacion6},       {37, &PermisosUsuario::SerieFacturacion7},
    {38, &PermisosUsuario::SerieFacturacion8},       {39, &PermisosUsuario::SerieFacturacion9},
    {40, &PermisosUsuario::ModificarCosto},          {41, &PermisosUsuario::ModificarPlazo},
    {42, &PermisosUsuario::ModificarCredito},
};

QWidget *paginaPermisos(QTabWidget *pestanas, const QString &titulo, QGridLayout *&rejilla)
{
    // Two results: the page is returned and its layout comes back through the reference, which the
    // constructor uses to place the boxes.
    auto *pagina = new QWidget(pestanas);
    rejilla = new QGridLayout(pagina);
    pestanas->addTab(pagina, titulo);
    return pagina;
}

} // namespace

FrmUsuariosP::FrmUsuariosP(QWidget *padre)
    : QDialog(padre)
    , Label2(new QLabel(QStringLiteral("USUARIO:"), this))
    , Usuario(new QComboBox(this))
    , Usuarios(new QToolButton(this))
    , Lista(new QListWidget(this))
    , Check0(new QCheckBox(QStringLiteral("&Todos"), this))
    , Check1(new QCheckBox(QStringLiteral("&Todos los permisos para Registros, Catálogos, Reportes y Utilerias"), this))
    , Check2(nullptr)
    , Check3(nullptr)
    , Menus(new QMenuBar(this))
    , TabStrip1(new QTabWidget(this))
    , Guardar(new QPushButton(QStringLiteral("&Guardar"), this))
    , Salir(new QPushButton(QStringLiteral("&Salir"), this))
{
    setObjectName(QStringLiteral("FrmUsuariosP"));
    setWindowTitle(QStringLiteral("Usuarios  PERMISOS"));

    // The menu copies: every item at its index, separators included.
    for (int bloque = 0; bloque < 4; ++bloque) {
        const MenuPermisos &m = MenusPermisos()[bloque];
        mnu[bloque] = Menus->addMenu(m.titulo);
        // A separator is an action of the menu too, so actions() keeps the positions of the items
        // list. Those positions are the characters of the stored string; leaving a separator out
        // would shift every right after it.
        for (const QString &item : m.items) {
            if (item == QLatin1String("-")) {
                mnu[bloque]->addSeparator();
                continue;
            }
            mnu[bloque]->addAction(item)->setCheckable(true);
        }
    }

    QHBoxLayout *arriba = FilaUsuarios(Label2, Usuario, Usuarios, Check0, Lista, 220, 140);

    // The tabs and their boxes.
    QGridLayout *registros = nullptr;
    QGridLayout *catalogos = nullptr;
    QGridLayout *facturacion = nullptr;
    QGridLayout *otros = nullptr;
    paginaPermisos(TabStrip1, QStringLiteral("Registros"), registros);
    paginaPermisos(TabStrip1, QStringLiteral("Catálogos"), catalogos);
    paginaPermisos(TabStrip1, QStringLiteral("Facturación"), facturacion);
    paginaPermisos(TabStrip1, QStringLiteral("Otros"), otros);
    for (int k = 0; k < 24; ++k) {
        const bool enRegistros = k < kModulosRegistros;
        QGridLayout *r = enRegistros ? registros : catalogos;
        // Counted from 0 on each tab, eight to a column: module 9 gives n = 9, row 1, label in
        // column 2 and box in column 3; module 20 gives n = 5, row 5, column 0.
        const int n = enRegistros ? k : k - kModulosRegistros;
        // Two columns of label and box.
        const int fila = n % 8, columna = (n / 8) * 2;
        r->addWidget(new QLabel(QString::fromUtf8(kEtiquetasModulos[k]), this), fila, columna, Qt::AlignRight);
        r->addWidget(caja(cajaDeModulo(k), 3, QStringLiteral("SSS")), fila, columna + 1);
    }
    const QString todosAbc = QStringLiteral("Todos los permisos para Altas, Bajas y Cambios");
    Check2 = new QCheckBox(todosAbc, this);
    Check3 = new QCheckBox(todosAbc, this);
    // Row 8 is the first one below the eight rows of boxes.
    registros->addWidget(Check2, 8, 0, 1, 6);
    catalogos->addWidget(Check3, 8, 0, 1, 6);
    facturacion->addWidget(new QLabel(QStringLiteral("Aplicar series de facturación para este usuario:"), this), 0, 0,
                           1, 3, Qt::AlignRight);
    facturacion->addWidget(caja(30, 1, QStringLiteral("N")), 0, 3);
    for (int i = 31; i <= 39; ++i) {
        // Row 0 holds the restriction flag, so the series start at row 1, five to a column: box 35
        // is in row 5, column 0, and box 36 in row 1, column 2.
        const int n = i - 31, fila = 1 + n % 5, columna = (n / 5) * 2;
        facturacion->addWidget(new QLabel(QStringLiteral("Serie:"), this), fila, columna, Qt::AlignRight);
        facturacion->addWidget(caja(i, 10, QString()), fila, columna + 1);
    }
    const char *const etiquetasOtros[3] = {"Modificar el costo a productos:", "Modificar los dias de plazo a clientes:",
                                           "Modificar límite de crédito a clientes:"};
    for (int i = 40; i <= 42; ++i) {
        otros->addWidget(new QLabel(QString::fromUtf8(etiquetasOtros[i - 40]), this), i - 40, 0, Qt::AlignRight);
        otros->addWidget(caja(i, 1, QStringLiteral("N")), i - 40, 1);
    }
    otros->setRowStretch(3, 1);
    // rowCount() is the index just past the last used row; that empty row takes the spare height
    // and keeps the boxes together at the top.
    for (QGridLayout *r : {registros, catalogos, facturacion})
        r->setRowStretch(r->rowCount(), 1);

    auto *capa = new QVBoxLayout(this);
    capa->setMenuBar(Menus);
    capa->addLayout(arriba);
    capa->addWidget(Lista);
    capa->addWidget(Check1);
    capa->addWidget(TabStrip1);
    capa->addLayout(FilaBotones({Guardar, Salir}, this));
    EscapeDeBotones({Guardar, Salir}, [this] { return TabStrip1; });

    // This signal also fires when code changes the index, which is how CargarUsuarios gets the
    // first rights shown without calling MostrarPermisos.
    connect(Usuario, &QComboBox::currentIndexChanged, this, [this] { MostrarPermisos(); });
    connect(Usuarios, &QToolButton::clicked, this, [this] {
        Lista->setVisible(!Lista->isVisible());
        focusNextChild();
    });
    // The four check boxes use clicked, not toggled: they are commands, and clicked is not emitted
    // when code calls setChecked.
    connect(Check0, &QCheckBox::clicked, this, [this](bool marcado) { seleccionarLista(marcado); });
    connect(Check1, &QCheckBox::clicked, this, &FrmUsuariosP::marcarTodos);
    // Overwrites all 15 boxes of "Registros", in both directions: unticking writes "NNN" and does
    // not bring back the earlier texts. Nothing is stored until "&Guardar".
    connect(Check2, &QCheckBox::clicked, this, [this](bool marcado) {
        for (int i = 1; i <= 15; ++i)
            Datos[i]->setText(marcado ? QStringLiteral("SSS") : QStringLiteral("NNN"));
    });
    connect(Check3, &QCheckBox::clicked, this, [this](bool marcado) {
        for (int i = 20; i <= 28; ++i)
            Datos[i]->setText(marcado ? QStringLiteral("SSS") : QStringLiteral("NNN"));
    });
    connect(Guardar, &QPushButton::clicked, this, &FrmUsuariosP::GuardarPermisosUsuarios);
    connect(Salir, &QPushButton::clicked, this, &QDialog::reject);
    for (QWidget *w : {static_cast<QWidget *>(Check0), static_cast<QWidget *>(TabStrip1)})
        InstalarTeclasEntrada(w, Salir);
    // Buttons in a dialog are auto-default in Qt, so Enter in a box could press one of them and
    // save or close by accident.
    Guardar->setAutoDefault(false);
    Salir->setAutoDefault(false);

    // Last on purpose: it can run MostrarPermisos, which needs the boxes, the menus and the
    // connection above.
    CargarUsuarios();
}

// Makes a box and enters it in Datos under its number, the one used everywhere else. The length
// limits typing: 3 for a module, 1 for a flag, 10 for a series. The initial text stands until a
// user's rights are read.
QLineEdit *FrmUsuariosP::caja(int indice, int largo, const QString &inicial)
{
    auto *c = new QLineEdit(inicial, this);
    c->setObjectName(QStringLiteral("Datos%1").arg(indice));
    c->setMaxLength(largo);
    c->setMaximumWidth(largo > 3 ? 120 : 60);
    Datos[indice] = c;
    Entorno &e = entorno();
    // Normalised after the common cleaning of a box that loses the focus,
    // whose filter, installed later, runs first.
    c->installEventFilter(this);
    ActivarCajaTexto(c, this, EnlaceColorSesion(e));
    ActivarMayusculas(c, e.empresa);
    InstalarTeclasEntrada(c, Salir);
    return c;
}

void FrmUsuariosP::CargarUsuarios()
{
    // Each step has its own handler, so a failing name query is reported and the user box is still
    // filled and searched. Only ErrorVeltrano is caught here.
    const auto paso = [](const auto &accion) {
        try {
            accion();
        } catch (const ErrorVeltrano &error) {
            MsgBox(error.descripcion(), Botones::Aceptar, Icono::Critico);
        }
    };
    QStringList nombres;
    paso([&] { nombres = NombresUsuarios(entorno().base); });
    LlenarUsuarios(Usuario, Lista, nombres, entorno().sesion.ColorFoco);
    paso([&] {
        // MatchFixedString compares whole names without regard to case: "ANA" finds "Ana".
        const int indice = Usuario->findText(entorno().registroActual.Usuario, Qt::MatchFixedString);
        // Thrown only to be shown by the step's own message box; the combo then keeps the index it
        // has.
        if (indice < 0)
            throw ErrorVeltrano(QStringLiteral("Valor de propiedad no válido"), 380);
        Usuario->setCurrentIndex(indice);
    });
}

void FrmUsuariosP::MostrarPermisos()
{
    const QString usuario = Usuario->currentText();
    ConManejoDeErrores([&] {
        const std::optional<PermisosUsuario> p = LeerPermisosDeUsuario(entorno().base, usuario);
        if (!p)
            return;
        // The member pointer of column k picks the field, so module, box and column stay in step
        // through k alone.
        for (int k = 0; k < 24; ++k)
            Datos[cajaDeModulo(k)]->setText((*p).*ColumnasModulos()[k].campo);
        for (const CajaPermiso &c : kCajasOtras)
            Datos[c.indice]->setText((*p).*c.campo);
        const MarcasMenus marcas = MarcasDeCadena(p->PermisosMenu);
        for (int bloque = 0; bloque < 4; ++bloque) {
            const QList<QAction *> acciones = mnu[bloque]->actions();
            // Index i counts separators, as in the stored string: item 3 of the third menu is
            // character 2 * 50 + 3 = 103, counted from 0. value(i) gives false past the end of the
            // list, so a missing mark is an unticked item.
            for (int i = 0; i < acciones.size(); ++i)
                if (!acciones.at(i)->isSeparator())
                    acciones.at(i)->setChecked(marcas[bloque].value(i));
        }
        // Drops the users selected for the previous one, so a later save does not reach them
        // unless they are selected again.
        seleccionarLista(false);
    });
}

void FrmUsuariosP::GuardarPermisosUsuarios()
{
    PermisosUsuario p;
    MarcasMenus marcas;
    // Separators add a false to hold their place: a ticked item, a separator and another ticked
    // item give true, false, true, and the block begins "101".
    for (int bloque = 0; bloque < 4; ++bloque)
        for (const QAction *accion : mnu[bloque]->actions())
            marcas[bloque].append(!accion->isSeparator() && accion->isChecked());
    p.PermisosMenu = CadenaDeMarcas(marcas);
    for (int k = 0; k < 24; ++k)
        p.*ColumnasModulos()[k].campo = Datos[cajaDeModulo(k)]->text();
    for (const CajaPermiso &c : kCajasOtras)
        p.*c.campo = Datos[c.indice]->text();
    QStringList usuarios;
    for (int i = 0; i < Lista->count(); ++i) {
        const QListWidgetItem *item = Lista->item(i);
        // The user shown is written even if deselected in the list. A selection also counts while
        // the list is hidden.
        if (item->text() == Usuario->currentText() || item->isSelected())
            usuarios << item->text();
    }
    // After a failure the window stays open with everything as it was edited, ready for another
    // try.
    if (ConManejoDeErrores([&] { GuardarPermisos(entorno().base, usuarios, p); }))
        accept();
}

void FrmUsuariosP::marcarTodos(bool marcar)
{
    // Touches only the menu marks; the boxes on the tabs have their own commands.
    for (QMenu *m : mnu)
        for (QAction *accion : m->actions())
            if (!accion->isSeparator())
                accion->setChecked(marcar);
}

void FrmUsuariosP::seleccionarLista(bool todos)
{
    // With false it is not a plain clearing: the user shown stays selected and all others are
    // deselected.
    for (int i = 0; i < Lista->count(); ++i) {
        QListWidgetItem *item = Lista->item(i);
        item->setSelected(todos || item->text() == Usuario->currentText());
    }
}

bool FrmUsuariosP::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusOut) {
        // Finds the box by its pointer. Unused indices hold null and can never match the object of
        // an event.
        for (int i = 0; i < int(Datos.size()); ++i) {
            if (objeto != Datos[i])
                continue;
            // A module box left as "S S" becomes "SNS", and one left as "S" becomes "SNN", so
            // three letters are kept for the column.
            if (esCajaModulo(i))
                Datos[i]->setText(NormalizarModulo(Datos[i]->text()));
            else if (esCajaBandera(i))
                Datos[i]->setText(NormalizarBandera(Datos[i]->text()));
            break;
        }
        // The event is not swallowed: the box still has to do its own work on losing the focus.
        return false;
    }
    return QDialog::eventFilter(objeto, evento);
}
