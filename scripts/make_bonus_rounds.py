#!/usr/bin/env python3
"""Writes the bonus rounds, assets/bonus/bonus_NN.json, played in turn after every fifth won level.

They take no level number and stand apart from the unique levels. Each is a short run (about
18 s at the shipped speed) on the gold look, with no hazard at all: a bonus round cannot be lost.
1. Coin rush: a weaving ribbon of coins from start to finish, a few wax pools across the track.
2. Giant chain: runs of candles changing lanes, then a gauntlet of stations across the track, so
   the chain grows long and every candle of it takes every pool.

    scripts/make_bonus_rounds.py [ASSETS_DIR]
"""
import json
import math
import os
import sys

SIDE = 1.9
START_Z = 16.0  # clear of the longest starting chain, as in the levels
FINISH_Z = 165.0
GOLD_FOG = "#ffe7a3"
TRACK = {"color": "#f2c14e", "borderColor": "#c98b1e", "stripeColor": "#fff1c1"}
WAX = ["#ff6fa5", "#4ecdc4", "#9b5de5", "#ff9f1c", "#00bbf9"]


def deco(shape, pos, scale, color):
    return {"type": "decoration", "shape": shape, "position": [round(v, 2) for v in pos],
            "scale": scale, "color": color}


def gold_pillars(end):
    """Gold pillars topped with a glowing ball along both sides: the bonus rounds' own scenery."""
    out = []
    z, i = -6.0, 0
    while z < end:
        for side in (-1, 1):
            out.append(deco("cylinder", (side * 5.2, 1.2, z), [0.5, 2.4, 0.5], "#e0a526"))
            out.append(deco("sphere", (side * 5.2, 2.7, z), [0.9, 0.9, 0.9], ["#fff3b0", "#ffd23f"][i % 2]))
        z += 10.0
        i += 1
    return out


def level(objects):
    start, end = -10.0, FINISH_Z + 50.0
    platform = {"type": "platform", "position": [0, 0, (start + end) / 2], "size": [6, 1, end - start], **TRACK}
    line = {"type": "finishLine", "position": [0, 0, FINISH_Z], "size": [6, 3, 1]}
    return {"background": "gold", "fogColor": GOLD_FOG, "objects": [platform] + objects + [line] + gold_pillars(end)}


def candles(x, z0, count, colors=None):
    out = []
    for k in range(count):
        c = {"type": "candle", "position": [x, 0, round(z0 + 1.2 * k, 2)]}
        if colors:
            c["colors"] = colors
        out.append(c)
    return out


def wide_wax(z, color):
    return {"type": "waxDropper", "position": [0.0, 0, z], "size": [5.0, 2, 3], "color": color}


def coin_rush():
    objects = candles(0.0, START_Z, 5)
    z = START_Z + 8.0
    while z < FINISH_Z - 6:
        objects.append({"type": "coin", "position": [round(SIDE * math.sin((z - START_Z) / 8.0), 2), 0, round(z, 2)]})
        z += 1.3
    objects += [wide_wax(55.0, WAX[0]), wide_wax(100.0, WAX[1]), wide_wax(140.0, WAX[3])]
    return level(objects)


def giant_chain():
    objects = candles(0.0, START_Z, 6)
    lanes = [-SIDE, SIDE, 0.0]
    stations = []
    for i, z in enumerate((62.0, 118.0)):
        stations.append(wide_wax(z, WAX[i]))
        # a pair of glitter arches after each pool: whichever side the chain takes
        for x in (-SIDE, SIDE):
            stations.append({"type": "glitterStation", "position": [x, 0, z + 20.0], "size": [1.7, 3, 2],
                             "tweenAmount": 0.4, "glitter": "tex_glitter_gold_dust"})
    for i, z0 in enumerate((28.0, 48.0, 96.0)):
        objects += candles(lanes[i], z0, 6)
    return level(objects + stations)


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
    folder = os.path.join(assets, "bonus")
    os.makedirs(folder, exist_ok=True)
    for n, make in enumerate((coin_rush, giant_chain), start=1):
        with open(os.path.join(folder, f"bonus_{n:02d}.json"), "w") as f:
            json.dump(make(), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
