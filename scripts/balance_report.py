#!/usr/bin/env python3
"""The balance report: plays every unique level with each bot from a fresh save, and the level
sequence from a fresh save, then writes DIR/index.html with inline SVG plots (no network):
duration, score, coins and win rate per level and bot; the steering ratio; the curve of
difficulty (hazards per 100 m, hard levels marked); each level's distance to its nearest
neighbour (signatures of scripts/make_levels.py) and the nearest pair; the coin balance against
the upgrade prices over the first levels; the offers' fill over levels; and DIR/economy.html, the
coins earned, spent and held per level by the bots that spend, with their purchases. The numbers go to
DIR/balance.json.

    scripts/balance_report.py --waxline build/dev/src/waxline DIR
"""

import argparse
import glob
import html
import json
import math
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_levels  # noqa: E402

BOTS = ["good", "sloppy", "idle"]
COLOURS = {"good": "#2a9d8f", "sloppy": "#e9c46a", "idle": "#e76f51"}
SEEDS = [1, 2, 3]  # the sloppy bot errs differently with each seed; the others play the same


def run(waxline, assets, args):
    with tempfile.TemporaryDirectory() as data:
        report = os.path.join(data, "report.json")
        cmd = [waxline, "--headless", "--assets", assets, "--data-dir", data, "--report", report] + args
        done = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if not os.path.exists(report):
            tail = done.stderr.strip().splitlines()[-5:]
            sys.exit(f"balance: {' '.join(cmd)} wrote no report (exit {done.returncode}): " + " / ".join(tail))
        with open(report) as f:
            return json.load(f)


def play_unique(waxline, assets, level_file, bot, seed):
    r = run(waxline, assets, ["--level", level_file, "--bot", bot, "--seed", str(seed), "--until-end", "--seconds", "180"])
    return {"outcome": r["outcome"], "duration": r["gameTime"], "score": r["score"] or 0, "coins": r["coinsShown"]}


def play_sequence(waxline, assets, bot, levels, economy=False):
    r = run(waxline, assets, ["--bot", bot, "--levels", str(levels), "--seconds", str(levels * 120)])
    if economy:
        return r["economy"]
    played = []
    for line in r["analytics"]:
        if line.get("name") == "LevelCompleted":
            played.append({"level": line["level"], "won": True, "score": (line.get("parameters") or {}).get("score", 0)})
        elif line.get("name") == "LevelFailed":
            played.append({"level": line["level"], "won": False, "score": 0})
    return played


# --- plots -------------------------------------------------------------------------------

W, H, PAD = 720, 260, 44


LABEL_GAP = 11  # pixels between the baselines of two labels at the right end of the lines


def nice_step(value):
    """A round tick step (1, 2 or 5 times a power of ten) that cuts 0 … `value` into at most six."""
    step = 10 ** math.floor(math.log10(max(value, 1e-9) / 6))
    return next(m * step for m in (1, 2, 5, 10) if value / (m * step) <= 6)


def spread(wanted, low, high):
    """Baselines for labels wanted at `wanted` (screen y, down), in the same order, moved apart by
    LABEL_GAP as little as they must be and kept within low … high where they fit."""
    order = sorted(range(len(wanted)), key=lambda i: -wanted[i])
    placed, y = {}, high + LABEL_GAP
    for i in order:  # from the bottom up
        y = min(wanted[i], high, y - LABEL_GAP)
        placed[i] = y
    shift = low - min(placed.values(), default=low)
    if shift > 0:  # ran off the top: move the stack down as far as the bottom allows
        for i in placed:
            placed[i] += shift
    return [placed[i] for i in range(len(wanted))]


def svg_chart(title, xs, series, y_label, lines=(), y_max=None, log_y=False):
    """series: [(name, colour, [y per x, None for no point; may stop short of xs])], or with a fourth
    item "dots" drawn as points only; lines: [(label, y)] drawn across. With log_y the axis runs in
    powers of ten (values above 0 only)."""
    values = [v for _, _, ys, *_ in series for v in ys if v is not None] + [y for _, y in lines]
    x0, x1 = min(xs), max(xs)
    sx = lambda x: PAD + (x - x0) / max(x1 - x0, 1) * (W - 2 * PAD)
    if log_y:
        values = [v for v in values if v > 0] or [1]
        lo = 10 ** math.floor(math.log10(min(values)))
        hi = 10 ** math.ceil(math.log10(max(values) * 1.05))
        sy = lambda y: H - PAD - math.log10(max(y, lo) / lo) / math.log10(hi / lo) * (H - 2 * PAD)
        ticks = [lo * 10 ** i for i in range(round(math.log10(hi / lo)) + 1)]
    else:
        highest = max(values + [1]) * 1.05
        step = nice_step(y_max if y_max is not None else highest)
        top = y_max if y_max is not None else math.ceil(highest / step) * step
        sy = lambda y: H - PAD - y / top * (H - 2 * PAD)
        ticks = [i * step for i in range(int(top / step + 1e-9) + 1)]
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" font-size="11" font-family="sans-serif">',
           f'<text x="{W / 2}" y="16" text-anchor="middle" font-weight="bold">{html.escape(title)}</text>',
           f'<line x1="{PAD}" y1="{H - PAD}" x2="{W - PAD}" y2="{H - PAD}" stroke="#444"/>',
           f'<line x1="{PAD}" y1="{PAD}" x2="{PAD}" y2="{H - PAD}" stroke="#444"/>',
           f'<text x="12" y="{H / 2}" transform="rotate(-90 12 {H / 2})" text-anchor="middle">{html.escape(y_label)}</text>']
    for y in ticks:
        out.append(f'<text x="{PAD - 4}" y="{sy(y) + 4:.1f}" text-anchor="end">{y:.6g}</text>')
    every = max(1, len(xs) // 25)
    for x in xs[::every]:
        out.append(f'<text x="{sx(x):.1f}" y="{H - PAD + 14}" text-anchor="middle">{x}</text>')
    # The lines' labels never sit on each other, nor on the x axis's numbers below the chart.
    baselines = spread([sy(y) + 4 for _, y in lines], PAD + 9, H - PAD)
    for (label, y), at in zip(lines, baselines):
        out.append(f'<line x1="{PAD}" y1="{sy(y):.1f}" x2="{W - PAD}" y2="{sy(y):.1f}" stroke="#999" stroke-dasharray="4 3"/>'
                   f'<text x="{W - PAD + 2}" y="{at:.1f}" font-size="9">{html.escape(label)}</text>')
    for n, (name, colour, ys, *style) in enumerate(series):
        dots = style == ["dots"]
        if not dots:
            pts = " ".join(f"{sx(x):.1f},{sy(y):.1f}" for x, y in zip(xs, ys) if y is not None)
            out.append(f'<polyline fill="none" stroke="{colour}" stroke-width="2" points="{pts}"/>')
        out += [f'<circle cx="{sx(x):.1f}" cy="{sy(y):.1f}" r="{4 if dots else 2.5}" fill="{colour}"/>'
                for x, y in zip(xs, ys) if y is not None]
        out.append(f'<rect x="{PAD + 10 + n * 110}" y="26" width="10" height="10" fill="{colour}"/>'
                   f'<text x="{PAD + 24 + n * 110}" y="35">{html.escape(name)}</text>')
    out.append("</svg>")
    return "\n".join(out)


# --- the economy ---------------------------------------------------------------------------

ECONOMY_BOTS = ["good", "sloppy"]  # the bots that spend
GAP_TARGET = {"good": 3, "sloppy": 5}  # a purchase at least every so many levels


def economy_ledger(economy):
    """Per level reached, from a sequence run's `economy`: the coins its won run paid (`earned`), spent
    on the purchases before it, held as its (last) run started, after them (`start`), and held once it
    had paid out (`held`). A lost run pays nothing, so the last start of a level stands for it; a bonus
    round takes no level number, so what it pays counts with the level it follows."""
    spent, start = {}, {}
    for p in economy["purchases"]:
        spent[p["level"]] = spent.get(p["level"], 0) + p["price"]
    for r in economy["runs"]:
        if not r.get("bonus"):
            start[r["level"]] = r["coins"]
    levels = sorted(start)
    rows = []
    for i, level in enumerate(levels):
        nxt = levels[i + 1] if i + 1 < len(levels) else None
        held = start[nxt] + spent.get(nxt, 0) if nxt is not None else economy["coins"]
        rows.append({"level": level, "earned": held - start[level], "spent": spent.get(level, 0),
                     "start": start[level], "held": held})
    return rows


def economy_targets(economy, rows, first=2, last=100):
    """The longest gap between purchases from level `first` to the last level reached (at most
    `last`), and the runs that started holding more than the three levels before them paid (and,
    stricter, the levels whose pay-out left more than the three levels through them paid)."""
    reached = min(rows[-1]["level"], last) if rows else first
    marks = sorted({p["level"] for p in economy["purchases"] if first <= p["level"] <= reached})
    gaps = [(a, b) for a, b in zip([first] + marks, marks + [reached])]
    longest = max(gaps, key=lambda g: g[1] - g[0])
    over, over_paid = [], []
    for i, r in enumerate(rows):
        before = sum(x["earned"] for x in rows[max(0, i - 3):i])
        if i >= 3 and r["start"] > before:
            over.append({"level": r["level"], "held": r["start"], "income": before})
        through = sum(x["earned"] for x in rows[max(0, i - 2):i + 1])
        if i >= 2 and r["held"] > through:
            over_paid.append({"level": r["level"], "held": r["held"], "income": through})
    return {"reached": reached, "purchases": len(economy["purchases"]), "longestGap": list(longest),
            "longestGapLevels": longest[1] - longest[0], "heldOverThreeLevels": over,
            "paidOutOverThreeLevels": over_paid}


def economy_page(economies, levels):
    """economy.html: per bot the coins earned, spent and held per level with the purchases on the
    same axis, and the targets."""
    parts, rows = [], []
    for bot, economy in economies.items():
        ledger = economy_ledger(economy)
        t = economy_targets(economy, ledger, last=levels)
        xs = [r["level"] for r in ledger]
        three = [sum(x["earned"] for x in ledger[max(0, i - 3):i]) if i >= 3 else None for i in range(len(ledger))]
        series = [("earned", "#2a9d8f", [r["earned"] for r in ledger]),
                  ("held", "#264653", [r["start"] for r in ledger]),
                  ("3 levels' pay", "#bbbbbb", three),
                  ("spent", "#e76f51", [r["spent"] or None for r in ledger], "dots")]
        parts.append(svg_chart(f"Coins per level, {bot} bot ({levels} levels of the sequence from a fresh save)",
                               xs, series, "coins"))
        a, b = t["longestGap"]
        rows.append(f"<tr><td>{bot}</td><td>{t['reached']}</td><td>{t['purchases']}</td><td>{b - a} ({a} → {b})</td>"
                    f"<td>{GAP_TARGET[bot]}</td><td>{len(t['heldOverThreeLevels'])}</td>"
                    f"<td>{len(t['paidOutOverThreeLevels'])}</td></tr>")
    table = ("<table border='1' cellspacing='0' cellpadding='3'><tr><th>bot</th><th>last level</th><th>purchases</th>"
             "<th>longest gap between purchases (levels)</th><th>target</th>"
             "<th>runs started holding more than the three levels before paid</th>"
             "<th>pay-outs leaving more than the three levels through them paid</th></tr>" + "".join(rows) + "</table>")
    return ("<!doctype html><html><head><meta charset='utf-8'><title>Economy</title></head><body><h1>Economy</h1>"
            f"<p>The good and sloppy bots play {levels} levels of the sequence from a fresh save, buying the cheapest "
            "upgrade their coins reach before each run (or, with none in reach and nothing bought for two levels, the "
            "cheapest look the shop sells for coins; the good bot skips the offers' videos, so its looks are bought). Per level: the coins its won run paid (earned), the coins "
            "held as its run started, after the purchases (held), what the three levels before it paid, and the "
            "coins spent before it (a dot per level with purchases). Gaps count from level 2 to the last level "
            "reached.</p>"
            + table + "\n".join(f"<div>{p}</div>" for p in parts) + "</body></html>")


def upgrade_levels(table, coins_after):
    """For each row of an upgrade table bought in order with every coin won: the level it is paid on."""
    paid, spent, level = [], 0, 0
    for row in table:
        spent += row["cost"]
        while level < len(coins_after) and coins_after[level] < spent:
            level += 1
        paid.append(level + 1 if level < len(coins_after) else None)
    return paid


def offer_fill(offers, levels):
    """Per kind of offer, per level: how full its progress bar stands after winning that level (0 … 1)."""
    fill = {}
    for kind in sorted({o["unlockType"] for o in offers}):
        ys = []
        for level in levels:
            row = next((o for o in offers if o["unlockType"] == kind and o["startLevel"] <= level <= o["endLevel"]), None)
            ys.append(None if row is None else (level - row["startLevel"] + 1) / (row["endLevel"] - row["startLevel"] + 1))
        fill[kind] = ys
    return fill


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("dir")
    ap.add_argument("--waxline", default="build/dev/src/waxline")
    ap.add_argument("--assets", default="assets")
    ap.add_argument("--levels", type=int, default=50, help="levels of the sequence played")
    ap.add_argument("--economy-levels", type=int, default=100, help="levels of the sequence the economy page plays")
    ap.add_argument("--economy-only", action="store_true", help="write only economy.html (and print its targets)")
    ap.add_argument("-j", "--jobs", type=int, default=4)
    a = ap.parse_args()
    os.makedirs(a.dir, exist_ok=True)
    with ThreadPoolExecutor(a.jobs) as pool:
        econ_jobs = {bot: pool.submit(play_sequence, a.waxline, a.assets, bot, a.economy_levels, True)
                     for bot in ECONOMY_BOTS}
        economies = {bot: j.result() for bot, j in econ_jobs.items()}
    economy = {}
    for bot, e in economies.items():
        ledger = economy_ledger(e)
        economy[bot] = {"ledger": ledger, "purchases": e["purchases"],
                        "targets": economy_targets(e, ledger, last=a.economy_levels)}
        t = economy[bot]["targets"]
        print(f"{bot}: to level {t['reached']}, {t['purchases']} purchases, longest gap {t['longestGapLevels']} "
              f"({t['longestGap'][0]} → {t['longestGap'][1]}, target {GAP_TARGET[bot]}), runs started holding more "
              f"than three levels' income: {len(t['heldOverThreeLevels'])}, pay-outs: {len(t['paidOutOverThreeLevels'])}")
    with open(os.path.join(a.dir, "economy.html"), "w") as f:
        f.write(economy_page(economies, a.economy_levels))
    if a.economy_only:
        return
    files = sorted(glob.glob(os.path.join(a.assets, "levels", "level_*.json")), key=lambda p: (len(p), p))
    with open(os.path.join(a.assets, "settings", "game_settings.json")) as f:
        settings = json.load(f)

    with ThreadPoolExecutor(a.jobs) as pool:
        jobs = {(bot, i, seed): pool.submit(play_unique, a.waxline, a.assets, path, bot, seed)
                for i, path in enumerate(files) for bot in BOTS for seed in (SEEDS if bot == "sloppy" else SEEDS[:1])}
        seq_jobs = {bot: pool.submit(play_sequence, a.waxline, a.assets, bot, a.levels) for bot in BOTS}
        results = {k: j.result() for k, j in jobs.items()}
        sequence = {bot: j.result() for bot, j in seq_jobs.items()}

    unique = {}
    for bot in BOTS:
        rows = []
        for i in range(len(files)):
            runs = [results[(bot, i, s)] for s in SEEDS if (bot, i, s) in results]
            mean = lambda key: sum(r[key] for r in runs) / len(runs)
            rows.append({"level": i + 1, "duration": mean("duration"), "score": mean("score"), "coins": mean("coins"),
                         "winRate": sum(r["outcome"] == "completed" for r in runs) / len(runs)})
        unique[bot] = rows

    levels = list(range(1, a.levels + 1))
    coins_after = {}
    for bot in BOTS:
        # Up to the last level the run reached: a bot that kept losing, or ran out of time, stops there.
        reached = max((p["level"] for p in sequence[bot]), default=0)
        total, per = 0, []
        by_level = {p["level"]: p for p in sequence[bot] if p["won"]}
        for level in levels[:reached]:
            total += by_level.get(level, {"score": 0})["score"]
            per.append(total)
        coins_after[bot] = per
    upgrades = {name: {bot: upgrade_levels(settings[name], coins_after[bot]) for bot in BOTS}
                for name in ("longerStackTable", "bonusTable")}
    fill = offer_fill(settings["itemOfferTable"], levels)

    docs = []
    for path in files:
        with open(path) as f:
            docs.append(json.load(f))
    signatures = [make_levels.signature(d) for d in docs]
    nearest = [make_levels.nearest(i, signatures) for i in range(len(docs))]
    pair = min(range(len(docs)), key=lambda i: nearest[i][0])
    roles = [("tutorial" if n < 9 else make_levels.role_of(n)) for n in range(1, len(docs) + 1)]
    twists = [make_levels.twist_of(n) if n >= make_levels.FIRST_GENERATED else "" for n in range(1, len(docs) + 1)]

    def hazards_per_100m(doc):
        finish = next(o["position"][2] for o in doc["objects"] if o["type"] == "finishLine")
        return 100 * sum(o["type"] in make_levels.HAZARDS for o in doc["objects"]) / finish

    difficulty = [hazards_per_100m(d) for d in docs]
    for bot in BOTS:
        for i, row in enumerate(unique[bot]):
            row["nearest"], row["nearestLevel"] = nearest[i][0], nearest[i][1] + 1
            row["role"], row["twist"], row["hazardsPer100m"] = roles[i], twists[i], difficulty[i]

    with open(os.path.join(a.dir, "balance.json"), "w") as f:
        json.dump({"unique": unique, "sequence": sequence, "coinsAfterLevel": coins_after, "upgradePaidOnLevel": upgrades,
                   "offerFill": fill, "economy": economy}, f, indent=1)

    xs = [r["level"] for r in unique["good"]]
    per_bot = lambda key: [(bot, COLOURS[bot], [r[key] for r in unique[bot]]) for bot in BOTS]
    parts = [svg_chart("Duration to the end screen (s), unique levels from a fresh save", xs, per_bot("duration"), "seconds",
                       lines=[("25 s", 25), ("45 s", 45)]),
             svg_chart("Score per unique level", xs, per_bot("score"), "score"),
             svg_chart("Coins shown at the end, per unique level", xs, per_bot("coins"), "coins"),
             svg_chart("Win rate per unique level", xs, per_bot("winRate"), "won", y_max=1.05)]
    ratio = [(g["score"] / i["score"]) if i["score"] else None for g, i in zip(unique["good"], unique["idle"])]
    parts.append(svg_chart("Steering pays: good bot's score over the idle bot's (none where the idle bot loses)", xs,
                           [("good / idle", "#264653", ratio)], "ratio (log)", lines=[("1.5x", 1.5), ("1x", 1.0)],
                           log_y=True))
    hard = [d if r == "hard" else None for d, r in zip(difficulty, roles)]
    parts.append(svg_chart("The curve of difficulty: hazards per 100 m of track", xs,
                           [("every level", "#6d597a", difficulty), ("hard levels", "#b56576", hard)], "hazards"))
    parts.append(svg_chart("Distance of each level's signature to its nearest neighbour's", xs,
                           [("nearest", "#355070", [n[0] for n in nearest])], "distance",
                           lines=[(f"{make_levels.MIN_DISTANCE:g} least", make_levels.MIN_DISTANCE)], y_max=1.05))
    costs, total = [], 0
    for row in settings["longerStackTable"][:6]:
        total += row["cost"]
        costs.append((f"stack {row['settingsValue']:g}", total))
    parts.append(svg_chart(f"Coins won through the sequence (first {a.levels} levels) against the summed longer-stack prices",
                           levels, [(bot, COLOURS[bot], coins_after[bot]) for bot in BOTS], "coins", lines=costs))
    kinds = list(fill)
    parts.append(svg_chart("Offers' fill after each level", levels,
                           [(k, c, fill[k]) for k, c in zip(kinds, ["#6a4c93", "#1982c4", "#8ac926"])], "fill", y_max=1.05))

    rows = "".join(f"<tr><td>{n}</td>" + "".join(f"<td>{html.escape(str(v))}</td>" for v in upgrades[n][bot]) + f"<td>{bot}</td></tr>"
                   for n in upgrades for bot in BOTS)
    table = ("<h2>Level on which each upgrade is paid for (all coins into one table, in order; blank: not within "
             f"{a.levels} levels)</h2><table border='1' cellspacing='0' cellpadding='3'><tr><th>table</th>"
             + "".join(f"<th>{i + 1}</th>" for i in range(12)) + "<th>bot</th></tr>" + rows + "</table>")
    unique_rows = "".join(
        f"<tr><td>{r['level']}</td><td>{r['role']}</td><td>{html.escape(r['twist'])}</td>" + "".join(
            f"<td>{unique[b][r['level'] - 1]['duration']:.1f} s · {unique[b][r['level'] - 1]['score']:.0f} · "
            f"{unique[b][r['level'] - 1]['winRate']:.0%}</td>" for b in BOTS)
        + f"<td>{'—' if ratio[r['level'] - 1] is None else format(ratio[r['level'] - 1], '.1f')}</td>"
        f"<td>{r['hazardsPer100m']:.1f}</td><td>{r['nearest']:.2f} ({r['nearestLevel']})</td></tr>"
        for r in unique["good"])
    summary = ("<h2>Unique levels (duration · score · win rate)</h2>"
               f"<p>Nearest pair: levels {pair + 1} and {nearest[pair][1] + 1}, {nearest[pair][0]:.2f} apart "
               f"(at least {make_levels.MIN_DISTANCE:g}). Twists from level {make_levels.FIRST_GENERATED}: "
               + "; ".join(f"{n} {html.escape(name)} ({html.escape(what)})" for n, name, what in make_levels.TWISTS)
               + ".</p><table border='1' cellspacing='0' cellpadding='3'><tr><th>level</th><th>role</th><th>twist</th>"
               + "".join(f"<th>{b}</th>" for b in BOTS)
               + "<th>good / idle</th><th>hazards / 100 m</th><th>nearest (level)</th></tr>" + unique_rows + "</table>")
    page = ("<!doctype html><html><head><meta charset='utf-8'><title>Balance report</title></head><body>"
            f"<h1>Balance report</h1><p>{len(files)} unique levels; bots: {', '.join(BOTS)} (sloppy: mean of seeds "
            f"{', '.join(map(str, SEEDS))}); sequence: the first {a.levels} levels from a fresh save, the good and sloppy "
            "bots buying upgrades as they go. The coins earned, spent and held over "
            f"{a.economy_levels} levels are on the <a href='economy.html'>economy page</a>.</p>"
            + "\n".join(f"<div>{p}</div>" for p in parts) + summary + table + "</body></html>")
    with open(os.path.join(a.dir, "index.html"), "w") as f:
        f.write(page)
    print(os.path.join(a.dir, "index.html"))


if __name__ == "__main__":
    main()
