#include "delegadorejilla.h"

#include "pintorcelda.h"
#include "rejilla.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

DelegadoRejilla::DelegadoRejilla(Rejilla *rejilla)
    : QStyledItemDelegate(rejilla)
    , m_rejilla(rejilla)
{}

void DelegadoRejilla::paint(QPainter *p, const QStyleOptionViewItem &opcion, const QModelIndex &indice) const
{
    const ModeloRejilla *m = m_rejilla->m_modelo;
    const int fila = indice.row() + m->filasFijas();
    const int columna = indice.column() + m->columnasFijas();
    const bool actual = indice == m_rejilla->currentIndex();
    const bool seleccionada = opcion.state & QStyle::State_Selected;
    // In a free selection the current cell keeps its own colours and shows
    // the focus rectangle; whole rows are highlighted whole.
    const bool resaltar = seleccionada && (!actual || m_rejilla->modoSeleccion() == Rejilla::ModoSeleccion::Filas);
    PintorCelda{m_rejilla, m}.pintar(p, fila, columna, opcion.rect, false, resaltar, actual);
}

QWidget *DelegadoRejilla::createEditor(QWidget *padre, const QStyleOptionViewItem &, const QModelIndex &indice) const
{
    const ModeloRejilla *m = m_rejilla->m_modelo;
    const int fila = indice.row() + m->filasFijas();
    const int columna = indice.column() + m->columnasFijas();
    auto *e = new QLineEdit(padre);
    e->setFrame(false);
    e->setFont(m->fuenteDe(fila, columna));
    e->setAlignment(ModeloRejilla::alineacionQt(m->alineacionDe(fila, columna)) & Qt::AlignHorizontal_Mask);
    QPalette paleta = e->palette();
    const QColor edicion = m_rejilla->colorEdicion();
    paleta.setColor(QPalette::Base, edicion.isValid() ? edicion : m->fondoDe(fila, columna));
    paleta.setColor(QPalette::Text, m->textoDe(fila, columna));
    e->setPalette(paleta);
    const QString mascara = !m_rejilla->mascaraEdicion().isEmpty() ? m_rejilla->mascaraEdicion()
                                                                   : m->columna(columna).mascara;
    if (!mascara.isEmpty())
        e->setInputMask(Rejilla::mascaraQt(mascara));
    else if (const CampoCifra &campo = m->columna(columna).cifra; campo.esCifra())
        e->setValidator(new ValidadorCifra(campo, e));
    if (m_rejilla->longitudMaximaEdicion() > 0)
        e->setMaxLength(m_rejilla->longitudMaximaEdicion());
    return e;
}

void DelegadoRejilla::setEditorData(QWidget *editor, const QModelIndex &indice) const
{
    auto *e = static_cast<QLineEdit *>(editor);
    e->setText(indice.data(Qt::EditRole).toString());
    // After the delegate's own filter, so the window sees Enter, Tab and
    // Esc before the delegate acts on them.
    e->installEventFilter(m_rejilla);
}

void DelegadoRejilla::setModelData(QWidget *editor, QAbstractItemModel *modelo, const QModelIndex &indice) const
{
    auto *e = static_cast<QLineEdit *>(editor);
    QString texto = e->text();
    if (!e->inputMask().isEmpty())
        texto = texto.trimmed();
    modelo->setData(indice, texto, Qt::EditRole);
}

bool DelegadoRejilla::editorEvent(QEvent *evento, QAbstractItemModel *, const QStyleOptionViewItem &opcion,
                                  const QModelIndex &indice)
{
    if (evento->type() != QEvent::MouseButtonRelease)
        return false;
    const auto *raton = static_cast<QMouseEvent *>(evento);
    const ModeloRejilla *m = m_rejilla->m_modelo;
    const AspectoCelda *a = m->aspecto(indice.row() + m->filasFijas(), indice.column() + m->columnasFijas());
    if (raton->button() != Qt::LeftButton || !a || a->marca == MarcaCelda::Ninguna
        || !rectMarca(opcion.rect).contains(raton->position().toPoint()))
        return false;
    m_rejilla->alternarMarca(indice);
    return true;
}
