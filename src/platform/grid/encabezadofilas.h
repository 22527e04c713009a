#pragma once

#include <QHeaderView>

class Rejilla;

// The vertical header is the fixed column: one section per scrollable row.
class EncabezadoFilas : public QHeaderView
{
public:
    explicit EncabezadoFilas(Rejilla *rejilla);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *e) override;
    void paintSection(QPainter *p, const QRect &rect, int seccion) const override;

private:
    Rejilla *m_rejilla;
};
