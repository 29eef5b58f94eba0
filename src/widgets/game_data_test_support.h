#pragma once
// PictureWorld with config tables: rows in text form are packed where the
// resource path rule finds them and read with the wrappers a test names.
#include "config/config_test_support.h"
#include "widgets/picture_test_support.h"

namespace widgettest {

class GameDataWorld : public PictureWorld, protected ConfigTestTables {
 protected:
  GameDataWorld() { ConfigTestFolders::ResetConfigState(); }
  ~GameDataWorld() override { ConfigTestFolders::ResetConfigState(); }
};

}  // namespace widgettest
