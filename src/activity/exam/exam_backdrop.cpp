/*
 * Loads the picture at `path` into the UITexture on the same object and unloads it on destroy, or
 * on arrival if the object has gone by then.
 */
#include "activity/exam/exam_backdrop.h"

#include "core/media/texture_loader.h"
#include "uikit/ui_texture.h"

void ExamBackdrop::Start() {
  if (path.empty()) return;
  engine::Ref<ExamBackdrop> self(this);
  TextureLoader::Load<int>(
      path,
      [self](engine::Texture2D* tex, const int&) {
        if (!tex) return;
        auto* widget = self && !self->mDestroyed ? self->gameObject()->GetComponent<uikit::UITexture>() : nullptr;
        if (!widget) {
          TextureLoader::Unload(tex);
          return;
        }
        widget->set_mainTexture(tex);
      },
      0);
}

void ExamBackdrop::OnDestroy() {
  // A load still under way reads this flag through its own Ref.
  mDestroyed = true;
  if (auto* widget = gameObject()->GetComponent<uikit::UITexture>())
    if (auto* tex = dynamic_cast<engine::Texture2D*>(widget->mainTexture())) TextureLoader::Unload(tex);
}
