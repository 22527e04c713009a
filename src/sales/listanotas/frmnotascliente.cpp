#include "frmnotascliente.h"

#include "catalogs/listas/busquedalista.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/texto.h"
#include "fiscal/timbrado/timbrarfactura.h"
#include "lists/ayudas/ayuda.h"
#include "lists/bajas/mdiiniciobajas.h"
#include "lists/ventanalista/barralista.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/timbrado/clientetimbrado.h"
#include "platform/ui/interfazusuario.h"
#include "sales/listafacturas/accionesfacturas.h"
#include "sales/listafacturas/marcafacturas.h"

#include <QAction>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QToolBar>

namespace {

// How a key of the list's table looks at Shift, Ctrl and Alt: any of them,
// none of them, Ctrl held (with anything else), Ctrl not held.
enum class Modificadores { Cualquiera, Ninguno, ConCtrl, SinCtrl };

struct TeclaNota
{
    int tecla;
    Modificadores modificadores;
    void (*operacion)(FrmNotasCliente &);
};

const TeclaNota kTeclasNotas[] = {
    {Qt::Key_Escape, Modificadores::Cualquiera, [](FrmNotasCliente &v) { v.CerrarLista(); }},
    {Qt::Key_Insert, Modificadores::Cualquiera, [](FrmNotasCliente &v) { v.AbrirAltas(); }},
    {Qt::Key_Return, Modificadores::Cualquiera, [](FrmNotasCliente &v) { v.AbrirCambios(); }},
    {Qt::Key_Enter, Modificadores::Cualquiera, [](FrmNotasCliente &v) { v.AbrirCambios(); }},
    {Qt::Key_Delete, Modificadores::ConCtrl, [](FrmNotasCliente &v) { v.BorrarRegistro(); }},
    {Qt::Key_Delete, Modificadores::SinCtrl, [](FrmNotasCliente &v) { v.DarDeBaja(); }},
    {Qt::Key_F2, Modificadores::Ninguno, [](FrmNotasCliente &v) { v.BuscarFolio(); }},
    {Qt::Key_F3, Modificadores::Ninguno, [](FrmNotasCliente &v) { v.BuscarCliente(); }},
    {Qt::Key_F4, Modificadores::Ninguno, [](FrmNotasCliente &v) { v.BuscarAgente(); }},
    {Qt::Key_F5, Modificadores::Ninguno, [](FrmNotasCliente &v) { RecargarForma(v); }},
    {Qt::Key_F6, Modificadores::Ninguno, [](FrmNotasCliente &v) { v.BuscarFactura(); }},
    {Qt::Key_F7, Modificadores::Ninguno, [](FrmNotasCliente &v) { v.BuscarCodigo(); }},
    {Qt::Key_F8, Modificadores::Ninguno, nullptr}, // the working year: the list base's own
    {Qt::Key_F9, Modificadores::ConCtrl, nullptr}, // the list designer
    {Qt::Key_1, Modificadores::ConCtrl, [](FrmNotasCliente &v) { v.VerNota(1); }},
    {Qt::Key_2, Modificadores::ConCtrl, [](FrmNotasCliente &v) { v.VerNota(2); }},
    {Qt::Key_T, Modificadores::ConCtrl, [](FrmNotasCliente &v) { v.Timbrar(); }},
    {Qt::Key_X, Modificadores::ConCtrl, [](FrmNotasCliente &v) { v.CancelarFolioFiscal(); }},
    {Qt::Key_I, Modificadores::ConCtrl, [](FrmNotasCliente &v) { v.Enviar(); }},
    {Qt::Key_B, Modificadores::ConCtrl, [](FrmNotasCliente &v) { v.MostrarFiltro(); }},
    {Qt::Key_C, Modificadores::ConCtrl, [](FrmNotasCliente &v) { v.CopiarSeleccion(); }},
    {Qt::Key_Space, Modificadores::ConCtrl, [](FrmNotasCliente &v) { OrdenarLista(v); }},
};

const TeclaNota *teclaDeNotas(int clave, Qt::KeyboardModifiers modificadores)
{
    const Qt::KeyboardModifiers m = modificadores & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool ctrl = m & Qt::ControlModifier;
    for (const TeclaNota &t : kTeclasNotas) {
        if (t.tecla != clave)
            continue;
        switch (t.modificadores) {
        case Modificadores::Cualquiera:
            return &t;
        case Modificadores::Ninguno:
            if (m == Qt::NoModifier)
                return &t;
            break;
        case Modificadores::ConCtrl:
            if (ctrl)
                return &t;
            break;
        case Modificadores::SinCtrl:
            if (!ctrl)
                return &t;
            break;
        }
    }
    return nullptr;
}

} // namespace

FrmNotasCliente::FrmNotasCliente(QWidget *padre)
    : VentanaLista(QStringLiteral("Notas Cliente"), true, padre)
{
    setObjectName(QStringLiteral("FrmNotasCliente"));
    Requerido1 = QStringLiteral("nota");
    Requerido2 = QStringLiteral("periodo");
    const auto agregar = [this](const QString &texto, const QString &ayuda, std::function<void()> operacion) {
        return AgregarBotonLista(*this, texto, ayuda, std::move(operacion));
    };
    const auto menu = [this](QAction *boton, const QList<std::pair<QString, std::function<void()>>> &entradas) {
        MenuBotonLista(*this, boton, entradas);
    };
    agregar(QStringLiteral("Altas"), QStringLiteral("Insert"), [this] { AbrirAltas(); });
    menu(agregar(QStringLiteral("Bajas"), QStringLiteral("Supr, Ctrl-Supr"), [this] { DarDeBaja(); }),
         {{QStringLiteral("Borrar"), [this] { BorrarRegistro(); }}});
    agregar(QStringLiteral("Cambios"), QStringLiteral("Enter"), [this] { AbrirCambios(); });
    HuecoBarraLista(*this);
    agregar(QStringLiteral("Copiar"), QStringLiteral("Ctrl-C"), [this] { CopiarSeleccion(); });
    menu(agregar(QStringLiteral("Timbrar"), QStringLiteral("Ctrl-T, Ctrl-X"), [this] { Timbrar(); }),
         {{QStringLiteral("CANCELAR Folio Fiscal / UUID"), [this] { CancelarFolioFiscal(); }}});
    menu(agregar(QStringLiteral("Ver"), QStringLiteral("Ctrl-1, Ctrl-2"), [this] { VerNota(1); }),
         {{QStringLiteral("Diseño"), [this] { VerNota(2); }}});
    // No key makes the PDF: its hint names none.
    menu(agregar(QStringLiteral("Pdf"), QStringLiteral("Pdf"), [this] { Pdf(QString()); }),
         {{QStringLiteral("Pdf &Normal"), [this] { Pdf(QString()); }},
          {QStringLiteral("Pdf &Copia"), [this] { Pdf(QStringLiteral("Copia")); }},
          {QStringLiteral("Pdf &Original"), [this] { Pdf(QStringLiteral("Original")); }},
          {QStringLiteral("-"), {}},
          {QStringLiteral("Pdf &Abrir"), [this] { Pdf(QStringLiteral("*")); }}});
    agregar(QStringLiteral("Enviar"), QStringLiteral("Ctrl-I"), [this] { Enviar(); });
    menu(agregar(QStringLiteral("Factura"), QStringLiteral("F6"), [this] { BuscarFactura(); }),
         {{QStringLiteral("Código"), [this] { BuscarCodigo(); }}});
    Toolbar1->addSeparator();
    agregar(QStringLiteral("Cerrar"), QStringLiteral("Esc"), [this] { CerrarLista(); });

    m_marca = new MarcaFacturas(*Fg1, this);
    connect(Fg1, &Rejilla::dobleClic, this, &FrmNotasCliente::AbrirCambios);
    connect(Fg1, &Rejilla::filaCambiada, this,
            [this](int anterior, int nueva) { MarcarFilaLista(*Fg1, anterior, nueva); });
    ActivarMenuContextualLista(*this, {[this] { AbrirAltas(); }, [this] { DarDeBaja(); }, [this] { AbrirCambios(); },
                                       [this] { CopiarSeleccion(); }});
}

FrmNotasCliente::~FrmNotasCliente() = default;

void FrmNotasCliente::Form_Load()
{
    VentanaLista::Form_Load();
    MarcarNotasSinTimbrar();
}

void FrmNotasCliente::MarcarNotasSinTimbrar()
{
    // A credit note calls for attention exactly as an invoice does.
    MarcarFacturasSinTimbrar(*this, *m_marca, Ahora().date());
}

QString FrmNotasCliente::notaActual()
{
    return ValorColumna(*this, QStringLiteral("nota"), 0).toString();
}

void FrmNotasCliente::AbrirAltas()
{
    if (!habilitado(1))
        return;
    AbrirVentanaModal(QStringLiteral("FrmNotasClienteA"), this);
}

void FrmNotasCliente::AbrirCambios()
{
    if (!habilitado(3) || !tieneFilaDeDatos())
        return;
    entorno().registroActual.Nota = notaActual();
    AbrirVentanaModal(QStringLiteral("FrmNotasClienteC"), this);
}

void FrmNotasCliente::DarDeBaja()
{
    BajaDesdeLista(*this);
}

void FrmNotasCliente::BorrarRegistro()
{
    BorradoDesdeLista(*this);
}

void FrmNotasCliente::CopiarSeleccion()
{
    if (!habilitado(5) || !tieneFilaDeDatos() || !VerificarSeguridad(*this, 5))
        return;
    ConManejoDeErrores([&] { CopiarAlPortapapeles(*Fg1, false); });
}

void FrmNotasCliente::Timbrar()
{
    if (!habilitado(6) || !tieneFilaDeDatos() || !VerificarSeguridad(*this, 6))
        return;
    const QString clave = notaActual();
    LlamarAccionLista(accionesFacturas().timbrarNota, clave, *this);
}

bool FrmNotasCliente::TimbrarEnProveedor(const QString &clave)
{
    const Entorno &e = entorno();
    const bool hecho = TimbrarNota({e.base, e.empresa, e.carpetas, LeerConfiguracionTimbrado().proveedor}, clave);
    if (hecho)
        ActualizarFila(*this, CondicionLista{QStringLiteral("nota"), QStringLiteral("="), clave}, false);
    Fg1->setFocus();
    return hecho;
}

void FrmNotasCliente::CancelarFolioFiscal()
{
    if (!habilitado(6) || !tieneFilaDeDatos() || !VerificarSeguridad(*this, 6))
        return;
    LlamarAccionLista(accionesFacturas().cancelarFolioFiscalNota, *this);
}

void FrmNotasCliente::VerNota(int formato)
{
    if (!habilitado(7) || !tieneFilaDeDatos() || !VerificarSeguridad(*this, 7))
        return;
    const QString clave = notaActual();
    // A designed format that cannot be shown leaves the focus on the grid.
    if (!LlamarAccionLista(accionesFacturas().verNota, clave, formato, false, QString()) && formato != 1)
        Fg1->setFocus();
}

void FrmNotasCliente::Pdf(const QString &marca)
{
    if (!habilitado(8))
        return;
    if (tieneFilaDeDatos() && VerificarSeguridad(*this, 8)) {
        Entorno &e = entorno();
        const QString clave = notaActual();
        e.registroActual.Nota = clave;
        PdfDesdeLista(
            clave, marca, QStringLiteral("Notas de Crédito en Formato Pdf / XML"),
            QStringLiteral("Notas en PDF / XML (*.pdf)(*.xml)|*.pdf;*.xml"), e.carpetas.Xml,
            [&](const QString &m) { return LlamarAccionLista(accionesFacturas().verNota, clave, 1, true, m); });
    }
    Fg1->setFocus();
}

void FrmNotasCliente::Enviar()
{
    if (!habilitado(9))
        return;
    if (tieneFilaDeDatos() && VerificarSeguridad(*this, 9)) {
        Entorno &e = entorno();
        const QString clave = notaActual();
        e.registroActual.Nota = clave;
        EnviarDesdeLista(*this, e.empresa, e.clienteActual, [&](int formato, const QString &m) {
            return LlamarAccionLista(accionesFacturas().verNota, clave, formato, true, m);
        });
    }
    Fg1->setFocus();
}

void FrmNotasCliente::buscarNumero(const QString &campo, const QString &pregunta)
{
    // A number is looked for in every year; "*" goes back to the working year.
    BuscarEnLista(*this, campo, pregunta, BusquedaLista::Numero, true);
}

void FrmNotasCliente::BuscarFolio()
{
    buscarNumero(QStringLiteral("folio"), QStringLiteral("Número de Folio a Buscar"));
}

void FrmNotasCliente::BuscarCliente()
{
    buscarNumero(QStringLiteral("cliente"), QStringLiteral("Número del Cliente a Buscar"));
}

void FrmNotasCliente::BuscarAgente()
{
    buscarNumero(QStringLiteral("agente"), QStringLiteral("Número del Agente a Buscar"));
}

void FrmNotasCliente::buscarEnLineas(bool porFactura)
{
    if (!habilitado(10) || !VerificarSeguridad(*this, 10))
        return;
    if (IndiceColumna(*this, QStringLiteral("nota")) <= 0) {
        MsgBox(porFactura ? QStringLiteral("No se encuentra la columna de nota")
                          : QStringLiteral("No se encuentra la columna [nota]"),
               Botones::Aceptar, Icono::Critico);
    } else {
        Ayuda &ayuda = AyudaPrograma();
        const QString respuesta = LimpiarTexto(
            ui().entrada(QStringLiteral("Veltrano"),
                         porFactura ? QStringLiteral("Factura a Buscar") : QStringLiteral("Código a Buscar"),
                         ayuda.TextoBuscado)
                .trimmed(),
            false);
        ayuda.TextoBuscado = respuesta;
        if (respuesta == QLatin1String("*")) {
            CargarLista(*this, true, QStringLiteral("*"));
        } else if (!respuesta.isEmpty()) {
            // The notes with a line of an invoice whose key holds the text as
            // typed ("%" and "_" are themselves), or with a line of that code,
            // each once, of every year; the text is bound. On the server the
            // matching keys are gathered first in one pass over the lines (by
            // the code's index for F7), then the notes found by their key's
            // index, rather than walking every line in note order for the
            // list's first rows.
            const QString lineas = QStringLiteral("select d.nota from [notas cliente detalles] d where d.")
                                   + (porFactura ? QStringLiteral("factura") + ComparacionContiene()
                                                 : QStringLiteral("codigo = ?"));
            const QString donde = entorno().base.esServidor()
                                      ? QString(QStringLiteral("where t.nota = any (array(") + lineas
                                                + QStringLiteral("))"))
                                      : QString(QStringLiteral("where t.nota in (") + lineas + QLatin1Char(')'));
            CargarLista(*this, false, donde, {porFactura ? PatronContiene(respuesta) : respuesta});
        }
    }
    MostrarFilas(*this);
}

void FrmNotasCliente::BuscarFactura()
{
    buscarEnLineas(true);
}

void FrmNotasCliente::BuscarCodigo()
{
    buscarEnLineas(false);
}

void FrmNotasCliente::CerrarLista()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

bool FrmNotasCliente::event(QEvent *evento)
{
    // While the list is active its keys are its own, ahead of the main
    // menu's shortcuts on the same keys.
    if (evento->type() == QEvent::ShortcutOverride) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (teclaDeNotas(tecla->key(), tecla->modifiers())) {
            evento->accept();
            return true;
        }
    }
    return VentanaLista::event(evento);
}

bool FrmNotasCliente::teclaLista(int clave, Qt::KeyboardModifiers modificadores)
{
    const TeclaNota *t = teclaDeNotas(clave, modificadores);
    if (!t)
        return false;
    if (t->operacion)
        t->operacion(*this);
    else if (clave == Qt::Key_F9)
        AbrirFormato();
    else
        VentanaLista::teclaLista(clave, Qt::NoModifier);
    return true;
}
