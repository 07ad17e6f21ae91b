// An annunciator panel of 4 x 8 alarm lamps, one row per sequence, with
// simulated process inputs, the Acknowledge, Reset and Test pushbuttons and
// a horn lamp. Run it from the build tree with
//   QML_IMPORT_PATH=build/qml qml examples/qml/annunciator.qml
// A click on a flashing lamp acknowledges it. Its lamps flash in step with
// those of every other annunciator of the program.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Window
import Orvled 3.0

Window {
    id: window
    width: 820
    height: 420
    visible: true
    color: "#2b2b2b"
    title: "Orvled annunciator"

    readonly property var sequences: [Annunciator.A, Annunciator.M, Annunciator.R, Annunciator.F1A]
    readonly property var names: ["A  auto reset", "M  manual reset", "R  ringback", "F1A  first out"]
    readonly property var captions: [
        "TANK 1 HIGH", "TANK 1 LOW", "TANK 2 HIGH", "TANK 2 LOW",
        "PUMP 1 TRIP", "PUMP 2 TRIP", "FEED FLOW", "DRAIN",
        "BOILER PRESS", "BOILER TEMP", "STEAM LEAK", "FLAME FAIL",
        "FUEL LOW", "AIR LOW", "STACK TEMP", "WATER LOW",
        "COOLER TEMP", "COOLER FLOW", "FAN 1 FAIL", "FAN 2 FAIL",
        "OIL PRESS", "OIL TEMP", "FILTER DP", "VIBRATION",
        "MAIN BREAKER", "BUS VOLTS", "UPS ON BATT", "GEN FAIL",
        "EARTH FAULT", "FIRE", "GAS", "E-STOP"]
    property int horns: 0
    property int ringbacks: 0

    Annunciator {
        id: alarms
        acknowledgeOnClick: true
        onHornChanged: (group, on) => window.horns += on ? 1 : -1
        onRingbackChanged: (group, on) => window.ringbacks += on ? 1 : -1
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 6

        Repeater {
            model: 4
            delegate: ColumnLayout {
                id: row
                required property int index
                spacing: 2
                Label { text: window.names[index]; color: "#dddddd" }
                LedIndicator {
                    id: lamps
                    Layout.preferredWidth: 8 * 96
                    Layout.preferredHeight: 36
                    valueMode: LedIndicator.Binary
                    sizeMode: LedIndicator.ByControl
                    ledNum: 8
                    mouseControl: true
                    Component.onCompleted: {
                        setStyleShapeAt(0, LedIndicator.RoundedRectangle)
                        setStyleColors(0, "#ff4020", "#461410")
                        alarms.addRow(alarms.addGroup(), lamps, 0, 8, window.sequences[index])
                    }
                }
                Row {
                    Repeater {
                        model: 8
                        delegate: Label {
                            required property int index
                            width: 96
                            horizontalAlignment: Text.AlignHCenter
                            font.pixelSize: 10
                            color: "#bbbbbb"
                            text: window.captions[row.index * 8 + index]
                        }
                    }
                }
            }
        }

        RowLayout {
            Button { text: "Acknowledge"; onClicked: alarms.acknowledgeAll() }
            Button { text: "Reset"; onClicked: alarms.resetAll() }
            Button {
                text: "Test (hold)"
                onPressed: alarms.setTestAll(true)
                onReleased: alarms.setTestAll(false)
            }
            CheckBox { id: simulate; text: "Simulate process"; checked: true }
            Item { Layout.fillWidth: true }
            Label {
                color: "#ffcc00"
                text: window.horns > 0 ? "HORN" : window.ringbacks > 0 ? "RINGBACK" : "silent"
            }
        }
    }

    // The process: now and then a condition goes abnormal, or back to normal.
    Timer {
        interval: 400
        running: simulate.checked
        repeat: true
        onTriggered: {
            const point = Math.floor(Math.random() * alarms.pointCount)
            const abnormal = alarms.isAbnormal(point)
            if (abnormal ? Math.random() < 0.66 : Math.random() < 0.25)
                alarms.setAbnormal(point, !abnormal)
        }
    }
}
