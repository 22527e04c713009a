/*
 * Runs the list window of the invoice or credit-note series: toolbar, keys, double click and
 * context menu all lead to the same few operations. Each operation is known by the position of its
 * button, and that number also selects its security rule. Adding and editing open a modal window
 * that gets this list so it can refresh the row it saves; the series to edit is handed over
 * through the session's current record. Searches and the default mark reload the grid instead.
 */
#include "frmfolios.h"

#include "catalogs/series/frmfoliosserie.h"
#include "common/rejilla/menuscontextuales.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/texto.h"
#include "lists/ayudas/ayuda.h"
#include "lists/bajas/mdiiniciobajas.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/cierreventana.h"
#include "platform/ui/interfazusuario.h"

#include <QKeyEvent>
#include <QMenu>
#include <QToolBar>

FrmFolios::FrmFolios(TipoFolios tipo, QWidget *padre)
    : VentanaLista(Folios(tipo).caption, false, padre)
    , m_tipo(tipo)
{
    setObjectName(Folios(tipo).lista);
    // Every stored definition's rights and passwords count on these positions.
    QAction *altas = Toolbar1->addAction(QStringLiteral("Altas"));
    altas->setToolTip(QStringLiteral("Insert"));
    QAction *bajas = Toolbar1->addAction(QStringLiteral("Bajas"));
    bajas->setToolTip(QStringLiteral("Supr, Ctrl-Supr"));
    QAction *cambios = Toolbar1->addAction(QStringLiteral("Cambios"));
    cambios->setToolTip(QStringLiteral("Enter"));
    // Separators take a position too, and the numbers used below depend on it: this one is 4, so
    // Copiar is 5, Ver 6 and, after the separator at 7, Default is 8. Adding or moving an entry
    // shifts every number behind it.
    Toolbar1->addSeparator();
    QAction *copiar = Toolbar1->addAction(QStringLiteral("Copiar"));
    copiar->setToolTip(QStringLiteral("Ctrl-C"));
    QAction *ver = Toolbar1->addAction(QStringLiteral("Ver"));
    ver->setToolTip(QStringLiteral("Ctrl-1"));
    Toolbar1->addSeparator();
    QAction *predeterminar = Toolbar1->addAction(QStringLiteral("Default"));
    predeterminar->setToolTip(QStringLiteral("Predeterminar"));
    Toolbar1->addSeparator();
    QAction *cerrar = Toolbar1->addAction(QStringLiteral("Cerrar"));
    cerrar->setToolTip(QStringLiteral("Esc"));

    connect(altas, &QAction::triggered, this, &FrmFolios::Altas);
    connect(bajas, &QAction::triggered, this, [this] {
        if (guarda(2))
            BajaDesdeLista(*this);
    });
    // The delete hangs from the cancel's button, sharing its number.
    auto *menuBajas = new QMenu(this);
    connect(menuBajas->addAction(QStringLiteral("Borrar")), &QAction::triggered, this, [this] {
        if (guarda(2))
            BorradoDesdeLista(*this);
    });
    bajas->setMenu(menuBajas);
    connect(cambios, &QAction::triggered, this, &FrmFolios::Cambios);
    connect(copiar, &QAction::triggered, this, [this] {
        if (guarda(5))
            Fg1->copiarSeleccion();
    });
    connect(ver, &QAction::triggered, this, [this] {
        if (guarda(6))
            LlamarManejador(manejadores().reportes, Folios(m_tipo).impresion, QString());
    });
    connect(predeterminar, &QAction::triggered, this, &FrmFolios::Predeterminar);
    connect(cerrar, &QAction::triggered, this, &FrmFolios::cerrarLista);
    connect(Fg1, &Rejilla::dobleClic, this, &FrmFolios::Cambios);
    connect(Fg1, &Rejilla::filaCambiada, this, &FrmFolios::marcarFila);
    connect(Fg1, &Rejilla::botonRaton, this, [this](Qt::MouseButton boton, Qt::KeyboardModifiers, const QPoint &p) {
        if (boton == Qt::RightButton)
            menuContextual(Fg1->viewport()->mapToGlobal(p));
    });
}

bool FrmFolios::hayDatos() const
{
    // The counts include the fixed rows and columns: a grid with one fixed row and one row in
    // total holds no data.
    return Fg1->filas() > Fg1->filasFijas() && Fg1->columnas() > Fg1->columnasFijas();
}

// The tests go from cheap to costly and stop at the first refusal, so the security check is not
// reached for a disabled button or an empty grid.
bool FrmFolios::guarda(int operacion)
{
    QAction *b = boton(operacion);
    return b && b->isEnabled() && hayDatos() && VerificarSeguridad(*this, operacion);
}

void FrmFolios::Altas()
{
    // Asks for no rows, unlike the other operations, because the first series is added to an empty
    // list. The user's right is tested when the window saves.
    QAction *b = boton(1);
    if (!b || !b->isEnabled())
        return;
    FrmFoliosSerie ventana(m_tipo, false, this, window());
    ventana.exec();
}

void FrmFolios::Cambios()
{
    QAction *b = boton(3);
    if (!b || !b->isEnabled() || !hayDatos())
        return;
    // Must be set before the window is built: its constructor loads the series found under this
    // number.
    entorno().registroActual.Numero = qint32(ValorNumerico(ValorColumna(*this, QStringLiteral("numero"))));
    FrmFoliosSerie ventana(m_tipo, true, this, window());
    ventana.exec();
}

void FrmFolios::Predeterminar()
{
    if (!guarda(8))
        return;
    const qint32 numero = qint32(ValorNumerico(ValorColumna(*this, QStringLiteral("numero"))));
    entorno().registroActual.Numero = numero;
    // The database comes first. Only when it took the change does the session copy follow, so a
    // failure leaves the session's default as it was. The reload then shows the new mark.
    const bool hecho = ConManejoDeErrores([&] { PredeterminarSerie(entorno().base, m_tipo, numero); });
    if (!hecho)
        return;
    SeriesPredeterminadas &s = entorno().seriesPredeterminadas;
    (m_tipo == TipoFolios::Facturas ? s.FoliosFacturas : s.FoliosNotas) = numero;
    CargarLista(*this, false, QString());
}

void FrmFolios::BuscarNumero()
{
    buscarEn(QStringLiteral("numero"), QStringLiteral("Número a Buscar"), true);
}

void FrmFolios::Buscar()
{
    buscarEn(QStringLiteral("esquema"), QStringLiteral("Esquema a Buscar"), false);
}

void FrmFolios::buscarEn(const QString &columna, const QString &pregunta, bool numero)
{
    // Column 0 stands for not found. Without this test the condition below would name a column the
    // list does not have.
    if (IndiceColumna(*this, columna) == 0) {
        MsgBox(QStringLiteral("No se encuentra la columna [%1]").arg(columna), Botones::Aceptar, Icono::Critico);
        return;
    }
    Ayuda &ayuda = AyudaPrograma();
    const QString respuesta = LimpiarTexto(
        ui().entrada(QStringLiteral("Veltrano"), pregunta, ayuda.TextoBuscado).trimmed());
    // The answer is kept and offered as the starting text of the next search, whichever column
    // that one looks in. An empty or cancelled answer clears it and loads nothing.
    ayuda.TextoBuscado = respuesta;
    if (respuesta == QLatin1String("*"))
        CargarLista(*this, false, QStringLiteral("*"));
    else if (!respuesta.isEmpty() && numero)
        CargarLista(*this, false, CondicionLista{columna, QStringLiteral("="), qint32(ValorNumerico(respuesta))});
    else if (!respuesta.isEmpty())
        CargarLista(*this, false,
                    CondicionLista{columna, QStringLiteral("like"),
                                   QString(QStringLiteral("%") + respuesta + QStringLiteral("%"))});
    MostrarFilas(*this);
}

void FrmFolios::menuContextual(const QPoint &posicion)
{
    Dialogo &dialogo = entorno().dialogo;
    // The choices live in the session's shared dialog record, so those of an earlier menu must be
    // wiped before this one shows. Positions 3, 5 and 8 have no action in this list. Adding and
    // editing are called without a guard because they test their own button.
    LimpiarOpcionesMenu(dialogo);
    UbicarCeldaDelMouse(*Fg1);
    MostrarMenuContextual(dialogo, posicion);
    const std::array<bool, 9> &elegido = dialogo.MenuContextual;
    if (elegido[0])
        Altas();
    else if (elegido[1] && guarda(2))
        BajaDesdeLista(*this);
    else if (elegido[2])
        Cambios();
    else if (elegido[4])
        QuitarFilas(*Fg1);
    else if (elegido[6]) {
        // The column filter, as Ctrl+B opens it.
        QKeyEvent filtro(QEvent::KeyPress, Qt::Key_B, Qt::ControlModifier);
        VentanaLista::keyPressEvent(&filtro);
    } else if (elegido[7] && guarda(5))
        Fg1->copiarSeleccion();
}

void FrmFolios::marcarFila(int anterior, int nueva)
{
    if (anterior == nueva || !hayDatos() || Fg1->columnas() <= 2)
        return;
    const int ultima = Fg1->columnas() - 1;
    // The row left behind may no longer exist after a reload with fewer rows, so both rows are
    // checked against the grid before they are touched. The old frame is removed with zero widths,
    // then the new row is framed from column 1 to the last.
    if (anterior >= Fg1->filasFijas() && anterior < Fg1->filas())
        Fg1->fijarBorde(anterior, 1, anterior, ultima, QColor(), 0, 0, 0, 0, 0, 0);
    if (nueva >= Fg1->filasFijas() && nueva < Fg1->filas())
        Fg1->fijarBorde(nueva, 1, nueva, ultima, QColor(0, 0, 125), 1, 1, 1, 1, 1, 0);
}

bool FrmFolios::tecla(int clave, Qt::KeyboardModifiers modificadores)
{
    // The keypad flag is dropped so that Ctrl with the keypad's 1 matches as the main key does.
    // Returning false hands the key on to the base list, and returning true ends it here.
    const Qt::KeyboardModifiers m = modificadores & ~Qt::KeypadModifier;
    switch (clave) {
    case Qt::Key_Escape:
        cerrarLista();
        return true;
    case Qt::Key_Insert:
        Altas();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Cambios();
        return true;
    case Qt::Key_Delete:
        // The key is consumed even when the guard refuses, so the base list never sees a refused
        // delete.
        if (guarda(2)) {
            if (m & Qt::ControlModifier)
                BorradoDesdeLista(*this);
            else
                BajaDesdeLista(*this);
        }
        return true;
    case Qt::Key_F2:
        if (m != Qt::NoModifier)
            return false;
        BuscarNumero();
        return true;
    case Qt::Key_C:
        if (m != Qt::ControlModifier)
            return false;
        if (guarda(5))
            Fg1->copiarSeleccion();
        return true;
    case Qt::Key_1:
        if (m != Qt::ControlModifier)
            return false;
        if (guarda(6))
            LlamarManejador(manejadores().reportes, Folios(m_tipo).impresion, QString());
        return true;
    default:
        return false;
    }
}

bool FrmFolios::teclaLista(int clave, Qt::KeyboardModifiers modificadores)
{
    return tecla(clave, modificadores) || VentanaLista::teclaLista(clave, modificadores);
}

void FrmFolios::cerrarLista()
{
    CerrarVentana(*this);
}
