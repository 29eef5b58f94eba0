// Every effect the shipped UI effect table names has its prefab.
#include <gtest/gtest.h>

#include <google/protobuf/message.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "config/config_catalogue.h"
#include "config/config_test_support.h"
#include "config_rows/ui_effect_config.pb.h"
#include "engine/resources.h"
#include "tools/config-pack/pack_builder.h"
#include "ui/prefabs/ui_effect_prefabs.h"

namespace {

TEST(UiEffectPrefabsTest, EveryShippedUiEffectHasItsPrefab) {
  std::map<int32_t, config_pack::TableSource> sources;
  std::string error;
  ASSERT_TRUE(config_pack::ReadTableSources(ShippedConfigSources(), &sources, &error)) << error;
  auto source = sources.find(static_cast<int32_t>(ConfigFile::ui_effect_config));
  ASSERT_NE(source, sources.end());
  std::vector<std::unique_ptr<google::protobuf::Message>> rows;
  ASSERT_TRUE(config_pack::ReadTableRows(ConfigFile::ui_effect_config, source->second.text, &rows, &error)) << error;
  ASSERT_FALSE(rows.empty());

  UiEffectPrefabs::Register();
  std::set<std::string> named;
  for (const auto& message : rows) {
    const auto* row = dynamic_cast<const config::ui_effect_config*>(message.get());
    ASSERT_TRUE(row);
    named.insert(row->effecturl());
    // The fight's HUD registers the pets' two (its own test builds them from these rows).
    if (row->effectid() == 8000000 || row->effectid() == 8000001) continue;
    EXPECT_TRUE(engine::Resources::HasPrefab(row->effecturl()))
        << "ui_effect_config row " << row->effectid() << " names the prefab " << row->effecturl() << ", which is not there";
  }
  // No stand-in without a row that plays it.
  for (std::string_view path : UiEffectPrefabs::Paths()) EXPECT_TRUE(named.count(std::string(path))) << path;
  for (std::string_view path : UiEffectPrefabs::Paths()) engine::Resources::UnregisterPrefab(path);
}

}  // namespace
