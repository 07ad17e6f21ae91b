// The packaged QML module: imported, created, read back, then the program ends.
import QtQuick
import Orvled 3.0

Item {
    LedIndicator {
        id: led
        ledNum: 12
        value: 5
    }
    Component.onCompleted: {
        console.log("Orvled LedIndicator " + led.ledNum + " " + led.value)
        Qt.exit(0)
    }
}
