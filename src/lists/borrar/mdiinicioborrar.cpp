/*
 * Deletes the selected block of a list's records, from the first check to the removal of the grid
 * rows. Borrar finds the record kind, borrarDesde checks and asks, and the modal window's ejecutar
 * prepares the bar and hands over to AplicarBorrado. The rule is run on the current row before the
 * questions, then on each record as its turn comes, and again inside its delete. The grid, the
 * session state and the m_detener flag are shared by these steps, and a row leaves the grid only
 * after its record's delete was not refused.
 */
#include "mdiinicioborrar.h"

#include "common/borrar/reglasborrado.h"
#include "common/borrar/sentenciasborrado.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/ventanas/barraprogreso.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazusuario.h"

#include <QCoreApplication>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>

namespace {

const QString kTituloBorrar = QStringLiteral("BORRAR Registros");

CondicionesBorrado condicionesDeSesion()
{
    const Entorno &e = entorno();
    return {e.empresa.Guardar_Sin_Existencias, e.sesion.Usuario, e.sesion.Administrador};
}

// The key column of the kind in the list's grid; 0, after the warning, when
// the list has none.
int columnaClave(VentanaLista &lista, const TipoRegistro &tipo)
{
    // Column 0 counts as not found too, so callers go on only with a column above 0.
    const int columna = IndiceColumna(lista, tipo.columna);
    if (columna <= 0)
        MsgBox(QStringLiteral("No se encuentra la columna [") + tipo.columna + QLatin1Char(']'), Botones::Aceptar,
               Icono::Exclamacion);
    return columna;
}

// The key of the record of grid row `fila`.
QVariant claveDeFila(VentanaLista &lista, const TipoRegistro &tipo, int columna, int fila)
{
    return LeerClaveRegistro(tipo, lista.Fg1->texto(fila, columna));
}

} // namespace

MDIInicioBorrar::MDIInicioBorrar(VentanaLista &lista, const TipoRegistro &tipo, int primera, int ultima)
    : DialogoProceso(QStringLiteral("MDIInicioBorrar"), kTituloBorrar, &lista)
    , m_lista(&lista)
    , m_tipo(tipo)
    , m_primera(primera)
    , m_ultima(ultima)
{
    Pg = crearBarra(QStringLiteral("Pg"));
    Cancelar = new QPushButton(QStringLiteral("&Detener"), this);
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    layout()->addWidget(Cancelar);
    connect(Cancelar, &QPushButton::clicked, this, &MDIInicioBorrar::Cancelar_Click);
    resize(360, sizeHint().height());
}

bool MDIInicioBorrar::Borrar(QWidget *activa)
{
    auto *lista = qobject_cast<VentanaLista *>(activa);
    if (!lista)
        return false;
    const TipoRegistro *tipo = BuscarTipoRegistro(TipoRegistroDeVentana(lista->objectName()),
                                                  OperacionRegistro::Borrado);
    bool aprobado = false;
    if (tipo)
        ConManejoDeErrores([&] { aprobado = borrarDesde(*lista, *tipo); });
    lista->Fg1->setFocus();
    return aprobado;
}

bool MDIInicioBorrar::borrarDesde(VentanaLista &lista, const TipoRegistro &tipo)
{
    Entorno &e = entorno();
    // A kind with a null permisos has no right to check here; otherwise it points to the member of
    // the user's permissions that must grant "B".
    if (tipo.permisos && !ValidarPermiso(e.permisosUsuario.*tipo.permisos, QStringLiteral("B")))
        return false;
    const int columna = columnaClave(lista, tipo);
    if (columna <= 0)
        return false;
    Rejilla &g = *lista.Fg1;
    qint32 socio = 0;
    // Only the current row is judged before the questions; the other rows of the block meet the
    // rule in AplicarBorrado.
    if (ChecarBorrado(e.base, tipo.tipo, claveDeFila(lista, tipo, columna, g.fila()), condicionesDeSesion(), socio))
        return false;
    const SeleccionRejilla s = g.seleccion();
    // Fixed rows and rows past the end are cut off the selection: with 1 fixed row and 4 rows in
    // all, a selection of 0 to 4 becomes 1 to 3.
    const int primera = qMax(s.fila1, g.filasFijas());
    const int ultima = qMin(s.fila2, g.filas() - 1);
    for (const QString &pregunta :
         {QStringLiteral("Borrar este registro ?"), QStringLiteral("Seguro borrar este registro ?"),
          QStringLiteral("Por borrar este registro ?")}) {
        if (MsgBox(pregunta, Botones::SiNoCancelar, Icono::Critico, kTituloBorrar) != Respuesta::Si)
            return true;
    }
    // A block left empty by the cut opens no window, yet the answer is still true because the
    // current row passed its checks.
    if (primera <= ultima) {
        MDIInicioBorrar ventana(lista, tipo, primera, ultima);
        ventana.exec();
    }
    return true;
}

void MDIInicioBorrar::ejecutar()
{
    setWindowTitle(QStringLiteral("BORRAR Registros de ") + m_tipo.tipo);
    m_detener = false;
    ColorearFondoProgreso(Pg, entorno().sesion.ColorFoco);
    ColorearBarraProgreso(Pg, ColorBarraProgreso);
    Pg->setMinimum(0);
    // Both ends count: rows 3 to 7 make 5 steps.
    Pg->setMaximum(m_ultima - m_primera + 1);
    Pg->setValue(0);
    AplicarBorrado();
}

bool MDIInicioBorrar::ChecarDetener()
{
    // A waiting click runs Cancelar_Click and its question inside this call, so m_detener is
    // settled before it is tested.
    QCoreApplication::processEvents();
    if (m_detener)
        return true;
    Pg->setValue(Pg->value() + 1);
    return false;
}

void MDIInicioBorrar::Cancelar_Click()
{
    if (MsgBox(QStringLiteral("Detener el borrado de registros"), Botones::SiNoCancelar, Icono::Exclamacion)
        == Respuesta::Si)
        m_detener = true;
}

void MDIInicioBorrar::depurarUsuarios()
{
    Entorno &e = entorno();
    // On a false answer the session goes on as ADMINISTRADOR with administrator rights; the panel
    // is refreshed in both cases.
    if (!DepurarUsuarios(e.base)) {
        e.sesion.Usuario = QStringLiteral("ADMINISTRADOR");
        e.sesion.Administrador = true;
    }
    MostrarUsuarioEnPanel(e.sesion.Usuario, e.sesion.Administrador);
}

namespace {

// The delete itself runs the rule once more inside its unit: what another
// workstation saved since the rule was shown refuses it there, and the
// refusal shows once the unit is closed.
bool rechazadoAlBorrar(const BaseDatos &bd, const QString &tipo, const QVariant &clave,
                       const CondicionesBorrado &condiciones)
{
    // An empty result means the record was not refused, and the caller may remove its row.
    const std::optional<RechazoBorrado> rechazo = BorrarRegistro(bd, tipo, clave, condiciones);
    if (!rechazo)
        return false;
    ui().cursorNormal();
    MsgBox(rechazo->mensaje, Botones::Aceptar, rechazo->icono);
    return true;
}

} // namespace

void MDIInicioBorrar::AplicarBorrado()
{
    // The list is held by a QPointer, which turns null if the window was destroyed meanwhile.
    if (!m_lista)
        return;
    VentanaLista &lista = *m_lista;
    Rejilla &g = *lista.Fg1;
    const BaseDatos &bd = entorno().base;
    // Taken once, so that the whole run is judged by the same conditions.
    const CondicionesBorrado condiciones = condicionesDeSesion();
    const QString &tipo = m_tipo.tipo;
    const int columna = columnaClave(lista, m_tipo);
    const int pasos = m_ultima - m_primera + 1;

    if (tipo == QLatin1String("USUARIOS")) {
        if (columna > 0) {
            ui().cursorEspera();
            for (int paso = 0; paso < pasos && m_primera < g.filas(); ++paso) {
                const QVariant clave = claveDeFila(lista, m_tipo, columna, m_primera);
                qint32 socio = 0;
                ui().cursorNormal();
                if (ChecarBorrado(bd, tipo, clave, condiciones, socio))
                    break;
                ui().cursorEspera();
                if (rechazadoAlBorrar(bd, tipo, clave, condiciones))
                    break;
                g.quitarFila(m_primera);
            }
            ui().cursorNormal();
        }
        // Reached however the loop ended, a refusal or a missing key column included.
        depurarUsuarios();
        return;
    }
    if (columna <= 0)
        return;

    // Products are taken from the block's last row up; every other kind from
    // its first row, which each deleted record's next row takes the place of.
    const bool productos = tipo == QLatin1String("PRODUCTOS");
    if (!productos)
        ui().cursorEspera();
    for (int paso = 0; paso < pasos; ++paso) {
        // For rows 3 to 5, products go 5, 4, 3, while other kinds take row 3 three times.
        const int fila = productos ? m_ultima - paso : m_primera;
        if (fila >= g.filas())
            break;
        const QVariant clave = claveDeFila(lista, m_tipo, columna, fila);
        qint32 socio = 0;
        // The rule comes first: a refused record neither runs the waiting events nor moves the
        // bar.
        if (ChecarBorrado(bd, tipo, clave, condiciones, socio) || ChecarDetener())
            break;
        if (rechazadoAlBorrar(bd, tipo, clave, condiciones))
            break;
        g.quitarFila(fila);
    }
    ui().cursorNormal();
}
