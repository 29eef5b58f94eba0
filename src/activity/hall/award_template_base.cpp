#include "activity/hall/award_template_base.h"

#include "core/media/texture_loader.h"
#include "engine/game_object.h"
#include "uikit/ui_panel.h"

// Never destroyed: pages that go at process exit still give their entries back.
std::map<std::string, AwardTemplateBase::TexData>& AwardTemplateBase::cache() {
  static auto* texCache = new std::map<std::string, TexData>();
  return *texCache;
}

void AwardTemplateBase::setData(const AwardClass& /*info*/) {}

void AwardTemplateBase::setPanelDepth(int mainDepth) {
  if (auto* panel = gameObject()->GetComponent<uikit::UIPanel>()) panel->set_depth(mainDepth - 1);
}

void AwardTemplateBase::setBackgroundPath(const std::string& path) {
  mPath = path;
  if (!_background1 || !_background1->gameObject()->activeSelf() || path.empty() || mCounted) return;
  auto& texCache = cache();
  auto it = texCache.find(path);
  // An entry whose texture has gone meanwhile is loaded afresh.
  if (it != texCache.end() && !it->second.loading && !it->second.mTex) {
    texCache.erase(it);
    it = texCache.end();
  }
  mCounted = true;
  if (it != texCache.end()) {
    engine::Texture2D* tex = it->second.retain();
    if (it->second.loading) {
      it->second.waiting.emplace_back(this);
    } else {
      show(tex);
    }
    return;
  }
  TexData& entry = texCache[path];
  entry.waiting.emplace_back(this);
  TextureLoader::Load<std::string>(path, &AwardTemplateBase::onLoaded, path);
}

void AwardTemplateBase::onLoaded(engine::Texture2D* tex, const std::string& path) {
  auto& texCache = cache();
  auto it = texCache.find(path);
  if (it == texCache.end()) {
    // Every page that wanted it is gone.
    if (tex) TextureLoader::Unload(tex);
    return;
  }
  if (!tex) {
    // A failed load leaves no entry, so a later page may try again; the pages
    // waiting for it no longer count on anything.
    for (auto& page : it->second.waiting)
      if (page) page->mCounted = false;
    texCache.erase(it);
    return;
  }
  TexData& entry = it->second;
  entry.mTex = tex;
  entry.loading = false;
  std::vector<engine::Ref<AwardTemplateBase>> waiting;
  waiting.swap(entry.waiting);
  for (auto& page : waiting)
    if (page) page->show(tex);
}

void AwardTemplateBase::show(engine::Texture2D* tex) {
  if (_background1) _background1->set_mainTexture(tex);
}

void AwardTemplateBase::loaded(engine::Texture2D* tex, uikit::UITexture* target) {
  if (!tex) return;
  if (mDestroy || !target) {
    TextureLoader::Unload(tex);
    return;
  }
  target->set_mainTexture(tex);
}

void AwardTemplateBase::OnDestroy() {
  mDestroy = true;
  auto& texCache = cache();
  if (mCounted) {
    mCounted = false;
    auto it = texCache.find(mPath);
    if (it != texCache.end() && it->second.release()) {
      if (it->second.mTex) TextureLoader::Unload(it->second.mTex.get());
      texCache.erase(it);
    }
  }
  MsgManager::Instance().RemoveMsgHandler(this);
}
