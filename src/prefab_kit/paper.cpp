/*
 * Makes plain coloured rectangles out of the kit's texture widgets. The named variants differ in
 * object name, colour and default depth, and pass through one builder, which gives each widget the
 * same 1 x 1 white picture and puts the colour on the widget.
 */
#include "prefab_kit/paper.h"

#include "engine/object.h"
#include "engine/texture.h"
#include "prefab_kit/prefab_kit.h"

namespace prefab_kit {

uikit::UITexture* Backdrop(std::string_view name, engine::GameObject* parent, engine::Vector3 pos, int w, int h,
                           int depth, engine::Color color) {
  // One white pixel serves every ground: the widget's colour tints it.
  static engine::Ref<engine::Texture2D> pixel;
  // The picture is made on the first call and the static reference holds it for later ones.
  // Because widgets share it, a tint written into the pixel would recolour the grounds already
  // built; per-ground colour belongs in set_color.
  if (!pixel) {
    pixel = engine::Texture2D::Create(1, 1, engine::TextureFormat::ARGB32, false);
    pixel->set_name("backdrop");
    pixel->SetPixel(0, 0, engine::Color(1, 1, 1, 1));
    pixel->Apply();
  }
  uikit::UITexture* ground = Texture(name, parent, pos, w, h, depth);
  ground->set_mainTexture(pixel.get());
  ground->set_color(color);
  return ground;
}

uikit::UITexture* Paper(engine::GameObject* parent, engine::Vector3 pos, int w, int h, int depth) {
  return Backdrop("Backdrop", parent, pos, w, h, depth, engine::Color(0.13f, 0.11f, 0.17f, 1));
}

uikit::UITexture* Sheet(engine::GameObject* parent, engine::Vector3 pos, int w, int h, int depth) {
  return Backdrop("Sheet", parent, pos, w, h, depth, engine::Color(0.94f, 0.89f, 0.77f, 1));
}

uikit::UITexture* NamePlate(engine::GameObject* parent, engine::Vector3 pos, int w, int h, int depth) {
  return Backdrop("NamePlate", parent, pos, w, h, depth,
                  engine::Color(kNamePlateShade, kNamePlateShade, kNamePlateShade, 1));
}

}  // namespace prefab_kit
