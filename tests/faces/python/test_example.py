"""The example program runs headless with the package from the build tree."""

import os
import pathlib
import subprocess
import sys

import pytest


def test_instrument_panel_example_runs_for_a_second():
    examples = os.environ.get("ORVLED_EXAMPLES")
    if not examples:
        pytest.skip("ORVLED_EXAMPLES names examples/python (set by CTest)")
    script = pathlib.Path(examples) / "panel.py"
    result = subprocess.run([sys.executable, str(script), "--seconds", "1"],
                            capture_output=True, text=True, timeout=120)
    assert result.returncode == 0, result.stderr
    assert "Traceback" not in result.stderr
