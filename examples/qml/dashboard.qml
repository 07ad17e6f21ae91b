// A small dashboard of LED indicators. Run it from the build tree with
//   QML_IMPORT_PATH=build/qml qml examples/qml/dashboard.qml
// or, once installed, with `qml examples/qml/dashboard.qml`.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Window
import Orvled 3.0

Window {
    id: window
    width: 560
    height: 290
    visible: true
    color: "#23272b"
    title: "Orvled dashboard"

    RowLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 24

        // A level meter: a look saved as a property bag (green, yellow and
        // red styles, vertical, counting upwards), driven by the slider.
        LedIndicator {
            id: meter
            Layout.alignment: Qt.AlignTop
            configuration: "level_meter.json"
            value: Math.round(level.value)
        }

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: 10

            Label { text: "Level " + meter.value + " of " + meter.ledNum; color: "white" }
            Slider {
                id: level
                Layout.fillWidth: true
                from: 0
                to: meter.ledNum
                value: 7
            }

            Label { text: "Throttle " + throttle.value + " (click or drag the LEDs)"; color: "white" }
            LedIndicator {
                id: throttle
                ledNum: 20
                ledWidth: 12
                ledHeight: 18
                ledSeparation: 3
                mouseControl: true
                styleShape: LedIndicator.Rectangle
                styleOnColor: "#ffa000"
                styleOffColor: "#3a2a08"
                backColor: "#23272b"
                borderWidth: 0
                value: 12
            }

            Label { text: "Seconds, in binary: " + clock.value; color: "white" }
            LedIndicator {
                id: clock
                valueMode: LedIndicator.Binary
                ledNum: 8
                ledWidth: 18
                ledHeight: 18
                styleOnColor: "#40c8ff"
                styleOffColor: "#0e2c3a"
                backColor: "#23272b"
                borderWidth: 0

                Timer {
                    interval: 1000
                    running: true
                    repeat: true
                    onTriggered: clock.value = (clock.value + 1) % 256
                }
            }
        }
    }
}
