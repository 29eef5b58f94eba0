#!/usr/bin/env python3
"""Runs scripts/text-order's ordering and list check over runs, archives and programs made here."""
import contextlib
import importlib.machinery
import importlib.util
import io
import os
import shutil
import subprocess
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'text-order')
loader = importlib.machinery.SourceFileLoader('text_order', SCRIPT)
spec = importlib.util.spec_from_loader('text_order', loader)
text_order = importlib.util.module_from_spec(spec)
loader.exec_module(text_order)

COMPILER = shutil.which('c++') or shutil.which('g++') or shutil.which('clang++')


def compile_object(folder, name, source, *flags):
    path = os.path.join(folder, name + '.cpp')
    with open(path, 'w') as f:
        f.write(source)
    out = os.path.join(folder, name + '.o')
    subprocess.run([COMPILER, '-O1', '-c', path, '-o', out] + list(flags), check=True)
    return out


class Order(unittest.TestCase):
    def test_more_roads_first_same_roads_together_members_in_place(self):
        # Three roads' runs.
        runs = [{'f', 'g', 'm1', 'a'}, {'f', 'h', 'm2', 'gone', 'a'}, {'f', 'h', 'b'}]
        # f has two symbols at its address (a constructor's C1 and C2).
        alias = {name: [name] for name in ['a', 'b', 'g', 'h', 'm1', 'm2']}
        alias['f'] = alias['f2'] = ['f', 'f2']
        members = {'m1': 'libx.a:one.o', 'm2': 'libx.a:one.o'}
        self.assertEqual(text_order.order(runs, alias, members),
                         # f on every road, with both its names; then the two-road ones (roads 0 and 1
                         # before 1 and 2); then one road's: road 0's (g, and the member by m1) before
                         # road 2's (b). A name the client lacks is nowhere, a member is there once.
                         ['f', 'f2', 'a', 'h', 'g', 'libx.a:one.o', 'b'])


@unittest.skipUnless(COMPILER, 'no C++ compiler')
class Archives(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder)
        # one.o as the protobuf archive's objects are built, two.o with a section a function.
        one = compile_object(self.folder, 'one', 'extern "C" int one(int a) { return a + 1; }\n'
                             'static __attribute__((noinline)) int helper(int a) { return a * 3; }\n'
                             'extern "C" int uses(int a) { return helper(a) + one(a); }\n')
        two = compile_object(self.folder, 'two', 'extern "C" int two(int a) { return a + 2; }\n', '-ffunction-sections')
        self.archive = os.path.join(self.folder, 'libx.a')
        subprocess.run(['ar', 'rcs', self.archive, one, two], check=True)

    def test_members_are_found_for_functions_in_a_plain_text(self):
        self.assertEqual(text_order.archive_members(self.archive), {'one': 'libx.a:one.o', 'uses': 'libx.a:one.o'})
        self.assertEqual(text_order.archive_members(None), {})

    def test_check_and_prune_keep_members_the_archive_has(self):
        main = compile_object(self.folder, 'main', 'extern "C" int one(int);\nint main(int n, char**) { return one(n); }\n')
        client = os.path.join(self.folder, 'client')
        subprocess.run([COMPILER, main, self.archive, '-o', client], check=True)
        listed = os.path.join(self.folder, 'order.txt')
        with open(listed, 'w') as f:
            f.write('# header\nmain\none\nlibx.a:one.o\nlibx.a:gone.o\nmissing\n')
        with contextlib.redirect_stderr(io.StringIO()) as said, self.assertRaises(SystemExit) as failed:
            text_order.check_or_prune(client, listed, False, self.archive)
        self.assertIn('2 of the 5 names', str(failed.exception))
        self.assertIn('libx.a:gone.o is listed', said.getvalue())
        with contextlib.redirect_stdout(io.StringIO()):
            text_order.check_or_prune(client, listed, True, self.archive)
        with open(listed) as f:
            self.assertEqual(f.read(), '# header\nmain\none\nlibx.a:one.o\n')
        # The list as pruned passes.
        text_order.check_or_prune(client, listed, False, self.archive)


if __name__ == '__main__':
    unittest.main()
