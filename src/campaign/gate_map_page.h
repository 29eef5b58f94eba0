#pragma once
// One stage on the gate map: its gates at their configured positions, its
// chests, the dotted paths to the open gates and the arrow over the gate to
// fight next; the page moves itself so that the last open gate stays inside
// the visible band. The pool keeps the items of closed pages for reuse.
#include <map>
#include <string>
#include <vector>

#include "battle/module_battle.pb.h"
#include "campaign/gate_items.h"
#include "core/msg_manager.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "uikit/ui_sprite.h"

namespace config {
class battle_bezier_config;
class vec3;
}  // namespace config

class StageStarAwardItem;

class GateMapPool : public engine::Behaviour {
 public:
  GateMapPool() = default;
  GateMapPool(const GateMapPool&) = default;
  ~GateMapPool() override;

  static GateMapPool* Instance() { return s_instance.get(); }

  std::vector<engine::Ref<GateItem>> gateItemsPool;
  std::vector<engine::Ref<GateBoxItem>> gateBoxItemsPool;
  std::vector<engine::Ref<StageStarAwardItem>> starAwardItemsPool;

  void AddPoolItem(GateItem* item);
  void AddPoolItem(GateBoxItem* item);
  void AddPoolItem(StageStarAwardItem* item);
  engine::GameObject* GetGateItem();
  engine::GameObject* GetBoxItem();
  engine::GameObject* GetStarItem();

 protected:
  void Awake() override { s_instance = this; }
  void OnDestroy() override;

 private:
  static inline engine::Ref<GateMapPool> s_instance;
};

class GateMapPage : public engine::Behaviour, public IMsgHandler {
 public:
  static constexpr int kGateIconOffsetY = 80;

  GateMapPage() = default;
  GateMapPage(const GateMapPage& o)
      : engine::Behaviour(o), IMsgHandler(o), mGateItem(o.mGateItem), mGateBoxItem(o.mGateBoxItem),
        LineStylePrefabs(o.LineStylePrefabs) {}
  ~GateMapPage() override;

  engine::Ref<engine::GameObject> mGateItem;
  engine::Ref<engine::GameObject> mGateBoxItem;
  std::vector<engine::Ref<BigMapLineItem>> LineStylePrefabs;
  int mStageId = -1;
  module_battle::PBStageBattleInfo data;
  engine::Ref<uikit::UISprite> _arrow;
  int lastGateId = 0;
  std::map<int, engine::Ref<GateBoxItem>> mGateBoxItems;
  std::map<std::string, engine::Ref<BigMapLine>> mLines;
  std::map<int, engine::Ref<GateItem>> mGateItems;
  int minHeight = 0;
  int maxHeight = 0;
  int offsetY = 0;
  int gateIconOffsetY = kGateIconOffsetY;

  void SetData(const module_battle::PBStageBattleInfo* info);
  void CreateGateBox(const google::protobuf::RepeatedPtrField<module_battle::PBStageBox>& boxData);
  void CreateNewGate(const google::protobuf::RepeatedPtrField<module_battle::PBBattleInfo>& battleInfos);
  void RefreshGateBox(const google::protobuf::RepeatedPtrField<module_battle::PBStageBox>& boxData);
  void RefreshGate(const google::protobuf::RepeatedPtrField<module_battle::PBBattleInfo>& info);
  void SetArrow(uikit::UISprite* arrow);
  void ShowEffect(GateItem* gateItem, const config::battle_bezier_config* bz, bool isAni);
  void getCalcHeight(bool isAni, bool resetPos);
  void SetGateOffset(bool isAni, bool resetPos) { getCalcHeight(isAni, resetPos); }
  void ClearLine();
  void Clear();
  static engine::Vector3 GetVec3(const config::vec3* v);

  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string HandlerName() const override { return "GateMapPage"; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  static std::string LineName(const config::battle_bezier_config& bz);
};
