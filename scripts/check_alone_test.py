#!/usr/bin/env python3
"""Runs scripts/check-alone over a small checkout and build folder of its own."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'check-alone')

FILES = {
    'src/shape.h': '#pragma once\nstruct Shape { int sides = 3; };\n',
    'src/first.cpp': '#include "src/shape.h"\nint Sides() { return Shape{}.sides; }\n',
    # Builds in the batch after first.cpp, which includes what it uses.
    'src/second.cpp': 'int Corners() { return Shape{}.sides; }\n',
    'src/whole.cpp': '#include "src/shape.h"\nint Edges() { return Shape{}.sides; }\n',
    'src/names.h': '#pragma once\nstd::string Name();\n',
    'src/named.h': '#pragma once\n#include <string>\nstd::string Named();\n',
}


class CheckAlone(unittest.TestCase):
    def check(self, folder, files):
        run = subprocess.run([sys.executable, SCRIPT, os.path.join(folder, 'build'), '--root', folder, '--files'] +
                             [os.path.join(folder, f) for f in files], capture_output=True, text=True)
        return run.returncode, run.stderr

    def test_rows(self):
        with tempfile.TemporaryDirectory() as folder:
            for name, text in FILES.items():
                os.makedirs(os.path.dirname(os.path.join(folder, name)), exist_ok=True)
                with open(os.path.join(folder, name), 'w') as f:
                    f.write(text)
            batch = os.path.join(folder, 'build', 'src', 'shapes_batches', 'batch_0.cpp')
            os.makedirs(os.path.dirname(batch))
            with open(batch, 'w') as f:
                f.write('#include "src/first.cpp"\n#include "src/second.cpp"\n#include "src/whole.cpp"\n')
            command = ['c++', '-std=c++17', '-I' + folder, '-c', batch, '-o', 'batch_0.o']
            with open(os.path.join(folder, 'build', 'compile_commands.json'), 'w') as f:
                json.dump([{'directory': os.path.join(folder, 'build'), 'file': batch,
                            'command': ' '.join(command)}], f)
            self.assertEqual(subprocess.run(command, cwd=os.path.join(folder, 'build')).returncode, 0,
                             'the batch builds')
            rows = [
                # (what, files, the file named as failing or None)
                ('a file that leans on its batch', ['src/first.cpp', 'src/second.cpp'], 'src/second.cpp'),
                ('files that include what they use', ['src/first.cpp', 'src/whole.cpp'], None),
                ('a header that leans on its includer', ['src/names.h'], 'src/names.h'),
                ('a header that includes what it uses', ['src/named.h', 'src/shape.h'], None),
            ]
            for what, files, failing in rows:
                with self.subTest(what):
                    code, errors = self.check(folder, files)
                    self.assertEqual(code, 1 if failing else 0, errors)
                    if failing:
                        self.assertIn(failing + ' does not compile alone', errors)


if __name__ == '__main__':
    unittest.main()
