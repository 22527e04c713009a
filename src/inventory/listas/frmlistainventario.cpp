#include "frmlistainventario.h"

#include "catalogs/listas/busquedalista.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/texto.h"
#include "lists/ayudas/ayuda.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazusuario.h"

#include <QAction>
#include <QToolBar>

namespace {

using TeclaInventario = TeclaLista<FrmListaInventario>;
using Modificadores = ModificadoresTecla;

const TeclaInventario kTeclas[] = {
    {Qt::Key_Escape, Modificadores::Cualquiera, [](FrmListaInventario &v) { v.CerrarLista(); }},
    {Qt::Key_Insert, Modificadores::Cualquiera, [](FrmListaInventario &v) { v.AbrirAltas(); }},
    {Qt::Key_Return, Modificadores::Cualquiera, [](FrmListaInventario &v) { v.AbrirCambios(); }},
    {Qt::Key_Enter, Modificadores::Cualquiera, [](FrmListaInventario &v) { v.AbrirCambios(); }},
    {Qt::Key_Delete, Modificadores::ConCtrl, [](FrmListaInventario &v) { v.BorrarRegistro(); }},
    {Qt::Key_Delete, Modificadores::SinCtrl, [](FrmListaInventario &v) { v.DarDeBaja(); }},
    {Qt::Key_F2, Modificadores::Ninguno, [](FrmListaInventario &v) { v.BuscarFolio(); }},
    {Qt::Key_F3, Modificadores::Ninguno, [](FrmListaInventario &v) { v.BuscarOrigen(); }},
    {Qt::Key_F4, Modificadores::Ninguno, [](FrmListaInventario &v) { v.BuscarDestino(); }}, // the transfers' only
    {Qt::Key_F5, Modificadores::Ninguno, [](FrmListaInventario &v) { RecargarForma(v); }},
    {Qt::Key_F6, Modificadores::Ninguno, [](FrmListaInventario &v) { v.BuscarCodigo(); }},
    {Qt::Key_F7, Modificadores::Ninguno, [](FrmListaInventario &v) { v.BuscarDescripcion(); }},
    {Qt::Key_F8, Modificadores::Ninguno, nullptr}, // the working year: the list base's own
    {Qt::Key_F9, Modificadores::ConCtrl, nullptr}, // the list designer
    {Qt::Key_1, Modificadores::ConCtrl, [](FrmListaInventario &v) { v.Imprimir(1); }},
    {Qt::Key_2, Modificadores::ConCtrl, [](FrmListaInventario &v) { v.Imprimir(2); }},
    {Qt::Key_B, Modificadores::ConCtrl, nullptr}, // the column filter
    {Qt::Key_C, Modificadores::ConCtrl,
     [](FrmListaInventario &v) {
         // At once, without the copy button's tests.
         ConManejoDeErrores([&] { CopiarAlPortapapeles(*v.Fg1, false); });
     }},
    {Qt::Key_Space, Modificadores::ConCtrl, [](FrmListaInventario &v) { OrdenarLista(v); }},
};

// The list's row for the key: F4 (the destination) is the transfers' only.
const TeclaInventario *teclaDeLista(int clave, Qt::KeyboardModifiers modificadores, bool ajustes)
{
    if (ajustes && clave == Qt::Key_F4)
        return nullptr;
    return BuscarTeclaLista(kTeclas, clave, modificadores);
}

} // namespace

const DefinicionListaInventario &DefinicionTraspasos()
{
    static const DefinicionListaInventario d{QStringLiteral("FrmTraspasos"),
                                             QStringLiteral("Traspasos"),
                                             QStringLiteral("traspaso"),
                                             QStringLiteral("traspasos"),
                                             QStringLiteral("traspasos detalles"),
                                             QStringLiteral("FrmTraspasosA"),
                                             QStringLiteral("FrmTraspasosC"),
                                             QStringLiteral("PrnVerTraspasos1"),
                                             9,
                                             false};
    return d;
}

const DefinicionListaInventario &DefinicionAjustes()
{
    static const DefinicionListaInventario d{QStringLiteral("FrmAjustes"),
                                             QStringLiteral("Ajustes de Inventario"),
                                             QStringLiteral("ajuste"),
                                             QStringLiteral("[ajustes de inventario]"),
                                             QStringLiteral("ajustes de inventario detalles"),
                                             QStringLiteral("FrmAjustesA"),
                                             QStringLiteral("FrmAjustesC"),
                                             QStringLiteral("PrnVerAjustes1"),
                                             14,
                                             true};
    return d;
}

FrmListaInventario::FrmListaInventario(const DefinicionListaInventario &definicion, QWidget *padre)
    : VentanaLista(definicion.caption, true, padre)
    , m_def(definicion)
{
    setObjectName(m_def.nombre);
    Requerido1 = m_def.clave;
    Requerido2 = QStringLiteral("periodo");
    QAction *altas = agregarBoton(QStringLiteral("Altas"), QStringLiteral("Insert"), [this] { AbrirAltas(); });
    if (m_def.ajustes) {
        QList<std::pair<QString, std::function<void()>>> almacenes;
        for (int n = 1; n <= 5; ++n)
            almacenes.append({QStringLiteral("Almacén %1").arg(n), [this, n] { AbrirAltas(n); }});
        menuBoton(altas, almacenes);
    }
    agregarBajasYCambios([this] { AbrirCambios(); },
                         m_def.ajustes ? QStringLiteral("Supr") : QStringLiteral("Supr, Ctrl-Supr"));
    Toolbar1->addSeparator();
    agregarBoton(QStringLiteral("Copiar"), QStringLiteral("Ctrl-C"), [this] { CopiarSeleccion(); });
    menuBoton(agregarBoton(QStringLiteral("Ver"), QStringLiteral("Ctrl-1, Ctrl-2"), [this] { Imprimir(1); }),
              {{QStringLiteral("Diseño"), [this] { Imprimir(2); }}});
    menuBoton(agregarBoton(QStringLiteral("Código"), QStringLiteral("F6, F7"), [this] { BuscarCodigo(); }),
              {{QStringLiteral("Descripción"), [this] { BuscarDescripcion(); }}});
    Toolbar1->addSeparator();
    agregarBoton(QStringLiteral("Cerrar"), QStringLiteral("Esc"), [this] { CerrarLista(); });

    connect(Fg1, &Rejilla::filaCambiada, this,
            [this](int anterior, int nueva) { MarcarFilaLista(*Fg1, anterior, nueva); });
    conectarFilas([this] { AbrirAltas(); }, [this] { AbrirCambios(); });
}

QString FrmListaInventario::claveActual()
{
    return LimpiarTexto(ValorColumna(*this, m_def.clave, 0));
}

void FrmListaInventario::AbrirAltas(int almacen)
{
    if (!habilitado(1))
        return;
    if (m_def.ajustes) {
        // The adjustment asks its add password here and again when it saves.
        if (!VerificarSeguridad(*this, 1))
            return;
        entorno().registroActual.AlmacenElegido = QStringLiteral("ALMACEN%1").arg(almacen);
    }
    AbrirVentanaModal(m_def.altas, this);
}

void FrmListaInventario::AbrirCambios()
{
    RegistroActual &r = entorno().registroActual;
    abrirConFila(3, m_def.cambios, m_def.ajustes ? r.Ajuste : r.Traspaso, [this] { return claveActual(); });
}

void FrmListaInventario::Imprimir(int modo)
{
    if (!operacionPermitida(6))
        return;
    const QString clave = claveActual();
    if (modo == 1)
        verReporte(m_def.reporte, clave);
    else
        imprimirFormato(m_def.documento, clave);
}

void FrmListaInventario::BuscarFolio()
{
    BuscarEnLista(*this, QStringLiteral("folio"), QStringLiteral("Número de Folio a Buscar"), BusquedaLista::Numero,
                  true);
}

void FrmListaInventario::BuscarOrigen()
{
    if (m_def.ajustes)
        BuscarEnLista(*this, QStringLiteral("almacen"), QStringLiteral("Almacén a Buscar"), BusquedaLista::Contiene,
                      true);
    else
        BuscarEnLista(*this, QStringLiteral("de"), QStringLiteral("Del Almacén"), BusquedaLista::Contiene, true);
}

void FrmListaInventario::BuscarDestino()
{
    if (!m_def.ajustes)
        BuscarEnLista(*this, QStringLiteral("a"), QStringLiteral("Al Almacén"), BusquedaLista::Contiene, true);
}

void FrmListaInventario::buscarProducto(bool porCodigo)
{
    if (!habilitado(7) || !VerificarSeguridad(*this, 7))
        return;
    BuscarPorLineas(entorno().base, *this, m_def.clave, m_def.detalles, porCodigo);
}

void FrmListaInventario::BuscarCodigo()
{
    buscarProducto(true);
}

void FrmListaInventario::BuscarDescripcion()
{
    buscarProducto(false);
}

bool FrmListaInventario::event(QEvent *evento)
{
    // Ctrl+T opens this very list from the main menu.
    return ReclamarTecla(evento,
                         [this](int clave, Qt::KeyboardModifiers modificadores) {
                             return teclaDeLista(clave, modificadores, m_def.ajustes) != nullptr;
                         })
           || VentanaLista::event(evento);
}

bool FrmListaInventario::teclaLista(int clave, Qt::KeyboardModifiers modificadores)
{
    return ejecutarTecla(teclaDeLista(clave, modificadores, m_def.ajustes), clave);
}
