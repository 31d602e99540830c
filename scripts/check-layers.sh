#!/usr/bin/env bash
# Fails when a source includes a folder its library does not link, naming the
# file and line of each such include.
#
# Every folder with a CMakeLists.txt (src/*, src/platform/posix, app, bench,
# fuzz, tests/*) is one layer. What a file may include is read from its
# folder's CMakeLists.txt: the DEPS of orvant_library and orvant_tests and the
# arguments of target_link_libraries, each target mapped to the folder whose
# CMakeLists.txt makes it, and followed through that target's own links. A
# test binary (orvant_tests) links tests/support besides its DEPS.
#
# A file listed in a target's sources may include what that target links; a
# header, what the target of its .cc file links. Any other file goes with its
# whole folder: a test (named *_test.* or *_test_*, or in a folder that makes
# test binaries only) with everything the folder links, the rest with what
# the folder's libraries and programs link.
#
# An include is `#include "folder/file.h"`, the folder named from src/
# ("platform/posix/...", "report/...") or from the root ("tests/support/...",
# "app/...", "bench/..."); one without a folder is the folder's own, and one
# naming no layer (a third-party header) is not checked.
#
# usage: scripts/check-layers.sh [--map] [ROOT]
#   ROOT   the tree to check; the script's own by default
#   --map  print what each folder may include, as the CMakeLists.txt say,
#          instead of checking
set -euo pipefail
mode=check
if [ "${1:-}" = "--map" ]; then
  mode=map
  shift
fi
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
[ -f "$root/CMakeLists.txt" ] || {
  echo "check-layers: $root holds no CMakeLists.txt" >&2
  exit 2
}

exec python3 - "$mode" "$root" <<'PY'
import os
import re
import sys

mode, root = sys.argv[1], sys.argv[2]

# Includes that run against the layering and are allowed, each as
# (the file that includes, the folder it includes) with the reason. Every
# entry is a debt: mend the code, then remove it from here.
EXCEPTIONS = {
    # An include no link line allows, kept here with the reason until the
    # tree is mended: (file, folder it includes).
}

SOURCE_SUFFIXES = (".h", ".cc")
# A file named so that no target lists belongs to its folder's tests.
TEST_NAME = re.compile(r"(^|_)test(_|\.)")


def skipped_dir(path, name):
    """Build trees and hidden folders hold no sources of the project."""
    return (name.startswith(".") or
            (path == root and name.startswith("build")) or
            os.path.exists(os.path.join(path, name, "CMakeCache.txt")))


def layer_folders():
    """Every folder below the root that has a CMakeLists.txt, as a path
    relative to the root."""
    found = []
    for path, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if not skipped_dir(path, d))
        if path != root and "CMakeLists.txt" in files:
            found.append(os.path.relpath(path, root))
    return found


def cmake_calls(text):
    """The calls of a CMakeLists.txt as (command, [arguments]), comments
    dropped; arguments split on blanks, quotes removed."""
    text = re.sub(r"#[^\n]*", "", text)
    calls = []
    for match in re.finditer(r"([A-Za-z_][A-Za-z0-9_]*)\s*\(", text):
        depth, at = 1, match.end()
        while at < len(text) and depth:
            depth += {"(": 1, ")": -1}.get(text[at], 0)
            at += 1
        body = text[match.end():at - 1]
        args = [a.strip('"') for a in body.split()]
        calls.append((match.group(1).lower(), args))
    return calls


def keyword_lists(args, keywords):
    """The arguments after each of keywords, up to the next keyword."""
    lists, current = {k: [] for k in keywords}, None
    for arg in args:
        if arg in keywords:
            current = arg
        elif current:
            lists[current].append(arg)
    return lists


TARGET_WORDS = ("STATIC", "SHARED", "OBJECT", "INTERFACE", "MODULE",
                "EXCLUDE_FROM_ALL", "WIN32", "MACOSX_BUNDLE")
LINK_WORDS = ("PUBLIC", "PRIVATE", "INTERFACE")


class Target:
    def __init__(self, folder, kind, deps, sources):
        # kind: "library", "program" or "test"
        self.folder, self.kind = folder, kind
        self.is_test = kind == "test"
        self.deps = list(deps)
        # The files it compiles, as paths from the root.
        self.sources = {os.path.normpath(os.path.join(folder, s))
                        for s in sources if "$" not in s}


def read_targets(folders):
    """target name -> Target, for every target the folders' CMakeLists.txt
    make."""
    targets, links = {}, []
    for folder in folders:
        with open(os.path.join(root, folder, "CMakeLists.txt")) as f:
            calls = cmake_calls(f.read())
        for command, args in calls:
            if not args:
                continue
            name = args[0]
            if command in ("orvant_library", "orvant_tests"):
                lists = keyword_lists(args[1:], ("SOURCES", "DEPS"))
                is_test = command == "orvant_tests"
                # The top-level CMakeLists.txt's orvant_tests links the
                # test support (tests/support) into every test binary.
                deps = lists["DEPS"] + (["orvant_test_support"]
                                        if is_test else [])
                targets[name] = Target(folder,
                                       "test" if is_test else "library",
                                       deps, lists["SOURCES"])
            elif command in ("add_library", "add_executable"):
                sources = [a for a in args[1:] if a not in TARGET_WORDS]
                kind = "library" if command == "add_library" else "program"
                targets.setdefault(name, Target(folder, kind, [], sources))
            elif command == "target_link_libraries":
                links.append((name, [a for a in args[1:]
                                     if a not in LINK_WORDS]))
    for name, deps in links:
        if name in targets:
            targets[name].deps.extend(deps)
    return targets


def reach(targets):
    """target name -> the folders it links, its own included, through every
    target of the tree it links (others, such as GTest::gtest, are not
    layers)."""
    memo = {}

    def folders_of(name, seen):
        if name in memo:
            return memo[name]
        result = {targets[name].folder}
        for dep in targets[name].deps:
            if dep in targets and dep not in seen:
                result |= folders_of(dep, seen | {dep})
        memo[name] = result
        return result

    return {name: folders_of(name, {name}) for name in targets}


class Rules:
    """What each file may include, and the name of who decides it."""

    def __init__(self, folders, targets):
        self.reached = reach(targets)
        self.targets = targets
        self.by_source = {}
        for name, target in targets.items():
            for source in target.sources:
                self.by_source.setdefault(source, []).append(name)
        self.made = {f: [n for n, t in targets.items() if t.folder == f]
                     for f in folders}

    def listing(self, source):
        """The targets that compile source, or for a header those of its
        .cc file."""
        names = self.by_source.get(source)
        if not names and source.endswith(".h"):
            names = self.by_source.get(source[:-2] + ".cc")
        return sorted(names or [])

    def allowed(self, source, layer):
        """(the folders source may include, who says so)."""
        names = self.listing(source)
        if names:
            who = f"{layer}'s {', '.join(names)}"
        else:
            made = self.made[layer]
            tests_only = made and all(self.targets[n].is_test for n in made)
            base = os.path.basename(source)
            if tests_only or TEST_NAME.search(base):
                names, who = made, f"a test of {layer}"
            else:
                names = [n for n in made if not self.targets[n].is_test]
                who = f"a library of {layer}"
        folders = {layer}
        for name in names:
            folders |= self.reached[name]
        return folders, who


def include_names(folders):
    """The spellings of each layer in an include, longest first: from the
    root, and from src/ for one under it."""
    names = []
    for folder in folders:
        names.append((folder + "/", folder))
        if folder.startswith("src/"):
            names.append((folder[len("src/"):] + "/", folder))
    return sorted(names, key=lambda n: -len(n[0]))


def owner(folder_of_file, folders):
    """The layer a file belongs to: the nearest folder with a
    CMakeLists.txt at or above it."""
    path = folder_of_file
    while path and path != ".":
        if path in folders:
            return path
        path = os.path.dirname(path)
    return None


def sources():
    for path, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if not skipped_dir(path, d))
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(path, name), root)


INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def print_map(folders, rules):
    """Each folder with what its libraries may include, then what its
    programs and its tests may include besides."""
    for folder in folders:
        made = rules.made[folder]
        if not made:
            continue
        reach = {"library": {folder}, "program": {folder}, "test": {folder}}
        for name in made:
            reach[rules.targets[name].kind] |= rules.reached[name]
        kinds = {rules.targets[name].kind for name in made}
        libraries = reach["library"]
        if "library" in kinds:
            below = sorted(libraries - {folder})
            line = f"{folder}: " + (", ".join(below) or "nothing")
        else:
            line = f"{folder}: no library"
        for kind in ("program", "test"):
            extra = sorted(reach[kind] - libraries)
            if kind in kinds and extra:
                line += f"; its {kind}s also " + ", ".join(extra)
        print(line)


def main():
    folders = layer_folders()
    rules = Rules(folders, read_targets(folders))
    if mode == "map":
        print_map(folders, rules)
        return 0
    spellings = include_names(folders)
    folder_set = set(folders)
    violations, checked, excused = [], 0, set()
    for source in sources():
        layer = owner(os.path.dirname(source), folder_set)
        if layer is None:
            continue
        checked += 1
        may, who = rules.allowed(source, layer)
        with open(os.path.join(root, source), errors="replace") as f:
            lines = f.readlines()
        for number, line in enumerate(lines, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            included = match.group(1)
            target = next((folder for spelling, folder in spellings
                           if included.startswith(spelling)), None)
            if target is None or target in may:
                continue
            if (source, target) in EXCEPTIONS:
                excused.add((source, target))
                continue
            violations.append(
                f'{source}:{number}: {who} includes {target} ("{included}"), '
                "which it does not link")
    for line in violations:
        print(line)
    # An exception whose file includes the folder no more is stale; one
    # whose file this tree lacks (a tree cut down, as the check's own test
    # makes) is passed over.
    stale = sorted(e for e in set(EXCEPTIONS) - excused
                   if os.path.exists(os.path.join(root, e[0])))
    for source, target in stale:
        print(f"check-layers: {source} includes nothing of {target}; "
              "remove its exception", file=sys.stderr)
    if violations or stale:
        print(f"layering: {len(violations)} includes against the layers",
              file=sys.stderr)
        return 1
    print(f"layering: {checked} files in {len(folders)} folders include "
          "only what their CMakeLists.txt link")
    return 0


sys.exit(main())
PY
