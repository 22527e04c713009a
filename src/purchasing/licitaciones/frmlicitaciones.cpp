#include "frmlicitaciones.h"

#include "licitaciones.h"

#include "catalogs/listas/busquedalista.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/texto.h"
#include "lists/ayudas/ayuda.h"
#include "lists/bajas/mdiiniciobajas.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazusuario.h"

#include <QAction>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolBar>

namespace {

// How a key of the tender list's table looks at Shift, Ctrl and Alt.
enum class ModificadoresLicitacion { Cualquiera, Ninguno, ConCtrl, SinCtrl };

struct TeclaLicitacion
{
    int tecla;
    ModificadoresLicitacion modificadores;
    void (*operacion)(FrmLicitaciones &);
};

const TeclaLicitacion kTeclasLicitaciones[] = {
    {Qt::Key_Escape, ModificadoresLicitacion::Cualquiera, [](FrmLicitaciones &v) { v.CerrarLista(); }},
    {Qt::Key_Insert, ModificadoresLicitacion::Cualquiera, [](FrmLicitaciones &v) { v.AbrirAltas(); }},
    {Qt::Key_Return, ModificadoresLicitacion::Cualquiera, [](FrmLicitaciones &v) { v.AbrirCambios(); }},
    {Qt::Key_Enter, ModificadoresLicitacion::Cualquiera, [](FrmLicitaciones &v) { v.AbrirCambios(); }},
    {Qt::Key_Delete, ModificadoresLicitacion::ConCtrl, [](FrmLicitaciones &v) { v.BorrarRegistro(); }},
    {Qt::Key_Delete, ModificadoresLicitacion::SinCtrl, [](FrmLicitaciones &v) { v.DarDeBaja(); }},
    {Qt::Key_F2, ModificadoresLicitacion::Ninguno, [](FrmLicitaciones &v) { v.BuscarFolio(); }},
    {Qt::Key_F3, ModificadoresLicitacion::Ninguno, [](FrmLicitaciones &v) { v.BuscarProveedor(); }},
    {Qt::Key_F5, ModificadoresLicitacion::Ninguno, [](FrmLicitaciones &v) { RecargarForma(v); }},
    {Qt::Key_F6, ModificadoresLicitacion::Ninguno, [](FrmLicitaciones &v) { v.BuscarCodigo(); }},
    {Qt::Key_F7, ModificadoresLicitacion::Ninguno, [](FrmLicitaciones &v) { v.BuscarDescripcion(); }},
    {Qt::Key_F8, ModificadoresLicitacion::Ninguno, nullptr}, // the working year: the list base's own
    {Qt::Key_F9, ModificadoresLicitacion::ConCtrl, nullptr}, // the list designer
    {Qt::Key_1, ModificadoresLicitacion::ConCtrl, [](FrmLicitaciones &v) { v.ImprimirComparativo(); }},
    {Qt::Key_2, ModificadoresLicitacion::ConCtrl, [](FrmLicitaciones &v) { v.ImprimirComparativo(); }},
    {Qt::Key_B, ModificadoresLicitacion::ConCtrl, nullptr}, // the column filter
    {Qt::Key_C, ModificadoresLicitacion::ConCtrl, [](FrmLicitaciones &v) { v.CopiarSeleccion(); }},
    {Qt::Key_L, ModificadoresLicitacion::ConCtrl, [](FrmLicitaciones &v) { v.AbrirLicitar(); }},
    {Qt::Key_Space, ModificadoresLicitacion::ConCtrl, [](FrmLicitaciones &v) { OrdenarLista(v); }},
};

const TeclaLicitacion *teclaDeLicitaciones(int clave, Qt::KeyboardModifiers modificadores)
{
    const Qt::KeyboardModifiers m = modificadores & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool ctrl = m & Qt::ControlModifier;
    for (const TeclaLicitacion &t : kTeclasLicitaciones) {
        if (t.tecla != clave)
            continue;
        const bool cumple = t.modificadores == ModificadoresLicitacion::Cualquiera
                            || (t.modificadores == ModificadoresLicitacion::Ninguno && m == Qt::NoModifier)
                            || (t.modificadores == ModificadoresLicitacion::ConCtrl && ctrl)
                            || (t.modificadores == ModificadoresLicitacion::SinCtrl && !ctrl);
        if (cumple)
            return &t;
    }
    return nullptr;
}

} // namespace

FrmLicitaciones::FrmLicitaciones(QWidget *padre)
    : VentanaLista(QStringLiteral("Licitaciones"), true, padre)
{
    setObjectName(QStringLiteral("FrmLicitaciones"));
    Requerido1 = QStringLiteral("licitacion");
    Requerido2 = QStringLiteral("periodo");
    const auto agregar = [this](const QString &texto, const QString &ayuda, auto operacion) {
        QAction *a = Toolbar1->addAction(texto);
        a->setToolTip(ayuda);
        connect(a, &QAction::triggered, this, operacion);
        return a;
    };
    const auto menu = [this](QAction *boton, const QString &texto, auto operacion) {
        auto *m = new QMenu(this);
        connect(m->addAction(texto), &QAction::triggered, this, operacion);
        boton->setMenu(m);
    };
    agregar(QStringLiteral("Altas"), QStringLiteral("Insert"), [this] { AbrirAltas(); });
    menu(agregar(QStringLiteral("Bajas"), QStringLiteral("Supr, Ctrl-Supr"), [this] { DarDeBaja(); }),
         QStringLiteral("Borrar"), [this] { BorrarRegistro(); });
    agregar(QStringLiteral("Cambios"), QStringLiteral("Enter"), [this] { AbrirCambios(); });
    Toolbar1->addSeparator();
    agregar(QStringLiteral("Copiar"), QStringLiteral("Ctrl-C"), [this] { CopiarSeleccion(); });
    menu(agregar(QStringLiteral("Ver"), QStringLiteral("Ctrl-1, Ctrl-2"), [this] { ImprimirComparativo(); }),
         QStringLiteral("Diseño"), [this] { ImprimirComparativo(); });
    menu(agregar(QStringLiteral("Código"), QStringLiteral("F6, F7"), [this] { BuscarCodigo(); }),
         QStringLiteral("Descripción"), [this] { BuscarDescripcion(); });
    Toolbar1->addSeparator();
    agregar(QStringLiteral("Licitar"), QStringLiteral("Ctrl-L"), [this] { AbrirLicitar(); });
    Toolbar1->addSeparator();
    agregar(QStringLiteral("Cerrar"), QStringLiteral("Esc"), [this] { CerrarLista(); });
    Toolbar1->addSeparator();

    connect(Fg1, &Rejilla::dobleClic, this, &FrmLicitaciones::AbrirCambios);
    connect(Fg1, &Rejilla::filaCambiada, this,
            [this](int anterior, int nueva) { MarcarFilaLista(*Fg1, anterior, nueva); });
    ActivarMenuContextualLista(*this, {[this] { AbrirAltas(); }, [this] { DarDeBaja(); }, [this] { AbrirCambios(); },
                                       [this] { CopiarSeleccion(); }});
}

QString FrmLicitaciones::licitacionActual()
{
    return ValorColumna(*this, QStringLiteral("licitacion"), 0).toString();
}

void FrmLicitaciones::AbrirAltas()
{
    if (!habilitado(1))
        return;
    AbrirVentanaModal(QStringLiteral("FrmLicitacionesA"), this);
}

void FrmLicitaciones::AbrirCambios()
{
    if (!habilitado(3) || !tieneFilaDeDatos())
        return;
    entorno().registroActual.Licitacion = licitacionActual();
    AbrirVentanaModal(QStringLiteral("FrmLicitacionesC"), this);
}

void FrmLicitaciones::AbrirLicitar()
{
    if (!habilitado(9) || !tieneFilaDeDatos() || !VerificarSeguridad(*this, 9))
        return;
    entorno().registroActual.Licitacion = licitacionActual();
    AbrirVentanaModal(QStringLiteral("FrmLicitacionesP"), this);
}

void FrmLicitaciones::DarDeBaja()
{
    BajaDesdeLista(*this);
}

void FrmLicitaciones::BorrarRegistro()
{
    BorradoDesdeLista(*this);
}

void FrmLicitaciones::CopiarSeleccion()
{
    if (!habilitado(5) || !tieneFilaDeDatos() || !VerificarSeguridad(*this, 5))
        return;
    ConManejoDeErrores([&] { CopiarAlPortapapeles(*Fg1, false); });
}

void FrmLicitaciones::ImprimirComparativo()
{
    if (!habilitado(6) || !tieneFilaDeDatos() || !VerificarSeguridad(*this, 6))
        return;
    // The key comes from the key column wherever the designer put it; the
    // title is the list's second column, as the print has always shown it.
    const QString clave = licitacionActual();
    const QString titulo = Fg1->columnas() > 2 ? Fg1->texto(Fg1->fila(), 2) : QString();
    ComparativoLicitacion comparativo;
    if (!ConManejoDeErrores([&] { comparativo = ConstruirComparativo(entorno().base, clave, titulo); }))
        return;
    ComparativoLicitacionPendiente() = comparativo;
    LlamarManejador(manejadores().reportes, QStringLiteral("PrnLicitacion1"), clave);
}

void FrmLicitaciones::BuscarFolio()
{
    BuscarEnLista(*this, QStringLiteral("folio"), QStringLiteral("Número de Folio a Buscar"), BusquedaLista::Numero,
                  true);
}

void FrmLicitaciones::BuscarProveedor()
{
    BuscarEnLista(*this, QStringLiteral("proveedor"), QStringLiteral("Número del Proveedor a Buscar"),
                  BusquedaLista::Numero, true);
}

void FrmLicitaciones::buscarProducto(bool porCodigo)
{
    if (!habilitado(7) || !VerificarSeguridad(*this, 7))
        return;
    if (IndiceColumna(*this, QStringLiteral("licitacion")) <= 0) {
        MsgBox(QStringLiteral("No se encuentra la columna [licitacion]"), Botones::Aceptar, Icono::Critico);
    } else {
        Ayuda &ayuda = AyudaPrograma();
        const QString respuesta = LimpiarTexto(
            ui().entrada(QStringLiteral("Veltrano"),
                         porCodigo ? QStringLiteral("Código a Buscar") : QStringLiteral("Descripción a Buscar"),
                         ayuda.TextoBuscado)
                .trimmed(),
            false);
        ayuda.TextoBuscado = respuesta;
        if (respuesta == QLatin1String("*")) {
            CargarLista(*this, true, QStringLiteral("*"));
        } else if (!respuesta.isEmpty()) {
            // The tenders with a line of that code, or of a product whose
            // description holds the text as typed ("%" and "_" are
            // themselves): the lines keep no description of their own.
            const QString lineas = porCodigo
                                       ? QStringLiteral(
                                           "select d.licitacion from [licitaciones detalles] d where d.codigo = ?")
                                       : QStringLiteral(
                                             "select d.licitacion from [licitaciones detalles] d join productos p "
                                             "on p.codigo = d.codigo where p.producto")
                                             + ComparacionContiene();
            CargarLista(*this, false, QStringLiteral("where t.licitacion in (") + lineas + QLatin1Char(')'),
                        {porCodigo ? respuesta : PatronContiene(respuesta)});
        }
    }
    MostrarFilas(*this);
}

void FrmLicitaciones::BuscarCodigo()
{
    buscarProducto(true);
}

void FrmLicitaciones::BuscarDescripcion()
{
    buscarProducto(false);
}

void FrmLicitaciones::CerrarLista()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

bool FrmLicitaciones::event(QEvent *evento)
{
    // While the list is active its keys are its own, ahead of the main
    // menu's shortcuts on the same keys.
    if (evento->type() == QEvent::ShortcutOverride) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (teclaDeLicitaciones(tecla->key(), tecla->modifiers())) {
            evento->accept();
            return true;
        }
    }
    return VentanaLista::event(evento);
}

bool FrmLicitaciones::teclaLista(int clave, Qt::KeyboardModifiers modificadores)
{
    const TeclaLicitacion *t = teclaDeLicitaciones(clave, modificadores);
    if (!t)
        return false;
    if (t->operacion)
        t->operacion(*this);
    else if (clave == Qt::Key_B)
        MostrarFiltro();
    else if (clave == Qt::Key_F9)
        AbrirFormato();
    else
        VentanaLista::teclaLista(clave, Qt::NoModifier);
    return true;
}
