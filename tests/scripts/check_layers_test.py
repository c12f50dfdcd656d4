#!/usr/bin/env python3
"""Runs scripts/check_layers.py on small trees that each hold one include against the order (with
the real tables of docs/architecture.md) and checks that it fails with the right message.

Usage: check_layers_test.py [CHECK_LAYERS_PY]   (default: the script beside this tree)
"""
import os
import re
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, "scripts", "check_layers.py")
DOC = os.path.join(ROOT, "docs", "architecture.md")


def game_folders():
    with open(DOC, encoding="utf-8") as f:
        text = f.read()
    table = text[text.index("<!-- layers:begin"):text.index("<!-- layers:end")]
    return re.findall(r"^\| `(\w+)/`", table, re.M)


# (what is wrong, file planted, its include line, what the report must say)
CASES = [
    ("platform uses the engine", "platform/Backend.cpp", '#include "engine/core/Scene.h"',
     "src/platform/Backend.cpp:1: platform/ includes engine/core/Scene.h, a layer above it"),
    ("engine uses the services", "engine/core/Engine.cpp", '#include "services/Analytics.h"',
     "src/engine/core/Engine.cpp:1: engine/ includes services/Analytics.h, a layer above it"),
    ("engine uses the game", "engine/ui/UiText.h", '#include <game/core/EventBus.h>',
     "src/engine/ui/UiText.h:1: engine/ includes game/core/EventBus.h, a layer above it"),
    ("services use the game", "services/AdService.cpp", '#include "game/ads/AdPacing.h"',
     "src/services/AdService.cpp:1: services/ includes game/ads/AdPacing.h, a layer above it"),
    ("the game uses the app", "game/session/SessionManager.cpp", '#include "app/App.h"',
     "src/game/session/SessionManager.cpp:1: game/ includes app/App.h, a layer above it"),
    ("a game folder uses a higher one", "game/core/Coins.cpp", '#include "game/track/Knife.h"',
     "src/game/core/Coins.cpp:1: core/ includes game/track/Knife.h, a higher layer"),
    ("a game folder uses one beside it", "game/camera/Rig.cpp", '#include "game/ads/AdPacing.h"',
     "src/game/camera/Rig.cpp:1: camera/ includes game/ads/AdPacing.h, a folder it may not use"),
    ("up the tree by ..", "game/ui/Screen.cpp", '#include "../session/SessionManager.h"',
     "src/game/ui/Screen.cpp:1: includes ../session/SessionManager.h by a path through \"..\"; name it from src/"),
    (".. inside a path from src/", "engine/core/Scene.cpp", '#include "engine/../game/core/EventBus.h"',
     "src/engine/core/Scene.cpp:1: includes engine/../game/core/EventBus.h by a path through \"..\""),
    ("an absolute path", "engine/core/Scene.cpp", '#include "/usr/include/x.h"',
     "src/engine/core/Scene.cpp:1: includes /usr/include/x.h by an absolute path"),
    ("a name found beside the file", "game/stack/Chain.cpp", '#include "Sibling.h"',
     "src/game/stack/Chain.cpp:1: includes Sibling.h by a path from the including file's folder"),
    ("a header takes the whole JSON library", "engine/data/JsonText.h", "#include <nlohmann/json.hpp>",
     "src/engine/data/JsonText.h:1: a header includes nlohmann/json.hpp; only .cpp files may"),
    ("a folder of src/ with no row", "tools/Tool.cpp", "",
     "src/tools/ has no row in the src order table"),
    ("a game folder with no row", "game/extras/Extra.cpp", "",
     "src/game/extras/ has no row in the game layer table"),
]


def run(script, src):
    done = subprocess.run([sys.executable, script, src, DOC], capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


class PlantedViolations(unittest.TestCase):
    script = SCRIPT

    def make_tree(self, top):
        """A tree that passes: every folder of both tables, one include the order allows each."""
        src = os.path.join(top, "src")
        for layer in ("platform", "engine", "services", "app"):
            os.makedirs(os.path.join(src, layer))
        for folder in game_folders():
            os.makedirs(os.path.join(src, "game", folder))
        self.write(src, "app/App.cpp", '#include "game/content/LevelRig.h"\n#include <vector>')
        self.write(src, "game/stack/Sibling.h", "#pragma once")
        self.write(src, "engine/data/JsonText.cpp", "#include <nlohmann/json.hpp>")
        self.write(src, "engine/data/JsonFwd.h", "#include <nlohmann/json_fwd.hpp>")
        self.write(src, "game/stack/Chain.h", '#include "game/core/EventBus.h"\n#include "services/Analytics.h"')
        return src

    @staticmethod
    def write(src, rel, text):
        path = os.path.join(src, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text + "\n")

    def test_clean_tree_passes(self):
        with tempfile.TemporaryDirectory() as top:
            code, out = run(self.script, self.make_tree(top))
            self.assertEqual(code, 0, out)

    def test_each_planted_violation_fails(self):
        for what, rel, line, message in CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as top:
                src = self.make_tree(top)
                self.write(src, rel, line)
                code, out = run(self.script, src)
                self.assertEqual(code, 1, f"{what}: passed\n{out}")
                self.assertIn(message, out)
                self.assertEqual(len(out.strip().splitlines()), 1, f"{what}: more than the planted fault\n{out}")

    def test_folder_cycle_is_named(self):
        with tempfile.TemporaryDirectory() as top:
            src = self.make_tree(top)
            self.write(src, "game/stack/Follow.cpp", '#include "game/camera/Rig.h"')
            self.write(src, "game/camera/Rig.cpp", '#include "game/stack/Chain.h"')
            code, out = run(self.script, src)
            self.assertEqual(code, 1, out)
            self.assertIn("folder cycle in src/game: camera -> stack -> camera", out)

    def test_real_tree_passes(self):
        code, out = run(self.script, os.path.join(ROOT, "src"))
        self.assertEqual(code, 0, out)


if __name__ == "__main__":
    if len(sys.argv) > 1:
        PlantedViolations.script = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=1)
