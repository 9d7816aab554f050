#!/usr/bin/env python3
"""Refuses an include that points up the layers.

The layers and what each may include are one table in docs/architecture.md (the
section "Layers"): a row names a layer, the top-level folders it holds and the
layers it may include. Every `#include "folder/..."` in a C++ file of a layer's
folders must name a folder of an allowed layer; an include of a folder the table
does not know is refused too, so a new top-level folder cannot slip past.

    check_layers.py [--root DIR] [--table FILE] [--edges]

Prints each wrong-way include as `file:line: LAYER includes "path" (LAYER may
include: ...)` and exits 1; exits 0 when the tree keeps its layers, 2 when the
table cannot be read. With --edges it checks nothing and prints, for every pair of
top-level folders of the table, how many includes lead from one into the other
(`from -> to: N`), the figures the architecture note keeps.
"""
import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"/]+)/[^"]*"')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")


class TableError(Exception):
    pass


def read_table(path):
    """Returns {layer: (folders, allowed layers)} from the "Layers" section's table."""
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
    except OSError as e:
        raise TableError(f"{path}: cannot read the layer table: {e.strerror}")
    rows, in_section = [], False
    for line in lines:
        if line.startswith("## "):
            in_section = line.strip() == "## Layers"
            continue
        if in_section and line.startswith("|"):
            cells = [c.strip().strip("`") for c in line.strip().strip("|").split("|")]
            rows.append(cells)
    # The header row and the |---| row come first.
    body = [r for r in rows[2:] if len(r) >= 3]
    if not body:
        raise TableError(f'{path}: no table under "## Layers"')
    layers = {}
    for cells in body:
        name = cells[0]
        folders = [x.strip().strip("`/") for x in cells[1].split(",") if x.strip()]
        allowed = [x.strip() for x in cells[2].split(",") if x.strip()]
        layers[name] = (folders, allowed)
    for name, (_, allowed) in layers.items():
        for other in allowed:
            if other not in layers:
                raise TableError(f"{path}: layer {name} may include unknown layer {other}")
    return layers


def folder_layers(layers):
    return {folder: name for name, (folders, _) in layers.items() for folder in folders}


def layer_includes(root, layers):
    """Yields (folder, path, line number, included folder, line) for every include
    of a top-level folder in the table's folders."""
    for folder in sorted(folder_layers(layers)):
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, folder)):
            dirnames.sort()
            for filename in sorted(filenames):
                if not filename.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(dirpath, filename)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        # A sub-folder of the file's own folder ("detail/x.h") is not a layer.
                        if m and not os.path.isdir(os.path.join(dirpath, m.group(1))):
                            yield folder, path, number, m.group(1), line


def wrong_way_includes(root, layers):
    folder_layer = folder_layers(layers)
    found = []
    for folder, path, number, target, line in layer_includes(root, layers):
        layer = folder_layer[folder]
        allowed = layers[layer][1]
        if folder_layer.get(target) in allowed:
            continue
        rel = os.path.relpath(path, root)
        included = line.strip().split('"')[1]
        found.append(f'{rel}:{number}: {layer} includes "{included}" '
                     f'({layer} may include: {", ".join(allowed)})')
    return found


def include_edges(root, layers):
    """{(from folder, to folder): includes} between different folders of the table."""
    known = folder_layers(layers)
    edges = {}
    for folder, _, _, target, _ in layer_includes(root, layers):
        if target in known and target != folder:
            edges[(folder, target)] = edges.get((folder, target), 0) + 1
    return edges


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Refuse includes that point up the layers.")
    parser.add_argument("--root", default=os.path.normpath(os.path.join(here, "..", "..")))
    parser.add_argument("--table", default=None, help="default: ROOT/docs/architecture.md")
    parser.add_argument("--edges", action="store_true", help="count the includes between folders instead")
    args = parser.parse_args(argv)
    table = args.table or os.path.join(args.root, "docs", "architecture.md")
    try:
        layers = read_table(table)
    except TableError as e:
        print(f"check_layers: {e}", file=sys.stderr)
        return 2
    if args.edges:
        for (source, target), count in sorted(include_edges(args.root, layers).items()):
            print(f"{source} -> {target}: {count}")
        return 0
    found = wrong_way_includes(args.root, layers)
    for line in found:
        print(line)
    if found:
        print(f"check_layers: {len(found)} wrong-way include(s); the layers are in {table}",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
