#!/usr/bin/env python3
"""Plants includes in small trees and checks what check-layers.py says.

usage: check-layers-test.py LAYERS_TSV   (the table the build wrote)
"""

import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check-layers.py")
# The table the build wrote, when given: the real layers must forbid a planted
# upward include too.
REAL_TABLE = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 and not sys.argv[1].startswith("-") else None

# low <- mid (with subfolders) <- top; side stands on low only.
TABLE = [
    ("low", "low", False, []),
    ("mid", "mid", True, ["low"]),
    ("top", "top", False, ["mid"]),
    ("side", "side", False, ["low"]),
]
TREE = {
    "low/Low.h": "#pragma once\n",
    "mid/Mid.h": '#pragma once\n#include "low/Low.h"\n',
    "mid/sub/Deep.h": "#pragma once\n",
    "top/Top.h": '#pragma once\n#include "mid/sub/Deep.h"\n#include "low/Low.h"\n',
    "side/Side.h": "#pragma once\n",
}


def write_table(path, rows):
    with open(path, "w", encoding="utf-8") as table:
        for name, folder, recurse, deps in rows:
            table.write(f"{name}\t{folder}\t{1 if recurse else 0}\t{','.join(deps)}\n")


def run_checker(table, files):
    with tempfile.TemporaryDirectory() as root:
        src = os.path.join(root, "src")
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(src, path)), exist_ok=True)
            with open(os.path.join(src, path), "w", encoding="utf-8") as out:
                out.write(text)
        if isinstance(table, list):
            write_table(os.path.join(root, "layers.tsv"), table)
            table = os.path.join(root, "layers.tsv")
        done = subprocess.run([sys.executable, CHECKER, table, src], capture_output=True, text=True)
        errors = [line for line in done.stderr.splitlines() if not line.startswith("layers: ")]
        return done.returncode, errors


class IncludesTest(unittest.TestCase):
    def test_the_fixture_tree_is_clean(self):
        self.assertEqual(run_checker(TABLE, TREE), (0, []))

    def test_planted_includes(self):
        cases = [
            ("upward", "low/Bad.cpp", '// a comment first\n#include "mid/Mid.h"\n',
             ["src/low/Bad.cpp:2: low may not include mid/Mid.h (mid)"]),
            ("two layers up, in angle brackets", "low/Bad.h", "#include <top/Top.h>\n",
             ["src/low/Bad.h:1: low may not include top/Top.h (top)"]),
            ("into a subfolder of a layer above", "low/Bad.cpp", ' #  include "mid/sub/Deep.h"\n',
             ["src/low/Bad.cpp:1: low may not include mid/sub/Deep.h (mid)"]),
            ("sideways, relative to the file", "top/Bad.cpp", '#include "../side/Side.h"\n',
             ["src/top/Bad.cpp:1: top may not include side/Side.h (side)"]),
            ("a sibling by its bare name", "mid/Good.cpp", '#include "Mid.h"\n', []),
            ("down two layers", "top/Good.cpp", '#include "low/Low.h"\n', []),
            ("third-party headers", "low/Good.cpp", '#include <glm/vec2.hpp>\n#include "stb_image_write.h"\n', []),
            ("commented out", "low/Good.cpp", '// #include "top/Top.h"\n', []),
            ("a folder no library claims", "loose/Thing.h", "#pragma once\n",
             ["src/loose/Thing.h:1: loose belongs to no library of src/CMakeLists.txt"]),
        ]
        for what, path, text, expected in cases:
            with self.subTest(what):
                code, errors = run_checker(TABLE, {**TREE, path: text})
                self.assertEqual(errors, expected)
                self.assertEqual(code, 1 if expected else 0)


class TableTest(unittest.TestCase):
    def test_a_cycle_fails(self):
        rows = [("low", "low", False, ["top"])] + TABLE[1:]
        code, errors = run_checker(rows, TREE)
        self.assertEqual(code, 1)
        self.assertIn("low depends on itself through its dependencies", errors)

    def test_a_dependency_against_the_design_order_fails(self):
        rows = [("core", "platform/core", False, ["tween"]), ("tween", "kit/tween", False, [])]
        code, errors = run_checker(rows, {"platform/core/A.h": "", "kit/tween/B.h": ""})
        self.assertEqual(code, 1)
        self.assertEqual(
            errors, ["core (platform/core) may not depend on tween (kit/tween): the layers go platform, kit, the game, app"]
        )


@unittest.skipUnless(REAL_TABLE, "needs the build's layers.tsv")
class RealTableTest(unittest.TestCase):
    def test_the_map_may_not_include_the_interface(self):
        files = {
            "data/Enums.h": "#pragma once\n",
            "ui/gameplay/GameplayUI.h": "#pragma once\n",
            "map/Planted.cpp": '#include "data/Enums.h"\n#include "ui/gameplay/GameplayUI.h"\n',
        }
        code, errors = run_checker(REAL_TABLE, files)
        self.assertEqual((code, errors), (1, ["src/map/Planted.cpp:2: map may not include ui/gameplay/GameplayUI.h (ui)"]))


if __name__ == "__main__":
    unittest.main()
