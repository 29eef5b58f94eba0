/*
 * Lets the player tick heroes and soul stacks and returns the choice through a callback. The
 * bundle's candidates and earlier selection are copied in, each candidate becomes a cloned row,
 * and a tap on a row travels through its stored delegate to the popup's ClickItem. That method
 * changes the selection vectors first and the row's mark second, then the total is counted again.
 * Changing to the hero or soul tab also empties the other kind's selection, so tab changes are
 * part of the selection logic and not just display.
 */
#include "equip/item_select_popup.h"

#include <algorithm>

#include "config/proto_manager.h"
#include "config/table_rows.h"
#include "config/tables/hero.h"
#include "config/tables/pet_xinji.h"
#include "core/language_util.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "equip/equip_base.h"
#include "equip/equip_widgets.h"
#include "ui/panel_manager.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "widgets/cards/hero_card.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/ui_radio_button.h"
#include "widgets/controls/ui_widget_depth_fixer.h"

namespace {

// Soul stacks are told apart by their pack position alone; the amount in the record plays no part
// in the match.
bool HasSoul(const std::vector<module_hero::PBHeroSoulMelt>& souls, int pos) {
  return std::any_of(souls.begin(), souls.end(), [pos](const auto& s) { return s.soul_pos() == pos; });
}

using config_tables::HeroRow;

}  // namespace

// ---- EquipMapTypeValue

void EquipMapTypeValue::SetTypeAndValue(int type, int value) {
  // The value is printed as it stands, without the percentage handling of SetAttrPair. An unknown
  // property type leaves both labels as they were.
  auto* props = ProtoManager::Instance().getProto<ProperityConfig>();
  const ProperityConfigData* row = props ? props->getProperity(type) : nullptr;
  if (!row) return;
  equip_ui::SetText(_typeLabel.get(), row->properityName);
  equip_ui::SetText(_valueLabel.get(), "+" + std::to_string(value));
}

void EquipMapTypeValue::SetAttrPair(const AttrPair& pair) {
  auto* props = ProtoManager::Instance().getProto<ProperityConfig>();
  const ProperityConfigData* row = props ? props->getProperity(pair.type) : nullptr;
  if (!row) return;
  equip_ui::SetText(_typeLabel.get(), row->properityName);
  // Percentage properties hold hundredths of a percent: a pair value of 1250 is handed to
  // getProperity as 12.5 together with the raw 1250, and the result is framed by "+" and "%".
  // Other properties print the raw number, such as "+1250".
  if (row->properityPercentage == 1) {
    equip_ui::SetText(_valueLabel.get(),
                      "+" + EquipBase::getProperity(static_cast<float>(pair.value) * 0.01f, pair.value) + "%");
  } else {
    equip_ui::SetText(_valueLabel.get(), "+" + std::to_string(pair.value));
  }
}

// The name comes from the language table and not the property table, and the level is shown
// without a plus sign.
void EquipMapTypeValue::SetLevelValue(int level) {
  equip_ui::SetText(_typeLabel.get(), LanguageUtil::Get("EquipPro_Level"));
  equip_ui::SetText(_valueLabel.get(), std::to_string(level));
}

void EquipMapTypeValue::SetValue() { SetAttrPair(AttrPair(10, test)); }

// ---- SelectableItem

void SelectableItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_equipName);
  v.Visit(_Num);
  v.Visit(_aptitude);
  v.Visit(_statValue);
  v.Visit(_selectIcon);
  v.Visit(_dragObject);
}

// The row covers the list it lies in, so its presses and drags are passed on as messages to
// _dragObject. The reference is tested at each event, which allows it to be set, or to disappear,
// after Start.
void SelectableItem::Start() {
  auto* listener = uikit::UIEventListener::Get(gameObject());
  listener->onPress = engine::Bind(this, [](SelectableItem* self, engine::GameObject*, bool pressed) {
    if (self->_dragObject) self->_dragObject->SendMessage("OnPress", pressed);
  });
  listener->onDrag = engine::Bind(this, [](SelectableItem* self, engine::GameObject*, engine::Vector2 delta) {
    if (self->_dragObject) self->_dragObject->SendMessage("OnDrag", delta);
  });
}

void SelectableItem::SetClickCallback(ClickItemDelegate cb) {
  mClick = std::move(cb);
  // The handler reads the row's type, position and soul record when the tap comes, not when it is
  // bound, so data filled in later is still what the callback receives.
  uikit::OnClick(gameObject(), this, [](SelectableItem* self) {
    if (self->mClick) self->mClick(self->mPackType, self->mPropPos, self->mPropSoul, self);
  });
}

void SelectableItem::AddIconTransform(engine::Transform* icon) {
  if (!icon) return;
  icon->SetParent(transform(), false);
  // The icon sits 206 units left of the row's centre, and its widgets are moved to base depth 10.
  icon->set_localPosition({-206, 0, 0});
  icon->set_localScale(engine::Vector3::one());
  UIWidgetDepthFixer::setBaseDepth(icon->gameObject(), 10);
}

// Name and colour are read from the card, so the card must already have been given its hero or
// item id when this is called.
void SelectableItem::ShowName(const CardBase* card) {
  if (!card || !_equipName) return;
  _equipName->set_text(card->CardName());
  _equipName->set_color(ConstDefine::GetColor(card->CardColor()));
}

// Works without a card too: position, level and aptitude are still filled in, and only name and
// icon are left out. The pack position stored here is the key by which ClickItem finds the hero in
// the selection.
void SelectableItem::SetHeroData(const module_hero::PBHero& hero) {
  equip_ui::SetText(_Num.get(), std::to_string(hero.base_info().hero_level()));
  HeroCard* card = HeroCard::createHeroCard(HeroCard::CardSize::Small);
  if (card) card->set_heroId(hero.base_info().hero_id());
  mPackType = MeltPack::Hero;
  mPropPos = hero.pack_pos();
  ShowName(card);
  if (const HeroConfigData* row = HeroRow(hero.base_info().hero_id()))
    equip_ui::SetText(_aptitude.get(), std::to_string(row->aptitude));
  if (_statValue) _statValue->SetLevelValue(hero.base_info().hero_level());
  if (card) AddIconTransform(card->transform());
}

// The card is set up from props_id, while props_info_id leads to the soul row, whose hero supplies
// the aptitude. If a row on that way is missing, the aptitude label keeps its text.
void SelectableItem::InitSoulData(const module_props::PBPropsGrid2& grid) {
  const auto& info = grid.props().props_info();
  ItemCard* card = ItemCard::createItemCard(ItemCard::CardSize::Small);
  if (card) {
    card->set_ItemId(info.props_id());
    card->set_IsSoul(true);
  }
  mPropPos = grid.pos();
  auto* souls = ProtoManager::Instance().getProto<SoulConfig>();
  if (const SoulConfigData* soul = souls ? souls->getSoulConfigDataBySoulId(info.props_info_id()) : nullptr) {
    if (const HeroConfigData* row = HeroRow(soul->HeroId)) equip_ui::SetText(_aptitude.get(), std::to_string(row->aptitude));
  }
  // The record carries the whole stack: 30 souls at position 4 give soul_pos 4 and num 30, so one
  // tick selects all 30 while counting as a single choice.
  mPropSoul.set_soul_pos(grid.pos());
  mPropSoul.set_num(info.props_num());
  mPackType = MeltPack::Soul;
  ShowName(card);
  if (card) AddIconTransform(card->transform());
  equip_ui::SetText(_Num.get(), std::to_string(info.props_num()));
}

void SelectableItem::InitEquipData(const module_props::PBPropsGrid2& grid) {
  const auto& info = grid.props().props_info();
  ItemCard* card = ItemCard::createItemCard(ItemCard::CardSize::Small);
  if (card) card->set_ItemId(info.props_id());
  mPackType = MeltPack::Equip;
  mPropPos = grid.pos();
  ShowName(card);
  if (card) AddIconTransform(card->transform());
  // For equipment the level is taken from props_param1; the amount and aptitude labels are not
  // written.
  if (_statValue) _statValue->SetLevelValue(info.props_param1());
}

void SelectableItem::ChangeState() {
  if (!_selectIcon) return;
  // Switched on in both directions, because when unticking the icon has to be visible while it
  // shrinks.
  _selectIcon->SetActive(true);
  auto* tween = uikit::TweenScale::Begin(_selectIcon.get(), 0.1f, mSelected ? engine::Vector3::one() : engine::Vector3::zero());
  // The start is set explicitly so the icon runs the full way between zero and one, whatever scale
  // it had when the state changed.
  tween->from = mSelected ? engine::Vector3::zero() : engine::Vector3::one();
  // Emptied before adding, so that quick repeated taps do not pile up finish handlers on one
  // tween.
  tween->onFinished.clear();
  uikit::EventDelegate::Add(tween->onFinished, engine::Bind(this, [](SelectableItem* self) {
    // Tests the state at the end of the animation, not at its start: a row ticked again within the
    // 0.1 seconds keeps its icon.
    if (!self->mSelected && self->_selectIcon) self->_selectIcon->SetActive(false);
  }), true);
}

// A ticked start grows the icon through ChangeState; an unticked one hides it at once without
// animation.
void SelectableItem::InitState(bool sel) {
  if (sel) {
    set_Selected(true);
  } else {
    mSelected = false;
    equip_ui::Show(_selectIcon.get(), false);
  }
}

// ---- ItemSelectPopup

void ItemSelectPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  for (auto* r : {&_tabEquip, &_tabHero, &_tabSoul, &_closeBtn, &_confirmBtn, &_pageEquip, &_pageHero, &_pageSoul}) v.Visit(*r);
  v.Visit(_labelAmount);
  v.Visit(_glyphProto);
  v.Visit(_heroProto);
  v.Visit(_soulProto);
  // The rows cloned at run time are visited along with the references set up beforehand.
  for (auto* list : {&m_heroItems, &m_glyphItems, &m_soulItems})
    for (auto& r : *list) v.Visit(r);
}

void ItemSelectPopup::Start() {
  uikit::OnClick(_tabEquip.get(), this, [](ItemSelectPopup* self) { self->SetTabIndex(TabIndex::Equip); });
  uikit::OnClick(_tabHero.get(), this, [](ItemSelectPopup* self) { self->SetTabIndex(TabIndex::Hero); });
  uikit::OnClick(_tabSoul.get(), this, [](ItemSelectPopup* self) { self->SetTabIndex(TabIndex::Soul); });
  uikit::OnClick(_closeBtn.get(), this, [](ItemSelectPopup* self) { self->Close(); });
  uikit::OnClick(_confirmBtn.get(), this, [](ItemSelectPopup* self) { self->Confirm(); });
  PanelBase::Start();
}

// Makes one row for each candidate by cloning `proto` beside itself. `fill` writes the candidate's
// data into the row and `ticked` says whether it was already selected. Rows are added to `rows` in
// candidate order, which SetTabIndex relies on for their positions. Without a prototype nothing is
// made, and with an empty list the prototype is just hidden.
template <class Candidate, class Fill, class Ticked>
void ItemSelectPopup::CreateItems(const std::vector<Candidate>& list, SelectableItem* proto,
                                  std::vector<engine::Ref<SelectableItem>>& rows, Fill fill, Ticked ticked) {
  if (!proto) return;
  if (list.empty()) {
    proto->gameObject()->SetActive(false);
    return;
  }
  // The prototype is on only while it is being copied, so that the clones start out active; it is
  // hidden again after the loop.
  proto->gameObject()->SetActive(true);
  for (size_t i = 0; i < list.size(); ++i) {
    engine::GameObject* go = engine::Instantiate(proto->gameObject(), proto->transform()->parent());
    go->set_name("Row" + std::to_string(i + 1));
    auto* row = go->GetComponent<SelectableItem>();
    if (!row) continue;
    fill(row, list[i]);
    if (ticked(list[i])) row->InitState(true);
    row->SetClickCallback(engine::Bind(this, &ItemSelectPopup::ClickItem));
    go->transform()->set_localScale(engine::Vector3::one());
    // Rows run downwards from the prototype's parent: the first lies at y 0, the second at -135,
    // the third at -270.
    go->transform()->set_localPosition({0, ITEM_OFFSET_Y * static_cast<float>(i), 0});
    rows.emplace_back(row);
  }
  proto->gameObject()->SetActive(false);
}

// Order matters here: the selection is read before the rows are made, since it decides which of
// them start ticked, and the tab is chosen last, since opening a page animates the rows that exist
// by then. A bundle without "heroes" or "souls" is logged and leaves that list empty, but the
// popup still opens.
void ItemSelectPopup::initialize(const BundlePtr& bundle) {
  TabIndex first = TabIndex::Equip;
  if (bundle) {
    meltType_ = static_cast<MeltPack>(bundle->getValue<int>("ePACK_TYPE"));
    mSelectedEquips = bundle->getValue<std::vector<int>>("equipsPos");
    mSelectedHeros = bundle->getValue<std::vector<int>>("herosPos");
    mSelectedSoul = bundle->getValue<std::vector<module_hero::PBHeroSoulMelt>>("SoulPos");
    if (bundle->contains("heroes")) {
      m_validHeroes = bundle->getValue<std::vector<module_hero::PBHero>>("heroes");
    } else {
      engine::Debug::LogError("Must contain Key : 'heroes', Value : List<PBHero>!");
    }
    if (bundle->contains("souls")) {
      m_validSouls = bundle->getValue<std::vector<module_props::PBPropsGrid2>>("souls");
    } else {
      engine::Debug::LogError("Must contain Key : 'souls', Value : List<PBPropsGrid2>!");
    }
    ItemSelectCallback = bundle->getValue<ItemSelectDelegate>("callback");
    if (bundle->contains("tabIndex")) first = static_cast<TabIndex>(bundle->getValue<int>("tabIndex"));
  }
  RefreshSelectedAmount();
  CreateItems(m_validHeroes, _heroProto.get(), m_heroItems,
              [](SelectableItem* row, const module_hero::PBHero& h) { row->SetHeroData(h); },
              [this](const module_hero::PBHero& h) {
                // An earlier choice is recognised by its pack position, the same key that
                // ClickItem adds and removes.
                return std::find(mSelectedHeros.begin(), mSelectedHeros.end(), h.pack_pos()) != mSelectedHeros.end();
              });
  CreateItems(m_validSouls, _soulProto.get(), m_soulItems,
              [](SelectableItem* row, const module_props::PBPropsGrid2& g) { row->InitSoulData(g); },
              [this](const module_props::PBPropsGrid2& g) { return HasSoul(mSelectedSoul, g.pos()); });
  // The pack type outranks "tabIndex": a bundle with type Hero and tabIndex 0, the soul tab, still
  // opens on heroes. The requested tab counts just for the other types, such as Equip. Without a
  // bundle the type is still None, so heroes come first.
  if (meltType_ == MeltPack::Soul) {
    first = TabIndex::Soul;
  } else if (meltType_ == MeltPack::None || meltType_ == MeltPack::Hero) {
    first = TabIndex::Hero;
  }
  // This already applies the rule against mixing: opening on heroes drops souls passed in as
  // selected, and the other way round.
  SetTabIndex(first);
  engine::GameObject* checked = first == TabIndex::Equip ? _tabEquip.get() : first == TabIndex::Hero ? _tabHero.get() : _tabSoul.get();
  if (auto* radio = checked ? checked->GetComponent<UIRadioButton>() : nullptr) radio->set_isChecked(true);
}

// Changes the marks on the rows only; the caller has to empty the matching selection vector
// itself, or the count would still include the entries.
void ItemSelectPopup::ClearItemChangeState(std::vector<engine::Ref<SelectableItem>>& items) {
  for (auto& r : items)
    if (r) r->set_Selected(false);
}

// Heroes and souls exclude each other, so entering one page discards the other's selection and
// sets the type that Confirm reports. The equipment page clears nothing and leaves the type as it
// was, and selected equipment survives each change of tab.
void ItemSelectPopup::SetTabIndex(TabIndex index) {
  if (index == TabIndex::Hero) {
    mSelectedSoul.clear();
    ClearItemChangeState(m_soulItems);
    meltType_ = MeltPack::Hero;
  } else if (index == TabIndex::Soul) {
    mSelectedHeros.clear();
    ClearItemChangeState(m_heroItems);
    meltType_ = MeltPack::Soul;
  }
  RefreshSelectedAmount();
  // The chosen page's tab is drawn lit, however the page was chosen.
  for (const auto& [tab, shows] : {std::pair{_tabEquip.get(), TabIndex::Equip}, std::pair{_tabHero.get(), TabIndex::Hero},
                                   std::pair{_tabSoul.get(), TabIndex::Soul}})
    if (auto* radio = tab ? tab->GetComponent<UIRadioButton>() : nullptr) radio->set_isChecked(index == shows);
  // The clearing, counting and lighting above run even for the page already open; what follows
  // would needlessly replay the entrance.
  if (index == mTabIndex) return;
  mTabIndex = index;
  equip_ui::Show(_pageEquip.get(), index == TabIndex::Equip);
  equip_ui::Show(_pageHero.get(), index == TabIndex::Hero);
  equip_ui::Show(_pageSoul.get(), index == TabIndex::Soul);
  auto& rows = index == TabIndex::Equip ? m_glyphItems : index == TabIndex::Hero ? m_heroItems : m_soulItems;
  if (rows.empty() || !rows.front()) return;
  // The rows share one parent, and moving it back to the origin returns a scrolled list to its
  // top.
  if (engine::Transform* parent = rows.front()->transform()->parent()) parent->set_localPosition(engine::Vector3::zero());
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i]) continue;
    const float y = ITEM_OFFSET_Y * static_cast<float>(i);
    // Each row is parked off to the side first, because its tween starts late and the row would
    // otherwise be seen in its final place during the delay. The fourth row, with i = 3, waits
    // 0.15 seconds at x 640 and y -405, then slides to x 0 in 0.25 seconds.
    rows[i]->transform()->set_localPosition({640, y, 0});
    auto* tween = uikit::TweenPosition::Begin(rows[i]->gameObject(), 0.25f, {0, y, 0});
    tween->from = {640, y, 0};
    tween->delay = 0.05f * static_cast<float>(i);
  }
}

void ItemSelectPopup::ClickItem(MeltPack packType, int propPos, const module_hero::PBHeroSoulMelt& soul, SelectableItem* item) {
  if (!item) return;
  // For souls this picks the equipment list, but the soul branches below work on mSelectedSoul and
  // do not touch `list`.
  auto& list = packType == MeltPack::Hero ? mSelectedHeros : mSelectedEquips;
  if (item->Selected()) {
    if (packType == MeltPack::Soul) {
      // If the selection does not hold the entry, nothing changes, neither the row's mark nor the
      // count.
      if (!HasSoul(mSelectedSoul, soul.soul_pos())) return;
      std::erase_if(mSelectedSoul, [&](const auto& s) { return s.soul_pos() == soul.soul_pos(); });
    } else {
      auto it = std::find(list.begin(), list.end(), propPos);
      if (it == list.end()) return;
      list.erase(it);
    }
    item->set_Selected(false);
  } else {
    // The limit is tested only when ticking, so with six chosen a seventh tap is ignored but any
    // ticked row can still be released.
    if (mSelectedAmount >= mMaxAmount) return;
    if (packType == MeltPack::Soul) {
      // An entry already selected is not added twice; the row merely gets its mark.
      if (!HasSoul(mSelectedSoul, soul.soul_pos())) mSelectedSoul.push_back(soul);
    } else if (std::find(list.begin(), list.end(), propPos) == list.end()) {
      list.push_back(propPos);
    }
    item->set_Selected(true);
  }
  RefreshSelectedAmount();
}

// Counts entries, not pieces: two heroes and one equipment give "3/6", and a stack of 30 souls
// adds one. It must run after each change to the selection vectors, because ClickItem compares
// this stored total with the limit.
void ItemSelectPopup::RefreshSelectedAmount() {
  mSelectedAmount = static_cast<int>(mSelectedHeros.size() + mSelectedEquips.size() + mSelectedSoul.size());
  // The total is already stored at this point, so the limit holds even without a label.
  if (!_labelAmount) return;
  _labelAmount->set_text(std::to_string(mSelectedAmount) + "/" + std::to_string(mMaxAmount));
  auto* up = uikit::TweenScale::Begin(_labelAmount->gameObject(), 0.2f, {1.2f, 1.2f, 0});
  // The finish handler holds a reference it can test, because the label may be gone by the time
  // the 0.2 second growth ends.
  engine::Ref<uikit::UILabel> label(_labelAmount.get());
  uikit::EventDelegate::Add(up->onFinished, [label] {
    if (label) uikit::TweenScale::Begin(label->gameObject(), 0.1f, engine::Vector3::one());
  }, true);
}

void ItemSelectPopup::Confirm() {
  if (ItemSelectCallback) {
    // The type passed along is the one left by the last hero or soul page shown, or the bundle's
    // own type if neither was opened.
    ItemSelectCallback(mSelectedEquips, mSelectedHeros, mSelectedSoul, meltType_);
  } else {
    engine::Debug::LogError("ItemSelectCallback is null.");
  }
  Close();
}

void ItemSelectPopup::Close() { PanelManager::Instance().ClosePopup(kPath); }

// Leaves without calling the callback, so ticks changed since opening are dropped.
bool ItemSelectPopup::onBackKey() {
  Close();
  return true;
}
