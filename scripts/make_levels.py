#!/usr/bin/env python3
"""Writes the unique levels, assets/levels/level_NN.json, from the layouts below.

Run from the checkout: python3 scripts/make_levels.py. Edit the layouts here, not the JSON.

The curve: levels 1-8 teach one mechanic each (a level that shows it safely, then one that asks
for it). From level 9 the levels come in blocks of four, two mixes, a hard level and a breather,
each block in its own theme; the level sequence replays these blocks (--write-level-sequence).
Stations sit on one side and hazards on the other or in the middle, so a player who never steers
runs through the middle past the stations and into the hazards.
"""

import json
import os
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

    def glitter(self, x, w=SIDE_W, pattern=None):
        o = {"type": "glitterStation", "position": [x, 0, self.z], "size": [w, 3, 2]}
        if x != C:
            o["tweenAmount"] = SIDE_SLIDE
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
        t.dropper(x, color).gap(8)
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
        if k % 2:
            t.door(other(x), "star").crusher(x, period=1.2).gap(10)
        else:
            t.glitter(x).gap(10)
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
        t.candles(x, 3, colors=RICH if k % 2 else None).knife(C, 1.4).gap(7)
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


LEVELS = [level_01, level_02, level_03, level_04, level_05, level_06, level_07, level_08,
          level_09, level_10, level_11, level_12, level_13, level_14, level_15, level_16,
          level_17, level_18, level_19, level_20, level_21, level_22, level_23, level_24]


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "levels")
    os.makedirs(root, exist_ok=True)
    for name in os.listdir(root):
        if name.startswith("level_") and name.endswith(".json"):
            os.remove(os.path.join(root, name))
    for n, make in enumerate(LEVELS, start=1):
        with open(os.path.join(root, "level_%02d.json" % n), "w") as f:
            json.dump(make(), f, indent=1)
            f.write("\n")
    print("wrote %d levels to %s" % (len(LEVELS), os.path.normpath(root)), file=sys.stderr)


if __name__ == "__main__":
    main()
