"""Code page 437 for the Python tools: GLYPHS[code] is the character the PC shows for
that code, read from platform/devices/video/codepage437.inc, the table the front end
compiles in.
"""

import re
from pathlib import Path

TABLE = Path(__file__).resolve().parent.parent / "platform" / "devices" / "video" / "codepage437.inc"


def _load():
    """The 256 characters of the table, in code order."""
    points = re.findall(r"^0x([0-9A-Fa-f]+),", TABLE.read_text(encoding="utf-8"), re.MULTILINE)
    if len(points) != 256:
        raise ValueError(f"{TABLE}: {len(points)} codes instead of 256")
    return "".join(chr(int(point, 16)) for point in points)


GLYPHS = _load()
