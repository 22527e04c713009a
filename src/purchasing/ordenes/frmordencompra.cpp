#include "frmordencompra.h"

#include "partidasorden.h"

#include "catalogs/herramientas/mdiinicioagregar.h"
#include "common/documentos/numeracion.h"
#include "common/documentos/partidas.h"
#include "common/documentos/pegadopartidas.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ayudas/mostrarayuda.h"
#include "lists/cajastexto/cajastexto.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/ui/interfazusuario.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kFormatoTotalesOrden = QStringLiteral("#,##0.00");
const QColor kRojoPendiente(255, 0, 0);
// The documents of the series lookup of the folio box, and the table its
// next folio comes from.
const QString kDocumentoOrdenes = QStringLiteral("ordenes de compra");

} // namespace

FrmOrdenCompra::FrmOrdenCompra(Modo modo, QWidget *padre)
    : VentanaDocumento(modo, EntornoDeDocumento(entorno()), padre)
{
    fijarAnchoCifras(95);
    setObjectName(modo == Modo::Alta ? QStringLiteral("FrmOrdenesCompraA") : QStringLiteral("FrmOrdenesCompraC"));
    setWindowTitle(modo == Modo::Alta ? QStringLiteral("Ordenes de Compra  ALTAS")
                                      : QStringLiteral("Ordenes de Compra  CAMBIOS"));
    construir();
    if (alta())
        PrepararAlta();
    else
        CargarOrden();
    if (alta())
        Datos(1)->setFocus();
    else
        Fg1->setFocus();
    resize(1000, 650);
}

void FrmOrdenCompra::construir()
{
    auto *raiz = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    raiz->addLayout(g);
    auto etiqueta = [this](const QString &texto) { return new QLabel(texto, this); };

    Serie = etiquetaNegrita(QStringLiteral("Serie"), QStringLiteral("A"));
    Status = etiquetaNegrita(QStringLiteral("Status"), kPorSurtir.toString());
    Nombre2 = nuevoNombre(2, 0);

    nuevaCaja(0, 10, QStringLiteral("1"));
    nuevaCaja(1, 10, QStringLiteral("1,proveedores"));
    nuevaCaja(2, 20);
    nuevaCaja(3, 3, QStringLiteral("1"));
    nuevaCaja(4, 255);
    for (int i : {0, 1, 3}) {
        Datos(i)->setAlignment(Qt::AlignCenter);
        Datos(i)->setMaximumWidth(110);
    }
    Datos(0)->setReadOnly(true);
    Datos(0)->setFocusPolicy(Qt::ClickFocus);
    Datos(1)->setToolTip(QStringLiteral("Catálogo de proveedores <F1>"));
    Datos(3)->setMaximumWidth(60);

    Tipo = new QComboBox(this);
    Tipo->setObjectName(QStringLiteral("Tipo"));
    Tipo->setEditable(true);
    Tipo->addItems({QStringLiteral("LPA"), QStringLiteral("POL"), QStringLiteral("MAN"), QStringLiteral("ESPECIAL"),
                    QStringLiteral("OPROV"), QStringLiteral("CLIENTE"), QStringLiteral("DIRECTA"),
                    QStringLiteral("CAMPAÑA"), QStringLiteral("SERVICIO"), QStringLiteral("COLISION"),
                    QStringLiteral("GARANTIA")});
    filtrarLista(Tipo);
    Fecha = new QDateEdit(this);
    Fecha->setObjectName(QStringLiteral("Fecha"));
    Fecha->setCalendarPopup(true);
    // The month by its Spanish abbreviation, whatever the workstation's locale.
    Fecha->setLocale(QLocale(QLocale::Spanish, QLocale::Mexico));
    Fecha->setDisplayFormat(QStringLiteral("dd/MMM/yyyy"));
    filtrarFecha(Fecha);

    g->addWidget(etiqueta(alta() ? QStringLiteral("Orden:") : QStringLiteral("Pedido:")), 0, 0);
    g->addWidget(Datos(0), 0, 1);
    g->addWidget(Serie, 0, 2);
    g->addWidget(Status, 0, 3, 1, 2);
    g->addWidget(etiqueta(QStringLiteral("Proveedor:")), 1, 0);
    g->addWidget(Datos(1), 1, 1);
    g->addWidget(Nombre2, 1, 2, 1, 3);
    g->addWidget(etiqueta(QStringLiteral("Fecha:")), 1, 5);
    g->addWidget(Fecha, 1, 6);
    g->addWidget(etiqueta(QStringLiteral("Referencia:")), 2, 0);
    g->addWidget(Datos(2), 2, 1, 1, 2);
    g->addWidget(etiqueta(QStringLiteral("Plazo:")), 2, 3);
    auto *plazo = new QHBoxLayout;
    plazo->addWidget(Datos(3));
    plazo->addWidget(etiqueta(QStringLiteral("Dias")));
    plazo->addStretch();
    g->addLayout(plazo, 2, 4);
    g->addWidget(etiqueta(QStringLiteral("Tipo:")), 2, 5);
    g->addWidget(Tipo, 2, 6);
    g->addWidget(etiqueta(QStringLiteral("OBSERVACIONES")), 3, 0);
    g->addWidget(Datos(4), 3, 1, 1, 6);
    if (!alta()) {
        nuevaCaja(5, 255)->setReadOnly(true);
        Datos(5)->setToolTip(QStringLiteral("Motivo de Baja"));
        Datos(5)->hide();
        g->addWidget(Datos(5), 4, 0, 1, 7);
    }
    g->setColumnStretch(2, 1);
    g->setColumnStretch(4, 1);

    raiz->addWidget(marcoDeRejilla(TipoPartidas::OrdenesCompra, !alta()), 1);
    fijarTeclasPartidas(TipoPartidas::OrdenesCompra, 4, true);

    auto *abajo = new QHBoxLayout;
    raiz->addLayout(abajo);
    abajo->addStretch();
    abajo->addWidget(marcoDeTotales());
    auto *botones = new QVBoxLayout;
    crearGuardarYSalir();
    botones->addWidget(Guardar);
    botones->addWidget(Salir);
    abajo->addLayout(botones);
    connect(Guardar, &QPushButton::clicked, this, &FrmOrdenCompra::GuardarOrden);

    QList<QWidget *> orden;
    orden << Datos(1) << Datos(2) << Datos(3) << Fecha << Tipo << Datos(4) << Fg1 << Guardar << Salir;
    for (int i = 1; i < orden.size(); ++i)
        QWidget::setTabOrder(orden.at(i - 1), orden.at(i));
}

int FrmOrdenCompra::longitudEdicion(int columna) const
{
    static const QMap<int, int> longitudes{{1, 20}, {2, 255}, {3, 5}, {5, 12}, {6, 12}, {8, 12}, {11, 6}};
    return longitudes.value(columna, 0);
}

// ---- opening

void FrmOrdenCompra::PrepararAlta()
{
    Entorno &e = entorno();
    Fecha->setDate(Ahora().date());
    Serie->setText(e.seriesPredeterminadas.OrdenesCompra);
    ConManejoDeErrores([&] {
        const QString serie = Serie->text().isNull() ? QStringLiteral("") : Serie->text();
        Datos(0)->setText(QString::number(
            SiguienteNumero(e.base, QStringLiteral("folio"), kDocumentoOrdenes, QStringLiteral("serie"), serie)));
    });
    Tipo->setCurrentText(QStringLiteral("DIRECTA"));
    Datos(1)->setText(QStringLiteral("0"));
    Datos(3)->setText(QStringLiteral("5"));
    Fg1->fijarFilas(50);
    ConfigurarPartidas(*Fg1, TipoPartidas::OrdenesCompra, true);
    CalcularTotales();
    actualizarGuardar();
    celdaCambiada();
}

void FrmOrdenCompra::CargarOrden()
{
    Entorno &e = entorno();
    const QString clave = e.registroActual.Orden;
    for (int i : {0, 1, 3})
        Datos(i)->setText(QStringLiteral("0"));
    Fecha->setDate(QDate::currentDate());
    Status->clear();
    // 1. The header.
    ConManejoDeErrores([&] {
        Consulta c(e.base, QStringLiteral("select * from [ordenes de compra] where orden = ?"));
        c << clave;
        c.ejecutar();
        if (!c.siguiente())
            return;
        auto texto = [&](const char *columna) { return LimpiarTexto(c.valor(QString::fromLatin1(columna))); };
        auto numero = [&](const char *columna) {
            return TextoDeValor(ValorNumerico(c.valor(QString::fromLatin1(columna))));
        };
        Serie->setText(texto("serie"));
        Datos(0)->setText(numero("folio"));
        Datos(1)->setText(numero("proveedor"));
        Datos(2)->setText(texto("referencia"));
        Datos(3)->setText(numero("plazo"));
        Datos(4)->setText(texto("obs"));
        Datos(5)->setText(texto("motivo de baja"));
        Tipo->setCurrentText(texto("tipo"));
        Status->setText(texto("status"));
        Fecha->setDate(c.valor(QStringLiteral("fecha")).toDate());
        m_fechaCargada = Fecha->date();
        Datos(5)->setVisible(Status->text() == kBajaOrden);
    });
    // 2. The lines, one row each; those still to be received in red.
    ConManejoDeErrores([&] {
        Consulta c(e.base, QStringLiteral("select * from [ordenes de compra detalles] where orden = ? order by item"));
        c << clave;
        c.ejecutar();
        const Rejilla::CambiosAgrupados cambios(*Fg1);
        Fg1->fijarFilas(1);
        static const std::pair<int, const char *> columnas[] = {{1, "codigo"}, {2, "descripcion"}, {3, "unidad"},
                                                                {4, "surtir"}, {5, "cantidad"},    {6, "precio"},
                                                                {8, "dcto"},   {11, "impuesto"}};
        while (c.siguiente()) {
            const int f = Fg1->agregarFila();
            for (const auto &[col, nombre] : columnas) {
                const QVariant v = c.valor(QString::fromLatin1(nombre));
                Fg1->fijarTexto(f, col, col <= 3 ? LimpiarTexto(v) : TextoDeValor(ValorNumerico(v)));
            }
            if (ValorNumerico(c.valor(QStringLiteral("surtir"))) > 0)
                Fg1->fijarColorTexto(f, 1, f, 13, kRojoPendiente);
        }
        if (Fg1->filas() == 1) {
            Fg1->fijarFilas(2); // a grid keeps one line to type in
            return;
        }
        BuscarCodigoEnPartidas(*Fg1, AyudaPrograma().TextoBuscado.toUpper());
    });
    // 3. The formats and the supplier's name; the stored term stays.
    const QString plazo = Datos(3)->text();
    const EnlaceCajas enlace = EnlaceCajasProveedor(entorno());
    for (int i : {0, 1, 3})
        DesenfocarTexto(Datos(i), this, enlace);
    Datos(3)->setText(plazo);
    // 4. to 6.
    CalcularTotales();
    Guardar->setVisible(e.sesion.PermitirGuardar);
    actualizarGuardar();
    ConfigurarPartidas(*Fg1, TipoPartidas::OrdenesCompra, Guardar->isEnabled());
    celdaCambiada();
}

// ---- values

DatosOrden FrmOrdenCompra::LeerDatos() const
{
    DatosOrden d;
    auto texto = [this](int i) { return LimpiarTexto(Datos(i)->text()); };
    d.Serie = Serie->text();
    d.Folio = qint32(ValorNumerico(Datos(0)->text()));
    d.Proveedor = qint32(ValorNumerico(Datos(1)->text()));
    d.Referencia = texto(2);
    d.Plazo = qint32(ValorNumerico(Datos(3)->text()));
    d.Obs = texto(4);
    d.Fecha = Fecha->date();
    d.Tipo = LimpiarTexto(Tipo->currentText());
    d.Status = Status->text();
    d.Impuesto = PrimerValorPositivo(*Fg1, 11);
    d.FechaCargada = m_fechaCargada;
    for (int f : filasConCodigo()) {
        PartidaOrden p;
        p.Item = int(valorCelda(f, 0));
        p.Codigo = textoCelda(f, 1);
        p.Descripcion = textoCelda(f, 2);
        p.Unidad = textoCelda(f, 3);
        p.Surtir = valorCelda(f, 4);
        p.Cantidad = valorCelda(f, 5);
        p.Precio = valorCelda(f, 6);
        p.Dcto = valorCelda(f, 8);
        p.Impuesto = valorCelda(f, 11);
        d.Partidas << p;
    }
    return d;
}

bool FrmOrdenCompra::PuedeGuardar() const
{
    return PuedeGuardarOrden(Status->text(), Datos(0)->text(), Datos(1)->text(), alta());
}

void FrmOrdenCompra::actualizarGuardar()
{
    Guardar->setEnabled(PuedeGuardar());
}

void FrmOrdenCompra::CalcularTotales()
{
    const SumasOrden s = CalcularTotalesPartidasOrden(*Fg1, alta());
    const QList<std::pair<QLineEdit *, double>> cajas = {
        {Importe, s.importe}, {Descuento, s.descuento}, {SubTotal, s.subtotal}, {Iva, s.iva}, {Total, s.total}};
    for (const auto &[caja, valor] : cajas)
        caja->setText(FormatoNumero(valor, kFormatoTotalesOrden));
}

// ---- header inputs

void FrmOrdenCompra::salirDeCaja(int indice)
{
    QLineEdit *caja = Datos(indice);
    if (!caja)
        return;
    DesenfocarTexto(caja, this, EnlaceCajasProveedor(entorno()));
    if (indice == 1) {
        // Picking a supplier replaces a term typed before.
        Datos(3)->setText(QString::number(entorno().proveedorActual.Plazo));
        DesenfocarTexto(Datos(3), this, EnlaceCajasProveedor(entorno()));
    }
    actualizarGuardar();
}

void FrmOrdenCompra::ayudaDeCaja(int indice)
{
    Entorno &e = entorno();
    // The edit window looks up only while the order may change.
    if (!alta() && !Guardar->isEnabled())
        return;
    QLineEdit *caja = Datos(indice);
    if (!caja)
        return;
    if (alta() && indice == 0) {
        // The folio box offers the registered order series: the chosen series
        // goes into Serie and its next folio into the box. Its own tag stays a
        // plain number for the formatting on leaving it.
        FijarTag(caja, QStringLiteral("1,series"));
        MostrarAyuda(caja, Serie, kDocumentoOrdenes, AyudaPrograma(), e.base, EntornoAyudaDe(e));
        FijarTag(caja, QStringLiteral("1"));
        return;
    }
    if (indice != 1)
        return;
    MostrarAyuda(caja, Nombre2, kDocumentoOrdenes, AyudaPrograma(), e.base, EntornoAyudaDe(e));
}

// ---- the grid

void FrmOrdenCompra::terminarEdicion(int fila, int columna)
{
    Fg1->fijarColorFondo(fila, columna, QColor());
    if (columna == 1)
        BuscarProducto(CodigoDeCeldaPartida(Fg1->texto(fila, 1)), fila, 0);
    else
        Fg1->fijarTexto(fila, columna,
                        TextoOrdenTrasEditar(columna, Fg1->texto(fila, columna), Fg1->texto(fila, 1).isEmpty()));
    CalcularTotales();
}

void FrmOrdenCompra::BuscarProducto(const QString &codigo, int fila, double cantidad)
{
    Entorno &e = entorno();
    bool encontrado = false;
    if (!ConManejoDeErrores([&] {
            encontrado = BuscarProductoOrden(e.base, *Fg1, codigo, fila, cantidad,
                                             qint32(ValorNumerico(Datos(1)->text())));
        }))
        return;
    if (encontrado || codigo.isEmpty())
        return;
    if (const std::optional<QString> agregado = OfrecerAltaRapida(codigo, this))
        BuscarProducto(*agregado, fila, cantidad);
}

void FrmOrdenCompra::ElegirProducto()
{
    Entorno &e = entorno();
    ConManejoDeErrores([&] {
        const int f = Fg1->fila();
        if (f < Fg1->filasFijas())
            return;
        const std::optional<QString> codigo = productoDeAyuda(f, e.base, EntornoAyudaDe(e));
        if (!codigo)
            return;
        BuscarProducto(*codigo, f, 0);
        Fg1->fijarCelda(f, 2);
    });
    CalcularTotales();
}

void FrmOrdenCompra::PegarPartidas(const QString &texto)
{
    if ((alta() || Guardar->isEnabled()) && rejillaEditable()) {
        ConManejoDeErrores([&] {
            const int lineas = PegarTextoEnPartidas(*Fg1, texto);
            TratarPegadoOrden(*Fg1, lineas, [this](const QString &codigo, int fila, double cantidad) {
                BuscarProducto(codigo, fila, cantidad);
            });
        });
    }
    CalcularTotales();
}

bool FrmOrdenCompra::teclaRejilla(int clave, Qt::KeyboardModifiers modificadores)
{
    if (clave != Qt::Key_F1)
        return VentanaDocumento::teclaRejilla(clave, modificadores);
    if (Fg1->columna() == 1)
        ElegirProducto();
    return true;
}

// ---- the save

void FrmOrdenCompra::aplicarRechazo(const RechazoOrden &rechazo)
{
    MsgBox(rechazo.mensaje, Botones::Aceptar, rechazo.icono);
    switch (rechazo.foco) {
    case FocoOrden::Queda:
        break;
    case FocoOrden::Tipo:
        Tipo->setFocus();
        break;
    case FocoOrden::Referencia:
        Datos(2)->setFocus();
        break;
    case FocoOrden::Obs:
        Datos(4)->setFocus();
        break;
    case FocoOrden::Rejilla:
        Fg1->setFocus();
        break;
    }
}

bool FrmOrdenCompra::ValidarOrden()
{
    Entorno &e = entorno();
    // The grid takes the focus, which ends a cell being edited.
    Fg1->setFocus();
    if (!ValidarPermiso(e.permisosUsuario.OrdenesCompra, alta() ? QStringLiteral("A") : QStringLiteral("C")))
        return false;
    const QDate hoy = alta() ? QDate() : FechaServidor(e.base, false).date();
    if (const std::optional<RechazoOrden> rechazo = ValidarEncabezadoOrden(LeerDatos(), e.sesion, alta(), hoy)) {
        aplicarRechazo(*rechazo);
        return false;
    }
    // Both run, also when the first refuses.
    const bool partidas = ValidarPartidas(*Fg1);
    const bool seguridad = verificarSeguridadDeLista();
    return partidas && seguridad;
}

void FrmOrdenCompra::GuardarOrden()
{
    Entorno &e = entorno();
    ResultadoGuardadoOrden r;
    const bool seguir = ConManejoDeErrores([&] {
        if (!ValidarOrden())
            return;
        const DatosOrden d = LeerDatos();
        r = alta()
                ? ::GuardarOrden(e.base, e.sesion, d)
                : GuardarCambiosOrden(e.base, e.sesion, e.registroActual.Orden, d, FechaServidor(e.base, false).date());
    });
    if (!seguir)
        return;
    if (r.rechazo) {
        aplicarRechazo(*r.rechazo);
        return;
    }
    if (!r.guardado)
        return;
    Datos(0)->setText(QString::number(r.folio));
    e.registroActual.Orden = r.clave;
    actualizarFilaDeLista(QStringLiteral("orden"), r.clave);
    accept();
}
