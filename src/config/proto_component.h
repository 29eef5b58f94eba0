#pragma once
// A scene component of the older config loading: it reads the text tables of
// its text assets when it starts and reports full progress when destroyed.
// The client's start-up reads the packed tables instead and never places it;
// the tables it reads are dropped, and each one but the attribute table is
// reported as of no use.
#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/text_asset.h"

using ProtoLoadingProgressDelegate = std::function<void(float progress)>;

class ProtoComponent : public engine::Behaviour {
 public:
  void Start() override;
  void OnDestroy() override;
  void VisitRefs(engine::RefVisitor& v) override { v.VisitAll(configs); }

  // The tables, each named by its asset ("properity_config").
  std::vector<engine::Ref<engine::TextAsset>> configs;
  // Called with 1.0 when the component is destroyed.
  ProtoLoadingProgressDelegate progressDelegate;
};
