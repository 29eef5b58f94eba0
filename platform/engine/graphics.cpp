#include "engine/graphics.h"

#include "engine/time.h"

namespace engine {
namespace {
std::vector<RenderTexture::Draw>& ScreenDraws() {
  static std::vector<RenderTexture::Draw> draws;
  return draws;
}
}  // namespace

void Graphics::Blit(Texture* source, RenderTexture* dest, Material* material, int pass) {
  std::string what = "blit " + (source ? source->name() : std::string("none"));
  if (material) what += " " + material->name();
  if (pass >= 0) what += " pass " + std::to_string(pass);
  if (dest) {
    dest->RecordDraw(std::move(what));
  } else {
    ScreenDraws().push_back({std::move(what), Time::frameCount()});
  }
  // The copy leaves its target bound, as the engine does.
  RenderTexture::set_active(dest);
}

const std::vector<RenderTexture::Draw>& Graphics::screenDraws() { return ScreenDraws(); }
void Graphics::ClearScreenDraws() { ScreenDraws().clear(); }

}  // namespace engine
