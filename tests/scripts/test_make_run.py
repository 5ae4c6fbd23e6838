# SPDX-License-Identifier: GPL-3.0-or-later
"""`make run` builds and installs only what the programs need: its commands
(make -n run) install the run packages and build named program targets, the
run package list holds no test package, and the CMake target `programs`
depends on the programs of the top directory and on nothing of tests/."""
import json
import os
import re
import shlex
import shutil
import subprocess
import tempfile
import unittest

SOURCE = os.path.abspath(os.environ.get("KARVELO_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", "..")))

# Packages only the tests, the sanitizer and fuzz builds or the benchmarks use.
TEST_PACKAGES = [
    r"libgtest-dev", r"libgmock-dev", r"googletest", r"libbenchmark-dev", r"clang", r"libclang-rt.*",
    r"tmux", r"procps", r"ghostscript", r"groff-base", r"man-db", r"libhamlib-utils", r"cwdaemon",
    r"nodejs", r"npm", r"cups-client",
]
PROGRAM_TARGETS = {"programs", "karvelo", "karvconv", "karvcheck"}
TEST_TARGET = re.compile(r"^(all|karvelo_tests|make_fuzz_seeds|fuzz_.*|.*_bench|test)$")


def run(args, cwd=SOURCE, timeout=120):
    return subprocess.run(args, cwd=cwd, capture_output=True, text=True, timeout=timeout)


def read_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def packages(use):
    r = run([os.path.join(SOURCE, "scripts", "install-deps"), "--list", use])
    if r.returncode != 0:
        raise AssertionError("install-deps --list %s: %s" % (use, r.stderr))
    return [line.strip() for line in r.stdout.splitlines() if line.strip()]


class MakeRunCommands(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="karvelo-make-run-")
        self.addCleanup(shutil.rmtree, self.scratch, True)
        r = run(["make", "-n", "--no-print-directory", "run", "BUILD=" + os.path.join(self.scratch, "b")])
        self.assertEqual(r.returncode, 0, r.stderr)
        self.commands = [shlex.split(line) for line in r.stdout.splitlines() if line.strip()]

    def test_only_the_run_packages_are_installed(self):
        installs = [c for c in self.commands if any(w.endswith("install-deps") or w.endswith("install-test-npm")
                                                    for w in c)]
        self.assertEqual([[os.path.basename(w) for w in c] for c in installs], [["install-deps", "run"]])
        self.assertFalse([c for c in self.commands if "npm" in c or "apt-get" in c])

    def test_only_program_targets_are_built(self):
        builds = [c for c in self.commands if c[:2] == ["cmake", "--build"]]
        self.assertTrue(builds, self.commands)
        for c in builds:
            self.assertIn("--target", c, "builds everything: %s" % c)
            targets = c[c.index("--target") + 1:]
            for t in targets:
                self.assertNotRegex(t, TEST_TARGET)
                self.assertIn(t, PROGRAM_TARGETS)
        self.assertFalse([c for c in self.commands if "ctest" in c])


class RunPackages(unittest.TestCase):
    def test_no_test_package_is_a_run_package(self):
        run_list = packages("run")
        self.assertTrue(run_list)
        for p in run_list:
            for pattern in TEST_PACKAGES:
                self.assertIsNone(re.fullmatch(pattern, p), "test package %s in the run list" % p)

    def test_make_test_installs_what_make_run_does(self):
        self.assertFalse(set(packages("run")) - set(packages("test")))

    def test_the_build_needs_are_there(self):
        self.assertLessEqual({"g++", "cmake", "make", "libasound2-dev"}, set(packages("run")))

    def test_a_wrong_use_is_refused(self):
        r = run([os.path.join(SOURCE, "scripts", "install-deps"), "--list", "everything"])
        self.assertEqual(r.returncode, 2)
        self.assertIn("usage", r.stderr)


class ProgramsTarget(unittest.TestCase):
    """The target graph from CMake's file API on a scratch configuration."""

    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="karvelo-programs-")
        query = os.path.join(cls.scratch, ".cmake", "api", "v1", "query")
        os.makedirs(query)
        open(os.path.join(query, "codemodel-v2"), "w").close()
        r = run(["cmake", "-S", SOURCE, "-B", cls.scratch], timeout=300)
        if r.returncode != 0:
            shutil.rmtree(cls.scratch, True)
            raise AssertionError("cmake: " + r.stderr)
        reply = os.path.join(cls.scratch, ".cmake", "api", "v1", "reply")
        index = read_json(os.path.join(reply, sorted(f for f in os.listdir(reply) if f.startswith("index-"))[-1]))
        codemodel = read_json(os.path.join(reply, index["reply"]["codemodel-v2"]["jsonFile"]))
        cls.targets = {}
        for t in codemodel["configurations"][0]["targets"]:
            cls.targets[t["id"]] = read_json(os.path.join(reply, t["jsonFile"]))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, True)

    def named(self, name):
        return next(t for t in self.targets.values() if t["name"] == name)

    def needed_by(self, name):
        seen, todo = {}, [self.named(name)]
        while todo:
            t = todo.pop()
            for d in t.get("dependencies", []):
                if d["id"] not in seen:
                    seen[d["id"]] = self.targets[d["id"]]
                    todo.append(seen[d["id"]])
        return list(seen.values())

    def test_programs_needs_nothing_of_the_tests(self):
        for t in self.needed_by("programs"):
            self.assertEqual(t["paths"]["source"], ".", "programs builds %s of %s" % (t["name"], t["paths"]["source"]))
            self.assertNotRegex(t["name"], TEST_TARGET)

    def test_programs_holds_every_program_of_the_top_directory(self):
        executables = {t["name"] for t in self.targets.values()
                       if t["type"] == "EXECUTABLE" and t["paths"]["source"] == "."}
        self.assertLessEqual({"karvelo", "karvconv"}, executables)
        self.assertEqual(executables, {t["name"] for t in self.needed_by("programs") if t["type"] == "EXECUTABLE"})


if __name__ == "__main__":
    unittest.main()
