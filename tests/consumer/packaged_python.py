"""The packaged Python module and Designer plugin, from the scratch root."""

import sys

from PyQt6.QtCore import QPluginLoader
from PyQt6.QtWidgets import QApplication

import orvled

root, designer_plugin = sys.argv[1], sys.argv[2]
if not orvled.__file__.startswith(root + "/"):
    sys.exit(f"orvled was imported from {orvled.__file__}, not from {root}")

app = QApplication(["packaged"])
led = orvled.LedWidget(ledNum=12)
led.setValue(5)
if (led.ledNum(), led.value(), led.metaObject().className()) != (12, 5, "orv::LedWidget"):
    sys.exit("the packaged LedWidget does not keep its properties")

loader = QPluginLoader(designer_plugin)
if not loader.load() or loader.instance() is None:
    sys.exit(f"the Designer plugin does not load: {loader.errorString()}")
