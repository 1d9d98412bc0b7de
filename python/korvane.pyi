# Type hints of the korvane module (built from python/*.cpp).
from os import PathLike
from typing import Any, Iterator, Optional, Union

import numpy as np
import numpy.typing as npt

class Error(Exception):
    """A message of the engine: the text File > Open, Save or a script step shows."""

class Table:
    """A list of entries in list order, held by Python."""

    chassis: int
    def __len__(self) -> int: ...
    def __getitem__(self, index: int) -> dict[str, Any]: ...
    def entries(self) -> list[dict[str, Any]]: ...
    @property
    def header(self) -> tuple[str, ...]: ...
    def write(self, path: str, chassis: Optional[int] = None) -> None: ...
    def _repr_svg_(self) -> str: ...

class RenderBlocks(Iterator[Union[npt.NDArray[np.complex64], bytes]]):
    """The blocks of a render, one at a time."""

    def __iter__(self) -> "RenderBlocks": ...
    def __next__(self) -> Union[npt.NDArray[np.complex64], bytes]: ...

def read(path: str) -> Table: ...
def create(
    script: Union[dict[str, Any], str, PathLike[str]],
    seed: Optional[int] = None,
    chassis: Optional[int] = None,
) -> Table: ...
def render(
    table: Table,
    *,
    rate: float = 2400000.0,
    format: Optional[str] = None,
    full_scale: float = 0.0,
    noise: Optional[float] = None,
    seed: int = 1,
    lead: float = 100.0,
    chassis: Optional[int] = None,
    threads: Optional[int] = None,
) -> Union[npt.NDArray[np.complex64], bytes]: ...
def render_blocks(
    table: Table,
    *,
    rate: float = 2400000.0,
    format: Optional[str] = None,
    full_scale: float = 0.0,
    noise: Optional[float] = None,
    seed: int = 1,
    lead: float = 100.0,
    chassis: Optional[int] = None,
) -> RenderBlocks: ...
def expect(table: Table, *, chassis: Optional[int] = None) -> list[dict[str, Any]]: ...
def verify(
    table: Table,
    capture: Union[npt.NDArray[np.complex64], bytes, bytearray, memoryview],
    *,
    rate: float = 2400000.0,
    format: Optional[str] = None,
    full_scale: float = 0.0,
    chassis: Optional[int] = None,
) -> dict[str, Any]: ...
def plot(
    table: Table,
    chassis: Optional[int] = None,
    start: Optional[float] = None,
    end: Optional[float] = None,
    width: int = 1200,
) -> str: ...
