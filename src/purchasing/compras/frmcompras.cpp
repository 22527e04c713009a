#include "frmcompras.h"

#include "frmcompra.h"

#include "common/sesion/entorno.h"
#include "common/texto/texto.h"
#include "lists/bajas/mdiiniciobajas.h"
#include "platform/grid/rejilla.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QToolBar>

FrmCompras::FrmCompras(QWidget *padre)
    : VentanaLista(QStringLiteral("Compras"), true, padre)
{
    setObjectName(QStringLiteral("FrmCompras"));
    auto agregar = [this](const QString &texto, const QString &ayuda) {
        QAction *a = Toolbar1->addAction(texto);
        a->setToolTip(ayuda);
        return a;
    };
    QAction *altas = agregar(QStringLiteral("Altas"), QStringLiteral("Insert, Ctrl-Insert"));
    connect(altas, &QAction::triggered, this, [this] { AbrirAltas(kAlmacen.toString()); });
    auto *menuAltas = new QMenu(this);
    connect(menuAltas->addAction(QStringLiteral("Gastos")), &QAction::triggered, this,
            [this] { AbrirAltas(kGastos.toString()); });
    altas->setMenu(menuAltas);
    QAction *bajas = agregar(QStringLiteral("Bajas"), QStringLiteral("Supr, Ctrl-Supr"));
    connect(bajas, &QAction::triggered, this, &FrmCompras::DarDeBaja);
    auto *menuBajas = new QMenu(this);
    connect(menuBajas->addAction(QStringLiteral("Borrar")), &QAction::triggered, this, &FrmCompras::BorrarRegistro);
    bajas->setMenu(menuBajas);
    connect(agregar(QStringLiteral("Cambios"), QStringLiteral("Enter")), &QAction::triggered, this,
            &FrmCompras::AbrirCambios);
    Toolbar1->addSeparator();
    // Positions 5 to 10 (copy, print, searches, movements) belong to the
    // purchase list of its own; they hold their places disabled.
    for (const char *texto : {"Copiar", "Ver", "Código"})
        agregar(QString::fromUtf8(texto), QString())->setEnabled(false);
    Toolbar1->addSeparator();
    agregar(QStringLiteral("Mvtos"), QString())->setEnabled(false);
    Toolbar1->addSeparator();
    connect(agregar(QStringLiteral("Cerrar"), QStringLiteral("Esc")), &QAction::triggered, this, &QWidget::close);
    Toolbar1->addSeparator();
    connect(Fg1, &Rejilla::dobleClic, this, &FrmCompras::AbrirCambios);
    ActivarMenuContextualLista(
        *this, {[this] { AbrirAltas(kAlmacen.toString()); }, [this] { DarDeBaja(); }, [this] { AbrirCambios(); }, {}});
}

void FrmCompras::AbrirAltas(const QString &almacen)
{
    if (!habilitado(1))
        return;
    eleccionCompra().AlmacenElegido = almacen;
    AbrirVentanaModal(QStringLiteral("FrmComprasA"), this);
}

void FrmCompras::AbrirCambios()
{
    if (!habilitado(3) || !tieneFilaDeDatos())
        return;
    entorno().registroActual.Compra = LimpiarTexto(ValorColumna(*this, QStringLiteral("compra")));
    AbrirVentanaModal(QStringLiteral("FrmComprasC"), this);
}

void FrmCompras::DarDeBaja()
{
    BajaDesdeLista(*this);
}

void FrmCompras::BorrarRegistro()
{
    BorradoDesdeLista(*this);
}

bool FrmCompras::teclaLista(int clave, Qt::KeyboardModifiers modificadores)
{
    const bool ctrl = modificadores & Qt::ControlModifier;
    switch (clave) {
    case Qt::Key_Insert:
        AbrirAltas(ctrl ? kGastos.toString() : kAlmacen.toString());
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        AbrirCambios();
        return true;
    case Qt::Key_Delete:
        if (ctrl)
            BorrarRegistro();
        else
            DarDeBaja();
        return true;
    default:
        return VentanaLista::teclaLista(clave, modificadores);
    }
}

void VerCompraSoloLectura(const QString &clave)
{
    entorno().registroActual.Compra = clave;
    FrmComprasC ventana(QApplication::activeWindow(), true);
    ventana.exec();
}
