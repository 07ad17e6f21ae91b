"""Shared fixtures: one QApplication, the tool and a fixed palette."""

import os

import pytest
from PyQt6.QtWidgets import QApplication


# Created on import, before the test modules build their QPixmaps and fonts.
_application = QApplication.instance() or QApplication(["orvled-tests"])


@pytest.fixture(scope="session")
def app():
    return _application


@pytest.fixture
def tool():
    path = os.environ.get("ORVLED_TOOL")
    if not path:
        pytest.skip("ORVLED_TOOL names the orvled tool (set by CTest)")
    return path
