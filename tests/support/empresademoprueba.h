#pragma once

// The demo company as the program's windows meet it: the session on the
// test's database, the program's windows and handlers installed, the main
// window shown and its menu entries opened. For the test folders that link
// the whole program (app).
#include "baseprueba.h"
#include "capturas.h"
#include "empresademo.h"

#include "app/inicio/inicio.h"
#include "app/ventanaprincipal/mdiinicio.h"
#include "common/sesion/entorno.h"
#include "principalprueba.h"

#include <QImage>
#include <QMdiSubWindow>
#include <QPainter>
#include <QtTest>

// The session's records as the login leaves them on the test's database, at
// store 1. A direct entry (no login) gives every menu right.
inline void FijarSesionPrueba(const BasePrueba &base, const QString &usuario = QStringLiteral("ADMINISTRADOR"),
                              bool administrador = true, bool entradaDirecta = true)
{
    Entorno &e = entorno();
    e.conexion = base.conexion();
    e.base = base.bd();
    e.sesion.Usuario = usuario;
    e.sesion.Administrador = administrador;
    e.sesion.EntradaDirecta = entradaDirecta;
    e.sesion.Tienda = 1;
}

// The demo company loaded into the test's database and entered by the
// administrator without a login (the demo has no users), with the program's
// windows and handlers installed.
inline void EntrarEmpresaDemo(const BasePrueba &base)
{
    CargarEmpresaDemo(base.bd());
    FijarSesionPrueba(base);
    InstalarPrograma();
}

// The main window shown at `tamano`; false when it never reached the screen.
inline bool MostrarPrincipal(MDIInicio &v, const QSize &tamano = QSize(1100, 680))
{
    v.resize(tamano);
    v.show();
    return QTest::qWaitForWindowExposed(&v);
}

// Entry `indice` of `menu` clicked on the main window: the child window
// `ventana` it opened, as T; null when none opened or it is of another class.
// `sub`, when given, gets the child's frame.
template<typename T>
T *AbrirDesdeMenu(MDIInicio &v, const QString &menu, int indice, const QString &ventana, QMdiSubWindow **sub = nullptr)
{
    v.ClickMenu(menu, indice);
    QMdiSubWindow *abierta = v.VentanaAbierta(ventana);
    if (sub)
        *sub = abierta;
    return abierta ? qobject_cast<T *>(abierta->widget()) : nullptr;
}

// The picture of `fondo` with `encima` (a dialog or a menu open over it)
// drawn where it shows on the screen, saved as `archivo` in the pictures'
// folder.
inline bool GuardarImagenSobre(QWidget &fondo, QWidget &encima, const QString &archivo)
{
    QImage imagen = fondo.grab().toImage();
    QPainter p(&imagen);
    p.drawPixmap(encima.mapToGlobal(QPoint(0, 0)) - fondo.mapToGlobal(QPoint(0, 0)), encima.grab());
    p.end();
    return imagen.save(CarpetaCapturas() + QLatin1Char('/') + archivo);
}
