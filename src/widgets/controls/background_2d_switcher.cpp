/*
 * Cross-fades a background by giving each new picture after the first a widget of its own.
 * setImage queues the load; onLoaded copies the shown widget, puts the new texture on the copy and
 * fades the two in opposite directions; the end of the fade-out retires the old widget and its
 * texture. mDestroyList holds the textures still to be unloaded: onLoaded adds to it, the retire
 * step takes its entry out and OnDestroy unloads the rest.
 */
#include "widgets/controls/background_2d_switcher.h"

#include <algorithm>

#include "core/media/texture_loader.h"
#include "engine/instantiate.h"
#include "uikit/event_delegate.h"
#include "uikit/tweens.h"

void BackGround2DSwitcher::setImage(const std::string& path) {
  if (path.empty() || path == mLastImage) return;
  // Noted before the load finishes, so a second call for the same path while it is queued does
  // nothing.
  mLastImage = path;
  engine::Ref<BackGround2DSwitcher> self(this);
  TextureLoader::LoadQueue<std::string>(
      path,
      [self](engine::Texture2D* tex, std::string p) {
        if (self) {
          self->onLoaded(tex, p);
        } else if (tex) {
          TextureLoader::Unload(tex);  // nobody is left to show or free it
        }
      },
      path);
}

void BackGround2DSwitcher::onLoaded(engine::Texture2D* tex, const std::string& /*path*/) {
  if (!tex || !image) return;
  uikit::UITexture* current = image.get();
  if (mFirst) {
    mFirst = false;
  } else {
    uikit::UITexture* former = image.get();
    former->set_depth(baseDepth + 1);
    engine::GameObject* formerObject = former->gameObject();
    engine::Transform* ft = formerObject->transform();
    engine::GameObject* copy = engine::Instantiate(formerObject, ft->parent());
    copy->set_name(formerObject->name());
    engine::Transform* ct = copy->transform();
    ct->set_localPosition(ft->localPosition());
    ct->set_localRotation(ft->localRotation());
    ct->set_localScale(ft->localScale());
    current = copy->GetComponent<uikit::UITexture>();
    current->set_depth(baseDepth);

    uikit::TweenAlpha* out = uikit::TweenAlpha::Begin(formerObject, duration, 0);
    out->onFinished.clear();
    engine::Ref<BackGround2DSwitcher> self(this);
    engine::Ref<engine::GameObject> formerRef(formerObject);
    engine::Ref<uikit::UITexture> currentRef(current);
    // The former widget keeps this texture while it fades, as the new one goes on the copy; the
    // ref lets the retire step find its list entry.
    engine::Ref<engine::Texture> formerTex(former->mainTexture());
    auto retire = [self, formerRef, currentRef, formerTex] {
          // the former picture goes even when the switcher is gone
          if (formerRef) engine::Object::Destroy(formerRef.get());
          if (self) {
            // The entry leaves the list before the unload, so OnDestroy does not unload the same
            // texture again. Empty entries are dropped as well.
            auto& list = self->mDestroyList;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [&](const engine::Ref<engine::Texture2D>& t) {
                                        return !t || static_cast<engine::Texture*>(t.get()) == formerTex.get();
                                      }),
                       list.end());
          }
          if (auto* t2d = dynamic_cast<engine::Texture2D*>(formerTex.get())) TextureLoader::Unload(t2d);
          if (currentRef && self) currentRef->set_depth(self->baseDepth);
    };
    // A fade of no length ends without callbacks: the former picture goes at once.
    if (duration > 0) {
      uikit::EventDelegate::Add(out->onFinished, retire, true);
    } else {
      retire();
    }
    // From here on a further change copies and fades this widget, so several former ones can be
    // fading at once.
    image = current;
  }
  current->set_mainTexture(tex);
  // The copy took over the former picture's alpha, so it is set to 0 for the fade to start from
  // nothing.
  engine::Color c = current->color();
  c.a = 0;
  current->set_color(c);
  uikit::TweenAlpha* in = uikit::TweenAlpha::Begin(current->gameObject(), duration, 1);
  in->onFinished.clear();  // a copied picture brings its tween along
  mDestroyList.emplace_back(tex);
}

void BackGround2DSwitcher::OnDestroy() {
  for (auto& t : mDestroyList)
    if (t) TextureLoader::Unload(t.get());
  mDestroyList.clear();
}
