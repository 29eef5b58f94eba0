#include "widgets/atlas/atlas_waiting.h"

#include "core/media/texture_loader.h"

void AtlasWaiting::Complete(engine::Texture2D* tex, const AtlasLoadParam& param,
                            const std::function<engine::Rect(engine::Texture2D& tex)>& place,
                            const engine::Ref<engine::Material>& colored,
                            const engine::Ref<engine::Material>& transparent) {
  const std::string key = param.key();
  // Cleared meanwhile: nobody waits, nothing is placed.
  if (!waiting(key)) {
    TextureLoader::Unload(tex);
    return;
  }
  engine::Rect uv(0, 0, 1, 1);
  if (!tex) {
    engine::Debug::LogWarning("tex not found...   path : " + param.path);
  } else {
    try {
      uv = place(*tex);
    } catch (const std::exception& e) {
      // The callers are answered all the same, so that the key does not wait for ever.
      engine::Debug::LogError(std::string(e.what()) + "   path : " + param.path);
    }
    TextureLoader::Unload(tex);
  }
  Answer(key, colored.get(), transparent.get(), uv);
}
