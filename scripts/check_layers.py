#!/usr/bin/env python3
"""Holds the library graph of App/, Classes/ and Platform/ to the order in scripts/layers.txt.

Reads CMake's --graphviz output (a file, or made here from the source tree) and fails when
  - a library links to one on its own line of the order or above it (a cycle always does),
  - a classes_* or platform_* target is missing from the order,
  - a test program test_<library> links, or its folder under tests/ includes, a library beside or
    above <library>,
  - a library under Classes/ or Platform/ includes the headers of a library it does not link,
    or links an ordered library whose headers it never includes.

  check_layers.py --source DIR                 configure DIR in a temporary build and check it
  check_layers.py --graph FILE [--source DIR]  check a graph file (and DIR's includes)
"""

import argparse
import re
import subprocess
import sys
import tempfile
from pathlib import Path

SCOPE = re.compile(r"^(classes|platform)_")
NODE = re.compile(r'^\s*"(node\d+)"\s*\[\s*label\s*=\s*"([^"]+)"')
EDGE = re.compile(r'^\s*"(node\d+)"\s*->\s*"(node\d+)"')
INCLUDE = re.compile(r'^\s*#\s*include\s*"((?:Classes|Platform)/[^/"]+)/', re.M)
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}


def read_layers(path):
    """The rank of each ordered target (0 at the top) and the targets outside the order."""
    ranks, outside = {}, set()
    rank = 0
    for line in Path(path).read_text().splitlines():
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        if line.startswith("outside:"):
            outside.update(line[len("outside:"):].split())
            continue
        for target in line.split():
            ranks[target] = rank
        rank += 1
    return ranks, outside


def read_graph(text):
    """The direct links of every target: {name: set of names}."""
    names, links = {}, {}
    for line in text.splitlines():
        if m := NODE.match(line):
            names[m.group(1)] = m.group(2)
            links.setdefault(m.group(2), set())
        elif m := EDGE.match(line):
            links.setdefault(names[m.group(1)], set()).add(names[m.group(2)])
    return links


def graph_of_source(source):
    """Configures the source tree in a temporary folder and returns its graph's text."""
    with tempfile.TemporaryDirectory() as build:
        dot = Path(build) / "graph" / "libraries.dot"
        dot.parent.mkdir()
        subprocess.run(["cmake", "-S", str(source), "-B", str(Path(build) / "tree"), "-G", "Ninja",
                        f"--graphviz={dot}"], check=True, stdout=subprocess.DEVNULL)
        return dot.read_text()


def cycles(links, targets):
    """Every cycle among the targets, as lists of names (Tarjan's strongly connected parts)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(links.get(node, ())):
            if nxt not in targets:
                continue
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            part = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                part.append(top)
                if top == node:
                    break
            if len(part) > 1 or node in links.get(node, ()):
                found.append(cycle_through(links, set(part)))

    for node in sorted(targets):
        if node not in index:
            visit(node)
    return found


def cycle_through(links, part):
    """A shortest cycle through the first (by name) of a strongly connected set of targets."""
    start = min(part)
    parent = {}
    queue = [start]
    while queue:
        node = queue.pop(0)
        for nxt in sorted(links.get(node, ()) & part):
            if nxt == start:
                path = [node]
                while path[-1] != start:
                    path.append(parent[path[-1]])
                return path[::-1]
            if nxt not in parent:
                parent[nxt] = node
                queue.append(nxt)
    return [start]


def folder_target(folder):
    group, name = folder.split("/")
    return ("classes_" if group == "Classes" else "platform_") + name.lower()


def included_libraries(source, library_folder, files_folder=None):
    """The targets whose headers the files of one library folder (or of its tests' folder)
    include, the library itself left out."""
    own = folder_target(library_folder)
    used = set()
    for path in (source / (files_folder or library_folder)).rglob("*"):
        if path.suffix in SOURCE_SUFFIXES:
            for folder in INCLUDE.findall(path.read_text(errors="replace")):
                used.add(folder_target(folder))
    used.discard(own)
    return used


def check(links, ranks, outside, source=None):
    """The faults of the graph (and of the source tree's includes), one text each."""
    faults = []
    ordered = set(ranks)
    for target in sorted(links):
        if SCOPE.match(target) and target not in ordered and target not in outside:
            faults.append(f"{target} is not in the layer order: give it its line in scripts/layers.txt")
    for cycle in cycles(links, ordered):
        faults.append("cycle: " + " -> ".join(cycle + cycle[:1]))
    for target in sorted(ordered & set(links)):
        for dep in sorted(links[target] & ordered):
            if ranks[dep] < ranks[target]:
                faults.append(f"{target} -> {dep} runs up the order")
            elif ranks[dep] == ranks[target]:
                faults.append(f"{target} -> {dep} links sideways within one layer")
    for program in sorted(links):
        tested = program[len("test_"):]
        if not program.startswith("test_") or tested not in ordered:
            continue
        for dep in sorted(links[program] & ordered):
            if ranks[dep] <= ranks[tested] and dep != tested:
                faults.append(f"{program} links {dep}, which is not below {tested}")
    if source is not None:
        for group in ("Classes", "Platform"):
            for folder in sorted(p for p in (source / group).iterdir() if (p / "CMakeLists.txt").exists()):
                library = folder_target(f"{group}/{folder.name}")
                if library not in links:
                    continue
                included = included_libraries(source, f"{group}/{folder.name}")
                linked = links[library] & ordered
                for dep in sorted(included - linked):
                    faults.append(f"{library} includes headers of {dep} but does not link it")
                for dep in sorted(linked - included):
                    faults.append(f"{library} links {dep} but includes none of its headers")
                tests = Path("tests") / group / folder.name
                if not (source / tests).is_dir():
                    continue
                for dep in sorted(included_libraries(source, f"{group}/{folder.name}", tests) & ordered):
                    if ranks[dep] <= ranks[library]:
                        faults.append(f"{tests} includes headers of {dep}, which is not below {library}")
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--graph", help="a CMake --graphviz file (default: configure --source)")
    parser.add_argument("--source", help="the source tree, for its includes and to configure")
    parser.add_argument("--layers", default=Path(__file__).with_name("layers.txt"))
    args = parser.parse_args()
    if not args.graph and not args.source:
        parser.error("give --graph, --source or both")
    source = Path(args.source) if args.source else None
    text = Path(args.graph).read_text() if args.graph else graph_of_source(source)
    ranks, outside = read_layers(args.layers)
    faults = check(read_graph(text), ranks, outside, source)
    for fault in faults:
        print("layers: " + fault)
    if faults:
        return 1
    print(f"layers: {len(ranks)} libraries, one way")
    return 0


if __name__ == "__main__":
    sys.exit(main())
