#pragma once
// Advancing: the detail screen's tab that shows the piece now and the piece it
// becomes, the materials with their held and needed counts and the silver,
// sends the advance and plays it (dots fly from the materials, a burst, the
// new piece fades in). Also the material slot and the compact advance preview.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/msg_manager.h"
#include "equip/equip_base.h"
#include "equip/item_select_popup.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "widgets/cards/item_card.h"
#include "widgets/render/ui_sprites.h"

class MaterialItem : public engine::Behaviour {
 public:
  static constexpr int kEmptyId = -23;

  MaterialItem() = default;
  MaterialItem(const MaterialItem&) = default;

  engine::Ref<uikit::UILabel> _nameLabel, _numLabel;
  engine::Ref<uikit::UISprite> _numBg;

  void ClearItemSlot();
  void SetMaterial(int id, int num);
  // Shows the held count against the need; true when enough.
  bool SetMaterialNumInPack(int value);
  void OnClickHandle();
  int ItemId() const { return mItemId; }
  int MaxCount() const { return mMax; }

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  void MakeCard(float scale);

  engine::Ref<ItemCard> _itemCard;
  int mItemId = kEmptyId;
  int mNum = 0;
  int mMax = 0;
};

// The tab's own namespace: the player state's advance question has the same name.
namespace equip {

class EquipEvolution : public EquipBase, public IMsgHandler {
 public:
  static constexpr int MATERIAL_MAX_AMOUNT = 4;
  static constexpr float EQUIP_PART_FROM_ABS = 445.0f;
  static constexpr float EQUIP_PART_TO_ABS = 120.0f;
  static constexpr int kBurstEffect = 6000010;

  EquipEvolution() = default;
  EquipEvolution(const EquipEvolution& o);
  ~EquipEvolution() override;

  engine::Ref<engine::GameObject> m_matItemProto, m_btnEvo, m_btnEffect;
  engine::Ref<uikit::UILabel> m_cost;
  engine::Ref<engine::Transform> _effectRoot, mTransRootBefore, mTransRootAfter;
  std::vector<engine::Ref<engine::GameObject>> m_dotsEffects;
  engine::Ref<uikit::UILabel> mLabelEquipName2, mLabelLevel1, mLabelLevel2;
  engine::Ref<uikit::UILabel> mLabelFirst1, mLabelFirstValue1, mLabelSecond1, mLabelSecondValue1;
  engine::Ref<uikit::UILabel> mLabelFirst2, mLabelFirstValue2, mLabelSecond2, mLabelSecondValue2;
  // The burst, when the effect table names none the client can load.
  engine::Ref<engine::GameObject> mEffectObj;

  void RefreshInfos(int teamPos, int index, const module_props::PBPropsGrid2* props) override;
  void onChangeTab(const mEquipSelectCallBack& callBack) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string HandlerName() const override { return "EquipEvolution"; }

  void OnClickBtnEvo();
  bool nextExist() const { return m_nextExist; }
  const std::vector<engine::Ref<MaterialItem>>& materials() const { return m_matItems; }
  const std::vector<engine::Ref<engine::GameObject>>& dots() const { return m_dotEffectList; }
  ItemCard* after() const { return mEquipAfter.get(); }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void SetEquipEvoInfo();
  void SetEquipBaseInfo(int equipId, int nextEquipId);
  void UpdateSilverCost();
  void CalcStuffNumInPkg();
  void set_nextExist(bool value);
  void PlayAnimation();
  void Burst();
  void ClearDots();

  std::vector<engine::Ref<MaterialItem>> m_matItems;
  std::map<int, int64_t> mStuffInPack;
  bool m_nextExist = false;
  bool isInit = false;
  int m_evoCost = 0;
  engine::Ref<ItemCard> mEquipAfter;
  int mEquipIndex = -1;
  std::optional<module_props::PBPropsGrid2> mProps;
  float m_duration = 0.2f;
  std::vector<engine::Ref<engine::GameObject>> m_dotEffectList;
};

}  // namespace equip

// A compact advance preview of one piece.
class EquipEvoPart : public engine::Behaviour {
 public:
  EquipEvoPart() = default;
  EquipEvoPart(const EquipEvoPart&) = default;

  engine::Ref<uikit::UILabel> m_equipName;
  engine::Ref<UISprites> m_equipEvo;
  engine::Ref<EquipMapTypeValue> m_tv1, m_tv2;
  engine::Ref<engine::GameObject> m_glowTex, m_details;

  void SetEquipBaseInfo(int equipId, int evo);
  void SetEquipAttrInfo(const std::vector<AttrPair>& list);
  void ShowGlowTexture(bool flag);
  void ShowEquipAttrPart(bool flag);

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  engine::Ref<ItemCard> m_card;
  int m_cachedEquipId = -1;
};
