#include "frmremision.h"

#include "campofecharemision.h"
#include "partidasremision.h"

#include "catalogs/herramientas/altarapida.h"
#include "catalogs/herramientas/mdiinicioagregar.h"
#include "catalogs/herramientas/mdiinicioprecios.h"
#include "catalogs/herramientas/preciosnivel.h"
#include "common/documentos/existenciassalida.h"
#include "common/documentos/numeracion.h"
#include "common/documentos/partidas.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/rejilla/rejilladocumento.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/sesion/mdiinicioautorizacion.h"
#include "common/texto/entradatexto.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "common/ventanas/teclasdialogo.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "lists/ayudas/mostrarayuda.h"
#include "lists/bajas/cajamultilinea.h"
#include "lists/bajas/mdiiniciodescripcion.h"
#include "lists/cajastexto/cajastexto.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazusuario.h"
#include "sales/facturas/campofecha.h"
#include "sales/facturas/parpadeo.h"
#include "sales/facturas/partidasfactura.h"
#include "sales/facturas/reglasfacturas.h"
#include "sales/facturas/totalesfactura.h"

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

const QColor kBordeFilaRemision(0, 0, 125);
const QString kFormatoCifras = QStringLiteral("#,##0.00");
constexpr int kLineasAlta = 99;

// The boxes of several lines, whose Up and Down stay inside.
bool esCajaVariasLineas(int indice)
{
    return indice == 5 || indice == 6 || indice == 23;
}

EnlaceCajas enlaceRemision()
{
    Entorno &e = entorno();
    EnlaceCajas enlace;
    enlace.colorFoco = &e.sesion.ColorFoco;
    enlace.base = &e.base;
    enlace.registros.cliente = &e.clienteActual;
    return enlace;
}

} // namespace

FrmRemision::FrmRemision(Modo modo, QWidget *padre)
    : QDialog(padre)
    , m_modo(modo)
{
    setObjectName(modo == Modo::Alta ? QStringLiteral("FrmRemisionesA") : QStringLiteral("FrmRemisionesC"));
    setWindowTitle(modo == Modo::Alta ? QStringLiteral("Remisiones  ALTAS") : QStringLiteral("Remisiones  CAMBIOS"));
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &FrmRemision::tic);
    construir();
    if (m_modo == Modo::Alta)
        IniciarRemision();
    else
        CargarRemision();
    actualizarGuardar();
    if (m_modo == Modo::Alta)
        Datos(1)->setFocus();
    resize(1180, 720);
}

FrmRemision::~FrmRemision()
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

QLineEdit *FrmRemision::nuevaCaja(int indice, int longitud, const QString &tag)
{
    auto *caja = new QLineEdit(this);
    caja->setObjectName(QStringLiteral("Datos%1").arg(indice));
    if (longitud > 0)
        caja->setMaxLength(longitud);
    if (!tag.isEmpty())
        FijarTag(caja, tag);
    caja->installEventFilter(this);
    connect(caja, &QLineEdit::textEdited, this, [this, caja] { AplicarMayusculas(caja, entorno().empresa); });
    // Every change, the program's own included, decides Guardar.
    connect(caja, &QLineEdit::textChanged, this, [this] { actualizarGuardar(); });
    m_datos.insert(indice, caja);
    return caja;
}

CajaMultilinea *FrmRemision::nuevaNota(int indice, int longitud)
{
    Entorno &e = entorno();
    auto *caja = new CajaMultilinea(longitud, e.empresa, e.sesion.ColorFoco, this);
    caja->setObjectName(QStringLiteral("Datos%1").arg(indice));
    caja->fijarSaltoConCtrl(true);
    caja->setMaximumHeight(60);
    caja->installEventFilter(this);
    m_notas.insert(indice, caja);
    return caja;
}

QLabel *FrmRemision::nuevoNombre(int indice)
{
    auto *etiqueta = new QLabel(QStringLiteral("F1"), this);
    etiqueta->setObjectName(NombreEtiqueta(indice));
    etiqueta->setFrameShape(QFrame::Panel);
    etiqueta->setFrameShadow(QFrame::Sunken);
    etiqueta->setMinimumWidth(220);
    etiqueta->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_nombres.insert(indice, etiqueta);
    return etiqueta;
}

QLineEdit *FrmRemision::nuevoTotal(const QString &nombre)
{
    auto *caja = new QLineEdit(QStringLiteral("0.00"), this);
    caja->setObjectName(nombre);
    caja->setReadOnly(true);
    caja->setAlignment(Qt::AlignRight);
    caja->setFocusPolicy(Qt::NoFocus);
    caja->setMinimumWidth(85);
    return caja;
}

QGroupBox *FrmRemision::marcoDeCifras(const QString &nombre, const QList<std::pair<QString, QLineEdit *>> &cifras)
{
    auto *marco = new QGroupBox(this);
    marco->setObjectName(nombre);
    auto *g = new QGridLayout(marco);
    for (int i = 0; i < cifras.size(); ++i) {
        auto *etiqueta = new QLabel(cifras.at(i).first, marco);
        if (cifras.at(i).second == Comision)
            EtiquetaComision = etiqueta;
        g->addWidget(etiqueta, i % 3, (i / 3) * 2);
        g->addWidget(cifras.at(i).second, i % 3, (i / 3) * 2 + 1);
    }
    return marco;
}

void FrmRemision::construir()
{
    Serie = new QLabel(this);
    Serie->setObjectName(QStringLiteral("Serie"));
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

    // The column of the status, the store and the observations.
    auto *derecha = new QGridLayout;
    arriba->addLayout(derecha, 2);
    Status = new QLabel(kPorFacturarRemision.toString(), this);
    Status->setObjectName(QStringLiteral("Status"));
    QFont negrita = Status->font();
    negrita.setBold(true);
    Status->setFont(negrita);
    auto *estado = new QHBoxLayout;
    estado->addWidget(new QLabel(QStringLiteral("Status:"), this));
    estado->addWidget(Status);
    if (m_modo == Modo::Cambio) {
        Tienda = new QLabel(this);
        Tienda->setObjectName(QStringLiteral("Tienda"));
        estado->addSpacing(12);
        estado->addWidget(new QLabel(QStringLiteral("Tienda:"), this));
        estado->addWidget(Tienda);
    }
    estado->addStretch();
    derecha->addLayout(estado, 0, 0);
    derecha->addWidget(new QLabel(QStringLiteral("OBSERVACIONES"), this), 1, 0);
    derecha->addWidget(nuevaNota(5, 255), 2, 0);
    Notas(5)->setMaximumHeight(90);
    if (m_modo == Modo::Cambio) {
        nuevaNota(6, 255)->setReadOnly(true);
        Notas(6)->setToolTip(QStringLiteral("Motivo de Baja"));
        Notas(6)->hide();
        derecha->addWidget(Notas(6), 3, 0);
    }

    // The grid.
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *marco = new QVBoxLayout(Frame1);
    construirRejilla();
    marco->addWidget(Fg1);
    raiz->addWidget(Frame1, 1);

    // The bottom: customer figures, totals, price tools, buttons.
    auto *abajo = new QHBoxLayout;
    raiz->addLayout(abajo);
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
    Comision->hide();
    EtiquetaComision->hide();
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
    QSizePolicy politica = Msg1->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    Msg1->setSizePolicy(politica);
    Msg1->hide();
    botones->addWidget(Msg1);
    auto *fila = new QGridLayout;
    const auto boton = [this](const QString &texto, const QString &nombre) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(nombre);
        return b;
    };
    AplicarDescuento = boton(QStringLiteral("&Descuento >>"), QStringLiteral("AplicarDescuento"));
    AplicarUtilidadxPartida = boton(QStringLiteral("&Utilidad >>"), QStringLiteral("AplicarUtilidadxPartida"));
    AplicarDescuentoEnPrecio = boton(QStringLiteral("%"), QStringLiteral("AplicarDescuentoEnPrecio"));
    fila->addWidget(AplicarDescuento, 0, 0);
    fila->addWidget(AplicarUtilidadxPartida, 0, 1);
    fila->addWidget(AplicarDescuentoEnPrecio, 0, 2);
    if (m_modo == Modo::Alta) {
        AplicarPedido = boton(QStringLiteral("&Pedidos >>"), QStringLiteral("AplicarPedido"));
        fila->addWidget(AplicarPedido, 0, 3);
        connect(AplicarPedido, &QPushButton::clicked, this, &FrmRemision::aplicarPedido);
    }
    Guardar = boton(QStringLiteral("&Guardar"), QStringLiteral("Guardar"));
    Salir = boton(QStringLiteral("Salir"), QStringLiteral("Salir"));
    fila->addWidget(Guardar, 1, 0, 1, 2);
    fila->addWidget(Salir, 1, 2, 1, 2);
    botones->addLayout(fila);
    abajo->addLayout(botones);
    for (QPushButton *b : {Guardar, Salir})
        b->installEventFilter(this);
    connect(Guardar, &QPushButton::clicked, this, &FrmRemision::GuardarRemision);
    connect(Salir, &QPushButton::clicked, this, &QDialog::reject);
    connect(AplicarDescuento, &QPushButton::clicked, this, &FrmRemision::aplicarDescuento);
    connect(AplicarUtilidadxPartida, &QPushButton::clicked, this, &FrmRemision::aplicarUtilidad);
    connect(AplicarDescuentoEnPrecio, &QPushButton::clicked, this, &FrmRemision::aplicarDescuentoEnPrecio);
    fijarOrdenTabulacion();
}

void FrmRemision::construirPaginas(QWidget *arriba)
{
    auto *v = new QVBoxLayout(arriba);
    v->setContentsMargins(0, 0, 0, 0);
    TabStrip1 = new QTabBar(arriba);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->addTab(QStringLiteral("&Remisión"));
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
        etiqueta->setWordWrap(titulo.size() > 24);
        g->addWidget(etiqueta, fila, 0);
        g->addWidget(caja, fila, 1);
        if (extra)
            g->addWidget(extra, fila, 2);
    };
    QWidget *p1 = Frame.at(1);
    colocar(p1, 0, QStringLiteral("Remisión:"),
            nuevaCaja(0, 10, m_modo == Modo::Alta ? QStringLiteral("1") : QStringLiteral("1,series digitales")), Serie);
    colocar(p1, 1, QStringLiteral("Cliente:"), nuevaCaja(1, 10, QStringLiteral("1,clientes")), nuevoNombre(0));
    colocar(p1, 2, QStringLiteral("Agente:"), nuevaCaja(2, 10, QStringLiteral("1,agentes")), nuevoNombre(1));
    colocar(p1, 3, QStringLiteral("Plazo:"), nuevaCaja(3, 3, QStringLiteral("1")),
            new QLabel(QStringLiteral("Dias"), p1));
    colocar(p1, 4, QStringLiteral("Pedido:"), nuevaCaja(4, 20));
    Fecha = new CampoFechaRemision(p1);
    Fecha->setObjectName(QStringLiteral("Fecha"));
    Fecha->installEventFilter(this);
    colocar(p1, 5, QStringLiteral("Fecha:"), Fecha);
    Tipo = new QComboBox(p1);
    Tipo->setObjectName(QStringLiteral("Tipo"));
    Tipo->setEditable(true);
    Tipo->addItems({QStringLiteral("DIRECTA"), QStringLiteral("BAJA"), QStringLiteral("ESPERA"),
                    QStringLiteral("FACTURA"), QStringLiteral("NOTA"), QStringLiteral("COTIZACION"),
                    QStringLiteral("PEDIDO")});
    Tipo->installEventFilter(this);
    colocar(p1, 6, QStringLiteral("Tipo:"), Tipo);
    for (int i : {0, 1, 2, 3}) {
        Datos(i)->setAlignment(Qt::AlignCenter);
        Datos(i)->setMaximumWidth(110);
    }
    Datos(4)->setMaximumWidth(200);
    Datos(0)->setReadOnly(true);
    Datos(1)->setToolTip(QStringLiteral("Catálogo de clientes"));
    Datos(2)->setToolTip(QStringLiteral("Catálogo de agentes"));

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
    connect(TabStrip1, &QTabBar::currentChanged, this, [this](int i) { mostrarPagina(i + 1); });
    mostrarPagina(1);
}

void FrmRemision::construirRejilla()
{
    Fg1 = new Rejilla(Frame1);
    Fg1->setObjectName(QStringLiteral("Fg1"));
    DisenarPartidas(*Fg1, TipoPartidas::Remisiones, m_modo == Modo::Cambio);
    Fg1->fijarColorEdicion(entorno().sesion.ColorFoco);
    m_botonDescripcion = new QToolButton(Fg1->viewport());
    m_botonDescripcion->setObjectName(QStringLiteral("BotonDescripcion"));
    m_botonDescripcion->setText(QStringLiteral("..."));
    m_botonDescripcion->hide();
    Fg1->viewport()->installEventFilter(this);
    connect(m_botonDescripcion, &QToolButton::clicked, this, [this] {
        ConManejoDeErrores([&] { EditarDescripcionPartida(); });
        Fg1->fijarColorFondo(Fg1->fila(), Fg1->columna(), QColor());
    });
    connect(Fg1, &Rejilla::celdaCambiada, this, [this](int, int) { celdaCambiada(); });
    connect(Fg1, &Rejilla::filaCambiada, this, [this](int anterior, int nueva) {
        const int ultima = Fg1->columnas() - 1;
        if (Fg1->filas() <= Fg1->filasFijas() || Fg1->columnas() <= 2)
            return;
        if (anterior >= Fg1->filasFijas() && anterior < Fg1->filas())
            Fg1->fijarBorde(anterior, 1, anterior, ultima, kBordeFilaRemision, 0, 0, 0, 0, 0, 0);
        if (nueva >= Fg1->filasFijas() && nueva < Fg1->filas())
            Fg1->fijarBorde(nueva, 1, nueva, ultima, kBordeFilaRemision, 1, 1, 1, 1, 0, 0);
    });
    connect(Fg1, &Rejilla::seleccionCambiada, this, &FrmRemision::sumarSeleccion);
    connect(Fg1, &Rejilla::antesDeEditar, this, [this](int, int c, bool *cancelar) {
        if (Fg1->colorFondo(0, c) != ColorMarcaEditable) {
            *cancelar = true;
            return;
        }
        // The description takes a whole column's worth, the tax rate six.
        static const QHash<int, int> longitudes{{1, 20}, {2, 255}, {3, 5}, {4, 12}, {5, 12}, {7, 12}, {10, 6}, {15, 6}};
        Fg1->fijarLongitudMaximaEdicion(longitudes.value(c, 0));
    });
    connect(Fg1, &Rejilla::despuesDeEditar, this, &FrmRemision::terminarEdicion);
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

void FrmRemision::fijarOrdenTabulacion()
{
    QList<QWidget *> orden;
    for (int i : {0, 1, 2, 3, 4})
        orden << Datos(i);
    orden << Fecha << Tipo << Datos(20) << Datos(21) << Datos(22) << Notas(23) << Datos(30) << Datos(31) << Datos(32)
          << Notas(5) << Fg1 << Guardar << Salir;
    for (int i = 1; i < orden.size(); ++i)
        QWidget::setTabOrder(orden.at(i - 1), orden.at(i));
}

// ---- opening

void FrmRemision::IniciarRemision()
{
    Entorno &e = entorno();
    Fecha->setDateTime(QDateTime(QDate::currentDate(), QTime()));
    Serie->setText(e.seriesPredeterminadas.Remisiones);
    ConManejoDeErrores([&] {
        fijarDatos(0, QString::number(SiguienteNumero(e.base, QStringLiteral("folio"), QStringLiteral("remisiones"),
                                                      QStringLiteral("serie"),
                                                      Serie->text().isNull() ? QStringLiteral("") : Serie->text())));
    });
    Tipo->setCurrentIndex(0);
    fijarDatos(1, QStringLiteral("0"));
    fijarDatos(2, QStringLiteral("0"));
    fijarDatos(3, QStringLiteral("5"));
    fijarDatos(30, QStringLiteral("0"));
    Fg1->fijarFilas(kLineasAlta + 1);
    ConfigurarPartidas(*Fg1, TipoPartidas::Remisiones, true);
}

void FrmRemision::CargarRemision()
{
    Entorno &e = entorno();
    const QString clave = e.registroActual.Remision;
    Fecha->setDateTime(QDateTime::currentDateTime());
    for (int i : {0, 1, 2, 3, 30})
        fijarDatos(i, QStringLiteral("0"));
    Tienda->setText(QString::number(e.sesion.Tienda));
    // a. The header.
    ConManejoDeErrores([&] {
        Consulta c(e.base, QStringLiteral("select * from remisiones where remision = ?"));
        c << clave;
        c.ejecutar();
        if (!c.siguiente())
            return;
        auto texto = [&](const char *columna) { return LimpiarTexto(c.valor(QString::fromLatin1(columna))); };
        auto numero = [&](const char *columna) {
            return TextoDeValor(ValorNumerico(c.valor(QString::fromLatin1(columna))));
        };
        Serie->setText(texto("serie"));
        fijarDatos(0, numero("folio"));
        fijarDatos(1, numero("cliente"));
        fijarDatos(2, numero("agente"));
        fijarDatos(3, numero("plazo"));
        fijarDatos(4, texto("pedido"));
        fijarDatos(5, texto("obs"));
        fijarDatos(6, texto("motivo de baja"));
        fijarDatos(20, texto("orden de compra"));
        fijarDatos(21, texto("solicitado por"));
        fijarDatos(22, texto("referencia"));
        fijarDatos(23, texto("enviar a"));
        fijarDatos(30, numero("metodo"));
        fijarDatos(31, texto("numctapago"));
        fijarDatos(32, texto("condicionesdepago"));
        Fecha->setDateTime(QDateTime(c.valor(QStringLiteral("fecha")).toDate(), QTime()));
        Tipo->setCurrentText(texto("tipo"));
        Tienda->setText(numero("tienda"));
        Status->setText(texto("status"));
        FechaAnterior = Fecha->dateTime();
        if (Status->text() == QLatin1String("BAJA"))
            Notas(6)->show();
    });
    // b., c. The lines, every one: a line whose product is gone still shows.
    ConManejoDeErrores([&] {
        const QString columna = ColumnaAlmacen(tiendaNota());
        Consulta c(e.base, e.base.traducir(QStringLiteral("select d.codigo, d.descripcion, d.unidad, d.cantidad, "
                                                          "d.precio, d.importe, d.dcto, d.descuento, d.subtotal, "
                                                          "d.impuesto, d.iva, d.total, d.costo, d.com, d.pedido, "
                                                          "p.%1 from [remisiones detalles] d left join productos p "
                                                          "on p.codigo = d.codigo where d.remision = ? "
                                                          "order by d.item")
                                               .arg(columna)));
        c << clave;
        c.ejecutar();
        static const int columnas[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 19};
        const Rejilla::CambiosAgrupados cambios(*Fg1);
        Fg1->fijarFilas(1);
        while (c.siguiente()) {
            const int f = Fg1->agregarFila();
            for (int i = 0; i < 15; ++i) {
                const QVariant v = c.valor(i);
                const bool texto = i < 3 || i == 14;
                Fg1->fijarTexto(f, columnas[i], texto ? LimpiarTexto(v) : TextoDeValor(ValorNumerico(v)));
            }
            // The stored note already took its quantity out of the store.
            Fg1->fijarTexto(f, 18, TextoDeValor(ValorNumerico(c.valor(15)) + ValorNumerico(c.valor(3))));
        }
        if (Fg1->filas() == 1) {
            Fg1->fijarFilas(kLineasAlta + 1);
            return;
        }
        BuscarCodigoEnPartidas(*Fg1, AyudaPrograma().TextoBuscado.toUpper());
    });
    // d. The formats and names; the customer's balance and limit.
    const EnlaceCajas enlace = enlaceRemision();
    for (int i : {0, 1, 2, 30})
        DesenfocarTexto(Datos(i), this, enlace);
    // e. to i.
    CalcularTotales();
    Guardar->setVisible(e.sesion.PermitirGuardar);
    actualizarGuardar();
    ConfigurarPartidas(*Fg1, TipoPartidas::Remisiones, Guardar->isEnabled());
    celdaCambiada();
}

// ---- values

QString FrmRemision::textoDatos(int indice) const
{
    if (QLineEdit *caja = Datos(indice))
        return caja->text();
    if (CajaMultilinea *nota = Notas(indice))
        return nota->texto();
    return {};
}

void FrmRemision::fijarDatos(int indice, const QString &texto)
{
    if (QLineEdit *caja = Datos(indice))
        caja->setText(texto);
    else if (CajaMultilinea *nota = Notas(indice))
        nota->fijarTexto(texto);
}

int FrmRemision::tiendaNota() const
{
    if (m_modo == Modo::Cambio && Tienda)
        return int(ValorNumerico(Tienda->text()));
    return entorno().sesion.Tienda;
}

DatosRemision FrmRemision::LeerDatos() const
{
    DatosRemision d;
    auto entero = [this](int i) { return qint32(ValorNumerico(textoDatos(i))); };
    auto texto = [this](int i) { return LimpiarTexto(textoDatos(i)); };
    d.Serie = Serie->text();
    d.Folio = entero(0);
    d.Cliente = entero(1);
    d.Agente = entero(2);
    d.Plazo = entero(3);
    d.Pedido = texto(4);
    d.Obs = texto(5);
    d.OrdenDeCompra = texto(20);
    d.SolicitadoPor = texto(21);
    d.Referencia = texto(22);
    d.EnviarA = texto(23);
    d.Metodo = entero(30);
    d.MetodoDePago = Nombre(5)->text();
    d.NumCtaPago = texto(31);
    d.CondicionesDePago = texto(32);
    d.Fecha = Fecha->dateTime().date();
    d.Status = Status->text();
    d.Tipo = LimpiarTexto(Tipo->currentText());
    d.ImpuestoRemision = PrimerValorPositivo(*Fg1, 10);
    d.IntervaloAviso = m_intervalo;
    d.Aviso = Msg1->text();
    for (int f = Fg1->filasFijas(); f < Fg1->filas(); ++f) {
        if (Fg1->texto(f, 1).isEmpty())
            continue;
        PartidaRemision p;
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
        p.Pedido = LimpiarTexto(Fg1->texto(f, 19));
        d.Partidas << p;
    }
    return d;
}

bool FrmRemision::rejillaEditable() const
{
    return Fg1->colorFondo(0, 1) == ColorMarcaEditable;
}

bool FrmRemision::PuedeGuardar() const
{
    return PuedeGuardarRemision(Status->text(), textoDatos(0), textoDatos(1));
}

void FrmRemision::actualizarGuardar()
{
    if (Guardar)
        Guardar->setEnabled(PuedeGuardar());
}

// ---- totals and the blinking label

void FrmRemision::CalcularTotales()
{
    const ClienteActual &cliente = entorno().clienteActual;
    const SumasFactura s = CalcularTotalesRejilla(*Fg1, m_modo == Modo::Cambio);
    const double saldo = SaldoProyectado(qint32(ValorNumerico(textoDatos(1))), qint32(ValorNumerico(textoDatos(3))),
                                         cliente.Saldo, cliente.Credito, s.total);
    const QList<std::pair<QLineEdit *, double>> cajas = {
        {Importe, s.importe},   {Descuento, s.descuento}, {SubTotal, s.subtotal},     {Iva, s.iva},
        {Total, s.total},       {Saldo, saldo},           {Credito, cliente.Credito}, {Comision, s.comision},
        {Utilidad, s.utilidad}, {Costo, s.costo}};
    for (const auto &[caja, valor] : cajas)
        caja->setText(FormatoNumero(valor, kFormatoCifras));
    fijarIntervalo(VerificarLimiteCredito() ? 0 : 500);
}

bool FrmRemision::VerificarLimiteCredito()
{
    const ClienteActual &cliente = entorno().clienteActual;
    const bool bien = ::VerificarCredito(Saldo->text(), 0, qint32(ValorNumerico(textoDatos(1))),
                                         qint32(ValorNumerico(textoDatos(3))), cliente.Credito);
    if (!bien)
        Msg1->setText(kLimiteCredito.toString());
    return bien;
}

void FrmRemision::fijarIntervalo(int intervalo)
{
    FijarParpadeo(*Msg1, *m_timer, m_intervalo, intervalo);
}

void FrmRemision::tic()
{
    AvanzarParpadeo(*Msg1, *m_timer, m_intervalo);
}

// ---- header inputs

void FrmRemision::salirDeCaja(int indice)
{
    Entorno &e = entorno();
    QLineEdit *caja = Datos(indice);
    if (!caja)
        return;
    DesenfocarTexto(caja, this, enlaceRemision());
    if (indice == 1 && m_modo == Modo::Alta) {
        const ClienteActual &c = e.clienteActual;
        fijarDatos(2, QString::number(c.Agente));
        fijarDatos(3, QString::number(c.Plazo));
        fijarDatos(30, QString::number(c.Metodo));
        fijarDatos(31, c.NumCtaPago);
        for (int i : {2, 30})
            DesenfocarTexto(Datos(i), this, enlaceRemision());
    }
    if (indice == 31)
        fijarDatos(31, CuentaPagoAlSalir(textoDatos(31)));
    if (indice == 1 || indice == 3) {
        CalcularTotales();
        fijarDatos(32, CondicionesPorPlazo(textoDatos(3)));
    }
    actualizarGuardar();
}

void FrmRemision::ayudaDeCaja(int indice)
{
    Entorno &e = entorno();
    QLineEdit *caja = Datos(indice);
    if (!caja || indice == 0)
        return;
    if (TagDe(caja).section(QLatin1Char(','), 1).isEmpty())
        return;
    MostrarAyuda(caja, nullptr, QStringLiteral("remisiones"), AyudaPrograma(), e.base, EntornoAyudaDe(e));
}

void FrmRemision::mostrarPagina(int indice)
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

bool FrmRemision::eventFilter(QObject *objeto, QEvent *evento)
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
        else if (evento->type() == QEvent::MouseButtonDblClick && (m_modo == Modo::Alta || Guardar->isEnabled()))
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
    if (objeto == Tipo || objeto == TabStrip1) {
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
        // Enter never breaks a line: it moves on, in every box.
        focusNextChild();
        return true;
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (variasLineas)
            return false;
        if (clave == Qt::Key_Up && (indice == 0 || indice == 1))
            TabStrip1->setFocus();
        else if (clave == Qt::Key_Down)
            focusNextChild();
        else
            focusPreviousChild();
        return true;
    case Qt::Key_F1:
        ayudaDeCaja(indice);
        return true;
    case Qt::Key_F8:
        // The edit window's folio is the key's: it stays locked.
        if (indice == 0 && m_modo == Modo::Alta)
            Datos(0)->setReadOnly(!Datos(0)->isReadOnly());
        return true;
    default:
        return false;
    }
}

void FrmRemision::keyPressEvent(QKeyEvent *evento)
{
    if (!RetenerTeclaDeCierre(*evento))
        QDialog::keyPressEvent(evento);
}

// ---- the grid

void FrmRemision::celdaCambiada()
{
    CeldaActualCambiada(*Fg1, *Frame1, *m_botonDescripcion, 2);
}

void FrmRemision::colocarBotonDescripcion()
{
    ColocarBotonDescripcion(*Fg1, *m_botonDescripcion, 2);
}

void FrmRemision::sumarSeleccion()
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

void FrmRemision::siguienteCelda()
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

void FrmRemision::terminarEdicion(int fila, int columna)
{
    Fg1->fijarColorFondo(fila, columna, QColor());
    Entorno &e = entorno();
    if (columna == 1) {
        LlenarPartida(CodigoDeCelda(Fg1->texto(fila, 1)), fila, 0);
        ChecarExistenciaPartida(fila);
    } else if (columna == 4) {
        if (Fg1->texto(fila, 1).isEmpty())
            Fg1->fijarTexto(fila, 4, QString());
        else
            ChecarExistenciaPartida(fila);
    } else if (columna >= 2 && columna <= 15 && columna != 10) {
        ConManejoDeErrores(
            [&] { Fg1->fijarTexto(fila, columna, TextoTrasEditarRemision(e.base, *Fg1, fila, columna)); });
    }
    CalcularTotales();
}

void FrmRemision::LlenarPartida(const QString &codigo, int fila, double cantidad)
{
    Entorno &e = entorno();
    bool encontrado = true;
    ConManejoDeErrores([&] {
        encontrado = ::LlenarPartida(e.base, *Fg1, codigo, fila, cantidad, e.clienteActual, tiendaNota(),
                                     m_modo == Modo::Alta);
    });
    if (encontrado || codigo.isEmpty())
        return;
    if (MsgBox(PreguntaAgregarCodigo(codigo), Botones::SiNoCancelar, Icono::Critico) != Respuesta::Si)
        return;
    e.registroActual.Codigo = codigo;
    {
        MDIInicioAgregar agregar(this);
        agregar.exec();
    }
    if (resultadoAltaRapida().ProductoAgregado)
        LlenarPartida(e.registroActual.Codigo, fila, 0);
}

void FrmRemision::ChecarExistenciaPartida(int fila)
{
    if (fila < Fg1->filasFijas() || fila >= Fg1->filas())
        return;
    if (const auto mensaje = ::ChecarExistenciaPartida(*Fg1, fila, entorno().empresa.Guardar_Sin_Existencias))
        MsgBox(*mensaje, Botones::Aceptar, Icono::Critico);
}

void FrmRemision::MostrarAyudaPartida(const QString &opcion)
{
    if (opcion != QLatin1String("P"))
        return;
    Entorno &e = entorno();
    const int f = Fg1->fila();
    if (f < Fg1->filasFijas())
        return;
    QString codigo;
    ConManejoDeErrores([&] {
        Ayuda &ayuda = AyudaPrograma();
        const EntornoAyuda contexto = EntornoAyudaDe(e);
        ArgumentosAyuda argumentos;
        argumentos.Texto = Fg1->texto(f, 1);
        PrepararAyuda(ayuda, TipoAyuda::Productos, argumentos, contexto);
        if (MDIInicioTablas::Mostrar(ayuda, e.base, contexto, this) && rejillaEditable())
            codigo = LimpiarTexto(ayuda.Resultado[0]);
    });
    if (codigo.isEmpty())
        return;
    LlenarPartida(codigo, f, 0);
    Fg1->fijarCelda(f, 2);
    ChecarExistenciaPartida(f);
    CalcularTotales();
}

void FrmRemision::ElegirPrecio()
{
    const int f = Fg1->fila();
    const QString codigo = f >= Fg1->filasFijas() ? Fg1->texto(f, 1) : QString();
    precioElegido() = PrecioElegido{};
    MDIInicioPrecios::Precios(codigo, false, this);
    if (precioElegido().Elegido && !codigo.isEmpty()) {
        Fg1->fijarTexto(f, 5, TextoDeValor(precioElegido().Venta));
        CalcularTotales();
    }
}

void FrmRemision::EditarDescripcionPartida()
{
    const int f = Fg1->fila();
    if (f < Fg1->filasFijas() || Fg1->texto(f, 1).isEmpty())
        return;
    if (const std::optional<QString> texto = MDIInicioDescripcion::Pedir(Fg1->texto(f, 2), false, this))
        Fg1->fijarTexto(f, 2, *texto);
}

void FrmRemision::PegarPartidas(const QString &texto)
{
    if ((m_modo == Modo::Cambio && !Guardar->isEnabled()) || !rejillaEditable())
        return;
    const int primera = qMax(Fg1->filasFijas(), Fg1->fila());
    ConManejoDeErrores([&] {
        PegarTexto(*Fg1, texto);
        if (EsEncabezadoPegado(CodigoDeCelda(Fg1->texto(primera, 1))))
            EliminarPartida(*Fg1, TipoPartidas::Remisiones);
    });
    // Every row from the current one down is entered again from its code.
    for (int f = primera; f < Fg1->filas(); ++f) {
        const QString codigo = CodigoDeCelda(Fg1->texto(f, 1));
        if (!codigo.isEmpty() && codigo.size() <= 20 && !EsEncabezadoPegado(codigo))
            LlenarPartida(codigo, f, ValorNumerico(Fg1->texto(f, 4)));
        else
            LimpiarFila(*Fg1, f);
    }
    CalcularTotales();
}

bool FrmRemision::teclaRejilla(int clave, Qt::KeyboardModifiers modificadores)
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
        if (c == 5)
            ElegirPrecio();
        else
            MostrarAyudaPartida(QStringLiteral("P"));
        return true;
    case Qt::Key_Insert:
        if (c == 1)
            ConManejoDeErrores([&] { InsertarPartida(*Fg1, TipoPartidas::Remisiones); });
        return true;
    case Qt::Key_Delete:
        ConManejoDeErrores([&] {
            if (c == 1)
                EliminarPartida(*Fg1, TipoPartidas::Remisiones);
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

void FrmRemision::menuMovimientos(const QPoint &posicionGlobal)
{
    atenderMenuMovimientos(ElegirEnMenuMovimientos(*Fg1, entorno().dialogo, posicionGlobal));
}

void FrmRemision::atenderMenuMovimientos(const std::array<bool, 9> &elegidos)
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
        MostrarAyudaPartida(QStringLiteral("P"));
}

// ---- order import and price tools

void FrmRemision::aplicarPedido()
{
    Entorno &e = entorno();
    const qint32 cliente = qint32(ValorNumerico(textoDatos(1)));
    if (cliente <= 0) {
        MsgBox(QStringLiteral("Se requiere un cliente para mostrar pedidos"), Botones::Aceptar, Icono::Exclamacion);
        Fg1->setFocus();
        return;
    }
    ConManejoDeErrores([&] {
        Ayuda &ayuda = AyudaPrograma();
        const EntornoAyuda contexto = EntornoAyudaDe(e);
        ArgumentosAyuda argumentos;
        argumentos.Cliente = cliente;
        PrepararAyuda(ayuda, TipoAyuda::Pedidos, argumentos, contexto);
        if (!MDIInicioTablas::Mostrar(ayuda, e.base, contexto, this))
            return;
        const int f = qMax(Fg1->filasFijas(), Fg1->fila());
        Fg1->fijarCelda(f, 1);
        CargarPartidasPedido(e.base, *Fg1, LimpiarTexto(ayuda.Resultado[0]), tiendaNota(),
                             [this](int fila) { ChecarExistenciaPartida(fila); });
    });
    CalcularTotales();
    Fg1->setFocus();
}

void FrmRemision::aplicarDescuento()
{
    const QString respuesta = ui().entrada(QStringLiteral("Veltrano"), QStringLiteral("Aplicar descuento %"),
                                           QStringLiteral("0"));
    if (AplicarDescuentoPartidas(*Fg1, respuesta))
        CalcularTotales();
    Fg1->setFocus();
}

void FrmRemision::aplicarUtilidad()
{
    const int f = Fg1->fila();
    if (f < Fg1->filasFijas() || Fg1->texto(f, 1).isEmpty())
        return;
    const QString respuesta = ui().entrada(QStringLiteral("Veltrano"),
                                           QStringLiteral("Aplicar al Código: \r\r") + Fg1->texto(f, 1)
                                               + QStringLiteral("\r\rUna utilidad (%) del "),
                                           QStringLiteral("50"));
    const Empresa &em = entorno().empresa;
    const RespuestaUtilidad r = AplicarUtilidadPartida(*Fg1, f, respuesta, em.Aplicar_Utilidad_Financiera,
                                                       em.Aplicar_Utilidad_Aritmetica);
    if (!r.rechazo.isEmpty())
        MsgBox(r.rechazo, Botones::Aceptar, Icono::Exclamacion);
    if (r.cambia)
        CalcularTotales();
    Fg1->setFocus();
}

void FrmRemision::aplicarDescuentoEnPrecio()
{
    if (MsgBox(QStringLiteral("Aplicar descuento en precios de venta de la columna Dcto %"), Botones::SiNoCancelar,
               Icono::Exclamacion)
            == Respuesta::Si
        && MsgBox(QStringLiteral("Seguro aplicar descuento en precios de venta de la columna Dcto %"),
                  Botones::SiNoCancelar, Icono::Exclamacion)
               == Respuesta::Si) {
        ConManejoDeErrores([&] { ::AplicarDescuentoEnPrecio(entorno().base, *Fg1); });
        CalcularTotales();
    }
    Fg1->setFocus();
}

// ---- the save

bool FrmRemision::ValidarRemision()
{
    Entorno &e = entorno();
    mostrarPagina(1);
    Fg1->setFocus();
    const bool alta = m_modo == Modo::Alta;
    if (!ValidarPermiso(e.permisosUsuario.Remisiones, alta ? QStringLiteral("A") : QStringLiteral("C")))
        return false;
    const DatosRemision d = LeerDatos();
    ContextoGuardadoRemision ctx{e.base, e.sesion, e.empresa, e.registroActual.Remision, FechaAnterior, {}};
    const QDate hoy = alta ? QDate::currentDate() : FechaServidor(e.base, false).date();
    if (const auto rechazo = RevisarRemision(ctx, d, alta, tiendaNota(), hoy)) {
        aplicarRechazo(*rechazo);
        return false;
    }
    // Goods come back only by an administrator's or a manager's hand, or
    // with the manager's password.
    if (DevuelveMercancia(d) && !e.sesion.Administrador && !e.sesion.Gerente
        && !MDIInicioAutorizacion::Pedir(QStringLiteral("Contraseña del gerente para devolver mercancía"),
                                         e.sesion.ContrasenaGerente, this)) {
        MsgBox(QStringLiteral("Se requiere la autorización del gerente para devolver mercancía"), Botones::Aceptar,
               Icono::Exclamacion);
        Fg1->setFocus();
        return false;
    }
    if (auto *lista = qobject_cast<VentanaLista *>(parentWidget()))
        return VerificarSeguridad(*lista, alta ? 1 : 3);
    return true;
}

void FrmRemision::GuardarRemision()
{
    Entorno &e = entorno();
    ResultadoGuardadoRemision r;
    const bool seguir = ConManejoDeErrores([&] {
        if (!ValidarRemision())
            return;
        ContextoGuardadoRemision ctx{e.base, e.sesion, e.empresa, e.registroActual.Remision, FechaAnterior, {}};
        r = ::GuardarRemision(ctx, LeerDatos(), m_modo == Modo::Alta);
    });
    if (!seguir)
        return;
    if (r.rechazo) {
        aplicarRechazo(*r.rechazo);
        return;
    }
    if (!r.guardado)
        return;
    fijarDatos(0, QString::number(r.folio));
    e.registroActual.Remision = r.clave;
    if (auto *lista = qobject_cast<VentanaLista *>(parentWidget()))
        ConManejoDeErrores([&] {
            ActualizarFila(*lista, CondicionLista{QStringLiteral("remision"), QStringLiteral("="), r.clave},
                           m_modo == Modo::Alta);
        });
    accept();
}

void FrmRemision::aplicarRechazo(const RechazoRemision &rechazo)
{
    MsgBox(rechazo.mensaje, Botones::Aceptar, rechazo.icono);
    if (rechazo.pagina)
        mostrarPagina(rechazo.pagina);
    QWidget *foco = nullptr;
    switch (rechazo.foco) {
    case FocoRemision::Rejilla:
        foco = Fg1;
        if (rechazo.fila >= Fg1->filasFijas() && rechazo.fila < Fg1->filas()) {
            Fg1->fijarCelda(rechazo.fila, 1);
            Fg1->mostrarCelda(rechazo.fila, 1);
        }
        break;
    case FocoRemision::Folio:
        foco = Datos(0);
        break;
    case FocoRemision::Cliente:
        foco = Datos(1);
        break;
    case FocoRemision::Observaciones:
        foco = Notas(5);
        break;
    case FocoRemision::Tipo:
        foco = Tipo;
        break;
    case FocoRemision::Metodo:
        foco = Datos(30);
        break;
    }
    if (foco)
        foco->setFocus();
}
