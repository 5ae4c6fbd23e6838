# SPDX-License-Identifier: GPL-3.0-or-later
"""karvelo --help and --version answer on the console and end with 0,
before any file is read or written; a wrong option still prints the usage
text and ends with 200. The usage text names the directory argument as the
README's synopsis does."""
import os
import re
import shutil
import tempfile
import unittest

from harness import HERE, KarveloTestCase

USAGE = "\nKäyttö: KARVELO [-Ssääntötiedosto] [-D] [-M] [filesystem]\n"


class HelpAndVersion(KarveloTestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="karvelo-info-")
        self.addCleanup(shutil.rmtree, self.dir, True)

    def test_help_is_the_usage_text_and_a_line_per_option(self):
        r = self.run_console(["--help"], cwd=self.dir)
        self.assertEqual(0, r.returncode)
        out = r.stdout.decode("utf-8")
        self.assertTrue(out.startswith(USAGE + "\n"), out)
        options = [line.split()[0] for line in out[len(USAGE) + 1:].splitlines()]
        self.assertEqual(["-Snimi,", "-D", "-M", "filesystem", "--", "--help", "--version"], options)
        self.assertTrue(all(len(line) <= 80 for line in out.splitlines()), out)
        self.assertEqual([], os.listdir(self.dir), "nothing is created")

    def test_version_names_the_program_and_its_version(self):
        for args in (["--version"], ["-D", "--version"]):
            r = self.run_console(args, cwd=self.dir)
            self.assertEqual(0, r.returncode, args)
            self.assertRegex(r.stdout.decode("utf-8"), r"^KARVELO \d+\.\d+\n$")
        self.assertEqual([], os.listdir(self.dir))

    def test_wrong_options_still_end_with_200(self):
        for args in (["--versio"], ["--HELP"], ["-h"], ["-X", "--help"]):
            r = self.run_console(args, cwd=self.dir)
            self.assertEqual(200, r.returncode, args)
            self.assertEqual(USAGE, r.stdout.decode("utf-8"), args)

    def test_readme_synopsis_matches_the_usage_text(self):
        with open(os.path.join(HERE, "..", "..", "README.md"), encoding="utf-8") as f:
            readme = f.read()
        synopsis = re.search(r"^    karvelo (\[.*)$", readme, re.M).group(1)
        self.assertEqual(USAGE.split("KARVELO ", 1)[1].strip(), synopsis)


if __name__ == "__main__":
    unittest.main()
