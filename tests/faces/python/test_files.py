"""Bags and configuration libraries from Python, drawn as the tool draws them."""

import os
import subprocess
import sys

import pytest
from PyQt6.QtCore import QSize
from PyQt6.QtGui import QColor, QImage

import orvled
from orvled import LedWidget


def configured():
    led = LedWidget(ledNum=12, captionNum=1)
    led.setValue(5)
    led.setStyleColors(0, QColor(255, 40, 0), QColor(40, 0, 0))
    led.setBackColor(QColor(20, 20, 20))
    # The frame's default colours are system colours, which a widget draws
    # through its palette and the tool through the classic table.
    led.setBorderColor(QColor(90, 90, 90))
    led.setBorderLight(QColor(200, 200, 200))
    led.setBorderShadow(QColor(60, 60, 60))
    led.setCaption(0, "LOAD", QColor(255, 255, 0), 0.5, 0.5)
    return shown(led)


def shown(led):
    # A hidden widget gets its resize event only when it is shown.
    led.resize(QSize(240, 30))
    led.show()
    return led


def rendered(tool, bag, size, tmp_path):
    out = tmp_path / "render.png"
    subprocess.run([tool, "render", "--bag", str(bag), "--size", f"{size.width()}x{size.height()}",
                    "--out", str(out)], check=True, capture_output=True)
    return QImage(str(out)).convertToFormat(QImage.Format.Format_RGB32)


def drawn(led):
    return led.backingImage().convertToFormat(QImage.Format.Format_RGB32)


def test_bag_round_trip_draws_as_orvled_render(app, tool, tmp_path):
    bag = tmp_path / "led.bag"
    original = configured()
    original.save_bag(str(bag))
    loaded = shown(LedWidget())
    loaded.load_bag(str(bag))
    assert loaded.value() == 5 and loaded.captionTextAt(0) == "LOAD"
    picture = drawn(loaded)
    assert picture == rendered(tool, bag, loaded.size(), tmp_path)
    assert picture == drawn(original)


@pytest.mark.parametrize("text", ["", "{\"LedNum\": ", "[1, 2]"])
def test_a_file_that_is_not_a_bag_raises_and_changes_nothing(app, tmp_path, text):
    bag = tmp_path / "broken.bag"
    bag.write_text(text)
    led = configured()
    with pytest.raises(orvled.BagError):
        led.load_bag(str(bag))
    assert led.value() == 5 and led.ledNum() == 12


def test_missing_bag_file_raises(app, tmp_path):
    with pytest.raises(orvled.BagError):
        LedWidget().load_bag(str(tmp_path / "missing.bag"))


def test_library_add_list_read_and_apply(app, tmp_path):
    library = orvled.LibraryFile(str(tmp_path / "looks.orv"))
    assert library.descriptions() == []
    library.add(LedWidget(), "plain")
    library.add(configured(), "load meter", "for the boiler")
    assert library.descriptions() == ["plain", "load meter"]
    assert len(library) == 2
    record = library.read(1)
    assert (record.description(), record.notes(), record.ledNum(), record.value()) == \
        ("load meter", "for the boiler", 12, 5)
    target = shown(LedWidget())
    library.apply(1, target)
    assert drawn(target) == drawn(configured())
    library.remove(0)
    assert library.descriptions() == ["load meter"]


def test_library_takes_a_panel_control_through_its_dispatch(app, tmp_path):
    panel = orvled.LedPanel()
    control = panel.addControl(panel.rect().adjusted(0, 0, 100, 20))
    handle = panel.dispatch(control)
    handle.put("LedNum", 7)
    library = orvled.LibraryFile(str(tmp_path / "panel.orv"))
    library.add(handle, "seven")
    handle.put("LedNum", 3)
    library.apply(0, handle)
    assert handle.get("LedNum") == 7


@pytest.mark.parametrize("action,error", [
    (lambda lib: lib.read(3), orvled.LibraryError),
    (lambda lib: lib.read(-1), IndexError),
    (lambda lib: lib.remove(3), orvled.LibraryError),
])
def test_library_failures(app, tmp_path, action, error):
    library = orvled.LibraryFile(str(tmp_path / "one.orv"))
    library.add(LedWidget(), "only")
    with pytest.raises(error) as failure:
        action(library)
    if error is orvled.LibraryError:
        assert "one.orv" in str(failure.value)


def test_a_file_that_is_not_a_library_is_refused(app, tmp_path):
    path = tmp_path / "not.orv"
    path.write_bytes(b"something else entirely" * 10)
    library = orvled.LibraryFile(str(path))
    with pytest.raises(orvled.LibraryError):
        library.add(LedWidget(), "x")
    assert path.read_bytes() == b"something else entirely" * 10


@pytest.mark.parametrize("action", [
    lambda lib: lib.add(None, "nothing"),
    lambda lib: lib.apply(0, None),
    lambda lib: lib.replace(0, None, "nothing"),
])
def test_library_calls_without_a_control_raise_type_error(app, tmp_path, action):
    path = tmp_path / "one.orv"
    library = orvled.LibraryFile(str(path))
    library.add(LedWidget(), "only")
    before = path.read_bytes()
    with pytest.raises(TypeError):
        action(library)
    assert path.read_bytes() == before


@pytest.mark.parametrize("kind", ["fifo", "device", "folder", "too long"])
def test_reads_take_only_bounded_regular_files_and_never_wait(app, tmp_path, kind):
    path = tmp_path / "source"
    if kind == "fifo":
        os.mkfifo(path)  # nobody writes: a read that waited would hang here
    elif kind == "device":
        path = "/dev/zero"
    elif kind == "folder":
        path.mkdir()
    else:
        with open(path, "wb") as f:
            f.truncate(64 << 20 | 1)  # past both limits, sparse
    led = configured()
    with pytest.raises(orvled.BagError):
        led.load_bag(str(path))
    assert led.value() == 5
    with pytest.raises(orvled.LibraryError):
        orvled.LibraryFile(str(path)).count()


def test_save_bag_that_cannot_be_written_whole_raises_and_keeps_the_old_file(tmp_path):
    # A child whose files may grow to 100 bytes: the disk is full mid-bag.
    bag = tmp_path / "led.bag"
    bag.write_text('{"LedNum": 3}\n')
    script = (
        "import resource, signal, sys, orvled\n"
        "signal.signal(signal.SIGXFSZ, signal.SIG_IGN)\n"
        "from PyQt6.QtWidgets import QApplication\n"
        "app = QApplication([])\n"
        "resource.setrlimit(resource.RLIMIT_FSIZE, (100, 100))\n"
        "led = orvled.LedWidget(ledNum=12, captionNum=3)\n"
        "try:\n"
        "    led.save_bag(sys.argv[1])\n"
        "except orvled.BagError as e:\n"
        "    print(e)\n"
        "    sys.exit(3)\n")
    result = subprocess.run([sys.executable, "-c", script, str(bag)], capture_output=True,
                            text=True, env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    assert result.returncode == 3, result.stderr
    assert "File too large" in result.stdout and "is unchanged" in result.stdout
    assert bag.read_text() == '{"LedNum": 3}\n'
    assert [p.name for p in tmp_path.iterdir()] == ["led.bag"]
