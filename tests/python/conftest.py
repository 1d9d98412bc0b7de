# Where the suite finds the command-line program and the bundled examples.
import os
import pathlib
import subprocess

SOURCE = pathlib.Path(os.environ.get("KORVANE_SOURCE_DIR", pathlib.Path(__file__).parents[2])).resolve()
EXAMPLES = SOURCE / "examples"
CLI = os.environ.get("KORVANE_CLI", "korvane-cli")


def run_cli(*args, check=True):
    """Runs korvane-cli with the arguments; its completed process."""
    done = subprocess.run([CLI, *map(str, args)], capture_output=True)
    if check and done.returncode != 0:
        raise AssertionError(f"korvane-cli {args}: {done.stderr.decode()}")
    return done
