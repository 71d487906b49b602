#!/usr/bin/env python3
"""scripts/check_layers.py on small made-up graphs and source trees, against the project's order."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SCRIPT = ROOT / "scripts" / "check_layers.py"
sys.path.insert(0, str(SCRIPT.parent))
import check_layers  # noqa: E402

# The links of a small project that keeps the order, each library including what it links.
ONE_WAY = {
    "classes_shell": {"classes_sharefunction", "classes_member", "platform_uikit"},
    "classes_member": {"classes_sharefunction", "platform_uikit"},
    "classes_sharefunction": {"platform_uikit", "PkgConfig::pkg_sqlite3"},
    "platform_uikit": {"platform_foundation"},
    "platform_foundation": set(),
    "platform_server": set(),
    "test_classes_member": {"classes_member", "platform_server", "GTest::gtest_main"},
}


def dot(links):
    """The graph as CMake's --graphviz writes it."""
    names = sorted(set(links) | {d for deps in links.values() for d in deps})
    node = {name: f"node{i}" for i, name in enumerate(names)}
    lines = ['digraph "Fake" {', 'node [\n  fontsize = "12"\n];']
    for name in names:
        shape = "egg" if name.startswith("test_") else "octagon"
        lines.append(f'    "{node[name]}" [ label = "{name}", shape = {shape} ];')
    for name in names:
        for dep in sorted(links.get(name, ())):
            lines.append(f'    "{node[name]}" -> "{node[dep]}" [ style = dashed ] // {name} -> {dep}')
    lines.append("}")
    return "\n".join(lines) + "\n"


def with_link(links, target, dep):
    changed = {name: set(deps) for name, deps in links.items()}
    changed.setdefault(target, set()).add(dep)
    return changed


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        self.ranks, self.outside = check_layers.read_layers(SCRIPT.with_name("layers.txt"))
        self.tmp = tempfile.TemporaryDirectory()
        self.source = Path(self.tmp.name)
        self.tree(ONE_WAY)

    def tearDown(self):
        self.tmp.cleanup()

    def write(self, relative, text):
        path = self.source / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)

    def tree(self, links):
        """A source tree whose libraries include one header of each library they link."""
        for target, deps in links.items():
            if not check_layers.SCOPE.match(target):
                continue
            folder = self.folder(target)
            self.write(f"{folder}/CMakeLists.txt", "")
            includes = "".join(f'#include "{self.folder(d)}/Header.h"\n'
                               for d in sorted(deps) if d in self.ranks)
            self.write(f"{folder}/Code.cpp", includes)

    @staticmethod
    def folder(target):
        group, name = target.split("_", 1)
        real = {"sharefunction": "ShareFunction", "uikit": "UIKit"}.get(name, name.capitalize())
        return ("Classes/" if group == "classes" else "Platform/") + real

    def faults(self, links):
        return check_layers.check(check_layers.read_graph(dot(links)), self.ranks, self.outside, self.source)

    def run_script(self, links):
        graph = self.source / "graph.dot"
        graph.write_text(dot(links))
        return subprocess.run([sys.executable, str(SCRIPT), "--graph", str(graph), "--source", str(self.source)],
                              capture_output=True, text=True)

    def test_a_one_way_graph_passes(self):
        self.assertEqual(self.faults(ONE_WAY), [])
        result = self.run_script(ONE_WAY)
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertIn("one way", result.stdout)

    def test_one_include_of_shell_from_sharefunction_fails(self):
        self.write("Classes/ShareFunction/Uses.cpp", '#include "Classes/Shell/LumoraAppDelegate.h"\n')
        # Included without the link: the graph hides it, the includes do not.
        self.assertEqual(self.faults(ONE_WAY),
                         ["classes_sharefunction includes headers of classes_shell but does not link it"])
        # Linked too: a cycle, and a link up the order.
        linked = with_link(ONE_WAY, "classes_sharefunction", "classes_shell")
        self.assertEqual(self.faults(linked), [
            "cycle: classes_member -> classes_sharefunction -> classes_shell -> classes_member",
            "classes_sharefunction -> classes_shell runs up the order",
        ])
        result = self.run_script(linked)
        self.assertEqual(result.returncode, 1)
        self.assertIn("layers: classes_sharefunction -> classes_shell runs up the order", result.stdout)

    def test_faults_of_the_graph(self):
        cases = [
            ("sideways between modules", with_link(ONE_WAY, "classes_member", "classes_shop"),
             "classes_member -> classes_shop links sideways within one layer"),
            ("up among the platform", with_link(ONE_WAY, "platform_foundation", "platform_uikit"),
             "platform_foundation -> platform_uikit runs up the order"),
            ("a library out of the order", with_link(ONE_WAY, "classes_shell", "classes_newthing"),
             "classes_newthing is not in the layer order: give it its line in scripts/layers.txt"),
            ("a test linking an upper library", with_link(ONE_WAY, "test_classes_member", "classes_shell"),
             "test_classes_member links classes_shell, which is not below classes_member"),
            ("a link whose headers nobody includes", with_link(ONE_WAY, "classes_member", "platform_foundation"),
             "classes_member links platform_foundation but includes none of its headers"),
        ]
        for name, links, fault in cases:
            with self.subTest(name):
                self.assertIn(fault, self.faults(links))

    def test_a_test_folder_including_an_upper_library_fails(self):
        self.write("tests/Classes/Member/MemberTest.cpp",
                   '#include "Classes/Member/MemberScreens.h"\n#include "Classes/Shell/LumoraMain.h"\n')
        self.assertEqual(self.faults(ONE_WAY), [
            "tests/Classes/Member includes headers of classes_shell, which is not below classes_member"])

    def test_a_longer_cycle_is_named_whole(self):
        links = with_link(ONE_WAY, "platform_uikit", "classes_shell")
        self.assertIn("cycle: classes_member -> platform_uikit -> classes_shell -> classes_member",
                      self.faults(links))


if __name__ == "__main__":
    unittest.main()
