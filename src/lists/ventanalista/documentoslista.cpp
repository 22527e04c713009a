#include "ventanalista.h"

#include "barralista.h"

#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/errores.h"
#include "lists/bajas/mdiiniciobajas.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QToolBar>

void VentanaLista::CerrarLista()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void VentanaLista::DarDeBaja()
{
    BajaDesdeLista(*this);
}

void VentanaLista::BorrarRegistro()
{
    BorradoDesdeLista(*this);
}

void VentanaLista::CopiarSeleccion()
{
    if (!operacionPermitida(5))
        return;
    ConManejoDeErrores([&] { CopiarAlPortapapeles(*Fg1, false); });
}

bool VentanaLista::operacionPermitida(int posicion)
{
    return habilitado(posicion) && tieneFilaDeDatos() && VerificarSeguridad(*this, posicion);
}

void VentanaLista::teclaDeLaBase(int clave)
{
    // The filter and the designer are Ctrl keys of the base; the others it
    // takes bare.
    const bool conCtrl = clave == Qt::Key_B || clave == Qt::Key_F9;
    VentanaLista::teclaLista(clave, conCtrl ? Qt::ControlModifier : Qt::NoModifier);
}

void VentanaLista::abrirDesdeBoton(int posicion, const QString &ventana)
{
    if (!habilitado(posicion))
        return;
    AbrirVentanaModal(ventana, this);
}

bool VentanaLista::abrirConFila(int posicion, const QString &ventana, QString &registro,
                                const std::function<QString()> &clave)
{
    if (!habilitado(posicion) || !tieneFilaDeDatos())
        return false;
    registro = clave();
    AbrirVentanaModal(ventana, this);
    return true;
}

bool VentanaLista::verReporte(const QString &nombre, const QString &clave)
{
    bool hecho = false;
    ConManejoDeErrores([&] { hecho = LlamarManejador(manejadores().reportes, nombre, clave); });
    return hecho;
}

bool VentanaLista::imprimirFormato(int documento, const QString &clave)
{
    // The format reports its own failures; the list only takes the focus back.
    bool impreso = false;
    ConManejoDeErrores([&] {
        const auto &imprimir = manejadores().imprimirFormato;
        if (!imprimir)
            AvisarNoDisponible();
        else
            impreso = imprimir(documento, clave);
    });
    if (!impreso)
        Fg1->setFocus();
    return impreso;
}

QAction *VentanaLista::agregarBoton(const QString &texto, const QString &ayuda, std::function<void()> operacion)
{
    return AgregarBotonLista(*this, texto, ayuda, std::move(operacion));
}

void VentanaLista::menuBoton(QAction *boton, const QList<std::pair<QString, std::function<void()>>> &entradas)
{
    MenuBotonLista(*this, boton, entradas);
}

void VentanaLista::agregarBajasYCambios(const std::function<void()> &cambios, const QString &ayudaBajas)
{
    menuBoton(agregarBoton(QStringLiteral("Bajas"), ayudaBajas, [this] { DarDeBaja(); }),
              {{QStringLiteral("Borrar"), [this] { BorrarRegistro(); }}});
    agregarBoton(QStringLiteral("Cambios"), QStringLiteral("Enter"), cambios);
}

void VentanaLista::conectarFilas(const std::function<void()> &altas, const std::function<void()> &cambios)
{
    connect(Fg1, &Rejilla::dobleClic, this, cambios);
    ActivarMenuContextualLista(*this, {altas, [this] { DarDeBaja(); }, cambios, [this] { CopiarSeleccion(); }});
}
