/*
 * Parses each text asset at start just to log about it, and reports full progress on destruction.
 */
#include "config/proto_component.h"

#include <optional>

#include "config/text_table.h"
#include "engine/debug.h"

void ProtoComponent::Start() {
  for (const engine::Ref<engine::TextAsset>& asset : configs) {
    if (!asset) continue;
    std::optional<ProtoFile> table = ReadProtoFile(asset->text());
    // A table without a header gets this error instead of the warning below, and the loop goes on.
    if (!table) {
      engine::Debug::LogError("config text table without a header line : " + asset->name());
      continue;
    }
    if (asset->name() != "properity_config") engine::Debug::LogWarning("useless config file : " + asset->name());
  }
}

void ProtoComponent::OnDestroy() {
  if (progressDelegate) progressDelegate(1.0f);
}
