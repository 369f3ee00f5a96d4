#!/usr/bin/env python3
"""Fails when a source file includes a header of a room it may not use.

The rooms and their order are the cv_room(ROOM USES ...) lines of the root CMakeLists.txt:
each room may include its own headers and those of the rooms it uses, directly or through
them; nothing else. app may include every room. The engine test folders (CV_ENGINE_TEST_AREAS
in tests/CMakeLists.txt) and tests/engine_fixture.h may include the engine and its backends,
never game code. No header outside the backends includes yaml-cpp or stb.
"""
import pathlib
import re
import sys

ROOM_LINE = re.compile(r"^cv_room\((\S+)((?:\s+USES)?[^)]*)\)", re.M)
AREAS_LINE = re.compile(r"^set\(CV_ENGINE_TEST_AREAS([^)]*)\)", re.M)


def read_rooms(root):
    """Each room and the rooms it uses, from the cv_room(...) lines of the root CMakeLists.txt.

    cvengine stands for the whole engine (engine/course and engine/paths, and all below
    them); app uses every room."""
    uses = {}
    for match in ROOM_LINE.finditer((root / "CMakeLists.txt").read_text()):
        words = match.group(2).split()
        used = []
        for word in words[1:] if words[:1] == ["USES"] else []:
            if word == "cvengine":
                used.extend(["engine/course", "engine/paths"])
            elif word.startswith("cv_"):
                used.append(word[3:].replace("_", "/"))
        uses[match.group(1)] = used
    uses["app"] = sorted(uses)
    return uses


def read_engine_test_areas(root):
    match = AREAS_LINE.search((root / "tests" / "CMakeLists.txt").read_text())
    return match.group(1).split() if match else []


INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
# Parser and image libraries stay inside the engine's sources: no header that a script can
# reach includes them (the backends' headers are no script's).
HIDDEN_LIBRARY = re.compile(r'^\s*#\s*include\s*<(yaml-cpp/|stb_)')


def allowed(uses, room):
    """The room itself and everything it uses, directly or not."""
    seen, todo = {room}, list(uses[room])
    while todo:
        r = todo.pop()
        if r not in seen:
            seen.add(r)
            todo.extend(uses[r])
    return seen


def room_of(uses, path):
    """The room of a path below src/ ("truck/JCar.h", "engine/render/gl/gl_window.h"): the
    longest room name that the folder of the path starts with."""
    folder = pathlib.PurePosixPath(path).parent.as_posix()
    rooms = [r for r in uses if folder == r or folder.startswith(r + "/")]
    return max(rooms, key=len) if rooms else None


def check(root):
    uses = read_rooms(root)
    backends = {r for r in uses if r.count("/") == 2}
    errors = []
    sources = [p for p in (root / "src").rglob("*") if p.suffix in (".h", ".cpp", ".c")]
    for path in sorted(sources):
        relative = path.relative_to(root / "src").as_posix()
        room = room_of(uses, relative)
        if room is None or pathlib.PurePosixPath(relative).parent.as_posix() != room:
            errors.append(f"{path.relative_to(root)}: its folder is no room of CMakeLists.txt, so nothing builds it")
            continue
        errors += bad_includes(root, uses, path, allowed(uses, room), room)
        if path.suffix == ".h" and room not in backends:
            errors += library_includes(root, path)
    # The engine and its backends: every room below base.
    engine_rooms = {r for r in uses if r.startswith("engine/")}
    engine_tests = [root / "tests" / "engine_fixture.h"]
    for area in read_engine_test_areas(root):
        engine_tests += sorted((root / "tests" / area).glob("*"))
    for path in engine_tests:
        if path.suffix in (".h", ".cpp"):
            errors += bad_includes(root, uses, path, engine_rooms, "engine tests")
    return errors


def library_includes(root, path):
    return [f"{path.relative_to(root)}:{number}: a header scripts can include names {line.strip()}"
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1)
            if HIDDEN_LIBRARY.match(line)]


def bad_includes(root, uses, path, may_use, who):
    errors = []
    for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        target = room_of(uses, match.group(1))
        if target is not None and target not in may_use:
            errors.append(f"{path.relative_to(root)}:{number}: {who} may not include \"{match.group(1)}\" ({target})")
    return errors


if __name__ == "__main__":
    top = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    problems = check(top)
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print(f"include check: {len(problems)} problem(s) against the room order", file=sys.stderr)
        sys.exit(1)
    print("include check: every include follows the room order")
