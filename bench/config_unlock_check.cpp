// The unlock check every feature makes, answered from the module unlock
// cache. Creating the wrappers at start-up is measured in config_read, on its
// full-size pack.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/db_proto_manager.h"
#include "config/proto_manager.h"
#include "config/wrapper_registry.h"
#include "config/tables/module_unlock.h"
#include "config_rows/module_unlock_config.pb.h"
#include "core/main_state.h"
#include "engine/application.h"
#include "engine/debug.h"
#include "engine/test_support.h"
#include "tools/config-pack/pack_builder.h"

namespace {

constexpr int kKeys = 400;

class UnlockPack {
 public:
  UnlockPack() {
    engine::Debug::SetEchoToStderr(false);  // the pack has no fight file: one error at start-up
    config_pack::PackBuilder builder;
    for (int i = 1; i <= kKeys; ++i) {
      config::DBModuleUnlock row;
      row.set_modulekey("key_" + std::to_string(i));
      row.set_openlevel(i % 90 + 1);
      builder.Add(ConfigFile::module_unlock_config, row);
    }
    std::string error;
    builder.WriteTo(std::filesystem::path(engine::Application::streamingAssetsPath()) / kConfigFolderName, &error);
  }

  // A fresh reader and registry, read to the end with the unlock wrapper only.
  ModuleUnlockConfig* StartUp() const {
    DBProtoManager::clearInstance();
    ProtoManager::clearInstance();
    MainState::g_isProtoInited = false;
    std::vector<ConfigWrapperRegistration> unlocks;
    for (const ConfigWrapperRegistration& reg : ConfigWrapperRegistry::Sorted())
      if (reg.name == std::string_view("ModuleUnlockConfig")) unlocks.push_back(reg);
    DBProtoManager& reader = DBProtoManager::Instance();
    reader.SetWrapperRegistrations(std::move(unlocks), false);
    while (!reader.ReadIndexStep()) {
    }
    return MainState::g_isProtoInited ? ProtoManager::Instance().getProto<ModuleUnlockConfig>() : nullptr;
  }

 private:
  engine::ScopedAppFolders folders_;
};

void BM_ModuleUnlockCachedCheck(benchmark::State& state) {
  static UnlockPack pack;
  ModuleUnlockConfig* unlocks = pack.StartUp();
  if (!unlocks) {
    state.SkipWithError("config start-up failed");
    return;
  }
  std::vector<std::string> keys;
  for (int i = 1; i <= 64; ++i) keys.push_back("key_" + std::to_string(i));
  for (const std::string& key : keys) unlocks->GetModuleUnlock(key);
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(unlocks->GetModuleUnlock(keys[next])->openlevel());
    next = (next + 1) % keys.size();
  }
}
BENCHMARK(BM_ModuleUnlockCachedCheck);

}  // namespace

BENCHMARK_MAIN();
