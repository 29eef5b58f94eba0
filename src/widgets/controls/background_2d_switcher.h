#pragma once
// A full-screen background picture that cross-fades to each new picture: the
// old one fades out on top while the new one fades in beneath it. Pictures
// come through the texture loader, and every texture it loaded goes with it.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/texture.h"
#include "uikit/ui_texture.h"

class BackGround2DSwitcher : public engine::Behaviour {
 public:
  BackGround2DSwitcher() = default;
  BackGround2DSwitcher(const BackGround2DSwitcher&) = default;

  engine::Ref<uikit::UITexture> image;
  float duration = 0.6f;
  // The current picture's depth; a fading-out one is drawn one above.
  int baseDepth = 0;

  // Loads and shows a picture; the path shown last (or an empty one) does nothing.
  void setImage(const std::string& path);
  void onLoaded(engine::Texture2D* tex, const std::string& path);
  // Textures loaded and not yet destroyed (the one on screen included).
  const std::vector<engine::Ref<engine::Texture2D>>& destroyList() const { return mDestroyList; }

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(image);
    v.VisitAll(mDestroyList);
  }

 protected:
  void OnDestroy() override;

 private:
  std::string mLastImage;
  bool mFirst = true;
  std::vector<engine::Ref<engine::Texture2D>> mDestroyList;
};
