/// @file
/// corvane::qt::VideoItem: a Qt Quick item that shows a MediaPlayer's video;
/// `VideoItem` in the QML module `Corvane`.
#pragma once

#include <corvane/qt/Export.h>
#include <corvane/qt/MediaPlayer.h>

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>

namespace corvane::qt {

/// Shows the video of its `player` as a texture of the scene graph, with any
/// of Qt Quick's backends (OpenGL and the others of Qt's RHI, and the
/// software one). `fillMode` as Qt's VideoOutput has it. The item and its
/// player may be destroyed in either order.
///
///     import Corvane
///     MediaPlayer { id: player; source: "file:///home/me/clip.mp4" }
///     VideoItem { anchors.fill: parent; player: player }
class CORVANE_QT_EXPORT VideoItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    /// The player whose video it shows; none shows nothing.
    Q_PROPERTY(corvane::qt::MediaPlayer* player READ player WRITE setPlayer NOTIFY playerChanged)
    /// How the picture fills the item; PreserveAspectFit by default.
    Q_PROPERTY(FillMode fillMode READ fillMode WRITE setFillMode NOTIFY fillModeChanged)

public:
    /// As VideoOutput's fill modes.
    enum FillMode {
        Stretch,            ///< the whole item, aspect ratio not kept
        PreserveAspectFit,  ///< as large as fits, aspect kept, the rest left empty
        PreserveAspectCrop  ///< the whole item, aspect kept, the picture cut
    };
    Q_ENUM(FillMode)

    explicit VideoItem(QQuickItem* parent = nullptr);
    ~VideoItem() override;

    MediaPlayer* player() const;
    void setPlayer(MediaPlayer* player);
    FillMode fillMode() const;
    void setFillMode(FillMode mode);

signals:
    void playerChanged();
    void fillModeChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void Hint();

    QPointer<MediaPlayer> player_;
    QMetaObject::Connection frames_;
    FillMode fillMode_ = PreserveAspectFit;
    QImage frame_;           // the latest picture, for the next frame of the scene
    bool newFrame_ = false;  // frame_ is not in the texture yet
};

}  // namespace corvane::qt
