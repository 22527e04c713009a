#include "lists/ayudas/mdiiniciotablas.h"

#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/errores.h"
#include "common/texto/texto.h"
#include "lists/ayudas/busquedasayuda.h"
#include "platform/grid/rejilla.h"
#include "platform/grid/twips.h"
#include "platform/ui/interfazusuario.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include <numeric>

namespace {

// The thin border between the window's edge and its list, in twips.
constexpr int kBordeTabla = 50;

} // namespace

MDIInicioTablas::MDIInicioTablas(Ayuda &ayuda, const BaseDatos &base, const EntornoAyuda &contexto, QWidget *padre)
    : QDialog(padre)
    , Fg1(new Rejilla(this))
    , m_ayuda(ayuda)
    , m_base(base)
    , m_contexto(contexto)
{
    setObjectName(QStringLiteral("MDIInicioTablas"));
    setWindowTitle(QStringLiteral("Tabla"));
    setModal(true);
    Fg1->setObjectName(QStringLiteral("Fg1"));
    Fg1->fijarFilasFijas(1);
    Fg1->fijarColumnasFijas(1);
    auto *capa = new QVBoxLayout(this);
    const int borde = TwipsAPixeles(kBordeTabla);
    capa->setContentsMargins(borde, borde, borde, borde);
    capa->addWidget(Fg1);
    // The window sees the keys before the list does.
    connect(Fg1, &Rejilla::tecla, this, [this](int clave, Qt::KeyboardModifiers modificadores, bool *consumida) {
        if (atenderTecla(clave, modificadores))
            *consumida = true;
    });
    connect(Fg1, &Rejilla::dobleClic, this, [this] { ElegirFila(true); });
    CargarTabla();
    Fg1->setFocus();
}

MDIInicioTablas::~MDIInicioTablas() = default;

bool MDIInicioTablas::Mostrar(Ayuda &ayuda, const BaseDatos &base, const EntornoAyuda &contexto, QWidget *padre)
{
    MDIInicioTablas ventana(ayuda, base, contexto, padre);
    ventana.exec();
    return ayuda.Elegido;
}

void MDIInicioTablas::CargarTabla()
{
    // Nothing of an earlier lookup may pass for this one's choice, also when
    // the statement fails and the user closes the window.
    m_ayuda.Elegido = false;
    m_ayuda.Resultado.fill(QVariant(0));
    ui().cursorEspera();
    ConManejoDeErrores([this] { cargar(); });
    ui().cursorNormal();
}

void MDIInicioTablas::cargar()
{
    Fg1->enlazar(m_base, m_ayuda.Consulta, m_ayuda.Valores);
    Fg1->fijarColorFondoAlterno(ColorPastelAleatorio());
    QFont fuente(m_ayuda.Fuente);
    const double puntos = ValorNumerico(m_ayuda.TamanoFuente);
    if (puntos > 0)
        fuente.setPointSizeF(puntos);
    Fg1->fijarFuenteGeneral(fuente);

    const int ancho = std::accumulate(m_ayuda.Anchos.begin(), m_ayuda.Anchos.end(), 0);
    for (int i = 0; i < int(m_ayuda.Anchos.size()); ++i) {
        const int columna = i + 1;
        // A column the statement does not give has nothing to lay out.
        if (m_ayuda.Anchos[size_t(i)] <= 0 || columna >= Fg1->columnas())
            continue;
        Fg1->fijarAnchoColumna(columna, m_ayuda.Anchos[size_t(i)]);
        Fg1->fijarTexto(0, columna, m_ayuda.Encabezados[size_t(i)]);
        Fg1->fijarAlineacionColumna(columna, m_ayuda.Alineaciones[size_t(i)]);
        if (!m_ayuda.Formatos[size_t(i)].isEmpty())
            Fg1->fijarFormatoColumna(columna, m_ayuda.Formatos[size_t(i)]);
    }
    if (m_ayuda.AltoEncabezado > 0)
        Fg1->fijarAltoFila(0, m_ayuda.AltoEncabezado);

    colocarCursor();

    setWindowTitle(m_ayuda.Titulo);
    // The list as wide as its columns and as high as the record asks, with a
    // thin border; the title bar is the window system's own.
    resize(TwipsAPixeles(ancho + 2 * kBordeTabla), TwipsAPixeles(m_ayuda.Alto + 2 * kBordeTabla));
}

void MDIInicioTablas::colocarCursor()
{
    const int primera = Fg1->filasFijas();
    if (Fg1->filas() <= primera || Fg1->columnas() <= Fg1->columnasFijas())
        return;
    const QString buscado = m_ayuda.Numero != 0 ? QString::number(m_ayuda.Numero) : m_ayuda.Texto;
    int fila = -1;
    if (m_ayuda.ColumnaBusqueda >= Fg1->columnasFijas() && m_ayuda.ColumnaBusqueda < Fg1->columnas())
        fila = Fg1->buscarFila(buscado, primera, m_ayuda.ColumnaBusqueda, false, true);
    if (fila < 0)
        fila = primera;
    const int columna = (m_ayuda.ColumnaInicial >= Fg1->columnasFijas() && m_ayuda.ColumnaInicial < Fg1->columnas())
                            ? m_ayuda.ColumnaInicial
                            : Fg1->columnasFijas();
    Fg1->fijarCelda(fila, columna);
    // Scrolled to the left, the key column in view, unless the cursor's
    // column would then be out of sight.
    Fg1->mostrarCelda(fila, Fg1->columnasFijas());
    Fg1->mostrarCelda(fila, columna);
    // The row found shows fourth from the top (the first rows from the top).
    Fg1->fijarFilaSuperior(qMax(primera, fila - 3));
}

void MDIInicioTablas::ElegirFila(bool Elegir)
{
    const int fila = Fg1->fila();
    if (Elegir && Fg1->columnas() > Fg1->columnasFijas() && Fg1->filas() > Fg1->filasFijas()
        && fila >= Fg1->filasFijas()) {
        const int ultima = qMin(Fg1->columnas() - 1, int(m_ayuda.Resultado.size()));
        for (int columna = 1; columna <= ultima; ++columna)
            m_ayuda.Resultado[size_t(columna - 1)] = Fg1->textoMostrado(fila, columna);
        m_ayuda.Elegido = true;
        done(QDialog::Accepted);
        return;
    }
    m_ayuda.Elegido = false;
    done(QDialog::Rejected);
}

void MDIInicioTablas::reject()
{
    ElegirFila(false);
}

void MDIInicioTablas::BuscarConF2()
{
    buscar(2);
}

void MDIInicioTablas::BuscarConF3()
{
    buscar(3);
}

void MDIInicioTablas::BuscarConF4()
{
    buscar(4);
}

void MDIInicioTablas::buscar(int tecla)
{
    const QString etiqueta = EtiquetaBusquedaAyuda(m_ayuda.Titulo, tecla);
    if (etiqueta.isEmpty())
        return;
    const QString respuesta = QuitarBlancos(
        ui().entrada(QStringLiteral("Veltrano"), etiqueta + QStringLiteral("\n\n* = TODOS"), m_ayuda.TextoBuscado));
    m_ayuda.TextoBuscado = respuesta;
    const std::optional<SentenciaSql> sentencia = SentenciaBusquedaAyuda(m_ayuda.Titulo, tecla, respuesta, m_contexto);
    if (!sentencia)
        return;
    m_ayuda.Consulta = sentencia->texto;
    m_ayuda.Valores = sentencia->valores;
    CargarTabla();
}

bool MDIInicioTablas::atenderTecla(int clave, Qt::KeyboardModifiers modificadores)
{
    const Qt::KeyboardModifiers m = modificadores & ~Qt::KeypadModifier;
    switch (clave) {
    case Qt::Key_Escape:
        ElegirFila(false);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ElegirFila(true);
        return true;
    case Qt::Key_F2:
    case Qt::Key_F3:
    case Qt::Key_F4:
        if (m != Qt::NoModifier)
            return false;
        buscar(clave - Qt::Key_F1 + 1);
        return true;
    case Qt::Key_C:
        if (m != Qt::ControlModifier)
            return false;
        Fg1->copiarSeleccion();
        return true;
    case Qt::Key_Space:
        if (m != Qt::ControlModifier)
            return false;
        OrdenarPorColumna(*Fg1);
        if (Fg1->fila() >= Fg1->filasFijas())
            Fg1->mostrarCelda(Fg1->fila(), 1);
        return true;
    default:
        return false;
    }
}

void MDIInicioTablas::keyPressEvent(QKeyEvent *evento)
{
    if (atenderTecla(evento->key(), evento->modifiers())) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void MDIInicioTablas::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // The load placed the cursor before the list had its size; now that it
    // has one, the row found can show fourth from the top.
    if (!m_mostrada) {
        m_mostrada = true;
        ConManejoDeErrores([this] { colocarCursor(); });
    }
}
