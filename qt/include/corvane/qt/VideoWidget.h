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
    explicit VideoWidget(QWidget* parent = nullptr);
    ~VideoWidget() override;

    MediaPlayer* player() const;
    void setPlayer(MediaPlayer* player);

signals:
    void playerChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Hint();

    QPointer<MediaPlayer> player_;
    QMetaObject::Connection frames_;
    QImage frame_;  // the picture shown: its buffer is held while it is
};

}  // namespace corvane::qt
