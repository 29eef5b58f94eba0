#!/usr/bin/env python3
"""Runs scripts/check-batch-names over small files written into a temporary folder."""
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'check-batch-names')


class CheckBatchNames(unittest.TestCase):
    def check(self, *texts):
        with tempfile.TemporaryDirectory() as folder:
            files = []
            for n, text in enumerate(texts):
                path = os.path.join(folder, 'f%d.cpp' % n)
                with open(path, 'w') as f:
                    f.write(textwrap.dedent(text))
                files.append(path)
            run = subprocess.run([sys.executable, SCRIPT, '--files'] + files, capture_output=True, text=True)
            return run.returncode, run.stdout

    def test_rows(self):
        rows = [
            # (what, files, the clashing name or None)
            ('overloads from two files', ['namespace {\nvoid Toast(const char* key) {}\n}\n',
                                          'namespace {\nvoid Toast(const std::string& text) {}\n}\n'], 'Toast'),
            ('a static function and an anonymous one', ['static int Count(int a) { return a; }\n',
                                                         'namespace {\nint Count() { return 1; }\n}\n'], 'Count'),
            ('templates', ['namespace {\ntemplate <class T>\nT* Build(int n) { return nullptr; }\n}\n',
                           'namespace {\nvoid Build() {}\n}\n'], 'Build'),
            ('types', ['namespace {\nstruct Row { int a; };\n}\n', 'namespace {\nstruct Row { int b; };\n}\n'], 'Row'),
            ('in one named namespace', ['namespace a {\nnamespace {\nvoid F(int) {}\n}\n}\n',
                                        'namespace a {\nnamespace {\nvoid F() {}\n}\n}\n'], 'a::F'),
            ('in two named namespaces', ['namespace a {\nnamespace {\nvoid F(int) {}\n}\n}\n',
                                         'namespace b {\nnamespace {\nvoid F() {}\n}\n}\n'], None),
            ('names with external linkage', ['void Shared(int) {}\n', 'void Shared() {}\n'], None),
            ('a member defined out of its class', ['namespace {\nvoid Show() {}\n}\n',
                                                   'bool Line::Show(float d) { return d > 0; }\n'], None),
            ('locals and macros', ['TEST(A, B) { int Local = 1; }\nnamespace {\nvoid F() { int x = 0; }\n}\n',
                                   'TEST(A, C) { int Local = 2; }\nnamespace {\nvoid G() { int x = 1; }\n}\n'], None),
            ('names in comments and strings', ['// static void Toast(int)\nconst char* s = "static void Toast()";\n',
                                               'namespace {\nvoid Toast() {}\n}\n'], None),
        ]
        for what, texts, name in rows:
            with self.subTest(what):
                code, out = self.check(*texts)
                if name is None:
                    self.assertEqual(code, 0, out)
                else:
                    self.assertEqual(code, 1, out)
                    self.assertIn(': %s is file-local in ' % name, out)


if __name__ == '__main__':
    unittest.main()
