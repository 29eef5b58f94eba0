#pragma once
// Fixture of this folder's tests: a test puts rows into a small pack, opens it
// with the wrappers it names (taken from the static registrations, so a test
// also proves the wrapper is registered at its place) and then asks the
// wrappers, the reader's read counts and the log.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "config/config_test_support.h"
#include "config/wrapper_registry.h"
#include "engine/debug.h"

class TableTest : public ::testing::Test {
 protected:
  // Rows in text form: "row { Field: value ... }" per row.
  void Rows(ConfigFile table, std::string_view text) {
    std::string error;
    ASSERT_TRUE(config_pack::AddTableSource(pack_, table, text, &error)) << error;
  }
  // One row under a key of the test's choice (repeated whole-table keys, odd keys).
  void RowAt(ConfigFile table, std::string key, const google::protobuf::Message& row) {
    std::string error;
    ASSERT_TRUE(pack_.Add(table, std::move(key), row, &error)) << error;
  }

  // Writes the pack and reads it, creating only the named wrappers.
  void Open(std::initializer_list<std::string_view> wrappers) {
    std::vector<ConfigWrapperRegistration> chosen;
    std::vector<ConfigWrapperRegistration> all = ConfigWrapperRegistry::Sorted();
    for (std::string_view name : wrappers) {
      auto it = std::find_if(all.begin(), all.end(), [name](const auto& r) { return r.name == name; });
      ASSERT_NE(it, all.end()) << name << " is not registered";
      chosen.push_back(*it);
    }
    folders_.WritePack(pack_);
    ConfigTestFolders::ReadAllSteps(std::move(chosen), true);
    ASSERT_TRUE(MainState::g_isProtoInited) << DBProtoManager::Instance().failureMessage();
  }

  template <class W>
  W& Get() {
    W* wrapper = ProtoManager::Instance().getProto<W>();
    if (!wrapper) ADD_FAILURE() << "wrapper not created";
    return *wrapper;
  }

  ConfigStore& store() { return DBProtoManager::Instance().store(); }
  int lookups(ConfigFile table) { return store().rowLookups(static_cast<int32_t>(table)); }
  int reads(ConfigFile table) { return store().rowReads(static_cast<int32_t>(table)); }
  int wholeReads(ConfigFile table) { return store().wholeReads(static_cast<int32_t>(table)); }

  // How many entries of that kind contain `text`.
  int logged(engine::LogType type, std::string_view text) const {
    return static_cast<int>(std::count_if(log_.entries().begin(), log_.entries().end(), [&](const engine::LogEntry& e) {
      return e.type == type && e.message.find(text) != std::string::npos;
    }));
  }
  int errors(std::string_view text) const { return logged(engine::LogType::Error, text); }
  int warnings(std::string_view text) const { return logged(engine::LogType::Warning, text); }

  config_pack::PackBuilder pack_;
  ConfigTestFolders folders_;
  engine::LogCapture log_;
};
