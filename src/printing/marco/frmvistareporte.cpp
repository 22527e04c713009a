/*
 * Builds a report from its definition and data, then shows it in a preview window or prints it
 * directly. Mostrar and Imprimir both go through armar, which gets the rows, sets the captions,
 * paginates and checks the paper; it answers nothing once it has told the user of a failure.
 * MostrarDocumento starts from a finished document and repeats only the paper check. The window's
 * name ties runs together: Mostrar looks up open previews by it to bring one forward or replace
 * it.
 */
#include "frmvistareporte.h"

#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/ventanas/impresoras.h"
#include "common/ventanas/ruedavistaprevia.h"
#include "platform/error.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/printers/impresoras.h"
#include "platform/report/paginacionreporte.h"
#include "platform/report/pintorreporte.h"
#include "platform/ui/colocacionventanas.h"
#include "platform/ui/interfazusuario.h"
#include "printing/marco/inicioreporte.h"

#include <QApplication>
#include <QEventLoop>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <optional>

namespace {

// The printer a print-out goes to: the one in use, else the system's default.
QString impresoraDelReporte()
{
    const QString enUso = ImpresoraEnUso();
    return enUso.isEmpty() ? ImpresoraPredeterminada() : enUso;
}

// The main window's frame, where the previews open beside the other windows.
QMdiArea *marcoPrincipal()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *principal = qobject_cast<QMainWindow *>(w);
        // A main window that is hidden, or whose central widget is not an MDI area, is passed
        // over; with no match the preview opens as a window of its own.
        if (!principal || !principal->isVisible())
            continue;
        if (auto *area = qobject_cast<QMdiArea *>(principal->centralWidget()))
            return area;
    }
    return nullptr;
}

// The preview open under that layout's name, if any.
FrmVistaReporte *vistaAbierta(const QString &nombre)
{
    for (QWidget *w : QApplication::allWidgets()) {
        auto *vista = qobject_cast<FrmVistaReporte *>(w);
        // This tests the widget's own hidden state rather than isVisible(), so a preview still
        // counts while only its parent window is hidden.
        if (vista && vista->nombre() == nombre && !vista->testAttribute(Qt::WA_WState_Hidden))
            return vista;
    }
    return nullptr;
}

// Shows the preview modeless, as a child of the main window's frame when
// there is one, with the focus.
void mostrarEnMarco(QWidget *vista, bool maximizada)
{
    QMdiArea *area = marcoPrincipal();
    if (!area) {
        if (maximizada)
            vista->showMaximized();
        else
            vista->show();
        vista->setFocus();
        return;
    }
    // At its page-showing size, or the frame's when that is smaller.
    const QSize diseno = TamanoDisenado(*vista);
    // addSubWindow reparents the preview into a sub-window, so its designed size is taken before
    // this call. From here on the sub-window is what gets placed and activated.
    QMdiSubWindow *sub = area->addSubWindow(vista);
    if (maximizada)
        sub->showMaximized();
    else
        ColocarVentanaHija(*area, *sub, diseno);
    area->setActiveSubWindow(sub);
    vista->setFocus();
}

struct ReporteArmado
{
    DocumentoReporte documento;
    QString titulo;
};

// Reads, sets and lays out the layout for the printer; shows the warning or
// the error and answers nothing on a failure.
std::optional<ReporteArmado> armar(const DefinicionReporte &definicion, const DatosReporte &datos,
                                   const QString &impresora)
{
    const Entorno &e = entorno();
    if (definicion.cursorEspera)
        ui().cursorEspera();
    try {
        // A connection handed over in `datos` wins over the session's when it is open. The command
        // is built and run only when no rows were handed over.
        const BaseDatos &base = datos.Base.abierta() ? datos.Base : e.base;
        FilasReporte filas = datos.Filas ? *datos.Filas : LeerFilasReporte(base, definicion.comando(base, datos));
        DisenoReporte diseno = definicion.diseno();
        // Without rows the captions and the layout's own rules are skipped, so alAbrir can count
        // on at least one row.
        if (!filas.vacia()) {
            const QString &empresa = definicion.empresa == NombreEmpresaReporte::Legal ? e.empresa.Nombre
                                                                                       : e.empresa.Empresa;
            FijarEtiquetasReporte(diseno, empresa, TextoEmitio(e.sesion.Equipo, e.sesion.Usuario),
                                  definicion.tomaTitulo, datos.Titulo);
            // These come after the shared captions, so an entry for `EMPRESA` replaces the
            // company's name; alAbrir runs last and can override both.
            for (auto i = datos.Etiquetas.cbegin(); i != datos.Etiquetas.cend(); ++i)
                diseno.fijarTexto(i.key(), i.value());
            if (definicion.alAbrir)
                definicion.alAbrir(diseno, filas, datos);
        }
        ReporteArmado r;
        // Read after the captions are set and before the design is moved into the paginator, so an
        // empty caption yields this run's title.
        r.titulo = definicion.caption.isEmpty() ? diseno.texto(QStringLiteral("Titulo1")) : definicion.caption;
        // Only the pages shown or printed are laid out; the rest are counted.
        r.documento = PaginarReporteDiferido(std::move(diseno), std::move(filas), Ahora());
        ComprobarPapelReporte(r.documento, PapelImpresora(impresora));
        if (definicion.cursorEspera)
            ui().cursorNormal();
        return r;
    } catch (const ErrorVeltrano &error) {
        // Only a few conditions have a notice (no rows, no printer, layout wider than the paper);
        // an empty answer sends the error to MostrarError.
        const QString aviso = AvisoErrorReporte(error.numero(), impresora);
        if (aviso.isEmpty()) {
            MostrarError(error);
        } else {
            ui().cursorNormal();
            MsgBox(aviso, Botones::Aceptar, Icono::Exclamacion);
        }
    } catch (const std::exception &error) {
        MostrarError(error);
    }
    return std::nullopt;
}

// A failure on the printer's account: its notice naming the printer, or
// the error itself when it has none.
void mostrarErrorImpresora(const ErrorVeltrano &error, const QString &impresora)
{
    const QString aviso = AvisoErrorReporte(error.numero(), impresora);
    if (aviso.isEmpty())
        MostrarError(error);
    else
        MsgBox(aviso, Botones::Aceptar, Icono::Exclamacion);
}

} // namespace

// `nombre` is kept as the key vistaAbierta compares. The scrolling switched on here is switched
// off in the destructor, so the two calls must stay paired.
FrmVistaReporte::FrmVistaReporte(const QString &nombre, DocumentoReporte documento, const QString &impresora,
                                 const QString &titulo)
    : VistaPreviaReporte(std::move(documento), impresora, titulo)
    , m_nombre(nombre)
{
    setObjectName(nombre);
    ActivarScroll(this);
}

FrmVistaReporte::~FrmVistaReporte()
{
    DesactivarScroll(this);
}

FrmVistaReporte *FrmVistaReporte::Mostrar(const DefinicionReporte &definicion, const DatosReporte &datos)
{
    if (definicion.apertura == AperturaReporte::UnaPorNombre) {
        // Checked before anything is read: the open preview keeps the rows of its own run and
        // `datos` is not used.
        if (FrmVistaReporte *abierta = vistaAbierta(definicion.nombre)) {
            if (auto *sub = qobject_cast<QMdiSubWindow *>(abierta->parentWidget()))
                sub->mdiArea()->setActiveSubWindow(sub);
            abierta->activateWindow();
            abierta->raise();
            abierta->setFocus();
            return abierta;
        }
    }
    const QString impresora = impresoraDelReporte();
    std::optional<ReporteArmado> armado = armar(definicion, datos, impresora);
    if (!armado)
        return nullptr;
    // Reached only once the new report is built, so a failed run leaves the earlier preview open.
    if (definicion.apertura == AperturaReporte::RenovarPorNombre) {
        // The preview of an earlier run goes: it holds that run's rows.
        while (FrmVistaReporte *anterior = vistaAbierta(definicion.nombre)) {
            // The sub-window owns the preview, so deleting it takes both. Deleting at once takes
            // the widget out of the list vistaAbierta searches, which lets the loop end.
            QWidget *ventana = anterior;
            if (auto *sub = qobject_cast<QMdiSubWindow *>(anterior->parentWidget()))
                ventana = sub;
            ventana->hide();
            delete ventana;
        }
    }

    auto *vista = new FrmVistaReporte(definicion.nombre, std::move(armado->documento), impresora,
                                      armado->titulo.isEmpty() ? definicion.nombre : armado->titulo);
    // The modal branch depends on this: without it closing would only hide the window, `destroyed`
    // would not be emitted and the loop would not quit.
    vista->setAttribute(Qt::WA_DeleteOnClose);
    if (definicion.apertura == AperturaReporte::Modal) {
        // A window of its own that keeps the others waiting until it closes.
        vista->setWindowModality(Qt::ApplicationModal);
        QEventLoop espera;
        connect(vista, &QObject::destroyed, &espera, &QEventLoop::quit);
        if (definicion.maximizada)
            vista->showMaximized();
        else
            vista->show();
        vista->setFocus();
        espera.exec();
        return nullptr;
    }
    mostrarEnMarco(vista, definicion.maximizada);
    return vista;
}

// Does not look for a preview already open under `nombre`, so each successful call opens another
// one.
FrmVistaReporte *FrmVistaReporte::MostrarDocumento(const QString &nombre, DocumentoReporte documento,
                                                   const QString &titulo, bool maximizada, const QString &elegida)
{
    const QString impresora = elegida.isEmpty() ? impresoraDelReporte() : elegida;
    try {
        ComprobarPapelReporte(documento, PapelImpresora(impresora));
    } catch (const ErrorVeltrano &error) {
        mostrarErrorImpresora(error, impresora);
        return nullptr;
    }
    auto *vista = new FrmVistaReporte(nombre, std::move(documento), impresora, titulo.isEmpty() ? nombre : titulo);
    vista->setAttribute(Qt::WA_DeleteOnClose);
    mostrarEnMarco(vista, maximizada);
    return vista;
}

// armar checks the paper of `destino`, the same printer that gets the pages. A failure in building
// has already been reported by armar; one in printing is reported here.
bool FrmVistaReporte::Imprimir(const DefinicionReporte &definicion, const DatosReporte &datos, const QString &impresora,
                               bool conDialogo)
{
    const QString destino = impresora.isEmpty() ? impresoraDelReporte() : impresora;
    std::optional<ReporteArmado> armado = armar(definicion, datos, destino);
    if (!armado)
        return false;
    try {
        return ImprimirReporteEn(armado->documento, destino,
                                 armado->titulo.isEmpty() ? definicion.nombre : armado->titulo, conDialogo);
    } catch (const ErrorVeltrano &error) {
        mostrarErrorImpresora(error, destino);
    }
    return false;
}
