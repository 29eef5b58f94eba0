#!/usr/bin/env python3
"""Runs scripts/check-docs-index over small trees written into a temporary folder."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'check-docs-index')

# A tree that passes: each folder of code has its page, and the index lists each.
GOOD = {
    'README.md': '# the checkout\n',
    'docs/README.md': '- [src/core](../src/core/README.md)\n- [tools/peer](../tools/peer/README.md)\n'
                      '- [bench](../bench/README.md)\n',
    'docs/folders.md': 'the guide\n',
    'src/core/README.md': '# core\n\nThe parser lives in inner/, its tables in `deep`.\n',
    'src/core/a.cpp': '',
    'src/core/inner/b.cpp': '',
    'src/core/deep/t.h': '',
    'tools/peer/README.md': '# peer\n',
    'tools/peer/main.cpp': '',
    'bench/README.md': '# benchmarks\n',
    'bench/a_bench.cpp': '',
    'data/notes.txt': 'no code here\n',
    'build/dev/x/NOTES.md': 'a build folder is not read\n',
}


class CheckDocsIndex(unittest.TestCase):
    def check(self, changes):
        tree = dict(GOOD)
        tree.update(changes)
        with tempfile.TemporaryDirectory() as root:
            for path, text in tree.items():
                if text is None:
                    continue
                full = os.path.join(root, path)
                os.makedirs(os.path.dirname(full), exist_ok=True)
                with open(full, 'w') as f:
                    f.write(text)
            run = subprocess.run([sys.executable, SCRIPT, '--root', root], capture_output=True, text=True)
            return run.returncode, run.stdout

    def test_rows(self):
        rows = [
            # (what, changes to the good tree, a line the check must print or None)
            ('the good tree', {}, None),
            ('a page the index misses', {'src/net/README.md': '# net\n'}, 'docs/README.md does not list src/net/README.md'),
            ('a page the index names that is gone', {'tools/peer/README.md': None, 'tools/peer/main.cpp': None},
             'docs/README.md lists tools/peer/README.md, which is not there'),
            ('a page under another name', {'tools/peer/GUIDE.md': '# guide\n'},
             'tools/peer/GUIDE.md is a page under another name'),
            ('a folder of code with no page', {'platform/codec/hex.h': ''}, 'platform/codec has no page'),
            ('tests with no page', {'tests/e2e/a_test.cpp': ''}, 'tests has no page'),
            ('a folder inside a paged one named in its page', {'src/core/deep/c.h': ''}, None),
            ('a folder inside a paged one told nowhere', {'src/core/hidden/c.h': ''},
             'src/core/hidden is told nowhere: give it a page or a line in src/core/README.md naming hidden/'),
            ('a deeper folder is told by the nearest page', {'src/core/deep/er/c.h': ''},
             'src/core/deep/er is told nowhere: give it a page or a line in src/core/README.md naming deep/er/'),
            ('a deeper folder named by its path', {'src/core/deep/er/c.h': '',
                                                   'src/core/README.md': 'inner/ and `deep`; src/core/deep/er holds c\n'},
             None),
            ('a deeper folder with a page of its own', {'src/core/deep/er/c.h': '', 'src/core/deep/er/README.md': '# er\n',
                                                        'docs/README.md': GOOD['docs/README.md'] +
                                                        '- [er](../src/core/deep/er/README.md)\n'}, None),
            ('a folder with nothing but folders of code needs no line', {'src/core/box/in/d.h': '',
                                                                           'src/core/README.md': 'inner/ `deep` box/in/\n'},
             None),
            ('a folder without code needs none', {'tools/fixtures/a.txt': 'data\n'}, None),
            # A word that only looks like the folder's name is no mention of it.
            ('"name:" in a sentence', {'src/core/README.md': 'inner/ and `deep`.\nThe parser kit: fast.\n',
                                       'src/core/kit/k.h': ''}, 'src/core/kit is told nowhere'),
            ('a `X::name` of the code', {'src/core/README.md': 'inner/ and `deep`; see `Table::lists`.\n',
                                         'src/core/lists/l.h': ''}, 'src/core/lists is told nowhere'),
            ('another folder\'s path ending in the name', {'src/core/README.md': 'inner/, `deep`, other/effects/\n',
                                                         'src/core/effects/e.h': ''}, 'src/core/effects is told nowhere'),
            ('the name after its own parents', {'src/core/README.md': 'inner/, `deep`, core/effects/x.h\n',
                                                'src/core/effects/e.h': ''}, None),
            ('the name as a link', {'src/core/README.md': 'inner/, `deep`, [kit](kit/k.h)\n', 'src/core/kit/k.h': ''},
             None),
        ]
        for what, changes, line in rows:
            with self.subTest(what):
                code, out = self.check(changes)
                if line is None:
                    self.assertEqual((code, out), (0, ''))
                else:
                    self.assertEqual(code, 1, out)
                    self.assertIn(line, out)


if __name__ == '__main__':
    unittest.main()
