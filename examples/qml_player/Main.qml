import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvane

ApplicationWindow {
    id: window
    required property url source
    width: 480
    height: 360
    visible: true
    title: "qml_player"
    color: "black"

    MediaPlayer {
        id: player
        source: window.source
        Component.onCompleted: play()
        onMediaStatusChanged: if (mediaStatus === MediaPlayer.EndOfMedia) Qt.quit()
    }

    VideoItem {
        anchors.fill: parent
        player: player
    }

    footer: ToolBar {
        RowLayout {
            anchors.fill: parent
            Button {
                text: player.playbackState === MediaPlayer.PlayingState ? "Pause" : "Play"
                onClicked: player.playbackState === MediaPlayer.PlayingState ? player.pause()
                                                                             : player.play()
            }
            Slider {
                Layout.fillWidth: true
                from: 0
                to: Math.max(player.duration, 1)
                value: player.position
                enabled: player.seekable
                onMoved: player.position = value
            }
            Slider {
                Layout.preferredWidth: 80
                from: 0
                to: 1
                value: player.volume
                onMoved: player.volume = value
            }
            Label {
                text: player.errorString
                color: "red"
                visible: player.error !== MediaPlayer.NoError
            }
        }
    }
}
