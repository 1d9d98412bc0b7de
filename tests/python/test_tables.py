# Tables read, written and drawn from Python against what korvane-cli makes
# of the same files.
import json

import pytest

import korvane
from conftest import EXAMPLES, run_cli

KINDS = ["fse", "json", "pbf"]
SOURCES = ["scenario.fse", "scenario.pbf", "scripted.fse", "scripted.json", "scripted.pbf"]


@pytest.mark.parametrize("source", SOURCES)
@pytest.mark.parametrize("kind", KINDS)
def test_write_gives_the_bytes_of_convert(tmp_path, source, kind):
    table = korvane.read(str(EXAMPLES / source))
    ours = tmp_path / f"ours.{kind}"
    theirs = tmp_path / f"theirs.{kind}"
    table.write(str(ours), chassis=2)
    run_cli("convert", "--chassis", 2, EXAMPLES / source, theirs)
    assert ours.read_bytes() == theirs.read_bytes()


def test_header_and_entries_are_the_lists():
    table = korvane.read(str(EXAMPLES / "scenario.fse"))
    assert len(table) == 16
    assert table.header == ("Entries: 16", "Overlap: 3 at 14", "Chassis: 2")
    assert table[0]["type"] == "ModeS112"
    assert table[0]["startTime"] == 1000
    assert table[-1] == table.entries()[15]
    with pytest.raises(IndexError):
        table[16]


def test_tables_live_side_by_side(tmp_path):
    first = korvane.read(str(EXAMPLES / "scenario.fse"))
    second = korvane.read(str(EXAMPLES / "scripted.fse"))
    assert len(first) == 16 and len(second) != 16
    first.write(str(tmp_path / "again.fse"))
    assert (tmp_path / "again.fse").read_bytes() == (EXAMPLES / "scenario.fse").read_bytes()


def test_plot_is_the_commands_picture(tmp_path):
    table = korvane.read(str(EXAMPLES / "scenario.fse"))
    run_cli("plot", EXAMPLES / "scenario.fse", tmp_path / "t.svg")
    assert korvane.plot(table) == (tmp_path / "t.svg").read_text()
    assert table._repr_svg_() == korvane.plot(table)


@pytest.mark.parametrize(
    "content, message",
    [
        (b"zz\n", "Bad Line"),
        (b"", None),
    ],
)
def test_malformed_files_raise_the_readers_message(tmp_path, content, message):
    path = tmp_path / "bad.pbf"
    path.write_bytes(content)
    if message is None:
        assert len(korvane.read(str(path))) == 0
        return
    with pytest.raises(korvane.Error, match=message):
        korvane.read(str(path))


def test_errors_of_the_open_and_save_paths(tmp_path):
    with pytest.raises(korvane.Error, match="Unable to open file"):
        korvane.read(str(tmp_path / "missing.fse"))
    table = korvane.read(str(EXAMPLES / "scenario.fse"))
    with pytest.raises(korvane.Error, match="Chassis Available"):
        table.write(str(tmp_path / "one.pbf"), chassis=1)
    assert not (tmp_path / "one.pbf").exists()
    with pytest.raises(korvane.Error, match="Unable to create file"):
        table.write(str(tmp_path / "no" / "such" / "folder.fse"))
    with pytest.raises(ValueError):
        table.write(str(tmp_path / "x.pbf"), chassis=4)


@pytest.mark.parametrize("call", [
    lambda: korvane.read(3),
    lambda: korvane.read(None),
    lambda: korvane.read(str(EXAMPLES / "scenario.fse")).write(b"x.fse", chassis="two"),
    lambda: korvane.plot("not a table"),
])
def test_wrong_argument_types_are_type_errors(call):
    with pytest.raises(TypeError):
        call()


def test_create_from_a_dict_or_a_path_gives_the_commands_file(tmp_path):
    script_path = EXAMPLES / "scenario-script.json"
    script = json.loads(script_path.read_text())
    for source in (script, str(script_path), script_path):
        table = korvane.create(source, seed=7)
        table.write(str(tmp_path / "ours.fse"))
        run_cli("create", "--seed", 7, script_path, tmp_path / "theirs.fse")
        assert (tmp_path / "ours.fse").read_bytes() == (tmp_path / "theirs.fse").read_bytes()


def test_create_says_what_the_command_says():
    with pytest.raises(korvane.Error, match=r"Bad Script: steps\[0\]"):
        korvane.create({"seed": 1, "steps": [{"create": 0}]})
    with pytest.warns(UserWarning, match=r"steps\[1\].create: 1000000 held to"):
        table = korvane.create({"seed": 1, "steps": [{"template": {"type": "Pulse"}}, {"create": 1000000}]})
    assert len(table) == 36000
    with pytest.warns(UserWarning, match=r"^seed \d+$"):
        korvane.create({"steps": []})
    with pytest.raises(TypeError):
        korvane.create(["not", "a", "script"])
    with pytest.raises(ValueError):
        korvane.create({"steps": []}, seed=-1)


@pytest.mark.parametrize("options, error", [
    ({"start": float("nan")}, ValueError),
    ({"end": 0}, ValueError),
    ({"start": 500, "end": 100}, ValueError),
    ({"width": 10**9}, ValueError),
    ({"width": 1200.5}, TypeError),
    ({"start": "a"}, TypeError),
])
def test_plot_refuses_what_the_command_refuses(options, error):
    table = korvane.read(str(EXAMPLES / "scenario.fse"))
    with pytest.raises(error):
        korvane.plot(table, **options)
