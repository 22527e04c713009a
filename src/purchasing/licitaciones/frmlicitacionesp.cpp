/*
 * Lets one supplier enter unit prices and promotions on the lines of a stored tender. The
 * constructor builds the form, then loads the tender's lines with no supplier chosen. Leaving the
 * supplier box looks the number up, asks for its password, and puts that supplier's stored prices
 * into the grid. The accepted number is kept in m_aceptado, which both enables Guardar and names
 * the supplier whose bid is replaced. Edits and deletions in the grid go through the totals
 * routine, which also tidies the rows.
 */
#include "frmlicitacionesp.h"

#include "frmlicitacion.h"

#include "common/documentos/partidas.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "common/sesion/mdiinicioautorizacion.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ayudas/mostrarayuda.h"
#include "lists/cajastexto/cajastexto.h"
#include "platform/grid/rejilla.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

FrmLicitacionesP::FrmLicitacionesP(QWidget *padre)
    : VentanaDocumento(Modo::Cambio, EntornoDeDocumento(entorno()), padre)
{
    setObjectName(QStringLiteral("FrmLicitacionesP"));
    setWindowTitle(QStringLiteral("Licitaciones  PRECIOS"));
    guardarConCadaCambio();
    construir();
    // Loading fills the boxes, the grid and the total, so it has to come after construir has made
    // them.
    CargarLicitacionPrecios();
    Datos(1)->setFocus();
    resize(980, 620);
}

void FrmLicitacionesP::construir()
{
    auto *raiz = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    raiz->addLayout(g);
    Serie = etiquetaNegrita(QStringLiteral("Serie"), QStringLiteral("A"));
    nuevaCaja(0, 10, QStringLiteral("1"));
    Datos(0)->setReadOnly(true);
    Datos(0)->setText(QStringLiteral("0"));
    nuevaCaja(1, 10, QStringLiteral("1,proveedores"));
    Datos(1)->setText(QStringLiteral("0"));
    Datos(1)->setToolTip(QStringLiteral("Catálogo de proveedores <F1>"));
    for (int i : {0, 1}) {
        Datos(i)->setAlignment(Qt::AlignCenter);
        Datos(i)->setMaximumWidth(110);
    }
    // Any change of the number, typed or looked up, waits for its password.
    connect(Datos(1), &QLineEdit::textEdited, this, [this] {
        // Clearing the accepted number at the first keystroke turns Guardar off while the box
        // holds a number nobody has confirmed yet. Text set by the program does not emit
        // textEdited, so ElegirProveedor can rewrite the box without ending up here.
        m_aceptado = 0;
        actualizarGuardar();
    });
    Fecha = new QDateEdit(this);
    Fecha->setObjectName(QStringLiteral("Fecha"));
    Fecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    Fecha->setReadOnly(true);
    filtrarFecha(Fecha);

    g->addWidget(new QLabel(QStringLiteral("Licitación:"), this), 0, 0);
    g->addWidget(Datos(0), 0, 1);
    g->addWidget(Serie, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Fecha:"), this), 0, 4);
    g->addWidget(Fecha, 0, 5);
    g->addWidget(new QLabel(QStringLiteral("Proveedor:"), this), 1, 0);
    g->addWidget(Datos(1), 1, 1);
    g->addWidget(nuevoNombre(2, 320), 1, 2, 1, 4);
    g->setColumnStretch(3, 1);

    raiz->addWidget(marcoDeRejilla(TipoPartidas::Licitaciones, false), 1);
    Fg1->fijarColorEdicion(QColor(255, 255, 0));
    Fg1->fijarAnchoColumna(0, 180);
    // Enter in the price cell's editor goes down the price column: the
    // base's move runs first, this one then sets the cell.
    connect(Fg1, &Rejilla::teclaEnEditor, this, [this](int f, int c, int clave, Qt::KeyboardModifiers, bool *) {
        if ((clave == Qt::Key_Return || clave == Qt::Key_Enter) && c == 5)
            QTimer::singleShot(0, this, [this, f] { siguienteCeldaPrecios(f, 5); });
    });

    Total0 = nuevoTotal(QStringLiteral("Total0"));
    filaDeCifra(raiz, QStringLiteral("Total $:"), Total0, 16);
    Guardar->setEnabled(false);
    connect(Guardar, &QPushButton::clicked, this, &FrmLicitacionesP::GuardarPrecios);
    QWidget::setTabOrder(Datos(1), Datos(0));
    QWidget::setTabOrder(Datos(0), Fecha);
    QWidget::setTabOrder(Fecha, Fg1);
    QWidget::setTabOrder(Fg1, Guardar);
    QWidget::setTabOrder(Guardar, Salir);
}

int FrmLicitacionesP::longitudEdicion(int columna) const
{
    // Only price (5) and promotion (7) get a length, the same two columns that are marked as
    // editable on loading. The others hold the tender's own data or the computed total.
    return columna == 5 ? 9 : columna == 7 ? 100 : 0;
}

void FrmLicitacionesP::CargarLicitacionPrecios()
{
    Entorno &e = entorno();
    Licitacion l;
    ConAvisoDeError([&] { l = LeerLicitacion(e.base, e.registroActual.Licitacion); });
    Serie->setText(l.Serie);
    Datos(0)->setText(QString::number(l.Folio));
    Datos(1)->setText(QStringLiteral("0"));
    // A tender that was not found has a null date, so today's is shown instead.
    Fecha->setDate(l.Existe ? l.Fecha : QDate::currentDate());
    {
        const Rejilla::CambiosAgrupados cambios(*Fg1);
        LlenarPartidasLicitacion(*Fg1, l.Partidas);
        for (int c : {5, 7})
            Fg1->fijarColorFondo(0, c, ColorMarcaEditable);
    }
    CalcularTotalesPrecios();
    celdaCambiada();
}

// ---- the supplier

void FrmLicitacionesP::salirDeCaja(int indice)
{
    QLineEdit *caja = Datos(indice);
    if (!caja)
        return;
    DesenfocarTexto(caja, this, EnlaceCajasProveedor(entorno()));
    if (indice == 1)
        ElegirProveedor();
}

void FrmLicitacionesP::ElegirProveedor()
{
    Entorno &e = entorno();
    // The old acceptance is dropped before anything can fail, so an unknown number, a database
    // error or a refused password all end with 0. The same number entered again is asked for
    // again.
    m_aceptado = 0;
    const qint32 numero = qint32(ValorNumerico(Datos(1)->text()));
    ProveedorLicitacion p;
    ConAvisoDeError([&] { p = BuscarProveedorLicitacion(e.base, numero); });
    if (p.Existe) {
        Datos(1)->setText(QString::number(p.Numero));
        Nombre(2)->setText(p.Nombre);
    } else {
        Datos(1)->setText(QStringLiteral("0"));
        Nombre(2)->setText(QStringLiteral("F1"));
    }
    // Only a supplier that exists and has a number other than 0 is asked for a password, since 0
    // is the mark for "none accepted". A refusal puts 0 back in the box, which the price load
    // below then reads.
    if (p.Existe && p.Numero != 0) {
        if (MDIInicioAutorizacion::Pedir(QStringLiteral("Contraseña Proveedor"), p.Clave, this))
            m_aceptado = p.Numero;
        else
            Datos(1)->setText(QStringLiteral("0"));
    }
    // This runs after a refusal too: the number in the box is then 0, and codes without a stored
    // price for it get price 0 and no promotion, so the previous supplier's figures do not stay in
    // the grid.
    CargarPreciosProveedor();
    CalcularTotalesPrecios();
    actualizarGuardar();
}

void FrmLicitacionesP::actualizarGuardar()
{
    if (!Guardar)
        return; // the boxes are filled before the buttons are made
    // Both tests are needed: the first rules out 0 matching an empty box, the second a number that
    // differs from the accepted one. With 12 accepted, a box holding 123 keeps the button off.
    Guardar->setEnabled(m_aceptado != 0 && qint32(ValorNumerico(Datos(1)->text())) == m_aceptado);
}

void FrmLicitacionesP::ayudaDeCaja(int indice)
{
    if (indice != 1)
        return;
    Entorno &e = entorno();
    // The chosen supplier's number goes into the box and the focus moves on,
    // which runs the supplier choice with its password.
    MostrarAyuda(Datos(1), Nombre(2), QStringLiteral("licitaciones"), AyudaPrograma(), e.base, EntornoAyudaDe(e));
}

void FrmLicitacionesP::CargarPreciosProveedor()
{
    Entorno &e = entorno();
    const qint32 numero = qint32(ValorNumerico(Datos(1)->text()));
    QHash<QString, PrecioProveedor> precios;
    ConAvisoDeError([&] { precios = LeerPreciosProveedor(e.base, e.registroActual.Licitacion, numero); });
    for (int f : filasConCodigo()) {
        // A code missing from the hash gives a default bid, price 0 and empty promotion, which
        // overwrites whatever the row held. Two lines with the same code receive the same stored
        // price.
        const PrecioProveedor p = precios.value(Fg1->texto(f, 1));
        Fg1->fijarTexto(f, 5, TextoDeValor(p.Precio));
        Fg1->fijarTexto(f, 7, p.Promocion);
    }
}

void FrmLicitacionesP::CalcularTotalesPrecios()
{
    // Each line with a code gets its rounded figures written back and adds its rounded total to
    // the sum, so the total shown is the sum of the line totals shown: 37.50 and 12.34 give 49.84.
    // Rows without a code are emptied and add nothing.
    double total = 0;
    const Rejilla::CambiosAgrupados cambios(*Fg1);
    for (int f = Fg1->filasFijas(); f < Fg1->filas(); ++f) {
        if (Fg1->texto(f, 1).isEmpty()) {
            for (int c = 1; c <= 7; ++c)
                if (!Fg1->texto(f, c).isEmpty())
                    Fg1->fijarTexto(f, c, QString());
            continue;
        }
        const TotalLineaPrecio t = CalcularLineaPrecio(valorCelda(f, 4), valorCelda(f, 5));
        Fg1->fijarTexto(f, 4, TextoDeValor(t.Cantidad));
        Fg1->fijarTexto(f, 5, TextoDeValor(t.Precio));
        Fg1->fijarTexto(f, 6, TextoDeValor(t.Total));
        Fg1->fijarTexto(f, 3, Fg1->texto(f, 3).toUpper());
        total += t.Total;
    }
    Total0->setText(FormatoNumero(total, QStringLiteral("#,##0.00")));
}

// ---- the grid

void FrmLicitacionesP::terminarEdicion(int fila, int columna)
{
    // The default QColor is invalid and carries no colour, which takes the editable mark off a
    // cell once it has been edited.
    Fg1->fijarColorFondo(fila, columna, QColor());
    CalcularTotalesPrecios();
}

void FrmLicitacionesP::siguienteCeldaPrecios(int fila, int columna)
{
    // On the last row the cell stays where it is, so Enter never asks for a row past the end.
    const int f = fila < Fg1->filas() - 1 ? fila + 1 : fila;
    Fg1->fijarCelda(f, columna);
    Fg1->mostrarCelda(f, columna);
}

bool FrmLicitacionesP::teclaRejilla(int clave, Qt::KeyboardModifiers modificadores)
{
    const int c = Fg1->columna();
    const int f = Fg1->fila();
    switch (clave) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (c == 5) {
            siguienteCeldaPrecios(f, 5);
            return true;
        }
        return VentanaDocumento::teclaRejilla(clave, modificadores);
    case Qt::Key_Delete:
        // Delete clears only what the supplier may enter: the price goes to 0 and the promotion to
        // empty. In other columns the line stays as it is, because it belongs to the tender.
        if (f >= Fg1->filasFijas()) {
            if (c == 5)
                Fg1->fijarTexto(f, 5, QStringLiteral("0"));
            else if (c == 7)
                Fg1->fijarTexto(f, 7, QString());
        }
        CalcularTotalesPrecios();
        return true;
    // These keys are reported as handled without doing anything, so the base class never sees them
    // in this grid.
    case Qt::Key_F1:
    case Qt::Key_Insert:
        return true;
    case Qt::Key_V:
        return false;
    default:
        return VentanaDocumento::teclaRejilla(clave, modificadores);
    }
}

// The array passed on has only its first element true; the other eight are initialised to false,
// whatever was chosen in the menu.
void FrmLicitacionesP::atenderMenuMovimientos(const std::array<bool, 9> &elegidos)
{
    // Only the copy: the bid grid's lines are the tender's.
    if (elegidos[0])
        VentanaDocumento::atenderMenuMovimientos({true});
}

// ---- the save

void FrmLicitacionesP::GuardarPrecios()
{
    Entorno &e = entorno();
    // The focus moves to the grid first and the button state is worked out again afterwards, so
    // the test below judges the supplier box as it stands now, not as it was at the click.
    Fg1->setFocus();
    actualizarGuardar();
    if (!Guardar->isEnabled())
        return;
    QList<LineaPrecio> lineas;
    for (int f : filasConCodigo())
        lineas.append({Fg1->texto(f, 1), valorCelda(f, 5), Fg1->texto(f, 7)});
    // The bid is stored under the accepted number and not under the text of the box. On an error
    // the window stays open with the typed prices.
    if (!ConAvisoDeError([&] { GuardarPreciosProveedor(e.base, e.registroActual.Licitacion, m_aceptado, lineas); }))
        return;
    accept();
}
