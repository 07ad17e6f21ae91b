"""LedWidget as a PyQt6 widget: types, ownership, properties, signals, input."""

import pytest
from PyQt6 import sip
from PyQt6.QtCore import QCoreApplication, QEvent, QPoint, Qt, QTimer
from PyQt6.QtGui import QColor, QFont, QImage, QPixmap
from PyQt6.QtTest import QSignalSpy, QTest
from PyQt6.QtWidgets import QApplication, QVBoxLayout, QWidget

import orvled
from orvled import LedWidget


def deferred_deletes():
    QCoreApplication.sendPostedEvents(None, QEvent.Type.DeferredDelete.value)


def test_widgets_are_qwidgets(app):
    assert issubclass(orvled.LedWidget, QWidget)
    assert issubclass(orvled.LedPanel, QWidget)
    led = LedWidget()
    assert led.metaObject().className() == "orv::LedWidget"


def test_layout_keeps_the_widget_and_hands_it_back_as_led_widget(app):
    window = QWidget()
    layout = QVBoxLayout(window)
    layout.addWidget(LedWidget(ledNum=12))  # no Python reference kept
    before = LedWidget.liveCount()
    QCoreApplication.processEvents()
    led = layout.itemAt(0).widget()
    assert type(led) is LedWidget
    assert led.ledNum() == 12
    assert LedWidget.liveCount() == before
    del window  # the window owns the layout and the LED
    assert sip.isdeleted(led)
    assert LedWidget.liveCount() == before - 1


def test_parent_given_in_python_owns_the_widget(app):
    parent = QWidget()
    before = LedWidget.liveCount()
    LedWidget(parent)
    assert LedWidget.liveCount() == before + 1
    assert type(parent.findChild(LedWidget)) is LedWidget
    parent.deleteLater()
    deferred_deletes()
    assert LedWidget.liveCount() == before


def test_deleted_from_cpp_then_used_from_python(app):
    led = LedWidget()
    control = led.dispatch()
    before = LedWidget.liveCount()
    led.deleteLater()
    deferred_deletes()
    assert LedWidget.liveCount() == before - 1
    assert sip.isdeleted(led)
    with pytest.raises(RuntimeError):
        led.value()
    assert not control.isAlive()
    with pytest.raises(RuntimeError):
        control.get("Value")


def test_deleted_from_python_with_a_parent(app):
    parent = QWidget()
    led = LedWidget(parent)
    before = LedWidget.liveCount()
    sip.delete(led)
    assert LedWidget.liveCount() == before - 1
    assert parent.findChild(LedWidget) is None
    del parent  # must not delete the LED again


def test_python_subclass_keeps_the_widget_drawing(app):
    class Counted(LedWidget):
        def __init__(self):
            super().__init__()
            self.paints = 0

        def paintEvent(self, event):
            self.paints += 1
            super().paintEvent(event)

    led = Counted()
    led.setValue(3)
    led.resize(led.sizeHint())
    image = led.grab().toImage()
    assert led.paints >= 1
    assert image == led.backingImage().convertToFormat(image.format())


RED = QColor(255, 0, 0)
PIXMAP = QPixmap(QImage(4, 3, QImage.Format.Format_RGB32))
PIXMAP.fill(QColor(0, 0, 255))

# (property, setter, value): the getter is the property's name.
PROPERTIES = [
    ("value", "setValue", 7),
    ("ledNum", "setLedNum", 16),
    ("valueMode", "setValueMode", LedWidget.ValueMode.Binary),
    ("sizeMode", "setSizeMode", LedWidget.SizeMode.ByControl),
    ("orientation", "setOrientation", LedWidget.Orientation.Vertical),
    ("direction", "setDirection", LedWidget.Direction.Backward),
    ("outLineStyle", "setOutLineStyle", LedWidget.LineStyle.Sunken),
    ("styleShape", "setStyleShape", LedWidget.StyleShape.Rectangle),
    ("styleOnColor", "setStyleOnColor", RED),
    ("backColor", "setBackColor", QColor(1, 2, 3)),
    ("borderWidth", "setBorderWidth", 3),
    ("mouseControl", "setMouseControl", True),
    ("captionX", "setCaptionX", 0.25),
    ("ledFont", "setLedFont", QFont("Liberation Sans", 14)),
]


@pytest.mark.parametrize("name,setter,value", PROPERTIES, ids=[p[0] for p in PROPERTIES])
def test_property_through_setter_and_qt_property(app, name, setter, value):
    led = LedWidget(captionNum=1)
    getattr(led, setter)(value)
    got = getattr(led, name)()
    assert got == value or (isinstance(value, QFont) and got.family() == value.family())
    other = LedWidget(captionNum=1)
    assert other.setProperty(name, value)
    assert getattr(other, name)() == got


def test_pictures_are_qpixmaps(app):
    led = LedWidget()
    led.setBackPicture(PIXMAP)
    assert led.backPicture().size() == PIXMAP.size()
    assert led.backPicture().toImage().pixelColor(0, 0) == QColor(0, 0, 255)
    led.setStylePictures(0, PIXMAP, QPixmap())
    led.setStyleID(0)
    assert not led.styleOnPicture().isNull()
    assert led.styleOffPicture().isNull()


def test_enums_are_python_enums_and_ints_are_refused(app):
    led = LedWidget()
    assert LedWidget.ValueMode.Binary.name == "Binary"
    with pytest.raises(TypeError):
        led.setValueMode(1)


def test_direct_forms_name_the_element(app):
    led = LedWidget(ledNum=4, styleNum=2, captionNum=1)
    led.setLedStyle(2, 1)
    led.setStyleColors(1, RED, QColor(0, 0, 0))
    led.setCaption(0, "PWR", QColor(255, 255, 0), 0.5, 0.5)
    assert led.ledStyle(2) == 1
    assert led.styleOnColorAt(1) == RED
    assert led.captionTextAt(0) == "PWR"
    assert led.ledID() == 0 and led.styleID() == 0


def test_refused_value_reports_and_leaves_the_property(app):
    led = LedWidget(ledNum=8)
    errors = []
    led.errorOccurred.connect(errors.append)
    led.setLedStyle(99, 0)
    assert errors and led.ledNum() == 8


@pytest.mark.parametrize("change", [
    lambda led: led.setValue(5),
    lambda led: led.setProperty("value", 5),
    lambda led: led.dispatch().put("Value", 5),
    lambda led: led.setConfiguration(LedWidget(value=5).configuration()),
], ids=["slot", "property", "dispatch", "configuration"])
def test_value_changed_for_every_way_of_setting(app, change):
    led = LedWidget()
    spy = QSignalSpy(led.valueChanged)
    change(led)
    assert len(spy) == 1 and spy[0] == [5]


def test_slider_drives_the_led_through_a_connection(app):
    from PyQt6.QtWidgets import QSlider
    slider = QSlider(maximum=10)
    led = LedWidget()
    slider.valueChanged.connect(led.setValue)
    slider.setValue(6)
    assert led.value() == 6


def test_click_sets_the_value_and_raises_changed(app):
    led = LedWidget(ledNum=10, mouseControl=True)
    led.resize(led.sizeHint())
    led.show()
    changed = QSignalSpy(led.changed)
    values = QSignalSpy(led.valueChanged)
    pressed = []
    led.mousePressed.connect(lambda buttons, modifiers, pos: pressed.append((buttons, pos)))
    QTest.mouseClick(led, Qt.MouseButton.LeftButton, Qt.KeyboardModifier.NoModifier,
                     QPoint(led.width() - 8, led.height() // 2))
    assert len(changed) == 1
    assert len(values) == 1 and values[0][0] == led.value() > 0
    assert pressed and pressed[0][0] == Qt.MouseButton.LeftButton


class KeyRecorder(QWidget):
    def __init__(self):
        super().__init__()
        self.keys = []

    def keyPressEvent(self, event):
        self.keys.append(event.key())


@pytest.mark.parametrize("swallow", [False, True])
def test_key_signals_pass_the_code_by_reference(app, swallow):
    parent = KeyRecorder()
    led = LedWidget(parent, mouseControl=True)
    parent.show()
    led.setFocus()
    seen = []

    def on_down(code, modifiers):
        seen.append(code.value())
        if swallow:
            code.setValue(0)

    led.keySignals().keyDown.connect(on_down)
    QTest.keyClick(led, Qt.Key.Key_A)
    assert seen == [65]
    assert parent.keys == ([] if swallow else [Qt.Key.Key_A.value])


def test_key_code_kept_past_its_signal_raises(app):
    led = LedWidget(mouseControl=True)
    led.show()
    kept = []
    led.keySignals().keyPressed.connect(kept.append)
    QTest.keyClick(led, Qt.Key.Key_B)
    assert kept
    with pytest.raises(RuntimeError):
        kept[0].value()


@pytest.mark.parametrize("accept", [True, False])
def test_property_sheet_opens_on_the_control(app, accept):
    led = LedWidget()
    seen = []

    def answer():
        sheet = QApplication.activeModalWidget()
        seen.append(sheet.windowTitle())
        sheet.accept() if accept else sheet.reject()

    QTimer.singleShot(0, answer)
    assert led.show_property_sheet() is accept
    assert seen == ["LED 属性"]


def test_every_qt_property_signal_and_slot_is_reachable_from_python(app):
    # The .sip declarations are written by hand; this catches one that falls
    # behind the C++ class.
    meta = LedWidget.staticMetaObject
    missing = []
    for i in range(meta.propertyOffset(), meta.propertyCount()):
        prop = meta.property(i)
        name = prop.name()
        capitalised = name[0].upper() + name[1:]
        if not hasattr(LedWidget, name) and not hasattr(LedWidget, "is" + capitalised):
            missing.append(name)
        if prop.isWritable() and not hasattr(LedWidget, "set" + capitalised):
            missing.append("set" + capitalised)
    key_signals = {"keyDown", "keyPressed", "keyUp"}
    led = LedWidget()
    for i in range(meta.methodOffset(), meta.methodCount()):
        method = meta.method(i)
        name = bytes(method.name()).decode()
        if method.access() != method.Access.Public:
            continue
        # On the classes: PyQt finds any slot or signal of an instance through
        # its meta-object, wrapped or not.
        owner = type(led.keySignals()) if name in key_signals else LedWidget
        if not hasattr(owner, name):
            missing.append(name)
    assert missing == []
