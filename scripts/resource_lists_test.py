#!/usr/bin/env python3
"""Runs scripts/resource-lists over small data folders written into a temporary folder."""
import hashlib
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'resource-lists')

# A data folder: two packed files (one with a blank in its name), a patch that changes one,
# adds one, and has one more answered by a web script (a slow answer whose body is its file).
TREE = {
    'data/Raw/gameconfig/gameConfig.txt': b'Update=http://x/update.xml\n',
    'data/Raw/notes/read me.txt': b'packed notes\n',
    'data/web/patches/1.0.0/Data/fileList.txt': b'',
    'data/web/patches/1.0.1/Data/Raw/notes/read[32]me.txt': b'patched notes\n',
    'data/web/patches/1.0.1/Data/Raw/new.txt': b'new\n',
    'data/web/scripts/update.txt': b'# a slow file\n'
                                   b'GET /patches/1.0.1/Data/Raw/slow.txt 200 delay=5 trickle=400 slow body\n'
                                   b'GET /patches/1.0.1/Data/Raw/gone.txt 200 x\n'
                                   b'GET /patches/1.0.1/Data/Raw/gone.txt 404\n'
                                   b'GET /elsewhere/Data/Raw/other.txt 200 other\n',
}


def line(path, body):
    return '%s=%s#%d\n' % (path, hashlib.md5(body).hexdigest(), len(body))


BUNDLE = (line('Data/Raw/gameconfig/gameConfig.txt', b'Update=http://x/update.xml\n') +
          line('Data/Raw/notes/read[32]me.txt', b'packed notes\n'))
PATCH = (line('Data/Raw/gameconfig/gameConfig.txt', b'Update=http://x/update.xml\n') +
         line('Data/Raw/new.txt', b'new\n') +
         line('Data/Raw/notes/read[32]me.txt', b'patched notes\n') +
         line('Data/Raw/slow.txt', b'slow body'))


class ResourceLists(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = self.folder.name
        for path, body in TREE.items():
            self.write(path, body)

    def tearDown(self):
        self.folder.cleanup()

    def write(self, path, body):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, 'wb') as f:
            f.write(body)

    def read(self, path):
        with open(os.path.join(self.root, path), encoding='utf-8') as f:
            return f.read()

    def run_script(self, *args):
        run = subprocess.run([sys.executable, SCRIPT, '--root', self.root, *args], capture_output=True, text=True)
        return run.returncode, run.stderr

    def test_writes_the_bundle_and_each_version(self):
        self.assertEqual(self.run_script(), (0, ''))
        self.assertEqual(self.read('data/fileList.txt'), BUNDLE)
        self.assertEqual(self.read('data/web/patches/1.0.0/Data/fileList.txt'), BUNDLE)
        self.assertEqual(self.read('data/web/patches/1.0.1/Data/fileList.txt'), PATCH)
        self.assertEqual(self.run_script('--check'), (0, ''))

    def test_check_names_each_stale_list(self):
        self.assertEqual(self.run_script()[0], 0)
        rows = [
            # (what, file changed, its bytes, the lists --check names)
            ('a packed file changed', 'data/Raw/gameconfig/gameConfig.txt', b'Update=elsewhere\n',
             ['data/fileList.txt', 'data/web/patches/1.0.0/Data/fileList.txt',
              'data/web/patches/1.0.1/Data/fileList.txt']),
            ('a packed file added', 'data/Raw/more.txt', b'more\n',
             ['data/fileList.txt', 'data/web/patches/1.0.0/Data/fileList.txt',
              'data/web/patches/1.0.1/Data/fileList.txt']),
            ('a patch file changed', 'data/web/patches/1.0.1/Data/Raw/new.txt', b'newer\n',
             ['data/web/patches/1.0.1/Data/fileList.txt']),
            ('a list edited by hand', 'data/fileList.txt', BUNDLE.encode() + b'Data/Raw/x.txt=00#1\n',
             ['data/fileList.txt']),
        ]
        for what, path, body, stale in rows:
            with self.subTest(what):
                before = open(os.path.join(self.root, path), 'rb').read() if os.path.exists(
                    os.path.join(self.root, path)) else None
                self.write(path, body)
                code, err = self.run_script('--check')
                self.assertEqual(code, 1)
                self.assertEqual(sorted(l.split(' ')[0] for l in err.splitlines()), stale)
                if before is None:
                    os.remove(os.path.join(self.root, path))
                else:
                    self.write(path, before)
                self.assertEqual(self.run_script('--check'), (0, ''))

    def test_a_missing_list_is_stale(self):
        code, err = self.run_script('--check')
        self.assertEqual(code, 1)
        self.assertIn('data/fileList.txt is not what scripts/resource-lists writes', err)

    def test_a_patch_file_with_a_blank_is_refused(self):
        self.write('data/web/patches/1.0.1/Data/Raw/a b.txt', b'x')
        code, err = self.run_script()
        self.assertEqual(code, 1)
        self.assertIn('write a blank as "[32]"', err)
        self.assertFalse(os.path.exists(os.path.join(self.root, 'data/fileList.txt')), 'nothing is written')


if __name__ == '__main__':
    unittest.main()
