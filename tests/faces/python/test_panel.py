"""LedPanel from Python: controls by handle, their automation interface and
their removal."""

import pytest
from PyQt6 import sip
from PyQt6.QtCore import QRect
from PyQt6.QtTest import QSignalSpy
from PyQt6.QtWidgets import QVBoxLayout, QWidget

import orvled


def test_panel_controls_through_the_panel(app):
    window = QWidget()
    layout = QVBoxLayout(window)
    panel = orvled.LedPanel()
    layout.addWidget(panel)
    first = panel.addControl(QRect(0, 0, 120, 20))
    second = panel.addControl(QRect(0, 30, 120, 20))
    assert panel.controlCount() == 2
    assert panel.control(1) is second
    assert panel.controlGeometry(first) == QRect(0, 0, 120, 20)
    spy = QSignalSpy(panel.valueChanged)
    panel.dispatch(second).put("Value", 4)
    assert len(spy) == 1 and spy[0][0] is second and spy[0][1] == 4
    panel.setControlVisible(first, False)
    assert not panel.isControlVisible(first)
    with pytest.raises(IndexError):
        panel.control(2)


def test_removed_control_is_refused_and_its_handle_raises(app):
    panel = orvled.LedPanel()
    control = panel.addControl(QRect(0, 0, 80, 20))
    handle = panel.dispatch(control)
    panel.removeControl(control)
    with pytest.raises(ValueError):
        panel.controlGeometry(control)
    with pytest.raises(RuntimeError):
        handle.get("Value")


def test_control_of_another_panel_is_refused(app):
    one, other = orvled.LedPanel(), orvled.LedPanel()
    control = one.addControl(QRect(0, 0, 80, 20))
    with pytest.raises(ValueError):
        other.dispatch(control)


def test_panel_deleted_leaves_handles_raising(app):
    panel = orvled.LedPanel()
    handle = panel.dispatch(panel.addControl(QRect(0, 0, 80, 20)))
    before = orvled.LedPanel.liveCount()
    sip.delete(panel)
    assert orvled.LedPanel.liveCount() == before - 1
    with pytest.raises(RuntimeError):
        handle.put("Value", 1)


def test_panel_control_bag_round_trip(app, tmp_path):
    panel = orvled.LedPanel()
    source = panel.addControl(QRect(0, 0, 120, 20))
    panel.dispatch(source).put("LedNum", 9)
    panel.dispatch(source).put("Value", 3)
    panel.save_bag(source, str(tmp_path / "c.bag"))
    target = panel.addControl(QRect(0, 30, 120, 20))
    panel.load_bag(target, str(tmp_path / "c.bag"))
    assert panel.dispatch(target).get("LedNum") == 9
    assert panel.dispatch(target).get("Value") == 3
