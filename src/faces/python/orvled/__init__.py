"""The orvled LED control for PyQt6 programs.

``LedWidget`` is a row of LEDs as a QWidget; ``LedPanel`` is one QWidget that
draws any number of LED controls; ``Annunciator`` runs alarm sequences on
their lamps. Both are PyQt6 widgets: they take parents,
go into layouts and are owned the way PyQt owns widgets. Every Qt property of
the widget has its getter and setter (``value()``, ``setValue(5)``), its
signals (``valueChanged``) and its enums (``LedWidget.ValueMode.Binary``).
The key signals, whose codes C++ passes by reference, are on
``led.keySignals()`` with a ``KeyCode`` a slot may read and set (0 keeps the
key from the parent).

The automation interface is ``dispatch()``: ``get``, ``put`` and ``call`` by
member name or dispatch id, with Python values. Its failures raise
``DispatchError`` with the control's error number and description.
"""

# The extension module refers to PyQt6's types; they must be registered first.
from PyQt6 import QtCore as _QtCore, QtGui as _QtGui, QtWidgets as _QtWidgets  # noqa: F401

from ._errors import BagError, DispatchError, LibraryError
from ._orvled import libraryVersion as _libraryVersion, orv as _orv

LedWidget = _orv.LedWidget
LedPanel = _orv.LedPanel
LedControl = _orv.LedControl
Annunciator = _orv.Annunciator
Dispatch = _orv.python.Dispatch
LibraryFile = _orv.python.LibraryFile
LibraryRecord = _orv.python.LibraryRecord
KeyCode = _orv.python.KeyCode

# The version of the liborvled this package runs on.
__version__: str = _libraryVersion()


__all__ = [
    "BagError",
    "Dispatch",
    "DispatchError",
    "KeyCode",
    "LedControl",
    "LedPanel",
    "LedWidget",
    "LibraryError",
    "LibraryFile",
    "LibraryRecord",
]
