"""The real program's command line: --help and --version print and end with status 0 before any
window exists, and anything else is refused. Qt's offscreen platform is set, so a program that
went on to start would run its window there and store Config.wlp beside itself."""

import os
import shutil
import subprocess
import tempfile
import unittest

PROGRAM = os.environ["VELMORA_PROGRAM"]
VERSION = os.environ["VELMORA_VERSION"]


class CommandLine(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="velmora-command-line-")
        self.program = os.path.join(self.folder.name, "velmora")
        shutil.copy2(PROGRAM, self.program)
        self.env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.folder.name,
                    "LANG": "C.UTF-8", "QT_QPA_PLATFORM": "offscreen"}

    def tearDown(self):
        self.folder.cleanup()

    def run_program(self, *arguments):
        try:
            result = subprocess.run([self.program, *arguments], env=self.env,
                                    capture_output=True, text=True, timeout=20,
                                    cwd=self.folder.name)
        except subprocess.TimeoutExpired:
            self.fail(f"{arguments} started the program instead of answering")
        self.assertEqual(os.listdir(self.folder.name), ["velmora"], "nothing written")
        return result

    def test_help(self):
        result = self.run_program("--help")
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        self.assertTrue(result.stdout.startswith("Usage: velmora [--help | --version]\n"),
                        result.stdout)

    def test_version(self):
        result = self.run_program("--version")
        self.assertEqual((result.returncode, result.stdout, result.stderr),
                         (0, f"Velmora {VERSION}\n", ""))

    def test_anything_else_is_refused(self):
        for arguments in (["--hlep"], ["picture.bmp"], ["--help", "--version"]):
            with self.subTest(arguments=arguments):
                result = self.run_program(*arguments)
                self.assertEqual((result.returncode, result.stdout), (2, ""))
                self.assertIn(f"'{arguments[-1]}'", result.stderr)
                self.assertIn("try 'velmora --help'", result.stderr)


if __name__ == "__main__":
    unittest.main()
