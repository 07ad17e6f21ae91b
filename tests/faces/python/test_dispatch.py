"""The automation interface from Python: members by name and id, Python
values both ways, and failures as DispatchError."""

import pytest
from PyQt6.QtGui import QColor, QImage, QPixmap

import orvled
from orvled import LedWidget

BLUE_IMAGE = QImage(5, 4, QImage.Format.Format_RGB32)
BLUE_IMAGE.fill(QColor(0, 0, 255))

# (member, value put, what get returns)
ROUND_TRIPS = [
    ("LedNum", 16, 16),
    ("Value", 5, 5),
    ("Value", 5.5, 6),  # a Double rounds half to even for a Long
    ("Value", "7", 7),  # numeric text reads as its number
    ("MouseControl", True, True),
    ("CaptionText", "PWR", "PWR"),
    ("CaptionX", 0.25, 0.25),
    ("StyleOnColor", QColor(10, 20, 30), QColor(10, 20, 30)),
    ("StyleOnColor", 0x00332211, QColor(0x11, 0x22, 0x33)),  # 0x00BBGGRR
    ("BackColor", 0x80000005, 0x80000005),  # a system colour stays one
]


@pytest.mark.parametrize("member,value,expected", ROUND_TRIPS)
def test_put_then_get_by_name(app, member, value, expected):
    led = LedWidget(captionNum=1)
    control = led.dispatch()
    control.put(member, value)
    got = control.get(member)
    assert got == expected and type(got) is type(expected)
    assert control.get(member.lower()) == expected  # names ignore letter case


def test_members_by_dispatch_id(app):
    led = LedWidget()
    control = led.dispatch()
    value_id = control.dispid("Value")
    control.put(value_id, 9)
    assert led.value() == 9
    assert control.get(value_id) == 9
    listed = {name: (dispid, type_name) for name, dispid, type_name, _, _ in control.members()}
    assert listed["Value"] == (value_id, "Long")
    assert listed["BackColor"][1] == "OLE_COLOR"


def test_pictures_go_in_as_qimage_or_qpixmap_and_come_back_as_qpixmap(app):
    led = LedWidget()
    control = led.dispatch()
    control.put("BackPicture", BLUE_IMAGE)
    got = control.get("BackPicture")
    assert isinstance(got, QPixmap)
    assert got.size() == BLUE_IMAGE.size()
    assert got.toImage().pixelColor(2, 2) == QColor(0, 0, 255)
    control.put("BackPicture", QPixmap())
    assert led.backPicture().isNull()


def test_methods_are_called(app):
    led = LedWidget()
    refreshed = []
    led.controlChanged.connect(lambda: refreshed.append(True))
    led.dispatch().call("Refresh")
    assert refreshed


# (what is done, error number)
FAILURES = [
    (lambda c: c.put("NoSuchMember", 1), 438),
    (lambda c: c.get(123456), 438),
    (lambda c: c.call("Value"), 438),  # a property is not a method
    (lambda c: c.put("hWnd", 1), 383),
    (lambda c: c.put("LedNum", 2 ** 40), 6),
    (lambda c: c.put("Value", "seven"), 13),
]


@pytest.mark.parametrize("action,number", FAILURES)
def test_failures_raise_dispatch_error_with_number_and_description(app, action, number):
    control = LedWidget().dispatch()
    with pytest.raises(orvled.DispatchError) as failure:
        action(control)
    assert failure.value.number == number
    assert failure.value.description
    assert failure.value.description in str(failure.value)


def test_overflow_keeps_the_value(app):
    led = LedWidget(ledNum=12)
    with pytest.raises(orvled.DispatchError):
        led.dispatch().put("LedNum", 2 ** 40)
    assert led.ledNum() == 12


@pytest.mark.parametrize("member,value", [(None, 1), ("Value", object()), ("BackColor", QColor())])
def test_values_without_an_automation_form_are_python_errors(app, member, value):
    with pytest.raises((TypeError, ValueError)):
        LedWidget().dispatch().put(member, value)
