#pragma once
// For tests of the config reader and of table wrappers: each test gets its own
// application folders, a fresh reader and registry, and a way to put a small
// pack where the resource path rule finds it. `WrapperTest` is the fixture of
// the wrappers' tests.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "config/config_file.h"
#include "config/config_store.h"
#include "config/db_proto_manager.h"
#include "config/proto_manager.h"
#include "config/wrapper_registry.h"
#include "core/main_state.h"
#include "engine/atomic_file.h"
#include "engine/application.h"
#include "engine/debug.h"
#include "engine/test_support.h"
#include "config_rows/error_config.pb.h"
#include "tools/config-pack/pack_builder.h"

// A row of the error table, the tests' usual small table.
inline config::error_config ErrorRow(int code, std::string content) {
  config::error_config row;
  row.set_errorcode(code);
  row.set_alerttype(-1);
  row.set_content(std::move(content));
  return row;
}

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
  std::filesystem::path shipped() const { return std::filesystem::path(engine::Application::streamingAssetsPath()) / kConfigFolderName; }
  std::filesystem::path downloaded() const { return folders_.documents() / "Data" / "Raw" / kConfigFolderName; }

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

// The shipped table sources ("<source tree>/data/config"): the source tree is
// GAME_SOURCE_DIR (set for tests run by ctest), else the one the test was
// built from, else the current folder.
inline std::filesystem::path ShippedConfigSources() {
  const char* source = std::getenv("GAME_SOURCE_DIR");
#ifdef CONFIG_TEST_SOURCE_DIR
  if (!source) source = CONFIG_TEST_SOURCE_DIR;
#endif
  return std::filesystem::path(source ? source : ".") / "data" / "config";
}

// A wrapper's registration at its place in the creation order (0 for a name
// not in it), made here rather than taken from the static registrations.
template <class W>
ConfigWrapperRegistration WrapperEntry(const char* name) {
  return {ConfigWrapperPlace(name), name, &RegisterConfigWrapper<W>::Create};
}
#define WRAPPER_ENTRY(Class) WrapperEntry<Class>(#Class)

// A wrapper class by name, and whether start-up created it.
struct WrapperClass {
  const char* name;
  bool (*created)();
};
template <class W>
bool WrapperCreated() {
  return ProtoManager::Instance().getProto<W>() != nullptr;
}
#define WRAPPER_CLASS(W) WrapperClass{#W, &WrapperCreated<W>}

// A test puts rows into a small pack (as messages or in text form), reads it
// with just the wrappers it names, and then asks those wrappers, the reader's
// read counts and the log.
// Rows in text form for a fixture with application folders of its own:
// packed where the resource path rule finds them, then read with the
// wrappers the test names.
class ConfigTestTables {
 protected:
  void AddRows(ConfigFile table, std::string_view text) {
    std::string error;
    ASSERT_TRUE(config_pack::AddTableSource(pack, table, text, &error)) << error;
  }
  void ReadTables(std::vector<ConfigWrapperRegistration> wrappers) {
    std::string error;
    ASSERT_TRUE(
        pack.WriteTo(std::filesystem::path(engine::Application::streamingAssetsPath()) / kConfigFolderName, &error))
        << error;
    ConfigTestFolders::ReadAllSteps(std::move(wrappers));
    ASSERT_TRUE(MainState::g_isProtoInited) << DBProtoManager::Instance().failureMessage();
  }

  config_pack::PackBuilder pack;
};

class WrapperTest : public ::testing::Test {
 protected:
  // Rows of one table in text form ("row { Field: value ... }" per row).
  void AddRows(ConfigFile table, std::string_view text) {
    std::string error;
    ASSERT_TRUE(config_pack::AddTableSource(pack_, table, text, &error)) << error;
  }
  void AddRow(ConfigFile table, const google::protobuf::Message& row) {
    std::string error;
    ASSERT_TRUE(pack_.Add(table, row, &error)) << error;
  }
  // One row under a key of the test's choice (repeated whole-table keys, odd keys).
  void AddRowAt(ConfigFile table, std::string key, const google::protobuf::Message& row) {
    std::string error;
    ASSERT_TRUE(pack_.Add(table, std::move(key), row, &error)) << error;
  }

  // Writes the pack and reads it with the given wrappers; the reader must end ready.
  void Read(std::vector<ConfigWrapperRegistration> wrappers, bool checkOrder = false) {
    folders_.WritePack(pack_);
    ConfigTestFolders::ReadAllSteps(std::move(wrappers), checkOrder);
    ASSERT_TRUE(MainState::g_isProtoInited) << DBProtoManager::Instance().failureMessage();
  }
  // The same with the named wrappers' static registrations, order checked, so
  // that the test also proves each is registered at its place.
  void Open(std::initializer_list<std::string_view> wrappers) {
    std::vector<ConfigWrapperRegistration> chosen;
    std::vector<ConfigWrapperRegistration> all = ConfigWrapperRegistry::Sorted();
    for (std::string_view name : wrappers) {
      auto it = std::find_if(all.begin(), all.end(), [name](const auto& r) { return r.name == name; });
      ASSERT_NE(it, all.end()) << name << " is not registered";
      chosen.push_back(*it);
    }
    Read(std::move(chosen), true);
  }

  // The created wrapper of class W; the test fails (by the exception) when there is none.
  template <class W>
  W& Proto() {
    W* wrapper = ProtoManager::Instance().getProto<W>();
    if (!wrapper) throw std::runtime_error(std::string("the wrapper was not created: ") + typeid(W).name());
    return *wrapper;
  }

  ConfigStore& store() { return DBProtoManager::Instance().store(); }
  int lookups(ConfigFile table) { return store().rowLookups(static_cast<int32_t>(table)); }
  int reads(ConfigFile table) { return store().rowReads(static_cast<int32_t>(table)); }
  int wholeReads(ConfigFile table) { return store().wholeReads(static_cast<int32_t>(table)); }

  // How many log entries of that kind contain `text`.
  int logged(engine::LogType type, std::string_view text) const {
    return static_cast<int>(std::count_if(log_.entries().begin(), log_.entries().end(), [&](const engine::LogEntry& e) {
      return e.type == type && e.message.find(text) != std::string::npos;
    }));
  }
  int errorsLogged(std::string_view text) const { return logged(engine::LogType::Error, text); }
  int warningsLogged(std::string_view text) const { return logged(engine::LogType::Warning, text); }

  config_pack::PackBuilder pack_;
  ConfigTestFolders folders_;
  engine::LogCapture log_;
};
