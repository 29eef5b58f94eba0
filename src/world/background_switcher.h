#pragma once
// Shows a background picture on a 3D image and cross-fades to a new one:
// the new picture is drawn behind the old while the old fades out, then comes
// to the front. The materials and textures it makes go with it.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/material.h"
#include "engine/object.h"
#include "engine/texture.h"
#include "widgets/render/image_3d.h"

class BackgroundSwitcher : public engine::Behaviour {
 public:
  static constexpr const char* kShader = "Unlit/Transparent Colored";

  engine::Ref<Image3D> image;
  float duration = 1.0f;
  int baseRenderQ = 2999;

  // Nothing for an empty path or the path asked for last.
  void setImage(const std::string& path);
  void OnDestroy() override;

  const std::string& lastImage() const { return mLastImage; }
  size_t ownedCount() const { return mDestroyList.size(); }
  void VisitRefs(engine::RefVisitor& v) override { v.Visit(image); }

 private:
  void Loaded(engine::Texture2D* tex);
  void Forget(engine::Object* o);

  std::string mLastImage;
  bool mFirst = true;
  std::vector<engine::Ref<engine::Object>> mDestroyList;
};
