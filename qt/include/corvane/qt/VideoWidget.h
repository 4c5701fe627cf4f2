/// @file
/// corvane::qt::VideoWidget: a QWidget that shows a MediaPlayer's video.
#pragma once

#include <corvane/qt/Export.h>
#include <corvane/qt/MediaPlayer.h>

#include <QImage>
#include <QPointer>
#include <QWidget>

namespace corvane::qt {

/// Shows the video of its `player`, painted from the pictures the engine
/// decodes into memory: no native window handle is involved, so it works
/// wherever Qt's widgets do (X11, Wayland). The aspect ratio is kept, with
/// black bars; the engine scales the pictures down to the widget's size.
/// The widget and its player may be destroyed in either order.
class CORVANE_QT_EXPORT VideoWidget : public QWidget {
    Q_OBJECT
    /// The player whose video it shows; none shows black.
    Q_PROPERTY(corvane::qt::MediaPlayer* player READ player WRITE setPlayer NOTIFY playerChanged)

public:
    /// A widget that shows black until it has a player.
    explicit VideoWidget(QWidget* parent = nullptr);
    /// Lets go of the picture it shows.
    ~VideoWidget() override;

    /// The player whose video it shows; null for none (or once it is gone).
    MediaPlayer* player() const;
    /// Shows the video of `player` from now on; null for none.
    void setPlayer(MediaPlayer* player);

signals:
    /// `player` changed.
    void playerChanged();

protected:
    /// Paints the latest picture, scaled, aspect kept, black around it.
    void paintEvent(QPaintEvent* event) override;
    /// Tells the player the new size, for the engine's pictures.
    void resizeEvent(QResizeEvent* event) override;

private:
    void Hint();

    QPointer<MediaPlayer> player_;
    QMetaObject::Connection frames_;
    QImage frame_;  // the picture shown: its buffer is held while it is
};

}  // namespace corvane::qt
