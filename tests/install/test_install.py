# SPDX-License-Identifier: GPL-3.0-or-later
"""make install with DESTDIR and PREFIX=/usr into a scratch directory: the
programs, their manual pages, the README and the licence land where they
belong; the pages render with man and without a groff warning; the installed
karvelo answers --version with the version its manual page names; make
uninstall removes every installed file again, and the directories the
install created once they are empty, never one that was there before or
still holds a file."""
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


class InstallTestCase(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="karvelo-install-")
        self.addCleanup(shutil.rmtree, self.root, True)
        self.list = os.path.join(self.root, "installed-files.txt")
        self.dest = os.path.join(self.root, "dest")

    def install(self):
        r = run(["make", "--no-print-directory", "-C", SOURCE, "install-built", "BUILD=" + BUILD,
                 "PREFIX=/usr", "DESTDIR=" + self.dest, "INSTALL_LIST=" + self.list])
        self.assertEqual(0, r.returncode, r.stdout + r.stderr)

    def uninstall(self):
        r = run(["make", "--no-print-directory", "-C", SOURCE, "uninstall", "INSTALL_LIST=" + self.list])
        self.assertEqual(0, r.returncode, r.stderr)
        self.assertFalse(os.path.exists(self.list))

    def path(self, relative):
        return os.path.join(self.dest, relative)

    def put(self, relative):
        os.makedirs(os.path.dirname(self.path(relative)), exist_ok=True)
        with open(self.path(relative), "w") as f:
            f.write("not ours\n")

    def tree(self):
        """Every directory (with a trailing /) and file left under the root, relative to it."""
        out = []
        for d, dirs, files in os.walk(self.root):
            rel = os.path.relpath(d, self.root)
            out += [os.path.join(rel, x) + "/" for x in dirs] + [os.path.join(rel, x) for x in files]
        return sorted(os.path.normpath(x) + ("/" if x.endswith("/") else "") for x in out)


class Install(InstallTestCase):
    def setUp(self):
        super().setUp()
        self.install()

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
        self.uninstall()
        self.assertEqual([], self.tree(), "the install created dest/ and everything in it")


class UninstallDirectories(InstallTestCase):
    def test_directories_that_were_there_or_still_hold_files_stay(self):
        os.makedirs(self.path("usr/bin"))                 # there before, empty
        self.put("usr/share/man/man1/other.1")            # there before, with a file
        self.install()
        self.put("usr/share/doc/karvelo/NOTES")           # added after the install
        with open(self.list) as f:
            listed = [line.rstrip("\n") for line in f if line.endswith("/\n")]
        self.assertEqual([self.path("usr/share/doc/karvelo") + "/", self.path("usr/share/doc") + "/"], listed)
        self.uninstall()
        self.assertEqual(["dest/", "dest/usr/", "dest/usr/bin/", "dest/usr/share/", "dest/usr/share/doc/",
                          "dest/usr/share/doc/karvelo/", "dest/usr/share/doc/karvelo/NOTES",
                          "dest/usr/share/man/", "dest/usr/share/man/man1/", "dest/usr/share/man/man1/other.1"],
                         self.tree())

    def test_installing_twice_keeps_the_directories_of_the_first(self):
        os.makedirs(self.path("usr/bin"))
        self.install()
        self.install()
        self.uninstall()
        self.assertEqual(["dest/", "dest/usr/", "dest/usr/bin/"], self.tree())


if __name__ == "__main__":
    unittest.main()
