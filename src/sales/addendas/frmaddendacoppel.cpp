/*
 * Captures the Coppel addenda of the current invoice in a dialog with header boxes above and a
 * grid of lines below. The constructor builds the controls and then loads the stored capture or,
 * for a first one, the supplier and warehouse of the latest. The grid's signals decide which
 * columns open for editing and rework the text once an edit ends. A save reads the window into one
 * structure, checks it, stores it, updates the XML addenda and closes. Load and save each take the
 * invoice from entorno().registroActual, so it must not change while the window is open.
 */
#include "sales/addendas/frmaddendacoppel.h"

#include "common/documentos/partidas.h"
#include "common/documentos/pegadopartidas.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/entradatexto.h"
#include "common/ventanas/teclasdialogo.h"
#include "fiscal/addendas/addendaxml.h"
#include "lists/cajastexto/cajastexto.h"
#include "lists/ventanadocumento/ventanadocumento.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/botonespie.h"
#include "platform/ui/interfazusuario.h"
#include "sales/addendas/reglasaddendas.h"
#include "sales/facturas/campofecha.h"
#include "sales/facturas/frmfactura.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Rows offered when the invoice has no stored lines; with the header row the grid then has 500.
constexpr int kLineasEnBlanco = 499;
const QColor kBordeFila(0, 0, 125);

// The header boxes in their places: label, box (-1 the order date), typing
// limit, format tag.
struct CajaCoppel
{
    const char *etiqueta;
    int caja;
    int limite;
    // A tag that is not empty also aligns its box to the right.
    const char *tag;
};
// The order here is the order on screen, three to a row, and need not follow the Datos indexes:
// the date sits second, between boxes 0 and 1.
const CajaCoppel kCajasCoppel[] = {
    {"Pedido:", 0, 20, ""},        {"Fecha Pedido:", -1, 0, ""},   {"Referencia Pedido:", 1, 50, ""},
    {"Proveedor:", 2, 20, ""},     {"Tipo Proveedor:", 3, 4, "1"}, {"Nombre Bodega:", 4, 100, ""},
    {"Dirección:", 5, 100, ""},    {"Ciudad:", 6, 100, ""},        {"Código Postal:", 7, 5, ""},
    {"No. de Bodega:", 8, 10, ""}, {"Cantidad Lotes:", 9, 4, "1"},
};

// The characters an edit of each grid column accepts.
int limiteColumna(int columna)
{
    switch (columna) {
    case 1:
    case 3:
        return 20;
    case 2:
        return 3;
    case 4:
    case 7:
        return 4;
    default:
        return 12;
    }
}

// The order date: Tab leaves the box as it leaves any other, instead of
// walking its day, month and year.
class CampoFechaPedido : public QDateEdit
{
public:
    using QDateEdit::QDateEdit;

protected:
    bool focusNextPrevChild(bool siguiente) override { return QWidget::focusNextPrevChild(siguiente); }
};

// The link points at the session's colour and at the connection instead of copying them, so the
// object behind entorno() has to outlive its use.
EnlaceCajas enlaceCoppel()
{
    Entorno &e = entorno();
    EnlaceCajas enlace;
    enlace.colorFoco = &e.sesion.ColorFoco;
    enlace.base = &e.base;
    return enlace;
}

} // namespace

// `factura` may be null; LeerDatos then leaves the amounts and the invoice date unset.
FrmAddendaCoppel::FrmAddendaCoppel(FrmFactura *factura, QWidget *padre)
    : QDialog(padre)
    , m_factura(factura)
{
    setObjectName(QStringLiteral("FrmAddendaCoppel"));
    setWindowTitle(QStringLiteral("Datos Addenda Coppel"));
    auto *capa = new QVBoxLayout(this);

    auto *encabezado = new QGroupBox(this);
    auto *rejilla = new QGridLayout(encabezado);
    // The buttons are created before the boxes because each box's key handling is given Salir.
    Guardar = BotonPie(QStringLiteral("&Guardar"), this);
    Salir = BotonPie(QStringLiteral("&Salir"), this);
    const EnlaceCajas enlace = enlaceCoppel();
    int etiqueta = 0;
    for (const CajaCoppel &c : kCajasCoppel) {
        // Each entry takes two grid columns, label and box. "Código Postal:" is entry 8: row 8 / 3
        // = 2, label in column (8 % 3) * 2 = 4, box in column 5.
        const int fila = etiqueta / 3, columna = (etiqueta % 3) * 2;
        auto *l = new QLabel(QString::fromUtf8(c.etiqueta), encabezado);
        l->setObjectName(QStringLiteral("Label%1").arg(etiqueta));
        // The counter advances here, ahead of the date's `continue`, so that the date takes up a
        // place like any other entry.
        m_etiquetas.insert(etiqueta++, l);
        rejilla->addWidget(l, fila, columna);
        if (c.caja < 0) {
            FechaPedido = new CampoFechaPedido(QDate::currentDate(), encabezado);
            FechaPedido->setObjectName(QStringLiteral("FechaPedido"));
            FechaPedido->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
            FechaPedido->setCalendarPopup(true);
            rejilla->addWidget(FechaPedido, fila, columna + 1);
            l->setBuddy(FechaPedido);
            continue;
        }
        auto *caja = new QLineEdit(encabezado);
        caja->setObjectName(QStringLiteral("Datos%1").arg(c.caja));
        caja->setMaxLength(c.limite);
        FijarTag(caja, QString::fromLatin1(c.tag));
        if (*c.tag)
            caja->setAlignment(Qt::AlignRight);
        // Coppel's data keep the case they are typed in.
        ActivarCajaTexto(caja, this, enlace);
        InstalarTeclasEntrada(caja, Salir);
        m_datos.insert(c.caja, caja);
        rejilla->addWidget(caja, fila, columna + 1);
        l->setBuddy(caja);
    }
    // The odd columns hold the boxes; they share the spare width while the labels keep theirs.
    for (int c : {1, 3, 5})
        rejilla->setColumnStretch(c, 1);
    capa->addWidget(encabezado);

    construirRejilla();
    capa->addWidget(Fg1, 1);

    capa->addLayout(FilaBotones({Guardar, Salir}));
    // Esc on a button goes back to the grid.
    EscapeDeBotones({Guardar, Salir}, [this] { return Fg1; });
    connect(Guardar, &QPushButton::clicked, this, &FrmAddendaCoppel::GuardarAddendaCoppel);
    connect(Salir, &QPushButton::clicked, this, &QDialog::reject);

    // Qt's default Tab order follows creation, which would put the two buttons first. The chain is
    // set by hand, with the date after the order number and the buttons after the grid.
    QWidget *anterior = Datos(0);
    for (QWidget *w : QList<QWidget *>{FechaPedido, Datos(1), Datos(2), Datos(3), Datos(4), Datos(5), Datos(6),
                                       Datos(7), Datos(8), Datos(9), Fg1, Guardar, Salir}) {
        setTabOrder(anterior, w);
        anterior = w;
    }
    resize(1000, 640);
    // Loading comes last because it writes into the boxes, the date and the grid, which must all
    // exist by now.
    CargarAddendaCoppel();
    Datos(0)->setFocus();
}

void FrmAddendaCoppel::construirRejilla()
{
    Fg1 = new Rejilla(this);
    Fg1->setObjectName(QStringLiteral("Fg1"));
    DisenarPartidas(*Fg1, TipoPartidas::AddendaCoppel);
    Fg1->fijarColorEdicion(entorno().sesion.ColorFoco);
    // The header cell's background in row 0 marks which columns can be edited. A negative column
    // means there is no current cell, and it is tested before the colour is read.
    connect(Fg1, &Rejilla::celdaCambiada, this,
            [this](int, int c) { Fg1->fijarEditable(c >= 0 && Fg1->colorFondo(0, c) == ColorMarcaEditable); });
    // Moves the frame of the current row: thin lines off the old row, on to the new one. Both rows
    // are checked against the grid's present size, since a change of row count can leave either
    // outside it. Column 0 stays out of the frame.
    connect(Fg1, &Rejilla::filaCambiada, this, [this](int anterior, int nueva) {
        const int ultima = Fg1->columnas() - 1;
        if (anterior >= Fg1->filasFijas() && anterior < Fg1->filas())
            Fg1->fijarBorde(anterior, 1, anterior, ultima, kBordeFila, 0, 0, 0, 0, 0, 0);
        if (nueva >= Fg1->filasFijas() && nueva < Fg1->filas())
            Fg1->fijarBorde(nueva, 1, nueva, ultima, kBordeFila, 1, 1, 1, 1, 0, 0);
    });
    // Checks the header mark again for the very cell about to open. The length limit is set at
    // every edit because it belongs to the grid and not to a column: column 2 opens with 3
    // characters, column 5 with 12.
    connect(Fg1, &Rejilla::antesDeEditar, this, [this](int f, int c, bool *cancelar) {
        if (Fg1->colorFondo(0, c) != ColorMarcaEditable) {
            *cancelar = true;
            return;
        }
        Fg1->fijarColorFondo(f, c, QColor());
        Fg1->fijarLongitudMaximaEdicion(limiteColumna(c));
    });
    connect(Fg1, &Rejilla::despuesDeEditar, this, &FrmAddendaCoppel::terminarEdicion);
    connect(Fg1, &Rejilla::tecla, this, [this](int clave, Qt::KeyboardModifiers m, bool *consumida) {
        if (teclaRejilla(clave, m))
            *consumida = true;
    });
    // The zero timer puts the move off until the key has been handled, so the cursor does not
    // leave a cell whose editor is still open. With `this` as its context, the call is dropped if
    // the dialog is gone by then.
    connect(Fg1, &Rejilla::teclaEnEditor, this, [this](int, int, int clave, Qt::KeyboardModifiers, bool *) {
        // The editor ends itself on Enter; the cursor then moves on.
        if (clave == Qt::Key_Return || clave == Qt::Key_Enter)
            QTimer::singleShot(0, this, [this] { siguienteCelda(); });
    });
}

// The limit has to grow before setText, which cuts its text at maxLength. A stored postal code of
// 7 characters raises box 7 from 5 to 7, and nothing here lowers it again.
void FrmAddendaCoppel::fijarCaja(int indice, const QString &texto)
{
    QLineEdit *caja = Datos(indice);
    // The limit binds what is typed: a stored value is shown whole.
    if (texto.size() > caja->maxLength())
        caja->setMaxLength(int(texto.size()));
    caja->setText(texto);
}

void FrmAddendaCoppel::CargarAddendaCoppel()
{
    const Entorno &e = entorno();
    const QString factura = e.registroActual.Factura;
    // Both number boxes start at "0". A stored capture replaces the two; the latest capture's
    // proposal replaces box 3 only, so the lots of a first capture stay at "0".
    fijarCaja(3, QStringLiteral("0"));
    fijarCaja(9, QStringLiteral("0"));
    ConManejoDeErrores([&] {
        if (const std::optional<DatosAddendaCoppel> d = LeerAddendaCoppel(e.base, factura)) {
            // The position in the array is the Datos index, from `pedido` at 0 to `cantidadLotes`
            // at 9. LeerDatos lists the fields in the same order, and the two must change
            // together.
            const QString textos[] = {d->pedido,    d->referencia, d->proveedor,    d->tipoProveedor, d->nombreBodega,
                                      d->direccion, d->ciudad,     d->codigoPostal, d->numeroBodega,  d->cantidadLotes};
            for (int i = 0; i < 10; ++i)
                fijarCaja(i, textos[i]);
            // Without a stored date the box keeps today's, set when it was created.
            if (d->fechaPedido.isValid())
                FechaPedido->setDate(d->fechaPedido);
            // Leaves the lambda only: the proposal is skipped, but the lines below are still
            // loaded.
            return;
        }
        // A first capture: the supplier and the warehouse of the latest one.
        if (const std::optional<DatosAddendaCoppel> u = LeerUltimaAddendaCoppel(e.base)) {
            // Seven values for boxes 2 to 8, hence the i + 2: `numeroBodega`, at 6, goes to box 8.
            // The order number, the reference and the lots belong to one order and are not
            // proposed.
            const QString textos[] = {u->proveedor, u->tipoProveedor, u->nombreBodega, u->direccion,
                                      u->ciudad,    u->codigoPostal,  u->numeroBodega};
            for (int i = 0; i < 7; ++i)
                fijarCaja(i + 2, textos[i]);
        }
        FechaPedido->setDate(QDate::currentDate());
    });
    QList<LineaAddendaCoppel> lineas;
    // Has an error guard of its own, apart from the header's. If the read fails, `lineas` stays
    // empty and the grid opens with blank rows.
    ConManejoDeErrores([&] { lineas = LeerLineasAddendaCoppel(e.base, factura); });
    {
        // The block limits the life of `cambios`, so the grouping of changes ends before
        // ConfigurarPartidas runs.
        const Rejilla::CambiosAgrupados cambios(*Fg1);
        // The 1 is the header row: 12 stored lines make 13 rows, and line i goes to row i + 1.
        Fg1->fijarFilas(1 + (lineas.isEmpty() ? kLineasEnBlanco : int(lineas.size())));
        for (int i = 0; i < lineas.size(); ++i) {
            const LineaAddendaCoppel &l = lineas.at(i);
            const int f = i + 1;
            Fg1->fijarTexto(f, 1, l.estiloCoppel);
            Fg1->fijarTexto(f, 2, l.talla);
            Fg1->fijarTexto(f, 3, l.estiloEmpresa);
            for (int c = 0; c < l.numeros.size(); ++c)
                Fg1->fijarTexto(f, c + 4, l.numeros.at(c));
        }
    }
    ConfigurarPartidas(*Fg1, TipoPartidas::AddendaCoppel, true);
    Fg1->fijarCelda(1, 1);
}

DatosAddendaCoppel FrmAddendaCoppel::LeerDatos() const
{
    DatosAddendaCoppel d;
    d.factura = entorno().registroActual.Factura;
    // Pointers to the fields by Datos index, so that one loop can clean each box and fill its
    // field.
    QString *textos[] = {&d.pedido,    &d.referencia, &d.proveedor,    &d.tipoProveedor, &d.nombreBodega,
                         &d.direccion, &d.ciudad,     &d.codigoPostal, &d.numeroBodega,  &d.cantidadLotes};
    for (int i = 0; i < 10; ++i)
        *textos[i] = LimpiarTexto(Datos(i));
    // The amounts are taken as displayed texts, not as numbers.
    if (m_factura) {
        // The amounts as the invoice window shows them at this moment.
        d.importe = m_factura->Importe->text();
        d.descuento = m_factura->Descuento->text();
        d.subTotal = m_factura->SubTotal->text();
        d.iva = m_factura->Iva->text();
        d.total = m_factura->Total->text();
        d.fechaFactura = m_factura->Fecha->dateTime().date();
    }
    d.fechaPedido = FechaPedido->date();
    // Blank rows are collected too, so an untouched first capture gives 499 empty lines. `item` is
    // the grid row, not a count of the filled ones.
    for (int f = Fg1->filasFijas(); f < Fg1->filas(); ++f) {
        LineaAddendaCoppel l;
        l.item = f;
        l.estiloCoppel = Fg1->texto(f, 1);
        l.talla = Fg1->texto(f, 2);
        l.estiloEmpresa = Fg1->texto(f, 3);
        // The counterpart of the load: column 4 becomes numeros[0], column 5 numeros[1], up to the
        // last column.
        for (int c = 4; c < Fg1->columnas(); ++c)
            l.numeros << Fg1->texto(f, c);
        d.lineas << l;
    }
    return d;
}

bool FrmAddendaCoppel::ValidarAddendaCoppel()
{
    // The `::` picks the free function; without it the name would be this method itself. The
    // rejection's `caja` is a Datos index, which is how the focus finds its box.
    const std::optional<RechazoAddenda> r = ::ValidarAddendaCoppel(LeerDatos());
    if (!r)
        return true;
    MsgBox(r->mensaje, Botones::Aceptar, Icono::Exclamacion);
    Datos(r->caja)->setFocus();
    return false;
}

// The window is read again after the check, since ValidarAddendaCoppel keeps no copy. If storing
// fails the dialog stays open with what was typed. The XML update comes after the store because it
// is handed only the invoice number, not the captured values.
void FrmAddendaCoppel::GuardarAddendaCoppel()
{
    if (!ValidarAddendaCoppel())
        return;
    const Entorno &e = entorno();
    const DatosAddendaCoppel d = LeerDatos();
    if (!ConManejoDeErrores([&] { ::GuardarAddendaCoppel(e.base, d); }))
        return;
    ActualizarAddendaXml(e.base, e.carpetas, d.factura);
    accept();
}

void FrmAddendaCoppel::siguienteCelda()
{
    // The flag tells the shared step whether the cursor already stands on the last column.
    SiguienteCeldaDePartidas(*Fg1, Fg1->columna() >= Fg1->columnas() - 1, 1);
}

// The new text can depend on column 1 of the same row, so that cell is passed along; when column 1
// itself was edited, both arguments are the same text. Column 0 only loses its background.
void FrmAddendaCoppel::terminarEdicion(int fila, int columna)
{
    Fg1->fijarColorFondo(fila, columna, QColor());
    if (columna < 1)
        return;
    Fg1->fijarTexto(fila, columna,
                    TextoAddendaCoppelTrasEditar(columna, Fg1->texto(fila, columna), Fg1->texto(fila, 1)));
}

// Returns whether the key was used up, which the grid's `tecla` handler passes on. The clipboard
// is read when the paste happens, and a failure in it is caught by the error guard instead of
// leaving the key handler.
bool FrmAddendaCoppel::teclaRejilla(int clave, Qt::KeyboardModifiers modificadores)
{
    // The sizes are typed from column 4 on; a paste takes the clipboard as
    // it comes.
    return AtenderTeclaDePartidas(
        *Fg1, clave, modificadores,
        {TipoPartidas::AddendaCoppel,
         4,
         false,
         Salir,
         [this] { siguienteCelda(); },
         [this] { ConManejoDeErrores([&] { PegarTextoEnPartidas(*Fg1, QApplication::clipboard()->text()); }); },
         {}});
}

// A key that is held back must not reach QDialog, which closes on Esc and presses the default
// button on Enter.
void FrmAddendaCoppel::keyPressEvent(QKeyEvent *evento)
{
    if (!RetenerTeclaDeCierre(*evento))
        QDialog::keyPressEvent(evento);
}
