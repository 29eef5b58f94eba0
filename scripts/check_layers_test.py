#!/usr/bin/env python3
"""Runs scripts/check-layers over small trees written into a temporary folder."""
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'check-layers')

LAYERS = """\
platform/engine
bundle
core
protocol
hud
sdk
app
"""

# A tree that keeps to its layers; each test adds the file it checks.
BASE = {
    'platform/engine/game_object.h': '#pragma once\n#include <vector>\n',
    'src/bundle/bundle.h': '#pragma once\n#include "engine/game_object.h"\n',
    'src/core/msg.h': '#pragma once\n#include "bundle/bundle.h"\n',
    'src/core/msg.cpp': '#include "msg.h"\n#include <zlib.h>\n#include <engine/game_object.h>\n',
    'src/core/msg_test.cpp': '#include "msg.h"\n#include <gtest/gtest.h>\n',
    'src/hud/base_ui_panel.h': '#pragma once\n#include "../core/msg.h"\n#include "core/module_core.pb.h"\n',
    'app/main.cpp': '#include <hud/base_ui_panel.h>\n',
}


class CheckLayersTest(unittest.TestCase):
    def run_on(self, files, layers=LAYERS):
        with tempfile.TemporaryDirectory() as root:
            tree = dict(BASE)
            tree.update(files)
            tree['docs/layers.txt'] = layers
            for path, text in tree.items():
                full = os.path.join(root, path)
                os.makedirs(os.path.dirname(full), exist_ok=True)
                with open(full, 'w') as f:
                    f.write(textwrap.dedent(text))
            done = subprocess.run([sys.executable, SCRIPT, '--root', root],
                                  capture_output=True, text=True, check=False)
            return done.returncode, done.stdout

    def test_a_tree_that_keeps_to_its_layers_passes(self):
        code, out = self.run_on({})
        self.assertEqual(code, 0, out)

    def test_every_include_form_that_climbs_fails(self):
        for form in ('"hud/base_ui_panel.h"', '<hud/base_ui_panel.h>', '"../hud/base_ui_panel.h"',
                     '"./../hud/base_ui_panel.h"', '  #  include <hud/base_ui_panel.h>'):
            with self.subTest(form=form):
                line = form if form.lstrip().startswith('#') else f'#include {form}'
                code, out = self.run_on({'src/core/panel_user.cpp': line + '\n'})
                self.assertEqual(code, 1, out)
                self.assertIn('src/core/panel_user.cpp: includes', out)
                self.assertIn('of hud, above core', out)

    def test_a_climbing_include_fails_even_before_its_header_exists(self):
        for form in ('<hud/not_yet.h>', '"../hud/not_yet.h"'):
            with self.subTest(form=form):
                code, out = self.run_on({'src/core/early.h': f'#include {form}\n'})
                self.assertEqual(code, 1, out)
                self.assertIn('of hud, above core', out)

    def test_a_quoted_include_is_read_beside_the_including_file_first(self):
        # src/hud/core/msg.h shadows src/core/msg.h for the files of src/hud only.
        files = {'src/hud/core/msg.h': '#pragma once\n', 'src/hud/view.cpp': '#include "core/msg.h"\n'}
        code, out = self.run_on(files)
        self.assertEqual(code, 0, out)
        # From src/core the same text names src/hud/core/msg.h only when climbing to it.
        files['src/core/climb.cpp'] = '#include "../hud/core/msg.h"\n'
        code, out = self.run_on(files)
        self.assertEqual(code, 1, out)
        self.assertIn('src/core/climb.cpp: includes "../hud/core/msg.h" of hud', out)

    def test_library_and_system_headers_are_no_folder(self):
        code, out = self.run_on({'src/core/libs.cpp': '#include <string>\n#include <google/protobuf/message.h>\n'
                                                     '#include "nlohmann/json.hpp"\n'})
        self.assertEqual(code, 0, out)

    def test_folders_beside_each_other_fail(self):
        layers = LAYERS.replace('hud\n', 'hud world\n')
        code, out = self.run_on({'src/world/map.h': '#include <hud/base_ui_panel.h>\n'}, layers)
        self.assertEqual(code, 1, out)
        self.assertIn('of hud, beside world', out)

    def test_a_folder_missing_from_the_order_is_named(self):
        code, out = self.run_on({'src/guild/guild.h': '#pragma once\n'})
        self.assertEqual(code, 1, out)
        self.assertIn('its folder guild is not in docs/layers.txt', out)

    def test_the_test_peers_are_for_tests_only(self):
        peer = {'tools/gameserver/loopback.h': '#pragma once\n'}
        code, out = self.run_on(dict(peer, **{'src/core/msg_test.cpp': '#include "tools/gameserver/loopback.h"\n'}))
        self.assertEqual(code, 0, out)
        code, out = self.run_on(dict(peer, **{'src/core/msg2.cpp': '#include <tools/gameserver/loopback.h>\n'}))
        self.assertEqual(code, 1, out)
        self.assertIn('includes the test peer', out)

    def test_the_test_framework_is_included_by_tests_and_their_helpers_only(self):
        for path, test in (('src/core/scene_test_support.h', True), ('src/core/test_support/scene.h', True),
                           ('src/core/scene_test.cpp', True), ('src/core/scene_test.h', False),
                           ('src/core/test_scene.h', False), ('src/core/scene.cpp', False)):
            for line in ('#include <gtest/gtest.h>', '#include "gmock/gmock.h"'):
                with self.subTest(path=path, line=line):
                    code, out = self.run_on({path: line + '\n'})
                    self.assertEqual(code, 0 if test else 1, out)
                    if not test:
                        self.assertIn(f'{path}: includes', out)
                        self.assertIn('outside a test', out)

    def test_sub_folders_named_in_the_order_are_layers_of_their_own(self):
        sdk = {
            'src/sdk/account/login.h': '#pragma once\n#include "core/msg.h"\n',
            'src/sdk/pay/pay.h': '#pragma once\n#include "sdk/account/login.h"\n',
            'src/sdk/usercenter/center.h': '#pragma once\n#include "../account/login.h"\n',
            'src/sdk/facade.h': '#pragma once\n#include "sdk/pay/pay.h"\n#include <sdk/usercenter/center.h>\n',
        }
        split = LAYERS.replace('sdk\n', 'sdk/account\nsdk/pay sdk/usercenter\nsdk\n')
        self.assertEqual(self.run_on(sdk, split)[0], 0)
        cases = [
            ('src/sdk/pay/uses_center.cpp', '#include "sdk/usercenter/center.h"', 'of sdk/usercenter, beside sdk/pay'),
            ('src/sdk/usercenter/uses_pay.cpp', '#include "../pay/pay.h"', 'of sdk/pay, beside sdk/usercenter'),
            ('src/sdk/account/uses_facade.cpp', '#include <sdk/facade.h>', 'of sdk, above sdk/account'),
            ('src/sdk/account/uses_pay.cpp', '#include "sdk/pay/pay.h"', 'of sdk/pay, above sdk/account'),
        ]
        for path, line, message in cases:
            with self.subTest(path=path):
                code, out = self.run_on(dict(sdk, **{path: line + '\n'}), split)
                self.assertEqual(code, 1, out)
                self.assertIn(message, out)
                # Without the sub-folders in the order the folder is one node, and all of it may meet.
                code, out = self.run_on(dict(sdk, **{path: line + '\n'}))
                self.assertEqual(code, 0, out)


if __name__ == '__main__':
    unittest.main()
