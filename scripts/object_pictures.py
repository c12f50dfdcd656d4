#!/usr/bin/env python3
"""Renders a picture of every level object type for docs/levels.md: each type alone on a short
track, seen from behind the character as it runs up to it.

    scripts/object_pictures.py --waxline build/dev/src/waxline docs/levels
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

Z = 16  # where the object stands; the shot is taken as the character nears it
OBJECTS = {
    "platform": {"position": [0, 0, 30], "size": [6, 1, 70]},
    "candle": {"position": [1.2, 0, Z], "colors": ["#fff3dc", "#ff6fa5", "#7bdff2"]},
    "finishLine": {"position": [0, 0, Z], "size": [6, 3, 1]},
    "decoration": {"position": [1.5, 0.5, Z], "shape": "cylinder", "color": "#b5e8ff", "scale": [0.7, 1.8, 0.7]},
    "waxDropper": {"position": [0, 0, Z], "size": [5, 2, 3], "color": "#f15bb5"},
    "glitterStation": {"position": [0, 0, Z], "size": [5, 3, 2]},
    "packagingZone": {"position": [0, 0, Z], "size": [5, 3, 2]},
    "shapeDoor": {"position": [0, 0, Z], "size": [2.6, 3, 1], "newMesh": "heart"},
    "meltingZone": {"position": [0, 0, Z], "size": [5, 1, 4]},
    "burningZone": {"position": [0, 0, Z], "size": [2.5, 1, 2]},
    "crusher": {"position": [0, 0, Z], "size": [2.6, 1.2, 1.6]},
    "groundSaw": {"position": [1.5, 0, Z], "sawSwingAmount": 3.0},
    "knife": {"position": [0, 0, Z], "size": [0.2, 1.5, 3]},
    "verticalTurningZone": {"position": [0, 0, Z], "size": [5, 2, 2]},
    "mud": {"position": [0, 0, Z], "size": [5, 0.2, 4]},
    "coin": {"position": [0, 0.5, Z]},
}


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("dir")
    ap.add_argument("--waxline", default="build/dev/src/waxline")
    a = ap.parse_args()
    os.makedirs(a.dir, exist_ok=True)
    for kind, fields in OBJECTS.items():
        objects = [] if kind == "platform" else [dict(OBJECTS["platform"], type="platform")]
        objects.append(dict(fields, type=kind))
        if kind != "finishLine":
            objects.append({"type": "finishLine", "position": [0, 0, 60], "size": [6, 3, 1]})
        with tempfile.TemporaryDirectory() as data:
            level = os.path.join(data, "level.json")
            with open(level, "w") as f:
                json.dump({"objects": objects}, f)
            out = os.path.join(a.dir, kind + ".png")
            done = subprocess.run([a.waxline, "--headless", "--level", level, "--data-dir", data, "--bot", "idle",
                                   "--seconds", "2", "--at", "1.4", "--screenshot", out, "--screenshot-size", "360x360"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            if done.returncode != 0:
                sys.exit(f"pictures: {kind}: {done.stderr.strip()}")
        print(out)


if __name__ == "__main__":
    main()
