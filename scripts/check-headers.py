#!/usr/bin/env python3
"""Compiles every header of the repository on its own, so that a header that
does not include what it uses fails here, not in the next file that includes
it in another order (unity batches and precompiled headers hide it in every
build). Each header is compiled with the flags of a source that uses it, read
from the build's compile_commands.json, without the precompiled header and
without code generation (-fsyntax-only).

Most of that time goes to parsing the same standard, wx and project headers
again for each header. So with clang (found on the path, or --compiler) a
header may start from a precompiled header, but only from one of what it
includes itself: one of our headers it includes (directly or through others;
each of those is checked on its own too, so its place in the order hides
nothing), or a set of standard and wx headers it names. A header that misses
an include fails as it would alone. Errors only: warnings are the build's.

  scripts/check-headers.py --build-dir build/test [--jobs N] [--sources] [--compiler C] [file...]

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
import shutil
import subprocess
import sys
import threading
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
# Small source trees the layer check's own tests configure, not part of the build.
FIXTURES = ("tests/scripts/",)
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
SYSTEM_INCLUDE = re.compile(r"^\s*#\s*include\s*<([^>]+)>", re.MULTILINE)
# Options that change the code a compile makes, not what a header may use:
# without them the headers of every library share their starting points.
CODE_OPTIONS = ("-O", "-g", "-fsanitize", "-fno-sanitize", "-fno-omit-frame-pointer")
# A shared start is worth making when this many headers can take it.
SHARED_USERS = 4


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


SYNTAX_ONLY = ["-fsyntax-only", "-x", "c++"]


def alone(args, source):
    """The compile command of `source` without its file, output, dependency
    files and precompiled header."""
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
    return out


def for_headers(args):
    """`args` without the options that only change the code made."""
    return [a for a in args if not a.startswith(CODE_OPTIONS)]


class Includes:
    """What each of the repository's files includes: our headers (resolved)
    and the standard and wx headers it names, each also through our headers."""

    def __init__(self):
        self.ours = {}
        self.closures = {}
        self.systems = {}

    def direct(self, path):
        if path not in self.ours:
            text = path.read_text(errors="replace")
            found = []
            for name in INCLUDE.findall(text):
                for base in (ROOT, path.parent):
                    if (base / name).is_file():
                        found.append((base / name).resolve())
                        break
            self.ours[path] = (found, frozenset(SYSTEM_INCLUDE.findall(text)))
        return self.ours[path]

    def closure(self, path):
        """Our headers `path` includes, directly or not."""
        if path not in self.closures:
            self.closures[path] = frozenset()  # a cycle ends here
            seen = set()
            for header in self.direct(path)[0]:
                seen.add(header)
                seen |= self.closure(header)
            seen.discard(path)
            self.closures[path] = frozenset(seen)
        return self.closures[path]

    def system(self, path):
        """The standard and wx headers `path` or one of ours it includes names."""
        if path not in self.systems:
            names = set(self.direct(path)[1])
            for header in self.closure(path):
                names |= self.direct(header)[1]
            self.systems[path] = frozenset(names)
        return self.systems[path]


def weight(start, includes):
    """How much parsing a start spares, roughly: wx headers weigh more than standard ones."""
    if isinstance(start, Path):
        names = includes.system(start)
        ours = len(includes.closure(start)) + 1
    else:
        names, ours = start, 0
    return ours + sum(3 if n.startswith("wx/") else 1 for n in names)


def choose_starts(work, includes):
    """For each header, the precompiled start it takes, or None: one of our
    headers it includes, or a set of the standard and wx headers it names that
    other headers of the same flags name as a whole too."""
    groups = {}
    for header, command in work:
        groups.setdefault(command, []).append(header)
    chosen = {}
    for command, headers in groups.items():
        users = {}
        for header in headers:
            for ours in includes.closure(header):
                users[ours] = users.get(ours, 0) + 1
            users[includes.system(header)] = users.get(includes.system(header), 0) + 1
        starts = [s for s, n in users.items() if n >= SHARED_USERS and (isinstance(s, Path) or s)]
        starts.sort(key=lambda s: -weight(s, includes))
        for header in headers:
            names = includes.system(header)
            for start in starts:
                if isinstance(start, Path):
                    usable = start in includes.closure(header)
                else:
                    usable = start <= names
                if usable:
                    chosen[header] = (command, start)
                    break
    return chosen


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


def check_source(path, command):
    directory, args, source = command
    run = subprocess.run(alone(args, source) + SYNTAX_ONLY + [str(path)], cwd=directory, capture_output=True,
                         text=True)
    return path.relative_to(ROOT).as_posix(), run.returncode, run.stderr


def check_header(path, key, start):
    """Compiles `path` alone with the flags of `key`, from the precompiled `start` if there is one."""
    directory, args = key
    name = path.relative_to(ROOT).as_posix()
    begin = ["-include-pch", str(start)] if start else []
    # Included, not compiled as the main file (where #pragma once warns).
    run = subprocess.run(list(args) + begin + SYNTAX_ONLY + ["-"], cwd=directory, input=f'#include "{name}"\n',
                         capture_output=True, text=True)
    return name, run.returncode, run.stderr


def make_start(header, key, start):
    """Precompiles `start` into `header`.pch with the flags of `key`; whether it compiled
    (when it does not, its users are checked from nothing and its own check says why)."""
    directory, args = key
    if isinstance(start, Path):
        header.write_text(f'#include "{start.relative_to(ROOT).as_posix()}"\n')
    else:
        header.write_text("".join(f"#include <{name}>\n" for name in sorted(start)))
    run = subprocess.run(list(args) + ["-x", "c++-header", str(header), "-o", f"{header}.pch"], cwd=directory,
                         capture_output=True, text=True)
    return run.returncode == 0


def header_args(compiler, args):
    """The flags a header is checked with: the source's, for `compiler`.
    A missing include is an error; warnings are the build's to find, and
    the other compiler knows other ones."""
    return (compiler, *[a for a in args[1:] if not a.startswith(("-W", "-pedantic"))])


def check_headers(work, build_dir, jobs, compiler):
    """The headers of `work` that do not compile alone, with their errors.
    With clang each shared start is precompiled once (which takes about what
    one header takes; g++ takes three times longer to write one), and goes
    once its last header is done: the files are large."""
    keyed = []
    for header, (directory, args, source) in work:
        keyed.append((header, (directory, header_args(compiler, for_headers(alone(args, source))))))
    chosen = choose_starts(keyed, Includes()) if "clang" in Path(compiler).name else {}
    by_start = {}
    for header, key in keyed:
        by_start.setdefault(chosen.get(header), []).append((header, key))
    plain = by_start.pop(None, [])

    folder = build_dir / "header-check"
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    lock = threading.Lock()
    checks = []
    live = threading.BoundedSemaphore(2 * jobs)

    try:
        with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:

            def start_then_users(number, key, start, headers):
                pch = folder / f"start-{number}.h"
                made = make_start(pch, key, start)
                left = [len(headers)]

                def done(_):
                    with lock:
                        left[0] -= 1
                        if left[0] == 0:
                            Path(f"{pch}.pch").unlink(missing_ok=True)
                            live.release()

                for header, header_key in headers:
                    future = pool.submit(check_header, header, header_key, f"{pch}.pch" if made else None)
                    future.add_done_callback(done)
                    with lock:
                        checks.append(future)

            starts = []
            for number, ((key, start), headers) in enumerate(sorted(by_start.items(), key=lambda s: str(s[0]))):
                live.acquire()
                starts.append(pool.submit(start_then_users, number, key, start, headers))
            for header, key in plain:
                checks.append(pool.submit(check_header, header, key, None))
            for future in starts:
                future.result()
            with lock:
                waiting = list(checks)
            results = [future.result() for future in waiting]
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return sorted((name, errors) for name, code, errors in results if code != 0)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build-dir", required=True, type=Path)
    parser.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)))
    parser.add_argument("--sources", action="store_true", help="check the source files instead of the headers")
    parser.add_argument("--compiler", help="compiles the headers (default: clang++ where it is found, else the build's)")
    parser.add_argument("files", nargs="*", type=Path, help="only these files (default: every one)")
    options = parser.parse_args()
    only = {f.resolve() for f in options.files}
    build_dir = options.build_dir.resolve()

    commands = load_commands(build_dir)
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
    if options.sources:
        with concurrent.futures.ThreadPoolExecutor(max_workers=options.jobs) as pool:
            results = pool.map(lambda w: check_source(*w), work)
            failed = [(name, errors) for name, code, errors in results if code != 0]
    else:
        compiler = options.compiler or shutil.which("clang++") or work[0][1][1][0]
        failed = check_headers(work, build_dir, options.jobs, compiler)
    for name, errors in failed:
        print(f"== {name} does not compile on its own:\n{errors}", file=sys.stderr)
    kind = "sources" if options.sources else "headers"
    if failed:
        print(f"{len(failed)} of {len(work)} {kind} do not include what they use: "
              f"{' '.join(name for name, _ in failed)}", file=sys.stderr)
        return 1
    print(f"all {len(work)} {kind} compile on their own")
    return 0


if __name__ == "__main__":
    sys.exit(main())
