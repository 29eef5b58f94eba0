#pragma once
// The steps a screen with experience books shares with another: the level cap
// a use must respect, the book's flight before its request, the summed
// attribute change of the replies and where the bar ends after a reply.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "bundle/bundle.h"
#include "engine/bound_call.h"
#include "engine/game_object.h"
#include "hero/hero_widgets.h"
#include "ui/motion/experience_bar.h"

namespace module_hero {
class PBHero;
class PBHeroAttrChange;
class PBHeroFightInfo;
}  // namespace module_hero
namespace uikit {
class UILabel;
}

namespace hero {

// A page of four books: the bar tells the page of each level passed and of
// its end; each book gets its item and level and reports clicks and holds.
template <class Page, class Books>
void WireBookPage(Page* page, ExperienceBar* bar, Books& books, const std::array<int, 4>& ids,
                  const std::array<int, 4>& levels) {
  if (bar) {
    bar->onUpdate = engine::Bind(page, &Page::onUpgrade);
    bar->onAnimFinish = engine::Bind(page, &Page::onFinish);
  }
  for (size_t i = 0; i < books.size() && i < ids.size(); ++i) {
    ItemExpBook* book = books[i].get();
    if (!book) continue;
    book->InitData(ids[i], levels[i], static_cast<int>(i));
    book->mClick = engine::Bind(page, &Page::onClickExpPill);
    book->mLongPress = engine::Bind(page, &Page::onLongPress);
  }
}

// True, after a toast, when the hero already holds more experience than the
// role's next level allows (the role's own level at the top of the table).
bool RefusedByLevelCap(const module_hero::PBHero& hero);

// A copy of the book flies from its place in the row (index x 105 - 175, -350)
// under `root` to the root's origin in 0.3 s; `arrived` runs once it lands.
void FlyBook(engine::GameObject* book, engine::Transform* root, int index, std::function<void()> arrived);

// Adds the reply's "change" (when there is one) into `sum`, made on first use.
void AddAttrChange(std::shared_ptr<module_hero::PBHeroAttrChange>& sum, const BundlePtr& reply);

// The bar's value and total after a reply: a full bar at the hero's top level,
// else the experience into the level against the level's length.
struct BarTarget {
  int64_t have = 0;
  int64_t need = 0;
};
BarTarget ExpBarTarget(const module_hero::PBHero& hero);

// The experience into the hero's level against the level's length, from the
// role column for the role's own hero; at the top of the table both are the
// whole experience.
BarTarget ExpIntoLevel(const module_hero::PBHero& hero, bool role);

// The labels of one column of values; any of them may be missing.
struct ValueLabels {
  uikit::UILabel *caption = nullptr, *power = nullptr, *atk = nullptr, *wdef = nullptr, *fdef = nullptr,
                 *hp = nullptr;
};
// The hero's values now and, with a gain, after one more level; without one
// the second column is emptied (its caption kept).
void ShowValues(const module_hero::PBHero& hero, const ValueLabels& now, const ValueLabels& next,
                const module_hero::PBHeroFightInfo* gain);

// Opens the attribute change popup with the summed change (an empty one
// when there is none) and starts a new sum.
void ShowAttrChange(std::shared_ptr<module_hero::PBHeroAttrChange>& sum);

// Grows the critical-use effect and shrinks it back 0.8 s after it has grown.
void PlayCritical(const engine::Ref<engine::GameObject>& effect);

}  // namespace hero
