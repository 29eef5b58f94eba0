#pragma once
// The strip of activity icons over the pages of a popup that shows one
// activity at a time (the hall, the activity battles): its icons and the
// pages made so far, each by activity id in the order they were made, and
// the slides of the strip and of the pages.
#include <functional>
#include <string>
#include <vector>

#include "activity/widgets/show_if.h"
#include "core/cs_dictionary.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"

namespace activity_ui {

// Icon: a behaviour with set_RedDot(int), RealSort and Select(bool).
// Info: an activity's entry, its id in the member `Id`, with redDot and realSort.
template <class Icon, class Info, int Info::*Id>
class IconStrip {
 public:
  CsDictionary<int, engine::Ref<Icon>> icons;
  CsDictionary<int, engine::Ref<engine::GameObject>> pages;

  Icon* icon(int id) {
    engine::Ref<Icon>* found = icons.Find(id);
    return found ? found->get() : nullptr;
  }
  std::vector<Icon*> all() const {
    std::vector<Icon*> out;
    for (const auto& [id, icon] : icons)
      if (icon) out.push_back(icon.get());
    return out;
  }
  engine::GameObject* page(int id) {
    engine::Ref<engine::GameObject>* go = pages.Find(id);
    return go ? go->get() : nullptr;
  }

  // The first call makes an icon per entry (`create`, with the icon template
  // shown meanwhile, so that its copies start shown). Later calls drop the
  // icons and pages of activities no longer listed (`shown` forgets a page
  // dropped), make the icons of new ones and refresh the others' red dots and
  // places; `curId` -1 then takes the first refreshed activity.
  template <class Create>
  void sync(const std::vector<Info>& infos, engine::GameObject* iconTemplate, int& curId,
            engine::Ref<engine::GameObject>& shown, Create create) {
    if (!built_) {
      built_ = true;
      SetActive(iconTemplate, true);
      for (const Info& info : infos) create(info);
      SetActive(iconTemplate, false);
      return;
    }
    std::vector<int> gone;
    for (const auto& [id, icon] : icons)
      if (!listed(infos, id)) gone.push_back(id);
    for (int id : gone) {
      if (engine::Ref<Icon>* icon = icons.Find(id))
        if (*icon) engine::Object::Destroy((*icon)->gameObject());
      icons.Remove(id);
      if (engine::Ref<engine::GameObject>* go = pages.Find(id)) {
        if (*go) {
          if (shown.get() == go->get()) shown = nullptr;
          engine::Object::Destroy(go->get());
        }
        pages.Remove(id);
      }
    }
    for (const Info& info : infos) {
      engine::Ref<Icon>* icon = icons.Find(info.*Id);
      if (!icon || !*icon) {
        SetActive(iconTemplate, true);
        create(info);
        SetActive(iconTemplate, false);
        continue;
      }
      if (curId == -1) curId = info.*Id;
      (*icon)->set_RedDot(info.redDot);
      (*icon)->RealSort = info.realSort;
    }
  }

  // Keeps `go` as the page of `info`, after its Page component (when it has
  // one) has taken its background, the popup's depth and the entry.
  template <class Page>
  void addPage(engine::GameObject* go, const Info& info, const std::string& background, int depth) {
    if (auto* page = go->GetComponent<Page>()) {
      page->setBackgroundPath(background);
      page->setPanelDepth(depth);
      page->setData(info);
    }
    pages.Set(info.*Id, engine::Ref<engine::GameObject>(go));
  }
  // The popup's depth, given to the Page component of every page made.
  template <class Page>
  void setPageDepths(int depth) {
    for (const auto& [id, go] : pages)
      if (go)
        if (auto* page = go->template GetComponent<Page>()) page->setPanelDepth(depth);
  }

  // Each icon `width` further along x than the one before it in order.
  void place(float width) {
    for (const auto& [id, icon] : icons)
      if (icon) icon->transform()->set_localPosition({static_cast<float>(icon->RealSort) * width, 0, 0});
  }

  // Selects the icon of `id` alone; `curIndex` becomes its place among the
  // live icons. True when that place lies right of the one before.
  bool select(int id, int& curIndex) {
    bool fromRight = false;
    int i = 0;
    for (const auto& [key, icon] : icons) {
      if (!icon) continue;
      if (key == id) {
        fromRight = curIndex < i;
        curIndex = i;
      }
      icon->Select(key == id);
      ++i;
    }
    return fromRight;
  }

  // The live icon after (`next`) or before the place `curIndex`; null at an end.
  Icon* neighbour(int curIndex, bool next) {
    const int count = static_cast<int>(icons.Count());
    if (!next && curIndex <= 0) return nullptr;
    if (next && curIndex == count - 1) return nullptr;
    const int want = next ? curIndex + 1 : curIndex - 1;
    int i = 0;
    for (const auto& [id, icon] : icons) {
      if (!icon) continue;
      if (i++ == want) return icon.get();
    }
    return nullptr;
  }

 private:
  static bool listed(const std::vector<Info>& infos, int id) {
    for (const Info& info : infos)
      if (info.*Id == id) return true;
    return false;
  }

  bool built_ = false;
};

// Tweens the strip `root` to `x` over `duration`; the spring of the drag
// panel it sits in is cancelled at the start and at the end.
void SlideStrip(engine::Transform* root, engine::GameObject* dragPanel, float x, float duration);

// Tweens `go` linearly from `start` to `end`; at the end it is scaled to one
// (`finishActive`) or to zero, then `callback` runs.
void SlidePage(engine::GameObject* go, float duration, engine::Vector3 start, engine::Vector3 end,
               std::function<void()> callback, bool finishActive);

// The page `go` slides in from `start` to the middle while `old` (if another
// one) slides out the other way; `done` runs when `go` has arrived.
void SlidePages(engine::GameObject* old, engine::GameObject* go, engine::Vector3 start, float duration,
                std::function<void()> done);

}  // namespace activity_ui
