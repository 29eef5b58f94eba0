/*
 * Supplies the experience-book steps as free functions that keep no state of their own; the caller
 * owns the running sum of attribute changes. A use runs from the cap check through the book's
 * flight, whose callback is the place to continue. Each reply is then added to the sum and turned
 * into a bar target, and ShowAttrChange finally hands the sum to the popup and clears it. Missing
 * config rows, labels and objects are tolerated by falling back to zero, skipping or returning
 * early.
 */
#include "hero/exp_book_use.h"

#include <iterator>
#include <string>
#include <utility>

#include "config/tables/hero.h"
#include "core/language_util.h"
#include "engine/instantiate.h"
#include "engine/transform.h"
#include "hero/hero_common.h"
#include "hero/module_hero.pb.h"
#include "player/model/player_data.h"
#include "tween/tweener/f_timer.h"
#include "ui/panel_manager.h"
#include "uikit/tweens.h"
#include "uikit/ui_label.h"
#include "ui/overlay/toasts.h"

namespace hero {

// The limit is the experience of the row after the role's level. With 500 in that row a hero at
// 500 may still take a book, one at 501 may not. Without either row nothing is refused. A refusal
// shows a toast, so call this once for each attempt and not as a silent query.
bool RefusedByLevelCap(const module_hero::PBHero& hero) {
  const int level = PlayerData::Instance().level;
  const HeroExpConfigData* cap = ExpRow(level + 1);
  if (!cap) cap = ExpRow(level);
  if (!cap || hero.base_info().hero_exp() <= cap->exp) return false;
  ToastText(LanguageUtil::Get("Hero_LevelOverflow"), 0.8f);
  return true;
}

// The copy shrinks to nothing while it moves; both tweens last 0.3 s and the callback hangs on the
// movement alone. Index 0 starts at x -175, index 3 at 140. Without a book or root the callback
// runs immediately, so a caller waiting for it is not left hanging.
void FlyBook(engine::GameObject* book, engine::Transform* root, int index, std::function<void()> arrived) {
  if (!book || !root) {
    if (arrived) arrived();
    return;
  }
  engine::GameObject* copy = engine::Instantiate(book, root);
  copy->transform()->set_localPosition({105.0f * static_cast<float>(index) - 175, -350, 0});
  copy->transform()->set_localScale(engine::Vector3::one());
  uikit::TweenScale::Begin(copy, 0.3f, engine::Vector3::zero())->onFinished.clear();
  uikit::TweenPosition* move = uikit::TweenPosition::Begin(copy, 0.3f, engine::Vector3::zero());
  move->onFinished.clear();
  move->method = uikit::UITweener::Method::EaseInOut;
  // A Ref rather than the raw pointer, so that the callback can tell whether the copy still exists
  // when the flight ends.
  engine::Ref<engine::GameObject> flying(copy);
  uikit::EventDelegate::Add(
      move->onFinished,
      [flying, arrived = std::move(arrived)] {
        // the arrival is told even when the copy is gone
        if (flying) engine::Object::Destroy(flying.get());
        if (arrived) arrived();
      },
      true);
}

void AddAttrChange(std::shared_ptr<module_hero::PBHeroAttrChange>& sum, const BundlePtr& reply) {
  auto change = reply ? reply->getValue<std::shared_ptr<module_hero::PBHeroAttrChange>>("change") : nullptr;
  // A reply without a change leaves the sum untouched, possibly still null, which ShowAttrChange
  // accepts.
  if (!change) return;
  if (!sum) sum = std::make_shared<module_hero::PBHeroAttrChange>();
  sum->set_atk(sum->atk() + change->atk());
  sum->set_def(sum->def() + change->def());
  sum->set_hp(sum->hp() + change->hp());
  sum->set_power(sum->power() + change->power());
}

// Table values are running totals, so the level's start is subtracted from both ends: with rows at
// 100 and 300, a hero holding 150 gives 50 of 200. At the top level both values are the same
// number, which makes the bar full however much experience the hero holds.
BarTarget ExpBarTarget(const module_hero::PBHero& hero) {
  const int level = hero.base_info().hero_level();
  const int64_t exp = hero.base_info().hero_exp();
  const HeroExpConfigData* cur = ExpRow(level);
  const HeroExpConfigData* next = ExpRow(level + 1);
  const HeroConfigData* row = HeroRow(hero.base_info().hero_id());
  const int64_t curExp = cur ? cur->exp : 0;
  if (!next && row && level >= row->maxLevel) return {curExp, curExp};
  return {exp - curExp, next ? next->exp - curExp : 0};
}

BarTarget ExpIntoLevel(const module_hero::PBHero& hero, bool role) {
  const int level = hero.base_info().hero_level();
  const int64_t exp = hero.base_info().hero_exp();
  const HeroExpConfigData* cur = ExpRow(level);
  const HeroExpConfigData* next = ExpRow(level + 1);
  if (!next) return {exp, exp};
  // A missing row counts as 0, so a level without a row measures from zero.
  auto col = [role](const HeroExpConfigData* r) -> int64_t { return r ? (role ? r->roleExp : r->exp) : 0; };
  return {exp - col(cur), col(next) - col(cur)};
}

void ShowValues(const module_hero::PBHero& hero, const ValueLabels& now, const ValueLabels& next,
                const module_hero::PBHeroFightInfo* gain) {
  const HeroConfigData* row = HeroRow(hero.base_info().hero_id());
  const std::string caption = AtkCaption(row ? row->atkType : 0);
  const auto& f = hero.fight_info();
  auto put = [](uikit::UILabel* label, const std::string& text) {
    if (label) label->set_text(text);
  };
  put(now.caption, caption);
  put(next.caption, caption);
  // Pairs each label member with its value so that one loop can fill both columns. The gains below
  // are matched by position, so the two arrays must keep the same order.
  const std::pair<uikit::UILabel* ValueLabels::*, int64_t> values[] = {
      {&ValueLabels::power, f.power()}, {&ValueLabels::atk, f.atk()}, {&ValueLabels::wdef, f.wuli_def()},
      {&ValueLabels::fdef, f.fashu_def()}, {&ValueLabels::hp, f.hp()}};
  const int64_t gains[] = {gain ? gain->power() : 0, gain ? gain->atk() : 0, gain ? gain->wuli_def() : 0,
                           gain ? gain->fashu_def() : 0, gain ? gain->hp() : 0};
  for (size_t i = 0; i < std::size(values); ++i) {
    put(now.*values[i].first, std::to_string(values[i].second));
    put(next.*values[i].first, gain ? std::to_string(values[i].second + gains[i]) : std::string());
  }
}

void ShowAttrChange(std::shared_ptr<module_hero::PBHeroAttrChange>& sum) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("heroAttrChange", sum ? sum : std::make_shared<module_hero::PBHeroAttrChange>());
  bundle->setValue("delay", 0.6f);
  PanelManager::Instance().ShowPopup("panels/AttrChangePopup", bundle);
  // The bundle holds its own share of the sum, so the popup's data outlives this reset, and the
  // next reply starts from nothing.
  sum.reset();
}

void PlayCritical(const engine::Ref<engine::GameObject>& effect) {
  if (!effect) return;
  uikit::TweenScale* grow = uikit::TweenScale::Begin(effect.get(), 0.2f, engine::Vector3::one());
  grow->method = uikit::UITweener::Method::EaseInOut;
  grow->onFinished.clear();
  // Grown after 0.2 s and held for 0.8 s, the effect is set to zero scale in one step about a
  // second after the start. The timer checks the Ref again because the effect may be destroyed
  // while it waits.
  uikit::EventDelegate::Add(
      grow->onFinished,
      [effect] {
        FTimer::addTimer(0.8f, [effect] {
          if (effect) effect->transform()->set_localScale(engine::Vector3::zero());
        });
      },
      true);
}

}  // namespace hero
