#!/usr/bin/env python3
"""A small instrument panel: a level bar driven by a slider, a status word
counted by a timer, and a row of switches that the pointer toggles.

Run it with the installed package on the path, for example
    PYTHONPATH=<prefix>/lib/python3.11/site-packages /usr/bin/python3 panel.py
--seconds N closes it after N seconds (for a headless smoke run).
"""

import argparse
import sys

from PyQt6.QtCore import Qt, QTimer
from PyQt6.QtGui import QColor
from PyQt6.QtWidgets import (QApplication, QFormLayout, QLabel, QSlider, QVBoxLayout,
                             QWidget)

import orvled


class InstrumentPanel(QWidget):
    def __init__(self):
        super().__init__()
        self.setWindowTitle("orvled from Python")

        # A 20-LED level bar that follows the slider.
        self.level = orvled.LedWidget(ledNum=20, ledWidth=12, ledHeight=18)
        self.level.setStyleColors(0, QColor("lime"), QColor(0, 60, 0))
        self.slider = QSlider(Qt.Orientation.Horizontal, maximum=20)
        self.slider.valueChanged.connect(self.level.setValue)

        # A 16-bit status word that a timer counts up, shown in binary.
        self.status = orvled.LedWidget(ledNum=16)
        self.status.setValueMode(orvled.LedWidget.ValueMode.Binary)
        self.status.setStyleColors(0, QColor("orange"), QColor(60, 30, 0))
        self.timer = QTimer(self, interval=250)
        self.timer.timeout.connect(lambda: self.status.setValue((self.status.value() + 1) % 65536))
        self.timer.start()

        # Eight switches: a click toggles one; the label shows the word.
        self.switches = orvled.LedWidget(ledNum=8, ledWidth=24, ledHeight=24)
        self.switches.setValueMode(orvled.LedWidget.ValueMode.Binary)
        self.switches.setMouseControl(True)
        self.switches.setStyleShapeAt(0, orvled.LedWidget.StyleShape.RoundedRectangle)
        # The automation interface by member name, as a script would drive it.
        self.switches.dispatch().put("LedSeparation", 4)
        self.word = QLabel()
        self.switches.valueChanged.connect(lambda value: self.word.setText(f"{value:08b}"))
        self.switches.setValue(0b10100101)

        form = QFormLayout()
        form.addRow("Level", self.level)
        form.addRow("", self.slider)
        form.addRow("Status", self.status)
        form.addRow("Switches", self.switches)
        form.addRow("Word", self.word)
        layout = QVBoxLayout(self)
        layout.addLayout(form)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seconds", type=float, help="close after this many seconds")
    args, qt_args = parser.parse_known_args(argv[1:])
    app = QApplication(argv[:1] + qt_args)
    panel = InstrumentPanel()
    panel.show()
    if args.seconds is not None:
        QTimer.singleShot(int(args.seconds * 1000), app.quit)
    return app.exec()


if __name__ == "__main__":
    sys.exit(main(sys.argv))
