# Expected results and capture checks from Python against the commands'.
import json

import numpy as np
import pytest

import korvane
from conftest import EXAMPLES, run_cli

SCENARIO = str(EXAMPLES / "scenario.fse")


@pytest.fixture(scope="module")
def table():
    return korvane.read(SCENARIO)


@pytest.mark.parametrize("source, chassis", [("scenario.fse", 2), ("scenario.pbf", None),
                                             ("traffic.pbf", None)])
def test_expect_rows_are_the_commands_table(tmp_path, source, chassis):
    flags = ["--chassis", chassis] if chassis else []
    run_cli("expect", *flags, EXAMPLES / source, tmp_path / "rows.json")
    table = korvane.read(str(EXAMPLES / source))
    assert korvane.expect(table, chassis=chassis) == json.loads((tmp_path / "rows.json").read_text())


def test_verify_reports_as_the_command_does(tmp_path, table):
    capture = tmp_path / "capture.uc8"
    run_cli("render", "--chassis", 2, "--noise", -45, SCENARIO, capture)
    done = run_cli("verify", "--chassis", 2, "--report", tmp_path / "report.json", SCENARIO, capture)
    result = korvane.verify(table, capture.read_bytes(), chassis=2)
    assert result["rows"] == json.loads((tmp_path / "report.json").read_text())
    s = result["summary"]
    assert f"found {s['clear_found']} of {s['clear']} clear replies" in done.stdout.decode()
    assert s["holds"] and s["clear_found"] == s["clear"] > 0 and s["unexpected"] == 0


def test_verify_takes_complex64_as_rendered(table):
    iq = korvane.render(table, noise=-45, seed=3)
    s = korvane.verify(table, iq)["summary"]
    assert s["holds"] and s["clear_found"] == s["clear"]
    assert abs(s["time_offset"] - 100.0) < 0.05  # the render's lead


def test_verify_finds_a_reply_cut_out(table):
    iq = korvane.render(table)
    first = next(r for r in korvane.expect(table) if r["verdict"] == "clear")
    start = int((first["start_us"] + 100.0) * 2.4)
    iq[start:start + 300] = 0
    result = korvane.verify(table, iq)
    assert not result["summary"]["holds"]
    missed = [r["entry"] for r in result["rows"] if r["result"] == "missed" and r["verdict"] == "clear"]
    assert missed == [first["entry"]]


@pytest.mark.parametrize("capture, error", [
    (np.zeros(1000, dtype=np.complex128), TypeError),
    (np.zeros(1000, dtype=np.float32), TypeError),
    (np.zeros((10, 100), dtype=np.complex64), TypeError),
    ("capture.uc8", TypeError),
    (3, TypeError),
    (memoryview(b"\x80" * 20000)[::2], TypeError),
    (b"\x80" * 1001, ValueError),
])
def test_verify_refuses_what_is_no_capture(table, capture, error):
    with pytest.raises(error):
        korvane.verify(table, capture)


def test_verify_refuses_a_capture_too_short_and_a_slow_rate(table):
    with pytest.raises(korvane.Error, match="the capture is too short"):
        korvane.verify(table, b"\x80" * 100)
    with pytest.raises(ValueError):
        korvane.verify(table, b"\x80" * 100000, rate=1e6)
    with pytest.raises(korvane.Error, match="Chassis Available"):
        korvane.expect(table, chassis=1)
