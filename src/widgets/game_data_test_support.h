#pragma once
// PictureWorld with config tables: rows in text form are packed where the
// resource path rule finds them and read with the wrappers a test names.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "config/config_store.h"
#include "config/config_test_support.h"
#include "engine/application.h"
#include "widgets/picture_test_support.h"

namespace widgettest {

class GameDataWorld : public PictureWorld {
 protected:
  GameDataWorld() { ConfigTestFolders::ResetConfigState(); }
  ~GameDataWorld() override { ConfigTestFolders::ResetConfigState(); }

  void AddRows(ConfigFile table, std::string_view text) {
    std::string error;
    ASSERT_TRUE(config_pack::AddTableSource(pack, table, text, &error)) << error;
  }
  void ReadTables(std::vector<ConfigWrapperRegistration> wrappers) {
    std::string error;
    ASSERT_TRUE(pack.WriteTo(std::filesystem::path(engine::Application::streamingAssetsPath()) / kConfigFolderName,
                             &error))
        << error;
    ConfigTestFolders::ReadAllSteps(std::move(wrappers));
    ASSERT_TRUE(MainState::g_isProtoInited) << DBProtoManager::Instance().failureMessage();
  }

  config_pack::PackBuilder pack;
};

}  // namespace widgettest
