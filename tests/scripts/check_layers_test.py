#!/usr/bin/env python3
"""scripts/check-layers.py on a small configured tree (tests/scripts/layers/).

The fixture is a clean layering: stream and tables at the bottom, the engine
over both, a GUI library over the engine, and a simulator program that links
only the protocol. Each case copies it, breaks one rule the way a real change
would (a link edge in the graph CMake wrote, or an include line in a file) and
expects the checker to fail naming the offence, or to pass where the change
is allowed.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.realpath(__file__))
CHECKER = os.path.join(HERE, "..", "..", "scripts", "check-layers.py")
FIXTURE = os.path.join(HERE, "layers")


def link(source, target):
    return ("link", source, target)


def include(path, line):
    return ("include", path, line)


# (name, changes, expected exit code, text the output must hold)
CASES = [
    ("clean tree passes", [], 0, "no cycle, layers respected"),
    ("link cycle", [link("tickora_tables", "tickora_engine")], 1,
     "link cycle: tickora_engine -> tickora_tables -> tickora_engine"),
    ("link up the layers without a cycle", [link("tickora_stream", "tickora_tables")], 1,
     "link up the layers: tickora_stream (stream/) links tickora_tables (tables/)"),
    ("headless library links wx::gui", [link("tickora_engine", "wx::gui")], 1,
     "headless target links GUI: tickora_engine -> wx::gui"),
    ("headless library links a GUI library", [link("tickora_tables", "tickora_ui")], 1,
     "headless target links GUI: tickora_tables -> tickora_ui"),
    ("simulator links the engine", [link("tickora-sim", "tickora_engine")], 1,
     "forbidden link: tickora-sim (sim/) links tickora_engine (engine/)"),
    ("protocol links wx", [link("tickora_stream", "wx::base")], 1,
     "stream/ uses no wx, but links it: tickora_stream -> wx::base"),
    ("GUI header in a headless source", [include("engine/Engine.cpp", '#include "ui/Window.h"')], 1,
     'headless file includes a GUI header: engine/Engine.cpp:4 (tickora_engine) includes "ui/Window.h"'),
    ("GUI header in a headless header of a subfolder",
     [include("engine/session/Session.h", '#include "ui/Window.h"')], 1,
     'headless file includes a GUI header: engine/session/Session.h:4 (tickora_engine)'),
    ("wx GUI header in a headless header", [include("tables/Table.h", "#include <wx/frame.h>")], 1,
     "headless file includes a wx GUI header: tables/Table.h:4 (tickora_tables) includes <wx/frame.h>"),
    ("wx base header in a headless file", [include("tables/Table.cpp", "#include <wx/datetime.h>")], 0,
     "no cycle, layers respected"),
    ("protocol includes wx", [include("stream/Codec.h", "#include <wx/string.h>")], 1,
     "stream/ uses no wx: stream/Codec.h:4 (tickora_stream) includes <wx/string.h>"),
    ("include of a library not linked", [include("stream/Codec.cpp", '#include "tables/Table.h"')], 1,
     'include against the link graph: stream/Codec.cpp:4 (tickora_stream) includes "tables/Table.h" '
     "of tickora_tables, which tickora_stream does not link"),
    ("include of a library linked through another", [include("ui/Window.cpp", '#include "stream/Codec.h"')], 0,
     "no cycle, layers respected"),
    ("simulator includes the engine", [include("sim/SimMain.cpp", '#include "engine/Engine.h"')], 1,
     'forbidden include: sim/SimMain.cpp:2 (tickora-sim) includes "engine/Engine.h" (sim/ never uses engine/)'),
    ("system and unknown headers are out of scope",
     [include("engine/Engine.cpp", "#include <curl/curl.h>"),
      include("engine/Engine.cpp", '#include "nowhere/Gone.h"')], 0, "no cycle, layers respected"),
]


def apply(tree, change):
    kind, a, b = change
    if kind == "include":
        with open(os.path.join(tree, a), "a", encoding="utf-8") as f:
            f.write(b + "\n")
        return
    dot = os.path.join(tree, "configured", "targets.dot")
    with open(dot, encoding="utf-8") as f:
        text = f.read()
    ids = dict((label, node) for node, label in re.findall(r'"(node\d+)" \[ label = "([^"]+)"', text))
    edge = f'    "{ids[a]}" -> "{ids[b]}"  // {a} -> {b}\n'
    with open(dot, "w", encoding="utf-8") as f:
        f.write(text[: text.rindex("}")] + edge + "}\n")


class CheckLayersTest(unittest.TestCase):
    def run_checker(self, changes):
        with tempfile.TemporaryDirectory() as tmp:
            tree = os.path.join(tmp, "tree")
            shutil.copytree(FIXTURE, tree)
            for change in changes:
                apply(tree, change)
            configured = os.path.join(tree, "configured")
            run = subprocess.run(
                [sys.executable, CHECKER, "--dot", os.path.join(configured, "targets.dot"),
                 "--compile-db", os.path.join(configured, "compile_commands.json"), "--source-dir", tree,
                 "--graph-out", os.path.join(tmp, "picture.dot")],
                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            with open(os.path.join(tmp, "picture.dot"), encoding="utf-8") as f:
                picture = f.read()
            return run.returncode, run.stdout, picture

    def test_cases(self):
        for name, changes, code, text in CASES:
            with self.subTest(name):
                got_code, output, _ = self.run_checker(changes)
                self.assertEqual(got_code, code, output)
                self.assertIn(text, output)

    def test_picture_holds_the_project_targets_only(self):
        _, _, picture = self.run_checker([])
        self.assertIn('"tickora_ui" -> "tickora_engine"', picture)
        self.assertIn('"tickora-sim" -> "tickora_stream" [ style = dotted ]', picture)
        for left_out in ("wx::gui", "ZLIB::ZLIB", "tickora_engine_tests", "legend"):
            self.assertNotIn(left_out, picture)

    def test_empty_graph_is_an_error_not_a_pass(self):
        with tempfile.TemporaryDirectory() as tmp:
            dot = os.path.join(tmp, "empty.dot")
            with open(dot, "w", encoding="utf-8") as f:
                f.write('digraph "Empty" {\n}\n')
            run = subprocess.run(
                [sys.executable, CHECKER, "--dot", dot, "--compile-db",
                 os.path.join(FIXTURE, "configured", "compile_commands.json"), "--source-dir", FIXTURE],
                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            self.assertNotEqual(run.returncode, 0)
            self.assertIn("no target", run.stdout)


if __name__ == "__main__":
    unittest.main()
