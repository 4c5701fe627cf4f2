// Where a picture goes in a rectangle with its aspect ratio kept: what the
// widget and the item share.
#pragma once

#include <QRectF>
#include <QSizeF>

namespace corvane::qt::detail {

// `picture` scaled to fit into `box`, centred in it.
inline QRectF FittedRect(QSizeF picture, const QRectF& box) {
    if (picture.isEmpty()) return box;
    const QSizeF size = picture.scaled(box.size(), Qt::KeepAspectRatio);
    return QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

}  // namespace corvane::qt::detail
