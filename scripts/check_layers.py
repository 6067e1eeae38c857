#!/usr/bin/env python3
"""Prints how often each folder includes each other one, and fails on an include or a CMake link
between folders that points up the layers. Run from anywhere inside the repository; tests/ and
bench/ may include any layer."""
import re
import subprocess
import sys

# The layers, lowest first. A folder includes only its own layer and those below it.
LAYERS = [["engine"], ["core"], ["config"], ["data"], ["services"], ["battle", "base"], ["ui"],
          ["devtools"], ["app"]]

RANK = {folder: rank for rank, layer in enumerate(LAYERS) for folder in layer}
FOLDERS = [folder for layer in LAYERS for folder in layer]
INCLUDE = re.compile(r'^\s*#\s*include\s*"([a-z_]+)/')
LINK = re.compile(r"target_link_libraries\(\s*sw_([a-z_]+)([^)]*)\)")
LINKED = re.compile(r"\bsw_([a-z_]+)")


def git_files():
    root = subprocess.run(["git", "rev-parse", "--show-toplevel"], capture_output=True, text=True,
                          check=True).stdout.strip()
    listed = subprocess.run(["git", "ls-files", "*.h", "*.cpp"], capture_output=True, text=True,
                            check=True, cwd=root).stdout.split()
    return root, listed


def scan(root, paths):
    counts = {}
    upward = []
    for path in paths:
        source = path.split("/", 1)[0]
        if source not in RANK:
            continue
        with open(f"{root}/{path}", encoding="utf-8") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                target = match.group(1) if match else None
                if target not in RANK or target == source:
                    continue
                counts[(source, target)] = counts.get((source, target), 0) + 1
                if RANK[target] > RANK[source]:
                    upward.append(f"{path}:{number}: {source} includes {target}, a higher layer")
    return counts, upward


def upward_links(root):
    upward = []
    for folder in FOLDERS:
        try:
            with open(f"{root}/{folder}/CMakeLists.txt", encoding="utf-8") as text:
                script = text.read()
        except FileNotFoundError:
            continue
        for match in LINK.finditer(script):
            source = match.group(1)
            for target in LINKED.findall(match.group(2)):
                if target in RANK and source in RANK and RANK[target] > RANK[source]:
                    upward.append(f"{folder}/CMakeLists.txt: sw_{source} links sw_{target}, "
                                  "a higher layer")
    return upward


def print_matrix(counts):
    width = max(map(len, FOLDERS))
    print("includes: row includes column")
    print(" " * width, *(folder[:6].rjust(6) for folder in FOLDERS))
    for source in FOLDERS:
        print(source.ljust(width), *(str(counts.get((source, target), ".")).rjust(6)
                                     for target in FOLDERS))


def main():
    root, paths = git_files()
    counts, upward = scan(root, paths)
    upward += upward_links(root)
    print_matrix(counts)
    for line in upward:
        print(line)
    if upward:
        print(f"layers: {len(upward)} includes or links point up the order", file=sys.stderr)
        return 1
    print("layers: every include and link points down the order (" +
          " < ".join("/".join(layer) for layer in LAYERS) + ")")
    return 0


if __name__ == "__main__":
    sys.exit(main())
