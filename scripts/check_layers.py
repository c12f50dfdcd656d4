#!/usr/bin/env python3
"""Fails when an include runs against the layer order of src/ or of src/game.

Both orders come from tables in docs/architecture.md, bottom first: the folders of src/ between
the "order:begin" and "order:end" markers, the folders of src/game between "layers:begin" and
"layers:end". Checked:
  - every folder of src/ and of src/game has a row, and a row names only folders below it;
  - an include from one folder of src/ into another is one its row allows;
  - an include from one game folder into another is one its row allows;
  - no folder cycle inside src/game (found from the includes themselves);
  - no include is written by a relative path: none holds "..", none is absolute, and none names
    a file found beside the including file instead of from src/;
  - no header includes a library kept to .cpp files (the JSON library: its declarations,
    <nlohmann/json_fwd.hpp>, are what a header may take).
Usage: check_layers.py SRC_DIR ARCHITECTURE_MD
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
# Costly to parse and needed by few: only .cpp files include these.
CPP_ONLY = ("nlohmann/json.hpp",)
HEADERS = (".h", ".hpp", ".inl")


def read_table(doc_path, marker):
    """[(folder, {folders it may use})] of the table between MARKER:begin and MARKER:end."""
    rows, inside = [], False
    for line in open(doc_path, encoding="utf-8"):
        if f"<!-- {marker}:begin" in line:
            inside = True
        elif f"<!-- {marker}:end" in line:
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
                yield number, m.group(1) == '"', m.group(2)


def source_files(top):
    for d, dirs, files in os.walk(top):
        dirs.sort()
        for name in sorted(files):
            if name.endswith((".h", ".hpp", ".cpp", ".inl")):
                yield os.path.join(d, name)


def subfolders(top):
    return sorted(d for d in os.listdir(top) if os.path.isdir(os.path.join(top, d)))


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


def check_table(rows, doc, what):
    """The table's own errors: a row may use only folders below it."""
    errors = []
    order = [name for name, _ in rows]
    if not rows:
        errors.append(f"{doc}: no {what} table")
    for i, (name, uses) in enumerate(rows):
        for used in sorted(uses):
            if used not in order[:i]:
                errors.append(f"{doc}: {name}/ may use {used}/, which is not below it in the {what} table")
    return errors


def relative_include(path, quoted, inc):
    """Why the include is written by a relative path, or None."""
    if os.path.isabs(inc):
        return "an absolute path"
    if ".." in inc.replace("\\", "/").split("/"):
        return 'a path through ".."'
    # A quoted name is looked for beside the including file first: one found there is not
    # written from src/, so its line does not show the folder it reaches.
    if quoted and os.path.isfile(os.path.join(os.path.dirname(path), inc)):
        return "a path from the including file's folder"
    return None


def main(src, doc):
    src_rows = read_table(doc, "order")
    game_rows = read_table(doc, "layers")
    errors = check_table(src_rows, doc, "src order") + check_table(game_rows, doc, "game layer")
    if not src_rows or not game_rows:
        return errors
    src_order = [name for name, _ in src_rows]
    src_allowed = dict(src_rows)
    game_order = [name for name, _ in game_rows]
    game_allowed = dict(game_rows)

    def above(order, a, b):
        return a in order and b in order and order.index(a) > order.index(b)

    for d in subfolders(src):
        if d not in src_allowed:
            errors.append(f"src/{d}/ has no row in the src order table of {doc}")
    game = os.path.join(src, "game")
    game_folders = subfolders(game) if os.path.isdir(game) else []
    for d in game_folders:
        if d not in game_allowed:
            errors.append(f"src/game/{d}/ has no row in the game layer table of {doc}")
    if os.path.isdir(game):
        for name in sorted(os.listdir(game)):
            if os.path.isfile(os.path.join(game, name)):
                errors.append(f"src/game/{name}: a file outside the game's folders")

    graph = {}
    for layer in subfolders(src):
        for path in source_files(os.path.join(src, layer)):
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            game_folder = rel.split("/")[1] if layer == "game" and rel.count("/") >= 2 else None
            for number, quoted, inc in includes(path):
                at = f"src/{rel}:{number}"
                why = relative_include(path, quoted, inc)
                if why:
                    errors.append(f"{at}: includes {inc} by {why}; name it from src/")
                    continue
                if inc in CPP_ONLY and path.endswith(HEADERS):
                    errors.append(f"{at}: a header includes {inc}; only .cpp files may")
                parts = inc.split("/")
                target = parts[0]
                if target not in src_allowed:
                    continue  # a library's header
                if target != layer and layer in src_allowed and target not in src_allowed[layer]:
                    where = "a layer above it" if above(src_order, target, layer) else "a layer it may not use"
                    errors.append(f"{at}: {layer}/ includes {inc}, {where}")
                if game_folder and target == "game" and len(parts) >= 3 and parts[1] != game_folder:
                    used = parts[1]
                    graph.setdefault(game_folder, set()).add(used)
                    if game_folder in game_allowed and used not in game_allowed[game_folder]:
                        where = "a higher layer" if above(game_order, used, game_folder) else "a folder it may not use"
                        errors.append(f"{at}: {game_folder}/ includes {inc}, {where}")

    cycle = find_cycle(graph)
    if cycle:
        errors.append("folder cycle in src/game: " + " -> ".join(cycle))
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
