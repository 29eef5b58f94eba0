#pragma once
// For tests of the config reader and of table wrappers: each test gets its own
// application folders, a fresh reader and registry, and a way to put a small
// pack where the resource path rule finds it.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/db_proto_manager.h"
#include "config/proto_manager.h"
#include "core/main_state.h"
#include "engine/atomic_file.h"
#include "engine/application.h"
#include "engine/test_support.h"
#include "tools/config-pack/pack_builder.h"

class ConfigTestFolders {
 public:
  ConfigTestFolders() { ResetConfigState(); }
  ~ConfigTestFolders() { ResetConfigState(); }
  ConfigTestFolders(const ConfigTestFolders&) = delete;
  ConfigTestFolders& operator=(const ConfigTestFolders&) = delete;

  static void ResetConfigState() {
    DBProtoManager::clearInstance();
    ProtoManager::clearInstance();
    MainState::g_isProtoInited = false;
  }

  // The shipped copy ("<data>/Raw/extraconfig") and the downloaded one
  // ("<documents>/Data/Raw/extraconfig").
  std::filesystem::path shipped() const { return std::filesystem::path(engine::Application::streamingAssetsPath()) / "extraconfig"; }
  std::filesystem::path downloaded() const { return folders_.documents() / "Data" / "Raw" / "extraconfig"; }

  void WritePack(const config_pack::PackBuilder& builder, const config_pack::PackOptions& options = {}) const {
    std::string error;
    ASSERT_TRUE(builder.WriteTo(shipped(), &error, options)) << error;
  }
  void WriteShipped(const std::string& name, const std::string& bytes) const {
    ASSERT_TRUE(engine::WriteFileAtomically(shipped() / name, bytes));
  }

  // Reads the index to its end (or failure) with the given wrappers; the number of steps taken.
  static int ReadAllSteps(std::vector<ConfigWrapperRegistration> wrappers = {}, bool checkOrder = false) {
    DBProtoManager& reader = DBProtoManager::Instance();
    reader.SetWrapperRegistrations(std::move(wrappers), checkOrder);
    int steps = 1;
    while (!reader.ReadIndexStep()) ++steps;
    return steps;
  }

 private:
  engine::ScopedAppFolders folders_;
  engine::QuietLog quiet_;
};
