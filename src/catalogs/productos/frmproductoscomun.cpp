/*
 * Builds the boxes and the price page that both product windows use, and keeps the prices on it
 * consistent while the user types. A change in boxes 6 to 8, or an edit in Fg1, runs
 * CalcularPrecios, which reads the boxes and the margin column, calls the free function of the
 * same name and writes the results back into boxes 9 to 11 and the grid's price columns. A sale
 * price typed in box 9 enters by another path: leaving the box runs CalcularPrecioNeto, which may
 * fill the net price instead. The overrides at the end check the boxes and add the grid's values
 * to the save.
 */
#include "frmproductoscomun.h"

#include "catalogs/productos/frmproductos.h"
#include "catalogs/productos/reglasproductos.h"
#include "catalogs/ventanas/enlacesesion.h"
#include "common/documentos/partidas.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/entradatexto.h"
#include "common/texto/texto.h"
#include "lists/cajastexto/cajastexto.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazusuario.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

// Must agree with the five elements of the array utilidades() returns and with the numbered
// columns utilidad1 to utilidad5 and precio1 to precio5 that completarValores fills.
constexpr int kNiveles = 5;

// The page becomes the label's parent and so its owner; callers only have to place it in the
// layout.
QLabel *captionProducto(const QString &texto, QWidget *pagina)
{
    auto *l = new QLabel(texto, pagina);
    l->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128)"));
    return l;
}

} // namespace

// Finds the label by position: the widget one column to the left of the box in its parent's grid
// layout. The result is null when the box is null, has no parent, lies in another kind of layout
// or has something other than a QLabel beside it.
QLabel *EtiquetaDeCaja(QLineEdit *caja)
{
    auto *rejilla = caja && caja->parentWidget() ? qobject_cast<QGridLayout *>(caja->parentWidget()->layout())
                                                 : nullptr;
    if (!rejilla)
        return nullptr;
    // The zeros matter: for a box the grid does not hold, getItemPosition leaves them untouched,
    // the lookup asks for column -1 and finds nothing.
    int f = 0, c = 0, rs = 0, cs = 0;
    rejilla->getItemPosition(rejilla->indexOf(caja), &f, &c, &rs, &cs);
    QLayoutItem *item = rejilla->itemAtPosition(f, c - 1);
    return item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
}

// The order of the steps counts. The price page creates boxes 3 and 4, which the loop over the
// labels needs, and it sets Label1, which the timer's slot uses without a null check.
FrmProductosComun::FrmProductosComun(Modo modo, QWidget *padre)
    : FrmEdicionCatalogo(CatalogoProductos(), modo, padre)
{
    fijarAyudas(true);
    fijarInicializar(true);
    fijarStatusReactivable(false);
    QWidget *fija = areaFija();
    agregarCaja(0, QStringLiteral("Código:"), QStringLiteral("codigo"), QString(), 20, fija);
    agregarCaja(1, QStringLiteral("Producto:"), QStringLiteral("producto"), QString(), 255, fija);
    agregarCaja(2, QStringLiteral("Unidad"), QStringLiteral("unidad"), QString(), 5, fija)
        ->setAlignment(Qt::AlignCenter);
    Datos(2)->setText(QStringLiteral("PIEZA"));
    Datos(2)->setMaximumWidth(120);
    crearPaginaPrecios(modo == Modo::Alta ? QStringLiteral("Precios") : QStringLiteral("Precio Producto"));
    auto *indispensable = new QLabel(QStringLiteral("* Indispensable para guardar el producto"), this);
    indispensable->setObjectName(QStringLiteral("Necesario4"));
    indispensable->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0)"));
    layout()->addWidget(indispensable);
    // Boxes 0 to 2 are checked for text by reglaGuardar, while brand and line, boxes 3 and 4, are
    // examined by validar.
    for (int i : {0, 1, 2, 3, 4}) {
        if (QLabel *l = EtiquetaDeCaja(Datos(i)))
            l->setText(QStringLiteral("* ") + l->text());
    }
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, &FrmProductosComun::parpadear);
    Timer1->start(500);
}

// Lays the page out in four grid columns: label, box, note and, to the right, the level grid.
// Starting texts are set before any signal is connected, so building the page runs no computation.
void FrmProductosComun::crearPaginaPrecios(const QString &tituloPagina)
{
    QWidget *p = agregarPagina(tituloPagina);
    m_paginaPrecios = p;
    agregarCaja(3, QStringLiteral("Marca:"), QStringLiteral("marca"), QStringLiteral("1,marcas"), 13, p)
        ->setAlignment(Qt::AlignCenter);
    agregarNombre(3);
    Datos(3)->setText(QStringLiteral("0"));
    agregarCaja(4, QStringLiteral("Línea:"), QStringLiteral("linea"), QStringLiteral("1,lineas"), 13, p)
        ->setAlignment(Qt::AlignCenter);
    agregarNombre(4);
    Datos(4)->setText(QStringLiteral("0"));
    agregarCaja(5, QStringLiteral("Ubicación:"), QStringLiteral("ubicacion"), QString(), 20, p);
    // The rows for boxes 10 and 11 have an empty column name because their amounts are results
    // that CalcularPrecios derives from the other boxes.
    struct CajaPrecio
    {
        int indice;
        const char16_t *etiqueta;
        const char *columna;
        const char *tag;
        int longitud;
        const char16_t *nota;
    };
    static const CajaPrecio precios[] = {
        {6, u"Precio Neto $:", "precio", "4", 12, u"Precio Público en PV"},
        {7, u"Impuesto:", "impuesto", "2", 20, u"%"},
        {8, u"Costo $:", "costo", "4", 12, u"Sin  I.V.A."},
        {9, u"Venta $:", "venta", "4", 12, u"Sin I.V.A.  y Utilidad Máxima"},
        {10, u"Utilidad $:", "", "4", 12, u"Sin  I.V.A."},
        {11, u"Iva $:", "", "4", 12, u""},
    };
    // The cast is unchecked, so agregarPagina has to give the page a QGridLayout.
    auto *rejilla = static_cast<QGridLayout *>(p->layout());
    for (const CajaPrecio &c : precios) {
        QLineEdit *caja = agregarCaja(c.indice, QString::fromUtf16(c.etiqueta), QLatin1String(c.columna),
                                      QLatin1String(c.tag), c.longitud, p);
        caja->setAlignment(Qt::AlignRight);
        caja->setText(c.indice == 7 ? QStringLiteral("0.00") : QStringLiteral("0.0000"));
        // agregarCaja chooses the row, so it is looked up afterwards to put the note beside its
        // own box.
        int f = 0, col = 0, rs = 0, cs = 0;
        rejilla->getItemPosition(rejilla->indexOf(caja), &f, &col, &rs, &cs);
        rejilla->addWidget(captionProducto(QString::fromUtf16(c.nota), p), f, 2);
    }
    for (int i : {10, 11}) {
        Datos(i)->setReadOnly(true);
        Datos(i)->setFocusPolicy(Qt::NoFocus);
    }
    // rowCount() is the index of the first row after the last one used. It is read again for the
    // currency row, because adding the note has raised it by one.
    const int filaNota = rejilla->rowCount();
    rejilla->addWidget(captionProducto(QStringLiteral("0 = Capturar Venta Sin IVA"), p), filaNota, 1, 1, 2);
    Label1 = EtiquetaDeCaja(Datos(7));
    Label1->setObjectName(QStringLiteral("Label1"));
    // Keeps the label's space reserved while it is hidden; otherwise the page could shift at each
    // blink.
    QSizePolicy politica = Label1->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    Label1->setSizePolicy(politica);
    Moneda = new QComboBox(p);
    Moneda->setObjectName(QStringLiteral("Moneda"));
    Moneda->addItems({QStringLiteral("MXN"), QStringLiteral("USD"), QStringLiteral("EUR")});
    const int filaMoneda = rejilla->rowCount();
    rejilla->addWidget(new QLabel(QStringLiteral("Moneda:"), p), filaMoneda, 0);
    rejilla->addWidget(Moneda, filaMoneda, 1);
    InstalarTeclasEntrada(Moneda, Salir);

    rejilla->addWidget(EtiquetaNegrita(QStringLiteral("PRECIOS ALTERNATIVOS"), p), 0, 3);
    Fg1 = new Rejilla(p);
    Fg1->setObjectName(QStringLiteral("Fg1"));
    Fg1->fijarColorEdicion(entorno().sesion.ColorFoco);
    Fg1->fijarColumnas(4);
    // Six rows: the header in row 0 and level n in row n. Arrays count from 0, so level 3 is row 3
    // of the grid but element 2 of an array.
    Fg1->fijarFilas(1 + kNiveles);
    Fg1->fijarFilasFijas(1);
    Fg1->fijarColumnasFijas(1);
    const QStringList titulos = {QString(), QStringLiteral("Utilidad %"), QStringLiteral("Precios $\nsin IVA"),
                                 QStringLiteral("Precios $\ncon IVA")};
    const QStringList formatos = {QString(), QStringLiteral("#,###.##"), QStringLiteral("#,###.####"),
                                  QStringLiteral("#,###.####")};
    const QList<int> anchos = {200, 1000, 1300, 1300};
    for (int c = 0; c < 4; ++c) {
        Fg1->fijarTexto(0, c, titulos.at(c));
        Fg1->fijarFormatoColumna(c, formatos.at(c));
        Fg1->fijarAnchoColumna(c, anchos.at(c));
        if (c > 0)
            Fg1->fijarAlineacionColumna(c, AlineacionRejilla::Derecha);
    }
    Fg1->fijarAltoFila(0, 480);
    for (int f = 1; f <= kNiveles; ++f) {
        Fg1->fijarTexto(f, 0, QString::number(f));
        Fg1->fijarTexto(f, 1, QStringLiteral("0"));
        Fg1->fijarTexto(f, 2, QStringLiteral("0"));
        Fg1->fijarTexto(f, 3, QStringLiteral(".0"));
    }
    Fg1->setMinimumWidth(300);
    Fg1->fijarExtenderUltimaColumna(true);
    // The header row and the five levels, without empty space below.
    Fg1->setFixedHeight(Fg1->frameWidth() * 2 + 34 + kNiveles * 18);
    // Starts below the heading in row 0 and spans all remaining rows, so it must come after the
    // last row was added to the layout.
    rejilla->addWidget(Fg1, 1, 3, rejilla->rowCount() - 1, 1, Qt::AlignTop);
    rejilla->setColumnStretch(3, 1);

    // Box 9 is left out on purpose: CalcularPrecios writes it, so connecting it would make the
    // computation call itself. A sale price typed by hand is taken up when the box is left.
    for (int i : {6, 7, 8})
        connect(Datos(i), &QLineEdit::textChanged, this, &FrmProductosComun::CalcularPrecios);
    editarBajoMarca(Fg1, [this] { siguienteCelda(Fg1); });
    connect(Fg1, &Rejilla::antesDeEditar, this, [this](int, int c, bool *) {
        Fg1->fijarLongitudMaximaEdicion(c == 1 ? 6 : c == 2 ? 12 : 0);
    });
    // A margin is first reduced to a plain number, so the cell shows the value the computation
    // reads. An edit in any other column also reruns the computation, which overwrites both price
    // columns whenever it returns levels.
    connect(Fg1, &Rejilla::despuesDeEditar, this, [this](int f, int c) {
        if (c == 1)
            Fg1->fijarTexto(f, 1, TextoNumeroPlano(ValorNumerico(Fg1->texto(f, 1))));
        CalcularPrecios();
    });
    connect(Fg1, &Rejilla::tecla, this, [this](int clave, Qt::KeyboardModifiers, bool *consumida) {
        if (clave == Qt::Key_Return || clave == Qt::Key_Enter) {
            siguienteCelda(Fg1);
            *consumida = true;
        } else if (clave == Qt::Key_Escape) {
            focusNextChild();
            *consumida = true;
        }
    });
}

// The background colour of the header cell doubles as the flag for an editable column. The grid's
// editable state covers only the current column, so this has to run again when the current cell
// moves to another column.
void FrmProductosComun::marcarUtilidadesEditables()
{
    // With the brands' margins in force the margins are the brand's only.
    if (!entorno().empresa.Aplicar_Utilidades_De_Marcas_En_Productos)
        Fg1->fijarColorFondo(0, 1, ColorMarcaEditable);
    const int c = Fg1->columna();
    Fg1->fijarEditable(c >= 0 && Fg1->colorFondo(0, c) == ColorMarcaEditable);
}

// Shows the caption for 2000 ms and hides it for 250 ms. isVisible() is also false while another
// page is in front; the slot then keeps asking for the label to be shown, so it is not left hidden
// when the page returns.
void FrmProductosComun::parpadear()
{
    Label1->setVisible(!Label1->isVisible());
    Timer1->setInterval(Label1->isVisible() ? 2000 : 250);
}

std::array<double, 5> FrmProductosComun::utilidades() const
{
    std::array<double, 5> u{};
    for (int i = 0; i < kNiveles; ++i)
        u[size_t(i)] = ValorNumerico(Fg1->texto(i + 1, 1));
    return u;
}

// Writing boxes 9 to 11 does not start another round, since only boxes 6 to 8 are connected to
// this method. Results that come back empty leave the boxes or the grid as they were.
void FrmProductosComun::CalcularPrecios()
{
    const EntradaPrecios entrada{ValorNumerico(Datos(6)->text()), ValorNumerico(Datos(7)->text()),
                                 ValorNumerico(Datos(8)->text()), ValorNumerico(Datos(9)->text()), utilidades()};
    const ResultadoPrecios r = ::CalcularPrecios(entrada, MetodoDeEmpresa(entorno().empresa));
    // utilidad and iva are read without a test of their own, so the computation must set them
    // whenever it sets venta. A negative profit is shown in bold.
    if (r.venta) {
        Datos(9)->setText(TextoNumeroPlano(*r.venta));
        Datos(10)->setText(TextoNumeroPlano(*r.utilidad));
        Datos(11)->setText(TextoNumeroPlano(*r.iva));
        QFont f = Datos(10)->font();
        f.setBold(*r.utilidad < 0);
        Datos(10)->setFont(f);
    }
    if (r.niveles) {
        for (int i = 0; i < kNiveles; ++i) {
            const PrecioNivelCalculado &n = (*r.niveles)[size_t(i)];
            // A level without a price gets a blank cell, not a zero.
            Fg1->fijarTexto(i + 1, 2, n.sinIva ? TextoNumeroPlano(*n.sinIva) : QString());
            Fg1->fijarTexto(i + 1, 3, n.conIva ? TextoNumeroPlano(*n.conIva) : QString());
        }
    }
}

// The margins are read completely before the first cell is written. If the read fails, the old
// margins stay in the grid and the prices are computed from them.
void FrmProductosComun::CargarUtilidadesMarca(qint64 marca)
{
    ConManejoDeErrores([&] {
        const std::array<double, 5> u = ::CargarUtilidadesMarca(entorno().base, marca);
        for (int i = 0; i < kNiveles; ++i)
            Fg1->fijarTexto(i + 1, 1, TextoNumeroPlano(u[size_t(i)]));
    });
    CalcularPrecios();
}

void FrmProductosComun::CalcularPrecioNeto()
{
    const std::optional<double> neto = ::CalcularPrecioNeto(
        ValorNumerico(Datos(6)->text()), ValorNumerico(Datos(7)->text()), ValorNumerico(Datos(9)->text()));
    if (neto)
        Datos(6)->setText(TextoNumeroPlano(*neto)); // its change runs the computation
    else
        CalcularPrecios();
}

// Only warns: the text stays in its box and the caller gets no result to act on.
void FrmProductosComun::ValidarCodigoAlterno(const QString &codigo)
{
    ConManejoDeErrores([&] {
        if (const std::optional<ProductoAlterno> otro = CodigoAlternoOcupado(entorno().base, codigo, codigoPropio()))
            MsgBox(AvisoCodigoAlterno(*otro), Botones::Aceptar, Icono::Exclamacion);
    });
}

// Read from the box at each call, so it follows what is typed. The edit window overrides it with
// the code as loaded.
QString FrmProductosComun::codigoPropio() const
{
    return Datos(0)->text();
}

EnlaceCajas FrmProductosComun::enlace() const
{
    return EnlaceSesion(entorno());
}

// Any text this changes in boxes 6 to 8 runs CalcularPrecios again through textChanged.
void FrmProductosComun::formatearPrecios()
{
    for (int i = 6; i <= 11; ++i)
        DesenfocarTexto(Datos(i), this, enlace());
}

// The box is formatted first, so the brand and sale steps read its final text. With the company's
// brand margins in force, leaving box 3 replaces the whole margin column, even if the brand did
// not change.
void FrmProductosComun::salirDeCajaComun(int indice)
{
    DesenfocarTexto(Datos(indice), this, enlace());
    if (indice == 3 && entorno().empresa.Aplicar_Utilidades_De_Marcas_En_Productos)
        CargarUtilidadesMarca(qint64(ValorNumerico(Datos(3)->text())));
    if (indice == 9)
        CalcularPrecioNeto();
}

bool FrmProductosComun::reglaGuardar() const
{
    return !Datos(0)->text().isEmpty() && !Datos(1)->text().isEmpty() && !Datos(2)->text().isEmpty();
}

// Moving the focus makes the box being edited lose it, so its leaving step can still format the
// text and update the prices before the save.
void FrmProductosComun::prepararGuardado()
{
    Datos(0)->setFocus();
}

// Stops at the first refusal and hands rechazar the control concerned: the box RevisarProducto
// names, the tax box or the grid. The margins come last and are judged by the company's
// calculation method.
bool FrmProductosComun::validar()
{
    if (const std::optional<RechazoProducto> r = RevisarProducto(codigoPropio(), ValorNumerico(Datos(3)->text()),
                                                                 ValorNumerico(Datos(4)->text())))
        return rechazar(r->mensaje, Datos(r->caja));
    const QString impuesto = RechazoImpuesto(ValorNumerico(Datos(7)->text()));
    if (!impuesto.isEmpty())
        return rechazar(impuesto, Datos(7));
    const QString margen = RechazoUtilidades(utilidades(), MetodoDeEmpresa(entorno().empresa));
    if (!margen.isEmpty())
        return rechazar(margen, Fg1);
    return true;
}

// Level 3, for example, gives utilidad3 from column 1 and precio3 from column 2. The price with
// tax in column 3 is not added to the values.
void FrmProductosComun::completarValores(QVariantMap &valores)
{
    for (int i = 0; i < kNiveles; ++i) {
        valores.insert(QStringLiteral("utilidad%1").arg(i + 1), ValorNumerico(Fg1->texto(i + 1, 1)));
        valores.insert(QStringLiteral("precio%1").arg(i + 1), ValorNumerico(Fg1->texto(i + 1, 2)));
    }
    valores.insert(QStringLiteral("moneda"), Moneda->currentText());
}
