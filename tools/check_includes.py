#!/usr/bin/env python3
"""Fails when the rooms' includes and the graph the root CMakeLists.txt declares disagree.

The rooms are the cv_room(ROOM USES ...) lines of the root CMakeLists.txt; a word after USES
that names a folder of src/ is a room, any other word an outside library. The check fails on:
- an include of another room's header that the including room does not declare;
- a forward declaration of another room's class (a hidden include) that is not declared;
- a declared room that no file of the declaring room includes or forward-declares;
- a cycle in the declared graph;
- a source file in a folder that no cv_room line builds.
The engine test folders (CV_ENGINE_TEST_AREAS in tests/CMakeLists.txt) and tests/engine_fixture.h
may include the engine and its backends, never game code. No header outside the backends includes
yaml-cpp or stb.
"""
import pathlib
import re
import sys

ROOM_LINE = re.compile(r"^cv_room\(([^\s)]+)([^)]*)\)", re.M)
AREAS_LINE = re.compile(r"^set\(CV_ENGINE_TEST_AREAS([^)]*)\)", re.M)
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
# Parser and image libraries stay inside the engine's sources: no header that a script can
# reach includes them (the backends' headers are no script's).
HIDDEN_LIBRARY = re.compile(r'^\s*#\s*include\s*<(yaml-cpp/|stb_)')
CLASS_DEFINITION = re.compile(r"^\s*(?:template\s*<[^>]*>\s*)?(?:class|struct)\s+(\w+)\s*(?:final\s*)?[:{]", re.M)
FORWARD_DECLARATION = re.compile(r"^\s*(?:namespace\s+\w+\s*\{\s*)?(?:class|struct)\s+(\w+)\s*;", re.M)


def read_rooms(root):
    """Each room and the rooms it declares, from the cv_room(...) lines of the root CMakeLists.txt."""
    uses = {}
    text = re.sub(r"#.*", "", (root / "CMakeLists.txt").read_text())
    for match in ROOM_LINE.finditer(text):
        words, declared, section = match.group(2).split(), [], None
        for word in words:
            if word in ("USES", "EXCLUDE"):
                section = word
            elif section == "USES" and (root / "src" / word).is_dir():
                declared.append(word)
        uses[match.group(1)] = declared
    return uses


def read_engine_test_areas(root):
    match = AREAS_LINE.search((root / "tests" / "CMakeLists.txt").read_text())
    return match.group(1).split() if match else []


def folder_of(path):
    return pathlib.PurePosixPath(path).parent.as_posix()


def sources_of(root):
    return sorted(p for p in (root / "src").rglob("*") if p.suffix in (".h", ".cpp", ".c"))


def class_rooms(root, uses):
    """Every class or struct name defined in a room's headers, with the rooms defining it."""
    rooms = {}
    for path in sources_of(root):
        room = folder_of(path.relative_to(root / "src").as_posix())
        if path.suffix == ".h" and room in uses:
            for name in CLASS_DEFINITION.findall(path.read_text(errors="replace")):
                rooms.setdefault(name, set()).add(room)
    return rooms


def used_rooms(root, path, uses, classes):
    """(line number, text, room) for each include of a room and each forward declaration of a
    class defined in exactly one room. Inside the engine, forward declarations are left out: the
    behaviour hooks of engine/scene name the physics events (Collision, Collider) that way."""
    found = []
    text = path.read_text(errors="replace")
    in_engine = path.relative_to(root).as_posix().startswith("src/engine/")
    for number, line in enumerate(text.splitlines(), 1):
        match = INCLUDE.match(line)
        if match and folder_of(match.group(1)) in uses:
            found.append((number, f'#include "{match.group(1)}"', folder_of(match.group(1))))
    for match in FORWARD_DECLARATION.finditer(text):
        owners = classes.get(match.group(1), set())
        if len(owners) == 1 and not (in_engine and next(iter(owners)).startswith("engine/")):
            number = text.count("\n", 0, match.start()) + 1
            found.append((number, f"forward declaration of {match.group(1)}", next(iter(owners))))
    return found


def cycles(uses):
    """One message per cycle found by a depth-first walk of the declared graph."""
    found, state = [], {}

    def walk(room, trail):
        state[room] = "open"
        for used in uses.get(room, []):
            if state.get(used) == "open":
                found.append(" -> ".join(trail[trail.index(used):] + [used]))
            elif used not in state:
                walk(used, trail + [used])
        state[room] = "done"

    for room in sorted(uses):
        if room not in state:
            walk(room, [room])
    return [f"CMakeLists.txt: the declared rooms form a cycle: {c}" for c in found]


def check(root):
    uses = read_rooms(root)
    classes = class_rooms(root, uses)
    backends = {r for r in uses if r.count("/") == 2}
    errors, included = cycles(uses), {room: set() for room in uses}
    for path in sources_of(root):
        relative = path.relative_to(root / "src").as_posix()
        room = folder_of(relative)
        if room not in uses:
            errors.append(f"{path.relative_to(root)}: its folder is no room of CMakeLists.txt, so nothing builds it")
            continue
        for number, what, target in used_rooms(root, path, uses, classes):
            if target == room:
                continue
            included[room].add(target)
            if target not in uses[room]:
                errors.append(f"{path.relative_to(root)}:{number}: {what} uses room {target}, "
                              f"which {room} does not declare")
        if path.suffix == ".h" and room not in backends:
            errors += library_includes(root, path)
    for room, declared in sorted(uses.items()):
        for unused in sorted(set(declared) - included[room]):
            errors.append(f"CMakeLists.txt: {room} declares {unused}, but none of its files includes it")
    errors += engine_test_errors(root, uses, classes)
    return errors


def engine_test_errors(root, uses, classes):
    engine_rooms = {r for r in uses if r.startswith("engine/")}
    engine_tests = [root / "tests" / "engine_fixture.h"]
    for area in read_engine_test_areas(root):
        engine_tests += sorted((root / "tests" / area).glob("*"))
    errors = []
    for path in engine_tests:
        if path.suffix in (".h", ".cpp"):
            for number, what, target in used_rooms(root, path, uses, classes):
                if target not in engine_rooms and what.startswith("#include"):
                    errors.append(f"{path.relative_to(root)}:{number}: engine tests may not use {what} ({target})")
    return errors


def library_includes(root, path):
    return [f"{path.relative_to(root)}:{number}: a header scripts can include names {line.strip()}"
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1)
            if HIDDEN_LIBRARY.match(line)]


if __name__ == "__main__":
    top = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    problems = check(top)
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print(f"include check: {len(problems)} problem(s) against the declared rooms", file=sys.stderr)
        sys.exit(1)
    print("include check: every room includes exactly the rooms it declares, and they form no cycle")
