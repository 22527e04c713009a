#pragma once

#include <QStyledItemDelegate>

class Rejilla;

// Paints the grid's scrollable cells, makes their editor (a line edit with the
// cell's font, colours, alignment and edit mask) and toggles a check mark on
// a click over it.
class DelegadoRejilla : public QStyledItemDelegate
{
public:
    explicit DelegadoRejilla(Rejilla *rejilla);

    void paint(QPainter *p, const QStyleOptionViewItem &opcion, const QModelIndex &indice) const override;
    QWidget *createEditor(QWidget *padre, const QStyleOptionViewItem &, const QModelIndex &indice) const override;
    void setEditorData(QWidget *editor, const QModelIndex &indice) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *modelo, const QModelIndex &indice) const override;
    bool editorEvent(QEvent *evento, QAbstractItemModel *, const QStyleOptionViewItem &opcion,
                     const QModelIndex &indice) override;

private:
    Rejilla *m_rejilla;
};
