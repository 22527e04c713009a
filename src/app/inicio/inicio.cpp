#include "inicio.h"

#include "accounts/instalarcuentas.h"
#include "app/inicio/mdiinicioentrada.h"
#include "app/mantenimiento/instalarmantenimiento.h"
#include "app/mantenimiento/mdiiniciorespaldar.h"
#include "app/mantenimiento/respaldos.h"
#include "app/usuarios/instalarusuarios.h"
#include "app/ventanaprincipal/barraestado.h"
#include "app/ventanaprincipal/mdiinicio.h"
#include "catalogs/instalarcatalogos.h"
#include "common/instalarcomun.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "designer/instalardisenador.h"
#include "fiscal/cancelacion/cancelarfoliofiscal.h"
#include "fiscal/instalarfiscal.h"
#include "inventory/instalarinventario.h"
#include "lists/instalarlistas.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/colocacionventanas.h"
#include "platform/ui/interfazqt.h"
#include "platform/ui/interfazusuario.h"
#include "pos/instalarpuntodeventa.h"
#include "printing/instalarimpresion.h"
#include "purchasing/instalarcompras.h"
#include "reports/instalarreportes.h"
#include "sales/instalarventas.h"
#include "sales/listafacturas/accionesfacturas.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTranslator>

#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace {

// Qt's own warnings are the program's business, not the terminal's: they go
// to the error log, from the interface thread, one at a time.
void mensajeQtABitacora(QtMsgType tipo, const QMessageLogContext &, const QString &texto)
{
    if (tipo == QtDebugMsg || tipo == QtInfoMsg)
        return;
    if (tipo == QtFatalMsg) {
        std::fputs(qPrintable(texto), stderr);
        std::fputc('\n', stderr);
        std::abort();
    }
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    const QString linea = QStringLiteral("Qt: ") + texto;
    QMetaObject::invokeMethod(
        app,
        [linea] {
            static bool escribiendo = false;
            if (escribiendo)
                return;
            escribiendo = true;
            EscribirBitacora(linea);
            escribiendo = false;
        },
        Qt::QueuedConnection);
}

// Qt's own texts (standard buttons, file dialogs, the context menu of a text
// box) in Spanish.
void CargarTraduccionQt(QApplication &app)
{
    auto *traduccion = new QTranslator(&app);
    if (traduccion->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(traduccion);
    else
        delete traduccion;
}

// The program's picture, drawn rather than shipped: the main window, every
// child window and every box carry it.
QIcon IconoPrograma()
{
    QIcon icono;
    for (int lado : {16, 24, 32, 48, 64}) {
        QPixmap imagen(lado, lado);
        imagen.fill(Qt::transparent);
        QPainter p(&imagen);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 125));
        p.drawRoundedRect(QRectF(0.5, 0.5, lado - 1.0, lado - 1.0), lado / 6.0, lado / 6.0);
        QFont letra(QStringLiteral("Liberation Sans"));
        letra.setBold(true);
        letra.setPixelSize(lado * 3 / 4);
        p.setFont(letra);
        p.setPen(QColor(255, 255, 128));
        p.drawText(QRect(0, 0, lado, lado), Qt::AlignCenter, QStringLiteral("V"));
        p.end();
        icono.addPixmap(imagen);
    }
    return icono;
}

} // namespace

void InstalarPrograma()
{
    InstalarComun();
    InstalarInventario();
    InstalarListas();
    InstalarCatalogos();
    InstalarFiscal();
    InstalarVentas();
    InstalarCuentas();
    InstalarCompras();
    InstalarPuntoDeVenta();
    // The invoice list's cancel action: the session's company and folders,
    // the list's grid getting the focus back.
    accionesFacturas().cancelarFolioFiscal = [](VentanaLista &lista) {
        const Entorno &e = entorno();
        CancelarFolioFiscalFactura({e.base, e.empresa, e.carpetas}, lista.Fg1);
    };
    // The credit-note list's, the same way.
    accionesFacturas().cancelarFolioFiscalNota = [](VentanaLista &lista) {
        const Entorno &e = entorno();
        CancelarFolioFiscalNota({e.base, e.empresa, e.carpetas}, lista.Fg1);
    };
    InstalarMantenimiento();
    InstalarUsuarios();
    InstalarReportes();
    InstalarImpresion();
    InstalarDisenador();
    manejadores().recargarSesion = [] { RecargarSesionPrincipal(); };
    manejadores().textoPanel = [](int panel) {
        const MDIInicio *principal = MDIInicio::principal();
        return principal ? principal->StatusBar1->texto(panel) : QString();
    };
    manejadores().fijarTextoPanel = [](int panel, const QString &texto) {
        if (MDIInicio *principal = MDIInicio::principal())
            principal->StatusBar1->fijarTexto(panel, texto);
    };
    manejadores().mostrarUsuarioPanel = [](const QString &usuario, bool administrador) {
        if (MDIInicio *principal = MDIInicio::principal()) {
            principal->StatusBar1->fijarTexto(6, usuario);
            principal->StatusBar1->panel(6)->fijarImagen(administrador ? BarraEstadoPrincipal::kImagenAdministrador
                                                                       : BarraEstadoPrincipal::kImagenUsuario);
        }
    };
    // A save kept waiting by another workstation's lock says so in panel 3
    // (drawn at once: the wait holds the event loop), and gives the panel
    // back when it ends.
    manejadores().avisoEspera = [anterior = QString()](bool esperando) mutable {
        MDIInicio *principal = MDIInicio::principal();
        if (!principal)
            return;
        BarraEstadoPrincipal &barra = *principal->StatusBar1;
        if (esperando) {
            anterior = barra.texto(3);
            barra.fijarTexto(3, QStringLiteral("esperando a otra estación"));
        } else {
            barra.fijarTexto(3, anterior);
        }
        barra.panel(3)->repaint();
    };
}

void FijarIdiomaPrograma()
{
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Mexico));
}

void PrepararAplicacion(QApplication &app)
{
    FijarIdiomaPrograma();
    CargarTraduccionQt(app);
    QApplication::setWindowIcon(IconoPrograma());
    InstalarColocacionVentanas(app);
}

void AbrirVentanaPrincipal()
{
    auto *ventana = new MDIInicio;
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    // The frame takes the screen: its child windows open inside it.
    ventana->showMaximized();
    // The scheduled backup copies of a database file wait as an icon in the
    // notification area; where the desktop has none they are not started (the
    // copy on demand stays in the utilities menu), nor for a user who may not
    // take a copy by hand.
    if (entorno().conexion.Access && QSystemTrayIcon::isSystemTrayAvailable()
        && RespaldoPermitido(entorno().permisosUsuario.PermisosMenu)) {
        auto *respaldo = new MDIInicioRespaldar;
        respaldo->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(ventana, &QObject::destroyed, respaldo, &QWidget::close);
        respaldo->showMinimized();
    }
}

int IniciarPrograma(QApplication &app)
{
    // The login window refuses a machine whose number format writes a comma
    // (it reads the regional settings through QLocale::system(), which this
    // does not change). The C library (libxml2, libxslt, printf-style
    // formatting) follows the locale Qt set at start: its numbers are pinned to
    // the point whatever the machine's settings.
    std::setlocale(LC_NUMERIC, "C");
    PrepararAplicacion(app);
    qInstallMessageHandler(mensajeQtABitacora);
    instalarUi(std::make_unique<InterfazQt>());
    InstalarPrograma();
    auto *entrada = new MDIInicioEntrada;
    entrada->setAttribute(Qt::WA_DeleteOnClose);
    switch (entrada->cargar()) {
    case InicioEntrada::Terminar:
        delete entrada;
        TerminarPrograma();
        return 0;
    case InicioEntrada::EntradaDirecta:
        delete entrada;
        AbrirVentanaPrincipal();
        break;
    case InicioEntrada::Login:
        QObject::connect(entrada, &MDIInicioEntrada::accesoConcedido, &AbrirVentanaPrincipal);
        entrada->show();
        break;
    }
    const int estado = app.exec();
    TerminarPrograma();
    return estado;
}

void TerminarPrograma()
{
    // The windows go first (a list's lazy read holds a connection of its
    // own), then the session's connections, all before the application
    // object and Qt's SQL drivers end.
    QList<QPointer<QWidget>> ventanas;
    for (QWidget *w : QApplication::topLevelWidgets())
        ventanas.append(w);
    for (const QPointer<QWidget> &w : std::as_const(ventanas))
        delete w.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The session lets go of what it holds (the company database's
    // connections, the work database, the records) while the drivers exist.
    entorno() = Entorno();
}
