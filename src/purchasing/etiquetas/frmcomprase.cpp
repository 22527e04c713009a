/*
 * Asks for the quantities of a run of labels and prints one label for each filled row.
 * AbrirEtiquetasCompra takes the code, description and date from the purchase window when that is
 * the parent, and the constructor puts them into the widgets and wires the grid's keys. On
 * Aceptar, Imprimir gathers the cells through Cantidades, checks them, adds the logo and hands
 * everything to ImprimirEtiquetas. The dialog closes when that succeeds and stays open otherwise.
 */
#include "frmcomprase.h"

#include "etiquetas.h"

#include "common/sesion/archivosempresa.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/entradatexto.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/botonespie.h"
#include "purchasing/compras/frmcompra.h"

#include <QDateEdit>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kFilasEtiquetas = 100; // the caption row and 99 labels
// Limits the typing in a cell, counting the decimal point: "12345.67" just fits.
constexpr int kLargoMetros = 8;

} // namespace

FrmComprasE::FrmComprasE(const QString &codigo, const QString &producto, const QDate &fecha, QWidget *padre)
    : QDialog(padre)
{
    setObjectName(QStringLiteral("FrmComprasE"));
    setWindowTitle(QStringLiteral("Compras  ETIQUETAS"));
    setModal(true);
    Entorno &e = entorno();
    auto *v = new QVBoxLayout(this);
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    v->addWidget(Frame1, 1);
    auto *marco = new QGridLayout(Frame1);
    Codigo = new QLineEdit(codigo, Frame1);
    Codigo->setObjectName(QStringLiteral("Codigo"));
    Producto = new QLabel(producto, Frame1);
    Producto->setObjectName(QStringLiteral("Producto"));
    // An invalid date arrives when the dialog is opened without a purchase window; today takes its
    // place.
    Fecha = new QDateEdit(fecha.isValid() ? fecha : QDate::currentDate(), Frame1);
    Fecha->setObjectName(QStringLiteral("Fecha"));
    Fecha->setCalendarPopup(true);
    Fecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    marco->addWidget(new QLabel(QStringLiteral("Código:"), Frame1), 0, 0);
    marco->addWidget(Codigo, 0, 1);
    marco->addWidget(Producto, 1, 0, 1, 2);
    marco->addWidget(new QLabel(QStringLiteral("Fecha:"), Frame1), 2, 0);
    marco->addWidget(Fecha, 2, 1);

    Fg1 = new Rejilla(Frame1);
    Fg1->setObjectName(QStringLiteral("Fg1"));
    {
        Rejilla::CambiosAgrupados cambios(*Fg1);
        Fg1->fijarColumnas(2);
        Fg1->fijarFilas(kFilasEtiquetas);
        Fg1->fijarFilasFijas(1);
        Fg1->fijarColumnasFijas(1);
        Fg1->fijarAnchoColumna(0, 165);
        Fg1->fijarAnchoColumna(1, 1200);
        Fg1->fijarAlineacionColumna(1, AlineacionRejilla::Centro);
        Fg1->fijarFormatoColumna(1, QStringLiteral("#,###.##"));
        Fg1->fijarTexto(0, 1, QStringLiteral("Metros"));
    }
    Fg1->fijarEditable(true);
    Fg1->fijarExtenderUltimaColumna(true);
    Fg1->fijarColorEdicion(e.sesion.ColorFoco);
    Fg1->setMinimumHeight(220);
    marco->addWidget(Fg1, 3, 0, 1, 2);
    marco->setRowStretch(3, 1);

    Aceptar = BotonPie(QStringLiteral("&Aceptar"), this);
    Cancelar = BotonPie(QStringLiteral("&Cancelar"), this);
    v->addLayout(FilaBotones({Aceptar, Cancelar}));
    // Esc on a button goes back to the grid.
    EscapeDeBotones({Aceptar, Cancelar}, [this] { return Fg1; });

    InstalarTeclasEntrada(Codigo, Cancelar);
    connect(Aceptar, &QPushButton::clicked, this, &FrmComprasE::Imprimir);
    connect(Cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(Fg1, &Rejilla::antesDeEditar, this, [this](int f, int c, bool *cancelar) {
        // Only the quantity column below the caption can be typed into.
        if (f < 1 || c != 1)
            *cancelar = true;
        Fg1->fijarLongitudMaximaEdicion(kLargoMetros);
    });
    connect(Fg1, &Rejilla::despuesDeEditar, this, [this](int f, int c) {
        // A cell holds a plain number; what has no digits is 0.
        if (c == 1)
            Fg1->fijarTexto(f, 1, TextoDeNumero(ValorNumerico(Fg1->texto(f, 1))));
    });
    connect(Fg1, &Rejilla::tecla, this, [this](int clave, Qt::KeyboardModifiers, bool *consumida) {
        if (clave == Qt::Key_Return || clave == Qt::Key_Enter) {
            *consumida = true;
            siguienteCelda();
        } else if (clave == Qt::Key_Delete) {
            *consumida = true;
            // The row test protects the caption. Clearing the cell takes its label out of the run,
            // since Cantidades skips empty cells, whereas a 0 would still print.
            if (Fg1->fila() >= 1)
                Fg1->fijarTexto(Fg1->fila(), 1, QString());
        } else if (clave == Qt::Key_Escape) {
            *consumida = true;
            // Esc in the grid does not close the dialog; it moves to Cancelar, where Enter or a
            // click can.
            Cancelar->setFocus();
        }
    });
    // Enter while typing reaches this signal rather than the one above, so the step down is
    // repeated here, after the focus returns to the grid.
    connect(Fg1, &Rejilla::teclaEnEditor, this, [this](int, int, int clave, Qt::KeyboardModifiers, bool *consumida) {
        if (clave == Qt::Key_Return || clave == Qt::Key_Enter) {
            *consumida = true;
            Fg1->setFocus();
            siguienteCelda();
        }
    });
    Fg1->fijarCelda(1, 1);
    resize(360, 460);
}

// Row order is print order, and repeats count: rows holding 7, nothing and 7 give "7.00" twice, so
// two labels.
QStringList FrmComprasE::Cantidades() const
{
    QStringList r;
    for (int f = 1; f < Fg1->filas(); ++f) {
        const QString texto = Fg1->texto(f, 1);
        if (!texto.isEmpty())
            r << CantidadEtiqueta(texto);
    }
    return r;
}

void FrmComprasE::Imprimir()
{
    DatosEtiqueta datos{Codigo->text(), Producto->text(), Fecha->date(), QImage()};
    const QStringList cantidades = Cantidades();
    const bool hecho = ConManejoDeErrores([&] {
        // Checked here before the logo is extracted, so a refused run stops early;
        // ImprimirEtiquetas checks again for its other callers.
        if (const auto rechazo = RechazoEtiquetas(datos.codigo, cantidades)) {
            if (!cantidades.isEmpty())
                throw ErrorVeltrano(*rechazo);
        }
        // With no quantities the run ends without an error, even if the code is empty, and the
        // dialog closes with nothing printed.
        if (cantidades.isEmpty())
            return;
        Entorno &e = entorno();
        // The logo is optional: if it cannot be extracted or loaded the image stays null, and
        // DibujarEtiqueta leaves its place blank.
        if (ExtraerLogotipo(e.base, e.carpetas) && QFileInfo(e.carpetas.Logotipo).isFile())
            datos.logo.load(e.carpetas.Logotipo);
        ImprimirEtiquetas(datos, cantidades);
    });
    // On failure the typed quantities remain in the grid, ready to be corrected.
    if (hecho)
        accept();
    else
        Fg1->setFocus();
}

void FrmComprasE::siguienteCelda()
{
    // One column to type into: the next cell is the next row's, the last row
    // keeping it.
    const int f = qMin(Fg1->fila() + 1, Fg1->filas() - 1);
    // From row 99 of 100 rows the minimum is 99 again. A result below 1 would be the caption row,
    // which must not become the current cell.
    if (f < 1)
        return;
    Fg1->fijarCelda(f, 1);
    Fg1->mostrarCelda(f, 1);
}

// Only builds the dialog; showing it is up to the caller. `padre` owns it, so with a null parent
// the caller must delete it.
QDialog *AbrirEtiquetasCompra(QWidget *padre)
{
    QString codigo, producto;
    QDate fecha;
    // The cast gives null for any other parent, and for none; code and description then stay empty
    // and the date invalid.
    if (auto *compra = qobject_cast<FrmCompra *>(padre)) {
        const int f = compra->Fg1->fila();
        // On a heading row there is no product to take, but the purchase's date is still used.
        if (f >= compra->Fg1->filasFijas()) {
            codigo = compra->Fg1->texto(f, 1);
            producto = compra->Fg1->texto(f, 2);
        }
        fecha = compra->Fecha->date();
    }
    return new FrmComprasE(codigo, producto, fecha, padre);
}
