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

    /// An item that shows nothing until it has a player.
    explicit VideoItem(QQuickItem* parent = nullptr);
    /// Lets go of the picture it shows.
    ~VideoItem() override;

    /// The player whose video it shows; null for none (or once it is gone).
    MediaPlayer* player() const;
    /// Shows the video of `player` from now on; null for none.
    void setPlayer(MediaPlayer* player);
    /// How the picture fills the item.
    FillMode fillMode() const;
    /// Fills the item as `mode` says.
    void setFillMode(FillMode mode);

signals:
    /// `player` changed.
    void playerChanged();
    /// `fillMode` changed.
    void fillModeChanged();

protected:
    /// The latest picture as a texture of the scene graph, placed as `fillMode` says.
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;
    /// Tells the player the new size, for the engine's pictures.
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
