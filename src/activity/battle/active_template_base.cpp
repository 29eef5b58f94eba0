#include "activity/battle/active_template_base.h"

#include <algorithm>

#include "core/media/texture_loader.h"
#include "engine/game_object.h"
#include "ui/ui_config.h"
#include "uikit/ui_panel.h"

// Kept to the process's end, so that pages destroyed at exit still find it.
std::map<std::string, ActiveTemplateBase::TexData>& ActiveTemplateBase::cache() {
  static auto* pages = new std::map<std::string, TexData>();
  return *pages;
}

void ActiveTemplateBase::setData(const ActiveClass& /*info*/) {}

void ActiveTemplateBase::setPanelDepth(int mainDepth) {
  if (auto* panel = gameObject()->GetComponent<uikit::UIPanel>()) panel->set_depth(mainDepth - 1);
}

void ActiveTemplateBase::setBackgroundPath(const std::string& path) {
  mPath = path;
  if (!_background1 || !_background1->gameObject()->activeSelf() || path.empty() || mHolds) return;
  auto& pages = cache();
  auto found = pages.find(path);
  const bool fresh = found == pages.end();
  TexData& entry = pages[path];
  ++entry.mRefCount;
  mHolds = true;
  if (entry.mTex) {
    _background1->set_mainTexture(entry.mTex.get());
    return;
  }
  entry.pending.emplace_back(this);
  // Only the first page asks the loader; later ones wait for the same arrival.
  if (fresh) TextureLoader::Load<std::string>(path, &ActiveTemplateBase::onLoaded, path);
}

void ActiveTemplateBase::onLoaded(engine::Texture2D* tex, const std::string& path) {
  auto& pages = cache();
  auto it = pages.find(path);
  if (it == pages.end()) {
    if (tex) TextureLoader::Unload(tex);  // nobody waits for it any more
    return;
  }
  std::vector<engine::Ref<ActiveTemplateBase>> pending;
  pending.swap(it->second.pending);
  if (!tex) {
    // A failed load: the pages count on nothing, a later page may try again.
    for (auto& page : pending)
      if (page) page->mHolds = false;
    pages.erase(it);
    return;
  }
  it->second.mTex = tex;
  for (auto& page : pending)
    if (page && page->_background1) page->_background1->set_mainTexture(tex);
}

float ActiveTemplateBase::screenFactor() {
  UIConfig* config = gameObject()->GetComponentInParent<UIConfig>(true);
  const float height = config ? config->FixedScreenHeight() : 960.0f;
  return std::clamp((height - 960.0f) / 176.0f, 0.0f, 1.0f);
}

void ActiveTemplateBase::release() {
  if (!mHolds) return;
  mHolds = false;
  auto& pages = cache();
  auto it = pages.find(mPath);
  if (it == pages.end()) return;
  TexData& entry = it->second;
  std::erase_if(entry.pending, [this](const engine::Ref<ActiveTemplateBase>& p) { return !p || p.get() == this; });
  if (--entry.mRefCount > 0) return;
  if (entry.mTex) TextureLoader::Unload(entry.mTex.get());
  pages.erase(it);
}

void ActiveTemplateBase::OnDestroy() {
  mDestroy = true;
  release();
  MsgManager::Instance().RemoveMsgHandler(this);
}
