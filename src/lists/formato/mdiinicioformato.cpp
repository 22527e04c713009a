/*
 * Builds and drives a modal designer for one list window: the query it runs, its columns, the
 * refused toolbar buttons, the button passwords and the sort order, stored by user.
 * MostrarDefinicionUsuario loads a definition, ProbarSentencia turns the query into rows of Fg1,
 * and GuardarDefinicion packs the screen into one record for the chosen users. SalirDisenador then
 * refreshes the list. Fg1 itself holds the column settings, with m_ocultas beside it for the
 * hidden flags; m_marcas and m_seguridad run parallel to m_botones, so the toolbar has to be built
 * before the security rows.
 */
#include "lists/formato/mdiinicioformato.h"

#include "common/documentos/partidas.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/sesion/mdiinicioautorizacion.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "lists/definiciones/definiciones.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/grid/twips.h"
#include "platform/ui/interfazusuario.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// Column grid (Fg1) columns.
constexpr int kColCampo = 1, kColTipo = 2, kColAlinearTitulo = 3, kColAlinear = 4, kColAncho = 5, kColFormato = 6,
              kColOcultar = 7, kColBuscar = 8;
// Security grid (Fg2) columns and its first operation row.
constexpr int kColClaveUsuario = 2, kColPedirUsuario = 3, kColClaveGerente = 4, kColPedirGerente = 5;
constexpr int kPrimeraOperacion = 2;
// Longest text the editor of either password column accepts; the limit is set on Fg2 as an edit
// begins.
constexpr int kLargoContrasena = 20;

// The SQL area's heights, contracted and extended, and those of its query box.
constexpr int kAltoSqlContraido = 2970, kAltoSqlExtendido = 6030;
// The query box starts at 1170 inside Frame2, so it ends at 1170 + 1350 = 2520 within the
// contracted 2970, and at 1170 + 4635 = 5805 within the extended 6030. Change a box height
// together with its frame height, or the box runs past the frame.
constexpr int kAltoSentenciaContraida = 1350, kAltoSentenciaExtendida = 4635;

// Takes twips relative to the parent widget and converts position and size separately, so the
// layout numbers below can be added and compared in one unit before they become pixels.
void colocar(QWidget *w, int x, int y, int ancho, int alto)
{
    w->setGeometry(TwipsAPixeles(x), TwipsAPixeles(y), TwipsAPixeles(ancho), TwipsAPixeles(alto));
}

// Keeps the stored text of a hidden flag as long as it agrees with the tick. A stored "5" on a
// ticked cell stays "5"; only when the user changes the tick does it become "1" or "0". Without
// this, showing and saving a definition would rewrite flags nobody touched.
QString textoOculta(const QString &original, bool marcada)
{
    if ((ValorNumerico(original) != 0) == marcada)
        return original;
    return marcada ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

// ---------------------------------------------------------------- entry

MDIInicioFormato *MDIInicioFormato::Formato(VentanaLista &lista, const QString &requerido1, const QString &requerido2,
                                            QWidget *padre)
{
    // Gate and factory for the designer. It returns null when the session is not an
    // administrator's, when the stored password cannot be read or does not exist, or when the
    // prompt is refused, so the caller has to test the result. The predefined user skips the
    // prompt. The window is returned without being shown, and padre owns it through Qt's
    // parenting.
    const Sesion &sesion = entorno().sesion;
    if (!sesion.Administrador)
        return nullptr;
    if (sesion.Usuario != kUsuarioPredeterminado) {
        // Any other administrator proves himself with his own password.
        std::optional<QString> guardada;
        // A failed read and a missing password are told apart here: the first makes
        // ConManejoDeErrores return false, the second leaves the optional empty. Both end without
        // a designer.
        if (!ConManejoDeErrores([&] { guardada = ContrasenaAlmacenada(entorno().base, sesion.Usuario); }))
            return nullptr;
        if (!guardada)
            return nullptr;
        if (!MDIInicioAutorizacion::Pedir(QStringLiteral("Contraseña para seguridad"), *guardada, padre))
            return nullptr;
    }
    return new MDIInicioFormato(lista, requerido1, requerido2, padre);
}

MDIInicioFormato::MDIInicioFormato(VentanaLista &lista, const QString &requerido1, const QString &requerido2,
                                   QWidget *padre)
    : QDialog(padre)
    , m_lista(&lista)
    , m_tabla(lista.windowTitle())
    , m_requerido1(requerido1.toLower())
    , m_requerido2(requerido2.toLower())
{
    // The order below matters: the widgets must exist before conectar() wires them, the toolbar
    // copy before the security rows made from it, and the user names before the combo that offers
    // them. The chosen user's definition is loaded last, when everything it writes to is in place.
    setObjectName(QStringLiteral("MDIInicioFormato"));
    setWindowTitle(QStringLiteral("Formato de Columnas"));
    setModal(true);
    construir();
    conectar();

    // The window build: each step that fails is told and the next one runs.
    ConManejoDeErrores([&] { construirToolbar(); });
    QStringList usuarios;
    // If the read fails or finds nobody, the predefined user stands in, so the combo and the check
    // list have at least one entry and the index 0 used as a fallback below exists.
    ConManejoDeErrores([&] { usuarios = UsuariosDisenador(entorno().base); });
    if (usuarios.isEmpty())
        usuarios << kUsuarioPredeterminado;
    for (const QString &u : std::as_const(usuarios)) {
        auto *item = new QListWidgetItem(u, Lista);
        // Enabled and checkable but not selectable: the user ticks names here and no row takes a
        // selection.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    ConManejoDeErrores([&] { construirSeguridad(); });
    // The logged user's definition as it was before anything is saved. SalirDisenador reads it
    // again and compares both to decide what the list needs; if this read fails, no change can be
    // detected there.
    ConManejoDeErrores([&] { m_inicial = LeerDefinicion(entorno().base, m_tabla, entorno().sesion.Usuario, false); });
    {
        const QSignalBlocker bloqueo(Usuario);
        Usuario->addItems(usuarios);
    }
    QPalette paleta = Lista->palette();
    if (entorno().sesion.ColorFoco.isValid())
        paleta.setColor(QPalette::Base, entorno().sesion.ColorFoco);
    Lista->setPalette(paleta);
    // Tints the headings of columns 3 to 7, the same range celdaFg1 opens for editing. Keep both
    // ranges equal, or the colour misleads the user.
    Fg1->fijarColorFondo(0, kColAlinearTitulo, 0, kColOcultar, ColorMarcaEditable);
    Fg2->fijarColorFondo(1, kColClaveUsuario, ColorMarcaEditable);
    Fg2->fijarColorFondo(1, kColClaveGerente, ColorMarcaEditable);
    // From here the window title is the table name, and ConstruirSelectTop and
    // ConstruirAgregarCampos read it back to write their queries. A decorated title would end up
    // inside the SQL.
    setWindowTitle(m_tabla);

    // Needed even though the area starts contracted: construir() gives Frame2, Sql, the arrows and
    // F8 no geometry, and it is this call that places them.
    ExtenderSql(false);
    // BloquearSql toggles, so the flag is set to false first and the call leaves the query locked
    // when the window opens.
    m_sqlBloqueada = false;
    BloquearSql();
    Frame4->hide();
    Frame5->hide();
    Lista->hide();
    for (QCheckBox *c : {AplicarPermisos, AplicarSeguridad, AplicarOrdenar, AplicarSql})
        c->setChecked(true);
    Check0->setChecked(false);
    aplicarInterruptores();

    // An exact, case-sensitive match on the whole name, since the combo might hold names that
    // differ only in case. A logged user who is not among them gets the first entry.
    const int propio = Usuario->findText(entorno().sesion.Usuario, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    Usuario->setCurrentIndex(propio >= 0 ? propio : 0);
    // Called by hand because the combo is wired through activated, which Qt emits for a choice by
    // the user and not for setCurrentIndex.
    MostrarDefinicionUsuario(Usuario->currentText());
    Timer1->start();
}

MDIInicioFormato::~MDIInicioFormato() = default;

// ---------------------------------------------------------------- controls

void MDIInicioFormato::construir()
{
    // Its size only: the window opens centred over the list it designs.
    setFixedSize(TwipsAPixeles(12900), TwipsAPixeles(8950));

    // Holds the user choice, the toolbar copy and the query. It fills its own background because,
    // once extended, it lies over the column grid, which would otherwise show through.
    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFrameShape(QFrame::StyledPanel);
    Frame2->setAutoFillBackground(true);
    Label1 = new QLabel(QStringLiteral("USUARIO:"), Frame2);
    QFont negrita = Label1->font();
    negrita.setBold(true);
    Label1->setFont(negrita);
    colocar(Label1, 120, 150, 1050, 285);
    Usuario = new QComboBox(Frame2);
    Usuario->setObjectName(QStringLiteral("Usuario"));
    colocar(Usuario, 1200, 90, 2650, 330);
    Usuarios = new QToolButton(Frame2);
    Usuarios->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    Usuarios->setToolTip(QStringLiteral("Usuarios"));
    colocar(Usuarios, 3900, 90, 420, 330);
    Check0 = new QCheckBox(QStringLiteral("&Todos"), Frame2);
    colocar(Check0, 4420, 110, 1000, 300);
    Seguro = new QPushButton(QStringLiteral("Segurid&ad"), Frame2);
    Seguro->setToolTip(QStringLiteral("Seguridad de contraseñas a opciones del sistema"));
    colocar(Seguro, 9000, 80, 1800, 360);
    Ordena = new QPushButton(QStringLiteral("&Ordenar"), Frame2);
    Ordena->setToolTip(QStringLiteral("Ordenamiento a columas del sistema"));
    colocar(Ordena, 10880, 80, 1760, 360);
    Toolbar1 = new QToolBar(Frame2);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // A marked button is a refused operation: it shows pressed and reddish.
    Toolbar1->setStyleSheet(QStringLiteral("QToolButton:checked { background: #f2b8b8; border: 1px solid #a05050; }"));
    colocar(Toolbar1, 120, 480, 12540, 640);
    SelectTop = new QLabel(QStringLiteral("SQL ..."), Frame2);
    SelectTop->setToolTip(QStringLiteral("Doble clic: todas las columnas de la tabla de la lista"));
    colocar(SelectTop, 120, 1200, 700, 285);
    AgregarCampos = new QLabel(QStringLiteral("?"), Frame2);
    AgregarCampos->setToolTip(QStringLiteral("Doble clic: las columnas de la sentencia una por una"));
    colocar(AgregarCampos, 900, 1200, 300, 285);
    Sintaxis = new QPushButton(QStringLiteral("&Sintaxis"), Frame2);
    Sintaxis->setToolTip(QStringLiteral("Checar sintaxis de la sentencia SQL"));
    colocar(Sintaxis, 120, 1530, 1100, 380);
    // Down and Up share one position, and ExtenderSql shows one of them at a time. Which one is
    // hidden is also how SqlExtendida knows the state.
    Down = new QToolButton(Frame2);
    Down->setArrowType(Qt::DownArrow);
    Down->setToolTip(QStringLiteral("Extender Sentencia Sql"));
    Up = new QToolButton(Frame2);
    Up->setArrowType(Qt::UpArrow);
    Up->setToolTip(QStringLiteral("Contraer Sentencia Sql"));
    F8 = new QLabel(QStringLiteral("F8"), Frame2);
    F8->setToolTip(QStringLiteral("Bloquear / Desbloquear Sentencia Sql"));
    F8->setFont(negrita);
    Sql = new QPlainTextEdit(Frame2);
    Sql->setObjectName(QStringLiteral("Sql"));
    Sql->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    ConsultaSql = new QPlainTextEdit(Frame2);
    ConsultaSql->setReadOnly(true);
    ConsultaSql->setToolTip(QStringLiteral("Sentencia que ejecuta la lista"));
    colocar(ConsultaSql, 8700, 1170, 3940, kAltoSentenciaContraida);

    Fg1 = new Rejilla(this);
    Fg1->setObjectName(QStringLiteral("Fg1"));
    colocar(Fg1, 60, 3090, 12780, 4650);
    Fg1->fijarColumnas(9);
    Fg1->fijarFilas(1);
    Fg1->fijarFilasFijas(1);
    Fg1->fijarColumnasFijas(1);
    const QStringList titulos = {QString(),
                                 QStringLiteral("Campo"),
                                 QStringLiteral("Tipo"),
                                 QStringLiteral("Alinear\nTitulos"),
                                 QStringLiteral("Alinear\nColumnas"),
                                 QStringLiteral("Ancho"),
                                 QStringLiteral("Formato"),
                                 QStringLiteral("Ocultar"),
                                 QStringLiteral("Buscar")};
    // Widths in twips, one for each of the nine columns set by fijarColumnas(9) and in the order
    // of titulos; the loop below indexes both lists with the same c, so a new column needs an
    // entry in each.
    const int anchos[] = {180, 2100, 855, 1200, 1200, 900, 2400, 900, 6600};
    for (int c = 0; c < 9; ++c) {
        Fg1->fijarTexto(0, c, titulos.at(c));
        Fg1->fijarAnchoColumna(c, anchos[c]);
        Fg1->fijarAlineacionColumna(c, c == kColCampo || c == kColBuscar ? AlineacionRejilla::Izquierda
                                                                         : AlineacionRejilla::Centro);
        Fg1->fijarAlineacionFija(c, AlineacionRejilla::Centro);
    }
    Fg1->fijarAltoFila(0, 480);

    auto *etiquetaAltura = new QLabel(QStringLiteral("Altura del Renglón:"), this);
    colocar(etiquetaAltura, 60, 7850, 1800, 285);
    Altura = new QLineEdit(this);
    Altura->setObjectName(QStringLiteral("Altura"));
    colocar(Altura, 1860, 7800, 600, 330);
    Extender = new QCheckBox(QStringLiteral("&Extender Ultima Columna"), this);
    colocar(Extender, 2650, 7820, 2700, 300);
    Renglon = new QCheckBox(QStringLiteral("Por &Renglon"), this);
    colocar(Renglon, 5450, 7820, 1700, 300);
    Copiar = new QToolButton(this);
    Copiar->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    Copiar->setToolTip(QStringLiteral("Copiar"));
    colocar(Copiar, 12450, 7790, 390, 360);

    AplicarPermisos = new QCheckBox(QStringLiteral("Aplicar Permisos"), this);
    colocar(AplicarPermisos, 60, 8420, 1900, 300);
    AplicarSeguridad = new QCheckBox(QStringLiteral("Aplicar Seguridad"), this);
    colocar(AplicarSeguridad, 2000, 8420, 2000, 300);
    AplicarOrdenar = new QCheckBox(QStringLiteral("Aplicar Ordenar"), this);
    colocar(AplicarOrdenar, 4100, 8420, 1900, 300);
    AplicarSql = new QCheckBox(QStringLiteral("Aplicar SQL"), this);
    colocar(AplicarSql, 6100, 8420, 1700, 300);
    Guardar = new QPushButton(QStringLiteral("Guardar"), this);
    colocar(Guardar, 9500, 8330, 1600, 420);
    Salir = new QPushButton(QStringLiteral("Salir"), this);
    colocar(Salir, 11240, 8330, 1600, 420);
    // Inside a QDialog push buttons are auto-default, so Enter in a field could press one of them.
    // Enter is used here to move between fields and cells, so this is switched off.
    for (QPushButton *b : {Sintaxis, Seguro, Ordena, Guardar, Salir})
        b->setAutoDefault(false);

    // The user list lies over everything below the user choice while shown.
    Lista = new QListWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    colocar(Lista, 1110, 480, 2800, 3000);

    // The security and order panels: a boxed frame over the column grid with
    // its title and its close button.
    const auto panel = [&](const QString &nombre, const QString &titulo, QPushButton *&cerrar) {
        auto *marco = new QFrame(this);
        marco->setObjectName(nombre);
        marco->setFrameShape(QFrame::Box);
        marco->setAutoFillBackground(true);
        colocar(marco, 60, 3090, 12780, 4650);
        auto *etiqueta = new QLabel(titulo, marco);
        etiqueta->setFont(negrita);
        colocar(etiqueta, 120, 90, 2000, 285);
        cerrar = new QPushButton(QStringLiteral("&X"), marco);
        cerrar->setToolTip(QStringLiteral("Cerrar"));
        colocar(cerrar, 12180, 60, 450, 330);
        return marco;
    };
    Frame4 = panel(QStringLiteral("Frame4"), QStringLiteral("SEGURIDAD"), Cerrar2);
    Fg2 = new Rejilla(Frame4);
    Fg2->setObjectName(QStringLiteral("Fg2"));
    colocar(Fg2, 120, 450, 7800, 3550);
    Mostrar1 = new QCheckBox(QStringLiteral("Mostrar"), Frame4);
    colocar(Mostrar1, 1920, 4110, 1000, 300);
    Igual1 = new QPushButton(QStringLiteral("="), Frame4);
    Igual1->setToolTip(QStringLiteral("Contraseñas iguales en todas las opciones"));
    colocar(Igual1, 3000, 4080, 450, 330);
    Mostrar2 = new QCheckBox(QStringLiteral("Mostrar"), Frame4);
    colocar(Mostrar2, 4815, 4110, 1000, 300);
    Igual2 = new QPushButton(QStringLiteral("="), Frame4);
    Igual2->setToolTip(QStringLiteral("Contraseñas iguales en todas las opciones"));
    colocar(Igual2, 5900, 4080, 450, 330);

    Frame5 = panel(QStringLiteral("Frame5"), QStringLiteral("ORDENAR"), Cerrar3);
    // Three sort levels side by side: the boxes start at 120, 4270 and 8420, and the last ends at
    // 8420 + 3950 = 12370, inside the panel's 12780. Option1 holds the descending button of level
    // n at n and the ascending one at n + 3, so level 1 uses 1 and 4. cargarOrden and ordenElegido
    // count on that layout.
    for (int n = 0; n < 3; ++n) {
        auto *nivel = new QGroupBox(n == 0 ? QStringLiteral("Ordenar por") : QStringLiteral("Luego por"), Frame5);
        colocar(nivel, 120 + n * 4150, 480, 3950, 1900);
        Orden[size_t(n)] = new QComboBox(nivel);
        colocar(Orden[size_t(n)], 120, 400, 3700, 330);
        Option1[size_t(n + 3)] = new QRadioButton(QStringLiteral("A&scendente"), nivel);
        colocar(Option1[size_t(n + 3)], 120, 900, 2500, 300);
        Option1[size_t(n)] = new QRadioButton(QStringLiteral("&Descendente"), nivel);
        colocar(Option1[size_t(n)], 120, 1300, 2500, 300);
        auto *grupo = new QButtonGroup(nivel);
        grupo->addButton(Option1[size_t(n + 3)]);
        grupo->addButton(Option1[size_t(n)]);
        // Ascending is the starting direction, so a level has one button marked before any
        // definition is loaded.
        Option1[size_t(n + 3)]->setChecked(true);
    }
    for (QPushButton *b : {Cerrar2, Cerrar3, Igual1, Igual2})
        b->setAutoDefault(false);

    Timer1 = new QTimer(this);
    // Half a second between ticks; parpadear counts them to time the blink. The constructor starts
    // the timer once the window is filled.
    Timer1->setInterval(500);
}

void MDIInicioFormato::construirToolbar()
{
    // Copies the list's toolbar as checkable buttons. Separators are copied as well, so a position
    // in m_botones equals the position in the list's own toolbar; m_marcas and m_seguridad are
    // indexed by it.
    Toolbar1->clear();
    m_botones.clear();
    if (!m_lista)
        return;
    const QList<QAction *> botones = m_lista->Toolbar1->actions();
    // The list's last two buttons (its close button and what follows it)
    // are no operations the rights govern.
    for (int i = 0; i + 2 < botones.size(); ++i) {
        // With ten actions in the list, indexes 0 to 7 are copied. Writing the test as i + 2 <
        // size also copes with a toolbar of fewer than two actions, where nothing is copied.
        const QAction *original = botones.at(i);
        QAction *copia = nullptr;
        if (original->isSeparator()) {
            copia = Toolbar1->addSeparator();
        } else {
            copia = Toolbar1->addAction(original->icon(), original->text());
            copia->setCheckable(true);
            copia->setToolTip(original->toolTip());
            // Buttons are numbered from 1 for MarcarBoton. The signal is triggered, which a user's
            // click emits and setChecked does not, so mostrarMarcas can set the marks without
            // flipping them back.
            const int boton = i + 1;
            connect(copia, &QAction::triggered, this, [this, boton] { MarcarBoton(boton); });
        }
        m_botones << copia;
    }
    // Starts with no button refused; the marks of the chosen user replace this list when his
    // definition is shown.
    m_marcas = QList<bool>(m_botones.size(), false);
}

void MDIInicioFormato::construirSeguridad()
{
    // Lays out the password grid and makes one row and one m_seguridad entry for each toolbar
    // button. Two heading rows come first, so entry i stands on row i + kPrimeraOperacion: the
    // first button is on row 2.
    Fg2->fijarColumnas(8);
    Fg2->fijarFilas(2);
    Fg2->fijarFilasFijas(2);
    Fg2->fijarColumnasFijas(1);
    const int anchos[] = {600, 1200, 1800, 1095, 1800, 1095, 1800, 1800};
    for (int c = 0; c < 8; ++c)
        Fg2->fijarAnchoColumna(c, anchos[c]);
    Fg2->ocultarColumna(6);
    Fg2->ocultarColumna(7);
    Fg2->fijarAltoFila(1, 520);
    // Merging the heading rows lets equal neighbours in fila0 read as one caption: "Usuario" spans
    // the password and request columns of the user, and "Gerente" those of the manager.
    Fg2->combinarFila(0);
    Fg2->combinarFila(1);
    const QStringList fila0 = {QStringLiteral(" "),
                               QStringLiteral(" "),
                               QStringLiteral("Usuario"),
                               QStringLiteral("Usuario"),
                               QStringLiteral("Gerente"),
                               QStringLiteral("Gerente"),
                               QString(),
                               QString()};
    // The picture column is the grid's fixed one: the caption stands over the
    // captions' column alone.
    const QStringList fila1 = {QStringLiteral(" "),          QStringLiteral("Opciones"),   QStringLiteral("Contraseña"),
                               QStringLiteral("Solicitar"),  QStringLiteral("Contraseña"), QStringLiteral("Solicitar"),
                               QStringLiteral("Contraseña"), QStringLiteral("Contraseña")};
    for (int c = 0; c < 8; ++c) {
        Fg2->fijarTexto(0, c, fila0.at(c));
        Fg2->fijarTexto(1, c, fila1.at(c));
        Fg2->fijarAlineacionFija(c, AlineacionRejilla::Centro);
    }
    Fg2->fijarAlineacionColumna(1, AlineacionRejilla::Izquierda);
    Fg2->fijarAlineacionColumna(kColClaveUsuario, AlineacionRejilla::Izquierda);
    Fg2->fijarAlineacionColumna(kColClaveGerente, AlineacionRejilla::Izquierda);
    Fg2->fijarAlineacionColumna(kColPedirUsuario, AlineacionRejilla::Centro);
    Fg2->fijarAlineacionColumna(kColPedirGerente, AlineacionRejilla::Centro);

    m_seguridad.clear();
    for (QAction *boton : std::as_const(m_botones)) {
        // A separator gets a row and an entry too, left at their defaults. Skipping it would shift
        // the later entries away from their buttons; the other methods pass over it by asking
        // conCasillas().
        const int fila = Fg2->agregarFila();
        OperacionSeguridad operacion;
        // Separators take no password and cannot be edited.
        if (!boton->isSeparator()) {
            Fg2->fijarImagen(fila, 0, boton->icon().pixmap(16, 16));
            Fg2->fijarTexto(fila, 1, boton->text());
            operacion.SolicitarUsuario = kCasillaDesmarcada;
            operacion.SolicitarGerente = kCasillaDesmarcada;
        }
        m_seguridad << operacion;
    }
    // Runs once the whole list is filled, since it walks m_seguridad and writes passwords and
    // ticks to the rows just added.
    mostrarSeguridadFilas();
    for (int i = 0; i < m_seguridad.size(); ++i) {
        if (m_seguridad.at(i).conCasillas()) {
            Fg2->fijarCelda(kPrimeraOperacion, kColClaveUsuario);
            break;
        }
    }
}

void MDIInicioFormato::conectar()
{
    connect(Usuario, &QComboBox::activated, this, [this](int) { MostrarDefinicionUsuario(Usuario->currentText()); });
    connect(Check0, &QCheckBox::clicked, this, [this] { todosClic(); });
    for (QCheckBox *c : {AplicarPermisos, AplicarSeguridad, AplicarOrdenar, AplicarSql})
        connect(c, &QCheckBox::toggled, this, [this] { aplicarInterruptores(); });
    connect(Sintaxis, &QPushButton::clicked, this, [this] { ProbarSentencia(); });
    connect(Down, &QToolButton::clicked, this, [this] { ExtenderSql(true); });
    connect(Up, &QToolButton::clicked, this, [this] { ExtenderSql(false); });
    connect(Usuarios, &QToolButton::clicked, this, [this] { MostrarLista(); });
    connect(Copiar, &QToolButton::clicked, this, [this] { CopiarColumnas(); });
    connect(Seguro, &QPushButton::clicked, this, [this] { MostrarSeguridad(); });
    connect(Ordena, &QPushButton::clicked, this, [this] { MostrarOrden(); });
    connect(Cerrar2, &QPushButton::clicked, this, [this] {
        Frame4->hide();
        Fg1->setFocus();
    });
    connect(Cerrar3, &QPushButton::clicked, this, [this] {
        Frame5->hide();
        Fg1->setFocus();
    });
    connect(Mostrar1, &QCheckBox::clicked, this, [this](bool b) { mostrarContrasenas(kColClaveUsuario, b); });
    connect(Mostrar2, &QCheckBox::clicked, this, [this](bool b) { mostrarContrasenas(kColClaveGerente, b); });
    connect(Igual1, &QPushButton::clicked, this, [this] { igualar(kColClaveUsuario); });
    connect(Igual2, &QPushButton::clicked, this, [this] { igualar(kColClaveGerente); });
    connect(Guardar, &QPushButton::clicked, this, [this] { GuardarDefinicion(); });
    connect(Salir, &QPushButton::clicked, this, [this] { SalirDisenador(); });
    connect(Timer1, &QTimer::timeout, this, [this] { parpadear(); });
    // Also fires when the text is set in code, so MostrarDefinicionUsuario has to clear the flag
    // after loading. validarGuardado uses it to decide whether the query must be tried again.
    connect(Sql, &QPlainTextEdit::textChanged, this, [this] { m_sqlModificada = true; });

    connect(Fg1, &Rejilla::celdaCambiada, this, [this](int f, int c) { celdaFg1(f, c); });
    connect(Fg1, &Rejilla::filaCambiada, this, [this](int anterior, int nueva) {
        // Bold marks the field name of the current row. Both row numbers are checked because the
        // grid is emptied and refilled by each trial of the query, and the previous row may no
        // longer exist.
        if (anterior >= Fg1->filasFijas() && anterior < Fg1->filas())
            Fg1->fijarNegrita(anterior, kColCampo, anterior, kColCampo, false);
        if (nueva >= Fg1->filasFijas() && nueva < Fg1->filas())
            Fg1->fijarNegrita(nueva, kColCampo, nueva, kColCampo, true);
    });
    connect(Fg1, &Rejilla::antesDeEditar, this, [this](int, int c, bool *) {
        // One character for an alignment, four for a width and 64 for a format. The hidden column
        // is a tick and needs no limit.
        if (c == kColAlinearTitulo || c == kColAlinear)
            Fg1->fijarLongitudMaximaEdicion(1);
        else if (c == kColAncho)
            Fg1->fijarLongitudMaximaEdicion(4);
        else if (c == kColFormato)
            Fg1->fijarLongitudMaximaEdicion(64);
    });
    connect(Fg1, &Rejilla::despuesDeEditar, this, [this](int f, int c) {
        if (c == kColAlinearTitulo || c == kColAlinear || c == kColAncho)
            Fg1->fijarTexto(f, c, TextoDeNumero(ValorNumerico(Fg1->texto(f, c))));
        else if (c == kColOcultar && f - 1 < m_ocultas.size())
            m_ocultas[f - 1] = textoOculta(m_ocultas.at(f - 1), Fg1->marca(f, c) == MarcaCelda::Marcada);
    });
    connect(Fg1, &Rejilla::tecla, this,
            [this](int clave, Qt::KeyboardModifiers m, bool *consumida) { teclaFg1(clave, m, consumida); });
    connect(Fg1, &Rejilla::teclaEnEditor, this, [this](int, int, int clave, Qt::KeyboardModifiers, bool *) {
        // The editor ends itself on Enter; the cursor then moves on.
        if (clave == Qt::Key_Return || clave == Qt::Key_Enter)
            QTimer::singleShot(0, this, [this] { siguienteCeldaFg1(); });
    });

    connect(Fg2, &Rejilla::celdaCambiada, this, [this](int f, int c) { celdaFg2(f, c); });
    connect(Fg2, &Rejilla::antesDeEditar, this, [this](int, int c, bool *) {
        if (c == kColClaveUsuario || c == kColClaveGerente)
            Fg2->fijarLongitudMaximaEdicion(kLargoContrasena);
    });
    connect(Fg2, &Rejilla::despuesDeEditar, this, [this](int f, int c) { despuesDeEditarFg2(f, c); });
    connect(Fg2, &Rejilla::tecla, this,
            [this](int clave, Qt::KeyboardModifiers m, bool *consumida) { teclaFg2(clave, m, consumida); });
    connect(Fg2, &Rejilla::teclaEnEditor, this, [this](int, int, int clave, Qt::KeyboardModifiers, bool *) {
        if (clave == Qt::Key_Return || clave == Qt::Key_Enter)
            QTimer::singleShot(0, this, [this] { siguienteCeldaFg2(); });
    });

    // These controls need keys or mouse events handled before they see them; eventFilter tells
    // them apart by pointer. A control missing from the list keeps its default behaviour, whatever
    // eventFilter says about it.
    for (QObject *o : std::initializer_list<QObject *>{Sql, Altura, Check0, SelectTop, AgregarCampos, F8, Guardar,
                                                       Salir, Extender, Renglon, Sintaxis, Usuario, ConsultaSql})
        o->installEventFilter(this);
    Sql->viewport()->installEventFilter(this);
    for (QComboBox *c : Orden)
        c->installEventFilter(this);
    for (QRadioButton *b : Option1)
        b->installEventFilter(this);
}

bool MDIInicioFormato::eventFilter(QObject *objeto, QEvent *evento)
{
    // Gives the labels their mouse actions, tidies text when focus leaves, and routes Escape and
    // Enter. Returning true ends the event here; returning false lets the control handle it.
    // QDialog closes on an Escape that nobody takes, so the controls below turn it into a move of
    // the focus.
    const QEvent::Type tipo = evento->type();
    if (tipo == QEvent::MouseButtonDblClick && objeto == SelectTop) {
        ConstruirSelectTop();
        return true;
    }
    if (tipo == QEvent::MouseButtonDblClick && objeto == AgregarCampos) {
        ConstruirAgregarCampos();
        return true;
    }
    if (tipo == QEvent::MouseButtonPress && objeto == F8) {
        BloquearSql();
        return true;
    }
    if (tipo == QEvent::FocusOut && objeto == Sql) {
        // Leaving the query box puts the query through SqlSinOrden, as the sort is kept apart in
        // the order panel. The text is replaced only if something was removed.
        const QString limpio = SqlSinOrden(sqlTexto());
        if (limpio != sqlTexto())
            fijarSql(limpio);
    }
    if (tipo == QEvent::FocusIn && objeto == Altura) {
        Altura->setText(QStringLiteral("450"));
        QTimer::singleShot(0, Altura, &QLineEdit::selectAll);
    }
    // Leaving the field turns what was typed into the text of a number, the form the save step
    // starts from.
    if (tipo == QEvent::FocusOut && objeto == Altura)
        Altura->setText(TextoDeNumero(ValorNumerico(Altura->text())));
    if (tipo != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);

    const auto *k = static_cast<QKeyEvent *>(evento);
    const bool esc = k->key() == Qt::Key_Escape;
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // Returns true so a caller can move the focus and consume the key in one statement.
    const auto enfocar = [](QWidget *w) {
        w->setFocus();
        return true;
    };
    if (objeto == Sql) {
        if (esc)
            return enfocar(Fg1);
        if (k->key() == Qt::Key_F8) {
            BloquearSql();
            return true;
        }
        // Other keys go on to the editor, Enter included, so the query can have several lines.
        return false;
    }
    if (objeto == Check0 && esc)
        return enfocar(Salir);
    if (objeto == Altura) {
        if (esc)
            return enfocar(Fg1);
        if (enter) {
            focusNextChild();
            return true;
        }
        return false;
    }
    // Goes back to the grid the user was working in: the column grid when the security panel is
    // closed, otherwise the password grid. isHidden tells whether the panel itself was hidden.
    if ((objeto == Guardar || objeto == Salir) && esc)
        return enfocar(Frame4->isHidden() && Fg1->isVisible() ? static_cast<QWidget *>(Fg1) : Fg2);
    if ((objeto == Extender || objeto == Renglon) && esc)
        return enfocar(Fg1->isVisible() ? static_cast<QWidget *>(Fg1) : Fg2);
    if ((objeto == Sintaxis || objeto == Usuario) && esc)
        return enfocar(Fg1);
    if (objeto == ConsultaSql && esc)
        return enfocar(Salir);
    // In the sort controls Enter walks to the next one, through level and direction in tab order,
    // and Escape goes to the exit button.
    for (QComboBox *c : Orden) {
        if (objeto != c)
            continue;
        if (esc)
            return enfocar(Salir);
        if (enter) {
            focusNextChild();
            return true;
        }
    }
    for (QRadioButton *b : Option1) {
        if (objeto != b)
            continue;
        if (esc)
            return enfocar(Salir);
        if (enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------- user choice

void MDIInicioFormato::MostrarDefinicionUsuario(const QString &usuario)
{
    // Shows the definition of one user and makes him the target of the next save. Each part is
    // loaded under its own ConManejoDeErrores, so a damaged password text, for example, still
    // leaves the columns and the sort on screen.
    m_usuario = usuario;
    m_cargando = true;
    std::optional<DefinicionLista> d;
    ConManejoDeErrores([&] {
        // Reading makes the user's row, as a copy of the default row, when
        // he has none.
        d = LeerDefinicion(entorno().base, m_tabla, m_usuario, false);
        if (!d)
            AvisarTablaInexistente(m_tabla);
    });
    // The designer is where a definition that cannot be read whole is saved
    // right again: it shows it, and why.
    if (d && !d->Aviso.isEmpty())
        MsgBox(d->Aviso, Botones::Aceptar, Icono::Exclamacion, QStringLiteral("Veltrano"));
    if (d) {
        ConManejoDeErrores([&] {
            fijarSql(d->Sentencia);
            Extender->setChecked(d->Extender != 0);
            Renglon->setChecked(d->Renglon != 0);
            Altura->setText(QString::number(d->Altura));
            // The order is essential: the query is run first to fill Fg1 with its real fields,
            // those rows are read back, the stored column settings are laid over them, and the
            // result is shown again. Without a query result there are no rows for the settings to
            // go to.
            ProbarSentencia();
            QList<ColumnaDiseno> columnas = Columnas();
            AplicarCadenaColumnas(columnas, d->Cadena);
            mostrarColumnas(columnas);
        });
        ConManejoDeErrores([&] {
            CargarSeguridad(m_seguridad, d->Seguridad);
            mostrarSeguridadFilas();
        });
        // Comes after the columns because the sort combos offer the fields now in Fg1.
        ConManejoDeErrores([&] { cargarOrden(d->Ordenar); });
    }
    ConsultaSql->setPlainText(d ? d->Busqueda : QString());
    // Without a definition the marks come from an empty text, and the count keeps the list as long
    // as the toolbar, which MarcarBoton needs to index it.
    m_marcas = MarcasDePermisos(d ? d->Permisos : QString(), int(m_botones.size()));
    mostrarMarcas();
    // fijarSql raised the flag while loading. Cleared here, it means from now on that the user
    // changed the query.
    m_sqlModificada = false;
    m_cargando = false;
    // Resets the targets to the shown user alone, so ticks made for the previous user do not carry
    // over to the next save.
    for (int i = 0; i < Lista->count(); ++i)
        Lista->item(i)->setCheckState(Lista->item(i)->text() == m_usuario ? Qt::Checked : Qt::Unchecked);
    if (Check0->isChecked()) {
        Check0->setChecked(false);
        todosClic();
    }
    Lista->hide();
}

void MDIInicioFormato::mostrarMarcas()
{
    // Copies m_marcas to the buttons. A position beyond the list reads as false, so a button with
    // no stored mark shows as allowed.
    for (int i = 0; i < m_botones.size(); ++i) {
        QAction *b = m_botones.at(i);
        if (!b->isSeparator())
            b->setChecked(m_marcas.value(i));
    }
}

void MDIInicioFormato::MarcarBoton(int boton)
{
    // Flips the refusal mark of a button numbered from 1. The action has already toggled itself on
    // the click; setting it again from m_marcas keeps picture and data equal. Separators, numbers
    // out of range and a switched-off permissions box change nothing.
    const int i = boton - 1;
    if (i < 0 || i >= m_botones.size() || m_botones.at(i)->isSeparator() || !AplicarPermisos->isChecked())
        return;
    m_marcas[i] = !m_marcas.at(i);
    m_botones.at(i)->setChecked(m_marcas.at(i));
}

void MDIInicioFormato::aplicarInterruptores()
{
    // An unticked apply box leaves its part out of the save, so the controls for that part are
    // disabled with it. The security and sort boxes disable the buttons that open their panels.
    for (QAction *b : std::as_const(m_botones))
        if (!b->isSeparator())
            b->setEnabled(AplicarPermisos->isChecked());
    Seguro->setEnabled(AplicarSeguridad->isChecked());
    Ordena->setEnabled(AplicarOrdenar->isChecked());
    Sintaxis->setEnabled(AplicarSql->isChecked());
}

void MDIInicioFormato::todosClic()
{
    // Ticks everybody, or goes back to the shown user alone. Unticking also turns all four apply
    // boxes on again, whatever they were before.
    const bool todos = Check0->isChecked();
    for (int i = 0; i < Lista->count(); ++i) {
        QListWidgetItem *item = Lista->item(i);
        item->setCheckState(todos || item->text() == m_usuario ? Qt::Checked : Qt::Unchecked);
    }
    // Everyone at once gets the same query, columns and sort; each keeps his
    // own rights and passwords.
    AplicarPermisos->setChecked(!todos);
    AplicarSeguridad->setChecked(!todos);
    AplicarOrdenar->setChecked(true);
    AplicarSql->setChecked(true);
}

void MDIInicioFormato::MostrarLista()
{
    // Toggles the list of target users. The panels are closed and the query contracted first,
    // since they would share the same area, and the list is raised above the grid when it appears.
    Frame4->hide();
    Frame5->hide();
    ExtenderSql(false);
    Lista->setVisible(Lista->isHidden());
    if (Lista->isVisible())
        Lista->raise();
    focusNextChild();
}

void MDIInicioFormato::ExtenderSql(bool extender)
{
    // Resizes the query area. Contracted, the frame ends at 60 + 2970 = 3030, just above the grid
    // at 3090; extended, it ends at 6090 and covers part of it, hence the raise and lower at the
    // end.
    const int alto = extender ? kAltoSqlExtendido : kAltoSqlContraido;
    colocar(Frame2, 60, 60, 12780, alto);
    const int altoSql = extender ? kAltoSentenciaExtendida : kAltoSentenciaContraida;
    // Contracted, the box ends at 1300 + 7300 = 8600 and leaves room for ConsultaSql at 8700.
    // Extended, it reaches 12640, the right edge ConsultaSql had, so that box is hidden.
    colocar(Sql, 1300, 1170, extender ? 11340 : 7300, altoSql);
    ConsultaSql->setVisible(!extender);
    // Keeps the arrows level with the bottom of the query box: 1170 + 1350 - 330 = 2190
    // contracted, 5475 extended.
    const int yFlecha = 1170 + altoSql - 330;
    colocar(Down, 120, yFlecha, 330, 330);
    colocar(Up, 120, yFlecha, 330, 330);
    colocar(F8, 520, yFlecha + 30, 400, 285);
    Down->setVisible(!extender);
    Up->setVisible(extender);
    if (extender)
        Frame2->raise();
    else
        Frame2->lower();
}

bool MDIInicioFormato::SqlExtendida() const
{
    // isHidden reflects the explicit hide and show calls, so the answer also holds before the
    // window is on screen, when isVisible would be false for both arrows.
    return !Up->isHidden();
}

void MDIInicioFormato::BloquearSql()
{
    // Toggles between read-only and editable, and shows the state by the background: button colour
    // when locked, window colour when open. The focus moves to the query either way.
    m_sqlBloqueada = !m_sqlBloqueada;
    Sql->setReadOnly(m_sqlBloqueada);
    QPalette paleta = Sql->palette();
    paleta.setColor(QPalette::Base,
                    m_sqlBloqueada ? Sintaxis->palette().color(QPalette::Button) : palette().color(QPalette::Window));
    Sql->setPalette(paleta);
    Sql->setFocus();
}

void MDIInicioFormato::parpadear()
{
    // Six ticks of half a second make a cycle of three seconds: the label hides on the fifth and
    // returns on the sixth, when the count starts over. It is therefore dark for half a second in
    // every three.
    ++m_parpadeo;
    if (m_parpadeo == 5) {
        Label1->hide();
    } else if (m_parpadeo >= 6) {
        m_parpadeo = 0;
        Label1->show();
    }
}

void MDIInicioFormato::CopiarColumnas()
{
    ConManejoDeErrores([this] { CopiarAlPortapapeles(*Fg1, true); });
}

// ---------------------------------------------------------------- query and columns

QString MDIInicioFormato::sqlTexto() const
{
    return Sql->toPlainText();
}

void MDIInicioFormato::fijarSql(const QString &texto)
{
    // Setting equal text would still reset the cursor and the undo history and raise
    // m_sqlModificada, so it is skipped.
    if (Sql->toPlainText() != texto)
        Sql->setPlainText(texto);
}

QList<ColumnaDiseno> MDIInicioFormato::Columnas() const
{
    // Reads the column settings back from the grid, which is their one store while the window is
    // open. Changing the query, saving and filling the sort combos all go through here, so edits
    // in the cells count at once.
    QList<ColumnaDiseno> columnas;
    for (int f = Fg1->filasFijas(); f < Fg1->filas(); ++f) {
        ColumnaDiseno c;
        c.Campo = Fg1->texto(f, kColCampo);
        c.Tipo = Fg1->texto(f, kColTipo);
        c.AlineacionTitulo = Fg1->texto(f, kColAlinearTitulo);
        c.Alineacion = Fg1->texto(f, kColAlinear);
        c.Ancho = Fg1->texto(f, kColAncho);
        c.Formato = Fg1->texto(f, kColFormato);
        c.Oculta = textoOculta(m_ocultas.value(f - 1), Fg1->marca(f, kColOcultar) == MarcaCelda::Marcada);
        c.Filtro = Fg1->texto(f, kColBuscar);
        columnas << c;
    }
    return columnas;
}

void MDIInicioFormato::mostrarColumnas(const QList<ColumnaDiseno> &columnas)
{
    // Replaces all column rows, keeping the heading. m_ocultas is refilled in the same loop, one
    // entry for each row, because the tick alone cannot give back the original text of the flag.
    Fg1->fijarFilas(Fg1->filasFijas());
    m_ocultas.clear();
    for (const ColumnaDiseno &c : columnas) {
        const int f = Fg1->agregarFila();
        Fg1->fijarTexto(f, kColCampo, c.Campo);
        Fg1->fijarTexto(f, kColTipo, c.Tipo);
        Fg1->fijarTexto(f, kColAlinearTitulo, c.AlineacionTitulo);
        Fg1->fijarTexto(f, kColAlinear, c.Alineacion);
        Fg1->fijarTexto(f, kColAncho, c.Ancho);
        Fg1->fijarTexto(f, kColFormato, c.Formato);
        Fg1->fijarMarca(f, kColOcultar, ValorNumerico(c.Oculta) != 0 ? MarcaCelda::Marcada : MarcaCelda::Desmarcada);
        Fg1->fijarTexto(f, kColBuscar, c.Filtro);
        m_ocultas << c.Oculta;
    }
}

bool MDIInicioFormato::ProbarSentencia()
{
    // Runs the query to learn its fields and rebuilds Fg1 from them, carrying over the settings
    // already made. Returns true only if the query ran and the required fields are there; a
    // failure leaves the grid with its heading alone.
    Lista->hide();
    Frame4->hide();
    Frame5->hide();
    // The copy is taken only when there are rows. After a failed query the grid is empty, and
    // copying it then would lose the settings that the next good query should get back.
    if (Fg1->filas() > Fg1->filasFijas())
        m_copia = Columnas();
    Fg1->fijarFilas(Fg1->filasFijas());
    m_ocultas.clear();
    fijarSql(SqlSinOrden(sqlTexto()));
    bool correcta = false;
    ConManejoDeErrores([&] {
        ui().cursorEspera();
        QList<ColumnaDiseno> columnas;
        // The wait cursor has to be taken back before the error is shown, so the exception is
        // caught, the cursor restored and the same exception thrown on.
        try {
            columnas = ColumnasDeSentencia(entorno().base, sqlTexto());
        } catch (...) {
            ui().cursorNormal();
            throw;
        }
        ui().cursorNormal();
        // Applies the settings saved in m_copia to the fields just read, so correcting the query
        // does not cost the widths, formats and filters set before.
        ConservarAjustes(columnas, m_copia);
        mostrarColumnas(columnas);
        // The cursor on the field of the list's current column.
        int fila = 1;
        // Column n of the list matches row n here. With the list on column 4 and ten grid rows the
        // cursor goes to row 4; on column 12, or with no list, it stays on row 1.
        if (m_lista && m_lista->Fg1->columna() > 0 && m_lista->Fg1->columna() < Fg1->filas())
            fila = m_lista->Fg1->columna();
        if (Fg1->filas() > Fg1->filasFijas()) {
            Fg1->fijarCelda(fila, kColAlinearTitulo);
            Fg1->fijarNegrita(fila, kColCampo, fila, kColCampo, true);
            Fg1->mostrarCelda(fila, kColAlinearTitulo);
        }
        correcta = verificarRequeridas(columnas);
    });
    return correcta;
}

bool MDIInicioFormato::verificarRequeridas(const QList<ColumnaDiseno> &columnas)
{
    // FaltaRequerida returns the message to show, or an empty text when the two fields the caller
    // of the designer asked for are covered.
    const QString falta = FaltaRequerida(columnas, m_requerido1, m_requerido2);
    if (falta.isEmpty())
        return true;
    MsgBox(falta, Botones::Aceptar, Icono::Critico, QStringLiteral("Veltrano"));
    return false;
}

void MDIInicioFormato::ConstruirSelectTop()
{
    // Replaces the query with one over the whole table and tries it at once. A name with a space
    // is put in brackets, so "orden compra" gives select * from [orden compra].
    const QString tabla = windowTitle().toLower();
    fijarSql(QStringLiteral("select * from ")
             + (tabla.contains(QLatin1Char(' ')) ? QLatin1Char('[') + tabla + QLatin1Char(']') : tabla));
    ProbarSentencia();
}

void MDIInicioFormato::ConstruirAgregarCampos()
{
    QString tabla = windowTitle().toLower();
    if (tabla.contains(QLatin1Char(' ')))
        tabla = QLatin1Char('[') + tabla + QLatin1Char(']');
    // The present query has to pass first, since its fields are the ones written out. A failed
    // trial leaves the text alone.
    if (!ProbarSentencia())
        return;
    QStringList campos;
    // Fields come out in brackets behind the alias: with clave and nombre the result is select
    // t.[clave], t.[nombre] from the table as t. The new text is not tried here; the raised flag
    // has it tried on saving.
    for (const ColumnaDiseno &c : Columnas())
        campos << QStringLiteral("t.[") + c.Campo + QLatin1Char(']');
    fijarSql(QStringLiteral("select ") + campos.join(QStringLiteral(", ")) + QStringLiteral(" from ") + tabla
             + QStringLiteral(" as t"));
}

void MDIInicioFormato::celdaFg1(int, int columna)
{
    // Decides editing as the cursor arrives: columns 3 to 7 can be changed, while the field, its
    // type and the search text are for reading.
    Fg1->fijarEditable(columna >= kColAlinearTitulo && columna <= kColOcultar);
}

void MDIInicioFormato::siguienteCeldaFg1()
{
    const int f = Fg1->fila();
    const int c = Fg1->columna();
    // Nothing to move from when the cursor is on the heading or on no column.
    if (f < Fg1->filasFijas() || c < 0)
        return;
    int nf = f;
    int nc = c + 1;
    // Past the last column the cursor goes to the field column of the next row: from row 3, column
    // 8 to row 4, column 1. On the last row it returns to the start of that same row.
    if (nc >= Fg1->columnas()) {
        nc = kColCampo;
        if (f + 1 < Fg1->filas())
            nf = f + 1;
    }
    Fg1->fijarCelda(nf, nc);
    Fg1->mostrarCelda(nf, nc);
}

void MDIInicioFormato::teclaFg1(int clave, Qt::KeyboardModifiers modificadores, bool *consumida)
{
    const int f = Fg1->fila();
    const int c = Fg1->columna();
    if (clave == Qt::Key_Escape) {
        Salir->setFocus();
        *consumida = true;
    } else if (clave == Qt::Key_Return || clave == Qt::Key_Enter) {
        siguienteCeldaFg1();
        *consumida = true;
    } else if (clave == Qt::Key_Delete) {
        *consumida = true;
        // Delete puts a cell back to a neutral value by column: 0 for alignments, 180 for the
        // width, empty for the format and unticked for the hidden flag. On the heading it does
        // nothing, though the key still counts as consumed.
        if (f < Fg1->filasFijas())
            return;
        if (c == kColAlinearTitulo || c == kColAlinear) {
            Fg1->fijarTexto(f, c, QStringLiteral("0"));
        } else if (c == kColAncho) {
            Fg1->fijarTexto(f, c, QStringLiteral("180"));
        } else if (c == kColFormato) {
            LimpiarCelda(*Fg1);
        } else if (c == kColOcultar) {
            Fg1->fijarMarca(f, c, MarcaCelda::Desmarcada);
            // The tick is changed in code here, so the text beside it is set as well; otherwise
            // the two would disagree until the next read.
            if (f - 1 < m_ocultas.size())
                m_ocultas[f - 1] = QStringLiteral("0");
        }
    } else if (clave == Qt::Key_C && modificadores & Qt::ControlModifier) {
        *consumida = true;
        ConManejoDeErrores([this] { CopiarAlPortapapeles(*Fg1, false); });
    }
}

// ---------------------------------------------------------------- security panel

void MDIInicioFormato::MostrarSeguridad()
{
    // Only one of the two panels is shown at a time, as both take the same rectangle; the other
    // and the user list are hidden first.
    Lista->hide();
    Frame5->hide();
    Frame4->show();
    Frame4->raise();
    Fg2->setFocus();
}

void MDIInicioFormato::mostrarSeguridadFilas()
{
    // Redraws the rows from m_seguridad, which holds the real values. What the cells show depends
    // on the two show boxes, so it must not be read back as a password without the comparison made
    // in despuesDeEditarFg2.
    for (int i = 0; i < m_seguridad.size(); ++i) {
        const int f = i + kPrimeraOperacion;
        const OperacionSeguridad &o = m_seguridad.at(i);
        if (!o.conCasillas())
            continue;
        Fg2->fijarTexto(f, kColClaveUsuario, ContrasenaMostrada(o.Usuario, Mostrar1->isChecked()));
        Fg2->fijarTexto(f, kColClaveGerente, ContrasenaMostrada(o.Gerente, Mostrar2->isChecked()));
        Fg2->fijarMarca(f, kColPedirUsuario,
                        o.SolicitarUsuario == kCasillaMarcada ? MarcaCelda::Marcada : MarcaCelda::Desmarcada);
        Fg2->fijarMarca(f, kColPedirGerente,
                        o.SolicitarGerente == kCasillaMarcada ? MarcaCelda::Marcada : MarcaCelda::Desmarcada);
        // The hidden columns never hold a stored password's text: only the
        // panel's own rows know it.
        Fg2->fijarTexto(f, 6, QString());
        Fg2->fijarTexto(f, 7, QString());
    }
}

void MDIInicioFormato::celdaFg2(int fila, int columna)
{
    // Editing is open from the user's password to the manager's tick, columns 2 to 5, on rows of
    // real buttons. Separators and headings stay closed.
    const int i = fila - kPrimeraOperacion;
    const bool operacion = i >= 0 && i < m_seguridad.size() && m_seguridad.at(i).conCasillas();
    Fg2->fijarEditable(operacion && columna >= kColClaveUsuario && columna <= kColPedirGerente);
}

void MDIInicioFormato::despuesDeEditarFg2(int fila, int columna)
{
    // Brings an edited cell back into m_seguridad. The ticks are stored as their two states; a
    // password is replaced only if its text really changed.
    const int i = fila - kPrimeraOperacion;
    if (i < 0 || i >= m_seguridad.size())
        return;
    OperacionSeguridad &o = m_seguridad[i];
    if (columna == kColPedirUsuario || columna == kColPedirGerente) {
        const int estado = Fg2->marca(fila, columna) == MarcaCelda::Marcada ? kCasillaMarcada : kCasillaDesmarcada;
        (columna == kColPedirUsuario ? o.SolicitarUsuario : o.SolicitarGerente) = estado;
        return;
    }
    if (columna != kColClaveUsuario && columna != kColClaveGerente)
        return;
    ContrasenaDiseno &c = columna == kColClaveUsuario ? o.Usuario : o.Gerente;
    const bool mostrar = (columna == kColClaveUsuario ? Mostrar1 : Mostrar2)->isChecked();
    // What the cell showed before the edit, left as it was (the mask
    // included), keeps the password it stands for.
    const QString tecleado = Fg2->texto(fila, columna);
    if (tecleado != ContrasenaMostrada(c, mostrar))
        c = ContrasenaDiseno{LimpiarTexto(tecleado), true};
    // Written again after the edit so the cell goes back to the mask when passwords are hidden;
    // what was typed does not stay readable.
    Fg2->fijarTexto(fila, columna, ContrasenaMostrada(c, mostrar));
}

void MDIInicioFormato::siguienteCeldaFg2()
{
    const int f = Fg2->fila();
    const int c = Fg2->columna();
    if (f < kPrimeraOperacion || c < 0)
        return;
    int nf = f;
    int nc = c + 1;
    // Enter circulates through columns 2 to 5: from column 5 it goes to column 2 of the next row,
    // or of the same row if it is the last, and from column 0 or 1 to column 2 of the same row.
    if (c >= kColPedirGerente || c < kColClaveUsuario) {
        nc = kColClaveUsuario;
        if (c >= kColPedirGerente && f + 1 < Fg2->filas())
            nf = f + 1;
    }
    Fg2->fijarCelda(nf, nc);
    Fg2->mostrarCelda(nf, nc);
}

void MDIInicioFormato::teclaFg2(int clave, Qt::KeyboardModifiers, bool *consumida)
{
    if (clave == Qt::Key_Escape) {
        Salir->setFocus();
        *consumida = true;
    } else if (clave == Qt::Key_Return || clave == Qt::Key_Enter) {
        siguienteCeldaFg2();
        *consumida = true;
    } else if (clave == Qt::Key_Delete) {
        *consumida = true;
        const int f = Fg2->fila();
        const int c = Fg2->columna();
        const int i = f - kPrimeraOperacion;
        // Only rows of real buttons can be cleared, and of their columns only the two passwords;
        // the ticks are left as they are.
        if (i < 0 || i >= m_seguridad.size() || !m_seguridad.at(i).conCasillas())
            return;
        if (c == kColClaveUsuario)
            m_seguridad[i].Usuario = ContrasenaDiseno{};
        else if (c == kColClaveGerente)
            m_seguridad[i].Gerente = ContrasenaDiseno{};
        else
            return;
        Fg2->fijarTexto(f, c, QString());
    }
}

void MDIInicioFormato::mostrarContrasenas(int columna, bool mostrar)
{
    // Redraws one password column, plain or masked, and turns the box's caption into the action
    // the next click would do. The stored passwords do not change.
    QCheckBox *caja = columna == kColClaveUsuario ? Mostrar1 : Mostrar2;
    caja->setText(mostrar ? QStringLiteral("Ocultar") : QStringLiteral("Mostrar"));
    for (int i = 0; i < m_seguridad.size(); ++i) {
        const OperacionSeguridad &o = m_seguridad.at(i);
        if (o.conCasillas())
            Fg2->fijarTexto(i + kPrimeraOperacion, columna,
                            ContrasenaMostrada(columna == kColClaveUsuario ? o.Usuario : o.Gerente, mostrar));
    }
    Fg2->setFocus();
}

void MDIInicioFormato::igualar(int columna)
{
    // Nothing to copy from without operations, and at(0) requires at least one entry.
    if (m_seguridad.isEmpty())
        return;
    const bool usuario = columna == kColClaveUsuario;
    // Taken as a copy because the loop below writes to the same list, the first entry included.
    const ContrasenaDiseno primera = usuario ? m_seguridad.at(0).Usuario : m_seguridad.at(0).Gerente;
    for (OperacionSeguridad &o : m_seguridad) {
        if (!o.conCasillas())
            continue;
        (usuario ? o.Usuario : o.Gerente) = primera;
    }
    mostrarSeguridadFilas();
    Fg2->setFocus();
}

// ---------------------------------------------------------------- order panel

void MDIInicioFormato::MostrarOrden()
{
    Lista->hide();
    Frame4->hide();
    Frame5->show();
    Frame5->raise();
    Orden[0]->setFocus();
}

void MDIInicioFormato::cargarOrden(const QString &ordenar)
{
    // The empty first entry means no sort at that level, so index 0 is a valid choice and not a
    // missing one.
    QStringList campos{QString()};
    for (const ColumnaDiseno &c : Columnas())
        campos << c.Campo;
    const OrdenDiseno orden = LeerOrden(ordenar);
    for (int n = 0; n < 3; ++n) {
        QComboBox *lista = Orden[size_t(n)];
        lista->clear();
        lista->addItems(campos);
        const NivelOrden &nivel = orden[size_t(n)];
        // A stored field the query no longer returns gives index -1, which leaves the combo
        // without a choice; ordenElegido then reads an empty field. An empty stored field finds
        // the blank entry at 0.
        lista->setCurrentIndex(campos.indexOf(nivel.Campo));
        (nivel.Descendente ? Option1[size_t(n)] : Option1[size_t(n + 3)])->setChecked(true);
    }
}

OrdenDiseno MDIInicioFormato::ordenElegido() const
{
    OrdenDiseno orden;
    for (int n = 0; n < 3; ++n) {
        // Asks the index first, so a combo with no choice counts as an empty field. The direction
        // needs just the descending button, as its partner at n + 3 is the other half of the pair.
        orden[size_t(n)].Campo = Orden[size_t(n)]->currentIndex() >= 0 ? Orden[size_t(n)]->currentText() : QString();
        orden[size_t(n)].Descendente = Option1[size_t(n)]->isChecked();
    }
    return orden;
}

// ---------------------------------------------------------------- saving and leaving

bool MDIInicioFormato::validarGuardado()
{
    // Refuses a save that would apply nothing. A changed query has to run and contain the required
    // fields before it is stored; an unchanged one is not run again.
    if (!AplicarPermisos->isChecked() && !AplicarSeguridad->isChecked() && !AplicarOrdenar->isChecked()
        && !AplicarSql->isChecked()) {
        MsgBox(QStringLiteral("Se requiere Aplicar Permisos, Aplicar Seguridad, Aplicar Ordenar o Aplicar Sql"),
               Botones::Aceptar, Icono::Exclamacion, QStringLiteral("Veltrano"));
        return false;
    }
    if (m_sqlModificada)
        return ProbarSentencia();
    return true;
}

void MDIInicioFormato::GuardarDefinicion()
{
    if (!validarGuardado())
        return;
    DisenoGuardado d;
    QStringList usuarios;
    // Gathers and converts everything before the database is written. An error in any conversion
    // leaves preparado false and ends the save with nothing stored.
    const bool preparado = ConManejoDeErrores([&] {
        d.Altura = AlturaRenglon(Altura->text());
        d.Sentencia = QuitarBlancos(sqlTexto());
        d.Cadena = QuitarBlancos(CadenaColumnas(Columnas()));
        d.Permisos = CadenaPermisos(m_marcas);
        ui().cursorEspera();
        try {
            // The wait cursor covers this step alone, and it is restored on both ways out before
            // an error can be shown.
            d.Seguridad = QuitarBlancos(CadenaSeguridad(m_seguridad));
        } catch (...) {
            ui().cursorNormal();
            throw;
        }
        ui().cursorNormal();
        // The fields now in the grid go along with the chosen sort, so CadenaOrdenar can set one
        // against the other.
        QStringList campos;
        for (const ColumnaDiseno &c : Columnas())
            campos << c.Campo;
        d.Ordenar = CadenaOrdenar(ordenElegido(), campos);
        d.Extender = Extender->isChecked() ? 1 : 0;
        d.Renglon = Renglon->isChecked() ? 1 : 0;
        // The four flags travel with the full record: the texts are filled in regardless, and the
        // flags say which parts are to be applied.
        d.AplicarSql = AplicarSql->isChecked();
        d.AplicarPermisos = AplicarPermisos->isChecked();
        d.AplicarSeguridad = AplicarSeguridad->isChecked();
        d.AplicarOrdenar = AplicarOrdenar->isChecked();
        // The ticks of the user list are read even if the list is closed. Together with the shown
        // user they give the names the record goes to.
        QList<EntradaUsuario> lista;
        for (int i = 0; i < Lista->count(); ++i)
            lista << EntradaUsuario{Lista->item(i)->text(), Lista->item(i)->checkState() == Qt::Checked};
        usuarios = UsuariosDestino(m_usuario, lista);
    });
    if (!preparado)
        return;
    if (!ConManejoDeErrores([&] { GuardarDiseno(entorno().base, m_tabla, usuarios, d); }))
        return;
    MsgBox(QStringLiteral("Permisos guardados con éxito"), Botones::Aceptar, Icono::Exclamacion,
           QStringLiteral("Veltrano"));
}

void MDIInicioFormato::SalirDisenador()
{
    // What the logged user's list now reads: its query changed, the list runs
    // it again; otherwise it takes the rest of the definition as it stands.
    std::optional<DefinicionLista> ahora;
    // Read from the database and not from the screen, so changes made here but left unsaved do not
    // count.
    ConManejoDeErrores([&] { ahora = LeerDefinicion(entorno().base, m_tabla, entorno().sesion.Usuario, false); });
    const bool propio = m_usuario == entorno().sesion.Usuario;
    // If either reading is missing, both comparisons are false and the list is refreshed only when
    // the shown user is the logged one.
    const bool otraSentencia = ahora && m_inicial && ahora->Sentencia != m_inicial->Sentencia;
    const bool cambiada = ahora && m_inicial
                          && (otraSentencia || ahora->Cadena != m_inicial->Cadena
                              || ahora->Permisos != m_inicial->Permisos || ahora->Extender != m_inicial->Extender
                              || ahora->Renglon != m_inicial->Renglon || ahora->Altura != m_inicial->Altura);
    // A local guarded pointer, like the flags above: after accept() nothing is taken from the
    // designer's own members. It becomes null if the list window is destroyed meanwhile, and then
    // there is nothing to refresh.
    QPointer<VentanaLista> lista = m_lista;
    accept();
    if (!lista)
        return;
    // A new query means new data and possibly other columns, so the form is reloaded. Without one,
    // applying the definition to the list as it stands is enough, for example after a change of
    // width or permissions.
    if (otraSentencia)
        RecargarForma(*lista);
    else if (propio || cambiada)
        AplicarDefinicion(*lista);
}
