#include "frmfactura.h"

#include "campofecha.h"
#include "parpadeo.h"
#include "partidasfactura.h"
#include "reglasfacturas.h"
#include "totalesfactura.h"

#include "catalogs/herramientas/mdiiniciopuntos.h"
#include "catalogs/herramientas/tallas.h"
#include "common/documentos/numeracion.h"
#include "common/documentos/partidas.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/rejilla/rejilladocumento.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/entradatexto.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "common/ventanas/teclasdialogo.h"
#include "fiscal/emision/despachoemision.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "lists/ayudas/mostrarayuda.h"
#include "lists/bajas/cajamultilinea.h"
#include "lists/bajas/mdiiniciodescripcion.h"
#include "lists/cajastexto/cajastexto.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazusuario.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor kBordeFilaFactura(0, 0, 125);
const QString kFormatoDos = QStringLiteral("#,##0.00");
// The boxes whose Enter, Up and Down stay inside (several lines).
bool esCajaVariasLineas(int indice)
{
    return indice == 6 || indice == 7 || indice == 23;
}

EnlaceCajas enlaceFactura()
{
    Entorno &e = entorno();
    EnlaceCajas enlace;
    enlace.colorFoco = &e.sesion.ColorFoco;
    enlace.base = &e.base;
    enlace.registros.cliente = &e.clienteActual;
    return enlace;
}

} // namespace

FrmFactura::FrmFactura(Modo modo, QWidget *padre)
    : QDialog(padre)
    , m_modo(modo)
{
    setObjectName(modo == Modo::Alta ? QStringLiteral("FrmFacturasA") : QStringLiteral("FrmFacturasC"));
    setWindowTitle(modo == Modo::Alta ? QStringLiteral("Facturas  ALTAS") : QStringLiteral("Facturas  CAMBIOS"));
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &FrmFactura::tic);
    construir();
    if (m_modo == Modo::Alta)
        IniciarFactura();
    else
        CargarFactura();
    actualizarGuardar();
    // A new invoice starts on its first box, the folio (F1 there chooses the
    // series); an edit on the grid, where its load put the focus.
    if (m_modo == Modo::Alta)
        Datos(0)->setFocus();
    resize(1180, 720);
}

FrmFactura::~FrmFactura()
{
    // The boxes lose the focus while the window goes: their leave steps must
    // not run on a half-destroyed window.
    for (QLineEdit *caja : std::as_const(m_datos))
        caja->removeEventFilter(this);
    for (CajaMultilinea *nota : std::as_const(m_notas))
        nota->removeEventFilter(this);
    Fg1->viewport()->removeEventFilter(this);
}

// ---- building

QLineEdit *FrmFactura::nuevaCaja(int indice, int longitud, const QString &tag)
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

CajaMultilinea *FrmFactura::nuevaNota(int indice, int longitud)
{
    Entorno &e = entorno();
    auto *caja = new CajaMultilinea(longitud, e.empresa, e.sesion.ColorFoco, this);
    caja->setObjectName(QStringLiteral("Datos%1").arg(indice));
    caja->fijarSaltoConCtrl(true);
    caja->setMaximumHeight(indice == 6 ? 90 : 60);
    caja->installEventFilter(this);
    m_notas.insert(indice, caja);
    return caja;
}

QLabel *FrmFactura::nuevoNombre(int indice)
{
    auto *etiqueta = new QLabel(QStringLiteral("F1"), this);
    etiqueta->setObjectName(NombreEtiqueta(indice));
    etiqueta->setFrameShape(QFrame::Panel);
    etiqueta->setFrameShadow(QFrame::Sunken);
    etiqueta->setMinimumWidth(220);
    // A long name is cut at the label's edge rather than widening the window.
    etiqueta->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_nombres.insert(indice, etiqueta);
    return etiqueta;
}

QLineEdit *FrmFactura::nuevoTotal(const QString &nombre)
{
    auto *caja = new QLineEdit(QStringLiteral("0.00"), this);
    caja->setObjectName(nombre);
    caja->setReadOnly(true);
    caja->setAlignment(Qt::AlignRight);
    caja->setFocusPolicy(Qt::NoFocus);
    caja->setMinimumWidth(85);
    return caja;
}

QGroupBox *FrmFactura::marcoDeCifras(const QString &nombre, const QList<std::pair<QString, QLineEdit *>> &cifras)
{
    auto *marco = new QGroupBox(this);
    marco->setObjectName(nombre);
    auto *g = new QGridLayout(marco);
    // Three rows, the captions beside their boxes.
    for (int i = 0; i < cifras.size(); ++i) {
        g->addWidget(new QLabel(cifras.at(i).first, marco), i % 3, (i / 3) * 2);
        g->addWidget(cifras.at(i).second, i % 3, (i / 3) * 2 + 1);
    }
    return marco;
}

void FrmFactura::construir()
{
    Serie = new QLabel(this);
    Serie->setObjectName(QStringLiteral("Serie"));
    Esquema = new QLabel(this);
    Esquema->setObjectName(QStringLiteral("Esquema"));
    Ingreso = new QLabel(QStringLiteral("0"), this);
    Ingreso->setObjectName(QStringLiteral("Ingreso"));
    Ingreso->hide();
    // The whole form scrolls inside the window where the screen is smaller
    // than the form (a 1024x768 screen): Guardar and Salir stay reachable.
    auto *marco0 = new QVBoxLayout(this);
    marco0->setContentsMargins(0, 0, 0, 0);
    auto *desplazable = new QScrollArea(this);
    desplazable->setObjectName(QStringLiteral("Desplazable"));
    desplazable->setFrameShape(QFrame::NoFrame);
    desplazable->setWidgetResizable(true);
    desplazable->setFocusPolicy(Qt::NoFocus);
    marco0->addWidget(desplazable);
    auto *contenido = new QWidget(desplazable);
    desplazable->setWidget(contenido);
    auto *raiz = new QVBoxLayout(contenido);
    auto *arriba = new QHBoxLayout;
    raiz->addLayout(arriba);

    auto *izquierda = new QWidget(this);
    arriba->addWidget(izquierda, 3);
    construirPaginas(izquierda);

    // The column of labels, currency, description and remarks.
    auto *derecha = new QGridLayout;
    arriba->addLayout(derecha, 2);
    Status = new QLabel(kPorCobrar.toString(), this);
    Status->setObjectName(QStringLiteral("Status"));
    Depto = new QLabel(kDeptoLibre.toString(), this);
    Depto->setObjectName(QStringLiteral("Depto"));
    for (QLabel *l : {Status, Depto}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    auto *estado = new QHBoxLayout;
    estado->addWidget(new QLabel(QStringLiteral("Esquema:"), this));
    estado->addWidget(Esquema);
    estado->addSpacing(12);
    estado->addWidget(Status);
    estado->addSpacing(12);
    estado->addWidget(Depto);
    if (m_modo == Modo::Cambio) {
        Tienda = new QLabel(this);
        Tienda->setObjectName(QStringLiteral("Tienda"));
        estado->addSpacing(12);
        estado->addWidget(new QLabel(QStringLiteral("Tienda:"), this));
        estado->addWidget(Tienda);
    }
    estado->addStretch();
    derecha->addLayout(estado, 0, 0, 1, 4);

    Moneda = new QComboBox(this);
    Moneda->setObjectName(QStringLiteral("Moneda"));
    Moneda->addItems({QStringLiteral("MXN"), QStringLiteral("USD"), QStringLiteral("EUR")});
    Moneda->installEventFilter(this);
    nuevaCaja(5, 0, QStringLiteral("4"))->setAlignment(Qt::AlignRight);
    Datos(5)->setText(QStringLiteral("1.0000"));
    Label7 = new QLabel(QStringLiteral("Pesos"), this);
    derecha->addWidget(new QLabel(QStringLiteral("Moneda:"), this), 1, 0);
    derecha->addWidget(Moneda, 1, 1);
    derecha->addWidget(Datos(5), 1, 2);
    derecha->addWidget(Label7, 1, 3);
    derecha->addWidget(new QLabel(QStringLiteral("Descripción   <F2>"), this), 2, 0, 1, 4);
    derecha->addWidget(nuevaNota(6, 1024), 3, 0, 1, 4);
    derecha->addWidget(new QLabel(QStringLiteral("Observaciones"), this), 4, 0, 1, 4);
    derecha->addWidget(nuevaNota(7, 255), 5, 0, 1, 4);
    if (m_modo == Modo::Cambio) {
        nuevaNota(8, 255)->setReadOnly(true);
        Notas(8)->setToolTip(QStringLiteral("Motivo de Baja"));
        Notas(8)->hide();
        derecha->addWidget(Notas(8), 6, 0, 1, 4);
        Frame0 = new QGroupBox(this);
        Frame0->setObjectName(QStringLiteral("Frame0"));
        auto *f0 = new QHBoxLayout(Frame0);
        f0->addWidget(new QLabel(QStringLiteral("Folio Fiscal:"), Frame0));
        f0->addWidget(nuevaCaja(9, 36));
        Datos(9)->setReadOnly(true);
        Frame0->hide();
        derecha->addWidget(Frame0, 7, 0, 1, 4);
    }

    // The grid.
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *marco = new QVBoxLayout(Frame1);
    construirRejilla();
    marco->addWidget(Fg1);
    raiz->addWidget(Frame1, 1);

    // The bottom: retentions, customer figures, totals, buttons.
    auto *abajo = new QHBoxLayout;
    raiz->addLayout(abajo);
    Frame3 = new QGroupBox(QStringLiteral("RETENCIONES <F1>"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto *f3 = new QGridLayout(Frame3);
    const char *retenciones[] = {"ISR:", "IVA:", "CED:"};
    for (int i = 0; i < 3; ++i) {
        f3->addWidget(new QLabel(QString::fromUtf8(retenciones[i]), Frame3), i, 0);
        QLineEdit *caja = nuevaCaja(10 + i, 0, QStringLiteral("2"));
        caja->setAlignment(Qt::AlignRight);
        caja->setText(QStringLiteral("0.00"));
        f3->addWidget(caja, i, 1);
    }
    Frame3->hide();
    abajo->addWidget(Frame3);

    Credito = nuevoTotal(QStringLiteral("Credito"));
    Saldo = nuevoTotal(QStringLiteral("Saldo"));
    Costo = nuevoTotal(QStringLiteral("Costo"));
    Utilidad = nuevoTotal(QStringLiteral("Utilidad"));
    Comision = nuevoTotal(QStringLiteral("Comision"));
    Frame4 = marcoDeCifras(QStringLiteral("Frame4"), {{QStringLiteral("Crédito:"), Credito},
                                                      {QStringLiteral("Saldo:"), Saldo},
                                                      {QStringLiteral("Costo:"), Costo},
                                                      {QStringLiteral("Utilidad:"), Utilidad},
                                                      {QStringLiteral("Comisión:"), Comision}});
    abajo->addWidget(Frame4);
    Importe = nuevoTotal(QStringLiteral("Importe"));
    Descuento = nuevoTotal(QStringLiteral("Descuento"));
    SubTotal = nuevoTotal(QStringLiteral("SubTotal"));
    Iva = nuevoTotal(QStringLiteral("Iva"));
    Total = nuevoTotal(QStringLiteral("Total"));
    Frame2 = marcoDeCifras(QStringLiteral("Frame2"), {{QStringLiteral("Importe:"), Importe},
                                                      {QStringLiteral("Descuento:"), Descuento},
                                                      {QStringLiteral("SubTotal:"), SubTotal},
                                                      {QStringLiteral("Iva:"), Iva},
                                                      {QStringLiteral("Total $:"), Total}});
    abajo->addWidget(Frame2);

    auto *botones = new QVBoxLayout;
    Msg1 = new QLabel(this);
    Msg1->setObjectName(QStringLiteral("Msg1"));
    Msg1->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0); font-weight: bold;"));
    Msg1->hide();
    botones->addWidget(Msg1);
    // The blinking warning, the exchange rate and the sizes button keep their
    // place while hidden: showing them never moves the grid or the totals.
    for (QWidget *w : std::initializer_list<QWidget *>{Msg1, Datos(5), Label7}) {
        QSizePolicy politica = w->sizePolicy();
        politica.setRetainSizeWhenHidden(true);
        w->setSizePolicy(politica);
    }
    // Two rows of buttons, so the bottom fits a 1024-pixel screen: the
    // window's own actions above, Guardar and Salir below.
    auto *fila = new QGridLayout;
    Puntos = new QPushButton(QStringLiteral("&Tallas"), this);
    Puntos->setObjectName(QStringLiteral("Puntos"));
    Puntos->hide();
    fila->addWidget(Puntos, 0, 0);
    if (m_modo == Modo::Alta) {
        Remisiones = new QPushButton(QStringLiteral("&Remisiones"), this);
        Remisiones->setObjectName(QStringLiteral("Remisiones"));
        fila->addWidget(Remisiones, 0, 1);
        connect(Remisiones, &QPushButton::clicked, this, &FrmFactura::abrirRemisiones);
    } else {
        Addenda = new QPushButton(QStringLiteral("&Addenda"), this);
        Addenda->setObjectName(QStringLiteral("Addenda"));
        fila->addWidget(Addenda, 0, 1);
        connect(Addenda, &QPushButton::clicked, this, &FrmFactura::abrirAddenda);
    }
    Guardar = new QPushButton(QStringLiteral("&Guardar"), this);
    Guardar->setObjectName(QStringLiteral("Guardar"));
    Salir = new QPushButton(QStringLiteral("Salir"), this);
    Salir->setObjectName(QStringLiteral("Salir"));
    fila->addWidget(Guardar, 1, 0);
    fila->addWidget(Salir, 1, 1);
    botones->addLayout(fila);
    abajo->addLayout(botones);
    for (QPushButton *b : {Guardar, Salir})
        b->installEventFilter(this);
    connect(Guardar, &QPushButton::clicked, this, &FrmFactura::GuardarFactura);
    connect(Salir, &QPushButton::clicked, this, &QDialog::reject);
    connect(Puntos, &QPushButton::clicked, this, &FrmFactura::elegirTallas);
    connect(Moneda, &QComboBox::activated, this, [this] { elegirMoneda(); });
    elegirMoneda();
    fijarOrdenTabulacion();
}

void FrmFactura::construirPaginas(QWidget *arriba)
{
    auto *v = new QVBoxLayout(arriba);
    v->setContentsMargins(0, 0, 0, 0);
    TabStrip1 = new QTabBar(arriba);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->addTab(QStringLiteral("&Factura"));
    TabStrip1->addTab(QStringLiteral("&Orden"));
    TabStrip1->addTab(QStringLiteral("&Método"));
    TabStrip1->installEventFilter(this);
    v->addWidget(TabStrip1);
    Frame = {nullptr};
    // The three pages share one place, as tall as the tallest: changing the
    // tab never moves the grid below.
    auto *paginas = new QGridLayout;
    paginas->setContentsMargins(0, 0, 0, 0);
    v->addLayout(paginas);
    for (int i = 1; i <= 3; ++i) {
        auto *pagina = new QWidget(arriba);
        pagina->setObjectName(QStringLiteral("Frame%1").arg(i));
        auto *g = new QGridLayout(pagina);
        g->setColumnStretch(2, 1);
        QSizePolicy politica = pagina->sizePolicy();
        politica.setRetainSizeWhenHidden(true);
        pagina->setSizePolicy(politica);
        paginas->addWidget(pagina, 0, 0, Qt::AlignTop);
        Frame << pagina;
    }
    v->addStretch();
    auto colocar = [](QWidget *pagina, int fila, const QString &titulo, QWidget *caja, QWidget *extra = nullptr) {
        auto *g = static_cast<QGridLayout *>(pagina->layout());
        auto *etiqueta = new QLabel(titulo, pagina);
        // A long caption takes two lines rather than the form's width.
        etiqueta->setWordWrap(titulo.size() > 24);
        g->addWidget(etiqueta, fila, 0);
        g->addWidget(caja, fila, 1);
        if (extra)
            g->addWidget(extra, fila, 2);
    };
    QWidget *p1 = Frame.at(1);
    colocar(p1, 0, QStringLiteral("Factura:"), nuevaCaja(0, 10, QStringLiteral("1")), Serie);
    colocar(p1, 1, QStringLiteral("Cliente:"), nuevaCaja(1, 10, QStringLiteral("1,clientes")), nuevoNombre(0));
    colocar(p1, 2, QStringLiteral("Agente:"), nuevaCaja(2, 10, QStringLiteral("1,agentes")), nuevoNombre(1));
    auto *dias = new QLabel(QStringLiteral("Dias"), p1);
    colocar(p1, 3, QStringLiteral("Plazo:"), nuevaCaja(3, 3, QStringLiteral("1")), dias);
    colocar(p1, 4, QStringLiteral("Pedido:"), nuevaCaja(4, 20));
    Tipo = new QComboBox(p1);
    Tipo->setObjectName(QStringLiteral("Tipo"));
    Tipo->setEditable(true);
    Tipo->addItems({QStringLiteral("DIRECTA"), QStringLiteral("BAJA"), QStringLiteral("ESPERA"),
                    QStringLiteral("FACTURA"), QStringLiteral("NOTA"), QStringLiteral("COTIZACION"),
                    QStringLiteral("PEDIDO"), QStringLiteral("CONSIGNACION"), QStringLiteral("TICKET"),
                    QStringLiteral("SERVICIO"), QStringLiteral("GARANTIA")});
    Tipo->installEventFilter(this);
    colocar(p1, 5, QStringLiteral("Tipo:"), Tipo);
    Fecha = new CampoFecha(p1);
    Fecha->setObjectName(QStringLiteral("Fecha"));
    Fecha->installEventFilter(this);
    colocar(p1, 6, QStringLiteral("Fecha:"), Fecha);
    for (int i : {0, 1, 2, 3}) {
        Datos(i)->setAlignment(Qt::AlignCenter);
        Datos(i)->setMaximumWidth(110);
    }
    Datos(4)->setMaximumWidth(200);
    Datos(0)->setReadOnly(true);
    Datos(1)->setToolTip(QStringLiteral("Catálogo de clientes"));
    Datos(2)->setToolTip(QStringLiteral("Catálogo de agentes"));
    Datos(3)->setToolTip(QStringLiteral("Condiciones de Pago"));
    if (m_modo == Modo::Cambio)
        Datos(2)->setReadOnly(true);

    QWidget *p2 = Frame.at(2);
    colocar(p2, 0, QStringLiteral("Orden de compra:"), nuevaCaja(20, 20));
    colocar(p2, 1, QStringLiteral("Solicitado por:"), nuevaCaja(21, 50));
    colocar(p2, 2, QStringLiteral("Referencia:"), nuevaCaja(22, 50));
    colocar(p2, 3, QStringLiteral("Enviar a"), nuevaNota(23, 255));

    QWidget *p3 = Frame.at(3);
    colocar(p3, 0, QStringLiteral("Método de Pago:"), nuevaCaja(30, 10, QStringLiteral("1,metodos")), nuevoNombre(5));
    Datos(30)->setAlignment(Qt::AlignCenter);
    Datos(30)->setMaximumWidth(110);
    colocar(p3, 1, QStringLiteral("Mínimo los 4 últimos dígitos de cuenta bancaria:"), nuevaCaja(31, 20));
    colocar(p3, 2, QStringLiteral("Condiciones de Pago"), nuevaCaja(32, 50));
    colocar(p3, 3, QStringLiteral("Motivo de Descuento"), nuevaCaja(33, 50));
    colocar(p3, 4, QStringLiteral("Lugar de Expedición"), nuevaCaja(34, 100));
    FormaDePago = new QComboBox(p3);
    FormaDePago->setObjectName(QStringLiteral("FormaDePago"));
    FormaDePago->setEditable(true);
    FormaDePago->addItems({QStringLiteral("PAGO EN UNA SOLA EXHIBICION"), QStringLiteral("PAGO EN PARCIALIDADES")});
    FormaDePago->installEventFilter(this);
    colocar(p3, 5, QStringLiteral("Forma de Pago"), FormaDePago);
    for (int i : {0, 1, 2, 3, 4, 20, 21, 22, 30, 31, 32, 33, 34})
        Datos(i)->setText(QString());
    connect(TabStrip1, &QTabBar::currentChanged, this, [this](int i) { mostrarPagina(i + 1); });
    mostrarPagina(1);
}

void FrmFactura::construirRejilla()
{
    Fg1 = new Rejilla(Frame1);
    Fg1->setObjectName(QStringLiteral("Fg1"));
    DisenarPartidas(*Fg1, TipoPartidas::Facturas, m_modo == Modo::Cambio);
    Fg1->fijarColorEdicion(entorno().sesion.ColorFoco);
    m_botonDescripcion = new QToolButton(Fg1->viewport());
    m_botonDescripcion->setObjectName(QStringLiteral("BotonDescripcion"));
    m_botonDescripcion->setText(QStringLiteral("..."));
    m_botonDescripcion->hide();
    // The button follows its cell as the grid scrolls and resizes.
    Fg1->viewport()->installEventFilter(this);
    connect(m_botonDescripcion, &QToolButton::clicked, this, [this] {
        ConManejoDeErrores([&] { EditarDescripcion(false); });
        Fg1->fijarColorFondo(Fg1->fila(), Fg1->columna(), QColor());
    });
    connect(Fg1, &Rejilla::celdaCambiada, this, [this](int, int) { celdaCambiada(); });
    connect(Fg1, &Rejilla::filaCambiada, this, [this](int anterior, int nueva) {
        const int ultima = Fg1->columnas() - 1;
        if (Fg1->filas() <= Fg1->filasFijas() || Fg1->columnas() <= 2)
            return;
        if (anterior >= Fg1->filasFijas() && anterior < Fg1->filas())
            Fg1->fijarBorde(anterior, 1, anterior, ultima, kBordeFilaFactura, 0, 0, 0, 0, 0, 0);
        if (nueva >= Fg1->filasFijas() && nueva < Fg1->filas())
            Fg1->fijarBorde(nueva, 1, nueva, ultima, kBordeFilaFactura, 1, 1, 1, 1, 0, 0);
    });
    connect(Fg1, &Rejilla::seleccionCambiada, this, &FrmFactura::sumarSeleccion);
    connect(Fg1, &Rejilla::antesDeEditar, this, [this](int, int c, bool *cancelar) {
        if (Fg1->colorFondo(0, c) != ColorMarcaEditable) {
            *cancelar = true;
            return;
        }
        int longitud = 0;
        switch (c) {
        case 1:
            longitud = 20;
            break;
        case 2:
            longitud = 255;
            break;
        case 3:
            longitud = 5;
            break;
        case 4:
        case 5:
        case 7:
        case 13:
            longitud = 12;
            break;
        case 10:
        case 15:
            longitud = 6;
            break;
        default:
            break;
        }
        Fg1->fijarLongitudMaximaEdicion(longitud);
    });
    connect(Fg1, &Rejilla::despuesDeEditar, this, &FrmFactura::terminarEdicion);
    connect(Fg1, &Rejilla::tecla, this, [this](int clave, Qt::KeyboardModifiers m, bool *consumida) {
        if (teclaRejilla(clave, m))
            *consumida = true;
    });
    connect(Fg1, &Rejilla::teclaEnEditor, this, [this](int, int, int clave, Qt::KeyboardModifiers, bool *) {
        // The editor ends itself on Enter; the cursor then moves on.
        if (clave == Qt::Key_Return || clave == Qt::Key_Enter)
            QTimer::singleShot(0, this, [this] { siguienteCelda(); });
    });
    connect(Fg1, &Rejilla::botonRaton, this, [this](Qt::MouseButton boton, Qt::KeyboardModifiers, const QPoint &p) {
        if (boton == Qt::RightButton)
            menuMovimientos(Fg1->viewport()->mapToGlobal(p));
    });
    connect(Fg1, &Rejilla::dobleClic, this, [this] {
        // A read-only grid opens nothing.
        if (Fg1->columna() == 2 && Fg1->colorFondo(0, 2) == ColorMarcaEditable)
            Fg1->editarCelda();
    });
}

void FrmFactura::fijarOrdenTabulacion()
{
    QList<QWidget *> orden;
    for (int i : {0, 1, 2, 3, 4})
        orden << Datos(i);
    orden << Tipo << Fecha << Datos(20) << Datos(21) << Datos(22) << Notas(23);
    for (int i : {30, 31, 32, 33, 34})
        orden << Datos(i);
    orden << FormaDePago << Moneda << Datos(5) << Notas(6) << Notas(7) << Datos(10) << Datos(11) << Datos(12) << Fg1
          << Guardar << Salir;
    for (int i = 1; i < orden.size(); ++i)
        QWidget::setTabOrder(orden.at(i - 1), orden.at(i));
}

// ---- opening

void FrmFactura::IniciarFactura()
{
    Entorno &e = entorno();
    // The date and the month lock of the save read one clock.
    ConManejoDeErrores([&] { Fecha->setDateTime(FechaServidor(e.base, true)); });
    Ingreso->setText(QString::number(e.seriesPredeterminadas.FoliosFacturas));
    LeerSerieFactura();
    ConManejoDeErrores([&] { fijarDatos(0, QString::number(SiguienteFolioFactura(e.base, Serie->text()))); });
    Fg1->fijarFilas(50);
    ConfigurarPartidas(*Fg1, TipoPartidas::Facturas, true);
    Tipo->setCurrentIndex(0);
    FormaDePago->setCurrentIndex(0);
    Moneda->setCurrentIndex(0);
    elegirMoneda();
    fijarDatos(1, QStringLiteral("0"));
    fijarDatos(2, QStringLiteral("0"));
    fijarDatos(3, QStringLiteral("5"));
    fijarDatos(30, QStringLiteral("0"));
    fijarDatos(32, QStringLiteral("CREDITO"));
    fijarDatos(34, e.empresa.Municipio + QStringLiteral(", ") + e.empresa.Estado);
    if (e.empresa.Tallas) {
        for (int c = 19; c <= 22; ++c)
            Fg1->ocultarColumna(c, false);
        Puntos->show();
    }
    MostrarRetenciones();
}

void FrmFactura::LeerSerieFactura()
{
    Entorno &e = entorno();
    Serie->clear();
    Esquema->clear();
    ConManejoDeErrores([&] {
        const std::optional<SerieFactura> s = ::LeerSerieFactura(e.base, qint32(ValorNumerico(Ingreso->text())),
                                                                 e.permisosUsuario);
        if (s) {
            Serie->setText(s->Serie);
            Esquema->setText(s->Esquema);
        }
    });
}

void FrmFactura::ElegirSerieFactura()
{
    Entorno &e = entorno();
    ConManejoDeErrores([&] {
        Ayuda &ayuda = AyudaPrograma();
        const EntornoAyuda contexto = EntornoAyudaDe(e);
        PrepararAyuda(ayuda, TipoAyuda::FoliosFacturas, ArgumentosAyuda{}, contexto);
        if (!MDIInicioTablas::Mostrar(ayuda, e.base, contexto, this))
            return;
        const qint32 folio = SiguienteFolioFactura(e.base, LimpiarTexto(ayuda.Resultado[1]));
        Ingreso->setText(TextoDeValor(ayuda.Resultado[0]));
        Serie->setText(LimpiarTexto(ayuda.Resultado[1]));
        Esquema->setText(LimpiarTexto(ayuda.Resultado[2]));
        fijarDatos(0, QString::number(folio));
        focusNextChild();
    });
}

void FrmFactura::CargarFactura()
{
    Entorno &e = entorno();
    const QString clave = e.registroActual.Factura;
    Fecha->setDateTime(QDateTime::currentDateTime());
    for (int i : {0, 1, 2, 3, 30})
        fijarDatos(i, QStringLiteral("0"));
    // 1. The header.
    ConManejoDeErrores([&] {
        Consulta c(e.base, QStringLiteral("select * from facturas where factura = ?"));
        c << clave;
        c.ejecutar();
        if (!c.siguiente())
            return;
        auto texto = [&](const char *columna) { return LimpiarTexto(c.valor(QString::fromLatin1(columna))); };
        auto numero = [&](const char *columna) {
            return TextoDeValor(ValorNumerico(c.valor(QString::fromLatin1(columna))));
        };
        Serie->setText(texto("serie"));
        Esquema->setText(texto("esquema"));
        Ingreso->setText(numero("ingreso"));
        fijarDatos(0, numero("folio"));
        fijarDatos(1, numero("cliente"));
        fijarDatos(2, numero("agente"));
        fijarDatos(3, numero("plazo"));
        fijarDatos(4, texto("pedido"));
        Fecha->setDateTime(c.valor(QStringLiteral("hora")).toDateTime());
        Tipo->setCurrentText(texto("tipo"));
        fijarDatos(20, texto("orden de compra"));
        fijarDatos(21, texto("solicitado por"));
        fijarDatos(22, texto("referencia"));
        fijarDatos(23, texto("enviar a"));
        fijarDatos(30, numero("metodo"));
        fijarDatos(31, texto("numctapago"));
        fijarDatos(32, texto("condicionesdepago"));
        fijarDatos(33, texto("motivodescuento"));
        fijarDatos(34, texto("lugarexpedicion"));
        FormaDePago->setCurrentText(texto("formadepago"));
        Moneda->setCurrentText(texto("moneda"));
        fijarDatos(5, numero("tipocambio"));
        fijarDatos(6, texto("descripcion"));
        fijarDatos(7, texto("obs"));
        fijarDatos(10, numero("retencion isr $"));
        fijarDatos(11, numero("retencion iva $"));
        fijarDatos(12, numero("retencion ced $"));
        fijarDatos(8, texto("motivo de baja"));
        fijarDatos(9, texto("uuid"));
        Tienda->setText(numero("tienda"));
        Status->setText(texto("status"));
        Depto->setText(texto("depto"));
        ClienteAnterior = qint32(ValorNumerico(c.valor(QStringLiteral("cliente"))));
        TotalAnterior = ValorNumerico(c.valor(QStringLiteral("total")));
        FechaAnterior = Fecha->dateTime();
        if (Status->text() == QLatin1String("BAJA"))
            Notas(8)->show();
        if (Esquema->text().toUpper() == QLatin1String("CFDI"))
            Frame0->show();
    });
    elegirMoneda();
    // 2. The lines.
    ConManejoDeErrores([&] {
        Consulta c(e.base, QStringLiteral("select * from [facturas detalles] where factura = ? order by item"));
        c << clave;
        c.ejecutar();
        static const char *columnas[] = {nullptr,    "codigo", "descripcion", "unidad",   "cantidad", "precio",
                                         "importe",  "dcto",   "descuento",   "subtotal", "impuesto", "iva",
                                         "total",    "costo",  nullptr,       "com",      nullptr,    nullptr,
                                         "remision", "ti",     "tf",          "ent",      "med"};
        const Rejilla::CambiosAgrupados cambios(*Fg1);
        Fg1->fijarFilas(1);
        const int hasta = e.empresa.Tallas ? 22 : 18;
        while (c.siguiente()) {
            const int f = Fg1->agregarFila();
            for (int col = 1; col <= hasta; ++col) {
                if (!columnas[col])
                    continue;
                const QVariant v = c.valor(QString::fromLatin1(columnas[col]));
                const bool texto = col <= 3 || col == 18 || col >= 21;
                Fg1->fijarTexto(f, col, texto ? LimpiarTexto(v) : TextoDeValor(ValorNumerico(v)));
            }
        }
        if (Fg1->filas() == 1) {
            Fg1->fijarFilas(2); // a grid keeps one line to type in
            return;
        }
        if (e.empresa.Tallas) {
            for (int col = 19; col <= 22; ++col)
                Fg1->ocultarColumna(col, false);
            Puntos->show();
        }
        BuscarCodigoEnPartidas(*Fg1, AyudaPrograma().TextoBuscado.toUpper());
    });
    // 3. The formats and names.
    const EnlaceCajas enlace = enlaceFactura();
    for (int i : {0, 1, 2, 5, 10, 11, 12, 30})
        DesenfocarTexto(Datos(i), this, enlace);
    // 4.
    MostrarRetenciones();
    // 5. to 7.
    Guardar->setVisible(e.sesion.PermitirGuardar);
    actualizarGuardar();
    if (libre())
        ConfigurarPartidas(*Fg1, TipoPartidas::Facturas, Guardar->isEnabled());
    else
        ConfigurarPartidas(*Fg1, TipoPartidas::FacturasDeRemisiones, false);
    // Description and unit of delivery-note lines are read-only as the rest.
    if (!libre()) {
        Fg1->fijarColorFondo(0, 2, ColorMarcaConsulta);
        Fg1->fijarColorFondo(0, 3, ColorMarcaConsulta);
    }
    // 8., 9.
    Addenda->setVisible(!e.clienteActual.Addenda.isEmpty());
    celdaCambiada();
}

void FrmFactura::MostrarRetenciones()
{
    const bool ver = m_modo == Modo::Alta
                         ? entorno().empresa.Aplicar_Retenciones
                         : ValorNumerico(textoDatos(10)) + ValorNumerico(textoDatos(11)) + ValorNumerico(textoDatos(12))
                                   > 0
                               || entorno().empresa.Aplicar_Retenciones;
    Frame3->setVisible(ver);
    CalcularTotales();
}

void FrmFactura::abrirAddenda()
{
    Entorno &e = entorno();
    if (Esquema->text().toUpper() == QLatin1String("CFDI") && textoDatos(9).isEmpty()) {
        MsgBox(QStringLiteral("Se requiere timbrar esta factura"), Botones::Aceptar, Icono::Informacion);
        return;
    }
    ConManejoDeErrores([&] {
        Consulta c(e.base, QStringLiteral("select addenda from clientes where numero = ?"));
        c << qint32(ValorNumerico(textoDatos(1)));
        c.ejecutar();
        if (!c.siguiente())
            return;
        if (LimpiarTexto(c.valor(0)).toUpper() == QLatin1String("COPPEL"))
            AbrirVentanaModal(QStringLiteral("FrmAddendaCoppel"), this);
        else
            MsgBox(QStringLiteral("Este cliente no tiene asignada ninguna addenda"), Botones::Aceptar,
                   Icono::Exclamacion);
    });
    Fg1->setFocus();
}

void FrmFactura::abrirRemisiones()
{
    Entorno &e = entorno();
    // The delivery-note window writes the header and the lines of the notes
    // it takes straight into this window and says so in Dialogo.Aceptado.
    e.dialogo.Aceptado = false;
    AbrirVentanaModal(QStringLiteral("MDIInicioFacturar"), this);
    if (e.dialogo.Aceptado) {
        ConManejoDeErrores([&] {
            const EnlaceCajas enlace = enlaceFactura();
            for (int i : {1, 2, 30, 31})
                DesenfocarTexto(Datos(i), this, enlace);
            Datos(1)->setReadOnly(true);
            Datos(2)->setReadOnly(true);
            if (Fg1->filas() > Fg1->filasFijas())
                Fg1->fijarFila(Fg1->filasFijas());
            ConfigurarPartidas(*Fg1, TipoPartidas::FacturasDeRemisiones, false);
            // The imported lines keep their description and unit too.
            Fg1->fijarColorFondo(0, 2, ColorMarcaConsulta);
            Fg1->fijarColorFondo(0, 3, ColorMarcaConsulta);
        });
    }
    Fg1->setFocus();
    CalcularTotales();
    celdaCambiada();
    // The notes brought a customer and lines: the invoice may be saved now,
    // without waiting for a box to be left.
    actualizarGuardar();
}

// ---- values

QString FrmFactura::textoDatos(int indice) const
{
    if (QLineEdit *caja = Datos(indice))
        return caja->text();
    if (CajaMultilinea *nota = Notas(indice))
        return nota->texto();
    return {};
}

void FrmFactura::fijarDatos(int indice, const QString &texto)
{
    if (QLineEdit *caja = Datos(indice))
        caja->setText(texto);
    else if (CajaMultilinea *nota = Notas(indice))
        nota->fijarTexto(texto);
}

DatosFactura FrmFactura::LeerDatos() const
{
    DatosFactura d;
    auto entero = [this](int i) { return qint32(ValorNumerico(textoDatos(i))); };
    auto texto = [this](int i) { return LimpiarTexto(textoDatos(i)); };
    d.Ingreso = qint32(ValorNumerico(Ingreso->text()));
    d.Serie = Serie->text();
    d.Esquema = Esquema->text();
    d.Folio = entero(0);
    d.Cliente = entero(1);
    d.Agente = entero(2);
    d.Plazo = entero(3);
    d.NombreCliente = Nombre(0)->text();
    d.Pedido = texto(4);
    d.Fecha = Fecha->dateTime();
    d.Tipo = LimpiarTexto(Tipo->currentText());
    d.OrdenDeCompra = texto(20);
    d.SolicitadoPor = texto(21);
    d.Referencia = texto(22);
    d.EnviarA = texto(23);
    d.Metodo = entero(30);
    d.MetodoDePago = Nombre(5)->text();
    d.NumCtaPago = texto(31);
    d.CondicionesDePago = texto(32);
    d.MotivoDescuento = texto(33);
    d.LugarExpedicion = texto(34);
    d.FormaDePago = LimpiarTexto(FormaDePago->currentText());
    d.Moneda = Moneda->currentText();
    d.TipoCambio = ValorNumerico(textoDatos(5));
    d.Descripcion = texto(6);
    d.Obs = texto(7);
    d.RetencionIsr = ValorNumerico(textoDatos(10));
    d.RetencionIva = ValorNumerico(textoDatos(11));
    d.RetencionCed = ValorNumerico(textoDatos(12));
    d.Status = Status->text();
    d.Depto = Depto->text();
    d.ImpuestoFactura = PrimerValorPositivo(*Fg1, 10);
    if (m_modo == Modo::Cambio) {
        d.MotivoBaja = texto(8);
        d.Uuid = texto(9);
        d.Tienda = int(ValorNumerico(Tienda->text()));
    }
    d.Importe = ValorNumerico(Importe->text());
    d.Descuento = ValorNumerico(Descuento->text());
    d.SubTotal = ValorNumerico(SubTotal->text());
    d.Iva = ValorNumerico(Iva->text());
    d.Total = ValorNumerico(Total->text());
    d.Saldo = ValorNumerico(Saldo->text());
    for (int f = Fg1->filasFijas(); f < Fg1->filas(); ++f) {
        if (Fg1->texto(f, 1).isEmpty())
            continue;
        PartidaFactura p;
        p.Item = int(ValorNumerico(Fg1->texto(f, 0)));
        p.Codigo = LimpiarTexto(Fg1->texto(f, 1));
        p.Descripcion = LimpiarTexto(Fg1->texto(f, 2));
        p.Unidad = LimpiarTexto(Fg1->texto(f, 3));
        p.Cantidad = ValorNumerico(Fg1->texto(f, 4));
        p.Precio = ValorNumerico(Fg1->texto(f, 5));
        p.Dcto = ValorNumerico(Fg1->texto(f, 7));
        p.Impuesto = ValorNumerico(Fg1->texto(f, 10));
        p.Costo = ValorNumerico(Fg1->texto(f, 13));
        p.Com = ValorNumerico(Fg1->texto(f, 15));
        p.Remision = LimpiarTexto(Fg1->texto(f, 18));
        p.Ti = int(ValorNumerico(Fg1->texto(f, 19)));
        p.Tf = int(ValorNumerico(Fg1->texto(f, 20)));
        p.Ent = LimpiarTexto(Fg1->texto(f, 21));
        p.Med = LimpiarTexto(Fg1->texto(f, 22));
        d.Partidas << p;
    }
    return d;
}

bool FrmFactura::libre() const
{
    return Depto->text() == kDeptoLibre;
}

bool FrmFactura::rejillaEditable() const
{
    return Fg1->colorFondo(0, 1) == ColorMarcaEditable;
}

bool FrmFactura::PuedeGuardar() const
{
    return PuedeGuardarFactura(Status->text(), textoDatos(0), textoDatos(1),
                               m_modo == Modo::Cambio ? textoDatos(9) : QString());
}

void FrmFactura::actualizarGuardar()
{
    Guardar->setEnabled(PuedeGuardar());
}

// ---- totals and the blinking label

void FrmFactura::CalcularTotales()
{
    const ClienteActual &cliente = entorno().clienteActual;
    const SumasFactura s = CalcularTotalesRejilla(*Fg1, m_modo == Modo::Cambio);
    const double total = TotalFactura(s, ValorNumerico(textoDatos(10)), ValorNumerico(textoDatos(11)),
                                      ValorNumerico(textoDatos(12)));
    const double saldo = SaldoProyectado(qint32(ValorNumerico(textoDatos(1))), qint32(ValorNumerico(textoDatos(3))),
                                         cliente.Saldo, cliente.Credito, total);
    const QList<std::pair<QLineEdit *, double>> cajas = {
        {Importe, s.importe},   {Descuento, s.descuento}, {SubTotal, s.subtotal},     {Iva, s.iva},
        {Total, total},         {Saldo, saldo},           {Credito, cliente.Credito}, {Comision, s.comision},
        {Utilidad, s.utilidad}, {Costo, s.costo}};
    for (const auto &[caja, valor] : cajas)
        caja->setText(FormatoNumero(valor, kFormatoDos));
    fijarIntervalo(VerificarCredito() ? 0 : 500);
}

bool FrmFactura::VerificarCredito()
{
    const ClienteActual &cliente = entorno().clienteActual;
    const bool bien = ::VerificarCredito(Saldo->text(), m_modo == Modo::Cambio ? TotalAnterior : 0,
                                         qint32(ValorNumerico(textoDatos(1))), qint32(ValorNumerico(textoDatos(3))),
                                         cliente.Credito);
    if (!bien)
        Msg1->setText(kLimiteCredito.toString());
    return bien;
}

void FrmFactura::fijarIntervalo(int intervalo)
{
    FijarParpadeo(*Msg1, *m_timer, m_intervalo, intervalo);
}

void FrmFactura::tic()
{
    AvanzarParpadeo(*Msg1, *m_timer, m_intervalo);
}

// ---- header inputs

void FrmFactura::salirDeCaja(int indice)
{
    Entorno &e = entorno();
    QLineEdit *caja = Datos(indice);
    if (!caja)
        return;
    DesenfocarTexto(caja, this, enlaceFactura());
    if (indice == 0 && m_modo == Modo::Alta)
        AjustarFolioAlRango(qint32(ValorNumerico(textoDatos(0))));
    if (indice == 1 && m_modo == Modo::Alta) {
        const ClienteActual &c = e.clienteActual;
        fijarDatos(2, QString::number(c.Agente));
        fijarDatos(3, QString::number(c.Plazo));
        fijarDatos(30, QString::number(c.Metodo));
        fijarDatos(31, c.NumCtaPago);
        for (int i : {2, 3, 30})
            DesenfocarTexto(Datos(i), this, enlaceFactura());
    }
    if (indice == 1 || indice == 3 || (indice >= 10 && indice <= 12)) {
        CalcularTotales();
        fijarDatos(32, CondicionesPorPlazo(textoDatos(3)));
    }
    if (indice == 31)
        fijarDatos(31, CuentaPagoAlSalir(textoDatos(31)));
    actualizarGuardar();
}

void FrmFactura::ayudaDeCaja(int indice)
{
    Entorno &e = entorno();
    if (indice >= 10 && indice <= 12) {
        preguntarRetencion(indice);
        return;
    }
    if (m_modo == Modo::Alta && indice == 0) {
        ElegirSerieFactura();
        return;
    }
    if (m_modo == Modo::Cambio && indice != 30)
        return;
    QLineEdit *caja = Datos(indice);
    if (!caja || TagDe(caja).isEmpty())
        return;
    MostrarAyuda(caja, nullptr, QStringLiteral("facturas"), AyudaPrograma(), e.base, EntornoAyudaDe(e));
}

void FrmFactura::preguntarRetencion(int indice)
{
    const QString respuesta = ui().entrada(QStringLiteral("Veltrano"), kPreguntaRetencion.toString(),
                                           QStringLiteral("0"));
    const RespuestaRetencion r = AplicarRetencion(respuesta, ValorNumerico(SubTotal->text()));
    if (!r.rechazo.isEmpty()) {
        MsgBox(r.rechazo, Botones::Aceptar, Icono::Exclamacion);
        return;
    }
    if (!r.cambia)
        return;
    fijarDatos(indice, r.importe);
    CalcularTotales();
    Datos(indice)->selectAll();
}

void FrmFactura::elegirMoneda()
{
    const bool extranjera = Moneda->currentText() != QLatin1String("MXN");
    Datos(5)->setVisible(extranjera);
    Label7->setVisible(extranjera);
    if (extranjera && m_modo == Modo::Alta && Moneda->hasFocus())
        Datos(5)->setFocus();
}

void FrmFactura::mostrarPagina(int indice)
{
    for (int i = 1; i <= 3; ++i) {
        Frame.at(i)->setEnabled(false);
        Frame.at(i)->hide();
    }
    Frame.at(indice)->setEnabled(true);
    Frame.at(indice)->show();
    if (TabStrip1->currentIndex() != indice - 1)
        TabStrip1->setCurrentIndex(indice - 1);
}

void FrmFactura::elegirTallas()
{
    const int f = Fg1->fila();
    if (f < Fg1->filasFijas() || Fg1->texto(f, 1).isEmpty())
        return;
    TallasElegidas &t = tallasElegidas();
    t = TallasElegidas{};
    t.Codigo = Fg1->texto(f, 1);
    t.Ti = qint16(ValorNumerico(Fg1->texto(f, 19)));
    t.Tf = qint16(ValorNumerico(Fg1->texto(f, 20)));
    t.Ent = LimpiarTexto(Fg1->texto(f, 21));
    t.Med = LimpiarTexto(Fg1->texto(f, 22));
    t.Aceptado = false;
    {
        MDIInicioPuntos dialogo(this);
        dialogo.exec();
    }
    if (t.Aceptado) {
        Fg1->fijarTexto(f, 4, QString::number(t.Cantidad));
        Fg1->fijarTexto(f, 19, QString::number(t.Ti));
        Fg1->fijarTexto(f, 20, QString::number(t.Tf));
        Fg1->fijarTexto(f, 21, t.Ent);
        Fg1->fijarTexto(f, 22, t.Med);
        CalcularTotales();
    }
    Fg1->setFocus();
}

bool FrmFactura::eventFilter(QObject *objeto, QEvent *evento)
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
        for (auto it = m_notas.cbegin(); it != m_notas.cend(); ++it)
            if (it.value() == objeto)
                return it.key();
        return -1;
    }();
    if (indice >= 0 && Datos(indice)) {
        QLineEdit *caja = Datos(indice);
        if (evento->type() == QEvent::FocusIn)
            EnfocarTexto(caja, entorno().sesion.ColorFoco);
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
        if (clave == Qt::Key_Escape) {
            Fg1->setFocus();
            return true;
        }
        return false;
    }
    if (objeto == Fecha) {
        if (clave == Qt::Key_Escape)
            Salir->setFocus();
        else if (enter)
            Fg1->setFocus();
        else
            return false;
        return true;
    }
    if (objeto == Tipo || objeto == Moneda || objeto == FormaDePago || objeto == TabStrip1) {
        if (clave == Qt::Key_Escape)
            Salir->setFocus();
        else if (enter || (objeto == TabStrip1 && clave == Qt::Key_Down))
            focusNextChild();
        else if (objeto == TabStrip1 && clave == Qt::Key_Up)
            focusPreviousChild();
        else
            return false;
        return true;
    }
    if (indice < 0)
        return false;
    const bool variasLineas = esCajaVariasLineas(indice);
    switch (clave) {
    case Qt::Key_Escape:
        Salir->setFocus();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (variasLineas || tecla->modifiers() & Qt::ControlModifier)
            return !(variasLineas && tecla->modifiers() & Qt::ControlModifier);
        focusNextChild();
        return true;
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (variasLineas)
            return false;
        if (clave == Qt::Key_Down)
            focusNextChild();
        else
            focusPreviousChild();
        return true;
    case Qt::Key_F1:
        ayudaDeCaja(indice);
        return true;
    case Qt::Key_F2:
        if (indice == 6)
            EditarDescripcion(true);
        return true;
    case Qt::Key_F8:
        // The edit window's folio is the key's: it stays locked.
        if (indice == 0 && m_modo == Modo::Alta)
            Datos(0)->setReadOnly(!Datos(0)->isReadOnly());
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        return false;
    }
}

void FrmFactura::keyPressEvent(QKeyEvent *evento)
{
    if (!RetenerTeclaDeCierre(*evento))
        QDialog::keyPressEvent(evento);
}

// ---- the grid

void FrmFactura::celdaCambiada()
{
    CeldaActualCambiada(*Fg1, *Frame1, *m_botonDescripcion, 2);
}

void FrmFactura::colocarBotonDescripcion()
{
    ColocarBotonDescripcion(*Fg1, *m_botonDescripcion, 2);
}

void FrmFactura::sumarSeleccion()
{
    const SeleccionRejilla s = Fg1->seleccion();
    if (s.fila1 == s.fila2) {
        FijarTextoPanel(4, QString());
        return;
    }
    double suma = 0;
    for (int f = s.fila1; f <= s.fila2; ++f)
        suma += ValorNumerico(Fg1->texto(f, s.columna1));
    FijarTextoPanel(4, QString::number(s.fila2 - s.fila1 + 1) + QStringLiteral(",  Suma = ") + TextoDeValor(suma));
}

void FrmFactura::siguienteCelda()
{
    int f = Fg1->fila(), c = Fg1->columna();
    if (c == 18 || c >= Fg1->columnas() - 1) {
        c = 1;
        if (f < Fg1->filas() - 1)
            ++f;
    } else {
        ++c;
    }
    Fg1->fijarCelda(f, c);
    Fg1->mostrarCelda(f, c);
}

void FrmFactura::terminarEdicion(int fila, int columna)
{
    Fg1->fijarColorFondo(fila, columna, QColor());
    ConManejoDeErrores([&] {
        if (columna == 1) {
            AsignarProducto(CodigoDeCelda(Fg1->texto(fila, 1)), fila, 0);
        } else if (columna >= 2 && columna <= 15) {
            Fg1->fijarTexto(
                fila, columna,
                TextoTrasEditar(columna, Fg1->texto(fila, columna), Fg1->texto(fila, 1).isEmpty(), libre()));
        }
    });
    CalcularTotales();
}

void FrmFactura::AsignarProducto(const QString &codigo, int fila, double cantidad)
{
    Entorno &e = entorno();
    ConManejoDeErrores(
        [&] { ::AsignarProducto(e.base, *Fg1, codigo, fila, cantidad, e.clienteActual, e.empresa.Impuesto); });
}

void FrmFactura::ElegirProducto(const QString &opcion)
{
    if (opcion != QLatin1String("P"))
        return;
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
        ::AsignarProducto(e.base, *Fg1, LimpiarTexto(ayuda.Resultado[0]), f, 0, e.clienteActual, e.empresa.Impuesto);
        Fg1->fijarCelda(f, 2);
        CalcularTotales();
    });
}

void FrmFactura::EditarDescripcion(bool encabezado)
{
    if (encabezado) {
        if (const std::optional<QString> texto = MDIInicioDescripcion::Pedir(textoDatos(6), true, this))
            fijarDatos(6, *texto);
        return;
    }
    const int f = Fg1->fila();
    if (f < Fg1->filasFijas() || Fg1->texto(f, 1).isEmpty())
        return;
    if (const std::optional<QString> texto = MDIInicioDescripcion::Pedir(Fg1->texto(f, 2), false, this))
        Fg1->fijarTexto(f, 2, *texto);
}

void FrmFactura::PegarPartidas(const QString &texto)
{
    if (!libre() || (m_modo == Modo::Cambio && !Guardar->isEnabled()) || !rejillaEditable())
        return;
    Entorno &e = entorno();
    ConManejoDeErrores([&] {
        const int lineas = PegarTexto(*Fg1, texto);
        TratarPegado(e.base, *Fg1, lineas, e.clienteActual, e.empresa.Impuesto);
    });
    CalcularTotales();
}

bool FrmFactura::teclaRejilla(int clave, Qt::KeyboardModifiers modificadores)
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
            ElegirProducto(QStringLiteral("P"));
        return true;
    case Qt::Key_Insert:
        ConManejoDeErrores([&] { InsertarPartida(*Fg1, TipoPartidas::Facturas); });
        return true;
    case Qt::Key_Delete:
        ConManejoDeErrores([&] {
            if (c == 1)
                EliminarPartida(*Fg1, TipoPartidas::Facturas);
            else if (c >= 4)
                LimpiarCelda(*Fg1);
        });
        CalcularTotales();
        return true;
    case Qt::Key_C:
        if (!ctrl)
            return false;
        if (m_modo == Modo::Alta)
            Fg1->copiarSeleccion();
        else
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

void FrmFactura::menuMovimientos(const QPoint &posicionGlobal)
{
    atenderMenuMovimientos(ElegirEnMenuMovimientos(*Fg1, entorno().dialogo, posicionGlobal));
}

void FrmFactura::atenderMenuMovimientos(const std::array<bool, 9> &elegidos)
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
        ElegirProducto(QStringLiteral("P"));
}

// ---- the issue request and the save

ValoresSolicitud FrmFactura::valores() const
{
    ValoresSolicitud v;
    v.documento = DocumentoEmision::Factura;
    v.serie = Serie->text();
    v.folio = textoDatos(0);
    v.clave = m_modo == Modo::Cambio ? entorno().registroActual.Factura
                                     : ClaveFactura(qint32(ValorNumerico(v.folio)), v.serie);
    v.cliente = textoDatos(1);
    v.nombreCliente = Nombre(0)->text();
    v.agente = textoDatos(2);
    v.plazo = textoDatos(3);
    v.tipoCambio = textoDatos(5);
    v.descripcion = textoDatos(6);
    v.retencionIsr = textoDatos(10);
    v.retencionIva = textoDatos(11);
    v.retencionCed = textoDatos(12);
    v.metodoDePago = textoDatos(30);
    v.nombreMetodo = Nombre(5)->text();
    v.cuenta = textoDatos(31);
    v.condiciones = textoDatos(32);
    v.motivoDescuento = textoDatos(33);
    v.lugarExpedicion = textoDatos(34);
    v.fecha = Fecha->dateTime();
    v.formaDePago = FormaDePago->currentText();
    v.moneda = Moneda->currentText();
    v.status = Status->text();
    v.numeroSerie = qint32(ValorNumerico(Ingreso->text()));
    v.subTotal = SubTotal->text();
    v.descuento = Descuento->text();
    v.total = Total->text();
    // The credit check compares the balance without the invoice's own stored
    // total, which the customer's balance already holds on an edit.
    v.saldo = m_modo == Modo::Cambio ? QString::number(ValorNumerico(Saldo->text()) - TotalAnterior, 'f', 2)
                                     : Saldo->text();
    for (int f = Fg1->filasFijas(); f < Fg1->filas(); ++f) {
        QStringList celdas;
        for (int c = 0; c < Fg1->columnas(); ++c)
            celdas << Fg1->texto(f, c);
        v.lineas << celdas;
    }
    const ClienteActual &cliente = entorno().clienteActual;
    v.agenteCliente = cliente.Agente;
    v.plazoCliente = cliente.Plazo;
    v.addendaCliente = cliente.Addenda;
    return v;
}

void FrmFactura::escribirFolio(const QString &folio)
{
    fijarDatos(0, folio);
}

void FrmFactura::escribirTipoCambio(const QString &tipoCambio)
{
    fijarDatos(5, tipoCambio);
}

void FrmFactura::escribirCliente(const QString &numero, const QString &nombre)
{
    fijarDatos(1, numero);
    Nombre(0)->setText(nombre);
}

void FrmFactura::aplicarRechazo(const RechazoFactura &rechazo)
{
    MsgBox(rechazo.mensaje, Botones::Aceptar, rechazo.icono);
    if (rechazo.pagina)
        mostrarPagina(rechazo.pagina);
    QWidget *foco = nullptr;
    switch (rechazo.foco) {
    case FocoRechazo::Queda:
        break;
    case FocoRechazo::Folio:
        foco = Datos(0);
        break;
    case FocoRechazo::Moneda:
        foco = Moneda;
        break;
    case FocoRechazo::Cliente:
        foco = Datos(1);
        break;
    case FocoRechazo::Metodo:
        foco = Datos(30);
        break;
    case FocoRechazo::Condiciones:
        foco = Datos(32);
        break;
    case FocoRechazo::Lugar:
        foco = Datos(34);
        break;
    }
    if (foco)
        foco->setFocus();
}

bool FrmFactura::ValidarFactura()
{
    Entorno &e = entorno();
    mostrarPagina(1);
    Fg1->setFocus();
    if (!ValidarPermiso(e.permisosUsuario.Facturas, m_modo == Modo::Alta ? QStringLiteral("A") : QStringLiteral("C")))
        return false;
    const DatosFactura d = LeerDatos();
    // A failed lookup throws: the save stops with its error shown.
    if (const auto rechazo = RevisarEncabezadoFactura(e.base, d)) {
        aplicarRechazo(*rechazo);
        return false;
    }
    if (m_modo == Modo::Cambio) {
        if (const auto rechazo = RevisarMesFactura(FechaAnterior, d.Fecha, FechaServidor(e.base, false).date(),
                                                   e.sesion)) {
            aplicarRechazo(*rechazo);
            return false;
        }
    }
    if (auto *lista = qobject_cast<VentanaLista *>(parentWidget()))
        return VerificarSeguridad(*lista, m_modo == Modo::Alta ? 1 : 3);
    return true;
}

void FrmFactura::GuardarFactura()
{
    Entorno &e = entorno();
    ResultadoGuardadoFactura r;
    const bool seguir = ConManejoDeErrores([&] {
        if (!ValidarFactura())
            return;
        ContextoGuardadoFactura ctx{
            e.base, e.sesion, e.empresa, e.carpetas, ComprobanteSesion(), e.registroActual.Factura, ClienteAnterior};
        r = ::GuardarFactura(ctx, *this, m_modo == Modo::Alta);
    });
    if (!seguir)
        return;
    if (r.rechazo) {
        aplicarRechazo(*r.rechazo);
        return;
    }
    if (!r.emision)
        return;
    if (r.emision->aceptado)
        ComprobanteSesion() = r.emision->comprobante;
    InformarEmision(*r.emision);
    ActualizarClienteActual(*r.emision, e.clienteActual);
    Msg1->setText(r.emision->mensaje);
    fijarIntervalo(r.emision->intervalo());
    if (!r.guardado)
        return;
    e.registroActual.Factura = r.clave;
    ConManejoDeErrores([&] { ColocarXml(*r.emision); });
    const QDate fecha = Fecha->dateTime().date();
    ConManejoDeErrores([&] { ActualizarFechaUltimaVenta(e.base, r.codigos, fecha); });
    if (auto *lista = qobject_cast<VentanaLista *>(parentWidget()))
        ConManejoDeErrores([&] {
            ActualizarFila(*lista, CondicionLista{QStringLiteral("factura"), QStringLiteral("="), r.clave},
                           m_modo == Modo::Alta);
        });
    accept();
}

void FrmFactura::AjustarFolioAlRango(qint32 folio)
{
    Entorno &e = entorno();
    ConManejoDeErrores([&] {
        const auto enRango = FolioEnRango(e.base, qint32(ValorNumerico(Ingreso->text())), folio, e.permisosUsuario);
        if (!enRango) {
            MsgBox(kSinFoliosFactura.toString(), Botones::Aceptar, Icono::Critico);
            return;
        }
        fijarDatos(0, QString::number(*enRango));
    });
}
