#pragma once
// The melting furnace: up to six heroes or soul stacks in six slots around
// the furnace, the server's preview of what melting them returns, the melt
// with its effects (a tap on the mask skips them), then the items received.
// The selection itself is made in the item selection popup.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/msg_manager.h"
#include "engine/box_collider.h"
#include "engine/behaviour.h"
#include "hero/module_hero.pb.h"
#include "props/module_props.pb.h"
#include "tween/tweener/tweener_path.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "uikit/tweens.h"

// The kinds of pack a melted item comes from.
enum class MeltPack : int { None = 0, Hero = 1, Soul = 2, Equip = 3 };

class MeltSlot;
using AddMeltItemDelegate = std::function<void()>;
using RemoveMeltItemDelegate = std::function<void(MeltPack packType, int propPos, MeltSlot* slot)>;
using ItemSelectDelegate = std::function<void(const std::vector<int>& equips, const std::vector<int>& heros,
                                              const std::vector<module_hero::PBHeroSoulMelt>& souls, MeltPack type)>;

class MeltSlot : public engine::Behaviour {
 public:
  enum class SlotState { Empty = 0, Fill = 1 };

  MeltSlot() = default;
  MeltSlot(const MeltSlot&) = default;

  engine::Ref<engine::GameObject> _addIcon, _btnRemove, _effectSlot;
  engine::Ref<uikit::TweenAlpha> mTweenAlpha;
  engine::Ref<uikit::UILabel> _SoulNum;

  void SetAddItemCallback(AddMeltItemDelegate cb);
  void SetRemoveItemCallback(RemoveMeltItemDelegate cb);
  void SetData(MeltPack packType, int propPos);
  void ClearData();
  void PlayEffect();
  // Ends the slot's effect now (the skip).
  void FinishEffect();

  SlotState MeltSlotState() const { return mSlotState; }
  MeltPack PackType() const { return mPackType; }
  int PropPos() const { return mPropPos; }
  engine::GameObject* icon() const { return mIconObject.get(); }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  SlotState mSlotState = SlotState::Empty;
  engine::Ref<engine::GameObject> mIconObject;
  MeltPack mPackType = MeltPack::None;
  int mPropPos = -1;
  engine::Ref<TweenerDelay> TDSoltEffect;
  AddMeltItemDelegate mAdd;
  RemoveMeltItemDelegate mRemove;
};

class SmithPreviewItem : public engine::Behaviour {
 public:
  SmithPreviewItem() = default;
  SmithPreviewItem(const SmithPreviewItem&) = default;

  engine::Ref<engine::Transform> cardRoot;
  engine::Ref<uikit::UILabel> itemNameAndNum;
  engine::Ref<uikit::UISprite> m_iconSmall;

  void SetPropsInfo(const module_props::PBPropsInfo* p);
  // An amount as the furnace writes it: digits below 10000, else in ten thousands.
  static std::string AmountText(int64_t num);

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  engine::Ref<engine::GameObject> mCard;
};

class SmithPreview : public engine::Behaviour {
 public:
  static constexpr float ITEM_OFFSET_Y = 47.0f;
  static constexpr float ITEM_OFFSET_X = -14.0f;

  SmithPreview() = default;
  SmithPreview(const SmithPreview&) = default;

  engine::Ref<engine::GameObject> _item;
  engine::Ref<engine::Transform> _itemRoot, _itemTitle;

  void Refresh(const std::vector<module_props::PBPropsInfo>& list);
  const std::vector<engine::Ref<SmithPreviewItem>>& items() const { return mItems; }

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  std::vector<engine::Ref<SmithPreviewItem>> mItems;
};

class SmithyPanel : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/SmithyPanel";
  static constexpr int SLOT_MAX_AMOUNT = 6;
  static constexpr float PART_FROM_DIS = 120.0f;
  static constexpr float PART_TO_X = 212.0f;
  static constexpr float PART_TO_X2 = 218.0f;
  static constexpr float SLOT_OFFSET_Y = -160.0f;

  SmithyPanel() = default;
  SmithyPanel(const SmithyPanel& o);
  ~SmithyPanel() override;

  engine::Ref<engine::GameObject> _btnMystery, _btnAddHero, _btnAddGlyph, _btnAddSoul, _btnMelt, m_btnBack;
  engine::Ref<engine::BoxCollider> m_maskCollider;
  engine::Ref<engine::GameObject> _slotProto, _effectMelt, _effectFire;
  engine::Ref<SmithPreview> smithPreview;
  engine::Ref<engine::Transform> _partLeft, _partRight, m_LuziTrans, _effectLuZiRoot;
  engine::Ref<uikit::UILabel> _valueSoul, _valueReiki;

  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string HandlerName() const override { return "SmithyPanel"; }
  bool onBackKey() override;
  std::string panelClassName() const override { return "SmithyPanel"; }

  void PrepareData();
  void RefreshValue();
  void AddItem();
  void ItemSelect(const std::vector<int>& glyphs, const std::vector<int>& heros,
                  const std::vector<module_hero::PBHeroSoulMelt>& souls, MeltPack type);
  void RemoveItem(MeltPack packType, int propPos, MeltSlot* slot);
  void OnAutoAddHeroes();
  void OnAutoAddGlyphs();
  void OnAutoAddSouls();
  void ClearAll();
  void OnClickMelt();
  // 0 below colour 4, 4 when some hero (or a soul's hero) has colour 4, else
  // the colour of the last one above 4.
  int IsShowAlertColor() const;
  void SendMeltMsg();
  void closeEffect();

  static int SortHeroes(const module_hero::PBHero& a, const module_hero::PBHero& b);
  static int SortSoul(const module_props::PBPropsGrid2& a, const module_props::PBPropsGrid2& b);

  const std::vector<int>& herosPos() const { return mHerosPos; }
  const std::vector<module_hero::PBHeroSoulMelt>& soulMelt() const { return mSoulMelt; }
  const std::vector<module_hero::PBHero>& validHeroes() const { return m_validHeroes; }
  const std::vector<module_props::PBPropsGrid2>& validSouls() const { return m_validSouls; }
  MeltSlot* slot(int i) const { return i >= 0 && i < SLOT_MAX_AMOUNT ? mSlots[static_cast<size_t>(i)].get() : nullptr; }
  MeltPack meltType() const { return meltType_; }
  bool melting() const { return m_maskCollider && m_maskCollider->enabled; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SendPreview();
  void CheckMeltBtnEffect();
  void PlayEffect();
  void PlayBaguaEffect();
  void MeltEffectEndCall();
  MeltSlot* FirstEmpty() const;
  void ClearSlots();
  // What an auto-add tells: `none` when nothing can be added, `refusal` (when set) instead of adding;
  // `preview` asks the server what the slots would melt into.
  struct AutoAddTexts {
    std::string none;
    std::string refusal;
    bool preview = true;
  };
  // Empties the slots and fills them in order with the candidates the filler places.
  template <class Candidate, class Fill>
  void AutoAdd(MeltPack type, const std::vector<Candidate>& candidates, const AutoAddTexts& texts, Fill fill);

  MeltPack meltType_ = MeltPack::None;
  std::array<engine::Ref<MeltSlot>, SLOT_MAX_AMOUNT> mSlots;
  std::vector<int> mHerosPos, mEquipsPos;
  std::vector<module_hero::PBHeroSoulMelt> mSoulMelt;
  std::vector<module_hero::PBHero> m_validHeroes;
  std::vector<module_props::PBPropsGrid2> m_validSouls, m_validGlyphs;
  int mGlyphUnlockLevel = 23;
  engine::Ref<TweenerDelay> TDfireGoS, TDfireGoE, TDEffectS, TDEffectE;
  int TempSoul = 0;
  std::optional<module_hero::PBMsgMeltPropsRes> m_meltRes;
};
