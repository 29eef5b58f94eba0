/*
 * Runs the furnace screen, where heroes, soul stacks and glyphs are put into a fixed set of slots
 * and melted by the server. mHerosPos, mEquipsPos and mSoulMelt hold the selection that the
 * requests carry, while the slots just picture it, so the two have to change together. A selection
 * comes from the select popup through ItemSelect or from an auto-add button through AutoAdd, and
 * can lead to a preview request. Replies arrive as bus messages in HandleMessage. A melt reply
 * starts a timed effect, and the end of that effect clears the selection, rebuilds the candidates
 * and shows the gains.
 */
#include "equip/smithy_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "config/proto_manager.h"
#include "config/table_rows.h"
#include "config/tables/game_consts.h"
#include "config/tables/gem_glyph.h"
#include "config/tables/hero.h"
#include "config/tables/item.h"
#include "core/alert_data.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "equip/equip_widgets.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/request_access.h"
#include "player/model/gain_props_request.h"
#include "player/model/hero_team.h"
#include "player/model/pack_data.h"
#include "player/model/player_data.h"
#include "shop/module_shop.pb.h"
#include "tween/audio/audio_manager.h"
#include "tween/tweener/tweener_transform.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "ui/ui_config.h"
#include "uikit/ui_event_listener.h"
#include "widgets/cards/card_creater.h"
#include "widgets/cards/hero_card.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/ui_widget_depth_fixer.h"
#include "world/scene_manager.h"
#include "ui/overlay/toasts.h"

namespace {

using Strings = std::vector<std::string>;
constexpr const char* kFurnaceEffect = "effects/UI/UI_ronglian/UI_ronglian_001";

using net_access::Request;


using config_tables::HeroRow;

// The hero row of a soul stack's hero; null when any row is missing.
const HeroConfigData* SoulHero(const module_props::PBPropsGrid2& grid) {
  if (!grid.has_props() || !grid.props().has_props_info()) return nullptr;
  auto* souls = ProtoManager::Instance().getProto<SoulConfig>();
  const SoulConfigData* soul = souls ? souls->getSoulConfigDataBySoulId(grid.props().props_info().props_info_id()) : nullptr;
  return soul ? HeroRow(soul->HeroId) : nullptr;
}

// A soul stack is identified by its bag position alone; the amount in the entry plays no part in
// the match.
bool HasSoulAt(const std::vector<module_hero::PBHeroSoulMelt>& souls, int pos) {
  return std::any_of(souls.begin(), souls.end(), [pos](const auto& s) { return s.soul_pos() == pos; });
}

bool Contains(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

// Draws the eye to a changed number: the label grows to 1.3 within 0.25 s, and the finish callback
// then shrinks it to normal size over 0.3 s, 0.55 s in all.
void Pop(uikit::UILabel* label) {
  if (!label) return;
  auto* up = uikit::TweenScale::Begin(label->gameObject(), 0.25f, {1.3f, 1.3f, 1.3f});
  uikit::EventDelegate::Add(up->onFinished, engine::Bind(label, [](uikit::UILabel* l) {
    uikit::TweenScale::Begin(l->gameObject(), 0.3f, engine::Vector3::one());
  }), true);
}

}  // namespace

// ---- MeltSlot

void MeltSlot::VisitRefs(engine::RefVisitor& v) {
  for (auto* r : {&_addIcon, &_btnRemove, &_effectSlot, &mIconObject}) v.Visit(*r);
  v.Visit(mTweenAlpha);
  v.Visit(_SoulNum);
  v.Visit(TDSoltEffect);
}

// A slot can be filled before its Start runs. The state check keeps the remove button and the soul
// count of such a slot from being hidden again.
void MeltSlot::Start() {
  if (mSlotState == SlotState::Empty) {
    equip_ui::Show(_btnRemove.get(), false);
    if (_SoulNum) _SoulNum->gameObject()->SetActive(false);
  }
}

void MeltSlot::SetAddItemCallback(AddMeltItemDelegate cb) {
  mAdd = std::move(cb);
  // The click is taken by the whole slot whether it is empty or filled, so tapping a filled slot
  // opens the selection too.
  uikit::OnClick(gameObject(), this, [](MeltSlot* self) {
    if (self->mAdd) self->mAdd();
  });
}

void MeltSlot::SetRemoveItemCallback(RemoveMeltItemDelegate cb) {
  mRemove = std::move(cb);
  uikit::OnClick(_btnRemove.get(), this, [](MeltSlot* self) {
    // Type and position are read at the moment of the click and not when the callback is set. One
    // registration therefore serves whatever the slot holds later, and an empty slot reports
    // nothing.
    if (self->mRemove && self->mSlotState == SlotState::Fill) self->mRemove(self->mPackType, self->mPropPos, self);
  });
}

// Returns the slot to Empty and destroys its icon. mPackType keeps its old value, so it means
// something just while the state is Fill; ItemSelect checks the state before it reads the type.
void MeltSlot::ClearData() {
  if (mIconObject) engine::Object::Destroy(mIconObject.get());
  mIconObject = nullptr;
  mPropPos = -1;
  mSlotState = SlotState::Empty;
  if (mTweenAlpha) mTweenAlpha->from = 1.0f;
  equip_ui::Show(_btnRemove.get(), false);
  if (_SoulNum) _SoulNum->gameObject()->SetActive(false);
}

// Shows one item, found by its position within the pack that packType names. The same number can
// be valid in several packs, so a position has no meaning without its type. The slot is cleared
// first and turns to Fill at the very end, which means that an item that can't be found leaves it
// Empty.
void MeltSlot::SetData(MeltPack packType, int propPos) {
  ClearData();
  mPackType = packType;
  mPropPos = propPos;
  const PlayerData& player = PlayerData::Instance();
  CardBase* icon = nullptr;
  switch (packType) {
    case MeltPack::Hero: {
      const module_hero::PBHero* hero = player.getHeroPkgInfoAt(propPos);
      if (!hero) break;
      if (HeroCard* card = HeroCard::createHeroCard(HeroCard::CardSize::Small)) {
        card->set_heroId(hero->base_info().hero_id());
        icon = card;
      }
      break;
    }
    case MeltPack::Soul: {
      const module_props::PBPropsGrid2* grid = player.getSoulPkgInfoAt(propPos);
      if (!grid) break;
      if (ItemCard* card = ItemCard::createItemCard(ItemCard::CardSize::Small)) {
        card->set_ItemId(grid->props().props_info().props_info_id());
        card->set_IsSoul(true);
        icon = card;
      }
      if (_SoulNum) {
        // ClearData has hidden the count, and just a soul stack turns it on again. Heroes and
        // glyphs therefore show no number even when the slot held souls before.
        _SoulNum->gameObject()->SetActive(true);
        _SoulNum->set_text(std::to_string(grid->props().props_info().props_num()));
      }
      break;
    }
    case MeltPack::Equip: {
      const module_props::PBPropsGrid2* grid = PackData::Instance().GetPropByPos(propPos);
      if (!grid) break;
      if (ItemCard* card = ItemCard::createItemCard(ItemCard::CardSize::Small)) {
        card->set_ItemId(grid->props().props_info().props_info_id());
        icon = card;
      }
      break;
    }
    default: engine::Debug::LogError("Only equip or hero can be melt."); return;
  }
  if (!icon) {
    engine::Debug::LogError("Holy shit.");
    return;
  }
  engine::Transform* t = icon->transform();
  t->SetParent(transform(), false);
  t->set_localPosition({3, 3, 0});
  t->set_localScale(engine::Vector3::one());
  UIWidgetDepthFixer::setBaseDepth(icon->gameObject(), 3);
  mIconObject = icon->gameObject();
  // From here on FirstEmpty passes over this slot, and the remove button and PlayEffect work on
  // it.
  mSlotState = SlotState::Fill;
  if (mTweenAlpha) mTweenAlpha->from = 0;
  equip_ui::Show(_btnRemove.get(), true);
}

void MeltSlot::PlayEffect() {
  if (_effectSlot) {
    // Switching the object off and on restarts the effect. Switching on an object that is already
    // active would change nothing, so a second melt would show no effect.
    _effectSlot->SetActive(false);
    _effectSlot->SetActive(true);
  }
  // The effect is hidden after 3 s, just before the panel's end call at 3.2 s empties the slots.
  TDSoltEffect = TweenerDelay::Delay(gameObject(), 3.0f);
  TDSoltEffect->onFinish().push_back(engine::Bind(this, [](MeltSlot* self, TweenerBase*) {
    equip_ui::Show(self->_effectSlot.get(), false);
  }));
}

void MeltSlot::FinishEffect() {
  // Finishing the delay runs its callback, so the effect is hidden at once and not when the 3 s
  // are over.
  if (TDSoltEffect) TDSoltEffect->Finish();
}

// ---- SmithPreviewItem

void SmithPreviewItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(cardRoot);
  v.Visit(itemNameAndNum);
  v.Visit(m_iconSmall);
  v.Visit(mCard);
}

// Shortens amounts from 10000 up to units of ten thousand, cut down to full hundreds and without
// trailing zeros. 12345 is cut to 12300; its hundreds digit 3 asks for two decimals and gives
// 1.23. 12000 has hundreds digit 0 and thousands digit 2 and gives 1.2. 20050 is cut to 20000 and
// gives 2. Amounts are rounded down, so the text does not promise more than there is.
std::string SmithPreviewItem::AmountText(int64_t num) {
  if (num < 10000) return std::to_string(num);
  const int64_t hundreds = num / 100 * 100;
  const double value = static_cast<double>(hundreds) * 0.0001;
  const int hundredDigit = static_cast<int>(hundreds / 100 % 10);
  const int thousandDigit = static_cast<int>(hundreds / 1000 % 10);
  const int decimals = hundredDigit != 0 ? 2 : (thousandDigit == 0 ? 0 : 1);
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text + LanguageUtil::Get("Common_Ten_Thousand");
}

// Fills one preview row. A props_id of 1 marks a currency, whose name and colour come from the
// item table; other kinds take both from the card that is created for them. When neither source
// answers, the name stays empty and the colour 1. A null pointer leaves the row as it was.
void SmithPreviewItem::SetPropsInfo(const module_props::PBPropsInfo* p) {
  if (!p) return;
  std::string name;
  int color = 1;
  if (p->props_id() == 1) {
    // A currency row shows its small icon only: an item card from an earlier preview goes.
    if (mCard) engine::Object::Destroy(mCard.get());
    mCard = nullptr;
    if (m_iconSmall) {
      m_iconSmall->gameObject()->SetActive(true);
      m_iconSmall->set_spriteName(ConsumeIcon::getIconName(p->props_info_id()));
    }
    auto* items = ProtoManager::Instance().getProto<ItemConfig>();
    if (const ItemConfigData* row = items ? items->getItemConfigData(p->props_info_id()) : nullptr) {
      name = row->ItemName;
      color = row->ItemColor;
    }
  } else {
    // Rows are reused between previews, so this one may still show the icon of a currency from the
    // last time.
    if (m_iconSmall) m_iconSmall->gameObject()->SetActive(false);
    if (mCard) engine::Object::Destroy(mCard.get());
    if (CardBase* card = CardCreater::CreateCard(p->props_id(), p->props_info_id(), p->props_type())) {
      card->transform()->SetParent(cardRoot.get(), false);
      card->transform()->set_localPosition(engine::Vector3::zero());
      card->transform()->set_localScale(engine::Vector3::one());
      UIWidgetDepthFixer::setBaseDepth(card->gameObject(), 4);
      mCard = card->gameObject();
      name = card->CardName();
      color = card->CardColor();
    }
  }
  equip_ui::SetText(itemNameAndNum.get(), LanguageUtil::Get("Smithy_Preview", Strings{ConstDefine::GetColoredString(name, color),
                                                                                     AmountText(p->props_num())}));
}

// ---- SmithPreview

void SmithPreview::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_item);
  v.Visit(_itemRoot);
  v.Visit(_itemTitle);
  for (auto& i : mItems) v.Visit(i);
}

// Brings the number of rows to the length of the list and then fills them, so rows from the last
// preview are reused. Going from 3 entries to 5 clones two more rows; going from 5 to 2 destroys
// the last three. The pointers handed to the rows lead into the list and are good during this
// call; SetPropsInfo copies what it needs.
void SmithPreview::Refresh(const std::vector<module_props::PBPropsInfo>& list) {
  if (!_item || !_itemRoot) return;
  while (mItems.size() < list.size()) {
    engine::GameObject* go = engine::Instantiate(_item.get(), _itemRoot.get());
    go->set_name("Row" + std::to_string(mItems.size() + 1));
    go->transform()->set_localScale(engine::Vector3::one());
    go->transform()->set_localPosition(engine::Vector3::zero());
    go->SetActive(true);
    // An entry is added even when the clone has no SmithPreviewItem. The loop counts on the size
    // growing with each clone, and the later code tests for null.
    mItems.emplace_back(go->GetComponent<SmithPreviewItem>());
  }
  while (mItems.size() > list.size()) {
    if (mItems.back()) engine::Object::Destroy(mItems.back()->gameObject());
    mItems.pop_back();
  }
  for (size_t i = 0; i < list.size(); ++i)
    if (mItems[i]) mItems[i]->SetPropsInfo(&list[i]);
  if (_itemTitle) {
    _itemTitle->gameObject()->SetActive(!mItems.empty());
    // The title takes the place after the last row. With 3 rows at offsets 0, 1 and 2 it stands at
    // 3 * ITEM_OFFSET_Y; with no rows it is hidden.
    _itemTitle->set_localPosition({0, ITEM_OFFSET_Y * static_cast<float>(mItems.size()), 0});
  }
  for (size_t i = 0; i < mItems.size(); ++i) {
    if (!mItems[i]) continue;
    engine::Transform* t = mItems[i]->transform();
    t->set_localPosition({ITEM_OFFSET_X, ITEM_OFFSET_Y * static_cast<float>(i), t->localPosition().z});
  }
}

// ---- SmithyPanel

SmithyPanel::SmithyPanel(const SmithyPanel& o)
    : PanelBase(o), IMsgHandler(o),
      _btnMystery(o._btnMystery),
      _btnAddHero(o._btnAddHero),
      _btnAddGlyph(o._btnAddGlyph),
      _btnAddSoul(o._btnAddSoul),
      _btnMelt(o._btnMelt),
      m_btnBack(o.m_btnBack),
      m_maskCollider(o.m_maskCollider),
      _slotProto(o._slotProto),
      _effectMelt(o._effectMelt),
      _effectFire(o._effectFire),
      smithPreview(o.smithPreview),
      _partLeft(o._partLeft),
      _partRight(o._partRight),
      m_LuziTrans(o.m_LuziTrans),
      _effectLuZiRoot(o._effectLuZiRoot),
      _valueSoul(o._valueSoul),
      _valueReiki(o._valueReiki) {}

// The bus holds a pointer to this handler, so the panel is taken off here as well as in OnDestroy.
// A message sent after the panel is gone would otherwise reach a dead object.
SmithyPanel::~SmithyPanel() { MsgManager::Instance().RemoveMsgHandler(this); }

void SmithyPanel::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  for (auto* r : {&_btnMystery, &_btnAddHero, &_btnAddGlyph, &_btnAddSoul, &_btnMelt, &m_btnBack, &_slotProto, &_effectMelt,
                  &_effectFire})
    v.Visit(*r);
  v.Visit(m_maskCollider);
  v.Visit(smithPreview);
  for (auto* r : {&_partLeft, &_partRight, &m_LuziTrans, &_effectLuZiRoot}) v.Visit(*r);
  v.Visit(_valueSoul);
  v.Visit(_valueReiki);
  for (auto& s : mSlots) v.Visit(s);
  for (auto* r : {&TDfireGoS, &TDfireGoE, &TDEffectS, &TDEffectE}) v.Visit(*r);
}

// Hides the surrounding bars, switches to the main scene and marks the matching tab. The mask
// starts disabled, since it catches taps just while a melt effect runs.
void SmithyPanel::OnEnable() {
  MsgManager& bus = MsgManager::Instance();
  bus.SendMsg(MsgID::HIDE_BASE_UI_TOP);
  bus.SendMsg(MsgID::HIDE_BASE_UI_BOTTOM);
  // The count goes up before the scene change is requested, and the callback takes it down again.
  // In this order the two balance even if the callback runs at once.
  increaseInitCount();
  SceneManager::ChangeScene<std::string>(
      "main",
      engine::Bind(this, [](SmithyPanel* self, const std::string&, const std::string&) {
        self->decreaseInitCount();
      }),
      std::string("main"));
  auto tag = std::make_shared<Bundle>();
  tag->setValue("tag", std::string("main"));
  bus.SendMsg(MsgID::SWITCH_BASE_UI_CURRENT, tag);
  if (m_maskCollider) m_maskCollider->enabled = false;
}

void SmithyPanel::Start() {
  equip_ui::SetText(_valueSoul.get(), LanguageUtil::Get("Common_Num", Strings{std::to_string(PlayerData::Instance().soulValue)}));
  if (auto* effect = engine::Resources::Load<engine::GameObject>(kFurnaceEffect); effect && _effectLuZiRoot) {
    engine::GameObject* fx = engine::Instantiate(effect, _effectLuZiRoot.get());
    fx->transform()->set_localScale(engine::Vector3::one());
    fx->transform()->set_localPosition(engine::Vector3::zero());
  }
  MsgManager& bus = MsgManager::Instance();
  // These are the three messages HandleMessage knows. An id added there has to be added here too,
  // or it will not arrive.
  for (int id : {MsgID::SMITHY_MELT_PROPS, MsgID::SMITHY_REFRESH, MsgID::SMITHY_PREVIEW}) bus.AddMsgHandler(id, this);
  uikit::OnClick(_btnMelt.get(), this, [](SmithyPanel* self) { self->OnClickMelt(); });
  uikit::OnClick(_btnAddHero.get(), this, [](SmithyPanel* self) { self->OnAutoAddHeroes(); });
  uikit::OnClick(_btnAddGlyph.get(), this, [](SmithyPanel* self) { self->OnAutoAddGlyphs(); });
  uikit::OnClick(_btnAddSoul.get(), this, [](SmithyPanel* self) { self->OnAutoAddSouls(); });
  // A tap on the mask cuts the running effect short. The collider is enabled by the melt reply and
  // disabled when the effect ends.
  if (m_maskCollider)
    uikit::OnClick(m_maskCollider->gameObject(), this, [](SmithyPanel* self) { self->closeEffect(); });
  uikit::OnClick(m_btnBack.get(), this, [](SmithyPanel* self) { self->onBackKey(); });
  uikit::OnClick(_btnMystery.get(), this,
                 [](SmithyPanel*) { Request().shopGetInfo(module_shop::SHOP_TYPE_MYSTICAL, 2); });
  // The level is compared in OnAutoAddGlyphs; without the table it keeps the value it was
  // constructed with.
  if (auto* unlocks = ProtoManager::Instance().getProto<GlyhpUnlockConfig>()) mGlyphUnlockLevel = unlocks->GetRequireRoleLevel(0);
  PanelBase::Start();
  // Undoes the UI scale for the furnace: with a scale of 0.8 it gets 1 / 0.8 = 1.25. The test for
  // a scale above zero also guards the division.
  if (UIConfig* config = gameObject()->GetComponentInParent<UIConfig>(true); config && config->Scale() > 0 && m_LuziTrans) {
    const float s = 1.0f / config->Scale();
    m_LuziTrans->set_localScale({s, s, s});
  }
}

void SmithyPanel::OnDestroy() { MsgManager::Instance().RemoveMsgHandler(this); }

// Builds the slots from the prototype, slides the two halves in and loads the candidates. Even
// indices go to the left part and odd ones to the right, with i / 2 as the row: index 5 becomes
// Slot6, on the right in the third row. FirstEmpty goes through the indices in order, so slots
// fill from left to right, row by row.
void SmithyPanel::initialize(const BundlePtr&) {
  if (_slotProto) {
    // The prototype is active while it is copied, so the copies come out active, and it is hidden
    // again after the loop.
    _slotProto->SetActive(true);
    for (int i = 0; i < SLOT_MAX_AMOUNT; ++i) {
      engine::Transform* parent = (i % 2 == 0 ? _partLeft : _partRight).get();
      engine::GameObject* go = engine::Instantiate(_slotProto.get(), parent);
      go->set_name("Slot" + std::to_string(i + 1));
      go->transform()->set_localScale(engine::Vector3::one());
      go->transform()->set_localPosition({0, static_cast<float>(i / 2) * SLOT_OFFSET_Y, 0});
      auto* slot = go->GetComponent<MeltSlot>();
      if (slot) {
        slot->SetAddItemCallback(engine::Bind(this, &SmithyPanel::AddItem));
        slot->SetRemoveItemCallback(engine::Bind(this, &SmithyPanel::RemoveItem));
      }
      mSlots[static_cast<size_t>(i)] = slot;
    }
    _slotProto->SetActive(false);
  }
  // Moves a part to its outer starting point at once and lets it glide to its place in 0.3 s. Just
  // x changes; y and z stay as the layout has them.
  auto slide = [](engine::Transform* part, float to, float from) {
    if (!part) return;
    part->set_localPosition({from, part->localPosition().y, part->localPosition().z});
    TweenerPositionX::To(part->gameObject(), 0.3f, to)->set_ease(TweenerBase::Ease::CubicIn);
  };
  slide(_partLeft.get(), -PART_TO_X2, -PART_TO_X2 - PART_FROM_DIS);
  slide(_partRight.get(), PART_TO_X, PART_TO_X + PART_FROM_DIS);
  PrepareData();
  RefreshValue();
}

// Three-way comparison that puts the least valuable hero first: lower aptitude, then lower level.
// A hero of aptitude 12 at level 30 comes before one of aptitude 13 at level 1. Missing data
// counts as a tie. Auto-add goes through this order from the front, so weak heroes are taken
// first.
int SmithyPanel::SortHeroes(const module_hero::PBHero& a, const module_hero::PBHero& b) {
  if (!a.has_base_info() || !b.has_base_info()) return 0;
  const HeroConfigData* ra = HeroRow(a.base_info().hero_id());
  const HeroConfigData* rb = HeroRow(b.base_info().hero_id());
  if (!ra || !rb) return 0;
  if (ra->aptitude != rb->aptitude) return ra->aptitude < rb->aptitude ? -1 : 1;
  if (a.base_info().hero_level() != b.base_info().hero_level()) return a.base_info().hero_level() < b.base_info().hero_level() ? -1 : 1;
  return 0;
}

// Orders soul stacks by the aptitude of their hero, lowest first, then by size with the larger
// stack first, then by soul id. Of two stacks with equal aptitude, 40 pieces come before 10, so
// that a limited number of slots takes in more souls.
int SmithyPanel::SortSoul(const module_props::PBPropsGrid2& a, const module_props::PBPropsGrid2& b) {
  auto* souls = ProtoManager::Instance().getProto<SoulConfig>();
  if (!souls || !a.has_props() || !b.has_props() || !a.props().has_props_info() || !b.props().has_props_info()) return 0;
  const SoulConfigData* sa = souls->getSoulConfigDataBySoulId(a.props().props_info().props_info_id());
  const SoulConfigData* sb = souls->getSoulConfigDataBySoulId(b.props().props_info().props_info_id());
  const HeroConfigData* ha = sa ? HeroRow(sa->HeroId) : nullptr;
  const HeroConfigData* hb = sb ? HeroRow(sb->HeroId) : nullptr;
  if (!ha || !hb) return 0;
  if (ha->aptitude != hb->aptitude) return ha->aptitude < hb->aptitude ? -1 : 1;
  const int na = a.props().props_info().props_num(), nb = b.props().props_info().props_num();
  if (na != nb) return na > nb ? -1 : 1;
  if (sa->SoulId != sb->SoulId) return sa->SoulId < sb->SoulId ? -1 : 1;
  return 0;
}

// Rebuilds the lists of heroes and souls that may be melted. Heroes in the main or support team
// and protected ones are left out, so they can be neither offered in the popup nor added
// automatically. The lists hold copies, which go stale when the packs change; that is why they are
// rebuilt after a melt and on a refresh.
void SmithyPanel::PrepareData() {
  const PlayerData& player = PlayerData::Instance();
  m_validHeroes.clear();
  for (const auto& [pos, hero] : player.heroPackage) {
    if (!hero) continue;
    if (player.heroTeam && player.heroTeam->getTeamIndex(hero->pack_pos()) >= 0) continue;
    if (player.heroSupportTeam && player.heroSupportTeam->getTeamIndex(hero->pack_pos()) >= 0) continue;
    if (hero->base_info().is_protect()) continue;
    m_validHeroes.push_back(*hero);
  }
  // A stable sort keeps the package order for entries that compare equal, so ties come out the
  // same way after each rebuild.
  std::stable_sort(m_validHeroes.begin(), m_validHeroes.end(),
                   [](const auto& a, const auto& b) { return SortHeroes(a, b) < 0; });
  m_validSouls.clear();
  for (const ConstGridPtr& g : player.getSoulPkgInfo()) m_validSouls.push_back(*g);
  // The role's own soul stack is never offered.
  auto* souls = ProtoManager::Instance().getProto<SoulConfig>();
  for (auto it = m_validSouls.begin(); it != m_validSouls.end(); ++it) {
    const SoulConfigData* row = souls ? souls->getSoulConfigDataBySoulId(it->props().props_info().props_info_id()) : nullptr;
    if (row && row->HeroId >= 300001 && row->HeroId <= 300999) {
      // Erasing makes the iterator unusable, so the loop has to end right here. At most one stack
      // is removed.
      m_validSouls.erase(it);
      break;
    }
  }
  std::stable_sort(m_validSouls.begin(), m_validSouls.end(), [](const auto& a, const auto& b) { return SortSoul(a, b) < 0; });
}

// Rewrites the two amounts just when they have changed, so that the pop animation marks a real
// change. For souls the last shown value is kept in TempSoul; for reiki the label's own text is
// read back.
void SmithyPanel::RefreshValue() {
  const PlayerData& player = PlayerData::Instance();
  if (player.soulValue != TempSoul) {
    TempSoul = player.soulValue;
    equip_ui::SetText(_valueSoul.get(), LanguageUtil::Get("Common_Num", Strings{std::to_string(TempSoul)}));
    Pop(_valueSoul.get());
  }
  if (_valueReiki) {
    int shown = 0;
    try {
      shown = std::stoi(_valueReiki->text());
    } catch (const std::exception&) {
      // An empty or non-numeric label makes stoi throw. The value -1 then differs from an ordinary
      // amount, 0 included, so the label gets its first number.
      shown = -1;
    }
    if (shown != player.reiki) {
      _valueReiki->set_text(std::to_string(player.reiki));
      Pop(_valueReiki.get());
    }
  }
}

// Opens the select popup with the current selection, the candidates and a callback. The popup gets
// copies, so nothing changes here until it calls ItemSelect with its result.
void SmithyPanel::AddItem() {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("equipsPos", mEquipsPos);
  bundle->setValue("herosPos", mHerosPos);
  bundle->setValue("SoulPos", mSoulMelt);
  bundle->setValue("heroes", m_validHeroes);
  bundle->setValue("glyphs", m_validGlyphs);
  bundle->setValue("souls", m_validSouls);
  bundle->setValue("callback", ItemSelectDelegate(engine::Bind(this, &SmithyPanel::ItemSelect)));
  bundle->setValue("ePACK_TYPE", static_cast<int>(meltType_));
  PanelManager::Instance().ShowPopup("panels/ItemSelectPopup", bundle);
}

MeltSlot* SmithyPanel::FirstEmpty() const {
  for (const auto& s : mSlots)
    if (s && s->MeltSlotState() == MeltSlot::SlotState::Empty) return s.get();
  return nullptr;
}

// Takes the full new selection, not a difference, and changes just the slots concerned. With
// heroes {3, 7} before and {7, 9} now, the slot of 3 is cleared, 7 stays where it is, and 9 goes
// to the first empty slot. Clearing comes before placing so that freed slots can be used again.
void SmithyPanel::ItemSelect(const std::vector<int>& glyphs, const std::vector<int>& heros,
                             const std::vector<module_hero::PBHeroSoulMelt>& souls, MeltPack type) {
  meltType_ = type;
  for (const auto& s : mSlots) {
    if (!s || s->MeltSlotState() != MeltSlot::SlotState::Fill) continue;
    bool stays = true;
    // Positions are compared within the slot's own pack: hero 7 and glyph 7 are different things.
    switch (s->PackType()) {
      case MeltPack::Hero: stays = Contains(heros, s->PropPos()); break;
      case MeltPack::Soul: stays = HasSoulAt(souls, s->PropPos()); break;
      case MeltPack::Equip: stays = Contains(glyphs, s->PropPos()); break;
      default: break;
    }
    if (!stays) s->ClearData();
  }
  auto place = [this](MeltPack kind, int pos) {
    if (MeltSlot* s = FirstEmpty()) s->SetData(kind, pos);
  };
  for (int pos : glyphs)
    if (!Contains(mEquipsPos, pos)) place(MeltPack::Equip, pos);
  for (int pos : heros)
    if (!Contains(mHerosPos, pos)) place(MeltPack::Hero, pos);
  for (const auto& soul : souls)
    if (!HasSoulAt(mSoulMelt, soul.soul_pos())) place(MeltPack::Soul, soul.soul_pos());
  // The old lists are replaced after the placing, which needs them to tell new items from those
  // that already have a slot.
  mEquipsPos = glyphs;
  mHerosPos = heros;
  mSoulMelt = souls;
  SendPreview();
  CheckMeltBtnEffect();
}

// Takes one item out of the selection and empties its slot. The slot is cleared just when the
// position was found in the list, so both stay in step. The preview is asked for again, as the
// expected gains have changed.
void SmithyPanel::RemoveItem(MeltPack packType, int propPos, MeltSlot* slot) {
  auto dropFrom = [&](std::vector<int>& list) {
    auto it = std::find(list.begin(), list.end(), propPos);
    if (it == list.end()) return;
    list.erase(it);
    if (slot) slot->ClearData();
  };
  if (packType == MeltPack::Hero) dropFrom(mHerosPos);
  if (packType == MeltPack::Equip) dropFrom(mEquipsPos);
  if (packType == MeltPack::Soul) {
    auto it = std::find_if(mSoulMelt.begin(), mSoulMelt.end(), [propPos](const auto& s) { return s.soul_pos() == propPos; });
    if (it != mSoulMelt.end()) {
      mSoulMelt.erase(it);
      if (slot) slot->ClearData();
    }
  }
  SendPreview();
  CheckMeltBtnEffect();
}

void SmithyPanel::ClearSlots() {
  for (const auto& s : mSlots)
    if (s) s->ClearData();
}

// Resets type, lists and slots together; clearing just one of them would leave slots showing items
// that are no longer selected, or the reverse.
void SmithyPanel::ClearAll() {
  meltType_ = MeltPack::None;
  mHerosPos.clear();
  mEquipsPos.clear();
  mSoulMelt.clear();
  ClearSlots();
}

// Shared course of the three auto-add buttons. It starts from an empty selection, so items picked
// by hand are dropped. The candidates are then offered in order to the filler, which decides,
// fills the slot and records the position. The round ends when the slots are used up, the
// candidates run out or the filler says stop.
template <class Candidate, class Fill>
void SmithyPanel::AutoAdd(MeltPack type, const std::vector<Candidate>& candidates, const AutoAddTexts& texts, Fill fill) {
  ClearAll();
  meltType_ = type;
  if (!texts.refusal.empty() || candidates.empty()) {
    ToastText(texts.refusal.empty() ? texts.none : texts.refusal);
    // The selection has just been emptied, so a preview from before would no longer fit. A refusal
    // asks for none.
    if (texts.preview && texts.refusal.empty()) SendPreview();
    return;
  }
  size_t slot = 0;
  for (const Candidate& c : candidates) {
    while (slot < mSlots.size() && mSlots[slot] && mSlots[slot]->MeltSlotState() == MeltSlot::SlotState::Fill) ++slot;
    if (slot >= mSlots.size()) break;
    // The filler answers: 1 placed, 0 skipped, -1 stop.
    const int verdict = fill(c, mSlots[slot].get());
    if (verdict < 0) break;
    // Just a placed item uses up the slot; after a skipped one the next candidate is offered the
    // same slot.
    if (verdict > 0) ++slot;
  }
  if (texts.preview) SendPreview();
  CheckMeltBtnEffect();
}

// Offers the sorted heroes, weakest first, to AutoAdd. The hero is looked up again by position, as
// the candidate is a copy made earlier.
void SmithyPanel::OnAutoAddHeroes() {
  const PlayerData& player = PlayerData::Instance();
  AutoAdd(MeltPack::Hero, m_validHeroes, {LanguageUtil::Get("Smithy_Melt_Alert2"), "", true},
          [this, &player](const module_hero::PBHero& c, MeltSlot* slot) {
            const module_hero::PBHero* hero = player.getHeroPkgInfoAt(c.pack_pos());
            if (hero && (!hero->has_base_info() || hero->base_info().hero_id() < 0)) return 0;
            if (hero) {
              const HeroConfigData* row = HeroRow(hero->base_info().hero_id());
              // The first hero of a colour above 4 ends the round, and those behind it are not
              // looked at whatever their colour. Colour 4 is still added, and OnClickMelt then
              // asks for confirmation.
              if (row && row->color > 4) return -1;
            }
            if (Contains(mHerosPos, c.pack_pos())) return 0;
            if (slot) slot->SetData(MeltPack::Hero, c.pack_pos());
            mHerosPos.push_back(c.pack_pos());
            return 1;
          });
}

// Works like the hero version, with the colour of the soul's hero as the limit. A stack without a
// soul row is skipped, while a colour above 4 stops the round.
void SmithyPanel::OnAutoAddSouls() {
  const PlayerData& player = PlayerData::Instance();
  auto* souls = ProtoManager::Instance().getProto<SoulConfig>();
  AutoAdd(MeltPack::Soul, m_validSouls, {LanguageUtil::Get("Smithy_Melt_Alert5"), "", true},
          [this, &player, souls](const module_props::PBPropsGrid2& c, MeltSlot* slot) {
            const module_props::PBPropsGrid2* grid = player.getSoulPkgInfoAt(c.pos());
            if (!grid || !grid->has_props() || !grid->props().has_props_info()) return 0;
            const SoulConfigData* soul =
                souls ? souls->getSoulConfigDataBySoulId(grid->props().props_info().props_info_id()) : nullptr;
            if (!soul) return 0;
            const HeroConfigData* hero = HeroRow(soul->HeroId);
            if (hero && hero->color > 4) return -1;
            if (HasSoulAt(mSoulMelt, c.pos())) return 0;
            if (slot) slot->SetData(MeltPack::Soul, c.pos());
            module_hero::PBHeroSoulMelt melt;
            melt.set_soul_pos(c.pos());
            // The whole stack goes into the melt, not a part of it.
            melt.set_num(c.props().props_info().props_num());
            mSoulMelt.push_back(melt);
            return 1;
          });
}

void SmithyPanel::OnAutoAddGlyphs() {
  // Glyphs melt into nothing the preview shows, so none is asked for.
  AutoAddTexts texts{LanguageUtil::Get("Smithy_Melt_Alert3"), "", false};
  // A refusal text makes AutoAdd show it and stop before it looks at the candidates. With an
  // unlock level of 30, a player of level 29 gets the text and one of level 30 does not.
  if (PlayerData::Instance().level < mGlyphUnlockLevel)
    texts.refusal = LanguageUtil::Get("Smithy_Melt_Alert4", Strings{std::to_string(mGlyphUnlockLevel)});
  AutoAdd(MeltPack::Equip, m_validGlyphs, texts, [this](const module_props::PBPropsGrid2& c, MeltSlot* slot) {
    if (slot) slot->SetData(MeltPack::Equip, c.pos());
    mEquipsPos.push_back(c.pos());
    return 1;
  });
}

// Tells whether the selection holds something of high colour: the last colour above 4 that was
// met, else 4 if one was met, else 0. Colours 3, 4 and 5 give 5; 3 and 4 give 4; 3 alone gives 0.
// Glyphs are not looked at.
int SmithyPanel::IsShowAlertColor() const {
  const PlayerData& player = PlayerData::Instance();
  int last = 0;
  bool four = false;
  auto see = [&](const HeroConfigData* row) {
    if (!row) return;
    if (row->color > 4) last = row->color;
    if (row->color == 4) four = true;
  };
  for (int pos : mHerosPos)
    if (const module_hero::PBHero* hero = player.getHeroPkgInfoAt(pos)) see(HeroRow(hero->base_info().hero_id()));
  for (const auto& soul : mSoulMelt)
    if (const module_props::PBPropsGrid2* grid = player.getSoulPkgInfoAt(soul.soul_pos())) see(SoulHero(*grid));
  if (last > 4) return last;
  return four ? 4 : 0;
}

// Melts at once when the selected heroes and souls are below colour 4, and otherwise asks first.
// The OK handler reads the selection when it runs, so nothing is stored in the alert.
void SmithyPanel::OnClickMelt() {
  if (IsShowAlertColor() < 4) {
    SendMeltMsg();
    return;
  }
  auto alert = std::make_shared<AlertData>("", LanguageUtil::Get("Smithy_Melt_Alert6"), true);
  alert->labelOK = LanguageUtil::Get("Smithy_Melt");
  alert->setOKHandler<int>(engine::Bind(this, [](SmithyPanel* self, int) { self->SendMeltMsg(); }), 0);
  PanelManager::Instance().ShowAlert(alert);
}

void SmithyPanel::SendMeltMsg() {
  if (mHerosPos.empty() && mSoulMelt.empty() && mEquipsPos.empty()) {
    ToastText(LanguageUtil::Get("Smithy_Melt_Alert0"));
    return;
  }
  // The selection stays as it is after sending. It is cleared by the end of the effect or by a
  // refresh message, so the slots are still filled while the effect plays over them.
  Request().MeltProps(mHerosPos, mEquipsPos, mSoulMelt);
}

// The request takes heroes and souls but no glyphs. It is sent for an empty selection too, for
// instance after the last item was removed.
void SmithyPanel::SendPreview() { Request().MeltPreviewProps(mHerosPos, mSoulMelt); }

void SmithyPanel::CheckMeltBtnEffect() { equip_ui::Show(_effectMelt.get(), false); }

// A melt reply starts the effect and leaves the selection to MeltEffectEndCall. A refresh drops
// the selection straight away, with no effect and no gains shown. A preview reply fills the list
// of expected gains, and one without a result changes nothing.
void SmithyPanel::HandleMessage(int msgID, const BundlePtr& bundle) {
  switch (msgID) {
    case MsgID::SMITHY_MELT_PROPS:
      // While the effect runs, the mask takes the taps and turns them into closeEffect.
      if (m_maskCollider) m_maskCollider->enabled = true;
      if (smithPreview) smithPreview->gameObject()->SetActive(false);
      PlayEffect();
      if (bundle && bundle->contains("res")) {
        // The result is copied and kept until the end call, which shows the gains. PlayEffect has
        // merely started its delays by now, so the copy is in place in time.
        if (auto res = bundle->getValue<std::shared_ptr<module_hero::PBMsgMeltPropsRes>>("res")) m_meltRes = *res;
      }
      break;
    case MsgID::SMITHY_REFRESH:
      mHerosPos.clear();
      mEquipsPos.clear();
      mSoulMelt.clear();
      PrepareData();
      ClearSlots();
      RefreshValue();
      if (m_maskCollider) m_maskCollider->enabled = false;
      break;
    case MsgID::SMITHY_PREVIEW: {
      auto res = bundle ? bundle->getValue<std::shared_ptr<module_hero::PBMsgMeltPropsPreviewRes>>("res") : nullptr;
      if (!res) break;
      if (smithPreview) {
        smithPreview->gameObject()->SetActive(true);
        if (res->has_drop_list())
          smithPreview->Refresh({res->drop_list().props_list().begin(), res->drop_list().props_list().end()});
      }
      break;
    }
    default: break;
  }
}

// Counted from the call, the sound and the slot effects start at 0 s, the copy of the fire is made
// at 1 s and shown at 1.5 s, the slot effects go at 3 s, the end call runs at 3.2 s, and the fire
// is destroyed at 4 s.
void SmithyPanel::PlayEffect() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShortSound("audio/sound/wp_ronglian");
  for (const auto& s : mSlots)
    if (s && s->MeltSlotState() == MeltSlot::SlotState::Fill) s->PlayEffect();
  TDEffectS = TweenerDelay::Delay(gameObject(), 1.0f);
  TDEffectS->onFinish().push_back(engine::Bind(this, [](SmithyPanel* self, TweenerBase*) {
    self->PlayBaguaEffect();
    self->CheckMeltBtnEffect();
  }));
  TDEffectE = TweenerDelay::Delay(gameObject(), 3.2f);
  TDEffectE->onFinish().push_back(
      engine::Bind(this, [](SmithyPanel* self, TweenerBase*) { self->MeltEffectEndCall(); }));
}

// Plays the fire on a copy, so the template stays unchanged for the next melt. Both callbacks are
// bound to the copy: one shows it after 0.5 s, the other destroys it after 3 s.
void SmithyPanel::PlayBaguaEffect() {
  if (!_effectFire) return;
  engine::Transform* parent = _effectFire->transform()->parent();
  engine::GameObject* fire = engine::Instantiate(_effectFire.get(), parent);
  fire->set_name("Fire");
  fire->transform()->set_localPosition(_effectFire->transform()->localPosition());
  fire->transform()->set_localScale(engine::Vector3::one());
  TDfireGoS = TweenerDelay::Delay(gameObject(), 0.5f);
  TDfireGoS->onFinish().push_back(engine::Bind(fire, [](engine::GameObject* copy) { copy->SetActive(true); }));
  TDfireGoE = TweenerDelay::Delay(gameObject(), 3.0f);
  TDfireGoE->onFinish().push_back(engine::Bind(fire, [](engine::GameObject* copy) { engine::Object::Destroy(copy); }));
}

// Closes a melt: the selection goes, the candidates are read anew from the player's packs, and the
// gains pop up. The mask is released here, which makes the panel usable again.
void SmithyPanel::MeltEffectEndCall() {
  mHerosPos.clear();
  mEquipsPos.clear();
  mSoulMelt.clear();
  PrepareData();
  ClearSlots();
  RefreshValue();
  CheckMeltBtnEffect();
  if (m_meltRes) {
    GainPropsRequest::Of(m_meltRes->props_list().props_info_list()).ShowOn(PanelManager::Instance());
  }
  if (m_maskCollider) m_maskCollider->enabled = false;
  // The stored result is dropped, so a later melt whose reply carries no result does not show
  // these gains a second time.
  m_meltRes.reset();
}

// Skips to the end of the effect. The slots come first, because the end call empties them and an
// empty slot would be passed over here.
void SmithyPanel::closeEffect() {
  if (!melting()) return;
  for (const auto& s : mSlots)
    if (s && s->MeltSlotState() == MeltSlot::SlotState::Fill) s->FinishEffect();
  // Finishing a delay runs its callbacks: the fire shows and goes, and the end call runs now.
  for (auto* td : {&TDEffectS, &TDEffectE, &TDfireGoS, &TDfireGoE})
    if (*td) (*td)->Finish();
}

bool SmithyPanel::onBackKey() {
  PanelManager::Instance().ChangePanel("panels/MainMenuPanel", nullptr);
  return true;
}
