/*
 * Edits the account on the list's current row. The constructor locks every box but the two
 * password ones, then LeerUsuario fills them and reopens store and manager flag for an
 * administrator. What LeerUsuario learns, whether an account was read and whether it has a
 * password, decides in guardable if saving is allowed.
 */
#include "frmusuariosc.h"

#include "app/usuarios/cuentasusuario.h"
#include "app/usuarios/frmusuarios.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/entradatexto.h"
#include "platform/grid/rejilla.h"

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

FrmUsuariosC::FrmUsuariosC(FrmUsuarios &lista)
    : VentanaCuentaUsuario(lista, QStringLiteral("Usuarios  CAMBIOS"))
    , Mostrar(new QCheckBox(QStringLiteral("&Mostrar"), this))
{
    setObjectName(QStringLiteral("FrmUsuariosC"));
    Mostrar->setObjectName(QStringLiteral("Mostrar"));
    Mostrar->setVisible(false);
    InstalarTeclasEntrada(Mostrar, Salir);
    layout()->addWidget(Mostrar);
    connect(Mostrar, &QCheckBox::toggled, this, [this](bool ver) {
        for (int i : {1, 2})
            Datos[i]->setEchoMode(ver ? QLineEdit::Normal : QLineEdit::Password);
    });
    // Locked first for everybody; LeerUsuario unlocks 3 and 5 afterwards, so it must run after
    // this loop.
    for (int i : {0, 3, 4, 5}) {
        Datos[i]->setReadOnly(true);
        Etiquetas[i]->setEnabled(false);
    }
    LeerUsuario();
    Salir->setFocus();
}

void FrmUsuariosC::LeerUsuario()
{
    // Stays empty when the read fails or finds nobody; m_leido is then false and saving stays
    // blocked, even for an administrator whose boxes are opened below.
    std::optional<CuentaUsuario> cuenta;
    ConManejoDeErrores([&] {
        const QString usuario = ValorColumna(m_lista, QStringLiteral("usuario")).toString();
        cuenta = LeerCuentaUsuario(entorno().base, usuario);
    });
    if (cuenta) {
        // The stored password is a hash and never comes back into the boxes:
        // they hold only a new password.
        m_leido = true;
        m_tieneContrasena = cuenta->TieneContrasena;
        Datos[0]->setText(cuenta->Usuario);
        Datos[3]->setText(QString::number(cuenta->Tienda));
        Datos[4]->setText(cuenta->Administrador);
        Datos[5]->setText(cuenta->Gerente);
    }
    if (entorno().sesion.Administrador) {
        for (int i : {3, 5}) {
            Etiquetas[i]->setEnabled(true);
            Datos[i]->setReadOnly(false);
        }
        Mostrar->setVisible(true);
    }
    evaluarGuardar();
}

bool FrmUsuariosC::guardable() const
{
    // Empty boxes keep the stored password, but no account is left without one.
    const QString nueva = Datos[1]->text();
    // With a stored password, two empty boxes pass and "abc" with "abc" passes, but "abc" with an
    // empty box does not. Without one, two empty boxes fail too.
    return m_leido && !Datos[0]->text().isEmpty() && nueva == Datos[2]->text()
           && (!nueva.isEmpty() || m_tieneContrasena);
}

void FrmUsuariosC::guardar()
{
    if (!guardable() || !ValidarTienda())
        return;
    // The administrator flag is not filled in, as this window never changes it.
    CuentaUsuario cuenta;
    cuenta.Usuario = Datos[0]->text();
    cuenta.Tienda = int(tienda());
    cuenta.Gerente = BanderaCuenta(Datos[5]->text());
    if (!ConManejoDeErrores([&] { GuardarCuentaUsuario(entorno().base, cuenta, Datos[1]->text()); }))
        return;
    Datos[3]->setText(QString::number(cuenta.Tienda));
    Datos[5]->setText(cuenta.Gerente);
    // Only after a successful save, so the list never shows a change that was refused.
    ConManejoDeErrores([this] { escribirFila(m_lista.Fg1->fila()); });
    accept();
}
