#!/usr/bin/env python3
"""Writes the unique levels, assets/levels/level_NN.json, from the layouts below.

Run from the checkout: python3 scripts/make_levels.py. Edit the layouts here, not the JSON.

The curve: levels 1-8 teach one mechanic each (a level that shows it safely, then one that asks
for it). From level 9 the levels come in blocks of four, two mixes, a hard level and a breather,
each block in its own theme; the level sequence replays these blocks (--write-level-sequence).
Stations sit on one side and hazards on the other or in the middle, so a player who never steers
runs through the middle past the stations and into the hazards. Levels 1-24 are laid out by hand;
from 25 a seeded generator draws them (Gen, below). scripts/prove_levels.py proves every level.
"""

import json
import os
import random
import sys

L, C, R = -1.9, 0.0, 1.9   # lanes: centres of the side objects and the middle
SIDE_W = 1.7               # a side object spans 1.05 ... 2.75 from the middle: clear of a centred chain
                           # (a candle lies across the track, about 0.85 m to each side of its centre)
SIDE_SLIDE = 0.4           # glitter stations slide; on a side they slide little
FULL_W = 5.0
FIRST_Z = 16.0             # room for the longest starting chain (16 candles reach about 11 m)

THEMES = {
    "candy": {
        "background": "sky", "fog": "#ffd9ec",
        "track": ("#a99cd2", "#b57dff", "#c8bdf0"),
    },
    "meadow": {
        "background": "sky", "fog": "#dff7e3",
        "track": ("#8fbf8a", "#4f9d69", "#c4e3bd"),
    },
    "workshop": {
        "background": "dusk", "fog": "#ffc9a8",
        "track": ("#b08968", "#7f5539", "#ddb892"),
    },
    "night": {
        "background": "night", "fog": "#3a3f7a",
        "track": ("#4a4780", "#7b6cff", "#8e88d8"),
    },
    "frost": {
        "background": "sky", "fog": "#e3f3ff",
        "track": ("#bcd9ea", "#6fa8d0", "#f4fbff"),
    },
    "desert": {
        "background": "dusk", "fog": "#ffe2b0",
        "track": ("#e0b878", "#b5763d", "#f2d6a2"),
    },
    "reef": {
        "background": "night", "fog": "#1f6f78",
        "track": ("#2f8f94", "#ff7f6e", "#7fd1c7"),
    },
}


def deco(shape, pos, scale, color):
    return {"type": "decoration", "shape": shape, "position": [round(v, 2) for v in pos],
            "scale": scale, "color": color}


def decorations(theme, length):
    out = []
    z, i = -6.0, 0
    while z < length:
        for side in (-1, 1):
            x = side * 5.2
            if theme == "candy":
                out.append(deco("cylinder", (x, 0.9, z), [0.7, 1.8, 0.7], ["#b5e8ff", "#ffb3d9"][i % 2]))
                if i % 2 == 0:
                    out.append(deco("sphere", (x, 2.2, z), [1.1, 1.1, 1.1], ["#ff6fa5", "#ffd23f"][(i // 2) % 2]))
            elif theme == "meadow":
                out.append(deco("cylinder", (x, 0.6, z), [0.35, 1.2, 0.35], "#8d5b3a"))
                out.append(deco("sphere", (x, 1.9, z), [1.7, 1.5, 1.7], ["#5fb85a", "#7ccf6b", "#3f9a4c"][i % 3]))
            elif theme == "workshop":
                if i % 3 == 2:
                    out.append(deco("cylinder", (x, 1.2, z), [0.45, 2.4, 0.45], "#fff3dc"))
                    out.append(deco("sphere", (x, 2.6, z), [0.3, 0.45, 0.3], "#ff9f1c"))
                else:
                    out.append(deco("box", (x, 0.6, z), [1.2, 1.2, 1.2], ["#c08552", "#a0683e"][i % 2]))
                    if i % 3 == 0:
                        out.append(deco("box", (x, 1.6, z + 0.2), [0.8, 0.8, 0.8], "#d9a066"))
            elif theme == "night":
                out.append(deco("cylinder", (x, 1.3, z), [0.15, 2.6, 0.15], "#2a2850"))
                out.append(deco("sphere", (x, 2.75, z), [0.6, 0.6, 0.6], ["#ffe27a", "#ffb3f0"][i % 2]))
            elif theme == "frost":
                if i % 2 == 0:
                    out.append(deco("sphere", (x, 0.6, z), [1.2, 1.2, 1.2], "#ffffff"))
                    out.append(deco("sphere", (x, 1.5, z), [0.8, 0.8, 0.8], "#ffffff"))
                    out.append(deco("sphere", (x - side * 0.35, 1.55, z), [0.12, 0.12, 0.3], "#ff9f1c"))
                else:
                    out.append(deco("box", (x, 0.7, z), [1.0, 1.4, 1.0], "#a9d8f5"))
            elif theme == "desert":
                if i % 2 == 0:  # a cactus with one arm, turned to the track
                    out.append(deco("cylinder", (x, 1.1, z), [0.5, 2.2, 0.5], "#5a9a4a"))
                    out.append(deco("cylinder", (x - side * 0.45, 1.4, z), [0.3, 0.9, 0.3], "#6fae5a"))
                else:
                    out.append(deco("sphere", (x, 0.35, z), [1.4, 0.7, 1.1], ["#c98b55", "#d9a46a"][(i // 2) % 2]))
            elif theme == "reef":
                out.append(deco("cylinder", (x, 0.8, z), [0.3, 1.6, 0.3], ["#ff7f6e", "#ffb347"][i % 2]))
                out.append(deco("sphere", (x, 1.7, z), [0.9, 0.7, 0.9], ["#ff9ecb", "#ffd36e", "#9be7e0"][i % 3]))
                if i % 3 == 0:
                    out.append(deco("sphere", (x + side * 0.6, 0.3, z + 1.5), [0.6, 0.5, 0.6], "#f4e3c1"))
        z += 9.0
        i += 1
    return out


class Track:
    """Objects laid out along the run; `z` is where the next piece starts."""

    def __init__(self):
        self.objects = []
        self.z = FIRST_Z

    def add(self, obj):
        obj["position"] = [round(v, 2) for v in obj["position"]]
        self.objects.append(obj)
        return self

    def gap(self, metres):
        self.z += metres
        return self

    # candles and coins
    def candles(self, x, n=4, colors=None, step=1.2):
        for k in range(n):
            c = {"type": "candle", "position": [x, 0, self.z + k * step]}
            if colors:
                c["colors"] = colors
            self.add(c)
        return self

    def coins(self, x, n=5, value=None, step=1.3):
        for k in range(n):
            c = {"type": "coin", "position": [x, 0, self.z + k * step]}
            if value:
                c["coinValue"] = value
            self.add(c)
        return self

    def coin_arc(self, n=6):
        import math
        for k in range(n):
            self.add({"type": "coin", "position": [round(1.8 * math.sin(k * 1.1), 2), 0, self.z + k * 1.6]})
        return self

    # stations
    def dropper(self, x, color, w=SIDE_W, **extra):
        return self.add(dict({"type": "waxDropper", "position": [x, 0, self.z], "size": [w, 2, 3], "color": color}, **extra))

    def glitter(self, x, w=SIDE_W, pattern=None, slide=SIDE_SLIDE):
        o = {"type": "glitterStation", "position": [x, 0, self.z], "size": [w, 3, 2]}
        if x != C:
            o["tweenAmount"] = slide
        if pattern:
            o["glitter"] = pattern
        return self.add(o)

    def door(self, x, mesh, w=SIDE_W):
        return self.add({"type": "shapeDoor", "position": [x, 0, self.z], "size": [w, 3, 1], "newMesh": mesh})

    def pack(self, x, w=SIDE_W):
        return self.add({"type": "packagingZone", "position": [x, 0, self.z], "size": [w, 3, 2]})

    def turn(self, x, w=SIDE_W):
        return self.add({"type": "verticalTurningZone", "position": [x, 0, self.z], "size": [w, 1, 2]})

    # hazards
    def melt(self, x, w=SIDE_W, length=3.0):
        return self.add({"type": "meltingZone", "position": [x, 0, self.z], "size": [w, 1, length]})

    def burn(self, x, w=SIDE_W):
        return self.add({"type": "burningZone", "position": [x, 0, self.z], "size": [w, 2, 1.5]})

    def crusher(self, x, w=SIDE_W, period=1.6, delay=0.0):
        o = {"type": "crusher", "position": [x, 0, self.z], "size": [w, 1.2, 1.6], "height": 3.0, "period": period}
        if delay:
            o["delay"] = delay
        return self.add(o)

    def saw(self, x, direction="left", amount=3.0, delay=0.0, swing=True):
        o = {"type": "groundSaw", "position": [x, 0, self.z], "sawSwingDirection": direction,
             "sawSwingAmount": amount, "startDelay": delay}
        if not swing:
            o["swing"] = False
        return self.add(o)

    def knife(self, x, length=1.2):
        return self.add({"type": "knife", "position": [x, 0, self.z], "size": [0.1, 1.4, length]})

    def mud(self, x, w=SIDE_W, length=4.0):
        return self.add({"type": "mud", "position": [x, 0, self.z], "size": [w, 1, length]})

    def finish(self, theme):
        finish_z = self.z + 12.0
        end = finish_z + 50.0
        start = -10.0
        color, border, stripe = THEMES[theme]["track"]
        platform = {"type": "platform", "position": [0, 0, round((start + end) / 2, 2)],
                    "size": [6, 1, round(end - start, 2)], "color": color, "borderColor": border,
                    "stripeColor": stripe}
        line = {"type": "finishLine", "position": [0, 0, round(finish_z, 2)], "size": [6, 3, 1]}
        return {"background": THEMES[theme]["background"], "fogColor": THEMES[theme]["fog"],
                "objects": [platform] + self.objects + [line] + decorations(theme, end)}


PINK, TEAL, GOLD, VIOLET, ORANGE, GREEN, BLUE = "#ff6fa5", "#4ecdc4", "#ffd23f", "#9b5de5", "#ff9f1c", "#7bd389", "#00bbf9"
RICH = ["#fff3dc", "#ff6fa5", "#ffd23f"]


def other(x):
    return -x


# --- Tutorial: one mechanic at a time ---------------------------------------------------------

def level_01():
    # Candles, and within seconds a wax dropper across the whole track: the chain changes colour
    # before the player has had to learn anything. Short, so the first win comes quickly.
    t = Track()
    t.candles(C, 4).gap(8)
    t.dropper(C, PINK, w=FULL_W).gap(10)
    t.candles(L, 3).candles(R, 3).gap(14)
    t.candles(C, 4).gap(12)
    t.dropper(C, TEAL, w=FULL_W).gap(10)
    t.candles(R, 4).gap(12)
    t.candles(L, 4).gap(12)
    return t.finish("candy")


def level_02():
    # The wax dropper, shown safely: every dropper spans the track.
    t = Track()
    t.candles(C, 4).gap(10)
    for color in (PINK, TEAL, GOLD):
        t.dropper(C, color, w=FULL_W).gap(10)
        t.candles(L, 3).candles(R, 3).gap(12)
    return t.finish("candy")


def level_03():
    # The wax dropper asks: it stands on one side only.
    t = Track()
    t.candles(C, 4).gap(10)
    for x, color in ((L, PINK), (R, TEAL), (L, GOLD), (R, VIOLET)):
        t.candles(other(x), 3).gap(8)
        t.dropper(x, color).gap(14)
    return t.finish("candy")


def level_04():
    # The melting zone, shown safely: it lies off to one side, the droppers in the middle.
    t = Track()
    t.candles(C, 3).gap(12)
    for x, color in ((L, PINK), (R, GOLD), (L, TEAL)):
        t.dropper(C, color, w=FULL_W).gap(10)
        t.melt(x, length=3).candles(other(x), 4).gap(14)
    t.candles(R, 4).gap(10)
    return t.finish("candy")


def level_05():
    # The melting zone asks: it fills the middle; the droppers wait on the sides.
    t = Track()
    t.candles(C, 5).gap(12)
    for x, color in ((L, PINK), (R, GOLD), (L, TEAL)):
        t.dropper(x, color).gap(9)
        t.melt(C, w=1.6, length=4).candles(other(x), 3).gap(14)
    t.candles(R, 4).gap(10)
    return t.finish("meadow")


def level_06():
    # Glitter and coins: glitter stations on one side, a coin trail on the other.
    t = Track()
    t.candles(C, 5).gap(12)
    t.dropper(C, PINK, w=FULL_W).gap(12)
    for x, pattern in ((L, "tex_glitter_stars"), (R, "tex_glitter_hearts"), (L, "tex_glitter_gold_dust"),
                       (R, "tex_glitter_confetti"), (L, "tex_glitter_snowflakes")):
        t.glitter(x, pattern=pattern).gap(8)
        t.coins(other(x), 5).gap(10)
        t.dropper(x, TEAL if x == L else GOLD).melt(other(x), length=2).gap(14)
    return t.finish("meadow")


def level_07():
    # The knife, shown safely: blades along the edges, stations between them.
    t = Track()
    t.candles(C, 5).gap(12)
    for x, color in ((L, PINK), (R, GOLD), (L, TEAL), (R, VIOLET), (L, GREEN), (R, ORANGE), (L, BLUE)):
        t.dropper(other(x), color).gap(8)
        t.knife(x * 1.25, length=1.5).candles(other(x), 3).gap(16)
    return t.finish("meadow")


def level_08():
    # The knife asks: blades in the middle cut a chain that does not move aside.
    t = Track()
    t.candles(C, 5).gap(12)
    for k, (x, color) in enumerate(((L, PINK), (R, GOLD), (L, TEAL), (R, VIOLET), (L, GREEN), (R, ORANGE))):
        t.dropper(x, color).gap(10)
        if k % 2:
            t.knife(C, length=1.5)
        else:
            t.melt(C, w=1.6, length=3)
        t.candles(x, 3).gap(16)
    t.glitter(L).coins(R, 5).gap(10)
    return t.finish("meadow")


# --- Block 1 (workshop): shape doors and the crusher ------------------------------------------

def level_09():
    # Shape doors, shown: a door on each side, each better than the middle.
    t = Track()
    t.candles(C, 5).gap(12)
    for a, b in (("star", "heart"), ("hexagon", "square"), ("triangle", "star")):
        t.dropper(L, PINK).dropper(R, GOLD).gap(10)
        t.door(L, a).door(R, b).gap(10)
        t.melt(C, w=1.4, length=3).candles(L, 3).gap(12)
        t.glitter(R).coins(L, 4).gap(12)
    return t.finish("workshop")


def level_10():
    # The crusher, shown on the far side of a door; doors ask for a choice.
    t = Track()
    t.candles(C, 5).gap(12)
    for x, mesh, color in ((L, "heart", PINK), (R, "star", TEAL), (L, "hexagon", GOLD), (R, "triangle", VIOLET)):
        t.dropper(x, color).gap(9)
        t.door(x, mesh).crusher(other(x), period=1.8).gap(10)
        t.candles(x, 3).knife(C, 1.2).gap(14)
    t.glitter(L).coins(R, 5).gap(10)
    return t.finish("workshop")


def level_11():
    # Hard: crushers and knives between the stations, tighter gaps.
    t = Track()
    t.candles(C, 5).gap(10)
    for k, x in enumerate((L, R, L, R, L, R)):
        t.dropper(x, [PINK, TEAL, GOLD, VIOLET, ORANGE, GREEN][k]).crusher(other(x), period=1.3, delay=0.3 * k).gap(8)
        t.knife(C, 1.4).candles(x, 3, colors=RICH if k % 2 else None).gap(8)
        if k % 2:  # the door is across from the candles: a flame guards their lane
            t.door(other(x), "star").burn(x).gap(14)
        else:
            t.glitter(x).gap(14)
    return t.finish("workshop")


def level_12():
    # Breather: wide stations, candles everywhere, one knife to remember.
    t = Track()
    t.candles(C, 5).gap(12)
    for color in (PINK, GOLD, TEAL):
        t.dropper(C, color, w=FULL_W).gap(9)
        t.candles(L, 4).candles(R, 4).gap(12)
        t.glitter(L).door(R, "heart").gap(10)
        t.coin_arc(6).gap(14)
    t.dropper(L, VIOLET).knife(R * 1.2, 1.2).gap(12)
    return t.finish("workshop")


# --- Block 2 (night): packaging, burning -------------------------------------------------------

def level_13():
    # Packaging, shown: a box for the finished candles on one side.
    t = Track()
    t.candles(C, 5).gap(12)
    for x, color in ((L, PINK), (R, GOLD), (L, TEAL), (R, VIOLET), (L, ORANGE)):
        t.dropper(x, color).gap(9)
        t.pack(other(x)).melt(x, length=2.5).gap(10)
        t.candles(x, 3).gap(15)  # a level that shows packaging keeps the middle safe
    return t.finish("night")


def level_14():
    # Flames, shown: a burning zone faces each station.
    t = Track()
    t.candles(C, 5).gap(12)
    for k, (x, color) in enumerate(((L, PINK), (R, GOLD), (L, TEAL), (R, VIOLET), (L, ORANGE))):
        t.dropper(x, color).burn(other(x)).gap(9)
        if k % 2:
            t.pack(other(x)).gap(10)
        else:
            t.glitter(other(x)).gap(10)
        t.candles(x, 3).knife(C, 1.2).gap(13)
    return t.finish("night")


def level_15():
    # Hard: flames and knives close together, mud patches beside them.
    t = Track()
    t.candles(C, 5).gap(10)
    for k, x in enumerate((L, R, L, R, L, R)):
        t.dropper(x, [PINK, TEAL, GOLD, VIOLET, ORANGE, GREEN][k]).burn(other(x)).gap(7)
        t.knife(C, 1.5).mud(other(x), length=3).gap(7)
        t.candles(x, 3, colors=RICH if k % 3 == 0 else None).gap(6)
        if k % 2:
            t.pack(x).burn(other(x)).gap(8)
        else:
            t.glitter(x).gap(8)
    return t.finish("night")


def level_16():
    # Breather: generous stations, mud patches in the other lane.
    t = Track()
    t.candles(C, 5).gap(12)
    for x, color in ((L, PINK), (R, GOLD), (L, TEAL), (R, VIOLET)):
        t.dropper(x, color).gap(9)
        t.mud(other(x), length=5).candles(x, 4).gap(12)
        t.coins(x, 5, value=2).gap(12)
    t.pack(L).pack(R).gap(10)
    return t.finish("night")


# --- Block 3 (frost): the saw and the turning zone --------------------------------------------

def level_17():
    # The ground saw, shown: it sweeps one side while a station waits on the other.
    t = Track()
    t.candles(C, 5).gap(12)
    for x, color in ((L, PINK), (R, GOLD), (L, TEAL), (R, VIOLET), (L, ORANGE)):
        t.dropper(x, color).gap(9)
        t.saw(other(x) * 1.1, "left" if x == L else "right", amount=0.8).glitter(x).gap(10)
        t.candles(x, 3).knife(C, 1.2).gap(14)
    return t.finish("frost")


def level_18():
    # The turning zone stands the candles up; saws now cross the middle.
    t = Track()
    t.candles(C, 5).gap(12)
    for k, (x, color) in enumerate(((L, PINK), (R, GOLD), (L, TEAL), (R, VIOLET), (L, GREEN), (R, ORANGE))):
        t.dropper(x, color).gap(9)
        if k % 2:
            t.turn(x).gap(9)
        else:
            t.door(x, ["star", "heart", "hexagon"][k // 2]).gap(9)
        t.saw(C, "left" if k % 2 else "right", amount=1.2, delay=0.2 * k).candles(x, 3).gap(14)
    return t.finish("frost")


def level_19():
    # Hard: sweeping saws, crushers and knives, every station wanted.
    t = Track()
    t.candles(C, 5).gap(10)
    for k, x in enumerate((L, R, L, R, L, R)):
        t.dropper(x, [PINK, TEAL, GOLD, VIOLET, ORANGE, GREEN][k]).crusher(other(x), period=1.4).gap(8)
        t.saw(other(x) * 1.15, "right" if x == R else "left", amount=0.6, delay=0.1 * k).gap(8)
        t.candles(x, 3, colors=RICH if k % 2 else None).knife(C, 1.4).gap(9)
        if k % 2:
            t.turn(x).gap(8)
        else:
            t.glitter(x).gap(8)
    return t.finish("frost")


def level_20():
    # Breather: turning zones and glitter in wide lanes, one saw at the edge.
    t = Track()
    t.candles(C, 5).gap(12)
    for color in (PINK, GOLD, TEAL):
        t.dropper(C, color, w=FULL_W).gap(9)
        t.turn(L).glitter(R).gap(10)
        t.candles(L, 4).candles(R, 4).gap(12)
        t.coin_arc(6).gap(12)
    t.saw(R * 1.2, "left", amount=0.6).dropper(L, VIOLET).gap(12)
    return t.finish("frost")


# --- Block 4 (candy): everything together -----------------------------------------------------

def level_21():
    # Mix: every station once, hazards across from each.
    t = Track()
    t.candles(C, 5).gap(12)
    t.dropper(L, PINK).burn(R).gap(9)
    t.glitter(R, pattern="tex_glitter_stars").melt(L, length=3).gap(10)
    t.candles(R, 3).knife(C, 1.4).gap(12)
    t.door(L, "heart").crusher(R, period=1.5).gap(10)
    t.dropper(R, GOLD).mud(L, length=4).gap(10)
    t.candles(R, 3).knife(C, 1.4).gap(12)
    t.turn(L).saw(R * 1.1, "left", amount=0.8).gap(10)
    t.pack(R).burn(L).gap(10)
    t.dropper(L, TEAL).knife(C, 1.4).gap(10)
    t.coins(R, 5, value=2).melt(L, length=3).gap(12)
    t.glitter(L).crusher(R, period=1.4).gap(10)
    t.candles(R, 4).dropper(L, VIOLET).gap(10)
    t.door(R, "star").burn(L).gap(10)
    t.pack(L).mud(R, length=3).gap(10)
    return t.finish("candy")


def level_22():
    # Mix: a rich candle row behind a knife, a saw guarding a door.
    t = Track()
    t.candles(C, 5).gap(12)
    for k, x in enumerate((R, L, R, L, R)):
        t.dropper(x, [PINK, TEAL, GOLD, VIOLET, ORANGE][k]).melt(other(x), length=3).gap(9)
        t.candles(x, 3, colors=RICH).knife(C, 1.4).gap(9)
        t.door(x, ["square", "star", "heart", "triangle", "hexagon"][k]).saw(other(x) * 1.1, "left" if x == R else "right", amount=0.8).gap(12)
    t.pack(L).burn(R).gap(10)
    return t.finish("candy")


def level_23():
    # Hard: the final test, every hazard in quick turns.
    t = Track()
    t.candles(C, 5).gap(10)
    hazards = ["crusher", "burn", "melt", "saw", "mud", "crusher", "burn", "saw"]
    for k, x in enumerate((L, R, L, R, L, R, L, R)):
        t.dropper(x, [PINK, TEAL, GOLD, VIOLET, ORANGE, GREEN, BLUE, PINK][k])
        h = hazards[k]
        if h == "crusher":
            t.crusher(other(x), period=1.1)
        elif h == "burn":
            t.burn(other(x))
        elif h == "melt":
            t.melt(other(x), length=3)
        elif h == "saw":
            t.saw(other(x) * 1.1, "left" if x == R else "right", amount=0.8)
        else:
            t.mud(other(x), length=3)
        t.gap(7)
        t.knife(C, 1.5).candles(x, 3, colors=RICH if k % 2 else None).gap(7)
        station = k % 4
        if station == 0:
            t.glitter(x)
        elif station == 1:
            t.door(x, "star")
        elif station == 2:
            t.turn(x)
        else:
            t.pack(x)
        t.burn(other(x)).gap(8)
    return t.finish("candy")


def level_24():
    # Breather: a victory lap of wide stations and coins.
    t = Track()
    t.candles(C, 5).gap(12)
    for k, color in enumerate((PINK, GOLD, TEAL, VIOLET)):
        t.dropper(C if k % 2 else (L if k else R), color, w=FULL_W if k % 2 else SIDE_W).gap(9)
        t.candles(L, 4).candles(R, 4).gap(12)
        t.coin_arc(6).gap(12)
    t.glitter(L, pattern="tex_glitter_gold_dust").pack(R).gap(10)
    t.dropper(R, ORANGE).gap(10)
    return t.finish("candy")


# --- From level 25: levels made by the generator ----------------------------------------------
#
# Each level is drawn from a seeded random generator out of segments: a station on one side with a
# hazard facing it, candles or coins in a lane, a blade across the middle with candles beside it,
# and the segments of the level's twist. Every ten levels bring a new twist (TWISTS); the levels
# come in blocks of four like the ones before (two mixes, a hard level, a breather), each block in
# the next theme of THEME_ROTATION. SEEDS holds, per level, the first seed whose level passes the
# proof (scripts/prove_levels.py); `make_levels.py --search N …` looks for it again after a change.


TWISTS = [  # first level, name, what it asks for
    (25, "sweepers", "saws that sweep across the middle lane: the safe lane moves"),
    (35, "risk lanes", "two lanes side by side: a rich one behind a crusher or a flame, a plain one"),
    (45, "crusher rhythm", "rows of crushers with one lane open, the open lane changing row by row"),
    (55, "gauntlet", "a long run of close hazards with one safe path through, a reward at its end"),
    (65, "moving stations", "wax droppers and glitter that swing wide, with sweeping saws between"),
    (75, "hot lanes", "heat in two of three lanes at a time: the cool lane holds the stations"),
    (85, "blade rows", "knives in two lanes at a time, every station behind the gap"),
    (95, "finale", "every twist before, in quick turns"),
]
THEME_ROTATION = ["desert", "reef", "candy", "meadow", "workshop", "night", "frost"]
COLOURS = [PINK, TEAL, GOLD, VIOLET, ORANGE, GREEN, BLUE]
MESHES = ["round", "star", "heart", "hexagon", "square", "triangle"]
GLITTERS = ["tex_glitter_sparkle", "tex_glitter_stars", "tex_glitter_hearts", "tex_glitter_confetti",
            "tex_glitter_snowflakes", "tex_glitter_gold_dust"]


def twist_of(n):
    return [tw for tw in TWISTS if tw[0] <= n][-1][1]


def role_of(n):
    """mix, hard or breather: from level 9 the levels come in blocks of four."""
    return ("mix", "mix", "hard", "breather")[(n - 9) % 4]


class Gen:
    def __init__(self, n, seed):
        self.n, self.rng, self.t = n, random.Random(n * 1000 + seed), Track()
        self.role, self.twist = role_of(n), twist_of(n)
        self.tight = {"hard": 0.8, "mix": 1.0, "breather": 1.15}[self.role]

    def gap(self, metres):
        self.t.gap(round(metres * self.tight * self.rng.uniform(0.9, 1.15), 1))

    def side(self):
        return self.rng.choice((L, R))

    def colour(self):
        return self.rng.choice(COLOURS)

    def station(self, x):
        kind = self.rng.choice(("dropper", "dropper", "glitter", "door", "pack", "turn"))
        t = self.t
        if kind == "dropper":
            t.dropper(x, self.colour())
        elif kind == "glitter":
            t.glitter(x, pattern=self.rng.choice(GLITTERS))
        elif kind == "door":
            t.door(x, self.rng.choice(MESHES))
        elif kind == "pack":
            t.pack(x)
        else:
            t.turn(x)

    def side_hazard(self, x):
        kind = self.rng.choice(("melt", "burn", "crusher", "mud", "saw"))
        t = self.t
        if kind == "melt":
            t.melt(x, length=2.5)
        elif kind == "burn":
            t.burn(x)
        elif kind == "crusher":
            t.crusher(x, period=self.rng.choice((1.4, 1.6, 1.8)))
        elif kind == "mud":
            t.mud(x, length=3)
        else:
            t.saw(x * 1.15, "left" if x > 0 else "right", amount=0.6)

    # the segments every level draws from
    def seg_station(self):
        x = self.side()
        self.station(x)
        if self.role != "breather" or self.rng.random() < 0.5:
            self.side_hazard(other(x))
        self.gap(10)

    def seg_candles(self):
        x = self.rng.choice((L, R, C)) if self.role == "breather" else self.side()
        rich = self.rng.random() < 0.3
        self.t.candles(x, self.rng.choice((3, 4)), colors=RICH if rich else None)
        self.gap(10)

    def seg_coins(self):
        if self.rng.random() < 0.5:
            self.t.coin_arc(6)
        else:
            self.t.coins(self.side(), 5)
        self.gap(11)

    def seg_blade(self):
        x = self.side()
        self.t.knife(C, 1.4).candles(x, 3)
        self.gap(13)

    def seg_wide(self):
        self.t.dropper(C, self.colour(), w=FULL_W)
        self.gap(10)

    # the twists
    def seg_sweepers(self):
        x = self.side()  # the saw starts in the middle and sweeps out over lane x
        self.t.saw(C, "left" if x < 0 else "right", amount=2.2, delay=self.rng.choice((0, 0.3, 0.6)))
        self.t.candles(other(x), 3)
        self.gap(9)
        self.station(other(x))
        self.gap(10)

    def seg_risk_lanes(self):
        rich = self.side()
        if self.rng.random() < 0.5:
            self.t.crusher(rich, period=self.rng.choice((1.3, 1.5)))
        else:
            self.t.burn(rich)
        self.t.candles(other(rich), 3)
        self.gap(6)
        self.t.candles(rich, 3, colors=RICH).knife(C, 1.4)
        self.gap(8)
        self.t.dropper(rich, self.colour())
        self.gap(10)

    def seg_crusher_rhythm(self):
        lanes = [L, C, R]
        open_lane = self.rng.choice(lanes)
        for row in range(self.rng.choice((2, 3))):
            for x in lanes:
                if x != open_lane:
                    self.t.crusher(x, period=self.rng.choice((1.2, 1.5)), delay=round(0.25 * row, 2))
            self.t.candles(open_lane, 2)
            self.gap(7)
            options = [x for x in lanes if abs(x - open_lane) < 2.5 and x != open_lane]
            open_lane = self.rng.choice(options)
        self.station(open_lane if open_lane != C else self.side())
        self.gap(10)

    def seg_gauntlet(self):
        x = self.side()
        for k in range(self.rng.choice((3, 4))):
            self.side_hazard(other(x))
            self.t.knife(C, 1.2)
            self.t.candles(x, 2)
            self.gap(6)
            if self.rng.random() < 0.5:
                x = other(x)
                self.gap(4)
        self.t.dropper(x, self.colour()).glitter(other(x))
        self.gap(10)

    def seg_moving_stations(self):
        x = self.side()
        self.t.dropper(x, self.colour(), tweenAmount=1.4, tweenDuration=self.rng.choice((0.9, 1.2)))
        self.t.saw(other(x) * 1.15, "left" if x < 0 else "right", amount=0.7, delay=self.rng.choice((0, 0.4)))
        self.gap(10)
        self.t.glitter(other(x), slide=0.7)  # beyond its lane: the shaker swings out over the middle
        self.gap(10)

    def seg_hot_lanes(self):
        cool = self.side()
        self.t.melt(C, w=1.6, length=4).burn(other(cool))
        self.t.candles(cool, 3)
        self.gap(8)
        self.station(cool)
        self.gap(10)

    def seg_blade_rows(self):
        gap_lane = self.side()
        self.t.knife(C, 1.4).knife(other(gap_lane), 1.4)
        self.t.candles(gap_lane, 3)
        self.gap(9)
        self.station(gap_lane)
        self.gap(10)

    def twist_segment(self):
        name = self.twist
        if name == "finale":
            name = self.rng.choice([tw[1] for tw in TWISTS[:-1]])
        getattr(self, "seg_" + name.replace(" ", "_"))()

    def build(self):
        rng, t = self.rng, self.t
        t.candles(C, 5)
        self.gap(12)
        theme = THEME_ROTATION[((self.n - 25) // 4) % len(THEME_ROTATION)]
        length = rng.uniform(150, 195)
        if self.role == "breather":
            pool = ["station", "candles", "coins", "wide", "twist", "station", "candles"]
        elif self.role == "hard":
            pool = ["twist", "twist", "blade", "station", "station", "candles"]
        else:
            pool = ["twist", "station", "station", "candles", "blade", "coins"]
        while t.z < length:
            kind = rng.choice(pool)
            if kind == "twist":
                if self.role == "breather" and self.twist in ("gauntlet", "blade rows", "finale"):
                    self.seg_station()
                else:
                    self.twist_segment()
            else:
                getattr(self, "seg_" + kind)()
        return t.finish(theme)


# The first seed of each generated level that passes the proof, where it is not 0.
SEEDS = {26: 1, 27: 1, 28: 3, 31: 2, 33: 2, 34: 1, 39: 1, 41: 1, 44: 2, 45: 5, 50: 1, 51: 1, 54: 1, 57: 1, 58: 1, 59: 7, 61: 5, 62: 2, 66: 1, 82: 1, 90: 1, 91: 2, 94: 1}
FIRST_GENERATED, LAST_LEVEL = 25, 100


def generated(n, seed=None):
    return Gen(n, SEEDS.get(n, 0) if seed is None else seed).build()


LEVELS = [level_01, level_02, level_03, level_04, level_05, level_06, level_07, level_08,
          level_09, level_10, level_11, level_12, level_13, level_14, level_15, level_16,
          level_17, level_18, level_19, level_20, level_21, level_22, level_23, level_24]


# --- What the proof needs to know of a level ----------------------------------------------------

HAZARDS = ("knife", "groundSaw", "crusher", "meltingZone", "burningZone")
STATIONS = ("waxDropper", "glitterStation", "packagingZone", "shapeDoor", "verticalTurningZone", "mud")
FIRST_SHORT = 5      # levels 1 … 5 are the short opening


class Level:
    def __init__(self, n, doc):
        self.n, self.doc = n, doc
        self.theme = next(k for k, v in THEMES.items() if v["fog"] == doc["fogColor"])
        self.hard = n >= 9 and role_of(n) == "hard"
        self.band = (15.0, 27.0) if n <= FIRST_SHORT else (28.0, 45.0)  # the opening stays the shortest
        self.idle_loses = middle_blade(doc)


def middle_blade(doc):
    """A knife placed across the middle, where a chain that never steers runs: the level
    means to be lost without steering."""
    return any(o["type"] == "knife" and abs(o["position"][0]) < 0.5 for o in doc["objects"])


def levels():
    made = [Level(n, make()) for n, make in enumerate(LEVELS, start=1)]
    return made + [Level(n, generated(n)) for n in range(FIRST_GENERATED, LAST_LEVEL + 1)]


# --- Signatures --------------------------------------------------------------------------------
#
# A level's signature is the row of its stations and hazards along the track: per object its kind,
# its lane (left, middle, right or full width) and how far it stands from the one before (close,
# apart, far). Two signatures are as far apart as the cheapest edit that turns one into the other
# (inserting or deleting an object costs 1, changing its kind 1, its lane 0.5, its spacing 0.25),
# over the longer one's length; a level mirrored left to right counts as the same level. Every
# level lies at least MIN_DISTANCE from every other.

MIN_DISTANCE = 0.25


def signature(doc):
    row, last_z = [], None
    for o in sorted((o for o in doc["objects"] if o["type"] in HAZARDS + STATIONS), key=lambda o: o["position"][2]):
        x, z = o["position"][0], o["position"][2]
        lane = "W" if o.get("size", [0])[0] >= 4 else ("L" if x < -0.5 else "R" if x > 0.5 else "C")
        gap = 0 if last_z is None else z - last_z
        row.append((o["type"], lane, 0 if gap < 3 else 1 if gap < 9 else 2))
        last_z = z
    return row


def _mirrored(row):
    return [(k, {"L": "R", "R": "L"}.get(lane, lane), g) for k, lane, g in row]


def _edit(a, b):
    prev = list(range(len(b) + 1))
    for i, (ka, la, ga) in enumerate(a, start=1):
        cur = [i]
        for j, (kb, lb, gb) in enumerate(b, start=1):
            sub = min(1.0, (ka != kb) + 0.5 * (la != lb) + 0.25 * (ga != gb))
            cur.append(min(prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + sub))
        prev = cur
    return prev[-1] / max(len(a), len(b), 1)


def distance(a, b):
    return min(_edit(a, b), _edit(a, _mirrored(b)))


def nearest(i, signatures):
    """(distance, index) of the signature nearest to signatures[i]."""
    return min((distance(signatures[i], s), j) for j, s in enumerate(signatures) if j != i)


def dump(doc):
    return json.dumps(doc, indent=1) + "\n"


def write(root, made):
    os.makedirs(root, exist_ok=True)
    for name in os.listdir(root):
        if name.startswith("level_") and name.endswith(".json"):
            os.remove(os.path.join(root, name))
    for lv in made:
        with open(os.path.join(root, "level_%02d.json" % lv.n), "w") as f:
            f.write(dump(lv.doc))


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "levels")
    made = levels()
    write(root, made)
    print("wrote %d levels to %s" % (len(made), os.path.normpath(root)), file=sys.stderr)


if __name__ == "__main__":
    main()
