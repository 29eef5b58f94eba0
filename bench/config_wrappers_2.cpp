// Start-up cost of the module unlock, VIP, task, award, activity, PVP,
// greeting, tutorial, story, comic, palace, guild, guqin and chat table
// wrappers: the index read and the creation of these wrappers (the whole-table
// reads among them) over a generated pack with many rows in each of their
// tables; and the unlock check every feature makes, answered from the cache.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "config/config_catalogue.h"
#include "config/db_proto_manager.h"
#include "config/proto_manager.h"
#include "config/wrapper_registry.h"
#include "config/wrappers2/module_unlock_configs.h"
#include "config/wrappers2/wrappers2_tables.h"
#include "core/main_state.h"
#include "engine/application.h"
#include "engine/debug.h"
#include "engine/test_support.h"
#include "tools/config-pack/pack_builder.h"

namespace {

namespace gp = google::protobuf;

constexpr int kRowsPerTable = 400;

// Row `i` of any row type: field 1 is the key, every other field a value.
void Fill(gp::Message& row, int i) {
  const gp::Descriptor* d = row.GetDescriptor();
  const gp::Reflection* r = row.GetReflection();
  for (int f = 0; f < d->field_count(); ++f) {
    const gp::FieldDescriptor* field = d->field(f);
    int value = field->number() <= 2 ? i : i % 97 + field->number();
    switch (field->cpp_type()) {
      case gp::FieldDescriptor::CPPTYPE_INT32:
        if (field->is_repeated()) {
          for (int k = 0; k < 3; ++k) r->AddInt32(&row, field, value + k);
        } else {
          r->SetInt32(&row, field, value);
        }
        break;
      case gp::FieldDescriptor::CPPTYPE_FLOAT: r->SetFloat(&row, field, static_cast<float>(value) * 0.5f); break;
      case gp::FieldDescriptor::CPPTYPE_STRING:
        r->SetString(&row, field, field->number() == 1 ? "key_" + std::to_string(i) : "text " + std::to_string(value));
        break;
      case gp::FieldDescriptor::CPPTYPE_MESSAGE: Fill(*r->MutableMessage(&row, field), value); break;
      default: break;
    }
  }
}

class Wrappers2Pack {
 public:
  Wrappers2Pack() {
    engine::Debug::SetEchoToStderr(false);  // the pack has no fight file: one error per start-up
    config_pack::PackBuilder builder;
    for (const char* name : wrappers2::kTables) {
      const ConfigTableInfo* info = FindConfigTableByName(name);
      if (!info || !info->hasRows()) continue;
      for (int i = 1; i <= kRowsPerTable; ++i) {
        std::unique_ptr<gp::Message> row(info->prototype()->New());
        Fill(*row, i);
        builder.Add(info->file, *row);
      }
    }
    std::string error;
    builder.WriteTo(std::string(engine::Application::streamingAssetsPath()) + "/extraconfig", &error);
    std::vector<ConfigWrapperRegistration> all = ConfigWrapperRegistry::Sorted();
    for (const char* name : wrappers2::kWrappers) {
      auto it = std::find_if(all.begin(), all.end(), [name](const auto& reg) { return reg.name == name; });
      if (it != all.end()) registrations_.push_back(*it);
    }
  }

  // A fresh reader and registry, read to the end with this folder's wrappers.
  bool StartUp() const {
    DBProtoManager::clearInstance();
    ProtoManager::clearInstance();
    MainState::g_isProtoInited = false;
    DBProtoManager& reader = DBProtoManager::Instance();
    reader.SetWrapperRegistrations(registrations_, true);
    while (!reader.ReadIndexStep()) {
    }
    return MainState::g_isProtoInited;
  }

  size_t wrapperCount() const { return registrations_.size(); }

 private:
  engine::ScopedAppFolders folders_;
  std::vector<ConfigWrapperRegistration> registrations_;
};

Wrappers2Pack& Pack() {
  static Wrappers2Pack pack;
  return pack;
}

void BM_Wrappers2StartUp(benchmark::State& state) {
  Wrappers2Pack& pack = Pack();
  for (auto _ : state) {
    if (!pack.StartUp()) {
      state.SkipWithError("config start-up failed");
      break;
    }
    benchmark::DoNotOptimize(ProtoManager::Instance().protoCount());
  }
  state.counters["wrappers"] = static_cast<double>(pack.wrapperCount());
  state.counters["rows_per_table"] = kRowsPerTable;
}
BENCHMARK(BM_Wrappers2StartUp)->Unit(benchmark::kMillisecond);

void BM_ModuleUnlockCachedCheck(benchmark::State& state) {
  Wrappers2Pack& pack = Pack();
  if (!pack.StartUp()) {
    state.SkipWithError("config start-up failed");
    return;
  }
  ModuleUnlockConfig* unlocks = ProtoManager::Instance().getProto<ModuleUnlockConfig>();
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
