# SPDX-License-Identifier: GPL-3.0-or-later
"""make install with DESTDIR and PREFIX=/usr into a scratch directory: the
programs, their manual pages, the README and the licence land where they
belong; the pages render with man and without a groff warning; the installed
karvelo answers --version with the version its manual page names; make
uninstall removes every installed file again."""
import os
import re
import shutil
import subprocess
import tempfile
import unittest

SOURCE = os.environ["KARVELO_SOURCE_DIR"]
BUILD = os.environ["KARVELO_BUILD_DIR"]
SECTIONS = ["NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "ENVIRONMENT", "FILES", "EXIT STATUS", "EXAMPLES"]
INSTALLED = ["usr/bin/karvelo", "usr/bin/karvconv", "usr/bin/karvcheck", "usr/share/man/man1/karvcheck.1",
             "usr/share/man/man1/karvelo.1",
             "usr/share/man/man1/karvconv.1", "usr/share/doc/karvelo/README.md",
             "usr/share/doc/karvelo/LICENSE"]


def run(args, **kw):
    return subprocess.run(args, capture_output=True, text=True, timeout=120, **kw)


class Install(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="karvelo-install-")
        self.addCleanup(shutil.rmtree, self.root, True)
        self.list = os.path.join(self.root, "installed-files.txt")
        r = run(["make", "--no-print-directory", "-C", SOURCE, "install-built", "BUILD=" + BUILD,
                 "PREFIX=/usr", "DESTDIR=" + os.path.join(self.root, "dest"), "INSTALL_LIST=" + self.list])
        self.assertEqual(0, r.returncode, r.stdout + r.stderr)
        self.dest = os.path.join(self.root, "dest")

    def path(self, relative):
        return os.path.join(self.dest, relative)

    def test_files_land_under_destdir_and_prefix(self):
        found = sorted(os.path.relpath(os.path.join(d, f), self.dest)
                       for d, _, files in os.walk(self.dest) for f in files)
        self.assertEqual(sorted(INSTALLED), found)
        for program in ("usr/bin/karvelo", "usr/bin/karvconv", "usr/bin/karvcheck"):
            self.assertTrue(os.access(self.path(program), os.X_OK), program)
        for name in ("README.md", "LICENSE"):
            with open(os.path.join(SOURCE, name), "rb") as a, open(self.path("usr/share/doc/karvelo/" + name), "rb") as b:
                self.assertEqual(a.read(), b.read(), name)
        with open(self.path("usr/share/doc/karvelo/LICENSE")) as f:
            self.assertIn("GNU GENERAL PUBLIC LICENSE\n                       Version 3, 29 June 2007", f.read())

    def test_manual_pages_render_without_warnings(self):
        for page in ("karvelo.1", "karvconv.1", "karvcheck.1"):
            path = self.path("usr/share/man/man1/" + page)
            g = run(["groff", "-man", "-ww", "-z", path])
            self.assertEqual((0, ""), (g.returncode, g.stderr), page)
            m = run(["man", "-l", path], env=dict(os.environ, MANWIDTH="80", MAN_KEEP_FORMATTING="",
                                                   LANG="C.UTF-8", LC_ALL="C.UTF-8"))
            self.assertEqual(0, m.returncode, m.stderr)
            self.assertEqual("", m.stderr, page)
            headings = [line for line in m.stdout.splitlines() if line and not line[0].isspace()]
            self.assertEqual(SECTIONS + ["SEE ALSO"], headings[1:-1], page)
        m = run(["man", "-l", self.path("usr/share/man/man1/karvelo.1")],
                env=dict(os.environ, MANWIDTH="80", LANG="C.UTF-8", LC_ALL="C.UTF-8"))
        self.assertIn("“Käyttö: KARVELO [-Ssääntötiedosto] [-D] [-M] [filesystem]”",
                      re.sub(r"\s+", " ", m.stdout))

    def test_installed_program_names_the_version_of_its_manual_page(self):
        r = run([self.path("usr/bin/karvelo"), "--version"])
        self.assertEqual(0, r.returncode)
        match = re.fullmatch(r"KARVELO (\d+\.\d+)\n", r.stdout)
        self.assertIsNotNone(match, r.stdout)
        for page in ("karvelo.1", "karvconv.1", "karvcheck.1"):
            with open(self.path("usr/share/man/man1/" + page)) as f:
                th = next(line for line in f if line.startswith(".TH"))
            self.assertIn('"KARVELO %s"' % match.group(1), th, page)
        r = run([self.path("usr/bin/karvcheck"), "--version"])
        self.assertEqual((0, "KARVCHECK %s\n" % match.group(1)), (r.returncode, r.stdout))

    def test_uninstall_removes_what_was_installed(self):
        r = run(["make", "--no-print-directory", "-C", SOURCE, "uninstall", "INSTALL_LIST=" + self.list])
        self.assertEqual(0, r.returncode, r.stderr)
        left = [f for _, _, files in os.walk(self.dest) for f in files]
        self.assertEqual([], left)
        self.assertFalse(os.path.exists(self.list))


if __name__ == "__main__":
    unittest.main()
