#include "frmcompra.h"

#include "partidascompra.h"

#include "catalogs/herramientas/altarapida.h"
#include "catalogs/herramientas/mdiinicioagregar.h"
#include "common/documentos/numeracion.h"
#include "common/documentos/partidas.h"
#include "common/documentos/pegadopartidas.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/rejilla/rejilladocumento.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/entradatexto.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "common/ventanas/teclasdialogo.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "lists/ayudas/mostrarayuda.h"
#include "lists/bajas/mdiiniciodescripcion.h"
#include "lists/cajastexto/cajastexto.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazusuario.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor kBordeFila(0, 0, 125);
const QString kFormatoDos = QStringLiteral("#,##0.00");

EnlaceCajas enlaceCompra()
{
    Entorno &e = entorno();
    EnlaceCajas enlace;
    enlace.colorFoco = &e.sesion.ColorFoco;
    enlace.base = &e.base;
    enlace.registros.proveedor = &e.proveedorActual;
    return enlace;
}

} // namespace

EleccionCompra &eleccionCompra()
{
    static EleccionCompra eleccion;
    return eleccion;
}

FrmCompra::FrmCompra(Modo modo, QWidget *padre, bool soloLectura)
    : QDialog(padre)
    , m_modo(modo)
    , m_soloLectura(soloLectura)
{
    setObjectName(modo == Modo::Alta ? QStringLiteral("FrmComprasA") : QStringLiteral("FrmComprasC"));
    setWindowTitle(modo == Modo::Alta ? QStringLiteral("Compras  ALTAS") : QStringLiteral("Compras  CAMBIOS"));
    construir();
    if (m_modo == Modo::Alta)
        PrepararCompra();
    else
        CargarCompra();
    if (m_modo == Modo::Alta)
        Datos(1)->setFocus();
    else
        Fg1->setFocus();
    resize(1000, 690);
}

FrmCompra::~FrmCompra()
{
    // The boxes lose the focus while the window goes: their leave steps must
    // not run on a half-destroyed window.
    for (QLineEdit *caja : std::as_const(m_datos))
        caja->removeEventFilter(this);
    Fg1->viewport()->removeEventFilter(this);
}

// ---- building

QLineEdit *FrmCompra::nuevaCaja(int indice, int longitud, const QString &tag)
{
    auto *caja = new QLineEdit(this);
    caja->setObjectName(QStringLiteral("Datos%1").arg(indice));
    if (longitud > 0)
        caja->setMaxLength(longitud);
    if (!tag.isEmpty())
        FijarTag(caja, tag);
    caja->installEventFilter(this);
    connect(caja, &QLineEdit::textEdited, this, [this, caja] {
        AplicarMayusculas(caja, entorno().empresa);
        actualizarGuardar();
    });
    m_datos.insert(indice, caja);
    return caja;
}

QLineEdit *FrmCompra::nuevoTotal(const QString &nombre)
{
    auto *caja = new QLineEdit(QStringLiteral("0.00"), this);
    caja->setObjectName(nombre);
    caja->setReadOnly(true);
    caja->setAlignment(Qt::AlignRight);
    caja->setFocusPolicy(Qt::NoFocus);
    caja->setMinimumWidth(95);
    return caja;
}

void FrmCompra::construir()
{
    auto *raiz = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    raiz->addLayout(g);
    auto etiqueta = [this](const QString &texto) { return new QLabel(texto, this); };
    auto negrita = [this](const QString &nombre, const QString &texto) {
        auto *l = new QLabel(texto, this);
        l->setObjectName(nombre);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };

    Serie = negrita(QStringLiteral("Serie"), QString());
    Status = negrita(QStringLiteral("Status"), kPorPagar.toString());
    Label0 = etiqueta(QStringLiteral("SI Afecta Inventario de:"));
    Label0->setObjectName(QStringLiteral("Label0"));
    Movimiento = negrita(QStringLiteral("Movimiento"), QString());
    Nombre2 = new QLabel(QStringLiteral("F1"), this);
    Nombre2->setObjectName(NombreEtiqueta(2));
    Nombre2->setFrameShape(QFrame::Panel);
    Nombre2->setFrameShadow(QFrame::Sunken);
    Nombre2->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    nuevaCaja(0, 10, QStringLiteral("1"));
    nuevaCaja(1, 10, QStringLiteral("1,proveedores"));
    nuevaCaja(2, 20);
    nuevaCaja(3, 20);
    nuevaCaja(4, 3, QStringLiteral("1"));
    nuevaCaja(5, 255);
    nuevaCaja(6, 0, QStringLiteral("2"));
    for (int i : {0, 1, 4}) {
        Datos(i)->setAlignment(Qt::AlignCenter);
        Datos(i)->setMaximumWidth(110);
    }
    Datos(0)->setReadOnly(true);
    Datos(1)->setToolTip(QStringLiteral("Catálogo de proveedores <F1>"));
    Datos(4)->setMaximumWidth(60);
    Datos(6)->setAlignment(Qt::AlignRight);
    Datos(6)->setMaximumWidth(110);

    Tipo = new QComboBox(this);
    Tipo->setObjectName(QStringLiteral("Tipo"));
    Tipo->setEditable(true);
    Tipo->addItems({QStringLiteral("LPA"), QStringLiteral("POL"), QStringLiteral("MAN"), QStringLiteral("ESPECIAL"),
                    QStringLiteral("OPROV"), QStringLiteral("CLIENTE"), QStringLiteral("DIRECTA"),
                    QStringLiteral("CAMPAÑA"), QStringLiteral("SERVICIO"), QStringLiteral("COLISION"),
                    QStringLiteral("GARANTIA")});
    Tipo->installEventFilter(this);
    Fecha = new QDateEdit(this);
    Fecha->setObjectName(QStringLiteral("Fecha"));
    Fecha->setCalendarPopup(true);
    Fecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    Fecha->installEventFilter(this);

    g->addWidget(etiqueta(QStringLiteral("Compra:")), 0, 0);
    g->addWidget(Datos(0), 0, 1);
    g->addWidget(Serie, 0, 2);
    auto *estado = new QHBoxLayout;
    estado->addWidget(Status);
    estado->addSpacing(16);
    estado->addWidget(Label0);
    estado->addWidget(Movimiento);
    if (m_modo == Modo::Cambio) {
        Tienda = negrita(QStringLiteral("Tienda"), QString());
        estado->addSpacing(16);
        estado->addWidget(etiqueta(QStringLiteral("Tienda:")));
        estado->addWidget(Tienda);
    }
    estado->addStretch();
    g->addLayout(estado, 0, 3, 1, 4);
    g->addWidget(etiqueta(QStringLiteral("Proveedor:")), 1, 0);
    g->addWidget(Datos(1), 1, 1);
    g->addWidget(Nombre2, 1, 2, 1, 3);
    g->addWidget(etiqueta(QStringLiteral("Fecha:")), 1, 5);
    g->addWidget(Fecha, 1, 6);
    g->addWidget(etiqueta(QStringLiteral("Remisión:")), 2, 0);
    g->addWidget(Datos(2), 2, 1, 1, 2);
    g->addWidget(etiqueta(QStringLiteral("Factura:")), 2, 3);
    g->addWidget(Datos(3), 2, 4);
    g->addWidget(etiqueta(QStringLiteral("Tipo:")), 2, 5);
    g->addWidget(Tipo, 2, 6);
    g->addWidget(etiqueta(QStringLiteral("Plazo:")), 3, 0);
    auto *plazo = new QHBoxLayout;
    plazo->addWidget(Datos(4));
    plazo->addWidget(etiqueta(QStringLiteral("Dias")));
    plazo->addStretch();
    g->addLayout(plazo, 3, 1);
    g->addWidget(etiqueta(QStringLiteral("OBSERVACIONES")), 3, 2);
    g->addWidget(Datos(5), 3, 3, 1, 4);
    if (m_modo == Modo::Cambio) {
        nuevaCaja(7, 255)->setReadOnly(true);
        Datos(7)->setToolTip(QStringLiteral("Motivo de Baja"));
        Datos(7)->hide();
        g->addWidget(Datos(7), 4, 0, 1, 7);
    }
    g->setColumnStretch(2, 1);
    g->setColumnStretch(4, 1);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *marco = new QVBoxLayout(Frame1);
    construirRejilla();
    marco->addWidget(Fg1);
    raiz->addWidget(Frame1, 1);

    auto *abajo = new QHBoxLayout;
    raiz->addLayout(abajo);
    auto *retener = new QHBoxLayout;
    retener->addWidget(etiqueta(QStringLiteral("Retener:")));
    retener->addWidget(Datos(6));
    auto *izquierda = new QVBoxLayout;
    izquierda->addLayout(retener);
    izquierda->addStretch();
    abajo->addLayout(izquierda);
    abajo->addStretch();
    Importe = nuevoTotal(QStringLiteral("Importe"));
    Descuento = nuevoTotal(QStringLiteral("Descuento"));
    SubTotal = nuevoTotal(QStringLiteral("SubTotal"));
    Iva = nuevoTotal(QStringLiteral("Iva"));
    Total = nuevoTotal(QStringLiteral("Total"));
    auto *totales = new QGroupBox(this);
    totales->setObjectName(QStringLiteral("Frame2"));
    auto *t = new QGridLayout(totales);
    const QList<std::pair<QString, QLineEdit *>> cifras{{QStringLiteral("Importe:"), Importe},
                                                        {QStringLiteral("Descuento:"), Descuento},
                                                        {QStringLiteral("SubTotal:"), SubTotal},
                                                        {QStringLiteral("Iva:"), Iva},
                                                        {QStringLiteral("Total $:"), Total}};
    for (int i = 0; i < cifras.size(); ++i) {
        t->addWidget(new QLabel(cifras.at(i).first, totales), i % 3, (i / 3) * 2);
        t->addWidget(cifras.at(i).second, i % 3, (i / 3) * 2 + 1);
    }
    abajo->addWidget(totales);

    auto *botones = new QGridLayout;
    Guardar = new QPushButton(QStringLiteral("&Guardar"), this);
    Guardar->setObjectName(QStringLiteral("Guardar"));
    Salir = new QPushButton(QStringLiteral("Salir"), this);
    Salir->setObjectName(QStringLiteral("Salir"));
    if (m_modo == Modo::Alta) {
        Ordenes = new QPushButton(QStringLiteral("&Ordenes"), this);
        Ordenes->setObjectName(QStringLiteral("Ordenes"));
        Facturas = new QPushButton(QStringLiteral("&Facturas"), this);
        Facturas->setObjectName(QStringLiteral("Facturas"));
        botones->addWidget(Ordenes, 0, 0);
        botones->addWidget(Facturas, 0, 1);
        // The imports of order lines and of a supplier's electronic invoice.
        connect(Ordenes, &QPushButton::clicked, this, [this] {
            AbrirVentanaModal(QStringLiteral("MDIInicioOrdenesCompra"), this);
            CalcularTotales();
        });
        connect(Facturas, &QPushButton::clicked, this, [this] {
            AbrirVentanaModal(QStringLiteral("MDIInicioFacturasProveedor"), this);
            CalcularTotales();
        });
    } else {
        Etiquetas = new QPushButton(QStringLiteral("&Etiquetas"), this);
        Etiquetas->setObjectName(QStringLiteral("Etiquetas"));
        botones->addWidget(Etiquetas, 0, 0, 1, 2);
        connect(Etiquetas, &QPushButton::clicked, this,
                [this] { AbrirVentanaModal(QStringLiteral("FrmComprasE"), this); });
    }
    botones->addWidget(Guardar, 1, 0);
    botones->addWidget(Salir, 1, 1);
    abajo->addLayout(botones);
    for (QPushButton *b : {Guardar, Salir})
        b->installEventFilter(this);
    connect(Guardar, &QPushButton::clicked, this, &FrmCompra::GuardarCompra);
    connect(Salir, &QPushButton::clicked, this, &QDialog::reject);

    QList<QWidget *> orden;
    orden << Datos(0) << Datos(1) << Fecha << Datos(2) << Datos(3) << Tipo << Datos(4) << Datos(5) << Fg1 << Datos(6)
          << Guardar << Salir;
    for (int i = 1; i < orden.size(); ++i)
        QWidget::setTabOrder(orden.at(i - 1), orden.at(i));
}

void FrmCompra::construirRejilla()
{
    Fg1 = new Rejilla(Frame1);
    Fg1->setObjectName(QStringLiteral("Fg1"));
    DisenarPartidas(*Fg1, TipoPartidas::Compras, m_modo == Modo::Cambio);
    Fg1->fijarColorEdicion(entorno().sesion.ColorFoco);
    m_botonDescripcion = new QToolButton(Fg1->viewport());
    m_botonDescripcion->setObjectName(QStringLiteral("BotonDescripcion"));
    m_botonDescripcion->setText(QStringLiteral("..."));
    m_botonDescripcion->hide();
    Fg1->viewport()->installEventFilter(this);
    connect(m_botonDescripcion, &QToolButton::clicked, this, [this] {
        ConManejoDeErrores([&] { EditarDescripcion(); });
        Fg1->fijarColorFondo(Fg1->fila(), Fg1->columna(), QColor());
    });
    connect(Fg1, &Rejilla::celdaCambiada, this, [this](int, int) { celdaCambiada(); });
    connect(Fg1, &Rejilla::filaCambiada, this, [this](int anterior, int nueva) {
        const int ultima = Fg1->columnas() - 1;
        if (Fg1->filas() <= Fg1->filasFijas() || Fg1->columnas() <= 2)
            return;
        if (anterior >= Fg1->filasFijas() && anterior < Fg1->filas())
            Fg1->fijarBorde(anterior, 1, anterior, ultima, kBordeFila, 0, 0, 0, 0, 0, 0);
        if (nueva >= Fg1->filasFijas() && nueva < Fg1->filas())
            Fg1->fijarBorde(nueva, 1, nueva, ultima, kBordeFila, 1, 1, 1, 1, 0, 0);
    });
    connect(Fg1, &Rejilla::seleccionCambiada, this, [this] {
        const SeleccionRejilla s = Fg1->seleccion();
        if (s.fila1 == s.fila2) {
            FijarTextoPanel(4, QString());
            return;
        }
        double suma = 0;
        for (int f = s.fila1; f <= s.fila2; ++f)
            suma += ValorNumerico(Fg1->texto(f, s.columna1));
        FijarTextoPanel(4, QString::number(s.fila2 - s.fila1 + 1) + QStringLiteral(",  Suma = ") + TextoDeValor(suma));
    });
    connect(Fg1, &Rejilla::antesDeEditar, this, [this](int, int c, bool *cancelar) {
        if (Fg1->colorFondo(0, c) != ColorMarcaEditable) {
            *cancelar = true;
            return;
        }
        static const QMap<int, int> longitudes{{1, 20}, {2, 255}, {3, 5},   {4, 12}, {5, 12},
                                               {7, 12}, {10, 6},  {14, 12}, {15, 10}};
        Fg1->fijarLongitudMaximaEdicion(longitudes.value(c, 0));
    });
    connect(Fg1, &Rejilla::despuesDeEditar, this, &FrmCompra::terminarEdicion);
    connect(Fg1, &Rejilla::tecla, this, [this](int clave, Qt::KeyboardModifiers m, bool *consumida) {
        if (teclaRejilla(clave, m))
            *consumida = true;
    });
    connect(Fg1, &Rejilla::teclaEnEditor, this, [this](int, int, int clave, Qt::KeyboardModifiers, bool *) {
        if (clave == Qt::Key_Return || clave == Qt::Key_Enter)
            QTimer::singleShot(0, this, [this] { siguienteCelda(); });
    });
    connect(Fg1, &Rejilla::botonRaton, this, [this](Qt::MouseButton boton, Qt::KeyboardModifiers, const QPoint &p) {
        if (boton == Qt::RightButton)
            menuMovimientos(Fg1->viewport()->mapToGlobal(p));
    });
    connect(Fg1, &Rejilla::dobleClic, this, [this] {
        if (Fg1->columna() == 2 && Fg1->colorFondo(0, 2) == ColorMarcaEditable)
            Fg1->editarCelda();
    });
}

// ---- opening

void FrmCompra::PrepararCompra()
{
    Entorno &e = entorno();
    ConManejoDeErrores([&] { Fecha->setDate(FechaServidor(e.base, false).date()); });
    Serie->setText(e.seriesPredeterminadas.Compras);
    ConManejoDeErrores([&] {
        // A purchase without series has its own folios: the empty text, never Null.
        const QString serie = Serie->text().isNull() ? QStringLiteral("") : Serie->text();
        Datos(0)->setText(QString::number(SiguienteNumero(e.base, QStringLiteral("folio"), QStringLiteral("compras"),
                                                          QStringLiteral("serie"), serie)));
    });
    Tipo->setCurrentText(QStringLiteral("DIRECTA"));
    Datos(1)->setText(QStringLiteral("0"));
    Datos(4)->setText(QStringLiteral("5"));
    Datos(6)->setText(QStringLiteral("0.00"));
    Fg1->fijarFilas(50);
    ConfigurarPartidas(*Fg1, TipoPartidas::Compras, true);
    if (eleccionCompra().AlmacenElegido == kGastos) {
        Movimiento->setText(kGastos.toString());
        Label0->setText(QStringLiteral("Movimiento de:"));
        Ordenes->hide();
    } else {
        Movimiento->setText(kAlmacen.toString() + QString::number(e.sesion.Tienda));
        Label0->setText(QStringLiteral("SI Afecta Inventario de:"));
    }
    actualizarGuardar();
    celdaCambiada();
}

void FrmCompra::CargarCompra()
{
    Entorno &e = entorno();
    const QString clave = e.registroActual.Compra;
    for (int i : {0, 1, 4})
        Datos(i)->setText(QStringLiteral("0"));
    Datos(6)->setText(QStringLiteral("0.00"));
    Fecha->setDate(QDate::currentDate());
    Status->clear();
    // 1. The header.
    ConManejoDeErrores([&] {
        Consulta c(e.base, QStringLiteral("select * from compras where compra = ?"));
        c << clave;
        c.ejecutar();
        if (!c.siguiente())
            return;
        auto texto = [&](const char *columna) { return LimpiarTexto(c.valor(QString::fromLatin1(columna))); };
        auto numero = [&](const char *columna) {
            return TextoDeValor(ValorNumerico(c.valor(QString::fromLatin1(columna))));
        };
        Fecha->setDate(c.valor(QStringLiteral("fecha")).toDate());
        m_fechaCargada = Fecha->date();
        Serie->setText(texto("serie"));
        Datos(0)->setText(numero("folio"));
        Datos(1)->setText(numero("proveedor"));
        Datos(4)->setText(numero("plazo"));
        Datos(6)->setText(numero("retencion"));
        Datos(2)->setText(texto("remision"));
        Datos(3)->setText(texto("factura"));
        Datos(5)->setText(texto("obs"));
        Datos(7)->setText(texto("motivo de baja"));
        Tipo->setCurrentText(texto("tipo"));
        Movimiento->setText(texto("movimiento"));
        Status->setText(texto("status"));
        Tienda->setText(numero("tienda"));
        ProveedorAnterior = qint32(ValorNumerico(c.valor(QStringLiteral("proveedor"))));
        Datos(7)->setVisible(Status->text() == kBajaCompra);
    });
    // 2. The lines, one row each.
    ConManejoDeErrores([&] {
        Consulta c(e.base, QStringLiteral("select * from [compras detalles] where compra = ? order by item"));
        c << clave;
        c.ejecutar();
        const Rejilla::CambiosAgrupados cambios(*Fg1);
        Fg1->fijarFilas(1);
        static const std::pair<int, const char *> columnas[] = {{1, "codigo"},    {2, "descripcion"}, {3, "unidad"},
                                                                {4, "cantidad"},  {5, "precio"},      {7, "dcto"},
                                                                {10, "impuesto"}, {13, "orden"},      {15, "posicion"}};
        while (c.siguiente()) {
            const int f = Fg1->agregarFila();
            for (const auto &[col, nombre] : columnas) {
                const QVariant v = c.valor(QString::fromLatin1(nombre));
                const bool texto = col <= 3 || col >= 13;
                Fg1->fijarTexto(f, col, texto ? LimpiarTexto(v) : TextoDeValor(ValorNumerico(v)));
            }
            const QVariant caducidad = c.valor(QStringLiteral("caducidad"));
            Fg1->fijarTexto(f, 14,
                            caducidad.isNull() ? QString() : caducidad.toDate().toString(QStringLiteral("dd/MM/yyyy")));
        }
        if (Fg1->filas() == 1) {
            Fg1->fijarFilas(2); // a grid keeps one line to type in
            return;
        }
        BuscarCodigoEnPartidas(*Fg1, AyudaPrograma().TextoBuscado.toUpper());
    });
    // 3. The formats and the supplier's name; the stored term stays.
    const QString plazo = Datos(4)->text();
    const EnlaceCajas enlace = enlaceCompra();
    for (int i : {0, 1, 4, 6})
        DesenfocarTexto(Datos(i), this, enlace);
    Datos(4)->setText(plazo);
    // 4. to 7.
    CalcularTotales();
    Guardar->setVisible(e.sesion.PermitirGuardar && !m_soloLectura);
    actualizarGuardar();
    ConfigurarPartidas(*Fg1, TipoPartidas::Compras, Guardar->isEnabled());
    Label0->setText(gastos() ? QStringLiteral("Movimiento de:") : QStringLiteral("SI Afecta Inventario de:"));
    celdaCambiada();
}

// ---- values

DatosCompra FrmCompra::LeerDatos() const
{
    DatosCompra d;
    auto texto = [this](int i) { return LimpiarTexto(Datos(i)->text()); };
    d.Serie = Serie->text();
    d.Folio = qint32(ValorNumerico(Datos(0)->text()));
    d.Proveedor = qint32(ValorNumerico(Datos(1)->text()));
    d.Remision = texto(2);
    d.Factura = texto(3);
    d.Plazo = qint32(ValorNumerico(Datos(4)->text()));
    d.Obs = texto(5);
    d.Retencion = ValorNumerico(Datos(6)->text());
    d.Fecha = Fecha->date();
    d.Tipo = LimpiarTexto(Tipo->currentText());
    d.Movimiento = Movimiento->text();
    d.Status = Status->text();
    d.Impuesto = PrimerValorPositivo(*Fg1, 10);
    d.Tienda = m_modo == Modo::Cambio ? int(ValorNumerico(Tienda->text())) : entorno().sesion.Tienda;
    d.FechaCargada = m_fechaCargada;
    for (int f = Fg1->filasFijas(); f < Fg1->filas(); ++f) {
        if (Fg1->texto(f, 1).isEmpty())
            continue;
        PartidaCompra p;
        p.Item = int(ValorNumerico(Fg1->texto(f, 0)));
        p.Codigo = LimpiarTexto(Fg1->texto(f, 1));
        p.Descripcion = LimpiarTexto(Fg1->texto(f, 2));
        p.Unidad = LimpiarTexto(Fg1->texto(f, 3));
        p.Cantidad = ValorNumerico(Fg1->texto(f, 4));
        p.Precio = ValorNumerico(Fg1->texto(f, 5));
        p.Dcto = ValorNumerico(Fg1->texto(f, 7));
        p.Impuesto = ValorNumerico(Fg1->texto(f, 10));
        p.Orden = LimpiarTexto(Fg1->texto(f, 13));
        p.Caducidad = LimpiarTexto(Fg1->texto(f, 14));
        p.Posicion = LimpiarTexto(Fg1->texto(f, 15));
        d.Partidas << p;
    }
    return d;
}

bool FrmCompra::gastos() const
{
    return Movimiento->text() == kGastos;
}

bool FrmCompra::rejillaEditable() const
{
    return Fg1->colorFondo(0, 1) == ColorMarcaEditable;
}

bool FrmCompra::PuedeGuardar() const
{
    return PuedeGuardarCompra(Status->text(), Datos(0)->text(), Datos(1)->text());
}

void FrmCompra::actualizarGuardar()
{
    Guardar->setEnabled(PuedeGuardar());
}

void FrmCompra::CalcularTotales()
{
    const SumasCompra s = CalcularTotalesPartidas(*Fg1);
    const QList<std::pair<QLineEdit *, double>> cajas = {{Importe, s.importe},
                                                         {Descuento, s.descuento},
                                                         {SubTotal, s.subtotal},
                                                         {Iva, s.iva},
                                                         {Total, s.total - ValorNumerico(Datos(6)->text())}};
    for (const auto &[caja, valor] : cajas)
        caja->setText(FormatoNumero(valor, kFormatoDos));
}

// ---- header inputs

void FrmCompra::salirDeCaja(int indice)
{
    QLineEdit *caja = Datos(indice);
    if (!caja)
        return;
    DesenfocarTexto(caja, this, enlaceCompra());
    if (indice == 1) {
        Datos(4)->setText(QString::number(entorno().proveedorActual.Plazo));
        DesenfocarTexto(Datos(4), this, enlaceCompra());
    }
    if (indice == 6)
        CalcularTotales();
    actualizarGuardar();
}

void FrmCompra::ayudaDeCaja(int indice)
{
    Entorno &e = entorno();
    // The edit window looks up only while the purchase may change; the add
    // window's Guardar waits for the very supplier the lookup gives.
    if (m_modo == Modo::Cambio && !Guardar->isEnabled())
        return;
    QLineEdit *caja = Datos(indice);
    if (!caja)
        return;
    if (m_modo == Modo::Alta && indice == 0) {
        // The folio box offers the purchase series: the chosen series goes
        // into Serie and its next folio into the box. Its own tag stays a
        // plain number for the formatting on leaving it.
        FijarTag(caja, QStringLiteral("1,series"));
        MostrarAyuda(caja, Serie, QStringLiteral("compras"), AyudaPrograma(), e.base, EntornoAyudaDe(e));
        FijarTag(caja, QStringLiteral("1"));
        return;
    }
    if (TagDe(caja).isEmpty() || indice != 1)
        return;
    MostrarAyuda(caja, Nombre2, QStringLiteral("compras"), AyudaPrograma(), e.base, EntornoAyudaDe(e));
}

bool FrmCompra::eventFilter(QObject *objeto, QEvent *evento)
{
    if (Fg1 && objeto == Fg1->viewport()) {
        if (evento->type() == QEvent::Resize || evento->type() == QEvent::Paint)
            colocarBotonDescripcion();
        return false;
    }
    const int indice = [&] {
        for (auto it = m_datos.cbegin(); it != m_datos.cend(); ++it)
            if (it.value() == objeto)
                return it.key();
        return -1;
    }();
    if (indice >= 0) {
        if (evento->type() == QEvent::FocusIn)
            EnfocarTexto(Datos(indice), entorno().sesion.ColorFoco);
        else if (evento->type() == QEvent::FocusOut)
            salirDeCaja(indice);
        else if (evento->type() == QEvent::MouseButtonDblClick)
            ayudaDeCaja(indice);
    }
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    auto *tecla = static_cast<QKeyEvent *>(evento);
    const int clave = tecla->key();
    const bool enter = clave == Qt::Key_Return || clave == Qt::Key_Enter;
    if (objeto == Guardar || objeto == Salir) {
        if (clave != Qt::Key_Escape)
            return false;
        Fg1->setFocus();
        return true;
    }
    if (objeto == Fecha || objeto == Tipo) {
        if (clave == Qt::Key_Escape)
            Salir->setFocus();
        else if (enter && objeto == Fecha)
            Fg1->setFocus();
        else if (enter)
            focusNextChild();
        else
            return false;
        return true;
    }
    if (indice < 0)
        return false;
    switch (clave) {
    case Qt::Key_Escape:
        Salir->setFocus();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        focusNextChild();
        return true;
    case Qt::Key_Up:
        focusPreviousChild();
        return true;
    case Qt::Key_F1:
        ayudaDeCaja(indice);
        return true;
    case Qt::Key_F8:
        // Only the add window's folio unlocks: an edit keeps the key's.
        if (indice == 0 && m_modo == Modo::Alta)
            Datos(0)->setReadOnly(!Datos(0)->isReadOnly());
        return true;
    default:
        return false;
    }
}

void FrmCompra::keyPressEvent(QKeyEvent *evento)
{
    if (!RetenerTeclaDeCierre(*evento))
        QDialog::keyPressEvent(evento);
}

// ---- the grid

void FrmCompra::celdaCambiada()
{
    CeldaActualCambiada(*Fg1, *Frame1, *m_botonDescripcion, 2);
}

void FrmCompra::colocarBotonDescripcion()
{
    ColocarBotonDescripcion(*Fg1, *m_botonDescripcion, 2);
}

void FrmCompra::siguienteCelda()
{
    int f = Fg1->fila(), c = Fg1->columna();
    if (c >= Fg1->columnas() - 1) {
        c = 1;
        if (f < Fg1->filas() - 1)
            ++f;
    } else {
        ++c;
    }
    Fg1->fijarCelda(f, c);
    Fg1->mostrarCelda(f, c);
}

void FrmCompra::terminarEdicion(int fila, int columna)
{
    Fg1->fijarColorFondo(fila, columna, QColor());
    if (columna == 1)
        BuscarProducto(CodigoDeCeldaPartida(Fg1->texto(fila, 1)), fila, 0);
    else if (columna >= 2 && columna <= 10)
        Fg1->fijarTexto(fila, columna,
                        TextoCompraTrasEditar(columna, Fg1->texto(fila, columna), Fg1->texto(fila, 1).isEmpty()));
    CalcularTotales();
}

void FrmCompra::BuscarProducto(const QString &codigo, int fila, double cantidad)
{
    Entorno &e = entorno();
    ProductoBuscado r = ProductoBuscado::Vacio;
    if (!ConManejoDeErrores([&] {
            r = BuscarProductoCompra(e.base, *Fg1, codigo, fila, cantidad, qint32(ValorNumerico(Datos(1)->text())),
                                     gastos());
        }))
        return;
    if (r != ProductoBuscado::NoExiste)
        return;
    const Respuesta respuesta = MsgBox(QStringLiteral("Este código no existe en productos\r\rAgregar código ? ")
                                           + codigo,
                                       Botones::SiNoCancelar, Icono::Critico);
    if (respuesta != Respuesta::Si)
        return;
    e.registroActual.Codigo = codigo;
    {
        MDIInicioAgregar alta(this);
        alta.exec();
    }
    if (resultadoAltaRapida().ProductoAgregado)
        BuscarProducto(e.registroActual.Codigo, fila, cantidad);
}

void FrmCompra::ElegirProducto()
{
    Entorno &e = entorno();
    ConManejoDeErrores([&] {
        const int f = Fg1->fila();
        if (f < Fg1->filasFijas())
            return;
        Ayuda &ayuda = AyudaPrograma();
        const EntornoAyuda contexto = EntornoAyudaDe(e);
        ArgumentosAyuda argumentos;
        argumentos.Texto = Fg1->texto(f, 1);
        PrepararAyuda(ayuda, TipoAyuda::Productos, argumentos, contexto);
        if (!MDIInicioTablas::Mostrar(ayuda, e.base, contexto, this) || !rejillaEditable())
            return;
        BuscarProducto(LimpiarTexto(ayuda.Resultado[0]), f, 0);
        Fg1->fijarCelda(f, 2);
    });
    CalcularTotales();
}

void FrmCompra::EditarDescripcion()
{
    const int f = Fg1->fila();
    if (f < Fg1->filasFijas() || Fg1->texto(f, 1).isEmpty())
        return;
    if (const std::optional<QString> texto = MDIInicioDescripcion::Pedir(Fg1->texto(f, 2), false, this))
        Fg1->fijarTexto(f, 2, *texto);
}

void FrmCompra::PegarPartidas(const QString &texto)
{
    if (Guardar->isEnabled() && rejillaEditable()) {
        Entorno &e = entorno();
        ConManejoDeErrores([&] {
            const int lineas = PegarTextoEnPartidas(*Fg1, texto);
            TratarPegadoCompra(e.base, *Fg1, lineas, qint32(ValorNumerico(Datos(1)->text())), gastos());
        });
    }
    CalcularTotales();
}

bool FrmCompra::teclaRejilla(int clave, Qt::KeyboardModifiers modificadores)
{
    const int c = Fg1->columna();
    const bool ctrl = modificadores & Qt::ControlModifier;
    switch (clave) {
    case Qt::Key_Escape:
        Salir->setFocus();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        siguienteCelda();
        return true;
    case Qt::Key_F1:
        if (c == 1)
            ElegirProducto();
        return true;
    case Qt::Key_Insert:
        ConManejoDeErrores([&] {
            if (c == 1)
                InsertarPartida(*Fg1, TipoPartidas::Compras);
        });
        return true;
    case Qt::Key_Delete:
        ConManejoDeErrores([&] {
            if (c == 1)
                EliminarPartida(*Fg1, TipoPartidas::Compras);
            else if (c >= 4)
                LimpiarCelda(*Fg1);
        });
        CalcularTotales();
        return true;
    case Qt::Key_C:
        if (!ctrl)
            return false;
        ConManejoDeErrores([&] { CopiarAlPortapapeles(*Fg1, false); });
        return true;
    case Qt::Key_V:
        if (!ctrl)
            return false;
        PegarPartidas(QApplication::clipboard()->text());
        return true;
    default:
        return false;
    }
}

void FrmCompra::menuMovimientos(const QPoint &posicionGlobal)
{
    atenderMenuMovimientos(ElegirEnMenuMovimientos(*Fg1, entorno().dialogo, posicionGlobal));
}

void FrmCompra::atenderMenuMovimientos(const std::array<bool, 9> &elegidos)
{
    if (elegidos[0])
        ConManejoDeErrores([&] { CopiarAlPortapapeles(*Fg1, false); });
    if (elegidos[1])
        PegarPartidas(QApplication::clipboard()->text());
    if (elegidos[3])
        teclaRejilla(Qt::Key_Insert, Qt::NoModifier);
    if (elegidos[4])
        teclaRejilla(Qt::Key_Delete, Qt::NoModifier);
    if (elegidos[6])
        ElegirProducto();
}

// ---- the save

void FrmCompra::aplicarRechazo(const RechazoCompra &rechazo)
{
    MsgBox(rechazo.mensaje, Botones::Aceptar, rechazo.icono);
    switch (rechazo.foco) {
    case FocoCompra::Queda:
        break;
    case FocoCompra::Tipo:
        Tipo->setFocus();
        break;
    case FocoCompra::Remision:
        Datos(2)->setFocus();
        break;
    case FocoCompra::Obs:
        Datos(5)->setFocus();
        break;
    case FocoCompra::Rejilla:
        Fg1->setFocus();
        for (int f = Fg1->filasFijas(); f < Fg1->filas(); ++f)
            if (int(ValorNumerico(Fg1->texto(f, 0))) == rechazo.fila) {
                Fg1->fijarCelda(f, 1);
                Fg1->mostrarCelda(f, 1);
                break;
            }
        break;
    }
}

bool FrmCompra::ValidarCompra()
{
    Entorno &e = entorno();
    // The grid takes the focus, which ends a cell being edited.
    Fg1->setFocus();
    if (ValorNumerico(Datos(4)->text()) == 0)
        Datos(4)->setText(QStringLiteral("5"));
    if (!ValidarPermiso(e.permisosUsuario.Compras, m_modo == Modo::Alta ? QStringLiteral("A") : QStringLiteral("C")))
        return false;
    const DatosCompra d = LeerDatos();
    const std::optional<RechazoCompra> rechazo = m_modo == Modo::Alta
                                                     ? ::ValidarCompra(e.base, d, e.empresa, e.sesion)
                                                     : ValidarCambioCompra(e.base, d, e.empresa, e.sesion,
                                                                           e.registroActual.Compra,
                                                                           FechaServidor(e.base, false).date());
    if (rechazo) {
        aplicarRechazo(*rechazo);
        return false;
    }
    // Both run, also when the first refuses.
    const bool partidas = ValidarPartidas(*Fg1);
    bool seguridad = true;
    if (auto *lista = qobject_cast<VentanaLista *>(parentWidget()))
        seguridad = VerificarSeguridad(*lista, m_modo == Modo::Alta ? 1 : 3);
    return partidas && seguridad;
}

void FrmCompra::GuardarCompra()
{
    Entorno &e = entorno();
    ResultadoGuardadoCompra r;
    const bool seguir = ConManejoDeErrores([&] {
        if (!ValidarCompra())
            return;
        const ContextoGuardadoCompra ctx{e.base, e.sesion, e.empresa, e.registroActual.Compra, ProveedorAnterior};
        r = m_modo == Modo::Alta ? ::GuardarCompra(ctx, LeerDatos()) : GuardarCambiosCompra(ctx, LeerDatos());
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
    e.registroActual.Compra = r.clave;
    if (auto *lista = qobject_cast<VentanaLista *>(parentWidget()))
        ConManejoDeErrores([&] {
            ActualizarFila(*lista, CondicionLista{QStringLiteral("compra"), QStringLiteral("="), r.clave},
                           m_modo == Modo::Alta);
        });
    accept();
}
