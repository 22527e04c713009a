/*
 * Cancels the record on a list's current row, from the list's command down to the refreshed row.
 * InstalarBajas registers the operation by record kind, and BajaDesdeLista reaches it through that
 * registry after the shared guards. Bajas then runs the check, the questions and the reason dialog
 * before opening the progress window, whose ejecutar does the work. The reason travels through the
 * session's shared dialogo record, and the key is read from the grid once for the check and again
 * for the cancel.
 */
#include "mdiiniciobajas.h"

#include "common/bajas/aplicarbajas.h"
#include "common/bajas/checarbajas.h"
#include "common/bajas/registros.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/ventanas/barraprogreso.h"
#include "lists/bajas/mdiiniciomotivo.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazusuario.h"

#include <QAction>
#include <QProgressBar>
#include <QToolBar>

namespace {

const QString kTituloBajas = QStringLiteral("BAJAS Registros");

void mostrarRechazo(const RechazoBaja &rechazo)
{
    MsgBox(rechazo.mensaje, Botones::Aceptar, rechazo.icono, QStringLiteral("Veltrano"));
}

void avisarSinColumna(const TipoRegistro &tipo)
{
    MsgBox(QStringLiteral("No se encuentra la columna [") + tipo.columna + QLatin1Char(']'), Botones::Aceptar,
           Icono::Exclamacion, QStringLiteral("Veltrano"));
}

// The key of the list's current row as the kind reads it, stored in its slot.
// Nothing when the cell could not be read: the list operation has shown why,
// and an empty key must not stand in for the record.
std::optional<QVariant> claveActual(VentanaLista &lista, const TipoRegistro &tipo)
{
    const QVariant celda = ValorColumna(lista, tipo.columna);
    if (celda.isNull())
        return std::nullopt;
    const QVariant clave = LeerClaveRegistro(tipo, celda.toString());
    GuardarClaveRegistro(entorno().registroActual, tipo, clave);
    return clave;
}

OpcionesChequeo opcionesDeEmpresa()
{
    return {entorno().empresa.Guardar_Sin_Existencias};
}

bool confirmar()
{
    // Anything but Sí at any of the three questions stops the sequence, so No and Cancelar count
    // the same.
    for (const char *pregunta :
         {"Dar de baja este registro ?", "Seguro dar de baja este registro ?", "Por dar de baja este registro ?"})
        if (MsgBox(QString::fromLatin1(pregunta), Botones::SiNoCancelar, Icono::Exclamacion, kTituloBajas)
            != Respuesta::Si)
            return false;
    return true;
}

// Steps 2 to 9 of the cancel; answers whether the record passed its check.
bool bajasDeLista(VentanaLista &lista)
{
    const TipoRegistro *tipo = BuscarTipoRegistro(TipoRegistroDeVentana(lista.objectName()), OperacionRegistro::Baja);
    if (!tipo)
        return false;
    if (!ValidarPermiso(PermisosDeTipo(entorno().permisosUsuario, *tipo), QStringLiteral("B")))
        return false;
    if (IndiceColumna(lista, tipo->columna) == 0) {
        avisarSinColumna(*tipo);
        return false;
    }
    ChequeoBaja chequeo;
    // An unreadable key leaves the lambda by a plain return, which is no error to
    // ConManejoDeErrores; this flag keeps an unfilled chequeo from being taken for a finished
    // check.
    bool leida = false;
    if (!ConManejoDeErrores([&] {
            const std::optional<QVariant> clave = claveActual(lista, *tipo);
            if (!clave)
                return;
            leida = true;
            chequeo = ChecarBaja(entorno().base, tipo->tipo, *clave, opcionesDeEmpresa());
        })
        || !leida)
        return false;
    if (chequeo.rechazada()) {
        mostrarRechazo(*chequeo.rechazo);
        return false;
    }
    // From here on the answer is true even if the user backs out, because it reports the check and
    // not the cancel.
    if (!confirmar())
        return true;
    if (tipo->documento) {
        MDIInicioMotivo motivo(&lista);
        motivo.exec();
        // The outcome is read from the shared record rather than from exec; the reason itself
        // stays in dialogo.Motivo until aplicarBajas picks it up.
        if (!entorno().dialogo.Aceptado)
            return true;
    }
    MDIInicioBajas progreso(lista, *tipo, &lista);
    progreso.exec();
    return true;
}

} // namespace

// Keeps references to the list and the kind, so both must outlive the window.
MDIInicioBajas::MDIInicioBajas(VentanaLista &lista, const TipoRegistro &tipo, QWidget *padre)
    : DialogoProceso(QStringLiteral("MDIInicioBajas"), QStringLiteral("BAJAS  Registros"), padre)
    , m_lista(lista)
    , m_tipo(tipo)
{
    Pg = crearBarra(QStringLiteral("Pg"));
    setMinimumWidth(360);
}

bool MDIInicioBajas::Bajas(QWidget *ventana)
{
    auto *lista = qobject_cast<VentanaLista *>(ventana);
    if (!lista)
        return false;
    const bool paso = bajasDeLista(*lista);
    // The focus returns to the grid whether the cancel was refused, abandoned or carried out.
    lista->Fg1->setFocus(Qt::OtherFocusReason);
    return paso;
}

void MDIInicioBajas::ejecutar()
{
    setWindowTitle(QStringLiteral("BAJAS Registros de ") + m_tipo.tipo);
    ColorearFondoProgreso(Pg, entorno().sesion.ColorFoco);
    ColorearBarraProgreso(Pg, ColorBarraProgreso);
    // The bar has a single step: it stands at 0 during the work and jumps to 1 at the end, after a
    // refusal or failure as well.
    Pg->setRange(0, 1);
    Pg->setValue(0);
    ConManejoDeErrores([this] { aplicarBajas(); });
    // Repeated here because an exception inside aplicarBajas skips its own return to the normal
    // cursor.
    ui().cursorNormal();
    Pg->setValue(1);
}

void MDIInicioBajas::aplicarBajas()
{
    if (IndiceColumna(m_lista, m_tipo.columna) == 0) {
        avisarSinColumna(m_tipo);
        return;
    }
    const std::optional<QVariant> clave = claveActual(m_lista, m_tipo);
    if (!clave)
        return;
    ui().cursorEspera();
    const Entorno &e = entorno();
    DatosBaja datos;
    if (m_tipo.documento)
        datos.motivo = e.dialogo.Motivo;
    // The same company options that the check used, so both stages judge by one setting.
    datos.opciones = opcionesDeEmpresa();
    datos.impuesto = e.empresa.Impuesto;
    datos.tienda = e.sesion.Tienda;
    const ResultadoBaja resultado = AplicarBajas(e.base, m_tipo, *clave, datos);
    // The wait cursor goes before a refusal is shown, as the message waits for the user.
    ui().cursorNormal();
    if (!resultado.aplicada()) {
        mostrarRechazo(*resultado.rechazo);
        return;
    }
    // The row is found by its key column, not by its position in the grid.
    ActualizarFila(m_lista, CondicionLista{m_tipo.columna, QStringLiteral("="), *clave}, false);
}

void InstalarBajas()
{
    // The handler captures nothing: Bajas works the kind out again from the window's name. Kinds
    // that do not admit the cancel get no entry.
    for (const TipoRegistro &tipo : TiposRegistro())
        if (tipo.admite(OperacionRegistro::Baja))
            manejadores().cancelar.insert(tipo.tipo, [](QWidget *lista) { return MDIInicioBajas::Bajas(lista); });
}

namespace {

// The guards the cancel and the delete share, then the kind's operation.
bool operacionDesdeLista(VentanaLista &lista, const QHash<QString, OperacionRegistros> &operaciones)
{
    // The count is tested first because at(1) needs a second action to exist.
    const QList<QAction *> botones = lista.Toolbar1->actions();
    if (botones.size() < 2 || !botones.at(1)->isEnabled())
        return false;
    // The totals include the fixed rows and columns: with 1 fixed row, a total of 1 means there is
    // no data.
    if (lista.Fg1->filas() <= lista.Fg1->filasFijas() || lista.Fg1->columnas() <= lista.Fg1->columnasFijas())
        return false;
    // The password rule comes after the cheaper guards, so it is not applied when there is nothing
    // to act on.
    if (!VerificarSeguridad(lista, 2))
        return false;
    return LlamarManejador(operaciones, TipoRegistroDeVentana(lista.objectName()), &lista);
}

} // namespace

bool BajaDesdeLista(VentanaLista &lista)
{
    return operacionDesdeLista(lista, manejadores().cancelar);
}

bool BorradoDesdeLista(VentanaLista &lista)
{
    return operacionDesdeLista(lista, manejadores().borrar);
}
