/*
 * Turns a drop type and an id into a visible slot with a card, a name and a count badge, and opens
 * the matching detail popup or description bubble on request. Both setters mark the card stale
 * when their value changes, but nothing is built while either value is still -1. Building replaces
 * the old card at once and applies the stored scale, while name, colour and description are looked
 * up in the config tables at each call. Slots that were given no bubble share one static
 * reference, and the bubble class reuses the same setters before it resizes its background.
 */
#include "ui/items/item_ctrl_base.h"

#include <exception>
#include <memory>

#include "bundle/bundle.h"
#include "config/proto_manager.h"
#include "config/proto_table.h"
#include "config/tables/equip.h"
#include "config/tables/gem_glyph.h"
#include "config/tables/hero.h"
#include "config/tables/hero_bond.h"
#include "config/tables/item.h"
#include "config/tables/pet_xinji.h"
#include "core/language_util.h"
#include "core/textutil/cs_number.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "widgets/colors/const_define.h"
#include "ui/overlay/item_tips.h"
#include "ui/panel_manager.h"
#include "widgets/cards/hero_card.h"
#include "widgets/cards/item_card.h"
#include "widgets/controls/ui_widget_depth_fixer.h"

// Reads as null once the bubble is destroyed together with its parent, which lets the next
// showDetialBundle make a new one.
engine::Ref<ItemCtrlBaseTips> ItemCtrlBase::_tipsSingleton;

namespace {

// Drop types with a path of their own; other values, such as 2 or 3, take the plain item card.
// kHeroKind must stay equal to the 4 that isHero() compares with in the header.
constexpr int kHeroKind = 4;
constexpr int kHeroSoul = 5;
constexpr int kPlunderFragmentKind = 6;
constexpr int kGlyph = 7;

using config_tables::Table;

const HeroConfigData* HeroRow(int id) {
  HeroConfig* heroes = Table<HeroConfig>();
  return heroes ? heroes->getHeroConfigData(id) : nullptr;
}

const ItemConfigData* ItemRow(int id) {
  ItemConfig* items = Table<ItemConfig>();
  return items ? items->getItemConfigData(id) : nullptr;
}

// A screen that is not built yet must not break the slot's click.
void OpenPopup(const std::string& path, const BundlePtr& bundle) {
  try {
    PanelManager::Instance().ShowPopup(path, bundle);
  } catch (const std::exception& e) {
    engine::Debug::LogError("ItemCtrlBase: " + path + " could not be opened: " + e.what());
  }
}

// Fills the item's description, used as a language key, with the glyph's level 1 values. A
// percentage value of 1250 becomes "12.5%", so "Attack +{0}" gives "Attack +12.5%". Without a
// level 1 row, or with no value pairs, the result is empty.
std::string GlyphDescription(int id, const ItemConfigData& item) {
  GlyphConfig* glyphs = Table<GlyphConfig>();
  const GlyphData* glyph = glyphs ? glyphs->GetGlyphData(id, 1) : nullptr;
  if (!glyph) return {};
  ProperityConfig* attributes = Table<ProperityConfig>();
  std::string running;
  std::string described;
  for (const AttrPair& pair : glyph->pairValues) {
    const ProperityConfigData* attribute = attributes ? attributes->getProperity(pair.type) : nullptr;
    if (attribute && attribute->properityPercentage != 0) {
      // Percentages are stored in hundredths. The integer goes along because getProperity picks
      // the decimals from it, not from the inexact float.
      const float v = static_cast<float>(pair.value) * 0.01f;
      running += LanguageUtil::Get("EquipProps_PropsValue0",
                                   std::vector<std::string>{ItemCtrlBase::getProperity(v, pair.value)});
    } else {
      running = std::to_string(pair.value);
    }
    described = LanguageUtil::Get(item.ItemDescription(), std::vector<std::string>{running});
  }
  return described;
}

}  // namespace

void ItemCtrlBase::JoinParentPanel(engine::GameObject* go) {
  // The true argument takes in inactive children, so widgets that are hidden now also belong to
  // the right panel when they are shown later.
  for (uikit::UIWidget* w : go->GetComponentsInChildren<uikit::UIWidget>(true)) w->ParentHasChanged();
}

ItemCtrlBase::ItemCtrlBase() { RegisterMethods(); }

// A copy starts with its own method table; the fields come along.
ItemCtrlBase::ItemCtrlBase(const ItemCtrlBase& other)
    : engine::Behaviour(other),
      _labelName(other._labelName),
      _laberNumber(other._laberNumber),
      _number(other._number),
      _objItem(other._objItem),
      _soul(other._soul),
      _isUseItemColor(other._isUseItemColor),
      _itemId(other._itemId),
      _type(other._type),
      _itemNum(other._itemNum),
      _baseCard(other._baseCard),
      _isGray(other._isGray),
      _isInit(other._isInit),
      _isShowBundle(other._isShowBundle),
      _dragRoot(other._dragRoot),
      _bubble(other._bubble),
      _scale(other._scale) {
  RegisterMethods();
}

// SendMessage reaches OnPress and OnDrag through the names registered here. Both constructors call
// this, and the early return prevents a second registration.
void ItemCtrlBase::RegisterMethods() {
  if (HasMethod("OnPress")) return;
  RegisterMethod("OnPress", &ItemCtrlBase::OnPress);
  RegisterMethod("OnDrag", &ItemCtrlBase::OnDrag);
}

ItemCtrlBaseTips* ItemCtrlBase::bubble() const { return _bubble.get(); }

ItemCtrlBaseTips* ItemCtrlBase::tipsSingleton() { return _tipsSingleton.get(); }

// The comparison must come before the assignment. An unchanged type leaves _isInit alone, so
// Refresh keeps the card and only rewrites the name.
void ItemCtrlBase::set_type(int value) {
  if (_type != value) _isInit = false;
  _type = value;
  HideSoul();
  if (_itemId == -1) return;
  Refresh();
}

void ItemCtrlBase::set_itemId(int value) {
  if (_itemId != value) _isInit = false;
  _itemId = value;
  if (_type == -1) return;
  Refresh();
}

// When CreateCard fails, _isInit stays false and the next set of type or id tries again. The name
// is written either way, since it comes from the tables and not from the card.
void ItemCtrlBase::Refresh() {
  if (!_isInit) CreateCard();
  if (_labelName) _labelName->set_text(getItemName());
}

// A count of 1 or less hides the badge but leaves its old text in place.
void ItemCtrlBase::set_itemNum(int value) {
  _itemNum = value;
  if (value > 1) {
    if (_number) _number->SetActive(true);
    if (_laberNumber) _laberNumber->set_text("x" + LanguageUtil::CompressNumber(value));
  } else if (_number) {
    _number->SetActive(false);
  }
}

// The colour is looked up at this moment, so call this after type and id; a later change of id
// rewrites the name but not its colour.
void ItemCtrlBase::set_isUseItemColor(bool value) {
  _isUseItemColor = value;
  if (_labelName) _labelName->set_color(getItemColor());
}

void ItemCtrlBase::set_isGray(bool value) {
  _isGray = value;
  if (_baseCard) _baseCard->contentSaturation = value;
}

// The scale is kept even without a card, because CreateCard applies it to the one built later.
void ItemCtrlBase::set_itemScale(engine::Vector3 value) {
  _scale = value;
  if (_baseCard) _baseCard->transform()->set_localScale(value);
}

void ItemCtrlBase::setBundlePanel(ItemCtrlBaseTips* bubble) { _bubble = bubble; }

// The limits are stored in the bubble, not in the slot, so a bubble has to be set first or they
// are dropped.
void ItemCtrlBase::setBundleTipsMinMaxXPos(int minLeft, int maxRight) {
  if (!_bubble) return;
  _bubble->set_minLeft(minLeft);
  _bubble->set_maxRight(maxRight);
}

void ItemCtrlBase::HideSoul() {
  if (_soul) _soul->SetActive(false);
}

void ItemCtrlBase::DestroyCard() {
  if (CardBase* card = _baseCard.get()) engine::Object::DestroyImmediate(card->gameObject());
  _baseCard = nullptr;
}

// Picks the card by type, puts it in the placeholder's place and only then marks the slot as
// built. A failed creation is logged and leaves the slot without a card.
void ItemCtrlBase::CreateCard() {
  DestroyCard();
  CardBase* card = nullptr;
  switch (_type) {
    case kPlunderFragmentKind:
      if (ItemCard* item = ItemCard::createItemCard(ItemCard::CardSize::Small)) {
        item->set_FragmentId(_itemId);
        card = item;
      }
      break;
    case kHeroKind:
      if (HeroCard* hero = HeroCard::createHeroCard(HeroCard::CardSize::Small)) {
        if (_isGray) hero->contentSaturation = true;
        hero->set_isGray(_isGray);
        hero->set_heroId(_itemId);
        card = hero;
      }
      break;
    case kHeroSoul:
      if (ItemCard* item = ItemCard::createItemCard(ItemCard::CardSize::Small)) {
        item->set_ItemId(_itemId);
        item->set_IsSoul(true);
        card = item;
      }
      break;
    default:
      if (ItemCard* item = ItemCard::createItemCard(ItemCard::CardSize::Small)) {
        item->set_ItemId(_itemId);
        card = item;
      }
      break;
  }
  if (!card) {
    engine::Debug::LogError("ItemCtrlBase: no card prefab for type " + std::to_string(_type));
    return;
  }
  // With a placeholder the card becomes its sibling and copies its local position; without one it
  // is a child of the slot at the origin.
  engine::Transform* place = _objItem ? _objItem->transform() : transform();
  engine::Transform* parent = _objItem ? place->parent() : transform();
  card->transform()->SetParent(parent, false);
  card->transform()->set_localPosition(_objItem ? place->localPosition() : engine::Vector3{0, 0, 0});
  card->transform()->set_localScale(_scale);
  // This has to follow SetParent, since the widgets take their panel from the new parent.
  JoinParentPanel(card->gameObject());
  UIWidgetDepthFixer::setBaseDepth(card->gameObject(), kCardDepth);
  _baseCard = card;
  // The flag is read only while a card is built, so set it before type and id. The lambda reads
  // _itemId at press time, so the tip follows a later id.
  if (_isShowBundle) {
    TipManager::RegisterTipEvent(gameObject(), engine::Bind(this, [](ItemCtrlBase* self) { return self->_itemId; }),
                                 _type == kHeroKind ? TipType::Hero : TipType::Item);
  }
  HideSoul();
  _isInit = true;
}

std::string ItemCtrlBase::getItemName() const {
  if (_type == kHeroKind) {
    const HeroConfigData* hero = HeroRow(_itemId);
    return hero ? hero->heroName : std::string();
  }
  const ItemConfigData* item = ItemRow(_itemId);
  return item ? item->ItemName : std::string();
}

engine::Color ItemCtrlBase::getItemColor() const {
  if (_type == kHeroKind) {
    const HeroConfigData* hero = HeroRow(_itemId);
    return hero ? ConstDefine::GetColor(hero->color) : engine::Color::white();
  }
  const ItemConfigData* item = ItemRow(_itemId);
  return item ? ConstDefine::GetColor(item->ItemColor) : engine::Color::white();
}

// A hero's text is found in two steps, from the hero row's orientationId to the orientation row.
// Souls and fragments use the item row like plain items.
std::string ItemCtrlBase::getItemDescription() const {
  if (_type == kHeroKind) {
    const HeroConfigData* hero = HeroRow(_itemId);
    if (!hero) return {};
    HeroOrientationConfig* orientations = Table<HeroOrientationConfig>();
    const HeroOrientationConfigData* row =
        orientations ? orientations->getHeroOrientationConfigData(hero->orientationId) : nullptr;
    return row ? row->orientationDetail : std::string();
  }
  const ItemConfigData* item = ItemRow(_itemId);
  if (!item) return {};
  if (_type != kGlyph) return item->ItemDescription();
  return GlyphDescription(_itemId, *item);
}

// For 1250 the remainder by 100 is 50 and by 10 is 0, so one decimal is used: 12.5. 1234 gives
// 12.34 and 1200 gives 12.
std::string ItemCtrlBase::getProperity(float h, int value) {
  const char* format = value % 100 == 0 ? "F0" : value % 10 == 0 ? "F1" : "F2";
  return textutil::FormatSingle(h, format);
}

// A soul is first resolved to its hero: soul 2001 with HeroId 102 opens the hero screen for 102.
// Hero bundles carry no count.
void ItemCtrlBase::ShowDetialPopup(int itemId, int type, int itemNum) {
  auto bundle = std::make_shared<Bundle>();
  if (type == kHeroSoul) {
    SoulConfig* souls = Table<SoulConfig>();
    const SoulConfigData* soul = souls ? souls->getSoulConfigDataBySoulId(itemId) : nullptr;
    if (!soul) {
      engine::Debug::LogError("not found soul ID:" + std::to_string(itemId));
      return;
    }
    bundle->setValue("heroId", soul->HeroId);
    bundle->setValue("btntype", kHeroDetailBack);
    OpenPopup(kHeroDetailPopup, bundle);
    return;
  }
  if (type == kHeroKind) {
    bundle->setValue("heroId", itemId);
    bundle->setValue("btntype", kHeroDetailBack);
    OpenPopup(kHeroDetailPopup, bundle);
    return;
  }
  bundle->setValue("itemId", itemId);
  bundle->setValue("type", type);
  bundle->setValue("number", itemNum);
  OpenPopup(kCheckDetailPopup, bundle);
}

// The first slot that needs the shared bubble creates it under its own parent; later slots only
// take the reference. The bubble therefore lives no longer than that parent.
void ItemCtrlBase::showDetialBundle(bool) {
  if (_bubble) return;
  if (!_tipsSingleton) {
    auto* prefab = engine::Resources::Load<engine::GameObject>(kTipsPrefab);
    if (!prefab) {
      engine::Debug::LogError(std::string("ItemCtrlBase: cannot find ") + kTipsPrefab);
      return;
    }
    engine::GameObject* go = engine::Instantiate(prefab);
    go->transform()->SetParent(transform()->parent(), false);
    go->transform()->set_localRotation(engine::Quaternion::identity());
    go->transform()->set_localPosition({0, 0, 0});
    go->transform()->set_localScale({1, 1, 1});
    _tipsSingleton = go->GetComponent<ItemCtrlBaseTips>();
  }
  _bubble = _tipsSingleton;
}

void ItemCtrlBase::OnPress(bool isPressed) {
  if (_dragRoot) _dragRoot->SendMessage("OnPress", isPressed);
  if (_isShowBundle) showDetialBundle(isPressed);
}

void ItemCtrlBase::OnDrag(engine::Vector2 delta) {
  if (_dragRoot) _dragRoot->SendMessage("OnDrag", delta);
}

// The card hangs under the placeholder's parent, which need not be this slot, so it is destroyed
// explicitly.
void ItemCtrlBase::OnDestroy() { DestroyCard(); }

// The scale is set first so that a new card takes it. Both heights must be read before the text
// changes: a background of 150 with a text going from 20 to 60 ends at 190.
void ItemCtrlBaseTips::setItemID(int id, int itemType) {
  set_itemScale(_defaultScale);
  set_type(itemType);
  set_itemId(id);
  set_isUseItemColor(true);
  _CachedBackgroundHeight = _background ? _background->height() : 0;
  _CachedDescHeight = _textDesc ? _textDesc->printedSize().y : 0;
  if (_textDesc) _textDesc->set_text(getItemDescription());
  if (_textLevel) _textLevel->gameObject()->SetActive(false);
  if (_background && _textDesc) {
    // Rounding half away from zero treats growth and shrinkage alike: 0.5 becomes 1 and -0.5
    // becomes -1.
    const double grown = textutil::RoundHalfAwayFromZero(static_cast<double>(_textDesc->printedSize().y - _CachedDescHeight));
    _background->set_height(_CachedBackgroundHeight + static_cast<int>(grown));
  }
}
