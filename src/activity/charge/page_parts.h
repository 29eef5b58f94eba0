#pragma once
// What the charge-linked hall pages share: the reward icons of a tier row,
// the hero figure named by the hall entry, the period lines and the click
// wiring of their buttons.
#include <string>
#include <utility>
#include <vector>

#include "core/media/texture_loader.h"
#include "drop/module_drop.pb.h"
#include "engine/game_object.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_label.h"
#include "uikit/ui_texture.h"

class UITextureSpecify;

namespace charge_pages {

constexpr float kRewardScale = 0.75f;
constexpr float kRewardStep = 90;
constexpr int kRewardDepth = 5;

// Copies of `item` (a reward icon with a PackItemBase) under `root`, one per
// reward, 90 apart along x at scale 0.75, their widgets rebased to depth 5.
std::vector<engine::Ref<engine::GameObject>> ShowRewards(engine::GameObject* item, engine::Transform* root,
                                                         const module_drop::PBDropList& rewards);

// The battle picture of the hero whose res id the entry's main texture
// names; nothing when it is no number or has no row.
void LoadRole(UITextureSpecify* role, const std::string& mainTexture);

// `key` formatted with a server time (seconds) in the pattern, when both
// bounds of the period are set; empty otherwise.
std::string PeriodText(const std::string& key, int64_t seconds, const std::string& pattern, bool periodSet);

// The label's text, its parent shown exactly when the text is not empty.
void SetLine(uikit::UILabel* label, const std::string& text);

// A click on either tab button (when there) shows its tab on `owner` while
// the owner lives: owner->setTab(tab, false).
template <class T, class Tab>
void OnTabClicks(T* owner, engine::GameObject* first, Tab firstTab, engine::GameObject* second, Tab secondTab) {
  for (auto [go, index] : {std::pair{first, firstTab}, std::pair{second, secondTab}})
    // Captured by a copy of its own: clang 14 cannot capture a structured binding.
    uikit::OnClick(go, owner, [tab = index](T* self) { self->setTab(tab, false); });
}

}  // namespace charge_pages

namespace charge_pages {

// The tab to show after an answer with two lists (1 the first, 2 the
// second; `current` 0 before any): the tab buttons follow whether their
// lists have tiers, a lone second tab takes the first one's place, and a
// tab whose list has become empty gives way to the other.
int ChooseTab(engine::GameObject* first, engine::GameObject* second, bool hasFirst, bool hasSecond, int current);

}  // namespace charge_pages

namespace charge_pages {

// A picture that arrived for `target`: shown at its own size in place of the
// one before, or given back at once when its screen is gone.
void ShowPicture(engine::Texture2D* tex, bool screenAlive, uikit::UITexture* target);
// Gives back the loaded picture a widget shows, if any.
void UnloadPicture(uikit::UITexture* target);

// Loads `path` into `target` for `owner` (which tells whether it is destroyed()).
template <class T>
void LoadPicture(const std::string& path, T* owner, uikit::UITexture* target) {
  engine::Ref<T> self(owner);
  engine::Ref<uikit::UITexture> to(target);
  TextureLoader::Load<int>(
      path, [self, to](engine::Texture2D* tex, int) { ShowPicture(tex, self && !self->destroyed() && to, to.get()); },
      0);
}

}  // namespace charge_pages
