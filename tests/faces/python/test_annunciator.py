"""Annunciator from Python: points on a LedWidget's bits, the pushbuttons,
the group signals and refused calls."""

from PyQt6.QtTest import QSignalSpy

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
