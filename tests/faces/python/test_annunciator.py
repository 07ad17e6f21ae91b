"""Annunciator from Python: points on a LedWidget's bits and on a panel's
controls, the pushbuttons, the group signals and refused calls."""

import pytest
from PyQt6 import sip
from PyQt6.QtCore import QCoreApplication, QPoint, QRect, Qt
from PyQt6.QtTest import QSignalSpy, QTest

import orvled

Annunciator = orvled.Annunciator


def row_of_eight():
    led = orvled.LedWidget()
    led.setValueMode(orvled.LedWidget.ValueMode.Binary)
    led.setLedNum(8)
    return led


def test_ringback_sequence_on_a_widget_row(app):
    led = row_of_eight()
    led.setValue(1 << 7)  # the program's own bit, beside the lamps
    alarms = Annunciator()
    group = alarms.addGroup()
    assert alarms.addRow(group, led, 0, 4, Annunciator.Sequence.R) == 0
    horn = QSignalSpy(alarms.hornChanged)
    ringback = QSignalSpy(alarms.ringbackChanged)
    states = QSignalSpy(alarms.stateChanged)

    alarms.setAbnormal(2, True)
    assert alarms.state(2) == Annunciator.State.Alert
    assert alarms.lamp(2) == Annunciator.Lamp.FastFlash
    assert len(horn) == 1 and horn[0] == [group, True]
    assert len(states) == 1 and states[0][0] == 2

    alarms.acknowledgeAll()
    assert alarms.lamp(2) == Annunciator.Lamp.Steady
    assert led.value() == (1 << 7) | (1 << 2)
    assert horn[1] == [group, False]

    alarms.setAbnormal(2, False)
    assert alarms.state(2) == Annunciator.State.Ringback
    assert ringback[0] == [group, True]
    alarms.resetGroup(group)
    assert alarms.state(2) == Annunciator.State.Normal
    assert led.value() == 1 << 7
    assert ringback[1] == [group, False]


def test_first_out_and_test(app):
    alarms = Annunciator()
    group = alarms.addGroup()
    alarms.addRow(group, None, 0, 3, Annunciator.Sequence.F1A)
    first_out = QSignalSpy(alarms.firstOutChanged)
    alarms.setAbnormalBits(0, 3, 0b110)
    assert alarms.firstOut(group) == 1
    assert first_out[0] == [group, 1]
    assert alarms.state(2) == Annunciator.State.Acknowledged
    alarms.setTestAll(True)
    assert alarms.isTesting(0) and alarms.lamp(0) == Annunciator.Lamp.Steady
    alarms.setTestAll(False)
    assert alarms.lamp(0) == Annunciator.Lamp.Off


def test_refused_calls_report_and_return_minus_one(app):
    led = row_of_eight()
    alarms = Annunciator()
    group = alarms.addGroup()
    errors = QSignalSpy(alarms.errorOccurred)
    assert alarms.addPoint(group, led, 40, Annunciator.Sequence.A) == -1
    assert alarms.addPoint(group + 3, led, 0, Annunciator.Sequence.A) == -1
    alarms.acknowledge(99)
    assert len(errors) == 3
    assert alarms.pointCount() == 0


def test_rates_are_clamped_for_the_whole_program(app):
    first = Annunciator()
    second = Annunciator()
    changed = QSignalSpy(second.flashRatesChanged)
    first.setFastPhaseMs(10)
    assert second.fastPhaseMs() == 167
    assert len(changed) == 1
    first.setFastPhaseMs(200)


def panel_row(panel, top):
    control = panel.addControl(QRect(0, top, 8 * 30, 30))
    lamp = panel.dispatch(control)
    lamp.put("ValueMode", 1)
    lamp.put("LedNum", 8)
    return control, lamp


def test_manual_reset_on_a_panel_row_and_a_click(app):
    panel = orvled.LedPanel()
    panel.resize(300, 100)
    control, lamp = panel_row(panel, 40)
    lamp.put("MouseControl", True)
    lamp.put("Value", 1 << 7)  # the program's own bit, beside the lamps
    panel.show()
    assert QTest.qWaitForWindowExposed(panel)
    alarms = Annunciator()
    group = alarms.addGroup()
    assert alarms.addRow(group, panel, control, 0, 4, Annunciator.Sequence.M) == 0
    assert alarms.addPoint(group, panel, control, 5, Annunciator.Sequence.A, lockIn=False) == 4

    alarms.setAbnormal(4, True)  # point 4: bit 5
    assert alarms.lamp(4) == Annunciator.Lamp.FastFlash
    alarms.setAcknowledgeOnClick(True)
    alarms.setAbnormal(1, True)
    QTest.mouseClick(panel, Qt.MouseButton.LeftButton, Qt.KeyboardModifier.NoModifier,
                     QPoint(1 * 30 + 15, 40 + 15))
    assert alarms.state(1) == Annunciator.State.Acknowledged
    assert alarms.state(4) == Annunciator.State.Alert
    alarms.acknowledge(4)
    assert lamp.get("Value") == (1 << 7) | (1 << 5) | (1 << 1)

    alarms.setAbnormal(1, False)
    assert alarms.state(1) == Annunciator.State.AcknowledgedReturned
    alarms.resetAll()
    assert lamp.get("Value") == (1 << 7) | (1 << 5)


def test_panel_lamps_refused_and_let_go(app):
    panel = orvled.LedPanel()
    other = orvled.LedPanel()
    control, _ = panel_row(panel, 0)
    kept, kept_lamp = panel_row(panel, 40)
    alarms = Annunciator()
    group = alarms.addGroup()
    with pytest.raises(ValueError):
        alarms.addRow(group, other, control, 0, 4, Annunciator.Sequence.A)
    with pytest.raises(TypeError):
        alarms.addRow(group, None, control, 0, 4, Annunciator.Sequence.A)
    assert alarms.pointCount() == 0

    assert alarms.addRow(group, panel, control, 0, 4, Annunciator.Sequence.A) == 0
    assert alarms.addRow(group, panel, kept, 0, 4, Annunciator.Sequence.A) == 4
    alarms.setAbnormal(0, True)
    panel.removeControl(control)
    QCoreApplication.processEvents()  # the control is destroyed
    alarms.acknowledgeAll()
    assert alarms.lamp(0) == Annunciator.Lamp.Steady
    alarms.setAbnormal(5, True)
    alarms.acknowledge(5)
    assert kept_lamp.get("Value") == 1 << 1

    sip.delete(panel)
    alarms.setAbnormal(6, True)  # its lamp went with the panel
    assert alarms.lamp(6) == Annunciator.Lamp.FastFlash
    del alarms
