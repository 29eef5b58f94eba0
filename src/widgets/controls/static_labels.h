#pragma once
// Fixed captions of prefabs filled from the text table when the prefab
// starts: StaticLabel for one label, StaticLabelsScript for a list of them,
// one per frame so that a screen with many captions spreads the look-ups.
#include <string>
#include <tuple>
#include <vector>

#include "engine/behaviour.h"
#include "engine/coroutine.h"
#include "uikit/ui_label.h"

class StaticLabel : public engine::Behaviour {
 public:
  using RequiredComponents = std::tuple<uikit::UILabel>;
  StaticLabel() = default;
  StaticLabel(const StaticLabel&) = default;
  std::string m_textKey;

 protected:
  void Start() override;
};

class StaticLabelsScript : public engine::Behaviour {
 public:
  StaticLabelsScript() = default;
  StaticLabelsScript(const StaticLabelsScript&) = default;

  // Entry i of mKeys belongs to entry i of mLabels.
  std::vector<engine::Ref<uikit::UILabel>> mLabels;
  std::vector<std::string> mKeys;
  int index() const { return mIndex; }

  void VisitRefs(engine::RefVisitor& v) override { v.VisitAll(mLabels); }

 protected:
  void Start() override;

 private:
  static engine::Coroutine CreateLables(StaticLabelsScript* self);
  int mIndex = 0;
};
