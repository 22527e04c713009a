/*
 * Provides a proxy style that paints tall scroll bars into an image, band by band, and then copies
 * that image to the screen. The image is looked up by a key made from the option, the pixel ratio
 * and the render hints, so the style draws only when no kept image matches. EstiloBarrasEnBandas
 * hands out one shared instance and replaces it when the application's style has another name.
 */
#include "estilobarras.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>

#include <algorithm>
#include <cmath>

namespace {

// A bar once painted is kept, and drawn again as it is while nothing it is
// painted from changes.
class EstiloBarras final : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *opcion, QPainter *pintor,
                            const QWidget *widget) const override
    {
        const QRect r = opcion->rect;
        const auto *barra = qstyleoption_cast<const QStyleOptionSlider *>(opcion);
        // Bars of 64 lines or fewer go straight to the base style. So does a painter that scales
        // or rotates, since the kept image is made for the device's pixel ratio alone.
        if (control != CC_ScrollBar || !barra || !pintor || !pintor->device() || r.height() <= kLineasPorBanda
            || pintor->transform().type() > QTransform::TxTranslate) {
            QProxyStyle::drawComplexControl(control, opcion, pintor, widget);
            return;
        }
        const qreal dpr = pintor->device()->devicePixelRatio();
        // A bar drawn the same way as one drawn before (every preview opens
        // on its first page at the same size) is the same picture.
        const QString clave = claveDe(*barra, dpr) + QLatin1Char('|') + QString::number(int(pintor->renderHints()));
        QImage hecha;
        for (const auto &[c, imagen] : std::as_const(m_hechas)) {
            if (c == clave)
                hecha = imagen;
        }
        if (hecha.isNull()) {
            hecha = QImage(r.size() * dpr, QImage::Format_ARGB32_Premultiplied);
            hecha.setDevicePixelRatio(dpr);
            hecha.fill(Qt::transparent);
            QImage banda(QSize(r.width(), kLineasPorBanda) * dpr, QImage::Format_ARGB32_Premultiplied);
            banda.setDevicePixelRatio(dpr);
            QPainter enHecha(&hecha);
            // Source mode copies the band's pixels as they are, transparent ones included, instead
            // of blending them.
            enHecha.setCompositionMode(QPainter::CompositionMode_Source);
            for (int y = r.top(); y <= r.bottom(); y += kLineasPorBanda) {
                // The last band takes what is left: a bar of 150 lines gives 64, 64 and 22.
                const int alto = std::min(kLineasPorBanda, r.bottom() + 1 - y);
                banda.fill(Qt::transparent);
                {
                    // The inner scope ends this painter before the band is read as an image.
                    QPainter enBanda(&banda);
                    enBanda.setRenderHints(pintor->renderHints());
                    // Brings line y of the bar to the band's top. The style paints the whole bar
                    // every time, and the band's edges cut off the rest.
                    enBanda.translate(-r.left(), -y);
                    QProxyStyle::drawComplexControl(control, opcion, &enBanda, widget);
                }
                enHecha.drawImage(QRect(0, y - r.top(), r.width(), alto), banda,
                                  QRect(0, 0, int(std::lround(r.width() * dpr)), int(std::lround(alto * dpr))));
            }
            enHecha.end();
            // The list is in order of painting, so the bar painted longest ago goes, even if it
            // was used a moment ago.
            if (m_hechas.size() >= kHechas)
                m_hechas.removeFirst();
            m_hechas.append({clave, hecha});
        }
        for (int y = r.top(); y <= r.bottom(); y += kLineasPorBanda) {
            const int alto = std::min(kLineasPorBanda, r.bottom() + 1 - y);
            pintor->drawImage(QRect(r.left(), y, r.width(), alto), hecha,
                              QRect(0, int(std::lround((y - r.top()) * dpr)), int(std::lround(r.width() * dpr)),
                                    int(std::lround(alto * dpr))));
        }
    }

private:
    static constexpr int kLineasPorBanda = 64; // the pool takes a fill of 96 lines or more
    static constexpr int kHechas = 8;

    // Everything of the option that the style paints from.
    static QString claveDe(const QStyleOptionSlider &o, qreal dpr)
    {
        // The size goes in but not the position, so equal bars in different places share one
        // image. Whatever else changes the look must be added here, or a stale image would be
        // drawn.
        return QStringLiteral("%1x%2@%3|%4|%5|%6|%7|%8|%9|%10|%11|%12|%13|%14|%15|%16")
            .arg(o.rect.width())
            .arg(o.rect.height())
            .arg(dpr)
            .arg(int(o.state))
            .arg(int(o.subControls))
            .arg(int(o.activeSubControls))
            .arg(int(o.orientation))
            .arg(o.minimum)
            .arg(o.maximum)
            .arg(o.sliderPosition)
            .arg(o.sliderValue)
            .arg(o.pageStep)
            .arg(o.singleStep)
            .arg(int(o.upsideDown) * 2 + int(o.direction))
            .arg(o.palette.cacheKey())
            .arg(int(o.styleObject != nullptr));
    }

    // Mutable because drawing is const in QStyle.
    mutable QList<std::pair<QString, QImage>> m_hechas;
};

} // namespace

QStyle *EstiloBarrasEnBandas()
{
    // Turns null if the style is destroyed, so the next call makes another.
    static QPointer<QStyle> estilo;
    static QString deEstilo;
    const QString nombre = QApplication::style()->name();
    if (!estilo || deEstilo != nombre) {
        // A fresh base style is created because QProxyStyle takes ownership of the one it gets,
        // and the application's own must stay with the application.
        estilo = new EstiloBarras(QStyleFactory::create(nombre));
        estilo->setParent(qApp);
        deEstilo = nombre;
    }
    return estilo;
}
