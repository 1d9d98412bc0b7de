# Renders from Python against the command's files, in every form the module
# gives them, and the module's refusals.
import resource

import numpy as np
import pytest

import korvane
from conftest import EXAMPLES, run_cli

SCENARIO = str(EXAMPLES / "scenario.fse")


@pytest.fixture(scope="module")
def table():
    return korvane.read(SCENARIO)


@pytest.mark.parametrize("fmt", ["uc8", "sc8", "sc16"])
@pytest.mark.parametrize("options", [{}, {"noise": -35.0, "seed": 9}, {"rate": 20e6, "lead": 3.5}])
def test_bytes_are_the_commands_file(tmp_path, table, fmt, options):
    flags = []
    for key, value in options.items():
        flags += ["--" + key.replace("_", "-"), value]
    out = tmp_path / f"cli.{fmt}"
    run_cli("render", "--chassis", 2, *flags, SCENARIO, out)
    assert korvane.render(table, format=fmt, chassis=2, **options) == out.read_bytes()


def test_complex64_is_the_sc16_file_within_its_codes(tmp_path, table):
    iq = korvane.render(table, chassis=2, noise=-40)
    assert iq.dtype == np.complex64
    out = tmp_path / "cli.sc16"
    run_cli("render", "--chassis", 2, "--noise", -40, SCENARIO, out)
    codes = np.frombuffer(out.read_bytes(), dtype="<i2").astype(np.float64) / 32767
    assert np.abs(iq.real - codes[0::2]).max() <= 0.5 / 32767 + 1e-7
    assert np.abs(iq.imag - codes[1::2]).max() <= 0.5 / 32767 + 1e-7


@pytest.mark.parametrize("fmt", [None, "uc8"])
def test_blocks_joined_are_the_render(table, fmt):
    whole = korvane.render(table, format=fmt, chassis=2, rate=20e6, noise=-30)
    blocks = list(korvane.render_blocks(table, format=fmt, chassis=2, rate=20e6, noise=-30))
    assert len(blocks) > 1
    joined = b"".join(blocks) if fmt else np.concatenate(blocks)
    assert (joined == whole) if fmt else np.array_equal(joined, whole)


def test_blocks_survive_other_calls_between_them(table):
    other = korvane.read(str(EXAMPLES / "scripted.fse"))
    whole = korvane.render(table, chassis=2, rate=20e6)
    blocks = []
    for block in korvane.render_blocks(table, chassis=2, rate=20e6):
        blocks.append(block)
        korvane.render(other, rate=2e6)  # another table in the engine meanwhile
    assert np.array_equal(np.concatenate(blocks), whole)


def test_a_playback_file_plays_as_read(tmp_path):
    run_cli("render", "--chassis", 1, EXAMPLES / "scenario.pbf", tmp_path / "p.uc8")
    played = korvane.read(str(EXAMPLES / "scenario.pbf"))
    assert korvane.render(played, format="uc8") == (tmp_path / "p.uc8").read_bytes()


def test_refusals(table):
    with pytest.raises(korvane.Error, match="Chassis Available"):
        korvane.render(table, chassis=1)
    with pytest.warns(UserWarning, match="samples clipped at full scale"):
        korvane.render(table, format="uc8", chassis=2, full_scale=-30)
    for bad in [{"rate": 0}, {"rate": float("nan")}, {"format": "wav"}, {"threads": 0},
                {"seed": -1}, {"noise": 1e9}]:
        with pytest.raises(ValueError):
            korvane.render(table, chassis=2, **bad)
    for bad in [{"rate": "fast"}, {"format": 16}, {"seed": 1.5}, {"chassis": True}]:
        with pytest.raises(TypeError):
            korvane.render(table, **bad)
    with pytest.raises(TypeError):
        korvane.render("scenario.fse")


def test_a_thousand_reads_and_renders_keep_the_memory(table):
    def cycle():
        korvane.render(korvane.read(SCENARIO), format="uc8", chassis=2)

    for _ in range(50):
        cycle()
    before = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
    for _ in range(1000):
        cycle()
    after = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
    assert after - before < 4096  # kB
