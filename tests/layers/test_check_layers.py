# SPDX-License-Identifier: GPL-3.0-or-later
"""scripts/check-layers on a small fixture tree: it passes as it is and fails,
naming the file and line, on each kind of fault added to a copy of it."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, '..', '..'))
SCRIPT = os.path.join(REPO, 'scripts', 'check-layers')
FIXTURE = os.path.join(HERE, 'fixture')


def run(root):
    done = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True, timeout=60)
    return done.returncode, done.stdout


class CheckLayers(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix='layers-')
        shutil.copytree(os.path.join(FIXTURE, 'src'), os.path.join(self.root, 'src'))

    def tearDown(self):
        shutil.rmtree(self.root)

    def add_line(self, path, line):
        """Appends line to a fixture file; returns the new line's number."""
        full = os.path.join(self.root, 'src', path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        text = ''
        if os.path.exists(full):
            with open(full) as f:
                text = f.read()
        with open(full, 'w') as f:
            f.write(text + line + '\n')
        return text.count('\n') + 1

    def test_the_fixture_and_the_real_tree_pass(self):
        self.assertEqual(run(self.root), (0, ''))
        self.assertEqual(run(REPO), (0, ''))

    def test_each_upward_include_is_named_by_file_and_line(self):
        cases = [
            ('model/qso_record.h', '#include "ui/screen.h"', 'model/ (tier 2) may not include "ui/screen.h"'),
            ('ui/screen.h', '#include "rules/scoring.h"', 'ui/ (tier 3) may not include "rules/scoring.h"'),
            ('rules/scoring.h', '#include "app/main_loop.h"', 'rules/ (tier 4) may not include "app/main_loop.h"'),
            ('platform/terminal.h', '#  include "model/qso_record.h"', 'platform/ (tier 1) may not include'),
            ('convert/karvconv_main.cpp', '#include "ui/screen.h"', 'convert/ (tier 5) may not include "ui/screen.h"'),
            ('app/main_loop.cpp', '#include "convert/old.h"', 'app/ (tier 5) may not include "convert/old.h"'),
            ('check/karvcheck_main.cpp', '#include "ui/screen.h"', 'check/ (tier 5) may not include "ui/screen.h"'),
            ('check/karvcheck_main.cpp', '#include "print/report.h"',
             'check/ (tier 5) may not include "print/report.h"'),
            ('check/karvcheck_main.cpp', '#include "convert/old.h"',
             'check/ (tier 5) may not include "convert/old.h"'),
            ('app/main_loop.cpp', '#include "check/cross_check.h"',
             'app/ (tier 5) may not include "check/cross_check.h"'),
        ]
        for path, include, fault in cases:
            with self.subTest(path=path, include=include):
                self.tearDown()
                self.setUp()
                line = self.add_line(path, include)
                code, out = run(self.root)
                self.assertEqual(code, 1)
                self.assertIn(f'src/{path}:{line}: {fault}', out)
                self.assertEqual(len(out.splitlines()), 1, out)

    def test_subsystems_including_each_other_in_a_cycle_fail(self):
        line = self.add_line('rules/scoring.h', '#include "files/log_file.h"')
        code, out = run(self.root)
        self.assertEqual(code, 1)
        self.assertIn('subsystems in a cycle:', out)
        self.assertIn('files/ includes rules/ at src/files/log_file.h:5', out)
        self.assertIn(f'rules/ includes files/ at src/rules/scoring.h:{line}', out)

    def test_a_longer_cycle_through_three_subsystems_fails(self):
        self.add_line('print/report.h', '#include "files/log_file.h"')
        self.add_line('rules/scoring.h', '#include "print/report.h"')
        code, out = run(self.root)
        self.assertEqual(code, 1)
        self.assertIn('subsystems in a cycle:', out)
        for step in ['files/ includes rules/', 'rules/ includes print/', 'print/ includes files/']:
            self.assertIn(step, out)

    def test_one_direction_between_subsystems_passes(self):
        self.add_line('print/report.h', '#include "files/log_file.h"')
        self.add_line('print/report.h', '#include "rules/scoring.h"')
        self.assertEqual(run(self.root), (0, ''))

    def test_unknown_folders_and_bare_names_fail(self):
        first = self.add_line('app/main_loop.cpp', '#include "main_loop.h"')
        second = self.add_line('app/main_loop.cpp', '#include "core/log_store.h"')
        code, out = run(self.root)
        self.assertEqual(code, 1)
        self.assertIn(f'src/app/main_loop.cpp:{first}: "main_loop.h" names no folder', out)
        self.assertIn(f'src/app/main_loop.cpp:{second}: "core/log_store.h": src/core/ is not a folder of the layers', out)


if __name__ == '__main__':
    unittest.main()
