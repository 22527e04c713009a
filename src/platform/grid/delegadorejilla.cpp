/*
 * Draws the scrollable cells and runs their editing, turning each model index into a grid position
 * by adding the fixed rows and columns. createEditor picks one of three editors from what
 * listaCelda gives for the cell: a button, a drop-down list or a line edit. setEditorData and
 * setModelData then recognise the editor by its type to fill it and to store its value. Marks are
 * toggled in editorEvent, without an editor.
 */
#include "delegadorejilla.h"

#include "pintorcelda.h"
#include "rejilla.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

namespace {

// The drop-down list of a list cell: the pick, or the list closed without
// one, ends the edit at once.
class ListaCelda : public QComboBox
{
public:
    using QComboBox::QComboBox;
    // Run at most once, from the event loop, after the list has closed.
    std::function<void()> alCerrar;
    void hidePopup() override
    {
        QComboBox::hidePopup();
        if (alCerrar) {
            // Copied and cleared before the timer is set, because hidePopup can be called again
            // for the same list and the edit must end only once.
            const auto cerrar = alCerrar;
            alCerrar = nullptr;
            // After the popup's own click has been delivered.
            QTimer::singleShot(0, this, cerrar);
        }
    }
};

} // namespace

// The editor of a button cell: its text, which cannot be typed over, and
// the button.
class BotonCelda : public QWidget
{
public:
    explicit BotonCelda(QWidget *padre)
        : QWidget(padre)
        , texto(new QLineEdit(this))
        , boton(new QToolButton(this))
    {
        auto *capa = new QHBoxLayout(this);
        capa->setContentsMargins(0, 0, 0, 0);
        capa->setSpacing(0);
        texto->setReadOnly(true);
        texto->setFrame(false);
        boton->setText(Rejilla::textoBoton());
        capa->addWidget(texto, 1);
        capa->addWidget(boton);
        // Focus given to the editor goes to the text, which is why its key and focus events have
        // to be passed on by the filter below.
        setFocusProxy(texto);
        texto->installEventFilter(this);
    }
    QLineEdit *texto;
    QToolButton *boton;

protected:
    // The delegate watches the editor itself: the keys that end an edit and
    // the loss of the focus reach it from the text inside.
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (objeto == texto && evento->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent *>(evento)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape || k == Qt::Key_Tab
                || k == Qt::Key_Backtab) {
                // Sent to the editor itself, where the delegate's filter sees it. Returning true
                // keeps the key from the text, which would otherwise handle it as well.
                QCoreApplication::sendEvent(this, evento);
                return true;
            }
        } else if (objeto == texto && evento->type() == QEvent::FocusOut) {
            // A new event with the same reason goes to the editor; the original still reaches the
            // text, which needs it to drop its own focus state.
            QFocusEvent salida(QEvent::FocusOut, static_cast<QFocusEvent *>(evento)->reason());
            QCoreApplication::sendEvent(this, &salida);
        }
        return QWidget::eventFilter(objeto, evento);
    }
};

DelegadoRejilla::DelegadoRejilla(Rejilla *rejilla)
    : QStyledItemDelegate(rejilla)
    , m_rejilla(rejilla)
{}

void DelegadoRejilla::paint(QPainter *p, const QStyleOptionViewItem &opcion, const QModelIndex &indice) const
{
    const ModeloRejilla *m = m_rejilla->m_modelo;
    // The view's indexes leave out the fixed cells: with one fixed row, index row 0 is row 1 of
    // the model.
    const int fila = indice.row() + m->filasFijas();
    const int columna = indice.column() + m->columnasFijas();
    const bool actual = indice == m_rejilla->currentIndex();
    const bool seleccionada = opcion.state & QStyle::State_Selected;
    // In a free selection the current cell keeps its own colours and shows
    // the focus rectangle; whole rows are highlighted whole.
    const bool resaltar = seleccionada && (!actual || m_rejilla->modoSeleccion() == Rejilla::ModoSeleccion::Filas);
    PintorCelda{m_rejilla, m}.pintar(p, fila, columna, opcion.rect, false, resaltar, actual);
    // The button shows only on the current cell, and not while an editor is open over it.
    if (actual && !m_rejilla->editando()) {
        const QRect boton = m_rejilla->rectBotonCelda();
        if (boton.isValid()) {
            const bool esBoton = m_rejilla->listaCelda(fila, columna) == Rejilla::textoBoton();
            p->save();
            p->fillRect(boton, m_rejilla->palette().color(QPalette::Button));
            p->setPen(m_rejilla->palette().color(QPalette::Dark));
            // A one-pixel outline reaches one pixel past the rectangle's width and height, so both
            // are cut by one to stay inside the button.
            p->drawRect(boton.adjusted(0, 0, -1, -1));
            p->setPen(m_rejilla->palette().color(QPalette::ButtonText));
            p->drawText(boton, Qt::AlignCenter, esBoton ? Rejilla::textoBoton() : QStringLiteral("\u25BE"));
            p->restore();
        }
    }
}

QWidget *DelegadoRejilla::createEditor(QWidget *padre, const QStyleOptionViewItem &, const QModelIndex &indice) const
{
    const ModeloRejilla *m = m_rejilla->m_modelo;
    const int fila = indice.row() + m->filasFijas();
    const int columna = indice.column() + m->columnasFijas();
    // Decides the editor: the button's text gives a button, any other text is a list of entries,
    // and an empty one leaves plain typing.
    const QString lista = m_rejilla->listaCelda(fila, columna);
    if (lista == Rejilla::textoBoton()) {
        auto *b = new BotonCelda(padre);
        b->texto->setFont(m->fuenteDe(fila, columna));
        Rejilla *r = m_rejilla;
        // The grid is the connection's context, so the click is tied to its life; row and column
        // are those the editor was made for.
        QObject::connect(b->boton, &QToolButton::clicked, r,
                         [r, fila, columna] { Q_EMIT r->botonCelda(fila, columna); });
        return b;
    }
    if (!lista.isEmpty()) {
        auto *l = new ListaCelda(padre);
        l->setFont(m->fuenteDe(fila, columna));
        // Entries are parted by a bar: "A|B" gives two.
        l->addItems(lista.split(QLatin1Char('|')));
        Rejilla *r = m_rejilla;
        // The signals are not const members, but createEditor is.
        auto *delegado = const_cast<DelegadoRejilla *>(this);
        // Ending the edit can destroy the list. The guarded pointer then turns null instead of
        // dangling, both here and in the timer below.
        QPointer<ListaCelda> editor(l);
        l->alCerrar = [r, delegado, editor, fila, columna] {
            if (!editor)
                return;
            // The order matters: the pick is stored first, then the editor closes, and
            // listaCerrada comes last so that its listeners find the new value in the cell.
            Q_EMIT delegado->commitData(editor);
            Q_EMIT delegado->closeEditor(editor, QAbstractItemDelegate::NoHint);
            Q_EMIT r->listaCerrada(fila, columna);
        };
        // Put off to the event loop, since the view places, fills and shows the editor only after
        // this method returns.
        QTimer::singleShot(0, l, [editor] {
            if (editor && editor->isVisible())
                editor->showPopup();
        });
        return l;
    }
    auto *e = new QLineEdit(padre);
    e->setFrame(false);
    e->setFont(m->fuenteDe(fila, columna));
    // Just the horizontal part of the cell's alignment is handed to the line edit.
    e->setAlignment(ModeloRejilla::alineacionQt(m->alineacionDe(fila, columna)) & Qt::AlignHorizontal_Mask);
    QPalette paleta = e->palette();
    const QColor edicion = m_rejilla->colorEdicion();
    // The grid's editing colour wins when one is set; otherwise the editor keeps the cell's own
    // background.
    paleta.setColor(QPalette::Base, edicion.isValid() ? edicion : m->fondoDe(fila, columna));
    paleta.setColor(QPalette::Text, m->textoDe(fila, columna));
    e->setPalette(paleta);
    // A mask set on the grid goes before the column's own.
    const QString mascara = !m_rejilla->mascaraEdicion().isEmpty() ? m_rejilla->mascaraEdicion()
                                                                   : m->columna(columna).mascara;
    // Mask and digit validator exclude each other: a numeric column with a mask gets the mask
    // alone.
    if (!mascara.isEmpty())
        e->setInputMask(Rejilla::mascaraQt(mascara));
    else if (const CampoCifra &campo = m->columna(columna).cifra; campo.esCifra())
        e->setValidator(new ValidadorCifra(campo, e));
    // Zero or less means no limit of the grid's, and the line edit keeps its default.
    if (m_rejilla->longitudMaximaEdicion() > 0)
        e->setMaxLength(m_rejilla->longitudMaximaEdicion());
    return e;
}

void DelegadoRejilla::setEditorData(QWidget *editor, const QModelIndex &indice) const
{
    // BotonCelda declares no Q_OBJECT, so qobject_cast cannot find it; the list is found through
    // its base class, QComboBox.
    if (auto *b = dynamic_cast<BotonCelda *>(editor)) {
        b->texto->setText(indice.data(Qt::EditRole).toString());
        return;
    }
    if (auto *l = qobject_cast<QComboBox *>(editor)) {
        // A value outside the list shows as none of its entries.
        l->setCurrentIndex(l->findText(indice.data(Qt::EditRole).toString(), Qt::MatchExactly));
        return;
    }
    auto *e = static_cast<QLineEdit *>(editor);
    e->setText(indice.data(Qt::EditRole).toString());
    // After the delegate's own filter, so the window sees Enter, Tab and
    // Esc before the delegate acts on them.
    e->installEventFilter(m_rejilla);
}

void DelegadoRejilla::setModelData(QWidget *editor, QAbstractItemModel *modelo, const QModelIndex &indice) const
{
    // A button cell takes no typed text: its value is its button's.
    if (dynamic_cast<BotonCelda *>(editor))
        return;
    if (auto *l = qobject_cast<QComboBox *>(editor)) {
        // The index is -1 when the cell's value is not in the list and nothing was picked; the
        // cell then keeps its value.
        if (l->currentIndex() >= 0)
            modelo->setData(indice, l->currentText(), Qt::EditRole);
        return;
    }
    auto *e = static_cast<QLineEdit *>(editor);
    QString texto = e->text();
    // Blanks at the ends are dropped under a mask, where they can be unfilled places; without one
    // the text is stored as typed.
    if (!e->inputMask().isEmpty())
        texto = texto.trimmed();
    modelo->setData(indice, texto, Qt::EditRole);
}

bool DelegadoRejilla::editorEvent(QEvent *evento, QAbstractItemModel *, const QStyleOptionViewItem &opcion,
                                  const QModelIndex &indice)
{
    // Only the release of the button toggles, so one click changes the mark once.
    if (evento->type() != QEvent::MouseButtonRelease)
        return false;
    const auto *raton = static_cast<QMouseEvent *>(evento);
    const ModeloRejilla *m = m_rejilla->m_modelo;
    const AspectoCelda *a = m->aspecto(indice.row() + m->filasFijas(), indice.column() + m->columnasFijas());
    // A cell may have no look of its own (null), and then it has no mark to click.
    if (raton->button() != Qt::LeftButton || !a || a->marca == MarcaCelda::Ninguna
        || !rectMarca(opcion.rect).contains(raton->position().toPoint()))
        return false;
    m_rejilla->alternarMarca(indice);
    return true;
}
