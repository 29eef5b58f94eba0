/*
 * Loads background pictures and swaps them on a 3D image with a cross-fade. setImage queues the
 * load, and Loaded receives the texture and puts it on a new material. The first picture goes onto
 * the given image; a later one goes onto a copy of it, which becomes the current image while the
 * old object fades and is destroyed by the fade's callback. mDestroyList holds the materials and
 * textures made here until Forget or OnDestroy destroys them.
 */
#include "world/background_switcher.h"

#include <algorithm>

#include "core/media/texture_loader.h"
#include "engine/bound_call.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/shader.h"
#include "uikit/event_delegate.h"
#include "widgets/tween3d/tween_3d.h"

void BackgroundSwitcher::setImage(const std::string& path) {
  if (path.empty() || path == mLastImage) return;
  // Recorded at the request, not on arrival, so asking again while the load is pending queues
  // nothing.
  mLastImage = path;
  TextureLoader::LoadQueue<int>(
      path, engine::Bind(this, [](BackgroundSwitcher* self, engine::Texture2D* tex, int) { self->Loaded(tex); }), 0,
      true);
}

void BackgroundSwitcher::Forget(engine::Object* o) {
  if (o == nullptr) return;
  std::erase_if(mDestroyList, [o](const engine::Ref<engine::Object>& r) { return r.get() == o; });
  engine::Object::Destroy(o);
}

void BackgroundSwitcher::Loaded(engine::Texture2D* tex) {
  if (tex == nullptr || !image) return;
  engine::Material* material = engine::Material::Create(engine::Shader::Find(kShader));
  if (mFirst) {
    material->set_renderQueue(baseRenderQ + 1);
    mFirst = false;
  } else {
    Image3D* old = image.get();
    // The old picture must sit one queue above the new: with the default base, 3000 over 2999.
    if (old->material()) old->material()->set_renderQueue(baseRenderQ + 1);
    engine::GameObject* copy = engine::Instantiate(old->gameObject(), old->transform()->parent());
    copy->set_name(old->gameObject()->name());
    copy->transform()->set_localPosition(old->transform()->localPosition());
    copy->transform()->set_localRotation(old->transform()->localRotation());
    copy->transform()->set_localScale(old->transform()->localScale());
    auto* fresh = copy->GetComponent<Image3D>();
    TweenAlpha3D* fade = TweenAlpha3D::Begin(old->gameObject(), duration, 0);
    // Taken now, because image points to the copy by the time the callback runs.
    engine::Ref<BackgroundSwitcher> self(this);
    engine::Ref<engine::GameObject> oldGo(old->gameObject());
    engine::Ref<engine::Texture> oldTex(old->texture() ? old->texture() : old->material() ? old->material()->mainTexture() : nullptr);
    engine::Ref<engine::Material> oldMat(old->material());
    engine::Ref<Image3D> freshRef(fresh);
    uikit::EventDelegate::Set(fade->onFinished, [self, oldGo, oldTex, oldMat, freshRef] {
      // the old picture goes even when the switcher is gone
      if (oldGo) engine::Object::Destroy(oldGo.get());
      if (!self) return;
      self->Forget(oldTex.get());
      self->Forget(oldMat.get());
      if (freshRef && freshRef->material()) freshRef->material()->set_renderQueue(self->baseRenderQ + 1);
    });
    image = fresh;
    material->set_renderQueue(baseRenderQ);
  }
  material->set_mainTexture(tex);
  image->set_material(material);
  engine::Color c = image->color();
  // Makes the new picture opaque whatever alpha the image or its copy had.
  c.a = 1;
  image->set_color(c);
  mDestroyList.emplace_back(material);
  mDestroyList.emplace_back(tex);
}

void BackgroundSwitcher::OnDestroy() {
  for (auto& o : mDestroyList)
    if (o) engine::Object::Destroy(o.get());
  mDestroyList.clear();
}
