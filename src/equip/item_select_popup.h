/*
 * Splits the choice between rows that display and a popup that decides. A row holds its pack type,
 * position, soul record and mark, and reports a tap through ClickItemDelegate without changing its
 * own mark. The popup owns the selection vectors, and the marks have to be kept in step with them.
 */
#pragma once
// The furnace's choice: scrolling lists of the spare heroes and soul stacks
// (an equipment tab with none), at most six ticked in all, heroes and souls
// never together. The popup works on copies; only confirming hands the
// selection back.
#include <string>
#include <vector>

#include "config/tables/equip.h"
#include "equip/smithy_panel.h"
#include "widgets/cards/card_base.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"

class SelectableItem;
using ClickItemDelegate =
    std::function<void(MeltPack packType, int propPos, const module_hero::PBHeroSoulMelt& soul, SelectableItem* item)>;

// One attribute line: a name and a value.
class EquipMapTypeValue : public engine::Behaviour {
 public:
  EquipMapTypeValue() = default;
  EquipMapTypeValue(const EquipMapTypeValue&) = default;

  engine::Ref<uikit::UILabel> _typeLabel, _valueLabel;
  // Raw amount that SetValue sends through SetAttrPair.
  int test = 653;

  void SetTypeAndValue(int type, int value);
  void SetAttrPair(const AttrPair& pair);
  void SetLevelValue(int level);
  void SetValue();

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(_typeLabel);
    v.Visit(_valueLabel);
  }
};

// One list row. One of the three data methods has to fill it before a tap carries a meaningful
// type and position.
class SelectableItem : public engine::Behaviour {
 public:
  SelectableItem() = default;
  SelectableItem(const SelectableItem&) = default;

  engine::Ref<uikit::UILabel> _equipName, _Num, _aptitude;
  engine::Ref<EquipMapTypeValue> _statValue;
  engine::Ref<engine::GameObject> _selectIcon, _dragObject;

  void SetHeroData(const module_hero::PBHero& hero);
  void InitSoulData(const module_props::PBPropsGrid2& grid);
  void InitEquipData(const module_props::PBPropsGrid2& grid);
  void InitState(bool sel);
  void SetClickCallback(ClickItemDelegate cb);
  void ChangeState();

  bool Selected() const { return mSelected; }
  // Runs the icon animation on every call, even when the state stays the same, and leaves the
  // popup's selection vectors alone.
  void set_Selected(bool v) {
    mSelected = v;
    ChangeState();
  }
  MeltPack packType() const { return mPackType; }
  int propPos() const { return mPropPos; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  void AddIconTransform(engine::Transform* icon);
  void ShowName(const CardBase* card);

  MeltPack mPackType = MeltPack::Equip;
  // Stays -1 until a data method stores the pack position.
  int mPropPos = -1;
  // Filled by InitSoulData alone; hero and equipment rows pass it on in its default state.
  module_hero::PBHeroSoulMelt mPropSoul;
  bool mSelected = false;
  ClickItemDelegate mClick;
};

class ItemSelectPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/ItemSelectPopup";
  // Negative because later rows lie lower.
  static constexpr float ITEM_OFFSET_Y = -135.0f;
  // One limit for heroes, equipment and soul stacks together.
  static constexpr int mMaxAmount = 6;
  // The numbers matter, because the bundle's "tabIndex" integer is cast to this type: 2 means
  // Hero. None is the starting value, so the first real tab always differs from it and gets its
  // page shown.
  enum class TabIndex : int { Soul = 0, Equip = 1, Hero = 2, None = 3 };

  ItemSelectPopup() = default;
  ItemSelectPopup(const ItemSelectPopup&) = default;

  engine::Ref<engine::GameObject> _tabEquip, _tabHero, _tabSoul, _closeBtn, _confirmBtn;
  engine::Ref<uikit::UILabel> _labelAmount;
  engine::Ref<engine::GameObject> _pageEquip, _pageHero, _pageSoul;
  // Templates for the rows; CreateItems clones them and leaves them hidden.
  engine::Ref<SelectableItem> _glyphProto, _heroProto, _soulProto;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "ItemSelectPopup"; }

  void SetTabIndex(TabIndex index);
  void ClickItem(MeltPack packType, int propPos, const module_hero::PBHeroSoulMelt& soul, SelectableItem* item);
  void Confirm();
  void RefreshSelectedAmount();

  int selectedAmount() const { return mSelectedAmount; }
  TabIndex tab() const { return mTabIndex; }
  MeltPack meltType() const { return meltType_; }
  const std::vector<engine::Ref<SelectableItem>>& heroItems() const { return m_heroItems; }
  const std::vector<engine::Ref<SelectableItem>>& soulItems() const { return m_soulItems; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  // Its body stands in the source file, so it can only be used from there.
  template <class Candidate, class Fill, class Ticked>
  void CreateItems(const std::vector<Candidate>& list, SelectableItem* proto, std::vector<engine::Ref<SelectableItem>>& rows,
                   Fill fill, Ticked ticked);
  static void ClearItemChangeState(std::vector<engine::Ref<SelectableItem>>& items);
  void Close();

  ItemSelectDelegate ItemSelectCallback;
  TabIndex mTabIndex = TabIndex::None;
  std::vector<int> mSelectedEquips, mSelectedHeros;
  // Entering the hero page empties this vector, and entering the soul page empties mSelectedHeros.
  std::vector<module_hero::PBHeroSoulMelt> mSelectedSoul;
  std::vector<module_hero::PBHero> m_validHeroes;
  std::vector<module_props::PBPropsGrid2> m_validSouls;
  // Rows in the order of their candidates; the index gives the vertical position.
  std::vector<engine::Ref<SelectableItem>> m_heroItems, m_glyphItems, m_soulItems;
  MeltPack meltType_ = MeltPack::None;
  // Sum of the three selection sizes as of the last RefreshSelectedAmount.
  int mSelectedAmount = 0;
};
