/*
 * Runs a preview window for one invoice: it reads the invoice's data, lays it out as pages, shows
 * them between a toolbar and a status line, and exports or mails what is shown. Every redraw goes
 * from DibujarDocumento through DibujarFactura and GenerarVista to mostrar, which swaps in a new
 * viewer widget. Two fields tie drawing to output: m_mostrado holds the pages on screen, which the
 * PDF is written from, and m_rechazo holds the refusal found while drawing, which the output
 * commands ask first. A drawing must therefore have run before an output command has anything to
 * write.
 */
#include "printing/vistaprevia/mdiinicioreportes2.h"

#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/formato.h"
#include "common/ventanas/impresoras.h"
#include "common/ventanas/ruedavistaprevia.h"
#include "platform/error.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/report/pintorreporte.h"
#include "platform/report/vistapreviareporte.h"
#include "platform/ui/cierreventana.h"
#include "platform/ui/interfazusuario.h"
#include "printing/destinatarios/enviocorreo.h"
#include "printing/facturas/salidapdf.h"
#include "printing/vistaprevia/consultavistafactura.h"
#include "printing/vistaprevia/correoescritorio.h"
#include "printing/vistaprevia/datosvistafactura.h"
#include "printing/vistaprevia/disenovistafactura.h"
#include "printing/vistaprevia/vistapreviaactual.h"
#include "sales/listafacturas/accionesfacturas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScopeGuard>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The size the window is designed at; the main window's frame may be smaller.
const QSize kTamanoDisenado(980, 700);

// The main window's frame, where the preview opens beside the other windows.
QMdiArea *areaPrincipal()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *principal = qobject_cast<QMainWindow *>(w);
        // Hidden main windows and those whose central widget is no QMdiArea are passed over; the
        // first match wins.
        auto *area = principal && principal->isVisible() ? qobject_cast<QMdiArea *>(principal->centralWidget())
                                                         : nullptr;
        if (area)
            return area;
    }
    return nullptr;
}

// Modeless, with the focus: in the frame at the designed size or the
// frame's, whichever is smaller; a window of its own without a frame.
void mostrarVentana(QWidget *ventana)
{
    ventana->resize(kTamanoDisenado);
    QMdiArea *area = areaPrincipal();
    if (!area) {
        ventana->show();
        ventana->setFocus();
        return;
    }
    QMdiSubWindow *sub = area->addSubWindow(ventana);
    const QStyle *estilo = sub->style();
    const int borde = estilo->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
    const int titulo = estilo->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
    // The subwindow's size includes its frame, so the frame is added to keep the content at 980 x
    // 700. With a border of 4 and a title bar of 24 that asks for 988 x 728; boundedTo then takes
    // the smaller of each dimension, so a viewport of 900 x 800 gives 900 x 728.
    sub->resize((kTamanoDisenado + QSize(2 * borde, titulo + borde)).boundedTo(area->viewport()->size()));
    sub->show();
    area->setActiveSubWindow(sub);
    ventana->setFocus();
}

// A page without rows: the sheet alone.
DocumentoReporte hojaVacia(const DisenoReporte &diseno)
{
    // PaginarReporte is not used here, so the page geometry is copied from the design by hand, and
    // one empty page is appended to give the viewer a sheet to show.
    DocumentoReporte d;
    d.orientacion = diseno.orientacion;
    d.fondo = diseno.fondo;
    d.anchoUsado = diseno.margenIzquierdo + diseno.ancho + diseno.margenDerecho;
    d.paginas.append(PaginaReporte{});
    return d;
}

} // namespace

// The toolbar and the status label go into the layout before mostrar runs, because its first call
// inserts the viewer at position 1, between the two. The window starts with an empty document; the
// invoice is read only when DibujarDocumento is called.
MDIInicioReportes2::MDIInicioReportes2(const QString &documento, const QString &clave, QWidget *padre)
    : QWidget(padre)
    , m_documento(documento)
    , m_clave(clave)
    , m_formatoPrecio(kFormatoPrecio.toString())
{
    setObjectName(QStringLiteral("MDIInicioReportes2"));
    m_capas = new QVBoxLayout(this);
    m_capas->setContentsMargins(0, 0, 0, 0);
    m_capas->setSpacing(0);
    construirBarra();
    m_capas->addWidget(m_barra);
    m_estado = new QLabel(this);
    m_estado->setObjectName(QStringLiteral("Estado"));
    m_estado->setContentsMargins(6, 2, 6, 2);
    m_capas->addWidget(m_estado);
    mostrar(DocumentoReporte{});
}

// Undoes the ActivarScroll of the last mostrar. The viewer still exists here, since Qt deletes
// child widgets only after this body has run.
MDIInicioReportes2::~MDIInicioReportes2()
{
    if (m_vista)
        DesactivarScroll(m_vista);
}

void MDIInicioReportes2::construirBarra()
{
    m_barra = new QToolBar(this);
    m_barra->setObjectName(QStringLiteral("Toolbar1"));
    m_barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto boton = [this](const QString &texto, const QString &ayuda, auto &&hacer) {
        QAction *a = m_barra->addAction(texto);
        if (!ayuda.isEmpty())
            a->setToolTip(ayuda);
        // With the window as context object, the connection ends when the window is destroyed, so
        // the lambdas never run on a dead window.
        connect(a, &QAction::triggered, this, std::forward<decltype(hacer)>(hacer));
        return a;
    };
    // A drop-down list whose items do nothing.
    const auto lista = [this](QAction *a, const QStringList &elementos) {
        // An action does not take ownership of its menu, so the window is made its parent. With
        // MenuButtonPopup a click on the button still triggers the action and only the arrow opens
        // the list.
        auto *menu = new QMenu(this);
        for (const QString &e : elementos)
            menu->addAction(e);
        a->setMenu(menu);
        if (auto *b = qobject_cast<QToolButton *>(m_barra->widgetForAction(a)))
            b->setPopupMode(QToolButton::MenuButtonPopup);
    };
    lista(boton(QStringLiteral("Normal"), QStringLiteral("Ctrl-3"), [this] { DibujarDocumento(kFondoNormal); }),
          {QStringLiteral("Imagen Insertar"), QStringLiteral("Imagen Quitar")});
    boton(QStringLiteral("Copia"), QString(), [this] { DibujarDocumento(kFondoCopia); });
    boton(QStringLiteral("Original"), QString(), [this] { DibujarDocumento(kFondoOriginal); });
    m_barra->addSeparator();
    boton(QStringLiteral("Pdf"), QString(), [this] { AbrirPdfXml(); });
    boton(QStringLiteral("Enviar"), QStringLiteral("Ctrl-I"), [this] { EnviarCorreo(); });
    boton(QStringLiteral("Outlook"), QString(), [this] { EnviarOutlook(); });
    m_barra->addSeparator();
    lista(boton(QStringLiteral("Decimales"), QString(), [this] { PreciosCuatroDecimales(); }),
          {QStringLiteral("Cantidad")});
    // Two buttons without caption or action keep the places of the others.
    for (int i = 0; i < 2; ++i)
        m_barra->addAction(QString())->setVisible(false);
    // The shortcut works from any child that has the focus because the action is also added to the
    // window itself. It needs Esc to be free, which is why mostrar takes the viewer's own Esc
    // action away.
    QAction *cerrar = boton(QStringLiteral("Cerrar"), QStringLiteral("Esc"), [this] { CerrarVista(); });
    cerrar->setShortcut(QKeySequence(Qt::Key_Escape));
    cerrar->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(cerrar);
}

QAction *MDIInicioReportes2::boton(int indice) const
{
    // Separators and the two hidden actions count too: 1 is "Normal", 4 the first separator, 9
    // "Decimales" and 12 "Cerrar". An index outside the bar gives null.
    const QList<QAction *> acciones = m_barra->actions();
    return indice >= 1 && indice <= acciones.size() ? acciones.at(indice - 1) : nullptr;
}

QString MDIInicioReportes2::textoEstado() const
{
    return m_estado->text();
}

MDIInicioReportes2 *MDIInicioReportes2::Reporte(const QString &NombreDocumento, const QString &NumeroDocumento)
{
    // The current document is recorded before the kind is tested, so it changes even when no
    // window opens.
    VistaPrevia &actual = VistaPreviaActual();
    actual.NombreDocumento = NombreDocumento;
    actual.NumeroDocumento = NumeroDocumento;
    if (NombreDocumento.toLower() != QLatin1String("facturas"))
        return nullptr;
    auto *ventana = new MDIInicioReportes2(NombreDocumento, NumeroDocumento);
    // The window deletes itself when closed, so a caller must not keep the returned pointer beyond
    // that.
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    ventana->setWindowTitle(QStringLiteral("Factura ") + NumeroDocumento);
    mostrarVentana(ventana);
    // Drawn after being shown, so mostrar finds the window visible and gives the new viewer the
    // focus.
    ventana->DibujarDocumento(kFondoNormal);
    return ventana;
}

void MDIInicioReportes2::DibujarDocumento(int IndiceFondo)
{
    if (m_documento.toLower() == QLatin1String("facturas"))
        DibujarFactura(IndiceFondo);
}

void MDIInicioReportes2::PreciosCuatroDecimales()
{
    // The format stays for the life of the window: a later "Copia" or "Original" also prints four
    // decimals. The redraw itself drops the background that was showing.
    m_formatoPrecio = kFormatoPrecioDecimales.toString();
    DibujarDocumento(kFondoNormal);
}

void MDIInicioReportes2::DibujarFactura(int IndiceFondo)
{
    // A button pressed while a drawing runs (a message box of the drawing
    // open) starts no second one.
    if (m_ocupado)
        return;
    m_ocupado = true;
    // The guard clears the flag on every way out, exceptions included. The flag is still set while
    // dibujado is emitted, so a directly connected slot that asks for another drawing gets none.
    const auto libre = qScopeGuard([this] { m_ocupado = false; });
    m_fondo = IndiceFondo;
    Entorno &e = entorno();
    EntradaVistaFactura entrada;
    entrada.formatoPrecio = m_formatoPrecio;
    entrada.fondo = IndiceFondo;
    DatosVistaFactura datos;
    try {
        datos = PrepararDatosFactura(e.base, e.carpetas, m_clave);
    } catch (const std::exception &error) {
        MostrarError(error);
    }
    // Stored before GenerarVista, because mostrar reads it to enable or disable printing. A
    // refusal does not stop the drawing; the invoice is shown all the same.
    m_rechazo = datos.rechazo;
    if (!datos.rechazo.isEmpty())
        MsgBox(datos.rechazo, Botones::Aceptar, Icono::Critico);
    try {
        // Needs the numeroSerie found by PrepararDatosFactura, so it must come after it. On a
        // failure the folio keeps its defaults and the page is still drawn.
        entrada.folio = LeerImpresionFolio(e.base, datos.numeroSerie);
    } catch (const ErrorVeltrano &error) {
        MsgBox(error.descripcion(), Botones::Aceptar, Icono::Critico);
    }
    entrada.esquema = datos.esquema;
    entrada.importeLetra = datos.importeLetra;
    entrada.conRetenciones = datos.conRetenciones;
    entrada.qr = datos.qr;
    entrada.logotipo = LogotipoVistaPrevia(e.base, e.carpetas);
    GenerarVista(DisenoVistaFactura(entrada));
    Q_EMIT dibujado();
}

void MDIInicioReportes2::GenerarVista(const DisenoReporte &diseno)
{
    QElapsedTimer reloj;
    reloj.start();
    ui().cursorEspera();
    DocumentoReporte documento;
    try {
        const FilasReporte filas = LeerFilasVistaFactura(entorno().base, m_clave);
        // An invoice without lines (or no longer on file) shows its sheet
        // without records.
        documento = filas.vacia() ? hojaVacia(diseno) : PaginarReporte(diseno, filas, Ahora());
    } catch (const ErrorVeltrano &error) {
        // The wait cursor is taken off before the message box opens, so the user does not answer
        // it under an hourglass.
        ui().cursorNormal();
        MsgBox(QStringLiteral("Error ") + QString::number(error.numero()) + QLatin1Char('\n') + error.descripcion());
        documento = hojaVacia(diseno);
    } catch (const std::exception &error) {
        ui().cursorNormal();
        MsgBox(QStringLiteral("Error -1\n") + QString::fromUtf8(error.what()));
        documento = hojaVacia(diseno);
    }
    mostrar(std::move(documento));
    ui().cursorNormal();
    // Dividing as double keeps the fraction: 1250 ms become 1.25 seconds. The time includes any
    // wait on an error message above.
    m_estado->setText(QStringLiteral("Hecho en ") + Formato(double(reloj.elapsed()) / 1000.0, QStringLiteral("#.##"))
                      + QStringLiteral(" segundos"));
}

void MDIInicioReportes2::mostrar(DocumentoReporte documento)
{
    // Copied before the move below empties the parameter; ExportarPdf writes this copy.
    m_mostrado = documento;
    auto *nueva = new VistaPreviaReporte(std::move(documento), ImpresoraEnUso(), windowTitle(), this);
    // The window's own Cerrar and Esc close the whole window, and its own
    // Pdf writes the file where the invoice's belongs; an invoice that must
    // be stamped first is not printed either.
    for (QAction *a : nueva->actions()) {
        // The loop runs over a list returned by value, so removing actions from the viewer does
        // not disturb it. They are matched by shortcut: Esc and Ctrl+S go from both the widget and
        // its bar, Ctrl+P stays but is disabled under a refusal.
        const QList<QKeySequence> teclas = a->shortcuts();
        if (teclas.contains(QKeySequence(Qt::Key_Escape)) || teclas.contains(QKeySequence(Qt::CTRL | Qt::Key_S))) {
            nueva->removeAction(a);
            nueva->barra()->removeAction(a);
        } else if (teclas.contains(QKeySequence(Qt::CTRL | Qt::Key_P))) {
            a->setEnabled(m_rechazo.isEmpty());
        }
    }
    // Removing the last buttons can leave a separator at the end of the bar with nothing after it.
    const QList<QAction *> quedan = nueva->barra()->actions();
    if (!quedan.isEmpty() && quedan.last()->isSeparator())
        nueva->barra()->removeAction(quedan.last());
    // The new viewer takes the old one's place in the layout. The old one remains a child of the
    // window, so it is hidden at once and deleted when control returns to the event loop.
    if (m_vista) {
        DesactivarScroll(m_vista);
        m_capas->replaceWidget(m_vista, nueva);
        m_vista->hide();
        m_vista->deleteLater();
    } else {
        // Stretch 1 gives the viewer the spare height; the toolbar and status line have none.
        m_capas->insertWidget(1, nueva, 1);
    }
    m_vista = nueva;
    ActivarScroll(m_vista);
    if (isVisible())
        m_vista->setFocus();
}

bool MDIInicioReportes2::rechazarSalida()
{
    // ExportarPdf does not ask this itself, so each command that sends the invoice out calls it
    // first.
    if (m_rechazo.isEmpty())
        return false;
    MsgBox(m_rechazo, Botones::Aceptar, Icono::Critico);
    return true;
}

bool MDIInicioReportes2::ExportarPdf(const QString &ruta)
{
    try {
        // Writes the pages already drawn, without reading the database again, so the file carries
        // the background and decimals on screen.
        GuardarReportePdf(m_mostrado, ruta, m_clave);
        return true;
    } catch (const ErrorVeltrano &error) {
        MostrarError(error);
    }
    return false;
}

void MDIInicioReportes2::AbrirPdfXml()
{
    if (rechazarSalida())
        return;
    const QString carpeta = entorno().carpetas.Xml;
    if (carpeta.isEmpty() || !QFileInfo(carpeta).isDir()) {
        MsgBox(QStringLiteral("No se encuentra la carpeta\n\n") + carpeta, Botones::Aceptar, Icono::Exclamacion);
        return;
    }
    if (!ExportarPdf(RutaPdf(carpeta, m_clave)))
        return;
    // The pattern matches any name containing the key: for A12 it lists A12.pdf and A12.xml, but
    // also A123.pdf.
    const QString elegido = ui().abrirArchivo(QStringLiteral("Facturas en Formato Acrobat Pdf"),
                                              QStringLiteral("Facturas en PDF / XML (*.pdf)(*.xml)|*.pdf;*.xml"),
                                              carpeta, QLatin1Char('*') + m_clave + QLatin1Char('*'));
    if (elegido.isEmpty())
        return;
    // The opener is a replaceable function; when none is set, the chosen file is simply not
    // opened.
    const auto &abrir = accionesFacturas().abrirArchivo;
    if (abrir)
        ConManejoDeErrores([&] { abrir(elegido); });
}

void MDIInicioReportes2::EnviarCorreo()
{
    if (rechazarSalida())
        return;
    ConManejoDeErrores([this] {
        // The mail code receives a function instead of a file and decides itself when and where
        // the PDF is written. The function captures this window, so it must not be called after
        // the window is gone.
        EnviarCorreoVistaPrevia(
            this, m_documento, m_clave, [this](const QString &ruta) { return ExportarPdf(ruta); }, entorno().empresa,
            entorno().clienteActual);
    });
}

void MDIInicioReportes2::EnviarOutlook()
{
    if (rechazarSalida())
        return;
    const QString ruta = RutaPdf(entorno().carpetas.Xml, m_clave);
    // The mail client gets a path only when this call wrote the PDF and the file is there.
    if (!ExportarPdf(ruta) || !QFileInfo::exists(ruta))
        return;
    EntregarAlClienteDeCorreo(ruta, [](const QString &mensaje) { MsgBox(mensaje, Botones::Aceptar, Icono::Critico); });
}

void MDIInicioReportes2::CerrarVista()
{
    CerrarVentana(*this);
}
