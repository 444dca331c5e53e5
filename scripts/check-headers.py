#!/usr/bin/env python3
"""Compiles every header of the repository on its own, so that a header that
does not include what it uses fails here, not in the next file that includes
it in another order (unity batches and precompiled headers hide it in every
build). Each header is compiled with the flags of a source that uses it, read
from the build's compile_commands.json, without the precompiled header and
without code generation (-fsyntax-only).

  scripts/check-headers.py --build-dir build/test [--jobs N] [--sources] [file...]

--sources checks every source file the same way (each on its own, without the
precompiled header): a build without unity batches compiles them alone too,
but with the standard library, GoogleTest and wx already included.
"""

import argparse
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
# Small source trees the layer check's own tests configure, not part of the build.
FIXTURES = ("tests/scripts/",)
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)


def tracked(pattern):
    out = subprocess.run(["git", "ls-files", pattern], cwd=ROOT, check=True, capture_output=True, text=True)
    return [ROOT / line for line in out.stdout.splitlines() if line and not line.startswith(FIXTURES)]


def load_commands(build_dir):
    """Each source file of the build and the command that compiles it. A unity
    batch's command stands for every source the batch includes."""
    entries = json.loads((build_dir / "compile_commands.json").read_text())
    commands = {}
    for entry in entries:
        source = Path(entry["directory"], entry["file"]).resolve()
        if "command" in entry:
            args = shlex.split(entry["command"])
        else:
            args = list(entry["arguments"])
        if "c++-header" in args:
            continue  # the precompiled header's own command
        members = [source]
        if source.suffix == ".cxx" and "unity_" in source.name:
            members = [Path(p).resolve() for p in INCLUDE.findall(source.read_text())]
        for member in members:
            commands.setdefault(member, (entry["directory"], args, source))
    return commands


def alone(args, source):
    """The compile command of `source` turned into a syntax check of the file that follows."""
    out = []
    skip = 0
    for i, arg in enumerate(args):
        if skip:
            skip -= 1
            continue
        if arg in ("-o", "-MF", "-MT", "-MQ", "-include", "-c"):
            skip = 1
            continue
        if arg in ("-MD", "-MMD", "-Winvalid-pch") or Path(arg) == source:
            continue
        if i > 0 and Path(arg).suffix in (".cpp", ".cxx", ".cc"):
            continue
        out.append(arg)
    return out + ["-fsyntax-only", "-x", "c++"]


def users(commands):
    """The sources of the build that include each repository path."""
    included = {}
    for source in commands:
        if not source.is_file():
            continue
        for name in INCLUDE.findall(source.read_text(errors="replace")):
            included.setdefault(name, []).append(source)
    return included


def choose(header, commands, included):
    """The command of the source that goes with `header`: its own .cpp, else a
    source that includes it (of its own folder first), else one of its folder."""
    own = header.with_suffix(".cpp")
    if own in commands:
        return commands[own]
    name = header.relative_to(ROOT).as_posix()
    candidates = sorted(included.get(name, []), key=lambda s: (s.parent != header.parent, str(s)))
    if candidates:
        return commands[candidates[0]]
    for folder in [header.parent, *header.parents]:
        near = sorted(s for s in commands if s.parent == folder)
        if near:
            return commands[near[0]]
    return None


def check(path, command):
    directory, args, source = command
    name = path.relative_to(ROOT).as_posix()
    if path.suffix == ".h":
        # Included, not compiled as the main file (where #pragma once warns).
        run = subprocess.run(alone(args, source) + ["-"], cwd=directory, input=f'#include "{name}"\n',
                             capture_output=True, text=True)
    else:
        run = subprocess.run(alone(args, source) + [str(path)], cwd=directory, capture_output=True, text=True)
    return name, run.returncode, run.stderr


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build-dir", required=True, type=Path)
    parser.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)))
    parser.add_argument("--sources", action="store_true", help="check the source files instead of the headers")
    parser.add_argument("files", nargs="*", type=Path, help="only these files (default: every one)")
    options = parser.parse_args()
    only = {f.resolve() for f in options.files}

    commands = load_commands(options.build_dir.resolve())
    if options.sources:
        files = sorted(s for s in commands if s.is_file() and ROOT in s.parents and s.suffix == ".cpp")
        work = [(s, commands[s]) for s in files]
    else:
        included = users(commands)
        work = []
        for header in tracked("*.h"):
            command = choose(header, commands, included)
            if command is None:
                print(f"{header.relative_to(ROOT)}: no source of the build to take flags from", file=sys.stderr)
                return 1
            work.append((header, command))

    if only:
        work = [w for w in work if w[0] in only]
    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=options.jobs) as pool:
        for name, code, errors in pool.map(lambda w: check(*w), work):
            if code != 0:
                failed.append(name)
                print(f"== {name} does not compile on its own:\n{errors}", file=sys.stderr)
    kind = "sources" if options.sources else "headers"
    if failed:
        print(f"{len(failed)} of {len(work)} {kind} do not include what they use: {' '.join(failed)}",
              file=sys.stderr)
        return 1
    print(f"all {len(work)} {kind} compile on their own")
    return 0


if __name__ == "__main__":
    sys.exit(main())
