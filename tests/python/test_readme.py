# The README's Python example, run as it stands, from a folder of its own
# that sees the bundled examples.
import doctest
import os
import re

from conftest import EXAMPLES, SOURCE


def test_the_readmes_example_runs(tmp_path):
    readme = (SOURCE / "README.md").read_text()
    section = readme[readme.index("\n## Python"):]
    example = re.search(r"```pycon\n(.*?)```", section, re.S).group(1)
    (tmp_path / "examples").symlink_to(EXAMPLES)
    here = os.getcwd()
    os.chdir(tmp_path)
    try:
        parser = doctest.DocTestParser()
        test = parser.get_doctest(example, {}, "README", "README.md", 0)
        runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS)
        runner.run(test)
    finally:
        os.chdir(here)
    assert runner.failures == 0 and runner.tries > 10
    assert (tmp_path / "out.pbf").stat().st_size > 0
