#include "frmnotascliente.h"

#include "catalogs/listas/busquedalista.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/texto.h"
#include "fiscal/timbrado/timbrarfactura.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ventanalista/barralista.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/timbrado/clientetimbrado.h"
#include "platform/ui/interfazusuario.h"
#include "sales/listafacturas/accionesfacturas.h"
#include "sales/listafacturas/marcafacturas.h"

#include <QAction>
#include <QToolBar>

namespace {

using TeclaNota = TeclaLista<FrmNotasCliente>;
using Modificadores = ModificadoresTecla;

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

} // namespace

FrmNotasCliente::FrmNotasCliente(QWidget *padre)
    : VentanaLista(QStringLiteral("Notas Cliente"), true, padre)
{
    setObjectName(QStringLiteral("FrmNotasCliente"));
    Requerido1 = QStringLiteral("nota");
    Requerido2 = QStringLiteral("periodo");
    const auto menu = [this](QAction *boton, const QList<std::pair<QString, std::function<void()>>> &entradas) {
        menuBoton(boton, entradas);
    };
    const auto agregar = [this](const QString &texto, const QString &ayuda, std::function<void()> operacion) {
        return agregarBoton(texto, ayuda, std::move(operacion));
    };
    agregar(QStringLiteral("Altas"), QStringLiteral("Insert"), [this] { AbrirAltas(); });
    agregarBajasYCambios([this] { AbrirCambios(); });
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
    connect(Fg1, &Rejilla::filaCambiada, this,
            [this](int anterior, int nueva) { MarcarFilaLista(*Fg1, anterior, nueva); });
    conectarFilas([this] { AbrirAltas(); }, [this] { AbrirCambios(); });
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
    abrirDesdeBoton(1, QStringLiteral("FrmNotasClienteA"));
}

void FrmNotasCliente::AbrirCambios()
{
    abrirConFila(3, QStringLiteral("FrmNotasClienteC"), entorno().registroActual.Nota, [this] { return notaActual(); });
}

void FrmNotasCliente::Timbrar()
{
    if (!operacionPermitida(6))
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
    if (!operacionPermitida(6))
        return;
    LlamarAccionLista(accionesFacturas().cancelarFolioFiscalNota, *this);
}

void FrmNotasCliente::VerNota(int formato)
{
    if (!operacionPermitida(7))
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
    if (porFactura && IndiceColumna(*this, QStringLiteral("nota")) <= 0) {
        MsgBox(QStringLiteral("No se encuentra la columna de nota"), Botones::Aceptar, Icono::Critico);
        MostrarFilas(*this);
        return;
    }
    // The notes with a line of an invoice whose key holds the text as typed
    // ("%" and "_" are themselves), or with a line of that code, each once,
    // of every year; the text is bound.
    BuscarEnLista(
        *this, QStringLiteral("nota"),
        porFactura ? QStringLiteral("Factura a Buscar") : QStringLiteral("Código a Buscar"),
        [porFactura](const QString &respuesta) {
            const QString linea = porFactura ? QStringLiteral("d.factura") + ComparacionContiene()
                                             : QStringLiteral("d.codigo = ?");
            return CondicionBusqueda{CondicionConLineas(entorno().base, QStringLiteral("nota"),
                                                        QStringLiteral("notas cliente detalles"), linea),
                                     {porFactura ? PatronContiene(respuesta) : respuesta}};
        },
        true);
}

void FrmNotasCliente::BuscarFactura()
{
    buscarEnLineas(true);
}

void FrmNotasCliente::BuscarCodigo()
{
    buscarEnLineas(false);
}

bool FrmNotasCliente::event(QEvent *evento)
{
    return ReclamarTeclaLista(kTeclasNotas, evento) || VentanaLista::event(evento);
}

bool FrmNotasCliente::teclaLista(int clave, Qt::KeyboardModifiers modificadores)
{
    return teclaDeTabla(kTeclasNotas, clave, modificadores);
}
