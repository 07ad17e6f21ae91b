# Type stubs of the orvled package; the classes' own stubs are in _orvled.pyi,
# which sip-build generates from the bindings.
from ._errors import BagError as BagError
from ._errors import DispatchError as DispatchError
from ._errors import LibraryError as LibraryError
from ._orvled import orv as _orv

LedWidget = _orv.LedWidget
LedPanel = _orv.LedPanel
LedControl = _orv.LedControl
Dispatch = _orv.python.Dispatch
LibraryFile = _orv.python.LibraryFile
LibraryRecord = _orv.python.LibraryRecord
KeyCode = _orv.python.KeyCode

__version__: str
__all__: list[str]
