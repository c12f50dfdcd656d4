#!/usr/bin/env python3
"""Fails when an include runs against the layer order of src/game.

The order and what each folder may use come from the table in docs/architecture.md (the rows
between the "layers:begin" and "layers:end" markers, bottom first). Checked:
  - every folder of src/game has a row, and a row names only folders below it;
  - an include from one game folder into another is one its row allows;
  - no folder cycle inside src/game (found from the includes themselves);
  - nothing in engine/, services/ or platform/ includes game/.
Usage: check_layers.py SRC_DIR ARCHITECTURE_MD
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')
LOWER_LAYERS = ("engine", "services", "platform")


def read_layers(doc_path):
    """[(folder, {folders it may use})], bottom first."""
    rows, inside = [], False
    for line in open(doc_path, encoding="utf-8"):
        if "layers:begin" in line:
            inside = True
        elif "layers:end" in line:
            inside = False
        elif inside and line.startswith("|"):
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            folder = re.fullmatch(r"`(\w+)/`", cells[0])
            if not folder:
                continue  # the header and its rule
            uses = set(re.findall(r"`(\w+)/`", cells[-1]))
            rows.append((folder.group(1), uses))
    return rows


def includes(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(1)


def source_files(top):
    for d, _, files in os.walk(top):
        for name in sorted(files):
            if name.endswith((".h", ".hpp", ".cpp", ".inl")):
                yield os.path.join(d, name)


def find_cycle(graph):
    """One folder cycle as a list, or None."""
    state = {}

    def visit(node, trail):
        state[node] = "open"
        trail.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == "open":
                return trail[trail.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt, trail)
                if found:
                    return found
        trail.pop()
        state[node] = "done"
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node, [])
            if found:
                return found
    return None


def main(src, doc):
    errors = []
    layers = read_layers(doc)
    if not layers:
        return [f"{doc}: no layer table between the layers:begin and layers:end markers"]
    order = [name for name, _ in layers]
    allowed = dict(layers)
    for i, (name, uses) in enumerate(layers):
        for used in sorted(uses):
            if used not in order[:i]:
                errors.append(f"{doc}: {name}/ may use {used}/, which is not below it in the table")

    game = os.path.join(src, "game")
    folders = sorted(d for d in os.listdir(game) if os.path.isdir(os.path.join(game, d)))
    for d in folders:
        if d not in allowed:
            errors.append(f"src/game/{d}/ has no row in the layer table of {doc}")
    for name in os.listdir(game):
        if os.path.isfile(os.path.join(game, name)):
            errors.append(f"src/game/{name}: a file outside the game's folders")

    graph = {}
    for d in folders:
        for path in source_files(os.path.join(game, d)):
            rel = os.path.relpath(path, src)
            for number, inc in includes(path):
                parts = inc.split("/")
                if parts[0] != "game" or len(parts) < 3 or parts[1] == d:
                    continue
                target = parts[1]
                graph.setdefault(d, set()).add(target)
                if d in allowed and target not in allowed[d]:
                    where = "a higher layer" if target in order and order.index(target) > order.index(d) else "a folder it may not use"
                    errors.append(f"src/{rel}:{number}: {d}/ includes {inc}, {where}")

    cycle = find_cycle(graph)
    if cycle:
        errors.append("folder cycle in src/game: " + " -> ".join(cycle))

    for layer in LOWER_LAYERS:
        for path in source_files(os.path.join(src, layer)):
            for number, inc in includes(path):
                if inc.startswith("game/"):
                    errors.append(f"src/{os.path.relpath(path, src)}:{number}: {layer}/ includes {inc}")
    return errors


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    problems = main(sys.argv[1], sys.argv[2])
    for p in problems:
        print(p)
    if problems:
        sys.exit(1)
    print("layers: no include against the order")
