#include "battle_view/hud/pet_item.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "battle/rules/battle_log.h"
#include "battle/report/fight_report_provider.h"
#include "battle_view/battle_view_services.h"
#include "battle_view/card_registry.h"
#include "battle_view/f_control.h"
#include "battle_view/card_position.h"
#include "battle_view/fight_ui_popup.h"
#include "battle_view/hud/battle_hud_atlas.h"
#include "core/language_util.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "prefab_kit/prefab_kit.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_widget.h"

namespace {

constexpr int kSegments = 3;
constexpr int kSegmentWidth = 41;
constexpr int kSegmentHeight = 16;
// The ground's near edge, at the icon's edge; its height holds both sides' rows.
constexpr float kGroundEdge = CardPosition::AdviserHalfW;
constexpr int kGroundHeight = 40;
constexpr int kMarkerSize = 20;
constexpr int kReadySize = 90;
constexpr int kIconFramesPerSecond = 6;
// Above the HUD's own sprites and texts (their depths run to 8) and below the skill banner (20):
// the pets' widgets are drawn in one run of their own.
constexpr int kGroundDepth = 12;
constexpr int kIconDepth = 17;

using prefab_kit::Child;

// The corners of the screen, where an adviser's place lies, hold no room for a pet on the phones:
// the field's back rows reach the top bar and the bottom controls, and the edges beside the side
// columns are narrower than the pet's bar. The pets stand in the HUD's own units instead, drawn
// smaller, where no card's face, bars, badge or name lies: the own one in the row of controls
// between the names switch and the pause button, the enemy's under the top bar, its icon between
// the middle and right columns and its bar over the right column's top. Their icons stay as tall as
// the HUD's buttons, a size to tap.
constexpr float kPetScale = 0.56f;
constexpr float kPetGap = 5;  // from the pause button

engine::Vector3 PetSpot(bool isTop) {
  const float halfW = CardPosition::AdviserHalfW * kPetScale;
  const float halfH = CardPosition::AdviserHalfH * kPetScale;
  if (isTop)
    return {CardPosition::kColumnStep * 0.5f, FightUIPopup::kTopBarY - FightUIPopup::kTopBarHeight * 0.5f - halfH - 1,
            0};
  return {FightUIPopup::kSettingsX - FightUIPopup::kSettingsWidth * 0.5f - kPetGap - halfW, FightUIPopup::kControlsY, 0};
}

engine::GameObject* CloneEffect(const std::string& path, engine::Transform* parent) {
  engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(path);
  if (prefab == nullptr) return nullptr;
  engine::GameObject* go = engine::Instantiate(prefab, parent);
  go->transform()->set_localPosition({0, 0, 0});
  go->transform()->set_localScale({1, 1, 1});
  go->SetActive(false);
  return go;
}

}  // namespace

PetItem* PetItem::BuildTemplate(engine::Transform* parent) {
  using prefab_kit::Sprite;
  engine::GameObject* root = Child("petItem", parent ? parent->gameObject() : nullptr);
  root->SetActive(false);
  auto* item = root->AddComponent<PetItem>();
  // The ground runs from its left edge: on the own side it stands mirrored at the icon's right
  // edge and runs left under the segments; the enemy side's loses the mirror and runs right.
  item->_bar_di = Sprite("bar_di", root, {}, kSegments * kSegmentWidth + 119, kGroundHeight, "pet_bar_di", kGroundDepth);
  item->_bar_di->set_pivot(uikit::Pivot::Left);  // which keeps the rectangle where it was: placed after
  item->_bar_di->transform()->set_localPosition({-kGroundEdge, 0, 0});
  item->_bar_di->transform()->set_localRotation(engine::Quaternion::Euler(0, 180, 0));
  item->_barTrans = Child("bars", root)->transform();
  item->_barTransOff = Child("barsOff", root)->transform();
  for (int i = 0; i < kSegments; ++i) {
    // Right-pivoted, so the enemy side's row, moved by a segment's width, mirrors the own one.
    auto* lit = Sprite("bar", item->_barTrans->gameObject(), {}, kSegmentWidth, kSegmentHeight, "pet_bar_on",
                       kGroundDepth + 2);
    lit->set_pivot(uikit::Pivot::Right);
    item->_bars.emplace_back(lit);
    auto* off = Sprite("barOff", item->_barTransOff->gameObject(), {}, kSegmentWidth, kSegmentHeight, "pet_bar_off",
                       kGroundDepth + 1);
    off->set_pivot(uikit::Pivot::Right);
    item->_barsOff.emplace_back(off);
  }
  // The adviser's size, which the position rule keeps inside the screen's corner.
  const int iconW = static_cast<int>(2 * CardPosition::AdviserHalfW);
  const int iconH = static_cast<int>(2 * CardPosition::AdviserHalfH);
  uikit::UISprite* icon = Sprite("icon", root, {}, iconW, iconH, "sleep_0", kIconDepth);
  prefab_kit::Tappable(icon->gameObject(), static_cast<float>(iconW), static_cast<float>(iconH));
  item->_icon_ani = icon->gameObject()->AddComponent<uikit::UISpriteAnimation>();
  item->_icon_ani->framesPerSecond = kIconFramesPerSecond;
  item->_aniTrans = icon->transform();
  item->_icon_ani_Orientation = Sprite("orientation", root, {}, kMarkerSize, kMarkerSize, "pet_side", kIconDepth + 1);
  // The effects are built when the item wakes; the template never does.
  item->mEffectOne.clear();
  item->mEffectSkillready = nullptr;
  return item;
}

void PetItem::RegisterEffects() {
  using prefab_kit::Sprite;
  engine::Resources::RegisterPrefab(kReadyEffectPath, [] {
    engine::GameObject* root = engine::GameObject::Create("pet_ready");
    // Over the icon, a ring around the pet's face within the icon's own square.
    Sprite("glow", root, {}, kReadySize, kReadySize, "pet_ready", kIconDepth + 2);
    battle_hud::Dress(root, battle_hud::Atlas());
    return root;
  });
  engine::Resources::RegisterPrefab(kSegmentFlashPath, [] {
    engine::GameObject* root = engine::GameObject::Create("pet_flash");
    // The item puts the flash at its segment's left end: the glow's middle is the segment's.
    Sprite("glow", root, {kSegmentWidth * 0.5f, 0, 0}, kSegmentWidth + 15, kSegmentHeight + 12, "pet_flash",
           kGroundDepth + 3);
    battle_hud::Dress(root, battle_hud::Atlas());
    return root;
  });
}

void PetItem::SetEffect() {
  if (_aniTrans) uikit::OnClick(_aniTrans->gameObject(), this, &PetItem::onClick);
  IBattleViewHost& host = BattleViewServices::host();
  std::string flash = host.UIEffectUrl(kSegmentFlash);
  std::string ready = host.UIEffectUrl(kReadyEffect);
  if (flash.empty() || ready.empty()) return;
  if (_aniTrans) mEffectSkillready = CloneEffect(ready, _aniTrans.get());
  mEffectOne.clear();
  for (const auto& bar : _bars)
    if (bar)
      if (engine::GameObject* e = CloneEffect(flash, bar->transform())) mEffectOne.emplace_back(e);
}

void PetItem::PlaceAt(bool isTop) {
  transform()->set_localPosition(PetSpot(isTop));
  transform()->set_localScale({kPetScale, kPetScale, 1});
}

void PetItem::Init(int heroIndex) {
  FCard* card = FCardRegistry::getCardHeroByIndex(heroIndex);
  if (card == nullptr) {
    gameObject()->SetActive(false);
    return;
  }
  moralMax = card->moral_max;
  MakeRoom();
  // Written into the room the notes keep.
  char note[kNoteRoom];
  std::snprintf(note, sizeof note, "pet %d hands its skill to the fight (tap)", card->hero_index);
  mCastNotes[0].assign(note);
  std::snprintf(note, sizeof note, "pet %d's skill is not taken by the fight (tap)", card->hero_index);
  mCastNotes[1].assign(note);
  PlaceAt(card->isEnemy());
  BarReset(card->isEnemy());
  SetMoral(static_cast<float>(card->morale()));
}

void PetItem::MakeRoom() {
  if (mRoomMade) return;
  mRoomMade = true;
  for (std::string& note : mCastNotes) note.reserve(kNoteRoom);
  // One reservation per panel and look for all its widgets: one a widget grew every batch's
  // buffers by a quad at a time, a quarter of the wave's frame.
  struct Look {
    uikit::UIPanel* panel;
    const uikit::UIWidget* like;
    size_t count;
  };
  std::vector<Look> looks;
  for (uikit::UIWidget* w : gameObject()->GetComponentsInChildren<uikit::UIWidget>(true)) {
    w->keepBuffersWhileHidden = true;
    w->ReserveBuffers(1);
    uikit::UIPanel* panel = uikit::UIPanel::Find(w->transform());
    if (panel == nullptr) continue;
    auto same = std::find_if(looks.begin(), looks.end(), [panel, w](const Look& l) {
      return l.panel == panel && l.like->material() == w->material() && l.like->mainTexture() == w->mainTexture() &&
             l.like->shader() == w->shader();
    });
    if (same == looks.end())
      looks.push_back({panel, w, 1});
    else
      ++same->count;
  }
  for (const Look& l : looks) l.panel->ReserveRoom(l.like, l.count, l.count);
}

void PetItem::PreView(bool isEnemy) {
  isPreView = true;
  PlaceAt(isEnemy);
  // Laid out as its side's pet with an empty bar: the template's rows all stand at the icon.
  BarReset(isEnemy);
  SetMoral(0);
  for (uikit::UIWidget* w : gameObject()->GetComponentsInChildren<uikit::UIWidget>(true)) w->saturation = 0;
}

void PetItem::BarReset(bool isLeft) {
  float s = isLeft ? 1.0f : -1.0f;
  if (uikit::UISprite* di = _bar_di.get()) {
    float x = std::fabs(di->transform()->localPosition().x);
    di->transform()->set_localPosition({isLeft ? -x : x, 0, 0});
    if (isLeft) di->transform()->set_localRotation(engine::Quaternion::identity());
    di->set_width(static_cast<int>(_bars.size()) * 41 + 119);
  }
  if (!_bars.empty() && _barTransOff && _barTrans && mEffectOne.size() >= _bars.size()) {
    // Mirrored once for the enemy side; an item bound again to the same side keeps its order.
    if (isLeft != mReversed) {
      std::reverse(_bars.begin(), _bars.end());
      std::reverse(mEffectOne.begin(), mEffectOne.end());
      std::reverse(_barsOff.begin(), _barsOff.end());
      mReversed = isLeft;
    }
    if (isLeft)
      _barTrans->set_localPosition({static_cast<float>(moralBarParentOffsetX + 40), static_cast<float>(moralBarParentOffsetY), 0});
    else
      _barTrans->set_localPosition({static_cast<float>(-moralBarParentOffsetX), static_cast<float>(-moralBarParentOffsetY), 0});
    _barTransOff->set_localPosition(_barTrans->localPosition());
    for (size_t i = 0; i < _bars.size(); ++i) {
      uikit::UISprite* lit = _bars[i].get();
      uikit::UISprite* off = i < _barsOff.size() ? _barsOff[i].get() : nullptr;
      if (lit == nullptr) continue;
      if (!isLeft) {
        lit->set_pivot(uikit::Pivot::Right);
        if (off) off->set_pivot(uikit::Pivot::Right);
      }
      float w = static_cast<float>(lit->width());
      float fi = static_cast<float>(i);
      engine::Vector3 p(s * (fi * w + spaceX + space * (fi + 1)), 0, 0);
      lit->transform()->set_localPosition(p);
      if (off) off->transform()->set_localPosition(p);
      if (mEffectOne[i]) mEffectOne[i]->transform()->set_localPosition({-40, 0, 0});
    }
  }
  if (uikit::UISprite* o = _icon_ani_Orientation.get())
    o->transform()->set_localPosition({static_cast<float>(orientationOffsetX) * s, static_cast<float>(orientationOffsetY) * -s, 0});
}

void PetItem::SetMoral(float value) {
  int n = static_cast<int>(value);
  int count = static_cast<int>(_bars.size());
  for (int i = 0; i < count; ++i) {
    auto u = static_cast<size_t>(i);
    if (_bars[u]) _bars[u]->gameObject()->SetActive(i < n);
    if (u < _barsOff.size() && _barsOff[u]) _barsOff[u]->gameObject()->SetActive(i >= n);
    if (u < mEffectOne.size() && mEffectOne[u]) mEffectOne[u]->SetActive(false);
  }
  if (n != 0 && n < count) {
    auto u = static_cast<size_t>(n - 1);
    if (u < mEffectOne.size() && mEffectOne[u]) mEffectOne[u]->SetActive(true);
  }
  bool full = n >= moralMax;
  if (mEffectSkillready) mEffectSkillready->SetActive(full);
  if (uikit::UISpriteAnimation* anim = _icon_ani.get()) {
    const char* prefix = full ? "active_" : "sleep_";
    if (anim->namePrefix() != prefix) anim->set_namePrefix(prefix);
  }
  FCard* card = FCardRegistry::getCardHeroByIndex(index);
  if (card != nullptr && card->isEnemy() && full) ReleaseSkill(true);
}

void PetItem::ReleaseSkill(bool autoRelease) {
  FCard* card = FCardRegistry::getCardHeroByIndex(index);
  if (!FControl::reportProvider || card == nullptr) return;
  const bool taken = FControl::reportProvider->pushHeroForSkill(card->hero_square, card->hero_index, autoRelease);
  // A tap is noted; the automatic casts of every few steps are not: a line logged in a fight's
  // frame is an entry built for each listener.
  if (!autoRelease) battle_log::Info(mCastNotes[taken ? 0 : 1]);
}

void PetItem::onClick(engine::GameObject*) {
  if (isPreView) {
    BattleViewServices::host().ShowShortToast(LanguageUtil::Get("PetViewNotice"));
    return;
  }
  FCard* card = FCardRegistry::getCardHeroByIndex(index);
  if (card != nullptr && !card->isEnemy()) ReleaseSkill(false);
}

void PetItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_bar_di);
  v.VisitAll(_bars);
  v.VisitAll(_barsOff);
  v.Visit(_icon_ani);
  v.Visit(_barTrans);
  v.Visit(_barTransOff);
  v.Visit(_aniTrans);
  v.Visit(_icon_ani_Orientation);
  v.VisitAll(mEffectOne);
  v.Visit(mEffectSkillready);
}
