"""What a Python user takes for granted: keyword arguments that mean what they
say whatever their order, threads that go on while the library waits, stubs
for every public name, the version, and mistakes that show on stderr."""

import ast
import fcntl
import os
import pathlib
import subprocess
import sys
import threading

import pytest
from PyQt6.QtCore import QEventLoop, QTimer

import orvled
from orvled import LedWidget

PACKAGE = pathlib.Path(orvled.__file__).parent


# Keyword arguments in any order land as the declaration order sets them: a
# value beyond the default ten LEDs survives only when ledNum comes first.
@pytest.mark.parametrize("kwargs,read,expected", [
    ({"value": 14, "ledNum": 16}, "value", 14),
    ({"ledNum": 16, "value": 14}, "value", 14),
    ({"ledID": 7, "ledNum": 16}, "ledID", 7),
    ({"styleID": 2, "styleNum": 3}, "styleID", 2),
    ({"captionText": "PWR", "captionNum": 1}, "captionText", "PWR"),
    # The look first: what is written beside it is not overwritten by it.
    ({"value": 3, "configuration": '{"LedNum": 16, "Value": 12}'}, "value", 3),
    ({"ledNum": 4, "configuration": '{"LedNum": 16}'}, "ledNum", 4),
], ids=lambda v: repr(v) if isinstance(v, dict) else None)
def test_keyword_arguments_apply_in_declaration_order(app, kwargs, read, expected):
    led = LedWidget(**kwargs)
    assert getattr(led, read)() == expected


def test_keyword_arguments_still_reach_qwidget_properties_and_signals(app):
    seen = []
    led = LedWidget(objectName="meter", valueChanged=seen.append, value=3, ledNum=16)
    assert led.objectName() == "meter"
    assert led.value() == 3
    led.setValue(9)
    assert seen[-1] == 9
    with pytest.raises(TypeError):
        LedWidget(noSuchProperty=1, value=3)


@pytest.mark.parametrize("beyond", [2**32, 2**40, -(2**31) - 1, 2**70])
def test_dispatch_ids_beyond_32_bits_are_refused(app, beyond):
    control = LedWidget().dispatch()
    # 2**32 + the id of Value would read Value if cut to its low 32 bits.
    key = beyond + control.dispid("Value") if beyond == 2**32 else beyond
    with pytest.raises(OverflowError):
        control.get(key)
    with pytest.raises(OverflowError):
        control.put(key, 1)
    with pytest.raises(OverflowError):
        control.call(key)


def test_version_is_the_library_version(app):
    expected = os.environ.get("ORVLED_VERSION")
    if not expected:
        pytest.skip("ORVLED_VERSION is the project's version (set by CTest)")
    assert orvled.__version__ == expected


# A library read that waits on the folder lock, held here, in a worker thread:
# the GUI thread's timer keeps ticking meanwhile. Holding the GIL through the
# wait would stop the timer until the read gave up (LibraryError, busy).
def test_a_waiting_library_call_leaves_the_gui_thread_running(app, tmp_path):
    library = tmp_path / "looks.orv"
    orvled.LibraryFile(str(library)).add(LedWidget(ledNum=5), "five")
    folder = os.open(tmp_path, os.O_RDONLY | os.O_DIRECTORY)
    fcntl.flock(folder, fcntl.LOCK_EX)
    calling = threading.Event()
    outcome = {}

    def worker():
        calling.set()
        try:
            outcome["descriptions"] = orvled.LibraryFile(str(library)).descriptions()
        except Exception as error:  # noqa: BLE001 - the test reports it
            outcome["error"] = error

    ticks_while_waiting = 0
    loop = QEventLoop()

    def tick():
        nonlocal ticks_while_waiting
        if calling.is_set() and thread.is_alive():
            ticks_while_waiting += 1
            if ticks_while_waiting == 20:
                fcntl.flock(folder, fcntl.LOCK_UN)  # let the read finish
        if not thread.is_alive():
            loop.quit()

    timer = QTimer(interval=1, timeout=tick)
    thread = threading.Thread(target=worker)
    try:
        timer.start()
        thread.start()
        loop.exec()
    finally:
        timer.stop()
        os.close(folder)
        thread.join()
    assert ticks_while_waiting >= 20
    assert outcome == {"descriptions": ["five"]}


# Stubs: every public name of the package and every public member of its
# classes has one, so an IDE and a type checker see all of it.
def stub_names():
    init = ast.parse((PACKAGE / "__init__.pyi").read_text())
    names = set()
    for node in ast.walk(init):
        if isinstance(node, ast.ImportFrom):
            names.update(alias.asname or alias.name for alias in node.names)
        elif isinstance(node, (ast.ClassDef, ast.FunctionDef)):
            names.add(node.name)
        elif isinstance(node, ast.AnnAssign) and isinstance(node.target, ast.Name):
            names.add(node.target.id)
        elif isinstance(node, ast.Assign):
            names.update(t.id for t in node.targets if isinstance(t, ast.Name))
    return names


def stub_members():
    """Class name -> the names its stub defines, over every stub of the package."""
    members = {}
    for path in PACKAGE.glob("*.pyi"):
        for node in ast.walk(ast.parse(path.read_text())):
            if isinstance(node, ast.ClassDef):
                own = members.setdefault(node.name, set())
                for item in node.body:
                    if isinstance(item, (ast.FunctionDef, ast.ClassDef)):
                        own.add(item.name)
                    elif isinstance(item, ast.AnnAssign) and isinstance(item.target, ast.Name):
                        own.add(item.target.id)
                    elif isinstance(item, ast.Assign):
                        own.update(t.id for t in item.targets if isinstance(t, ast.Name))
    return members


def test_package_ships_stubs_and_the_typed_marker(app):
    assert (PACKAGE / "py.typed").is_file()
    assert (PACKAGE / "__init__.pyi").is_file()


def test_every_public_name_has_a_stub(app):
    missing = sorted((set(orvled.__all__) | {"__version__"}) - stub_names())
    assert not missing, f"no stub for {missing}"


def test_every_public_member_of_the_classes_has_a_stub(app):
    members = stub_members()
    missing = []
    for name in orvled.__all__:
        cls = getattr(orvled, name)
        if not isinstance(cls, type):
            continue
        # What the class itself adds: PyQt's own members have PyQt's stubs.
        base = set()
        for parent in cls.__mro__[1:]:
            base.update(vars(parent))
        stubbed = members.get(cls.__name__, set())
        missing += [f"{name}.{m}" for m in vars(cls)
                    if not m.startswith("_") and m not in base and m not in stubbed]
    assert not missing, f"no stub for {missing}"


def test_members_say_what_they_do(app):
    # Docstrings with units or ranges where a number is read or written.
    for member, words in [
        (LedWidget.setLedWidth, "pixels"),
        (LedWidget.setValue, "0"),
        (LedWidget.setLedNum, "1"),
        (LedWidget.setCaptionX, "0"),
        (orvled.LibraryFile.add, "description"),
    ]:
        assert member.__doc__ and words in member.__doc__, member


def test_mypy_passes_on_the_example(app):
    try:
        import mypy  # noqa: F401
    except ImportError:
        pytest.skip("mypy is not installed (python3-mypy)")
    examples = pathlib.Path(os.environ.get("ORVLED_EXAMPLES", ""))
    if not (examples / "panel.py").is_file():
        pytest.skip("ORVLED_EXAMPLES names the Python examples (set by CTest)")
    env = dict(os.environ, MYPYPATH=str(PACKAGE.parent))
    result = subprocess.run(
        [sys.executable, "-m", "mypy", "--no-incremental", "--cache-dir=/dev/null",
         "--follow-imports=silent", str(examples / "panel.py")],
        capture_output=True, text=True, env=env, cwd=str(PACKAGE.parent))
    assert result.returncode == 0, result.stdout + result.stderr


# Mistakes nobody listens to reach stderr as warnings on orvled.control; a
# connected errorOccurred takes them instead.
MISTAKES = [
    ("configuration", '{"LedNum": '),
    ("ledNum", 100_000_000),
    ("ledStyle", (99, 1)),
]


@pytest.mark.parametrize("mistake", MISTAKES, ids=[m[0] for m in MISTAKES])
def test_unheard_mistakes_are_printed_on_stderr(app, mistake):
    # In a child interpreter: the warning goes to the process's stderr.
    script = f"""
import sys
from PyQt6.QtWidgets import QApplication
app = QApplication(sys.argv)
import orvled
led = orvled.LedWidget()
name, argument = {mistake!r}
if name == "configuration":
    led.setConfiguration(argument)
elif name == "ledNum":
    led.setLedNum(argument)
else:
    led.setLedStyle(*argument)
print("heard:", end="", flush=True)
led.errorOccurred.connect(lambda m: print(m, end="", flush=True))
if name == "configuration":
    led.setConfiguration(argument)
elif name == "ledNum":
    led.setLedNum(argument)
else:
    led.setLedStyle(*argument)
"""
    env = dict(os.environ)
    env.pop("QT_LOGGING_RULES", None)
    result = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True,
                            env=env, timeout=120)
    assert result.returncode == 0, result.stderr
    warnings = [line for line in result.stderr.splitlines() if "LedWidget:" in line]
    assert len(warnings) == 1, result.stderr
    heard = result.stdout.split("heard:", 1)[1]
    assert heard and heard in warnings[0]
