#pragma once
// For the wrappers' tests: rows go into a small pack (as messages or in text
// form), the pack is read with just the wrappers a test names, and the test
// then asks those wrappers and the reader's read counts.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "config/config_test_support.h"
#include "config/wrapper_registry.h"
#include "engine/debug.h"

// A wrapper's registration at its place in the creation order.
template <class W>
ConfigWrapperRegistration WrapperEntry(const char* name) {
  auto order = ConfigWrapperCreationOrder();
  auto it = std::find_if(order.begin(), order.end(), [name](const char* n) { return std::strcmp(n, name) == 0; });
  int position = it == order.end() ? 0 : static_cast<int>(it - order.begin()) + 1;
  return {position, name, &RegisterConfigWrapper<W>::Create};
}
#define WRAPPER_ENTRY(Class) WrapperEntry<Class>(#Class)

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
  // Writes the pack and reads it with the given wrappers; the reader must end ready.
  void Read(std::vector<ConfigWrapperRegistration> wrappers) {
    folders_.WritePack(pack_);
    ConfigTestFolders::ReadAllSteps(std::move(wrappers), false);
    ASSERT_TRUE(MainState::g_isProtoInited) << DBProtoManager::Instance().failureMessage();
  }
  template <class W>
  W& Proto() {
    W* w = ProtoManager::Instance().getProto<W>();
    EXPECT_TRUE(w);
    return *w;
  }
  ConfigStore& store() { return DBProtoManager::Instance().store(); }
  int lookups(ConfigFile table) { return store().rowLookups(static_cast<int32_t>(table)); }
  int reads(ConfigFile table) { return store().rowReads(static_cast<int32_t>(table)); }
  int wholeReads(ConfigFile table) { return store().wholeReads(static_cast<int32_t>(table)); }
  int errorsLogged(std::string_view text) const { return Count(engine::LogType::Error, text); }
  int warningsLogged(std::string_view text) const { return Count(engine::LogType::Warning, text); }

  config_pack::PackBuilder pack_;
  ConfigTestFolders folders_;
  engine::LogCapture log_;

 private:
  int Count(engine::LogType type, std::string_view text) const {
    int n = 0;
    for (const auto& e : log_.entries())
      if (e.type == type && e.message.find(text) != std::string::npos) ++n;
    return n;
  }
};
