/*
 * Paints the icon with QPainter as four antialiased ellipses drawn back to front: the raised bezel
 * ring, the sunken well, the red glass and a white highlight. Each ellipse is smaller than the one
 * before and covers its centre.
 */
#include "pages/about_icon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace orv {

QImage DrawAboutIcon()
{
    // Filled transparent so that the corners outside the outer circle stay clear.
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    // The bezel is lit from the top left: a raised outer ring around a sunken
    // well, the two gradients running opposite ways.
    QLinearGradient raised(QPointF(4, 4), QPointF(28, 28));
    raised.setColorAt(0.0, QColor(236, 236, 236));
    raised.setColorAt(1.0, QColor(104, 104, 104));
    painter.setPen(QPen(QColor(72, 72, 72), 1.0));
    painter.setBrush(raised);
    // The half-pixel offsets centre the 1-pixel pen on pixel centres; the ring runs from 1.5 to
    // 30.5.
    painter.drawEllipse(QRectF(1.5, 1.5, 29.0, 29.0));

    QLinearGradient sunken(QPointF(6, 6), QPointF(26, 26));
    sunken.setColorAt(0.0, QColor(112, 112, 112));
    sunken.setColorAt(1.0, QColor(216, 216, 216));
    painter.setPen(Qt::NoPen);
    painter.setBrush(sunken);
    painter.drawEllipse(QRectF(4.5, 4.5, 23.0, 23.0));

    // The focal point at (13, 12) lies up and left of the centre (16, 16), so the brightest red
    // sits toward the top left, where the bezel is lit.
    QRadialGradient glass(QPointF(16, 16), 10.0, QPointF(13, 12));
    glass.setColorAt(0.0, QColor(255, 96, 96));
    glass.setColorAt(0.6, QColor(224, 0, 0));
    glass.setColorAt(1.0, QColor(136, 0, 0));
    painter.setPen(QPen(QColor(96, 0, 0), 1.0));
    painter.setBrush(glass);
    painter.drawEllipse(QRectF(6.5, 6.5, 19.0, 19.0));

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 224));
    // An alpha of 224 lets a little of the red show through the highlight.
    painter.drawEllipse(QRectF(10.0, 9.5, 6.0, 4.0));
    return image;
}

}  // namespace orv
