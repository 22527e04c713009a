#include "frmnotacliente.h"

#include "partidasnota.h"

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
#include "sales/facturas/campofecha.h"
#include "sales/facturas/parpadeo.h"
#include "sales/facturas/partidasfactura.h"
#include "sales/facturas/reglasfacturas.h"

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
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor kBordeFilaNota(0, 0, 125);
const QString kFormatoDosNota = QStringLiteral("#,##0.00");
const QString kAltaVentanaNota = QStringLiteral("ALTA");

EnlaceCajas enlaceCajasNota()
{
    Entorno &e = entorno();
    EnlaceCajas enlace;
    enlace.colorFoco = &e.sesion.ColorFoco;
    enlace.base = &e.base;
    enlace.registros.cliente = &e.clienteActual;
    return enlace;
}

} // namespace

FrmNotaCliente::FrmNotaCliente(Modo modo, QWidget *padre)
    : QDialog(padre)
    , m_modo(modo)
{
    setObjectName(modo == Modo::Alta ? QStringLiteral("FrmNotasClienteA") : QStringLiteral("FrmNotasClienteC"));
    setWindowTitle(modo == Modo::Alta ? QStringLiteral("Notas de Crédito  ALTAS")
                                      : QStringLiteral("Notas de Crédito  CAMBIOS"));
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &FrmNotaCliente::tic);
    construir();
    if (m_modo == Modo::Alta)
        IniciarNotaCliente();
    else
        CargarNotaCliente();
    if (m_modo == Modo::Alta) {
        actualizarGuardar();
        Datos(0)->setFocus();
    }
    resize(1000, 690);
}

FrmNotaCliente::~FrmNotaCliente()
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

QLineEdit *FrmNotaCliente::nuevaCaja(int indice, int longitud, const QString &tag)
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
        if (m_modo == Modo::Alta)
            actualizarGuardar();
    });
    m_datos.insert(indice, caja);
    return caja;
}

CajaMultilinea *FrmNotaCliente::nuevaNota(int indice, int longitud)
{
    Entorno &e = entorno();
    auto *caja = new CajaMultilinea(longitud, e.empresa, e.sesion.ColorFoco, this);
    caja->setObjectName(QStringLiteral("Datos%1").arg(indice));
    caja->fijarSaltoConCtrl(true);
    caja->setMaximumHeight(indice == 6 ? 70 : 50);
    caja->installEventFilter(this);
    m_notas.insert(indice, caja);
    return caja;
}

QLabel *FrmNotaCliente::nuevoNombre(int indice)
{
    auto *etiqueta = new QLabel(QStringLiteral("F1"), this);
    etiqueta->setObjectName(NombreEtiqueta(indice));
    etiqueta->setFrameShape(QFrame::Panel);
    etiqueta->setFrameShadow(QFrame::Sunken);
    etiqueta->setMinimumWidth(200);
    etiqueta->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_nombres.insert(indice, etiqueta);
    return etiqueta;
}

QLineEdit *FrmNotaCliente::nuevoTotal(const QString &nombre)
{
    auto *caja = new QLineEdit(QStringLiteral("0.00"), this);
    caja->setObjectName(nombre);
    caja->setReadOnly(true);
    caja->setAlignment(Qt::AlignRight);
    caja->setFocusPolicy(Qt::NoFocus);
    caja->setMinimumWidth(85);
    return caja;
}

void FrmNotaCliente::construir()
{
    Serie = new QLabel(this);
    Serie->setObjectName(QStringLiteral("Serie"));
    Esquema = new QLabel(QStringLiteral("?"), this);
    Esquema->setObjectName(QStringLiteral("Esquema"));
    Egreso = new QLabel(QStringLiteral("0"), this);
    Egreso->setObjectName(QStringLiteral("Egreso"));
    Egreso->hide();
    Status = new QLabel(kAltaVentanaNota, this);
    Status->setObjectName(QStringLiteral("Status"));
    for (QLabel *l : {Serie, Status}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
    }

    auto *raiz = new QVBoxLayout(this);
    auto *arriba = new QHBoxLayout;
    raiz->addLayout(arriba);

    // The two tabs share one place: changing the tab never moves the grid.
    auto *izquierda = new QVBoxLayout;
    arriba->addLayout(izquierda, 3);
    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->addTab(QStringLiteral("&Factura"));
    TabStrip1->addTab(QStringLiteral("&Método"));
    TabStrip1->installEventFilter(this);
    izquierda->addWidget(TabStrip1);
    auto *paginas = new QGridLayout;
    izquierda->addLayout(paginas);
    Frame = {nullptr};
    for (int i = 1; i <= 2; ++i) {
        auto *pagina = new QWidget(this);
        pagina->setObjectName(QStringLiteral("Frame%1").arg(i));
        auto *g = new QGridLayout(pagina);
        g->setColumnStretch(2, 1);
        QSizePolicy politica = pagina->sizePolicy();
        politica.setRetainSizeWhenHidden(true);
        pagina->setSizePolicy(politica);
        paginas->addWidget(pagina, 0, 0, Qt::AlignTop);
        Frame << pagina;
    }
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
    // The edit window's folio tag names no catalogue: it formats only.
    colocar(p1, 0, QStringLiteral("Nota:"),
            nuevaCaja(0, 10, m_modo == Modo::Alta ? QStringLiteral("1") : QStringLiteral("1,series digitales egreso")),
            Serie);
    colocar(p1, 1, QStringLiteral("Cliente:"), nuevaCaja(1, 10, QStringLiteral("1,clientes")), nuevoNombre(0));
    colocar(p1, 2, QStringLiteral("Referencia:"), nuevaCaja(2, 20));
    Fecha = new CampoFecha(p1);
    Fecha->setObjectName(QStringLiteral("Fecha"));
    Fecha->installEventFilter(this);
    auto *esquema = new QHBoxLayout;
    esquema->addWidget(new QLabel(QStringLiteral("Esquema:"), p1));
    esquema->addWidget(Esquema);
    esquema->addStretch();
    colocar(p1, 3, QStringLiteral("Fecha:"), Fecha);
    static_cast<QGridLayout *>(p1->layout())->addLayout(esquema, 3, 2);
    for (int i : {0, 1}) {
        Datos(i)->setAlignment(Qt::AlignCenter);
        Datos(i)->setMaximumWidth(110);
    }
    Datos(2)->setMaximumWidth(200);
    Datos(0)->setReadOnly(true);
    Datos(1)->setToolTip(QStringLiteral("Catálogo de clientes"));
    if (m_modo == Modo::Cambio)
        Datos(1)->setReadOnly(true);

    QWidget *p2 = Frame.at(2);
    colocar(p2, 0, QStringLiteral("Método de Pago:"), nuevaCaja(30, 10, QStringLiteral("1,metodos")), nuevoNombre(5));
    Datos(30)->setAlignment(Qt::AlignCenter);
    Datos(30)->setMaximumWidth(110);
    colocar(p2, 1, QStringLiteral("Mínimo los 4 últimos dígitos de cuenta bancaria:"), nuevaCaja(31, 20));
    colocar(p2, 2, QStringLiteral("Condiciones de Pago"), nuevaCaja(32, 50));
    colocar(p2, 3, QStringLiteral("Motivo de Descuento"), nuevaCaja(33, 50));
    FormaDePago = new QComboBox(p2);
    FormaDePago->setObjectName(QStringLiteral("FormaDePago"));
    FormaDePago->setEditable(true);
    FormaDePago->addItems({QStringLiteral("PAGO EN UNA SOLA EXHIBICION"), QStringLiteral("PAGO EN PARCIALIDADES")});
    FormaDePago->installEventFilter(this);
    colocar(p2, 4, QStringLiteral("Forma de Pago"), FormaDePago);
    colocar(p2, 5, QStringLiteral("Lugar de Expedición"), nuevaCaja(34, 100));
    connect(TabStrip1, &QTabBar::currentChanged, this, [this](int i) { mostrarPagina(i + 1); });

    // The column of status, currency, description and remarks.
    auto *derecha = new QGridLayout;
    arriba->addLayout(derecha, 2);
    auto *estado = new QHBoxLayout;
    estado->addWidget(Status);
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
        Datos(9)->setAlignment(Qt::AlignCenter);
        Frame0->hide();
        derecha->addWidget(Frame0, 7, 0, 1, 4);
    }

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *marco = new QVBoxLayout(Frame1);
    construirRejilla();
    marco->addWidget(Fg1);
    raiz->addWidget(Frame1, 1);

    // The bottom: totals and buttons.
    auto *abajo = new QHBoxLayout;
    raiz->addLayout(abajo);
    Msg1 = new QLabel(this);
    Msg1->setObjectName(QStringLiteral("Msg1"));
    Msg1->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0); font-weight: bold;"));
    Msg1->setWordWrap(true);
    Msg1->hide();
    for (QWidget *w : std::initializer_list<QWidget *>{Msg1, Datos(5), Label7}) {
        QSizePolicy politica = w->sizePolicy();
        politica.setRetainSizeWhenHidden(true);
        w->setSizePolicy(politica);
    }
    abajo->addWidget(Msg1, 1);
    Importe = nuevoTotal(QStringLiteral("Importe"));
    Descuento = nuevoTotal(QStringLiteral("Descuento"));
    SubTotal = nuevoTotal(QStringLiteral("SubTotal"));
    Iva = nuevoTotal(QStringLiteral("Iva"));
    Total = nuevoTotal(QStringLiteral("Total"));
    auto *cifras = new QGroupBox(this);
    cifras->setObjectName(QStringLiteral("Frame2"));
    auto *g = new QGridLayout(cifras);
    const QList<std::pair<QString, QLineEdit *>> totales{{QStringLiteral("Importe:"), Importe},
                                                         {QStringLiteral("Descuento:"), Descuento},
                                                         {QStringLiteral("SubTotal:"), SubTotal},
                                                         {QStringLiteral("Iva:"), Iva},
                                                         {QStringLiteral("Total $:"), Total}};
    for (int i = 0; i < totales.size(); ++i) {
        g->addWidget(new QLabel(totales.at(i).first, cifras), i % 3, (i / 3) * 2);
        g->addWidget(totales.at(i).second, i % 3, (i / 3) * 2 + 1);
    }
    abajo->addWidget(cifras);
    auto *botones = new QVBoxLayout;
    Guardar = new QPushButton(QStringLiteral("&Guardar"), this);
    Guardar->setObjectName(QStringLiteral("Guardar"));
    Imprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    Imprimir->setObjectName(QStringLiteral("Imprimir"));
    Salir = new QPushButton(QStringLiteral("Salir"), this);
    Salir->setObjectName(QStringLiteral("Salir"));
    botones->addWidget(Guardar);
    botones->addWidget(Imprimir);
    botones->addWidget(Salir);
    abajo->addLayout(botones);
    Imprimir->setVisible(m_modo == Modo::Cambio);
    for (QPushButton *b : {Guardar, Salir, Imprimir})
        b->installEventFilter(this);
    connect(Guardar, &QPushButton::clicked, this, &FrmNotaCliente::GuardarNotaCliente);
    connect(Salir, &QPushButton::clicked, this, &QDialog::reject);
    // The note's print-out is a report of its own: it opens by its name.
    connect(Imprimir, &QPushButton::clicked, this,
            [] { LlamarManejador(manejadores().reportes, QStringLiteral("verNota"), entorno().registroActual.Nota); });
    connect(Moneda, &QComboBox::activated, this, [this] { elegirMoneda(); });
    elegirMoneda();
    mostrarPagina(1);
    fijarOrdenTabulacion();
}

void FrmNotaCliente::construirRejilla()
{
    Fg1 = new Rejilla(Frame1);
    Fg1->setObjectName(QStringLiteral("Fg1"));
    DisenarPartidas(*Fg1, TipoPartidas::NotasCliente, m_modo == Modo::Cambio);
    Fg1->fijarColorEdicion(entorno().sesion.ColorFoco);
    m_botonDescripcion = new QToolButton(Fg1->viewport());
    m_botonDescripcion->setObjectName(QStringLiteral("BotonDescripcion"));
    m_botonDescripcion->setText(QStringLiteral("..."));
    m_botonDescripcion->hide();
    Fg1->viewport()->installEventFilter(this);
    connect(m_botonDescripcion, &QToolButton::clicked, this, [this] {
        ConManejoDeErrores([&] { EditarDescripcionNota(false); });
        Fg1->fijarColorFondo(Fg1->fila(), Fg1->columna(), QColor());
    });
    connect(Fg1, &Rejilla::celdaCambiada, this, [this](int f, int c) {
        if (f < 0 || c < 0)
            return;
        Frame1->setTitle(Fg1->texto(f, c));
        Fg1->fijarEditable(Fg1->colorFondo(0, c) == ColorMarcaEditable);
        colocarBotonDescripcion();
    });
    connect(Fg1, &Rejilla::filaCambiada, this, [this](int anterior, int nueva) {
        const int ultima = Fg1->columnas() - 1;
        if (Fg1->filas() <= Fg1->filasFijas() || Fg1->columnas() <= 2)
            return;
        if (anterior >= Fg1->filasFijas() && anterior < Fg1->filas())
            Fg1->fijarBorde(anterior, 1, anterior, ultima, kBordeFilaNota, 0, 0, 0, 0, 0, 0);
        if (nueva >= Fg1->filasFijas() && nueva < Fg1->filas())
            Fg1->fijarBorde(nueva, 1, nueva, ultima, kBordeFilaNota, 1, 1, 1, 1, 0, 0);
    });
    connect(Fg1, &Rejilla::antesDeEditar, this, [this](int, int c, bool *cancelar) {
        if (Fg1->colorFondo(0, c) != ColorMarcaEditable) {
            *cancelar = true;
            return;
        }
        int longitud = 0;
        if (c == 1 || c == 3)
            longitud = 20;
        else if (c == 5)
            longitud = 5;
        else if (c == 6 || c == 7 || c == 9)
            longitud = 12;
        else if (c == 12)
            longitud = 6;
        Fg1->fijarLongitudMaximaEdicion(longitud);
    });
    connect(Fg1, &Rejilla::despuesDeEditar, this, &FrmNotaCliente::terminarEdicion);
    connect(Fg1, &Rejilla::dobleClic, this, [this] {
        if (Fg1->columna() == 4 && Fg1->colorFondo(0, 4) == ColorMarcaEditable)
            Fg1->editarCelda();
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
}

void FrmNotaCliente::fijarOrdenTabulacion()
{
    QList<QWidget *> orden{Datos(0), Datos(1), Datos(2), Fecha};
    for (int i : {30, 31, 32, 33})
        orden << Datos(i);
    orden << FormaDePago << Datos(34) << Fg1 << Moneda << Datos(5) << Notas(6) << Notas(7) << Guardar << Salir
          << TabStrip1;
    for (int i = 1; i < orden.size(); ++i)
        QWidget::setTabOrder(orden.at(i - 1), orden.at(i));
}

// ---- opening

void FrmNotaCliente::IniciarNotaCliente()
{
    Entorno &e = entorno();
    Fecha->setDateTime(QDateTime::currentDateTime());
    Egreso->setText(QString::number(e.seriesPredeterminadas.FoliosNotas));
    LeerSerieNota();
    ConManejoDeErrores([&] { fijarDatos(0, QString::number(SiguienteFolioNota(e.base, Serie->text()))); });
    Fg1->fijarFilas(Fg1->filasFijas() + kLineasNota);
    ConfigurarPartidas(*Fg1, TipoPartidas::NotasCliente, true);
    FormaDePago->setCurrentIndex(0);
    Moneda->setCurrentIndex(0);
    elegirMoneda();
    fijarDatos(1, QStringLiteral("0"));
    fijarDatos(30, QStringLiteral("0"));
    fijarDatos(32, QStringLiteral("CONTADO"));
    fijarDatos(34, e.empresa.Municipio + QStringLiteral(", ") + e.empresa.Estado);
    Fg1->fijarCelda(Fg1->filasFijas(), 1);
}

void FrmNotaCliente::LeerSerieNota()
{
    Entorno &e = entorno();
    Serie->clear();
    Esquema->clear();
    ConManejoDeErrores([&] {
        Consulta c(e.base, e.base.traducir(QStringLiteral(
                               "select serie, esquema from [folios notas] where numero = ? and status = 'ALTA'")));
        c << qint32(ValorNumerico(Egreso->text()));
        c.ejecutar();
        if (c.siguiente()) {
            Serie->setText(LimpiarTexto(c.valor(0)));
            Esquema->setText(LimpiarTexto(c.valor(1)));
        }
    });
}

void FrmNotaCliente::ElegirSerieNota()
{
    Entorno &e = entorno();
    ConManejoDeErrores([&] {
        Ayuda &ayuda = AyudaPrograma();
        const EntornoAyuda contexto = EntornoAyudaDe(e);
        ArgumentosAyuda argumentos;
        argumentos.Numero = qint32(ValorNumerico(Egreso->text()));
        PrepararAyuda(ayuda, TipoAyuda::FoliosNotas, argumentos, contexto);
        if (!MDIInicioTablas::Mostrar(ayuda, e.base, contexto, this))
            return;
        const qint32 folio = SiguienteFolioNota(e.base, LimpiarTexto(ayuda.Resultado[1]));
        Egreso->setText(TextoDeValor(ayuda.Resultado[0]));
        Serie->setText(LimpiarTexto(ayuda.Resultado[1]));
        Esquema->setText(LimpiarTexto(ayuda.Resultado[2]));
        fijarDatos(0, QString::number(folio));
        // The range check of leaving the box runs here too: the window may
        // not be active again yet when the focus moves on.
        AjustarFolioNota(folio);
        focusNextChild();
    });
}

void FrmNotaCliente::AjustarFolioNota(qint32 folio)
{
    Entorno &e = entorno();
    ConManejoDeErrores([&] {
        Consulta c(e.base, e.base.traducir(
                               QStringLiteral("select folioinicial, foliofinal from [folios notas] where numero = ?")));
        c << qint32(ValorNumerico(Egreso->text()));
        c.ejecutar();
        if (!c.siguiente()) {
            MsgBox(kSinFoliosNota.toString(), Botones::Aceptar, Icono::Critico);
            return;
        }
        const qint32 inicial = qint32(ValorNumerico(c.valor(0)));
        const qint32 final_ = qint32(ValorNumerico(c.valor(1)));
        fijarDatos(0, QString::number(folio >= inicial && folio <= final_ ? folio : inicial));
    });
}

void FrmNotaCliente::CargarNotaCliente()
{
    Entorno &e = entorno();
    const QString clave = e.registroActual.Nota;
    Fecha->setDateTime(QDateTime::currentDateTime());
    for (int i : {0, 1, 30})
        fijarDatos(i, QStringLiteral("0"));
    // a. The header.
    ConManejoDeErrores([&] {
        Consulta c(e.base, e.base.traducir(QStringLiteral("select * from [notas cliente] where nota = ?")));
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
        fijarDatos(2, texto("referencia"));
        fijarDatos(5, numero("tipocambio"));
        fijarDatos(6, texto("descripcion"));
        fijarDatos(7, texto("obs"));
        fijarDatos(8, texto("motivo de baja"));
        fijarDatos(9, texto("uuid"));
        fijarDatos(30, numero("metodo"));
        fijarDatos(31, texto("numctapago"));
        fijarDatos(32, texto("condicionesdepago"));
        fijarDatos(33, texto("motivodescuento"));
        fijarDatos(34, texto("lugarexpedicion"));
        Moneda->setCurrentText(texto("moneda"));
        FormaDePago->setCurrentText(texto("formadepago"));
        Esquema->setText(texto("esquema"));
        Egreso->setText(numero("egreso"));
        Fecha->setDateTime(c.valor(QStringLiteral("hora")).toDateTime());
        Tienda->setText(numero("tienda"));
        Status->setText(texto("status"));
        ClienteAnterior = qint32(ValorNumerico(c.valor(QStringLiteral("cliente"))));
        FechaAnterior = Fecha->dateTime();
        if (Status->text() == QLatin1String("BAJA"))
            Notas(8)->show();
        if (Esquema->text().toUpper() == QLatin1String("CFDI"))
            Frame0->show();
    });
    elegirMoneda();
    // b., c. The lines, with their invoice's origin and a cost of their code.
    ConManejoDeErrores([&] {
        Consulta c(e.base,
                   e.base.traducir(QStringLiteral(
                       "select d.factura, f.depto, d.codigo, d.descripcion, d.unidad, d.cantidad, d.precio, d.dcto, "
                       "d.impuesto, d.partida, (select min(x.costo) from [facturas detalles] x "
                       "where x.codigo = d.codigo) from [notas cliente detalles] d "
                       "left join facturas f on f.factura = d.factura where d.nota = ? order by d.item")));
        c << clave;
        c.ejecutar();
        const Rejilla::CambiosAgrupados cambios(*Fg1);
        Fg1->fijarFilas(Fg1->filasFijas());
        while (c.siguiente()) {
            const int f = Fg1->agregarFila();
            const QString depto = LimpiarTexto(c.valor(1));
            Fg1->fijarTexto(f, 1, LimpiarTexto(c.valor(0)));
            Fg1->fijarTexto(f, 2, depto.isEmpty() ? kNoExiste.toString() : depto);
            for (int col : {3, 4, 5})
                Fg1->fijarTexto(f, col, LimpiarTexto(c.valor(col - 1)));
            Fg1->fijarTexto(f, 6, TextoDeValor(ValorNumerico(c.valor(5))));
            Fg1->fijarTexto(f, 7, TextoDeValor(ValorNumerico(c.valor(6))));
            Fg1->fijarTexto(f, 9, TextoDeValor(ValorNumerico(c.valor(7))));
            Fg1->fijarTexto(f, 12, TextoDeValor(ValorNumerico(c.valor(8))));
            Fg1->fijarTexto(f, 15, TextoDeValor(ValorNumerico(c.valor(9))));
            if (Fg1->columnas() > 16)
                Fg1->fijarTexto(f, 16, TextoDeValor(ValorNumerico(c.valor(10))));
        }
        if (Fg1->filas() == Fg1->filasFijas()) {
            Fg1->fijarFilas(Fg1->filasFijas() + kLineasNota);
            return;
        }
        BuscarCodigoEnPartidas(*Fg1, AyudaPrograma().TextoBuscado.toUpper());
    });
    // d. The formats and names.
    const EnlaceCajas enlace = enlaceCajasNota();
    for (int i : {0, 1, 2, 5, 30})
        DesenfocarTexto(Datos(i), this, enlace);
    // e. to h.
    CalcularTotalesNota();
    Guardar->setVisible(e.sesion.PermitirGuardar);
    Guardar->setEnabled(PuedeGuardarNota());
    ConfigurarPartidas(*Fg1, TipoPartidas::NotasCliente, Guardar->isEnabled());
    Fg1->fijarCelda(Fg1->filasFijas(), 1);
    Fg1->setFocus();
}

bool FrmNotaCliente::PuedeGuardarNota() const
{
    return Status->text() == kAltaVentanaNota && textoDatos(9).trimmed().isEmpty() && ValorNumerico(textoDatos(0)) > 0
           && ValorNumerico(textoDatos(1)) > 0;
}

void FrmNotaCliente::actualizarGuardar()
{
    // The edit window decides once, when the note is loaded.
    if (m_modo == Modo::Alta)
        Guardar->setEnabled(ValorNumerico(textoDatos(0)) != 0 && ValorNumerico(textoDatos(1)) != 0);
}

bool FrmNotaCliente::rejillaEditable() const
{
    return Fg1->colorFondo(0, 1) == ColorMarcaEditable;
}

// ---- values

QString FrmNotaCliente::textoDatos(int indice) const
{
    if (QLineEdit *caja = Datos(indice))
        return caja->text();
    if (CajaMultilinea *nota = Notas(indice))
        return nota->texto();
    return {};
}

void FrmNotaCliente::fijarDatos(int indice, const QString &texto)
{
    if (QLineEdit *caja = Datos(indice))
        caja->setText(texto);
    else if (CajaMultilinea *nota = Notas(indice))
        nota->fijarTexto(texto);
    if (m_modo == Modo::Alta && Guardar)
        actualizarGuardar();
}

DatosNota FrmNotaCliente::LeerDatos() const
{
    DatosNota d;
    auto entero = [this](int i) { return qint32(ValorNumerico(textoDatos(i))); };
    auto texto = [this](int i) { return LimpiarTexto(textoDatos(i)); };
    d.Egreso = qint32(ValorNumerico(Egreso->text()));
    d.Serie = Serie->text();
    d.Esquema = Esquema->text();
    d.Folio = entero(0);
    d.Cliente = entero(1);
    d.NombreCliente = Nombre(0)->text();
    d.Referencia = texto(2);
    d.Fecha = Fecha->dateTime();
    d.Metodo = entero(30);
    d.MetodoDePago = Nombre(5)->text();
    d.NumCtaPago = texto(31);
    d.CondicionesDePago = texto(32);
    d.MotivoDescuento = texto(33);
    d.LugarExpedicion = texto(34);
    d.FormaDePago = LimpiarTexto(FormaDePago->currentText());
    d.Moneda = Moneda->currentText();
    d.TipoCambio = ValorNumerico(textoDatos(5));
    // The description keeps its line breaks: the summary row and the issue
    // take it whole.
    d.Descripcion = textoDatos(6).trimmed();
    d.Obs = textoDatos(7).trimmed();
    d.Status = Status->text();
    if (Tienda)
        d.Tienda = qint32(ValorNumerico(Tienda->text()));
    d.MotivoBaja = textoDatos(8);
    d.Uuid = textoDatos(9);
    d.Importe = ValorNumerico(Importe->text());
    d.Descuento = ValorNumerico(Descuento->text());
    d.SubTotal = ValorNumerico(SubTotal->text());
    d.Iva = ValorNumerico(Iva->text());
    d.Total = ValorNumerico(Total->text());
    d.Partidas = LeerPartidasNota(*Fg1);
    return d;
}

ValoresSolicitud FrmNotaCliente::valores() const
{
    const DatosNota d = LeerDatos();
    return ValoresSolicitudNota(d,
                                m_modo == Modo::Cambio ? entorno().registroActual.Nota : ClaveNota(d.Folio, d.Serie));
}

void FrmNotaCliente::escribirFolio(const QString &folio)
{
    fijarDatos(0, folio);
}

void FrmNotaCliente::escribirTipoCambio(const QString &tipoCambio)
{
    fijarDatos(5, tipoCambio);
}

void FrmNotaCliente::escribirCliente(const QString &numero, const QString &nombre)
{
    fijarDatos(1, numero);
    Nombre(0)->setText(nombre);
}

// ---- totals and lines

void FrmNotaCliente::CalcularTotalesNota()
{
    const SumasNota s = ::CalcularTotalesNota(*Fg1);
    const std::pair<QLineEdit *, double> cajas[] = {
        {Importe, s.importe}, {Descuento, s.descuento}, {SubTotal, s.subtotal}, {Iva, s.iva}, {Total, s.total}};
    for (const auto &[caja, valor] : cajas)
        caja->setText(FormatoNumero(valor, kFormatoDosNota));
}

void FrmNotaCliente::MostrarAyudaPartidaNota(const QString &tipo)
{
    if (tipo != QLatin1String("F") && tipo != QLatin1String("P"))
        return;
    Entorno &e = entorno();
    ConManejoDeErrores([&] {
        const int f = Fg1->fila();
        if (f < Fg1->filasFijas())
            return;
        Ayuda &ayuda = AyudaPrograma();
        const EntornoAyuda contexto = EntornoAyudaDe(e);
        ArgumentosAyuda argumentos;
        const bool noExiste = Fg1->texto(f, 2) == kNoExiste;
        if (tipo == QLatin1String("F")) {
            argumentos.Cliente = qint32(ValorNumerico(textoDatos(1)));
            argumentos.Texto = Fg1->texto(f, 1);
            PrepararAyuda(ayuda, TipoAyuda::FacturasCliente, argumentos, contexto);
        } else if (noExiste) {
            argumentos.Texto = Fg1->texto(f, 3);
            PrepararAyuda(ayuda, TipoAyuda::Productos, argumentos, contexto);
        } else {
            argumentos.Clave = Fg1->texto(f, 1);
            argumentos.Numero = qint32(ValorNumerico(Fg1->texto(f, 15)));
            PrepararAyuda(ayuda, TipoAyuda::FacturasClienteProductos, argumentos, contexto);
        }
        // A read-only note opens the lookups; a pick changes nothing.
        if (!MDIInicioTablas::Mostrar(ayuda, e.base, contexto, this) || !rejillaEditable())
            return;
        if (tipo == QLatin1String("F")) {
            PartidaDescuentoProntoPago(e.base, *Fg1, f, LimpiarTexto(ayuda.Resultado[0]),
                                       qint32(ValorNumerico(textoDatos(1))), e.empresa.Impuesto);
            Fg1->fijarCelda(f, 2);
        } else {
            const int item = noExiste ? 0 : int(ValorNumerico(ayuda.Resultado[6]));
            CopiarPartidaFactura(e.base, *Fg1, f, LimpiarTexto(Fg1->texto(f, 1)), LimpiarTexto(ayuda.Resultado[0]),
                                 item);
            Fg1->fijarCelda(f, 4);
        }
    });
    CalcularTotalesNota();
}

void FrmNotaCliente::terminarEdicion(int fila, int columna)
{
    Entorno &e = entorno();
    Fg1->fijarColorFondo(fila, columna, QColor());
    ConManejoDeErrores([&] {
        if (columna == 1) {
            const QString factura = LimpiarTexto(Fg1->texto(fila, 1)).toUpper();
            if (factura.isEmpty()) {
                LimpiarFila(*Fg1, fila);
            } else if (FacturaNoExiste(e.base, factura)) {
                PartidaFacturaNoExiste(*Fg1, fila, factura, e.empresa.Impuesto);
            } else if (fila == Fg1->filasFijas()
                       && MsgBox(QStringLiteral("Dar entrada al almacén todos los productos de la factura: ") + factura,
                                 Botones::SiNo, Icono::Pregunta)
                              == Respuesta::Si) {
                if (!CopiarPartidasFactura(e.base, *Fg1, factura, qint32(ValorNumerico(textoDatos(1))))) {
                    MsgBox(kFacturaNoExiste.toString() + QStringLiteral("\r\r") + factura, Botones::Aceptar,
                           Icono::Exclamacion);
                    Fg1->fijarTexto(Fg1->filasFijas(), 1, QString());
                }
            } else {
                PartidaDescuentoProntoPago(e.base, *Fg1, fila, factura, qint32(ValorNumerico(textoDatos(1))),
                                           e.empresa.Impuesto);
            }
            return;
        }
        const QString factura = LimpiarTexto(Fg1->texto(fila, 1)).toUpper();
        const QString texto = Fg1->texto(fila, columna);
        if (columna == 3 && Fg1->texto(fila, 2) == kNoExiste)
            Fg1->fijarTexto(fila, columna, LimpiarTexto(texto).toUpper());
        else if (columna != 4 && factura.isEmpty())
            Fg1->fijarTexto(fila, columna, QString()); // a row without an invoice holds nothing
        else if (columna == 3)
            CopiarPartidaFactura(e.base, *Fg1, fila, factura, LimpiarTexto(texto), 0);
        else if (columna == 5)
            Fg1->fijarTexto(fila, columna, LimpiarTexto(texto).toUpper());
        else if (columna >= 6)
            Fg1->fijarTexto(fila, columna, TextoDeValor(ValorNumerico(texto)));
    });
    CalcularTotalesNota();
}

void FrmNotaCliente::PegarPartidasNota(const QString &texto)
{
    if (!rejillaEditable())
        return;
    Entorno &e = entorno();
    ConManejoDeErrores([&] {
        const int desde = Fg1->fila();
        PegarTexto(*Fg1, texto);
        TratarPegadoNota(e.base, *Fg1, desde);
    });
    CalcularTotalesNota();
}

void FrmNotaCliente::EditarDescripcionNota(bool encabezado)
{
    if (encabezado) {
        if (const std::optional<QString> texto = MDIInicioDescripcion::Pedir(textoDatos(6), true, this))
            fijarDatos(6, *texto);
        return;
    }
    const int f = Fg1->fila();
    if (f < Fg1->filasFijas() || Fg1->texto(f, 1).isEmpty() || !rejillaEditable())
        return;
    if (const std::optional<QString> texto = MDIInicioDescripcion::Pedir(Fg1->texto(f, 4), false, this))
        Fg1->fijarTexto(f, 4, *texto);
}

void FrmNotaCliente::colocarBotonDescripcion()
{
    ColocarBotonDescripcion(*Fg1, *m_botonDescripcion, 4);
}

void FrmNotaCliente::siguienteCelda()
{
    int f = Fg1->fila(), c = Fg1->columna();
    if (c >= 15) {
        c = 1;
        if (f < Fg1->filas() - 1)
            ++f;
    } else {
        ++c;
    }
    Fg1->fijarCelda(f, c);
    Fg1->mostrarCelda(f, c);
}

bool FrmNotaCliente::teclaRejilla(int clave, Qt::KeyboardModifiers modificadores)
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
            MostrarAyudaPartidaNota(QStringLiteral("F"));
        else if (c == 3)
            MostrarAyudaPartidaNota(QStringLiteral("P"));
        return true;
    case Qt::Key_F2:
        if (c == 4)
            EditarDescripcionNota(false);
        return true;
    case Qt::Key_Insert:
        if (c == 1)
            ConManejoDeErrores([&] { InsertarPartida(*Fg1, TipoPartidas::NotasCliente); });
        return true;
    case Qt::Key_Delete:
        ConManejoDeErrores([&] {
            if (c == 1)
                EliminarPartida(*Fg1, TipoPartidas::NotasCliente);
            else if (c >= (m_modo == Modo::Alta ? 3 : 4))
                LimpiarCelda(*Fg1);
        });
        CalcularTotalesNota();
        return true;
    case Qt::Key_C:
        if (!ctrl)
            return false;
        ConManejoDeErrores([&] { CopiarAlPortapapeles(*Fg1, false); });
        return true;
    case Qt::Key_V:
        if (!ctrl)
            return false;
        PegarPartidasNota(QApplication::clipboard()->text());
        return true;
    default:
        return false;
    }
}

void FrmNotaCliente::menuMovimientos(const QPoint &posicionGlobal)
{
    atenderMenuMovimientos(ElegirEnMenuMovimientos(*Fg1, entorno().dialogo, posicionGlobal));
}

void FrmNotaCliente::atenderMenuMovimientos(const std::array<bool, 9> &elegidos)
{
    if (elegidos[0])
        ConManejoDeErrores([&] { CopiarAlPortapapeles(*Fg1, false); });
    if (elegidos[1])
        PegarPartidasNota(QApplication::clipboard()->text());
    if (elegidos[3] && rejillaEditable())
        ConManejoDeErrores([&] { InsertarPartida(*Fg1, TipoPartidas::NotasCliente); });
    if (elegidos[4] && rejillaEditable()) {
        ConManejoDeErrores([&] { EliminarPartida(*Fg1, TipoPartidas::NotasCliente); });
        CalcularTotalesNota();
    }
    if (elegidos[6])
        MostrarAyudaPartidaNota(QStringLiteral("P"));
}

// ---- header inputs

void FrmNotaCliente::salirDeCaja(int indice)
{
    Entorno &e = entorno();
    QLineEdit *caja = Datos(indice);
    if (!caja)
        return;
    DesenfocarTexto(caja, this, enlaceCajasNota());
    if (indice == 0 && m_modo == Modo::Alta)
        AjustarFolioNota(qint32(ValorNumerico(textoDatos(0))));
    if (indice == 1) {
        fijarDatos(30, QString::number(e.clienteActual.Metodo));
        fijarDatos(31, e.clienteActual.NumCtaPago);
        DesenfocarTexto(Datos(30), this, enlaceCajasNota());
        CalcularTotalesNota();
    }
    if (indice == 31)
        fijarDatos(31, CuentaPagoAlSalir(textoDatos(31)));
    actualizarGuardar();
}

void FrmNotaCliente::ayudaDeCaja(int indice)
{
    Entorno &e = entorno();
    if (indice == 0) {
        if (m_modo == Modo::Alta)
            ElegirSerieNota();
        return;
    }
    if (m_modo == Modo::Cambio && indice == 1)
        return;
    QLineEdit *caja = Datos(indice);
    if (!caja || TagDe(caja).isEmpty())
        return;
    MostrarAyuda(caja, nullptr, QStringLiteral("notas cliente"), AyudaPrograma(), e.base, EntornoAyudaDe(e));
}

void FrmNotaCliente::elegirMoneda()
{
    const bool extranjera = Moneda->currentText() != QLatin1String("MXN");
    Datos(5)->setVisible(extranjera);
    Label7->setVisible(extranjera);
    if (extranjera && Moneda->hasFocus())
        Datos(5)->setFocus();
}

void FrmNotaCliente::mostrarPagina(int indice)
{
    for (int i = 1; i <= 2; ++i) {
        Frame.at(i)->setEnabled(false);
        Frame.at(i)->hide();
    }
    Frame.at(indice)->setEnabled(true);
    Frame.at(indice)->show();
    if (TabStrip1->currentIndex() != indice - 1)
        TabStrip1->setCurrentIndex(indice - 1);
}

void FrmNotaCliente::fijarIntervalo(int intervalo)
{
    FijarParpadeo(*Msg1, *m_timer, m_intervalo, intervalo);
}

void FrmNotaCliente::tic()
{
    AvanzarParpadeo(*Msg1, *m_timer, m_intervalo);
}

bool FrmNotaCliente::eventFilter(QObject *objeto, QEvent *evento)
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
    if (objeto == Guardar || objeto == Salir || objeto == Imprimir) {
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
    if (objeto == Moneda || objeto == FormaDePago || objeto == TabStrip1) {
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
    switch (clave) {
    case Qt::Key_Escape:
        Salir->setFocus();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        // Enter never breaks a line of the description or the remarks.
        focusNextChild();
        return true;
    case Qt::Key_Up:
        focusPreviousChild();
        return true;
    case Qt::Key_F1:
        ayudaDeCaja(indice);
        return true;
    case Qt::Key_F2:
        if (indice == 6)
            EditarDescripcionNota(true);
        return true;
    case Qt::Key_F8:
        if (indice == 0 && m_modo == Modo::Alta)
            Datos(0)->setReadOnly(!Datos(0)->isReadOnly());
        return true;
    default:
        return false;
    }
}

void FrmNotaCliente::keyPressEvent(QKeyEvent *evento)
{
    if (!RetenerTeclaDeCierre(*evento))
        QDialog::keyPressEvent(evento);
}

// ---- the save

void FrmNotaCliente::aplicarRechazo(const RechazoFactura &rechazo)
{
    MsgBox(rechazo.mensaje, Botones::Aceptar, rechazo.icono);
    if (rechazo.pagina)
        mostrarPagina(rechazo.pagina);
    QWidget *foco = nullptr;
    switch (rechazo.foco) {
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
    case FocoRechazo::Queda:
        break;
    }
    if (foco)
        foco->setFocus();
}

bool FrmNotaCliente::ValidarNotaCliente()
{
    Entorno &e = entorno();
    mostrarPagina(1);
    Fg1->setFocus();
    if (!ValidarPermiso(e.permisosUsuario.NotasCliente,
                        m_modo == Modo::Alta ? QStringLiteral("A") : QStringLiteral("C")))
        return false;
    const DatosNota d = LeerDatos();
    if (const auto rechazo = RevisarEncabezadoNota(d)) {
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

void FrmNotaCliente::GuardarNotaCliente()
{
    Entorno &e = entorno();
    ResultadoGuardadoNota r;
    CalcularTotalesNota();
    const bool seguir = ConManejoDeErrores([&] {
        if (!ValidarNotaCliente())
            return;
        ContextoGuardadoNota ctx{
            e.base, e.sesion, e.empresa, e.carpetas, ComprobanteSesion(), e.registroActual.Nota, ClienteAnterior};
        r = ::GuardarNotaCliente(ctx, *this, m_modo == Modo::Alta);
    });
    if (!seguir)
        return;
    if (r.rechazo) {
        if (r.folioSiguiente)
            fijarDatos(0, QString::number(*r.folioSiguiente));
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
    e.registroActual.Nota = r.clave;
    ConManejoDeErrores([&] { ColocarXml(*r.emision); });
    if (auto *lista = qobject_cast<VentanaLista *>(parentWidget()))
        ConManejoDeErrores([&] {
            ActualizarFila(*lista, CondicionLista{QStringLiteral("nota"), QStringLiteral("="), r.clave},
                           m_modo == Modo::Alta);
        });
    accept();
}

void VerNotaClienteSoloLectura(const QString &clave)
{
    Entorno &e = entorno();
    e.registroActual.Nota = clave;
    const bool antes = e.sesion.PermitirGuardar;
    e.sesion.PermitirGuardar = false;
    AbrirVentanaModal(QStringLiteral("FrmNotasClienteC"), nullptr);
    e.sesion.PermitirGuardar = antes;
}
