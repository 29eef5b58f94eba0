/*
 * Shows a tip for an item, hero or gem category while its object is pressed, and fades it out on
 * release or click. RegisterTipEvent wires the object to TipManager, which looks up the config
 * row, creates one shared TipBase window on first need and fills it. Filling does not place the
 * window: it arms a counter, and TipBase::Update measures, positions and fades it in on its second
 * run. Soul fragments and heroes with a config row open the hero detail popup instead.
 */
#include "ui/overlay/item_tips.h"

#include <exception>
#include <string>

#include "config/proto_manager.h"
#include "config/tables/gem_glyph.h"
#include "config/tables/hero.h"
#include "config/tables/item.h"
#include "engine/camera.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/math.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "widgets/colors/const_define.h"
#include "ui/panel_manager.h"
#include "ui/ui_config.h"
#include "uikit/event_delegate.h"
#include "uikit/ui_camera.h"
#include "uikit/ui_event_listener.h"

namespace {

constexpr int kSoulFragmentType = 5;
constexpr int kGemCardType = 14;

// Holds a pointer rather than the manager itself, so that Reset can destroy it and Instance can
// build a new one.
std::unique_ptr<TipManager>& TipHolder() {
  static std::unique_ptr<TipManager> instance;
  return instance;
}

// Runs inside the press dispatch: a details screen that cannot open is logged, never thrown.
void ShowHeroDetail(int heroId) {
  constexpr const char* kPath = "panels/HeroDetailInfoPopup";
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("heroId", heroId);
  try {
    PanelManager::Instance().ShowPopup(kPath, bundle);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("TipManager: ") + kPath + " could not be opened: " + e.what());
  }
}

// Without the card widgets: the rows' own name, colour and text.
TipCard RowCard(int itemId) {
  TipCard card;
  ItemConfig* items = ProtoManager::Instance().getProto<ItemConfig>();
  // With no table or no matching row, the card keeps its default values and the tip still opens.
  if (const ItemConfigData* row = items ? items->getItemConfigData(itemId) : nullptr) {
    card.CardName = row->ItemName;
    card.CardColor = row->ItemColor;
    card.CardDetail = row->ItemDescription();
  }
  return card;
}

TipCard HeroRowCard(int heroId) {
  TipCard card;
  // The id stands in as the name until a row is found, so an unknown hero 17 is shown as "17".
  card.CardName = std::to_string(heroId);
  HeroConfig* heroes = ProtoManager::Instance().getProto<HeroConfig>();
  if (const HeroConfigData* row = heroes ? heroes->getHeroConfigData(heroId) : nullptr) {
    card.CardName = row->heroName;
    card.CardColor = row->color;
  }
  return card;
}

// A createCard set in the factory takes over completely. The fallback reads the item row by id and
// ignores the type.
TipCard MakeCard(int itemId, int type) {
  auto& factory = TipCardFactory::Get();
  return factory.createCard ? factory.createCard(itemId, type) : RowCard(itemId);
}

TipCard MakeHeroCard(int heroId, bool isNpc) {
  auto& factory = TipCardFactory::Get();
  return factory.createHeroCard ? factory.createHeroCard(heroId, isNpc) : HeroRowCard(heroId);
}

}  // namespace

TipCardFactory& TipCardFactory::Get() {
  static TipCardFactory factory;
  return factory;
}

// ---- the window ----

uikit::UIPanel* TipBase::TipsPanel() {
  if (!mTipsPanel) mTipsPanel = gameObject()->GetComponent<uikit::UIPanel>();
  return mTipsPanel.get();
}

// The window owns its card object: the old one is destroyed before a new one is taken in, so cards
// do not pile up in the shared window.
void TipBase::ClearCardBase() {
  if (mCardObject) engine::Object::Destroy(mCardObject.get());
  mCardObject = nullptr;
}

void TipBase::SetCardBase() {
  if (!mCardObject || !m_ItemParent) return;
  engine::Transform* t = mCardObject->transform();
  t->SetParent(m_ItemParent.get(), false);
  t->set_localPosition({0, 0, 0});
  t->set_localScale({1, 1, 1});
}

// Name and detail are passed apart from the card because gem categories bring their own texts and
// use the card for its object and colour.
void TipBase::Fill(const TipCard& card, const std::string& name, const std::string& detail, engine::Vector2 touchPos) {
  ClearCardBase();
  mCardObject = card.object;
  SetCardBase();
  if (m_TextName) {
    m_TextName->set_text(name);
    m_TextName->set_color(ConstDefine::GetColor(card.CardColor));
  }
  if (m_TextDesc) m_TextDesc->set_text(detail);
  if (m_TextSoulAptitude) m_TextSoulAptitude->gameObject()->SetActive(false);
  // Arms Update. Filling again before the window is placed restarts the count with the new touch
  // position.
  mIsShow = 0;
  mTouchPos = touchPos;
}

void TipBase::SetItemData(const ItemConfigData& data, engine::Vector2 touchPos) {
  if (static_cast<int>(data.ItemType) == kSoulFragmentType) {
    SoulConfig* souls = ProtoManager::Instance().getProto<SoulConfig>();
    // A soul fragment's item id serves as the soul id, which leads to the hero. This branch
    // returns before Fill, so the counter is not armed and the tip window is not placed.
    const SoulConfigData* soul = souls ? souls->getSoulConfigDataBySoulId(data.ItemId) : nullptr;
    if (!soul) return;
    ShowHeroDetail(soul->HeroId);
    return;
  }
  TipCard card = MakeCard(data.ItemId, static_cast<int>(data.ItemType));
  Fill(card, card.CardName, card.CardDetail, touchPos);
}

void TipBase::SetHeroId(int heroId, bool isNpc, engine::Vector2 touchPos) {
  TipCard card = MakeHeroCard(heroId, isNpc);
  Fill(card, card.CardName, card.CardDetail, touchPos);
}

void TipBase::SetGemCategoryData(const config::DBGemCategory& data, engine::Vector2 touchPos) {
  TipCard card = MakeCard(data.gemid(), kGemCardType);
  Fill(card, data.name(), data.desc(), touchPos);
}

// After Fill sets 0, the first run raises the counter to 1 and returns; the second sets it to -1
// and places the window. Later runs stop at the first line until the next Fill.
void TipBase::Update() {
  if (mIsShow < 0) return;
  const int before = mIsShow++;
  // The labels take their final size in this frame; the window is measured in the next.
  if (before == 0) return;
  mIsShow = -1;

  engine::Transform* parent = transform()->parent();
  UIConfig* config = gameObject()->GetComponentInParent<UIConfig>(true);
  // The touch is in screen pixels and the window is placed in its parent's space, so it goes
  // through world space: by the main camera if there is one, else by the UI camera.
  engine::Vector3 world{mTouchPos.x, mTouchPos.y, 0};
  if (engine::Camera* cam = engine::Camera::main()) {
    world = cam->ScreenToWorldPoint({mTouchPos.x, mTouchPos.y, 0});
  } else if (uikit::UICamera* ui = uikit::UICamera::mainCamera()) {
    world = ui->ScreenToWorldPoint(mTouchPos);
  }
  const engine::Vector3 local = parent ? parent->InverseTransformPoint(world) : world;

  const int H = engine::Mathf::RoundToInt(config ? config->FixedScreenHeight() : 960.0f);
  const float w = m_Background ? static_cast<float>(m_Background->width()) : 0;
  const float h = m_Background ? static_cast<float>(m_Background->height()) : 0;
  // At least 1, so the divisions below cannot hit zero.
  const float screenH = static_cast<float>(std::max(1, engine::Screen::height()));
  const float screenW = static_cast<float>(std::max(1, engine::Screen::width()));
  // The touch in layout units, used just for the edge tests. On a 1920-pixel-high screen with H at
  // 960, a touch at 1700 gives 850.
  const int dy = engine::Mathf::RoundToInt(static_cast<float>(H) * mTouchPos.y / screenH);
  const int dx = engine::Mathf::RoundToInt(mTouchPos.x / screenW * 640.0f);

  // Treats the position as the window's bottom edge: it sits above the touch, or wholly below it
  // if it would pass the top. With dy 850, h 200, H 960 and an offset of 10, 1050 exceeds 950, so
  // y becomes local.y - 210.
  const float y = static_cast<float>(dy) + h > static_cast<float>(H) - mOffset ? local.y - h - mOffset : local.y + mOffset;
  const float half = w / 2;
  float x = local.x;
  // The position is the window's middle across a 640-unit layout. For a width of 300, a touch at
  // 600 would reach 750, so x becomes 490 less the margin; a touch at 100 would pass the left
  // edge, so x becomes 150 plus the margin.
  if (static_cast<float>(dx) + half > 640) {
    x = 640 - half - mWidthOverOffset;
  } else if (static_cast<float>(dx) - half - mWidthOverOffset < 0) {
    x = half + mWidthOverOffset;
  }
  transform()->set_localPosition({x, y, local.z});
  // The fade-in waits until here, when the size is measured and the position set.
  uikit::TweenAlpha::Begin(gameObject(), 0.1f, 1.0f);
  gameObject()->SetActive(true);
}

// ---- the manager ----

TipManager& TipManager::Instance() {
  auto& holder = TipHolder();
  if (!holder) holder = std::make_unique<TipManager>();
  return *holder;
}

// The next Instance call builds a manager with no tips parent, so InitTrans has to run again.
void TipManager::Reset() { TipHolder().reset(); }

// Run this before the first tip: the window gets its parent when it is created and is not moved to
// another one later.
void TipManager::InitTrans(engine::Transform* trans) {
  if (!trans) return;
  engine::Transform* parent = trans->Find("TipsParent");
  if (!parent) {
    engine::Debug::LogError("Can not find the TipsParent");
    return;
  }
  mTipsParent = parent;
  parent->SetParent(trans, false);
  // Half of 640 by 960 to the left and down. With trans at the screen centre, local x then runs
  // from 0 to 640, the range TipBase::Update clamps to.
  parent->set_localPosition({-320, -480, 0});
  parent->set_localScale({1, 1, 1});
}

// Replaces the press and click handlers already set on this object's listener; callers that need
// their own pass them in as callbacks, which run after the tip is handled.
void TipManager::RegisterTipEvent(engine::GameObject* item, GetItemId getId, TipType type,
                                  std::function<void(engine::GameObject*, bool)> onPressCallback,
                                  std::function<void(engine::GameObject*)> onClickCallback) {
  if (!item) return;
  uikit::UIEventListener* listener = uikit::UIEventListener::Get(item);
  listener->onPress = [getId, type, onPressCallback](engine::GameObject* go, bool pressed) {
    // Looked up at event time, not captured, so handlers registered before a Reset reach the new
    // manager.
    TipManager& tips = Instance();
    if (pressed) {
      // Asked at each press, so an object whose content changes shows its current id.
      const int id = getId ? getId() : 0;
      switch (type) {
        case TipType::Item: tips.ShowItemTips(id); break;
        case TipType::Hero: tips.ShowHeroTips(id); break;
        case TipType::Gem: tips.ShowGemCategoryTips(id); break;
      }
    } else {
      tips.HideTips(0.3f);
    }
    if (onPressCallback) onPressCallback(go, pressed);
  };
  listener->onClick = [onClickCallback](engine::GameObject* go) {
    Instance().HideTips(0.3f);
    if (onClickCallback) onClickCallback(go);
  };
}

engine::Vector2 TipManager::TouchPos() {
  // With no current touch, as in a call from outside input handling, the tip is placed for the
  // screen's origin.
  return uikit::UICamera::currentTouch ? uikit::UICamera::currentTouch->pos : engine::Vector2{0, 0};
}

void TipManager::ShowItemTips(int itemId) {
  ItemConfig* items = ProtoManager::Instance().getProto<ItemConfig>();
  const ItemConfigData* item = items ? items->getItemConfigData(itemId) : nullptr;
  if (!item) {
    engine::Debug::LogError("Can not find the item : " + std::to_string(itemId));
    return;
  }
  TipBase* tips = Tips();
  if (!tips) return;
  tips->SetItemData(*item, TouchPos());
  ShowTips();
}

void TipManager::ShowHeroTips(int heroId) {
  HeroConfig* heroes = ProtoManager::Instance().getProto<HeroConfig>();
  if (heroes && heroes->getHeroConfigData(heroId)) {
    ShowHeroDetail(heroId);
    ShowTips();
    return;
  }
  TipBase* tips = Tips();
  if (!tips) return;
  // Reached when the hero table has no such row, so the id is presented as an NPC in the tip
  // window.
  tips->SetHeroId(heroId, true, TouchPos());
  ShowTips();
}

void TipManager::ShowGemCategoryTips(int categoryId) {
  GemShopCategory* categories = ProtoManager::Instance().getProto<GemShopCategory>();
  const config::DBGemCategory* category = categories ? categories->GetGemCategory(categoryId) : nullptr;
  if (!category) return;
  TipBase* tips = Tips();
  if (!tips) return;
  tips->SetGemCategoryData(*category, TouchPos());
  ShowTips();
}

// Makes nothing visible itself. It stops a hide fade that may still be running, so that fade
// cannot work against the fade-in TipBase::Update starts later.
void TipManager::ShowTips() {
  if (uikit::TweenAlpha* tween = Tweener()) {
    tween->onFinished.clear();
    tween->set_enabled(false);
  }
}

void TipManager::HideTips(float duration) {
  if (!mTi) return;  // no window was ever shown
  uikit::TweenAlpha::Begin(mTi->gameObject(), duration, 0.0f);
  mTi->OnClose();
}

// Returns null when the prefab cannot be loaded, so callers have to check. The next call tries
// again.
TipBase* TipManager::Tips() {
  if (mTi) return mTi.get();
  auto* prefab = engine::Resources::Load<engine::GameObject>(kTipsPrefab);
  if (!prefab) {
    engine::Debug::LogError("Can not find the tips/ItemTipsNode");
    return nullptr;
  }
  engine::GameObject* go = engine::Instantiate(prefab, mTipsParent.get());
  go->transform()->set_localScale({1, 1, 1});
  mTi = go->GetComponent<TipBase>();
  return mTi.get();
}

uikit::TweenAlpha* TipManager::Tweener() {
  // A failed lookup is not remembered, so a TweenAlpha added to the window later is still found.
  // Asking for it can create the window.
  if (!mTweenAlpha) {
    TipBase* tips = Tips();
    if (tips) mTweenAlpha = tips->gameObject()->GetComponent<uikit::TweenAlpha>();
  }
  return mTweenAlpha.get();
}

uikit::UIPanel* TipManager::TipsPanel() {
  if (!mTipsPanel) {
    TipBase* tips = Tips();
    if (tips) mTipsPanel = tips->TipsPanel();
  }
  return mTipsPanel.get();
}
