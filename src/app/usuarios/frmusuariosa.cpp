/*
 * Adds an account from the boxes of the shared account window and appends it to the list. Saving
 * checks the boxes, stores the account, copies the stored values back and only then writes the
 * grid row.
 */
#include "frmusuariosa.h"

#include "app/usuarios/cuentasusuario.h"
#include "app/usuarios/frmusuarios.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/entradatexto.h"
#include "platform/grid/rejilla.h"

#include <QLineEdit>
#include <QPushButton>

FrmUsuariosA::FrmUsuariosA(FrmUsuarios &lista)
    : VentanaCuentaUsuario(lista, QStringLiteral("Usuarios  ALTAS"))
{
    setObjectName(QStringLiteral("FrmUsuariosA"));
    Datos[0]->setFocus();
}

bool FrmUsuariosA::guardable() const
{
    return !Datos[0]->text().isEmpty() && !Datos[1]->text().isEmpty() && Datos[1]->text() == Datos[2]->text();
}

void FrmUsuariosA::guardar()
{
    // Checked again here, and the store is validated only at this point.
    if (!guardable() || !ValidarTienda())
        return;
    CuentaUsuario cuenta;
    cuenta.Usuario = LimpiarTexto(Datos[0]);
    cuenta.Tienda = int(tienda());
    cuenta.Administrador = Datos[4]->text();
    cuenta.Gerente = Datos[5]->text();
    // The answer replaces the typed account, so the boxes below show the values as stored, not as
    // typed.
    const bool guardado = ConManejoDeErrores(
        [&] { cuenta = AgregarUsuario(entorno().base, cuenta, Datos[1]->text()); });
    if (!guardado)
        return;
    Datos[0]->setText(cuenta.Usuario);
    Datos[3]->setText(QString::number(cuenta.Tienda));
    Datos[4]->setText(cuenta.Administrador);
    Datos[5]->setText(cuenta.Gerente);
    // The account is already stored here: an error in the grid is handled apart and the window
    // still closes.
    ConManejoDeErrores([this] {
        Rejilla &g = *m_lista.Fg1;
        const int fila = g.agregarFila();
        escribirFila(fila);
        g.fijarCelda(fila, g.columnasFijas());
        g.mostrarCelda(fila, g.columnasFijas());
    });
    accept();
}
