// Every property, signal handler and method of LedIndicator, for qmllint: the
// module's type information must resolve all of it with no warning.
import QtQuick
import Orvled 3.0

Item {
    id: root
    width: 400
    height: 120

    property int level: 3

    LedIndicator {
        id: led
        x: 5.5
        configuration: "panel_look.json"
        sizeMode: LedIndicator.NoSizing
        valueMode: LedIndicator.Bar
        ledNum: 12
        styleNum: 2
        captionNum: 1
        fontNum: 1
        ledID: 0
        styleID: 1
        captionID: 0
        fontID: 0
        mouseControl: true
        mouseIcon: null
        mousePointer: 2
        autoRedraw: true
        orientation: LedIndicator.Horizontal
        direction: LedIndicator.Forward
        borderWidth: 1
        borderColor: "#404040"
        outLineStyle: LedIndicator.Raised
        inLineStyle: LedIndicator.Sunken
        borderLight: "white"
        borderShadow: "gray"
        outLineWidth: 1
        inLineWidth: 1
        posX: 2
        posY: 2
        backColor: "black"
        backPicture: null
        ledWidth: 12
        ledHeight: 16
        ledSeparation: 3
        ledFont.pixelSize: 10
        styleLibrary: 0
        styleShape: LedIndicator.RoundedRectangle
        styleOffPicture: null
        styleOnPicture: null
        styleOffColor: "#300000"
        styleOnColor: "red"
        ledStyleID: 1
        captionText: "PWR"
        captionColor: "yellow"
        captionFontID: 0
        captionX: 0.5
        captionY: 0.5
        value: root.level

        onConfigurationChanged: console.log(configuration.length)
        onValueChanged: root.level = value
        onErrorOccurred: message => console.log(message)
        onChanged: console.log(hWnd)
        onDoubleClicked: refresh()
        onKeyDown: event => { if (event.key === 27) event.key = 0 }
        onKeyPressed: event => console.log(event.key, event.modifiers)
        onMousePressed: (buttons, modifiers, pos) => console.log(buttons, modifiers, pos.x)
        onStyleChanged: console.log(ledStyle(0), styleOnColorAt(0), styleOffColorAt(0))
        onCaptionChanged: console.log(captionTextAt(0), ledFontAt(0).family)

        Component.onCompleted: {
            setLedStyle(1, 1)
            setStyleColors(0, "lime", "darkgreen")
            setStylePictures(1, null, null)
            setStyleShapeAt(0, LedIndicator.Ellipse)
            setStylePreset(1, 3)
            setCaption(0, "ON", "white", 0.5, 0.5)
            setLedFontAt(0, Qt.font({ family: "Sans", pointSize: 8 }))
            setConfiguration(configuration)
        }
    }
}
