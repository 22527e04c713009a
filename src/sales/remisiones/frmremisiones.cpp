#include "frmremisiones.h"

#include "common/sesion/entorno.h"
#include "lists/bajas/mdiiniciobajas.h"

#include <QAction>
#include <QApplication>
#include <QToolBar>

FrmRemisiones::FrmRemisiones(QWidget *padre)
    : VentanaLista(QStringLiteral("Remisiones"), true, padre)
{
    setObjectName(QStringLiteral("FrmRemisiones"));
    Requerido1 = QStringLiteral("remision");
    Requerido2 = QStringLiteral("periodo");
    const auto agregar = [this](const QString &texto, const QString &ayuda, auto operacion) {
        QAction *a = Toolbar1->addAction(texto);
        a->setToolTip(ayuda);
        connect(a, &QAction::triggered, this, operacion);
    };
    agregar(QStringLiteral("Altas"), QStringLiteral("Insert"), [this] { AbrirAltas(); });
    agregar(QStringLiteral("Bajas"), QStringLiteral("Supr"), [this] { DarDeBaja(); });
    agregar(QStringLiteral("Cambios"), QStringLiteral("Enter"), [this] { AbrirCambios(); });
}

void FrmRemisiones::AbrirAltas()
{
    if (!habilitado(1))
        return;
    AbrirVentanaModal(QStringLiteral("FrmRemisionesA"), this);
}

void FrmRemisiones::AbrirCambios()
{
    if (!habilitado(3) || !tieneFilaDeDatos())
        return;
    entorno().registroActual.Remision = ValorColumna(*this, QStringLiteral("remision"), 0).toString();
    AbrirVentanaModal(QStringLiteral("FrmRemisionesC"), this);
}

void FrmRemisiones::DarDeBaja()
{
    BajaDesdeLista(*this);
}

bool FrmRemisiones::teclaLista(int clave, Qt::KeyboardModifiers modificadores)
{
    const Qt::KeyboardModifiers m = modificadores & ~Qt::KeypadModifier;
    if (m == Qt::NoModifier && clave == Qt::Key_Insert) {
        AbrirAltas();
        return true;
    }
    if (m == Qt::NoModifier && (clave == Qt::Key_Return || clave == Qt::Key_Enter)) {
        AbrirCambios();
        return true;
    }
    if (m == Qt::NoModifier && clave == Qt::Key_Delete) {
        DarDeBaja();
        return true;
    }
    return VentanaLista::teclaLista(clave, modificadores);
}

void VerRemisionSoloLectura(const QString &clave)
{
    Entorno &e = entorno();
    e.registroActual.Remision = clave;
    // Shown for reference: Guardar stays hidden whatever the note's status.
    const bool antes = e.sesion.PermitirGuardar;
    e.sesion.PermitirGuardar = false;
    AbrirVentanaModal(QStringLiteral("FrmRemisionesC"), QApplication::activeWindow());
    e.sesion.PermitirGuardar = antes;
}
