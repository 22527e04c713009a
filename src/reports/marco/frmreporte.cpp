/*
 * Turns a registered report layout into an open preview window. Mostrar runs the layout's
 * statement, captions the design, paginates the rows and only then creates the window, so a
 * failure in those steps leaves nothing on screen. The preview goes into the main window's MDI
 * area when one is found and stands alone otherwise. The constructor and destructor switch the
 * wheel scrolling on and off as a pair.
 */
#include "frmreporte.h"

#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/ventanas/impresoras.h"
#include "common/ventanas/ruedavistaprevia.h"
#include "platform/error.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/report/paginacionreporte.h"
#include "platform/ui/interfazusuario.h"
#include "reports/marco/inicioreporte.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinterInfo>

#include <optional>

namespace {

// The printer a print-out goes to: the one in use, else the system's default.
QString impresoraDelReporte()
{
    const QString enUso = ImpresoraEnUso();
    return enUso.isEmpty() ? QPrinterInfo::defaultPrinterName() : enUso;
}

// The main window's frame, where the previews open beside the other windows.
QMdiArea *marcoPrincipal()
{
    // Hidden main windows are passed over, and so is one whose central widget is not an MDI area.
    // A null answer makes Mostrar open the preview as a top-level window.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *principal = qobject_cast<QMainWindow *>(w);
        if (!principal || !principal->isVisible())
            continue;
        if (auto *area = qobject_cast<QMdiArea *>(principal->centralWidget()))
            return area;
    }
    return nullptr;
}

} // namespace

FrmReporte::FrmReporte(const QString &nombre, DocumentoReporte documento, const QString &impresora,
                       const QString &titulo)
    : VistaPreviaReporte(std::move(documento), impresora, titulo)
    , m_nombre(nombre)
{
    setObjectName(nombre);
    ActivarScroll(this);
}

FrmReporte::~FrmReporte()
{
    // Runs before the base class destructor, so the object is still a whole VistaPreviaReporte
    // when the scrolling is released.
    DesactivarScroll(this);
}

FrmReporte *FrmReporte::Mostrar(const DefinicionReporte &definicion, const DatosReporte &datos)
{
    const Entorno &e = entorno();
    // Looked up once, so the paper warning and the preview name the same printer.
    const QString impresora = impresoraDelReporte();
    // Optional because it is filled inside the try but used after it; each catch returns, so it
    // holds a value by the time the window is built.
    std::optional<DocumentoReporte> documento;
    QString titulo;
    if (definicion.cursorEspera)
        ui().cursorEspera();
    try {
        const FilasReporte filas = LeerFilasReporte(e.base, definicion.comando(e.base, datos));
        DisenoReporte diseno = definicion.diseno();
        // An empty result skips the captions but still goes to PaginarReporte.
        if (!filas.vacia())
            FijarEtiquetasReporte(diseno, e.empresa.Empresa, TextoEmitio(e.sesion.Equipo, e.sesion.Usuario),
                                  definicion.tomaTitulo, datos.Titulo);
        // Read after the captions are set, so a layout with tomaTitulo gives its window the
        // caller's title. The window falls back on the layout's name if this is empty.
        titulo = diseno.texto(QStringLiteral("Titulo1"));
        documento = PaginarReporte(diseno, filas, Ahora());
    } catch (const ErrorVeltrano &error) {
        // An empty text means the error is not one of the two report conditions with a warning of
        // their own, so it goes to MostrarError.
        const QString aviso = AvisoErrorReporte(error.numero(), impresora);
        if (aviso.isEmpty()) {
            MostrarError(error);
        } else {
            ui().cursorNormal();
            MsgBox(aviso, Botones::Aceptar, Icono::Exclamacion);
        }
        return nullptr;
    } catch (const std::exception &error) {
        MostrarError(error);
        return nullptr;
    }
    if (definicion.cursorEspera)
        ui().cursorNormal();

    auto *vista = new FrmReporte(definicion.nombre, std::move(*documento), impresora,
                                 titulo.isEmpty() ? definicion.nombre : titulo);
    // Qt deletes the preview when it closes, so the pointer returned here is good only until then;
    // callers must not delete or keep it.
    vista->setAttribute(Qt::WA_DeleteOnClose);
    if (QMdiArea *area = marcoPrincipal()) {
        QMdiSubWindow *sub = area->addSubWindow(vista);
        sub->show();
        area->setActiveSubWindow(sub);
    } else {
        vista->show();
    }
    vista->setFocus();
    return vista;
}
