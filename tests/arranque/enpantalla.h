#pragma once

#include <QRect>
#include <QString>

// Empty when `marco` lies wholly inside `limite`; otherwise both, as the
// real-screen tests report a window outside its place.
inline QString FueraDe(const QRect &marco, const QRect &limite)
{
    if (limite.contains(marco))
        return QString();
    return QStringLiteral("fuera de %1,%2 %3x%4: %5,%6 %7x%8")
        .arg(limite.x())
        .arg(limite.y())
        .arg(limite.width())
        .arg(limite.height())
        .arg(marco.x())
        .arg(marco.y())
        .arg(marco.width())
        .arg(marco.height());
}
