/*
 * Takes a person from program start to an accepted login. The constructor builds the form and
 * wires its keys; cargar() then gives the session provisional values, has a database chosen and
 * reads its administrators, and its answer says whether the form is needed at all. The "Entrar"
 * button and Enter in the password box both lead to Entrar(), which validates the typed pair
 * against that database and hands the accepted user to the session. So cargar() has to run before
 * Entrar(), and both work on the one session held by entorno().
 */
#include "mdiinicioentrada.h"

#include "app/inicio/eleccionbase.h"
#include "app/inicio/login.h"
#include "catalogs/ventanas/enlacesesion.h"
#include "common/sesion/cajacontrasena.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/sistema/sistema.h"
#include "common/texto/entradatexto.h"
#include "lists/cajastexto/cajastexto.h"
#include "platform/ui/interfazusuario.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Members are initialised in the order the class declares them, and each widget gets this window
// as parent, so Qt deletes them with it. Salir must exist before the loop below, which passes it
// to the key handling of both boxes.
MDIInicioEntrada::MDIInicioEntrada(QWidget *parent)
    : QWidget(parent)
    , Nombre(new QLabel(this))
    , Path(new QLabel(this))
    , Datos{new QLineEdit(this), new CajaContrasena(entorno().sesion, this)}
    , Aceptar(new QPushButton(QStringLiteral("Entrar"), this))
    , Salir(new QPushButton(QStringLiteral("Salir"), this))
{
    setObjectName(QStringLiteral("MDIInicioEntrada"));
    setWindowTitle(QStringLiteral("Veltrano"));
    Nombre->setObjectName(QStringLiteral("Nombre"));
    Path->setObjectName(QStringLiteral("Path"));
    Datos[0]->setObjectName(QStringLiteral("Datos0"));
    Datos[1]->setObjectName(QStringLiteral("Datos1"));
    Aceptar->setObjectName(QStringLiteral("Aceptar"));
    Salir->setObjectName(QStringLiteral("Salir"));

    auto *titulo = new QLabel(QStringLiteral("USUARIO"), this);
    QFont grande = titulo->font();
    grande.setBold(true);
    // Scaled from the font in use rather than fixed, so the title keeps its proportion: a 10-point
    // font gives 14 points.
    grande.setPointSizeF(grande.pointSizeF() * 1.4);
    titulo->setFont(grande);
    titulo->setAlignment(Qt::AlignCenter);

    EnmascararConMas(Datos[0]);
    // The user box is only masked: it is trimmed, cleaned and coloured like
    // every entry box. The password box keeps exactly what was typed and
    // colours itself.
    MarcarSoloEnmascarada(Datos[0]);
    // It names no catalog: it borrows only the session's focus colour, which
    // the load draws after the box exists.
    ActivarCajaTexto(Datos[0], this, EnlaceColorSesion(entorno()));
    for (QLineEdit *caja : Datos) {
        caja->setMaxLength(20);
        InstalarTeclasEntrada(caja, Salir);
        // textChanged, unlike textEdited, also fires when code sets the text, so the button stays
        // in step with changes nobody typed.
        connect(caja, &QLineEdit::textChanged, this, &MDIInicioEntrada::habilitarEntrar);
    }
    // Enter in the password box logs in; installed last, so it sees the key first.
    Datos[1]->installEventFilter(this);
    // The user name is upper-cased as it is typed.
    connect(Datos[0], &QLineEdit::textEdited, this, [this] { AplicarMayusculas(Datos[0], entorno().empresa); });
    // These three filters bring the buttons' Enter and Escape and the double click on the path to
    // eventFilter, which tells the objects apart by pointer.
    Aceptar->installEventFilter(this);
    Salir->installEventFilter(this);
    Path->installEventFilter(this);
    Path->setToolTip(QStringLiteral("Doble click para abrir una base de datos"));
    Path->setWordWrap(true);
    // Both boxes start empty and no textChanged has fired yet, so without this line the button
    // would be enabled until the first keystroke.
    Aceptar->setEnabled(false);
    connect(Aceptar, &QPushButton::clicked, this, &MDIInicioEntrada::Entrar);
    connect(Salir, &QPushButton::clicked, this, &QWidget::close);

    auto *formulario = new QFormLayout;
    formulario->addRow(QStringLiteral("Usuario:"), Datos[0]);
    formulario->addRow(QStringLiteral("Contraseña:"), Datos[1]);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Aceptar);
    botones->addWidget(Salir);
    auto *linea = new QFrame(this);
    linea->setFrameShape(QFrame::HLine);
    linea->setFrameShadow(QFrame::Sunken);
    auto *capa = new QVBoxLayout(this);
    capa->addWidget(titulo);
    capa->addLayout(formulario);
    capa->addLayout(botones);
    capa->addWidget(linea);
    capa->addWidget(Nombre);
    capa->addWidget(Path);
    setTabOrder(Datos[0], Datos[1]);
    setTabOrder(Datos[1], Aceptar);
    setTabOrder(Aceptar, Salir);
    setMinimumWidth(380);
    Datos[0]->setFocus();
}

InicioEntrada MDIInicioEntrada::cargar()
{
    // Stops before the session is touched; a true answer here ends the program.
    if (ChecarSeparadorDecimal())
        return InicioEntrada::Terminar;
    Sesion &s = entorno().sesion;
    // A provisional identity for the time before anyone is accepted; TomarAcceso or
    // EntrarSinUsuario puts the real one in its place.
    s.Administrador = true;
    s.Usuario = QStringLiteral("ADMINISTRADOR");
    ElegirColorFoco();
    const QString equipo = NombreEquipo();
    Nombre->setText(equipo);
    s.Tienda = 1;
    // The label shows the whole computer name, while the session keeps at most its first 20
    // characters.
    s.Equipo = equipo.left(20);
    entorno().empresa.Utilizar_Mayusculas = true;

    // Only Terminar and Lista leave the loop; any other answer asks for a database again.
    for (;;) {
        const EleccionBase r = ElegirBaseDatos();
        if (r == EleccionBase::Terminar)
            return InicioEntrada::Terminar;
        if (r == EleccionBase::Lista)
            break;
    }
    Path->setText(entorno().conexion.RutaBase);

    Administradores administradores;
    // A table that cannot be read keeps the window open: nobody enters without
    // a login because of a failure.
    if (!ConManejoDeErrores([&] { administradores = LeerAdministradores(entorno().base); }))
        return InicioEntrada::Login;
    // Done before the branch because both outcomes need it: the login path gets the two
    // authorising passwords, the direct path gets them emptied.
    TomarAdministradores(administradores, s);
    if (administradores.HayAdministrador)
        return InicioEntrada::Login;
    EntrarSinUsuario(s);
    return InicioEntrada::EntradaDirecta;
}

void MDIInicioEntrada::Entrar()
{
    Acceso acceso;
    const bool validado = ConManejoDeErrores([&] {
        const BaseDatos &base = entorno().base;
        // Only the user name is cleaned. The password goes as typed, because it is compared
        // exactly and a space at either end counts.
        acceso = ValidarUsuario(base, LimpiarTexto(Datos[0]), Datos[1]->text());
        // Leaves the lambda only. A refusal is a normal answer, not a failure, so the session
        // stays as it was and the switch below tells the user.
        if (acceso.Resultado != ResultadoAcceso::Aceptado)
            return;
        Sesion &s = entorno().sesion;
        TomarAcceso(acceso, s);
        // The administrator's or the manager's password may be the one just
        // rewritten as a hash.
        if (acceso.ContrasenaReescrita)
            TomarAdministradores(LeerAdministradores(base), s);
    });
    // After a failure `acceso` may still hold its default, UsuarioNoRegistrado; without this
    // return the switch would report an unknown user when the table could not be read.
    if (!validado)
        return;
    switch (acceso.Resultado) {
    case ResultadoAcceso::UsuarioNoRegistrado:
        MsgBox(QStringLiteral("Usuario no registrado para acceso al sistema"), Botones::Aceptar, Icono::Exclamacion);
        Datos[0]->setFocus();
        return;
    case ResultadoAcceso::ContrasenaNoValida:
        MsgBox(QStringLiteral("Contraseña no válida para acceso al sistema"), Botones::Aceptar, Icono::Exclamacion);
        Datos[1]->setFocus();
        return;
    case ResultadoAcceso::Aceptado:
        break;
    }
    // With a direct connection the receiver runs to its end inside this line, before close(); a
    // queued one would reverse that order.
    Q_EMIT accesoConcedido();
    close();
}

// Looks at the raw text, so a box holding only spaces counts as filled. The result also governs
// Enter in the password box, since eventFilter asks whether Aceptar is enabled.
void MDIInicioEntrada::habilitarEntrar()
{
    Aceptar->setEnabled(!Datos[0]->text().isEmpty() && !Datos[1]->text().isEmpty());
}

bool MDIInicioEntrada::eventFilter(QObject *objeto, QEvent *evento)
{
    // The double click is consumed either way, but the window closes only when OlvidarBaseDatos()
    // answers true.
    if (objeto == Path && evento->type() == QEvent::MouseButtonDblClick) {
        if (OlvidarBaseDatos())
            close();
        return true;
    }
    if (evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent *>(evento)->key();
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    // While the button is disabled, Enter is not consumed and goes on to the box's other handling.
    if (objeto == Datos[1] && enter && Aceptar->isEnabled()) {
        Entrar();
        return true;
    }
    if (objeto == Aceptar || objeto == Salir) {
        if (tecla == Qt::Key_Escape) {
            Datos[0]->setFocus();
            return true;
        }
        if (enter) {
            static_cast<QPushButton *>(objeto)->click();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}
