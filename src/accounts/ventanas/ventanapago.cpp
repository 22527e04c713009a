/*
 * Provides the common base of the payment dialogs for both sides, plus helpers that fill and mark
 * their grids. A derived window calls iniciarVentana, adds its numbered boxes, closes the layout
 * with terminarVentana and then sets the Tab order. Boxes live in m_datos by number, while the
 * note box is kept apart under m_indiceAnotacion; the text accessors hide that difference. The
 * event filter drives focus, help and keys for the boxes, the date and the two buttons, and calls
 * the derived window's hook when a box is left. Before saving, pasaRevisiones joins the data check
 * and the password check.
 */
#include "ventanapago.h"

#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "common/texto/entradatexto.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "common/ventanas/teclasdialogo.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ayudas/mostrarayuda.h"
#include "lists/cajastexto/cajanotas.h"
#include "lists/cajastexto/cajastexto.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/botonespie.h"
#include "platform/ui/interfazusuario.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Holds addresses inside the session environment, not copies, so a box being left works on the
// current customer and supplier themselves. It is built anew for each use.
EnlaceCajas enlacePago()
{
    Entorno &e = entorno();
    EnlaceCajas enlace;
    enlace.colorFoco = &e.sesion.ColorFoco;
    enlace.base = &e.base;
    enlace.registros.cliente = &e.clienteActual;
    enlace.registros.proveedor = &e.proveedorActual;
    return enlace;
}

} // namespace

// Moves the row border from the old row to the new one: widths of 0 erase it, widths of 1 draw it.
// It starts at column 1, leaving the row number column out.
void MarcarFilaPago(Rejilla &grid, int anterior, int nueva, int ultima)
{
    static const QColor borde(0, 0, 125);
    if (grid.filas() <= 1)
        return;
    // The old row may no longer exist when the grid has shrunk. With 4 rows left, an old row 8 is
    // skipped.
    if (anterior >= 1 && anterior < grid.filas())
        grid.fijarBorde(anterior, 1, anterior, ultima, borde, 0, 0, 0, 0, 0, 0);
    if (nueva >= 1 && nueva < grid.filas())
        grid.fijarBorde(nueva, 1, nueva, ultima, borde, 1, 1, 1, 1, 0, 1);
}

// The amounts are columns 5 to 10 for customers and 6 to 11 for suppliers, whose grid has the
// extra invoice column 2. The same shift x is used in LlenarDocumentosPago, and the two must
// agree.
void FormatearImportesPago(Rejilla &grid, LadoPago lado)
{
    const int x = lado == LadoPago::Clientes ? 0 : 1;
    for (int c = 5 + x; c <= 10 + x; ++c)
        grid.fijarFormatoColumna(c, QStringLiteral("#,##0.00"));
}

// Writes document i into grid row i + 1, below the heading. It does not size the grid, so the
// caller must have made the rows beforehand.
void LlenarDocumentosPago(Rejilla &grid, LadoPago lado, const QList<DocumentoPago> &documentos)
{
    const int x = lado == LadoPago::Clientes ? 0 : 1;
    for (int i = 0; i < documentos.size(); ++i) {
        const DocumentoPago &p = documentos.at(i);
        const int f = i + 1;
        grid.fijarTexto(f, 1, p.Documento);
        if (x)
            grid.fijarTexto(f, 2, p.FacturaRemision);
        grid.fijarTexto(f, 2 + x, TextoFechaPago(p.Fecha));
        grid.fijarTexto(f, 3 + x, QString::number(p.Plazo));
        // The due date is the document date plus the term in days: 15 January with 30 days gives
        // 14 February. An invalid date stays invalid and leaves the cell empty.
        grid.fijarTexto(f, 4 + x, TextoFechaPago(p.Fecha.addDays(p.Plazo)));
        grid.fijarTexto(f, 5 + x, TextoDeValor(p.Total));
        grid.fijarTexto(f, 6 + x, TextoDeValor(p.Abonos));
        grid.fijarTexto(f, 7 + x, TextoDeValor(p.Descuentos));
        grid.fijarTexto(f, 8 + x, TextoDeValor(p.Abono));
        grid.fijarTexto(f, 9 + x, TextoDeValor(p.SaldoDespues));
        grid.fijarTexto(f, 10 + x, TextoDeValor(p.Saldo));
    }
}

QString TextoImporte(double valor)
{
    return FormatoNumero(valor, QStringLiteral("#,##0.00"));
}

QString TextoFechaPago(const QDate &fecha)
{
    return fecha.isValid() ? FormatoFecha(fecha.startOfDay(), QStringLiteral("dd mmm yyyy")) : QString();
}

// Creates the controls both sides share but places just the grid, inside its frame; the others
// wait for the layout helpers. Guardar gets its action later, in terminarVentana.
VentanaPago::VentanaPago(LadoPago lado, QWidget *padre)
    : QDialog(padre)
    , m_lado(lado)
{
    setModal(true);
    Serie = new QLabel(QStringLiteral("A"), this);
    Serie->setObjectName(QStringLiteral("Serie"));
    Status = new QLabel(QStringLiteral("ALTA"), this);
    Status->setObjectName(QStringLiteral("Status"));
    Total = new QLabel(QStringLiteral("0.00"), this);
    Total->setObjectName(QStringLiteral("Total"));
    Total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Total->setMinimumWidth(120);
    Total->setFrameShape(QFrame::Panel);
    Total->setFrameShadow(QFrame::Sunken);
    Fecha = new QDateEdit(QDate::currentDate(), this);
    Fecha->setObjectName(QStringLiteral("Fecha"));
    // The months by their Spanish names, whatever the machine's language.
    Fecha->setLocale(QLocale(QLocale::Spanish, QLocale::Mexico));
    Fecha->setDisplayFormat(QStringLiteral("dd/MMM/yyyy"));
    Fecha->setCalendarPopup(true);
    Fecha->installEventFilter(this);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Fg1 = new Rejilla(Frame1);
    Fg1->setObjectName(QStringLiteral("Fg1"));
    auto *marco = new QVBoxLayout(Frame1);
    marco->setContentsMargins(4, 4, 4, 4);
    marco->addWidget(Fg1);
    // The count and sum of the selected cells in the status bar, as the lists show them.
    connect(Fg1, &Rejilla::seleccionCambiada, this, [this] { SumarSeleccionRejilla(*Fg1); });
    Guardar = BotonPie(QStringLiteral("&Guardar"), this);
    Salir = BotonPie(QStringLiteral("&Salir"), this);
    Guardar->installEventFilter(this);
    Salir->installEventFilter(this);
    connect(Salir, &QPushButton::clicked, this, &QDialog::reject);
}

// Returns null for a number out of range and also for a gap in the numbering, such as the note's
// number, so callers must test the result.
QLineEdit *VentanaPago::Datos(int indice) const
{
    return indice >= 0 && indice < m_datos.size() ? m_datos.at(indice) : nullptr;
}

// The note is tested first because it has a number like the boxes but no entry in m_datos. A
// number that matches nothing reads as empty text.
QString VentanaPago::textoDatos(int indice) const
{
    if (indice == m_indiceAnotacion && Anotacion)
        return Anotacion->text();
    const QLineEdit *caja = Datos(indice);
    return caja ? caja->text() : QString();
}

void VentanaPago::fijarDatos(int indice, const QString &texto)
{
    if (indice == m_indiceAnotacion && Anotacion)
        Anotacion->setText(texto);
    else if (QLineEdit *caja = Datos(indice))
        caja->setText(texto);
}

qint32 VentanaPago::numeroDatos(int indice) const
{
    // The cast drops any decimals, so a value of 12.9 becomes 12.
    return qint32(ValorNumerico(textoDatos(indice)));
}

// Runs the same leaving step as a loss of focus, but without despuesDeSalir, so it does not
// trigger the derived window's reaction.
void VentanaPago::desenfocar(int indice)
{
    if (QLineEdit *caja = Datos(indice))
        DesenfocarTexto(caja, this, enlacePago());
}

VentanaLista *VentanaPago::lista() const
{
    // Only the payment list of this side takes the saved row; another list
    // (the invoice list's movements) opens the window read-only.
    auto *lista = qobject_cast<VentanaLista *>(parentWidget());
    return lista && lista->objectName() == Tablas(m_lado).lista ? lista : nullptr;
}

// Creates box number indice without placing it. A length of 0 sets no limit of its own.
QLineEdit *VentanaPago::crearCaja(int indice, const QString &tag, int longitud)
{
    auto *caja = new QLineEdit(this);
    caja->setObjectName(QStringLiteral("Datos%1").arg(indice));
    FijarTag(caja, tag);
    if (longitud > 0)
        caja->setMaxLength(longitud);
    caja->setMaximumWidth(110);
    caja->installEventFilter(this);
    ActivarMayusculas(caja, entorno().empresa);
    // Boxes may be created in any order; numbers skipped by the resize hold null until their box
    // arrives.
    if (m_datos.size() <= indice)
        m_datos.resize(indice + 1);
    m_datos[indice] = caja;
    return caja;
}

// Puts the title in one layout cell and the box in the next. A box whose tag names a catalogue
// also gets a label beside it, with an object name taken from the catalogue entry, and shows "F1"
// until something replaces it.
QLineEdit *VentanaPago::agregarCaja(QGridLayout *capa, int fila, int columna, const QString &titulo, int indice,
                                    const QString &tag, int longitud)
{
    QLineEdit *caja = crearCaja(indice, tag, longitud);
    capa->addWidget(new QLabel(titulo, this), fila, columna);
    auto *par = new QHBoxLayout;
    par->addWidget(caja);
    if (const auto catalogo = CatalogoDeTag(tag)) {
        caja->setCursor(Qt::WhatsThisCursor);
        auto *nombre = new QLabel(QStringLiteral("F1"), this);
        nombre->setObjectName(NombreEtiqueta(catalogo->indiceNombre));
        nombre->setMinimumWidth(220);
        par->addWidget(nombre, 1);
    } else {
        par->addStretch(1);
    }
    capa->addLayout(par, fila, columna + 1);
    return caja;
}

// Takes a number in the same sequence as the boxes but records it in m_indiceAnotacion instead of
// m_datos. Code that goes through m_datos alone will miss the note.
CajaNotas *VentanaPago::agregarAnotacion(QGridLayout *capa, int fila, int indice)
{
    Entorno &e = entorno();
    Anotacion = new CajaNotas(255, &e.sesion.ColorFoco, &e.empresa, this);
    Anotacion->setObjectName(QStringLiteral("Datos%1").arg(indice));
    Anotacion->setMaximumHeight(48);
    Anotacion->installEventFilter(this);
    m_indiceAnotacion = indice;
    capa->addWidget(new QLabel(QStringLiteral("Anotación:"), this), fila, 0, Qt::AlignTop);
    capa->addWidget(Anotacion, fila, 1, 1, 3);
    return Anotacion;
}

void VentanaPago::agregarEncabezado(QGridLayout *capa, int fila, bool serieDespues, Qt::FocusPolicy focoFolio)
{
    auto *pago = new QHBoxLayout;
    QLineEdit *folio = crearCaja(0, QStringLiteral("1"));
    // The folio starts locked whatever its focus policy; F8 in eventFilter can unlock it when the
    // window has set the "folioConmutable" property.
    folio->setReadOnly(true);
    folio->setFocusPolicy(focoFolio);
    // Tab skips the folio box; a box that takes the focus (its lock switched
    // by F8) is reached from the keyboard by Alt+P.
    auto *titulo = new QLabel(focoFolio == Qt::NoFocus ? QStringLiteral("Pago:") : QStringLiteral("&Pago:"), this);
    if (focoFolio != Qt::NoFocus)
        titulo->setBuddy(folio);
    capa->addWidget(titulo, fila, 0);
    if (!serieDespues)
        pago->addWidget(Serie);
    pago->addWidget(folio);
    if (serieDespues)
        pago->addWidget(Serie);
    pago->addStretch(1);
    capa->addLayout(pago, fila, 1);
    capa->addWidget(new QLabel(QStringLiteral("Fecha:"), this), fila, 2);
    auto *fecha = new QHBoxLayout;
    fecha->addWidget(Fecha);
    fecha->addStretch(1);
    fecha->addWidget(Status);
    capa->addLayout(fecha, fila, 3);
}

// Adds the boxes of a payment and returns the next free layout row: starting at 2, it returns 5
// for customers and 6 for suppliers. The numbers given here are the ones leerCajasPago reads, so
// the two must change together.
int VentanaPago::agregarCajasPago(QGridLayout *capa, int fila)
{
    if (m_lado == LadoPago::Clientes) {
        agregarCaja(capa, fila, 0, QStringLiteral("Cliente:"), 1, QStringLiteral("1,clientes"));
        agregarCaja(capa, fila++, 2, QStringLiteral("Método:"), 2, QStringLiteral("1,metodos"), 10);
        agregarCaja(capa, fila++, 0, QStringLiteral("Banco:"), 3, QStringLiteral("1,bancos"), 10);
        agregarAnotacion(capa, fila++, 4);
    } else {
        agregarCaja(capa, fila, 0, QStringLiteral("Proveedor:"), 1, QStringLiteral("1,proveedores"));
        agregarCaja(capa, fila++, 2, QStringLiteral("Banco:"), 2, QStringLiteral("1,bancos"), 10);
        agregarCaja(capa, fila, 0, QStringLiteral("Transferencia:"), 3, QStringLiteral("1"));
        agregarCaja(capa, fila++, 2, QStringLiteral("Cheque:"), 4, QStringLiteral("1"), 10);
        QLineEdit *beneficiario = agregarCaja(capa, fila++, 0, QStringLiteral("Beneficiario:"), 5, QString(), 100);
        // Lifts the narrow width limit that crearCaja puts on its boxes, since a name needs more
        // room.
        beneficiario->setMaximumWidth(QWIDGETSIZE_MAX);
        beneficiario->setMinimumWidth(360);
        agregarAnotacion(capa, fila++, 6);
    }
    return fila;
}

// Handles the keys common to the payment grids and returns true when it used one, so that a
// derived teclaRejilla can mark it as consumed and stop.
bool VentanaPago::teclaComunRejilla(int clave, Qt::KeyboardModifiers modificadores)
{
    if (clave == Qt::Key_Escape) {
        Salir->setFocus();
        return true;
    }
    if (clave == Qt::Key_C && modificadores & Qt::ControlModifier) {
        CopiarAlPortapapeles(*Fg1, false);
        return true;
    }
    return false;
}

void VentanaPago::agregarBotones(QGridLayout *capa, int fila)
{
    auto *abajo = new QHBoxLayout;
    // FrmSaldar looks this label up by its exact text to rename it; a change here must be made
    // there too.
    abajo->addWidget(new QLabel(QStringLiteral("Total $:"), this));
    abajo->addWidget(Total);
    abajo->addStretch(1);
    abajo->addWidget(Guardar);
    abajo->addWidget(Salir);
    capa->addLayout(abajo, fila, 0, 1, 4);
}

QGridLayout *VentanaPago::iniciarVentana(QChar letra, const QString &tituloClientes, const QString &tituloProveedores)
{
    const bool clientes = m_lado == LadoPago::Clientes;
    // The letter tells the windows of one side apart: 's' on the customer side gives "FrmCxCs".
    setObjectName((clientes ? QStringLiteral("FrmCxC") : QStringLiteral("FrmCxP")) + letra);
    setWindowTitle(clientes ? tituloClientes : tituloProveedores);
    return new QGridLayout(this);
}

// Goes after the boxes: it puts the grid in the given row, which takes the spare height, and the
// buttons in the row below. It must run once, since a second call would connect the save action
// twice.
void VentanaPago::terminarVentana(QGridLayout *capa, int fila, std::function<int()> ultima,
                                  std::function<void()> guardar)
{
    capa->addWidget(Frame1, fila, 0, 1, 4);
    capa->setRowStretch(fila++, 1);
    agregarBotones(capa, fila);
    capa->setColumnStretch(1, 1);
    capa->setColumnStretch(3, 1);
    seguirCeldaEnMarco();
    // The last column is asked for at each change of row, so a window may change its columns after
    // this call.
    connect(Fg1, &Rejilla::filaCambiada, this, [this, ultima = std::move(ultima)](int anterior, int nueva) {
        MarcarFilaPago(*Fg1, anterior, nueva, ultima());
    });
    // The handler is virtual, so connecting the base method still reaches the derived window's
    // version.
    connect(Fg1, &Rejilla::tecla, this, &VentanaPago::teclaRejilla);
    connect(Guardar, &QPushButton::clicked, this, std::move(guardar));
}

// Turns the control named by a refusal into a widget. Box 2 is the method on the customer side
// alone, and box 5 is the beneficiary on the supplier side. Null means the focus is left where it
// is.
QWidget *VentanaPago::focoDe(FocoPago foco) const
{
    switch (foco) {
    case FocoPago::Rejilla:
        return Fg1;
    case FocoPago::Folio:
        return Datos(0);
    case FocoPago::Socio:
        return Datos(1);
    case FocoPago::Metodo:
        return Datos(2);
    case FocoPago::Banco:
        return Datos(indiceBanco());
    case FocoPago::Beneficiario:
        return Datos(5);
    case FocoPago::Anotacion:
        return Anotacion;
    default:
        return nullptr;
    }
}

// Tab goes through the date, the boxes by number, the grid and the buttons, whatever their order
// of creation. It must run after they exist.
void VentanaPago::ordenarTabulacion()
{
    QList<QWidget *> orden{Fecha};
    // The second condition reaches a note numbered past the last box: with boxes 0 to 6 and note
    // 7, the size alone would stop the loop before it.
    for (int i = 0; i < m_datos.size() || i <= m_indiceAnotacion; ++i) {
        QWidget *w = i == m_indiceAnotacion ? static_cast<QWidget *>(Anotacion) : Datos(i);
        if (w && (w->focusPolicy() & Qt::TabFocus))
            orden << w;
    }
    orden << Fg1 << Guardar << Salir;
    for (qsizetype i = 1; i < orden.size(); ++i)
        setTabOrder(orden.at(i - 1), orden.at(i));
}

// Keeps Enter going down the payment column. With columnaAbono 8, Enter at row 2, column 9 goes to
// row 3, column 8, and on the last row it returns to column 8 of that row. Elsewhere it moves one
// cell to the right.
void VentanaPago::enterEnRejillaPago(int columnaAbono)
{
    const int f = Fg1->fila(), c = Fg1->columna();
    if (c == columnaAbono || c == columnaAbono + 1)
        Fg1->fijarCelda(f < Fg1->filas() - 1 ? f + 1 : f, columnaAbono);
    else if (c < Fg1->columnas() - 1)
        Fg1->fijarColumna(c + 1);
}

// Reads the boxes by the numbers agregarCajasPago gave them. Fields that the side lacks, such as
// Metodo for suppliers or Cheque for customers, keep the value they had in d.
void VentanaPago::leerCajasPago(DatosPago &d) const
{
    d.lado = m_lado;
    d.Folio = numeroDatos(0);
    d.Socio = numeroDatos(1);
    d.Fecha = Fecha->date();
    if (m_lado == LadoPago::Clientes) {
        d.Metodo = numeroDatos(2);
        d.Banco = numeroDatos(3);
        d.Anotacion = textoDatos(4);
    } else {
        d.Banco = numeroDatos(2);
        d.Transferencia = numeroDatos(3);
        d.Cheque = numeroDatos(4);
        d.Beneficiario = textoDatos(5);
        d.Anotacion = textoDatos(6);
    }
}

void VentanaPago::mostrarRechazo(const RechazoPago &r)
{
    MsgBox(r.mensaje, Botones::Aceptar, Icono::Exclamacion);
    // The focus is set after the message has been answered, so the user lands on the control to
    // correct.
    if (QWidget *w = focoDe(r.foco))
        w->setFocus();
}

// The data refusal comes first, so no password is asked for a payment that would be turned down
// anyway. The password line belongs to a list, so without one from lista() the data check alone
// decides.
bool VentanaPago::pasaRevisiones(const std::optional<RechazoPago> &rechazo, int operacion)
{
    if (rechazo) {
        mostrarRechazo(*rechazo);
        return false;
    }
    VentanaLista *l = lista();
    return !l || VerificarSeguridad(*l, operacion);
}

bool VentanaPago::conAyuda(int indice) const
{
    const QLineEdit *caja = Datos(indice);
    return caja && CatalogoDeTag(TagDe(caja)).has_value();
}

// Serves both F1 and the double click, and does nothing for a box without a catalogue.
void VentanaPago::ayudaDeCaja(int indice)
{
    if (!conAyuda(indice))
        return;
    Entorno &e = entorno();
    MostrarAyuda(Datos(indice), nullptr, Tablas(m_lado).pagos, AyudaPrograma(), e.base, EntornoAyudaDe(e));
}

// Shows the text of the current cell in the frame title, where a value too long for its column can
// be read. A negative row or column leaves the title alone.
void VentanaPago::seguirCeldaEnMarco()
{
    // An empty cell keeps a blank title: a title line that came and went
    // would move the rows under the mouse.
    Frame1->setTitle(QStringLiteral(" "));
    connect(Fg1, &Rejilla::celdaCambiada, this, [this](int fila, int columna) {
        if (fila >= 0 && columna >= 0) {
            const QString texto = Fg1->texto(fila, columna);
            Frame1->setTitle(texto.isEmpty() ? QStringLiteral(" ") : texto);
        }
    });
}

bool VentanaPago::eventFilter(QObject *objeto, QEvent *evento)
{
    // Finds the number of the control the event is for; the buttons, the date and other objects
    // get -1.
    const int indice = [&] {
        for (int i = 0; i < m_datos.size(); ++i)
            if (m_datos.at(i) == objeto)
                return i;
        return objeto == Anotacion ? m_indiceAnotacion : -1;
    }();
    QLineEdit *caja = Datos(indice);
    // The note has no entry in m_datos, so it skips this block, as does a locked folio.
    if (caja && !caja->isReadOnly()) {
        if (evento->type() == QEvent::FocusIn)
            EnfocarTexto(caja, entorno().sesion.ColorFoco);
        else if (evento->type() == QEvent::FocusOut) {
            // The hook comes last, so the derived window reads the box after its leaving step has
            // finished.
            DesenfocarTexto(caja, this, enlacePago());
            despuesDeSalir(indice);
        } else if (evento->type() == QEvent::MouseButtonDblClick)
            ayudaDeCaja(indice);
    }
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    auto *tecla = static_cast<QKeyEvent *>(evento);
    const int clave = tecla->key();
    const bool enter = clave == Qt::Key_Return || clave == Qt::Key_Enter;
    // Escape on a button goes back to the note and is consumed, so it does not reach the dialog.
    // Other keys keep their normal effect on the button.
    if (objeto == Guardar || objeto == Salir) {
        if (clave != Qt::Key_Escape)
            return false;
        if (Anotacion)
            Anotacion->setFocus();
        return true;
    }
    if (objeto == Fecha) {
        // The date is one stop for Tab, not one per part of it.
        if (clave == Qt::Key_Tab)
            focusNextChild();
        else if (clave == Qt::Key_Backtab)
            focusPreviousChild();
        else if (clave == Qt::Key_Escape)
            Salir->setFocus();
        else if (enter && Anotacion)
            Anotacion->setFocus();
        else
            return false;
        return true;
    }
    if (indice < 0)
        return QDialog::eventFilter(objeto, evento);
    // This helper has the first say on a key; the switch below sees what it did not use.
    if (TeclaSalirOSiguiente(clave, Salir, [this] { focusNextChild(); }))
        return true;
    switch (clave) {
    case Qt::Key_Down:
    case Qt::Key_Up:
        // The note needs the arrows to move between its own lines.
        if (objeto == Anotacion)
            return false;
        if (clave == Qt::Key_Down)
            focusNextChild();
        else
            focusPreviousChild();
        return true;
    case Qt::Key_F1:
        ayudaDeCaja(indice);
        return true;
    case Qt::Key_F8:
        if (indice == 0 && caja && property("folioConmutable").toBool())
            caja->setReadOnly(!caja->isReadOnly());
        // On the folio F8 is consumed even when the lock cannot be switched; in other boxes it
        // carries on as usual.
        return indice == 0;
    default:
        return false;
    }
}

// QDialog closes on Escape and presses its default button on Enter, so keys held back here must
// not reach it.
void VentanaPago::keyPressEvent(QKeyEvent *evento)
{
    if (!RetenerTeclaDeCierre(*evento))
        QDialog::keyPressEvent(evento);
}
