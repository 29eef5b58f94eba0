/*
 * Paints a card's three widgets and keeps the atlas references it holds in step with them.
 * QualityNames turns a quality into two base names, which applyFrameAndBg makes into sprite names
 * or icon paths; requestIcon asks the atlas for the latter and leaves each granted path with a
 * HeldIcon. The colours noted by recordColor are what restoreColor and mixColor work from. Widgets
 * that are missing are skipped throughout.
 */
#include "widgets/cards/card_base.h"

#include <map>
#include <string_view>
#include <utility>

#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "widgets/atlas/icon_atlas.h"
#include "widgets/kit/grey_brighten.h"

namespace {

struct QualityRow {
  const char* frame;
  const char* bg;
};
// Indexed by quality - 1. Qualities 5 and 7 share the orange pair, with red at 6 between them.
constexpr QualityRow kQualities[] = {
    {"card_frame_gray", "card_bg_gray"},     {"card_frame_green", "card_bg_green"},
    {"card_frame_blue", "card_bg_blue"},     {"card_frame_purple", "card_bg_purple"},
    {"card_frame_orange", "card_bg_orange"}, {"card_frame_red", "card_bg_red"},
    {"card_frame_orange", "card_bg_orange"},
};

// The cast gives the list one element type, as ItemImg is a UITexture. The soul mark is not
// visited, so hiding, tinting and greying do not touch it.
template <class Fn>
void ForEach(const CardBase& card, Fn&& fn) {
  for (uikit::UIWidget* w : {card.background0.get(), card.frame.get(), static_cast<uikit::UIWidget*>(card.ItemImg.get())})
    if (w) fn(w);
}

// "textures/icons/item/frame/<name><suffix>.png", built in one string: a bag opening makes
// a dozen cards at once, each asking for two of these.
std::string FramePath(std::string_view name, std::string_view suffix) {
  constexpr std::string_view kFolder = "frame/", kExtension = ".png";
  const std::string_view base = CardBase::FRAME_BASE;
  std::string path;
  path.reserve(base.size() + kFolder.size() + name.size() + suffix.size() + kExtension.size());
  path.append(base).append(kFolder).append(name).append(suffix).append(kExtension);
  return path;
}

}  // namespace

engine::GameObject* CardBase::InstantiatePrefab(const char* path, engine::Transform* parent) {
  static std::map<std::string, engine::Ref<engine::GameObject>> card_prefab;
  // The reference is to the map's own entry, so a load is kept by assigning it. After a failed
  // load the entry stays empty and the next call tries again.
  engine::Ref<engine::GameObject>& prefab = card_prefab[path];
  if (!prefab) prefab = engine::Resources::Load<engine::GameObject>(path);
  if (!prefab) {
    engine::Debug::LogError(std::string("card prefab not found: ") + path);
    return nullptr;
  }
  return engine::Instantiate(prefab.get(), parent);
}

bool CardBase::QualityNames(int color, std::string& strFrame, std::string& strBg) {
  // Outside 1..7 both strings keep what the caller had in them.
  if (color < 1 || color > 7) return false;
  strFrame = kQualities[color - 1].frame;
  strBg = kQualities[color - 1].bg;
  return true;
}

void CardBase::setActive(bool enabel) {
  ForEach(*this, [enabel](uikit::UIWidget* w) { w->gameObject()->SetActive(enabel); });
}

void CardBase::recordColor() {
  if (background0) bgColor = background0->color();
  if (frame) frameColor = frame->color();
  if (ItemImg) imgColor = ItemImg->color();
}

void CardBase::restoreColor() {
  if (background0) background0->set_color(bgColor);
  if (frame) frame->set_color(frameColor);
  if (ItemImg) ItemImg->set_color(imgColor);
}

void CardBase::mixColor(engine::Color color) {
  auto mix = [color](uikit::UIWidget* w, engine::Color recorded) {
    // The comparison is exact: a widget recorded white and mixed with half grey becomes half grey,
    // so a second mix finds it changed and skips it.
    if (w && w->color() == recorded) w->set_color(w->color() * color);
  };
  mix(background0.get(), bgColor);
  mix(frame.get(), frameColor);
  mix(ItemImg.get(), imgColor);
}

void CardBase::setColor(engine::Color color) {
  ForEach(*this, [color](uikit::UIWidget* w) { w->set_color(color); });
}

void CardBase::setBrighten(float brighten) {
  ForEach(*this, [brighten](uikit::UIWidget* w) { GreyBrighten::SetBrighten(w, brighten); });
}

void CardBase::setSaturation(float saturation) {
  ForEach(*this, [saturation](uikit::UIWidget* w) { GreyBrighten::SetSaturation(w, saturation); });
}

void CardBase::applyGrey(bool grey) { setSaturation(grey ? 0.0f : 1.0f); }

void CardBase::releaseFrameAndBg() {
  mBg0Path.reset();
  mFramePath.reset();
}

bool CardBase::requestIcon(uikit::UIWidget* widget, std::string path, HeldIcon& held) {
  auto* tex = dynamic_cast<uikit::UITexture*>(widget);
  if (!tex) return false;
  engine::Material* mat = nullptr;
  engine::Rect uv;
  IconAtlas& atlas = IconAtlas::Instance();
  // The grey flag is read at the moment of the request; changing it later does not alter an icon
  // already shown.
  const bool granted = frameSaturation ? atlas.getItemSaturation(path, mat, uv) : atlas.getItem(path, mat, uv);
  if (!granted) return false;
  tex->set_material(mat);
  tex->set_uvRect(uv);
  // Reached only after a grant, so a refusal leaves `held` with nothing to release. The path is
  // moved last because the atlas reads it above.
  held.adopt(std::move(path));
  return true;
}

void CardBase::applyFrameAndBg(const std::string& strFrame, const std::string& strBg, bool middleSize,
                               const char* suffix) {
  // Releasing before requesting lets a cell that only this card used serve the new icons when the
  // atlas is full.
  releaseFrameAndBg();
  if (middleSize) {
    if (auto* s = dynamic_cast<uikit::UISprite*>(background0.get())) s->set_spriteName(strBg + "_em");
    if (auto* s = dynamic_cast<uikit::UISprite*>(frame.get())) s->set_spriteName(strFrame + "_em");
  } else {
    requestIcon(background0.get(), FramePath(strBg, suffix), mBg0Path);
    // A frame may be a sprite on these sizes too; it then gets a name such as "card_frame_blue_s"
    // and holds no atlas reference.
    if (auto* s = dynamic_cast<uikit::UISprite*>(frame.get())) {
      s->set_spriteName(strFrame + suffix);
    } else {
      requestIcon(frame.get(), FramePath(strFrame, suffix), mFramePath);
    }
  }
  // Whatever colours the widgets have now become the base for later mixing and restoring.
  recordColor();
}

void CardBase::showAtlasPicture(engine::Material* mat, engine::Rect uv) {
  uikit::UITexture* img = ItemImg.get();
  if (!img) return;
  // A big picture set earlier has to go, so that the widget draws the atlas texture of its
  // material.
  img->set_mainTexture(nullptr);
  img->set_material(mat);
  img->set_uvRect(uv);
  showPicture();
}

void CardBase::showPicture() {
  if (uikit::UITexture* img = ItemImg.get()) img->gameObject()->SetActive(true);
}

void CardBase::clearPicture() {
  uikit::UITexture* img = ItemImg.get();
  if (!img) return;
  img->set_material(nullptr);
  img->set_mainTexture(nullptr);
  // The object stays hidden until showPicture, which showAtlasPicture calls, switches it on again.
  img->gameObject()->SetActive(false);
}
