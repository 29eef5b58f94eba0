#pragma once
// Small figures of the guide view: the finger of a drag hint and the
// animated assistant.
#include "core/mono_base.h"

// A finger that slides from (40, 0) to (-164, -185) and again, once a second.
class GuideDragFinger : public MonoBase {
 protected:
  void OnEnable() override;
};

class GuideAssistant : public MonoBase {
 public:
  static constexpr const char* kPrefab = "zhushou/zhushou_dj_ok";

 protected:
  void Start() override;
};
