# SPDX-License-Identifier: GPL-3.0-or-later
"""scripts/check-spdx and scripts/add-spdx on a small repository of their
own: the check names each file without the line and fails; add-spdx puts
the line where each kind of file takes a comment (after a "#!" line), leaves
test data and JSON alone, and changes nothing when run again."""
import os
import shutil
import subprocess
import tempfile
import unittest

SOURCE = os.environ.get("KARVELO_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
TAG = "SPDX-License-Identifier: GPL-3.0-or-later"
FILES = {
    "src/a.cpp": ("int a;\n", "// %s\nint a;\n" % TAG),
    "src/b.h": ("#pragma once\n", "// %s\n#pragma once\n" % TAG),
    "tests/t.py": ('"""Doc."""\nimport os\n', '# %s\n"""Doc."""\nimport os\n' % TAG),
    "tests/r.js": ("const x = 1;\n", "// %s\nconst x = 1;\n" % TAG),
    "tests/CMakeLists.txt": ("add_test()\n", "# %s\nadd_test()\n" % TAG),
    "scripts/tool": ("#!/usr/bin/env bash\necho hi\n", "#!/usr/bin/env bash\n# %s\necho hi\n" % TAG),
    "src/done.cpp": ("// %s\nint d;\n" % TAG, "// %s\nint d;\n" % TAG),
    "tests/data/blob.bin": ("\x00\x01", "\x00\x01"),
    "tests/package.json": ("{}\n", "{}\n"),
    "src/notes.txt": ("plain\n", "plain\n"),
}


def run(args, cwd):
    return subprocess.run(args, cwd=cwd, capture_output=True, text=True, timeout=60)


class SpdxScripts(unittest.TestCase):
    def setUp(self):
        self.repo = tempfile.mkdtemp(prefix="karvelo-spdx-")
        self.addCleanup(shutil.rmtree, self.repo, True)
        os.makedirs(os.path.join(self.repo, "scripts"))
        for name in ("spdx-files", "check-spdx", "add-spdx"):
            shutil.copy2(os.path.join(SOURCE, "scripts", name), os.path.join(self.repo, "scripts", name))
        for name, (before, _) in FILES.items():
            path = os.path.join(self.repo, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(before)
        os.chmod(os.path.join(self.repo, "scripts", "tool"), 0o755)
        self.assertEqual(0, run(["git", "init", "-q"], self.repo).returncode)

    def test_check_names_the_files_add_fixes_them_once(self):
        check = run(["scripts/check-spdx"], self.repo)
        self.assertEqual(1, check.returncode)
        named = sorted(line.split(": ")[-1] for line in check.stderr.splitlines() if "no SPDX" in line)
        self.assertEqual(sorted(["src/a.cpp", "src/b.h", "tests/t.py", "tests/r.js", "tests/CMakeLists.txt",
                                 "scripts/tool"]), named)

        first = run(["scripts/add-spdx"], self.repo)
        self.assertEqual(0, first.returncode, first.stderr)
        self.assertIn("added the line to 6 file(s)", first.stdout)
        for name, (_, after) in FILES.items():
            with open(os.path.join(self.repo, name)) as f:
                self.assertEqual(after, f.read(), name)
        self.assertTrue(os.access(os.path.join(self.repo, "scripts", "tool"), os.X_OK))

        second = run(["scripts/add-spdx"], self.repo)
        self.assertIn("added the line to 0 file(s)", second.stdout)
        self.assertEqual(0, run(["scripts/check-spdx"], self.repo).returncode)


if __name__ == "__main__":
    unittest.main()
