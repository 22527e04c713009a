#include "estilobarras.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionComplex>

#include <algorithm>
#include <cmath>

namespace {

class EstiloBarras final : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *opcion, QPainter *pintor,
                            const QWidget *widget) const override
    {
        constexpr int kLineasPorBanda = 64; // the pool takes a fill of 96 lines or more
        const QRect r = opcion->rect;
        if (control != CC_ScrollBar || !pintor || !pintor->device() || r.height() <= kLineasPorBanda
            || pintor->transform().type() > QTransform::TxTranslate) {
            QProxyStyle::drawComplexControl(control, opcion, pintor, widget);
            return;
        }
        const qreal dpr = pintor->device()->devicePixelRatio();
        QImage banda(QSize(r.width(), kLineasPorBanda) * dpr, QImage::Format_ARGB32_Premultiplied);
        banda.setDevicePixelRatio(dpr);
        for (int y = r.top(); y <= r.bottom(); y += kLineasPorBanda) {
            const int alto = std::min(kLineasPorBanda, r.bottom() + 1 - y);
            banda.fill(Qt::transparent);
            {
                QPainter enBanda(&banda);
                enBanda.setRenderHints(pintor->renderHints());
                enBanda.translate(-r.left(), -y);
                QProxyStyle::drawComplexControl(control, opcion, &enBanda, widget);
            }
            pintor->drawImage(QRect(r.left(), y, r.width(), alto), banda,
                              QRect(0, 0, int(std::lround(r.width() * dpr)), int(std::lround(alto * dpr))));
        }
    }
};

} // namespace

QStyle *EstiloBarrasEnBandas()
{
    static QPointer<QStyle> estilo;
    static QString deEstilo;
    const QString nombre = QApplication::style()->name();
    if (!estilo || deEstilo != nombre) {
        estilo = new EstiloBarras(QStyleFactory::create(nombre));
        estilo->setParent(qApp);
        deEstilo = nombre;
    }
    return estilo;
}
