#!/usr/bin/env python3
"""Fails on an include that points up the layers of src/.

usage: check-layers.py TABLE SRC_DIR

TABLE is the layer table the build writes (build/layers.tsv): one target a
line with its folder under src/, whether its subfolders belong to it, and its
direct dependencies, all taken from src/CMakeLists.txt. A file belongs to the
target with the longest folder that holds it; it may include headers of its
own target and of every target below it, nothing else.
"""

import os
import re
import sys

INCLUDE = re.compile(r'\s*#\s*include\s*([<"])([^>"]+)[>"]')

# The order of the layers in the design, bottom first; a target's band is its
# folder's first component, and the game itself is everything in between.
BANDS = {"platform": 0, "kit": 1, "app": 3}
GAME_BAND = 2
BAND_NAMES = "platform, kit, the game, app"


class Layer:
    def __init__(self, name, folder, recurse, deps):
        self.name = name
        self.folder = folder
        self.recurse = recurse
        self.deps = deps

    def label(self):
        return self.folder or self.name

    def band(self):
        return BANDS.get(self.folder.split("/")[0], GAME_BAND)


def read_table(path):
    layers = {}
    with open(path, encoding="utf-8") as table:
        for line in table:
            if not line.strip():
                continue
            name, folder, recurse, deps = line.rstrip("\n").split("\t")
            layers[name] = Layer(name, folder, recurse == "1", [d for d in deps.split(",") if d])
    return layers


def below(layers, name):
    """Every target that name depends on, directly or not."""
    seen = set()
    stack = list(layers[name].deps)
    while stack:
        dep = stack.pop()
        if dep in seen or dep not in layers:
            continue
        seen.add(dep)
        stack.extend(layers[dep].deps)
    return seen


def table_errors(layers):
    errors = []
    for layer in layers.values():
        if not layer.folder:
            continue
        for dep in layer.deps:
            other = layers.get(dep)
            if other and other.folder and other.band() > layer.band():
                errors.append(
                    f"{layer.name} ({layer.label()}) may not depend on {dep} ({other.label()}): "
                    f"the layers go {BAND_NAMES}"
                )
    for layer in layers.values():
        if layer.name in below(layers, layer.name):
            errors.append(f"{layer.name} depends on itself through its dependencies")
    return errors


def owner(layers, path):
    """The target whose folder holds path (relative to src/), or None."""
    folder = os.path.dirname(path)
    best = None
    for layer in layers.values():
        if not layer.folder:
            continue
        holds = folder == layer.folder or (layer.recurse and folder.startswith(layer.folder + "/"))
        if holds and (best is None or len(layer.folder) > len(best.folder)):
            best = layer
    return best


def resolve(src, including, written, quoted):
    """The included file relative to src/, or None when it is not ours."""
    candidates = []
    if quoted:
        candidates.append(os.path.join(os.path.dirname(including), written))
    candidates.append(written)
    for candidate in candidates:
        path = os.path.normpath(candidate)
        if not path.startswith("..") and os.path.isfile(os.path.join(src, path)):
            return path.replace(os.sep, "/")
    return None


def source_files(src):
    for root, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if name.endswith((".h", ".cpp")):
                yield os.path.relpath(os.path.join(root, name), src).replace(os.sep, "/")


def include_errors(layers, src):
    shown = os.path.basename(os.path.normpath(src))
    errors = []
    count = 0
    for path in source_files(src):
        count += 1
        layer = owner(layers, path)
        if layer is None:
            errors.append(f"{shown}/{path}:1: {os.path.dirname(path)} belongs to no library of src/CMakeLists.txt")
            continue
        allowed = below(layers, layer.name) | {layer.name}
        with open(os.path.join(src, path), encoding="utf-8") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                header = resolve(src, path, match.group(2), match.group(1) == '"')
                if header is None:
                    continue
                other = owner(layers, header)
                if other is not None and other.name not in allowed:
                    errors.append(f"{shown}/{path}:{number}: {layer.label()} may not include {header} ({other.label()})")
    return errors, count


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    layers = read_table(argv[1])
    src = argv[2]
    errors = table_errors(layers)
    found, count = include_errors(layers, src)
    errors += found
    for error in errors:
        print(error, file=sys.stderr)
    if errors:
        print(f"layers: {len(errors)} error(s); an include may only point down the dependencies in src/CMakeLists.txt",
              file=sys.stderr)
        return 1
    print(f"layers: ok ({count} files)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
