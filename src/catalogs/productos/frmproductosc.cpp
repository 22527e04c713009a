/*
 * Sets up the window that changes a product: the common boxes plus customer prices, components,
 * further data and a picture. The constructor copies the code, builds the pages, calls iniciar()
 * to load the row through alCargar, and then applies colours, rights and the picture. Both side
 * grids share one path: an edit, a key or a pick fills the row and then marks its grid as changed.
 * The save reads those two marks in guardarAdemasClave and rewrites just the grids that were
 * touched.
 */
#include "frmproductosc.h"

#include "catalogs/productos/formaspequenas.h"
#include "catalogs/productos/reglasproductos.h"
#include "catalogs/ventanas/eleccionayuda.h"
#include "common/documentos/numeracion.h"
#include "common/documentos/partidas.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "lists/ayudas/ayuda.h"
#include "lists/cajastexto/cajanotas.h"
#include "lists/cajastexto/cajastexto.h"
#include "platform/db/basedatos.h"
#include "platform/grid/rejilla.h"
#include "platform/redondeo.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kFilasLado = 50; // the header and 49 empty rows
// Stands for "no date" in both date boxes, so a stored 1 January 1900 would also show as a blank.
const QDate kSinFecha(1900, 1, 1);

// Both side grids have the same shape, which the shared handlers rely on: the key in column 1, its
// name in column 2 and the amount in column 3. Each list must hold four entries, one per column.
// The page owns the grid.
Rejilla *nuevaRejillaLado(QWidget *pagina, const QString &nombre, const QStringList &titulos,
                          const QStringList &formatos)
{
    auto *g = new Rejilla(pagina);
    g->setObjectName(nombre);
    g->fijarColorEdicion(entorno().sesion.ColorFoco);
    g->fijarColumnas(4);
    g->fijarFilas(kFilasLado);
    g->fijarFilasFijas(1);
    g->fijarColumnasFijas(1);
    const QList<int> anchos = {200, 1500, 6000, 1800};
    for (int c = 0; c < 4; ++c) {
        g->fijarTexto(0, c, titulos.at(c));
        g->fijarFormatoColumna(c, formatos.at(c));
        g->fijarAnchoColumna(c, anchos.at(c));
    }
    g->fijarAlineacionColumna(3, AlineacionRejilla::Derecha);
    return g;
}

QDateEdit *nuevaFecha(const QString &nombre, QWidget *pagina)
{
    auto *d = new QDateEdit(pagina);
    d->setObjectName(nombre);
    d->setDisplayFormat(QStringLiteral("dd/MMM/yyyy"));
    // The empty state: the lowest date, shown as a blank.
    d->setMinimumDate(kSinFecha);
    d->setSpecialValueText(QStringLiteral(" "));
    d->setDate(kSinFecha);
    d->setReadOnly(true);
    return d;
}

// A null or unreadable value becomes the empty date. An invalid date must not reach setDate, which
// ignores it and would leave the date shown before.
void fijarFecha(QDateEdit *d, const QVariant &valor)
{
    const QDate fecha = valor.isNull() ? QDate() : valor.toDate();
    d->setDate(fecha.isValid() ? fecha : kSinFecha);
}

} // namespace

// The code is copied here, so later changes to registroActual do not move this window to another
// product. alCargar, cargarLados and the picture work from this copy.
FrmProductosC::FrmProductosC(QWidget *padre)
    : FrmProductosComun(Modo::Cambio, padre)
    , m_codigo(entorno().registroActual.Codigo)
{
    // The cast is unchecked: it holds as long as the base gives its fixed area a grid layout. The
    // same goes for the price page below.
    auto *fija = static_cast<QGridLayout *>(areaFija()->layout());
    const int columnaExist = 3;
    for (int i = 0; i < 3; ++i) {
        // Captions and columns count from 1 but the array and the object names from 0: "Almacen1"
        // is Existen[0], named "Existen0".
        fija->addWidget(new QLabel(QStringLiteral("Existencia de Almacen%1:").arg(i + 1), areaFija()), i, columnaExist);
        Existen[i] = new QLabel(QStringLiteral("0.00"), areaFija());
        Existen[i]->setObjectName(QStringLiteral("Existen%1").arg(i));
        Existen[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Existen[i]->setMinimumWidth(90);
        fija->addWidget(Existen[i], i, columnaExist + 1);
    }
    fija->addWidget(new QLabel(QStringLiteral("DIAS DE OBSOLETO ="), areaFija()), 3, columnaExist);
    DiasObsoleto = new QLabel(QStringLiteral("0"), areaFija());
    DiasObsoleto->setObjectName(QStringLiteral("DiasObsoleto"));
    DiasObsoleto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fija->addWidget(DiasObsoleto, 3, columnaExist + 1);

    // The cost box's two marks beside it on the price page.
    auto *precios = static_cast<QGridLayout *>(paginaPrecios()->layout());
    int f = 0, c = 0, rs = 0, cs = 0;
    // Finds the cost box's row at run time, so the marks follow the box if the base arranges its
    // page differently. Just the row, `f`, is used afterwards.
    precios->getItemPosition(precios->indexOf(Datos(8)), &f, &c, &rs, &cs);
    Seguro1 = new QLabel(QStringLiteral("(libre)"), paginaPrecios());
    Seguro1->setObjectName(QStringLiteral("Seguro1"));
    Seguro2 = new QLabel(QStringLiteral("(bloqueado)"), paginaPrecios());
    Seguro2->setObjectName(QStringLiteral("Seguro2"));
    Seguro1->hide();
    Seguro2->hide();
    // Beside the cost box's note, in the note's own cell.
    QLayoutItem *nota = precios->itemAtPosition(f, 2);
    auto *celda = new QWidget(paginaPrecios());
    auto *seguros = new QHBoxLayout(celda);
    seguros->setContentsMargins(0, 0, 0, 0);
    if (nota && nota->widget()) {
        // The label is taken out of the layout item first, because removeWidget destroys that
        // item. One holder with its own row then keeps the note and the marks side by side; placed
        // straight in the same grid cell they would overlap.
        QWidget *etiqueta = nota->widget();
        precios->removeWidget(etiqueta);
        etiqueta->setParent(celda);
        seguros->addWidget(etiqueta);
    }
    seguros->addWidget(Seguro1);
    seguros->addWidget(Seguro2);
    seguros->addStretch(1);
    precios->addWidget(celda, f, 2);
    // The pages come before iniciar() because alCargar writes into their boxes, labels and grids.
    crearPaginas();
    TabStrip1->setCurrentIndex(0);
    iniciar();
    // A missing product leaves every box at its design value and still shows
    // the grids, the marks and the computation.
    if (!registroEncontrado()) {
        cargarLados();
        marcarUtilidadesEditables();
    }
    // The header colour marks a column as open for typing. The key and the amount get it; the name
    // does not, since it is filled from the key.
    for (Rejilla *g : {Fg2, Fg3}) {
        g->fijarColorFondo(0, 1, ColorMarcaEditable);
        g->fijarColorFondo(0, 3, ColorMarcaEditable);
    }
    CalcularPrecios();
    // alSalirDeCaja repeats this call on the same twelve boxes, so a numeric box added to one list
    // belongs in the other too.
    for (int i : {3, 4, 6, 7, 8, 9, 10, 11, 20, 21, 22, 23})
        DesenfocarTexto(Datos(i), this, enlace());
    const PermisosUsuario &p = entorno().permisosUsuario;
    // The cost can be typed with the right "S" or by an administrator. The box and the two marks
    // follow this one value, so exactly one mark is switched on and it agrees with the box.
    const bool libre = p.ModificarCosto == QLatin1String("S") || entorno().sesion.Administrador;
    Datos(8)->setReadOnly(!libre);
    Seguro1->setVisible(libre);
    Seguro2->setVisible(!libre);
    const int columna = Fg1->columna();
    // The grid may already stand on a cell before any move, so its state is set here from the
    // header colour of the current column. A negative column means there is none.
    Fg1->fijarEditable(columna >= 0 && Fg1->colorFondo(0, columna) == ColorMarcaEditable);
    MostrarImagen(RutaImagenProducto(entorno().carpetas.Imagenes, m_codigo));
    // The code as stored, apostrophes included: it is the row's key.
    if (registroEncontrado())
        Datos(0)->setText(m_codigo);
}

void FrmProductosC::crearPaginas()
{
    QWidget *clientes = agregarPagina(QStringLiteral("Precio Clientes"));
    QWidget *consumos = agregarPagina(QStringLiteral("Consumos"));
    QWidget *fechas = agregarPagina(QStringLiteral("Fechas"));
    QWidget *imagen = agregarPagina(QStringLiteral("Imagen"));

    // A widget holds one layout, and Qt refuses a second while the first is there, so the page's
    // grid layout is removed before the vertical one is set.
    delete clientes->layout();
    auto *vClientes = new QVBoxLayout(clientes);
    ModificarPrecios = EtiquetaNegrita(QStringLiteral("PRECIOS A CLIENTES PARA ESTE PRODUCTO"), clientes,
                                       QStringLiteral("ModificarPrecios"));
    Fg2 = nuevaRejillaLado(
        clientes, QStringLiteral("Fg2"),
        {QString(), QStringLiteral("Cliente <F1>"), QStringLiteral("Nombre"), QStringLiteral("Precio $")},
        {QString(), QStringLiteral("#,###"), QString(), QStringLiteral("#,###.####")});
    vClientes->addWidget(ModificarPrecios);
    vClientes->addWidget(Fg2);

    // This box is handled by hand under the name "pt": alCargar shows S or N in it, and
    // completarValores stores S or an empty text.
    agregarCaja(30, QStringLiteral("Producto Terminado:"), QStringLiteral(""), QString(), 1, consumos)
        ->setAlignment(Qt::AlignCenter);
    Datos(30)->setMaximumWidth(60);
    auto *rConsumos = static_cast<QGridLayout *>(consumos->layout());
    ModificarConsumos = EtiquetaNegrita(QStringLiteral("CONSUMOS DE PRODUCTO TERMINADO"), consumos,
                                        QStringLiteral("ModificarConsumos"));
    Fg3 = nuevaRejillaLado(
        consumos, QStringLiteral("Fg3"),
        {QString(), QStringLiteral("Código <F1>"), QStringLiteral("Producto"), QStringLiteral("Cantidad")},
        {QString(), QString(), QString(), QStringLiteral("#,###.####")});
    // The box above sits in row 0, so the heading and the grid take rows 1 and 2 across three
    // columns, and row 2 gets the spare height.
    rConsumos->addWidget(ModificarConsumos, 1, 0, 1, 3);
    rConsumos->addWidget(Fg3, 2, 0, 1, 3);
    rConsumos->setRowStretch(2, 1);

    agregarCaja(20, QStringLiteral("Comisión: %"), QStringLiteral("comision"), QStringLiteral("2"), 8, fechas);
    agregarCaja(21, QStringLiteral("Descuento: %"), QStringLiteral("descuento"), QStringLiteral("2"), 8, fechas);
    agregarCaja(22, QStringLiteral("Mínimos:"), QStringLiteral("min"), QStringLiteral("2"), 12, fechas);
    agregarCaja(23, QStringLiteral("Máximos:"), QStringLiteral("max"), QStringLiteral("2"), 12, fechas);
    agregarCaja(24, QStringLiteral("Zona de impresión:"), QStringLiteral("zona"), QString(), 8, fechas)
        ->setAlignment(Qt::AlignCenter);
    agregarNotas(25, QStringLiteral("DESCRIPCION"), QStringLiteral("descripcion"), 255, fechas);
    agregarCaja(26, QStringLiteral("Código 1:"), QStringLiteral("codigo1"), QString(), 20, fechas);
    agregarCaja(27, QStringLiteral("Código 2:"), QStringLiteral("codigo2"), QString(), 20, fechas);
    agregarCaja(28, QStringLiteral("Código 3:"), QStringLiteral("codigo3"), QString(), 20, fechas);
    for (int i = 20; i <= 23; ++i) {
        Datos(i)->setText(QStringLiteral("0.00"));
        Datos(i)->setAlignment(Qt::AlignRight);
    }
    auto *rFechas = static_cast<QGridLayout *>(fechas->layout());
    // Taken after the boxes are added, so the read-only data start on the first free row, however
    // many boxes stand above.
    int fila = rFechas->rowCount();
    UltimoCosto = new QLabel(QStringLiteral("0.00"), fechas);
    UltimoCosto->setObjectName(QStringLiteral("UltimoCosto"));
    UltimaVenta = new QLabel(QStringLiteral("0.00"), fechas);
    UltimaVenta->setObjectName(QStringLiteral("UltimaVenta"));
    FechaUltimaCompra = nuevaFecha(QStringLiteral("FechaUltimaCompra"), fechas);
    FechaUltimaVenta = nuevaFecha(QStringLiteral("FechaUltimaVenta"), fechas);
    const QList<QPair<QString, QWidget *>> datos = {{QStringLiteral("Ultimo Costo $"), UltimoCosto},
                                                    {QStringLiteral("Ultima Venta $"), UltimaVenta},
                                                    {QStringLiteral("Fecha Ultima Compra"), FechaUltimaCompra},
                                                    {QStringLiteral("Fecha Ulltima Venta"), FechaUltimaVenta}};
    for (const auto &d : datos) {
        rFechas->addWidget(new QLabel(d.first, fechas), fila, 0);
        rFechas->addWidget(d.second, fila, 1);
        ++fila;
    }

    // Removed for the same reason as on the customer page.
    delete imagen->layout();
    auto *vImagen = new QVBoxLayout(imagen);
    Image1 = new QLabel(imagen);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setMinimumSize(240, 180);
    vImagen->addWidget(Image1);

    for (Rejilla *g : {Fg2, Fg3}) {
        editarBajoMarca(g, [g] { siguienteCelda(g); });
        // The length is set on the grid and not on a column, so it is given again at the start of
        // each edit: 12 for the amount, 0 for the rest.
        connect(g, &Rejilla::antesDeEditar, this,
                [g](int, int c, bool *) { g->fijarLongitudMaximaEdicion(c == 3 ? 12 : 0); });
        connect(g, &Rejilla::despuesDeEditar, this, [this, g](int f, int c) { despuesDeEditar(g, f, c); });
        connect(g, &Rejilla::tecla, this,
                [this, g](int clave, Qt::KeyboardModifiers, bool *consumida) { teclaRejilla(g, clave, consumida); });
    }
}

// Runs with the product's row at hand and turns the stored values into what the boxes show. The
// order counts: the tax box is filled before the price factor is read from it, and the side grids
// and colours come last.
void FrmProductosC::alCargar(Consulta &fila)
{
    // Numbers as plain decimals, whatever the stored value looks like.
    static const QMap<int, const char *> numeros = {{3, "marca"}, {4, "linea"}, {6, "precio"},    {7, "impuesto"},
                                                    {8, "costo"}, {9, "venta"}, {20, "comision"}, {21, "descuento"},
                                                    {22, "min"},  {23, "max"}};
    for (auto it = numeros.cbegin(); it != numeros.cend(); ++it)
        Datos(it.key())->setText(TextoNumeroPlano(ValorNumerico(fila.valor(QLatin1String(it.value())))));
    // These boxes already hold their text, which is cleaned in place. Box 0 is among them, so the
    // stored code has to be put back afterwards.
    for (int i : {0, 1, 2, 5, 24, 26, 27, 28})
        Datos(i)->setText(LimpiarTexto(Datos(i)->text()));
    Notas(25)->setText(LimpiarTexto(Notas(25)->text()));
    // The code box shows the code as stored.
    Datos(0)->setText(m_codigo);
    UltimoCosto->setText(
        FormatoNumero(ValorNumerico(fila.valor(QStringLiteral("ultimo costo"))), QStringLiteral("#,##0.00")));
    UltimaVenta->setText(
        FormatoNumero(ValorNumerico(fila.valor(QStringLiteral("ultima venta"))), QStringLiteral("#,##0.00")));
    // The stored level prices stay when no method recomputes them.
    const double factor = FactorIva(Round(ValorNumerico(Datos(7)->text()), 2));
    for (int i = 1; i <= 5; ++i) {
        Fg1->fijarTexto(i, 1, TextoNumeroPlano(ValorNumerico(fila.valor(QStringLiteral("utilidad%1").arg(i)))));
        const double precio = ValorNumerico(fila.valor(QStringLiteral("precio%1").arg(i)));
        Fg1->fijarTexto(i, 2, TextoNumeroPlano(precio));
        Fg1->fijarTexto(i, 3, TextoNumeroPlano(Round(factor * precio, 4)));
    }
    // Kept because it is used twice, for the date box and for the count of obsolete days further
    // down, which must see a null as a null and not as the blank date.
    const QVariant compra = fila.valor(QStringLiteral("fecha ultima compra"));
    fijarFecha(FechaUltimaCompra, compra);
    fijarFecha(FechaUltimaVenta, fila.valor(QStringLiteral("fecha ultima venta")));
    const double almacen1 = ValorNumerico(fila.valor(QStringLiteral("almacen1")));
    for (int i = 0; i < 3; ++i)
        Existen[i]->setText(FormatoNumero(ValorNumerico(fila.valor(QStringLiteral("almacen%1").arg(i + 1))),
                                          QStringLiteral("#,##0.00")));
    const QString moneda = LimpiarTexto(fila.valor(QStringLiteral("moneda")));
    const int m = Moneda->findText(moneda);
    // findText gives -1 for a currency that is not in the list, and the first entry is chosen
    // then.
    Moneda->setCurrentIndex(m >= 0 ? m : 0);
    Datos(30)->setText(LimpiarTexto(fila.valor(QStringLiteral("pt"))) == QLatin1String("S") ? QStringLiteral("S")
                                                                                            : QStringLiteral("N"));
    ConManejoDeErrores([&] {
        // `::` is needed because the label of the same name hides the function. When there is no
        // count, or the query fails, the label keeps the "0" it was created with and the rest of
        // the row still loads.
        const std::optional<qint64> dias = ::DiasObsoleto(FechaServidor(entorno().base, false).date(), compra,
                                                          almacen1);
        if (dias)
            DiasObsoleto->setText(QString::number(*dias));
    });
    cargarLados();
    marcarUtilidadesEditables();
}

// Each grid is read under its own error handling, so a failure with the customer prices still lets
// the components load. Filling from here does not mark the grids as changed.
void FrmProductosC::cargarLados()
{
    ConManejoDeErrores([&] {
        const QList<PrecioParaCliente> filas = LeerPreciosProducto(entorno().base, m_codigo);
        llenarLado(Fg2, filas.size(), [&filas](int i) {
            const PrecioParaCliente &p = filas.at(i);
            return std::array{QString::number(p.cliente), p.nombre, TextoNumeroPlano(p.precio)};
        });
    });
    ConManejoDeErrores([&] {
        const QList<Consumo> filas = LeerConsumosProducto(entorno().base, m_codigo);
        llenarLado(Fg3, filas.size(), [&filas](int i) {
            const Consumo &k = filas.at(i);
            return std::array{k.equivale, k.producto, TextoNumeroPlano(k.cantidad)};
        });
    });
}

void FrmProductosC::alSalirDeCaja(int indice)
{
    salirDeCajaComun(indice);
    // Boxes 26 to 28 are the alternate codes, which are 12 to 14 in the add window. An empty one
    // is not checked, so several products may go without.
    if (indice >= 26 && indice <= 28 && !Datos(indice)->text().isEmpty())
        ValidarCodigoAlterno(Datos(indice)->text());
    if (indice == 24)
        Datos(24)->setText(ZonaDeTexto(Datos(24)->text()));
    for (int i : {3, 4, 6, 7, 8, 9, 10, 11, 20, 21, 22, 23})
        DesenfocarTexto(Datos(i), this, enlace());
}

// Fills the row but leaves the mark to the callers. A customer that is found starts at price 0,
// even when the same number is typed again over a row that had a price; an unknown number empties
// the row.
void FrmProductosC::AsignarCliente(qint64 numero)
{
    const int f = Fg2->fila();
    if (f < Fg2->filasFijas())
        return;
    ConManejoDeErrores([&] {
        Consulta c(entorno().base, QStringLiteral("select numero, nombre from clientes where numero = ?"));
        if (c.primeraFila({numero})) {
            Fg2->fijarTexto(f, 1, c.valor(0).toString());
            Fg2->fijarTexto(f, 2, c.valor(1).toString());
            Fg2->fijarTexto(f, 3, QStringLiteral("0"));
        } else {
            LimpiarFila(*Fg2, f);
        }
    });
}

// Like AsignarCliente, this does not mark the grid, so whoever calls it must do so or the change
// is not saved.
void FrmProductosC::AsignarComponente(const QString &codigo)
{
    ::LlenarFilaProducto(entorno().base, *Fg3, codigo);
}

// Opens the customer lookup on the number in the current row. A pick takes the same route as a
// typed number, so the name is read again from the table.
void FrmProductosC::ElegirCliente()
{
    ArgumentosAyuda argumentos;
    argumentos.Numero = qint32(ValorNumerico(Fg2->texto(Fg2->fila(), 1)));
    ElegirEnAyuda(this, entorno(), TipoAyuda::Clientes, argumentos, [this](const Ayuda &ayuda) {
        AsignarCliente(qint64(ValorNumerico(ayuda.Resultado[0])));
        // A pick is an edit of the grid: it is stored with the save.
        marcarPrecios();
    });
}

void FrmProductosC::ElegirComponente()
{
    // The mark is passed as the callback that runs after the row is filled.
    ElegirProductoEnFila(this, entorno(), *Fg3, [this] { marcarConsumos(); });
}

// A typed key looks up its row, with the component's code trimmed and put in capitals first, so "
// ab1 " is searched as "AB1". An edit marks the grid even when it ends on the value it had.
void FrmProductosC::despuesDeEditar(Rejilla *grid, int fila, int columna)
{
    if (columna == 1) {
        if (grid == Fg2)
            AsignarCliente(qint64(ValorNumerico(grid->texto(fila, 1))));
        else
            AsignarComponente(LimpiarTexto(grid->texto(fila, 1)).trimmed().toUpper());
    } else if (columna == 3) {
        // An amount typed on a row without a key is blanked, so it cannot stay behind without a
        // customer or a product.
        grid->fijarTexto(fila, 3,
                         grid->texto(fila, 1).isEmpty() ? QString()
                                                        : TextoNumeroPlano(ValorNumerico(grid->texto(fila, 3))));
    }
    if (grid == Fg2)
        marcarPrecios();
    else
        marcarConsumos();
}

// `consumida` is set just for the keys handled here. Delete that removes nothing, and F1 outside
// column 1, are left to the grid.
void FrmProductosC::teclaRejilla(Rejilla *grid, int clave, bool *consumida)
{
    const int f = grid->fila();
    const int c = grid->columna();
    const bool datos = f >= grid->filasFijas();
    if (clave == Qt::Key_Return || clave == Qt::Key_Enter) {
        siguienteCelda(grid);
        *consumida = true;
    } else if (clave == Qt::Key_Escape) {
        // Escape leaves the grid for the next control and is reported as used, so that it does not
        // also act as the dialog's cancel key.
        focusNextChild();
        *consumida = true;
    } else if (clave == Qt::Key_Delete && datos && suprimirEnLado(grid, f, c)) {
        if (grid == Fg2)
            marcarPrecios();
        else
            marcarConsumos();
        *consumida = true;
    } else if (clave == Qt::Key_F1 && datos && c == 1) {
        if (grid == Fg2)
            ElegirCliente();
        else
            ElegirComponente();
        *consumida = true;
    }
}

// The flag decides whether guardarAdemasClave writes the customer prices, so a change to Fg2 that
// skips this call is lost on saving.
void FrmProductosC::marcarPrecios()
{
    marcarCambio(m_preciosCambiados, ModificarPrecios);
}

// The same for the components in Fg3, with a flag of its own so that one grid can be saved without
// the other.
void FrmProductosC::marcarConsumos()
{
    marcarCambio(m_consumosCambiados, ModificarConsumos);
}

// The picture is optional: with an empty path or a file that cannot be read the label stays as it
// is and m_imagen stays false.
void FrmProductosC::MostrarImagen(const QString &ruta)
{
    m_imagen = false;
    if (ruta.isEmpty())
        return;
    QImageReader lector(ruta);
    const QImage imagen = lector.read();
    if (imagen.isNull())
        return;
    // Twice the label's minimum size is the box to fit, 480 by 360. The proportions are kept, so a
    // picture of 1000 by 500 becomes 480 by 240.
    Image1->setPixmap(
        QPixmap::fromImage(imagen).scaled(Image1->minimumSize() * 2, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_imagen = true;
}

void FrmProductosC::completarValores(QVariantMap &valores)
{
    FrmProductosComun::completarValores(valores);
    // The zone is normalized here as well as on leaving its box, so the stored value does not
    // depend on the focus having moved. These inserts replace what the base stored under the same
    // names.
    valores.insert(QStringLiteral("zona"), ZonaDeTexto(Datos(24)->text()));
    valores.insert(QStringLiteral("pt"), Datos(30)->text() == QLatin1String("S") ? QStringLiteral("S") : QString());
}

// Writes the side grids under the key passed in and through the same `bd` as the caller. A grid
// without its mark is skipped, so its stored rows stay untouched, also when its loading had
// failed.
void FrmProductosC::guardarAdemasClave(const BaseDatos &bd, const QVariant &clave)
{
    const QString codigo = clave.toString();
    if (m_preciosCambiados)
        GuardarPreciosProducto(bd, codigo, renglonesLado<RenglonLado>(Fg2));
    if (m_consumosCambiados)
        GuardarConsumosProducto(bd, codigo, renglonesLado<RenglonLado>(Fg3));
}
