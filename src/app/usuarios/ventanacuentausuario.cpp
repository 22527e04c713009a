/*
 * Builds the dialog that the account windows derive from: six boxes in a grid, a save button, an
 * exit button and helpers for the derived code. Each text change runs evaluarGuardar, which asks
 * the derived guardable() whether saving is allowed, and a click on the save button goes to the
 * derived guardar(). That code can use ValidarTienda to check the store box and escribirFila to
 * copy the boxes into the list's grid. The boxes are addressed by position, so the arrays and
 * index tests here must keep one order.
 */
#include "ventanacuentausuario.h"

#include "app/usuarios/cuentasusuario.h"
#include "app/usuarios/frmusuarios.h"
#include "catalogs/ventanas/enlacesesion.h"
#include "common/sesion/cajacontrasena.h"
#include "common/sesion/entorno.h"
#include "common/texto/entradatexto.h"
#include "common/texto/texto.h"
#include "lists/cajastexto/cajastexto.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/botonespie.h"
#include "platform/ui/interfazusuario.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

VentanaCuentaUsuario::VentanaCuentaUsuario(FrmUsuarios &lista, const QString &titulo)
    : QDialog(&lista)
    , Guardar(new QPushButton(QStringLiteral("Guardar"), this))
    , Salir(new QPushButton(QStringLiteral("Salir"), this))
    , m_lista(lista)
{
    setWindowTitle(titulo);
    Entorno &e = entorno();
    const char *const etiquetas[6] = {
        "Usuario:", "Contraseña:", "Confirmar Contraseña:", "Tienda:", "Administrador:", "Gerente:"};
    const int largos[6] = {20, 20, 20, 1, 1, 1};
    auto *rejilla = new QGridLayout;
    const EnlaceCajas enlace = EnlaceColorSesion(e);
    for (int i = 0; i < 6; ++i) {
        const bool contrasena = i == 1 || i == 2;
        QLineEdit *caja = contrasena ? new CajaContrasena(e.sesion, this) : new QLineEdit(this);
        caja->setObjectName(QStringLiteral("Datos%1").arg(i));
        caja->setMaxLength(largos[i]);
        caja->setAlignment(Qt::AlignCenter);
        Datos[i] = caja;
        Etiquetas[i] = new QLabel(QString::fromUtf8(etiquetas[i]), this);
        Etiquetas[i]->setBuddy(caja);
        rejilla->addWidget(Etiquetas[i], i, 0, Qt::AlignRight);
        rejilla->addWidget(caja, i, 1);
        if (!contrasena) {
            if (i == 3) {
                FijarTag(caja, QStringLiteral("1"));
                // The default is set before textChanged is connected below, so it cannot reach the
                // pure virtual guardable() while this base constructor is still running.
                caja->setText(QStringLiteral("1"));
            }
            ActivarCajaTexto(caja, this, enlace);
            ActivarMayusculas(caja, e.empresa);
        }
        InstalarTeclasEntrada(caja, Salir);
        // The save rule is the window's own: it runs once the window is made.
        connect(caja, &QLineEdit::textChanged, this, &VentanaCuentaUsuario::evaluarGuardar);
    }
    // Leaving either flag box rewrites both: only "S" stays.
    for (int i : {4, 5})
        Datos[i]->installEventFilter(this);
    // The button stays off until a box changes or evaluarGuardar is called, so a window that fills
    // its boxes with unchanged text must call it itself.
    Guardar->setEnabled(false);
    // QDialog clicks an auto-default button when Enter is pressed in a box; turning this off on
    // both buttons prevents that.
    Guardar->setAutoDefault(false);
    Salir->setAutoDefault(false);
    connect(Guardar, &QPushButton::clicked, this, [this] { guardar(); });
    connect(Salir, &QPushButton::clicked, this, &QDialog::reject);

    auto *capa = new QVBoxLayout(this);
    capa->addLayout(rejilla);
    capa->addLayout(FilaBotones({Guardar, Salir}, this));
    EscapeDeBotones({Guardar, Salir}, [this] { return Datos[0]; });
    setMinimumWidth(360);
}

double VentanaCuentaUsuario::tienda() const
{
    return ValorNumerico(Datos[3]->text());
}

bool VentanaCuentaUsuario::ValidarTienda()
{
    if (TiendaAceptada(tienda()))
        return true;
    MsgBox(kAvisoTienda.toString(), Botones::Aceptar, Icono::Exclamacion);
    Datos[3]->setFocus();
    return false;
}

void VentanaCuentaUsuario::escribirFila(int fila)
{
    Rejilla &g = *m_lista.Fg1;
    const int primera = g.columnasFijas();
    for (int i : {0, 3, 4, 5}) {
        // The password boxes 1 and 2 have no column, so later boxes move two places left. With one
        // fixed column, box 0 goes to column 1 and boxes 3, 4 and 5 to columns 2, 3 and 4.
        const int columna = primera + (i == 0 ? 0 : i - 2);
        if (columna < g.columnas())
            g.fijarTexto(fila, columna, Datos[i]->text());
    }
}

void VentanaCuentaUsuario::evaluarGuardar()
{
    Guardar->setEnabled(guardable());
}

bool VentanaCuentaUsuario::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusOut && (objeto == Datos[4] || objeto == Datos[5])) {
        // A changed flag fires textChanged and so runs the save rule again. Returning false
        // afterwards lets the box handle its own loss of focus.
        for (int i : {4, 5})
            Datos[i]->setText(BanderaCuenta(Datos[i]->text()));
        return false;
    }
    if (evento->type() == QEvent::KeyPress && (objeto == Guardar || objeto == Salir)) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // A QPushButton without auto-default does not act on Enter, so the click is made here;
            // click() does nothing while the button is disabled.
            static_cast<QPushButton *>(objeto)->click();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
