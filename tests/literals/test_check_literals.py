# SPDX-License-Identifier: GPL-3.0-or-later
"""The literal check: it accepts marked literals and names every bare one."""
import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "..", "..", "scripts", "check-literals")


def run_check(*paths):
    return subprocess.run([sys.executable, CHECK, *paths], capture_output=True, text=True)


class CheckLiteralsTest(unittest.TestCase):
    def test_marked_literals_comments_and_characters_pass(self):
        result = run_check(os.path.join(HERE, "marked_literals.cpp"))
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout, "")

    def test_every_bare_literal_is_named_by_file_and_line(self):
        path = os.path.join(HERE, "bare_literals.cpp")
        result = run_check(path)
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        lines = [int(row.split(":")[1]) for row in result.stdout.splitlines()]
        # The joined literal is reported where it starts; line 10 is marked.
        self.assertEqual(lines, [5, 6, 8, 9, 10, 12])
        for row in result.stdout.splitlines():
            self.assertTrue(row.startswith(path + ":"), row)
        self.assertIn("päivitys", result.stdout)

    def test_directories_are_searched(self):
        result = run_check(HERE)
        self.assertEqual(result.returncode, 1)
        self.assertIn("bare_literals.cpp:5:", result.stdout)
        self.assertNotIn("marked_literals.cpp", result.stdout)


if __name__ == "__main__":
    unittest.main()
