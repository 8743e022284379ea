#!/usr/bin/env python3
"""Checks that the program's folders use each other one way only.

Every #include of a program folder's files that names a file of another
folder must name one the including folder may use; each offending include
is printed as file:line and the check fails. The composition root,
Vornask.cpp, may use every folder.
"""
import pathlib
import re
import sys

# The folders each folder may use, besides its own. core/ is plain C++.
ALLOWED = {
    "core": set(),
    "tone": set(),  # Qt Core and libpulse only
    "paint": {"core"},
    "widgets": {"core", "paint"},
    "desktop": {"core"},
    "ui": {"core", "paint", "widgets", "desktop", "tone"},
    "data": {"core", "paint", "widgets", "desktop", "ui"},
    "extras": {"core", "paint", "widgets", "desktop"},
}
# Library headers a folder may not include at all.
FORBIDDEN_LIBRARIES = {"core": re.compile(r"^Q|^qt|^Qt")}

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')


def Offences(root):
    for room, allowed in ALLOWED.items():
        folder = root / room
        if not folder.is_dir():
            continue
        for source in sorted(folder.rglob("*")):
            if source.suffix not in (".h", ".cpp"):
                continue
            for number, line in enumerate(source.read_text(encoding="utf-8").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                included = match.group(1)
                first = included.split("/", 1)[0]
                name = source.relative_to(root)
                if "/" in included and first in ALLOWED and first != room and first not in allowed:
                    yield f"{name}:{number}: {room}/ may not use {first}/: {line.strip()}"
                forbidden = FORBIDDEN_LIBRARIES.get(room)
                if forbidden and forbidden.match(included):
                    yield f"{name}:{number}: {room}/ is plain C++: {line.strip()}"


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    offences = list(Offences(root))
    for offence in offences:
        print(offence)
    if offences:
        print(f"{len(offences)} include(s) against the folders' order")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
