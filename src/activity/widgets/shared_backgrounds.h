#pragma once
// The background pictures that the pages of one activity screen share: pages
// alive at the same time that show the same path share one loaded texture. The
// cache holds one entry per path and counts the pages on it; a page asking while
// the texture is on its way is shown it when it arrives; the last page to go
// unloads it. A failed load leaves no entry, so a later page may try again.
//
// A page class gives it `bool holdsBackground` (whether it counts on an entry)
// and `void showBackground(engine::Texture2D*)`.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/media/texture_loader.h"
#include "engine/object.h"
#include "engine/texture.h"

namespace activity_ui {

template <class Page>
class SharedBackgrounds {
 public:
  struct Entry {
    engine::Ref<engine::Texture2D> mTex;
    int mRefCount = 0;
    bool loading = true;
    // Pages that asked while the texture was on its way.
    std::vector<engine::Ref<Page>> waiting;
  };
  using Entries = std::map<std::string, Entry>;

  // Never destroyed: pages that go at process exit still give their entries back.
  static Entries& entries() {
    static auto* all = new Entries();
    return *all;
  }

  // `page` counts on `path`'s picture from now on, and is shown it now or when it arrives.
  static void Hold(Page* page, const std::string& path) {
    Entries& all = entries();
    auto it = all.find(path);
    // An entry whose texture has gone meanwhile is loaded afresh.
    if (it != all.end() && !it->second.loading && !it->second.mTex) {
      all.erase(it);
      it = all.end();
    }
    page->holdsBackground = true;
    if (it != all.end()) {
      ++it->second.mRefCount;
      if (it->second.loading) {
        it->second.waiting.emplace_back(page);
      } else {
        page->showBackground(it->second.mTex.get());
      }
      return;
    }
    Entry& entry = all[path];
    entry.mRefCount = 1;
    entry.waiting.emplace_back(page);
    TextureLoader::Load<std::string>(path, &SharedBackgrounds::Loaded, path);
  }

  // `page` no longer counts on `path`; the last page unloads the texture.
  static void Release(Page* page, const std::string& path) {
    if (!page->holdsBackground) return;
    page->holdsBackground = false;
    Entries& all = entries();
    auto it = all.find(path);
    if (it == all.end()) return;
    Entry& entry = it->second;
    std::erase_if(entry.waiting, [page](const engine::Ref<Page>& p) { return !p || p.get() == page; });
    if (--entry.mRefCount > 0) return;
    if (entry.mTex) TextureLoader::Unload(entry.mTex.get());
    all.erase(it);
  }

 private:
  static void Loaded(engine::Texture2D* tex, const std::string& path) {
    Entries& all = entries();
    auto it = all.find(path);
    if (it == all.end()) {
      // Every page that wanted it is gone.
      if (tex) TextureLoader::Unload(tex);
      return;
    }
    std::vector<engine::Ref<Page>> waiting;
    waiting.swap(it->second.waiting);
    if (!tex) {
      // The pages that waited count on nothing now.
      for (auto& page : waiting)
        if (page) page->holdsBackground = false;
      all.erase(it);
      return;
    }
    it->second.mTex = tex;
    it->second.loading = false;
    for (auto& page : waiting)
      if (page) page->showBackground(tex);
  }
};

}  // namespace activity_ui
