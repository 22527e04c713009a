/*
 * Gives the document lists their shared behaviour: the toolbar, the keys, the row mark and the
 * floating panel. iniciarDocumentos builds the first five toolbar positions and, through
 * conectarFilas, stores the add, change and delete operations, so that buttons, keys, double click
 * and context menu run the same ones. Key presses go first to the window's own m_teclas and then
 * to the common table. seguirConPanel ties a movements panel to the current row and lets
 * eventFilter take its drops on the grid's viewport.
 */
#include "ventanalista.h"

#include "arrastrepanel.h"
#include "barralista.h"
#include "panelmovimientoslista.h"

#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/errores.h"
#include "lists/bajas/mdiiniciobajas.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/cierreventana.h"

#include <QAction>
#include <QColor>
#include <QToolBar>

void VentanaLista::CerrarLista()
{
    CerrarVentana(*this);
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
    // Position 5 is the Copiar button as iniciarDocumentos lays the bar out: Altas 1, Bajas 2,
    // Cambios 3, the gap or separator 4, Copiar 5. Moving a button there means changing this
    // number too.
    if (!operacionPermitida(5))
        return;
    ConManejoDeErrores([&] { CopiarAlPortapapeles(*Fg1, false); });
}

// The checks run from left to right and stop at the first that fails, so a password is asked for
// only when the position is enabled and there is a data row to work on.
bool VentanaLista::operacionPermitida(int posicion)
{
    return habilitado(posicion) && tieneFilaDeDatos() && VerificarSeguridad(*this, posicion);
}

void VentanaLista::teclaDeLaBase(int clave)
{
    // The filter and the designer are Ctrl keys of the base; the others it
    // takes bare.
    const bool conCtrl = clave == Qt::Key_B || clave == Qt::Key_F9;
    teclaDeCatalogo(clave, conCtrl ? Qt::ControlModifier : Qt::NoModifier);
}

// Finds the common table's row for a key, or null when the lists do not take it. A row with a null
// operation still claims its key, so callers must tell "no row" from "row without operation".
// Delete has two rows: with Ctrl it erases the record, without Ctrl it runs the stored delete
// operation.
const TeclaLista<VentanaLista> *VentanaLista::teclaDeDocumentos(int clave, Qt::KeyboardModifiers modificadores)
{
    using M = ModificadoresTecla;
    // What conectarFilas was given; nothing before it.
    static constexpr auto correr = [](const std::function<void()> &operacion) {
        if (operacion)
            operacion();
    };
    static const TeclaLista<VentanaLista> kTeclasDocumentos[] = {
        {Qt::Key_Escape, M::Cualquiera, [](VentanaLista &v) { v.CerrarLista(); }},
        {Qt::Key_Insert, M::Cualquiera, [](VentanaLista &v) { correr(v.m_altas); }},
        {Qt::Key_Return, M::Cualquiera, [](VentanaLista &v) { correr(v.m_cambios); }},
        {Qt::Key_Enter, M::Cualquiera, [](VentanaLista &v) { correr(v.m_cambios); }},
        {Qt::Key_Delete, M::ConCtrl, [](VentanaLista &v) { v.BorrarRegistro(); }},
        {Qt::Key_Delete, M::SinCtrl, [](VentanaLista &v) { correr(v.m_bajas); }},
        {Qt::Key_F5, M::Ninguno, nullptr}, // the list again
        {Qt::Key_F8, M::Ninguno, nullptr}, // the working year
        {Qt::Key_F9, M::ConCtrl, nullptr}, // the list designer
        {Qt::Key_B, M::ConCtrl, nullptr},  // the column filter
        {Qt::Key_C, M::ConCtrl, [](VentanaLista &v) { v.CopiarSeleccion(); }},
        {Qt::Key_Space, M::ConCtrl,
         [](VentanaLista &v) {
             // Sorting binds the grid again, which ends a MarcaFilas rule, so a list that asks for
             // it has its colouring run once more on the sorted rows.
             OrdenarLista(v);
             if (v.m_colorearAlOrdenar && v.m_colorear)
                 v.m_colorear();
         }},
    };
    return BuscarTeclaLista(kTeclasDocumentos, clave, modificadores);
}

bool VentanaLista::esTeclaDeDocumentos(int clave, Qt::KeyboardModifiers modificadores)
{
    return teclaDeDocumentos(clave, modificadores) != nullptr;
}

// With `ejecutar` false this only answers whether the key is taken, and runs nothing from the
// common table. The window's own keys come first, so a window can replace a common key by
// answering true for it.
bool VentanaLista::teclaDeDocumento(int clave, Qt::KeyboardModifiers modificadores, bool ejecutar)
{
    if (m_teclas(clave, modificadores, ejecutar))
        return true;
    const TeclaLista<VentanaLista> *fila = teclaDeDocumentos(clave, modificadores);
    return ejecutar ? ejecutarTecla(fila, clave) : fila != nullptr;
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
    // Filled before the modal window opens, so what is read from it meanwhile is the current row's
    // key. When the position is disabled or there is no data row, `registro` keeps its old value.
    registro = clave();
    AbrirVentanaModal(ventana, this);
    return true;
}

bool VentanaLista::verReporte(const QString &nombre, const QString &clave)
{
    bool hecho = false;
    // A failure inside the handler is reported here and leaves `hecho` false, so the caller gets
    // one answer for a report that failed and one that was not done.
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

// Mode 1 shows the report and any other value prints the format. agregarVer hands out the two
// modes in use there: 1 from the button itself, 2 from its Diseño item.
void VentanaLista::verEnModo(int modo, const QString &reporte, int documento, const QString &clave)
{
    if (modo == 1)
        verReporte(reporte, clave);
    else
        imprimirFormato(documento, clave);
}

QAction *VentanaLista::agregarBoton(const QString &texto, const QString &ayuda, std::function<void()> operacion)
{
    return AgregarBotonLista(*this, texto, ayuda, std::move(operacion));
}

void VentanaLista::menuBoton(QAction *boton, const QList<std::pair<QString, std::function<void()>>> &entradas)
{
    MenuBotonLista(*this, boton, entradas);
}

void VentanaLista::conectarFilas(const std::function<void()> &altas, const std::function<void()> &cambios,
                                 const std::function<void()> &bajas)
{
    m_altas = altas;
    m_cambios = cambios;
    // Settled before the menu below and the Bajas button of iniciarDocumentos copy m_bajas:
    // without an operation of the window's own, all of them fall back on DarDeBaja.
    m_bajas = bajas ? bajas : std::function<void()>([this] { DarDeBaja(); });
    // Each call adds new connections, so a window calls conectarFilas once; a second call would
    // run `cambios` twice for one double click.
    connect(Fg1, &Rejilla::dobleClic, this, cambios);
    connect(Fg1, &Rejilla::filaCambiada, this,
            [this](int anterior, int nueva) { MarcarFilaLista(*Fg1, anterior, nueva); });
    ActivarMenuContextualLista(*this, {altas, m_bajas, cambios, [this] { CopiarSeleccion(); }});
}

void VentanaLista::fijarDocumento(const QString &nombre, const QString &clave)
{
    setObjectName(nombre);
    Requerido1 = clave;
    Requerido2 = QStringLiteral("periodo");
}

QAction *VentanaLista::iniciarDocumentos(const std::function<void()> &altas, const std::function<void()> &cambios,
                                         Cuarta cuarta, const QString &ayudaAltas, const QString &ayudaBajas,
                                         const std::function<void()> &bajas)
{
    QAction *boton = agregarBoton(QStringLiteral("Altas"), ayudaAltas, altas);
    // Must come before the Bajas button, which takes its operation from m_bajas.
    conectarFilas(altas, cambios, bajas);
    menuBoton(agregarBoton(QStringLiteral("Bajas"), ayudaBajas, m_bajas),
              {{QStringLiteral("Borrar"), [this] { BorrarRegistro(); }}});
    agregarBoton(QStringLiteral("Cambios"), QStringLiteral("Enter"), cambios);
    // Either choice fills position 4, so Copiar stays at 5 for the rights and passwords.
    if (cuarta == Cuarta::Hueco)
        HuecoBarraLista(*this);
    else
        Toolbar1->addSeparator();
    agregarBoton(QStringLiteral("Copiar"), QStringLiteral("Ctrl-C"), [this] { CopiarSeleccion(); });
    return boton;
}

QAction *VentanaLista::iniciarDocumentos(const VentanasDocumento &ventanas, Cuarta cuarta, const QString &ayudaAltas)
{
    m_ventanas = ventanas;
    return iniciarDocumentos([this] { AbrirAltas(); }, [this] { AbrirCambios(); }, cuarta, ayudaAltas);
}

QAction *VentanaLista::agregarDesplegable(const QString &texto, const QString &ayuda, std::function<void()> operacion,
                                          const QString &elemento, std::function<void()> operacionElemento)
{
    QAction *boton = agregarBoton(texto, ayuda, std::move(operacion));
    menuBoton(boton, {{elemento, std::move(operacionElemento)}});
    return boton;
}

QAction *VentanaLista::agregarVer(const QString &ayuda, std::function<void(int modo)> ver)
{
    return agregarDesplegable(
        QStringLiteral("Ver"), ayuda, [ver] { ver(1); }, QStringLiteral("Diseño"), [ver] { ver(2); });
}

void VentanaLista::agregarCodigoYDescripcion(std::function<void()> codigo, std::function<void()> descripcion)
{
    agregarDesplegable(QStringLiteral("Código"), QStringLiteral("F6, F7"), std::move(codigo),
                       QStringLiteral("Descripción"), std::move(descripcion));
}

// `pdf` learns the choice from its mark alone: empty for the button and the normal item, "Copia"
// or "Original" for those, and "*" for the item that opens it.
QAction *VentanaLista::agregarPdf(const QString &ayuda, std::function<void(const QString &marca)> pdf)
{
    QAction *boton = agregarBoton(QStringLiteral("Pdf"), ayuda, [pdf] { pdf(QString()); });
    menuBoton(boton, {{QStringLiteral("Pdf &Normal"), [pdf] { pdf(QString()); }},
                      {QStringLiteral("Pdf &Copia"), [pdf] { pdf(QStringLiteral("Copia")); }},
                      {QStringLiteral("Pdf &Original"), [pdf] { pdf(QStringLiteral("Original")); }},
                      {QStringLiteral("-"), {}},
                      {QStringLiteral("Pdf &Abrir"), [pdf] { pdf(QStringLiteral("*")); }}});
    return boton;
}

void VentanaLista::agregarCerrar(bool separadorFinal, const QString &texto)
{
    Toolbar1->addSeparator();
    agregarBoton(texto, QStringLiteral("Esc"), [this] { CerrarLista(); });
    if (separadorFinal)
        Toolbar1->addSeparator();
}

void VentanaLista::seguirConPanel(PanelMovimientosLista *panel, std::function<QString()> clave)
{
    m_panel = panel;
    // Rows above filasFijas() are headings and hold no document. `clave` is called only once the
    // panel is visible, so moving through the list with the panel hidden reads no movements.
    connect(Fg1, &Rejilla::filaCambiada, this, [this, panel, clave = std::move(clave)](int, int nueva) {
        // While the panel shows, it follows the list's current document.
        if (panel->isVisible() && nueva >= Fg1->filasFijas())
            panel->MostrarMovimientos(clave());
    });
    // Drag events reach the viewport, not the grid around it, so both the acceptance and the
    // filter go there.
    Fg1->viewport()->setAcceptDrops(true);
    Fg1->viewport()->installEventFilter(this);
}

// True keeps a panel's drag event from the viewport; everything else goes on as usual. m_panel is
// tested first because lists without a panel have no grab point to read.
bool VentanaLista::eventFilter(QObject *objeto, QEvent *evento)
{
    // The dragged panel is dropped on the list grid.
    if (m_panel && objeto == Fg1->viewport() && RecibirPanelEnLista(*Fg1, evento, m_panel, m_panel->arrastre()))
        return true;
    return QWidget::eventFilter(objeto, evento);
}

void MarcarFilaLista(Rejilla &grid, int anterior, int nueva)
{
    static const QColor borde(0, 0, 125);
    if (grid.filas() <= grid.filasFijas() || grid.columnas() <= 2)
        return;
    const int ultima = grid.columnas() - 1;
    // The old row is cleared before the new one is drawn, so a change to the same row still ends
    // up marked. The range check covers a previous row that has since been removed or was a
    // heading.
    if (anterior >= grid.filasFijas() && anterior < grid.filas())
        grid.fijarBorde(anterior, 1, anterior, ultima, borde, 0, 0, 0, 0, 0, 0);
    if (nueva >= grid.filasFijas() && nueva < grid.filas())
        grid.fijarBorde(nueva, 1, nueva, ultima, borde, 1, 1, 1, 1, 0, 1);
}
