/*
 * Lays out the list dialog and turns a chosen row into a result. Derived dialogs add rows with
 * agregar and then call ubicar, which needs them present to find the starting row. Enter, a
 * double-click and Aceptar all pass through aceptarFila to terminar, which stores the text and
 * closes. Any other way of closing leaves the result without a value, so callers can tell a cancel
 * from a chosen text.
 */
#include "frmreportelista.h"

#include "platform/grid/rejilla.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

FrmReporteLista::FrmReporteLista(const QString &titulo, const QString &encabezado, int anchoTexto, QWidget *padre)
    : QDialog(padre)
    , Lista(new Rejilla(this))
    , Texto(new QLineEdit(this))
    , Status(new QLabel(this))
    , Botones(new QVBoxLayout)
    , Aceptar(new QPushButton(QStringLiteral("Aceptar"), this))
    , Cancelar(new QPushButton(QStringLiteral("Cancelar"), this))
{
    setWindowTitle(titulo);
    Lista->fijarColumnas(2);
    Lista->fijarFilasFijas(1);
    Lista->fijarColumnasFijas(1);
    Lista->fijarFilas(1);
    Lista->fijarTexto(0, 1, encabezado);
    Lista->fijarAnchoColumna(0, 300);
    Lista->fijarAnchoColumna(1, anchoTexto);
    Lista->fijarAlineacionColumna(0, AlineacionRejilla::Centro);
    Lista->fijarAlineacionFija(0, AlineacionRejilla::Centro);
    // Widths come in twips, 15 to a pixel: 3000 gives 3000 / 15 + 80 = 280 pixels.
    Lista->setMinimumSize(anchoTexto / 15 + 80, 200);
    Texto->setReadOnly(true);
    auto *capa = new QVBoxLayout(this);
    capa->addWidget(Lista, 1);
    auto *abajo = new QHBoxLayout;
    auto *marco = new QVBoxLayout;
    marco->addWidget(Status);
    marco->addWidget(Texto);
    abajo->addLayout(marco, 1);
    abajo->addLayout(Botones);
    Botones->addWidget(Aceptar);
    Botones->addWidget(Cancelar);
    capa->addLayout(abajo);
    // With auto-default on, QDialog could press a button on Enter instead of taking the current
    // row.
    for (QPushButton *b : {Aceptar, Cancelar})
        b->setAutoDefault(false);

    // A move to another column is sent back to column 1, and the text box is written only for
    // column 1.
    connect(Lista, &Rejilla::celdaCambiada, this, [this](int fila, int columna) {
        if (columna != 1) {
            Lista->fijarCelda(fila, 1);
            return;
        }
        Texto->setText(Lista->texto(fila, 1));
    });
    // A double-click on the heading row is ignored.
    connect(Lista, &Rejilla::dobleClic, this, [this] {
        if (Lista->filaRaton() >= 1)
            aceptarFila();
    });
    connect(Lista, &Rejilla::tecla, this, [this](int tecla, Qt::KeyboardModifiers, bool *consumida) {
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            *consumida = true;
            aceptarFila();
        }
    });
    connect(Aceptar, &QPushButton::clicked, this, &FrmReporteLista::aceptarFila);
    connect(Cancelar, &QPushButton::clicked, this, [this] { reject(); });
}

void FrmReporteLista::agregar(int numero, const QString &texto)
{
    Lista->agregarFila(QString::number(numero) + QLatin1Char('\t') + texto);
}

void FrmReporteLista::ajustarAncho()
{
    // Adds up the columns, the row header if visible, both frame edges and a vertical scroll bar,
    // whether or not one is showing. The result can only raise the minimum width.
    const QHeaderView *filas = Lista->verticalHeader();
    const int ancho = Lista->horizontalHeader()->length() + (filas->isHidden() ? 0 : filas->width())
                      + 2 * Lista->frameWidth()
                      + Lista->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Lista);
    Lista->setMinimumWidth(std::max(Lista->minimumWidth(), ancho));
}

void FrmReporteLista::ubicar(const QString &buscado)
{
    int fila = 1;
    for (int f = 1; f < Lista->filas(); ++f) {
        if (Lista->texto(f, 1).compare(buscado, Qt::CaseInsensitive) == 0) {
            fila = f;
            break;
        }
    }
    // With no rows under the heading, filas() is 1 and so is fila: nothing is selected and
    // m_ubicada stays 0, which makes showEvent skip its scrolling.
    if (fila >= Lista->filas())
        return;
    Lista->fijarCelda(fila, 1);
    m_ubicada = fila;
    Texto->setText(Lista->texto(fila, 1));
}

void FrmReporteLista::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (m_ubicada <= 0 || m_ubicada >= Lista->filas())
        return;
    // Row 10 puts row 7 at the top; rows 1 to 3 need no scrolling.
    if (m_ubicada > 3)
        Lista->fijarFilaSuperior(m_ubicada - 3);
    Lista->mostrarCelda(m_ubicada, 1);
}

void FrmReporteLista::aceptarFila()
{
    // The heading row is never a result; the dialog just stays open.
    if (Lista->filas() <= 1 || Lista->fila() < 1)
        return;
    terminar(Lista->texto(Lista->fila(), 1));
}

void FrmReporteLista::terminar(const QString &resultado)
{
    m_resultado = resultado;
    accept();
}

void FrmReporteLista::keyPressEvent(QKeyEvent *evento)
{
    // The dialog sees the keys first: Enter accepts wherever the focus is.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        // Consumed even when aceptarFila refuses, so QDialog's own Enter handling does not run.
        evento->accept();
        aceptarFila();
        return;
    }
    QDialog::keyPressEvent(evento);
}
