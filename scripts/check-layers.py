#!/usr/bin/env python3
"""Checks the library graph against the folder layout.

CMake happily links a cycle of static libraries, lets a headless library
include a window's header as long as the include path allows it, and lets any
file include a header of a library its target never links. The build alone
proves none of that, so this script reads what CMake itself knows after a
configure -- the link graph (``cmake --graphviz``) and which target compiles
which file (``compile_commands.json``, where a unity build's batch file stands
for the sources it includes) -- and fails on:

  * a link cycle, or a link that goes up the layer order below;
  * a headless target that links a GUI target (or wx::gui, GTK), compiles a
    file of a GUI folder, or includes a GUI folder's header or a wx GUI header;
  * sim/ linking or including engine/, ui/, login/ or app/; stream/ or
    trading/ using wx;
  * an include of a project header whose owning target the includer's target
    does not link, directly or through the targets it links.

Test targets (defined under tests/) are not checked, and headers under tests/
and outside the source tree are out of scope.

  scripts/check-layers.py --build-dir build/dev
      regenerates the graph of that configured build and checks the tree.
  scripts/check-layers.py --dot G --compile-db C --source-dir S
      checks given inputs (the tests run it on small fixtures this way).
  --graph-out FILE writes the project's own targets as a dot picture source.
"""

import argparse
import json
import os
import re
import shlex
import subprocess
import sys
from collections import deque

HEADLESS = "headless"
GUI = "gui"

# Folder -> (rank, kind). A file or target belongs to the longest folder of
# this table that holds it (engine/stream is engine, ui/core is not ui). Ranks
# order the layers bottom-up: a target links targets of its own rank or below.
# A rank of None stands apart from the order: no ranked target links it.
# A new library folder gets a row here.
LAYERS = {
    "platform": (0, HEADLESS),
    "platform/gtk": (0, GUI),
    "stream": (1, HEADLESS),
    "tables": (2, HEADLESS),
    "transport": (3, HEADLESS),
    "engine": (4, HEADLESS),
    "ui/core": (5, HEADLESS),
    "ui": (6, GUI),
    "settings": (7, HEADLESS),
    # What the order windows, the account panels and the products share.
    "trading": (7, HEADLESS),
    "login/core": (8, HEADLESS),
    "login": (9, GUI),
    "panels/account/core": (8, HEADLESS),
    "products/core": (8, HEADLESS),
    "products/bonds/core": (8, HEADLESS),
    "products/funds/core": (8, HEADLESS),
    "panels/account": (9, GUI),
    "panels/market/core": (8, HEADLESS),
    "panels/market": (9, GUI),
    "panels/research/core": (8, HEADLESS),
    "panels/research": (9, GUI),
    "products/eipo/core": (8, HEADLESS),
    "products/eipo": (9, GUI),
    "products/bonds": (9, GUI),
    "products/funds": (9, GUI),
    "products/erepo": (9, GUI),
    "orders/core": (8, HEADLESS),
    "orders": (10, GUI),
    "workspace/core": (10, HEADLESS),
    "workspace": (11, GUI),
    # The top layer: its logic in core/ serves the application alone, so no
    # library below includes or links anything under app/.
    "app/core": (12, HEADLESS),
    "app": (12, GUI),
    "sim": (None, HEADLESS),
    "launcher": (None, HEADLESS),
    "launcher/gui": (None, GUI),
}

# Folders a layer never links nor includes, beyond what the order forbids:
# the simulated broker speaks the protocol, never through the terminal's engine.
FORBIDDEN = {
    "sim": ("engine", "ui", "login", "app"),
}

# Layers that use no wx at all: the pure protocol the fuzzer and sim speak,
# and the plain values the rooms that trade share.
NO_WX = ("stream", "trading")

# Link items that bring the window system with them.
GUI_LINK_ITEMS = re.compile(r"^(wx::gui|PkgConfig::GTK3)$|wx_gtk|libgtk|libgdk|-lgtk|-lgdk")
WX_LINK_ITEMS = re.compile(r"^wx::|wx_base|wx_gtk")

# wx headers of the base, net and xml libraries (what a wxUSE_GUI=0 build
# links); any other <wx/...> header is treated as a GUI header. A base header
# missing here is added here.
WX_BASE_HEADERS = frozenset("""
afterstd any anystr app apptrait archive arrstr atomic base64 beforestd buffer build chartype
checkeddelete chkconf clntdata cmdargs cmdline compiler confbase config convauto cpp crt datetime
datstrm debug defs dir dlimpexp dlist dynarray dynlib dynload encconv event eventfilter evtloop
evtloopsrc except features ffile file fileconf filefn filename filesys flags fontenc fontmap fs_arc
fs_filter fs_inet fs_mem fs_zip fswatcher hash hashmap hashset iconloc init intl iosfwrap ioswrap
ipc ipcbase kbdstate language link list localedefs log longlong lzmastream math memconf memory
memtext mimetype module mousestate msgout msgqueue mstream numformatter object platform platinfo
power process ptr_scpd ptr_shrd recguard regex rtti sckaddr sckipc sckstrm scopedarray scopedptr
scopeguard secretstore sharedptr snglinst socket sstream stack stackwalk stdpaths stdstream
stopwatch strconv stream string stringimpl stringops strvararg sysopt tarstrm textbuf textfile
thread time timer tls tokenzr tracker translation txtstrm typeinfo types uilocale unichar uri url
ustring utils variant vector version versioninfo volume weakref webrequest wfstream wxchar wxcrt
wxcrtbase wxcrtvararg xlocale zipstrm zstream
""".split())
WX_BASE_PREFIXES = ("wx/meta/", "wx/protocol/", "wx/xml/")

# Includes that break the layers today and are known: (file, header) -> why it
# is let through. Each is a debt to pay by moving the code, not a licence: it is
# printed on every run, and its entry goes when the include does.
WAIVED_INCLUDES = {}

SOURCE_EXTS = (".cpp", ".cc", ".cxx", ".c")
HEADER_EXTS = (".h", ".hpp", ".hxx", ".inl")
INCLUDE_RE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
OBJECT_RE = re.compile(r"^(?:(.*)/)?CMakeFiles/([^/]+)\.dir/")
# CMake's unity build compiles a target's sources in batches of this name.
UNITY_SOURCE_RE = re.compile(r"/CMakeFiles/[^/]+\.dir/Unity/unity_[^/]*\.(?:c|cxx)$")


def layer_of(path):
    """The LAYERS folder holding a relative path, or None."""
    best = None
    for folder in LAYERS:
        if (path == folder or path.startswith(folder + "/")) and (best is None or len(folder) > len(best)):
            best = folder
    return best


def kind_of(path):
    layer = layer_of(path)
    return LAYERS[layer][1] if layer else None


def under(path, folders):
    return any(path == f or path.startswith(f + "/") for f in folders)


def is_wx_base_header(name):
    if name.startswith(WX_BASE_PREFIXES):
        return True
    stem = name[len("wx/"):]
    return "/" not in stem and stem.rsplit(".", 1)[0] in WX_BASE_HEADERS


class Graph:
    """Link edges between CMake targets and link items, as cmake --graphviz writes them."""

    NODE_RE = re.compile(r'^\s*"(node\d+)"\s*\[\s*label\s*=\s*"((?:[^"\\]|\\.)*)"\s*,\s*shape\s*=\s*(\w+)')
    EDGE_RE = re.compile(r'^\s*"(node\d+)"\s*->\s*"(node\d+)"(?:\s*\[\s*style\s*=\s*(\w+))?')

    def __init__(self, path):
        self.shape = {}
        self.edges = {}
        self.style = {}
        labels = {}
        with open(path, encoding="utf-8") as f:
            for line in f:
                m = self.NODE_RE.match(line)
                if m:
                    labels[m.group(1)] = m.group(2).replace('\\"', '"')
                    self.shape[m.group(2)] = m.group(3)
                    self.edges.setdefault(m.group(2), set())
                    continue
                m = self.EDGE_RE.match(line)
                if m:
                    a, b = labels[m.group(1)], labels[m.group(2)]
                    self.edges[a].add(b)
                    # CMake draws PRIVATE dotted, INTERFACE dashed, PUBLIC solid.
                    self.style[(a, b)] = m.group(3) or "solid"

    def reach(self, start):
        """Every node start links, directly or not, mapped to its predecessor on a shortest path."""
        seen = {start: None}
        queue = deque([start])
        while queue:
            n = queue.popleft()
            for m in sorted(self.edges.get(n, ())):
                if m not in seen:
                    seen[m] = n
                    queue.append(m)
        return seen

    def path(self, reach, end):
        out = [end]
        while reach[out[-1]] is not None:
            out.append(reach[out[-1]])
        return " -> ".join(reversed(out))

    def cycles(self):
        """Strongly connected components with a cycle (Tarjan, iterative), each as a closed path."""
        index, low, on_stack, stack, found = {}, {}, set(), [], []
        counter = [0]
        for root in sorted(self.edges):
            if root in index:
                continue
            work = [(root, iter(sorted(self.edges[root])))]
            index[root] = low[root] = counter[0]
            counter[0] += 1
            stack.append(root)
            on_stack.add(root)
            while work:
                node, children = work[-1]
                advanced = False
                for child in children:
                    if child not in index:
                        index[child] = low[child] = counter[0]
                        counter[0] += 1
                        stack.append(child)
                        on_stack.add(child)
                        work.append((child, iter(sorted(self.edges.get(child, ())))))
                        advanced = True
                        break
                    if child in on_stack:
                        low[node] = min(low[node], index[child])
                if advanced:
                    continue
                work.pop()
                if work:
                    low[work[-1][0]] = min(low[work[-1][0]], low[node])
                if low[node] == index[node]:
                    component = []
                    while True:
                        n = stack.pop()
                        on_stack.discard(n)
                        component.append(n)
                        if n == node:
                            break
                    if len(component) > 1 or node in self.edges.get(node, ()):
                        found.append(self._cycle_path(sorted(component)))
        return found

    def _cycle_path(self, component):
        members = set(component)
        start = component[0]
        # Shortest way back to the start inside the component.
        prev = {start: None}
        queue = deque([start])
        while queue:
            n = queue.popleft()
            for m in sorted(self.edges.get(n, ())):
                if m == start:
                    out = [n]
                    while prev[out[-1]] is not None:
                        out.append(prev[out[-1]])
                    return " -> ".join(list(reversed(out)) + [start])
                if m in members and m not in prev:
                    prev[m] = n
                    queue.append(m)
        return " -> ".join(component)


class Project:
    """Which target compiles which file, and which target owns each header."""

    def __init__(self, compile_db, source_dir):
        self.source_dir = os.path.realpath(source_dir)
        self.folder = {}  # target -> folder of the CMakeLists.txt that defines it
        self.compiled = {}  # relative source path -> targets compiling it
        db_dir = os.path.dirname(os.path.realpath(compile_db))
        with open(compile_db, encoding="utf-8") as f:
            entries = json.load(f)
        for e in entries:
            directory = os.path.join(db_dir, e["directory"])
            args = e["arguments"] if "arguments" in e else shlex.split(e["command"])
            output = e.get("output")
            if output is None and "-o" in args:
                output = args[args.index("-o") + 1]
            if output is None:
                continue
            m = OBJECT_RE.match(os.path.relpath(os.path.join(directory, output), db_dir).replace(os.sep, "/"))
            if not m:
                continue
            target, folder = m.group(2), m.group(1) or ""
            for source in unity_members(os.path.join(directory, e["file"])):
                rel = self.relative(source)
                if rel is None:
                    continue
                self.folder[target] = folder
                self.compiled.setdefault(rel, set()).add(target)
        # Test targets are not checked and own nothing.
        tests = {t for t, folder in self.folder.items() if under(folder, ("tests",))}
        for t in tests:
            del self.folder[t]
        for rel in list(self.compiled):
            self.compiled[rel] -= tests
            if not self.compiled[rel]:
                del self.compiled[rel]
        self.headers = self._own_headers()

    def relative(self, path):
        """A path relative to the source tree, or None outside it, in a build tree or under tests/."""
        real = os.path.realpath(path)
        rel = os.path.relpath(real, self.source_dir).replace(os.sep, "/")
        if rel.startswith("../") or under(rel, ("tests",)):
            return None
        parts = rel.split("/")
        for i in range(1, len(parts)):
            if os.path.exists(os.path.join(self.source_dir, *parts[:i], "CMakeCache.txt")):
                return None
        return rel

    def _own_headers(self):
        """A header belongs to the target compiling its .cpp, else to the targets of its folder."""
        by_dir = {}
        for rel, targets in self.compiled.items():
            by_dir.setdefault(os.path.dirname(rel), set()).update(targets)
        owners = {}
        for dirpath, dirnames, filenames in os.walk(self.source_dir):
            rel_dir = os.path.relpath(dirpath, self.source_dir).replace(os.sep, "/")
            rel_dir = "" if rel_dir == "." else rel_dir
            if "CMakeCache.txt" in filenames:
                dirnames[:] = []
                continue
            dirnames[:] = [d for d in dirnames
                           if not d.startswith(".") and not (rel_dir == "" and d == "tests")]
            for name in filenames:
                if not name.endswith(HEADER_EXTS):
                    continue
                rel = f"{rel_dir}/{name}" if rel_dir else name
                stem = rel.rsplit(".", 1)[0]
                targets = set()
                for ext in SOURCE_EXTS:
                    targets |= self.compiled.get(stem + ext, set())
                d = rel_dir
                while not targets:
                    targets = set(by_dir.get(d, ()))
                    if not d:
                        break
                    d = os.path.dirname(d)
                if targets:
                    owners[rel] = targets
        return owners

    def files(self):
        """Every checked file with the targets it belongs to."""
        yield from sorted(self.compiled.items())
        yield from sorted((h, t) for h, t in self.headers.items() if h not in self.compiled)

    def resolve(self, includer, quote, name):
        """The project file an include names, relative, or None for a system or out-of-scope header."""
        candidates = [os.path.join(self.source_dir, name)]
        if quote == '"':
            candidates.insert(0, os.path.join(self.source_dir, os.path.dirname(includer), name))
        for c in candidates:
            if os.path.isfile(c):
                return self.relative(c)
        return None


def unity_members(path):
    """The sources a compile entry compiles: a unity build's batch file stands
    for the sources it includes, any other file for itself."""
    if not UNITY_SOURCE_RE.search(path.replace(os.sep, "/")):
        return [path]
    members = []
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            m = INCLUDE_RE.match(line)
            if m and m.group(1) == '"':
                members.append(os.path.join(os.path.dirname(path), m.group(2)))
    return members


def includes(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE_RE.match(line)
            if m:
                yield number, m.group(1), m.group(2)


def check(graph, project):
    """The violations found, and the waived includes met."""
    problems, waived = [], []
    targets = sorted(t for t in project.folder if t in graph.edges)
    reach = {t: graph.reach(t) for t in targets}

    for cycle in graph.cycles():
        problems.append(f"link cycle: {cycle}")

    for t in targets:
        folder = project.folder[t]
        layer = layer_of(folder)
        if layer is None:
            continue
        rank, kind = LAYERS[layer]
        for dep in sorted(graph.edges[t]):
            dep_layer = layer_of(project.folder[dep]) if dep in project.folder else None
            if dep_layer is None:
                continue
            dep_rank = LAYERS[dep_layer][0]
            if rank is not None and dep_rank is None:
                problems.append(f"link into a folder that stands apart: {t} ({folder}/) links {dep} ({dep_layer}/)")
            elif rank is not None and dep_rank > rank:
                problems.append(f"link up the layers: {t} ({folder}/) links {dep} ({dep_layer}/), "
                                f"which sits above it")
            if under(dep_layer, FORBIDDEN.get(layer, ())):
                problems.append(f"forbidden link: {t} ({folder}/) links {dep} ({dep_layer}/)")
        offending = {}
        for item in reach[t]:
            if item == t:
                continue
            item_kind = kind_of(project.folder[item]) if item in project.folder else None
            if kind == HEADLESS and (item_kind == GUI or GUI_LINK_ITEMS.search(item)):
                offending[item] = "headless target links GUI"
            elif layer in NO_WX and WX_LINK_ITEMS.search(item):
                offending[item] = f"{layer}/ uses no wx, but links it"
        for item in sorted(offending):
            # The first offending link on the way says it all; what it drags in is not news.
            before = reach[t][item]
            while before is not None and before not in offending:
                before = reach[t][before]
            if before is None:
                problems.append(f"{offending[item]}: {graph.path(reach[t], item)}")

    for rel, owners in project.files():
        owners = sorted(o for o in owners if o in reach)
        if not owners:
            continue
        layer = layer_of(rel)
        kind = LAYERS[layer][1] if layer else None
        if rel in project.compiled and kind == GUI:
            for t in owners:
                if kind_of(project.folder[t]) == HEADLESS:
                    problems.append(f"headless target compiles a GUI file: {t} compiles {rel}")
        for number, quote, name in includes(os.path.join(project.source_dir, rel)):
            where = f"{rel}:{number} ({', '.join(owners)})"
            shown = f"{quote}{name}{'>' if quote == '<' else quote}"
            if name.startswith("wx/"):
                if layer in NO_WX:
                    problems.append(f"{layer}/ uses no wx: {where} includes {shown}")
                elif kind == HEADLESS and not is_wx_base_header(name):
                    problems.append(f"headless file includes a wx GUI header: {where} includes {shown} "
                                    "(a wx base header belongs in WX_BASE_HEADERS of scripts/check-layers.py)")
                continue
            header = project.resolve(rel, quote, name)
            if header is None or header == rel:
                continue
            header_layer = layer_of(header)
            if kind == HEADLESS and kind_of(header) == GUI:
                problems.append(f"headless file includes a GUI header: {where} includes {shown} "
                                f"({header_layer}/ is a GUI folder)")
                continue
            if layer and under(header_layer or "", FORBIDDEN.get(layer, ())):
                problems.append(f"forbidden include: {where} includes {shown} ({layer}/ never uses {header_layer}/)")
                continue
            header_owners = project.headers.get(header) or project.compiled.get(header, set())
            if not header_owners:
                continue
            # Each target compiling a source needs the header's library; a header is
            # fine when one of the targets of its folder links it.
            groups = [[t] for t in owners] if rel in project.compiled else [owners]
            for group in groups:
                if not any(o in reach[t] for t in group for o in header_owners):
                    if (rel, header) in WAIVED_INCLUDES:
                        waived.append(f"{where} includes {shown}: {WAIVED_INCLUDES[(rel, header)]}")
                        continue
                    problems.append(f"include against the link graph: {where} includes {shown} of "
                                    f"{' or '.join(sorted(header_owners))}, which {' nor '.join(group)} "
                                    f"does not link")
    return problems, waived


def write_picture(graph, project, path):
    """The project's own library and program targets, arrows pointing down the layers."""
    shown = sorted(t for t in project.folder if t in graph.edges and layer_of(project.folder[t]))
    fill = {HEADLESS: "#dbe9f6", GUI: "#fbe3c6"}
    lines = [
        'digraph "Tickora" {',
        '  graph [ rankdir = TB, nodesep = 0.25, ranksep = 0.45, fontname = "Helvetica", fontsize = 11,',
        '          label = "Link graph of the project\'s targets: solid = PUBLIC, dotted = PRIVATE.\\n'
        'Blue: headless (links wx base at most). Orange: GUI. Arrows point from a target to what it links.",',
        '          labelloc = b ];',
        '  node [ shape = box, style = "rounded,filled", fontname = "Helvetica", fontsize = 11 ];',
        '  edge [ arrowsize = 0.7 ];',
    ]
    for t in shown:
        folder = project.folder[t]
        kind = LAYERS[layer_of(folder)][1]
        shape = ', shape = ellipse' if graph.shape.get(t) == "egg" else ""
        lines.append(f'  "{t}" [ label = "{t}\\n{folder}/", fillcolor = "{fill[kind]}"{shape} ];')
    rows = {}
    for t in (t for t in shown if graph.shape.get(t) != "egg"):
        rows.setdefault(LAYERS[layer_of(project.folder[t])][0], []).append(t)
    for rank, row in sorted(rows.items(), key=lambda r: -1 if r[0] is None else r[0]):
        # The GUI and headless halves of one layer side by side.
        if rank is not None and len(row) > 1:
            lines.append("  { rank = same; " + " ".join(f'"{t}";' for t in row) + " }")
    for t in shown:
        for dep in sorted(graph.edges[t]):
            if dep in shown:
                style = graph.style.get((t, dep), "solid")
                lines.append(f'  "{t}" -> "{dep}"' + (f' [ style = {style} ]' if style != "solid" else "") + ";")
    lines.append("}")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build-dir", help="a configured build of the source tree")
    parser.add_argument("--dot", help="the graph cmake --graphviz wrote")
    parser.add_argument("--compile-db", help="the build's compile_commands.json")
    parser.add_argument("--source-dir", help="the source tree (default: this script's repository)")
    parser.add_argument("--graph-out", help="also write the project's targets as a dot file")
    args = parser.parse_args()

    source_dir = args.source_dir or os.path.dirname(os.path.dirname(os.path.realpath(__file__)))
    dot, compile_db = args.dot, args.compile_db
    if args.build_dir:
        compile_db = compile_db or os.path.join(args.build_dir, "compile_commands.json")
        if dot is None:
            # Regenerated on every run so that an edited CMakeLists.txt is what is checked.
            dot = os.path.join(args.build_dir, "layers", "targets.dot")
            os.makedirs(os.path.dirname(dot), exist_ok=True)
            run = subprocess.run(["cmake", f"--graphviz={dot}", args.build_dir],
                                 stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            if run.returncode != 0:
                sys.stderr.write(run.stdout)
                sys.exit("check-layers: cmake --graphviz failed on " + args.build_dir)
    if dot is None or compile_db is None:
        parser.error("give --build-dir, or --dot and --compile-db")

    graph = Graph(dot)
    project = Project(compile_db, source_dir)
    if args.graph_out:
        write_picture(graph, project, args.graph_out)
    if not any(t in graph.edges for t in project.folder):
        # An empty reading would pass every rule; that is a broken input, not a clean tree.
        sys.exit(f"check-layers: no target of {compile_db} is in the graph {dot}")
    problems, waived = check(graph, project)
    out = sys.stderr if problems else sys.stdout
    for w in waived:
        print(f"check-layers: waived (known, to be fixed): {w}", file=out)
    for p in problems:
        print(f"check-layers: {p}", file=out)
    if problems:
        print(f"check-layers: FAILED, {len(problems)} violation(s) of the library layers", file=out)
        return 1
    print(f"check-layers: {len(project.folder)} targets, {len(project.compiled) + len(project.headers)} "
          f"files: no cycle, layers respected")
    return 0


if __name__ == "__main__":
    sys.exit(main())
